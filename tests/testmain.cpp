#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QTemporaryFile>
#include <clocale>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    // Tests never need a display. The first screen is as large as the largest window the
    // tests size (1920 x 1080), so that what keeps to the screen (pop-ups, a restored window)
    // is tested as on a screen that holds the window. A second screen of 1600 x 1000 to its
    // right is where a window stands as it opens on such a screen: smaller than the screen,
    // away from its edges.
    QTemporaryFile screenConfig(QDir::tempPath() + QStringLiteral("/ardevo-screen-XXXXXX.json"));
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen") {
        if (screenConfig.open()) {
            screenConfig.write(R"({"synchronousWindowSystemEvents": false,
                "windowFrameMargins": true, "screens": [{"name": "Screen", "x": 0, "y": 0,
                "width": 1920, "height": 1080, "logicalDpi": 96, "logicalBaseDpi": 96,
                "dpr": 1}, {"name": "Screen 1600", "x": 1920, "y": 0, "width": 1600, "height": 1000,
                "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
            screenConfig.flush();
            qputenv("QT_QPA_PLATFORM",
                    QByteArray("offscreen:configfile=") + screenConfig.fileName().toLocal8Bit());
        } else {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
    }
    // Date-times in table files follow the system's regional settings: the same ones for
    // every test, and for the tools the tests start.
    qputenv("LC_ALL", "C.UTF-8");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale::c());
    setlocale(LC_NUMERIC, "C");
    return RUN_ALL_TESTS();
}
