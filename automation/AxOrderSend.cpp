#include "automation/AxOrderSend.h"

#include <QDBusArgument>

#include "automation/AxPacedReplies.h"
#include "automation/AxServer.h"
#include "core/cache/BaseCache.h"
#include "core/cache/MdxInfo.h"
#include "core/cache/QuoteInfo.h"
#include "core/global/Global.h"
#include "core/global/StationRights.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "protocol/orders/OrderMsgs.h"

namespace {
// Which text the status bar shows while order actions wait: 0 none, else its resource id.
quint32 axOrderWaitShown = 0;
} // namespace

void AxPaceOrderAction(CAxServer& server, const QDBusMessage& call, const QDBusConnection& bus,
                       std::function<QDBusMessage(const QDBusMessage&)> work, bool cancel)
{
    CAxPacedReplies& paced = server.OrderActions();
    paced.SetUnlimited((StationRights().m_stationCfg.m_features[0] & 0x10000000) != 0);
    paced.Submit(call, bus, [&paced, work = std::move(work)](const QDBusMessage& c) {
        QDBusMessage reply = work(c);
        if (paced.Pending() == 0 && axOrderWaitShown != 0) {
            axOrderWaitShown = 0;
            Global().SetStatusText(0, QString());
        }
        return reply;
    });
    const quint32 text = cancel ? IDS_AX_CANCELS_QUEUED : IDS_AX_ORDERS_QUEUED;
    if (paced.Pending() > 0 && axOrderWaitShown != text) {
        axOrderWaitShown = text;
        Global().SetStatusText(0, LoadResString(text));
    }
}

QVariantMap AxRecordArgument(const QVariant& argument)
{
    if (argument.canConvert<QDBusArgument>()) return qdbus_cast<QVariantMap>(argument.value<QDBusArgument>());
    return argument.toMap();
}

namespace {

// The market-status stamp: the imbalance, halt reason and short-sale restriction of the symbol on
// the exchange its cached quote names; nothing without a cached quote.
void AxOrderStampMarketStatus(CGlobal& global, COrderMsg& msg)
{
    CBaseCache& cache = global.GetCache();
    const CQuoteInfo* quote = cache.FindQuoteInfoByKey(CBaseCache::QualifySymbol(msg.m_Sym, msg.m_Instrument));
    if (!quote) return;
    if (const CMdxInfo* status = cache.FindMdxInfo(msg.m_Sym, CGlobal::GetSymbolExchange(quote))) {
        msg.m_Imbalance = status->Imbalance;
        msg.m_HaltReason = char(status->HaltReason);
        if (COrderChecker::IsShortSaleRestricted(status->ShortRestriction))
            msg.m_OrderFlags2 |= COrderChecker::Flag2ShortRestricted;
    }
}

int AxOrderSendStamped(CGlobal& global, COrderMsg& msg)
{
    if (!global.GetDataSocket()) return AxOrderCodes::NoConnection;
    return global.GetOrderChecker().SendToSink(msg) ? AxOrderCodes::Sent : AxOrderCodes::NoConnection;
}

bool AxOrderIsNew(const COrderMsg& msg)
{
    return msg.HasReason(MsgReasons::Create) && !msg.HasReason(MsgReasons::Replace) &&
           !msg.HasReason(MsgReasons::Cancel);
}

} // namespace

int AxSendOrderCopy(CGlobal& global, const COrderMsg& order)
{
    COrderChecker& checker = global.GetOrderChecker();
    CBaseCache& cache = global.GetCache();
    COrderMsg copy;
    CBaseCache::CopyWholeOrderMsg(copy, order);
    copy.m_OriginPid = global.GetTraderId();
    copy.m_Source = 'X';
    cache.NoteRequestClOrdId(copy.m_ClOrdId);
    if (checker.Ui()->ReadSettingInt(QStringLiteral("OES-Misc"), QStringLiteral("DayToExt"), 0))
        copy.m_OrderFlags2 |= COrderChecker::Flag2DayToExt;
    AxOrderStampMarketStatus(global, copy);
    const bool created = AxOrderIsNew(copy);
    if (created) {
        checker.StampQuotePrices(copy);
        if (copy.m_TempId.isEmpty()) copy.m_TempId = checker.MakeTempId();
        if (copy.m_Display < 0 || copy.m_Display > copy.m_Qty) copy.m_Display = copy.m_Qty;
    } else if (!checker.AllowOrderAction(copy.m_RecordId, copy.m_OldClOrdId)) {
        return AxOrderCodes::OneActionPerSecond;
    }
    if (!global.GetDataSocket()) return AxOrderCodes::NoConnection;
    COrderUpdateItem* recorded = created ? cache.AddSentOrder(copy) : nullptr;
    const int result = AxOrderSendStamped(global, copy);
    if (result != AxOrderCodes::Sent && created) cache.DropUnconfirmedOrder(copy);
    if (result == AxOrderCodes::Sent && recorded) checker.NotifyMonitors(*recorded, 'A');
    return result;
}

