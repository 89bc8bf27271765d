#include "app/SettingsStore.h"

#include "platform/IniFile.h"

namespace {
const QString General = QStringLiteral("General");

bool ReadFlag(const QString& key, bool def, const QString& file)
{
    return Ini::ReadInt(General, key, def ? 1 : 0, file) != 0;
}
} // namespace

void CSettingsStore::LoadUserSettings(const QString& desktopFile)
{
    m_ExitConfirm = ReadFlag(QStringLiteral("ExitConfirm"), true, desktopFile);
    m_ExitCfrmCond = Ini::ReadInt(General, QStringLiteral("ExitCfrmCond"), 0, desktopFile);
    m_SaveExitLayout = ReadFlag(QStringLiteral("SaveExitLayout"), false, desktopFile);
}
