#pragma once
// The add-ons' settings keys through clsIniFile, one key a call; and the access key of the automation
// server's key-guarded calls (quote injection, fill reports), read where the server keeps it, [Automation]
// InjectionKey of $JuxGlobal.ini in orvix's folder, with the server's default. The key is never logged or shown.
#include <QDir>
#include <QString>

#include "addons/common/util/AddonIniFile.h"
#include "platform/IniFile.h"

// Where every add-on keeps its files (databases, settings, logs) and finds orvix's: the folder it runs
// in, which is orvix's own folder, since orvix starts them there. Never the folder of the executable,
// which may be shared by several users or read-only.
inline QString AddOnFolder()
{
    return QDir::currentPath();
}

inline QString AddOnIniValue(const QString& path, const QString& section, const QString& key)
{
    clsIniFile ini;
    ini.SetPath(path);
    ini.SetSection(section);
    ini.SetKey(key);
    return ini.Value();
}

inline void SetAddOnIniValue(const QString& path, const QString& section, const QString& key, const QString& value)
{
    clsIniFile ini;
    ini.SetPath(path);
    ini.SetSection(section);
    ini.SetKey(key);
    ini.SetValue(value);
}

inline QString AddOnAccessKey(const QString& folder)
{
    return Ini::ReadString(QStringLiteral("Automation"), QStringLiteral("InjectionKey"), QStringLiteral("7A3C91E4"),
                           QDir(folder).filePath(QStringLiteral("$JuxGlobal.ini")));
}
