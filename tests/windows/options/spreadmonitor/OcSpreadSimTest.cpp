// The spread monitor against orvix-sim: a BUY vertical sent from the pane is booked as a parent
// with its two legs under the spread's key, and a station without the complex-options right
// sends nothing; in the options chain window, a leg picked from its underlying's list binds to its
// quote, and a leg's streamed quote moves its spread's implied prices.
#include <QMainWindow>
#include <gtest/gtest.h>

#include "common/AppTestUtil.h"
#include "common/TestWait.h"
#include "common/WindowFrames.h"
#include "core/cache/BaseCache.h"
#include "app/settings/SettingsStore.h"
#include "core/global/Global.h"
#include "platform/ResourceIds.h"
#include "platformgui/Button.h"
#include "platformgui/Wnd.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/admin/AcctMaintMsgs.h"
#include "protocol/marketdata/QuoteItem.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "windows/options/OptionsFamily.h"
#include "windows/options/chain/OcCells.h"
#include "windows/options/chain/OcSpreadLink.h"
#include "windows/options/chain/OptionsChainFrame.h"
#include "windows/options/chain/OptionsChainView.h"
#include "windows/options/spreadmonitor/OcCustomSpreadDlg.h"
#include "windows/options/spreadmonitor/OcSpreadView.h"
#include "windows/options/spreadmonitor/SpreadMonitorIds.h"
#include "SpreadTestChain.h"

namespace {

class OcSpreadSim : public SimAppTest {
protected:
    void Start(const char* words)
    {
        ASSERT_NO_FATAL_FAILURE(StartDemo(words, {"--quote-rate", "0"}));
        if (IsSkipped()) return;
        ASSERT_TRUE(WaitFor([] { return Global().GetCache().FindAccount(u"DEMO1") != nullptr; }, 10000));
        ASSERT_TRUE(WaitFor([] { return Global().GetCache().Lists().m_orderListComplete[0]; }, 10000));
        ASSERT_TRUE(WaitStartedUp()); // the start-up completes before the window opens
        ASSERT_TRUE(host.CreateEx(0, {}, WS_VISIBLE, QRect(0, 0, 900, 300), nullptr, 0));
        view = new COcSpreadView;
        ASSERT_TRUE(view->CreatePane(&host, 1));
        view->m_messageBox = [this](const QString& text, const QString&, UINT) {
            messages << text;
            return IDYES;
        };
        for (double k : {100.0, 105.0}) {
            CQuoteInfo& q = chain.QuoteOf(kSrJan, 'C', k);
            q.m_BidPrice = k == 100 ? 2.00 : 1.00;
            q.m_AskPrice = k == 100 ? 2.10 : 1.05;
        }
        row = view->NewSpreadFromChain(40913, QStringLiteral("VERTICAL"), *chain.Find(kSrJan, 'C', 100), chain);
        CGridCtrl& grid = view->Grid();
        grid.SetItemText(row, COcSpreadView::ColAcct, QStringLiteral("DEMO1"));
        grid.SetItemText(row, COcSpreadView::ColDest, QStringLiteral("CBOE"));
    }
    void TearDown() override
    {
        if (host.GetSafeHwnd()) host.DestroyWindow();
        SimAppTest::TearDown();
    }
    static int OptionOrders()
    {
        const auto* map = Global().GetCache().GetOrderMap('O');
        return map ? int(map->size()) : 0;
    }

