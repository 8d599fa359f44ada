#pragma once
#include <QImage>
#include <QList>
#include <QPointer>
#include <functional>
#include <qcustomplot.h>

// Range widened so that [Range.lower, Range.upper] lies dMarginPixels inside both ends of
// an axis dAxisPixels long. Unchanged when the axis is too short for the margins or the
// range is empty.
QCPRange PaddedRange(const QCPRange &Range, double dAxisPixels, double dMarginPixels);
// The same with a margin of its own at each end (lower values, higher values).
QCPRange PaddedRange(const QCPRange &Range, double dAxisPixels, double dLowPixels,
                     double dHighPixels);

class TChartOverlayItem;

// A QCustomPlot with what the program's charts expect of a chart component:
// - automatic axes that take the data range of the visible series before every drawing;
// - zoom by a mouse rectangle (opt-in), a zoom history with "zoom back" and "reset", panning
//   with the right mouse button, and an axis lock that keeps the value axes fixed;
// - hooks before the drawing, before the series (pixel positions valid) and after
//   everything, which also run when the chart is rendered into an image;
// - layers: "bands" below the series (buffered, so that dragging a band repaints only it),
//   "tools" above them, and "overlay" on top (buffered: a mouse move repaints only cursors
//   and after-draw texts);
// - a queued replot or refresh of a chart its window does not show (another view's, a
//   closed dock's) only marks it stale: the chart is drawn when it is shown again, so that
//   band drags and the like cost nothing for charts nobody sees. Other replots draw at once.
// - rendering into an image of any size without showing a window, JPEG files, clipboard.
class TChart : public QCustomPlot
{
    Q_OBJECT
public:
    static const QString BandsLayer;
    static const QString ToolsLayer;
    static const QString OverlayLayer;

    explicit TChart(QWidget *parent = nullptr);
    ~TChart() override;

    // QCustomPlot::replot, except that a queued replot or refresh of a chart hidden in a shown
    // window only marks it stale (see above). Other replots, and calls through a QCustomPlot
    // pointer, draw as always.
    void replot(QCustomPlot::RefreshPriority refreshPriority = QCustomPlot::rpRefreshHint);
    // A drawing was held back while the chart was hidden; its next showing draws it.
    bool IsStale() const { return FStale; }

    // Automatic axes (the bottom and left axis at the start) take the range of the visible
    // series on them before every drawing. Setting an axis range by hand does not switch
    // this off: call SetAxisAutomatic(axis, false) first, as zooming and panning do.
    void SetAxisAutomatic(QCPAxis *axis, bool bAutomatic);
    bool IsAxisAutomatic(const QCPAxis *axis) const;
    // The range of the data of the visible series on an axis; false when none has data.
    bool DataRange(const QCPAxis *axis, QCPRange &range) const;
    void ApplyAutomaticRanges();
    // Automatic ranges reach this many pixels beyond the data at each end, so that point
    // symbols at the ends are drawn whole; 0 at the start.
    void SetAutomaticMarginPixels(int iPixels) { FAutomaticMarginPixels = iPixels; }
    // Margins of one axis, at its low and high end, in place of the chart's.
    void SetAutomaticMarginPixels(QCPAxis *axis, int iLowPixels, int iHighPixels);

    // Zoom by a rectangle dragged with the left button: right and down zooms, a drag to the
    // left (or up, for vertical-only zoom) goes one zoom step back.
    void SetZoomEnabled(bool bEnabled) { FZoomEnabled = bEnabled; }
    bool ZoomEnabled() const { return FZoomEnabled; }
    void SetZoomOrientations(Qt::Orientations orientations) { FZoomOrientations = orientations; }
    Qt::Orientations ZoomOrientations() const { return FZoomOrientations; }
    // Panning with the right button; no orientation means no panning.
    void SetPanOrientations(Qt::Orientations orientations) { FPanOrientations = orientations; }
    Qt::Orientations PanOrientations() const { return FPanOrientations; }
    // Locked: zoom and pan move the key axes only. Unlocked: both directions.
    void SetValueAxisLock(bool bLocked);
    bool ValueAxisLocked() const { return !(FZoomOrientations & Qt::Vertical); }
    // The vertical axes that a zoom or pan changes (the left axis at the start).
    void SetZoomValueAxes(const QList<QCPAxis *> &axes);
    QList<QCPAxis *> ZoomValueAxes() const;
    // Rectangles smaller than this (in the zoomed direction) are ignored.
    void SetMinZoomPixels(int iPixels) { FMinZoomPixels = iPixels; }
    // With the history on, "zoom back" undoes one zoom; with it off, all of them.
    void SetZoomHistoryEnabled(bool bEnabled) { FZoomHistoryEnabled = bEnabled; }
    bool ZoomHistoryEnabled() const { return FZoomHistoryEnabled; }

