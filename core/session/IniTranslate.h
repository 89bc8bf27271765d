#pragma once
// The INI wrappers of the workstation's text settings. Files keep the English words;
// in another user-interface language a stored word reads as its display text and a
// display text is written back as the stored word (the translation maps of CGlobal,
// exact matches of the whole value). Numbers are not translated.
#include <QString>

class CGlobal;

// Reads the value (or the default) into out, cut to bufferSize - 1 characters as
// the profile functions do, then translates it, again within the buffer. Returns
// the number of characters read (the stored value's, not the translation's).
int ReadIniString(const QString& section, const QString& key, const QString& def, QString& out, int bufferSize,
                  const QString& file);
// The same without a length limit.
QString ReadIniString(const QString& section, const QString& key, const QString& def, const QString& file);
// A null value deletes the key, a null key the section; otherwise a display text
// is written as its stored word.
bool WriteIniString(const QString& section, const QString& key, const QString& value, const QString& file);

// One setting word of a compound value ("(Ask)" of "DefPrices") as the file keeps it, from its display
// text, and back; any other text as it is.
QString StoredSettingWord(const QString& shown);
QString ShownSettingWord(const QString& stored);

// The same on a given global object.
int ReadIniString(const CGlobal& global, const QString& section, const QString& key, const QString& def, QString& out,
                  int bufferSize, const QString& file);
bool WriteIniString(const CGlobal& global, const QString& section, const QString& key, const QString& value,
                    const QString& file);
