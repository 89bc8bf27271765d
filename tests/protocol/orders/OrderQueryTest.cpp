// Replies to order and execution queries.
#include <gtest/gtest.h>

#include "protocol/MsgTestUtil.h"
#include "protocol/orders/OrderQueryMsgs.h"
#include "protocol/transport/ReceivedMsg.h"

using namespace MsgTest;

// A fresh reply writes nothing, and m_Registering = 0 is written, so its default is not zero. The
// accounts repeat tag 54 and are closed by 24=20~; the execution reply, which has no accounts,
// leaves that end out as well.
TEST(OrderQuery, FieldForms)
{
    COrderQueryRplyMsg fresh;
    EXPECT_EQ(BodyOf(fresh), QByteArray());

    COrderQueryRplyMsg m;
    m.m_Registering = 0;
    m.m_RqstType = 'A';
    m.m_AcctList = {"A1", "B2"};
    EXPECT_EQ(BodyOf(m), QByteArray("127=A~19=0~54=A1~54=B2~24=20~"));

    CTradeQueryRplyMsg t;
    t.m_Date = "20240119";
    t.m_Id = "Q1";
    EXPECT_EQ(BodyOf(t), QByteArray("106=20240119~234=Q1~"));
}

// Items come after the end of the account list, so an account inside an item cannot be mistaken
// for one of the reply's. An entry without any field set still writes its 25 and 26 and so still
// counts as an entry.
TEST(OrderQuery, ItemsAfterTheAccounts)
{
    COrderQueryRplyMsg m;
    m.m_AcctList = {"A1"};
    for (int id : {1, 2}) {
        auto item = std::make_unique<COrderUpdateItem>();
        item->m_RecordId = id;
        m.m_OrderUpdateList.push_back(std::move(item));
    }
    EXPECT_EQ(BodyOf(m), QByteArray("54=A1~24=20~25=12~70=1~26=12~25=12~70=2~26=12~"));

    CTradeQueryRplyMsg t;
    t.m_TradeUpdateList.push_back(std::make_unique<CTradeUpdateItem>());
    EXPECT_EQ(BodyOf(t), QByteArray("25=14~26=14~"));
}

namespace {

// A query's reply with every field of its table and of one entry of its list filled, for the accounts
// given, goes through the wire (compressed or not) and comes back the same.
template <class Reply, class Item, class ListMember>
void ExpectQueryReplyRoundTrip(ListMember list, const QStringList& accounts, bool compressed)
{
    // Reply and Item choose the classes, and the pointer to member chooses the list, so one body
    // covers orders and executions. The accounts are compared separately from the table's fields.
    Reply m;
    FillAll(m, Reply::Table());
    m.m_AcctList = accounts;
    auto item = std::make_unique<Item>();
    FillAll(*item, Item::Table());
    (m.*list).push_back(std::move(item));
    m.m_Compressed = compressed;
    auto back = RoundTripFields(m);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->m_AcctList, m.m_AcctList);
    ASSERT_EQ(((*back).*list).size(), 1u);
    ExpectSameFields(*((*back).*list)[0], *(m.*list)[0], Item::Table());
}

} // namespace

TEST(OrderQuery, RoundTripsPlainAndCompressed)
{
    for (bool compressed : {false, true}) {
        // An ASSERT inside the helper only leaves the helper, so this wrapper is what ends the
        // test on failure. The extra parentheses keep the commas between template arguments from
        // splitting the macro's argument.
        ASSERT_NO_FATAL_FAILURE((ExpectQueryReplyRoundTrip<COrderQueryRplyMsg, COrderUpdateItem>(
            &COrderQueryRplyMsg::m_OrderUpdateList, {"A1", "B2"}, compressed)));
        ASSERT_NO_FATAL_FAILURE((ExpectQueryReplyRoundTrip<CTradeQueryRplyMsg, CTradeUpdateItem>(
            &CTradeQueryRplyMsg::m_TradeUpdateList, {"C3"}, compressed)));
    }

    COrderQueryRplyMsg empty;
    empty.m_Compressed = true;
    // The four fields after the type take 15 + 6 + 6 + 5 = 32 bytes, the length at the front.
    // There is no body, so encoding also clears the compressed flag.
    EXPECT_EQ(EncodeOf(empty), QByteArray("1=000032~2=0118~267=0000000000~266=1~690=1~12=1~"));
    EXPECT_FALSE(empty.m_Compressed);
}

