/*
 * Compiles a filter text into a tree of nodes and tests records against it, one column slot at a
 * time. Tokenize splits the text into tokens that end with a tkEnd sentinel. TParser reads them by
 * recursive descent, OR above AND above NOT, parentheses and comparisons. It resolves field names
 * against the given field list, converts literals to the field's type, folds comparisons of two
 * values into constants and marks each field it meets as used. Nodes sit in FNodes, children
 * before parents, and refer to each other by index; FRoot is the top one. Evaluation has three
 * values: a null field value gives unknown, and a record matches only when the root gives true.
 */
#include "TFilterExpression.h"
#include "ToolkitFormat.h"
#include <QLocale>
#include <cfloat>
#include <cmath>

namespace
{

enum TTokenKind {
    tkEnd,
    tkLParen,
    tkRParen,
    tkOp,
    tkNumber,
    tkText,
    tkField,
    tkAnd,
    tkOr,
    tkNot,
    tkIs,
    tkNull,
    tkMinus,
    tkPlus
};

// Pos is the 0-based offset of the token's first character; errors report it plus one. Op holds
// the operator of tkOp, Number the value of tkNumber, and Text the text of tkText and tkField.
struct TToken {
    TTokenKind Kind = tkEnd;
    int Pos = 0;
    TFilterExpression::TCompareOp Op = TFilterExpression::coEq;
    double Number = 0;
    QString Text;
};

// Tri-state results of the evaluation.
constexpr int rFalse = 0;
constexpr int rTrue = 1;
constexpr int rUnknown = 2;

// Printable characters are quoted; others are shown by code, so a tab becomes U+0009.
QString CharName(QChar c)
{
    if (c.isPrint() && !c.isSpace())
        return QStringLiteral("'%1'").arg(c);
    return QStringLiteral("U+%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper();
}

// Only '0' to '9' start or continue a number; other Unicode digits do not.
bool IsAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Whitespace only separates tokens. Any lexical error throws EFilterError carrying the 0-based
// position.
std::vector<TToken> Tokenize(const QString &s)
{
    std::vector<TToken> tokens;
    const int n = int(s.size());
    int i = 0;
    while (i < n) {
        const QChar c = s.at(i);
        if (c.isSpace()) {
            ++i;
            continue;
        }
        TToken t;
        t.Pos = i;
        if (c == QLatin1Char('(')) {
            t.Kind = tkLParen;
            ++i;
        } else if (c == QLatin1Char(')')) {
            t.Kind = tkRParen;
            ++i;
        } else if (c == QLatin1Char('=')) {
            t.Kind = tkOp;
            t.Op = TFilterExpression::coEq;
            ++i;
        } else if (c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char('!')) {
            const QChar next = i + 1 < n ? s.at(i + 1) : QChar();
            t.Kind = tkOp;
            if (c == QLatin1Char('<') && next == QLatin1Char('>')) {
                t.Op = TFilterExpression::coNe;
                i += 2;
            } else if (c == QLatin1Char('!') && next == QLatin1Char('=')) {
                t.Op = TFilterExpression::coNe;
                i += 2;
            } else if (c == QLatin1Char('!')) {
                throw EFilterError(
                    QStringLiteral("Filter: unexpected character '!' at position %1").arg(i + 1),
                    i);
            } else if (next == QLatin1Char('=')) {
                t.Op = c == QLatin1Char('<') ? TFilterExpression::coLe : TFilterExpression::coGe;
                i += 2;
            } else {
                t.Op = c == QLatin1Char('<') ? TFilterExpression::coLt : TFilterExpression::coGt;
                ++i;
            }
        } else if (c == QLatin1Char('-')) {
            t.Kind = tkMinus;
            ++i;
        } else if (c == QLatin1Char('+')) {
            t.Kind = tkPlus;
            ++i;
        } else if (IsAsciiDigit(c) ||
                   (c == QLatin1Char('.') && i + 1 < n && IsAsciiDigit(s.at(i + 1)))) {
            int j = i;
            while (j < n && IsAsciiDigit(s.at(j)))
                ++j;
            if (j < n && s.at(j) == QLatin1Char('.')) {
                ++j;
                while (j < n && IsAsciiDigit(s.at(j)))
                    ++j;
            }
            // An exponent needs at least one digit after its optional sign: "1e" and "1e+" are
            // rejected.
            if (j < n && (s.at(j) == QLatin1Char('e') || s.at(j) == QLatin1Char('E'))) {
                int k = j + 1;
                if (k < n && (s.at(k) == QLatin1Char('+') || s.at(k) == QLatin1Char('-')))
                    ++k;
                if (k >= n || !IsAsciiDigit(s.at(k)))
                    throw EFilterError(
                        QStringLiteral("Filter: malformed number at position %1").arg(i + 1), i);
                while (k < n && IsAsciiDigit(s.at(k)))
                    ++k;
                j = k;
            }
            // A number glued to a letter, '_' or a second '.' is rejected, e.g. "12abc" or
            // "1.2.3".
            if (j < n && (s.at(j).isLetterOrNumber() || s.at(j) == QLatin1Char('_') ||
                          s.at(j) == QLatin1Char('.')))
                throw EFilterError(
                    QStringLiteral("Filter: malformed number at position %1").arg(i + 1), i);
            bool ok = false;
            const double d = s.mid(i, j - i).toDouble(&ok);
            if (!ok || !std::isfinite(d))
                throw EFilterError(
                    QStringLiteral("Filter: number out of range at position %1").arg(i + 1), i);
            t.Kind = tkNumber;
            t.Number = d;
            i = j;
        } else if (c == QLatin1Char('\'')) {
            QString text;
            int j = i + 1;
            bool closed = false;
            while (j < n) {
                if (s.at(j) == QLatin1Char('\'')) {
                    if (j + 1 < n && s.at(j + 1) == QLatin1Char('\'')) {
                        text += QLatin1Char('\'');
                        j += 2;
                        continue;
                    }
                    closed = true;
                    ++j;
                    break;
                }
                text += s.at(j);
                ++j;
            }
            if (!closed)
                throw EFilterError(
                    QStringLiteral("Filter: text starting at position %1 is not closed").arg(i + 1),
                    i);
            t.Kind = tkText;
            t.Text = text;
            i = j;
        } else if (c == QLatin1Char('[') || c == QLatin1Char('"')) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : QLatin1Char('"');
            QString name;
            int j = i + 1;
            bool closed = false;
            while (j < n) {
                if (s.at(j) == close) {
                    if (j + 1 < n && s.at(j + 1) == close) {
                        name += close;
                        j += 2;
                        continue;
                    }
                    closed = true;
                    ++j;
                    break;
                }
                name += s.at(j);
                ++j;
            }
            if (!closed)
                throw EFilterError(
                    QStringLiteral("Filter: field name starting at position %1 is not closed")
                        .arg(i + 1),
                    i);
            if (name.isEmpty())
                throw EFilterError(
                    QStringLiteral("Filter: empty field name at position %1").arg(i + 1), i);
            t.Kind = tkField;
            t.Text = name;
            i = j;
        } else if (c.isLetter() || c == QLatin1Char('_')) {
            int j = i + 1;
            while (j < n && (s.at(j).isLetterOrNumber() || s.at(j) == QLatin1Char('_') ||
                             s.at(j) == QLatin1Char('.')))
                ++j;
            const QString word = s.mid(i, j - i);
            if (word.compare(QLatin1String("AND"), Qt::CaseInsensitive) == 0)
                t.Kind = tkAnd;
            else if (word.compare(QLatin1String("OR"), Qt::CaseInsensitive) == 0)
                t.Kind = tkOr;
            else if (word.compare(QLatin1String("NOT"), Qt::CaseInsensitive) == 0)
                t.Kind = tkNot;
            else if (word.compare(QLatin1String("IS"), Qt::CaseInsensitive) == 0)
                t.Kind = tkIs;
            else if (word.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0)
                t.Kind = tkNull;
            else {
                t.Kind = tkField;
                t.Text = word;
            }
            i = j;
        } else {
            throw EFilterError(QStringLiteral("Filter: unexpected character %1 at position %2")
                                   .arg(CharName(c))
                                   .arg(i + 1),
                               i);
        }
        tokens.push_back(std::move(t));
    }
    // The sentinel lets the parser peek past the last real token; its position is the text length,
    // reported as the end of text.
    TToken end;
    end.Kind = tkEnd;
    end.Pos = n;
    tokens.push_back(end);
    return tokens;
}

// Used when operands swap sides: 5 < f is the same as f > 5. = and <> are unchanged.
TFilterExpression::TCompareOp Mirror(TFilterExpression::TCompareOp op)
{
    switch (op) {
    case TFilterExpression::coLt:
        return TFilterExpression::coGt;
    case TFilterExpression::coGt:
        return TFilterExpression::coLt;
    case TFilterExpression::coLe:
        return TFilterExpression::coGe;
    case TFilterExpression::coGe:
        return TFilterExpression::coLe;
    default:
        return op;
    }
}

// Gives rTrue or rFalse, never unknown. Text is compared by passing QString::compare's result with
// 0.
template <typename T> int Compare(T a, T b, TFilterExpression::TCompareOp op)
{
    bool r = false;
    switch (op) {
    case TFilterExpression::coEq:
        r = a == b;
        break;
    case TFilterExpression::coNe:
        r = a != b;
        break;
    case TFilterExpression::coLt:
        r = a < b;
        break;
    case TFilterExpression::coGt:
        r = a > b;
        break;
    case TFilterExpression::coLe:
        r = a <= b;
        break;
    case TFilterExpression::coGe:
        r = a >= b;
        break;
    }
    return r ? rTrue : rFalse;
}

// One side of a comparison. Field is an index into the field list and is set only for okField; Pos
// locates error messages.
struct TOperand {
    enum TKind { okField, okNumber, okText, okNull } Kind = okNull;
    int Field = -1;
    double Number = 0;
    QString Text;
    int Pos = 0;
};

// Writes nodes and used-field flags into vectors owned by the caller. Each Parse method returns
// the index of the node it built, so a root is always added after its children.
class TParser
{
public:
    TParser(const std::vector<TToken> &Tokens, const std::vector<TFilterField> &Fields,
            Qt::CaseSensitivity cs, std::vector<TFilterExpression::TNode> &Nodes,
            std::vector<bool> &Used)
        : FTokens(Tokens), FFields(Fields), FCase(cs), FNodes(Nodes), FUsed(Used)
    {
    }

