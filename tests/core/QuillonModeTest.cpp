// The Quotes page's choice of Quillon's data puts the session in single-connection mode at login:
// the login carries the mode, and orvix opens the bridge's listener and starts the bridge.
#include <gtest/gtest.h>

#include "common/CoreTestUtil.h"
#include "core/global/Global.h"

TEST(QuillonMode, TheQuotesPageChoiceHoldsFromTheLoginOn)
{
    for (bool chosen : {false, true}) {
        CoreFixture fx;
        fx.host.esignalQuotes = chosen;
        fx.g.m_cmdInfo.m_strPid = QStringLiteral("T1");
        fx.g.m_cmdInfo.m_bServerParams = true;
        fx.g.m_cmdInfo.m_strPassword = QStringLiteral("pw");
        fx.g.PromptLoginAndConnect(false);
        EXPECT_EQ(fx.g.IsEsignalMode(), chosen);
        EXPECT_EQ(fx.g.m_quoteProvider == 'E', chosen);
        EXPECT_EQ(fx.g.m_pEsignalListen != nullptr, chosen);
        fx.g.CloseQuoteConnections();
        fx.g.ShutdownSession();
    }
}
