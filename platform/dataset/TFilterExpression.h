#pragma once
#include "DataSetTypes.h"
#include <QString>
#include <vector>

// A filter text that does not parse or does not fit the table's fields. Position is the
// 0-based character offset where the problem was found (-1 when it concerns the whole text).
class EFilterError : public EDatabaseError
{
public:
    EFilterError(const QString &sMsg, int iPosition) : EDatabaseError(sMsg), Position(iPosition) {}
    int Position;
};

enum TFilterOption { foCaseInsensitive = 0x1 };
using TFilterOptions = int;

// A field as the filter sees it.
struct TFilterField {
    QString Name;
    TFieldType Type = ftUnknown;
};

// The filter language of the tables:
//   comparisons  field op value, value op field, field op field, with op one of
//                = <> != < > <= >=
//   values       numbers ("12", "-1", "0.5", ".5", "1e-5", "2.5E+20"), quoted texts ('it''s',
//                a doubled quote inside), NULL ("field = NULL" is "field IS NULL")
//   null tests   field IS NULL, field IS NOT NULL
//   logic        AND, OR, NOT, parentheses
//   field names  bare (letters, digits, "_" and "."; starting with a letter or "_"), or in
//                square brackets when they hold blanks or other characters ("]]" inside stands
//                for "]"), or in double quotes ('""' inside stands for '"')
// Keywords and field names are case-insensitive.
//
// Comparison rules, chosen so that what a grid shows is what a filter selects:
//   - Single fields are compared in single precision: the number is rounded to single first, so
//     a value shown as 4.1 passes ">= 4.1".
//   - Date-time fields are compared to the millisecond: a window end written with 15 digits
//     still includes a record stamped exactly at that end.
//   - A date-time field compared with a quoted text reads the text as a date-time
//     (see TryTextToDateTime); a number is days since 1899-12-30.
//   - A comparison with an empty (null) value is unknown; NOT of unknown is unknown; a record
//     passes only when the whole expression is true.
//   - Texts compare by character codes, case-sensitive unless foCaseInsensitive. A "*" in a
//     text is an ordinary character (no partial matching).
// A blank text passes every record.
class TFilterExpression
{
public:
    static constexpr int MaxTextLength = 100000;
    static constexpr int MaxDepth = 64;

    // Parses and checks the text against the fields. Throws EFilterError.
    TFilterExpression(const QString &sText, const std::vector<TFilterField> &Fields,
                      TFilterOptions Options = 0);

    bool IsEmpty() const { return FRoot < 0; }
    // True when the record in iSlot passes. Columns are the table's, in field order.
    bool Matches(const std::vector<TDataColumn> &Columns, size_t iSlot) const;
    // True when the expression reads field iField.
    bool UsesField(int iField) const;

    enum TNodeKind {
        nkAnd,
        nkOr,
        nkNot,
        nkConst,     // Value
        nkCmpNumber, // field (Integer, Float) op Number
        nkCmpSingle, // field (Single) op SingleValue
        nkCmpMSec,   // field (DateTime) op Number (milliseconds)
        nkCmpText,   // field (String) op Text
        nkCmpFields, // field op Field2
        nkIsNull     // field IS [NOT] NULL (Negate)
    };
    enum TCompareOp { coEq, coNe, coLt, coGt, coLe, coGe };
    enum TFieldPairKind { fpNumber, fpMSec, fpText };

    struct TNode {
        TNodeKind Kind = nkConst;
        TCompareOp Op = coEq;
        int Field = -1;
        int Field2 = -1;
        TFieldPairKind PairKind = fpNumber;
        bool Negate = false;
        int Value = 0; // nkConst: 0 false, 1 true, 2 unknown
        double Number = 0;
        float SingleValue = 0;
        QString Text;
        std::vector<int> Children;
    };

private:
    int Evaluate(int iNode, const std::vector<TDataColumn> &Columns, size_t iSlot) const;

    std::vector<TNode> FNodes;
    int FRoot = -1;
    Qt::CaseSensitivity FCase = Qt::CaseSensitive;
    std::vector<bool> FUsedFields;
};

// Safe builders for filter texts: values from outside enter a filter only through these, so
// no text can change the expression's structure.
// A quoted text literal ('' for each quote).
QString FilterQuote(const QString &sValue);
// A number literal that reads back as exactly the same double. Throws EDatabaseError for NaN
// and infinities, which have no literal.
QString FilterNumber(double dValue);
QString FilterNumber(qint64 iValue);
inline QString FilterNumber(int iValue)
{
    return FilterNumber(qint64(iValue));
}
// A field name in square brackets (a "]" doubled), usable for any name.
QString FilterFieldName(const QString &sName);
