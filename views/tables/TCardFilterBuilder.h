#pragma once
#include "TCardFilter.h"

#include <QDialog>
#include <vector>

class QComboBox;
class QDialogButtonBox;
class QDateTimeEdit;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;
class TEventCardView;

// The card view's filter builder: conditions on the card table's fields in groups, each
// group joining its members by AND or by OR. The filter lives in a TCardFilter; the rows only
// show and edit its nodes, and the line under them shows the filter that OK applies. OK puts
// it on the card view (which announces the change); Cancel leaves the filter as it was.
class TCardFilterBuilder : public QDialog
{
    Q_OBJECT
public:
    explicit TCardFilterBuilder(TEventCardView *pCards, QWidget *pParent = nullptr);

    // One condition line.
    struct TRow {
        int iID = -1; // its node in Filter()
        QComboBox *cmbField = nullptr;
        QComboBox *cmbOperator = nullptr;
        QStackedWidget *pValue = nullptr;
        QDoubleSpinBox *spnNumber = nullptr;
        QDateTimeEdit *dtpDate = nullptr;
        QPushButton *btnRemove = nullptr;
    };
    // One group's head line.
    struct TGroupRow {
        int iID = -1;
        QComboBox *cmbJoin = nullptr; // "AND", "OR"
        QPushButton *btnAddCondition = nullptr;
        QPushButton *btnAddGroup = nullptr;
        QPushButton *btnRemove = nullptr; // none for the outermost group
    };
    // In the order shown, top to bottom.
    const std::vector<TRow> &Rows() const { return FRows; }
    const std::vector<TGroupRow> &Groups() const { return FGroups; }
    const TCardFilter &Filter() const { return FFilter; }
    // The filter in words, as the line under the rows shows it.
    QString Preview() const;
    // Puts the filter on the card view as its filter, announced once.
    void Apply();

private:
    // Lays the rows out again from the filter.
    void Rebuild();
    void AddGroupRows(int iGroup, int iDepth, QVBoxLayout *pLayout);
    void AddConditionRow(int iID, int iDepth, QVBoxLayout *pLayout);
    // Shows a condition's node in its row (the value editor of its field's kind).
    void ShowCondition(const TRow &Row);
    void Edited();
    const TCardFilterField *FieldNamed(const QString &sField) const;

    TEventCardView *FCards;
    TCardFilter FFilter;
    std::vector<TCardFilterField> FFields;
    QWidget *FRowsHost;
    QWidget *FRowsWidget = nullptr;
    QLabel *FPreview;
    QDialogButtonBox *FButtons;
    // The rows' fields top to bottom, in the order Tab goes through them.
    std::vector<QWidget *> FTabChain;
    std::vector<TRow> FRows;
    std::vector<TGroupRow> FGroups;
};
