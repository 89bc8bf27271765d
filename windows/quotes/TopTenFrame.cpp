/*
 * Keeps one ranked list of symbols on screen, live from the server. SelectList turns the settings'
 * type and market into a key, releases the old list and requests the new one; the reply and later
 * rankings change the rows, and symbols that enter or leave them gain or lose their quote
 * subscription. Quote and alert messages go to the view, which holds rows and settings, and the
 * tick handlers repaint dirty rows and run the highlight countdowns. m_currentKey ties these paths
 * together: it is empty while no list is held. OnCreate must have built the view before InitFrame
 * loads the settings and subscribes.
 */
#include "windows/quotes/TopTenFrame.h"

#include <QAbstractScrollArea>
#include <QMainWindow>

#include "app/frames/ModalDialog.h"
#include "app/settings/SettingsStore.h"
#include "controls/JuxStatusBar.h"
#include "app/frames/AccountRegistration.h"
#include "app/frames/WindowManager.h"
#include "core/cache/Alert.h"
#include "core/cache/BaseCache.h"
#include "core/cache/ItemInfo.h"
#include "core/cache/QuoteInfo.h"
#include "core/cache/RegTable.h"
#include "core/global/LevelOneOpenValues.h"
#include "core/global/NumberFormat.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/DisplayNames.h"
#include "core/global/HotKeyRow.h"
#include "core/global/HotKeyTable.h"
#include "core/global/SettingsFiles.h"
#include "core/global/SharedObjects.h"
#include "core/global/StationRights.h"
#include "core/trading/SwRow.h"
#include "platform/IniFile.h"
#include "platform/Resources.h"
#include "platform/KeyState.h"
#include "platform/VirtualKeys.h"
#include "platformgui/HeaderCtrl.h"
#include "platformgui/Menu.h"
#include "platformgui/MessageBox.h"
#include "platformgui/QtColour.h"
#include "protocol/framework/MsgTypes.h"
#include "protocol/framework/ServerObjects.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/marketinfo/AlertMsgs.h"
#include "protocol/marketinfo/TopTenMsgs.h"
#include "protocol/session/SessionMsgs.h"
#include "controls/PageUtil.h"
#include "controls/SwAlertClick.h"
#include "windows/quotes/QuotesHeaderCaption.h"
#include "controls/MailStatusBar.h"
#include "windows/quotes/TopTenCells.h"
#include "windows/quotes/TopTenIds.h"
#include "windows/quotes/TopTenListDlg.h"
#include "windows/quotes/TopTenSettingsDlg.h"
#include "windows/quotes/TopTenView.h"

using namespace TopTenIds;

namespace {

constexpr UINT kTtListId = IDW_PANE_FIRST;

// The list commands of the context menu: type by market.
struct TtListCommand {
    UINT id;
    int type;
    int market;
};
// The two numbers go unchanged into SearchType and MarketSearch, so they must agree with what
// ListKeyAndTitle accepts. IdcTtBrPctUp, for example, ends in ChooseList(3, 1).
constexpr TtListCommand kTtListCommands[] = {
    {IdcTtUsActive, 0, 7}, {IdcTtUsNetUp, 1, 7}, {IdcTtUsNetDown, 2, 7}, {IdcTtUsPctUp, 3, 7}, {IdcTtUsPctDown, 4, 7},
    {IdcTtBrActive, 0, 1}, {IdcTtBrNetUp, 1, 1}, {IdcTtBrNetDown, 2, 1}, {IdcTtBrPctUp, 3, 1}, {IdcTtBrPctDown, 4, 1},
    {IdcTtCaActive, 0, 3}, {IdcTtCaNetUp, 1, 3}, {IdcTtCaNetDown, 2, 3}, {IdcTtCaPctUp, 3, 3}, {IdcTtCaPctDown, 4, 3},
};

// OnClose saves under this section name. Its "-0" ending is also what makes SaveSettings leave out
// the order dialog position.
const QString kTtDefaults = QStringLiteral("TopTen-0");

// The window-action hot keys this window answers itself.
constexpr int kTtActionSetLink = 27;
constexpr int kTtActionFocusToOe = 30;

QString TtDesktop()
{
    return SettingsFiles().m_desktopFile;
}

// The caption menu's window commands and when each is offered.
enum class TtSysState { Restore, Move, Minimize, Maximize, Close };
struct TtSysItem {
    UINT id;
    UINT text;
    const char* english;
    TtSysState state;
};
// Sizing shares the Move state because both need a window that is neither minimized nor maximized.
const TtSysItem kTtSysItems[] = {
    {SC_RESTORE, IdsTtCapRestore, "Restore", TtSysState::Restore},
    {SC_MOVE, IdsTtCapMove, "Move", TtSysState::Move},
    {SC_SIZE, IdsTtCapSize, "Size", TtSysState::Move},
    {SC_MINIMIZE, IdsTtCapMinimize, "Minimize", TtSysState::Minimize},
    {SC_MAXIMIZE, IdsTtCapMaximize, "Maximize", TtSysState::Maximize},
};

} // namespace

