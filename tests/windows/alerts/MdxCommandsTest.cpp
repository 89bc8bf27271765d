// The Exchange Alerts window's commands against orvix-sim: its settings dialog, the symbol list
// dialog and its files, the header sort, copy, the security name in the title, the column order and
// font kept in its section, the right-button menus, the drag's symbols and the hot keys.
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QDir>
#include <QMainWindow>
#include <QMenu>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include "platformgui/QtColour.h"
#include "common/BuildVariant.h"

#include "app/shell/DrawingResources.h"
#include "FocusProbe.h"
#include "MdxTestUtil.h"
#include "common/TestWait.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/framework/MsgTypes.h"
#include "core/global/OrderEntryWindowOps.h"
#include "app/settings/SettingsStore.h"
#include "common/TestHooks.h"
#include "app/frames/WindowManager.h"
#include "controls/JuxHeaderCtrl.h"
#include "controls/SymbolDragList.h"
#include "controls/SymbolListDlg.h"
#include "controls/SymbolListIds.h"
#include "platformgui/FileDialog.h"
#include "core/global/Global.h"
#include "core/global/SettingsFiles.h"
#include "platform/IniFile.h"
#include "platform/KeyThemeUtils.h"
#include "platformgui/CheckListBox.h"
#include "platformgui/Clipboard.h"
#include "platformgui/ComboBox.h"
#include "platformgui/HeaderCtrl.h"
#include "platform/VirtualKeys.h"
#include "platformgui/ColourButton.h"
#include "platformgui/DialogBar.h"
#include "platformgui/ListBox.h"
#include "protocol/marketinfo/AlertMsgs.h"
#include "windows/alerts/AlertsFamily.h"
#include "windows/alerts/MdxFrame.h"
#include "windows/alerts/MdxIds.h"
#include "windows/alerts/MdxSettingsDlg.h"
#include "windows/alerts/MdxView.h"

namespace {

class MdxCommands : public MdxSimTestBase {
protected:
    // Started once the station's configuration of this login has come: the window rebuilds its rows
    // from the cache when it comes, which would drop the rows a test adds of its own.
    void Start()
    {
        Global().m_stationCfg.m_symbolLimit = 0; // the configuration sets it
        ASSERT_NO_FATAL_FAILURE(MdxSimTestBase::Start());
        if (IsSkipped()) return;
        ASSERT_TRUE(WaitFor([] { return Global().m_stationCfg.m_symbolLimit > 0; }, 10000));
    }
    // Start(), then the window opened: null when the start was skipped or a step failed, the failure
    // recorded.
    CMdxFrame* StartAndOpenMdx() { return StartAndOpen([&] { Start(); }, [&] { return Open(); }); }
    // The last Exchange Alerts window open, or null.
    static CMdxFrame* LastOpenMdx()
    {
        CMdxFrame* found = nullptr;
        for (CBaseFrame* w : Global().m_allFrames)
            if (auto* s = dynamic_cast<CMdxFrame*>(w)) found = s;
        return found;
    }
    // Rows of a symbol of our own, one per kind, all shown.
    static void AddRows(CMdxFrame* f)
    {
        const struct {
            const char* time;
            quint32 status;
            int buy;
        } rows[] = {{"093001", 1, 300}, {"093003", 2 << 2, 0}, {"093002", 1, 900}};
        for (const auto& r : rows) {
            CAlert2Msg m;
            m.m_Symbol = QStringLiteral("ZZZT");
            m.m_Exch = QStringLiteral("N");
            m.m_QuoteService = 127;
            m.m_StatusBits = r.status;
            m.m_AlertTime = QString::fromLatin1(r.time);
            m.m_BuyVolume = r.buy;
            f->OnServerMessage(m, nullptr);
        }
        f->OnTick2s();
        f->View()->RefreshDisplay();
    }
    // Only our rows (a symbol the sim does not stream) shown, then added.
    static void ShowOwnRows(CMdxFrame* f)
    {
        f->FilterBar()->CheckDlgButton(int(MdxIds::IdcMdxMultiSym), 1);
        f->SendMessage(WM_COMMAND, MdxIds::IdcMdxMultiSym, 0);
        f->View()->Rows().m_symbols = {QStringLiteral("ZZZT")};
        f->RebuildRows(true);
        AddRows(f);
    }
};

TEST_F(MdxCommands, SettingsDialogShowsAndHidesColumnsAndRestoresDefaults)
{
    CMdxFrame* f = StartAndOpenMdx();
    if (!f) return;
    CMdxView* v = f->View();
    ASSERT_EQ(v->ShownWidth(5), 0);
    ASSERT_GT(v->ShownWidth(3), 0);
    const int messageWidth = v->ShownWidth(3);
    // "Qty" ticked comes back 70 wide, "Message" unticked is hidden; a colour and live sorting go
    // to the list.
    QString fontText;
    ModalScript script;
    script.Then([&](const Modal& m) {
        fontText = m.wnd->GetDlgItemText(MdxIds::IdcMdxsFontText);
        auto* list = m.wnd->GetDlgItemAs<CCheckListBox>(MdxIds::IdcMdxsColumns);
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->GetCount(), 10);
        EXPECT_EQ(list->GetText(5), QStringLiteral("Qty"));
        EXPECT_EQ(list->GetCheck(5), 0);
        EXPECT_EQ(list->GetCheck(3), 1);
        list->SetCheck(5, 1);
        list->SetCheck(3, 0);
        m.wnd->GetDlgItemAs<CColourButton>(MdxIds::IdcMdxsBack)->SetColour(RGB(1, 2, 3));
        m.wnd->CheckDlgButton(MdxIds::IdcMdxsLiveSort, BST_CHECKED);
        m.wnd->SendMessage(WM_COMMAND, IDOK, 0);
    });
    f->SendMessage(WM_COMMAND, MdxIds::IdcMdxSettings, 0);
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(fontText.contains(QStringLiteral(" pt"))) << fontText.toStdString();
    EXPECT_EQ(v->ShownWidth(5), 70);
    EXPECT_EQ(v->ShownWidth(3), 0);
    EXPECT_EQ(v->m_colours[CMdxView::Back], RGB(1, 2, 3));
    EXPECT_TRUE(v->m_liveSort);

