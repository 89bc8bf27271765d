// juxdde's registrations and market-alert list requests.
#include <gtest/gtest.h>

#include "dde/server/LinkRequests.h"
#include "protocol/marketinfo/AlertMsgs.h"
#include "protocol/session/SessionMsgs.h"

TEST(LinkRequests, AlertAndPositionRegistrations)
{
    // Both values of the flag go through the same checks, so registering and unregistering must
    // name the same object and the same three types. An undo with a different list would fail
    // here.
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
    // The accounts are compared as an ordered list, so they must come out in the order given.
    EXPECT_EQ(positions.m_RegisterObject, (QStringList{"ACCT1", "ACCT2"}));
    EXPECT_EQ(positions.m_RegisterMsgType, QList<int>{35});
}

TEST(LinkRequests, MarketAlertListsOfTypesNinetyOneThenBovespaThenNasdaq)
{
    EXPECT_EQ(std::vector<int>(std::begin(JuxDde::MarketAlertListTypes), std::end(JuxDde::MarketAlertListTypes)),
              (std::vector<int>{91, 179, 165}));
    CMdxListRqst2Msg msg;
    // The input has a repeat and an empty string. Four entries become two keys: the second IBM and
    // the empty one are dropped, and the rest keep the order in which they first appear.
    JuxDde::FillMarketAlertListRequest(msg, 179, {"IBM", "GE", "IBM", ""});
    EXPECT_EQ(msg.GetType(), 179);
    EXPECT_EQ(msg.m_Keys, (QStringList{"IBM", "GE"}));
}
