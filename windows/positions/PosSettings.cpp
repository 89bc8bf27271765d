/*
 * Loads and saves the settings of one window as keys of an ini section. A shared key table drives
 * both directions for the colours, numbers and switches, while the column lists, the font and the
 * dialog places are handled one by one. Read repairs what it finds, so that the display order
 * holds each id once, no width is negative and the total row's ids stand packed before the first
 * -1. IsTotalColumn and the list writers work on the arrays in that form.
 */
#include "windows/positions/PosSettings.h"
#include "windows/positions/PosNightColours.h"

#include <algorithm>
#include <cstdlib>

#include "app/settings/SettingsStore.h"
#include "app/shell/DrawingResources.h"
#include "platform/IniFile.h"
#include "platform/IniValues.h"
#include "platform/SkinKeys.h"

namespace {

using S = CPosSettings;
using K = CSkinKey<S>;
// In the order the window writes them.
const K kPsKeys[] = {
    K::NumberKey("SkinTheme", &S::SkinTheme),
    K::ColourKey("SkinFirstColor", &S::SkinFirstColor),
    K::ColourKey("SkinSecondColor", &S::SkinSecondColor),
    K::ColourKey("SkinGridColor", &S::SkinGridColor),
    K::ColourKey("SkinTextColor", &S::SkinTextColor),
    K::ColourKey("SkinPosColor", &S::SkinPosColor),
    K::ColourKey("SkinNegColor", &S::SkinNegColor),
    K::ColourKey("SkinLongColor", &S::SkinLongColor),
    K::ColourKey("SkinShortColor", &S::SkinShortColor),
    K::ColourKey("SkinTotalColor", &S::SkinTotalColor),
    K::SwitchKey("SkinGridLines", &S::SkinGridLines),
    K::SwitchKey("ColorRow", &S::ColorRow),
    K::NumberKey("ColorRowBy", &S::ColorRowBy),
    K::SwitchKey("PosOnly", &S::PosOnly),
    K::SwitchKey("IncHidden", &S::IncHidden),
    K::NumberKey("DoubleClkAct", &S::DoubleClkAct),
    K::NumberKey("SortInterval", &S::SortInterval),
    K::NumberKey("TotalRowPos", &S::TotalRowPos),
    K::SwitchKey("RestoreFilter", &S::RestoreFilter),
    K::SwitchKey("TotalStatus", &S::TotalStatus),
    K::SwitchKey("OrderConfirm", &S::OrderConfirm),
    K::SwitchKey("ColDblClk", &S::ColDblClk),
};

} // namespace

const char* const CPosSettings::ObsoleteKeys[] = {
    "CommRates",  "SecFee",     "SecRate",   "EquityComm", "FutureComm", "OptionsComm", "ShowTitle", "ShowMenu",
    "ShowTool",   "ShowStatus", "QtyToOpen", "QtyToClose", "QtyToInc",   "QtyIsClose",  "BuyStp",    "SellStp",
    "PriceAsNum", "FlatPrice",  "BuyInc",    "SellInc",    "BuyPrice",   "SellPrice",   "ListAcct",  "ListDest",
    "ListTif",    "OtcAcct",    "OtcDest",   "OtcTif",     "Tif",        nullptr};

// Read builds a fresh object to get its fallback values, so a change here also changes what a bad
// stored width falls back to.
CPosSettings::CPosSettings()
{
    UseNightColoursInTheUnskinnedBuild(*this);
    for (int i = 0; i < LayoutCount; ++i)
        order[size_t(i)] = i;
    // Ids 0 to 7 start 60 wide and the other columns start hidden; the filler lies past this loop
    // and gets its own width.
    for (int i = 0; i < ColumnCount; ++i)
        widths[size_t(i)] = i < 8 ? 60 : 0;
    widths[FillerId] = 70;
    // Zero is a valid column id, so empty places need -1.
    totalCols.fill(-1);
}

// The result is always a permutation of the ids 0 to 90, whatever was stored. For example, 5, 2,
// 5, 200 becomes 5, 2, 0, 1, 3, 4, 6 and so on up to 90; a count of 0 gives plain id order.
std::array<int, CPosSettings::LayoutCount> CPosSettings::CompleteOrder(const int* listed, int count)
{
    std::array<int, LayoutCount> out{};
    std::array<bool, LayoutCount> taken{};
    int n = 0;
    for (int i = 0; i < count && n < LayoutCount; ++i) {
        const int c = listed[i];
        if (c < 0 || c >= LayoutCount || taken[size_t(c)]) continue;
        taken[size_t(c)] = true;
        out[size_t(n++)] = c;
    }
    for (int c = 0; c < LayoutCount; ++c)
        if (!taken[size_t(c)]) out[size_t(n++)] = c;
    return out;
}

