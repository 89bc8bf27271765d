// The scanner window against orvix-sim: the reply's hits and the streamed ones, newest first, the
// Last Size filter, the symbol set, the double-click actions and the section kept.
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QKeyEvent>
#include <QMenu>
#include <QScopeGuard>
#include <QMainWindow>
#include <gtest/gtest.h>

#include "app/frames/WindowManager.h"
#include "app/shell/BaseApp.h"
#include "common/AppTestUtil.h"
#include "common/DialogKeys.h"
#include "common/Pictures.h"
#include "common/SharedPictures.h"
#include "common/SimBroker.h"
#include "common/TestWait.h"
#include "common/WindowFrames.h"
#include "tests/windows/news/NewsSimTestUtil.h"
#include "core/global/Global.h"
#include "core/global/SettingsFiles.h"
#include "platform/Appearance.h"
#include "platform/IniFile.h"
#include "platformgui/Button.h"
#include "platformgui/CheckListBox.h"
#include "platformgui/HeaderCtrl.h"
#include "platformgui/MessageBox.h"
#include "platformgui/Menu.h"
#include "windows/news/NewsFamily.h"
#include "controls/SymbolListDlg.h"
#include "core/trading/SymbolListFile.h"
#include "platformgui/FileDialog.h"
#include "platformgui/ListBox.h"
#include "windows/news/ScannerDialogs.h"
#include "windows/news/ScannerFrame.h"
#include "windows/news/ScannerIds.h"
#include "windows/news/ScannerView.h"
#include "platform/VirtualKeys.h"
#include "platform/KeyState.h"
#include "common/TestHooks.h"
#include "../alerts/FocusProbe.h"

class ScannerSim : public NewsFamilySimTest {
public:
    std::vector<int> recorded;

protected:
    CScannerFrame* Open()
    {
        Global().OpenScanner(false);
        return FirstOpenFrame<CScannerFrame>();
    }
    // Start(), then the window opened: null when the start was skipped or a step failed, the failure
    // recorded.
    CScannerFrame* StartOnScanner()
    {
        return StartAndOpen([&] { Start(); }, [&] { return Open(); });
    }
};

