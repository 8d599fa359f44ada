/*
 * Extends QCustomPlot with axes that fit themselves to the visible data with optional pixel
 * margins, a left-drag zoom rectangle with a history to step back through, right-drag panning, and
 * rendering to images, files and the clipboard. updateLayout refits the automatic ranges before
 * each layout and repeats the layout until the plot rectangle settles, emitting BeforeDrawChart
 * before it and BeforeDrawSeries after it. Zoom and pan push the earlier axis state onto FHistory
 * and keep the state they leave behind in FZoomedState, which RestoreAxes compares against so that
 * axes code has moved since are left alone. Queued replots are merged into one and put off while
 * the chart is hidden in a shown window. Two items on the buffered overlay layer draw the zoom
 * rectangle and the AfterDraw hook.
 */
#include "TChart.h"

#include "TDateTimeTicker.h"
#include "WholeFile.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImageWriter>
#include <cmath>

const QString TChart::BandsLayer = QStringLiteral("bands");
const QString TChart::ToolsLayer = QStringLiteral("tools");
const QString TChart::OverlayLayer = QStringLiteral("overlay");

// A layerable of the chart itself, drawn through a function: the after-draw hook and the
// zoom rectangle.
class TChartOverlayItem : public QCPLayerable
{
public:
    // The item is parented to chart and put on its overlay layer; draw runs on every repaint of
    // that layer.
    TChartOverlayItem(TChart *chart, std::function<void(QCPPainter *)> draw)
        : QCPLayerable(chart, TChart::OverlayLayer), FDraw(std::move(draw))
    {
    }

    // Keeps the item drawn after every other item of its layer.
    void BringToFront()
    {
        // moveToLayer onto its own layer with prepend false puts the item at the end of the
        // layer's list, which is painted last.
        if (layer() && !layer()->children().isEmpty() && layer()->children().last() != this)
            moveToLayer(layer(), false);
    }

protected:
    // These items always draw antialiased, whatever the chart's antialiasing settings.
    void applyDefaultAntialiasingHint(QCPPainter *painter) const override
    {
        painter->setAntialiasing(true);
    }
    void draw(QCPPainter *painter) override { FDraw(painter); }

private:
    std::function<void(QCPPainter *)> FDraw;
};

TChart::TChart(QWidget *parent) : QCustomPlot(parent)
{
    // Move events arrive even with no button held, so code that follows the hover position gets
    // them.
    setMouseTracking(true);
    // QCustomPlot's own drag, wheel and selection interactions are off; zoom and pan come from the
    // mouse handlers below.
    setInteractions(QCP::Interactions());
    setSelectionRectMode(QCP::srmNone);
    setBackground(QBrush(Qt::white));

    // The bands layer sits right above the grid and is buffered, so it is not repainted when only
    // other buffered layers change.
    addLayer(BandsLayer, layer(QStringLiteral("grid")), limAbove);
    layer(BandsLayer)->setMode(QCPLayer::lmBuffered);
    addLayer(ToolsLayer, layer(QStringLiteral("main")), limAbove);
    // A layer's own replot works only on a buffered layer; buffering the overlay lets
    // RepaintOverlay redraw the zoom rectangle without a full replot.
    layer(OverlayLayer)->setMode(QCPLayer::lmBuffered);
    setCurrentLayer(QStringLiteral("main"));

    // By default xAxis and yAxis fit themselves to the data, and vertical zoom and pan act on
    // yAxis only.
    FAutomaticAxes = {xAxis, yAxis};
    FZoomValueAxes = {yAxis};

    // Draws nothing while no zoom is being dragged; mouseMoveEvent sets FZoomRect and
    // mouseReleaseEvent clears it.
    FZoomRectItem = new TChartOverlayItem(this, [this](QCPPainter *painter) {
        if (FZoomRect.isNull())
            return;
        painter->setPen(QPen(Qt::black, 1, Qt::DashLine));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(FZoomRect);
    });
    // Made last so it starts at the end of the overlay layer; updateLayout keeps it there.
    FAfterDrawItem =
        new TChartOverlayItem(this, [this](QCPPainter *painter) { emit AfterDraw(painter); });
}

