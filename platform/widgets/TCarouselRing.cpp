#include "TCarouselRing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
constexpr double QuarterTurn = std::numbers::pi / 2;
// A card a quarter turn from the front is this much smaller and fainter than in front; both
// change evenly with the angle, so that each neighbour is clearly smaller than the last.
constexpr double RingBackShrink = 0.4;
constexpr double RingBackFade = 0.6;
// Where the ring is wide enough, a neighbour stands beside the front card with this gap
// between them (pixels), not behind it; the angle between cards stays within these bounds.
constexpr double RingNeighbourGap = 10;
constexpr double RingMinStep = 18 * std::numbers::pi / 180;
constexpr double RingMaxStep = 60 * std::numbers::pi / 180;
// Cards farther back stand a little higher, as on a ring seen from slightly above.
constexpr double RingBackLift = 0.15;
// The last part of the quarter turn over which a card fades out of view.
constexpr double RingEdgeFade = 15 * std::numbers::pi / 180;

// How far a card stands out from the centre at most, over a quarter turn either way, on a
// ring of radius R with a front card dW0 wide: R sin a + (w0 / 2) ScaleAt(a).
double RingReach(double R, double dW0)
{
    const double shrink = dW0 * RingBackShrink / std::numbers::pi; // half-width lost per radian
    if (R <= shrink)
        return dW0 / 2;
    const double a = std::acos(shrink / R);
    return R * std::sin(a) + dW0 / 2 - shrink * a;
}
} // namespace

void TCarouselRing::SetCount(int iCount)
{
    FCount = std::max(0, iCount);
}

void TCarouselRing::SetViewSize(const QSizeF &Size)
{
    FView = Size;
    Update();
}

void TCarouselRing::SetCardSize(const QSizeF &Size)
{
    FCard = Size;
    Update();
}

double TCarouselRing::ScaleAt(double dAngle)
{
    return 1 - RingBackShrink * std::min(std::abs(dAngle), QuarterTurn) / QuarterTurn;
}

double TCarouselRing::OpacityAt(double dAngle) const
{
    const double a = std::abs(dAngle);
    const double edge = std::clamp((QuarterTurn - a) / std::min(FStep, RingEdgeFade), 0.0, 1.0);
    return (1 - RingBackFade * std::min(a, QuarterTurn) / QuarterTurn) * edge;
}

void TCarouselRing::Update()
{
    const double w = FView.width(), h = FView.height();
    const double cw = FCard.width(), ch = FCard.height();
    if (!(w > 0 && h > 0 && cw > 0 && ch > 0)) {
        FFrontScale = 0;
        FRadius = 0;
        FStep = RingMaxStep;
        return;
    }
    // The front card keeps its full size wherever the view holds it: neighbours that do not
    // fit beside it are left out rather than shrinking it.
    FFrontScale = std::max(0.0, std::min({1.0, (h - 2 * Margin) / ch, (w - 2 * Margin) / cw}));
    // The largest radius that keeps every card whole within the view, at any turn.
    const double w0 = cw * FFrontScale;
    const double room = w / 2 - Margin;
    double lo = 0, hi = std::max(0.0, room);
    for (int i = 0; i < 50; ++i) {
        const double mid = (lo + hi) / 2;
        (RingReach(mid, w0) <= room ? lo : hi) = mid;
    }
    FRadius = lo;
    FStep = FRadius > 0 ? std::asin(std::min(1.0, (w0 + RingNeighbourGap) / FRadius)) : RingMaxStep;
    FStep = std::clamp(FStep, RingMinStep, RingMaxStep);
}

std::vector<TCarouselRing::TCard> TCarouselRing::CardsInView(double dPosition) const
{
    std::vector<TCard> cards;
    if (FCount == 0 || FFrontScale <= 0 || !std::isfinite(dPosition))
        return cards;
    const double reach = QuarterTurn / FStep;
    const int first = std::max(0, int(std::floor(dPosition - reach)));
    const int last = std::min(FCount - 1, int(std::ceil(dPosition + reach)));
    const double cx = FView.width() / 2, cy = FView.height() / 2;
    for (int i = first; i <= last; ++i) {
        TCard c;
        c.iIndex = i;
        c.dAngle = (i - dPosition) * FStep;
        if (std::abs(c.dAngle) >= QuarterTurn)
            continue;
        c.dOpacity = OpacityAt(c.dAngle);
        if (c.dOpacity <= 0)
            continue;
        c.dScale = FFrontScale * ScaleAt(c.dAngle);
        const QSizeF size = FCard * c.dScale;
        const double x = cx + FRadius * std::sin(c.dAngle) - size.width() / 2;
        const double y = cy -
                         RingBackLift * (1 - std::cos(c.dAngle)) * FCard.height() * FFrontScale -
                         size.height() / 2;
        // Whole pixels: the card in front is drawn as sharp as a card outside the ring.
        c.Rect = QRectF(QPointF(std::round(x), std::round(y)), size);
        cards.push_back(c);
    }
    // Front to back: the nearest card always stands; another only where it can be read,
    // large enough and clear of the nearer cards (a sliver beside them says nothing).
    std::stable_sort(cards.begin(), cards.end(), [](const TCard &a, const TCard &b) {
        return std::abs(a.dAngle) < std::abs(b.dAngle);
    });
    std::vector<TCard> readable;
    readable.reserve(cards.size());
    for (const TCard &c : cards) {
        const bool clear = std::none_of(readable.begin(), readable.end(), [&c](const TCard &n) {
            return c.Rect.left() < n.Rect.right() && n.Rect.left() < c.Rect.right();
        });
        if (readable.empty() || (c.dScale >= MinReadableScale && clear))
            readable.push_back(c);
    }
    std::reverse(readable.begin(), readable.end());
    return readable;
}

int TCarouselRing::CardAt(const QPointF &Point, double dPosition) const
{
    const std::vector<TCard> cards = CardsInView(dPosition);
    for (auto it = cards.rbegin(); it != cards.rend(); ++it)
        if (it->Rect.contains(Point))
            return it->iIndex;
    return -1;
}

int TCarouselRing::Stepped(int iCurrent, int iSteps) const
{
    if (FCount == 0)
        return -1;
    const qint64 from = std::clamp(iCurrent, 0, FCount - 1);
    return int(std::clamp<qint64>(from + iSteps, 0, FCount - 1));
}

int TCarouselRing::SettledCard(double dPosition) const
{
    if (FCount == 0)
        return -1;
    if (!std::isfinite(dPosition))
        return dPosition > 0 ? FCount - 1 : 0;
    return int(std::clamp(std::round(dPosition), 0.0, double(FCount - 1)));
}

double TCarouselRing::DragPixelsPerCard() const
{
    const double neighbour = FRadius * std::sin(FStep);
    return std::max(24.0, neighbour);
}

double TCarouselRing::DraggedPosition(double dStartPosition, double dDx) const
{
    if (FCount == 0)
        return 0;
    const double p = dStartPosition - dDx / DragPixelsPerCard();
    if (!std::isfinite(p))
        return std::clamp(dStartPosition, 0.0, double(FCount - 1));
    return std::clamp(p, 0.0, double(FCount - 1));
}
