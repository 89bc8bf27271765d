/*
 * Maps the options chain's settings to ini keys and back, and builds and repairs its column
 * layouts. Read fills the colours, switches and numbers through three tables that pair a key with
 * a member, then reads each layout and passes it through Normalize. Write walks the same tables,
 * so an entry added to one is both read and written. In a layout, position gives the column order
 * and width 0 hides a column.
 */
#include "windows/options/chain/OcSettings.h"

#include <algorithm>
#include <set>

#include "app/settings/SettingsStore.h"
#include "platform/Appearance.h"
#include "platform/IniFile.h"
#include "platform/IniValues.h"

namespace OcColumns {

// Lists the twelve visible columns in display order, which differs from the order of Kind, then
// the other eighteen hidden. The result must hold each of the side's 30 kinds once, since
// Normalize takes the allowed kinds from it.
Layout DefaultSide(bool put)
{
    const int off = put ? PutOffset : 0;
    Layout l;
    for (auto [kind, width] : {std::pair{Sym, 50},
                               {Last, 50},
                               {LastSz, 50},
                               {BidEx, 32},
                               {BidSz, 50},
                               {Bid, 50},
                               {Ask, 50},
                               {AskSz, 50},
                               {AskEx, 32},
                               {Vol, 50},
                               {OpenInt, 50},
                               {Pos, 32}})
        l.emplace_back(kind + off, width);
    // Relies on Delta to PosTheta being contiguous in Kind; for puts they become 112 to 129.
    for (int kind = Delta; kind <= PosTheta; ++kind)
        l.emplace_back(kind + off, 0);
    return l;
}

Layout DefaultL1()
{
    Layout l;
    // Kinds 0 to 10 get width 50, L1Real to L1Total (11 to 13) get 60, and those from L1Div1 on
    // start hidden.
    for (int kind = 0; kind < L1Kinds; ++kind)
        l.emplace_back(kind, kind < L1Real ? 50 : kind <= L1Total ? 60 : 0);
    return l;
}

int PriceSide(int kind)
{
    // The remainder drops the put offset, so 3 and 103 both give 1 as BidSz; DescKind stays 99 and
    // gives 0.
    switch (kind % PutOffset) {
    case BidSz:
    case Bid:
    case BidEx: return 1;
    case Ask:
    case AskSz:
    case AskEx: return -1;
    default: return 0;
    }
}

// With defaults 0, 1, 2, a layout of 2 (width 40), 7, 2, 0 (width -5) becomes 2 at 40, 0 at 0, 1
// at 0.
void Normalize(Layout& layout, const Layout& defaults)
{
    std::set<int> allowed, seen;
    for (const CJuxColumn& c : defaults)
        allowed.insert(c.m_nId);
    Layout out;
    // The insert rejects a repeat, so the first position and width of a kind win.
    for (const CJuxColumn& c : layout)
        if (allowed.count(c.m_nId) && seen.insert(c.m_nId).second) out.emplace_back(c.m_nId, std::max(0, c.m_nWidth));
    for (const CJuxColumn& c : defaults)
        if (!seen.count(c.m_nId)) out.emplace_back(c.m_nId, 0);
    layout = std::move(out);
}

} // namespace OcColumns

