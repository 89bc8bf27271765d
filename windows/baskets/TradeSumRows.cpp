/*
 * Turns the cache's positions into summary rows and keeps the rows, the shown list and the side
 * totals in step as position updates, executions and quote replies come in. m_rows owns the rows;
 * the shown list, the CUSIP waiting lists and the execution index hold raw pointers to them, so a
 * row must leave those three before it is freed. Executions find their row by the same key as
 * positions, and one that comes too early waits until a position update makes its row.
 */
#include "windows/baskets/TradeSumRows.h"

#include <algorithm>

#include "core/cache/BaseCache.h"
#include "core/cache/ItemInfo.h"
#include "core/cache/MsgHandler.h"
#include "core/cache/QuoteInfo.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/TradeListTexts.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/accounts/PositionMsgs.h"
#include "protocol/admin/CommMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/orders/TradeUpdateMsgs.h"
#include "protocol/texts/Formatting.h"

namespace {

const QStringView kGroups[] = {TsSummary::BuyGroup, TsSummary::SellGroup, TsSummary::ShortGroup};

TsSummary::CSideFigures MsgFigures(const CPositionMsg& msg, QStringView group)
{
    if (group == TsSummary::BuyGroup) return {msg.m_SharesBot, msg.m_DollarsBot};
    if (group == TsSummary::SellGroup) return {msg.m_SharesSldLong, msg.m_DollarsSldLong};
    return {msg.m_SharesSldShort, msg.m_DollarsSldShort};
}


int Sign(double d)
{
    return d < 0 ? -1 : d > 0 ? 1 : 0;
}

} // namespace

CTradeSumRows::CTradeSumRows(CBaseCache& cache) : m_cache(cache) {}

// The functions capture the cache and not this object, and the pointers they return stay the
// cache's. An account or commission name that it does not hold gives null.
CTsCommSource CTradeSumRows::CommSource() const
{
    CBaseCache& cache = m_cache;
    CTsCommSource source;
    source.findTrade = [&cache](qint32 id) -> const CTradeUpdateItem* { return cache.FindTrade(id); };
    source.findOrder = [&cache](qint32 id) -> const COrderUpdateItem* { return cache.FindOrder(id); };
    source.findAccount = [&cache](QStringView acct) -> const CAcctItem* {
        const auto it = cache.m_accounts.find(acct);
        return it == cache.m_accounts.end() ? nullptr : it->second.get();
    };
    source.findCommission = [&cache](QStringView name) -> const CCommItem* {
        const auto it = cache.m_commissions.find(name);
        return it == cache.m_commissions.end() ? nullptr : it->second.get();
    };
    return source;
}

// Finds the shared pointer behind a raw position by comparing addresses within the account's
// aggregate, so that the row can hold it weakly and notice when the cache frees it. Anything not
// found there gives an empty pointer, read as no position.
std::weak_ptr<CPositionItemEx> CTradeSumRows::Shared(const CPositionItemEx* position, const QString& acct) const
{
    if (!position) return {};
    const auto it = m_cache.m_accountTotals.find(acct);
    if (it == m_cache.m_accountTotals.end() || !it->second) return {};
    for (const auto& p : it->second->m_positions)
        if (p.get() == position) return p;
    return {};
}

// The row is copied to the heap so that its address stays the same when the hash grows. Callers
// first make sure that the key is absent: an insert over an existing key would free a row that the
// shown list or the index may still point to.
CTsSummaryRow* CTradeSumRows::Store(const QString& key, const CTsSummaryRow& row)
{
    auto stored = std::make_shared<CTsSummaryRow>(row);
    CTsSummaryRow* raw = stored.get();
    m_rows.insert(key, std::move(stored));
    Show(raw);
    return raw;
}

// The row must be the stored one, not a local, since its address may be kept until the reply
// comes. Known quote information settles the CUSIP without a request.
void CTradeSumRows::FillCusip(CTsSummaryRow& row, const QString& qualified, QList<CCusipAsk>& asks)
{
    if (const CQuoteInfo* quote = m_cache.FindQuoteInfoByKey(qualified)) {
        row.Cusip = quote->m_Cusip;
        return;
    }
    const char instrument = char(row.Instrument);
    // Under the entry the request carries ("BRK@B"), which its reply's item names again.
    auto& waiting = m_waiting[COrderEntryWindowOps::QuoteSymbolKey(qualified)];
    // The first waiting row makes the request and later ones join it: a buy and a sell row of one
    // symbol give two waiting rows and one ask.
    if (waiting.isEmpty()) asks.append({qualified, instrument});
    waiting.append(&row);
}