CTopTenFrame::CTopTenFrame()
{
    m_nWindowType = WindowType;
    m_nTimerFlags = Tick1s;
    // Runs before the view exists. The handlers are merely stored here, and CanOpenOrderEntry,
    // which the menu state asks for, tolerates a null m_view.
    MapCommands();
}

CTopTenFrame::~CTopTenFrame() = default;

// Returning -1 reports failure to the caller. The view comes first because the header hook and the
// notifications below it all work through m_view.
int CTopTenFrame::OnCreate()
{
    if (CBaseFrame::OnCreate() == -1) return -1;
    ReadBarSwitches();
    m_view = new CTopTenView;
    m_view->SetAutoDelete(true); // goes with the window
    if (!m_view->Create(this, kTtListId)) return -1;
    SetClient(m_view);
    if (!CreateStatusBar()) return -1;
    if (CHeaderView* header = m_view->GetHeaderCtrl() ? m_view->GetHeaderCtrl()->GetHeaderView() : nullptr)
        CQuotesHeaderCaption::Attach(header->viewport(), GetMainWindow(), [this](QPoint at) {
            CMenu popup, system;
            BuildCaptionMenu(popup, system);
            popup.TrackPopupMenu(TPM_LEFTBUTTON, at.x(), at.y(), this);
        });
    // A click below the last row has a negative item and is ignored. ColumnAt also fills x, which
    // goes on to SwAlertClick to find the icon that was hit.
    MapNotifyMsg(kTtListId, NM_CLICK, [this](NMHDR* hdr, LRESULT*) {
        const auto* item = reinterpret_cast<NMLISTVIEW*>(hdr);
        int x = 0;
        if (item->iItem >= 0 && m_view->ColumnAt(item->ptAction.x(), &x) == CTopTenCells::ColAlerts)
            OnIndicatorClick(item->iItem, x);
    });
    // The notification's point is relative to the list's viewport, while the popup needs screen
    // coordinates; without a scroll area no menu opens.
    MapNotifyMsg(kTtListId, NM_RCLICK, [this](NMHDR* hdr, LRESULT*) {
        if (QAbstractScrollArea* area = m_view->GetScrollArea())
            ShowContextMenu(area->viewport()->mapToGlobal(reinterpret_cast<NMLISTVIEW*>(hdr)->ptAction));
    });
    // The item may be negative here. OnDoubleClick checks the place itself for the one action that
    // uses it and otherwise works from the selected symbol.
    MapNotifyMsg(kTtListId, NM_DBLCLK, [this](NMHDR* hdr, LRESULT*) {
        const auto* item = reinterpret_cast<NMLISTVIEW*>(hdr);
        OnDoubleClick(item->iItem, m_view->ColumnAt(item->ptAction.x()));
    });
    // A new window from the defaults section takes no place of its own while another is open.
    PlaceFromSection(QSize(560, 420));
    StepAsideFromDefaults();
    return 0;
}

void CTopTenFrame::ReadBarSwitches()
{
    const QString file = TtDesktop();
    ReadControlBars(file, 40, false);
    ApplyTitleSwitch();
}

bool CTopTenFrame::CreateStatusBar()
{
    // Shown once the list has its columns (InitFrame).
    m_statusBar = MailStatusBar::Create(*this);
    if (!m_statusBar) return false;
    // The mail indicator is refreshed through the same routine as on a blink, so both paths show
    // the same state.
    MapUpdateCommandUI(ID_INDICATOR_MAIL, [this](CCmdUI*) { OnBlink(); });
    return true;
}

// The settings must be loaded before RegisterSubscriptions, since the first list requested is
// chosen from their type and market. The bare title set here is replaced when SelectList supplies
// the list's title.
void CTopTenFrame::InitFrame()
{
    LoadSettings();
    if (m_statusBar) ShowControlBar(m_statusBar, m_bShowStatusBar);
    if (!m_bShowMenuBar) SetMenu(nullptr);
    SetFrameTitle(QString());
    RegisterSubscriptions();
}

// The base name is the station's m_strPid when it has one, otherwise the window type's name. A
// non-empty text follows it after one space.
void CTopTenFrame::SetFrameTitle(const QString& text)
{
    QString name = StationRights().m_cmdInfo.m_strPid;
    if (name.isEmpty()) name = CDisplayNames::GetWindowTypeName(m_nWindowType);
    CBaseFrame::SetFrameTitle(text.isEmpty() ? name : name + QLatin1Char(' ') + text);
}

