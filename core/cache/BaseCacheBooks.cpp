// The cache's Level II books (one per symbol, fed by the market data that reaches the
// main window) and the mappings between book source codes, market names and book
// subscription keys.
#include "core/cache/BaseCache.h"
#include "core/cache/LevelTwoInfo.h"
#include "protocol/marketdata/BookMsgs.h"
#include "protocol/marketdata/QuoteMsgs.h"

namespace {
// Both pointers refer to string literals, so a row owns nothing and the tables can be built afresh
// on each call.
struct CodeText {
    const char* code;
    const char* text;
};

// Scans the rows in order, and the first exact, case-sensitive match wins. An unlisted text comes
// back unchanged, so a caller cannot tell a miss from a hit: "XYZ" gives "XYZ".
QString Lookup(const QString& from, std::initializer_list<CodeText> table)
{
    for (const CodeText& row : table)
        if (from == QLatin1String(row.code)) return QString::fromLatin1(row.text);
    return from;
}

// The two book sources that report under a second code.
QString BookMarketCode(const QString& code)
{
    // Entries that arrive as "ATB" or "EAB" are filed under one code; otherwise the same source
    // would stand in a book twice.
    if (code == u"ATB") return QStringLiteral("EAB");
    if (code == u"NOB") return QStringLiteral("EXB");
    return code;
}
} // namespace

// Both codes of a paired source give the same name, so the result is the same before and after
// BookMarketCode. A code without a row, such as "AXB", is its own name.
QString CBaseCache::GetBookMarketName(const QString& code)
{
    return Lookup(code, {{"ISB", "NSDQ"},
                         {"ARB", "ARCA"},
                         {"EAB", "EDGA"},
                         {"ATB", "EDGA"},
                         {"EXB", "EDGX"},
                         {"NOB", "EDGX"},
                         {"NYB", "NYSE"},
                         {"BRB", "BRUT"},
                         {"BAB", "BATS"},
                         {"TRB", "TRAC"}});
}

// Paired codes share a key, so "ATB" and "EAB" lead to one subscription. An unlisted code is
// returned as it is, without the dashes of a key.
QString CBaseCache::GetBookKey(const QString& code) const
{
    return Lookup(code, {{"ISB", "-BOOKISLD-"},
                         {"ARB", "-BOOKARCA-"},
                         {"EAB", "-BOOKATTN-"},
                         {"ATB", "-BOOKATTN-"},
                         {"EXB", "-BOOKNOCI-"},
                         {"NOB", "-BOOKNOCI-"},
                         {"NYB", "-BOOKNYSE-"},
                         {"AXB", "-BOOKAMEX-"},
                         {"BRB", "-BOOKBRUT-"},
                         {"NYLQ", "-BOOKNYLQ-"},
                         {"BAB", "-BOOKBATS-"},
                         {"TRB", "-BOOKTRAC-"},
                         {"CHIX", "-BOOKCHIX-"},
                         {"BMFB", "-BOOKBMFB-"},
                         {"NSDQ", "-TOTALVIEW-"},
                         {"BMFBF", "-BOOKBMFB.FUT-"},
                         {"BMFBO", "-BOOKBMFB.OPT-"}});
}

// Not an exact inverse of GetBookMarketName: "EDGA" gives "ATB", while book entries are stored
// under "EAB". Pass the result through BookMarketCode before comparing it with them.
QString CBaseCache::BookSourceFromMarketName(const QString& name)
{
    return Lookup(name, {{"NSDQ", "ISB"},
                         {"ARCA", "ARB"},
                         {"ARCA=", "ARB"},
                         {"EDGA", "ATB"},
                         {"EDGX", "NOB"},
                         {"NYSE", "NYB"},
                         {"BRUT", "BRB"},
                         {"BATS", "BAB"},
                         {"TRAC", "TRB"}});
}

QString CBaseCache::LevelTwoKey(const QString& symbol, char instrument)
{
    return instrument == 'O' ? QuoteKey(symbol, u'O') : symbol;
}

// Never creates a book. The map keeps ownership, so the pointer is good only while the entry stays
// in the map.
CLevelTwoInfo* CBaseCache::FindLevelTwo(QStringView key)
{
    const auto it = m_levelTwo.find(key);
    return it == m_levelTwo.end() ? nullptr : it->second.get();
}

