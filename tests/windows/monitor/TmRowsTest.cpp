// The monitor's rows: attribute letters, the trailing text, the execution amount, the maps of
// rows with their accounts, account updates and a spread parent's quantities.
#include <gtest/gtest.h>

#include "TmTestUtil.h"
#include "common/AppTestUtil.h"
#include "windows/monitor/TmRows.h"

namespace {

// Checks the monitor's row types and CTmRowStore by giving them order and trade records and
// comparing what they derive. The first tests fill a single row by hand; the later ones let a
// store build rows from records and look them up by key. Rows point at records that the tests
// hold, so a record must outlive the reads made through its row. The last test calls the spread
// calculation directly on two legs, with no row or store involved.
TEST(TmRowsTest, OrderAttributesStandInTableOrderSeparatedByOneBlank)
{
    // The letters come from both flag words and form one text: 0x40001 with 0x200000 must give "A
    // D y". With both words zero the text is empty, without a stray blank.
    struct Case {
        qint32 flags, flags2;
        const char* text;
    } cases[] = {
        {0x40000 | 0x1, 0x200000, "A D y"},
        {0, 0, ""},
        {0x2000000, 0, "Z"},
        {0x40000000, 0x1, "e f"},
        {0x100000, 0x10, "B j"},
    };
    for (const Case& c : cases) {
        COrderUpdateItem o = TmOrder(1);
        o.m_OrderFlags = c.flags;
        o.m_OrderFlags2 = c.flags2;
        CTmOrderRow row;
        row.Order = &o;
        EXPECT_EQ(row.AttributesText(), QString::fromLatin1(c.text)) << c.flags << " " << c.flags2;
    }
    // A row with no order assigned must give an empty text instead of reading through the missing
    // record.
    EXPECT_EQ(CTmOrderRow().AttributesText(), QString());
}

TEST(TmRowsTest, TradeAttributesTakeFeeBillAndClearFirst)
{
    CTradeUpdateItem t = TmTrade(1);
    t.m_EcnFee = false;
    t.m_Clear = false;
    CTmTradeRow row;
    row.Trade = &t;
    EXPECT_EQ(row.AttributesText(), QString());
    t.m_EcnFee = true;
    t.m_BillNoBill = 'B';
    t.m_Clear = true;
    // The three fields supply the leading A B C and the three flag bits the D I V after them.
    t.m_TradeFlags = 0x1 | 0x400 | 0x40000;
    EXPECT_EQ(row.AttributesText(), QStringLiteral("A B C D I V"));
}

TEST(TmRowsTest, TrailingTextOnlyForTrailingOrders)
{
    ASSERT_TRUE(LoadTestLanguage());
    COrderUpdateItem o = TmOrder(1);
    o.m_TrailAmt = 0.05;
    o.m_TrailInc = 0.01;
    CTmOrderRow row;
    row.Order = &o;
    // Both amounts are already set, yet the text stays empty until the flag below marks the order
    // as trailing.
    EXPECT_EQ(row.TrailingText(), QString());
    o.m_OrderFlags = TmOrderFlags::TrailingStop;
    EXPECT_EQ(row.TrailingText(), QStringLiteral("0.05 Inc 0.01"));
}

TEST(TmRowsTest, AmountIsSettlementAmountElseQuantityTimesPrice)
{
    CTradeUpdateItem t = TmTrade(1);
    CTmTradeRow row;
    row.Trade = &t;
    // Amount is a stored value, so UpdateAmount has to run again after the record changes. The
    // first result is quantity times price; the 2500 set later wins although neither of those two
    // changed.
    row.UpdateAmount();
    EXPECT_DOUBLE_EQ(row.Amount, 3150);
    t.m_SettCurrAmt = 2500;
    row.UpdateAmount();
    EXPECT_DOUBLE_EQ(row.Amount, 2500);
}

TEST(TmRowsTest, CopiedRowSharesItsRecord)
{
    COrderUpdateItem o = TmOrder(7);
    CTmOrderRow row;
    row.Order = &o;
    row.Group = QStringLiteral("G");
    {
        // The inner scope destroys the copy before the record is read again. A row that deleted
        // its order would break here, since the record is a local variable.
        CTmOrderRow copy(row);
        EXPECT_EQ(copy.Order, &o);
        EXPECT_EQ(copy.Group, QStringLiteral("G"));
    }
    EXPECT_EQ(o.m_RecordId, 7);
}

// Two accounts and a store that finds them by exact name, with null for other names. The accounts
// are declared first so that they exist before the store and are destroyed after it. The lookup
// captures this, so the fixture must stay where it was built.
struct TmStoreFixture {
    std::unique_ptr<CAcctItem> acc1 = TmAccount(QStringLiteral("ACC1"));
    std::unique_ptr<CAcctItem> acc2 = TmAccount(QStringLiteral("ACC2"), QStringLiteral("G2"), QStringLiteral("BG2"),
                                                QStringLiteral("BO2"));
    CTmRowStore store{[this](QStringView a) -> const CAcctItem* {
        if (a == acc1->m_Acct) return acc1.get();
        if (a == acc2->m_Acct) return acc2.get();
        return nullptr;
    }};
};

TEST(TmRowsTest, RowsCarryTheirAccountTextsAndUnknownAccountsGetNone)
{
    TmStoreFixture f;
    COrderUpdateItem own = TmOrder(1);
    own.m_BoAcct = QStringLiteral("OWN");
    COrderUpdateItem plain = TmOrder(2, QStringLiteral("ACC2"));
    COrderUpdateItem stranger = TmOrder(3, QStringLiteral("NOPE"));
    CTmOrderRow* a = f.store.ApplyOrder(&own);
    CTmOrderRow* b = f.store.ApplyOrder(&plain);
    ASSERT_TRUE(a && b);
    // A back-office account on the order itself wins over the account's; the order without one
    // takes BO2 from ACC2.
    EXPECT_EQ(a->BoAcct, QStringLiteral("OWN"));
    EXPECT_EQ(b->BoAcct, QStringLiteral("BO2"));
    EXPECT_EQ(b->Group, QStringLiteral("G2"));
    EXPECT_EQ(f.store.ApplyOrder(&stranger), nullptr);
    // A second update of the same key changes the row in place.
    EXPECT_EQ(f.store.ApplyOrder(&own, true), a);
    EXPECT_TRUE(a->Statused);
    // Before the server's record id the temporary id is the key.
    COrderUpdateItem pending = TmOrder(0);
    pending.m_TempId = QStringLiteral("T-5");
    CTmOrderRow* pendingRow = f.store.ApplyOrder(&pending);
    EXPECT_EQ(f.store.FindOrder(QStringLiteral("T-5")), pendingRow);
    // With its record id the row moves to the new key.
    pending.m_RecordId = 44;
    EXPECT_EQ(f.store.ApplyOrder(&pending), pendingRow);
    EXPECT_EQ(f.store.FindOrder(QStringLiteral("44")), pendingRow);
    // The old key has to go, or one order could be found under two ids.
    EXPECT_EQ(f.store.FindOrder(QStringLiteral("T-5")), nullptr);
}

TEST(TmRowsTest, AccountUpdateRefreshesRowsOfThatAccountOnEveryMap)
{
    TmStoreFixture f;
    COrderUpdateItem o = TmOrder(1);
    o.m_BoAcct = QStringLiteral("OWN");
    CTradeUpdateItem t = TmTrade(1);
    f.store.ApplyOrder(&o);
    f.store.ApplyTrade(&t);
    // Prior trades are handed over to the store, while ApplyOrder and ApplyTrade take pointers to
    // records kept by the caller. A second prior trade with record id 9 is refused.
    auto prior = std::make_unique<CTradeUpdateItem>(TmTrade(9));
    ASSERT_TRUE(f.store.AddPriorTrade(std::move(prior)));
    EXPECT_FALSE(f.store.AddPriorTrade(std::make_unique<CTradeUpdateItem>(TmTrade(9))));

    EXPECT_FALSE(f.store.OnAccountUpdate(*TmAccount(QStringLiteral("ACC9"))));
    // The account name is matched with its case, so "acc1" refreshes no row of ACC1.
    EXPECT_FALSE(f.store.OnAccountUpdate(*TmAccount(QStringLiteral("acc1"))));
    f.acc1->m_BoGroupId = QStringLiteral("NEWBG");
    f.acc1->m_BoAcct = QStringLiteral("NEWBO");
    EXPECT_TRUE(f.store.OnAccountUpdate(*f.acc1));
    const CTmOrderRow* orderRow = f.store.FindOrder(QStringLiteral("1"));
    const CTmTradeRow* tradeRow = f.store.FindTrade(QStringLiteral("1"));
    EXPECT_EQ(orderRow->BoGroup, QStringLiteral("NEWBG"));
    EXPECT_EQ(orderRow->BoAcct, QStringLiteral("OWN"));
    EXPECT_EQ(tradeRow->BoAcct, QStringLiteral("NEWBO"));
    EXPECT_EQ(f.store.PriorTradeRows.rows.at(QStringLiteral("9"))->BoGroup, QStringLiteral("NEWBG"));
}

TEST(TmRowsTest, DetachedRowsKeepNoRecord)
{
    TmStoreFixture f;
    COrderUpdateItem o = TmOrder(1);
    CTradeUpdateItem t = TmTrade(1);
    f.store.ApplyOrder(&o);
    f.store.ApplyTrade(&t);
    // Detaching clears the record pointers but leaves the rows under their keys, which is why both
    // lookups below can be dereferenced.
    f.store.DetachAll();
    EXPECT_EQ(f.store.FindOrder(QStringLiteral("1"))->Order, nullptr);
    EXPECT_EQ(f.store.FindTrade(QStringLiteral("1"))->AttributesText(), QString());
}

TEST(TmRowsTest, SpreadParentDividesByTheLegRatiosAndKeepsItsOwnWithoutThem)
{
    COrderUpdateItem leg1 = TmOrder(2), leg2 = TmOrder(3);
    leg1.m_LegRatioQty = 1;
    leg2.m_LegRatioQty = 2;
    leg1.m_CumExecQty = 10;
    leg2.m_CumExecQty = 20;
    leg1.m_LvsQty = 5;
    leg2.m_LvsQty = 10;
    // The -1 values show that the call writes both outputs: (10 + 20) / (1 + 2) = 10 and (5 + 10)
    // / 3 = 5.
    qint32 cum = -1, lvs = -1;
    ASSERT_TRUE(TmSpreadParentQuantities({&leg1, &leg2}, cum, lvs));
    EXPECT_EQ(cum, 10);
    EXPECT_EQ(lvs, 5);
    leg1.m_LegRatioQty = 0;
    leg2.m_LegRatioQty = 0;
    cum = 77;
    lvs = 88;
    // Ratios adding up to 0 would mean dividing by zero, so the call returns false and leaves 77
    // and 88 alone. An empty leg list is refused too.
    EXPECT_FALSE(TmSpreadParentQuantities({&leg1, &leg2}, cum, lvs));
    EXPECT_EQ(cum, 77);
    EXPECT_EQ(lvs, 88);
    EXPECT_FALSE(TmSpreadParentQuantities({}, cum, lvs));
}

} // namespace
