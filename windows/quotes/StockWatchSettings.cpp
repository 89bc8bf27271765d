/*
 * Loads and stores a stock watch window's options in an ini section, and carries them to and from
 * the two property pages. Tables pair each colour, number and flag with its key names, its
 * defaults and the member it fills, so reading and writing are loops over the same rows. Read and
 * Write work on the window's own section and use the keys of the running build. ReadShared and
 * WriteShared work on a common section in which an absent key means no change, so ReadShared lays
 * its values over those the object already holds. Font, local precision, highlight symbols and
 * control bars don't fit the tables and are handled one by one.
 */
#include "windows/quotes/StockWatchSettings.h"

#include <QStringList>
#include <optional>

#include "app/settings/SettingsStore.h"
#include "controls/SwGeneralPg.h"
#include "controls/SwMiscPg.h"
#include "platform/Appearance.h"
#include "platform/IniFile.h"
#include "platform/IniValues.h"
#include "windows/quotes/QuotesListFont.h"

namespace {

using SwSettings = CStockWatchSettings;

// One key of the settings: its name in the window's section (a name beginning "Skin" is the
// standard build's, the unskinned build's lacks it), in [StockWatch-Prop] (the same names without
// "Skin" in both builds), its default text in the standard and in the unskinned build, and the
// member it fills.
struct SwColourKey {
    const char* own;
    const char* shared;
    // Kept as "R G B" text because ReadIniColor takes its default in the form the file uses.
    const char* byDefault;
    // A pointer to member, so one loop can reach a different field for each row through
    // this->*k.member.
    COLORREF SwSettings::*member;
    const char* unskinnedDefault = nullptr; // none: the same
};
// The same row for whole numbers. The last field may be left out of a table row and is then empty,
// meaning both builds share byDefault.
struct SwIntKey {
    const char* own;
    const char* shared;
    int byDefault;
    int SwSettings::*member;
    // Optional rather than a reserved number, since 0 and -1 are real defaults in the table and
    // could not also stand for "none".
    std::optional<int> unskinnedDefault = std::nullopt;
};
struct SwBoolKey {
    const char* own;
    const char* shared;
    bool byDefault;
    bool SwSettings::*member;
    // Three states are needed here: grid lines default to false in the unskinned build, which must
    // differ from "no default of its own".
    std::optional<bool> unskinnedDefault = std::nullopt;
};

// A row here is enough for a colour to be read, written and shared, as four methods loop over the
// table. ToPages and FromPages name their members by hand, so a new colour that the pages edit
// needs a line in each of them too.
const SwColourKey kSwExtraColours[] = {
    {"SkinHighColor", "HighColor", "255 255 64", &SwSettings::highColour, "255 255 0"},
    {"SkinLowColor", "LowColor", "88 184 254", &SwSettings::lowColour, "0 128 255"},
    {"AlertColorBg", "AlertColorBg", "255 104 32", &SwSettings::alertBack},
    {"AlertColorTxt", "AlertColorTxt", "255 255 255", &SwSettings::alertText},
    {"BuyColor", "BuyColor", "0 128 255", &SwSettings::buyColour},
    {"SellColor", "SellColor", "255 0 0", &SwSettings::sellColour},
    {"DayBuyColor", "DayBuyColor", "0 0 255", &SwSettings::dayBuyColour},
    {"DaySellColor", "DaySellColor", "255 0 255", &SwSettings::daySellColour},
    {"OpenBuyColor", "OpenBuyColor", "0 128 255", &SwSettings::openBuyColour},
    {"OpenSellColor", "OpenSellColor", "255 0 0", &SwSettings::openSellColour},
    {"OpgIndColor", "OpgIndColor", "255 255 0", &SwSettings::opgIndColour},
};

// The theme colours in the General page's order.
const std::array<const char*, SwSettings::ColourCount> kSwThemeKeys{"FirstColor", "SecondColor", "GridColor",
                                                                   "TextColor",  "PosColor",    "NegColor"};
// Entry i here, in the key names above, in the unskinned defaults below and in colours[i] belong
// together: index 2 is GridColor, 45 45 45 here and 80 80 80 there. Extend all three arrays when
// ColourCount grows, because std::array accepts too few initialisers and fills the rest with null
// pointers.
const std::array<const char*, SwSettings::ColourCount> kSwThemeDefaults{"24 24 24",    "12 12 12",  "45 45 45",
                                                                       "230 230 230", "64 255 64", "255 72 72"};
// The unskinned build's: the "Night" scheme.
const std::array<const char*, SwSettings::ColourCount> kSwNightDefaults{"0 0 64",      "0 0 0",   "80 80 80",
                                                                        "255 255 255", "0 255 0", "255 96 96"};

// Each default applies only when the window's section lacks the key. In the shared section the
// object's current value takes its place.
const SwIntKey kSwInts[] = {
    {"SkinTheme", "Theme", SwSettings::ThemeDark, &SwSettings::theme, SwSettings::ThemeNight},
    {"HiliteDuration", "HiliteDuration", 0, &SwSettings::hiliteDuration},
    {"HiliteType", "HiliteType", 3, &SwSettings::hiliteType},
    {"Hilite", "Hilite", 3, &SwSettings::hilite},
    {"BasedOn", "BasedOn", 3, &SwSettings::basedOn},
    {"SortInterval", "SortInterval", -1, &SwSettings::sortInterval},
    {"DoubleClkAct", "DoubleClkAct", 1, &SwSettings::doubleClickAction},
    {"AlertDuration", "AlertDuration", 5, &SwSettings::alertDuration},
};

// Flags are stored as the numbers 1 and 0, and when read back anything other than 0 counts as
// true.
const SwBoolKey kSwBools[] = {
    {"SkinGridLines", "GridLines", true, &SwSettings::gridLines, false},
    {"HiliteSymbol", "HiliteSymbol", false, &SwSettings::hiliteSymbol},
    {"HiliteLast", "HiliteLast", false, &SwSettings::hiliteLast},
    {"HiliteBidAsk", "HiliteBidAsk", true, &SwSettings::hiliteBidAsk},
    {"HiliteHiLow", "HiliteHiLow", false, &SwSettings::hiliteHiLow},
    {"FiniteHilite", "FiniteHilite", false, &SwSettings::finiteHilite},
    {"HiliteAll", "HiliteAll", true, &SwSettings::hiliteAll},
    {"HiliteAlerts", "HiliteAlerts", false, &SwSettings::hiliteAlerts},
    {"HiliteBuy", "HiliteBuy", false, &SwSettings::hiliteBuy},
    {"HiliteSell", "HiliteSell", false, &SwSettings::hiliteSell},
    {"HiliteOpgInd", "HiliteOpgInd", false, &SwSettings::hiliteOpgInd},
    {"HiliteBuyDay", "HiliteBuyDay", false, &SwSettings::hiliteBuyDay},
    {"HiliteSellDay", "HiliteSellDay", false, &SwSettings::hiliteSellDay},
    {"HiliteOpenBuy", "HiliteOpenBuy", false, &SwSettings::hiliteOpenBuy},
    {"HiliteOpenSell", "HiliteOpenSell", false, &SwSettings::hiliteOpenSell},
    {"OpgBidAsk", "OpgBidAsk", false, &SwSettings::opgBidAsk},
    {"ColDblClk", "ColDblClk", false, &SwSettings::colDblClk},
};

QString SwKey(const char* key)
{
    return QString::fromLatin1(key);
}

// A plain overload, which the compiler prefers to the template below for colour rows. Their
// missing default is a null pointer, which has no value_or.
const char* SwDefault(const SwColourKey& k)
{
    return IsUnskinnedBuild() && k.unskinnedDefault ? k.unskinnedDefault : k.byDefault;
}

// Serves the number and flag rows and returns the type of byDefault, int or bool. For
// SkinGridLines it gives false in the unskinned build and true otherwise; for HiliteType, which
// has no second default, it gives 3 in both.
template <class Key> auto SwDefault(const Key& k)
{
    return IsUnskinnedBuild() ? k.unskinnedDefault.value_or(k.byDefault) : k.byDefault;
}

// The index is not checked, so i must lie within 0 and ColourCount - 1, as it does in the loops
// that call this.
const char* SwThemeDefault(int i)
{
    return (IsUnskinnedBuild() ? kSwNightDefaults : kSwThemeDefaults)[size_t(i)];
}

// Turns a colour back into the text form of the defaults, so that ReadShared can offer a current
// value as the default: RGB(88, 184, 254) becomes "88 184 254".
QString SwColourText(COLORREF c)
{
    return QStringLiteral("%1 %2 %3").arg(GetRValue(c)).arg(GetGValue(c)).arg(GetBValue(c));
}

// The theme colour's key in the window's section, or in the shared one.
QString SwThemeKey(int i, bool shared)
{
    // The theme table holds only the shared name, so the window's own key is made from it with
    // SkinKey. The other tables carry both names, and their own name goes through SkinKeyOf
    // instead.
    return shared ? SwKey(kSwThemeKeys[size_t(i)]) : SkinKey(QString::fromLatin1(kSwThemeKeys[size_t(i)]));
}

} // namespace

