/*
 * Keeps the ladder's display settings in memory and moves them to and from one section of an INI
 * file. Load reads the keys with fallbacks chosen by build, repairs the ladder's column list, then
 * works out what isn't stored: the darkened bid and ask backs and the level colours. Save writes
 * the stored values under the same keys. Theme work goes to LevelThemes, and ApplyTheme turns the
 * theme number, the custom row and the theme table into level colours. Code that changes one of
 * those inputs has to call ApplyTheme again, just as a new bid or ask back needs DeriveDarkBacks.
 */
#include "windows/futures/DomeSettings.h"

#include <QStringList>

#include "app/settings/SettingsStore.h"
#include "app/shell/DrawingResources.h"
#include "core/global/ColourShades.h"
#include "core/trading/LevelThemes.h"
#include "platform/Appearance.h"
#include "platform/IniFile.h"
#include "platform/IniValues.h"

namespace {

// Indexed by LadderKind, so the order must follow that enum: Price is 2 and gets 60. A kind added
// without an entry here would get width 0.
constexpr int kDomeLadderWidths[CDomeSettings::LadderKindCount] = {50, 40, 60, 40, 50, 40, 40};

// The position is the colour level. The seventh value of the custom row, the text colour, has its
// own key, "TextColor".
constexpr const char* kDomeCustomKeys[CDomeSettings::LevelCount] = {"FirstColor",  "SecondColor", "ThirdColor",
                                                                    "FourthColor", "FifthColor",  "SixthColor"};

// Up to count integers separated by commas into values; the number read.
int DomeScanInts(const QString& text, int* values, int count)
{
    // Reading stops at the first part that isn't a number, and the values after it stay as the
    // caller set them, so callers fill the array with defaults first. Over {100, 50, 20}, the text
    // "200,x,7" gives {200, 50, 20} and returns 1. An empty text splits into one empty part and
    // returns 0.
    const QStringList parts = text.split(QLatin1Char(','));
    int n = 0;
    for (const QString& part : parts) {
        if (n == count) break;
        bool ok = false;
        const qint64 v = part.trimmed().toLongLong(&ok);
        if (!ok) break;
        values[n++] = int(v);
    }
    return n;
}

// Every kind once: an unknown kind or a kind listed twice is replaced by the first kind no entry
// shows, in the default order.
void DomeRepairLadderKinds(CDomeSettings::LadderColumns& columns)
{
    // The first pass marks the entries to replace, the second fills them, so a valid kind further
    // down keeps its place. Kinds 6,6,2,3,4,5,12 mark entries 1 and 6; kinds 0 and 1 are unseen,
    // and the result is 6,0,2,3,4,5,1.
    std::array<bool, CDomeSettings::LadderKindCount> seen{};
    std::array<bool, CDomeSettings::LadderKindCount> duplicate{};
    for (size_t i = 0; i < columns.size(); ++i) {
        const int kind = columns[i].m_nId;
        if (kind < 0 || kind >= CDomeSettings::LadderKindCount || seen[size_t(kind)])
            duplicate[i] = true;
        else
            seen[size_t(kind)] = true;
    }
    int next = 0;
    for (size_t i = 0; i < columns.size(); ++i) {
        if (!duplicate[i]) continue;
        // This can't run past the last kind: there are as many entries as kinds, so every marked
        // entry leaves one kind unseen.
        while (seen[size_t(next)])
            ++next;
        seen[size_t(next)] = true;
        columns[i].m_nId = next;
    }
    // Only a negative width means that none was stored; 0 is kept, as it stands for a hidden
    // column. The kinds must be settled before this, because the default width goes by kind.
    for (CJuxColumn& column : columns)
        if (column.m_nWidth < 0) column.m_nWidth = CDomeSettings::DefaultLadderWidth(column.m_nId);
}

} // namespace

CDomeSettings::CDomeSettings()
{
    // ApplyTheme below reads both of these, so they come first. A new object then has level
    // colours even before Load.
    m_custom = LevelThemes::BuiltInRow(1);
    m_themes = LevelThemes::BuiltInRows();
    for (int i = 0; i < PanelKindCount; ++i) {
        // Panel columns never change order: the kind equals the position. Width 0 holds until Load
        // finds a stored one.
        m_bidColumns[size_t(i)].Set(i, 0);
        m_askColumns[size_t(i)].Set(i, 0);
    }
    ApplyTheme();
}

