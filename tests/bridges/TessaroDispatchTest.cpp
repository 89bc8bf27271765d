// Tessaro's dispatch of orvix's requests to the handlers, with the symbols translated for the
// service, against VendorT's fake.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "bridges/tessaro/TessaroBridge.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/marketinfo/ChartMsgs.h"
#include "protocol/transport/ReceivedMsg.h"
#include "tests/bridges/TessaroTestUtil.h"

namespace {

// Members are built in this order: the shell needs the folder, and the bridge, made last, is the
// first to go while the shell it refers to still lives.
struct DispatchFixture {
    QTemporaryDir dir;
    CBridgeShell shell{CBridgeCmdLineInfo::Bridge::Tessaro, dir.path()};
    // A bare pointer, because the bridge becomes the owner in the constructor below; the tests go
    // on reading the recorded calls through it while the bridge lives.
    VendorT::CFakeBackend* fake = new VendorT::CFakeBackend;
    std::unique_ptr<CTessaroBridge> bridge;
    DispatchFixture()
    {
        shell.Start({"/VendorIP:10.1.1.1", "/VendorPort:99", "/Username:joe", "/UserGroup:G"});
        bridge = std::make_unique<CTessaroBridge>(shell, std::unique_ptr<VendorT::CBackend>(fake));
    }
    void Receive(CBaseMsg& msg, bool chart = false)
    {
        // The request is encoded and built again from its bytes, so the handlers get a message as
        // it comes off the link and not the object the test filled in.
        QByteArray bytes;
        ASSERT_TRUE(msg.Encode(bytes));
        std::unique_ptr<CBaseMsg> received = MakeReceivedMsg(bytes);
        ASSERT_TRUE(received);
        if (chart)
            bridge->HandleChartRequest(*received);
        else
            bridge->HandleQuoteRequest(*received);
    }
    // With start false the request is neither registering nor a snapshot, as m_SnapQuote is left
    // alone.
    void Quote(const QString& symbol, int level, bool start = true)
    {
        CQuoteRqstMsg r;
        r.AddSymbol(symbol);
        r.m_Level = level;
        r.m_Registering = start;
        Receive(r);
    }
    // The symbols of the calls named op, in the order the bridge made them.
    QStringList Symbols(const QString& op) const
    {
        QStringList out;
        for (const auto& c : fake->Of(op))
            out << c.symbol;
        return out;
    }
};

TEST(TessaroDispatch, RequestsGoToTheirHandlersUnderTheServicesSymbols)
{
    DispatchFixture fx;
    fx.Quote("IBM", 1);
    fx.Quote("VOD.LN", 1);
    fx.Quote("BT.A.LN", 1);
    fx.Quote("0005.HK", 2);
    fx.Quote("VOD.LN", 2);
    fx.Quote("IBM", 2);
    // Only the last part is the exchange: BT.A.LN becomes BT.A.L. Level 2 adds a "2" to the
    // symbol, and the Hong Kong one goes to the quote handler, where the other two go to the book
    // handler.
    EXPECT_EQ(fx.Symbols("Quote.Monitor"), (QStringList{"IBM", "VOD.L", "BT.A.L", "0005.HK2"}));
    EXPECT_EQ(fx.Symbols("Book.Monitor"), (QStringList{"VOD.L2", "IBM2"}));
    const auto& map = fx.bridge->State().vendorSymbols;
    // The map leads from the service's symbol back to orvix's, so that answers can go out under
    // the name orvix asked for; the "2" of a depth symbol is gone again there.
    EXPECT_EQ(map.value("VOD.L"), QStringLiteral("VOD.LN"));
    EXPECT_EQ(map.value("BT.A.L"), QStringLiteral("BT.A.LN"));
    EXPECT_EQ(map.value("0005.HK2"), QStringLiteral("0005.HK"));

    // Neither registering nor a snapshot: the symbol's monitor stops.
    fx.Quote("VOD.LN", 1, false);
    EXPECT_EQ(fx.Symbols("Quote.StopMonitor"), QStringList{"VOD.L"});
    // An empty list does nothing.
    CQuoteRqstMsg empty;
    empty.m_Registering = true;
    const qsizetype calls = fx.fake->calls.size();
    fx.Receive(empty);
    EXPECT_EQ(fx.fake->calls.size(), calls);
}

TEST(TessaroDispatch, ChartRequestsTakeTheSymbolBeforeTheExchange)
{
    DispatchFixture fx;
    CChartRqstMsg chart;
    // "@XX" is cut off first, then GR becomes F, giving SAP.F; the map's entry is without the
    // "@XX" too.
    chart.m_Sym = QStringLiteral("SAP.GR@XX");
    fx.Receive(chart, true);
    EXPECT_EQ(fx.Symbols("Chart.Snapshot"), QStringList{"SAP.F"});
    EXPECT_EQ(fx.bridge->State().vendorSymbols.value("SAP.F"), QStringLiteral("SAP.GR"));
}

TEST(TessaroDispatch, TheFeedOpensWithTheCommandLinesAccountAndTheStatusesSetTheLight)
{
    DispatchFixture fx;
    fx.bridge->OpenFeed();
    EXPECT_EQ(fx.fake->openedHost, QStringLiteral("10.1.1.1"));
    EXPECT_EQ(fx.fake->openedPort, 99);
    EXPECT_EQ(fx.fake->openedUser, QStringLiteral("joe"));
    EXPECT_EQ(fx.fake->openedGroup, QStringLiteral("G"));
    // Yellow as soon as the feed is opened, before any status has come.
    EXPECT_EQ(fx.bridge->CurrentLight(), CTessaroBridge::Light::Yellow);
    const struct {
        qint32 status;
        CTessaroBridge::Light light;
    } statuses[] = {{7, CTessaroBridge::Light::Yellow}, // any other status: only its log line
                    {501, CTessaroBridge::Light::Red},
                    {503, CTessaroBridge::Light::Red},
                    {26, CTessaroBridge::Light::Red}};
    // The cases share one bridge and the light carries over, so 7 has to come first: the light is
    // then still the yellow from opening, and stays so.
    for (const auto& s : statuses) {
        // Hands the status straight to the connection, as if the service had reported it.
        fx.bridge->Root().Connection().DeliverInfo(s.status, QStringLiteral("status"));
        EXPECT_EQ(fx.bridge->CurrentLight(), s.light) << s.status;
    }
    // None of these statuses reports the service as connected, so the bridge must not have linked
    // back to orvix.
    EXPECT_FALSE(fx.shell.HasLink());
}

} // namespace
