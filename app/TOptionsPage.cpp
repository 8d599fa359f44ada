/*
 * Builds the scrollable Options page and keeps its controls in step with a TDocument's options.
 * The constructor creates the groups of controls, each with an object name, and ends by showing
 * default options. ShowOptions copies a TDisplayOptions into the controls, and CollectOptions
 * reads them back on top of a base value. Bind connects the two directions: a change in any bound
 * control writes the collected options into the document, and the document's OptionsChanged
 * refreshes the page, with FShowing stopping a refresh from echoing back as an edit. The decimal
 * combos and DecimalFields, and the colour combos and SensorColors, are matched purely by list
 * position.
 */
#include "TOptionsPage.h"

#include "TDocument.h"
#include "TPictureBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QIcon>
#include <QPainter>
#include <QVBoxLayout>
#include <array>

namespace
{
// An entry of a colour choice: a swatch, the colour's name, the colour as item data.
int AddColorItem(QComboBox *pCombo, TColor cColor)
{
    // A 16 by 12 swatch filled with the colour shown in the entry's icon.
    QPixmap swatch(16, 12);
    swatch.fill(TColorToQColor(cColor));
    // The colour goes in as int item data. ShowOptions looks entries up with findData and
    // CollectOptions casts the data back to TColor, so matching goes by colour value, not by the
    // displayed name.
    pCombo->addItem(QIcon(swatch), ColorToString(cColor), int(cColor));
    // The new entry is always last, so its index is count minus one. ShowOptions selects it at
    // once when it adds a colour the list lacked.
    return pCombo->count() - 1;
}

// The built-in picture of a logo, until the user picks one. Its ground is clear: the page's
// background shows around the letters on paper.
QPixmap BuiltInLogo(const QString &sText)
{
    QPixmap pixmap(240, 80);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QColor(0x1e, 0x6f, 0xd9));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(26);
    font.setBold(true);
    painter.setFont(font);
    // The text is centred in the full 240 by 80 pixmap in the blue pen set above, bold at 26
    // pixels.
    painter.drawText(pixmap.rect(), Qt::AlignCenter, sText);
    return pixmap;
}
} // namespace

