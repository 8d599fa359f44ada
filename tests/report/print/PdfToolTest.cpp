// The dump tool's PDF export, and the memory that exporting many cards takes.
#include "support/TestRecording.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#ifdef __linux__
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
extern char **environ;
#endif

namespace
{

QString Exe()
{
    return QCoreApplication::applicationDirPath() + "/joltek-dump";
}

QString Info(const QString &sPdf)
{
    QProcess p;
    p.start("pdfinfo", {sPdf});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

int RunDump(const QStringList &Args, QByteArray *pOut = nullptr)
{
    QProcess p;
    p.start(Exe(), Args);
    EXPECT_TRUE(p.waitForFinished(300000));
    if (pOut)
        *pOut = p.readAllStandardOutput();
    return p.exitCode();
}

QString SavedRecording(const TTempDir &Dir, int iEvents)
{
    TTestRecording r;
    for (int i = 0; i < iEvents; ++i)
        r.Events.push_back({10.0 + 2.0 * i, 7.0 + (i % 7)});
    r.Channels["T"] = {{0, 20}, {1000, 21}, {2500, 22}};
    return r.Save(Dir, QString("cards-%1.joltek").arg(iEvents));
}

} // namespace

TEST(PdfTool, EachKindAndItsHelp)
{
    // Asserting here stops the test at once when the tool is not built, rather than failing every
    // case below with an unrelated message.
    ASSERT_TRUE(QFile::exists(Exe()));
    QByteArray out;
    // Given "help" in place of a kind, the tool prints the four kinds one per line; an unknown
    // kind such as "poster" makes it exit with 2.
    EXPECT_EQ(RunDump({"--pdf", "help"}, &out), 0);
    EXPECT_EQ(out, "report\ncards\nsensors\nevent\n");
    EXPECT_EQ(RunDump({"--pdf", "poster", "x.pdf", "f.joltek"}), 2);

    TTempDir dir;
    const QString file = SavedRecording(dir, 3);
    // Navigator window from the recording's start to an hour later (days).
    const QStringList all = {"--navigator", "45398.25", "45398.2917"};
    // One export to check: the kind, the arguments placed between the output path and the
    // recording, and the title, page size in points and page count that pdfinfo should report (595
    // x 842 is portrait, 842 x 595 landscape).
    struct TCase {
        const char *sKind;
        QStringList Extra;
        const char *sTitle, *sSize;
        int iPages;
    } cases[] = {
        {"cards", all, "Shock Cards: cards-3", "595 x 842", 2},
        {"sensors", all, "Sensor Report: cards-3", "842 x 595", 1},
        {"event", {"--spectrum", "1", "0", "0"}, "Shock Report: cards-3", "842 x 595", 1},
        {"report", {"--no-summary", "T"}, "Mission Report: cards-3", "595 x 842", 2},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.sKind);
        const QString pdf = dir.Path(QString(c.sKind) + ".pdf");
        // Arguments go as --pdf, kind, output path, the case's extras, then the recording last.
        EXPECT_EQ(RunDump(QStringList{"--pdf", c.sKind, pdf} + c.Extra + QStringList{file}, &out),
                  0)
            << out.toStdString();
        const QString info = Info(pdf);
        // The runs of spaces copy pdfinfo's column alignment, so each label and value must match
        // it exactly.
        EXPECT_TRUE(info.contains(QString("Title:           ") + c.sTitle)) << info.toStdString();
        EXPECT_TRUE(info.contains("Creator:         Zul Ardevo"));
        EXPECT_TRUE(info.contains(QString("Page size:       ") + c.sSize));
        EXPECT_TRUE(info.contains(QString("Pages:           %1\n").arg(c.iPages)))
            << info.toStdString();
    }
    // The configuration options reach the report: its temperature summary is left out, and
    // a report window applied first shows as time filtering.
    const QString report = dir.Path("window.pdf");
    EXPECT_EQ(RunDump({"--pdf", "report", report, "--no-summary", "T", "--window", "45398.2505",
                       "45398.2510", file}),
              0);
    QProcess p;
    // With "-" as the output name, pdftotext writes the extracted text to standard output.
    p.start("pdftotext", {report, "-"});
    p.waitForFinished(60000);
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_FALSE(text.contains("Temperature Summary"));
    EXPECT_TRUE(text.contains("REPORT MADE USING TIME FILTERING"));
}

