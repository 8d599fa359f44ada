/*
 * Decides how the event, sensor and battery tables draw, size, sort and move through their cells.
 * CellColumnOf sorts a field name into a column kind by checking exact names in a fixed order.
 * CellLook uses that kind to format a value and pick a status icon, and CellNeededWidth and
 * CellTextOrigin place the result. SortIndexBase, NextSortIndexName and SortedTitleColumn turn
 * title clicks into index names. RowStepOfKey, IsGridNavigationKey, TWheelSteps and NearestHeldID
 * move the selection, and when the context lacks options or alarm limits, default-constructed ones
 * are used.
 */
#include "uTableRules.h"

#include "ToolkitFormat.h"
#include "uChannels.h"

#include <QtGlobal>
#include <algorithm>
#include <cmath>

namespace
{

QString FieldOf(TChannelKind Kind)
{
    return QString::fromUtf8(ChannelInfo(Kind).sField);
}

TCellColumn SensorColumn(TChannelKind Kind, const TDisplayOptions &Options)
{
    const TChannelInfo &c = ChannelInfo(Kind);
    return {TCellBranch::Alarm, Options.ChannelDec(Kind), QString::fromUtf8(c.sUnit), c.Alarm};
}

const TChannelKind AnalogKinds[ANALOG_CHANNEL_COUNT] = {TChannelKind::A1, TChannelKind::A2,
                                                        TChannelKind::A3, TChannelKind::A4};

} // namespace

TCellColumn CellColumnOf(const QString &sFieldName, const TCellContext &Context)
{
    // Being static, the fallback outlives the call, so the reference o stays valid whether or not
    // the context carries options.
    static const TDisplayOptions defaults;
    const TDisplayOptions &o = Context.pOptions ? *Context.pOptions : defaults;
    if (sFieldName == FieldOf(TChannelKind::RH))
        return SensorColumn(TChannelKind::RH, o);
    if (sFieldName == QLatin1String("Acceleration max"))
        return {TCellBranch::Alarm, o.sAccDec, QString(), TAlarmPair::Acc};
    if (sFieldName == QLatin1String("ToT total") || sFieldName == QLatin1String("ToT max"))
        return {TCellBranch::Plain, o.sToTDec, QStringLiteral(" msec"), std::nullopt};
    if (sFieldName == QLatin1String("IoT total") || sFieldName == QLatin1String("IoT max"))
        return {TCellBranch::Plain, o.sIoTDec, QString(), std::nullopt};
    if (sFieldName == QLatin1String("Timestamp") || sFieldName == QLatin1String("ID"))
        return {TCellBranch::Timestamp, QString(), QString(), std::nullopt};
    for (TChannelKind k : {TChannelKind::Pressure, TChannelKind::Light, TChannelKind::Battery})
        if (sFieldName == FieldOf(k))
            return SensorColumn(k, o);
    // Analog names are tried before the temperature fields, so an analog channel named like one of
    // them gets the Alarm branch. An empty or absent name at a position never matches.
    for (int a = 0; a < ANALOG_CHANNEL_COUNT; ++a)
        if (a < Context.AnalogNames.size() && !Context.AnalogNames[a].isEmpty() &&
            sFieldName == Context.AnalogNames[a])
            return SensorColumn(AnalogKinds[a], o);
    for (TChannelKind k : {TChannelKind::Temp, TChannelKind::TempRH, TChannelKind::TempP})
        if (sFieldName == FieldOf(k))
            return {TCellBranch::Temperature, o.sTempDec, QString(), TAlarmPair::Temp};
    if (sFieldName == QLatin1String("Dew Point"))
        return {TCellBranch::Temperature, o.sTempDec, QString(), TAlarmPair::Temp};
    return {};
}

TCellLook CellLook(const QString &sFieldName, bool bNull, double dValue,
                   const QString &sDisplayText, const TCellContext &Context)
{
    // A null cell keeps the Default branch, with no text and no icon, so the grid draws it itself.
    if (bNull)
        return {};
    const TCellColumn column = CellColumnOf(sFieldName, Context);
    TCellLook look;
    look.Branch = column.Branch;
    switch (column.Branch) {
    case TCellBranch::Default:
        return look;
    case TCellBranch::Timestamp:
        look.sText = sDisplayText;
        return look;
    default:
        break;
    }
    // The tables hold single-precision values: compared as stored, so a stored 30.1 lies
    // above a limit of 30.1.
    const double v = double(float(dValue));
    // The unit is appended straight after the formatted number, which is why the ToT unit carries
    // its own leading space.
    look.sText = ToolkitFormat::FormatFloat(column.sPattern, v) + column.sUnit;
    // A value that is not a number has no place against the limits.
    if (!std::isfinite(v) || !column.Alarm)
        return look;
    static const TAlarmLimits defaultLimits;
    const TAlarmLimits &alarms = Context.pAlarms ? *Context.pAlarms : defaultLimits;
    const TAlarmLimits::TPair &limits = alarms[*column.Alarm];
    // Temperature cells always get an icon, whether or not the limits are active: 4 below dMin, 3
    // above dMax, 5 otherwise. With limits 2 and 8, a value of 9 gives 3. Other alarm columns get
    // icon 2 only when bActive is set and the value is outside the limits.
    if (column.Branch == TCellBranch::Temperature)
        look.iIcon = v < limits.dMin ? 4 : v > limits.dMax ? 3 : 5;
    else if (alarms.bActive && (v < limits.dMin || v > limits.dMax))
        look.iIcon = 2;
    return look;
}