CStockWatchSettings::CStockWatchSettings()
{
    // The stored defaults (the rows' look keeps its own for windows without settings).
    finiteHilite = false;
    // These values repeat the table defaults, as do the unskinned ones below, so that a new object
    // and one read from an empty section agree. Change both places together.
    hiliteHiLow = false;
    hiliteDuration = 0;
    for (int i = 0; i < ColourCount; ++i)
        colours[size_t(i)] = ParseIniColor(SwKey(SwThemeDefault(i)));
    // The accent set in this branch follows Read's rule for the unskinned build: the default text
    // colour there is 255 255 255, not black, which gives 0 255 255.
    if (IsUnskinnedBuild()) {
        theme = ThemeNight;
        gridLines = false;
        highColour = RGB(255, 255, 0);
        lowColour = RGB(0, 128, 255);
        accentColour = RGB(0, 255, 255);
    }
}

// The window's own number of decimals, or the global one when the text is empty, not a number or
// below 2. Only the window's own number is capped: "4" gives 4, "9" gives 6, and "1" or "abc"
// gives globalPrecision unchanged.
int CStockWatchSettings::PrecisionOf(const QString& localPrec, int globalPrecision)
{
    const int prec = localPrec.trimmed().toInt();
    return prec < 2 ? globalPrecision : std::min(prec, 6);
}

