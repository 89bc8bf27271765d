// The basket window over the bus link against a stand-in server on a private bus: the objects of
// the start, quotes reaching the rows, a basket sent as orders, order events listed, and the end
// when orvix shuts down.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QTemporaryDir>

#include "addons/JuxFakeServer.h"
#include "addons/basket/HamperyFrame.h"
#include "addons/basket/BasketWindow.h"
#include "addons/basket/BusLink.h"
#include "common/TestWait.h"
#include "platform/IniFile.h"
#include "platformgui/Button.h"
#include "platformgui/ComboBox.h"
#include "platformgui/ListCtrl.h"
#include "platformgui/MessageBox.h"

// Each test gets its own link, settings folder and list of message-box texts on top of the base
// fixture's server and bus. The frame pointer is raw, and TearDown sends WM_CLOSE through it, so a
// test that ends the window itself must set it back to null.
class BusLinkTest : public FakeServerFixture {
protected:
    void SetUp() override
    {
        FakeServerFixture::SetUp();
        // Returning here leaves link and frame null, which TearDown copes with: it checks frame,
        // and resetting an empty unique_ptr does nothing.
        if (!ServerUp()) return;
        link =
            std::make_unique<CBusLink>(std::make_unique<CJuxClient>(bus->Connect(QStringLiteral("hampery")), service));
        // The first start imports the station's account file once.
        QFile accounts(folder.filePath("account.txt"));
        // The file is created and left empty, so the import finds a file but no accounts in it.
        ASSERT_TRUE(accounts.open(QIODevice::WriteOnly));
        accounts.close();
        // Boxes are collected as "caption: text" instead of waiting for a user. The handler
        // captures this, so TearDown has to remove it before the fixture is destroyed.
        SetUnattendedMessageBoxes(
            [this](const QString& caption, const QString& text) { boxes << caption + ": " + text; });
    }
    void TearDown() override
    {
        // The frame was built with the raw link.get(), so it is closed while the link still
        // exists. The link goes next, and the base fixture's bus and server last.
        if (frame) frame->SendMessage(WM_CLOSE);
        SetUnattendedMessageBoxes({});
        link.reset();
        FakeServerFixture::TearDown();
    }

    std::unique_ptr<CBusLink> link;
    QTemporaryDir folder;
    CHamperyFrame* frame = nullptr;
    QStringList boxes;
};

