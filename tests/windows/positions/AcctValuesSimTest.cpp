// The Account Values window against orvix-sim: it lists the station's accounts, shows the chosen
// account's values and limit bar from the cache, follows a change of account by keyboard, keeps a
// fixed height, and its settings go to the defaults section when the trader closes it.
#include <QComboBox>
#include <QDir>
#include <QMainWindow>
#include <gtest/gtest.h>

#include "app/shell/BaseApp.h"
#include "common/AppTestUtil.h"
#include "common/Pictures.h"
#include "common/StatusBarMail.h"
#include "common/TestHooks.h"
#include "common/TestWait.h"
#include "common/WindowFrames.h"
#include "core/cache/BaseCache.h"
#include "core/cache/ItemInfo.h"
#include "core/global/Global.h"
#include "core/global/SettingsFiles.h"
#include "windows/positions/AcctValuesIds.h"
#include "platform/IniFile.h"
#include "platform/ResourceIds.h"
#include "platformgui/Menu.h"
#include "protocol/accounts/AcctMsgs.h"
#include "core/trading/PositionItemEx.h"
#include "tests/windows/positions/PosWindowTestUtil.h"
#include "protocol/texts/Formatting.h"
#include "windows/positions/AcctValuesFrame.h"
#include "windows/positions/AcctValuesView.h"
#include "windows/positions/PositionsFamily.h"

namespace {

class AcctValuesSim : public SimAppTest {
protected:
    void Start(const char* users = "DEMO secret12 accounts=DEMO1,DEMO2\n", const QStringList& simArgs = {},
               const QStringList& accounts = {QStringLiteral("DEMO1"), QStringLiteral("DEMO2")})
    {
        RegisterPositionsFamily(app);
        ASSERT_NO_FATAL_FAILURE(StartApp(users, simArgs, QStringLiteral("DEMO"), "secret12", 500));
        if (IsSkipped()) return;
        ASSERT_TRUE(WaitLoggedIn()) << broker.sim.StdErr().constData();
        ASSERT_TRUE(WaitFor(
            [&] {
                for (const QString& acct : accounts)
                    if (!Global().GetCache().FindAccountItemInfo(acct)) return false;
                return true;
            },
            10000));
    }
    static CAcctValuesFrame* Open()
    {
        Global().OpenAccountValues();
        return LastOpenFrame<CAcctValuesFrame>();
    }
    static CAcctItem* Account(const QString& name)
    {
        CItemInfo* a = Global().GetCache().FindAccountItemInfo(name);
        return a ? a->m_acct : nullptr;
    }
    // The account buys 100 IBM at the ask the simulator holds (120.02): 12,002 of cost.
    void Buy100Ibm(const char* acct, const char* tempId)
    {
        ASSERT_TRUE(broker.sim.Command("quote IBM 120.00 120.02 120.01"));
        PosSendMarketOrder(acct, "IBM", 'B', 100, tempId);
        const QString account = QString::fromLatin1(acct);
        ASSERT_TRUE(WaitFor(
            [&] {
                const CPositionItemEx* p = Global().GetCache().FindPosition(account, u"IBM", 'E');
                return p && p->m_SharesBot == 100;
            },
            10000))
            << broker.sim.StdErr().constData();
        Global().GetCache().RebuildAccountTotals();
    }
    void Shoot(CAcctValuesFrame* w, const char* name)
    {
        const QByteArray dir = PictureDir().toLocal8Bit();
        if (dir.isEmpty()) return;
        PumpEvents(200);
        w->GetMainWindow()->grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(QString::fromLatin1(name)));
    }
};