    int ParseAll()
    {
        // Anything left after a full expression is an error, e.g. the b in "a = 1 b".
        const int root = ParseOr(0);
        if (Peek().Kind != tkEnd)
            Fail(QStringLiteral("unexpected %1").arg(Describe(Peek())), Peek().Pos);
        return root;
    }

private:
    const TToken &Peek() const { return FTokens[FPos]; }
    const TToken &Take() { return FTokens[FPos++]; }

    [[noreturn]] void Fail(const QString &sWhat, int iPos) const
    {
        throw EFilterError(QStringLiteral("Filter: %1 at position %2").arg(sWhat).arg(iPos + 1),
                           iPos);
    }

    static QString Describe(const TToken &t)
    {
        switch (t.Kind) {
        case tkEnd:
            return QStringLiteral("end of text");
        case tkLParen:
            return QStringLiteral("'('");
        case tkRParen:
            return QStringLiteral("')'");
        case tkOp:
            return QStringLiteral("operator");
        case tkNumber:
            return QStringLiteral("number");
        case tkText:
            return QStringLiteral("text");
        case tkField:
            return QStringLiteral("field name");
        case tkAnd:
            return QStringLiteral("AND");
        case tkOr:
            return QStringLiteral("OR");
        case tkNot:
            return QStringLiteral("NOT");
        case tkIs:
            return QStringLiteral("IS");
        case tkNull:
            return QStringLiteral("NULL");
        case tkMinus:
            return QStringLiteral("'-'");
        case tkPlus:
            return QStringLiteral("'+'");
        }
        return QString();
    }

