// The cache's depth book of one symbol: its side operations, maker quotes, book entries of
// both display types, the pool and the maker-quote record.
#include <gtest/gtest.h>

#include "BookTestUtil.h"
#include "core/cache/LevelTwoInfo.h"
#include "protocol/marketdata/QuoteMsgs.h"

namespace {

// Drives one symbol's depth book through its ways in, which are maker quotes, book entries, maker
// entries and direct updates, and compares each side as lines of maker, price and size. Prices are
// whole numbers of 1/10000, so 10.00 is 100000. Asks run from the lowest price and bids from the
// highest, and a maker without a price sorts last. An entry is found by its maker alone or by
// maker and price together, depending on the call. Removed items go to a pool that both sides
// share. Most cases apply several steps to one book, so their order matters.
CL2QuoteMsg LevelTwoQuote(quint8 flags, qint32 bid, qint32 bidSize, qint32 ask, qint32 askSize, int condition = 0)
{
    CL2QuoteMsg q;
    q.m_bFlags = flags;
    q.m_nBidPrice = bid;
    q.m_nBidSize = bidSize;
    q.m_nAskPrice = ask;
    q.m_nAskSize = askSize;
    q.m_nCondition = condition;
    return q;
}

} // namespace

TEST(LevelTwoInfo, QuoteRecordTakesTheMessageAndKeepsItsHighFlagBits)
{
    CL2QuoteMsg empty;
    EXPECT_EQ(empty.m_nBidPrice, 0);
    EXPECT_EQ(empty.m_nAskSize, 0);
    EXPECT_TRUE(empty.m_strMaker.isEmpty());

    CQuoteMsg msg;
    msg.m_BidSize = 300;
    // A size of -1 is copied as it is; the book later reads it as a size not given.
    msg.m_AskSize = -1;
    msg.m_BidExch = 'Q';
    msg.m_AskExch = 'P';
    msg.m_UpdateTime = "093001";
    msg.m_MarketMakerId = "GSCO";
    msg.m_QuoteCondition = 53;
    msg.m_Aux1 = 7;
    msg.m_ValidFlags[0] = 0xFF;
    CL2QuoteMsg q;
    // Old values that Set has to overwrite: this message brings no prices, so both must end at 0.
    q.m_nBidPrice = q.m_nAskPrice = 5;
    q.m_bFlags = 0xC0;
    // The low six bits of 0xFF are 0x3F; joined with the kept 0xC0 they give 0xFF.
    q.Set(msg);
    EXPECT_EQ(q.m_nBidPrice, 0);
    EXPECT_EQ(q.m_nAskPrice, 0);
    EXPECT_EQ(q.m_nBidSize, 300);
    EXPECT_EQ(q.m_nAskSize, -1);
    EXPECT_EQ(q.m_chBidExchange, u'Q');
    EXPECT_EQ(q.m_chAskExchange, u'P');
    EXPECT_EQ(q.m_strTime, "093001");
    EXPECT_EQ(q.m_strMaker, "GSCO");
    EXPECT_EQ(q.m_nCondition, 53);
    EXPECT_EQ(q.m_nQuoteValue, 7);
    EXPECT_EQ(q.m_bFlags, 0xFF); // six low bits from the message, the two high ones kept

    // With no high bits held before, only the message's 0x02 may appear.
    msg.m_ValidFlags[0] = 0x02;
    q.m_bFlags = 0x00;
    q.Set(msg);
    EXPECT_EQ(q.m_bFlags, 0x02);
}

