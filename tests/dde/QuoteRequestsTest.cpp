// juxdde's quote requests: symbol forms, one subscription, batches and their pacing, the command line.
#include <gtest/gtest.h>

#include "common/TestWait.h"
#include "dde/server/QuoteRequests.h"
#include "protocol/marketdata/QuoteMsgs.h"

namespace {
// Collects the symbols by walking the message's own first/next cursor until it returns an empty
// string, which is why the message is taken by non-const reference. The texts come back as symbol,
// "@" and exchange, for example "AAPL@Q".
QStringList Symbols(CQuoteRqstMsg& msg)
{
    QStringList out;
    for (QString s = msg.GetFirstSymbol(); !s.isEmpty(); s = msg.GetNextSymbol())
        out << s;
    return out;
}
} // namespace

TEST(QuoteRequests, SymbolForms)
{
    struct Case {
        const char* sheet;
        const char* symbol;
        char exchange;
        bool split;
    };
    // A single capital after the last dot is the exchange, so "A.B.C" gives "A.B" and 'C'. A
    // longer capital suffix stays with the symbol when an exchange letter precedes it: "VOD.L.LN"
    // gives "VOD.LN" and 'L'. Everything else stays whole with '*': a leading "=", nothing before
    // the dot, "BRK.AB" without an exchange letter, or a suffix in mixed case.
    const Case cases[] = {
        {"AAPL.Q", "AAPL", 'Q', true},
        {"IBM.N", "IBM", 'N', true},
        {"VOD.L.LN", "VOD.LN", 'L', true},
        {"=EURUSD.X", "=EURUSD.X", '*', false},
        {"BRK.AB", "BRK.AB", '*', false},
        {"IBM", "IBM", '*', false},
        {".N", ".N", '*', false},
        {"A.B.C", "A.B", 'C', true},
        {"VOD.L.Ln", "VOD.L.Ln", '*', false},
    };
    for (const Case& c : cases) {
        QByteArray symbol;
        char exchange = 0;
        EXPECT_EQ(JuxDde::SplitSymbol(c.sheet, symbol, exchange), c.split) << c.sheet;
        EXPECT_EQ(symbol, QByteArray(c.symbol)) << c.sheet;
        EXPECT_EQ(exchange, c.exchange) << c.sheet;
        // Rows that split must also join back to exactly the sheet's text.
        if (c.split) {
            EXPECT_EQ(JuxDde::JoinSymbol(symbol, exchange), QByteArray(c.sheet));
        }
    }
    EXPECT_EQ(JuxDde::JoinSymbol("VOD.LN", 'L'), QByteArray("VOD.L.LN"));
    EXPECT_EQ(JuxDde::JoinSymbol("IBM", 'N'), QByteArray("IBM.N"));
    // Both '*' and 0 stand for no exchange, so no suffix is added.
    EXPECT_EQ(JuxDde::JoinSymbol("IBM", '*'), QByteArray("IBM"));
    EXPECT_EQ(JuxDde::JoinSymbol("IBM", 0), QByteArray("IBM"));
}

TEST(QuoteRequests, OneSubscriptionOrUnsubscription)
{
    CQuoteRqstMsg on;
    // The blanks around the item are trimmed before the split; otherwise they would end up in the
    // symbol sent.
    ASSERT_TRUE(JuxDde::FillQuoteRequest(on, " AAPL.Q ", true));
    EXPECT_EQ(Symbols(on), QStringList{"AAPL@Q"});
    EXPECT_TRUE(on.m_Registering);
    EXPECT_TRUE(on.m_SnapQuote);
    EXPECT_EQ(on.m_Level, 1);
    EXPECT_EQ(on.m_FundamentalData, 1);
    CQuoteRqstMsg off;
    ASSERT_TRUE(JuxDde::FillQuoteRequest(off, "IBM", false));
    EXPECT_EQ(Symbols(off), QStringList{"IBM@*"});
    EXPECT_FALSE(off.m_Registering);
    // Unsubscribing clears the snapshot flag as well as the registering one.
    EXPECT_FALSE(off.m_SnapQuote);
    CQuoteRqstMsg none;
    // An item of blanks is refused and leaves the message without a symbol.
    EXPECT_FALSE(JuxDde::FillQuoteRequest(none, "   ", true));
    EXPECT_TRUE(Symbols(none).isEmpty());
}