void CTopTenFrame::LoadSettings()
{
    const QString file = TtDesktop();
    m_view->Settings().Read(m_strSection, file);
    // A template section supplies the view's settings but not what belongs to a single window, so
    // the order dialog position keeps its present value in that case.
    if (!IsTemplateSection()) {
        ReadSection();
        const QStringList pos =
            Ini::ReadString(m_strSection, QStringLiteral("OeDlgPos"), {}, file).left(40).simplified().split(u' ');
        // "120 80" gives the point (120, 80). A missing entry, or one without exactly two parts,
        // gives (-1, -1); a part that is not a number counts as 0.
        m_oeDlgPos = pos.size() == 2 ? QPoint(pos[0].toInt(), pos[1].toInt()) : QPoint(-1, -1);
    }
    // The view does not follow its settings by itself: font, columns, colours and the kept row
    // texts are applied one by one, as RunSettingsDialog also does after a change.
    m_view->ApplyFont();
    m_view->BuildColumns();
    m_view->ApplyColours();
    m_view->RefreshAllRowTexts(NumberFormat().m_numberSettings.precision);
}

// Writes the window's state to the section SaveTarget picks for the wanted copy; an empty name
// means there is nothing to write. With closing set, the shown quotes are released as well.
void CTopTenFrame::SaveSettings(bool closing, bool defaultsCopy)
{
    const QString target = SaveTarget(QStringLiteral("TopTen"), defaultsCopy);
    if (target.isEmpty() || !m_view) return;
    if (closing) SubscribeQuotes(m_view->Rows().Shown(), false);
    const QString file = TtDesktop();
    Ini::Batch batch(file);
    WriteSectionTo(target);
    // The position belongs to a particular window, so the defaults go without it: "TopTen-0" is
    // skipped, while "TopTen-3" and "TopTen-10" are written.
    if (!target.contains(QStringLiteral("-0")))
        Ini::WriteString(target, QStringLiteral("OeDlgPos"),
                         QStringLiteral("%1 %2").arg(m_oeDlgPos.x()).arg(m_oeDlgPos.y()), file);
    WriteControlBars(target, file, m_bShowStatusBar);
    // Takes the list's present column layout into the settings first; writing before this would
    // store the layout as last read.
    m_view->ReadColumnLayout();
    m_view->Settings().Write(target, file);
}

// ------------------------------------------------------------------------------ the list

void CTopTenFrame::SelectList(bool force)
{
    QString key, title;
    const CTopTenSettings& s = m_view->Settings();
    CTopTenSettings::ListKeyAndTitle(s.SearchType, s.MarketSearch, key, title);
    SetFrameTitle(title);
    if (key == m_currentKey && !force) return;
    // Release comes before request: releasing clears m_currentKey and the rows, and the request
    // then sets the new key. On the first call the old key is empty, so no release is sent.
    RequestList(m_currentKey, false);
    RequestList(key, true);
}

void CTopTenFrame::ChooseList(int type, int market)
{
    m_view->Settings().SearchType = type;
    m_view->Settings().MarketSearch = market;
    SelectList(false);
}

// Requests or releases one list and empties the rows in both cases. An empty key or a missing
// window manager skips the message but not the local clean-up.
void CTopTenFrame::RequestList(const QString& keyGiven, bool subscribe)
{
    const QString key = keyGiven; // the current key itself may be given, and is changed below
    if (subscribe) {
        // Set before the request goes out, because OnListReply accepts a reply only if its symbol
        // equals this key.
        m_currentKey = key;
    } else {
        m_currentKey.clear();
        // Must run before ClearAll below: Shown() names the symbols in the rows, and once they are
        // emptied there would be nothing left to unsubscribe.
        SubscribeQuotes(m_view->Rows().Shown(), false);
    }
    CWindowManager* manager = CWindowManager::Get();
    if (!key.isEmpty() && manager) {
        CTopTenRqstMsg request;
        request.m_Object = TopTenObjectForList(key);
        request.m_Sym = key;
        request.m_Registering = subscribe ? 1 : 0;
        request.m_SnapQuote = subscribe;
        manager->SendTopTenRequest(request, this);
    }
    m_view->Rows().ClearAll();
    m_view->RepaintDirtyRows();
}

void CTopTenFrame::SubscribeQuotes(const QStringList& symbols, bool subscribe)
{
    // The callback fills the same extra request fields whether quotes are being subscribed or
    // released.
    RequestQuotes(symbols, subscribe, QStringLiteral("*"), [](CQuoteRqstMsg& request) {
        request.m_TimeSalesType = 'q';
        request.m_FundamentalData = 1;
        if (const CSettingsStore* store = OrderEntryWindowOps().GetSettingsStore(); store && store->m_UseClosePrice)
            request.m_SpecialInst = 1;
    });
}

