// joltek-dump --report: the report's summaries of a loaded file, from the command line.
#include "support/TestRecording.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>
#include <limits>

namespace
{

// The report as the dump prints it; an empty object when the tool failed.
QJsonObject DumpReport(const QString &sFile)
{
    QProcess p;
    p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/joltek-dump"),
            {QStringLiteral("--report"), sFile});
    if (!p.waitForFinished(120000) || p.exitCode() != 0) {
        ADD_FAILURE() << p.readAllStandardError().toStdString();
        return {};
    }
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

} // namespace

// "T" listed twice is two temperature channels, both taking the later column; the summary
// reads the one series of both, as the sensors chart draws it. Infinite samples are values.
TEST(DumpReport, ANameListedTwiceAndInfiniteSamples)
{
    constexpr double Inf = std::numeric_limits<double>::infinity();
    const TCell none = TCell::NoValue();
    TJoltekFixture f;
    f.Creator("zul700_fetch.exe")
        .Start(Start)
        .Channels({"ACC x", "ACC y", "ACC z", "T", "RH", "T"});
    f.Row(0, {1, 2, 3, none, none, none}).Separator(0.001 * Sec);
    f.Row(60 * Sec, {none, none, none, 99, 40, 20}); // the first "T" column is not read
    f.Row(120 * Sec, {none, none, none, none, 41, Inf});
    f.Row(180 * Sec, {none, none, none, none, 42, -Inf});
    f.Row(240 * Sec, {none, none, none, none, 43, 22});
    TTempDir dir;
    const QString path = dir.Path("twice.joltek");
    f.Save(path);

    const QJsonObject page = DumpReport(path).value("pnlReportMain").toObject();
    ASSERT_FALSE(page.isEmpty());
    EXPECT_EQ(page.value("lblReportSensorsTTotalMes").toString(), "8");
    // Limits 0 .. 36: the infinities, twice each.
    EXPECT_EQ(page.value("lblReportSensorsTAlarmCrossedTimes").toString(), "4");
    EXPECT_EQ(page.value("lblReportSensorsTAlarmTimeSpent").toString(), "00:02:00");
    EXPECT_EQ(page.value("lblReportSensorsTHiVal").toString(),
              QString::fromUtf8("INF \u00B0C @ 24-04-16 06:02:00"));
    EXPECT_EQ(page.value("lblReportSensorsTLowVal").toString(),
              QString::fromUtf8("-INF \u00B0C @ 24-04-16 06:03:00"));
    // The channel listed once.
    EXPECT_EQ(page.value("lblReportSensorsRHTotalMes").toString(), "4");
}
