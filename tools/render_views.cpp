// render-views FILE OUTDIR [--size WxH]... [--band FROM TO] [--alarm on|off]
//              [--card-filter TEXT] [--sensor-axes A,B,C,D] [--preview]
// Loads FILE into the program's own main window offscreen, once per window size, and writes
// a picture of every state a user meets first: the welcome page, the backstage and its About
// page, the Report view, the Shock view on the largest event, its spectrum, the Sensors view
// and each ribbon tab. The pictures are for people to look at; nothing here judges them.
// --sensor-axes adds a picture of the Sensors view with the sensor codes given (0 None .. 11
// A4) on the left inner, left outer, right inner and right outer axes. Without it, the Sensors
// view is also pictured with four sensors and the alarms on, and the Alarm group's pop-up is
// pictured open.
// The report's time-filtering window is pictured over the Report view and alone, also with
// a number being typed on a wheel.
// --preview adds the report's print preview, opened by the ribbon, its advanced toolbars shown.
#include "BenchMainWindow.h"
#include "BenchUtil.h"
#include "TColorBand.h"
#include "TDocument.h"
#include "TEventCardView.h"
#include "TCardCarousel.h"
#include "TNavigator.h"
#include "TBackstageView.h"
#include "TMainBackstage.h"
#include "TMainRibbon.h"
#include "TReportBuilder.h"
#include "TReportStatusPages.h"
#include "TReportView.h"
#include "TRibbon.h"
#include "TDocument.h"
#include "TDateTimeWheelPicker.h"
#include "TPrintPreview.h"
#include "ufrmReportConf.h"
#include "ufrmReportFiltering.h"
#include "uGlobalSharedVariables.h"
#include "TSelectedEventPanel.h"
#include "TSensorAxisControls.h"
#include "TShockView.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSize>
#include <QKeyEvent>
#include <QTemporaryFile>
#include <QTimer>
#include <cstdio>
#include <optional>

