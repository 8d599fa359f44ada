#pragma once
#include <QObject>
#include <QString>

class TDialogs;
class TDocument;
class TOptionsPage;
class TPictureBox;
struct TStoredSettings;

// "settings.ini" and the two logos: read into the document and the Options page at start-up,
// written from them at shutdown. A file that is there but cannot be read is left alone.
class TMainSettings : public QObject
{
    Q_OBJECT
public:
    TMainSettings(TDocument *pDocument, TOptionsPage *pOptions, TDialogs &Dialogs,
                  QObject *pParent = nullptr);

    void ReadSettingsFile(const QString &sFolder);
    void WriteSettingsFile(const QString &sFolder);
    void RestoreLogos(const QString &sFolder);
    void SaveLogos(const QString &sFolder);

    // What "settings.ini" keeps, from the document, and back into it.
    TStoredSettings StoredSettings() const;
    void ApplyStoredSettings(const TStoredSettings &Stored);
    // The open dialog of a logo (a double click on it); a picture chosen becomes the logo.
    void LoadLogoFromFile(TPictureBox *pImage, const QString &sTitle);

private:
    TDocument *FDocument;
    TOptionsPage *FOptions;
    TDialogs &FDialogs;
    bool FSettingsUnreadable = false;
    bool FCompanyLogoUnreadable = false;
    bool FReportLogoUnreadable = false;
};
