#include "windows/charts/OrderHistoryFrame.h"

#include <QDate>

#include "app/frames/WindowManager.h"
#include "core/cache/WindowHost.h"
#include "core/global/OrderEntryWindowOps.h"
#include "platform/Resources.h"
#include "platform/WallClock.h"
#include "platformgui/MessageBox.h"
#include "protocol/framework/MsgTypes.h"
#include "windows/charts/ChartsIds.h"
#include "windows/charts/SmallIds.h"
#include "windows/charts/LogEvents.h"

using namespace ChartsIds;
using namespace SmallIds;

namespace {

int OpenHistoryWindows(const COrderHistoryFrame* self)
{
    int n = 0;
    if (CWindowManager* manager = CWindowManager::Get())
        manager->ForEachFrame([&](CBaseFrame* frame) {
            if (frame != self && frame->WindowType() == COrderHistoryFrame::WindowType) ++n;
        });
    return n;
}

const CLogFrame::CKind kOrderHistory{IdrOhMenu, IdrOhListMenu,  false,          "Sort",
                                     true,      IdsOhReportAll, IdsOhReportSel, IdsOhCaption};

} // namespace

COrderHistoryFrame::COrderHistoryFrame() : CLogFrame(kOrderHistory)
{
    m_nWindowType = WindowType;
    m_firstOfType = OpenHistoryWindows(this) == 0;
}

COrderHistoryFrame::~COrderHistoryFrame()
{
    if (m_subscribed) Register(false);
}

QList<int> COrderHistoryFrame::UpdateTypes(char instrument)
{
    switch (instrument) {
    case 'B': return {MsgTypes::BulletOrderUpdateMsg};
    case 'F': return {MsgTypes::FuturesOrderUpdateMsg, MsgTypes::FuturesTradeUpdateMsg};
    case 'O': return {MsgTypes::OptionsOrderUpdateMsg, MsgTypes::OptionsTradeUpdateMsg};
    case 'X': return {MsgTypes::ForexOrderUpdateMsg, MsgTypes::ForexTradeUpdateMsg};
    default: return {MsgTypes::OrderUpdateMsg, MsgTypes::TradeUpdateMsg};
    }
}

void COrderHistoryFrame::TakeOpenValues(const CWindowOpenArgs& args, bool afterFirstUpdate)
{
    if (afterFirstUpdate) return;
    m_orderRecordId = args.values.value(0);
    m_basketRecordId = args.values.value(1);
    m_instrument = char(args.values.value(2));
}

// The size always comes from the section; its place only for the first of these windows.
void COrderHistoryFrame::Place()
{
    int v[4];
    if (ReadWindowPosNumbers(SectionFile(), v) && v[2] > v[0] && v[3] > v[1]) {
        const QPoint topLeft(v[0], v[1]);
        PlaceWindowAt(QSize(v[2] - v[0], v[3] - v[1]), m_firstOfType ? &topLeft : nullptr);
        if (!m_firstOfType) PlaceByCascade();
    } else {
        PlaceWindowAt(QSize(560, 300), nullptr);
        PlaceByCascade();
    }
}

void COrderHistoryFrame::InitFrame()
{
    // Every open is a new window, asked for from another one: it comes to the front.
    if (CWindowManager* manager = CWindowManager::Get()) manager->BringToFront(this);
    SetFrameTitle(StationName());
    if (m_list) m_list->SetFocus();
    Register(true);
    if (m_orderRecordId > 0 || m_basketRecordId > 0) RequestHistory();
}

// ------------------------------------------------------------------------------- server data

void COrderHistoryFrame::Register(bool registering)
{
    Subscribe(registering, QList<int>{MsgTypes::LogMsg} + UpdateTypes(m_instrument));
}

void COrderHistoryFrame::RequestHistory()
{
    CLogListRqstMsg request;
    request.m_Instrument = m_instrument == 'E' ? 0 : m_instrument;
    request.m_Station = StationName();
    request.m_Date = WallClock::Today().toString(QStringLiteral("yyyyMMdd"));
    request.m_OrderRecordId = m_orderRecordId;
    request.m_BasketRecordId = m_basketRecordId;
    request.m_Origin = IsOriginPrivileged();
    request.m_SourceThreadId = ReceiverId();
    OrderEntryWindowOps().SendToServer(request);
}

void COrderHistoryFrame::OnRequestReply(CBaseMsg& msg)
{
    auto* reply = dynamic_cast<CLogListRplyMsg*>(&msg);
    if (msg.GetType() == MsgTypes::LogListRqstMsg || (reply && !msg.m_rejectReasons.isEmpty())) {
        ShowMessageBox(this, LoadResString(IdsOhRejected), LoadResString(IdsOhCaption), MB_OK | MB_ICONWARNING);
        return;
    }
    if (reply) LoadReply(*reply);
}

void COrderHistoryFrame::LoadReply(CLogListRplyMsg& reply)
{
    m_rows.Clear();
    ShowRows();
    for (CLogItem* item = reply.GetFirstItem(); item; item = reply.GetNextItem())
        if (!item->m_LogMsg.isEmpty()) m_rows.Add(*item, true);
    SortRows();
}

void COrderHistoryFrame::OnServerMessage(CBaseMsg& msg, void*)
{
    CLogItem row;
    if (!LogEvents::RowOf(msg, row)) return;
    const auto mine = [this](qint32 order, qint32 basket) {
        return (m_orderRecordId > 0 && order == m_orderRecordId) ||
               (m_basketRecordId > 0 && basket == m_basketRecordId);
    };
    switch (LogEvents::KindOf(msg.GetType())) {
    case LogEvents::OrderUpdate:
    case LogEvents::Execution:
    case LogEvents::LogEntry:
        if (!mine(row.m_OrderRecordId, row.m_BasketRecordId)) return;
        break;
    case LogEvents::BasketUpdate:
        if (m_basketRecordId <= 0 || row.m_BasketRecordId != m_basketRecordId) return;
        break;
    default: return;
    }
    AddLogItem(row, false);
}
