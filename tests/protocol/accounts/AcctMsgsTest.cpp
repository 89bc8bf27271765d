// Account items, account group entries, account request and reply.
#include "protocol/MsgTestUtil.h"

#include "protocol/admin/AcctGroupIdItem.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/framework/FieldTable.h"

using namespace MsgTest;

TEST(AcctGroupIdItem, FieldsInOrderAndBack)
{
    CAcctGroupIdItem g;
    QByteArray out;
    EXPECT_EQ(g.Encode(out), 0);
    g.m_Acct = "A1";
    g.m_Description = "d";
    g.m_GroupId = "G";
    g.m_BoGroupId = "BG";
    // The same number goes into m_NetLiq and m_Equity to show two precisions: 12 significant
    // digits give 1234567.89123, 10 give 1234567.891.
    g.m_NetLiq = 1234567.891234;
    g.m_MaintExcess = -1;
    g.m_SeqNo = 9;
    g.m_CommName = "C";
    g.m_Equity = 1234567.891234;
    g.m_SMA = 0.5;
    g.m_CashAvailable = 2;
    const int n = g.Encode(out);
    EXPECT_EQ(n, out.size());
    EXPECT_EQ(out, QByteArray("54=A1~32=d~204=G~292=BG~321=1234567.89123~687=-1~55=9~339=C~363=1234567.891~693=0.5~"
                              "694=2~"));
    // Either end tag closes the entry, and the value after it need not be the entry's own code, as
    // 26=1~ shows.
    for (const char* close : {"657=40~", "26=40~", "26=1~"}) {
        CAcctGroupIdItem back;
        const QByteArray text = out + "999=x~" + close + "54=next~";
        // 54=next~ is 8 bytes long and belongs to whatever follows, so the count stops right
        // before it. The unknown tag 999 is skipped but counted.
        EXPECT_EQ(DecodeItem(back, text), int(text.size() - 8)) << close;
        EXPECT_EQ(back.m_Acct, "A1");
        EXPECT_EQ(back.m_BoGroupId, "BG");
        // The digits beyond the twelfth were dropped in writing, so the value read back is the
        // rounded one and not 1234567.891234.
        EXPECT_EQ(back.m_NetLiq, 1234567.89123);
        EXPECT_EQ(back.m_SeqNo, 9);
    }
    CAcctGroupIdItem partial;
    EXPECT_EQ(DecodeItem(partial, "54=A2~292=X~"), 12);
    EXPECT_EQ(partial.m_BoGroupId, "X");
    // A tag of seven digits is malformed and fails the Decode, unlike the unknown but well-formed
    // 999 above.
    EXPECT_EQ(DecodeItem(partial, "54=A2~1234567=1~"), -1);
}

namespace {

// The tags of a field text, in order.
QList<int> TagsOf(const QByteArray& text)
{
    QList<int> tags;
    const char* p = text.constData();
    const char* end = p + text.size();
    MsgField f;
    // ParseMsgField gives the length of the field it read, which moves p to the next one. A result
    // of 0 or less ends the walk, at the end of the text or at a field that cannot be read.
    for (int n; (n = ParseMsgField(p, end, f)) > 0; p += n)
        tags.append(f.tag);
    return tags;
}

} // namespace

TEST(AcctItem, NewItemWritesNothing)
{
    CAcctItem a;
    QByteArray out;
    // Some unset values are neither zero nor empty: USD, -1, 'N' and 'E' below. They must be left
    // out as well, or a new item would not come to 0 bytes.
    EXPECT_EQ(a.Encode(out), 0);
    EXPECT_EQ(a.m_BaseCurrency, "USD");
    EXPECT_EQ(a.m_ShortSaleEnforcement, -1);
    EXPECT_EQ(a.m_MaxLossAction, 'N');
    EXPECT_EQ(a.m_Instrument, 'E');
}

