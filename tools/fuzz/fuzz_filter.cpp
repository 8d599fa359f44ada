// libFuzzer target for the filter language of the in-memory tables: the input is a filter
// text (UTF-8, or UTF-16 when the first byte is odd), parsed against fields of every type
// and, when it parses, run over a few records that include nulls, extremes and NaN.
// A parse may only fail with EFilterError (or EDatabaseError); anything else, a crash or a
// hang is a fault.
//
// Seeds: with ARDEVO_FUZZ_SEEDS=DIR set, the target first writes filter texts in the forms
// the program builds into DIR.
#include "FuzzAsanOptions.h"
#include "TFilterExpression.h"

#include <QDir>
#include <QFile>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace
{

const std::vector<TFilterField> &Fields()
{
    static const std::vector<TFilterField> f = {
        {QStringLiteral("ID"), ftInteger},      {QStringLiteral("Peak"), ftSingle},
        {QStringLiteral("Total IoT"), ftFloat}, {QStringLiteral("Date Time"), ftDateTime},
        {QStringLiteral("Axis"), ftString},     {QStringLiteral("Picture"), ftBlob}};
    return f;
}

std::vector<TDataColumn> Records()
{
    std::vector<TDataColumn> cols;
    for (const TFilterField &f : Fields())
        cols.emplace_back(f.Type);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const qint32 ints[] = {0, -1, std::numeric_limits<qint32>::max(),
                           std::numeric_limits<qint32>::min()};
    const double reals[] = {0.0, -4.1, DBL_MAX, nan};
    const double days[] = {45398.25, -700000.0, 1e300, nan};
    const QString texts[] = {QString(), QStringLiteral("X"), QStringLiteral("it's"),
                             QString(300, QChar(0x00E9))};
    for (int r = 0; r < 5; ++r) { // the last record is all nulls
        for (size_t c = 0; c < cols.size(); ++c) {
            TCellValue v;
            v.Null = r == 4;
            if (!v.Null) {
                v.Int = ints[r];
                v.Single = ToSingle(reals[r]);
                v.Double = cols[c].Type == ftDateTime ? days[r] : reals[r];
                v.String = texts[r];
                v.Blob = QByteArray(r, 'b');
            }
            cols[c].Append(v);
        }
    }
    return cols;
}

void WriteSeeds(const QString &sDir)
{
    QDir().mkpath(sDir);
    const char *const seeds[] = {
        "ID >= 3 AND ID <= 17",
        "[Date Time] >= 45398.25 AND [Date Time] <= 45399.000000000001",
        "(Peak > 6 OR Peak < -6) AND NOT (Axis = 'it''s')",
        "\"Total IoT\" IS NOT NULL OR [Date Time] = '2024-04-15 06:00:00.123'",
        "ID <> Peak AND Axis != NULL AND -.5E+2 < [Total IoT]",
        "((((((NOT ID = 1))))))"};
    int i = 0;
    for (const char *s : seeds) {
        QFile f(QDir(sDir).filePath(QStringLiteral("seed-%1").arg(i++)));
        if (f.open(QIODevice::WriteOnly))
            f.write(s);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    if (const char *s = std::getenv("ARDEVO_FUZZ_SEEDS"))
        WriteSeeds(QString::fromLocal8Bit(s));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pData, size_t iSize)
{
    if (iSize == 0)
        return 0;
    const auto *p = reinterpret_cast<const char *>(pData + 1);
    const qsizetype n = qsizetype(iSize - 1);
    const QString sText = (pData[0] & 1)
                              ? QString::fromUtf16(reinterpret_cast<const char16_t *>(p), n / 2)
                              : QString::fromUtf8(p, n);
    const TFilterOptions options = (pData[0] & 2) ? foCaseInsensitive : 0;
    static const std::vector<TDataColumn> records = Records();
    try {
        const TFilterExpression e(sText, Fields(), options);
        for (size_t r = 0; r < records.front().Size(); ++r)
            (void)e.Matches(records, r);
        for (int f = 0; f < int(Fields().size()); ++f)
            (void)e.UsesField(f);
    } catch (const EDatabaseError &) {
        // a text that does not parse or does not fit the fields: the caller's message
    }
    return 0;
}
