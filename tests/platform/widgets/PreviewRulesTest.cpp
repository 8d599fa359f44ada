/*
 * Checks the rules behind the print preview and its dialogs: where a page background's picture is
 * placed and how it is painted, millimetre and inch conversion, finding and dragging margin lines
 * on a page drawn at a scale, grey shading, centring content in the page body, which pages swap
 * title sides, the smallest margins that hold header and footer, and the dialogs turning down bad
 * input. Most tests are tables of cases, each case's name streamed into its failure message. The
 * margin tests share one A4 page drawn at 2 pixels a millimetre.
 */
#include "TPreviewDialogs.h"
#include "uPreviewRules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace
{

using M = TPageBackground;

// Wraps BackgroundPictureRects with a 100 by 60 paper at the origin by default, so each case gives
// only a mode and a picture size.
std::vector<QRectF> Rects(M::TMode Mode, QSizeF Picture, QRectF Paper = QRectF(0, 0, 100, 60))
{
    return BackgroundPictureRects(Mode, Picture, Paper);
}

} // namespace

TEST(PageBackground, WhereThePictureLands)
{
    struct TCase {
        const char *sName;
        M::TMode Mode;
        QSizeF Picture;
        std::vector<QRectF> Want;
    } cases[] = {
        {"stretched over the paper", M::Stretched, {30, 20}, {{0, 0, 100, 60}}},
        {"centred at its own size", M::Centred, {30, 20}, {{35, 20, 30, 20}}},
        {"centred and larger than the paper", M::Centred, {120, 80}, {{-10, -10, 120, 80}}},
        {"tiled from the corner, the last cut by the edge",
         M::Tiled,
         {40, 30},
         {{0, 0, 40, 30},
          {40, 0, 40, 30},
          {80, 0, 40, 30},
          {0, 30, 40, 30},
          {40, 30, 40, 30},
          {80, 30, 40, 30}}},
        {"no picture for a colour", M::SolidColour, {30, 20}, {}},
        {"none", M::None, {30, 20}, {}},
        {"an empty picture", M::Stretched, {0, 0}, {}},
    };
    // On the 100 by 60 paper a centred 30 by 20 picture starts at (100 - 30) / 2 = 35 and (60 -
    // 20) / 2 = 20, and a 120 by 80 one at -10, -10; 40 by 30 tiles start at x 0, 40, 80 and y 0,
    // 30, row by row, each at full size though the third column runs to 120; a colour, none and an
    // empty picture give no rectangles.
    for (const TCase &c : cases)
        EXPECT_EQ(Rects(c.Mode, c.Picture), c.Want) << c.sName;
    // A picture of a dot tiles a bounded number of times.
    EXPECT_LE(Rects(M::Tiled, {0.001, 0.001}).size(), 200u * 200u);
}

