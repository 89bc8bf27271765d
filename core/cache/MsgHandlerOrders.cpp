// CMsgHandler: order and execution updates with their notices, log, acknowledgement
// and order id messages, and the order and execution lists block by block.
#include "core/cache/BaseCache.h"
#include "core/cache/ItemInfo.h"
#include "core/cache/MsgHandler.h"
#include "core/cache/RegBase.h"
#include "core/cache/WindowHost.h"
#include "core/global/Global.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/orders/TradeUpdateMsgs.h"
#include "protocol/records/OrderIdMsgs.h"
#include "protocol/session/LogMsgs.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "protocol/texts/Formatting.h"
#include "protocol/texts/OrderTexts.h"

namespace {
const QString kOrdersMisc = QStringLiteral("OES-Misc");
const QString kGeneral = QStringLiteral("General");
const QString kPriceChanged = QStringLiteral("ORDER PRICE CHANGED");
const QString kFixApiHeading = QStringLiteral("Note:  FIX API order.  Need to contact client!");
// Tested against the order flags of an update. Together with the SwipeSuppress setting it silences
// the alert and reject notices of swipe children.
constexpr qint32 kOrdersSwipeChild = 0x100000;
// Holds back the desk notice of a new order only. A pending cancel or replace is still announced.
constexpr qint32 kNoDeskNotice = 0x400;
constexpr qint32 kStagedChildrenKept = 0x200000; // account Flags2

// The text must begin with the phrase in this exact case. The phrase further along in a text does
// not count.
bool StartsWithPriceChanged(const QString& text)
{
    return text.size() >= kPriceChanged.size() && QStringView(text).left(kPriceChanged.size()) == kPriceChanged;
}
} // namespace

// The resource text wins. The English text, read as UTF-8, stands in when the resource gives an
// empty one.
QString CMsgHandler::NoticeText(quint32 id, const char* english)
{
    const QString text = LoadResString(id);
    return text.isEmpty() ? QString::fromUtf8(english) : text;
}

int CMsgHandler::Setting(const char* section, const char* key, int defaultValue)
{
    return m_global.GetWindowHost().ReadSettingInt(QLatin1String(section), QLatin1String(key), defaultValue);
}

// Fills in only heading, text and title. Callers set icon, colours, side and the single flag
// afterwards where they need them.
CReportNotice CMsgHandler::MessageNotice(quint32 headingId, const char* heading, const QString& text, quint32 titleId,
                                         const char* title)
{
    CReportNotice notice;
    notice.heading = NoticeText(headingId, heading);
    notice.text = text;
    notice.title = NoticeText(titleId, title);
    return notice;
}

void CMsgHandler::NotifyReject(const CReportNotice& notice)
{
    // An empty requester tests as false, so the notice takes the ordinary report window.
    NotifyReject(notice, CRequester());
}

void CMsgHandler::NotifyReject(const CReportNotice& notice, const CRequester& over)
{
    // The sound comes before the box setting is read, so switching RejectBox off still leaves the
    // beep and the sound, which have settings of their own.
    BeepAndSound("RejectBeep", "RejectSound", "RejectWavFile");
    if (!Setting("OES-Misc", "RejectBox", 1)) return;
    // With a requester the notice is shown modeless over that client or window.
    if (over)
        m_global.GetWindowHost().ShowReportModeless(over.client, over.window, notice);
    else
        m_global.GetWindowHost().ShowReportWindow(notice);
}

void CMsgHandler::BeepAndSound(const char* beepKey, const char* soundKey, const char* fileKey)
{
    CWindowHost& host = m_global.GetWindowHost();
    // Beep and sound are separate settings, both off by default. With both on and no file named,
    // the host beeps twice: once here and once in place of the file.
    if (Setting("General", beepKey, 0)) host.Beep();
    if (!Setting("General", soundKey, 0)) return;
    const QString file = host.ReadSettingString(kGeneral, QLatin1String(fileKey));
    if (file.isEmpty())
        host.Beep();
    else
        host.PlaySoundFile(file);
}