TEST_F(AcctValuesSim, ShowsTheChosenAccountAndKeepsItsSettings)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    CAcctValuesFrame* w = Open();
    ASSERT_NE(w, nullptr);
    CAcctValuesView* v = w->View();
    ASSERT_NE(v, nullptr);
    PumpEvents(100);

    // The station's accounts, the first chosen, its record's values.
    ASSERT_EQ(v->AccountBox().GetCount(), 2);
    EXPECT_EQ(v->Account(), "DEMO1");
    ASSERT_NE(v->Aggregate(), nullptr);
    CAcctItem* demo1 = Account(QStringLiteral("DEMO1"));
    ASSERT_NE(demo1, nullptr);
    EXPECT_EQ(v->AcctList().GetItemText(0, AcctValues::NetLiq), FormatMoney(demo1->m_NetLiq, false, false));
    EXPECT_FALSE(v->AcctList().GetItemText(0, AcctValues::NetLiq).isEmpty());
    EXPECT_FALSE(v->PosList().GetItemText(0, AcctValues::RealPnl).isEmpty());

    // An account without a limit: "N/A" throughout; one with buying power shows its bar.
    EXPECT_EQ(v->LimitLabelText(), "N/A:");
    EXPECT_EQ(v->AcctList().GetItemText(0, AcctValues::DayBp), "N/A");
    demo1->m_Flags |= 0x40000000;
    CItemInfo* aggregate = Global().GetCache().FindAccountItemInfo(u"DEMO1");
    aggregate->m_DayBp = aggregate->m_NightBp = 100000;
    aggregate->m_BpUsed = 25000;
    aggregate->m_BpRemaining = 75000;
    w->OnTick2s();
    EXPECT_EQ(v->LimitLabelText(), "Buying Power:");
    EXPECT_EQ(v->UsedText(), "Used:  25,000 (25.0%)");
    EXPECT_EQ(v->LeftText(), "Left:  75,000");
    EXPECT_EQ(v->AcctList().GetItemText(0, AcctValues::DayBp), "100,000");

    // The height is fixed just below the position values list.
    QMainWindow* main = w->GetMainWindow();
    EXPECT_EQ(main->minimumHeight(), main->maximumHeight());
    EXPECT_LE(v->ListsBottom(), v->GetClientRect().height() + 1);

    Shoot(w, "acctvalues-sim-eng.png");

    // A right drag moves the window, keeping its size.
    const QPoint from = main->pos();
    const QSize size = main->size();
    const QPoint press = main->frameGeometry().topLeft() + QPoint(100, 30);
    w->OnDragMouse(CAcctValuesFrame::DragPress, press);
    w->OnDragMouse(CAcctValuesFrame::DragMove, press + QPoint(-30, 50));
    w->OnDragMouse(CAcctValuesFrame::DragRelease, press + QPoint(-30, 50));
    EXPECT_EQ(main->pos(), from + QPoint(-30, 50));
    EXPECT_EQ(main->size(), size);
    EXPECT_FALSE(w->IsDragging());

    // The next account by keyboard.
    v->AccountBox().SetFocus();
    KeyTo(main, Qt::Key_Down);
    PumpEvents(50);
    EXPECT_EQ(v->Account(), "DEMO2");
    EXPECT_EQ(v->AcctList().GetItemText(0, AcctValues::NetLiq),
              FormatMoney(Account(QStringLiteral("DEMO2"))->m_NetLiq, false, false));

    // Net Liq hidden and Exch Surplus shown; the title bar off; closed by the trader.
    std::array<bool, AcctValues::AcctColumnCount> acct{};
    acct.fill(true);
    acct[AcctValues::NetLiq] = false;
    std::array<bool, AcctValues::PosColumnCount> pos{};
    pos.fill(true);
    v->ApplyShownColumns(acct, pos);
    EXPECT_EQ(v->AcctList().GetColumnWidth(AcctValues::NetLiq), 0);
    EXPECT_EQ(v->AcctList().GetColumnWidth(AcctValues::ExchSurplus), 90);
    w->SendMessage(WM_COMMAND, AcctValuesIds::IdcAvTitleBar, 0);
    EXPECT_FALSE(w->m_bShowTitleBar);
    const QString desktop = SettingsFiles().m_desktopFile;
    w->SendMessage(WM_CLOSE, 0, 0);
    PumpEvents(50);
    EXPECT_EQ(Ini::ReadString(QStringLiteral("AccountValues-0"), QStringLiteral("Account"), {}, desktop), "DEMO2");
    EXPECT_TRUE(Ini::ReadString(QStringLiteral("AccountValues-0"), QStringLiteral("ControlBars"), {}, desktop).startsWith("0,"));

    // A new window starts from those settings.
    CAcctValuesFrame* again = Open();
    ASSERT_NE(again, nullptr);
    PumpEvents(50);
    EXPECT_EQ(again->View()->Account(), "DEMO2");
    EXPECT_EQ(again->View()->AcctList().GetColumnWidth(AcctValues::NetLiq), 0);
    EXPECT_EQ(again->View()->AcctList().GetColumnWidth(AcctValues::ExchSurplus), 90);
    EXPECT_FALSE(again->m_bShowTitleBar);

    // A desktop save writes the window's own section.
    again->SaveState(3);
    EXPECT_EQ(Ini::ReadString(QStringLiteral("AccountValues-3"), QStringLiteral("Account"), {}, desktop), "DEMO2");
    EXPECT_FALSE(Ini::ReadString(QStringLiteral("AccountValues-3"), QStringLiteral("AcctWidths"), {}, desktop).isEmpty());

    // A new account list: nothing is shown until an account is chosen again.
    again->OnAccountListReset();
    EXPECT_EQ(again->View()->Aggregate(), nullptr);
    EXPECT_TRUE(again->View()->AcctList().GetItemText(0, AcctValues::MaintExcess).isEmpty());
    again->CloseWithoutSaving();
    PumpEvents(20);

