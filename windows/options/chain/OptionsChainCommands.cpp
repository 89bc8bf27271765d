// What the trader does with the chain's rows: the row and header menus, the commands of an option,
// spread creation, the symbol tabs, the account box and drag and drop.
#include <QTabBar>
#include <algorithm>

#include "app/frames/WindowManager.h"
#include "controls/SymbolDragList.h"
#include "core/cache/BaseCache.h"
#include "core/cache/QuoteInfo.h"
#include "core/global/HotKeyRow.h"
#include "core/global/HotKeyTable.h"
#include "core/global/OptionsOeOpenValues.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/SettingsFiles.h"
#include "core/global/SharedObjects.h"
#include "core/global/StationRights.h"
#include "core/trading/SwRow.h"
#include "platform/IniFile.h"
#include "platform/Resources.h"
#include "platformgui/Menu.h"
#include "platformgui/MessageBox.h"
#include "protocol/accounts/AcctMsgs.h"
#include "windows/options/chain/OcCells.h"
#include "windows/options/chain/OptionsChainFrame.h"
#include "windows/options/chain/OptionsChainIds.h"
#include "windows/options/chain/OptionsChainView.h"

using namespace OptionsChainIds;
using namespace OcColumns;

namespace {

// The spread types of the row menu in its order: BUY id, SELL id, legs (BUY, SELL), equity leg.
struct OcSpreadType {
    // SpreadCommandOf passes the id of the chosen side on as the typeId the spread monitor
    // receives; a typeId of 0 is kept free to mean no spread command.
    int buyId, sellId;
    // Strangle is the one row whose sides differ: bought it has two option legs, sold it has three
    // legs including the equity leg. That is why the legs and the equity flag are kept per side.
    int buyLegs, sellLegs;
    bool buyEquity, sellEquity;
};
// The order of the rows is tied to the command ids: the menu's ids run from IdcChainSpreadFirst
// through the BUY commands in this order and then through the SELL commands in the same order. A
// row added, removed or moved here needs the same change in the ids, or a command would create
// another type.
constexpr OcSpreadType kOcSpreadTypes[] = {
    {40904, 40914, 2, 2, false, false}, // Backspread/Ratio
    {40905, 40915, 3, 3, false, false}, // Butterfly
    {40902, 40916, 2, 2, false, false}, // Calendar
    {40906, 40917, 3, 3, true, true},   // Collar/Combination
    {40907, 40918, 4, 4, false, false}, // Condor
    {40908, 40919, 2, 2, true, true},   // Covered Call
    {40909, 40920, 2, 2, false, false}, // Diagonal
    {40910, 40921, 4, 4, false, false}, // Iron Condor
    {40911, 40922, 2, 2, false, false}, // Straddle
    {40912, 40923, 2, 3, false, true},  // Strangle
    {40913, 40924, 2, 2, false, false}, // Vertical
    {40936, 40937, 2, 2, false, false}, // Custom...
};
constexpr int kOcSpreadTypeCount = int(std::size(kOcSpreadTypes));
// The spread monitor's grid holds a header row and two rows a spread, up to this many rows.
constexpr int kOcMaxSpreadRows = 10000;

quint32 OcRights()
{
    // Read again at each call, so a change of the station's rights counts from the next menu or
    // command on.
    return StationRights().m_stationCfg.m_features[2];
}

} // namespace

// ---------------------------------------------------------------- the focused option

CSwRow* COptionsChainView::GetFocusedOption() const
{
    // The description column divides the grid: cells to its left belong to the call of the strike,
    // cells to its right to the put. Row 0, the description column and rows that hold no strike
    // give null. The result is the cell's own pointer and may be null too, so callers test it
    // before use.
    const CCellID focus = m_chainGrid.GetFocusCell();
    if (focus.row < 1 || focus.col < 0 || focus.col == m_nDescCol || !IsStrikeRow(focus.row)) return nullptr;
    const COcCpDescCell* cell = DescCell(focus.row);
    return focus.col < m_nDescCol ? cell->m_pCall : cell->m_pPut;
}

