// The report's time window as a user drives it in the program main() starts: the ribbon's
// "Time Filtering" button, the two pickers and the window's two buttons.

#include "support/MainWindowHarness.h"

#include "TDocument.h"
#include "TMainRibbon.h"
#include "TNavigator.h"
#include "TReportStatusPages.h"
#include "TReportView.h"
#include "TRibbon.h"
#include "uEvents.h"
#include "ufrmReportConf.h"
#include "ufrmReportFiltering.h"

#include <QDateTimeEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

namespace
{

constexpr double OneSecond = 1.0 / 86400.0;

class ReportTimeWindowJourney : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(H.OpenThroughDialog(TZulMainForm::DemoFilePath()), true);
        H.Window->actSetViewReportExecute();
        QCoreApplication::processEvents();
    }

    // Clicks the ribbon's "Time Filtering" and, while its modal window is open, runs Act
    // on it; Act ends by clicking one of its buttons (else the window is closed without OK).
    void InFilteringWindow(const std::function<void(TfrmReportFiltering &)> &Act)
    {
        bool bShown = false;
        QTimer::singleShot(0, [&] {
            TfrmReportFiltering *f = TfrmReportFiltering::Instance();
            bShown = f->isVisible();
            if (bShown)
                Act(*f);
            if (f->isVisible())
                f->reject();
        });
        QToolButton *b = H.Window->Ribbon->Button(QStringLiteral("brnLrgShowReportFilteringForm"));
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(b->isEnabled());
        QTest::mouseClick(b, Qt::LeftButton);
        EXPECT_TRUE(bShown) << "the ribbon button did not open the filtering window";
        QCoreApplication::processEvents();
    }

    struct TShown {
        QString sBegin, sEnd, sEvents;
        double dBandStart, dBandEnd;
        bool operator==(const TShown &) const = default;
    };
    TShown Shown()
    {
        const TReportMainPage *p = H.Window->ReportPanel->pnlReportMain;
        return {p->LblBeginTime->text(), p->LblEndTime->text(), p->LblEventsNo->text(),
                H.Window->Navigator->BandStart(), H.Window->Navigator->BandEnd()};
    }
    const TTimeWindow &Range() { return H.Window->Document->Window(); }

    TMainWindowHarness H;
};

// The window the program makes at start-up is the one the ribbon opens, bound to the
// window's document: after a load its pickers hold the file's range, not a default.
TEST_F(ReportTimeWindowJourney, PickersShowTheFileRange)
{
    InFilteringWindow([&](TfrmReportFiltering &f) {
        EXPECT_DOUBLE_EQ(f.BeginDateTime(), Range().FFileBeginTime);
        EXPECT_DOUBLE_EQ(f.EndDateTime(), Range().FFileEndTime);
        EXPECT_GT(f.dtwpReportBeginDateTime->dateTime().date().year(), 2000);
        f.btnApplyTimeFilteringToReport->click();
    });
}

// "Reset Filtering" gives the report of the whole file and puts the band on the file.
TEST_F(ReportTimeWindowJourney, ResetGivesTheWholeFileReport)
{
    InFilteringWindow([](TfrmReportFiltering &f) {
        QTest::mouseClick(f.btnResetTimeFilteringToReport, Qt::LeftButton);
    });
    const TShown s = Shown();
    EXPECT_EQ(s.sEvents, QString::number(EventList.Count()));
    EXPECT_DOUBLE_EQ(s.dBandStart, Range().FFileBeginTime);
    EXPECT_DOUBLE_EQ(s.dBandEnd, Range().FFileEndTime);
    EXPECT_FALSE(s.sBegin.startsWith(QStringLiteral("1900")));
}

// "Apply Filtering" with the pickers as they were changes nothing.
TEST_F(ReportTimeWindowJourney, ApplyUntouchedChangesNothing)
{
    InFilteringWindow([](TfrmReportFiltering &f) {
        QTest::mouseClick(f.btnResetTimeFilteringToReport, Qt::LeftButton);
    });
    const TShown before = Shown();
    ASSERT_NE(before.sEvents, QStringLiteral("0"));
    InFilteringWindow([](TfrmReportFiltering &f) {
        QTest::mouseClick(f.btnApplyTimeFilteringToReport, Qt::LeftButton);
    });
    EXPECT_EQ(Shown(), before);
}

// A begin moved past the end with the keyboard lands one second before the end; an end
// moved past the file's end lands on it.
TEST_F(ReportTimeWindowJourney, PickerRulesHoldForKeyEdits)
{
    double dBegin = 0, dEnd = 0;
    InFilteringWindow([&](TfrmReportFiltering &f) {
        QDateTimeEdit *b = f.dtwpReportBeginDateTime;
        b->setFocus();
        b->setCurrentSection(QDateTimeEdit::YearSection);
        QTest::keyClick(b, Qt::Key_Up);
        EXPECT_NEAR(f.BeginDateTime(), f.EndDateTime() - OneSecond, 1e-9);
        QDateTimeEdit *e = f.dtwpReportEndDateTime;
        e->setFocus();
        e->setCurrentSection(QDateTimeEdit::YearSection);
        QTest::keyClick(e, Qt::Key_Up);
        EXPECT_DOUBLE_EQ(f.EndDateTime(), Range().FFileEndTime);
        dBegin = f.BeginDateTime();
        dEnd = f.EndDateTime();
        QTest::mouseClick(f.btnApplyTimeFilteringToReport, Qt::LeftButton);
    });
    EXPECT_NEAR(H.Window->Navigator->BandStart(), dBegin, 1e-9);
    EXPECT_NEAR(H.Window->Navigator->BandEnd(), dEnd, 1e-9);
    EXPECT_NEAR(H.Window->Document->ReportPeriod().dBegin, dBegin, 1e-9);
}

// Start-up makes each report window once, owned by and bound to the main window; a second
// one cannot be made beside it.
TEST(ProgramWindows, ReportWindowsAreMadeOnceAndBound)
{
    TMainWindowHarness h(TMainWindowHarness::TOptions::Hidden());
    const auto filtering = h.Window->findChildren<TfrmReportFiltering *>();
    const auto conf = h.Window->findChildren<TfrmReportConf *>();
    ASSERT_EQ(filtering.size(), 1);
    ASSERT_EQ(conf.size(), 1);
    EXPECT_EQ(filtering.front(), TfrmReportFiltering::Instance());
    EXPECT_EQ(conf.front(), TfrmReportConf::Instance());
    EXPECT_EQ(filtering.front()->Document(), h.Window->Document);
    EXPECT_THROW(new TfrmReportFiltering(h.Window.get()), std::logic_error);
    EXPECT_THROW(new TfrmReportConf(h.Window.get()), std::logic_error);
    EXPECT_EQ(h.Window->findChildren<TfrmReportFiltering *>().size(), 1);
    EXPECT_EQ(h.Window->findChildren<TfrmReportConf *>().size(), 1);
}

} // namespace
