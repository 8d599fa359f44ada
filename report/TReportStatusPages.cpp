/*
 * Builds the widgets of the report's cover page and main page from shared helpers: named
 * plain-text labels, captioned form rows, the mission info and details groups, a two-column sensor
 * status grid and the logger configuration group. Because both pages use the same helpers, the
 * cover mirrors the main page's mission texts, status images and configuration rows under its own
 * object names. Only the main page adds the shock events summary, with its chart picture and a
 * top-ten grid over the given dataset, and one summary group per channel, stored in Summaries by
 * channel kind. The time-filtering notice, the no-configuration notice and every channel group
 * start hidden, and the view shows them later.
 */
#include "TReportStatusPages.h"

#include "TStatusImages.h"
#include "TTopTenGrid.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace
{

QLabel *NamedLabel(const QString &sName, QWidget *pParent)
{
    auto *l = new QLabel(pParent);
    l->setObjectName(sName);
    // Plain text makes titles and other strings taken from the file show literally instead of
    // being read as rich text.
    l->setTextFormat(Qt::PlainText);
    return l;
}

// "Sensor Status": four rows of two captioned images.
QGroupBox *StatusGroup(QWidget *pParent, TImageLabel *const (&Images)[8])
{
    // The captions pair by index with the eight images the caller passes, so callers must order
    // their images the same way.
    static const char *const Captions[] = {"Acceleration",   "Light",          "Temperature",
                                           "Pressure",       "Temperature RH", "Humidity",
                                           "Temperature P.", "Additional"};
    auto *g = new QGroupBox(QObject::tr("Sensor Status"), pParent);
    auto *grid = new QGridLayout(g);
    for (int i = 0; i < 8; ++i) {
        // Two captioned images per row: index i goes to row i/2, caption column 0 or 2 and image
        // column 1 or 3. For example, i=5 (Humidity) lands in row 2, caption column 2, image
        // column 3.
        const int row = i / 2, col = (i % 2) * 2;
        // The images are created without a parent, and this makes the group box their parent.
        Images[i]->setParent(g);
        grid->addWidget(new QLabel(QObject::tr(Captions[i]), g), row, col);
        grid->addWidget(Images[i], row, col + 1);
    }
    return g;
}

QLabel *Row(QFormLayout *pForm, const QString &sCaption, const QString &sName)
{
    // The label is parented to the form's widget, so the form must already be installed on a
    // widget, as every caller here does by building it on its group box.
    QWidget *parent = pForm->parentWidget();
    QLabel *l = NamedLabel(sName, parent);
    // Word wrap lets a long value break over several lines.
    l->setWordWrap(true);
    pForm->addRow(sCaption, l);
    return l;
}

// "REPORT MADE USING TIME FILTERING", hidden until a report window differs from the file.
QWidget *FilteredItem(QFormLayout *pForm, const QString &sItem, const QString &sLabel)
{
    QLabel *l = NamedLabel(sLabel, pForm->parentWidget());
    l->setObjectName(sItem);
    l->setText(QObject::tr("REPORT MADE USING TIME FILTERING"));
    // Dark red and bold so the notice stands out among the mission rows.
    l->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
    // Added as a caption-less row spanning the whole form.
    pForm->addRow(l);
    l->hide();
    return l;
}

// The two mission groups and their forms, returned so each page can add rows with its own object
// names.
struct TMissionGroups {
    QGroupBox *pInfo, *pDetails;
    QFormLayout *pInfoForm, *pDetailsForm;
};

TMissionGroups MissionGroups(QWidget *pParent)
{
    TMissionGroups g;
    g.pInfo = new QGroupBox(QObject::tr("Mission Info"), pParent);
    g.pInfoForm = new QFormLayout(g.pInfo);
    g.pDetails = new QGroupBox(QObject::tr("Mission Details"), pParent);
    // Only the details group is named here, and it gets the same name on both pages. The main page
    // names its info group itself.
    g.pDetails->setObjectName(QStringLiteral("dxMissionDetailsGroup"));
    g.pDetailsForm = new QFormLayout(g.pDetails);
    return g;
}

// The configuration group, its no-configuration notice and the five value labels in the Captions
// order.
struct TConfigLabels {
    QGroupBox *pGroup;
    QLabel *pNone;
    QLabel *Labels[5];
};

// Names holds the object names of the five rows in the order firmware, shock control, record
// control, environmental data, options.
TConfigLabels ConfigGroup(QWidget *pParent, const char *const (&Names)[5])
{
    static const char *const Captions[] = {"Logger firmware:", "Shock control:",
                                           "Record control:", "Enviromental data:", "Options:"};
    TConfigLabels c;
    c.pGroup = new QGroupBox(QObject::tr("Data Logger Configuration"), pParent);
    auto *form = new QFormLayout(c.pGroup);
    // The notice has no object name and starts hidden. ShowMissionTexts shows it only for a file
    // without configuration.
    c.pNone = NamedLabel(QString(), c.pGroup);
    c.pNone->setText(QObject::tr("The file has no configuration options to display."));
    form->addRow(c.pNone);
    c.pNone->hide();
    for (int i = 0; i < 5; ++i)
        c.Labels[i] = Row(form, QObject::tr(Captions[i]), QString::fromLatin1(Names[i]));
    return c;
}

} // namespace

