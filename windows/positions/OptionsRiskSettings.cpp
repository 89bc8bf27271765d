/*
 * Loads and saves the options risk window's settings in one section of an ini file. Plain values
 * go through a key table that reading and writing share, while the column order, widths, totals
 * columns and font have their own code. Reading starts from a freshly constructed object's values
 * and repairs a damaged column list, so the order holds each data column exactly once afterwards.
 * The last filter is read with the rest but written by a separate call.
 */
#include "windows/positions/OptionsRiskSettings.h"
#include "windows/positions/PosNightColours.h"

#include <algorithm>

#include "app/settings/SettingsStore.h"
#include "platform/IniFile.h"
#include "platform/IniValues.h"
#include "platform/SkinKeys.h"

namespace {

using S = COrSettings;
using K = CSkinKey<S>;
// Each row ties a key to a member by the pointer slot of its kind: colour first, then switch,
// number and text, with nullptr for the slots skipped. A new plain setting needs its row here and
// nothing more in Read or Write.
const K kOrKeys[] = {
    {"SkinTheme", K::Number, nullptr, nullptr, &S::SkinTheme},
    {"SkinFirstColor", K::Colour, &S::SkinFirstColor},
    {"SkinSecondColor", K::Colour, &S::SkinSecondColor},
    {"SkinGridColor", K::Colour, &S::SkinGridColor},
    {"SkinTextColor", K::Colour, &S::SkinTextColor},
    {"SkinPosColor", K::Colour, &S::SkinPosColor},
    {"SkinNegColor", K::Colour, &S::SkinNegColor},
    {"SkinLongColor", K::Colour, &S::SkinLongColor},
    {"SkinShortColor", K::Colour, &S::SkinShortColor},
    {"SkinTotalColor", K::Colour, &S::SkinTotalColor},
    {"SkinGridLines", K::Switch, nullptr, &S::SkinGridLines},
    {"ColorRow", K::Switch, nullptr, &S::ColorRow},
    {"ColorRowBy", K::Number, nullptr, nullptr, &S::ColorRowBy},
    {"IncHidden", K::Switch, nullptr, &S::IncHidden},
    {"SortInterval", K::Number, nullptr, nullptr, &S::SortInterval},
    {"TotalRowPos", K::Number, nullptr, nullptr, &S::TotalRowPos},
    {"TotalStatus", K::Switch, nullptr, &S::TotalStatus},
    {"RestoreFilter", K::Switch, nullptr, &S::RestoreFilter},
    {"DoubleClkAct", K::Number, nullptr, nullptr, &S::DoubleClkAct},
    {"OrderConfirm", K::Number, nullptr, nullptr, &S::OrderConfirm},
    {"ColDblClk", K::Number, nullptr, nullptr, &S::ColDblClk},
    {"StartupFilter", K::Text, nullptr, nullptr, nullptr, &S::StartupFilter},
    {"RqDlgPos", K::Text, nullptr, nullptr, nullptr, &S::RqDlgPos},
    {"OeDlgPos", K::Text, nullptr, nullptr, nullptr, &S::OeDlgPos},
};

// Indexed by column number. A width of 0 hides the column, so a new window shows the first five
// columns and the other eight wait to be switched on.
constexpr int kOrDefaultWidths[COrSettings::DataColumns] = {60, 60, 60, 60, 60, 0, 0, 0, 0, 0, 0, 0, 0};

} // namespace

// These values are also the defaults that Read falls back on, so a change here alters what a
// missing key gives. The order starts as 0, 1, 2 and so on.
COrSettings::COrSettings()
{
    UseNightColoursInTheUnskinnedBuild(*this);
    for (int c = 0; c < DataColumns; ++c)
        order[size_t(c)] = c;
    widths.fill(-1);
}

// A column outside the data columns, such as the filler, gets 70.
int COrSettings::DefaultWidth(int column)
{
    return column >= 0 && column < DataColumns ? kOrDefaultWidths[column] : 70;
}