void CMsgHandler::ShowAlertNotice(const QString& text, qint32 flags, bool single)
{
    CReportNotice notice;
    notice.text = text;
    notice.title = QStringLiteral("Log Message With Alert Received");
    notice.icon = NoticeIcons::Exclamation;
    notice.hasBackground = true;
    notice.single = single;
    // Bit 0x4 only changes the heading and the colour. Whether there is a notice at all is decided
    // by the caller: flags 0x5 pass the 0x1 test in NotifyLogText and then get the FIX API heading
    // here.
    if (flags & 0x4) {
        notice.heading = kFixApiHeading;
        notice.background = 0x0072E4;
    } else {
        notice.background = 0x4040FF;
    }
    m_global.GetWindowHost().ShowReportWindow(notice);
}

// Tells whether an update may go into the cache yet. Once the list is complete, any record id may.
// While it loads, only ids up to the last one loaded may: with 500 as the last id, 480 is applied
// and 501 is not. Before the list is requested, or for an instrument without an index, the answer
// is false.
bool CMsgHandler::IsApplied(char instrument, qint32 recordId, bool orders) const
{
    const CListProgress& lists = m_global.GetCache().Lists();
    if (orders) {
        const int i = CBaseCache::OrderIndex(instrument);
        // The index must be tested first, because it is -1 for an unknown instrument and is used
        // on the arrays right after.
        return i >= 0 &&
               (lists.m_orderListComplete[i] || (lists.m_orderListRequested[i] && recordId <= lists.m_lastOrderId[i]));
    }
    const int i = CBaseCache::TradeIndex(instrument);
    return i >= 0 &&
           (lists.m_tradeListComplete[i] || (lists.m_tradeListRequested[i] && recordId <= lists.m_lastTradeId[i]));
}

void CMsgHandler::OnOrderUpdate(COrderUpdateMsg* update, char instrument)
{
    if (update->m_SubType == 'J' && update->m_Type == 'O')
        m_global.WriteLog(QStringLiteral("Order rejected(RecID %1): %2").arg(update->m_RecordId).arg(update->m_LogMsg));
    CBaseCache& cache = m_global.GetCache();
    // An update proves that the server has the order, so this is done even when the update is not
    // applied below.
    cache.ConfirmOrderOnWire(update->m_TempId);
    // An update of an order sent from here re-keys it even while the list still loads:
    // otherwise its TempId entry would stay behind as a phantom open order.
    if (IsApplied(instrument, update->m_RecordId, true) || cache.HasSentOrder(*update, instrument)) {
        // Queued inside the check, so automation clients see no event for an update that the cache
        // did not take.
        m_global.GetAutomationHost().QueueOrderUpdateEvent(*update);
        // Held while the receivers have it: one may run a dialog in which the cache lets go of it.
        COrderHold order = cache.HoldOrder(cache.UpdateOrder(*update, instrument));
        if (instrument == 'E' || instrument == 'O') cache.OnSwipeChildDone(*update);
        m_global.DistributeToSubscribers(*update, order.Get());
    }
    // The account's highest order sequence, whether the update was taken or not.
    if (instrument == 'E') {
        // Only a higher number is stored, so an update that arrives late cannot lower the maximum:
        // after 120, an update with 118 changes nothing. An account without totals is skipped.
        const auto it = cache.m_accountTotals.find(QStringView(update->m_Acct));
        if (it != cache.m_accountTotals.end() && it->second && update->m_SeqNo > it->second->m_maxSeqNo)
            it->second->m_maxSeqNo = update->m_SeqNo;
    }
    // Notices do not depend on whether the update was applied, so a rejection that arrives while
    // the list still loads is shown too.
    NotifyOrderUpdate(update);
}

