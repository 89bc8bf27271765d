/*
 * Keeps a session's simulated orders, trades and positions in memory under rising record ids, and
 * answers each request with an Outcome that holds either a reject reason or the messages to send.
 * Create and Replace check a request, change the stored order, report it and may pass it to
 * Execute, which gets a price from Marketable and books through Fill. Fill moves order, trade and
 * position together and appends their reports in that order, which BookTrade relies on. Limits the
 * quote has not reached wait in m_resting until TradeResting tries them again. Account figures are
 * worked out from the opening positions alone.
 */
#include "sim/SimBook.h"

#include <QDateTime>
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "protocol/texts/OrderTexts.h"
#include "sim/SimClock.h"
#include "sim/AlgoHandlers.h"
#include "sim/ClassicAlgoHandlers.h"
#include "sim/SimMarketData.h"
#include "sim/SimOptionMarket.h"
#include "sim/SymbolRules.h"

namespace {

constexpr int kMaxQty = 1000000; // one order's shares
constexpr double kPriceTolerance = 1e-9;

// The symbol's last price in cents: 1000 to 19999 from an FNV-1a hash of its name,
// on the symbol's tick.
quint32 PriceHash(const QString& text)
{
    quint32 h = 2166136261u;
    for (const char c : text.toUtf8()) {
        // The cast to quint8 keeps a byte above 0x7F from sign-extending into the upper 24 bits
        // where char is signed; the multiplication is meant to wrap at 32 bits.
        h ^= quint8(c);
        h *= 16777619u;
    }
    return h;
}

qint64 LastCents(const QString& sym)
{
    // A futures contract trades near its product's level, each later month a little above the one
    // before (the cost of carrying the index, crude's contango): the index between 5,000 and 6,000
    // points, crude between 60 and 90 dollars a barrel.
    if (SimSymbols::IsFuturesContract(sym) && (sym.startsWith(QLatin1String("ES")) || sym.startsWith(QLatin1String("CL")))) {
        const bool index = sym.startsWith(QLatin1String("ES"));
        const QDate today = SimClock::Today();
        // The third character is the month letter, and its place in the string gives the month: F
        // is 1, M is 6, Z is 12.
        const int month = int(QStringLiteral("FGHJKMNQUVXZ").indexOf(sym.at(2))) + 1;
        // Whole months from today to the contract month, at least 0. In March 2025 a June 2026
        // contract is 12 + 6 - 3 = 15 months ahead.
        const int ahead = std::max(0, (SimSymbols::ContractYear(sym, today.year()) - today.year()) * 12 + month -
                                          today.month());
        // Just the two product letters are hashed, so that the contracts of one product share a
        // level and differ by their months ahead.
        const quint32 h = PriceHash(sym.left(2));
        const qint64 level = index ? 500000 + qint64(h % 100000u) : 6000 + qint64(h % 3000u);
        // Cents: 15 months ahead put an index contract 15 * 1500 = 22500 cents, or 225 points,
        // above its level, and a crude contract 450 cents above.
        return SimSymbols::OnTick(sym, level + ahead * (index ? 1500 : 30));
    }
    // The price depends on nothing but the name, so a symbol gets the same one in every run.
    return SimSymbols::OnTick(sym, 1000 + qint64(PriceHash(sym) % 19000u));
}

QString Now()
{
    return SimClock::NowText();
}

// Create lets through E, F, O and X only, so for its orders the default case means 'E'.
int OrderUpdateType(char instrument)
{
    switch (instrument) {
    case 'F': return MsgTypes::FuturesOrderUpdateMsg;
    case 'O': return MsgTypes::OptionsOrderUpdateMsg;
    case 'X': return MsgTypes::ForexOrderUpdateMsg;
    default: return MsgTypes::OrderUpdateMsg;
    }
}

// BookTrade does not check the instrument, so a letter not listed here is reported with the plain
// trade update type.
int TradeUpdateType(char instrument)
{
    switch (instrument) {
    case 'F': return MsgTypes::FuturesTradeUpdateMsg;
    case 'O': return MsgTypes::OptionsTradeUpdateMsg;
    case 'X': return MsgTypes::ForexTradeUpdateMsg;
    default: return MsgTypes::TradeUpdateMsg;
    }
}

bool IsKnownSide(char side)
{
    // Going through quint8 keeps a char above 0x7F from sign-extending to a 16-bit value of 0xFF80
    // or more.
    return IsBuySide(char16_t(quint8(side))) || IsSellSide(char16_t(quint8(side))) ||
           IsShortSide(char16_t(quint8(side)));
}

void AddCapped(qint32& total, qint64 add)
{
    // The sum is made in 64 bits and then clamped, so a total stops at the 32-bit limit instead of
    // wrapping to the other sign: 2147483000 + 1000 gives 2147483647.
    total = qint32(std::clamp<qint64>(qint64(total) + add, INT_MIN, INT_MAX));
}

// A fill on one side's totals: its shares, one ticket and its value.
void CountFill(qint32& shares, qint32& tickets, double& dollars, int qty, double value)
{
    AddCapped(shares, qty);
    AddCapped(tickets, 1);
    dollars += value;
}

qint64 NetShares(const CPositionItem& p)
{
    // Signed: 100 held overnight, 50 bought and 200 sold give -50, a short. The first term is
    // widened so that the sum cannot overflow 32 bits.
    return qint64(p.m_OpeningPosition) + p.m_SharesBot - p.m_SharesSld;
}

// The day's part of the position's cost: what the open shares cost beyond the overnight shares still
// held, those at their close. A position of the day's fills alone costs the whole of it; one held
// overnight without a fill costs nothing of the day.
void KeepDayCost(CPositionItem& p)
{
    const qint64 net = NetShares(p);
    const qint64 opening = p.m_OpeningPosition;
    // Overnight shares still count while the position is on the side it opened on, and no more of
    // them than are left: opening -100 and net -40 give -40. Once the position is flat or has
    // changed sides there are none.
    qint64 overnight = 0;
    if (opening != 0 && net != 0 && (opening > 0) == (net > 0))
        overnight = opening > 0 ? std::min(opening, net) : std::max(opening, net);
    // With 100 overnight at a close of 10 and 50 bought at 12, the cost is -1600 and the day's
    // part is -1600 + 100 * 10 = -600.
    p.m_DayPositionCost = p.m_PositionCost + double(overnight) * p.m_ClosePrice;
}

// Dollars per point of a position's price: an option's shares per contract, a futures contract's
// point value, 1 for a share.
double ContractMultiplier(const CPositionItem& p)
{
    if (p.m_Instrument == 'O') {
        const SimOptionSeries* series = SimOptionMarket::Find(p.m_Sym);
        // An option whose series is not found is valued at 100 shares per contract.
        return series ? series->sharesPerContract : 100;
    }
    if (p.m_Instrument == 'F') return SimSymbols::PointValue(p.m_Sym);
    return 1;
}

// Counts the fill and keeps the position's cost at its average price. The cost is what the
// open shares cost as cash goes: a long's is negative, a short's positive (average price =
// cost / -position). A fill toward the position adds to the cost, one against it realises
// the difference to the average price on the shares it closes. Every amount is in price points
// per unit (a share, a contract): a position of options or futures carries its dollars, cost and
// realised profit per unit of the price, and the workstation multiplies them by the contract's
// multiplier.
void ApplyFill(CPositionItem& p, char side, int qty, double price)
{
    // Read before CountFill changes the bought and sold totals; taken later, the net would already
    // include this fill.
    const qint64 net = NetShares(p);
    const bool buy = IsBuySide(char16_t(quint8(side)));
    const double value = qty * price;
    if (buy) {
        CountFill(p.m_SharesBot, p.m_TicketsBot, p.m_DollarsBot, qty, value);
    } else {
        // Every side that is not a buy counts as sold, and then once more in either the short or
        // the long part, so the two parts add up to the sold totals.
        CountFill(p.m_SharesSld, p.m_TicketsSld, p.m_DollarsSld, qty, value);
        if (IsShortSide(char16_t(quint8(side))))
            CountFill(p.m_SharesSldShort, p.m_TicketsSldShort, p.m_DollarsSldShort, qty, value);
        else
            CountFill(p.m_SharesSldLong, p.m_TicketsSldLong, p.m_DollarsSldLong, qty, value);
    }
    qint64 opening = qty;
    // Runs when the fill goes against the position. Long 100 with cost -1000, sell 150 at 12: 100
    // close at an average of 10 and realise 200, the cost becomes 0, and the other 50 open a short
    // with cost +600.
    if (net != 0 && (net > 0) != buy) {
        const qint64 closed = std::min<qint64>(qty, std::llabs(net));
        // The net is not 0 here, so the division holds. The minus sign makes the average positive
        // on both sides: -1000 / -100 for a long, 1000 / 100 for a short.
        const double avg = p.m_PositionCost / -double(net);
        const int dir = net > 0 ? 1 : -1;
        // The direction turns the sign for a short: 40 bought back at 9 against an average of 10
        // realise 40 * (9 - 10) * -1 = 40.
        p.m_Real += double(closed) * (price - avg) * dir;
        // A full close sets the cost to exactly 0, so that no rounding remainder goes into the
        // next position. A partial one takes the closed shares out at the average: 40 sold from a
        // long with cost -1000 and average 10 leave -600.
        p.m_PositionCost = closed == std::llabs(net) ? 0 : p.m_PositionCost + avg * double(closed) * dir;
        opening = qty - closed;
    }
    // The opening quantity is the whole fill when it adds to the position, what is left after
    // closing when it crosses zero, and 0 when it merely reduces.
    p.m_PositionCost += (buy ? -1 : 1) * double(opening) * price;
    KeepDayCost(p);
}

// The order's terms that its executions repeat.
void CopyOrderTerms(const COrderUpdateItem& o, CTradeUpdateMsg& t)
{
    t.m_Station = o.m_Station;
    t.m_Acct = o.m_Acct;
    t.m_SeqNo = o.m_SeqNo;
    t.m_ClOrdId = o.m_ClOrdId;
    t.m_ExchOrderId = o.m_ExchOrderId;
    t.m_Side = o.m_Side;
    // Fill has already lowered the leaves when it calls this, so an execution of 100 from an order
    // of 300 shows 200 left.
    t.m_LvsQty = o.m_LvsQty;
    t.m_Sym = o.m_Sym;
    t.m_LmtPrice = o.m_LmtPrice;
    t.m_StpPrice = o.m_StpPrice;
    t.m_PriceType = o.m_PriceType;
    t.m_Tif = o.m_Tif;
    t.m_TifSeconds = o.m_TifSeconds;
    t.m_GoodTilDate = o.m_GoodTilDate;
    t.m_ExecInst = o.m_ExecInst;
    t.m_Dest = o.m_Dest;
    t.m_ExecBroker = o.m_ExecBroker;
    t.m_Source = o.m_Source;
    t.m_OrderTime = o.m_OrderTime;
    t.m_UpdateTime = o.m_UpdateTime;
    t.m_Discretion = o.m_Discretion;
    t.m_PegDiff = o.m_PegDiff;
    t.m_CommName = o.m_CommName;
    t.m_OrderCreator = o.m_OrderCreator;
    t.m_BatchId = o.m_BatchId;
    t.m_Strategy = o.m_Strategy;
    t.m_LocateBroker = o.m_LocateBroker;
    t.m_Giveup = o.m_Giveup;
    t.m_BasketName = o.m_BasketName;
    t.m_BasketRecordId = o.m_BasketRecordId;
    t.m_Underlying = o.m_Underlying;
    t.m_Maturity = o.m_Maturity;
    t.m_StrikePrice = o.m_StrikePrice;
    t.m_OpenClose = o.m_OpenClose;
    t.m_PutCall = o.m_PutCall;
    t.m_CoverUncover = o.m_CoverUncover;
    t.m_SpreadId = o.m_SpreadId;
    t.m_Currency = o.m_Currency;
    t.m_SettCurrency = o.m_SettCurrency;
    t.m_FutSettDate = o.m_FutSettDate;
}

// Copies the position as it stands, so call it after the change to be reported. A field added to
// the position reaches the station only if it is copied here too.
std::unique_ptr<CPositionMsg> PositionUpdate(const CPositionItem& p)
{
    auto m = std::make_unique<CPositionMsg>();
    m->m_Instrument = p.m_Instrument;
    m->m_Acct = p.m_Acct;
    m->m_Sym = p.m_Sym;
    m->m_SharesBot = p.m_SharesBot;
    m->m_SharesSld = p.m_SharesSld;
    m->m_TicketsBot = p.m_TicketsBot;
    m->m_TicketsSld = p.m_TicketsSld;
    m->m_DollarsBot = p.m_DollarsBot;
    m->m_DollarsSld = p.m_DollarsSld;
    m->m_Real = p.m_Real;
    m->m_PositionCost = p.m_PositionCost;
    m->m_DayPositionCost = p.m_DayPositionCost;
    m->m_RecordId = p.m_RecordId;
    m->m_OpeningPosition = p.m_OpeningPosition;
    m->m_DayOpeningPos = p.m_DayOpeningPos;
    m->m_ClosePrice = p.m_ClosePrice;
    m->m_SharesSldLong = p.m_SharesSldLong;
    m->m_SharesSldShort = p.m_SharesSldShort;
    m->m_TicketsSldLong = p.m_TicketsSldLong;
    m->m_TicketsSldShort = p.m_TicketsSldShort;
    m->m_DollarsSldLong = p.m_DollarsSldLong;
    m->m_DollarsSldShort = p.m_DollarsSldShort;
    m->m_Locate = p.m_Locate;
    m->m_LocateBroker = p.m_LocateBroker;
    m->m_MarkToMkt = p.m_MarkToMkt;
    m->m_MarginReq = p.m_MarginReq;
    m->m_MarginRelease = p.m_MarginRelease;
    m->m_Flags = p.m_Flags;
    return m;
}

// The outcome has no reports and no account, just the reason and its text.
SimBook::Outcome Rejected(int reason, const char* text)
{
    SimBook::Outcome out;
    out.rejectReason = reason;
    out.text = QString::fromLatin1(text);
    return out;
}

} // namespace