TEST(QuoteRequests, BatchesOfTwoHundredWithoutRepeats)
{
    QList<QByteArray> symbols;
    for (int i = 0; i < 450; ++i)
        symbols << "S" + QByteArray::number(i);
    // Two repeats and an empty name must drop out: 450 distinct symbols make 200 + 200 + 50,
    // whereas 453 entries would leave 53 in the last batch.
    symbols << "S0"
            << "S449"
            << "";
    const auto batches = JuxDde::QuoteBatches(symbols, 200);
    ASSERT_EQ(batches.size(), 3);
    EXPECT_EQ(batches[0].size(), 200);
    EXPECT_EQ(batches[1].size(), 200);
    EXPECT_EQ(batches[2].size(), 50);
    EXPECT_EQ(batches[2].last(), QByteArray("S449"));
    EXPECT_TRUE(JuxDde::QuoteBatches({}, 200).isEmpty());
}

TEST(QuoteRequests, PacerSendsTheFirstBatchAtOnceAndTheRestOnItsTimer)
{
    std::vector<QStringList> sent;
    JuxDde::CQuotePacer pacer([&](CQuoteRqstMsg& msg) {
        EXPECT_TRUE(msg.m_Registering && msg.m_SnapQuote);
        EXPECT_EQ(msg.m_FundamentalData, 1);
        sent.push_back(Symbols(msg));
    });
    QList<QByteArray> symbols;
    for (int i = 0; i < 450; ++i)
        symbols << "S" + QByteArray::number(i) + ".N";
    pacer.Add(symbols);
    // Not a nested wait: the rest come from the event loop.
    ASSERT_EQ(sent.size(), 1u);
    // Of 450 symbols 200 have gone out, so the other 250 wait as batches of 200 and 50.
    EXPECT_EQ(pacer.PendingBatches(), 2);
    ASSERT_TRUE(WaitFor([&] { return sent.size() == 3; }));
    EXPECT_EQ(sent[0].size(), 200);
    EXPECT_EQ(sent[1].size(), 200);
    EXPECT_EQ(sent[2].size(), 50);
    EXPECT_EQ(sent[0].first(), QStringLiteral("S0@N"));
    EXPECT_EQ(pacer.PendingBatches(), 0);
}

TEST(QuoteRequests, CommandLineThatStarts)
{
    struct Case {
        QStringList args;
        bool starts;
    };
    // Process id, address and a port other than 0 are all required, and "Mgr" also needs an
    // "OriginPid".
    const Case cases[] = {
        {{"Pid:trader", "ServerIp:127.0.0.1", "ServerPort:4000"}, true},
        {{"ServerIp:127.0.0.1", "ServerPort:4000"}, false},
        {{"Pid:trader", "ServerPort:4000"}, false},
        {{"Pid:trader", "ServerIp:127.0.0.1", "ServerPort:0"}, false},
        {{"Pid:trader", "ServerIp:127.0.0.1", "ServerPort:4000", "Mgr"}, false},
        {{"Pid:trader", "ServerIp:127.0.0.1", "ServerPort:4000", "Mgr", "OriginPid:boss"}, true},
    };
    for (const Case& c : cases) {
        CBaseCmdLineInfo cmd;
        QStringList args;
        for (const QString& a : c.args)
            args << u'/' + a;
        cmd.ParseCommandLine(args);
        EXPECT_EQ(JuxDde::CanStart(cmd), c.starts) << c.args.join(u' ').toStdString();
    }
}
