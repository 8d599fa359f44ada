#pragma once
#include "TChartColors.h"
#include "uChannels.h"

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

// What the user sets and what the window shows, as plain values. The widgets edit and show
// these; nothing reads a value back from a widget.

// The number patterns of the "Value Decimal Formats" choices and the date patterns of
// "Date Format", in their list order.
const QStringList &DecimalPatterns();
const QStringList &DatePatterns();

// Analog channels: index 0 .. 3 for A1 .. A4.
constexpr int ANALOG_CHANNEL_COUNT = 4;

// The Options page.
struct TDisplayOptions {
    // Date part of every shown or exported date-time.
    QString sDateFormat = QStringLiteral("yy-mm-dd");
    // Decimal patterns.
    QString sTimeDec = QStringLiteral("0.###");
    QString sAccDec = QStringLiteral("0.###");
    QString sToTDec = QStringLiteral("0"); // "DBC"
    QString sIoTDec = QStringLiteral("0.##");
    QString sTempDec = QStringLiteral("0.##");
    QString sRHDec = QStringLiteral("0.##");
    QString sPresDec = QStringLiteral("0.##");
    QString sLiDec = QStringLiteral("0");
    QString sBatDec = QStringLiteral("0.##");
    std::array<QString, ANALOG_CHANNEL_COUNT> AnalogDec{
        QStringLiteral("0.######"), QStringLiteral("0.######"), QStringLiteral("0.######"),
        QStringLiteral("0.######")};
    // "Most important by:": 0 IoT max, 1 IoT total, 2 ToT max, 3 ToT total, 4 acc. max.
    int iOrderBy = 0;
    // "Default File Filter": 0 "*.joltek", 1 "*.joltek & *.zul".
    int iDefFileFilter = 0;
    // "Cards Display Mode": 0 the cards on a carousel, 1 in one row. For this run only:
    // every start shows the carousel.
    int iCardsDisplayMode = 0;
    bool bPointAbsorption = true;
    bool bLoadAccAlarmFromFile = true;
    bool bSyncConfirmations = true;
    QString sCompanyName = QStringLiteral("Zul");
    // The user's names of the analog channels ("Additional Sensor Labels").
    std::array<QString, ANALOG_CHANNEL_COUNT> AnalogNames{
        QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("A3"), QStringLiteral("A4")};
    // Series colours of the eleven sensor channels, by TChannelKind.
    std::array<TColor, SENSOR_CHANNEL_COUNT> SensorColors = DefaultSensorColors();
    // Curves of the selected event: X, Y, Z, Total.
    std::array<TColor, 4> ShockCurveColors{clBlue, clRed, clGreen, clBlack};
    // Axes of the sensors chart: left inner, left outer, right inner, right outer.
    std::array<TColor, 4> SensorsAxisColors{clBlack, clRed, clBlue, clGreen};

    // The 1-based filter index of the open dialogs.
    int OpenDialogFilterIndex() const { return iDefFileFilter + 1; }
    // The pattern of a table column's channel.
    const QString &ChannelDec(TChannelKind Kind) const;

    static std::array<TColor, SENSOR_CHANNEL_COUNT> DefaultSensorColors();
    bool operator==(const TDisplayOptions &) const = default;
};

// The on/off states of the charts' tools: what the toggling actions switch.
struct TChartToggles {
    // Events chart.
    bool bShockEventsIndicator = true;
    bool bShockEventsAxisLock = true;
    bool bShockShowEvents = true;
    // Selected-event chart.
    bool bShockShowTable = false;
    bool bShockShowTotal = false;
    bool bShockShowX = true;
    bool bShockShowY = true;
    bool bShockShowZ = true;
    bool bShockShowPoints = true;
    bool bShockShowNearest = false;
    bool bShockIndicator = true;
    bool bShockIndicatorLock = true;
    bool bShockAxisLock = true;
    // Sensors chart.
    bool bSensorsPoints = true;
    bool bSensorsNearest = false;
    bool bSensorsIndicator = true;
    bool bSensorsIndicatorLock = true;
    bool bSensorsZoomLockRightOuter = true;
    bool bSensorsZoomLockRightInner = true;
    bool bSensorsZoomLockLeftOuter = true;
    bool bSensorsZoomLockLeftInner = true;
    bool operator==(const TChartToggles &) const = default;
};

// Each toggle with the name of the action that switches it.
struct TToggleAction {
    const char *sAction;
    bool TChartToggles::*pToggle;
};
const std::vector<TToggleAction> &ToggleActions();

// The ten pairs of alarm limits and the alarm display switch ("Alarm Active").
struct TAlarmLimits {
    struct TPair {
        double dMin = 0;
        double dMax = 0;
        bool operator==(const TPair &) const = default;
    };
    std::array<TPair, ALARM_PAIR_COUNT> Pairs{{{-6, 6},
                                               {0, 36},
                                               {20, 60},
                                               {0, 1000},
                                               {0, 1000},
                                               {3, 5},
                                               {0, 1000},
                                               {0, 1000},
                                               {0, 1000},
                                               {0, 1000}}};
    bool bActive = false;

    const TPair &operator[](TAlarmPair Pair) const { return Pairs[size_t(Pair)]; }
    TPair &operator[](TAlarmPair Pair) { return Pairs[size_t(Pair)]; }
    bool operator==(const TAlarmLimits &) const = default;
};

// The time spans of a loaded file (date-times in days).
struct TTimeWindow {
    // The file range: the navigator's data range at load completion.
    double FFileBeginTime = 0;
    double FFileEndTime = 0;
    // The navigator band: the span of the events chart, the sensors chart and the strip.
    double dStart = 0;
    double dEnd = 0;
    bool operator==(const TTimeWindow &) const = default;
};

// The report window: the span between the pickers of the time-filtering window, both ends
// included.
struct TReportPeriod {
    double dBegin = 100.0;
    double dEnd = 100.0;
    bool operator==(const TReportPeriod &) const = default;
};
