// The user's settings files survive whatever they hold and wherever writing fails: the
// program starts and closes as main() runs it, with its own message boxes answered as a
// user answers them, and the files' bytes are compared before and after.

#include "TDialogs.h"
#include "TDocument.h"
#include "TOptionsPage.h"
#include "support/FileAccessRules.h"
#include "support/MainWindowHarness.h"
#include "uMain.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace
{

QByteArray Bytes(const QString &sPath)
{
    QFile f(sPath);
    if (!f.open(QIODevice::ReadOnly))
        return "<unreadable>";
    return f.readAll();
}

void Put(const QString &sPath, const QByteArray &Content)
{
    QFile f(sPath);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(Content), Content.size());
}

// Answers the program's real message boxes as a user does: a box must stay on the screen
// until it has been read (iReadMs), then Enter closes it. A box that goes before it was
// answered is noted as such.
class TBoxReader : public QObject
{
public:
    struct TBox {
        QString sText;
        bool bAnswered = false;
    };

    explicit TBoxReader(int iReadMs) : FReadMs(iReadMs)
    {
        connect(&FTimer, &QTimer::timeout, this, [this] { Look(); });
        FTimer.start(20);
    }

    QList<TBox> Boxes;

private:
    void Look()
    {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (box && !box->isVisible())
            box = nullptr;
        if (FCurrent && FCurrent != box)
            FCurrent = nullptr; // gone before it was answered
        if (box && box != FSeen) {
            FSeen = box;
            FCurrent = box;
            Boxes.append({box->text(), false});
            FShown.start();
        }
        if (FCurrent && FShown.elapsed() >= FReadMs) {
            Boxes.back().bAnswered = true;
            FCurrent = nullptr;
            QTest::keyClick(box, Qt::Key_Return);
        }
    }

    int FReadMs;
    QTimer FTimer;
    QElapsedTimer FShown;
    QPointer<QMessageBox> FCurrent; // shown, not answered yet
    QPointer<QMessageBox> FSeen;
};

// The program as main() runs it: the window is made (start-up boxes are answered while it
// starts), shown, and the event loop runs until the user has closed the window.
struct TProgramRun {
    explicit TProgramRun(const QString &sFolder, int iReadMs = 300) : Reader(iReadMs)
    {
        TMainWindowHarness::TOptions o = TMainWindowHarness::TOptions::InFolder(sFolder);
        o.pDialogs = &Qt;
        o.bShow = false;
        H = std::make_unique<TMainWindowHarness>(o);
        iStartupBoxes = int(Reader.Boxes.size());
    }

    // Shows the window, closes it after a moment as the user does, and returns once the
    // program's event loop has ended.
    void ShowAndClose()
    {
        H->Window->show();
        QTimer::singleShot(200, H->Window.get(), [this] { H->Window->close(); });
        QApplication::exec();
    }

    QList<TBoxReader::TBox> ShutdownBoxes() const { return Reader.Boxes.mid(iStartupBoxes); }

    TQtDialogs Qt;
    TBoxReader Reader;
    std::unique_ptr<TMainWindowHarness> H;
    int iStartupBoxes = 0;
};

// What a first run in sFolder writes to "settings.ini".
QByteArray FirstRunSettings(const QString &sFolder)
{
    {
        TMainWindowHarness h(TMainWindowHarness::TOptions::InFolder(sFolder));
        h.Window->close();
    }
    return Bytes(sFolder + QStringLiteral("/settings.ini"));
}

QLineEdit *CompanyName(TProgramRun &Run)
{
    return Run.H->Window->Options->cxTextEditCompanyName;
}

std::string Texts(const QList<TBoxReader::TBox> &Boxes)
{
    QStringList s;
    for (const auto &b : Boxes)
        s << (b.bAnswered ? "[answered] " : "[vanished] ") + b.sText;
    return s.join(u'\n').toStdString();
}

} // namespace