// Lays out the main page from top to bottom: mission info and details side by side with the status
// grid, the configuration, the shock events summary, then the ten channel summary groups and a
// closing stretch. pTopTen goes straight to the top-ten grid.
TReportMainPage::TReportMainPage(TClientDataSet *pTopTen, QWidget *pParent) : QWidget(pParent)
{
    setObjectName(QStringLiteral("pnlReportMain"));
    auto *outer = new QVBoxLayout(this);
    // Zero margins let the inner container fill the page.
    outer->setContentsMargins(0, 0, 0, 0);
    dxLayoutControl1 = new QWidget(this);
    dxLayoutControl1->setObjectName(QStringLiteral("dxLayoutControl1"));
    outer->addWidget(dxLayoutControl1);
    auto *col = new QVBoxLayout(dxLayoutControl1);

    auto *top = new QHBoxLayout;
    const TMissionGroups mission = MissionGroups(dxLayoutControl1);
    lblMissionTitle = Row(mission.pInfoForm, tr("Title:"), QStringLiteral("lblMissionTitle"));
    lblMissionOperator =
        Row(mission.pInfoForm, tr("Operator:"), QStringLiteral("lblMissionOperator"));
    LblMissionID = Row(mission.pInfoForm, tr("ID:"), QStringLiteral("LblMissionID"));
    dxLayoutItemReportIsFiltered = FilteredItem(
        mission.pInfoForm, QStringLiteral("dxLayoutItemReportIsFiltered"), QStringLiteral("Label2"));
    LblBeginTime = Row(mission.pDetailsForm, tr("Begin Time:"), QStringLiteral("LblBeginTime"));
    LblEndTime = Row(mission.pDetailsForm, tr("End Time:"), QStringLiteral("LblEndTime"));
    LblEventsNo = Row(mission.pDetailsForm, tr("No. of Events:"), QStringLiteral("LblEventsNo"));
    lblTotalIntensity =
        Row(mission.pDetailsForm, tr("Total Intensity:"), QStringLiteral("lblTotalIntensity"));
    mission.pInfo->setObjectName(QStringLiteral("dxMissionInfoGroup"));
    top->addWidget(mission.pInfo, 1);
    top->addWidget(mission.pDetails, 1);

    // These are created without a parent; StatusGroup makes them children of its group box.
    Image2 = new TImageLabel(QStringLiteral("Image2"));
    Image5 = new TImageLabel(QStringLiteral("Image5"));
    Image3 = new TImageLabel(QStringLiteral("Image3"));
    Image8 = new TImageLabel(QStringLiteral("Image8"));
    Image7 = new TImageLabel(QStringLiteral("Image7"));
    Image4 = new TImageLabel(QStringLiteral("Image4"));
    Image6 = new TImageLabel(QStringLiteral("Image6"));
    Image13 = new TImageLabel(QStringLiteral("Image13"));
    // The order must match StatusGroup's captions: Image2 acceleration, Image5 light, Image3
    // temperature, Image8 pressure, Image7 temperature RH, Image4 humidity, Image6 temperature P.,
    // Image13 additional. TReportView::StatusImages relies on the same pairing.
    TImageLabel *const images[8] = {Image2, Image5, Image3, Image8,
                                    Image7, Image4, Image6, Image13};
    QGroupBox *status = StatusGroup(dxLayoutControl1, images);
    status->setObjectName(QStringLiteral("dxSensorDetailsGroup"));
    top->addWidget(status);
    col->addLayout(top);

    static const char *const configNames[5] = {"RepLblConfigLoggerFirmware", "RepLblConfigShockCtrl",
                                               "RepLblConfigRecCtrl", "RepLblConfigEnvData",
                                               "RepLblConfigOptions"};
    const TConfigLabels config = ConfigGroup(dxLayoutControl1, configNames);
    // The five labels come back in configNames order, so index 0 is the firmware row and index 4
    // the options row.
    lblNoConfiguration = config.pNone;
    RepLblConfigLoggerFirmware = config.Labels[0];
    RepLblConfigShockCtrl = config.Labels[1];
    RepLblConfigRecCtrl = config.Labels[2];
    RepLblConfigEnvData = config.Labels[3];
    RepLblConfigOptions = config.Labels[4];
    config.pGroup->setObjectName(QStringLiteral("dxLayoutGroup2"));
    col->addWidget(config.pGroup);

    dxLayoutGroup15 = new QGroupBox(tr("Shock Events Summary"), dxLayoutControl1);
    dxLayoutGroup15->setObjectName(QStringLiteral("dxLayoutGroup15"));
    auto *summary = new QVBoxLayout(dxLayoutGroup15);
    // Receives the events chart picture through SetEventsPicture.
    Image10 = NamedLabel(QStringLiteral("Image10"), dxLayoutGroup15);
    summary->addWidget(Image10);
    auto *topTen = new QGroupBox(tr("The 10 most important Shock Events"), dxLayoutGroup15);
    auto *tl = new QVBoxLayout(topTen);
    // The grid shows the rows of the dataset passed to the constructor.
    cxGrid1 = new TTopTenGrid(pTopTen, topTen);
    tl->addWidget(cxGrid1);
    summary->addWidget(topTen);
    col->addWidget(dxLayoutGroup15);

    // The channels' summaries, in the page's order.
    using K = TChannelKind;
    // The array's order is the order of the groups down the page. The suffix builds every object
    // name: for example {K::TempRH, "TRH"} gives the group dxLayoutGroupReportTRH, the picture
    // imgReportTRHChart and labels such as lblReportSensorsTRHTotalMes.
    static const std::pair<K, const char *> groups[] = {
        {K::Temp, "T"},  {K::TempP, "TP"}, {K::TempRH, "TRH"}, {K::RH, "RH"}, {K::Pressure, "P"},
        {K::Light, "L"}, {K::A1, "A1"},    {K::A2, "A2"},      {K::A3, "A3"}, {K::A4, "A4"}};
    // Looked up with at(), which throws for a kind missing from this map, so the map and the
    // groups array must list the same kinds.
    static const std::map<K, const char *> captions = {
        {K::Temp, "Temperature Summary"}, {K::TempP, "Temperature Pressure Summary"},
        {K::TempRH, "Temperature RH Summary"}, {K::RH, "Humidity Summary"},
        {K::Pressure, "Pressure Summary"}, {K::Light, "Light Summary"},
        {K::A1, "A1 Summary"}, {K::A2, "A2 Summary"}, {K::A3, "A3 Summary"}, {K::A4, "A4 Summary"}};
    for (const auto &[kind, part] : groups) {
        const QString p = QString::fromLatin1(part);
        TSummaryGroup g;
        g.pGroup = new QGroupBox(tr(captions.at(kind)), dxLayoutControl1);
        g.pGroup->setObjectName(QStringLiteral("dxLayoutGroupReport") + p);
        auto *v = new QVBoxLayout(g.pGroup);
        g.pPicture = NamedLabel(QStringLiteral("imgReport%1Chart").arg(p), g.pGroup);
        v->addWidget(g.pPicture);
        auto *info = new QGroupBox(tr("Measurement information"), g.pGroup);
        auto *form = new QFormLayout(info);
        // The prefix joins the row names below, so the five labels of one channel share the
        // channel's suffix.
        const QString prefix = QStringLiteral("lblReportSensors") + p;
        g.pTotalMes = Row(form, tr("Total number of measurements:"), prefix + "TotalMes");
        g.pAlarmCrossedTimes =
            Row(form, tr("Measurements outside the alarm limits:"), prefix + "AlarmCrossedTimes");
        g.pAlarmTimeSpent =
            Row(form, tr("Time spent outside the alarm limits:"), prefix + "AlarmTimeSpent");
        g.pHiVal = Row(form, tr("Highest measured value:"), prefix + "HiVal");
        g.pLowVal = Row(form, tr("Lowest measured value:"), prefix + "LowVal");
        v->addWidget(info);
        // Hidden until ShowSummary is given this channel as present.
        g.pGroup->hide();
        col->addWidget(g.pGroup);
        // Keyed by kind so ShowSummary and SetSummaryPicture can find the group. A kind with no
        // entry is ignored by both.
        Summaries[kind] = g;
    }
    // The stretch keeps the groups packed at the top when the page is taller than its content.
    col->addStretch(1);
}

