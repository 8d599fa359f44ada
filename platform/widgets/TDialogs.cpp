/*
 * Supplies the Qt implementation of TDialogs and the process-wide switch that lets another
 * implementation take its place. Instance returns the last pointer installed by SetInstance or a
 * TDialogsScope, else a static TQtDialogs. A scope restores the pointer it found, so nested scopes
 * must end in reverse order. Dialogs are parented to the active modal widget or window, and file
 * dialogs are set up by Prepare from a TFileDialogRequest. They return paths with native
 * separators, or an empty string on cancel.
 */
#include "TDialogs.h"
#include "TPrintPreview.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrinter>

namespace
{
// Not owned here; null selects the built-in Qt dialogs.
TDialogs *GInstalled = nullptr;

QWidget *DialogParent()
{
    // A modal widget comes first, so a dialog opened from another dialog stacks over it. With
    // neither present the parent is null and the dialog is top-level.
    if (QWidget *w = QApplication::activeModalWidget())
        return w;
    return QApplication::activeWindow();
}

QString DialogTitle(const QString &sTitle)
{
    return sTitle.isEmpty() ? QApplication::applicationName() : sTitle;
}

// The filter index counts from 1; anything outside the list selects the first entry.
QString SelectedQtFilter(const TFileDialogRequest &r, const QStringList &names)
{
    if (names.isEmpty())
        return {};
    // iFilterIndex 2 selects names[1]; 0 or an index past the end selects the first name.
    const int i = r.iFilterIndex - 1;
    return (i >= 0 && i < names.size()) ? names[i] : names.front();
}

void Prepare(QFileDialog &dlg, const TFileDialogRequest &r, bool bOpen)
{
    if (!r.sTitle.isEmpty())
        dlg.setWindowTitle(r.sTitle);
    const QStringList names =
        bOpen ? TQtDialogs::OpenNameFilters(r.Filters) : TQtDialogs::QtNameFilters(r.Filters);
    dlg.setNameFilters(names);
    const QString sel = SelectedQtFilter(r, names);
    if (!sel.isEmpty())
        dlg.selectNameFilter(sel);
    // The start folder may name a file; DialogStartFolder turns it into its folder.
    if (!r.sStartFolder.isEmpty())
        dlg.setDirectory(DialogStartFolder(r.sStartFolder));
    if (!r.sDefaultExt.isEmpty())
        dlg.setDefaultSuffix(r.sDefaultExt);
    if (!r.sFileName.isEmpty())
        dlg.selectFile(r.sFileName);
}
} // namespace

QList<TFileFilter> ParseFileFilters(const QString &sFilter)
{
    QList<TFileFilter> out;
    const QStringList parts = sFilter.split(QLatin1Char('|'));
    // Pieces pair as caption and patterns. "Text|*.txt|All|*.*" gives two filters, and a trailing
    // unpaired piece is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        out.append(TFileFilter{parts[i], parts[i + 1]});
    return out;
}

QString DialogStartFolder(const QString &sPath)
{
    if (sPath.isEmpty())
        return {};
    const QFileInfo fi(sPath);
    // A directory is used as is; any other path, existing or not, gives its containing folder,
    // made absolute.
    if (fi.isDir())
        return fi.absoluteFilePath();
    return fi.absolutePath();
}

TDialogs &TDialogs::Instance()
{
    // Built on first use and returned whenever nothing is installed.
    static TQtDialogs QtDialogs;
    return GInstalled ? *GInstalled : QtDialogs;
}

void TDialogs::SetInstance(TDialogs *pDialogs)
{
    // Not owned: the caller keeps the object alive while installed, and nullptr restores the Qt
    // dialogs.
    GInstalled = pDialogs;
}

TDialogsScope::TDialogsScope(TDialogs &Dialogs) : FPrevious(GInstalled)
{
    GInstalled = &Dialogs;
}

TDialogsScope::~TDialogsScope()
{
    GInstalled = FPrevious;
}

QStringList TQtDialogs::QtNameFilters(const QList<TFileFilter> &Filters)
{
    QStringList out;
    for (const TFileFilter &f : Filters) {
        QString patterns = f.sPatterns;
        // Name "Text" with patterns "*.txt;*.log" becomes "Text (*.txt *.log)". A name already
        // ending in "(*.txt *.log)" is kept as it is.
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        const QString shown = QStringLiteral("(") + patterns.simplified() + QLatin1Char(')');
        // A caption that already names its patterns shows them once.
        out.append(f.sName.endsWith(shown) ? f.sName : f.sName + QLatin1Char(' ') + shown);
    }
    return out;
}

