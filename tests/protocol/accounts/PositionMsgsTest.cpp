// Position items, requests, replies, updates and the position file.
#include "protocol/MsgTestUtil.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "protocol/framework/FieldTable.h"
#include "protocol/accounts/PositionMsgs.h"

using namespace MsgTest;

namespace {

// Gives a new item that the caller has to own, through a unique_ptr or a message's item list. Each
// field gets a value that is written, so one left out of Encode or the copy shows up.
CPositionItem* FullItem(const char* acct)
{
    auto* i = new CPositionItem;
    i->m_Instrument = 'O';
    i->m_Acct = acct;
    i->m_Sym = "XYZ";
    i->m_SharesBot = 100;
    i->m_SharesSld = 50;
    i->m_TicketsBot = 2;
    i->m_TicketsSld = 1;
    i->m_DollarsBot = 12345.678901234;
    i->m_DollarsSld = 1234.5;
    i->m_Real = -250.75;
    i->m_PositionCost = 3;
    i->m_DayPositionCost = 4;
    i->m_RecordId = 7;
    i->m_OpeningPosition = -10;
    i->m_DayOpeningPos = 11;
    i->m_ClosePrice = 0.1;
    i->m_SharesSldLong = 30;
    i->m_SharesSldShort = 20;
    i->m_TicketsSldLong = 1;
    i->m_TicketsSldShort = 1;
    i->m_DollarsSldLong = 5;
    i->m_DollarsSldShort = 6;
    i->m_Locate = 500;
    // The source text is UTF-8, but on the wire each of these letters takes one byte: F6 for ö and
    // E9 for é.
    i->m_LocateBroker = QString::fromUtf8("Brökér");
    i->m_MarkToMkt = 1.5;
    i->m_MarginReq = 2.5;
    i->m_MarginRelease = 3.5;
    i->m_Flags = 4;
    return i;
}

} // namespace

TEST(PositionItem, EncodeOrderAndPrecision)
{
    std::unique_ptr<CPositionItem> i(FullItem("A1"));
    QByteArray out;
    const int n = i->Encode(out);
    EXPECT_EQ(n, out.size());
    // 12345.678901234 is cut to 12 significant digits. The order is again the class's own, with
    // 450 ahead of 157. The hex escapes need no splitting of the literal, because the k and r
    // after them are not hex digits.
    EXPECT_EQ(out, QByteArray("54=A1~29=XYZ~152=100~153=50~154=2~155=1~158=12345.6789012~159=1234.5~156=-250.75~"
                              "450=11~157=3~451=4~70=7~194=-10~46=0.1~247=30~248=20~249=1~250=1~251=5~252=6~578=500~"
                              "444=Br\xF6k\xE9r~308=O~533=1.5~561=2.5~596=3.5~299=4~"));
    CPositionItem back;
    const QByteArray text = out + "26=17~";
    EXPECT_EQ(DecodeItem(back, text), text.size());
    EXPECT_EQ(back.m_LocateBroker, i->m_LocateBroker);
    EXPECT_EQ(back.m_Instrument, 'O');
    // The rounded value is expected here. Encoding it again gives the same digits, which is why
    // the second text can equal the first.
    EXPECT_EQ(back.m_DollarsBot, 12345.6789012);
    QByteArray again;
    back.Encode(again);
    EXPECT_EQ(again, out);

    CPositionItem empty;
    out.clear();
    EXPECT_EQ(empty.Encode(out), 0);
}

TEST(PositionItem, DecodeCases)
{
    // The results are byte counts with the end field included: 6 + 7 + 8 + 6 = 27 for the plain
    // case, 6 more for the skipped 999=q~, and 21 when no end field comes. An end value other than
    // 17 is accepted too.
    struct Case {
        const char* name;
        QByteArray text;
        int result;
    } cases[] = {
        {"plain", "54=A1~29=XYZ~152=100~26=17~54=B~", 27},
        {"any end value, unknown tag skipped", "54=A1~29=XYZ~999=q~152=100~26=99~", 33},
        {"no end field", "54=A1~29=XYZ~152=100~", 21},
        {"empty value", "54=A1~29=~26=17~", -1},
        {"long tag", "54=A1~1234567=1~26=17~", -1},
    };
    for (const auto& c : cases) {
        CPositionItem i;
        EXPECT_EQ(DecodeItem(i, c.text), c.result) << c.name;
        // After a failure the item may be filled in part, so its fields are not checked.
        if (c.result < 0) continue;
        EXPECT_EQ(i.m_Acct, "A1") << c.name;
        EXPECT_EQ(i.m_Sym, "XYZ") << c.name;
        EXPECT_EQ(i.m_SharesBot, 100) << c.name;
        EXPECT_EQ(i.m_SharesSld, 0) << c.name;
        EXPECT_EQ(i.m_Instrument, 'E') << c.name;
    }
}

