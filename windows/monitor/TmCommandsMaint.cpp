// The trading monitor's commands that maintain orders and executions at the data server (quick
// fill, maintain selected, close selected, one-cancels-other groups), open the neighbouring
// windows (maintenance, focus, legends) and the command table of the row menu.
#include <QDate>
#include <QDateTime>
#include <algorithm>

#include "app/frames/ModalDialog.h"
#include "app/frames/WindowManager.h"
#include "app/settings/SettingsStore.h"
#include "app/shell/DrawingResources.h"
#include "controls/NewAllocationDlg.h"
#include "controls/TmQuickFillDlg.h"
#include "core/cache/BaseCache.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/SharedObjects.h"
#include "core/global/OrderRecordOps.h"
#include "core/global/StationRights.h"
#include "platform/Resources.h"
#include "platform/WallClock.h"
#include "platformgui/MessageBox.h"
#include "platformgui/ModalLoop.h"
#include "protocol/orders/OcoMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/orders/TradeUpdateMsgs.h"
#include "protocol/records/OrderMaintMsgs.h"
#include "protocol/records/TradeMaintMsgs.h"
#include "windows/monitor/TmChangeSelectedDlg.h"
#include "windows/monitor/TmCommandIds.h"
#include "windows/monitor/TmLegendDlg.h"
#include "windows/monitor/TmList.h"
#include "windows/monitor/TmPages.h"
#include "windows/monitor/TmWindowIds.h"
#include "windows/monitor/TradingMonitorFrame.h"

using namespace TmCommandIds;
using namespace TmWindowIds;

namespace {

// Maintenance requests are spaced by letting the message loop run for 40 ms.
void TmMaintSpace()
{
    // The condition is never true, so only the 40 ms limit ends the wait. Messages handled
    // meanwhile may change the list and its rows, which is why the callers loop over copies of the
    // orders or executions instead of over the rows.
    PumpUntil([] { return false; }, 40);
}

} // namespace

// Enters a manual fill for the marked order: the dialog supplies quantity, price, contra and time,
// MakeQuickFill turns them into one trade maintenance request, and the request goes to the server.
// The order is looked up twice, before the dialog and after it, because the message loop runs in
// between.
void CTradingMonitorFrame::QuickFill()
{
    // The right of the menu entry: it is offered to a manager only.
    if (!TmCommands::Enabled(IdcTmQuickFill, CommandState())) return;
    const CTmOrderRow* row = m_list->OrderRowAt(m_list->MarkedIndex());
    if (!row || !row->Order) return;
    // Only the record id is carried across the dialog. The row pointer is fetched again by this id
    // afterwards, as the old one may no longer be the right row.
    const qint32 recordId = row->Order->m_RecordId;
    CTmQuickFillDlg dlg(row->Order, this);
    if (const CSettingsStore* store = OrderEntryWindowOps().GetSettingsStore())
        dlg.m_steps = CTmQuickFillDlg::StepsFor(*row->Order, *store);
    dlg.m_serverTime = OrderRecordOps::ServerTime();
    // The dialog reads the order: its row stays while the dialog is open.
    m_list->HoldRows();
    const qintptr answer = DoModalDialog(dlg);
    // The list itself can be gone once the modal loop returns, so it is tested before the hold is
    // released and before anything else is read from it.
    if (m_list) m_list->ReleaseRows();
    if (answer != IDOK || !m_list) return;
    row = FindOrderRow(recordId);
    // While the dialog was open the order may have left the list or stopped working; then the
    // answer is dropped and nothing is sent.
    if (!row || !TmCommands::IsWorking(row->Order)) return;
    const CTmQuickFillDlg::Result& r = dlg.GetResult();
    TmCommands::QuickFill fill;
    fill.qty = r.qty;
    fill.price = r.price;
    fill.contra = r.contra;
    // The time goes out as local clock time without separators, so 09:05:07 becomes "090507". The
    // date is a separate argument below and is today's date, not one taken from the trade time.
    fill.time = QDateTime::fromSecsSinceEpoch(r.tradeTime).toString(QStringLiteral("HHmmss"));
    fill.clearable = r.clearable;
    CTradeMaintRqstMsg request;
    TmCommands::MakeQuickFill(*row->Order, fill, WallClock::Today().toString(QStringLiteral("yyyyMMdd")),
                              OrderEntryWindowOps().OriginTraderId(true), request);
    request.m_SourceThreadId = ReceiverId();
    SendServerMsg(request);
}

