/*
 * Keeps the rows of an option's bid and ask book and of a view with one row per exchange, and
 * hands them to the grids. Quotes, depth entries and the trader's own orders are turned into rows,
 * filed under a key and put in their sorted or numbered place. m_store owns the rows, while lists,
 * key maps and grid lines hold plain pointers; a row taken out is cleared and waits in m_free for
 * reuse. Fill points the grid lines at the rows and colours them, so it must run again after the
 * lists change. On both book sides a row keeps its price and size in m_nBidPrice and m_nBidSize.
 */
#include "windows/options/orderentry/OptionsOeBook.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/global/OrderRecordOps.h"
#include "core/trading/BidAskRow.h"
#include "core/trading/BookPositions.h"
#include "protocol/marketdata/BookMsgs.h"
#include "protocol/marketdata/QuoteItem.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/texts/OrderTexts.h"

namespace {

// This is 99999.0000 in units of 1/10000, high enough to sort a market buy above ordinary bids and
// still within 32 bits.
constexpr qint32 kOoeBuyMarketPrice = 999990000;

// Limits a scaled price to the 32-bit range, since casting a larger double is undefined. A price
// of 300000 scales to 3000000000 and becomes 2147483647. The first test is written with "not" so
// that a NaN also ends there, as the minimum.
qint32 OoeHold32(double scaled)
{
    if (!(scaled > double(std::numeric_limits<qint32>::min()))) return std::numeric_limits<qint32>::min();
    if (scaled >= double(std::numeric_limits<qint32>::max())) return std::numeric_limits<qint32>::max();
    return qint32(scaled);
}

// The callers take the fields of such a quote first and then reset its price and size, so whatever
// it carried is overridden.
bool OoeWithdrawn(qint32 condition)
{
    return condition == 13 || condition == 53;
}

// A tick other than up or down gives 3, the same state that a cleared row has.
int OoeTickColour(char tick)
{
    return tick == 'D' ? 2 : tick == 'U' ? 1 : 3;
}

const QString& OoeIndication()
{
    static const QString ind = QStringLiteral("IND");
    return ind;
}

// An own order's price: its limit, else its stop; else a market order, first on its side.
void OoeOwnOrderPrice(COptionsOeBidAskRow& row, const COrderUpdateItem& order, bool ask)
{
    // Reset first, since a change can turn a market order into a priced one in the same row.
    row.m_bMarket = false;
    if (order.m_LmtPrice > 0)
        row.m_nBidPrice = OptionsOePrices::Scale(order.m_LmtPrice);
    else if (order.m_StpPrice > 0)
        row.m_nBidPrice = OptionsOePrices::Scale(order.m_StpPrice);
    else {
        row.m_bMarket = true;
        row.m_nBidPrice = ask ? 0 : kOoeBuyMarketPrice;
    }
}

} // namespace

// ------------------------------------------------------------------------------------- prices

qint32 OptionsOePrices::Scale(double price)
{
    // The small addition makes up for binary fractions: a product that would come out just under
    // 2900 still gives 2900. Digits past the fourth are cut, not rounded, so 1.23456 becomes
    // 12345.
    return OoeHold32(std::trunc((price + 1e-10) * 10000.0));
}

// The worth of one tick of the shown decimals in 1/10000: 100 for two decimals, 1 for four or
// more. A negative count is taken as 0 and gives 10000.
qint32 OptionsOePrices::FourDecimalFactor(int decimals)
{
    qint32 factor = 1;
    for (int d = std::max(decimals, 0); d < BookDecimals; ++d)
        factor *= 10;
    return factor;
}

qint32 OptionsOePrices::Round(double price, int decimals, bool up)
{
    // Ticks of the shown decimals, in 64 bits; past 4 decimals the grain stays 1/10000.
    const int d = std::clamp(decimals, 0, BookDecimals);
    const double perUnit = std::pow(10.0, d);
    // With two decimals 1.234 is 123.4 ticks: down gives 123 and so 12300, up gives 124 and so
    // 12400. Adding 0.9999 rather than 1 keeps a price that is already on a tick, such as 1.23,
    // where it is.
    const double ticks = std::trunc(perUnit * price + (up ? 0.9999 : 0.0));
    return OoeHold32(ticks * double(FourDecimalFactor(d)));
}

// ---------------------------------------------------------------------------------- exchanges

const std::array<OptionsOeExchanges::Exchange, OptionsOeExchanges::Count>& OptionsOeExchanges::All()
{
    // An exchange's place in this list is also its index in the enabled flags and in the names
    // made by NameOf, so reordering it changes which switch belongs to which exchange.
    static const std::array<Exchange, Count> all = {{{'A', "AMEX"},
                                                     {'B', "BOSX"},
                                                     {'C', "CBOE"},
                                                     {'I', "ISE"},
                                                     {'N', "PSEX"},
                                                     {'X', "PHLX"},
                                                     {'Q', "NASD"},
                                                     {'Z', "BATS"},
                                                     {'W', "C2"},
                                                     {'T', "NQBX"},
                                                     {'M', "MIAX"},
                                                     {'H', "GEM"},
                                                     {'J', "MCRY"},
                                                     {'E', "EDGO"},
                                                     {'S', "MPRL"}}};
    return all;
}

