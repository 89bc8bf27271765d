/*
 * Converts typed settings to INI text and back, leaving file access to the Ini functions. The
 * double and colour readers turn a typed default into text first, so it passes through the same
 * parser as a stored value. Nothing is cached here, so a caller saving many values holds an
 * Ini::Batch to get a single rewrite.
 */
#include "platform/IniValues.h"

#include "platform/Appearance.h"
#include "platform/IniFile.h"
#include "platform/TextScan.h"
#include "platform/WireFormat.h"

namespace {

COLORREF ColorOf(const int* c)
{
    return RGB(c[0], c[1], c[2]);
}

QString ColorText(COLORREF c)
{
    // The blanks must match the separator ParseIniColor scans for; red 255, green 128, blue 0
    // gives "255 128 0".
    return QStringLiteral("%1 %2 %3").arg(GetRValue(c)).arg(GetGValue(c)).arg(GetBValue(c));
}

} // namespace

QString NudgedDoubleText(double v)
{
    // Zero skips the nudge, otherwise it would be written as 1e-15. From magnitude 16 up the nudge
    // is below half a double's spacing and changes nothing.
    if (v > 0)
        v += 1e-15;
    else if (v < 0)
        v -= 1e-15;
    return Wire::FormatDoubleText(v, 10, 'g');
}

bool ReadIniBool(const QString& section, const QString& key, int def, const QString& file)
{
    // Text without a leading number, such as "true", reads as 0 and so as false.
    return Ini::ReadInt(section, key, def, file) != 0;
}

bool WriteIniInt(const QString& section, const QString& key, int value, const QString& file)
{
    return Ini::WriteString(section, key, QString::number(value), file);
}

double ReadIniDouble(const QString& section, const QString& key, double def, const QString& file)
{
    // The default is rounded to ten significant digits on the way: a missing key with 1/3 returns
    // 0.3333333333.
    return Wire::ToDouble(Ini::ReadString(section, key, NudgedDoubleText(def), file));
}

bool WriteIniDouble(const QString& section, const QString& key, double value, const QString& file)
{
    return Ini::WriteString(section, key, NudgedDoubleText(value), file);
}

COLORREF ParseIniColor(const QString& text)
{
    int c[3] = {0, 0, 0};
    if (text.isEmpty()) return 0;
    ScanInts(text, ' ', c, 3);
    return ColorOf(c);
}

COLORREF ReadIniColor(const QString& section, const QString& key, const QString& defText, const QString& file)
{
    // A key that is present but empty gives black, not defText, which stands in only for a missing
    // key.
    return ParseIniColor(Ini::ReadString(section, key, defText, file));
}

COLORREF ReadIniColorDefault(const QString& section, const QString& key, COLORREF def, const QString& file)
{
    return ReadIniColor(section, key, ColorText(def), file);
}

COLORREF ReadBuildColor(const QString& section, QStringView name, const char* unskinnedDefault,
                        const char* standardDefault, const QString& file)
{
    return ReadIniColor(section, SkinKey(name),
                        QString::fromLatin1(IsUnskinnedBuild() ? unskinnedDefault : standardDefault), file);
}

bool WriteIniColor(const QString& section, const QString& key, COLORREF color, const QString& file)
{
    return Ini::WriteString(section, key, ColorText(color), file);
}

void ReadIniColorPair(const QString& section, const QString& key, const QString& defText, const QString& file,
                      COLORREF& first, COLORREF& second)
{
    const QString text = Ini::ReadString(section, key, defText, file);
    int c[6] = {0, 0, 0, 0, 0, 0};
    // Pairs are split at commas, single colours at blanks. With "10,20,30" the last three slots
    // stay 0 and second is black.
    if (!text.isEmpty()) ScanInts(text, ',', c, 6);
    first = ColorOf(c);
    second = ColorOf(c + 3);
}

bool WriteIniColorPair(const QString& section, const QString& key, COLORREF first, COLORREF second, const QString& file)
{
    const QString text = QStringLiteral("%1,%2,%3,%4,%5,%6")
                             .arg(GetRValue(first))
                             .arg(GetGValue(first))
                             .arg(GetBValue(first))
                             .arg(GetRValue(second))
                             .arg(GetGValue(second))
                             .arg(GetBValue(second));
    return Ini::WriteString(section, key, text, file);
}
