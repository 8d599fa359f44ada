#pragma once
// What the program told the user through the scripted dialogs, as one text for a failed
// check's message.
#include "TScriptedDialogs.h"

#include <QStringList>
#include <string>

inline std::string AllMessageTexts(const TScriptedDialogs &Dialogs)
{
    QStringList s;
    for (const auto &m : Dialogs.Messages)
        s << m.sText;
    return s.join(u"\n---\n").toStdString();
}
