// juxdde's "~" requests: answered late by the requested symbol's first reply, or with no data when
// none comes; two snapshots pending answer each its own symbol.
#include <gtest/gtest.h>

#include "common/TestWait.h"
#include "dde/server/TildeRequests.h"

namespace {
// One call of the answer callback, stored so that the vector's order is the order in which the
// answers were given.
struct Answered {
    quint64 conv;
    quint32 number;
    bool hasData;
    QByteArray data;
};

// Bid and ask lie 0.01 either side of the last price, so Quote(105, 100) has 104.99 and 105.01.
// The fields not set here keep their defaults and show as zeros in the record.
JuxDde::QuoteValues Quote(double last, double close)
{
    JuxDde::QuoteValues v;
    v.last = last;
    v.bid = last - 0.01;
    v.ask = last + 0.01;
    v.close = close;
    v.lastSize = 100;
    v.volume = 5000;
    v.updateTime = "09:30:01";
    return v;
}

// The callback writes through this, so a fixture must stay where it was built. The answers are
// declared before the object that calls back, so they exist first and are destroyed last.
struct Fixture {
    std::vector<Answered> answers;
    JuxDde::CTildeRequests tilde{[this](quint64 c, quint32 n, bool has, const QByteArray& d) {
        answers.push_back({c, n, has, d});
    }};
};
} // namespace

TEST(TildeRequests, ItemsAndRecordText)
{
    QByteArray symbol;
    EXPECT_TRUE(JuxDde::CTildeRequests::TildeSymbol("~Q,GE", symbol));
    EXPECT_EQ(symbol, QByteArray("GE"));
    // Both the tilde and a symbol after the comma are needed.
    EXPECT_FALSE(JuxDde::CTildeRequests::TildeSymbol("~Q", symbol));
    EXPECT_FALSE(JuxDde::CTildeRequests::TildeSymbol("Q,GE", symbol));
    // The net change is 105 - 100 = 5, and the percent change 5 / 100 x 100 is also 5; the first
    // follows the ask, the second the volume.
    EXPECT_EQ(JuxDde::FormatQuoteRecord("IBM", Quote(105, 100)),
              QByteArray("IBM,105.000000,104.990000,105.010000,5.000000,100,0,0,0.000000,0.000000,0.000000,"
                         "100.000000,5000,5.000000,09:30:01"));
    // A close that is not positive: no percent change.
    EXPECT_TRUE(JuxDde::FormatQuoteRecord("X", Quote(5, 0)).endsWith(",0.000000,09:30:01"));
}

TEST(TildeRequests, TwoSnapshotsPendingAnswerEachItsOwnSymbol)
{
    Fixture fx;
    fx.tilde.AddRequested("IBM");
    fx.tilde.AddRequested("GE");
    // Nobody is waiting yet, so the reply to a requested symbol is kept as a snapshot.
    fx.tilde.OnQuoteReply("IBM", Quote(105, 100));
    fx.tilde.OnQuoteReply("GE", Quote(12, 10));
    EXPECT_EQ(fx.tilde.SnapshotCount(), 2);
    // The oldest snapshot is IBM's; the request is for GE.
    fx.tilde.Wait(1, 7, "GE");
    // With a snapshot at hand the answer comes inside Wait itself, and it uses that snapshot up.
    ASSERT_EQ(fx.answers.size(), 1u);
    EXPECT_TRUE(fx.answers[0].hasData);
    EXPECT_TRUE(fx.answers[0].data.startsWith("GE,12.000000,"));
    // The length 9 counts the closing zero byte after the eight characters of the time; without it
    // the comparison would leave the zero out.
    EXPECT_TRUE(fx.answers[0].data.endsWith(QByteArray("09:30:01\0", 9)));
    EXPECT_EQ(fx.tilde.SnapshotCount(), 1);
    JuxDde::QuoteValues ibm;
    EXPECT_TRUE(fx.tilde.TakeSnapshot("IBM", ibm));
    EXPECT_EQ(ibm.last, 105);
    EXPECT_EQ(fx.tilde.RequestedCount("IBM"), 0);
}

TEST(TildeRequests, AnsweredLateByTheRequestedSymbolsReply)
{
    Fixture fx;
    fx.tilde.AddRequested("MSFT");
    fx.tilde.Wait(1, 1, "MSFT");
    // Two conversations wait for one symbol, and a single reply answers both in the order they
    // began to wait.
    fx.tilde.Wait(2, 9, "MSFT");
    fx.tilde.Wait(3, 4, "GE");
    EXPECT_TRUE(fx.answers.empty());
    // Another symbol's reply answers none of them.
    fx.tilde.OnQuoteReply("IBM", Quote(105, 100));
    EXPECT_TRUE(fx.answers.empty());
    // Forget drops conversation 3, so its GE request is no longer among those waiting at the end.
    fx.tilde.Forget(3);
    fx.tilde.OnQuoteReply("MSFT", Quote(400, 390));
    ASSERT_EQ(fx.answers.size(), 2u);
    EXPECT_EQ(fx.answers[0].conv, 1u);
    EXPECT_EQ(fx.answers[0].number, 1u);
    EXPECT_EQ(fx.answers[1].conv, 2u);
    EXPECT_TRUE(fx.answers[1].data.startsWith("MSFT,400.000000,"));
    EXPECT_EQ(fx.tilde.Waiting(), 0);
    // MSFT's reply went to the waiting requests, and IBM's was never requested, so neither is
    // kept.
    EXPECT_EQ(fx.tilde.SnapshotCount(), 0);
}

TEST(TildeRequests, NoReplyInTimeGivesNoDataAndKeepsTheSymbolRequested)
{
    Fixture fx;
    // A short wait lets the timeout pass quickly in the test.
    fx.tilde.SetWaitMs(10);
    fx.tilde.AddRequested("XYZ");
    fx.tilde.Wait(1, 3, "XYZ");
    ASSERT_TRUE(WaitFor([&] { return !fx.answers.empty(); }));
    EXPECT_FALSE(fx.answers[0].hasData);
    EXPECT_EQ(fx.answers[0].number, 3u);
    // The timeout ends the wait but not the request; the count still at 1 is what lets a late
    // reply be kept.
    EXPECT_EQ(fx.tilde.RequestedCount("XYZ"), 1);
    EXPECT_EQ(fx.tilde.Waiting(), 0);
    // Its reply, later, is kept as a snapshot for the next request.
    fx.tilde.OnQuoteReply("XYZ", Quote(1, 1));
    EXPECT_EQ(fx.tilde.SnapshotCount(), 1);
}