int AxSendPreparedOrder(CGlobal& global, COrderMsg& msg)
{
    msg.m_OriginPid = global.GetTraderId();
    msg.m_Source = 'X';
    AxOrderStampMarketStatus(global, msg);
    if (!AxOrderIsNew(msg) && !global.GetOrderChecker().AllowOrderAction(msg.m_RecordId, msg.m_OldClOrdId))
        return AxOrderCodes::OneActionPerSecond;
    return AxOrderSendStamped(global, msg);
}

// ---------------------------------------------------------------- quiet answers

CAxQuietCheckUi::CAxQuietCheckUi(COrderChecker& checker) : m_checker(checker), m_previous(checker.Ui())
{
    m_checker.SetUi(this);
}

CAxQuietCheckUi::~CAxQuietCheckUi()
{
    m_checker.SetUi(m_previous);
}

void CAxQuietCheckUi::Pump()
{
    m_checker.Clock().SleepMs(20);
}

bool CAxQuietCheckUi::AskYesNo(CRegBase*, const QString& caption, const QString&, bool)
{
    m_title = caption;
    return false;
}

void CAxQuietCheckUi::ShowReport(CDataSocket*, CRegBase*, const QString&, const QString&, const QString& title)
{
    m_title = title;
}

void CAxQuietCheckUi::ShowMessage(CRegBase*, const QString& caption, const QString&, int)
{
    m_title = caption;
}

int CAxQuietCheckUi::ReadSettingInt(const QString& section, const QString& key, int defaultValue)
{
    return m_previous->ReadSettingInt(section, key, defaultValue);
}

double CAxQuietCheckUi::ReadSettingDouble(const QString& section, const QString& key, double defaultValue)
{
    return m_previous->ReadSettingDouble(section, key, defaultValue);
}

QString CAxQuietCheckUi::ReadSettingText(const QString& section, const QString& key)
{
    return m_previous->ReadSettingText(section, key);
}

bool CAxQuietCheckUi::ConfirmOpenSells(CDataSocket*, CRegBase*, const COrderMsg&, const QString& header, const QString&)
{
    m_title = header;
    return false;
}

int CAxQuietCheckUi::ShowPositionRules(CDataSocket*, CRegBase*, bool, bool, const QString&, const QString&,
                                       const QString& caption)
{
    m_title = caption;
    return 2; // Cancel Order
}

void CAxQuietCheckUi::ShowExposureViolation(CDataSocket*, CRegBase*, const COrderMsg&, const QString&,
                                            const ExposureViolation& violation)
{
    m_exposure = true;
    m_floating = violation.floating;
}

int AxTrackCancelReplace(CBaseCache& cache, COrderMsg& msg)
{
    const COrderUpdateItem* order = msg.m_RecordId > 0           ? cache.FindOrder(msg.m_RecordId)
                                    : msg.m_OldClOrdId.isEmpty() ? nullptr
                                                                 : cache.FindOrderByClOrdId(msg.m_OldClOrdId);
    if (!order) return AxOrderCodes::NotReplaceable;
    const bool tracked = !msg.m_ClOrdId.isEmpty() && !msg.m_OldClOrdId.isEmpty()
                             ? cache.FindCxlInfo(QStringView(msg.m_OldClOrdId)) != nullptr
                             : cache.FindCxlInfo(msg.m_RecordId) != nullptr;
    // Without bookkeeping of its own the order has nothing pending to wait for.
    if (!tracked) return 1;
    return cache.TrackCancelReplace(msg, true) ? 1 : 0;
}
