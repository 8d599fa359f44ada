/*
 * Builds and paints the indicator overlays drawn on the shock charts. ForEvent covers the time
 * signal and ForSpectrum the spectrum: each turns an input of event intensity, cursor readings and
 * curve colours into positioned text pieces, value dots or highlighted bars, laid out row by row
 * by TRowWriter. While laying out, the overlay records its row count and text extent, which
 * RowsHeight turns into the pixel height a chart must reserve. Paint draws everything in a fixed
 * order: bars, then texts, then marks.
 */
#include "TShockOverlay.h"

#include "ToolkitFormat.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

using ToolkitFormat::FormatDateTime;
using ToolkitFormat::FormatFloat;

namespace
{

// Indexed by curve number, in the same X, Y, Z, Total order as bActive, dValue and Colors in both
// builders.
const char *const CurveCaptions[ShockCurveCount] = {"X: ", "Y: ", "Z: ", "Total: "};

// Lays texts out on a row, each starting a gap after the end of the previous one; a text
// that would pass the right end starts a new row, so every value stays whole and readable.
class TRowWriter
{
public:
    TRowWriter(TShockOverlay &Overlay, const QPointF &Origin, double dRight)
        : FOverlay(Overlay), FMetrics(Overlay.Font), FLeft(Origin.x() + TShockOverlay::FirstOffset),
          FX(FLeft), FY(Origin.y() + TShockOverlay::RowOffset), FRight(dRight)
    {
    }

    void Add(const QString &sText, const QColor &Color, int iGapBefore)
    {
        const double width = FMetrics.horizontalAdvance(sText);
        if (!FFirst)
            FX += iGapBefore;
        // Wrapping happens only when dRight is positive, and never for the first piece, even if it
        // is wider. Example: FLeft 10, previous end 300, gap 8 gives 308; a width of 100 ends at
        // 408, which is past FRight 400, so the piece starts a new row at x 10.
        if (!FFirst && FRight > 0 && FX + width > FRight) {
            FX = FLeft;
            FY += FMetrics.lineSpacing();
            ++FOverlay.iRows;
        }
        // iRows is set only once a piece is added, so the first piece counts as row one and each
        // wrap adds one more.
        if (FFirst)
            FOverlay.iRows = 1;
        FFirst = false;
        FOverlay.Pieces.append({sText, Color, QPointF(FX, FY)});
        FX += width;
        // dTextRight keeps the end of the widest row. dTextBottom is the bottom of the last piece,
        // which is on the lowest row, since rows only move down.
        FOverlay.dTextRight = std::max(FOverlay.dTextRight, FX);
        FOverlay.dTextBottom = FY + FMetrics.height();
    }

private:
    TShockOverlay &FOverlay;
    QFontMetricsF FMetrics;
    double FLeft, FX, FY, FRight;
    bool FFirst = true;
};

QString StartText(double dStartDateTime, const QString &sDateFormat)
{
    // The caller's date pattern is followed by a time part, and the trailing space separates this
    // text from the next piece.
    return QStringLiteral("Start Timestamp: ") +
           FormatDateTime(sDateFormat + QStringLiteral(" hh:nn:ss"), dStartDateTime) +
           QStringLiteral(" ");
}

} // namespace

QFont TShockOverlay::TextFont(const QFont &WindowFont)
{
    // Only the family changes; size and weight come from the window font.
    QFont f = WindowFont;
    f.setFamily(QStringLiteral("Tahoma"));
    return f;
}

TShockOverlay TShockOverlay::ForEvent(const TEventInput &In)
{
    TShockOverlay o;
    o.Font = In.Font;
    TRowWriter row(o, In.Origin, In.dRight);
    const TShockPatterns &p = In.Patterns;
    const TEventIntensity &e = In.Intensity;
    row.Add(QStringLiteral("Event ID: %1 ").arg(In.iEventID), Qt::black, TextGap);
    row.Add(StartText(In.dStartDateTime, In.sDateFormat), Qt::black, TextGap);
    row.Add(QStringLiteral("ToT total: ") + FormatFloat(p.sToT, e.fToTTotal) +
                QStringLiteral(" msec"),
            Qt::black, TextGap);
    row.Add(QStringLiteral("ToT max: ") + FormatFloat(p.sToT, e.fToTMax) + QStringLiteral(" msec"),
            Qt::black, TextGap);
    row.Add(QStringLiteral("IoT total: ") + FormatFloat(p.sIoT, e.fIoTTotal), Qt::black, TextGap);
    row.Add(QStringLiteral("IoT max: ") + FormatFloat(p.sIoT, e.fIoTMax), Qt::black, TextGap);
    // Without a cursor point only the event summary is written; Values, bValueShown and Marks stay
    // as built.
    if (In.iCursorIndex < 0)
        return o; // no point under the cursor: nothing to read off the curves
    row.Add(QStringLiteral("Time: ") + FormatFloat(p.sTime, In.dCursorTime) +
                QStringLiteral(" msec "),
            Qt::black, TextGap);
    for (int i = 0; i < ShockCurveCount; ++i) {
        if (!In.bActive[size_t(i)])
            continue;
        const double v = In.dValue[size_t(i)];
        const QColor c = In.Colors[size_t(i)];
        row.Add(QString::fromLatin1(CurveCaptions[i]) + FormatFloat(p.sAcc, v) +
                    QStringLiteral(" g "),
                c, ValueGap);
        o.Values[size_t(i)] = v;
        o.bValueShown[size_t(i)] = true;
        const QPointF centre(In.dCursorPixelX, In.dPixelY[size_t(i)]);
        // A curve whose pixel position is not finite still gets its text but no dot.
        if (std::isfinite(centre.x()) && std::isfinite(centre.y()))
            o.Marks.append({centre, c});
    }
    return o;
}

