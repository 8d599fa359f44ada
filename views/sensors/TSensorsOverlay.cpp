#include "TSensorsOverlay.h"

#include "TSensorAxisModel.h"
#include "TStatusImages.h"
#include "ToolkitFormat.h"
#include "uLoadCompletion.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

TSensorsOverlay TSensorsOverlay::Compute(const TInput &In)
{
    TSensorsOverlay o;
    o.Font = In.Font;
    o.Font.setFamily(QStringLiteral("Tahoma"));
    const bool anyAssigned = std::any_of(In.Sensors.begin(), In.Sensors.end(),
                                         [](const TSensor &s) { return !s.bParked; });
    if (!anyAssigned) {
        o.bInvitation = true;
        o.InvitationRect = In.Plot;
        o.InvitationFont = QFont(QStringLiteral("Tahoma"));
        o.InvitationFont.setPointSize(14);
        o.sInvitation =
            QStringLiteral("Please assign a sensor to axis by clicking on any one of them.");
        o.InvitationTopLeft = QPointF(In.Plot.left() + int(In.Plot.width() - InvitationWidth) / 2,
                                      In.Plot.top() + int(In.Plot.height() - InvitationHeight) / 2);
        return o;
    }

    const QFontMetricsF fm(o.Font);
    const double rowTop = In.Bounds.top() + RowOffset;
    if (In.bIndicator) {
        o.bValueRow = true;
        const QString stamp = QStringLiteral("Timestamp: ") +
                              ToolkitFormat::FormatDateTime(
                                  In.sDateFormat + QStringLiteral(" hh:nn:ss"), In.dCursorX) +
                              QStringLiteral(" ");
        o.Pieces.append({stamp, Qt::black, QPointF(In.Bounds.left() + FirstOffset, rowTop)});
        double offset = FirstOffset + fm.horizontalAdvance(stamp);
        for (TChannelKind k : TSensorsToolRules::ValueRowOrder()) {
            const auto it = std::find_if(In.Sensors.begin(), In.Sensors.end(),
                                         [k](const TSensor &s) { return s.Kind == k; });
            if (it == In.Sensors.end() || it->bParked || !it->bHasPoint ||
                !std::isfinite(it->dValue))
                continue;
            const QString text = it->sAxisTitle + QStringLiteral(": ") +
                                 ToolkitFormat::FormatFloat(it->sPattern, it->dValue) +
                                 QStringLiteral(" ");
            o.Pieces.append({text, it->TextColor, QPointF(In.Bounds.left() + offset, rowTop)});
            offset += fm.horizontalAdvance(text);
            o.Marks.append({it->Pixel, it->SeriesColor});
        }
    }
    o.bBadge = true;
    o.iBadgeImage = In.bSynced ? IMG_SYNCED : IMG_NOT_SYNCED;
    o.sBadge = In.bSynced ? QStringLiteral("Synced") : QStringLiteral("Not Synced");
    const double w = fm.horizontalAdvance(o.sBadge);
    const double y = In.bIndicator ? rowTop : 0;
    o.BadgeImageTopLeft = QPointF(In.Bounds.right() - w - 146, y);
    o.BadgeTextTopLeft = QPointF(In.Bounds.right() - w - 130, y);
    return o;
}

QStringList TSensorsOverlay::Texts() const
{
    QStringList t;
    if (bInvitation)
        t << sInvitation;
    for (const TPiece &p : Pieces)
        t << p.sText;
    if (bBadge)
        t << sBadge;
    return t;
}

void TSensorsOverlay::Paint(QPainter *pPainter) const
{
    pPainter->save();
    if (bInvitation) {
        pPainter->setBrush(Qt::white);
        pPainter->setPen(QPen(Qt::blue, 1, Qt::DotLine));
        pPainter->drawRect(InvitationRect);
        pPainter->setFont(InvitationFont);
        pPainter->setPen(Qt::black);
        const QFontMetricsF fm(InvitationFont);
        pPainter->drawText(
            QRectF(InvitationTopLeft, QSizeF(fm.horizontalAdvance(sInvitation) + 2, fm.height())),
            Qt::AlignLeft | Qt::AlignTop, sInvitation);
    }
    pPainter->setFont(Font);
    const QFontMetricsF fm(Font);
    for (const TPiece &p : Pieces) {
        pPainter->setPen(p.Color);
        pPainter->drawText(
            QRectF(p.TopLeft, QSizeF(fm.horizontalAdvance(p.sText) + 2, fm.height())),
            Qt::AlignLeft | Qt::AlignTop, p.sText);
    }
    pPainter->setRenderHint(QPainter::Antialiasing, true);
    for (const TMark &m : Marks) {
        pPainter->setPen(Qt::NoPen);
        pPainter->setBrush(m.Color);
        pPainter->drawEllipse(m.Center, MarkRadius, MarkRadius);
    }
    if (bBadge) {
        pPainter->drawPixmap(BadgeImageTopLeft, TStatusImages::Image(iBadgeImage));
        pPainter->setPen(Qt::black);
        pPainter->drawText(
            QRectF(BadgeTextTopLeft, QSizeF(fm.horizontalAdvance(sBadge) + 2, fm.height())),
            Qt::AlignLeft | Qt::AlignTop, sBadge);
    }
    pPainter->restore();
}
