#pragma once
#include <QColor>
#include <QList>
#include <QWidget>

// A grid of colour swatches to pick a colour from with one click. The picked colour is
// framed; a click on a swatch emits Change with its colour.
class TColorGallery : public QWidget
{
    Q_OBJECT
public:
    explicit TColorGallery(QWidget *pParent = nullptr);

    // The swatches, row by row.
    const QList<QColor> &Colors() const { return FColors; }
    void SetColors(const QList<QColor> &Colors, int iColumns);
    int Columns() const { return FColumns; }

    // The framed colour; invalid when none is framed.
    QColor ColorValue() const { return FValue; }
    void SetColorValue(const QColor &Color);

    // The swatch under a point of the widget; -1 when none.
    int SwatchAt(const QPoint &Pos) const;
    QRect SwatchRect(int iIndex) const;
    // Picks a swatch as a click does: frames it and emits Change. False for an index
    // outside the gallery.
    bool Pick(int iIndex);

    QSize sizeHint() const override { return QSize(184, 154); }

signals:
    void Change(const QColor &Color);

protected:
    void paintEvent(QPaintEvent *pEvent) override;
    void mousePressEvent(QMouseEvent *pEvent) override;
    void keyPressEvent(QKeyEvent *pEvent) override;

private:
    QList<QColor> FColors;
    int FColumns = 8;
    QColor FValue;
};
