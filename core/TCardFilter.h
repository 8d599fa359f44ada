#pragma once
#include <QString>
#include <QStringList>
#include <QVector>
#include <map>
#include <memory>
#include <unordered_set>
#include <vector>

class TClientDataSet;

// A field of the card table that a condition can test.
struct TCardFilterField {
    QString sField;   // "Acceleration max"
    QString sCaption; // "Max. Acc. (g)"
    bool bDate = false;
    double dDefault = 0; // the value a new condition on it starts with
};

enum class TCardFilterJoin { And, Or };

// The card view's filter as a user builds it: conditions (field, operator, value) in groups
// whose members are joined by AND or by OR, groups inside groups. A node keeps its ID for its
// whole life, so whatever was removed before it, an edit always reaches the node it was made
// for. The filter text and the caption are written from the same nodes by the same rules,
// so the criterion shown is the criterion applied. Values enter the text only as number
// literals (dates as days since 1899-12-30), never as text.
class TCardFilter
{
public:
    static constexpr int RootID = 0;

    struct TNode {
        int iID = -1;
        int iParent = -1;
        bool bGroup = false;
        // A group: how its members are joined, and the members in order.
        TCardFilterJoin Join = TCardFilterJoin::And;
        std::vector<int> Children;
        // A condition.
        QString sField, sCaption, sOperator;
        bool bDate = false;
        double dValue = 0;
    };

    TCardFilter();

    static const QStringList &Operators();

    // nullptr for an ID that is not (or no longer) in the filter.
    const TNode *Node(int iID) const;
    // The conditions and groups of a group, in order.
    std::vector<int> Members(int iGroup) const;

    // -1, and nothing changes, when iGroup is no group, the field has no name, the operator is
    // unknown or the value is not a finite number.
    int AddCondition(int iGroup, const TCardFilterField &Field, const QString &sOperator,
                     double dValue);
    // ">=" and the field's default value.
    int AddCondition(int iGroup, const TCardFilterField &Field);
    int AddGroup(int iParent, TCardFilterJoin Join);
    // A group goes with everything in it. The root stays (false).
    bool Remove(int iID);
    // Another field for a condition; when it holds another kind of value (a date instead of a
    // number or back), the value becomes the new field's default.
    bool SetField(int iID, const TCardFilterField &Field);
    bool SetOperator(int iID, const QString &sOperator);
    bool SetValue(int iID, double dValue);
    bool SetJoin(int iGroup, TCardFilterJoin Join);
    // Only the empty root group is left.
    void Clear();

    // No condition anywhere (empty groups do not count).
    bool IsEmpty() const;
    // The filter in the tables' filter language ("[Acceleration max] >= 6 OR (...)"); empty
    // when there is no condition. Empty groups are left out.
    QString Text() const;
    // The same in words ("Max. Acc. (g) >= 6 OR (...)"), dates written with the date-time
    // pattern.
    QString Caption(const QString &sDateTimePattern) const;

private:
    // pParts: how many members the written text joins (0 when it is empty).
    QString Write(int iID, bool bText, const QString &sPattern, int *pParts = nullptr) const;
    TNode *Edit(int iID);

    std::map<int, TNode> FNodes;
    int FNextID = RootID + 1;
};

// The IDs of the cards that pass a filter text, evaluated on every card whatever filter the
// table has; null for an empty text (every card passes). Throws EDatabaseError for a text that
// does not fit the card table.
std::shared_ptr<const std::unordered_set<int>> CardIDsPassing(const TClientDataSet &Cards,
                                                              const QString &sText);
