#include "TEventCardView.h"

#include "TCardFilter.h"
#include "TClientDataSet.h"
#include "TDataSetTableModel.h"
#include "TFilterExpression.h"
#include "ToolkitFormat.h"

#include <QPainter>
#include <QSortFilterProxyModel>
#include <QStyledItemDelegate>
#include <cmath>

const TEventCardField EventCardFields[EVENT_CARD_FIELD_COUNT] = {
    {"Max. Acc. (g)", "Acceleration max"},
    {"ToT total", "ToT total"},
    {"ToT max", "ToT max"},
    {"IoT total", "IoT total"},
    {"IoT max", "IoT max"},
    {"Temperature", "Temperature"},
    {"Humidity", "Humidity"},
};

namespace
{

const auto &CardRows = EventCardFields;

class TCardDelegate : public QStyledItemDelegate
{
public:
    explicit TCardDelegate(TDataSetTableModel *pModel, QObject *pParent)
        : QStyledItemDelegate(pParent), FModel(pModel)
    {
    }

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        return QSize(190, 38 + 16 * int(std::size(CardRows)));
    }

    void paint(QPainter *p, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        const QRect r = option.rect.adjusted(3, 3, -3, -3);
        const bool selected = option.state & QStyle::State_Selected;
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        p->setPen(QPen(selected ? QColor(0x1e, 0x6f, 0xd9) : QColor(0xc0, 0xc0, 0xc0), 1));
        p->setBrush(selected ? QColor(0xe8, 0xf0, 0xfb) : Qt::white);
        p->drawRoundedRect(r, 4, 4);
        QFont f = option.font;
        f.setBold(true);
        p->setFont(f);
        p->setPen(Qt::black);
        const QString id = Cell(index, QStringLiteral("ID"));
        p->drawText(r.adjusted(8, 4, -8, 0), Qt::AlignLeft | Qt::AlignTop,
                    QObject::tr("Event %1").arg(id));
        f.setBold(false);
        p->setFont(f);
        p->setPen(Qt::darkGray);
        p->drawText(QRect(r.left() + 8, r.top() + 20, r.width() - 16, 16),
                    Qt::AlignLeft | Qt::AlignVCenter, Cell(index, QStringLiteral("Date and Time")));
        int y = r.top() + 38;
        for (const auto &c : CardRows) {
            const QRect line(r.left() + 8, y, r.width() - 16, 16);
            p->setPen(Qt::darkGray);
            p->drawText(line, Qt::AlignLeft | Qt::AlignVCenter, QObject::tr(c.sCaption));
            p->setPen(Qt::black);
            p->drawText(line, Qt::AlignRight | Qt::AlignVCenter,
                        Cell(index, QString::fromLatin1(c.sField)));
            y += 16;
        }
        p->restore();
    }

private:
    // The text of a field on the card at Index (a row of the shown cards).
    QString Cell(const QModelIndex &Index, const QString &sField) const
    {
        const int col = FModel->ColumnOfField(sField);
        return col < 0 ? QString() : Index.model()->index(Index.row(), col).data().toString();
    }

    TDataSetTableModel *FModel;
};

} // namespace

// The rows of the card table whose ID passes the card filter, in the table's order.
class TCardRowsModel : public QSortFilterProxyModel
{
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    void SetPassing(std::shared_ptr<const std::unordered_set<int>> IDs)
    {
        FPassing = std::move(IDs);
        invalidateRowsFilter();
    }

protected:
    bool filterAcceptsRow(int iSourceRow, const QModelIndex &Parent) const override
    {
        if (!FPassing)
            return true;
        auto *m = static_cast<TDataSetTableModel *>(sourceModel());
        const int col = m->ColumnOfField(QStringLiteral("ID"));
        if (col < 0)
            return false;
        const QVariant id =
            m->index(iSourceRow, col, Parent).data(TDataSetTableModel::RawValueRole);
        return id.isValid() && FPassing->count(id.toInt()) > 0;
    }

private:
    std::shared_ptr<const std::unordered_set<int>> FPassing;
};

TEventCardView::TEventCardView(TClientDataSet *pDataSet, QWidget *pParent)
    : QListView(pParent), FModel(new TDataSetTableModel(pDataSet, this)),
      FRows(new TCardRowsModel(this)), FDataSet(pDataSet)
{
    setObjectName(QStringLiteral("cxGrid2DBLayoutView1"));
    FRows->setSourceModel(FModel);
    setModel(FRows);
    setItemDelegate(new TCardDelegate(FModel, this));
    setViewMode(QListView::IconMode);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setMovement(QListView::Static);
    setUniformItemSizes(true);
    setSpacing(4);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);

    // The current card and the table's current record follow each other.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &Current) {
                if (FSyncing || !Current.isValid())
                    return;
                FSyncing = true;
                FModel->SetCurrentRow(FRows->mapToSource(Current).row());
                FSyncing = false;
            });
    connect(FModel, &TDataSetTableModel::CurrentRowChanged, this, [this](int iRow) {
        if (FSyncing)
            return;
        FSyncing = true;
        const QModelIndex shown = FRows->mapFromSource(FModel->index(iRow, 0));
        if (shown.isValid())
            selectionModel()->setCurrentIndex(shown, QItemSelectionModel::ClearAndSelect);
        FSyncing = false;
    });
    // A new load, or any change of the table's rows, is filtered again.
    if (pDataSet) {
        connect(pDataSet, &TClientDataSet::LayoutChanged, this, &TEventCardView::CardsChanged);
        connect(pDataSet, &TClientDataSet::DataSetChanged, this, &TEventCardView::CardsChanged);
    }
}