// All groups go into one body widget that the scroll area shows. setWidgetResizable lets the body
// follow the viewport's width, and the scroll bars appear only when the groups are taller than the
// page. The final ShowOptions call overwrites the initial selections and check states set below
// with the values of a default TDisplayOptions.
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
    // The title is 1.6 times the inherited point size; for example, 9 pt becomes 14.4 pt.
    f.setPointSizeF(f.pointSizeF() * 1.6);
    title->setFont(f);
    col->addWidget(title);

    auto *general = new QGroupBox(tr("General Settings"), body);
    auto *gl = new QFormLayout(general);
    cmbSettingsDateTimeFormat = new QComboBox(general);
    cmbSettingsDateTimeFormat->setObjectName(QStringLiteral("cmbSettingsDateTimeFormat"));
    // ShowOptions selects among these entries by exact text. A document's date format that is not
    // in the list leaves the previous selection in place.
    cmbSettingsDateTimeFormat->addItems(DatePatterns());
    gl->addRow(tr("Date Format String"), cmbSettingsDateTimeFormat);
    cxTextEditCompanyName = new QLineEdit(general);
    cxTextEditCompanyName->setObjectName(QStringLiteral("cxTextEditCompanyName"));
    gl->addRow(tr("Company name"), cxTextEditCompanyName);
    chboxDialogConfirmationsSync = new QCheckBox(tr("Show sync dialog confirmations"), general);
    chboxDialogConfirmationsSync->setObjectName(QStringLiteral("chboxDialogConfirmationsSync"));
    gl->addRow(chboxDialogConfirmationsSync);
    cmbSettingsDefFileFilter = new QComboBox(general);
    cmbSettingsDefFileFilter->setObjectName(QStringLiteral("cmbSettingsDefFileFilter"));
    // Two fixed entries. The document stores the index, not the text, as iDefFileFilter.
    cmbSettingsDefFileFilter->addItems(
        {QStringLiteral("*.joltek"), QStringLiteral("*.joltek & *.zul")});
    cmbSettingsDefFileFilter->setCurrentIndex(0);
    gl->addRow(tr("Default File Filter"), cmbSettingsDefFileFilter);
    cxComboSettingsCardsDisplayMode = new QComboBox(general);
    cxComboSettingsCardsDisplayMode->setObjectName(QStringLiteral("cxComboSettingsCardsDisplayMode"));
    // The index of the chosen entry is stored as iCardsDisplayMode.
    cxComboSettingsCardsDisplayMode->addItems(
        {tr("Carousel (Best Look)"), tr("Simple (Best Performace)")});
    gl->addRow(tr("Cards Display Mode"), cxComboSettingsCardsDisplayMode);
    chboxShockChartPointAbsorption =
        new QCheckBox(tr("Absorb overlapping points on chart"), general);
    chboxShockChartPointAbsorption->setObjectName(QStringLiteral("chboxShockChartPointAbsorption"));
    chboxShockChartPointAbsorption->setChecked(true);
    chboxShockChartPointAbsorption->setToolTip(
        tr("If turned on the overlapping points in the Shock Events chart will be absorbed into "
           "a bigger point"));
    gl->addRow(chboxShockChartPointAbsorption);
    // Offered, but the program collects nothing and does not keep the choice.
    chboxStatisticsCollection =
        new QCheckBox(tr("Allow collection of anonymous statistics"), general);
    chboxStatisticsCollection->setObjectName(QStringLiteral("chboxStatisticsCollection"));
    gl->addRow(chboxStatisticsCollection);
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
    // These are addresses of the four member pointers, so the loop can store each new edit in its
    // own member.
    QLineEdit **edits[] = {&tedA1Name, &tedA2Name, &tedA3Name, &tedA4Name};
    for (int i = 0; i < 4; ++i) {
        const QString channel = QStringLiteral("A%1").arg(i + 1);
        // Each edit starts with its channel as text, and the channel is also the row label. For
        // example, i = 2 gives the label "A3" and the object name "tedA3Name".
        auto *e = new QLineEdit(channel, analog);
        e->setObjectName(QStringLiteral("ted%1Name").arg(channel));
        nl->addRow(channel, e);
        *edits[i] = e;
    }
    col->addWidget(analog);

    auto *decimals = new QGroupBox(tr("Value Decimal Formats"), body);
    auto *dl = new QFormLayout(decimals);
    // Adds one combo filled with DecimalPatterns to the decimals group and returns it. The calls
    // below must stay in the order of DecimalCombos and DecimalFields, because values are paired
    // by position.
    const auto pattern = [&](const char *sName, const QString &sCaption) {
        auto *c = new QComboBox(decimals);
        c->setObjectName(QString::fromLatin1(sName));
        c->addItems(DecimalPatterns());
        dl->addRow(sCaption, c);
        return c;
    };
    cmbSettingsTimeDec = pattern("cmbSettingsTimeDec", tr("Time"));
    cmbSettingsAccDec = pattern("cmbSettingsAccDec", tr("Acceleration"));
    cmbSettingsDBCDec = pattern("cmbSettingsDBCDec", tr("TOT"));
    cmbSettingsIntDec = pattern("cmbSettingsIntDec", tr("Intensity"));
    cmbSettingsTempDec = pattern("cmbSettingsTempDec", tr("Temperature"));
    cmbSettingsRHDec = pattern("cmbSettingsRHDec", tr("Humidity"));
    cmbSettingsPresDec = pattern("cmbSettingsPresDec", tr("Pressure"));
    cmbSettingsLiDec = pattern("cmbSettingsLiDec", tr("Light"));
    cmbSettingsBatDec = pattern("cmbSettingsBatDec", tr("Battery"));
    cmbSettingsA1Dec = pattern("cmbSettingsA1Dec", tr("A1"));
    cmbSettingsA2Dec = pattern("cmbSettingsA2Dec", tr("A2"));
    cmbSettingsA3Dec = pattern("cmbSettingsA3Dec", tr("A3"));
    cmbSettingsA4Dec = pattern("cmbSettingsA4Dec", tr("A4"));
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

    auto *colors = new QGroupBox(tr("Sensors Color Settings"), body);
    auto *cl = new QFormLayout(colors);
    // Every colour combo gets the same twenty colours in this order. A colour from a document that
    // is not among them is appended later by ShowOptions, to that combo only.
    const auto colorChoice = [&](const char *sName, const QString &sCaption) {
        auto *c = new QComboBox(colors);
        c->setObjectName(QString::fromLatin1(sName));
        for (TColor color : {clBlack, clMaroon, clGreen, clOlive, clNavy, clPurple, clTeal,
                             clGray, clSilver, clRed, clLime, clYellow, clBlue, clFuchsia,
                             clAqua, clWhite, clMoneyGreen, clSkyBlue, clCream, clMedGray})
            AddColorItem(c, color);
        cl->addRow(sCaption, c);
        return c;
    };
    ccmbSensorsTemp = colorChoice("ccmbSensorsTemp", tr("Temperature"));
    ccmbSensorsTempP = colorChoice("ccmbSensorsTempP", tr("Temperature P."));
    ccmbSensorsTempRH = colorChoice("ccmbSensorsTempRH", tr("Temperature RH"));
    ccmbSensorsPressure = colorChoice("ccmbSensorsPressure", tr("Pressure"));
    ccmbSensorsRH = colorChoice("ccmbSensorsRH", tr("Humidity"));
    ccmbSensorsLight = colorChoice("ccmbSensorsLight", tr("Light"));
    ccmbSensorsBattery = colorChoice("ccmbSensorsBattery", tr("Battery"));
    ccmbSensorsA1 = colorChoice("ccmbSensorsA1", tr("A1"));
    ccmbSensorsA2 = colorChoice("ccmbSensorsA2", tr("A2"));
    ccmbSensorsA3 = colorChoice("ccmbSensorsA3", tr("A3"));
    ccmbSensorsA4 = colorChoice("ccmbSensorsA4", tr("A4"));
    col->addWidget(colors);

    auto *logos = new QGroupBox(tr("Company settings"), body);
    auto *ll = new QFormLayout(logos);
    // Adds a picture box at least 160 by 60 pixels to the company group and returns it.
    const auto logo = [&](const char *sName, const QString &sCaption) {
        auto *p = new TPictureBox(logos);
        p->setObjectName(QString::fromLatin1(sName));
        p->setMinimumSize(160, 60);
        p->setToolTip(tr("Double-click to load a picture"));
        ll->addRow(sCaption, p);
        return p;
    };
    cxImageCompanyLogo = logo("cxImageCompanyLogo", tr("Company logo"));
    cxImage2 = logo("cxImage2", tr("Report Cover logo"));
    // Each box starts with a picture drawn from text by BuiltInLogo.
    cxImageCompanyLogo->SetPicture(BuiltInLogo(QStringLiteral("ZUL700")));
    cxImage2->SetPicture(BuiltInLogo(QStringLiteral("ZUL700 Ardevo")));
    col->addWidget(logos);
    // The stretch keeps the groups at the top when the page is taller than they are.
    col->addStretch(1);
    setWidget(body);
    ShowOptions(TDisplayOptions());
}