    CWnd host;
    COcSpreadView* view = nullptr;
    SrChain chain;
    QStringList messages;
    int row = 0;
};

TEST_F(OcSpreadSim, AVerticalIsBookedAsAParentWithTwoLegs)
{
    ASSERT_NO_FATAL_FAILURE(Start("accounts=DEMO1 complex"));
    if (IsSkipped()) return;
    // The account may open option positions by selling (the vertical's sold leg).
    Global().GetCache().FindAccount(u"DEMO1")->m_Flags2 |= 0x40;
    // With the confirmation on, the trader confirms the spread (with its legs' estimated amount).
    Global().m_pSettingsStore->m_OrderConfirm = true;
    // Options orders are marked covered, and the chain's underlying is quoted in its own currency.
    const QString coveredBefore = Global().m_pSettingsStore->m_OoeCovered;
    Global().m_pSettingsStore->m_OoeCovered = QStringLiteral("Covered");
    CQuoteItem underlying;
    underlying.m_Symbol = QStringLiteral("XYZ");
    underlying.m_AuxText2 = QStringLiteral("CAD");
    view->m_chainUnderlying = [&]() -> const CQuoteItem* { return &underlying; };
    std::vector<double> confirmed;
    view->m_confirmOrder = [&](COrderMsg& order, double amount) {
        EXPECT_EQ(order.m_Legs.size(), 2u);
        EXPECT_EQ(order.m_CoverUncover, 'C');
        EXPECT_EQ(order.m_Currency, QStringLiteral("CAD"));
        confirmed.push_back(amount);
        return true;
    };
    view->SendSpread(row);
    Global().m_pSettingsStore->m_OrderConfirm = false;
    Global().m_pSettingsStore->m_OoeCovered = coveredBefore;
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    // (The test's chain keeps its records outside the cache: the checks value the legs at 0.)
    ASSERT_EQ(confirmed.size(), 1u);
    EXPECT_EQ(confirmed[0], 0);
    // The parent (second flag word 0x8) and its legs (0x10), all under the spread's key.
    const auto booked = [](int flag) {
        int n = 0;
        for (const auto& [key, order] : std::as_const(*Global().GetCache().GetOrderMap('O')))
            if ((order->m_OrderFlags2 & flag) && order->m_RecordId > 0 &&
                order->m_SpreadId == QLatin1String("XYZ_K_DEMO1_11725C100105_BS_SB"))
                ++n;
        return n;
    };
    ASSERT_TRUE(WaitFor([&] { return booked(0x8) == 1 && booked(0x10) == 2; }, 10000))
        << booked(0x8) << " " << booked(0x10) << broker.sim.StdErr().constData();
}

TEST_F(OcSpreadSim, WithoutTheRightNothingIsSent)
{
    ASSERT_NO_FATAL_FAILURE(Start("accounts=DEMO1"));
    if (IsSkipped()) return;
    view->SendSpread(row);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], QStringLiteral("Trader not entitled for complex options."));
    PumpEvents(300);
    EXPECT_EQ(OptionOrders(), 0);
}

class OcSpreadChainSim : public SimAppTest {
protected:
    void TearDown() override
    {
        if (frame) frame->CloseWithoutSaving();
        PumpEvents(20);
        SimAppTest::TearDown();
    }
    // The first month's option of the strike, as the chain shows it.
    static CSwRow* ChainCall(COptionsChainView& v, double strike)
    {
        CGridCtrl& grid = v.ChainGrid();
        for (int row = 2; row < grid.GetRowCount() && v.IsStrikeRow(row); ++row)
            if (v.DescCell(row)->m_dStrike == strike) return v.DescCell(row)->m_pCall;
        return nullptr;
    }
    // The window's monitor, its custom spreads of one option leg (the spread dialog answered so).
    COcSpreadView* OneLegSpreadMonitor() const
    {
        auto* monitor = dynamic_cast<COcSpreadView*>(frame->SpreadPane());
        auto* link = dynamic_cast<COcSpreadLink*>(frame->SpreadMonitor());
        if (!monitor || !link) return nullptr;
        link->m_runSpreadDialog = [](COcCustomSpreadDlg& dlg) {
            dlg.m_nOptionLegs = 1;
            return true;
        };
        return monitor;
    }
    // The options family on user DEMO (the users-file words given), started up, XYZ quoted.
    void StartWithXyz(const char* words)
    {
        RegisterOptionsFamily(app);
        ASSERT_NO_FATAL_FAILURE(StartDemo(words, {"--quote-rate", "0"}));
        if (IsSkipped()) return;
        ASSERT_TRUE(WaitStartedUp());
        ASSERT_TRUE(broker.sim.Command("quote XYZ 100.99 101.01 101.00"));
    }
    COptionsChainFrame* frame = nullptr;
};