TEST_F(ScannerSim, TheReplyAndTheStreamShowNewestFirst)
{
    CScannerFrame* s = StartOnScanner();
    if (!s) return;
    CScannerView* v = s->View();
    // The headings' row is 1.44 times as tall as a row of hits.
    ASSERT_NE(v->GetHeaderCtrl(), nullptr);
    ASSERT_NE(v->GetHeaderCtrl()->GetHeaderView(), nullptr);
    PumpEvents(20);
    EXPECT_GT(v->GetRowHeight(), 0);
    EXPECT_EQ(v->GetHeaderCtrl()->GetHeaderView()->height(), v->GetRowHeight() * 144 / 100);
    // The reply: IBM's three rows (Last Size hidden by default), then MSFT's low.
    ASSERT_TRUE(WaitFor([&] { return v->Hits().RowCount() >= 4; }, 10000)) << broker.sim.StdErr().constData();
    v->Hits().m_filters[CScannerRow::LastSize] = true;
    v->RefreshDisplay();
    const auto& shown = v->Hits().Shown();
    ASSERT_GE(shown.size(), 4u);
    // The reply's rows are at the tail, behind whatever streamed since.
    const size_t first = shown.size() - 4;
    EXPECT_EQ(shown[first]->m_conditionText, QStringLiteral("Last Size"));
    EXPECT_EQ(shown[first]->m_valueText, QStringLiteral("1,500"));
    EXPECT_EQ(shown[first + 1]->m_conditionText, QStringLiteral("High"));
    EXPECT_EQ(shown[first + 2]->m_conditionText, QStringLiteral("52 Wk High"));
    EXPECT_EQ(shown[first + 3]->m_hit.m_Symbol, QStringLiteral("MSFT"));
    EXPECT_EQ(v->GetItemText(int(first), 3), QStringLiteral("Last Size"));
    // Streamed hits come in on top.
    const size_t before = v->Hits().RowCount();
    ASSERT_TRUE(WaitFor([&] { return v->Hits().RowCount() > before + 2; }, 10000));
    ASSERT_TRUE(WaitFor([&] { return v->GetItemCount() > int(first + 4); }, 5000));
    // Only the symbol set in multiple-symbol mode.
    v->Hits().m_multiSym = true;
    v->Hits().m_symbols = {QStringLiteral("IBM")};
    v->RefreshDisplay();
    for (const CScannerRow* r : v->Hits().Shown())
        EXPECT_EQ(r->m_hit.m_Symbol, QStringLiteral("IBM"));
    EXPECT_GE(v->GetItemCount(), 3);
    // The title's words in the start's language.
    struct TitleCase {
        bool chinese, multi;
        const char16_t* words;
    };
    for (const TitleCase& c : {TitleCase{false, false, u"[All Symbols]"}, TitleCase{false, true, u"[Multiple Symbols]"},
                               TitleCase{true, false, u"[所有代码]"}, TitleCase{true, true, u"[多个代码]"}}) {
        ASSERT_TRUE(LoadTestLanguage(c.chinese));
        v->Hits().m_multiSym = c.multi;
        s->UpdateTitle();
        EXPECT_TRUE(s->GetMainWindow()->windowTitle().contains(QString::fromUtf16(c.words)))
            << s->GetMainWindow()->windowTitle().toStdString();
    }
    ASSERT_TRUE(LoadTestLanguage(false));
    v->Hits().m_multiSym = false;
    v->RefreshDisplay();

#if ORVIX_PICTURES
    if (!PictureDir().isEmpty())
        InEachLanguage([&](bool, const QString& lang) {
            v->BuildColumns();
            v->Hits().ReformatAll();
            s->UpdateTitle();
            v->RefreshDisplay();
            PumpEvents(300);
            SavePicture(s->GetMainWindow(), QStringLiteral("scanner-sim-") + lang);
        });
#endif

    // The section: the filters and the symbol set come back.
    s->SaveState(2);
    const QString file = SettingsFiles().m_desktopFile;
    EXPECT_EQ(Ini::ReadString(QStringLiteral("Scanner-2"), QStringLiteral("LastSz"), QString(), file),
              QStringLiteral("1"));
    Ini::WriteString(QStringLiteral("Scanner-2"), QStringLiteral("SymbolList"), QStringLiteral("IBM,MSFT"), file);
    v->LoadSettings(QStringLiteral("Scanner-2"), file, true);
    EXPECT_EQ(v->Hits().m_symbols, QSet<QString>{QStringLiteral("IBM")}); // no trailing comma: MSFT is not taken
    EXPECT_TRUE(v->Hits().m_filters[CScannerRow::LastSize]);
}

TEST_F(ScannerSim, ADoubleClickOpensTheWindowOfItsInstrument)
{
    CScannerFrame* s = StartOnScanner();
    if (!s) return;
    ASSERT_TRUE(WaitFor([&] { return s->View()->GetItemCount() > 0; }, 10000));
    const struct {
        char instrument;
        int action;
        int windowType; // of the window opened
    } cases[] = {{'E', 4, 102}, {'O', 4, 0}, {'F', 4, 0}, {'E', 7, 162}};
    for (const auto& c : cases) {
        auto* row = const_cast<CScannerRow*>(s->View()->RowAt(0));
        ASSERT_NE(row, nullptr);
        row->m_hit.m_HitInstrument = c.instrument;
        s->View()->m_doubleClkAct = c.action;
        const int frames = int(Global().m_allFrames.size());
        s->RunDoubleClick(0);
        ASSERT_TRUE(WaitFor([&] { return int(Global().m_allFrames.size()) > frames; }, 5000)) << c.instrument;
        const int opened = Global().m_allFrames.last()->WindowType();
        if (c.windowType) {
            EXPECT_EQ(opened, c.windowType) << c.instrument;
        }
        EXPECT_NE(opened, CScannerFrame::WindowType);
        recorded.push_back(opened);
    }
    EXPECT_NE(recorded[0], recorded[1]); // an option opens another window than a stock
    EXPECT_NE(recorded[1], recorded[2]); // and a future another again
}