    // A font chosen, then Cancel: nothing changes.
    CMdxSettingsDlg::s_fontDialog = [](const QFont&, QFont& chosen) {
        chosen = QFont(QStringLiteral("DejaVu Sans"), 14);
        return true;
    };
    script.Then([&](const Modal& m) {
        m.wnd->SendMessage(WM_COMMAND, MdxIds::IdcMdxsFont, 0);
        m.wnd->SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    f->SendMessage(WM_COMMAND, MdxIds::IdcMdxSettings, 0);
    EXPECT_TRUE(script.Done());
    EXPECT_FALSE(v->m_hasFont);

    // Restore Defaults then OK: the default colours, live sorting off, every column shown.
    script.Then([&](const Modal& m) {
        m.wnd->SendMessage(WM_COMMAND, MdxIds::IdcMdxsRestore, 0);
        m.wnd->SendMessage(WM_COMMAND, IDOK, 0);
    });
    f->SendMessage(WM_COMMAND, MdxIds::IdcMdxSettings, 0);
    EXPECT_TRUE(script.Done());
    CMdxSettingsDlg::s_fontDialog = nullptr;
    EXPECT_EQ(v->m_colours[CMdxView::Back], RGB(24, 24, 24));
    EXPECT_EQ(v->m_colours[CMdxView::Sell], RGB(255, 72, 72));
    EXPECT_FALSE(v->m_liveSort);
    for (int c = 0; c < CMdxRows::ColumnCount; ++c)
        EXPECT_GT(v->ShownWidth(c), 0) << c;
    EXPECT_EQ(v->ShownWidth(3), 70) << "a hidden column comes back 70 wide, not " << messageWidth;

    QFont bold(QStringLiteral("DejaVu Sans"), 10);
    bold.setBold(true);
    bold.setItalic(true);
    EXPECT_EQ(CMdxSettingsDlg::FontText(bold), QStringLiteral("DejaVu Sans 10 pt Bold Italic"));
}

TEST_F(MdxCommands, SymbolListDialogLoadsSavesAndAppliesItsList)
{
    CMdxFrame* f = StartAndOpenMdx();
    if (!f) return;
    CMdxView* v = f->View();
    // Enabled only with "Multiple symbols".
    f->SendMessage(WM_COMMAND, MdxIds::IdcMdxSymbolList, 0);
    f->FilterBar()->CheckDlgButton(int(MdxIds::IdcMdxMultiSym), 1);
    f->SendMessage(WM_COMMAND, MdxIds::IdcMdxMultiSym, 0);
    ASSERT_TRUE(v->m_multiSym);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = QDir(dir.path()).filePath(QStringLiteral("list.stk"));
    ASSERT_TRUE(CScannerSymbolListDlg::WriteListFile(path, {QStringLiteral("IBM"), QStringLiteral("*TECH"),
                                                            QStringLiteral("~~~"), QString(), QStringLiteral("BRK.B"),
                                                            QStringLiteral("IBM")}));
    const QString saved = QDir(dir.path()).filePath(QStringLiteral("saved.stk"));
    QStringList loaded, boxes;
    ModalScript script;
    // One step for the dialog (a window is scripted once); the boxes it opens are answered
    // by the steps after it while it waits.
    const auto answer = [&](const Modal& m) {
        boxes << m.BoxText();
        m.End(IDOK);
    };
    script.Then([&](const Modal& m) {
        auto* dlg = dynamic_cast<CScannerSymbolListDlg*>(m.wnd);
        ASSERT_NE(dlg, nullptr);
        const QString missing = dir.path(); // there, but not a file that opens
        static QString s_file;              // the file dialog's answer
        CFileDialog::s_answer = [](const CFileDialog&) { return s_file; };
        s_file = missing;
        dlg->Load();
        s_file = path;
        dlg->Load();
        auto* list = dlg->GetDlgItemAs<CListBox>(SymbolListIds::IdcSlList);
        for (int i = 0; i < list->GetCount(); ++i)
            loaded << list->GetText(i);
        dlg->SetDlgItemText(SymbolListIds::IdcSlEdit, QStringLiteral(" IBM "));
        dlg->SendMessage(WM_COMMAND, SymbolListIds::IdcSlAdd, 0);
        dlg->SetDlgItemText(SymbolListIds::IdcSlEdit, QStringLiteral("MSFT"));
        dlg->SendMessage(WM_COMMAND, SymbolListIds::IdcSlAdd, 0);
        s_file = saved;
        dlg->Save();
        CFileDialog::s_answer = nullptr;
        dlg->SendMessage(WM_COMMAND, IDOK, 0);
    });
    script.Then(answer);
    script.Then(answer);
    f->SendMessage(WM_COMMAND, MdxIds::IdcMdxSymbolList, 0);
    EXPECT_TRUE(script.Done());
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("Unable to open"))) << boxes[0].toStdString();
    EXPECT_TRUE(boxes[1].contains(QStringLiteral("Symbol is already on list."))) << boxes[1].toStdString();
    // The file's roots as the sorted list shows them, the twice-listed symbol twice; the filter keeps each once.
    EXPECT_EQ(loaded, (QStringList{QStringLiteral("BRK"), QStringLiteral("IBM"), QStringLiteral("IBM")}));
    EXPECT_EQ(v->Rows().m_symbols,
              (QSet<QString>{QStringLiteral("IBM"), QStringLiteral("BRK"), QStringLiteral("MSFT")}));
    QStringList back;
    ASSERT_TRUE(CScannerSymbolListDlg::ReadListFile(saved, back));
    EXPECT_EQ(back, (QStringList{QStringLiteral("BRK"), QStringLiteral("IBM"), QStringLiteral("IBM"),
                                 QStringLiteral("MSFT")}));
    EXPECT_TRUE(f->GetMainWindow()->windowTitle().contains(QStringLiteral("[Multiple Symbols]")));