// Fills the table members from the section, with the build's default for each absent key, so
// earlier values of those members do not survive. The font is the exception: without a stored one
// the object keeps what it had.
void CStockWatchSettings::Read(const QString& section, const QString& file)
{
    for (int i = 0; i < ColourCount; ++i)
        colours[size_t(i)] = ReadIniColor(section, SwThemeKey(i, false), SwKey(SwThemeDefault(i)), file);
    for (const SwColourKey& k : kSwExtraColours)
        this->*k.member = ReadIniColor(section, SkinKeyOf(k.own), SwKey(SwDefault(k)), file);
    for (const SwIntKey& k : kSwInts)
        this->*k.member = Ini::ReadInt(section, SkinKeyOf(k.own), SwDefault(k), file);
    for (const SwBoolKey& k : kSwBools)
        this->*k.member = Ini::ReadInt(section, SkinKeyOf(k.own), SwDefault(k) ? 1 : 0, file) != 0;
    localPrec = Ini::ReadString(section, QStringLiteral("LocalPrec"), {}, file).left(255);
    ReadFont(section, file);
    // Depends on hiliteAll, which the flag loop above has just read, so this must stay after that
    // loop. If the cut at 4095 characters falls inside a symbol, that piece has no closing comma
    // and the parser drops it instead of returning half a name.
    hiliteSymbols =
        hiliteAll ? QStringList()
                  : ParseHiliteSymbols(Ini::ReadString(section, QStringLiteral("HiliteSyms"), {}, file).left(4095));
    // One comma-separated value holds the bars that are shown. When it is absent or empty, the
    // separate Show keys in the else branch decide.
    const QString bars = Ini::ReadString(section, QStringLiteral("ControlBars"), {}, file);
    if (!bars.isEmpty()) {
        const QStringList parts = bars.split(QLatin1Char(','));
        // A position that is absent or not a number takes the given fallback. The text "1"
        // therefore shows the title, hides menu and status, and still shows the header.
        const auto part = [&](int i, int missing) {
            bool ok = false;
            const int v = parts.value(i).trimmed().toInt(&ok);
            return (ok ? v : missing) != 0;
        };
        // Position 2 is skipped on purpose of the format: Write puts a constant 0 there, so status
        // and header sit at 3 and 4.
        showTitle = part(0, 0);
        showMenu = part(1, 0);
        showStatus = part(3, 0);
        showHeader = part(4, 1);
    } else {
        showTitle = ReadIniBool(section, QStringLiteral("ShowTitle"), 1, file);
        showMenu = ReadIniBool(section, QStringLiteral("ShowMenu"), 1, file);
        showStatus = ReadIniBool(section, QStringLiteral("ShowStatus"), 0, file);
        showHeader = ReadIniBool(section, QStringLiteral("ShowHeader"), 1, file);
    }
    // The unskinned build derives the positive-value colour from the text colour.
    accentColour = !IsUnskinnedBuild() ? RGB(88, 184, 254) : colours[Text] == 0 ? RGB(0, 0, 255) : RGB(0, 255, 255);
}

