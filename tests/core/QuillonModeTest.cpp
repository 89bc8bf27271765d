// The Quotes page's choice of Quillon's data puts the session in single-connection mode at login:
// the login carries the mode, and orvix opens the bridge's listener and starts the bridge.
#include <gtest/gtest.h>

#include "common/CoreTestUtil.h"
#include "core/global/Global.h"
#include "platform/IniFile.h"

TEST(QuillonMode, TheQuotesPageChoiceHoldsFromTheLoginOn)
{
    for (bool chosen : {false, true}) {
        TempCwd dir; // the login writes the values file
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

TEST(QuillonMode, TheLoginMarksTheValuesFileWithTheBridgesQuotes)
{
    for (bool chosen : {false, true}) {
        TempCwd dir;
        const QString values = QStringLiteral("$JuxValues.ini");
        Ini::WriteString(QStringLiteral("SpecialValues"), QStringLiteral("SolidState"), QStringLiteral("1"), values);
        Ini::WriteString(QStringLiteral("SpecialValues"), QStringLiteral("QuoteProvider"), QStringLiteral("S"), values);
        CoreFixture fx;
        fx.host.esignalQuotes = chosen;
        fx.g.m_cmdInfo.m_strPid = QStringLiteral("T1");
        fx.g.m_cmdInfo.m_bServerParams = true;
        fx.g.m_cmdInfo.m_strPassword = QStringLiteral("pw");
        fx.g.PromptLoginAndConnect(false);
        // A quote server's history (the time-and-sales picker) is not the bridge's.
        EXPECT_EQ(Ini::ReadString(QStringLiteral("SpecialValues"), QStringLiteral("SolidState"), QString(), values),
                  chosen ? QString() : QStringLiteral("1"));
        EXPECT_EQ(Ini::ReadString(QStringLiteral("SpecialValues"), QStringLiteral("QuoteProvider"), QString(), values),
                  chosen ? QStringLiteral("E") : QStringLiteral("S"));
        fx.g.CloseQuoteConnections();
        fx.g.ShutdownSession();
    }
}