// A maker without a quote stays in the book but loses its price and size. The ask price becomes
// 999990000 and the bid price 0, the values that sort last on their sides.
TEST(LevelTwoInfo, NoQuoteConditionSendsTheMakerToTheEndOfBothSides)
{
    for (const int condition : {13, 53}) {
        SCOPED_TRACE(condition);
        CLevelTwoInfo book;
        book.UpdateBidFromQuote(LevelTwoQuote(0x06, 100000, 100, 100100, 100), "A");
        book.UpdateAskFromQuote(LevelTwoQuote(0x06, 100000, 100, 100100, 100), "A");
        book.UpdateBidFromQuote(LevelTwoQuote(0x06, 99000, 100, 101000, 100), "B");
        book.UpdateAskFromQuote(LevelTwoQuote(0x06, 99000, 100, 101000, 100), "B");
        // The front entries are A's at this point; the same entries are checked at the back below,
        // where the move has cleared their marks.
        book.Asks().front()->m_bFlag1 = true;
        book.Bids().front()->m_bFlag2 = true;
        // The quote still carries good prices and sizes, which the condition overrides.
        book.UpdateBidFromQuote(LevelTwoQuote(0x06, 100000, 100, 100100, 100, condition), "A");
        book.UpdateAskFromQuote(LevelTwoQuote(0x06, 100000, 100, 100100, 100, condition), "A");
        EXPECT_EQ(SideLines(book.Asks()), QStringList({"B 101000 100", "A 999990000 0"}));
        EXPECT_EQ(SideLines(book.Bids()), QStringList({"B 99000 100", "A 0 0"}));
        EXPECT_FALSE(book.Asks().back()->m_bFlag1);
        EXPECT_FALSE(book.Bids().back()->m_bFlag2);
    }
}

// For the ask side the bit 0x04 says that the price is carried, and a size of -1 says that the
// size is not. A new entry fills the gap with 999990000 or 0, and a quote that carries neither
// adds nothing.
TEST(LevelTwoInfo, MakerQuotesTakeOnlyWhatTheyCarry)
{
    struct Case {
        const char* name;
        quint8 flags;
        qint32 size;
        int condition;
        const char* expected; // the ask side after the quote, "" for none
    };
    // The maker "A" has no entry yet.
    const Case fresh[] = {
        {"price and size", 0x04, 100, 0, "A 1000000 100"},
        {"size only: no price", 0x00, 100, 0, "A 999990000 100"},
        {"price only", 0x04, -1, 0, "A 1000000 0"},
        {"nothing taken", 0x02, -1, 0, ""},
        {"no quote", 0x00, -1, 13, "A 999990000 0"},
    };
    for (const Case& c : fresh) {
        SCOPED_TRACE(c.name);
        // A new book for each case, since these results hold only for a maker that has no entry.
        CLevelTwoInfo book;
        book.UpdateAskFromQuote(LevelTwoQuote(c.flags, 0, 0, 1000000, c.size, c.condition), "A");
        EXPECT_EQ(SideLines(book.Asks()).join(u','), QString::fromLatin1(c.expected));
    }
    // An existing entry keeps what the quote does not carry.
    CLevelTwoInfo book;
    book.UpdateAskFromQuote(LevelTwoQuote(0x04, 0, 0, 1000000, 100), "A");
    book.UpdateAskFromQuote(LevelTwoQuote(0x04, 0, 0, 1000100, 100), "B");
    // The message's price of 0 is ignored because 0x04 is not set.
    book.UpdateAskFromQuote(LevelTwoQuote(0x00, 0, 0, 0, 500), "B"); // size only: price kept
    EXPECT_EQ(SideLines(book.Asks()), QStringList({"A 1000000 100", "B 1000100 500"}));
    book.UpdateAskFromQuote(LevelTwoQuote(0x04, 0, 0, 999900, -1), "B"); // price only: moves ahead
    EXPECT_EQ(SideLines(book.Asks()), QStringList({"B 999900 500", "A 1000000 100"}));
}

TEST(LevelTwoInfo, EqualPricesLargerSizeFirstThenArrivalOrder)
{
    CLevelTwoInfo book;
    book.UpdateAskEntry("A", 10.00, 100, false);
    book.UpdateAskEntry("B", 10.00, 100, false);
    book.UpdateAskEntry("C", 10.00, 200, false);
    book.UpdateAskEntry("D", 10.00, 100, false);
    EXPECT_EQ(SideLines(book.Asks()), QStringList({"C 100000 200", "A 100000 100", "B 100000 100", "D 100000 100"}));
    // A resorted entry that ties goes after those already there.
    CLevelTwoItem* a = book.Asks()[1];
    // C leads with 200, so index 1 is A. Its price and size are unchanged, yet it moves behind B
    // and D.
    book.ResortAsk(a);
    EXPECT_EQ(SideLines(book.Asks()), QStringList({"C 100000 200", "B 100000 100", "D 100000 100", "A 100000 100"}));
}

