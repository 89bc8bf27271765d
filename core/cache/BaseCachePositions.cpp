// CBaseCache: positions, their aggregates and totals, the spread legs of executions,
// and the position snapshots of local clients.
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <cmath>
#include <unistd.h>
#include <utility>

#include "core/cache/BaseCache.h"
#include "core/cache/ItemInfo.h"
#include "core/cache/PosRow.h"
#include "core/cache/PositionItemEx.h"
#include "core/cache/WindowHost.h"
#include "core/global/Global.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/accounts/PositionMsgs.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/marketinfo/SymbolMsgs.h"
#include "protocol/orders/TradeUpdateMsgs.h"
#include "protocol/transport/DataSocket.h"

namespace {
// How many entries ahead the share loop of RebuildAccountTotals prefetches. It affects timing
// only; no result depends on it.
constexpr size_t SharesAhead = 16;
const QString kUsd = QStringLiteral("USD");

// Joins symbol and instrument, so "XYZ" with 'E' gives "XYZ-E". Positions that share a symbol text
// but differ in instrument thus wait under separate keys.
QString SymbolKey(QStringView sym, char instrument)
{
    return sym.toString() + QLatin1Char('-') + QLatin1Char(instrument);
}

// StorePosition files a position in a hedge aggregate by this test and RecalcHedgeAggregate looks
// for one by it, so both have to keep using the same rule.
bool IsHedgeInstrument(char instrument)
{
    return instrument == 'E' || instrument == 'O';
}

// The account's currency, trimmed and "USD" when empty (written back into the record).
QString AccountCurrency(CAcctItem* acct)
{
    // Without an account there is no record to write back to, so the default is simply returned.
    if (!acct) return kUsd;
    acct->m_BaseCurrency = acct->m_BaseCurrency.trimmed();
    if (acct->m_BaseCurrency.isEmpty()) acct->m_BaseCurrency = kUsd;
    return acct->m_BaseCurrency;
}

// The rate of from in to onto the cache's rate request: none between two forms of one currency, nor
// for a rate already subscribed.
// A pair whose record streams already is only held by the main window (so that no window's
// closing erases it); any other is asked for.
void AskCurrencyRate(CBaseCache& cache, CQuoteRqstMsg& request, const QString& from, const QString& to)
{
    if (CGlobal::NormalizeCurrencyCode(from) == CGlobal::NormalizeCurrencyCode(to)) return;
    const QString pair = CGlobal::MakeCurrencyPair(from, to);
    const CQuoteInfo* rate = cache.FindQuoteInfoByKey(pair);
    if (rate && rate->m_subscribed)
        cache.SubscribeQuote(pair);
    else
        request.AddSymbol(pair, QStringLiteral("*"));
}

// The key of a position's quote record (an option's under its option key), as CBaseCache::FindPositionQuote finds it.
QString PositionQuoteKey(const QString& sym, char instrument)
{
    // An option symbol without ".O" has to be turned into its option key; one that contains ".O"
    // is used as it stands.
    if (instrument == 'O' && !sym.contains(QLatin1String(".O"))) return CBaseCache::QuoteKey(sym, u'O');
    return sym;
}

} // namespace

// ---------------------------------------------------------------- requests and loading

void CBaseCache::RequestPositionList(qint32 start)
{
    // Only the first page is guarded against a repeat. Later pages arrive with a start other than
    // 0 and must pass while the requested flag is set, or the list would stop after one page.
    if (start == 0) {
        if (m_lists.m_positionListRequested || m_lists.m_positionListComplete) return;
        m_lists.m_positionListRequested = true;
    }
    CPositionRqstMsg request;
    request.m_Station = m_global.GetTraderId();
    request.m_RqstType = m_lists.m_positionRequestType ? 'B' : '>';
    request.m_RecordId = start;
    request.m_RecordCnt = PositionPageSize;
    m_lists.m_positionRequestStart = start;
    SendListRequest(request);
}

// Only writes the log line; leaving the held values alone is up to the caller, which skips the
// record.
void CBaseCache::LogUnsoundPosition(const CPositionFields& position, const QString& field)
{
    m_global.WriteLog(QStringLiteral("Refused the server's position of %1 in %2: %3; the last sound values stay.")
                          .arg(position.m_Acct, position.m_Sym, field));
}

// Files one page of the position list and returns the record id of its last item, or 0 for an
// empty page. No aggregate is recalculated here: the positions get their own totals, and the sums
// over them need a later recalculation.
qint32 CBaseCache::LoadPositionReply(CPositionRplyMsg& reply)
{
    qint32 last = 0;
    for (CPositionItem* item = reply.GetFirstItem(); item; item = reply.GetNextItem()) {
        // Taken before the soundness check, so that a refused record at the end of the page still
        // counts as the last one read.
        last = item->m_RecordId;
        if (const QString bad = UnsoundPositionField(*item); !bad.isEmpty()) {
            LogUnsoundPosition(*item, bad);
            continue;
        }
        auto position = std::make_shared<CPositionItemEx>(*item);
        position->UpdateFrom(*item);
        position->RecalcTotals();
        bool deleted = false;
        StorePosition(std::move(position), nullptr, deleted);
    }
    return last;
}

