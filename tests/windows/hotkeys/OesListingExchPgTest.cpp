// The Listing Exchanges page: its rows and their order, Add, Delete and Delete All, the
// duplicate warning, the rebuilt map and what the sheet's OK leaves in the cache and the file.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>
#include <gtest/gtest.h>

#include "app/settings/SettingsStore.h"
#include "app/shell/MainFrame.h"
#include "common/AppTestUtil.h"
#include "controls/GridCtrl.h"
#include "core/cache/BaseCache.h"
#include "core/cache/PropDestItemEx.h"
#include "core/cache/RecordForm.h"
#include "core/global/Global.h"
#include "platform/ResourceIds.h"
#include "windows/hotkeys/OesListingExchPg.h"

namespace {
using L = COesListingExchPg;

// Puts seven records and six destinations into the global cache, loads the page from them and
// creates it under the main frame. The tests then change rows through the grid or the page's own
// commands and compare the visible rows, the page's rebuilt map, the cache and the file. Message
// boxes are answered by the script, which has to be told the answer before the call that opens the
// box. The cache is shared by the whole process, so it is emptied before and after each test.
class OesListingExchPgTest : public MainFrameTest {
protected:
    void SetUp() override
    {
        MainFrameTest::SetUp();
        CBaseCache& cache = Global().GetCache();
        cache.ClearListExchInfo();
        auto put = [&](const char* code, char16_t inst, const char* dest, const char* cover) {
            auto info = MakeOwned<CListExchInfo>();
            info->m_ListExch = QString::fromLatin1(code);
            info->m_Inst = inst;
            info->m_Dest = QString::fromLatin1(dest);
            info->m_CoverDest = QString::fromLatin1(cover);
            // The key is taken before the call below, because the order in which arguments are
            // evaluated is not fixed and info may already have been moved from.
            const QString key = info->Key();
            cache.m_listExchInfo.insert_or_assign(key, std::move(info));
        };
        // The five default records go in unsorted, so the row order the tests expect cannot come
        // from the order of insertion.
        for (char16_t inst : {u'S', u'O', u'X', u'F', u'E'})
            put("*", inst, "", "");
        // T goes in before N but is expected after it in the grid.
        put("T", u'E', "ARCA", "*");
        put("N", u'E', "NYSE", "NYSE");
        cache.m_destProperties.clear();
        // ALGO1 is there to be filtered out of the equity choices by its type; CBOE and ISE are
        // there to show up for options and spread rows.
        for (const auto& [code, inst, type] : {std::tuple{"*", 'E', 0}, std::tuple{"NYSE", 'E', 0},
                                               std::tuple{"ARCA", 'E', 0}, std::tuple{"ALGO1", 'E', int('A')},
                                               std::tuple{"CBOE", 'O', 0}, std::tuple{"ISE", 'O', 0}}) {
            auto item = std::make_unique<CPropDestItemEx>();
            item->m_Dest = QString::fromLatin1(code);
            item->m_Instrument = inst;
            item->m_Type = char(type);
            cache.m_destProperties.emplace_back(item.release(), [](CPropDestItemEx* p) { delete p; });
        }
        page.LoadFrom(settings, cache);
        // The grid pointer is fetched only after this succeeds. A fatal failure here skips the
        // test body, while TearDown still runs.
        ASSERT_TRUE(page.Create(COesListingExchPg::TemplateId, frame));
        grid = page.Grid();
        ASSERT_NE(grid, nullptr);
    }
    void TearDown() override
    {
        page.DestroyWindow();
        Global().GetCache().ClearListExchInfo();
        Global().GetCache().m_destProperties.clear();
        MainFrameTest::TearDown();
    }
    QStringList Rows() const
    {
        QStringList rows;
        // Row 0 is not a record, so data rows run from 1 to GetRowCount() - 1.
        for (int r = 1; r < grid->GetRowCount(); ++r)
            rows << grid->GetItemText(r, L::ColListExch) + u'/' + grid->GetItemText(r, L::ColInst);
        return rows;
    }
    int RowOf(const QString& code, const QString& inst) const
    {
        // Turns a list index into a grid row: "N/Equity" is at index 5, hence row 6. A missing
        // entry gives -1 + 1 = 0, which is no data row.
        return int(Rows().indexOf(code + u'/' + inst)) + 1;
    }

