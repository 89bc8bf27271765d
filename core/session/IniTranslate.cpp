/*
 * Reads and writes INI text, swapping stored words for display words through the two maps of
 * CGlobal unless the language is "ENG". The overloads without a global object pass Global() to
 * those that take one, so the rules stand in one place. The two word functions do the same lookup
 * without touching a file.
 */
#include "core/session/IniTranslate.h"

#include <climits>

#include "core/global/Global.h"
#include "platform/IniFile.h"

int ReadIniString(const CGlobal& global, const QString& section, const QString& key, const QString& def, QString& out,
                  int bufferSize, const QString& file)
{
    if (bufferSize <= 0) {
        out.clear();
        return 0;
    }
    // One place is left for a terminator: with bufferSize 5, "Market" is cut to "Mark", and the
    // lookup below sees only "Mark".
    out = Ini::ReadString(section, key, def, file).left(bufferSize - 1);
    const int count = int(out.size());
    if (global.m_languageCode != QLatin1String("ENG")) {
        const auto it = global.m_storedToDisplay.constFind(out);
        if (it != global.m_storedToDisplay.constEnd()) out = it->left(bufferSize - 1);
    }
    return count;
}

bool WriteIniString(const CGlobal& global, const QString& section, const QString& key, const QString& value,
                    const QString& file)
{
    // Null must reach Ini::WriteString as null to delete the key. QString compares null equal to
    // empty, so a map entry for empty text would otherwise turn the deletion into a write.
    if (!value.isNull() && global.m_languageCode != QLatin1String("ENG")) {
        const auto it = global.m_displayToStored.constFind(value);
        if (it != global.m_displayToStored.constEnd()) return Ini::WriteString(section, key, *it, file);
    }
    return Ini::WriteString(section, key, value, file);
}

int ReadIniString(const QString& section, const QString& key, const QString& def, QString& out, int bufferSize,
                  const QString& file)
{
    return ReadIniString(Global(), section, key, def, out, bufferSize, file);
}

QString ReadIniString(const QString& section, const QString& key, const QString& def, const QString& file)
{
    QString out;
    ReadIniString(Global(), section, key, def, out, INT_MAX, file);
    return out;
}

bool WriteIniString(const QString& section, const QString& key, const QString& value, const QString& file)
{
    return WriteIniString(Global(), section, key, value, file);
}

QString StoredSettingWord(const QString& shown)
{
    const CGlobal& g = Global();
    return g.m_languageCode == QLatin1String("ENG") ? shown : g.m_displayToStored.value(shown, shown);
}

QString ShownSettingWord(const QString& stored)
{
    const CGlobal& g = Global();
    return g.m_languageCode == QLatin1String("ENG") ? stored : g.m_storedToDisplay.value(stored, stored);
}