TEST(SettingsKept, AFailedSaveAtCloseIsShownAfterAStartupErrorBox)
{
    QTemporaryDir folder;
    // Without the logos the start-up writes the built-in ones, which fails in a read-only
    // folder: the start-up box comes first.
    ASSERT_TRUE(QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner |
                                                         QFile::ReadGroup | QFile::ExeGroup));
    {
        TFileAccessAsUser asUser;
        TProgramRun run(folder.path());
        ASSERT_GE(run.iStartupBoxes, 1) << Texts(run.Reader.Boxes);
        EXPECT_TRUE(run.Reader.Boxes.front().bAnswered);
        run.ShowAndClose();
        const auto boxes = run.ShutdownBoxes();
        ASSERT_FALSE(boxes.isEmpty()) << Texts(run.Reader.Boxes);
        bool bSettingsBox = false;
        for (const auto &b : boxes) {
            EXPECT_TRUE(b.bAnswered) << b.sText.toStdString();
            bSettingsBox |= b.sText.contains(u"settings.ini"_qs);
        }
        EXPECT_TRUE(bSettingsBox) << Texts(boxes);
    }
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
}

// A file far larger than the program's own keys (other programs' sections, long lists) is
// read whole: its values reach the window, and at close only what the user changed is new.
TEST(SettingsKept, ASettingsFileOfTwentyMegabytesIsReadAndKeptByteForByte)
{
    QTemporaryDir folder;
    QByteArray before = FirstRunSettings(folder.path());
    ASSERT_TRUE(before.contains("\nName=Zul\n"));
    before.replace("\nName=Zul\n", "\nName=Brennadix Freight\n");
    for (int s = 0; before.size() < 20 * 1024 * 1024; ++s) {
        before += "\n[Other Program " + QByteArray::number(s) + "]\n";
        for (int k = 0; k < 40; ++k)
            before += "Entry " + QByteArray::number(k) + " = " +
                      QByteArray(48, char('a' + k % 26)) + "\n";
    }
    const QString path = folder.filePath("settings.ini");
    Put(path, before);

    TProgramRun run(folder.path(), 100);
    EXPECT_TRUE(run.Reader.Boxes.isEmpty()) << Texts(run.Reader.Boxes);
    QLineEdit *name = CompanyName(run);
    EXPECT_EQ(name->text(), u"Brennadix Freight"_qs);
    name->setFocus();
    QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(name, u"Zul Cargo"_qs);
    run.ShowAndClose();
    EXPECT_TRUE(run.Reader.Boxes.isEmpty()) << Texts(run.Reader.Boxes);

    QByteArray expected = before;
    expected.replace("\nName=Brennadix Freight\n", "\nName=Zul Cargo\n");
    const QByteArray after = Bytes(path);
    EXPECT_EQ(after.size(), expected.size());
    EXPECT_TRUE(after == expected);
}

// A file the program wrote (UTF-8) with one comment added in an ANSI editor: the company
// name stays as it was, on the Options page and in the file, and the comment keeps its bytes.
TEST(SettingsKept, OneWindows1252LineGarblesNoValueAndIsWrittenBackAsItWas)
{
    QTemporaryDir folder;
    QByteArray before = FirstRunSettings(folder.path());
    before.replace("[Company]\nName=Zul\n", "[Company]\n; Gr\xFC\xDF"
                                            "e\nName=M\xC3\xBCller\n");
    before.replace("A2 Name=A2\n", "A2 Name=T\xC3\xBCr\n");
    const QString path = folder.filePath("settings.ini");
    Put(path, before);
    for (int i = 0; i < 2; ++i) { // and the same again at the next start
        SCOPED_TRACE(i);
        TProgramRun run(folder.path(), 100);
        EXPECT_TRUE(run.Reader.Boxes.isEmpty()) << Texts(run.Reader.Boxes);
        EXPECT_EQ(CompanyName(run)->text(), u"M\u00FCller"_qs);
        EXPECT_EQ(run.H->Window->Document->Options().AnalogNames[1], u"T\u00FCr"_qs);
        run.ShowAndClose();
        EXPECT_TRUE(run.Reader.Boxes.isEmpty()) << Texts(run.Reader.Boxes);
        EXPECT_EQ(Bytes(path), before);
    }
}