void CTopTenFrame::RegisterAlerts(bool reg)
{
    RegisterForFeed(*this, ServerObjects::Alerts(), {int(MsgTypes::Alert2Msg)}, reg);
}

void CTopTenFrame::OnListReply(CBaseMsg& msg)
{
    const auto* reply = dynamic_cast<const CTopTenRplyMsg*>(&msg);
    // After a quick switch of lists the reply to the earlier request can still arrive; its key no
    // longer matches, and it must not fill the rows of the new list.
    if (!reply || reply->m_Sym != m_currentKey) return;
    QStringList added;
    // TakeReply puts the symbols and reports those that need quotes in added, so the subscription
    // covers just these.
    m_view->Rows().TakeReply(reply->m_SymList, added);
    SubscribeQuotes(added, true);
}

// A new ranking replaces the order of the rows. Symbols that left give up their quotes and
// newcomers subscribe, while those that stay keep their subscription untouched. With no current
// list the message is dropped.
void CTopTenFrame::OnListUpdate(CBaseMsg& msg)
{
    const auto* list = dynamic_cast<const CTopTenMsg*>(&msg);
    if (!list || m_currentKey.isEmpty()) return;
    QStringList dropped, added;
    m_view->Rows().TakeRanking(list->m_SymList, dropped, added);
    SubscribeQuotes(dropped, false);
    SubscribeQuotes(added, true);
}

void CTopTenFrame::RunListDialog()
{
    CSelectTopTenDlg dlg(this);
    dlg.m_type = m_view->Settings().SearchType;
    dlg.m_market = m_view->Settings().MarketSearch;
    // Cancelling leaves settings and list as they were; confirming the list already shown changes
    // nothing either, as SelectList finds the same key.
    if (DoModalDialog(dlg) != IDOK) return;
    ChooseList(dlg.m_type, dlg.m_market);
}

void CTopTenFrame::RunSettingsDialog()
{
    CTtSettingsDlg dlg(this);
    // Brings columns the user has moved or resized into the settings before the dialog copies
    // them; otherwise assigning the copy back would undo the present layout.
    m_view->ReadColumnLayout();
    dlg.m_settings = m_view->Settings();
    dlg.m_defaultFont = m_view->ProgramFont();
    if (DoModalDialog(dlg) != IDOK) return;
    // Replaces the whole settings object, so the view must be rebuilt from it below. The list
    // itself is not requested again.
    m_view->Settings() = dlg.m_settings;
    m_view->ApplyFont();
    m_view->BuildColumns();
    m_view->ApplyColours();
    m_view->RefreshAllRowTexts(NumberFormat().m_numberSettings.precision);
    m_view->RepaintDirtyRows();
    // Saved twice: once for this window's own section and once as the defaults copy.
    SaveSettings(false, false);
    SaveSettings(false, true);
}

// ---------------------------------------------------------------------------- row actions

void CTopTenFrame::OpenOrderEntry(const QString& side)
{
    const QList<int> places = m_view->SelectedPlaces();
    const CSettingsStore* store = OrderEntryWindowOps().GetSettingsStore();
    const int oeWnd = store ? std::max(0, store->m_OeWnd) : 0;
    COrderEntryWindowOps& ops = OrderEntryWindowOps();
    if (places.size() == 1 && oeWnd == 0) {
        const CSwRow& row = m_view->Rows().Row(places.first());
        // A single row without a quote or symbol ends here and does not fall through to the list
        // window.
        if (!row.m_pQuote || row.m_pQuote->m_Symbol.isEmpty() || row.m_strSymbol.isEmpty()) return;
        switch (row.m_pQuote->m_Instrument) {
        case 'O': ops.OpenOptionsOeWindow(false, row.m_strSymbol, side); break;
        case 'F': ops.OpenDomeWindow(row.m_strSymbol, side); break;
        default: {
            CLevelOneOpenValues values;
            values.symbol = row.m_strSymbol;
            values.side = side;
            values.quoteItem = row.m_pQuote;
            values.centreOn = this;
            ops.OpenLevelOneWindow(values);
            break;
        }
        }
        return;
    }
    // The menu checks this right too, but a double click comes here without asking
    // CanOpenOrderEntry.
    if (!StationRights().m_cmdInfo.m_bListOe || places.isEmpty()) return;
    QStringList symbols;
    for (int place : places) {
        const QString& symbol = m_view->Rows().Row(place).m_strSymbol;
        // Futures and empty rows are left out: three selected rows with one future among them give
        // a list of two. If none remain, no window opens.
        if (!symbol.isEmpty() && !ops.IsFuturesSymbol(symbol, false)) symbols << symbol;
    }
    if (symbols.isEmpty()) return;
    // The list window is placed at the lower edge of the first selected row, in screen
    // coordinates. Negative values, as on a monitor left of the main one, become 0.
    QPoint at(0, m_view->GetItemRect(places.first()).bottom());
    if (QAbstractScrollArea* area = m_view->GetScrollArea()) at = area->viewport()->mapToGlobal(at);
    ops.OpenLoeWindow(std::max(0, at.x()), std::max(0, at.y()), side, symbols);
}

