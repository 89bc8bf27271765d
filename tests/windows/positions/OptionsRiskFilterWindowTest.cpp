// The Options Risk window's row filter, Details and row drags against orvix-sim: a condition from
// a cell, the filter commands, the file applied again when the window reopens, Enter opening the
// position summary of the selected row, Alt+drag moving a row, Esc cancelling, the rubber band.
#include <QDir>
#include <QApplication>
#include <QMainWindow>
#include <QMouseEvent>
#include <QAbstractScrollArea>
#include <gtest/gtest.h>

#include "app/frames/ModalDialog.h"
#include "app/shell/BaseApp.h"
#include "common/AppTestUtil.h"
#include "common/Pictures.h"
#include "common/SharedPictures.h"
#include "tests/windows/TestWindows.h"
#include "common/TestWait.h"
#include "tests/windows/positions/OptionsRiskTestUtil.h"
#include "core/cache/BaseCache.h"
#include "core/cache/ItemInfo.h"
#include "core/cache/WindowHost.h"
#include "core/global/Global.h"
#include "core/global/SettingsFiles.h"
#include "platform/IniFile.h"
#include "platform/VirtualKeys.h"
#include "platformgui/Menu.h"
#include "controls/JuxHeaderCtrl.h"
#include "windows/positions/OptionsRiskFrame.h"
#include "windows/positions/OptionsRiskView.h"
#include "windows/positions/OrFilterIds.h"
#include "windows/positions/PosFilterListDlg.h"
#include "controls/FilterColumnDlg.h"
#include "platformgui/ComboBox.h"
#include "platformgui/HeaderCtrl.h"
#include "platformgui/ListBox.h"
#include "windows/positions/PositionSummaryFrame.h"
#include "windows/positions/PositionsFamily.h"

namespace {

using namespace OrFilterIds;

// The position summary a Details opens, with what it was opened for.
CWindowOpenArgs g_orDetailsArgs;
int g_orDetailsOpened = 0;
class OrDetailsFrame : public CPositionSummaryFrame {
public:
    void TakeOpenValues(const CWindowOpenArgs& args, bool afterFirstUpdate) override
    {
        if (!afterFirstUpdate) {
            g_orDetailsArgs = args;
            ++g_orDetailsOpened;
        }
        CPositionSummaryFrame::TakeOpenValues(args, afterFirstUpdate);
    }
};

class OptionsRiskFilterSim : public OptionsRiskSimTest {
protected:
    void Start()
    {
        app.RegisterWindowKind(CPositionSummaryFrame::WindowType, [] { return new OrDetailsFrame; });
        ASSERT_NO_FATAL_FAILURE(StartWithTwoAccounts());
        if (IsSkipped()) return;
        Add("IBM", "DEMO1", 250);
        Add("MSFT", "DEMO2", -80);
        Add("AAPL", "DEMO2", 40);
    }
    // Start(), then the window opened: null when the start was skipped or a step failed, the failure
    // recorded.
    COptionsRiskFrame* StartAndOpenRisk() { return StartAndOpen([&] { Start(); }, [] { return Open(); }); }
    static void Add(const char* underlying, const char* account, double delta)
    {
        NewAggregate(underlying, account)->m_optionTotals[0] = delta;
    }
    static bool Key(COptionsRiskFrame* w, WPARAM key)
    {
        MSG msg;
        msg.message = WM_KEYDOWN;
        msg.wParam = key;
        return w->PreTranslateMessage(&msg);
    }
};

TEST_F(OptionsRiskFilterSim, ACellsFilterItsFileAndDetails)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    // In the program folder: a start-up filter is read from there only.
    const QString path = folder->Path(QStringLiteral("demo2.ftr"));
    COptionsRiskFrame* w = Open();
    ASSERT_NE(w, nullptr);
    COptionsRiskView* v = w->View();
    PumpEvents(50);
    ASSERT_EQ(v->ListedCount(), 3);

    // Add/Replace Filter on an Acct cell: the rows of that account only, the header marked.
    const int demo2 = v->FindRow(QStringLiteral("MSFT-DEMO2"))->m_listIndex;
    v->AddReplaceFilter(demo2, OrColumns::Acct);
    EXPECT_EQ(v->ListedCount(), 2);
    EXPECT_TRUE(v->Header().IsColumnFiltered(OrColumns::Acct));
    EXPECT_TRUE(v->Header().GetColumnText(OrColumns::Acct).startsWith(QStringLiteral("Acct (")));
    EXPECT_TRUE(v->Filter().IsModified());
    // The totals follow the list.
    EXPECT_DOUBLE_EQ(v->Totals().posDelta, -40);