// The kind of a column is kept as item data of its header cell in row 0, so the side follows the
// column wherever it stands. Without a focused option, or without its quote, the default side
// comes back.
COptionsChainView::CPriceSide COptionsChainView::FocusedPriceSide() const
{
    CPriceSide side;
    const CSwRow* option = GetFocusedOption();
    if (!option || !option->m_pQuote) return side;
    const int kind = int(m_chainGrid.GetItemData(0, m_chainGrid.GetFocusCell().col));
    const int priceSide = PriceSide(kind);
    // PriceSide is positive for a bid column and negative for an ask column. Zero is a column tied
    // to neither, and the order window then gets no price or exchange from here.
    if (priceSide > 0) {
        side.bidSide = 1;
        side.price = option->m_pQuote->m_BidPrice;
        side.exch = char16_t(option->m_pQuote->m_BidExch);
    } else if (priceSide < 0) {
        side.price = option->m_pQuote->m_AskPrice;
        side.exch = char16_t(option->m_pQuote->m_AskExch);
    }
    return side;
}

void COptionsChainView::OnOptionsOrderEntry()
{
    const CSwRow* option = GetFocusedOption();
    if (!option || !option->m_pQuote || option->m_strSymbol.isEmpty()) return;
    // The options order window takes the option with the side, price and exchange of the focused column.
    const CPriceSide side = FocusedPriceSide();
    COptionsOeOpenValues values;
    values.symbol = option->m_strSymbol;
    values.bidSide = side.bidSide != 0;
    values.price = side.price;
    // The quote's exchange is a 16-bit character and the order window takes a char. 'N' (0x4E)
    // passes unchanged, while 0x2019 becomes 0 instead of being cut to 0x19, which would be a
    // different code.
    values.exchange = side.exch < 0x80 ? char(side.exch) : 0;
    OrderEntryWindowOps().OpenOptionsOeWindow(false, values);
}

void COptionsChainView::OnSetLinkSymbol()
{
    const CSwRow* option = GetFocusedOption();
    // A group below 1 means the window is not linked, so there is nobody to tell. The quote is
    // required because the underlying sent along is read from it.
    if (!option || !option->m_pQuote || option->m_strSymbol.isEmpty() || m_frame.GetLinkGroup() < 1) return;
    // The focused column's price goes with the option: a linked order window takes its side and exchange.
    const CPriceSide side = FocusedPriceSide();
    if (CWindowManager* manager = CWindowManager::Get())
        manager->BroadcastLinkedSymbol(option->m_strSymbol, option->m_pQuote->m_Underlying, m_frame.GetLinkGroup(),
                                       nullptr, &m_frame, CLinkQuote{side.bidSide != 0, side.price, side.exch});
}

void COptionsChainView::OnSwitchToFocusWindow()
{
    // A focused option is not required here: without one the switch still takes place, with an
    // empty symbol.
    const CSwRow* option = GetFocusedOption();
    if (CWindowManager* manager = CWindowManager::Get())
        manager->SwitchToFocusWindow(nullptr, &m_frame, option ? option->m_strSymbol : QString());
}

void COptionsChainView::OnHotKey(UINT id)
{
    const CHotKeyRow* row = GlobalHotKeyTable().FindRow(id);
    if (!row || row->Type != CHotKeyRow::TypeSpecial) return;
    // Action 30 is handled here because it needs the option focused in this chain; the other
    // special actions run through the shared order entry code, with this frame as their window.
    if (row->Action == 30)
        OnSwitchToFocusWindow();
    else
        OrderEntryWindowOps().RunHotKeyAction(row->Action, &m_frame);
}

void COptionsChainView::OnUpdateGreeks()
{
    // The recalculation goes by the underlying's symbol, so nothing happens until the underlying
    // has a quote. The repaint follows at once instead of waiting for the next tick.
    if (const CQuoteInfo* q = m_pUnderlyingRow->m_pQuote) {
        GlobalCache().RecalcOptionQuotes(q->m_Symbol, true);
        m_chainGrid.Repaint();
    }
}

void COptionsChainView::OnDoubleClick()
{
    switch (m_settings.doubleClickAction) {
    case 1: OnSetLinkSymbol(); break;
    case 2: OnSwitchToFocusWindow(); break;
    case 3: OnOptionsOrderEntry(); break;
    // A setting outside 1 to 3 makes the double click do nothing.
    default: break;
    }
}

// ---------------------------------------------------------------- spreads

COptionsChainView::CSpreadCommand COptionsChainView::SpreadCommandOf(UINT id)
{
    // The subtraction is done on signed numbers, so an id below the first one turns negative and
    // is refused by the range test instead of wrapping to a huge index.
    const int index = int(id) - int(IdcChainSpreadFirst);
    if (index < 0 || index >= 2 * kOcSpreadTypeCount) return {0, 0, false};
    const bool sell = index >= kOcSpreadTypeCount;
    // With 12 types, offsets 0 to 11 are BUY and 12 to 23 are SELL. Offset 21 is a SELL, 21 % 12 =
    // 9 is the Strangle row, and the result is id 40923 with three legs and an equity leg.
    const OcSpreadType& t = kOcSpreadTypes[index % kOcSpreadTypeCount];
    return sell ? CSpreadCommand{t.sellId, t.sellLegs, t.sellEquity} : CSpreadCommand{t.buyId, t.buyLegs, t.buyEquity};
}

