#pragma once
#include "uPreviewRules.h"
#include "uPrintPages.h"

#include <QDialog>

class QCheckBox;
class QDialogButtonBox;
class QDoubleSpinBox;
class QSpinBox;

// The design settings of the document being previewed: for the cards their right margin,
// gaps, borders, shadow and heights; for the report and the charts their scale to the page.
class TReportDesignDialog : public QDialog
{
    Q_OBJECT
public:
    // The cards' design; the right margin shown in Unit.
    TReportDesignDialog(const TCardsDesign &Design, TMeasureUnit Unit, QWidget *pParent = nullptr);
    // A report's or a chart's scale, in percent of its size fitted to the page.
    TReportDesignDialog(const QString &sScaleCaption, int iScalePercent,
                        QWidget *pParent = nullptr);

    TCardsDesign CardsDesign() const;
    int ScalePercent() const;

    QDoubleSpinBox *edRightMargin = nullptr;
    QSpinBox *edHorzGap = nullptr, *edVertGap = nullptr;
    QCheckBox *chkBorders = nullptr, *chkShadow = nullptr, *chkEqualHeights = nullptr;
    QSpinBox *edScale = nullptr;
    QDialogButtonBox *Buttons;

private:
    void Finish(class QFormLayout *pForm);
    TMeasureUnit FUnit = TMeasureUnit::Millimetre;
};
