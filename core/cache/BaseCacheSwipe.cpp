// Smart swipe orders: an order to "SWIPE" worked off by the cache as immediate-or-cancel
// child orders, each to the market centre that shows liquidity at the next price level
// of the symbol's Level II book, within the swipe's thru price.
//
// A swipe waits for its market data (stored, subscriptions sent), is stepped on every
// book or Level II reply of its symbol, on every finished child and once a second, and
// ends when nothing is left to do, when no listed market centre shows liquidity within
// the thru price, after ten children in a row without an execution, or when the order
// checks refuse a child. At its end it drops the subscriptions that no other swipe of
// the symbol needs, and reports to its sender when "SwipeBox" is on.
#include <QDateTime>

#include "core/cache/BaseCache.h"
#include "core/cache/LevelTwoInfo.h"
#include "core/cache/RegTable.h"
#include "core/cache/SwipeOrder.h"
#include "core/cache/WindowHost.h"
#include "core/global/Global.h"
#include "protocol/marketdata/BookMsgs.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/texts/OrderTexts.h"
#include "platform/SteadyClock.h"

namespace {
// StartSwipeOrder ORs this into the swipe's order flags before the first child is copied from it.
constexpr qint32 kSwipeChild = 0x100000;
// An update with this bit is not the child's last one, even when m_LvsQty is already 0;
// OnSwipeChildDone passes over it.
constexpr qint32 kNotFinal = 0x200000;
constexpr quint32 kTotalView = 0x01000000;
constexpr int kMaxIdleChildren = 10;
// The thru price given to a buy whose delta is negative, that is, one without a limit; a sale uses
// 0 for the same purpose.
constexpr double kNoBuyLimit = 999999;

// These texts are both the source names looked up in the book and values put into the requests, so
// subscribing and releasing must use the same ones.
const QString kLevelTwoFeed = QStringLiteral("2");
const QString kTotalViewSource = QStringLiteral("NSDQ");

bool IsBuying(char side)
{
    // The step through quint8 keeps a negative char from being sign-extended: 0xE9 stays 0x00E9
    // instead of becoming 0xFFE9.
    return IsBuySide(char16_t(quint8(side)));
}

// Side filters of the cancel paths: 59 any side, 60 buys, 61 long sales, 62 short
// sales, 63 any sale.
bool PassesSideFilter(char side, int filter)
{
    const char16_t s = char16_t(quint8(side));
    switch (filter) {
    case 59: return true;
    case 60: return IsBuySide(s);
    case 61: return IsSellSide(s);
    case 62: return IsShortSide(s);
    case 63: return IsSellSide(s) || IsShortSide(s);
    // An unknown filter matches no side, so CancelSwipeOrders then removes no swipe.
    default: return false;
    }
}

bool HasTotalView(const CGlobal& global)
{
    return (global.m_stationCfg.m_quoteEntitlement[0] & kTotalView) != 0;
}

qint64 NowSeconds()
{
    return SteadyClock::NowSecs();
}
} // namespace

// The pointer is borrowed from m_swipeOrders and dies with EndSwipeOrder or a cancel. Look it up
// again after any call that can run messages.
CSwipeOrder* CBaseCache::FindSwipeOrder(QStringView id)
{
    const auto it = m_swipeOrders.find(id);
    return it == m_swipeOrders.end() ? nullptr : it->second.get();
}

// The market names a destination answers for. StepSwipeOrder compares them with the market name of
// a book entry, so liquidity shown under CINX, for example, is reached through a destination whose
// real name is NSDQ. A destination not listed here stands for itself alone.
QStringList SwipeBookIds(const QString& real)
{
    if (real == u"ARCA" || real == u"ARCA=") return {QStringLiteral("ARCA"), QStringLiteral("PSEX")};
    if (real == u"BYXX") return {QStringLiteral("BYX")};
    if (real == u"NSDQ")
        return {QStringLiteral("NSDQ"), QStringLiteral("CINX"), QStringLiteral("NASD"),
                QStringLiteral("NAQS"), QStringLiteral("ADFN"), QStringLiteral("BRUT")};
    if (real == u"NY/AM") return {QStringLiteral("NYSE"), QStringLiteral("AMEX")};
    return {real};
}

