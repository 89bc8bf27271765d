/*
 * Feeds one list from two sources: pages of today's records requested from the server, and live
 * messages that LogEvents::LogRow turns into rows. InitFrame subscribes and calls Reload, which
 * sends the first request; each full reply then triggers the next request from AddReplyItems until
 * a short page ends the chain and the rows are sorted. The m_notification flag, fixed in OnCreate,
 * selects the message types, the title and the section name, and turns the page requests off.
 */
#include "windows/charts/ActLogFrame.h"

#include <QDate>
#include <QDateTime>

#include "app/frames/WindowManager.h"
#include "core/cache/BaseCache.h"
#include "core/global/DisplayNames.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/OrderRecordOps.h"
#include "core/global/SharedObjects.h"
#include "core/global/StationRights.h"
#include "platform/Resources.h"
#include "platform/WallClock.h"
#include "platformgui/Cursor.h"
#include "platformgui/Menu.h"
#include "platformgui/MessageBox.h"
#include "protocol/framework/MsgTypes.h"
#include "protocol/session/SessionMsgs.h"
#include "windows/charts/ChartsIds.h"
#include "windows/charts/SmallIds.h"

using namespace ChartsIds;
using namespace SmallIds;

namespace {

// Both variants hand this same table to the base class, the notification log included.
const CLogFrame::CKind kActivityLog{IdrAlMenu, IdrAlListMenu,  true,           "AllSort",
                                    false,     IdsAlReportAll, IdsAlReportSel, IdsAlCaption};

} // namespace

CActLogFrame::CActLogFrame() : CLogFrame(kActivityLog)
{
    // Only a starting value: OnCreate reads m_nWindowType, so a creator that wants the
    // notification log must set the other type before then.
    m_nWindowType = ActivityLogType;
    MapCommand(IdcAlHistory, [this] { OpenRow(); });
    MapUpdateCommandUI(IdcAlHistory, [this](CCmdUI* ui) { ui->Enable(CanOpenHistory()); });
}

CActLogFrame::~CActLogFrame()
{
    // Unsubscribes with the list chosen by m_notification, which matches the subscription because
    // the flag doesn't change after OnCreate.
    if (m_subscribed) Register(false);
}

QList<int> CActLogFrame::SubscribedTypes(bool notification)
{
    QList<int> types{MsgTypes::LogMsg,
                     MsgTypes::OrderUpdateMsg,
                     MsgTypes::TradeUpdateMsg,
                     MsgTypes::FuturesOrderUpdateMsg,
                     MsgTypes::FuturesTradeUpdateMsg,
                     MsgTypes::OptionsOrderUpdateMsg,
                     MsgTypes::OptionsTradeUpdateMsg,
                     MsgTypes::ForexOrderUpdateMsg,
                     MsgTypes::ForexTradeUpdateMsg,
                     MsgTypes::BulletOrderUpdateMsg};
    if (notification) types << MsgTypes::OrderMsg << MsgTypes::BasketOrderMsg;
    return types;
}

// Built anew for every live message, so the order desk right is the one in force at that moment.
// The functions capture nothing and so hold no pointer to a frame.
LogEvents::CContext CActLogFrame::SessionContext()
{
    LogEvents::CContext context;
    context.canUseOrderDesk = StationRights().CanUseOrderDesk();
    context.realDest = [](const QString& dest, char instrument) {
        return OrderRecordOps::GetRealDest(dest, instrument);
    };
    context.rejectReason = [](const CBaseMsg& order) {
        return order.m_rejectReasons.isEmpty() ? QString() : CDisplayNames::GetRejectReasonText(order);
    };
    context.serverNow = [] {
        CWindowManager* manager = CWindowManager::Get();
        // Without a window manager the local clock stands in for the server's. The result has 14
        // digits, as in 20240102093000.
        const qint64 now = manager ? manager->ServerTime() : WallClock::NowSecs();
        return QDateTime::fromSecsSinceEpoch(now).toString(QStringLiteral("yyyyMMddHHmmss"));
    };
    return context;
}

int CActLogFrame::OnCreate()
{
    // Set before the base class runs, because FixedSection and the title depend on it.
    m_notification = m_nWindowType == NotificationLogType;
    return CLogFrame::OnCreate();
}

void CActLogFrame::Place()
{
    PlaceFromWindowPos(QSize(560, 300));
}

void CActLogFrame::SetFrameTitle(const QString& text)
{
    CBaseFrame::SetFrameTitle(text + LoadResString(m_notification ? IdsNlTitleSuffix : IdsAlTitleSuffix));
}

void CActLogFrame::InitFrame()
{
    ReadRestoredKeys();
    SetFrameTitle(StationName());
    if (m_list) m_list->SetFocus();
    // Subscribing before the first page is requested leaves no gap between the history and the
    // live events.
    Register(true);
    Reload();
}