#if ORVIX_PICTURES
    if (!qgetenv("ORVIX_SCREENSHOT_DIR").isEmpty()) {
        ASSERT_TRUE(LoadTestLanguage(true));
        Ini::WriteString(QStringLiteral("AccountValues-0"), QStringLiteral("ControlBars"), QStringLiteral("1,1,0,0"), desktop);
        CAcctValuesFrame* chi = Open();
        ASSERT_NE(chi, nullptr);
        Shoot(chi, "acctvalues-sim-chi.png");
        chi->CloseWithoutSaving();
        PumpEvents(20);
        ASSERT_TRUE(LoadTestLanguage(false));
    }
#endif
}

// The users file gives one account a margin limit and another a buying-power limit; the server's
// records carry their flags, and the window shows each account's own limit with its amounts used and
// left, against "N/A" for the account without one.
TEST_F(AcctValuesSim, AccountsTheServerLimitsShowTheirMarginOrBuyingPowerUsedAndLeft)
{
    // Inside the day session, so that the day buying power is the limit.
    const ScopedCalendar calendar(QDate(2026, 12, 29));
    ASSERT_NO_FATAL_FAILURE(Start("DEMO secret12 accounts=DEMO1,DEMO2,DEMO3 margin=DEMO2 buyingpower=DEMO3\n",
                                  QStringList{QStringLiteral("--quote-rate"), QStringLiteral("0")} + calendar.SimOptions(),
                                  {QStringLiteral("DEMO1"), QStringLiteral("DEMO2"), QStringLiteral("DEMO3")}));
    if (IsSkipped()) return;
    EXPECT_EQ(Account(QStringLiteral("DEMO1"))->m_Flags & 0x40004000, 0);
    EXPECT_EQ(Account(QStringLiteral("DEMO2"))->m_Flags & 0x40004000, 0x4000);
    EXPECT_EQ(Account(QStringLiteral("DEMO3"))->m_Flags & 0x40004000, 0x40000000);

    CBaseCache& cache = Global().GetCache();
    ASSERT_NO_FATAL_FAILURE(Buy100Ibm("DEMO3", "AV-BP-1"));

    CAcctValuesFrame* w = Open();
    ASSERT_NE(w, nullptr);
    CAcctValuesView* v = w->View();
    PumpEvents(50);
    const auto choose = [&](const char* acct) {
        v->AccountBox().SetCurSel(v->AccountBox().FindStringExact(-1, QLatin1String(acct)));
        v->SelectAccount();
        w->OnTick2s();
    };
    const auto whole = [](double amount) { return FormatMoney(amount, false, false); };

    // No limit.
    choose("DEMO1");
    EXPECT_EQ(v->LimitLabelText(), "N/A:");
    EXPECT_EQ(v->UsedText(), "Used:  N/A");
    EXPECT_EQ(v->LeftText(), "Left:  N/A");
    EXPECT_EQ(v->AcctList().GetItemText(0, AcctValues::Margin), "N/A");

    // Margin: the base is the account's net liquidation value, nothing held yet.
    choose("DEMO2");
    const CItemInfo* margin = cache.FindAccountItemInfo(u"DEMO2");
    ASSERT_NE(margin, nullptr);
    EXPECT_DOUBLE_EQ(margin->m_MarginBp, Account(QStringLiteral("DEMO2"))->m_NetLiq);
    EXPECT_GT(margin->m_MarginBp, 0);
    EXPECT_EQ(v->LimitLabelText(), "Margin:");
    EXPECT_EQ(v->AcctList().GetItemText(0, AcctValues::Margin), whole(margin->m_MarginBp));
    EXPECT_EQ(v->AcctList().GetItemText(0, AcctValues::DayBp), "N/A");
    EXPECT_EQ(v->UsedText(), "Used:  0 (0.0%)");
    EXPECT_EQ(v->LeftText(), "Left:  " + whole(margin->m_MarginBp));

    // Buying power: the day and night figures the server sent, the buy's cost used.
    choose("DEMO3");
    const CItemInfo* bp = cache.FindAccountItemInfo(u"DEMO3");
    ASSERT_NE(bp, nullptr);
    const CAcctItem* demo3 = Account(QStringLiteral("DEMO3"));
    EXPECT_GT(demo3->m_DayBuyPower, demo3->m_NightBuyPower);
    EXPECT_GT(demo3->m_NightBuyPower, 0);
    EXPECT_DOUBLE_EQ(bp->m_BpUsed, 12002.0);
    ASSERT_TRUE(CItemInfo::Pricing().m_daySession);
    const double limit = bp->m_DayBp;
    EXPECT_EQ(v->LimitLabelText(), "Buying Power:");
    EXPECT_EQ(v->AcctList().GetItemText(0, AcctValues::Margin), "N/A");
    EXPECT_EQ(v->AcctList().GetItemText(0, AcctValues::DayBp), whole(demo3->m_DayBuyPower));
    EXPECT_EQ(v->AcctList().GetItemText(0, AcctValues::NightBp), whole(demo3->m_NightBuyPower));
    EXPECT_EQ(v->UsedText(), QStringLiteral("Used:  12,002 (%1%)").arg(12002.0 / limit * 100.0, 0, 'f', 1));
    EXPECT_EQ(v->LeftText(), "Left:  " + whole(limit - 12002.0));
    EXPECT_GT(v->CurrentBar().fraction, 0.0);
    Shoot(w, "acctvalues-limits-eng.png");

#if ORVIX_PICTURES
    if (!qgetenv("ORVIX_SCREENSHOT_DIR").isEmpty()) {
        w->CloseWithoutSaving();
        PumpEvents(20);
        ASSERT_TRUE(LoadTestLanguage(true));
        CAcctValuesFrame* chi = Open();
        ASSERT_NE(chi, nullptr);
        chi->View()->AccountBox().SetCurSel(chi->View()->AccountBox().FindStringExact(-1, QStringLiteral("DEMO3")));
        chi->View()->SelectAccount();
        Shoot(chi, "acctvalues-limits-chi.png");
        chi->View()->AccountBox().SetCurSel(chi->View()->AccountBox().FindStringExact(-1, QStringLiteral("DEMO2")));
        chi->View()->SelectAccount();
        Shoot(chi, "acctvalues-margin-chi.png");
        chi->CloseWithoutSaving();
        PumpEvents(20);
        ASSERT_TRUE(LoadTestLanguage(false));
        return;
    }
#endif
    w->CloseWithoutSaving();
    PumpEvents(20);
}