// The settings store keeps the swipe lists as the trader entered them: a list name and
// its destinations, comma-separated. A destination takes the market names of its real
// destination; a later destination takes a name over from an earlier one.
bool CBaseCache::FindSwipeList(const QString& name, CSwipeList& list)
{
    // Cleared first, so a failed lookup leaves no routes from an earlier call behind.
    list = CSwipeList();
    if (name.isEmpty()) return false;
    const QString text = m_global.GetWindowHost().ReadSettingString(QStringLiteral("OES-SwipeLists"), name);
    // The "_^" in the name marks an option list; StepSwipeOrder appends it for instrument 'O'. It
    // decides for which instrument the destinations are resolved.
    const char instrument = name.contains(QStringLiteral("_^")) ? 'O' : 'E';
    for (const QString& part : text.split(QLatin1Char(','))) {
        const QString dest = part.trimmed();
        if (dest.isEmpty()) continue;
        list.m_dests.append(dest);
        const QString real = m_global.GetRoutedDest(dest, instrument);
        const QStringList names = SwipeBookIds(real);
        for (const QString& market : names) {
            // Tested before the assignment below, which creates the key: a market named by two
            // destinations is thus listed, and later subscribed, once, while its route is the
            // later destination.
            if (list.m_routes.count(market) == 0) list.m_marketNames.append(market);
            list.m_routes[market] = dest;
        }
    }
    return !list.m_dests.isEmpty();
}