bool CPosSettings::IsTotalColumn(int id) const
{
    // The first negative place ends the search, which works only because Read packs the used
    // places to the front.
    for (int c : totalCols) {
        if (c < 0) return false;
        if (c == id) return true;
    }
    return false;
}

void CPosSettings::Read(const QString& section, const QString& file)
{
    const CPosSettings defaults;
    for (const auto& k : kPsKeys)
        k.Read(*this, defaults, section, file);
    // A section without its own "ExpAbs" takes its default from this switch in the
    // "PositionSummary-0" section.
    const bool expAbsDefault =
        Ini::ReadInt(QStringLiteral("PositionSummary-0"), QStringLiteral("PsSettings"), 0, file) != 0;
    ExpAbs = Ini::ReadInt(section, QStringLiteral("ExpAbs"), expAbsDefault ? 1 : 0, file) != 0;
    if (!section.contains(QStringLiteral("-0"))) {
        RqDlgPos = Ini::ReadString(section, QStringLiteral("RqDlgPos"), {}, file).left(40);
        OeDlgPos = Ini::ReadString(section, QStringLiteral("OeDlgPos"), {}, file).left(40);
    }

    int listed[LayoutCount + 1];
    const int n =
        CSettingsStore::ReadIntList(section, QStringLiteral("TraderCols"), QString(), file, listed, LayoutCount + 1);
    // The clamp keeps a negative or oversized count away from the buffer; only the first n places
    // are looked at.
    order = CompleteOrder(listed, std::clamp(n, 0, LayoutCount));
    int w[LayoutCount];
    std::copy(defaults.widths.begin(), defaults.widths.end(), w);
    // Asked of the raw text, because the merged widths no longer show whether they were stored or
    // are defaults.
    widthsStored = !Ini::ReadString(section, QStringLiteral("TraderWidths"), {}, file).trimmed().isEmpty();
    CSettingsStore::ReadIntListNoDefault(section, QStringLiteral("TraderWidths"), file, w, LayoutCount);
    // Zero is kept, as it means hidden. A stored -5 becomes 60 for id 3 but 0 for id 20.
    for (int i = 0; i < LayoutCount; ++i)
        widths[size_t(i)] = w[i] < 0 ? defaults.widths[size_t(i)] : w[i];
    int totals[LayoutCount];
    const int t =
        CSettingsStore::ReadIntList(section, QStringLiteral("TotalCols"), QString(), file, totals, LayoutCount);
    totalCols.fill(-1);
    int used = 0;
    // The filler's id 90 is refused here, and gaps close up: 4, -1, 12 is kept as 4, 12, -1.
    for (int i = 0; i < std::clamp(t, 0, LayoutCount); ++i)
        if (totals[i] >= 0 && totals[i] < ColumnCount) totalCols[size_t(used++)] = totals[i];

    LOGFONTW read{};
    hasFont = CSettingsStore::ReadFont(section, file, read, LOGPIXELSY_DEFAULT);
    if (hasFont) font = read;
}

void CPosSettings::Write(const QString& section, const QString& file) const
{
    for (const auto& k : kPsKeys)
        k.Write(*this, section, file);
    if (!section.contains(QStringLiteral("-0"))) {
        // Written back as read (an empty text as such).
        Ini::WriteString(section, QStringLiteral("RqDlgPos"), RqDlgPos.isNull() ? QStringLiteral("") : RqDlgPos, file);
        Ini::WriteString(section, QStringLiteral("OeDlgPos"), OeDlgPos.isNull() ? QStringLiteral("") : OeDlgPos, file);
    }
    WriteIniInt(section, QStringLiteral("ColumnsConverted"), 1, file);
    WriteIniInt(section, QStringLiteral("ExpAbs"), ExpAbs ? 1 : 0, file);
    // Without a font of its own the window writes none, so the blank LOGFONTW never reaches the
    // section.
    if (hasFont) CSettingsStore::WriteFont(section, file, font, LOGPIXELSY_DEFAULT);
    CSettingsStore::WriteIntList(section, QStringLiteral("TraderCols"), file, order.data(), LayoutCount);
    CSettingsStore::WriteAllIntList(section, QStringLiteral("TraderWidths"), file, widths.data(), LayoutCount);
    CSettingsStore::WriteIntList(section, QStringLiteral("TotalCols"), file, totalCols.data(), LayoutCount);
    for (const char* const* k = ObsoleteKeys; *k; ++k)
        Ini::DeleteKey(section, QLatin1String(*k), file);
}

// Converts the stored font without looking at hasFont; callers have to check that first.
QFont CPosSettings::RowFont() const
{
    return FontFromLogFont(font);
}
