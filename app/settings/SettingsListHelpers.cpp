// The one text form of number lists, column sets and fonts in the windows' sections.
#include "app/settings/SettingsStore.h"

#include <algorithm>
#include <string>

#include "core/session/IniTranslate.h"
#include "platform/Appearance.h"
#include "platform/IniFile.h"
#include "platform/WireFormat.h"

namespace {
constexpr int kListTextBuffer = 512;

int ParseIntList(const QString& text, int* values, int count)
{
    int n = 0;
    for (QStringView piece : QStringView(text).split(u' ', Qt::SkipEmptyParts)) {
        if (n >= count) break;
        values[n++] = Wire::ToInt(piece.toString());
    }
    return n;
}

template <class Keep>
void WriteList(const QString& section, const QString& key, const QString& file, const int* values, int count,
               Keep keep)
{
    QString text;
    for (int i = 0; i < count; ++i)
        if (keep(values[i])) text += QString::number(values[i]) + u' ';
    QString value = QStringLiteral(""); // written even when empty: never null, which deletes
    value += text.trimmed();
    WriteIniString(section, key, value, file);
}
} // namespace

int CSettingsStore::ReadIntList(const QString& section, const QString& key, const QString& defText,
                                const QString& file, int* values, int count)
{
    QString text;
    ReadIniString(section, key, defText, text, kListTextBuffer, file);
    if (text.isEmpty()) text = defText.left(kListTextBuffer - 1);
    return ParseIntList(text, values, count);
}

void CSettingsStore::ReadIntListNoDefault(const QString& section, const QString& key, const QString& file,
                                          int* values, int count)
{
    ReadIntList(section, key, QString(), file, values, count);
}

void CSettingsStore::WriteIntList(const QString& section, const QString& key, const QString& file,
                                  const int* values, int count)
{
    WriteList(section, key, file, values, count, [](int v) { return v >= 0; });
}

void CSettingsStore::WriteAllIntList(const QString& section, const QString& key, const QString& file,
                                     const int* values, int count)
{
    WriteList(section, key, file, values, count, [](int) { return true; });
}

namespace {
const QString kSkinFont = QStringLiteral("SkinFont");
const QString kDefaultSkinFont = QStringLiteral("Microsoft Sans Serif,8,0,0,0,0,0,0,0,1,3,2,1,34");
const char* const kOlderFontKeys[] = {"FontName",        "FontSize",          "FontBold",         "FontItalic",
                                      "FontWidth",       "FontEscapement",    "FontOrientation",  "FontUnderline",
                                      "FontStrikeout",   "FontCharSet",       "FontOutPrecision", "FontClipPrecision",
                                      "FontQuality",     "FontPitchAndFamily"};

// "%[^,],%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d" as the C library scans it: the face is
// at least one character; each number follows its ',' directly, blanks before its sign
// and digits allowed. False unless all fourteen fields are read.
bool ScanFont(const QString& text, QString& face, int (&fields)[13])
{
    qsizetype pos = text.indexOf(u',');
    if (pos <= 0) return false;
    face = text.left(pos);
    for (int& field : fields) {
        if (pos >= text.size() || text[pos] != u',') return false;
        ++pos;
        while (pos < text.size() && (text[pos] == u' ' || text[pos] == u'\t')) ++pos;
        const qsizetype start = pos;
        if (pos < text.size() && (text[pos] == u'-' || text[pos] == u'+')) ++pos;
        const qsizetype digits = pos;
        while (pos < text.size() && text[pos].isDigit()) ++pos;
        if (pos == digits) return false;
        field = Wire::ToInt(text.mid(start, pos - start));
    }
    return true;
}
} // namespace

