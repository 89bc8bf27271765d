// The trading monitor's commands on the selected orders: cancels, status, changes, price
// actions, the row menu with its quick action bar, hot keys and the order id message.
#include <QAbstractScrollArea>
#include <QCursor>
#include <QDateTime>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenu>
#include <QScreen>
#include <algorithm>
#include <functional>

#include "app/frames/ModalDialog.h"
#include "protocol/orders/TradeUpdateMsgs.h"
#include "app/frames/WindowManager.h"
#include "app/settings/SettingsStore.h"
#include "controls/JuxHeaderCtrl.h"
#include "controls/TmQuickChangeDlg.h"
#include "core/cache/BaseCache.h"
#include "core/cache/QuoteInfo.h"
#include "core/global/HotKeyRow.h"
#include "core/global/HotKeyTable.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/OrderRecordOps.h"
#include "core/global/SharedObjects.h"
#include "core/global/StationRights.h"
#include "platform/Resources.h"
#include "platformgui/HeaderCtrl.h"
#include "platformgui/Menu.h"
#include "platformgui/MessageBox.h"
#include "protocol/framework/MsgTypes.h"
#include "protocol/framework/ProtocolEnums.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/records/OrderIdMsgs.h"
#include "protocol/session/SessionMsgs.h"
#include "windows/monitor/TmChangeSelectedDlg.h"
#include "windows/monitor/TmCommandIds.h"
#include "windows/monitor/TmDlgActionBar.h"
#include "windows/monitor/TmIoiDlg.h"
#include "windows/monitor/TmLegendDlg.h"
#include "windows/monitor/TmList.h"
#include "windows/monitor/TmListIds.h"
#include "windows/monitor/TmWindowIds.h"
#include "windows/monitor/TradingMonitorFrame.h"

#include <QScopeGuard>
#include "platform/SteadyClock.h"

using namespace TmCommandIds;
using namespace TmWindowIds;
using TmCommands::IsWorking;

namespace {

// Settings for the questions and price step below, read afresh from the order entry window's store
// at each call. With no store, a static set of defaults, built once on the first call, is returned
// instead, so callers take the reference without a null test.
const CSettingsStore& TmCmdSettings()
{
    static const CSettingsStore defaults;
    const CSettingsStore* store = OrderEntryWindowOps().GetSettingsStore();
    return store ? *store : defaults;
}

QString TmCmdTraderId()
{
    return StationRights().m_cmdInfo.m_strPid;
}

// The clock for the deadlines of pending changes. Deadlines are both set and tested with it, so
// they must not be mixed with the server time that CommandState and the cancels use.
qint64 TmCmdNowMs()
{
    return SteadyClock::NowMSecs();
}

// The cached quote under the symbol qualified by its instrument, or null when the cache has none.
// ApplyPendingPriceActions takes null as "still waiting", and ApplyPriceAction hands it on to
// MakePriceAction, which accepts it.
const CQuoteItem* TmCmdQuoteOf(const COrderUpdateItem& order)
{
    return GlobalCache().FindQuoteInfoByKey(CBaseCache::QualifySymbol(order.m_Sym, order.m_Instrument));
}

} // namespace

// ------------------------------------------------------------------------------ helpers

int CTradingMonitorFrame::Box(const QString& text, const QString& caption, UINT type)
{
    // The message box serves events while it is open, so the rows are held for that time. The list
    // itself may still go, which is why it is tested again before the release. An empty caption
    // shows the window's type name.
    if (m_list) m_list->HoldRows();
    const int answer = ShowMessageBox(this, text, caption.isEmpty() ? TypeName() : caption, type);
    if (m_list) m_list->ReleaseRows();
    return answer;
}

// Without a SendOrderFn nothing is sent and the result is an empty string. The cancels, status
// requests and replaces in this file ignore the result; only the change dialog's host passes it
// on.
QString CTradingMonitorFrame::SendOrderMsg(COrderMsg& order, bool confirm)
{
    return SendOrderFn ? SendOrderFn(order, confirm) : QString();
}

bool CTradingMonitorFrame::SendServerMsg(CBaseMsg& msg)
{
    return SendToServerFn && SendToServerFn(msg);
}

// Finds a row again by record id after something has served events; the store keys rows by the id
// as decimal text, so 1234 is sought as "1234". The tab showing at the time of the call decides
// where it looks: the prior orders have a map of their own, and other tabs use the store's
// FindOrder. Null means that the order is not found there, and callers must then drop the action.
CTmOrderRow* CTradingMonitorFrame::FindOrderRow(qint32 recordId) const
{
    if (!m_list) return nullptr;
    const QString key = QString::number(recordId);
    if (m_list->Tab() == TmTabPriorOrders) {
        const auto& rows = m_list->Store().PriorOrderRows.rows;
        const auto it = rows.find(key);
        return it == rows.end() ? nullptr : it->second.get();
    }
    return m_list->Store().FindOrder(key);
}

// Takes plain values instead of an order, so that callers can send from copies after the row has
// gone. CancelMarked passes 0 as the side; the cancels of several orders pass 'X'.
void CTradingMonitorFrame::SendCancel(qint32 recordId, const QString& acct, char side, char instrument)
{
    COrderMsg cancel;
    cancel.AddMsgReason(MsgReasons::Cancel);
    cancel.m_Instrument = instrument;
    cancel.m_RecordId = recordId;
    cancel.m_Acct = acct;
    cancel.m_Side = side;
    SendOrderMsg(cancel, true);
}

