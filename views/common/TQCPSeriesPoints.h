#pragma once
#include "TSeriesSearch.h"
#include "uTChartTools.h"

#include <qcustomplot.h>

// The index searches on a QCustomPlot graph or bar series. Which points are shown comes from
// the chart library's own search, so that both kinds of search agree on the key axis' range.
template <class TPlottable> class TQCPSeriesPoints : public TSeriesPoints
{
public:
    explicit TQCPSeriesPoints(const TPlottable *pSeries) : FSeries(pSeries) {}

    int Count() const override { return FSeries ? FSeries->data()->size() : 0; }
    double XValue(int i) const override { return FSeries->data()->at(i)->key; }
    int FirstDisplayedIndex() const override { return ChartSeries::FirstDisplayedIndex(FSeries); }
    int LastVisibleIndex() const override { return ChartSeries::LastVisibleIndex(FSeries); }

private:
    const TPlottable *FSeries;
};