namespace SimMarket {
// Taken from the symbol's hashed level, not from the moving quote; TradePrice gives the quote's
// last price.
double LastPrice(const QString& sym)
{
    return double(LastCents(sym)) / 100.0;
}
double BidPrice(const QString& sym)
{
    return double(SimMarketData::Instance().Quote(sym).bid) * SimMarketData::Cent;
}
double AskPrice(const QString& sym)
{
    return double(SimMarketData::Instance().Quote(sym).ask) * SimMarketData::Cent;
}
double TradePrice(const QString& sym)
{
    return double(SimMarketData::Instance().Quote(sym).last) * SimMarketData::Cent;
}
} // namespace SimMarket

// ---------------------------------------------------------------- orders

SimBook::Outcome SimBook::Create(const COrderMsg& order, const QStringList& accounts, const QString& user, bool execute)
{
    // The first check that fails gives the answer. Nothing is stored and no record id is used up
    // until the last one has passed.
    if (order.m_Acct.isEmpty() || !accounts.contains(order.m_Acct))
        return Rejected(MsgRejectReasons::InvalidAcct, "Unknown account");
    if (order.m_Sym.trimmed().isEmpty()) return Rejected(MsgRejectReasons::InvalidSym, "Symbol missing");
    if (order.m_Qty <= 0) return Rejected(MsgRejectReasons::InvalidQty, "Quantity must be above 0");
    if (order.m_Qty > kMaxQty) return Rejected(MsgRejectReasons::ShareLimit, "Quantity above the share limit");
    if (!IsKnownSide(order.m_Side)) return Rejected(MsgRejectReasons::CannotCreate, "Unknown side");
    // The test for a zero instrument is needed because strchr also finds the string's terminating
    // zero and would let it pass.
    if (!order.m_Instrument || !std::strchr("EFOX", order.m_Instrument))
        return Rejected(MsgRejectReasons::NotSupported, "Instrument not supported");
    if (m_orders.size() >= size_t(MaxOrders))
        return Rejected(MsgRejectReasons::CannotCreate, "No more orders in this session");

    COrderUpdateItem item;
    static_cast<COrderFields&>(item) = order;
    item.m_Instrument = order.m_Instrument;
    item.m_Display = std::max(0, order.m_Display);
    item.m_RecordId = ++m_lastOrderId;
    // A positive number from the client is kept, otherwise the order gets the one after the
    // highest so far: after 7, a client's 12 stays 12 and the next order without a number gets 13.
    item.m_SeqNo = order.m_SeqNo > 0 ? order.m_SeqNo : m_lastSeqNo + 1;
    m_lastSeqNo = std::max(m_lastSeqNo, item.m_SeqNo);
    if (item.m_Station.isEmpty()) item.m_Station = user;
    if (item.m_User.isEmpty()) item.m_User = user;
    item.m_ExchOrderId = QStringLiteral("SIM%1").arg(item.m_RecordId);
    item.m_Status = OrderStatus::New;
    item.m_LvsQty = item.m_Qty;
    item.m_CumExecQty = 0;
    item.m_AvgExecPrice = 0;
    item.m_OrderTime = item.m_OrderRcvdTime = item.m_UpdateTime = Now();
    item.m_LastPrice = SimMarket::TradePrice(item.m_Sym);
    item.m_BidPrice = SimMarket::BidPrice(item.m_Sym);
    item.m_AskPrice = SimMarket::AskPrice(item.m_Sym);
    // From here on the steps work on the stored record, not on the local item, so that fills and
    // the cancel below stay in the book.
    COrderUpdateItem& stored = m_orders[item.m_RecordId] = item;

    Outcome out;
    out.acct = stored.m_Acct;
    ReportOrder(stored, MsgReasons::Create, out);
    if (execute) Execute(stored, out);
    if (stored.m_Tif == 'I' && stored.m_LvsQty > 0) { // immediate or cancel: what did not fill goes
        // Leaves of 0 are what marks an order as closed. A limit that Execute has just put among
        // the resting ones is therefore dropped at the symbol's next TradeResting.
        stored.m_LvsQty = 0;
        stored.m_Status = OrderStatus::Canceled;
        stored.m_UpdateTime = Now();
        ReportOrder(stored, MsgReasons::Cancel, out);
    }
    return out;
}

