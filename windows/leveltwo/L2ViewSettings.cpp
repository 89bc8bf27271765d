/*
 * Reads a Level II window's settings from an ini section, turns them into the values the window
 * uses, and writes them back. FileOf picks the file for both directions, so Load and Save meet in
 * the same place. Load fills the members in an order that matters, since some defaults and the
 * maker filter depend on values read before them, and ends with Derive. Lists are packed into
 * single keys with a text form that a Parse or scan routine and its writer must share. Save also
 * removes keys that those packed forms replace.
 */
#include "windows/leveltwo/L2ViewSettings.h"

#include <cmath>

#include "app/settings/SettingsStore.h"
#include "core/global/SettingsFiles.h"
#include "platform/IniFile.h"
#include "platform/IniValues.h"
#include "protocol/texts/SmallUtils.h"
#include "windows/leveltwo/L2MakerFiles.h"

namespace {

// Lengths in characters. L2Read cuts what it returns to its room, and Save cuts the price texts
// and the symbol before writing them.
constexpr int kL2TextRoom = 512;
constexpr int kL2ListRoom = 4096;
constexpr int kL2SymbolRoom = 255;
constexpr int kL2PriceTextRoom = 15;
constexpr int kL2SelectedRoom = 79;
// Stands for "no such key" when QtyToOpen is probed; a stored -99999 would therefore count as
// missing.
constexpr int kL2NoValue = -99999;
// Tells a missing key from an empty one.
const QString kL2Missing = QStringLiteral("\x01");

// Key i holds level i of the custom colours, at entry i of the colour table.
const char* const kL2LevelKeys[CL2ViewSettings::LevelCount] = {"FirstColor", "SecondColor", "ThirdColor",
                                                               "FourthColor", "FifthColor", "SixthColor"};
// Shares its order with kL2StoredThemes and kL2ThemeDefaults: row s in the three belongs to one
// theme. Moving a row in one alone would load a theme with another's colours.
const char* const kL2ThemeKeys[CL2ViewSettings::StoredThemeCount] = {
    "ClassicColors", "SoftColors", "DarkColors", "OceanColors", "StormColors",
    "FogColors",     "CopperColors", "GoldColors", "LavaColors"};
// The theme numbers of the stored sets, in table order.
constexpr int kL2StoredThemes[CL2ViewSettings::StoredThemeCount] = {1, 4, 2, 6, 10, 5, 8, 7, 9};
// Each row has the backgrounds of the six levels and then their one text colour, as decimal
// COLORREF values, the form in which Save writes them.
const COLORREF kL2ThemeDefaults[CL2ViewSettings::StoredThemeCount][CL2ViewSettings::ThemeSetSize] = {
    {65535, 65280, 16776960, 255, 16744448, 12583104, 0},
    {6356991, 6356832, 16777088, 6316287, 16744576, 16736511, 0},
    {32896, 32768, 8421376, 128, 8388608, 8388736, 16777215},
    {16777215, 15592924, 14408631, 13224338, 12105840, 10921555, 0},
    {16777215, 15985118, 15192252, 14399641, 13607544, 12749142, 0},
    {16777215, 15461355, 14145495, 12829635, 11513775, 10197915, 0},
    {16777215, 14608363, 12438999, 10335940, 8166575, 6260124, 0},
    {11599871, 65535, 59110, 52685, 46260, 39835, 0},
    {16777215, 14013951, 11250687, 8487423, 5724159, 255, 0},
};
// Neon has a text colour for each level and no ini key, so it stands outside the colour table.
constexpr COLORREF kL2NeonBack[CL2ViewSettings::LevelCount] = {RGB(48, 48, 0), RGB(0, 48, 0), RGB(0, 48, 48),
                                                               RGB(48, 0, 0),  RGB(0, 0, 48), RGB(48, 0, 48)};
constexpr COLORREF kL2NeonText[CL2ViewSettings::LevelCount] = {
    RGB(255, 255, 0), RGB(0, 255, 0), RGB(0, 255, 255), RGB(255, 0, 0), RGB(0, 128, 255), RGB(255, 0, 255)};
// The booleans read as 0/1 with default 0, written in the save's order.
const char* const kL2OffSwitches[] = {"ShowSeconds",      "ShowScroll",  "ShowHeader",    "HiliteSpecEcn",
                                      "SelectEcns",       "RemoveEcns",  "IncludeOrders", "HiliteOrders",
                                      "DisplayOrderAcct", "UpdatePrice", "ToolTips"};

// Reads "%d,%d,..." or " %s, %s,..." fields in order, as a scanner does: each conversion skips
// leading blanks; a field that does not read stops the scan.
class L2FieldScan {
public:
    explicit L2FieldScan(const QString& text) : m_text(text) {}
    // Reads one whole number. When there is none it returns false and leaves value alone, which
    // lets callers seed a value with its default.
    bool Int(int& value)
    {
        if (!Separator()) return false;
        qsizetype i = m_at;
        if (i < m_text.size() && (m_text[i] == u'-' || m_text[i] == u'+')) ++i;
        const qsizetype digits = i;
        while (i < m_text.size() && m_text[i].isDigit()) ++i;
        if (i == digits) return false;
        bool ok = false;
        const qlonglong v = m_text.mid(m_at, i - m_at).toLongLong(&ok);
        // Numbers beyond int are clamped by their sign instead of wrapping: "-99999999999" gives
        // INT_MIN and "99999999999" gives INT_MAX.
        value = ok && v >= INT_MIN && v <= INT_MAX ? int(v) : (m_text[m_at] == u'-' ? INT_MIN : INT_MAX);
        m_at = i;
        return true;
    }
    // Gathers the characters a number may contain and converts them in one go, so "0.5-0.1" fails
    // as a whole rather than giving 0.5.
    bool Double(double& value)
    {
        if (!Separator()) return false;
        qsizetype i = m_at;
        while (i < m_text.size() && (m_text[i].isDigit() || m_text[i] == u'.' || m_text[i] == u'-' ||
                                     m_text[i] == u'+' || m_text[i] == u'e' || m_text[i] == u'E'))
            ++i;
        bool ok = false;
        const double v = m_text.mid(m_at, i - m_at).toDouble(&ok);
        if (!ok || !std::isfinite(v)) return false;
        value = v;
        m_at = i;
        return true;
    }
    // Up to the next comma or blank, cut to room characters.
    bool Text(QString& value, int room)
    {
        if (!Separator()) return false;
        qsizetype i = m_at;
        while (i < m_text.size() && m_text[i] != u',' && !m_text[i].isSpace()) ++i;
        // An empty field fails and leaves value as it was; the scan does not step over it.
        if (i == m_at) return false;
        value = m_text.mid(m_at, i - m_at).left(room);
        m_at = i;
        return true;
    }

private:
    // Blanks, then the comma that stands between two fields.
    bool Separator()
    {
        SkipBlanks();
        // The first field has no comma before it. In " A, B" the first call skips the blank and
        // stops at A; the second finds the comma, passes it and the blank, and stops at B.
        if (m_fields++ > 0) {
            if (m_at >= m_text.size() || m_text[m_at] != u',') return false;
            ++m_at;
            SkipBlanks();
        }
        // Nothing after the comma means no field, so a trailing comma ends the scan.
        return m_at < m_text.size();
    }
    void SkipBlanks()
    {
        while (m_at < m_text.size() && m_text[m_at].isSpace()) ++m_at;
    }
    // A reference, not a copy: the text must outlive the scan. Callers keep it in a named
    // variable, as a temporary would be gone after the constructor's statement.
    const QString& m_text;
    qsizetype m_at = 0;
    int m_fields = 0;
};

// The default is cut to the room as well. Passing kL2Missing as the default lets the caller tell
// an absent key from one stored empty.
QString L2Read(const QString& section, const char* key, const QString& def, const QString& file, int room = kL2TextRoom)
{
    return Ini::ReadString(section, QLatin1String(key), def, file).left(room);
}

// Red, green, blue in decimal with blanks between, as in the defaults Load gives for single
// colours: RGB(0, 128, 0) becomes "0 128 0".
QString L2ColourText(COLORREF c)
{
    return QStringLiteral("%1 %2 %3").arg(GetRValue(c)).arg(GetGValue(c)).arg(GetBValue(c));
}

} // namespace

