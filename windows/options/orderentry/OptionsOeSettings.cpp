// The Options Order Entry window's look and book settings in its section: the exchanges the book
// lists, the special makers and their colours, the colour theme, the display switches and the price
// decimals. Read when the window opens or a default is applied, written with the window.
#include <QFontMetrics>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "app/settings/SettingsStore.h"
#include "app/shell/DrawingResources.h"
#include "controls/GridCtrl.h"
#include "core/global/NumberFormat.h"
#include "core/trading/LevelThemes.h"
#include "platform/IniFile.h"
#include "platform/IniValues.h"
#include "windows/options/orderentry/OptionsOeBook.h"
#include "windows/options/orderentry/OptionsOeCells.h"
#include "windows/options/orderentry/OptionsOeFrame.h"
#include "windows/options/orderentry/OptionsOeGreekBarDlg.h"
#include "windows/options/orderentry/OptionsOeSettingsPages.h"
#include "windows/options/orderentry/OptionsOeView.h"

namespace {

// Per grid (bid, ask, exchange): its column keys.
constexpr std::pair<const char*, const char*> kOoeColumnKeys[3] = {
    {"BidCols", "BidWidths"}, {"AskCols", "AskWidths"}, {"ExchCols", "ExchWidths"}};

// Grid 0 is the bid list, 1 the ask list and 2 the exchange list. The count tells the column
// readers and writers how many entries of the grid's array belong to it.
int OoeColumnCount(int grid)
{
    return grid == 2 ? OptionsOeGrids::ExchangeColumnCount : OptionsOeGrids::SideColumnCount;
}

// The columns of a list the settings page offers ("Cxl" is always first and hidden), in order.
std::vector<CJuxColumn> OoeOffered(const OptionsOeGrids::Columns& list, bool exchange)
{
    std::vector<CJuxColumn> out;
    // A negative id marks an unused slot. Leaving those out lets TakeSettingsPages compare two
    // lists by the columns they name and their order, whatever padding follows.
    for (const CJuxColumn& c : list)
        if (c.m_nId >= 0 && (exchange || c.m_nId != OptionsOeGrids::ButtonColumn)) out.push_back(c);
    return out;
}

// Slot i of m_customColours is stored under entry i, with the text colour last, after the levels.
// Loading and saving both go by this table, so a changed order would mix up stored colours.
constexpr const char* kOoeCustomKeys[LevelThemes::LevelCount + 1] = {
    "FirstColor", "SecondColor", "ThirdColor", "FourthColor", "FifthColor", "SixthColor", "TextColor"};

// Positions are kept: a piece that is no number becomes 0, so "1,,x,1" gives 1, 0, 0, 1. Empty
// text gives a single 0, not an empty list, which is why the callers test for empty text first.
QList<int> OoeInts(const QString& text)
{
    QList<int> out;
    for (const QString& piece : text.split(QLatin1Char(',')))
        out.append(piece.trimmed().toInt());
    return out;
}

} // namespace

// Turns the stored text into the decimals to show. Empty or non-numeric text reads as 0 and, like
// anything under 2, gives the general precision; larger numbers stop at 6. So "4" gives 4, "9"
// gives 6, and "1" or "" give generalPrecision as it is.
int COptionsOeView::DecimalsOf(const QString& decimalText, int generalPrecision)
{
    const int d = decimalText.trimmed().toInt();
    if (d < 2) return generalPrecision;
    return std::min(d, 6);
}

