// The symbol list dialogs driven by keyboard: a typed symbol added by Enter (refused when listed in
// any case), removed by Delete or all at once after the question, handed back sorted on OK only; the
// file dialog's Load (titles, blank rows, spreads skipped, roots kept, repeats kept) and Save (UTF-16,
// the list's order), a file that does not open; and pictures of both in both languages.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "common/AppTestUtil.h"
#include "common/CaseNames.h"
#include "common/DialogKeys.h"
#include "common/SharedPictures.h"
#include "controls/SymbolListDlg.h"
#include "core/cache/BaseCache.h"
#include "core/global/SharedObjects.h"
#include "core/trading/SymbolListFile.h"
#include "platform/ResourceIds.h"
#include "platformgui/FileDialog.h"
#include "platformgui/ListBox.h"

namespace {

using namespace SymbolListIds;

QStringList Listed(const Modal& m)
{
    return ListEntries(m, IdcSlList);
}

QString s_chosen;

class SymbolListDlgTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(LoadTestLanguage(false));
        ASSERT_TRUE(dir.isValid());
        CFileDialog::s_answer = [](const CFileDialog&) { return s_chosen; };
    }
    void TearDown() override
    {
        CFileDialog::s_answer = nullptr;
        GlobalCache().m_spreadNames.clear();
    }
    QString Path(const char* name) const { return dir.filePath(QLatin1String(name)); }

    QTemporaryDir dir;
    ModalScript script;
    QStringList boxes;
};