void COrSettings::Read(const QString& section, const QString& file)
{
    const COrSettings defaults;
    for (const auto& k : kOrKeys)
        k.Read(*this, defaults, section, file);
    // The filter name is cut to 512 characters.
    LastFilter = Ini::ReadString(section, QStringLiteral("LastFilter"), {}, file).left(512);
    int listed[DataColumns + 1];
    const int n =
        CSettingsStore::ReadIntList(section, QStringLiteral("TraderCols"), QString(), file, listed, DataColumns);
    std::array<bool, DataColumns> seen{};
    int k = 0;
    // Numbers out of range and repeats are dropped, and the first mention of a column wins. A
    // stored list of 3, 3, 20, 1 leaves 3, 1 here, and the loop below adds 0, 2, 4 and onwards.
    // The clamp keeps the index inside the array whatever count the read returns.
    for (int i = 0; i < std::clamp(n, 0, int(DataColumns)); ++i)
        if (listed[i] >= 0 && listed[i] < DataColumns && !seen[size_t(listed[i])]) {
            seen[size_t(listed[i])] = true;
            order[size_t(k++)] = listed[i];
        }
    // Columns the list did not name follow in their natural order, so a short or empty list still
    // yields a full order.
    for (int c = 0; c < DataColumns; ++c)
        if (!seen[size_t(c)]) order[size_t(k++)] = c;
    // Widths from an earlier read must not survive, so all go back to -1, the mark for the default
    // width.
    widths.fill(-1);
    CSettingsStore::ReadIntListNoDefault(section, QStringLiteral("TraderWidths"), file, widths.data(), DataColumns);
    int totals[DataColumns];
    // Entries the read leaves alone stay at -1, which the range test below ignores.
    std::fill(std::begin(totals), std::end(totals), -1);
    const int t =
        CSettingsStore::ReadIntList(section, QStringLiteral("TotalCols"), QString(), file, totals, DataColumns);
    totalCols.fill(false);
    for (int i = 0; i < std::clamp(t, 0, int(DataColumns)); ++i)
        if (totals[i] >= 0 && totals[i] < DataColumns) totalCols[size_t(totals[i])] = true;
    LOGFONTW read{};
    hasFont = CSettingsStore::ReadFont(section, file, read, LOGPIXELSY_DEFAULT);
    // The font member changes only when the section has a font, and readers must check hasFont
    // first.
    if (hasFont) font = read;
}

void COrSettings::Write(const QString& section, const QString& file) const
{
    // A section with "-0" in its name is treated as the one for defaults, and the dialog positions
    // are not written there.
    const bool defaults = section.contains(QStringLiteral("-0"));
    for (const auto& k : kOrKeys) {
        // The dialog positions are the window's own.
        const QString key = SkinKeyOf(k.name);
        if (defaults && (key == QLatin1String("RqDlgPos") || key == QLatin1String("OeDlgPos"))) continue;
        k.Write(*this, section, file);
    }
    CSettingsStore::WriteIntList(section, QStringLiteral("TraderCols"), file, order.data(), DataColumns);
    CSettingsStore::WriteAllIntList(section, QStringLiteral("TraderWidths"), file, widths.data(), DataColumns);
    // The chosen columns are packed to the front and the rest stays -1: with columns 2 and 5
    // chosen the list is 2, 5, -1, -1 and so on. Read skips the negative entries.
    std::array<int, DataColumns> totals;
    totals.fill(-1);
    int n = 0;
    for (int c = 0; c < DataColumns; ++c)
        if (totalCols[size_t(c)]) totals[size_t(n++)] = c;
    CSettingsStore::WriteIntList(section, QStringLiteral("TotalCols"), file, totals.data(), DataColumns);
    WriteIniInt(section, QStringLiteral("ColumnsConverted"), 1, file);
    if (hasFont) CSettingsStore::WriteFont(section, file, font, LOGPIXELSY_DEFAULT);
    // Keys of older versions.
    for (const char* old :
         {"CommRates",  "SecFee",     "SecRate",   "EquityComm", "FutureComm", "OptionsComm", "ShowTitle", "ShowMenu",
          "ShowTool",   "ShowStatus", "QtyToOpen", "QtyToClose", "QtyToInc",   "QtyIsClose",  "BuyStp",    "SellStp",
          "PriceAsNum", "FlatPrice",  "BuyInc",    "SellInc",    "BuyPrice",   "SellPrice",   "ListAcct",  "ListDest",
          "ListTif",    "OtcAcct",    "OtcDest",   "OtcTif",     "Tif"})
        Ini::DeleteKey(section, QLatin1String(old), file);
}

void COrSettings::WriteLastFilter(const QString& section, const QString& file) const
{
    Ini::WriteString(section, QStringLiteral("LastFilter"), LastFilter, file);
}
