/*
 * Keeps the card filter as a tree of nodes in a map keyed by ID, with the root group always
 * present from Clear. The Add and Set methods check the target node, the operator and the value's
 * finiteness before they change anything. Remove deletes a whole subtree. Write walks the tree
 * recursively to produce either the filter text or the caption. CardIDsPassing applies such a text
 * to a copy of the card table to collect the IDs that pass.
 */
#include "TCardFilter.h"

#include "TClientDataSet.h"
#include "TFilterExpression.h"
#include "ToolkitFormat.h"

#include <cmath>

TCardFilter::TCardFilter()
{
    Clear();
}

const QStringList &TCardFilter::Operators()
{
    // The only operators that AddCondition and SetOperator accept.
    static const QStringList ops{QStringLiteral("="),  QStringLiteral("<>"), QStringLiteral("<"),
                                 QStringLiteral("<="), QStringLiteral(">"),  QStringLiteral(">=")};
    return ops;
}

const TCardFilter::TNode *TCardFilter::Node(int iID) const
{
    const auto it = FNodes.find(iID);
    return it == FNodes.end() ? nullptr : &it->second;
}

TCardFilter::TNode *TCardFilter::Edit(int iID)
{
    const auto it = FNodes.find(iID);
    return it == FNodes.end() ? nullptr : &it->second;
}

std::vector<int> TCardFilter::Members(int iGroup) const
{
    const TNode *g = Node(iGroup);
    return g && g->bGroup ? g->Children : std::vector<int>();
}

int TCardFilter::AddCondition(int iGroup, const TCardFilterField &Field, const QString &sOperator,
                              double dValue)
{
    TNode *g = Edit(iGroup);
    if (!g || !g->bGroup || Field.sField.isEmpty() || !Operators().contains(sOperator) ||
        !std::isfinite(dValue))
        return -1;
    TNode n;
    // IDs only grow and are never reset, not even by Clear, so an ID a caller still holds can
    // never reach another node.
    n.iID = FNextID++;
    n.iParent = iGroup;
    n.sField = Field.sField;
    // Without a caption the field name stands in, so Caption never writes an empty name.
    n.sCaption = Field.sCaption.isEmpty() ? Field.sField : Field.sCaption;
    n.bDate = Field.bDate;
    n.sOperator = sOperator;
    n.dValue = dValue;
    // The pointer g stays valid across the emplace below, because inserting into a std::map does
    // not move existing elements.
    g->Children.push_back(n.iID);
    FNodes.emplace(n.iID, n);
    return n.iID;
}

int TCardFilter::AddCondition(int iGroup, const TCardFilterField &Field)
{
    return AddCondition(iGroup, Field, QStringLiteral(">="), Field.dDefault);
}

int TCardFilter::AddGroup(int iParent, TCardFilterJoin Join)
{
    TNode *p = Edit(iParent);
    if (!p || !p->bGroup)
        return -1;
    TNode n;
    n.iID = FNextID++;
    n.iParent = iParent;
    n.bGroup = true;
    n.Join = Join;
    p->Children.push_back(n.iID);
    FNodes.emplace(n.iID, n);
    return n.iID;
}

bool TCardFilter::Remove(int iID)
{
    const TNode *n = Node(iID);
    // Refusing the root keeps a group in the tree that new members can always be added to.
    if (!n || iID == RootID)
        return false;
    if (TNode *p = Edit(n->iParent))
        std::erase(p->Children, iID);
    std::vector<int> gone{iID};
    // Breadth-first: gone grows while it is walked, so it is indexed rather than iterated, since
    // insert may reallocate. Nested groups add their members in turn, and all of them are erased
    // afterwards.
    for (size_t i = 0; i < gone.size(); ++i) {
        if (const TNode *g = Node(gone[i]))
            gone.insert(gone.end(), g->Children.begin(), g->Children.end());
    }
    for (int id : gone)
        FNodes.erase(id);
    return true;
}

