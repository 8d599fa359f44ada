#include "TPreviewDialogs.h"

#include "TDialogs.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TPageBackgroundDialog::TPageBackgroundDialog(const TPageBackground &Background, QWidget *pParent)
    : QDialog(pParent), FBackground(Background)
{
    setObjectName(QStringLiteral("PageBackgroundDialog"));
    setWindowTitle(tr("Page Background"));
    cbMode = new QComboBox(this);
    cbMode->setObjectName(QStringLiteral("cbBackgroundMode"));
    // In the order of TPageBackground::TMode.
    cbMode->addItems({tr("None"), tr("Colour"), tr("Picture, stretched"), tr("Picture, centred"),
                      tr("Picture, tiled")});
    cbMode->setCurrentIndex(int(Background.Mode));

    edColour = new QLineEdit(Background.Colour.name(), this);
    edColour->setObjectName(QStringLiteral("edBackgroundColour"));
    edColour->setPlaceholderText(QStringLiteral("#RRGGBB"));
    auto *pick = new QPushButton(tr("Choose..."), this);
    pick->setObjectName(QStringLiteral("btnBackgroundColour"));
    connect(pick, &QPushButton::clicked, this, [this] {
        const QColor c = QColorDialog::getColor(QColor::fromString(edColour->text()), this);
        if (c.isValid())
            edColour->setText(c.name());
    });
    auto *colourRow = new QHBoxLayout;
    colourRow->addWidget(edColour, 1);
    colourRow->addWidget(pick);

    edPicture = new QLineEdit(this);
    edPicture->setObjectName(QStringLiteral("edBackgroundPicture"));
    auto *browse = new QPushButton(tr("Browse..."), this);
    browse->setObjectName(QStringLiteral("btnBackgroundPicture"));
    connect(browse, &QPushButton::clicked, this, [this] {
        TFileDialogRequest req;
        req.Filters = ParseFileFilters(tr("Pictures (*.png;*.jpg;*.jpeg;*.bmp)|*.png;*.jpg;*.jpeg;"
                                          "*.bmp"));
        req.sStartFolder = DialogStartFolder(edPicture->text());
        const QString path = TDialogs::Instance().OpenFile(req);
        if (!path.isEmpty())
            edPicture->setText(path);
    });
    auto *pictureRow = new QHBoxLayout;
    pictureRow->addWidget(edPicture, 1);
    pictureRow->addWidget(browse);

    lblError = new QLabel(this);
    lblError->setObjectName(QStringLiteral("lblBackgroundError"));
    lblError->setTextFormat(Qt::PlainText);
    lblError->setStyleSheet(QStringLiteral("color: #c00000;"));
    lblError->hide();

    Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(Buttons, &QDialogButtonBox::accepted, this, &TPageBackgroundDialog::OkClick);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *form = new QFormLayout;
    form->addRow(tr("Background:"), cbMode);
    form->addRow(tr("Colour:"), colourRow);
    form->addRow(tr("Picture:"), pictureRow);
    auto *l = new QVBoxLayout(this);
    l->addLayout(form);
    l->addWidget(lblError);
    l->addWidget(Buttons);
    connect(cbMode, &QComboBox::currentIndexChanged, this, &TPageBackgroundDialog::UpdateEnabled);
    UpdateEnabled();
}

void TPageBackgroundDialog::UpdateEnabled()
{
    const int mode = cbMode->currentIndex();
    edColour->setEnabled(mode == TPageBackground::SolidColour);
    edPicture->setEnabled(mode >= TPageBackground::Stretched);
}

void TPageBackgroundDialog::OkClick()
{
    TPageBackground b = FBackground;
    b.Mode = TPageBackground::TMode(cbMode->currentIndex());
    const auto fail = [this](const QString &sText) {
        lblError->setText(sText);
        lblError->show();
    };
    if (b.Mode == TPageBackground::SolidColour) {
        const QColor c = QColor::fromString(edColour->text().trimmed());
        if (!c.isValid())
            return fail(tr("\"%1\" is not a colour: type it as #RRGGBB.").arg(edColour->text()));
        b.Colour = c;
    } else if (b.Mode >= TPageBackground::Stretched && !edPicture->text().isEmpty()) {
        QImageReader reader(edPicture->text());
        const QImage picture = reader.read();
        if (picture.isNull())
            return fail(tr("The picture could not be read: %1").arg(reader.errorString()));
        b.Picture = picture;
    } else if (b.Mode >= TPageBackground::Stretched && b.Picture.isNull()) {
        return fail(tr("Choose a picture file."));
    }
    FBackground = b;
    accept();
}