    // Only NOT and parentheses add depth; long AND or OR chains stay flat. This bounds the
    // recursion of both parser and evaluator.
    void CheckDepth(int iDepth, int iPos) const
    {
        if (iDepth > TFilterExpression::MaxDepth)
            Fail(QStringLiteral("expression nested deeper than %1 levels")
                     .arg(TFilterExpression::MaxDepth),
                 iPos);
    }

    int AddNode(TFilterExpression::TNode node)
    {
        FNodes.push_back(std::move(node));
        return int(FNodes.size()) - 1;
    }

    // A single operand passes through without a node. "a OR b OR c" becomes one nkOr node with
    // three children.
    int ParseOr(int iDepth)
    {
        const int first = ParseAnd(iDepth);
        if (Peek().Kind != tkOr)
            return first;
        TFilterExpression::TNode node;
        node.Kind = TFilterExpression::nkOr;
        node.Children.push_back(first);
        while (Peek().Kind == tkOr) {
            Take();
            node.Children.push_back(ParseAnd(iDepth));
        }
        return AddNode(std::move(node));
    }

    int ParseAnd(int iDepth)
    {
        const int first = ParseUnary(iDepth);
        if (Peek().Kind != tkAnd)
            return first;
        TFilterExpression::TNode node;
        node.Kind = TFilterExpression::nkAnd;
        node.Children.push_back(first);
        while (Peek().Kind == tkAnd) {
            Take();
            node.Children.push_back(ParseUnary(iDepth));
        }
        return AddNode(std::move(node));
    }