// 197=0~ sets m_Open, since the tag's presence is enough. The reply has a single list, so an item
// marked 14 is also read as an order, and its 54=X~ becomes that order's account and not one of
// the reply's.
TEST(OrderQuery, DecodeRules)
{
    auto m = ReceiveAs<COrderQueryRplyMsg>(
        TextFrame(MsgTypes::OrderQueryRplyMsg, "197=0~54=A1~24=20~25=14~54=X~26=14~25=12~26=12~"));
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->m_Open);
    EXPECT_EQ(m->m_AcctList, QStringList{"A1"});
    ASSERT_EQ(m->m_OrderUpdateList.size(), 2u); // any item kind starts an order
    EXPECT_EQ(m->m_OrderUpdateList[0]->m_Acct, "X");

    // The third item fails on its empty 29 and is dropped; the two complete ones before it stay
    // although the decode fails.
    auto bad = ReceiveAs<CTradeQueryRplyMsg>(
        TextFrame(MsgTypes::TradeQueryRplyMsg, "25=14~26=14~25=14~26=14~25=14~29=~26=14~"), false);
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->m_TradeUpdateList.size(), 2u);
}

// DecodeHeader gives access to the query's id and accounts without building the items. It has to
// stop at the first item as well as at the end of the accounts, or in the second case the item's
// 54=X~ would end up in the account list.
TEST(OrderQuery, DecodeHeaderStopsBeforeTheItems)
{
    const struct {
        const char* body;
        QStringList accts;
    } cases[] = {
        {"234=Q~54=A1~54=B2~24=20~25=12~54=X~26=12~", {"A1", "B2"}},
        {"234=Q~25=12~54=X~26=12~", {}}, // no accounts: the items' accounts stay out
    };
    for (const auto& c : cases) {
        auto base = MakeReceivedMsg(TextFrame(MsgTypes::OrderQueryRplyMsg, c.body));
        ASSERT_TRUE(base);
        COrderQueryRplyMsg m(*base);
        EXPECT_TRUE(m.DecodeHeader());
        EXPECT_EQ(m.m_Id, "Q");
        EXPECT_EQ(m.m_AcctList, c.accts) << c.body;
        EXPECT_TRUE(m.m_OrderUpdateList.empty());
    }
    auto base = MakeReceivedMsg(TextFrame(MsgTypes::TradeQueryRplyMsg, "106=D~54=A1~24=20~"));
    CTradeQueryRplyMsg t(*base);
    EXPECT_TRUE(t.DecodeHeader());
    EXPECT_EQ(t.m_Date, "D");
    EXPECT_EQ(t.m_AcctList, QStringList{"A1"});
}

// The two lists are filled and checked apart from the table, because ExpectUnset is given only the
// table.
TEST(OrderQuery, ResetClearsFieldsAndLists)
{
    CTradeQueryRplyMsg t;
    FillAll(t, CTradeQueryRplyMsg::Table());
    t.m_AcctList = {"A1"};
    t.m_TradeUpdateList.push_back(std::make_unique<CTradeUpdateItem>());
    t.Reset();
    ExpectUnset(t, CTradeQueryRplyMsg::Table());
    EXPECT_TRUE(t.m_AcctList.isEmpty());
    EXPECT_TRUE(t.m_TradeUpdateList.empty());
}

TEST(OrderQuery, AccountListIsBounded)
{
    QByteArray body;
    // The <= is intended: it writes one account more than the limit.
    for (int i = 0; i <= MsgBody::MaxListItems; ++i)
        body += "54=A~";
    // The entry past the limit fails the decode. The list stops at exactly MaxListItems, so a long
    // body cannot make it grow further.
    auto m = ReceiveAs<COrderQueryRplyMsg>(TextFrame(MsgTypes::OrderQueryRplyMsg, body), false);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->m_AcctList.size(), MsgBody::MaxListItems);
}
