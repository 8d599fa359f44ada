#pragma once
#include "TDialogs.h"

#include <QDialog>

class QAction;
class QPrinter;
class QPrintPreviewWidget;
class QToolBar;

// The print preview window: the pages as they will print, a toolbar to print from and a
// button that shows or hides the less used toolbars (layout, navigation, page view).
class TPrintPreview : public QDialog
{
    Q_OBJECT
public:
    // Request.Paint draws the pages; pPrinter takes the request's page layout.
    TPrintPreview(const TPrintPreviewRequest &Request, QPrinter *pPrinter,
                  QWidget *pParent = nullptr);

    QToolBar *dxBarOutput, *dxBarView, *dxBarFormat, *dxBarExplorer, *dxBarQuickAccess,
        *dxBarReport;
    QAction *actAdvancedOptions; // "Show Advanced Options" / "Hide Advanced Options"
    QPrintPreviewWidget *Preview;

    void PreviewAdvancedOptionsClick();
    // Whether the last painting of the pages succeeded.
    bool Painted() const { return FPainted; }

private:
    TPrintPreviewRequest FRequest;
    QPrinter *FPrinter;
    bool FPainted = true;
};