// Adds the missing rows and leaves existing ones alone. The rows come first, as an execution needs
// a row to be folded into; the totals follow, since they read the order counts, and the sort comes
// last because new rows are appended to the shown list.
void CTradeSumRows::RebuildFromCache(QList<CCusipAsk>& asks)
{
    for (const auto& [acctKey, aggregate] : m_cache.m_accountTotals) {
        if (!aggregate) continue;
        for (const auto& position : aggregate->m_positions) {
            if (!position) continue;
            const auto acct = m_cache.m_accounts.find(QStringView(position->m_Acct));
            if (acct == m_cache.m_accounts.end() || !acct->second) continue;
            const char instrument = position->m_Instrument;
            const QString qualified = CBaseCache::QualifySymbol(position->m_Sym, instrument);
            const double multiplier = TradeListTexts::ContractMultiplier(position->m_Sym, instrument);
            const double fx = TradeListTexts::AcctFxRate(position->m_Sym, position->m_Acct, QString());
            for (QStringView group : kGroups) {
                const TsSummary::CSideFigures figures = TsSummary::SideFigures(*position, group);
                if (figures.shares <= 0) continue;
                // The byte goes through quint8 so that a negative char is not sign-extended: 0xE9
                // becomes 0x00E9 and not 0xFFE9. The other places that build a key do the same, or
                // lookups would miss.
                const QString key =
                    TsSummary::GroupKey(position->m_Acct, position->m_Sym, group, char16_t(quint8(instrument)));
                if (m_rows.contains(key)) continue;
                CTsSummaryRow row;
                row.Side = group.toString();
                row.SetSideFigures(figures.shares, figures.dollars, multiplier, fx, m_secRate);
                row.TtlCost = figures.dollars;
                row.Acct = position->m_Acct;
                row.Sym = position->m_Sym;
                row.AcctDesc = acct->second->m_Description;
                row.BoAcct = acct->second->m_BoAcct;
                row.Cur = m_cache.LookupStringValue(position->m_Sym);
                row.TradeDate = m_tradeDate;
                row.SettleDate = m_settleDate;
                row.Instrument = char16_t(quint8(instrument));
                row.Position = position;
                row.CalcNetAmount();
                // Stored first, then the CUSIP: FillCusip may keep the row's address, and the
                // local row ends with this pass.
                FillCusip(*Store(key, row), qualified, asks);
            }
        }
    }
    OnTradeListLoaded();
    RecalcSideTotals();
    Sort(m_sortColumn, m_sortAscending);
}

// The containers of raw pointers are emptied along with the rows they point to; an index left
// filled would also make Fold skip executions for the new rows. The filter and the sort order
// stay.
void CTradeSumRows::ReplaceFromCache(QList<CCusipAsk>& asks)
{
    m_shown.clear();
    m_waiting.clear();
    m_index.clear();
    m_pending.clear();
    m_rows.clear();
    RebuildFromCache(asks);
}