QStringList TQtDialogs::OpenNameFilters(const QList<TFileFilter> &Filters)
{
    QList<TFileFilter> out = Filters;
#ifndef Q_OS_WIN
    // Names differ by case here, and files copied from Windows often carry upper-case
    // extensions.
    for (TFileFilter &f : out) {
        const QStringList patterns = f.sPatterns.split(QLatin1Char(';'), Qt::SkipEmptyParts);
        QStringList all = patterns;
        // "*.txt" gains "*.TXT", while a pattern already upper-case is not added twice.
        for (const QString &p : patterns) {
            const QString upper = p.toUpper();
            if (!all.contains(upper))
                all.append(upper);
        }
        f.sPatterns = all.join(QLatin1Char(';'));
    }
#endif
    return QtNameFilters(out);
}

void TQtDialogs::ShowMessage(TMsgKind Kind, const QString &sText, const QString &sTitle)
{
    QMessageBox box(DialogParent());
    box.setWindowTitle(DialogTitle(sTitle));
    box.setTextFormat(Qt::PlainText); // texts may come from files: never markup
    box.setText(sText);
    box.setStandardButtons(QMessageBox::Ok);
    switch (Kind) {
    case TMsgKind::Error:
        box.setIcon(QMessageBox::Critical);
        break;
    case TMsgKind::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case TMsgKind::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case TMsgKind::Plain:
        box.setIcon(QMessageBox::NoIcon);
        break;
    }
    box.exec();
}

bool TQtDialogs::Confirm(const QString &sText, TConfirmButtons Buttons, const QString &sTitle)
{
    QMessageBox box(DialogParent());
    box.setWindowTitle(DialogTitle(sTitle));
    box.setTextFormat(Qt::PlainText);
    box.setText(sText);
    box.setIcon(QMessageBox::Question);
    if (Buttons == TConfirmButtons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        // Only the Yes button, or Ok below, yields true; any other outcome is false.
        return box.exec() == QMessageBox::Yes;
    }
    box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
    return box.exec() == QMessageBox::Ok;
}

namespace
{
// An open dialog that asks the request whether a chosen file is there, instead of the
// toolkit, which knows only the names it can list.
class TOpenFileDialog : public QFileDialog
{
public:
    TOpenFileDialog(QWidget *pParent, std::function<bool(const QString &)> FileExists)
        : QFileDialog(pParent), FFileExists(std::move(FileExists))
    {
    }

    void accept() override
    {
        // Only the first selected name is checked. Directories pass on to QFileDialog so the user
        // can open them.
        const QStringList files = selectedFiles();
        if (FFileExists && !files.isEmpty() && !QFileInfo(files.front()).isDir() &&
            !FFileExists(files.front())) {
            QMessageBox::warning(this, windowTitle(),
                                 tr("%1\nFile not found.\nPlease verify the correct file name "
                                    "was given.")
                                     .arg(QFileInfo(files.front()).fileName()));
            // The warning keeps the dialog open for another choice.
            return;
        }
        QFileDialog::accept();
    }

private:
    std::function<bool(const QString &)> FFileExists;
};
} // namespace

QString TQtDialogs::OpenFile(const TFileDialogRequest &Request)
{
    TOpenFileDialog dlg(DialogParent(), Request.FileExists);
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    // Any name is taken where the request checks it itself.
    dlg.setFileMode(Request.FileExists ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    Prepare(dlg, Request, true);
    // A cancelled dialog, or one with no selection, gives an empty string.
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return {};
    return QDir::toNativeSeparators(dlg.selectedFiles().front());
}

QString TQtDialogs::SaveFile(const TFileDialogRequest &Request)
{
    QFileDialog dlg(DialogParent());
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setFileMode(QFileDialog::AnyFile);
    Prepare(dlg, Request, false);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return {};
    return QDir::toNativeSeparators(dlg.selectedFiles().front());
}

QString TQtDialogs::PickFolder(const QString &sTitle, const QString &sStartFolder)
{
    const QString dir =
        QFileDialog::getExistingDirectory(DialogParent(), sTitle, DialogStartFolder(sStartFolder));
    // A cancelled choice gives an empty string; others get native separators.
    return dir.isEmpty() ? QString() : QDir::toNativeSeparators(dir);
}

void TQtDialogs::PrintPreview(const TPrintPreviewRequest &Request)
{
    // The printer is a local, so it is destroyed when the modal preview returns and this function
    // ends.
    QPrinter printer(QPrinter::HighResolution);
    TPrintPreview dlg(Request, &printer, DialogParent());
    dlg.exec();
}
