#pragma once
#include "uTChartTools.h"

#include <qcustomplot.h>

// The index searches on a QCustomPlot series (QCPGraph, QCPBars or any one-dimensional
// plottable with a key axis). Its data container keeps the points sorted by key, so the
// shown points are found by binary search over the key axis' range.
template <class TPlottable> class TQCPSeriesPoints : public TSeriesPoints
{
public:
    explicit TQCPSeriesPoints(const TPlottable *pSeries) : FSeries(pSeries) {}

    int Count() const override { return FSeries ? FSeries->data()->size() : 0; }
    double XValue(int i) const override { return FSeries->data()->at(i)->key; }

    int FirstDisplayedIndex() const override
    {
        if (!Shown())
            return -1;
        const auto data = FSeries->data();
        const QCPRange r = FSeries->keyAxis()->range();
        const auto it = std::lower_bound(data->constBegin(), data->constEnd(), r.lower,
                                         [](const auto &p, double k) { return p.key < k; });
        if (it == data->constEnd() || it->key > r.upper)
            return -1;
        return int(it - data->constBegin());
    }

    int LastVisibleIndex() const override
    {
        if (!Shown())
            return -1;
        const auto data = FSeries->data();
        const QCPRange r = FSeries->keyAxis()->range();
        const auto it = std::upper_bound(data->constBegin(), data->constEnd(), r.upper,
                                         [](double k, const auto &p) { return k < p.key; });
        if (it == data->constBegin() || (it - 1)->key < r.lower)
            return -1;
        return int(it - data->constBegin()) - 1;
    }

private:
    bool Shown() const { return FSeries && FSeries->keyAxis() && !FSeries->data()->isEmpty(); }

    const TPlottable *FSeries;
};