// Takes the shares from the message but, given a cached record, the dollars from that record. The
// three side groups are handled one by one, so a single message can change one row and make
// another. New figures in a row that stays do not count as a change, and a new row stands last in
// the shown list until the next sort.
bool CTradeSumRows::OnPositionUpdate(const CPositionMsg& msg, const CPositionItemEx* cached, QList<CCusipAsk>& asks)
{
    bool changed = false;
    const char instrument = msg.m_Instrument;
    // One rule for the average, as for a row built from the cache: the cached record's dollars over
    // the multiplier and the rate; the message's own dollars per share only without a record.
    const double multiplier = cached ? TradeListTexts::ContractMultiplier(msg.m_Sym, instrument) : 1;
    const double fx = cached ? TradeListTexts::AcctFxRate(msg.m_Sym, msg.m_Acct, QString()) : 1;
    auto dollarsOf = [&](QStringView group, const TsSummary::CSideFigures& figures) {
        return cached ? TsSummary::SideFigures(*cached, group).dollars : figures.dollars;
    };
    for (QStringView group : kGroups) {
        const QString key = TsSummary::GroupKey(msg.m_Acct, msg.m_Sym, group, char16_t(quint8(instrument)));
        const TsSummary::CSideFigures figures = MsgFigures(msg, group);
        const auto it = m_rows.find(key);
        if (it != m_rows.end()) {
            CTsSummaryRow& row = **it;
            row.SetSideFigures(figures.shares, dollarsOf(group, figures), multiplier, fx, m_secRate);
            if (cached) row.TtlCost = TsSummary::SideFigures(*cached, group).dollars;
            // TestRow overwrites Visible, so the old value has to be read before it.
            const bool wasShown = row.Visible;
            if (TestRow(row) != wasShown) {
                changed = true;
                if (row.Visible)
                    Show(&row);
                else
                    Hide(&row);
            }
            // A visible row at 0 shares goes if the list says it is on screen or if no such test
            // is set; otherwise it stays, with 0 shares.
            if (row.Shares <= 0 && row.Visible && (!m_onScreen || m_onScreen(&row))) {
                Remove(key);
                changed = true;
                // Remove has freed the row, so the reference must not be used again.
                continue;
            }
            row.CalcNetAmount();
        } else if (figures.shares >= 1) {
            CTsSummaryRow row;
            row.Side = group.toString();
            row.SetSideFigures(figures.shares, dollarsOf(group, figures), multiplier, fx, m_secRate);
            row.TtlCost = cached ? TsSummary::SideFigures(*cached, group).dollars : figures.dollars;
            row.Acct = msg.m_Acct;
            row.Sym = msg.m_Sym;
            row.Instrument = char16_t(quint8(instrument));
            row.TradeDate = m_tradeDate;
            row.SettleDate = m_settleDate;
            row.Cur = m_cache.LookupStringValue(msg.m_Sym);
            if (const auto acct = m_cache.m_accounts.find(QStringView(msg.m_Acct));
                acct != m_cache.m_accounts.end() && acct->second) {
                row.AcctDesc = acct->second->m_Description;
                row.BoAcct = acct->second->m_BoAcct;
            }
            row.Position = Shared(cached, msg.m_Acct);
            row.CalcNetAmount();
            CTsSummaryRow* stored = Store(key, row);
            FillCusip(*stored, CBaseCache::QualifySymbol(msg.m_Sym, instrument), asks);
            changed = changed || stored->Visible;
        }
    }
    // The rows made above may be the ones that executions wait for. They are folded in before the
    // totals read the order counts.
    AttachPending();
    RecalcSideTotals();
    return changed;
}

// Takes an execution in once, however it arrives: if record 41 came as a message and is met again
// in the loaded trade list, the index already holds it and the row is left alone.
void CTradeSumRows::Fold(CTsSummaryRow& row, qint32 recordId, qint32 orderRecordId)
{
    if (m_index.contains(recordId)) return;
    row.AddExecution(recordId, orderRecordId);
    m_index.insert(recordId, &row);
}

// Without a row the record id alone is queued; AttachPending reads the trade from the cache later.
// The side totals are left to the next RecalcSideTotals.
void CTradeSumRows::OnExecution(const CTradeUpdateMsg& msg)
{
    const QString key = TsSummary::GroupKey(msg.m_Acct, msg.m_Sym, TsSummary::SideGroup(msg.m_Side),
                                            char16_t(quint8(msg.m_Instrument)));
    const auto it = m_rows.find(key);
    if (it == m_rows.end()) {
        if (msg.m_Action != 'D') m_pending.push_back(msg.m_RecordId);
        return;
    }
    Fold(**it, msg.m_RecordId, msg.m_OrderRecordId);
    (*it)->RecalcCommission(CommSource());
}

// Tries each waiting id once. With 7, 8 and 9 waiting, 8 not found in the cache and 9 still
// without a row, 7 is folded in, 8 is dropped and 9 waits on.
void CTradeSumRows::AttachPending()
{
    std::deque<qint32> aside;
    const CTsCommSource source = CommSource();
    while (!m_pending.empty()) {
        const qint32 id = m_pending.front();
        m_pending.pop_front();
        const CTradeUpdateItem* trade = m_cache.FindTrade(id);
        if (!trade) continue;
        const QString key = TsSummary::GroupKey(trade->m_Acct, trade->m_Sym, TsSummary::SideGroup(trade->m_Side),
                                                char16_t(quint8(trade->m_Instrument)));
        const auto it = m_rows.find(key);
        if (it == m_rows.end()) {
            aside.push_back(id);
            continue;
        }
        Fold(**it, id, trade->m_OrderRecordId);
        (*it)->RecalcCommission(source);
    }
    // The ids set aside go back in their order of arrival. Pushing them onto m_pending inside the
    // loop would keep it from ending.
    m_pending = std::move(aside);
}

