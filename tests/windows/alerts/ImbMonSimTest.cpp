// The Imbalance Monitor against orvix-sim: the streamed imbalances one row per symbol and market,
// MinQty and the symbol selection on them, the gauges' totals, the symbol list dialog, and the
// window brought back by the desktop's restore.
#include <algorithm>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QFile>
#include <QMainWindow>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "MdxTestUtil.h"
#include "app/frames/WindowManager.h"
#include "common/Pictures.h"
#include "common/ScopedLocale.h"
#include "common/SharedPictures.h"
#include "common/StatusBarMail.h"
#include "common/WindowFrames.h"
#include "controls/JuxHeaderCtrl.h"
#include "controls/EditCombos.h"
#include "controls/FilterColSymDlg.h"
#include "controls/JuxStatusBar.h"
#include "controls/SymbolDragList.h"
#include "controls/SymbolListDlg.h"
#include "controls/TmFilterColumnDlg.h"
#include "controls/SymbolListIds.h"
#include "core/cache/MdxInfo.h"
#include "core/global/HotKeyRow.h"
#include "core/global/HotKeyTable.h"
#include "core/global/SettingsFiles.h"
#include "platform/KeyThemeUtils.h"
#include "platform/IniFile.h"
#include "platformgui/CheckListBox.h"
#include "platformgui/ColourButton.h"
#include "platformgui/ComboBox.h"
#include "platformgui/DialogBar.h"
#include "platformgui/FileDialog.h"
#include "platformgui/Menu.h"
#include "platform/VirtualKeys.h"
#include "platform/Resources.h"
#include "windows/alerts/ImbMonFrame.h"
#include "windows/alerts/ImbMonIds.h"
#include "windows/alerts/ImbMonSettingsDlg.h"
#include "windows/alerts/ImbMonView.h"
#include "tests/windows/BoxAnswer.h"
#include "tests/windows/TestWindows.h"