// Collects in two passes: first the ids of the selected orders that have executions, then the
// cached executions that belong to those ids. With orders 7 and 9 selected and nothing executed on
// 9, only the executions of order 7 reach the dialog. Each pass that ends empty has its own
// message and stops the command.
void CTradingMonitorFrame::Allocate()
{
    if (!m_list || m_list->Tab() != TmTabAllOrders) return;
    std::vector<qint32> orders;
    // Orders of instruments other than 'E' and 'O' are passed over silently; the message appears
    // only if no order at all remains.
    for (const CTmOrderRow* row : m_list->SelectedOrderRows())
        if (row->Order && row->Order->m_CumExecQty > 0 &&
            (row->Order->m_Instrument == 'E' || row->Order->m_Instrument == 'O'))
            orders.push_back(row->Order->m_RecordId);
    if (orders.empty()) {
        Box(LoadResString(IdsTmNoAllocOrders), {}, MB_OK | MB_ICONINFORMATION);
        return;
    }
    // These pointers are borrowed from the cache's trade maps, which keep ownership. The vector
    // must not be used after the maps may have dropped an entry.
    std::vector<CTradeUpdateItem*> trades;
    for (char instrument : {'E', 'O'})
        if (auto* map = GlobalCache().GetTradeMap(instrument))
            for (auto& [id, trade] : *map)
                if (trade->m_Qty > 0 && std::find(orders.begin(), orders.end(), trade->m_OrderRecordId) != orders.end())
                    trades.push_back(trade.get());
    if (trades.empty()) {
        Box(LoadResString(IdsTmNoAllocQty), {}, MB_OK | MB_ICONINFORMATION);
        return;
    }
    // The dialog works on copies of the executions; the window keeps it while it runs.
    CNewAllocationDlg dlg(nullptr);
    dlg.SetOwnerFrame(this);
    dlg.SetTrades(trades);
    // The member points to a dialog on this function's stack. It is set only for the length of the
    // modal run and cleared directly after it, so that nothing reaches the dialog once it is
    // destroyed.
    m_allocation = &dlg;
    DoModalDialog(dlg);
    m_allocation = nullptr;
    if (m_list) SaveSettings(false);
}

// Opens the maintenance window for the marked row. The same index is tried as an order row first
// and as a trade row second, so one command serves both kinds of tab; a mark that is neither opens
// nothing.
void CTradingMonitorFrame::Maintain()
{
    if (!TmCommands::Enabled(IdcTmMaintain, CommandState())) return;
    const int mark = m_list->MarkedIndex();
    if (const CTmOrderRow* row = m_list->OrderRowAt(mark); row && row->Order)
        OrderRecordOps::OpenOrderMaintWindow(row->Order->m_RecordId, row->Order->m_Acct, row->Order->m_Instrument);
    else if (const CTmTradeRow* trade = m_list->TradeRowAt(mark); trade && trade->Trade)
        OrderRecordOps::OpenTradeMaintWindow(trade->Trade->m_RecordId, trade->Trade->m_Acct,
                                             trade->Trade->m_Instrument);
}