// Reads the whole section into the view, the book and the cell look first and applies it
// afterwards. It can run on a window already showing a contract, so it restarts the book only when
// the column lists have changed.
void COptionsOeView::LoadSettings(const QString& section, const QString& file)
{
    const auto text = [&](const char* key, const QString& def = {}) {
        return Ini::ReadString(section, QLatin1String(key), def, file);
    };
    const auto number = [&](const char* key, int def) { return Ini::ReadInt(section, QLatin1String(key), def, file); };
    COptionsOeBook& book = *m_book;
    // Exchanges missing from a shorter list are off; no key: all on.
    if (const QString exchanges = text("Exchanges"); !exchanges.isEmpty()) {
        // The switches go by position: "1,0,1" turns on the first and third exchange and turns off
        // the second and all from the fourth on.
        const QList<int> on = OoeInts(exchanges);
        for (int i = 0; i < OptionsOeExchanges::Count; ++i)
            book.exchangeEnabled[size_t(i)] = i < on.size() && on[i] != 0;
    }
    // Blank names and repeats are dropped and the first occurrence keeps its place, so "A, ,B,A"
    // gives A and B. The comparison minds upper and lower case.
    QStringList makers;
    for (const QString& maker : text("SpecEcns").split(QLatin1Char(',')))
        if (!maker.trimmed().isEmpty() && !makers.contains(maker.trimmed())) makers.append(maker.trimmed());
    book.settings.specialEcns = makers;
    m_theme = number("Theme", LevelThemes::Soft);
    // The loop runs one past the levels on purpose: the last slot is the text colour, which has a
    // light default where the levels have a dark one.
    for (int i = 0; i <= LevelThemes::LevelCount; ++i)
        m_customColours[size_t(i)] = ReadIniColor(section, QLatin1String(kOoeCustomKeys[i]),
                                                  i < LevelThemes::LevelCount ? "24 24 24" : "230 230 230", file);
    // The rows must hold the built-in colours before the loop, because each row, written as text,
    // is the default its own key is read with. A theme without a stored key thus comes out with
    // its built-in colours.
    m_themeRows = LevelThemes::BuiltInRows();
    for (int i = 0; i < LevelThemes::StoredThemeCount; ++i)
        LevelThemes::ParseThemeRow(
            text(LevelThemes::StoredThemeKey(i), LevelThemes::ThemeRowText(m_themeRows[size_t(i)])),
            m_themeRows[size_t(i)]);
    COptionsOeCellLook& look = *m_look;
    look.specialBack = ReadIniColor(section, QStringLiteral("SpecEcnBk"), QStringLiteral("0 0 255"), file);
    look.specialText = ReadIniColor(section, QStringLiteral("SpecEcnText"), QStringLiteral("230 230 230"), file);
    look.showSeconds = number("ShowSeconds", 0) != 0;
    look.hiliteSpecial = number("HiliteSpecEcn", 0) != 0;
    m_autosizeColumns = number("AutosizeCols", 1) != 0;
    m_noChain = number("NoChain", 0) != 0;
    m_showToolTips = number("ToolTips", 0) != 0;
    m_showHeader = number("ShowHeader", 0) != 0;
    m_showScroll = number("ShowScroll", 0) != 0;
    SetUnderMode(number("Under", 1) != 0);
    // Read by position like the exchanges, a short list leaving the rest off. Without the key the
    // switches keep the values they have.
    if (const QString hilite = text("LevelOneHilite"); !hilite.isEmpty()) {
        const QList<int> on = OoeInts(hilite);
        for (size_t i = 0; i < m_levelOneHilite.size(); ++i)
            m_levelOneHilite[i] = int(i) < on.size() && on[int(i)] != 0;
    }
    m_defaultAccount = text("DefAcct", QStringLiteral("*"));
    m_defaultDestination = text("DefDest", QStringLiteral("*"));
    m_decimalText = text("Decimal");
    m_greeksBarItems = COoeGreekBarDlg::ParseItems(text("Greeks", QStringLiteral("1 2 3 4 5")));
    // The book and the cell look each hold the decimals, so both are set together, here and in
    // TakeSettingsPages. Setting only one would let the book's prices and the drawn cells
    // disagree.
    book.settings.decimals = DecimalsOf(m_decimalText, NumberFormat().m_numberSettings.precision);
    look.decimals = book.settings.decimals;
    LOGFONTW font;
    // With no stored font m_hasGridFont is false, ApplyGridFont does nothing and GridFont answers
    // with the font the first grid already has.
    m_hasGridFont = CSettingsStore::ReadSkinFont(section, file, font, LOGPIXELSY_DEFAULT);
    if (m_hasGridFont) m_gridFont = FontFromLogFont(font);
    // Copied before the lists are read over, so that the comparison further down can tell whether
    // the grids need building again.
    const auto columns = m_columns;
    for (int g = 0; g < 3; ++g) {
        OptionsOeGrids::Columns& list = m_columns[size_t(g)];
        CSettingsStore::ReadColumnOrder(section, QLatin1String(kOoeColumnKeys[g].first), QString(), file, list.data(),
                                        OoeColumnCount(g));
        CSettingsStore::ReadColumnWidths(section, QLatin1String(kOoeColumnKeys[g].second), file, list.data(),
                                         OoeColumnCount(g));
    }
    // Applying starts only here because it works from the members filled above: the theme needs
    // the custom colours and the rows, and the special makers need the new list of names.
    book.ApplyTheme(m_theme, m_customColours, m_themeRows);
    book.RefreshSpecialMakers();
    ApplyGridFont();
    // A rebuild drops the book's subscription and asks for the market again, so it is spared when
    // the section holds the columns already in use.
    if (m_columns != columns) RebuildBookColumns();
    ApplyColumnHeaders();
    ApplyScrollBars();
    SetToolTipsActive(m_showToolTips);
    LayoutBars();
    m_bookChanged = true;
}

