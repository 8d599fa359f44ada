/*
 * Provides the storage helpers of the data set: a column block allocator, a typed column with
 * per-slot null flags, field type names, and conversions from text to day counts and from days to
 * milliseconds. A TDataColumn keeps one byte per slot in Nulls and uses only the value vector that
 * matches its Type. Every write goes to both, so slot i is the same index in each. A block from
 * AllocateColumnBlock must go back through FreeColumnBlock with the same size.
 */
#include "DataSetTypes.h"
#include "ToolkitFormat.h"
#include <QDate>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
// Set only on Linux; elsewhere every block comes from operator new.
#define ARDEVO_COLUMN_MMAP 1
#endif

namespace
{
// Below this a block holds no whole huge page.
constexpr size_t LARGE_COLUMN_BLOCK = 2u << 20;
constexpr size_t HUGE_PAGE = 2u << 20;
// From this size on a block is mapped on its own with all its pages put in place at once:
// one call instead of a page fault for each small page when the block is first filled
// (a long table's null marks, for one).
constexpr size_t MEDIUM_COLUMN_BLOCK = 256u << 10;
} // namespace

void *AllocateColumnBlock(size_t iBytes)
{
#ifdef ARDEVO_COLUMN_MMAP
    // Blocks of at least 2 MiB are mapped with one huge page of slack and trimmed so that they
    // start on a huge-page boundary.
    if (iBytes >= LARGE_COLUMN_BLOCK) {
        // Mapped with room to start on a huge page's boundary; the rest is given back.
        const size_t slack = HUGE_PAGE;
        if (iBytes > size_t(-1) - slack)
            throw std::bad_alloc();
        void *m = mmap(nullptr, iBytes + slack, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS,
                       -1, 0);
        if (m == MAP_FAILED)
            throw std::bad_alloc();
        char *const raw = static_cast<char *>(m);
        const uintptr_t a = reinterpret_cast<uintptr_t>(raw);
        // Rounds up to the next boundary. An address 4096 past a boundary gives an offset of 2 MiB
        // minus 4096, while an aligned address gives 0 because the outer modulo turns a full huge
        // page into 0.
        char *const p = raw + ((HUGE_PAGE - a % HUGE_PAGE) % HUGE_PAGE);
        if (p > raw)
            munmap(raw, size_t(p - raw));
        // Whole pages: the system frees a block's last page with the block.
        const long page = sysconf(_SC_PAGESIZE);
        const size_t iPage = page > 0 ? size_t(page) : size_t(4096);
        // The kept part ends on the first page boundary at or after iBytes, and everything from
        // there to the end of the slack is unmapped.
        char *const end = p + (iBytes + iPage - 1) / iPage * iPage;
        const size_t tail = size_t(raw + iBytes + slack - end);
        if (tail > 0)
            munmap(end, tail);
#ifdef MADV_HUGEPAGE
        madvise(p, iBytes, MADV_HUGEPAGE); // only advice: nothing to do when refused
#endif
        return p;
    }
    if (iBytes >= MEDIUM_COLUMN_BLOCK) {
        void *m = mmap(nullptr, iBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (m == MAP_FAILED)
            throw std::bad_alloc();
#ifdef MADV_POPULATE_WRITE
        madvise(m, iBytes, MADV_POPULATE_WRITE); // only a head start: the pages come anyway
#endif
        return m;
    }
#endif
    return ::operator new(iBytes);
}

void FreeColumnBlock(void *pBlock, size_t iBytes)
{
    if (!pBlock)
        return;
#ifdef ARDEVO_COLUMN_MMAP
    // The choice between munmap and operator delete rests on size alone, so iBytes must equal the
    // size that was allocated. A trimmed large block is a plain mapping starting at the returned
    // pointer.
    if (iBytes >= MEDIUM_COLUMN_BLOCK) {
        munmap(pBlock, iBytes);
        return;
    }
#endif
    ::operator delete(pBlock);
}

QString FieldTypeName(TFieldType FieldType)
{
    // ftUnknown and any value outside the listed cases fall through to "Unknown".
    switch (FieldType) {
    case ftInteger:
        return QStringLiteral("Integer");
    case ftSingle:
        return QStringLiteral("Single");
    case ftFloat:
        return QStringLiteral("Float");
    case ftDateTime:
        return QStringLiteral("DateTime");
    case ftString:
        return QStringLiteral("String");
    case ftBlob:
        return QStringLiteral("Blob");
    case ftUnknown:
        break;
    }
    return QStringLiteral("Unknown");
}

void TDataColumn::Reserve(size_t n)
{
    Nulls.reserve(n);
    switch (Type) {
    case ftInteger:
        Ints.reserve(n);
        break;
    case ftSingle:
        Singles.reserve(n);
        break;
    case ftFloat:
    case ftDateTime:
        Doubles.reserve(n);
        break;
    case ftString:
        Strings.reserve(n);
        break;
    case ftBlob:
        Blobs.reserve(n);
        break;
    case ftUnknown:
        break;
    }
}

void TDataColumn::Clear()
{
    // Swap with empties so that the memory of a large table is given back.
    TColumnVector<qint32>().swap(Ints);
    TColumnVector<float>().swap(Singles);
    TColumnVector<double>().swap(Doubles);
    std::vector<QString>().swap(Strings);
    std::vector<QByteArray>().swap(Blobs);
    TColumnVector<quint8>().swap(Nulls);
}

void TDataColumn::Append(const TCellValue &Value)
{
    // A null cell still pushes a zero or empty value, keeping the value vector as long as Nulls.
    Nulls.push_back(Value.Null ? 1 : 0);
    switch (Type) {
    case ftInteger:
        Ints.push_back(Value.Null ? 0 : Value.Int);
        break;
    case ftSingle:
        Singles.push_back(Value.Null ? 0.0f : Value.Single);
        break;
    case ftFloat:
    case ftDateTime:
        Doubles.push_back(Value.Null ? 0.0 : Value.Double);
        break;
    case ftString:
        Strings.push_back(Value.Null ? QString() : Value.String);
        break;
    case ftBlob:
        Blobs.push_back(Value.Null ? QByteArray() : Value.Blob);
        break;
    case ftUnknown:
        break;
    }
}

void TDataColumn::AppendFrom(const TDataColumn &Source, size_t iSlot)
{
    // Reads Source's vector for this column's own Type, so Source must have the same type and hold
    // iSlot. A null slot copies its placeholder along with its flag.
    Nulls.push_back(Source.Nulls[iSlot]);
    switch (Type) {
    case ftInteger:
        Ints.push_back(Source.Ints[iSlot]);
        break;
    case ftSingle:
        Singles.push_back(Source.Singles[iSlot]);
        break;
    case ftFloat:
    case ftDateTime:
        Doubles.push_back(Source.Doubles[iSlot]);
        break;
    case ftString:
        Strings.push_back(Source.Strings[iSlot]);
        break;
    case ftBlob:
        Blobs.push_back(Source.Blobs[iSlot]);
        break;
    case ftUnknown:
        break;
    }
}

void TDataColumn::Store(size_t iSlot, const TCellValue &Value)
{
    // No bounds check is made, so iSlot must already have been appended.
    Nulls[iSlot] = Value.Null ? 1 : 0;
    switch (Type) {
    case ftInteger:
        Ints[iSlot] = Value.Null ? 0 : Value.Int;
        break;
    case ftSingle:
        Singles[iSlot] = Value.Null ? 0.0f : Value.Single;
        break;
    case ftFloat:
    case ftDateTime:
        Doubles[iSlot] = Value.Null ? 0.0 : Value.Double;
        break;
    case ftString:
        Strings[iSlot] = Value.Null ? QString() : Value.String;
        break;
    case ftBlob:
        Blobs[iSlot] = Value.Null ? QByteArray() : Value.Blob;
        break;
    case ftUnknown:
        break;
    }
}

TCellValue TDataColumn::Load(size_t iSlot) const
{
    TCellValue v;
    v.Null = Nulls[iSlot] != 0;
    // A null slot returns a default TCellValue with only Null set, whatever the vectors hold.
    if (v.Null)
        return v;
    switch (Type) {
    case ftInteger:
        v.Int = Ints[iSlot];
        break;
    case ftSingle:
        v.Single = Singles[iSlot];
        break;
    case ftFloat:
    case ftDateTime:
        v.Double = Doubles[iSlot];
        break;
    case ftString:
        v.String = Strings[iSlot];
        break;
    case ftBlob:
        v.Blob = Blobs[iSlot];
        break;
    case ftUnknown:
        break;
    }
    return v;
}

void TDataColumn::Release(size_t iSlot)
{
    // Strings and blobs are emptied to free their memory; numeric values stay but are hidden by
    // the flag.
    Nulls[iSlot] = 1;
    if (Type == ftString)
        Strings[iSlot] = QString();
    else if (Type == ftBlob)
        Blobs[iSlot] = QByteArray();
}

bool TryTextToDateTime(const QString &sText, double &dDays)
{
    const QString s = sText.trimmed();
    if (s.isEmpty())
        return false;
    // A plain number is taken as a day count; an infinite or NaN result is refused.
    if (ToolkitFormat::TryStrToFloat(s, dDays))
        return std::isfinite(dDays);

    // Reads exactly n ASCII digits at i.
    auto digits = [&s](qsizetype i, int n, int &value) {
        if (i + n > s.size())
            return false;
        value = 0;
        for (int k = 0; k < n; ++k) {
            const QChar c = s.at(i + k);
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
            value = value * 10 + (c.unicode() - '0');
        }
        return true;
    };
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, msec = 0;
    // Accepts YYYY-MM-DD, then optionally a space or T with HH:MM, an optional :SS and an optional
    // fraction. Any other character fails the whole text.
    if (!digits(0, 4, year) || s.size() < 10 || s.at(4) != QLatin1Char('-') ||
        !digits(5, 2, month) || s.at(7) != QLatin1Char('-') || !digits(8, 2, day))
        return false;
    // QDate rejects impossible months and days, such as day 31 in a 30-day month.
    if (year < 1 || !QDate(year, month, day).isValid())
        return false;
    qsizetype i = 10;
    if (i < s.size()) {
        const QChar sep = s.at(i);
        if (sep != QLatin1Char(' ') && sep != QLatin1Char('T'))
            return false;
        ++i;
        if (!digits(i, 2, hour) || i + 2 >= s.size() || s.at(i + 2) != QLatin1Char(':') ||
            !digits(i + 3, 2, minute))
            return false;
        i += 5;
        if (i < s.size()) {
            if (s.at(i) != QLatin1Char(':') || !digits(i + 1, 2, second))
                return false;
            i += 3;
            if (i < s.size()) {
                if (s.at(i) != QLatin1Char('.') || i + 1 >= s.size())
                    return false;
                ++i;
                // A decimal fraction of the second, rounded to the millisecond.
                double fraction = 0, scale = 0.1;
                for (; i < s.size(); ++i) {
                    const QChar c = s.at(i);
                    if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                        return false;
                    fraction += (c.unicode() - '0') * scale;
                    scale /= 10;
                }
                // For ".1234" the fraction is 0.1234 and msec is 123; digits past the third only
                // affect rounding.
                msec = int(std::lround(fraction * 1000));
            }
        }
        // Checked only when a time is present; a date alone keeps all fields at zero.
        if (hour > 23 || minute > 59 || second > 59)
            return false;
    }
    // Dates before 1899-12-30 count their time of day away from zero.
    const double dDay = ToolkitFormat::EncodeDateTime(year, month, day);
    if (!std::isfinite(dDay))
        return false;
    // The time as a fraction of a day: 12:00 gives 43200000 ms over 86400000, so 0.5.
    const double dTime = (((hour * 60.0 + minute) * 60.0 + second) * 1000.0 + msec) / 86400000.0;
    dDays = dDay < 0 ? dDay - dTime : dDay + dTime;
    return true;
}

float ToSingle(double d)
{
    // Values beyond float's range become signed infinity instead of an out-of-range conversion;
    // NaN fails both tests and passes through.
    if (d > double(FLT_MAX))
        return INFINITY;
    if (d < -double(FLT_MAX))
        return -INFINITY;
    return float(d);
}

double ToMSec(double dDays)
{
    // For example, 0.5 days gives 43200000, and rounding removes the error carried in the day
    // fraction.
    return std::round(dDays * 86400000.0);
}
