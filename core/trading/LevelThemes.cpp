/*
 * Supplies the colours of price levels from built-in tables or from rows the caller passes in, and
 * converts rows to and from comma-separated decimal text. A stored index (0 to 8) and a theme
 * number are different things: the index addresses the parallel tables, and LevelColours searches
 * the number table to get from one to the other.
 */
#include "core/trading/LevelThemes.h"

#include <QStringList>

namespace LevelThemes {
namespace {

constexpr const char* kThemeKeys[StoredThemeCount] = {"ClassicColors", "SoftColors",  "DarkColors",
                                                      "OceanColors",   "StormColors", "FogColors",
                                                      "CopperColors",  "GoldColors",  "LavaColors"};

// Must stay in step with the keys above and the rows below: index 1 is Soft, whose theme number is
// 4.
constexpr Theme kThemeNumbers[StoredThemeCount] = {Classic, Soft, Dark, Ocean, Storm, Fog, Copper, Gold, Lava};

// A COLORREF holds red in its lowest byte, so 0x0000FF is pure red and 0x00FFFF yellow.
const StoredRows kBuiltInRows = {{
    {0x00FFFF, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF8000, 0xC000C0, 0x000000}, // Classic
    {0x60FFFF, 0x60FF60, 0xFFFF80, 0x6060FF, 0xFF8080, 0xFF60FF, 0x000000}, // Soft
    {0x008080, 0x008000, 0x808000, 0x000080, 0x800000, 0x800080, 0xFFFFFF}, // Dark
    {0xFFFFFF, 0xEDEDDC, 0xDBDBB7, 0xC9C992, 0xB8B870, 0xA6A653, 0x000000}, // Ocean
    {0xFFFFFF, 0xF3E9DE, 0xE7D0BC, 0xDBB899, 0xCFA278, 0xC28956, 0x000000}, // Storm
    {0xFFFFFF, 0xEBEBEB, 0xD7D7D7, 0xC3C3C3, 0xAFAFAF, 0x9B9B9B, 0x000000}, // Fog
    {0xFFFFFF, 0xDEE7EB, 0xBDCDD7, 0x9DB6C4, 0x7C9CAF, 0x5F859C, 0x000000}, // Copper
    {0xB0FFFF, 0x00FFFF, 0x00E6E6, 0x00CDCD, 0x00B4B4, 0x009B9B, 0x000000}, // Gold
    {0xFFFFFF, 0xD5D5FF, 0xABABFF, 0x8181FF, 0x5757FF, 0x0000FF, 0x000000}, // Lava
}};

constexpr Levels kNeonBack = {0x003030, 0x003000, 0x303000, 0x000030, 0x300000, 0x300030};
constexpr Levels kNeonText = {0x00FFFF, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF8000, 0xFF00FF};

} // namespace

// The index is not checked here or in the next two lookups; it must lie in 0 to 8.
const char* StoredThemeKey(int stored)
{
    return kThemeKeys[stored];
}

Theme StoredThemeNumber(int stored)
{
    return kThemeNumbers[stored];
}

const ThemeRow& BuiltInRow(int stored)
{
    return kBuiltInRows[size_t(stored)];
}

const StoredRows& BuiltInRows()
{
    return kBuiltInRows;
}

// Reading stops at the first part that is no number, and the remaining entries keep their values:
// "255,x,3" changes only the first. Numbers past the seventh are ignored.
void ParseThemeRow(const QString& text, ThemeRow& row)
{
    size_t n = 0;
    for (const QString& part : text.split(QLatin1Char(','))) {
        if (n == row.size()) break;
        bool ok = false;
        const qint64 v = part.trimmed().toLongLong(&ok);
        if (!ok) break;
        // Only the low 24 bits are kept, so -1 becomes 0xFFFFFF.
        row[n++] = COLORREF(quint32(v) & 0xFFFFFF);
    }
}

QString ThemeRowText(const ThemeRow& row)
{
    QStringList numbers;
    for (COLORREF c : row)
        numbers.append(QString::number(c));
    return numbers.join(QLatin1Char(','));
}

void LevelColours(int theme, const ThemeRow& custom, const StoredRows& stored, Levels& back, Levels& text)
{
    // Neon is absent from the stored numbers, so without this branch it would end up with the
    // custom row.
    if (theme == Neon) {
        back = kNeonBack;
        text = kNeonText;
        return;
    }
    const int number = theme < 0 || theme > Storm ? Soft : theme;
    // Theme 0 matches no stored number and so keeps this starting choice.
    const ThemeRow* row = &custom;
    for (int i = 0; i < StoredThemeCount; ++i)
        if (kThemeNumbers[i] == number) row = &stored[size_t(i)];
    for (size_t i = 0; i < LevelCount; ++i) {
        back[i] = (*row)[i];
        // The row's seventh entry serves as text colour for all six levels.
        text[i] = (*row)[LevelCount];
    }
}

} // namespace LevelThemes
