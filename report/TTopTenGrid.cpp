/*
 * Shows the rows of a data set through a table model, either as a scrolling QTableView for the
 * screen or, in print layout, as a table the widget paints itself. BuildColumns fixes the column
 * list (field, caption, number pattern, width, descending mark), and ApplyColumns puts that list
 * on the view; a model reset reruns ApplyColumns. FitToContent then sizes the shown columns from
 * their captions and CellText, and fixes the height at ten rows. It reruns on this widget's
 * resize, on the view's viewport resize and after ApplyColumns, though never in print layout. The
 * free width functions hold the arithmetic so it can be used without a widget.
 */
#include "TTopTenGrid.h"

#include "TClientDataSet.h"
#include "TDataSetTableModel.h"
#include "ToolkitFormat.h"

#include <QEvent>
#include <QHeaderView>
#include <QPainter>
#include <QPolygonF>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace
{

// Shows a column's numbers with its display format.
class TFormatDelegate : public QStyledItemDelegate
{
public:
    TFormatDelegate(const QString &sFormat, QObject *pParent)
        : QStyledItemDelegate(pParent), FFormat(sFormat)
    {
    }
    // The locale is ignored. An invalid value shows as an empty cell; any other value is converted
    // to double and formatted with the column's pattern.
    QString displayText(const QVariant &value, const QLocale &locale) const override
    {
        Q_UNUSED(locale);
        return value.isValid() ? ToolkitFormat::FormatFloat(FFormat, value.toDouble()) : QString();
    }
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // The text is built from the raw value rather than the model's display text, so the screen
        // shows the same formatted number that CellText measures and prints. A cell with no raw
        // value stays empty.
        const QVariant raw = index.data(TDataSetTableModel::RawValueRole);
        option->text = raw.isValid() ? displayText(raw, option->locale) : QString();
        option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
    }

private:
    QString FFormat;
};

} // namespace

// Each column gets the same whole share of the shortfall. For example, {25,120,120} with a minimum
// of 645 sums to 265, so each column gains 380/3 = 126, giving {151,246,246}: 643 in total, with
// the remainder of 2 dropped. An empty vector or a sum already at the minimum is left alone.
void WidenColumnsToFit(std::vector<int> &Widths, int iMinTotal)
{
    if (Widths.empty())
        return;
    int sum = 0;
    for (int w : Widths)
        sum += w;
    if (sum >= iMinTotal)
        return;
    const int extra = (iMinTotal - sum) / int(Widths.size());
    for (int &w : Widths)
        w += extra;
}

std::vector<int> FitColumnWidths(const std::vector<int> &Widths,
                                 const std::vector<int> &ContentWidths, int iMinTotal)
{
    std::vector<int> w = Widths;
    // Only indices present in both vectors are compared. A given width with no content entry keeps
    // its value, and extra content entries are ignored.
    for (size_t i = 0; i < w.size() && i < ContentWidths.size(); ++i)
        w[i] = std::max(w[i], ContentWidths[i]);
    WidenColumnsToFit(w, iMinTotal);
    return w;
}

// Negative inputs are clamped to zero, and the sum is kept in a long long so that c * iWidth
// cannot overflow in the shrinking branch. Growing example: content {100,200} at width 400 gets 50
// each, giving {150,250}. Shrinking example: {300,300} at 400 becomes 300*400/600 = 200 each.
std::vector<int> ShareColumnWidths(const std::vector<int> &ContentWidths, int iWidth)
{
    std::vector<int> w = ContentWidths;
    if (w.empty())
        return w;
    iWidth = std::max(0, iWidth);
    long long sum = 0;
    for (int &c : w) {
        c = std::max(0, c);
        sum += c;
    }
    const int n = int(w.size());
    if (sum <= iWidth) {
        const int extra = int((iWidth - sum) / n);
        for (int &c : w)
            c += extra;
    } else {
        for (int &c : w)
            c = int(c * (long long)iWidth / sum);
    }
    // Truncation can leave the total short, so the last column is set to what the others leave.
    // For example, {100,100,100} shrunk to 200 gives 66 and 66, and the last column becomes 200 -
    // 132 = 68.
    int used = 0;
    for (int i = 0; i + 1 < n; ++i)
        used += w[size_t(i)];
    w.back() = std::max(0, iWidth - used);
    return w;
}

