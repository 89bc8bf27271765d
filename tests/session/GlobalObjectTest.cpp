// The global services object as it is built and as it goes.
#include <gtest/gtest.h>

#include "common/CountedMsg.h"
#include "core/global/Global.h"
#include "session/SessionTestUtil.h"

// The checks run on a bare object: ParseCommandLine, OpenLogFile and StartLogin have not been
// called, so each value here comes from construction alone.
TEST(GlobalObject, AfterConstruction)
{
    CGlobal g;
    EXPECT_EQ(g.m_desktopFile, "./$JuxLast.ini");
    EXPECT_EQ(g.m_accentColor, 0x2D2D2Du);
    EXPECT_EQ(g.m_languageCode, "ENG");
    EXPECT_FALSE(g.m_bWin10OrLater);
    EXPECT_EQ(g.m_pDataSocket, nullptr);
    EXPECT_EQ(g.m_pEsignalConn, nullptr);
    EXPECT_EQ(g.m_pSungardConn, nullptr);
    EXPECT_EQ(g.m_pListenSocket, nullptr);
    EXPECT_EQ(g.m_pMainFrame, nullptr);
    EXPECT_EQ(g.m_pConsoleView, nullptr);
    EXPECT_TRUE(g.m_quoteConns.isEmpty() && g.m_localClients.isEmpty() && g.m_allFrames.isEmpty());
    EXPECT_TRUE(g.m_scsdServerList.isEmpty());
    EXPECT_EQ(g.ReceivedCount(), 0);
    EXPECT_FALSE(g.IsLoggedIn());
    EXPECT_FALSE(g.IsLogOpen());
    EXPECT_EQ(g.m_serverTimeOffset, 0);
    EXPECT_GT(g.m_startTime, 0);
}

TEST(GlobalObject, QueuedMessagesGoWithIt)
{
    // The counter is declared outside the inner block, so it outlives g and can still be read once
    // the queue is gone.
    int gone = 0;
    {
        CGlobal g;
        for (int i = 0; i < 3; ++i)
            g.QueueReceivedMsg(new CountedMsg(MsgTypes::QuoteMsg, &gone), nullptr);
    }
    // The queue owns what is put into it: nothing handles the three messages, yet the end of g
    // must release each of them exactly once.
    EXPECT_EQ(gone, 3);
}

TEST(GlobalObject, ClosingTheQuoteConnectionsFreesTheQueue)
{
    int gone = 0;
    CGlobal g;
    g.QueueReceivedMsg(new CountedMsg(MsgTypes::QuoteMsg, &gone), nullptr);
    g.QueueReceivedMsg(new CountedMsg(MsgTypes::QuoteMsg, &gone), nullptr);
    // g is still alive here, so both messages have to be freed by the closing itself and not by
    // the destructor.
    g.CloseQuoteConnections();
    EXPECT_EQ(gone, 2);
    EXPECT_EQ(g.ReceivedCount(), 0);
}
