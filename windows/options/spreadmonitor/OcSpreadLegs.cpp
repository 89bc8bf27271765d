// The spread monitor's legs against their underlying's option list: the Expiration and Strike
// choices, the option that the cells name, the legs' quote subscriptions and their binding when the
// replies come, the map by which quote updates find their legs, and the O/C cells by account.
#include <algorithm>
#include <utility>

#include "core/cache/BaseCache.h"
#include "core/cache/QuoteInfo.h"
#include "core/global/SharedObjects.h"
#include "core/trading/PositionItemEx.h"
#include "platform/Resources.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/texts/DateTexts.h"
#include "windows/options/spreadmonitor/OcSpreadView.h"
#include "windows/options/spreadmonitor/SpreadMonitorIds.h"

using namespace SpreadMonitorIds;

namespace {

// A strike text's number: the text up to its first space.
double OcStrikeNumber(const QString& text)
{
    // The cell may carry an option root after the strike: "50.00 (ABC1)" gives "50.00" and so 50.
    // A text without a space is read whole, and one that is no number counts as 0.
    return text.section(u' ', 0, 0).toDouble();
}

} // namespace

// Searches the spreads by the grid's address. A null grid gives -1, so callers can pass a failed
// dynamic_cast straight in; OnLegGridEdited and OnLegsClicked refuse the negative index.
int COcSpreadView::IndexOfLegGrid(const CGridCtrl* legGrid) const
{
    for (int i = 0; i < SpreadCount(); ++i)
        if (legGrid && m_spreads[size_t(i)]->legGrid.get() == legGrid) return i;
    return -1;
}

bool COcSpreadView::IsLegBound(int index, int legRow) const
{
    if (index < 0 || index >= SpreadCount()) return false;
    const Spread& spread = *m_spreads[size_t(index)];
    // Row 0 of a leg grid is its heading, so the leg at row r is legs[r - 1]. A leg counts as
    // bound once its holder has a quote record.
    return legRow >= 1 && legRow <= int(spread.legs.size()) && spread.legs[size_t(legRow - 1)].holder.m_pQuote;
}

// ------------------------------------------------------------------------------ requests

void COcSpreadView::PrepareLegRequest(CQuoteRqstMsg& request)
{
    request.m_RqstId = LegRequestId;
    request.m_Level = 1;
    request.m_Registering = true;
    request.m_SnapQuote = true;
    request.m_FundamentalData = 17;
}

// Sends the request and returns; binding waits for OnLegQuoteReply, which looks for the leg by
// m_strBaseSymbol. Both of the holder's symbols must therefore be set before this call.
void COcSpreadView::SubscribeLeg(const Leg& leg)
{
    if (leg.holder.m_strSymbol.isEmpty()) return;
    const QString exchange = leg.stock ? QStringLiteral("*") : QStringLiteral("O");
    CQuoteRqstMsg request;
    PrepareLegRequest(request);
    request.AddSymbol(leg.holder.m_strSymbol, exchange);
    m_sendQuoteRequest(request);
}

void COcSpreadView::RequestOptionList(const QString& underlying)
{
    CQuoteRqstMsg request;
    request.m_RqstId = LegRequestId;
    request.m_Level = 1;
    request.m_SnapQuote = true;
    request.m_SpecialInst = 2;
    request.m_Instrument = 'O';
    request.AddSymbol(underlying, QStringLiteral("$"));
    m_sendQuoteRequest(request);
}

// ------------------------------------------------------------------------------ choices

