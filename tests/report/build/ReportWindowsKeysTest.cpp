// The report's two windows driven from the keyboard, as a user opens them from the ribbon:
// where the focus starts, what Return, Enter and Escape do.

#include "support/MainWindowHarness.h"
#include "support/TestRecording.h"

#include "TDateTimeWheelPicker.h"
#include "TDocument.h"
#include "TMainRibbon.h"
#include "TReportStatusPages.h"
#include "TReportView.h"
#include "TRibbon.h"
#include "ufrmReportConf.h"
#include "ufrmReportFiltering.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

namespace
{

class ReportWindowsKeys : public ::testing::Test
{
protected:
    // A recording of 1000 s from 2024-04-16 06:00:00, shown in the Report view.
    void SetUp() override
    {
        TTestRecording r;
        r.Events = {{100, 7}, {200, 8}, {500, 12}, {700, 9}, {900, 7.5}};
        r.Channels["T"] = {{0, 20}, {1000, 23}};
        ASSERT_EQ(H.OpenThroughDialog(r.Save(Dir, "r.joltek")), true);
        H.Dialogs.Clear();
        QToolButton *report = H.Window->Ribbon->Button(QStringLiteral("dxBarReport"));
        ASSERT_NE(report, nullptr);
        QTest::mouseClick(report, Qt::LeftButton);
        QCoreApplication::processEvents();
        ASSERT_TRUE(H.Window->ReportPanel->isVisible());
    }

    // Clicks pButton and, while the modal window pDialog it opens is active, runs Act; a
    // window still open afterwards is closed without OK.
    static void InWindow(QAbstractButton *pButton, QDialog *pDialog,
                         const std::function<void(QDialog &)> &Act)
    {
        bool bShown = false;
        QTimer::singleShot(0, [&] {
            QApplication::setActiveWindow(pDialog);
            bShown = pDialog->isVisible() && QTest::qWaitForWindowActive(pDialog);
            if (bShown)
                Act(*pDialog);
            if (pDialog->isVisible())
                pDialog->reject();
        });
        ASSERT_TRUE(pButton && pButton->isEnabled());
        QTest::mouseClick(pButton, Qt::LeftButton);
        EXPECT_TRUE(bShown) << "the window did not open active";
        QCoreApplication::processEvents();
    }

    // The key goes where the user's keyboard goes: to the widget with the focus.
    static void Press(int iKey, Qt::KeyboardModifiers Modifiers = Qt::NoModifier)
    {
        QWidget *focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, Qt::Key(iKey), Modifiers);
    }

    // Tab until pTarget has the focus (at most a round of the window's fields).
    static void TabTo(QWidget *pTarget)
    {
        for (int i = 0; i < 20 && !pTarget->hasFocus(); ++i)
            Press(Qt::Key_Tab);
        ASSERT_TRUE(pTarget->hasFocus());
    }

    QString ReportBegin() const
    {
        return H.Window->ReportPanel->pnlReportMain->LblBeginTime->text();
    }

    TTempDir Dir;
    TMainWindowHarness H;
};

} // namespace

// "Report configuration" starts on its first box with OK as the default button: Return on
// a box exports the report, Escape cancels it.
TEST_F(ReportWindowsKeys, ConfigurationStartsOnTheLogoBoxReturnIsOkEscapeCancels)
{
    TfrmReportConf *conf = TfrmReportConf::Instance();
    struct TCase {
        const char *sName;
        int iKey;
        bool bOnCancel; // Tab on to "Cancel" first
        bool bExported;
    };
    const TCase cases[] = {{"Return", Qt::Key_Return, false, true},
                           {"keypad Enter", Qt::Key_Enter, false, true},
                           {"Escape", Qt::Key_Escape, false, false},
                           {"Return on Cancel", Qt::Key_Return, true, false}};
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.sName);
        const QString pdf = Dir.Path(QStringLiteral("report-%1.pdf").arg(&c - cases));
        H.Dialogs.Clear();
        H.Dialogs.QueueSaveFile(pdf);
        InWindow(H.Window->Ribbon->barbtnlrgExportOnly, conf, [&](QDialog &) {
            EXPECT_TRUE(conf->chkReportConfShowLogo->hasFocus());
            EXPECT_TRUE(conf->btnReportConfigOK->isDefault());
            EXPECT_FALSE(conf->cxReportConfigCancel->isDefault());
            // Down the boxes with Tab, one of them switched off with the space bar; the
            // key then ends the window.
            Press(Qt::Key_Tab);
            EXPECT_TRUE(conf->chkReportConfShowTSummary->hasFocus());
            Press(Qt::Key_Tab);
            Press(Qt::Key_Space);
            if (c.bOnCancel)
                TabTo(conf->cxReportConfigCancel);
            Press(c.iKey);
            EXPECT_FALSE(conf->isVisible());
        });
        EXPECT_EQ(QFile::exists(pdf), c.bExported);
        EXPECT_EQ(conf->result(), c.bExported ? QDialog::Accepted : QDialog::Rejected);
    }
}

// "Report Filtering": Return applies the pickers as set ("Apply Filtering" is the default
// button, also with the focus on it); a focused "Reset Filtering" takes Return and keypad
// Enter itself.
TEST_F(ReportWindowsKeys, FilteringReturnAppliesAndAFocusedButtonTakesTheKey)
{
    TfrmReportFiltering *f = TfrmReportFiltering::Instance();
    QToolButton *open = H.Window->Ribbon->Button(QStringLiteral("brnLrgShowReportFilteringForm"));
    ASSERT_NE(open, nullptr);
    const QString whole = ReportBegin();
    ASSERT_EQ(whole, QStringLiteral("24-04-16 06:00:00"));
    struct TCase {
        const char *sName;
        QPushButton *pFocus; // null: the begin picker keeps the focus
        int iKey;
        QString sBegin; // of the report afterwards
    };
    const TCase cases[] = {
        {"Return on the picker", nullptr, Qt::Key_Return, QStringLiteral("24-04-16 06:01:00")},
        {"Return on Apply", f->btnApplyTimeFilteringToReport, Qt::Key_Return,
         QStringLiteral("24-04-16 06:02:00")},
        {"Enter on Apply", f->btnApplyTimeFilteringToReport, Qt::Key_Enter,
         QStringLiteral("24-04-16 06:03:00")},
        {"Return on Reset", f->btnResetTimeFilteringToReport, Qt::Key_Return, whole},
        {"Enter on Reset", f->btnResetTimeFilteringToReport, Qt::Key_Enter, whole},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.sName);
        InWindow(open, f, [&](QDialog &) {
            EXPECT_TRUE(f->btnApplyTimeFilteringToReport->isDefault());
            // The begin one minute on, by the keys of its wheels.
            TDateTimeWheelPicker *begin = f->dtwpReportBeginDateTime;
            TabTo(begin);
            for (int i = 0; i < 5; ++i)
                Press(Qt::Key_Left); // to the year's wheel
            for (int i = 0; i < 4; ++i)
                Press(Qt::Key_Right); // on to the minutes'
            Press(Qt::Key_Down);
            if (c.pFocus)
                TabTo(c.pFocus);
            Press(c.iKey);
            EXPECT_FALSE(f->isVisible());
            EXPECT_EQ(f->result(), QDialog::Accepted);
        });
        EXPECT_EQ(ReportBegin(), c.sBegin);
    }
}
