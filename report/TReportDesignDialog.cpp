/*
 * Builds the report design dialog in one of two shapes: the cards form (right margin in the chosen
 * unit, two pixel gaps and three check boxes) or a single scale spin box. Both constructors pass
 * their form to Finish, which adds OK/Cancel and the outer layout. The widgets of the other shape
 * stay null, and CardsDesign and ScalePercent check for that and return a default design or 100
 * percent. The margin is converted into the unit when shown and back to millimetres when read.
 */
#include "TReportDesignDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QSpinBox>
#include <QVBoxLayout>

namespace
{

QSpinBox *PixelSpin(QWidget *pParent, const char *sName, int iValue)
{
    auto *s = new QSpinBox(pParent);
    s->setObjectName(QString::fromLatin1(sName));
    // QSpinBox clamps any design value outside 0..200 pixels when it is set.
    s->setRange(0, 200);
    s->setSuffix(QStringLiteral(" px"));
    s->setValue(iValue);
    return s;
}

QCheckBox *Check(QWidget *pParent, const QString &sCaption, const char *sName, bool bChecked)
{
    auto *c = new QCheckBox(sCaption, pParent);
    c->setObjectName(QString::fromLatin1(sName));
    c->setChecked(bChecked);
    return c;
}

} // namespace

TReportDesignDialog::TReportDesignDialog(const TCardsDesign &Design, TMeasureUnit Unit,
                                         QWidget *pParent)
    : QDialog(pParent), FUnit(Unit)
{
    edRightMargin = new QDoubleSpinBox(this);
    edRightMargin->setObjectName(QStringLiteral("edCardsRightMargin"));
    edRightMargin->setDecimals(UnitDecimals(Unit));
    // The upper limit is 100 mm in the shown unit, so the range means the same length in
    // millimetres and in inches.
    edRightMargin->setRange(0, MmToUnit(100, Unit));
    edRightMargin->setSingleStep(Unit == TMeasureUnit::Inch ? 0.1 : 1);
    edRightMargin->setSuffix(UnitSuffix(Unit));
    // Decimals and range are set before the value because QDoubleSpinBox rounds and clamps the
    // value to whatever is set at that moment.
    edRightMargin->setValue(MmToUnit(Design.dRightMargin, Unit));
    edHorzGap = PixelSpin(this, "edCardsHorzGap", Design.iHorzGap);
    edVertGap = PixelSpin(this, "edCardsVertGap", Design.iVertGap);
    chkBorders = Check(this, tr("Card borders"), "chkCardsBorders", Design.bBorders);
    chkShadow = Check(this, tr("Card shadow"), "chkCardsShadow", Design.bShadow);
    chkEqualHeights =
        Check(this, tr("Equal card heights"), "chkCardsEqualHeights", Design.bEqualHeights);
    auto *form = new QFormLayout;
    form->addRow(tr("Right margin:"), edRightMargin);
    form->addRow(tr("Horizontal gap:"), edHorzGap);
    form->addRow(tr("Vertical gap:"), edVertGap);
    form->addRow(QString(), chkBorders);
    form->addRow(QString(), chkShadow);
    form->addRow(QString(), chkEqualHeights);
    Finish(form);
}

TReportDesignDialog::TReportDesignDialog(const QString &sScaleCaption, int iScalePercent,
                                         QWidget *pParent)
    : QDialog(pParent)
{
    edScale = new QSpinBox(this);
    edScale->setObjectName(QStringLiteral("edScalePercent"));
    // A percent below 10 or above 100 is clamped when the value is set.
    edScale->setRange(10, 100);
    edScale->setSuffix(QStringLiteral(" %"));
    edScale->setValue(iScalePercent);
    auto *form = new QFormLayout;
    form->addRow(sScaleCaption, edScale);
    Finish(form);
}

void TReportDesignDialog::Finish(QFormLayout *pForm)
{
    setObjectName(QStringLiteral("ReportDesignDialog"));
    setWindowTitle(tr("Report Design"));
    Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *l = new QVBoxLayout(this);
    l->addLayout(pForm);
    l->addWidget(Buttons);
}

TCardsDesign TReportDesignDialog::CardsDesign() const
{
    TCardsDesign d;
    // Only the cards constructor creates edRightMargin. In the scale form this returns a default
    // design instead of reading null widgets.
    if (!edRightMargin)
        return d;
    // The shown value is converted back to millimetres, so TCardsDesign always holds millimetres
    // whatever unit the dialog shows.
    d.dRightMargin = UnitToMm(edRightMargin->value(), FUnit);
    d.iHorzGap = edHorzGap->value();
    d.iVertGap = edVertGap->value();
    d.bBorders = chkBorders->isChecked();
    d.bShadow = chkShadow->isChecked();
    d.bEqualHeights = chkEqualHeights->isChecked();
    return d;
}

int TReportDesignDialog::ScalePercent() const
{
    // 100 when the dialog was built in the cards form.
    return edScale ? edScale->value() : 100;
}