    // Saved, loaded, removed and toggled back by the window's commands.
    ASSERT_TRUE(v->Filter().WriteFile(path));
    ASSERT_TRUE(v->Filter().LoadFile(path));
    EXPECT_TRUE(w->GetTitle().contains(QStringLiteral("[demo2.ftr]"))) << w->GetTitle().toStdString();
    w->SendMessage(WM_COMMAND, IdcOrRemoveAllFilters, 0);
    EXPECT_EQ(v->ListedCount(), 3);
    EXPECT_FALSE(v->Header().IsColumnFiltered(OrColumns::Acct));
    EXPECT_EQ(v->Header().GetColumnText(OrColumns::Acct), "Acct");
    w->SendMessage(WM_COMMAND, IdcOrToggleFilter, 0);
    EXPECT_EQ(v->ListedCount(), 2);
    EXPECT_EQ(v->Filter().CurrentFile(), path);

    // The header menu offers the column commands in its Filter menu.
    CMenu menu;
    w->BuildHeaderMenu(menu);
    CMenu* filterMenu = menu.GetSubMenu(2);
    ASSERT_NE(filterMenu, nullptr);
    EXPECT_EQ(filterMenu->GetMenuItemID(0), UINT(IdcOrEditColumnFilter));
    EXPECT_EQ(filterMenu->GetMenuItemID(1), UINT(IdcOrRemoveColumnFilter));
    EXPECT_EQ(filterMenu->GetMenuItemID(2), UINT(IdcOrRemoveAllFilters));

    // Enter opens the position summary of the selected row's account and underlying.
    Select(v, 0);
    const QString sym = v->CellText(0, OrColumns::Sym);
    EXPECT_TRUE(Key(w, VK_RETURN));
    PumpEvents(20);
    ASSERT_EQ(g_orDetailsOpened, 1);
    EXPECT_EQ(g_orDetailsArgs.text1, "DEMO2");
    EXPECT_EQ(g_orDetailsArgs.text2, sym);
    // Without a single selection Enter opens nothing.
    Select(v, -1);
    EXPECT_TRUE(Key(w, VK_RETURN));
    EXPECT_EQ(g_orDetailsOpened, 1);

    // Restoring the applied filter: the file comes back when the window opens again.
    v->Settings().RestoreFilter = true;
    w->SendMessage(WM_CLOSE, 0, 0);
    PumpEvents(50);
    const QString desktop = SettingsFiles().m_desktopFile;
    EXPECT_EQ(Ini::ReadString(QStringLiteral("OptionsRisk-0"), QStringLiteral("StartupFilter"), {}, desktop), path);
    EXPECT_EQ(Ini::ReadString(QStringLiteral("OptionsRisk-0"), QStringLiteral("LastFilter"), {}, desktop), path);
    COptionsRiskFrame* again = Open();
    ASSERT_NE(again, nullptr);
    PumpEvents(50);
    EXPECT_EQ(again->View()->ListedCount(), 2);
    EXPECT_TRUE(again->View()->Header().IsColumnFiltered(OrColumns::Acct));
    EXPECT_EQ(again->View()->Filter().CurrentFile(), path);

#if ORVIX_PICTURES
    if (!PictureDir().isEmpty()) {
        InEachLanguageWindow(again, [&] { return Open(); }, [](COptionsRiskFrame* shot, bool, const QString& lang) {
            shot->GetMainWindow()->resize(680, 240);
            PumpEvents(300);
            SavePicture(shot->GetMainWindow(), QStringLiteral("optionsrisk-filter-") + lang);
        });
    }
#endif
    again->View()->Settings().RestoreFilter = false;
    again->CloseWithoutSaving();
    PumpEvents(20);
}

void OrMouse(COptionsRiskView* v, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons,
             Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QWidget* viewport = v->GetScrollArea()->viewport();
    QMouseEvent e(type, QPointF(at), viewport->mapToGlobal(QPointF(at)), button, buttons, mods);
    QApplication::sendEvent(viewport, &e);
}