namespace
{

void Settle(int iMs = 150)
{
    QDeadlineTimer deadline(iMs);
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

class TRenderer
{
public:
    TRenderer(const QString &sOutDir, const QSize &Size) : FDir(sOutDir), FSize(Size) {}

    bool Save(QWidget &Window, const QString &sState, QWidget *pPopup = nullptr)
    {
        Settle();
        QPixmap picture = Window.grab();
        // A pop-up is a window of its own: drawn where the user sees it over the window.
        if (pPopup && pPopup->isVisible()) {
            QPainter p(&picture);
            p.drawPixmap(pPopup->mapToGlobal(QPoint(0, 0)) - Window.mapToGlobal(QPoint(0, 0)),
                         pPopup->grab());
        }
        const QString name = QStringLiteral("%1x%2-%3-%4.png")
                                 .arg(FSize.width())
                                 .arg(FSize.height())
                                 .arg(++FCount, 2, 10, QLatin1Char('0'))
                                 .arg(sState);
        const QString path = FDir.filePath(name);
        if (!picture.save(path)) {
            std::fprintf(stderr, "render-views: cannot write %s\n", qPrintable(path));
            return false;
        }
        std::printf("%s\n", qPrintable(path));
        return true;
    }

    // Every ribbon tab shown at the moment, each in front once; the tab in front before is
    // put back afterwards.
    bool SaveTabs(TZulMainForm &Window, const QString &sView, QStringList &Done)
    {
        TRibbon *ribbon = Window.Ribbon->Ribbon();
        TRibbonTab *before = ribbon->CurrentTab();
        bool ok = true;
        for (TRibbonTab *tab : ribbon->Tabs()) {
            if (!ribbon->IsTabShown(tab) || Done.contains(tab->objectName()))
                continue;
            Done << tab->objectName();
            ribbon->SetCurrentTab(tab);
            QString caption = tab->Caption().toLower();
            caption.replace(QRegularExpression(QStringLiteral("[^a-z0-9]+")),
                            QStringLiteral("-"));
            ok = Save(Window, sView + QStringLiteral("-tab-") + caption) && ok;
        }
        ribbon->SetCurrentTab(before);
        return ok;
    }

private:
    QDir FDir;
    QSize FSize;
    int FCount = 0;
};

std::optional<QSize> ParseSize(const QString &sText)
{
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^(\\d{3,5})x(\\d{3,5})$")).match(sText);
    if (!m.hasMatch())
        return std::nullopt;
    return QSize(m.captured(1).toInt(), m.captured(2).toInt());
}

// What the user sets before the views are pictured: the navigator band (days since
// 1899-12-30), the alarm display and the card filter (in the tables' filter language).
struct TViewSetup {
    std::optional<std::pair<double, double>> Band;
    bool bAlarm = false;
    QString sCardFilter;
    QList<int> SensorAxes; // sensor codes on the four axes, for one more picture
    bool bPreview = false;
};

// The time-filtering window where the ribbon's "Time Filtering" opens it, over the window
// and alone; then with the begin picker's minute wheel chosen and a digit typed on it.
bool SaveFilteringWindow(TRenderer &r, TZulMainForm &Window)
{
    TfrmReportFiltering *f = TfrmReportFiltering::Instance();
    f->show();
    bool ok = r.Save(Window, QStringLiteral("report-filtering"), f);
    ok = r.Save(*f, QStringLiteral("report-filtering-window")) && ok;
    TDateTimeWheelPicker *begin = f->dtwpReportBeginDateTime;
    const auto key = [begin](int iKey, const QString &sText = QString()) {
        QKeyEvent press(QEvent::KeyPress, iKey, Qt::NoModifier, sText);
        QApplication::sendEvent(begin, &press);
    };
    begin->setFocus();
    for (int i = 0; i < TDateTimeWheels::Minute; ++i)
        key(Qt::Key_Right);
    key(Qt::Key_1, QStringLiteral("1"));
    ok = r.Save(*f, QStringLiteral("report-filtering-typing")) && ok;
    key(Qt::Key_Escape);
    f->hide();
    return ok;
}

// The report's print preview as the ribbon's "Print" opens it, at the window's size, with its
// advanced toolbars shown.
bool RenderPreview(TToolMainWindow &Tool, TRenderer &Renderer, const QSize &Size)
{
    TZulMainForm &window = Tool.Window;
    if (!window.Ribbon->barbtnlrgPrintOnly->isEnabled())
        return true;
    window.actSetViewReportExecute();
    bool ok = false, shown = false;
    Tool.Dialogs.OnPreview = [&](const TPrintPreviewRequest &Request) {
        QPrinter printer(QPrinter::HighResolution);
        TPrintPreview preview(Request, &printer);
        preview.setWindowState(Qt::WindowNoState);
        preview.resize(Size);
        preview.show();
        preview.resize(Size);
        preview.actAdvancedOptions->trigger();
        shown = true;
        ok = Renderer.Save(preview, QStringLiteral("report-preview"));
    };
    QTimer::singleShot(0, [] {
        if (frmReportConf && frmReportConf->isVisible())
            frmReportConf->btnReportConfigOK->click();
    });
    window.Ribbon->barbtnlrgPrintOnly->click();
    Tool.Dialogs.OnPreview = nullptr;
    if (!shown)
        std::fprintf(stderr, "render-views: the print preview did not open\n");
    return ok;
}

// The shock cards in the Shock view: the carousel with the event three cards on in front,
// then the single row. The display mode and the selected event are put back afterwards.
bool SaveShockCards(TRenderer &Renderer, TZulMainForm &Window)
{
    TEventCardView *cards = Window.cxGrid2DBLayoutView1;
    const TDisplayOptions before = Window.Document->Options();
    const int selected = iSelectedEventID;
    const QVector<int> ids = cards->ShownIDs();
    if (ids.isEmpty())
        return true;
    TDisplayOptions o = before;
    o.iCardsDisplayMode = 0;
    Window.Document->SetOptions(o);
    Window.ShowShockEvent(ids[std::min(int(ids.indexOf(selected)) + 3, int(ids.size()) - 1)]);
    cards->Carousel()->FinishTurning();
    bool ok = Renderer.Save(Window, QStringLiteral("shock-cards-carousel"));
    o.iCardsDisplayMode = 1;
    Window.Document->SetOptions(o);
    ok = Renderer.Save(Window, QStringLiteral("shock-cards-simple")) && ok;
    Window.Document->SetOptions(before);
    Window.ShowShockEvent(selected);
    cards->Carousel()->FinishTurning();
    return ok;
}

// One window at one size, from the welcome page to the Sensors view. False when the file
// was not accepted or a picture could not be written.
bool RenderAtSize(const QString &sFile, const QString &sOutDir, const QSize &Size,
                  const TViewSetup &Setup)
{
    TToolMainWindow tool;
    TZulMainForm &window = tool.Window;
    window.setWindowState(Qt::WindowNoState);
    window.resize(Size);
    window.show();
    window.resize(Size);
    TRenderer r(sOutDir, Size);
    bool ok = r.Save(window, QStringLiteral("welcome"));

    TBackstageView *backstage = window.Backstage->View();
    backstage->ShowView();
    ok = r.Save(window, QStringLiteral("backstage")) && ok;
    backstage->SetActivePage(window.Backstage->PageAbout);
    ok = r.Save(window, QStringLiteral("backstage-about")) && ok;
    backstage->SetActivePage(window.Backstage->PageFiles);
    backstage->HideView();

    const bool bAccepted = LoadAndWait(window, sFile);
    for (const auto &m : tool.Dialogs.Messages)
        std::fprintf(stderr, "render-views: message: %s\n", qPrintable(m.sText));
    if (!bAccepted) {
        std::fprintf(stderr, "render-views: %s was not accepted\n", qPrintable(sFile));
        return false;
    }

    // The Shock view's first showing picks the largest event; the setup comes after it, as a
    // user's would, and the pictures start again from the Report view.
    const bool bSetup = Setup.Band || Setup.bAlarm || !Setup.sCardFilter.isEmpty();
    if (bSetup && window.Ribbon->actSetViewShock->isEnabled())
        window.actSetViewShockExecute();
    if (Setup.Band) {
        window.Navigator->NavigatorBand->SetBand(Setup.Band->first, Setup.Band->second);
        window.Navigator->NavigatorBandResizing();
        window.Navigator->NavigatorBandResized(true);
    }
    window.Document->SetAlarmActive(Setup.bAlarm);
    if (!Setup.sCardFilter.isEmpty() &&
        !window.cxGrid2DBLayoutView1->SetFilterText(Setup.sCardFilter)) {
        std::fprintf(stderr, "render-views: the card filter does not fit the cards\n");
        return false;
    }
    if (bSetup)
        window.actSetViewReportExecute();

    QStringList tabsDone;
    ok = r.Save(window, QStringLiteral("report")) && ok;
    ok = r.SaveTabs(window, QStringLiteral("report"), tabsDone) && ok;
    // The report's main page whole, for the whole file and for the middle half of it.
    ok = r.Save(*window.ReportPanel->pnlReportMain, QStringLiteral("report-page")) && ok;
    {
        const TTimeWindow w = window.Document->Window();
        const double quarter = (w.FFileEndTime - w.FFileBeginTime) / 4;
        bUIBusy = true;
        frmReportFiltering->SetBeginDateTime(w.FFileBeginTime + quarter);
        frmReportFiltering->SetEndDateTime(w.FFileEndTime - quarter);
        bUIBusy = false;
        window.Report->ReportApplyTimeFiltering();
        ok = r.Save(*window.ReportPanel->pnlReportMain, QStringLiteral("report-window")) && ok;
    }
    ok = SaveFilteringWindow(r, window) && ok;

    if (window.Ribbon->actSetViewShock->isEnabled()) {
        window.actSetViewShockExecute();
        ok = r.Save(window, QStringLiteral("shock")) && ok;
        ok = r.SaveTabs(window, QStringLiteral("shock"), tabsDone) && ok;
        QCheckBox *spectrum = window.MainShockPanel->SelectedEvent->swtSpecAnalysis;
        spectrum->setChecked(true);
        ok = r.Save(window, QStringLiteral("shock-spectrum")) && ok;
        spectrum->setChecked(false);
        ok = SaveShockCards(r, window) && ok;
    }
    if (window.Ribbon->actSetViewOverview->isEnabled()) {
        window.actSetViewOverviewExecute();
        ok = r.Save(window, QStringLiteral("sensors")) && ok;
        ok = r.SaveTabs(window, QStringLiteral("sensors"), tabsDone) && ok;
        if (!Setup.SensorAxes.isEmpty()) {
            for (int a = 0; a < Setup.SensorAxes.size() && a < TSensorAxisControls::AxisCount; ++a)
                if (!window.SensorAxes->SelectCode(a, Setup.SensorAxes[a]))
                    std::fprintf(stderr, "render-views: sensor %d is not in this file\n",
                                 Setup.SensorAxes[a]);
            ok = r.Save(window, QStringLiteral("sensors-axes")) && ok;
        } else {
            // Four sensors, the first four the file has, with their alarm lines.
            int axis = 0;
            for (int code = 1; code <= 11 && axis < TSensorAxisControls::AxisCount; ++code)
                if (window.SensorAxes->SelectCode(axis, code))
                    ++axis;
            window.Document->SetAlarmActive(true);
            ok = r.Save(window, QStringLiteral("sensors-four-alarms")) && ok;
        }
        // The Alarm group's items as the user reaches them: in its pop-up where the group
        // is collapsed, in the ribbon where it is not.
        window.Document->SetAlarmActive(true);
        TRibbon *ribbon = window.Ribbon->Ribbon();
        for (TRibbonTab *tab : ribbon->Tabs())
            if (tab->Groups().contains(window.Ribbon->btngrpAlarm))
                ribbon->SetCurrentTab(tab);
        Settle();
        TRibbonGroup *alarm = window.Ribbon->btngrpAlarm;
        if (alarm->IsCollapsed())
            alarm->ShowPopup();
        ok = r.Save(window, QStringLiteral("sensors-alarm-group"), alarm->Popup()) && ok;
        if (alarm->Popup())
            alarm->Popup()->hide();
        window.Document->SetAlarmActive(Setup.bAlarm);
    }
    if (Setup.bPreview)
        ok = RenderPreview(tool, r, Size) && ok;
    return ok;
}

int Usage()
{
    std::fprintf(stderr, "usage: render-views FILE OUTDIR [--size WxH]... [--band FROM TO]\n"
                         "       [--alarm on|off] [--card-filter TEXT] [--sensor-axes A,B,C,D]\n"
                         "       (default sizes 1100x700, 1366x768 and 1920x1080)\n"
                         "       [--preview]\n");
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    // A screen as large as the largest window pictured, so that what keeps to the screen
    // (pop-ups) keeps to the window, as it would on a screen of the window's size.
    QTemporaryFile screenConfig(QDir::tempPath() + QStringLiteral("/render-views-XXXXXX.json"));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && screenConfig.open()) {
        screenConfig.write(R"({"synchronousWindowSystemEvents": false, "windowFrameMargins": false,
            "screens": [{"name": "Screen", "x": 0, "y": 0, "width": 3840, "height": 2160,
            "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        screenConfig.flush();
        qputenv("QT_QPA_PLATFORM",
                QByteArray("offscreen:configfile=") + screenConfig.fileName().toLocal8Bit());
    }
    PreferOffscreenPlatform();
    QApplication app(argc, argv);
    UseCLocale();

    QStringList positional;
    QList<QSize> sizes;
    TViewSetup setup;
    const QStringList args = app.arguments().mid(1);
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == QStringLiteral("--size")) {
            const std::optional<QSize> s = i + 1 < args.size() ? ParseSize(args[i + 1])
                                                               : std::nullopt;
            if (!s)
                return Usage();
            sizes << *s;
            ++i;
        } else if (args[i] == QStringLiteral("--sensor-axes")) {
            if (i + 1 >= args.size())
                return Usage();
            for (const QString &code : args[++i].split(QLatin1Char(','))) {
                bool bOk = false;
                const int c = code.toInt(&bOk);
                if (!bOk || c < 0 || c > 11)
                    return Usage();
                setup.SensorAxes << c;
            }
            if (setup.SensorAxes.size() > 4)
                return Usage();
        } else if (args[i] == QStringLiteral("--band")) {
            bool ok1 = false, ok2 = false;
            const double from = i + 2 < args.size() ? args[i + 1].toDouble(&ok1) : 0;
            const double to = i + 2 < args.size() ? args[i + 2].toDouble(&ok2) : 0;
            if (!ok1 || !ok2 || !(from < to))
                return Usage();
            setup.Band = std::make_pair(from, to);
            i += 2;
        } else if (args[i] == QStringLiteral("--alarm")) {
            if (i + 1 >= args.size() ||
                (args[i + 1] != QStringLiteral("on") && args[i + 1] != QStringLiteral("off")))
                return Usage();
            setup.bAlarm = args[++i] == QStringLiteral("on");
        } else if (args[i] == QStringLiteral("--card-filter")) {
            if (i + 1 >= args.size())
                return Usage();
            setup.sCardFilter = args[++i];
        } else if (args[i] == QStringLiteral("--preview")) {
            setup.bPreview = true;
        } else if (args[i].startsWith(QStringLiteral("--"))) {
            return Usage();
        } else {
            positional << args[i];
        }
    }
    if (positional.size() != 2)
        return Usage();
    if (sizes.isEmpty())
        sizes = {QSize(1100, 700), QSize(1366, 768), QSize(1920, 1080)};
    const QString file = QFileInfo(positional[0]).absoluteFilePath();
    if (!QFileInfo(file).isFile()) {
        std::fprintf(stderr, "render-views: no file %s\n", qPrintable(file));
        return 1;
    }
    if (!QDir().mkpath(positional[1])) {
        std::fprintf(stderr, "render-views: cannot make %s\n", qPrintable(positional[1]));
        return 1;
    }

    bool ok = true;
    for (const QSize &s : sizes)
        ok = RenderAtSize(file, positional[1], s, setup) && ok;
    return ok ? 0 : 1;
}