    // Remove All asks first; OK with an empty list shows every symbol.
    script.Then([&](const Modal& m) {
        m.wnd->SendMessage(WM_COMMAND, SymbolListIds::IdcSlRemoveAll, 0);
        m.wnd->SendMessage(WM_COMMAND, IDOK, 0);
    });
    script.ThenAnswer(boxes, IDYES);
    f->SendMessage(WM_COMMAND, MdxIds::IdcMdxSymbolList, 0);
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(boxes.last().contains(QStringLiteral("Remove all symbols from the list?")));
    EXPECT_TRUE(v->Rows().m_symbols.isEmpty());
    EXPECT_TRUE(f->GetMainWindow()->windowTitle().contains(QStringLiteral("[All Symbols]")));
}

TEST_F(MdxCommands, HeaderSortCopyTitleAndTheKeptLayout)
{
    CMdxFrame* f = StartAndOpenMdx();
    if (!f) return;
    CMdxView* v = f->View();
    ShowOwnRows(f);
    ASSERT_EQ(v->GetItemCount(), 3);

    // The Time header twice: ascending, then descending; the header shows the column.
    v->SortByColumn(0);
    EXPECT_EQ(v->GetItemText(0, 0), QStringLiteral("09:30:01"));
    EXPECT_EQ(v->Header()->GetSortColumn(), 0);
    v->SortByColumn(0);
    EXPECT_EQ(v->GetItemText(0, 0), QStringLiteral("09:30:03"));
    v->SortByColumn(10); // the filler sorts nothing
    EXPECT_EQ(v->GetItemText(0, 0), QStringLiteral("09:30:03"));

    // Copy: the shown columns of the selected lines in display order, by tabs, lines by CR LF.
    v->SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    v->SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    const QString copied = v->BuildCopyText();
    const QStringList lines = copied.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 2) << copied.toStdString();
    EXPECT_EQ(lines[0].split(u'\t').size(), 4);
    EXPECT_EQ(lines[0].split(u'\t').value(0), QStringLiteral("09:30:03"));
    EXPECT_EQ(lines[1].split(u'\t').value(2), QStringLiteral("ZZZT"));
    // Columns moved on the header copy in their new order.
    v->Header()->SetOrderArray({2, 0, 1, 3, 4, 5, 6, 7, 8, 9, 10});
    EXPECT_EQ(v->BuildCopyText().split(u'\t').value(0), QStringLiteral("ZZZT"));
    EXPECT_EQ(v->BuildDragList().m_symbols, (QStringList{QStringLiteral("ZZZT"), QStringLiteral("ZZZT")}));
    f->SendMessage(WM_COMMAND, MdxIds::IdcMdxCopy, 0);

    // The order and a font come back from the section.
    v->m_hasFont = true;
    v->m_font = QFont(QStringLiteral("DejaVu Sans"), 13);
    f->SaveState(4);
    const QString file = SettingsFiles().m_desktopFile;
    EXPECT_EQ(Ini::ReadString(QStringLiteral("MdxStatus-4"), QStringLiteral("MdxStatusColumns"), QString(), file),
              QStringLiteral("2 0 1 3 4 5 6 7 8 9"));
    CMdxView back;
    back.LoadSettings(QStringLiteral("MdxStatus-4"), file, true);
    EXPECT_EQ(back.m_order, (std::array<int, 10>{2, 0, 1, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_TRUE(back.m_hasFont);
    EXPECT_EQ(LogFontFromFont(back.m_font).lfHeight, LogFontFromFont(v->m_font).lfHeight);
    // An order naming a column twice, or one outside the ten, is not taken.
    for (const char* bad : {"1 1 2", "0 1 12", "x"}) {
        Ini::WriteString(QStringLiteral("MdxStatus-4"), QStringLiteral("MdxStatusColumns"), QString::fromLatin1(bad),
                         file);
        back.LoadSettings(QStringLiteral("MdxStatus-4"), file, true);
        EXPECT_EQ(back.m_order, (std::array<int, 10>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9})) << bad;
    }
    // A short order keeps the rest in place.
    Ini::WriteString(QStringLiteral("MdxStatus-4"), QStringLiteral("MdxStatusColumns"), QStringLiteral("1 0"), file);
    back.LoadSettings(QStringLiteral("MdxStatus-4"), file, true);
    EXPECT_EQ(back.m_order, (std::array<int, 10>{1, 0, 2, 3, 4, 5, 6, 7, 8, 9}));

    // One symbol: the title is its security name from the quote reply.
    f->FilterBar()->CheckDlgButton(int(MdxIds::IdcMdxMultiSym), 0);
    f->SendMessage(WM_COMMAND, MdxIds::IdcMdxMultiSym, 0);
    f->SetSymbolFilter(QStringLiteral("IBM"), false, false);
    ASSERT_TRUE(WaitFor([&] { return !f->SecurityName().isEmpty(); }, 10000));
    EXPECT_EQ(f->SecurityName(), QStringLiteral("International Business Machines Corp"));
    EXPECT_TRUE(f->GetMainWindow()->windowTitle().contains(f->SecurityName()));

    // The menu bar comes and goes; the header's menu holds the window's popups.
    const bool hadMenu = f->GetMenu() != nullptr;
    f->SendMessage(WM_COMMAND, MdxIds::IdcMdxMenuBar, 0);
    EXPECT_NE(f->GetMenu() != nullptr, hadMenu);
    f->SendMessage(WM_COMMAND, MdxIds::IdcMdxMenuBar, 0);
    EXPECT_EQ(f->GetMenu() != nullptr, hadMenu);
}

// The exit saves the window; the desktop's restore and a layout's load bring it back as it was.
// A window opened with a symbol, and one restored with its saved symbol, applies it: its name is asked
// for and titles the window. The bars switched off stay off at the restore.
TEST_F(MdxCommands, TheOpeningOrSavedSymbolIsAppliedAndTheBarsComeBackAsLeft)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    const QString name = QStringLiteral("International Business Machines Corp");
    const auto existing = [] { return LastOpenMdx(); };
    CMdxFrame* f = Open(QStringLiteral("IBM"));
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(WaitFor([&] { return f->SecurityName() == name; }, 10000));
    EXPECT_TRUE(f->GetMainWindow()->windowTitle().contains(name));
    if (!f->StatusBarShown()) f->SendMessage(WM_COMMAND, ID_VIEW_STATUS_BAR, 0);
    ASSERT_TRUE(f->StatusBarShown());
    f->SendMessage(WM_COMMAND, ID_VIEW_STATUS_BAR, 0);
    EXPECT_FALSE(f->StatusBarShown());
    if (f->GetMenu()) f->SendMessage(WM_COMMAND, MdxIds::IdcMdxMenuBar, 0);
    ASSERT_EQ(f->GetMenu(), nullptr);
    const QString section = f->m_strSection;

    CWindowManager::Get()->SaveDesktopAndCloseAll(Global());
    ASSERT_TRUE(WaitFor([&] { return existing() == nullptr; }, 5000));
    EXPECT_EQ(Ini::ReadString(section, QStringLiteral("ControlBars"), QString(), SettingsFiles().m_desktopFile),
              QStringLiteral("1,0,0,0"));
    Global().m_desktopRestored = false;
    Global().RestoreDesktop();
    ASSERT_TRUE(WaitFor([&] { return existing() != nullptr; }, 5000));
    CMdxFrame* back = existing();
    EXPECT_FALSE(back->StatusBarShown());
    EXPECT_EQ(back->GetMenu(), nullptr);
    ASSERT_TRUE(WaitFor([&] { return back->SecurityName() == name; }, 10000));
    EXPECT_TRUE(back->GetMainWindow()->windowTitle().contains(name));
}

