#include "TOptionsPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TOptionsPage::TOptionsPage(QWidget *pParent) : QScrollArea(pParent)
{
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    auto *body = new QWidget(this);
    body->setObjectName(QStringLiteral("OptionsPageBody"));
    auto *col = new QVBoxLayout(body);
    col->setContentsMargins(24, 16, 24, 16);

    auto *title = new QLabel(tr("Options"), body);
    QFont f = title->font();
    f.setPointSizeF(f.pointSizeF() * 1.6);
    title->setFont(f);
    col->addWidget(title);

    auto *general = new QGroupBox(tr("General Settings"), body);
    auto *gl = new QFormLayout(general);
    cmbSettingsDefFileFilter = new QComboBox(general);
    cmbSettingsDefFileFilter->setObjectName(QStringLiteral("cmbSettingsDefFileFilter"));
    cmbSettingsDefFileFilter->addItems(
        {QStringLiteral("*.joltek"), QStringLiteral("*.joltek & *.zul")});
    cmbSettingsDefFileFilter->setCurrentIndex(0);
    gl->addRow(tr("Default File Filter"), cmbSettingsDefFileFilter);
    chboxShockChartPointAbsorption =
        new QCheckBox(tr("Absorb overlapping points on chart"), general);
    chboxShockChartPointAbsorption->setObjectName(QStringLiteral("chboxShockChartPointAbsorption"));
    chboxShockChartPointAbsorption->setChecked(true);
    gl->addRow(chboxShockChartPointAbsorption);
    col->addWidget(general);

    auto *alarm = new QGroupBox(tr("Alarm"), body);
    auto *al = new QVBoxLayout(alarm);
    chboxLoadAccAlarmFromFile = new QCheckBox(tr("Load Acc. Alarm Values from File"), alarm);
    chboxLoadAccAlarmFromFile->setObjectName(QStringLiteral("chboxLoadAccAlarmFromFile"));
    chboxLoadAccAlarmFromFile->setChecked(true);
    al->addWidget(chboxLoadAccAlarmFromFile);
    col->addWidget(alarm);

    auto *analog = new QGroupBox(tr("Additional Sensor Labels"), body);
    auto *nl = new QFormLayout(analog);
    QLineEdit **edits[] = {&tedA1Name, &tedA2Name, &tedA3Name, &tedA4Name};
    for (int i = 0; i < 4; ++i) {
        const QString channel = QStringLiteral("A%1").arg(i + 1);
        auto *e = new QLineEdit(channel, analog);
        e->setObjectName(QStringLiteral("ted%1Name").arg(channel));
        nl->addRow(channel, e);
        *edits[i] = e;
    }
    col->addWidget(analog);

    auto *decimals = new QGroupBox(tr("Value Decimal Formats"), body);
    auto *dl = new QFormLayout(decimals);
    const QStringList patterns = {"0",       "0.#",      "0.##",    "0.###", "0.####",
                                  "0.#####", "0.######", "0.0",     "0.00",  "0.000",
                                  "0.0000",  "0.00000",  "0.000000"};
    const auto pattern = [&](const char *sName, const QString &sCaption, int iDefault) {
        auto *c = new QComboBox(decimals);
        c->setObjectName(QString::fromLatin1(sName));
        c->addItems(patterns);
        c->setCurrentIndex(iDefault);
        dl->addRow(sCaption, c);
        return c;
    };
    cmbSettingsAccDec = pattern("cmbSettingsAccDec", tr("Acceleration"), 3);
    cmbSettingsDBCDec = pattern("cmbSettingsDBCDec", tr("TOT"), 0);
    cmbSettingsIntDec = pattern("cmbSettingsIntDec", tr("Intensity"), 2);
    col->addWidget(decimals);

    auto *important = new QGroupBox(tr("Most Important Events"), body);
    auto *il = new QFormLayout(important);
    cmbOrderMostImporantBy = new QComboBox(important);
    cmbOrderMostImporantBy->setObjectName(QStringLiteral("cmbOrderMostImporantBy"));
    cmbOrderMostImporantBy->addItems({tr("Intensity (max)"), tr("Intensity (total)"),
                                      tr("TOT (max)"), tr("TOT (total)"),
                                      tr("Acceleration (max)")});
    cmbOrderMostImporantBy->setCurrentIndex(0);
    il->addRow(tr("Most important by:"), cmbOrderMostImporantBy);
    col->addWidget(important);
    col->addStretch(1);
    setWidget(body);
}

int TOptionsPage::OpenDialogFilterIndex() const
{
    return cmbSettingsDefFileFilter->currentIndex() + 1;
}
