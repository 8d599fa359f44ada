#pragma once
#include <QPointer>
#include <qcustomplot.h>

// The title of a chart's left axis, centred along the axis or at its start (its lower
// end). The axis keeps its label, drawn transparent, so that it still reserves its room.
class TAxisTitle : public QCPLayerable
{
    Q_OBJECT
public:
    explicit TAxisTitle(QCPAxis *pAxis);

    QCPAxis *Axis() const { return FAxis; }
    bool Centred() const { return FCentred; }
    void SetCentred(bool bCentred) { FCentred = bCentred; }
    QColor Color() const { return FColor; }
    void SetColor(const QColor &Color) { FColor = Color; }
    QString Text() const { return FAxis ? FAxis->label() : QString(); }

    // Where the text's run along the axis starts and ends (pixels, top to bottom), as last
    // drawn; empty before the first drawing.
    QPair<double, double> LastSpan() const { return FLastSpan; }

protected:
    void applyDefaultAntialiasingHint(QCPPainter *pPainter) const override;
    void draw(QCPPainter *pPainter) override;

private:
    QPointer<QCPAxis> FAxis;
    QColor FColor;
    bool FCentred = true;
    QPair<double, double> FLastSpan;
};