    // Zooms to a rectangle in widget pixels, as a user's drag would; false when it is too
    // small. Emits Zoomed.
    bool ZoomToPixelRect(const QRect &rect);
    // Moves the pannable axes by a pixel distance. Emits Scrolled.
    void PanByPixels(const QPointF &delta);
    // One step back (all the way with the history off); false when nothing was zoomed.
    // Emits UndoZoomed.
    bool ZoomBack();
    // Back to the ranges and automatic flags from before the first zoom or pan. Emits
    // UndoZoomed, also when nothing was zoomed. Going back leaves alone an axis that code
    // has set since the last zoom or pan.
    void ZoomReset();
    bool IsZoomed() const { return !FHistory.isEmpty(); }
    int ZoomHistoryCount() const { return int(FHistory.size()); }
    // Forgets the history without touching the axes.
    void ClearZoomHistory()
    {
        FHistory.clear();
        FZoomedState.clear();
    }

    // Repaints only the overlay layer (cursors, markers, after-draw texts).
    void RepaintOverlay();

    // The chart drawn into a new image of the given size, hooks and overlays included.
    // An empty or absurd size gives a null image. The widget itself is not changed.
    QImage RenderToImage(const QSize &size, const QColor &background = Qt::white);
    QImage RenderToImage() { return RenderToImage(size(), BackgroundColor()); }
    // The chart as a picture for a report or a printout, on white: without the overlay
    // layer, whose cursors, markers, value rows and badges belong to the screen.
    QImage RenderPicture(const QSize &size);
    QColor BackgroundColor() const;
    // Writes the chart at its current size as JPEG data, whole or not at all.
    bool SaveAsJpeg(const QString &sFileName, QString *psError = nullptr, int iQuality = 90);
    // Writes an image in a format Qt knows ("JPG", "PNG", "BMP"), whole or not at all.
    static bool SaveImageFile(const QImage &image, const QString &sFileName, const char *format,
                              int iQuality, QString *psError);
    // Puts the chart at its current size on the clipboard.
    void CopyToClipboard();

    // Pixel position of an axis line (x for vertical axes, y for horizontal ones).
    int AxisPixelPosition(const QCPAxis *axis) const;
    // Values at the first and last pixel of an axis.
    double FirstPixelValue(const QCPAxis *axis) const;
    double LastPixelValue(const QCPAxis *axis) const;
    bool PlotContains(const QPointF &pixel) const;

    // Text of a key value for cursor and band labels; by default the date pattern of the
    // bottom axis when it has a date ticker, else the number.
    void SetKeyTextFormatter(std::function<QString(double)> formatter)
    {
        FKeyText = std::move(formatter);
    }
    QString KeyText(double dKey) const;

signals:
    // Before the layout of every drawing: axes and series may still change.
    void BeforeDrawChart();
    // After the layout, before anything is drawn: pixel positions are those of this drawing.
    void BeforeDrawSeries();
    // On top of everything, in widget repaints, overlay repaints and rendered images alike.
    void AfterDraw(QCPPainter *painter);
    void Zoomed(const QRect &pixelRect);
    void UndoZoomed();
    void Scrolled();
    void MouseEnter();
    void MouseLeave();

protected:
    void updateLayout() override;
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    struct TAxisState {
        QPointer<QCPAxis> Axis;
        QCPRange Range;
        bool bAutomatic = false;
    };
    using TAxesState = QList<TAxisState>;

    enum class TGesture { None, Zoom, Pan };

    bool HiddenInShownWindow() const;
    TAxesState SaveAxes() const;
    void RestoreAxes(const TAxesState &state);
    QList<QCPAxis *> KeyAxes() const;

    QList<QPointer<QCPAxis>> FAutomaticAxes;
    int FAutomaticMarginPixels = 0;
    struct TAxisMargins {
        QPointer<QCPAxis> Axis;
        int iLow = 0, iHigh = 0;
    };
    QList<TAxisMargins> FAxisMargins;
    QList<QPointer<QCPAxis>> FZoomValueAxes;
    bool FZoomEnabled = false;
    Qt::Orientations FZoomOrientations = Qt::Horizontal | Qt::Vertical;
    Qt::Orientations FPanOrientations;
    bool FZoomHistoryEnabled = true;
    int FMinZoomPixels = 16;
    QList<TAxesState> FHistory;
    // The axes as the last zoom or pan left them.
    TAxesState FZoomedState;

    TGesture FGesture = TGesture::None;
    QPoint FGestureStart;
    QPoint FGestureLast;

    TChartOverlayItem *FAfterDrawItem = nullptr;
    TChartOverlayItem *FZoomRectItem = nullptr;
    QRect FZoomRect;
    bool FInLayout = false;
    bool FReplotQueued = false;
    bool FStale = false;
    std::function<QString(double)> FKeyText;

    friend class TChartOverlayItem;
};
