/*
 * Test double for the program's dialogs: each call appends what it was asked to a public record
 * list, then takes its answer from the front of the matching queue filled beforehand. Empty file
 * and folder queues give an empty path, read as Cancel, and an empty confirmation queue gives
 * bDefaultConfirm. The message and preview callbacks run only after the record is stored, so they
 * already see it in the lists.
 */
#include "TScriptedDialogs.h"

#include <QPdfWriter>

void TScriptedDialogs::ShowMessage(TMsgKind Kind, const QString &sText, const QString &sTitle)
{
    Messages.append(TMessage{Kind, sText, sTitle});
    if (OnMessage)
        OnMessage(Messages.back());
}

bool TScriptedDialogs::Confirm(const QString &sText, TConfirmButtons Buttons, const QString &)
{
    Confirmations.append(TConfirmation{sText, Buttons});
    return FConfirmAnswers.isEmpty() ? bDefaultConfirm : FConfirmAnswers.dequeue();
}

QString TScriptedDialogs::OpenFile(const TFileDialogRequest &Request)
{
    OpenRequests.append(Request);
    return FOpenAnswers.isEmpty() ? QString() : FOpenAnswers.dequeue();
}

QString TScriptedDialogs::SaveFile(const TFileDialogRequest &Request)
{
    SaveRequests.append(Request);
    return FSaveAnswers.isEmpty() ? QString() : FSaveAnswers.dequeue();
}

QString TScriptedDialogs::PickFolder(const QString &, const QString &sStartFolder)
{
    FolderRequests.append(sStartFolder);
    return FFolderAnswers.isEmpty() ? QString() : FFolderAnswers.dequeue();
}

void TScriptedDialogs::PrintPreview(const TPrintPreviewRequest &Request)
{
    PreviewCaptions.append(Request.sCaption);
    PreviewLayouts.append(Request.Layout);
    if (OnPreview)
        OnPreview(Request);
    // Without a queued PDF path or a paint routine nothing is printed and no path is used, so
    // PreviewPainted gets one entry only for each preview that had both.
    if (FPreviewPdfs.isEmpty() || !Request.Paint)
        return;
    // Each painted preview takes the next queued path, in the order they were queued.
    QPdfWriter pdf(FPreviewPdfs.dequeue());
    pdf.setPageLayout(Request.Layout);
    PreviewPainted.append(Request.Paint(pdf));
}

QList<TScriptedDialogs::TMessage> TScriptedDialogs::MessagesOf(TMsgKind Kind) const
{
    QList<TMessage> out;
    for (const TMessage &m : Messages)
        if (m.Kind == Kind)
            out.append(m);
    return out;
}

// Empties every record list and every answer queue, but keeps bDefaultConfirm and both callbacks
// as they are.
void TScriptedDialogs::Clear()
{
    Messages.clear();
    Confirmations.clear();
    OpenRequests.clear();
    SaveRequests.clear();
    FolderRequests.clear();
    PreviewCaptions.clear();
    PreviewLayouts.clear();
    PreviewPainted.clear();
    FPreviewPdfs.clear();
    FOpenAnswers.clear();
    FSaveAnswers.clear();
    FFolderAnswers.clear();
    FConfirmAnswers.clear();
}