// An empty result means that the letter is unknown or its exchange is switched off; the quote code
// then passes that side over.
QString OptionsOeExchanges::NameOf(char16_t letter, bool brazil, const std::array<bool, Count>& enabled)
{
    // Made once: a quote's key is a copy of one of these, without allocation.
    static const std::array<QString, Count> names = [] {
        std::array<QString, Count> out;
        for (size_t i = 0; i < out.size(); ++i)
            out[i] = QString::fromLatin1(All()[i].name);
        return out;
    }();
    static const QString brazilName = QStringLiteral("BVMF");
    const auto& all = All();
    for (size_t i = 0; i < all.size(); ++i) {
        if (char16_t(all[i].letter) != letter) continue;
        // Tested before the Brazilian name is chosen, so the switch of letter B governs both BOSX
        // and BVMF.
        if (!enabled[i]) return {};
        return brazil && letter == u'B' ? brazilName : names[i];
    }
    return {};
}

// The way back from a name to its letter, with both BOSX and BVMF giving B. It does not look at
// the enabled flags; a name not listed gives 0.
char OptionsOeExchanges::CodeOf(const QString& name)
{
    if (name == u"BVMF") return 'B';
    for (const Exchange& exchange : All())
        if (name == QLatin1String(exchange.name)) return exchange.letter;
    return 0;
}

// ---------------------------------------------------------------------------------------- rows

void COptionsOeBidAskRow::Clear()
{
    // Brings a row for the pool back to a blank state. A field added to the row belongs here and
    // in Assign, or a reused row would carry the value of its last use.
    m_nBidPrice = m_nAskPrice = m_nBidSize = m_nAskSize = m_nVolume = 0;
    m_chExchange = 0;
    m_strMaker.clear();
    m_strTime.clear();
    m_nBookKind = -1;
    // A negative id means no fixed position in the book, so Insert places the row by sorting.
    m_nEntryId = -1;
    m_nDecimals = 4;
    m_strEntryKey.clear();
    m_strBrokerName.clear();
    m_nOrderKey = 0;
    m_nState = 3;
    m_bFlag0 = m_bHighlighted = m_bNoText = m_bOwnOrder = m_bMarket = m_bExchangeQuote = m_bBorder = false;
    m_clrBack = RGB(255, 255, 255);
    m_clrText = RGB(0, 0, 0);
    m_szBidPrice.Clear();
    m_szBidSize.Clear();
    m_szAskPrice.Clear();
    m_szAskSize.Clear();
    m_mapOrderSizes.clear();
    m_strKey.clear();
}

void COptionsOeBidAskRow::Assign(const COptionsOeBidAskRow& other)
{
    if (this == &other) return;
    m_nBidPrice = other.m_nBidPrice;
    m_nAskPrice = other.m_nAskPrice;
    m_nBidSize = other.m_nBidSize;
    m_nAskSize = other.m_nAskSize;
    m_nVolume = other.m_nVolume;
    m_chExchange = other.m_chExchange;
    m_strMaker = other.m_strMaker;
    m_strTime = other.m_strTime;
    m_nBookKind = other.m_nBookKind;
    m_nEntryId = other.m_nEntryId;
    m_nDecimals = other.m_nDecimals;
    m_strEntryKey = other.m_strEntryKey;
    m_strBrokerName = other.m_strBrokerName;
    m_nOrderKey = other.m_nOrderKey;
    m_nState = other.m_nState;
    m_bFlag0 = other.m_bFlag0;
    m_bHighlighted = other.m_bHighlighted;
    m_bNoText = other.m_bNoText;
    m_bOwnOrder = other.m_bOwnOrder;
    m_bMarket = other.m_bMarket;
    m_bExchangeQuote = other.m_bExchangeQuote;
    m_bBorder = other.m_bBorder;
    m_clrBack = other.m_clrBack;
    m_clrText = other.m_clrText;
    m_szBidPrice = other.m_szBidPrice;
    m_szBidSize = other.m_szBidSize;
    m_szAskPrice = other.m_szAskPrice;
    m_szAskSize = other.m_szAskSize;
    m_mapOrderSizes = other.m_mapOrderSizes;
    // A copy is filed under a key of its own.
    m_strKey.clear();
}

// ---------------------------------------------------------------------------------------- book

COptionsOeBook::COptionsOeBook()
{
    // Until the settings arrive all exchanges are on and all levels are black on white.
    exchangeEnabled.fill(true);
    m_bidKeys.reserve(64);
    m_askKeys.reserve(64);
    m_exchangeKeys.reserve(32);
    m_levelBack.fill(RGB(255, 255, 255));
    m_levelText.fill(RGB(0, 0, 0));
}

COptionsOeBook::~COptionsOeBook() = default;

// Each row is allocated on its own, so pointers to it stay valid while m_store grows. They end
// when FreeBookRows empties the store.
COptionsOeBook::Row* COptionsOeBook::NewRow(const Row* from)
{
    m_store.push_back(from ? std::make_unique<Row>(*from) : std::make_unique<Row>());
    return m_store.back().get();
}

COptionsOeBook::Row* COptionsOeBook::FindRow(bool ask, const QString& key) const
{
    const KeyMap& keys = ask ? m_askKeys : m_bidKeys;
    const auto it = keys.constFind(key);
    return it == keys.constEnd() ? nullptr : it.value();
}

