// The order entry windows' per-symbol and per-destination defaults, the quick destination cycle,
// the listed-symbol test and the match of a cached order with an order message.
#include <gtest/gtest.h>

#include "common/CoreTestUtil.h"
#include "core/cache/BaseCache.h"
#include "core/cache/PropDestItemEx.h"
#include "core/cache/QuoteInfo.h"
#include "core/global/Global.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"

// Googletest builds a new fixture object for each test, so quotes, destinations and the cycle list
// set in one test do not reach the next.
class OrderEntryOpsTest : public testing::Test {
protected:
    CQuoteInfo* AddQuote(const QString& symbol)
    {
        auto quote = std::make_unique<CQuoteInfo>();
        quote->m_Symbol = symbol;
        // Taken before the move, since a moved-from unique_ptr is null. The cache owns the record
        // afterwards, and callers use the returned pointer only to fill in fields.
        CQuoteInfo* raw = quote.get();
        f.cache().AddQuoteInfo(symbol, std::move(quote));
        return raw;
    }
    // A code of "*" makes the instrument's fallback record. As account or tif, "*" means the
    // record has no value of its own.
    void AddDest(const char* code, char instrument, const char* account, const char* tif)
    {
        auto item = std::make_unique<CPropDestItemEx>();
        item->m_Dest = QString::fromLatin1(code);
        item->m_Instrument = instrument;
        item->m_DefAcct = QString::fromLatin1(account);
        item->m_DefTif = QString::fromLatin1(tif);
        // release() gives up ownership, so the item is freed once, by the deleter stored with it.
        f.cache().m_destProperties.emplace_back(item.release(), [](CPropDestItemEx* p) { delete p; });
    }
    // Must stay declared before ops, which binds to a member of it; members are initialised in
    // declaration order.
    CoreFixture f;
    COrderEntryOps& ops = f.g;
};

TEST_F(OrderEntryOpsTest, SymbolRecordDefaults)
{
    CQuoteInfo* ibm = AddQuote(QStringLiteral("IBM"));
    ibm->m_lotUnit = 300;
    ibm->m_roundLot = 100;
    ibm->m_defaultAccount = QStringLiteral("ACC1");
    CQuoteInfo* odd = AddQuote(QStringLiteral("ODD"));
    // Both kinds of value below 1 are covered, a negative and a zero, and each must read back as
    // 0, the same answer as for a symbol without a record.
    odd->m_lotUnit = -5;
    odd->m_roundLot = 0;
    const struct {
        const char* symbol;
        int qty, lot;
        const char* account;
    } cases[] = {
        {"IBM", 300, 100, "ACC1"},
        {"ODD", 0, 0, ""}, // below 1 counts as none
        {"NONE", 0, 0, ""},
        {"", 0, 0, ""},
    };
    for (const auto& c : cases) {
        const QString symbol = QString::fromLatin1(c.symbol);
        EXPECT_EQ(ops.GetSymbolOrderQty(symbol), c.qty) << c.symbol;
        EXPECT_EQ(ops.GetSymbolBoardLot(symbol), c.lot) << c.symbol;
        EXPECT_EQ(ops.GetSymbolAccount(symbol), QString::fromLatin1(c.account)) << c.symbol;
    }
}

