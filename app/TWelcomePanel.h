#pragma once
#include <QMargins>
#include <QWidget>

class TPictureBox;

// The page shown while no file is loaded: the program's picture, kept in proportion to
// the window.
class TWelcomePanel : public QWidget
{
    Q_OBJECT
public:
    explicit TWelcomePanel(QWidget *pParent = nullptr);

    TPictureBox *Image1;

    // Margins of the picture for a panel of the given size: 32.5 % of the width left and
    // right, 30 % of the height above and below, rounded to whole pixels.
    static QMargins PictureMargins(const QSize &PanelSize);
    QMargins CurrentPictureMargins() const;
    void WellcomePanelResize();

protected:
    void resizeEvent(QResizeEvent *pEvent) override;
};
