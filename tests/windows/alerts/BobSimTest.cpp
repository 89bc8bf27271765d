// The book of brokers against orvix-sim: a ".BR" stock's reply gives one row per broker with its
// buys, sells and net, and the symbol's trades add up; broker mode lists a broker's symbols and asks
// again on the 20 s tick; a symbol change unregisters the old symbol's book and a late reply of it
// is dropped; a changed broker code list renames the rows.
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <gtest/gtest.h>

#include "app/frames/WindowManager.h"
#include "app/shell/BaseApp.h"
#include "common/AppTestUtil.h"
#include "common/SimBroker.h"
#include "common/TestHooks.h"
#include "common/TestWait.h"
#include "common/WindowFrames.h"
#include "controls/SharedDialogsSetup.h"
#include "controls/SymbolDragList.h"
#include "core/cache/BaseCache.h"
#include "core/global/Global.h"
#include "core/global/HotKeyRow.h"
#include "core/global/HotKeyTable.h"
#include "core/global/SettingsFiles.h"
#include "platform/IniFile.h"
#include "platform/VirtualKeys.h"
#include "controls/JuxHeaderCtrl.h"
#include "platformgui/CheckListBox.h"
#include "platformgui/ComboBox.h"
#include "platformgui/MessageBox.h"
#include "windows/alerts/AlertsFamily.h"
#include "windows/alerts/BobFrame.h"
#include "windows/alerts/BobIds.h"
#include "windows/alerts/BobSettingsDlg.h"
#include "windows/alerts/BobView.h"
#include "FocusProbe.h"

using namespace BobIds;

