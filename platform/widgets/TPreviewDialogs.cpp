/*
 * Three modal dialogs of the print preview: the page background, the preview preferences and the
 * page setup. Each is built from a copy of its settings; the edited result is read back after
 * accept, from FBackground or through Preferences, Style and Layout. The OK buttons of the
 * background and page-setup dialogs go to OkClick, which validates the input and shows the problem
 * in a red label instead of closing. Combo box indices are cast directly to and from enum values,
 * so the order of the items must match the order of the enums.
 */
#include "TPreviewDialogs.h"

#include "TDialogs.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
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
    // The index is the enum value, so a new mode needs an item at the same position.
    cbMode->setCurrentIndex(int(Background.Mode));

    edColour = new QLineEdit(Background.Colour.name(), this);
    edColour->setObjectName(QStringLiteral("edBackgroundColour"));
    edColour->setPlaceholderText(QStringLiteral("#RRGGBB"));
    auto *pick = new QPushButton(tr("Choose..."), this);
    pick->setObjectName(QStringLiteral("btnBackgroundColour"));
    connect(pick, &QPushButton::clicked, this, [this] {
        // Cancelling the colour dialog returns an invalid colour, so the typed text stays as it
        // was.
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
        // The single "caption|patterns" string parses into one filter.
        req.Filters = ParseFileFilters(tr("Pictures (*.png;*.jpg;*.jpeg;*.bmp)|*.png;*.jpg;*.jpeg;"
                                          "*.bmp"));
        req.sStartFolder = DialogStartFolder(edPicture->text());
        // Goes through the installed dialogs object, so tests can answer the file dialog.
        const QString path = TDialogs::Instance().OpenFile(req);
        if (!path.isEmpty())
            edPicture->setText(path);
    });
    auto *pictureRow = new QHBoxLayout;
    pictureRow->addWidget(edPicture, 1);
    pictureRow->addWidget(browse);

    lblError = new QLabel(this);
    lblError->setObjectName(QStringLiteral("lblBackgroundError"));
    // Plain text, so a typed path or colour that contains markup is shown literally.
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
    // Run once here so the enabled state matches the starting mode before any change is made.
    UpdateEnabled();
}

void TPageBackgroundDialog::UpdateEnabled()
{
    const int mode = cbMode->currentIndex();
    // Relies on the enum order: the colour field is live only for SolidColour, and the picture
    // field for Stretched and every mode after it.
    edColour->setEnabled(mode == TPageBackground::SolidColour);
    edPicture->setEnabled(mode >= TPageBackground::Stretched);
}

void TPageBackgroundDialog::OkClick()
{
    // Works on a copy, so a rejected input leaves FBackground as it was. fail returns before
    // accept, which keeps the dialog open.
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
    // Inch maps to index 1; every other unit shows as millimetres.
    cbUnit->setCurrentIndex(Preferences.Unit == TMeasureUnit::Inch ? 1 : 0);
    chkShowMargins = new QCheckBox(tr("Show margins on the pages"), this);
    chkShowMargins->setObjectName(QStringLiteral("chkShowMargins"));
    chkShowMargins->setChecked(Preferences.bShowMargins);
    cbZoom = new QComboBox(this);
    cbZoom->setObjectName(QStringLiteral("cbOpeningZoom"));
    // In the order of TPreviewPreferences::TOpeningZoom.
    cbZoom->addItems({tr("Page width"), tr("Whole page")});
    // The index is the TOpeningZoom value.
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
    // Starts from a default-constructed value, so any field this dialog has no control for takes
    // its default, not the value the dialog was opened with.
    TPreviewPreferences p;
    p.Unit = cbUnit->currentIndex() == 1 ? TMeasureUnit::Inch : TMeasureUnit::Millimetre;
    p.bShowMargins = chkShowMargins->isChecked();
    p.Zoom = TPreviewPreferences::TOpeningZoom(cbZoom->currentIndex());
    return p;
}

namespace
{

// The papers always offered, in this order. Another size appears only when the incoming layout
// already uses it.
const QPageSize::PageSizeId Papers[] = {QPageSize::A4, QPageSize::A3, QPageSize::A5,
                                        QPageSize::Letter, QPageSize::Legal};

} // namespace

