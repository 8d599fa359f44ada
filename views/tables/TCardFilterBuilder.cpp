#include "TCardFilterBuilder.h"

#include "TClientDataSet.h"
#include "TDataSetTableModel.h"
#include "TEventCardView.h"
#include "ToolkitFormat.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <cmath>
#include <limits>

namespace
{
const QStringList Operators{QStringLiteral("="),  QStringLiteral("<>"), QStringLiteral("<"),
                            QStringLiteral("<="), QStringLiteral(">"),  QStringLiteral(">=")};
} // namespace

TCardFilterBuilder::TCardFilterBuilder(TEventCardView *pCards, QWidget *pParent)
    : QDialog(pParent), FCards(pCards)
{
    setObjectName(QStringLiteral("frmCardFilterBuilder"));
    setWindowTitle(tr("Filter Builder"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Show the events that meet all of these conditions:"), this));
    auto *rows = new QWidget(this);
    FGrid = new QGridLayout(rows);
    FGrid->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(rows);
    auto *add = new QPushButton(tr("Add Condition"), this);
    add->setObjectName(QStringLiteral("btnAddCondition"));
    connect(add, &QPushButton::clicked, this, [this] { AddRow(); });
    layout->addWidget(add, 0, Qt::AlignLeft);
    layout->addStretch(1);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        Apply();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    // Every field a card holds that a number or a date can be compared with.
    const TClientDataSet *cards = pCards->Model()->DataSet();
    if (cards && cards->Active())
        for (int i = 0; i < cards->FieldCount(); ++i) {
            const TField *f = cards->Fields(i);
            if (f->DataType() == ftBlob || f->DataType() == ftString)
                continue;
            FFields << f->FieldName();
            if (f->DataType() == ftDateTime)
                FDateFields << f->FieldName();
        }
    for (const TCardFilterCriterion &c : pCards->FilterCriteria()) {
        TRow &r = AddRow(c.sFieldName);
        r.cmbOperator->setCurrentText(c.sOperator);
        if (FDateFields.contains(c.sFieldName))
            r.dtpDate->setDateTime(ToolkitFormat::DaysToDateTime(c.dValue));
        else
            r.spnNumber->setValue(c.dValue);
    }
    if (FRows.empty())
        AddRow();
}

TCardFilterBuilder::TRow &TCardFilterBuilder::AddRow(const QString &sField)
{
    const int row = int(FRows.size());
    TRow r;
    r.cmbField = new QComboBox(this);
    r.cmbField->addItems(FFields);
    r.cmbOperator = new QComboBox(this);
    r.cmbOperator->addItems(Operators);
    r.cmbOperator->setCurrentText(QStringLiteral(">="));
    r.pValue = new QStackedWidget(this);
    r.spnNumber = new QDoubleSpinBox(r.pValue);
    r.spnNumber->setRange(-1e9, 1e9);
    r.spnNumber->setDecimals(3);
    r.dtpDate = new QDateTimeEdit(r.pValue);
    r.dtpDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    r.pValue->addWidget(r.spnNumber);
    r.pValue->addWidget(r.dtpDate);
    auto *remove = new QPushButton(tr("Remove"), this);
    FGrid->addWidget(r.cmbField, row, 0);
    FGrid->addWidget(r.cmbOperator, row, 1);
    FGrid->addWidget(r.pValue, row, 2);
    FGrid->addWidget(remove, row, 3);
    FRows.push_back(r);
    connect(r.cmbField, &QComboBox::currentIndexChanged, this, [this, row] { FieldChosen(row); });
    connect(remove, &QPushButton::clicked, this, [this, combo = r.cmbField] {
        for (size_t i = 0; i < FRows.size(); ++i)
            if (FRows[i].cmbField == combo)
                RemoveRow(int(i));
    });
    if (!sField.isEmpty())
        r.cmbField->setCurrentText(sField);
    FieldChosen(row);
    return FRows.back();
}

void TCardFilterBuilder::RemoveRow(int iRow)
{
    if (iRow < 0 || iRow >= int(FRows.size()))
        return;
    const TRow r = FRows[size_t(iRow)];
    for (QWidget *w : {static_cast<QWidget *>(r.cmbField), static_cast<QWidget *>(r.cmbOperator),
                       static_cast<QWidget *>(r.pValue)})
        w->hide();
    if (QLayoutItem *item = FGrid->itemAtPosition(iRow, 3))
        if (item->widget())
            item->widget()->hide();
    FRows.erase(FRows.begin() + iRow);
}

void TCardFilterBuilder::FieldChosen(int iRow)
{
    if (iRow < 0 || iRow >= int(FRows.size()))
        return;
    const TRow &r = FRows[size_t(iRow)];
    r.pValue->setCurrentWidget(FDateFields.contains(r.cmbField->currentText())
                                   ? static_cast<QWidget *>(r.dtpDate)
                                   : static_cast<QWidget *>(r.spnNumber));
}

std::vector<TCardFilterCriterion> TCardFilterBuilder::Criteria() const
{
    std::vector<TCardFilterCriterion> out;
    for (const TRow &r : FRows) {
        if (r.cmbField->currentText().isEmpty())
            continue;
        TCardFilterCriterion c;
        c.sFieldName = r.cmbField->currentText();
        c.sItemName =
            QStringLiteral("cxGrid2DBLayoutView1") + QString(c.sFieldName).remove(QLatin1Char(' '));
        c.sCaption = c.sFieldName;
        c.sOperator = r.cmbOperator->currentText();
        if (FDateFields.contains(c.sFieldName)) {
            c.dValue = ToolkitFormat::DateTimeToDays(r.dtpDate->dateTime());
            c.sDisplayText =
                ToolkitFormat::FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn:ss"), c.dValue);
        } else {
            c.dValue = r.spnNumber->value();
            c.sDisplayText = ToolkitFormat::FloatToStr(c.dValue);
        }
        out.push_back(c);
    }
    return out;
}

void TCardFilterBuilder::Apply()
{
    FCards->BeginFilterUpdate();
    FCards->ClearFilter();
    for (const TCardFilterCriterion &c : Criteria())
        FCards->AddFilterCriterion(c);
    FCards->SetFilterActive(true);
    FCards->EndFilterUpdate();
}
