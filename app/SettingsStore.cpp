/*
 * Reads the [General] keys of a desktop file in one pass. The exit choices land in the store's own
 * members and the number formats in the global object, so a later call overwrites both.
 */
#include "app/SettingsStore.h"

#include "core/global/Global.h"
#include "platform/IniFile.h"

namespace {
const QString General = QStringLiteral("General");

bool ReadFlag(const QString& key, bool def, const QString& file)
{
    // A flag is kept as a number, and any value but 0 is on: 2 reads as true.
    return Ini::ReadInt(General, key, def ? 1 : 0, file) != 0;
}
} // namespace

void CSettingsStore::LoadUserSettings(const QString& desktopFile)
{
    m_ExitConfirm = ReadFlag(QStringLiteral("ExitConfirm"), true, desktopFile);
    m_ExitCfrmCond = Ini::ReadInt(General, QStringLiteral("ExitCfrmCond"), 0, desktopFile);
    m_SaveExitLayout = ReadFlag(QStringLiteral("SaveExitLayout"), false, desktopFile);

    CGlobal::CNumberSettings& numbers = Global().m_numberSettings;
    numbers.precision = Ini::ReadInt(General, QStringLiteral("Precision"), 2, desktopFile);
    numbers.minPrecision = ReadFlag(QStringLiteral("MinPrecision"), false, desktopFile);
    numbers.parentheses = ReadFlag(QStringLiteral("Parentheses"), false, desktopFile);
    numbers.volThousands = ReadFlag(QStringLiteral("VolThousands"), true, desktopFile);
    numbers.volThreshold = quint32(Ini::ReadInt(General, QStringLiteral("VolThreshold"), 1000000, desktopFile));
}
