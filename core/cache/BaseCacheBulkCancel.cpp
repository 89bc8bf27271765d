// The cache's bulk cancels: every order of a symbol or side, the best or worst priced,
// the newest or oldest, the orders that would open a position, everything. One cancel
// message per selected order; the results come back as order updates.
#include <QCoreApplication>
#include <QSet>
#include <algorithm>
#include <cmath>

#include "core/cache/BaseCache.h"
#include "core/cache/PositionItemEx.h"
#include "core/cache/WindowHost.h"
#include "core/global/Global.h"
#include "core/orders/OrderChecker.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/accounts/PositionMsgs.h"
#include "protocol/framework/ProtocolEnums.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/session/SessionMsgs.h"
#include "protocol/texts/Formatting.h"
#include "protocol/texts/OrderTexts.h"
#include "protocol/transport/DataSocket.h"

namespace {
constexpr qint32 kHeldFlag = 0x10;        // OrderFlags2: the order is held
constexpr qint32 kTrailingStop = 0x20000; // OrderFlags: a market order that trails
constexpr double kNoBuyPrice = 999999;    // a market buy counts this high
constexpr double kPriceEpsilon = 1e-10;
constexpr qint32 kCancelOnLong = 0x2000000; // account Flags2: short sales go when long
constexpr qint32 kCancelOnFlat = 0x8000000; // account Flags2: long sales go when flat or short
constexpr qint32 kNoAutoCancel = 0x8000;    // account Flags3
constexpr int kAnswerCancelDone = 15;       // general message kind that answers a cancel request

const QString kMisc = QStringLiteral("OES-Misc");

bool PassesSide(int code, char side)
{
    const char16_t s = char16_t(quint8(side));
    switch (code) {
    case CBaseCache::CxlAllSides: return true;
    case CBaseCache::CxlBuys: return IsBuySide(s);
    case CBaseCache::CxlSells: return IsSellSide(s);
    case CBaseCache::CxlShorts: return IsShortSide(s);
    case CBaseCache::CxlSellsShorts: return IsSellSide(s) || IsShortSide(s);
    default: return false;
    }
}

bool IsHeld(const COrderUpdateItem& order)
{
    return (order.m_OrderFlags2 & kHeldFlag) != 0;
}

// The station filter: with "CxlAllByTrader" on only the trader's own orders pass.
struct StationFilter {
    bool on = false;
    QString trader;
    bool Passes(const COrderUpdateItem& order) const { return !on || order.m_Station == trader; }
};

StationFilter MakeStationFilter(CGlobal& global)
{
    StationFilter f;
    f.on = global.GetWindowHost().ReadSettingInt(kMisc, QStringLiteral("CxlAllByTrader"), 0) != 0;
    if (f.on) f.trader = global.GetTraderId();
    return f;
}

// The price by which the best and worst priced cancels rank an order; false: the order
// takes no part.
bool RankPrice(const COrderUpdateItem& order, double& price)
{
    if (order.m_PriceType == 1) {
        if (order.m_OrderFlags & kTrailingStop) return false;
        price = IsBuySide(char16_t(quint8(order.m_Side))) ? kNoBuyPrice : 0;
        return true;
    }
    if (order.m_PriceType == 5) {
        if (order.m_LmtPrice <= 0) return false;
        price = order.m_LmtPrice;
        return true;
    }
    return false;
}

// The orders tied at the best price so far; higherWins: a higher price is better.
struct Ranked {
    double best;
    std::vector<COrderUpdateItem*> orders;
    void Offer(COrderUpdateItem* order, double p, bool higherWins)
    {
        const bool beats = higherWins ? p > best + kPriceEpsilon : p < best - kPriceEpsilon;
        if (beats) {
            best = p;
            orders.assign(1, order);
        } else if (std::abs(p - best) <= kPriceEpsilon) {
            orders.push_back(order);
        }
    }
};

QString SideWord(int code)
{
    switch (code) {
    case CBaseCache::CxlBuys: return QStringLiteral(" BUY ");
    case CBaseCache::CxlSells: return QStringLiteral(" SELL ");
    case CBaseCache::CxlShorts: return QStringLiteral(" SHORT ");
    case CBaseCache::CxlSellsShorts: return QStringLiteral(" SELL and SHORT ");
    default: return QStringLiteral(" ");
    }
}

// The maturity as the trader reads it: "YYYYMMDD" as "MM/DD/YYYY", other texts as they are.
QString MaturityText(const QString& maturity)
{
    if (maturity.size() == 8)
        return QStringLiteral("%1/%2/%3").arg(maturity.mid(4, 2), maturity.mid(6, 2), maturity.left(4));
    return maturity;
}

QString OrderPriceText(const COrderUpdateItem& order)
{
    return FormatPriceTypeText(order.m_PriceType, order.m_LmtPrice, order.m_StpPrice, 4, order.m_Discretion,
                               order.m_PegDiff, order.m_ExecInst, quint32(order.m_OrderFlags), order.m_TrailAmt,
                               order.m_TrailInc, 0);
}
} // namespace

