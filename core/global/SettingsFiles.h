#pragma once
// The settings files of the working folder that the global object names. CGlobal is one.
#include <QString>

class CSettingsFiles {
public:
    QString m_desktopFile = QStringLiteral("./$JuxLast.ini");
    QString m_valuesFile = QStringLiteral("./$JuxValues.ini");
};

// The global object's settings files.
const CSettingsFiles& SettingsFiles();

// The current desktop layout file (empty when none) and whether a layout is being saved now.
QString CurrentLayoutPath();
bool LayoutSaveInProgress();