namespace
{

// The header's sort mark points down on a descending column and up on an ascending one, as
// the printed table's mark does, whatever way the style would turn it (some styles turn
// Qt's descending mark upwards).
class TSortMarkStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement Element, const QStyleOption *pOption, QPainter *pPainter,
                       const QWidget *pWidget) const override
    {
        // Only the header arrow of a QHeaderView with a header style option is redrawn; every
        // other element goes to the wrapped style unchanged.
        const auto *header = qobject_cast<const QHeaderView *>(pWidget);
        if (Element != PE_IndicatorHeaderArrow || !header ||
            !qstyleoption_cast<const QStyleOptionHeader *>(pOption)) {
            QProxyStyle::drawPrimitive(Element, pOption, pPainter, pWidget);
            return;
        }
        const QRectF r = pOption->rect;
        // The triangle is at most 9 pixels across and never larger than the rect. At 2 pixels or
        // less nothing is drawn at all.
        const double side = std::min({r.width(), r.height(), 9.0});
        if (side <= 2)
            return;
        const QPointF c = r.center();
        const double h = side / 2;
        // The direction is read from the header itself, not from the style option.
        const bool down = header->sortIndicatorOrder() == Qt::DescendingOrder;
        QPolygonF mark;
        if (down)
            mark << QPointF(c.x() - h, c.y() - h / 2) << QPointF(c.x() + h, c.y() - h / 2)
                 << QPointF(c.x(), c.y() + h / 2 + 1);
        else
            mark << QPointF(c.x() - h, c.y() + h / 2) << QPointF(c.x() + h, c.y() + h / 2)
                 << QPointF(c.x(), c.y() - h / 2 - 1);
        // The painter is saved and restored so that the header's own drawing after this call keeps
        // its pen, brush and hints.
        pPainter->save();
        pPainter->setRenderHint(QPainter::Antialiasing);
        pPainter->setPen(Qt::NoPen);
        pPainter->setBrush(pOption->palette.windowText());
        pPainter->drawPolygon(mark);
        pPainter->restore();
    }
};

} // namespace