CDomeSettings::LadderColumns CDomeSettings::DefaultLadderColumns()
{
    LadderColumns columns;
    for (int kind = 0; kind < LadderKindCount; ++kind)
        columns[size_t(kind)].Set(kind, kDomeLadderWidths[kind]);
    return columns;
}

int CDomeSettings::DefaultLadderWidth(int kind)
{
    return kind >= 0 && kind < LadderKindCount ? kDomeLadderWidths[kind] : 0;
}

int CDomeSettings::LadderColumnOf(int kind) const
{
    // With the default order Price is descriptor 2, so this gives grid column 3, and
    // LadderKindOf(3) leads back to Price. A kind that no descriptor shows gives -1.
    for (size_t i = 0; i < m_ladderColumns.size(); ++i)
        if (m_ladderColumns[i].m_nId == kind) return int(i) + 1;
    return -1;
}

int CDomeSettings::LadderKindOf(int gridColumn) const
{
    // The check has to come before the subtraction: heading column 0 would become -1 and, as a
    // size_t, an index far outside the array.
    if (gridColumn < 1 || gridColumn > LadderKindCount) return -1;
    return m_ladderColumns[size_t(gridColumn - 1)].m_nId;
}

const char* CDomeSettings::StoredThemeKey(int stored)
{
    return LevelThemes::StoredThemeKey(stored);
}

CDomeSettings::Theme CDomeSettings::StoredThemeNumber(int stored)
{
    return Theme(LevelThemes::StoredThemeNumber(stored));
}

const CDomeSettings::ThemeRow& CDomeSettings::BuiltInRow(int stored)
{
    return LevelThemes::BuiltInRow(stored);
}

void CDomeSettings::ParseThemeRow(const QString& text, ThemeRow& row)
{
    LevelThemes::ParseThemeRow(text, row);
}

COLORREF CDomeSettings::BookBack() const
{
    if (!IsUnskinnedBuild()) return m_crBack;
    return m_nTheme == Dark || m_nTheme == Neon ? RGB(0, 0, 0) : RGB(255, 255, 255);
}

void CDomeSettings::ApplyTheme()
{
    LevelThemes::LevelColours(m_nTheme, m_custom, m_themes, m_levelBack, m_levelText);
}

QString CDomeSettings::ThemeRowText(const ThemeRow& row)
{
    return LevelThemes::ThemeRowText(row);
}

void CDomeSettings::SetQtyButton(int index, int value)
{
    // The sixth value lives outside the array, so index 5 is handled apart. An index outside 0 to
    // 5 changes nothing.
    if (index == 5)
        m_nQtyButtonSixth = value;
    else if (index >= 0 && index < 5)
        m_qtyButtons[size_t(index)] = value;
}

