// The Level II book from book replies (snapshots), price grouping, and the rules that keep the
// book readable: the book-code table, the per-price summary of Brazilian books and the removal of
// stale entries that cross the other side.
#include <QTime>
#include <algorithm>
#include <cmath>

#include "protocol/marketdata/BookMsgs.h"
#include "windows/leveltwo/L2Book.h"

namespace {
// Reply handlers walk their items into AddReplyItem, which turns an item into a pooled line on one
// side, and finish with RefreshBook so that the grids follow. The kind they pass decides the
// handling: a position reply skips the maker filter, the maker renaming and price grouping, and
// its lines get no key. The hiding, summary and crossed-entry passes further down work on the
// lines already filed and keep no state of their own beyond the summary lists.
enum L2ReplyKind { L2ReplyMd, L2ReplyPosition, L2ReplyOther };

constexpr int kL2CanadianBook = 24;
// Added before truncation, so that a price stored just under its decimal value does not fall one
// unit low.
constexpr double kL2PriceNudge = 0.0000000001;

qint64 L2Pow10(int n)
{
    qint64 v = 1;
    while (n-- > 0)
        v *= 10;
    return v;
}

QString L2ReplyMaker(const CBookItem& item, const CBookRplyMsg& reply, bool convert)
{
    // An item that names no maker is filed under the reply's origin.
    const QString& maker = item.m_MarketMakerId.isEmpty() ? reply.m_Origin : item.m_MarketMakerId;
    if (convert) {
        if (maker == u"ATB") return QStringLiteral("EAB");
        if (maker == u"NOB") return QStringLiteral("EXB");
    }
    return maker;
}

// Seconds since midnight of an "HHMMSS" text; -1 when it is not one.
int L2Seconds(const QString& time)
{
    // Only the first six characters count: "093015" gives 34215, and any fraction behind them is
    // dropped.
    const QTime t = QTime::fromString(time.left(6), QStringLiteral("HHmmss"));
    return t.isValid() ? t.msecsSinceStartOfDay() / 1000 : -1;
}
} // namespace

qint32 CL2Book::LevelPrice(double price, int decimals, bool ask) const
{
    if (!m_settings.roundBidAskPrice) return BookPrices::ScalePrice(price, decimals);
    // A NaN would pass through the clamp below and leave the integer cast undefined.
    if (!std::isfinite(price)) return 0;
    // Grouping never goes finer than the book's own decimals: a precision of 5 or 6 on a
    // four-decimal book files the exact price.
    const int group = std::clamp(m_settings.precision, 0, std::max(decimals, 0));
    // With precision 2 and four decimals, 10.121 becomes 1012.1 units: a bid truncates to 1012 and
    // is filed at 101200, an ask reaches 1013.0999 and is filed at 101300. An ask of exactly 10.12
    // stays at 101200, because 0.9999 is less than a whole unit.
    const double units = (price + kL2PriceNudge) * double(L2Pow10(group)) + (ask ? 0.9999 : 0.0);
    const double filed = std::trunc(units) * double(L2Pow10(decimals - group));
    return qint32(std::clamp(filed, double(INT32_MIN), double(INT32_MAX)));
}

