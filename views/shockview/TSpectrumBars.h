#pragma once
#include <qcustomplot.h>

// A bar series for spectra of thousands of lines. While the bars are narrower than two
// pixels, each pixel column is filled once from the lowest to the highest bar end that
// touches it, which is what the single bars would paint; wider bars are drawn one by one.
class TSpectrumBars : public QCPBars
{
    Q_OBJECT
public:
    TSpectrumBars(QCPAxis *pKeyAxis, QCPAxis *pValueAxis);

    static constexpr double EnvelopeBelowPixels = 2.0;
    // Whether the last drawing filled pixel columns instead of single bars.
    bool LastDrawnAsEnvelope() const { return FLastEnvelope; }

protected:
    void draw(QCPPainter *pPainter) override;

private:
    bool DrawEnvelope(QCPPainter *pPainter);
    bool FLastEnvelope = false;
};
