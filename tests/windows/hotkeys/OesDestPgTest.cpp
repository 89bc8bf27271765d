// The Destinations page: the rows it builds from the cache's records, what it reads back,
// View and Hide, moving rows, and what the sheet's OK leaves in the cache and the files.
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QDir>
#include <QMouseEvent>
#include <QWidget>
#include <QLocale>
#include <QScopeGuard>
#include <gtest/gtest.h>

#include "app/settings/SettingsStore.h"
#include "app/shell/MainFrame.h"
#include "common/AppTestUtil.h"
#include "common/WindowAccounts.h"
#include "controls/GridCtrl.h"
#include "core/cache/BaseCache.h"
#include "core/cache/PropDestItemEx.h"
#include "core/cache/RecordForm.h"
#include "core/cache/WindowHost.h"
#include "core/global/Global.h"
#include "platform/IniFile.h"
#include "platform/KeyState.h"
#include "platform/UserNumber.h"
#include "platform/VirtualKeys.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platformgui/ModalLoop.h"
#include "protocol/accounts/AcctMsgs.h"
#include "windows/hotkeys/OesDestPg.h"

namespace {
using G = COesDestPg;

// Sets only the code, the instrument and the view flag; the other fields keep the record's own
// defaults. Tests rely on those: an untouched record has a minimum quantity of 0, which the grid
// shows as "Any".
std::unique_ptr<CPropDestItemEx> Dest(const char* code, char instrument, bool view = true)
{
    auto item = std::make_unique<CPropDestItemEx>();
    item->m_Dest = QString::fromLatin1(code);
    item->m_Instrument = instrument;
    item->m_Selected = view;
    return item;
}

// Fills the cache with seven records in a fixed order and opens the page on them. The order is
// part of the contract: tests address NSDQ, EDGX and CBOE as records 3, 4 and 6, so a new record
// has to go at the end or those indexes must change. Grid row 0 is the header, so record 4 starts
// out in row 5.
class OesDestPgTest : public MainFrameTest {
protected:
    void SetUp() override
    {
        MainFrameTest::SetUp();
        CBaseCache& cache = Global().GetCache();
        cache.m_destProperties.clear();
        // The cache's pointers carry their own deleter, so ownership is released from the plain
        // unique_ptr and handed over together with a function that deletes the record.
        auto add = [&](std::unique_ptr<CPropDestItemEx> item) {
            cache.m_destProperties.emplace_back(item.release(), [](CPropDestItemEx* p) { delete p; });
        };
        auto star = Dest("*", 'E');
        // A blank account, not "*": the "*" row doesn't offer "*" as a choice.
        star->m_DefAcct = QStringLiteral(" ");
        star->m_DefTif = QStringLiteral("DAY");
        add(std::move(star));
        auto arca = Dest("ARCA", 'E');
        // ARCA carries the values with special texts: -1 appears as "All or None", peg type 'M' as
        // "Mid Market", and the limit base and offset are joined into "(Bid) + .05".
        arca->m_MinQty = -1;
        arca->m_MaxFloor = 200;
        arca->m_PegType = 'M';
        arca->m_PegOffset = 0.01;
        arca->m_LimitBase = QStringLiteral("(Bid)");
        arca->m_LimitOffset = 0.05;
        arca->m_Discretion = 0.02;
        arca->m_AllDiscretion = true;
        add(std::move(arca));
        add(Dest("LOC", 'B'));
        // The one record that starts with View off. With LOC it forms a pair of neighbours that
        // are both hidden once hiding is on, which the move test needs.
        add(Dest("NSDQ", 'E', false));
        add(Dest("EDGX", 'E'));
        add(Dest("*", 'O'));
        add(Dest("CBOE", 'O'));
        // Two kinds of account, so that the account choices can be seen to contain ACC1 and leave
        // FUT1 out.
        for (const auto& [name, kind] : {std::pair{"ACC1", 'E'}, std::pair{"FUT1", 'F'}}) {
            AddCacheAccount(QString::fromLatin1(name)).m_Instrument = kind;
        }
        // Fixed here so the tests don't depend on stored settings. The two increments are the
        // Up/Down steps without and with Shift in the peg limit test.
        settings.m_HideDests = false;
        settings.m_PriceInc = 0.01;
        settings.m_PriceIncShift = 0.1;
    }
    void TearDown() override
    {
        // A test may have closed and reset the page itself, hence the null check. When a failed
        // assertion ended the test early, the page is still open and is closed here, before the
        // cache is emptied and the base fixture is torn down.
        if (page) page->DestroyWindow();
        page.reset();
        Global().GetCache().m_destProperties.clear();
        Global().GetCache().m_accounts.clear();
        MainFrameTest::TearDown();
    }
    // The limited kind is set between loading and Create, so it is known when the grid is made.
    // Loops that open several pages must destroy and reset the previous one first.
    void Open(char limitedKind = 0)
    {
        page = std::make_unique<COesDestPg>();
        page->LoadFrom(settings, Global().GetCache());
        page->m_cLimitedKind = limitedKind;
        ASSERT_TRUE(page->Create(COesDestPg::TemplateId, frame));
        grid = page->Grid();
        ASSERT_NE(grid, nullptr);
    }
    // The instrument is part of the key because "*" occurs twice, once for equities and once for
    // options. Hidden rows are found too, since they stay in the grid with height 0. Returns -1 if
    // there is no match. A move changes row numbers, so look the row up again afterwards.
    int RowOf(const char* dest, char instrument = 'E') const
    {
        for (int r = 1; r < grid->GetRowCount(); ++r)
            if (grid->GetItemText(r, G::ColDest) == QLatin1String(dest) &&
                grid->GetItemText(r, G::ColInst) == CGlobal::InstrumentName(instrument))
                return r;
        return -1;
    }
    // Lists hidden rows as well, and leaves out the header in row 0.
    QStringList Order() const
    {
        QStringList codes;
        for (int r = 1; r < grid->GetRowCount(); ++r)
            codes << grid->GetItemText(r, G::ColDest);
        return codes;
    }
    // The box is flipped before the page is told, so the handler finds the new state in the grid.
    // This goes past the mouse handling, which ClickAndSpaceOnViewToggleTheRow covers.
    void ClickView(int row)
    {
        grid->SetCheck(row, G::ColView, !grid->GetCheck(row, G::ColView));
        page->OnGridClick(row, G::ColView);
    }
    // OnHideToggle takes no argument, so the check box must already hold the new state when it is
    // called.
    void SetHide(bool on)
    {
        page->CheckDlgButton(G::IdHideDests, on ? 1 : 0);
        page->OnHideToggle();
    }

