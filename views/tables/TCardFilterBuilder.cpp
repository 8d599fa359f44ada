/*
 * A dialog that edits a copy of the cards' filter as a tree of groups and conditions, and sets it
 * on the card view only on OK. The constructor collects the card data set's non-blob, non-string
 * fields. Rebuild discards every row widget and makes the rows anew from FFilter through
 * AddGroupRows and AddConditionRow, which recurse over each group's members. Row handlers change
 * FFilter by node ID. Then they either refresh the preview through Edited or, after a change of
 * structure, call Rebuild. FTabChain lists the row widgets in layout order for the tab order and
 * for keeping the focus across rebuilds.
 */
#include "TCardFilterBuilder.h"

#include "TClientDataSet.h"
#include "TDataSetTableModel.h"
#include "TEventCardView.h"
#include "ToolkitFormat.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTime>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
constexpr int IndentPx = 24;

// The translated caption of a listed card field; any other field keeps its own name.
QString CaptionOf(const QString &sField)
{
    for (const TEventCardField &f : EventCardFields)
        if (sField == QLatin1String(f.sField))
            return QObject::tr(f.sCaption);
    return sField;
}
} // namespace

TCardFilterBuilder::TCardFilterBuilder(TEventCardView *pCards, QWidget *pParent)
    : QDialog(pParent), FCards(pCards), FFilter(pCards->Filter())
{
    setObjectName(QStringLiteral("frmCardFilterBuilder"));
    setWindowTitle(tr("Filter Builder"));
    auto *layout = new QVBoxLayout(this);
    FRowsHost = new QWidget(this);
    auto *host = new QVBoxLayout(FRowsHost);
    host->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FRowsHost);
    FPreview = new QLabel(this);
    FPreview->setObjectName(QStringLiteral("lblFilterPreview"));
    FPreview->setTextFormat(Qt::PlainText);
    FPreview->setWordWrap(true);
    layout->addWidget(FPreview);
    layout->addStretch(1);
    FButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(FButtons, &QDialogButtonBox::accepted, this, [this] {
        Apply();
        accept();
    });
    connect(FButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(FButtons);

    // Every field a card holds that a number or a date can be compared with; a new
    // condition on it starts at its smallest value.
    const TClientDataSet *cards = pCards->Model()->DataSet();
    if (cards && cards->Active())
        for (int i = 0; i < cards->FieldCount(); ++i) {
            const TField *f = cards->Fields(i);
            // Blob and string fields are skipped. Every other type counts as a number, and
            // ftDateTime marks a date.
            if (f->DataType() == ftBlob || f->DataType() == ftString)
                continue;
            TCardFilterField field;
            field.sField = f->FieldName();
            field.sCaption = CaptionOf(field.sField);
            field.bDate = f->DataType() == ftDateTime;
            // Example: values 3, null and 1.5 give a default of 1.5. With no non-null value, the
            // default is 0.
            double low = std::numeric_limits<double>::infinity();
            for (int r = 0; r < cards->RecordCount(); ++r)
                if (!f->IsNullAt(r))
                    low = std::min(low, f->AsFloatAt(r));
            field.dDefault = std::isfinite(low) ? low : 0;
            FFields.push_back(field);
        }
    // A filter written as text has no conditions to edit: the builder starts afresh.
    if (FFilter.IsEmpty() && !FFields.empty()) {
        FFilter.Clear();
        const TCardFilterField *acc = FieldNamed(QStringLiteral("Acceleration max"));
        // The condition goes on "Acceleration max" when the data set has it, otherwise on the
        // first field. With no fields, the filter stays empty.
        FFilter.AddCondition(TCardFilter::RootID, acc ? *acc : FFields.front());
    }
    Rebuild();
    // The keyboard starts at the top of the rows.
    if (!FTabChain.empty())
        FTabChain.front()->setFocus();
}

// The pointer points into FFields, which is only filled in the constructor.
const TCardFilterField *TCardFilterBuilder::FieldNamed(const QString &sField) const
{
    for (const TCardFilterField &f : FFields)
        if (f.sField == sField)
            return &f;
    return nullptr;
}

QString TCardFilterBuilder::Preview() const
{
    return FFilter.Caption(FCards->DateTimePattern());
}

void TCardFilterBuilder::Edited()
{
    const QString words = Preview();
    // An empty caption means the filter lets every card through.
    FPreview->setText(words.isEmpty() ? tr("Every card is shown.") : tr("Filter: ") + words);
}

