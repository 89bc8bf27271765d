#pragma once
// The access key of the automation server's key-guarded calls (quote injection, fill reports): read
// where the server keeps it, [Automation] InjectionKey of $JuxGlobal.ini in orvix's folder, with the
// server's default. Never logged or shown.
#include <QDir>
#include <QString>

#include "platform/IniFile.h"

inline QString AddOnAccessKey(const QString& folder)
{
    return Ini::ReadString(QStringLiteral("Automation"), QStringLiteral("InjectionKey"), QStringLiteral("7A3C91E4"),
                           QDir(folder).filePath(QStringLiteral("$JuxGlobal.ini")));
}
