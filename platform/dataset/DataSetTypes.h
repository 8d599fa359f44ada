#pragma once
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <stdexcept>
#include <vector>

// Every failure of the in-memory tables: bad structure, a field or index that does not exist,
// a filter text that does not parse, an operation in the wrong state.
class EDatabaseError : public std::runtime_error
{
public:
    explicit EDatabaseError(const QString &sMsg) : std::runtime_error(sMsg.toStdString()) {}
    QString Message() const { return QString::fromUtf8(what()); }
};

// Column types. ftSingle keeps the value in single precision (the loaders' "single" fields);
// ftDateTime is double days since 1899-12-30 00:00.
enum TFieldType { ftUnknown, ftInteger, ftSingle, ftFloat, ftDateTime, ftString, ftBlob };

QString FieldTypeName(TFieldType FieldType);
inline bool IsNumericFieldType(TFieldType FieldType)
{
    return FieldType == ftInteger || FieldType == ftSingle || FieldType == ftFloat ||
           FieldType == ftDateTime;
}

// One value outside the table: the edit buffer of a record and what field accessors return.
struct TCellValue {
    bool Null = true;
    qint32 Int = 0;
    float Single = 0;
    double Double = 0; // ftFloat and ftDateTime
    QString String;
    QByteArray Blob;
};

// Memory for the values of a column. A year of samples makes columns of several megabytes;
// those blocks come straight from the system with huge pages advised, as the first write to
// each small page would otherwise cost a page fault, and filling such a table was mostly
// page faults. Smaller blocks come from the C++ heap. Throws std::bad_alloc when refused.
void *AllocateColumnBlock(size_t iBytes);
void FreeColumnBlock(void *pBlock, size_t iBytes);

template <class T> struct TColumnAllocator {
    using value_type = T;
    TColumnAllocator() = default;
    template <class U> TColumnAllocator(const TColumnAllocator<U> &) {}
    T *allocate(size_t n) { return static_cast<T *>(AllocateColumnBlock(n * sizeof(T))); }
    void deallocate(T *p, size_t n) { FreeColumnBlock(p, n * sizeof(T)); }
    template <class U> bool operator==(const TColumnAllocator<U> &) const { return true; }
};
template <class T> using TColumnVector = std::vector<T, TColumnAllocator<T>>;

// The values of one field for every record slot of a table. Only the vector of the column's
// type is used, so a numeric cell costs its plain size and no heap object.
struct TDataColumn {
    TFieldType Type = ftUnknown;
    TColumnVector<qint32> Ints;
    TColumnVector<float> Singles;
    TColumnVector<double> Doubles;
    std::vector<QString> Strings;
    std::vector<QByteArray> Blobs;
    TColumnVector<quint8> Nulls;

    explicit TDataColumn(TFieldType FieldType = ftUnknown) : Type(FieldType) {}

    size_t Size() const { return Nulls.size(); }
    bool IsNull(size_t iSlot) const { return Nulls[iSlot] != 0; }
    // The value widened to double; only for numeric columns and non-null cells.
    double NumberAt(size_t iSlot) const
    {
        switch (Type) {
        case ftInteger:
            return Ints[iSlot];
        case ftSingle:
            return double(Singles[iSlot]);
        default:
            return Doubles[iSlot];
        }
    }

    void Reserve(size_t n);
    void Clear();
    void Append(const TCellValue &Value);
    // Appends the cell iSlot of Source, a column of the same type.
    void AppendFrom(const TDataColumn &Source, size_t iSlot);
    void Store(size_t iSlot, const TCellValue &Value);
    TCellValue Load(size_t iSlot) const;
    // Frees what a deleted record held.
    void Release(size_t iSlot);
};

// Reads a date-time written as "yyyy-mm-dd", optionally followed by a blank or "T" and
// "hh:nn", "hh:nn:ss" or "hh:nn:ss.fff" (a decimal fraction of the second, kept to the
// millisecond), or as a plain number of days. Surrounding blanks are allowed. False when the
// text is anything else or names a date that does not exist.
bool TryTextToDateTime(const QString &sText, double &dDays);

// A double as a Single field stores it: beyond the float range it becomes infinity
// rather than undefined behaviour.
float ToSingle(double d);
// Date-times compare to the millisecond, so that a value written with fewer digits still
// matches the stored one.
double ToMSec(double dDays);
