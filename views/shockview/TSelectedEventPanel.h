#pragma once
#include "TShockOverlay.h"
#include "TShockToolRules.h"
#include "uShockSpectrum.h"

#include <QElapsedTimer>
#include <QWidget>
#include <array>
#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QCPBars;
class QCPGraph;
class QCPPainter;
class QCPGraphData;
class QCPBarsData;
class QLabel;
class QSplitter;
class QStackedWidget;
class QTableView;
class QToolButton;
class QVBoxLayout;
class TAxisTitle;
class TChart;
class TChartGridModel;
class TColorGallery;
class TColorLine;
class TNearestPointTool;
class TPointMarker;
class TRadialMenu;
class TRibbonTab;
class TValueCursor;

// The lower half of the shock view: the selected event's X, Y, Z and total acceleration
// against time in Chart2 or, with spectral analysis on, their spectrum in chartSpecAnalysis;
// the point table beside them; the tool strip with its menus, colour galleries and the
// spectrum switches; and the shock view's on/off actions.
//
// The actions are looked up by name in the action owner given to the constructor (the main
// window, whose ribbon may already hold some of them) and made there when absent, so that
// the ribbon, the menus here and the settings all work on the same objects.
class TSelectedEventPanel : public QWidget
{
    Q_OBJECT
public:
    // The width of the point table beside the charts.
    static constexpr int ShockListWidth = 460;
    explicit TSelectedEventPanel(QObject *pActionOwner = nullptr, QWidget *pParent = nullptr);
    ~TSelectedEventPanel() override;

    // --- What the rest of the window uses

    // Shows event Index of EventList; every change of the selected event goes through here.
    // An index outside the list clears both charts and shows nothing.
    void ShowShockEvent(int Index);
    // Nothing of the previous file's event stays: curves, spectrum, overlays, cursors.
    void ResetForNewFile();

    // Where the decimal patterns of the overlays come from (the Options page).
    void SetPatternSource(std::function<TShockPatterns()> Source);
    TShockPatterns Patterns() const;
    // The stopwatch that the cursors restart; the panel's own one until set.
    void SetCursorStopwatch(QElapsedTimer *pStopwatch);
    QElapsedTimer *CursorStopwatch() const { return FStopwatch; }

    // The alarm lines of the acceleration limits on Chart2.
    void SetSelEventAlarmLines(double dMin, double dMax);
    void SetSelEventAlarmLinesActive(bool bActive);

    // Colours of the X, Y, Z and Total curves (the spectrum bars follow them).
    QColor CurveColor(int iCurve) const;
    void SetCurveColor(int iCurve, const QColor &Color);

    // The chart the user looks at: chartSpecAnalysis with spectral analysis on, else Chart2.
    TChart *FrontChart() const;
    bool SpectrumShown() const;
    // Repaints the chart in front (the window's repaint timer).
    void RepaintCharts();

    // The spectrum as last computed, and the ToT/IoT of the shown event.
    const TShockSpectrum &Spectrum() const { return FSpectrum; }
    const TEventIntensity &ShownIntensity() const { return FIntensity; }
    bool EventShown() const { return FEventShown; }

    // What the overlays drew last (empty when they drew nothing).
    const TShockOverlay &Chart2Overlay() const { return FChart2Overlay; }
    const TShockOverlay &SpecOverlay() const { return FSpecOverlay; }

    // A column's width in the point table; 0 while it is hidden.
    int GridColumnWidth(int iColumn) const;
    TChartGridModel *GridModel() const { return FGridModel; }

    // The on/off states of the actions that the charts read.
    TShockToolStates ToolStates() const;

    // --- Components, under the names the program knows them by

    TChart *Chart2, *Chart8, *chartSpecAnalysis;
    QCPGraph *Series18, *Series2, *Series3, *Series4, *Series17, *Series8, *Series13;
    QCPGraph *lnSerSpecAnHZ, *LineSeries6;
    QCPBars *barSerSpecAnX, *barSerSpecAnY, *barSerSpecAnZ, *barSerSpecAnTotal;
    TValueCursor *Chart2ToolValueCursor, *SpecAnalysisToolValueCursor;
    TNearestPointTool *ChartTool4, *ChartTool5, *ChartTool6, *ChartTool20;
    TPointMarker *ChartTool3;
    TColorLine *ChartToolLineSelEventAlarmMin, *ChartToolLineSelEventAlarmMax;
    TAxisTitle *Chart2LeftAxisTitle;

    QWidget *ShockListPanel;
    QTableView *ChartGrid2;
    QSplitter *ShockSplitter; // its handle is Splitter3

    QCheckBox *swtSpecAnalysis;
    QLabel *lblSpecType, *lblWghWindow;
    QComboBox *cmbSpecType, *cmbWghWindow;

    QToolButton *btnToolsShockPrevEvent, *btnToolsShockNextEvent;
    QToolButton *btnToolsShockColors, *btnToolsShockSeriesVisibility, *btnToolsShockTools,
        *btnToolsShockIndicator, *btnToolsShockZoomBack, *btnToolsShockZoomReset;
    QToolButton *btnToolsShockShowEvents, *btnToolsShockShowTable;
    TRadialMenu *mnuShockColors, *mnuShockSeriesVisibility, *mnuShockTools, *mnuShockEventsTools;
    TColorGallery *clrgalShockX, *clrgalShockY, *clrgalShockZ, *clrgalShockTotal;

    // Actions (category "ShockTools").
    QAction *actShockShowX, *actShockShowY, *actShockShowZ, *actShockShowTotal;
    QAction *actShockShowPoints, *actShockShowNearest, *actShockToolsIndicator,
        *actShockIndicatorMouseLock, *actShockGAxisLock, *actShockEventsGAxisLock,
        *actShockEventsToolsIndicator, *actShockShowEvents, *actShockShowTable;
    // Read here, owned by the window's ribbon.
    QAction *actSetViewShock, *actFilterActive;

