// The cache's Level II books: the book source mappings, the order of a book's sides and
// how book replies, book updates and Level II quotes fill the book of a symbol.
#include <gtest/gtest.h>

#include "BookTestUtil.h"
#include "common/CoreTestUtil.h"
#include "core/cache/LevelTwoInfo.h"
#include "protocol/marketdata/BookMsgs.h"

namespace {

// Checks books at two depths. Some tests call a CLevelTwoInfo directly to pin its ordering and
// keying; others send replies, updates and quotes through the cache and read the book it keeps
// under the symbol's key. Both compare sides as lines of maker, price and size, with the price as
// an integer in ten-thousandths, so 10.02 reads 100200. In the cache tests a reply has to come
// first, because updates and Level II quotes change a book but don't create one.
void BookReply(CBookRplyMsg& reply, const char* sym, const char* origin, std::initializer_list<BookEntry> entries)
{
    reply.m_Sym = sym;
    reply.m_Origin = origin;
    AddBookEntries(reply, entries);
}

} // namespace

TEST(BookSources, MarketNamesKeysAndCodes)
{
    struct Case {
        const char* code;
        const char* marketName;
        const char* key;
    };
    // Two codes can share a market: EAB and ATB both give EDGA, EXB and NOB both give EDGX, and
    // each pair shares a key. A name and a key are looked up separately, so AXB keeps its code as
    // its name yet has a key of its own. Codes match by exact case, and an unknown or empty one
    // comes back unchanged.
    const Case cases[] = {
        {"ISB", "NSDQ", "-BOOKISLD-"},
        {"ARB", "ARCA", "-BOOKARCA-"},
        {"EAB", "EDGA", "-BOOKATTN-"},
        {"ATB", "EDGA", "-BOOKATTN-"},
        {"EXB", "EDGX", "-BOOKNOCI-"},
        {"NOB", "EDGX", "-BOOKNOCI-"},
        {"NYB", "NYSE", "-BOOKNYSE-"},
        {"AXB", "AXB", "-BOOKAMEX-"},
        {"BRB", "BRUT", "-BOOKBRUT-"},
        {"NYLQ", "NYLQ", "-BOOKNYLQ-"},
        {"BAB", "BATS", "-BOOKBATS-"},
        {"TRB", "TRAC", "-BOOKTRAC-"},
        {"CHIX", "CHIX", "-BOOKCHIX-"},
        {"BMFB", "BMFB", "-BOOKBMFB-"},
        {"NSDQ", "NSDQ", "-TOTALVIEW-"},
        {"BMFBF", "BMFBF", "-BOOKBMFB.FUT-"},
        {"BMFBO", "BMFBO", "-BOOKBMFB.OPT-"},
        {"XYZ", "XYZ", "XYZ"},
        {"isb", "isb", "isb"},
        {"", "", ""},
    };
    CoreFixture t;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(CBaseCache::GetBookMarketName(c.code), QString::fromLatin1(c.marketName));
        EXPECT_EQ(t.cache().GetBookKey(c.code), QString::fromLatin1(c.key));
    }
}

TEST(BookSources, CodeOfAMarketName)
{
    // Where two codes share a market name only one can come back: EDGA gives ATB and EDGX gives
    // NOB, so EAB and EXB don't survive a trip through their names. An equals sign after ARCA is
    // accepted. Names with no mapping, and names in small letters, are returned as given.
    const std::pair<const char*, const char*> cases[] = {
        {"NSDQ", "ISB"}, {"ARCA", "ARB"}, {"ARCA=", "ARB"}, {"EDGA", "ATB"},  {"EDGX", "NOB"},  {"NYSE", "NYB"},
        {"BRUT", "BRB"}, {"BATS", "BAB"}, {"TRAC", "TRB"},  {"CHIX", "CHIX"}, {"PSEX", "PSEX"}, {"nsdq", "nsdq"},
    };
    for (const auto& [name, code] : cases)
        EXPECT_EQ(CBaseCache::BookSourceFromMarketName(name), QString::fromLatin1(code)) << name;
}

TEST(LevelTwoBook, SidesBestFirstLargerSizeFirstTiesInArrivalOrder)
{
    CLevelTwoInfo book;
    book.UpdateAskEntry("A", 10.01, 100, true);
    book.UpdateAskEntry("B", 10.00, 100, true);
    // C arrives after A at the same price but goes ahead of it, because 300 is larger than 100. D
    // equals A in both price and size, so it stays behind A by arrival.
    book.UpdateAskEntry("C", 10.01, 300, true);
    book.UpdateAskEntry("D", 10.01, 100, true);
    book.UpdateBidEntry("A", 9.99, 100, true);
    // The largest bid has the lowest price and still ends up last: size only decides between
    // entries of equal price.
    book.UpdateBidEntry("B", 9.98, 500, true);
    book.UpdateBidEntry("C", 9.99, 200, true);
    EXPECT_EQ(SideLines(book.Asks()), QStringList({"B 100000 100", "C 100100 300", "A 100100 100", "D 100100 100"}));
    EXPECT_EQ(SideLines(book.Bids()), QStringList({"C 99900 200", "A 99900 100", "B 99800 500"}));
    EXPECT_DOUBLE_EQ(book.GetBestAskPrice(), 10.0);
    EXPECT_DOUBLE_EQ(book.GetBestBidPrice(), 9.99);
}

