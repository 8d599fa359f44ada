#pragma once
#include <QPointer>
#include <QString>
#include <qcustomplot.h>

// Axis ticker for keys in days since 1899-12-30 (the program's date-time type), labelled
// with a toolkit date pattern such as "yy-mm-dd hh:nn:ss". Keeping the keys in days keeps
// axis ranges directly comparable with the navigator band.
//
// Steps are calendar-aware: milliseconds, seconds, minutes and hours are multiples from
// midnight, days start at midnight, months at the first of the month, years at 1 January.
class TDateTimeTicker : public QCPAxisTicker
{
public:
    enum class TUnit { Millisecond, Second, Minute, Hour, Day, Month, Year };
    struct TStep {
        TUnit Unit = TUnit::Day;
        int iCount = 1;
        // Approximate length in days (months 30.436875 days, years 365.2425 days).
        double Days() const;
        bool operator==(const TStep &other) const = default;
    };

    explicit TDateTimeTicker(const QString &sPattern = QStringLiteral("yy-mm-dd hh:nn:ss"));

    QString Pattern() const { return FPattern; }
    // A line break in the pattern gives two-line labels.
    void SetPattern(const QString &sPattern) { FPattern = sPattern; }

    // With an axis attached the number of ticks follows the axis length and the width of
    // the labels; without one the ticker's tickCount() is the target.
    void SetAxis(QCPAxis *axis) { FAxis = axis; }
    // Free pixels between two labels (when an axis is attached).
    void SetLabelSpacing(int iPixels) { FLabelSpacing = iPixels; }

    // The smallest nice step that gives at most iTargetTicks intervals over dRangeDays.
    static TStep ChooseStep(double dRangeDays, int iTargetTicks);
    // Tick keys of a step over a range, one beyond each end included.
    static QVector<double> TickKeys(const TStep &step, const QCPRange &range);
    // Sub-ticks between two ticks of a step.
    static int SubTickCount(const TStep &step);

    // The step chosen by the last generate() call.
    TStep LastStep() const { return FStep; }
    QString Label(double dKey) const;

protected:
    double getTickStep(const QCPRange &range) override;
    int getSubTickCount(double dTickStep) override;
    QString getTickLabel(double dTick, const QLocale &locale, QChar formatChar,
                         int iPrecision) override;
    QVector<double> createTickVector(double dTickStep, const QCPRange &range) override;

private:
    int TargetTicks(const QCPRange &range) const;

    QString FPattern;
    QPointer<QCPAxis> FAxis;
    int FLabelSpacing = 16;
    TStep FStep;
};