// Updates the section key by key without deleting it first, so keys not named in this method stay
// as they are.
void CStockWatchSettings::Write(const QString& section, const QString& file) const
{
    Ini::Batch batch(file);
    for (int i = 0; i < ColourCount; ++i)
        WriteIniColor(section, SwThemeKey(i, false), colours[size_t(i)], file);
    for (const SwColourKey& k : kSwExtraColours)
        WriteIniColor(section, SkinKeyOf(k.own), this->*k.member, file);
    for (const SwIntKey& k : kSwInts)
        WriteIniInt(section, SkinKeyOf(k.own), this->*k.member, file);
    for (const SwBoolKey& k : kSwBools)
        WriteIniInt(section, SkinKeyOf(k.own), this->*k.member ? 1 : 0, file);
    // The order must match the positions in Read: title, menu, a fixed 0, status, header. Title,
    // status and header without a menu are written as "1,0,0,1,1". As this text is not empty, Read
    // no longer looks at the separate Show keys afterwards.
    Ini::WriteString(section, QStringLiteral("ControlBars"),
                     QStringLiteral("%1,%2,0,%3,%4")
                         .arg(int(showTitle))
                         .arg(int(showMenu))
                         .arg(int(showStatus))
                         .arg(int(showHeader)),
                     file);
    WriteIniInt(section, QStringLiteral("ColumnsConverted"), 1, file);
    // Without a font of its own the window writes none, and a font already in the section is left
    // there.
    if (hasFont) CSettingsStore::WriteFont(section, file, font, LOGPIXELSY_DEFAULT);
    Ini::WriteString(section, QStringLiteral("LocalPrec"), localPrec.isNull() ? QStringLiteral("") : localPrec, file);
    // Each symbol is followed by a comma, the last one too, because ParseHiliteSymbols accepts
    // only entries closed by a comma. With hiliteAll set the list is not stored.
    QString symbols;
    if (!hiliteAll)
        for (const QString& s : hiliteSymbols)
            symbols += s + QLatin1Char(',');
    Ini::WriteString(section, QStringLiteral("HiliteSyms"), symbols.isNull() ? QStringLiteral("") : symbols, file);
    // The keys older versions kept in the section.
    for (const char* old : {"ShowTitle", "ShowMenu",  "ShowTool",  "ShowStatus",  "QtyToOpen",   "QtyToClose", "QtyToInc",
                            "QtyIsClose", "BuyStp",   "SellStp",   "PriceAsNum",  "FlatPrice",   "BuyInc",     "SellInc",
                            "BuyPrice",   "SellPrice", "ListAcct", "ListDest",    "ListTif",     "OtcAcct",    "OtcDest",
                            "OtcTif",     "Tif",      "DefQuantities", "DefPrices", "DefListed", "DefOtc"})
        Ini::DeleteKey(section, SwKey(old), file);
}

// Each current value serves as the default, so a section holding only GridColor changes the grid
// colour and leaves the other table members alone. Call it on an object that already has its
// values. Control bars and highlight symbols are not read from the shared section.
void CStockWatchSettings::ReadShared(const QString& section, const QString& file)
{
    for (int i = 0; i < ColourCount; ++i)
        colours[size_t(i)] =
            ReadIniColor(section, SwThemeKey(i, true), SwColourText(colours[size_t(i)]), file);
    for (const SwColourKey& k : kSwExtraColours)
        this->*k.member = ReadIniColor(section, SwKey(k.shared), SwColourText(this->*k.member), file);
    for (const SwIntKey& k : kSwInts)
        this->*k.member = Ini::ReadInt(section, SwKey(k.shared), this->*k.member, file);
    for (const SwBoolKey& k : kSwBools)
        this->*k.member = Ini::ReadInt(section, SwKey(k.shared), this->*k.member ? 1 : 0, file) != 0;
    localPrec = Ini::ReadString(section, QStringLiteral("LocalPrec"), localPrec, file).left(255);
    ReadFont(section, file);
    // The accent has no key of its own. It is derived here, after the loop that may have changed
    // the text colour: black text gives blue, any other gives cyan.
    accentColour = colours[Text] == 0 ? RGB(0, 0, 255) : RGB(0, 255, 255);
    // Must follow the loops above, since the highlight options it tests may just have changed.
    DropUnusedHiliteSymbols();
}