TEST_F(MdxCommands, DesktopRestoreAndLayoutBringTheWindowBack)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    const auto existing = [] { return LastOpenMdx(); };
    CMdxFrame* f = Open(QStringLiteral("IBM"));
    ASSERT_NE(f, nullptr);
    f->View()->Header()->SetOrderArray({3, 0, 1, 2, 4, 5, 6, 7, 8, 9, 10});
    f->View()->SetShownWidth(6, 55);
    f->FilterBar()->CheckDlgButton(int(MdxIds::IdcMdxArca), 1);
    f->OnFilterChanged();
    const auto check = [](CMdxFrame* w) {
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->View()->ColumnOrder(), (std::array<int, 10>{3, 0, 1, 2, 4, 5, 6, 7, 8, 9}));
        EXPECT_EQ(w->View()->ShownWidth(6), 55);
        EXPECT_EQ(w->View()->ShownWidth(7), 0);
        EXPECT_TRUE(w->View()->Rows().m_filters.m_arca);
        EXPECT_EQ(w->View()->FirstSymbol(), QStringLiteral("IBM"));
    };
    CWindowManager::Get()->SaveDesktopAndCloseAll(Global());
    ASSERT_TRUE(WaitFor([&] { return existing() == nullptr; }, 5000));
    EXPECT_EQ(
        Ini::ReadString(QStringLiteral("Base"), QStringLiteral("OpenApps"), QString(), SettingsFiles().m_desktopFile),
        QStringLiteral("122"));
    Global().m_desktopRestored = false;
    Global().RestoreDesktop();
    ASSERT_TRUE(WaitFor([&] { return existing() != nullptr; }, 5000));
    check(existing());

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString layout = QDir(dir.path()).filePath(QStringLiteral("Day.lyt"));
    // the boxes that tell of the save (and any question) are answered
    QStringList boxes;
    ModalScript script;
    for (int i = 0; i < 4; ++i)
        script.ThenAnswer(boxes, IDOK);
    Global().SaveLayout(layout);
    ASSERT_TRUE(WaitFor([] { return !Global().m_layoutSaveInProgress; }, 10000));
    existing()->CloseWithoutSaving();
    ASSERT_TRUE(WaitFor([&] { return existing() == nullptr; }, 5000));
    Global().LoadLayout(layout);
    ASSERT_TRUE(WaitFor([&] { return existing() != nullptr; }, 5000)) << boxes.join(u'|').toStdString();
    check(existing());
}

} // namespace

