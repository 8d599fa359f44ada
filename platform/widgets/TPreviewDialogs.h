#pragma once
#include "uPreviewRules.h"

#include <QDialog>
#include <QPageLayout>

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLineEdit;
class QLabel;

// The print preview's page background: none, a colour, or a picture stretched, centred or
// tiled. The colour is typed as #RRGGBB or picked; the picture is read from a file.
class TPageBackgroundDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TPageBackgroundDialog(const TPageBackground &Background, QWidget *pParent = nullptr);

    // What the user chose; valid after OK.
    TPageBackground Background() const { return FBackground; }

    QComboBox *cbMode;
    QLineEdit *edColour;
    QLineEdit *edPicture;
    QLabel *lblError;
    QDialogButtonBox *Buttons;

private:
    void UpdateEnabled();
    void OkClick();
    TPageBackground FBackground;
};

// The preview's preferences: the unit of the page set-up's measures, the margin lines and the
// zoom the preview opens with.
class TPreviewPreferencesDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TPreviewPreferencesDialog(const TPreviewPreferences &Preferences,
                                       QWidget *pParent = nullptr);
    TPreviewPreferences Preferences() const;

    QComboBox *cbUnit;
    QCheckBox *chkShowMargins;
    QComboBox *cbZoom;
    QDialogButtonBox *Buttons;
};

class QDoubleSpinBox;
class QSpinBox;
class QTabWidget;

// The page set-up: the paper, its orientation and the four margins, in the unit the
// preferences chose; with a print style, also the style's caption, centring, page order,
// shading and the look of its header and footer (not their texts). Margins that leave no
// paper or cut the header or footer are refused with the smallest margin that fits.
class TPageSetupDialog : public QDialog
{
    Q_OBJECT
public:
    TPageSetupDialog(const QPageLayout &Layout, TMeasureUnit Unit,
                     const TPrintStyleOptions *pStyle = nullptr, QWidget *pParent = nullptr);
    TPageSetupDialog(const QPageLayout &Layout, TMeasureUnit Unit, QWidget *pParent)
        : TPageSetupDialog(Layout, Unit, nullptr, pParent)
    {
    }
    // The layout chosen (full page: the margins are the document's, in millimetres).
    QPageLayout Layout() const;
    // The style's options chosen; the style given when the dialog offers none.
    TPrintStyleOptions Style() const;

    QTabWidget *Tabs;
    QComboBox *cbPaper;
    QComboBox *cbOrientation;
    QDoubleSpinBox *edLeft, *edTop, *edRight, *edBottom;
    QLabel *lblError;
    QDialogButtonBox *Buttons;
    // Present only with a print style.
    QLineEdit *edCaption = nullptr;
    QCheckBox *chkCentreHorizontally = nullptr, *chkCentreVertically = nullptr;
    QComboBox *cbPageOrder = nullptr, *cbShading = nullptr;
    struct TBandEditors {
        QLineEdit *edBackground = nullptr; // #RRGGBB, empty for none
        QComboBox *cbFont = nullptr;
        QSpinBox *edFontSize = nullptr;
        QCheckBox *chkBold = nullptr, *chkItalic = nullptr, *chkReverse = nullptr;
    } Header, Footer;

private:
    void OkClick();
    // The band as its editors have it; false (and the reason shown) when they hold no colour.
    bool ReadBand(const TBandEditors &Editors, TTitleBandStyle &Band, const QString &sName) const;
    TMeasureUnit FUnit;
    TPrintStyleOptions FStyle;
    bool FHasStyle = false;
};
