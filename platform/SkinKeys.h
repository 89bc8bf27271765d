#pragma once
// CSkinKey<Settings>: one single key of a window's settings, named by its standard key (the build's
// name comes from SkinKeyOf) and read or written as a colour ("%d %d %d"), a switch (0 or 1), a
// number or a text. A settings class keeps a table of them in the order its window writes them.
#include <QString>

#include "platform/Appearance.h"
#include "platform/IniFile.h"
#include "platform/IniValues.h"

template <class Settings> struct CSkinKey {
    enum Kind { Colour, Switch, Number, Text };

    const char* name;
    Kind kind;
    COLORREF Settings::*colour = nullptr;
    bool Settings::*flag = nullptr;
    int Settings::*number = nullptr;
    QString Settings::*text = nullptr;

    static constexpr CSkinKey ColourKey(const char* name, COLORREF Settings::*m) { return {name, Colour, m}; }
    static constexpr CSkinKey SwitchKey(const char* name, bool Settings::*m) { return {name, Switch, nullptr, m}; }
    static constexpr CSkinKey NumberKey(const char* name, int Settings::*m)
    {
        return {name, Number, nullptr, nullptr, m};
    }

    // The key's value into settings; missing, the value defaults holds (a text: empty, at most 512
    // characters kept).
    void Read(Settings& settings, const Settings& defaults, const QString& section, const QString& file) const
    {
        const QString key = SkinKeyOf(name);
        switch (kind) {
        case Colour: settings.*colour = ReadIniColorDefault(section, key, defaults.*colour, file); break;
        case Switch: settings.*flag = ReadIniBool(section, key, defaults.*flag ? 1 : 0, file); break;
        case Number: settings.*number = Ini::ReadInt(section, key, defaults.*number, file); break;
        case Text: settings.*text = Ini::ReadString(section, key, {}, file).left(512); break;
        }
    }

    void Write(const Settings& settings, const QString& section, const QString& file) const
    {
        const QString key = SkinKeyOf(name);
        switch (kind) {
        case Colour: WriteIniColor(section, key, settings.*colour, file); break;
        case Switch: WriteIniInt(section, key, settings.*flag ? 1 : 0, file); break;
        case Number: WriteIniInt(section, key, settings.*number, file); break;
        case Text: // an empty text is written as such, not left out
            Ini::WriteString(section, key, (settings.*text).isNull() ? QStringLiteral("") : settings.*text, file);
            break;
        }
    }
};
