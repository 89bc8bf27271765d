// Locate Monitor rows and request: keys (TempId then record id), deletes, unknown accounts,
// the column texts, the sort, the counts, the form's checks and the request message.
#include <gtest/gtest.h>

#include "common/AppTestUtil.h"
#include "common/WindowAccounts.h"
#include "core/cache/BaseCache.h"
#include "core/cache/PropDestItemEx.h"
#include "core/global/Global.h"
#include "core/global/SharedObjects.h"
#include "platform/Resources.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "windows/alerts/LocateIds.h"
#include "windows/alerts/LocateRows.h"

using namespace LocateIds;

namespace {

// The tests share the process-wide cache, so the fixture puts it in a known state before each one
// and clears it afterwards. Tests either push order updates through that cache into a CLocateRows,
// or read the cached accounts and destinations directly.
class LocateRowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Needed before the tests that compare resource texts; a failed load ends the setup here.
        ASSERT_TRUE(LoadTestLanguage());
        CBaseCache& c = Cache();
        c.ClearOrders('B');
        c.m_accounts.clear();
        c.m_destProperties.clear();
        // The two accounts differ only in name and m_Flags2. The request check turns PLAIN away as
        // not enabled, and LocateAccounts lists LOC1 alone.
        AddAccount("LOC1", 0x40000000);
        AddAccount("PLAIN", 0);
        // Load returns false while this flag is unset, so the tests that begin with a successful
        // Load depend on it.
        c.Lists().m_orderListComplete[CBaseCache::OrderIndex('B')] = true;
    }
    // The cache outlives the test, so orders, accounts, destinations and the complete flag are all
    // put back; otherwise they would leak into whichever test runs next.
    void TearDown() override
    {
        CBaseCache& c = Cache();
        c.ClearOrders('B');
        c.m_accounts.clear();
        c.m_destProperties.clear();
        c.Lists().m_orderListComplete[CBaseCache::OrderIndex('B')] = false;
    }
    static CBaseCache& Cache() { return Global().GetCache(); }
    static void AddAccount(const char* name, qint32 flags2)
    {
        CAcctItem& a = AddCacheAccount(QString::fromLatin1(name));
        a.m_GroupId = QStringLiteral("G1");
        a.m_Flags2 = flags2;
    }
    static void AddDest(const char* name, char instrument, char type)
    {
        auto d = MakeOwned<CPropDestItemEx>();
        d->m_Dest = QString::fromLatin1(name);
        d->m_Instrument = instrument;
        d->m_Type = type;
        // Ownership moves into the cache's list, so d must not be used after this.
        Cache().m_destProperties.push_back(std::move(d));
    }
    // Builds a bond-instrument-keyed 'B' update with fixed symbol, status and destination. A
    // record of 0 with a TempId stands for an order known only by its TempId. Updates that leave
    // out the time all carry the same one, so their time order is a tie.
    static std::unique_ptr<COrderUpdateMsg> Update(int record, const char* temp, const char* acct, int qty,
                                                   const char* time = "20261219093000")
    {
        auto m = std::make_unique<COrderUpdateMsg>();
        COrderUpdateMsg& u = *m;
        u.m_type = MsgTypes::BulletOrderUpdateMsg;
        u.m_Instrument = 'B';
        u.m_RecordId = record;
        u.m_TempId = QString::fromLatin1(temp);
        u.m_Acct = QString::fromLatin1(acct);
        u.m_Sym = QStringLiteral("IBM");
        u.m_Qty = qty;
        u.m_Status = 14;
        u.m_OrderTime = QString::fromLatin1(time);
        u.m_Dest = QStringLiteral("LOCATE");
        return m;
    }
    // The update applied to the cache, then to the rows, as the frame does.
    static CLocateRows::Change Apply(CLocateRows& rows, const std::unique_ptr<COrderUpdateMsg>& m)
    {
        const COrderUpdateMsg& u = *m;
        // The cache goes first because the row needs the cached item that UpdateOrder returns. A
        // delete skips the cache and hands over null.
        COrderUpdateItem* cached = u.m_Action == 'D' ? nullptr : Cache().UpdateOrder(u, 'B');
        return rows.Update(u, cached, Cache());
    }
};