// With the last argument true the key holds maker and price, so further updates at the same price
// reach the same entry.
TEST(LevelTwoInfo, KeyByPriceKeepsEveryMakersOwnEntry)
{
    CLevelTwoInfo book;
    book.UpdateBidEntry("A", 10.00, 100, true);
    book.UpdateBidEntry("B", 10.00, 200, true);
    book.UpdateBidEntry("A", 10.00, 300, true); // found under "A-100000": replaced
    EXPECT_EQ(SideLines(book.Bids()), QStringList({"A 100000 300", "B 100000 200"}));
    book.UpdateBidEntry("A", 10.00, -1, true); // size not given: kept with size 0
    EXPECT_EQ(SideLines(book.Bids()), QStringList({"B 100000 200", "A 100000 0"}));
    // Price and size both missing ask for a deletion, but the key made from this price matches no
    // entry, so both stay.
    book.UpdateBidEntry("A", -1, -1, true); // a deletion of a key the side does not hold
    EXPECT_EQ(book.Bids().size(), 2u);
    book.UpdateBidEntry("B", 10.00, -1, true);
    // The entry touched last ends behind the other one of equal price and size.
    book.UpdateBidEntry("A", 10.00, -1, true);
    EXPECT_EQ(SideLines(book.Bids()), QStringList({"B 100000 0", "A 100000 0"}));
}

// The key is maker and price. An add or change works on a known key or creates it, and a delete
// needs the exact price: EDGX at 1000100 does not remove EDGX at 999900.
TEST(LevelTwoInfo, BookEntriesByAction)
{
    struct Step {
        char16_t action;
        const char* maker;
        qint32 price;
        qint32 size;
        const char* expected;
    };
    const Step steps[] = {
        {u'A', "ARCA", 1000000, 100, "ARCA 1000000 100"},
        {u'A', "ARCA", 1000000, 400, "ARCA 1000000 400"}, // known key: only the size
        {u'C', "EDGX", 999900, 100, "EDGX 999900 100,ARCA 1000000 400"},
        {u'U', "EDGX", 999900, 500, "EDGX 999900 500,ARCA 1000000 400"},
        {u'D', "EDGX", 1000100, 0, "EDGX 999900 500,ARCA 1000000 400"}, // a key not held
        {u'X', "ARCA", 1000000, 0, "EDGX 999900 500,ARCA 1000000 400"}, // no such action
        {u'A', "", 1000000, 100, "EDGX 999900 500,ARCA 1000000 400"},   // no maker
        {u'D', "ARCA", 1000000, 0, "EDGX 999900 500"},
        {u'A', "NSDQ", -5, 100, "NSDQ 0 100,EDGX 999900 500"}, // a negative price files as 0
    };
    // All steps share this book, so each expected line builds on the step before it.
    CLevelTwoInfo book;
    for (const Step& s : steps) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(QChar(s.action)).arg(s.maker).arg(s.price).toStdString());
        book.ApplyAskBookEntry(DepthEntry(s.action, s.price, s.size, s.maker));
        EXPECT_EQ(SideLines(book.Asks()).join(u','), QString::fromLatin1(s.expected));
    }
    // The grouped level price files the entry when the frame set one.
    CL2BookMsg grouped = DepthEntry(u'A', 1000050, 100, "BATS");
    // The entry's own price is 1000050, but it is filed at the level price of 1000000.
    grouped.m_nLevelPrice = 1000000;
    book.ApplyBidBookEntry(grouped);
    EXPECT_EQ(SideLines(book.Bids()), QStringList({"BATS 1000000 100"}));
    // The bid entry leaves the two asks from the last step alone.
    EXPECT_TRUE(book.Asks().size() == 2);
}