TShockOverlay TShockOverlay::ForSpectrum(const TSpectrumInput &In)
{
    TShockOverlay o;
    o.Font = In.Font;
    TRowWriter row(o, In.Origin, In.dRight);
    const TShockPatterns &p = In.Patterns;
    row.Add(QStringLiteral("Event ID: %1 ").arg(In.iEventID), Qt::black, TextGap);
    row.Add(StartText(In.dStartDateTime, In.sDateFormat), Qt::black, TextGap);
    row.Add(QStringLiteral("ToT total: ") + FormatFloat(p.sToT, In.Intensity.fToTTotal) +
                QStringLiteral(" msec"),
            Qt::black, TextGap);
    row.Add(QStringLiteral("IoT total: ") + FormatFloat(p.sIoT, In.Intensity.fIoTTotal), Qt::black,
            TextGap);
    // Without a bar under the cursor only the summary is written, and no bars are highlighted.
    if (In.iBarIndex < 0)
        return o;
    row.Add(QStringLiteral("HZ: ") + FormatFloat(p.sTime, In.dFrequency) + QStringLiteral(" "),
            Qt::black, TextGap);
    for (int i = 0; i < ShockCurveCount; ++i) {
        if (!In.bActive[size_t(i)])
            continue;
        const double v = In.dValue[size_t(i)];
        row.Add(QString::fromLatin1(CurveCaptions[i]) + FormatFloat(p.sAcc, v) +
                    QStringLiteral(" "),
                In.Colors[size_t(i)], ValueGap);
        o.Values[size_t(i)] = v;
        o.bValueShown[size_t(i)] = true;
    }
    // Bars are appended in the order CursorBarOrder gives, and Paint draws them in that order, so
    // later bars cover earlier ones.
    for (int i : TShockToolRules::CursorBarOrder(In.dValue, In.bActive)) {
        // normalized gives a positive size to a rect with negative height or width. Invalid or
        // non-finite rects are skipped.
        const QRectF r = In.BarRects[size_t(i)].normalized();
        if (r.isValid() && std::isfinite(r.left()) && std::isfinite(r.top()))
            o.Bars.append({i, r, In.Colors[size_t(i)]});
    }
    return o;
}

int TShockOverlay::RowsHeight(int iRows, const QFont &Font)
{
    if (iRows <= 0)
        return 0;
    const QFontMetricsF m(Font);
    // First row height plus one line spacing per further row, plus 4 px. Example: height 13,
    // spacing 15, 3 rows gives ceil(13 + 30) + 4 = 47.
    return int(std::ceil(m.height() + (iRows - 1) * m.lineSpacing())) + 4;
}

QStringList TShockOverlay::Texts() const
{
    QStringList texts;
    for (const TPiece &p : Pieces)
        texts.append(p.sText);
    return texts;
}

void TShockOverlay::Paint(QPainter *pPainter) const
{
    if (IsEmpty())
        return;
    // save and restore keep this painter's pen, brush, font and antialiasing from leaking into the
    // chart's own drawing.
    pPainter->save();
    // The bars first, so that no text is hidden by a tall one.
    pPainter->setPen(Qt::NoPen);
    for (const TBar &b : Bars) {
        pPainter->setBrush(b.Color);
        pPainter->drawRect(b.Rect);
    }
    pPainter->setFont(Font);
    const QFontMetricsF metrics(Font);
    for (const TPiece &p : Pieces) {
        pPainter->setPen(p.Color);
        // TopLeft holds the top of the text, while drawText takes a baseline, so the ascent is
        // added.
        pPainter->drawText(QPointF(p.TopLeft.x(), p.TopLeft.y() + metrics.ascent()), p.sText);
    }
    // Antialiasing is turned on only for the round marks, which are drawn last.
    pPainter->setRenderHint(QPainter::Antialiasing, true);
    for (const TMark &m : Marks) {
        pPainter->setPen(Qt::NoPen);
        pPainter->setBrush(m.Color);
        pPainter->drawEllipse(m.Center, MarkRadius, MarkRadius);
    }
    pPainter->restore();
}
