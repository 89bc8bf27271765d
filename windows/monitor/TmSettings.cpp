/*
 * Loads the monitor's settings and column layout from an ini section, stores them back, and
 * supplies the built-in colour scheme for a theme code. Tables pair ini keys with members, array
 * positions or tabs, and Read and Write walk the same tables, so a new entry takes effect in both
 * directions. In both, the SaveSort switch decides whether the sort codes take part, which is why
 * Read must load the switches before them.
 */
#include "windows/monitor/TmSettings.h"

#include <vector>

#include "app/settings/SettingsStore.h"
#include "platform/Appearance.h"
#include "platform/IniFile.h"
#include "platform/IniValues.h"
#include "windows/monitor/TmColumns.h"

namespace {

struct TmSwitchKey {
    const char* key;
    // A pointer to member, so one loop can read or write the switch on any CTmSettings object,
    // including the defaults in Read.
    bool CTmSettings::*member;
};
constexpr TmSwitchKey tmSettingsSwitches[] = {
    {"SkinGridLines", &CTmSettings::SkinGridLines}, {"ColorBySide", &CTmSettings::ColorBySide},
    {"ColorPartial", &CTmSettings::ColorPartial},   {"AbbrevSide", &CTmSettings::AbbrevSide},
    {"RestoreFilter", &CTmSettings::RestoreFilter}, {"SameExpFile", &CTmSettings::SameExpFile},
    {"TradeSound", &CTmSettings::TradeSound},       {"TradePopup", &CTmSettings::TradePopup},
    {"TradeBeep", &CTmSettings::TradeBeep},         {"OrangeCxl", &CTmSettings::OrangeCxl},
    {"ActionPopup", &CTmSettings::ActionPopup},     {"AlwaysHilite", &CTmSettings::AlwaysHilite},
    {"LiveSort", &CTmSettings::LiveSort},           {"SaveSort", &CTmSettings::SaveSort},
};
// The order matches TmInstrumentIndex: 'F' gives 2, and entry 2 is "Futures". Reordering one
// without the other would swap the stored filters.
constexpr const char* tmSettingsInstrumentKeys[] = {"Equity", "Options", "Futures", "Forex"};
// Indexed together with layout.SortCodes; the loops run to that array's size, so there must be at
// least as many keys as codes.
constexpr const char* tmSettingsSortKeys[] = {"AllSort", "OpenSort", "TradeSort", "PriorSort", "PriorOrderSort"};

// The column sets by tab that owns them: ids key, widths key.
struct TmSetKeys {
    int tab;
    const char* ids;
    const char* widths;
};
constexpr TmSetKeys tmSettingsSets[] = {
    {TmTabAllOrders, "AllOrderCols", "AllOrderWidths"},
    {TmTabOpenOrders, "OpenOrderCols", "OpenOrderWidths"},
    {TmTabTrades, "TradeCols", "TradeWidths"},
    {TmTabPriorTrades, "PriorCols", "PriorWidths"},
};

QString TmKey(const char* key)
{
    return QString::fromLatin1(key);
}

// Gives the blank-separated form, {3, 7} becoming "3 7", which Read passes as the default when no
// ids are stored.
QString TmIdsText(const std::vector<int>& ids)
{
    QStringList parts;
    for (int id : ids) parts << QString::number(id);
    return parts.join(u' ');
}

} // namespace

// Any other letter gives -1, so the result must be tested before it is used as an index.
int TmInstrumentIndex(char instrument)
{
    switch (instrument) {
    case 'E': return 0;
    case 'O': return 1;
    case 'F': return 2;
    case 'X': return 3;
    default: return -1;
    }
}