// The symbol's own record is tried first, then the part before the space or dot. "BRK.B" has no
// record, so "BRK" answers NYSE, while "IBM.B" reaches IBM, whose destination is empty, and the
// result is empty.
TEST_F(OrderEntryOpsTest, SymbolDestinationFallsBackOnTheRoot)
{
    AddQuote(QStringLiteral("MSFT"))->m_defaultDest = QStringLiteral("ARCA");
    AddQuote(QStringLiteral("BRK"))->m_defaultDest = QStringLiteral("NYSE");
    AddQuote(QStringLiteral("BRK.A"))->m_defaultDest = QStringLiteral("EDGX");
    AddQuote(QStringLiteral("IBM")); // a record without a destination
    const struct {
        const char* symbol;
        const char* want;
    } cases[] = {
        {"MSFT", "ARCA"},
        {"MSFT 250117C00400000", "ARCA"}, // the option's underlying
        {"BRK.A", "EDGX"},                // its own record first
        {"BRK.B", "NYSE"},                // the root without the share class
        {"IBM", ""},
        {"IBM.B", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ops.GetSymbolDestination(QString::fromLatin1(c.symbol)), QString::fromLatin1(c.want)) << c.symbol;
}

// Account and time in force fall back separately. For CBOE with 'O' the tif GTC comes from its own
// record, while the account "*" leads to the 'O' fallback record, which holds "*" too, so the
// account ends up empty. The marker itself is never returned.
TEST_F(OrderEntryOpsTest, DestinationAccountAndTimeInForce)
{
    AddDest("*", 'E', "HOUSE", "DAY");
    AddDest("ARCA", 'E', "A1", "IOC");
    AddDest("NSDQ", 'E', "*", "*");
    AddDest("*", 'O', "*", "*");
    AddDest("CBOE", 'O', "*", "GTC");
    // ARCA appears with three instruments because a record only serves its own: the 'E' record's
    // A1 and IOC must not show up for 'O' or 'F'.
    const struct {
        const char* dest;
        char instrument;
        const char* account;
        const char* tif;
    } cases[] = {
        {"ARCA", 'E', "A1", "IOC"},
        {"NSDQ", 'E', "HOUSE", "DAY"}, // "*": the instrument's "*" record
        {"EDGX", 'E', "HOUSE", "DAY"}, // no record
        {"ARCA", 'O', "", "DAY"},      // the fallback record says "*" too: no account, a day order
        {"CBOE", 'O', "", "GTC"},
        {"ARCA", 'F', "", "DAY"},      // nothing for the instrument
    };
    for (const auto& c : cases) {
        const QString dest = QString::fromLatin1(c.dest);
        EXPECT_EQ(ops.GetDestAccount(dest, c.instrument), QString::fromLatin1(c.account)) << c.dest << c.instrument;
        EXPECT_EQ(ops.GetDestinationTif(dest, c.instrument), QString::fromLatin1(c.tif)) << c.dest << c.instrument;
    }
}

TEST_F(OrderEntryOpsTest, QuickDestinationCycle)
{
    // With no list set yet, both directions give an empty string.
    EXPECT_EQ(ops.GetNextCycleDest(QStringLiteral("ARCA")), QString());
    EXPECT_EQ(ops.GetPrevCycleDest(QStringLiteral("ARCA")), QString());
    ops.SetQuickOeCycle({QStringLiteral("ARCA"), QStringLiteral("NSDQ"), QStringLiteral("EDGX")});
    // The cycle wraps at both ends: after EDGX, the last entry, comes ARCA, and before ARCA comes
    // EDGX. Text that matches no entry starts the cycle afresh, with next giving the first entry
    // and previous the last.
    const struct {
        const char* text;
        const char* next;
        const char* prev;
    } cases[] = {
        {"ARCA", "NSDQ", "EDGX"},
        {"NSDQ", "EDGX", "ARCA"},
        {"EDGX", "ARCA", "NSDQ"},
        {"BATS", "ARCA", "EDGX"}, // not in the list
        {"", "ARCA", "EDGX"},
        {"arca", "ARCA", "EDGX"}, // the entries are compared exactly
    };
    for (const auto& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(ops.GetNextCycleDest(text), QString::fromLatin1(c.next)) << c.text;
        EXPECT_EQ(ops.GetPrevCycleDest(text), QString::fromLatin1(c.prev)) << c.text;
    }
    // Setting a list replaces the old one; had ARCA been added to it, next would still give NSDQ.
    // A single entry is its own neighbour both ways.
    ops.SetQuickOeCycle({QStringLiteral("ARCA")});
    EXPECT_EQ(ops.GetNextCycleDest(QStringLiteral("ARCA")), QStringLiteral("ARCA"));
    EXPECT_EQ(ops.GetPrevCycleDest(QStringLiteral("ARCA")), QStringLiteral("ARCA"));
}

TEST_F(OrderEntryOpsTest, ListedByRecordElseByForm)
{
    // Both records contradict what the form alone would say: four capitals such as MSFT count as
    // unlisted and three such as XYZ as listed. A lookup that skipped the record would therefore
    // fail on both.
    AddQuote(QStringLiteral("ABCD"))->m_ListingExch = 'N';
    AddQuote(QStringLiteral("IBM"))->m_ListingExch = 'T';
    // Symbols without a record are judged by form: one to three capitals, alone or with an
    // accepted suffix. The suffix letters are case-sensitive and limited, so "ABCp" passes, but
    // "ABCx" and "abc" do not.
    const struct {
        const char* symbol;
        bool listed;
    } cases[] = {
        {"ABCD", true}, // the record decides: not Nasdaq
        {"IBM", false}, // the record decides: Nasdaq
        {"F", true},      {"GE", true},     {"XYZ", true},   {"BRK.B", true}, {"ABC/WS", true},
        {"ABCp", true},   {"ABCpA", true},  {"ABCr", true},  {"ABCw", true},  {"MSFT", false},
        {"abc", false},   {"AB1", false},   {"", false},     {"EUR/USD", false}, {"1AB", false},
        {"AB-C", false},  {"ABCx", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ops.IsListedSymbol(QString::fromLatin1(c.symbol)), c.listed) << c.symbol;
    // A record given wins over the one in the cache.
    CQuoteItem given;
    // The cached record for ABCD holds 'N', which would give true, so a false result can only come
    // from the given record.
    given.m_ListingExch = 'T';
    EXPECT_FALSE(ops.IsListedSymbol(QStringLiteral("ABCD"), &given));
    // MSFT has no cached record and fails by form, so here too the given record alone decides.
    given.m_ListingExch = 'A';
    EXPECT_TRUE(ops.IsListedSymbol(QStringLiteral("MSFT"), &given));
}

TEST_F(OrderEntryOpsTest, OrderUpdateFromCachedOrder)
{
    // The item is filled in directly and never put in the cache; the copy works from the argument
    // alone. The values differ from field to field, so a mix-up such as quantity 300 landing in
    // the record id 42 would show.
    COrderUpdateItem item;
    item.m_Sym = QStringLiteral("IBM");
    item.m_Acct = QStringLiteral("ACC1");
    item.m_Qty = 300;
    item.m_RecordId = 42;
    item.m_Instrument = 'O';
    COrderUpdateMsg msg;
    ops.FillOrderUpdateMsg(msg, item);
    EXPECT_EQ(msg.m_Sym, QStringLiteral("IBM"));
    EXPECT_EQ(msg.m_Acct, QStringLiteral("ACC1"));
    EXPECT_EQ(msg.m_Qty, 300);
    EXPECT_EQ(msg.m_RecordId, 42);
    EXPECT_EQ(msg.m_Instrument, 'O');
}

