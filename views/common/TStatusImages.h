#pragma once
#include <QLabel>
#include <QPixmap>

// The program's small status pictures (the image list the tables, the report and the
// charts share), addressed by index:
//  0 present and within limits   1 channel absent        2 cell outside its alarm limits
//  3 temperature above maximum   4 temperature below     5 temperature within its limits
//  8 present but all zero        9 "Synced"             10 "Not Synced"
// 11 alarm
// Indexes without a picture give an empty pixmap.
namespace TStatusImages
{
constexpr int Count = 12;
constexpr int Size = 16;
QPixmap Image(int iIndex);
} // namespace TStatusImages

// An image control showing one picture of the status images; remembers which.
class TImageLabel : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(int ImageIndex READ ImageIndex WRITE SetImageIndex)
public:
    explicit TImageLabel(const QString &sName, QWidget *pParent = nullptr);

    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int iIndex);

private:
    int FImageIndex = -1;
};