void CL2Book::AddReplyItem(bool ask, CBookItem& item, CBookRplyMsg& reply, int kind, bool canadian)
{
    const QString maker = L2ReplyMaker(item, reply, kind != L2ReplyPosition);
    if (kind != L2ReplyPosition && MakerFiltered(maker)) return;
    const bool priced = item.m_Price >= 0;
    // A negative price means none was given; with a negative size as well, the item has nothing to
    // show.
    if (!priced && item.m_Qty < 0) return;
    const int decimals = BookPrices::DecimalsFromPriceDisplay(reply.m_PriceDisplay);
    const qint32 exact = BookPrices::ScalePrice(item.m_Price, decimals);
    const qint32 filed = kind == L2ReplyPosition ? exact : LevelPrice(item.m_Price, decimals, ask);
    // Market-data items and display type 0 are keyed by maker and filed price, display type 1 by
    // maker alone. Other lines get no key, so repeated items stand side by side.
    const bool keyed = kind == L2ReplyMd || (kind == L2ReplyOther && (reply.m_DisplayType == 0 || reply.m_DisplayType == 1));
    const bool byMaker = kind == L2ReplyOther && reply.m_DisplayType == 1;
    QString key;
    if (keyed) {
        key = byMaker ? maker : PriceKey(maker, filed);
        // An item replaces the line already under its key. The old line goes even when AddLine's
        // display filter then rejects the new one.
        RemoveKey(ask, key);
    }
    CBidAskRow* line = TakeLine();
    FillMakerLine(*line, maker);
    line->m_bDecorated = item.m_EntryText.isEmpty() && (kind == L2ReplyPosition || !canadian);
    line->m_strTime = item.m_Time;
    line->m_strSource = reply.m_Origin;
    line->m_nDisplayType = reply.m_DisplayType;
    // Only a book addressed by position places its lines by the entry's number; elsewhere the
    // number names the order (a bridge's order id) and the line goes by its price.
    line->m_nPosition = kind == L2ReplyPosition ? item.m_OrderId : -1;
    line->m_nDecimals = decimals;
    // A price of zero counts as given in a market-data reply, but as missing in the other kinds.
    line->m_bNoPrice = !priced || (kind != L2ReplyMd && item.m_Price == 0);
    line->m_nPrice = priced ? filed : (ask ? BookPrices::NoPrice : 0);
    line->m_nSize = std::max(item.m_Qty, 0);
    const bool grouped = m_settings.roundBidAskPrice && reply.m_DisplayType != 4 &&
                         (kind == L2ReplyMd || (kind == L2ReplyOther && reply.m_DisplayType == 0));
    // The filed price may now be only the bucket's, so the exact one is handed over separately.
    if (grouped && priced && item.m_Qty >= 0) line->SetPriceSize(item, exact);
    // The line may already be back in the pool after this call, so it must not be touched again
    // here.
    AddLine(ask, line, key);
}

void CL2Book::OnMdBookReply(CBookRplyMsg& reply)
{
    const bool canadian = reply.m_QuoteEntitlement0 == kL2CanadianBook;
    bool bidTaken = false, askTaken = false;
    for (CBookItem* item = reply.GetFirstItem(); item; item = reply.GetNextItem()) {
        const bool ask = item->m_Side == 'S';
        bool& taken = ask ? askTaken : bidTaken;
        // Without the entire book, the first item of each side in reply order is the only one
        // used.
        if (!m_settings.entireBook && taken) continue;
        taken = true;
        AddReplyItem(ask, *item, reply, L2ReplyMd, canadian);
    }
    RefreshBook();
}

void CL2Book::OnPositionBookReply(CBookRplyMsg& reply)
{
    for (CBookItem* item = reply.GetFirstItem(); item; item = reply.GetNextItem())
        AddReplyItem(item->m_Side == 'S', *item, reply, L2ReplyPosition, false);
    RepriceNoPriceRows();
    RefreshBook();
}

void CL2Book::OnBookReply(CBookRplyMsg& reply)
{
    const bool canadian = reply.m_QuoteEntitlement0 == kL2CanadianBook;
    for (CBookItem* item = reply.GetFirstItem(); item; item = reply.GetNextItem())
        AddReplyItem(item->m_Side == 'S', *item, reply, L2ReplyOther, canadian);
    RepriceNoPriceRows();
    RefreshBook();
}

// ---------------------------------------------------------------- book-code table

void CL2Book::ApplyBookMarkets()
{
    if (!m_settings.bookMarkets) return;
    struct Row {
        bool on;
        const char16_t* code;
        const char16_t* market;
        bool flag;
    };
    const CL2BookSettings& s = m_settings;
    const Row rows[] = {{s.bookArca, u"ARB", u"ARCA", true},  {s.bookBats, u"BAB", u"BATS", true},
                        {s.bookAttn, u"EAB", u"EDGA", true},  {s.bookNoci, u"EXB", u"EDGX", true},
                        {s.bookAmex, u"AXB", u"AMEX", true},  {s.bookNyse, u"NYB", u"NYSE", false},
                        {s.totalView, u"NSDQ", u"NASD", true}, {s.totalView, u"SBSH", u"NASD", true},
                        {s.totalView, u"TMBR", u"NASD", true}};
    for (const Row& row : rows)
        if (row.on) MarkBookMarket(QStringView(row.code), QStringView(row.market), row.flag);
}