// Decides both the enabled state of the side commands and whether they run. With the list right
// any selection will do; without it there must be a single row with a quote.
bool CTopTenFrame::CanOpenOrderEntry() const
{
    if (!m_view) return false;
    return StationRights().m_cmdInfo.m_bListOe ? !m_view->SelectedPlaces().isEmpty() : m_view->HasSingleQuoteRow();
}

// Works out the side for a double click: the Bid or Ask column decides first if ColDblClk is on,
// then an open position, and last the trader's setting for a flat position.
QString CTopTenFrame::ListOeSide(int place, int column) const
{
    const CSwRow& row = m_view->Rows().Row(place);
    const CSettingsStore* store = OrderEntryWindowOps().GetSettingsStore();
    qint64 quantity = 0;
    if (row.m_pPosition) {
        quantity = row.m_pPosition->m_netQty;
    } else if (row.m_pQuote && !row.m_strSymbol.isEmpty()) {
        // Without a position on the row the quantity comes from the totals, keyed by symbol and
        // instrument letter: XYZ with instrument 'O' is looked up as "XYZ-O". No entry counts as
        // flat.
        const QString key = row.m_strSymbol + QLatin1Char('-') + QLatin1Char(row.m_pQuote->m_Instrument);
        const auto& totals = GlobalCache().m_symbolTotals;
        const auto it = totals.find(QStringView(key));
        if (it != totals.end() && it->second) quantity = it->second->m_netQty;
    }
    const QString buy = LoadResString(IDS_SIDE_BUY);
    // Selling is a Sell only with a long position: 100 gives Sell, while 0 or -100 gives Short.
    const QString sellSide = LoadResString(quantity > 0 ? IDS_SIDE_SELL : IDS_SIDE_SHORT);
    const bool takeJoin = store && store->m_TakeJoin;
    // Without m_TakeJoin the Bid column buys and the Ask column sells; with it the two are
    // swapped.
    if (m_view->Settings().ColDblClk && column == CTopTenCells::ColBid) return takeJoin ? sellSide : buy;
    if (m_view->Settings().ColDblClk && column == CTopTenCells::ColAsk) return takeJoin ? buy : sellSide;
    if (quantity != 0) {
        const bool closing = store && store->m_QtyIsClose;
        // With m_QtyIsClose set the side closes the position: 100 long gives Sell, 100 short gives
        // Buy.
        return (quantity > 0) == closing ? LoadResString(IDS_SIDE_SELL) : buy;
    }
    const QString flat = store ? store->m_FlatPrice : QString();
    // The setting may hold the English word or the translated one, so both are compared. Any other
    // value, or no settings store, gives Short.
    return flat == QLatin1String("Long") || flat == LoadResString(IDS_WORD_LONG) ? buy : LoadResString(IDS_SIDE_SHORT);
}

// Needs one selected symbol and a link group of at least 1, otherwise nothing is sent. The
// underlying goes along when the row has a quote and is empty otherwise.
void CTopTenFrame::SetLinkSymbol()
{
    const QString symbol = m_view->SingleSelectedSymbol();
    CWindowManager* manager = CWindowManager::Get();
    if (symbol.isEmpty() || GetLinkGroup() < 1 || !manager) return;
    const CSwRow* row = m_view->Rows().Find(symbol);
    manager->BroadcastLinkedSymbol(symbol, row && row->m_pQuote ? row->m_pQuote->m_Underlying : QString(),
                                   GetLinkGroup(), nullptr, this);
}

void CTopTenFrame::SendToFocusWindow()
{
    if (CWindowManager* manager = CWindowManager::Get())
        manager->SwitchToFocusWindow(nullptr, this, m_view->SingleSelectedSymbol());
}