namespace {

struct OcColourKey {
    const char* key;
    COLORREF COcSettings::*member;
};
const OcColourKey kOcColours[] = {
    {"FirstColor", &COcSettings::firstColor},
    {"SecondColor", &COcSettings::secondColor},
    {"GridColor", &COcSettings::gridColor},
    {"TextColor", &COcSettings::textColor},
    {"DescBack", &COcSettings::descBack},
    {"DescText", &COcSettings::descText},
    {"PosColor", &COcSettings::posColor},
    {"NegColor", &COcSettings::negColor},
    {"InTheMoneyColor", &COcSettings::inTheMoneyColor},
    {"MonthlyColor", &COcSettings::monthlyColor},
};
struct OcSwitchKey {
    const char* key;
    bool COcSettings::*member;
};
const OcSwitchKey kOcSwitches[] = {
    {"ShowInTheMoney", &COcSettings::showInTheMoney},
    {"ShowMonthly", &COcSettings::showMonthly},
    {"HiliteLast", &COcSettings::hiliteLast},
    {"HiliteBidAsk", &COcSettings::hiliteBidAsk},
    {"FiniteHilite", &COcSettings::finiteHilite},
    {"ShowZeroBids", &COcSettings::showZeroBids},
    {"SortTabs", &COcSettings::sortTabs},
    {"SymRoot", &COcSettings::symRoot},
    {"MiniOptions", &COcSettings::miniOptions},
    {"JumboOptions", &COcSettings::jumboOptions},
    {"KeepOC", &COcSettings::keepOpenClose},
    {"FilterBySym", &COcSettings::filterBySym},
};
struct OcIntKey {
    const char* key;
    int COcSettings::*member;
};
const OcIntKey kOcInts[] = {
    {"Hilite", &COcSettings::hilite},
    {"HiliteDuration", &COcSettings::hiliteDuration},
    {"DoubleClkAct", &COcSettings::doubleClickAction},
    {"Expanded", &COcSettings::expanded},
    {"Strikes", &COcSettings::strikes},
};

QString OcKey(const char* key)
{
    return QString::fromLatin1(key);
}

void ReadOcLayout(const QString& section, const char* cols, const char* widths, const QString& file,
                  OcColumns::Layout& layout, const OcColumns::Layout& defaults)
{
    // Starting from the defaults gives the array its full size before the store fills it, and an
    // entry the store leaves alone keeps its default. Normalize runs last because the ids read may
    // be unknown or repeated.
    layout = defaults;
    CSettingsStore::ReadColumnOrder(section, OcKey(cols), QString(), file, layout.data(), int(layout.size()));
    CSettingsStore::ReadColumnWidths(section, OcKey(widths), file, layout.data(), int(layout.size()));
    OcColumns::Normalize(layout, defaults);
}

void WriteOcLayout(const QString& section, const char* cols, const char* widths, const QString& file,
                   const OcColumns::Layout& layout)
{
    CSettingsStore::WriteColumnOrder(section, OcKey(cols), file, layout.data(), int(layout.size()));
    CSettingsStore::WriteColumnWidths(section, OcKey(widths), file, layout.data(), int(layout.size()), true);
}

} // namespace

COcSettings::COcSettings()
{
    if (!IsUnskinnedBuild()) return;
    firstColor = RGB(0, 0, 0);
    descBack = RGB(68, 68, 68);
}

void COcSettings::Read(const QString& section, const QString& file)
{
    // Fallbacks come from a new object rather than this one, so values already changed here don't
    // act as defaults on a second Read.
    const COcSettings defaults;
    for (const OcColourKey& k : kOcColours)
        this->*k.member = ReadIniColorDefault(section, SkinKey(OcKey(k.key)), defaults.*k.member, file);
    // Stays out of the switch table because its key goes through SkinKey and theirs don't.
    gridLines = Ini::ReadInt(section, SkinKey(u"GridLines"), 1, file) != 0;
    for (const OcSwitchKey& k : kOcSwitches)
        this->*k.member = Ini::ReadInt(section, OcKey(k.key), defaults.*k.member ? 1 : 0, file) != 0;
    for (const OcIntKey& k : kOcInts)
        this->*k.member = Ini::ReadInt(section, OcKey(k.key), defaults.*k.member, file);
    ReadOcLayout(section, "L1Cols", "L1Widths", file, l1, OcColumns::DefaultL1());
    ReadOcLayout(section, "CallCols", "CallWidths", file, calls, OcColumns::DefaultSide(false));
    ReadOcLayout(section, "PutCols", "PutWidths", file, puts, OcColumns::DefaultSide(true));
    descWidth = Ini::ReadInt(section, QStringLiteral("DescWidth"), OcColumns::DefaultDescWidth, file);
    // The Description column can't be hidden by its width: 0 or less goes back to 80.
    if (descWidth < 1) descWidth = OcColumns::DefaultDescWidth;
}

void COcSettings::Write(const QString& section, const QString& file) const
{
    for (const OcColourKey& k : kOcColours)
        WriteIniColor(section, SkinKey(OcKey(k.key)), this->*k.member, file);
    WriteIniInt(section, SkinKey(u"GridLines"), gridLines ? 1 : 0, file);
    for (const OcSwitchKey& k : kOcSwitches)
        WriteIniInt(section, OcKey(k.key), this->*k.member ? 1 : 0, file);
    for (const OcIntKey& k : kOcInts)
        WriteIniInt(section, OcKey(k.key), this->*k.member, file);
    WriteOcLayout(section, "L1Cols", "L1Widths", file, l1);
    WriteOcLayout(section, "CallCols", "CallWidths", file, calls);
    WriteOcLayout(section, "PutCols", "PutWidths", file, puts);
    WriteIniInt(section, QStringLiteral("DescWidth"), descWidth, file);
    // Read uses neither of these keys, so saving removes them from the section.
    Ini::DeleteKey(section, QStringLiteral("ChainCols"), file);
    Ini::DeleteKey(section, QStringLiteral("ChainWidths"), file);
}
