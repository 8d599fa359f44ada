#pragma once
#include <QWidget>

class TSensorsChart;

// The Sensors view: the environmental channels on up to four value axes, with the shock
// strip below.
class TSensorsView : public QWidget
{
    Q_OBJECT
public:
    explicit TSensorsView(QWidget *pParent = nullptr);

    // Called by the window's repaint timer while the view is current and no load runs.
    void RepaintCharts();

    TSensorsChart *SensorsChart; // ChartAllSensors with the shock strip Chart20
};
