// The dialogs interface: filter strings, start folders and the scripted stand-in.

#include "TDialogs.h"
#include "TScriptedDialogs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

TEST(FileFilters, ParsedFromTheToolkitForm)
{
    struct Case {
        const char *sFilter;
        QList<TFileFilter> Filters;
    };
    // The toolkit form alternates caption and pattern split at '|', each pair making one filter;
    // an empty string makes none and a trailing caption without a pattern is dropped, so
    // "A|*.a|Dangling" gives only the A filter.
    const Case cases[] = {
        {"Zul Ardevo File|*.joltek|Zul Data File|*.joltek;*.zul",
         {{"Zul Ardevo File", "*.joltek"}, {"Zul Data File", "*.joltek;*.zul"}}},
        {"CSV file|*.csv", {{"CSV file", "*.csv"}}},
        {"PNG|*.png|JPG|*.jpg|JPEG|*.jpeg|BMP|*.bmp",
         {{"PNG", "*.png"}, {"JPG", "*.jpg"}, {"JPEG", "*.jpeg"}, {"BMP", "*.bmp"}}},
        {"", {}},
        {"Dangling caption", {}},
        {"A|*.a|Dangling", {{"A", "*.a"}}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ParseFileFilters(c.sFilter), c.Filters) << c.sFilter;
}

TEST(FileFilters, QtFormJoinsPatternsWithBlanks)
{
    // Each filter becomes "caption (patterns)" with the ';' between patterns turned into a blank:
    // "*.joltek;*.zul" shows as "(*.joltek *.zul)".
    const QStringList q = TQtDialogs::QtNameFilters(
        ParseFileFilters("Zul Ardevo File|*.joltek|Zul Data File|*.joltek;*.zul"));
    EXPECT_EQ(q, QStringList({"Zul Ardevo File (*.joltek)", "Zul Data File (*.joltek *.zul)"}));
    // A caption that already names its patterns shows them once.
    EXPECT_EQ(TQtDialogs::QtNameFilters(
                  ParseFileFilters("PDF Files (*.pdf)|*.pdf|Images (*.png *.jpg)|*.png;*.jpg")),
              QStringList({"PDF Files (*.pdf)", "Images (*.png *.jpg)"}));
}

TEST(DialogStartFolderTest, FolderOrTheFolderOfAFile)
{
    QTemporaryDir dir;
    QFile f(dir.filePath("x.joltek"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const QString folder = QDir(dir.path()).absolutePath();
    // A folder gives its absolute path, a file, existing or not, gives the folder holding it, and
    // an empty path stays empty.
    EXPECT_EQ(DialogStartFolder(dir.path()), folder);
    EXPECT_EQ(DialogStartFolder(dir.filePath("x.joltek")), folder);
    EXPECT_EQ(DialogStartFolder(dir.filePath("missing.joltek")), folder);
    EXPECT_EQ(DialogStartFolder(""), "");
}

TEST(ScriptedDialogs, AnswersInOrderThenCancels)
{
    // Each queued answer is returned by the matching call in queue order; with the queue empty the
    // call returns an empty path, as a cancel would, and every call is recorded with its request
    // either way.
    TScriptedDialogs d;
    d.QueueOpenFile("/a");
    d.QueueOpenFile("/b");
    TFileDialogRequest r;
    r.sStartFolder = "/start";
    r.iFilterIndex = 2;
    EXPECT_EQ(d.OpenFile(r), "/a");
    EXPECT_EQ(d.OpenFile(r), "/b");
    EXPECT_EQ(d.OpenFile(r), ""); // nothing queued: cancelled
    ASSERT_EQ(d.OpenRequests.size(), 3);
    EXPECT_EQ(d.OpenRequests[0].sStartFolder, "/start");
    EXPECT_EQ(d.OpenRequests[0].iFilterIndex, 2);

    d.QueueSaveFile("/out.csv");
    EXPECT_EQ(d.SaveFile(r), "/out.csv");
    EXPECT_EQ(d.SaveFile(r), "");
    EXPECT_EQ(d.SaveRequests.size(), 2);

    d.QueueFolder("/f");
    EXPECT_EQ(d.PickFolder("t", "/s"), "/f");
    EXPECT_EQ(d.PickFolder("t", "/s2"), "");
    // Folder picks record only their start folders.
    EXPECT_EQ(d.FolderRequests, QStringList({"/s", "/s2"}));
}

TEST(ScriptedDialogs, ConfirmationsAndMessages)
{
    TScriptedDialogs d;
    // The queued true answers the first question; the second, with nothing queued, gets
    // bDefaultConfirm, which is false until it is set.
    d.QueueConfirm(true);
    EXPECT_TRUE(d.Confirm("sure?"));
    EXPECT_FALSE(d.Confirm("again?", TConfirmButtons::YesNo)); // default answer
    d.bDefaultConfirm = true;
    EXPECT_TRUE(d.Confirm("third"));
    ASSERT_EQ(d.Confirmations.size(), 3);
    EXPECT_EQ(d.Confirmations[1].Buttons, TConfirmButtons::YesNo);

    QStringList seen;
    // OnMessage sees each message as it is recorded, in call order, while Messages keeps them all
    // and MessagesOf picks out one kind.
    d.OnMessage = [&](const TScriptedDialogs::TMessage &m) { seen << m.sText; };
    d.Error("e");
    d.Warning("w");
    d.Information("i");
    d.Plain("p", "title");
    ASSERT_EQ(d.Messages.size(), 4);
    EXPECT_EQ(d.Messages[3].sTitle, "title");
    EXPECT_EQ(d.MessagesOf(TMsgKind::Error).size(), 1);
    EXPECT_EQ(d.MessagesOf(TMsgKind::Plain).front().sText, "p");
    EXPECT_EQ(seen, QStringList({"e", "w", "i", "p"}));
    d.Clear();
    EXPECT_TRUE(d.Messages.isEmpty());
    EXPECT_TRUE(d.Confirmations.isEmpty());
}

TEST(DialogsInstance, ScopesNestAndRestore)
{
    // With no scope alive Instance is the toolkit implementation; each TDialogsScope installs its
    // dialogs for its lifetime and puts back the previous ones when destroyed, so nested scopes
    // unwind like a stack.
    TDialogs *base = &TDialogs::Instance();
    EXPECT_NE(dynamic_cast<TQtDialogs *>(base), nullptr);
    TScriptedDialogs a, b;
    {
        TDialogsScope sa(a);
        EXPECT_EQ(&TDialogs::Instance(), &a);
        {
            TDialogsScope sb(b);
            TDialogs::Instance().Error("to b");
        }
        EXPECT_EQ(&TDialogs::Instance(), &a);
    }
    EXPECT_EQ(&TDialogs::Instance(), base);
    // The error reached only b, the innermost scope's dialogs.
    EXPECT_TRUE(a.Messages.isEmpty());
    ASSERT_EQ(b.Messages.size(), 1);
}

} // namespace

TEST(FileFilters, OpenDialogsAlsoListUpperCaseExtensions)
{
    // Open dialogs list the upper-case form of each pattern after the original ones, except on
    // Windows; "*.*" has no letters and is listed once.
    const QStringList q = TQtDialogs::OpenNameFilters(
        ParseFileFilters("Zul Ardevo File|*.joltek|Zul Data File|*.joltek;*.zul|All|*.*"));
#ifdef Q_OS_WIN
    EXPECT_EQ(q, QStringList({"Zul Ardevo File (*.joltek)", "Zul Data File (*.joltek *.zul)",
                              "All (*.*)"}));
#else
    EXPECT_EQ(q, QStringList({"Zul Ardevo File (*.joltek *.JOLTEK)",
                              "Zul Data File (*.joltek *.zul *.JOLTEK *.ZUL)", "All (*.*)"}));
#endif
}