TEST_F(BusLinkTest, QuotesOrdersAndShutdownOverTheBus)
{
    CJuxError error;
    ASSERT_TRUE(link->Start(&error)) << error.Text().toStdString();
    QStringList created = server->Log().filter(QStringLiteral("CreateObject"));
    // The order counts as well as the names: the object paths fired at further down, JUXEvents/1
    // and JUXQuote/3, follow this order of creation.
    EXPECT_EQ(created, QStringList({"CreateObject Brevant.JUXEvents", "CreateObject Brevant.JUXOrderMaint",
                                    "CreateObject Brevant.JUXQuote"}));
    frame = new CHamperyFrame(folder.path(), link.get());
    ASSERT_TRUE(frame->Start());
    CBasketWindow* window = frame->Window();
    link->Attach(window);
    bool shutdown = false;
    // Shutdown ends the frame here, so the pointer is cleared to keep TearDown from sending
    // WM_CLOSE to it.
    link->onShutdown = [&] {
        shutdown = true;
        frame->Shutdown();
        frame = nullptr;
    };

    // Both rows end in a line break because the paste parser drops a last row without one; MSFT
    // would then be missing.
    QGuiApplication::clipboard()->setText("IBM\t100\r\nMSFT\t200\r\n");
    window->PasteClipboard();
    ASSERT_TRUE(WaitFor([&] { return LogHas("RegisterQuote MSFT,*"); })) << server->Log().join('\n').toStdString();

    const QString quotes = QStringLiteral("com.brevant.Orvix._IJUXQuoteEvents");
    const QString quotePath = QStringLiteral("/com/brevant/Orvix/JUXQuote/3");
    // Only IBM is quoted. MSFT stays without an ask price, which the order step below depends on.
    server->Fire(quotePath, quotes, "OnJUXQuoteSnap",
                 {QVariantMap{{"bstrSymbol", "IBM"}, {"fBidPrice", 10.0}, {"fAskPrice", 10.1}, {"fLastPrice", 10.05}}});
    ASSERT_TRUE(WaitFor([&] { return window->Stocks()->GetItemText(0, CBasketWindow::Ask) == "10.10"; }))
        << window->Quotes().QuoteCount() << " " << window->Stocks()->GetItemText(0, CBasketWindow::Ask).toStdString();

    // With the log emptied, the checks below can match only calls made from here on, not those of
    // the start.
    server->ClearLog();
    window->AccountBox()->SetWindowText("demo1");
    window->OrderButton(1)->Click(); // BUY ASK: MSFT has no quote yet
    EXPECT_TRUE(LogHas("SubmitOrder"));
    EXPECT_TRUE(LogHas("Set Tag=Basket-1-/bskt"));
    EXPECT_TRUE(LogHas("Set LimitPrice=10.1"));
    // IBM goes out at its ask of 10.1, and the one box is about MSFT. ARCA is the default
    // destination here, since the pasted row named none.
    ASSERT_EQ(boxes.size(), 1) << boxes.join("|").toStdString();
    EXPECT_TRUE(boxes[0].contains("MSFT 200 ARCA")) << boxes[0].toStdString();

    // The batch id repeats the Tag set on the submitted order. Nothing is left and 100 of 100 are
    // executed, so the order arrives already complete.
    server->Fire("/com/brevant/Orvix/JUXEvents/1", "com.brevant.Orvix._IJUXEventsEvents", "OnJUXOrderUpdate",
                 {QVariantMap{{"bstrBatchId", "Basket-1-/bskt"},
                              {"nOrderRecordId", 5},
                              {"bstrSymbol", "IBM"},
                              {"bstrSide", "B"},
                              {"nQuantity", 100},
                              {"nLvsQuantity", 0},
                              {"nCumExecQuantity", 100},
                              {"fAvgExecPrice", 10.1},
                              {"fLmtPrice", 10.1}}});
    // Filled at once: with "Show all baskets" off the basket lists only while something of it is open.
    ASSERT_TRUE(WaitFor([&] {
        // Each poll ticks the window by hand, until the event has reached the order book.
        window->SecondTick();
        return !window->OrderBook().Orders().empty();
    }));
    window->SecondTick();
    // The book holds the order, yet the list stays empty because nothing of the basket is open.
    EXPECT_EQ(window->BasketOrders()->GetItemCount(), 0);
    EXPECT_EQ(window->StatusText(8), "0");

    server->Fire("/com/brevant/Orvix/JUXEvents/1", "com.brevant.Orvix._IJUXEventsEvents", "OnJUXShutdown");
    ASSERT_TRUE(WaitFor([&] { return shutdown; }));
    // 5010 is the last column upgrade step, so its mark in basket.ini shows that the settings
    // reached the disk.
    EXPECT_EQ(Ini::ReadString("Install", "5010", "", folder.filePath("basket.ini")), "1");
}

TEST_F(BusLinkTest, OrvixKilledIsToldAndEndsTheWindow)
{
    CJuxError error;
    ASSERT_TRUE(link->Start(&error)) << error.Text().toStdString();
    frame = new CHamperyFrame(folder.path(), link.get());
    ASSERT_TRUE(frame->Start());
    link->Attach(frame->Window());
    QStringList ends;
    // Both handlers add to one list, so the comparison below also proves that a dead server is not
    // reported as an orderly shutdown as well.
    link->onShutdown = [&] { ends << "shutdown"; };
    link->onServerGone = [&] {
        ends << "gone";
        frame->Shutdown();
        frame = nullptr;
    };
    server->Die();
    ASSERT_TRUE(WaitFor([&] { return !ends.isEmpty(); }));
    EXPECT_EQ(ends, QStringList{"gone"});
    EXPECT_EQ(Ini::ReadString("Install", "5010", "", folder.filePath("basket.ini")), "1");
}
