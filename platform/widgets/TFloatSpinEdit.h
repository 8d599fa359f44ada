#pragma once
#include <QDoubleSpinBox>

// A spin edit for a floating-point value: it shows the value it holds, as many decimals as
// the value has (up to Decimals) and no trailing zeros, and takes what is typed without
// rounding it to a fixed number of places.
class TFloatSpinEdit : public QDoubleSpinBox
{
    Q_OBJECT
public:
    // Places kept of a value: enough for any limit read from a file or typed.
    static constexpr int Decimals = 15;

    explicit TFloatSpinEdit(QWidget *pParent = nullptr);

    // The text a value is shown as: "2.125", "-6", "0.0001".
    static QString ValueText(double dValue);

    QString textFromValue(double dValue) const override;
};
