#pragma once
#include <QWidget>

// The Shock view: the events chart above the selected event's signal and spectrum.
class TShockView : public QWidget
{
    Q_OBJECT
public:
    explicit TShockView(QWidget *pParent = nullptr);

    // Called by the window's repaint timer while the view is current and no load runs.
    void RepaintCharts();
};
