// Symbol lookup, futures symbol lists and symbol information.
#include "protocol/MsgTestUtil.h"
#include "protocol/marketinfo/SymbolMsgs.h"
#include "protocol/transport/ReceivedMsg.h"

using namespace MsgTest;

// Encode returns the number of bytes it wrote: 8 + 9 + 11 + 9 + 6 + 8 = 51 for the six fields.
// Another symbology is written only if it differs from Sym, and the comparison is case sensitive.
TEST(SymbolMsgs, SymItemFields)
{
    CSymItem item;
    item.m_Sym = "ESZ6";
    item.m_HyperSym = "ESZ6"; // same as Sym: not written
    item.m_ActivSym = "esz6"; // differs in case only: written
    item.m_CompanyName = "E-mini";
    item.m_TickInc = 0.25;
    item.m_Decimals = 2;
    item.m_MarginMulti = 0.3;
    item.m_MarginPct = 0; // zero: not written
    QByteArray out;
    EXPECT_EQ(item.Encode(out), 51);
    EXPECT_EQ(out, QByteArray("29=ESZ6~384=esz6~275=E-mini~380=0.25~381=2~591=0.3~"));

    CSymItem back;
    EXPECT_EQ(back.Decode(out.constData(), out.constData() + out.size()), out.size());
    // This was not on the wire. Decoding Sym also fills the other symbologies, which is what
    // allows the encoder to leave out an equal one.
    EXPECT_EQ(back.m_HyperSym, "ESZ6");
    EXPECT_EQ(back.m_ActivSym, "esz6");
    EXPECT_EQ(back.m_TickInc, 0.25);
    EXPECT_EQ(back.m_MarginMulti, 0.3);
    // A field missing from the record keeps its default.
    EXPECT_EQ(back.m_PointValue, 0.0);
}

// Field order matters when reading. X and Y are stored first, then 29=IBM replaces both, and the
// later 384=Z replaces only its own member. An encoder must therefore write Sym before the
// symbologies that differ from it.
TEST(SymbolMsgs, SymOverwritesEarlierOtherSymbologies)
{
    const QByteArray rec = "383=X~384=Y~29=IBM~384=Z~26=29~99=after~";
    CSymItem item;
    // Decode stops right after the end field 26=29~ and returns that offset, so 99=after~ is left
    // for the caller.
    EXPECT_EQ(item.Decode(rec.constData(), rec.constData() + rec.size()), int(rec.indexOf("99=")));
    EXPECT_EQ(item.m_HyperSym, "IBM");
    EXPECT_EQ(item.m_ActivSym, "Z");
}

// The type is optional: while unset it adds nothing to the body. On reading, only the first
// character of the value counts, so SC gives S.
TEST(SymbolMsgs, LookupRequest)
{
    CSymLookupRqstMsg r;
    r.m_Text = "INTL";
    EncodeExpecting(r, "-QUOTES-", BodyOf, "94=INTL~");
    r.m_Type = 'C';
    EXPECT_EQ(BodyOf(EncodeOf(r)), QByteArray("94=INTL~300=C~"));

    auto back = Receive<CSymLookupRqstMsg>(TextFrame(MsgTypes::SymLookupRqstMsg, "94=A~300=SC~"));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->m_Type, 'S');
}

TEST(SymbolMsgs, LookupReplyRoundTrip)
{
    CSymLookupRplyMsg reply;
    reply.m_Text = "IB";
    reply.m_Type = 'S';
    for (const char* s : {"IBM", "IBKR"}) {
        auto item = std::make_unique<CSymItem>();
        item->m_Sym = s;
        item->m_CompanyName = QString("Company ") + s;
        // The list takes a raw pointer. Without release the unique_ptr would delete the item at
        // the end of this pass and leave the list with a dangling one.
        reply.m_Items.push_back(item.release());
    }
    const QByteArray out = EncodeOf(reply);
    // Compression was not requested by the test, so the mark shows that this reply compresses by
    // default.
    EXPECT_TRUE(out.contains("266=1~"));
    auto back = ReceiveAs<CSymLookupRplyMsg>(out);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->m_Text, "IB");
    EXPECT_EQ(back->m_Type, 'S');
    ASSERT_EQ(back->m_Items.size(), 2);
    EXPECT_EQ(back->m_Items.At(1)->m_Sym, "IBKR");
    EXPECT_EQ(back->m_Items.At(1)->m_CompanyName, "Company IBKR");
}

