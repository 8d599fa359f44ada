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

// The page set-up: the paper, its orientation and the four margins, in the unit the
// preferences chose.
class TPageSetupDialog : public QDialog
{
    Q_OBJECT
public:
    TPageSetupDialog(const QPageLayout &Layout, TMeasureUnit Unit, QWidget *pParent = nullptr);
    // The layout chosen (full page: the margins are the document's, in millimetres).
    QPageLayout Layout() const;

    QComboBox *cbPaper;
    QComboBox *cbOrientation;
    QDoubleSpinBox *edLeft, *edTop, *edRight, *edBottom;
    QDialogButtonBox *Buttons;

private:
    TMeasureUnit FUnit;
};