namespace
{
// The decimal patterns in the order of DecimalCombos.
std::array<QString *, 13> DecimalFields(TDisplayOptions &o)
{
    // Thirteen pointers into o, in the same order as DecimalCombos, so entry i of one list pairs
    // with entry i of the other. Note that cmbSettingsDBCDec pairs with sToTDec and
    // cmbSettingsIntDec with sIoTDec. Reordering one list without the other would write each
    // pattern into the wrong field.
    return {&o.sTimeDec,    &o.sAccDec,      &o.sToTDec,      &o.sIoTDec,      &o.sTempDec,
            &o.sRHDec,      &o.sPresDec,     &o.sLiDec,       &o.sBatDec,      &o.AnalogDec[0],
            &o.AnalogDec[1], &o.AnalogDec[2], &o.AnalogDec[3]};
}
} // namespace

// Eleven combos. ShowOptions and CollectOptions use position k both here and in SensorColors, so
// this order and that array's order must match.
QList<QComboBox *> TOptionsPage::SensorColorCombos() const
{
    // By TChannelKind.
    return {ccmbSensorsTemp,     ccmbSensorsTempP,  ccmbSensorsTempRH, ccmbSensorsPressure,
            ccmbSensorsRH,       ccmbSensorsLight,  ccmbSensorsBattery, ccmbSensorsA1,
            ccmbSensorsA2,       ccmbSensorsA3,     ccmbSensorsA4};
}