bool COptionsChainView::IsSpreadCommandEnabled(UINT id) const
{
    const CSpreadCommand c = SpreadCommandOf(id);
    if (c.typeId == 0 || !HasFocusedOption()) return false;
    const bool complex = (OcRights() & 0x8000) != 0;
    const bool coveredCalls = (OcRights() & 0x10000) != 0;
    // Both sides of Covered Call open with either right; the other types need the complex spread
    // right.
    if (c.typeId == 40908 || c.typeId == 40919) return complex || coveredCalls;
    return complex;
}

void COptionsChainView::NewSpreadFromChain(UINT id)
{
    CSwRow* option = GetFocusedOption();
    // Focus and rights are tested again here, so a command that did not come through the greyed
    // menu is held to the same rules.
    if (!option || !option->m_pQuote || !IsSpreadCommandEnabled(id)) return;
    IOcSpreadMonitor* monitor = m_frame.SpreadMonitor();
    if (!monitor) return;
    // The new spread is not counted yet: with 4999 spreads the grid has 1 + 9998 = 9999 rows and
    // one more is let in, with 5000 it has 10001 and the trader gets the warning.
    if (1 + 2 * monitor->SpreadCount() >= kOcMaxSpreadRows) {
        ShowMessageBox(this, LoadResString(IdsChainMaxSpreads), LoadResString(IdsChainTitle), MB_OK | MB_ICONWARNING);
        return;
    }
    const CSpreadCommand c = SpreadCommandOf(id);
    monitor->NewSpreadFromChain(c.typeId, c.legs, c.equityLeg, *option);
}

// ---------------------------------------------------------------- menus

void COptionsChainView::ShowRowMenu(QPoint global)
{
    CMenu menu;
    if (!menu.LoadMenu(IdrChainRowMenu)) return;
    CMenu* popup = menu.GetSubMenu(0);
    if (!popup) return;
    const bool focused = HasFocusedOption();
    popup->EnableMenuItem(IdcChainSetLinkSymbol,
                          MF_BYCOMMAND | (focused && m_frame.GetLinkGroup() > 0 ? MF_ENABLED : MF_GRAYED));
    popup->EnableMenuItem(IdcChainOptionsOe, MF_BYCOMMAND | (focused ? MF_ENABLED : MF_GRAYED));
    // The loop relies on the ids having no gaps. An id beyond the table of types is greyed as
    // well, since SpreadCommandOf answers it with typeId 0.
    for (UINT id = IdcChainSpreadFirst; id <= IdcChainSpreadLast; ++id)
        popup->EnableMenuItem(id, MF_BYCOMMAND | (IsSpreadCommandEnabled(id) ? MF_ENABLED : MF_GRAYED));
    const UINT chosen = popup->TrackPopupMenu(TPM_RETURNCMD | TPM_LEFTALIGN, global.x(), global.y(), &m_frame);
    // TPM_RETURNCMD makes the menu return the choice instead of sending it, so it is dispatched
    // here: first to the view, and to the frame only when the view does not take it.
    if (chosen) OnCmdMsg(chosen, CN_COMMAND, nullptr, false) || m_frame.OnCmdMsg(chosen, CN_COMMAND, nullptr, false);
}

void COptionsChainView::ShowHeaderMenu(QPoint global, int col)
{
    CMenu popup;
    popup.CreatePopupMenu();
    if (col == m_nDescCol) {
        popup.AppendMenu(MF_STRING, CmdChainExpandAll, LoadResString(IdsChainExpandAll));
        popup.AppendMenu(MF_STRING, CmdChainCollapseAll, LoadResString(IdsChainCollapseAll));
        popup.AppendMenu(MF_SEPARATOR);
    }
    m_frame.AppendRightClickMenu(
        popup, {IdrChainMenu,
                ID_WINDOW_EXIT,
                false,
                {IdsChainActions, IdsChainView, IdsChainSystem, IdsChainRestore, IdsChainMove, IdsChainSize,
                 IdsChainMinimize, IdsChainMaximize, IdsChainClose, IdsChainExit, IdsChainExitAll}});
    const UINT chosen = popup.TrackPopupMenu(TPM_RETURNCMD | TPM_LEFTALIGN, global.x(), global.y(), &m_frame);
    if (chosen) OnCmdMsg(chosen, CN_COMMAND, nullptr, false) || m_frame.OnCmdMsg(chosen, CN_COMMAND, nullptr, false);
}

