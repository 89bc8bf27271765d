// CMsgHandler: the two entry points and the switch by message type.
#include "core/cache/MsgHandler.h"

#include <typeinfo>
#include <unistd.h>

#include "core/cache/BaseCache.h"
#include "core/global/Global.h"
#include "protocol/MsgFactory.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/accounts/PositionMsgs.h"
#include "protocol/accounts/StationConfigMsgs.h"
#include "protocol/accounts/StationMsgs.h"
#include "protocol/admin/AcctMaintMsgs.h"
#include "protocol/admin/CommMsgs.h"
#include "protocol/admin/InterestRateMsgs.h"
#include "protocol/admin/RiskListMsgs.h"
#include "protocol/admin/TradePointMsgs.h"
#include "protocol/admin/MailMsgs.h"
#include "protocol/records/PropDestMsgs.h"
#include "protocol/marketdata/BookMsgs.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/marketinfo/AlertMsgs.h"
#include "protocol/marketinfo/ChartMsgs.h"
#include "protocol/marketinfo/NewsMsgs.h"
#include "protocol/marketinfo/ScannerMsgs.h"
#include "protocol/marketinfo/SymbolMsgs.h"
#include "protocol/marketinfo/TopTenMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/orders/TradeUpdateMsgs.h"
#include "protocol/records/BasketMsgs.h"
#include "protocol/records/OrderIdMsgs.h"
#include "protocol/session/LogMsgs.h"
#include "protocol/session/SessionMsgs.h"
#include "platform/MessageIds.h"
#include "protocol/transport/DataSocket.h"

using namespace MsgTypes;

namespace {
// General message actions that act on the whole session: ending the program, the
// cancel-all requests and the clock offsets.
bool IsSessionAction(int action)
{
    switch (action) {
    case 1:
    case 73:
    case 75:
    case 90000:
    case 90016: return true;
    default: return false;
    }
}
} // namespace

CMsgHandler::CMsgHandler(CGlobal& global) : m_global(global) {}

CMsgHandler::~CMsgHandler() = default;

qint64 CMsgHandler::TakeQueuedCount()
{
    return std::exchange(m_queuedCount, 0);
}

bool CMsgHandler::IsSessionMessage(const CBaseMsg& msg) const
{
    switch (msg.GetType()) {
    case LoginMsg:
    case ConnectInfoMsg:
    case StationConfigMsg:
    case StationUpdateMsg:
    case AcctUpdateMsg:
    case RiskUpdateMsg: return true;
    case GeneralMsg:
        if (const auto* g = dynamic_cast<const CGeneralMsg*>(&msg)) return IsSessionAction(g->m_Action);
        return false;
    default: return false;
    }
}

void CMsgHandler::DropForeignSessionMessage(const CBaseMsg& msg, const QString& from)
{
    m_global.WriteLog(QStringLiteral("%1 from %2 dropped: session messages come from the data server only")
                          .arg(MsgTypeName(msg.GetType()), from));
}

void CMsgHandler::HandleMessage(CBaseMsg* received, CDataSocket* link)
{
    if (!received) return;
    if (link && !link->m_peerIdentified && received->GetType() != IdentifyMsg && m_global.IsClientSocket(link)) {
        // Nothing of a local program counts before it has said what it is.
        if (link->m_droppedBeforeIdentify++ == 0)
            m_global.WriteLog(QStringLiteral("%1 from %2:%3 dropped: the local client has not identified")
                                  .arg(MsgTypeName(received->GetType()), link->m_peerIp)
                                  .arg(link->m_peerPort));
        return;
    }
    bool decoded = true;
    std::unique_ptr<CBaseMsg> typed = m_global.CreateMessageOfType(*received, link, &decoded);
    // What does not decode is logged and reported there, and never acted on.
    if (!decoded) return;
    CBaseMsg* msg = typed ? typed.get() : received;
    if (!(link && link == m_global.GetDataSocket()) && IsSessionMessage(*msg)) {
        DropForeignSessionMessage(*msg, link ? QStringLiteral("%1:%2").arg(link->m_peerIp).arg(link->m_peerPort)
                                             : QStringLiteral("an unknown link"));
        return;
    }
    DispatchSingle(msg, link);
}