COptionsOeBook::Row* COptionsOeBook::FindExchangeRow(const QString& key) const
{
    const auto it = m_exchangeKeys.constFind(key);
    return it == m_exchangeKeys.constEnd() ? nullptr : it.value();
}

void COptionsOeBook::FileKey(KeyMap& keys, Row* row, const QString& key)
{
    // The map points to the newest row of a key; an older one stays listed without a key.
    if (Row* older = keys.value(key); older && older != row) older->m_strKey.clear();
    // With several rows of one maker, FindRow therefore gives the one filed last.
    keys.insert(key, row);
    row->m_strKey = key;
}

// The entry is erased only if it still points to this row, so dropping an older row cannot unlist
// a newer one with the same key. The key is needed for the lookup, which is why this comes before
// Row::Clear.
void COptionsOeBook::DropKey(KeyMap& keys, Row* row)
{
    if (row->m_strKey.isEmpty()) return;
    const auto it = keys.find(row->m_strKey);
    if (it != keys.end() && it.value() == row) keys.erase(it);
    row->m_strKey.clear();
}

// Gives a row with the contents of the one passed in, from the pool if it has any. It is in no
// list yet, so the caller has to file and insert it.
COptionsOeBook::Row* COptionsOeBook::TakeRow(const Row& from)
{
    Row* row = nullptr;
    if (!m_free.empty()) {
        row = m_free.back();
        m_free.pop_back();
        row->Assign(from);
    } else {
        row = NewRow(&from);
    }
    // A new row starts in the last level's colours.
    row->m_clrBack = m_levelBack[LevelThemes::LevelCount - 1];
    row->m_clrText = m_levelText[LevelThemes::LevelCount - 1];
    return row;
}

void COptionsOeBook::AddRow(bool ask, const Row& from, const QString& key)
{
    // A row without a price is dropped here unless the setting for its side shows zeros, so
    // callers need not expect that a row was really added.
    if (from.m_nBidPrice <= 0 && !(ask ? settings.showZeroAsk : settings.showZeroBid)) return;
    Row* row = TakeRow(from);
    // Own orders bring their record id as key; quotes and depth rows pass an empty one and are
    // filed under the maker.
    FileKey(KeysOf(ask), row, key.isEmpty() ? row->m_strMaker : key);
    Insert(ask, row);
}

QString COptionsOeBook::SortText(const Row& row) const
{
    return settings.exchCode ? QString(QChar(row.m_chExchange)) : row.m_strMaker;
}

void COptionsOeBook::InsertByPrice(bool ask, Row* row)
{
    Rows& side = SideOf(ask);
    // Alphabetical order uses the exchange letter or the maker, as the settings say, and takes no
    // account of prices.
    if (settings.sortAlphabetical) {
        // Rows without an own order before those with one; by sort text within each group.
        const QString text = SortText(*row);
        side.insert(std::find_if(side.begin(), side.end(),
                                 [&](const Row* other) {
                                     if (other->m_bOwnOrder != row->m_bOwnOrder) return other->m_bOwnOrder;
                                     return SortText(*other) > text;
                                 }),
                    row);
        return;
    }
    // The row goes before the first one that is worse in price, or equal in price and smaller in
    // size. On the bid side a new 1.20 for 8 lands after 1.20 for 10 and before 1.20 for 5. The
    // comparisons are strict, so equal rows keep the order in which they came.
    const auto worse = [&](const Row* other) {
        if (other->m_nBidPrice != row->m_nBidPrice)
            return ask ? other->m_nBidPrice > row->m_nBidPrice : other->m_nBidPrice < row->m_nBidPrice;
        return other->m_nBidSize < row->m_nBidSize;
    };
    side.insert(std::find_if(side.begin(), side.end(), worse), row);
}

void COptionsOeBook::Insert(bool ask, Row* row)
{
    // A depth entry names its own position and bypasses the sorting. The function passed along
    // supplies blank rows, from the pool first.
    if (row->m_nEntryId >= 0) {
        BookPositions::Place(SideOf(ask), size_t(row->m_nEntryId), row, [this] {
            Row* empty = m_free.empty() ? NewRow(nullptr) : m_free.back();
            if (!m_free.empty()) m_free.pop_back();
            empty->Clear();
            return empty;
        });
        return;
    }
    InsertByPrice(ask, row);
}

// To be called after a row's price or size has changed, or the side is no longer sorted and later
// inserts land in the wrong place. An alphabetical place does not depend on these values and is
// kept.
void COptionsOeBook::Reorder(bool ask, Row* row)
{
    if (settings.sortAlphabetical) return;
    Rows& side = SideOf(ask);
    const auto it = std::find(side.begin(), side.end(), row);
    if (it == side.end()) return;
    side.erase(it);
    InsertByPrice(ask, row);
}

// Takes a row off its side and into the pool. A row that is not listed is left alone, so it cannot
// enter the pool twice.
void COptionsOeBook::Recycle(bool ask, Row* row)
{
    Rows& side = SideOf(ask);
    const auto it = std::find(side.begin(), side.end(), row);
    if (it == side.end()) return;
    side.erase(it);
    // This must come before the row is cleared, because clearing wipes the key that finds the map
    // entry.
    DropKey(KeysOf(ask), row);
    row->Clear();
    m_free.push_back(row);
}

