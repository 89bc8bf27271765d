// The Level II window's hot keys: an order row loads the ticket with its "Current", "Default" and
// "[Best]" words, a second press steps the price, an order row sent at once is built and checked,
// and the special actions work on the ticket.
#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include "L2TradeTestUtil.h"
#include "app/settings/SettingsStore.h"
#include "core/global/HotKeyTable.h"
#include "core/trading/BidAskRow.h"
#include "platform/VirtualKeys.h"
#include "windows/leveltwo/L2LevelOneBar.h"
#include "protocol/accounts/PositionMsgs.h"
#include "common/TestHooks.h"

namespace {

class L2HotKeyTest : public L2TradeWindowTest {
protected:
    void SetUp() override
    {
        L2TradeWindowTest::SetUp();
        // A failed ASSERT in the base SetUp returns only from there, so without this check the
        // ticket would be used in a window that may not be set up.
        if (HasFatalFailure()) return;
        // The destination and time-in-force lists are filled here so that a hot key has entries to
        // choose from.
        Ticket().FillDestinations(QString());
        Ticket().FillTifs();
    }
    void TearDown() override
    {
        // The table outlives the test's window, so it is emptied here or its rows would still be
        // there for the next test.
        ClearHotKeyTable();
        L2TradeWindowTest::TearDown();
    }
    // The ASSERT ends only this helper. Callers wrap it in ASSERT_NO_FATAL_FAILURE so as not to go
    // on without their rows.
    static void Install(const QList<CHotKeyRow>& rows) { ASSERT_TRUE(InstallHotKeyRows(rows)); }
    // An order row on the window's symbol, a day order (OrderHotKey) on the key given, with the window's
    // own currency, preference and display quantity.
    static CHotKeyRow OrderKey(int id, int key, int action, int quantity, const QString& price,
                               const QString& destination, const QString& account)
    {
        CHotKeyRow row = OrderHotKey(action, quantity, price, destination, account);
        row.NewFormat = true;
        row.CommandId = quint16(id);
        row.VirtualKey = quint16(key);
        row.Currency = row.Preference = QStringLiteral("Current");
        row.DisplayQty = CHotKeyRow::DisplayCurrent;
        return row;
    }
    // Puts 100 shares of a maker on the ask side, keyed by the maker's name. The price is in the
    // four-decimal scale, so 1001000 is 100.10.
    void AddAsk(const char* maker, int price)
    {
        CBidAskRow line;
        line.m_strMaker = QLatin1String(maker);
        line.m_nPrice = price;
        line.m_nSize = 100;
        line.m_nDisplayType = 1;
        ASSERT_NE(view->Book().AddAskRow(line, QLatin1String(maker)), nullptr);
    }
};

TEST_F(L2HotKeyTest, AnOrderRowLoadsTheTicket)
{
    CHotKeyRow row = OrderKey(12001, VK_F5, 2 /* sell */, 300, QStringLiteral("(Bid)"), QStringLiteral("ARCA"),
                              QStringLiteral("ACC1"));
    row.PriceOffset = -0.02;
    ASSERT_NO_FATAL_FAILURE(Install({row}));
    view->RunHotKey(12001);
    EXPECT_EQ(view->m_nCurrentHotKey, 12001);
    // Loading the ticket finishes the hot key: it is remembered as the current one, and nothing is
    // left waiting.
    EXPECT_FALSE(view->m_bHotKeyPending);
    EXPECT_EQ(Ticket().SelectedSideText(), "SELL");
    EXPECT_EQ(Ticket().m_qty.GetWindowText(), "300");
    // The price stays a reference to the bid with the offset behind it; it is not turned into a
    // number. The -0.02 shows as a minus sign and .02.
    EXPECT_EQ(Ticket().m_price.GetWindowText(), "(Bid) - .02");
    EXPECT_EQ(Ticket().m_account.GetWindowText(), "ACC1");
    EXPECT_EQ(Ticket().m_dest.GetWindowText(), "ARCA");
    EXPECT_EQ(Ticket().m_tif.GetWindowText(), "DAY");
}

TEST_F(L2HotKeyTest, DefaultAndBestWordsComeFromTheWindowAndTheBook)
{
    // The lower ask is the best one, so "[Best]" must give 100.10 and ARB's destination, which the
    // ticket shows as ARCA. ADFN at 100.20 is there to be passed over.
    AddAsk("ARB", 1001000);
    AddAsk("ADFN", 1002000);
    // This and the quantity below are what "Default" and QtyDefault stand for in the two rows.
    view->Settings().m_strDefDest = QStringLiteral("NSDQ");
    view->Settings().m_nQtyToOpen = 400;
    const CHotKeyRow row = OrderKey(12002, VK_F6, 1 /* buy */, CHotKeyRow::QtyDefault, QStringLiteral("[Best]"),
                                    QStringLiteral("[Best]"), QStringLiteral("ACC1"));
    const CHotKeyRow byDefault =
        OrderKey(12003, VK_F7, 1, 100, QStringLiteral("Current"), QStringLiteral("Default"), QStringLiteral("Current"));
    ASSERT_NO_FATAL_FAILURE(Install({row, byDefault}));
    view->RunHotKey(12002);
    EXPECT_EQ(Ticket().m_price.GetWindowText(), "100.10");
    EXPECT_EQ(Ticket().m_dest.GetWindowText(), "ARCA");
    EXPECT_EQ(Ticket().m_qty.GetWindowText(), "400");
    EXPECT_EQ(Ticket().SelectedSideText(), "BUY");
    // Another hot key than the one just run, so its row is loaded and no price is stepped.
    view->RunHotKey(12003);
    EXPECT_EQ(Ticket().m_dest.GetWindowText(), "NSDQ");
    EXPECT_EQ(Ticket().m_price.GetWindowText(), "100.10"); // "Current" keeps the ticket's
    EXPECT_EQ(Ticket().m_account.GetWindowText(), "ACC1");
}

TEST_F(L2HotKeyTest, DefaultAccountWithBestDestinationIsRefused)
{
    const CHotKeyRow row =
        OrderKey(12004, VK_F8, 1, 100, QString(), QStringLiteral("[Best]"), QStringLiteral("Default"));
    ASSERT_NO_FATAL_FAILURE(Install({row}));
    QStringList boxes;
    ModalScript script;
    // One answer for each call below, as loading the ticket and sending at once must both refuse
    // the row.
    script.ThenAnswer(boxes, IDOK);
    script.ThenAnswer(boxes, IDOK);
    view->RunHotKey(12004);
    view->OnHotKeyOrderCommand(12004);
    EXPECT_EQ(boxes, QStringList({QStringLiteral("Account cannot be 'Default' when using destination '[Best]'."),
                                  QStringLiteral("Account cannot be 'Default' when using destination '[Best]'.")}));
}

TEST_F(L2HotKeyTest, ASecondPressStepsThePriceByTheHighlightedSide)
{
    CHotKeyRow row =
        OrderKey(12005, VK_F9, 1, 100, QStringLiteral("(Ask)"), QStringLiteral("NSDQ"), QStringLiteral("ACC1"));
    row.PriceInc = 0.01;
    ASSERT_NO_FATAL_FAILURE(Install({row}));
    view->RunHotKey(12005);
    EXPECT_EQ(Ticket().m_price.GetWindowText(), "(Ask)");
    // The same key again steps the price by PriceInc instead of loading the row, upwards because
    // BUY is chosen.
    view->RunHotKey(12005);
    EXPECT_EQ(Ticket().m_price.GetWindowText(), "(Ask) + .01");
    // The side now chosen on the ticket decides the direction, not the row's own buy action. From
    // + .01 two presses go down through (Ask) to - .01.
    Ticket().SelectSide(COrderEntryDlgBar::SideButtonId(COrderEntryDlgBar::SideSell));
    view->RunHotKey(12005);
    view->RunHotKey(12005);
    EXPECT_EQ(Ticket().m_price.GetWindowText(), "(Ask) - .01");
    // Action 46 ends the stepping: the next press loads the row again.
    ASSERT_NO_FATAL_FAILURE(Install({row, SpecialHotKey(12006, VK_F10, 0, 46)}));
    // Without this the next press would step on from - .01.
    view->RunHotKey(12006);
    view->RunHotKey(12005);
    EXPECT_EQ(Ticket().m_price.GetWindowText(), "(Ask)");
    // So does emptying the book.
    view->RunHotKey(12005);
    // Stepping has to be under way again, or clearing the book would have nothing to end.
    EXPECT_NE(Ticket().m_price.GetWindowText(), "(Ask)");
    view->ClearBook(false);
    view->RunHotKey(12005);
    EXPECT_EQ(Ticket().m_price.GetWindowText(), "(Ask)");
}

TEST_F(L2HotKeyTest, AnOrderRowSentAtOnceIsBuiltFromTheRow)
{
    // The confirmation makes the finished order readable and lets the test cancel it before it is
    // sent.
    settings.m_OrderConfirm = true;
    // The window shows another account's position; the hot key closes its own account's.
    l2->m_nPositionQty = 500;
    // Puts a position of the given size for ACC1 in IBM into the cache, where the hot key finds
    // it.
    const auto cachePosition = [](int quantity) {
        CPositionMsg position;
        position.m_Acct = QStringLiteral("ACC1");
        position.m_Sym = QStringLiteral("IBM");
        position.m_Instrument = 'E';
        position.m_OpeningPosition = quantity;
        Global().GetCache().UpdatePosition(position);
    };
    cachePosition(-300);
    // The cached position outlives the window, so it is set back to 0 even if an ASSERT leaves the
    // test early.
    const ScopeExit flat([&] { cachePosition(0); });
    // The row gives no quantity; a closing order takes side and size from the position.
    const CHotKeyRow row = OrderKey(12007, VK_F11, 7 /* close the position */, 0, QStringLiteral("101.25"),
                                    QStringLiteral("ARCA"), QStringLiteral("ACC1"));
    ASSERT_NO_FATAL_FAILURE(Install({row}));
    QString shown;
    ModalScript script;
    script.Then([&](const Modal& m) {
        // The text of every child widget is gathered, so the test does not depend on which of them
        // shows the order.
        for (QWidget* w : m.widget->findChildren<QWidget*>()) shown += w->property("text").toString() + QLatin1Char('\n');
        m.End(IDCANCEL);
    });
    view->OnHotKeyOrderCommand(12007);
    EXPECT_EQ(script.Ran(), 1);
    // ACC1 is short 300, so closing buys 300. The window's own 500 would have led to a sale of
    // 500.
    EXPECT_TRUE(shown.contains(QLatin1String("BUY 300 IBM"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QLatin1String("ACC1 ARCA"))) << shown.toStdString();
    settings.m_OrderConfirm = false;
}

TEST_F(L2HotKeyTest, AHotKeyOrderWithoutAnAccountIsStoppedWithItsMessage)
{
    // Price and destination are the same as in the order that reached its confirmation above, so
    // the account is what stops this one.
    const CHotKeyRow row =
        OrderKey(12008, VK_F12, 1, 100, QStringLiteral("101.25"), QStringLiteral("ARCA"), QStringLiteral("ZZZ9"));
    ASSERT_NO_FATAL_FAILURE(Install({row}));
    QString box;
    ModalScript script;
    script.ThenAnswer(box, IDOK);
    view->OnHotKeyOrderCommand(12008);
    EXPECT_EQ(box, "Hotkey order contains an account which is not valid for this trader.");
}

TEST_F(L2HotKeyTest, SpecialActionsWorkOnTheTicket)
{
    ASSERT_NO_FATAL_FAILURE(Install({SpecialHotKey(12010, VK_F2, 0, 53), SpecialHotKey(12011, VK_F3, 0, 52),
                                     SpecialHotKey(12012, VK_F4, 0, 17)}));
    // From the first destination, action 53 lands on the last, and from there action 52 lands on
    // the first again.
    Ticket().m_dest.SetCurSel(0);
    view->RunHotKey(12010);
    EXPECT_EQ(Ticket().m_dest.GetCurSel(), Ticket().m_dest.GetCount() - 1);
    view->RunHotKey(12011);
    EXPECT_EQ(Ticket().m_dest.GetCurSel(), 0);
    view->RunHotKey(12012);
    EXPECT_TRUE(Ticket().m_qty.HasFocus());
}

// A key whose repeat count is below 1 (with the station's repeat right) sends nothing and ends with
// the after-send step; without the right it goes once.
TEST_F(L2HotKeyTest, ARepeatCountBelowOneSendsNothingAndEndsAsASend)
{
    quint32* features = Global().m_stationCfg.m_features;
    const quint32 saved = features[0];
    const int after = settings.m_L2AfterAction;
    // Settings and station features are shared by the tests, so they are put back on every way
    // out, also after a failed ASSERT.
    const ScopeExit restore([&] {
        Global().m_stationCfg.m_features[0] = saved;
        settings.m_L2AfterAction = after;
        settings.m_OrderConfirm = false;
    });
    settings.m_L2AfterAction = 1; // the quantity and price are emptied after a send
    settings.m_OrderConfirm = true;
    CHotKeyRow row = OrderKey(12050, VK_F9, 1, 100, QStringLiteral("101.25"), QStringLiteral("ARCA"),
                              QStringLiteral("ACC1"));
    row.RepeatCount = 0;
    ASSERT_NO_FATAL_FAILURE(Install({row}));
    struct Case {
        bool right;
        int asked;
    };
    for (const Case c : {Case{true, 0}, Case{false, 1}}) {
        // Only bit 25, the repeat right, is set or cleared; the other features keep their saved
        // values.
        features[0] = c.right ? (saved | (1u << 25)) : (saved & ~(1u << 25));
        // A quantity unlike the row's 100, and not empty, so that emptying it after the send
        // shows.
        Ticket().m_qty.SetWindowText(QStringLiteral("500"));
        ModalScript script;
        script.Then([](const Modal& m) { m.End(IDCANCEL); });
        const bool ended = view->SendHotKeyOrder(row, QString());
        // With the right the call must report that it ended. Without it the order is cancelled in
        // the confirmation, and the result is left open.
        EXPECT_TRUE(ended || !c.right);
        // With the right and a count of 0 no confirmation may come up; without the right the count
        // is ignored and it comes up once.
        EXPECT_EQ(script.Ran(), c.asked) << c.right;
        if (c.right) {
            // The after-send step ran although nothing was sent. An emptied quantity reads 0.
            EXPECT_EQ(Ticket().m_qty.GetWindowText(), "0");
        }
    }
}

// Quick order-entry mode (31) switches on and off; the Clear action (32) runs the window's Clear.
TEST_F(L2HotKeyTest, QuickEntryAndClearActionsRunInTheWindow)
{
    ASSERT_NO_FATAL_FAILURE(Install({SpecialHotKey(12030, VK_F6, 0, 31), SpecialHotKey(12031, VK_F7, 0, 32)}));
    // The test compares with the mode found at the start, so it holds whichever way the window
    // begins.
    const bool quick = view->IsQuickEntryMode();
    view->RunHotKey(12030);
    EXPECT_NE(view->IsQuickEntryMode(), quick);
    view->RunHotKey(12030);
    EXPECT_EQ(view->IsQuickEntryMode(), quick);
    const int clearAction = settings.m_L2ClearAction;
    const ScopeExit restore([&] { settings.m_L2ClearAction = clearAction; });
    settings.m_L2ClearAction = 0; // Clear empties the symbol
    view->ChangeSymbol(QStringLiteral("IBM"));
    // Makes sure there is a symbol to clear, as the checks below would otherwise pass without the
    // hot key doing anything.
    ASSERT_FALSE(view->CurrentSymbol().isEmpty());
    view->RunHotKey(12031);
    EXPECT_TRUE(view->CurrentSymbol().isEmpty());
    // The symbol has to go from the bar as well as from the view.
    EXPECT_TRUE(l2->LevelOneBar().SymbolText().isEmpty());
}

// A loaded closing hot key closes the position of the account it names, not the one shown before.
TEST_F(L2HotKeyTest, AClosingRowLoadsTheSideAndSizeOfItsAccountsPosition)
{
    // A long position of another size, so a key that used the shown position would load SELL and
    // 500.
    l2->m_nPositionQty = 500;
    const auto cachePosition = [](int quantity) {
        CPositionMsg position;
        position.m_Acct = QStringLiteral("ACC1");
        position.m_Sym = QStringLiteral("IBM");
        position.m_Instrument = 'E';
        position.m_OpeningPosition = quantity;
        Global().GetCache().UpdatePosition(position);
    };
    cachePosition(-300);
    const ScopeExit flat([&] { cachePosition(0); });
    CHotKeyRow row = OrderKey(12032, VK_F8, 7 /* close the position */, -1, QStringLiteral("101.25"),
                              QStringLiteral("ARCA"), QStringLiteral("ACC1"));
    ASSERT_NO_FATAL_FAILURE(Install({row}));
    view->Settings().m_nButtonHilite = 3; // the side buttons show the chosen side
    view->RunHotKey(12032);
    // Running the key switches the window to ACC1's position. The quantity is its size without the
    // sign, and the short position makes the side BUY.
    EXPECT_EQ(l2->m_nPositionQty, -300);
    EXPECT_EQ(Ticket().m_qty.GetWindowText(), "300");
    EXPECT_EQ(Ticket().SelectedSideText(), "BUY");
}

// Hot key 62 switches the per-price summary of a Brazilian book and has the window redraw it.
TEST_F(L2HotKeyTest, TheBrazilianSummaryKeySwitchesTheSummary)
{
    ASSERT_NO_FATAL_FAILURE(Install({SpecialHotKey(12020, VK_F5, 0, 62)}));
    const bool before = view->Book().Settings().brazilSummary;
    // Cleared first, so that finding it set afterwards can only come from the hot key.
    l2->m_bBookChanged = false;
    view->RunHotKey(12020);
    EXPECT_NE(view->Book().Settings().brazilSummary, before);
    EXPECT_TRUE(l2->m_bBookChanged);
    // The action toggles, so a second press must bring back the state from the start.
    view->RunHotKey(12020);
    EXPECT_EQ(view->Book().Settings().brazilSummary, before);
}

} // namespace