    // NOT binds tighter than AND: "NOT a = 1 AND b = 2" reads as (NOT a = 1) AND b = 2.
    int ParseUnary(int iDepth)
    {
        if (Peek().Kind == tkNot) {
            const TToken &t = Take();
            CheckDepth(iDepth + 1, t.Pos);
            TFilterExpression::TNode node;
            node.Kind = TFilterExpression::nkNot;
            node.Children.push_back(ParseUnary(iDepth + 1));
            return AddNode(std::move(node));
        }
        if (Peek().Kind == tkLParen) {
            const TToken &t = Take();
            CheckDepth(iDepth + 1, t.Pos);
            // Parentheses create no node; their content's node is returned as is.
            const int inner = ParseOr(iDepth + 1);
            if (Peek().Kind != tkRParen)
                Fail(QStringLiteral("')' expected, found %1").arg(Describe(Peek())), Peek().Pos);
            Take();
            return inner;
        }
        return ParseComparison();
    }

    int FindField(const QString &sName, int iPos) const
    {
        // Names match without case, whatever the text options; the first match wins.
        for (size_t k = 0; k < FFields.size(); ++k)
            if (FFields[k].Name.compare(sName, Qt::CaseInsensitive) == 0)
                return int(k);
        Fail(QStringLiteral("field '%1' not found").arg(sName), iPos);
    }

    TOperand ParseOperand()
    {
        const TToken &t = Take();
        TOperand o;
        o.Pos = t.Pos;
        switch (t.Kind) {
        case tkField:
            o.Kind = TOperand::okField;
            o.Field = FindField(t.Text, t.Pos);
            // Records that the field is referenced, for UsesField.
            FUsed[size_t(o.Field)] = true;
            return o;
        case tkNumber:
            o.Kind = TOperand::okNumber;
            o.Number = t.Number;
            return o;
        case tkMinus:
        case tkPlus: {
            // A sign is accepted only before a number literal, so "-5" works but "-f" and "--5"
            // fail.
            if (Peek().Kind != tkNumber)
                Fail(QStringLiteral("number expected after sign, found %1").arg(Describe(Peek())),
                     Peek().Pos);
            o.Kind = TOperand::okNumber;
            o.Number = t.Kind == tkMinus ? -Take().Number : Take().Number;
            return o;
        }
        case tkText:
            o.Kind = TOperand::okText;
            o.Text = t.Text;
            return o;
        case tkNull:
            o.Kind = TOperand::okNull;
            return o;
        default:
            break;
        }
        Fail(QStringLiteral("field name or value expected, found %1").arg(Describe(t)), t.Pos);
    }

    int Constant(int iValue)
    {
        TFilterExpression::TNode node;
        node.Kind = TFilterExpression::nkConst;
        node.Value = iValue;
        return AddNode(std::move(node));
    }

