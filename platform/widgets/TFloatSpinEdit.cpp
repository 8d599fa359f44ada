#include "TFloatSpinEdit.h"

#include "ToolkitFormat.h"

TFloatSpinEdit::TFloatSpinEdit(QWidget *pParent) : QDoubleSpinBox(pParent)
{
    setDecimals(Decimals);
}

QString TFloatSpinEdit::ValueText(double dValue)
{
    // Rounded from the shortest text that reads back as the value, so a sum such as
    // 0.1 + 0.5 shows as 0.6, not with the binary noise of its last places.
    static const QString Pattern = QStringLiteral("0.") + QString(Decimals, u'#');
    return ToolkitFormat::FormatFloat(Pattern, dValue);
}

QString TFloatSpinEdit::textFromValue(double dValue) const
{
    return ValueText(dValue);
}