// Runs the double-click action from the settings on the selected symbol. The place and column
// matter for action 9 alone.
void CTopTenFrame::OnDoubleClick(int place, int column)
{
    const QString symbol = m_view->SingleSelectedSymbol();
    const CSwRow* row = symbol.isEmpty() ? nullptr : m_view->Rows().Find(symbol);
    // The charts take an option's second symbol text.
    const QString chartSymbol =
        row && row->m_pQuote && row->m_pQuote->m_Instrument == 'O' && !row->m_pQuote->m_Underlying.isEmpty()
            ? row->m_pQuote->m_Underlying
            : symbol;
    const int action = m_view->Settings().DoubleClkAct;
    // The order windows of an option and of a future are their own.
    const char instrument = row && row->m_pQuote ? row->m_pQuote->m_Instrument : 0;
    // Actions 3 to 5 name stock order windows, so for options and futures the instrument overrides
    // the choice: action 4 on a future opens the DOME window, not Level Two.
    if (action >= 3 && action <= 5 && (instrument == 'O' || instrument == 'F')) {
        if (instrument == 'O')
            OrderEntryWindowOps().OpenOptionsOeWindow(false, symbol);
        else
            OrderEntryWindowOps().OpenDomeWindow(symbol);
        return;
    }
    // Actions 3 to 5 need a quote on the row; the chart actions and action 8 need just a symbol.
    const bool quoted = row && row->m_pQuote;
    switch (action) {
    case 1: SetLinkSymbol(); break;
    case 2: SendToFocusWindow(); break;
    case 3:
        if (quoted) OrderEntryWindowOps().OpenLevelOneWindow(false, symbol);
        break;
    case 4:
        if (quoted) OrderEntryWindowOps().OpenLevelTwoWindow(false, symbol);
        break;
    case 5:
        if (quoted) OpenMiniOrderEntry(symbol);
        break;
    case 6:
        if (!symbol.isEmpty()) LaunchChartProgram(chartSymbol);
        break;
    case 7:
        if (!symbol.isEmpty()) OpenChartWindow(chartSymbol);
        break;
    case 8:
        if (!symbol.isEmpty()) OrderEntryWindowOps().OpenMdxWindow(symbol);
        break;
    case 9:
        // The range check guards ListOeSide, which reads the row at place, as a double click on
        // empty space has no row. OpenOrderEntry then works from the selection.
        if (place >= 0 && place < CTopTenRows::RowCount) OpenOrderEntry(ListOeSide(place, column));
        break;
    default: break;
    }
}

void CTopTenFrame::OpenMiniOrderEntry(const QString& symbol)
{
    OrderEntryWindowOps().OpenMiniOeWindow(symbol);
}

void CTopTenFrame::LaunchChartProgram(const QString& symbol)
{
    OrderEntryWindowOps().LaunchChartProgram(false, symbol);
}

void CTopTenFrame::OpenChartWindow(const QString& symbol)
{
    OrderEntryWindowOps().OpenChartWindow(false, symbol);
}

// Lets SwAlertClick take the alert icon at x and open what belongs to it. The row is repainted
// only if a click was taken, since that can change the icons.
void CTopTenFrame::OnIndicatorClick(int place, int x)
{
    if (place < 0 || place >= CTopTenRows::RowCount) return;
    CSwRow& row = m_view->Rows().Row(place);
    // In manager mode the price-alert icon opens nothing.
    if (!row.m_pQuote || !SwAlertClick::TakeAndOpen(row, x, {OrderEntryWindowOps().IsAlternateOrigin(), true})) return;
    m_view->Rows().MarkDirty(place);
    m_view->RepaintDirtyRows();
}

// ---------------------------------------------------------------- the header as caption

void CTopTenFrame::BuildCaptionMenu(CMenu& popup, CMenu& system) const
{
    popup.CreatePopupMenu();
    CQuotesHeaderCaption::AppendSystem(popup, system);
    CMenu bar;
    if (bar.LoadMenu(IdrTopTenMenu)) {
        // The titles are matched to the menu resource by position: its first submenu must be the
        // actions and its second the view commands.
        const std::pair<UINT, const char*> titles[] = {{IdsTtActions, "Actions"}, {IdsTtView, "View"}};
        for (int i = 0; i < 2; ++i)
            if (CMenu* sub = bar.GetSubMenu(i))
                popup.AppendMenu(MF_POPUP, UINT_PTR(sub), PageUtil::Text(titles[i].first, titles[i].second));
    }
    CQuotesHeaderCaption::AppendExits(popup, ID_WINDOW_EXIT);
}

// ------------------------------------------------------------------------------ commands

