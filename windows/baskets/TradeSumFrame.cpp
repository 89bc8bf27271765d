/*
 * Runs a window with two stacked panes, order rows above and totals below, both drawn from one row
 * store, m_rows. InitFrame registers for trade and position messages, fills the store from the
 * cache and asks for the CUSIPs it lacks. From then on a message, quote reply or cache event
 * changes the store first, and RefreshPanes then redraws both panes. The pane last clicked
 * (m_totalsActive) decides what Copy and Select All act on. Settings go from the desktop file
 * through LoadSettings to ApplySettings, and back through SaveSettings. The panes must exist
 * before settings load, because column widths and order are read straight into them.
 */
#include "windows/baskets/TradeSumFrame.h"

#include <QDate>
#include <cmath>
#include <QFile>
#include <QMainWindow>
#include <span>

#include "app/frames/ModalDialog.h"
#include "app/frames/WindowManager.h"
#include "app/settings/SettingsStore.h"
#include "app/shell/DrawingResources.h"
#include "controls/FilterColumnDlg.h"
#include "controls/HeaderCaption.h"
#include "controls/JuxHeaderCtrl.h"
#include "controls/JuxStatusBar.h"
#include "controls/MailStatusBar.h"
#include "controls/OeFormWindow.h"
#include "controls/ProgressWnd.h"
#include "core/cache/BaseCache.h"
#include "core/global/HotKeyRow.h"
#include "core/global/HotKeyTable.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/SettingsFiles.h"
#include "core/global/SharedObjects.h"
#include "core/global/StationRights.h"
#include "platform/Appearance.h"
#include "platform/IniFile.h"
#include "platform/IniValues.h"
#include "platform/KeyState.h"
#include "platform/RegularFile.h"
#include "platform/Resources.h"
#include "platform/VirtualKeys.h"
#include "platform/WallClock.h"
#include "platformgui/Clipboard.h"
#include "platformgui/FileDialog.h"
#include "platformgui/HeaderCtrl.h"
#include "platformgui/Menu.h"
#include "platformgui/MessageBox.h"
#include "platformgui/QtColour.h"
#include "platformgui/Splitter.h"
#include "protocol/accounts/PositionMsgs.h"
#include "protocol/framework/MsgTypes.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/orders/TradeUpdateMsgs.h"
#include "protocol/session/SessionMsgs.h"
#include "windows/baskets/BasketIds.h"
#include "windows/baskets/TradeSumIds.h"
#include "windows/baskets/TradeSumSettingsDlg.h"
#include "windows/baskets/TradeSumViews.h"

using namespace TradeSumIds;

namespace {
// The two ids serve twice: the lists are created with them, and MapNotifyMsg uses them to tell
// which list a click came from.
constexpr UINT kOrdersPaneId = IDW_PANE_FIRST;
constexpr UINT kTotalsPaneId = IDW_PANE_FIRST + 1;

// The colour keys as the unskinned build names them; the standard build puts "Skin" before each.
const char* const kColourKeys[CTradeSumFrame::ColourCount] = {"FirstColor",     "SecondColor",   "ThirdColor",
                                                              "BuyTextColor",   "SellTextColor", "ShortTextColor",
                                                              "TotalTextColor", "GridColor"};
// Red, green and blue with one space between, in the order of kColourKeys. DefaultSettings splits
// at each space and takes three parts without counting them, so an entry must keep this form.
const char* const kColourDefaults[CTradeSumFrame::ColourCount] = {
    "24 24 24", "12 12 12", "12 12 12", "88 184 254", "255 72 72", "255 80 255", "230 230 230", "45 45 45"};
const char* const kUnskinnedColourDefaults[CTradeSumFrame::ColourCount] = {
    "0 0 0", "0 0 0", "0 0 0", "0 255 255", "255 96 96", "255 128 255", "255 255 255", "80 80 80"};

QString TsDesktop()
{
    return SettingsFiles().m_desktopFile;
}

// A colour or font key in this build's form.
QString TsKey(const char* key)
{
    return SkinKey(QString::fromLatin1(key));
}

// Reads the height from the "width height" text that SavePaneSizes writes. "640 180" gives 180; an
// empty text or a lone "640" gives def; "640 4" is raised to the minimum of 10.
int TsPaneHeight(const QString& text, int def)
{
    const QStringList p = text.left(40).simplified().split(u' ');
    return std::max(10, p.size() == 2 ? p[1].toInt() : def);
}

// An export field: every comma taken out.
QString TsField(QString text)
{
    // Fields are joined by commas without quotes, so a comma inside a number would shift the
    // columns after it: "1,250.50" is exported as 1250.50.
    return text.remove(u',');
}

} // namespace

CTradeSumFrame::CSettings CTradeSumFrame::DefaultSettings()
{
    CSettings s;
    const bool unskinned = IsUnskinnedBuild();
    for (int c = 0; c < ColourCount; ++c) {
        const QStringList p =
            QString::fromLatin1(unskinned ? kUnskinnedColourDefaults[c] : kColourDefaults[c]).split(u' ');
        s.colours[size_t(c)] = RGB(p[0].toInt(), p[1].toInt(), p[2].toInt());
    }
    // Grid lines start on in the standard build and off in the unskinned one; LoadSettings uses
    // the same fallback when the key is missing.
    s.gridLines = !unskinned;
    return s;
}