namespace {

// The right button: on the header a drag moves the window and a click in place opens the window's
// menu (Actions, View, System, Exit, Exit All); on the lines it opens the lines' menu, whose Copy
// copies them. A drag carries the selected lines' symbols. The hot keys: 30 sends the symbol box's
// text to the focus window (also as an offset command), a row that is no window action does nothing.
TEST_F(MdxCommands, RightButtonMenusDragAndHotKeys)
{
    FocusProbe::Register(app);
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    CHotKeyRow orderKey = SpecialHotKey(11003, VK_F8, 0, 30);
    orderKey.Type = CHotKeyRow::TypeOrder;
    CHotKeyRow goKey = SpecialHotKey(11004, VK_F9, 0, 30);
    goKey.Mode = CHotKeyRow::ModeLoadAndGo; // its command is the offset one
    ASSERT_NO_FATAL_FAILURE(InstallHotKeys({SpecialHotKey(11002, VK_F7, 0, 30), orderKey, goKey}));
    FocusProbe* probe = FocusProbe::Open();
    ASSERT_NE(probe, nullptr);
    CMdxFrame* f = Open();
    ASSERT_NE(f, nullptr);
    CMdxView* v = f->View();
    ShowOwnRows(f);
    ASSERT_EQ(v->GetItemCount(), 3);

    // The header: moved by a drag, its menu on a click.
    RightDragThenClick(*f, v->Header()->GetSafeHwnd(), f->GetWindowRect().topLeft() + QPoint(60, 60), QPoint(25, 15));
    QStringList menu = f->m_lastContextMenu;
    menu.removeAll(QString());
    EXPECT_EQ(menu, (QStringList{QStringLiteral("Actions"), QStringLiteral("View"), QStringLiteral("System"),
                                 QStringLiteral("Exit"), QStringLiteral("Exit All")}));

    // The lines: the right button's release opens their menu; its Copy copies the selected lines.
    v->SetItemState(-1, 0, LVIS_SELECTED);
    v->SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    SetClipboardText(QStringLiteral("before"));
    QObject watch; // the watch ends with this step
    QString selected; // the selected lines as the menu opened (a late alert may move the lines after)
    OnNextPopupMenu(
        [&](QMenu* popup) {
            selected = v->BuildCopyText();
            for (QAction* a : popup->actions())
                if (a->text().remove(u'&') == QLatin1String("Copy")) a->trigger();
            popup->close();
        },
        &watch);
    MSG msg{};
    msg.hwnd = v->GetSafeHwnd();
    msg.pt = v->GetWidget()->mapToGlobal(QPoint(40, 30));
    for (const UINT message : {UINT(WM_RBUTTONDOWN), UINT(WM_RBUTTONUP)}) {
        msg.message = message;
        f->PreTranslateMessage(&msg);
    }
    EXPECT_EQ(f->m_lastContextMenu, QStringList{QStringLiteral("Copy")});
    ASSERT_TRUE(WaitFor([&] { return !selected.isEmpty() && GetClipboardText() == selected; }, 5000))
        << GetClipboardText().toStdString() << " / " << selected.toStdString();

    // A drag: the selected lines' symbols, nothing without a selection.
    EXPECT_EQ(v->BuildDragList().m_symbols, QStringList{QStringLiteral("ZZZT")});
    v->SetItemState(-1, 0, LVIS_SELECTED);
    EXPECT_TRUE(v->BuildDragList().m_symbols.isEmpty());

    // Hot keys, from the list and by their commands: the symbol box's text goes.
    auto* box = f->FilterBar()->GetDlgItemAs<CComboBox>(int(MdxIds::IdcMdxSymbol));
    ASSERT_NE(box, nullptr);
    box->SetWindowText(QStringLiteral("IBM"));
    const struct {
        int key;
        UINT command;
        const char* focus;
    } keys[] = {{Qt::Key_F7, 0, "IBM"},
                {Qt::Key_F8, 0, "none"},
                {Qt::Key_F9, 0, "IBM"},
                {0, 11004 + CHotKeyTable::OffsetCommand, "IBM"},
                {0, 11003, "none"}};
    for (const auto& k : keys) {
        SCOPED_TRACE(k.key ? k.key : int(k.command));
        probe->focus = QStringLiteral("none");
        if (k.key) {
            v->SetFocus();
            KeyTo(f->GetMainWindow(), k.key);
        } else {
            f->SendMessage(WM_COMMAND, k.command, 0);
        }
        EXPECT_EQ(probe->focus, QLatin1String(k.focus));
    }
}

// Letters typed into the symbol box come out as capitals, and Enter filters by what is shown.
TEST_F(MdxCommands, ASymbolTypedInSmallLettersIsShownAndFilteredInCapitals)
{
    CMdxFrame* f = StartAndOpenMdx();
    if (!f) return;
    auto* box = f->FilterBar()->GetDlgItemAs<CComboBox>(int(MdxIds::IdcMdxSymbol));
    ASSERT_NE(box, nullptr);
    box->SetWindowText(QString());
    box->SetFocus();
    PumpEvents(5);
    for (const QChar c : QStringLiteral("ibm")) {
        const int key = Qt::Key_A + (c.unicode() - u'a');
        for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(type, key, Qt::NoModifier, QString(c));
            QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : box->GetWidget(), &event);
        }
    }
    EXPECT_EQ(box->GetWindowText(), "IBM");
    KeyTo(f->GetMainWindow(), Qt::Key_Return);
    PumpEvents(5);
    EXPECT_EQ(f->View()->FirstSymbol(), "IBM");
}

