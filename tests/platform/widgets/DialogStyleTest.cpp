// The dialog border and the dialog font.

#include "uDialogStyle.h"

#include <QApplication>
#include <QDialog>
#include <QFontDatabase>
#include <QLabel>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace
{

TEST(DialogStyle, FontFallsBackToTheDefaultSans)
{
    // The first family the font database lists is taken as one known to be installed; the
    // assertion stops the test on a machine with no families, where the first case would compare
    // empty names.
    const QString installed = QFontDatabase::families().value(0);
    ASSERT_FALSE(installed.isEmpty());
    struct TCase {
        QString sFamily, sExpected;
        int iPixels;
    };
    // An installed family is kept and an unknown one falls back to the application font's family;
    // the pixel size, 11 or 14, is kept in every case.
    const TCase cases[] = {{installed, installed, 11},
                           {"No Such Family Here", QApplication::font().family(), 11},
                           {"No Such Family Here", QApplication::font().family(), 14}};
    for (const TCase &c : cases) {
        const QFont f = DialogFont(c.sFamily, c.iPixels);
        EXPECT_EQ(f.family().toStdString(), c.sExpected.toStdString());
        EXPECT_EQ(f.pixelSize(), c.iPixels);
    }
}

TEST(DialogStyle, BorderFixesTheSizeAndKeepsOnlyTheSystemMenu)
{
    QDialog small;
    SetDialogBorder(&small, QSize(300, 200));
    EXPECT_EQ(small.minimumSize(), QSize(300, 200));
    EXPECT_EQ(small.maximumSize(), QSize(300, 200));
    const Qt::WindowFlags f = small.windowFlags();
    EXPECT_TRUE(f.testFlag(Qt::WindowSystemMenuHint));
    EXPECT_TRUE(f.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(f.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(f.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(f.testFlag(Qt::WindowContextHelpButtonHint));

    // Content wider than the size given widens the window instead of being cut.
    QDialog wide;
    auto *l = new QVBoxLayout(&wide);
    auto *label = new QLabel(&wide);
    label->setMinimumWidth(500);
    l->addWidget(label);
    // The label's 500-pixel minimum exceeds the 300 asked for: the height stays fixed at 200, the
    // width grows to fit, and minimum equal to maximum still keeps the window from being resized.
    SetDialogBorder(&wide, QSize(300, 200));
    EXPECT_EQ(wide.minimumSize().height(), 200);
    EXPECT_GE(wide.minimumSize().width(), 500);
    EXPECT_EQ(wide.minimumSize(), wide.maximumSize());
}

} // namespace