void CDomeSettings::Save(const QString& section, const QString& file, const std::function<void()>& frameKeys) const
{
    // An empty text is written as an empty value (a null one would delete the key).
    const auto text = [&](const char* key, const QString& value) {
        Ini::WriteString(section, QLatin1String(key), value.isNull() ? QStringLiteral("") : value, file);
    };
    const auto flag = [&](const char* key, bool on) { text(key, on ? QStringLiteral("1") : QStringLiteral("0")); };
    // Load passes its key names through SkinKeyOf too, so both sides must keep doing so to meet at
    // the same key.
    const auto colour = [&](const char* key, COLORREF c) { WriteIniColor(section, SkinKeyOf(key), c, file); };

    flag("OeBar", m_bOeBar);
    flag("PosBar", m_bPosBar);
    flag("TradeSound", m_bTradeSound);
    flag("BrokerCode", m_bBrokerCode);
    flag("BrokerName", m_bBrokerName);
    flag("ShowHeader", m_bShowHeader);
    flag("AutosizeCols", m_bAutosizeCols);
    flag("ShowScroll", m_bShowScroll);
    flag("ShowGrid", m_bShowGrid);
    text("TradeWavFile", m_strTradeWavFile);
    // The order is the five array values, then the selected button, then the sixth value. Load
    // takes positions 5 and 6 in that same order, so the two must change together.
    text("QtyButtons", QStringLiteral("%1,%2,%3,%4,%5,%6,%7")
                           .arg(m_qtyButtons[0])
                           .arg(m_qtyButtons[1])
                           .arg(m_qtyButtons[2])
                           .arg(m_qtyButtons[3])
                           .arg(m_qtyButtons[4])
                           .arg(m_nQtyButtonSelected)
                           .arg(m_nQtyButtonSixth));
    // The default argument is an empty function, and calling one throws std::bad_function_call.
    if (frameKeys) frameKeys();
    colour("SkinGridBack1", m_crBack);
    colour("SkinGridText", m_crText);
    colour("SkinGridLines", m_crGridLines);
    colour("SkinGridLastBack", m_crLastBack);
    colour("SkinGridLastText", m_crLastText);
    // Only the full bid and ask backs are stored; Load derives their darkened forms again.
    colour("SkinGridBidBack", m_crBidBack);
    colour("SkinGridBidText", m_crBidText);
    colour("SkinGridAskBack", m_crAskBack);
    colour("SkinGridAskText", m_crAskText);
    text("Theme", QString::number(m_nTheme));
    for (int i = 0; i < LevelCount; ++i)
        colour(kDomeCustomKeys[i], m_custom[size_t(i)]);
    colour("TextColor", m_custom[LevelCount]);
    for (int stored = 0; stored < StoredThemeCount; ++stored)
        text(StoredThemeKey(stored), ThemeRowText(m_themes[size_t(stored)]));
    QStringList hilite;
    for (bool on : m_bboHilite)
        hilite.append(on ? QStringLiteral("1") : QStringLiteral("0"));
    text("BboHilite", hilite.join(QLatin1Char(',')));
    text("HkButtons", m_strHkButtons);
    if (m_font) CSettingsStore::WriteFont(section, file, LogFontFromFont(*m_font), LOGPIXELSY_DEFAULT);
    CSettingsStore::WriteColumnOrder(section, QStringLiteral("Cols"), file, m_ladderColumns.data(), LadderKindCount);
    CSettingsStore::WriteColumnWidths(section, QStringLiteral("Widths"), file, m_ladderColumns.data(), LadderKindCount,
                                      true);
    CSettingsStore::WriteColumnOrder(section, QStringLiteral("BidCols"), file, m_bidColumns.data(), PanelKindCount);
    CSettingsStore::WriteColumnWidths(section, QStringLiteral("BidWidths"), file, m_bidColumns.data(), PanelKindCount,
                                      true);
    CSettingsStore::WriteColumnOrder(section, QStringLiteral("AskCols"), file, m_askColumns.data(), PanelKindCount);
    CSettingsStore::WriteColumnWidths(section, QStringLiteral("AskWidths"), file, m_askColumns.data(), PanelKindCount,
                                      true);
}

void CDomeSettings::DeriveDarkBacks()
{
    // Each channel loses 60, so the default blue of 255 becomes 195. The results don't follow
    // later changes of the bid or ask back by themselves.
    m_crBidBackDark = DarkenColour(m_crBidBack, 60);
    m_crAskBackDark = DarkenColour(m_crAskBack, 60);
}