TEST_F(LocateRowsTest, TempIdRowMovesToItsRecordIdAndDeletesOnce)
{
    CLocateRows rows;
    ASSERT_TRUE(rows.Load(Cache()));
    EXPECT_EQ(Apply(rows, Update(0, "T1", "LOC1", 1000)), CLocateRows::Change::Added);
    EXPECT_EQ(rows.IndexOf(QStringLiteral("T1")), 0);
    // The same TempId now arrives with record id 7. The existing row is rekeyed instead of a
    // second one being added: the count stays 1, "7" finds row 0 and "T1" finds nothing (-1).
    EXPECT_EQ(Apply(rows, Update(7, "T1", "LOC1", 1000)), CLocateRows::Change::Updated);
    EXPECT_EQ(rows.Count(), 1);
    EXPECT_EQ(rows.IndexOf(QStringLiteral("7")), 0);
    EXPECT_EQ(rows.IndexOf(QStringLiteral("T1")), -1);

    auto del = Update(7, "T1", "LOC1", 1000);
    del->m_Action = 'D';
    EXPECT_EQ(rows.Update(*del, nullptr, Cache()), CLocateRows::Change::Removed);
    EXPECT_EQ(rows.Count(), 0);
    // The row is already gone, so a repeated delete changes nothing and reports None.
    EXPECT_EQ(rows.Update(*del, nullptr, Cache()), CLocateRows::Change::None);
}

TEST_F(LocateRowsTest, UnknownAccountNeverGetsARowAndLoadWaitsForTheList)
{
    CLocateRows rows;
    ASSERT_TRUE(rows.Load(Cache()));
    // Apply still stores this order in the cache although it gets no row, which is what gives the
    // second Load below something to leave out.
    EXPECT_EQ(Apply(rows, Update(3, "", "OTHER", 100)), CLocateRows::Change::None);
    Apply(rows, Update(4, "", "LOC1", 100));
    EXPECT_EQ(rows.Count(), 1);
    ASSERT_TRUE(rows.Load(Cache()));
    EXPECT_EQ(rows.Count(), 1); // the cached order of OTHER stays out

    Cache().Lists().m_orderListComplete[CBaseCache::OrderIndex('B')] = false;
    // A refused Load also empties the rows: the one held a moment ago is gone.
    EXPECT_FALSE(rows.Load(Cache()));
    EXPECT_EQ(rows.Count(), 0);
}

TEST_F(LocateRowsTest, CellTexts)
{
    COrderUpdateItem o;
    o.m_OrderTime = QStringLiteral("20261219093005");
    o.m_Status = 17;
    o.m_Sym = QStringLiteral("IBM");
    o.m_Qty = 1000;
    o.m_OfferQty = 300;
    o.m_Acct = QStringLiteral("LOC1");
    o.m_Dest = QStringLiteral("LOCATE");
    o.m_User = QStringLiteral("TR1");
    // The price is used only by the ColPrice cases: 0.015 keeps its three decimals, 0.5 is padded
    // to two, and 0.1234567 is rounded to six.
    const struct {
        int column;
        double price;
        const char* text;
    } cases[] = {
        {CLocateRows::ColTime, 0, "09:30:05"},
        {CLocateRows::ColSym, 0, "IBM"},
        {CLocateRows::ColRqstQty, 0, "1000"},
        {CLocateRows::ColLocateQty, 0, "300"},
        {CLocateRows::ColPrice, 0.015, "0.015"},
        {CLocateRows::ColPrice, 0.5, "0.50"},
        {CLocateRows::ColPrice, 0.1234567, "0.123457"},
        {CLocateRows::ColAcct, 0, "LOC1"},
        {CLocateRows::ColDest, 0, "LOCATE"},
        {CLocateRows::ColUser, 0, "TR1"},
        {CLocateRows::ColFiller, 0, ""},
    };
    for (const auto& c : cases) {
        o.m_OfferPrice = c.price;
        EXPECT_EQ(CLocateRows::CellText(o, c.column), QString::fromUtf8(c.text)) << c.column;
    }
    // Compared with the shared status function instead of a literal, so the check holds whatever
    // wording the loaded language gives.
    EXPECT_EQ(CLocateRows::CellText(o, CLocateRows::ColStatus), CGlobal::GetOrderStatusText(o));
}

TEST_F(LocateRowsTest, SortByQuantityFlipsAndCountsSumExecuted)
{
    CLocateRows rows;
    ASSERT_TRUE(rows.Load(Cache()));
    const int qty[] = {500, 100, 900};
    for (int i = 0; i < 3; ++i) {
        auto u = Update(i + 1, "", "LOC1", qty[i]);
        // Gives executed quantities of 5, 1 and 9, which add up to the 15 expected from
        // AcceptedQty.
        u->m_CumExecQty = qty[i] / 100;
        Apply(rows, u);
    }
    rows.SortBy(CLocateRows::ColRqstQty);
    EXPECT_TRUE(rows.SortAscending());
    EXPECT_EQ(rows.Text(0, CLocateRows::ColRqstQty), QStringLiteral("100"));
    EXPECT_EQ(rows.Text(2, CLocateRows::ColRqstQty), QStringLiteral("900"));
    // Sorting again by the same column reverses the direction, so 900 moves from the last row to
    // the first.
    rows.SortBy(CLocateRows::ColRqstQty);
    EXPECT_EQ(rows.Text(0, CLocateRows::ColRqstQty), QStringLiteral("900"));
    EXPECT_EQ(rows.AcceptedQty(), 15);
    // After Detach the sum drops to 0 and asking for row 0 yields an empty string, so callers need
    // no check of their own.
    rows.Detach();
    EXPECT_EQ(rows.AcceptedQty(), 0);
    EXPECT_EQ(rows.Text(0, CLocateRows::ColSym), QString());
}