// Lays out the cover: logo, fixed title, the mission groups beside the status grid, and the
// configuration. It has no events or channel summaries.
TReportCoverPage::TReportCoverPage(QWidget *pParent) : QWidget(pParent)
{
    setObjectName(QStringLiteral("pnlReportCover"));
    auto *col = new QVBoxLayout(this);
    imgReportCoverLogo = NamedLabel(QStringLiteral("imgReportCoverLogo"), this);
    col->addWidget(imgReportCoverLogo);
    auto *title = NamedLabel(QStringLiteral("Label13"), this);
    title->setText(tr("Mission Report"));
    col->addWidget(title);

    auto *row = new QHBoxLayout;
    const TMissionGroups mission = MissionGroups(this);
    lblReportCoverMissionTitle =
        Row(mission.pInfoForm, tr("Title:"), QStringLiteral("lblReportCoverMissionTitle"));
    lblReportCoverMissionOperator =
        Row(mission.pInfoForm, tr("Operator:"), QStringLiteral("lblReportCoverMissionOperator"));
    lblReportCoverMissionID =
        Row(mission.pInfoForm, tr("ID:"), QStringLiteral("lblReportCoverMissionID"));
    dxLayoutItemReportIsFilteredCover =
        FilteredItem(mission.pInfoForm, QStringLiteral("dxLayoutItemReportIsFilteredCover"),
                     QStringLiteral("Label3"));
    lblReportCoverMissionBegin =
        Row(mission.pDetailsForm, tr("Begin Time:"), QStringLiteral("lblReportCoverMissionBegin"));
    lblReportCoverMissionEnd =
        Row(mission.pDetailsForm, tr("End Time:"), QStringLiteral("lblReportCoverMissionEnd"));
    lblReportCoverMissionShocks = Row(mission.pDetailsForm, tr("No. of Events:"),
                                      QStringLiteral("lblReportCoverMissionShocks"));
    lblReportCoverTotalIntensity = Row(mission.pDetailsForm, tr("Total Intensity:"),
                                       QStringLiteral("lblReportCoverTotalIntensity"));
    row->addWidget(mission.pInfo, 1);
    row->addWidget(mission.pDetails, 1);

    imgReportCoverStatusAcc = new TImageLabel(QStringLiteral("imgReportCoverStatusAcc"));
    imgReportCoverStatusL = new TImageLabel(QStringLiteral("imgReportCoverStatusL"));
    imgReportCoverStatusT = new TImageLabel(QStringLiteral("imgReportCoverStatusT"));
    imgReportCoverStatusP = new TImageLabel(QStringLiteral("imgReportCoverStatusP"));
    imgReportCoverStatusTRH = new TImageLabel(QStringLiteral("imgReportCoverStatusTRH"));
    imgReportCoverStatusRH = new TImageLabel(QStringLiteral("imgReportCoverStatusRH"));
    imgReportCoverStatusTP = new TImageLabel(QStringLiteral("imgReportCoverStatusTP"));
    imgReportCoverStatusAn = new TImageLabel(QStringLiteral("imgReportCoverStatusAn"));
    // Same order as StatusGroup's captions, matching the pairing in TReportView::StatusImages.
    TImageLabel *const images[8] = {imgReportCoverStatusAcc, imgReportCoverStatusL,
                                    imgReportCoverStatusT,   imgReportCoverStatusP,
                                    imgReportCoverStatusTRH, imgReportCoverStatusRH,
                                    imgReportCoverStatusTP,  imgReportCoverStatusAn};
    row->addWidget(StatusGroup(this, images));
    col->addLayout(row);
    // Leaves a fixed 16-pixel gap between the mission row and the configuration group.
    col->addSpacing(16);
    static const char *const configNames[5] = {
        "lblReportCoverConfFirmware", "lblReportCoverConfShockCtrl", "lblReportCoverConfRecordCtrl",
        "lblReportCoverConfEnv", "lblReportCoverConfOptions"};
    const TConfigLabels config = ConfigGroup(this, configNames);
    lblNoConfigurationCover = config.pNone;
    lblReportCoverConfFirmware = config.Labels[0];
    lblReportCoverConfShockCtrl = config.Labels[1];
    lblReportCoverConfRecordCtrl = config.Labels[2];
    lblReportCoverConfEnv = config.Labels[3];
    lblReportCoverConfOptions = config.Labels[4];
    col->addWidget(config.pGroup);
    col->addStretch(1);
}
