#pragma once
#include <QObject>

// Progress on the program's taskbar button. This platform has no such thing, so the
// layer only keeps its state; the window code drives it as it would a real one.
class TTaskbarProgress : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    void SetActive(bool bActive) { FActive = bActive; }
    bool Active() const { return FActive; }
    void SetPosition(int iPosition) { FPosition = iPosition; }
    int Position() const { return FPosition; }
    void SetMax(int iMax) { FMax = iMax; }
    int Max() const { return FMax; }

private:
    bool FActive = false;
    int FPosition = 0;
    int FMax = 100;
};