namespace {

class BobSim : public SimAppTest {
protected:
    void Start()
    {
        RegisterAlertsFamily(app);
        InstallSharedDialogs();
        ASSERT_NO_FATAL_FAILURE(StartDemo("accounts=DEMO1 bmf", {"--quote-rate", "0"}));
        if (IsSkipped()) return;
        ASSERT_TRUE(WaitStartedUp());
        // After the resubscribe pass (it reloads every window's subscriptions): the data server's lists.
        CBaseCache& cache = Global().GetCache();
        ASSERT_TRUE(WaitFor([&] { return cache.FindAccount(u"DEMO1") != nullptr; }, 10000));
        ASSERT_TRUE(WaitFor([&] { return cache.Lists().m_positionListComplete; }, 10000));
        ASSERT_TRUE(WaitFor([] { return !Global().m_quoteConns.isEmpty(); }, 10000));
        auto& codes = Global().GetCache().m_brokerCodes;
        codes.clear();
        codes[QStringLiteral("BR_8")] = QStringLiteral("Alpha Corretora");
        codes[QStringLiteral("BR_27")] = QStringLiteral("Beta Invest");
    }
    static CBOBFrame* Open()
    {
        Global().OpenBookOfBrokers();
        return FirstOpenFrame<CBOBFrame>();
    }
    // Start(), the sim's commands (its trades, a held reply), then the window: null when the start
    // was skipped or a step failed, the failure recorded. A test goes on only with a window.
    CBOBFrame* StartOnTrades(std::initializer_list<const char*> simCommands = {})
    {
        return StartAndOpen(
            [&] {
                Start();
                if (HasFatalFailure() || IsSkipped()) return;
                for (const char* command : simCommands)
                    ASSERT_TRUE(broker.sim.Command(command)) << command;
            },
            [] { return Open(); });
    }
    // The symbol box with the text in it and the focus (null without the box).
    static CComboBox* TypedInSymbolBox(CBOBView& view, const QString& text)
    {
        CComboBox* box = view.SymbolBox();
        if (!box) return nullptr;
        box->SetWindowText(text);
        box->SetFocus();
        PumpEvents(20);
        return box;
    }
    static const CBOBRow* RowOf(CBOBView& view, const QString& key)
    {
        for (int i = 0; i < view.Rows().Count(); ++i) {
            const CBOBRow* r = view.Rows().Row(i);
            if ((view.SymbolMode() ? r->m_brokerCode : r->m_symbol) == key) return r;
        }
        return nullptr;
    }
    int LogCount(const QByteArray& text) { return int(broker.sim.StdErr().count(text)); }
};

TEST_F(BobSim, SymbolModeRepliesAndTradesAddUp)
{
    CBOBFrame* f = StartOnTrades({"bob-trade PETR4.BR 100 10.00 8 27", "bob-trade PETR4.BR 200 11.00 27 8"});
    if (!f) return;
    CBOBView& view = *f->View();
    view.SetSymbol(QStringLiteral("PETR4.BR"));
    ASSERT_TRUE(WaitFor([&] { return view.Rows().Count() == 2; }, 10000));
    ASSERT_TRUE(broker.sim.Logged("book of brokers symbol PETR4.BR"));
    // Rows live until the next load (a resubscribe pass loads the symbol again): found afresh each time.
    const auto alphaRow = [&] { return RowOf(view, QStringLiteral("8")); };
    ASSERT_NE(alphaRow(), nullptr);
    const CBOBRow* alpha = alphaRow();
    EXPECT_EQ(alpha->m_brokerName, QStringLiteral("Alpha Corretora"));
    EXPECT_EQ(alpha->m_buyCount, 1);
    EXPECT_EQ(alpha->m_boughtQty, 100);
    EXPECT_DOUBLE_EQ(alpha->m_buyVol, 1000);
    EXPECT_EQ(alpha->m_sellCount, 1);
    EXPECT_DOUBLE_EQ(alpha->m_sellAvg, 11);
    EXPECT_EQ(alpha->m_netQty, -100);
    EXPECT_EQ(CBobRows::CellText(*alpha, CBobRows::ColBalVol, false), QStringLiteral("-1,200.00"));

    // A streamed trade adds to the rows: broker 8 with itself counts on both sides.
    ASSERT_TRUE(broker.sim.Command("bob-trade PETR4.BR 50 12.00 8 8"));
    ASSERT_TRUE(WaitFor([&] { return alphaRow() && alphaRow()->m_buyCount == 2; }, 10000));
    alpha = alphaRow();
    EXPECT_EQ(alpha->m_sellCount, 2);
    EXPECT_EQ(alpha->m_netQty, -100);
    EXPECT_EQ(alpha->m_totalQty, 400);
    // A trade with a broker no reply named makes its row.
    ASSERT_TRUE(broker.sim.Command("bob-trade PETR4.BR 10 12.00 3 27"));
    ASSERT_TRUE(WaitFor([&] { return view.Rows().Count() == 3; }, 10000));
    alpha = alphaRow();
    ASSERT_NE(alpha, nullptr);

    // The copy: the shown columns (no Symbol in symbol mode), one line a selected row.
    view.Grid().SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    const QStringList lines = view.BuildCopyText(false).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Broker Name\tCode\tBuy Nop"))) << lines[0].toStdString();

    // The export: UTF-16LE lines, no byte-order mark and no closing NUL character.
    QStringList boxes;
    const ScopedMessageBoxes boxHook([&](const QString&, const QString& text) { boxes << text; });
    const QString path = QDir::current().filePath(QStringLiteral("bob-export.txt"));
    ASSERT_TRUE(view.ExportToFile(path, true));
    EXPECT_FALSE(view.ExportToFile(QStringLiteral("/nonexistent-folder/x.txt"), true));
    EXPECT_EQ(boxes, (QStringList{QStringLiteral("Data exported successfully."),
                                  QStringLiteral("Unable to open export file.")}));
    QFile exported(path);
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    const QByteArray bytes = exported.readAll();
    ASSERT_GE(bytes.size(), 4);
    EXPECT_EQ(bytes.left(4), QByteArray("B\0r\0", 4));
    EXPECT_EQ(bytes.right(4), QByteArray("\r\0\n\0", 4));
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2);
    EXPECT_EQ(text.count(QStringLiteral("\r\n")), 4); // the heading and three rows

