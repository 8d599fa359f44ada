#include "TEventCardView.h"

#include "TClientDataSet.h"
#include "TDataSetTableModel.h"
#include "TFilterExpression.h"
#include "ToolkitFormat.h"

#include <QPainter>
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
        const int row = index.row();
        const QString id = Cell(row, QStringLiteral("ID"));
        p->drawText(r.adjusted(8, 4, -8, 0), Qt::AlignLeft | Qt::AlignTop,
                    QObject::tr("Event %1").arg(id));
        f.setBold(false);
        p->setFont(f);
        p->setPen(Qt::darkGray);
        p->drawText(QRect(r.left() + 8, r.top() + 20, r.width() - 16, 16),
                    Qt::AlignLeft | Qt::AlignVCenter, Cell(row, QStringLiteral("Date and Time")));
        int y = r.top() + 38;
        for (const auto &c : CardRows) {
            const QRect line(r.left() + 8, y, r.width() - 16, 16);
            p->setPen(Qt::darkGray);
            p->drawText(line, Qt::AlignLeft | Qt::AlignVCenter, QObject::tr(c.sCaption));
            p->setPen(Qt::black);
            p->drawText(line, Qt::AlignRight | Qt::AlignVCenter,
                        Cell(row, QString::fromLatin1(c.sField)));
            y += 16;
        }
        p->restore();
    }

private:
    QString Cell(int iRow, const QString &sField) const
    {
        const int col = FModel->ColumnOfField(sField);
        return col < 0 ? QString() : FModel->index(iRow, col).data().toString();
    }

    TDataSetTableModel *FModel;
};

const QStringList Operators = {"=", "<>", "<", "<=", ">", ">="};

} // namespace

TEventCardView::TEventCardView(TClientDataSet *pDataSet, QWidget *pParent)
    : QListView(pParent), FModel(new TDataSetTableModel(pDataSet, this)), FDataSet(pDataSet)
{
    setObjectName(QStringLiteral("cxGrid2DBLayoutView1"));
    setModel(FModel);
    FModel->AttachSelectionModel(selectionModel());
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
        emit FilterChanged();
    }
}

void TEventCardView::Changed()
{
    if (FUpdateCount > 0)
        FPendingChange = true;
    else
        emit FilterChanged();
}

void TEventCardView::ClearFilter()
{
    if (FCriteria.empty() && FText.isEmpty())
        return;
    FCriteria.clear();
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
    FCriteria.clear();
    FText = sText.trimmed();
    FFilterActive = true;
    Changed();
    return true;
}

bool TEventCardView::AddFilterCriterion(const TCardFilterCriterion &Criterion)
{
    if (!Operators.contains(Criterion.sOperator) || !std::isfinite(Criterion.dValue) ||
        Criterion.sFieldName.isEmpty())
        return false;
    FCriteria.push_back(Criterion);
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
    if (!FText.isEmpty())
        return FText;
    QStringList parts;
    for (const TCardFilterCriterion &c : FCriteria)
        parts << FilterFieldName(c.sFieldName) + QLatin1Char(' ') + c.sOperator + QLatin1Char(' ') +
                     FilterNumber(c.dValue);
    return parts.join(QStringLiteral(" AND "));
}

QString TEventCardView::FilterCaption() const
{
    if (!FText.isEmpty())
        return FText;
    QStringList parts;
    for (const TCardFilterCriterion &c : FCriteria)
        parts << c.sCaption + QLatin1Char(' ') + c.sOperator + QLatin1Char(' ') + c.sDisplayText;
    return parts.join(QStringLiteral(" AND "));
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