// Applies one position message: finds or creates the record, recalculates the aggregate concerned
// and, with several currencies in use, subscribes to the quote and the exchange rate. Returns the
// record held. Null means that StorePosition refused the position, or that it merged the message
// into a record the first lookup had not found.
CPositionItemEx* CBaseCache::UpdatePosition(const CPositionMsg& msg)
{
    CItemInfo* aggregate = nullptr;
    CPositionItemEx* position = nullptr;
    auto account = m_accountTotals.find(QStringView(msg.m_Acct));
    if (account != m_accountTotals.end()) position = account->second->Find(msg.m_Sym, msg.m_Instrument);
    if (position) {
        // Has to come before UpdateFrom, which overwrites the old quantity that this call is given
        // alongside the message.
        CancelOnPositionChange(position->m_position, msg);
        position->UpdateFrom(msg);
        position->RecalcTotals();
        aggregate = account->second.get();
    } else {
        auto fresh = std::make_shared<CPositionItemEx>();
        CancelOnPositionChange(fresh->m_position, msg);
        fresh->UpdateFrom(msg);
        bool deleted = false;
        // Taken before the move empties the pointer. It may be used only if deleted comes back
        // false, because then the aggregate shares ownership of the record; after a merge the
        // fresh record is gone.
        CPositionItemEx* raw = fresh.get();
        aggregate = StorePosition(std::move(fresh), &msg, deleted);
        if (!aggregate) return nullptr;
        if (!deleted) {
            position = raw;
            position->RecalcTotals();
        }
    }

    // Station type 'S' skips the aggregates here, as it skips RecalcAllPositions; the record
    // itself has been updated either way.
    if (m_global.GetStationType() != 'S') {
        // A new position of an account in a group leaves the group's total here: the account's
        // own aggregate, which writes the position's money in the account's currency (a
        // contract's times its point value), is recalculated as well.
        account = m_accountTotals.find(QStringView(msg.m_Acct));
        if (account != m_accountTotals.end() && account->second.get() != aggregate)
            account->second->Recalculate(1, 0, 0);
        aggregate->Recalculate(1, 0, 0);
        if (position) aggregate->RecalcPosition(*position);
        // Runs after the recalculations, so that it works on the aggregate as this message leaves
        // it.
        aggregate->CheckExposure();
    }

    // Collects the symbol and the currency pair in one request, which is sent only if something
    // was added. An account that is not on file has no currency to convert to and is passed over.
    if (m_global.m_multiCurrency && m_accounts.count(msg.m_Acct) != 0) {
        CQuoteRqstMsg request;
        CQuoteInfo* quote = FindPositionQuote(msg.m_Sym, msg.m_Instrument);
        // A futures quote takes the other branch even when it is subscribed, so its root entry is
        // requested on each message.
        if (quote && quote->m_subscribed && quote->m_Instrument != 'F') {
            // The record another window asked for stays while the position is held.
            SubscribeQuote(PositionQuoteKey(msg.m_Sym, msg.m_Instrument));
            if (position) RecalcHedgeAggregate(position, quote);
        } else {
            QString root, cls;
            CGlobal::SplitShareClass(msg.m_Sym, root, cls);
            request.AddSymbol(root + QLatin1Char('@') + cls);
        }
        // The count test that opens this branch means the account is on file, which is why the
        // iterator is not compared with end().
        const QString acctCurrency = AccountCurrency(m_accounts.find(msg.m_Acct)->second.get());
        const QString posCurrency = SymbolCurrency(msg.m_Sym, quote);
        AskCurrencyRate(*this, request, posCurrency, acctCurrency);
        if (!request.m_Sym.isEmpty()) {
            SendOwnQuoteRequest(request, true);
        }
    }
    return position;
}