TChart::~TChart() = default;

bool TChart::HiddenInShownWindow() const
{
    // A window not shown at all (a picture being made, a tool) still gets its drawings.
    return !isVisible() && window() != this && window()->isVisible();
}

void TChart::replot(QCustomPlot::RefreshPriority refreshPriority)
{
    // While one queued replot is pending, further requests return at once, so a burst of changes
    // costs one replot.
    switch (refreshPriority) {
    case rpQueuedReplot:
        if (FReplotQueued)
            return;
        FReplotQueued = true;
        // Posted with this as context, so the pending call is dropped if the chart is destroyed
        // first.
        QMetaObject::invokeMethod(
            this,
            [this] {
                FReplotQueued = false;
                // Drawn now, put on the screen by the window's next paint together with
                // whatever else changed, not by a paint of its own.
                replot(rpQueuedRefresh);
            },
            Qt::QueuedConnection);
        return;
    case rpQueuedRefresh:
        // A chart nobody can see is not drawn: FStale marks it, and showEvent draws it when it
        // appears.
        if (HiddenInShownWindow()) {
            FStale = true;
            return;
        }
        break;
    default:
        break;
    }
    // Any other priority, or a refresh that is drawn now, clears the stale mark.
    FStale = false;
    QCustomPlot::replot(refreshPriority);
}

void TChart::showEvent(QShowEvent *event)
{
    QCustomPlot::showEvent(event);
    // Drawn before the first paint shows it, not a frame later.
    if (FStale)
        replot(rpQueuedRefresh);
}

void TChart::SetAxisAutomatic(QCPAxis *axis, bool bAutomatic)
{
    if (!axis)
        return;
    // Also drops axes that were deleted; removing before appending keeps each axis in the list at
    // most once.
    FAutomaticAxes.removeIf([axis](const QPointer<QCPAxis> &p) { return !p || p == axis; });
    if (bAutomatic)
        FAutomaticAxes.append(axis);
}

bool TChart::IsAxisAutomatic(const QCPAxis *axis) const
{
    return axis && std::any_of(FAutomaticAxes.begin(), FAutomaticAxes.end(),
                               [axis](const QPointer<QCPAxis> &p) { return p == axis; });
}

// Unites the key or value ranges of the visible plottables that use axis; returns false and leaves
// range untouched when none has finite data.
bool TChart::DataRange(const QCPAxis *axis, QCPRange &range) const
{
    bool bFound = false;
    for (int i = 0; i < plottableCount(); ++i) {
        // plottable() is not const, hence the cast; the series is only read.
        QCPAbstractPlottable *series = const_cast<TChart *>(this)->plottable(i);
        if (!series || !series->realVisibility())
            continue;
        bool bHasData = false;
        QCPRange seriesRange;
        if (series->keyAxis() == axis)
            seriesRange = series->getKeyRange(bHasData);
        else if (series->valueAxis() == axis)
            seriesRange = series->getValueRange(bHasData);
        else
            continue;
        // Series with no data or with infinite or NaN bounds are skipped so they cannot stretch
        // the range without limit.
        if (!bHasData || !std::isfinite(seriesRange.lower) || !std::isfinite(seriesRange.upper))
            continue;
        if (!bFound)
            range = seriesRange;
        else
            range.expand(seriesRange);
        bFound = true;
    }
    return bFound;
}

QCPRange PaddedRange(const QCPRange &Range, double dAxisPixels, double dMarginPixels)
{
    return PaddedRange(Range, dAxisPixels, dMarginPixels, dMarginPixels);
}

