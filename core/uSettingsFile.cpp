/*
 * Describes every key of the settings file as a TSettingKey whose Get turns a state field into
 * file text and whose Set parses text back, refusing text it cannot read. Small builders make keys
 * for booleans, list indexes, plain indexes, alarm limits, colours and strings. Each builder binds
 * a lambda that reaches one field of TStoredSettings. BuildSchema lists the keys in read order,
 * and SettingsSchema builds that list once. ReadSettings walks the schema and falls back to each
 * key's default text; WriteSettings walks a separate section and key order, finds each key by
 * name, and writes a fixed false for the HP Filtering key, which has no schema entry.
 */
#include "uSettingsFile.h"

#include "TIniFile.h"
#include "ToolkitFormat.h"

#include <QHash>
#include <climits>
#include <cmath>

namespace
{

using S = TStoredSettings;

// Decimal with an optional sign, or "$" / "0x" hexadecimal of up to 32 bits ("$FFFFFFFF"
// is -1), as integers are read everywhere in the settings.
bool TryInteger(const QString &sText, int &iValue)
{
    // Surrounding spaces are ignored, so " 12 " reads as 12.
    const QString t = sText.trimmed();
    bool ok = false;
    if (t.startsWith(u'$') || t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        const QString digits = t.mid(t.startsWith(u'$') ? 1 : 2);
        // A sign after the prefix is refused, so "$-1" or "0x+5" is no value.
        if (digits.isEmpty() || digits.startsWith(u'-') || digits.startsWith(u'+'))
            return false;
        const qulonglong v = digits.toULongLong(&ok, 16);
        // Hex above 32 bits is refused; "$1FFFFFFFF" does not wrap.
        if (!ok || v > 0xFFFFFFFFull)
            return false;
        // "$FFFFFFFF" parses to 4294967295; through quint32 to int it becomes -1.
        iValue = int(quint32(v));
        return true;
    }
    const qlonglong v = t.toLongLong(&ok, 10);
    // Decimal outside the int range is refused rather than wrapped, so "2147483648" falls back to
    // the default.
    if (!ok || v < INT_MIN || v > INT_MAX)
        return false;
    iValue = int(v);
    return true;
}

QString BoolText(bool b)
{
    // Booleans are written as "1" and "0".
    return b ? QStringLiteral("1") : QStringLiteral("0");
}

TSettingKey BoolKey(const char *sSection, const char *sKey, bool bDefault,
                    std::function<bool &(S &)> Field)
{
    // Get reaches the field through a non-const lambda, hence const_cast; it only reads.
    return {sSection, sKey, TSettingType::Boolean, BoolText(bDefault),
            [Field](const S &s) { return BoolText(Field(const_cast<S &>(s))); },
            [Field](S &s, const QString &t) {
                int i = 0;
                if (!TryInteger(t, i))
                    return false;
                // Any nonzero integer reads as true, so "2" or "$FF" is true; "yes" is refused.
                Field(s) = i != 0;
                return true;
            }};
}

TSettingKey OptionBool(const char *sSection, const char *sKey, bool bDefault,
                       bool TDisplayOptions::*pField)
{
    // The member pointer selects a bool inside Options; ToggleBool does the same inside Toggles.
    return BoolKey(sSection, sKey, bDefault, [pField](S &s) -> bool & { return s.Options.*pField; });
}

TSettingKey ToggleBool(const char *sSection, const char *sKey, bool bDefault,
                       bool TChartToggles::*pField)
{
    return BoolKey(sSection, sKey, bDefault, [pField](S &s) -> bool & { return s.Toggles.*pField; });
}

// An index into a list of texts, kept as the text.
TSettingKey ListKey(const char *sSection, const char *sKey, int iDefault, const QStringList &List,
                    std::function<QString &(S &)> Field)
{
    return {sSection, sKey, TSettingType::Integer, QString::number(iDefault),
            [Field, List](const S &s) {
                // Get writes the index of the current text in the list; a text not in the list
                // gives indexOf -1, written as 0.
                return QString::number(std::max<qsizetype>(0, List.indexOf(Field(const_cast<S &>(s)))));
            },
            [Field, List](S &s, const QString &t) {
                int i = 0;
                // Set refuses an index outside 0..size-1 and stores the list's text, not the
                // number.
                if (!TryInteger(t, i) || i < 0 || i >= List.size())
                    return false;
                Field(s) = List[i];
                return true;
            }};
}

TSettingKey DecimalKey(const char *sKey, int iDefault, QString TDisplayOptions::*pField)
{
    // Every decimal key lives in "Value Decimal Formats" and indexes DecimalPatterns.
    return ListKey("Value Decimal Formats", sKey, iDefault, DecimalPatterns(),
                   [pField](S &s) -> QString & { return s.Options.*pField; });
}

TSettingKey IndexKey(const char *sSection, const char *sKey, int iDefault, int iCount,
                     int TDisplayOptions::*pField)
{
    // Unlike ListKey, the int is stored as is; Get writes it without a range check, while Set
    // refuses anything outside 0..iCount-1.
    return {sSection, sKey, TSettingType::Integer, QString::number(iDefault),
            [pField](const S &s) { return QString::number(s.Options.*pField); },
            [pField, iCount](S &s, const QString &t) {
                int i = 0;
                if (!TryInteger(t, i) || i < 0 || i >= iCount)
                    return false;
                s.Options.*pField = i;
                return true;
            }};
}

TSettingKey AlarmKey(const char *sKey, double dDefault, TAlarmPair Pair, bool bMax)
{
    // One lambda picks the pair's dMax or dMin, so Get and Set reach the same field.
    const auto field = [Pair, bMax](S &s) -> double & {
        return bMax ? s.Alarms[Pair].dMax : s.Alarms[Pair].dMin;
    };
    return {"Alarm", sKey, TSettingType::Float, ToolkitFormat::FloatToStr(dDefault),
            [field](const S &s) { return ToolkitFormat::FloatToStr(field(const_cast<S &>(s))); },
            [field](S &s, const QString &t) {
                double d = 0;
                // Text is trimmed before parsing, and an infinite or NaN result is refused.
                if (!ToolkitFormat::TryStrToFloat(t.trimmed(), d) || !std::isfinite(d))
                    return false;
                field(s) = d;
                return true;
            }};
}

TSettingKey ColourKey(const char *sKey, TColor cDefault, std::function<TColor &(S &)> Field)
{
    // All colour keys share the "Colors" section; text that TryStringToColor rejects keeps the
    // field unchanged.
    return {"Colors", sKey, TSettingType::Colour, ColorToString(cDefault),
            [Field](const S &s) { return ColorToString(Field(const_cast<S &>(s))); },
            [Field](S &s, const QString &t) {
                TColor c = 0;
                if (!TryStringToColor(t, c))
                    return false;
                Field(s) = c;
                return true;
            }};
}

TSettingKey StringKey(const char *sSection, const char *sKey, const QString &sDefault,
                      std::function<QString &(S &)> Field)
{
    return {sSection, sKey, TSettingType::String, sDefault,
            [Field](const S &s) { return Field(const_cast<S &>(s)); },
            [Field](S &s, const QString &t) {
                // Any text, empty included, is accepted, so a string key falls back to its default
                // only when the key is missing.
                Field(s) = t;
                return true;
            }};
}

std::vector<TSettingKey> BuildSchema()
{
    using O = TDisplayOptions;
    using T = TChartToggles;
    using K = TChannelKind;
    const auto sensorColour = [](const char *sKey, K Kind) {
        // The colour array is indexed by the kind's enum value, and the default comes from
        // ChannelInfo for that kind.
        return ColourKey(sKey, TColor(ChannelInfo(Kind).cDefaultColor), [Kind](S &s) -> TColor & {
            return s.Options.SensorColors[size_t(Kind)];
        });
    };
    const auto curveColour = [](const char *sKey, int i, TColor c) {
        return ColourKey(sKey, c,
                         [i](S &s) -> TColor & { return s.Options.ShockCurveColors[size_t(i)]; });
    };
    const auto axisColour = [](const char *sKey, int i, TColor c) {
        return ColourKey(sKey, c,
                         [i](S &s) -> TColor & { return s.Options.SensorsAxisColors[size_t(i)]; });
    };
    const auto analogDec = [](const char *sKey, int i) {
        // Analog decimal keys default to list index 6.
        return ListKey("Value Decimal Formats", sKey, 6, DecimalPatterns(),
                       [i](S &s) -> QString & { return s.Options.AnalogDec[size_t(i)]; });
    };
    const auto analogName = [](const char *sKey, int i) {
        // Default names are "A1" to "A4", from i + 1.
        return StringKey("Analog Settings", sKey, QStringLiteral("A%1").arg(i + 1),
                         [i](S &s) -> QString & { return s.Options.AnalogNames[size_t(i)]; });
    };
    using A = TAlarmPair;
    // The order here is the read order; "Alarm"/"Active" comes after every limit. The same key
    // name can appear in two sections, such as "Temperature" or "Indicator Visibility", because
    // lookups always pair it with its section.
    return {
        ListKey("Date", "Date Format", 0, DatePatterns(),
                [](S &s) -> QString & { return s.Options.sDateFormat; }),
        StringKey("Company", "Name", QStringLiteral("Zul"),
                  [](S &s) -> QString & { return s.Options.sCompanyName; }),
        OptionBool("General Settings", "Sync Confirmations", true, &O::bSyncConfirmations),
        OptionBool("General Settings", "Shock Chart Point Absorption", true, &O::bPointAbsorption),
        IndexKey("File&Folder", "Default File Filter", 0, 2, &O::iDefFileFilter),
        OptionBool("Alarm", "Load Acc. from File", true, &O::bLoadAccAlarmFromFile),
        AlarmKey("Acc. Min", -6, A::Acc, false),
        AlarmKey("Acc. Max", 6, A::Acc, true),
        AlarmKey("Temp. Min", -4, A::Temp, false),
        AlarmKey("Temp. Max", 40, A::Temp, true),
        AlarmKey("Pressure Min", 0, A::Pres, false),
        AlarmKey("Pressure Max", 1000, A::Pres, true),
        AlarmKey("A1 Min", 0, A::A1, false),
        AlarmKey("A1 Max", 1000, A::A1, true),
        AlarmKey("A2 Min", 0, A::A2, false),
        AlarmKey("A2 Max", 1000, A::A2, true),
        AlarmKey("A3 Min", 0, A::A3, false),
        AlarmKey("A3 Max", 1000, A::A3, true),
        AlarmKey("A4 Min", 0, A::A4, false),
        AlarmKey("A4 Max", 1000, A::A4, true),
        AlarmKey("RH Min", 30, A::RH, false),
        AlarmKey("RH Max", 60, A::RH, true),
        AlarmKey("Light Min", 0, A::Li, false),
        AlarmKey("Light Max", 1000, A::Li, true),
        AlarmKey("Battery Min", 2.5, A::Bat, false),
        AlarmKey("Battery Max", 4.5, A::Bat, true),
        BoolKey("Alarm", "Active", false, [](S &s) -> bool & { return s.Alarms.bActive; }),
        DecimalKey("Time", 3, &O::sTimeDec),
        DecimalKey("Acceleration", 3, &O::sAccDec),
        DecimalKey("DBC", 0, &O::sToTDec),
        DecimalKey("Intesity", 2, &O::sIoTDec),
        DecimalKey("Temperature", 2, &O::sTempDec),
        DecimalKey("Humidity", 2, &O::sRHDec),
        DecimalKey("Pressure", 2, &O::sPresDec),
        DecimalKey("Light", 0, &O::sLiDec),
        DecimalKey("Battery", 2, &O::sBatDec),
        analogDec("A1", 0),
        analogDec("A2", 1),
        analogDec("A3", 2),
        analogDec("A4", 3),
        analogName("A1 Name", 0),
        analogName("A2 Name", 1),
        analogName("A3 Name", 2),
        analogName("A4 Name", 3),
        curveColour("Acc. X Series", 0, clBlue),
        curveColour("Acc. Y Series", 1, clRed),
        curveColour("Acc. Z Series", 2, clGreen),
        curveColour("Acc. Total Series", 3, clBlack),
        axisColour("Sensors Left Inner", 0, clBlack),
        axisColour("Sensors Left Outer", 1, clRed),
        axisColour("Sensors Right Inner", 2, clBlue),
        axisColour("Sensors Right Outer", 3, clGreen),
        sensorColour("Temperature", K::Temp),
        sensorColour("Temperature P", K::TempP),
        sensorColour("Temperature RH", K::TempRH),
        sensorColour("Humidity", K::RH),
        sensorColour("Pressure", K::Pressure),
        sensorColour("Light", K::Light),
        sensorColour("Battery", K::Battery),
        sensorColour("A1", K::A1),
        sensorColour("A2", K::A2),
        sensorColour("A3", K::A3),
        sensorColour("A4", K::A4),
        ToggleBool("Shock Events Chart", "Indicator Visibility", true, &T::bShockEventsIndicator),
        ToggleBool("Shock Events Chart", "Axis Zoom Lock", true, &T::bShockEventsAxisLock),
        ToggleBool("Selected Shock Event Chart", "Table Visibility", false, &T::bShockShowTable),
        ToggleBool("Selected Shock Event Chart", "Total Series Visibility", false,
                   &T::bShockShowTotal),
        ToggleBool("Selected Shock Event Chart", "X Series Visibility", true, &T::bShockShowX),
        ToggleBool("Selected Shock Event Chart", "Y Series Visibility", true, &T::bShockShowY),
        ToggleBool("Selected Shock Event Chart", "Z Series Visibility", true, &T::bShockShowZ),
        ToggleBool("Selected Shock Event Chart", "Points Visibility", true, &T::bShockShowPoints),
        ToggleBool("Selected Shock Event Chart", "Nearest Visibility", false, &T::bShockShowNearest),
        ToggleBool("Selected Shock Event Chart", "Indicator Visibility", true, &T::bShockIndicator),
        ToggleBool("Selected Shock Event Chart", "Indicator Lock", true, &T::bShockIndicatorLock),
        ToggleBool("Selected Shock Event Chart", "Axis Zoom Lock", true, &T::bShockAxisLock),
        ToggleBool("Sensors Chart", "Points Visibility", true, &T::bSensorsPoints),
        ToggleBool("Sensors Chart", "Nearest Visibility", false, &T::bSensorsNearest),
        ToggleBool("Sensors Chart", "Indicator Visibility", true, &T::bSensorsIndicator),
        ToggleBool("Sensors Chart", "Indicator Lock", true, &T::bSensorsIndicatorLock),
        ToggleBool("Sensors Chart", "Right Outer Axis Zoom Lock", true,
                   &T::bSensorsZoomLockRightOuter),
        ToggleBool("Sensors Chart", "Right Inner Axis Zoom Lock", true,
                   &T::bSensorsZoomLockRightInner),
        ToggleBool("Sensors Chart", "Left Outer Axis Zoom Lock", true,
                   &T::bSensorsZoomLockLeftOuter),
        ToggleBool("Sensors Chart", "Left Inner Axis Zoom Lock", true,
                   &T::bSensorsZoomLockLeftInner),
        IndexKey("Most Important Events", "Order By", 0, 5, &O::iOrderBy),
    };
}

} // namespace