void CMsgHandler::DispatchSingle(CBaseMsg* msg, CDataSocket* link)
{
    const int type = msg->GetType();
    // A reply to the main program's own request (stamped with its thread's id) is for
    // the handlers, not for one requester.
    if (msg->m_DestThreadId != 0 && msg->m_DestThreadId != qint32(gettid())) {
        switch (type) {
        case LoginMsg:
        case LogoutMsg:
        case IdentifyMsg:
        case OrderMsg:
        case StationListRplyMsg:
        case AckMsg:
        case OrderQueryRplyMsg:
        case TradeQueryRplyMsg:
        case BasketOrderMsg: break;
        default: m_global.RouteReplyToRequester(*msg); return;
        }
    }
    switch (type) {
    case LoginMsg: OnLoginReply(static_cast<CLoginMsg*>(msg), link); break;
    case LogoutMsg: OnLogout(static_cast<CLogoutMsg*>(msg), link, nullptr); break;
    case OrderUpdateMsg: OnOrderUpdate(static_cast<COrderUpdateMsg*>(msg), 'E'); break;
    case OptionsOrderUpdateMsg: OnOrderUpdate(static_cast<COrderUpdateMsg*>(msg), 'O'); break;
    case FuturesOrderUpdateMsg: OnOrderUpdate(static_cast<COrderUpdateMsg*>(msg), 'F'); break;
    case ForexOrderUpdateMsg: OnOrderUpdate(static_cast<COrderUpdateMsg*>(msg), 'X'); break;
    case BulletOrderUpdateMsg: OnBulletOrderUpdate(static_cast<COrderUpdateMsg*>(msg)); break;
    case TradeUpdateMsg: OnTradeUpdate(static_cast<CTradeUpdateMsg*>(msg), 'E'); break;
    case OptionsTradeUpdateMsg: OnTradeUpdate(static_cast<CTradeUpdateMsg*>(msg), 'O'); break;
    case FuturesTradeUpdateMsg: OnTradeUpdate(static_cast<CTradeUpdateMsg*>(msg), 'F'); break;
    case ForexTradeUpdateMsg: OnTradeUpdate(static_cast<CTradeUpdateMsg*>(msg), 'X'); break;
    case OrderListRplyMsg: OnOrderListRply(static_cast<COrderListRplyMsg*>(msg)); break;
    case TradeListRplyMsg: OnTradeListRply(static_cast<CTradeListRplyMsg*>(msg)); break;
    case LogMsg: OnLog(static_cast<CLogMsg*>(msg)); break;
    case AckMsg: OnAck(msg); break;
    case OrderIdMsg: OnOrderId(static_cast<COrderIdMsg*>(msg)); break;
    case OrderMsg:
        if (auto* order = dynamic_cast<COrderMsg*>(msg)) OnOrder(order, link);
        break;
    case OrderQueryRplyMsg: OnOrderQueryRply(msg); break;
    case TradeQueryRplyMsg: OnTradeQueryRply(msg); break;
    case BasketOrderMsg:
        if (auto* basket = dynamic_cast<CBasketOrderMsg*>(msg)) OnBasketOrder(basket, link);
        break;
    case BasketUpdateMsg:
        if (auto* update = dynamic_cast<CBasketUpdateMsg*>(msg)) OnBasketUpdate(update);
        break;
    case StationConfigMsg: OnStationConfig(static_cast<CStationConfigMsg*>(msg), link); break;
    case PositionMsg: OnPosition(static_cast<CPositionMsg*>(msg), link); break;
    case PositionRplyMsg: OnPositionRply(static_cast<CPositionRplyMsg*>(msg), link); break;
    case PositionRqstMsg: OnPositionRqst(static_cast<CPositionRqstMsg*>(msg), link); break;
    case QuoteRqstMsg:
        if (auto* rqst = dynamic_cast<CQuoteRqstMsg*>(msg)) OnClientQuoteRequest(rqst, link);
        break;
    // ---- accounts and administration
    case AcctRplyMsg: OnAcctRply(static_cast<CAcctRplyMsg*>(msg), link); break;
    case AcctRqstMsg: OnAcctRqst(static_cast<CAcctRqstMsg*>(msg), link); break;
    case AcctUpdateMsg: OnAcctUpdate(static_cast<CAcctMaintRqstMsg*>(msg), link); break;
    case CommListRplyMsg: OnCommListRply(static_cast<CCommListRplyMsg*>(msg), link); break;
    case InterestRateRplyMsg: OnInterestRateRply(static_cast<CInterestRateRplyMsg*>(msg), link); break;
    case InterestRateMaintRplyMsg: OnInterestRateMaintRply(static_cast<CInterestRateMaintRplyMsg*>(msg)); break;
    case EpUpdateMsg: OnEpUpdate(msg); break;
    case EpMaintRplyMsg: OnEpMaintRply(static_cast<CEpMaintRplyMsg*>(msg)); break;
    case RiskListRplyMsg: OnRiskListRply(static_cast<CRiskListRplyMsg*>(msg), link); break;
    case RiskUpdateMsg: OnRiskUpdate(static_cast<CAcctMaintRqstMsg*>(msg)); break;
    case MarginTierRplyMsg: OnMarginTierRply(static_cast<CMarginTierRplyMsg*>(msg), link); break;
    case StationListRplyMsg: OnStationListRply(static_cast<CStationListRplyMsg*>(msg), link); break;
    case StationUpdateMsg: OnStationUpdate(static_cast<CStationMaintRqstMsg*>(msg)); break;
    case ChartRqstMsg:
        if (auto* rqst = dynamic_cast<CChartRqstMsg*>(msg)) OnClientChartRequest(rqst, link);
        break;
    case MdxListRqst2Msg:
        if (auto* rqst = dynamic_cast<CMdxListRqst2Msg*>(msg)) OnClientMdxListRequest(rqst, link);
        break;
    case LeveragedEtfMsg:
        if (auto* list = dynamic_cast<CSymInfoRplyMsg*>(msg)) OnLeveragedEtfList(list, link);
        break;
    case RegisterMsg: OnRegisterMsg(static_cast<CRegisterMsg*>(msg), link, nullptr); break;
    case IdentifyMsg: OnIdentify(static_cast<CIdentifyMsg*>(msg), link, nullptr); break;
    case GeneralMsg: OnGeneralMsg(static_cast<CGeneralMsg*>(msg), link, nullptr); break;
    case MailMsg: OnMail(static_cast<CMailMsg*>(msg), link); break;
    case NewMailMsg: OnNewMail(static_cast<CNewMailMsg*>(msg), link); break;
    case PropDestListRplyMsg: OnDestListReply(static_cast<CPropDestListRplyMsg*>(msg), link); break;
    case GeneralEventMsg: OnGeneralEvent(static_cast<CGeneralEventMsg*>(msg), link); break;
    case ConnectInfoMsg: OnConnectInfo(static_cast<CConnectInfoMsg*>(msg), link, nullptr); break;
    // Taken and dropped.
    case LogListRplyMsg:
    case EpListRplyMsg:
    case HtbMaintRplyMsg:
    case AcctAllocListRplyMsg:
    case CommMaintRplyMsg: break;
    case FuturesSymListRqstMsg: OnClientFuturesListRequest(msg, link); break;
    default:
        m_global.OnOtherMessage(*msg, link);
        m_global.DistributeToSubscribers(*msg, nullptr);
        break;
    }
}

