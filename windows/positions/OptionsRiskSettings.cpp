#include "windows/positions/OptionsRiskSettings.h"
#include "windows/positions/PosNightColours.h"

#include <algorithm>

#include "app/settings/SettingsStore.h"
#include "platform/IniFile.h"
#include "platform/IniValues.h"

namespace {

enum class OrKeyKind { Colour, Switch, Number, Text };

struct OrKey {
    const char* name;
    OrKeyKind kind;
    COLORREF COrSettings::*colour = nullptr;
    bool COrSettings::*flag = nullptr;
    int COrSettings::*number = nullptr;
    QString COrSettings::*text = nullptr;
};

using S = COrSettings;
const OrKey kOrKeys[] = {
    {"SkinTheme", OrKeyKind::Number, nullptr, nullptr, &S::SkinTheme},
    {"SkinFirstColor", OrKeyKind::Colour, &S::SkinFirstColor},
    {"SkinSecondColor", OrKeyKind::Colour, &S::SkinSecondColor},
    {"SkinGridColor", OrKeyKind::Colour, &S::SkinGridColor},
    {"SkinTextColor", OrKeyKind::Colour, &S::SkinTextColor},
    {"SkinPosColor", OrKeyKind::Colour, &S::SkinPosColor},
    {"SkinNegColor", OrKeyKind::Colour, &S::SkinNegColor},
    {"SkinLongColor", OrKeyKind::Colour, &S::SkinLongColor},
    {"SkinShortColor", OrKeyKind::Colour, &S::SkinShortColor},
    {"SkinTotalColor", OrKeyKind::Colour, &S::SkinTotalColor},
    {"SkinGridLines", OrKeyKind::Switch, nullptr, &S::SkinGridLines},
    {"ColorRow", OrKeyKind::Switch, nullptr, &S::ColorRow},
    {"ColorRowBy", OrKeyKind::Number, nullptr, nullptr, &S::ColorRowBy},
    {"IncHidden", OrKeyKind::Switch, nullptr, &S::IncHidden},
    {"SortInterval", OrKeyKind::Number, nullptr, nullptr, &S::SortInterval},
    {"TotalRowPos", OrKeyKind::Number, nullptr, nullptr, &S::TotalRowPos},
    {"TotalStatus", OrKeyKind::Switch, nullptr, &S::TotalStatus},
    {"RestoreFilter", OrKeyKind::Switch, nullptr, &S::RestoreFilter},
    {"DoubleClkAct", OrKeyKind::Number, nullptr, nullptr, &S::DoubleClkAct},
    {"OrderConfirm", OrKeyKind::Number, nullptr, nullptr, &S::OrderConfirm},
    {"ColDblClk", OrKeyKind::Number, nullptr, nullptr, &S::ColDblClk},
    {"StartupFilter", OrKeyKind::Text, nullptr, nullptr, nullptr, &S::StartupFilter},
    {"RqDlgPos", OrKeyKind::Text, nullptr, nullptr, nullptr, &S::RqDlgPos},
    {"OeDlgPos", OrKeyKind::Text, nullptr, nullptr, nullptr, &S::OeDlgPos},
};

constexpr int kOrDefaultWidths[COrSettings::DataColumns] = {60, 60, 60, 60, 60, 0, 0, 0, 0, 0, 0, 0, 0};

QString OrColourText(COLORREF c)
{
    return QStringLiteral("%1 %2 %3").arg(GetRValue(c)).arg(GetGValue(c)).arg(GetBValue(c));
}

} // namespace

COrSettings::COrSettings()
{
    UseNightColoursInTheUnskinnedBuild(*this);
    for (int c = 0; c < DataColumns; ++c)
        order[size_t(c)] = c;
    widths.fill(-1);
}

int COrSettings::DefaultWidth(int column)
{
    return column >= 0 && column < DataColumns ? kOrDefaultWidths[column] : 70;
}

void COrSettings::Read(const QString& section, const QString& file)
{
    const COrSettings defaults;
    for (const OrKey& k : kOrKeys) {
        const QString key = SkinKeyOf(k.name);
        switch (k.kind) {
        case OrKeyKind::Colour:
            this->*k.colour = ReadIniColor(section, key, OrColourText(defaults.*k.colour), file);
            break;
        case OrKeyKind::Switch: this->*k.flag = ReadIniBool(section, key, defaults.*k.flag ? 1 : 0, file); break;
        case OrKeyKind::Number: this->*k.number = Ini::ReadInt(section, key, defaults.*k.number, file); break;
        case OrKeyKind::Text: this->*k.text = Ini::ReadString(section, key, {}, file).left(512); break;
        }
    }
    LastFilter = Ini::ReadString(section, QStringLiteral("LastFilter"), {}, file).left(512);
    int listed[DataColumns + 1];
    const int n =
        CSettingsStore::ReadIntList(section, QStringLiteral("TraderCols"), QString(), file, listed, DataColumns);
    std::array<bool, DataColumns> seen{};
    int k = 0;
    for (int i = 0; i < std::clamp(n, 0, int(DataColumns)); ++i)
        if (listed[i] >= 0 && listed[i] < DataColumns && !seen[size_t(listed[i])]) {
            seen[size_t(listed[i])] = true;
            order[size_t(k++)] = listed[i];
        }
    for (int c = 0; c < DataColumns; ++c)
        if (!seen[size_t(c)]) order[size_t(k++)] = c;
    widths.fill(-1);
    CSettingsStore::ReadIntListNoDefault(section, QStringLiteral("TraderWidths"), file, widths.data(), DataColumns);
    int totals[DataColumns];
    std::fill(std::begin(totals), std::end(totals), -1);
    const int t =
        CSettingsStore::ReadIntList(section, QStringLiteral("TotalCols"), QString(), file, totals, DataColumns);
    totalCols.fill(false);
    for (int i = 0; i < std::clamp(t, 0, int(DataColumns)); ++i)
        if (totals[i] >= 0 && totals[i] < DataColumns) totalCols[size_t(totals[i])] = true;
    LOGFONTW read{};
    hasFont = CSettingsStore::ReadFont(section, file, read, LOGPIXELSY_DEFAULT);
    if (hasFont) font = read;
}

void COrSettings::Write(const QString& section, const QString& file) const
{
    const bool defaults = section.contains(QStringLiteral("-0"));
    for (const OrKey& k : kOrKeys) {
        const QString key = SkinKeyOf(k.name);
        // The dialog positions are the window's own.
        if (defaults && (key == QLatin1String("RqDlgPos") || key == QLatin1String("OeDlgPos"))) continue;
        switch (k.kind) {
        case OrKeyKind::Colour: WriteIniColor(section, key, this->*k.colour, file); break;
        case OrKeyKind::Switch: WriteIniInt(section, key, this->*k.flag ? 1 : 0, file); break;
        case OrKeyKind::Number: WriteIniInt(section, key, this->*k.number, file); break;
        case OrKeyKind::Text: // an empty text is written as such, not left out
            Ini::WriteString(section, key, (this->*k.text).isNull() ? QStringLiteral("") : this->*k.text, file);
            break;
        }
    }
    CSettingsStore::WriteIntList(section, QStringLiteral("TraderCols"), file, order.data(), DataColumns);
    CSettingsStore::WriteAllIntList(section, QStringLiteral("TraderWidths"), file, widths.data(), DataColumns);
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