TPreviewPreferencesDialog::TPreviewPreferencesDialog(const TPreviewPreferences &Preferences,
                                                     QWidget *pParent)
    : QDialog(pParent)
{
    setObjectName(QStringLiteral("PreviewPreferencesDialog"));
    setWindowTitle(tr("Preferences"));
    cbUnit = new QComboBox(this);
    cbUnit->setObjectName(QStringLiteral("cbMeasureUnit"));
    cbUnit->addItems({tr("Millimetres"), tr("Inches")});
    cbUnit->setCurrentIndex(Preferences.Unit == TMeasureUnit::Inch ? 1 : 0);
    chkShowMargins = new QCheckBox(tr("Show margins on the pages"), this);
    chkShowMargins->setObjectName(QStringLiteral("chkShowMargins"));
    chkShowMargins->setChecked(Preferences.bShowMargins);
    cbZoom = new QComboBox(this);
    cbZoom->setObjectName(QStringLiteral("cbOpeningZoom"));
    // In the order of TPreviewPreferences::TOpeningZoom.
    cbZoom->addItems({tr("Page width"), tr("Whole page")});
    cbZoom->setCurrentIndex(int(Preferences.Zoom));
    Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *form = new QFormLayout;
    form->addRow(tr("Measurement units:"), cbUnit);
    form->addRow(QString(), chkShowMargins);
    form->addRow(tr("Zoom on opening:"), cbZoom);
    auto *l = new QVBoxLayout(this);
    l->addLayout(form);
    l->addWidget(Buttons);
}

TPreviewPreferences TPreviewPreferencesDialog::Preferences() const
{
    TPreviewPreferences p;
    p.Unit = cbUnit->currentIndex() == 1 ? TMeasureUnit::Inch : TMeasureUnit::Millimetre;
    p.bShowMargins = chkShowMargins->isChecked();
    p.Zoom = TPreviewPreferences::TOpeningZoom(cbZoom->currentIndex());
    return p;
}

namespace
{

const QPageSize::PageSizeId Papers[] = {QPageSize::A4, QPageSize::A3, QPageSize::A5,
                                        QPageSize::Letter, QPageSize::Legal};

} // namespace

TPageSetupDialog::TPageSetupDialog(const QPageLayout &Layout, TMeasureUnit Unit, QWidget *pParent)
    : QDialog(pParent), FUnit(Unit)
{
    setObjectName(QStringLiteral("PageSetupDialog"));
    setWindowTitle(tr("Page Setup"));
    cbPaper = new QComboBox(this);
    cbPaper->setObjectName(QStringLiteral("cbPaper"));
    for (QPageSize::PageSizeId id : Papers)
        cbPaper->addItem(QPageSize::name(id), int(id));
    const int paper = cbPaper->findData(int(Layout.pageSize().id()));
    if (paper < 0) // paper of its own, chosen at the printer
        cbPaper->addItem(Layout.pageSize().name(), int(Layout.pageSize().id()));
    cbPaper->setCurrentIndex(paper < 0 ? cbPaper->count() - 1 : paper);
    cbOrientation = new QComboBox(this);
    cbOrientation->setObjectName(QStringLiteral("cbOrientation"));
    cbOrientation->addItems({tr("Portrait"), tr("Landscape")});
    cbOrientation->setCurrentIndex(Layout.orientation() == QPageLayout::Landscape ? 1 : 0);

    const QMarginsF m = Layout.margins(QPageLayout::Millimeter);
    const auto spin = [this, Unit](const char *sName, double dMm) {
        auto *s = new QDoubleSpinBox(this);
        s->setObjectName(QString::fromLatin1(sName));
        s->setDecimals(UnitDecimals(Unit));
        s->setRange(0, MmToUnit(200, Unit));
        s->setSingleStep(Unit == TMeasureUnit::Inch ? 0.1 : 1);
        s->setSuffix(UnitSuffix(Unit));
        s->setValue(MmToUnit(dMm, Unit));
        return s;
    };
    edLeft = spin("edMarginLeft", m.left());
    edTop = spin("edMarginTop", m.top());
    edRight = spin("edMarginRight", m.right());
    edBottom = spin("edMarginBottom", m.bottom());

    auto *error = new QLabel(this);
    error->setObjectName(QStringLiteral("lblPageSetupError"));
    error->setStyleSheet(QStringLiteral("color: #c00000;"));
    error->hide();
    Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(Buttons, &QDialogButtonBox::accepted, this, [this, error] {
        const QPageLayout l = this->Layout();
        const QSizeF paper = l.fullRect(QPageLayout::Millimeter).size();
        const QMarginsF m = l.margins(QPageLayout::Millimeter);
        if (paper.width() - m.left() - m.right() < MIN_BODY_MM ||
            paper.height() - m.top() - m.bottom() < MIN_BODY_MM) {
            error->setText(tr("The margins leave no room on the paper."));
            error->show();
            return;
        }
        accept();
    });
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *form = new QFormLayout;
    form->addRow(tr("Paper:"), cbPaper);
    form->addRow(tr("Orientation:"), cbOrientation);
    form->addRow(tr("Left margin:"), edLeft);
    form->addRow(tr("Top margin:"), edTop);
    form->addRow(tr("Right margin:"), edRight);
    form->addRow(tr("Bottom margin:"), edBottom);
    auto *l = new QVBoxLayout(this);
    l->addLayout(form);
    l->addWidget(error);
    l->addWidget(Buttons);
}

QPageLayout TPageSetupDialog::Layout() const
{
    const QPageSize size(QPageSize::PageSizeId(cbPaper->currentData().toInt()));
    QPageLayout layout(
        size, cbOrientation->currentIndex() == 1 ? QPageLayout::Landscape : QPageLayout::Portrait,
        QMarginsF(UnitToMm(edLeft->value(), FUnit), UnitToMm(edTop->value(), FUnit),
                  UnitToMm(edRight->value(), FUnit), UnitToMm(edBottom->value(), FUnit)),
        QPageLayout::Millimeter);
    layout.setMode(QPageLayout::FullPageMode);
    return layout;
}