// Turns the order into the swipe's own record, files it under its key, asks for the market data
// still lacking and tries a first step at once. That step sends a child only if the needed sources
// are already in the book; otherwise RetrySwipeOrders or the timer tries again.
void CBaseCache::StartSwipeOrder(const COrderMsg& order, CDataSocket* client, CRegBase* window)
{
    // The key names the swipe in m_swipeOrders and ties child updates to it, so an empty key or
    // one already in use cannot be accepted.
    if (order.m_TempId.isEmpty() || m_swipeOrders.count(QStringView(order.m_TempId))) {
        m_global.WriteLog(QStringLiteral("Smart swipe order without a free key (%1) dropped").arg(order.m_TempId));
        return;
    }
    COwned<CSwipeOrder> owned = MakeOwned<CSwipeOrder>();
    CSwipeOrder& swipe = *owned;
    CopyWholeOrderMsg(swipe, order);
    swipe.m_senderClient = client;
    // The window is kept as an id and looked up again at the end, because it may close while the
    // swipe runs; the client pointer is checked with IsClientSocket before use.
    swipe.m_senderWindow = window ? window->ReceiverId() : 0;
    swipe.m_TempId = order.m_TempId;
    swipe.m_BatchId = order.m_TempId;
    swipe.m_OrderFlags |= kSwipeChild;
    // From here on several order fields do the swipe's bookkeeping: m_OldQty is the original
    // quantity, m_Qty what is left, m_OldLvsQty what was left before the last child,
    // m_OldOrigLvsQty the run of children without an execution, m_StpPrice the thru price, and
    // m_ExecBroker the name of the swipe list. m_LmtPrice is the delta from the quote, not a
    // price.
    swipe.m_OldQty = swipe.m_Qty;
    swipe.m_PriceType = PriceTypes::Lmt;
    swipe.m_Tif = 'I';
    swipe.m_StpPrice = 0;
    // Here the flag means that the thru price is still to be worked out; the first step with a
    // quantity left does it and clears the flag.
    swipe.m_PossDupe = true;
    const QString id = swipe.m_BatchId;
    m_swipeOrders.emplace(id, std::move(owned));

    const char instrument = swipe.m_Instrument;
    const QString key = LevelTwoKey(swipe.m_Sym, instrument);
    // Filed under the same key that RetrySwipeOrders gets, so a reply for the symbol leads back to
    // this swipe.
    m_swipeWaiting[key].append(id);

    CWindowHost& host = m_global.GetWindowHost();
    CRegBase* main = host.MainWindow();
    // Level I quote.
    if (FindQuoteInfoByKey(key)) {
        if (main)
            m_global.GetRegTable().Register(swipe.m_Sym +
                                                (instrument == 'O' ? QStringLiteral("@O") : QStringLiteral("@*")),
                                            MsgTypes::QuoteMsg, main);
    } else {
        CQuoteRqstMsg request;
        request.m_Instrument = instrument;
        request.m_Level = 1;
        request.m_Registering = true;
        request.m_SnapQuote = true;
        request.m_RqstFields = -1;
        request.m_FundamentalData = 1;
        request.AddSymbol(swipe.m_Sym, instrument == 'O' ? QStringLiteral("O") : QStringLiteral("*"));
        host.SendQuoteRequest(request, main);
    }
    // Level II quote feed.
    swipe.m_neededSources.insert(kLevelTwoFeed);
    CLevelTwoInfo* book = FindLevelTwo(key);
    if ((!book || !book->HasSource(kLevelTwoFeed)) && (instrument == 'E' || instrument == 'O')) {
        CQuoteRqstMsg request;
        request.m_Instrument = instrument;
        request.m_Level = 2;
        request.m_SnapQuote = true;
        if (instrument == 'E') {
            request.m_Registering = true;
            if (HasTotalView(m_global)) request.m_SpecialInst = 4;
            request.AddSymbol(swipe.m_Sym, kLevelTwoFeed);
        } else {
            request.m_Registration = 1;
            request.AddSymbol(swipe.m_Sym, QStringLiteral("^"));
        }
        host.SendQuoteRequest(request, main);
    }
    // TotalView.
    if (instrument == 'E') {
        swipe.m_neededSources.insert(kTotalViewSource);
        if (HasTotalView(m_global) && (!book || !book->HasSource(kTotalViewSource))) {
            CBookRqstMsg request;
            request.m_Object = QStringLiteral("-TOTALVIEW-");
            request.m_Origin = kTotalViewSource;
            request.m_Sym = swipe.m_Sym;
            request.m_SnapQuote = true;
            request.m_Registering = 1;
            request.m_DisplayType = 0;
            host.SendBookRequest(request, main);
        }
    }
    SubscribeSwipeBooks(swipe, book);
    StepSwipeOrder(id, true, true);
}

// Adds the books behind the swipe list's markets to the needed sources and requests those the book
// lacks. For equities only; other instruments leave before the start time is set.
void CBaseCache::SubscribeSwipeBooks(CSwipeOrder& swipe, CLevelTwoInfo* book)
{
    if (swipe.m_Instrument != 'E') return;
    CSwipeList list;
    if (!FindSwipeList(swipe.m_ExecBroker, list)) return;
    CWindowHost& host = m_global.GetWindowHost();
    for (const QString& market : list.m_marketNames) {
        const QString code = BookSourceFromMarketName(market);
        // A market name that comes back unchanged has no book of its own, so waiting for one would
        // hold the swipe up.
        if (code == market) continue; // no book
        swipe.m_neededSources.insert(code);
        if (book && book->HasSource(code)) continue;
        CBookRqstMsg request;
        request.m_Object = GetBookKey(code);
        request.m_Origin = code;
        request.m_Sym = swipe.m_Sym;
        request.m_SnapQuote = true;
        request.m_Registering = 1;
        request.m_DisplayType = 1;
        host.SendBookRequest(request, host.MainWindow());
    }
    // Starts the grace period of OnSwipeTimer, after which the swipe goes ahead with the sources
    // it has.
    swipe.m_startTime = NowSeconds();
}