// ------------------------------------------------------------------------------- colours

const CL2ViewSettings::ColourTable& CL2ViewSettings::DefaultColours()
{
    // Built once at the first call. The custom level entries stay 0, which is black; the text, the
    // grid and the stored sets are filled in after that.
    static const ColourTable table = [] {
        ColourTable t{};
        t[TextIndex] = RGB(230, 230, 230);
        t[GridIndex] = RGB(64, 64, 64);
        for (int s = 0; s < StoredThemeCount; ++s)
            for (int c = 0; c < ThemeSetSize; ++c)
                t[size_t(GridIndex + 1 + s * ThemeSetSize + c)] = kL2ThemeDefaults[s][c];
        return t;
    }();
    return table;
}

// Gives the place in the colour table where a theme's set begins, or -1 for the neon colours,
// which are not in the table. Theme 4 stands second in kL2StoredThemes, so its set begins one
// ThemeSetSize after the first.
int CL2ViewSettings::ThemeOffset(int theme)
{
    if (theme == ThemeCustom) return 0;
    if (theme == ThemeNeon) return -1;
    // A number out of range, as from a hand-edited ini file, is drawn as the soft theme; m_nTheme
    // itself is not changed.
    if (theme < 0 || theme > ThemeStorm) theme = ThemeSoft;
    for (int s = 0; s < StoredThemeCount; ++s)
        if (kL2StoredThemes[s] == theme) return GridIndex + 1 + s * ThemeSetSize;
    return -1;
}

CL2ViewSettings::LevelColours CL2ViewSettings::Levels() const
{
    LevelColours levels;
    const int offset = ThemeOffset(m_nTheme);
    for (int i = 0; i < LevelCount; ++i) {
        if (offset < 0) {
            levels.back[size_t(i)] = kL2NeonBack[i];
            levels.text[size_t(i)] = kL2NeonText[i];
        } else {
            levels.back[size_t(i)] = m_crTable[size_t(offset + i)];
            // A stored set is laid out like the start of the table, so TextIndex counted from the
            // set's offset finds its text colour. With the custom theme the offset is 0 and this
            // is the TextColor key.
            levels.text[size_t(i)] = m_crTable[size_t(offset + TextIndex)];
        }
        // Swapped after the colours are chosen, so flipping works for neon too and the table keeps
        // its unflipped values.
        if (m_bFlipColors) std::swap(levels.back[size_t(i)], levels.text[size_t(i)]);
    }
    // Dark and neon levels have dark backs, so the marker is light there and black elsewhere.
    // Flipping does not change the marker.
    const bool darkMarker = m_nTheme == ThemeDark || m_nTheme == ThemeNeon;
    levels.markerBack = darkMarker ? RGB(180, 180, 180) : RGB(0, 0, 0);
    levels.markerText = darkMarker ? RGB(0, 0, 0) : RGB(255, 255, 255);
    return levels;
}