    std::unique_ptr<COesDestPg> page;
    // Borrowed from the page and valid only while that page's window exists; Open sets it anew.
    CGridCtrl* grid = nullptr;
};

TEST_F(OesDestPgTest, RowsShowTheRecords)
{
    Open();
    EXPECT_EQ(Order(), (QStringList{"*", "ARCA", "LOC", "NSDQ", "EDGX", "*", "CBOE"}));
    const int arca = RowOf("ARCA");
    EXPECT_EQ(grid->GetItemText(arca, G::ColInst), QStringLiteral("Equity"));
    EXPECT_EQ(grid->GetItemText(arca, G::ColMinQty), QStringLiteral("All or None"));
    EXPECT_EQ(grid->GetItemText(arca, G::ColDisplayQty), QStringLiteral("200"));
    EXPECT_EQ(grid->GetItemText(arca, G::ColPegType), QStringLiteral("Mid Market"));
    EXPECT_EQ(grid->GetItemText(arca, G::ColPegDiff), QStringLiteral("0.01"));
    // The offset is written without its leading zero here, while the peg difference column above
    // shows "0.01".
    EXPECT_EQ(grid->GetItemText(arca, G::ColPegLmt), QStringLiteral("(Bid) + .05"));
    EXPECT_TRUE(grid->GetCheck(arca, G::ColAllDisc));
    const int edgx = RowOf("EDGX");
    EXPECT_EQ(grid->GetItemText(edgx, G::ColMinQty), QStringLiteral("Any"));
    EXPECT_EQ(grid->GetItemText(edgx, G::ColDisplayQty), QStringLiteral("Order Qty"));
    EXPECT_EQ(grid->GetItemText(edgx, G::ColPegType), QString());
    EXPECT_EQ(grid->GetItemText(edgx, G::ColPegLmt), QString());
    // A locate destination stays in the list but is never shown.
    EXPECT_EQ(grid->GetRowHeight(RowOf("LOC", 'B')), 0);
    // The equity accounts, also for options destinations; the "*" record offers no "*".
    EXPECT_EQ(grid->GetOptions(RowOf("CBOE", 'O'), G::ColAccount), (QStringList{" ", "*", "ACC1"}));
    EXPECT_EQ(grid->GetOptions(RowOf("*"), G::ColAccount), (QStringList{" ", "ACC1"}));
    EXPECT_EQ(grid->GetOptions(RowOf("*"), G::ColTif).mid(0, 2), (QStringList{" ", "DAY"}));
    // Ten choices on a station without a limit; with the limited kind 'L' only three remain.
    EXPECT_EQ(grid->GetOptions(edgx, G::ColTif).size(), 10);
    // The "*" row: only Account and Tif can be changed.
    const int star = RowOf("*");
    for (int c = 0; c < G::ColumnCount; ++c)
        EXPECT_EQ(grid->IsItemReadOnly(star, c), c != G::ColAccount && c != G::ColTif) << c;
    EXPECT_NE(grid->GetCellKind(star, G::ColView), GridCellKind::Check);
    // A destination that is not viewed is greyed and read-only.
    const int nsdq = RowOf("NSDQ");
    EXPECT_TRUE(grid->IsItemReadOnly(nsdq, G::ColAccount));
    // View itself stays editable in a greyed row, otherwise the destination could never be
    // switched on again.
    EXPECT_FALSE(grid->IsItemReadOnly(nsdq, G::ColView));
    EXPECT_NE(grid->GetItemFgColour(nsdq, G::ColDest), grid->GetItemFgColour(edgx, G::ColDest));
}

// Each column's cells have its kind; the check columns only in the rows of a destination.
TEST_F(OesDestPgTest, CellsHaveTheirColumnsKind)
{
    Open();
    using K = GridCellKind;
    // In column order. The array is sized by ColumnCount, so an extra entry doesn't compile, but a
    // missing one would become the enum's zero value without notice.
    const K kinds[G::ColumnCount] = {K::Check, K::Text,  K::Text,   K::Combo,      K::Combo,  K::Combo, K::Combo,
                                     K::Check, K::Combo, K::Double, K::ComboPrice, K::Double, K::Check, K::Check};
    const int arca = RowOf("ARCA");
    const int star = RowOf("*");
    for (int c = 0; c < G::ColumnCount; ++c) {
        EXPECT_EQ(grid->GetCellKind(arca, c), kinds[c]) << c;
        // In the "*" row the check columns are plain text cells; the other columns keep their kind
        // even where they are read-only.
        EXPECT_EQ(grid->GetCellKind(star, c), kinds[c] == K::Check ? K::Text : kinds[c]) << c;
    }
}

// The peg limit's editor steps by the four equity price increments of the keyboard settings:
// Up/Down, Shift+Up/Down, Left/Right and Shift+Left/Right.
TEST_F(OesDestPgTest, ThePegLimitStepsByTheFourKeyboardIncrements)
{
    // Set before Open, because the page takes its increments from the settings while loading.
    settings.m_PriceIncLR = 0.02;
    settings.m_PriceIncLRShift = 0.5;
    Open();
    const int row = RowOf("EDGX");
    // The steps build on each other from a start of 2: +0.01 gives 2.01, +0.1 gives 2.11, +0.02
    // gives 2.13, +0.5 gives 2.63, -0.02 gives 2.61 and -0.5 gives 2.11. Changing or reordering
    // one changes the texts expected after it.
    const struct {
        int key;
        bool shift;
        const char* shown;
    } steps[] = {{Qt::Key_Up, false, "2.01"},   {Qt::Key_Up, true, "2.11"},      {Qt::Key_Right, false, "2.13"},
                 {Qt::Key_Right, true, "2.63"}, {Qt::Key_Left, false, "2.61"}, {Qt::Key_Left, true, "2.11"}};
    grid->SetItemText(row, G::ColPegLmt, QStringLiteral("2"));
    ASSERT_TRUE(grid->EditCell(row, G::ColPegLmt, GRID_EDIT_CLICK));
    auto* line = qobject_cast<QLineEdit*>(grid->GetEditWidget());
    ASSERT_NE(line, nullptr);
    // Closes the drop-down list if there is one, so the arrow keys act on the text and not on the
    // list.
    if (auto* box = qobject_cast<QComboBox*>(line->parentWidget())) box->hidePopup();
    // The simulated Shift state is not part of the fixture, so the guard releases it however the
    // test is left.
    const auto shiftUp = qScopeGuard([] { Keys::SetKeyDown(VK_SHIFT, false); });
    for (const auto& s : steps) {
        // Shift is given both as key state and as the event's modifier, so the two agree whichever
        // one the editor consults.
        Keys::SetKeyDown(VK_SHIFT, s.shift);
        QKeyEvent press(QEvent::KeyPress, s.key, s.shift ? Qt::ShiftModifier : Qt::NoModifier);
        QApplication::sendEvent(line, &press);
        QKeyEvent release(QEvent::KeyRelease, s.key, s.shift ? Qt::ShiftModifier : Qt::NoModifier);
        QApplication::sendEvent(line, &release);
        // The table holds plain numbers with a point; they are converted to the user's number
        // format before comparing.
        EXPECT_EQ(line->text(), UserNumber::FromPlain(QString::fromLatin1(s.shown))) << s.key << s.shift;
    }
    Keys::SetKeyDown(VK_SHIFT, false);
    grid->EndEditing(true);
    QCoreApplication::processEvents();
}

TEST_F(OesDestPgTest, LimitedStationOffersDayOnly)
{
    Open('L');
    EXPECT_EQ(grid->GetOptions(RowOf("EDGX"), G::ColTif), (QStringList{" ", "*", "DAY"}));
}

TEST_F(OesDestPgTest, EditedTextsAreReadBack)
{
    // Each row gives three typed texts, the record values wanted and the peg limit shown
    // afterwards. Quantities take a leading number, so "300 lots" gives 300 and "abc" gives 0,
    // while "All or None" and "Order Qty" both become -1. The limit splits only at a sign with
    // spaces around it: "(Bid) - .02" gives base "(Bid)" and offset -0.02, but "(Bid)-.02" stays
    // whole with offset 0. In "(Last) x" the tail is dropped.
    const struct {
        const char* minQty;
        const char* displayQty;
        const char* pegLmt;
        int wantMin;
        int wantDisplay;
        const char* wantBase;
        double wantOffset;
        const char* shownAgain;
    } cases[] = {
        {"All or None", "Order Qty", "(Bid) - .02", -1, -1, "(Bid)", -0.02, "(Bid) - .02"},
        {"abc", "300 lots", "(Bid)-.02", 0, 300, "(Bid)-.02", 0, "(Bid)-.02"},
        {"500", "0", "(Ask) + 1.5", 500, 0, "(Ask)", 1.5, "(Ask) + 1.5"},
        {"Any", "", "12.25", 0, 0, "12.25", 0, "12.25"},
        {"100", "Order Qty", "(Last) x", 100, -1, "(Last)", 0, "(Last)"},
        // Typed in the user's grouping.
        {"1,000", "2,500", "12.25", 1000, 2500, "12.25", 0, "12.25"},
    };
    for (const auto& c : cases) {
        Open();
        const int row = RowOf("EDGX");
        // A ',' of the table stands for the user's thousands separator.
        const auto typed = [](const char* text) {
            return QString::fromLatin1(text).replace(u',', QLocale().groupSeparator());
        };
        grid->SetItemText(row, G::ColMinQty, typed(c.minQty));
        grid->SetItemText(row, G::ColDisplayQty, typed(c.displayQty));
        grid->SetItemText(row, G::ColPegLmt, QString::fromLatin1(c.pegLmt));
        grid->SetItemText(row, G::ColPegType, QStringLiteral("Best"));
        grid->SetItemText(row, G::ColAccount, QStringLiteral("ACC1"));
        grid->SetItemText(row, G::ColPriceDisc, QStringLiteral("0.25"));
        grid->SetCheck(row, G::ColKeepOnBook, true);
        // OnKillActive is the step that reads the grid back into m_destList; until then the edits
        // exist only in the cells.
        ASSERT_TRUE(page->OnKillActive());
        const CPropDestItemEx& record = *page->m_destList[4];
        ASSERT_EQ(record.m_Dest, QStringLiteral("EDGX"));
        EXPECT_EQ(record.m_MinQty, c.wantMin) << c.minQty;
        EXPECT_EQ(record.m_MaxFloor, c.wantDisplay) << c.displayQty;
        EXPECT_EQ(record.m_LimitBase, QString::fromLatin1(c.wantBase)) << c.pegLmt;
        EXPECT_DOUBLE_EQ(record.m_LimitOffset, c.wantOffset) << c.pegLmt;
        EXPECT_EQ(record.m_PegType, 'T');
        EXPECT_EQ(record.m_DefAcct, QStringLiteral("ACC1"));
        EXPECT_DOUBLE_EQ(record.m_Discretion, 0.25);
        EXPECT_TRUE(record.m_PostNoPref);
        // The cache keeps its own records until the sheet's OK.
        EXPECT_EQ(Global().GetCache().m_destProperties[4]->m_MinQty, 0);
        EXPECT_FALSE(Global().GetCache().m_destProperties[4]->m_PostNoPref);
        // Shown again by the next page made of these records.
        auto records = std::move(page->m_destList);
        page->DestroyWindow();
        page = std::make_unique<COesDestPg>();
        page->m_destList = std::move(records);
        ASSERT_TRUE(page->Create(COesDestPg::TemplateId, frame));
        grid = page->Grid();
        ASSERT_NE(grid, nullptr);
        const int again = RowOf("EDGX");
        EXPECT_EQ(grid->GetItemText(again, G::ColPegLmt), QString::fromLatin1(c.shownAgain));
        // Text that isn't a quantity comes back in its normal form: "abc" was read as 0 and is now
        // shown as "Any".
        if (c.wantMin == 0) {
            EXPECT_EQ(grid->GetItemText(again, G::ColMinQty), QStringLiteral("Any"));
        }
        page->DestroyWindow();
        page.reset();
    }
}

// The TIF and the peg limit's price word are shown in the language and kept as their codes; a record
// holding the words of either language is shown and kept the same way.
TEST_F(OesDestPgTest, TifAndPegLimitWordsAreShownInTheLanguageAndKeptAsCodes)
{
    // The language applies beyond this page, so the guard restores English even when an assertion
    // ends the test in the middle of a Chinese round.
    const auto english = qScopeGuard([] { LoadTestLanguage(false); });
    for (bool chinese : {false, true}) {
        ASSERT_TRUE(LoadTestLanguage(chinese));
        for (const char* stored : {"DAY", "当日"}) {
            SCOPED_TRACE(std::string(chinese ? "Chinese, " : "English, ") + stored);
            // Changed in the cache before Open, since the page makes its own records from the
            // cache when it loads. Four rounds result: each display language with each stored
            // language.
            Global().GetCache().m_destProperties[4]->m_DefTif = QString::fromUtf8(stored);
            Global().GetCache().m_destProperties[4]->m_LimitBase =
                QString::fromUtf8(QByteArray(stored) == "DAY" ? "(Bid)" : "(买价)");
            // With offset 0 the cell shows the price word alone, so it can be compared directly
            // with the resource text.
            Global().GetCache().m_destProperties[4]->m_LimitOffset = 0;
            Open();
            const int row = RowOf("EDGX");
            const QString day = LoadResString(IDS_WORD_DAY);
            EXPECT_EQ(grid->GetItemText(row, G::ColTif), day);
            EXPECT_EQ(grid->GetItemText(row, G::ColPegLmt), LoadResString(IDS_WORD_BID_PAREN));
            const QStringList tifs = grid->GetOptions(row, G::ColTif);
            EXPECT_TRUE(tifs.contains(day));
            // The translated word must replace the code in the list, not stand beside it.
            if (chinese) {
                EXPECT_FALSE(tifs.contains(QStringLiteral("DAY")));
            }
            // Typed with the word of the current language; both languages must read back as the
            // code "(Ask)" with offset 1.5.
            grid->SetItemText(row, G::ColPegLmt, LoadResString(IDS_WORD_ASK_PAREN) + QStringLiteral(" + 1.5"));
            ASSERT_TRUE(page->OnKillActive());
            const CPropDestItemEx& record = *page->m_destList[4];
            ASSERT_EQ(record.m_Dest, QStringLiteral("EDGX"));
            EXPECT_EQ(record.m_DefTif, QStringLiteral("DAY"));
            EXPECT_EQ(record.m_LimitBase, QStringLiteral("(Ask)"));
            EXPECT_DOUBLE_EQ(record.m_LimitOffset, 1.5);
            page->DestroyWindow();
            page.reset();
        }
    }
}

TEST_F(OesDestPgTest, ViewAndHideUnselected)
{
    Open();
    const int edgx = RowOf("EDGX");
    // Hiding sets a row's height to 0 and doesn't remove the row, so the row number in edgx stays
    // valid through the whole test.
    SetHide(true);
    EXPECT_EQ(grid->GetRowHeight(RowOf("NSDQ")), 0);
    EXPECT_GT(grid->GetRowHeight(edgx), 0);
    grid->SetItemText(edgx, G::ColTif, QStringLiteral("IOC"));
    ClickView(edgx); // View off while hiding: the row goes at once
    EXPECT_EQ(grid->GetRowHeight(edgx), 0);
    EXPECT_TRUE(grid->IsItemReadOnly(edgx, G::ColTif));
    SetHide(false); // shown again, greyed, values kept
    EXPECT_GT(grid->GetRowHeight(edgx), 0);
    EXPECT_EQ(grid->GetItemText(edgx, G::ColTif), QStringLiteral("IOC"));
    // NSDQ was never viewed, so its colour serves as the reference for a greyed row.
    EXPECT_EQ(grid->GetItemFgColour(edgx, G::ColDest), grid->GetItemFgColour(RowOf("NSDQ"), G::ColDest));
    EXPECT_EQ(grid->GetRowHeight(RowOf("LOC", 'B')), 0); // a locate row stays hidden
    // View goes on again here, which is why EDGX is expected as selected at the end while NSDQ is
    // not.
    ClickView(edgx);
    EXPECT_FALSE(grid->IsItemReadOnly(edgx, G::ColTif));
    ASSERT_TRUE(page->OnKillActive());
    EXPECT_FALSE(page->m_bHideDests);
    EXPECT_TRUE(page->m_destList[4]->m_Selected);
    EXPECT_FALSE(page->m_destList[3]->m_Selected);
}

// Sends real mouse and key events, so it also covers the way from the grid's input handling to the
// page's handler, which ClickView skips.
TEST_F(OesDestPgTest, ClickAndSpaceOnViewToggleTheRow)
{
    Open();
    const int edgx = RowOf("EDGX");
    QWidget* viewport = grid->GetViewport();
    const QPoint at = grid->GetCellRect(edgx, G::ColView).center();
    // A full click is a press and a release. On the release the left button is the one that
    // changed but is no longer among those held down, hence NoButton.
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent click(type, QPointF(at), viewport->mapToGlobal(QPointF(at)), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &click);
    }
    EXPECT_FALSE(grid->GetCheck(edgx, G::ColView));
    EXPECT_TRUE(grid->IsItemReadOnly(edgx, G::ColTif)); // the page heard the click
    // Space acts on the focused cell, so the focus is put on View explicitly.
    grid->SetFocusCell(edgx, G::ColView);
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QApplication::sendEvent(grid->GetWidget(), &space);
    EXPECT_TRUE(grid->GetCheck(edgx, G::ColView));
    EXPECT_FALSE(grid->IsItemReadOnly(edgx, G::ColTif));
}

