// The alarm limits in the ribbon's "Alarm" pop-up, as a user meets them in a window that
// opens smaller than its screen: the pop-up stays inside the window, and limits are typed
// key by key, decimals and minus sign included, and saved as typed.
#include "support/MainWindowHarness.h"

#include "TColorLine.h"
#include "TEventsChart.h"
#include "TMainRibbon.h"
#include "TRibbon.h"
#include "TSensorsChart.h"
#include "TSensorsView.h"
#include "TShockView.h"

#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace
{

QRect GlobalRect(const QWidget *pWidget)
{
    return QRect(pWidget->mapToGlobal(QPoint(0, 0)), pWidget->size());
}

// The test program's screen of 1600 x 1000 (beside the first one).
QScreen *Screen1600()
{
    for (QScreen *s : QGuiApplication::screens())
        if (s->size() == QSize(1600, 1000))
            return s;
    return nullptr;
}

// Clicks into the field, selects what it holds and types sKeys key by key; returns the text
// the field shows then, before the user leaves it.
QString Type(QDoubleSpinBox *pSpin, const QString &sKeys)
{
    auto *edit = pSpin->findChild<QLineEdit *>();
    if (!edit)
        return QStringLiteral("(no text field)");
    QTest::mouseClick(edit, Qt::LeftButton, {}, edit->rect().center());
    QTest::keyClick(pSpin, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(pSpin, sKeys);
    TMainWindowHarness::Spin(20);
    return edit->text();
}

QString FieldText(const QDoubleSpinBox *pSpin)
{
    const auto *edit = pSpin->findChild<QLineEdit *>();
    return edit ? edit->text() : QStringLiteral("(no text field)");
}

class AlarmPopup : public ::testing::Test
{
protected:
    // The demo file in a window of Size whose left edge stands iLeft pixels into the
    // 1600 x 1000 screen; then the Shock view by its ribbon button.
    void Start(const QSize &Size, int iLeft)
    {
        QScreen *screen = Screen1600();
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(QFileInfo::exists(TZulMainForm::DemoFilePath()));
        TZulMainForm &w = *H.Window;
        w.setWindowState(Qt::WindowNoState);
        w.resize(Size);
        w.move(screen->geometry().left() + iLeft, 70);
        TMainWindowHarness::Spin(50);
        ASSERT_EQ(w.screen(), screen);
        ASSERT_EQ(H.OpenThroughDialog(TZulMainForm::DemoFilePath()), true);
        QTest::mouseClick(w.Ribbon->dxBarLargeShockView, Qt::LeftButton);
        TMainWindowHarness::Spin(100);
        ASSERT_TRUE(w.Ribbon->actSetViewShock->isChecked());
    }

    TRibbonGroup *Alarm() const { return H.Window->Ribbon->btngrpAlarm; }

    // Opens the "Alarm" group: its pop-up when the group is collapsed.
    void OpenAlarmGroup()
    {
        TRibbonGroup *alarm = Alarm();
        ASSERT_TRUE(alarm->isVisible());
        if (!alarm->IsCollapsed())
            return;
        QTest::mouseClick(alarm->CollapsedButton(), Qt::LeftButton);
        TMainWindowHarness::Spin(50);
        ASSERT_NE(alarm->Popup(), nullptr);
        ASSERT_TRUE(alarm->Popup()->isVisible());
    }

    QDoubleSpinBox *Spin(const char *sName) const
    {
        return H.Window->Ribbon->Spin(QString::fromLatin1(sName));
    }

    QString SavedSettings()
    {
        H.Window->close();
        QFile f(H.SettingsFolder() + QStringLiteral("/settings.ini"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    TMainWindowHarness H;
};

} // namespace

TEST_F(AlarmPopup, EveryLimitFieldLiesInsideTheWindowAndTakesKeys)
{
    struct TCase {
        const char *sName;
        QSize Size;
        int iLeft;
        bool bActiveBeforeOpening;
    };
    // The window as it opens on this screen (centred), smaller at the right edge, and at
    // the left edge; "Alarm Active" clicked inside the pop-up or before it opens.
    const TCase cases[] = {
        {"1280 x 860 centred, switched on in the pop-up", QSize(1280, 860), 160, false},
        {"1280 x 860 centred, on before", QSize(1280, 860), 160, true},
        {"1100 x 700 at the right edge", QSize(1100, 700), 500, false},
        {"1100 x 700 at the left edge", QSize(1100, 700), 0, false},
    };
    bool bStarted = false;
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.sName);
        TZulMainForm &w = *H.Window;
        if (!bStarted) {
            Start(c.Size, c.iLeft);
            bStarted = true;
        } else {
            w.resize(c.Size);
            w.move(Screen1600()->geometry().left() + c.iLeft, 70);
            TMainWindowHarness::Spin(100);
        }
        if (c.bActiveBeforeOpening != w.Ribbon->actAlarmSet->isChecked()) {
            OpenAlarmGroup();
            QTest::mouseClick(w.Ribbon->barbtnlrgAlarm, Qt::LeftButton);
            TMainWindowHarness::Spin(50);
            if (Alarm()->Popup() && Alarm()->Popup()->isVisible())
                QTest::keyClick(Alarm()->Popup(), Qt::Key_Escape);
        }
        TMainWindowHarness::Spin(50);
        ASSERT_EQ(w.Ribbon->actAlarmSet->isChecked(), c.bActiveBeforeOpening);
        OpenAlarmGroup();
        if (!c.bActiveBeforeOpening) {
            QTest::mouseClick(w.Ribbon->barbtnlrgAlarm, Qt::LeftButton);
            TMainWindowHarness::Spin(100);
            ASSERT_TRUE(w.Ribbon->actAlarmSet->isChecked());
        }
        const QRect window = GlobalRect(&w);
        if (Alarm()->Popup() && Alarm()->Popup()->isVisible()) {
            EXPECT_TRUE(window.contains(GlobalRect(Alarm()->Popup())));
        }
        // The demo has eight of the ten pairs (no A3, A4): both limits of each.
        int iShown = 0;
        double dTyped = 11.25;
        for (int i = 0; i < ALARM_PAIR_COUNT; ++i)
            for (bool bMax : {false, true}) {
                QDoubleSpinBox *spin = w.Ribbon->AlarmSpin(TAlarmPair(i), bMax);
                if (!TMainRibbon::IsSpinShown(spin))
                    continue;
                ++iShown;
                SCOPED_TRACE(spin->objectName().toStdString());
                EXPECT_TRUE(spin->isVisible());
                EXPECT_TRUE(window.contains(GlobalRect(spin)));
                const QString sTyped = QString::number(dTyped);
                EXPECT_EQ(Type(spin, sTyped), sTyped);
                EXPECT_DOUBLE_EQ(spin->value(), dTyped);
                dTyped += 1;
            }
        EXPECT_EQ(iShown, 16);
        if (Alarm()->Popup() && Alarm()->Popup()->isVisible())
            QTest::keyClick(Alarm()->Popup(), Qt::Key_Escape);
        TMainWindowHarness::Spin(50);
    }
}

TEST_F(AlarmPopup, LimitsAreTypedKeyByKeyAndSavedAsTyped)
{
    Start(QSize(1280, 860), 160);
    TZulMainForm &w = *H.Window;
    OpenAlarmGroup();
    QTest::mouseClick(w.Ribbon->barbtnlrgAlarm, Qt::LeftButton);
    TMainWindowHarness::Spin(100);
    ASSERT_TRUE(w.Ribbon->actAlarmSet->isChecked());

    struct TCase {
        const char *sSpin;
        const char *sKeys;
        double dValue;
        const char *sSaved;
    };
    const TCase cases[] = {
        {"dxBarSpinAlarmTempMax", "30.75", 30.75, "Temp. Max=30.75"},
        {"dxBarSpinAlarmTempMin", "-2.75", -2.75, "Temp. Min=-2.75"},
        {"dxBarSpinAlarmBatMax", "4.5", 4.5, "Battery Max=4.5"},
        {"dxBarSpinAlarmAccMin", "-12.5", -12.5, "Acc. Min=-12.5"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.sSpin);
        QDoubleSpinBox *spin = Spin(c.sSpin);
        ASSERT_NE(spin, nullptr);
        ASSERT_TRUE(spin->isVisible());
        // The field shows the keys as they were typed, nothing rewritten in between.
        EXPECT_EQ(Type(spin, QString::fromLatin1(c.sKeys)), QString::fromLatin1(c.sKeys));
        QTest::keyClick(spin, Qt::Key_Tab);
        TMainWindowHarness::Spin(20);
        EXPECT_FALSE(spin->hasFocus());
        EXPECT_DOUBLE_EQ(spin->value(), c.dValue);
    }
    // The limits took effect: the temperature lines of the sensors chart stand at them.
    for (const TSensorsChart::TChannel &ch : w.MainOverviewPanel->SensorsChart->Channels())
        if (ch.Kind == TChannelKind::Temp) {
            EXPECT_DOUBLE_EQ(ch.pAlarmMax->Value(), 30.75);
            EXPECT_DOUBLE_EQ(ch.pAlarmMin->Value(), -2.75);
        }
    if (Alarm()->Popup() && Alarm()->Popup()->isVisible())
        QTest::keyClick(Alarm()->Popup(), Qt::Key_Escape);
    const QStringList saved = SavedSettings().split(u'\n');
    for (const TCase &c : cases)
        EXPECT_TRUE(saved.contains(QString::fromLatin1(c.sSaved))) << c.sSaved;
}

TEST(AlarmLimitsAsStored, TheFieldsShowTheLimitsWholeAndTakeEveryTypedDecimal)
{
    QTemporaryDir folder;
    {
        QFile ini(folder.filePath(QStringLiteral("settings.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Alarm]\nActive=1\nLoad Acc. from File=0\nAcc. Min=-0.0625\nAcc. Max=2.125\n"
                  "Temp. Max=36.1234\nBattery Min=3\n");
    }
    TMainWindowHarness h(TMainWindowHarness::TOptions::InFolder(folder.path()));
    TZulMainForm &w = *h.Window;
    QScreen *screen = Screen1600();
    ASSERT_NE(screen, nullptr);
    w.setWindowState(Qt::WindowNoState);
    w.resize(1280, 860);
    w.move(screen->geometry().left() + 160, 70);
    TMainWindowHarness::Spin(50);
    ASSERT_EQ(h.OpenThroughDialog(TZulMainForm::DemoFilePath()), true);
    QTest::mouseClick(w.Ribbon->dxBarOverview, Qt::LeftButton);
    TMainWindowHarness::Spin(50);
    QTest::mouseClick(w.Ribbon->dxBarLargeShockView, Qt::LeftButton);
    TMainWindowHarness::Spin(100);
    ASSERT_TRUE(w.Ribbon->actSetViewShock->isChecked());
    ASSERT_TRUE(w.Ribbon->actAlarmSet->isChecked());
    TRibbonGroup *alarm = w.Ribbon->btngrpAlarm;
    if (alarm->IsCollapsed()) {
        QTest::mouseClick(alarm->CollapsedButton(), Qt::LeftButton);
        TMainWindowHarness::Spin(50);
        ASSERT_TRUE(alarm->Popup() && alarm->Popup()->isVisible());
    }
    const auto spin = [&w](const char *sName) {
        return w.Ribbon->Spin(QString::fromLatin1(sName));
    };

    // As read from the file: every decimal the limit has, no padding.
    const std::pair<const char *, const char *> shown[] = {
        {"dxBarSpinAlarmAccMin", "-0.0625"},
        {"dxBarSpinAlarmAccMax", "2.125"},
        {"dxBarSpinAlarmTempMax", "36.1234"},
        {"dxBarSpinAlarmBatMin", "3"},
    };
    for (const auto &[name, text] : shown) {
        SCOPED_TRACE(name);
        ASSERT_NE(spin(name), nullptr);
        EXPECT_TRUE(spin(name)->isVisible());
        EXPECT_EQ(FieldText(spin(name)), QString::fromLatin1(text));
    }
    EXPECT_EQ(spin("dxBarSpinAlarmAccMax")->value(), 2.125);

    // Typed, left with Tab: the field keeps what was typed and the limit is that value.
    struct TCase {
        const char *sSpin, *sKeys;
        double dValue;
        const char *sSaved;
    };
    const TCase typed[] = {
        {"dxBarSpinAlarmAccMin", "0.125", 0.125, "Acc. Min=0.125"},
        {"dxBarSpinAlarmAccMax", "5.8125", 5.8125, "Acc. Max=5.8125"},
        {"dxBarSpinAlarmTempMin", "-1.0625", -1.0625, "Temp. Min=-1.0625"},
    };
    for (const TCase &c : typed) {
        SCOPED_TRACE(c.sSpin);
        QDoubleSpinBox *field = spin(c.sSpin);
        EXPECT_EQ(Type(field, QString::fromLatin1(c.sKeys)), QString::fromLatin1(c.sKeys));
        QTest::keyClick(field, Qt::Key_Tab);
        TMainWindowHarness::Spin(20);
        EXPECT_EQ(FieldText(field), QString::fromLatin1(c.sKeys));
        EXPECT_EQ(field->value(), c.dValue);
    }
    // The events chart compares the peaks with the limits as typed.
    EXPECT_EQ(w.MainShockPanel->EventsChart->ChartToolLineEventsAlarmMin->Value(), 0.125);
    EXPECT_EQ(w.MainShockPanel->EventsChart->ChartToolLineEventsAlarmMax->Value(), 5.8125);
    // An arrow step adds to the value as held.
    QDoubleSpinBox *accMax = spin("dxBarSpinAlarmAccMax");
    accMax->setFocus();
    QTest::keyClick(accMax, Qt::Key_Up);
    TMainWindowHarness::Spin(20);
    EXPECT_EQ(FieldText(accMax), QStringLiteral("6.3125"));

    if (alarm->Popup() && alarm->Popup()->isVisible())
        QTest::keyClick(alarm->Popup(), Qt::Key_Escape);
    w.close();
    QFile ini(folder.filePath(QStringLiteral("settings.ini")));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QStringList saved = QString::fromUtf8(ini.readAll()).split(u'\n');
    for (const char *line : {"Acc. Min=0.125", "Acc. Max=6.3125", "Temp. Min=-1.0625",
                             "Temp. Max=36.1234", "Battery Min=3"})
        EXPECT_TRUE(saved.contains(QString::fromLatin1(line))) << line;
}