TEST(PageBackground, PaintedBehindThePage)
{
    QImage picture(2, 2, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    struct TCase {
        const char *sName;
        M Background;
        QColor Corner, Middle;
    } cases[] = {
        {"none", {M::None, Qt::red, {}}, Qt::white, Qt::white},
        {"a colour",
         {M::SolidColour, QColor(0xff, 0xd8, 0xa0), {}},
         QColor(0xff, 0xd8, 0xa0),
         QColor(0xff, 0xd8, 0xa0)},
        {"a picture centred, twice its dots on this device",
         {M::Centred, Qt::red, picture},
         Qt::white,
         Qt::blue},
        {"a picture stretched", {M::Stretched, Qt::red, picture}, Qt::blue, Qt::blue},
    };
    for (const TCase &c : cases) {
        QImage page(40, 40, QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter p(&page);
        // With 2.0 as the last argument the centred 2 by 2 picture covers 4 by 4 pixels, 18 to 21
        // each way on the 40 by 40 page, so 20, 20 is blue while 17, 20 and the corner stay white;
        // None paints nothing though its colour is red, and a stretched picture covers the corner
        // too.
        PaintPageBackground(p, QRectF(0, 0, 40, 40), c.Background, 2.0);
        p.end();
        EXPECT_EQ(page.pixelColor(0, 0), c.Corner) << c.sName;
        EXPECT_EQ(page.pixelColor(20, 20), c.Middle) << c.sName;
        if (c.Background.Mode == M::Centred) { // 4 x 4 pixels in the middle, no more
            EXPECT_EQ(page.pixelColor(17, 20), QColor(Qt::white)) << c.sName;
        }
    }
}

TEST(PreviewUnits, MillimetresAndInches)
{
    struct TCase {
        TMeasureUnit Unit;
        double dMm, dValue;
        const char *sSuffix;
        int iDecimals;
    } cases[] = {{TMeasureUnit::Millimetre, 12.7, 12.7, " mm", 2},
                 {TMeasureUnit::Inch, 12.7, 0.5, " in", 3},
                 {TMeasureUnit::Inch, 10.16, 0.4, " in", 3},
                 {TMeasureUnit::Inch, 0, 0, " in", 3}};
    for (const TCase &c : cases) {
        // An inch is 25.4 mm, so 12.7 mm is 0.5 in and 10.16 mm is 0.4 in; each value converts
        // both ways and zero stays zero.
        EXPECT_DOUBLE_EQ(MmToUnit(c.dMm, c.Unit), c.dValue);
        EXPECT_DOUBLE_EQ(UnitToMm(c.dValue, c.Unit), c.dMm);
        EXPECT_EQ(UnitSuffix(c.Unit), c.sSuffix);
        EXPECT_EQ(UnitDecimals(c.Unit), c.iDecimals);
    }
}

namespace
{

// A4 portrait shown at 2 pixels a millimetre, 10 pixels from the view's corner; margins of
// 10, 20, 15 and 25 mm put the body's lines at x 30 and 400, y 50 and 554.
const QRectF Page(10, 10, 420, 594);
const QSizeF A4(210, 297);
const QMarginsF Margins(10, 20, 15, 25);

} // namespace

TEST(PreviewMargins, TheLineUnderTheMouse)
{
    // The body's lines run from 30 to 400 across and 50 to 554 down, a rectangle of 370 by 504.
    EXPECT_EQ(MarginLinesRect(Page, A4, Margins), QRectF(30, 50, 370, 504));
    struct TCase {
        QPointF Pos;
        TMarginEdge Want;
    } cases[] = {
        {{30, 300}, TMarginEdge::Left},  {{33.5, 300}, TMarginEdge::Left},
        {{35, 300}, TMarginEdge::None},  {{400, 300}, TMarginEdge::Right},
        {{200, 47}, TMarginEdge::Top},   {{200, 556}, TMarginEdge::Bottom},
        {{200, 300}, TMarginEdge::None}, {{31, 52}, TMarginEdge::Left},   // the nearer of two
        {{32, 50}, TMarginEdge::Top},    {{500, 300}, TMarginEdge::None}, // off the page
    };
    for (const TCase &c : cases)
        EXPECT_EQ(MarginAt(Page, A4, Margins, c.Pos, 4), c.Want) << c.Pos.x() << "," << c.Pos.y();
    // An empty paper size gives no scale to find the lines by, so the answer is None.
    EXPECT_EQ(MarginAt(Page, QSizeF(), Margins, {30, 300}, 4), TMarginEdge::None);
}

TEST(PreviewMargins, WhereADragPutsThem)
{
    struct TCase {
        const char *sName;
        TMarginEdge Edge;
        QPointF Pos;
        QMarginsF Want;
    } cases[] = {
        {"left to 30 mm", TMarginEdge::Left, {70, 0}, {30, 20, 15, 25}},
        {"right to 40 mm", TMarginEdge::Right, {350, 0}, {10, 20, 40, 25}},
        {"top to 5 mm", TMarginEdge::Top, {0, 20}, {10, 5, 15, 25}},
        {"bottom to 100 mm", TMarginEdge::Bottom, {0, 404}, {10, 20, 15, 100}},
        {"left past the paper's edge: none", TMarginEdge::Left, {-50, 0}, {0, 20, 15, 25}},
        // 210 - 15 - 20 mm at most: the body keeps 20 mm.
        {"left onto the right margin", TMarginEdge::Left, {420, 0}, {175, 20, 15, 25}},
        {"bottom over the top margin", TMarginEdge::Bottom, {0, 0}, {10, 20, 15, 257}},
        {"no line", TMarginEdge::None, {70, 70}, {10, 20, 15, 25}},
    };
    for (const TCase &c : cases) {
        // A position maps back to millimetres at 2 pixels each: the left at x 70 gives (70 - 10) /
        // 2 = 30, the right at 350 gives (430 - 350) / 2 = 40, the bottom at 404 gives (604 - 404)
        // / 2 = 100; past the paper's edge the left clamps to 0, at x 420 it would be 205 but
        // stops at 175, and a bottom dragged to y 0 would be 302 but stops at 297 - 20 - 20 = 257.
        const QMarginsF m = DraggedMargins(Page, A4, Margins, c.Edge, c.Pos);
        EXPECT_NEAR(m.left(), c.Want.left(), 1e-9) << c.sName;
        EXPECT_NEAR(m.top(), c.Want.top(), 1e-9) << c.sName;
        EXPECT_NEAR(m.right(), c.Want.right(), 1e-9) << c.sName;
        EXPECT_NEAR(m.bottom(), c.Want.bottom(), 1e-9) << c.sName;
    }
}

// What cannot be used is said in the dialog, which stays open; nothing is taken.
TEST(PreviewDialogs, BadInputIsRefusedWithAReason)
{
    {
        TPageBackgroundDialog d(TPageBackground{});
        // The mode combo is set with the enum value as its index, so the test takes its items to
        // follow TMode's order; Ok with a colour text that does not parse leaves the dialog
        // unaccepted, shows the text in the error label and keeps Background() at the default mode
        // None.
        d.cbMode->setCurrentIndex(M::SolidColour);
        d.edColour->setText("#12345z");
        d.Buttons->button(QDialogButtonBox::Ok)->click();
        EXPECT_EQ(d.result(), QDialog::Rejected);
        EXPECT_FALSE(d.lblError->isHidden());
        EXPECT_TRUE(d.lblError->text().contains("#12345z"));
        EXPECT_EQ(d.Background().Mode, M::None);

        d.cbMode->setCurrentIndex(M::Tiled);
        // A tiled background whose picture path cannot be read is refused with a message of its
        // own.
        d.edPicture->setText("/no/such/picture.png");
        d.Buttons->button(QDialogButtonBox::Ok)->click();
        EXPECT_EQ(d.result(), QDialog::Rejected);
        EXPECT_TRUE(d.lblError->text().startsWith("The picture could not be read"));
    }
    {
        QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                       QPageLayout::Millimeter);
        TPageSetupDialog d(a4, TMeasureUnit::Millimetre);
        // On 210 mm paper, margins of 100 and 95 mm leave 15 mm and are refused; 90 leaves 20 mm
        // and is accepted, the right margin then read back as 90.
        d.edLeft->setValue(100);
        d.edRight->setValue(95); // 15 mm of paper left
        d.Buttons->button(QDialogButtonBox::Ok)->click();
        EXPECT_EQ(d.result(), QDialog::Rejected);
        auto *error = d.findChild<QLabel *>("lblPageSetupError");
        ASSERT_NE(error, nullptr);
        EXPECT_FALSE(error->isHidden());
        d.edRight->setValue(90); // 20 mm
        d.Buttons->button(QDialogButtonBox::Ok)->click();
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_NEAR(d.Layout().margins(QPageLayout::Millimeter).right(), 90, 1e-9);
    }
}

namespace
{

// The print style as the program starts with it: header 2.54 mm, footer 5.08 mm from the edge.
TPrintStyleOptions Bands()
{
    TPrintStyleOptions s;
    s.dHeaderBandMm = 2.54;
    s.dFooterBandMm = 5.08;
    return s;
}

} // namespace

TEST(PrintStyleRules, GreyShadingPrintsEveryColourAsItsLuminance)
{
    struct TCase {
        QColor In;
        TShading Shading;
        QColor Want;
    } cases[] = {
        {QColor(255, 0, 0), TShading::Colour, QColor(255, 0, 0)},
        {QColor(255, 0, 0), TShading::Grey, QColor(87, 87, 87)},
        {QColor(0, 0, 255), TShading::Grey, QColor(39, 39, 39)},
        {QColor(0xff, 0xd8, 0xa0), TShading::Grey, QColor(220, 220, 220)},
        {QColor(255, 255, 255), TShading::Grey, QColor(255, 255, 255)},
        {QColor(0, 128, 0, 100), TShading::Grey, QColor(64, 64, 64, 100)},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(ShadeColour(c.In, c.Shading), c.Want) << c.In.name().toStdString();
    EXPECT_FALSE(ShadeColour(QColor(), TShading::Grey).isValid()); // no colour stays none

    QImage picture(2, 1, QImage::Format_RGB32);
    picture.setPixel(0, 0, qRgb(255, 0, 0));
    picture.setPixel(1, 0, qRgb(0, 0, 255));
    // ShadeImage shades each pixel the same way, and Colour shading gives back an image equal to
    // the original.
    const QImage grey = ShadeImage(picture, TShading::Grey);
    EXPECT_EQ(QColor(grey.pixel(0, 0)), QColor(87, 87, 87));
    EXPECT_EQ(QColor(grey.pixel(1, 0)), QColor(39, 39, 39));
    EXPECT_EQ(ShadeImage(picture, TShading::Colour), picture);

    TPageBackground b;
    b.Mode = TPageBackground::SolidColour;
    b.Colour = QColor(255, 0, 0);
    b.Picture = picture;
    // ShadeBackground keeps the mode and shades both colour and picture, the picture too though a
    // solid colour does not show it.
    const TPageBackground shaded = ShadeBackground(b, TShading::Grey);
    EXPECT_EQ(shaded.Mode, TPageBackground::SolidColour);
    EXPECT_EQ(shaded.Colour, QColor(87, 87, 87));
    EXPECT_EQ(QColor(shaded.Picture.pixel(1, 0)), QColor(39, 39, 39));
}

TEST(PrintStyleRules, CentringOnThePage)
{
    struct TCase {
        const char *sName;
        QSizeF Content;
        bool bHorz, bVert;
        QPointF Want;
    } cases[] = {
        {"not centred", {100, 50}, false, false, {0, 0}},
        {"across", {100, 50}, true, false, {40, 0}},
        {"down", {100, 50}, false, true, {0, 75}},
        {"both", {100, 50}, true, true, {40, 75}},
        {"wider than the body stays at its start", {200, 250}, true, true, {0, 0}},
        {"as large as the body", {180, 200}, true, true, {0, 0}},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(CentringOffset(QSizeF(180, 200), c.Content, c.bHorz, c.bVert), c.Want) << c.sName;
}

TEST(PrintStyleRules, TitlesChangeSidesOnEvenPagesOnlyWhenAsked)
{
    for (int page = 1; page <= 4; ++page) {
        EXPECT_FALSE(TitlesReversed(false, page)) << page;
        // Reversal is never on unless asked, and then only on pages 2 and 4, the even ones.
        EXPECT_EQ(TitlesReversed(true, page), page % 2 == 0) << page;
    }
}

// Margins that cut the header or the footer, or leave no paper, are refused with the smallest
// margin that fits; the header's line is 5 mm and the footer's 4 mm here.
TEST(PrintStyleRules, TheSmallestMarginsThatHoldTheHeaderAndTheFooter)
{
    // The smallest margin is the band's distance from the edge plus the title's line: 2.54 + 5 =
    // 9.04 and 5.08 + 4 = 10.58.
    EXPECT_DOUBLE_EQ(SmallestTitleMargin(2.54, 5.0), 9.04);
    EXPECT_DOUBLE_EQ(SmallestTitleMargin(5.08, 4.0), 10.58);
    const TPrintStyleOptions style = Bands();
    struct TCase {
        const char *sName;
        QMarginsF Margins;
        bool bStyle;
        TMeasureUnit Unit;
        QString Want;
    } cases[] = {
        {"the program's own", {12.7, 12.7, 12.7, 12.7}, true, TMeasureUnit::Millimetre, ""},
        {"a 6 mm top cuts the header",
         {12.7, 6, 12.7, 12.7},
         true,
         TMeasureUnit::Millimetre,
         "The top margin leaves no room for the header: it must be at least 9.04 mm."},
        {"in inches, rounded up",
         {12.7, 6, 12.7, 12.7},
         true,
         TMeasureUnit::Inch,
         "The top margin leaves no room for the header: it must be at least 0.356 in."},
        {"exactly the smallest", {12.7, 9.04, 12.7, 10.58}, true, TMeasureUnit::Millimetre, ""},
        {"a bottom smaller than the footer's band",
         {12.7, 12.7, 12.7, 4},
         true,
         TMeasureUnit::Millimetre,
         "The bottom margin leaves no room for the footer: it must be at least 10.58 mm."},
        {"no paper left",
         {12.7, 150, 12.7, 140},
         true,
         TMeasureUnit::Millimetre,
         "The margins leave no room on the paper."},
        {"without a style only the paper counts",
         {0, 0, 0, 0},
         false,
         TMeasureUnit::Millimetre,
         ""},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(PageMarginsProblem(QSizeF(210, 297), c.Margins, c.bStyle ? &style : nullptr, 5.0,
                                     4.0, c.Unit),
                  c.Want)
            << c.sName;
}

// The page set-up with a print style: it shows the style's options and gives back what was
// chosen; the header's and footer's texts are not among them.
TEST(PreviewDialogs, PageSetupWithThePrintStyle)
{
    TPrintStyleOptions style = Bands();
    style.sCaption = "ZUL Print Style";
    style.Header.sFont = "DejaVu Sans";
    style.Header.iFontPixels = 15;
    style.Header.bBold = true;
    style.Footer.sFont = "DejaVu Sans";
    QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                   QMarginsF(12.7, 12.7, 12.7, 12.7), QPageLayout::Millimeter);
    TPageSetupDialog d(a4, TMeasureUnit::Millimetre, &style);
    // The title joins "Page Setup - " and the style's caption, the fields start from the style's
    // options, and no line edit is named for a title's text.
    EXPECT_EQ(d.windowTitle(), "Page Setup - ZUL Print Style");
    EXPECT_EQ(d.edCaption->text(), "ZUL Print Style");
    EXPECT_TRUE(d.Header.chkBold->isChecked());
    EXPECT_EQ(d.Header.edFontSize->value(), 15);
    EXPECT_TRUE(d.Header.edBackground->text().isEmpty());
    EXPECT_TRUE(d.findChildren<QLineEdit *>(QRegularExpression("Title|Text")).isEmpty());

    d.edCaption->setText("Shipping");
    d.chkCentreVertically->setChecked(true);
    // Index 1 of the page order and shading combos stands for DownThenOver and Grey, as want shows
    // below.
    d.cbPageOrder->setCurrentIndex(1);
    d.cbShading->setCurrentIndex(1);
    d.Footer.edBackground->setText("#00ff00");
    d.Footer.chkReverse->setChecked(true);
    d.Header.chkItalic->setChecked(true);
    d.Buttons->button(QDialogButtonBox::Ok)->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // want is the style with only the edits made, so Style() must keep every option not touched,
    // the bands and fonts among them.
    TPrintStyleOptions want = style;
    want.sCaption = "Shipping";
    want.bCentreVertically = true;
    want.PageOrder = TPageOrder::DownThenOver;
    want.Shading = TShading::Grey;
    want.Footer.Background = QColor(0, 255, 0);
    want.Footer.bReverseOnEvenPages = true;
    want.Header.bItalic = true;
    EXPECT_TRUE(d.Style() == want);

    // A background that is no colour is refused with its text.
    TPageSetupDialog bad(a4, TMeasureUnit::Millimetre, &style);
    bad.Header.edBackground->setText("pink-ish");
    bad.Buttons->button(QDialogButtonBox::Ok)->click();
    EXPECT_EQ(bad.result(), QDialog::Rejected);
    EXPECT_FALSE(bad.lblError->isHidden());
    EXPECT_TRUE(bad.lblError->text().contains("pink-ish"));

    // Without a style the dialog offers paper and margins only.
    TPageSetupDialog plain(a4, TMeasureUnit::Millimetre);
    // Without a style there is no caption field and the tabs hold a single page.
    EXPECT_EQ(plain.edCaption, nullptr);
    EXPECT_EQ(plain.Tabs->count(), 1);
}

// A margin dragged into the header's or footer's room stops at the smallest that holds it.
TEST(PreviewMargins, ADragStopsAtTheSmallestMarginThatHoldsTheTitles)
{
    const QMarginsF smallest(0, 9, 0, 11);
    struct TCase {
        const char *sName;
        TMarginEdge Edge;
        QPointF Pos;
        QMarginsF Want;
    } cases[] = {
        {"top to 5 mm stops at 9 mm", TMarginEdge::Top, {0, 20}, {10, 9, 15, 25}},
        {"top to 12 mm", TMarginEdge::Top, {0, 34}, {10, 12, 15, 25}},
        {"bottom past the paper's edge stops at 11 mm",
         TMarginEdge::Bottom,
         {0, 700},
         {10, 20, 15, 11}},
        {"the sides have no smallest", TMarginEdge::Left, {-50, 0}, {0, 20, 15, 25}},
    };
    for (const TCase &c : cases) {
        // With smallest margins of 9 top and 11 bottom, a top dragged to (20 - 10) / 2 = 5 mm is
        // raised to 9 while 34 gives 12 and is kept; a bottom at y 700 would fall below zero and
        // is raised to 11; the left's smallest is 0, so past the edge it stays 0.
        const QMarginsF m = DraggedMargins(Page, A4, Margins, c.Edge, c.Pos, smallest);
        EXPECT_NEAR(m.left(), c.Want.left(), 1e-9) << c.sName;
        EXPECT_NEAR(m.top(), c.Want.top(), 1e-9) << c.sName;
        EXPECT_NEAR(m.right(), c.Want.right(), 1e-9) << c.sName;
        EXPECT_NEAR(m.bottom(), c.Want.bottom(), 1e-9) << c.sName;
    }
}