// A snapshot for the availability rules. It holds pointers to the rows' orders, so take a new one
// for each decision and do not keep it across a dialog or message box.
TmCommands::State CTradingMonitorFrame::CommandState() const
{
    TmCommands::State s;
    // Without a list the defaults stand: no rows, no mark and no rights.
    if (!m_list) return s;
    s.tab = m_list->Tab();
    s.rowCount = m_list->RowCount();
    s.selectedCount = int(m_list->GetSelectedCount());
    const int mark = m_list->MarkedIndex();
    s.hasMark = mark >= 0;
    if (m_list->IsOrderTab()) {
        const CTmOrderRow* row = m_list->OrderRowAt(mark);
        s.markedRow = row != nullptr;
        s.marked = row ? row->Order : nullptr;
        // A row without an order still adds its null, so the vector keeps one entry per selected
        // row and readers must test each entry.
        for (const CTmOrderRow* selected : m_list->SelectedOrderRows())
            s.selected.push_back(selected->Order);
    } else {
        // On a trade tab only the existence of the marked row is recorded; marked and selected
        // stay empty.
        s.markedRow = m_list->TradeRowAt(mark) != nullptr;
    }
    s.changePending = !PendingChanges.empty();
    s.filterHasConditions = !m_list->Filter().Conditions().empty();
    s.serverTime = OrderRecordOps::ServerTime();
    s.rights = TmCommands::StationRightsNow();
    return s;
}

// ------------------------------------------------------------------------------ cancels

void CTradingMonitorFrame::CancelMarked()
{
    // Cancels the one order at the mark, whatever else is selected. MayCancel is asked before the
    // question, so that the trader is not asked in vain, and again after it.
    if (!m_list || !m_list->IsOrderTab()) return;
    const CTmOrderRow* row = m_list->OrderRowAt(m_list->MarkedIndex());
    if (!row || !TmCommands::MayCancel(row->Order, OrderRecordOps::ServerTime())) return;
    // Copied before the question, since the row pointer must not be used once events have been
    // served. The id is enough to find the row again.
    const qint32 recordId = row->Order->m_RecordId;
    if (TmCmdSettings().m_CxlConfirm) {
        const QString text = TmCommands::OrderQuestion(LoadResString(IdsTmCancelAsk), *row->Order);
        if (Box(text, LoadResString(IdsTmCancelCaption), MB_YESNO | MB_ICONQUESTION) != IDYES) return;
        // The question served the event loop: the order may have changed or gone.
        row = FindOrderRow(recordId);
        if (!row || !TmCommands::MayCancel(row->Order, OrderRecordOps::ServerTime())) return;
    }
    SendCancel(row->Order->m_RecordId, row->Order->m_Acct, 0, row->Order->m_Instrument);
}

namespace {
// An order to act on, copied before the first question or message.
struct TmCmdTarget {
    qint32 recordId;
    QString acct;
    char instrument;
};
} // namespace

// The selected working orders that are not legs; none: the trader is told so.
static std::vector<TmCmdTarget> TmCmdSelectedWorking(const CTmList& list)
{
    // Copies what a cancel or change needs, so the result outlives the rows and can be used after
    // a question. IsWorking stands before the leg test because that one dereferences the order.
    std::vector<TmCmdTarget> targets;
    for (const CTmOrderRow* row : list.SelectedOrderRows())
        if (IsWorking(row->Order) && !TmIsComplexLeg(*row->Order))
            targets.push_back({row->Order->m_RecordId, row->Order->m_Acct, row->Order->m_Instrument});
    return targets;
}