TTopTenGrid::TTopTenGrid(TClientDataSet *pDataSet, QWidget *pParent)
    : QWidget(pParent), FModel(new TDataSetTableModel(pDataSet, this))
{
    setObjectName(QStringLiteral("cxGrid1"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    cxGrid1DBTableView1 = new QTableView(this);
    cxGrid1DBTableView1->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
    cxGrid1DBTableView1->setModel(FModel);
    // No row number column is shown. Editing is off and a click selects the whole row.
    cxGrid1DBTableView1->verticalHeader()->hide();
    cxGrid1DBTableView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid1DBTableView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid1DBTableView1->horizontalHeader()->setDefaultSectionSize(DefaultColumnWidth);
    // The last section does not stretch, because FitToContent spreads the viewport width over all
    // the columns.
    cxGrid1DBTableView1->horizontalHeader()->setStretchLastSection(false);
    // The proxy wraps a fresh instance of the widget's current style, found by name. Parenting it
    // to the header deletes it together with the header.
    auto *marks = new TSortMarkStyle(QStyleFactory::create(style()->name()));
    marks->setParent(cxGrid1DBTableView1->horizontalHeader());
    cxGrid1DBTableView1->horizontalHeader()->setStyle(marks);
    // A value on two lines reads as two values.
    cxGrid1DBTableView1->setWordWrap(false);
    cxGrid1DBTableView1->setTextElideMode(Qt::ElideNone);
    layout->addWidget(cxGrid1DBTableView1);
    // The table's inner area gets its width after this widget's own resize, and only when
    // shown (a load while the report is hidden, a picture taken offscreen): the columns fill
    // the width it has then.
    cxGrid1DBTableView1->viewport()->installEventFilter(this);
    // Rebuilt with the table's fields; a new structure shows every field until then.
    connect(FModel, &QAbstractItemModel::modelReset, this, &TTopTenGrid::ApplyColumns);
}

void TTopTenGrid::BuildColumns(int iOrderBy, const QString &sIntDec, const QString &sAccDec,
                               const QString &sDBCDec)
{
    // Each pattern gets two sections separated by ';', the second wrapping the first in
    // parentheses. For example, "0.00" becomes "0.00;(0.00)". The acceleration and ToT patterns
    // also carry their unit in both sections.
    const QString iot = sIntDec + QStringLiteral(";(") + sIntDec + QStringLiteral(")");
    const QString acc = sAccDec + QStringLiteral(" g;(") + sAccDec + QStringLiteral(" g)");
    const QString tot = sDBCDec + QStringLiteral(" msec;(") + sDBCDec + QStringLiteral(" msec)");
    // iOrderBy selects which column is marked descending: 0 is IoT max, 1 IoT total, 2 ToT max, 3
    // ToT total and 4 Acceleration max. Any other value marks no column.
    FColumns = {
        {QStringLiteral("ID"), QStringLiteral("ID"), QString(), 25, false},
        {QStringLiteral("Timestamp"), QStringLiteral("Timestamp"), QString(), 120, false},
        {QStringLiteral("IoT max"), QStringLiteral("IoT max"), iot, 120, iOrderBy == 0},
        {QStringLiteral("Acceleration max"), QStringLiteral("Acceleration max"), acc, 120,
         iOrderBy == 4},
        {QStringLiteral("IoT total"), QStringLiteral("IoT total"), iot, 120, iOrderBy == 1},
        {QStringLiteral("ToT max"), QStringLiteral("ToT max"), tot, DefaultColumnWidth,
         iOrderBy == 2},
        {QStringLiteral("ToT total"), QStringLiteral("ToT total"), tot, DefaultColumnWidth,
         iOrderBy == 3},
    };
    std::vector<int> widths;
    for (const TColumn &c : FColumns)
        widths.push_back(c.iWidth);
    // With these widths the sum is 25 + 4*120 + 2*80 = 665, which already reaches MinTotalWidth
    // (645), so nothing widens unless the constants change.
    WidenColumnsToFit(widths, MinTotalWidth);
    for (size_t i = 0; i < FColumns.size(); ++i)
        FColumns[i].iWidth = widths[i];
    ApplyColumns();
}

void TTopTenGrid::ApplyColumns()
{
    QHeaderView *header = cxGrid1DBTableView1->horizontalHeader();
    // Every model column is hidden first, so fields missing from FColumns stay hidden. Old format
    // delegates are detached and deleted later, so that a column losing its pattern shows the
    // plain text again.
    for (int c = 0; c < FModel->columnCount(); ++c) {
        cxGrid1DBTableView1->setColumnHidden(c, true);
        if (QAbstractItemDelegate *d = cxGrid1DBTableView1->itemDelegateForColumn(c)) {
            cxGrid1DBTableView1->setItemDelegateForColumn(c, nullptr);
            d->deleteLater();
        }
    }
    header->setSortIndicatorShown(false);
    int visual = 0;
    for (const TColumn &col : FColumns) {
        const int logical = FModel->ColumnOfField(col.sField);
        // A listed field the model lacks is skipped. The visual index counts only the fields that
        // were found, so the shown columns are packed in list order.
        if (logical < 0)
            continue;
        cxGrid1DBTableView1->setColumnHidden(logical, false);
        header->moveSection(header->visualIndex(logical), visual++);
        FModel->setHeaderData(logical, Qt::Horizontal, col.sCaption, Qt::DisplayRole);
        cxGrid1DBTableView1->setColumnWidth(logical, col.iWidth);
        if (!col.sDisplayFormat.isEmpty())
            cxGrid1DBTableView1->setItemDelegateForColumn(
                logical, new TFormatDelegate(col.sDisplayFormat, cxGrid1DBTableView1));
        // The indicator is hidden above and shown again only for a marked column the model has.
        if (col.bSortedDescending) {
            header->setSortIndicatorShown(true);
            header->setSortIndicator(logical, Qt::DescendingOrder);
        }
    }
    FitToContent();
}

void TTopTenGrid::resizeEvent(QResizeEvent *pEvent)
{
    QWidget::resizeEvent(pEvent);
    // In print layout the view is hidden and the fixed height belongs to the page, so there is
    // nothing to refit.
    if (!FPrint)
        FitToContent();
}

void TTopTenGrid::SetPrintLayout(bool bPrint)
{
    // A repeated call changes nothing.
    if (FPrint == bPrint)
        return;
    FPrint = bPrint;
    cxGrid1DBTableView1->setVisible(!bPrint);
    if (bPrint) {
        // The screen's fixed height and widths are the screen's; the page decides here.
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        setFixedHeight(PrintHeight());
    } else {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        FitToContent();
    }
    // This makes the layouts ask for sizeHint again, which depends on FPrint.
    updateGeometry();
    update();
}

QSize TTopTenGrid::sizeHint() const
{
    if (FPrint)
        return QSize(MinTotalWidth, PrintHeight());
    // The report's page is as wide as its widest part wants: the whole table, no scrolling.
    const QSize own = QWidget::sizeHint();
    // FNeededWidth is computed from MinTotalWidth and not from the viewport, so a wider window
    // does not raise the hint and then widen the window again.
    return QSize(std::max(own.width(), FNeededWidth), own.height());
}

QSize TTopTenGrid::minimumSizeHint() const
{
    return FPrint ? QSize(0, PrintHeight()) : QWidget::minimumSizeHint();
}

int TTopTenGrid::PrintRowHeight() const
{
    // One text line plus 8 pixels: 4 of padding above and 4 below.
    return fontMetrics().height() + 8;
}

int TTopTenGrid::PrintHeight() const
{
    // The header and every row, and the rule under the last one.
    return (1 + FModel->rowCount()) * PrintRowHeight() + 1;
}

void TTopTenGrid::paintEvent(QPaintEvent *pEvent)
{
    if (!FPrint) {
        QWidget::paintEvent(pEvent);
        return;
    }
    QPainter p(this);
    const QFontMetrics fm = fontMetrics();
    constexpr int pad = 4;
    const int rows = FModel->rowCount();
    std::vector<int> content;
    for (size_t c = 0; c < FColumns.size(); ++c) {
        // The " ▼" is measured for every column, marked or not, so the mark never changes the
        // widths. The column width includes the pad of 4 on each side.
        int w = fm.horizontalAdvance(FColumns[c].sCaption + QStringLiteral(" \u25BC"));
        for (int r = 0; r < rows; ++r)
            w = std::max(w, fm.horizontalAdvance(CellText(r, int(c))));
        content.push_back(w + 2 * pad);
    }
    // Sharing width() - 1 keeps the rightmost rule, drawn at x = width() - 1, inside the widget.
    const std::vector<int> widths = ShareColumnWidths(content, width() - 1);
    const int rowHeight = PrintRowHeight();
    p.fillRect(QRect(0, 0, width() - 1, rowHeight), QColor(0xEE, 0xEE, 0xEE));
    p.setPen(QColor(0xB0, 0xB0, 0xB0));
    // There are rows + 2 horizontal rules: the top edge, one under the header and one under each
    // row.
    for (int r = 0; r <= rows + 1; ++r)
        p.drawLine(0, r * rowHeight, width() - 1, r * rowHeight);
    int x = 0;
    // There are widths.size() + 1 vertical rules: the left edge, then one after each column.
    for (size_t c = 0; c <= widths.size(); ++c) {
        p.drawLine(x, 0, x, (rows + 1) * rowHeight);
        if (c < widths.size())
            x += widths[c];
    }
    p.setPen(Qt::black);
    x = 0;
    for (size_t c = 0; c < FColumns.size(); ++c) {
        const TColumn &col = FColumns[c];
        const int w = widths[c];
        const QRect head(x + pad, 0, w - 2 * pad, rowHeight);
        const QString caption =
            col.bSortedDescending ? col.sCaption + QStringLiteral(" \u25BC") : col.sCaption;
        p.drawText(head, Qt::AlignLeft | Qt::AlignVCenter,
                   fm.elidedText(caption, Qt::ElideRight, head.width()));
        // Formatted (number) columns are right-aligned, as on screen; all others are left-aligned.
        // Text too wide for its cell is elided at the right.
        const Qt::Alignment align = col.sDisplayFormat.isEmpty() ? Qt::AlignLeft : Qt::AlignRight;
        for (int r = 0; r < rows; ++r) {
            const QRect cell(x + pad, (r + 1) * rowHeight, w - 2 * pad, rowHeight);
            p.drawText(cell, int(align | Qt::AlignVCenter),
                       fm.elidedText(CellText(r, int(c)), Qt::ElideRight, cell.width()));
        }
        x += w;
    }
}

bool TTopTenGrid::eventFilter(QObject *pWatched, QEvent *pEvent)
{
    // The event is passed on rather than consumed. This catches the viewport getting its width
    // later than this widget, for example on the first showing.
    if (!FPrint && pWatched == cxGrid1DBTableView1->viewport() && pEvent->type() == QEvent::Resize)
        FitToContent();
    return QWidget::eventFilter(pWatched, pEvent);
}

void TTopTenGrid::FitToContent()
{
    QTableView *view = cxGrid1DBTableView1;
    const QFontMetrics fm(view->font());
    // What a cell's delegate and a header section keep around their text.
    const int cellPad =
        2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1) + 6;
    const int headerPad = 2 * view->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, view) +
                          view->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, view) + 8;
    std::vector<int> given, content;
    std::vector<int> logicals;
    for (size_t c = 0; c < FColumns.size(); ++c) {
        const int logical = FModel->ColumnOfField(FColumns[c].sField);
        // Columns missing from the model are skipped here, so given, content and logicals stay
        // index-aligned over the shown columns.
        if (logical < 0)
            continue;
        int w = fm.horizontalAdvance(FColumns[c].sCaption) + headerPad;
        for (int r = 0; r < FModel->rowCount(); ++r)
            w = std::max(w, fm.horizontalAdvance(CellText(r, int(c))) + cellPad);
        given.push_back(FColumns[c].iWidth);
        content.push_back(w);
        logicals.push_back(logical);
    }
    // The columns fill at least the viewport. For example, if the widths sum to 665 and the
    // viewport is 800, each of 7 columns gains (800-665)/7 = 19, making 798.
    const int available = view->viewport()->width() > 0 ? view->viewport()->width() : 0;
    const std::vector<int> widths =
        FitColumnWidths(given, content, std::max(MinTotalWidth, available));
    for (size_t i = 0; i < logicals.size(); ++i)
        view->setColumnWidth(logicals[i], widths[i]);
    int needed = 2 * view->frameWidth();
    for (int w : FitColumnWidths(given, content, MinTotalWidth))
        needed += w;
    // updateGeometry runs only when the needed width actually changes, which avoids a relayout on
    // every fit.
    if (needed != FNeededWidth) {
        FNeededWidth = needed;
        updateGeometry();
    }

    // Ten rows of one line each, under the header, without scrolling.
    const int row = fm.height() + 6;
    view->verticalHeader()->setDefaultSectionSize(row);
    const int header = view->horizontalHeader()->sizeHint().height();
    const int frame = 2 * view->frameWidth();
    const int scrollBar = view->horizontalScrollBar()->isVisible()
                              ? view->horizontalScrollBar()->sizeHint().height()
                              : 0;
    // For example, a row of 20, a header of 25 and a frame of 2 give 25 + 200 + 2 = 227 without a
    // scroll bar. Since that is more than GridHeight (210), the larger value is used.
    setFixedHeight(std::max(GridHeight, header + 10 * row + frame + scrollBar));
}

QString TTopTenGrid::CellText(int iRow, int iColumn) const
{
    // iColumn indexes FColumns, not the model's columns. A field the model lacks gives an empty
    // text.
    if (iColumn < 0 || size_t(iColumn) >= FColumns.size() || iRow < 0 || iRow >= FModel->rowCount())
        return QString();
    const TColumn &col = FColumns[size_t(iColumn)];
    const int logical = FModel->ColumnOfField(col.sField);
    if (logical < 0)
        return QString();
    const QModelIndex index = FModel->index(iRow, logical);
    if (col.sDisplayFormat.isEmpty())
        return index.data().toString();
    // Formatted columns use the same pattern and raw value as TFormatDelegate, so measured,
    // printed and displayed texts agree.
    const QVariant raw = index.data(TDataSetTableModel::RawValueRole);
    return raw.isValid() ? ToolkitFormat::FormatFloat(col.sDisplayFormat, raw.toDouble())
                         : QString();
}