bool TCardFilter::SetField(int iID, const TCardFilterField &Field)
{
    TNode *n = Edit(iID);
    if (!n || n->bGroup || Field.sField.isEmpty())
        return false;
    // Example: switching from a number field holding 6 to a date field replaces 6 with the date
    // field's default; a switch between two number fields keeps 6.
    if (n->bDate != Field.bDate || !std::isfinite(n->dValue))
        n->dValue = Field.dDefault;
    n->sField = Field.sField;
    n->sCaption = Field.sCaption.isEmpty() ? Field.sField : Field.sCaption;
    n->bDate = Field.bDate;
    return true;
}

bool TCardFilter::SetOperator(int iID, const QString &sOperator)
{
    TNode *n = Edit(iID);
    if (!n || n->bGroup || !Operators().contains(sOperator))
        return false;
    n->sOperator = sOperator;
    return true;
}

bool TCardFilter::SetValue(int iID, double dValue)
{
    TNode *n = Edit(iID);
    if (!n || n->bGroup || !std::isfinite(dValue))
        return false;
    n->dValue = dValue;
    return true;
}

bool TCardFilter::SetJoin(int iGroup, TCardFilterJoin Join)
{
    TNode *g = Edit(iGroup);
    if (!g || !g->bGroup)
        return false;
    g->Join = Join;
    return true;
}

void TCardFilter::Clear()
{
    FNodes.clear();
    TNode root;
    root.iID = RootID;
    root.bGroup = true;
    FNodes.emplace(RootID, root);
}

bool TCardFilter::IsEmpty() const
{
    for (const auto &[id, n] : FNodes)
        if (!n.bGroup)
            return false;
    return true;
}

QString TCardFilter::Write(int iID, bool bText, const QString &sPattern, int *pParts) const
{
    if (pParts)
        *pParts = 0;
    const TNode *n = Node(iID);
    if (!n)
        return QString();
    if (!n->bGroup) {
        QString value;
        if (bText)
            value = FilterNumber(n->dValue);
        else if (n->bDate)
            value = ToolkitFormat::FormatDateTime(sPattern, n->dValue);
        else
            value = ToolkitFormat::FloatToStr(n->dValue);
        if (pParts)
            *pParts = 1;
        return (bText ? FilterFieldName(n->sField) : n->sCaption) + QLatin1Char(' ') +
               n->sOperator + QLatin1Char(' ') + value;
    }
    QStringList parts;
    // Example: an AND root holding condition A and an OR group of B and C writes "A AND (B OR C)";
    // an OR group holding only B writes "A AND B".
    for (int child : n->Children) {
        int inner = 0;
        const QString part = Write(child, bText, sPattern, &inner);
        // Empty groups write nothing and are skipped, so they add no join word and no parentheses.
        if (part.isEmpty())
            continue;
        // A group of several members keeps its own join inside the one around it.
        parts << (inner > 1 ? QLatin1Char('(') + part + QLatin1Char(')') : part);
    }
    if (pParts)
        *pParts = int(parts.size());
    return parts.join(n->Join == TCardFilterJoin::And ? QStringLiteral(" AND ")
                                                      : QStringLiteral(" OR "));
}

QString TCardFilter::Text() const
{
    return Write(RootID, true, QString());
}

QString TCardFilter::Caption(const QString &sDateTimePattern) const
{
    return Write(RootID, false, sDateTimePattern);
}

std::shared_ptr<const std::unordered_set<int>> CardIDsPassing(const TClientDataSet &Cards,
                                                              const QString &sText)
{
    if (sText.trimmed().isEmpty())
        return nullptr;
    // Non-null from here on: an inactive table gives an empty set, so no card passes.
    auto ids = std::make_shared<std::unordered_set<int>>();
    if (!Cards.Active())
        return ids;
    // A copy holds every card, whatever filter the table has just now.
    TClientDataSet copy;
    copy.AssignData(Cards);
    copy.SetFilter(sText);
    copy.SetFiltered(true);
    TField *id = copy.FieldByName(QStringLiteral("ID"));
    // Walks the filtered copy, so the cursor and filter of the table passed in stay untouched.
    for (copy.First(); !copy.Eof(); copy.Next())
        ids->insert(id->AsInteger());
    return ids;
}