int CMsgHandler::HandleQueuedMessage(CBaseMsg* received, CSocketThread* link)
{
    if (!received) return 0;
    ++m_queuedCount;
    // The connection's worker decoded the message already; a plain base message is one
    // without a class, or one whose decode failed there.
    std::unique_ptr<CBaseMsg> typed;
    CBaseMsg* msg = received;
    if (typeid(*received) == typeid(CBaseMsg)) {
        bool ok = true;
        typed = m_global.CreateMessageOfType(*received, link, &ok);
        // A quote link's bad frame is its own: logged and dropped, and only that link
        // goes; the data-server session goes on.
        if (!ok) return 0;
        if (typed) msg = typed.get();
    } else {
        m_global.ConvertReceivedMsg(*msg);
    }
    DispatchQueued(msg, link);
    return 0;
}

void CMsgHandler::DispatchQueued(CBaseMsg* msg, CSocketThread* link)
{
    const int type = msg->GetType();
    switch (type) {
    case LoginMsg:
    case StationConfigMsg:
    case StationUpdateMsg:
    case AcctUpdateMsg:
    case RiskUpdateMsg: DropForeignSessionMessage(*msg, QStringLiteral("a quote link")); return;
    case ConnectInfoMsg:
        // A quote server may move its own link elsewhere, never the data-server session.
        if (auto* info = dynamic_cast<CConnectInfoMsg*>(msg); info && !info->m_CsIp.isEmpty()) {
            DropForeignSessionMessage(*msg, QStringLiteral("a quote link"));
            return;
        }
        break;
    case GeneralMsg:
        if (IsSessionMessage(*msg)) {
            DropForeignSessionMessage(*msg, QStringLiteral("a quote link"));
            return;
        }
        break;
    default: break;
    }
    if (msg->m_DestThreadId != 0) {
        switch (type) {
        case LogoutMsg:
        case IdentifyMsg:
        case QuoteRplyMsg:
        case BookRplyMsg:
        case ChartRplyMsg:
        case MdxListRply2Msg:
        case NasdaqMdxListRplyMsg:
        case BovespaMdxListRplyMsg:
        case TmxMdxListRplyMsg:
        case ArcaMdxListRplyMsg: break;
        default: m_global.RouteReplyToRequester(*msg); return;
        }
    }
    switch (type) {
    case QuoteMsg: OnQuote(static_cast<CQuoteMsg*>(msg)); break;
    case Quote2Msg: OnQuote2(static_cast<CQuote2Msg*>(msg)); break;
    case QuoteRplyMsg: OnQuoteReply(static_cast<CQuoteRplyMsg*>(msg), link); break;
    case QuoteStatusMsg: OnQuoteStatus(static_cast<CQuoteStatusMsg*>(msg), link); break;
    case BookUpdateMsg: OnBookUpdate(static_cast<CBookUpdateMsg*>(msg)); break;
    case BookRplyMsg: OnBookReply(static_cast<CBookRplyMsg*>(msg)); break;
    case BookSnapUpdateMsg: OnBookSnapUpdate(static_cast<CBookRplyMsg*>(msg)); break;
    case LogoutMsg: OnLogout(static_cast<CLogoutMsg*>(msg), nullptr, link); break;
    case Alert2Msg:
    case ArcaAlertMsg:
    case BovespaAlertMsg:
        if (auto* alert = dynamic_cast<CAlert2Msg*>(msg)) OnExchangeAlert(alert);
        break;
    case NasdaqAlertMsg:
        if (auto* alert = dynamic_cast<CAlert2Msg*>(msg)) OnNasdaqAlert(alert);
        break;
    case TmxAlertMsg:
        if (auto* alert = dynamic_cast<CAlert2Msg*>(msg)) OnTmxAlert(alert);
        break;
    case MdxListRply2Msg:
    case TmxMdxListRplyMsg:
    case ArcaMdxListRplyMsg:
    case BovespaMdxListRplyMsg:
        if (auto* reply = dynamic_cast<CMdxListRply2Msg*>(msg)) OnAlertListReply(reply);
        break;
    case NasdaqMdxListRplyMsg:
        if (auto* reply = dynamic_cast<CMdxListRply2Msg*>(msg)) OnNasdaqAlertListReply(reply);
        break;
    case NewsHeadlineMsg:
        if (auto* news = dynamic_cast<CNewsHeadlineMsg*>(msg)) OnNewsHeadline(news);
        break;
    case TopTenMsg:
        if (auto* list = dynamic_cast<CTopTenMsg*>(msg)) OnTopTen(list);
        break;
    case ScannerMsg:
        if (auto* hit = dynamic_cast<CScannerMsg*>(msg)) OnScanner(hit);
        break;
    case SymLookupRplyMsg:
        if (auto* reply = dynamic_cast<CSymLookupRplyMsg*>(msg)) OnSymLookupReply(reply);
        break;
    case ChartRplyMsg:
        if (auto* reply = dynamic_cast<CChartRplyMsg*>(msg)) OnChartReply(reply);
        break;
    case FuturesSymListRplyMsg:
        if (auto* reply = dynamic_cast<CFuturesSymListRplyMsg*>(msg)) OnFuturesSymListReply(reply);
        break;
    case RegisterMsg: OnRegisterMsg(static_cast<CRegisterMsg*>(msg), nullptr, link); break;
    case IdentifyMsg: OnIdentify(static_cast<CIdentifyMsg*>(msg), nullptr, link); break;
    case GeneralMsg: OnGeneralMsg(static_cast<CGeneralMsg*>(msg), nullptr, link); break;
    case ConnectInfoMsg: OnConnectInfo(static_cast<CConnectInfoMsg*>(msg), nullptr, link); break;
    default:
        m_global.OnOtherMessage(*msg, link);
        m_global.DistributeToSubscribers(*msg, nullptr);
        break;
    }
}

void CMsgHandler::ReturnToRequester(CBaseMsg* msg)
{
    if (msg->m_DestThreadId == 0 && msg->m_SourceThreadId != 0) msg->m_DestThreadId = msg->m_SourceThreadId;
    if (msg->m_DestThreadId != 0) m_global.RouteReplyToRequester(*msg);
}

void CMsgHandler::OnDataSessionEnded()
{
    m_global.GetCache().ResetListProgress();
}