// Finds an open order of the caller's accounts. On failure it returns null and has put the
// rejection in the outcome, which the callers hand back unchanged.
COrderUpdateItem* SimBook::FindOrder(const COrderMsg& rqst, const QStringList& accounts, Outcome& out)
{
    auto it = m_orders.find(rqst.m_RecordId);
    // An order of an account outside the caller's gets the same answer as an id that does not
    // exist.
    if (it == m_orders.end() || !accounts.contains(it->second.m_Acct)) {
        out = Rejected(MsgRejectReasons::NotFound, "Order not found");
        return nullptr;
    }
    if (it->second.m_LvsQty <= 0) {
        out = Rejected(MsgRejectReasons::OrderClosed, "Order is closed");
        return nullptr;
    }
    out.acct = it->second.m_Acct;
    return &it->second;
}

SimBook::Outcome SimBook::Cancel(const COrderMsg& rqst, const QStringList& accounts)
{
    Outcome out;
    COrderUpdateItem* order = FindOrder(rqst, accounts, out);
    if (!order) return out;
    // The record stays in the book with leaves of 0, so Orders still lists it while FindOrder
    // refuses further changes.
    order->m_LvsQty = 0;
    order->m_Status = OrderStatus::Canceled;
    order->m_UpdateTime = Now();
    ReportOrder(*order, MsgReasons::Cancel, out);
    return out;
}