void COptionsChainView::ShowTabMenu(QPoint global)
{
    if (!m_tabs) return;
    // Kept in a member because the frame's own tab removal command reads it too. A click beside
    // the tabs gives -1, which RemoveTab ignores.
    m_nMenuTab = m_tabs->tabAt(m_tabs->mapFromGlobal(global));
    CMenu menu;
    if (!menu.LoadMenu(IdrChainTabMenu)) return;
    CMenu* popup = menu.GetSubMenu(0);
    if (!popup) return;
    // The current tab cannot be removed from this menu; for another tab the item's text names the
    // symbol that would go.
    if (m_nMenuTab == m_tabs->currentIndex())
        popup->DeleteMenu(IdcChainTabRemove, MF_BYCOMMAND);
    else if (m_nMenuTab >= 0)
        popup->ModifyMenu(IdcChainTabRemove, MF_BYCOMMAND | MF_STRING, IdcChainTabRemove,
                          LoadResString(IdsChainRemoveTab).replace(QLatin1String("%s"), m_tabs->tabText(m_nMenuTab)));
    const UINT chosen = popup->TrackPopupMenu(TPM_RETURNCMD | TPM_LEFTALIGN, global.x(), global.y(), &m_frame);
    if (chosen == IdcChainTabRemove)
        RemoveTab(m_nMenuTab);
    else if (chosen == IdcChainTabRemoveAll)
        RemoveAllTabs();
}

// ---------------------------------------------------------------- symbol tabs

QStringList COptionsChainView::TabTexts() const
{
    QStringList texts;
    if (m_tabs)
        for (int i = 0; i < m_tabs->count(); ++i)
            texts << m_tabs->tabText(i);
    return texts;
}

void COptionsChainView::AddSymbolTab(const QString& symbol)
{
    if (!m_tabs || symbol.isEmpty()) return;
    // QTabBar signals a change of the current tab for changes made by code as well; the flag is up
    // meanwhile to mark them as not being the trader's choice.
    m_bLoadingTabs = true;
    // A symbol that already has a tab gets no second one; its tab just becomes the current one.
    int index = TabTexts().indexOf(symbol);
    if (index < 0) {
        index = m_tabs->count();
        if (m_settings.sortTabs)
            for (int i = 0; i < m_tabs->count(); ++i)
                if (QString::compare(m_tabs->tabText(i), symbol, Qt::CaseSensitive) > 0) {
                    // The new tab goes before the first one that sorts after it: with AAA and CCC
                    // present, BBB is inserted at index 1. This counts on the tabs already being
                    // in order, which ResortSymbolTabs provides when the setting is switched on.
                    index = i;
                    break;
                }
        index = m_tabs->insertTab(index, symbol);
    }
    m_tabs->setCurrentIndex(index);
    m_bLoadingTabs = false;
}

void COptionsChainView::LoadSymbolTabs(const QString& section)
{
    // The section of defaults for new windows brings no tabs.
    if (section.contains(QStringLiteral("-0"))) return;
    QString text =
        Ini::ReadString(section, QStringLiteral("SymbolList"), QString(), SettingsFiles().m_desktopFile).left(4096);
    // A comma ends each symbol, the last one included. "AAA,BBB,CC" loads AAA and BBB and drops
    // CC, so a symbol cut in two by the length limit of SaveSymbolTabs never turns into a tab of
    // its own.
    for (qsizetype comma = text.indexOf(u','); comma > 0; comma = text.indexOf(u',')) {
        AddSymbolTab(text.left(comma));
        text = text.mid(comma + 1);
    }
}

void COptionsChainView::SaveSymbolTabs(const QString& section) const
{
    QString text;
    for (const QString& t : TabTexts())
        text += t + u',';
    // The limit stays below the 4096 characters LoadSymbolTabs reads, so what is written here is
    // read back in full.
    Ini::WriteString(section, QStringLiteral("SymbolList"), text.left(4000), SettingsFiles().m_desktopFile);
}

void COptionsChainView::ResortSymbolTabs()
{
    if (!m_tabs) return;
    // The texts are copied before the bar is emptied. AddSymbolTab then puts each in its sorted
    // place, or at the end in the old order when sorting is off.
    const QStringList texts = TabTexts();
    m_bLoadingTabs = true;
    while (m_tabs->count() > 0)
        m_tabs->removeTab(0);
    m_bLoadingTabs = false;
    for (const QString& t : texts)
        AddSymbolTab(t);
}

