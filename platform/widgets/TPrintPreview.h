#pragma once
#include "TDialogs.h"

#include <QDialog>

class QAction;
class QPrinter;
class QSpinBox;
class TPreviewPages;
class QToolBar;

// The print preview window: the pages as they will print, a toolbar to print from and a
// button that shows or hides the less used toolbars (page set-up, background and margins,
// navigation, page view, design and preferences). A new paper, orientation, margins or
// design lays the pages out again; only the pages in view are painted.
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
    TPreviewPages *Preview;

    QAction *actPageSetup, *actPageBackground, *actPageMargins, *actReportDesign, *actPreferences;
    // The zoom in percent, in every view; Ctrl + "+" and Ctrl + "-" anywhere in the window.
    QSpinBox *edZoom;
    QAction *actZoomIn, *actZoomOut;

    void PreviewAdvancedOptionsClick();
    void PageSetupClick();
    void PageBackgroundClick();
    void ReportDesignClick();
    void PreferencesClick();
    // The margins, in millimetres, as the pages are laid out with them.
    QMarginsF MarginsMm() const;
    void SetMarginsMm(const QMarginsF &MarginsMm);
    const TPreviewPreferences &Preferences() const { return *FPreferences; }
    // Whether the last painting of a page, or of the printout, succeeded.
    bool Painted() const;

private:
    // The printer's layout changed by the user: laid out again, and told to the caller.
    void LayoutChanged();
    // A print to a PDF file chosen in the print dialog.
    bool PrintToFile();
    TPrintPreviewRequest FRequest;
    QPrinter *FPrinter;
    bool FPainted = true;
    TPreviewPreferences FOwnPreferences;
    TPreviewPreferences *FPreferences;
};