void CTradingMonitorFrame::CancelSelected()
{
    // Rows in the selection that are not working, or are legs, are left out without a word; the
    // message comes only when nothing remains. The count in the question is therefore that of the
    // orders to cancel and can be lower than the number of selected rows.
    if (!m_list || !m_list->IsOrderTab()) return;
    const std::vector<TmCmdTarget> targets = TmCmdSelectedWorking(*m_list);
    if (targets.empty()) {
        Box(LoadResString(IdsTmNoOpenSelected), {}, MB_OK | MB_ICONINFORMATION);
        return;
    }
    // The setting is tested first, so with it off no box is shown and the cancels go at once. The
    // second button is the default here, so Enter answers No, unlike in the question for a single
    // order.
    if (TmCmdSettings().m_MultiCxlConfirm &&
        Box(TmCommands::FillCount(LoadResString(IdsTmCancelSelectedAsk), qint64(targets.size())),
            LoadResString(IdsTmCancelSelectedCaption), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    for (const TmCmdTarget& t : targets)
        SendCancel(t.recordId, t.acct, 'X', t.instrument);
}

void CTradingMonitorFrame::CancelOrdersOfSelectedSymbols()
{
    // There is no test for an order tab, because the symbols may come from selected orders or from
    // selected executions.
    if (!m_list) return;
    // The distinct symbols of the selected rows with their instrument.
    QList<QPair<QString, char>> symbols;
    // Symbol and instrument together make the key: three selected rows of one symbol give one
    // entry if their instruments agree, and two entries if one of them differs. Empty symbols are
    // passed over.
    auto add = [&](const QString& sym, char instrument) {
        if (!sym.isEmpty() && !symbols.contains(qMakePair(sym, instrument))) symbols << qMakePair(sym, instrument);
    };
    for (const CTmOrderRow* row : m_list->SelectedOrderRows())
        if (row->Order) add(row->Order->m_Sym, row->Order->m_Instrument);
    for (const CTmTradeRow* row : m_list->SelectedTradeRows())
        if (row->Trade) add(row->Trade->m_Sym, row->Trade->m_Instrument);
    if (symbols.isEmpty()) {
        Box(LoadResString(TmListIds::IdsTmNoSymbolsSelected), {}, MB_OK | MB_ICONINFORMATION);
        return;
    }
    // The number in this question counts symbols, not orders: with 2 symbols that have 5 open
    // orders each it says 2, and up to 10 cancels follow.
    if (TmCmdSettings().m_MultiCxlConfirm &&
        Box(TmCommands::FillCount(LoadResString(TmListIds::IdsTmCancelSymbolsAsk), symbols.size()),
            LoadResString(TmListIds::IdsTmCancelSymbolsCaption), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    // Every account's open orders of the symbol on every side, shown or not.
    constexpr int everySide = 59;
    for (const auto& [sym, instrument] : symbols) {
        std::vector<COrderUpdateItem*> picked;
        // The cache fills the list of matching orders for one symbol at a time, and the cancels
        // are sent from that list. Selected rows supply only the symbols, so orders that the
        // filter hides are reached too.
        GlobalCache().CancelOrders(sym, everySide, QString(), instrument, nullptr, &picked);
        for (const COrderUpdateItem* o : picked)
            if (!TmIsComplexLeg(*o)) SendCancel(o->m_RecordId, o->m_Acct, 'X', instrument);
    }
}

void CTradingMonitorFrame::CancelVisible(UINT command)
{
    // The command's entry supplies its texts and says whether it needs a key. An unknown command
    // has no entry and does nothing.
    const TmCommands::CancelKind* kind = TmCommands::FindCancelKind(command);
    if (!m_list || !kind || !m_list->IsOrderTab()) return;
    QString key;
    if (kind->needsKey) {
        const int mark = m_list->MarkedIndex();
        // An account or group cancel takes its value from the marked row, and only while exactly
        // one row is selected, so that it is clear whose orders are meant.
        const CTmOrderRow* marked = m_list->GetSelectedCount() == 1 ? m_list->OrderRowAt(mark) : nullptr;
        if (!marked || !marked->Order) return;
        // The account belongs to the order, but the back-office group is kept on the row.
        key = command == IdcTmCancelAccount ? marked->Order->m_Acct : marked->BoGroup;
    }
    const bool byTrader = TmCmdSettings().m_CxlAllByTrader;
    const QString trader = TmCmdTraderId();
    std::vector<TmCmdTarget> targets;
    // Goes from the last row to the first, so with rows 0 to 2 the cancel of row 2 is sent first.
    // All targets are copied before the question, and only these are cancelled even if other rows
    // appear while it is open.
    for (int i = m_list->RowCount() - 1; i >= 0; --i) {
        const CTmOrderRow* row = m_list->OrderRowAt(i);
        if (row && TmCommands::CancelVisibleTakes(command, *row, key, byTrader, trader))
            targets.push_back({row->Order->m_RecordId, row->Order->m_Acct, row->Order->m_Instrument});
    }
    if (targets.empty()) {
        // The key goes into the text before FillCount sees it. For commands that need no key it is
        // empty.
        Box(TmCommands::FillCount(LoadResString(kind->noneText).replace(QLatin1String("%s"), key), 0), {},
            MB_OK | MB_ICONINFORMATION);
        return;
    }
    // FillCount fills both the count and the key of the question. The caption goes through it as
    // well, with a count of 0, to get its key.
    if (TmCmdSettings().m_MultiCxlConfirm &&
        Box(TmCommands::FillCount(LoadResString(kind->askText), qint64(targets.size()), key),
            TmCommands::FillCount(LoadResString(kind->caption), 0, key), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) !=
            IDYES)
        return;
    for (const TmCmdTarget& t : targets)
        SendCancel(t.recordId, t.acct, 'X', t.instrument);
}

// ------------------------------------------------------------------------------ status

void CTradingMonitorFrame::StatusOrders()
{
    if (!m_list || !m_list->IsOrderTab()) return;
    const bool confirm = TmCmdSettings().m_StatusConfirm;
    // Asks for the status of one order. The request names the order by record id, account and
    // instrument and changes nothing in it.
    auto status = [this](const COrderUpdateItem& o) {
        COrderMsg msg;
        msg.AddMsgReason(MsgReasons::Status);
        msg.m_Instrument = o.m_Instrument;
        msg.m_RecordId = o.m_RecordId;
        msg.m_Acct = o.m_Acct;
        SendOrderMsg(msg, true);
    };
    const int selected = int(m_list->GetSelectedCount());
    // Only station type 'S' with more than one selected row asks for all of them. Every other case
    // falls through to the marked row alone, even when several rows are selected.
    if (TmCommands::StationRightsNow().stationType == 'S' && selected > 1) {
        if (confirm && Box(TmCommands::FillCount(LoadResString(IdsTmStatusManyAsk), selected),
                           LoadResString(IdsTmStatusManyCaption), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
            return;
        // Whole orders are copied before the first request goes out, so the loop does not depend
        // on the rows while it sends. Unlike the cancels, this takes orders that are no longer
        // working too.
        std::vector<COrderUpdateItem> copies;
        for (const CTmOrderRow* row : m_list->SelectedOrderRows())
            if (row->Order) copies.push_back(*row->Order);
        for (const COrderUpdateItem& o : copies)
            status(o);
        return;
    }
    const CTmOrderRow* row = m_list->OrderRowAt(m_list->MarkedIndex());
    if (!row || !row->Order) return;
    // A copy, because the request is sent after the question and the row may be gone by then.
    const COrderUpdateItem order = *row->Order;
    if (confirm && Box(TmCommands::OrderQuestion(LoadResString(IdsTmStatusAsk), order), LoadResString(IdsTmStatusCaption),
                       MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    status(order);
}

// ------------------------------------------------------------------------------ changes

QString CTradingMonitorFrame::QuoteKeyOf(const QString& symbol)
{
    // Root and share class ("IBM@*", "BRK@B"), the form the quote servers key on.
    QString root, shareClass;
    COrderEntryWindowOps::SplitShareClass(symbol.trimmed(), root, shareClass);
    return root + u'@' + (shareClass.isEmpty() ? QStringLiteral("*") : shareClass);
}

// Registers or drops the level 1 quote of a symbol for this window. Each call with on must be
// paired with one without it for the same symbol; QuickChange does this with a scope guard.
void CTradingMonitorFrame::SubscribeQuote(const QString& symbol, bool on)
{
    const QString trimmed = symbol.trimmed();
    CWindowManager* manager = CWindowManager::Get();
    if (trimmed.isEmpty() || !manager) return;
    // Remembers the trimmed symbol of the last request, also when that request drops the quote. An
    // empty symbol or a missing window manager returns earlier and leaves the old value.
    QuoteSymbol = trimmed;
    QString root, shareClass;
    COrderEntryWindowOps::SplitShareClass(trimmed, root, shareClass);
    CQuoteRqstMsg request;
    request.m_Level = 1;
    request.m_Registering = on;
    request.m_SnapQuote = on;
    request.m_FundamentalData = 1;
    request.AddSymbol(root, shareClass.isEmpty() ? QStringLiteral("*") : shareClass);
    manager->SendQuoteRequest(request, this);
}

void CTradingMonitorFrame::ChangeOrder(bool newest, int focusPrice)
{
    // One change dialog at a time, and only with the station's right to change orders.
    if (!m_list || !TmCommands::StationRightsNow().change || m_change.IsOpen() || !m_list->IsOrderTab()) return;
    int index = m_list->MarkedIndex();
    if (newest) {
        // Takes the working order with the highest record id, ignoring the mark. Of 101, 104 and
        // 107, with 107 pending, it picks 104. If none fits, the index stays -1 and the row test
        // below ends the call. Since best starts at 0, an id must be positive to be picked.
        index = -1;
        qint32 best = 0;
        for (int i = 0; i < m_list->RowCount(); ++i) {
            const CTmOrderRow* row = m_list->OrderRowAt(i);
            const COrderUpdateItem* o = row ? row->Order : nullptr;
            if (IsWorking(o) && !TmIsComplexLeg(*o) && !TmCommands::IsPending(*o) && o->m_RecordId > best) {
                best = o->m_RecordId;
                index = i;
            }
        }
    }
    const CTmOrderRow* row = m_list->OrderRowAt(index);
    if (!row || !IsWorking(row->Order)) return;
    const COrderUpdateItem& order = *row->Order;
    // Orders with this flag are changed in the algo order entry, not in the change dialog.
    if (order.m_OrderFlags & 0x4000) {
        OrderRecordOps::OpenAlgoOrderEntry(order);
        return;
    }
    // A spread's legs, in record order, are replaced before the parent.
    QList<int> legs;
    if (TmIsSpreadParent(order)) {
        // Today's and prior spreads are kept apart, so the tab decides which map is searched. The
        // parent's batch id leads to its legs.
        const CTmRowStore::Spreads& spreads =
            m_list->Tab() == TmTabPriorOrders ? m_list->Store().PriorSpreads : m_list->Store().TodaySpreads;
        if (const auto it = spreads.legs.find(order.m_BatchId); it != spreads.legs.end())
            for (const CTmOrderRow* leg : it->second)
                if (leg->Order) legs << leg->Order->m_RecordId;
        std::sort(legs.begin(), legs.end());
    }
    CTmChangeOrder::Host host;
    host.parent = this;
    host.sender = this;
    host.settings = OrderEntryWindowOps().GetSettingsStore();
    host.subscribeQuote = [this](const QString& symbol, bool on) { SubscribeQuote(symbol, on); };
    // The dialog sends through the frame's own method, so its replaces take the same route as the
    // other commands.
    host.send = [this](COrderMsg& msg, bool confirm) { return SendOrderMsg(msg, confirm); };
    // Taken before Run, which is the last point at which the order reference may be read. After it
    // the row is looked up again by this id.
    const qint32 recordId = order.m_RecordId;
    m_list->HoldRows();
    const CTmChangeOrder::Result result = m_change.Run(host, recordId, focusPrice, legs);
    if (m_list) m_list->ReleaseRows();
    // The dialog can end by handing the order to the algo order entry. The order is then read
    // afresh, and nothing opens if it has gone in the meantime.
    if (result == CTmChangeOrder::Result::Algo)
        if (const CTmOrderRow* again = FindOrderRow(recordId); again && again->Order)
            OrderRecordOps::OpenAlgoOrderEntry(*again->Order);
}

void CTradingMonitorFrame::ChangeSelected()
{
    // A batch that still waits for quotes blocks the next one, because all pending changes share a
    // single mode and offset.
    if (!m_list || !m_list->IsOrderTab() || !PendingChanges.empty()) return;
    const std::vector<TmCmdTarget> targets = TmCmdSelectedWorking(*m_list);
    if (targets.empty()) {
        Box(LoadResString(IdsTmNoOpenSelected), {}, MB_OK | MB_ICONINFORMATION);
        return;
    }
    CTmChangeSelectedDlg dlg(this);
    // A price step of 0 or less in the settings would be no step, so 0.01 takes its place; a
    // setting of 0.05 is used as it is.
    dlg.m_dStep = TmCmdSettings().m_PriceInc > 0 ? TmCmdSettings().m_PriceInc : 0.01;
    m_list->HoldRows();
    const qintptr answer = DoModalDialog(dlg);
    if (m_list) m_list->ReleaseRows();
    if (answer != IDOK || !m_list) return;
    // Mode and offset are kept in the frame, not in the pending entries. ApplyPriceAction reads
    // them when a change is sent, not when it is queued.
    PriceMode = dlg.m_nPriceChoice;
    PriceOffset = dlg.m_dIncrement;
    QStringList symbols;
    // One deadline for the whole batch, so all its orders stop waiting at the same moment.
    const qint64 deadline = TmCmdNowMs() + PendingQuoteWaitMs;
    for (const TmCmdTarget& t : targets) {
        // The targets were copied before the dialog; orders that have since gone or stopped
        // working are dropped here and do not count as failed.
        const CTmOrderRow* row = FindOrderRow(t.recordId);
        if (!row || !IsWorking(row->Order)) continue;
        PendingChanges.push_back({t.recordId, t.instrument, deadline});
        // Complex orders are changed without a quote, and a symbol shared by several orders is
        // requested once.
        if (!TmCommands::IsComplexOrder(*row->Order) && !symbols.contains(row->Order->m_Sym)) symbols << row->Order->m_Sym;
    }
    if (PendingChanges.empty()) return;
    // With nothing to wait for, the whole batch is applied now, and false means that orders
    // without a quote are tried too. Otherwise the entries stay in PendingChanges until
    // ApplyPendingPriceActions finds their quote or their deadline passes.
    if (PriceMode == TmCommands::ModeOwnPrice || symbols.isEmpty() || !CWindowManager::Get())
        ApplyPendingPriceActions(false);
    else
        RequestPendingQuotes(symbols);
}

void CTradingMonitorFrame::RequestPendingQuotes(const QStringList& symbols)
{
    RequestQuotes(symbols, true, QStringLiteral("*"), [](CQuoteRqstMsg& request) {
        request.m_FundamentalData = 1;
        request.m_RqstId = PendingQuotesRqstId;
    });
}

// A price button of the action bar, for one order. It uses the same queue and the same mode and
// offset as ChangeSelected.
void CTradingMonitorFrame::BarPriceAction(qint32 recordId, int mode, double offset)
{
    const CTmOrderRow* row = FindOrderRow(recordId);
    if (!row || !row->Order) return;
    PriceMode = mode;
    PriceOffset = offset;
    // Bid, Ask and MKT of a plain order wait for the order's quote.
    if (mode == TmCommands::ModeOwnPrice || TmCommands::IsComplexOrder(*row->Order)) {
        // These cases need no quote, so the order is changed at once without the queue, and a
        // refusal is reported as one order.
        if (!ApplyPriceAction(recordId, row->Order->m_Instrument))
            Box(TmCommands::FillCount(LoadResString(IdsTmUnableToChange), 1), {}, MB_OK | MB_ICONWARNING);
        return;
    }
    PendingChanges.push_back({recordId, row->Order->m_Instrument, TmCmdNowMs() + PendingQuoteWaitMs});
    RequestPendingQuotes({row->Order->m_Sym});
    // If the quote is already cached, the change goes out now; otherwise the entry stays queued.
    ApplyPendingPriceActions(true);
}

// Sends the pending changes that are ready. With onlyQuoted, an entry is left in place until its
// order has a quote or its deadline has passed; without it, everything is tried and the queue is
// emptied.
void CTradingMonitorFrame::ApplyPendingPriceActions(bool onlyQuoted)
{
    int failed = 0;
    const qint64 now = TmCmdNowMs();
    // Walks backwards so that entries can be erased on the way. With A, B, C, erasing C returns
    // the end, and the next step back lands on B. The entry is copied first because the erase
    // destroys it.
    for (auto it = PendingChanges.end(); it != PendingChanges.begin();) {
        --it;
        const PendingChange pending = *it;
        const CTmOrderRow* row = FindOrderRow(pending.recordId);
        const COrderUpdateItem* order = row ? row->Order : nullptr;
        // A complex order counts as quoted straight away. An order that has gone does not, so its
        // entry stays until the deadline and is then counted as failed.
        const bool quoted = order && (TmCommands::IsComplexOrder(*order) || TmCmdQuoteOf(*order));
        // A quote that never comes ends the wait: the order counts as not changed.
        const bool expired = now >= pending.deadline;
        if (onlyQuoted && !quoted && !expired) continue;
        // Erased before the replace is sent, so an entry is tried once and never again. An expired
        // entry is tried as well, with a null quote if none came, and counts as failed if no
        // replace can be made.
        it = PendingChanges.erase(it);
        if (!order || !ApplyPriceAction(pending.recordId, pending.instrument)) ++failed;
    }
    // One message for all failures, shown after the loop: the box serves events, and those may
    // change the queue that the loop walks.
    if (failed > 0) Box(TmCommands::FillCount(LoadResString(IdsTmUnableToChange), failed), {}, MB_OK | MB_ICONWARNING);
}

// True means that the replace was built and passed to SendOrderMsg, not that it was accepted. The
// instrument argument is not read, since the order supplies its own.
bool CTradingMonitorFrame::ApplyPriceAction(qint32 recordId, char)
{
    const CTmOrderRow* row = FindOrderRow(recordId);
    if (!row || !row->Order) return false;
    COrderMsg replace;
    if (!TmCommands::MakePriceAction(*row->Order, PriceMode, PriceOffset, TmCmdQuoteOf(*row->Order), replace))
        return false;
    SendOrderMsg(replace, true);
    return true;
}

void CTradingMonitorFrame::QuickChange()
{
    TmCommands::State state = CommandState();
    // m_quickChange points to the open dialog, so a second call while it is open ends here.
    if (m_quickChange || !TmCommands::Enabled(IdcTmQuickChange, state)) return;
    const int index = m_list->MarkedIndex();
    const CTmOrderRow* row = m_list->OrderRowAt(index);
    if (!row || !IsWorking(row->Order) || TmIsComplexLeg(*row->Order)) return;
    const qint32 recordId = row->Order->m_RecordId;
    SubscribeQuote(row->Order->m_Sym, true);
    // A copy, because QuoteSymbol changes with any later subscription and the guard must drop the
    // symbol that was subscribed here. The guard covers every return below.
    const QString subscribed = QuoteSymbol;
    // The quote goes once the replace has gone (its checks read it).
    const auto unsubscribe = qScopeGuard([this, subscribed] { SubscribeQuote(subscribed, false); });
    CTmQuickChangeDlg dlg(this);
    dlg.SetOrder(row->Order, TmCmdSettings());
    if (QAbstractScrollArea* area = m_list->GetScrollArea()) {
        const QRect rect = m_list->GetItemRect(index);
        // The row's rectangle is in viewport coordinates; the dialog is placed on the screen, so
        // the corner is converted.
        dlg.m_rcAnchor = QRect(area->viewport()->mapToGlobal(rect.topLeft()), rect.size());
    }
    const QFont font = m_list->GetFont();
    dlg.m_pFont = &font;
    // Lets OnOrderIdMsg close the dialog when its order changes. The dialog is a local, so the
    // pointer must be cleared as soon as the modal loop ends.
    m_quickChange = &dlg;
    // The rows stay (the dialog reads the order) while it is open.
    m_list->HoldRows();
    const qintptr answer = DoModalDialog(dlg);
    if (m_list) m_list->ReleaseRows();
    m_quickChange = nullptr;
    if (answer != IDOK || !m_list) return;
    // The dialog's values are applied to the order as it is now, not as it was when the dialog
    // opened. If it is no longer working, nothing is sent.
    row = FindOrderRow(recordId);
    if (!row || !IsWorking(row->Order)) return;
    // A replace with the same quantity and price is not sent; the trader is told so instead.
    if (CTmQuickChangeDlg::IsUnchanged(*row->Order, dlg.m_nQty, dlg.m_dPrice)) {
        Box(LoadResString(IdsTmQuickNoChange), LoadResString(IdsTmQuickChangeCaption), MB_OK | MB_ICONWARNING);
        return;
    }
    COrderMsg replace;
    CTmQuickChangeDlg::MakeReplace(*row->Order, dlg.m_nQty, dlg.m_dPrice, replace);
    SendOrderMsg(replace, true);
}

void CTradingMonitorFrame::InPlaceReplace()
{
    if (!TmCommands::Enabled(IdcTmInPlaceReplace, CommandState())) return;
    const CTmOrderRow* row = m_list->OrderRowAt(m_list->MarkedIndex());
    if (!row || !row->Order) return;
    COrderMsg replace;
    TmCommands::MakeInPlaceReplace(*row->Order, replace);
    SendOrderMsg(replace, true);
}

// ------------------------------------------------------------------------------ the order id message

void CTradingMonitorFrame::OnOrderIdMsg(const COrderIdMsg& msg)
{
    // Dialogs that are open on this order are closed first, because they show values from before
    // the change; only then does the list update its row.
    m_change.CloseForOrder(msg.m_RecordId);
    if (m_quickChange) m_quickChange->CloseForOrder(msg.m_RecordId);
    if (m_list) m_list->OnOrderRecordChanged(msg.m_RecordId);
    // Goes to the store directly, not through FindOrderRow, so the result does not depend on the
    // tab that is showing.
    const CTmOrderRow* row = m_list ? m_list->Store().FindOrder(QString::number(msg.m_RecordId)) : nullptr;
    if (!row || !row->Order || !CTmIoiDlg::IsIoiTrigger(msg, *row->Order)) return;
    // The message is only a reference, so its id is copied before the dialog serves events.
    const qint32 recordId = msg.m_RecordId;
    CTmIoiDlg dlg(*row->Order, this);
    m_list->HoldRows();
    const qintptr answer = DoModalDialog(dlg);
    if (m_list) m_list->ReleaseRows();
    if (answer != IDOK || !m_list) return;
    row = m_list->Store().FindOrder(QString::number(recordId));
    // The order may have been filled or cancelled while the dialog was open; a firm order is made
    // only from one that still works.
    if (!row || !IsWorking(row->Order)) return;
    COrderMsg firm;
    CTmIoiDlg::MakeFirmOrder(*row->Order, firm);
    SendOrderMsg(firm, true);
}

// ------------------------------------------------------------------------------ the row menu

void CTradingMonitorFrame::ShowRowMenu(QPoint screen)
{
    CMenu menu;
    if (!m_list || !menu.LoadMenu(IdrTmRowMenu)) return;
    const int mark = m_list->MarkedIndex();
    const CTmOrderRow* orderRow = m_list->IsOrderTab() ? m_list->OrderRowAt(mark) : nullptr;
    const CTmTradeRow* tradeRow = m_list->IsOrderTab() ? nullptr : m_list->TradeRowAt(mark);
    char instrument = 0;
    if (orderRow && orderRow->Order) instrument = orderRow->Order->m_Instrument;
    else if (tradeRow && tradeRow->Trade) instrument = tradeRow->Trade->m_Instrument;
    else return;
    // The menu resource holds one popup per kind of instrument: 'O' takes popup 1, 'F' 2, 'X' 3,
    // and any other value 0.
    const int popupIndex = instrument == 'F' ? 2 : instrument == 'O' ? 1 : instrument == 'X' ? 3 : 0;
    CMenu* popup = menu.GetSubMenu(popupIndex);
    if (!popup) return;
    const TmCommands::State state = CommandState();
    // Entries that need manager mode are removed, not greyed. This comes before the update pass,
    // which then sees only what is left.
    if (!state.rights.manager)
        for (UINT id : {UINT(IdcTmQuickFill), UINT(IdcTmCloseSelected), UINT(IdcTmCancelBoGroup)})
            popup->DeleteMenu(id, MF_BYCOMMAND);
    if (state.tab != TmTabAllOrders) popup->DeleteMenu(IdcTmAllocate, MF_BYCOMMAND);
    popup->ModifyMenu(IdcTmMaintain, MF_BYCOMMAND | MF_STRING, IdcTmMaintain,
                      LoadResString(m_list->IsOrderTab() ? IdsTmMaintainOrder : IdsTmMaintainTrade));
    // The account and group names are shown only when a cancel for this row is available;
    // otherwise the %s is filled with nothing.
    const bool forThis = TmCommands::Enabled(IdcTmCancelAccount, state) && orderRow && orderRow->Order;
    popup->ModifyMenu(IdcTmCancelAccount, MF_BYCOMMAND | MF_STRING, IdcTmCancelAccount,
                      QString(LoadResString(IdsTmAccountOrders)).replace(QLatin1String("%s"), forThis ? orderRow->Order->m_Acct : QString()));
    popup->ModifyMenu(IdcTmCancelBoGroup, MF_BYCOMMAND | MF_STRING, IdcTmCancelBoGroup,
                      QString(LoadResString(IdsTmBoGroupOrders)).replace(QLatin1String("%s"), forThis ? orderRow->BoGroup : QString()));
    // The submenus' entries too.
    std::function<void(CMenu*)> update = [&](CMenu* m) {
        // An id of 0xFFFFFFFF marks an entry that opens a submenu, and the function calls itself
        // for that one. It is a std::function because a plain lambda cannot name itself.
        m->UpdateCmdUI(this, true);
        for (int i = 0; i < m->GetMenuItemCount(); ++i)
            if (CMenu* sub = m->GetMenuItemID(i) == 0xFFFFFFFF ? m->GetSubMenu(i) : nullptr) update(sub);
    };
    update(popup);

    bool barShown = false;
    int menuTop = screen.y();
    if (m_actionBar && m_list->Settings().ActionPopup && orderRow) {
        CTmActionDlg::State barState;
        barState.selectedRows = state.selectedCount;
        barState.priceActionPending = !PendingChanges.empty();
        // The array counts from 0, so index 3 is the fourth feature word.
        barState.features4 = StationRights().m_stationCfg.m_features[3];
        barState.serverTime = OrderRecordOps::ServerTime();
        if (m_actionBar->UpdateButtons(orderRow->Order, barState)) {
            const QScreen* at = QGuiApplication::screenAt(screen);
            // If no screen contains the point, a square of 65536 pixels from the origin stands in,
            // so the placing still has bounds to work with.
            const QRect virt = at ? at->virtualGeometry() : QRect(0, 0, 1 << 16, 1 << 16);
            const QRect rect = m_actionBar->GetWindowRect();
            // Showing the bar and giving the focus back to the list could deactivate it. Hiding is
            // therefore switched off until both are done, or the bar could vanish at once.
            m_actionBar->m_bHideOnDeactivate = false;
            m_actionBar->MoveWindow(QRect(CTmActionDlg::PlaceAbove(screen, rect.size(), virt), rect.size()));
            m_actionBar->ShowWindow(SW_SHOWNOACTIVATE);
            m_list->SetFocus();
            m_actionBar->m_bHideOnDeactivate = true;
            barShown = true;
            // The menu is not on the screen yet, so its height comes from the size hint. MenuTop
            // uses it to place the menu in relation to the bar.
            if (const QMenu* shown = popup->GetQMenu())
                menuTop = CTmActionDlg::MenuTop(screen, shown->sizeHint().height(), m_actionBar->GetWindowRect(), virt);
        }
    }
    // The rows stay held from the opening of the menu until its command has run, so the command
    // meets the rows that the menu was built for.
    m_list->HoldRows();
    const UINT id = popup->TrackPopupMenu(TPM_LEFTBUTTON | TPM_RETURNCMD, screen.x(), menuTop, this);
    // A click on the bar also ends the menu. With the mouse over the bar it must stay, so that its
    // button can still act; anywhere else it goes away with the menu.
    if (barShown && m_actionBar && !m_actionBar->GetWindowRect().contains(QCursor::pos()))
        m_actionBar->ShowWindow(SW_HIDE);
    // The menu returns the chosen id, or 0 when it is dismissed. SendMessage waits for the command
    // to finish, which may include dialogs, so the list is tested again before the release.
    if (id) SendMessage(WM_COMMAND, id, 0);
    if (m_list) m_list->ReleaseRows();
}

// ------------------------------------------------------------------------------ hot keys

bool CTradingMonitorFrame::RunHotKey(UINT id)
{
    // Hot keys come in two ranges of command ids, and those of the second lie OffsetCommand above
    // the plain ones; subtracting it gives the id under which the row is stored.
    const CHotKeyTable& table = GlobalHotKeyTable();
    const bool plain = table.IsHotKeyCommand(id);
    if (!plain && !table.IsOffsetHotKeyCommand(id)) return false;
    const CHotKeyRow* key = table.FindRow(plain ? id : id - CHotKeyTable::OffsetCommand);
    if (key && key->Type == CHotKeyRow::TypeSpecial && m_list) RunHotKeyAction(key->Action);
    // An id in either range counts as handled even if it has no row or its row is not of the
    // special type, so OnCommand does not pass it on.
    return true;
}

void CTradingMonitorFrame::RunHotKeyAction(int action)
{
    if (!m_list) return;
    // Actions 9 to 12: one marked working order on an order tab, not pending cancel, not a leg.
    const auto markedOk = [this](bool replacing) {
        // A cancel may still go to an order with a pending replace, but a second change may not;
        // the replacing argument adds that test.
        if (!m_list->IsOrderTab() || m_list->GetSelectedCount() != 1) return false;
        const CTmOrderRow* row = m_list->OrderRowAt(m_list->MarkedIndex());
        const COrderUpdateItem* o = row ? row->Order : nullptr;
        if (!IsWorking(o) || o->m_Status == OrderStatus::PendingCancel || TmIsComplexLeg(*o)) return false;
        return !replacing || o->m_Status != OrderStatus::PendingReplace;
    };
    switch (action) {
    case 9:
    case 10:
        if (markedOk(false)) CancelMarked();
        break;
    case 11:
        // Actions 11 and 12 open the same dialog and differ only in the focus argument, 0 or 1.
        if (markedOk(true)) ChangeOrder(false, 0);
        break;
    case 12:
        if (markedOk(true)) ChangeOrder(false, 1);
        break;
    case 16: {
        CGeneralMsg general;
        general.m_Action = 14;
        SendServerMsg(general);
        break;
    }
    // These keys do not ask Enabled first; CancelVisible itself tests the tab and reports when
    // there is nothing to cancel.
    case 22: CancelVisible(IdcTmCancelAll); break;
    case 23: CancelVisible(IdcTmCancelBuy); break;
    case 24: CancelVisible(IdcTmCancelSell); break;
    case 25: CancelVisible(IdcTmCancelShort); break;
    case 26: CancelVisible(IdcTmCancelSellShort); break;
    case 34: QuickChange(); break;
    case 35: m_list->Filter().ToggleFilter(); break;
    case 66: CancelOrdersOfSelectedSymbols(); break;
    default: OrderEntryWindowOps().RunHotKeyAction(action, this); break;
    }
}

void CTradingMonitorFrame::OnClientCommand9()
{
    ActivateFrame();
    // Opens the newest changeable order, not the marked one. This command and the next differ only
    // in the focus argument.
    ChangeOrder(true, 1);
}

void CTradingMonitorFrame::OnClientCommand10()
{
    ActivateFrame();
    ChangeOrder(true, 0);
}

void CTradingMonitorFrame::OnClientCommand13()
{
    ActivateFrame();
    if (m_list && m_list->Tab() != TmTabOpenOrders) SelectTab(TmTabOpenOrders);
}

void CTradingMonitorFrame::OnLoginStarting()
{
    // An open change does not carry over into a new login.
    m_change.Abandon();
}

void CTradingMonitorFrame::OnHeaderMouse(UINT code, QPoint at, QPoint screen)
{
    QMainWindow* main = GetMainWindow();
    if (!main || !m_list) return;
    // A move on the header means that the mouse has left the rows, so their hover state is
    // dropped.
    if (code == HeaderMouseMove) m_list->ForgetHover();
    if (code == HeaderRButtonDown) {
        CHeaderView* view = m_list->GetHeaderCtrl()->GetHeaderView();
        // The column is noted at the press, because the mouse may be over another one at the
        // release, and the menu must belong to the column that was pressed.
        m_headerPressPosition = view ? view->logicalIndexAt(at.x()) : -1;
        m_drag.Press(*main, screen);
    } else if (code == HeaderMouseMove && m_drag.Active()) {
        // While the right button is held, the header serves as a handle for dragging the main
        // window.
        m_drag.Move(*main, screen);
    } else if (code == HeaderRButtonUp && m_drag.Active() && m_drag.Release(screen)) {
        // Release is called only for an active drag, and its result decides whether the header
        // menu opens.
        ShowHeaderMenu(m_headerPressPosition, screen);
    }
}

bool CTradingMonitorFrame::OnCommand(WPARAM wParam, LPARAM lParam)
{
    CHeaderCtrl* header = m_list ? m_list->GetHeaderCtrl() : nullptr;
    const UINT code = HIWORD(wParam);
    if (header && LOWORD(wParam) == UINT(header->GetDlgCtrlID()) &&
        (code == HeaderRButtonDown || code == HeaderMouseMove || code == HeaderRButtonUp)) {
        // The casts to short keep the sign: a position left of the header, such as 0xFFFB, must
        // become -5 and not 65531.
        const QPoint at(short(LOWORD(lParam)), short(HIWORD(lParam)));
        OnHeaderMouse(code, at, header->ClientToScreen(at));
        return true;
    }
    // Hot keys are tried before the base class, so an id in their ranges never reaches the
    // ordinary command handling.
    if (RunHotKey(UINT(wParam & 0xFFFF))) return true;
    return CBaseFrame::OnCommand(wParam, lParam);
}