CL2ViewSettings::ColumnSet CL2ViewSettings::DefaultColumns()
{
    ColumnSet set;
    for (int i = 0; i < ColumnCount; ++i) set[size_t(i)] = CJuxColumn(i, 50);
    return set;
}

// Switches on the books and both depth flags, the state in which no book is filtered out. Load
// applies it after reading those keys whenever BookFilters is off.
void CL2ViewSettings::ResetBookFilters()
{
    m_bBookArca = m_bBookNyse = m_bBookAttn = m_bBookAmex = m_bBookNoci = m_bBookBats = true;
    m_bTotalView = m_bEntireBook = true;
}

// ------------------------------------------------------------------------------- files

bool CL2ViewSettings::IsDefaultsSection(const QString& section)
{
    // A substring test: "-0" anywhere in the name makes it a defaults section, which decides the
    // file and what Save cleans up.
    return section.contains(QLatin1String("-0"));
}

QString CL2ViewSettings::FileOf(const QString& section, const CSettingsStore* store)
{
    // Defaults live in the store's own file. Without a store the name is relative, so it is looked
    // up from the current folder.
    if (IsDefaultsSection(section)) return store ? store->m_defIni : QStringLiteral("./$JuxDef.ini");
    return SettingsFiles().m_desktopFile;
}

// ------------------------------------------------------------------------------- key forms

QMap<QString, QStringList> CL2ViewSettings::ParseHighlighted(const QString& value, bool* oldForm)
{
    // Takes two forms. A plain list "AAAA,BBBB" belongs to every symbol and is stored under "*",
    // with oldForm set. In "~*,AAAA,~XYZ,BBBB," a tilde starts a symbol and the pieces up to the
    // next one are its makers, so "*" gets AAAA and XYZ gets BBBB.
    QMap<QString, QStringList> map;
    QString text = value.left(kL2ListRoom);
    text.remove(QLatin1Char(' '));
    if (oldForm) *oldForm = false;
    if (text.isEmpty()) return map;
    if (!text.startsWith(QLatin1Char('~'))) {
        QStringList makers;
        SplitCommaList(text, makers);
        map.insert(QStringLiteral("*"), makers);
        if (oldForm) *oldForm = true;
        return map;
    }
    QString symbol;
    QStringList makers;
    bool open = false;
    for (const QString& piece : text.split(QLatin1Char(','))) {
        if (piece.startsWith(QLatin1Char('~'))) {
            // A symbol is stored when the next one begins. If a symbol occurs twice, the later
            // list replaces the earlier.
            if (open) map.insert(symbol, makers);
            symbol = piece.mid(1);
            makers.clear();
            open = true;
        } else if (open && !piece.isEmpty() && !makers.contains(piece)) {
            // Repeated makers and empty pieces are left out, so doubled or trailing commas add
            // nothing.
            makers.append(piece);
        }
    }
    // The last symbol has no tilde after it and would be lost without this.
    if (open) map.insert(symbol, makers);
    return map;
}

// Writes the tilde form that ParseHighlighted reads back, even where the value was loaded as a
// plain list.
QString CL2ViewSettings::FormatHighlighted(const QMap<QString, QStringList>& map)
{
    QString out;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        QString makers = JoinCommaList(it.value());
        makers.remove(QLatin1Char(' '));
        out += QStringLiteral("~%1,%2,").arg(it.key(), makers);
    }
    return out;
}

// Reads entries such as "~AAAA,255,16777215,": the name, then the background, then the text
// colour. Empty pieces do not use up a place, so in "~AAAA,,255" the 255 is still the background.
CL2ViewSettings::MakerColours CL2ViewSettings::ParseMakerColours(const QString& value)
{
    MakerColours map;
    QString name;
    QPair<COLORREF, COLORREF> colours;
    int field = -1; // -1 no entry, 0 back next, 1 text next
    for (const QString& piece : value.left(kL2ListRoom).split(QLatin1Char(','))) {
        if (piece.startsWith(QLatin1Char('~'))) {
            // An entry is kept once the next tilde or the end of the text is reached; one without
            // a name is dropped.
            if (field >= 0 && !name.isEmpty()) map.insert(name, colours);
            name = piece.mid(1);
            // A colour the entry does not give is the maker colour dialog's default.
            colours = {RGB(0, 0, 255), RGB(255, 255, 255)};
            field = 0;
        } else if (field == 0 && !piece.isEmpty()) {
            colours.first = COLORREF(piece.trimmed().toLong());
            field = 1;
        } else if (field == 1 && !piece.isEmpty()) {
            // The state stays at 1, so a further number in the same entry replaces the text
            // colour. A piece that is no number gives 0, black.
            colours.second = COLORREF(piece.trimmed().toLong());
        }
    }
    if (field >= 0 && !name.isEmpty()) map.insert(name, colours);
    return map;
}