void CMsgHandler::OnBulletOrderUpdate(COrderUpdateMsg* update)
{
    CBaseCache& cache = m_global.GetCache();
    // Same rule as for other orders, but without an automation event, a log line or a call of
    // NotifyOrderUpdate.
    if (IsApplied('B', update->m_RecordId, true) || cache.HasSentOrder(*update, 'B')) {
        COrderHold order = cache.HoldOrder(cache.UpdateOrder(*update, 'B'));
        m_global.DistributeToSubscribers(*update, order.Get());
    }
    const bool locate = update->HasReason(MsgReasons::LocateOffer) || update->HasReason(MsgReasons::LocateReject) ||
                        update->HasReason(MsgReasons::LocatePending);
    // The offer is shown only at the station whose name matches this trader's id, even if the
    // update was not applied above.
    if (locate && update->m_Station == m_global.GetTraderId()) m_global.GetWindowHost().ShowLocateOffer(*update);
}

void CMsgHandler::OnTradeUpdate(CTradeUpdateMsg* update, char instrument)
{
    // This check stands before everything else: a trade with an unsound field is logged by the
    // cache and goes no further, so it gives no event, no cache entry and no notice.
    if (const QString bad = UnsoundTradeField(*update); !bad.isEmpty()) {
        m_global.GetCache().LogUnsoundTrade(*update, bad);
        return;
    }
    // The symbol, price and account go in through one arg call, which fills them in a single pass.
    // In separate calls, a percent sign and digit in a symbol could be taken for the next
    // placeholder.
    m_global.WriteLog(QStringLiteral("Execution(RecID %1): %2 %3 %4 %5 %6")
                          .arg(update->m_OrderRecordId)
                          .arg(GetExecSideText(char16_t(update->m_Side)))
                          .arg(update->m_Qty)
                          .arg(update->m_Sym, FormatDoubleGrouped(update->m_ExecPrice, false), update->m_Acct));
    // There is no exception for orders sent from here, as order updates have: a trade beyond the
    // loaded part of the list is not applied, but still gets its notices.
    if (IsApplied(instrument, update->m_RecordId, false)) {
        m_global.GetAutomationHost().QueueTradeUpdateEvent(*update);
        CTradeUpdateItem* trade = m_global.GetCache().UpdateTrade(*update);
        m_global.DistributeToSubscribers(*update, trade);
    }
    NotifyTradeUpdate(update);
}

void CMsgHandler::NotifyOrderUpdate(COrderUpdateMsg* update)
{
    CWindowHost& host = m_global.GetWindowHost();
    // Suppression is on by default for a swipe child. It covers the alert box and the reject
    // notice, not the price change notice or the desk notice.
    const bool swipeQuiet = (update->m_OrderFlags & kOrdersSwipeChild) && Setting("OES-Misc", "SwipeSuppress", 1);
    if (!update->m_LogMsg.isEmpty()) NotifyLogText(update->m_LogMsg, update->m_Flags, false, swipeQuiet);
    const bool toDesk = m_global.GetRoutedDest(update->m_Dest, update->m_Instrument) == QLatin1String("DESK");
    if (update->m_SubType != 'J') {
        const qint32 st = update->m_Status;
        // Desk notices are for orders without a parent, at a station that may use the order desk,
        // and only in these three states. With flag 0x400, a new order stays quiet while its later
        // pending cancel is announced.
        const bool due = m_global.CanUseOrderDesk() && toDesk && update->m_ParentRecordId <= 0 &&
                         (st == OrderStatus::PendingCancel || st == OrderStatus::PendingReplace ||
                          (st == OrderStatus::New && !(update->m_OrderFlags & kNoDeskNotice)));
        if (due) {
            BeepAndSound("DeskBeep", "DeskSound", "DeskWavFile");
            // The message first, the order's line under it.
            if (Setting("General", "DeskBox", 0))
                host.ShowReportWindow(MessageNotice(IDS_NOTICE_DESK, "The following DESK order update has arrived:",
                                                    update->m_LogMsg, IDS_NOTICE_DESK_TITLE, "DESK Order Update"));
        }
    } else if (update->m_Type == 'O' && !swipeQuiet) {
        CReportNotice notice = MessageNotice(IDS_NOTICE_ORDER_REJECTED, "The following order has been rejected:",
                                             update->m_LogMsg, IDS_NOTICE_ORDER_REJECTED_TITLE, "Order Rejected");
        notice.hasBackground = true;
        notice.background = 0x006060;
        notice.single = true;
        NotifyReject(notice);
    }
    // A finished desk order: its staged children go, for an account that keeps them.
    if (toDesk && update->m_LvsQty < 1) {
        // Reached by rejected updates as well, since the test is only the desk destination and a
        // remaining quantity below 1. An unknown account leaves the staged orders alone.
        CBaseCache& cache = m_global.GetCache();
        const CAcctItem* account = cache.FindAccount(update->m_Acct);
        if (account && (account->m_Flags2 & kStagedChildrenKept)) cache.DeleteStagedOrdersOfParent(update->m_RecordId);
    }
}

