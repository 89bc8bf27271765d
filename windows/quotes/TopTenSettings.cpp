#include "windows/quotes/TopTenSettings.h"
#include "windows/quotes/QuotesColumnOrder.h"

#include <algorithm>
#include <cstdlib>

#include "app/settings/SettingsStore.h"
#include "controls/PageUtil.h"
#include "platform/Appearance.h"
#include "platform/IniFile.h"
#include "platform/IniValues.h"
#include "windows/quotes/QuotesListFont.h"
#include "windows/quotes/TopTenIds.h"

namespace {

enum class TtKeyKind { Colour, Switch, Number };

struct TtKey {
    const char* name;
    TtKeyKind kind;
    COLORREF CTopTenSettings::*colour;
    bool CTopTenSettings::*flag;
    int CTopTenSettings::*number;
};

constexpr TtKey TtColour(const char* name, COLORREF CTopTenSettings::*m)
{
    return {name, TtKeyKind::Colour, m, nullptr, nullptr};
}
constexpr TtKey TtSwitch(const char* name, bool CTopTenSettings::*m)
{
    return {name, TtKeyKind::Switch, nullptr, m, nullptr};
}
constexpr TtKey TtNumber(const char* name, int CTopTenSettings::*m)
{
    return {name, TtKeyKind::Number, nullptr, nullptr, m};
}

using S = CTopTenSettings;
const TtKey kTtKeys[] = {
    TtNumber("SkinTheme", &S::SkinTheme),
    TtColour("SkinFirstColor", &S::SkinFirstColor),
    TtColour("SkinSecondColor", &S::SkinSecondColor),
    TtColour("SkinGridColor", &S::SkinGridColor),
    TtColour("SkinTextColor", &S::SkinTextColor),
    TtColour("SkinPosColor", &S::SkinPosColor),
    TtColour("SkinNegColor", &S::SkinNegColor),
    TtColour("SkinHighColor", &S::SkinHighColor),
    TtColour("SkinLowColor", &S::SkinLowColor),
    TtSwitch("SkinGridLines", &S::SkinGridLines),
    TtSwitch("HiliteSymbol", &S::HiliteSymbol),
    TtSwitch("HiliteLast", &S::HiliteLast),
    TtSwitch("HiliteBidAsk", &S::HiliteBidAsk),
    TtSwitch("HiliteHiLow", &S::HiliteHiLow),
    TtSwitch("FiniteHilite", &S::FiniteHilite),
    TtNumber("HiliteDuration", &S::HiliteDuration),
    TtNumber("HiliteType", &S::HiliteType),
    TtNumber("Hilite", &S::Hilite),
    TtNumber("BasedOn", &S::BasedOn),
    TtNumber("LocalPrec", &S::LocalPrec),
    TtNumber("DoubleClkAct", &S::DoubleClkAct),
    TtSwitch("ColDblClk", &S::ColDblClk),
    TtNumber("MarketSearch", &S::MarketSearch),
    TtNumber("SearchType", &S::SearchType),
};

QString TtColourText(COLORREF c)
{
    return QStringLiteral("%1 %2 %3").arg(GetRValue(c)).arg(GetGValue(c)).arg(GetBValue(c));
}

const char* const kTtListKeys[] = {">ACT", ">NCU", ">NCD", ">PCU", ">PCD"};

} // namespace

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
    const CTopTenSettings defaults;
    for (const TtKey& k : kTtKeys) {
        const QString key = SkinKeyOf(k.name);
        switch (k.kind) {
        case TtKeyKind::Colour:
            this->*k.colour = ReadIniColor(section, key, TtColourText(defaults.*k.colour), file);
            break;
        case TtKeyKind::Switch: this->*k.flag = ReadIniBool(section, key, defaults.*k.flag ? 1 : 0, file); break;
        case TtKeyKind::Number: this->*k.number = Ini::ReadInt(section, key, defaults.*k.number, file); break;
        }
    }
    LocalPrec = std::clamp(LocalPrec, 0, 5);
    HiliteDuration = std::max(HiliteDuration, 0);
    int w[32];
    std::copy(defaults.widths.begin(), defaults.widths.end(), w);
    w[31] = 70;
    widthsStored = !Ini::ReadString(section, QStringLiteral("ColWidths"), {}, file).trimmed().isEmpty();
    CSettingsStore::ReadIntListNoDefault(section, QStringLiteral("ColWidths"), file, w, 32);
    for (int i = 0; i < ColumnCount; ++i)
        widths[size_t(i)] = std::max(w[i], 0);
    int listed[32];
    const int n = CSettingsStore::ReadIntList(section, QStringLiteral("Columns"),
                                              QStringLiteral("0 1 2 3 4 5 6 7 8 9 14"), file, listed, 32);
    order = CompleteOrder(listed, std::clamp(n, 0, 32));
    LOGFONTW read{};
    hasFont = CSettingsStore::ReadFont(section, file, read, LOGPIXELSY_DEFAULT);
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

void CTopTenSettings::Write(const QString& section, const QString& file) const
{
    for (const TtKey& k : kTtKeys) {
        const QString key = SkinKeyOf(k.name);
        switch (k.kind) {
        case TtKeyKind::Colour: WriteIniColor(section, key, this->*k.colour, file); break;
        case TtKeyKind::Switch: WriteIniInt(section, key, this->*k.flag ? 1 : 0, file); break;
        case TtKeyKind::Number: WriteIniInt(section, key, this->*k.number, file); break;
        }
    }
    WriteIniInt(section, QStringLiteral("ColumnsConverted"), 1, file);
    CSettingsStore::WriteIntList(section, QStringLiteral("Columns"), file, order.data(), ColumnCount);
    CSettingsStore::WriteAllIntList(section, QStringLiteral("ColWidths"), file, widths.data(), ColumnCount);
    if (hasFont) CSettingsStore::WriteFont(section, file, font, LOGPIXELSY_DEFAULT);
}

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