QString CL2ViewSettings::FormatMakerColours(const MakerColours& map)
{
    QString out;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        out += QStringLiteral("~%1,%2,%3,").arg(it.key()).arg(qint64(it->first)).arg(qint64(it->second));
    return out;
}

QStringList CL2ViewSettings::ParseSelectedMakers(const QString& value)
{
    QStringList makers;
    for (const QString& piece : value.split(QLatin1Char(','))) {
        // The first empty piece ends the list: "AAAA,BBBB,,CCCC" gives two makers. The comma Save
        // puts after the last maker ends it the same way.
        if (piece.isEmpty()) break;
        const QString maker = piece.left(kL2SelectedRoom);
        // Compared after the cut, so two names that agree in their first 79 characters count as
        // one.
        if (!makers.contains(maker)) makers.append(maker);
    }
    return makers;
}

// ------------------------------------------------------------------------------- makers

void CL2ViewSettings::LoadMakerFilter(const QString& filterFolder)
{
    // Chooses the maker set that IsMakerShown tests. The default filter name means the window's
    // own selection; another name is read from the filter folder.
    m_setFilter.clear();
    if (m_strFilter == QStringView(L2MakerFilterFile::DefaultName)) {
        m_setFilter = m_setSelectedEcns;
        m_bFilterHides = m_bRemoveEcns;
        return;
    }
    L2MakerFilterFile::Filter filter;
    if (!m_strFilter.isEmpty() && L2MakerFilterFile::Read(filterFolder, m_strFilter, filter)) {
        m_setFilter = filter.makers;
        // A file without an action leaves m_bFilterHides as it was.
        if (filter.actionRead) m_bFilterHides = filter.hides;
        return;
    }
    // With no name or an unreadable file, filtering is switched off, so the window shows its
    // makers rather than an empty book. A later Save stores the cleared name and the switch.
    m_strFilter.clear();
    m_bSelectEcns = false;
}

bool CL2ViewSettings::IsMakerShown(const QString& maker) const
{
    if (!m_bSelectEcns) return true;
    // With hiding on, a listed maker gives true != true and is not shown, while an unlisted one
    // is. With hiding off the two cases swap.
    return m_setFilter.contains(maker) != m_bFilterHides;
}

bool CL2ViewSettings::IsHighlightedMaker(const QString& symbol, const QString& maker) const
{
    const auto own = m_mapHighlighted.constFind(symbol);
    if (own != m_mapHighlighted.cend() && own->contains(maker)) return true;
    // The "*" list adds to the symbol's own list; having an own list does not replace it.
    const auto all = m_mapHighlighted.constFind(QStringLiteral("*"));
    return all != m_mapHighlighted.cend() && all->contains(maker);
}

// ------------------------------------------------------------------------------- loading

void CL2ViewSettings::CopyGlobalDefaults(const CSettingsStore& s, int mask)
{
    // Each bit copies one setting or one side's group from the store, and the others keep the
    // window's values. Mask 0x60 takes the price, increment and stop of both sides.
    if (mask & 0x1) m_nQtyToOpen = s.m_QtyToOpen;
    if (mask & 0x2) m_strFlatPrice = s.m_FlatPrice;
    if (mask & 0x4) m_nQtyToInc = s.m_QtyToInc;
    if (mask & 0x8) m_nQtyToClose = s.m_QtyToClose;
    if (mask & 0x10) m_bQtyIsClose = s.m_QtyIsClose;
    if (mask & 0x20) m_strBuyPrice = s.m_BuyPrice, m_dBuyInc = s.m_BuyInc, m_nBuyStp = s.m_BuyStp;
    if (mask & 0x40) m_strSellPrice = s.m_SellPrice, m_dSellInc = s.m_SellInc, m_nSellStp = s.m_SellStp;
    if (mask & 0x80) m_bPriceAsNum = s.m_PriceAsNum;
    if (mask & 0x4000) m_bPriceDef = s.m_PriceDef;
}

// Save deletes these from a window's section in the desktop file. Among them are the single
// quantity, price and highlight keys that Load still accepts, whose values Save writes as
// DefQuantities, DefPrices and BboHilite.
const std::array<const char*, 61> CL2ViewSettings::ObsoleteKeys = {
    "BatsEurope",      "Chix",           "DisplayIsld",   "DisplayArca",   "DisplayRedi",
    "DisplayInca",     "DisplayAttn",    "DisplayTrac",   "HiliteAskSize", "HiliteAskPrice",
    "HiliteLastPrice", "HiliteBidPrice", "HiliteBidSize", "ShowLevelOne",  "ShowOrderEntry",
    "ShowBBO",         "ShowTitle",      "ShowMenu",      "ShowTool",      "ShowStatus",
    "QtyToOpen",       "QtyToClose",     "QtyToInc",      "QtyIsClose",    "BuyStp",
    "SellStp",         "PriceAsNum",     "FlatPrice",     "BuyInc",        "SellInc",
    "BuyPrice",        "SellPrice",      "ListAcct",      "ListDest",      "ListTif",
    "OtcAcct",         "OtcDest",        "OtcTif",        "Tif",           "QtyEbPos",
    "QtySpinPos",      "PriceWndPos",    "DestCbPos",     "MakerEbPos",    "AcctCbPos",
    "CancelBbPos",     "BuyBbPos",       "SellBbPos",     "ShortBbPos",    "ClearButPos",
    "PosButPos",       "BuyButPos",      "SellButPos",    "ShortButPos",   "OverCkPos",
    "TifCbPos",        "Version-2.0.16", "ShowArrows",    "BidLcPos",      "AskLcPos",
    "TakeBidAsk"};

