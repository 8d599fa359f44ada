/*
 * Checks how TShockOverlay builds the info row over the shock charts from plain input structs.
 * ForEvent (curves under a cursor) and ForSpectrum (bars under a cursor) each return positioned
 * text pieces plus marks or bars and the row's extents, and Paint draws them. The expected texts
 * show the per-field formats. ToT 12.6 shows as 13, IoT 0.574 as 0.57 and X 1.23456 as 1.235, and
 * the date follows the input's own pattern.
 */
#include "TShockOverlay.h"
#include "ToolkitFormat.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace
{

// The cursor sits on sample 3 at 2.5 ms and pixel x 40; Z (index 2) is inactive, so only X, Y and
// Total give values and marks.
TShockOverlay::TEventInput EventInput()
{
    TShockOverlay::TEventInput in;
    in.iEventID = 7;
    in.dStartDateTime = ToolkitFormat::EncodeDateTime(2024, 3, 5, 14, 7, 9);
    in.sDateFormat = QStringLiteral("yyyy-mm-dd");
    in.Intensity = {12.6f, 8.0f, 0.574f, 0.41f};
    in.Font = QFont(QStringLiteral("Tahoma"), 9);
    in.Origin = QPointF(10, 5);
    in.iCursorIndex = 3;
    in.dCursorTime = 2.5;
    in.dCursorPixelX = 40;
    in.bActive = {true, true, false, true};
    in.dValue = {1.23456, -0.5, 9.0, 2.0};
    in.dPixelY = {30, 50, 70, 20};
    in.Colors = {Qt::blue, Qt::red, Qt::green, Qt::black};
    return in;
}

TEST(ShockOverlayTest, EventRowReadsTheShownEventAndTheCurvesUnderTheCursor)
{
    const TShockOverlay o = TShockOverlay::ForEvent(EventInput());
    // Event texts come first, then Time and one value per active curve; Z is left out, so there
    // are ten texts.
    EXPECT_EQ(o.Texts(), (QStringList{"Event ID: 7 ", "Start Timestamp: 2024-03-05 14:07:09 ",
                                      "ToT total: 13 msec", "ToT max: 8 msec", "IoT total: 0.57",
                                      "IoT max: 0.41", "Time: 2.5 msec ", "X: 1.235 g ",
                                      "Y: -0.5 g ", "Total: 2 g "}));
    EXPECT_EQ(o.bValueShown, (std::array<bool, 4>{true, true, false, true}));
    EXPECT_DOUBLE_EQ(o.Values[0], 1.23456);
    EXPECT_DOUBLE_EQ(o.Values[3], 2.0);
    // Each mark sits at the cursor's pixel x and its curve's pixel y, so with Z skipped the third
    // mark is Total at (40, 20).
    ASSERT_EQ(o.Marks.size(), 3);
    EXPECT_EQ(o.Marks[0].Center, QPointF(40, 30));
    EXPECT_EQ(o.Marks[1].Color, QColor(Qt::red));
    EXPECT_EQ(o.Marks[2].Center, QPointF(40, 20));
    // Pieces 7 to 9 are the X, Y and Total values and take their curves' colours.
    EXPECT_EQ(o.Pieces[7].Color, QColor(Qt::blue));
    EXPECT_EQ(o.Pieces[9].Color, QColor(Qt::black));
}

TEST(ShockOverlayTest, PiecesFollowEachOtherWithTheirGaps)
{
    const TShockOverlay::TEventInput in = EventInput();
    const TShockOverlay o = TShockOverlay::ForEvent(in);
    const QFontMetricsF m(in.Font);
    ASSERT_EQ(o.Pieces.size(), 10);
    // The row starts 60 px right of and 18 px below Origin (10, 5), so at x 70 and y 23.
    EXPECT_DOUBLE_EQ(o.Pieces[0].TopLeft.x(), 10 + 60);
    for (const auto &p : o.Pieces)
        EXPECT_DOUBLE_EQ(p.TopLeft.y(), 5 + 18);
    for (int i = 1; i < o.Pieces.size(); ++i) {
        // The event's texts are 4 px apart, the curve values 2 px.
        const double gap = i >= 7 ? 2 : 4;
        const auto &prev = o.Pieces[i - 1];
        EXPECT_NEAR(o.Pieces[i].TopLeft.x(),
                    prev.TopLeft.x() + m.horizontalAdvance(prev.sText) + gap, 1e-9)
            << i;
    }
}

TEST(ShockOverlayTest, RowsWrapBeforeTheRightEndAndKeepEveryTextWhole)
{
    TShockOverlay::TEventInput in = EventInput();
    const QFontMetricsF m(in.Font);
    const TShockOverlay one = TShockOverlay::ForEvent(in);
    EXPECT_EQ(one.iRows, 1);
    // Three right edges, from just short of the one-row width down to 330; each must wrap into
    // more rows while keeping all ten texts.
    for (double right : {one.dTextRight - 1, 400.0, 330.0}) {
        SCOPED_TRACE(right);
        in.dRight = right;
        const TShockOverlay o = TShockOverlay::ForEvent(in);
        EXPECT_EQ(o.Texts(), one.Texts()); // the same texts, none cut
        EXPECT_GT(o.iRows, 1);
        EXPECT_LE(o.dTextRight, right);
        // dTextBottom must equal the lowest piece's bottom.
        double bottom = 0;
        for (const auto &p : o.Pieces) {
            EXPECT_LE(p.TopLeft.x() + m.horizontalAdvance(p.sText), right);
            bottom = std::max(bottom, p.TopLeft.y() + m.height());
        }
        EXPECT_DOUBLE_EQ(o.dTextBottom, bottom);
        // Rows plus a 4 px margin must fit in the height RowsHeight reserves below the 23 px top.
        EXPECT_LE(o.dTextBottom + 4, 5 + 18 + TShockOverlay::RowsHeight(o.iRows, in.Font));
    }
}

TEST(ShockOverlayTest, WithoutAPointUnderTheCursorNoValuesAreShown)
{
    TShockOverlay::TEventInput in = EventInput();
    // -1 means no sample under the cursor, which leaves only the six event texts.
    in.iCursorIndex = -1;
    const TShockOverlay o = TShockOverlay::ForEvent(in);
    EXPECT_EQ(o.Texts().size(), 6);
    EXPECT_FALSE(o.Line().contains(QStringLiteral("Time:")));
    EXPECT_TRUE(o.Marks.isEmpty());
    EXPECT_EQ(o.bValueShown, (std::array<bool, 4>{false, false, false, false}));
}

TEST(ShockOverlayTest, PatternsComeFromTheSettings)
{
    TShockOverlay::TEventInput in = EventInput();
    // With these patterns ToT keeps one decimal (12.6), IoT rounds to 1, Time shows 2.5 and X
    // keeps two decimals (1.23).
    in.Patterns = {QStringLiteral("0.0"), QStringLiteral("0.00"), QStringLiteral("0.0"),
                   QStringLiteral("0")};
    const QStringList t = TShockOverlay::ForEvent(in).Texts();
    EXPECT_EQ(t[2], "ToT total: 12.6 msec");
    EXPECT_EQ(t[4], "IoT total: 1");
    EXPECT_EQ(t[6], "Time: 2.5 msec ");
    EXPECT_EQ(t[7], "X: 1.23 g ");
}

TShockOverlay::TSpectrumInput SpectrumInput()
{
    TShockOverlay::TSpectrumInput in;
    in.iEventID = 2;
    in.dStartDateTime = ToolkitFormat::EncodeDateTime(2023, 12, 31, 23, 59, 58);
    in.sDateFormat = QStringLiteral("dd.mm.yyyy");
    in.Intensity = {3.0f, 1.0f, 0.125f, 0.1f};
    in.Font = QFont(QStringLiteral("Tahoma"), 9);
    in.iBarIndex = 4;
    in.dFrequency = 39.0625;
    in.bActive = {true, true, true, true};
    in.dValue = {-0.8, 0.2, 0.0, 0.5};
    // The rects share the bottom 130: X spans 50..130, Y 110..130, Z is empty and Total spans
    // 80..130.
    in.BarRects = {QRectF(100, 50, 10, 80), QRectF(100, 110, 10, 20), QRectF(),
                   QRectF(100, 80, 10, 50)};
    in.Colors = {Qt::blue, Qt::red, Qt::green, Qt::black};
    return in;
}

TEST(ShockOverlayTest, SpectrumRowShowsTheBarsUnderTheCursor)
{
    const TShockOverlay o = TShockOverlay::ForSpectrum(SpectrumInput());
    // The spectrum row shows only the totals of ToT and IoT (0.125 as 0.13), then the frequency,
    // 39.0625 as 39.063.
    EXPECT_EQ(o.Texts(), (QStringList{"Event ID: 2 ", "Start Timestamp: 31.12.2023 23:59:58 ",
                                      "ToT total: 3 msec", "IoT total: 0.13", "HZ: 39.063 ",
                                      "X: -0.8 ", "Y: 0.2 ", "Z: 0 ", "Total: 0.5 "}));
    // Largest magnitude first, the zero bar skipped.
    ASSERT_EQ(o.Bars.size(), 3);
    // Ordered by magnitude, |-0.8| > 0.5 > 0.2, with Z's zero skipped.
    EXPECT_EQ(o.Bars[0].iSeries, scX);
    EXPECT_EQ(o.Bars[1].iSeries, scTotal);
    EXPECT_EQ(o.Bars[2].iSeries, scY);
    EXPECT_EQ(o.Bars[1].Color, QColor(Qt::black));
}

TEST(ShockOverlayTest, SpectrumWithoutABarUnderTheCursorSkipsTheValues)
{
    TShockOverlay::TSpectrumInput in = SpectrumInput();
    // Without a bar under the cursor only the four event texts remain.
    in.iBarIndex = -1;
    const TShockOverlay o = TShockOverlay::ForSpectrum(in);
    EXPECT_EQ(o.Texts().size(), 4);
    EXPECT_TRUE(o.Bars.isEmpty());
}

TEST(ShockOverlayTest, PaintsBarsMarksAndTexts)
{
    QImage image(400, 200, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        // The spectrum is painted first and the event row over it.
        TShockOverlay::ForSpectrum(SpectrumInput()).Paint(&p);
        TShockOverlay::ForEvent(EventInput()).Paint(&p);
    }
    // The small Y bar lies over the larger X bar; the X bar shows above it.
    EXPECT_EQ(image.pixelColor(105, 120), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(105, 60), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(105, 90), QColor(Qt::black));
    // A mark of the event row.
    EXPECT_EQ(image.pixelColor(40, 50), QColor(Qt::red));
    // Some text was written on the row.
    bool bInk = false;
    // Any dark pixel right of the row start at (70, 23) counts as drawn text.
    for (int x = 70; x < 200 && !bInk; ++x)
        for (int y = 23; y < 38 && !bInk; ++y)
            bInk = image.pixelColor(x, y).lightness() < 128;
    EXPECT_TRUE(bInk);
}

} // namespace