CTradeSumFrame::CTradeSumFrame() : m_rows(std::make_unique<CTradeSumRows>(GlobalCache())), m_settings(DefaultSettings())
{
    m_nWindowType = WindowType;
    // The first window of its kind takes its place from the defaults section too, later ones only its size.
    m_bPlaceFromTemplate = OrderEntryWindowOps().CountWindowsOfType(WindowType) == 0;
}

CTradeSumFrame::~CTradeSumFrame() = default;

bool CTradeSumFrame::ShowsBoAcct() const
{
    return StationRights().CanSeeBoAccounts();
}

// Builds from the outside in: base frame, bars, splitter, panes, then the handlers that need the
// panes, and last placement and settings. A step that returns -1 ends the creation, so nothing
// after it may be relied on then.
int CTradeSumFrame::OnCreate()
{
    if (CBaseFrame::OnCreate() == -1) return -1;
    const QString file = TsDesktop();
    ReadControlBars(file, 80);
    ApplyTitleSwitch();
    m_statusBar = MailStatusBar::CreateBySwitch(*this);
    if (!m_statusBar) return -1;

    m_splitter = new CSplitterWnd;
    m_splitter->SetAutoDelete(true);
    if (!m_splitter->CreateStatic(this, 2, 1)) return -1;
    SetClient(m_splitter);
    m_orders = new CTradeSumView(*this);
    m_orders->SetAutoDelete(true);
    m_totals = new CTradeSumTotalView(*this);
    m_totals->SetAutoDelete(true);
    if (!m_orders->Create(m_splitter, kOrdersPaneId) || !m_totals->Create(m_splitter, kTotalsPaneId)) return -1;
    // Taken before LoadSettings can apply a saved font, so m_programFont keeps the list's own
    // font. The settings dialog gets it as the default font, while m_font follows the user's
    // choice.
    m_programFont = m_font = m_orders->GetFont();
    // The saved heights come from this window's section; without them the orders row starts at 100
    // and the totals row at 200. The last argument is the smallest height the splitter allows.
    m_splitter->SetRowInfo(0, TsPaneHeight(Ini::ReadString(m_strSection, QStringLiteral("OrdersSize"), {}, file), 100),
                           10);
    m_splitter->SetRowInfo(1, TsPaneHeight(Ini::ReadString(m_strSection, QStringLiteral("TotalsSize"), {}, file), 200),
                           10);
    // Lets the row store ask whether a row is in view now. A row's position in Shown() is its item
    // number in the list. The upper bound is inclusive to take in a last row that is only partly
    // visible: with top 5 and 10 rows a page, items 5 to 15 count as on screen.
    m_rows->m_onScreen = [this](const CTsSummaryRow* row) {
        const auto& shown = m_rows->Shown();
        const auto it = std::find(shown.begin(), shown.end(), row);
        if (it == shown.end() || !m_orders) return false;
        const int item = int(it - shown.begin());
        const int top = m_orders->GetTopIndex();
        return item >= top && item <= top + m_orders->GetCountPerPage();
    };
    m_orders->Header().SetNotifyGrandparent(true);
    // The header is also the connection's context object, so Qt drops the connection when the
    // header is destroyed and the lambda is not called after that.
    if (CHeaderView* header = m_orders->Header().GetHeaderView())
        QObject::connect(header, &QHeaderView::sectionClicked, header,
                         [this](int column) { m_orders->SortByColumn(column); });
    // Makes one right-click handler per list. The click point arrives in the list's viewport
    // coordinates and has to be mapped to the screen before the menu can be placed.
    auto contextMenu = [this](CListCtrl* list) {
        return [this, list](NMHDR* hdr, LRESULT*) {
            CMenu menu;
            if (!menu.LoadMenu(IdrTsumListMenu)) return;
            CMenu* edit = menu.GetSubMenu(0);
            QAbstractScrollArea* area = list->GetScrollArea();
            if (!edit || !area) return;
            // Set before the menu opens, because its Copy and Select All commands, and the
            // enabling of Copy, look at m_totalsActive to find their pane.
            m_totalsActive = list == m_totals;
            const QPoint at = area->viewport()->mapToGlobal(reinterpret_cast<NMLISTVIEW*>(hdr)->ptAction);
            edit->TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, at.x(), at.y(), this);
        };
    };
    MapNotifyMsg(kOrdersPaneId, NM_RCLICK, contextMenu(m_orders));
    MapNotifyMsg(kTotalsPaneId, NM_RCLICK, contextMenu(m_totals));
    // A left click moves the active pane too; otherwise Ctrl+C after a click in one pane would
    // still copy from the pane that was active before.
    for (const UINT id : {kOrdersPaneId, kTotalsPaneId})
        MapNotifyMsg(id, NM_CLICK, [this, id](NMHDR*, LRESULT*) { m_totalsActive = id == kTotalsPaneId; });
    // Either pane's header opens the header's popup on a right click; the orders pane's also moves the
    // window by a right-button drag.
    for (CTradeSumPane* pane : {static_cast<CTradeSumPane*>(m_orders), static_cast<CTradeSumPane*>(m_totals)})
        if (CHeaderView* header = pane->Header().GetHeaderView()) {
            const bool totals = pane == m_totals;
            CHeaderCaption::Attach(
                header->viewport(), GetMainWindow(), [this, totals](QPoint at) { ShowHeaderMenu(at, totals); },
                !totals);
        }
    ApplyMenuBarSwitch(IdrTsumMenu);
    MapCommands();
    PlaceFromSection(QSize(650, 400));
    m_splitter->RecalcLayout();
    // Comes last because it writes into the panes' width and order arrays, sets sort and filter in
    // the row store, then rebuilds the columns and refreshes both panes.
    LoadSettings();
    return 0;
}

