#pragma once
#include <QDialog>
#include <vector>

class QComboBox;
class QDateTimeEdit;
class QDoubleSpinBox;
class QGridLayout;
class QStackedWidget;
class TEventCardView;
struct TCardFilterCriterion;

// The card view's filter builder: conditions on the card table's fields, all of which an
// event must meet. OK puts them on the card view (which announces the change); Cancel leaves
// the filter as it was.
class TCardFilterBuilder : public QDialog
{
    Q_OBJECT
public:
    explicit TCardFilterBuilder(TEventCardView *pCards, QWidget *pParent = nullptr);

    // One line of the builder.
    struct TRow {
        QComboBox *cmbField;
        QComboBox *cmbOperator;
        QStackedWidget *pValue;
        QDoubleSpinBox *spnNumber;
        QDateTimeEdit *dtpDate;
    };
    const std::vector<TRow> &Rows() const { return FRows; }
    // A new line; with a field name it is set to that field.
    TRow &AddRow(const QString &sField = QString());
    void RemoveRow(int iRow);
    // The lines as criteria, in their order.
    std::vector<TCardFilterCriterion> Criteria() const;
    // Puts the lines on the card view as its filter, announced once.
    void Apply();

private:
    void FieldChosen(int iRow);

    TEventCardView *FCards;
    QGridLayout *FGrid;
    std::vector<TRow> FRows;
    QStringList FFields;
    QStringList FDateFields;
};