TEST_F(OcSpreadChainSim, ALegsQuoteMovesItsSpreadsImpliedPrices)
{
    using namespace SpreadMonitorIds;
    ASSERT_NO_FATAL_FAILURE(StartWithXyz("accounts=DEMO1 openclose=DEMO1"));
    if (IsSkipped()) return;
    Global().OpenOptionsChain();
    frame = LastOpenFrame<COptionsChainFrame>();
    ASSERT_NE(frame, nullptr);
    frame->GetMainWindow()->resize(1100, 600);
    COptionsChainView& chainView = *frame->ChainView();
    chainView.SymbolBox().SetWindowText(QStringLiteral("XYZ"));
    chainView.OnSymbolEntered();
    // The chain's snapshots of its first month have come (none can overwrite the quotes held below).
    const auto shownRows = [&] {
        CGridCtrl& grid = chainView.ChainGrid();
        int shown = 0;
        for (int row = 2; row < grid.GetRowCount() && chainView.IsStrikeRow(row); ++row)
            shown += grid.GetRowHeight(row) > 0 ? 1 : 0;
        return shown;
    };
    ASSERT_TRUE(WaitFor([&] { return shownRows() >= 10 && ChainCall(chainView, 100); }, 15000))
        << shownRows() << " " << chainView.ChainGrid().GetRowCount() << broker.sim.StdErr().right(1500).constData();
    // A custom spread on the first month's 100 call; the monitor's list of XYZ comes through the window.
    COcSpreadView* monitor = OneLegSpreadMonitor();
    ASSERT_NE(monitor, nullptr);
    frame->SpreadMonitor()->NewSpreadFromChain(40936, 2, false, *ChainCall(chainView, 100));
    ASSERT_EQ(monitor->SpreadCount(), 1);
    ASSERT_TRUE(WaitFor([&] { return monitor->HasOptionList(QStringLiteral("XYZ")); }, 10000));
    // Its second leg, picked from the list, sells the 105 call of the same expiration.
    monitor->SetMenuTarget(COcSpreadView::SpreadRowOf(0));
    monitor->OnMenuCommand(IdcSmOcAddLeg);
    CGridCtrl& legs = *monitor->LegGrid(0);
    ASSERT_EQ(legs.GetRowCount(), 3);
    const QString month = legs.GetItemText(1, COcSpreadView::LegExpiration);
    ASSERT_TRUE(legs.GetOptions(2, COcSpreadView::LegExpiration).contains(month)) << month.toStdString();
    legs.EditCellText(2, COcSpreadView::LegExpiration, month);
    ASSERT_TRUE(legs.GetOptions(2, COcSpreadView::LegStrike).contains(QStringLiteral("105.00")));
    legs.EditCellText(2, COcSpreadView::LegStrike, QStringLiteral("105.00"));
    legs.EditCellText(2, COcSpreadView::LegCallPut, legs.GetOptions(2, COcSpreadView::LegCallPut).value(0));
    legs.EditCellText(2, COcSpreadView::LegSide, legs.GetOptions(2, COcSpreadView::LegSide).value(1));
    ASSERT_TRUE(WaitFor([&] { return monitor->IsLegBound(0, 2); }, 10000)) << broker.sim.StdErr().constData();
    EXPECT_TRUE(monitor->IsReady(0));
    const std::vector<COcLegFacts> facts = monitor->LegFacts(0);
    ASSERT_EQ(facts.size(), 2u);
    EXPECT_EQ(facts[1].side, QStringLiteral("SELL"));
    EXPECT_EQ(facts[1].quote->m_StrikePrice, 105);
    EXPECT_EQ(facts[1].quote->m_Maturity, facts[0].quote->m_Maturity);

    // The sim holds both legs' quotes and streams them: the next refreshes price the spread.
    const auto implied = [&] {
        frame->OnTick250ms();
        return monitor->Grid().GetItemText(COcSpreadView::SpreadRowOf(0), COcSpreadView::ColImpBidAsk);
    };
    // What the legs' records and the sim's log of the second leg say.
    const auto why = [&] {
        std::string text = implied().toStdString();
        for (const COcLegFacts& f : facts)
            text += QStringLiteral(" %1 %2/%3")
                        .arg(f.quote->m_Symbol)
                        .arg(f.quote->m_BidPrice)
                        .arg(f.quote->m_AskPrice)
                        .toStdString();
        text += " spreads " + std::to_string(monitor->SpreadCount());
        for (const COcLegFacts& f : facts)
            text += Global().GetCache().FindQuoteInfoByKey(CBaseCache::QualifySymbol(f.quote->m_Symbol, 'O')) == f.quote
                        ? " same"
                        : " replaced";
        for (const COcLegFacts& f : monitor->LegFacts(0)) {
            const QString quote =
                f.quote ? f.quote->m_Symbol + u' ' + QString::number(f.quote->m_BidPrice) : QStringLiteral("none");
            text += QStringLiteral(" %1 %2 %3").arg(f.side, f.ratioText, quote).toStdString();
        }
        for (const QByteArray& line : broker.sim.StdErr().split('\n'))
            if (line.contains(facts[1].quote->m_Symbol.toLatin1()) ||
                line.contains(facts[0].quote->m_Symbol.toLatin1()))
                text += '\n' + line.toStdString();
        return text;
    };
    ASSERT_TRUE(broker.sim.Command("quote " + facts[0].quote->m_Symbol.toLatin1() + " 2.00 2.10 2.05"));
    ASSERT_TRUE(broker.sim.Command("quote " + facts[1].quote->m_Symbol.toLatin1() + " 1.00 1.05 1.02"));
    ASSERT_TRUE(WaitFor([&] { return implied() == QLatin1String("0.95/1.10"); }, 10000)) << why();
    EXPECT_EQ(legs.GetItemText(2, COcSpreadView::LegBid), QStringLiteral("1.00"));

    // Without an account the bound leg has no O/C; once the spread's account (which marks open and
    // close) has a position change, its option legs get theirs.
    EXPECT_TRUE(legs.IsItemReadOnly(2, COcSpreadView::LegOpenClose));
    EXPECT_TRUE(legs.GetItemText(2, COcSpreadView::LegOpenClose).isEmpty());
    monitor->Grid().SetItemText(COcSpreadView::SpreadRowOf(0), COcSpreadView::ColAcct, QStringLiteral("DEMO1"));
    frame->SpreadMonitor()->RefreshAccountSpreads(QStringLiteral("DEMO1"));
    for (int r : {1, 2}) {
        EXPECT_FALSE(legs.IsItemReadOnly(r, COcSpreadView::LegOpenClose)) << r;
        EXPECT_EQ(legs.GetItemText(r, COcSpreadView::LegOpenClose), QStringLiteral("OPEN")) << r;
    }
    // The server's update of that account takes its open/close mark away: the legs lose their O/C.
    CAcctItem* account = Global().GetCache().FindAccount(u"DEMO1");
    ASSERT_NE(account, nullptr);
    account->m_Flags &= ~0x200u;
    CAcctMaintRqstMsg update;
    update.m_type = MsgTypes::AcctUpdateMsg; // as received
    update.m_Acct = QStringLiteral("DEMO1");
    frame->OnServerMessage(update, nullptr);
    for (int r : {1, 2}) {
        EXPECT_TRUE(legs.IsItemReadOnly(r, COcSpreadView::LegOpenClose)) << r;
        EXPECT_TRUE(legs.GetItemText(r, COcSpreadView::LegOpenClose).isEmpty()) << r;
    }
    account->m_Flags |= 0x200u;
}