TPageSetupDialog::TPageSetupDialog(const QPageLayout &Layout, TMeasureUnit Unit,
                                   const TPrintStyleOptions *pStyle, QWidget *pParent)
    : QDialog(pParent), FUnit(Unit), FStyle(pStyle ? *pStyle : TPrintStyleOptions()),
      FHasStyle(pStyle != nullptr)
{
    setObjectName(QStringLiteral("PageSetupDialog"));
    setWindowTitle(FHasStyle && !FStyle.sCaption.isEmpty()
                       ? tr("Page Setup - %1").arg(FStyle.sCaption)
                       : tr("Page Setup"));
    cbPaper = new QComboBox(this);
    cbPaper->setObjectName(QStringLiteral("cbPaper"));
    for (QPageSize::PageSizeId id : Papers)
        cbPaper->addItem(QPageSize::name(id), int(id));
    // Item data holds the PageSizeId, so the lookup is by id. A layout on B5, for example, finds
    // nothing, gets B5 appended as the last item, and that item is selected.
    const int paper = cbPaper->findData(int(Layout.pageSize().id()));
    if (paper < 0) // paper of its own, chosen at the printer
        cbPaper->addItem(Layout.pageSize().name(), int(Layout.pageSize().id()));
    cbPaper->setCurrentIndex(paper < 0 ? cbPaper->count() - 1 : paper);
    cbOrientation = new QComboBox(this);
    cbOrientation->setObjectName(QStringLiteral("cbOrientation"));
    cbOrientation->addItems({tr("Portrait"), tr("Landscape")});
    cbOrientation->setCurrentIndex(Layout.orientation() == QPageLayout::Landscape ? 1 : 0);

    // Margins are read in millimetres and shown in the chosen unit; Layout converts them back.
    const QMarginsF m = Layout.margins(QPageLayout::Millimeter);
    const auto spin = [this, Unit](const char *sName, double dMm) {
        auto *s = new QDoubleSpinBox(this);
        s->setObjectName(QString::fromLatin1(sName));
        s->setDecimals(UnitDecimals(Unit));
        // The upper bound is 200 mm expressed in the display unit. A step is 0.1 in inches,
        // otherwise 1.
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

    lblError = new QLabel(this);
    lblError->setObjectName(QStringLiteral("lblPageSetupError"));
    lblError->setTextFormat(Qt::PlainText);
    lblError->setWordWrap(true);
    lblError->setStyleSheet(QStringLiteral("color: #c00000;"));
    lblError->hide();
    Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(Buttons, &QDialogButtonBox::accepted, this, &TPageSetupDialog::OkClick);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *page = new QWidget(this);
    auto *form = new QFormLayout(page);
    form->addRow(tr("Paper:"), cbPaper);
    form->addRow(tr("Orientation:"), cbOrientation);
    form->addRow(tr("Left margin:"), edLeft);
    form->addRow(tr("Top margin:"), edTop);
    form->addRow(tr("Right margin:"), edRight);
    form->addRow(tr("Bottom margin:"), edBottom);
    Tabs = new QTabWidget(this);
    Tabs->setObjectName(QStringLiteral("tabsPageSetup"));
    Tabs->addTab(page, tr("Page"));

    // The style editors exist only in this branch, so every later use of them is guarded by
    // FHasStyle.
    if (FHasStyle) {
        edCaption = new QLineEdit(FStyle.sCaption, this);
        edCaption->setObjectName(QStringLiteral("edStyleCaption"));
        chkCentreHorizontally = new QCheckBox(tr("Horizontally"), this);
        chkCentreHorizontally->setObjectName(QStringLiteral("chkCentreHorizontally"));
        chkCentreHorizontally->setChecked(FStyle.bCentreHorizontally);
        chkCentreVertically = new QCheckBox(tr("Vertically"), this);
        chkCentreVertically->setObjectName(QStringLiteral("chkCentreVertically"));
        chkCentreVertically->setChecked(FStyle.bCentreVertically);
        auto *centre = new QHBoxLayout;
        centre->addWidget(chkCentreHorizontally);
        centre->addWidget(chkCentreVertically);
        centre->addStretch(1);
        cbPageOrder = new QComboBox(this);
        cbPageOrder->setObjectName(QStringLiteral("cbPageOrder"));
        // In the order of TPageOrder.
        cbPageOrder->addItems({tr("Over, then down"), tr("Down, then over")});
        cbPageOrder->setCurrentIndex(int(FStyle.PageOrder));
        cbShading = new QComboBox(this);
        cbShading->setObjectName(QStringLiteral("cbShading"));
        // In the order of TShading.
        cbShading->addItems({tr("Colour"), tr("Grey")});
        cbShading->setCurrentIndex(int(FStyle.Shading));
        // Inserted at row 0 so the caption stands above the paper.
        form->insertRow(0, tr("Style caption:"), edCaption);
        form->addRow(tr("Centre on page:"), centre);
        form->addRow(tr("Page order:"), cbPageOrder);
        form->addRow(tr("Shading:"), cbShading);

        const QStringList families = QFontDatabase::families();
        // Builds the group box for one band and fills the editor pointers in e. sName is both the
        // box title and part of each object name, as in "edHeaderBackground".
        const auto band = [&](TBandEditors &e, const TTitleBandStyle &b, const QString &sName) {
            auto *box = new QGroupBox(sName, this);
            auto *f = new QFormLayout(box);
            const QString prefix = sName;
            e.edBackground =
                new QLineEdit(b.Background.isValid() ? b.Background.name() : QString(), box);
            e.edBackground->setObjectName(QStringLiteral("ed%1Background").arg(prefix));
            e.edBackground->setPlaceholderText(tr("none (#RRGGBB for a colour)"));
            auto *pick = new QPushButton(tr("Choose..."), box);
            pick->setObjectName(QStringLiteral("btn%1Background").arg(prefix));
            QLineEdit *edit = e.edBackground;
            // Captures the line edit itself rather than the lambda's reference parameter e.
            connect(pick, &QPushButton::clicked, this, [this, edit] {
                const QColor c = QColorDialog::getColor(QColor::fromString(edit->text()), this);
                if (c.isValid())
                    edit->setText(c.name());
            });
            auto *row = new QHBoxLayout;
            row->addWidget(e.edBackground, 1);
            row->addWidget(pick);
            e.cbFont = new QComboBox(box);
            e.cbFont->setObjectName(QStringLiteral("cb%1Font").arg(prefix));
            e.cbFont->setEditable(true);
            // Editable, so a family that is not listed can be typed; NoInsert keeps typed names
            // out of the list.
            e.cbFont->setInsertPolicy(QComboBox::NoInsert);
            e.cbFont->addItems(families);
            e.cbFont->setCurrentText(b.sFont);
            e.edFontSize = new QSpinBox(box);
            e.edFontSize->setObjectName(QStringLiteral("ed%1FontSize").arg(prefix));
            // setValue clamps a stored size outside 4..72 to the nearer end.
            e.edFontSize->setRange(4, 72);
            e.edFontSize->setSuffix(tr(" px"));
            e.edFontSize->setValue(b.iFontPixels);
            e.chkBold = new QCheckBox(tr("Bold"), box);
            e.chkBold->setObjectName(QStringLiteral("chk%1Bold").arg(prefix));
            e.chkBold->setChecked(b.bBold);
            e.chkItalic = new QCheckBox(tr("Italic"), box);
            e.chkItalic->setObjectName(QStringLiteral("chk%1Italic").arg(prefix));
            e.chkItalic->setChecked(b.bItalic);
            auto *fontRow = new QHBoxLayout;
            fontRow->addWidget(e.cbFont, 1);
            fontRow->addWidget(e.edFontSize);
            fontRow->addWidget(e.chkBold);
            fontRow->addWidget(e.chkItalic);
            e.chkReverse = new QCheckBox(tr("Reverse on even pages"), box);
            e.chkReverse->setObjectName(QStringLiteral("chk%1Reverse").arg(prefix));
            e.chkReverse->setChecked(b.bReverseOnEvenPages);
            f->addRow(tr("Background:"), row);
            f->addRow(tr("Font:"), fontRow);
            f->addRow(QString(), e.chkReverse);
            return box;
        };
        auto *titles = new QWidget(this);
        auto *tl = new QVBoxLayout(titles);
        tl->addWidget(band(Header, FStyle.Header, QStringLiteral("Header")));
        tl->addWidget(band(Footer, FStyle.Footer, QStringLiteral("Footer")));
        tl->addStretch(1);
        Tabs->addTab(titles, tr("Header and Footer"));
    }

    auto *l = new QVBoxLayout(this);
    l->addWidget(Tabs);
    l->addWidget(lblError);
    l->addWidget(Buttons);
}

bool TPageSetupDialog::ReadBand(const TBandEditors &Editors, TTitleBandStyle &Band,
                                const QString &sName) const
{
    // A blank field means no background. Any other text must parse as a colour, and otherwise the
    // message is set and false is returned before any other field of Band is touched; the caller
    // shows the label.
    const QString colour = Editors.edBackground->text().trimmed();
    if (colour.isEmpty()) {
        Band.Background = QColor();
    } else {
        const QColor c = QColor::fromString(colour);
        if (!c.isValid()) {
            lblError->setText(tr("The %1's background \"%2\" is not a colour: type it as #RRGGBB, "
                                 "or leave it empty for none.")
                                  .arg(sName, colour));
            return false;
        }
        Band.Background = c;
    }
    Band.sFont = Editors.cbFont->currentText().trimmed();
    Band.iFontPixels = Editors.edFontSize->value();
    Band.bBold = Editors.chkBold->isChecked();
    Band.bItalic = Editors.chkItalic->isChecked();
    Band.bReverseOnEvenPages = Editors.chkReverse->isChecked();
    return true;
}

TPrintStyleOptions TPageSetupDialog::Style() const
{
    TPrintStyleOptions s = FStyle;
    // Without a style, the default copy held since construction comes back unchanged.
    if (!FHasStyle)
        return s;
    s.sCaption = edCaption->text();
    s.bCentreHorizontally = chkCentreHorizontally->isChecked();
    s.bCentreVertically = chkCentreVertically->isChecked();
    s.PageOrder = TPageOrder(cbPageOrder->currentIndex());
    s.Shading = TShading(cbShading->currentIndex());
    // After OkClick has accepted, both bands' colours have already passed ReadBand, so these
    // readings succeed.
    ReadBand(Header, s.Header, tr("header"));
    ReadBand(Footer, s.Footer, tr("footer"));
    return s;
}

void TPageSetupDialog::OkClick()
{
    TPrintStyleOptions style = FStyle;
    // Bands are validated into a local copy, so FStyle is not changed here; ReadBand has set the
    // message, and it is shown here.
    if (FHasStyle && (!ReadBand(Header, style.Header, tr("header")) ||
                      !ReadBand(Footer, style.Footer, tr("footer")))) {
        lblError->show();
        return;
    }
    // Built from the controls' current values. The margins are checked against the paper's full
    // size in millimetres; with a style, the header and footer line heights and the style itself
    // are checked too. The message comes in the user's unit.
    const QPageLayout l = Layout();
    // Without a print style only the paper's room is asked for.
    const QString problem = PageMarginsProblem(
        l.fullRect(QPageLayout::Millimeter).size(), l.margins(QPageLayout::Millimeter),
        FHasStyle ? &style : nullptr, FHasStyle ? TitleLineMm(style.Header) : 0,
        FHasStyle ? TitleLineMm(style.Footer) : 0, FUnit);
    if (!problem.isEmpty()) {
        lblError->setText(problem);
        lblError->show();
        return;
    }
    accept();
}

QPageLayout TPageSetupDialog::Layout() const
{
    // The current item's data is a PageSizeId, including any extra paper appended at construction.
    const QPageSize size(QPageSize::PageSizeId(cbPaper->currentData().toInt()));
    QPageLayout layout(
        size, cbOrientation->currentIndex() == 1 ? QPageLayout::Landscape : QPageLayout::Portrait,
        QMarginsF(UnitToMm(edLeft->value(), FUnit), UnitToMm(edTop->value(), FUnit),
                  UnitToMm(edRight->value(), FUnit), UnitToMm(edBottom->value(), FUnit)),
        QPageLayout::Millimeter);
    // In FullPageMode the margins are not held to the minimum and maximum limits that StandardMode
    // applies.
    layout.setMode(QPageLayout::FullPageMode);
    return layout;
}