// Sends the next child or ends the swipe. False means nothing was done: the swipe is gone or busy,
// or its quote, book or list is not there yet, so it may be tried again. True means a child was
// tried or the swipe has ended. With skipWhenBusy a swipe that has begun sending is left alone;
// allSources also demands the full set of needed sources.
bool CBaseCache::StepSwipeOrder(const QString& key0, bool skipWhenBusy, bool allSources)
{
    const QString id = key0; // the caller's text may belong to the swipe, which the step may end
    CSwipeOrder* swipe = FindSwipeOrder(id);
    if (!swipe || (skipWhenBusy && swipe->m_inProgress)) return false;
    const char instrument = swipe->m_Instrument;
    const QString key = LevelTwoKey(swipe->m_Sym, instrument);
    QString listName = swipe->m_ExecBroker;
    if (instrument == 'O') listName += QStringLiteral("_^");

    CQuoteInfo* quote = FindQuoteInfoByKey(key);
    CLevelTwoInfo* book = FindLevelTwo(key);
    if (!quote || !book) return false;
    // The counts must be equal. The timer and a finished child pass false here, so a source that
    // never answers delays the first child but does not block it.
    if (allSources && size_t(book->SourceCount()) != swipe->m_neededSources.size()) return false;
    CSwipeList list;
    if (!FindSwipeList(listName, list) || list.m_routes.empty()) return false;

    const bool buying = IsBuying(swipe->m_Side);
    QString dest;
    CLevelTwoItem* chosen = nullptr;
    qint32 level = 0;
    if (swipe->m_Qty > 0) {
        // The thru price is fixed once, from the quote of the first step. Later children keep it
        // even if the market moves, so the swipe cannot chase the price beyond its delta. A buy
        // with an ask of 25.00 and a delta of 0.05 gets 25.05; a sale with a bid of 25.00 gets
        // 24.95.
        if (swipe->m_PossDupe) {
            swipe->m_PossDupe = false;
            const double d = swipe->m_LmtPrice;
            double thru;
            if (buying) {
                if (d < 0)
                    thru = kNoBuyLimit;
                else if (quote->m_AskPrice > 0)
                    thru = quote->m_AskPrice + d;
                else
                    thru = book->Asks().empty() ? 0 : book->GetBestAskPrice() + d;
            } else {
                if (d < 0)
                    thru = 0;
                else if (quote->m_BidPrice > 0)
                    thru = quote->m_BidPrice - d;
                else
                    thru = book->GetBestBidPrice() - d;
            }
            swipe->m_StpPrice = thru;
        }
        // 64 bits: the open buy limit does not fit a 32-bit book price.
        const qint64 limit = qint64((swipe->m_StpPrice + 1e-10) * 10000);
        CTextMap<CLevelTwoItem*> candidates;
        candidates.rehash(10);
        // The walk relies on the side being sorted best price first: it stops at the first entry
        // beyond the limit, or at the first with another price once a level is found. Entries
        // without a route do not set the level. With asks of 250000 (no route), 250100 and 250200
        // (both routed) and a limit of 250500, the level is 250100.
        for (CLevelTwoItem* entry : buying ? book->Asks() : book->Bids()) {
            // Already used for a child, so the next step moves on to other liquidity.
            if (entry->m_bFlag1) continue;
            const qint64 price = entry->m_nPrice;
            const bool beyond = buying ? (price > limit || price > 999989999) : (price < limit || price < 1);
            if (beyond || (level != 0 && price != level)) break;
            if (const QString* to = list.RouteOf(GetBookMarketName(entry->m_strKey))) {
                level = entry->m_nPrice;
                // One entry per destination: a later entry of the same level and destination
                // replaces the earlier one.
                candidates[*to] = entry;
            }
        }
        if (candidates.size() == 1) {
            dest = candidates.begin()->first;
            chosen = candidates.begin()->second;
        } else if (candidates.size() > 1) {
            // Several destinations at the same price: the order of the trader's list decides, as
            // the map has no order of its own.
            for (const QString& d : list.m_dests) {
                const auto it = candidates.find(QStringView(d));
                if (it == candidates.end()) continue;
                dest = d;
                chosen = it->second;
                break;
            }
        }
        // Equal quantities mean the last child executed nothing. After 500 left and a child with
        // 200 executed, m_OldLvsQty is 500 and m_Qty 300, and the count returns to 0; without an
        // execution both are 500 and it grows by one.
        if (swipe->m_Qty == swipe->m_OldLvsQty)
            ++swipe->m_OldOrigLvsQty;
        else
            swipe->m_OldOrigLvsQty = 0;
    }
    // A fully executed swipe also arrives here with no destination, since the search is skipped
    // when m_Qty is not above 0.
    if (dest.isEmpty() || swipe->m_OldOrigLvsQty >= kMaxIdleChildren) {
        EndSwipeOrder(id);
        return true;
    }

    // Set before sending, because messages handled during the order checks may ask for a step of
    // this swipe; those with skipWhenBusy then return at once. Further steps come from
    // OnSwipeChildDone.
    swipe->m_inProgress = true;
    chosen->m_bFlag1 = true;
    COrderMsg child;
    // The child asks for all that is left of the swipe, not just the size shown by the chosen
    // entry. The fields that hold the swipe's bookkeeping are reset below so that they do not go
    // out as order data.
    CopyWholeOrderMsg(child, *swipe);
    child.m_TempId = swipe->m_TempId;
    child.m_Dest = dest;
    child.m_ExecBroker.clear();
    child.m_PossDupe = false;
    child.m_OldQty = 0;
    child.m_OldLvsQty = 0;
    child.m_OldOrigLvsQty = 0;
    child.m_StpPrice = 0;
    // The level found in the book becomes the child's limit, 250100 giving 25.01; the thru price
    // only bounded the search.
    child.m_LmtPrice = level / 10000.0;
    // The checks may run a dialog and with it further messages: the swipe and the book
    // are looked up again afterwards.
    const bool sent = m_global.GetWindowHost().SendOrderMessage(child, nullptr, nullptr, true);
    if (!sent) {
        // A refused child would leave the swipe waiting for a result that never comes.
        if (CSwipeOrder* still = FindSwipeOrder(id)) {
            still->m_stopNote = QStringLiteral(" (Note: process stopped because an order was refused.)");
            EndSwipeOrder(id);
        }
    }
    return true;
}