const std::vector<TSettingKey> &SettingsSchema()
{
    // Built on the first call and kept, so the addresses WriteSettings stores in its map stay
    // valid.
    static const std::vector<TSettingKey> Schema = BuildSchema();
    return Schema;
}

const std::vector<std::pair<QString, QStringList>> &SettingsWriteOrder()
{
    // The order in which keys are written; each name must match a schema entry's section and key,
    // "Intesity" spelling included, or its write fails.
    static const std::vector<std::pair<QString, QStringList>> Order = {
        {"General Settings", {"Sync Confirmations", "Shock Chart Point Absorption"}},
        {"Date", {"Date Format"}},
        {"Company", {"Name"}},
        {"File&Folder", {"Default File Filter"}},
        {"Alarm",
         {"Active",       "Load Acc. from File", "Acc. Min",    "Acc. Max",    "Temp. Min",
          "Temp. Max",    "Pressure Min",        "Pressure Max", "RH Min",     "RH Max",
          "Light Min",    "Light Max",           "Battery Min", "Battery Max", "A1 Min",
          "A1 Max",       "A2 Min",              "A2 Max",      "A3 Min",      "A3 Max",
          "A4 Min",       "A4 Max"}},
        {"Value Decimal Formats",
         {"Time", "Acceleration", "DBC", "Intesity", "Temperature", "Humidity", "Pressure",
          "Light", "Battery", "A1", "A2", "A3", "A4"}},
        {"Colors",
         {"Acc. X Series", "Acc. Y Series", "Acc. Z Series", "Acc. Total Series",
          "Sensors Left Inner", "Sensors Left Outer", "Sensors Right Inner",
          "Sensors Right Outer", "Temperature", "Temperature P", "Temperature RH", "Humidity",
          "Pressure", "Light", "Battery", "A1", "A2", "A3", "A4"}},
        {"Analog Settings", {"A1 Name", "A2 Name", "A3 Name", "A4 Name"}},
        {"Shock Events Chart", {"Indicator Visibility", "Axis Zoom Lock"}},
        {"Selected Shock Event Chart",
         {"HP Filtering", "Table Visibility", "Total Series Visibility", "X Series Visibility",
          "Y Series Visibility", "Z Series Visibility", "Points Visibility",
          "Nearest Visibility", "Indicator Visibility", "Indicator Lock", "Axis Zoom Lock"}},
        {"Sensors Chart",
         {"Nearest Visibility", "Points Visibility", "Indicator Visibility", "Indicator Lock",
          "Right Outer Axis Zoom Lock", "Right Inner Axis Zoom Lock", "Left Outer Axis Zoom Lock",
          "Left Inner Axis Zoom Lock"}},
        {"Most Important Events", {"Order By"}},
    };
    return Order;
}