TEST(PositionItem, ResetAndCopy)
{
    std::unique_ptr<CPositionItem> i(FullItem("A1"));
    CPositionItem copy(*i);
    QByteArray a, b;
    i->Encode(a);
    copy.Encode(b);
    EXPECT_EQ(a, b);
    i->Reset();
    a.clear();
    // A count of 0 shows that Reset put every written field back to its unset value, with
    // m_Instrument back at 'E' and not at zero.
    EXPECT_EQ(i->Encode(a), 0);
    EXPECT_EQ(i->m_Instrument, 'E');
}

TEST(PositionRqst, DefaultsAndFirstPage)
{
    CPositionRqstMsg r;
    r.m_Station = "DESK4";
    // An unset request type, record id and record count are left out. The length is 15 + 6 + 10 +
    // 6 + 5 + 9 = 51.
    EXPECT_EQ(EncodeOf(r), QByteArray("1=000051~2=0036~267=0000000000~266=1~3=DESK4-S~690=1~12=1~34=DESK4~"));
    r.m_RecordCnt = 1000;
    EXPECT_EQ(BodyOf(EncodeOf(r)), QByteArray("34=DESK4~128=1000~"));
    r.m_RqstType = 'B';
    r.m_RecordId = 52;
    r.m_Acct = "A1";
    r.m_Sym = "XYZ";
    auto back = RoundTripExpecting(r, BodyOf, "34=DESK4~54=A1~29=XYZ~127=B~70=52~128=1000~");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->m_RqstType, 'B');
    EXPECT_EQ(back->m_RecordCnt, 1000);
    EXPECT_EQ(back->m_RecordId, 52);
    EXPECT_TRUE(back->m_Compressed);
}

TEST(PositionRqst, ReceivedFieldsAndMalformed)
{
    // Only the first character of Bx is kept for a character field. 27=3~ is not stored as a plain
    // value but shows up as reason 3 of the message.
    auto r = ReceiveAs<CPositionRqstMsg>(TextFrame(MsgTypes::PositionRqstMsg, "127=Bx~128=1000~70=52~27=3~"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->m_RqstType, 'B');
    EXPECT_EQ(r->m_RecordCnt, 1000);
    EXPECT_EQ(r->m_RecordId, 52);
    EXPECT_TRUE(r->HasReason(3));
    EXPECT_EQ(r->m_Station, "");
    // 128~ has no equals sign and fails the Decode. The station read before it stays in the
    // message.
    r = ReceiveAs<CPositionRqstMsg>(TextFrame(MsgTypes::PositionRqstMsg, "34=S~128~"), false);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->m_Station, "S");
}

TEST(PositionRply, ItemsInOrderAndRoundTrip)
{
    for (bool compressed : {false, true}) {
        CPositionRplyMsg m;
        m.m_Compressed = compressed;
        m.m_Station = "DESK4";
        m.m_RqstType = 'B';
        m.m_RqstRecordId = 5;
        m.m_RqstRecordCnt = 1000;
        m.m_FileName = "pos.tmp";
        m.m_items = {FullItem("A1"), new CPositionItem};
        m.m_items[1]->m_Acct = "A2";
        const QByteArray frame = EncodeOf(m);
        if (!compressed) {
            QByteArray first;
            m.m_items[0]->Encode(first);
            // The first item's text is taken from its own Encode, pinned in an earlier test, so
            // this check is about the header fields, the order of items and the 25=17~ and 26=17~
            // around each.
            EXPECT_EQ(BodyOf(frame),
                      "34=DESK4~127=B~229=5~130=1000~233=pos.tmp~25=17~" + first + "26=17~25=17~54=A2~26=17~");
        }
        auto back = RoundTrip(m);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->m_FileName, "pos.tmp");
        EXPECT_EQ(back->m_RqstRecordCnt, 1000);
        ASSERT_EQ(back->m_items.size(), 2);
        EXPECT_EQ(back->GetFirstItem()->m_Acct, "A1");
        EXPECT_EQ(back->GetNextItem()->m_Acct, "A2");
        EXPECT_EQ(back->GetNextItem(), nullptr);
        // GetFirstItem starts the walk again, even after it has run past the end.
        EXPECT_EQ(back->GetFirstItem()->m_Acct, "A1");
    }
}

TEST(PositionRply, EmptyCompressedReplyGoesPlain)
{
    CPositionRplyMsg m;
    m.m_Compressed = true;
    // The flag asks for compression, but with no items the frame stays plain. No 3= field appears
    // either, as no station is set.
    EXPECT_EQ(EncodeOf(m), QByteArray("1=000032~2=0037~267=0000000000~266=1~690=1~12=1~"));
    auto back = ReceiveAs<CPositionRplyMsg>(EncodeOf(m));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetFirstItem(), nullptr);
    // Fields absent from the frame keep their unset values, here the largest signed 32-bit integer
    // and, for the type, '>'.
    EXPECT_EQ(back->m_RqstRecordCnt, 2147483647);
    EXPECT_EQ(back->m_RqstType, '>');
}

