// The Imbalance Monitor against orvix-sim: the streamed imbalances one row per symbol and market,
// MinQty and the symbol selection on them, the gauges' totals, the symbol list dialog, and the
// window brought back by the desktop's restore.
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "MdxTestUtil.h"
#include "app/frames/WindowManager.h"
#include "common/Pictures.h"
#include "controls/JuxHeaderCtrl.h"
#include "controls/JuxStatusBar.h"
#include "controls/SymbolListDlg.h"
#include "controls/SymbolListIds.h"
#include "core/cache/MdxInfo.h"
#include "core/global/SettingsFiles.h"
#include "platform/IniFile.h"
#include "platformgui/CheckListBox.h"
#include "platformgui/ColourButton.h"
#include "platformgui/ComboBox.h"
#include "platformgui/DialogBar.h"
#include "platformgui/FileDialog.h"
#include "windows/alerts/ImbMonFrame.h"
#include "windows/alerts/ImbMonIds.h"
#include "windows/alerts/ImbMonSettingsDlg.h"
#include "windows/alerts/ImbMonView.h"

namespace {

class ImbMonSim : public MdxSimTestBase {
protected:
    static CImbMonFrame* Existing()
    {
        for (CBaseFrame* f : Global().m_allFrames)
            if (auto* s = dynamic_cast<CImbMonFrame*>(f)) return s;
        return nullptr;
    }
    static CImbMonFrame* OpenMonitor()
    {
        Global().OpenImbalanceMonitor();
        return Existing();
    }
    static QStringList Shown(CImbMonView* v)
    {
        QStringList out;
        for (int i = 0; i < v->GetItemCount(); ++i)
            out << v->GetItemText(i, CImbMonRows::ColSym);
        return out;
    }
};

TEST_F(ImbMonSim, ShowsTheImbalancesAndKeepsItsSettings)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    CImbMonFrame* f = OpenMonitor();
    ASSERT_NE(f, nullptr);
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
    bool priced = false;
    for (int i = 0; i < v->GetItemCount(); ++i)
        if (const CMdxInfo* r = v->RecordAt(i); r->MktImbalance > 0) {
            priced = true;
            EXPECT_EQ(v->GetItemText(i, CImbMonRows::ColClrPrice), QStringLiteral("101.25"));
            EXPECT_EQ(v->GetItemText(i, CImbMonRows::ColRefPrice), QStringLiteral("101.00"));
        }
    EXPECT_TRUE(priced);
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
        for (bool chinese : {false, true}) {
            ASSERT_TRUE(LoadTestLanguage(chinese));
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
            w->GetMainWindow()->grab().save(
                QDir(PictureDir()).filePath(QStringLiteral("imbmon-%1.png").arg(chinese ? "chi" : "eng")));
            w->CloseWithoutSaving();
            ASSERT_TRUE(WaitFor([] { return Existing() == nullptr; }, 5000));
        }
        ASSERT_TRUE(LoadTestLanguage(false));
    }
#endif
}

// The settings dialog: MinQty of 0 or below is refused; a column unticked hides, ticked again it
// comes back 70 wide; Cancel changes nothing.
TEST_F(ImbMonSim, SettingsDialogRefusesAQuantityBelowOneAndShowsAndHidesColumns)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    CImbMonFrame* f = OpenMonitor();
    ASSERT_NE(f, nullptr);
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
        m.wnd->SetDlgItemText(ImbMonIds::IdcImbsMinQty, QStringLiteral("300"));
        list->SetCheck(3, 0);
        m.wnd->GetDlgItemAs<CComboBox>(ImbMonIds::IdcImbsDoubleClick)->SetCurSel(3);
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
    EXPECT_EQ(v->Rows().m_minQty, 300);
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
    EXPECT_EQ(v->Rows().m_minQty, 300);
    EXPECT_NE(v->m_colours[CImbMonView::Back1], RGB(9, 9, 9));

    QFont bold(QStringLiteral("DejaVu Sans"), 10);
    bold.setBold(true);
    EXPECT_EQ(CImbMonSettingsDlg::FontText(bold), QStringLiteral("DejaVu Sans 10 pt Bold"));

#if ORVIX_PICTURES
    for (bool chinese : {false, true}) {
        ASSERT_TRUE(LoadTestLanguage(chinese));
        script.Then([&](const Modal& m) {
            PumpEvents(50);
            m.widget->grab().save(
                QDir(PictureDir()).filePath(QStringLiteral("imbmon-settings-%1.png").arg(chinese ? "chi" : "eng")));
            m.End(IDCANCEL);
        });
        f->SendMessage(WM_COMMAND, ImbMonIds::IdcImbSettings, 0);
    }
    ASSERT_TRUE(LoadTestLanguage(false));
#endif
}

// Filters saved to a file and loaded back; a change asks before Remove All Filters (under the
// window's own caption), and Cancel keeps everything.
QString g_imbFilterPath;
TEST_F(ImbMonSim, FiltersSaveToAFileAndLoadBack)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    CImbMonFrame* f = OpenMonitor();
    ASSERT_NE(f, nullptr);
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
    script.Then([&](const Modal& m) {
        asked = m.BoxText();
        caption = m.widget->windowTitle();
        m.End(IDCANCEL);
    });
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

} // namespace