SimBook::Outcome SimBook::Replace(const COrderMsg& rqst, const QStringList& accounts, bool execute)
{
    Outcome out;
    COrderUpdateItem* order = FindOrder(rqst, accounts, out);
    if (!order) return out;
    // The new quantity is the order's total, not what is left. With 300 executed, 300 is refused
    // and 400 leaves 100, so a replaced order is still open. The first test refuses 0 and below in
    // any case.
    if (rqst.m_Qty <= 0 || rqst.m_Qty <= order->m_CumExecQty)
        return Rejected(MsgRejectReasons::InvalidQty, "Quantity must be above the executed quantity");
    if (rqst.m_Qty > kMaxQty) return Rejected(MsgRejectReasons::ShareLimit, "Quantity above the share limit");
    order->m_Qty = rqst.m_Qty;
    order->m_LvsQty = rqst.m_Qty - order->m_CumExecQty;
    // Both prices are taken as they come, even a 0. The fields below keep their old value when the
    // request leaves them empty, which for the display means a negative number.
    order->m_LmtPrice = rqst.m_LmtPrice;
    order->m_StpPrice = rqst.m_StpPrice;
    if (rqst.m_PriceType) order->m_PriceType = rqst.m_PriceType;
    if (rqst.m_Tif) order->m_Tif = rqst.m_Tif;
    if (rqst.m_Display >= 0) order->m_Display = rqst.m_Display;
    if (!rqst.m_ClOrdId.isEmpty()) order->m_ClOrdId = rqst.m_ClOrdId;
    if (SimAlgo::IsWorkedBroker(order->m_Dest) || SimClassicAlgo::IsAlgoDest(order->m_Dest))
        SimAlgo::TakeParameters(*order, rqst);
    order->m_Status = OrderStatus::Replaced;
    order->m_UpdateTime = Now();
    // Reported before Execute, so that the station sees the replacement ahead of any fill, and
    // before a fill overwrites the status.
    ReportOrder(*order, MsgReasons::Replace, out);
    if (execute) Execute(*order, out);
    return out;
}