void CTradeSumFrame::MapCommands()
{
    MapCommand(IdcTsumExport, [this] { Export(); });
    MapCommand(IdcTsumEditFilter, [this] { EditFilter(); });
    MapCommand(IdcTsumRemoveFilter, [this] { RemoveFilter(); });
    // Remove Filter is greyed while the row store has no filter; RemoveFilter makes the same test
    // itself before it touches the columns.
    MapUpdateCommandUI(IdcTsumRemoveFilter, [this](CCmdUI* ui) { ui->Enable(m_rows->Filter().has_value()); });
    MapCommand(IdcTsumSettings, [this] { OpenSettings(); });
    MapMenuBarCommand(IdcTsumMenuBar, IdrTsumMenu);
    MapCommand(IdcTsumCopy, [this] { CopySelection(); });
    MapUpdateCommandUI(IdcTsumCopy, [this](CCmdUI* ui) {
        CListCtrl* active = m_totalsActive ? static_cast<CListCtrl*>(m_totals) : m_orders;
        ui->Enable(active && active->GetSelectedCount() > 0);
    });
    MapCommand(IdcTsumSelectAll, [this] {
        if (m_totalsActive)
            m_totals->SelectAll();
        else
            m_orders->SelectAll();
    });
    // A symbol goes along only when the orders pane is active and exactly one row is selected.
    // With several rows, none, or the totals pane active, the switch is made with an empty symbol.
    MapCommand(ID_SWITCH_TO_FOCUS_WINDOW, [this] {
        QString symbol;
        if (!m_totalsActive && m_orders && m_orders->GetSelectedCount() == 1)
            if (const CTsSummaryRow* row = m_orders->RowAt(m_orders->GetNextItem(-1, LVNI_SELECTED))) symbol = row->Sym;
        if (CWindowManager* manager = CWindowManager::Get()) manager->SwitchToFocusWindow(nullptr, this, symbol);
    });
    // Posted, not sent: the command handler returns before the close message is processed, so the
    // window is not torn down while its own handler is still running.
    MapCommand(IdcTsumExit, [this] { PostMessage(WM_CLOSE); });
}

// The popup borrows the submenus of bar and does not copy them, which is why the caller supplies
// both: bar has to stay alive until the popup has been shown. If the menu resource does not load,
// the popup is left empty. The totals pane gets no Filter entry, since the filter works on the
// order rows' account column.
void CTradeSumFrame::BuildHeaderMenu(CMenu& popup, CMenu& bar, bool totals) const
{
    using namespace BasketIds;
    popup.CreatePopupMenu();
    if (!bar.LoadMenu(IdrTsumMenu)) return;
    // Positions in the menu bar: Actions, Filter, Edit, View; -1 a separator.
    const std::pair<int, UINT> orders[] = {
        {0, IdsTsumActions}, {1, IdsTsumFilter}, {2, IdsTsumEdit}, {-1, 0}, {3, IdsTsumView}};
    const std::pair<int, UINT> sides[] = {{0, IdsTsumActions}, {2, IdsTsumEdit}, {3, IdsTsumView}};
    // The two tables differ in length, so each is wrapped in a span to give both branches of the
    // conditional one type.
    for (const auto& [place, text] :
         totals ? std::span<const std::pair<int, UINT>>(sides) : std::span<const std::pair<int, UINT>>(orders)) {
        if (place < 0)
            popup.AppendMenu(MF_SEPARATOR);
        else if (CMenu* sub = bar.GetSubMenu(place))
            popup.AppendMenu(MF_POPUP, UINT_PTR(sub), LoadResString(text));
    }
    // No menu bar of its own here: System, Exit and Exit All.
    AppendRightClickMenu(popup,
                         {0,
                          IdcTsumExit,
                          false,
                          {IdsTsumActions, IdsTsumView, IdsBasketSystem, IdsBasketRestore, IdsBasketMove, IdsBasketSize,
                           IdsBasketMinimize, IdsBasketMaximize, IdsBasketClose, IdsBasketExit, IdsBasketExitAll}});
    // Exit follows System directly.
    const int count = popup.GetMenuItemCount();
    // In Win32 a separator reports id 0 and a submenu reports -1, so the entry is deleted only if
    // it really is a separator ahead of the last two items. The count test keeps the position from
    // going below zero.
    if (count >= 3 && popup.GetMenuItemID(count - 3) == 0) popup.DeleteMenu(UINT(count - 3), MF_BYPOSITION);
}

void CTradeSumFrame::ShowHeaderMenu(QPoint at, bool totals)
{
    // Opening a header's menu makes its pane the active one, so that Copy and Select All chosen
    // there act on the pane under the mouse.
    m_totalsActive = totals;
    CMenu popup, bar;
    BuildHeaderMenu(popup, bar, totals);
    popup.TrackPopupMenu(TPM_LEFTBUTTON, at.x(), at.y(), this);
}

bool CTradeSumFrame::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // A command that is not in the hot key row gives 0 here. The base class gets the command in
    // either case.
    if (const UINT hotKey = GlobalHotKeyTable().HotKeyRowCommand(LOWORD(wParam))) RunHotKey(hotKey);
    return CBaseFrame::OnCommand(wParam, lParam);
}