// The security name's quote request asks for the fundamentals and, while the close price is
// the settings' choice, for the close (special instruction 1).
TEST_F(MdxCommands, TheNameRequestAsksForTheCloseWhenSet)
{
    CMdxFrame* f = StartAndOpenMdx();
    if (!f) return;
    CSettingsStore* store = OrderEntryWindowOps().GetSettingsStore();
    ASSERT_NE(store, nullptr);
    const bool was = store->m_UseClosePrice;
    const ScopeExit restore([&] { store->m_UseClosePrice = was; });
    const char* symbols[] = {"IBM", "MSFT"};
    for (int i = 0; i < 2; ++i) {
        const bool closePrice = i == 1;
        SCOPED_TRACE(closePrice);
        store->m_UseClosePrice = closePrice;
        QList<std::pair<int, int>> sent; // fundamentals, special instruction
        {
            ScopedWindowRequests seen([&](const CBaseMsg& m, const CRegBase* window) {
                if (window != f || m.GetType() != MsgTypes::QuoteRqstMsg) return;
                const auto& r = static_cast<const CQuoteRqstMsg&>(m);
                if (r.m_Registering) sent.append({r.m_FundamentalData, r.m_SpecialInst});
            });
            f->SetSymbolFilter(QString::fromLatin1(symbols[i]), false, false);
        }
        ASSERT_EQ(sent.size(), 1);
        EXPECT_EQ(sent[0].first, 1);
        EXPECT_EQ(sent[0].second, closePrice ? 1 : 0);
    }
    // Until a reply names a symbol the title is empty (not the symbol).
    f->SetSymbolFilter(QStringLiteral("ZZZQ"), false, false);
    EXPECT_EQ(f->GetTitle().toStdString(), "");
}