void ReadSettings(const TIniFile &Ini, TStoredSettings &State, QStringList *pBadKeys)
{
    for (const TSettingKey &k : SettingsSchema()) {
        const QString section = QString::fromLatin1(k.sSection);
        const QString key = QString::fromLatin1(k.sKey);
        // A present key whose Set succeeds is done; Set changed nothing when it failed.
        if (Ini.ValueExists(section, key) && k.Set(State, Ini.ReadString(section, key, {})))
            continue;
        // Present but unreadable keys are listed as "Section/Key"; missing keys are not listed.
        if (Ini.ValueExists(section, key) && pBadKeys)
            *pBadKeys << section + u'/' + key;
        // Missing and unreadable keys both take the default text through the same Set.
        k.Set(State, k.sDefault);
    }
}

bool WriteSettings(TIniFile &Ini, const TStoredSettings &State)
{
    // A map built once from the schema, keyed "Section/Key", pointing at the static schema
    // entries.
    static const QHash<QString, const TSettingKey *> byName = [] {
        QHash<QString, const TSettingKey *> h;
        for (const TSettingKey &k : SettingsSchema())
            h.insert(QString::fromLatin1(k.sSection) + u'/' + QString::fromLatin1(k.sKey), &k);
        return h;
    }();
    bool ok = true;
    for (const auto &[section, keys] : SettingsWriteOrder())
        for (const QString &key : keys) {
            if (section == QLatin1String(HP_FILTERING_SECTION) &&
                key == QLatin1String(HP_FILTERING_KEY)) {
                // HP Filtering is always written as false, never from State; ok stays last so a
                // failure here does not skip later writes.
                ok = Ini.WriteBool(section, key, false) && ok;
                continue;
            }
            const TSettingKey *k = byName.value(section + u'/' + key);
            // A name with no schema entry gives a null pointer and counts as a failure. Because ok
            // is last in the chain, writing continues after earlier failures.
            ok = k && Ini.WriteString(section, key, k->Get(State)) && ok;
        }
    return ok;
}