// Files a position under its account, then under the account's group if it has one, then in a
// hedge aggregate. All of them share the one record. Returns the group's total if there is a
// group, otherwise the account's, and null for an empty symbol, an empty account or an account not
// on file. Deleted is true when the values went into a record already held, and the one passed in
// was not kept.
CItemInfo* CBaseCache::StorePosition(CPositionPtr position, const CPositionMsg* msg, bool& deleted)
{
    deleted = false;
    if (!position || position->m_Sym.isEmpty() || position->m_Acct.isEmpty()) return nullptr;
    const auto acct = m_accounts.find(QStringView(position->m_Acct));
    if (acct == m_accounts.end()) return nullptr;

    // The account aggregate holds the one record of each position: a repeated position
    // takes the new values into the record held, and the new record goes.
    CItemInfo* result = nullptr;
    CPositionPtr held;
    auto account = m_accountTotals.find(QStringView(position->m_Acct));
    if (account == m_accountTotals.end())
        account =
            m_accountTotals.emplace(position->m_Acct, MakeOwned<CItemInfo>(this, acct->second.get(), position->m_Acct))
                .first;
    CItemInfo& accountTotal = *account->second;
    accountTotal.m_accountAggregate = true;
    // Symbol and instrument together identify a position within an account: the same symbol as 'E'
    // and as 'O' makes two records.
    for (const CPositionPtr& p : accountTotal.m_positions)
        if (p->m_Instrument == position->m_Instrument && p->m_Sym == position->m_Sym) {
            held = p;
            break;
        }
    const bool isNew = !held;
    if (held) {
        // The derived totals come last, since both the copy and the message may change the fields
        // they are calculated from.
        held->CopyValues(*position);
        if (msg) held->UpdateFrom(*msg);
        held->RecalcTotals();
        deleted = true;
    } else {
        accountTotal.AddPosition(position);
        held = position;
    }
    result = &accountTotal;

    const auto group = m_accountGroups.find(QStringView(position->m_Acct));
    if (group != m_accountGroups.end() && !group->second.isEmpty()) {
        auto total = m_groupTotals.find(QStringView(group->second));
        if (total == m_groupTotals.end())
            total = m_groupTotals.emplace(group->second, MakeOwned<CItemInfo>(this, nullptr, group->second)).first;
        CItemInfo& groupTotal = *total->second;
        if (!groupTotal.Contains(held.get())) {
            // A record of the same position from before (filed while the account's own
            // aggregate was rebuilt) gives way to the one the account holds.
            auto& list = groupTotal.m_positions;
            list.erase(std::remove_if(list.begin(), list.end(),
                                      [&](const CPositionPtr& p) {
                                          return p->m_Instrument == held->m_Instrument && p->m_Sym == held->m_Sym &&
                                                 p->m_Acct == held->m_Acct;
                                      }),
                       list.end());
            groupTotal.AddPosition(held);
        }
        result = &groupTotal;
    }

    // Only a record the account did not hold before goes on to hedge filing. The underlying comes
    // from the quote, so without a quote the position waits, for example under "XYZ-E", until
    // FileWaitingPositions finds one.
    if (isNew && IsHedgeInstrument(held->m_Instrument)) {
        const CQuoteInfo* quote = FindPositionQuote(held->m_Sym, held->m_Instrument);
        if (quote)
            FileHedgePosition(held, quote);
        else
            m_waitingPositions[SymbolKey(held->m_Sym, held->m_Instrument)].push_back(held);
    }
    return result;
}

// Puts a position into the aggregate of its underlying and account, creating that aggregate on
// first use; underlying "XYZ" and account "A1" make the key "XYZ-A1". Returns false if an argument
// is null or the quote names no underlying, and true once the position is filed, even if it
// already was.
bool CBaseCache::FileHedgePosition(const CPositionPtr& position, const CQuoteInfo* quote)
{
    if (!position || !quote || quote->m_Underlying.isEmpty()) return false;
    const QString key = quote->m_Underlying + QLatin1Char('-') + position->m_Acct;
    auto it = m_hedgeTotals.find(QStringView(key));
    if (it == m_hedgeTotals.end()) {
        const auto acct = m_accounts.find(QStringView(position->m_Acct));
        CAcctItem* record = acct == m_accounts.end() ? nullptr : acct->second.get();
        it =
            m_hedgeTotals.emplace(key, MakeOwned<CItemInfo>(this, record, quote->m_Underlying, position->m_Acct)).first;
        // The position and its back pointer are set before the notice goes out, so the window host
        // is handed an aggregate that already has its first position.
        it->second->AddPosition(position);
        position->m_hedgeTotal = it->second.get();
        m_global.GetWindowHost().NotifyItemInfoCreated(key, it->second.get());
        return true;
    }
    // Filing the same position twice must not list it twice, or the hedge sums would count it
    // double.
    if (!it->second->Contains(position.get())) it->second->AddPosition(position);
    // A plain pointer into an aggregate that m_hedgeTotals owns; it is good only as long as that
    // entry exists.
    position->m_hedgeTotal = it->second.get();
    return true;
}

// Retries each queued position. One stays queued while its quote is missing or names no
// underlying, and a key whose list has emptied is removed. Taking the iterator that erase returns
// keeps the loop valid across the removal.
void CBaseCache::FileWaitingPositions()
{
    for (auto it = m_waitingPositions.begin(); it != m_waitingPositions.end();) {
        auto& list = it->second;
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [&](const CPositionPtr& p) {
                                      const CQuoteInfo* quote = FindPositionQuote(p->m_Sym, p->m_Instrument);
                                      return quote && FileHedgePosition(p, quote);
                                  }),
                   list.end());
        it = list.empty() ? m_waitingPositions.erase(it) : std::next(it);
    }
}

// ---------------------------------------------------------------- recalculation

CPositionValuations& CBaseCache::Valuations()
{
    // Created on first use and kept, so that the list of aggregates and its version last from one
    // rebuild to the next.
    if (!m_valuations) m_valuations = MakeOwned<CPositionValuations>(*this);
    return *m_valuations;
}

