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
    col->addStretch(1);
    setWidget(body);
}

int TOptionsPage::OpenDialogFilterIndex() const
{
    return cmbSettingsDefFileFilter->currentIndex() + 1;
}