TEST_F(ScannerSim, TheMenuBarItsCommandsAndTheRightButtonDrag)
{
    CScannerFrame* s = StartOnScanner();
    if (!s) return;
    CScannerView* v = s->View();
    ASSERT_TRUE(WaitFor([&] { return v->GetItemCount() > 0; }, 10000));
    ASSERT_NE(s->GetMenu(), nullptr);
    EXPECT_EQ(s->GetMenu()->GetMenuString(0, MF_BYPOSITION), QStringLiteral("&Actions"));
    // The View commands toggle and are saved.
    s->SendMessage(WM_COMMAND, ScannerIds::IdcScHeader, 0);
    EXPECT_FALSE(v->m_showHeader);
    s->SendMessage(WM_COMMAND, ScannerIds::IdcScScrollBars, 0);
    EXPECT_TRUE(v->m_showScroll);
    s->SendMessage(WM_COMMAND, ScannerIds::IdcScMenuBar, 0);
    EXPECT_EQ(s->GetMenu(), nullptr);
    s->SaveState(3);
    const QString file = SettingsFiles().m_desktopFile;
    EXPECT_EQ(Ini::ReadString(QStringLiteral("Scanner-3"), QStringLiteral("ShowHeader"), QString(), file), u"0");
    EXPECT_EQ(Ini::ReadString(QStringLiteral("Scanner-3"), QStringLiteral("ShowScroll"), QString(), file), u"1");
    EXPECT_TRUE(Ini::ReadString(QStringLiteral("Scanner-3"), QStringLiteral("ControlBars"), QString(), file)
                    .startsWith(QStringLiteral("1,0")));
    s->SendMessage(WM_COMMAND, ScannerIds::IdcScMenuBar, 0);
    s->SendMessage(WM_COMMAND, ScannerIds::IdcScHeader, 0);
    EXPECT_NE(s->GetMenu(), nullptr);
    PumpEvents(50);

    // A drag past the press point's square moves the window and opens no menu.
    s->GetMainWindow()->move(100, 100);
    PumpEvents(50);
    CHeaderCtrl* header = v->GetHeaderCtrl();
    ASSERT_NE(header, nullptr);
    QWidget* headerView = header->GetHeaderView();
    MSG msg = RightDragMovesWindow(*s, header->GetSafeHwnd(),
                                   headerView->mapToGlobal(QPoint(20, headerView->height() / 2)), QPoint(25, 15));
    EXPECT_TRUE(s->LastContextMenu().isEmpty());

    const auto closeMenu = [] { OnNextPopupMenu([](QMenu* menu) { menu->close(); }); };
    // A click on a row opens the row's menu and takes its symbol as the link symbol.
    PumpEvents(50);
    const QRect first = v->GetItemRect(0);
    msg.hwnd = v->GetSafeHwnd();
    msg.pt = v->ClientToScreen(first.center());
    const CScannerRow* top = v->RowAt(0);
    ASSERT_NE(top, nullptr);
    const QString pressed = top->m_hit.m_Symbol;
    msg.message = WM_RBUTTONDOWN;
    closeMenu();
    EXPECT_TRUE(s->PreTranslateMessage(&msg));
    msg.message = WM_RBUTTONUP;
    EXPECT_TRUE(s->PreTranslateMessage(&msg));
    EXPECT_EQ(s->LastContextMenu(), (QStringList{QStringLiteral("Set Link Symbol"), QStringLiteral("Copy All")}));
    EXPECT_EQ(s->LinkSymbol().toStdString(), pressed.toStdString());
    // A click off the rows opens the window's menu.
    msg.hwnd = header->GetSafeHwnd();
    msg.pt = headerView->mapToGlobal(QPoint(20, headerView->height() / 2));
    msg.message = WM_RBUTTONDOWN;
    closeMenu();
    EXPECT_TRUE(s->PreTranslateMessage(&msg));
    msg.message = WM_RBUTTONUP;
    EXPECT_TRUE(s->PreTranslateMessage(&msg));
    EXPECT_EQ(s->LastContextMenu(),
              (QStringList{QStringLiteral("Actions"), QString(), QStringLiteral("View"), QString(),
                           QStringLiteral("System"), QString(), QStringLiteral("Exit"), QStringLiteral("Exit All")}));
    EXPECT_TRUE(s->LinkSymbol().isEmpty());
}