    // Every comparison is either operand IS [NOT] NULL or operand, operator, operand; a bare field
    // is an error.
    int ParseComparison()
    {
        const TOperand a = ParseOperand();
        if (Peek().Kind == tkIs) {
            const TToken &isTok = Take();
            bool negate = false;
            if (Peek().Kind == tkNot) {
                Take();
                negate = true;
            }
            if (Peek().Kind != tkNull)
                Fail(QStringLiteral("NULL expected after IS"), Peek().Pos);
            Take();
            return NullTest(a, negate, isTok.Pos);
        }
        if (Peek().Kind != tkOp)
            Fail(QStringLiteral("comparison operator expected, found %1").arg(Describe(Peek())),
                 Peek().Pos);
        const TToken &opTok = Take();
        const TOperand b = ParseOperand();
        return MakeComparison(a, opTok.Op, b, opTok.Pos);
    }

    // A field becomes a run-time test. A literal is decided now: NULL IS NULL gives true, 5 IS
    // NULL gives false and 5 IS NOT NULL gives true.
    int NullTest(const TOperand &a, bool bNegate, int iPos)
    {
        Q_UNUSED(iPos);
        if (a.Kind == TOperand::okField) {
            TFilterExpression::TNode node;
            node.Kind = TFilterExpression::nkIsNull;
            node.Field = a.Field;
            node.Negate = bNegate;
            return AddNode(std::move(node));
        }
        const bool isNull = a.Kind == TOperand::okNull;
        return Constant(isNull != bNegate ? rTrue : rFalse);
    }

    QString FieldName(int iField) const { return FFields[size_t(iField)].Name; }

    // Here o is a number or a text; a number passes unchanged. A text is read as a date-time for
    // date-time fields and as a number otherwise, so f = '2.5' works on a numeric field.
    double NumberFor(const TOperand &o, int iField) const
    {
        if (o.Kind == TOperand::okNumber)
            return o.Number;
        const TFieldType type = FFields[size_t(iField)].Type;
        double d = 0;
        if (type == ftDateTime) {
            if (TryTextToDateTime(o.Text, d))
                return d;
            Fail(QStringLiteral("'%1' is not a valid date-time for field '%2'")
                     .arg(o.Text, FieldName(iField)),
                 o.Pos);
        }
        if (ToolkitFormat::TryStrToFloat(o.Text, d) && std::isfinite(d))
            return d;
        Fail(QStringLiteral("'%1' is not a valid number for field '%2'")
                 .arg(o.Text, FieldName(iField)),
             o.Pos);
    }