// The open orders of each instrument by symbol and by account, so that a selection
// looks only at the orders of its symbol or account. It follows the open-order map key
// by key (whole when the map cannot say which keys changed); the candidates are checked
// against the orders themselves, so that a flag changed in place (a hold) is never
// missed.
class CCancelIndex {
public:
    using OrderList = std::vector<COrderUpdateItem*>;
    struct Filed {
        COrderUpdateItem* order = nullptr;
        QString symbol;
        QString account;
    };
    struct Lists {
        bool built = false;
        CTextMap<Filed> filed; // open-order key -> where the order is filed
        CTextMap<OrderList> bySymbol;
        CTextMap<OrderList> byAccount;
        std::vector<QString> changed;

        void File(const QString& key, COrderUpdateItem* order)
        {
            filed[key] = Filed{order, order->m_Sym, order->m_Acct};
            bySymbol[order->m_Sym].push_back(order);
            byAccount[order->m_Acct].push_back(order);
        }
        static void Remove(CTextMap<OrderList>& lists, const QString& text, const COrderUpdateItem* order)
        {
            const auto it = lists.find(text);
            if (it == lists.end()) return;
            OrderList& list = it->second;
            // The order may be freed already: it is compared, never read.
            const auto at = std::find(list.begin(), list.end(), order);
            if (at != list.end()) list.erase(at);
            if (list.empty()) lists.erase(it);
        }
        void Unfile(const QString& key)
        {
            const auto it = filed.find(key);
            if (it == filed.end()) return;
            Remove(bySymbol, it->second.symbol, it->second.order);
            Remove(byAccount, it->second.account, it->second.order);
            filed.erase(it);
        }
        void Follow(CBaseCache::COrderMap& open)
        {
            const bool all = open.TakeChangedKeys(changed);
            const CBaseCache::COrderMap& map = open;
            if (all || !built) {
                filed.clear();
                bySymbol.clear();
                byAccount.clear();
                for (const auto& [key, order] : map)
                    File(key, order);
                built = true;
                return;
            }
            for (const QString& key : changed) {
                Unfile(key);
                const auto it = map.find(key);
                if (it != map.end()) File(key, it->second);
            }
        }
    };
    Lists lists[5];
};

