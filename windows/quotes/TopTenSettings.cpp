/*
 * Holds one window's settings, moves them between memory and an ini section, and derives list
 * keys, titles and decimals from them. Plain values go through the key table that Read and Write
 * share; column widths, column order and the font have their own steps. Read starts from a
 * default-constructed object and then bounds several of the values, so the rest of the window can
 * use them as indices and sizes. The static functions need no object and serve the list choice
 * too.
 */
#include "windows/quotes/TopTenSettings.h"
#include "windows/quotes/QuotesColumnOrder.h"

#include <algorithm>
#include <cstdlib>

#include "app/settings/SettingsStore.h"
#include "controls/PageUtil.h"
#include "platform/Appearance.h"
#include "platform/IniFile.h"
#include "platform/IniValues.h"
#include "platform/SkinKeys.h"
#include "windows/quotes/QuotesListFont.h"
#include "windows/quotes/TopTenIds.h"

namespace {

using S = CTopTenSettings;
using K = CSkinKey<S>;
// Ties each ini name to its member. Read and Write both walk this table, so a new entry is loaded
// and saved at once, while a renamed key no longer finds the value stored under the old name.
const K kTtKeys[] = {
    K::NumberKey("SkinTheme", &S::SkinTheme),
    K::ColourKey("SkinFirstColor", &S::SkinFirstColor),
    K::ColourKey("SkinSecondColor", &S::SkinSecondColor),
    K::ColourKey("SkinGridColor", &S::SkinGridColor),
    K::ColourKey("SkinTextColor", &S::SkinTextColor),
    K::ColourKey("SkinPosColor", &S::SkinPosColor),
    K::ColourKey("SkinNegColor", &S::SkinNegColor),
    K::ColourKey("SkinHighColor", &S::SkinHighColor),
    K::ColourKey("SkinLowColor", &S::SkinLowColor),
    K::SwitchKey("SkinGridLines", &S::SkinGridLines),
    K::SwitchKey("HiliteSymbol", &S::HiliteSymbol),
    K::SwitchKey("HiliteLast", &S::HiliteLast),
    K::SwitchKey("HiliteBidAsk", &S::HiliteBidAsk),
    K::SwitchKey("HiliteHiLow", &S::HiliteHiLow),
    K::SwitchKey("FiniteHilite", &S::FiniteHilite),
    K::NumberKey("HiliteDuration", &S::HiliteDuration),
    K::NumberKey("HiliteType", &S::HiliteType),
    K::NumberKey("Hilite", &S::Hilite),
    K::NumberKey("BasedOn", &S::BasedOn),
    K::NumberKey("LocalPrec", &S::LocalPrec),
    K::NumberKey("DoubleClkAct", &S::DoubleClkAct),
    K::SwitchKey("ColDblClk", &S::ColDblClk),
    K::NumberKey("MarketSearch", &S::MarketSearch),
    K::NumberKey("SearchType", &S::SearchType),
};

// Indexed by the list type, so the order must match the names in TypeName: type 1 is ">NCU" and "$
// Gainers".
const char* const kTtListKeys[] = {">ACT", ">NCU", ">NCD", ">PCU", ">PCD"};

} // namespace

// The widths come from DefaultWidths; an unskinned build then replaces the colours set by the
// member initialisers.
CTopTenSettings::CTopTenSettings() : widths(DefaultWidths())
{
    if (IsUnskinnedBuild()) {
        // The "Night" scheme.
        SkinTheme = 9;
        SkinFirstColor = RGB(0, 0, 64);
        SkinSecondColor = RGB(0, 0, 0);
        SkinGridColor = RGB(80, 80, 80);
        SkinTextColor = RGB(255, 255, 255);
        SkinPosColor = RGB(0, 255, 0);
        SkinNegColor = RGB(255, 96, 96);
        SkinHighColor = RGB(255, 255, 0);
        SkinLowColor = RGB(0, 128, 255);
        SkinGridLines = false;
    }
    for (int i = 0; i < ColumnCount; ++i)
        order[size_t(i)] = i;
    // These are the columns with a default width above 0. The hidden ones follow in number order:
    // 10 to 13, then 15 to 30.
    const int listed[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 14};
    order = CompleteOrder(listed, int(std::size(listed)));
}

std::array<int, CTopTenSettings::ColumnCount> CTopTenSettings::DefaultWidths()
{
    std::array<int, ColumnCount> w{};
    for (int i = 0; i <= 9; ++i)
        w[size_t(i)] = 60;
    w[14] = 60;
    return w;
}

std::array<int, CTopTenSettings::ColumnCount> CTopTenSettings::CompleteOrder(const int* listed, int count)
{
    return CompleteColumnOrder<ColumnCount>(listed, count);
}