void CTradeSumFrame::RunHotKey(UINT id)
{
    // Only window actions act here; order hot keys need an order window.
    const CHotKeyRow* row = GlobalHotKeyTable().FindRow(id);
    if (row && row->Type == CHotKeyRow::TypeSpecial) OrderEntryWindowOps().RunHotKeyAction(row->Action, this);
}

// The dates and the fee rate are put into the row store before RebuildFromCache, so the rebuild
// already runs with them in place. The rebuild also fills the list of CUSIPs to ask for, so
// AskCusips has to come after it.
void CTradeSumFrame::InitFrame()
{
    RegisterTradeData(true);
    // The login's dates; the day's date before any login said it.
    m_rows->m_tradeDate = StationRights().m_tradeDate;
    if (m_rows->m_tradeDate.isEmpty()) m_rows->m_tradeDate = WallClock::Today().toString(QStringLiteral("yyyyMMdd"));
    // Unlike the trade date this has no fallback: it stays empty when the login gave none.
    m_rows->m_settleDate = StationRights().m_settleDate;
    m_rows->m_secRate = GlobalCache().m_fees.m_SecRate;
    QList<CTradeSumRows::CCusipAsk> asks;
    m_rows->RebuildFromCache(asks);
    AskCusips(asks);
    SetFrameTitle(StationRights().m_cmdInfo.m_strPid);
    RefreshPanes(true);
}

// Registers with true and withdraws with false, for the listed message types on each account in
// the cache. The accounts are those present at the time of the call; one that joins the cache
// later is not covered by it.
void CTradeSumFrame::RegisterTradeData(bool reg)
{
    CWindowManager* manager = CWindowManager::Get();
    if (!manager) return;
    CRegisterMsg request;
    request.m_Registering = reg;
    for (int type : {MsgTypes::PositionMsg, MsgTypes::TradeUpdateMsg, MsgTypes::OptionsTradeUpdateMsg,
                     MsgTypes::FuturesTradeUpdateMsg, MsgTypes::ForexTradeUpdateMsg})
        request.AddMsgType(type);
    for (const auto& [acct, record] : GlobalCache().m_accounts)
        if (!acct.isEmpty()) request.AddObject(acct);
    // Without a named account there is nothing to register for, so no request is sent.
    if (request.m_RegisterObject.isEmpty()) return;
    manager->SendRegisterRequest(request, this);
}

// Puts all wanted symbols into one snapshot request. The answer comes back through OnRequestReply
// or RequestQuoteData, and both hand it to TakeQuoteReply. With no asks no request goes out, so
// callers may pass an empty list.
void CTradeSumFrame::AskCusips(const QList<CTradeSumRows::CCusipAsk>& asks)
{
    CWindowManager* manager = CWindowManager::Get();
    if (asks.isEmpty() || !manager) return;
    CQuoteRqstMsg request;
    request.m_Level = 1;
    // One answer is all the window needs: no stream is kept.
    request.m_Registering = false;
    request.m_SnapQuote = true;
    request.m_FundamentalData = 1;
    if (const CSettingsStore* store = OrderEntryWindowOps().GetSettingsStore(); store && store->m_UseClosePrice)
        request.m_SpecialInst = 1;
    for (const CTradeSumRows::CCusipAsk& ask : asks) {
        const QString symbol = ask.symbol.trimmed();
        if (!symbol.isEmpty()) COrderEntryWindowOps::AddQuoteSymbol(request, symbol);
    }
    manager->SendQuoteRequest(request, this);
}

// Pass true whenever rows may have been added, removed or filtered, because the list gets its item
// count only here. With false the count is kept and just the contents are redrawn; the totals are
// refreshed either way. Calls made before both panes exist do nothing.
void CTradeSumFrame::RefreshPanes(bool listChanged)
{
    if (!m_orders || !m_totals) return;
    if (listChanged) m_orders->SetItemCount(int(m_rows->Shown().size()));
    m_orders->Rebind();
    m_totals->RefreshTotals();
}

// ------------------------------------------------------------------------------ messages

void CTradeSumFrame::OnServerMessage(CBaseMsg& msg, void* item)
{
    switch (msg.GetType()) {
    case MsgTypes::TradeUpdateMsg:
    case MsgTypes::OptionsTradeUpdateMsg:
    case MsgTypes::FuturesTradeUpdateMsg:
    case MsgTypes::ForexTradeUpdateMsg:
        if (const auto* trade = dynamic_cast<const CTradeUpdateMsg*>(&msg)) {
            // An execution refreshes with the item count unchanged, whereas a position update
            // reports through its return value whether the list itself changed.
            m_rows->OnExecution(*trade);
            RefreshPanes(false);
        }
        break;
    case MsgTypes::PositionMsg:
        if (const auto* position = dynamic_cast<const CPositionMsg*>(&msg)) {
            QList<CTradeSumRows::CCusipAsk> asks;
            // item arrives untyped and the static_cast checks nothing, so whoever delivers a
            // position message must pass a CPositionItemEx with it.
            const bool changed = m_rows->OnPositionUpdate(*position, static_cast<const CPositionItemEx*>(item), asks);
            AskCusips(asks);
            RefreshPanes(changed);
        }
        break;
    default: break;
    }
}