// The report printed from a small and from a large window: the whole top ten and nothing
// outside the left and right margins (12.7 mm = 36 pt), whatever the window's size.
TEST(PdfTool, ReportFromASmallAndALargeWindow)
{
    TTempDir dir;
    TTestRecording r;
    for (int i = 0; i < 12; ++i)
        r.Events.push_back({10.0 + 2.0 * i, 7.0 + (i % 7)});
    r.Channels["T"] = {{0, 20}, {1000, 21}, {2500, 22}};
    const QString file = r.Save(dir, "twelve.joltek");
    // A 90x90 size is refused with exit code 2.
    EXPECT_EQ(RunDump({"--pdf", "report", dir.Path("x.pdf"), "--size", "90x90", file}), 2);
    for (const char *size : {"1366x768", "1920x1080"}) {
        SCOPED_TRACE(size);
        const QString pdf = dir.Path(QString("report-%1.pdf").arg(size));
        QByteArray out;
        ASSERT_EQ(RunDump({"--pdf", "report", pdf, "--size", size, file}, &out), 0)
            << out.toStdString();
        QProcess p;
        // With -layout, each table row stays on one text line, which the row scan below relies on.
        p.start("pdftotext", {"-layout", pdf, "-"});
        p.waitForFinished(60000);
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        for (const char *title : {"ID", "Timestamp", "IoT max", "Acceleration max", "IoT total",
                                  "ToT max", "ToT total"})
            EXPECT_TRUE(text.contains(title)) << title;
        // The ten rows under the table's header, each starting with its event's ID.
        QStringList ids;
        const QStringList lines = text.split('\n');
        // Only lines after a header holding both "Timestamp" and "ToT total" are read, and reading
        // stops once ten IDs are collected.
        for (qsizetype i = 0; i < lines.size(); ++i)
            if (lines[i].contains("Timestamp") && lines[i].contains("ToT total"))
                for (qsizetype k = i + 1; k < lines.size() && ids.size() < 10; ++k) {
                    const QString l = lines[k].simplified();
                    // A data row begins with a number, a space and a two-digit dash-separated
                    // date; the number is taken as the event's ID.
                    if (l.contains(QRegularExpression(R"(^\d+ \d\d-\d\d-\d\d )")))
                        ids << l.section(' ', 0, 0);
                }
        ids.sort();
        EXPECT_EQ(ids.size(), 10) << text.toStdString();
        // removeDuplicates returns how many entries it dropped, so zero means the ten IDs are all
        // distinct.
        EXPECT_EQ(ids.removeDuplicates(), 0);
        p.start("pdftotext", {"-bbox", pdf, "-"});
        p.waitForFinished(60000);
        const QString boxes = QString::fromUtf8(p.readAllStandardOutput());
        // Captures each word's xMin and xMax from pdftotext's -bbox output; the checks allow 1 pt
        // of slack against the 36 pt margin on a 595 pt wide page.
        const QRegularExpression word(
            R"re(<word xMin="([\d.-]+)" yMin="[\d.-]+" xMax="([\d.-]+)")re");
        int words = 0;
        for (auto it = word.globalMatch(boxes); it.hasNext();) {
            const auto m = it.next();
            ++words;
            EXPECT_GE(m.captured(1).toDouble(), 35.0);
            EXPECT_LE(m.captured(2).toDouble(), 595.0 - 35.0);
        }
        // Requiring over 100 words keeps the margin checks from passing on empty or unreadable
        // output.
        EXPECT_GT(words, 100);
    }
}