// Applies one set of changes to all selected executions. The dialog's answers are gathered into a
// TradeChange, MakeTradeChange builds a request from it for each copied execution, and the
// requests are sent one by one with a pause after each. It works on the trade tabs only.
void CTradingMonitorFrame::MaintainSelected()
{
    if (!m_list || m_list->IsOrderTab()) return;
    if (m_list->GetSelectedCount() == 0) {
        Box(LoadResString(IdsTmNoTradesSelected), {}, MB_OK | MB_ICONINFORMATION);
        return;
    }
    CTmChgSelectedTradesDlg dlg(this);
    // An account without a name would give a blank entry in the dialog's choice, so it is left
    // out.
    for (const auto& [name, account] : std::as_const(GlobalCache().m_accounts))
        if (!name.isEmpty()) dlg.m_accounts << name;
    dlg.m_accounts.sort();
    for (const auto& [name, comm] : GlobalCache().m_commissions)
        dlg.m_commSchedules << name;
    dlg.m_commSchedules.sort();
    // The executions are copied before the dialog: the rows may go while it is open.
    std::vector<CTradeUpdateItem> trades;
    for (const CTmTradeRow* row : m_list->SelectedTradeRows())
        if (row->Trade) trades.push_back(*row->Trade);
    m_list->HoldRows();
    const qintptr answer = DoModalDialog(dlg);
    if (m_list) m_list->ReleaseRows();
    if (answer != IDOK) return;
    TmCommands::TradeChange change;
    // Each value below travels with its own use flag, so the builder can tell a field the user
    // wants changed from one that merely holds the dialog's content.
    change.useAcct = dlg.m_bUseAcct;
    change.useClear = dlg.m_bUseClearable;
    change.useComm = dlg.m_bUseComm;
    change.usePrime = dlg.m_bUsePrime;
    change.useContra = dlg.m_bUseContra;
    change.acct = dlg.m_strAcct;
    // The three-way state of the dialog becomes a bool here: whatever is not ClearableYes counts
    // as no. The prime choice is treated the same way, so the use flags must be consulted before
    // these values mean anything.
    change.clear = dlg.m_nClearable == CTmChgSelectedTradesDlg::ClearableYes;
    change.comm = dlg.CommSchedule();
    change.prime = dlg.m_nPrime == CTmChgSelectedTradesDlg::PrimeYes;
    change.contraShown = dlg.m_strContra;
    // If the dialog finds no code for the contra, the text as typed is sent in its place.
    if (!dlg.ContraCode(change.contraSent)) change.contraSent = dlg.m_strContra;
    // Rights and origin are read once, before the loop. The pauses let other messages run, and
    // this way all requests of one batch still carry the same values.
    const bool manager = TmCommands::StationRightsNow().manager;
    const QString origin = OrderEntryWindowOps().OriginTraderId(true);
    int unchanged = 0;
    for (const CTradeUpdateItem& trade : trades) {
        CTradeMaintRqstMsg request;
        // An execution for which no request can be built is counted and skipped without a pause.
        // With five selected and two refused, three requests go out and the box after the loop
        // reports 2, once for the whole batch.
        if (!TmCommands::MakeTradeChange(trade, change, manager, origin, request)) {
            ++unchanged;
            continue;
        }
        request.m_SourceThreadId = ReceiverId();
        SendServerMsg(request);
        TmMaintSpace();
    }
    if (unchanged > 0)
        Box(TmCommands::FillCount(LoadResString(IdsTmUnableToMaintain), unchanged), {}, MB_OK | MB_ICONWARNING);
}

