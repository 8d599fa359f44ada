#include "TPreviewDialogs.h"
#include "uPreviewRules.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <gtest/gtest.h>

namespace
{

using M = TPageBackground;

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
        d.cbMode->setCurrentIndex(M::SolidColour);
        d.edColour->setText("#12345z");
        d.Buttons->button(QDialogButtonBox::Ok)->click();
        EXPECT_EQ(d.result(), QDialog::Rejected);
        EXPECT_FALSE(d.lblError->isHidden());
        EXPECT_TRUE(d.lblError->text().contains("#12345z"));
        EXPECT_EQ(d.Background().Mode, M::None);

        d.cbMode->setCurrentIndex(M::Tiled);
        d.edPicture->setText("/no/such/picture.png");
        d.Buttons->button(QDialogButtonBox::Ok)->click();
        EXPECT_EQ(d.result(), QDialog::Rejected);
        EXPECT_TRUE(d.lblError->text().startsWith("The picture could not be read"));
    }
    {
        QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                       QPageLayout::Millimeter);
        TPageSetupDialog d(a4, TMeasureUnit::Millimetre);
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
