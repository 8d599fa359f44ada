#pragma once
#include "uChannels.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <vector>

class QPainter;

// What one drawing of the sensors chart's overlay consists of: the invitation to choose a
// sensor when no axis holds one, or the value row with a dot on each assigned series, and
// the sync badge. Built from plain values, so that what the user reads is known without
// painting.
class TSensorsOverlay
{
public:
    // One sensor as the overlay sees it.
    struct TSensor {
        TChannelKind Kind = TChannelKind::Temp;
        bool bParked = true;
        bool bHasPoint = false; // a point at the cursor was found
        QString sAxisTitle;
        double dValue = 0;
        QPointF Pixel; // of that point
        QColor TextColor;
        QColor SeriesColor;
        QString sPattern;
    };
    struct TInput {
        bool bIndicator = true;
        QRectF Plot;
        QRect Bounds;
        QFont Font; // the window's font
        double dCursorX = 0;
        QString sDateFormat = QStringLiteral("yy-mm-dd");
        std::vector<TSensor> Sensors;
        bool bSynced = true;
    };
    struct TPiece {
        QString sText;
        QColor Color;
        QPointF TopLeft;
    };
    struct TMark {
        QPointF Center;
        QColor Color;
    };

    static constexpr int RowOffset = 18;
    static constexpr int FirstOffset = 116;
    static constexpr int MarkRadius = 6;
    static constexpr int InvitationWidth = 560;
    static constexpr int InvitationHeight = 50;
    // Room kept between the end of the value row and the sync badge.
    static constexpr int BadgeGap = 12;

    // Pixels above the plot that the value row of iRows rows and the badge need.
    static int TopMargin(int iRows, const QFont &Font);

    static TSensorsOverlay Compute(const TInput &In);
    void Paint(QPainter *pPainter) const;

    // The invitation instead of values: no sensor sits on a value axis.
    bool bInvitation = false;
    QRectF InvitationRect;
    QPointF InvitationTopLeft;
    QRectF InvitationTextRect; // where the text is drawn, wrapped where the plot is narrow
    QString sInvitation;
    QFont InvitationFont;

    bool bValueRow = false;
    int iRows = 1; // rows of the value row
    QList<TPiece> Pieces;
    QList<TMark> Marks;
    QFont Font;

    bool bBadge = false;
    int iBadgeImage = 0;
    QString sBadge;
    QPointF BadgeImageTopLeft, BadgeTextTopLeft;
    QRectF BadgeRect() const;

    QStringList Texts() const;
    QString Line() const { return Texts().join(QString()); }
};