TEST(LevelTwoBook, EntriesReplacedRemovedAndKeyedByPrice)
{
    CLevelTwoInfo book;
    EXPECT_EQ(book.GetBestAskPrice(), 0);
    // The last argument chooses the key. With false a maker has one entry on the side, whatever
    // its price; with true the maker and the price together name the entry.
    book.UpdateAskEntry("A", 123.45, 100, false);
    EXPECT_DOUBLE_EQ(book.GetBestAskPrice(), 123.45);
    book.UpdateAskEntry("A", 123.50, 200, false); // by maker: replaces
    EXPECT_EQ(SideLines(book.Asks()), QStringList({"A 1235000 200"}));
    // No entry is left at price -1: the old one is removed and nothing takes its place.
    book.UpdateAskEntry("A", -1, -1, false); // a deletion only
    EXPECT_TRUE(book.Asks().empty());

    book.UpdateAskEntry("A", 10.00, 100, true);
    book.UpdateAskEntry("A", 10.01, 100, true); // another price: another entry
    book.UpdateAskEntry("B", 10.00, 300, true);
    // Besides replacing the size, this moves the entry. With 100 A stood behind B's 300 at the
    // same price; with 400 it comes first, so a change has to place the entry again and not just
    // overwrite it.
    book.UpdateAskEntry("A", 10.00, 400, true); // the same maker and price: replaced
    EXPECT_EQ(SideLines(book.Asks()), QStringList({"A 100000 400", "B 100000 300", "A 100100 100"}));
}

TEST(LevelTwoBook, QuotesOfAMakerAndTheNoQuoteCondition)
{
    CLevelTwoInfo book;
    CL2QuoteMsg q;
    q.m_bFlags = 0x06;
    q.m_nBidPrice = 99900;
    q.m_nBidSize = 100;
    q.m_nAskPrice = 100100;
    q.m_nAskSize = 200;
    book.UpdateBidFromQuote(q, "ARCA");
    book.UpdateAskFromQuote(q, "ARCA");
    q.m_nAskPrice = 100200;
    book.UpdateAskFromQuote(q, "EDGX");
    // The mark goes on ARCA's entry, which is first at 100100, so that the condition quote below
    // has something to clear.
    book.Asks().front()->m_bFlag1 = true;
    EXPECT_EQ(SideLines(book.Asks()), QStringList({"ARCA 100100 200", "EDGX 100200 200"}));

    // The quote still carries prices and sizes, but under this condition they aren't used. ARCA's
    // ask becomes 999990000 and its bid 0, the values that sort last on their sides, so the maker
    // keeps its entry without standing as the best price.
    q.m_nCondition = 13; // ARCA has no quote: to the end of both sides, size 0
    book.UpdateBidFromQuote(q, "ARCA");
    book.UpdateAskFromQuote(q, "ARCA");
    EXPECT_EQ(SideLines(book.Asks()), QStringList({"EDGX 100200 200", "ARCA 999990000 0"}));
    EXPECT_FALSE(book.Asks().back()->m_bFlag1); // a change clears the taken mark
    EXPECT_EQ(SideLines(book.Bids()), QStringList({"ARCA 0 0"}));

    CL2QuoteMsg empty; // carries nothing: adds nothing
    empty.m_nBidSize = -1;
    empty.m_nAskSize = -1;
    book.UpdateAskFromQuote(empty, "NSDQ");
    EXPECT_EQ(book.Asks().size(), 2u);
}

