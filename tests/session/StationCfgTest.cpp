// The station configuration from the server's messages.
#include <gtest/gtest.h>

#include "core/session/StationCfg.h"
#include "protocol/MsgTestUtil.h"
#include "protocol/accounts/StationConfigMsgs.h"
#include "protocol/session/LoginMsgs.h"

namespace {

// Builds a station configuration message with distinct values, loads it into a fresh CStationCfg
// and checks what the object then answers. The first test passes the message through encoding and
// decoding so that the wire format is covered as well; the later ones hand it over directly. A
// login message is applied after a configuration, because it has to replace the permission words
// and leave everything else as loaded.
void Fill(CStationConfigMsg& m)
{
    m.m_Features = 0x1000;
    m.m_Features4 = CStationCfg::SecurePortBit; // permission word 3
    // Entitlement n sits in word n / 32 at bit n % 32: bits 0 and 27 here are entitlements 0 and
    // 27, and bit 8 of the next word is 32 + 8 = 40.
    m.m_QuoteEntitlement0 = 0x8000001;
    m.m_QuoteEntitlement1 = 0x100;
    m.m_SymbolLimit = 500;
    m.m_SymbolLimitLite = 50;
    m.m_RegionFlags = 0x8;
    m.m_MaxWndPerType = 4;
    m.m_ExpireDateScanner = "20301231";
    m.m_LiteMode = 'L';
    m.m_TaxCode = 'T';
    m.m_Name = "Ann Trader";
    m.m_Email = "ann@example.com";
    m.m_City = "Chicago";
    m.m_State = "IL";
    m.m_Country = "US";
    m.m_EqpUserName = "eqp";
    m.m_EqpPassword = "eqp-secret";
    m.m_EqpUserGroup = "grp";
    m.m_EqpIp = "10.9.9.9";
    m.m_EqpPort = 7777;
}

} // namespace

TEST(StationCfg, LoadsEveryFieldFromTheConfiguration)
{
    CStationCfg cfg;
    int changes = 0;
    cfg.m_onChanged = [&] { ++changes; };
    CStationConfigMsg m;
    Fill(m);
    // Through the wire, as it arrives.
    auto received = MsgTest::DecodeDirectAs<CStationConfigMsg>(MsgTest::EncodeOf(m));
    ASSERT_TRUE(received);
    cfg.LoadFromConfigMsg(*received);

    EXPECT_EQ(cfg.m_features[0], 0x1000u);
    EXPECT_TRUE(cfg.UsesSecurePort());
    EXPECT_FALSE(cfg.IsLiteMode());
    EXPECT_EQ(cfg.m_symbolLimit, 500);
    EXPECT_EQ(cfg.m_symbolLimitLite, 50);
    EXPECT_EQ(cfg.m_regionFlags, 0x8);
    EXPECT_EQ(cfg.m_maxWndPerType, 4);
    EXPECT_EQ(cfg.m_expireDateScanner, "20301231");
    EXPECT_EQ(cfg.m_liteMode, 'L');
    EXPECT_EQ(cfg.m_taxCode, 'T');
    EXPECT_EQ(cfg.m_name, "Ann Trader");
    EXPECT_EQ(cfg.m_email, "ann@example.com");
    EXPECT_EQ(cfg.m_city, "Chicago");
    EXPECT_EQ(cfg.m_state, "IL");
    EXPECT_EQ(cfg.m_country, "US");
    EXPECT_EQ(cfg.m_eqpUserName, "eqp");
    EXPECT_EQ(cfg.m_eqpPassword, "eqp-secret");
    EXPECT_EQ(cfg.m_eqpUserGroup, "grp");
    EXPECT_EQ(cfg.m_eqpIp, "10.9.9.9");
    EXPECT_EQ(cfg.m_eqpPort, 7777);
    EXPECT_EQ(changes, 1);

    // Entitlement 27 brings 50 along.
    bool a = false, b = false;
    cfg.TestQuoteEntitlement(50, a, b);
    EXPECT_TRUE(a && b);
    cfg.TestQuoteEntitlement(0, a, b);
    EXPECT_TRUE(a && b);
    cfg.TestQuoteEntitlement(40, a, b); // word 1, bit 8
    EXPECT_TRUE(a);
    cfg.TestQuoteEntitlement(1, a, b);
    EXPECT_FALSE(a || b);
    cfg.TestQuoteEntitlement(127, a, b);
    EXPECT_TRUE(a && b);
    // Valid numbers run from 0 to 127. The call before left both flags true, so a lookup that
    // returned without writing them would fail at the first value, -1.
    for (int outside : {-1, 128, 1000}) {
        cfg.TestQuoteEntitlement(outside, a, b);
        EXPECT_FALSE(a || b) << outside;
    }
}

TEST(StationCfg, LiteModeTakesTheLiteLimit)
{
    CStationCfg cfg;
    CStationConfigMsg m;
    Fill(m);
    // With this bit set the loader puts the lite limit of 50 into m_symbolLimit in place of 500;
    // without it, as in the test above, the two limits stay apart.
    m.m_Features3 = CStationCfg::LiteModeBit; // permission word 2
    cfg.LoadFromConfigMsg(m);
    EXPECT_TRUE(cfg.IsLiteMode());
    EXPECT_EQ(cfg.m_symbolLimit, 50);
}

TEST(StationCfg, LoginChangesOnlyThePermissionWords)
{
    CStationCfg cfg;
    CStationConfigMsg m;
    Fill(m);
    cfg.LoadFromConfigMsg(m);
    CLoginMsg login;
    login.m_Features = 0x5;
    // The message field takes a signed value and the stored word is unsigned: -1 has to arrive
    // with all 32 bits set.
    login.m_Features8 = -1;
    cfg.SetPermissionsFromLogin(login);
    EXPECT_EQ(cfg.m_features[0], 0x5u);
    EXPECT_EQ(cfg.m_features[2], 0u); // cleared by the login's word
    EXPECT_EQ(cfg.m_features[7], 0xFFFFFFFFu);
    EXPECT_EQ(cfg.m_symbolLimit, 500);
    EXPECT_EQ(cfg.m_name, "Ann Trader");
    bool a = false, b = false;
    cfg.TestQuoteEntitlement(50, a, b);
    EXPECT_TRUE(a);

    cfg.Reset();
    EXPECT_EQ(cfg.m_features[0], 0u);
    EXPECT_TRUE(cfg.m_eqpPassword.isEmpty());
    EXPECT_EQ(cfg.m_eqpPort, 0);
}

TEST(StationCfg, SungardFeedBits)
{
    CStationCfg cfg;
    EXPECT_FALSE(cfg.UsesSungardFeed());
    cfg.m_features[3] = 0x400; // ".AX"
    EXPECT_TRUE(cfg.UsesSungardFeed());
    cfg.m_features[3] = 0x2; // the secure port bit is no market
    EXPECT_FALSE(cfg.UsesSungardFeed());
    // Word 3 still holds 0x2, just shown not to count, so this answer comes from word 2 alone.
    cfg.m_features[2] = CStationCfg::JapanViaSungardBit;
    EXPECT_TRUE(cfg.UsesSungardFeed());
}
