#pragma once
#include "TDialogs.h"

#include <QQueue>
#include <functional>

// Dialogs for tests: answers are queued beforehand, everything shown is recorded.
// With an empty queue a file or folder dialog is cancelled and a confirmation answered
// with FDefaultConfirm.
class TScriptedDialogs : public TDialogs
{
public:
    struct TMessage {
        TMsgKind Kind;
        QString sText;
        QString sTitle;
    };
    struct TConfirmation {
        QString sText;
        TConfirmButtons Buttons;
    };

    void ShowMessage(TMsgKind Kind, const QString &sText, const QString &sTitle = {}) override;
    bool Confirm(const QString &sText, TConfirmButtons Buttons = TConfirmButtons::OkCancel,
                 const QString &sTitle = {}) override;
    QString OpenFile(const TFileDialogRequest &Request) override;
    QString SaveFile(const TFileDialogRequest &Request) override;
    QString PickFolder(const QString &sTitle, const QString &sStartFolder) override;
    // Records the request; paints the document into the next queued PDF path, if any, as
    // the preview would show it.
    void PrintPreview(const TPrintPreviewRequest &Request) override;

    // Answers, used in order. An empty path stands for Cancel.
    void QueueOpenFile(const QString &sPath) { FOpenAnswers.enqueue(sPath); }
    void QueueSaveFile(const QString &sPath) { FSaveAnswers.enqueue(sPath); }
    void QueueFolder(const QString &sPath) { FFolderAnswers.enqueue(sPath); }
    void QueueConfirm(bool bAnswer) { FConfirmAnswers.enqueue(bAnswer); }
    void QueuePreviewPdf(const QString &sPath) { FPreviewPdfs.enqueue(sPath); }
    bool bDefaultConfirm = false;

    // What the program asked for.
    QList<TMessage> Messages;
    QList<TConfirmation> Confirmations;
    QList<TFileDialogRequest> OpenRequests;
    QList<TFileDialogRequest> SaveRequests;
    QStringList FolderRequests; // start folders
    QStringList PreviewCaptions;
    QList<QPageLayout> PreviewLayouts;
    // Whether each queued preview painted without failing.
    QList<bool> PreviewPainted;

    QList<TMessage> MessagesOf(TMsgKind Kind) const;
    void Clear();

    // Called with every preview request after it was recorded, e.g. to open the real
    // preview window and work its buttons.
    std::function<void(const TPrintPreviewRequest &)> OnPreview;

    // Called when a message is shown, after it was recorded (e.g. to act while the
    // "modal" box would be up).
    std::function<void(const TMessage &)> OnMessage;

private:
    QQueue<QString> FOpenAnswers, FSaveAnswers, FFolderAnswers;
    QQueue<bool> FConfirmAnswers;
    QQueue<QString> FPreviewPdfs;
};