// The counterpart of Recycle for the exchange view, which has its own list and key map but shares
// the pool.
void COptionsOeBook::RecycleExchangeRow(Row* row)
{
    const auto it = std::find(m_exchanges.begin(), m_exchanges.end(), row);
    if (it == m_exchanges.end()) return;
    m_exchanges.erase(it);
    DropKey(m_exchangeKeys, row);
    row->Clear();
    m_free.push_back(row);
}

bool COptionsOeBook::IsHighlightedMaker(const QString& text) const
{
    return !text.isEmpty() && settings.specialEcns.contains(text);
}

// ------------------------------------------------------------------------------ exchange quotes

qint32 COptionsOeBook::QuotePrice(double price, bool ask) const
{
    // Rounded to the window's decimals, a bid down and an ask up, when the trader asks for it.
    return settings.roundBidAskPrice ? OptionsOePrices::Round(price, settings.decimals, ask)
                                     : OptionsOePrices::Scale(price);
}

// Applies one side of a streamed quote to its row, or makes the row if the key is new. The other
// side of the same message is a separate call.
void COptionsOeBook::ApplyQuote(bool ask, const QuoteMsgFields& q, const QString& key)
{
    const bool pricePresent = (q.m_ValidFlags[0] & (ask ? QuoteValid::Ask : QuoteValid::Bid)) != 0;
    const double price = ask ? q.m_AskPrice : q.m_BidPrice;
    const qint32 size = ask ? q.m_AskSize : q.m_BidSize;
    const char tick = ask ? q.m_AskTick : q.m_BidTick;
    const qint32 emptyPrice = ask ? OptionsOePrices::NoAskPrice : 0;
    const bool withdrawn = OoeWithdrawn(q.m_QuoteCondition);
    // A negative size or volume and a price without its flag mean "not given", and the old value
    // stays. The withdrawn test comes last so that it overrides values in the same message.
    const auto take = [&](Row& r) {
        bool changed = false;
        if (size >= 0) r.m_nBidSize = size, changed = true;
        if (pricePresent) r.m_nBidPrice = QuotePrice(price, ask), changed = true;
        if (q.m_CumVolume >= 0) r.m_nVolume = q.m_CumVolume, changed = true;
        if (withdrawn) r.m_nBidPrice = emptyPrice, r.m_nBidSize = 0, changed = true;
        return changed;
    };
    if (Row* r = FindRow(ask, key)) {
        const bool changed = take(*r);
        // An update can leave a listed row without a price; it then goes, by the same setting that
        // AddRow applies to new rows.
        if (!(ask ? settings.showZeroAsk : settings.showZeroBid) && r->m_nBidPrice < 1) {
            Recycle(ask, r);
            return;
        }
        // A message that gave nothing leaves the row's tick, time and place as they were.
        if (changed) {
            r->m_nState = OoeTickColour(tick);
            r->m_strTime = q.m_UpdateTime;
            Reorder(ask, r);
        }
        return;
    }
    Row row;
    row.m_strMaker = key;
    row.m_chExchange = char16_t(uchar(ask ? q.m_AskExch : q.m_BidExch));
    row.m_bHighlighted = IsHighlightedMaker(key);
    row.m_bExchangeQuote = key == OoeIndication();
    row.m_nState = OoeTickColour(tick);
    row.m_strTime = q.m_UpdateTime;
    // A first quote may carry just a size or a volume; its price then stays at the side's empty
    // value.
    row.m_nBidPrice = emptyPrice;
    row.m_nBidSize = 0;
    if (!take(row)) return;
    AddRow(ask, row, {});
}

// An exchange has one row for both sides, so an update writes just the side it is for and keeps
// the other.
COptionsOeBook::Row* COptionsOeBook::UpdateExchangeRow(const Row& from, bool bid)
{
    if (Row* r = FindExchangeRow(from.m_strMaker)) {
        if (bid) {
            r->m_nBidPrice = from.m_nBidPrice;
            r->m_nBidSize = from.m_nBidSize;
        } else {
            r->m_nAskPrice = from.m_nAskPrice;
            r->m_nAskSize = from.m_nAskSize;
        }
        return r;
    }
    Row* row = TakeRow(from);
    FileKey(m_exchangeKeys, row, from.m_strMaker);
    const QString text = SortText(*row);
    // The exchange view is always sorted by text, whatever the book's sort setting: CBOE goes
    // between AMEX and ISE.
    m_exchanges.insert(
        std::find_if(m_exchanges.begin(), m_exchanges.end(), [&](const Row* other) { return SortText(*other) > text; }),
        row);
    return row;
}

// An exchange letter takes precedence over the maker. If its exchange is switched off the key is
// empty, and the maker is not used instead.
QString COptionsOeBook::QuoteSideKey(char exchange, const QString& maker) const
{
    return exchange ? OptionsOeExchanges::NameOf(char16_t(uchar(exchange)), brazil, exchangeEnabled) : maker;
}

// The two sides of a message may name different exchanges, so each gets its own key. The result
// says whether a side had a key, not whether a row changed.
bool COptionsOeBook::ApplyStreamedQuote(const QuoteMsgFields& quote, bool exchangeView)
{
    bool applied = false;
    std::array<Row*, 2> rows{};
    for (const bool bid : {true, false}) {
        const QString key = QuoteSideKey(bid ? quote.m_BidExch : quote.m_AskExch, quote.m_MarketMakerId);
        if (key.isEmpty()) continue;
        if (exchangeView)
            rows[bid ? 0 : 1] = ApplyExchangeQuote(quote, key, bid);
        else
            ApplyQuote(!bid, quote, key);
        applied = true;
    }
    // Done after both sides: a new row has only its bid after the first pass and would be thrown
    // out for its missing ask.
    if (exchangeView) RecycleZeroExchangeRows(rows[0], rows[1]);
    return applied;
}