// After a buy of 100 IBM the server's record of the account keeps its start of the day (no record
// follows a fill); the window shows that record's Net Liq and Day BP and takes the buy's cost as used
// from the position. An account update sent later (here the answer to a status change) carries the same
// start of the day, so the buy is not counted twice.
TEST_F(AcctValuesSim, ABuyIsUsedFromThePositionAndALaterAccountUpdateDoesNotCountItTwice)
{
    // Inside the day session, so that the day buying power is the limit.
    const ScopedCalendar calendar(QDate(2026, 12, 29));
    ASSERT_NO_FATAL_FAILURE(Start("DEMO secret12 accounts=DEMO1,DEMO2 buyingpower=DEMO1\n",
                                  QStringList{QStringLiteral("--quote-rate"), QStringLiteral("0")} + calendar.SimOptions()));
    if (IsSkipped()) return;
    ASSERT_TRUE(Ini::WriteString(QStringLiteral("OES-Misc"), QStringLiteral("AcctStatusBox"), QStringLiteral("0"),
                                 SettingsFiles().m_desktopFile));
    CBaseCache& cache = Global().GetCache();
    ASSERT_NO_FATAL_FAILURE(Buy100Ibm("DEMO1", "AV-SOD-1"));

    CAcctValuesFrame* w = Open();
    ASSERT_NE(w, nullptr);
    CAcctValuesView* v = w->View();
    PumpEvents(50);
    const auto whole = [](double amount) { return FormatMoney(amount, false, false); };
    const auto expectStartOfDayAndTheBuyUsed = [&](const char* when) {
        cache.RebuildAccountTotals();
        v->SelectAccount();
        w->OnTick2s();
        const CAcctItem* demo1 = Account(QStringLiteral("DEMO1"));
        ASSERT_NE(demo1, nullptr) << when;
        EXPECT_DOUBLE_EQ(demo1->m_NetLiq, 100000.0) << when;
        EXPECT_DOUBLE_EQ(demo1->m_DayBuyPower, 400000.0) << when;
        EXPECT_DOUBLE_EQ(demo1->m_NightBuyPower, 200000.0) << when;
        EXPECT_EQ(v->AcctList().GetItemText(0, AcctValues::NetLiq), whole(100000.0)) << when;
        EXPECT_EQ(v->AcctList().GetItemText(0, AcctValues::DayBp), whole(400000.0)) << when;
        EXPECT_EQ(v->AcctList().GetItemText(0, AcctValues::NightBp), whole(200000.0)) << when;
        ASSERT_TRUE(CItemInfo::Pricing().m_daySession) << when;
        const double limit = 400000.0;
        EXPECT_EQ(v->UsedText(), QStringLiteral("Used:  12,002 (%1%)").arg(12002.0 / limit * 100.0, 0, 'f', 1))
            << when;
        EXPECT_EQ(v->LeftText(), "Left:  " + whole(limit - 12002.0)) << when;
    };
    v->AccountBox().SetCurSel(v->AccountBox().FindStringExact(-1, QStringLiteral("DEMO1")));
    expectStartOfDayAndTheBuyUsed("after the buy");

    // A status change (close and cancel only): the server answers with the whole account as an update.
    const CAcctItem* demo1 = Account(QStringLiteral("DEMO1"));
    ASSERT_NE(demo1, nullptr);
    Global().SendAccountStatusChange(*demo1, 2, false, QStringLiteral("Test"));
    ASSERT_TRUE(WaitFor([&] { return Account(QStringLiteral("DEMO1"))->m_AcctStatus == 2; }, 10000))
        << broker.sim.StdErr().constData();
    expectStartOfDayAndTheBuyUsed("after the account update");
    w->CloseWithoutSaving();
    PumpEvents(20);
}

