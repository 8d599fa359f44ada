/*
 * Prints the shock spectrum of one event of FILE as one JSON object. The arguments are parsed and
 * TYPE and WINDOW are checked against their counts before the file is touched. The program's
 * reader thread then reads the file, filling the global EventList, and the event is handed to the
 * spectrum computation only by its index into that list. The output holds the header fields, a
 * column list and one compact row per spectral line. Exit code 2 means bad arguments, 1 means a
 * failed read or a missing event, and 0 means the spectrum was printed.
 */
#include "DumpSpectrum.h"

#include "JsonOut.h"
#include "ReaderRun.h"
#include "uEvents.h"
#include "uReadFileThread.h"
#include "uShockSpectrum.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

namespace
{

// The -1 defaults are never used as real values, because the parser only returns true after all
// three have been overwritten.
struct TSpectrumArgs {
    int iEvent = -1, iType = -1, iWindow = -1;
    QString sFile;
};

// On text that is not a number, toInt still stores 0 in iValue, so callers must go by the returned
// flag only. Negative numbers pass here and are range-checked later.
bool ToIndex(const QString &sText, int &iValue)
{
    bool bOk = false;
    iValue = sText.toInt(&bOk);
    return bOk;
}

// --spectrum ID TYPE WINDOW, and the file anywhere around it.
bool ParseSpectrumArgs(const QStringList &Args, TSpectrumArgs &Out)
{
    // A second --spectrum is rejected, and three values must follow the option. For example, with
    // "--spectrum 2 0 1 f.joltek" at i = 0, i + 3 = 3 < 5, so the three numbers are parsed, i ends
    // on 4 and f.joltek becomes the file.
    bool bOption = false;
    for (qsizetype i = 0; i < Args.size(); ++i) {
        if (Args[i] == QStringLiteral("--spectrum")) {
            if (bOption || i + 3 >= Args.size() || !ToIndex(Args[i + 1], Out.iEvent) ||
                !ToIndex(Args[i + 2], Out.iType) || !ToIndex(Args[i + 3], Out.iWindow))
                return false;
            bOption = true;
            i += 3;
        } else if (Args[i].startsWith(QStringLiteral("--")) || !Out.sFile.isEmpty()) {
            return false;
        } else {
            Out.sFile = Args[i];
        }
    }
    // Both the option and the file are required, so a bare FILE or a bare --spectrum fails.
    return bOption && !Out.sFile.isEmpty();
}

} // namespace

int DumpSpectrumMain(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    TSpectrumArgs a;
    if (!ParseSpectrumArgs(app.arguments().mid(1), a)) {
        std::fprintf(stderr, "usage: joltek-dump --spectrum ID TYPE WINDOW FILE\n");
        return 2;
    }
    // This check runs before the slow read so a wrong TYPE or WINDOW fails at once; it also keeps
    // the later at() lookups of the item lists inside their range.
    if (a.iType < 0 || a.iType >= SpecTypeCount || a.iWindow < 0 ||
        a.iWindow >= WeightingWindowCount) {
        std::fprintf(stderr, "joltek-dump: TYPE must be 0 to %d and WINDOW 0 to %d\n",
                     SpecTypeCount - 1, WeightingWindowCount - 1);
        return 2;
    }
    // 6 * 3600 * 1000 = 21,600,000 ms, which is a six-hour limit on the reader.
    const TReaderRun Run = RunReaderThread(a.sFile, 6 * 3600 * 1000);
    // A reader that sent no final message, or a final message other than finished, counts as
    // unreadable.
    if (!Run.bFinal || Run.Final().wParam != READFILE_FINISHED) {
        std::fprintf(stderr, "joltek-dump: the file could not be read\n");
        return 1;
    }
    // ID is a position in EventList (0 to Count - 1), which is also what is written as "id" below.
    if (a.iEvent < 0 || a.iEvent >= EventList.Count()) {
        std::fprintf(stderr, "joltek-dump: the file holds no event %d (%d events)\n", a.iEvent,
                     EventList.Count());
        return 1;
    }

    const TShockSpectrum s = ComputeShockSpectrum(a.iEvent, a.iType, a.iWindow);
    TJsonOut j;
    j.BeginObject()
        .Field("id", a.iEvent)
        .Field("type", SpecTypeItems().at(a.iType))
        .Field("window", WeightingWindowItems().at(a.iWindow))
        .Field("samples", EventList[a.iEvent].Count())
        .Field("N", s.N)
        .Field("T", s.T);
    j.Key("columns").BeginArray(true);
    for (const char *c : {"k", "frequency", "X", "Y", "Z", "Total"})
        j.Value(c);
    j.EndArray();
    j.Key("lines").BeginArray();
    for (int i = 0; i < s.Lines(); ++i) {
        const size_t n = size_t(i);
        j.BeginArray(true)
            .Value(i + 1)
            .Value(s.Freq[n])
            .Value(s.X[n])
            .Value(s.Y[n])
            .Value(s.Z[n])
            .Value(s.Total[n])
            .EndArray();
    }
    j.EndArray();
    j.EndObject();
    const std::string sText = j.Text();
    std::fwrite(sText.data(), 1, sText.size(), stdout);
    std::fputc('\n', stdout);
    return 0;
}