// Thirteen combos, paired by position with DecimalFields.
QList<QComboBox *> TOptionsPage::DecimalCombos() const
{
    return {cmbSettingsTimeDec, cmbSettingsAccDec,  cmbSettingsDBCDec, cmbSettingsIntDec,
            cmbSettingsTempDec, cmbSettingsRHDec,   cmbSettingsPresDec, cmbSettingsLiDec,
            cmbSettingsBatDec,  cmbSettingsA1Dec,   cmbSettingsA2Dec,   cmbSettingsA3Dec,
            cmbSettingsA4Dec};
}

// Copies the given options into the controls with FShowing set, so the change signals these
// setters raise do not write back to the document through Bind's handler. Decimal and date
// patterns are chosen by exact text: a pattern that is not in its combo leaves that combo
// unchanged.
void TOptionsPage::ShowOptions(const TDisplayOptions &o)
{
    FShowing = true;
    const auto select = [](QComboBox *pCombo, const QString &sPattern) {
        const int i = pCombo->findText(sPattern);
        if (i >= 0)
            pCombo->setCurrentIndex(i);
    };
    const QList<QComboBox *> combos = DecimalCombos();
    // A copy is needed because DecimalFields takes a non-const reference. Nothing is written
    // through these pointers here; they are only read.
    TDisplayOptions shown = o;
    const auto decimals = DecimalFields(shown);
    for (int i = 0; i < combos.size(); ++i)
        select(combos[i], *decimals[size_t(i)]);
    select(cmbSettingsDateTimeFormat, o.sDateFormat);
    const QList<QComboBox *> colors = SensorColorCombos();
    for (int k = 0; k < colors.size(); ++k) {
        // A colour of the file that the list lacks gets an entry of its own.
        int i = colors[k]->findData(int(o.SensorColors[size_t(k)]));
        if (i < 0)
            i = AddColorItem(colors[k], o.SensorColors[size_t(k)]);
        colors[k]->setCurrentIndex(i);
    }
    // The text is set only when it differs. A refresh through OptionsChanged after a keystroke
    // therefore leaves the edit being typed in untouched.
    if (cxTextEditCompanyName->text() != o.sCompanyName)
        cxTextEditCompanyName->setText(o.sCompanyName);
    chboxDialogConfirmationsSync->setChecked(o.bSyncConfirmations);
    cmbSettingsDefFileFilter->setCurrentIndex(o.iDefFileFilter);
    cxComboSettingsCardsDisplayMode->setCurrentIndex(o.iCardsDisplayMode);
    cmbOrderMostImporantBy->setCurrentIndex(o.iOrderBy);
    chboxShockChartPointAbsorption->setChecked(o.bPointAbsorption);
    chboxLoadAccAlarmFromFile->setChecked(o.bLoadAccAlarmFromFile);
    QLineEdit *names[] = {tedA1Name, tedA2Name, tedA3Name, tedA4Name};
    for (int i = 0; i < ANALOG_CHANNEL_COUNT; ++i)
        if (names[i]->text() != o.AnalogNames[size_t(i)])
            names[i]->setText(o.AnalogNames[size_t(i)]);
    // Cleared again only at the end. An exception thrown in between would leave FShowing set, and
    // Bind's handler would then ignore all further edits.
    FShowing = false;
}