    int MakeComparison(TOperand a, TFilterExpression::TCompareOp op, TOperand b, int iPos)
    {
        using TE = TFilterExpression;
        // f = NULL acts as f IS NULL and f <> NULL as f IS NOT NULL, both without an unknown
        // result. Other operators are rejected.
        if (a.Kind == TOperand::okNull || b.Kind == TOperand::okNull) {
            if (op != TE::coEq && op != TE::coNe)
                Fail(QStringLiteral("NULL can only be compared with = or <>"), iPos);
            const TOperand &other = a.Kind == TOperand::okNull ? b : a;
            return NullTest(other, op == TE::coNe, iPos);
        }
        // The field is moved to the left: 5 < f becomes f > 5.
        if (a.Kind != TOperand::okField && b.Kind == TOperand::okField) {
            std::swap(a, b);
            op = Mirror(op);
        }
        if (a.Kind != TOperand::okField) {
            // Two values: the result is the same for every record.
            if (a.Kind == TOperand::okText && b.Kind == TOperand::okText)
                return Constant(Compare(QString::compare(a.Text, b.Text, FCase), 0, op));
            // Texts compared with numbers must read as numbers: '3' = 3 folds to true, 'x' = 3
            // fails.
            double x = a.Number, y = b.Number;
            if ((a.Kind == TOperand::okText && !ToolkitFormat::TryStrToFloat(a.Text, x)) ||
                (b.Kind == TOperand::okText && !ToolkitFormat::TryStrToFloat(b.Text, y)))
                Fail(QStringLiteral("a text cannot be compared with a number"), iPos);
            return Constant(Compare(x, y, op));
        }

        const TFieldType typeA = FFields[size_t(a.Field)].Type;
        // Blob and unknown-type fields can take part only in null tests.
        if (typeA == ftBlob || typeA == ftUnknown)
            Fail(QStringLiteral("field '%1' cannot be compared").arg(FieldName(a.Field)), a.Pos);

        TE::TNode node;
        node.Op = op;
        node.Field = a.Field;
        if (b.Kind == TOperand::okField) {
            const TFieldType typeB = FFields[size_t(b.Field)].Type;
            if (typeB == ftBlob || typeB == ftUnknown)
                Fail(QStringLiteral("field '%1' cannot be compared").arg(FieldName(b.Field)),
                     b.Pos);
            node.Kind = TE::nkCmpFields;
            node.Field2 = b.Field;
            // Two string fields compare as text, two date-time fields through ToMSec, and other
            // numeric pairs as plain numbers, e.g. a date-time against an integer field. Any other
            // mix is rejected.
            if (typeA == ftString && typeB == ftString)
                node.PairKind = TE::fpText;
            else if (IsNumericFieldType(typeA) && IsNumericFieldType(typeB))
                node.PairKind =
                    typeA == ftDateTime && typeB == ftDateTime ? TE::fpMSec : TE::fpNumber;
            else
                Fail(QStringLiteral("fields '%1' and '%2' cannot be compared")
                         .arg(FieldName(a.Field), FieldName(b.Field)),
                     iPos);
            return AddNode(std::move(node));
        }

        // A string field needs a quoted text, so Name = 5 fails. A single field is compared with
        // the literal converted by ToSingle. A date-time field goes through ToMSec on both sides:
        // the literal once here, the column value at each evaluation.
        switch (typeA) {
        case ftString:
            if (b.Kind != TOperand::okText)
                Fail(QStringLiteral("field '%1' holds text: compare it with a quoted text")
                         .arg(FieldName(a.Field)),
                     b.Pos);
            node.Kind = TE::nkCmpText;
            node.Text = b.Text;
            break;
        case ftSingle:
            node.Kind = TE::nkCmpSingle;
            node.SingleValue = ToSingle(NumberFor(b, a.Field));
            break;
        case ftDateTime:
            node.Kind = TE::nkCmpMSec;
            node.Number = ToMSec(NumberFor(b, a.Field));
            break;
        default:
            node.Kind = TE::nkCmpNumber;
            node.Number = NumberFor(b, a.Field);
            break;
        }
        return AddNode(std::move(node));
    }

    // References to the caller's vectors: the parser only lives inside the constructor.
    const std::vector<TToken> &FTokens;
    size_t FPos = 0;
    const std::vector<TFilterField> &FFields;
    Qt::CaseSensitivity FCase;
    std::vector<TFilterExpression::TNode> &FNodes;
    std::vector<bool> &FUsed;
};

} // namespace