    // A changed broker code list renames the rows.
    Global().GetCache().m_brokerCodes[QStringLiteral("BR_8")] = QStringLiteral("Alpha Nova");
    f->OnBrokerCodesChanged();
    EXPECT_EQ(alpha->m_brokerName, QStringLiteral("Alpha Nova"));
}

TEST_F(BobSim, SymbolChangeUnregistersAndDropsTheLateReply)
{
    CBOBFrame* f =
        StartOnTrades({"bob-trade PETR4.BR 100 10.00 8 27", "bob-trade VALE3.BR 300 50.00 27 8", "bob-hold PETR4.BR"});
    if (!f) return;
    CBOBView& view = *f->View();
    view.SetSymbol(QStringLiteral("PETR4.BR"));
    ASSERT_TRUE(broker.sim.Logged("book of brokers reply held PETR4.BR"));
    ASSERT_TRUE(WaitFor([&] { return !f->RegisteredQuoteKeys({QStringLiteral("PETR4.BR")}).isEmpty(); }, 10000));
    view.SetSymbol(QStringLiteral("VALE3.BR"));
    ASSERT_TRUE(broker.sim.Logged("book of brokers symbol PETR4.BR cancelled"));
    ASSERT_TRUE(broker.sim.Logged("quote unsubscribed PETR4.BR@t")) << broker.sim.StdErr().constData();
    ASSERT_TRUE(WaitFor([&] { return view.Rows().Count() == 2 && f->ReplySeen(); }, 10000));
    // The earlier symbol's answer comes late: VALE3's rows stay as they were.
    ASSERT_TRUE(broker.sim.Command("bob-release PETR4.BR"));
    ASSERT_TRUE(broker.sim.Command("bob-trade VALE3.BR 1 50.00 8 27"));
    ASSERT_TRUE(WaitFor(
        [&] { return RowOf(view, QStringLiteral("8")) && RowOf(view, QStringLiteral("8"))->m_buyCount == 1; }, 10000));
    EXPECT_EQ(view.Rows().Count(), 2);
    EXPECT_EQ(RowOf(view, QStringLiteral("8"))->m_soldQty, 300);
}

TEST_F(BobSim, BrokerModeListsTheBrokersSymbols)
{
    CBOBFrame* f = StartOnTrades({"bob-trade PETR4.BR 100 10.00 8 27", "bob-trade VALE3.BR 300 50.00 27 8",
                                  "bob-trade ITUB4.BR 300 20.00 27 3"});
    if (!f) return;
    CBOBView& view = *f->View();
    view.SetDlgItemText(int(IdcBobBroker), QStringLiteral("8"));
    view.SetBroker();
    EXPECT_EQ(view.GetDlgItemText(int(IdcBobBrokerName)), QStringLiteral("Alpha Corretora"));
    ASSERT_TRUE(WaitFor([&] { return view.Rows().Count() == 2 && f->ReplySeen(); }, 10000))
        << broker.sim.StdErr().constData();
    const auto vale = [&] { return RowOf(view, QStringLiteral("VALE3.BR")); };
    ASSERT_NE(vale(), nullptr);
    EXPECT_EQ(vale()->m_soldQty, 300);
    // The 20 s tick asks again; its request follows the trades' subscription on the connection.
    f->OnTick20s();
    ASSERT_TRUE(WaitFor([&] { return LogCount("book of brokers broker 8") == 2; }, 10000));
    ASSERT_TRUE(WaitFor([&] { return f->ReplySeen(); }, 10000));
    ASSERT_TRUE(broker.sim.Command("bob-trade VALE3.BR 10 50.00 8 3"));
    ASSERT_TRUE(WaitFor([&] { return vale() && vale()->m_buyCount == 1; }, 10000))
        << (vale() ? vale()->m_buyCount : -1);
    EXPECT_EQ(vale()->m_netQty, -290);
    // A double click on a row loads its symbol in symbol mode.
    view.OnDoubleClick(0);
    EXPECT_TRUE(view.SymbolMode());
    EXPECT_FALSE(view.SymbolText().isEmpty());
}