// Does nothing until the list is marked complete, so RebuildFromCache can call it without checking
// first.
void CTradeSumRows::OnTradeListLoaded()
{
    if (!m_cache.Lists().m_tradeListComplete[0]) return;
    for (const auto& trades : m_cache.m_trades)
        for (const auto& [id, trade] : trades) {
            if (!trade) continue;
            const QString key = TsSummary::GroupKey(trade->m_Acct, trade->m_Sym, TsSummary::SideGroup(trade->m_Side),
                                                    char16_t(quint8(trade->m_Instrument)));
            const auto it = m_rows.find(key);
            if (it != m_rows.end()) Fold(**it, trade->m_RecordId, trade->m_OrderRecordId);
        }
    const CTsCommSource source = CommSource();
    for (auto& row : m_rows)
        row->RecalcCommission(source);
}

// The reply's key must match the one FillCusip filed the rows under. The entry is erased after
// use, so a repeated reply finds nobody waiting.
void CTradeSumRows::OnCusip(const CQuoteItem& item)
{
    const auto it = m_waiting.find(CMsgHandler::ReplyItemKey(1, item.m_Instrument, 'N', item));
    if (it == m_waiting.end()) return;
    for (CTsSummaryRow* row : std::as_const(*it))
        row->Cusip = item.m_Cusip;
    m_waiting.erase(it);
}

// Rows whose position is gone or has no shares keep their last figures. A row at 100 shares and
// 5,000 dollars is worked out again when its position says 100 and 5,200. The side totals are not
// redone here.
void CTradeSumRows::RevalueFromPositions()
{
    for (const std::shared_ptr<CTsSummaryRow>& row : std::as_const(m_rows)) {
        const std::shared_ptr<CPositionItemEx> position = row->Position.lock();
        if (!position) continue;
        const TsSummary::CSideFigures figures = TsSummary::SideFigures(*position, row->Side);
        if (figures.shares <= 0 || (figures.shares == row->Shares && figures.dollars == row->TtlCost)) continue;
        row->SetSideFigures(figures.shares, figures.dollars,
                            TradeListTexts::ContractMultiplier(position->m_Sym, position->m_Instrument),
                            TradeListTexts::AcctFxRate(position->m_Sym, position->m_Acct, QString()), m_secRate);
        row->TtlCost = figures.dollars;
        row->CalcNetAmount();
    }
}

void CTradeSumRows::DetachPositions()
{
    for (auto& row : m_rows)
        row->Position.reset();
}

// Clears the raw pointers to the row before the erase frees it. Its execution ids leave the index
// too, so a later row under the same key can take them again.
void CTradeSumRows::Remove(const QString& key)
{
    const auto it = m_rows.find(key);
    if (it == m_rows.end()) return;
    CTsSummaryRow* row = it->get();
    Hide(row);
    for (auto w = m_waiting.begin(); w != m_waiting.end();) {
        w->removeAll(row);
        w = w->isEmpty() ? m_waiting.erase(w) : std::next(w);
    }
    for (auto i = m_index.begin(); i != m_index.end();)
        i = i.value() == row ? m_index.erase(i) : std::next(i);
    m_rows.erase(it);
}

// Sets Visible even when the row is turned away, since TestRow writes it. The search keeps a row
// from being listed twice.
void CTradeSumRows::Show(CTsSummaryRow* row)
{
    if (!TestRow(*row)) return;
    if (std::find(m_shown.begin(), m_shown.end(), row) == m_shown.end()) m_shown.push_back(row);
}

void CTradeSumRows::Hide(CTsSummaryRow* row)
{
    m_shown.erase(std::remove(m_shown.begin(), m_shown.end(), row), m_shown.end());
}

void CTradeSumRows::SetFilter(std::optional<CFilterItem> filter)
{
    m_filter = std::move(filter);
    Refill();
}

bool CTradeSumRows::TestRow(CTsSummaryRow& row) const
{
    row.Visible = !m_filter || m_filter->Matches(row.Acct, 0, false);
    return row.Visible;
}

// Starts from an empty list, since Show adds rows but does not drop those that now fail the
// filter. The hash gives them in no useful order, so a sort must follow.
void CTradeSumRows::Refill()
{
    m_shown.clear();
    for (auto& row : m_rows)
        Show(row.get());
    RecalcSideTotals();
    Sort(m_sortColumn, m_sortAscending);
}

void CTradeSumRows::SetSort(int column, bool ascending)
{
    m_sortColumn = column;
    m_sortAscending = ascending;
}

// An out-of-range column is still remembered, so later refills leave the rows unsorted too.
void CTradeSumRows::Sort(int column, bool ascending)
{
    SetSort(column, ascending);
    if (column < 0 || column >= ColumnCount) return;
    // Descending tests for a positive result instead of reversing the list, so rows that compare
    // equal keep their order in both directions.
    std::stable_sort(m_shown.begin(), m_shown.end(), [&](const CTsSummaryRow* a, const CTsSummaryRow* b) {
        const int c = Compare(*a, *b, column);
        return ascending ? c < 0 : c > 0;
    });
}

