// CMsgHandler: the market information feeds of the quote servers (market alerts and
// their lists, news, top ten lists, scanner hits, symbol lookups, charts, futures symbol
// lists) and the leveraged ETF list of the data server.
#include <QDate>

#include "core/cache/AutomationHost.h"
#include "core/cache/BaseCache.h"
#include "core/cache/MsgHandler.h"
#include "core/cache/RegBase.h"
#include "core/cache/WindowHost.h"
#include "core/global/Global.h"
#include "platform/WallClock.h"
#include "protocol/marketinfo/AlertMsgs.h"
#include "protocol/marketinfo/ChartMsgs.h"
#include "protocol/marketinfo/NewsMsgs.h"
#include "protocol/marketinfo/ScannerMsgs.h"
#include "protocol/marketinfo/SymbolMsgs.h"
#include "protocol/marketinfo/TopTenMsgs.h"
#include "protocol/transport/DataSocket.h"

namespace {
// StatusBits byte 1, bit 0: the alert is a scanner hit, for the market alert rules.
constexpr quint32 kScannerHitBit = 0x100;

// ASCII digits only. QChar::isDigit would also take digits of other scripts.
bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Every open window's hook, taken by id so that a window closed by an earlier hook is skipped.
void BroadcastMdxReply(CWindowHost& host, CBaseMsg& reply)
{
    // The ids are copied before the first hook runs, so a hook that opens or closes windows cannot
    // disturb the loop. A window opened by a hook does not get this reply.
    QList<qint32> ids;
    for (CRegBase* window : host.OpenWindows())
        ids.append(window->ReceiverId());
    for (qint32 id : ids)
        if (CRegBase* window = host.FindWindow(id)) window->OnMdxListReply(reply);
}
} // namespace

// ---------------------------------------------------------------- seams of the neighbours

void CMsgHandler::RecordMdxAlert(CAlert2Msg& alert, int nasdaq)
{
    // The record keeps no difference between the markets' alerts.
    (void)nasdaq;
    m_global.GetCache().UpdateMdxInfoFromAlert(alert);
}

void CMsgHandler::RecordMdxList(CMdxListRply2Msg& reply, int nasdaq)
{
    (void)nasdaq;
    m_global.GetCache().UpdateMdxInfoFromList(reply);
}

void CMsgHandler::RunMarketAlertRules(CAlert2Msg& alert)
{
    m_global.GetCache().EvaluateMarketAlertRules(alert);
}

// ---------------------------------------------------------------- market alerts

void CMsgHandler::OnExchangeAlert(CAlert2Msg* alert)
{
    // The cache record comes first and does not depend on the market being enabled, so receivers
    // further down that read the cache find the alert already recorded.
    RecordMdxAlert(*alert, 0);
    if (m_global.IsMarketEnabled(alert->m_QuoteService)) {
        // The rules run only for a message that is exactly an Alert2Msg and has the scanner bit:
        // m_StatusBits 0x104 passes, 0x004 does not. The automation host gets the alert either
        // way, as long as the market is enabled.
        if (alert->GetType() == MsgTypes::Alert2Msg && (alert->m_StatusBits & kScannerHitBit))
            RunMarketAlertRules(*alert);
        m_global.GetAutomationHost().DeliverMarketAlert(*alert);
    }
    // Outside the market check: subscribers get the alert even when its market is disabled.
    m_global.DistributeToSubscribers(*alert, nullptr);
}

void CMsgHandler::OnTmxAlert(CAlert2Msg* alert)
{
    RecordMdxAlert(*alert, 0);
    // The market check covers the automation host alone. The alert rules are not run here,
    // whatever the status bits say.
    if (m_global.IsMarketEnabled(alert->m_QuoteService)) m_global.GetAutomationHost().DeliverMarketAlert(*alert);
    m_global.DistributeToSubscribers(*alert, nullptr);
}

void CMsgHandler::OnNasdaqAlert(CAlert2Msg* alert)
{
    RecordMdxAlert(*alert, 1);
    m_global.DistributeToSubscribers(*alert, nullptr);
}

void CMsgHandler::OnAlertListReply(CMdxListRply2Msg* reply)
{
    RecordMdxList(*reply, 0);
    CWindowHost& host = m_global.GetWindowHost();
    // No destination thread means that nobody in particular asked, so the windows all get the list
    // and the automation host is left out.
    if (reply->m_DestThreadId == 0) {
        BroadcastMdxReply(host, *reply);
        return;
    }
    // The requester decides who else sees the list. A client, or a window other than the main one,
    // ends the matter here. The main window counts like no requester at all, and the list goes on
    // to the automation host.
    const CGlobal::CRequester requester = m_global.RouteReplyToRequester(*reply);
    if (requester.client || (requester.window && requester.window != host.MainWindow())) return;
    // Nobody took it: the automation server's quote objects take the entries.
    m_global.GetAutomationHost().DeliverAlertList(*reply);
}

void CMsgHandler::OnNasdaqAlertListReply(CMdxListRply2Msg* reply)
{
    RecordMdxList(*reply, 1);
    if (reply->m_DestThreadId != 0)
        m_global.RouteReplyToRequester(*reply);
    else
        BroadcastMdxReply(m_global.GetWindowHost(), *reply);
}

// ---------------------------------------------------------------- news, top ten lists, scanner

