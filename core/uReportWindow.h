#pragma once
#include <memory>
#include <optional>
#include <unordered_set>
#include "uReportSummary.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class TClientDataSet;
class TEventList;
class TLoadedTables;
struct TEventStats;

// The report window (the begin and end pickers of the time-filtering window) and what the
// report computes for it, without widgets.

constexpr double ONE_SECOND_DAYS = 1.0 / 86400.0;

// The begin picker's rule: a begin at or after the end, or in the same shown second as the
// end, goes to one second before the end; a begin at or before the file's begin goes to
// the file's begin, unless that would reach the end again. Applying it to its own result
// changes nothing, so the pickers settle for any file range.
double ReportBeginRule(double dBegin, double dEnd, double dFileBegin);
// The end picker's rule: an end at or before the begin goes to one second after it; an end
// at or after the file's end goes to the file's end, unless that would reach the begin.
double ReportEndRule(double dBegin, double dEnd, double dFileEnd);

// Whether the report window differs from the file range (to the millisecond, as the pickers
// hold them).
bool IsReportTimeFiltered(double dBegin, double dEnd, double dFileBegin, double dFileEnd);

// The events and sensors tables' filter for the window; the numbers are written so that
// they read back exactly.
QString ReportWindowFilter(double dBegin, double dEnd);

// The IDs of the events that start within the window, in list order.
std::vector<int> ReportWindowEventIDs(const TEventList &Events, const TReportSpan &Span);
// The sum of their IoT totals, summed in single precision.
float ReportWindowIntensity(const TEventList &Events, const std::vector<TEventStats> &Stats,
                            const TReportSpan &Span);

// "Intensity (max)" .. "Acceleration (max)": the top-ten column that gets the descending
// mark, counted over ID, Timestamp, IoT max, Acceleration max, IoT total, ToT max, ToT
// total; -1 for another choice.
int ReportSortColumn(int iOrderBy);

// What the report shows for a window.
struct TReportWindowResult {
    bool bTimeFiltered = false;
    QString sBeginTime, sEndTime;
    int iEventCount = 0;
    // No event in the window, or an acceleration axis missing.
    bool bNoShock = true;
    QString sEventsNo;
    QString sTotalIntensity;
    int iAccelerationImage = 0;
    bool bTopTenRebuilt = false;
    int iSortColumn = -1;
};

// The window's event count, total intensity and top ten, read through the tables with the
// window filter on; the tables' filters are put back whatever happens. CLDS ends on its
// time order at its first record.
struct TReportWindowInput {
    double dBegin = 0, dEnd = 0;
    double dFileBegin = 0, dFileEnd = 0;
    int iOrderBy = 0;
    QString sDateFormat;
    QString sIntDec;
};
TReportWindowResult ComputeReportWindow(TLoadedTables &Tables, const TReportWindowInput &In);

// Saves the filter of each table and puts it back (text, then switch) when it goes.
class TFilterRestorer
{
public:
    explicit TFilterRestorer(std::vector<TClientDataSet *> Tables);
    ~TFilterRestorer();
    TFilterRestorer(const TFilterRestorer &) = delete;
    TFilterRestorer &operator=(const TFilterRestorer &) = delete;

private:
    struct TSaved {
        TClientDataSet *pTable;
        QString sFilter;
        bool bFiltered;
        // The navigator's restriction by event IDs, joined to the text.
        QString sKeyField;
        std::shared_ptr<const std::unordered_set<qint32>> KeySet;
        std::optional<std::pair<qint32, qint32>> KeyRange;
    };
    std::vector<TSaved> FSaved;
};

// The report configuration window's boxes as every showing starts them.
struct TReportConfChoice {
    bool bShowLogo = true;
    bool bShockEnabled = false, bShock = false;
    // Temperature, temperature pressure, temperature humidity, pressure, humidity, light,
    // A1 .. A4.
    std::array<bool, 10> SensorEnabled{}, Sensor{};
    bool bApplyFiltering = false;
    bool operator==(const TReportConfChoice &) const = default;
};
// The sensor boxes' channels in TReportConfChoice order.
const std::array<TChannelKind, 10> &ReportConfChannels();
TReportConfChoice ReportConfDefaults();

// The report panel's placing of the loading panel and the page box. The box is as wide as
// the pages want (iPagesWidth), at most the panel; its height the panel's, at most 1,200,
// centred in a taller panel; centred across, 8 pixels to the left, never past the panel's
// left edge.
struct TReportPanelGeometry {
    int iLoadingLeft, iLoadingTop;
    int iBoxLeft, iBoxTop, iBoxWidth, iBoxHeight;
};
TReportPanelGeometry ReportPanelGeometry(int iPanelWidth, int iPanelHeight, int iLoadingWidth,
                                         int iLoadingHeight, int iPagesWidth);
