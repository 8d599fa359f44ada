#pragma once
#include <QListView>
#include <QString>
#include <vector>

class TClientDataSet;
class TDataSetTableModel;

// One condition of the card view's filter: an item (a field shown on the cards), an
// operator and a number.
struct TCardFilterCriterion {
    QString sItemName;  // e.g. "cxGrid2DBLayoutView1MaximumAcceleration"
    QString sFieldName; // "Acceleration max"
    QString sCaption;   // "Max. Acc. (g)"
    QString sOperator;  // "=", "<>", "<", "<=", ">", ">="
    double dValue = 0;
    QString sDisplayText;
};

// What a card shows below its picture, top to bottom: caption and field of the card table.
struct TEventCardField {
    const char *sCaption, *sField;
};
constexpr int EVENT_CARD_FIELD_COUNT = 7;
extern const TEventCardField EventCardFields[EVENT_CARD_FIELD_COUNT];

// The shock cards: one card per row of the card table, painted by a delegate, with the
// filter criteria that choose which events the filtered views keep.
class TEventCardView : public QListView
{
    Q_OBJECT
public:
    explicit TEventCardView(TClientDataSet *pDataSet, QWidget *pParent = nullptr);

    TDataSetTableModel *Model() const { return FModel; }

    // Filter: changes between BeginFilterUpdate and EndFilterUpdate are announced once.
    void BeginFilterUpdate();
    void EndFilterUpdate();
    void ClearFilter();
    // False for an operator it does not know or a value that is not a finite number.
    bool AddFilterCriterion(const TCardFilterCriterion &Criterion);
    // The filter a loaded file starts with: maximum acceleration at or above fLevel (g).
    // Made active also when setting the criterion fails.
    void SetDefaultFilter(float fLevel);
    const std::vector<TCardFilterCriterion> &FilterCriteria() const { return FCriteria; }
    bool FilterActive() const { return FFilterActive; }
    void SetFilterActive(bool bActive);
    // The criteria as a table filter ("[Acceleration max] >= 6", joined by AND); empty when
    // there are none or the filter is not active.
    QString FilterText() const;
    // A filter written in the tables' filter language on the card table's fields; replaces
    // the criteria while set. False, and nothing changes, for a text that does not fit the
    // card table.
    bool SetFilterText(const QString &sText);
    // 0: the cards flow in rows that fill the view; any other: one row that scrolls.
    void SetDisplayMode(int iMode);
    // The criteria in words, as the dock caption shows them.
    QString FilterCaption() const;

signals:
    void FilterChanged();

private:
    void Changed();

    TDataSetTableModel *FModel;
    std::vector<TCardFilterCriterion> FCriteria;
    QString FText;
    TClientDataSet *FDataSet;
    bool FFilterActive = false;
    int FUpdateCount = 0;
    bool FPendingChange = false;
};
