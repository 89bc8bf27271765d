// Log entries, log list requests and replies, acknowledgements.
#include <gtest/gtest.h>

#include "protocol/session/LogMsgs.h"
#include "protocol/MsgTestUtil.h"

using namespace MsgTest;

TEST(LogMsgs, DefaultLogMsgWithAccount)
{
    CLogMsg m;
    m.m_Acct = "ACC1";
    // One account yields two fields: 3=ACC1 ahead of 12=1, the end of the routing part, and
    // 54=ACC1 in the body. Tag 338 goes out with 127 although nothing here set it.
    const QByteArray out = EncodeExpecting(m, "3=ACC1~690=1~12=1~54=ACC1~338=127~");

    m.m_Time = "20240105093000";
    m.m_LogMsg = "ORDER PRICE CHANGED";
    m.m_Type = 'R';
    m.m_Side = 'B';
    m.m_Flags = LogFlags::Alert | LogFlags::FixApiAlert;
    m.m_MasterGroupId = "MG";
    m.m_Entitlement = 0;
    auto back = Receive<CLogMsg>(EncodeOf(m));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->m_Acct, "ACC1");
    EXPECT_EQ(back->m_LogMsg, "ORDER PRICE CHANGED");
    EXPECT_EQ(back->m_Type, 'R');
    EXPECT_EQ(back->m_Side, 'B');
    // The two flags combine to 5, so this also pins the numeric bits that travel in the message.
    EXPECT_EQ(back->m_Flags, 5);
    EXPECT_EQ(back->m_MasterGroupId, "MG");
    EXPECT_EQ(back->m_Entitlement, 127); // not written when 0: the receiver's default
}

TEST(LogMsgs, ListRequestIsSentPlainUnderTheCompressedMark)
{
    CLogListRqstMsg r;
    r.m_Station = "TRADER1";
    r.m_Date = "20240105";
    r.m_RqstType = '<';
    r.m_RecordCnt = 250;
    r.m_Origin = true;
    r.m_Instrument = 'A';
    const QByteArray out = EncodeOf(r);
    EXPECT_TRUE(out.startsWith("1=")) << out.constData();
    // The length and type fields take 9 + 7 = 16 bytes, so mid(16) starts at the body. Tags 267
    // and 266 carry the compression mark with a length of zero, and the fields after them are
    // plain text. The station appears twice, as 3=TRADER1-S for routing and as 34=TRADER1.
    EXPECT_EQ(out.mid(16), QByteArray("267=0000000000~266=1~3=TRADER1-S~308=A~690=1~12=1~34=TRADER1~106=20240105~"
                                      "127=<~128=250~84=1~"));
    EXPECT_EQ(out.mid(0, 16),
              QByteArray("1=") + QByteArray::number(out.size() - 16).rightJustified(6, '0') + "~2=0026~");

    // A received request stays a plain message at the workstation, but the class reads it.
    auto back = DecodeDirectAs<CLogListRqstMsg>(out);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->m_Station, "TRADER1");
    EXPECT_EQ(back->m_RqstType, '<');
    EXPECT_EQ(back->m_RecordCnt, 250);
    EXPECT_TRUE(back->m_Origin);
    auto plain = MakeReceivedMsg(out);
    const auto created = CreateMessageOfType(*plain);
    const auto& createdObject = *created;
    // typeid on a reference to a polymorphic object gives its real class, so a derived request
    // object would fail here, while a dynamic_cast to CBaseMsg would let it pass.
    EXPECT_EQ(typeid(createdObject), typeid(CBaseMsg));
}

TEST(LogMsgs, ReplyWithEntriesRoundTrips)
{
    // Both forms must give back the same entries. The literal bytes are compared for the plain
    // form only.
    for (bool compressed : {false, true}) {
        CLogListRplyMsg r;
        r.m_Compressed = compressed;
        r.m_Station = "TRADER1";
        r.m_RqstRecordCnt = 250;
        auto a = std::make_unique<CLogItem>();
        a->m_Acct = "A1";
        a->m_LogMsg = "first";
        a->m_RecordId = 11;
        a->m_Instrument = 'E';
        auto b = std::make_unique<CLogItem>();
        b->m_LogMsg = "second";
        b->m_Side = 'S';
        r.AddItem(std::move(a));
        r.AddItem(std::move(b));
        const QByteArray out = EncodeOf(r);
        if (!compressed) {
            // 25=10 opens an entry and 26=10 closes it. Fields left at their defaults are skipped:
            // the second entry has no account, record id or instrument.
            EXPECT_TRUE(out.endsWith("34=TRADER1~130=250~25=10~54=A1~105=first~70=11~308=E~26=10~"
                                     "25=10~105=second~58=S~26=10~"));
        }
        bool ok = false;
        auto back = Receive<CLogListRplyMsg>(out, &ok);
        ASSERT_TRUE(back && ok);
        EXPECT_EQ(back->m_Station, "TRADER1");
        EXPECT_EQ(back->m_RqstRecordCnt, 250);
        CLogItem* first = back->GetFirstItem();
        ASSERT_TRUE(first);
        EXPECT_EQ(first->m_LogMsg, "first");
        EXPECT_EQ(first->m_RecordId, 11);
        EXPECT_EQ(first->m_Instrument, 'E');
        // GetNextItem goes on from the entry GetFirstItem gave, so the order of these calls
        // matters. Past the last entry it gives null, and stays there when called again.
        CLogItem* second = back->GetNextItem();
        ASSERT_TRUE(second);
        EXPECT_EQ(second->m_LogMsg, "second");
        EXPECT_EQ(second->m_Side, 'S');
        EXPECT_EQ(back->GetNextItem(), nullptr);
        EXPECT_EQ(back->GetNextItem(), nullptr);
        CLogItem copy = *first;
        EXPECT_EQ(copy.m_Acct, "A1");
    }
}