int CellNeededWidth(const TCellLook &Look, int iTextWidth)
{
    switch (Look.Branch) {
    case TCellBranch::Alarm:
        // For a 40-pixel text, a cell with an icon needs 22 + 40 = 62 pixels and one without needs
        // 6 + 40 = 46.
        return (Look.iIcon >= 0 ? CELL_ICON_WIDTH : CELL_PLAIN_WIDTH) + iTextWidth;
    case TCellBranch::Temperature:
        return (Look.iIcon >= 0 ? CELL_ICON_WIDTH : CELL_PLAIN_WIDTH) + iTextWidth;
    case TCellBranch::Plain:
    case TCellBranch::Timestamp:
        return iTextWidth + CELL_PLAIN_WIDTH;
    case TCellBranch::Default:
        break;
    }
    return 0;
}

QPoint CellTextOrigin(const QRect &Cell, int iTextWidth, int iTextHeight)
{
    // For a cell at left 10, width 100, top 0 and height 21, with text 40 by 13, the origin is (10
    // + 100 - 40 - 3, 10 - 6) = (67, 4).
    return {Cell.left() + Cell.width() - iTextWidth - CELL_TEXT_MARGIN,
            Cell.top() + Cell.height() / 2 - iTextHeight / 2};
}

QString SortIndexBase(const QString &sFieldName, const QStringList &AnalogNames)
{
    struct TBase {
        const char *sField;
        const char *sBase;
    };
    static const TBase Bases[] = {
        {"ID", "Timestamp"},      {"Timestamp", "Timestamp"}, {"Acceleration max", "MaxAcc"},
        {"ToT total", "DBC"},     {"ToT max", "DBCSM"},       {"IoT total", "Int"},
        {"IoT max", "IntSM"},     {"Temp.", "Temp."},         {"Temp. P", "Temp. P"},
        {"Temp. RH", "Temp. RH"}, {"Humidity", "Humidity"},   {"Dew Point", "DewPoint"},
        {"Pressure", "Pressure"}, {"Light", "Light"},         {"Battery", "Battery"}};
    for (const TBase &b : Bases)
        if (sFieldName == QLatin1String(b.sField))
            return QString::fromLatin1(b.sBase);
    // The loop bound is the smaller of the channel count and the list size, so a short name list
    // is never indexed past its end.
    for (int a = 0; a < std::min<int>(ANALOG_CHANNEL_COUNT, int(AnalogNames.size())); ++a)
        if (!AnalogNames[a].isEmpty() && sFieldName == AnalogNames[a])
            return QStringLiteral("A%1").arg(a + 1);
    return {};
}

QString NextSortIndexName(const QString &sCurrentIndex, const QString &sBase)
{
    const QString desc = sBase + QStringLiteral("Desc");
    // Index names are matched without regard to case, as the tables look them up.
    if (sCurrentIndex.compare(desc, Qt::CaseInsensitive) != 0)
        return desc;
    // The current index is only compared with the descending name. "TempDesc" leads to "TempASC",
    // while any other name, including an empty one or the ascending one, leads back to descending.
    return sBase + QStringLiteral("ASC");
}

int SortedTitleColumn(int iSortCol, const QStringList &FieldNames, const QStringList &AnalogNames)
{
    if (iSortCol < 0 || iSortCol >= FieldNames.size())
        return -1;
    // Gives -1 for an index outside the field list or for a field with no sort base.
    return SortIndexBase(FieldNames[iSortCol], AnalogNames).isEmpty() ? -1 : iSortCol;
}

int RowStepOfKey(int iKey)
{
    switch (iKey) {
    case Qt::Key_Down:
    case Qt::Key_Right:
        return 1;
    case Qt::Key_Up:
    case Qt::Key_Left:
        return -1;
    default:
        return 0;
    }
}

bool IsGridNavigationKey(int iKey)
{
    switch (iKey) {
    case Qt::Key_Down:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Left:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        return false;
    }
}

int TWheelSteps::Add(int iAngleDelta)
{
    // Integer division truncates toward zero, so the remainder keeps the sign of the turn. Adding
    // 60 twice returns 0 and then -1, and a single -120 returns 1.
    constexpr int Notch = 120;
    // A turn against the collected direction starts afresh.
    if ((FRest > 0 && iAngleDelta < 0) || (FRest < 0 && iAngleDelta > 0))
        FRest = 0;
    FRest += iAngleDelta;
    const int notches = FRest / Notch;
    FRest -= notches * Notch;
    return -notches;
}

std::optional<int> NearestHeldID(const std::vector<int> &HeldIDs, int iFrom, int iDirection,
                                 int iCount)
{
    // Each held ID is checked once, so their order and any duplicates do not change the result.
    // IDs outside 0 .. iCount - 1 are skipped, and an iDirection of 0 finds nothing. With held IDs
    // {2, 5, 9} and iFrom 5, direction +1 gives 9 and direction -1 gives 2.
    std::optional<int> best;
    for (int id : HeldIDs) {
        if (id < 0 || id >= iCount)
            continue;
        if (iDirection > 0 && id > iFrom && (!best || id < *best))
            best = id;
        else if (iDirection < 0 && id < iFrom && (!best || id > *best))
            best = id;
    }
    return best;
}