QCPRange PaddedRange(const QCPRange &Range, double dAxisPixels, double dLowPixels,
                     double dHighPixels)
{
    const double span = Range.upper - Range.lower;
    // An empty or reversed range, a negative margin, no margin at all, or an axis no longer than
    // both margins leaves Range as it is; the negated tests also catch NaN.
    if (!(span > 0) || !(dLowPixels >= 0) || !(dHighPixels >= 0) ||
        !(dLowPixels + dHighPixels > 0) || !(dAxisPixels > dLowPixels + dHighPixels))
        return Range;
    const double perPixel = span / (dAxisPixels - dLowPixels - dHighPixels);
    return QCPRange(Range.lower - dLowPixels * perPixel, Range.upper + dHighPixels * perPixel);
}

void TChart::SetAutomaticMarginPixels(QCPAxis *axis, int iLowPixels, int iHighPixels)
{
    // Keeps one entry per axis and drops entries of deleted axes; a null axis only cleans up.
    FAxisMargins.removeIf([axis](const TAxisMargins &m) { return !m.Axis || m.Axis == axis; });
    if (axis)
        FAxisMargins.append({axis, iLowPixels, iHighPixels});
}

void TChart::ApplyAutomaticRanges()
{
    // Only axes still alive and with visible data get a new range; the others keep theirs.
    for (const QPointer<QCPAxis> &axis : std::as_const(FAutomaticAxes)) {
        if (!axis)
            continue;
        QCPRange range;
        if (!DataRange(axis, range))
            continue;
        // A single value still needs a range an axis can show.
        if (!(range.upper - range.lower > std::abs(range.lower) * 1e-14)) {
            // Example: values all equal to 5 give the range 4..6.
            range.lower -= 1;
            range.upper += 1;
        }
        // The chart-wide margin holds unless an entry in FAxisMargins names this axis.
        int low = FAutomaticMarginPixels, high = FAutomaticMarginPixels;
        for (const TAxisMargins &m : std::as_const(FAxisMargins))
            if (m.Axis == axis) {
                low = m.iLow;
                high = m.iHigh;
            }
        // Margins are pixels along the axis, so horizontal axes use the plot's width and vertical
        // ones its height.
        if ((low > 0 || high > 0) && axis->axisRect()) {
            const QRect plot = axis->axisRect()->rect();
            const bool bHorizontal = axis->orientation() == Qt::Horizontal;
            range = PaddedRange(range, bHorizontal ? plot.width() : plot.height(), low, high);
        }
        axis->setRange(range);
    }
}

void TChart::SetValueAxisLock(bool bLocked)
{
    // Locked, zoom acts on the keys only; unlocked, on both directions. Pan follows only when it
    // is enabled at all, so a disabled pan stays disabled.
    const Qt::Orientations orientations =
        bLocked ? Qt::Orientations(Qt::Horizontal) : (Qt::Horizontal | Qt::Vertical);
    FZoomOrientations = orientations;
    if (FPanOrientations)
        FPanOrientations = orientations;
}

void TChart::SetZoomValueAxes(const QList<QCPAxis *> &axes)
{
    // Null axes are skipped; the list holds QPointers, so a deleted axis drops out of
    // ZoomValueAxes.
    FZoomValueAxes.clear();
    for (QCPAxis *axis : axes)
        if (axis)
            FZoomValueAxes.append(axis);
}

QList<QCPAxis *> TChart::ZoomValueAxes() const
{
    QList<QCPAxis *> axes;
    for (const QPointer<QCPAxis> &axis : FZoomValueAxes)
        if (axis)
            axes.append(axis);
    return axes;
}

QList<QCPAxis *> TChart::KeyAxes() const
{
    // The bottom and top axes of the main axis rect are the key axes; empty when there is no axis
    // rect.
    return axisRect() ? axisRect()->axes(QCPAxis::atBottom | QCPAxis::atTop) : QList<QCPAxis *>();
}