// The font as chosen, italics included, else the first grid's own, else the application default.
// The settings page is filled from this and compared with it later, so closing the page without
// choosing a font does not make the grid's own font a stored choice.
QFont COptionsOeView::GridFont() const
{
    if (m_hasGridFont) return m_gridFont;
    return m_grids[0] && m_grids[0]->GetWidget() ? m_grids[0]->GetWidget()->font() : QFont();
}

void COptionsOeView::ApplyGridFont()
{
    if (!m_hasGridFont) return;
    // The grids' cells are drawn upright even when the chosen font is italic; the choice itself
    // (what is saved and offered again) keeps its italics.
    QFont cells = m_gridFont;
    cells.setItalic(false);
    // Three pixels are added to the font's height: a font 15 pixels high gives rows of 18.
    const int height = QFontMetrics(cells).height() + 3;
    for (CGridCtrl* grid : m_grids) {
        if (!grid) continue;
        if (QWidget* widget = grid->GetWidget()) widget->setFont(cells);
        // The default alone is not relied on for rows the grid already has; the loop sets each of
        // those too.
        grid->SetDefaultRowHeight(height);
        for (int r = 0; r < grid->GetRowCount(); ++r)
            grid->SetRowHeight(r, height);
    }
    m_bookChanged = true;
}

// Reads the columns from the live grid, so that the order and widths it has now are the ones
// saved, offered on the settings page and compared there. Without a grid the stored list stands
// in.
OptionsOeGrids::Columns COptionsOeView::ReadGridColumns(int g) const
{
    const CGridCtrl* grid = m_grids[size_t(g)];
    if (!grid) return m_columns[size_t(g)];
    // m_squeezedColumns has one bit per column id: for id 3 a value of 8 shifts down to 1, and a
    // column of no width then takes its listed width. Without the bit a width of 0 stays 0, so the
    // column is still counted as hidden.
    OptionsOeGrids::Columns present =
        OptionsOeGrids::ReadColumns(*grid, g == COptionsOeBook::ExchangeGrid, m_columnIndex[size_t(g)]);
    // A column the fitting squeezed out keeps the width the trader's list gives it.
    for (CJuxColumn& entry : present)
        if (entry.m_nId >= 0 && entry.m_nWidth <= 0 && (m_squeezedColumns[size_t(g)] >> entry.m_nId & 1u))
            for (const CJuxColumn& listed : m_columns[size_t(g)])
                if (listed.m_nId == entry.m_nId) entry.m_nWidth = std::max(0, listed.m_nWidth);
    return present;
}

// Takes the book down, sets the grids up from m_columns and asks for the market again. Callers
// must have put the new lists, decimals and theme in place before this.
void COptionsOeView::RebuildBookColumns()
{
    if (!m_book) return;
    // Kept in a local copy because the next call subscribes to an empty symbol; the contract has
    // to be at hand for the new subscription at the end.
    const QString contract = m_bookSymbol;
    SubscribeBook({}, false);
    for (int g = 0; g < 3; ++g) {
        SetUpGridColumns(g);
        // The list is read back after the set-up, so m_columns holds what the grid really took on
        // and later comparisons start from that.
        if (m_grids[size_t(g)]) m_columns[size_t(g)] = ReadGridColumns(g);
    }
    ResetGrids();
    // The market asked for anew in the new form: the underlying's quote, then the contract's book;
    // the status line's last message goes.
    m_frame.ShowStatusText(QString(), 0);
    if (!m_underlying.isEmpty()) {
        m_frame.RequestQuotes({m_underlying}, false);
        RequestUnderlying(m_underlying);
    }
    if (!contract.isEmpty()) {
        // The subscription comes first and the station's orders are loaded after it, into grids
        // that were emptied above. With no contract shown both are left out.
        SubscribeBook(contract, true);
        LoadStationOrders();
    }
    LayoutGrids();
}