    COesListingExchPg page;
    CGridCtrl* grid = nullptr;
    ModalScript script;
};

TEST_F(OesListingExchPgTest, DefaultRowsComeFirstAndCannotChange)
{
    EXPECT_EQ(Rows(), (QStringList{"*/Equity", "*/Forex", "*/Futures", "*/Options", "*/Spread", "N/Equity",
                                   "T/Equity"}));
    // Rows 1 to 5 are the defaults: their code is locked, "*" is not offered as their destination,
    // and they cannot be deleted.
    for (int r = 1; r <= 5; ++r) {
        EXPECT_TRUE(grid->IsItemReadOnly(r, L::ColListExch));
        EXPECT_FALSE(grid->GetOptions(r, L::ColDest).contains(QStringLiteral("*")));
        // CanDelete goes by the focused cell, so the focus is moved before asking.
        grid->SetFocusCell(r, L::ColDest);
        EXPECT_FALSE(page.CanDelete());
    }
    // Row 6 is N/Equity. An added record keeps its instrument but may change its code, the reverse
    // of what a reader may expect from the locked default rows.
    EXPECT_TRUE(grid->IsItemReadOnly(6, L::ColInst));
    EXPECT_FALSE(grid->IsItemReadOnly(6, L::ColListExch));
    // Equity destinations that are not "*" nor of type 'A', then " " and "*".
    EXPECT_EQ(grid->GetOptions(6, L::ColDest), (QStringList{" ", "*", "ARCA", "NYSE"}));
    // A spread row offers options destinations, and its cover destination is fixed.
    const int spread = RowOf("*", "Spread");
    EXPECT_EQ(grid->GetOptions(spread, L::ColDest), (QStringList{" ", "CBOE", "ISE"}));
    EXPECT_TRUE(grid->IsItemReadOnly(spread, L::ColCoverDest));
    EXPECT_FALSE(grid->IsItemReadOnly(RowOf("*", "Options"), L::ColCoverDest));
    grid->SetFocusCell(6, 0);
    EXPECT_TRUE(page.CanDelete());
    page.OnDelete();
    EXPECT_EQ(Rows().size(), 6);
}

TEST_F(OesListingExchPgTest, DeleteAllLeavesTheDefaults)
{
    QString asked;
    // Queued first, because OnDeleteAll does not return until its question is answered.
    script.ThenAnswer(asked, IDNO);
    page.OnDeleteAll();
    EXPECT_EQ(asked, QStringLiteral("Are you sure you want to delete all of the entries?"));
    EXPECT_EQ(Rows().size(), 7);
    script.Then([](const Modal& m) { m.End(IDYES); });
    page.OnDeleteAll();
    // Yes removes the N and T rows and keeps the five defaults, so the page is never left without
    // them.
    EXPECT_EQ(Rows(), (QStringList{"*/Equity", "*/Forex", "*/Futures", "*/Options", "*/Spread"}));
}

TEST_F(OesListingExchPgTest, AddNeedsACodeInTheBottomRow)
{
    EXPECT_TRUE(page.CanAdd());
    page.OnAdd();
    EXPECT_EQ(Rows().last(), QStringLiteral("/Equity"));
    EXPECT_FALSE(page.CanAdd());
    page.OnAdd(); // does nothing
    // Seven rows plus the one added make 8; the second OnAdd was refused because the bottom row
    // still had no code.
    EXPECT_EQ(Rows().size(), 8);
    const int row = grid->GetRowCount() - 1;
    // Blanks alone count as no code, so Add stays unavailable.
    grid->SetItemText(row, L::ColListExch, QStringLiteral("   "));
    EXPECT_FALSE(page.CanAdd());
    // Typed text is upper case.
    ASSERT_TRUE(grid->EditCell(row, L::ColListExch));
    auto* editor = qobject_cast<QLineEdit*>(grid->GetEditWidget());
    ASSERT_NE(editor, nullptr);
    editor->clear();
    for (const char c : {'q', 'x'}) {
        // The key code is counted from Key_A: for 'q' it is Key_A + 16, which is Key_Q. The text
        // sent along is lower case, so the upper case found later is the editor's doing.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A + (c - 'a'), Qt::NoModifier, QString(QChar(c)));
        QApplication::sendEvent(editor, &press);
    }
    page.SendMessage(WM_KEYDOWN, 0x0D, 0); // nothing special for the page itself
    grid->SendMessage(WM_KEYDOWN, 0x0D, 0); // Enter ends the edit
    EXPECT_FALSE(grid->IsEditing());
    EXPECT_EQ(grid->GetItemText(row, L::ColListExch), QStringLiteral("QX"));
    EXPECT_TRUE(page.CanAdd());
}

TEST_F(OesListingExchPgTest, DuplicatesAreWarnedAndTheFirstWins)
{
    page.OnAdd();
    const int added = grid->GetRowCount() - 1;
    // The new row gets a destination other than the ARCA of the existing T row, so that the end of
    // the test can tell which of the two was kept.
    grid->SetItemText(added, L::ColDest, QStringLiteral("NYSE"));
    QStringList warnings;
    script.ThenAnswer(warnings, IDOK);
    // The blanks around T are left out of the comparison, so this matches the existing T/Equity
    // row and brings up the warning.
    grid->EditCellText(added, L::ColListExch, QStringLiteral(" T "));
    EXPECT_EQ(warnings, QStringList{QStringLiteral("Another entry has the same Listing Exchange and Instrument.\n"
                                                   "Only the first entry will be saved upon exiting.")});
    page.OnAdd();
    grid->EditCellText(grid->GetRowCount() - 1, L::ColListExch, QStringLiteral("Q")); // no twin: no warning
    page.OnAdd(); // left without a code: dropped
    // Rebuilds m_listExch from the rows. There are ten of them: seven from the set-up, the second
    // T, Q and one without a code. Dropping the twin and the empty one leaves the eight keys
    // below.
    ASSERT_TRUE(page.OnKillActive());
    QStringList keys;
    for (const auto& [key, info] : page.m_listExch)
        keys << key;
    EXPECT_EQ(keys, (QStringList{"*_E", "*_F", "*_O", "*_S", "*_X", "N_E", "Q_E", "T_E"}));
    EXPECT_EQ(page.m_listExch.at(QStringLiteral("T_E"))->m_Dest, QStringLiteral("ARCA")); // the upper row
    // Rebuilding the map drops the twin without warning a second time.
    EXPECT_EQ(warnings.size(), 1);
}

TEST_F(OesListingExchPgTest, OkReplacesTheCacheMapAndSaves)
{
    grid->SetItemText(RowOf("N", "Equity"), L::ColCoverDest, QStringLiteral("ARCA"));
    ASSERT_TRUE(page.OnKillActive());
    // Leaving the page changes only its own map; the cache keeps the old cover destination until
    // SaveTo.
    EXPECT_EQ(Global().GetCache().m_listExchInfo.at(QStringLiteral("N_E"))->m_CoverDest, QStringLiteral("NYSE"));
    page.SaveTo(settings, Global().GetCache());
    const auto& map = Global().GetCache().m_listExchInfo;
    ASSERT_EQ(map.size(), 7u);
    EXPECT_EQ(map.at(QStringLiteral("N_E"))->m_CoverDest, QStringLiteral("ARCA"));
    EXPECT_NE(map.at(QStringLiteral("N_E")).get(), page.m_listExch.at(QStringLiteral("N_E")).get()); // copies
    QStringList lines;
    ASSERT_TRUE(DataFile::ReadLines(folder->Path(QStringLiteral("$JuxListExchInfo.dat")), 1023, lines));
    // A record is one line of number=value fields, each ended by "~", with the instrument written
    // last although its number is 2. Here 1 is the code, 3 the destination and 4 the cover
    // destination.
    EXPECT_TRUE(lines.contains(QStringLiteral("1=N~3=NYSE~4=ARCA~2=E~"))) << lines.join(u'|').toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("1=T~3=ARCA~4=*~2=E~")));
}

} // namespace