// Recalculates everything in a fixed order: account aggregates first, summing the symbol and hedge
// aggregates along the way, then the position shares, the due automatic hedges, the master groups
// and the spread rows. Only then are the windows told, and the change marks are cleared last. The
// shares need the finished cache total, and the hedge orders need the finished hedge sums.
void CBaseCache::RebuildAccountTotals(int hedgeArg)
{
    // The symbol and hedge aggregates are reset as the pass over the accounts' positions
    // meets them (each of their positions is an account's).
    m_global.UpdateDaySession();
    CPositionValuations& valuations = Valuations();
    valuations.BeginRebuild();
    valuations.PrefetchQuotes();
    // The account pass builds this total afresh. Without the reset, the shares would be divided by
    // old and new values together.
    m_cacheTotal = 0;
    // The next aggregates' records and first positions are fetched while one is summed.
    std::vector<CItemInfo*>& aggregates = valuations.m_accountsInPass;
    // The list of plain pointers is reused between rebuilds and refilled only when the map's
    // version has moved, so no aggregate that has left the map is visited.
    if (valuations.m_accountsVersion != m_accountTotals.Version()) {
        aggregates.clear();
        for (const auto& [acct, total] : std::as_const(m_accountTotals))
            aggregates.push_back(total.get());
        valuations.m_accountsVersion = m_accountTotals.Version();
    }
    const size_t count = aggregates.size();
    for (size_t i = 0; i < count; ++i) {
        // Five accounts ahead the aggregate, three ahead its list, two ahead the first
        // positions, one ahead what those positions are filed in.
        if (i + 5 < count) __builtin_prefetch(&aggregates[i + 5]->m_positions);
        if (i + 3 < count && !aggregates[i + 3]->m_positions.empty())
            __builtin_prefetch(aggregates[i + 3]->m_positions.data());
        if (i + 2 < count) {
            const auto& list = aggregates[i + 2]->m_positions;
            for (size_t k = 0; k < list.size() && k < 8; ++k)
                __builtin_prefetch(&list[k]->m_position);
        }
        if (i + 1 < count) {
            const auto& list = aggregates[i + 1]->m_positions;
            for (size_t k = 0; k < list.size() && k < 4; ++k) {
                const CPositionItemEx& p = *list[k];
                // The 1 asks for the memory in order to write to it, because the coming pass adds
                // to these sums.
                if (p.m_symbolTotal) __builtin_prefetch(p.m_symbolTotal, 1);
                if (p.m_hedgeTotal) __builtin_prefetch(p.m_hedgeTotal, 1);
                valuations.Prefetch(p);
            }
        }
        aggregates[i]->Recalculate(1, 1, 0);
    }
    // Baseline for the mark count. If the count is the same later on, no position was marked in
    // between and the pass's own list of marked positions is still complete.
    const quint64 marksAfterPass = CPositionItemEx::MarkCount();
    // What the pass kept of the positions holds unless an automatic hedge order of an
    // account aggregate ran in it; the marks it kept, unless a position was marked since.
    const bool passExact = !valuations.m_hedgeOrderInPass;
    // Uses the values the pass noted for each position; otherwise UpdatePositionShares walks the
    // accounts again and reads the current market values.
    if (passExact) {
        const double total = m_cacheTotal;
        const auto& values = valuations.m_values;
        for (size_t i = 0; i < values.size(); ++i) {
            if (i + SharesAhead < values.size()) __builtin_prefetch(&values[i + SharesAhead].first->m_share, 1);
            // A value of 2,500 in a total of 10,000 gives 25.0. With a total of 0 each share is 0,
            // which avoids a division by zero.
            values[i].first->m_share = total > 0 ? values[i].second / total * 100.0 : 0.0;
        }
    } else {
        UpdatePositionShares();
    }
    // The entries point at positions, so they are dropped before any order is sent.
    valuations.m_values.clear();
    // The hedge aggregates were summed with the accounts' positions; what is left of their
    // recalculation is the automatic hedge of the marked ones. (hedgeArg changes no sum.)
    std::vector<CItemInfo*> marked;
    if (passExact) {
        marked.swap(valuations.m_autoHedgesMet);
    } else {
        for (CItemInfo* hedge : valuations.m_hedgesSummed)
            if (hedge->m_autoHedge) marked.push_back(hedge);
    }
    for (CItemInfo* hedge : marked) { // sending may show dialogs, during which the aggregates stay
        const CQuoteInfo* quote = FindQuoteInfo(hedge->m_key1, 0);
        if (!hedge->HedgeDue(hedgeArg != 0, quote)) continue;
        // Stays set for the whole send, including any dialog it opens, and is reset before the
        // next aggregate's turn.
        hedge->m_HedgeInProgress = 1;
        SendAutoHedgeOrder(*hedge, quote);
        hedge->m_HedgeInProgress = 0;
    }
    // Compared before the master groups and spread rows are recalculated, so that only marks made
    // by sending hedge orders count here.
    bool marksKept = passExact && CPositionItemEx::MarkCount() == marksAfterPass;
    RecalcMasterGroups();
    // The spread rows mark their own positions, none of an account.
    RecalcSpreadRows();
    // A second baseline, taken after the spread rows have raised their marks. The comparison after
    // the notice then shows only what the notice itself marked.
    const quint64 marksBeforeNotice = CPositionItemEx::MarkCount();
    valuations.EndRebuild();
    m_global.GetWindowHost().NotifyPositionTotalsUpdated();
    marksKept = marksKept && CPositionItemEx::MarkCount() == marksBeforeNotice;
    std::vector<CPositionPtr> changed;
    changed.swap(valuations.m_marked);
    // The marks still stand while the windows are being told and fall only now. If no others were
    // added, clearing the pass's own list is enough; otherwise every account position has to be
    // walked.
    if (marksKept) {
        for (const CPositionPtr& p : changed)
            p->m_changed = false;
        ClearQuoteChangeMarks();
    } else {
        ClearChangeMarks();
    }
}