// Writes the keys that LoadSettings reads, with switches as "1" or "0". The two must change
// together, or a setting is lost when the window opens again.
void COptionsOeView::SaveSettings(const QString& section, const QString& file) const
{
    const auto text = [&](const char* key, const QString& value) {
        Ini::WriteString(section, QLatin1String(key), value, file);
    };
    // Written in the book's exchange order, for example "1,0,1", and read back by position. Moving
    // an exchange within that order would hand its stored switch to another one.
    QStringList on;
    for (bool enabled : m_book->exchangeEnabled)
        on.append(enabled ? QStringLiteral("1") : QStringLiteral("0"));
    text("Exchanges", on.join(QLatin1Char(',')));
    text("SpecEcns", m_book->settings.specialEcns.join(QLatin1Char(',')));
    text("Theme", QString::number(m_theme));
    for (int i = 0; i <= LevelThemes::LevelCount; ++i)
        WriteIniColor(section, QLatin1String(kOoeCustomKeys[i]), m_customColours[size_t(i)], file);
    for (int i = 0; i < LevelThemes::StoredThemeCount; ++i)
        text(LevelThemes::StoredThemeKey(i), LevelThemes::ThemeRowText(m_themeRows[size_t(i)]));
    WriteIniColor(section, QStringLiteral("SpecEcnBk"), m_look->specialBack, file);
    WriteIniColor(section, QStringLiteral("SpecEcnText"), m_look->specialText, file);
    text("ShowSeconds", QString::number(m_look->showSeconds ? 1 : 0));
    text("HiliteSpecEcn", QString::number(m_look->hiliteSpecial ? 1 : 0));
    text("AutosizeCols", QString::number(m_autosizeColumns ? 1 : 0));
    text("NoChain", QString::number(m_noChain ? 1 : 0));
    text("ToolTips", QString::number(m_showToolTips ? 1 : 0));
    text("ShowHeader", QString::number(m_showHeader ? 1 : 0));
    text("ShowScroll", QString::number(m_showScroll ? 1 : 0));
    text("Under", QString::number(UnderMode() ? 1 : 0));
    QStringList hilite;
    for (bool on : m_levelOneHilite)
        hilite.append(on ? QStringLiteral("1") : QStringLiteral("0"));
    text("LevelOneHilite", hilite.join(QLatin1Char(',')));
    text("DefAcct", m_defaultAccount);
    text("DefDest", m_defaultDestination);
    // The text is stored, not the number worked out from it: an empty text goes on following the
    // general precision when that changes later.
    text("Decimal", m_decimalText);
    for (int g = 0; g < 3; ++g) {
        // Taken from the live grid, so dragged columns are saved as they stand, while a column
        // squeezed out by the fitting is saved with its listed width and not as hidden.
        const OptionsOeGrids::Columns list = ReadGridColumns(g);
        CSettingsStore::WriteColumnOrder(section, QLatin1String(kOoeColumnKeys[g].first), file, list.data(),
                                         OoeColumnCount(g));
        CSettingsStore::WriteColumnWidths(section, QLatin1String(kOoeColumnKeys[g].second), file, list.data(),
                                          OoeColumnCount(g), true);
    }
    // Only a chosen font is written; otherwise the grid's own font would come back as a choice at
    // the next load.
    if (m_hasGridFont) CSettingsStore::WriteSkinFont(section, file, LogFontFromFont(m_gridFont), LOGPIXELSY_DEFAULT);
    text("Greeks", COoeGreekBarDlg::ItemsText(m_greeksBarItems));
}