COrderUpdateItem* SimBook::Record(qint32 recordId)
{
    auto it = m_orders.find(recordId);
    return it == m_orders.end() ? nullptr : &it->second;
}

void SimBook::ReportOrder(const COrderUpdateItem& order, int reason, Outcome& out)
{
    auto msg = std::make_unique<COrderUpdateMsg>();
    msg->m_type = OrderUpdateType(order.m_Instrument);
    msg->FillFromItem(order);
    msg->AddMsgReason(reason);
    out.reports.push_back(std::move(msg));
}

// Finds closed orders too and does not look at the account; a caller that acts for an account has
// to compare it, as BookTrade does.
COrderUpdateItem* SimBook::OrderRecord(qint32 recordId)
{
    auto it = m_orders.find(recordId);
    return it == m_orders.end() ? nullptr : &it->second;
}

CTradeUpdateItem* SimBook::TradeRecord(qint32 recordId)
{
    auto it = m_trades.find(recordId);
    return it == m_trades.end() ? nullptr : &it->second;
}

void SimBook::ReportTrade(const CTradeUpdateItem& trade, Outcome& out)
{
    auto msg = std::make_unique<CTradeUpdateMsg>();
    msg->m_type = TradeUpdateType(trade.m_Instrument);
    msg->m_Instrument = trade.m_Instrument;
    static_cast<CTradeUpdateFields&>(*msg) = trade;
    msg->m_SubType = 'N';
    out.reports.push_back(std::move(msg));
}

bool SimBook::DeleteTrade(qint32 recordId, Outcome& out)
{
    const auto it = m_trades.find(recordId);
    if (it == m_trades.end()) return false;
    // The report has to be filled before the erase below, which destroys the trade it is copied
    // from.
    ReportTrade(it->second, out);
    // ReportTrade has just added its message at the end, so the last report is known to be a trade
    // update.
    static_cast<CTradeUpdateMsg&>(*out.reports.back()).m_Action = 'D';
    out.acct = it->second.m_Acct;
    m_trades.erase(it);
    return true;
}

SimBook::Outcome SimBook::BookTrade(const CTradeUpdateItem& entered)
{
    if (entered.m_Qty <= 0) return Rejected(MsgRejectReasons::InvalidQty, "Quantity must be above 0");
    if (entered.m_Qty > kMaxQty) return Rejected(MsgRejectReasons::ShareLimit, "Quantity above the share limit");
    // An exercise books the contracts at 0 (source 'H'); every other trade has a price.
    const bool exercise = entered.m_Source == 'H' && entered.m_ExecPrice == 0;
    // Written as a negated comparison so that a price that is not a number is refused as well.
    if (!(entered.m_ExecPrice > 0) && !exercise)
        return Rejected(MsgRejectReasons::CannotCreate, "Price must be above 0");
    Outcome out;
    out.acct = entered.m_Acct;
    // A trade that names an order is filled against it and has to fit its account and leaves; one
    // with id 0 is booked by itself and moves just the position.
    if (entered.m_OrderRecordId) {
        COrderUpdateItem* order = OrderRecord(entered.m_OrderRecordId);
        if (!order || order->m_Acct != entered.m_Acct) return Rejected(MsgRejectReasons::NotFound, "Order not found");
        if (order->m_LvsQty <= 0) return Rejected(MsgRejectReasons::OrderClosed, "Order is closed");
        if (entered.m_Qty > order->m_LvsQty)
            return Rejected(MsgRejectReasons::InvalidQty, "Quantity above the leaves quantity");
        Fill(*order, entered.m_Qty, entered.m_ExecPrice, out);
        // what the trader keyed beside the order's terms
        const auto take = [&entered](CTradeUpdateFields& t) {
            t.m_Contra = entered.m_Contra;
            t.m_Acronym = entered.m_Acronym;
            t.m_Clear = entered.m_Clear;
            t.m_TradeFlags = entered.m_TradeFlags;
            t.m_Source = entered.m_Source;
            t.m_Liquidity = entered.m_Liquidity;
            if (!entered.m_TradeTime.isEmpty()) t.m_TradeTime = entered.m_TradeTime;
        };
        // The trade Fill has just stored still carries the newest trade id, and its message is the
        // first report, as the outcome was empty before. Both get the same entries, so that the
        // list and the report agree.
        take(m_trades[m_lastTradeId]);
        take(static_cast<CTradeUpdateMsg&>(*out.reports.front()));
        return out;
    }
    BookUnmatched(entered, out);
    return out;
}