void CTopTenFrame::MapCommands()
{
    MapCommand(IdcTtChooseList, [this] { RunListDialog(); });
    for (const TtListCommand& c : kTtListCommands) {
        // The handlers run long after this loop, so type and market are captured by value.
        const int type = c.type, market = c.market;
        MapCommand(c.id, [this, type, market] { ChooseList(type, market); });
    }
    const std::pair<UINT, UINT> sides[] = {
        {IdcTtBuy, IDS_SIDE_BUY}, {IdcTtSell, IDS_SIDE_SELL}, {IdcTtShort, IDS_SIDE_SHORT}};
    for (const auto& [id, text] : sides) {
        const UINT side = text;
        MapCommand(id, [this, side] {
            // Checked again when the command runs, because the disabled menu item alone does not
            // stop a command sent by other means.
            if (CanOpenOrderEntry()) OpenOrderEntry(LoadResString(side));
        });
        MapUpdateCommandUI(id, [this](CCmdUI* ui) { ui->Enable(CanOpenOrderEntry()); });
    }
    MapCommand(IdcTtSettings, [this] { RunSettingsDialog(); });
    MapCommand(IdcTtSetLink, [this] { SetLinkSymbol(); });
    MapCommand(ID_SWITCH_TO_FOCUS_WINDOW, [this] { SendToFocusWindow(); });
    // Posted rather than called, so the window does not close while its own command handler is
    // still running.
    MapCommand(ID_WINDOW_EXIT, [this] { PostMessage(WM_CLOSE); });
    MapCommand(ID_WINDOW_LINK_START, [] {
        CWindowManager* manager = CWindowManager::Get();
        if (!manager) return;
        // Stopping first ends a linking that is already under way, so the new one starts afresh
        // with empty arguments.
        manager->StopLinkWindows();
        manager->StartLinkWindows(QString(), QString());
    });
    MapCommand(IdcTtMenuBar, [this] { ToggleMenuBar(IdrTopTenMenu); });
    MapUpdateCommandUI(IdcTtMenuBar, [this](CCmdUI* ui) { ui->SetCheck(GetMenu() ? 1 : 0); });
    for (const TtSysItem& item : kTtSysItems) {
        const TtSysState state = item.state;
        MapUpdateCommandUI(item.id, [this, state](CCmdUI* ui) {
            const bool iconic = IsIconic(), zoomed = IsZoomed();
            switch (state) {
            case TtSysState::Restore: ui->Enable(iconic || zoomed); break;
            case TtSysState::Move: ui->Enable(!iconic && !zoomed); break;
            case TtSysState::Minimize: ui->Enable(!iconic); break;
            case TtSysState::Maximize: ui->Enable(!zoomed); break;
            default: ui->Enable(true); break;
            }
        });
    }
}

void CTopTenFrame::ShowContextMenu(QPoint screen)
{
    CMenu menu;
    if (!menu.LoadMenu(IdrTtContextMenu)) return;
    // The frame is the popup's owner, so the chosen command arrives here; the loaded menu must
    // live until tracking ends.
    if (CMenu* popup = menu.GetSubMenu(0)) popup->TrackPopupMenu(TPM_LEFTBUTTON, screen.x(), screen.y(), this);
}

void CTopTenFrame::RunHotKey(UINT id)
{
    const CHotKeyRow* row = GlobalHotKeyTable().FindRow(id);
    // Order hot keys do nothing in this window; window actions do.
    if (!row || row->Type != CHotKeyRow::TypeSpecial) return;
    switch (row->Action) {
    // These two need this window's selected symbol and are handled here; other window actions go
    // to the shared handler.
    case kTtActionSetLink: SetLinkSymbol(); break;
    case kTtActionFocusToOe: SendToFocusWindow(); break;
    default: OrderEntryWindowOps().RunHotKeyAction(row->Action, this); break;
    }
}

bool CTopTenFrame::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Hot keys arrive as command ids too, so they are sorted out before the base class sees the
    // command.
    if (RouteHotKeyCommand(LOWORD(wParam), [this](UINT row) { RunHotKey(row); })) return true;
    return CBaseFrame::OnCommand(wParam, lParam);
}

bool CTopTenFrame::PreTranslateMessage(MSG* pMsg)
{
    CWindowManager* manager = CWindowManager::Get();
    // Bit 30 of lParam is set when the key was already down. Skipping such repeats means that
    // holding Space asks for the list dialog once.
    if (pMsg->message == WM_KEYDOWN && !(pMsg->lParam & 0x40000000)) {
        // Escape is consumed only while windows are being linked; at other times it goes on to the
        // handling below.
        if (pMsg->wParam == WPARAM(VK_ESCAPE) && manager && manager->IsLinkWindowsOn()) {
            CancelLinkWindows();
            return true;
        }
        if (pMsg->wParam == WPARAM(VK_SPACE) && !Keys::IsKeyDown(VK_CONTROL)) {
            // Posted so that the modal dialog starts after this message has been dealt with, not
            // inside its translation.
            PostMessage(WM_COMMAND, IdcTtChooseList, 0);
            return true;
        }
        if (CycleWindows(pMsg->wParam)) return true;
    }
    // Outside the test for repeats, so hot keys are offered repeated key presses and other
    // messages as well.
    if (TranslateHotKeys(pMsg)) return true;
    return CBaseFrame::PreTranslateMessage(pMsg);
}

// ------------------------------------------------------------------------- frame hooks

void CTopTenFrame::RegisterSubscriptions()
{
    // Forced, so the list is requested even if its key is already the current one.
    SelectList(true);
    RegisterAlerts(true);
}