// Clears sums but erases no entry, so pointers to these aggregates remain valid.
void CBaseCache::ResetSymbolAggregates()
{
    for (auto& [key, total] : m_symbolTotals)
        total->ResetSums();
}

// Share of each position in the cache total, in percent and without sign: a short position worth
// -2,500 in a total of 10,000 gets 25.0. It needs m_cacheTotal from a completed account pass.
void CBaseCache::UpdatePositionShares()
{
    const double total = m_cacheTotal;
    for (const auto& [acct, aggregate] : std::as_const(m_accountTotals))
        for (const CPositionPtr& p : aggregate->m_positions)
            p->m_share = total > 0 ? std::fabs(p->m_marketValue) / total * 100.0 : 0.0;
}

// Recalculates each hedge aggregate on its own, whereas RebuildAccountTotals sums them together
// with the accounts' positions.
void CBaseCache::RecalcHedgeAggregates(int hedgeArg)
{
    for (auto& [key, aggregate] : m_hedgeTotals)
        aggregate->Recalculate(0, 0, hedgeArg);
}

void CBaseCache::RecalcHedgeAggregate(const CPositionItemEx* position, const CQuoteInfo* quote)
{
    if (!position || !quote || !IsHedgeInstrument(position->m_Instrument)) return;
    // The key must have exactly the form that FileHedgePosition stores. If it does not fit the
    // buffer, a full string is built instead, since a cut key would miss its aggregate or match
    // another.
    CKeyBuf key;
    key.Add(quote->m_Underlying).Add(u'-').Add(position->m_Acct);
    const auto it = key.Truncated() ? m_hedgeTotals.find(quote->m_Underlying + QLatin1Char('-') + position->m_Acct)
                                    : m_hedgeTotals.find(key.View());
    if (it != m_hedgeTotals.end()) it->second->Recalculate(0, 0, 0);
}

void CBaseCache::RecalcSpreadRows()
{
    for (auto& [spread, rows] : m_spreadRows)
        for (auto& [sym, row] : rows)
            row->Recalc();
}

void CBaseCache::ApplyFuturesPointValues()
{
    bool changed = false;
    // Each futures quote gets its attempt, even after one has changed, and a single rebuild
    // afterwards covers them all.
    std::as_const(m_quotes).ForEach([&](const QString&, const std::unique_ptr<CQuoteInfo>& quote) {
        if (quote && quote->m_Instrument == 'F' && quote->ResolvePointValue()) changed = true;
    });
    if (changed) RebuildAccountTotals();
}

// Can answer true only while m_futuresWithoutList is set. Then a symbol without a recognisable
// root, a root missing from the list and a point value of zero or less all count as unknown.
bool CBaseCache::FuturesPointValueUnknown(const QString& symbol) const
{
    if (!m_futuresWithoutList) return false;
    QString root;
    if (!m_global.GetFuturesRoot(symbol, root)) return true;
    const CSymItem* entry = FindFuturesSymbol(root);
    return !entry || !(entry->m_PointValue > 0);
}

void CBaseCache::SetFuturesWithoutList(bool without)
{
    // Setting the same value again returns early, so the costly rebuild runs only on a real
    // change.
    if (m_futuresWithoutList == without) return;
    m_futuresWithoutList = without;
    RebuildAccountTotals();
}

// Recalculates the single positions through their account aggregate; it does not sum the
// aggregates again.
void CBaseCache::RecalcAllPositions()
{
    if (m_global.GetStationType() == 'S') return;
    for (auto& [acct, aggregate] : m_accountTotals)
        for (const CPositionPtr& p : aggregate->m_positions)
            aggregate->RecalcPosition(*p);
}

// The thorough way, walking every position of every account. RebuildAccountTotals falls back on it
// when its list of marked positions may be incomplete.
void CBaseCache::ClearChangeMarks()
{
    ClearQuoteChangeMarks();
    for (const auto& [acct, aggregate] : std::as_const(m_accountTotals))
        for (const CPositionPtr& p : aggregate->m_positions)
            p->m_changed = false;
}

void CBaseCache::ClearQuoteChangeMarks()
{
    // FileSpreadExecution and RemoveSpreadExecution collect these ids, which therefore last until
    // the next clearing.
    m_spreadIds.clear();
    // The records mark themselves through m_quoteMarksPending; a record added or replaced
    // since the last walk may have come marked.
    if (m_quoteMarksPending || m_quotes.Generation() != m_quoteMarksGeneration)
        std::as_const(m_quotes).ForEach([](const QString&, const std::unique_ptr<CQuoteInfo>& q) { q->m_changed = 0; });
    m_quoteMarksPending = false;
    // Remembering the generation lets the next call skip the walk if no record has come in and
    // none has marked itself.
    m_quoteMarksGeneration = m_quotes.Generation();
}

// ---------------------------------------------------------------- currencies