// Returns the row of the exchange even if the message changed nothing in it, so the caller's zero
// test covers it; null means a new quote that gave nothing.
COptionsOeBook::Row* COptionsOeBook::ApplyExchangeQuote(const QuoteMsgFields& q, const QString& key, bool bid)
{
    const bool pricePresent = (q.m_ValidFlags[0] & (bid ? QuoteValid::Bid : QuoteValid::Ask)) != 0;
    const qint32 price = QuotePrice(bid ? q.m_BidPrice : q.m_AskPrice, !bid);
    const qint32 size = bid ? q.m_BidSize : q.m_AskSize;
    const bool withdrawn = OoeWithdrawn(q.m_QuoteCondition);
    // The references choose the side once. A withdrawn quote becomes 0 on the ask side too, unlike
    // in the book, where the empty ask is NoAskPrice.
    const auto take = [&](Row& r) {
        bool given = false;
        qint32& p = bid ? r.m_nBidPrice : r.m_nAskPrice;
        qint32& s = bid ? r.m_nBidSize : r.m_nAskSize;
        if (size >= 0) s = size, given = true;
        if (pricePresent) p = price, given = true;
        if (withdrawn) p = 0, s = 0, given = true;
        return given;
    };
    if (Row* r = FindExchangeRow(key)) {
        take(*r);
        return r;
    }
    Row row;
    row.m_strMaker = key;
    row.m_chExchange = char16_t(uchar(bid ? q.m_BidExch : q.m_AskExch));
    row.m_bHighlighted = IsHighlightedMaker(key);
    row.m_bExchangeQuote = key == OoeIndication();
    if (!take(row)) return nullptr;
    return UpdateExchangeRow(row, bid);
}

// Adds one side of a complete quote. An older row of the same key is removed first and not merged,
// so none of its values live on.
void COptionsOeBook::AddQuoteItem(bool ask, const CQuoteItem& item, const QString& key)
{
    if (key.isEmpty()) return;
    if (Row* old = FindRow(ask, key)) Recycle(ask, old);
    Row row;
    row.m_strMaker = key;
    row.m_chExchange = char16_t(uchar(ask ? item.m_AskExch : item.m_BidExch));
    row.m_bHighlighted = IsHighlightedMaker(key);
    row.m_bExchangeQuote = key == OoeIndication();
    row.m_nState = OoeTickColour(ask ? item.m_AskTick : item.m_BidTick);
    row.m_strTime = ask ? item.m_AskTime : item.m_BidTime;
    row.m_nBidPrice = ask ? OptionsOePrices::NoAskPrice : 0;
    bool given = false;
    if (item.IsValid(0, ask ? QuoteValid::Ask : QuoteValid::Bid)) {
        row.m_nBidPrice = QuotePrice(ask ? item.m_AskPrice : item.m_BidPrice, ask);
        given = true;
    }
    if (item.m_CumVolume >= 0) row.m_nVolume = item.m_CumVolume, given = true;
    if (const qint32 size = ask ? item.m_AskSize : item.m_BidSize; size >= 0) row.m_nBidSize = size, given = true;
    // After the price and size, so that a withdrawn quote loses both but is still counted as
    // given.
    if (OoeWithdrawn(item.m_QuoteCondition)) {
        row.m_nBidPrice = ask ? OptionsOePrices::NoAskPrice : 0;
        row.m_nBidSize = 0;
        given = true;
    }
    if (!given) return;
    AddRow(ask, row, {});
}

// Works like the streamed path for a complete quote. If both keys name the same exchange, the
// second pass fills the ask of the row made by the first.
void COptionsOeBook::AddExchangeQuoteItem(const CQuoteItem& item, const QString& bidKey, const QString& askKey)
{
    Row* bidRow = nullptr;
    Row* askRow = nullptr;
    for (const bool bid : {true, false}) {
        const QString& key = bid ? bidKey : askKey;
        if (key.isEmpty()) continue;
        Row row;
        row.m_strMaker = key;
        row.m_chExchange = char16_t(uchar(bid ? item.m_BidExch : item.m_AskExch));
        row.m_bHighlighted = IsHighlightedMaker(key);
        row.m_bExchangeQuote = key == OoeIndication();
        qint32& price = bid ? row.m_nBidPrice : row.m_nAskPrice;
        qint32& size = bid ? row.m_nBidSize : row.m_nAskSize;
        if (item.IsValid(0, bid ? QuoteValid::Bid : QuoteValid::Ask)) {
            price = QuotePrice(bid ? item.m_BidPrice : item.m_AskPrice, !bid);
        }
        if (const qint32 s = bid ? item.m_BidSize : item.m_AskSize; s >= 0) size = s;
        if (OoeWithdrawn(item.m_QuoteCondition)) price = size = 0;
        (bid ? bidRow : askRow) = UpdateExchangeRow(row, bid);
    }
    // Waits for both sides, for otherwise a new row with just its bid would be dropped.
    RecycleZeroExchangeRows(bidRow, askRow);
}

