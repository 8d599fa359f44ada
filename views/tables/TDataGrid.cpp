#include "TDataGrid.h"

#include "TClientDataSet.h"
#include "TDataSetTableModel.h"
#include "TTableCellDelegate.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QWheelEvent>
#include <algorithm>
#include <optional>

namespace
{

// The title row with the hand over its titles (a click sorts). The header's own cursor
// handling would take the hand away at the first move, as it only knows its resize arrows:
// those it still shows over a title's edge.
class TGridHeader : public QHeaderView
{
public:
    explicit TGridHeader(QWidget *pParent) : QHeaderView(Qt::Horizontal, pParent)
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseMoveEvent(QMouseEvent *pEvent) override
    {
        const bool bHover = pEvent->buttons() == Qt::NoButton;
        if (bHover)
            unsetCursor(); // so that the header sets its arrows where it offers them
        QHeaderView::mouseMoveEvent(pEvent);
        if (bHover && !testAttribute(Qt::WA_SetCursor))
            setCursor(Qt::PointingHandCursor);
    }
};

} // namespace

TDataGrid::TDataGrid(TClientDataSet *pDataSet, const QString &sName, QWidget *pParent)
    : QTableView(pParent), FModel(new TDataSetTableModel(pDataSet, this)),
      FDelegate(new TTableCellDelegate(this))
{
    setObjectName(sName);
    setHorizontalHeader(new TGridHeader(this));
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(11);
    setFont(f);
    horizontalHeader()->setFont(f);
    setModel(FModel);
    FModel->AttachSelectionModel(selectionModel());
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(true);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(QFontMetrics(f).height() + 6);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setStretchLastSection(false);
    // Large tables: every row the same height, so nothing is measured outside the view.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setItemDelegate(FDelegate);
    // The custom-painted cells and the grid's own ones share one selection look.
    QPalette pal = palette();
    pal.setColor(QPalette::Highlight, TTableCellDelegate::SelectionColor());
    pal.setColor(QPalette::HighlightedText, pal.color(QPalette::Text));
    setPalette(pal);
    setFocusPolicy(Qt::StrongFocus);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &TDataGrid::TitleClicked);
    connect(this, &QAbstractItemView::clicked, this,
            [this](const QModelIndex &Index) { emit CellClicked(Index.row()); });
    // A rebuilt table starts over with the widths its fitting gives.
    connect(FModel, &QAbstractItemModel::modelReset, this, [this] { FNeededWidths.clear(); });
}

void TDataGrid::NoteNeededWidth(int iColumn, int iWidth)
{
    if (iColumn < 0 || iWidth <= 0)
        return;
    if (size_t(iColumn) >= FNeededWidths.size())
        FNeededWidths.resize(size_t(iColumn) + 1, 0);
    int &w = FNeededWidths[size_t(iColumn)];
    w = std::max(w, iWidth);
    // Against the column as it is now: a refit of the columns may have made it narrower
    // than what was painted before.
    if (w > columnWidth(iColumn) && !FWidthsPending) {
        FWidthsPending = true;
        // Resizing inside a paint would paint again from within it.
        QMetaObject::invokeMethod(this, &TDataGrid::ApplyNeededWidths, Qt::QueuedConnection);
    }
}

void TDataGrid::ApplyNeededWidths()
{
    FWidthsPending = false;
    const int n = std::min(int(FNeededWidths.size()), FModel->columnCount());
    for (int c = 0; c < n; ++c)
        if (FNeededWidths[size_t(c)] > columnWidth(c))
            setColumnWidth(c, FNeededWidths[size_t(c)]);
}

void TDataGrid::SetSortedTitle(int iColumn)
{
    FSortedTitle = iColumn;
    // Every title, as a rebuilt table may hold the old bold title in another column.
    for (int c = 0; c < FModel->columnCount(); ++c)
        if (c != iColumn && FModel->headerData(c, Qt::Horizontal, Qt::FontRole).isValid())
            FModel->setHeaderData(c, Qt::Horizontal, QVariant(), Qt::FontRole);
    if (iColumn >= 0 && iColumn < FModel->columnCount()) {
        QFont bold = horizontalHeader()->font();
        bold.setBold(true);
        FModel->setHeaderData(iColumn, Qt::Horizontal, bold, Qt::FontRole);
    }
}

QStringList TDataGrid::ColumnFieldNames() const
{
    QStringList names;
    for (int c = 0; c < FModel->columnCount(); ++c)
        names
            << FModel->headerData(c, Qt::Horizontal, TDataSetTableModel::FieldNameRole).toString();
    return names;
}

void TDataGrid::keyPressEvent(QKeyEvent *pEvent)
{
    // The grid's own navigation never runs; the other keys go on to the window.
    if (IsGridNavigationKey(pEvent->key()))
        pEvent->accept();
    else
        pEvent->ignore();
}

void TDataGrid::keyReleaseEvent(QKeyEvent *pEvent)
{
    // A held key moves one row, when it is let go.
    if (pEvent->isAutoRepeat() || !IsGridNavigationKey(pEvent->key())) {
        pEvent->ignore();
        return;
    }
    pEvent->accept();
    if (const int step = RowStepOfKey(pEvent->key()))
        emit KeyRowStep(step);
}

void TDataGrid::wheelEvent(QWheelEvent *pEvent)
{
    pEvent->accept();
    if (const int steps = FWheel.Add(pEvent->angleDelta().y()))
        emit WheelRowStep(steps);
}

TClientDataSet *TDataGrid::DataSet() const
{
    return FModel->DataSet();
}

int TDataGrid::TitleWidth(int iColumn) const
{
    const QString title = FModel->headerData(iColumn, Qt::Horizontal).toString();
    return QFontMetrics(horizontalHeader()->font()).horizontalAdvance(title);
}

int TTextWidths::Width(const QString &sText)
{
    const auto it = FWidths.constFind(sText);
    if (it != FWidths.constEnd())
        return it.value();
    const int w = FMetrics.horizontalAdvance(sText);
    FWidths.insert(sText, w);
    return w;
}

int TDataGrid::ValueWidth(int iColumn) const
{
    TTextWidths widths(font());
    return ValueWidth(iColumn, widths);
}

int TDataGrid::ValueWidth(int iColumn, TTextWidths &Widths) const
{
    const int rows = FModel->rowCount();
    int widest = 0;
    // Columns repeat their texts (a level that holds for hours, a date format's fixed parts):
    // each text is laid out once.
    const auto measure = [&](int r) {
        widest = std::max(widest,
                          Widths.Width(FModel->index(r, iColumn).data(Qt::DisplayRole).toString()));
    };
    for (int r = 0; r < std::min(rows, ValueSampleRows); ++r)
        measure(r);
    for (int r = std::max(ValueSampleRows, rows - ValueSampleRows); r < rows; ++r)
        measure(r);
    if (widest == 0)
        return 0;
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    return widest + 2 * margin + 4;
}

void TDataGrid::FitColumnsToTitles(TTextWidths *pWidths)
{
    std::optional<TTextWidths> own;
    if (!pWidths || pWidths->Font() != font())
        pWidths = &own.emplace(font());
    const int n = FModel->columnCount();
    for (int c = 0; c < n; ++c) {
        const int title = c == 0 ? 30 : TitleWidth(c) + 6;
        setColumnWidth(c, std::max(title, ValueWidth(c, *pWidths)));
    }
    viewport()->update();
}
