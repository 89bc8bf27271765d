// The program's question class shows an order over its buying power or margin through the shared
// exposure hook, over the order's window or the main window, and falls back to the report without it.
#include <gtest/gtest.h>

#include "app/frames/SharedDialogs.h"
#include "app/shell/AppOrderCheckUi.h"
#include "app/shell/MainFrame.h"
#include "common/AppTestUtil.h"
#include "common/CoreTestUtil.h"
#include "core/global/Global.h"
#include "protocol/orders/OrderMsgs.h"

namespace {

// Drives ShowExposureViolation down its two paths: with showExposureLimit set, the figures and
// flags go to that hook; without it they are put into words and end in ShowReport. The hook is
// shared state, so the fixture saves it before each test and restores it afterwards. Record
// installs a hook that appends to calls, while the ShowReport override appends to reports, so the
// two lists tell which path ran.
class AcctExposureUi : public CAppOrderCheckUi {
public:
    using CAppOrderCheckUi::CAppOrderCheckUi;
    // Joins the three parts with '|' so that one string holds a whole report and section('|', 0,
    // 1) can take the title and text without the line.
    void ShowReport(CDataSocket*, CRegBase*, const QString& text, const QString& line, const QString& title) override
    {
        reports.append(title + QLatin1Char('|') + text + QLatin1Char('|') + line);
    }
    QStringList reports;
};

struct AcctExposureCall {
    CWnd* owner = nullptr;
    // Kept as an address so a test can tell that the hook got the caller's own order and not a
    // copy; it is valid only as long as that order lives.
    const COrderMsg* order = nullptr;
    double exposure = 0, limit = 0;
    bool symbolLevel = false, margin = false, floating = false, includingOrder = false;
};

class OrderAccountExposureTest : public testing::Test {
protected:
    void SetUp() override
    {
        saved = SharedDialogs().showExposureLimit;
        order.m_Side = 'B';
        order.m_Qty = 300;
        order.m_Sym = QStringLiteral("IBM");
        order.m_Acct = QStringLiteral("A1");
        order.m_Dest = QStringLiteral("NSDQ");
    }
    void TearDown() override { SharedDialogs().showExposureLimit = saved; }
    void Record()
    {
        // The lambda holds this, so it must not outlive the fixture; TearDown replaces it before
        // the members are destroyed.
        SharedDialogs().showExposureLimit = [this](CWnd* owner, const COrderMsg& o, double exposure, double limit,
                                                   bool symbolLevel, bool margin, bool floating, bool including) {
            calls.push_back({owner, &o, exposure, limit, symbolLevel, margin, floating, including});
        };
    }
    std::function<void(CWnd*, const COrderMsg&, double, double, bool, bool, bool, bool)> saved;
    AcctExposureUi ui{Global()};
    COrderMsg order;
    std::vector<AcctExposureCall> calls;
};

TEST_F(OrderAccountExposureTest, TheHookGetsTheFiguresAndTheWindow)
{
    Record();
    TestReceiver window{7, 101}; // no window of its own: the main window owns the dialog
    IOrderCheckUi::ExposureViolation v;
    v.symbolLevel = true;
    // Becomes the hook's exposure, and available its limit; the two differ so that a swap would
    // show.
    v.required = 25000;
    v.available = 20000;
    v.floating = true;
    v.orderIncluded = true;
    ui.ShowExposureViolation(nullptr, &window, order, QStringLiteral("line"), v);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].owner, static_cast<CWnd*>(GetMainFrame()));
    EXPECT_EQ(calls[0].order, &order);
    EXPECT_EQ(calls[0].exposure, 25000);
    EXPECT_EQ(calls[0].limit, 20000);
    EXPECT_TRUE(calls[0].symbolLevel);
    EXPECT_FALSE(calls[0].margin);
    EXPECT_TRUE(calls[0].floating);
    EXPECT_TRUE(calls[0].includingOrder);
    EXPECT_TRUE(ui.reports.isEmpty());
}

TEST_F(OrderAccountExposureTest, WithoutTheHookTheReportSaysIt)
{
    SharedDialogs().showExposureLimit = nullptr;
    IOrderCheckUi::ExposureViolation v;
    v.required = 1500;
    v.available = 1000;
    v.margin = true;
    v.orderIncluded = true;
    TestReceiver window{7, 101};
    ui.ShowExposureViolation(nullptr, &window, order, QStringLiteral("BUY 300 IBM"), v);
    ASSERT_EQ(ui.reports.size(), 1);
    EXPECT_EQ(ui.reports[0].toStdString(),
              "Margin Exceeded|The following order would exceed your account's Margin if processed:|BUY 300 IBM\n\n"
              "Margin used, including order: $1,500.00\nMargin: $1,000.00");
    // Clearing margin changes the wording to Buying Power, and clearing orderIncluded turns "would
    // exceed ... if processed" into "has been exceeded". The same ui is used, so this report is
    // the second, at index 1.
    v.margin = false;
    v.orderIncluded = false;
    ui.ShowExposureViolation(nullptr, &window, order, QStringLiteral("BUY 300 IBM"), v);
    EXPECT_EQ(ui.reports[1].section('|', 0, 1).toStdString(), "Buying Power Exceeded|Your account's Buying Power has been exceeded:");
}

} // namespace