QVector<int> TEventCardView::ShownIDs() const
{
    QVector<int> ids;
    const int col = FModel->ColumnOfField(QStringLiteral("ID"));
    if (col < 0)
        return ids;
    for (int r = 0; r < FRows->rowCount(); ++r)
        ids << FRows->index(r, col).data(TDataSetTableModel::RawValueRole).toInt();
    return ids;
}

void TEventCardView::CardsChanged()
{
    if (FDataSet && !FDataSet->ControlsDisabled())
        ApplyToCards();
}

void TEventCardView::ApplyToCards()
{
    std::shared_ptr<const std::unordered_set<int>> passing;
    try {
        passing = CardIDsPassing(*FDataSet, FilterText());
    } catch (const EDatabaseError &e) {
        // A filter that cannot be evaluated lets no card through.
        qWarning("Card filter not applied: %s", e.what());
        passing = std::make_shared<const std::unordered_set<int>>();
    }
    FRows->SetPassing(std::move(passing));
}

void TEventCardView::SetDisplayMode(int iMode)
{
    setWrapping(iMode == 0);
    setFlow(QListView::LeftToRight);
}

void TEventCardView::BeginFilterUpdate()
{
    ++FUpdateCount;
}

void TEventCardView::EndFilterUpdate()
{
    if (FUpdateCount > 0 && --FUpdateCount == 0 && FPendingChange) {
        FPendingChange = false;
        ApplyToCards();
        emit FilterChanged();
    }
}

void TEventCardView::Changed()
{
    if (FUpdateCount > 0) {
        FPendingChange = true;
        return;
    }
    ApplyToCards();
    emit FilterChanged();
}

void TEventCardView::ClearFilter()
{
    if (FFilter.IsEmpty() && FText.isEmpty())
        return;
    FFilter.Clear();
    FText.clear();
    Changed();
}

bool TEventCardView::SetFilterText(const QString &sText)
{
    try {
        std::vector<TFilterField> fields;
        if (FDataSet && FDataSet->Active())
            for (int i = 0; i < FDataSet->FieldCount(); ++i)
                fields.push_back(
                    {FDataSet->Fields(i)->FieldName(), FDataSet->Fields(i)->DataType()});
        TFilterExpression check(sText, fields);
    } catch (const EDatabaseError &) {
        return false;
    }
    FFilter.Clear();
    FText = sText.trimmed();
    FFilterActive = true;
    Changed();
    return true;
}

void TEventCardView::SetFilter(const TCardFilter &Filter)
{
    FFilter = Filter;
    FText.clear();
    FFilterActive = true;
    Changed();
}

bool TEventCardView::AddFilterCriterion(const TCardFilterCriterion &Criterion)
{
    TCardFilterField field;
    field.sField = Criterion.sFieldName;
    field.sCaption = Criterion.sCaption;
    const TField *f =
        FDataSet && FDataSet->Active() ? FDataSet->FindField(Criterion.sFieldName) : nullptr;
    field.bDate = f && f->DataType() == ftDateTime;
    if (FFilter.AddCondition(TCardFilter::RootID, field, Criterion.sOperator, Criterion.dValue) < 0)
        return false;
    FText.clear();
    Changed();
    return true;
}

void TEventCardView::SetFilterActive(bool bActive)
{
    if (FFilterActive == bActive)
        return;
    FFilterActive = bActive;
    Changed();
}

QString TEventCardView::FilterText() const
{
    if (!FFilterActive)
        return QString();
    return FText.isEmpty() ? FFilter.Text() : FText;
}

QString TEventCardView::FilterCaption() const
{
    return FText.isEmpty() ? FFilter.Caption(FDateTimePattern) : FText;
}

void TEventCardView::SetDateTimePattern(const QString &sPattern)
{
    FDateTimePattern = sPattern;
}

void TEventCardView::SetDefaultFilter(float fLevel)
{
    BeginFilterUpdate();
    struct TEnd {
        TEventCardView *p;
        ~TEnd()
        {
            p->EndFilterUpdate();
            p->SetFilterActive(true);
        }
    } end{this};
    ClearFilter();
    TCardFilterCriterion c;
    c.sItemName = QStringLiteral("cxGrid2DBLayoutView1MaximumAcceleration");
    c.sFieldName = QStringLiteral("Acceleration max");
    c.sCaption = tr("Max. Acc. (g)");
    c.sOperator = QStringLiteral(">=");
    c.dValue = double(fLevel);
    c.sDisplayText = ToolkitFormat::FloatToStr(double(fLevel));
    AddFilterCriterion(c);
}