TEST(AcctItem, EveryFieldInEncodeOrder)
{
    CAcctItem a;
    const auto& defs = CAcctItem::Table().Defs();
    // The values are chosen to differ from the unset ones, since a field left at its unset value
    // would be missing from the tag list.
    for (const auto& d : defs) {
        switch (d.kind) {
        case FieldKind::Text: d.Ref<QString>(&a) = "t"; break;
        case FieldKind::Int: d.Ref<qint32>(&a) = 2; break;
        case FieldKind::UInt: d.Ref<quint32>(&a) = 2; break;
        case FieldKind::Char: d.Ref<char>(&a) = 'Z'; break;
        case FieldKind::Double: d.Ref<double>(&a) = 2.5; break;
        case FieldKind::Flag: d.Ref<bool>(&a) = true; break;
        case FieldKind::TextList: break;
        }
    }
    QByteArray out;
    a.Encode(out);
    // This is the order on the wire and it is not ascending: 339 comes before 165, and 425 after
    // 448.
    const QList<int> order = {54,  32,  204, 160, 200, 67,  164, 84,  626, 180, 301, 339, 165, 166, 167, 168, 169, 170,
                              493, 494, 495, 496, 497, 498, 242, 245, 290, 291, 292, 293, 299, 321, 687, 341, 342, 343,
                              344, 345, 363, 308, 50,  386, 387, 55,  397, 646, 398, 400, 401, 402, 403, 434, 446, 447,
                              448, 425, 648, 449, 649, 489, 520, 536, 538, 539, 540, 541, 577, 586, 587, 588, 650, 589,
                              603, 604, 610, 647, 627, 488, 628, 629, 630, 631, 632, 633, 645, 658, 693, 694};
    EXPECT_EQ(TagsOf(out), order);
    CAcctItem back;
    EXPECT_EQ(DecodeItem(back, out + "26=21~"), out.size() + 6);
    QByteArray again;
    back.Encode(again);
    EXPECT_EQ(again, out);
    CAcctItem copy;
    // Assignment from the decoded item and then copy construction of a temporary are both covered.
    // A member missed by either would be missing from the copied bytes.
    copy = back;
    QByteArray copied;
    CAcctItem(copy).Encode(copied);
    EXPECT_EQ(copied, out);
}

TEST(AcctItem, UnsetRules)
{
    // Each setter is a lambda without captures, which converts to the plain function pointer. The
    // cases show that an action is left out for both 'N' and 0, and that the currency is compared
    // with its case, so usd is written. An emptied currency is left out, and a new item on the
    // receiving side then keeps USD.
    struct Case {
        const char* name;
        void (*set)(CAcctItem&);
        QByteArray text;
    } cases[] = {
        {"enforcement 0", [](CAcctItem& a) { a.m_ShortSaleEnforcement = 0; }, "180=0~"},
        {"enforcement -1", [](CAcctItem& a) { a.m_LongSaleEnforcement = -1; }, ""},
        {"enforcement below -1", [](CAcctItem& a) { a.m_LongSaleEnforcement = -3; }, ""},
        {"action N", [](CAcctItem& a) { a.m_MaxLossAction = 'N'; }, ""},
        {"action 0", [](CAcctItem& a) { a.m_MaxLossAction = 0; }, ""},
        {"action Y", [](CAcctItem& a) { a.m_MinBalAction = 'Y'; }, "401=Y~"},
        {"currency USD", [](CAcctItem& a) { a.m_BaseCurrency = "USD"; }, ""},
        {"currency usd", [](CAcctItem& a) { a.m_BaseCurrency = "usd"; }, "577=usd~"},
        {"currency empty", [](CAcctItem& a) { a.m_BaseCurrency.clear(); }, ""},
        {"12 digits", [](CAcctItem& a) { a.m_NetLiq = 1234567.891234; }, "321=1234567.89123~"},
        {"10 digits", [](CAcctItem& a) { a.m_Equity = 1234567.891234; }, "363=1234567.891~"},
        {"flags", [](CAcctItem& a) { a.m_PassThru = a.m_HardToBorrow = a.m_CarryOverPosition = true; },
         "170=1~242=1~291=1~"},
    };
    for (const auto& c : cases) {
        // A new item for each case, so the text shows the effect of one setter alone.
        CAcctItem a;
        c.set(a);
        QByteArray out;
        a.Encode(out);
        EXPECT_EQ(out, c.text) << c.name;
    }
}

TEST(AcctItem, DecodeFlagsAndEnds)
{
    CAcctItem a;
    // Four fields of 6 bytes make 24. 657=0~ ends the item, so 54=x~ is not read and m_Acct stays
    // empty.
    EXPECT_EQ(DecodeItem(a, "170=0~291=0~242=1~657=0~54=x~"), 24);
    // 170=0~ turns its flag off, but 291=0~ still yields true: for that tag being present is
    // enough.
    EXPECT_FALSE(a.m_PassThru);
    EXPECT_TRUE(a.m_HardToBorrow);
    EXPECT_TRUE(a.m_CarryOverPosition);
    EXPECT_EQ(a.m_BaseCurrency, "USD");
    EXPECT_EQ(a.m_ShortSaleEnforcement, -1);
    EXPECT_TRUE(a.m_Acct.isEmpty());
    // The same item is decoded into again, and 170=1~ replaces the false from the first text.
    EXPECT_EQ(DecodeItem(a, "170=1~26=3~"), 11);
    EXPECT_TRUE(a.m_PassThru);
    EXPECT_EQ(DecodeItem(a, "54=A~170="), -1);
}