// Starts from Base, so fields this page does not edit keep their values. A colour combo or the
// date combo with no selection also leaves its field as Base has it. Every other control
// overwrites its own field.
TDisplayOptions TOptionsPage::CollectOptions(const TDisplayOptions &Base) const
{
    TDisplayOptions o = Base;
    const QList<QComboBox *> combos = DecimalCombos();
    const auto decimals = DecimalFields(o);
    for (int i = 0; i < combos.size(); ++i)
        *decimals[size_t(i)] = combos[i]->currentText();
    // Only when an entry is selected; otherwise Base's date format stays.
    if (cmbSettingsDateTimeFormat->currentIndex() >= 0)
        o.sDateFormat = cmbSettingsDateTimeFormat->currentText();
    o.sCompanyName = cxTextEditCompanyName->text();
    const QList<QComboBox *> colors = SensorColorCombos();
    for (int k = 0; k < colors.size(); ++k)
        if (colors[k]->currentIndex() >= 0)
            o.SensorColors[size_t(k)] = TColor(colors[k]->currentData().toInt());
    o.bSyncConfirmations = chboxDialogConfirmationsSync->isChecked();
    // These three settings are stored as indices. A combo with no selection yields -1.
    o.iDefFileFilter = cmbSettingsDefFileFilter->currentIndex();
    o.iCardsDisplayMode = cxComboSettingsCardsDisplayMode->currentIndex();
    o.iOrderBy = cmbOrderMostImporantBy->currentIndex();
    o.bPointAbsorption = chboxShockChartPointAbsorption->isChecked();
    o.bLoadAccAlarmFromFile = chboxLoadAccAlarmFromFile->isChecked();
    const QLineEdit *names[] = {tedA1Name, tedA2Name, tedA3Name, tedA4Name};
    for (int i = 0; i < ANALOG_CHANNEL_COUNT; ++i)
        o.AnalogNames[size_t(i)] = names[i]->text();
    return o;
}

// Shows the document's current options, then connects both directions. OptionsChanged refreshes
// the page, and every bound control's change signal runs edited, which collects all the controls
// on top of the document's options and hands the result to SetOptions. Each call adds a full new
// set of connections, so a second call would make every edit be written twice.
void TOptionsPage::Bind(TDocument *pDocument)
{
    ShowOptions(pDocument->Options());
    connect(pDocument, &TDocument::OptionsChanged, this,
            [this, pDocument] { ShowOptions(pDocument->Options()); });
    const auto edited = [this, pDocument] {
        // While ShowOptions is filling the controls, their signals are ignored, so a refresh never
        // turns into a write.
        if (!FShowing)
            pDocument->SetOptions(CollectOptions(pDocument->Options()));
    };
    for (QComboBox *c : DecimalCombos())
        connect(c, &QComboBox::currentIndexChanged, this, edited);
    connect(cmbSettingsDateTimeFormat, &QComboBox::currentIndexChanged, this, edited);
    for (QComboBox *c : SensorColorCombos())
        connect(c, &QComboBox::currentIndexChanged, this, edited);
    // Fires on every keystroke, so each character typed is written to the document at once.
    connect(cxTextEditCompanyName, &QLineEdit::textChanged, this, edited);
    connect(chboxDialogConfirmationsSync, &QCheckBox::toggled, this, edited);
    connect(cmbSettingsDefFileFilter, &QComboBox::currentIndexChanged, this, edited);
    connect(cxComboSettingsCardsDisplayMode, &QComboBox::currentIndexChanged, this, edited);
    connect(cmbOrderMostImporantBy, &QComboBox::currentIndexChanged, this, edited);
    connect(chboxShockChartPointAbsorption, &QCheckBox::toggled, this, edited);
    connect(chboxLoadAccAlarmFromFile, &QCheckBox::toggled, this, edited);
    for (QLineEdit *e : {tedA1Name, tedA2Name, tedA3Name, tedA4Name})
        connect(e, &QLineEdit::textChanged, this, edited);
}