// By keyboard: Enter in the symbol box loads the symbol, Enter in the broker field the broker. The
// window's section keeps its symbol, and a window opened on that section loads it again.
TEST_F(BobSim, KeyboardAndRestore)
{
    CBOBFrame* f = StartOnTrades({"bob-trade PETR4.BR 100 10.00 8 27"});
    if (!f) return;
    CBOBView& view = *f->View();
    CComboBox* box = TypedInSymbolBox(view, QStringLiteral("PETR4.BR"));
    ASSERT_NE(box, nullptr);
    KeyTo(view.GetWidget(), Qt::Key_Return);
    ASSERT_TRUE(WaitFor([&] { return view.Rows().Count() == 2; }, 10000));
    EXPECT_EQ(box->GetCount(), 1); // the recent list
    EXPECT_TRUE(view.SymbolLooksLoaded());
    box->SetWindowText(QStringLiteral("VALE3.BR")); // typed, not loaded: highlighted
    f->OnTick1s();
    EXPECT_FALSE(view.SymbolLooksLoaded());
    box->SetWindowText(QStringLiteral("PETR4.BR"));
    f->OnTick1s();
    EXPECT_TRUE(view.SymbolLooksLoaded());
    view.SetDlgItemText(int(IdcBobBroker), QStringLiteral("27"));
    view.GetDlgItem(int(IdcBobBroker))->SetFocus();
    PumpEvents(20);
    KeyTo(view.GetWidget(), Qt::Key_Return);
    ASSERT_TRUE(WaitFor([&] { return !view.SymbolMode() && view.Rows().Count() == 1; }, 10000))
        << view.SymbolMode() << " " << view.Rows().Count() << " " << view.BrokerText().toStdString();
    EXPECT_EQ(view.Rows().Row(0)->m_symbol, QStringLiteral("PETR4.BR"));

    view.SetSymbol(QStringLiteral("PETR4.BR"));
    ASSERT_TRUE(WaitFor([&] { return view.Rows().Count() == 2; }, 10000));
    CWindowManager::Get()->SaveDesktopAndCloseAll(Global());
    PumpEvents(20);
    const QString desktop = SettingsFiles().m_desktopFile;
    const QString section = QStringLiteral("BookOfBrokers-1");
    EXPECT_EQ(Ini::ReadString(section, QStringLiteral("Symbol"), {}, desktop), QStringLiteral("PETR4.BR"));
    EXPECT_EQ(Ini::ReadString(section, QStringLiteral("Columns"), {}, desktop).simplified(),
              QStringLiteral("0 1 2 3 4 5 6 7 8 9 10 11"));
    Global().m_desktopRestored = false;
    Global().RestoreDesktop();
    CBOBFrame* again = nullptr;
    ASSERT_TRUE(WaitFor(
        [&] {
            for (CBaseFrame* w : Global().m_allFrames)
                if (auto* b = dynamic_cast<CBOBFrame*>(w)) again = b;
            return again && again->View()->Rows().Count() == 2;
        },
        10000));
    EXPECT_EQ(again->m_strSection, section);
    EXPECT_EQ(again->View()->SymbolText(), QStringLiteral("PETR4.BR"));
}