// Reads the quantities and prices for new orders. What the members hold on entry serves as the
// default, so values set before Load survive where the ini file is silent.
void CL2ViewSettings::ReadOrderDefaults(const QString& section, const QString& file)
{
    const auto num = [&](const char* key, int def) { return Ini::ReadInt(section, QLatin1String(key), def, file); };
    // QtyToOpen decides the form: if it exists, the single keys are used and the packed ones are
    // not looked at. After Save has removed it from a window's section, the next load takes the
    // packed branch.
    if (num("QtyToOpen", kL2NoValue) != kL2NoValue) {
        m_nQtyToOpen = num("QtyToOpen", m_nQtyToOpen);
        m_nQtyToClose = num("QtyToClose", m_nQtyToClose);
        m_nQtyToInc = num("QtyToInc", m_nQtyToInc);
        m_bQtyIsClose = num("QtyIsClose", m_bQtyIsClose) != 0;
        m_nBuyStp = num("BuyStp", m_nBuyStp);
        m_nSellStp = num("SellStp", m_nSellStp);
        m_bPriceAsNum = num("PriceAsNum", m_bPriceAsNum) != 0;
        m_strFlatPrice = L2Read(section, "FlatPrice", m_strFlatPrice, file, kL2PriceTextRoom);
        m_strBuyPrice = L2Read(section, "BuyPrice", m_strBuyPrice, file, kL2PriceTextRoom);
        m_strSellPrice = L2Read(section, "SellPrice", m_strSellPrice, file, kL2PriceTextRoom);
        // Single keys mean the window has prices of its own. The default account and destination
        // are not touched on this path.
        m_bPriceDef = true;
        return;
    }
    const QString quantities = L2Read(section, "DefQuantities", QString(), file);
    if (!quantities.isEmpty()) {
        L2FieldScan scan(quantities);
        int close = 0;
        // The chain stops at the first field that does not read, and later members keep their
        // values. "100,200" sets the open and close quantities, leaves the increment, and sets
        // m_bQtyIsClose to false because close starts at 0.
        if (scan.Int(m_nQtyToOpen) && scan.Int(m_nQtyToClose) && scan.Int(m_nQtyToInc) && scan.Int(close)) {}
        m_bQtyIsClose = close != 0;
    }
    m_strDefAcct = L2Read(section, "DefAcct", QStringLiteral("*"), file);
    m_strDefDest = L2Read(section, "DefDest", QStringLiteral("*"), file);
    m_bPriceDef = num("PriceDef", m_bPriceDef) != 0;
    const QString prices = L2Read(section, "DefPrices", QString(), file);
    if (!prices.isEmpty()) {
        L2FieldScan scan(prices);
        int asNum = 0;
        // The order must match the format in Save. " A, B, C,0.010000,0.020000,1,2,1" gives the
        // flat, buy and sell prices A, B and C, the increments 0.01 and 0.02, the stops 1 and 2,
        // and prices as numbers on.
        if (scan.Text(m_strFlatPrice, kL2PriceTextRoom) && scan.Text(m_strBuyPrice, kL2PriceTextRoom) &&
            scan.Text(m_strSellPrice, kL2PriceTextRoom) && scan.Double(m_dBuyInc) && scan.Double(m_dSellInc) &&
            scan.Int(m_nBuyStp) && scan.Int(m_nSellStp) && scan.Int(asNum)) {}
        m_bPriceAsNum = asNum != 0;
    }
}