void TCardFilterBuilder::Rebuild()
{
    // A button of the old rows may hold the focus: it stays at the same place in the rows.
    const auto focused = std::find(FTabChain.begin(), FTabChain.end(), focusWidget());
    // Example: the focus on the fourth row widget (index 3) returns to index 3 of the new chain,
    // or to the last widget when fewer are left. Focus outside the rows gives -1 and is not moved.
    const qsizetype iFocus = focused == FTabChain.end() ? -1 : focused - FTabChain.begin();
    FRows.clear();
    FGroups.clear();
    FTabChain.clear();
    if (FRowsWidget) {
        // The click that led here may come from a button of the old rows.
        FRowsWidget->hide();
        // deleteLater rather than delete, because the handler running now may belong to a widget
        // of these rows. Hiding them at once keeps them off screen until then.
        FRowsWidget->deleteLater();
    }
    FRowsWidget = new QWidget(FRowsHost);
    auto *layout = new QVBoxLayout(FRowsWidget);
    layout->setContentsMargins(0, 0, 0, 0);
    AddGroupRows(TCardFilter::RootID, 0, layout);
    FRowsHost->layout()->addWidget(FRowsWidget);
    // Made after the dialog was shown, the rows would otherwise stay hidden.
    FRowsWidget->show();
    // Rows made anew would come after the buttons: Tab goes down the rows, then OK, Cancel.
    std::vector<QWidget *> chain = FTabChain;
    chain.push_back(FButtons->button(QDialogButtonBox::Ok));
    chain.push_back(FButtons->button(QDialogButtonBox::Cancel));
    // setTabOrder is applied pairwise along the chain, which ends with OK and Cancel.
    for (size_t i = 1; i < chain.size(); ++i)
        setTabOrder(chain[i - 1], chain[i]);
    if (iFocus >= 0 && !FTabChain.empty())
        FTabChain[size_t(std::min<qsizetype>(iFocus, qsizetype(FTabChain.size()) - 1))]->setFocus();
    Edited();
}

void TCardFilterBuilder::AddGroupRows(int iGroup, int iDepth, QVBoxLayout *pLayout)
{
    // A missing ID or a condition ID adds no rows.
    const TCardFilter::TNode *g = FFilter.Node(iGroup);
    if (!g || !g->bGroup)
        return;
    TGroupRow head;
    head.iID = iGroup;
    auto *line = new QHBoxLayout;
    // Each depth level indents by IndentPx, so a group nested twice starts 48 px in.
    line->setContentsMargins(iDepth * IndentPx, 0, 0, 0);
    line->addWidget(
        new QLabel(iDepth == 0 ? tr("Show the cards that meet") : tr("Group: meet"), FRowsWidget));
    head.cmbJoin = new QComboBox(FRowsWidget);
    head.cmbJoin->addItem(tr("all of these (AND)"), QStringLiteral("AND"));
    head.cmbJoin->addItem(tr("any of these (OR)"), QStringLiteral("OR"));
    head.cmbJoin->setCurrentIndex(g->Join == TCardFilterJoin::And ? 0 : 1);
    // Index 1 means OR and any other index means AND. Only the preview changes; the rows stay.
    connect(head.cmbJoin, &QComboBox::currentIndexChanged, this, [this, iGroup](int i) {
        FFilter.SetJoin(iGroup, i == 1 ? TCardFilterJoin::Or : TCardFilterJoin::And);
        Edited();
    });
    line->addWidget(head.cmbJoin);
    head.btnAddCondition = new QPushButton(tr("Add Condition"), FRowsWidget);
    connect(head.btnAddCondition, &QPushButton::clicked, this, [this, iGroup] {
        // With no fields there is nothing a condition could compare, so the click is ignored.
        if (FFields.empty())
            return;
        const TCardFilterField *acc = FieldNamed(QStringLiteral("Acceleration max"));
        FFilter.AddCondition(iGroup, acc ? *acc : FFields.front());
        Rebuild();
    });
    line->addWidget(head.btnAddCondition);
    head.btnAddGroup = new QPushButton(tr("Add Group"), FRowsWidget);
    connect(head.btnAddGroup, &QPushButton::clicked, this, [this, iGroup] {
        FFilter.AddGroup(iGroup, TCardFilterJoin::And);
        Rebuild();
    });
    line->addWidget(head.btnAddGroup);
    // The root group cannot be removed. Its btnRemove stays null and is left out of the tab chain.
    if (iGroup != TCardFilter::RootID) {
        head.btnRemove = new QPushButton(tr("Remove Group"), FRowsWidget);
        connect(head.btnRemove, &QPushButton::clicked, this, [this, iGroup] {
            FFilter.Remove(iGroup);
            Rebuild();
        });
        line->addWidget(head.btnRemove);
    }
    for (QWidget *w :
         {static_cast<QWidget *>(head.cmbJoin), static_cast<QWidget *>(head.btnAddCondition),
          static_cast<QWidget *>(head.btnAddGroup), static_cast<QWidget *>(head.btnRemove)})
        if (w)
            FTabChain.push_back(w);
    line->addStretch(1);
    pLayout->addLayout(line);
    FGroups.push_back(head);
    // Members are shown in their order in the filter, each one level deeper than its group.
    for (int id : FFilter.Members(iGroup)) {
        const TCardFilter::TNode *n = FFilter.Node(id);
        if (n && n->bGroup)
            AddGroupRows(id, iDepth + 1, pLayout);
        else if (n)
            AddConditionRow(id, iDepth + 1, pLayout);
    }
}