// Space typed in the symbol box goes into the box even when a hot key sits on it; elsewhere it runs
// the hot key. Esc ends Link Windows mode.
TEST_F(BobSim, SpaceInTheSymbolBoxIsTypedAndEscEndsLinkWindows)
{
    FocusProbe::Register(app);
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    ASSERT_NO_FATAL_FAILURE(InstallHotKeys({SpecialHotKey(11002, VK_SPACE, 0, 30)}));
    FocusProbe* probe = FocusProbe::Open();
    ASSERT_NE(probe, nullptr);
    CBOBFrame* f = Open();
    ASSERT_NE(f, nullptr);
    CBOBView& view = *f->View();
    CComboBox* box = TypedInSymbolBox(view, QStringLiteral("PETR4"));
    ASSERT_NE(box, nullptr);
    probe->focus = QStringLiteral("none");
    KeyTo(f->GetMainWindow(), Qt::Key_Space);
    PumpEvents(10);
    EXPECT_EQ(probe->focus, QStringLiteral("none"));
    EXPECT_TRUE(box->GetWindowText().contains(u' ')) << box->GetWindowText().toStdString();
    view.Grid().SetFocus();
    PumpEvents(10);
    KeyTo(f->GetMainWindow(), Qt::Key_Space);
    EXPECT_NE(probe->focus, QStringLiteral("none")); // the hot key ran

    CWindowManager* manager = CWindowManager::Get();
    ASSERT_NE(manager, nullptr);
    manager->StartLinkWindows(QStringLiteral("PETR4.BR"), QString());
    ASSERT_TRUE(manager->IsLinkWindowsOn());
    KeyTo(f->GetMainWindow(), Qt::Key_Escape);
    EXPECT_FALSE(manager->IsLinkWindowsOn());
}

// The settings dialog: an unticked column is hidden and saved 0 wide; Restore Defaults then Cancel
// changes nothing; Symbol stays in the grid (hidden by symbol mode) whatever its box says.
TEST_F(BobSim, SettingsDialogHidesColumns)
{
    CBOBFrame* f = StartOnTrades();
    if (!f) return;
    CBOBView& view = *f->View();
    ModalScript script;
    script.Then([&](const Modal& m) {
        auto* list = m.wnd ? m.wnd->GetDlgItemAs<CCheckListBox>(int(IdcBobsColumns)) : nullptr;
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->GetCount(), CBobRows::ColumnCount);
        for (int i = 0; i < list->GetCount(); ++i)
            EXPECT_EQ(list->IsEnabled(i), i > CBobRows::ColBrokerCode) << i;
        list->SetCheck(CBobRows::ColBuyNop, 0);
        list->SetCheck(CBobRows::ColSymbol, 0);
        m.wnd->SendMessage(WM_COMMAND, IDOK, 0);
    });
    f->SendMessage(WM_COMMAND, IdcBobSettings, 0);
    EXPECT_TRUE(script.Done());
    CJuxHeaderCtrl* header = view.Grid().Header();
    EXPECT_TRUE(header->IsItemHidden(CBobRows::ColBuyNop));
    EXPECT_FALSE(header->IsItemHidden(CBobRows::ColBuyVol));
    EXPECT_TRUE(header->IsItemHidden(CBobRows::ColSymbol)); // symbol mode
    EXPECT_GT(view.m_columns[CBobRows::ColSymbol].m_nWidth, 0);
    EXPECT_EQ(view.m_columns[CBobRows::ColBuyNop].m_nWidth, 0);
    const QString widths =
        Ini::ReadString(f->m_strSection, QStringLiteral("ColWidths"), {}, f->SectionFile(f->m_strSection));
    EXPECT_EQ(widths.simplified().split(u' ').value(CBobRows::ColBuyNop), QStringLiteral("0")) << widths.toStdString();

    QString restoredFont;
    script.Then([&](const Modal& m) {
        m.wnd->SendMessage(WM_COMMAND, IdcBobsDefaults, 0);
        restoredFont = m.wnd->GetDlgItemText(int(IdcBobsFontText));
        m.End(IDCANCEL);
    });
    f->SendMessage(WM_COMMAND, IdcBobSettings, 0);
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(header->IsItemHidden(CBobRows::ColBuyNop));
    // Restore Defaults names the program's font it goes back to.
    EXPECT_EQ(restoredFont, CBOBSettingsDlg::FontText(QFont()));
    EXPECT_FALSE(restoredFont.isEmpty());
}

} // namespace

