/*
 * Turns plain chart state into a ready-to-paint overlay, then paints it. Compute picks one of two
 * layouts: with no sensor on an axis, only the centred invitation; otherwise the sync badge at the
 * top right and, while the indicator is on, a value row that wraps onto further rows before
 * reaching the badge. TopMargin gives the room such rows need above the plot. Texts and Line give
 * what the user reads, and Paint draws the stored layout, measuring only text widths.
 */
#include "TSensorsOverlay.h"

#include "TSensorAxisModel.h"
#include "TStatusImages.h"
#include "ToolkitFormat.h"
#include "uLoadCompletion.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

TSensorsOverlay TSensorsOverlay::Compute(const TInput &In)
{
    TSensorsOverlay o;
    o.Font = In.Font;
    o.Font.setFamily(QStringLiteral("Tahoma"));
    // One unparked sensor is enough to show values; an empty Sensors list counts as none assigned
    // and gives the invitation.
    const bool anyAssigned = std::any_of(In.Sensors.begin(), In.Sensors.end(),
                                         [](const TSensor &s) { return !s.bParked; });
    if (!anyAssigned) {
        o.bInvitation = true;
        o.InvitationRect = In.Plot;
        o.InvitationFont = QFont(QStringLiteral("Tahoma"));
        o.InvitationFont.setPointSize(14);
        o.sInvitation =
            QStringLiteral("Please assign a sensor to axis by clicking on any one of them.");
        // Centred with the nominal box size, and int() truncates the half-difference: a plot 900
        // wide starting at 10 gives left 10 + 170 = 180.
        o.InvitationTopLeft = QPointF(In.Plot.left() + int(In.Plot.width() - InvitationWidth) / 2,
                                      In.Plot.top() + int(In.Plot.height() - InvitationHeight) / 2);
        // In a narrow plot the text wraps and stays inside it, centred.
        const QFontMetricsF ifm(o.InvitationFont);
        const double textWidth = ifm.horizontalAdvance(o.sInvitation) + 2;
        // The text must fit within the plot inset by 8 px at each side and 4 px at top and bottom.
        const QRectF inner = In.Plot.adjusted(8, 4, -8, -4);
        QRectF text(o.InvitationTopLeft, QSizeF(textWidth, ifm.height()));
        // Only a single line that overflows is laid out again; otherwise the centred line keeps
        // its place.
        if (text.left() < inner.left() || text.right() > inner.right()) {
            // The width is clamped to at least 1 so that a degenerate plot still gives a layout;
            // the 10000-high box leaves the height free for the wrapped lines.
            const QRectF wrapped =
                ifm.boundingRect(QRectF(0, 0, std::max(1.0, inner.width()), 10000),
                                 Qt::AlignHCenter | Qt::TextWordWrap, o.sInvitation);
            text = QRectF(0, 0, inner.width(), wrapped.height());
            text.moveCenter(In.Plot.center());
            o.InvitationTopLeft = text.topLeft();
        }
        o.InvitationTextRect = text;
        return o;
    }

    const QFontMetricsF fm(o.Font);
    const double rowTop = In.Bounds.top() + RowOffset;
    o.bBadge = true;
    o.iBadgeImage = In.bSynced ? IMG_SYNCED : IMG_NOT_SYNCED;
    o.sBadge = In.bSynced ? QStringLiteral("Synced") : QStringLiteral("Not Synced");
    const double w = fm.horizontalAdvance(o.sBadge);
    // Without the indicator no value row is below RowOffset, so the badge moves up to y 0.
    const double y = In.bIndicator ? rowTop : 0;
    // Both positions are measured back from the right edge by the text's width, so a longer text
    // moves both left; the image sits 16 px before the text.
    o.BadgeImageTopLeft = QPointF(In.Bounds.right() - w - 146, y);
    o.BadgeTextTopLeft = QPointF(In.Bounds.right() - w - 130, y);
    o.iRows = 1;
    if (In.bIndicator) {
        o.bValueRow = true;
        // The row ends before the badge; what does not fit goes on a row of its own below,
        // so that no value is hidden under the badge.
        const double rowEnd = o.BadgeImageTopLeft.x() - BadgeGap;
        const double lineHeight = fm.height();
        double top = rowTop;
        double offset = FirstOffset;
        // Lays pieces left to right; a piece crossing rowEnd starts a new row at FirstOffset,
        // unless it is already first on its row, which keeps an overlong piece from wrapping
        // forever. With Bounds.left 0, rowEnd 600 and offset 500, a piece 150 wide goes to x 116
        // on the next row.
        const auto place = [&](const QString &sText, const QColor &Color) {
            const double width = fm.horizontalAdvance(sText);
            if (offset > FirstOffset && In.Bounds.left() + offset + width > rowEnd) {
                top += lineHeight;
                offset = FirstOffset;
                ++o.iRows;
            }
            o.Pieces.append({sText, Color, QPointF(In.Bounds.left() + offset, top)});
            offset += width;
        };
        place(QStringLiteral("Timestamp: ") +
                  ToolkitFormat::FormatDateTime(In.sDateFormat + QStringLiteral(" hh:nn:ss"),
                                                In.dCursorX) +
                  QStringLiteral(" "),
              Qt::black);
        // Values follow ValueRowOrder, not the order of In.Sensors; only the first sensor of each
        // kind is used, and a parked one, one with no point at the cursor, or a non-finite value
        // gives neither text nor dot.
        for (TChannelKind k : TSensorsToolRules::ValueRowOrder()) {
            const auto it = std::find_if(In.Sensors.begin(), In.Sensors.end(),
                                         [k](const TSensor &s) { return s.Kind == k; });
            if (it == In.Sensors.end() || it->bParked || !it->bHasPoint ||
                !std::isfinite(it->dValue))
                continue;
            place(it->sAxisTitle + QStringLiteral(": ") +
                      ToolkitFormat::FormatFloat(it->sPattern, it->dValue) + QStringLiteral(" "),
                  it->TextColor);
            o.Marks.append({it->Pixel, it->SeriesColor});
        }
    }
    return o;
}