void CBaseCache::SubscribeCurrencyRates()
{
    if (!m_global.m_multiCurrency) return;
    static const char* const currencies[] = {"USD", "CAD", "GBP", "EUR", "CHF", "SEK",
                                             "DKK", "BRL", "JPY", "HKD", "CNY"};
    QStringList accountCurrencies;
    for (auto& [acct, record] : m_accounts) {
        const QString c = AccountCurrency(record.get());
        if (!accountCurrencies.contains(c)) accountCurrencies.append(c);
    }
    // With accounts in USD and CAD, 2 x 11 = 22 pairs are considered. AskCurrencyRate drops USD to
    // USD and CAD to CAD, so at most 20 end up in the request.
    CQuoteRqstMsg request;
    for (const QString& to : accountCurrencies)
        for (const char* from : currencies)
            AskCurrencyRate(*this, request, QLatin1String(from), to);
    request.m_Sym.removeDuplicates();
    if (request.m_Sym.isEmpty()) return;
    SendOwnQuoteRequest(request, true);
}

// Does for all held positions what UpdatePosition does for one, but gathers everything into a
// single request.
void CBaseCache::SubscribePositionCurrencyRates()
{
    if (!m_global.m_multiCurrency) return;
    CQuoteRqstMsg request;
    CTextSet symbols;
    for (auto& [acct, aggregate] : m_accountTotals) {
        const auto record = m_accounts.find(QStringView(acct));
        if (record == m_accounts.end()) continue;
        const QString acctCurrency = AccountCurrency(record->second.get());
        for (const auto& p : aggregate->m_positions) {
            CQuoteInfo* quote = FindPositionQuote(p->m_Sym, p->m_Instrument);
            // A symbol held in several accounts is subscribed once. The rate below is still asked
            // for at each position, because the accounts may have different currencies.
            if (symbols.insert(p->m_Sym).second) {
                if (quote && quote->m_subscribed && quote->m_Instrument != 'F') {
                    SubscribeQuote(PositionQuoteKey(p->m_Sym, p->m_Instrument));
                } else {
                    QString root, cls;
                    CGlobal::SplitShareClass(p->m_Sym, root, cls);
                    const QString entry = root + QLatin1Char('@') + cls;
                    if (!request.m_Sym.contains(entry)) request.AddSymbol(entry);
                }
            }
            AskCurrencyRate(*this, request, SymbolCurrency(p->m_Sym, quote), acctCurrency);
        }
    }
    request.m_Sym.removeDuplicates();
    if (request.m_Sym.isEmpty()) return;
    SendOwnQuoteRequest(request, true);
}

// The symbol's own entry in m_symbolCurrencies wins, then the quote's currency, then the fallback,
// and finally USD, so the result is not empty unless the fallback is used and blank.
QString CBaseCache::SymbolCurrency(QStringView sym, const CQuoteInfo* quote, QStringView fallback) const
{
    const auto it = m_symbolCurrencies.find(sym);
    if (it != m_symbolCurrencies.end() && !it->second.isEmpty()) return it->second;
    if (quote && !quote->Currency().trimmed().isEmpty()) return quote->Currency().trimmed();
    return fallback.isEmpty() ? kUsd : fallback.toString();
}

// Reverses the first two sources of SymbolCurrency. If the map says CAD and the quote says USD,
// this gives USD where SymbolCurrency gives CAD.
QString CBaseCache::ConversionCurrency(QStringView sym, const CQuoteInfo* quote, QStringView fallback) const
{
    if (quote && !quote->Currency().trimmed().isEmpty()) return quote->Currency().trimmed();
    return SymbolCurrency(sym, nullptr, fallback);
}

// The bare map entry, with no quote or default behind it: an empty string means that the symbol
// has no currency on record.
QString CBaseCache::LookupStringValue(QStringView sym) const
{
    const auto it = m_symbolCurrencies.find(sym);
    return it == m_symbolCurrencies.end() ? QString() : it->second;
}

// ---------------------------------------------------------------- lookups

CQuoteInfo* CBaseCache::FindPositionQuote(QStringView sym, char instrument)
{
    // The same test as in PositionQuoteKey. If the two drifted apart, a subscription would hold a
    // different record from the one read here.
    if (instrument == 'O' && !sym.contains(QLatin1String(".O"))) return FindQuoteInfo(sym, u'O');
    return FindQuoteInfoByKey(sym);
}

CPositionItemEx* CBaseCache::FindPosition(QStringView acct, QStringView sym, char instrument) const
{
    const auto it = m_accountTotals.find(acct);
    return it == m_accountTotals.end() ? nullptr : it->second->Find(sym, instrument);
}

// For futures with byRoot set, all contracts of the root are summed. If no root can be found, the
// exact symbol is looked up, and a position not held counts as 0.
int CBaseCache::GetPositionQty(QStringView acct, QStringView sym, char instrument, bool byRoot) const
{
    QString root;
    if (instrument == 'F' && byRoot && m_global.GetFuturesRoot(sym.toString(), root))
        return SumRootPositionQty(acct, root);
    const CPositionItemEx* p = FindPosition(acct, sym, instrument);
    return p ? p->m_position : 0;
}

// Long and short contracts offset each other: +3 in one month and -1 in another of the same root
// give 2.
int CBaseCache::SumRootPositionQty(QStringView acct, QStringView root) const
{
    const auto it = m_accountTotals.find(acct);
    if (it == m_accountTotals.end()) return 0;
    int sum = 0;
    QString r;
    for (const CPositionPtr& p : it->second->m_positions)
        if (m_global.GetFuturesRoot(p->m_Sym, r) && r == root) sum += p->m_position;
    return sum;
}

