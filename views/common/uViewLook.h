#pragma once
class QWidget;

// The views' white paper behind charts and report pages.
void SetWhiteBackground(QWidget *pWidget);

class QBoxLayout;
class QString;
class QToolButton;

// A text button of a chart's tool strip, added to the strip's layout.
QToolButton *AddToolStripButton(QWidget *pStrip, QBoxLayout *pLayout, const char *sName,
                                const QString &sText, const QString &sHint);