TEST(LevelTwoCache, BookRepliesMakeTheRecordUpdatesNeedOne)
{
    CoreFixture t;
    CBaseCache& cache = t.cache();
    CBookUpdateMsg update;
    update.m_Sym = "IBM";
    update.m_Origin = "ARB";
    update.m_Action = 'A';
    update.m_Side = 'S';
    update.m_Price = 10.05;
    update.m_Qty = 100;
    // The update is a complete add, yet no book appears for it: only a reply creates the record.
    cache.ApplyBookUpdate(update);
    EXPECT_EQ(cache.FindLevelTwo(u"IBM"), nullptr);

    // An entry without a market code takes the reply's origin; ATB and NOB report as EAB
    // and EXB.
    CBookRplyMsg reply;
    // The two entries take their maker by different ways: the ask has none and falls back to the
    // origin ATB, the bid names NOB itself. The book's source stays ATB, as the reply gave it,
    // while the entry shows EAB. NOB isn't counted as a source, so the count is 1.
    BookReply(reply, "IBM", "ATB", {{'S', 10.02, 100, ""}, {'B', 9.99, 200, "NOB"}});
    cache.ApplyBookReply(reply, true);
    CLevelTwoInfo* book = cache.FindLevelTwo(u"IBM");
    ASSERT_TRUE(book);
    EXPECT_TRUE(book->HasSource(u"ATB"));
    EXPECT_EQ(book->SourceCount(), 1);
    EXPECT_EQ(SideLines(book->Asks()), QStringList({"EAB 100200 100"}));
    EXPECT_EQ(SideLines(book->Bids()), QStringList({"EXB 99900 200"}));

    // Updates add, change and remove entries keyed by their source and price.
    update.m_Origin = "ATB";
    update.m_Price = 10.02;
    update.m_Action = 'C';
    update.m_Qty = 700;
    cache.ApplyBookUpdate(update);
    update.m_Origin = "ARB";
    update.m_Price = 10.03;
    update.m_Action = 'A';
    cache.ApplyBookUpdate(update);
    EXPECT_EQ(SideLines(book->Asks()), QStringList({"EAB 100200 700", "ARB 100300 700"}));
    // The message still holds ARB and 10.03 from the add, so the delete removes that entry alone.
    update.m_Action = 'D';
    cache.ApplyBookUpdate(update);
    update.m_Action = 'X'; // other actions change nothing
    // Source and price are set back to an entry that exists, so the unchanged side shows that the
    // action was ignored, not that nothing matched.
    update.m_Origin = "ATB";
    update.m_Price = 10.02;
    cache.ApplyBookUpdate(update);
    EXPECT_EQ(SideLines(book->Asks()), QStringList({"EAB 100200 700"}));
}

TEST(LevelTwoCache, OptionBooksAreKeptApartFromTheEquity)
{
    CoreFixture t;
    CBaseCache& cache = t.cache();
    CQuoteRplyMsg reply;
    // The instrument O makes the reply fill a book under the key LevelTwoKey builds, so the plain
    // symbol IBM still finds nothing. The makers come from the exchange codes, a separate one for
    // each side: C gives CBOE on the bid and W gives C2 on the ask.
    reply.m_Level = 2;
    reply.m_Instrument = 'O';
    CQuoteItem& item = reply.AddItem();
    item.m_Symbol = "IBM";
    item.m_BidExch = 'C';
    item.m_AskExch = 'W';
    item.m_BidPrice = 1.10;
    item.m_AskPrice = 1.20;
    item.m_BidSize = 10;
    item.m_AskSize = 20;
    item.m_ValidFlags[0] = 0x06;
    cache.ApplyQuoteReplyToBook(reply);
    EXPECT_EQ(cache.FindLevelTwo(u"IBM"), nullptr);
    CLevelTwoInfo* option = cache.FindLevelTwo(CBaseCache::LevelTwoKey("IBM", 'O'));
    ASSERT_TRUE(option);
    EXPECT_TRUE(option->HasSource(u"2"));
    EXPECT_EQ(SideLines(option->Bids()), QStringList({"CBOE 11000 10"}));
    EXPECT_EQ(SideLines(option->Asks()), QStringList({"C2 12000 20"}));
}

TEST(LevelTwoCache, LevelTwoQuotesUpdateTheirMakerOnly)
{
    CoreFixture t;
    CBaseCache& cache = t.cache();
    CQuoteMsg q;
    q.m_Symbol = "IBM";
    q.m_Level = 2;
    q.m_MarketMakerId = "GSCO";
    q.m_BidPrice = 9.98;
    q.m_BidSize = 300;
    q.m_AskPrice = 10.04;
    q.m_AskSize = 400;
    q.m_ValidFlags[0] = 0x06;
    cache.ApplyLevelTwoQuote(q); // no book yet: nothing
    EXPECT_EQ(cache.FindLevelTwo(u"IBM"), nullptr);

    CBookRplyMsg reply;
    BookReply(reply, "IBM", "ARB", {{'S', 10.02, 100, ""}});
    cache.ApplyBookReply(reply, true);
    cache.ApplyLevelTwoQuote(q);
    // With the maker id empty, code Z gives the name BATS. The quote therefore adds a second
    // maker, and GSCO's ask stays at 100400 although the same message object now carries 10.01.
    q.m_MarketMakerId.clear(); // the exchange code names the maker
    q.m_Exch = 'Z';
    q.m_AskPrice = 10.01;
    cache.ApplyLevelTwoQuote(q);
    CLevelTwoInfo* book = cache.FindLevelTwo(u"IBM");
    EXPECT_EQ(SideLines(book->Asks()), QStringList({"BATS 100100 400", "ARB 100200 100", "GSCO 100400 400"}));
    // Both bids are 99800 with size 300, so arrival decides and GSCO, quoted first, stays ahead.
    // ARB sent only an ask and has no line here.
    EXPECT_EQ(SideLines(book->Bids()), QStringList({"GSCO 99800 300", "BATS 99800 300"}));
}