// FUsedFields gets one flag per field, so UsesField indexes match the field list.
TFilterExpression::TFilterExpression(const QString &sText, const std::vector<TFilterField> &Fields,
                                     TFilterOptions Options)
    : FCase((Options & foCaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive),
      FUsedFields(Fields.size(), false)
{
    // The length is checked before tokenizing. Position -1 means the error has no place in the
    // text.
    if (sText.size() > MaxTextLength)
        throw EFilterError(
            QStringLiteral("Filter: text longer than %1 characters").arg(MaxTextLength), -1);
    const std::vector<TToken> tokens = Tokenize(sText);
    // Only the end token means blank or all-whitespace text. No nodes are built, and Matches then
    // accepts every record.
    if (tokens.size() == 1) // blank text
        return;
    TParser parser(tokens, Fields, FCase, FNodes, FUsedFields);
    FRoot = parser.ParseAll();
}

bool TFilterExpression::UsesField(int iField) const
{
    // Out-of-range indexes give false instead of failing.
    return iField >= 0 && size_t(iField) < FUsedFields.size() && FUsedFields[size_t(iField)];
}

bool TFilterExpression::Matches(const std::vector<TDataColumn> &Columns, size_t iSlot) const
{
    if (FRoot < 0)
        return true;
    // An unknown result counts as no match, so a null value fails both f = 1 and f <> 1.
    return Evaluate(FRoot, Columns, iSlot) == rTrue;
}

int TFilterExpression::Evaluate(int iNode, const std::vector<TDataColumn> &Columns,
                                size_t iSlot) const
{
    const TNode &node = FNodes[size_t(iNode)];
    switch (node.Kind) {
    // AND stops at the first false. Otherwise any unknown makes the result unknown: true AND
    // unknown gives unknown, false AND unknown gives false.
    case nkAnd: {
        int result = rTrue;
        for (int child : node.Children) {
            const int r = Evaluate(child, Columns, iSlot);
            if (r == rFalse)
                return rFalse;
            if (r == rUnknown)
                result = rUnknown;
        }
        return result;
    }
    // OR mirrors AND: true OR unknown gives true, false OR unknown gives unknown.
    case nkOr: {
        int result = rFalse;
        for (int child : node.Children) {
            const int r = Evaluate(child, Columns, iSlot);
            if (r == rTrue)
                return rTrue;
            if (r == rUnknown)
                result = rUnknown;
        }
        return result;
    }
    case nkNot: {
        const int r = Evaluate(node.Children.front(), Columns, iSlot);
        // NOT keeps unknown, so NOT (f = 1) is unknown for a null f.
        return r == rUnknown ? rUnknown : (r == rTrue ? rFalse : rTrue);
    }
    case nkConst:
        return node.Value;
    case nkCmpNumber: {
        const TDataColumn &col = Columns[size_t(node.Field)];
        if (col.IsNull(iSlot))
            return rUnknown;
        return Compare(col.NumberAt(iSlot), node.Number, node.Op);
    }
    case nkCmpSingle: {
        const TDataColumn &col = Columns[size_t(node.Field)];
        if (col.IsNull(iSlot))
            return rUnknown;
        return Compare(col.Singles[iSlot], node.SingleValue, node.Op);
    }
    case nkCmpMSec: {
        const TDataColumn &col = Columns[size_t(node.Field)];
        if (col.IsNull(iSlot))
            return rUnknown;
        return Compare(ToMSec(col.Doubles[iSlot]), node.Number, node.Op);
    }
    case nkCmpText: {
        const TDataColumn &col = Columns[size_t(node.Field)];
        if (col.IsNull(iSlot))
            return rUnknown;
        // Text order follows FCase, the case option given to the constructor.
        return Compare(QString::compare(col.Strings[iSlot], node.Text, FCase), 0, node.Op);
    }
    case nkCmpFields: {
        const TDataColumn &a = Columns[size_t(node.Field)];
        const TDataColumn &b = Columns[size_t(node.Field2)];
        // A null on either side makes a field-to-field comparison unknown.
        if (a.IsNull(iSlot) || b.IsNull(iSlot))
            return rUnknown;
        switch (node.PairKind) {
        case fpText:
            return Compare(QString::compare(a.Strings[iSlot], b.Strings[iSlot], FCase), 0, node.Op);
        case fpMSec:
            return Compare(ToMSec(a.Doubles[iSlot]), ToMSec(b.Doubles[iSlot]), node.Op);
        // Plain numeric pairs fall through to the generic number read below.
        case fpNumber:
            break;
        }
        return Compare(a.NumberAt(iSlot), b.NumberAt(iSlot), node.Op);
    }
    case nkIsNull: {
        // A null test is never unknown; Negate flips it for IS NOT NULL.
        const bool isNull = Columns[size_t(node.Field)].IsNull(iSlot);
        return isNull != node.Negate ? rTrue : rFalse;
    }
    }
    return rUnknown;
}

QString FilterQuote(const QString &sValue)
{
    // Makes any text a literal the tokenizer reads back: O'Brien becomes 'O''Brien'.
    QString s = sValue;
    s.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}

QString FilterNumber(double dValue)
{
    // Infinities and NaN have no literal form. Finite values use the shortest text that reads back
    // to the same double, e.g. 0.1 gives "0.1".
    if (!std::isfinite(dValue))
        throw EDatabaseError(
            QStringLiteral("A filter cannot hold a value that is not a finite number"));
    // A negative result such as "-2.5" is read back as a sign token plus a number, which
    // ParseOperand accepts.
    return QString::number(dValue, 'g', QLocale::FloatingPointShortest);
}

QString FilterNumber(qint64 iValue)
{
    return QString::number(iValue);
}

QString FilterFieldName(const QString &sName)
{
    // Brackets let any name be used, even one with spaces or a keyword; a ']' inside is doubled.
    QString s = sName;
    s.replace(QLatin1Char(']'), QLatin1String("]]"));
    return QLatin1Char('[') + s + QLatin1Char(']');
}