TEST_F(OesDestPgTest, MovesSkipHiddenAndDefaultRows)
{
    Open();
    SetHide(true); // NSDQ (not viewed) and LOC (locate) are hidden
    grid->SetFocusCell(RowOf("ARCA"), G::ColTif);
    EXPECT_FALSE(page->CanMoveUp()); // only the "*" row is above
    EXPECT_TRUE(page->CanMoveDown());
    // The move goes past the next visible destination, EDGX. ARCA travels from row 2 to row 5, and
    // the hidden LOC and NSDQ keep their order above EDGX.
    page->OnMoveDown(); // over LOC and NSDQ at once
    EXPECT_EQ(Order(), (QStringList{"*", "LOC", "NSDQ", "EDGX", "ARCA", "*", "CBOE"}));
    // The focus follows the moved row and keeps its column, so repeated moves act on the same
    // destination.
    EXPECT_EQ(grid->GetFocusCell().row, RowOf("ARCA"));
    EXPECT_EQ(grid->GetFocusCell().col, G::ColTif);
    EXPECT_TRUE(grid->IsCellSelected(RowOf("ARCA"), G::ColumnCount - 1));
    EXPECT_TRUE(page->CanMoveDown()); // over the options "*" row to CBOE
    page->OnMoveDown();
    EXPECT_EQ(Order(), (QStringList{"*", "LOC", "NSDQ", "EDGX", "*", "CBOE", "ARCA"}));
    EXPECT_FALSE(page->CanMoveDown()); // the last row
    // Two moves up for the two visible destinations passed, CBOE and then EDGX. ARCA stops
    // directly above EDGX, so LOC and NSDQ stay ahead of it and the starting order is not
    // restored.
    page->OnMoveUp();
    page->OnMoveUp();
    EXPECT_EQ(Order(), (QStringList{"*", "LOC", "NSDQ", "ARCA", "EDGX", "*", "CBOE"}));
    // The moved row keeps its values.
    EXPECT_EQ(grid->GetItemText(RowOf("ARCA"), G::ColPegLmt), QStringLiteral("(Bid) + .05"));
    // A "*" row can't be moved itself, in either direction.
    grid->SetFocusCell(RowOf("*", 'O'), 0);
    EXPECT_FALSE(page->CanMoveUp());
    EXPECT_FALSE(page->CanMoveDown());
    ASSERT_TRUE(page->OnKillActive());
    QStringList saved;
    // The grid's order becomes the order of the records, hidden rows included.
    for (const auto& r : page->m_destList)
        saved << r->m_Dest;
    EXPECT_EQ(saved, (QStringList{"*", "LOC", "NSDQ", "ARCA", "EDGX", "*", "CBOE"}));
}

