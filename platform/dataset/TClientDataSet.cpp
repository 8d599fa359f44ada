/*
 * Keeps tables in memory column by column: each record has one slot in every column, a deleted
 * record keeps its slot flagged in FDeleted, FNatural lists the live slots in insertion order,
 * FOrder is that list sorted by the active index, and FView is the order after the filter, through
 * which the cursor (FPos, FCurSlot) moves. Changes only mark the order or view dirty, and
 * EnsureView rebuilds them on the next read, reusing a few cached sorted orders while the data
 * version holds. Edit, Insert and Append fill FBuffer, TField setters write into it, and Post
 * stores it in the columns; TColumnAppender instead fills many new slots directly and commits them
 * at once. Change signals pass through the Notify methods, which hold them back and merge them
 * while controls are disabled.
 */
#include "TClientDataSet.h"
#include "ToolkitFormat.h"
#include <QBuffer>
#include <QDate>
#include <QDateTime>
#include <algorithm>
#include <atomic>
#include <cfloat>
#include <cmath>
#include <limits>
#include <numeric>

namespace
{

QStringList SplitFieldList(const QString &sFields)
{
    // Parts are not trimmed and empty parts are kept: "A; B" gives "A" and " B", and an empty text
    // gives one empty name, which the index and field look-ups then reject or fail to find.
    return sFields.split(QLatin1Char(';'));
}

// Every set of records of every table gets its own generation, so that a bookmark is never
// taken for a record of another table or of an earlier filling.
quint64 NewGeneration()
{
    // One counter for all tables; atomic, so tables on different threads still get distinct
    // values. The pre-increment means the first generation handed out is 2.
    static std::atomic<quint64> next{1};
    return ++next;
}

// Rounds half to even, as the toolkit's integer conversions do; throws when out of range.
qint32 RoundToInt(double d)
{
    // The bounds let through values that may still round into range; the second check catches the
    // ones that do not. Example: 2147483647.5 passes here, rounds to even 2147483648 and is
    // refused below, while -2147483648.5 rounds to -2147483648 and is kept.
    if (!std::isfinite(d) || d > 2147483647.5 || d < -2147483648.5)
        throw EDatabaseError(
            QStringLiteral("'%1' is not a valid integer value").arg(ToolkitFormat::FloatToStr(d)));
    // nearbyint follows the current rounding mode, round-half-to-even by default: 2.5 gives 2, 3.5
    // gives 4, -0.5 gives -0.
    const double r = std::nearbyint(d);
    if (r > 2147483647.0 || r < -2147483648.0)
        throw EDatabaseError(
            QStringLiteral("'%1' is not a valid integer value").arg(ToolkitFormat::FloatToStr(d)));
    return qint32(r);
}

// Sort class of a cell: empty first, then numbers, then NaN.
int NumberClass(const TDataColumn &Col, size_t iSlot)
{
    // Only meaningful for numeric columns, as NumberAt reads the numeric vector of the column's
    // type.
    if (Col.IsNull(iSlot))
        return 0;
    return std::isnan(Col.NumberAt(iSlot)) ? 2 : 1;
}

// Returns -1, 0 or 1. Strings put empty cells first and compare with the given case rule; numbers
// compare by class first, so two empty cells or two NaNs are equal and NaN sorts after every
// number.
int CompareCells(const TDataColumn &Col, size_t a, size_t b, Qt::CaseSensitivity cs)
{
    if (Col.Type == ftString) {
        const bool na = Col.IsNull(a), nb = Col.IsNull(b);
        if (na || nb)
            return na == nb ? 0 : (na ? -1 : 1);
        const int c = QString::compare(Col.Strings[a], Col.Strings[b], cs);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    const int ca = NumberClass(Col, a), cb = NumberClass(Col, b);
    if (ca != cb)
        return ca < cb ? -1 : 1;
    if (ca != 1)
        return 0;
    const double x = Col.NumberAt(a), y = Col.NumberAt(b);
    return x < y ? -1 : (x > y ? 1 : 0);
}

// Cache key of a sort order. Example: columns {2, 0} with the second descending and
// case-insensitive give "2a,0d,ci". The index name is not part of it, so two indexes over the same
// columns share one cached order.
QString IndexSignature(const std::vector<int> &Fields, const TIndexDef &Def)
{
    QString s;
    for (size_t k = 0; k < Fields.size(); ++k) {
        s += QString::number(Fields[k]);
        s += k < Def.Descending.size() && Def.Descending[k] ? QLatin1Char('d') : QLatin1Char('a');
        s += QLatin1Char(',');
    }
    if (Def.CaseInsensitive)
        s += QLatin1String("ci");
    return s;
}

// Look-ups the field and index definition lists share; names match case-insensitively.
template <class TDef> int IndexOfName(const std::vector<TDef> &Items, const QString &Name)
{
    // The first case-insensitive match wins; -1 when none matches.
    for (size_t i = 0; i < Items.size(); ++i)
        if (Items[i].Name.compare(Name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

template <class TDef>
const TDef &ItemAt(const std::vector<TDef> &Items, int Index, const QString &sError)
{
    // sError carries a %1 that receives the refused index.
    if (Index < 0 || Index >= int(Items.size()))
        throw EDatabaseError(sError.arg(Index));
    return Items[size_t(Index)];
}

} // namespace

// Field and index definitions -------------------------------------------------------------

TFieldDef &TFieldDefs::Add(const QString &Name, TFieldType DataType, int Size, bool Required)
{
    // No checks here: names and duplicates are validated by CreateDataSet, and the returned
    // reference is valid only until the list grows again.
    FItems.push_back(TFieldDef{Name, DataType, Size, Required});
    return FItems.back();
}

const TFieldDef &TFieldDefs::Items(int Index) const
{
    return ItemAt(FItems, Index, QStringLiteral("Field definition index %1 out of range"));
}

int TFieldDefs::IndexOf(const QString &Name) const
{
    return IndexOfName(FItems, Name);
}

TIndexDef &TIndexDefs::Add(const QString &Name, const QString &Fields, TIndexOptions Options,
                           const QString &DescFields)
{
    // The default for every field is the ixDescending option; DescFields then turns single fields
    // descending. Example: Fields "Date;Value", DescFields "value" gives Descending {false, true}.
    const QStringList fields = SplitFieldList(Fields);
    std::vector<bool> desc(size_t(fields.size()), (Options & ixDescending) != 0);
    if (!DescFields.isEmpty()) {
        for (const QString &d : SplitFieldList(DescFields)) {
            bool found = false;
            // A field listed twice in Fields is marked descending at each of its positions.
            for (qsizetype k = 0; k < fields.size(); ++k)
                if (fields[k].compare(d, Qt::CaseInsensitive) == 0) {
                    desc[size_t(k)] = true;
                    found = true;
                }
            // Thrown before AddFields, so a refused definition is never added.
            if (!found)
                throw EDatabaseError(
                    QStringLiteral("Index '%1': descending field '%2' is not among its fields")
                        .arg(Name, d));
        }
    }
    return AddFields(Name, fields, desc, (Options & ixCaseInsensitive) != 0);
}

TIndexDef &TIndexDefs::AddFields(const QString &Name, const QStringList &Fields,
                                 const std::vector<bool> &Descending, bool bCaseInsensitive)
{
    if (Name.isEmpty())
        throw EDatabaseError(QStringLiteral("An index needs a name"));
    // Names are unique case-insensitively, as IndexOf compares that way.
    if (IndexOf(Name) >= 0)
        throw EDatabaseError(QStringLiteral("Duplicate index name '%1'").arg(Name));
    if (Fields.isEmpty() ||
        std::any_of(Fields.begin(), Fields.end(), [](const QString &f) { return f.isEmpty(); }))
        throw EDatabaseError(QStringLiteral("Index '%1' needs field names").arg(Name));
    TIndexDef def;
    def.Name = Name;
    def.Fields = Fields;
    def.Descending = Descending;
    // Descending always ends with one entry per field: missing ones become ascending, extra ones
    // are dropped.
    def.Descending.resize(size_t(Fields.size()), false);
    def.CaseInsensitive = bCaseInsensitive;
    FItems.push_back(std::move(def));
    return FItems.back();
}

const TIndexDef &TIndexDefs::Items(int Index) const
{
    return ItemAt(FItems, Index, QStringLiteral("Index definition %1 out of range"));
}

int TIndexDefs::IndexOf(const QString &Name) const
{
    return IndexOfName(FItems, Name);
}

const TIndexDef *TIndexDefs::Find(const QString &Name) const
{
    const int i = IndexOf(Name);
    // The pointer points into the list and is valid only until the next Add or Delete.
    return i < 0 ? nullptr : &FItems[size_t(i)];
}

void TIndexDefs::Delete(int Index)
{
    // Out-of-range indexes, including the -1 IndexOf returns for an unknown name, are ignored.
    if (Index >= 0 && Index < Count())
        FItems.erase(FItems.begin() + Index);
}

// Texts -------------------------------------------------------------------------------------

TDataSetFormatSettings &DataSetFormatSettings()
{
    // One settings object for the whole program, created on first use and shared by every table.
    static TDataSetFormatSettings settings;
    return settings;
}

QString DateTimeEditText(double dDays)
{
    return DataSetFormatSettings().DateTime.Text(dDays);
}

// TField -----------------------------------------------------------------------------------

TField::TField(TClientDataSet *DataSet, int Index, const TFieldDef &Def)
    : FDataSet(DataSet), FIndex(Index), FName(Def.Name), FType(Def.DataType), FSize(Def.Size),
      FRequired(Def.Required)
{
}

void TField::SetDisplayLabel(const QString &Value)
{
    // An equal value changes nothing and emits nothing.
    if (Value == FDisplayLabel)
        return;
    FDisplayLabel = Value;
    // A label change affects how the columns are shown, so it is reported as a layout change,
    // while a display format change below only re-renders the values.
    FDataSet->NotifyLayout();
}

void TField::SetDisplayFormat(const QString &Value)
{
    if (Value == FDisplayFormat)
        return;
    FDisplayFormat = Value;
    FDataSet->NotifyData();
}

void TField::SetVisible(bool Value)
{
    if (Value == FVisible)
        return;
    FVisible = Value;
    FDataSet->NotifyLayout();
}

// Reads what the cursor sees: an inactive table gives an empty cell, a pending edit or insert
// gives the buffer (so unposted values are read back), otherwise the stored cell of the current
// record.
TCellValue TField::Current() const
{
    const TClientDataSet &d = *FDataSet;
    if (!d.FActive)
        return TCellValue();
    if (d.BufferActive())
        return d.FBuffer[size_t(FIndex)];
    // CurrentSlot brings the view up to date first, so a read after a change of filter or index
    // sees the rebuilt view.
    const qint64 slot = d.CurrentSlot();
    if (slot < 0)
        return TCellValue();
    return d.FColumns[size_t(FIndex)].Load(size_t(slot));
}

// Precondition: the table is in edit or insert state, else CheckEditing throws.
void TField::Assign(const TCellValue &Value)
{
    TClientDataSet &d = *FDataSet;
    d.CheckEditing();
    d.FBuffer[size_t(FIndex)] = Value;
    // Marks the column so that Post writes back only the columns that were assigned.
    d.FBufferChanged[size_t(FIndex)] = 1;
    // In insert state the new record is not in the view yet, so only an edit announces a changed
    // row.
    if (d.FState == dsEdit)
        d.NotifyRecord(d.FPos);
}

QString TField::CellText(const TCellValue &c, bool bDisplay) const
{
    // An empty cell gives an empty text for every type, with or without a display format.
    if (c.Null)
        return QString();
    const bool formatted = bDisplay && !FDisplayFormat.isEmpty();
    switch (FType) {
    case ftInteger:
        return formatted ? ToolkitFormat::FormatFloat(FDisplayFormat, c.Int)
                         : QString::number(c.Int);
    case ftSingle:
        // Without a format a Single shows 7 significant digits, enough for its precision, instead
        // of the double's noise digits.
        return formatted ? ToolkitFormat::FormatFloat(FDisplayFormat, double(c.Single))
                         : ToolkitFormat::FloatToStrDigits(double(c.Single), 7);
    case ftFloat:
        return formatted ? ToolkitFormat::FormatFloat(FDisplayFormat, c.Double)
                         : ToolkitFormat::FloatToStr(c.Double);
    case ftDateTime:
        return formatted ? ToolkitFormat::FormatDateTime(FDisplayFormat, c.Double)
                         : DateTimeEditText(c.Double);
    case ftString:
        return c.String;
    case ftBlob:
        // A fixed placeholder for display; AsString reads the bytes of a blob itself and does not
        // come here.
        return QStringLiteral("(BLOB)");
    case ftUnknown:
        break;
    }
    return QString();
}

QVariant TField::CellVariant(const TCellValue &c) const
{
    if (c.Null)
        return QVariant();
    switch (FType) {
    case ftInteger:
        return QVariant(int(c.Int));
    case ftSingle:
        return QVariant(double(c.Single));
    case ftFloat:
    case ftDateTime:
        return QVariant(c.Double);
    case ftString:
        return QVariant(c.String);
    case ftBlob:
        return QVariant(c.Blob);
    case ftUnknown:
        break;
    }
    return QVariant();
}

double TField::CellFloat(const TCellValue &c) const
{
    // Checked before the null test, so a blob or untyped field refuses numeric reading even when
    // empty.
    if (FType == ftBlob || FType == ftUnknown)
        throw EDatabaseError(QStringLiteral("Field '%1' cannot be read as a number").arg(FName));
    // An empty cell reads as 0, not as an error.
    if (c.Null)
        return 0;
    double d = 0;
    switch (FType) {
    case ftInteger:
        return c.Int;
    case ftSingle:
        return double(c.Single);
    case ftFloat:
    case ftDateTime:
        return c.Double;
    case ftString:
        // A string field is parsed with the toolkit's float syntax; text that does not parse
        // throws.
        if (ToolkitFormat::TryStrToFloat(c.String, d))
            return d;
        throw EDatabaseError(
            QStringLiteral("'%1' is not a valid floating point value").arg(c.String));
    case ftBlob:
    case ftUnknown:
        break;
    }
    return 0;
}

bool TField::IsNull() const
{
    return Current().Null;
}

qint32 TField::AsInteger() const
{
    const TCellValue c = Current();
    if (c.Null)
        return 0;
    switch (FType) {
    case ftInteger:
        return c.Int;
    case ftString: {
        bool ok = false;
        // Decimal integers only, after trimming: " 12 " gives 12, while "12.0" or "1e3" throw.
        const qint32 v = c.String.trimmed().toInt(&ok);
        if (!ok)
            throw EDatabaseError(QStringLiteral("'%1' is not a valid integer value").arg(c.String));
        return v;
    }
    default:
        // Numbers are rounded half to even: 2.5 gives 2 and 3.5 gives 4; a value outside the
        // qint32 range throws.
        return RoundToInt(CellFloat(c));
    }
}

double TField::AsFloat() const
{
    return CellFloat(Current());
}

double TField::AsDateTime() const
{
    const TCellValue c = Current();
    // Text in a string field is read as a date-time ("yyyy-mm-dd ..." or a number of days); other
    // types go through the numeric reading, so an empty cell gives 0.
    if (!c.Null && FType == ftString) {
        double d = 0;
        if (TryTextToDateTime(c.String, d))
            return d;
        throw EDatabaseError(QStringLiteral("'%1' is not a valid date and time").arg(c.String));
    }
    return CellFloat(c);
}

QString TField::AsString() const
{
    const TCellValue c = Current();
    if (FType == ftBlob)
        return QString::fromUtf8(c.Blob);
    return CellText(c, false);
}

QByteArray TField::AsBytes() const
{
    const TCellValue c = Current();
    if (c.Null)
        return QByteArray();
    if (FType == ftBlob)
        return c.Blob;
    // Other types give the UTF-8 of their plain text: integer 42 gives the two bytes "42".
    return CellText(c, false).toUtf8();
}

QImage TField::AsImage() const
{
    const QByteArray bytes = AsBytes();
    if (bytes.isEmpty())
        return QImage();
    // The format is recognised from the bytes; data that is no picture gives a null image.
    return QImage::fromData(bytes);
}

QVariant TField::Value() const
{
    return CellVariant(Current());
}
QString TField::DisplayText() const
{
    return CellText(Current(), true);
}
QString TField::Text() const
{
    return CellText(Current(), false);
}

// Builds a non-empty cell for the field's type; a string field gets the decimal text, a blob or
// untyped field throws.
TCellValue TField::FromInteger(qint32 Value) const
{
    TCellValue c;
    c.Null = false;
    switch (FType) {
    case ftInteger:
        c.Int = Value;
        break;
    case ftSingle:
        c.Single = float(Value);
        break;
    case ftFloat:
    case ftDateTime:
        c.Double = Value;
        break;
    case ftString:
        c.String = QString::number(Value);
        break;
    default:
        throw EDatabaseError(QStringLiteral("Field '%1' cannot take a number").arg(FName));
    }
    return c;
}

TCellValue TField::FromFloat(double Value) const
{
    TCellValue c;
    c.Null = false;
    switch (FType) {
    case ftInteger:
        // Integer fields round half to even and throw outside the qint32 range.
        c.Int = RoundToInt(Value);
        break;
    case ftSingle:
        // Values beyond the float range become infinity instead of undefined behaviour.
        c.Single = ToSingle(Value);
        break;
    case ftFloat:
    case ftDateTime:
        c.Double = Value;
        break;
    case ftString:
        // A string field receives the toolkit's float text of the value.
        c.String = ToolkitFormat::FloatToStr(Value);
        break;
    default:
        throw EDatabaseError(QStringLiteral("Field '%1' cannot take a number").arg(FName));
    }
    return c;
}

void TField::SetAsInteger(qint32 Value)
{
    Assign(FromInteger(Value));
}
void TField::SetAsFloat(double Value)
{
    Assign(FromFloat(Value));
}
void TField::SetAsDateTime(double Value)
{
    // Shares FromFloat: the value is a number of days, so a string field receives that number as
    // text rather than a date text.
    Assign(FromFloat(Value));
}

void TField::SetAsString(const QString &Value)
{
    // The cell starts empty, so blank text leaves numeric and date-time fields empty rather than
    // zero.
    TCellValue c;
    switch (FType) {
    case ftString:
        // A string field keeps even an empty text as a non-empty cell.
        c.Null = false;
        c.String = Value;
        break;
    case ftBlob:
        // An empty text empties a blob.
        c.Null = Value.isEmpty();
        c.Blob = Value.toUtf8();
        break;
    case ftInteger: {
        const QString s = Value.trimmed();
        if (!s.isEmpty()) {
            bool ok = false;
            // The trimmed text must be a plain decimal integer; "1.5" or "abc" throw with the
            // untrimmed text in the message.
            c.Int = s.toInt(&ok);
            if (!ok)
                throw EDatabaseError(
                    QStringLiteral("'%1' is not a valid integer value").arg(Value));
            c.Null = false;
        }
        break;
    }
    case ftSingle:
    case ftFloat: {
        if (!Value.trimmed().isEmpty()) {
            double d = 0;
            if (!ToolkitFormat::TryStrToFloat(Value, d))
                throw EDatabaseError(
                    QStringLiteral("'%1' is not a valid floating point value").arg(Value));
            // FromFloat turns the parsed value into the field's type, converting to single
            // precision for ftSingle.
            c = FromFloat(d);
        }
        break;
    }
    case ftDateTime: {
        if (!Value.trimmed().isEmpty()) {
            double d = 0;
            if (!TryTextToDateTime(Value, d))
                throw EDatabaseError(
                    QStringLiteral("'%1' is not a valid date and time").arg(Value));
            c = FromFloat(d);
        }
        break;
    }
    case ftUnknown:
        // Thrown before Assign, so an untyped field's buffer is left as it was.
        throw EDatabaseError(QStringLiteral("Field '%1' has no type").arg(FName));
    }
    Assign(c);
}

void TField::SetAsBytes(const QByteArray &Value)
{
    if (FType == ftString) {
        // Bytes for a string field are decoded as UTF-8 and take the string path, so empty bytes
        // give an empty but non-null text.
        SetAsString(QString::fromUtf8(Value));
        return;
    }
    if (FType != ftBlob)
        throw EDatabaseError(QStringLiteral("Field '%1' cannot take binary data").arg(FName));
    TCellValue c;
    // Empty bytes make the cell empty.
    c.Null = Value.isEmpty();
    c.Blob = Value;
    Assign(c);
}

void TField::SetAsImage(const QImage &Value)
{
    if (FType != ftBlob)
        throw EDatabaseError(QStringLiteral("Field '%1' cannot take a picture").arg(FName));
    if (Value.isNull()) {
        // A null picture empties the field instead of storing no bytes.
        Clear();
        return;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Pictures are always stored as PNG, whatever format they were read from.
    if (!Value.save(&buffer, "PNG"))
        throw EDatabaseError(
            QStringLiteral("The picture for field '%1' cannot be stored").arg(FName));
    SetAsBytes(bytes);
}

void TField::SetValue(const QVariant &Value)
{
    // An invalid or null variant empties the field.
    if (!Value.isValid() || Value.isNull()) {
        Clear();
        return;
    }
    switch (Value.typeId()) {
    case QMetaType::Bool:
        // A bool is stored as 1 or 0.
        Assign(FromInteger(Value.toBool() ? 1 : 0));
        return;
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        Assign(FromInteger(Value.toInt()));
        return;
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        // Wider integer types go through double, so an integer field rounds and range-checks them,
        // and values beyond 2^53 lose precision.
        Assign(FromFloat(Value.toDouble()));
        return;
    case QMetaType::QString:
        SetAsString(Value.toString());
        return;
    case QMetaType::QByteArray:
        SetAsBytes(Value.toByteArray());
        return;
    case QMetaType::QDateTime:
        Assign(FromFloat(ToolkitFormat::DateTimeToDays(Value.toDateTime())));
        return;
    case QMetaType::QDate:
        // A date alone means midnight at the start of that day.
        Assign(FromFloat(ToolkitFormat::DateTimeToDays(Value.toDate().startOfDay())));
        return;
    case QMetaType::QImage:
        SetAsImage(Value.value<QImage>());
        return;
    default:
        break;
    }
    // Any other variant type, such as a list, is refused with its type name.
    throw EDatabaseError(QStringLiteral("Field '%1' cannot take a value of type %2")
                             .arg(FName, QString::fromLatin1(Value.typeName())));
}

void TField::Clear()
{
    // Goes through Assign, so emptying a field needs edit or insert state like any other write.
    Assign(TCellValue());
}

bool TField::IsNullAt(int iRow) const
{
    // The *At readers take a row of the view and never move the cursor; rows outside the view give
    // an empty cell.
    return FDataSet->CellAt(FIndex, iRow).Null;
}
QVariant TField::ValueAt(int iRow) const
{
    return CellVariant(FDataSet->CellAt(FIndex, iRow));
}
QString TField::DisplayTextAt(int iRow) const
{
    return CellText(FDataSet->CellAt(FIndex, iRow), true);
}
double TField::AsFloatAt(int iRow) const
{
    return CellFloat(FDataSet->CellAt(FIndex, iRow));
}

// TClientDataSet: structure -----------------------------------------------------------------

TClientDataSet::TClientDataSet(QObject *parent) : QObject(parent) {}

TClientDataSet::~TClientDataSet() = default;

void TClientDataSet::CheckActive() const
{
    // The object name, when set, is appended in parentheses to tell which table was closed.
    if (!FActive)
        throw EDatabaseError(QStringLiteral("Cannot perform this operation on a closed dataset%1")
                                 .arg(objectName().isEmpty()
                                          ? QString()
                                          : QStringLiteral(" (%1)").arg(objectName())));
}

void TClientDataSet::CheckBrowseMode()
{
    // Moving away from a record posts a pending edit or insert first, so an unfinished record is
    // kept rather than lost; a required field without a value makes this throw.
    if (BufferActive())
        Post();
}

void TClientDataSet::CheckEditing() const
{
    if (!BufferActive())
        throw EDatabaseError(QStringLiteral("Dataset not in edit or insert mode"));
}

void TClientDataSet::AddIndex(const QString &Name, const QString &Fields, TIndexOptions Options,
                              const QString &DescFields)
{
    // A copy: the definition may be erased again below, which would leave a reference dangling.
    const TIndexDef def = FIndexDefs.Add(Name, Fields, Options, DescFields);
    if (!FHasStructure)
        return;
    try {
        // Checks only that the fields exist and can be sorted; the active order is not changed.
        // Without a structure the check waits until the fields are built.
        ResolveIndex(def);
    } catch (...) {
        // A definition that names missing or unsortable fields is removed again, so the list is as
        // it was before the call.
        FIndexDefs.Delete(FIndexDefs.IndexOf(Name));
        throw;
    }
}

// Maps the index's field names to column positions in its field order; blob and untyped fields
// cannot be sorted and throw.
std::vector<int> TClientDataSet::ResolveIndex(const TIndexDef &Def) const
{
    std::vector<int> cols;
    for (const QString &name : Def.Fields) {
        const TField *f = FindField(name);
        if (!f)
            throw EDatabaseError(
                QStringLiteral("Index '%1': field '%2' not found").arg(Def.Name, name));
        if (f->DataType() == ftBlob || f->DataType() == ftUnknown)
            throw EDatabaseError(
                QStringLiteral("Index '%1': field '%2' cannot be sorted").arg(Def.Name, name));
        cols.push_back(f->Index());
    }
    return cols;
}

// The list follows the column order, so a field number in the compiled filter is the same as the
// column index used by Passes and Post.
std::vector<TFilterField> TClientDataSet::FilterFields() const
{
    std::vector<TFilterField> fields;
    fields.reserve(FFields.size());
    for (const auto &f : FFields)
        fields.push_back(TFilterField{f->FieldName(), f->DataType()});
    return fields;
}

void TClientDataSet::BuildStructure(const std::vector<TFieldDef> &Defs)
{
    // Destroys the previous TField objects: pointers to them are no longer valid after this.
    FFields.clear();
    FColumns.clear();
    FColumns.reserve(Defs.size());
    for (size_t i = 0; i < Defs.size(); ++i) {
        FFields.push_back(std::unique_ptr<TField>(new TField(this, int(i), Defs[i])));
        FColumns.emplace_back(Defs[i].DataType);
    }
    // The edit buffer and its change flags always have one entry per field.
    FBuffer.assign(Defs.size(), TCellValue());
    FBufferChanged.assign(Defs.size(), 0);
    FHasStructure = true;
}

// Runs after every new structure: the active index and the filter are resolved against the new
// fields, caches are dropped and the cursor goes to the first record.
void TClientDataSet::AfterNewStructure()
{
    // The index is looked up again by name, as the definitions may have been redefined.
    std::optional<TIndexDef> index;
    if (!FIndexName.isEmpty()) {
        if (const TIndexDef *def = FIndexDefs.Find(FIndexName))
            index = *def;
    } else if (!FIndexFieldNames.isEmpty()) {
        TIndexDef def;
        def.Fields = SplitFieldList(FIndexFieldNames);
        def.Descending.assign(size_t(def.Fields.size()), false);
        index = def;
    }
    FActiveIndex.reset();
    FActiveIndexFields.clear();
    if (index) {
        try {
            FActiveIndexFields = ResolveIndex(*index);
            FActiveIndex = index;
        } catch (const EDatabaseError &) {
            // An index that names fields the table no longer has is dropped rather than thrown, so
            // a new table still opens unsorted.
            FActiveIndexFields.clear();
        }
    }
    if (!FActiveIndex) {
        // Clearing both names keeps them from naming an index that is not in use.
        FIndexName.clear();
        FIndexFieldNames.clear();
    }

    FFilterExpr.reset();
    try {
        FFilterExpr =
            std::make_unique<TFilterExpression>(FFilterText, FilterFields(), FFilterOptions);
    } catch (const EDatabaseError &) {
        // A filter written for the previous fields cannot apply to these.
        FFiltered = false;
    }

    // Cached orders and the Locate map refer to slots and columns of the old records.
    FOrderCache.clear();
    FLocateField = -1;
    InvalidateOrder();
    GoFirst();
}

void TClientDataSet::CreateDataSet()
{
    std::vector<TFieldDef> defs;
    if (FFieldDefs.Count() == 0)
        throw EDatabaseError(QStringLiteral("Cannot create a dataset without field definitions"));
    for (int i = 0; i < FFieldDefs.Count(); ++i) {
        const TFieldDef &def = FFieldDefs.Items(i);
        if (def.Name.trimmed().isEmpty())
            throw EDatabaseError(QStringLiteral("Field definition %1 has no name").arg(i + 1));
        if (def.DataType == ftUnknown)
            throw EDatabaseError(QStringLiteral("Field '%1' has no type").arg(def.Name));
        // IndexOf returns the first case-insensitive match, so "Value" and "VALUE" collide and the
        // error names the second one.
        if (FFieldDefs.IndexOf(def.Name) != i)
            throw EDatabaseError(QStringLiteral("Duplicate field name '%1'").arg(def.Name));
        defs.push_back(def);
    }
    // All checks come before this, so invalid definitions leave the current table untouched.
    BuildStructure(defs);
    FDeleted.clear();
    FNatural.clear();
    OpenNewStructure();
}

void TClientDataSet::OpenNewStructure()
{
    // A new generation makes every bookmark of the previous records invalid.
    FGeneration = NewGeneration();
    ++FDataVersion;
    FActive = true;
    FState = dsBrowse;
    AfterNewStructure();
    NotifyLayout();
    NotifyState();
}

void TClientDataSet::AssignData(const TClientDataSet &Source)
{
    // Assigning a table to itself does nothing.
    if (&Source == this)
        return;
    if (!Source.FHasStructure)
        throw EDatabaseError(QStringLiteral("The source dataset has no fields"));
    std::vector<TFieldDef> defs;
    for (const auto &f : Source.FFields)
        defs.push_back(TFieldDef{f->FieldName(), f->DataType(), f->Size(), f->Required()});
    // The copy is built before this table changes, so a failed allocation leaves it as it was.
    std::vector<TDataColumn> columns;
    columns.reserve(defs.size());
    for (size_t c = 0; c < defs.size(); ++c) {
        TDataColumn col(defs[c].DataType);
        col.Reserve(Source.FNatural.size());
        // Only live records are copied, in natural order, so deleted slots are dropped and the
        // source's sort order and filter do not carry over.
        for (qint32 slot : Source.FNatural)
            col.AppendFrom(Source.FColumns[c], size_t(slot));
        columns.push_back(std::move(col));
    }
    const size_t n = Source.FNatural.size();

    // Field properties other than name, type, size and required, such as labels and display
    // formats, start afresh.
    BuildStructure(defs);
    FColumns = std::move(columns);
    FFieldDefs.Clear();
    for (const TFieldDef &d : defs)
        FFieldDefs.Add(d.Name, d.DataType, d.Size, d.Required);
    // The copied records take slots 0..n-1: natural order and slots coincide, with nothing
    // deleted.
    FDeleted.assign(n, 0);
    FNatural.resize(n);
    std::iota(FNatural.begin(), FNatural.end(), 0);
    OpenNewStructure();
}

void TClientDataSet::EmptyDataSet()
{
    CheckActive();
    // A pending edit or insert is dropped without being posted.
    if (BufferActive())
        FState = dsBrowse;
    for (TDataColumn &col : FColumns)
        col.Clear();
    // Swapping with empty vectors frees the memory, which clear would keep as capacity.
    TColumnVector<quint8>().swap(FDeleted);
    TColumnVector<qint32>().swap(FNatural);
    // The orders of a large table would otherwise keep their memory for the next one.
    TColumnVector<qint32>().swap(FOrder);
    TColumnVector<qint32>().swap(FView);
    FViewIsOrder = false;
    TColumnVector<qint32>().swap(FViewPosOfSlot);
    std::unordered_map<qint32, int>().swap(FLocateMap);
    FLocateField = -1;
    FGeneration = NewGeneration();
    ++FDataVersion;
    FOrderCache.clear();
    InvalidateOrder();
    GoFirst();
    NotifyData();
    NotifyCursor();
    NotifyState();
}

void TClientDataSet::Open()
{
    if (FActive)
        return;
    // The records went with Close; only CreateDataSet or AssignData bring a table back.
    throw EDatabaseError(
        QStringLiteral("Missing data provider or data packet%1")
            .arg(objectName().isEmpty() ? QString() : QStringLiteral(" (%1)").arg(objectName())));
}

// Records and caches are freed, but the fields, their definitions and the index definitions stay;
// only CreateDataSet or AssignData make the table active again.
void TClientDataSet::Close()
{
    if (!FActive)
        return;
    FActive = false;
    // A pending edit or insert is dropped without being posted.
    FState = dsInactive;
    for (TDataColumn &col : FColumns)
        col.Clear();
    TColumnVector<quint8>().swap(FDeleted);
    TColumnVector<qint32>().swap(FNatural);
    TColumnVector<qint32>().swap(FOrder);
    TColumnVector<qint32>().swap(FView);
    FViewIsOrder = false;
    TColumnVector<qint32>().swap(FViewPosOfSlot);
    FOrderCache.clear();
    FLocateMap.clear();
    FLocateField = -1;
    FGeneration = NewGeneration();
    ++FDataVersion;
    // Both flags set, so the first EnsureView after reopening rebuilds order and view.
    FOrderDirty = FViewDirty = true;
    FPos = -1;
    FCurSlot = -1;
    FBof = FEof = true;
    NotifyLayout();
    NotifyState();
}

void TClientDataSet::Reserve(int n)
{
    // Capacity only: no record is added, and zero or negative counts do nothing.
    if (n <= 0)
        return;
    for (TDataColumn &col : FColumns)
        col.Reserve(size_t(n));
    FDeleted.reserve(size_t(n));
    FNatural.reserve(size_t(n));
}

// TColumnAppender -------------------------------------------------------------------------

TColumnAppender::TColumnAppender(TClientDataSet &DataSet, int iCount)
    : FDataSet(DataSet), FFirst(DataSet.FDeleted.size()), FCount(std::max(iCount, 0))
{
    // The order matters: posting a pending insert may add a slot, so FFirst is read again only
    // after CheckBrowseMode.
    FDataSet.CheckActive();
    FDataSet.CheckBrowseMode();
    // The new records take slots FFirst..FFirst+FCount-1; a table with 100 slots (deleted ones
    // included) and a count of 50 fills slots 100..149.
    FFirst = FDataSet.FDeleted.size();
    // Until Commit the columns run FCount slots past FDeleted and FNatural, so the new records are
    // not yet part of any view.
    const size_t n = FFirst + size_t(FCount);
    try {
        for (TDataColumn &col : FDataSet.FColumns) {
            switch (col.Type) {
            case ftInteger:
                col.Ints.resize(n);
                break;
            case ftSingle:
                col.Singles.resize(n);
                break;
            case ftFloat:
            case ftDateTime:
                col.Doubles.resize(n);
                break;
            case ftString:
                col.Strings.resize(n);
                break;
            case ftBlob:
                col.Blobs.resize(n);
                break;
            case ftUnknown:
                break;
            }
            // Every new cell starts empty; the caller clears the null flag of each cell it fills.
            col.Nulls.resize(n, 1);
        }
    } catch (...) {
        // Undoes a partial growth when an allocation fails part way.
        Rollback();
        throw;
    }
}

TColumnAppender::~TColumnAppender()
{
    // Records that were never committed are removed again when the appender goes away.
    if (!FDone)
        Rollback();
}

void TColumnAppender::Rollback()
{
    for (TDataColumn &col : FDataSet.FColumns) {
        // min keeps the vectors of types a column does not use, which are empty, from being grown
        // to FFirst.
        col.Ints.resize(std::min(col.Ints.size(), FFirst));
        col.Singles.resize(std::min(col.Singles.size(), FFirst));
        col.Doubles.resize(std::min(col.Doubles.size(), FFirst));
        col.Strings.resize(std::min(col.Strings.size(), FFirst));
        col.Blobs.resize(std::min(col.Blobs.size(), FFirst));
        col.Nulls.resize(std::min(col.Nulls.size(), FFirst));
    }
    FDone = true;
}

TDataColumn &TColumnAppender::Column(const TField *pField, TFieldType Type1, TFieldType Type2)
{
    if (FDone)
        throw EDatabaseError(QStringLiteral("The records were already appended"));
    // The field must be the very object this table holds at its index, not merely a field of the
    // same name.
    if (!pField || pField->DataSet() != &FDataSet || pField->Index() < 0 ||
        pField->Index() >= FDataSet.FieldCount() ||
        FDataSet.FFields[size_t(pField->Index())].get() != pField)
        throw EDatabaseError(QStringLiteral("The field is not one of this dataset"));
    // Two accepted types let one span serve both ftFloat and ftDateTime, which share the Doubles
    // vector.
    if (pField->DataType() != Type1 && pField->DataType() != Type2)
        throw EDatabaseError(QStringLiteral("Field '%1' is of type %2")
                                 .arg(pField->FieldName(), FieldTypeName(pField->DataType())));
    return FDataSet.FColumns[size_t(pField->Index())];
}

TColumnAppender::TSpan<qint32> TColumnAppender::Integers(const TField *pField)
{
    TDataColumn &c = Column(pField, ftInteger, ftInteger);
    // Value and null pointers both start at the first new slot and cover FCount cells; they stay
    // valid only while the column is not reallocated.
    return {c.Ints.data() + FFirst, c.Nulls.data() + FFirst};
}

TColumnAppender::TSpan<float> TColumnAppender::Singles(const TField *pField)
{
    TDataColumn &c = Column(pField, ftSingle, ftSingle);
    return {c.Singles.data() + FFirst, c.Nulls.data() + FFirst};
}

TColumnAppender::TSpan<double> TColumnAppender::Doubles(const TField *pField)
{
    TDataColumn &c = Column(pField, ftFloat, ftDateTime);
    return {c.Doubles.data() + FFirst, c.Nulls.data() + FFirst};
}

void TColumnAppender::Commit()
{
    if (FDone)
        throw EDatabaseError(QStringLiteral("The records were already appended"));
    TClientDataSet &d = FDataSet;
    for (size_t c = 0; c < d.FFields.size(); ++c) {
        if (!d.FFields[c]->Required())
            continue;
        // A required field with any cell still flagged empty refuses the commit; the appender is
        // then not done, so the caller may fill the gaps and commit again, or the destructor
        // removes the records.
        const quint8 *nulls = d.FColumns[c].Nulls.data() + FFirst;
        if (std::find(nulls, nulls + FCount, quint8(1)) != nulls + FCount)
            throw EDatabaseError(
                QStringLiteral("Field '%1' must have a value").arg(d.FFields[c]->FieldName()));
    }
    // The new slots become live records, appended to the natural order in slot order.
    d.FDeleted.resize(FFirst + size_t(FCount), 0);
    d.FNatural.reserve(d.FNatural.size() + size_t(FCount));
    for (int i = 0; i < FCount; ++i)
        d.FNatural.push_back(qint32(FFirst + size_t(i)));
    FDone = true;
    // With no records nothing changed, so nothing is announced.
    if (FCount == 0)
        return;
    // Bumping the data version makes cached sort orders, the rise check and the Locate map stale.
    ++d.FDataVersion;
    d.InvalidateOrder();
    d.NotifyData();
    d.NotifyCursor();
}

TField *TClientDataSet::Fields(int Index) const
{
    if (Index < 0 || Index >= FieldCount())
        throw EDatabaseError(QStringLiteral("Field index %1 out of range").arg(Index));
    return FFields[size_t(Index)].get();
}

TField *TClientDataSet::FindField(const QString &Name) const
{
    // Names match case-insensitively; the first match wins.
    for (const auto &f : FFields)
        if (f->FieldName().compare(Name, Qt::CaseInsensitive) == 0)
            return f.get();
    return nullptr;
}

TField *TClientDataSet::FieldByName(const QString &Name) const
{
    if (TField *f = FindField(Name))
        return f;
    throw EDatabaseError(QStringLiteral("Field '%1' not found").arg(Name));
}

// TClientDataSet: the view ------------------------------------------------------------------

void TClientDataSet::InvalidateOrder()
{
    // Only flags: a run of changes costs one rebuild, done by the next read through EnsureView.
    FOrderDirty = true;
}
void TClientDataSet::InvalidateView()
{
    FViewDirty = true;
}

void TClientDataSet::EnsureView() const
{
    // A const method that updates the mutable order, view and cursor members; it returns at once
    // when nothing is dirty.
    if (!FActive || (!FOrderDirty && !FViewDirty))
        return;
    if (FOrderDirty) {
        // BuildOrder writes FOrder afresh, so a view that was holding the old order's rows no
        // longer counts as the order.
        FViewIsOrder = false;
        BuildOrder();
        FOrderDirty = false;
        // The stamp tells OrderRisesIn that the order was rebuilt.
        ++FOrderStamp;
    }
    // Where the current record lands in the new view, when the view's making tells it.
    std::optional<int> knownPos;
    if (FilterActive()) {
        if (FViewIsOrder) {
            // The order was lent to the view: it comes back before the view is made anew.
            FOrder.swap(FView);
            FViewIsOrder = false;
        }
        FView.clear();
        // Only a key range on a still-integer column, with no filter text beside it, may skip the
        // per-row Passes test.
        const bool onlyRange = FKeyRange && (!FFilterExpr || FFilterExpr->IsEmpty()) &&
                               FKeySetColumn >= 0 && size_t(FKeySetColumn) < FColumns.size() &&
                               FColumns[size_t(FKeySetColumn)].Type == ftInteger;
        // The binary search needs keys that never fall and no empty cells along the order, which
        // OrderRisesIn checks.
        if (onlyRange && OrderRisesIn(FKeySetColumn)) {
            // The records come in key order: the window is one slice of them, found by a
            // binary search, whatever the table's length.
            const TDataColumn &col = FColumns[size_t(FKeySetColumn)];
            const qint32 lo = FKeyRange->first, hi = FKeyRange->second;
            const auto keyBelow = [&col](qint32 slot, qint32 v) {
                return col.Ints[size_t(slot)] < v;
            };
            const auto keyAbove = [&col](qint32 v, qint32 slot) {
                return v < col.Ints[size_t(slot)];
            };
            // Example: keys along the order 3, 5, 5, 8 and range [4, 7]: lower_bound of 4 lands at
            // position 1, upper_bound of 7 at position 3, and the view holds the two records with
            // key 5. When lo > hi the window is empty.
            const auto first = std::lower_bound(FOrder.begin(), FOrder.end(), lo, keyBelow);
            const auto last =
                lo <= hi ? std::upper_bound(first, FOrder.end(), hi, keyAbove) : first;
            FView.assign(first, last);
            // -1 means the current record is outside the window, and the cursor then keeps its row
            // number below.
            knownPos = -1;
            if (FCurSlot >= 0 && size_t(FCurSlot) < FDeleted.size() &&
                !FDeleted[size_t(FCurSlot)] && !col.Nulls[size_t(FCurSlot)]) {
                const qint32 key = col.Ints[size_t(FCurSlot)];
                // Equal keys sit together, so the current record is looked for only among the
                // records with its key.
                const auto from = std::lower_bound(FView.begin(), FView.end(), key, keyBelow);
                const auto to = std::upper_bound(from, FView.end(), key, keyAbove);
                const auto at = std::find(from, to, FCurSlot);
                if (at != to)
                    knownPos = int(at - FView.begin());
            }
        } else if (onlyRange) {
            // A window over a long table: a plain comparison per row.
            FView.reserve(FOrder.size());
            const TDataColumn &col = FColumns[size_t(FKeySetColumn)];
            const qint32 lo = FKeyRange->first, hi = FKeyRange->second;
            for (qint32 slot : FOrder) {
                const qint32 key = col.Ints[size_t(slot)];
                // Empty cells are excluded even though their Ints entry holds some value.
                if (key >= lo && key <= hi && !col.Nulls[size_t(slot)])
                    FView.push_back(slot);
            }
        } else {
            FView.reserve(FOrder.size());
            // Passes applies both the key filter and the compiled filter text.
            for (qint32 slot : FOrder)
                if (Passes(size_t(slot)))
                    FView.push_back(slot);
        }
    } else if (!FViewIsOrder) {
        // Without a filter the view is the order itself: it takes the order's rows rather
        // than a copy of them, which for a long table is megabytes written anew.
        FView.swap(FOrder);
        // The previous view's storage, swapped into FOrder, is freed instead of being kept
        // alongside.
        TColumnVector<qint32>().swap(FOrder);
        FViewIsOrder = true;
    }
    FViewDirty = false;
    // A new view version makes the slot-to-row map and the Locate map stale.
    ++FViewVersion;

    // The current record stays current when it is still in the view; otherwise the cursor
    // keeps its row number as far as the view allows.
    int pos = knownPos ? *knownPos : (FCurSlot >= 0 ? PosOfSlot(FCurSlot) : -1);
    if (pos < 0 && !FView.empty())
        pos = std::clamp(FPos, 0, int(FView.size()) - 1);
    FPos = pos;
    FCurSlot = pos >= 0 ? FView[size_t(pos)] : -1;
    // A rebuilt view starts with both flags false unless it is empty.
    FBof = FEof = FView.empty();
}

bool TClientDataSet::OrderRisesIn(int iColumn) const
{
    // The answer holds while neither the data nor the order changed, so repeated range windows
    // over the same order scan it once.
    if (FRise.iColumn == iColumn && FRise.iDataVersion == FDataVersion &&
        FRise.iOrderStamp == FOrderStamp)
        return FRise.bRises;
    const TDataColumn &col = FColumns[size_t(iColumn)];
    const TColumnVector<qint32> &order = FViewIsOrder ? FView : FOrder;
    bool rises = true;
    for (size_t i = 0; i < order.size() && rises; ++i) {
        const size_t slot = size_t(order[i]);
        // Rising means no empty cell and no key lower than the one before: 1, 2, 2, 5 rises, while
        // 1, empty or 3, 2 does not. An empty order counts as rising.
        rises = !col.Nulls[slot] && (i == 0 || col.Ints[size_t(order[i - 1])] <= col.Ints[slot]);
    }
    FRise = {iColumn, FDataVersion, FOrderStamp, rises};
    return rises;
}

void TClientDataSet::BuildOrder() const
{
    if (!FActiveIndex) {
        // Without an index the order is the insertion order.
        FOrder = FNatural;
        return;
    }
    const QString key = IndexSignature(FActiveIndexFields, *FActiveIndex);
    auto it = FOrderCache.find(key);
    // A cached order serves only if no record changed since it was made, as every change raises
    // FDataVersion.
    if (it != FOrderCache.end() && it->second.DataVersion == FDataVersion) {
        FOrder = it->second.Order;
        return;
    }
    FOrder = FNatural;
    SortOrder(FOrder);
    // A few sort orders are kept, so that switching between a table's title clicks is cheap.
    if (FOrderCache.size() >= 8)
        FOrderCache.clear();
    FOrderCache[key] = TCachedOrder{FDataVersion, FOrder};
}

void TClientDataSet::SortOrder(TColumnVector<qint32> &Order) const
{
    const std::vector<int> &fields = FActiveIndexFields;
    const std::vector<bool> &desc = FActiveIndex->Descending;
    const Qt::CaseSensitivity cs =
        FActiveIndex->CaseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;

    // Precomputing keys keeps column look-ups out of the comparisons; the original position as
    // last key makes std::sort keep equal values in their previous order, like the stable sort
    // below.
    if (fields.size() == 1 && IsNumericFieldType(FColumns[size_t(fields[0])].Type)) {
        // One numeric key: sort plain keys with the record's position as the last key.
        const TDataColumn &col = FColumns[size_t(fields[0])];
        const bool d = !desc.empty() && desc[0];
        struct TKey {
            double Value;
            qint32 Pos;
            quint8 Class;
        };
        std::vector<TKey> keys(Order.size());
        for (size_t i = 0; i < Order.size(); ++i) {
            const size_t slot = size_t(Order[i]);
            const int cls = NumberClass(col, slot);
            // Empty and NaN cells get value 0, so within their class they compare equal and keep
            // their order.
            keys[i] = TKey{cls == 1 ? col.NumberAt(slot) : 0.0, qint32(i), quint8(cls)};
        }
        std::sort(keys.begin(), keys.end(), [d](const TKey &a, const TKey &b) {
            if (a.Class != b.Class)
                return d ? a.Class > b.Class : a.Class < b.Class;
            if (a.Value != b.Value)
                return d ? a.Value > b.Value : a.Value < b.Value;
            // Even descending, equal values keep their ascending previous order.
            return a.Pos < b.Pos;
        });
        TColumnVector<qint32> sorted(Order.size());
        for (size_t i = 0; i < keys.size(); ++i)
            sorted[i] = Order[size_t(keys[i].Pos)];
        Order.swap(sorted);
        return;
    }

    // Several keys or a string key: each field is compared in turn, descending fields reversed,
    // until one differs; case insensitivity affects string fields only.
    std::stable_sort(Order.begin(), Order.end(), [&](qint32 a, qint32 b) {
        for (size_t k = 0; k < fields.size(); ++k) {
            const int c = CompareCells(FColumns[size_t(fields[k])], size_t(a), size_t(b), cs);
            if (c != 0)
                return k < desc.size() && desc[k] ? c > 0 : c < 0;
        }
        return false;
    });
}

// Row of a slot in the view, or -1 when the slot is deleted, filtered out or out of range.
int TClientDataSet::PosOfSlot(qint64 iSlot) const
{
    if (iSlot < 0 || size_t(iSlot) >= FDeleted.size())
        return -1;
    // The slot-to-row map is rebuilt lazily, once per view version, with an entry for every slot
    // ever used.
    if (FViewPosVersion != FViewVersion) {
        FViewPosOfSlot.assign(FDeleted.size(), -1);
        for (size_t i = 0; i < FView.size(); ++i)
            FViewPosOfSlot[size_t(FView[i])] = qint32(i);
        FViewPosVersion = FViewVersion;
    }
    return FViewPosOfSlot[size_t(iSlot)];
}

void TClientDataSet::GoFirst() const
{
    EnsureView();
    FPos = FView.empty() ? -1 : 0;
    FCurSlot = FPos >= 0 ? FView[0] : -1;
    // Bof is set even on a non-empty view, as the cursor stands on the first record.
    FBof = true;
    FEof = FView.empty();
}

// Precondition: iPos is -1 or a row of the current view; -1 leaves no current record.
void TClientDataSet::SetPos(int iPos)
{
    FPos = iPos;
    FCurSlot = iPos >= 0 ? FView[size_t(iPos)] : -1;
}

qint64 TClientDataSet::CurrentSlot() const
{
    if (!FActive)
        return -1;
    EnsureView();
    return FPos >= 0 ? FCurSlot : -1;
}

TCellValue TClientDataSet::CellAt(int iField, int iRow) const
{
    if (!FActive || iField < 0 || iField >= FieldCount())
        return TCellValue();
    EnsureView();
    if (iRow < 0 || size_t(iRow) >= FView.size())
        return TCellValue();
    // Only in edit state does the current row show the unposted buffer; an insert is not a row of
    // the view until posted.
    if (FState == dsEdit && iRow == FPos)
        return FBuffer[size_t(iField)];
    return FColumns[size_t(iField)].Load(size_t(FView[size_t(iRow)]));
}

// TClientDataSet: editing -------------------------------------------------------------------

void TClientDataSet::Append()
{
    CheckActive();
    CheckBrowseMode();
    // The new record starts with every field empty and unchanged; nothing is stored until Post.
    std::fill(FBuffer.begin(), FBuffer.end(), TCellValue());
    std::fill(FBufferChanged.begin(), FBufferChanged.end(), 0);
    // -1 places the posted record at the end of the natural order.
    FInsertBefore = -1;
    FState = dsInsert;
    NotifyState();
}

void TClientDataSet::Insert()
{
    CheckActive();
    CheckBrowseMode();
    std::fill(FBuffer.begin(), FBuffer.end(), TCellValue());
    std::fill(FBufferChanged.begin(), FBufferChanged.end(), 0);
    // The posted record goes before the current record in the natural order, or last when there is
    // none.
    FInsertBefore = CurrentSlot();
    FState = dsInsert;
    NotifyState();
}

void TClientDataSet::Edit()
{
    CheckActive();
    // Already in edit or insert state, this does nothing: an insert stays an insert.
    if (BufferActive())
        return;
    const qint64 slot = CurrentSlot();
    if (slot < 0)
        throw EDatabaseError(QStringLiteral("Cannot edit: the dataset has no current record"));
    for (size_t c = 0; c < FColumns.size(); ++c)
        FBuffer[c] = FColumns[c].Load(size_t(slot));
    std::fill(FBufferChanged.begin(), FBufferChanged.end(), 0);
    FState = dsEdit;
    NotifyState();
}

void TClientDataSet::Post()
{
    CheckActive();
    CheckEditing();
    // Checked first: a missing required value throws with the state and buffer as they were, so
    // the caller can complete the record.
    for (size_t c = 0; c < FFields.size(); ++c)
        if (FFields[c]->Required() && FBuffer[c].Null)
            throw EDatabaseError(
                QStringLiteral("Field '%1' must have a value").arg(FFields[c]->FieldName()));

    if (FState == dsInsert) {
        // A new record always takes a fresh slot at the end of the columns; slots are never
        // reused.
        const qint32 slot = qint32(FDeleted.size());
        for (size_t c = 0; c < FColumns.size(); ++c)
            FColumns[c].Append(FBuffer[c]);
        FDeleted.push_back(0);
        ++FDataVersion;
        FState = dsBrowse;
        const bool atEnd = FInsertBefore < 0;
        if (atEnd)
            FNatural.push_back(slot);
        else
            FNatural.insert(std::find(FNatural.begin(), FNatural.end(), qint32(FInsertBefore)),
                            slot);
        // With no index the order is the natural order, so a record appended at the end belongs at
        // the end of the order and, if it passes the filter, of the view; no rebuild is needed.
        if (atEnd && !FOrderDirty && !FViewDirty && !FActiveIndex) {
            // The common bulk path: the view grows in place.
            const quint64 oldVersion = FViewVersion++;
            if (!FViewIsOrder)
                FOrder.push_back(slot);
            if (FViewIsOrder || !FilterActive() || Passes(size_t(slot))) {
                FView.push_back(slot);
                // The slot-to-row map is extended only if it was current for the previous view
                // version; otherwise PosOfSlot rebuilds it later anyway.
                if (FViewPosVersion == oldVersion) {
                    FViewPosOfSlot.resize(FDeleted.size(), -1);
                    FViewPosOfSlot[size_t(slot)] = qint32(FView.size() - 1);
                    FViewPosVersion = FViewVersion;
                }
                // The cursor moves to the new record only if the view shows it; otherwise it stays
                // where it was.
                SetPos(int(FView.size()) - 1);
            }
            FBof = FEof = false;
            if (FView.empty())
                FBof = FEof = true;
        } else {
            InvalidateOrder();
            // EnsureView later finds the new record by this slot and makes it current if the view
            // holds it.
            FCurSlot = slot;
        }
        NotifyData();
        NotifyCursor();
        NotifyState();
        return;
    }

    // Edit: write back what changed; only a change of a sort or filter field moves records.
    bool changed = false, orderChanged = false, viewChanged = false;
    const qint64 slot = FCurSlot;
    for (size_t c = 0; c < FColumns.size(); ++c) {
        if (!FBufferChanged[c])
            continue;
        FColumns[c].Store(size_t(slot), FBuffer[c]);
        changed = true;
        // A changed sort field means the record may move in the order.
        if (std::find(FActiveIndexFields.begin(), FActiveIndexFields.end(), int(c)) !=
            FActiveIndexFields.end())
            orderChanged = true;
        // A changed field used by the filter text or the key filter may take the record into or
        // out of the view.
        if (FilterActive() && ((FFilterExpr && FFilterExpr->UsesField(int(c))) ||
                               ((FKeySet || FKeyRange) && FKeySetColumn == int(c))))
            viewChanged = true;
    }
    FState = dsBrowse;
    if (changed)
        ++FDataVersion;
    if (orderChanged)
        InvalidateOrder();
    else if (viewChanged)
        InvalidateView();
    if (orderChanged || viewChanged) {
        NotifyData();
        NotifyCursor();
    } else if (changed) {
        // Nothing moved, so only the row is repainted.
        NotifyRecord(FPos);
    }
    NotifyState();
}

void TClientDataSet::Cancel()
{
    if (!BufferActive())
        return;
    // The buffer is simply dropped; an insert leaves no trace, an edit makes the row show its
    // stored values again.
    const bool wasEdit = FState == dsEdit;
    FState = dsBrowse;
    if (wasEdit)
        NotifyRecord(FPos);
    NotifyState();
}

void TClientDataSet::Delete()
{
    CheckActive();
    if (FState == dsInsert) {
        // In insert state only the unposted record goes away.
        Cancel();
        return;
    }
    if (FState == dsEdit) {
        // Pending changes of an edit are dropped before the record itself is deleted.
        FState = dsBrowse;
        NotifyState();
    }
    EnsureView();
    if (FPos < 0)
        throw EDatabaseError(QStringLiteral("Cannot perform this operation on an empty dataset"));
    const qint32 slot = FView[size_t(FPos)];
    // The slot stays in the columns with its deleted flag, so the slot numbers of other records
    // and their bookmarks stay valid; Release frees what its cells held.
    FDeleted[size_t(slot)] = 1;
    for (TDataColumn &col : FColumns)
        col.Release(size_t(slot));
    FNatural.erase(std::find(FNatural.begin(), FNatural.end(), slot));
    // When the view holds the order's rows, erasing from the view below removes the record from
    // both.
    if (!FViewIsOrder)
        FOrder.erase(std::find(FOrder.begin(), FOrder.end(), slot));
    FView.erase(FView.begin() + FPos);
    ++FViewVersion;
    ++FDataVersion;
    // The cursor stays on the same row, or the new last one: deleting row 4 of five rows makes row
    // 3 current, deleting the only row leaves no current record.
    const int pos = std::min(FPos, int(FView.size()) - 1);
    SetPos(pos);
    FBof = FEof = FView.empty();
    NotifyData();
    NotifyCursor();
}

// TClientDataSet: cursor --------------------------------------------------------------------

void TClientDataSet::First()
{
    CheckActive();
    CheckBrowseMode();
    // Taken before GoFirst so that moving to the same record emits nothing.
    const qint64 old = CurrentSlot();
    GoFirst();
    if (FCurSlot != old)
        NotifyCursor();
}

void TClientDataSet::Last()
{
    CheckActive();
    CheckBrowseMode();
    const qint64 old = CurrentSlot();
    // CurrentSlot above has brought the view up to date; an empty view gives position -1.
    SetPos(int(FView.size()) - 1);
    FEof = true;
    FBof = FView.empty();
    if (FCurSlot != old)
        NotifyCursor();
}

void TClientDataSet::Next()
{
    MoveBy(1);
}
void TClientDataSet::Prior()
{
    MoveBy(-1);
}

int TClientDataSet::MoveBy(int Distance)
{
    CheckActive();
    CheckBrowseMode();
    EnsureView();
    const int count = int(FView.size());
    int moved = 0;
    // At Eof a forward move does nothing; the move stops at the last row and Eof is set when it
    // was asked to go further. Example: row 8 of 10, Distance 5 gives row 9, moved 1 and Eof true;
    // a Next on the last row moves 0 and sets Eof.
    if (Distance > 0 && !FEof) {
        FBof = false;
        // 64-bit addition, so a Distance near the int limit cannot overflow.
        const int target = int(std::min<qint64>(qint64(FPos) + Distance, count - 1));
        moved = target - FPos;
        FEof = moved < Distance;
        if (moved > 0)
            SetPos(target);
    } else if (Distance < 0 && !FBof) {
        FEof = false;
        const int target = int(std::max<qint64>(qint64(FPos) + Distance, 0));
        moved = target - FPos;
        // Mirrors the forward case: Bof is set when the move was cut short at the first row.
        FBof = moved > Distance;
        if (moved < 0)
            SetPos(target);
    }
    if (moved != 0)
        NotifyCursor();
    return moved;
}

bool TClientDataSet::Eof() const
{
    if (!FActive)
        return true;
    EnsureView();
    return FEof;
}

bool TClientDataSet::Bof() const
{
    if (!FActive)
        return true;
    EnsureView();
    return FBof;
}

int TClientDataSet::RecNo() const
{
    if (!FActive)
        return 0;
    EnsureView();
    // The cursor's 0-based row plus one, so no current record gives 0.
    return FPos + 1;
}

void TClientDataSet::SetRecNo(int Value)
{
    CheckActive();
    CheckBrowseMode();
    EnsureView();
    // Numbers outside 1..RecordCount are ignored without an error.
    if (Value < 1 || Value > int(FView.size()))
        return;
    const qint64 old = FCurSlot;
    SetPos(Value - 1);
    FBof = FEof = false;
    if (FCurSlot != old)
        NotifyCursor();
}

int TClientDataSet::RecordCount() const
{
    if (!FActive)
        return 0;
    EnsureView();
    return int(FView.size());
}

bool TClientDataSet::MatchKey(int iField, size_t iSlot, const QVariant &Key,
                              TLocateOptions Options) const
{
    const TDataColumn &col = FColumns[size_t(iField)];
    // An empty key matches only empty cells.
    if (!Key.isValid() || Key.isNull())
        return col.IsNull(iSlot);
    if (col.IsNull(iSlot))
        return false;
    switch (col.Type) {
    case ftString: {
        const Qt::CaseSensitivity cs =
            (Options & loCaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
        const QString key = Key.toString();
        // A partial key matches a text that starts with it: "Ab" matches "Abc".
        if (Options & loPartialKey)
            return col.Strings[iSlot].startsWith(key, cs);
        return QString::compare(col.Strings[iSlot], key, cs) == 0;
    }
    case ftDateTime: {
        double d = 0;
        if (Key.typeId() == QMetaType::QDateTime)
            d = ToolkitFormat::DateTimeToDays(Key.toDateTime());
        else if (Key.typeId() == QMetaType::QString) {
            if (!TryTextToDateTime(Key.toString(), d))
                return false;
        } else {
            bool ok = false;
            d = Key.toDouble(&ok);
            if (!ok)
                return false;
        }
        // Both sides are cut to the millisecond, so a key written with fewer digits still matches
        // the stored value.
        return ToMSec(col.Doubles[iSlot]) == ToMSec(d);
    }
    case ftInteger:
    case ftSingle:
    case ftFloat: {
        bool ok = false;
        const double d = Key.toDouble(&ok);
        if (!ok)
            return false;
        if (col.Type == ftSingle)
            return col.Singles[iSlot] == ToSingle(d);
        return col.NumberAt(iSlot) == d;
    }
    default:
        // Blob and other types never match.
        return false;
    }
}

bool TClientDataSet::Locate(const QString &KeyFields, const QVariant &KeyValues,
                            TLocateOptions Options)
{
    CheckActive();
    CheckBrowseMode();
    std::vector<int> fields;
    for (const QString &name : SplitFieldList(KeyFields)) {
        const TField *f = FieldByName(name);
        if (f->DataType() == ftBlob)
            throw EDatabaseError(QStringLiteral("Cannot locate on field '%1'").arg(name));
        fields.push_back(f->Index());
    }
    QVariantList keys;
    // One key field takes the value itself; several fields need a list with one value per field,
    // in the same order.
    if (fields.size() == 1)
        keys.append(KeyValues);
    else
        keys = KeyValues.toList();
    if (keys.size() != qsizetype(fields.size()))
        throw EDatabaseError(QStringLiteral("Locate needs one value per key field"));
    EnsureView();

    int found = -1;
    bool ok = false;
    const double d = keys[0].toDouble(&ok);
    // Fast path only for one integer field, no options, and a key with an integer value in the
    // qint32 range: 42.0 qualifies, 42.5 goes through the scan below and finds nothing.
    if (fields.size() == 1 && FColumns[size_t(fields[0])].Type == ftInteger && Options == 0 &&
        keys[0].isValid() && !keys[0].isNull() && ok && d == std::trunc(d) && d >= -2147483648.0 &&
        d <= 2147483647.0) {
        // Repeated look-ups of an integer key (IDs) use a map of the current view.
        const TDataColumn &col = FColumns[size_t(fields[0])];
        // The map is kept while the field, the view and the data stay the same, so repeated ID
        // look-ups cost one hash look-up each.
        if (FLocateField != fields[0] || FLocateVersion != FViewVersion ||
            FLocateDataVersion != FDataVersion) {
            FLocateMap.clear();
            FLocateMap.reserve(FView.size());
            for (size_t i = 0; i < FView.size(); ++i)
                if (!col.IsNull(size_t(FView[i])))
                    FLocateMap.try_emplace(col.Ints[size_t(FView[i])], int(i));
            FLocateField = fields[0];
            FLocateVersion = FViewVersion;
            FLocateDataVersion = FDataVersion;
        }
        auto it = FLocateMap.find(qint32(d));
        if (it != FLocateMap.end())
            found = it->second;
    } else {
        // Otherwise the first row of the view whose fields all match wins.
        for (size_t i = 0; i < FView.size() && found < 0; ++i) {
            bool all = true;
            for (size_t k = 0; k < fields.size() && all; ++k)
                all = MatchKey(fields[k], size_t(FView[i]), keys[qsizetype(k)], Options);
            if (all)
                found = int(i);
        }
    }
    if (found < 0)
        return false;
    const qint64 old = FCurSlot;
    SetPos(found);
    // A found record clears Bof and Eof, as after any positioning on a record.
    FBof = FEof = false;
    if (FCurSlot != old)
        NotifyCursor();
    return true;
}

TBookmark TClientDataSet::GetBookmark() const
{
    const qint64 slot = CurrentSlot();
    if (slot < 0)
        return TBookmark();
    // The generation ties the slot to this filling of this table.
    return TBookmark{slot, FGeneration};
}

bool TClientDataSet::BookmarkValid(const TBookmark &Bookmark) const
{
    // Refused when the table was refilled or emptied since (generation), or the record was
    // deleted; a negative slot turns into a huge size_t and fails the range check.
    if (!FActive || Bookmark.IsNull() || Bookmark.Generation != FGeneration ||
        size_t(Bookmark.Slot) >= FDeleted.size() || FDeleted[size_t(Bookmark.Slot)])
        return false;
    EnsureView();
    // A live record that the filter hides is not valid either.
    return PosOfSlot(Bookmark.Slot) >= 0;
}

void TClientDataSet::GotoBookmark(const TBookmark &Bookmark)
{
    CheckActive();
    CheckBrowseMode();
    if (!BookmarkValid(Bookmark))
        throw EDatabaseError(QStringLiteral("Record not found"));
    const qint64 old = FCurSlot;
    SetPos(PosOfSlot(Bookmark.Slot));
    FBof = FEof = false;
    if (FCurSlot != old)
        NotifyCursor();
}

// TClientDataSet: order and filter ----------------------------------------------------------

void TClientDataSet::SetIndexName(const QString &Value)
{
    std::optional<TIndexDef> index;
    std::vector<int> cols;
    // Everything is resolved before any state changes, so an unknown index or field throws with
    // the current order kept. Without fields yet, resolution waits for AfterNewStructure.
    if (!Value.isEmpty()) {
        const TIndexDef *def = FIndexDefs.Find(Value);
        if (!def)
            throw EDatabaseError(QStringLiteral("Index '%1' not found").arg(Value));
        if (FHasStructure)
            cols = ResolveIndex(*def);
        index = *def;
    }
    if (FActive)
        CheckBrowseMode();
    FIndexName = Value;
    // IndexName and IndexFieldNames exclude each other: setting one clears the other.
    FIndexFieldNames.clear();
    UseIndex(std::move(index), std::move(cols));
}

void TClientDataSet::SetIndexFieldNames(const QString &Value)
{
    std::optional<TIndexDef> index;
    std::vector<int> cols;
    if (!Value.isEmpty()) {
        // An unnamed index: all fields ascending and case-sensitive.
        TIndexDef def;
        def.Fields = SplitFieldList(Value);
        def.Descending.assign(size_t(def.Fields.size()), false);
        if (FHasStructure)
            cols = ResolveIndex(def);
        index = def;
    }
    if (FActive)
        CheckBrowseMode();
    FIndexFieldNames = Value;
    FIndexName.clear();
    UseIndex(std::move(index), std::move(cols));
}

void TClientDataSet::UseIndex(std::optional<TIndexDef> Index, std::vector<int> Fields)
{
    FActiveIndex = std::move(Index);
    FActiveIndexFields = std::move(Fields);
    // A closed table only stores the choice; the order is built once it opens.
    if (FActive) {
        InvalidateOrder();
        NotifyData();
        NotifyCursor();
    }
}

void TClientDataSet::SetFilter(const QString &Value)
{
    // The same text is compiled again when the expression was dropped (a filter that no longer fit
    // the fields), so setting it retries.
    if (Value == FFilterText && (FFilterExpr || !FHasStructure))
        return;
    ReplaceFilter(Value, FFilterOptions);
}

void TClientDataSet::SetFiltered(bool bValue)
{
    if (bValue == FFiltered)
        return;
    // Compiled before anything changes, so a filter that does not parse throws and Filtered stays
    // off.
    if (bValue && FHasStructure && !FFilterExpr)
        FFilterExpr =
            std::make_unique<TFilterExpression>(FFilterText, FilterFields(), FFilterOptions);
    // Turning the filter on or off posts a pending edit first, as the view and the cursor change.
    if (FActive)
        CheckBrowseMode();
    FFiltered = bValue;
    if (FActive)
        Refilter();
}

void TClientDataSet::SetFilterOptions(TFilterOptions Value)
{
    if (Value == FFilterOptions)
        return;
    ReplaceFilter(FFilterText, Value);
}

// The expression is compiled before anything changes, so that a bad filter leaves the old one.
void TClientDataSet::ReplaceFilter(const QString &Text, TFilterOptions Options)
{
    std::unique_ptr<TFilterExpression> expr;
    // Without fields the expression stays unset and is compiled by AfterNewStructure.
    if (FHasStructure)
        expr = std::make_unique<TFilterExpression>(Text, FilterFields(), Options);
    // Text and options may change while the filter is off; only an applied filter touches the
    // view.
    const bool applies = FActive && FFiltered;
    if (applies)
        CheckBrowseMode();
    FFilterText = Text;
    FFilterOptions = Options;
    FFilterExpr = std::move(expr);
    if (applies)
        Refilter();
}

void TClientDataSet::SetKeySetFilter(const QString &Field, TKeySet Keys)
{
    // An empty key set removes the key filter.
    if (Keys) {
        const TField *f = FieldByName(Field);
        if (f->DataType() != ftInteger)
            throw EDatabaseError(QStringLiteral("Field '%1' is not an integer field").arg(Field));
    }
    const bool applies = FActive && FFiltered;
    if (applies)
        CheckBrowseMode();
    FKeySetField = Keys ? Field : QString();
    FKeySetColumn = Keys ? FieldByName(Field)->Index() : -1;
    // The key set and the key range exclude each other: this one replaces the range.
    FKeySet = std::move(Keys);
    FKeyRange.reset();
    if (applies)
        Refilter();
}

// The range is inclusive on both ends and replaces any key set; lo > hi lets no record through.
void TClientDataSet::SetKeyRangeFilter(const QString &Field, qint32 iLow, qint32 iHigh)
{
    const TField *f = FieldByName(Field);
    if (f->DataType() != ftInteger)
        throw EDatabaseError(QStringLiteral("Field '%1' is not an integer field").arg(Field));
    const bool applies = FActive && FFiltered;
    if (applies)
        CheckBrowseMode();
    FKeySetField = Field;
    FKeySetColumn = f->Index();
    FKeySet.reset();
    FKeyRange = std::make_pair(iLow, iHigh);
    if (applies)
        Refilter();
}

bool TClientDataSet::Passes(size_t iSlot) const
{
    // The key filter and the filter text must both pass.
    if (FKeySet || FKeyRange) {
        // A table rebuilt with other fields since keeps nothing.
        if (FKeySetColumn < 0 || size_t(FKeySetColumn) >= FColumns.size() ||
            FColumns[size_t(FKeySetColumn)].Type != ftInteger)
            return false;
        const TDataColumn &col = FColumns[size_t(FKeySetColumn)];
        // Records with an empty key never pass a key filter.
        if (col.IsNull(iSlot))
            return false;
        const qint32 key = col.Ints[iSlot];
        if (FKeySet ? !FKeySet->count(key) : (key < FKeyRange->first || key > FKeyRange->second))
            return false;
    }
    return !FFilterExpr || FFilterExpr->Matches(FColumns, iSlot);
}

void TClientDataSet::Refilter()
{
    InvalidateView();
    // A new filter moves the cursor to the first record rather than keeping its place.
    GoFirst();
    NotifyData();
    NotifyCursor();
}

// TClientDataSet: bound controls ------------------------------------------------------------

void TClientDataSet::DisableControls()
{
    // Calls nest: signals are held until the matching number of EnableControls calls.
    ++FDisableCount;
}

void TClientDataSet::EnableControls()
{
    // An EnableControls without a matching DisableControls is ignored.
    if (FDisableCount == 0)
        return;
    if (--FDisableCount > 0)
        return;
    const bool layout = FPendingLayout, data = FPendingData, cursor = FPendingCursor,
               state = FPendingState;
    // The flags are cleared before emitting, so a handler that changes the table gets its own
    // signals normally.
    FPendingLayout = FPendingData = FPendingCursor = FPendingState = false;
    // Held signals are merged: a layout change covers a data change, held row changes already
    // count as a data change, and any of them also reports the cursor, as it may have moved.
    if (layout)
        emit LayoutChanged();
    else if (data)
        emit DataSetChanged();
    if (layout || data || cursor)
        emit CursorMoved();
    if (state)
        emit StateChanged();
}

void TClientDataSet::NotifyLayout()
{
    if (FDisableCount > 0)
        FPendingLayout = true;
    else
        emit LayoutChanged();
}

void TClientDataSet::NotifyData()
{
    if (FDisableCount > 0)
        FPendingData = true;
    else
        emit DataSetChanged();
}

void TClientDataSet::NotifyRecord(int iRow)
{
    // While controls are disabled a single row's change is held as a change of the whole data; a
    // row of -1 emits nothing.
    if (FDisableCount > 0)
        FPendingData = true;
    else if (iRow >= 0)
        emit RecordChanged(iRow);
}

void TClientDataSet::NotifyCursor()
{
    if (FDisableCount > 0)
        FPendingCursor = true;
    else
        emit CursorMoved();
}

void TClientDataSet::NotifyState()
{
    if (FDisableCount > 0)
        FPendingState = true;
    else
        emit StateChanged();
}