void CActLogFrame::Register(bool registering)
{
    Subscribe(registering, SubscribedTypes(m_notification));
}

void CActLogFrame::Reload()
{
    m_rows.Clear();
    ShowRows();
    // Record ids are walked from one end: newest first starts at the largest qint32 and goes down,
    // oldest first starts at 0 and goes up. In the notification log the call returns at once, so a
    // reload there only empties the list.
    RequestLog(m_rows.NewestFirst() ? 2147483647 : 0);
}

void CActLogFrame::RequestLog(qint32 start)
{
    if (m_notification) return;
    CLogListRqstMsg request;
    request.m_Instrument = 'A';
    request.m_Station = StationName();
    request.m_Date = WallClock::Today().toString(QStringLiteral("yyyyMMdd"));
    request.m_RqstType = m_rows.NewestFirst() ? '<' : '>';
    request.m_LogRecordId = start;
    request.m_RecordCnt = PageSize;
    // The direction and the day are read again for every page, not kept from the first one.
    request.m_Origin = IsOriginPrivileged();
    request.m_SourceThreadId = ReceiverId();
    m_lastStart = start;
    m_lastType = request.m_RqstType;
    // A request that couldn't be sent leaves the frame not loading, since no reply will come to
    // clear the flag.
    m_loading = OrderEntryWindowOps().SendToServer(request);
}

void CActLogFrame::OnRequestReply(CBaseMsg& msg)
{
    auto* reply = dynamic_cast<CLogListRplyMsg*>(&msg);
    // The load fails in two ways: the request itself comes back, or a reply carries reject
    // reasons. Rows from earlier pages stay in the list, and the flag is cleared before the
    // message box holds up the code.
    if (msg.GetType() == MsgTypes::LogListRqstMsg || (reply && !msg.m_rejectReasons.isEmpty())) {
        m_loading = false;
        ShowMessageBox(this, LoadResString(IdsOhRejected), LoadResString(IdsAlCaption), MB_OK | MB_ICONWARNING);
        return;
    }
    if (reply && !m_notification) AddReplyItems(*reply);
}

void CActLogFrame::AddReplyItems(CLogListRplyMsg& reply)
{
    CWaitCursor wait;
    // A page as long as requested may have more behind it. With 500 records, two pages of 250 each
    // lead to another request and the third, empty reply ends the load. The test for more than 0
    // items keeps an empty reply from counting as full when the requested count is 0.
    const bool full = reply.GetItemCount() > 0 && reply.GetItemCount() >= reply.m_RqstRecordCnt;
    qint32 last = 0;
    for (CLogItem* item = reply.GetFirstItem(); item; item = reply.GetNextItem()) {
        // Taken from records without text too, or the next page would start too early and bring
        // them again.
        last = item->m_RecordId;
        if (!item->m_LogMsg.isEmpty()) m_rows.Add(*item, true);
    }
    if (full) {
        // Rows went to the end: the ones the trader picked meanwhile stay picked.
        UpdateRowCount([](int row) { return row; });
        // Sets m_loading again by itself; sorting waits for the last page.
        RequestLog(last);
        return;
    }
    m_loading = false;
    SortRows();
    // With the oldest first, the newest records are at the bottom, so the list scrolls there.
    if (!m_rows.NewestFirst() && m_rows.Count() > 0) m_list->EnsureVisible(m_rows.Count() - 1);
}

void CActLogFrame::OnServerMessage(CBaseMsg& msg, void*)
{
    CLogItem row;
    // LogRow returns false for a message that makes no row in this variant.
    if (LogEvents::LogRow(msg, m_notification, SessionContext(), row)) AddLogItem(row, false);
}

bool CActLogFrame::CanOpenHistory() const
{
    if (!m_list || m_list->GetSelectedCount() != 1) return false;
    const int row = m_list->GetNextItem(-1, LVNI_SELECTED);
    if (row < 0 || row >= m_rows.Count()) return false;
    // A log record with neither an order nor a basket has no history to open.
    return m_rows.At(row).m_OrderRecordId > 0 || m_rows.At(row).m_BasketRecordId > 0;
}

bool CActLogFrame::OpenRow()
{
    // The menu item is disabled by the same test, but this method is also reached from the list,
    // and the test is what keeps the index passed to At in range.
    if (!CanOpenHistory()) return false;
    const CLogItem& item = m_rows.At(m_list->GetNextItem(-1, LVNI_SELECTED));
    OrderEntryWindowOps().OpenOrderHistoryWindow(item.m_OrderRecordId, item.m_BasketRecordId, item.m_Instrument);
    return true;
}