TEST_F(OesDestPgTest, OkHandsTheRecordsToTheCacheAndSaves)
{
    Open();
    grid->SetItemText(RowOf("CBOE", 'O'), G::ColTif, QStringLiteral("GTC"));
    SetHide(true);
    ASSERT_TRUE(page->OnKillActive());
    // Kept as a plain pointer because SaveTo moves the records out of the page; comparing
    // addresses later shows that the cache received the same object and not a copy.
    const CPropDestItemEx* cboe = page->m_destList[6].get();
    page->SaveTo(settings, Global().GetCache());
    EXPECT_TRUE(settings.m_HideDests);
    // The default of 0 differs from the expected 1, so the value must really have been written.
    EXPECT_EQ(Ini::ReadInt(QStringLiteral("OES-Dests"), QStringLiteral("HideDests"), 0, Global().m_desktopFile), 1);
    const auto& list = Global().GetCache().m_destProperties;
    ASSERT_EQ(list.size(), 7u);
    EXPECT_EQ(list[6].get(), cboe); // the page's records themselves, in its order
    EXPECT_EQ(list[6]->m_DefTif, QStringLiteral("GTC"));
    EXPECT_TRUE(page->m_destList.empty());
    // The page's list is empty after the first save. A second save must not take that as an order
    // to empty the cache.
    page->SaveTo(settings, Global().GetCache()); // again: the cache keeps the records
    EXPECT_EQ(Global().GetCache().m_destProperties.size(), 7u);
    QStringList lines;
    ASSERT_TRUE(DataFile::ReadLines(folder->Path(QStringLiteral("$JuxDestInfo.dat")), 1023, lines));
    // One heading line plus the seven records, so record n is on line n + 1: ARCA, record 1, is
    // lines[2].
    ASSERT_EQ(lines.size(), 8);
    EXPECT_EQ(lines[0], QStringLiteral("*SelectDests"));
    // The fields are compared in the exact order written, which isn't numeric order. ARCA's values
    // can be traced: minimum quantity -1 in field 5, display quantity 200 in field 6, peg offset
    // 0.01 in field 10 and limit offset 0.05 in field 12, with six decimals for the prices.
    EXPECT_EQ(lines[2], QStringLiteral("1=ARCA~3=*~4=*~11=(Bid)~2=E~9=M~10=0.010000~12=0.050000~13=0.020000~"
                                       "5=-1~6=200~8=0~14=1~15=0~16=1~"));
    EXPECT_TRUE(lines[7].startsWith(QStringLiteral("1=CBOE~3=*~4=GTC~2=O~")));
}