// With "filter by chain symbol" the monitor shows the spreads of the underlying the chain loads, and
// all of them again once the filter is off.
TEST_F(OcSpreadChainSim, TheFilterShowsTheSpreadsOfTheUnderlyingTheChainLoads)
{
    using namespace SpreadMonitorIds;
    ASSERT_NO_FATAL_FAILURE(StartWithXyz("accounts=DEMO1"));
    if (IsSkipped()) return;
    ASSERT_TRUE(broker.sim.Command("quote ABC 40.99 41.01 41.00"));
    Global().OpenOptionsChain();
    frame = LastOpenFrame<COptionsChainFrame>();
    ASSERT_NE(frame, nullptr);
    COptionsChainView& chainView = *frame->ChainView();
    chainView.SymbolBox().SetWindowText(QStringLiteral("XYZ"));
    chainView.OnSymbolEntered();
    ASSERT_TRUE(WaitFor([&] { return ChainCall(chainView, 100) != nullptr; }, 15000));
    COcSpreadView* monitor = OneLegSpreadMonitor();
    ASSERT_NE(monitor, nullptr);
    // Two spreads of XYZ's 100 call; the second is made one of ABC.
    for (int i = 0; i < 2; ++i)
        frame->SpreadMonitor()->NewSpreadFromChain(40936, 2, false, *ChainCall(chainView, 100));
    ASSERT_EQ(monitor->SpreadCount(), 2);
    CGridCtrl& grid = monitor->Grid();
    grid.SetItemText(COcSpreadView::SpreadRowOf(1), COcSpreadView::ColUnder, QStringLiteral("ABC"));
    const auto shown = [&] {
        QString marks;
        for (int i = 0; i < monitor->SpreadCount(); ++i)
            marks += grid.GetRowHeight(COcSpreadView::SpreadRowOf(i)) > 0 ? u'x' : u'-';
        return marks.toStdString();
    };
    monitor->CheckDlgButton(IdcSmOcSpreadFilter, BST_CHECKED);
    monitor->SendMessage(WM_COMMAND, IdcSmOcSpreadFilter);
    EXPECT_EQ(shown(), "x-");
    chainView.SymbolBox().SetWindowText(QStringLiteral("ABC"));
    chainView.OnSymbolEntered();
    ASSERT_TRUE(WaitFor([&] { return shown() == "-x"; }, 15000)) << shown();
    monitor->CheckDlgButton(IdcSmOcSpreadFilter, BST_UNCHECKED);
    monitor->SendMessage(WM_COMMAND, IdcSmOcSpreadFilter);
    EXPECT_EQ(shown(), "xx");
}

} // namespace