// The first row is at least 16 px tall, each further row one font height, and iRows below 1 counts
// as 1. With font height 14 and 2 rows: 18 + ceil(16 + 14) + 4 = 52.
int TSensorsOverlay::TopMargin(int iRows, const QFont &Font)
{
    QFont f = Font;
    f.setFamily(QStringLiteral("Tahoma"));
    const QFontMetricsF fm(f);
    // The badge's picture may be taller than a line of text.
    const double line = std::max(fm.height(), 16.0);
    return RowOffset + int(std::ceil(line + (std::max(iRows, 1) - 1) * fm.height())) + 4;
}

QRectF TSensorsOverlay::BadgeRect() const
{
    if (!bBadge)
        return QRectF();
    const QFontMetricsF fm(Font);
    return QRectF(BadgeImageTopLeft, QPointF(BadgeTextTopLeft.x() + fm.horizontalAdvance(sBadge),
                                             BadgeImageTopLeft.y() + std::max(fm.height(), 16.0)));
}

// In reading order: invitation, value pieces, badge; Line joins them with no separator.
QStringList TSensorsOverlay::Texts() const
{
    QStringList t;
    if (bInvitation)
        t << sInvitation;
    for (const TPiece &p : Pieces)
        t << p.sText;
    if (bBadge)
        t << sBadge;
    return t;
}

// Draws in layers (invitation, value texts, dots, badge last), and save/restore return the
// painter's state as it was found.
void TSensorsOverlay::Paint(QPainter *pPainter) const
{
    pPainter->save();
    if (bInvitation) {
        pPainter->setBrush(Qt::white);
        pPainter->setPen(QPen(Qt::blue, 1, Qt::DotLine));
        pPainter->drawRect(InvitationRect);
        pPainter->setFont(InvitationFont);
        pPainter->setPen(Qt::black);
        pPainter->drawText(InvitationTextRect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                           sInvitation);
    }
    pPainter->setFont(Font);
    const QFontMetricsF fm(Font);
    for (const TPiece &p : Pieces) {
        pPainter->setPen(p.Color);
        pPainter->drawText(
            QRectF(p.TopLeft, QSizeF(fm.horizontalAdvance(p.sText) + 2, fm.height())),
            Qt::AlignLeft | Qt::AlignTop, p.sText);
    }
    // Antialiasing is switched on only after the value texts; it stays on for the badge until
    // restore.
    pPainter->setRenderHint(QPainter::Antialiasing, true);
    for (const TMark &m : Marks) {
        pPainter->setPen(Qt::NoPen);
        pPainter->setBrush(m.Color);
        pPainter->drawEllipse(m.Center, MarkRadius, MarkRadius);
    }
    if (bBadge) {
        pPainter->drawPixmap(BadgeImageTopLeft, TStatusImages::Image(iBadgeImage));
        pPainter->setPen(Qt::black);
        pPainter->drawText(
            QRectF(BadgeTextTopLeft, QSizeF(fm.horizontalAdvance(sBadge) + 2, fm.height())),
            Qt::AlignLeft | Qt::AlignTop, sBadge);
    }
    pPainter->restore();
}