namespace {
using OrderList = CCancelIndex::OrderList;

constexpr size_t CandidatesAhead = 16;
constexpr size_t TextsAhead = 8;

// The lines of an order that a selection reads: its account, symbol and side, the
// record id, flags and station.
void PrefetchOrder(const COrderUpdateItem* order)
{
    __builtin_prefetch(&order->m_Acct);
    __builtin_prefetch(&order->m_Side);
    __builtin_prefetch(&order->m_Sym);
    __builtin_prefetch(&order->m_RecordId);
    __builtin_prefetch(&order->m_OrderFlags2);
    __builtin_prefetch(&order->m_Station);
}

const CCancelIndex::Lists* IndexOf(CBaseCache& cache, char instrument)
{
    const int i = CBaseCache::OrderIndex(instrument);
    if (i < 0) return nullptr;
    if (!cache.m_cancelIndex) cache.m_cancelIndex = std::make_shared<CCancelIndex>();
    CCancelIndex::Lists& lists = cache.m_cancelIndex->lists[i];
    lists.Follow(cache.m_openOrders[i]);
    return &lists;
}

// The orders that may be selected with these filters (empty texts: no filter), in the
// order filed; without filters every open order, in map order.
template <class F>
void ForCandidates(const CBaseCache& cache, char instrument, const CCancelIndex::Lists& lists, const QString& symbol,
                   const QString& account, F&& f)
{
    const CTextMap<OrderList>* by = nullptr;
    const QString* text = nullptr;
    if (!symbol.isEmpty()) {
        by = &lists.bySymbol;
        text = &symbol;
    } else if (!account.isEmpty()) {
        by = &lists.byAccount;
        text = &account;
    }
    if (by) {
        const auto it = by->find(*text);
        if (it == by->end()) return;
        // The orders lie all over the heap and a check reads several of their cache
        // lines and the account's text: the orders are fetched a few ahead, their
        // account texts once the order has arrived.
        const OrderList& list = it->second;
        const size_t count = list.size();
        for (size_t i = 0; i < count; ++i) {
            if (i + CandidatesAhead < count) PrefetchOrder(list[i + CandidatesAhead]);
            if (i + TextsAhead < count) __builtin_prefetch(list[i + TextsAhead]->m_Acct.constData());
            f(list[i]);
        }
        return;
    }
    const CBaseCache::COrderMap& open = cache.m_openOrders[CBaseCache::OrderIndex(instrument)];
    for (const auto& [key, order] : open)
        f(order);
}
} // namespace

void CBaseCache::SendCancelOrder(const COrderUpdateItem& order, char instrument)
{
    COrderMsg msg;
    msg.AddMsgReason(MsgReasons::Cancel);
    msg.m_Instrument = instrument;
    msg.m_RecordId = order.m_RecordId;
    msg.m_Acct = order.m_Acct;
    msg.m_Source = 'S';
    msg.m_OriginPid = m_global.GetTraderId();
    // The one road of every cancel: its origin stamped, one action a second per order, logged.
    m_global.GetOrderChecker().SendOrderMessage(msg, nullptr, nullptr, true);
}

bool CBaseCache::OrderItemMatchesMsg(const COrderUpdateItem& order, const COrderMsg& msg)
{
    if (!msg.HasReason(MsgReasons::Replace)) return false;
    if (!msg.m_ClOrdId.isEmpty() && !msg.m_OldClOrdId.isEmpty() && !order.m_ClOrdId.isEmpty())
        return order.m_ClOrdId == msg.m_OldClOrdId || order.m_ClOrdId == msg.m_ClOrdId;
    if (order.m_RecordId >= 1) return order.m_RecordId == msg.m_RecordId;
    return !order.m_TempId.isEmpty() && order.m_TempId == msg.m_TempId;
}