void CMsgHandler::NotifyTradeUpdate(CTradeUpdateMsg* update)
{
    CWindowHost& host = m_global.GetWindowHost();
    // The sound does not wait for the popup setting, which is off by default. The two are switched
    // separately.
    BeepAndSound("TradeBeep", "TradeSound", "TradeWavFile");
    if (Setting("General", "TradePopup", 0)) {
        CReportNotice notice = MessageNotice(IDS_NOTICE_EXECUTION, "The following execution has been reported:",
                                             update->m_LogMsg, IDS_NOTICE_EXECUTION_TITLE, "Execution Report");
        notice.icon = NoticeIcons::Information;
        // The side is handed to the notice only for subtype N. Other subtypes keep the notice's
        // default.
        if (update->m_SubType == 'N') notice.side = update->m_Side;
        host.ShowReportWindow(notice);
    }
    if (!update->m_LogMsg.isEmpty()) NotifyLogText(update->m_LogMsg, update->m_Flags, false);
}

void CMsgHandler::OnLog(CLogMsg* msg)
{
    // A message without text ends here, so it is neither stored nor distributed, even for type R.
    if (msg->m_LogMsg.isEmpty()) return;
    // An order's log goes with the cache's item of it.
    if (msg->m_Type == 'R') m_global.DistributeToSubscribers(*msg, m_global.GetCache().StoreLogItem(*msg));
    NotifyLogText(msg->m_LogMsg, msg->m_Flags, true);
}

void CMsgHandler::NotifyLogText(const QString& text, qint32 flags, bool single, bool alertQuiet)
{
    // The alert bit decides alone. If it is set and the alert box is off or quieted, nothing is
    // shown, even when the text begins with the price change phrase.
    if (flags & 0x1) {
        if (!alertQuiet && Setting("OES-Misc", "AlertBox", 0)) ShowAlertNotice(text, flags, single);
    } else if (Setting("OES-Misc", "PriceChangeBox", 1) && StartsWithPriceChanged(text)) {
        CReportNotice notice;
        notice.text = text;
        notice.title = QStringLiteral("Order Price Changed");
        m_global.GetWindowHost().ShowReportWindow(notice);
    }
}

void CMsgHandler::OnAck(CBaseMsg* msg)
{
    // Replies of other types come through here too, and the cast picks out the real
    // acknowledgements. Their cancel records are created before the routing, so a requester that
    // looks in the cache finds them.
    if (auto* ack = dynamic_cast<CAckMsg*>(msg)) m_global.GetCache().CreateCxlInfosForAck(*ack);
    if (msg->m_DestThreadId != 0) m_global.RouteReplyToRequester(*msg);
}

void CMsgHandler::OnOrderId(COrderIdMsg* msg)
{
    // The cache learns the order id first, so that event clients and subscribers which look up the
    // order work with the updated entry.
    m_global.GetCache().ApplyOrderId(*msg);
    if (msg->m_MsgConfirm != 0) m_global.GetAutomationHost().QueueOrderConfirmEvent(*msg);
    m_global.DistributeToSubscribers(*msg, nullptr);
}