namespace {

class ImbMonSim : public MdxSimTestBase {
protected:
    static CImbMonFrame* Existing() { return FirstOpenFrame<CImbMonFrame>(); }
    static CImbMonFrame* OpenMonitor()
    {
        Global().OpenImbalanceMonitor();
        return Existing();
    }
    // Start(), then the monitor opened (OpenMonitor): null when the start was skipped or a step failed, the failure recorded.
    CImbMonFrame* StartAndOpenMonitor() { return StartAndOpen([&] { Start(); }, [&] { return OpenMonitor(); }); }
    static QStringList Shown(CImbMonView* v)
    {
        QStringList out;
        for (int i = 0; i < v->GetItemCount(); ++i)
            out << v->GetItemText(i, CImbMonRows::ColSym);
        return out;
    }
    static CImbMonFrame* OpenWithRows(int rows)
    {
        CImbMonFrame* f = OpenMonitor();
        if (!f) return nullptr;
        WaitFor(
            [&] {
                f->OnTick2s();
                return f->View()->GetItemCount() >= rows;
            },
            20000);
        return f;
    }
    // Start(), then the monitor with its rows (OpenWithRows): null when the start was skipped or a step
    // failed, the failure recorded.
    CImbMonFrame* StartWithRows(int rows)
    {
        return StartAndOpen([&] { Start(); }, [&] { return OpenWithRows(rows); });
    }
    // The right button pressed and released in place on a column's heading (the header menu opens).
    static void RightClickHeading(CImbMonFrame* f, int id)
    {
        CHeaderView* header = f->View()->Header()->GetHeaderView();
        ASSERT_NE(header, nullptr);
        MSG msg;
        msg.hwnd = f->View()->Header()->GetSafeHwnd();
        msg.pt = header->mapToGlobal(QPoint(header->sectionViewportPosition(id) + 6, 4));
        for (const UINT message : {UINT(WM_RBUTTONDOWN), UINT(WM_RBUTTONUP)}) {
            msg.message = message;
            EXPECT_TRUE(f->PreTranslateMessage(&msg)) << message;
        }
    }
    // The header menu's entry of the Filter popup chosen; the menu's entries and the popup's enabled
    // states are kept.
    static void ChooseHeaderFilterItem(CImbMonFrame* f, int id, UINT command, QStringList& entries,
                                       QMap<UINT, bool>& enabled)
    {
        OnNextPopupMenu([&, command](QMenu* menu) {
            QAction* chosen = nullptr;
            entries.clear();
            enabled.clear();
            for (QAction* a : menu->actions()) {
                entries << a->text();
                if (a->menu() && a->text() == LoadResString(ImbMonIds::IdsImbFilter))
                    for (QAction* item : a->menu()->actions()) {
                        enabled[CMenu::ItemID(item)] = item->isEnabled();
                        if (CMenu::ItemID(item) == command) chosen = item;
                    }
            }
            menu->close();
            if (chosen && chosen->isEnabled()) chosen->trigger();
        });
        RightClickHeading(f, id);
        PumpEvents(50);
    }
    static bool DropText(QWidget* widget, const QString& text)
    {
        QMimeData data;
        data.setText(text);
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &enter);
        if (!enter.isAccepted()) return false;
        QDropEvent drop(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        drop.setDropAction(Qt::CopyAction);
        QApplication::sendEvent(widget, &drop);
        return drop.isAccepted();
    }
};

TEST_F(ImbMonSim, ShowsTheImbalancesAndKeepsItsSettings)
{
    CImbMonFrame* f = StartAndOpenMonitor();
    if (!f) return;
    CImbMonView* v = f->View();
    EXPECT_TRUE(f->GetMainWindow()->windowTitle().contains(QStringLiteral("All Symbols")));
    // rows come with the streamed imbalances
    ASSERT_TRUE(WaitFor(
        [&] {
            f->OnTick2s();
            return v->GetItemCount() >= 3;
        },
        20000))
        << broker.sim.StdErr().constData();
    // sorted by the current imbalance's magnitude, largest first
    v->RefreshDisplay();
    {
        qint64 buy = 0, sell = 0, allBuy = 0, allSell = 0;
        for (int i = 0; i < v->Rows().RowCount(); ++i) {
            const CMdxInfo* r = v->Rows().Record(i);
            (r->Imbalance > 0 ? buy : sell) += std::abs(qint64(r->Imbalance));
        }
        for (const CMdxInfo* r : AlertsShared::CachedMdxRecords())
            (r->Imbalance > 0 ? allBuy : allSell) += std::abs(qint64(r->Imbalance));
        const CImbMonRows::CTotals t = CImbMonRows::Totals(AlertsShared::CachedMdxRecords(), AlertsShared::Entitled);
        (void)allBuy;
        (void)allSell;
        EXPECT_EQ(t.buy, buy) << "the totals are the sums of the rows";
        EXPECT_EQ(t.sell, sell);
    }
    for (int i = 1; i < v->GetItemCount(); ++i)
        EXPECT_GE(std::abs(v->RecordAt(i - 1)->Imbalance), std::abs(v->RecordAt(i)->Imbalance)) << i;
    // a closing imbalance carries its clearing and reference prices and paired quantity (the paired
    // quantity is each alert's, so a symbol's later alert of another kind sets it to 0 again: wait for a
    // row whose latest alert was an imbalance)
    EXPECT_TRUE(WaitFor(
        [&] {
            f->OnTick2s();
            for (int i = 0; i < v->GetItemCount(); ++i)
                if (const CMdxInfo* r = v->RecordAt(i); r->MktImbalance > 0 && r->PairedQty > 0) return true;
            return false;
        },
        20000));
    v->RefreshDisplay();
    // Each symbol priced at its own market: the reference its last trade, the clearing price near it
    // (within 20 cents), where the alert's buyers and sellers meet.
    QSet<QString> references;
    for (int i = 0; i < v->GetItemCount(); ++i)
        if (const CMdxInfo* r = v->RecordAt(i); r->MktImbalance > 0) {
            const double clearing = v->GetItemText(i, CImbMonRows::ColClrPrice).toDouble();
            const QString reference = v->GetItemText(i, CImbMonRows::ColRefPrice);
            EXPECT_GT(reference.toDouble(), 0);
            EXPECT_LE(std::abs(clearing - reference.toDouble()), 0.20 + 1e-9) << reference.toStdString();
            references.insert(reference);
        }
    EXPECT_FALSE(references.isEmpty());
    // one row per symbol and market
    QSet<QString> keys;
    for (int i = 0; i < v->Rows().RowCount(); ++i) {
        const CMdxInfo* r = v->Rows().Record(i);
        EXPECT_FALSE(keys.contains(r->Symbol + u'_' + r->Market));
        keys.insert(r->Symbol + u'_' + r->Market);
    }
    // MinQty at a row's imbalance shows it, one more hides it
    const CMdxInfo* first = v->RecordAt(0);
    ASSERT_NE(first, nullptr);
    const int magnitude = std::abs(first->Imbalance);
    const QString symbol = first->Symbol;
    v->Rows().m_minQty = magnitude;
    v->Rows().ApplyVisibility();
    v->RefreshDisplay();
    EXPECT_TRUE(Shown(v).contains(symbol));
    v->Rows().m_minQty = magnitude + 1;
    v->Rows().ApplyVisibility();
    v->RefreshDisplay();
    EXPECT_FALSE(Shown(v).contains(symbol));
    v->Rows().m_minQty = 1;
    // one symbol's pattern: its first letters and "*"
    f->ApplySingleSymbol(symbol.left(1) + u'*', false);
    for (const QString& s : Shown(v))
        EXPECT_TRUE(s.startsWith(symbol.left(1))) << s.toStdString();
    EXPECT_TRUE(f->GetMainWindow()->windowTitle().contains(symbol.left(1) + u'*'));
    f->ApplySingleSymbol(QString(), false);
    // the gauges' texts
    f->UpdateImbalanceTotals();
    EXPECT_TRUE(f->StatusBar()->GetPaneText(0).startsWith(QStringLiteral("NY ID Buy:")));

    // Multiple symbols and the symbol list: OK applies its list, the title says so.
    f->SymbolBar()->CheckDlgButton(int(ImbMonIds::IdcImbMultiSym), 1);
    f->OnMultipleSymbols();
    ModalScript script;
    script.Then([&](const Modal& m) {
        auto* dlg = dynamic_cast<CSymbolListDlg*>(m.wnd);
        ASSERT_NE(dlg, nullptr);
        dlg->SetDlgItemText(SymbolListIds::IdcSlEdit, symbol);
        dlg->SendMessage(WM_COMMAND, SymbolListIds::IdcSlAdd, 0);
        dlg->SendMessage(WM_COMMAND, IDOK, 0);
    });
    f->SendMessage(WM_COMMAND, ImbMonIds::IdcImbSymbolList, 0);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(v->Rows().m_symbols, QSet<QString>{symbol});
    EXPECT_EQ(Shown(v), QStringList(Shown(v).size(), symbol));
    EXPECT_TRUE(f->GetMainWindow()->windowTitle().contains(QStringLiteral("[Multiple Symbols]")));

    // The exit saves it; the restore brings it back as it was.
    v->Rows().m_minQty = 200;
    v->m_colours[CImbMonView::Back1] = RGB(1, 2, 3);
    v->Header()->SetOrderArray({1, 0, 2, 3, 4, 5, 6, 7, 8});
    CWindowManager::Get()->SaveDesktopAndCloseAll(Global());
    ASSERT_TRUE(WaitFor([] { return Existing() == nullptr; }, 5000));
    const QString file = SettingsFiles().m_desktopFile;
    EXPECT_EQ(Ini::ReadString(QStringLiteral("ImbalanceMonitor-1"), QStringLiteral("Columns"), QString(), file),
              QStringLiteral("1 0 2 3 4 5 6 7"));
    EXPECT_EQ(Ini::ReadString(QStringLiteral("ImbalanceMonitor-1"), QStringLiteral("SymbolList"), QString(), file),
              symbol + u',');
    Global().m_desktopRestored = false;
    Global().RestoreDesktop();
    ASSERT_TRUE(WaitFor([] { return Existing() != nullptr; }, 5000));
    CImbMonView* back = Existing()->View();
    EXPECT_EQ(back->Rows().m_minQty, 200);
    EXPECT_TRUE(back->Rows().m_multiSym);
    EXPECT_EQ(back->Rows().m_symbols, QSet<QString>{symbol});
    EXPECT_EQ(back->m_colours[CImbMonView::Back1], RGB(1, 2, 3));
    EXPECT_EQ(back->Header()->GetOrderArray().front(), 1);

#if ORVIX_PICTURES
    if (!PictureDir().isEmpty()) {
        Existing()->CloseWithoutSaving();
        ASSERT_TRUE(WaitFor([] { return Existing() == nullptr; }, 5000));
        InEachLanguage([&](bool, const QString& lang) {
            Ini::WriteString(QStringLiteral("ImbalanceMonitor-0"), QStringLiteral("ControlBars"),
                             QStringLiteral("1,1,1,1,1"), file);
            Ini::WriteString(QStringLiteral("ImbalanceMonitor-0"), QStringLiteral("MultiSym"), QStringLiteral("0"),
                             file);
            Ini::WriteString(QStringLiteral("ImbalanceMonitor-0"), QStringLiteral("MinQty"), QStringLiteral("1"), file);
            Global().OpenImbalanceMonitor();
            CImbMonFrame* w = Existing();
            ASSERT_NE(w, nullptr);
            ASSERT_TRUE(WaitFor(
                [&] {
                    w->OnTick2s();
                    return w->View()->GetItemCount() >= 6;
                },
                20000));
            w->View()->RefreshDisplay();
            w->UpdateImbalanceTotals();
            PumpEvents(300);
            w->GetMainWindow()->grab().save(QDir(PictureDir()).filePath(QStringLiteral("imbmon-%1.png").arg(lang)));
            w->CloseWithoutSaving();
            ASSERT_TRUE(WaitFor([] { return Existing() == nullptr; }, 5000));
        });
    }
#endif
}

// The settings dialog: MinQty of 0 or below is refused; a column unticked hides, ticked again it
// comes back 70 wide; Cancel changes nothing.
TEST_F(ImbMonSim, SettingsDialogRefusesAQuantityBelowOneAndShowsAndHidesColumns)
{
    CImbMonFrame* f = StartAndOpenMonitor();
    if (!f) return;
    CImbMonView* v = f->View();
    v->SetColumnWidth(CImbMonRows::ColCurImb, 95);
    QStringList boxes;
    ModalScript script;
    script.Then([&](const Modal& m) {
        auto* list = m.wnd->GetDlgItemAs<CCheckListBox>(ImbMonIds::IdcImbsColumns);
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->GetCount(), 8);
        EXPECT_EQ(list->GetText(3), QStringLiteral("Cur Imb"));
        for (const char* bad : {"0", "-5"}) {
            m.wnd->SetDlgItemText(ImbMonIds::IdcImbsMinQty, QString::fromLatin1(bad));
            m.wnd->SendMessage(WM_COMMAND, IDOK, 0);
        }
        list->SetCheck(3, 0);
        m.wnd->GetDlgItemAs<CComboBox>(ImbMonIds::IdcImbsDoubleClick)->SetCurSel(3);
        // in the user's grouping: "1.300" under a decimal comma
        const ScopedDisplayLocale german(QLocale(QLocale::German, QLocale::Germany));
        m.wnd->SetDlgItemText(ImbMonIds::IdcImbsMinQty, QStringLiteral("1.300"));
        m.wnd->SendMessage(WM_COMMAND, IDOK, 0);
    });
    const auto answer = [&](const Modal& m) {
        boxes << m.BoxText();
        m.End(IDOK);
    };
    script.Then(answer);
    script.Then(answer);
    f->SendMessage(WM_COMMAND, ImbMonIds::IdcImbSettings, 0);
    EXPECT_TRUE(script.Done());
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("Quantity must be greater than zero.")));
    EXPECT_EQ(v->Rows().m_minQty, 1300);
    EXPECT_EQ(v->m_doubleClkAct, 3);
    EXPECT_TRUE(v->Header()->IsItemHidden(CImbMonRows::ColCurImb));

    script.Then([&](const Modal& m) {
        m.wnd->GetDlgItemAs<CCheckListBox>(ImbMonIds::IdcImbsColumns)->SetCheck(3, 1);
        m.wnd->SendMessage(WM_COMMAND, IDOK, 0);
    });
    f->SendMessage(WM_COMMAND, ImbMonIds::IdcImbSettings, 0);
    EXPECT_TRUE(script.Done());
    EXPECT_FALSE(v->Header()->IsItemHidden(CImbMonRows::ColCurImb));
    EXPECT_EQ(v->GetColumnWidth(CImbMonRows::ColCurImb), 70);

    script.Then([&](const Modal& m) {
        m.wnd->SetDlgItemText(ImbMonIds::IdcImbsMinQty, QStringLiteral("999"));
        m.wnd->GetDlgItemAs<CColourButton>(ImbMonIds::IdcImbsBack1)->SetColour(RGB(9, 9, 9));
        m.wnd->SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    f->SendMessage(WM_COMMAND, ImbMonIds::IdcImbSettings, 0);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(v->Rows().m_minQty, 1300);
    EXPECT_NE(v->m_colours[CImbMonView::Back1], RGB(9, 9, 9));

    QFont bold(QStringLiteral("DejaVu Sans"), 10);
    bold.setBold(true);
    EXPECT_EQ(CImbMonSettingsDlg::FontText(bold), QStringLiteral("DejaVu Sans 10 pt Bold"));

#if ORVIX_PICTURES
    InEachLanguage([&](bool chinese, const QString& lang) {
        script.Then([&](const Modal& m) {
            PumpEvents(50);
            m.widget->grab().save(
                QDir(PictureDir()).filePath(QStringLiteral("imbmon-settings-%1.png").arg(chinese ? "chi" : "eng")));
            m.End(IDCANCEL);
        });
        f->SendMessage(WM_COMMAND, ImbMonIds::IdcImbSettings, 0);
    });
#endif
}

// Filters saved to a file and loaded back; a change asks before Remove All Filters (under the
// window's own caption), and Cancel keeps everything.
QString g_imbFilterPath;
TEST_F(ImbMonSim, FiltersSaveToAFileAndLoadBack)
{
    CImbMonFrame* f = StartAndOpenMonitor();
    if (!f) return;
    CImbMonView* v = f->View();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    g_imbFilterPath = QDir(dir.path()).filePath(QStringLiteral("imb.ftr"));
    CFileDialog::s_answer = [](const CFileDialog&) { return g_imbFilterPath; };
    CFilterItem exch;
    exch.Kind = CFilterItem::KindValueSet;
    exch.AddValue(QStringLiteral("N"));
    v->Rows().m_filter.SetFilter(CImbMonRows::ColExch, exch);
    f->ApplyFilters();
    EXPECT_EQ(v->Header()->GetColumnText(CImbMonRows::ColExch), QStringLiteral("Exch (N)"));
    EXPECT_TRUE(v->Header()->IsColumnFiltered(CImbMonRows::ColExch));
    f->SendMessage(WM_COMMAND, ImbMonIds::IdcImbSaveFilters, 0); // no file yet: Save As
    EXPECT_TRUE(QFile::exists(g_imbFilterPath));
    EXPECT_FALSE(v->Rows().m_filter.m_modified);
    f->SendMessage(WM_COMMAND, ImbMonIds::IdcImbRemoveAllFilters, 0); // saved: nothing asked
    EXPECT_TRUE(v->Rows().m_filter.Empty());
    EXPECT_EQ(v->Header()->GetColumnText(CImbMonRows::ColExch), QStringLiteral("Exch"));
    f->SendMessage(WM_COMMAND, ImbMonIds::IdcImbLoadFilters, 0);
    ASSERT_NE(v->Rows().m_filter.Condition(CImbMonRows::ColExch), nullptr);
    EXPECT_EQ(v->Rows().m_filter.Condition(CImbMonRows::ColExch)->Values(), QStringList{QStringLiteral("N")});
    for (int i = 0; i < v->GetItemCount(); ++i)
        EXPECT_EQ(v->RecordAt(i)->Market, QStringLiteral("N"));

    CFilterItem big;
    big.Kind = CFilterItem::KindNumber;
    big.Operator = CFilterItem::OpGreater;
    big.Number = 100;
    v->Rows().m_filter.SetFilter(CImbMonRows::ColCurImb, big);
    QString asked, caption;
    ModalScript script;
    script.Then(AnswerKeepingCaption(asked, caption, IDCANCEL));
    f->SendMessage(WM_COMMAND, ImbMonIds::IdcImbRemoveAllFilters, 0);
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(asked.contains(QStringLiteral("Do you want to save the changes you made to imb.ftr?")))
        << asked.toStdString();
    EXPECT_EQ(caption, QStringLiteral("Imbalance Monitor"));
    EXPECT_EQ(v->Rows().m_filter.Conditions().size(), 2u);
    CFileDialog::s_answer = nullptr;

    // The quick filter: a cell's value becomes its column's only condition (a quantity whole).
    v->Rows().m_filter.ClearFilters();
    f->ApplyFilters();
    ASSERT_TRUE(WaitFor(
        [&] {
            f->OnTick2s();
            return v->GetItemCount() > 0;
        },
        20000));
    const CMdxInfo* first = v->RecordAt(0);
    f->m_clickedItem = 0;
    f->m_clickedId = CImbMonRows::ColCurImb;
    f->AddQuickFilter();
    const CFilterItem* qty = v->Rows().m_filter.Condition(CImbMonRows::ColCurImb);
    ASSERT_NE(qty, nullptr);
    EXPECT_EQ(qty->Number, std::abs(double(first->Imbalance)));
    EXPECT_EQ(qty->Operator, CFilterItem::OpEqual);
    f->m_clickedItem = 0;
    f->m_clickedId = CImbMonRows::ColSym;
    const QString symbol = v->RecordAt(0)->Symbol;
    f->AddQuickFilter();
    for (int i = 0; i < v->GetItemCount(); ++i)
        EXPECT_EQ(v->RecordAt(i)->Symbol, symbol);
    EXPECT_TRUE(v->Header()->GetColumnText(CImbMonRows::ColSym).startsWith(QStringLiteral("Sym (")));
}

// The header menu's Filter popup: Add/Edit Filter opens the filter dialog of the column's kind (a
// number for "Cur Imb", the symbol dialog for "Sym"), answered by keyboard (Enter takes it, Escape
// changes nothing); Remove Filter takes the column's condition away and, the last one gone, the file.
TEST_F(ImbMonSim, HeaderMenuFilterDialogsByKeyboard)
{
    CImbMonFrame* f = StartWithRows(3);
    if (!f) return;
    CImbMonView* v = f->View();
    CImbMonFilter& filter = v->Rows().m_filter;
    filter.m_path = QStringLiteral("old.ftr");

    QStringList entries;
    QMap<UINT, bool> enabled;
    QString caption;
    ModalScript script;
    script.Then([&](const Modal& m) {
        auto* dlg = dynamic_cast<CTmFilterColumnDlg*>(m.wnd);
        ASSERT_NE(dlg, nullptr);
        caption = m.widget->windowTitle();
        dlg->GetDlgItemAs<CComboBox>(CTmFilterColumnDlg::IdOperator)->SetCurSel(2); // ">"
        dlg->SetDlgItemText(CTmFilterColumnDlg::IdNumber, QStringLiteral("100"));
        dlg->GetDlgItem(CTmFilterColumnDlg::IdNumber)->SetFocus();
        KeyTo(m.widget, Qt::Key_Return);
    });
    ChooseHeaderFilterItem(f, CImbMonRows::ColCurImb, ImbMonIds::IdcImbEditFilter, entries, enabled);
    ASSERT_TRUE(WaitFor([&] { return script.Done() && filter.Condition(CImbMonRows::ColCurImb); }, 5000));
    EXPECT_EQ(entries.value(0), QStringLiteral("Actions"));
    EXPECT_EQ(entries.value(2), QStringLiteral("Filter"));
    EXPECT_EQ(entries.value(4), QStringLiteral("View"));
    EXPECT_EQ(entries.last(), QStringLiteral("Exit All"));
    EXPECT_TRUE(enabled.value(ImbMonIds::IdcImbEditFilter));
    EXPECT_FALSE(enabled.value(ImbMonIds::IdcImbRemoveFilter, true)) << "the column has no condition yet";
    EXPECT_FALSE(enabled.value(ImbMonIds::IdcImbRemoveAllFilters, true));
    EXPECT_EQ(caption, QStringLiteral("Add/Edit Filter - Cur Imb"));
    const CFilterItem* cur = filter.Condition(CImbMonRows::ColCurImb);
    EXPECT_EQ(cur->Kind, CFilterItem::KindNumber);
    EXPECT_EQ(cur->Operator, CFilterItem::OpGreater);
    EXPECT_EQ(cur->Number, 100);
    EXPECT_TRUE(filter.m_modified);
    EXPECT_TRUE(v->Header()->IsColumnFiltered(CImbMonRows::ColCurImb));
    EXPECT_TRUE(v->Header()->GetColumnText(CImbMonRows::ColCurImb).startsWith(QStringLiteral("Cur Imb ")));
    for (int i = 0; i < v->GetItemCount(); ++i)
        EXPECT_GT(std::abs(v->RecordAt(i)->Imbalance), 100);

    // "Sym": the symbol dialog; Escape keeps everything as it was.
    script.Then([&](const Modal& m) {
        ASSERT_NE(dynamic_cast<CFilterColSymDlg*>(m.wnd), nullptr);
        caption = m.widget->windowTitle();
        m.wnd->SetDlgItemText(CFilterColSymDlg::IdText, QStringLiteral("ZZ*"));
        KeyTo(m.widget, Qt::Key_Escape);
    });
    ChooseHeaderFilterItem(f, CImbMonRows::ColSym, ImbMonIds::IdcImbEditFilter, entries, enabled);
    ASSERT_TRUE(WaitFor([&] { return script.Done(); }, 5000));
    PumpEvents(20);
    EXPECT_EQ(caption, QStringLiteral("Add/Edit Filter - Sym"));
    EXPECT_EQ(filter.Condition(CImbMonRows::ColSym), nullptr);
    EXPECT_EQ(filter.Conditions().size(), 1u);
    EXPECT_FALSE(enabled.value(ImbMonIds::IdcImbRemoveFilter, true)) << "Sym has no condition";
    EXPECT_TRUE(enabled.value(ImbMonIds::IdcImbRemoveAllFilters));

    // Remove Filter on "Cur Imb": the last condition gone, so is the file.
    ChooseHeaderFilterItem(f, CImbMonRows::ColCurImb, ImbMonIds::IdcImbRemoveFilter, entries, enabled);
    ASSERT_TRUE(WaitFor([&] { return filter.Empty(); }, 5000));
    EXPECT_TRUE(enabled.value(ImbMonIds::IdcImbRemoveFilter));
    EXPECT_TRUE(filter.m_path.isEmpty());
    EXPECT_FALSE(v->Header()->IsColumnFiltered(CImbMonRows::ColCurImb));
    EXPECT_EQ(v->Header()->GetColumnText(CImbMonRows::ColCurImb), QStringLiteral("Cur Imb"));

#if ORVIX_PICTURES
    InEachLanguage([&](bool chinese, const QString& lang) {
        for (int id : {int(CImbMonRows::ColExch), int(CImbMonRows::ColSym), int(CImbMonRows::ColCurImb)}) {
            script.Then([&, id](const Modal& m) {
                PumpEvents(50);
                m.widget->grab().save(
                    QDir(PictureDir())
                        .filePath(QStringLiteral("imbmon-filter-%1-%2.png").arg(id).arg(chinese ? "chi" : "eng")));
                KeyTo(m.widget, Qt::Key_Escape);
            });
            ChooseHeaderFilterItem(f, id, ImbMonIds::IdcImbEditFilter, entries, enabled);
            ASSERT_TRUE(WaitFor([&] { return script.Done(); }, 5000));
        }
    });
#endif
}

// Symbols dragged out of the list and dropped on it; the symbol field applied when left or chosen
// from its list, highlighted while its text is not the applied symbol; Link Windows joined when the
// window is activated.
TEST_F(ImbMonSim, DragsDropsTheSymbolFieldAndLinkingOnActivation)
{
    CImbMonFrame* f = StartWithRows(3);
    if (!f) return;
    CImbMonView* v = f->View();
    ASSERT_GE(v->GetItemCount(), 3);

    // Drag out: the selected lines' symbols, each its own second text.
    v->SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    v->SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    const CSymbolDragList out = v->BuildDragList();
    const QStringList dragged{v->RecordAt(0)->Symbol, v->RecordAt(2)->Symbol};
    EXPECT_EQ(out.m_symbols, dragged);
    EXPECT_EQ(out.m_secondTexts, dragged);

    // Drops: the second text when there is one, else the symbol; nothing to apply takes nothing.
    QWidget* port = v->GetScrollArea() ? v->GetScrollArea()->viewport() : v->GetWidget();
    const struct {
        const char* text;
        bool taken;
        const char* single;
    } drops[] = {{"1=IBM~2=MSFT~", true, "MSFT"}, {"1=AB*~", true, "AB*"}, {"2=~", false, "AB*"}};
    for (const auto& d : drops) {
        SCOPED_TRACE(d.text);
        EXPECT_EQ(DropText(port, QString::fromLatin1(d.text)), d.taken);
        EXPECT_EQ(f->SingleSymbol(), QLatin1String(d.single));
    }
    EXPECT_TRUE(f->GetMainWindow()->windowTitle().contains(QStringLiteral("AB*")));

    // The field: typed text is highlighted until it is applied by leaving the field.
    CSymbolCombo* field = f->SymbolField();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(f->SymbolFieldColour(), GetDarkThemeColor(5));
    field->SetWindowText(QStringLiteral("xyz"));
    f->OnBlink();
    EXPECT_EQ(f->SymbolFieldColour(), GetDarkThemeColor(13));
#if ORVIX_PICTURES
    // the window's texts are those it opened with: the field's highlight is the point here
    f->ToggleSymbolBar();
    if (!f->SymbolBar()->IsVisible()) f->ToggleSymbolBar();
    PumpEvents(100);
    f->GetMainWindow()->grab().save(QDir(PictureDir()).filePath(QStringLiteral("imbmon-typed-symbol.png")));
#endif
    f->SendMessage(WM_COMMAND, MAKEWPARAM(ImbMonIds::IdcImbSymbol, CBN_KILLFOCUS), LPARAM(field->GetSafeHwnd()));
    EXPECT_EQ(f->SingleSymbol(), QStringLiteral("XYZ"));
    EXPECT_EQ(field->GetWindowText(), QStringLiteral("XYZ"));
    EXPECT_EQ(f->SymbolFieldColour(), GetDarkThemeColor(5));
    // The recent list, newest first; an entry chosen from it is applied.
    ASSERT_GE(field->GetCount(), 3);
    EXPECT_EQ(field->GetLBText(0), QStringLiteral("XYZ"));
    EXPECT_EQ(field->GetLBText(1), QStringLiteral("AB*"));
    EXPECT_EQ(field->GetLBText(2), QStringLiteral("MSFT"));
    field->SetCurSel(2);
    f->SendMessage(WM_COMMAND, MAKEWPARAM(ImbMonIds::IdcImbSymbol, CBN_SELENDOK), LPARAM(field->GetSafeHwnd()));
    EXPECT_EQ(f->SingleSymbol(), QStringLiteral("MSFT"));
    EXPECT_EQ(field->GetLBText(0), QStringLiteral("MSFT"));
    EXPECT_EQ(field->GetCount(), 3) << "an entry once";

    // By keyboard: Enter applies the typed text, Backspace clears the whole field.
    EnterInField(field, QStringLiteral("ibm"), f->GetMainWindow());
    EXPECT_EQ(f->SingleSymbol(), QStringLiteral("IBM"));
    EXPECT_EQ(f->SymbolFieldColour(), GetDarkThemeColor(5));
    field->SetFocus();
    KeyTo(f->GetMainWindow(), Qt::Key_Backspace);
    EXPECT_EQ(field->GetWindowText(), QString());
    EXPECT_EQ(f->SymbolFieldColour(), GetDarkThemeColor(13));

    // Multiple symbols: a drop joins the set.
    f->SymbolBar()->CheckDlgButton(int(ImbMonIds::IdcImbMultiSym), 1);
    f->OnMultipleSymbols();
    EXPECT_TRUE(DropText(port, QStringLiteral("1=IBM~")));
    EXPECT_TRUE(v->Rows().m_symbols.contains(QStringLiteral("IBM")));
    f->SymbolBar()->CheckDlgButton(int(ImbMonIds::IdcImbMultiSym), 0);
    f->OnMultipleSymbols();

    // Activated while Link Windows is on: the window joins the group and loads its symbol's root.
    CWindowManager* manager = CWindowManager::Get();
    ASSERT_NE(manager, nullptr);
    manager->StartLinkWindows(QStringLiteral("BRK.B"), QString());
    f->SendMessage(WM_ACTIVATE, 1, 0); // activated
    EXPECT_EQ(f->GetLinkGroup(), manager->LinkWindowsGroup());
    EXPECT_GT(f->GetLinkGroup(), 0);
    EXPECT_EQ(f->SingleSymbol(), QStringLiteral("BRK"));
    manager->StopLinkWindows();
}

// The row menu: its own entries; without the menu bar the bar's popups, System, Exit and Exit All
// follow. The mail pane opens the messenger; a window-action hot key runs for the window; Link Windows
// starts from it with the link cursor.
TEST_F(ImbMonSim, RowMenuWithoutTheMenuBarMailPaneAndHotKeys)
{
    CImbMonFrame* f = StartWithRows(1);
    if (!f) return;
    CImbMonView* v = f->View();
    ASSERT_GE(v->GetItemCount(), 1);
    const auto rowMenu = [&](const QString& picture) {
        QStringList entries;
        bool read = false;
        QObject watch; // the watch ends with this step
        OnNextPopupMenu(
            [&](QMenu* menu) {
                read = true;
                for (QAction* a : menu->actions())
                    entries << (a->isSeparator() ? QStringLiteral("-") : a->text());
#if ORVIX_PICTURES
                if (!picture.isEmpty()) {
                    menu->adjustSize();
                    menu->grab().save(QDir(PictureDir()).filePath(picture));
                }
#else
                Q_UNUSED(picture);
#endif
                menu->close();
            },
            &watch);
        QAbstractScrollArea* area = v->GetScrollArea();
        EXPECT_NE(area, nullptr);
        if (!area) return entries;
        MSG msg;
        msg.hwnd = v->GetSafeHwnd();
        msg.pt = area->viewport()->mapToGlobal(v->GetItemRect(0).center());
        msg.message = WM_RBUTTONDOWN;
        f->PreTranslateMessage(&msg);
        msg.message = WM_RBUTTONUP;
        EXPECT_TRUE(f->PreTranslateMessage(&msg));
        WaitFor([&] { return read; }, 10000);
        return entries;
    };
    // The row under the press, by its symbol: more imbalances may come in meanwhile and sort before it.
    const QString pressed = v->GetItemText(0, CImbMonRows::ColSym);
    const QStringList shown = rowMenu(QString());
    // the row under the press, selected alone
    const int selected = v->GetNextItem(-1, LVNI_SELECTED);
    ASSERT_GE(selected, 0);
    EXPECT_EQ(v->GetItemText(selected, CImbMonRows::ColSym), pressed);
    EXPECT_EQ(v->GetSelectedCount(), 1u);
    ASSERT_EQ(shown.size(), 10) << shown.join(u'|').toStdString();
    EXPECT_EQ(shown.last(), QStringLiteral("Classic Chart"));

    f->SendMessage(WM_COMMAND, ImbMonIds::IdcImbMenuBar, 0);
    ASSERT_EQ(f->GetMenu(), nullptr);
    const QStringList extra = rowMenu(QString()).mid(10);
    const QStringList expected{QStringLiteral("-"),      QStringLiteral("Actions"), QStringLiteral("-"),
                               QStringLiteral("Filter"), QStringLiteral("-"),       QStringLiteral("View"),
                               QStringLiteral("-"),      QStringLiteral("System"),  QStringLiteral("-"),
                               QStringLiteral("Exit"),   QStringLiteral("Exit All")};
    EXPECT_EQ(extra, expected) << extra.join(u'|').toStdString();
#if ORVIX_PICTURES
    InEachLanguage([&](bool chinese, const QString&) {
        rowMenu(QStringLiteral("imbmon-row-menu-%1.png").arg(chinese ? "chi" : "eng"));
    });
#endif
    f->SendMessage(WM_COMMAND, ImbMonIds::IdcImbMenuBar, 0);
    EXPECT_NE(f->GetMenu(), nullptr);

    // The mail pane: a double click opens the messenger.
    CJuxStatusBar* bar = f->StatusBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_NO_FATAL_FAILURE(ExpectPaneOpensTheMessenger(f, bar, 3));

    // A window-action hot key runs for this window (37: Minimize All), from the list and the field.
    ASSERT_TRUE(InstallHotKeyRows({SpecialHotKey(11003, VK_F8, 0, 37)}));
    for (CWnd* at : {static_cast<CWnd*>(v), static_cast<CWnd*>(f->SymbolField())}) {
        f->ShowWindow(SW_RESTORE);
        EXPECT_TRUE(WaitFor([&] { return !f->IsIconic(); })) << "restored";
        at->SetFocus();
        KeyTo(f->GetMainWindow(), Qt::Key_F8);
        EXPECT_TRUE(WaitFor([&] { return f->IsIconic(); }, 5000));
    }
    f->ShowWindow(SW_RESTORE);

    // Link Windows started here: the window offers its group, the link cursor over it until Escape.
    f->SendMessage(WM_COMMAND, ID_WINDOW_LINK_START, 0);
    CWindowManager* manager = CWindowManager::Get();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->IsLinkWindowsOn());
    EXPECT_TRUE(f->m_bPendingLink);
    EXPECT_EQ(f->GetMainWindow()->cursor().shape(), Qt::PointingHandCursor);
    v->SetFocus();
    KeyTo(f->GetMainWindow(), Qt::Key_Escape);
    EXPECT_FALSE(manager->IsLinkWindowsOn());
}

} // namespace
