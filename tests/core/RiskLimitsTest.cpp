// Risk-limit actions on accounts and the station's quote symbol limit.
#include <gtest/gtest.h>

#include <QDateTime>

#include "common/CoreTestUtil.h"
#include "core/cache/QuoteInfo.h"
#include "platform/Resources.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/admin/AcctMaintMsgs.h"

namespace {

struct RiskFixture : CoreFixture {
    SocketPair server;
    // The resource library is loaded first because the tests compare whole message texts. The
    // process id set here comes back as the origin of the status requests.
    RiskFixture()
    {
        LoadResourceLibrary(QStringLiteral(ORVIX_BINARY_DIR "/OrvixRes_ENG"));
        UseDataSocket(server);
        server.raw->m_state = SocketStates::Ok;
        g.m_cmdInfo.m_strPid = "TRADER1";
    }
    // Gives all requests sent since the fixture was made, not just the new ones, so the tests
    // compare growing totals.
    std::vector<std::unique_ptr<CBaseMsg>> StatusRequests() { return server.Sent(MsgTypes::AcctMaintRqstMsg); }
};

// The one static order is filled again on each call and returned by reference, so the reference
// stays valid but all callers share the same object.
const COrderMsg& Order()
{
    static COrderMsg order;
    order.m_Sym = "IBM";
    order.m_Qty = 100;
    order.m_Side = 'B';
    order.m_PriceType = 5;
    order.m_LmtPrice = 10;
    return order;
}

TEST(RiskLimits, StoppingActionRestrictsTheAccountOnce)
{
    RiskFixture f;
    CAcctItem account;
    account.m_Acct = "A1";
    // The action letter decides the outcome: in these tests 'C' asks for status 2, 'D' for status
    // 1, and 'W' only warns.
    account.m_MaxLossAction = 'C';
    account.m_Flags3 = 0x8 | 0x1;
    f.g.m_riskAlertStates["A1"] = CGlobal::CRiskAlertState();
    // False means the order must not go on. The notice is the given reason followed by a fixed
    // sentence.
    EXPECT_FALSE(f.g.CheckRiskLimitForOrder(nullptr, nullptr, Order(), account, "Loss exceeded. ", "third",
                                            CGlobal::RiskMaxLoss));
    ASSERT_EQ(f.host.notices.size(), 1u);
    EXPECT_EQ(f.host.notices[0].text, "Loss exceeded. The following order will not be sent:");
    EXPECT_EQ(f.host.notices[0].icon, NoticeIcons::Exclamation);
    // Only the flag of the limit that was broken is switched off; the one for the minimum balance
    // keeps its default, so that limit can still alert.
    EXPECT_FALSE(f.g.m_riskAlertStates["A1"].maxLoss);
    EXPECT_TRUE(f.g.m_riskAlertStates["A1"].minBalance);
    auto sent = f.StatusRequests();
    ASSERT_EQ(sent.size(), 1u);
    // The cast holds because StatusRequests collects this one message type.
    auto* rqst = static_cast<CAcctMaintRqstMsg*>(sent[0].get());
    EXPECT_EQ(rqst->m_Action, 'C');
    EXPECT_EQ(rqst->m_Acct, "A1");
    EXPECT_EQ(rqst->m_AcctStatus, 2);
    EXPECT_EQ(rqst->m_Text, "Max Loss");
    // 0x9 went in and 0x1 comes out: only bit 0x8 is removed, the account's other flags are kept.
    EXPECT_EQ(rqst->m_Flags3, 0x1); // the lite bit cleared
    // The mask checks that bits 0x2 and 0x8 are both set and leaves the other update bits open.
    EXPECT_EQ(rqst->m_UpdateFields & 0xA, 0xA);
    EXPECT_EQ(rqst->m_OriginPid, "TRADER1");

    // A second breach while the status is already 2 asks nothing more.
    account.m_AcctStatus = 2;
    // The order is still refused and a second notice shown; just the status request is not
    // repeated.
    EXPECT_FALSE(f.g.CheckRiskLimitForOrder(nullptr, nullptr, Order(), account, "", "", CGlobal::RiskMaxLoss));
    EXPECT_EQ(f.StatusRequests().size(), 1u);
    // An account without an alert entry is still restricted; a disabled one never.
    CAcctItem other;
    other.m_Acct = "A2";
    other.m_LmpAction = 'D';
    // Each limit has its own action field: this one reads m_LmpAction, while RiskMaxLoss reads
    // m_MaxLossAction.
    f.g.ApplyRiskLimitAction(other, "", CGlobal::RiskLossFromMaxProfit);
    sent = f.StatusRequests(); // every request so far
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(static_cast<CAcctMaintRqstMsg*>(sent[1].get())->m_AcctStatus, 1);
    // At status 1 even the 'C' action sends nothing, so the account is not moved from 1 to 2.
    other.m_AcctStatus = 1;
    other.m_MaxLossAction = 'C';
    f.g.ApplyRiskLimitAction(other, "", CGlobal::RiskMaxLoss);
    EXPECT_EQ(f.StatusRequests().size(), 2u);
    // The two notices come from the two order checks above.
    EXPECT_EQ(f.host.notices.size(), 2u); // the action alone reports nothing
}

TEST(RiskLimits, WarningLetsTheOrderGo)
{
    RiskFixture f;
    CAcctItem account;
    account.m_Acct = "A1";
    // With a warning the result is true, the icon is the milder one and the account's status is
    // left alone.
    account.m_MinBalAction = 'W';
    EXPECT_TRUE(f.g.CheckRiskLimitForOrder(nullptr, nullptr, Order(), account, "Low. ", "", CGlobal::RiskMinBalance));
    ASSERT_EQ(f.host.notices.size(), 1u);
    EXPECT_EQ(f.host.notices[0].text, "Low. The following order has continued processing:");
    EXPECT_EQ(f.host.notices[0].icon, NoticeIcons::Information);
    EXPECT_TRUE(f.StatusRequests().empty());
}

TEST(SymbolLimit, NewSymbolsBeyondTheFreePlacesAreRefused)
{
    CoreFixture f;
    LoadResourceLibrary(QStringLiteral(ORVIX_BINARY_DIR "/OrvixRes_ENG"));
    // This feature bit switches the limit on; without it m_symbolLimit has no effect.
    f.g.m_stationCfg.m_features[0] |= 1u << 27;
    f.g.m_stationCfg.m_symbolLimit = 3;
    f.cache().AddQuoteInfo("IBM", std::make_unique<CQuoteInfo>()); // watched: one place taken
    CQuoteRqstMsg rqst;
    // IBM@N is already watched as IBM, so five symbols are new. The limit of 3 less one watched
    // leaves two places: A and B stay, C, D and E go.
    rqst.m_Sym = QStringList{"IBM@N", "A@N", "B", "C@Q", "D", "E"};
    // The result is the number refused, and the request itself is shortened in place.
    EXPECT_EQ(f.g.EnforceSymbolLimit(rqst), 3);
    EXPECT_EQ(rqst.m_Sym, (QStringList{"IBM@N", "A@N", "B"}));
    ASSERT_EQ(f.host.boxes.size(), 1);
    EXPECT_EQ(f.host.boxes[0],
              "You are authorized to watch 2 of the 5 new symbol(s) for which you have requested quotes.");

    // Requested again within 9 s: accepted although the limit is reached.
    CQuoteRqstMsg again;
    // A counts as the earlier A@N, because the exchange is not part of the comparison. F is new
    // and finds no place.
    again.m_Sym = QStringList{"A", "F"};
    EXPECT_EQ(f.g.EnforceSymbolLimit(again), 1);
    EXPECT_EQ(again.m_Sym, QStringList{"A"});
    // After 9 s the unwatched recent symbols go and make room.
    for (auto& [symbol, time] : f.cache().m_limitedSymbols)
        time -= 10;
    // Only IBM takes a place now, so F and G both fit into the two that are free.
    CQuoteRqstMsg later;
    later.m_Sym = QStringList{"F", "G"};
    EXPECT_EQ(f.g.EnforceSymbolLimit(later), 0);
    // Without the station's symbol-limit right nothing is refused.
    f.g.m_stationCfg.m_features[0] = 0;
    CQuoteRqstMsg free;
    // Four new symbols would break a limit of 3 even on an empty station.
    free.m_Sym = QStringList{"H", "I", "J", "K"};
    EXPECT_EQ(f.g.EnforceSymbolLimit(free), 0);
}

TEST(SymbolLimit, AutomationRegistrations)
{
    CoreFixture f;
    LoadResourceLibrary(QStringLiteral(ORVIX_BINARY_DIR "/OrvixRes_ENG"));
    EXPECT_FALSE(f.g.CheckAutomationSymbolLimit("A")); // no limit
    f.g.m_stationCfg.m_features[0] |= 1u << 27;
    f.g.m_stationCfg.m_symbolLimit = 1;
    // The second number is the window's type; the notice is meant for type 143 and must pass by
    // type 101.
    TestReceiver console(7, 143), other(8, 101);
    f.host.windows = {&console, &other};
    // True means refused here. A takes the only place, A again is let through as recent, and B is
    // refused.
    EXPECT_FALSE(f.g.CheckAutomationSymbolLimit("A"));
    EXPECT_FALSE(f.g.CheckAutomationSymbolLimit("A")); // recent
    EXPECT_TRUE(f.g.CheckAutomationSymbolLimit("B"));
    // One message for three calls: only the refusal is reported.
    ASSERT_EQ(console.messages.size(), 1u);
    EXPECT_EQ(console.messages[0].type, int(MsgTypes::GeneralMsg));
    EXPECT_TRUE(other.messages.empty());
}

} // namespace