void CBaseCache::CancelOrders(const QString& symbol, int code, const QString& account, char instrument,
                              const COrderMsg* excluded, std::vector<COrderUpdateItem*>* collector)
{
    // Without a symbol no swipe matches, and the release would drop every running swipe's books.
    if (!symbol.isEmpty()) CancelSwipeOrders(symbol, code, account, instrument);
    const CCancelIndex::Lists* lists = IndexOf(*this, instrument);
    if (!lists) return;
    const StationFilter station = MakeStationFilter(m_global);
    const bool bySymbol = !symbol.isEmpty();
    const bool byAccount = !account.isEmpty();
    std::vector<COrderUpdateItem*> own;
    std::vector<COrderUpdateItem*>& selected = collector ? *collector : own;
    ForCandidates(*this, instrument, *lists, symbol, account, [&](COrderUpdateItem* order) {
        if (order->m_RecordId <= 0 || !station.Passes(*order) || IsHeld(*order)) return;
        if (excluded && OrderItemMatchesMsg(*order, *excluded)) return;
        if (bySymbol && order->m_Sym != symbol) return;
        if (byAccount && order->m_Acct != account) return;
        if (PassesSide(code, order->m_Side)) selected.push_back(order);
    });
    if (collector) return;
    for (COrderUpdateItem* order : own)
        SendCancelOrder(*order, instrument);
}

void CBaseCache::CancelBestPricedOrders(const QString& symbol, char instrument, int mode)
{
    const CCancelIndex::Lists* lists = IndexOf(*this, instrument);
    if (!lists || symbol.isEmpty()) return;
    const StationFilter station = MakeStationFilter(m_global);
    Ranked buys{0, {}};
    Ranked sells{kNoBuyPrice, {}};
    ForCandidates(*this, instrument, *lists, symbol, QString(), [&](COrderUpdateItem* order) {
        if (order->m_Sym != symbol || order->m_RecordId <= 0 || IsHeld(*order) || !station.Passes(*order)) return;
        double p = 0;
        if (!RankPrice(*order, p)) return;
        if (IsBuySide(char16_t(quint8(order->m_Side)))) {
            if (mode == CxlBestBoth || mode == CxlBestBuys) buys.Offer(order, p, true);
        } else if (mode == CxlBestBoth || mode == CxlBestSells) {
            sells.Offer(order, p, false);
        }
    });
    for (COrderUpdateItem* order : buys.orders)
        SendCancelOrder(*order, instrument);
    for (COrderUpdateItem* order : sells.orders)
        SendCancelOrder(*order, instrument);
}

void CBaseCache::CancelWorstPricedOrders(const QString& symbol, char instrument)
{
    const CCancelIndex::Lists* lists = IndexOf(*this, instrument);
    if (!lists || symbol.isEmpty()) return;
    const StationFilter station = MakeStationFilter(m_global);
    Ranked buys{kNoBuyPrice, {}};
    Ranked sells{0, {}};
    ForCandidates(*this, instrument, *lists, symbol, QString(), [&](COrderUpdateItem* order) {
        if (order->m_Sym != symbol || order->m_RecordId <= 0 || IsHeld(*order) || !station.Passes(*order)) return;
        double p = 0;
        if (!RankPrice(*order, p)) return;
        if (IsBuySide(char16_t(quint8(order->m_Side))))
            buys.Offer(order, p, false);
        else
            sells.Offer(order, p, true);
    });
    for (COrderUpdateItem* order : buys.orders)
        SendCancelOrder(*order, instrument);
    for (COrderUpdateItem* order : sells.orders)
        SendCancelOrder(*order, instrument);
}

namespace {
// The newest (highest record id) or oldest cancelable open order of a symbol; on equal
// ids the first met stays.
COrderUpdateItem* PickCancelable(const CBaseCache& cache, char instrument, const CCancelIndex::Lists& lists,
                                 const QString& symbol, const StationFilter& station, bool newest)
{
    COrderUpdateItem* picked = nullptr;
    ForCandidates(cache, instrument, lists, symbol, QString(), [&](COrderUpdateItem* order) {
        if (order->m_Sym != symbol || order->m_RecordId <= 0 || IsHeld(*order) || !station.Passes(*order)) return;
        if (!picked || (newest ? order->m_RecordId > picked->m_RecordId : order->m_RecordId < picked->m_RecordId))
            picked = order;
    });
    return picked;
}
} // namespace