void CTopTenSettings::Read(const QString& section, const QString& file)
{
    // Supplies the fallback for each key, so the result does not depend on what this object held
    // before.
    const CTopTenSettings defaults;
    for (const auto& k : kTtKeys)
        k.Read(*this, defaults, section, file);
    // The range matches the six entries of the decimals combo, where LocalPrec serves as the
    // index.
    LocalPrec = std::clamp(LocalPrec, 0, 5);
    HiliteDuration = std::max(HiliteDuration, 0);
    // One slot more than the columns: slot 31 belongs to the filler column and is not copied into
    // widths. The defaults go in first, so a slot the read leaves alone still has a defined width.
    int w[32];
    std::copy(defaults.widths.begin(), defaults.widths.end(), w);
    w[31] = 70;
    // Looks at the raw text, because the numbers in w cannot tell stored widths from defaults.
    widthsStored = !Ini::ReadString(section, QStringLiteral("ColWidths"), {}, file).trimmed().isEmpty();
    CSettingsStore::ReadIntListNoDefault(section, QStringLiteral("ColWidths"), file, w, 32);
    // A negative width becomes 0, which means hidden.
    for (int i = 0; i < ColumnCount; ++i)
        widths[size_t(i)] = std::max(w[i], 0);
    int listed[32];
    const int n = CSettingsStore::ReadIntList(section, QStringLiteral("Columns"),
                                              QStringLiteral("0 1 2 3 4 5 6 7 8 9 14"), file, listed, 32);
    // The count is bounded by the array before CompleteOrder reads from it.
    order = CompleteOrder(listed, std::clamp(n, 0, 32));
    LOGFONTW read{};
    hasFont = CSettingsStore::ReadFont(section, file, read, LOGPIXELSY_DEFAULT);
    // Without a stored font the old font member stays as it was, but hasFont is false and tells
    // users of the settings to ignore it.
    if (hasFont) font = read;
}

QFont CTopTenSettings::ListFont() const
{
    return QuotesListFont::FromLogFont(font);
}

void CTopTenSettings::SetListFont(const QFont& f)
{
    font = QuotesListFont::ToLogFont(f);
    hasFont = true;
}

// The full order and all the widths are written, hidden columns included. With hasFont false no
// font is written, and one already in the section is left alone.
void CTopTenSettings::Write(const QString& section, const QString& file) const
{
    for (const auto& k : kTtKeys)
        k.Write(*this, section, file);
    WriteIniInt(section, QStringLiteral("ColumnsConverted"), 1, file);
    CSettingsStore::WriteIntList(section, QStringLiteral("Columns"), file, order.data(), ColumnCount);
    CSettingsStore::WriteAllIntList(section, QStringLiteral("ColWidths"), file, widths.data(), ColumnCount);
    if (hasFont) CSettingsStore::WriteFont(section, file, font, LOGPIXELSY_DEFAULT);
}

// LocalPrec 3 gives 5 places. With LocalPrec 5 a global precision of 4 gives 4, and one of 8 is
// cut to 6.
int CTopTenSettings::Decimals(int globalPrecision) const
{
    return std::min(LocalPrec == 5 ? globalPrecision : LocalPrec + 2, 6);
}

QString CTopTenSettings::TypeName(int type)
{
    static const std::pair<UINT, const char*> names[] = {{TopTenIds::IdsTtMostActive, "Most Active"},
                                                         {TopTenIds::IdsTtNetGainers, "$ Gainers"},
                                                         {TopTenIds::IdsTtNetLosers, "$ Losers"},
                                                         {TopTenIds::IdsTtPctGainers, "% Gainers"},
                                                         {TopTenIds::IdsTtPctLosers, "% Losers"}};
    if (type < 0 || type >= int(std::size(names))) return {};
    return PageUtil::Text(names[type].first, names[type].second);
}

QString CTopTenSettings::MarketName(int market)
{
    switch (market) {
    case MarketUs: return PageUtil::Text(TopTenIds::IdsTtMarketUs, "US");
    case MarketCanada: return PageUtil::Text(TopTenIds::IdsTtMarketCanada, "CANADA");
    case MarketBrazil: return PageUtil::Text(TopTenIds::IdsTtMarketBrazil, "BRAZIL");
    default: return {};
    }
}

// Both results are emptied first, so a bad type or market cannot leave an earlier list's key
// behind. Type 3 in market 3 gives ">PCUTE" and, with the built-in texts, "(CANADA % Gainers)";
// the US market adds no suffix.
void CTopTenSettings::ListKeyAndTitle(int type, int market, QString& key, QString& title)
{
    key.clear();
    title.clear();
    const QString marketName = MarketName(market);
    if (type < 0 || type >= int(std::size(kTtListKeys)) || marketName.isEmpty()) return;
    key = QLatin1String(kTtListKeys[type]);
    if (market == MarketCanada) key += QStringLiteral("TE");
    if (market == MarketBrazil) key += QStringLiteral("BR");
    title = QStringLiteral("(") + marketName + QLatin1Char(' ') + TypeName(type) + QLatin1Char(')');
}