TChart::TAxesState TChart::SaveAxes() const
{
    TAxesState state;
    if (!axisRect())
        return state;
    // Records every axis of the main axis rect with its range and whether it fits itself.
    for (QCPAxis *axis : axisRect()->axes())
        state.append({axis, axis->range(), IsAxisAutomatic(axis)});
    return state;
}

void TChart::RestoreAxes(const TAxesState &state)
{
    for (const TAxisState &item : state) {
        if (!item.Axis)
            continue;
        // An axis that code has set since the last zoom or pan (a new sensor fitted to it,
        // a new window) keeps what the code gave it.
        const auto zoomed =
            std::find_if(FZoomedState.begin(), FZoomedState.end(),
                         [&item](const TAxisState &z) { return z.Axis == item.Axis; });
        if (zoomed != FZoomedState.end() && zoomed->Range != item.Axis->range())
            continue;
        // The automatic flag comes back too, so an axis that fitted itself before the zoom refits
        // at the next layout.
        item.Axis->setRange(item.Range);
        SetAxisAutomatic(item.Axis, item.bAutomatic);
    }
}

bool TChart::ZoomToPixelRect(const QRect &rect)
{
    // normalized() gives a drag in any direction a positive width and height.
    const QRect r = rect.normalized();
    const bool bHorizontal = FZoomOrientations & Qt::Horizontal;
    const bool bVertical = FZoomOrientations & Qt::Vertical;
    if (!bHorizontal && !bVertical)
        return false;
    // A drag shorter than FMinZoomPixels along the zoom direction counts as a click. With
    // horizontal zoom the width decides; the height test below then only skips the vertical part.
    if ((bHorizontal && r.width() < FMinZoomPixels) ||
        (!bHorizontal && r.height() < FMinZoomPixels))
        return false;

    // With history off only the first state is kept, so ZoomBack and ZoomReset both return to the
    // axes from before zooming began.
    if (FZoomHistoryEnabled || FHistory.isEmpty())
        FHistory.append(SaveAxes());
    if (bHorizontal) {
        for (QCPAxis *axis : KeyAxes()) {
            SetAxisAutomatic(axis, false);
            // The pixels at the rectangle's left and right become the key range;
            // sanitizedForLinScale puts lower below upper.
            axis->setRange(QCPRange(axis->pixelToCoord(r.left()), axis->pixelToCoord(r.right()))
                               .sanitizedForLinScale());
        }
    }
    if (bVertical && r.height() >= FMinZoomPixels) {
        for (QCPAxis *axis : ZoomValueAxes()) {
            SetAxisAutomatic(axis, false);
            axis->setRange(QCPRange(axis->pixelToCoord(r.bottom()), axis->pixelToCoord(r.top()))
                               .sanitizedForLinScale());
        }
    }
    emit Zoomed(r);
    // The axes as this zoom left them; RestoreAxes skips any axis whose range has since moved away
    // from this.
    FZoomedState = SaveAxes();
    replot(rpQueuedReplot);
    return true;
}

void TChart::PanByPixels(const QPointF &delta)
{
    if (!FPanOrientations || delta.isNull())
        return;
    // Panning saves only the first state, so a whole series of pans is undone in one step.
    if (FHistory.isEmpty())
        FHistory.append(SaveAxes());
    auto pan = [this](QCPAxis *axis, double dFrom, double dTo) {
        SetAxisAutomatic(axis, false);
        // The shift is the coordinate distance from pixel 0 to pixel delta, so the content follows
        // the mouse. Example: 10 px right on 2 units per pixel gives 0 - 20 = -20, moving the
        // range 20 units down.
        const double dShift = axis->pixelToCoord(dFrom) - axis->pixelToCoord(dTo);
        // NaN or infinite shifts from degenerate axes are ignored.
        if (std::isfinite(dShift))
            axis->moveRange(dShift);
    };
    if (FPanOrientations & Qt::Horizontal && delta.x() != 0)
        for (QCPAxis *axis : KeyAxes())
            pan(axis, 0, delta.x());
    if (FPanOrientations & Qt::Vertical && delta.y() != 0)
        for (QCPAxis *axis : ZoomValueAxes())
            pan(axis, 0, delta.y());
    emit Scrolled();
    FZoomedState = SaveAxes();
    replot(rpQueuedReplot);
}

