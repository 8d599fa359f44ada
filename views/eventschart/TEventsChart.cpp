/*
 * Builds and drives the Shock view's events chart: a plot of events against time, a tool strip,
 * alarm lines, a selected-event marker with its time line, and a value cursor that follows the
 * mouse. Bind connects the document. After a new file, ResetForNewFile runs first, then LoadEvents
 * and AttachRunTimeHandlers, which install per-point mark, symbol and colour callbacks that read
 * the absorption result and the card-filter set. Before each series draw, AbsorbOverlappingPoints
 * recomputes merges only when its key changed. After drawing, the overlay paints the sync badge,
 * the indicator row and the empty-file notice.
 */
#include "TEventsChart.h"

#include "TChart.h"
#include "TChartOverlay.h"
#include "TClientDataSet.h"
#include "TColorLine.h"
#include "TDateTimeTicker.h"
#include "TDocument.h"
#include "TLoadedTables.h"
#include "TPointMarker.h"
#include "TPointSeries.h"
#include "TStatusImages.h"
#include "TValueCursor.h"
#include "ToolkitFormat.h"
#include "uEventPoints.h"
#include "uEvents.h"
#include "uEventsChartRules.h"
#include "uGlobalSharedVariables.h"
#include "uViewLook.h"

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

TEventsChart::TEventsChart(QWidget *pParent) : QWidget(pParent)
{
    setObjectName(QStringLiteral("pnlEventsChart"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    Chart1 = new TChart(this);
    Chart1->setObjectName(QStringLiteral("Chart1"));
    // The plot gets stretch factor 1, so the tool strip to its right keeps only its own width.
    layout->addWidget(Chart1, 1);
    auto *tools = new QWidget(this);
    tools->setObjectName(QStringLiteral("pnlEventsChartTools"));
    auto *tl = new QVBoxLayout(tools);
    tl->setContentsMargins(2, 2, 2, 2);
    tl->setSpacing(2);
    // Every strip button gets the same minimum width, so the column lines up.
    const auto button = [&](const char *sName, const QString &sText, const QString &sHint) {
        QToolButton *b = AddToolStripButton(tools, tl, sName, sText, sHint);
        b->setMinimumWidth(64);
        return b;
    };
    cxButtonEventsZoomBack = button("cxButtonEventsZoomBack", tr("UnZoom"), tr("UnZoom Step"));
    cxButtonEventsZoomReset = button("cxButtonEventsZoomReset", tr("Reset"), tr("Zoom Reset"));
    btnToolsNavigatorRwdEvents =
        button("btnToolsNavigatorRwdEvents", tr("Jump Bwd"), tr("Jump Bwd"));
    btnToolsNavigatorFwdEvents =
        button("btnToolsNavigatorFwdEvents", tr("Jump Fwd"), tr("Jump Fwd"));
    btnToolsShockSyncWNav = button("btnToolsShockSyncWNav", tr("Sync"), tr("Sync with Navigator"));
    // The stretch must stay the layout's last item, because AddToolButton inserts each new button
    // just before it.
    tl->addStretch(1);
    FToolLayout = tl;
    layout->addWidget(tools);
    connect(cxButtonEventsZoomBack, &QToolButton::clicked, this,
            &TEventsChart::cxButtonEventsZoomBackClick);
    connect(cxButtonEventsZoomReset, &QToolButton::clicked, this,
            &TEventsChart::cxButtonEventsZoomResetClick);
    connect(btnToolsNavigatorRwdEvents, &QToolButton::clicked, this,
            &TEventsChart::btnToolsNavigatorRwdEventsClick);
    connect(btnToolsNavigatorFwdEvents, &QToolButton::clicked, this,
            &TEventsChart::btnToolsNavigatorFwdEventsClick);
    connect(btnToolsShockSyncWNav, &QToolButton::clicked, this,
            &TEventsChart::btnToolsShockSyncWNavClick);
    // Row 0 is reserved for the title, which pushes the axis rect down. SetTitleVisible relies on
    // finding the title at cell (0, 0).
    Chart1->plotLayout()->insertRow(0);
    Chart1Title =
        new QCPTextElement(Chart1, tr("Shock Events"), QFont(QStringLiteral("Tahoma"), 10));
    Chart1->plotLayout()->addElement(0, 0, Chart1Title);

    auto ticker = QSharedPointer<TDateTimeTicker>::create(QStringLiteral("yy-mm-dd\nhh:nn:ss"));
    ticker->SetAxis(Chart1->xAxis);
    Chart1->xAxis->setTicker(ticker);
    Chart1->yAxis->setLabel(tr("Acc. (g)"));
    Chart1->yAxis2->setVisible(false);
    // The hidden second axis has a fixed 0 to 20 range, not an automatic one.
    Chart1->yAxis2->setRange(0, 20);
    Chart1->SetAxisAutomatic(Chart1->yAxis2, false);
    Chart1->SetZoomEnabled(true);
    Chart1->SetZoomOrientations(Qt::Horizontal);
    Chart1->SetPanOrientations(Qt::Horizontal);
    Chart1->SetZoomHistoryEnabled(true);
    // Automatic ranges (the acceleration axis, the whole file before a window is set) leave
    // room for a symbol's radius and its outline beyond the outermost points.
    Chart1->SetAutomaticMarginPixels(7);
    // Absorption runs before the points are drawn, so the style and colour callbacks read the pass
    // for the current ranges.
    connect(Chart1, &TChart::BeforeDrawSeries, this, &TEventsChart::AbsorbOverlappingPoints);
    // Each zoom puts the hidden axis back to 0 to 20, whatever the zoom did to it.
    connect(Chart1, &TChart::Zoomed, this, [this] { Chart1->yAxis2->setRange(0, 20); });
    connect(Chart1, &TChart::MouseEnter, this, &TEventsChart::Chart1MouseEnter);
    connect(Chart1, &TChart::MouseLeave, this, &TEventsChart::Chart1MouseLeave);

    Series1 = new TPointSeries(Chart1->xAxis, Chart1->yAxis);
    Series1->setObjectName(QStringLiteral("Series1"));
    Series1->setName(tr("Shocks"));
    Series1->SetColor(TColorToQColor(EVENT_POINT_COLOR));
    Series1->SetSymbol(TPointSymbol{TPointShape::Circle, 4, 4});
    // The chart shows the navigator window and nothing beyond it: an event just outside
    // would look as if it were inside.
    Series1->SetKeyRangeOnly(true);

    // These lines hang on the acceleration axis, so they are horizontal at limit values. They stay
    // inactive until ApplyAlarmDisplay switches them on.
    const auto alarmLine = [this](const char *sName, const QString &sLabel, Qt::PenStyle style) {
        auto *line = new TColorLine(Chart1, Chart1->yAxis);
        line->setObjectName(QString::fromLatin1(sName));
        line->SetPen(QPen(Qt::red, 2, style));
        line->SetLabel(sLabel);
        line->SetLabelColor(Qt::red);
        line->SetActive(false);
        return line;
    };
    ChartToolLineEventsAlarmMin = alarmLine("ChartToolLineEventsAlarmMin", tr("Min"), Qt::DotLine);
    ChartToolLineEventsAlarmMax = alarmLine("ChartToolLineEventsAlarmMax", tr("Max"), Qt::DashLine);

    Chart1SelectedEventCursor = new TPointMarker(Chart1, Chart1->xAxis, Chart1->yAxis);
    Chart1SelectedEventCursor->setObjectName(QStringLiteral("Chart1SelectedEventCursor"));
    Chart1SelectedEventCursor->SetShape(TPointMarker::TShape::Diamond);
    Chart1SelectedEventCursor->SetActive(false);
    ChartLineShock = new TColorLine(Chart1, Chart1->xAxis);
    ChartLineShock->setObjectName(QStringLiteral("ChartLineShock"));
    ChartLineShock->SetPen(QPen(Qt::red, 1, Qt::DashLine));
    // Until a document is bound, the label falls back to a fixed date pattern. After that it
    // follows the document's date format at each draw.
    ChartLineShock->SetLabelFormatter([this](double dX) {
        return ToolkitFormat::FormatDateTime(
            (FDocument ? FDocument->Options().sDateFormat : QStringLiteral("yyyy-mm-dd")) +
                QStringLiteral(" hh:nn:ss"),
            dX);
    });
    ChartLineShock->SetActive(false);

    Chart1ToolValueCursor = new TValueCursor(Chart1, Chart1->xAxis, Chart1->yAxis);
    Chart1ToolValueCursor->setObjectName(QStringLiteral("Chart1ToolValueCursor"));
    Chart1ToolValueCursor->SetStyle(TValueCursor::TStyle::Vertical);
    Chart1ToolValueCursor->SetPen(QPen(Qt::black, 1, Qt::DotLine));
    // The cursor's label shows the time only, without the date.
    Chart1ToolValueCursor->SetLabelFormatter(
        [](double dX) { return ToolkitFormat::FormatDateTime(QStringLiteral("hh:nn:ss"), dX); });
    Chart1ToolValueCursor->SetActive(false);
    connect(Chart1ToolValueCursor, &TValueCursor::Changed, this,
            &TEventsChart::Chart1ToolValueCursorChange);
    connect(Series1, &TPointSeries::ClickPointer, this,
            [this](int i, QMouseEvent *) { Series1ClickPointer(i); });
    // The overlay paints after the chart itself, on top of it.
    FOverlay = new TChartOverlay(Chart1, [this](QCPPainter *p) { Chart1AfterDraw(p); });
    FOverlay->setObjectName(QStringLiteral("Chart1Overlay"));

    ChartGrid1 = new QTableView(this);
    ChartGrid1->setObjectName(QStringLiteral("ChartGrid1"));
    ChartGrid1->hide();
}

void TEventsChart::Chart1MouseEnter()
{
    // The FWatchingPopups flag keeps repeated enters from installing the application-wide filter
    // twice.
    ChartLineShock->SetActive(false);
    // A menu opened while the mouse is over the chart takes the mouse with it, and the chart
    // never hears that it left: the menu's closing is watched for that.
    if (!FWatchingPopups) {
        FWatchingPopups = true;
        qApp->installEventFilter(this);
    }
}

void TEventsChart::Chart1MouseLeave()
{
    // Removal happens only if the filter was installed. A second leave, whether real or raised by
    // the popup path, therefore does nothing extra.
    if (FWatchingPopups) {
        FWatchingPopups = false;
        qApp->removeEventFilter(this);
    }
    // The time line comes back unless the selected event is hidden.
    ChartLineShock->SetActive(!bSelectedEventHidden);
    Chart1->replot(QCustomPlot::rpQueuedReplot);
}

bool TEventsChart::eventFilter(QObject *pWatched, QEvent *pEvent)
{
    // Only Hide events of popup windows are acted on. Every other event passes through untouched.
    if (pEvent->type() == QEvent::Hide && pWatched->isWidgetType() &&
        static_cast<QWidget *>(pWatched)->windowType() == Qt::Popup)
        // Once the menu is gone: where the mouse is then decides.
        QMetaObject::invokeMethod(
            this,
            [this] {
                // The check is queued, so it runs after the popup has gone and the cursor position
                // is current. A chart that is not visible counts as not under the mouse.
                const bool over = Chart1->isVisible() &&
                                  Chart1->rect().contains(Chart1->mapFromGlobal(QCursor::pos()));
                // FWatchingPopups is rechecked because a real leave may have run in the meantime.
                // If another popup is still active, the chart keeps waiting.
                if (FWatchingPopups && !over && !QApplication::activePopupWidget())
                    Chart1MouseLeave();
            },
            Qt::QueuedConnection);
    // The base result is returned, so no watched event is ever consumed here.
    return QWidget::eventFilter(pWatched, pEvent);
}

void TEventsChart::Bind(TDocument *pDocument)
{
    FDocument = pDocument;
    connect(pDocument, &TDocument::OptionsChanged, this,
            [this] { Chart1->replot(QCustomPlot::rpQueuedReplot); });
    connect(pDocument, &TDocument::FileReset, this, &TEventsChart::ResetForNewFile);
    connect(pDocument, &TDocument::AlarmDisplayChanged, this,
            [this, pDocument] { ApplyAlarmDisplay(pDocument->Alarms()); });
    connect(pDocument, &TDocument::TimeWindowChanged, this, &TEventsChart::SetTimeWindow);
}

void TEventsChart::ResetForNewFile()
{
    // A new generation makes the absorption key of the previous file never match, even if ranges
    // and point counts happen to coincide.
    ++FFileGeneration;
    // With this cleared, SetCardFilterOn leaves the marks off until AttachRunTimeHandlers runs for
    // the new file.
    FHandlersAttached = false;
    FHaveAbsorption = false;
    FAbsorption = TAbsorption();
    FFilteredSet.clear();
    Series1->SetMarksVisible(false);
    Series1->SetOnGetMarkText({});
    Series1->SetOnGetPointerStyle({});
    Series1->SetOnGetPointColor({});
    Chart1ToolValueCursor->SetActive(false);
    Clear();
    Chart1SelectedEventCursor->SetActive(false);
    ChartLineShock->SetActive(false);
    // The time axis goes back to automatic, so the whole file is shown until a window is set.
    Chart1->SetAxisAutomatic(Chart1->xAxis, true);
    Chart1->replot(QCustomPlot::rpQueuedReplot);
}

void TEventsChart::Clear()
{
    Series1->Clear();
}

void TEventsChart::AddToolButton(QToolButton *pButton)
{
    // Before the stretch that keeps the strip at the top.
    pButton->setParent(FToolLayout->parentWidget());
    // count() - 1 is the stretch's index. For example, with five buttons plus the stretch, count
    // is 6 and the new button goes to index 5.
    FToolLayout->insertWidget(FToolLayout->count() - 1, pButton);
}

void TEventsChart::SetTitleVisible(bool bVisible)
{
    QCPLayoutGrid *grid = Chart1->plotLayout();
    const bool shown = grid->hasElement(0, 0) && grid->element(0, 0) == Chart1Title;
    // Nothing happens when the title is already in the requested state, so repeated calls never
    // add empty rows.
    if (bVisible == shown)
        return;
    // Out of the layout, so that the plot takes its room, and out of sight: a taken element
    // would still draw at its last place.
    Chart1Title->setVisible(bVisible);
    if (bVisible) {
        grid->insertRow(0);
        grid->addElement(0, 0, Chart1Title);
    } else {
        grid->take(Chart1Title);
        // simplify removes the empty row that take leaves behind.
        grid->simplify();
    }
}

void TEventsChart::AttachRunTimeHandlers()
{
    // The report's picture of the events is drawn before these exist and sees none of them.
    FHandlersAttached = true;
    // Marks are hidden while the card filter is on.
    Series1->SetMarksVisible(!FCardFilterOn);
    Series1->SetOnGetMarkText([this](int i, QString &sText) {
        // The callback runs at every draw, so the text follows the current absorption pass and
        // filter state.
        sText = EventsChartRules::EventPointMark(i, AbsorptionOn(), FCardFilterOn, Absorption());
    });
    // Big points are doubled from the size captured here, not from the symbol passed in. A 4 by 4
    // base always gives 8 by 8.
    const TPointSymbol base = Series1->Symbol();
    Series1->SetOnGetPointerStyle([this, base](int i, TPointSymbol &symbol) {
        const EventsChartRules::TPointLook look = EventsChartRules::EventPointLook(
            i, AbsorptionOn(), FCardFilterOn, FFilteredSet, Absorption());
        if (!look.bShown)
            symbol.Shape = TPointShape::None;
        else if (look.bBig) {
            symbol.iHalfWidth = 2 * base.iHalfWidth;
            symbol.iHalfHeight = 2 * base.iHalfHeight;
        }
    });
    // A point with a non-empty mark is painted AbsorbColor. Every other point keeps its alarm
    // colour.
    Series1->SetOnGetPointColor([this](int i, QColor &color) {
        if (EventsChartRules::EventPointMark(i, AbsorptionOn(), FCardFilterOn, Absorption())
                .size() > 0)
            color = TColorToQColor(AbsorbColor);
    });
    Chart1->replot(QCustomPlot::rpQueuedReplot);
}

bool TEventsChart::AbsorptionOn() const
{
    // Merging needs a normal (non-report) drawing, a bound document, and the point-absorption
    // option turned on.
    return !FPlainDrawing && FDocument && FDocument->Options().bPointAbsorption;
}

QImage TEventsChart::RenderPlainImage(const QSize &Size)
{
    // The current filter and mark states are saved here so the report picture can be drawn without
    // them.
    const bool cardFilter = FCardFilterOn, marks = Series1->MarksVisible();
    FPlainDrawing = true;
    FCardFilterOn = false;
    Series1->SetMarksVisible(false);
    // The destructor restores the saved states, also if RenderPicture throws.
    struct TRestore {
        TEventsChart *p;
        bool bCard, bMarks;
        ~TRestore()
        {
            p->FPlainDrawing = false;
            p->FCardFilterOn = bCard;
            p->Series1->SetMarksVisible(bMarks);
        }
    } restore{this, cardFilter, marks};
    return Chart1->RenderPicture(Size);
}

void TEventsChart::SetCardFilterOn(bool bOn)
{
    // Before the handlers are attached, the marks stay as ResetForNewFile left them, which is off.
    FCardFilterOn = bOn;
    if (FHandlersAttached)
        Series1->SetMarksVisible(!bOn);
    Chart1->replot(QCustomPlot::rpQueuedReplot);
}

void TEventsChart::EventListsChanged()
{
    // The set gives the per-point style callback constant-time lookups. Duplicate IDs collapse
    // into one entry.
    FFilteredSet = std::unordered_set<int>(FilteredEventIDs.begin(), FilteredEventIDs.end());
    Chart1->replot(QCustomPlot::rpQueuedReplot);
}

void TEventsChart::AbsorbOverlappingPoints()
{
    // Merging is quadratic in the worst case: it is redone only when what it depends on
    // changed, not for a cursor move or a timer repaint.
    if (!FHandlersAttached || !AbsorptionOn() || FCardFilterOn)
        return;
    const TPointSymbol symbol = Series1->Symbol();
    // Any change to the file, either axis range, the plot rectangle, the point count or the symbol
    // size forces a new pass. A pan, for example, changes X.
    const TAbsorptionKey key{FFileGeneration,        Chart1->xAxis->range(),
                             Chart1->yAxis->range(), Chart1->axisRect()->rect(),
                             Series1->Count(),       symbol.iHalfWidth,
                             symbol.iHalfHeight};
    if (FHaveAbsorption && key == FAbsorptionKey)
        return;
    // Pixel positions are taken for every point, not only the ones in view.
    std::vector<QPointF> pixels(size_t(Series1->Count()));
    for (int i = 0; i < Series1->Count(); ++i)
        pixels[size_t(i)] = Series1->PointPixel(i);
    FAbsorption = ::AbsorbOverlappingPoints(pixels, QRectF(Chart1->axisRect()->rect()),
                                            symbol.iHalfWidth, symbol.iHalfHeight);
    FAbsorptionKey = key;
    FHaveAbsorption = true;
    // The pass counter lets callers see how many recomputations actually ran.
    ++FAbsorptionPasses;
}

bool TEventsChart::IsSynced() const
{
    // Without a document, the chart counts as synced.
    if (!FDocument)
        return true;
    const TTimeWindow &w = FDocument->Window();
    const QCPRange r = Chart1->xAxis->range();
    return EventsChartRules::IsSynced(r.lower, r.upper, w.dStart, w.dEnd);
}

std::pair<double, double> TEventsChart::ViewSpan() const
{
    const QRect plot = Chart1->axisRect()->rect();
    // The right end is taken 10 pixels inside the plot. With the plot's right edge at pixel 800,
    // the date is read at pixel 790.
    return {Chart1->xAxis->pixelToCoord(plot.left()),
            Chart1->xAxis->pixelToCoord(plot.right() - 10)};
}

void TEventsChart::Chart1AfterDraw(QCPPainter *pPainter)
{
    // Nothing is painted into report pictures, or while another view is current. With no callback
    // set, painting goes ahead.
    if (FPlainDrawing || (IsShockViewCurrent && !IsShockViewCurrent()))
        return;
    const QRect bounds = Chart1->viewport();
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(8);
    pPainter->setFont(font);
    const QFontMetrics fm(font);
    if (!bUIBusy && FDocument && FDocument->IsLoaded()) {
        const bool synced = IsSynced();
        const QString text = synced ? tr("Synced") : tr("Not Synced");
        const int w = fm.horizontalAdvance(text);
        // The icon sits 16 pixels left of the text. For w = 40 and right = 500, the icon is at x =
        // 427 and the text at x = 443, 44 wide.
        pPainter->drawPixmap(bounds.right() - w - 33, 0, TStatusImages::Image(synced ? 9 : 10));
        pPainter->setPen(Qt::black);
        pPainter->drawText(QRect(bounds.right() - w - 17, 0, w + 4, TStatusImages::Size),
                           Qt::AlignLeft | Qt::AlignVCenter, text);
        // Told at every drawing, also when nothing changed here: the sensors chart may have
        // put its own span on the navigator meanwhile. Told after this drawing, which is not
        // the place to change other charts.
        const QCPRange r = Chart1->xAxis->range();
        QMetaObject::invokeMethod(
            this, [this, synced, r] { emit SyncStateChanged(synced, r.lower, r.upper); },
            Qt::QueuedConnection);
    }
    // This only switches the line off. ActivateSelectionTools and Chart1MouseLeave are what switch
    // it back on.
    if (bSelectedEventHidden || (FilteredEventIDs.isEmpty() && (FCardFilterOn || !AbsorptionOn())))
        ChartLineShock->SetActive(false);
    // The cursor label shows for 1000 ms after the last cursor move, timed by the stopwatch. With
    // no stopwatch it stays hidden.
    if (Chart1ToolValueCursor->Active())
        Chart1ToolValueCursor->SetLabelVisible(FStopwatch && FStopwatch->isValid() &&
                                               FStopwatch->elapsed() <= 1000);
    DrawIndicatorRow(pPainter);
    // A white box covers the plot, with the notice drawn in it.
    if (bNoShockData) {
        const QRect plot = Chart1->axisRect()->rect();
        pPainter->setPen(QPen(Qt::black, 1));
        pPainter->setBrush(Qt::white);
        pPainter->drawRect(plot);
        QFont big(QStringLiteral("Tahoma"));
        big.setPointSize(12);
        pPainter->setFont(big);
        pPainter->drawText(
            QPoint(plot.left() + (plot.width() - 450) / 2,
                   plot.top() + (plot.height() - 16) / 2 + QFontMetrics(big).ascent()),
            tr("There are no shock events present to display in the loaded file"));
    }
}

void TEventsChart::DrawIndicatorRow(QCPPainter *pPainter)
{
    const bool indicator = FDocument && FDocument->Toggles().bShockEventsIndicator;
    const bool anyShown = Series1->Count() > 0 && Series1->FirstDisplayedIndex() >= 0;
    // The row needs at least one displayed point, the document's indicator toggle and absorption.
    // Otherwise the value cursor is switched off.
    if (!anyShown || !indicator || !AbsorptionOn()) {
        Chart1ToolValueCursor->SetActive(false);
        return;
    }
    Chart1ToolValueCursor->SetActive(true);
    std::vector<double> x(size_t(Series1->Count()));
    for (int i = 0; i < Series1->Count(); ++i)
        x[size_t(i)] = Series1->XValue(i);
    // With the filter on, only the visible filtered IDs are candidates. The rules pick one from
    // the points' x values and the cursor's x.
    const int id = EventsChartRules::IndicatorEventID(FCardFilterOn ? VisibleFilteredEventIDs
                                                                    : VisibleEventIDs,
                                                      x, Chart1ToolValueCursor->XValue());
    // When no event is found, the cursor stays active but no row is drawn.
    if (id < 0)
        return;
    const QStringList texts = EventsChartRules::IndicatorRowTexts(
        id, Series1->XValue(id), Series1->YValue(id), Series1->Label(id), FDocument->Options());
    const QRect bounds = Chart1->viewport();
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(8);
    pPainter->setFont(font);
    const QFontMetrics fm(font);
    // The row's baseline lies 18 pixels below the viewport top.
    const int y = bounds.top() + 18 + fm.ascent();
    const int l = bounds.left();
    int w[4];
    for (int k = 0; k < 4; ++k)
        w[k] = fm.horizontalAdvance(texts[k]);
    // The first two texts adjoin; the rest are 8 pixels apart. Five texts are read, so the rules
    // must return at least five. With l = 0 and widths 30, 40, 50, 60, x is 60, 90, 138, 196, 264.
    const int xs[5] = {l + 60, l + 60 + w[0], l + w[0] + w[1] + 68, l + w[0] + w[1] + w[2] + 76,
                       l + w[0] + w[1] + w[2] + w[3] + 84};
    for (int k = 0; k < 5; ++k) {
        pPainter->setPen(k < 2 ? Qt::black : Qt::blue);
        pPainter->drawText(QPoint(xs[k], y), texts[k]);
    }
    const QPointF p = Series1->PointPixel(id);
    pPainter->setPen(Qt::NoPen);
    pPainter->setBrush(Series1->PointColor(id));
    // The indicated point gets a 6-pixel disc in its own colour.
    pPainter->drawEllipse(p, 6, 6);
}

void TEventsChart::Series1ClickPointer(int iValueIndex)
{
    // Out-of-range indices are ignored.
    if (iValueIndex < 0 || iValueIndex >= Series1->Count())
        return;
    if (FDocument)
        FDocument->Tables()->CLDS->Locate(QStringLiteral("ID"), iValueIndex);
    if (ShowShockEvent)
        ShowShockEvent(iValueIndex);
    if (FDocument)
        FDocument->Tables()->ClientDataSet4->Locate(QStringLiteral("ID"), iSelectedEventID);
}

void TEventsChart::Chart1ToolValueCursorChange()
{
    // Restarting the stopwatch opens the label's 1000 ms window.
    if (FStopwatch)
        FStopwatch->restart();
    if (!IsShockViewCurrent || IsShockViewCurrent())
        Chart1->replot(QCustomPlot::rpQueuedReplot);
}

void TEventsChart::cxButtonEventsZoomBackClick()
{
    Chart1->ZoomBack();
    Chart1->replot(QCustomPlot::rpQueuedReplot);
}

void TEventsChart::cxButtonEventsZoomResetClick()
{
    // The reset itself is kept out of the zoom history, which is then turned back on.
    Chart1->SetZoomHistoryEnabled(false);
    Chart1->ZoomReset();
    Chart1->SetZoomHistoryEnabled(true);
    // Back to the navigator window.
    if (FWindow.size() > 0)
        SetTimeWindow(FWindow.lower, FWindow.upper);
    Chart1->replot(QCustomPlot::rpQueuedReplot);
}

void TEventsChart::PageTimeAxis(int iDirection)
{
    // Paging turns off the automatic x range.
    Chart1->SetAxisAutomatic(Chart1->xAxis, false);
    const QCPRange r = Chart1->xAxis->range();
    const double w = r.size();
    // The span moves by one full width: [10, 20] forward gives [20, 30], and back gives [0, 10].
    Chart1->xAxis->setRange(iDirection > 0 ? QCPRange(r.upper, r.upper + w)
                                           : QCPRange(r.lower - w, r.lower));
    Chart1->replot(QCustomPlot::rpQueuedReplot);
}

void TEventsChart::btnToolsNavigatorFwdEventsClick()
{
    PageTimeAxis(1);
}

void TEventsChart::btnToolsNavigatorRwdEventsClick()
{
    PageTimeAxis(-1);
}

void TEventsChart::btnToolsShockSyncWNavClick()
{
    // With no callback set, the click does nothing.
    if (!SyncWithNavigator)
        return;
    // ViewSpan is used rather than the raw axis range, so the right end lies 10 pixels inside the
    // plot.
    const auto [l, r] = ViewSpan();
    SyncWithNavigator(l, r);
}

void TEventsChart::HideGridTitleRow()
{
    // A header height of 0 hides the grid's title row.
    ChartGrid1->horizontalHeader()->setFixedHeight(0);
}

void TEventsChart::ApplyAlarmDisplay(const TAlarmLimits &Alarms)
{
    // Only the acceleration pair of the limits is used.
    const TAlarmLimits::TPair &acc = Alarms[TAlarmPair::Acc];
    ChartToolLineEventsAlarmMin->SetActive(Alarms.bActive);
    ChartToolLineEventsAlarmMax->SetActive(Alarms.bActive);
    // Limits are set only when active, so inactive lines keep their old values.
    if (Alarms.bActive)
        SetAlarmLines(acc.dMin, acc.dMax);
    // Points are recoloured either way. ColorPoints also replots.
    ColorPoints(Alarms.bActive, acc.dMin, acc.dMax);
}

void TEventsChart::ActivateSelectionTools()
{
    Chart1SelectedEventCursor->SetActive(true);
    // Both are activated here, but their positions come from PlaceSelection.
    ChartLineShock->SetActive(true);
}

void TEventsChart::PlaceSelection(double dDateTime, double dMax)
{
    // The marker sits at the event's time and peak; the line marks the time only.
    Chart1SelectedEventCursor->SetPosition(dDateTime, dMax);
    ChartLineShock->SetValue(dDateTime);
    Chart1->replot(QCustomPlot::rpQueuedReplot);
}

void TEventsChart::SetAlarmLines(double dMin, double dMax)
{
    // There is no replot here, so the lines move with the next drawing.
    ChartToolLineEventsAlarmMin->SetValue(dMin);
    ChartToolLineEventsAlarmMax->SetValue(dMax);
}

void TEventsChart::LoadEvents(const std::vector<TEventStats> &Stats, const QString &sToTPattern,
                              const QString &sIoTPattern, bool bAlarmOn, double dAccMin,
                              double dAccMax)
{
    // The count comes from EventList, not Stats. Events beyond Stats get a default TEventStats.
    // Points are appended, so the series must be cleared first, as ResetForNewFile does.
    const int n = EventList.Count();
    Series1->Reserve(n);
    for (int i = 0; i < n; ++i) {
        const TEvent &e = EventList[i];
        const TEventStats s = size_t(i) < Stats.size() ? Stats[size_t(i)] : TEventStats();
        Series1->AddXY(
            EventDateTime(i), double(e.Max),
            EventPointLabel(s.dToT, s.dToTMax, s.dIoT, s.dIoTMax, sToTPattern, sIoTPattern),
            TColorToQColor(EventPointColor(double(e.Max), bAlarmOn, dAccMin, dAccMax)));
    }
}

void TEventsChart::SetDatePattern(const QString &sDateFormat)
{
    // The pattern changes only if the ticker is a TDateTimeTicker. Otherwise this just replots.
    if (auto ticker = Chart1->xAxis->ticker().dynamicCast<TDateTimeTicker>())
        ticker->SetPattern(sDateFormat + QStringLiteral("\nhh:nn:ss"));
    Chart1->replot(QCustomPlot::rpQueuedReplot);
}

void TEventsChart::RelabelEvents(const std::vector<TEventStats> &Stats, const QString &sToTPattern,
                                 const QString &sIoTPattern)
{
    // The loop stops at the shorter of the series and Stats. Any further points keep their old
    // labels.
    for (int i = 0; i < Series1->Count() && size_t(i) < Stats.size(); ++i) {
        const TEventStats &s = Stats[size_t(i)];
        Series1->SetLabel(i, EventTotalsLabel(s.dToT, s.dIoT, sToTPattern, sIoTPattern));
    }
    Chart1->replot(QCustomPlot::rpQueuedReplot);
}

void TEventsChart::ColorPoints(bool bAlarmOn, double dAccMin, double dAccMax)
{
    for (int i = 0; i < Series1->Count(); ++i)
        Series1->SetPointColor(
            i, TColorToQColor(EventPointColor(Series1->YValue(i), bAlarmOn, dAccMin, dAccMax)));
    Chart1->replot(QCustomPlot::rpQueuedReplot);
}

void TEventsChart::SetTimeWindow(double dStart, double dEnd)
{
    // A fixed window keeps later data changes from resizing the axis.
    Chart1->SetAxisAutomatic(Chart1->xAxis, false);
    // The window replaces any zoom: a step back would return to a span of the last window.
    Chart1->ClearZoomHistory();
    // FWindow is remembered so that a zoom reset can return to it.
    FWindow = QCPRange(dStart, dEnd);
    Chart1->xAxis->setRange(FWindow);
    Chart1->replot(QCustomPlot::rpQueuedReplot);
}
