/*
 * Draws TDateTimeWheels in a framed widget and turns mouse, wheel and key events into calls on it.
 * Every step that can alter the value runs inside Change, which repaints and emits ValueChanged
 * only when the value differs afterwards, so a gesture stopped at a limit emits nothing. Geometry
 * comes from the static layout of TDateTimeWheels applied to WheelArea, so painting and hit
 * testing use the same rectangles. A press records the wheel and line. Moves beyond the drag
 * distance turn that wheel line by line, and a release without a drag on an outer line turns it
 * one step.
 */
#include "TDateTimeWheelPicker.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>

namespace
{

const QColor FrameColor(0xB4, 0xB4, 0xB4);
const QColor BandColor(0xE8, 0xF0, 0xFA);
const QColor BandLineColor(0xB6, 0xCA, 0xE2);
const QColor NeighbourColor(0x8C, 0x8C, 0x8C);
const QColor SeparatorColor(0x9A, 0x9A, 0x9A);

// One wheel notch as the mouse reports it.
constexpr int NotchDelta = 120;

} // namespace

TDateTimeWheelPicker::TDateTimeWheelPicker(QWidget *pParent) : QWidget(pParent)
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    // The width follows the layout, while the height stays at the hint.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

bool TDateTimeWheelPicker::SetValue(double dDays)
{
    bool ok = false;
    // FWheels.SetValue is true for an equal value too, but Change emits nothing then, since the
    // value did not differ.
    Change([&] { ok = FWheels.SetValue(dDays); });
    return ok;
}

QRect TDateTimeWheelPicker::WheelArea() const
{
    // The one-pixel inset leaves the frame drawn by paintEvent uncovered by the wheels.
    return rect().adjusted(1, 1, -1, -1);
}

QRect TDateTimeWheelPicker::LineRect(int iWheel, int iLine) const
{
    const QRect area = WheelArea();
    return TDateTimeWheels::LineRect(area.size(), iWheel, iLine).translated(area.topLeft());
}

QSize TDateTimeWheelPicker::sizeHint() const
{
    // Three lines of 36 pixels plus one frame pixel above and below.
    return QSize(360, 3 * 36 + 2);
}

QSize TDateTimeWheelPicker::minimumSizeHint() const
{
    return QSize(240, 3 * 24 + 2);
}

void TDateTimeWheelPicker::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.fillRect(rect(), Qt::white);
    p.setPen(FrameColor);
    p.drawRect(rect().adjusted(0, 0, -1, -1));

    // The middle line across all wheels holds the value.
    const QRect area = WheelArea();
    // All wheels share the same rows, so the middle lines of the first and last wheels span the
    // band's height. The fill then widens it to the whole area, gap included.
    const QRect band =
        LineRect(TDateTimeWheels::Year, 0).united(LineRect(TDateTimeWheels::Second, 0));
    p.fillRect(QRect(area.left(), band.top(), area.width(), band.height()), BandColor);
    p.setPen(BandLineColor);
    p.drawLine(area.left(), band.top(), area.right(), band.top());
    p.drawLine(area.left(), band.bottom(), area.right(), band.bottom());

    QFont neighbourFont = font();
    // Text is 42% of a line's height, kept between 11 and 22 pixels. At the size hint a line is 36
    // pixels, giving 15.
    neighbourFont.setPixelSize(std::clamp(band.height() * 42 / 100, 11, 22));
    QFont middleFont = neighbourFont;
    middleFont.setBold(true);

    // Date and time separators between the wheels, on the middle line.
    p.setFont(middleFont);
    p.setPen(SeparatorColor);
    // Separators are drawn before the values, centred on each wheel's left edge from Month on: a
    // dash before Month and Day, a colon before Minute and Second. Hour is skipped, since the gap
    // already parts date from time.
    for (int w = TDateTimeWheels::Month; w < TDateTimeWheels::WheelCount; ++w) {
        if (w == TDateTimeWheels::Hour)
            continue;
        const QRect r = LineRect(w, 0);
        const QRect at(r.left() - 10, r.top(), 20, r.height());
        p.drawText(at, Qt::AlignCenter,
                   w <= TDateTimeWheels::Day ? QStringLiteral("-") : QStringLiteral(":"));
    }

    const QColor highlight = palette().color(QPalette::Highlight);
    for (int w = 0; w < TDateTimeWheels::WheelCount; ++w) {
        for (int line = -1; line <= 1; ++line) {
            const QRect r = LineRect(w, line);
            const bool middle = line == 0;
            // Only the current wheel's middle line shows typed digits, and they are drawn in the
            // highlight colour.
            const bool typing = middle && w == FWheels.Current() && !FWheels.Pending().isEmpty();
            p.setFont(middle ? middleFont : neighbourFont);
            p.setPen(typing   ? highlight
                     : middle ? palette().color(QPalette::WindowText)
                              : NeighbourColor);
            p.drawText(r, Qt::AlignCenter, FWheels.LineText(w, line));
        }
        if (hasFocus() && w == FWheels.Current()) {
            p.setPen(QPen(highlight, 1.5));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(QRectF(LineRect(w, 0)).adjusted(3, 2, -3, -2), 3, 3);
        }
    }
}