void COcSpreadView::FillLegChoices(int index, int legRow)
{
    // A legRow above 0 fills that leg; otherwise all option legs of the spread are filled. Without
    // the underlying's list nothing is filled now: the list is asked for, and its reply comes back
    // here through RefreshUnderlyingSpreads.
    if (index < 0 || index >= SpreadCount() || !m_spreads[size_t(index)]->legGrid) return;
    const QString underlying = m_grid.GetItemText(SpreadRowOf(index), ColUnder);
    const auto list = m_optionLists.find(underlying);
    if (list == m_optionLists.end()) {
        if (!underlying.isEmpty() && !m_pendingLists.contains(underlying)) {
            // Remembered before asking, so that further legs and spreads of this underlying do not
            // send the same request again.
            m_pendingLists.insert(underlying);
            RequestOptionList(underlying);
        }
        return;
    }
    Spread& spread = *m_spreads[size_t(index)];
    CGridCtrl& legs = *spread.legGrid;
    for (int r = 1; r <= int(spread.legs.size()); ++r) {
        if ((legRow > 0 && r != legRow) || spread.legs[size_t(r - 1)].stock) continue;
        // The strikes hang on the expiration in the cell. An empty or unlisted expiration yields
        // an empty list, which also empties the strike below.
        const QStringList strikes = list->second.strikes.value(legs.GetItemText(r, LegExpiration));
        legs.SetOptions(r, LegExpiration, list->second.expirations);
        legs.SetOptions(r, LegStrike, strikes);
        // With strikes 50.00 and 52.50 in the old expiration and 50.00 alone in the new one, a
        // chosen 52.50 is cleared and a chosen 50.00 stays.
        if (!strikes.contains(legs.GetItemText(r, LegStrike))) legs.SetItemText(r, LegStrike, QString());
    }
}

void COcSpreadView::RefreshUnderlyingSpreads(const QString& underlying)
{
    for (int i = 0; i < SpreadCount(); ++i)
        if (m_grid.GetItemText(SpreadRowOf(i), ColUnder) == underlying) FillLegChoices(i);
}

// Turns the three chosen texts back into a listed option. The leg is unbound first and, with no
// exact match, ends with empty symbols; with one it gets the symbols and a subscription, and the
// reply binds it.
void COcSpreadView::OnLegChoiceEdited(int index, int legRow)
{
    if (index < 0 || index >= SpreadCount()) return;
    Spread& spread = *m_spreads[size_t(index)];
    if (legRow < 1 || legRow > int(spread.legs.size()) || spread.legs[size_t(legRow - 1)].stock) return;
    Leg& leg = spread.legs[size_t(legRow - 1)];
    CGridCtrl& legs = *spread.legGrid;
    // Cleared ahead of UpdateSpreadReady, which hands the legs' quote pointers to the readiness
    // rule through LegFacts.
    leg.holder.m_pQuote = nullptr;
    UpdateSpreadReady(index);
    ShowLegBound(index, legRow, false);
    const QString expiration = legs.GetItemText(legRow, LegExpiration);
    const QString strike = legs.GetItemText(legRow, LegStrike);
    const QString type = legs.GetItemText(legRow, LegCallPut);
    const ListedOption* match = nullptr;
    if (const auto list = m_optionLists.find(m_grid.GetItemText(SpreadRowOf(index), ColUnder));
        list != m_optionLists.end())
        for (const ListedOption& option : list->second.options)
            if (option.expiration == expiration && option.strike == strike && option.type == type) {
                match = &option;
                break;
            }
    legs.SetItemText(legRow, LegBid, QString());
    legs.SetItemText(legRow, LegAsk, QString());
    leg.holder.m_strSymbol = match ? match->symbol : QString();
    leg.holder.m_strBaseSymbol = match ? CBaseCache::QualifySymbol(match->symbol, 'O') : QString();
    RebuildLegSymbolMap();
    // The leg stays unbound until its reply.
    if (match) SubscribeLeg(leg);
}

// Puts a listed option on a leg by its symbol, the reverse way of OnLegChoiceEdited. A symbol that
// the underlying's list lacks, or a list not yet received, leaves the leg empty and unbound.
void COcSpreadView::SetLegOption(int index, int legRow, const QString& symbol, const QString& underlying)
{
    if (index < 0 || index >= SpreadCount()) return;
    Spread& spread = *m_spreads[size_t(index)];
    if (legRow < 1 || legRow > int(spread.legs.size()) || spread.legs[size_t(legRow - 1)].stock) return;
    Leg& leg = spread.legs[size_t(legRow - 1)];
    CGridCtrl& legs = *spread.legGrid;
    for (int c : {LegExpiration, LegStrike, LegCallPut, LegBid, LegAsk})
        legs.SetItemText(legRow, c, QString());
    const ListedOption* found = nullptr;
    if (const auto list = m_optionLists.find(underlying); list != m_optionLists.end())
        for (const ListedOption& option : list->second.options)
            if (option.symbol == symbol) {
                found = &option;
                break;
            }
    leg.holder.m_pQuote = nullptr;
    leg.holder.m_strSymbol = found ? found->symbol : QString();
    leg.holder.m_strBaseSymbol = found ? CBaseCache::QualifySymbol(found->symbol, 'O') : QString();
    UpdateSpreadReady(index);
    ShowLegBound(index, legRow, false);
    if (found) {
        legs.SetItemText(legRow, LegExpiration, found->expiration);
        legs.SetItemText(legRow, LegStrike, found->strike);
        legs.SetItemText(legRow, LegCallPut, found->type);
        // After the texts, since the strike choices are looked up by the expiration cell and a
        // strike outside them would be cleared.
        FillLegChoices(index, legRow);
    }
    RebuildLegSymbolMap();
    if (found) SubscribeLeg(leg);
}