void CTradeSumFrame::TakeQuoteReply(CBaseMsg& reply)
{
    auto* quotes = dynamic_cast<CQuoteRplyMsg*>(&reply);
    if (!quotes) return;
    // A reply can carry several symbols, and each is handed to the row store. The panes are
    // refreshed once after the loop, not once per symbol.
    for (CQuoteItem* q = quotes->GetFirstItem(); q; q = quotes->GetNextItem())
        m_rows->OnCusip(*q);
    RefreshPanes(false);
}

void CTradeSumFrame::OnRequestReply(CBaseMsg& msg)
{
    if (msg.GetType() == MsgTypes::QuoteRplyMsg) TakeQuoteReply(msg);
}

void CTradeSumFrame::RequestQuoteData(CBaseMsg& reply)
{
    if (reply.GetType() == MsgTypes::QuoteRplyMsg) TakeQuoteReply(reply);
}

void CTradeSumFrame::OnTradeListLoaded(char instrument)
{
    // Lists of other instruments leave the rows and the panes untouched.
    if (instrument != 'E') return;
    m_rows->OnTradeListLoaded();
    RefreshPanes(false);
}

void CTradeSumFrame::OnPositionTotalsUpdated()
{
    // The rows are revalued first and the side totals recalculated after them, so that the totals
    // can take in the new values.
    m_rows->RevalueFromPositions();
    m_rows->RecalcSideTotals();
    RefreshPanes(false);
}

void CTradeSumFrame::OnAccountListReset()
{
    // Nothing is redrawn here; OnStartupComplete later replaces the rows from the cache and
    // refreshes the panes.
    m_rows->DetachPositions();
}

void CTradeSumFrame::OnStartupComplete()
{
    QList<CTradeSumRows::CCusipAsk> asks;
    // Ends like InitFrame, but replaces the rows in the existing store and sends no new
    // registration.
    m_rows->ReplaceFromCache(asks);
    AskCusips(asks);
    RefreshPanes(true);
}

// ------------------------------------------------------------------------------ commands

void CTradeSumFrame::EditFilter()
{
    CFilterColumnDlg dlg(this);
    dlg.m_nMode = CFilterColumnDlg::ModeList;
    dlg.m_nListSource = CFilterColumnDlg::SourceAccounts;
    dlg.m_strTitle = m_orders ? m_orders->Heading(CTradeSumRows::ColAcct) : QString();
    // The dialog starts from a copy of the present filter, or from an empty value set when there
    // is none. Cancel therefore leaves the filter in the row store as it was.
    if (m_rows->Filter()) {
        dlg.m_filter = *m_rows->Filter();
    } else {
        dlg.m_filter.Kind = CFilterItem::KindValueSet;
    }
    if (DoModalDialog(dlg) != IDOK) return;
    m_rows->SetFilter(dlg.m_filter);
    if (m_orders) m_orders->BuildColumns();
    RefreshPanes(true);
}

void CTradeSumFrame::RemoveFilter()
{
    if (!m_rows->Filter()) return;
    m_rows->SetFilter(std::nullopt);
    if (m_orders) {
        // Takes the widths and order now on screen into the pane's arrays before BuildColumns
        // rebuilds from them; without it, columns the user had dragged would jump back.
        m_orders->SaveColumnLayout();
        m_orders->BuildColumns();
    }
    RefreshPanes(true);
}

void CTradeSumFrame::CopySelection()
{
    const QString text = m_totalsActive ? m_totals->SelectedText() : m_orders->SelectedText();
    // With nothing selected the clipboard keeps what it held.
    if (!text.isEmpty()) SetClipboardText(text);
}

// Writes one line per shown row, then one per totals line, with the columns in their current order
// and no heading line. step is called once after each line, which is the count ExportToFile
// divides its progress range by.
QString CTradeSumFrame::ExportText(const std::function<void()>& step) const
{
    QStringList lines;
    const bool bo = ShowsBoAcct();
    for (const CTsSummaryRow* row : m_rows->Shown()) {
        QStringList fields;
        // m_order lists column numbers from left to right; a negative entry is an empty slot and
        // gives no field.
        for (int c : m_orders->m_order)
            if (c >= 0)
                fields << TsField(
                    CTradeSumRows::CellText(*row, c, m_settings.avgDecimals, m_settings.totalDecimals, bo));
        lines << fields.join(u',');
        if (step) step();
    }
    for (int line = 0; line < CTradeSumTotalView::LineCount; ++line) {
        QStringList fields;
        for (int c : m_totals->m_order)
            if (c >= 0) fields << TsField(m_totals->CellText(line, c));
        lines << fields.join(u',');
        if (step) step();
    }
    // Each row line ends with a line break; the totals' last line has none.
    return lines.join(QStringLiteral("\r\n"));
}