void TDateTimeWheelPicker::wheelEvent(QWheelEvent *pEvent)
{
    const QRect area = WheelArea();
    const auto hit =
        TDateTimeWheels::HitTest(area.size(), pEvent->position().toPoint() - area.topLeft());
    // Ignored, so the event can propagate to the parent when the pointer is over the gap or frame.
    if (!hit) {
        pEvent->ignore();
        return;
    }
    // Deltas accumulate until they make a whole notch. Three deltas of 40 give one notch; a
    // leftover part of a notch is kept for the next event. Division truncates towards zero, so -50
    // gives no notch and stays in the remainder.
    FWheelRemainder += pEvent->angleDelta().y();
    const int notches = FWheelRemainder / NotchDelta;
    FWheelRemainder -= notches * NotchDelta;
    Change([&] {
        // Making the wheel current first applies any digits typed on the wheel that was current
        // before.
        FWheels.SetCurrent(hit->iWheel);
        FWheels.Turn(hit->iWheel, -notches);
    });
    pEvent->accept();
}

void TDateTimeWheelPicker::mousePressEvent(QMouseEvent *pEvent)
{
    const QRect area = WheelArea();
    const auto hit =
        TDateTimeWheels::HitTest(area.size(), pEvent->position().toPoint() - area.topLeft());
    // Every press clears the drag first, so a press on the gap or with another button leaves no
    // drag for move or release.
    FDragWheel = -1;
    if (pEvent->button() != Qt::LeftButton || !hit)
        return;
    Change([&] { FWheels.SetCurrent(hit->iWheel); });
    FDragWheel = hit->iWheel;
    FDragLine = hit->iLine;
    // FDragY advances as whole lines are turned, while FPressY stays to measure the drag
    // threshold.
    FDragY = FPressY = pEvent->position().toPoint().y();
    FDragged = false;
}

void TDateTimeWheelPicker::mouseMoveEvent(QMouseEvent *pEvent)
{
    if (FDragWheel < 0 || !(pEvent->buttons() & Qt::LeftButton))
        return;
    const int y = pEvent->position().toPoint().y();
    // Until the pointer has moved the drag distance, the gesture may still be a click and turns
    // nothing.
    if (!FDragged && std::abs(y - FPressY) >= QApplication::startDragDistance())
        FDragged = true;
    if (!FDragged)
        return;
    // Pulling the wheel down brings the values above it to the middle.
    const int lineHeight = std::max(1, WheelArea().height() / 3);
    const int lines = (y - FDragY) / lineHeight;
    if (lines == 0)
        return;
    FDragY += lines * lineHeight;
    Change([&] { FWheels.Turn(FDragWheel, -lines); });
}

void TDateTimeWheelPicker::mouseReleaseEvent(QMouseEvent *pEvent)
{
    const int wheel = FDragWheel;
    FDragWheel = -1;
    // The release ends any drag. A turn follows only for an undragged left click that began on an
    // upper or lower line.
    if (wheel < 0 || FDragged || FDragLine == 0 || pEvent->button() != Qt::LeftButton)
        return;
    const QRect area = WheelArea();
    const auto hit =
        TDateTimeWheels::HitTest(area.size(), pEvent->position().toPoint() - area.topLeft());
    // The release must land on the line pressed, so sliding off it cancels the click.
    if (hit && hit->iWheel == wheel && hit->iLine == FDragLine)
        Change([&] { FWheels.Turn(wheel, FDragLine); });
}

void TDateTimeWheelPicker::keyPressEvent(QKeyEvent *pEvent)
{
    const QString text = pEvent->text();
    switch (pEvent->key()) {
    case Qt::Key_Up:
        Change([&] { FWheels.Turn(FWheels.Current(), -1); });
        return;
    case Qt::Key_Down:
        Change([&] { FWheels.Turn(FWheels.Current(), 1); });
        return;
    case Qt::Key_Left:
        Change([&] { FWheels.MoveCurrent(-1); });
        return;
    case Qt::Key_Right:
        Change([&] { FWheels.MoveCurrent(1); });
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        // Without typed digits the key is the window's (its default button, closing it).
        if (FWheels.Pending().isEmpty())
            break;
        // Escape only drops the typed digits; the value is untouched, so a repaint is enough.
        if (pEvent->key() == Qt::Key_Escape) {
            FWheels.DropPending();
            update();
        } else {
            Change([&] { FWheels.ApplyPending(); });
        }
        return;
    default:
        // Digits are read from the key's text, so any key producing a single 0 to 9 counts.
        if (text.size() == 1 && text[0] >= u'0' && text[0] <= u'9') {
            Change([&] { FWheels.TypeDigit(text[0].unicode() - u'0'); });
            return;
        }
        break;
    }
    // Keys not handled here go to QWidget.
    QWidget::keyPressEvent(pEvent);
}

void TDateTimeWheelPicker::focusOutEvent(QFocusEvent *pEvent)
{
    // Losing focus applies typed digits so none stay pending unseen. The repaint also removes the
    // focus frame.
    Change([&] { FWheels.ApplyPending(); });
    QWidget::focusOutEvent(pEvent);
}