TEST(PositionRply, AnyItemCodeAndFailingItem)
{
    // This reply takes an entry of any code as a position, here 99, where the account reply skips
    // codes it does not know. 54=R~ after the end field is the reply's own account.
    auto m = ReceiveAs<CPositionRplyMsg>(TextFrame(MsgTypes::PositionRplyMsg, "34=S~25=99~54=A1~26=99~54=R~"));
    ASSERT_TRUE(m);
    ASSERT_EQ(m->m_items.size(), 1);
    EXPECT_EQ(m->m_items[0]->m_Acct, "A1");
    EXPECT_EQ(m->m_Acct, "R");

    // The second item fails on its empty account. Decode reports false, but the item finished
    // before it stays in the list.
    m = ReceiveAs<CPositionRplyMsg>(TextFrame(MsgTypes::PositionRplyMsg, "25=17~54=A1~26=17~25=17~54=~26=17~"), false);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->m_items.size(), 1);
}

TEST(PositionRply, ListIsBounded)
{
    CPositionRplyMsg big;
    big.m_Compressed = true;
    // The loop runs up to and including the limit, so the list holds one item too many.
    for (int i = 0; i <= MsgBody::MaxListItems; ++i)
        big.m_items.append(new CPositionItem);
    auto m = ReceiveAs<CPositionRplyMsg>(EncodeOf(big), false);
    ASSERT_TRUE(m);
    // The items up to the limit are kept and only the one beyond it is refused, with Decode
    // reporting false.
    EXPECT_EQ(m->m_items.size(), MsgBody::MaxListItems);
}

TEST(PositionRply, FileIsReadOnlyFromTheWorkingDirectory)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    CPositionRplyMsg m;
    m.m_Station = "DESK4";
    m.m_items = {FullItem("A1")};
    QFile f(dir.filePath("pos123.tmp"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(EncodeOf(m));
    // Closing writes out the buffered bytes, so the copy and the read below find the whole frame.
    f.close();
    ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
    // The copy is a readable position file, so when sub/inner.tmp is refused it is for its name
    // and not for its content.
    QFile::copy(f.fileName(), dir.filePath("sub/inner.tmp"));

    auto read = CPositionRplyMsg::ReadPositionFile(dir.path(), "pos123.tmp");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->m_Station, "DESK4");
    ASSERT_EQ(read->m_items.size(), 1);
    EXPECT_EQ(read->m_items[0]->m_Acct, "A1");

    // Names with either kind of slash, a drive letter or a full path are refused, as are the empty
    // name and the two dot names. The full path points at the very file that was read above by its
    // bare name.
    const QString refused[] = {"",
                               ".",
                               "..",
                               "sub/inner.tmp",
                               "../pos123.tmp",
                               dir.filePath("pos123.tmp"),
                               "sub\\inner.tmp",
                               "C:pos123.tmp",
                               "/etc/passwd"};
    for (const QString& name : refused) {
        EXPECT_FALSE(CPositionRplyMsg::IsBareFileName(name)) << name.toStdString();
        EXPECT_FALSE(CPositionRplyMsg::ReadPositionFile(dir.path(), name)) << name.toStdString();
    }
    // A bare name passes the name rule, but a file that does not exist still gives null.
    EXPECT_FALSE(CPositionRplyMsg::ReadPositionFile(dir.path(), "missing.tmp"));

    QFile other(dir.filePath("other.tmp"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    // The content is a well-formed frame of a position request. The reader gives null for a
    // message of another type.
    CPositionRqstMsg wrongType;
    other.write(EncodeOf(wrongType));
    other.close();
    EXPECT_FALSE(CPositionRplyMsg::ReadPositionFile(dir.path(), "other.tmp"));
}

TEST(PositionMsg, ObjectPrecisionAndRoundTrip)
{
    CPositionMsg m;
    m.m_Acct = "A1";
    m.m_DollarsBot = 12345.678901234;
    m.m_DollarsSldLong = 12345.678901234;
    m.m_LocateBroker = QString::fromUtf8("Brökér");
    m.m_Instrument = 'O';
    const QByteArray frame = EncodeOf(m);
    // The first 16 bytes are the length and type fields, 9 + 7. The same number is written with 10
    // digits for 158 and with 12 for 251, and the instrument stands in the routing part, before
    // 12=1~.
    EXPECT_EQ(frame.mid(16),
              QByteArray("3=A1~308=O~690=1~12=1~54=A1~158=12345.6789~251=12345.6789012~444=Br\xF6k\xE9r~"));
    auto back = RoundTrip(m);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->m_LocateBroker, m.m_LocateBroker);
    EXPECT_EQ(back->m_Instrument, 'O');
    // Reset clears the position fields only, so an object used again must have its instrument set
    // anew.
    back->Reset();
    EXPECT_TRUE(back->m_Acct.isEmpty());
    EXPECT_EQ(back->m_DollarsBot, 0);
    EXPECT_EQ(back->m_Instrument, 'O'); // the routing part is not the update's own
}