bool CTradeSumFrame::ExportToFile(const QString& path)
{
    const QString caption = LoadResString(IdsTsumCaption);
    // ExportText reads m_order, so the layout on screen has to be taken over first for the file to
    // match what the user sees.
    if (m_orders) m_orders->SaveColumnLayout();
    if (m_totals) m_totals->SaveColumnLayout();
    CProgressWnd progress(this, caption);
    progress.SetTextLines(1, 200);
    constexpr int kRange = 100000;
    progress.SetRange(0, kRange);
    // Integer division, so the bar may stop slightly short of the end: 300 lines give a step of
    // 333 and a final position of 99900.
    progress.SetStep(kRange / (int(m_rows->Shown().size()) + CTradeSumTotalView::LineCount));
    progress.SetPos(0);
    progress.SetText(LoadResString(IdsTsumExporting));
    progress.Show();
    // repaint draws at once. A queued update would wait for the event loop, which does not run
    // while the export loop is busy.
    auto shown = [&] {
        if (QWidget* w = progress.GetWidget()) w->repaint();
        if (m_exportWatch) m_exportWatch(progress);
    };
    shown();
    const QString text = ExportText([&] {
        progress.StepIt();
        shown();
    });
    progress.Hide();
    QByteArray bytes;
    bytes.reserve(text.size() * 2);
    // The text is written as UTF-16 with the low byte first and no byte order mark: "A" (U+0041)
    // becomes the bytes 41 00, the euro sign (U+20AC) becomes AC 20.
    for (QChar c : text) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    if (!RegularFile::WriteAll(path, bytes)) {
        ShowMessageBox(this, LoadResString(IdsTsumExportFailed), caption, MB_OK | MB_ICONWARNING);
        return false;
    }
    ShowMessageBox(this, LoadResString(IdsTsumExported), caption, MB_OK | MB_ICONINFORMATION);
    return true;
}

// An empty result means the user cancelled. The dialog proposes the last export file, if there is
// one.
QString CTradeSumFrame::RunExportDialog()
{
    CFileDialog dlg(false, QStringLiteral("txt"), m_exportFile.isEmpty() ? QStringLiteral("./.txt") : m_exportFile,
                    OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY, LoadResString(IdsTsumExportFilter), this);
    return dlg.DoModal() == IDOK ? dlg.GetPathName() : QString();
}

void CTradeSumFrame::Export()
{
    // The dialog is skipped only if the setting asks for the same file and a file is already
    // known, so the first export without a remembered path still asks.
    if (!(m_settings.sameExpFile && !m_exportFile.isEmpty())) {
        const QString path = RunExportDialog();
        if (path.isEmpty()) return;
        // Remembered before the write, so the path is proposed again, and saved with the settings,
        // even if the export fails.
        m_exportFile = path;
    }
    ExportToFile(m_exportFile);
}

void CTradeSumFrame::OpenSettings()
{
    if (!m_orders || !m_totals) return;
    // Brings the width arrays up to date first: the shown flags below are derived from them, and
    // the rebuild after OK starts from them.
    m_orders->SaveColumnLayout();
    m_totals->SaveColumnLayout();
    CTradeSumSettingsDlg dlg(this);
    dlg.m_settings = m_settings;
    dlg.m_font = m_font;
    dlg.m_defaultFont = m_programFont;
    for (int c = 0; c < CTradeSumView::ColumnCount; ++c) {
        dlg.m_orderHeadings[size_t(c)] = m_orders->Heading(c);
        dlg.m_orderShown[size_t(c)] = m_orders->m_widths[size_t(c)] > 0;
    }
    for (int c = 0; c < CTradeSumTotalView::ColumnCount; ++c) {
        dlg.m_totalHeadings[size_t(c)] = m_totals->Heading(c);
        dlg.m_totalShown[size_t(c)] = m_totals->m_widths[size_t(c)] > 0;
    }
    if (DoModalDialog(dlg) != IDOK) return;
    // A column shown again comes back 70 wide; one hidden gets width 0.
    constexpr int kShownAgainWidth = 70;
    for (int c = 0; c < CTradeSumView::ColumnCount; ++c) {
        int& w = m_orders->m_widths[size_t(c)];
        // A visible column keeps its width: 120 stays 120 if still ticked and becomes 0 if
        // unticked, while 0 becomes 70 when ticked. The old width of a hidden column is not kept.
        w = !dlg.m_orderShown[size_t(c)] ? 0 : w == 0 ? kShownAgainWidth : w;
    }
    for (int c = 0; c < CTradeSumTotalView::ColumnCount; ++c) {
        int& w = m_totals->m_widths[size_t(c)];
        w = !dlg.m_totalShown[size_t(c)] ? 0 : w == 0 ? kShownAgainWidth : w;
    }
    // Font and columns are in place before ApplySettings, which ends by refreshing both panes.
    ApplyFont(dlg.m_font);
    m_orders->BuildColumns();
    m_totals->BuildColumns();
    ApplySettings(dlg.m_settings);
    // Saved twice: once for this window's own section, once as the defaults.
    SaveSettings(false);
    SaveSettings(true);
}

void CTradeSumFrame::ApplySettings(const CSettings& settings)
{
    m_settings = settings;
    // Limited here because values from the dialog and from the file both pass this point: 12
    // becomes 8 and -1 becomes 0.
    m_settings.avgDecimals = std::clamp(m_settings.avgDecimals, 0, 8);
    const auto& c = m_settings.colours;
    for (CListCtrl* list : {static_cast<CListCtrl*>(m_orders), static_cast<CListCtrl*>(m_totals)}) {
        if (!list) continue;
        list->SetColours(QColor(230, 230, 230), QColorFromRef(c[FirstBack]), QColor(255, 255, 255),
                         QColor(51, 102, 153), QColorFromRef(c[GridColour]));
        list->SetBkColor(QColorFromRef(c[FirstBack]));
        list->SetTextBkColor(QColorFromRef(c[FirstBack]));
        // The whole style set is given each time, so leaving out the grid flag switches the lines
        // off. Full-row selection and header dragging have to be repeated for the same reason.
        list->SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP |
                               (m_settings.gridLines ? LVS_EX_GRIDLINES : 0));
    }
    RefreshPanes(true);
}