// The name is all the window asks of a symbol's quote: once the reply has named it, the window's
// subscription goes again (on the wire and in its registrations); the same symbol applied again
// asks again.
TEST_F(MdxCommands, TheNameRequestsSubscriptionGoesWhenTheNameHasCome)
{
    CMdxFrame* f = StartAndOpenMdx();
    if (!f) return;
    QList<std::pair<int, QStringList>> sent; // registering, symbols
    ScopedWindowRequests seen([&](const CBaseMsg& m, const CRegBase* window) {
        if (window != f || m.GetType() != MsgTypes::QuoteRqstMsg) return;
        const auto& r = static_cast<const CQuoteRqstMsg&>(m);
        sent.append({r.m_Registering, r.m_Sym});
    });
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        sent.clear();
        f->SetSymbolFilter(QStringLiteral("IBM"), false, false);
        ASSERT_TRUE(WaitFor([&] { return sent.size() >= 2; }, 10000)) << sent.size();
        EXPECT_EQ(sent[0].first, 1);
        EXPECT_EQ(sent[1].first, 0);
        EXPECT_FALSE(sent[1].second.isEmpty());
        for (const QString& key : sent[1].second)
            EXPECT_TRUE(key.startsWith(QStringLiteral("IBM@"))) << key.toStdString();
        EXPECT_FALSE(f->SecurityName().isEmpty());
        EXPECT_TRUE(f->RegisteredQuoteKeys({QStringLiteral("IBM")}).isEmpty());
    }
}

// The symbol box completes a typed symbol while the program-wide option is on: as the window opens
// and again when the settings change.
TEST_F(MdxCommands, TheSymbolBoxCompletesAsTheProgramWideOptionSays)
{
    CSettingsStore* store = nullptr;
    bool was = false;
    const ScopeExit restore([&] {
        if (store) store->m_SymAutoComplete = was;
    });
    CMdxFrame* f = StartAndOpen(
        [&] {
            Start();
            store = OrderEntryWindowOps().GetSettingsStore();
            ASSERT_NE(store, nullptr);
            was = store->m_SymAutoComplete;
            store->m_SymAutoComplete = true;
        },
        [&] { return Open(); });
    if (!f) return;
    EXPECT_TRUE(f->SymbolBoxCompletes());
    store->m_SymAutoComplete = false;
    f->OnOrderSettingsChanged(0, QString());
    EXPECT_FALSE(f->SymbolBoxCompletes());
    store->m_SymAutoComplete = true;
    f->OnOrderSettingsChanged(0, QString());
    EXPECT_TRUE(f->SymbolBoxCompletes());
}