namespace {
// "Settings..." from the menu: the dialog shows the window's settings and OK takes them.
TEST_F(ScannerSim, TheSettingsDialogOpensWithTheWindowsSettingsAndOkTakesThem)
{
    CScannerFrame* s = StartOnScanner();
    if (!s) return;
    CScannerView* v = s->View();
    ASSERT_FALSE(v->Hits().m_multiSym);
    const bool grid = v->m_gridLines;
    ModalScript script;
    bool shownMulti = true, shownGrid = !grid;
    script.Then([&](const Modal& m) {
        shownMulti = m.wnd->IsDlgButtonChecked(ScannerIds::IdcScsMultiSym) == BST_CHECKED;
        shownGrid = m.wnd->IsDlgButtonChecked(ScannerIds::IdcScsGridLines) == BST_CHECKED;
        m.wnd->CheckDlgButton(ScannerIds::IdcScsMultiSym, BST_CHECKED);
        m.wnd->CheckDlgButton(ScannerIds::IdcScsGridLines, grid ? BST_UNCHECKED : BST_CHECKED);
        m.wnd->SendMessage(WM_COMMAND, IDOK, 0);
    });
    s->SendMessage(WM_COMMAND, ScannerIds::IdcScSettings, 0);
    EXPECT_TRUE(script.Done());
    EXPECT_FALSE(shownMulti);
    EXPECT_EQ(shownGrid, grid);
    EXPECT_TRUE(v->Hits().m_multiSym);
    EXPECT_EQ(v->m_gridLines, !grid);
}

// "Symbol List..." by keyboard: the window's set shown, a typed symbol added by Enter, OK taking the
// list as the set and showing only its symbols; Cancel leaves the set; a list file loaded.
QString s_listFile;
TEST_F(ScannerSim, TheSymbolListByKeyboardSetsTheSymbolsShown)
{
    CScannerFrame* s = StartOnScanner();
    if (!s) return;
    CScannerView* v = s->View();
    ASSERT_TRUE(WaitFor([&] { return v->Hits().RowCount() >= 4; }, 10000)) << broker.sim.StdErr().constData();
    v->Hits().m_multiSym = true;
    v->Hits().m_symbols = {QStringLiteral("AAPL")};
    v->RefreshDisplay();
    EXPECT_EQ(v->GetItemCount(), int(v->Hits().Shown().size()));
    for (const CScannerRow* r : v->Hits().Shown())
        EXPECT_EQ(r->m_hit.m_Symbol, QStringLiteral("AAPL")); // none of the reply's IBM and MSFT
    QStringList shown, listed;
    ModalScript script;
    script.Then([&](const Modal& m) {
        shown = ListEntries(m, SymbolListIds::IdcSlList);
        ASSERT_EQ(FocusedId(m), int(SymbolListIds::IdcSlEdit));
        TypeChars(m, QStringLiteral("msft"));
        ASSERT_TRUE(WaitEnabled(m, SymbolListIds::IdcSlAdd));
        KeyTo(m.widget, Qt::Key_Return);
        TypeChars(m, QStringLiteral("ibm"));
        ASSERT_TRUE(WaitEnabled(m, SymbolListIds::IdcSlAdd));
        KeyTo(m.widget, Qt::Key_Return);
        listed = ListEntries(m, SymbolListIds::IdcSlList);
        TabTo(m, IDOK);
        KeyTo(m.widget, Qt::Key_Space);
    });
    s->SendMessage(WM_COMMAND, ScannerIds::IdcScSymbolList, 0);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(shown, QStringList{QStringLiteral("AAPL")});
    EXPECT_EQ(listed, (QStringList{QStringLiteral("AAPL"), QStringLiteral("IBM"), QStringLiteral("MSFT")}));
    EXPECT_EQ(v->Hits().m_symbols,
              (QSet<QString>{QStringLiteral("AAPL"), QStringLiteral("IBM"), QStringLiteral("MSFT")}));
    ASSERT_GT(v->GetItemCount(), 0);
    for (const CScannerRow* r : v->Hits().Shown())
        EXPECT_TRUE(v->Hits().m_symbols.contains(r->m_hit.m_Symbol));
    // Escape cancels: the set stays.
    ModalScript cancel;
    cancel.Then([&](const Modal& m) {
        TypeChars(m, QStringLiteral("x"));
        ASSERT_TRUE(WaitEnabled(m, SymbolListIds::IdcSlAdd));
        KeyTo(m.widget, Qt::Key_Return);
        KeyTo(m.widget, Qt::Key_Escape);
    });
    s->SendMessage(WM_COMMAND, ScannerIds::IdcScSymbolList, 0);
    EXPECT_TRUE(cancel.Done());
    EXPECT_EQ(v->Hits().m_symbols.size(), 3);
    // A list file loaded by keyboard: only its symbols are shown.
    QTemporaryDir stocks;
    ASSERT_TRUE(stocks.isValid());
    s_listFile = stocks.filePath(QStringLiteral("tech.stk"));
    ASSERT_TRUE(SymbolListFile::WriteSymbols(s_listFile, {QStringLiteral("*Tech"), QStringLiteral("IBM")}));
    CFileDialog::s_answer = [](const CFileDialog&) { return s_listFile; };
    QStringList loaded;
    ModalScript load;
    load.Then([&](const Modal& m) {
        TabTo(m, SymbolListIds::IdcSlLoad);
        KeyTo(m.widget, Qt::Key_Space);
        loaded = ListEntries(m, SymbolListIds::IdcSlList);
        TabTo(m, IDOK);
        KeyTo(m.widget, Qt::Key_Space);
    });
    s->SendMessage(WM_COMMAND, ScannerIds::IdcScSymbolList, 0);
    CFileDialog::s_answer = nullptr;
    EXPECT_TRUE(load.Done());
    EXPECT_EQ(loaded, QStringList{QStringLiteral("IBM")});
    EXPECT_EQ(v->Hits().m_symbols, QSet<QString>{QStringLiteral("IBM")});
    ASSERT_GT(v->GetItemCount(), 0);
    for (const CScannerRow* r : v->Hits().Shown())
        EXPECT_EQ(r->m_hit.m_Symbol, QStringLiteral("IBM"));
    // Without multiple symbols the command does nothing.
    v->Hits().m_multiSym = false;
    ModalScript none;
    none.Then([](const Modal& m) { m.End(IDCANCEL); });
    s->SendMessage(WM_COMMAND, ScannerIds::IdcScSymbolList, 0); // a dialog would run inside this call
    EXPECT_FALSE(none.Done());
}

#if ORVIX_PICTURES
// The settings and symbol list dialogs as the window's commands open them, in both languages.
TEST_F(ScannerSim, PicturesOfItsDialogs)
{
    CScannerFrame* s = StartOnScanner();
    if (!s) return;
    const QDir dir(PictureDir());
    InEachLanguage([&](bool chinese, const QString& lang) {
        ModalScript script;
        script.Then([&](const Modal& m) {
            PumpEvents(30);
            m.widget->grab().save(dir.filePath(QStringLiteral("scanner-settings-%1.png").arg(lang)));
            KeyTo(m.widget, Qt::Key_Escape);
        });
        s->SendMessage(WM_COMMAND, ScannerIds::IdcScSettings, 0);
        EXPECT_TRUE(script.Done());
        s->View()->Hits().m_multiSym = true;
        s->View()->Hits().m_symbols = {QStringLiteral("AAPL"), QStringLiteral("BRK.B"), QStringLiteral("IBM"),
                                       QStringLiteral("MSFT")};
        ModalScript list;
        list.Then([&](const Modal& m) {
            TypeChars(m, QStringLiteral("googl"));
            EXPECT_TRUE(WaitEnabled(m, SymbolListIds::IdcSlAdd));
            m.widget->grab().save(dir.filePath(QStringLiteral("scanner-symbollist-%1.png").arg(lang)));
            KeyTo(m.widget, Qt::Key_Escape);
        });
        s->SendMessage(WM_COMMAND, ScannerIds::IdcScSymbolList, 0);
        EXPECT_TRUE(list.Done());
    });
}
#endif
} // namespace