bool TChart::ZoomBack()
{
    if (FHistory.isEmpty())
        return false;
    // With history on each call undoes one zoom; off, the single saved state is restored and the
    // history emptied.
    if (FZoomHistoryEnabled) {
        RestoreAxes(FHistory.takeLast());
    } else {
        RestoreAxes(FHistory.first());
        FHistory.clear();
    }
    // An empty history means the chart counts as unzoomed; otherwise the restored axes become the
    // reference RestoreAxes compares against.
    FZoomedState = FHistory.isEmpty() ? TAxesState() : SaveAxes();
    emit UndoZoomed();
    replot(rpQueuedReplot);
    return true;
}

void TChart::ZoomReset()
{
    // Returns to the axes before the first zoom or pan and forgets all later steps.
    if (!FHistory.isEmpty()) {
        RestoreAxes(FHistory.first());
        FHistory.clear();
    }
    FZoomedState.clear();
    emit UndoZoomed();
    replot(rpQueuedReplot);
}

void TChart::RepaintOverlay()
{
    if (QCPLayer *overlay = layer(OverlayLayer))
        overlay->replot();
}

QColor TChart::BackgroundColor() const
{
    // A gradient or pattern has no single color, so white stands in.
    return mBackgroundBrush.style() == Qt::SolidPattern ? mBackgroundBrush.color()
                                                        : QColor(Qt::white);
}

QImage TChart::RenderToImage(const QSize &size, const QColor &background)
{
    // Each side must be 1 to 16384 pixels; any other size gives a null image.
    constexpr int kMaxSide = 16384;
    if (size.width() <= 0 || size.height() <= 0 || size.width() > kMaxSide ||
        size.height() > kMaxSide)
        return QImage();
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return image;
    image.fill(background);
    // The chart's background is swapped for the requested color while drawing and put back
    // afterwards.
    const QBrush oldBrush = mBackgroundBrush;
    mBackgroundBrush = QBrush(background);
    {
        // Scoped so the painter has finished before the background is restored and the image is
        // converted.
        QCPPainter painter(&image);
        toPainter(&painter, size.width(), size.height());
    }
    mBackgroundBrush = oldBrush;
    // The layout of the image must not stay behind for pixel lookups on the widget.
    QCustomPlot::updateLayout();
    // An opaque background needs no alpha channel, so the image becomes plain RGB32.
    if (background.alpha() == 255)
        image.convertTo(QImage::Format_RGB32);
    return image;
}

QImage TChart::RenderPicture(const QSize &size)
{
    QCPLayer *overlay = layer(OverlayLayer);
    const bool shown = overlay && overlay->visible();
    // Puts the overlay layer's visibility back when RenderPicture returns, also when rendering
    // throws.
    struct TRestore {
        QCPLayer *pLayer;
        bool bShown;
        ~TRestore()
        {
            if (pLayer)
                pLayer->setVisible(bShown);
        }
    } restore{overlay, shown};
    // The zoom rectangle and the AfterDraw item live on the overlay layer and are left out of the
    // picture.
    if (overlay)
        overlay->setVisible(false);
    return RenderToImage(size, Qt::white);
}