CLevelTwoInfo* CBaseCache::FindOrAddLevelTwo(const QString& key)
{
    if (CLevelTwoInfo* book = FindLevelTwo(key)) return book;
    COwned<CLevelTwoInfo> book = MakeOwned<CLevelTwoInfo>();
    // Taken before the move, after which the local owner no longer holds the book.
    CLevelTwoInfo* stored = book.get();
    m_levelTwo.emplace(key, std::move(book));
    return stored;
}

void CBaseCache::ApplyBookReply(CBookRplyMsg& reply, bool keyByPrice)
{
    CLevelTwoInfo* book = FindOrAddLevelTwo(reply.m_Sym);
    // The source is added under its raw code, even when the reply has no items; only the entries
    // below use the merged code.
    book->AddSource(reply.m_Origin);
    for (CBookItem* item = reply.GetFirstItem(); item; item = reply.GetNextItem()) {
        // An item without a maker belongs to the reply's origin: origin "NOB" with an empty maker
        // is filed as "EXB".
        const QString code = BookMarketCode(item->m_MarketMakerId.isEmpty() ? reply.m_Origin : item->m_MarketMakerId);
        if (item->m_Side == 'S')
            book->UpdateAskEntry(code, item->m_Price, item->m_Qty, keyByPrice);
        else
            book->UpdateBidEntry(code, item->m_Price, item->m_Qty, keyByPrice);
    }
}

void CBaseCache::ApplyBookUpdate(const CBookUpdateMsg& update)
{
    CLevelTwoInfo* book = FindLevelTwo(update.m_Sym);
    // An update never opens a book; until a reply has created one for the symbol, it is dropped.
    if (!book) return;
    CL2BookMsg entry(update);
    // The maker is rewritten in the copy, so that the update meets the entries ApplyBookReply
    // stored under the merged code.
    entry.m_strMaker = BookMarketCode(entry.m_strMaker);
    if (update.m_Side == 'S')
        book->ApplyAskBookEntry(entry);
    else
        book->ApplyBidBookEntry(entry);
}

void CBaseCache::ApplyLevelTwoQuote(const CQuoteMsg& msg)
{
    const char instrument = msg.m_Instrument;
    if (instrument != 'E' && instrument != 'O') return;
    CLevelTwoInfo* book = FindLevelTwo(LevelTwoKey(msg.m_Symbol, instrument));
    if (!book) return;
    CL2QuoteMsg quote(msg);
    // Only the copy carries the converted prices; the message keeps its own.
    quote.m_nBidPrice = CLevelTwoInfo::ToBookPrice(msg.m_BidPrice);
    quote.m_nAskPrice = CLevelTwoInfo::ToBookPrice(msg.m_AskPrice);
    if (instrument == 'E') {
        QString exchange = msg.m_MarketMakerId;
        // The maker id takes precedence, and the exchange code is the fallback. With neither, the
        // quote changes no side.
        if (exchange.isEmpty() && msg.m_Exch != 0) exchange = LevelTwoExchangeName(msg.m_Exch, 'E');
        if (exchange.isEmpty()) return;
        book->UpdateBidFromQuote(quote, exchange);
        book->UpdateAskFromQuote(quote, exchange);
        return;
    }
    // An option quote names an exchange for each side, so a missing name skips that side alone.
    const QString bidExchange = LevelTwoExchangeName(msg.m_BidExch, 'O');
    const QString askExchange = LevelTwoExchangeName(msg.m_AskExch, 'O');
    if (!bidExchange.isEmpty()) book->UpdateBidFromQuote(quote, bidExchange);
    if (!askExchange.isEmpty()) book->UpdateAskFromQuote(quote, askExchange);
}

void CBaseCache::ApplyQuoteReplyToBook(CQuoteRplyMsg& reply)
{
    CQuoteItem* first = reply.GetFirstItem();
    if (!first) return;
    // The first item's symbol picks the book for the whole reply; the symbols of later items are
    // not looked at here.
    CLevelTwoInfo* book = FindOrAddLevelTwo(LevelTwoKey(first->m_Symbol, reply.m_Instrument));
    book->AddSource(QStringLiteral("2"));
    for (CQuoteItem* item = first; item; item = reply.GetNextItem()) {
        book->UpdateBidFromQuoteItem(*item, reply.m_Instrument);
        book->UpdateAskFromQuoteItem(*item, reply.m_Instrument);
    }
}