void COptionsOeBook::RecycleZeroExchangeRows(Row* bidRow, Row* askRow)
{
    // A row without a bid (or ask) leaves the exchange view unless zero prices are shown.
    for (Row* r : {bidRow, askRow == bidRow ? nullptr : askRow}) {
        if (!r) continue;
        // One missing side is enough: a row with a bid of 1.20 and no ask goes when zero asks are
        // not shown. A row that serves both sides is tested once.
        if ((!settings.showZeroBid && r->m_nBidPrice < 1) || (!settings.showZeroAsk && r->m_nAskPrice < 1))
            RecycleExchangeRow(r);
    }
}

// ------------------------------------------------------------------------------- depth by position

void COptionsOeBook::AddBookItem(const CBookItem& item, const CBookRplyMsg& reply)
{
    Row row;
    row.m_strMaker = item.m_MarketMakerId;
    row.m_bNoText = item.m_EntryText.isEmpty();
    row.m_bHighlighted = settings.specialEcns.contains(item.m_MarketMakerId);
    row.m_strTime = item.m_Time;
    row.m_strEntryKey = reply.m_Origin;
    row.m_nBookKind = reply.m_DisplayType;
    // This id serves as the position on the side, where Insert will put the row.
    row.m_nEntryId = item.m_OrderId;
    if (brokerName) row.m_strBrokerName = brokerName(item.m_MarketMakerId, underlying);
    row.m_nDecimals = BookPrices::DecimalsFromPriceDisplay(reply.m_PriceDisplay);
    // An entry with neither price nor size adds nothing. If just one is negative, the other is
    // still taken.
    if (item.m_Price < 0 && item.m_Qty < 0) return;
    // The decimals of the reply must be known by now, as they set the scale of the price.
    if (item.m_Price >= 0) row.m_nBidPrice = BookPrices::ScalePrice(item.m_Price, row.m_nDecimals);
    if (item.m_Qty >= 0) row.m_nBidSize = item.m_Qty;
    AddRow(item.m_Side == 'S', row, {});
}

void COptionsOeBook::LoadBookReply(CBookRplyMsg& reply)
{
    for (CBookItem* item = reply.GetFirstItem(); item; item = reply.GetNextItem()) {
        // The origin stands in for an unnamed maker. It is written into the item itself, which is
        // why the reply is not const.
        if (item->m_MarketMakerId.isEmpty()) item->m_MarketMakerId = reply.m_Origin;
        AddBookItem(*item, reply);
    }
}

// Turns a depth message into a row that is not yet listed. A negative price or size is left unset
// here; a change reads both from the message instead, to keep the old value.
COptionsOeBook::Row COptionsOeBook::BookEntryRow(const CL2BookMsg& entry) const
{
    Row row;
    row.m_strMaker = entry.m_strMaker;
    row.m_bHighlighted = IsHighlightedMaker(entry.m_strMaker);
    row.m_bNoText = entry.m_strEntryText.isEmpty();
    row.m_strTime = entry.m_strTime;
    row.m_strEntryKey = entry.m_szKeySource;
    row.m_nBookKind = entry.m_nDisplayType;
    row.m_nEntryId = entry.m_nPosition;
    row.m_nDecimals = entry.m_nDecimals;
    if (brokerName) row.m_strBrokerName = brokerName(entry.m_strMaker, underlying);
    if (entry.m_nPrice >= 0) row.m_nBidPrice = entry.m_nPrice;
    if (entry.m_nSize >= 0) row.m_nBidSize = entry.m_nSize;
    return row;
}

void COptionsOeBook::ApplyBookEntry(bool ask, const CL2BookMsg& entry)
{
    if (entry.m_chAction == u'X') {
        // Empties both sides and the exchange view but keeps the grid lines, now without rows.
        FreeBookRows(false);
        return;
    }
    if (entry.m_nPosition < 0) return;
    Rows& side = SideOf(ask);
    const size_t at = size_t(entry.m_nPosition);
    // The position is an index into the side as it stands now, so the messages have to be applied
    // in the order they arrive.
    Row* there = at < side.size() ? side[at] : nullptr;
    switch (entry.m_chAction) {
    case u'C':
        if (there) {
            // The fields are copied one by one because Assign would also overwrite a price or size
            // that the message does not give. A change for a position not yet filled falls through
            // and is added.
            const Row row = BookEntryRow(entry);
            there->m_strMaker = row.m_strMaker;
            there->m_bHighlighted = row.m_bHighlighted;
            there->m_bNoText = row.m_bNoText;
            there->m_bFlag0 = false;
            there->m_strTime = row.m_strTime;
            there->m_strEntryKey = row.m_strEntryKey;
            there->m_nBookKind = row.m_nBookKind;
            there->m_nEntryId = row.m_nEntryId;
            there->m_nDecimals = row.m_nDecimals;
            there->m_strBrokerName = row.m_strBrokerName;
            if (entry.m_nPrice >= 0) there->m_nBidPrice = entry.m_nPrice;
            if (entry.m_nSize >= 0) there->m_nBidSize = entry.m_nSize;
            break;
        }
        [[fallthrough]];
    case u'A': AddRow(ask, BookEntryRow(entry), {}); break;
    case u'D':
        // The rows below move up by one, and the next message's position counts from the shortened
        // list.
        if (there) Recycle(ask, there);
        break;
    default: break;
    }
}

