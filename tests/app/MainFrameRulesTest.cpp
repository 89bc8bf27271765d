// The main window's decisions: indicator looks, the exit question, the slow ticks.
#include <gtest/gtest.h>

#include "app/shell/MainFrameRules.h"

using namespace MainFrameRules;

TEST(MainFrameRules, LoginIndicatorFollowsTheState)
{
    EXPECT_EQ(LoginIndicator(0), (Indicator{610, RGB(128, 0, 0), RGB(255, 255, 255)}));
    EXPECT_EQ(LoginIndicator(1), (Indicator{609, RGB(0, 128, 0), RGB(255, 255, 255)}));
    EXPECT_EQ(LoginIndicator(2), (Indicator{611, RGB(192, 192, 0), RGB(0, 0, 0)}));
}

TEST(MainFrameRules, QuoteIndicatorTable)
{
    // With the first flag set, the second alone decides: row one is green though the last two are
    // false, row two red though both are true.
    struct Case {
        QuoteState state;
        quint32 image;
    } cases[] = {
        {{true, true, false, false}, ImageGreen},  // eSignal bridge connected, no quote servers needed
        {{true, false, true, true}, ImageRed},     // eSignal without its bridge
        {{false, false, false, true}, ImageRed},   // no quote connection
        {{false, false, true, false}, ImageYellow}, // some quote server not in use
        {{false, false, true, true}, ImageGreen},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QuoteIndicator(c.state).image, c.image);
    // The loop compares images only, so the yellow state's black text is checked here.
    EXPECT_EQ(QuoteIndicator({false, false, true, false}).text, RGB(0, 0, 0));
}

TEST(MainFrameRules, ExitConfirmationDecisionTable)
{
    // Without confirm nothing asks, even with 5 orders and 5 positions. Otherwise cond 0 asks even
    // with none open, 1 looks at orders, 2 at positions, 3 at either, and values outside 0 to 3
    // never ask.
    struct Case {
        bool confirm;
        int cond, orders, positions;
        bool asks;
    } cases[] = {
        {false, 0, 5, 5, false}, {true, 0, 0, 0, true},  {true, 1, 0, 3, false}, {true, 1, 1, 0, true},
        {true, 2, 4, 0, false},  {true, 2, 0, 1, true},  {true, 3, 0, 0, false}, {true, 3, 2, 0, true},
        {true, 3, 0, 2, true},   {true, 4, 9, 9, false}, {true, -1, 9, 9, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExitNeedsConfirmation(c.confirm, c.cond, c.orders, c.positions), c.asks)
            << c.confirm << ' ' << c.cond << ' ' << c.orders << ' ' << c.positions;
}

TEST(MainFrameRules, SlowTicksOverFiveMinutes)
{
    // Slot 0 stays zero because both loops start at bit 1.
    int counts[10] = {};
    for (int n = 1; n <= 300; ++n)
        for (int bit = 1; bit < 10; ++bit)
            counts[bit] += (SlowTicksDue(n) >> bit) & 1;
    // 300 divided by a count gives that bit's average period in ticks: bit 3 is due 60 times, so
    // every 5 ticks.
    const int expected[10] = {0, 300, 150, 60, 30, 20, 15, 10, 5, 1};
    for (int bit = 1; bit < 10; ++bit)
        EXPECT_EQ(counts[bit], expected[bit]) << "bit " << bit;
    // Tick 300 has bits 1 to 9 due together and bit 0 clear, which makes 0x3FE.
    EXPECT_EQ(SlowTicksDue(300), 0x3FE);
}
