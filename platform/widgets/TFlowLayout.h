#pragma once
#include <QLayout>
#include <QList>

// Lays its items out left to right and wraps them into new rows, like a flow panel.
class TFlowLayout : public QLayout
{
public:
    explicit TFlowLayout(QWidget *pParent = nullptr, int iSpacing = 8);
    ~TFlowLayout() override;

    void addItem(QLayoutItem *pItem) override;
    int count() const override { return int(FItems.size()); }
    QLayoutItem *itemAt(int i) const override;
    QLayoutItem *takeAt(int i) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int iWidth) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override { return minimumSize(); }
    void setGeometry(const QRect &Rect) override;

private:
    int DoLayout(const QRect &Rect, bool bApply) const;

    QList<QLayoutItem *> FItems;
    int FSpacing;
};