int CBaseCache::SumPositionQty(QStringView key, QStringView sym, char instrument, bool byRoot) const
{
    QString root;
    if (instrument == 'F' && byRoot && m_global.GetFuturesRoot(sym.toString(), root))
        return SumRootPositionQty(key, root);
    const auto it = m_groupTotals.find(key);
    if (it == m_groupTotals.end()) return 0;
    // The group's positions span its accounts, so +100 in one account and -40 in another give 60.
    int sum = 0;
    for (const CPositionPtr& p : it->second->m_positions)
        if (p->m_Instrument == instrument && p->m_Sym == sym) sum += p->m_position;
    return sum;
}

// Counts records, including those whose quantity has gone to 0; CountOpenPositions leaves these
// out.
int CBaseCache::CountPositions() const
{
    size_t n = 0;
    for (const auto& [acct, aggregate] : m_accountTotals)
        n += aggregate->m_positions.size();
    return int(n);
}

int CBaseCache::CountOpenPositions() const
{
    int n = 0;
    for (const auto& [acct, aggregate] : m_accountTotals)
        for (const auto& position : aggregate->m_positions)
            n += position->m_position != 0;
    return n;
}

double CBaseCache::SumHedgeTotal(QStringView underlying, QStringView acct, int which) const
{
    // Keeps the index inside the three option totals; any other value yields 0 instead of reading
    // past the array.
    if (which < 0 || which > 2) return 0;
    double sum = 0;
    for (const auto& [key, aggregate] : m_hedgeTotals)
        if (aggregate->m_key1 == underlying && (acct.isEmpty() || aggregate->m_key2 == acct))
            sum += aggregate->m_optionTotals[which];
    return sum;
}

namespace {

enum class PositionGreek { Delta, Gamma, Theta };

// Adds up the quote's figure times the signed quantity, read from the current quotes and not from
// the hedge aggregates. A delta of 0.5 on 10 contracts and on -4 contracts gives 5 - 2 = 3; no
// contract size enters into it. An empty account takes in all accounts.
double SumOptionPositionGreek(CBaseCache& cache, QStringView underlying, QStringView acct, PositionGreek greek)
{
    double sum = 0;
    for (const auto& [key, aggregate] : cache.m_accountTotals) {
        if (!acct.isEmpty() && key != acct) continue;
        for (const auto& p : aggregate->m_positions) {
            // A closed position would add nothing, so it is left out before its quote is looked
            // up.
            if (p->m_Instrument != 'O' || p->m_position == 0) continue;
            const CQuoteInfo* quote = cache.FindPositionQuote(p->m_Sym, 'O');
            if (!quote || quote->m_Underlying != underlying) continue;
            const double value = greek == PositionGreek::Delta   ? quote->m_delta
                                 : greek == PositionGreek::Gamma ? quote->m_gamma
                                                                 : quote->m_theta;
            sum += value * double(p->m_position);
        }
    }
    return sum;
}

} // namespace

double CBaseCache::SumPositionDelta(QStringView underlying, QStringView acct)
{
    return SumOptionPositionGreek(*this, underlying, acct, PositionGreek::Delta);
}

double CBaseCache::SumPositionGamma(QStringView underlying, QStringView acct)
{
    return SumOptionPositionGreek(*this, underlying, acct, PositionGreek::Gamma);
}

double CBaseCache::SumPositionTheta(QStringView underlying, QStringView acct)
{
    return SumOptionPositionGreek(*this, underlying, acct, PositionGreek::Theta);
}

// Searches the trade maps in order and returns the first match. The map keeps ownership of the
// trade.
CTradeUpdateItem* CBaseCache::FindTrade(qint32 recordId)
{
    for (CTradeMap& map : m_trades) {
        const auto it = map.find(recordId);
        if (it != map.end()) return it->second.get();
    }
    return nullptr;
}

// ---------------------------------------------------------------- spread legs

void CBaseCache::FileSpreadExecution(CTradeUpdateItem* trade, const QString& currencyBefore)
{
    // An execution without a spread id is no leg of a spread and is ignored. The others are
    // grouped by spread id and then by symbol.
    if (!trade || trade->m_SpreadId.isEmpty()) return;
    auto& rows = m_spreadRows[trade->m_SpreadId];
    auto it = rows.find(QStringView(trade->m_Sym));
    if (it == rows.end()) {
        COwned<CPosRow> row = MakeOwned<CPosRow>();
        row->m_new = true;
        row->m_spreadId = trade->m_SpreadId;
        // Set only when the row is created. The first execution thus fixes the row's currency,
        // account and instrument, and later ones of the same symbol only join its trade list.
        row->m_currency = currencyBefore;
        row->m_position->m_Sym = trade->m_Sym;
        row->m_position->m_Acct = trade->m_Acct;
        row->m_position->m_Instrument = trade->m_Instrument;
        row->m_position->m_exFlags |= CPositionItemEx::SpreadLeg;
        const auto acct = m_accounts.find(QStringView(trade->m_Acct));
        if (acct != m_accounts.end()) {
            row->m_acctDescription = acct->second->m_Description;
            row->m_acctGroup = acct->second->m_GroupId;
            row->m_acctBoGroup = acct->second->m_BoGroupId;
        }
        it = rows.emplace(trade->m_Sym, std::move(row)).first;
        m_spreadIds.insert(trade->m_SpreadId);
    }
    // A plain pointer that CPosRow::Recalc will read, so the trade has to be taken out of the row
    // before it is destroyed.
    it->second->m_trades.push_back(trade);
}