CTmScheme CTmSettings::Scheme(int theme)
{
    // A COLORREF holds red in its lowest byte: rgb(255, 128, 0) is 255 + 128 * 256 = 33023.
    const auto rgb = [](int r, int g, int b) { return COLORREF(r | (g << 8) | (b << 16)); };
    switch (theme) {
    case 0:
        return {rgb(0, 0, 0), rgb(0, 0, 0), rgb(255, 255, 255), rgb(80, 80, 80), rgb(0, 255, 255), rgb(255, 96, 96),
                rgb(255, 128, 255)};
    case 5:
        return {rgb(58, 112, 58), rgb(33, 63, 33), rgb(255, 255, 255), rgb(0, 0, 0), rgb(0, 255, 255),
                rgb(255, 192, 192), rgb(255, 128, 255)};
    case 6:
        return {rgb(0, 64, 0), rgb(0, 0, 0), rgb(255, 255, 255), rgb(80, 80, 80), rgb(0, 255, 255), rgb(255, 192, 192),
                rgb(255, 128, 255)};
    case 7:
        return {rgb(255, 255, 255), rgb(224, 224, 224), rgb(0, 0, 0), rgb(192, 192, 192), rgb(0, 0, 255), rgb(255, 0, 0),
                rgb(192, 0, 192)};
    case 8:
        return {rgb(64, 0, 0), rgb(0, 0, 0), rgb(255, 255, 255), rgb(80, 80, 80), rgb(0, 255, 255), rgb(255, 96, 96),
                rgb(255, 128, 255)};
    case 9:
        return {rgb(0, 0, 64), rgb(0, 0, 0), rgb(255, 255, 255), rgb(80, 80, 80), rgb(0, 255, 255), rgb(255, 96, 96),
                rgb(255, 128, 255)};
    case 11:
        return {rgb(255, 255, 255), rgb(255, 255, 255), rgb(0, 0, 0), rgb(192, 192, 192), rgb(0, 0, 255),
                rgb(255, 0, 0), rgb(192, 0, 192)};
    // Takes every code without a case of its own, among them 100, the theme default Read uses in a
    // skinned build.
    default:
        return {rgb(24, 24, 24), rgb(12, 12, 12), rgb(230, 230, 230), rgb(45, 45, 45), rgb(88, 184, 254),
                rgb(255, 72, 72), rgb(255, 80, 255)};
    }
}

void CTmSettings::Read(const QString& section, const QString& file, CTmColumnLayout& layout)
{
    SkinTheme = Ini::ReadInt(section, SkinKey(u"Theme"), IsUnskinnedBuild() ? 9 : 100, file);
    PartialColor = ReadIniColor(section, TmKey("PartialColor"), QStringLiteral("255 255 128"), file);
    CxlColor = ReadIniColor(section, TmKey("CxlColor"), QStringLiteral("255 128 0"), file);
    StartupTab = Ini::ReadInt(section, TmKey("StartupTab"), 0, file);
    // Defaults come from a fresh object, not from this one; otherwise a second Read would take the
    // current values as defaults for missing keys.
    CTmSettings defaults;
    defaults.SkinGridLines = !IsUnskinnedBuild();
    for (const TmSwitchKey& s : tmSettingsSwitches)
        this->*s.member = ReadIniBool(section, SkinKeyOf(s.key), defaults.*s.member ? 1 : 0, file);
    // For a section whose name contains "-0" the instrument switches keep the values they had
    // before the call.
    if (!section.contains(QStringLiteral("-0")))
        for (size_t i = 0; i < Instruments.size(); ++i)
            Instruments[i] = ReadIniBool(section, TmKey(tmSettingsInstrumentKeys[i]), 1, file);
    TradeWav = Ini::ReadString(section, TmKey("TradeWav"), {}, file).left(1024);
    PartialTradeWav = Ini::ReadString(section, TmKey("PartialTradeWav"), {}, file).left(1024);
    ExportFile = Ini::ReadString(section, TmKey("ExportFile"), {}, file).left(1024);
    // Only a font the section holds: without the key the list keeps the program's font.
    LOGFONTW font{};
    HasFont = CSettingsStore::ReadStoredFont(section, file, font, LOGPIXELSY_DEFAULT);
    // Without a stored font, Font keeps its earlier value and HasFont is false, so HasFont must be
    // checked before Font is used.
    if (HasFont) Font = font;
    // SaveSort was set by the switch loop above. When it is off, the layout's sort codes are left
    // as they are.
    if (SaveSort)
        for (size_t t = 0; t < layout.SortCodes.size(); ++t)
            layout.SortCodes[t] = Ini::ReadInt(section, TmKey(tmSettingsSortKeys[t]), 2, file);
    for (const TmSetKeys& k : tmSettingsSets) {
        // Both lists start as -1, the id that marks an unused column slot, and have one entry
        // fewer than a set has slots.
        std::vector<int> ids(TmColumns::SetSize - 1, -1), widths(TmColumns::SetSize - 1, -1);
        const int n = CSettingsStore::ReadIntList(section, TmKey(k.ids), TmIdsText(CTmColumnLayout::DefaultIds(k.tab)),
                                                  file, ids.data(), int(ids.size()));
        CSettingsStore::ReadIntList(section, TmKey(k.widths), QString(), file, widths.data(), int(widths.size()));
        // Cuts the list to the ids actually read; a negative count gives an empty list. The widths
        // keep their full length, so each id still has an entry at its own index.
        ids.resize(size_t(std::max(n, 0)));
        CTmColumnLayout::FillSet(layout.SetOfTab(k.tab), ids, widths);
    }
}