TEST(AcctRqst, FirstAndFollowUpRequests)
{
    CAcctRqstMsg r;
    r.m_Station = "DESK4";
    r.m_Flags = 1;
    // The length 000057 counts what follows the first two fields: 15 + 6 + 10 + 6 + 5 + 9 + 6
    // bytes. The last account and the record count are still unset and do not appear.
    EXPECT_EQ(EncodeOf(r), QByteArray("1=000057~2=0048~267=0000000000~266=1~3=DESK4-S~690=1~12=1~34=DESK4~299=1~"));
    r.m_LastAcct = "A99";
    r.m_RecordCnt = 500;
    r.m_Acct = "A1";
    // The wire order is fixed by the class: 54 goes second although m_Acct was set last.
    auto back = RoundTripExpecting(r, BodyOf, "34=DESK4~54=A1~299=1~691=A99~128=500~");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->m_LastAcct, "A99");
    EXPECT_EQ(back->m_RecordCnt, 500);
}

TEST(AcctRply, AccountsThenGroupEntries)
{
    // The bytes are pinned for the plain form only; the compressed form is checked through the
    // round trip.
    for (bool compressed : {false, true}) {
        CAcctRplyMsg m;
        m.m_Compressed = compressed;
        m.m_Station = "DESK4";
        m.m_Flags = 2;
        m.m_LastAcct = "A2";
        m.m_items = {new CAcctItem, new CAcctItem};
        m.m_items[0]->m_Acct = "A1";
        m.m_items[1]->m_Acct = "A2";
        m.m_items[1]->m_ShortSaleEnforcement = 0;
        m.m_groupItems = {new CAcctGroupIdItem};
        m.m_groupItems[0]->m_Acct = "A1";
        m.m_groupItems[0]->m_BoGroupId = "BG";
        const QByteArray frame = EncodeOf(m);
        if (!compressed) {
            // Accounts stand between 25=21~ and 26=21~, group entries between 656=40~ and 657=40~,
            // and all accounts come before the first group entry.
            EXPECT_EQ(BodyOf(frame), QByteArray("34=DESK4~299=2~691=A2~25=21~54=A1~26=21~25=21~54=A2~180=0~26=21~"
                                                "656=40~54=A1~292=BG~657=40~"));
        }
        auto back = RoundTrip(m);
        ASSERT_TRUE(back);
        ASSERT_EQ(back->m_items.size(), 2);
        EXPECT_EQ(back->GetFirstItem()->m_Acct, "A1");
        EXPECT_EQ(back->GetNextItem()->m_ShortSaleEnforcement, 0);
        // Past the last item the walk gives null, which is how a caller's loop ends.
        EXPECT_EQ(back->GetNextItem(), nullptr);
        ASSERT_EQ(back->m_groupItems.size(), 1);
        EXPECT_EQ(back->m_groupItems[0]->m_BoGroupId, "BG");
        EXPECT_EQ(back->m_RecordCnt, 0);
    }
}

TEST(AcctRply, ItemsOfOtherKindsAreNotTheReplysFields)
{
    bool ok = false;
    // The position entry (25=17~) and the group entry with code 21 are skipped, so POS and G do
    // not replace OWN. The account is closed by 657 and the group entry by 26, and 34=S~ after
    // them is again the reply's own field.
    auto m = Receive<CAcctRplyMsg>(
        TextFrame(MsgTypes::AcctRplyMsg, "54=OWN~25=17~54=POS~26=17~656=21~54=G~657=21~25=21~54=A1~657=21~656=40~54=A1~26=40~34=S~"),
        &ok);
    ASSERT_TRUE(m);
    EXPECT_TRUE(ok);
    EXPECT_EQ(m->m_Acct, "OWN");
    EXPECT_EQ(m->m_Station, "S");
    ASSERT_EQ(m->m_items.size(), 1); // ended by EndListItem2
    EXPECT_EQ(m->m_items[0]->m_Acct, "A1");
    ASSERT_EQ(m->m_groupItems.size(), 1); // ended by EndListItem
}

TEST(AcctRply, GroupEntriesAloneAndFailures)
{
    auto m = ReceiveAs<CAcctRplyMsg>(TextFrame(MsgTypes::AcctRplyMsg, "656=40~54=A1~657=40~"));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->GetFirstItem(), nullptr);
    EXPECT_EQ(m->m_groupItems.size(), 1);

    // An empty value fails the reply in an account, in a group entry, and also inside a position
    // entry that the reply would otherwise skip.
    const QByteArray bad[] = {"25=21~54=A1~26=21~25=21~54=~26=21~", "656=40~321=~657=40~", "25=17~54=~26=17~"};
    for (const auto& body : bad) {
        SCOPED_TRACE(body.constData());
        m = ReceiveAs<CAcctRplyMsg>(TextFrame(MsgTypes::AcctRplyMsg, body), false);
        ASSERT_TRUE(m);
    }
    // This looks at the message of the last body, whose position entry adds nothing to the account
    // list.
    EXPECT_EQ(m->m_items.size(), 0);
}