bool TChart::SaveImageFile(const QImage &image, const QString &sFileName, const char *format,
                           int iQuality, QString *psError)
{
    auto fail = [psError](const QString &sMessage) {
        if (psError)
            *psError = sMessage;
        return false;
    };
    if (image.isNull())
        return fail(QStringLiteral("There is no image to write."));
    // The image is encoded into memory first, so an encoder failure writes nothing to sFileName.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(iQuality);
    if (!writer.write(image))
        return fail(QStringLiteral("Cannot write \"%1\": %2").arg(sFileName, writer.errorString()));
    // WriteFileWhole reports a failure as a non-empty message.
    if (const QString error = WriteFileWhole(sFileName, bytes); !error.isEmpty())
        return fail(QStringLiteral("Cannot write \"%1\": %2").arg(sFileName, error));
    return true;
}

bool TChart::SaveAsJpeg(const QString &sFileName, QString *psError, int iQuality)
{
    const QImage image = RenderToImage(size(), Qt::white);
    return SaveImageFile(image.convertToFormat(QImage::Format_RGB32), sFileName, "JPG", iQuality,
                         psError);
}

void TChart::CopyToClipboard()
{
    // The clipboard copy keeps the chart's own background; saved JPEGs use white.
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setImage(RenderToImage(size(), BackgroundColor()));
}

int TChart::AxisPixelPosition(const QCPAxis *axis) const
{
    if (!axis || !axis->axisRect())
        return 0;
    const QCPAxisRect *rect = axis->axisRect();
    switch (axis->axisType()) {
    case QCPAxis::atLeft:
        // Left and top axes lie offset pixels outside the rect's edge, right and bottom ones
        // beyond it; the result is the axis line's position across its orientation.
        return rect->left() - axis->offset();
    case QCPAxis::atRight:
        return rect->right() + axis->offset();
    case QCPAxis::atTop:
        return rect->top() - axis->offset();
    case QCPAxis::atBottom:
        return rect->bottom() + axis->offset();
    }
    return 0;
}

double TChart::FirstPixelValue(const QCPAxis *axis) const
{
    if (!axis || !axis->axisRect())
        return 0;
    const QCPAxisRect *rect = axis->axisRect();
    // Horizontal axes begin at the rect's left edge, vertical ones at its bottom, where pixel y is
    // largest.
    return axis->orientation() == Qt::Horizontal ? axis->pixelToCoord(rect->left())
                                                 : axis->pixelToCoord(rect->bottom());
}

double TChart::LastPixelValue(const QCPAxis *axis) const
{
    if (!axis || !axis->axisRect())
        return 0;
    const QCPAxisRect *rect = axis->axisRect();
    return axis->orientation() == Qt::Horizontal ? axis->pixelToCoord(rect->right())
                                                 : axis->pixelToCoord(rect->top());
}

bool TChart::PlotContains(const QPointF &pixel) const
{
    return axisRect() && axisRect()->rect().contains(pixel.toPoint());
}

QString TChart::KeyText(double dKey) const
{
    // A formatter set on the chart comes first, then a date-time ticker on xAxis; otherwise the
    // key with 10 significant digits.
    if (FKeyText)
        return FKeyText(dKey);
    if (xAxis)
        if (auto ticker = xAxis->ticker().dynamicCast<TDateTimeTicker>())
            return ticker->Label(dKey);
    return QString::number(dKey, 'g', 10);
}

void TChart::updateLayout()
{
    // A call made while a layout is running, say from a handler of BeforeDrawChart, only lays out,
    // so ranges are not refitted and the signals not emitted again.
    if (FInLayout) {
        QCustomPlot::updateLayout();
        return;
    }
    FInLayout = true;
    emit BeforeDrawChart();
    ApplyAutomaticRanges();
    QRect oldPlot = axisRect() ? axisRect()->rect() : QRect();
    QCustomPlot::updateLayout();
    // Ticks and the automatic ranges' pixel margins are made before the plot gets its new
    // size; when the size changed, a second pass fits them to it, so that what is drawn
    // depends on the size drawn at, not on the one before.
    // With pixel margins the range depends on the plot's size and the axes' numbers on the
    // range: a few passes settle both, whatever size was drawn at before.
    QRect plot = axisRect() ? axisRect()->rect() : QRect();
    // Bounded to three extra passes, so a size that keeps changing cannot loop for ever.
    for (int pass = 0; pass < 3 && axisRect() && plot != oldPlot; ++pass) {
        oldPlot = plot;
        ApplyAutomaticRanges();
        QCustomPlot::updateLayout();
        plot = axisRect()->rect();
    }
    // Items added to the overlay layer since would paint over the AfterDraw item; moving it to the
    // end keeps it on top.
    FAfterDrawItem->BringToFront();
    emit BeforeDrawSeries();
    FInLayout = false;
}