void CTmSettings::Write(const QString& section, const QString& file, const CTmColumnLayout& layout) const
{
    WriteIniColor(section, TmKey("PartialColor"), PartialColor, file);
    WriteIniColor(section, TmKey("CxlColor"), CxlColor, file);
    // With RestoreFilter off the stored filter is overwritten with an empty text, not left in
    // place.
    Ini::WriteString(section, TmKey("StartupFilter"), RestoreFilter ? StartupFilter : QString(""), file);
    Ini::WriteString(section, TmKey("ExportFile"), ExportFile.isNull() ? QString("") : ExportFile, file);
    Ini::WriteString(section, TmKey("LastFilter"), LastFilter.isNull() ? QString("") : LastFilter, file);
    for (const TmSwitchKey& s : tmSettingsSwitches)
        WriteIniInt(section, SkinKeyOf(s.key), this->*s.member ? 1 : 0, file);
    WriteIniInt(section, TmKey("StartupTab"), StartupTab, file);
    // Nothing is written without a font of its own, so saving does not turn the program's font
    // into a stored choice.
    if (HasFont) CSettingsStore::WriteFont(section, file, Font, LOGPIXELSY_DEFAULT);
    WriteIniInt(section, SkinKey(u"Theme"), SkinTheme, file);
    for (size_t i = 0; i < Instruments.size(); ++i)
        WriteIniInt(section, TmKey(tmSettingsInstrumentKeys[i]), Instruments[i] ? 1 : 0, file);
    Ini::WriteString(section, TmKey("TradeWav"), TradeWav.isNull() ? QString("") : TradeWav, file);
    Ini::WriteString(section, TmKey("PartialTradeWav"), PartialTradeWav.isNull() ? QString("") : PartialTradeWav, file);
    // When SaveSort is off, sort codes already in the section are neither updated nor removed.
    if (SaveSort)
        for (size_t t = 0; t < layout.SortCodes.size(); ++t)
            WriteIniInt(section, TmKey(tmSettingsSortKeys[t]), layout.SortCodes[t], file);
    for (const TmSetKeys& k : tmSettingsSets) {
        const CTmColumnSet& set = layout.SetOfTab(k.tab);
        CSettingsStore::WriteColumnOrder(section, TmKey(k.ids), file, set.data(), int(set.size()));
        // Widths follow the ids one for one.
        std::vector<int> widths;
        // Unused slots are skipped so that the nth width belongs to the nth id: ids 5, -1, 7 with
        // widths 60, 70, 80 store the widths 60 and 80. Writing the 70 would give it to column 7
        // on the next Read.
        for (const CJuxColumn& c : set)
            if (c.m_nId != -1) widths.push_back(c.m_nWidth);
        CSettingsStore::WriteAllIntList(section, TmKey(k.widths), file, widths.data(), int(widths.size()));
    }
}