void CTradeSumFrame::ApplyFont(const QFont& font)
{
    // m_font is what the settings dialog opens with and what SaveSettings writes, so a font change
    // has to go through here to be kept. The header gets the font separately from its list.
    m_font = font;
    for (CTradeSumPane* list : {static_cast<CTradeSumPane*>(m_orders), static_cast<CTradeSumPane*>(m_totals)}) {
        if (!list) continue;
        list->SetFont(font);
        list->Header().SetFont(font);
    }
}

bool CTradeSumFrame::PreTranslateMessage(MSG* pMsg)
{
    // Bit 30 of lParam is set when the key was already down, so a held key acts only once here.
    if (pMsg->message == WM_KEYDOWN && !(pMsg->lParam & 0x40000000)) {
        if (CycleWindows(pMsg->wParam)) return true;
        // Ctrl+C and Ctrl+A are taken before TranslateHotKeys, so a hot key on the same
        // combination does not see the first key press.
        if (Keys::IsKeyDown(VK_CONTROL) && pMsg->wParam == WPARAM('C')) {
            CopySelection();
            return true;
        }
        if (Keys::IsKeyDown(VK_CONTROL) && pMsg->wParam == WPARAM('A')) {
            // Sent as a command so that the key runs the same handler as the menu item, including
            // its choice of pane.
            SendMessage(WM_COMMAND, IdcTsumSelectAll);
            return true;
        }
    }
    // Keys not repeated go to the hot keys first.
    if (TranslateHotKeys(pMsg, WM_SYSKEYUP)) return true;
    return CBaseFrame::PreTranslateMessage(pMsg);
}

// ------------------------------------------------------------------------------ settings

void CTradeSumFrame::LoadSettings()
{
    const QString file = TsDesktop();
    const QString& s = m_strSection;
    if (!IsTemplateSection()) ReadSection();
    CSettings settings = DefaultSettings();
    const bool unskinned = IsUnskinnedBuild();
    for (int c = 0; c < ColourCount; ++c)
        settings.colours[size_t(c)] =
            ReadIniColor(s, TsKey(kColourKeys[c]),
                         QString::fromLatin1(unskinned ? kUnskinnedColourDefaults[c] : kColourDefaults[c]), file);
    settings.gridLines = ReadIniBool(s, TsKey("GridLines"), unskinned ? 0 : 1, file);
    settings.totalDecimals = Ini::ReadInt(s, QStringLiteral("TotalDecimals"), 1, file) != 0;
    settings.avgDecimals = Ini::ReadInt(s, QStringLiteral("AvgDecimals"), 4, file);
    settings.sameExpFile = Ini::ReadInt(s, QStringLiteral("SameExpFile"), 0, file) != 0;
    settings.restoreFilter = Ini::ReadInt(s, QStringLiteral("RestoreFilter"), 0, file) != 0;
    // A column number from the file may be out of range, so it is forced into the valid columns:
    // -3 sorts by column 0.
    const int sortColumn =
        std::clamp(Ini::ReadInt(s, QStringLiteral("SortColumn"), 0, file), 0, CTradeSumRows::ColumnCount - 1);
    m_rows->SetSort(sortColumn, ReadIniBool(s, QStringLiteral("Ascending"), 1, file));
    m_exportFile = Ini::ReadString(s, QStringLiteral("ExportFile"), QString(), file).left(512);
    if (m_orders && m_totals) {
        CSettingsStore::ReadIntListNoDefault(s, QStringLiteral("OrderWidths"), file, m_orders->m_widths.data(),
                                             CTradeSumView::ColumnCount);
        CSettingsStore::ReadIntList(s, QStringLiteral("OrderCols"), QString(), file, m_orders->m_order.data(),
                                    CTradeSumView::ColumnCount);
        CSettingsStore::ReadIntListNoDefault(s, QStringLiteral("TotalWidths"), file, m_totals->m_widths.data(),
                                             CTradeSumTotalView::ColumnCount);
        CSettingsStore::ReadIntList(s, QStringLiteral("TotalCols"), QString(), file, m_totals->m_order.data(),
                                    CTradeSumTotalView::ColumnCount);
    }
    // The saved filter is read back only if the user asked for that; an empty text means no filter
    // was active when the settings were saved.
    if (settings.restoreFilter) {
        const QString text = Ini::ReadString(s, QStringLiteral("FilterCol0"), QString(), file).left(1023);
        const int kind = Ini::ReadInt(s, QStringLiteral("FilterTypeCol0"), 0, file);
        if (!text.isEmpty()) {
            CFilterItem item;
            item.Kind = kind;
            if (kind == CFilterItem::KindValueSet) {
                // Reverses the comma join in SaveSettings and stops at the first empty piece:
                // "A1,B2,,C3" restores A1 and B2.
                for (const QString& piece : text.split(u',')) {
                    if (piece.isEmpty()) break;
                    item.AddValue(piece);
                }
            } else {
                item.Text = text;
            }
            m_rows->SetFilter(item);
        }
    }
    LOGFONTW lf;
    // The standard build's reader answers a built-in font when the key is missing: the window keeps its own then.
    if ((unskinned || !Ini::ReadString(s, TsKey("Font"), QString(), file).isEmpty()) &&
        CSettingsStore::ReadFont(s, file, lf, LOGPIXELSY_DEFAULT)) {
        // Kept in points, as the settings dialog tells it.
        QFont font = FontFromLogFont(lf);
        // A negative lfHeight is the character height in pixels, so -16 at 96 pixels an inch gives
        // 12 points. The lower limit of 1 is there because Qt does not accept a point size of
        // zero.
        if (lf.lfHeight < 0) font.setPointSize(std::max(1, int(std::lround(-lf.lfHeight * 72.0 / LOGPIXELSY_DEFAULT))));
        ApplyFont(font);
    }
    if (m_orders) m_orders->BuildColumns();
    if (m_totals) m_totals->BuildColumns();
    // m_settings keeps its former values until this call, which takes over the loaded ones and
    // refreshes the panes with the sort, filter, font and columns set above.
    ApplySettings(settings);
}

