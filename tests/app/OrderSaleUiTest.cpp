// The program's question class of the order checks and the sale position rules: the dialogs
// come through the shared hooks; without them the trader still gets a box to answer.
#include <gtest/gtest.h>

#include "app/frames/SharedDialogs.h"
#include "app/frames/BaseFrame.h"
#include "app/shell/AppOrderCheckUi.h"
#include "app/shell/AppWindowHost.h"
#include "app/shell/MainFrame.h"
#include "common/AppTestUtil.h"
#include "core/global/Global.h"
#include "platform/ResourceIds.h"
#include "platformgui/MessageBox.h"
#include "protocol/orders/OrderMsgs.h"

namespace {

// Checks who gets to ask the order checks' questions and how the answer comes back. OrderSaleUi
// sets or clears the shared hooks and compares the results of ShowPositionRules and
// ConfirmOpenSells with the hook's value or the key given to a scripted box. OrderCheckBoxes opens
// a frame and looks at which windows are enabled while a box is up. A ModalScript is prepared
// before the call that opens the box, because that call returns only after the answer.
class OrderSaleUi : public testing::Test {
protected:
    // Copies the whole set because the tests change two hooks; putting it back also drops lambdas
    // that refer to a finished test's locals.
    void SetUp() override { saved = SharedDialogs(); }
    void TearDown() override { SharedDialogs() = saved; }
    CSharedDialogs saved;
    CAppOrderCheckUi ui{Global()};
    COrderMsg order;
    const QString text = QStringLiteral("The following order has not been sent because it\n(or a subsequent order "
                                        "resulting from a split)\nmay violate the Short Sale Position Rules:");
    const QString line = QStringLiteral("SELL 500 IBM 25.5 NSDQ ACC1");
    const QString caption = QStringLiteral("Short Sale Position Rules Violation");
};

TEST_F(OrderSaleUi, ThePositionRulesDialogComesThroughItsHook)
{
    struct {
        bool shortSale, strict;
        int answer;
    } cases[] = {{true, false, 1}, {true, false, 2}, {false, true, 1}};
    for (const auto& k : cases) {
        QString got;
        // Installed anew on each turn, since it refers to that turn's got and k.
        SharedDialogs().showPositionRules = [&](CWnd*, bool shortSale, bool strict, const QString& orderLine) {
            got = QStringLiteral("%1 %2 %3").arg(shortSale).arg(strict).arg(orderLine);
            return k.answer;
        };
        // The hook's number must come back unchanged: the first two cases differ only in their
        // answer, 1 and 2. Of the strings, only the order line reaches the hook.
        EXPECT_EQ(ui.ShowPositionRules(nullptr, nullptr, k.shortSale, k.strict, text, line, caption), k.answer);
        EXPECT_EQ(got, QStringLiteral("%1 %2 %3").arg(k.shortSale).arg(k.strict).arg(line));
    }
    bool asked = false;
    SharedDialogs().confirmOpenSells = [&](CWnd*, const COrderMsg& o) {
        asked = &o == &order;
        return true;
    };
    EXPECT_TRUE(ui.ConfirmOpenSells(nullptr, nullptr, order, QString(), line));
    EXPECT_TRUE(asked);
}

TEST_F(OrderSaleUi, WithoutTheHooksTheTraderAnswersABox)
{
    SharedDialogs().showPositionRules = nullptr;
    SharedDialogs().confirmOpenSells = nullptr;
    // The box's keys map to the numbers a hook would return: Yes gives 1 and No gives 2.
    struct {
        int key;
        int answer;
    } cases[] = {{IDYES, 1}, {IDNO, 2}};
    for (const auto& k : cases) {
        ModalScript script;
        QString box;
        script.ThenAnswer(box, k.key);
        EXPECT_EQ(ui.ShowPositionRules(nullptr, nullptr, true, false, text, line, caption), k.answer);
        EXPECT_EQ(script.Ran(), 1);
        EXPECT_TRUE(box.startsWith(text)) << box.toStdString();
        EXPECT_TRUE(box.endsWith(line)) << box.toStdString();
    }
    ModalScript script;
    script.Then([](const Modal& m) { m.End(IDNO); });
    EXPECT_FALSE(ui.ConfirmOpenSells(nullptr, nullptr, order, QStringLiteral("Open sells?"), line));
    EXPECT_EQ(script.Ran(), 1);
}

// The order checks' questions and refusals belong to the order's window: it takes no second click
// while one is up, and the main window stays as it was.
class OrderCheckBoxes : public MainFrameTest {};

TEST_F(OrderCheckBoxes, TheOrdersWindowOwnsTheQuestionAndTheRefusal)
{
    auto* window = new CBaseFrame;
    ASSERT_TRUE(window->Create(QStringLiteral("Level I")));
    window->ShowWindow(SW_SHOW);
    CAppOrderCheckUi ui{Global()};
    CAppWindowHost host;
    for (int kind : {0, 1}) {
        bool windowDisabled = false, mainEnabled = false;
        ModalScript script;
        // Both states are read while the box is up, because the owner is enabled again once the
        // call returns. IDNO makes AskYesNo return false and simply closes the refusal.
        script.Then([&](const Modal& m) {
            windowDisabled = !window->IsWindowEnabled();
            mainEnabled = frame->IsWindowEnabled();
            m.End(IDNO);
        });
        if (kind == 0)
            EXPECT_FALSE(ui.AskYesNo(window, QStringLiteral("Price Warning"), QStringLiteral("Continue?"), true));
        else
            host.ShowMessageBoxOver(window, QStringLiteral("Refused"), QStringLiteral("No."), 0);
        EXPECT_EQ(script.Ran(), 1) << kind;
        EXPECT_TRUE(windowDisabled) << kind;
        EXPECT_TRUE(mainEnabled) << kind;
        // The owner must be usable again after each box; the second turn puts its box over the
        // same window.
        EXPECT_TRUE(window->IsWindowEnabled()) << kind;
    }
    window->DestroyWindow();
}

} // namespace
