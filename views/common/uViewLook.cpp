/*
 * Look helpers the views share: a white, auto-filled background, and auto-raised, text-only
 * buttons added to a tool strip's layout.
 */
#include "uViewLook.h"

#include <QBoxLayout>
#include <QPalette>
#include <QToolButton>
#include <QWidget>

void SetWhiteBackground(QWidget *pWidget)
{
    pWidget->setAutoFillBackground(true);
    QPalette pal = pWidget->palette();
    pal.setColor(QPalette::Window, Qt::white);
    pWidget->setPalette(pal);
}

QToolButton *AddToolStripButton(QWidget *pStrip, QBoxLayout *pLayout, const char *sName,
                                const QString &sText, const QString &sHint)
{
    auto *b = new QToolButton(pStrip);
    b->setObjectName(QString::fromLatin1(sName));
    b->setText(sText);
    b->setToolTip(sHint);
    b->setAutoRaise(true);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Expanding across, so the strip's buttons share its width; their height is fixed.
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    pLayout->addWidget(b);
    return b;
}
