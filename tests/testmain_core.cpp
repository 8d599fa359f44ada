#include <QCoreApplication>
#include <QLocale>
#include <clocale>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    // Date-times in table files follow the system's regional settings: the same ones for
    // every test, and for the tools the tests start.
    qputenv("LC_ALL", "C.UTF-8");
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale::c());
    setlocale(LC_NUMERIC, "C");
    return RUN_ALL_TESTS();
}
