// A click on a watch-list row's "Alerts" cell: the marks it clears and the window it names, under
// each window's rules.
#include <gtest/gtest.h>

#include "controls/SwAlertClick.h"
#include "controls/SwRowPaint.h"
#include "core/trading/SwRow.h"

namespace {

using SwAlertClick::Action;

TEST(SwAlertClick, EachIconActsOnItsMarkUnderTheWindowsRules)
{
    constexpr int news = 2, alert = 2 + SwRowPaint::IconPitch, state = 2 + 2 * SwRowPaint::IconPitch,
                  beyond = 2 + 6 * SwRowPaint::IconPitch;
    const struct {
        int x;
        SwAlertClick::Rules rules;
        Action action;
        const char* iconsAfter;
    } cases[] = {
        {news, {}, Action::News, "AH"},
        {alert, {}, Action::Alerts, "NH"},
        {alert, {true, true}, Action::Nothing, "NAH"},  // barred: the mark stays
        {state, {}, Action::ExchangeAlerts, "NAH"},     // the indicator stays, seen
        {beyond, {}, Action::Nothing, "NAH"},           // off the icons
        {beyond, {false, true}, Action::ExchangeAlerts, "NAH"},
    };
    for (const auto& c : cases) {
        CSwRow row;
        row.m_strSymbol = QStringLiteral("IBM");
        row.m_bFlags |= CSwRow::NewsFlag | CSwRow::CustomAlert;
        row.SetTradingState(1);
        ASSERT_EQ(SwRowPaint::AlertIcons(row), "NAH");
        EXPECT_EQ(SwAlertClick::Take(row, c.x, c.rules), c.action) << c.x;
        EXPECT_EQ(SwRowPaint::AlertIcons(row), c.iconsAfter) << c.x;
        EXPECT_EQ(row.TradingState() == CSwRow::ViewedCode, c.action == Action::ExchangeAlerts) << c.x;
    }
}

TEST(SwAlertClick, ARowWithoutASymbolTakesNoClick)
{
    CSwRow row;
    row.m_bFlags |= CSwRow::NewsFlag;
    EXPECT_EQ(SwAlertClick::Take(row, 2, {}), Action::Nothing);
    EXPECT_EQ(SwRowPaint::AlertIcons(row), "N");
}

} // namespace
