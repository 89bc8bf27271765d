// The cache's quote records and market information records: merges of reply items and
// level 1 quotes, the derived values, descriptions, option values, the cache's quote
// keys, kept option chains, its own subscriptions, and the market information records.
#include <gtest/gtest.h>

#include "platform/Resources.h"

#include <cmath>

#include "common/CoreTestUtil.h"
#include "common/TestHooks.h"
#include "platform/WallClock.h"
#include "core/cache/MdxInfo.h"
#include "core/trading/OptionModel.h"
#include "protocol/admin/InterestRateMsgs.h"
#include "protocol/marketinfo/AlertMsgs.h"
#include "protocol/marketinfo/SymbolMsgs.h"
#include "protocol/session/SessionMsgs.h"
#include "protocol/texts/DateTexts.h"

namespace {

// Sets the symbol and the first two presence bytes, nothing else. Values are up to the caller, and
// a value whose bit is missing is mostly ignored by the merge. No exchange is set either, so the
// tests look such a record up with class 0, as in FindQuoteInfo(u"IBM", 0).
CQuoteItem Item(const char* symbol, quint8 flagsA = 0, quint8 flagsB = 0)
{
    CQuoteItem it;
    it.m_Symbol = QString::fromLatin1(symbol);
    it.m_ValidFlags[0] = flagsA;
    it.m_ValidFlags[1] = flagsB;
    return it;
}

// Puts one price into all six price fields and lets the flags decide which of them count. Fill(m,
// 0x10, 13) therefore offers a high of 13 only, although the last, bid, ask, low and open hold 13
// too.
void Fill(CQuoteMsg& m, quint8 flags, double price = 0)
{
    // The reset comes first, so whatever a case set on the message before calling Fill is lost.
    // Cases set their extra fields, such as sizes or a quote condition, after the call.
    m.Reset();
    m.m_Symbol = "IBM";
    // A fixed time other than the "101500" used further down, so that a stamp taken from a message
    // can be told from an older one.
    m.m_UpdateTime = "093000";
    m.m_ValidFlags[0] = flags;
    m.m_LastPrice = m.m_BidPrice = m.m_AskPrice = m.m_HighPrice = m.m_LowPrice = m.m_OpenPrice = price;
}

// A record with a close of 10 and last, bid, ask, open, high and low present.
CQuoteInfo Base()
{
    // The numbers are chosen so that the derived values come out round: a last of 10.5 on a close
    // of 10 is a change of 0.5 or 5%, and a traded value of 10300 over a volume of 1000 is a VWAP
    // of 10.3. Many cases below rely on them, so changing one here moves their expected results.
    CQuoteInfo rec;
    CQuoteItem it = Item("IBM", 0x7F);
    it.m_LastPrice = 10.5;
    it.m_BidPrice = 10.4;
    it.m_AskPrice = 10.6;
    it.m_OpenPrice = 10.2;
    it.m_HighPrice = 11;
    it.m_LowPrice = 10;
    it.m_ClosePrice = 10;
    it.m_LastTick = 'U';
    it.m_CumVolume = 1000;
    it.m_TradedValue = 10300;
    // The second presence byte is what lets the 52-week range of 8 to 12 in. An item without bits
    // in this byte leaves the record's range as it was, which one of the merge cases checks.
    it.m_ValidFlags[1] = QuoteValid::TradedValue2 | 0x01;
    it.m_High52Week = 12;
    it.m_Low52Week = 8;
    CQuoteRplyMsg reply;
    // ApplyQuoteItem is used instead of a plain merge because it also fills the derived values.
    // The record is built outside any cache, so a test that copies it over a cached record has to
    // restore the link to the cache.
    rec.ApplyQuoteItem(it, reply, true, nullptr);
    return rec;
}

// Fixture for tests that need a live cache. It provides the main window, in whose name the cache
// makes its own subscriptions, and the quote settings loaded from the host.
struct QuoteCache : CoreFixture {
    TestReceiver main{1, 151};
    QuoteCache()
    {
        // Has to be set before the first option arrives: applying a reply with options registers
        // this window for their underlyings.
        host.mainWindow = &main;
        // Settings are read from the host at this call. A test that changes t.host.settings later
        // must call LoadQuoteSettings again before the change has an effect.
        cache().LoadQuoteSettings();
    }
    // Sends one item through ApplyQuoteReply, as a reply of its own, and hands back the record the
    // cache keeps for it. Adding the same symbol and exchange again updates that same record, so
    // pointers from earlier calls see the new values. The cache owns the record.
    CQuoteInfo* Add(CQuoteItem item, const QString& underlying = QString(), qint32 special = 0)
    {
        CQuoteRplyMsg reply;
        reply.m_Underlying = underlying;
        reply.m_SpecialInst = special;
        reply.AddItem(std::move(item));
        // The argument has been moved into the reply, so the symbol and exchange are read from the
        // reply's item and no longer from the parameter.
        const CQuoteItem& it = *reply.GetFirstItem();
        // The cast through quint8 keeps a char above 127 from being sign-extended into a different
        // char16_t. For "XYZ C50" with exchange 'O' the key is "XYZ C50.O"; with exchange 0 it is
        // the bare symbol.
        const QString key = CBaseCache::QuoteKey(it.m_Symbol, char16_t(quint8(it.m_Exch)));
        cache().ApplyQuoteReply(reply, nullptr);
        return cache().FindQuoteInfoByKey(key);
    }
};

// An option quoted 4.9 to 5.1, so its mid is 5.0, the market price the option tests pass to the
// model when they work out the expected volatility. The exchange is 'O', which is why its record
// is found with class 'O' and its greeks are reported under "XYZ C50@O". An empty expiry is
// allowed.
CQuoteItem Option(const char* symbol, const char* underlying, char putCall, double strike, const QString& expiry)
{
    CQuoteItem it = Item(symbol, QuoteValid::Bid | QuoteValid::Ask, 0x40);
    it.m_Instrument = 'O';
    it.m_Exch = 'O';
    it.m_Underlying = QString::fromLatin1(underlying);
    it.m_PutCall = putCall;
    it.m_StrikePrice = strike;
    it.m_Maturity = expiry;
    it.m_BidPrice = 4.9;
    it.m_AskPrice = 5.1;
    return it;
}

// Gives the date as yyyymmdd, counted from WallClock, so a ScopedCalendar in the test moves it as
// well. Its first six characters are the year and month under which the interest rates are kept.
QString DaysAhead(int days)
{
    // The day count is widened before the multiplication; as an int product it would overflow
    // beyond 24855 days.
    return FormatDateYmd(WallClock::NowSecs() + qint64(days) * 86400);
}

} // namespace

// ---------------------------------------------------------------- merging reply items