// A column dragged to another place and a column made wider come back so after a restart.
TEST_F(ScannerSim, ADraggedColumnOrderAndItsWidthsComeBackAfterARestart)
{
    CScannerFrame* s = StartOnScanner();
    if (!s) return;
    CHeaderCtrl* header = s->View()->GetHeaderCtrl();
    ASSERT_NE(header, nullptr);
    ASSERT_NE(header->GetHeaderView(), nullptr);
    header->GetHeaderView()->moveSection(2, 0); // Value dragged to the front
    s->View()->SetColumnWidth(3, 120);
    ASSERT_EQ(header->GetOrderArray(), (std::vector<int>{2, 0, 1, 3}));
    const QString section = s->m_strSection;

    CWindowManager::Get()->SaveDesktopAndCloseAll(Global());
    ASSERT_TRUE(WaitFor([] { return FirstOpenFrame<CScannerFrame>() == nullptr; }, 5000));
    const QString file = SettingsFiles().m_desktopFile;
    EXPECT_EQ(Ini::ReadString(section, QStringLiteral("Columns"), QString(), file), QStringLiteral("2 0 1 3"));
    EXPECT_EQ(Ini::ReadString(section, QStringLiteral("ColWidths"), QString(), file), QStringLiteral("60 70 60 120"));
    Global().m_desktopRestored = false;
    Global().RestoreDesktop();
    ASSERT_TRUE(WaitFor([] { return FirstOpenFrame<CScannerFrame>() != nullptr; }, 5000));
    CScannerFrame* back = FirstOpenFrame<CScannerFrame>();
    ASSERT_NE(back->View()->GetHeaderCtrl(), nullptr);
    EXPECT_EQ(back->View()->GetHeaderCtrl()->GetOrderArray(), (std::vector<int>{2, 0, 1, 3}));
    EXPECT_EQ(back->View()->GetColumnWidth(3), 120);
    EXPECT_EQ(back->View()->GetColumnWidth(2), 60);
}