// Tag 29 has two meanings. Outside a record it adds to m_Sym, and between 25 and 26 it is the
// item's own symbol. The second case opens a record with 25=7~, so the number after 25 does not
// decide whether a record starts.
TEST(SymbolMsgs, FuturesListReading)
{
    const struct {
        const char* name;
        QByteArray body;
        QStringList syms;
        size_t items;
        bool ok;
    } cases[] = {
        {"symbols only", "29=ES~29=NQ~", {"ES", "NQ"}, 0, true},
        {"records only", "25=29~29=ESZ6~26=29~25=7~29=NQZ6~26=29~", {}, 2, true},
        {"both, item Sym kept in the item", "29=ES~25=29~29=ESZ6~26=29~29=NQ~", {"ES", "NQ"}, 1, true},
        {"record without end stays", "29=ES~25=29~29=ESZ6~", {"ES"}, 1, true},
        {"malformed record", "25=29~29=~26=29~", {}, 0, false},
    };
    // The bodies are sent compressed, so these rules are checked on text that had to be unpacked
    // first.
    const auto compressed = [](const QByteArray& body) {
        return CompressedFrame(MsgTypes::FuturesSymListRplyMsg, body);
    };
    ExpectDecodeCases<CFuturesSymListRplyMsg>(compressed, cases, [](CFuturesSymListRplyMsg& back, const auto& c) {
        EXPECT_EQ(back.m_Sym, c.syms);
        EXPECT_EQ(back.m_Items.size(), c.items);
    });
}

TEST(SymbolMsgs, FuturesListEncode)
{
    CFuturesSymListRqstMsg rq;
    EXPECT_TRUE(EncodeOf(rq).contains("~3=-CMEFQUOTE-~"));

    CFuturesSymListRplyMsg reply;
    // Compression is switched off so that the body can be compared as text.
    reply.m_Compressed = false;
    // The empty entry is skipped: the body goes from ES straight to NQ. Plain symbols come before
    // the records, whatever order the members were filled in.
    reply.m_Sym = {"ES", "", "NQ"};
    auto item = std::make_unique<CSymItem>();
    item->m_Sym = "ESZ6";
    item->m_PointValue = 50;
    reply.m_Items.push_back(item.release());
    EXPECT_EQ(BodyOf(EncodeOf(reply)), QByteArray("29=ES~29=NQ~25=29~29=ESZ6~382=50~26=29~"));
}

// One class serves more than one message type, so the type has to be kept from the received frame
// and not taken from the class.
TEST(SymbolMsgs, SymbolInformationTypes)
{
    CSymInfoRplyMsg info;
    EXPECT_EQ(info.GetType(), MsgTypes::SymInfoRplyMsg);
    auto item = std::make_unique<CSymItem>();
    item->m_Sym = "TQQQ";
    item->m_MarginPct = 75;
    info.m_Items.push_back(item.release());
    QByteArray out = EncodeOf(info);

    // Received under LeveragedEtfMsg it is this class and keeps that type ...
    out.replace(9, 6, "2=0174");
    auto back = ReceiveAs<CSymInfoRplyMsg>(out);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetType(), MsgTypes::LeveragedEtfMsg);
    ASSERT_EQ(back->m_Items.size(), 1);
    EXPECT_EQ(back->m_Items.At(0)->m_MarginPct, 75);

    // ... under its own type it is not.
    auto base = MakeReceivedMsg(EncodeOf(info));
    ASSERT_TRUE(base);
    auto plain = CreateMessageOfType(*base);
    // The same bytes under the type this class writes by default lead CreateMessageOfType to
    // something else, so code that receives this type must not cast to CSymInfoRplyMsg.
    EXPECT_EQ(dynamic_cast<CSymInfoRplyMsg*>(plain.get()), nullptr);

    // Compressed with no records: no body, decodes empty.
    CSymInfoRplyMsg empty;
    QByteArray emptyOut = EncodeOf(empty);
    // 12=1~ is the last routing field; a frame that ends with it has no body.
    EXPECT_TRUE(emptyOut.endsWith("~12=1~"));
    emptyOut.replace(9, 6, "2=0174");
    auto emptyBack = ReceiveAs<CSymInfoRplyMsg>(emptyOut);
    ASSERT_TRUE(emptyBack);
    EXPECT_TRUE(emptyBack->m_Items.IsEmpty());
}