void CDomeSettings::Load(const QString& section, const QString& file)
{
    const auto text = [&](const char* key, const QString& def) {
        return Ini::ReadString(section, QLatin1String(key), def, file);
    };
    const auto flag = [&](const char* key, bool def) {
        return Ini::ReadInt(section, QLatin1String(key), def ? 1 : 0, file) != 0;
    };
    const auto colour = [&](const char* key, const char* def) {
        return ReadIniColor(section, SkinKeyOf(key), QLatin1String(def), file);
    };
    // The grid colours: the standard build's dark ones, the unskinned build's light ones.
    const bool light = IsUnskinnedBuild();
    // The build only picks the fallback: a colour stored in the section wins in either build.
    const auto grid = [&](const char* key, const char* dark, const char* lightDef) {
        return colour(key, light ? lightDef : dark);
    };

    m_crBack = grid("SkinGridBack1", "24 24 24", "240 240 240");
    m_crText = grid("SkinGridText", "230 230 230", "0 0 0");
    // m_bGridLayout isn't read from the section, so it has to be set before Load. It matters only
    // in the unskinned build and only when no line colour is stored.
    m_crGridLines = grid("SkinGridLines", "45 45 45", m_bGridLayout ? "144 144 144" : "64 64 64");
    m_crLastBack = grid("SkinGridLastBack", "68 68 68", "96 96 96");
    m_crLastText = grid("SkinGridLastText", "230 230 230", "255 255 255");
    m_crBidBack = grid("SkinGridBidBack", "0 0 255", "0 0 255");
    m_crBidText = grid("SkinGridBidText", "230 230 230", "255 255 255");
    m_crAskBack = grid("SkinGridAskBack", "255 0 0", "255 0 0");
    m_crAskText = grid("SkinGridAskText", "230 230 230", "255 255 255");
    DeriveDarkBacks();

    m_nTheme = Ini::ReadInt(section, QStringLiteral("Theme"), Soft, file);
    for (int i = 0; i < LevelCount; ++i)
        m_custom[size_t(i)] = colour(kDomeCustomKeys[i], "24 24 24");
    m_custom[LevelCount] = colour("TextColor", "230 230 230");
    // Every row starts from its built-in colours, because ParseThemeRow replaces just the numbers
    // it is given: a stored row of three numbers keeps the built-in last four. Resetting the table
    // also keeps rows of an earlier Load from showing through.
    m_themes = LevelThemes::BuiltInRows();
    for (int stored = 0; stored < StoredThemeCount; ++stored) {
        const QString row = text(StoredThemeKey(stored), QString());
        if (!row.isEmpty()) ParseThemeRow(row, m_themes[size_t(stored)]);
    }

    int hilite[5] = {0, 0, 0, 0, 0};
    DomeScanInts(text("BboHilite", QStringLiteral("0,0,0,0,0")), hilite, 5);
    for (int i = 0; i < 5; ++i)
        m_bboHilite[size_t(i)] = hilite[i] != 0;

    m_bOeBar = flag("OeBar", true);
    m_bPosBar = flag("PosBar", true);
    m_bTradeSound = flag("TradeSound", false);
    m_bBrokerCode = flag("BrokerCode", false);
    m_bBrokerName = flag("BrokerName", false);
    m_bShowHeader = flag("ShowHeader", false);
    m_bAutosizeCols = flag("AutosizeCols", true);
    m_bShowScroll = flag("ShowScroll", false);
    m_bShowGrid = flag("ShowGrid", false);
    m_strTradeWavFile = text("TradeWavFile", QString());

    // These defaults matter beside the default text below: a stored "200,100" is found, so that
    // text isn't used, and positions 2 to 6 keep 20, 10, 5, 5 and 1.
    int qty[7] = {100, 50, 20, 10, 5, 5, 1};
    DomeScanInts(text("QtyButtons", QStringLiteral("100,50,20,10,5,5,1")), qty, 7);
    for (int i = 0; i < 5; ++i)
        m_qtyButtons[size_t(i)] = qty[i];
    m_nQtyButtonSelected = qty[5];
    m_nQtyButtonSixth = qty[6];
    m_strHkButtons = text("HkButtons", QString());
    // Cleared first, so that a section without a font doesn't keep the one from an earlier Load.
    m_font.reset();
    LOGFONTW font{};
    if (CSettingsStore::ReadStoredFont(section, file, font, LOGPIXELSY_DEFAULT)) {
        // The ladder's cells are never italic.
        QFont stored = FontFromLogFont(font);
        stored.setItalic(false);
        m_font = stored;
    }

    // Loading again starts from the default kinds, so an order from an earlier Load can't remain
    // where the section has none.
    m_ladderColumns = DefaultLadderColumns();
    CSettingsStore::ReadColumnOrder(section, QStringLiteral("Cols"), QString(), file, m_ladderColumns.data(),
                                    LadderKindCount);
    // A width left unsaved is its kind's default.
    for (CJuxColumn& column : m_ladderColumns)
        column.m_nWidth = -1;
    CSettingsStore::ReadColumnWidths(section, QStringLiteral("Widths"), file, m_ladderColumns.data(), LadderKindCount);
    // Runs after both reads: it needs the stored kinds to find repeats, and the -1 left in place
    // of missing widths to fill in defaults.
    DomeRepairLadderKinds(m_ladderColumns);
    // Just the widths are read back for the panels. Save writes their order as well, but the kinds
    // stay as the constructor set them.
    CSettingsStore::ReadColumnWidths(section, QStringLiteral("BidWidths"), file, m_bidColumns.data(), PanelKindCount);
    CSettingsStore::ReadColumnWidths(section, QStringLiteral("AskWidths"), file, m_askColumns.data(), PanelKindCount);

    // Comes last, since the theme number, the custom row and the theme table must all be loaded.
    ApplyTheme();
}