void SimBook::BookUnmatched(const CTradeUpdateItem& entered, Outcome& out)
{
    // The entered trade is copied under a new id, and the next line replaces whatever record id it
    // came with.
    CTradeUpdateItem& trade = m_trades[++m_lastTradeId] = entered;
    trade.m_RecordId = m_lastTradeId;
    trade.m_UpdateTime = Now();
    // BookExecution relies on this: it clears the time so that the trade gets the time of booking.
    if (trade.m_TradeTime.isEmpty()) trade.m_TradeTime = trade.m_UpdateTime;
    if (trade.m_ExchExecId.isEmpty()) trade.m_ExchExecId = QStringLiteral("SIMX%1").arg(trade.m_RecordId);
    ReportTrade(trade, out);
    CPositionItem& pos = PositionOf(trade.m_Acct, trade.m_Instrument, trade.m_Sym);
    ApplyFill(pos, trade.m_Side, trade.m_Qty, trade.m_ExecPrice);
    out.reports.push_back(PositionUpdate(pos));
}

void SimBook::Execute(COrderUpdateItem& order, Outcome& out)
{
    // Desk parents wait for their children; algorithmic parents are worked over time.
    if (order.m_LvsQty <= 0 || order.m_Dest == QLatin1String("DESK") || SimAlgo::IsWorkedBroker(order.m_Dest)) return;
    // Marketable sets this even when it answers false, so it counts only after a true.
    double price = 0;
    if (!Marketable(order, price)) {
        // A limit waits for the quote to reach it.
        if (order.m_PriceType == PriceTypes::Lmt) m_resting[order.m_Sym].insert(order.m_RecordId);
        // Price types other than market and limit stay open without being queued for another try.
        return;
    }
    // A quantity above SplitAbove trades in two parts at one price, so that the station sees a
    // partial fill first. The half is rounded down: 301 would go as 150 and then 151.
    Fill(order, order.m_LvsQty > SplitAbove ? order.m_LvsQty / 2 : order.m_LvsQty, price, out);
    if (order.m_LvsQty > 0) Fill(order, order.m_LvsQty, price, out);
}

std::vector<SimBook::Outcome> SimBook::TradeResting(const QString& sym)
{
    std::vector<Outcome> traded;
    auto resting = m_resting.find(sym);
    if (resting == m_resting.end()) return traded;
    std::set<qint32>& ids = resting.value();
    // Ids rise with each order created, so the oldest resting order trades first. Each order gets
    // its own outcome, which names its account.
    for (auto id = ids.begin(); id != ids.end();) {
        auto order = m_orders.find(*id);
        // Closed, no longer a limit, or moved to another symbol: it rests here no more.
        if (order == m_orders.end() || order->second.m_LvsQty <= 0 || order->second.m_PriceType != PriceTypes::Lmt ||
            order->second.m_Sym != sym) {
            id = ids.erase(id);
            continue;
        }
        double price = 0;
        if (!Marketable(order->second, price)) {
            ++id;
            continue;
        }
        Outcome out;
        out.acct = order->second.m_Acct;
        Execute(order->second, out);
        // Execute may return without trading; such an order adds no outcome and keeps its place
        // while it has leaves.
        if (!out.reports.empty()) traded.push_back(std::move(out));
        id = order->second.m_LvsQty > 0 ? std::next(id) : ids.erase(id);
    }
    // Comes after the loop because the loop's reference points into this entry.
    if (ids.empty()) m_resting.erase(resting);
    return traded;
}

bool SimBook::Marketable(const COrderUpdateItem& order, double& price)
{
    const bool buy = IsBuySide(char16_t(quint8(order.m_Side)));
    price = buy ? SimMarket::AskPrice(order.m_Sym) : SimMarket::BidPrice(order.m_Sym);
    // A buy at 10.05 trades when the ask is 10.05 and waits when it is 10.06. The tolerance is for
    // prices computed as cents times a factor, which can differ in the last bits from the same
    // price in the order.
    const bool marketable =
        buy ? order.m_LmtPrice >= price - kPriceTolerance : order.m_LmtPrice <= price + kPriceTolerance;
    return IsMarketPriceType(order.m_PriceType) || (order.m_PriceType == PriceTypes::Lmt && marketable);
}

// Trades part of an order that is worked over time, which Execute leaves alone. An outcome without
// reports means nothing traded: the quantity was outside 1 to the leaves, or the quote was not
// there.
SimBook::Outcome SimBook::WorkSlice(COrderUpdateItem& order, int qty)
{
    Outcome out;
    out.acct = order.m_Acct;
    double price = 0;
    if (qty > 0 && qty <= order.m_LvsQty && Marketable(order, price)) Fill(order, qty, price, out);
    return out;
}