void CMsgHandler::OnNewsHeadline(CNewsHeadlineMsg* msg)
{
    if (m_global.IsMarketEnabled(int(msg->m_QuoteEntitlement0))) m_global.GetAutomationHost().DeliverNews(*msg);
    m_global.DistributeToSubscribers(*msg, nullptr);
}

void CMsgHandler::OnTopTen(CTopTenMsg* msg)
{
    m_global.DistributeToSubscribers(*msg, nullptr);
}

void CMsgHandler::OnScanner(CScannerMsg* msg)
{
    // Unlike alerts and news, a scanner message of a disabled market is dropped whole: subscribers
    // do not get it either.
    if (!m_global.IsMarketEnabled(msg->m_QuoteService)) return;
    m_global.GetAutomationHost().DeliverScanner(*msg);
    m_global.DistributeToSubscribers(*msg, nullptr);
}

// ---------------------------------------------------------------- symbols and charts

void CMsgHandler::OnSymLookupReply(CSymLookupRplyMsg* reply)
{
    // Only the two texts are copied and the items stay with the reply. An empty reply still
    // reaches the window host, as an empty result list.
    QList<QPair<QString, QString>> results;
    for (const CSymItem* item : reply->m_Items.Items())
        results.append({item->m_Sym, item->m_CompanyName});
    m_global.GetWindowHost().ShowSymLookupResults(results);
}

void CMsgHandler::OnChartReply(CChartRplyMsg* reply)
{
    // A reply that carries 127 leaves the service stored for the symbol as it was. Any other value
    // replaces it, so the latest such reply counts.
    if (reply->m_QuoteEntitlement0 != 127)
        m_global.GetCache().m_chartServices[reply->m_Sym] = reply->m_QuoteEntitlement0;
    if (reply->m_DestThreadId != 0) m_global.RouteReplyToRequester(*reply);
}

// Gives the contract year as two digits, or an empty text when the part before the dot has two
// characters or fewer. The year starts as the current one and has its last digits replaced from
// the symbol: with 2025, "ESH26.X" becomes 2026 and gives "26".
QString CMsgHandler::FuturesContractYear(const QString& symbol, int currentYear)
{
    const qsizetype dot = symbol.indexOf(u'.');
    const QString root = dot < 0 ? symbol : symbol.left(dot);
    const qsizetype n = root.size();
    if (n <= 2) return {};
    // Padding to four characters keeps the writes to positions 2 and 3 below inside the text.
    QString year = QStringLiteral("%1").arg(currentYear, 4, 10, QLatin1Char('0')).right(4);
    if (IsFuturesSpreadSymbol(root)) {
        // In a spread symbol the year digits are the fifth and fourth characters from the end, not
        // the last two.
        year[2] = root[n - 5];
        year[3] = root[n - 4];
    } else if (!IsDigit(root[n - 2])) {
        year[3] = root[n - 1];
        // A single digit names a year in this decade or the next. In 2028, "ESH9" gives 2029 and
        // stays, while "ESH1" gives 2021, which is past, and becomes 2031.
        if (year.toInt() < currentYear) year = QString::number(year.toInt() + 10);
    } else {
        year[2] = root[n - 2];
        year[3] = root[n - 1];
    }
    return year.right(2);
}

void CMsgHandler::OnFuturesSymListReply(CFuturesSymListRplyMsg* reply)
{
    CBaseCache& cache = m_global.GetCache();
    const int currentYear = WallClock::Today().year();
    for (const QString& symbol : reply->m_Sym) {
        const QString year = FuturesContractYear(symbol, currentYear);
        // A symbol without a readable year gets no entry, and an entry it already has stays.
        if (!year.isEmpty()) cache.m_futuresYears[symbol] = year;
    }
    // TakeAll hands the items over, and the cache owns them from here on. A symbol seen before has
    // its old item replaced, so pointers to that item must not be kept across this reply.
    for (CSymItem* item : reply->m_Items.TakeAll())
        cache.m_futuresSymbols[item->m_Sym].reset(item);
    cache.ApplyFuturesPointValues();
    // A negative count means that no replies are awaited. Setting it to -1 at the expected number
    // makes the positions request go out once: with three expected, the third reply sends it and a
    // fourth stops here.
    if (cache.m_futuresListReplies < 0) return;
    if (++cache.m_futuresListReplies == cache.m_futuresListExpected) {
        cache.m_futuresListReplies = -1;
        m_global.GetWindowHost().RequestPositionsNow();
    }
}

void CMsgHandler::OnLeveragedEtfList(CSymInfoRplyMsg* msg, CDataSocket* link)
{
    // The cache's symbol table is the data server's to fill.
    if (!link || link != m_global.GetDataSocket()) {
        // The null test above matters while there is no data socket, since two null pointers would
        // compare equal. The text is the peer as ip:port, or ":0" without a link.
        DropForeignSessionMessage(
            *msg, QStringLiteral("%1:%2").arg(link ? link->m_peerIp : QString()).arg(link ? link->m_peerPort : 0));
        return;
    }
    CBaseCache& cache = m_global.GetCache();
    // The list replaces the whole table. Entries missing from the new list are gone, and an empty
    // list leaves the table empty.
    cache.m_symbolInfo.clear();
    for (CSymItem* item : msg->m_Items.TakeAll())
        cache.m_symbolInfo[item->m_Sym].reset(item);
}