TEST_F(SymbolListDlgTest, TypedSymbolsAddedRemovedAndHandedBackByKeyboard)
{
    CSymbolListDlg dlg(nullptr);
    dlg.SetSymbols({QStringLiteral("MSFT"), QString(), QStringLiteral("AAPL")});
    QStringList shown, afterAdd;
    script.Then([&](const Modal& m) {
        EXPECT_EQ(m.widget->windowTitle(), "Symbol List");
        EXPECT_EQ(m.wnd->GetDlgItem(IdcSlLoad), nullptr); // the editor without files
        shown = Listed(m);
        // The edit has the focus; letters typed plainly come out as capitals.
        ASSERT_EQ(FocusedId(m), int(IdcSlEdit));
        TypeChars(m, QStringLiteral("ibm"));
        EXPECT_EQ(m.wnd->GetDlgItemText(IdcSlEdit), "IBM");
        ASSERT_TRUE(WaitEnabled(m, IdcSlAdd)); // by the idle update
        KeyTo(m.widget, Qt::Key_Return);       // Add is the default button
        afterAdd = Listed(m);
        // Listed already, typed in small letters with blanks around: refused.
        m.wnd->SetDlgItemText(IdcSlEdit, QStringLiteral("  msft "));
        script.ThenAnswer(boxes, IDOK);
        ASSERT_TRUE(WaitEnabled(m, IdcSlAdd));
        KeyTo(m.widget, Qt::Key_Return);
        // The list's first entry removed from the keyboard.
        TabTo(m, IdcSlList);
        KeyTo(m.widget, Qt::Key_Home);
        ASSERT_TRUE(WaitEnabled(m, IdcSlRemove));
        TabTo(m, IdcSlRemove);
        KeyTo(m.widget, Qt::Key_Space);
        EXPECT_EQ(Listed(m), (QStringList{"IBM", "MSFT"}));
        TabTo(m, IDOK);
        KeyTo(m.widget, Qt::Key_Space);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(shown, (QStringList{"AAPL", "MSFT"}));
    EXPECT_EQ(afterAdd, (QStringList{"AAPL", "IBM", "MSFT"}));
    EXPECT_EQ(boxes, QStringList{"Symbol is already on list."});
    EXPECT_EQ(dlg.m_symbols, (QStringList{"IBM", "MSFT"}));
}

TEST_F(SymbolListDlgTest, RemoveAllAsksAndCancelHandsNothingBack)
{
    CSymbolListDlg dlg(nullptr);
    dlg.SetSymbols({QStringLiteral("IBM"), QStringLiteral("MSFT")});
    QStringList asked;
    QStringList afterNo, afterYes;
    script.Then([&](const Modal& m) {
        auto* d = static_cast<CSymbolListDlg*>(m.wnd);
        d->RemoveAll();
        afterNo = Listed(m);
        d->RemoveAll();
        afterYes = Listed(m);
        KeyTo(m.widget, Qt::Key_Escape);
    });
    script.ThenAnswer(asked, IDNO);
    script.ThenAnswer(asked, IDYES);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(asked, (QStringList{"Remove all symbols from the list?", "Remove all symbols from the list?"}));
    EXPECT_EQ(afterNo.size(), 2);
    EXPECT_TRUE(afterYes.isEmpty());
    EXPECT_EQ(dlg.m_symbols, (QStringList{"IBM", "MSFT"}));
}

TEST_F(SymbolListDlgTest, LoadAndSaveListFiles)
{
    GlobalCache().m_spreadNames.insert(QStringLiteral("IBM-MSFT"));
    // A title, a blank row, an empty first line, a spread, a share class and a repeat.
    QFile file(Path("in.stk"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(
        SymbolListFile::EncodeLines({QString(), QStringLiteral("*Tech"), QStringLiteral("~~~"), QStringLiteral("ABC"),
                                     QStringLiteral("IBM-MSFT"), QStringLiteral("XYZ.B"), QStringLiteral("ABC")}));
    file.close();
    CScannerSymbolListDlg dlg(nullptr);
    dlg.SetSymbols({QStringLiteral("OLD")});
    QStringList loaded, afterMissing;
    script.Then([&](const Modal& m) {
        auto* d = static_cast<CScannerSymbolListDlg*>(m.wnd);
        s_chosen = Path("in.stk");
        TabTo(m, IdcSlLoad);
        KeyTo(m.widget, Qt::Key_Space);
        loaded = Listed(m);
        s_chosen = dir.path(); // a folder does not open as a file
        script.ThenAnswer(boxes, IDOK);
        d->Load();
        afterMissing = Listed(m);
        s_chosen = Path("out.stk");
        d->Save();
        m.wnd->SendMessage(WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(loaded, (QStringList{"ABC", "ABC", "XYZ"}));
    EXPECT_EQ(afterMissing, loaded);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0], QStringLiteral("Unable to open %1.").arg(dir.path()));
    // Saved in the list's (sorted) order, UTF-16 with its mark and CR LF.
    QFile out(Path("out.stk"));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    const QByteArray bytes = out.readAll();
    EXPECT_TRUE(bytes.startsWith("\xFF\xFE"));
    EXPECT_EQ(bytes.mid(2, 10), QByteArray("A\0B\0C\0\r\0\n\0", 10));
    QStringList back;
    ASSERT_TRUE(CScannerSymbolListDlg::ReadListFile(Path("out.stk"), back));
    EXPECT_EQ(back, (QStringList{"ABC", "ABC", "XYZ"}));
    // A folder cannot be written over.
    EXPECT_FALSE(CScannerSymbolListDlg::WriteListFile(dir.path(), back));
}

#if ORVIX_PICTURES
using SymbolListPictureTest = LanguagePictureTest;

TEST_P(SymbolListPictureTest, BothDialogs)
{
    const QStringList symbols{QStringLiteral("AAPL"), QStringLiteral("BRK.B"), QStringLiteral("IBM"),
                              QStringLiteral("MSFT")};
    CSymbolListDlg plain(nullptr);
    CScannerSymbolListDlg files(nullptr);
    for (auto [dlg, templateId, name] :
         {std::tuple<CSymbolListDlg*, UINT, const char*>{&plain, IddSymbolList, "symbollist"},
          {&files, IddSymbolListFiles, "symbollist-files"}}) {
        dlg->SetSymbols(symbols);
        ASSERT_TRUE(dlg->Create(templateId, nullptr));
        dlg->SetDlgItemText(IdcSlEdit, QStringLiteral("GOOGL"));
        dlg->UpdateDialogControls(); // a modeless dialog has no idle updates
        dlg->ShowWindow(SW_SHOW);
        PumpEvents(30);
        SavePicture(dlg->GetWidget(), QStringLiteral("%1-%2").arg(QLatin1String(name), Lang()));
        dlg->DestroyWindow();
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, SymbolListPictureTest, testing::Values(false, true), LanguageCase);
#endif

} // namespace