void TChart::mousePressEvent(QMouseEvent *event)
{
    // The base handler runs first so that mMouseEventLayerable names the item that took this
    // press.
    QCustomPlot::mousePressEvent(event);
    FGesture = TGesture::None;
    // A handler of the press opened a menu: the menu has the mouse now, and a zoom begun
    // here would never see its release.
    if (QApplication::activePopupWidget())
        return;
    // A tool under the mouse (band, draggable cursor) owns this press.
    if (mMouseEventLayerable && !qobject_cast<QCPAxisRect *>(mMouseEventLayerable.data()))
        return;
    // A press outside the plot rectangle, on an axis for example, starts no gesture.
    if (!PlotContains(event->position()))
        return;
    if (event->button() == Qt::LeftButton && FZoomEnabled && FZoomOrientations) {
        FGesture = TGesture::Zoom;
    } else if (event->button() == Qt::RightButton && FPanOrientations) {
        FGesture = TGesture::Pan;
    }
    // Set for every press; only a gesture chosen above uses them.
    FGestureStart = FGestureLast = event->position().toPoint();
}

void TChart::mouseMoveEvent(QMouseEvent *event)
{
    QCustomPlot::mouseMoveEvent(event);
    const QPoint pos = event->position().toPoint();
    if (FGesture == TGesture::Zoom) {
        // The dashed rectangle follows the mouse; only the overlay layer is redrawn.
        FZoomRect = QRect(FGestureStart, pos).normalized();
        RepaintOverlay();
    } else if (FGesture == TGesture::Pan) {
        // Pans by the movement since the last event, so each move shifts by its own step.
        PanByPixels(pos - FGestureLast);
    }
    FGestureLast = pos;
}

void TChart::mouseReleaseEvent(QMouseEvent *event)
{
    // Cleared first, so nothing run by the zoom below sees a gesture still going.
    const TGesture gesture = FGesture;
    FGesture = TGesture::None;
    if (gesture == TGesture::Zoom) {
        FZoomRect = QRect();
        const QPoint end = event->position().toPoint();
        const bool bHorizontal = FZoomOrientations & Qt::Horizontal;
        const QPoint drag = end - FGestureStart;
        // Direction is judged along the zoom direction: a leftward drag, or an upward one when
        // only vertical zoom is on, steps back.
        const bool bBackwards = bHorizontal ? drag.x() < 0 : drag.y() < 0;
        const int iLength = bHorizontal ? std::abs(drag.x()) : std::abs(drag.y());
        // A backward drag shorter than FMinZoomPixels does nothing; forward drags go to
        // ZoomToPixelRect, which applies its own minimum.
        if (bBackwards && iLength >= FMinZoomPixels)
            ZoomBack();
        else if (!bBackwards)
            ZoomToPixelRect(QRect(FGestureStart, end));
        // Removes the rectangle from the screen whatever the drag did.
        RepaintOverlay();
    }
    // The base handler runs last, after the zoom has been applied.
    QCustomPlot::mouseReleaseEvent(event);
}

void TChart::enterEvent(QEnterEvent *event)
{
    QCustomPlot::enterEvent(event);
    emit MouseEnter();
}

void TChart::leaveEvent(QEvent *event)
{
    QCustomPlot::leaveEvent(event);
    emit MouseLeave();
}
