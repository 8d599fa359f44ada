#pragma once
#include "uDocumentState.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// What the event, sensor and battery tables show and how they move, as plain rules; the
// grids only paint and apply what these return.

// How a data cell is drawn.
enum class TCellBranch {
    Default,     // the grid's own drawing only (other columns, null values)
    Alarm,       // text, and the alarm icon when the value lies outside its limits
    Plain,       // ToT and IoT: text, never an icon
    Timestamp,   // "Timestamp" and "ID": the grid's own text, the column widened to it
    Temperature, // text and always a temperature icon
};

// What a table needs from the window's state to draw a cell.
struct TCellContext {
    const TDisplayOptions *pOptions = nullptr;
    const TAlarmLimits *pAlarms = nullptr;
    // The analog channels' field names the tables were built with (A1 .. A4).
    QStringList AnalogNames;
};

// A column's kind: its branch, pattern, unit and limits.
struct TCellColumn {
    TCellBranch Branch = TCellBranch::Default;
    QString sPattern;
    QString sUnit;
    std::optional<TAlarmPair> Alarm;
};
// By the field's exact name; the first matching kind wins.
TCellColumn CellColumnOf(const QString &sFieldName, const TCellContext &Context);

struct TCellLook {
    TCellBranch Branch = TCellBranch::Default;
    // The text painted over the cell (Alarm, Plain, Temperature); for Timestamp the text
    // the column must hold.
    QString sText;
    // Status image, -1 for none.
    int iIcon = -1;
};
// The look of one cell. bNull: the cell holds no value. sDisplayText: the field's own text,
// used for "Timestamp" and "ID".
TCellLook CellLook(const QString &sFieldName, bool bNull, double dValue,
                   const QString &sDisplayText, const TCellContext &Context);

constexpr int CELL_TEXT_MARGIN = 3;
constexpr int CELL_ICON_WIDTH = 22;
constexpr int CELL_PLAIN_WIDTH = 6;
// The width a column needs for a cell whose text is iTextWidth wide; 0 when the cell asks
// for nothing.
int CellNeededWidth(const TCellLook &Look, int iTextWidth);
// Top-left of a cell's text: right-aligned CELL_TEXT_MARGIN from the right edge, centred
// vertically with halves dropped.
QPoint CellTextOrigin(const QRect &Cell, int iTextWidth, int iTextHeight);

// Sorting by a title click.

// The index base of a column ("ID" -> "Timestamp", "Dew Point" -> "DewPoint", analog
// channels -> "A1" .. "A4"); empty for a column that does not sort.
QString SortIndexBase(const QString &sFieldName, const QStringList &AnalogNames);
// The index a click sets on a table now on sCurrentIndex: descending first, then ascending,
// then descending again.
QString NextSortIndexName(const QString &sCurrentIndex, const QString &sBase);
// The column whose title is bold: the remembered column, also once a load or the report has
// put another index on its table; -1 when nothing was clicked yet or the table lacks a
// sortable column there.
int SortedTitleColumn(int iSortCol, const QStringList &FieldNames, const QStringList &AnalogNames);

// The remembered sort columns, kept across loads; -1 before the first click.
struct TSortMemories {
    int iSortColShocks = -1;
    int iSortColSensors = -1;
    int iSortColBattery = -1;
};

// Moving the selection.

// Rows an arrow key moves: +1 down and right, -1 up and left, 0 any other key.
int RowStepOfKey(int iKey);
// Keys the grids keep from their own navigation (arrows, page keys, home, end); every other
// key goes on to the window, so Tab and shortcuts keep working.
bool IsGridNavigationKey(int iKey);

// Turns wheel angles into whole row steps, one per notch of 120 (forward when turned down);
// fine-grained wheels collect their parts until a notch is full.
class TWheelSteps
{
public:
    int Add(int iAngleDelta);
    void Reset() { FRest = 0; }

private:
    int FRest = 0;
};

// The nearest ID after (iDirection > 0) or before (iDirection < 0) iFrom among those a table
// holds, within 0 .. iCount - 1; none when there is none.
std::optional<int> NearestHeldID(const std::vector<int> &HeldIDs, int iFrom, int iDirection,
                                 int iCount);