    // Cursor memories of the two overlays.
    int iLastCursorIndex = -1;
    double dLastCursorX = -1.0;
    int iSpecCursorIndex = -1;
    double dSpecCursorX = -1.0;

    // Adds a button (export, copy, ...) to the tool strip, after its other buttons.
    void AddToolButton(QToolButton *pButton);
    // Puts the shock view's actions and the colours menu on a ribbon tab.
    void AddRibbonGroups(TRibbonTab *pTab);

    // --- Handlers

    void UpdateSelectedEventGridColumns();
    void OnSpecAnaSettingsChanged();
    void swtSpecAnalysisClick();
    void ChartGrid2Click(int iRow);
    void Chart2ToolValueCursorChange();
    void Chart2MouseMove();
    void EventsPanelResize();

    void btnToolsShockColorsClick();
    void btnToolsShockSeriesVisibilityClick();
    void btnToolsShockToolsClick();
    void btnToolsShockIndicatorClick();
    void btnToolsShockZoomBackClick();
    void btnToolsShockZoomResetClick();
    // Shows the colour gallery of a curve over the top right corner of the charts.
    void ShowColorGallery(int iCurve);
    void ColorGalleryChange(int iCurve, const QColor &Color);
    TColorGallery *ColorGallery(int iCurve) const;

    // Run the action once, as a click on its button does.
    void actShockShowXExecute();
    void actShockShowYExecute();
    void actShockShowZExecute();
    void actShockShowTotalExecute();
    void actShockShowPointsExecute();
    void actShockShowNearestExecute();
    void actShockToolsIndicatorExecute();
    void actShockIndicatorMouseLockExecute();
    void actShockGAxisLockExecute();
    void actShockEventsGAxisLockExecute();
    void actShockEventsToolsIndicatorExecute();
    void actShockShowEventsExecute();
    void actShockShowTableExecute();

signals:
    // A display starts: the selection tools of the other charts become active.
    void SelectionToolsActivated();
    // The shown event starts at dDateTime (days) and peaks at dMax (g).
    void SelectedEventPlaced(double dDateTime, double dMax);
    // The user picked a curve's colour in its gallery.
    void CurveColorChosen(int iCurve, const QColor &Color);
    // A display has ended; Index is the event asked for (iSelectedEventID).
    void EventDisplayed(int Index);
    // Actions that act on the events chart.
    void EventsAxisLockChanged(bool bLocked);
    void EventsIndicatorChanged(bool bShown);
    void ShowEventsChanged(bool bShown);
    // The event stepping buttons of the tool strip.
    void PrevEventClicked();
    void NextEventClicked();

protected:
    void resizeEvent(QResizeEvent *pEvent) override;

private:
    QAction *FindOrMakeAction(QObject *pOwner, const QString &sName, const QString &sCaption,
                              bool bChecked);
    void BuildActions(QObject *pOwner);
    void BuildCharts();
    void BuildSpectrumChart();
    void BuildGrid();
    void BuildToolStrip(QWidget *pStrip);
    void BuildMenus();
    void BuildGalleries(QWidget *pChartArea);
    void ConnectActions();

    void Chart2BeforeDrawSeries();
    void chartSpecAnalysisBeforeDrawSeries();
    void Chart2AfterDraw(QCPPainter *pPainter);
    void chartSpecAnalysisAfterDraw(QCPPainter *pPainter);
    // An overlay input with what the signal and spectrum overlays both show of the event.
    template <class TInput> TInput OverlayInput() const;
    // OverlayInput with the rows placed in the band above pChart's plot, wrapping before its
    // right edge.
    template <class TInput> TInput PlacedOverlayInput(const TChart *pChart) const;
    void ReserveOverlayRows(TChart *pChart, int iRows);
    static constexpr int OverlayRightGap = 8;
    // The top margin of a chart that shows no indicator text.
    static constexpr int NoOverlayTopGap = 8;
    void ChartZoomed(TChart *pChart);
    void ApplyCaption(QAction *pAction);
    void ApplyGridColumnWidths();
    void BindGridToFrontChart();
    void ClearSeries();
    void ForgetShownEvent();
    void FillEventSeries(const TEvent &Event);
    void FillSpectrumSeries();
    void UpdateCursorLabel(TValueCursor *pCursor);
    bool CurvesOrBarsSuppressed() const;
    QCPGraph *Curve(int i) const;
    QCPBars *Bar(int i) const;
    bool ShockViewShown() const;

    std::function<TShockPatterns()> FPatternSource;
    QElapsedTimer FOwnStopwatch;
    QElapsedTimer *FStopwatch;
    std::array<QColor, ShockCurveCount> FCurveColors;

    QStackedWidget *FChartStack = nullptr;
    QWidget *FChartArea = nullptr;
    QVBoxLayout *FToolLayout = nullptr;
    int FToolInsertIndex = 0;
    TChartGridModel *FGridModel = nullptr;

    // Point buffers of the series, kept between displays.
    std::array<QVector<QCPGraphData>, 5> FSignalBuffers;
    std::array<QVector<QCPBarsData>, ShockCurveCount> FBarBuffers;
    QVector<QCPGraphData> FFrequencyBuffer;

    TShockSpectrumTransforms FFourier;
    TShockSpectrum FSpectrum;
    TEventIntensity FIntensity;
    bool FEventShown = false;
    double FShownStartDateTime = 0;
    TShockOverlay FChart2Overlay, FSpecOverlay;
};