// Ticking "Multiple symbols" brings the saved list back and adds the box's symbol to it; unticking
// it saves the list and keeps only the box's symbol.
TEST_F(MdxCommands, MultipleSymbolsLoadsTheSavedListAndUntickedSavesIt)
{
    CMdxFrame* f = StartAndOpenMdx();
    if (!f) return;
    if (f->m_strSection.contains(QStringLiteral("-0"))) f->m_strSection = QStringLiteral("MdxStatus-2");
    const QString file = SettingsFiles().m_desktopFile;
    Ini::WriteString(f->m_strSection, QStringLiteral("SymbolList"), QStringLiteral("AAPL,MSFT,"), file);
    auto* box = f->FilterBar()->GetDlgItemAs<CComboBox>(int(MdxIds::IdcMdxSymbol));
    ASSERT_NE(box, nullptr);
    box->SetWindowText(QStringLiteral("IBM"));
    f->FilterBar()->CheckDlgButton(int(MdxIds::IdcMdxMultiSym), 1);
    f->SendMessage(WM_COMMAND, MdxIds::IdcMdxMultiSym, 0);
    EXPECT_EQ(f->View()->Rows().m_symbols,
              (QSet<QString>{QStringLiteral("AAPL"), QStringLiteral("MSFT"), QStringLiteral("IBM")}));
    EXPECT_GE(box->FindStringExact(-1, QStringLiteral("MSFT")), 0);
    EXPECT_EQ(box->GetWindowText(), QStringLiteral("IBM"));

    f->View()->Rows().m_symbols.remove(QStringLiteral("AAPL"));
    f->FilterBar()->CheckDlgButton(int(MdxIds::IdcMdxMultiSym), 0);
    f->SendMessage(WM_COMMAND, MdxIds::IdcMdxMultiSym, 0);
    EXPECT_EQ(f->View()->Rows().m_symbols, QSet<QString>{QStringLiteral("IBM")});
    EXPECT_EQ(Ini::ReadString(f->m_strSection, QStringLiteral("SymbolList"), QString(), file).toStdString(),
              "IBM,MSFT,");
}

// Activated while Link Windows runs, the window joins the group being formed and shows the symbol
// on offer (its root).
TEST_F(MdxCommands, ActivatedDuringLinkWindowsItJoinsTheGroupAndTakesTheSymbol)
{
    CMdxFrame* f = StartAndOpenMdx();
    if (!f) return;
    CWindowManager* manager = CWindowManager::Get();
    ASSERT_NE(manager, nullptr);
    f->SetLinkGroup(0);
    manager->StartLinkWindows(QStringLiteral("MSFT.B"), QString());
    const auto stop = qScopeGuard([manager] { manager->StopLinkWindows(); });
    f->SendMessage(WM_ACTIVATE, 1, 0);
    EXPECT_GT(f->GetLinkGroup(), 0);
    EXPECT_EQ(f->GetLinkGroup(), manager->LinkWindowsGroup());
    EXPECT_EQ(f->View()->Rows().m_symbols, QSet<QString>{QStringLiteral("MSFT")});
}

// The symbol box: a typed symbol shows the highlight until it is applied; leaving the box or choosing
// from its list applies it; Backspace empties it.
TEST_F(MdxCommands, TheSymbolBoxAppliesWhenLeftOrChosenAndShowsWhatIsNotApplied)
{
    CMdxFrame* f = StartAndOpenMdx();
    if (!f) return;
    auto* box = f->FilterBar()->GetDlgItemAs<CComboBox>(int(MdxIds::IdcMdxSymbol));
    ASSERT_NE(box, nullptr);
    box->SetWindowText(QStringLiteral("MSFT"));
    f->OnBlink();
    EXPECT_EQ(f->SymbolBoxColour(), GetDarkThemeColor(13));
    f->SendMessage(WM_COMMAND, MAKEWPARAM(MdxIds::IdcMdxSymbol, CBN_KILLFOCUS), LPARAM(box->GetSafeHwnd()));
    EXPECT_EQ(f->View()->FirstSymbol(), QStringLiteral("MSFT"));
    EXPECT_EQ(f->SymbolBoxColour(), GetDarkThemeColor(5));
    box->AddString(QStringLiteral("AAPL"));
    box->SetCurSel(box->FindStringExact(-1, QStringLiteral("AAPL")));
    f->SendMessage(WM_COMMAND, MAKEWPARAM(MdxIds::IdcMdxSymbol, CBN_SELENDOK), LPARAM(box->GetSafeHwnd()));
    EXPECT_EQ(f->View()->FirstSymbol(), QStringLiteral("AAPL"));
    MSG back{};
    back.hwnd = box->GetSafeHwnd();
    back.message = WM_KEYDOWN;
    back.wParam = WPARAM(VK_BACK);
    f->PreTranslateMessage(&back);
    EXPECT_EQ(box->GetWindowText().toStdString(), "");
}

} // namespace

namespace {
// The unskinned build stands the filter bar and its controls on the system's window colour.
TEST_F(MdxCommands, TheUnskinnedFilterBarStandsOnTheWindowColour)
{
    ScopedBuild build(true);
    CMdxFrame* f = StartAndOpenMdx();
    if (!f) return;
    ASSERT_NE(f->FilterBar(), nullptr);
    QWidget* bar = f->FilterBar()->GetWidget();
    EXPECT_TRUE(bar->autoFillBackground());
    EXPECT_EQ(bar->palette().color(QPalette::Window), QColorFromRef(GetDarkThemeColor(5)));
}
} // namespace
