// Login, identify, logout and connect-info messages: exact bytes and decoding rules.
#include <gtest/gtest.h>

#include "protocol/session/LoginMsgs.h"
#include "protocol/MsgTestUtil.h"

using namespace MsgTest;

TEST(LoginMsg, RequestBytesWithReservedCompressionTags)
{
    CLoginMsg login;
    login.m_Compressed = true;
    login.m_Pid = "trader1";
    login.m_Password = "pw";
    login.m_ProcessType = 8;
    login.m_LocalHostName = "ws1";
    login.m_LocalIp = "127.0.0.1";
    login.m_LocalPort = 5000;
    login.m_Version = 100;
    login.m_LoginFlags = LoginFlagBits::Request;
    EXPECT_EQ(EncodeOf(login), QByteArray("1=000110~2=0002~267=0000000000~266=1~3=trader1-S~690=1~12=1~"
                                          "13=trader1~14=pw~15=8~16=ws1~17=127.0.0.1~18=5000~268=100~553=130~"));
    // Encoding also changes the message itself: the empty object is filled from the process id,
    // trader1 plus -S, and stays set afterwards.
    EXPECT_EQ(login.m_Object, "trader1-S");

    // The body behind the reserved tags is plain and reads back.
    auto back = ReceiveAs<CLoginMsg>(EncodeOf(login));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->m_Pid, "trader1");
    EXPECT_EQ(back->m_Password, "pw");
    EXPECT_EQ(back->m_LocalPort, 5000);
    // 130 is the numeric value of LoginFlagBits::Request, the same number as in 553=130 above.
    EXPECT_EQ(back->m_LoginFlags, 130);
}

TEST(LoginMsg, ObjectKeptWhenSet)
{
    CLoginMsg login;
    // An object set by the caller wins over the one derived from m_Pid, and it gets no -S suffix.
    // The body is 4 + 6 + 5 + 5 = 20 bytes.
    login.m_Object = "X";
    login.m_Pid = "p";
    EXPECT_EQ(EncodeOf(login), QByteArray("1=000020~2=0002~3=X~690=1~12=1~13=p~"));
}

TEST(LoginMsg, ReplyWithThreeServers)
{
    CLoginMsg reply;
    reply.m_Object = "o";
    reply.m_Flags = LoginReplyFlags::ServerList;
    const char* names[] = {"a", "b", "c"};
    for (int i = 0; i < 3; ++i) {
        // The list holds raw pointers and nothing in this test deletes them, since the message
        // owns its items.
        auto* item = new CLoginServerItem;
        item->m_ServerType = names[i];
        item->m_Ip = "10.0.0.1";
        item->m_Port = 19000 + i;
        item->m_RecordId = 7;
        reply.m_servers.append(item);
    }
    // Each server is wrapped in 25=39 and 26=39, and the items keep the order of the list. The
    // flag goes out as the number 64.
    const QByteArray out = EncodeExpecting(reply, "3=o~690=1~12=1~299=64~"
                                           "25=39~611=a~612=10.0.0.1~613=19000~70=7~26=39~"
                                           "25=39~611=b~612=10.0.0.1~613=19001~70=7~26=39~"
                                           "25=39~611=c~612=10.0.0.1~613=19002~70=7~26=39~");
    auto back = ReceiveAs<CLoginMsg>(out);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->m_servers.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(back->m_servers[i]->m_ServerType, names[i]);
        EXPECT_EQ(back->m_servers[i]->m_Port, 19000 + i);
        EXPECT_EQ(back->m_servers[i]->m_RecordId, 0); // not read back
    }

    // A copy owns items of its own.
    CLoginMsg copy(*back);
    // Clearing the source first shows that the copy is deep: with shared pointers the lines below
    // would read items that are already gone.
    back->ClearServers();
    ASSERT_EQ(copy.m_servers.size(), 3);
    EXPECT_EQ(copy.m_servers[2]->m_Port, 19002);
    EXPECT_EQ(copy.m_Flags, 64);
}

TEST(LoginMsg, FlagDecodingRules)
{
    // The body is the input and the five flags are the expected result. Tags 240, 404, 298 and 246
    // turn a flag on by being present, even with 0 or the text x as value. Tag 211 is judged by
    // its value, which must be exactly 1: both 0 and 11 leave the flag off.
    struct Case {
        const char* body;
        bool chart, allowAcctMaint, replace, superUser, iniDataXch;
    } cases[] = {
        {"240=0~", true, false, false, false, false},
        {"211=0~", false, false, false, false, false},
        {"211=1~", false, true, false, false, false},
        {"211=11~", false, false, false, false, false},
        {"404=0~298=5~246=x~", false, false, true, true, true},
    };
    // The lambda compares the five flags for each row, so a tag that sets a wrong flag in addition
    // to its own fails too.
    ExpectDecodeCases<CLoginMsg>(MsgTypes::LoginMsg, cases, [](CLoginMsg& m, const Case& c) {
        EXPECT_EQ(m.m_Chart, c.chart);
        EXPECT_EQ(m.m_AllowAcctMaint, c.allowAcctMaint);
        EXPECT_EQ(m.m_ReplaceLogin, c.replace);
        EXPECT_EQ(m.m_SuperUser, c.superUser);
        EXPECT_EQ(m.m_IniDataXch, c.iniDataXch);
    });
}