void TCardFilterBuilder::AddConditionRow(int iID, int iDepth, QVBoxLayout *pLayout)
{
    TRow r;
    r.iID = iID;
    auto *line = new QHBoxLayout;
    line->setContentsMargins(iDepth * IndentPx, 0, 0, 0);
    r.cmbField = new QComboBox(FRowsWidget);
    // The combo lists FFields in order, so a combo index is an FFields index; the field handler
    // relies on this.
    for (const TCardFilterField &f : FFields)
        r.cmbField->addItem(f.sCaption, f.sField);
    r.cmbOperator = new QComboBox(FRowsWidget);
    r.cmbOperator->addItems(TCardFilter::Operators());
    r.pValue = new QStackedWidget(FRowsWidget);
    r.spnNumber = new QDoubleSpinBox(r.pValue);
    r.spnNumber->setRange(-1e9, 1e9);
    r.spnNumber->setDecimals(3);
    r.dtpDate = new QDateTimeEdit(r.pValue);
    r.dtpDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    r.pValue->addWidget(r.spnNumber);
    r.pValue->addWidget(r.dtpDate);
    r.btnRemove = new QPushButton(tr("Remove"), FRowsWidget);
    for (QWidget *w : {static_cast<QWidget *>(r.cmbField), static_cast<QWidget *>(r.cmbOperator),
                       static_cast<QWidget *>(r.pValue), static_cast<QWidget *>(r.btnRemove)})
        line->addWidget(w);
    line->addStretch(1);
    pLayout->addLayout(line);
    // Both value editors are listed, whichever of them the stack shows.
    for (QWidget *w : {static_cast<QWidget *>(r.cmbField), static_cast<QWidget *>(r.cmbOperator),
                       static_cast<QWidget *>(r.spnNumber), static_cast<QWidget *>(r.dtpDate),
                       static_cast<QWidget *>(r.btnRemove)})
        FTabChain.push_back(w);
    // ShowCondition runs before the handlers are connected and also blocks signals, so showing the
    // node's values writes nothing back through them.
    ShowCondition(r);

    // Each handler names its condition by ID: rows removed before it do not move it.
    connect(r.cmbField, &QComboBox::currentIndexChanged, this, [this, r](int i) {
        if (i < 0 || size_t(i) >= FFields.size())
            return;
        FFilter.SetField(r.iID, FFields[size_t(i)]);
        // A new field can switch between the number and date editors, so the value is shown again
        // in the editor that fits.
        ShowCondition(r);
        Edited();
    });
    connect(r.cmbOperator, &QComboBox::currentTextChanged, this, [this, r](const QString &s) {
        FFilter.SetOperator(r.iID, s);
        Edited();
    });
    // Each editor writes only when the node's type matches it; a change from the hidden editor is
    // ignored.
    connect(r.spnNumber, &QDoubleSpinBox::valueChanged, this, [this, r](double d) {
        const TCardFilter::TNode *n = FFilter.Node(r.iID);
        if (n && !n->bDate) {
            FFilter.SetValue(r.iID, d);
            Edited();
        }
    });
    connect(r.dtpDate, &QDateTimeEdit::dateTimeChanged, this, [this, r](const QDateTime &t) {
        const TCardFilter::TNode *n = FFilter.Node(r.iID);
        if (n && n->bDate) {
            FFilter.SetValue(r.iID, ToolkitFormat::DateTimeToDays(t));
            Edited();
        }
    });
    // Removing a condition changes the structure, so the rows are built anew.
    connect(r.btnRemove, &QPushButton::clicked, this, [this, iID] {
        FFilter.Remove(iID);
        Rebuild();
    });
    FRows.push_back(r);
}

void TCardFilterBuilder::ShowCondition(const TRow &Row)
{
    const TCardFilter::TNode *n = FFilter.Node(Row.iID);
    if (!n)
        return;
    // Without the blockers, each setter would fire a handler that writes back into FFilter and
    // calls Edited.
    const QSignalBlocker b1(Row.cmbField), b2(Row.cmbOperator), b3(Row.spnNumber), b4(Row.dtpDate);
    // A field missing from FFields gives index -1, and the combo shows no field.
    Row.cmbField->setCurrentIndex(Row.cmbField->findData(n->sField));
    Row.cmbOperator->setCurrentText(n->sOperator);
    // The node takes the value as its editor shows it (whole seconds, three decimals), so
    // that nothing hidden in the value decides which cards pass.
    double shown = 0;
    // Example: a date at 12:00:00.750 is shown and stored as 12:00:00. A number of 1.23456 becomes
    // 1.235, and values are clamped to ±1e9 by the spin box's range.
    if (n->bDate) {
        QDateTime t = ToolkitFormat::DaysToDateTime(n->dValue);
        t.setTime(QTime(t.time().hour(), t.time().minute(), t.time().second()));
        Row.dtpDate->setDateTime(t);
        Row.pValue->setCurrentWidget(Row.dtpDate);
        shown = ToolkitFormat::DateTimeToDays(Row.dtpDate->dateTime());
    } else {
        Row.spnNumber->setValue(n->dValue);
        Row.pValue->setCurrentWidget(Row.spnNumber);
        shown = Row.spnNumber->value();
    }
    FFilter.SetValue(Row.iID, shown);
}

void TCardFilterBuilder::Apply()
{
    // Only OK reaches here; the view gets the whole edited copy.
    FCards->SetFilter(FFilter);
}
