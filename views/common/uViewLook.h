#pragma once
class QWidget;

// The views' white paper behind charts and report pages.
void SetWhiteBackground(QWidget *pWidget);