// Something other than a regular file under one of the settings folder's names, or a
// settings file too large to read: start-up neither blocks nor reads it, the user is told,
// the built-in values are used, and nothing is written over it at close (a link to a device
// would otherwise be replaced by a file).
TEST(SettingsKept, AFileThatCannotBeReadIsReportedAndNeverWrittenOver)
{
    const auto pipe = [](const QString &s) {
        return mkfifo(s.toLocal8Bit().constData(), 0600) == 0;
    };
    // A device node of the test's own (like /dev/null), or a pipe where none can be made.
    const auto linkToDevice = [pipe](const QString &s) {
        const QString device = s + QStringLiteral(".node");
        return (MakeDeviceNode(device) || pipe(device)) && QFile::link(device, s);
    };
    // Sparse: it takes no room on the disk.
    const auto tooLarge = [](const QString &s) {
        QFile f(s);
        return f.open(QIODevice::WriteOnly) && f.write("[Company]\nName=Kept\n") > 0 &&
               f.resize(65 * 1024 * 1024);
    };
    const struct {
        const char *sFile;
        std::function<bool(const QString &)> Make;
        const char *sStartupBox; // what the start-up box says (besides the path)
        const char *sCloseBox;   // what the box at close says; empty: no box
    } cases[] = {
        {"settings.ini", pipe,
         "cannot be read.\nIt is not a regular file.\nThe built-in settings are used",
         "The settings were not saved"},
        {"settings.ini", linkToDevice,
         "cannot be read.\nIt is not a regular file.\nThe built-in settings are used",
         "The settings were not saved"},
        {"settings.ini", tooLarge,
         "cannot be read.\nIt is larger than 64 MB.\nThe built-in settings are used",
         "The settings were not saved"},
        {"recentdocuments.ini", pipe, "The list of recent documents cannot be read", ""},
        {"user-layout.ini", pipe, "The user layout cannot be read", ""},
        {"default-layout.ini", linkToDevice, "The default layout could not be saved", ""},
        {"Report-Logo.png", linkToDevice, "These logo files could not be read or written", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sFile);
        QTemporaryDir folder;
        const QString path = folder.filePath(QString::fromLatin1(c.sFile));
        ASSERT_TRUE(c.Make(path));
        const unsigned kind = NodeKind(path);
        const QByteArray head = kind == S_IFREG ? Bytes(path).left(64) : QByteArray();
        const unsigned target = NodeKind(path + QStringLiteral(".node"));

        TProgramRun run(folder.path(), 100);
        ASSERT_EQ(run.iStartupBoxes, 1) << Texts(run.Reader.Boxes);
        const TBoxReader::TBox &box = run.Reader.Boxes.front();
        EXPECT_TRUE(box.bAnswered);
        EXPECT_TRUE(box.sText.contains(QString::fromLatin1(c.sStartupBox)))
            << box.sText.toStdString();
        EXPECT_TRUE(box.sText.contains(QDir::toNativeSeparators(path))) << box.sText.toStdString();
        EXPECT_EQ(CompanyName(run)->text(), u"Zul"_qs);
        run.ShowAndClose();
        const auto closing = run.ShutdownBoxes();
        if (*c.sCloseBox) {
            ASSERT_EQ(closing.size(), 1) << Texts(closing);
            EXPECT_TRUE(closing.front().bAnswered);
            EXPECT_TRUE(closing.front().sText.contains(QString::fromLatin1(c.sCloseBox)))
                << closing.front().sText.toStdString();
        } else {
            EXPECT_TRUE(closing.isEmpty()) << Texts(closing);
        }
        // The node is still there as it was; the other files are saved all the same.
        EXPECT_EQ(NodeKind(path), kind);
        if (kind == S_IFREG) {
            EXPECT_EQ(QFileInfo(path).size(), 65 * 1024 * 1024);
            EXPECT_EQ(Bytes(path).left(64), head);
        }
        EXPECT_EQ(NodeKind(path + QStringLiteral(".node")), target);
        for (const char *other : {"settings.ini", "Company-Logo.png", "default-layout.ini"}) {
            if (qstrcmp(other, c.sFile) != 0) {
                EXPECT_EQ(NodeKind(folder.filePath(QString::fromLatin1(other))), unsigned(S_IFREG))
                    << other;
            }
        }
    }
}
