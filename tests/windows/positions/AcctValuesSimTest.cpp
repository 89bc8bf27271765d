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
#include "common/TestWait.h"
#include "core/cache/BaseCache.h"
#include "core/cache/ItemInfo.h"
#include "core/global/Global.h"
#include "core/global/SettingsFiles.h"
#include "windows/positions/AcctValuesIds.h"
#include "platform/IniFile.h"
#include "platform/ResourceIds.h"
#include "platformgui/Menu.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/texts/Formatting.h"
#include "windows/positions/AcctValuesFrame.h"
#include "windows/positions/AcctValuesView.h"
#include "windows/positions/PositionsFamily.h"

namespace {

class AcctValuesSim : public SimAppTest {
protected:
    void Start()
    {
        RegisterPositionsFamily(app);
        ASSERT_NO_FATAL_FAILURE(StartDemo("accounts=DEMO1,DEMO2", {}));
        if (IsSkipped()) return;
        ASSERT_TRUE(WaitFor(
            [] {
                return Global().GetCache().FindAccountItemInfo(u"DEMO1") && Global().GetCache().FindAccountItemInfo(u"DEMO2");
            },
            10000));
    }
    static CAcctValuesFrame* Open()
    {
        Global().OpenAccountValues();
        for (auto it = Global().m_allFrames.rbegin(); it != Global().m_allFrames.rend(); ++it)
            if (auto* w = dynamic_cast<CAcctValuesFrame*>(*it)) return w;
        return nullptr;
    }
    static CAcctItem* Account(const QString& name)
    {
        CItemInfo* a = Global().GetCache().FindAccountItemInfo(name);
        return a ? a->m_acct : nullptr;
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

} // namespace
