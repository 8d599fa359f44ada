// bench-print-cards FILE [--mode preview|export]
// Prints the cards of every event of FILE as the program does, in its own offscreen window:
// "preview" opens the real print preview and pages through every page, in portrait and in
// landscape; "export" writes the PDF. Prints the cards, the time and the process's peak
// resident memory. Without --mode it runs itself once per mode and prints both peaks and
// their ratio. Not a test.
#include "BenchMainWindow.h"
#include "BenchUtil.h"
#include "TDocument.h"
#include "TNavigator.h"
#include "TPreviewPages.h"
#include "TPrintPreview.h"
#include "TPrinting.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

namespace
{

int RunMode(const QString &sFile, const QString &sMode)
{
    TToolMainWindow tool;
    TZulMainForm &window = tool.Window;
    window.resize(1366, 768);
    window.show();
    if (!LoadAndWait(window, sFile)) {
        std::fprintf(stderr, "bench-print-cards: %s was not accepted\n", qPrintable(sFile));
        return 1;
    }
    window.actSetViewShockExecute();
    const TTimeWindow w = window.Document->Window();
    const double from = w.FFileBeginTime - 1.0 / 86400, to = w.FFileEndTime + 1.0 / 86400;
    window.Navigator->SetBand(from, to);
    window.ApplyNavigatorWindow(from, to);
    const double before = PeakRssMiB();

    int cards = 0;
    window.Printing->OnPrintStep = [&cards](int) { ++cards; };
    tool.Dialogs.bDefaultConfirm = true;
    QTemporaryDir dir;
    int pagesSeen = 0;
    tool.Dialogs.OnPreview = [&](const TPrintPreviewRequest &Request) {
        QPrinter printer;
        TPrintPreview preview(Request, &printer);
        preview.setWindowState(Qt::WindowNoState);
        preview.resize(1200, 900);
        QTimer::singleShot(0, &preview, [&] {
            for (bool landscape : {false, true}) {
                if (landscape)
                    preview.Preview->setLandscapeOrientation();
                for (int p = 1; p <= preview.Preview->pageCount(); ++p) {
                    preview.Preview->setCurrentPage(p);
                    preview.Preview->viewport()->repaint();
                    ++pagesSeen;
                }
            }
            preview.Preview->setPortraitOrientation();
            preview.accept();
        });
        preview.exec();
    };
    QElapsedTimer t;
    t.start();
    if (sMode == QStringLiteral("preview")) {
        window.Printing->dxBarButtonPrintCardsClick();
    } else {
        tool.Dialogs.QueueSaveFile(dir.filePath(QStringLiteral("cards.pdf")));
        window.Printing->dxBarButtonExportCardsClick();
    }
    const qint64 ms = t.elapsed();
    for (const auto &m : tool.Dialogs.Messages)
        std::fprintf(stderr, "message: %s\n", qPrintable(m.sText));
    std::printf("%s: %d cards, %d pages looked at, %lld ms, peak %.1f MiB (%.1f MiB after the "
                "load)\n",
                qPrintable(sMode), cards, pagesSeen, (long long)ms, PeakRssMiB(), before);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    PreferOffscreenPlatform();
    QApplication app(argc, argv);
    UseCLocale();
    const QStringList args = app.arguments().mid(1);
    QString file, mode;
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QStringLiteral("--mode") && i + 1 < args.size())
            mode = args[++i];
        else if (!args[i].startsWith(QStringLiteral("--")) && file.isEmpty())
            file = args[i];
        else
            file.clear(), i = int(args.size());
    }
    if (file.isEmpty() || !(mode.isEmpty() || mode == QStringLiteral("preview") ||
                            mode == QStringLiteral("export"))) {
        std::fprintf(stderr, "usage: bench-print-cards FILE [--mode preview|export]\n");
        return 2;
    }
    if (!mode.isEmpty())
        return RunMode(file, mode);

    // Each mode in a process of its own, so that each peak is its own.
    double peak[2] = {0, 0};
    const QString modes[2] = {QStringLiteral("export"), QStringLiteral("preview")};
    for (int k = 0; k < 2; ++k) {
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(QCoreApplication::applicationFilePath(),
                {file, QStringLiteral("--mode"), modes[k]});
        if (!p.waitForFinished(-1) || p.exitCode() != 0)
            return 1;
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        std::fputs(qPrintable(out), stdout);
        const auto m = QRegularExpression(QStringLiteral("peak ([\\d.]+) MiB")).match(out);
        peak[k] = m.hasMatch() ? m.captured(1).toDouble() : 0;
    }
    std::printf("preview / export peak: %.2f\n", peak[0] > 0 ? peak[1] / peak[0] : 0.0);
    return 0;
}