void COptionsOeBook::AggregateLevels(bool ask)
{
    Rows& levels = ask ? m_askLevels : m_bidLevels;
    size_t used = 0;
    Row* level = nullptr;
    for (const Row* row : SideOf(ask)) {
        if (row->m_nBidPrice <= 0) continue;
        if (level && level->m_nBidPrice == row->m_nBidPrice) {
            level->m_nBidSize += row->m_nBidSize;
            // The level shows the latest time of its rows, found by comparing the texts.
            if (row->m_strTime > level->m_strTime) level->m_strTime = row->m_strTime;
            continue;
        }
        // Level rows of the last run are reused in place, so a refill seldom needs new ones.
        if (used < levels.size()) {
            level = levels[used];
            level->Assign(*row);
        } else {
            level = NewRow(row);
            levels.push_back(level);
        }
        ++used;
        level->m_strMaker = QStringLiteral("BVMF");
        level->m_strBrokerName.clear();
    }
    // Level rows left over go back to the pool (the store owns them).
    while (levels.size() > used) {
        levels.back()->Clear();
        m_free.push_back(levels.back());
        levels.pop_back();
    }
}

// ------------------------------------------------------------------------------------ own orders

void COptionsOeBook::AddOrderRow(bool ask, const COrderUpdateItem& order)
{
    Row row;
    row.m_strMaker = order.m_Dest;
    row.m_strTime = order.m_OrderTime;
    // The quantity still open, not the quantity ordered.
    row.m_nBidSize = order.m_LvsQty;
    row.m_nOrderKey = order.m_RecordId;
    row.m_bOwnOrder = true;
    const QString real = OrderRecordOps::GetRealDest(order.m_Dest, 'O');
    // The letter is 0 if the real destination is none of the listed exchanges.
    row.m_chExchange = char16_t(uchar(OptionsOeExchanges::CodeOf(real)));
    OoeOwnOrderPrice(row, order, ask);
    AddRow(ask, row, QString::number(order.m_RecordId));
}

// Searches by the own-order flag and record number and does not need the key map.
void COptionsOeBook::RemoveOrderRow(bool ask, const COrderUpdateItem& order)
{
    const Rows& side = SideOf(ask);
    const auto it = std::find_if(side.begin(), side.end(),
                                 [&](const Row* r) { return r->m_bOwnOrder && r->m_nOrderKey == order.m_RecordId; });
    if (it != side.end()) Recycle(ask, *it);
}

void COptionsOeBook::RemoveOrderRows()
{
    for (const bool ask : {false, true}) {
        // Gathered first, because Recycle erases from the very list this loop walks.
        Rows own;
        for (Row* r : SideOf(ask))
            if (r->m_bOwnOrder) own.push_back(r);
        for (Row* r : own)
            Recycle(ask, r);
    }
    // With the numbers forgotten, the next update of a working order adds it again.
    m_bookOrderIds.clear();
}

void COptionsOeBook::ApplyOwnOrder(const COrderUpdateItem& order, char action)
{
    // Orders of other contracts end here, so callers may pass on whatever they receive.
    if (!settings.includeOrders || order.m_Sym != contractSymbol) return;
    const bool ask = !IsBuySide(char16_t(uchar(order.m_Side)));
    switch (action) {
    case 'A': AddOrderRow(ask, order); break;
    case 'C':
        // A row that was never listed is not found, and the change is then without effect. A found
        // one is moved, as its price or size may now sort differently.
        if (Row* r = FindRow(ask, QString::number(order.m_RecordId))) {
            r->m_strTime = order.m_OrderTime;
            r->m_nBidSize = order.m_LvsQty;
            OoeOwnOrderPrice(*r, order, ask);
            Reorder(ask, r);
        }
        break;
    case 'D': RemoveOrderRow(ask, order); break;
    default: break;
    }
}

// Turns order updates into add, change or delete by remembering the numbers already seen.
void COptionsOeBook::OnOrderUpdate(char action, const COrderUpdateItem& order, bool manager)
{
    // A sent order has its row once the broker has numbered it (its first update), never under its TempId.
    if (manager || order.m_RecordId <= 0) return;
    if (!settings.l2ShowOrders && OrderRecordOps::GetRealDest(order.m_Dest, 'O') == QLatin1String("DESK")) return;
    const auto known = m_bookOrderIds.find(order.m_RecordId);
    if (known != m_bookOrderIds.end()) {
        // An order with nothing left is removed whatever the action says. An order for 10 with 4
        // filled has 6 left and is changed; once the rest is filled it has 0 left and its row
        // goes.
        if (action != 'D' && order.m_LvsQty > 0) {
            ApplyOwnOrder(order, 'C');
        } else {
            ApplyOwnOrder(order, 'D');
            m_bookOrderIds.erase(known);
        }
        return;
    }
    if (action == 'D' || order.m_LvsQty <= 0) return;
    // Noted before ApplyOwnOrder filters by contract and settings, so a number in the set does not
    // prove that a row is listed.
    m_bookOrderIds.insert(order.m_RecordId);
    ApplyOwnOrder(order, 'A');
}

// ------------------------------------------------------------------------------- colours and grids