// ------------------------------------------------------------------------------ replies

void COcSpreadView::OnLegQuoteReply(CQuoteRplyMsg& reply)
{
    if (reply.m_RqstId != LegRequestId) return;
    const QString call = LoadResString(IdsSmOcCall), put = LoadResString(IdsSmOcPut);
    if (!reply.m_Underlying.isEmpty()) {
        // An underlying's option list, kept for the view's life.
        const QString underlying = reply.m_Underlying;
        if (m_optionLists.count(underlying)) return;
        OptionList& list = m_optionLists[underlying];
        QStringList dates;
        for (CQuoteItem* item = reply.GetFirstItem(); item; item = reply.GetNextItem()) {
            ListedOption option;
            option.symbol = item->m_Symbol;
            option.ymd = item->m_Maturity;
            option.expiration = LegExpirationText(item->m_Maturity);
            option.strike = LegStrikeText(item->m_StrikePrice, item->m_Symbol, underlying);
            option.type = item->m_PutCall == 'C' ? call : put;
            // Sorted while still in the maturity's own form; the shown texts are made after the
            // loop, as they need not sort by date.
            if (!dates.contains(option.ymd))
                dates.insert(std::upper_bound(dates.begin(), dates.end(), option.ymd), option.ymd);
            QStringList& strikes = list.strikes[option.expiration];
            if (!strikes.contains(option.strike))
                strikes.insert(std::upper_bound(strikes.begin(), strikes.end(), option.strike,
                                                [](const QString& a, const QString& b) {
                                                    // By number, since as text "100.00" would come
                                                    // before "95.00". Equal strikes of different roots,
                                                    // such as "50.00" and "50.00 (ABC1)", both stay, the
                                                    // later one behind.
                                                    return OcStrikeNumber(a) < OcStrikeNumber(b);
                                                }),
                               option.strike);
            list.options.push_back(std::move(option));
        }
        for (const QString& ymd : std::as_const(dates))
            list.expirations << LegExpirationText(ymd);
        RefreshUnderlyingSpreads(underlying);
        return;
    }
    // Answers to the legs' subscriptions bind every leg of their symbol.
    CBaseCache& cache = GlobalCache();
    const QString today = GetTodayYmd();
    for (CQuoteItem* item = reply.GetFirstItem(); item; item = reply.GetNextItem()) {
        const bool option = item->m_Instrument == 'O';
        const QString symbol = option ? CBaseCache::QualifySymbol(item->m_Symbol, 'O') : item->m_Symbol;
        // An option's record is found by its qualified key; a stock's by symbol with '*' and,
        // failing that, by key.
        CQuoteInfo* record = option ? cache.FindQuoteInfoByKey(symbol) : cache.FindQuoteInfo(symbol, u'*');
        if (!record && !option) record = cache.FindQuoteInfoByKey(symbol);
        // Without a record there is nothing to bind. An option whose maturity lies before today is
        // passed over too; one that matures today still binds.
        if (!record || (option && record->m_Maturity < today)) continue;
        for (int i = 0; i < SpreadCount(); ++i) {
            Spread& spread = *m_spreads[size_t(i)];
            for (int r = 1; r <= int(spread.legs.size()); ++r) {
                Leg& leg = spread.legs[size_t(r - 1)];
                if (leg.holder.m_strBaseSymbol != symbol) continue;
                // The pointer goes in first because the calls below read it. ShowLegQuote then
                // writes the expiration by which FillLegChoices picks the strikes. The dirty mark
                // leaves the implied prices to RefreshDirtySpreads.
                leg.holder.m_pQuote = record;
                spread.dirty = true;
                UpdateSpreadReady(i);
                UpdateLegOpenClose(i, r, true);
                ShowLegQuote(i, r);
                FillLegChoices(i, r);
            }
        }
    }
    RebuildLegSymbolMap();
}

