#pragma once
#include <QPixmap>
#include <QWidget>

// Shows a picture scaled into its rectangle with its aspect kept, centred, like an
// image control with proportional stretching.
class TPictureBox : public QWidget
{
    Q_OBJECT
public:
    explicit TPictureBox(QWidget *pParent = nullptr);

    void SetPicture(const QPixmap &Picture);
    const QPixmap &Picture() const { return FPicture; }
    QSize sizeHint() const override;

signals:
    void Clicked();
    void DoubleClicked();

protected:
    void paintEvent(QPaintEvent *pEvent) override;
    void mouseReleaseEvent(QMouseEvent *pEvent) override;
    void mouseDoubleClickEvent(QMouseEvent *pEvent) override;

private:
    QPixmap FPicture;
};