// Here the maker alone is the key and the action is ignored: even D with a price adds an entry. A
// value of -1 keeps what the entry has, so ARCA goes from 990000 to 995000 and keeps its size of
// 300.
TEST(LevelTwoInfo, MakerEntriesWhateverTheAction)
{
    struct Step {
        char16_t action;
        qint32 price;
        qint32 size;
        const char* expected;
    };
    const Step steps[] = {
        {u'D', -1, -1, ""}, // both missing: nothing added
        {u'D', 990000, 100, "ARCA 990000 100"},
        {u'A', -1, 300, "ARCA 990000 300"},
        {u'Z', 995000, -1, "ARCA 995000 300"},
        {u'C', -1, -1, "ARCA 995000 300"},
    };
    CLevelTwoInfo book;
    for (const Step& s : steps) {
        book.ApplyBidMakerEntry(DepthEntry(s.action, s.price, s.size, "ARCA"));
        EXPECT_EQ(SideLines(book.Bids()).join(u','), QString::fromLatin1(s.expected));
    }
    book.ApplyBidMakerEntry(DepthEntry(u'A', 996000, 100, "EDGX"));
    EXPECT_EQ(SideLines(book.Bids()), QStringList({"EDGX 996000 100", "ARCA 995000 300"}));
    book.Bids().front()->m_bFlag1 = true;
    // The new price puts EDGX behind ARCA at 995000, keeps its size of 100 and clears the mark set
    // on it.
    book.ApplyBidMakerEntry(DepthEntry(u'A', 994000, -1, "EDGX"));
    EXPECT_EQ(SideLines(book.Bids()), QStringList({"ARCA 995000 300", "EDGX 994000 100"}));
    EXPECT_FALSE(book.Bids().back()->m_bFlag1);
    // A new entry has no earlier size to keep, so a missing one becomes 0.
    book.ApplyAskMakerEntry(DepthEntry(u'A', 1000000, -1, "EDGX"));
    EXPECT_EQ(SideLines(book.Asks()), QStringList({"EDGX 1000000 0"}));
}

TEST(LevelTwoInfo, ItemsComeBackThroughThePool)
{
    CLevelTwoInfo book;
    book.UpdateAskEntry("A", 10.00, 100, false);
    book.UpdateAskEntry("B", 10.01, 100, false);
    const CLevelTwoItem* first = book.Asks().front();
    // Found by maker alone, the entry is removed when both price and size are missing, and its
    // item goes to the pool.
    book.UpdateAskEntry("A", -1, -1, false);
    EXPECT_EQ(book.PoolSize(), 1);
    book.UpdateBidEntry("C", 9.99, 100, false); // the pooled item is taken before a new one
    // The same address proves the reuse, and that an item released by the asks can serve the bids.
    EXPECT_EQ(book.Bids().front(), first);
    EXPECT_EQ(book.PoolSize(), 0);

    CLevelTwoItem templ;
    templ.m_strKey = "T";
    templ.m_nPrice = 50;
    // With an empty key argument the item is filed under its own key T, which is how the maker
    // entry below finds it.
    CLevelTwoItem* t = book.AddBid(templ, QString()); // under its own key text
    book.ApplyBidMakerEntry(DepthEntry(u'A', 60, 10, "T"));
    EXPECT_EQ(t->m_nPrice, 60);
    book.ReleaseBid(t);
    book.ReleaseBid(t); // not in the side any more: pooled once only
    EXPECT_EQ(book.PoolSize(), 1);

    book.FreeItems();
    EXPECT_TRUE(book.Asks().empty());
    EXPECT_TRUE(book.Bids().empty());
    EXPECT_EQ(book.PoolSize(), 0);
    // B was on the ask side before FreeItems. A key left behind would lead to the old entry
    // instead of adding a new one.
    book.UpdateAskFromQuote(LevelTwoQuote(0x04, 0, 0, 1000000, 100), "B"); // no stale key
    EXPECT_EQ(SideLines(book.Asks()), QStringList({"B 1000000 100"}));
}

TEST(LevelTwoInfo, BestPrices)
{
    CLevelTwoInfo book;
    // An empty side reports 0, so callers have to read 0 as no price.
    EXPECT_EQ(book.GetBestAskPrice(), 0);
    EXPECT_EQ(book.GetBestBidPrice(), 0);
    book.UpdateAskEntry("A", 123.45, 100, false);
    EXPECT_EQ(book.Asks().front()->m_nPrice, 1234500);
    EXPECT_DOUBLE_EQ(book.GetBestAskPrice(), 123.45);
    book.UpdateBidEntry("A", 123.46, 100, false); // a crossed book is kept as it comes
    EXPECT_DOUBLE_EQ(book.GetBestBidPrice(), 123.46);
    EXPECT_EQ(CLevelTwoInfo::ToBookPrice(10.07), 100700);
    // 1e9 * 10000 is 1e13, beyond a 32-bit integer, so the result stops at the largest value
    // instead of overflowing.
    EXPECT_EQ(CLevelTwoInfo::ToBookPrice(1e9), std::numeric_limits<qint32>::max());
}
