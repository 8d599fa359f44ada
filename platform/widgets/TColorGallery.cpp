/*
 * Paints a fixed-size grid of colour swatches and turns a left click on one into a picked colour.
 * SwatchRect divides the widget, less a margin, into equal cells laid out row by row in FColumns
 * columns. Painting, SwatchAt and clicks all go through SwatchRect, so they agree on where a
 * swatch lies. Pick is the path that sets the value from a swatch and emits Change, while
 * SetColorValue sets it silently. The frame compares RGB only, so every swatch equal in RGB to the
 * value is framed.
 */
#include "TColorGallery.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace
{

// Margin is kept between the widget's edge and the grid, Spacing between neighbouring swatches;
// SwatchRect subtracts both before dividing the rest among the cells.
constexpr int Margin = 4;
constexpr int Spacing = 2;

// Plain colours first, then lighter and darker shades, as colour pickers usually offer.
QList<QColor> DefaultColors()
{
    // Forty entries, which with the default eight columns make five rows.
    const QRgb rgb[] = {
        0x000000, 0x0000FF, 0xFF0000, 0x008000, 0x800080, 0xFF8000, 0x008080, 0x808080,
        0x404040, 0x000080, 0x800000, 0x004000, 0x400040, 0x804000, 0x004040, 0xA0A0A0,
        0x606060, 0x4040FF, 0xFF4040, 0x00C000, 0xC000C0, 0xFFA040, 0x00C0C0, 0xC0C0C0,
        0x202020, 0x8080FF, 0xFF8080, 0x80FF80, 0xFF80FF, 0xFFC080, 0x80FFFF, 0xE0E0E0,
        0x101010, 0x00FFFF, 0xFFFF00, 0x00FF00, 0xFF00FF, 0x804040, 0x408080, 0xFFFFFF,
    };
    QList<QColor> colors;
    for (QRgb c : rgb)
        colors.append(QColor::fromRgb(c));
    return colors;
}

} // namespace

TColorGallery::TColorGallery(QWidget *pParent) : QWidget(pParent), FColors(DefaultColors())
{
    // Swatch sizes are derived from this fixed size, so a longer colour list gets smaller swatches
    // rather than a larger widget.
    setFixedSize(184, 154);
    setFocusPolicy(Qt::StrongFocus);
    // Auto-fill is needed for the white Window colour to show in the margin and gaps between
    // swatches.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
}

void TColorGallery::SetColors(const QList<QColor> &Colors, int iColumns)
{
    FColors = Colors;
    // A count below 1 becomes 1, so SwatchRect never divides by zero. The framed value is kept
    // across a new list.
    FColumns = std::max(1, iColumns);
    update();
}

void TColorGallery::SetColorValue(const QColor &Color)
{
    FValue = Color;
    update();
}

QRect TColorGallery::SwatchRect(int iIndex) const
{
    if (iIndex < 0 || iIndex >= FColors.size())
        return {};
    // Rows round up. With 40 colours in 8 columns at 184 by 154, rows = (40 + 7) / 8 = 5, w = (184
    // - 8 - 14) / 8 = 20 and h = (154 - 8 - 8) / 5 = 27. Leftover pixels stay at the right and
    // bottom.
    const int rows = (int(FColors.size()) + FColumns - 1) / FColumns;
    const int w = (width() - 2 * Margin - (FColumns - 1) * Spacing) / FColumns;
    const int h = (height() - 2 * Margin - (rows - 1) * Spacing) / std::max(1, rows);
    const int row = iIndex / FColumns, col = iIndex % FColumns;
    return QRect(Margin + col * (w + Spacing), Margin + row * (h + Spacing), w, h);
}

int TColorGallery::SwatchAt(const QPoint &Pos) const
{
    for (int i = 0; i < FColors.size(); ++i)
        if (SwatchRect(i).contains(Pos))
            return i;
    return -1;
}

bool TColorGallery::Pick(int iIndex)
{
    if (iIndex < 0 || iIndex >= FColors.size())
        return false;
    FValue = FColors[iIndex];
    update();
    emit Change(FValue);
    return true;
}

void TColorGallery::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setPen(QColor(0xA0, 0xA0, 0xA0));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    for (int i = 0; i < FColors.size(); ++i) {
        const QRect r = SwatchRect(i);
        p.fillRect(r, FColors[i]);
        // An invalid value frames no swatch.
        const bool bPicked = FValue.isValid() && FColors[i].rgb() == FValue.rgb();
        p.setPen(bPicked ? QPen(Qt::black, 2) : QPen(QColor(0xC0, 0xC0, 0xC0), 1));
        // Shrunk by one pixel so a one-pixel outline stays within the swatch's cell.
        p.drawRect(r.adjusted(0, 0, -1, -1));
    }
}

void TColorGallery::mousePressEvent(QMouseEvent *pEvent)
{
    // SwatchAt gives -1 in the margin and gaps, Pick then returns false, and the press goes on to
    // QWidget like any non-left press.
    if (pEvent->button() == Qt::LeftButton && Pick(SwatchAt(pEvent->position().toPoint())))
        return;
    QWidget::mousePressEvent(pEvent);
}

void TColorGallery::keyPressEvent(QKeyEvent *pEvent)
{
    if (pEvent->key() == Qt::Key_Escape) {
        hide();
        return;
    }
    QWidget::keyPressEvent(pEvent);
}