// Writes each pane's size as "width height" to target and also to TradeSummary-0, so that section
// holds the sizes of whichever window saved last.
void CTradeSumFrame::SavePaneSizes(const QString& target)
{
    if (!m_splitter || !m_orders || !m_totals || target.isEmpty()) return;
    const QString file = TsDesktop();
    for (const auto& [key, pane] : {std::pair{QStringLiteral("OrdersSize"), static_cast<CWnd*>(m_orders)},
                                    std::pair{QStringLiteral("TotalsSize"), static_cast<CWnd*>(m_totals)}}) {
        // Without a widget the size is QSize(), stored as "-1 -1"; TsPaneHeight turns that into
        // its minimum of 10.
        const QSize size = pane->GetWidget() ? pane->GetWidget()->size() : QSize();
        const QString text = QStringLiteral("%1 %2").arg(size.width()).arg(size.height());
        Ini::WriteString(target, key, text, file);
        Ini::WriteString(QStringLiteral("TradeSummary-0"), key, text, file);
    }
}

void CTradeSumFrame::OnSysCommand(UINT nID, LPARAM lParam)
{
    // Must run before the base class carries out the command: afterwards the panes no longer have
    // their normal sizes, and SaveSettings skips them while the window is minimized or maximized.
    if (LeavesNormalPlacement(nID)) SavePaneSizes(m_strSection);
    CSectionSavingFrame::OnSysCommand(nID, lParam);
}

void CTradeSumFrame::SaveSettings(bool asDefault)
{
    const QString target = SaveTarget(asDefault);
    if (target.isEmpty() || !m_orders || !m_totals) return;
    const QString file = TsDesktop();
    Ini::Batch batch(file);
    WriteSectionTo(target);
    if (!IsIconic() && !IsZoomed()) SavePaneSizes(target);
    WriteControlBars(target, file, m_bShowStatusBar);
    for (int c = 0; c < ColourCount; ++c)
        WriteIniColor(target, TsKey(kColourKeys[c]), m_settings.colours[size_t(c)], file);
    WriteIniInt(target, TsKey("GridLines"), m_settings.gridLines, file);
    WriteIniInt(target, QStringLiteral("TotalDecimals"), m_settings.totalDecimals, file);
    WriteIniInt(target, QStringLiteral("AvgDecimals"), m_settings.avgDecimals, file);
    WriteIniInt(target, QStringLiteral("SameExpFile"), m_settings.sameExpFile, file);
    WriteIniInt(target, QStringLiteral("RestoreFilter"), m_settings.restoreFilter, file);
    Ini::WriteString(target, QStringLiteral("ExportFile"), m_exportFile.left(512), file);
    WriteIniInt(target, QStringLiteral("SortColumn"), m_rows->SortColumn(), file);
    WriteIniInt(target, QStringLiteral("Ascending"), m_rows->SortAscending() ? 1 : 0, file);
    // With the option off the filter keys are left as they are in the file, and LoadSettings
    // ignores them. With it on but no filter active, empty texts overwrite the old ones, so an
    // earlier filter does not come back.
    if (m_settings.restoreFilter) {
        const auto& filter = m_rows->Filter();
        Ini::WriteString(target, QStringLiteral("FilterCols"), filter ? QStringLiteral("0") : QString(), file);
        Ini::WriteString(target, QStringLiteral("FilterCol0"),
                         !filter                                     ? QString()
                         : filter->Kind == CFilterItem::KindValueSet ? filter->Values().join(u',')
                                                                     : filter->Text,
                         file);
        if (filter) WriteIniInt(target, QStringLiteral("FilterTypeCol0"), filter->Kind, file);
    }
    CSettingsStore::WriteFont(target, file, LogFontFromFont(m_font), LOGPIXELSY_DEFAULT);
    // The arrays written below hold the layout of the last call, so the present widths and order
    // are fetched first; otherwise columns dragged since then would be saved in their old state.
    m_orders->SaveColumnLayout();
    m_totals->SaveColumnLayout();
    CSettingsStore::WriteIntList(target, QStringLiteral("OrderCols"), file, m_orders->m_order.data(),
                                 CTradeSumView::ColumnCount);
    CSettingsStore::WriteAllIntList(target, QStringLiteral("OrderWidths"), file, m_orders->m_widths.data(),
                                    CTradeSumView::ColumnCount);
    CSettingsStore::WriteIntList(target, QStringLiteral("TotalCols"), file, m_totals->m_order.data(),
                                 CTradeSumTotalView::ColumnCount);
    CSettingsStore::WriteAllIntList(target, QStringLiteral("TotalWidths"), file, m_totals->m_widths.data(),
                                    CTradeSumTotalView::ColumnCount);
}