// Loading can also write: a highlight list in the plain form is stored back in the tilde form.
void CL2ViewSettings::Load(const QString& section, const CSettingsStore* store, const QString& filterFolder)
{
    const QString file = FileOf(section, store);
    const auto num = [&](const char* key, int def) { return Ini::ReadInt(section, QLatin1String(key), def, file); };
    const auto flag = [&](const char* key, bool def) { return num(key, def ? 1 : 0) != 0; };
    const auto colour = [&](const char* key, const char* def) {
        return ReadIniColor(section, QLatin1String(key), QLatin1String(def), file);
    };

    m_nTheme = num("Theme", ThemeSoft);
    m_nEcnHilite = num("EcnHilite", 0);
    m_nButtonHilite = num("ButtonHilite", 3);
    m_bSecondSort = flag("SecondSort", false);
    for (int i = 0; i < LevelCount; ++i) m_crTable[size_t(i)] = colour(kL2LevelKeys[i], "0 0 0");
    m_crTable[TextIndex] = colour("TextColor", "230 230 230");
    m_crTable[GridIndex] = colour("GridColor", "64 64 64");
    m_crSpecEcnBack = colour("SpecEcnBk", "0 0 255");
    m_crSpecEcnText = colour("SpecEcnText", "230 230 230");
    m_crOrderBack = colour("OrderBack", "0 128 0");
    m_crOrderText = colour("OrderText", "230 230 230");
    // The stop colours fall back to the order colours, which must therefore be read first.
    m_crSvrStpBack = ReadIniColorDefault(section, QStringLiteral("SvrStpBack"), m_crOrderBack, file);
    m_crStpBack = ReadIniColorDefault(section, QStringLiteral("StpBack"), m_crOrderBack, file);
    m_crSvrStpText = ReadIniColorDefault(section, QStringLiteral("SvrStpText"), m_crOrderText, file);
    m_crStpText = ReadIniColorDefault(section, QStringLiteral("StpText"), m_crOrderText, file);
    for (int s = 0; s < StoredThemeCount; ++s) {
        const int offset = GridIndex + 1 + s * ThemeSetSize;
        const QString value = L2Read(section, kL2ThemeKeys[s], kL2Missing, file);
        if (value == kL2Missing) {
            for (int c = 0; c < ThemeSetSize; ++c) m_crTable[size_t(offset + c)] = kL2ThemeDefaults[s][c];
            continue;
        }
        L2FieldScan scan(value);
        // A short list replaces the leading colours and leaves the rest of the set as they were.
        for (int c = 0, v = 0; c < ThemeSetSize && scan.Int(v); ++c) m_crTable[size_t(offset + c)] = COLORREF(v);
    }
    m_bShowLevel2 = flag("ShowLevel2", true);
    // Matches kL2OffSwitches by position, as does the list in Save. A switch added or moved in one
    // must be changed in the three places, or values land in the wrong member.
    bool* const offSwitches[] = {&m_bShowSeconds,  &m_bShowScroll,  &m_bShowHeader,  &m_bHiliteSpecEcn,
                                 &m_bSelectEcns,   &m_bRemoveEcns,  &m_bIncludeOrders, &m_bHiliteOrders,
                                 &m_bDisplayOrderAcct, &m_bUpdatePrice, &m_bToolTips};
    for (size_t i = 0; i < std::size(kL2OffSwitches); ++i) *offSwitches[i] = flag(kL2OffSwitches[i], false);
    m_nFilterOddLot = num("FilterOddLot", 0) != 0 ? 1 : 0;
    m_nAutosizeCols = num("AutosizeCols", 1) != 0 ? 1 : 0;
    m_bGridLines = flag("GridLines", false);
    m_bFlipColors = flag("FlipColors", false);

    m_setSelectedEcns = ParseSelectedMakers(L2Read(section, "SelectedEcnsList", QString(), file));
    m_strFilter = L2Read(section, "Filter", QString::fromUtf16(L2MakerFilterFile::DefaultName), file);
    // Needs the selected makers and the SelectEcns and RemoveEcns switches, so it comes after
    // them.
    LoadMakerFilter(filterFolder);
    m_strLocalPrec = L2Read(section, "LocalPrec", QString(), file);

    const QString books = L2Read(section, "Books", kL2Missing, file);
    if (books == kL2Missing) {
        m_bBookArca = m_bBookNyse = m_bBookAttn = m_bBookAmex = true;
    } else if (!books.isEmpty()) {
        // Fields 0, 3 and 5 are placeholders without a member. "0,1,0,0,1,0,1" turns Arca, Attn
        // and Amex on and Nyse off; a shorter value keeps the current state of the books it does
        // not reach.
        std::array<int, 7> f{0, m_bBookArca, m_bBookNyse, 0, m_bBookAttn, 0, m_bBookAmex};
        L2FieldScan scan(books);
        for (int& v : f)
            if (!scan.Int(v)) break;
        m_bBookArca = f[1] != 0, m_bBookNyse = f[2] != 0, m_bBookAttn = f[4] != 0, m_bBookAmex = f[6] != 0;
    }
    const QString booksTwo = L2Read(section, "BooksTwo", kL2Missing, file);
    if (booksTwo == kL2Missing) {
        m_bBookNoci = m_bBookBats = true;
    } else if (!booksTwo.isEmpty()) {
        // Fields 0 and 3 are the ones used, so the fifth field that Save writes is not read.
        std::array<int, 4> f{m_bBookNoci, 0, 0, m_bBookBats};
        L2FieldScan scan(booksTwo);
        for (int& v : f)
            if (!scan.Int(v)) break;
        m_bBookNoci = f[0] != 0, m_bBookBats = f[3] != 0;
    }
    m_bBookFilters = flag("BookFilters", false);
    m_bEntireBook = flag("EntireBook", true);
    m_bTotalView = flag("TotalView", true);
    // Comes last of the book keys, since it overrides the stored book flags as well as EntireBook
    // and TotalView.
    if (!m_bBookFilters) ResetBookFilters();

    const QString bbo = L2Read(section, "BboHilite", QString(), file);
    if (!bbo.isEmpty()) {
        // Starts from zeros, so fields missing from a short value turn their highlights off.
        std::array<int, 5> f{};
        L2FieldScan scan(bbo);
        for (int& v : f)
            if (!scan.Int(v)) break;
        m_bHiliteAskSize = f[0] != 0, m_bHiliteAskPrice = f[1] != 0, m_bHiliteLastPrice = f[2] != 0;
        m_bHiliteBidPrice = f[3] != 0, m_bHiliteBidSize = f[4] != 0;
    } else {
        // Without the packed key the single keys are tried; if they are absent too, the bid price
        // alone is highlighted.
        m_bHiliteAskSize = flag("HiliteAskSize", false);
        m_bHiliteAskPrice = flag("HiliteAskPrice", false);
        m_bHiliteLastPrice = flag("HiliteLastPrice", false);
        m_bHiliteBidPrice = flag("HiliteBidPrice", true);
        m_bHiliteBidSize = flag("HiliteBidSize", false);
    }

    bool oldForm = false;
    m_mapHighlighted = ParseHighlighted(L2Read(section, "SpecEcns", QString(), file, kL2ListRoom), &oldForm);
    if (oldForm) Ini::WriteString(section, QStringLiteral("SpecEcns"), FormatHighlighted(m_mapHighlighted), file);
    m_mapMakerColors = ParseMakerColours(L2Read(section, "EcnColors", QString(), file, kL2ListRoom));
    LOGFONTW font;
    // m_lfGrid is set just when a font was read, and m_bHasGridFont records that for Save.
    m_bHasGridFont = CSettingsStore::ReadSkinFont(section, file, font, LOGPIXELSY_DEFAULT);
    if (m_bHasGridFont) m_lfGrid = font;

    ReadOrderDefaults(section, file);
    if (!IsDefaultsSection(section)) {
        const QString desktop = SettingsFiles().m_desktopFile;
        const QString pos = Ini::ReadString(section, QStringLiteral("RqDlgPos"), QString(), desktop);
        if (!pos.isEmpty()) {
            const QStringList xy = pos.simplified().split(QLatin1Char(' '));
            // A missing or unreadable number counts as 0, so "120" gives the point (120, 0).
            m_ptReserveDlg = QPoint(xy.value(0).toInt(), xy.value(1).toInt());
        }
    }

    // Both sets start afresh, so that what the reads leave alone does not carry over from an
    // earlier load.
    m_bidColumns = DefaultColumns();
    m_askColumns = DefaultColumns();
    CSettingsStore::ReadColumnOrder(section, QStringLiteral("BidCols"), QString(), file, m_bidColumns.data(), ColumnCount);
    CSettingsStore::ReadColumnWidths(section, QStringLiteral("BidWidths"), file, m_bidColumns.data(), ColumnCount);
    CSettingsStore::ReadColumnOrder(section, QStringLiteral("AskCols"), QString(), file, m_askColumns.data(), ColumnCount);
    CSettingsStore::ReadColumnWidths(section, QStringLiteral("AskWidths"), file, m_askColumns.data(), ColumnCount);
    // Last, as it needs the local precision text read above.
    Derive(store);
}

