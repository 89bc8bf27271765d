// juxdde's registrations and market-alert list request.
#include <gtest/gtest.h>

#include "dde/server/LinkRequests.h"
#include "protocol/marketinfo/AlertMsgs.h"
#include "protocol/session/SessionMsgs.h"

TEST(LinkRequests, AlertAndPositionRegistrations)
{
    for (const bool registering : {true, false}) {
        CRegisterMsg alerts;
        JuxDde::FillAlertRegistration(alerts, registering);
        EXPECT_EQ(alerts.m_Registering, registering);
        EXPECT_EQ(alerts.m_RegisterObject, QStringList{"-ALERT-"});
        EXPECT_EQ(alerts.m_RegisterMsgType, (QList<int>{90, 167, 181}));
    }
    CRegisterMsg positions;
    JuxDde::FillPositionRegistration(positions, {"ACCT1", "ACCT2"});
    EXPECT_TRUE(positions.m_Registering);
    EXPECT_EQ(positions.m_RegisterObject, (QStringList{"ACCT1", "ACCT2"}));
    EXPECT_EQ(positions.m_RegisterMsgType, QList<int>{35});
}

TEST(LinkRequests, OneMarketAlertListOfTypeNinetyOne)
{
    CMdxListRqst2Msg msg;
    JuxDde::FillMarketAlertListRequest(msg, {"IBM", "GE", "IBM", ""});
    EXPECT_EQ(msg.GetType(), 91);
    EXPECT_EQ(msg.m_Keys, (QStringList{"IBM", "GE"}));
}