// With Value dragged to the front, the settings dialog lists the columns as shown (its ticks act on
// them), Copy All copies them in that order, each line ended by a line break; the status bar is
// hidden by default, shown by its menu entry and kept in "ControlBars".
TEST_F(ScannerSim, ColumnsAsShownInTheSettingsAndCopyAllAndTheStatusBar)
{
    CScannerFrame* s = StartOnScanner();
    if (!s) return;
    CScannerView* v = s->View();
    ASSERT_TRUE(WaitFor([&] { return v->GetItemCount() >= 3; }, 10000)) << broker.sim.StdErr().constData();
    CHeaderCtrl* header = v->GetHeaderCtrl();
    ASSERT_NE(header, nullptr);
    ASSERT_NE(header->GetHeaderView(), nullptr);
    // The headings on the theme's window colour (24, 24, 24) in its text colour (230, 230, 230).
    if (!IsUnskinnedBuild()) {
        EXPECT_EQ(header->GetHeaderView()->palette().color(QPalette::Button), QColor(24, 24, 24));
        EXPECT_EQ(header->GetHeaderView()->palette().color(QPalette::ButtonText), QColor(230, 230, 230));
    }
    header->GetHeaderView()->moveSection(2, 0);
    ASSERT_EQ(header->GetOrderArray(), (std::vector<int>{2, 0, 1, 3}));

    const CScannerRow* first = v->RowAt(0);
    ASSERT_NE(first, nullptr);
    const QString copied = v->BuildCopyText();
    const QString firstLine = first->m_valueText + u'\t' + first->m_timeText + u'\t' + first->m_hit.m_Symbol + u'\t' +
                              first->m_conditionText + QStringLiteral("\r\n");
    EXPECT_TRUE(copied.startsWith(firstLine)) << copied.left(80).toStdString();
    EXPECT_TRUE(copied.endsWith(QStringLiteral("\r\n")));
    EXPECT_EQ(copied.count(QStringLiteral("\r\n")), v->GetItemCount());

    ModalScript script;
    QStringList listed;
    script.Then([&](const Modal& m) {
        auto* list = m.wnd->GetDlgItemAs<CCheckListBox>(ScannerIds::IdcScsColumns);
        ASSERT_NE(list, nullptr);
        for (int i = 0; i < list->GetCount(); ++i)
            listed << list->GetText(i);
        list->SetCheck(0, 0); // Value, the first shown
        m.wnd->SendMessage(WM_COMMAND, IDOK, 0);
    });
    s->SendMessage(WM_COMMAND, ScannerIds::IdcScSettings, 0);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(listed, (QStringList{QStringLiteral("Value"), QStringLiteral("Time"), QStringLiteral("Sym"),
                                   QStringLiteral("Trigger")}));
    EXPECT_EQ(v->GetColumnWidth(2), 0);
    EXPECT_GT(v->GetColumnWidth(0), 0);
    // The first column shown is hidden: the lines begin with a tab.
    EXPECT_TRUE(v->BuildCopyText().startsWith(u'\t'));

    EXPECT_FALSE(s->StatusBarShown());
    s->SendMessage(WM_COMMAND, ID_VIEW_STATUS_BAR, 0);
    EXPECT_TRUE(s->StatusBarShown());
    s->SaveState(2);
    EXPECT_EQ(Ini::ReadString(QStringLiteral("Scanner-2"), QStringLiteral("ControlBars"), QString(),
                              SettingsFiles().m_desktopFile)
                  .section(u',', 3, 3),
              QStringLiteral("1"));
}