TEST(LogMsgs, EmptyRepliesAndEntries)
{
    CLogListRplyMsg empty;
    empty.m_Compressed = true;
    // The body is 15 + 6 + 6 + 5 = 32 bytes, which is the length checked on the next line.
    const QByteArray out = EncodeExpecting(empty, "267=0000000000~266=1~690=1~12=1~");
    EXPECT_EQ(out.mid(0, 16), QByteArray("1=000032~2=0027~"));
    EXPECT_EQ(empty.GetFirstItem(), nullptr);

    CLogListRplyMsg one;
    one.AddItem(std::make_unique<CLogItem>());
    const QByteArray frame = EncodeOf(one);
    // An entry with nothing set is still written as its pair of markers, and the receiver counts
    // it as one entry.
    EXPECT_TRUE(frame.endsWith("12=1~25=10~26=10~"));
    auto back = Receive<CLogListRplyMsg>(frame);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->GetItemCount(), 1);
    EXPECT_TRUE(back->GetFirstItem()->m_LogMsg.isEmpty());
    EXPECT_EQ(back->GetFirstItem()->m_RecordId, 0);
}

TEST(LogMsgs, MalformedEntryKeepsTheEntriesBefore)
{
    CLogListRplyMsg r;
    auto a = std::make_unique<CLogItem>();
    a->m_LogMsg = "kept";
    r.AddItem(std::move(a));
    QByteArray out = EncodeOf(r);
    out.append("25=10~105=~26=10~"); // an empty value is malformed
    // The six length digits start at offset 2. They must match the longer body, so that the empty
    // value is what fails the decode and not a wrong frame length.
    out.replace(2, 6, QByteArray::number(out.size() - 16).rightJustified(6, '0'));
    auto back = ReceiveAs<CLogListRplyMsg>(out, false);
    ASSERT_TRUE(back);
    // The entry being read when the error came is not added to the list.
    ASSERT_EQ(back->GetItemCount(), 1);
    EXPECT_EQ(back->GetFirstItem()->m_LogMsg, "kept");
}

TEST(AckMsg, FieldsAndDbsNo)
{
    CAckMsg a;
    a.m_Acct = "ACC1";
    EXPECT_EQ(EncodeOf(a).mid(16), QByteArray("3=ACC1~690=1~12=1~54=ACC1~"));
    a.m_LmtPrice = 12.5;
    a.m_MsgConfirm = 'Y';
    a.m_DbsNo = 7;
    // CAckMsg has an m_DbsNo of its own that hides the one in CBaseMsg, so the base field needs
    // the qualified name. Both use tag 239: the 3 is written before 12=1 and the 7 after it, and
    // the position tells the reader which field to fill.
    a.CBaseMsg::m_DbsNo = 3;
    a.m_ClOrdId = "C-1";
    a.m_OrderRecordId = 42;
    const QByteArray out = EncodeOf(a);
    EXPECT_TRUE(out.contains("239=3~12=1~")) << out.constData();
    EXPECT_TRUE(out.endsWith("54=ACC1~56=C-1~108=42~230=Y~239=7~62=12.5~")) << out.constData();
    auto back = Receive<CAckMsg>(out);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->CBaseMsg::m_DbsNo, 3u);
    EXPECT_EQ(back->m_DbsNo, 7);
    EXPECT_EQ(back->m_MsgConfirm, 'Y');
    EXPECT_DOUBLE_EQ(back->m_LmtPrice, 12.5);
    EXPECT_EQ(back->m_ClOrdId, "C-1");
    EXPECT_EQ(back->m_OrderRecordId, 42);

    CAckMsg routingOnly;
    routingOnly.CBaseMsg::m_DbsNo = 3;
    auto back2 = Receive<CAckMsg>(EncodeOf(routingOnly));
    ASSERT_TRUE(back2);
    // A 239 in the routing part must not spill over into the acknowledgement's own field.
    EXPECT_EQ(back2->m_DbsNo, 0);

    QByteArray bad = out;
    // The good 62=12.5 is followed by a second 62 without a value. The decode reports failure, but
    // fields read earlier, such as the account, remain in the message.
    bad.append("62=~");
    bad.replace(2, 6, QByteArray::number(bad.size() - 16).rightJustified(6, '0'));
    auto partial = ReceiveAs<CAckMsg>(bad, false);
    ASSERT_TRUE(partial);
    EXPECT_EQ(partial->m_Acct, "ACC1");
}
