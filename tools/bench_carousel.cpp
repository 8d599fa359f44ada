// bench-carousel [--path FILE] [--events N] [--cards N] [--size WxH]
// Times the shock cards' carousel in the Shock view of an offscreen main window: a recording of
// many events (by default 3,000, written once as joltek-make-demo --events 3000 would) with
// every event on a card, turned card by card with the right key as a user turns it. Every
// frame of every turn is painted into an offscreen image, the way the widget paints itself;
// prints the median and the slowest frame (not a test).
#include "BenchMainWindow.h"
#include "BenchUtil.h"
#include "DemoRecording.h"
#include "TCardCarousel.h"
#include "TEventCardView.h"
#include "TMainRibbon.h"

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace
{
int Usage()
{
    std::fprintf(stderr, "usage: bench-carousel [--path FILE] [--events N] [--cards N] "
                         "[--size WxH]\n");
    return 2;
}

// One frame as the widget paints it, in milliseconds.
double PaintFrame(const TCardCarousel &Carousel, QImage &Image)
{
    QElapsedTimer t;
    t.start();
    QPainter p(&Image);
    Carousel.Render(p);
    p.end();
    return t.nsecsElapsed() / 1e6;
}
} // namespace

int main(int argc, char **argv)
{
    PreferOffscreenPlatform();
    QApplication app(argc, argv);
    UseCLocale();

    QString path = QDir::temp().filePath(QStringLiteral("ardevo-bench-carousel.joltek"));
    TDemoOptions demo;
    demo.iEvents = 3000;
    int iCards = 200;
    QSize size(1920, 1080);
    const QStringList args = app.arguments().mid(1);
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        if (i + 1 >= args.size())
            return Usage();
        const QString v = args[++i];
        bool ok = true;
        if (a == QStringLiteral("--path")) {
            path = v;
        } else if (a == QStringLiteral("--events")) {
            demo.iEvents = v.toInt(&ok);
            ok = ok && demo.iEvents > 0;
        } else if (a == QStringLiteral("--cards")) {
            iCards = v.toInt(&ok);
            ok = ok && iCards > 0;
        } else if (a == QStringLiteral("--size")) {
            const QRegularExpressionMatch m =
                QRegularExpression(QStringLiteral("^(\\d{3,5})x(\\d{3,5})$")).match(v);
            ok = m.hasMatch();
            if (ok)
                size = QSize(m.captured(1).toInt(), m.captured(2).toInt());
        } else {
            ok = false;
        }
        if (!ok)
            return Usage();
    }
    if (!QFileInfo(path).isFile() || QFileInfo(path).size() == 0) {
        std::printf("writing %s ...\n", qPrintable(path));
        std::fflush(stdout);
        WriteDemoRecording(path, demo);
    }

    TToolMainWindow tool;
    TZulMainForm &window = tool.Window;
    window.setWindowState(Qt::WindowNoState);
    window.resize(size);
    window.show();
    if (!LoadAndWait(window, path)) {
        std::fprintf(stderr, "bench-carousel: %s was not loaded\n", qPrintable(path));
        return 1;
    }
    window.Ribbon->actSetViewShock->trigger();
    TEventCardView *cards = window.cxGrid2DBLayoutView1;
    // Every event on a card, so that the ring holds the whole file.
    if (!cards->SetFilterText(QStringLiteral("[ID] >= 0"))) {
        std::fprintf(stderr, "bench-carousel: the card filter does not fit the cards\n");
        return 1;
    }
    TCardCarousel *carousel = cards->Carousel();
    if (!carousel->isVisible()) {
        std::fprintf(stderr, "bench-carousel: the carousel is not shown\n");
        return 1;
    }
    QCoreApplication::processEvents();
    const int count = carousel->Count();
    const int first = std::max(0, std::min(count / 2 - iCards / 2, count - 1 - iCards));
    carousel->SetCurrentIndex(first, false);
    QImage image(carousel->size() * carousel->devicePixelRatio(),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(carousel->devicePixelRatio());

    std::vector<double> frames;
    int turns = 0;
    QElapsedTimer wall;
    wall.start();
    for (int i = 0; i < iCards && carousel->CurrentIndex() + 1 < count; ++i) {
        QTest::keyClick(carousel, Qt::Key_Right);
        ++turns;
        // The turn's frames as the animation moves the ring, then the frame it rests on.
        QDeadlineTimer deadline(2000);
        while (carousel->Turning() && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            frames.push_back(PaintFrame(*carousel, image));
        }
        frames.push_back(PaintFrame(*carousel, image));
    }
    if (frames.empty()) {
        std::fprintf(stderr, "bench-carousel: nothing was painted\n");
        return 1;
    }
    std::sort(frames.begin(), frames.end());
    std::printf("%d cards on the carousel (%dx%d), %d turns in %.1f s, %zu frames painted: "
                "median %.2f ms, 99th percentile %.2f ms, slowest %.2f ms\n",
                count, carousel->width(), carousel->height(), turns, wall.elapsed() / 1000.0,
                frames.size(), frames[frames.size() / 2], frames[frames.size() * 99 / 100],
                frames.back());
    return 0;
}