// The map holds plain pointers to spreads and to elements of their leg vectors. Inserting or
// erasing a leg or a spread can leave them dangling, so the map is rebuilt after such a change and
// before the next quote update. The key is the symbol without its class.
void COcSpreadView::RebuildLegSymbolMap()
{
    m_legsBySymbol.clear();
    for (const auto& spread : m_spreads)
        for (const Leg& leg : spread->legs)
            if (!leg.holder.m_strSymbol.isEmpty())
                m_legsBySymbol[leg.holder.m_strSymbol].emplace_back(spread.get(), &leg);
}

// ------------------------------------------------------------------------------ open/close

void COcSpreadView::RefreshAccountSpreads(const QString& account)
{
    for (int i = 0; i < SpreadCount(); ++i)
        if (m_grid.GetItemText(SpreadRowOf(i), ColAcct) == account) UpdateSpreadOpenClose(i);
}

void COcSpreadView::UpdateSpreadOpenClose(int index)
{
    if (index < 0 || index >= SpreadCount() || !m_spreads[size_t(index)]->legGrid) return;
    for (int r = 1; r <= int(m_spreads[size_t(index)]->legs.size()); ++r)
        UpdateLegOpenClose(index, r, false);
    m_spreads[size_t(index)]->legGrid->Repaint();
}

void COcSpreadView::UpdateLegOpenClose(int index, int legRow, bool keep)
{
    Spread& spread = *m_spreads[size_t(index)];
    const Leg& leg = spread.legs[size_t(legRow - 1)];
    if (leg.stock || leg.holder.m_strSymbol.isEmpty()) return;
    CGridCtrl& legs = *spread.legGrid;
    const QString acct = m_grid.GetItemText(SpreadRowOf(index), ColAcct);
    const CAcctItem* account = acct.isEmpty() ? nullptr : GlobalCache().FindAccount(acct);
    // An account without this flag, or one not found, gets an empty, locked cell. SendSpread tests
    // the same bit before it takes the cell's word.
    if (!account || !(account->m_Flags & 0x200)) {
        legs.SetItemReadOnly(legRow, LegOpenClose, true);
        legs.SetItemText(legRow, LegOpenClose, QString());
        return;
    }
    legs.SetItemReadOnly(legRow, LegOpenClose, false);
    // A given word survives when three things hold: the view's setting keeps it, the caller allows
    // it, and the leg came with one.
    if (m_keepOpenClose() && keep && leg.openCloseGiven) return;
    COcLegFacts facts;
    facts.side = SideCode(legs.GetItemText(legRow, LegSide));
    facts.quote = leg.holder.m_pQuote;
    const CPositionItemEx* position =
        leg.holder.m_pQuote ? GlobalCache().FindPosition(acct, leg.holder.m_pQuote->m_Symbol, 'O') : nullptr;
    const QString oc = SpreadRules::DefaultOpenClose(facts, position ? qint64(position->m_position) : 0);
    legs.SetItemText(legRow, LegOpenClose, OpenCloseShown(oc));
}

// ------------------------------------------------------------------------------ the leg grids' edits

void COcSpreadView::OnLegGridEdited(CGridCtrl* legGrid, int legRow, int col)
{
    const int index = IndexOfLegGrid(legGrid);
    if (index < 0 || legRow < 1 || legRow > int(m_spreads[size_t(index)]->legs.size())) return;
    Spread& spread = *m_spreads[size_t(index)];
    switch (col) {
    case LegSide: {
        const QString side = SideCode(legGrid->GetItemText(legRow, LegSide));
        // A locked side cell belongs to a switched-off stock leg, which keeps its dimmed colour.
        if (!legGrid->IsItemReadOnly(legRow, LegSide)) legGrid->SetItemFgColour(legRow, LegSide, SideColour(side));
        UpdateLegOpenClose(index, legRow, false);
        break;
    }
    case LegExpiration:
        // The choices come first: a strike that the new expiration lacks is emptied, so the
        // look-up that follows does not match on it.
        FillLegChoices(index, legRow);
        OnLegChoiceEdited(index, legRow);
        break;
    case LegStrike:
    case LegCallPut: OnLegChoiceEdited(index, legRow); break;
    default: break;
    }
    // Runs for the other columns as well, so an edited ratio reaches the implied prices.
    UpdateSpreadMarket(index);
    spread.legGrid->Repaint();
}