// Hands the pages copies of the settings. They edit these alone, and the view changes only when
// TakeSettingsPages is called.
void COptionsOeView::FillSettingsPages(COptionsOeGeneralPg& general, COptionsOeL2Pg& levelTwo) const
{
    general.m_theme = m_theme;
    general.m_customColours = m_customColours;
    general.m_themeRows = m_themeRows;
    general.m_levelOneHilite = m_levelOneHilite;
    general.m_noChain = m_noChain;
    general.m_decimalText = m_decimalText;
    general.m_font = GridFont();
    general.m_defaultFont = GetWidget() ? GetWidget()->font() : QFont();
    general.m_account = m_defaultAccount;
    general.m_destination = m_defaultDestination;
    general.m_exchangeView = ExchangeView();
    // The page gets the present columns in m_layouts and answers in m_columns, so the widths it
    // started from stay available to it.
    for (int g = 0; g < 3; ++g)
        general.m_layouts[size_t(g)] = ReadGridColumns(g);
    levelTwo.m_showSeconds = m_look->showSeconds;
    levelTwo.m_autosizeColumns = m_autosizeColumns;
    levelTwo.m_hiliteSpecific = m_look->hiliteSpecial;
    levelTwo.m_specBack = m_look->specialBack;
    levelTwo.m_specText = m_look->specialText;
    levelTwo.m_specificExchanges = m_book->settings.specialEcns;
    levelTwo.m_exchanges = m_book->exchangeEnabled;
}

// Brings the pages' values into the view and applies them. It runs on every Apply and again on OK,
// so it must cope with values it has already taken.
void COptionsOeView::TakeSettingsPages(const COptionsOeGeneralPg& general, const COptionsOeL2Pg& levelTwo)
{
    m_theme = general.m_theme;
    m_customColours = general.m_customColours;
    m_themeRows = general.m_themeRows;
    m_levelOneHilite = general.m_levelOneHilite;
    m_noChain = general.m_noChain;
    m_decimalText = general.m_decimalText;
    // The page's list also has an empty entry, which is stored as "*", the same value LoadSettings
    // uses when there is no key.
    m_defaultAccount = general.m_account.isEmpty() ? QStringLiteral("*") : general.m_account;
    m_defaultDestination = general.m_destination.isEmpty() ? QStringLiteral("*") : general.m_destination;
    if (general.m_font != GridFont()) {
        m_hasGridFont = true;
        m_gridFont = general.m_font;
        ApplyGridFont();
    }
    m_book->settings.decimals = DecimalsOf(m_decimalText, NumberFormat().m_numberSettings.precision);
    m_look->decimals = m_book->settings.decimals;
    m_book->ApplyTheme(m_theme, m_customColours, m_themeRows);
    m_look->showSeconds = levelTwo.m_showSeconds;
    m_autosizeColumns = levelTwo.m_autosizeColumns;
    m_look->hiliteSpecial = levelTwo.m_hiliteSpecific;
    m_look->specialBack = levelTwo.m_specBack;
    m_look->specialText = levelTwo.m_specText;
    m_book->settings.specialEcns = levelTwo.m_specificExchanges;
    m_book->exchangeEnabled = levelTwo.m_exchanges;
    m_book->RefreshSpecialMakers();
    // The page's lists name the columns it offers; the rest of each grid's list stays.
    for (int g = 0; g < 3; ++g) {
        const OptionsOeGrids::Columns& taken = general.m_columns[size_t(g)];
        // A list with nothing but negative ids names no column. Taking it would leave the grid
        // without columns, so the present list is kept.
        if (std::all_of(taken.begin(), taken.end(), [](const CJuxColumn& c) { return c.m_nId < 0; })) continue;
        // The button column is left out for bid and ask because the page does not list it;
        // otherwise the lists would differ each time and look like a change by the trader.
        if (OoeOffered(taken, g == 2) != OoeOffered(ReadGridColumns(g), g == 2)) m_columns[size_t(g)] = taken;
    }
    // The grids in the new columns, decimals and font, the bars laid out again, and the market asked
    // for anew: the book's prices are kept in the new decimals.
    RebuildBookColumns();
    LayoutBars();
    m_bookChanged = true;
    // Written last, once the view and its grids hold the new values.
    m_frame.WriteSection();
}

void COptionsOeView::OnSettings()
{
    RunOptionsOeSettings(*this);
}
