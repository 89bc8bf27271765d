#pragma once
// clsIniFile: one INI file through the profile store, as every add-on keeps its settings: a value
// read is cut to 254 characters, texts pass through the single-byte code page (Windows-1252), and
// nothing is held between calls.
#include <QString>
#include <QStringList>

class QWidget;

class clsIniFile {
public:
    // The read buffer of the profile store: a value comes back cut to one less.
    static constexpr int ValueBuffer = 255;
    static constexpr int ListBuffer = 8192;

    qint32 LastReturnCode() const { return m_lastReturnCode; }
    bool Success() const { return m_lastReturnCode != 0; }
    const QString& Default() const { return m_default; }
    void SetDefault(const QString& v) { m_default = v; }
    const QString& Path() const { return m_path; }
    void SetPath(const QString& v) { m_path = v; }
    const QString& Key() const { return m_key; }
    void SetKey(const QString& v) { m_key = v; }
    const QString& Section() const { return m_section; }
    void SetSection(const QString& v) { m_section = v; }

    // Key in Section of Path, or Default; either cut to 254 characters.
    QString Value() const;
    // NULs removed; sets LastReturnCode.
    void SetValue(const QString& value);
    void DeleteKey();
    void DeleteSection();
    // The key names of Section, each followed by a NUL.
    QString INISection() const;
    // Replaces Section's content with the text's lines "key=value", separated by NULs.
    void SetINISection(const QString& text);
    // The section names of the file, each followed by a NUL.
    QString Sections() const;
    // The key names of Section (empty pieces kept), the section names (empty pieces skipped).
    void EnumerateCurrentSection(QStringList& list, qint32& count) const;
    void EnumerateAllSections(QStringList& list, qint32& count) const;

    // The window's state, position and size (twips) to Section; a minimised window writes
    // nothing, a maximised one only "Maximised".
    void SaveFormPosition(const QWidget* w);
    // Restores them, kept on the screen with a margin of 4 pixels; minimum width and height in twips.
    void LoadFormPosition(QWidget* w, qint32 minWidth, qint32 minHeight);

    // The text as a whole number (a fraction rounded, halves to even), or def when it is none or does
    // not fit 32 bits.
    static qint32 CLngDefault(const QString& text, qint32 def);

private:
    bool Write(const QString& key, const QString& value);

    QString m_path, m_section, m_key, m_default;
    qint32 m_lastReturnCode = 0;
};