TEST_F(LocateRowsTest, LoadSortsByTimeDescending)
{
    // Both orders are cached before the rows exist, so the order seen comes from Load alone. The
    // quantity identifies them: 200 belongs to the 10:00 order, which must precede the 9:00 one.
    Cache().UpdateOrder(*Update(1, "", "LOC1", 100, "20261219090000"), 'B');
    Cache().UpdateOrder(*Update(2, "", "LOC1", 200, "20261219100000"), 'B');
    CLocateRows rows;
    ASSERT_TRUE(rows.Load(Cache()));
    ASSERT_EQ(rows.Count(), 2);
    EXPECT_EQ(rows.Text(0, CLocateRows::ColRqstQty), QStringLiteral("200"));
}

TEST_F(LocateRowsTest, RequestChecksInOrder)
{
    // Each of the first six cases spoils a single field, so the message id and the focused field
    // point to one check. Blanks alone count as empty, while blanks around a valid symbol pass.
    const struct {
        int qty;
        const char *sym, *acct, *dest;
        UINT text;
        CLocateRequest::Field focus;
    } cases[] = {
        {0, "IBM", "LOC1", "LOCATE", IdsLmQtyAboveZero, CLocateRequest::Quantity},
        {100, "  ", "LOC1", "LOCATE", IdsLmEnterSymbol, CLocateRequest::Symbol},
        {100, "IBM", " ", "LOCATE", IdsLmEnterAccount, CLocateRequest::Account},
        {100, "IBM", "NOPE", "LOCATE", IdsLmAccountInvalid, CLocateRequest::Account},
        {100, "IBM", "PLAIN", "LOCATE", IdsLmAccountNotEnabled, CLocateRequest::Account},
        {100, "IBM", "LOC1", "", IdsLmSelectDest, CLocateRequest::Destination},
        {100, " IBM ", "LOC1", "LOCATE", 0, CLocateRequest::None},
    };
    for (const auto& c : cases) {
        CLocateRequest r{c.qty, QString::fromLatin1(c.sym), QString::fromLatin1(c.acct), QString::fromLatin1(c.dest)};
        CLocateRequest::Field focus = CLocateRequest::None;
        // Check returns the message's string id, or 0 when the request is good, and reports the
        // field to focus through its second argument.
        EXPECT_EQ(r.Check(Cache(), focus), int(c.text)) << c.sym << c.acct;
        EXPECT_EQ(focus, c.focus);
        // An id of 0 has no text to load, so the passing case looks up a known id instead.
        EXPECT_FALSE(LoadResString(c.text ? c.text : IdsLmQtyAboveZero).isEmpty());
    }
    CLocateRequest r{1000, QStringLiteral(" IBM "), QStringLiteral("LOC1"), QStringLiteral("LOCATE")};
    COrderMsg order;
    // The symbol still has its blanks here, so Build has to trim it itself.
    r.Build(order, false);
    EXPECT_EQ(order.m_Sym, QStringLiteral("IBM"));
    EXPECT_EQ(order.m_Instrument, 'B');
    EXPECT_EQ(order.m_Side, 'B');
    EXPECT_EQ(order.m_Qty, 1000);
    EXPECT_EQ(order.m_PriceType, 1);
    EXPECT_EQ(order.m_Tif, 'D');
    EXPECT_EQ(order.m_Source, 'S');
    EXPECT_TRUE(order.HasReason(MsgReasons::Create));
}

TEST_F(LocateRowsTest, FormListsOnlyLocateAccountsAndDestinations)
{
    // Two of the five survive: "*" is dropped for its name, ALGO for type 'A' and NSDQ for
    // instrument 'E', while BORROW shows that a type of 0 is accepted.
    AddDest("LOCATE", 'B', 'E');
    AddDest("*", 'B', 'E');
    AddDest("ALGO", 'B', 'A');
    AddDest("NSDQ", 'E', 'E');
    AddDest("BORROW", 'B', 0);
    // The vectors must match in order too: LOCATE before BORROW, as they were added, not
    // alphabetically.
    EXPECT_EQ(LocateDestinations(Cache()), (std::vector<QString>{QStringLiteral("LOCATE"), QStringLiteral("BORROW")}));
    EXPECT_EQ(LocateAccounts(Cache()), std::vector<QString>{QStringLiteral("LOC1")});
}

} // namespace