// Replaces the section with the settings that differ from before, or with the full set when before
// is null. If only the theme and the grid colour were changed, just those two keys are written,
// and a window that calls ReadShared keeps the rest of its own settings.
void CStockWatchSettings::WriteShared(const QString& section, const QString& file,
                                      const CStockWatchSettings* before) const
{
    Ini::Batch batch(file);
    // Comes before the writes, so that keys left from an earlier call cannot reach the windows as
    // if they were part of this change.
    Ini::DeleteSection(section, file);
    for (int i = 0; i < ColourCount; ++i)
        if (!before || before->colours[size_t(i)] != colours[size_t(i)])
            WriteIniColor(section, SwThemeKey(i, true), colours[size_t(i)], file);
    for (const SwColourKey& k : kSwExtraColours)
        if (!before || before->*k.member != this->*k.member) WriteIniColor(section, SwKey(k.shared), this->*k.member, file);
    for (const SwIntKey& k : kSwInts)
        if (!before || before->*k.member != this->*k.member) WriteIniInt(section, SwKey(k.shared), this->*k.member, file);
    for (const SwBoolKey& k : kSwBools)
        if (!before || before->*k.member != this->*k.member)
            WriteIniInt(section, SwKey(k.shared), this->*k.member ? 1 : 0, file);
    if (!before || before->localPrec != localPrec)
        Ini::WriteString(section, QStringLiteral("LocalPrec"), localPrec.isNull() ? QStringLiteral("") : localPrec,
                         file);
    // The fonts are compared as QuotesListFont sees them, not by the raw LOGFONTW fields, so a
    // difference that FromLogFont does not carry over is no change.
    const bool fontChanged = !before || before->hasFont != hasFont ||
                             QuotesListFont::FromLogFont(before->font) != QuotesListFont::FromLogFont(font);
    if (hasFont && fontChanged) CSettingsStore::WriteFont(section, file, font, LOGPIXELSY_DEFAULT);
}

void CStockWatchSettings::ReadFont(const QString& section, const QString& file)
{
    // Read into a local first, so that a failed read leaves font and hasFont untouched. Nothing
    // here sets hasFont back to false.
    LOGFONTW read{};
    if (!CSettingsStore::ReadStoredFont(section, file, read, LOGPIXELSY_DEFAULT)) return;
    font = read;
    hasFont = true;
}

// Takes the symbols up to the first empty entry or the first one without a closing comma:
// "AAA,BBB," gives both, "AAA,BBB" gives only AAA, and "AAA,,BBB," also stops after AAA. Entries
// are neither trimmed nor checked for repeats.
QStringList CStockWatchSettings::ParseHiliteSymbols(const QString& text)
{
    QStringList symbols;
    QStringView rest(text);
    while (!rest.isEmpty()) {
        const qsizetype comma = rest.indexOf(QLatin1Char(','));
        // Covers both ends of the list: -1 when no comma is left, and 0 when the next entry is
        // empty.
        if (comma < 1) break;
        symbols << rest.left(comma).toString();
        rest = rest.mid(comma + 1);
    }
    return symbols;
}

// The list is kept only when highlighting is on (type 1 is none), limited in time and restricted
// to chosen symbols. Otherwise it is emptied.
void CStockWatchSettings::DropUnusedHiliteSymbols()
{
    if (hiliteType == 1 || !finiteHilite || hiliteAll) hiliteSymbols.clear();
}

