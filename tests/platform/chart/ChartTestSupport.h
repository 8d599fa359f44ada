#pragma once
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointF>

#include "TChart.h"

// A chart of a fixed pixel size that is never shown: its layout is that of the size.
inline void LayOut(TChart &chart, const QSize &size = QSize(400, 300))
{
    chart.resize(size);
    chart.setViewport(QRect(QPoint(0, 0), size));
    chart.replot();
}

inline void SendMouse(QWidget &widget, QEvent::Type type, const QPointF &pos,
                      Qt::MouseButton button = Qt::LeftButton,
                      Qt::MouseButtons buttons = Qt::LeftButton)
{
    QMouseEvent event(type, pos, widget.mapToGlobal(pos), button,
                      type == QEvent::MouseButtonRelease ? Qt::MouseButtons() : buttons,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &event);
}

// A press, moves in a few steps and a release, like a user's drag.
inline void Drag(QWidget &widget, const QPointF &from, const QPointF &to,
                 Qt::MouseButton button = Qt::LeftButton)
{
    SendMouse(widget, QEvent::MouseButtonPress, from, button, button);
    for (int i = 1; i <= 4; ++i)
        SendMouse(widget, QEvent::MouseMove, from + (to - from) * i / 4.0, Qt::NoButton, button);
    SendMouse(widget, QEvent::MouseButtonRelease, to, button, Qt::NoButton);
}

inline void Hover(QWidget &widget, const QPointF &pos)
{
    SendMouse(widget, QEvent::MouseMove, pos, Qt::NoButton, Qt::NoButton);
}

inline void Click(QWidget &widget, const QPointF &pos)
{
    SendMouse(widget, QEvent::MouseButtonPress, pos);
    SendMouse(widget, QEvent::MouseButtonRelease, pos);
}