void COptionsOeBook::ApplyTheme(int theme, const LevelThemes::ThemeRow& custom, const LevelThemes::StoredRows& stored)
{
    // Only the level colours change here; the rows take them at the next Fill.
    LevelThemes::LevelColours(theme, custom, stored, m_levelBack, m_levelText);
}

// The line is allocated on its own, so the pointer returned stays valid while more are added,
// until FreeBookRows is called with gridRows.
COptionsOeRow* COptionsOeBook::AddGridRow(Grid grid)
{
    m_gridRows[grid].push_back(std::make_unique<COptionsOeRow>());
    return m_gridRows[grid].back().get();
}

const COptionsOeBook::Rows& COptionsOeBook::Shown(bool ask) const
{
    if (brazil && aggregateLevels) return ask ? m_askLevels : m_bidLevels;
    return ask ? m_asks : m_bids;
}

// Gives the colour level of the next row. It remembers the last price, so rows must come from the
// top down, with a fresh walk for each fill. Bids of 1.20, 1.20 and 1.10 give the second row the
// level of the first and the third row the next one.
int COptionsOeBook::LevelWalk::Next(qint32 price, qint32 size)
{
    if (m_alpha) return 0;
    if (m_cycle > 2) return 5;
    const bool starts = m_ask ? price > m_price : (price < m_price || (size <= 0 && price != m_price));
    if (starts) {
        m_price = price;
        // Levels run to 5. Going past that raises m_cycle: if it becomes 2 the colours start again
        // at 0, otherwise the level stays at 5. Once m_cycle is above 2, the rest get 5.
        if (++m_level == 6) {
            ++m_cycle;
            m_level = m_cycle == 2 ? 0 : 5;
        }
    }
    return std::max(m_level, 0);
}

// Points the lines of a grid at the rows to show and returns how many lines were added. Rows
// beyond the last line are not shown, and lines beyond the last row are set to null so they do not
// keep an old pointer.
int COptionsOeBook::Fill(Grid grid)
{
    GridRows& lines = m_gridRows[grid];
    if (grid == ExchangeGrid) {
        size_t i = 0;
        for (; i < lines.size() && i < m_exchanges.size(); ++i) {
            Row* r = m_exchanges[i];
            r->m_clrBack = m_levelBack[0];
            r->m_clrText = m_levelText[0];
            lines[i]->m_pRow = r;
        }
        for (; i < lines.size(); ++i)
            lines[i]->m_pRow = nullptr;
        return 0;
    }
    const bool ask = grid == AskGrid;
    // Must come before Shown, which hands out the level lists in this mode.
    if (brazil && aggregateLevels) AggregateLevels(ask);
    const Rows& rows = Shown(ask);
    int added = 0;
    // Only here does the number of lines follow the book, and it only grows: 30 rows on 20 lines
    // add 10, and later shorter books leave the extra lines empty.
    if (brazil && settings.fullBrazil)
        for (; lines.size() < rows.size(); ++added)
            AddGridRow(grid);
    LevelWalk walk(ask, settings.sortAlphabetical);
    size_t i = 0;
    for (; i < lines.size() && i < rows.size(); ++i) {
        Row* r = rows[i];
        const int level = walk.Next(r->m_nBidPrice, r->m_nBidSize);
        r->m_clrBack = m_levelBack[size_t(level)];
        r->m_clrText = m_levelText[size_t(level)];
        lines[i]->m_pRow = r;
    }
    for (; i < lines.size(); ++i)
        lines[i]->m_pRow = nullptr;
    return added;
}

void COptionsOeBook::DetachGridRows()
{
    for (GridRows& lines : m_gridRows)
        for (const auto& line : lines)
            line->m_pRow = nullptr;
}

void COptionsOeBook::FreeBookRows(bool gridRows)
{
    // The lines must let go before the store is emptied below, since that destroys the rows they
    // point to. The lists and key maps are emptied for the same reason.
    DetachGridRows();
    for (Rows* list : {&m_bids, &m_asks, &m_exchanges, &m_free, &m_bidLevels, &m_askLevels})
        list->clear();
    m_bidKeys.clear();
    m_askKeys.clear();
    m_exchangeKeys.clear();
    m_store.clear();
    // Destroys the lines as well, so pointers handed out by AddGridRow end here.
    if (gridRows)
        for (GridRows& lines : m_gridRows)
            lines.clear();
}

// At most one row of the three lists has the border; null just takes it away.
void COptionsOeBook::SetBorderRow(Row* row)
{
    for (Rows* list : {&m_bids, &m_asks, &m_exchanges})
        for (Row* r : *list)
            r->m_bBorder = false;
    if (row) row->m_bBorder = true;
}

// Rows get this flag when they are made, so a change of the special makers needs this call to
// reach the rows already listed.
void COptionsOeBook::RefreshSpecialMakers()
{
    for (Rows* list : {&m_bids, &m_asks, &m_exchanges})
        for (Row* r : *list)
            r->m_bHighlighted = IsHighlightedMaker(r->m_strMaker);
}

// The lookup function is optional; without it the names are emptied, so no old ones stay behind.
void COptionsOeBook::RefreshBrokerNames()
{
    for (const Rows* side : {&m_bids, &m_asks})
        for (Row* row : *side)
            row->m_strBrokerName = brokerName ? brokerName(row->m_strMaker, underlying) : QString();
}