// Expects a quantity from 1 to the leaves; the callers see to that, and nothing here checks it.
void SimBook::Fill(COrderUpdateItem& order, int qty, double price, Outcome& out)
{
    const QString now = Now();
    // Has to come before the executed quantity goes up, as it weighs the old average with the old
    // quantity: 100 at 10 and then 50 at 13 give 1650 / 150 = 11.
    order.m_AvgExecPrice = (order.m_AvgExecPrice * order.m_CumExecQty + price * qty) / double(order.m_CumExecQty + qty);
    order.m_CumExecQty += qty;
    order.m_LvsQty -= qty;
    order.m_Status = order.m_LvsQty > 0 ? OrderStatus::PartiallyFilled : OrderStatus::Filled;
    order.m_UpdateTime = now;

    auto trade = std::make_unique<CTradeUpdateMsg>();
    trade->m_type = TradeUpdateType(order.m_Instrument);
    trade->m_Instrument = order.m_Instrument;
    CopyOrderTerms(order, *trade);
    trade->m_RecordId = ++m_lastTradeId;
    trade->m_OrderRecordId = order.m_RecordId;
    trade->m_Qty = qty;
    trade->m_ExecPrice = price;
    trade->m_TradeTime = now;
    trade->m_ExchExecId = QStringLiteral("SIMX%1").arg(trade->m_RecordId);
    trade->m_SubType = 'N';
    // The stored copy is filled before the message is moved into the reports, after which the
    // pointer is empty.
    trade->FillItem(m_trades[trade->m_RecordId]);
    out.reports.push_back(std::move(trade));

    ReportOrder(order, MsgReasons::Trade, out);

    CPositionItem& pos = PositionOf(order.m_Acct, order.m_Instrument, order.m_Sym);
    ApplyFill(pos, order.m_Side, qty, price);
    out.reports.push_back(PositionUpdate(pos));
}

// Takes over a finished execution without BookTrade's checks of quantity and price, so the caller
// answers for both.
void SimBook::BookExecution(std::unique_ptr<CTradeUpdateMsg> trade, Outcome& out)
{
    CTradeUpdateItem entered;
    trade->FillItem(entered);
    entered.m_TradeTime.clear(); // booked now
    BookUnmatched(entered, out);
}

QString SimBook::PositionKey(const QString& acct, char instrument, const QString& sym)
{
    // The separators keep the parts from running together: without them account XE with symbol F
    // and account X with symbol EF would share the key XEEF for shares.
    return acct + QChar(0x1f) + QLatin1Char(instrument) + QChar(0x1f) + sym;
}

// Creates an empty position on first use, so it cannot fail; a plain lookup that must not add one
// goes through m_positionIds, as in HasLocate.
CPositionItem& SimBook::PositionOf(const QString& acct, char instrument, const QString& sym)
{
    const QString key = PositionKey(acct, instrument, sym);
    auto id = m_positionIds.constFind(key);
    if (id != m_positionIds.constEnd()) return m_positions[*id];
    CPositionItem& p = m_positions[++m_lastPositionId];
    m_positionIds.insert(key, m_lastPositionId);
    p.m_RecordId = m_lastPositionId;
    p.m_Acct = acct;
    p.m_Sym = sym;
    p.m_Instrument = instrument;
    // The prior close the symbol's quote carries (an option's is its model price, not a share's).
    p.m_ClosePrice = double(SimMarketData::Instance().Quote(sym).close) * SimMarketData::Cent;
    return p;
}

std::unique_ptr<CPositionMsg> SimBook::SetLocate(const QString& acct, const QString& sym, qint32 qty,
                                                 const QString& broker)
{
    CPositionItem& p = PositionOf(acct, 'E', sym);
    // Replaces the earlier locate and does not add to it. The call may create a position without
    // shares just to hold it.
    p.m_Locate = qty;
    p.m_LocateBroker = broker;
    return PositionUpdate(p);
}

std::unique_ptr<CPositionMsg> SimBook::SetOpeningPosition(const QString& acct, char instrument, const QString& sym,
                                                          qint32 qty, double closePrice, double markToMkt)
{
    CPositionItem& p = PositionOf(acct, instrument, sym);
    // The overnight shares cost their close; what the day's fills cost beyond them stays. A cost that
    // would no longer go with the position's side (a long that cost nothing or less) takes the whole
    // position at the close.
    const double dayCost = p.m_PositionCost + double(p.m_OpeningPosition) * p.m_ClosePrice;
    // The old opening quantity and close are overwritten from here on, so the day's cost had to be
    // taken out first.
    p.m_OpeningPosition = qty;
    p.m_DayOpeningPos = qty;
    p.m_ClosePrice = closePrice;
    p.m_MarkToMkt = markToMkt;
    const qint64 net = NetShares(p);
    // Cost -1600 from 100 overnight at 10 and 50 bought at 12 leaves -600 for the day; a new
    // opening of 200 at 11 makes it -600 - 2200 = -2800 for 250 shares.
    p.m_PositionCost = net == 0 ? 0 : dayCost - double(qty) * closePrice;
    // Cost and net must have opposite signs. Sold 100 at 12, then opened with 110 at 10: the cost
    // would be 1200 - 1100 = +100 for a long of 10, so it is set to -100.
    if (net != 0 && !(p.m_PositionCost * double(net) < 0)) p.m_PositionCost = -double(net) * closePrice;
    KeepDayCost(p);
    return PositionUpdate(p);
}

bool SimBook::HasLocate(const QString& acct, const QString& sym) const
{
    const auto id = m_positionIds.constFind(PositionKey(acct, 'E', sym));
    if (id == m_positionIds.constEnd()) return false;
    const CPositionItem& p = m_positions.at(*id);
    // A quantity or a broker's name is enough by itself.
    return p.m_Locate > 0 || !p.m_LocateBroker.isEmpty();
}

// ---------------------------------------------------------------- lists