TEST_F(AcctValuesSim, TheRightClickMenuHoldsTheWindowCommandsAndMaximisingWritesThePlacement)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    CAcctValuesFrame* w = Open();
    ASSERT_NE(w, nullptr);
    PumpEvents(20);
    // Actions, View, System, Exit and Exit All; Actions holds the framework's window commands.
    CMenu popup;
    w->BuildContextMenu(popup);
    const int n = popup.GetMenuItemCount();
    ASSERT_EQ(n, 8);
    EXPECT_EQ(popup.GetMenuString(0, MF_BYPOSITION), "Actions");
    EXPECT_EQ(popup.GetMenuString(2, MF_BYPOSITION), "View");
    EXPECT_EQ(popup.GetMenuString(4, MF_BYPOSITION), "System");
    EXPECT_EQ(popup.GetMenuItemID(n - 1), UINT(ID_APP_EXIT));
    CMenu* actions = popup.GetSubMenu(0);
    ASSERT_NE(actions, nullptr);
    QList<UINT> ids;
    for (int j = 0; j < actions->GetMenuItemCount(); ++j)
        ids << actions->GetMenuItemID(j);
    for (UINT id : {UINT(ID_SWITCH_TO_FOCUS_WINDOW), UINT(ID_WINDOW_SNAP_PARENT), UINT(ID_WINDOW_TOPMOST),
                    UINT(ID_WINDOW_TABBED), UINT(ID_RESTORE_ALL), UINT(ID_MINIMIZE_ALL), UINT(AcctValuesIds::IdcAvExit),
                    UINT(ID_APP_EXIT)})
        EXPECT_TRUE(ids.contains(id)) << id;
    // The topmost switch is the framework's.
    const bool topmost = w->m_bTopmost;
    w->SendMessage(WM_COMMAND, ID_WINDOW_TOPMOST, 0);
    EXPECT_NE(w->m_bTopmost, topmost);
    w->SendMessage(WM_COMMAND, ID_WINDOW_TOPMOST, 0);

    // Maximising from the normal state writes the placement to the window's section and the defaults.
    const QString desktop = SettingsFiles().m_desktopFile;
    w->m_strSection = QStringLiteral("AccountValues-2");
    Ini::WriteString(QStringLiteral("AccountValues-0"), QStringLiteral("WindowPos"), QStringLiteral("1 2 3 4"), desktop);
    w->SendMessage(WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    PumpEvents(5);
    const QString own = Ini::ReadString(QStringLiteral("AccountValues-2"), QStringLiteral("WindowPos"), {}, desktop);
    EXPECT_FALSE(own.isEmpty());
    EXPECT_EQ(Ini::ReadString(QStringLiteral("AccountValues-0"), QStringLiteral("WindowPos"), {}, desktop), own);
    w->CloseWithoutSaving();
    PumpEvents(20);
}

// The status bar's mail pane (the bar is hidden unless the section shows it): a double click opens the
// messenger.
TEST_F(AcctValuesSim, ADoubleClickOnTheMailPaneOpensTheMessenger)
{
    CAcctValuesFrame* w = StartAndOpen([&] { Start(); }, [] { return Open(); });
    if (!w) return;
    ASSERT_NO_FATAL_FAILURE(ExpectMailBarOpensTheMessenger(w, 1));
}

} // namespace
