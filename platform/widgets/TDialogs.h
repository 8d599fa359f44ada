#pragma once
#include "uPreviewRules.h"

#include <QList>
#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <functional>

class QPaintDevice;
class QPagedPaintDevice;
class QWidget;

// Every message box, file dialog and folder picker of the program goes through this
// interface, so that tests can answer them without a window.

enum class TMsgKind {
    Error,       // error icon, OK button
    Warning,     // warning icon, OK button
    Information, // information icon, OK button
    Plain        // no icon, OK button
};

enum class TConfirmButtons { OkCancel, YesNo };

// One entry of a file dialog's filter: a caption and its patterns ("*.joltek;*.zul").
struct TFileFilter {
    QString sName;
    QString sPatterns;
    bool operator==(const TFileFilter &o) const = default;
};

struct TFileDialogRequest {
    QString sTitle; // empty: the platform's default title
    QList<TFileFilter> Filters;
    int iFilterIndex = 1; // 1-based, as the classic toolkit counts
    QString sStartFolder;
    QString sFileName;   // proposed name (save dialogs)
    QString sDefaultExt; // without dot; added to a chosen name that has no extension
    // Open dialogs: whether a chosen name is there to be opened; unset, the toolkit's own
    // check. Set, a name the toolkit cannot list (one that is not valid UTF-8 on disk) can
    // still be typed.
    std::function<bool(const QString &)> FileExists;
};

// A document to preview: its caption, its first page's layout and what paints it. Paint
// draws every page on the device (a printer, a PDF), laid out for the device's page layout,
// calling newPage() between pages, and returns false when it failed. The preview shows the
// pages one by one: PageCount lays the document out for a page layout, PaintPage paints one
// page of that layout onto a device of the paper's size (false when it failed).
struct TPrintPreviewRequest {
    QString sCaption;
    QPageLayout Layout;
    std::function<bool(QPagedPaintDevice &Device)> Paint;
    std::function<int(const QPageLayout &Layout)> PageCount;
    std::function<bool(QPaintDevice &Page, const QPageLayout &Layout, int iPage)> PaintPage;
    // The background the painting draws behind every page; the preview lets the user change
    // it. Owned by the caller, who outlives the preview; null: no background is offered.
    TPageBackground *pBackground = nullptr;
    // The preview's preferences, kept by the caller for the running program; null: the
    // preview's defaults.
    TPreviewPreferences *pPreferences = nullptr;
    // Shows the document's design settings; true when the user accepted them, and the pages
    // are then laid out again. It may change the page margins (millimetres). Null: no
    // design window is offered.
    std::function<bool(QWidget *pParent, QMarginsF &MarginsMm)> Design;
    // The print style's options, kept by the caller for the running program; the page
    // set-up edits them and the pages are laid out again. Null: the page set-up offers the
    // paper and the margins only.
    TPrintStyleOptions *pStyle = nullptr;
    // Told the new page layout whenever the user changes the paper, the orientation or the
    // margins, so that later documents keep them.
    std::function<void(const QPageLayout &Layout)> PageLayoutChanged;
    // The document's creator, given to the printer with the caption as the document's name.
    QString sCreator;
    // Writes the document laid out for Layout as the PDF file sPath, with the properties
    // an exported PDF has; used when the print dialog prints to a PDF file. False when it
    // was not written (the caller has told the user why). Null: the printer writes it.
    std::function<bool(const QString &sPath, const QPageLayout &Layout)> WritePdf;
};

// "Caption|patterns|Caption|patterns" -> filter list; a trailing caption without
// patterns is dropped.
QList<TFileFilter> ParseFileFilters(const QString &sFilter);

// A folder to start a dialog in: the folder itself, or the folder part of a file path.
QString DialogStartFolder(const QString &sPath);

class TDialogs
{
public:
    virtual ~TDialogs() = default;

    virtual void ShowMessage(TMsgKind Kind, const QString &sText, const QString &sTitle = {}) = 0;
    // True for OK or Yes.
    virtual bool Confirm(const QString &sText, TConfirmButtons Buttons = TConfirmButtons::OkCancel,
                         const QString &sTitle = {}) = 0;
    // The chosen path, or empty when the user cancelled.
    virtual QString OpenFile(const TFileDialogRequest &Request) = 0;
    virtual QString SaveFile(const TFileDialogRequest &Request) = 0;
    virtual QString PickFolder(const QString &sTitle, const QString &sStartFolder) = 0;
    // The modal print preview, from which the user prints.
    virtual void PrintPreview(const TPrintPreviewRequest &Request) = 0;

    void Error(const QString &sText, const QString &sTitle = {})
    {
        ShowMessage(TMsgKind::Error, sText, sTitle);
    }
    void Warning(const QString &sText, const QString &sTitle = {})
    {
        ShowMessage(TMsgKind::Warning, sText, sTitle);
    }
    void Information(const QString &sText, const QString &sTitle = {})
    {
        ShowMessage(TMsgKind::Information, sText, sTitle);
    }
    void Plain(const QString &sText, const QString &sTitle = {})
    {
        ShowMessage(TMsgKind::Plain, sText, sTitle);
    }

    // The dialogs of the process: the Qt implementation unless one was installed.
    static TDialogs &Instance();
    // Installs pDialogs (not owned); nullptr goes back to the Qt implementation.
    static void SetInstance(TDialogs *pDialogs);
};

// Modal Qt dialogs and message boxes, parented to the active window.
class TQtDialogs : public TDialogs
{
public:
    void ShowMessage(TMsgKind Kind, const QString &sText, const QString &sTitle = {}) override;
    bool Confirm(const QString &sText, TConfirmButtons Buttons = TConfirmButtons::OkCancel,
                 const QString &sTitle = {}) override;
    QString OpenFile(const TFileDialogRequest &Request) override;
    QString SaveFile(const TFileDialogRequest &Request) override;
    QString PickFolder(const QString &sTitle, const QString &sStartFolder) override;
    void PrintPreview(const TPrintPreviewRequest &Request) override;

    // "Caption (*.a *.b)" entries as Qt's dialogs expect them.
    static QStringList QtNameFilters(const QList<TFileFilter> &Filters);
    // The same for open dialogs, where patterns also match upper-case names ("*.JOLTEK")
    // on systems whose file names differ by case.
    static QStringList OpenNameFilters(const QList<TFileFilter> &Filters);
};

// Puts a dialogs object in place for the life of the scope.
class TDialogsScope
{
public:
    explicit TDialogsScope(TDialogs &Dialogs);
    ~TDialogsScope();
    TDialogsScope(const TDialogsScope &) = delete;
    TDialogsScope &operator=(const TDialogsScope &) = delete;

private:
    TDialogs *FPrevious;
};