TEST(NavigatorTool, PrintsTheCardViewsCardsAndTheSelection)
{
    TTempDir dir;
    TTestRecording r;
    // Four events ten minutes apart; the largest, 9, is at 1200 and the one at 600 is smallest.
    r.Events = {{0, 7}, {600, 2.07}, {1200, 9}, {1800, 3}};
    r.Channels["T"] = {{0, 20}, {1800, 21}};
    const QString file = r.Save(dir, "nav.joltek");
    // The whole recording, its end on the last event.
    const QStringList band = {"--navigator", QString::number(Start, 'g', 17),
                              QString::number(Start + 1800 * Sec, 'g', 17)};
    struct TCase {
        const char *sName;
        QStringList Filter;
        QList<int> Cards;
        int iSelected;
        bool bHidden;
    } cases[] = {
        // The Shock view opens on the largest event.
        {"load's filter", {}, {0, 2}, 2, false},
        // The largest event fails the new filter: an event of the filtered table is shown
        // and the selection marked hidden (-1: any card).
        {"own filter", {"--card-filter", "[Acceleration max] < 8"}, {0, 1, 3}, -1, true}};
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.sName);
        QByteArray out;
        ASSERT_EQ(RunDump(band + c.Filter + QStringList{file}, &out), 0);
        // The tool prints its navigator state as one JSON object on standard output.
        const QJsonObject o = QJsonDocument::fromJson(out).object();
        QList<int> cards;
        for (const QJsonValue &v : o.value("CardViewIDs").toArray())
            cards << v.toInt();
        EXPECT_EQ(cards, c.Cards);
        // A missing or non-numeric SelectedEventID reads as -1.
        const int selected = o.value("SelectedEventID").toInt(-1);
        if (c.iSelected >= 0)
            EXPECT_EQ(selected, c.iSelected);
        else
            EXPECT_TRUE(cards.contains(selected)) << selected;
        // Checking the type first tells a missing key apart from a false value, since toBool() on
        // a missing key also gives false.
        ASSERT_TRUE(o.value("SelectedEventHidden").isBool());
        EXPECT_EQ(o.value("SelectedEventHidden").toBool(), c.bHidden);
    }
}

#ifdef __linux__
namespace
{

// The peak resident memory (kB) of one dump run.
long PeakKb(const QStringList &Args)
{
    // The byte arrays own the argument strings and outlive the spawn, so the raw pointers in argv
    // stay valid; argv[0] is the tool's path and the list ends with nullptr.
    std::vector<QByteArray> store{Exe().toLocal8Bit()};
    for (const QString &a : Args)
        store.push_back(a.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &b : store)
        argv.push_back(b.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    // Standard output and error go to /dev/null, so the child's output neither reaches the test
    // log nor needs reading.
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // posix_spawn, not posix_spawnp, runs argv[0] as the given path without a PATH search.
    const int rc = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    if (rc != 0)
        return -1;
    int status = 0;
    rusage use{};
    // wait4 reaps the child and fills its resource usage; a failed wait, a signal or a non-zero
    // exit all give -1, which the caller's ASSERT_GT rejects.
    if (wait4(pid, &status, 0, &use) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    // On Linux ru_maxrss is in kilobytes.
    return use.ru_maxrss;
}

} // namespace

// Exports 100 and then 1000 cards from recordings with that many events and compares the tool's
// peak resident memory.
TEST(PdfTool, ThousandCardsTakeAtMostAFifthMoreMemoryThanAHundred)
{
    TTempDir dir;
    const QStringList window = {"--navigator", "45398.25", "45398.5"};
    long peak[2] = {0, 0};
    const int counts[2] = {100, 1000};
    for (int k = 0; k < 2; ++k) {
        const QString pdf = dir.Path(QString("c%1.pdf").arg(counts[k]));
        peak[k] = PeakKb(QStringList{"--pdf", "cards", pdf} + window +
                         QStringList{SavedRecording(dir, counts[k])});
        ASSERT_GT(peak[k], 0);
        // Two cards per page, so 100 cards give 50 pages and 1000 give 500.
        EXPECT_TRUE(Info(pdf).contains(QString("Pages:           %1\n").arg(counts[k] / 2)));
    }
    // RecordProperty stores both peaks in gtest's XML output so they can be followed across runs.
    RecordProperty("peak_kb_100", int(peak[0]));
    RecordProperty("peak_kb_1000", int(peak[1]));
    std::printf("peak memory: 100 cards %ld kB, 1000 cards %ld kB\n", peak[0], peak[1]);
    // For example, a 200000 kB peak for 100 cards allows at most 240000 kB for 1000.
    EXPECT_LE(double(peak[1]), 1.2 * double(peak[0]));
}
#endif
