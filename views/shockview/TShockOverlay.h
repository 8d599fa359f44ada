#pragma once
#include "TShockToolRules.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QStringList>
#include <array>

class QPainter;

// Decimal patterns of the values the shock view's overlays show, as the Options page
// holds them.
struct TShockPatterns {
    QString sTime = QStringLiteral("0.###");
    QString sAcc = QStringLiteral("0.###");
    QString sToT = QStringLiteral("0");
    QString sIoT = QStringLiteral("0.##");
    QString sDateFormat = QStringLiteral("yyyy-mm-dd");
};

// The ToT and IoT of one event, as its table row holds them.
struct TEventIntensity {
    float fToTTotal = 0, fToTMax = 0, fIoTTotal = 0, fIoTMax = 0;
};

// What one drawing of the text overlay of the selected-event chart or of the spectrum chart
// consists of: a row of texts, filled circles on the curves and filled cursor bars. Built
// from plain values, so that what the user reads is known without painting.
class TShockOverlay
{
public:
    struct TPiece {
        QString sText;
        QColor Color;
        QPointF TopLeft;
    };
    struct TMark {
        QPointF Center;
        QColor Color;
    };
    struct TBar {
        int iSeries = 0;
        QRectF Rect;
        QColor Color;
    };

    // What the overlay of the selected-event chart shows.
    struct TEventInput {
        int iEventID = 0;
        double dStartDateTime = 0; // days
        QString sDateFormat;
        TEventIntensity Intensity;
        TShockPatterns Patterns;
        QFont Font;
        QPointF Origin;         // left and top of the chart bounds
        double dRight = 0;      // texts wrap onto a new row before this X; 0: one row
        int iCursorIndex = -1;  // point under the cursor; -1: none
        double dCursorTime = 0; // X of that point of the X curve (ms)
        double dCursorPixelX = 0;
        std::array<bool, ShockCurveCount> bActive{};
        std::array<double, ShockCurveCount> dValue{};
        std::array<double, ShockCurveCount> dPixelY{};
        std::array<QColor, ShockCurveCount> Colors{};
    };

    // What the overlay of the spectrum chart shows.
    struct TSpectrumInput {
        int iEventID = 0;
        double dStartDateTime = 0;
        QString sDateFormat;
        TEventIntensity Intensity;
        TShockPatterns Patterns;
        QFont Font;
        QPointF Origin;
        double dRight = 0;
        int iBarIndex = -1; // bar under the cursor; -1: none
        double dFrequency = 0;
        std::array<bool, ShockCurveCount> bActive{};
        std::array<double, ShockCurveCount> dValue{};
        // Pixel rectangle of each series' bar under the cursor (bar base to value).
        std::array<QRectF, ShockCurveCount> BarRects{};
        std::array<QColor, ShockCurveCount> Colors{};
    };

    static constexpr int RowOffset = 18;   // text row below the top of the chart
    static constexpr int FirstOffset = 60; // first text right of the chart's left edge
    static constexpr int TextGap = 4;      // between the event's texts
    static constexpr int ValueGap = 2;     // before and between the curve values
    static constexpr int MarkRadius = 6;

    TShockOverlay() = default;

    static TShockOverlay ForEvent(const TEventInput &In);
    static TShockOverlay ForSpectrum(const TSpectrumInput &In);

    // The font of the overlay texts: the window's font named "Tahoma".
    static QFont TextFont(const QFont &WindowFont);

    void Paint(QPainter *pPainter) const;

    QList<TPiece> Pieces;
    QList<TMark> Marks;
    QList<TBar> Bars;
    QFont Font;
    // The values shown per series (X, Y, Z, Total) and whether each was shown.
    std::array<double, ShockCurveCount> Values{};
    std::array<bool, ShockCurveCount> bValueShown{};

    // Rows of text, and the right and bottom ends of the text block.
    int iRows = 0;
    double dTextRight = 0, dTextBottom = 0;

    // The height of iRows rows of text in Font, with the gap that keeps the last row off
    // whatever lies under the block.
    static int RowsHeight(int iRows, const QFont &Font);

    QStringList Texts() const;
    // All texts joined as they read on the row.
    QString Line() const { return Texts().join(QString()); }
    bool IsEmpty() const { return Pieces.isEmpty() && Marks.isEmpty() && Bars.isEmpty(); }
};