void CBaseCache::EndSwipeOrder(const QString& id)
{
    const auto it = m_swipeOrders.find(QStringView(id));
    if (it == m_swipeOrders.end()) return;
    // The record leaves the map first but lives until the function returns.
    // ReleaseSwipeSubscriptions would otherwise find this swipe still using the symbol and keep
    // the subscriptions.
    COwned<CSwipeOrder> swipe = std::move(it->second);
    m_swipeOrders.erase(it);
    const char instrument = swipe->m_Instrument;
    const QString key = LevelTwoKey(swipe->m_Sym, instrument);
    if (const auto waiting = m_swipeWaiting.find(QStringView(key)); waiting != m_swipeWaiting.end()) {
        waiting->second.removeAll(id);
        if (waiting->second.isEmpty()) m_swipeWaiting.erase(waiting);
    }

    CWindowHost& host = m_global.GetWindowHost();
    if (host.ReadSettingInt(QStringLiteral("OES-Misc"), QStringLiteral("SwipeBox"), 0)) {
        // A client that is still connected gets the report; only without one is the sender's
        // window looked up, which may also be gone.
        CDataSocket* client = m_global.IsClientSocket(swipe->m_senderClient) ? swipe->m_senderClient : nullptr;
        CRegBase* window = !client && swipe->m_senderWindow ? host.FindWindow(swipe->m_senderWindow) : nullptr;
        CReportNotice notice;
        notice.text =
            QStringLiteral("Smart Swipe has been completed (%1 of %2 shares executed) for the following order:")
                .arg(swipe->m_OldQty - swipe->m_Qty)
                .arg(swipe->m_OldQty);
        if (swipe->m_OldOrigLvsQty >= kMaxIdleChildren)
            notice.text += QStringLiteral(" (Note: process stopped due to no executions from last ten orders.)");
        notice.text += swipe->m_stopNote;
        // Must follow the text above, which needs the remaining quantity: with 300 of 1000 left it
        // says 700 of 1000, while the heading shows the original 1000.
        swipe->m_Qty = swipe->m_OldQty;
        const QString delta =
            swipe->m_LmtPrice < 0
                ? QStringLiteral("None")
                : FormatPriceTypeText(swipe->m_PriceType, swipe->m_LmtPrice, swipe->m_StpPrice, 0, swipe->m_Discretion,
                                      swipe->m_PegDiff, swipe->m_ExecInst, quint32(swipe->m_OrderFlags),
                                      swipe->m_TrailAmt, swipe->m_TrailInc, 0);
        notice.heading = QStringLiteral("%1 %2 %3 %4 %5 %6")
                             .arg(GetSideText(char16_t(quint8(swipe->m_Side))))
                             .arg(swipe->m_Qty)
                             .arg(swipe->m_Sym, QStringLiteral("Delta: %1").arg(delta), swipe->m_Dest, swipe->m_Acct);
        notice.title = m_global.m_productTitle;
        notice.icon = NoticeIcons::Information;
        host.ShowReportModeless(client, window, notice);
    }
    ReleaseSwipeSubscriptions(swipe->m_Sym, instrument);
}