// Sends a close request for each selected order after a confirmation. It works on the order tabs
// only.
void CTradingMonitorFrame::CloseSelected()
{
    if (!m_list || !m_list->IsOrderTab()) return;
    const int selected = int(m_list->GetSelectedCount());
    if (selected == 0) {
        Box(LoadResString(IdsTmNoOrdersSelected), LoadResString(IdsTmNoOrdersSelectedCaption),
            MB_OK | MB_ICONINFORMATION);
        return;
    }
    // The second button, No, is the default, so pressing Enter by habit closes nothing. The list
    // is tested again in the same condition because the box runs a message loop.
    if (Box(TmCommands::FillCount(LoadResString(IdsTmCloseAsk), selected), LoadResString(IdsTmCloseCaption),
            MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES ||
        !m_list)
        return;
    // Copied by value, since the pause after each request lets updates in that may change or
    // remove the rows. Each request is thus built from the order as it stood when the loop began.
    std::vector<COrderUpdateItem> orders;
    for (const CTmOrderRow* row : m_list->SelectedOrderRows())
        if (row->Order) orders.push_back(*row->Order);
    // Every close carries the station's origin id.
    const QString origin = OrderEntryWindowOps().OriginName();
    for (const COrderUpdateItem& order : orders) {
        COrderMaintRqstMsg request;
        // An order that yields no close request is passed over without a message and without a
        // pause.
        if (!TmCommands::MakeCloseOrder(order, origin, request)) continue;
        request.m_SourceThreadId = ReceiverId();
        SendServerMsg(request);
        TmMaintSpace();
    }
}

// Turns the selected orders into a single request for one group. It needs an order tab and the
// station's group right; MakeOcoCreate judges the selection as a whole, and its result decides
// between sending and one of two messages.
void CTradingMonitorFrame::CreateOcoGroup()
{
    if (!m_list || !m_list->IsOrderTab() || !TmCommands::StationRightsNow().group) return;
    // Plain pointers are enough here: no dialog and no pause runs between collecting the orders
    // and building the request.
    std::vector<const COrderUpdateItem*> selected;
    for (const CTmOrderRow* row : m_list->SelectedOrderRows())
        selected.push_back(row->Order);
    const CSettingsStore* store = OrderEntryWindowOps().GetSettingsStore();
    COcoMaintRqstMsg request;
    // The partial-fill option counts as on only if a settings store exists and holds exactly 1;
    // without a store it is off.
    switch (TmCommands::MakeOcoCreate(selected, store && store->m_OcoPartFill == 1, OrderEntryWindowOps().OriginTraderId(false), request)) {
    case TmCommands::OcoResult::Invalid: Box(LoadResString(IdsTmOcoInvalid), {}, MB_OK | MB_ICONINFORMATION); return;
    case TmCommands::OcoResult::TooFew: Box(LoadResString(IdsTmOcoTwo), {}, MB_OK | MB_ICONINFORMATION); return;
    case TmCommands::OcoResult::Ok: break;
    }
    request.m_SourceThreadId = ReceiverId();
    SendServerMsg(request);
}

// Works like the creation of a group, with the same tab and right, but has a single refusal: if
// MakeOcoRemove does not accept the selection, one message is shown and nothing is sent.
void CTradingMonitorFrame::RemoveOcoGroup()
{
    if (!m_list || !m_list->IsOrderTab() || !TmCommands::StationRightsNow().group) return;
    std::vector<const COrderUpdateItem*> selected;
    for (const CTmOrderRow* row : m_list->SelectedOrderRows())
        selected.push_back(row->Order);
    COcoMaintRqstMsg request;
    if (!TmCommands::MakeOcoRemove(selected, OrderEntryWindowOps().OriginTraderId(false), request)) {
        Box(LoadResString(IdsTmOcoRemoveInvalid), {}, MB_OK | MB_ICONINFORMATION);
        return;
    }
    request.m_SourceThreadId = ReceiverId();
    SendServerMsg(request);
}

// Hands the focus window a symbol only when exactly one row is selected. With no row or several
// the symbol stays empty, and the switch is made all the same.
void CTradingMonitorFrame::SwitchToFocus()
{
    CWindowManager* manager = CWindowManager::Get();
    if (!m_list || !manager) return;
    QString symbol;
    if (m_list->GetSelectedCount() == 1) {
        const int mark = m_list->MarkedIndex();
        if (const CTmOrderRow* row = m_list->OrderRowAt(mark); row && row->Order)
            symbol = row->Order->m_Sym;
        else if (const CTmTradeRow* trade = m_list->TradeRowAt(mark); trade && trade->Trade)
            symbol = trade->Trade->m_Sym;
    }
    manager->SwitchToFocusWindow(nullptr, this, symbol);
}

// The flag chooses both the kind of legend and the member that goes with it, so the order legend
// and the trade legend are tracked apart.
void CTradingMonitorFrame::OpenLegend(bool trade)
{
    CTmAttribLegendDlg::Open(this, trade, trade ? m_tradeLegend : m_orderLegend);
}

// Runs the settings dialog on the list's own settings and layout. The takeOver step puts them into
// effect; it is handed to the dialog and also run once more after an accepted answer, before
// anything is saved.
void CTradingMonitorFrame::OpenSettings()
{
    if (!m_list) return;
    m_list->CaptureColumns();
    // A local copy of the font is edited. The list takes it only through takeOver, which holds it
    // by reference and must therefore not be kept beyond this function.
    QFont font = m_list->GetFont();
    const auto takeOver = [this, &font] {
        // This may run while the dialog is still open, when the list can already be gone.
        if (!m_list) return;
        m_list->SetFont(font);
        // The font is also stored in the settings, not just set on the control, so that the saves
        // below include it.
        m_list->Settings().HasFont = true;
        m_list->Settings().Font = LogFontFromFont(font);
        m_list->ApplySettings();
        m_list->SetupColumns();
        m_list->RefreshRows();
    };
    // Without an accepted answer this function neither applies nor saves anything further.
    if (!RunTmSettings(this, m_list->Settings(), m_list->Layout(), font, TmColumns::StationColumnRights(), takeOver))
        return;
    takeOver();
    // The window's own section, then the defaults of new windows (from "SingleMonitor-1" only).
    SaveSettings(false);
    SaveSettings(true);
}

// ------------------------------------------------------------------------------ the command table

void CTradingMonitorFrame::MapRowCommands()
{
    // Commands whose handler takes no argument are listed here; those that need one get their own
    // lambda further down. To add a row command, map its id here and, if it depends on the
    // selection or on rights, add the id to the enabling list at the end as well.
    const std::pair<UINT, void (CTradingMonitorFrame::*)()> plain[] = {
        {IdcTmChangeSelected, &CTradingMonitorFrame::ChangeSelected},
        {IdcTmQuickChange, &CTradingMonitorFrame::QuickChange},
        {IdcTmInPlaceReplace, &CTradingMonitorFrame::InPlaceReplace},
        {IdcTmQuickFill, &CTradingMonitorFrame::QuickFill},
        {IdcTmAllocate, &CTradingMonitorFrame::Allocate},
        {IdcTmMaintain, &CTradingMonitorFrame::Maintain},
        {IdcTmMaintainSelected, &CTradingMonitorFrame::MaintainSelected},
        {IdcTmCloseSelected, &CTradingMonitorFrame::CloseSelected},
        {IdcTmOcoCreate, &CTradingMonitorFrame::CreateOcoGroup},
        {IdcTmOcoRemove, &CTradingMonitorFrame::RemoveOcoGroup},
        {IdcTmStatus, &CTradingMonitorFrame::StatusOrders},
        {IdcTmFocus, &CTradingMonitorFrame::SwitchToFocus},
        {IdcTmSettings, &CTradingMonitorFrame::OpenSettings},
        {IdcTmCancel, &CTradingMonitorFrame::CancelMarked},
        {IdcTmCancelSelected, &CTradingMonitorFrame::CancelSelected},
        {IdcTmHistory, &CTradingMonitorFrame::ShowHistory},
    };
    // The handler is captured by an initializer because a structured binding cannot be captured by
    // its plain name in C++17. The copy also keeps the lambda independent of the local table,
    // which is gone when the command runs.
    for (const auto& [id, handler] : plain)
        MapCommand(id, [this, handler = handler] { (this->*handler)(); });
    MapCommand(IdcTmChange, [this] { ChangeOrder(false, 0); });
    // These commands share one handler; the id passed along tells CancelVisible which of them was
    // chosen.
    for (UINT id : std::initializer_list<UINT>{IdcTmCancelAll, IdcTmCancelBuy, IdcTmCancelSell, IdcTmCancelShort,
                                               IdcTmCancelSellShort, IdcTmCancelAccount, IdcTmCancelBoGroup})
        MapCommand(id, [this, id] { CancelVisible(id); });
    MapCommand(IdcTmOrderLegend, [this] { OpenLegend(false); });
    MapCommand(IdcTmTradeLegend, [this] { OpenLegend(true); });
    MapPrintCommands();
    // Enabling is worked out afresh at each update from CommandState, by the same
    // TmCommands::Enabled that QuickFill and Maintain ask again when they run. Without a list the
    // command is disabled and the state is not read. Focus, settings and the two legends are not
    // in this list and so get no such rule here.
    for (UINT id : std::initializer_list<UINT>{
             IdcTmChange,          IdcTmChangeSelected, IdcTmQuickChange,      IdcTmInPlaceReplace,  IdcTmQuickFill,
             IdcTmAllocate,        IdcTmMaintain,       IdcTmMaintainSelected, IdcTmCloseSelected,   IdcTmCancel,
             IdcTmCancelSelected,  IdcTmCancelAll,      IdcTmCancelBuy,        IdcTmCancelSell,      IdcTmCancelShort,
             IdcTmCancelSellShort, IdcTmCancelAccount,  IdcTmCancelBoGroup,    IdcTmOcoCreate,       IdcTmOcoRemove,
             IdcTmStatus,          IdcTmHistory,        IdcTmPriorDate,        IdcTmRemoveAllFilters})
        MapUpdateCommandUI(id,
                           [this, id](CCmdUI* ui) { ui->Enable(m_list && TmCommands::Enabled(id, CommandState())); });
}