TEST(LoginMsg, RejectionAndBadItems)
{
    auto m = ReceiveAs<CLoginMsg>(TextFrame(MsgTypes::LoginMsg, "28=3~28=41~359=Access denied~205=T~"));
    ASSERT_TRUE(m);
    // Tag 28 may repeat and the reasons add up: AccessDenied is still found although 41 came after
    // it.
    EXPECT_TRUE(m->HasRejectReason(MsgRejectReasons::AccessDenied));
    EXPECT_EQ(m->m_Text1, "Access denied");
    EXPECT_EQ(m->m_StationType, 'T');

    // An item cut short by the end of the body keeps what it read.
    m = ReceiveAs<CLoginMsg>(TextFrame(MsgTypes::LoginMsg, "25=39~612=1.2.3.4~613=5~"));
    ASSERT_TRUE(m);
    // The closing 26=39 never came, yet the item is in the list.
    ASSERT_EQ(m->m_servers.size(), 1);
    EXPECT_EQ(m->m_servers[0]->m_Ip, "1.2.3.4");

    // A malformed field inside an item fails the decode; items before it stay.
    m = ReceiveAs<CLoginMsg>(TextFrame(MsgTypes::LoginMsg, "25=39~613=1~26=39~25=39~613=~26=39~"), false);
    ASSERT_TRUE(m);
    // The second item had been opened but is not kept, unlike the one above that merely ran into
    // the end of the body.
    EXPECT_EQ(m->m_servers.size(), 1);
}

TEST(IdentifyMsg, QuoteConnectionIdentifyBytes)
{
    CIdentifyMsg id;
    id.m_Object = "ann";
    id.m_Encoding = MsgEncodings::Binary;
    id.SetMsgReason(MsgReasons::PropagateRegistration);
    id.m_Pid = "ann";
    id.m_ProcessType = 8;
    id.m_ThreadId = 77;
    id.m_LocalHostName = "ws1";
    id.m_LocalIp = "127.0.0.1";
    // 40000 does not fit a signed 16-bit number, so the round trip would show a port field that is
    // too narrow.
    id.m_LocalPort = 40000;
    id.m_Version = 100;
    id.m_CompressMsgs = true;
    const QByteArray out = EncodeOf(id);
    // The encoding, 487=2, stands before 12=1 with the routing fields, while the reason 27=2 opens
    // the body.
    EXPECT_EQ(out, QByteArray("1=000089~2=0005~3=ann~487=2~690=1~12=1~27=2~13=ann~15=8~33=77~16=ws1~"
                              "17=127.0.0.1~18=40000~268=100~543=1~"));
    auto back = Receive<CIdentifyMsg>(out);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->m_CompressMsgs);
    EXPECT_EQ(back->m_Encoding, MsgEncodings::Binary);
    EXPECT_TRUE(back->HasReason(MsgReasons::PropagateRegistration));
    EXPECT_EQ(back->m_LocalPort, 40000);
}

TEST(IdentifyMsg, DefaultsAndFlags)
{
    CIdentifyMsg empty;
    // With nothing set only 690=1 and 12=1 remain, 6 + 5 = 11 bytes. No object is made up when the
    // process id is empty.
    EXPECT_EQ(EncodeOf(empty), QByteArray("1=000011~2=0005~690=1~12=1~"));

    // Tags 636, 298 and 569 count as set once present, even with 0, but 543=0 is read as a value
    // and leaves compression off. Of 241=QX only the first character is taken.
    auto m =
        Receive<CIdentifyMsg>(TextFrame(MsgTypes::IdentifyMsg, "636=0~298=0~569=0~543=0~241=QX~585=N~239=4~"));
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->m_OneQuoteOneMsg);
    EXPECT_TRUE(m->m_SuperUser);
    EXPECT_TRUE(m->m_Multicast);
    EXPECT_FALSE(m->m_CompressMsgs);
    EXPECT_EQ(m->m_QuoteProvider, 'Q');
    EXPECT_EQ(m->m_QuoteSource, 'N');
    EXPECT_EQ(m->m_DbsNo, 4);
}

TEST(LogoutMsg, BytesAndRoundTrip)
{
    CLogoutMsg out;
    // The message reason (tag 27) and the logout reason (tag 616) are separate fields, and both
    // must survive.
    out.SetMsgReason(MsgReasons::LoginInProgress);
    out.m_LogoutReason = 3;
    const QByteArray bytes = EncodeOf(out);
    EXPECT_EQ(bytes, QByteArray("1=000023~2=0004~690=1~12=1~27=43~616=3~"));
    auto back = Receive<CLogoutMsg>(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->m_LogoutReason, 3);
    EXPECT_TRUE(back->HasReason(MsgReasons::LoginInProgress));
}

TEST(ConnectInfoMsg, RoundTrip)
{
    CConnectInfoMsg ci;
    ci.m_CsIp = "10.1.1.1";
    ci.m_CsPort = 19050;
    ci.m_QcsIp = "10.1.1.2";
    // A port of 0 is not written, so the expected bytes end with the address. The receiver then
    // has 0 because that is its default.
    ci.m_QcsPort = 0;
    auto back = RoundTripExpecting<CConnectInfoMsg>(ci, AfterHeader, "690=1~12=1~315=10.1.1.1~316=19050~319=10.1.1.2~");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->m_CsIp, "10.1.1.1");
    EXPECT_EQ(back->m_CsPort, 19050);
    EXPECT_EQ(back->m_QcsPort, 0);
}
