#pragma once
#include "TDateTimeWheels.h"

#include <QWidget>

// A date-time picker of six wheels (year, month, day, hour, minute, second), three lines
// each, that paints TDateTimeWheels and passes the user's gestures to it:
// - the mouse wheel turns the wheel under the pointer, towards the line above when rolled
//   away from the user;
// - a drag turns the wheel it started on by one value per line height;
// - a click on a wheel's upper or lower line brings that line's value to the middle;
// - Up and Down turn the current wheel towards the line above or below, Left and Right
//   choose the wheel next to it;
// - digits typed set the current wheel (Enter applies a shorter number, Escape drops it).
// ValueChanged is emitted on every change of the value, also when SetValue makes it.
class TDateTimeWheelPicker : public QWidget
{
    Q_OBJECT
public:
    explicit TDateTimeWheelPicker(QWidget *pParent = nullptr);

    // Days since 1899-12-30, exactly as set until a wheel changes it.
    double Value() const { return FWheels.Value(); }
    // False, and nothing changes, for a value no wheel can show.
    bool SetValue(double dDays);

    const TDateTimeWheels &Wheels() const { return FWheels; }
    // Where a wheel's line is painted, in the widget's coordinates.
    QRect LineRect(int iWheel, int iLine) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void ValueChanged(double dDays);

protected:
    void paintEvent(QPaintEvent *pEvent) override;
    void wheelEvent(QWheelEvent *pEvent) override;
    void mousePressEvent(QMouseEvent *pEvent) override;
    void mouseMoveEvent(QMouseEvent *pEvent) override;
    void mouseReleaseEvent(QMouseEvent *pEvent) override;
    void keyPressEvent(QKeyEvent *pEvent) override;
    void focusOutEvent(QFocusEvent *pEvent) override;

private:
    // The wheels' area inside the frame.
    QRect WheelArea() const;
    // Runs a step on the wheels and tells of the change it made.
    template <typename F> void Change(F Step)
    {
        const double before = FWheels.Value();
        Step();
        update();
        if (FWheels.Value() != before)
            emit ValueChanged(FWheels.Value());
    }

    TDateTimeWheels FWheels;
    int FWheelRemainder = 0;
    // The drag in progress: its wheel, the height it has not yet turned, and whether the
    // pointer moved far enough to be a drag rather than a click.
    int FDragWheel = -1;
    int FDragLine = 0;
    int FDragY = 0;
    int FPressY = 0;
    bool FDragged = false;
};