// Tries the swipes waiting under a LevelTwoKey, which is what the parameter holds, and takes those
// that moved on off the list.
void CBaseCache::RetrySwipeOrders(const QString& symbol)
{
    const auto found = m_swipeWaiting.find(QStringView(symbol));
    if (found == m_swipeWaiting.end()) return;
    const QStringList ids = found->second; // steps may change the list
    for (const QString& id : ids) {
        if (!StepSwipeOrder(id, true, true)) continue;
        // Looked up anew because a step that ends a swipe may have removed the whole list, which
        // makes the earlier iterator invalid.
        const auto it = m_swipeWaiting.find(QStringView(symbol));
        if (it == m_swipeWaiting.end()) break;
        it->second.removeAll(id);
    }
    const auto it = m_swipeWaiting.find(QStringView(symbol));
    if (it != m_swipeWaiting.end() && it->second.isEmpty()) m_swipeWaiting.erase(it);
}

void CBaseCache::OnSwipeChildDone(const COrderUpdateMsg& update)
{
    // Only the last update of a child counts. m_CumExecQty is a running total, so subtracting it
    // for partial executions too would take the same shares off twice.
    if (update.m_LvsQty > 0 || (update.m_OrderFlags & kNotFinal)) return;
    CSwipeOrder* swipe = FindSwipeOrder(update.m_BatchId);
    if (!swipe) return;
    swipe->m_OldLvsQty = swipe->m_Qty;
    swipe->m_Qty -= update.m_CumExecQty;
    StepSwipeOrder(update.m_BatchId, false, false); // not the swipe's own text: the step may end it
}

void CBaseCache::OnSwipeTimer()
{
    const qint64 now = NowSeconds();
    QStringList due;
    // The due ids are gathered first, since a step may erase from the map being walked. A swipe
    // started at second 100 is due from second 102.
    for (const auto& [id, swipe] : m_swipeOrders)
        if (swipe->m_startTime <= now - 2) due.append(id);
    for (const QString& id : due)
        StepSwipeOrder(id, true, false);
}

// Removes matching swipes without a report. A child still out is not recalled here; its last
// update finds no swipe and is ignored. An empty account matches all accounts.
void CBaseCache::CancelSwipeOrders(const QString& symbol, int filter, const QString& account, char instrument)
{
    const QString key = LevelTwoKey(symbol, instrument);
    for (auto it = m_swipeOrders.begin(); it != m_swipeOrders.end();) {
        const CSwipeOrder& swipe = *it->second;
        if (swipe.m_Sym != symbol || (!account.isEmpty() && swipe.m_Acct != account) ||
            !PassesSideFilter(swipe.m_Side, filter)) {
            ++it;
            continue;
        }
        if (const auto waiting = m_swipeWaiting.find(QStringView(key)); waiting != m_swipeWaiting.end()) {
            waiting->second.removeAll(it->first);
            if (waiting->second.isEmpty()) m_swipeWaiting.erase(waiting);
        }
        it = m_swipeOrders.erase(it);
    }
    // After the loop, so that only the swipes left over decide whether the symbol's subscriptions
    // stay.
    ReleaseSwipeSubscriptions(symbol, instrument);
}