bool CBaseCache::CancelLastOrder(const QString& symbol, char instrument, CRegBase* window, bool newest)
{
    Q_UNUSED(window);
    const CCancelIndex::Lists* lists = IndexOf(*this, instrument);
    if (!lists) return false;
    CWindowHost& host = m_global.GetWindowHost();
    const StationFilter station = MakeStationFilter(m_global);
    COrderUpdateItem* order =
        symbol.isEmpty() ? nullptr : PickCancelable(*this, instrument, *lists, symbol, station, newest);
    if (!order) {
        if (host.ReadSettingInt(kMisc, QStringLiteral("CxlBox"), 1))
            host.ShowMessageBox(QStringLiteral("No %1 orders are currently cancelable.").arg(symbol),
                                NoticeIcons::Exclamation);
        return false;
    }
    if (host.ReadSettingInt(kMisc, QStringLiteral("CxlConfirm"), 0)) {
        QString optionPart = QStringLiteral(" ");
        if (instrument == 'O') {
            optionPart = QStringLiteral(" (%1 %2 %3 %4) ")
                             .arg(order->m_Underlying, MaturityText(order->m_Maturity),
                                  FormatDoubleGrouped(order->m_StrikePrice, false),
                                  order->m_PutCall == 'C' ? QStringLiteral("CALL") : QStringLiteral("PUT"));
        }
        const QString text =
            QStringLiteral("Cancel this order?\n\n%1 %2 %3%4%5 %6 %7")
                .arg(GetSideText(char16_t(quint8(order->m_Side))))
                .arg(order->m_Qty)
                .arg(order->m_Sym, optionPart, OrderPriceText(*order), order->m_Dest, order->m_ExecBroker);
        // The question runs a message loop: the order may be replaced, filled or freed
        // meanwhile, so it is looked up again afterwards.
        const qint32 recordId = order->m_RecordId;
        order = nullptr;
        if (!host.AskQuestion(text, QStringLiteral("Cancel Order Confirmation"), false)) return false;
        const COrderMap& open = *GetOpenOrderMap(instrument);
        const auto it = open.find(QString::number(recordId));
        if (it == open.end()) return false;
        order = it->second;
        if (order->m_Sym != symbol || IsHeld(*order) || !MakeStationFilter(m_global).Passes(*order)) return false;
    }
    SendCancelOrder(*order, instrument);
    return true;
}

void CBaseCache::CancelOpeningOrders(const QString& symbol, const QString& account, char instrument)
{
    const CCancelIndex::Lists* lists = IndexOf(*this, instrument);
    if (!lists) return;
    CTextSet seen;
    std::vector<std::pair<QString, QString>> pairs; // symbol, account, in the order met
    ForCandidates(*this, instrument, *lists, symbol, account, [&](COrderUpdateItem* order) {
        if (order->m_RecordId < 1 || IsHeld(*order)) return;
        if (!symbol.isEmpty() && order->m_Sym != symbol) return;
        if (!account.isEmpty() && order->m_Acct != account) return;
        if (seen.insert(order->m_Sym + QLatin1Char('_') + order->m_Acct).second)
            pairs.emplace_back(order->m_Sym, order->m_Acct);
    });
    std::vector<COrderUpdateItem*> collected;
    for (const auto& [sym, acct] : pairs) {
        const CPositionItemEx* position = FindPosition(acct, sym, instrument);
        const qint64 qty = position ? position->m_position : 0;
        const int code = qty == 0 ? CxlAllSides : qty > 0 ? CxlBuys : CxlSellsShorts;
        CancelOrders(sym, code, acct, instrument, nullptr, &collected);
    }
    for (COrderUpdateItem* order : collected)
        SendCancelOrder(*order, instrument);
}