void COptionsChainView::RemoveTab(int index)
{
    if (!m_tabs || index < 0 || index >= m_tabs->count()) return;
    const QString text = m_tabs->tabText(index);
    m_bLoadingTabs = true;
    m_tabs->removeTab(index);
    m_bLoadingTabs = false;
    // Removing the tab of the loaded underlying also ends its subscription and empties the symbol
    // box; removing another tab leaves the chain as it is.
    if (text == m_pUnderlyingRow->m_strSymbol) {
        m_frame.SubscribeUnderlying(text, false);
        m_symbolBox.SetWindowText(QString());
    }
}

void COptionsChainView::RemoveAllTabs()
{
    if (!m_tabs) return;
    m_bLoadingTabs = true;
    while (m_tabs->count() > 0)
        m_tabs->removeTab(0);
    m_bLoadingTabs = false;
    // This comes before ClearChain because the options to unsubscribe are gathered from the grid's
    // rows.
    m_frame.SubscribeUnderlying(m_pUnderlyingRow->m_strSymbol, false);
    m_symbolBox.SetWindowText(QString());
    ClearChain();
}

// ---------------------------------------------------------------- account box

void COptionsChainView::FillAccountCombo()
{
    if (!m_accountBox.IsCreated()) return;
    m_accountBox.ResetContent();
    QStringList accounts;
    for (const auto& [id, item] : std::as_const(GlobalCache().m_accounts))
        if (item && !item->m_Acct.isEmpty()) accounts << item->m_Acct;
    accounts.sort();
    for (const QString& a : accounts)
        m_accountBox.AddString(a);
    m_accountBox.AddString(LoadResString(IdsChainAll));
    m_accountBox.WidenDropTo(accounts + QStringList{LoadResString(IdsChainAll)});
    // The entry for all accounts is added after the sorted ones, so its index equals their number:
    // with three accounts they are 0 to 2 and it is 3. A chosen account that is no longer in the
    // list gives -1, and nothing is selected.
    m_accountBox.SetCurSel(m_strAccount.isEmpty() ? int(accounts.size()) : int(accounts.indexOf(m_strAccount)));
}

void COptionsChainView::OnAccountChosen()
{
    const int sel = m_accountBox.GetCurSel();
    const QString text = sel >= 0 ? m_accountBox.GetLBText(sel) : QString();
    // An empty m_strAccount stands for all accounts, so the translated text of the entry is never
    // stored. No selection ends up as all accounts too.
    m_strAccount = text == LoadResString(IdsChainAll) ? QString() : text;
    ApplyAccount();
}

// ---------------------------------------------------------------- drag and drop

bool COptionsChainView::OnDrop(const QString& text)
{
    CSymbolDragList list;
    list.Decode(text);
    const QString first = list.m_symbols.value(0).trimmed();
    const QString second = list.m_secondTexts.value(0).trimmed();
    // For a dragged option the second text is its underlying, as BuildDragText writes it, so
    // dropping an option loads the chain of its underlying. Without a second text the first is the
    // symbol; an empty list gives two empty strings and the drop is refused.
    const QString symbol = second.isEmpty() ? first : second;
    if (symbol.isEmpty()) return false;
    m_frame.LoadUnderlying(symbol, false, true);
    if (CWindowManager* manager = CWindowManager::Get()) {
        manager->BringToFront(&m_frame);
        manager->SendDroppedSymbolToAutomation(m_frame.GetLinkGroup(), first, second);
    }
    return true;
}

QString COptionsChainView::BuildDragText(int row, int col) const
{
    // An empty text tells the caller that there is nothing to drag: no strike row, the description
    // column, or below a side without an option, quote or symbol.
    if (!IsStrikeRow(row) || col < 0 || col == m_nDescCol) return {};
    const COcCpDescCell* cell = DescCell(row);
    const CSwRow* option = col < m_nDescCol ? cell->m_pCall : cell->m_pPut;
    if (!option || !option->m_pQuote || option->m_strSymbol.isEmpty()) return {};
    CSymbolDragList list;
    list.m_symbols << option->m_strSymbol;
    // An option whose quote names no underlying repeats its own symbol, so the second text is
    // never empty.
    list.m_secondTexts << (option->m_pQuote->m_Underlying.isEmpty() ? option->m_strSymbol
                                                                    : option->m_pQuote->m_Underlying);
    list.m_thirdTexts << QString();
    return list.Encode();
}