void CBaseCache::CancelAllSwipeOrders(CDataSocket* client, CRegBase* window, bool confirm)
{
    CWindowHost& host = m_global.GetWindowHost();
    const bool go = !confirm ||
                    !host.ReadSettingInt(QStringLiteral("OES-Misc"), QStringLiteral("MultiCxlConfirm"), 1) ||
                    host.AskYesNo(QStringLiteral("Are you sure you want to cancel all of the smart swipe orders?"),
                                  NoticeIcons::Exclamation);
    if (go) {
        // Must come before the clearing: with an empty symbol it takes the symbols to release from
        // m_swipeOrders.
        ReleaseSwipeSubscriptions(QString(), 0);
        ClearSwipeOrders();
        ClearSwipeWaiting();
    }
    // The client's windows wait for the question to end.
    if (client && m_global.IsClientSocket(client)) m_global.BroadcastGeneralMsg(15, client);
}

// With a symbol, drops its subscriptions unless a swipe still uses it; with an empty one, drops
// those of all swipes, whatever is still running.
void CBaseCache::ReleaseSwipeSubscriptions(const QString& symbol, char instrument)
{
    if (!symbol.isEmpty()) {
        for (const auto& [id, swipe] : m_swipeOrders)
            if (swipe->m_Sym == symbol) return;
        DropLevelTwoSubscriptions(symbol, instrument);
        return;
    }
    // Copied out because the requests may bring messages that change the map. A symbol listed
    // twice does no harm: the second call finds no book.
    std::vector<std::pair<QString, char>> all;
    for (const auto& [id, swipe] : m_swipeOrders)
        all.emplace_back(swipe->m_Sym, swipe->m_Instrument);
    for (const auto& [sym, inst] : all)
        DropLevelTwoSubscriptions(sym, inst);
}

void CBaseCache::DropLevelTwoSubscriptions(const QString& symbol, char instrument)
{
    const QString key = LevelTwoKey(symbol, instrument);
    const auto found = m_levelTwo.find(QStringView(key));
    if (found == m_levelTwo.end()) return;
    CWindowHost& host = m_global.GetWindowHost();
    CRegBase* main = host.MainWindow();
    // The requests may bring further messages: the book is taken out first.
    const COwned<CLevelTwoInfo> book = std::move(found->second);
    m_levelTwo.erase(found);
    // Undoes the subscriptions source by source, with the same object, origin and display type as
    // when they were made.
    for (const QString& source : book->Sources()) {
        if (source == kLevelTwoFeed) {
            if (instrument != 'E' && instrument != 'O') continue;
            CQuoteRqstMsg request;
            request.m_Instrument = instrument;
            request.m_Level = 2;
            request.m_Registering = false;
            request.m_SnapQuote = false;
            if (instrument == 'E') {
                if (HasTotalView(m_global)) request.m_SpecialInst = 4;
                request.AddSymbol(symbol, kLevelTwoFeed);
            } else {
                request.m_Registration = 0;
                request.AddSymbol(symbol, QStringLiteral("^"));
            }
            host.SendQuoteRequest(request, main);
            continue;
        }
        CBookRqstMsg request;
        request.m_Object = source == kTotalViewSource ? QStringLiteral("-TOTALVIEW-") : GetBookKey(source);
        request.m_Origin = source;
        request.m_Sym = symbol;
        request.m_SnapQuote = false;
        request.m_Registering = 0;
        request.m_DisplayType = source == kTotalViewSource ? 0 : 1;
        host.SendBookRequest(request, main);
    }
}