void CL2ViewSettings::Derive(const CSettingsStore* store)
{
    const int routeType = store ? store->m_L2RouteType : 0;
    // A route type other than 0 and 1 leaves both flags off; without a store the book type
    // applies.
    m_bRouteTypeBook = routeType == 0;
    m_bRouteTypeOrder = routeType == 1;
    bool ok = false;
    int precision = m_strLocalPrec.trimmed().toInt(&ok);
    // The global precision is taken as it is, even below 2 (never below no decimals).
    if (!ok || precision < 2) precision = store ? std::max(store->m_Precision, 0) : 2;
    m_nPrecision = std::min(precision, 6);
    // The 0.5 rounds away a pow result just under the whole number. Precision 2 gives scale 100
    // and rest 100, precision 4 gives 10000 and 1. At 6 the rest would be 0.01, and is held at 1.
    m_nPriceScale = int(std::pow(10.0, m_nPrecision) + 0.5);
    // A finer precision than the own orders' four decimals must not round every level to 0.
    m_nPriceScaleRest = std::max(1, int(std::pow(10.0, 4 - m_nPrecision) + 1e-9));
}

// ------------------------------------------------------------------------------- saving

void CL2ViewSettings::Save(const QString& section, const CSettingsStore* store, const QString& symbol) const
{
    const QString file = FileOf(section, store);
    const bool defaults = IsDefaultsSection(section);
    Ini::Batch batch(file);
    const auto put = [&](const char* key, const QString& value) {
        Ini::WriteString(section, QLatin1String(key), value, file);
    };
    const auto putInt = [&](const char* key, int value) { put(key, QString::number(value)); };
    const auto putColour = [&](const char* key, COLORREF c) { put(key, L2ColourText(c)); };

    put("DefQuantities", QStringLiteral("%1,%2,%3,%4").arg(m_nQtyToOpen).arg(m_nQtyToClose).arg(m_nQtyToInc).arg(
                             m_bQtyIsClose ? 1 : 0));
    // The prices are cut to the length the reader accepts. asprintf writes a decimal point
    // whatever the locale; a decimal comma would read back as a field break.
    put("DefPrices", QString::asprintf(" %s, %s, %s,%.6f,%.6f,%d,%d,%d",
                                       qPrintable(m_strFlatPrice.left(kL2PriceTextRoom)),
                                       qPrintable(m_strBuyPrice.left(kL2PriceTextRoom)),
                                       qPrintable(m_strSellPrice.left(kL2PriceTextRoom)), m_dBuyInc, m_dSellInc,
                                       m_nBuyStp, m_nSellStp, m_bPriceAsNum ? 1 : 0));
    putInt("PriceDef", m_bPriceDef);
    put("DefAcct", m_strDefAcct);
    put("DefDest", m_strDefDest);
    // The reserve dialog's place belongs to a window, so a defaults section does not store one.
    if (!defaults)
        Ini::WriteString(section, QStringLiteral("RqDlgPos"),
                         QStringLiteral("%1 %2").arg(m_ptReserveDlg.x()).arg(m_ptReserveDlg.y()),
                         SettingsFiles().m_desktopFile);

    putInt("Theme", m_nTheme);
    putInt("EcnHilite", m_nEcnHilite);
    putInt("ButtonHilite", m_nButtonHilite);
    putInt("SecondSort", m_bSecondSort);
    putInt("ShowLevel2", m_bShowLevel2);
    for (int i = 0; i < LevelCount; ++i) putColour(kL2LevelKeys[i], m_crTable[size_t(i)]);
    putColour("TextColor", m_crTable[TextIndex]);
    putColour("GridColor", m_crTable[GridIndex]);
    for (int s = 0; s < StoredThemeCount; ++s) {
        QStringList values;
        // Signed decimal, which the scan's Int reads back into the same colour.
        for (int c = 0; c < ThemeSetSize; ++c)
            values << QString::number(int(m_crTable[size_t(GridIndex + 1 + s * ThemeSetSize + c)]));
        put(kL2ThemeKeys[s], values.join(QLatin1Char(',')));
    }
    // An empty symbol leaves the stored one in place instead of blanking it.
    if (!symbol.isEmpty()) put("Symbol", symbol.left(kL2SymbolRoom));
    putColour("SpecEcnBk", m_crSpecEcnBack);
    putColour("SpecEcnText", m_crSpecEcnText);
    put("LocalPrec", m_strLocalPrec);
    // In the order of kL2OffSwitches, which supplies the key for each value.
    const bool offSwitches[] = {m_bShowSeconds,  m_bShowScroll,  m_bShowHeader,    m_bHiliteSpecEcn,
                                m_bSelectEcns,   m_bRemoveEcns,  m_bIncludeOrders, m_bHiliteOrders,
                                m_bDisplayOrderAcct, m_bUpdatePrice, m_bToolTips};
    for (size_t i = 0; i < std::size(kL2OffSwitches); ++i) putInt(kL2OffSwitches[i], offSwitches[i]);
    putColour("OrderBack", m_crOrderBack);
    putColour("OrderText", m_crOrderText);
    putColour("SvrStpBack", m_crSvrStpBack);
    putColour("SvrStpText", m_crSvrStpText);
    putColour("StpBack", m_crStpBack);
    putColour("StpText", m_crStpText);
    putInt("FilterOddLot", m_nFilterOddLot);
    putInt("AutosizeCols", m_nAutosizeCols);
    putInt("GridLines", m_bGridLines);
    putInt("FlipColors", m_bFlipColors);

    put("SpecEcns", FormatHighlighted(m_mapHighlighted));
    put("EcnColors", FormatMakerColours(m_mapMakerColors));
    QString selected;
    // The comma after the last maker is expected by ParseSelectedMakers, which stops at the empty
    // piece behind it.
    for (const QString& maker : m_setSelectedEcns) selected += maker + QLatin1Char(',');
    put("SelectedEcnsList", selected);
    put("Filter", m_strFilter);

    put("BboHilite", QStringLiteral("%1,%2,%3,%4,%5")
                         .arg(m_bHiliteAskSize ? 1 : 0)
                         .arg(m_bHiliteAskPrice ? 1 : 0)
                         .arg(m_bHiliteLastPrice ? 1 : 0)
                         .arg(m_bHiliteBidPrice ? 1 : 0)
                         .arg(m_bHiliteBidSize ? 1 : 0));
    // The fixed zeros hold the places Load skips; dropping one would shift the books after it.
    put("Books", QStringLiteral("0,%1,%2,0,%3,0,%4")
                     .arg(m_bBookArca ? 1 : 0)
                     .arg(m_bBookNyse ? 1 : 0)
                     .arg(m_bBookAttn ? 1 : 0)
                     .arg(m_bBookAmex ? 1 : 0));
    put("BooksTwo", QStringLiteral("%1,0,0,%2,0").arg(m_bBookNoci ? 1 : 0).arg(m_bBookBats ? 1 : 0));
    putInt("BookFilters", m_bBookFilters);
    putInt("EntireBook", m_bEntireBook);
    putInt("TotalView", m_bTotalView);
    // A window without a font of its own writes none.
    if (m_bHasGridFont) CSettingsStore::WriteSkinFont(section, file, m_lfGrid, LOGPIXELSY_DEFAULT);

    CSettingsStore::WriteColumnOrder(section, QStringLiteral("BidCols"), file, m_bidColumns.data(), SavedColumns);
    CSettingsStore::WriteColumnWidths(section, QStringLiteral("BidWidths"), file, m_bidColumns.data(), SavedColumns,
                                      true);
    CSettingsStore::WriteColumnOrder(section, QStringLiteral("AskCols"), file, m_askColumns.data(), SavedColumns);
    CSettingsStore::WriteColumnWidths(section, QStringLiteral("AskWidths"), file, m_askColumns.data(), SavedColumns,
                                      true);

    const QString desktop = SettingsFiles().m_desktopFile;
    if (defaults) {
        // Defaults do not belong in the desktop file, so a section of that name is removed there.
        // If both names are the same file, this would delete what was just written.
        if (desktop != file) Ini::DeleteSection(section, desktop);
    } else {
        // Done after the packed keys are written, so their values already stand in the section
        // when the single keys go.
        for (const char* key : ObsoleteKeys)
            Ini::DeleteKey(section, QLatin1String(key), desktop);
    }
}