namespace {

// The window's hot keys (30 sends the symbol box's text to the focus window; a row that is no
// window action does nothing); what a drag out of the rows and the symbol box carries in each mode;
// a dropped symbol drag loads its symbol (the second text first), and one that names none is refused.
TEST_F(BobSim, HotKeysDragsAndDrops)
{
    FocusProbe::Register(app);
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    CHotKeyRow orderKey = SpecialHotKey(11003, VK_F8, 0, 30);
    orderKey.Type = CHotKeyRow::TypeOrder; // not a window action
    ASSERT_NO_FATAL_FAILURE(InstallHotKeys({SpecialHotKey(11002, VK_F7, 0, 30), orderKey}));
    FocusProbe* probe = FocusProbe::Open();
    ASSERT_NE(probe, nullptr);
    ASSERT_TRUE(broker.sim.Command("bob-trade PETR4.BR 100 10.00 8 27"));
    ASSERT_TRUE(broker.sim.Command("bob-trade VALE3.BR 300 50.00 27 8"));
    CBOBFrame* f = Open();
    ASSERT_NE(f, nullptr);
    CBOBView& view = *f->View();
    view.SetSymbol(QStringLiteral("PETR4.BR"));
    ASSERT_TRUE(WaitFor([&] { return view.Rows().Count() == 2; }, 10000));

    const struct {
        int key;
        const char* focus;
    } keys[] = {{Qt::Key_F7, "PETR4.BR"}, {Qt::Key_F8, "none"}};
    for (const auto& k : keys) {
        SCOPED_TRACE(k.key);
        probe->focus = QStringLiteral("none");
        view.Grid().SetFocus();
        KeyTo(f->GetMainWindow(), k.key);
        EXPECT_EQ(probe->focus, QLatin1String(k.focus));
    }

    // Symbol mode: nothing selected drags nothing; a selected row drags its copy text; the box the symbol.
    view.Grid().SetItemState(-1, 0, LVIS_SELECTED);
    EXPECT_EQ(view.BuildDragText(), QString());
    view.Grid().SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(view.BuildDragText(), view.BuildCopyText(false));
    EXPECT_EQ(view.BuildDragText().count(QStringLiteral("\r\n")), 2);
    EXPECT_EQ(view.SymbolDragText(), QStringLiteral("1=PETR4.BR~"));

    // Broker mode: the selected rows' symbols; the box holds no symbol to drag.
    view.SetDlgItemText(int(IdcBobBroker), QStringLiteral("8"));
    view.SetBroker();
    ASSERT_TRUE(WaitFor([&] { return view.Rows().Count() == 2 && f->ReplySeen(); }, 10000));
    view.Grid().SetItemState(-1, LVIS_SELECTED, LVIS_SELECTED);
    CSymbolDragList dragged;
    ASSERT_TRUE(dragged.Decode(view.BuildDragText()));
    dragged.m_symbols.sort();
    EXPECT_EQ(dragged.m_symbols, (QStringList{QStringLiteral("PETR4.BR"), QStringLiteral("VALE3.BR")}));
    EXPECT_EQ(view.SymbolDragText(), QString());

    // Drops, through the window's drop target (its bounded reader).
    CSymbolDropTarget* drop = view.DropTarget();
    ASSERT_NE(drop, nullptr);
    const struct {
        const char* text;
        bool taken;
        const char* symbol;
    } drops[] = {
        {"1=VALE3.BR~", true, "VALE3.BR"},
        {"1=VALE3.BR~2=PETR4.BR~", true, "PETR4.BR"},
        {"3=x~", false, "PETR4.BR"}, // no symbol in it
        {"not a drag text", false, "PETR4.BR"},
    };
    for (const auto& d : drops) {
        SCOPED_TRACE(d.text);
        EXPECT_EQ(drop->OnDrop(&view, QLatin1String(d.text), DROPEFFECT_COPY, QPoint()), d.taken);
        EXPECT_TRUE(view.SymbolMode());
        EXPECT_EQ(view.SymbolText(), QLatin1String(d.symbol));
        EXPECT_EQ(view.Grid().GetSelectedCount(), 0u);
    }
    ASSERT_TRUE(WaitFor([&] { return view.Rows().Count() == 2; }, 10000));
    EXPECT_EQ(f->SubscribedRoot(), QStringLiteral("PETR4.BR"));
}

} // namespace