TEST_F(OesDestPgTest, UnwritableFileIsReportedAndTheRunGoesOn)
{
    Open();
    // A directory with the file's name stands in the way, so opening it for writing fails without
    // any change of access rights.
    ASSERT_TRUE(QDir(folder->dir.path()).mkdir(QStringLiteral("$JuxDestInfo.dat"))); // cannot be replaced
    ASSERT_TRUE(page->OnKillActive());
    // Collects the texts instead of showing a box, which would otherwise wait for a user.
    struct RecordingHost : CWindowHost {
        QStringList boxes;
        void ShowMessageBox(const QString& text, int) override { boxes << text; }
    } host;
    Global().SetWindowHost(&host);
    page->SaveTo(settings, Global().GetCache());
    // The host is a local object, so it is unregistered before it goes out of scope.
    Global().SetWindowHost(nullptr);
    EXPECT_EQ(host.boxes, QStringList{QStringLiteral("Could not open $JuxDestInfo.dat for writing")});
    // The failed file costs only itself: the cache still has all seven records and the hide flag
    // is still written. The default of 1 in the next read makes the expected 0 meaningful.
    EXPECT_EQ(Global().GetCache().m_destProperties.size(), 7u);
    EXPECT_EQ(Ini::ReadInt(QStringLiteral("OES-Dests"), QStringLiteral("HideDests"), 1, Global().m_desktopFile), 0);
}