// Copies the values the pages edit. Control bars, font and highlight symbols are not passed on.
void CStockWatchSettings::ToPages(CSwGeneralPg& general, CSwMiscPg& misc) const
{
    general.m_nTheme = theme;
    for (int i = 0; i < ColourCount; ++i)
        general.m_colours[size_t(i)] = colours[size_t(i)];
    general.m_bGridLines = gridLines;
    general.m_strLocalPrec = localPrec;
    misc.m_clrHigh = highColour;
    misc.m_clrLow = lowColour;
    misc.m_nHiliteType = hiliteType;
    misc.m_nHilite = hilite;
    misc.m_nBasedOn = basedOn;
    misc.m_bFiniteHilite = finiteHilite;
    misc.m_bHiliteAll = hiliteAll;
    // The page counts from 0, one less than the stored seconds: 5 is shown as 4, and FromPages
    // adds the one back. 0 and 1 are both shown as 0.
    misc.m_nDuration = hiliteDuration >= 2 ? hiliteDuration - 1 : 0;
    misc.m_nSortInterval = sortInterval;
    misc.m_bHiliteSymbol = hiliteSymbol;
    misc.m_bHiliteLast = hiliteLast;
    misc.m_bHiliteBidAsk = hiliteBidAsk;
    misc.m_bHiliteHiLow = hiliteHiLow;
    misc.m_nDoubleClkAct = doubleClickAction;
    misc.m_clrAlertBg = alertBack;
    misc.m_clrAlertTxt = alertText;
    misc.m_bHiliteAlerts = hiliteAlerts;
    misc.m_nAlertDuration = alertDuration;
    misc.m_bHiliteBuy = hiliteBuy;
    misc.m_bHiliteSell = hiliteSell;
    misc.m_bHiliteBuyDay = hiliteBuyDay;
    misc.m_bHiliteSellDay = hiliteSellDay;
    misc.m_bHiliteOpenBuy = hiliteOpenBuy;
    misc.m_bHiliteOpenSell = hiliteOpenSell;
    misc.m_bHiliteOpgInd = hiliteOpgInd;
    misc.m_clrBuy = buyColour;
    misc.m_clrSell = sellColour;
    misc.m_clrDayBuy = dayBuyColour;
    misc.m_clrDaySell = daySellColour;
    misc.m_clrOpenBuy = openBuyColour;
    misc.m_clrOpenSell = openSellColour;
    misc.m_clrOpgInd = opgIndColour;
    misc.m_bOpgBidAsk = opgBidAsk;
    misc.m_bColDblClk = colDblClk;
}

// The reverse of ToPages. Members the pages do not carry, such as the font and the control bars,
// keep their values, so call it on the window's current settings, not on a new object.
void CStockWatchSettings::FromPages(const CSwGeneralPg& general, const CSwMiscPg& misc)
{
    theme = general.m_nTheme;
    for (int i = 0; i < ColourCount; ++i)
        colours[size_t(i)] = general.m_colours[size_t(i)];
    gridLines = general.m_bGridLines;
    localPrec = general.m_strLocalPrec;
    accentColour = RGB(88, 184, 254);
    highColour = misc.m_clrHigh;
    lowColour = misc.m_clrLow;
    hiliteType = misc.m_nHiliteType;
    hilite = misc.m_nHilite;
    basedOn = misc.m_nBasedOn;
    finiteHilite = misc.m_bFiniteHilite;
    hiliteAll = misc.m_bHiliteAll;
    // Undoes the shift made in ToPages. The page's first value, 0, becomes 1 second.
    hiliteDuration = misc.m_nDuration + 1;
    sortInterval = misc.m_nSortInterval;
    hiliteSymbol = misc.m_bHiliteSymbol;
    hiliteLast = misc.m_bHiliteLast;
    hiliteBidAsk = misc.m_bHiliteBidAsk;
    hiliteHiLow = misc.m_bHiliteHiLow;
    doubleClickAction = misc.m_nDoubleClkAct;
    alertBack = misc.m_clrAlertBg;
    alertText = misc.m_clrAlertTxt;
    hiliteAlerts = misc.m_bHiliteAlerts;
    alertDuration = misc.m_nAlertDuration;
    hiliteBuy = misc.m_bHiliteBuy;
    hiliteSell = misc.m_bHiliteSell;
    hiliteBuyDay = misc.m_bHiliteBuyDay;
    hiliteSellDay = misc.m_bHiliteSellDay;
    hiliteOpenBuy = misc.m_bHiliteOpenBuy;
    hiliteOpenSell = misc.m_bHiliteOpenSell;
    hiliteOpgInd = misc.m_bHiliteOpgInd;
    buyColour = misc.m_clrBuy;
    sellColour = misc.m_clrSell;
    dayBuyColour = misc.m_clrDayBuy;
    daySellColour = misc.m_clrDaySell;
    openBuyColour = misc.m_clrOpenBuy;
    openSellColour = misc.m_clrOpenSell;
    opgIndColour = misc.m_clrOpgInd;
    opgBidAsk = misc.m_bOpgBidAsk;
    colDblClk = misc.m_bColDblClk;
    // Stays last, because it tests the highlight type, the time limit and the "all" flag just
    // taken from the page.
    DropUnusedHiliteSymbols();
}