// The window's hot keys: a window action runs for it (30 switches to the Focus Window, with no
// symbol); Ctrl+Tab goes on to the next window.
TEST_F(ScannerSim, AHotKeyRunsItsWindowActionAndCtrlTabGoesOn)
{
    FocusProbe::Register(app);
    CScannerFrame* s = StartOnScanner();
    if (!s) return;
    ASSERT_NO_FATAL_FAILURE(InstallHotKeys({SpecialHotKey(11002, VK_F7, 0, 30)}));
    FocusProbe* probe = FocusProbe::Open();
    ASSERT_NE(probe, nullptr);
    MSG f7{};
    f7.hwnd = s->View()->GetSafeHwnd();
    f7.message = WM_KEYDOWN;
    f7.wParam = WPARAM(VK_F7);
    EXPECT_TRUE(s->PreTranslateMessage(&f7));
    PumpEvents(10);
    EXPECT_EQ(probe->focus.toStdString(), "");

    MSG tab{};
    tab.hwnd = s->View()->GetSafeHwnd();
    tab.message = WM_KEYDOWN;
    tab.wParam = WPARAM(VK_TAB);
    Keys::SetKeyDown(VK_CONTROL, true);
    const ScopeExit release([] { Keys::SetKeyDown(VK_CONTROL, false); });
    EXPECT_TRUE(s->PreTranslateMessage(&tab));
}

// Activated while Link Windows runs, the window joins the group being formed.
TEST_F(ScannerSim, ActivatedDuringLinkWindowsItJoinsTheGroup)
{
    CScannerFrame* s = StartOnScanner();
    if (!s) return;
    CWindowManager* manager = CWindowManager::Get();
    ASSERT_NE(manager, nullptr);
    s->SetLinkGroup(0);
    manager->StartLinkWindows(QStringLiteral("IBM"), QString());
    const auto stop = qScopeGuard([manager] { manager->StopLinkWindows(); });
    s->SendMessage(WM_ACTIVATE, 1, 0);
    EXPECT_GT(s->GetLinkGroup(), 0);
    EXPECT_EQ(s->GetLinkGroup(), manager->LinkWindowsGroup());
    // The link cursor over the window while the mode runs, started elsewhere or here.
    MSG move{};
    move.hwnd = s->View()->GetSafeHwnd();
    move.message = WM_MOUSEMOVE;
    s->PreTranslateMessage(&move);
    EXPECT_EQ(s->GetMainWindow()->cursor().shape(), Qt::PointingHandCursor);
    manager->StopLinkWindows();
    EXPECT_NE(s->GetMainWindow()->cursor().shape(), Qt::PointingHandCursor);
    s->SendMessage(WM_COMMAND, ID_WINDOW_LINK_START, 0);
    EXPECT_TRUE(manager->IsLinkWindowsOn());
    EXPECT_EQ(s->GetMainWindow()->cursor().shape(), Qt::PointingHandCursor);
}

// A window saved without its title bar, menu bar and with its status bar opens so.
TEST_F(ScannerSim, TheBarsComeBackAsSaved)
{
    CScannerFrame* s = StartAndOpen(
        [&] {
            Start();
            Ini::WriteString(QStringLiteral("Scanner-0"), QStringLiteral("ControlBars"), QStringLiteral("0,0,0,1"),
                             SettingsFiles().m_desktopFile);
        },
        [&] { return Open(); });
    if (!s) return;
    ASSERT_EQ(s->m_strSection, QStringLiteral("Scanner-0"));
    EXPECT_EQ(s->GetStyle() & WS_CAPTION, 0u);
    EXPECT_EQ(s->GetMenu(), nullptr);
    EXPECT_TRUE(s->StatusBarShown());
}