TEST(QuoteInfoMerge, TakesWhatTheItemCarries)
{
    // One row per merge rule: fill changes an otherwise bare item, check looks at the record after
    // the merge. Each row starts from a fresh Base record, so the rows do not depend on their
    // order.
    struct Case {
        const char* name;
        std::function<void(CQuoteItem&)> fill;
        std::function<void(const CQuoteInfo&)> check;
    } cases[] = {
        {"last and tick by the last bit",
         [](CQuoteItem& it) {
             // Price and tick come in together under the one bit. The record starts with tick 'U',
             // so the 'D' can only come from the item.
             it.m_ValidFlags[0] = QuoteValid::Last;
             it.m_LastPrice = 12;
             it.m_LastTick = 'D';
         },
         [](const CQuoteInfo& r) {
             EXPECT_DOUBLE_EQ(r.m_LastPrice, 12);
             EXPECT_EQ(r.m_LastTick, 'D');
         }},
        {"close stands for the last without one",
         [](CQuoteItem& it) {
             // Only the close bit is set, so the item's last of 99 must be ignored. The close of 9
             // then replaces the record's last of 10.5 as well as its close.
             it.m_ValidFlags[0] = QuoteValid::Close;
             it.m_ClosePrice = 9;
             it.m_LastPrice = 99;
         },
         [](const CQuoteInfo& r) {
             EXPECT_DOUBLE_EQ(r.m_LastPrice, 9);
             EXPECT_DOUBLE_EQ(r.m_ClosePrice, 9);
         }},
        {"the two quantity units: Aux1 and the board lot in Aux2",
         [](CQuoteItem& it) {
             // These two are taken without any presence bit.
             it.m_Aux1 = 10;
             it.m_Aux2 = 500;
         },
         [](const CQuoteInfo& r) {
             EXPECT_EQ(r.m_lotUnit, 10);
             EXPECT_EQ(r.m_roundLot, 500);
         }},
        {"absent prices keep the record's",
         [](CQuoteItem& it) {
             // The item has values but no bits, so both 1s are dropped and the record keeps its
             // bid of 10.4 and high of 11.
             it.m_BidPrice = 1;
             it.m_HighPrice = 1;
         },
         [](const CQuoteInfo& r) {
             EXPECT_DOUBLE_EQ(r.m_BidPrice, 10.4);
             EXPECT_DOUBLE_EQ(r.m_HighPrice, 11);
         }},
        {"an ask of 99999 is none",
         [](CQuoteItem& it) {
             it.m_ValidFlags[0] = QuoteValid::Ask;
             it.m_AskPrice = 99999;
         },
         [](const CQuoteInfo& r) { EXPECT_DOUBLE_EQ(r.m_AskPrice, 0); }},
        {"negative sizes and empty texts keep the record's",
         [](CQuoteItem& it) {
             // For sizes and volumes the sign does the work of a presence bit: a negative number
             // means not sent. An empty text is treated the same way, so a reply cannot blank a
             // company name already known.
             it.m_BidSize = -1;
             it.m_CumVolume = -1;
             it.m_CompanyName.clear();
         },
         [](const CQuoteInfo& r) {
             EXPECT_EQ(r.m_CumVolume, 1000);
             EXPECT_EQ(r.m_CompanyName, "Old Co");
         }},
        {"52-week values and fundamentals only by their bits",
         [](CQuoteItem& it) {
             it.m_High52Week = 50;
             it.m_Eps = 3;
             it.m_AvgVolume = 777;
         },
         [](const CQuoteInfo& r) {
             EXPECT_DOUBLE_EQ(r.m_High52Week, 12);
             EXPECT_DOUBLE_EQ(r.m_Eps, 0);
             EXPECT_EQ(r.m_AvgVolume, 0);
         }},
        {"fundamentals with byte B 0x02",
         [](CQuoteItem& it) {
             // This bit brings the 52-week range along with the fundamentals, so the high goes
             // from 12 to 50. The row before sends the same values without it and nothing is
             // taken.
             it.m_ValidFlags[1] = 0x02;
             it.m_High52Week = 50;
             it.m_Eps = 3;
             it.m_AvgVolume = 777;
         },
         [](const CQuoteInfo& r) {
             EXPECT_DOUBLE_EQ(r.m_High52Week, 50);
             EXPECT_DOUBLE_EQ(r.m_Eps, 3);
             EXPECT_EQ(r.m_AvgVolume, 777);
         }},
        {"pre/post-market last sale while those count",
         [](CQuoteItem& it) {
             // The sale comes from the extended fields although the ordinary last bit is not set:
             // the extended price becomes the last, Aux6 its size and Aux7 its trade condition.
             it.m_ValidFlags[1] = QuoteValid::ExtLast;
             it.m_ExtLastPrice = 13;
             it.m_Aux6 = 40;
             it.m_Aux7 = 'T';
         },
         [](const CQuoteInfo& r) {
             EXPECT_DOUBLE_EQ(r.m_LastPrice, 13);
             EXPECT_EQ(r.m_LastSize, 40);
             EXPECT_EQ(r.m_TradeCondition, 'T');
         }},
        {"presence bits stay set", [](CQuoteItem& it) { it.m_ValidFlags[1] = 0x40; },
         [](const CQuoteInfo& r) {
             // Bits are added to the record's and not copied over them: 0x7F joined with the
             // item's 0 stays 0x7F, while 0x40 appears in the second byte. A later, smaller item
             // thus cannot make a known value look absent.
             EXPECT_EQ(r.m_ValidFlags[0], 0x7F);
             EXPECT_TRUE(r.IsValid(1, 0x40));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQuoteInfo rec = Base();
        rec.m_CompanyName = "Old Co";
        CQuoteItem it = Item("IBM");
        it.m_CompanyName = "Old Co";
        c.fill(it);
        // The two steps are called directly, without a reply around them, so that the checks see
        // only what the merge stores and how absent values are normalized.
        rec.MergeItem(it);
        rec.NormalizeAbsent();
        c.check(rec);
    }
}

TEST(QuoteInfoMerge, OptionWithoutExpiryAndSharesPerContract)
{
    QuoteCache t;
    CQuoteInfo* option = t.Add(Option("XYZ", "XYZ", 'C', 50, QString()));
    ASSERT_TRUE(option);
    // As text this compares after every real yyyymmdd date, so an option without an expiry sorts
    // last. It does not count as a valid expiry: the model tests below expect m_expiryValid to be
    // 0 for such a record.
    EXPECT_EQ(option->m_Maturity, "99999999");
    // An option whose item has no multiplier stands for 100 shares, and its point value follows
    // from that; a stock stands for 1.
    EXPECT_EQ(option->SharesPerContract(), 100);
    EXPECT_DOUBLE_EQ(option->m_pointValue, 100);
    CQuoteInfo* stock = t.Add(Item("IBM", QuoteValid::Last));
    EXPECT_EQ(stock->SharesPerContract(), 1);
    CQuoteItem withMultiplier = Item("IBM");
    // An explicit multiplier in Aux9 wins over the default, for a stock too: the point value is 50
    // and not 1.
    withMultiplier.m_Aux9 = 50;
    EXPECT_DOUBLE_EQ(t.Add(withMultiplier)->m_pointValue, 50);
}

TEST(QuoteInfoMerge, DerivedValuesOfAReplyItem)
{
    const CQuoteInfo rec = Base();
    // All of these follow from Base: 10.5 - 10 = 0.5, and 0.5 / 10 = 5%. The open of 10.2 lies 0.2
    // or 2% above the close, the last 0.3 above the open and 0.5 below the high of 11, and the
    // last is 5% above the low of 10.
    EXPECT_NEAR(rec.m_change, 0.5, 1e-12);
    EXPECT_NEAR(rec.m_changePct, 5.0, 1e-12);
    EXPECT_NEAR(rec.m_openChange, 0.2, 1e-12);
    EXPECT_NEAR(rec.m_openChangePct, 2.0, 1e-12);
    EXPECT_NEAR(rec.m_changeFromOpen, 0.3, 1e-12);
    EXPECT_NEAR(rec.m_changeFromHigh, -0.5, 1e-12);
    EXPECT_NEAR(rec.m_changeFromLowPct, 5.0, 1e-12);
    EXPECT_NEAR(rec.m_vwap, 10.3, 1e-12);
    // The mid is (10.4 + 10.6) / 2 = 10.5 and the spread 10.6 - 10.4 = 0.2.
    EXPECT_NEAR(rec.m_mid, 10.5, 1e-12);
    EXPECT_NEAR(rec.m_spread, 0.2, 1e-12);
    EXPECT_DOUBLE_EQ(rec.m_markPrice, 10.5);
    EXPECT_DOUBLE_EQ(rec.m_bidCopy, 10.4);
    EXPECT_EQ(rec.m_changed, 1);
    EXPECT_EQ(rec.m_subscribed, 1);
    EXPECT_EQ(rec.m_entitled, 1); // market 127

    // Without a close, a volume or bases, the percentages stay 0.
    CQuoteInfo empty;
    CQuoteRplyMsg reply;
    reply.m_SpecialInst = 0x2; // an answer from the cache
    empty.ApplyQuoteItem(Item("A", QuoteValid::Last), reply, true, nullptr);
    // The close and the volume are divisors and both are 0 here, so the calculation has to step
    // aside and leave 0 instead of an infinity or a NaN.
    EXPECT_DOUBLE_EQ(empty.m_changePct, 0);
    EXPECT_DOUBLE_EQ(empty.m_vwap, 0);
    // An answer from the cache says nothing about a running stream, so the record must not be
    // marked as subscribed.
    EXPECT_EQ(empty.m_subscribed, 0);
    // An item that names no underlying becomes its own.
    EXPECT_EQ(empty.m_Underlying, "A");
}

// ---------------------------------------------------------------- level 1 quotes

TEST(QuoteInfoQuote, TableOfUpdates)
{
    // The check gets the message as well as the record, because ApplyQuoteMsg writes to both: it
    // can add a value to the message or clear one of its presence bits for those who read it
    // afterwards.
    struct Case {
        const char* name;
        std::function<void(CQuoteInfo&, CQuoteMsg&)> prepare;
        std::function<void(const CQuoteInfo&, const CQuoteMsg&)> check;
    } cases[] = {
        {"an up tick derived", [](CQuoteInfo&, CQuoteMsg& m) { Fill(m, 0x01, 10.6); },
         [](const CQuoteInfo& r, const CQuoteMsg&) {
             // No tick is set on the message; it follows from 10.6 against the stored last of
             // 10.5. The old last and tick are moved to the previous fields before they are
             // overwritten. The last is then 0.6 above the close, 0.4 above the open of 10.2 and
             // 0.4 below the high of 11.
             EXPECT_EQ(r.m_LastTick, 'U');
             EXPECT_DOUBLE_EQ(r.m_prevLastPrice, 10.5);
             EXPECT_EQ(r.m_prevLastTick, 'U');
             EXPECT_NEAR(r.m_change, 0.6, 1e-12);
             EXPECT_NEAR(r.m_changeFromOpen, 0.4, 1e-12);
             EXPECT_NEAR(r.m_changeFromHigh, -0.4, 1e-12);
         }},
        {"a down tick derived", [](CQuoteInfo&, CQuoteMsg& m) { Fill(m, 0x01, 10.4); },
         [](const CQuoteInfo& r, const CQuoteMsg&) { EXPECT_EQ(r.m_LastTick, 'D'); }},
        {"a price within 1e-10 keeps the tick",
         [](CQuoteInfo& r, CQuoteMsg& m) {
             // The price is 5e-11 above the stored one, inside the tolerance of 1e-10, so it
             // counts as unchanged. A plain comparison would turn the tick to 'U' on rounding
             // noise.
             r.m_LastTick = 'D';
             Fill(m, 0x01, 10.5 + 5e-11);
         },
         [](const CQuoteInfo& r, const CQuoteMsg&) { EXPECT_EQ(r.m_LastTick, 'D'); }},
        {"the first trade opens the day",
         [](CQuoteInfo& r, CQuoteMsg& m) {
             // An open of 0 means that the day has not opened yet.
             r.m_OpenPrice = 0;
             Fill(m, 0x01, 10.8);
             // Fill has put 10.8 into the message's open too. Overwriting it makes sure that the
             // 10.8 found afterwards, in the record and in the message, was taken from the last
             // price.
             m.m_OpenPrice = -1;
         },
         [](const CQuoteInfo& r, const CQuoteMsg& m) {
             EXPECT_DOUBLE_EQ(r.m_OpenPrice, 10.8);
             EXPECT_NEAR(r.m_openChange, 0.8, 1e-12);
             EXPECT_NEAR(r.m_openChangePct, 8.0, 1e-12);
             EXPECT_TRUE(m.m_ValidFlags[0] & 0x08); // later readers see the open
             EXPECT_DOUBLE_EQ(m.m_OpenPrice, 10.8);
         }},
        {"UseClosePrice with quote condition 59 ignores last sales",
         [](CQuoteInfo& r, CQuoteMsg& m) {
             // The last of 20 has to be ignored. The rule needs the setting, which the loop below
             // turns on for every row, together with this quote condition; the other rows have the
             // same setting and still take their last sales.
             r.m_QuoteCondition = 59;
             Fill(m, 0x01, 20);
             m.m_QuoteCondition = 59;
         },
         [](const CQuoteInfo& r, const CQuoteMsg&) { EXPECT_DOUBLE_EQ(r.m_LastPrice, 10.5); }},
        {"a lower high is not taken and leaves the message without it",
         [](CQuoteInfo&, CQuoteMsg& m) { Fill(m, 0x10, 10.9); },
         [](const CQuoteInfo& r, const CQuoteMsg& m) {
             // 10.9 is below the high of 11. The bit is also cleared in the message, so a reader
             // that gets it after the record does not take 10.9 for a new high.
             EXPECT_DOUBLE_EQ(r.m_HighPrice, 11);
             EXPECT_FALSE(m.m_ValidFlags[0] & 0x10);
         }},
        {"a new high raises the 52-week high", [](CQuoteInfo&, CQuoteMsg& m) { Fill(m, 0x10, 13); },
         [](const CQuoteInfo& r, const CQuoteMsg& m) {
             // 13 beats both the day's high of 11 and the 52-week high of 12, so both move, and
             // the distance of the last from the high becomes 10.5 - 13 = -2.5.
             EXPECT_DOUBLE_EQ(r.m_HighPrice, 13);
             EXPECT_DOUBLE_EQ(r.m_High52Week, 13);
             EXPECT_TRUE(m.m_ValidFlags[0] & 0x10);
             EXPECT_NEAR(r.m_changeFromHigh, -2.5, 1e-12);
         }},
        {"the first high of the day is always taken",
         [](CQuoteInfo& r, CQuoteMsg& m) {
             // A high of 0 stands for none yet, so even a 9, below the current last of 10.5, is
             // accepted as the first.
             r.m_HighPrice = 0;
             Fill(m, 0x10, 9);
         },
         [](const CQuoteInfo& r, const CQuoteMsg&) { EXPECT_DOUBLE_EQ(r.m_HighPrice, 9); }},
        {"an unknown 52-week low stays unknown",
         [](CQuoteInfo& r, CQuoteMsg& m) {
             // Here 0 means unknown. The 7 becomes the day's low, but it must not turn into a
             // 52-week low that no source has reported.
             r.m_Low52Week = 0;
             Fill(m, 0x20, 7);
         },
         [](const CQuoteInfo& r, const CQuoteMsg&) {
             EXPECT_DOUBLE_EQ(r.m_LowPrice, 7);
             EXPECT_DOUBLE_EQ(r.m_Low52Week, 0);
         }},
        {"a new low lowers a known 52-week low", [](CQuoteInfo&, CQuoteMsg& m) { Fill(m, 0x20, 7); },
         [](const CQuoteInfo& r, const CQuoteMsg&) { EXPECT_DOUBLE_EQ(r.m_Low52Week, 7); }},
        {"a higher low is not taken", [](CQuoteInfo&, CQuoteMsg& m) { Fill(m, 0x20, 10.1); },
         [](const CQuoteInfo& r, const CQuoteMsg& m) {
             // The stored low of 10 is below 10.1, so nothing changes and the message loses its
             // bit, in the same way as for the high.
             EXPECT_DOUBLE_EQ(r.m_LowPrice, 10);
             EXPECT_FALSE(m.m_ValidFlags[0] & 0x20);
         }},
        {"an ask of 99999 is stored as 0", [](CQuoteInfo&, CQuoteMsg& m) { Fill(m, 0x04, 99999); },
         [](const CQuoteInfo& r, const CQuoteMsg&) {
             EXPECT_DOUBLE_EQ(r.m_AskPrice, 0);
             // The spread is still ask minus bid: 0 - 10.4 = -10.4. A negative spread can
             // therefore simply mean that there is no ask.
             EXPECT_NEAR(r.m_spread, -10.4, 1e-12);
         }},
        {"bid and ask with sizes, mid and spread",
         [](CQuoteInfo&, CQuoteMsg& m) {
             // The bits are 0x02 for the bid and 0x04 for the ask. Fill leaves both prices at 0,
             // so they are set after it.
             Fill(m, 0x06);
             m.m_BidPrice = 10.5;
             m.m_AskPrice = 10.7;
             m.m_BidSize = 300;
             m.m_AskSize = 0;
         },
         [](const CQuoteInfo& r, const CQuoteMsg&) {
             // Both sides are compared with the stored quote of 10.4 to 10.6, and both are higher,
             // hence two up ticks. An ask size of 0 is a real size and is stored; only negative
             // sizes are skipped.
             EXPECT_EQ(r.m_BidTick, 'U');
             EXPECT_EQ(r.m_AskTick, 'U');
             EXPECT_EQ(r.m_BidSize, 300);
             EXPECT_EQ(r.m_AskSize, 0);
             EXPECT_NEAR(r.m_mid, 10.6, 1e-12);
             EXPECT_NEAR(r.m_spread, 0.2, 1e-12);
             EXPECT_DOUBLE_EQ(r.m_askCopy, 10.7);
         }},
        {"volume and traded value give the VWAP",
         [](CQuoteInfo&, CQuoteMsg& m) {
             // The VWAP is the traded value over the volume: 21000 / 2000 = 10.5.
             Fill(m, 0x80);
             m.m_CumVolume = 2000;
             m.m_TradedValue = 21000;
         },
         [](const CQuoteInfo& r, const CQuoteMsg&) { EXPECT_NEAR(r.m_vwap, 10.5, 1e-12); }},
        {"an auction sets the mark price, a later last sale clears it",
         [](CQuoteInfo& r, CQuoteMsg& m) {
             // A separate auction message is applied first, to bring the record into the state the
             // tested message then ends.
             CQuoteMsg a;
             Fill(a, 0);
             // The first byte is 0, so this message has no last sale and only the auction fields
             // count. While that lasts, the mark price is the auction's 10.9 and not the last.
             a.m_ValidFlags[1] = 0x18;
             a.m_AuctionState = 1;
             a.m_AuctionPrice = 10.9;
             r.ApplyQuoteMsg(a);
             EXPECT_DOUBLE_EQ(r.m_markPrice, 10.9);
             EXPECT_TRUE(r.HasAuctionMark());
             Fill(m, 0x01, 10.7);
         },
         [](const CQuoteInfo& r, const CQuoteMsg&) {
             EXPECT_FALSE(r.HasAuctionMark());
             // The mark now follows the new last of 10.7; the mid is still 10.5. Only the mark is
             // released: the auction price itself stays in the record for display.
             EXPECT_DOUBLE_EQ(r.m_markPrice, 10.7);
             EXPECT_DOUBLE_EQ(r.m_AuctionPrice, 10.9);
         }},
        {"exchange codes stamp their times",
         [](CQuoteInfo&, CQuoteMsg& m) {
             Fill(m, 0);
             // The exchange code alone is enough to stamp the bid's time; no price bit is set. The
             // ask has no code, so its time stays as it was.
             m.m_BidExch = 'Q';
             m.m_UpdateTime = "101500";
         },
         [](const CQuoteInfo& r, const CQuoteMsg&) {
             EXPECT_EQ(r.m_BidExch, 'Q');
             EXPECT_EQ(r.m_BidTime, "101500");
             EXPECT_EQ(r.m_updateTime, "101500");
             EXPECT_NE(r.m_AskTime, "101500");
         }},
        {"an empty update time becomes now",
         [](CQuoteInfo&, CQuoteMsg& m) {
             Fill(m, 0);
             m.m_UpdateTime.clear();
         },
         [](const CQuoteInfo& r, const CQuoteMsg& m) {
             // The time is written into the message as six characters, and the record takes it
             // from there, so both show the same moment.
             EXPECT_EQ(m.m_UpdateTime.size(), 6);
             EXPECT_EQ(r.m_updateTime, m.m_UpdateTime);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QuoteCache t;
        // On for all rows, though it matters only where the quote condition is 59.
        t.cache().QuoteSettings().m_useClosePrice = true;
        CQuoteItem seed = Item("IBM");
        // The record is made by the cache, so that the cache owns it, and then overwritten with
        // the values of Base.
        CQuoteInfo* rec = t.Add(seed);
        static_cast<CQuoteInfo&>(*rec) = Base();
        // Base builds its record outside this cache, so the link is set again after the assignment
        // and before a quote is applied.
        rec->m_cache = &t.cache();
        CQuoteMsg m;
        c.prepare(*rec, m);
        rec->ApplyQuoteMsg(m);
        // Holds for every row, including those whose value was refused: a quote marks its record
        // as changed whether or not it moved a price.
        EXPECT_EQ(rec->m_changed, 1);
        c.check(*rec, m);
    }
}

// The trade's place against the cached quote of 10 to 10.2 becomes its condition: '1' below the
// bid, '2' at it, '3' between the two, '4' at the ask and '5' above it.
TEST(QuoteInfoQuote, FullQuotePlacesTheTradeAndTakesItsFlags)
{
    QuoteCache t;
    CQuoteItem seed = Item("IBM", QuoteValid::Bid | QuoteValid::Ask);
    seed.m_BidPrice = 10;
    seed.m_AskPrice = 10.2;
    t.Add(seed);
    const struct {
        double price;
        char condition;
    } cases[] = {{10, '2'}, {9.9, '1'}, {10.2, '4'}, {10.3, '5'}, {10.1, '3'}};
    for (const auto& c : cases) {
        CQuoteMsg m;
        Fill(m, 0x01, c.price);
        // This constructor applies the message as a full quote. The message has no bid or ask
        // bits, so the prices to compare with come from the cached record of the same symbol. The
        // result is written to the message and the new record alike.
        CQuoteInfo record(m, &t.cache());
        EXPECT_EQ(m.m_TradeCondition, c.condition) << c.price;
        EXPECT_EQ(record.m_TradeCondition, c.condition);
        EXPECT_TRUE(record.IsValid(0, QuoteValid::Last));
    }
    // Not full: the message's condition and the record's flags stay.
    CQuoteInfo* rec = t.cache().FindQuoteInfo(u"IBM", 0);
    CQuoteMsg m;
    Fill(m, 0x01, 9);
    // With false, the same trade updates the record without being placed, so the condition stays
    // '0', and the record's presence bits are not extended by the message's.
    rec->ApplyQuoteMsg(m, false);
    EXPECT_EQ(m.m_TradeCondition, '0');
    EXPECT_FALSE(rec->IsValid(0, QuoteValid::Last));
}

TEST(QuoteInfoQuote, PreviousAlertValuesAndShortSaleState)
{
    QuoteCache t;
    CQuoteItem seed = Item("IBM", QuoteValid::High | QuoteValid::Low);
    seed.m_Exch = 'N';
    seed.m_HighPrice = 11;
    seed.m_LowPrice = 9;
    CQuoteInfo* rec = t.Add(seed);
    CQuoteMsg m;
    // The message brings a new high and no low, and Fill gives it no exchange.
    Fill(m, 0x10, 12);
    m.m_ShortRestriction = 2;
    rec->ApplyQuoteMsg(m);
    // The cache keeps the high and low as they were before this quote, 11 and 9, while the record
    // already shows 12. The old values have to be saved before the merge, or nothing would be left
    // to compare the new high with.
    EXPECT_DOUBLE_EQ(t.cache().PrevQuoteValues().m_high, 11);
    EXPECT_DOUBLE_EQ(t.cache().PrevQuoteValues().m_low, 9);
    EXPECT_DOUBLE_EQ(rec->m_HighPrice, 12);
    // The short sale state does not stay in the quote record: it goes to the market information
    // record, created here if need be. The exchange "N" comes from the cached record, since the
    // message names none.
    CMdxInfo* info = t.cache().FindMdxInfo("IBM", "N");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->ShortRestriction, 2);
}

// ---------------------------------------------------------------- descriptions

TEST(QuoteInfoDescription, ByInstrument)
{
    LoadResourceLibrary(QStringLiteral(ORVIX_BINARY_DIR "/OrvixRes_ENG")); // month names
    QuoteCache t;
    // The description is put together from the fields and not from the symbol text: the
    // underlying, month and year of the expiry, the strike without trailing zeros, and the side.
    CQuoteInfo* call = t.Add(Option("XYZ 250117C50", "XYZ", 'C', 50, "20250117"));
    EXPECT_EQ(call->m_description, "XYZ JAN-25 50 CALL");
    CQuoteInfo* put = t.Add(Option("XYZ 251219P7.5", "XYZ", 'P', 7.5, "20251219"));
    EXPECT_EQ(put->m_description, "XYZ DEC-25 7.5 PUT");

    CQuoteItem eq = Item("AT");
    eq.m_CompanyName = "AT&AMP;T Inc";
    CQuoteInfo* stock = t.Add(eq);
    // The escaped ampersand is decoded in the company name, and only the description doubles it.
    // The description is built from the name each time and not from itself, which is why a second
    // build gives the same text.
    EXPECT_EQ(stock->m_description, "AT&&T Inc");
    EXPECT_EQ(stock->m_CompanyName, "AT&T Inc");
    stock->BuildDescription(); // again: not doubled twice
    EXPECT_EQ(stock->m_description, "AT&&T Inc");

    // A future is recognised through two tables: the root "ES" gives the name and the point value,
    // and the full symbol gives the year. Both must be filled before the item is added, as the
    // description is made while the reply is applied.
    auto entry = std::make_unique<CSymItem>();
    entry->m_Sym = "ES";
    entry->m_CompanyName = "E-mini S&P";
    entry->m_PointValue = 50;
    t.cache().m_futuresSymbols["ES"] = std::move(entry);
    t.cache().m_futuresYears["ESZ5"] = "2025";
    // For a spread the table gives the year of the first leg, shown as "Dec-2025"; the second
    // leg's year comes from its own digits, H26 becoming "Mar-26".
    t.cache().m_futuresYears["ESZ25H26"] = "2025";
    CQuoteItem fut = Item("ESZ5");
    CQuoteInfo* future = t.Add(fut);
    // The item does not say what it is; the instrument is found from the symbol and the futures
    // table.
    EXPECT_EQ(future->m_Instrument, 'F');
    EXPECT_EQ(future->m_description, "E-mini S&P (Dec-2025)");
    EXPECT_DOUBLE_EQ(future->m_pointValue, 50);
    CQuoteInfo* spread = t.Add(Item("ESZ25H26"));
    EXPECT_EQ(spread->m_description, "E-mini S&P (Dec-2025, Mar-26)");
    CQuoteInfo* unknown = t.Add(Item("NQZ5")); // no entry: the description stays
    EXPECT_EQ(unknown->m_description, "");
}

// ---------------------------------------------------------------- option values

// The time to an expiry counts whole days from now to the expiry's midnight, plus one for the
// expiry day, on the days a calendar turns at; an expiry before today values nothing.
TEST(QuoteInfoOptions, DaysToExpiryOnTheDaysACalendarTurnsAt)
{
    const struct {
        QDate day;
        QTime at;
        const char* expiry;
        int days; // in the model's time; 0: expired, no value
    } cases[] = {
        {QDate(2027, 1, 15), QTime(10, 30), "20270115", 1},  // the expiry day itself
        {QDate(2027, 1, 14), QTime(10, 30), "20270115", 1},  // the day before: no whole day left
        {QDate(2027, 1, 13), QTime(23, 59), "20270115", 2},  // a minute before midnight
        {QDate(2027, 12, 31), QTime(10, 30), "20280121", 21}, // across a year's end
        {QDate(2028, 2, 28), QTime(10, 30), "20280317", 18},  // the leap day counted
        {QDate(2027, 1, 16), QTime(10, 30), "20270115", 0},  // the day after
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.day.toString(Qt::ISODate).toStdString() + " " + c.at.toString().toStdString() + " to " +
                     c.expiry);
        // Must exist before the records are added, because an option is priced as soon as its
        // reply is applied. It stays in force until the end of the iteration.
        const ScopedCalendar calendar(c.day, c.at);
        QuoteCache t;
        CQuoteItem under = Item("XYZ", QuoteValid::Last);
        under.m_LastPrice = 50;
        t.Add(under);
        // Rates are looked up by the year and month of the expiry, so "20270115" needs the key
        // "202701". It has to be there before the option is added.
        t.cache().m_interestRates[QString::fromLatin1(c.expiry).left(6)] = 0.05;
        CQuoteInfo* option = t.Add(Option("XYZ C50", "XYZ", 'C', 50, QString::fromLatin1(c.expiry)));
        ASSERT_TRUE(option);
        // The mark says whether the expiry can be read as a date, not whether it is still ahead,
        // so an expired option has 1 as well and is told apart by its missing value.
        EXPECT_EQ(option->m_expiryValid, 1);
        if (c.days == 0) {
            EXPECT_DOUBLE_EQ(option->m_theoPrice, 0);
            continue;
        }
        // Only the time varies between the rows. From 13 January 23:59 to 15 January is one whole
        // day and a minute: one day, plus one for the expiry day, gives 2 / 365. The 5.0 is the
        // mid of the option's quote.
        const double expectedIv = COptionModel::ImpliedVolCallNewton(50, 50, 0.05, c.days / 365.0, 5.0);
        EXPECT_NEAR(option->m_impliedVol, expectedIv, 1e-6);
    }
}

TEST(QuoteInfoOptions, ModelsAndTheirInputs)
{
    // Days to an expiry count from the time of day: a day and time of the test's own.
    const ScopedCalendar calendar(QDate(2027, 3, 10));
    QuoteCache t;
    // The underlying with its price comes first: without a price for it the option would not be
    // valued when it is added.
    CQuoteItem under = Item("XYZ", QuoteValid::Last);
    under.m_LastPrice = 50;
    t.Add(under);
    t.cache().m_interestRates[DaysAhead(60).left(6)] = 0.05;
    const QString expiry = DaysAhead(60);
    CQuoteInfo* option = t.Add(Option("XYZ C50", "XYZ", 'C', 50, expiry));
    ASSERT_TRUE(option);
    EXPECT_EQ(option->m_expiryValid, 1);
    const double T = 60.0 / 365.0; // whole days to the expiry's midnight, plus one
    const double expectedIv = COptionModel::ImpliedVolCallNewton(50, 50, 0.05, T, 5.0);
    EXPECT_GT(expectedIv, 0);
    EXPECT_NEAR(option->m_impliedVol, expectedIv, 1e-3);
    // Pricing with the volatility implied by the market leads back to the market price, the mid of
    // 5.0.
    EXPECT_NEAR(option->m_theoPrice, 5.0, 1e-2); // VolType 1: the implied volatility
    EXPECT_GT(option->m_delta, 0.5);
    // The greeks are reported once for the added option, under symbol and exchange.
    EXPECT_EQ(t.host.greeksKeys, QStringList{"XYZ C50@O"});

    // A dividend before expiry lowers the underlying of the closed form.
    CQuoteItem withDiv = Option("XYZ C50D", "XYZ", 'C', 50, expiry);
    withDiv.m_DividendAmount[0] = 1;
    withDiv.m_DividendDate[0] = DaysAhead(30);
    CQuoteInfo* divOption = t.Add(withDiv);
    // The dividend falls before the expiry and lowers the underlying used, while the option's
    // price stays at 5.0. A call on a lower underlying needs a higher volatility to be worth the
    // same.
    EXPECT_GT(divOption->m_impliedVol, option->m_impliedVol);

    // No expiry: the mark is cleared and no values are computed.
    CQuoteInfo* noExpiry = t.Add(Option("XYZ C55", "XYZ", 'C', 55, QString()));
    EXPECT_EQ(noExpiry->m_expiryValid, 0);
    EXPECT_DOUBLE_EQ(noExpiry->m_impliedVol, 0);
    // A delta of 1 is what a record has when no model has run. It differs from the 0 that a model
    // pass with zero volatility leaves, as seen at the end of this test.
    EXPECT_DOUBLE_EQ(noExpiry->m_delta, 1.0);

    // GreekModel 2 computes nothing, yet the entitled record still reports its greeks.
    t.host.settings["General/GreekModel"] = 2;
    t.cache().LoadQuoteSettings();
    // Emptied so that the list shows only what the next record reports.
    t.host.greeksKeys.clear();
    CQuoteInfo* other = t.Add(Option("XYZ C60", "XYZ", 'C', 60, expiry));
    EXPECT_DOUBLE_EQ(other->m_impliedVol, 0);
    EXPECT_EQ(t.host.greeksKeys, QStringList{"XYZ C60@O"});

    // Binomial.
    t.host.settings["General/GreekModel"] = 1;
    t.cache().LoadQuoteSettings();
    // The record exists already, so it is priced again by hand under the new model. A tree only
    // approximates the closed form, hence the wider tolerance of 0.02.
    option->RecalcOption();
    EXPECT_NEAR(option->m_impliedVol, expectedIv, 0.02);

    // A volatility of 0 (the user's fixed value here) leaves the value and the greeks empty, in
    // both models; the implied volatility is still the market's.
    for (int model : {0, 1}) {
        t.host.settings["General/GreekModel"] = model;
        t.host.settings["General/VolType"] = -1;
        t.host.settings["General/Volatility"] = 0.0;
        t.cache().LoadQuoteSettings();
        option->RecalcOption();
        // The closed form divides by the volatility, so a value of 0 has to be caught before it.
        // The implied volatility is found from the market price and does not depend on the user's
        // number.
        EXPECT_GT(option->m_impliedVol, 0) << model;
        EXPECT_EQ(option->m_theoPrice, 0) << model;
        EXPECT_EQ(option->m_delta, 0) << model;
        EXPECT_EQ(option->m_vega, 0) << model;
    }
}

TEST(QuoteInfoOptions, AnInterestRateReplyPricesTheOptionsAgain)
{
    QuoteCache t;
    SocketPair server;
    t.UseDataSocket(server);
    CQuoteItem under = Item("XYZ", QuoteValid::Last);
    under.m_LastPrice = 50;
    t.Add(under);
    const QString expiry = DaysAhead(60);
    CQuoteInfo* option = t.Add(Option("XYZ C50", "XYZ", 'C', 50, expiry));
    // Priced without any rate in the table; this is the value to compare with.
    const double withoutRate = option->m_impliedVol;
    ASSERT_GT(withoutRate, 0);
    const int refreshes = t.host.cacheRefreshBroadcasts;

    CInterestRateRplyMsg rates;
    for (int month = 0; month < 4; ++month) {
        CInterestRateItem* item = rates.m_items.AddNew();
        // Four months from the current one always cover an expiry 60 days ahead: 31 December plus
        // 60 days reaches 1 March in a common year, the fourth month. addMonths shortens the day
        // where a month is too short, so no month is skipped.
        item->m_Date = WallClock::Today().addMonths(month).toString(QStringLiteral("yyyyMM"));
        item->m_Rate = 0.10;
    }
    t.HandleReceived(rates, server.raw);
    ASSERT_EQ(t.cache().m_interestRates.size(), 4u);
    // The same market price at a higher rate is a lower volatility of the call.
    EXPECT_LT(option->m_impliedVol, withoutRate);
    // One refresh for the whole reply, not one for each rate.
    EXPECT_EQ(t.host.cacheRefreshBroadcasts, refreshes + 1);
}

TEST(QuoteInfoOptions, RecalcSkipsUnmovedUnderlyings)
{
    QuoteCache t;
    CQuoteItem under = Item("XYZ", QuoteValid::Last);
    under.m_LastPrice = 50;
    CQuoteInfo* base = t.Add(under);
    CQuoteInfo* option = t.Add(Option("XYZ C50", "XYZ", 'C', 50, DaysAhead(60)));
    // An empty symbol means the options of all underlyings, and true prices them even if nothing
    // has moved.
    t.cache().RecalcOptionQuotes(QString(), true);
    // The record remembers the underlying price it was valued with; later passes compare against
    // it.
    EXPECT_DOUBLE_EQ(option->m_underlyingPriceUsed, 50);
    const int refreshes = t.host.cacheRefreshBroadcasts;
    option->m_impliedVol = -1; // shows whether it was priced again
    // Smaller than the tolerance, so the pass for XYZ leaves the option alone and the -1 stays.
    base->m_LastPrice = 50 + 5e-11;
    t.cache().RecalcOptionQuotes("XYZ", false);
    EXPECT_DOUBLE_EQ(option->m_impliedVol, -1);
    base->m_LastPrice = 51;
    t.cache().RecalcOptionQuotes("XYZ", false);
    EXPECT_GT(option->m_impliedVol, 0);
    EXPECT_DOUBLE_EQ(option->m_underlyingPriceUsed, 51);
    // Both passes announce a refresh, including the first, which priced nothing.
    EXPECT_EQ(t.host.cacheRefreshBroadcasts, refreshes + 2);
    EXPECT_FALSE(t.cache().m_optionRecalcDate.isEmpty());
}

// Without an underlying price the model pass stops before the expiry test: the record keeps its
// mark (the chain shows no warning) until the underlying trades.
TEST(QuoteInfoOptions, AnExpiryIsTestedOnlyOnceTheUnderlyingHasAPrice)
{
    QuoteCache t;
    CQuoteItem under = Item("XYZ", QuoteValid::Last);
    under.m_LastPrice = 0;
    CQuoteInfo* base = t.Add(under);
    // The expiry has seven digits, so it cannot be read as a date; only a pass that gets as far as
    // the expiry test finds out.
    CQuoteInfo* option = t.Add(Option("XYZ C50", "XYZ", 'C', 50, QStringLiteral("2027011")));
    ASSERT_TRUE(option);
    t.cache().RecalcOptionQuotes(QString(), true);
    EXPECT_EQ(option->m_expiryValid, 1);
    base->m_LastPrice = 50;
    t.cache().RecalcOptionQuotes(QString(), true);
    EXPECT_EQ(option->m_expiryValid, 0);
}

// ---------------------------------------------------------------- the cache's quote tables

TEST(QuoteCacheTables, QualifySymbolAndShareClasses)
{
    // Only instrument 'O' changes a symbol. The class goes before an existing market suffix, so
    // "VOD.LN" becomes "VOD.O.LN", while a part after the dot that already begins with O is left
    // alone. Qualifying "MSFT.O" a second time therefore changes nothing.
    const struct {
        const char* symbol;
        char instrument;
        const char* key;
    } keys[] = {{"MSFT", 'O', "MSFT.O"},     {"MSFT.O", 'O', "MSFT.O"}, {"AB.OX", 'O', "AB.OX"},
                {"VOD.LN", 'O', "VOD.O.LN"}, {"MSFT", 'E', "MSFT"},     {"VOD.LN", 'E', "VOD.LN"}};
    for (const auto& k : keys)
        EXPECT_EQ(CBaseCache::QualifySymbol(k.symbol, k.instrument), k.key) << k.symbol;

    // The symbol forms themselves are the global object's (tests/global).
}

TEST(QuoteCacheTables, TickSizes)
{
    QuoteCache t;
    // The upper end of a price band belongs to it: at 0.25 the tick is still 0.001, and at 0.26 it
    // is 0.005. A market without a table gives 0, which callers have to expect.
    const struct {
        const char* market;
        double price;
        double tick;
    } cases[] = {{"HK", 0.25, 0.001}, {"HK", 0.26, 0.005}, {"HK", 6000, 5.0},
                 {"JP", 1000, 0.1},   {"JP", 6e7, 10000},  {"US", 10, 0}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(t.cache().TickSize(c.market, c.price), c.tick) << c.market << " " << c.price;
}

TEST(QuoteCacheTables, RepliesFillTheCacheAndSubscribeUnderlyings)
{
    QuoteCache t;
    // The underlying QQQ flows already (subscribed); XYZ is asked for.
    t.Add(Item("QQQ", QuoteValid::Last));
    CQuoteRplyMsg reply;
    reply.AddItem(Option("XYZ C50", "XYZ", 'C', 50, "20300118"));
    reply.AddItem(Option("XYZ P50", "XYZ", 'P', 50, "20300118"));
    reply.AddItem(Option("QQQ C1", "QQQ", 'C', 1, "20300118"));
    t.cache().QuoteSettings().m_useClosePrice = true;
    const int broadcasts = t.host.quoteRequestSentBroadcasts;
    t.cache().ApplyQuoteReply(reply, nullptr);
    // One announcement for the reply, although it made three records.
    EXPECT_EQ(t.host.quoteRequestSentBroadcasts, broadcasts + 1);
    ASSERT_EQ(t.host.quoteRequests.size(), 1);
    // Two options on XYZ lead to a single request for it. QQQ is not requested because its quotes
    // already flow; the main window is only registered for it.
    EXPECT_EQ(t.host.quoteRequests[0], QStringList{"XYZ@*"});
    EXPECT_TRUE(t.g.GetRegTable().Holds(QStringLiteral("QQQ@*"), MsgTypes::QuoteMsg, &t.main));
    EXPECT_TRUE(t.cache().IsQuotedSymbol(u"XYZ C50"));
    // The instrument is kept under the plain symbol, without the exchange that the record's key
    // has.
    EXPECT_EQ(t.cache().m_symbolInstruments["XYZ C50"], "O");
    EXPECT_TRUE(t.cache().FindQuoteInfo(u"XYZ C50", u'O'));

    // Applying the same reply again creates nothing: no broadcast.
    t.cache().ApplyQuoteReply(reply, nullptr);
    EXPECT_EQ(t.host.quoteRequestSentBroadcasts, broadcasts + 1);

    // An answer from the cache updates the records, but not the quoted symbols.
    CQuoteRplyMsg cached;
    cached.m_SpecialInst = 0x2;
    cached.AddItem(Item("DELL", QuoteValid::Last));
    t.cache().ApplyQuoteReply(cached, nullptr);
    ASSERT_TRUE(t.cache().FindQuoteInfo(u"DELL", 0));
    EXPECT_FALSE(t.cache().IsQuotedSymbol(u"DELL"));
    EXPECT_EQ(t.cache().FindQuoteInfo(u"DELL", 0)->m_subscribed, 0);

    // SubscribeQuote registers the main window only.
    t.cache().SubscribeQuote("BRK.B");
    // The share class after the dot becomes the part behind the '@' in the key.
    EXPECT_TRUE(t.g.GetRegTable().Holds(QStringLiteral("BRK@B"), MsgTypes::QuoteMsg, &t.main));

    // Change marks and the connection's records.
    t.cache().ClearChangeMarks();
    EXPECT_EQ(t.cache().FindQuoteInfo(u"QQQ", 0)->m_changed, 0);
    // All replies of this test were applied without a connection, so null matches their records.
    // The reset goes by the connection stored in the record.
    t.cache().ResetQuoteConnection(nullptr);
    EXPECT_EQ(t.cache().FindQuoteInfo(u"QQQ", 0)->m_subscribed, 0);
}

TEST(QuoteCacheTables, KeptOptionChainsAnswerRequests)
{
    QuoteCache t;
    CQuoteRplyMsg first;
    first.m_Underlying = "XYZ";
    first.AddItem(Option("XYZ C50", "XYZ", 'C', 50, "20300118"));
    first.AddItem(Option("XYZ P50", "XYZ", 'P', 50, "20300118"));
    t.cache().KeepQuoteReplyItems(first);
    CQuoteRplyMsg second;
    second.m_Underlying = "XYZ";
    second.AddItem(Option("XYZ C99", "XYZ", 'C', 99, "20300118"));
    t.cache().KeepQuoteReplyItems(second); // the first reply stays
    CQuoteRplyMsg noUnderlying;
    noUnderlying.AddItem(Item("A"));
    // Chains are filed by the underlying of the reply; a reply without one is not kept, so the
    // table still has a single entry.
    t.cache().KeepQuoteReplyItems(noUnderlying);
    EXPECT_EQ(t.cache().m_optionsChains.size(), 1u);

    CQuoteRqstMsg request;
    request.AddSymbol("XYZ", "O");
    CQuoteRplyMsg answer;
    // A symbol that a kept chain can answer is taken out of the request, and its items go into the
    // reply in the order they were kept. What remains in the request is what still has to be asked
    // for.
    t.cache().AnswerQuoteRequestFromCache(answer, request);
    EXPECT_TRUE(request.m_Sym.isEmpty());
    EXPECT_EQ(answer.m_Underlying, "XYZ");
    ASSERT_EQ(answer.ItemCount(), 2);
    EXPECT_EQ(answer.GetFirstItem()->m_Symbol, "XYZ C50");

    CQuoteRqstMsg other;
    other.AddSymbol("ABC", "O");
    CQuoteRplyMsg none;
    t.cache().AnswerQuoteRequestFromCache(none, other);
    // There is no chain for ABC, so the request keeps its symbol and the reply stays empty. A
    // request without symbols is handled the same way.
    EXPECT_EQ(other.m_Sym.size(), 1);
    EXPECT_EQ(none.ItemCount(), 0);
    CQuoteRqstMsg empty;
    t.cache().AnswerQuoteRequestFromCache(none, empty);
    EXPECT_EQ(none.ItemCount(), 0);
}

TEST(QuoteCacheTables, InterestRatesAndAutomationKeys)
{
    for (const bool server : {true, false}) {
        QuoteCache t;
        t.host.settings["General/ServerIntRates"] = server ? 1 : 0;
        t.cache().LoadQuoteSettings();
        t.cache().m_interestRates["202501"] = 0.01; // the user's own
        t.cache().m_serverInterestRates["202501"] = 0.04;
        t.cache().m_serverInterestRates["202502"] = 0.05;
        // The setting decides only the months that both tables have: for 202501 the server's 0.04
        // wins when it is on and the user's 0.01 when it is off. A month known to the server
        // alone, 202502, is added either way.
        t.cache().MergeInterestRates();
        EXPECT_DOUBLE_EQ(t.cache().m_interestRates["202501"], server ? 0.04 : 0.01);
        EXPECT_DOUBLE_EQ(t.cache().m_interestRates["202502"], 0.05);
    }
    QuoteCache t;
    // The key is split at the '@' into symbol and exchange; without one the exchange is empty. In
    // "@X" nothing stands before the '@', so the whole text is taken as the symbol. The recorded
    // form is key, symbol and exchange.
    t.host.automationKeys = {"IBM@N", "MSFT", "@X"};
    t.cache().ReregisterAutomationQuotes();
    EXPECT_EQ(t.host.automationRegistrations, (QStringList{"IBM@N|IBM|N", "MSFT|MSFT|", "@X|@X|"}));
}

// ---------------------------------------------------------------- market information

TEST(MdxInfo, AlertsTableOfCases)
{
    QuoteCache t;
    CAlert2Msg a;
    a.m_Symbol = "IBM";
    a.m_Exch = "NYSE";
    a.m_QuoteService = 5;
    a.m_BuyVolume = 1000;
    a.m_SellVolume = 400;
    a.m_StatusBits = 0x01 | 0x20; // buy imbalance, indication
    a.m_PriceFlags = Alert2Fields::IndicationLowValid | Alert2Fields::ClearingPriceValid;
    a.m_IndicationLow = 9.5;
    a.m_IndicationHigh = 10.5; // no presence bit
    a.m_ClearingPrice = 10;
    a.m_ShortSaleBits = 0x02;
    a.m_ImbalanceSide = 'B';
    // The record is filed under symbol and exchange, and created by the first alert for them.
    CMdxInfo* r = t.cache().UpdateMdxInfoFromAlert(a);
    ASSERT_EQ(r, t.cache().FindMdxInfo("IBM", "NYSE"));
    EXPECT_EQ(r->MarketIndex, 5);
    EXPECT_EQ(r->MktImbSide, 1);
    EXPECT_EQ(r->MktImbalance, 1000);
    // The overall imbalance takes the latest one reported, market or intraday. A buy side gives
    // the buy volume as a positive number, a sell side the sell volume as a negative one.
    EXPECT_EQ(r->Imbalance, 1000);
    EXPECT_DOUBLE_EQ(r->IndicatorLow, 9.5);
    EXPECT_DOUBLE_EQ(r->IndicatorHigh, 0);
    EXPECT_DOUBLE_EQ(r->ClearingPrice, 10);
    EXPECT_EQ(r->ShortRestriction, 2);
    EXPECT_EQ(r->ImbalanceDirection, 'B');

    const struct {
        const char* name;
        quint32 status;
        quint8 priceFlags;
        std::function<void(const CMdxInfo&)> check;
    } cases[] = {
        {"a sell informational imbalance", 0x80 << 8, 0,
         [](const CMdxInfo& m) {
             // The intraday bits sit in the second byte of the status. The side is sell, so the
             // 400 of the sell volume is stored as -400 and becomes the overall imbalance too.
             EXPECT_EQ(m.IntradayImbSide, 2);
             EXPECT_EQ(m.IntradayMktImbalance, -400);
             EXPECT_EQ(m.Imbalance, -400);
             EXPECT_EQ(m.MktImbalance, 1000); // side 0 leaves the market imbalance
         }},
        {"a halt keeps its reason", 2 << 2, 0,
         [](const CMdxInfo& m) {
             // The halt state takes two bits of the status, starting at the third: 2 is a halt, 3
             // a resume.
             EXPECT_EQ(m.HaltStatus, 2);
             EXPECT_EQ(m.HaltReason, 'T');
         }},
        {"a resume clears both imbalances", 3 << 2, 0,
         [](const CMdxInfo& m) {
             EXPECT_EQ(m.HaltStatus, 3);
             // The alert still has the reason 'T', but only a halt takes it. Side 3 marks an
             // imbalance as cleared, unlike a side of 0, which leaves the stored one alone.
             EXPECT_EQ(m.HaltReason, 0);
             EXPECT_EQ(m.MktImbSide, 3);
             EXPECT_EQ(m.IntradayImbSide, 3);
             EXPECT_EQ(m.MktImbalance, 0);
             EXPECT_EQ(m.IntradayMktImbalance, 0);
             EXPECT_EQ(m.Imbalance, 0);
         }},
        {"no clearing-price bit leaves the clearing price", 0, Alert2Fields::ReferencePriceValid,
         [](const CMdxInfo& m) {
             EXPECT_DOUBLE_EQ(m.ClearingPrice, 10);
             EXPECT_DOUBLE_EQ(m.ReferencePrice, 11);
         }},
        {"a second price pair", 0x10 << 8, Alert2Fields::IndicationHighValid | Alert2Fields::IndicationLowValid,
         [](const CMdxInfo& m) {
             // The status bit sends the two prices to the second pair; the indication's own pair
             // keeps its 9.5 and 0 from the first alert.
             EXPECT_DOUBLE_EQ(m.SecondPriceLow, 9.5);
             EXPECT_DOUBLE_EQ(m.SecondPriceHigh, 10.5);
             EXPECT_DOUBLE_EQ(m.IndicatorLow, 9.5);
             EXPECT_DOUBLE_EQ(m.IndicatorHigh, 0);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row works on a copy, so every case starts from the state after the first alert and
        // the cache's record is not touched.
        CMdxInfo copy = *r;
        CAlert2Msg b;
        static_cast<Alert2Fields&>(b) = a;
        b.m_StatusBits = c.status;
        b.m_PriceFlags = c.priceFlags;
        b.m_HaltReason = 'T';
        b.m_ReferencePrice = 11;
        b.m_ShortSaleBits = 0;
        copy.UpdateFromAlert(b);
        EXPECT_EQ(copy.ShortRestriction, 2); // no state: unchanged
        c.check(copy);
    }
}

TEST(MdxInfo, ListEntries)
{
    QuoteCache t;
    CMdxListRply2Msg reply;
    reply.m_Exch = "NSDQ";
    reply.m_QuoteService = 9;
    auto e = std::make_unique<CMdx2Item>();
    e->m_Symbol = "AAPL";
    // The entry has no presence flags for its prices, so the status bits alone decide. Both price
    // bits are set, and the same 99 and 101 go to the indication and to the second pair.
    e->m_StatusBits = 0x02 | 0x20 | (0x10 << 8) | (0x04 << 8); // sell, indication, buy informational, second pair
    e->m_BuyVolume = 300;
    e->m_SellVolume = 700;
    e->m_IndicationLow = 99;
    e->m_IndicationHigh = 101;
    e->m_ClearingPrice = 100;
    reply.m_Entries.push_back(std::move(e));
    t.cache().UpdateMdxInfoFromList(reply);
    CMdxInfo* r = t.cache().FindMdxInfo("AAPL", "NSDQ");
    ASSERT_TRUE(r);
    // Market and service stand once, in the head of the list, and are passed on to the record of
    // each entry.
    EXPECT_EQ(r->Market, "NSDQ");
    EXPECT_EQ(r->MarketIndex, 9);
    EXPECT_EQ(r->MktImbalance, -700);
    EXPECT_EQ(r->IntradayImbSide, 1);
    EXPECT_EQ(r->IntradayMktImbalance, 300);
    EXPECT_DOUBLE_EQ(r->IndicatorHigh, 101);
    EXPECT_DOUBLE_EQ(r->SecondPriceLow, 99);
    EXPECT_DOUBLE_EQ(r->ClearingPrice, 100);

    reply.m_Entries[0]->m_ClearingPrice = 0; // a zero clearing price leaves the stored one
    reply.m_Entries[0]->m_StatusBits = 0;
    t.cache().UpdateMdxInfoFromList(reply);
    EXPECT_DOUBLE_EQ(r->ClearingPrice, 100);
    EXPECT_EQ(r->MktImbalance, -700);
    // The second list updated the record found under the same symbol and exchange and added none.
    EXPECT_EQ(t.cache().m_mdxInfo.size(), 1u);
}

// ---------------------------------------------------------------- through the handler

TEST(QuoteCacheTables, HandlerKeepsChainsAndUpdatesSpreads)
{
    QuoteCache t;
    TestReceiver window{7};
    t.host.windows = {&window};
    CQuoteRplyMsg reply;
    reply.m_DestThreadId = 7;
    reply.m_SpecialInst = 0x2;
    reply.m_Underlying = "XYZ";
    reply.AddItem(Option("XYZ C50", "XYZ", 'C', 50, "20300118"));
    auto typed = Typed(reply);
    ASSERT_TRUE(typed);
    t.handler().HandleQueuedMessage(typed.get(), nullptr);
    ASSERT_EQ(t.cache().m_optionsChains.count(QStringView(u"XYZ")), 1u);
    EXPECT_EQ(t.cache().m_optionsChains.find(QStringView(u"XYZ"))->second.size(), 1u);

    // A level 1 quote of an entitled symbol updates the spreads built on it, without
    // their reference values.
    t.Add(Item("IBM", QuoteValid::Last));
    CQuoteInfo* rec = t.cache().FindQuoteInfo(u"IBM", 0);
    alignas(16) static char spreadStorage[64];
    // No object is ever constructed in this storage, so the pointer may be stored and compared but
    // not followed. The host here only records which spread it is asked to update.
    auto* spread = reinterpret_cast<CSpreadInfo*>(spreadStorage); // only its address is used here
    rec->m_spreads.append(spread);
    t.host.spreadUpdates.clear();
    CQuoteMsg q;
    Fill(q, 0x01, 101);
    // This service passes without an entitlement bit, which the spread update depends on.
    q.m_QuoteService = 127;
    auto received = ReceivedQuote(q);
    ASSERT_TRUE(received);
    t.handler().HandleQueuedMessage(received.get(), nullptr);
    EXPECT_DOUBLE_EQ(rec->m_LastPrice, 101);
    ASSERT_EQ(t.host.spreadUpdates.size(), 1u);
    EXPECT_EQ(t.host.spreadUpdates[0].spread, spread);
    EXPECT_FALSE(t.host.spreadUpdates[0].withBase);

    // A reply item updates them with their reference values.
    t.Add(Item("IBM", QuoteValid::Last));
    ASSERT_EQ(t.host.spreadUpdates.size(), 2u);
    EXPECT_TRUE(t.host.spreadUpdates[1].withBase);
    // Takes the made-up pointer out before the fixture goes away, so that nothing in the cache can
    // follow it during clean-up.
    rec->m_spreads.clear();
}

TEST(QuoteCacheTables, RefreshedSpreadsAreAnnouncedToLocalClients)
{
    QuoteCache t;
    SocketPair client(55);
    t.AddClient(client);
    t.cache().RefreshSpreads();
    const auto sent = client.Sent(MsgTypes::GeneralMsg);
    // One message for the refresh as a whole, sent even though this cache holds no spreads.
    ASSERT_EQ(sent.size(), 1u);
    const auto& general = static_cast<const CGeneralMsg&>(*sent[0]);
    EXPECT_EQ(general.m_Action, 18);
    EXPECT_TRUE(general.m_Value.isEmpty());
}
