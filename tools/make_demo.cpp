// joltek-make-demo [options] [OUTPUT]
// Writes a made-up shipment recording (default: the ten-day demo file).
#include "DemoRecording.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>
#include <exception>

namespace
{

// The usage text goes to stderr, even for --help, which still exits with 0.
void Usage()
{
    std::fprintf(stderr,
                 "usage: joltek-make-demo [--events N] [--min-samples N] [--max-samples N]\n"
                 "                        [--days N] [--env-interval SECONDS]\n"
                 "                        [--channels-every-minute] [--no-battery] [--seed N]\n"
                 "                        [--creator NAME]\n"
                 "                        [--quiet] [OUTPUT]   (default OUTPUT: demo.joltek)\n");
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList Args = app.arguments().mid(1);
    TDemoOptions Options;
    QString sOut = QStringLiteral("demo.joltek");
    bool bQuiet = false;
    for (int i = 0; i < Args.size(); ++i) {
        const QString &a = Args[i];
        // Next moves i onto the following argument and returns it. When none is left, it clears
        // bOk and returns an empty string. The toInt(&bOk) call after it then overwrites bOk, so a
        // missing value and a value that is not a number both end as false.
        const auto Next = [&](bool &bOk) -> QString {
            bOk = i + 1 < Args.size();
            return bOk ? Args[++i] : QString();
        };
        bool bOk = true;
        if (a == "--events")
            Options.iEvents = Next(bOk).toInt(&bOk);
        else if (a == "--min-samples")
            Options.iMinSamples = Next(bOk).toInt(&bOk);
        else if (a == "--max-samples")
            Options.iMaxSamples = Next(bOk).toInt(&bOk);
        else if (a == "--days")
            Options.dDays = Next(bOk).toDouble(&bOk);
        else if (a == "--env-interval")
            Options.dEnvInterval = Next(bOk).toDouble(&bOk);
        else if (a == "--channels-every-minute")
            Options.dEnvInterval = 60;
        else if (a == "--no-battery")
            Options.bBattery = false;
        else if (a == "--seed")
            Options.iSeed = Next(bOk).toULongLong(&bOk);
        else if (a == "--creator")
            Options.sCreator = Next(bOk);
        else if (a == "--quiet")
            bQuiet = true;
        else if (a == "--help" || a == "-h") {
            Usage();
            return 0;
        } else if (a.startsWith("--"))
            bOk = false;
        else
            sOut = a;
        // The values are checked after each argument against their current state, so a later
        // option can override an earlier one; for example, "--env-interval 5
        // --channels-every-minute" ends with 60. A later bare argument also replaces an earlier
        // OUTPUT. iMaxSamples is not checked here.
        if (!bOk || Options.iEvents < 0 || Options.iMinSamples < 1 || Options.dDays <= 0 ||
            Options.dEnvInterval <= 0) {
            Usage();
            return 2;
        }
    }
    // A failure inside the writer arrives as a std::exception and ends the run with exit code 1
    // and its message.
    try {
        const TDemoSummary s = WriteDemoRecording(sOut, Options);
        if (!bQuiet)
            std::printf("%s: %lld event rows, %lld environmental rows, %lld separators, "
                        "%lld data blocks, %lld bytes decompressed\n",
                        qPrintable(sOut), s.iEventRows, s.iEnvRows, s.iSeparatorRows, s.iDataBlocks,
                        s.iContentBytes);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "joltek-make-demo: %s\n", e.what());
        return 1;
    }
    return 0;
}