void CBaseCache::CancelOnPositionChange(qint64 cachedPosition, const CPositionMsg& msg)
{
    if (msg.m_Instrument != 'E') return;
    const qint64 position = qint64(msg.m_OpeningPosition) + msg.m_SharesBot - msg.m_SharesSld;
    int code = 0;
    qint32 flag = 0;
    if (position > 0 && cachedPosition <= 0) {
        code = CxlShorts;
        flag = kCancelOnLong;
    } else if (position <= 0 && cachedPosition > 0) {
        code = CxlSells;
        flag = kCancelOnFlat;
    } else {
        return;
    }
    const auto it = m_accounts.find(QStringView(msg.m_Acct));
    if (it == m_accounts.end() || !it->second) return;
    const CAcctItem& acct = *it->second;
    if (!(acct.m_Flags2 & flag) || (acct.m_Flags3 & kNoAutoCancel)) return;
    CancelOrders(msg.m_Sym, code, msg.m_Acct, 'E', nullptr, nullptr);
}

void CBaseCache::CancelSymbolOrdersForClient(const CGeneralMsg& msg, CDataSocket* client)
{
    const int code = msg.m_Action;
    const QString& text = msg.m_Value;
    const qsizetype cut = text.indexOf(QLatin1Char('_'));
    if (text.isEmpty() || cut < 0 || text.size() < 5) return;
    const QString symbol = text.left(cut);
    const char instrument = char(text.back().toLatin1());
    QString account = text.mid(cut + 1, text.size() - 1 - (cut + 1));
    if (account.endsWith(QLatin1Char('_'))) account.chop(1);

    CWindowHost& host = m_global.GetWindowHost();
    const QString side = SideWord(code);
    // A request without a symbol covers every symbol of its account.
    const QString what = symbol.isEmpty() ? account : symbol;
    host.BringMainWindowToFront();
    bool go = true;
    if (host.ReadSettingInt(kMisc, QStringLiteral("MultiCxlConfirm"), 1))
        go = host.AskQuestion(
            QStringLiteral("Are you sure you want to cancel all of the open%1orders for %2?").arg(side, what),
            QStringLiteral("Cancel All Open%1Orders Confirmation").arg(side), true);
    if (go) CancelOrders(symbol, code, account, instrument, nullptr, nullptr);
    if (client && m_global.IsClientSocket(client)) m_global.BroadcastGeneralMsg(kAnswerCancelDone, client);
}

void CBaseCache::CancelAllOpenOrdersForSatellite(CDataSocket* client)
{
    CWindowHost& host = m_global.GetWindowHost();
    host.BringMainWindowToFront();
    bool go = true;
    if (host.ReadSettingInt(kMisc, QStringLiteral("MultiCxlConfirm"), 1))
        go = host.AskQuestion(QStringLiteral("Are you sure you want to cancel all of the open orders?"),
                              QStringLiteral("Cancel All Open Orders Confirmation"), true);
    if (go) {
        host.BringMainWindowToFront();
        CancelAllOpenOrders();
    }
    if (client && m_global.IsClientSocket(client)) m_global.BroadcastGeneralMsg(kAnswerCancelDone, client);
}

void CBaseCache::CancelAllOpenOrders()
{
    for (char instrument : {'E', 'F', 'O', 'X'})
        CancelOpenOrdersOfInstrument(instrument);
    CancelAllSwipeOrders(nullptr, nullptr, false);
}

void CBaseCache::CancelOpenOrdersOfInstrument(char instrument)
{
    const CCancelIndex::Lists* lists = IndexOf(*this, instrument);
    if (!lists) return;
    const StationFilter station = MakeStationFilter(m_global);
    std::vector<COrderUpdateItem*> selected;
    ForCandidates(*this, instrument, *lists, QString(), QString(), [&](COrderUpdateItem* order) {
        if (order->m_RecordId > 0 && station.Passes(*order) && !IsHeld(*order)) selected.push_back(order);
    });
    for (COrderUpdateItem* order : selected)
        SendCancelOrder(*order, instrument);
}