std::vector<const COrderUpdateItem*> SimBook::Orders(const QStringList& accounts, char instrument, qint32 afterId,
                                                     int max) const
{
    std::vector<const COrderUpdateItem*> out;
    // Starts just after the given id, so passing the last id received fetches the next page and 0
    // starts from the beginning. The maximum counts matches, not records looked at.
    for (auto it = m_orders.upper_bound(afterId); it != m_orders.end() && int(out.size()) < max; ++it) {
        if (it->second.m_Instrument == instrument && accounts.contains(it->second.m_Acct)) out.push_back(&it->second);
    }
    return out;
}

std::vector<const CTradeUpdateItem*> SimBook::Trades(const QStringList& accounts, const QString& sym, char instrument,
                                                     qint32 afterId, int max) const
{
    // The pointers lead into the book; DeleteTrade makes the one to its trade invalid, so use the
    // list before changing trades.
    std::vector<const CTradeUpdateItem*> out;
    for (auto it = m_trades.upper_bound(afterId); it != m_trades.end() && int(out.size()) < max; ++it) {
        const CTradeUpdateItem& t = it->second;
        if (t.m_Instrument == instrument && accounts.contains(t.m_Acct) && (sym.isEmpty() || t.m_Sym == sym))
            out.push_back(&t);
    }
    return out;
}

std::vector<const CPositionItem*> SimBook::Positions(const QStringList& accounts, const QString& sym, qint32 afterId,
                                                     int max) const
{
    std::vector<const CPositionItem*> out;
    for (auto it = m_positions.upper_bound(afterId); it != m_positions.end() && int(out.size()) < max; ++it) {
        const CPositionItem& p = it->second;
        // Takes positions of every instrument, unlike the order and trade lists; an empty symbol
        // matches all.
        if (accounts.contains(p.m_Acct) && (sym.isEmpty() || p.m_Sym == sym)) out.push_back(&p);
    }
    return out;
}

// ---------------------------------------------------------------- accounts

// What the back office reports for an account is its standing at the start of the day: the
// starting cash and the positions held overnight at their close. The station adds the day's fills
// itself (realised and unrealised profit, buying power used, from the positions), so a record that
// already held them would count them twice after the next account list or account update.
SimBook::Balances SimBook::StartOfDay(const QString& acct) const
{
    Balances b;
    for (const auto& [id, p] : m_positions) {
        // A position made up of the day's fills alone has no opening quantity and adds nothing.
        if (p.m_Acct != acct || p.m_OpeningPosition == 0) continue;
        const double close = p.m_ClosePrice > 0 ? p.m_ClosePrice : SimMarket::LastPrice(p.m_Sym);
        // Ten option contracts short at a close of 2.50 with 100 shares each are worth -2500: the
        // market value falls by 2500 while the gross value rises by 2500.
        const double value = double(p.m_OpeningPosition) * close * ContractMultiplier(p);
        b.marketValue += value;
        b.grossValue += std::abs(value);
    }
    return b;
}

CAcctItem SimBook::Account(const QString& acct) const
{
    const Balances b = StartOfDay(acct);
    const double equity = b.cash + b.marketValue;
    CAcctItem a;
    a.m_Acct = acct;
    a.m_Description = QStringLiteral("Simulated account");
    a.m_NetLiq = equity;
    a.m_Equity = equity;
    a.m_CashAvailable = b.cash;
    a.m_DayMulti = 4;
    a.m_NightMulti = 2;
    // The factors repeat the two multipliers set above and have to change with them. Cash 100000,
    // a long of 20000 and a short of 10000 give equity 110000 and gross 30000, so 410000 by day
    // and 190000 by night; a negative result becomes 0.
    a.m_DayBuyPower = std::max(0.0, 4 * equity - b.grossValue);
    a.m_NightBuyPower = std::max(0.0, 2 * equity - b.grossValue);
    a.m_UpdateTime = Now();
    if (const auto limit = m_lossLimits.constFind(acct); limit != m_lossLimits.constEnd()) {
        a.m_Flags |= 0x40000 | 0x80000; // a maximum loss, of the total profit and loss
        a.m_MaxLoss = limit->amount;
        a.m_MaxLossAction = limit->action;
    }
    if (const auto more = m_accountFlags.constFind(acct); more != m_accountFlags.constEnd()) {
        // Added to the bits already set, so that the maximum loss flags above survive.
        a.m_Flags |= more->flags;
        a.m_Flags2 |= more->flags2;
    }
    return a;
}

void SimBook::AddAccountFlags(const QString& acct, qint32 flags, qint32 flags2)
{
    // Calls add up: bits set earlier stay set, and a new account starts with none.
    AccountFlags& f = m_accountFlags[acct];
    f.flags |= flags;
    f.flags2 |= flags2;
}

void SimBook::SetMaxLoss(const QString& acct, double amount, char action)
{
    // A second call for the account replaces both its amount and its action.
    m_lossLimits.insert(acct, LossLimit{amount, action});
}

CAcctGroupIdItem SimBook::AccountGroupEntry(const QString& acct) const
{
    // Uses the same start-of-day figures as Account, so that both give one equity for the account.
    const Balances b = StartOfDay(acct);
    CAcctGroupIdItem g;
    g.m_Acct = acct;
    g.m_BoGroupId = QStringLiteral("SIM");
    g.m_NetLiq = g.m_Equity = b.cash + b.marketValue;
    g.m_CashAvailable = b.cash;
    return g;
}
