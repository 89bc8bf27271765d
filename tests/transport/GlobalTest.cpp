// The global received-message list and the creation of message classes.
#include <gtest/gtest.h>

#include "transport/TransportHelpers.h"
#include "core/global/Global.h"
#include "protocol/session/LoginMsgs.h"
#include "protocol/MsgFactory.h"
#include "protocol/transport/ReceivedMsg.h"
#include "common/TestHooks.h"

TEST(Global, DrainsInBatchesAndRepostsWhileEntriesRemain)
{
    CGlobal g;
    for (int i = 0; i < 2500; ++i) {
        auto* m = new CBaseMsg(MsgTypes::GeneralMsg);
        m->m_SourcePort = quint32(i);
        // The return value is the length of the list including the new entry. The source port
        // serves as a running number for checking the order later.
        EXPECT_EQ(g.QueueReceivedMsg(m, nullptr), i + 1);
    }
    // Stands in for the window that drains the list. Each notice handles one batch, and
    // OnQuoteMsgReceived gets the window handle so that it can post the next notice itself.
    struct Window : CMsgProc {
        CGlobal* g = nullptr;
        std::vector<quint32> seen;
        int notices = 0;
        LRESULT WindowProc(UINT message, WPARAM, LPARAM) override
        {
            if (message != WM_APP + 1) return 0;
            ++notices;
            g->OnQuoteMsgReceived(GetSafeHwnd(),
                                  [this](CBaseMsg& m, CSocketThread*) { seen.push_back(m.m_SourcePort); });
            return 0;
        }
    } w;
    w.g = &g;
    // Only this first notice is posted by hand; the other two come from the draining. The third
    // batch empties the list, so no fourth follows.
    PostMessage(w.GetSafeHwnd(), WM_APP + 1, 0, 0);
    ASSERT_TRUE(WaitFor([&] { return w.seen.size() == 2500; }));
    EXPECT_EQ(w.notices, 3); // 1001 + 1001 + 498
    for (quint32 i = 0; i < 2500; ++i)
        ASSERT_EQ(w.seen[i], i);
    EXPECT_EQ(g.ReceivedCount(), 0);
}

TEST(Global, CreateMessageOfTypeLogsDecodeErrors)
{
    CGlobal g;
    QStringList log;
    const ScopedLogSink logHook(g, [&](const QString& line) { log.append(line); });
    // Field 14 has no value, which is logged as a decode error, yet the message still comes back
    // with the name read before it.
    auto base = MakeReceivedMsg(TextFrame(MsgTypes::LoginMsg, "690=1~12=1~13=ann~14=~"));
    ASSERT_TRUE(base);
    auto msg = g.CreateMessageOfType(*base);
    ASSERT_TRUE(dynamic_cast<CLoginMsg*>(msg.get()));
    EXPECT_EQ(static_cast<CLoginMsg*>(msg.get())->m_Pid, "ann");
    EXPECT_EQ(log, QStringList{"Decode Error (LoginMsg)."});

    base = MakeReceivedMsg(TextFrame(9999, "690=1~12=1~"));
    ASSERT_TRUE(base);
    msg = g.CreateMessageOfType(*base);
    // A type without a class of its own still gives a message that keeps its number, and nothing
    // is logged.
    EXPECT_EQ(msg->GetType(), 9999);
    EXPECT_EQ(log.size(), 1);
}