namespace {
// The font of a face and the thirteen numbers after it (points first), at the device's resolution.
bool MakeFont(QString face, const int (&f)[13], int logPixelsY, LOGFONTW& font)
{
    // A size too large for a height (MulDiv's -1) is no size either.
    const int height = f[0] > 0 ? MulDiv(f[0], logPixelsY, 72) : 0;
    // The face is a C string: a zero character ends it.
    if (const qsizetype nul = face.indexOf(QChar(0)); nul >= 0) face.truncate(nul);
    if (face.isEmpty() || height <= 0) return false;
    face.truncate(LF_FACESIZE - 1);
    std::fill(std::begin(font.lfFaceName), std::end(font.lfFaceName), u'\0');
    std::copy(face.utf16(), face.utf16() + face.size(), font.lfFaceName);
    font.lfHeight = -height;
    font.lfWeight = f[1] ? FW_BOLD : FW_NORMAL;
    font.lfItalic = quint8(f[2]);
    font.lfWidth = f[3];
    font.lfEscapement = f[4];
    font.lfOrientation = f[5];
    font.lfUnderline = quint8(f[6]);
    font.lfStrikeOut = quint8(f[7]);
    font.lfCharSet = quint8(f[8]);
    font.lfOutPrecision = quint8(f[9]);
    font.lfClipPrecision = quint8(f[10]);
    font.lfQuality = quint8(f[11]);
    font.lfPitchAndFamily = quint8(f[12]);
    return true;
}

constexpr int kFaceBuffer = 33;      // a face of up to 32 characters
constexpr int kFontTextBuffer = 513; // a description of up to 512 characters
} // namespace

bool CSettingsStore::ReadSkinFont(const QString& section, const QString& file, LOGFONTW& font, int logPixelsY,
                                  const QString& prefix)
{
    QString text;
    ReadIniString(section, prefix + kSkinFont, kDefaultSkinFont, text, kListTextBuffer, file);
    QString face;
    int f[13];
    return ScanFont(text, face, f) && MakeFont(face, f, logPixelsY, font);
}

bool CSettingsStore::ReadFont(const QString& section, const QString& file, LOGFONTW& font, int logPixelsY,
                              const QString& prefix)
{
    if (!IsUnskinnedBuild()) return ReadSkinFont(section, file, font, logPixelsY, prefix);
    // The separate keys of older files come first.
    QString face;
    ReadIniString(section, prefix + QStringLiteral("FontName"), QString(), face, kFaceBuffer, file);
    int f[13];
    f[0] = Ini::ReadInt(section, prefix + QStringLiteral("FontSize"), 0, file);
    if (!face.isEmpty() && f[0] > 0) {
        for (int i = 1; i < 13; ++i)
            f[i] = Ini::ReadInt(section, prefix + QLatin1String(kOlderFontKeys[i + 1]), 0, file);
        return MakeFont(face, f, logPixelsY, font);
    }
    QString text;
    ReadIniString(section, prefix + QStringLiteral("Font"), QString(), text, kFontTextBuffer, file);
    return ScanFont(text, face, f) && MakeFont(face, f, logPixelsY, font);
}

bool CSettingsStore::ReadStoredFont(const QString& section, const QString& file, LOGFONTW& font, int logPixelsY,
                                    const QString& prefix)
{
    if (!IsUnskinnedBuild() && Ini::ReadString(section, prefix + kSkinFont, {}, file).isEmpty()) return false;
    return ReadFont(section, file, font, logPixelsY, prefix);
}

namespace {
void WriteFontKey(const QString& section, const QString& file, const LOGFONTW& font, int logPixelsY,
                  const QString& prefix, const QString& key)
{
    const QString face = QString::fromUtf16(font.lfFaceName, std::char_traits<char16_t>::length(font.lfFaceName));
    const int size = -MulDiv(font.lfHeight, 72, logPixelsY);
    const int values[] = {size,
                          font.lfWeight == FW_BOLD ? 1 : 0,
                          font.lfItalic,
                          font.lfWidth,
                          font.lfEscapement,
                          font.lfOrientation,
                          font.lfUnderline,
                          font.lfStrikeOut,
                          font.lfCharSet,
                          font.lfOutPrecision,
                          font.lfClipPrecision,
                          font.lfQuality,
                          font.lfPitchAndFamily};
    QString text = face;
    for (int v : values)
        text += u',' + QString::number(v);
    WriteIniString(section, prefix + key, text, file);

    QString older;
    ReadIniString(section, prefix + QStringLiteral("FontName"), QString(), older, 51, file);
    if (older.isEmpty()) return;
    for (const char* key : kOlderFontKeys)
        Ini::DeleteKey(section, prefix + QLatin1String(key), file);
}
} // namespace

void CSettingsStore::WriteSkinFont(const QString& section, const QString& file, const LOGFONTW& font, int logPixelsY,
                                   const QString& prefix)
{
    WriteFontKey(section, file, font, logPixelsY, prefix, kSkinFont);
}

void CSettingsStore::WriteFont(const QString& section, const QString& file, const LOGFONTW& font, int logPixelsY,
                               const QString& prefix)
{
    WriteFontKey(section, file, font, logPixelsY, prefix, SkinKey(u"Font"));
}
