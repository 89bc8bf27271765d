// The futures ladder's status line: which server log, order and execution texts it shows for the
// window's contract, and in which colour.
#include <gtest/gtest.h>

#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/orders/TradeUpdateMsgs.h"
#include "protocol/session/LogMsgs.h"
#include "windows/futures/DomeStatusBar.h"
#include "common/BuildVariant.h"
#include "platform/Appearance.h"
#include "platformgui/SystemColors.h"
#include <QScopeGuard>

namespace {

TEST(DomeStatusBar, LogTextsNameTheContractBetweenBlanks)
{
    struct Case {
        const char* symbol;
        const char* text;
        char subType;
        int flags;
        bool shown;
        COLORREF colour;
    };
    // The fourth row differs from the first only in its subtype, so 'C' alone keeps the text off
    // the line. The fifth shows that flag 1 turns a shown text orange. The last shows that a
    // window with no contract takes no log text.
    const Case cases[] = {
        {"ESZ5", "Order 12 ESZ5 rejected", 0, 0, true, CDomeStatusBar::ThemeText()},
        {"ESZ5", "ESZ5 halted", 0, 0, false, 0},           // no blank before it
        {"ESZ", "Order 12 ESZ5 rejected", 0, 0, false, 0}, // another contract
        {"ESZ5", "Order 12 ESZ5 rejected", 'C', 0, false, 0},
        {"ESZ5", "Limit near for ESZ5 today", 0, 1, true, CDomeStatusBar::Orange},
        {"", "Order 12 ESZ5 rejected", 0, 0, false, 0},
    };
    for (const Case& c : cases) {
        // A new bar for each case: a refused text leaves the bar as it was, so a shared one would
        // still hold the previous case's text where an empty one is expected.
        CDomeStatusBar bar;
        CLogMsg log;
        log.m_LogMsg = QString::fromLatin1(c.text);
        log.m_SubType = c.subType;
        log.m_Flags = c.flags;
        EXPECT_EQ(bar.ShowLogMessage(log, QString::fromLatin1(c.symbol)), c.shown) << c.text;
        EXPECT_EQ(bar.Text(), c.shown ? QString::fromLatin1(c.text) : QString()) << c.text;
        // The 0 in the refused rows only fills the field and is not compared.
        if (c.shown) { EXPECT_EQ(bar.Colour(), c.colour) << c.text; }
    }
}

TEST(DomeStatusBar, OrderAndExecutionTexts)
{
    // One bar serves the whole test, so that a refused text can be seen to leave the earlier one
    // standing.
    CDomeStatusBar bar;
    COrderUpdateMsg order;
    order.m_Sym = QStringLiteral("ESZ5");
    order.m_LogMsg = QStringLiteral("Order accepted");
    EXPECT_FALSE(bar.ShowOrderText(order, QStringLiteral("ESH6")));
    EXPECT_TRUE(bar.ShowOrderText(order, QStringLiteral("ESZ5")));
    EXPECT_EQ(bar.Text(), "Order accepted");
    order.m_SubType = 'C';
    order.m_LogMsg = QStringLiteral("Changed");
    EXPECT_FALSE(bar.ShowOrderText(order, QStringLiteral("ESZ5")));
    EXPECT_EQ(bar.Text(), "Order accepted");

    struct Case {
        char subType;
        char side;
        COLORREF colour;
    };
    // COLORREF holds blue, green, red from the high byte down: 0x4848FF is red 255, green 72, blue
    // 72, a light red for 'S', and 0xFEB858 is a light blue for 'B'. The 'P' case comes last, with
    // side 'S': it must replace the magenta before it with the plain colour, not with the sell
    // red.
    for (const Case& c : {Case{'N', 'S', 0x4848FF}, Case{'N', 'B', 0xFEB858}, Case{'N', 'T', 0xFF50FF},
                          Case{'P', 'S', CDomeStatusBar::ThemeText()}}) {
        CTradeUpdateMsg trade;
        trade.m_Sym = QStringLiteral("ESZ5");
        trade.m_LogMsg = QStringLiteral("Filled 1 ESZ5");
        trade.m_SubType = c.subType;
        trade.m_Side = c.side;
        EXPECT_TRUE(bar.ShowTradeText(trade, QStringLiteral("ESZ5")));
        EXPECT_EQ(bar.Colour(), c.colour) << c.subType << c.side;
    }
}

// The plain texts take the colour scheme's window text: the user's own in the unskinned build.
TEST(DomeStatusBar, PlainTextsTakeTheSchemesWindowText)
{
    // A user's light scheme: black window text.
    SetSystemColorReader([](int index, COLORREF& colour) {
        // Any index but 8 answers white, so a bar asking for another system colour fails the
        // unskinned pass.
        colour = index == 8 ? RGB(0, 0, 0) : RGB(255, 255, 255);
        return true;
    });
    // The guard also runs when the ASSERT below returns early; otherwise later tests would read
    // these made-up colours.
    const auto restore = qScopeGuard([] { InstallSystemColorReader(); });
    for (const bool unskinned : {false, true}) {
        const ScopedBuild build(unskinned);
        CDomeStatusBar bar;
        COrderUpdateMsg order;
        order.m_Sym = QStringLiteral("ESZ5");
        order.m_LogMsg = QStringLiteral("Order accepted");
        ASSERT_TRUE(bar.ShowOrderText(order, QStringLiteral("ESZ5")));
        // The skinned pass expects light grey although the reader answers black, so the user's
        // scheme must not reach it.
        EXPECT_EQ(bar.Colour(), unskinned ? RGB(0, 0, 0) : RGB(230, 230, 230)) << unskinned;
    }
}

} // namespace
