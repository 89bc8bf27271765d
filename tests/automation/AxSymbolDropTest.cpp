// The symbol-drop event on the bus: a symbol dropped onto a window, or a drop a satellite reports,
// reaches every order events client as OnJUXWindowSymbol with the window's link group.
#include "AxEventsListener.h"
#include "AxTestFixture.h"
#include "app/frames/WindowManager.h"
#include "common/TestWait.h"
#include "core/global/Global.h"

namespace {

// Makes the fixture's server the automation host of Global(), which is how a window manager built
// on Global() reaches it.
class AxSymbolDropTest : public AxServerFixture {
protected:
    void SetUp() override
    {
        AxServerFixture::SetUp();
        // A skip or failed assertion in the base set-up returns from that function only. Without
        // this check the lines below could use a server that was not created or started.
        if (IsSkipped() || HasFatalFailure()) return;
        // The first callback is the automation right, as the refusal test shows by turning just
        // that one off.
        server->Workers().SetRights({[] { return true; }, [] { return false; }, [] { return 'S'; }});
        Global().SetAutomationHost(server.get());
    }
    void TearDown() override
    {
        // Cleared before the base destroys the server, as Global() holds a bare pointer to it.
        Global().SetAutomationHost(nullptr);
        AxServerFixture::TearDown();
    }
};

TEST_F(AxSymbolDropTest, ADropOnAWindowOrASatellitesDropReachesTheEventsClients)
{
    CWindowManager manager(Global());
    AxBusClient client(QStringLiteral("axdrop-client"));
    const QString events = client.Create(QStringLiteral("Brevant.JUXEvents"));
    AxEventsListener seen;
    ASSERT_TRUE(seen.Listen(client, events, kAxEventsSource, {QStringLiteral("OnJUXWindowSymbol")}));

    // Blanks and tabs around both texts are trimmed before sending.
    manager.SendDroppedSymbolToAutomation(4, QStringLiteral(" IBM "), QStringLiteral(" ORCL\t"));
    // Action 38 carries a satellite's drop as link group, symbol and text between commas: "7, MSFT
    // ,x" gives 7, MSFT and x.
    manager.RunGeneralAction(38, QStringLiteral("7, MSFT ,x"), nullptr);
    ASSERT_TRUE(WaitFor([&] { return seen.received.size() == 2; }));
    const QVariantMap window = AxEventsListener::Map(seen.received[0]);
    EXPECT_EQ(window.value("nLinkGroup").toInt(), 4);
    EXPECT_EQ(window.value("bstrSymbol").toString(), QStringLiteral("IBM"));
    EXPECT_EQ(window.value("bstrText").toString(), QStringLiteral("ORCL"));
    const QVariantMap satellite = AxEventsListener::Map(seen.received[1]);
    EXPECT_EQ(satellite.value("nLinkGroup").toInt(), 7);
    EXPECT_EQ(satellite.value("bstrSymbol").toString(), QStringLiteral("MSFT"));
    EXPECT_EQ(satellite.value("bstrText").toString(), QStringLiteral("x"));
}

TEST_F(AxSymbolDropTest, WithoutTheAutomationRightNoDropIsSent)
{
    server->Workers().SetRights({[] { return false; }, [] { return false; }, [] { return 'S'; }});
    CWindowManager manager(Global());
    AxBusClient client(QStringLiteral("axdrop-refused"));
    const QString events = client.Create(QStringLiteral("Brevant.JUXEvents"));
    AxEventsListener seen;
    ASSERT_TRUE(seen.Listen(client, events, kAxEventsSource, {QStringLiteral("OnJUXWindowSymbol")}));
    manager.SendDroppedSymbolToAutomation(4, QStringLiteral("IBM"), QString());
    // A plain 100 ms wait, giving a wrongly sent event time to arrive.
    WaitFor([] { return false; }, 100);
    EXPECT_TRUE(seen.received.isEmpty());
}

} // namespace