void CTopTenFrame::OnServerMessage(CBaseMsg& msg, void* item)
{
    switch (msg.GetType()) {
    case MsgTypes::QuoteMsg:
        // The message type is checked by dynamic_cast, but item is a plain pointer: the sender
        // must pass the quote item that belongs to the message.
        if (const auto* quote = dynamic_cast<const CQuoteMsg*>(&msg))
            m_view->OnQuoteUpdate(*quote, static_cast<CQuoteInfo*>(item));
        break;
    case MsgTypes::TopTenMsg: OnListUpdate(msg); break;
    case MsgTypes::Alert2Msg:
        // Alerts from a market that is not enabled are dropped before they reach the rows.
        if (const auto* alert = dynamic_cast<const CAlert2Msg*>(&msg);
            alert && OrderEntryWindowOps().IsMarketEnabled(alert->m_QuoteService))
            m_view->OnMarketAlert(*alert);
        break;
    case MsgTypes::StationConfigMsg: m_view->RedrawItems(0, CTopTenRows::RowCount - 1); break;
    default: break;
    }
}

void CTopTenFrame::OnRequestReply(CBaseMsg& msg)
{
    switch (msg.GetType()) {
    case MsgTypes::QuoteRplyMsg: m_view->OnQuoteReply(msg); break;
    case MsgTypes::TopTenRplyMsg: OnListReply(msg); break;
    default: break;
    }
}

// Row changes gathered since the last call are painted together, which limits the drawing when
// quotes come quickly.
void CTopTenFrame::OnTick250ms()
{
    if (m_view) m_view->RepaintDirtyRows();
}

void CTopTenFrame::OnTick1s()
{
    if (m_view) m_view->CountDownHighlights();
}

void CTopTenFrame::OnBlink()
{
    UpdateMailIndicator(m_statusBar);
}

void CTopTenFrame::OnActivate(UINT state, bool byMouse)
{
    CBaseFrame::OnActivate(state, byMouse);
    if (m_view) m_view->SetActiveFrame(state != 0); // 0: deactivated
    CWindowManager* manager = CWindowManager::Get();
    // A window activated while linking is on joins the group being linked, which is how the user
    // picks its members.
    if (state != 0 && manager && manager->IsLinkWindowsOn()) SetLinkGroup(manager->LinkWindowsGroup());
    if (m_statusBar && m_statusBar->GetWidget()) m_statusBar->GetWidget()->update();
}

void CTopTenFrame::OnAlertTriggered(CAlert& alert)
{
    m_view->OnPriceAlert(alert.m_symbol);
}

// The rows must not keep pointers to positions after the reset. Until they are set again,
// ListOeSide falls back to the symbol totals.
void CTopTenFrame::OnAccountListReset()
{
    for (int i = 0; i < CTopTenRows::RowCount; ++i)
        m_view->Rows().Row(i).m_pPosition = nullptr;
}

void CTopTenFrame::OnOrderSettingsChanged(int, const QString&)
{
    // The precision may be among the changed settings, and the texts are kept in the rows, so they
    // are formatted anew before the repaint.
    m_view->RefreshAllRowTexts(NumberFormat().m_numberSettings.precision);
    m_view->RepaintDirtyRows();
}

void CTopTenFrame::SaveState(int instance)
{
    // The section name must be set before saving, as it identifies this window: instance 3 becomes
    // "TopTen-3".
    m_strSection = QStringLiteral("TopTen-%1").arg(instance);
    SaveSettings(false, false);
    SaveSettings(false, true);
}

void CTopTenFrame::SaveStateAndClose(int instance)
{
    SaveThenClose([this, instance] {
        m_strSection = QStringLiteral("TopTen-%1").arg(instance);
        SaveSettings(true, false);
        SaveSettings(true, true);
        // Tells OnClose that this path has saved already, so it does not switch to the defaults
        // section and save again.
        m_closed = true;
    });
}

// Ends the subscriptions before the base class closes the window. A close that has been saved
// already, or belongs to a layout save, skips the saving part.
void CTopTenFrame::OnClose()
{
    if (!m_closed && !m_bSavingForLayout) {
        SubscribeQuotes(m_view->Rows().Shown(), false);
        if (m_bSaveOnClose) {
            // A window closed on its own has no instance number to be restored by, so its state
            // goes to the defaults section.
            m_strSection = kTtDefaults;
            SaveSettings(false, false);
        }
    }
    // Runs on both paths, so the server is told to stop the list even if the state was saved
    // earlier. RequestList copies the key because it clears m_currentKey.
    RequestList(m_currentKey, false);
    RegisterAlerts(false);
    m_closed = true;
    CBaseFrame::OnClose();
}