// Tests the two static text functions without a window. Only a word in parentheses can be split
// from an offset, so "1.5 + 2" stays whole as the base with offset 0.
TEST(OesDestPgText, PegLimitTexts)
{
    const struct {
        const char* text;
        const char* base;
        double offset;
    } cases[] = {{"(Bid) + .05", "(Bid)", 0.05}, {"(Ask) - 1.25", "(Ask)", -1.25}, {"(Bid)-.02", "(Bid)-.02", 0},
                 {"(Last)", "(Last)", 0},         {"", "", 0},                     {"1.5 + 2", "1.5 + 2", 0}};
    for (const auto& c : cases) {
        QString base;
        // Starts at 1, so an expected 0 shows that ParsePegLimit sets the offset even when the
        // text has none.
        double offset = 1;
        COesDestPg::ParsePegLimit(QString::fromLatin1(c.text), base, offset);
        EXPECT_EQ(base, QString::fromLatin1(c.base)) << c.text;
        EXPECT_DOUBLE_EQ(offset, c.offset) << c.text;
    }
    // "NONE" counts as no limit and gives an empty text even with an offset. An offset as small as
    // 1e-11 is treated as zero, and a negative one is written as a minus sign followed by its
    // absolute value.
    EXPECT_EQ(COesDestPg::FormatPegLimit(QStringLiteral("NONE"), 0.5), QString());
    EXPECT_EQ(COesDestPg::FormatPegLimit(QStringLiteral("(Bid)"), 1e-11), QStringLiteral("(Bid)"));
    EXPECT_EQ(COesDestPg::FormatPegLimit(QStringLiteral("(Ask)"), -2.5), QStringLiteral("(Ask) - 2.5"));
}

} // namespace