// Adds up from zero, refreshing a row's cost before reading it. The overall shares are a plain sum
// and not a net: 300 bought and 100 sold give 400.
void CTradeSumRows::RecalcSideTotals()
{
    m_totals = {};
    for (auto& row : m_rows) {
        if (!TestRow(*row)) continue;
        row->RefreshCost();
        CSideTotals& side = row->Side == TsSummary::BuyGroup    ? m_totals.buy
                            : row->Side == TsSummary::SellGroup ? m_totals.sell
                                                                : m_totals.shortSell;
        side.shares += row->Shares;
        side.cost += row->TtlCost;
        side.orders += row->OrderCount();
        m_totals.shares += row->Shares;
        m_totals.orders += row->OrderCount();
    }
}

const CTsSummaryRow* CTradeSumRows::Find(const QString& key) const
{
    const auto it = m_rows.find(key);
    return it == m_rows.end() ? nullptr : it->get();
}

QString CTradeSumRows::CellText(const CTsSummaryRow& row, int column, int avgDecimals, bool totalDecimals,
                                bool showBoAcct)
{
    if (row.Sym.isEmpty()) return {};
    // A futures contract without its point value has no dollars to show, nor an average from them.
    if (column == ColAvgPrice || column == ColTtlCost || column == ColNetAmt) {
        const std::shared_ptr<CPositionItemEx> position = row.Position.lock();
        // The other columns still show their values, and a row whose position is gone is not
        // blanked here.
        if (position && (position->m_exFlags & CPositionItemEx::Unvalued)) return {};
    }
    switch (column) {
    case ColAcct: return row.Acct;
    case ColSide: return row.Side;
    case ColSym: return row.Sym;
    case ColShares: return FormatIntGrouped(row.Shares, true, false);
    case ColAvgPrice: return FormatPriceDecimals(row.AvgPrice, avgDecimals, false, false);
    case ColTtlCost: return FormatMoney(row.TtlCost, false, totalDecimals);
    case ColCusip: return row.Cusip;
    case ColTradeDate: return FormatDateForDisplay(row.TradeDate);
    case ColSettleDate: return FormatDateForDisplay(row.SettleDate);
    case ColBoAcct: return showBoAcct ? row.BoAcct : QString();
    case ColCommission: return FormatMoney(row.Commission, false, totalDecimals);
    case ColSecFee: return FormatMoney(row.SecFee, false, totalDecimals);
    case ColNetAmt: return FormatMoney(row.NetAmt, false, totalDecimals);
    case ColAcctDesc: return row.AcctDesc;
    case ColCur: return row.Cur;
    case ColOrders: return FormatIntGrouped(row.OrderCount(), true, false);
    default: return {};
    }
}

// Dates compare as text, which for YYYYMMDD is also their order in time. An unknown column gives
// 0, so the stable sort moves nothing.
int CTradeSumRows::Compare(const CTsSummaryRow& a, const CTsSummaryRow& b, int column)
{
    auto text = [](const QString& x, const QString& y) {
        const int c = QString::compare(x, y, Qt::CaseSensitive);
        return c < 0 ? -1 : c > 0 ? 1 : 0;
    };
    switch (column) {
    case ColAcct: return text(a.Acct, b.Acct);
    case ColSide: return text(a.Side, b.Side);
    case ColSym: return text(a.Sym, b.Sym);
    case ColCusip: return text(a.Cusip, b.Cusip);
    case ColTradeDate: return text(a.TradeDate, b.TradeDate);
    case ColSettleDate: return text(a.SettleDate, b.SettleDate);
    case ColBoAcct: return text(a.BoAcct, b.BoAcct);
    case ColAcctDesc: return text(a.AcctDesc, b.AcctDesc);
    case ColCur: return text(a.Cur, b.Cur);
    // Widened to double before subtracting, so that 2,000,000,000 less -2,000,000,000 gives
    // 4,000,000,000 and not an overflowed integer with the wrong sign.
    case ColShares: return Sign(double(a.Shares) - b.Shares);
    case ColAvgPrice: return Sign(a.AvgPrice - b.AvgPrice);
    case ColTtlCost: return Sign(a.TtlCost - b.TtlCost);
    case ColCommission: return Sign(a.Commission - b.Commission);
    case ColSecFee: return Sign(a.SecFee - b.SecFee);
    case ColNetAmt: return Sign(a.NetAmt - b.NetAmt);
    case ColOrders: return Sign(double(a.OrderCount()) - b.OrderCount());
    default: return 0;
    }
}