void CBaseCache::RemoveSpreadExecution(CTradeUpdateItem* trade)
{
    if (!trade || trade->m_SpreadId.isEmpty()) return;
    const auto rows = m_spreadRows.find(QStringView(trade->m_SpreadId));
    if (rows == m_spreadRows.end()) return;
    const auto row = rows->second.find(QStringView(trade->m_Sym));
    if (row == rows->second.end()) return;
    auto& trades = row->second->m_trades;
    // The row stays even if this was its last trade. Its totals change only at the next Recalc,
    // which then sums to zero.
    trades.erase(std::remove(trades.begin(), trades.end(), trade), trades.end());
    m_spreadIds.insert(trade->m_SpreadId);
}

// Reads each trade's instrument, so it has to run while the trades still exist.
void CBaseCache::DropSpreadExecutions(char instrument)
{
    for (auto& [spread, rows] : m_spreadRows)
        for (auto& [sym, row] : rows) {
            auto& trades = row->m_trades;
            trades.erase(std::remove_if(trades.begin(), trades.end(),
                                        [&](const CTradeUpdateItem* t) { return t->m_Instrument == instrument; }),
                         trades.end());
        }
}

// Sums the row anew from its trades. Buys of 100 at 10 and 50 at 12 with a sale of 30 at 11 give
// 150 bought for 1,600 in 2 tickets and 30 sold for 330 in 1 ticket.
void CPosRow::Recalc()
{
    CPositionItemEx& p = *m_position;
    // Starting from zero lets the method run any number of times without counting a trade twice.
    p.m_SharesBot = p.m_SharesSld = p.m_TicketsBot = p.m_TicketsSld = 0;
    p.m_DollarsBot = p.m_DollarsSld = 0;
    for (const CTradeUpdateItem* t : m_trades) {
        // Sides 'B', 'C' and 'M' add to the bought figures; any other side counts as sold.
        const bool buy = t->m_Side == 'B' || t->m_Side == 'C' || t->m_Side == 'M';
        (buy ? p.m_SharesBot : p.m_SharesSld) += t->m_Qty;
        (buy ? p.m_TicketsBot : p.m_TicketsSld) += 1;
        (buy ? p.m_DollarsBot : p.m_DollarsSld) += double(t->m_Qty) * t->m_ExecPrice;
    }
    p.RecalcTotals();
}

// ---------------------------------------------------------------- snapshots

QString CBaseCache::PositionSnapshotDir()
{
    // Writing and reading both take the folder from here, so a snapshot is looked for where it was
    // written.
    return CPositionRplyMsg::SnapshotFolder();
}

QString CBaseCache::WritePositionSnapshot()
{
    CPositionRplyMsg reply;
    for (auto& [acct, aggregate] : m_accountTotals)
        for (const auto& p : aggregate->m_positions) {
            p->Refresh();
            reply.m_items.append(new CPositionItem(p->ServerItem()));
        }
    // Nothing to write is no error: the path is empty and no message appears, unlike in the
    // failure cases below.
    if (reply.m_items.isEmpty()) return QString();
    CWindowHost& host = m_global.GetWindowHost();
    const QString dir = PositionSnapshotDir();
    QTemporaryFile file(dir + QStringLiteral("/POSXXXXXX.tmp"));
    // The file has to outlive this object, which would otherwise delete it on leaving the method.
    // The failure path below therefore removes it itself.
    file.setAutoRemove(false);
    // The folder is tested before open(), because an empty one would turn the template into a path
    // at the root of the file system.
    if (dir.isEmpty() || !file.open()) {
        host.ShowMessageBox(QStringLiteral("Unable to create positions file."), NoticeIcons::Exclamation);
        return QString();
    }
    QByteArray bytes;
    // A short write or a failed flush counts as failure, so a path is returned only after all
    // bytes have been handed over.
    if (!reply.Encode(bytes) || file.write(bytes) != bytes.size() || !file.flush()) {
        file.remove();
        host.ShowMessageBox(QStringLiteral("Unable to open positions file."), NoticeIcons::Exclamation);
        return QString();
    }
    const QString path = file.fileName();
    m_positionSnapshots.append(path);
    return path;
}

// A snapshot is meant for one reading: the file is deleted afterwards whether or not it could be
// read. Only a name that passes IsBareFileName is deleted, and only within the snapshot folder.
std::unique_ptr<CPositionRplyMsg> CBaseCache::TakePositionSnapshot(const QString& fileName)
{
    const QString dir = PositionSnapshotDir();
    std::unique_ptr<CPositionRplyMsg> reply = CPositionRplyMsg::ReadPositionFile(dir, fileName);
    if (!dir.isEmpty() && CPositionRplyMsg::IsBareFileName(fileName)) QFile::remove(QDir(dir).filePath(fileName));
    return reply;
}

void CBaseCache::RemovePositionSnapshots()
{
    // Some files may already have been taken by TakePositionSnapshot. QFile::remove merely returns
    // false for them, and the result is not needed.
    for (const QString& path : m_positionSnapshots)
        QFile::remove(path);
    m_positionSnapshots.clear();
}