void CL2Book::MarkBookMarket(QStringView code, QStringView market, bool flag)
{
    for (bool ask : {false, true}) {
        const CBidAskRow* book = FindRowByMaker(ask, code);
        // Without a book line, a true flag hides all of the market's lines; a false one, as for
        // NYSE, leaves them showing.
        if (book || flag) HideMakerLines(ask, book, market);
    }
}

void CL2Book::HideMakerLines(bool ask, const CBidAskRow* down, QStringView market)
{
    const qint32 limit = down ? SortPrice(ask, *down) : 0;
    for (CBidAskRow* line : SideOf(ask).lines) {
        if (line->m_bOwnOrder || line->m_strMaker != market) continue;
        const qint32 price = SortPrice(ask, *line);
        // With the book's ask at 101300, the market's asks at 101200 and 101300 are hidden and one
        // at 101400 stays. Bids compare the other way round.
        if (!down || (ask ? price <= limit : price >= limit)) line->m_bShow = false;
    }
}

// ---------------------------------------------------------------- Brazilian summary

void CL2Book::BuildBrazil(bool ask)
{
    SideData& side = SideOf(ask);
    size_t used = 0;
    // Summary lines of the previous build are overwritten in place; the pool is asked only when
    // this build needs more.
    auto next = [&]() {
        if (used == side.brazil.size()) side.brazil.push_back(TakeLine());
        return side.brazil[used++];
    };
    CBidAskRow* sum = nullptr;
    qint32 current = 0;
    for (const CBidAskRow* line : side.lines) {
        const qint32 price = SortPrice(ask, *line);
        if (price <= 0) continue;
        // Own orders keep a line each and leave the running sum open: maker 300, own 100, maker
        // 200 at one price give a BVMF line of 500 and the own line of 100.
        if (line->m_bOwnOrder) {
            next()->Assign(*line);
            continue;
        }
        // Relies on the side being sorted, so that equal prices follow one another.
        if (!sum || price != current) {
            sum = next();
            sum->Assign(*line);
            sum->m_strMaker = QStringLiteral("BVMF");
            sum->m_strBrokerName.clear();
            current = price;
            continue;
        }
        sum->m_nSize += line->m_nSize;
        if (line->m_strTime > sum->m_strTime) sum->m_strTime = line->m_strTime;
    }
    // Lines left over from a longer previous build go back to the pool.
    while (side.brazil.size() > used) {
        ReturnLine(side.brazil.back());
        side.brazil.pop_back();
    }
}

// ---------------------------------------------------------------- crossed entries

int CL2Book::RemoveCrossedEntries()
{
    if (!m_settings.fixCrossed) return 0;
    int removed = 0;
    for (;;) {
        CBidAskRow* bid = FindBestMaker(false);
        CBidAskRow* ask = FindBestMaker(true);
        // Equal prices count as crossed too: the loop goes on until the best bid is below the best
        // ask.
        if (!bid || !ask || GetBidSortPrice(*bid) < ask->m_nPrice) break;
        const bool bidOlder = bid->m_strTime <= ask->m_strTime;
        CBidAskRow* older = bidOlder ? bid : ask;
        const CBidAskRow* newer = bidOlder ? ask : bid;
        const int olderAt = L2Seconds(older->m_strTime), newerAt = L2Seconds(newer->m_strTime);
        // The older entry must trail by at least two seconds: 093010 against 093012 is removed,
        // against 093011 it stays. An unreadable time also ends the pass.
        if (olderAt < 0 || newerAt < 0 || newerAt - olderAt < 2) break;
        const CL2LineRef ref = RefOf(older);
        // A line without a key cannot be removed by key, and going on would find the same pair
        // again without end.
        if (ref.key.isEmpty()) break;
        RemoveKey(!bidOlder, ref.key);
        ++removed;
    }
    return removed;
}
