#pragma once
// A one-instance alert window keeps the keys every kind shares in its own "-0" section: the test
// writes them there before the window opens, and after the save expects them written back.
#include <QString>
#include <gtest/gtest.h>

#include "app/frames/BaseFrame.h"
#include "core/global/SettingsFiles.h"
#include "platform/IniFile.h"

namespace OwnSectionKeys {
struct Key {
    const char* key;
    const char* value;
};
inline constexpr Key kKeys[] = {
    {"Tabstop", "1"}, {"Topmost", "1"}, {"SnapParent", "1"}, {"SnapGroup", "7"}, {"SnapSide", "4"}};

// The window keys and link group 3, before the window opens.
inline void Write(const QString& section)
{
    const QString file = SettingsFiles().m_desktopFile;
    for (const Key& k : kKeys)
        Ini::WriteString(section, QLatin1String(k.key), QLatin1String(k.value), file);
    Ini::WriteString(section, QStringLiteral("LinkGroup"), QStringLiteral("3"), file);
}

// The opened window took the link group; its save writes the window keys back.
inline void ExpectSaved(CBaseFrame& frame, const QString& section)
{
    const QString file = SettingsFiles().m_desktopFile;
    EXPECT_EQ(frame.GetLinkGroup(), 3);
    for (const Key& k : kKeys)
        Ini::WriteString(section, QLatin1String(k.key), QStringLiteral("0"), file);
    frame.SaveState(0);
    for (const Key& k : kKeys)
        EXPECT_EQ(Ini::ReadString(section, QLatin1String(k.key), {}, file), QLatin1String(k.value)) << k.key;
}
} // namespace OwnSectionKeys