TEST_F(OptionsRiskFilterSim, RowsMoveByAltDragAndABandSelects)
{
    COptionsRiskFrame* w = StartAndOpenRisk();
    if (!w) return;
    COptionsRiskView* v = w->View();
    w->GetMainWindow()->resize(560, 300);
    PumpEvents(50);
    ASSERT_EQ(v->ListedCount(), 3);
    const QString first = v->CellText(0, OrColumns::Sym);
    const QString second = v->CellText(1, OrColumns::Sym);
    const QString third = v->CellText(2, OrColumns::Sym);

    // Alt+drag of the selected first row below the last: the mark below the last row, then the move.
    Select(v, 0);
    const QPoint from = v->GetItemRect(0).center();
    const QPoint below = v->GetItemRect(2).center() + QPoint(0, 3 * v->GetRowHeight());
    OrMouse(v, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton, Qt::AltModifier);
    EXPECT_TRUE(v->IsMovingRow());
    OrMouse(v, QEvent::MouseMove, below, Qt::NoButton, Qt::LeftButton, Qt::AltModifier);
    EXPECT_EQ(v->GetInsertMark(), 2);
    EXPECT_TRUE(v->IsInsertMarkAfter());
    OrMouse(v, QEvent::MouseButtonRelease, below, Qt::LeftButton, Qt::NoButton, Qt::AltModifier);
    EXPECT_FALSE(v->IsMovingRow());
    EXPECT_EQ(v->GetInsertMark(), -1);
    EXPECT_EQ(v->CellText(0, OrColumns::Sym), second);
    EXPECT_EQ(v->CellText(2, OrColumns::Sym), first);
    EXPECT_EQ(v->SingleSelection(), 2);

    // Esc ends a move before it drops: nothing moves.
    OrMouse(v, QEvent::MouseButtonPress, v->GetItemRect(2).center(), Qt::LeftButton, Qt::LeftButton, Qt::AltModifier);
    OrMouse(v, QEvent::MouseMove, v->GetItemRect(0).center() - QPoint(0, 8), Qt::NoButton, Qt::LeftButton,
            Qt::AltModifier);
    EXPECT_EQ(v->GetInsertMark(), 0);
    EXPECT_FALSE(v->IsInsertMarkAfter());
    EXPECT_TRUE(Key(w, VK_ESCAPE));
    EXPECT_EQ(v->GetInsertMark(), -1);
    OrMouse(v, QEvent::MouseButtonRelease, v->GetItemRect(0).center(), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(v->CellText(2, OrColumns::Sym), first);
    EXPECT_EQ(v->CellText(1, OrColumns::Sym), third);

    // The drag text: the focused row first, then the other selected rows.
    for (int i = 0; i < v->GetItemCount(); ++i)
        v->SetItemState(i, LVIS_SELECTED | (i == 1 ? LVIS_FOCUSED : 0), LVIS_SELECTED | LVIS_FOCUSED);
    const CSymbolDragList drag = v->DragList();
    ASSERT_EQ(drag.m_symbols.size(), 3);
    EXPECT_EQ(drag.m_symbols[0], third);
    EXPECT_EQ(drag.m_secondTexts[0], third);
    EXPECT_EQ(drag.m_thirdTexts[0], v->CellText(1, OrColumns::Acct));
    CSymbolDragList back;
    EXPECT_TRUE(back.Decode(drag.Encode()));
    EXPECT_EQ(back.m_symbols, drag.m_symbols);

    // ClickDrag 1: a band from the first row to the second selects those two.
    v->m_clickDrag = 1;
    Select(v, -1);
    OrMouse(v, QEvent::MouseButtonPress, v->GetItemRect(0).center(), Qt::LeftButton, Qt::LeftButton);
    EXPECT_TRUE(v->IsBanding());
    OrMouse(v, QEvent::MouseMove, v->GetItemRect(1).center(), Qt::NoButton, Qt::LeftButton);
    OrMouse(v, QEvent::MouseButtonRelease, v->GetItemRect(1).center(), Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(v->IsBanding());
    EXPECT_TRUE(v->GetItemState(0, LVIS_SELECTED));
    EXPECT_TRUE(v->GetItemState(1, LVIS_SELECTED));
    EXPECT_FALSE(v->GetItemState(2, LVIS_SELECTED));
    // With Ctrl held no band starts.
    OrMouse(v, QEvent::MouseButtonPress, v->GetItemRect(2).center(), Qt::LeftButton, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_FALSE(v->IsBanding());
    OrMouse(v, QEvent::MouseButtonRelease, v->GetItemRect(2).center(), Qt::LeftButton, Qt::NoButton, Qt::ControlModifier);

    w->CloseWithoutSaving();
    PumpEvents(20);
}

// The header menu's Add/Edit Filter off the data columns: the filter as a list of its columns,
// driven by the keyboard: a column picked, its condition dialog, the line showing the condition;
// then Remove Filter from the list.
TEST_F(OptionsRiskFilterSim, AddEditFilterOffTheColumnsListsThemAndEditsOne)
{
    COptionsRiskFrame* w = StartAndOpenRisk();
    if (!w) return;
    COptionsRiskView* v = w->View();
    w->GetMainWindow()->resize(1400, 300);
    PumpEvents(50);
    ASSERT_EQ(v->ListedCount(), 3);
    const CHeaderView* header = v->Header().GetHeaderView();
    ASSERT_NE(header, nullptr);
    // A right press on the header beyond the data columns, released far away (no menu).
    const int x = header->sectionViewportPosition(OrColumns::Filler) + 4;
    ASSERT_FALSE(header->logicalIndexAt(x) >= 0 && header->logicalIndexAt(x) < OrColumns::Filler);
    const UINT headerId = UINT(v->Header().GetDlgCtrlID());
    w->SendMessage(WM_COMMAND, MAKEWPARAM(headerId, HeaderRButtonDown), MAKELPARAM(x, 5));
    w->SendMessage(WM_COMMAND, MAKEWPARAM(headerId, HeaderRButtonUp), MAKELPARAM(x + 400, 200));

    const QByteArray shots = PictureDir().toLocal8Bit();
    const auto shoot = [&shots](const Modal& m, const QString& name) {
        if (shots.isEmpty()) return;
        PumpEvents(100);
        m.widget->grab().save(QDir(QString::fromLocal8Bit(shots)).filePath(name));
    };
    QStringList linesAfter;
    ModalScript script;
    script.Then([&](const Modal& m) {
        auto* dlg = dynamic_cast<CPosFilterListDlg*>(m.wnd);
        ASSERT_NE(dlg, nullptr);
        CListBox* list = dlg->List();
        ASSERT_EQ(list->GetCount(), OrColumns::Filler);
        EXPECT_EQ(list->GetCurSel(), 0);
        EXPECT_EQ(list->GetText(OrColumns::Acct), "Acct");
        shoot(m, QStringLiteral("optionsrisk-filterlist-eng.png"));
        // Down twice to Pos Delta, Enter: its condition dialog (the next step), then the list again.
        KeyTo(m.widget, Qt::Key_Down);
        KeyTo(m.widget, Qt::Key_Down);
        EXPECT_EQ(list->GetCurSel(), OrColumns::PosDelta);
        KeyTo(m.widget, Qt::Key_Return);
        for (int i = 0; i < list->GetCount(); ++i)
            linesAfter << list->GetText(i);
        KeyTo(m.widget, Qt::Key_Escape);
    });
    script.Then([&](const Modal& m) {
        auto* dlg = dynamic_cast<CFilterColumnDlg*>(m.wnd);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->m_nMode, CFilterColumnDlg::ModeNumber);
        dlg->GetDlgItemAs<CComboBox>(CFilterColumnDlg::IdOperator)->SetCurSel(2); // ">"
        dlg->SetDlgItemText(CFilterColumnDlg::IdNumber, QStringLiteral("0"));
        KeyTo(m.widget, Qt::Key_Return);
    });
    w->SendMessage(WM_COMMAND, IdcOrEditColumnFilter, 0);
    EXPECT_TRUE(script.Done());
    ASSERT_EQ(linesAfter.size(), OrColumns::Filler);
    EXPECT_EQ(linesAfter[OrColumns::PosDelta], "Pos Delta (> 0)");
    EXPECT_EQ(v->ListedCount(), 2); // MSFT's -80 is filtered out
    EXPECT_TRUE(v->Header().IsColumnFiltered(OrColumns::PosDelta));
    EXPECT_TRUE(v->Filter().IsModified());

    // Again: the filtered column comes selected; Remove Filter takes its condition away.
    ModalScript again;
    again.Then([&](const Modal& m) {
        auto* dlg = dynamic_cast<CPosFilterListDlg*>(m.wnd);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->List()->GetCurSel(), OrColumns::PosDelta);
        dlg->SendMessage(WM_COMMAND, PosFilterListIds::IdcPflRemove, 0);
        EXPECT_EQ(dlg->List()->GetText(OrColumns::PosDelta), "Pos Delta");
        EXPECT_EQ(dlg->List()->GetCurSel(), OrColumns::PosDelta);
        if (!shots.isEmpty()) {
            ASSERT_TRUE(LoadTestLanguage(true));
            CPosFilterListDlg chinese(v->Filter(), w);
            ModalScript shot;
            shot.Then([&](const Modal& c) {
                shoot(c, QStringLiteral("optionsrisk-filterlist-chi.png"));
                KeyTo(c.widget, Qt::Key_Escape);
            });
            DoModalDialog(chinese);
            ASSERT_TRUE(LoadTestLanguage(false));
        }
        KeyTo(m.widget, Qt::Key_Escape);
    });
    w->SendMessage(WM_COMMAND, IdcOrEditColumnFilter, 0);
    EXPECT_TRUE(again.Done());
    EXPECT_EQ(v->ListedCount(), 3);
    EXPECT_FALSE(v->Header().IsColumnFiltered(OrColumns::PosDelta));
    EXPECT_EQ(v->Filter().ConditionCount(), 0);

    w->CloseWithoutSaving();
    PumpEvents(20);
}

} // namespace
