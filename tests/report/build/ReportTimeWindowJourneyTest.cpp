// The report's time window as a user drives it in the program main() starts: the ribbon's
// "Time Filtering" button, the two wheel pickers and the window's two buttons.

#include "support/MainWindowHarness.h"
#include "support/TestRecording.h"

#include "TDateTimeWheelPicker.h"
#include "TDocument.h"
#include "TMainRibbon.h"
#include "TNavigator.h"
#include "TReportStatusPages.h"
#include "TReportView.h"
#include "TRibbon.h"
#include "uEvents.h"
#include "ufrmReportConf.h"
#include "ufrmReportFiltering.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace
{

class ReportTimeWindowJourney : public ::testing::Test
{
protected:
    void SetUp() override { Open(TZulMainForm::DemoFilePath()); }

    // Opens the file and goes to the Report view by the ribbon's "Report".
    void Open(const QString &sPath)
    {
        ASSERT_EQ(H.OpenThroughDialog(sPath), true);
        QToolButton *report = H.Window->Ribbon->Button(QStringLiteral("dxBarReport"));
        ASSERT_NE(report, nullptr);
        QTest::mouseClick(report, Qt::LeftButton);
        QCoreApplication::processEvents();
        ASSERT_TRUE(H.Window->ReportPanel->isVisible());
    }

    // Clicks the ribbon's "Time Filtering" and, while its modal window is open, runs Act
    // on it; Act ends by clicking one of its buttons (else the window is closed without OK).
    void InFilteringWindow(const std::function<void(TfrmReportFiltering &)> &Act)
    {
        bool bShown = false;
        QTimer::singleShot(0, [&] {
            TfrmReportFiltering *f = TfrmReportFiltering::Instance();
            // As on a desktop, the window opened is the active one, so that clicks move the
            // focus in it.
            QApplication::setActiveWindow(f);
            bShown = f->isVisible() && QTest::qWaitForWindowActive(f);
            if (bShown)
                Act(*f);
            if (f->isVisible())
                f->reject();
        });
        QToolButton *b = H.Window->Ribbon->Button(QStringLiteral("brnLrgShowReportFilteringForm"));
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(b->isEnabled());
        QTest::mouseClick(b, Qt::LeftButton);
        EXPECT_TRUE(bShown) << "the ribbon button did not open the filtering window active";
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

// The wheels as the user drives them, on a recording of 1000 s from 2024-04-16 06:00:00
// with events at 100, 200, 500, 700 and 900 s.
class ReportWheelsJourney : public ReportTimeWindowJourney
{
protected:
    void SetUp() override
    {
        TTestRecording r;
        r.Events = {{100, 7}, {200, 8}, {500, 12}, {700, 9}, {900, 7.5}};
        r.Channels["T"] = {{0, 20}, {1000, 23}};
        Open(r.Save(Dir, "r.joltek"));
    }

    // What the picker's middle lines read, as "2024-04-16 06:08:20".
    static std::string Reads(const TDateTimeWheelPicker *p)
    {
        const TDateTimeWheels &w = p->Wheels();
        return QStringLiteral("%1-%2-%3 %4:%5:%6")
            .arg(w.LineText(0, 0), w.LineText(1, 0), w.LineText(2, 0), w.LineText(3, 0),
                 w.LineText(4, 0), w.LineText(5, 0))
            .toStdString();
    }
    static void Roll(TDateTimeWheelPicker *p, int iWheel, int iDelta)
    {
        const QPointF at = p->LineRect(iWheel, 0).center();
        QWheelEvent e(at, p->mapToGlobal(at), QPoint(), QPoint(0, iDelta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(p, &e);
    }
    static void Click(TDateTimeWheelPicker *p, int iWheel, int iLine)
    {
        QTest::mouseClick(p, Qt::LeftButton, {}, p->LineRect(iWheel, iLine).center());
    }
    // Pulls a wheel down (iLines > 0) or up by whole lines, in small moves.
    static void Drag(TDateTimeWheelPicker *p, int iWheel, int iLines)
    {
        const QPoint from = p->LineRect(iWheel, 0).center();
        const int dy = iLines * p->LineRect(iWheel, 0).height() + (iLines > 0 ? 4 : -4);
        QTest::mousePress(p, Qt::LeftButton, {}, from);
        for (int i = 1; i <= 10; ++i)
            QTest::mouseMove(p, from + QPoint(0, dy * i / 10));
        QTest::mouseRelease(p, Qt::LeftButton, {}, from + QPoint(0, dy));
    }
    static void Keys(TDateTimeWheelPicker *p, Qt::Key Key, int iTimes = 1)
    {
        for (int i = 0; i < iTimes; ++i)
            QTest::keyClick(p, Key);
    }

    struct TReport {
        std::string sBegin, sEnd, sEvents;
        bool bFiltered;
        bool operator==(const TReport &) const = default;
        friend void PrintTo(const TReport &r, std::ostream *os)
        {
            *os << r.sBegin << " .. " << r.sEnd << ", " << r.sEvents << " events"
                << (r.bFiltered ? ", filtered" : "");
        }
    };
    // The report's period as its two pages show it.
    TReport Report()
    {
        const TReportMainPage *p = H.Window->ReportPanel->pnlReportMain;
        const TReportCoverPage *c = H.Window->ReportPanel->pnlReportCover;
        EXPECT_EQ(c->lblReportCoverMissionBegin->text(), p->LblBeginTime->text());
        EXPECT_EQ(c->lblReportCoverMissionEnd->text(), p->LblEndTime->text());
        EXPECT_EQ(c->lblReportCoverMissionShocks->text(), p->LblEventsNo->text());
        EXPECT_EQ(c->dxLayoutItemReportIsFilteredCover->isVisibleTo(c),
                  p->dxLayoutItemReportIsFiltered->isVisibleTo(p));
        return {p->LblBeginTime->text().toStdString(), p->LblEndTime->text().toStdString(),
                p->LblEventsNo->text().toStdString(),
                p->dxLayoutItemReportIsFiltered->isVisibleTo(p)};
    }

    TTempDir Dir;
};

// The window the program makes at start-up is the one the ribbon opens, bound to the
// window's document: after a load its pickers hold the file's range, not a default.
TEST_F(ReportTimeWindowJourney, PickersShowTheFileRange)
{
    InFilteringWindow([&](TfrmReportFiltering &f) {
        EXPECT_DOUBLE_EQ(f.BeginDateTime(), Range().FFileBeginTime);
        EXPECT_DOUBLE_EQ(f.EndDateTime(), Range().FFileEndTime);
        EXPECT_GT(f.dtwpReportBeginDateTime->Wheels().Field(TDateTimeWheels::Year), 2000);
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

// A begin set with every gesture of the wheels gives the report from that second on.
TEST_F(ReportWheelsJourney, BeginSetWithTheWheelsGivesItsReport)
{
    ASSERT_EQ(Report(), (TReport{"24-04-16 06:00:00", "24-04-16 06:16:40", "5", false}));
    InFilteringWindow([](TfrmReportFiltering &f) {
        TDateTimeWheelPicker *b = f.dtwpReportBeginDateTime;
        ASSERT_EQ(Reads(b), "2024-04-16 06:00:00");
        for (int i = 0; i < 3; ++i)
            Roll(b, TDateTimeWheels::Minute, -120);
        EXPECT_EQ(Reads(b), "2024-04-16 06:03:00");
        Click(b, TDateTimeWheels::Minute, 1);
        Click(b, TDateTimeWheels::Minute, 1);
        EXPECT_EQ(Reads(b), "2024-04-16 06:05:00");
        Keys(b, Qt::Key_Down, 3);
        EXPECT_EQ(Reads(b), "2024-04-16 06:08:00");
        Keys(b, Qt::Key_Right);
        QTest::keyClicks(b, "25");
        EXPECT_EQ(Reads(b), "2024-04-16 06:08:25");
        Drag(b, TDateTimeWheels::Second, 2);
        EXPECT_EQ(Reads(b), "2024-04-16 06:08:23");
        Keys(b, Qt::Key_Left);
        Keys(b, Qt::Key_Down);
        EXPECT_EQ(Reads(b), "2024-04-16 06:09:23");
        Keys(b, Qt::Key_Right);
        Keys(b, Qt::Key_Up, 3);
        Keys(b, Qt::Key_Left);
        Keys(b, Qt::Key_Up);
        EXPECT_EQ(Reads(b), "2024-04-16 06:08:20");
        EXPECT_EQ(b->Wheels().LineText(TDateTimeWheels::Second, -1).toStdString(), "19");
        EXPECT_EQ(b->Wheels().LineText(TDateTimeWheels::Second, 1).toStdString(), "21");
        QTest::mouseClick(f.btnApplyTimeFilteringToReport, Qt::LeftButton);
    });
    // The events at 500, 700 and 900 s; the one at the begin counts.
    EXPECT_EQ(Report(), (TReport{"24-04-16 06:08:20", "24-04-16 06:16:40", "3", true}));
    EXPECT_DOUBLE_EQ(H.Window->Navigator->BandStart(), Start + 500 * Sec);
}

// Digits still waiting on a wheel count when the user goes on to "Apply Filtering".
TEST_F(ReportWheelsJourney, DigitsLeftWaitingCountOnApply)
{
    InFilteringWindow([](TfrmReportFiltering &f) {
        TDateTimeWheelPicker *b = f.dtwpReportBeginDateTime;
        Click(b, TDateTimeWheels::Minute, 0);
        QTest::keyClicks(b, "1");
        EXPECT_EQ(Reads(b), "2024-04-16 06:1:00") << "the digit waits for a second one";
        QTest::mouseClick(f.btnApplyTimeFilteringToReport, Qt::LeftButton);
    });
    EXPECT_EQ(Report(), (TReport{"24-04-16 06:01:00", "24-04-16 06:16:40", "5", true}));
}

// The pickers' rules as the wheels meet them: a begin past the end, an end past the file,
// either before the other or the file; "Reset Filtering" then gives the whole file.
TEST_F(ReportWheelsJourney, PickerRulesHoldThroughTheWheels)
{
    InFilteringWindow([](TfrmReportFiltering &f) {
        TDateTimeWheelPicker *b = f.dtwpReportBeginDateTime;
        TDateTimeWheelPicker *e = f.dtwpReportEndDateTime;
        Click(b, TDateTimeWheels::Year, 1);
        EXPECT_EQ(Reads(b), "2024-04-16 06:16:39") << "a begin past the end";
        Click(e, TDateTimeWheels::Minute, 1);
        EXPECT_EQ(Reads(e), "2024-04-16 06:16:40") << "an end past the file";
        Keys(e, Qt::Key_Left);
        QTest::keyClicks(e, "13");
        EXPECT_EQ(Reads(e), "2024-04-16 06:16:40") << "an end typed past the file";
        Roll(b, TDateTimeWheels::Day, 120);
        EXPECT_EQ(Reads(b), "2024-04-16 06:00:00") << "a begin before the file";
        Click(e, TDateTimeWheels::Hour, -1);
        EXPECT_EQ(Reads(e), "2024-04-16 06:00:01") << "an end before the begin";
        QTest::mouseClick(f.btnApplyTimeFilteringToReport, Qt::LeftButton);
    });
    EXPECT_EQ(Report(), (TReport{"24-04-16 06:00:00", "24-04-16 06:00:01", "0", true}));

    InFilteringWindow([](TfrmReportFiltering &f) {
        EXPECT_EQ(Reads(f.dtwpReportEndDateTime), "2024-04-16 06:00:01");
        QTest::mouseClick(f.btnResetTimeFilteringToReport, Qt::LeftButton);
    });
    EXPECT_EQ(Report(), (TReport{"24-04-16 06:00:00", "24-04-16 06:16:40", "5", false}));
    InFilteringWindow([](TfrmReportFiltering &f) {
        EXPECT_EQ(Reads(f.dtwpReportBeginDateTime), "2024-04-16 06:00:00");
        EXPECT_EQ(Reads(f.dtwpReportEndDateTime), "2024-04-16 06:16:40");
    });
}

// Two days on from 27 February, over the end of the month: 29 February in a leap year, the
// first of March in another.
TEST_F(ReportWheelsJourney, TheDayWheelKnowsTheLeapYears)
{
    struct TCase {
        double dStart; // 27 February, 12:00
        const char *sAfterOne, *sAfterTwo, *sBegin;
    };
    const TCase cases[] = {{45349.5, "29", "2024-02-29 12:00:00", "24-02-29 12:00:00"},
                           {44984.5, "01", "2023-03-01 12:00:00", "23-03-01 12:00:00"}};
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.sBegin);
        TTestRecording r;
        r.dStart = c.dStart;
        r.Events = {{43200, 7}, {129600, 8}, {216000, 9}, {302400, 10}};
        r.Channels["T"] = {{0, 20}, {345600, 21}};
        Open(r.Save(Dir, QStringLiteral("%1.joltek").arg(c.dStart)));
        InFilteringWindow([&](TfrmReportFiltering &f) {
            TDateTimeWheelPicker *b = f.dtwpReportBeginDateTime;
            Click(b, TDateTimeWheels::Day, 0);
            Keys(b, Qt::Key_Down);
            EXPECT_EQ(b->Wheels().LineText(TDateTimeWheels::Day, 1).toStdString(), c.sAfterOne);
            Keys(b, Qt::Key_Down);
            EXPECT_EQ(Reads(b), c.sAfterTwo);
            QTest::mouseClick(f.btnApplyTimeFilteringToReport, Qt::LeftButton);
        });
        EXPECT_EQ(Report().sBegin, c.sBegin);
        EXPECT_EQ(Report().sEvents, "2");
    }
}

// The window as it opens: its border, size, font, the white box and what it holds.
TEST_F(ReportTimeWindowJourney, FilteringWindowLooksAsMeant)
{
    const QString family = QFontDatabase::hasFamily(QStringLiteral("Tahoma"))
                               ? QStringLiteral("Tahoma")
                               : QApplication::font().family();
    InFilteringWindow([&](TfrmReportFiltering &f) {
        EXPECT_EQ(f.windowTitle(), "Report Filtering");
        EXPECT_EQ(f.size(), QSize(427, 449));
        EXPECT_EQ(f.minimumSize(), f.maximumSize()) << "the dialog border cannot be resized";
        EXPECT_EQ(f.font().family(), family);
        EXPECT_EQ(f.font().pixelSize(), 11);
        for (QPushButton *b : {f.btnResetTimeFilteringToReport, f.btnApplyTimeFilteringToReport}) {
            EXPECT_EQ(b->size(), QSize(150, 42)) << b->text().toStdString();
            EXPECT_EQ(b->cursor().shape(), Qt::PointingHandCursor);
        }
        EXPECT_LT(f.btnResetTimeFilteringToReport->x(), f.btnApplyTimeFilteringToReport->x());
        for (TDateTimeWheelPicker *p : {f.dtwpReportBeginDateTime, f.dtwpReportEndDateTime})
            EXPECT_EQ(p->cursor().shape(), Qt::PointingHandCursor);
        QStringList captions;
        for (QLabel *l : f.findChildren<QLabel *>())
            captions << l->text();
        EXPECT_EQ(captions.join(QLatin1Char('|')).toStdString(),
                  "Report Begin Date & Time:|Report End Date & Time:");
        int rules = 0;
        for (QFrame *r : f.findChildren<QFrame *>())
            rules += r->frameShape() == QFrame::HLine && r->isVisible() && r->width() > 100;
        EXPECT_EQ(rules, 2);
        // Everything inside the window, top to bottom in the order given, none on another.
        const QList<QWidget *> order = {f.findChildren<QLabel *>()[0], f.dtwpReportBeginDateTime,
                                        f.findChildren<QLabel *>()[1], f.dtwpReportEndDateTime,
                                        f.btnResetTimeFilteringToReport};
        QRect above;
        for (QWidget *w : order) {
            const QRect r(w->mapTo(&f, QPoint(0, 0)), w->size());
            EXPECT_TRUE(f.rect().contains(r)) << w->objectName().toStdString();
            EXPECT_GE(r.top(), above.bottom()) << w->objectName().toStdString();
            above = r;
        }
        // The box is white around its content.
        EXPECT_EQ(f.ScrollBox->geometry(), f.rect());
        const QImage shot = f.grab().toImage();
        for (const QPoint &pt : {QPoint(4, 4), QPoint(420, 440), QPoint(213, 440)})
            EXPECT_EQ(shot.pixelColor(pt), QColor(Qt::white)) << pt.x() << "," << pt.y();
    });
}

// Both report windows have a dialog's border: the system menu and the close box, no
// minimise, maximise or help button, and a size the user cannot change.
TEST(ProgramWindows, ReportWindowsHaveOnlyTheSystemMenu)
{
    TMainWindowHarness h(TMainWindowHarness::TOptions::Hidden());
    const std::pair<QWidget *, QSize> windows[] = {{TfrmReportFiltering::Instance(), {427, 449}},
                                                   {TfrmReportConf::Instance(), {417, 314}}};
    for (const auto &[w, size] : windows) {
        SCOPED_TRACE(w->objectName().toStdString());
        const Qt::WindowFlags flags = w->windowFlags();
        EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog);
        for (Qt::WindowType on : {Qt::CustomizeWindowHint, Qt::WindowTitleHint,
                                  Qt::WindowSystemMenuHint, Qt::WindowCloseButtonHint})
            EXPECT_TRUE(flags.testFlag(on)) << on;
        for (Qt::WindowType off : {Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint,
                                   Qt::WindowContextHelpButtonHint})
            EXPECT_FALSE(flags.testFlag(off)) << off;
        // The size given, unless the font at hand needs more room for what the window
        // holds: it is never squashed.
        EXPECT_EQ(w->minimumSize(), w->maximumSize());
        EXPECT_EQ(w->minimumSize(), size.expandedTo(w->layout()->minimumSize()));
    }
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
