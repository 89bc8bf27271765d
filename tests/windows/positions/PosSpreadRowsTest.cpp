// The Position Summary's spread groups opened into their legs (a click in the expand box, the
// total row counting groups only, the legs kept under their groups by a sort, the cache's
// recalculation making changed legs again and adding new spreads), the header divider's double
// click, rows moved by hand (Alt and a drag; Esc and a right click end the drag), and a drag
// without Alt: a band selection or the selected rows' symbols dragged out, by ClickDrag.
#include <QAbstractScrollArea>
#include <QApplication>
#include <QDir>
#include <QMainWindow>
#include <QMouseEvent>
#include <QTabBar>
#include <gtest/gtest.h>

#include "common/AppTestUtil.h"
#include "common/SharedPictures.h"
#include "common/TestWait.h"
#include "core/cache/BaseCache.h"
#include "core/cache/PosRow.h"
#include "core/cache/QuoteInfo.h"
#include "core/global/Global.h"
#include "platformgui/HeaderCtrl.h"
#include "protocol/accounts/PositionMsgs.h"
#include "protocol/orders/TradeUpdateMsgs.h"
#include "windows/positions/PositionSummaryFrame.h"
#include "windows/positions/PositionSummaryView.h"
#include "windows/positions/PositionsIds.h"
#include "tests/windows/positions/PosWindowTestUtil.h"

using namespace PositionsIds;
namespace PC = PosColumns;

namespace {

// The tests put executions into the global cache with Fill, rebuild the totals, open the window on
// its spreads tab and then read the rows back as text through Keys. Mouse events go straight to
// the list's viewport, so no test depends on where the real pointer is.
class PosSpreadRowsTest : public PosMenuTest {
protected:
    void TearDown() override
    {
        // The windows first: their leg rows point into the cache's spread rows until they close.
        PosMenuTest::TearDown();
        // The fixture does not own the cache: it reaches it through Global(). The spreads, their
        // ids, their texts and the 'E' trades that Fill put there are therefore taken out by hand,
        // or a later test in the same run could list them as its own groups.
        CBaseCache& cache = Global().GetCache();
        cache.m_spreadRows.clear();
        cache.m_spreadIds.clear();
        cache.m_optionsSpreadSymbols.clear();
        cache.ClearTrades('E');
    }
    // An execution of a spread's leg; the cache files it under the spread.
    static void Fill(const char* spread, const char* sym, int qty, double price, qint32 recordId)
    {
        // Each call within a test passes a record id of its own, so two fills are two executions
        // and never one execution sent twice.
        CTradeUpdateMsg fill;
        fill.m_Instrument = 'E';
        fill.m_RecordId = recordId;
        fill.m_Acct = QStringLiteral("ACC1");
        fill.m_Sym = QLatin1String(sym);
        fill.m_Side = 'B';
        fill.m_Qty = qty;
        fill.m_ExecPrice = price;
        // This id is also the group key that the tests compare with. Its part before the first
        // underscore gives the text: IBM_V_ACC1_1 becomes "IBM SPREAD". An id without an
        // underscore, such as GE, is taken whole.
        fill.m_SpreadId = QLatin1String(spread);
        fill.m_Currency = QStringLiteral("USD");
        // The spread's own text: its root first.
        Global().GetCache().m_optionsSpreadSymbols.insert_or_assign(
            fill.m_SpreadId, fill.m_SpreadId.section(u'_', 0, 0) + QStringLiteral(" SPREAD"));
        // A fatal assertion leaves only this function, not the test that called it. That is why
        // the callers wrap Fill in ASSERT_NO_FATAL_FAILURE; without it a test would run on with an
        // execution missing.
        ASSERT_TRUE(Global().GetCache().UpdateTrade(fill));
    }
    static void Position(const char* sym, int opening)
    {
        CPositionItem p;
        p.m_Acct = QStringLiteral("ACC1");
        p.m_Sym = QLatin1String(sym);
        p.m_OpeningPosition = opening;
        ReceivePosition(p);
    }
    // Gives null when the window did not open, so callers assert on the result before they use it.
    // The tab is switched before the sort because it decides which rows there are to sort. The
    // second argument of SortRows is the ascending flag: false puts IBM SPREAD above AAPL SPREAD.
    CPositionSummaryFrame* OpenSpreads()
    {
        CPositionSummaryFrame* w = OpenFromMenu();
        if (!w) return nullptr;
        w->GetMainWindow()->resize(720, 300);
        w->SendMessage(WM_COMMAND, IdcPsTabSpreads, 0);
        w->View()->SortRows(PC::Sym, false); // IBM_V_ACC1_1 (IBM, MSFT) before AAPL_V_ACC1_2 (AAPL)
        PumpEvents(10);
        return w;
    }
    // The group keys in list order, each followed by its legs' symbols (sorted: the legs come in
    // the cache's map order).
    static QStringList Keys(CPositionSummaryView* v)
    {
        QStringList keys, legs;
        // The loop goes one step past the last row on purpose. RowAt has to give null there, and
        // that extra pass writes out the legs still held in the list; without it an open group at
        // the bottom would seem to have none.
        for (int i = 0; i <= v->RowCount(); ++i) {
            const CPositionRow* row = v->RowAt(i);
            if (row && row->m_leg) {
                legs << QStringLiteral("  ") + row->m_position->m_Sym;
                continue;
            }
            // A group row, or the end, closes the run of legs gathered so far. Rows IBM_V_ACC1_1,
            // MSFT, IBM, AAPL_V_ACC1_2 therefore come out as the first key, "  IBM", "  MSFT",
            // then the second key. The two leading spaces tell a leg from a group key.
            legs.sort();
            keys << legs;
            legs.clear();
            if (row) keys << row->m_spreadKey;
        }
        return keys;
    }
    static QWidget* Viewport(CPositionSummaryView* v) { return v->GetScrollArea()->viewport(); }
    static void Mouse(CPositionSummaryView* v, QEvent::Type type, QPoint at, Qt::MouseButton button,
                      Qt::KeyboardModifiers modifiers)
    {
        QWidget* viewport = Viewport(v);
        // Qt keeps the button that caused an event apart from the buttons held down after it. A
        // press names its button in both, a release leaves none held, and a move is caused by no
        // button but reports the left one held, whatever the caller passed. Without that last part
        // a move would be mere hovering and no drag could start.
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent e(type, QPointF(at), viewport->mapToGlobal(QPointF(at)), type == QEvent::MouseMove ? Qt::NoButton : button,
                      type == QEvent::MouseMove ? Qt::MouseButtons(Qt::LeftButton) : buttons, modifiers);
        // sendEvent runs the handlers before it returns and does not take the event over, so an
        // event on the stack is fine here. postEvent would need one on the heap.
        QApplication::sendEvent(viewport, &e);
    }
    // A click in the expand-box column of a listed row.
    static void ClickBox(CPositionSummaryView* v, int index)
    {
        // Two pixels from the left edge falls in the box column. The index is a place in the list
        // as it stands now: opening or closing a group shifts the rows under it, so callers work
        // out the next index afresh.
        const QPoint at(2, v->GetItemRect(index).center().y());
        Mouse(v, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::NoModifier);
        Mouse(v, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoModifier);
        PumpEvents(5);
    }
    // Positions A to D of ACC1, with quote records (C's underlying UC) when asked, in the window.
    CPositionSummaryFrame* OpenFourRows(bool quotes)
    {
        // C alone gets an underlying that differs from its symbol. This lets the drag test tell a
        // row that carries its underlying from one that falls back to its symbol.
        for (const char* sym : {"A", "B", "C", "D"}) {
            if (quotes) {
                auto quote = std::make_unique<CQuoteInfo>();
                quote->m_Symbol = QLatin1String(sym);
                if (*sym == 'C') quote->m_Underlying = QStringLiteral("UC");
                Global().GetCache().AddQuoteInfo(QLatin1String(sym), std::move(quote));
            }
            Position(sym, 100);
        }
        CPositionSummaryFrame* w = OpenFromMenu();
        if (!w) return nullptr;
        w->GetMainWindow()->resize(720, 300);
        PumpEvents(10);
        return w;
    }
    // Two spreads: IBM_V_ACC1_1 with the legs IBM and MSFT, AAPL_V_ACC1_2 with AAPL.
    void TwoSpreads()
    {
        // The totals are rebuilt once, after the last fill, so a window opened afterwards starts
        // from all three executions. Further fills made by a test need a rebuild or a notice of
        // their own.
        Fill("IBM_V_ACC1_1", "IBM", 100, 10, 11);
        Fill("IBM_V_ACC1_1", "MSFT", 200, 20, 12);
        Fill("AAPL_V_ACC1_2", "AAPL", 300, 30, 13);
        Global().GetCache().RebuildAccountTotals();
    }
};

// The cache holds four spreads here but the window lists two. A key whose account is unknown
// (ACC9) and a key with no account in it (GE) get no group row, while a known account whose spread
// merely lacks its text keeps its row.
TEST_F(PosSpreadRowsTest, AGroupRowIsTheSpreadsOwnTextForAKnownAccount)
{
    ASSERT_NO_FATAL_FAILURE(TwoSpreads());
    ASSERT_NO_FATAL_FAILURE(Fill("GE_V_ACC9_5", "GE", 10, 5, 16)); // an account the cache does not know
    ASSERT_NO_FATAL_FAILURE(Fill("GE", "GE", 10, 5, 17));          // no account in the key
    // Takes back the text that Fill stored for this one spread. Its row must still be listed, only
    // with empty cells.
    Global().GetCache().m_optionsSpreadSymbols.erase(QStringLiteral("AAPL_V_ACC1_2"));
    Global().GetCache().RebuildAccountTotals();
    CPositionSummaryFrame* w = OpenSpreads();
    ASSERT_NE(w, nullptr);
    CPositionSummaryView* v = w->View();
    ASSERT_EQ(Keys(v), (QStringList{"IBM_V_ACC1_1", "AAPL_V_ACC1_2"}));
    EXPECT_EQ(v->CellText(0, PC::Sym), "IBM SPREAD") << "not a leg's symbol";
    EXPECT_EQ(v->CellText(0, PC::Acct), "ACC1");
    EXPECT_EQ(v->CellText(0, PC::AcctDesc), "Desk ACC1");
    EXPECT_EQ(v->CellText(1, PC::Sym), "") << "a spread without its text";
    EXPECT_EQ(v->CellText(1, PC::AcctDesc), "");
    // The row itself still knows the account's description. The empty cell above comes from the
    // missing spread text and not from an account that was not found.
    EXPECT_EQ(v->RowAt(1)->m_acctDescription, "Desk ACC1");
}

TEST_F(PosSpreadRowsTest, AClickInTheExpandBoxShowsAndHidesTheLegsAndTotalsCountOnlyGroups)
{
    ASSERT_NO_FATAL_FAILURE(TwoSpreads());
    CPositionSummaryFrame* w = OpenSpreads();
    ASSERT_NE(w, nullptr);
    CPositionSummaryView* v = w->View();
    ASSERT_EQ(v->GetMode(), CPositionSummaryView::ModeSpreads);
    ASSERT_EQ(Keys(v), (QStringList{"IBM_V_ACC1_1", "AAPL_V_ACC1_2"}));
    // Read while both groups are closed, as the yardstick for later. The IBM group's legs bring
    // 100 + 200 shares that the group already contains, so a total that also added the open legs
    // would come out higher than this.
    const double groupsOnly = v->Totals().Row().m_position->m_SharesBot;

    ClickBox(v, 0);
    EXPECT_EQ(Keys(v), (QStringList{"IBM_V_ACC1_1", "  IBM", "  MSFT", "AAPL_V_ACC1_2"}));
    EXPECT_TRUE(v->RowAt(0)->m_expanded);
    ASSERT_NE(v->FindRow(QStringLiteral("IBM_V_ACC1_1-IBM")), nullptr);
    const CPositionRow* ibm = v->FindRow(QStringLiteral("IBM_V_ACC1_1-IBM"));
    // The two legs follow the cache's map order, so IBM may stand at 1 or at 2. The cell is
    // therefore read through the row's own m_listIndex and not through a fixed number.
    EXPECT_TRUE(ibm->m_listIndex == 1 || ibm->m_listIndex == 2);
    EXPECT_EQ(v->CellText(ibm->m_listIndex, PC::Sym), QStringLiteral("IBM"));
    EXPECT_EQ(ibm->m_qualifiedSymbol, QStringLiteral("IBM"));
    // Totals are computed again now that the legs are listed; otherwise the comparison might only
    // see the figure from before the click.
    v->ComputeTotals();
    EXPECT_EQ(v->Totals().Row().m_position->m_SharesBot, groupsOnly) << "the legs are not counted again";

    // A click on a leg's box column does nothing; a click elsewhere on the group neither.
    ClickBox(v, 1);
    EXPECT_EQ(v->RowCount(), 4);
    // The middle of the row lies beyond the box column, so this press lands on the group without
    // touching its box.
    const QPoint symCell(v->GetItemRect(0).center().x(), v->GetItemRect(0).center().y());
    Mouse(v, QEvent::MouseButtonPress, symCell, Qt::LeftButton, Qt::NoModifier);
    EXPECT_EQ(v->RowCount(), 4);

    // The second group is at index 3 because the first is open: group 0, legs 1 and 2, group 3.
    ClickBox(v, 3);
    EXPECT_EQ(Keys(v), (QStringList{"IBM_V_ACC1_1", "  IBM", "  MSFT", "AAPL_V_ACC1_2", "  AAPL"}));
    ClickBox(v, 0);
    EXPECT_EQ(Keys(v), (QStringList{"IBM_V_ACC1_1", "AAPL_V_ACC1_2", "  AAPL"}));
    // A closed group's legs can no longer be found by key, so a row pointer taken while it was
    // open, like ibm above, must not be used from here on.
    EXPECT_EQ(v->FindRow(QStringLiteral("IBM_V_ACC1_1-IBM")), nullptr);
    EXPECT_FALSE(v->RowAt(0)->m_expanded);

    // The "Positions" tab has no expand box.
    w->SendMessage(WM_COMMAND, IdcPsTabPositions, 0);
    // Counted after the switch, because this tab fills the list with its own rows.
    const int rows = v->RowCount();
    ClickBox(v, 0);
    EXPECT_EQ(v->RowCount(), rows);
}

// A leg of shares counts its shares in its delta (a share's multiplier is 1): 100 IBM at delta 1.
TEST_F(PosSpreadRowsTest, AShareLegCountsItsSharesInItsDelta)
{
    // Only the symbol is filled in. The test supplies neither a delta nor a multiplier, so the
    // values checked below must follow from the leg being shares.
    auto quote = std::make_unique<CQuoteInfo>();
    quote->m_Symbol = QStringLiteral("IBM");
    Global().GetCache().AddQuoteInfo(QStringLiteral("IBM"), std::move(quote));
    ASSERT_NO_FATAL_FAILURE(TwoSpreads());
    CPositionSummaryFrame* w = OpenSpreads();
    ASSERT_NE(w, nullptr);
    CPositionSummaryView* v = w->View();
    ClickBox(v, 0);
    const CPositionRow* ibm = v->FindRow(QStringLiteral("IBM_V_ACC1_1-IBM"));
    ASSERT_TRUE(ibm && ibm->m_position);
    // 100 shares x multiplier 1 x delta 1 gives 100 for both fields.
    EXPECT_DOUBLE_EQ(ibm->m_position->m_DeltaQty, 100);
    EXPECT_DOUBLE_EQ(ibm->m_position->m_Delta, 100);
}

TEST_F(PosSpreadRowsTest, ASortKeepsTheLegsUnderTheirGroups)
{
    ASSERT_NO_FATAL_FAILURE(TwoSpreads());
    CPositionSummaryFrame* w = OpenSpreads();
    ASSERT_NE(w, nullptr);
    CPositionSummaryView* v = w->View();
    ClickBox(v, 0);
    ASSERT_EQ(Keys(v), (QStringList{"IBM_V_ACC1_1", "  IBM", "  MSFT", "AAPL_V_ACC1_2"}));
    v->SelectOnlyIndex(1); // a leg selected when the sort comes
    // The sort orders the groups, and the legs travel with theirs. Sorted as rows of their own,
    // IBM and MSFT could end up away from IBM_V_ACC1_1.
    v->SortRows(PC::Sym, true);
    EXPECT_EQ(Keys(v), (QStringList{"AAPL_V_ACC1_2", "IBM_V_ACC1_1", "  IBM", "  MSFT"}));
    v->SortRows(PC::Sym, false);
    EXPECT_EQ(Keys(v), (QStringList{"IBM_V_ACC1_1", "  IBM", "  MSFT", "AAPL_V_ACC1_2"}));
    // Each row stores its own place in the list, and the sorts have moved the rows about. A stale
    // m_listIndex would lead a caller to another row's cells.
    for (int i = 0; i < v->RowCount(); ++i)
        EXPECT_EQ(v->RowAt(i)->m_listIndex, i);
    // Offering the rows again (a filter change) and a forced refresh keep them too.
    v->RefillList();
    EXPECT_EQ(v->RowCount(), 4);
    // Only the unbroken run of the group and its legs is checked, so the order of the groups among
    // themselves is left open here. The double spaces are the leg prefix from Keys.
    EXPECT_TRUE(Keys(v).join(u',').contains(QStringLiteral("IBM_V_ACC1_1,  IBM,  MSFT"))) << Keys(v).join(u',').toStdString();
    v->RefreshAll(true);
    EXPECT_EQ(v->RowCount(), 4);
    EXPECT_TRUE(Keys(v).join(u',').contains(QStringLiteral("IBM_V_ACC1_1,  IBM,  MSFT"))) << Keys(v).join(u',').toStdString();
}

TEST_F(PosSpreadRowsTest, TheCachesRecalculationMakesChangedLegsAgainAndAddsNewSpreads)
{
    ASSERT_NO_FATAL_FAILURE(TwoSpreads());
    CPositionSummaryFrame* w = OpenSpreads();
    ASSERT_NE(w, nullptr);
    CPositionSummaryView* v = w->View();
    ClickBox(v, 0);
    ASSERT_EQ(v->RowCount(), 4);
    // One fill adds a leg to a group that is open, the other starts a spread the window has not
    // listed yet. Both change only the cache; the window takes them in through the notice that
    // follows.
    ASSERT_NO_FATAL_FAILURE(Fill("IBM_V_ACC1_1", "GOOG", 50, 40, 14));
    ASSERT_NO_FATAL_FAILURE(Fill("NVDA_V_ACC1_3", "NVDA", 10, 50, 15));
    w->OnPositionTotalsUpdated();
    // GOOG appears inside the open group, but the new spread goes to the end of the list. It is
    // not sorted into place: by descending symbol NVDA SPREAD would stand above IBM SPREAD.
    EXPECT_EQ(Keys(v), (QStringList{"IBM_V_ACC1_1", "  GOOG", "  IBM", "  MSFT", "AAPL_V_ACC1_2", "NVDA_V_ACC1_3"}));
    EXPECT_EQ(v->GetItemCount(), 6) << "the list shows every row";
    const CPositionRow* goog = v->FindRow(QStringLiteral("IBM_V_ACC1_1-GOOG"));
    ASSERT_NE(goog, nullptr);
    // The leg row points at the cache's own record and not at a copy. This is why windows have to
    // close before m_spreadRows is cleared.
    EXPECT_EQ(goog->m_legRecord, Global().GetCache().m_spreadRows.at(QStringLiteral("IBM_V_ACC1_1")).at(QStringLiteral("GOOG")).get());
    // A second notice with nothing changed adds nothing.
    Global().GetCache().m_spreadIds.clear();
    // With m_spreadIds empty the notice brings nothing new, yet the three groups and three legs
    // already listed must stay.
    w->OnPositionTotalsUpdated();
    EXPECT_EQ(v->RowCount(), 6);
}

TEST_F(PosSpreadRowsTest, ADividerDoubleClickFitsTheColumnToItsWidestText)
{
    Position("IBM", 100);
    Position("VERYLONGSYMBOL", -5);
    CPositionSummaryFrame* w = OpenFromMenu();
    ASSERT_NE(w, nullptr);
    CPositionSummaryView* v = w->View();
    // PC::Sym numbers the data columns, while the list also has the expand and filler columns.
    // ListColumn converts one numbering to the other, and width calls take the list's.
    const int column = CPositionSummaryView::ListColumn(PC::Sym);
    // Four pixels is far too narrow for either symbol, so the width checked below can only come
    // from the double click.
    v->SetColumnWidth(column, 4);
    CHeaderCtrl* header = v->GetHeaderCtrl();
    NMHEADER nm;
    nm.hdr.hwndFrom = header->GetSafeHwnd();
    nm.hdr.idFrom = UINT_PTR(header->GetDlgCtrlID());
    nm.hdr.code = HDN_DIVIDERDBLCLICK;
    nm.iItem = column;
    // The frame receives the notice as if its header had sent it. SendMessage returns after it has
    // been handled, so nm can live on the stack and the width can be read at once.
    w->SendMessage(WM_NOTIFY, nm.hdr.idFrom, LPARAM(&nm));
    const QFontMetrics metrics(v->GetFont());
    // The longer symbol decides, plus 12 pixels of room around the text.
    EXPECT_EQ(v->GetColumnWidth(column), metrics.horizontalAdvance(QStringLiteral("VERYLONGSYMBOL")) + 12);
    // The expand and filler columns have no text to fit, and -1 says that nothing was done.
    EXPECT_EQ(v->FitColumnToContent(CPositionSummaryView::ExpandColumn), -1);
    EXPECT_EQ(v->FitColumnToContent(CPositionSummaryView::FillerColumn), -1);
}

TEST_F(PosSpreadRowsTest, MovingARowByHand)
{
    struct Case {
        // The target is counted before the row is taken out: it names the row to land in front of,
        // and the row count itself means the end. A row moved down therefore ends one place
        // earlier than the target, as {0, 2} leaves A at index 1.
        int from, to;
        QStringList order;
    };
    const Case cases[] = {
        {0, 2, {"B", "A", "C", "D"}}, // before the row at 2
        {0, 4, {"B", "C", "D", "A"}}, // below the last row
        {3, 0, {"D", "A", "B", "C"}},
        {1, 1, {"A", "B", "C", "D"}},
        {1, 2, {"A", "B", "C", "D"}}, // before the row under it: where it was
    };
    for (const char* sym : {"A", "B", "C", "D"})
        Position(sym, 100);
    CPositionSummaryFrame* w = OpenFromMenu();
    ASSERT_NE(w, nullptr);
    CPositionSummaryView* v = w->View();
    for (const Case& c : cases) {
        // Puts the rows back to A, B, C, D, so that no case starts from the order the previous one
        // left.
        v->RebuildRows(CPositionSummaryView::ModePositions);
        v->MoveRowTo(c.from, c.to);
        QStringList order;
        for (int i = 0; i < v->RowCount(); ++i)
            order << v->CellText(i, PC::Sym);
        EXPECT_EQ(order, c.order) << c.from << "->" << c.to;
        // Holds because every case starts in alphabetical order: from 3 is 'A' + 3, the row D.
        const QString moved = QString(QChar(u'A' + c.from));
        // A real move must leave the moved row selected. For the cases that change nothing the
        // selection is not checked.
        if (order != QStringList{"A", "B", "C", "D"}) { EXPECT_EQ(v->SelectedRow(), v->RowAt(order.indexOf(moved))); }
    }
}

TEST_F(PosSpreadRowsTest, AltDragMovesTheSelectedRowAndEscEndsTheDrag)
{
    CPositionSummaryFrame* w = OpenFourRows(false);
    ASSERT_NE(w, nullptr);
    CPositionSummaryView* v = w->View();
    auto order = [v] {
        QStringList texts;
        for (int i = 0; i < v->RowCount(); ++i)
            texts << v->CellText(i, PC::Sym);
        return texts;
    };
    // The keyboard picks the row, then Alt and the mouse drag it.
    v->SetFocus();
    // Home goes to the first row and Down to the second, so B at index 1 is the row to be dragged.
    KeyTo(w->GetMainWindow(), Qt::Key_Home);
    KeyTo(w->GetMainWindow(), Qt::Key_Down);
    PumpEvents(5);
    ASSERT_EQ(v->SelectedIndexes(), QList<int>{1});
    const int x = v->GetItemRect(1).center().x();
    auto rowY = [v](int i) { return v->GetItemRect(i).top() + 2; };
    Mouse(v, QEvent::MouseButtonPress, QPoint(x, rowY(1)), Qt::LeftButton, Qt::AltModifier);
    // The drop place is looked up 10 pixels below the pointer. rowY(3) is 2 pixels under the top
    // of row 3, so taking off 12 puts the pointer 10 above that top, and the lookup lands just on
    // row 3.
    Mouse(v, QEvent::MouseMove, QPoint(x, rowY(3) - 12), Qt::LeftButton, Qt::AltModifier);
    ASSERT_TRUE(v->IsRowDragging());
    EXPECT_TRUE(v->RowAt(3)->m_insertMark) << "the row 10 pixels below the pointer";
    // Here even the pointer is under the last row, so there is no row to insert in front of. The
    // mark stays on row 3 but turns to its lower edge.
    Mouse(v, QEvent::MouseMove, QPoint(x, v->GetItemRect(3).bottom() + 4), Qt::LeftButton, Qt::AltModifier);
    EXPECT_FALSE(v->RowAt(3)->m_insertMark == false) << "below the last row: the last row, marked below";
    EXPECT_TRUE(v->RowAt(3)->m_markBelow);
    Mouse(v, QEvent::MouseButtonRelease, QPoint(x, v->GetItemRect(3).bottom() + 4), Qt::LeftButton, Qt::AltModifier);
    EXPECT_FALSE(v->IsRowDragging());
    // B was dropped below D. It leaves index 1 and becomes the last row, and the selection goes
    // with it to index 3.
    EXPECT_EQ(order(), (QStringList{"A", "C", "D", "B"}));
    EXPECT_EQ(v->SelectedIndexes(), QList<int>{3});
    for (int i = 0; i < v->RowCount(); ++i)
        EXPECT_FALSE(v->RowAt(i)->m_insertMark);

    // Without Alt a drag moves nothing; Esc ends a drag in progress and nothing moves.
    int dragsOut = 0;
    v->Gestures().m_startDrag = [&dragsOut](const CSymbolDragList&) { ++dragsOut; };
    Mouse(v, QEvent::MouseButtonPress, QPoint(x, rowY(0)), Qt::LeftButton, Qt::NoModifier);
    Mouse(v, QEvent::MouseMove, QPoint(x, rowY(2)), Qt::LeftButton, Qt::NoModifier);
    EXPECT_FALSE(v->IsRowDragging());
    Mouse(v, QEvent::MouseButtonRelease, QPoint(x, rowY(2)), Qt::LeftButton, Qt::NoModifier);
    // An Alt drag moves the selected row, so A is selected before the drag that Esc will end.
    v->SelectOnlyIndex(0);
    Mouse(v, QEvent::MouseButtonPress, QPoint(x, rowY(0)), Qt::LeftButton, Qt::AltModifier);
    Mouse(v, QEvent::MouseMove, QPoint(x, rowY(2)), Qt::LeftButton, Qt::AltModifier);
    ASSERT_TRUE(v->IsRowDragging());
    KeyTo(w->GetMainWindow(), Qt::Key_Escape);
    PumpEvents(5);
    EXPECT_FALSE(v->IsRowDragging());
    // The button was still down when Esc came, so its release arrives after the drag has ended. It
    // must not drop the row after all.
    Mouse(v, QEvent::MouseButtonRelease, QPoint(x, rowY(2)), Qt::LeftButton, Qt::AltModifier);
    EXPECT_EQ(order(), (QStringList{"A", "C", "D", "B"}));

    // The "Spreads" tab does not move rows by hand.
    w->SendMessage(WM_COMMAND, IdcPsTabSpreads, 0);
    // Asked directly, without the mouse: a refusal is the false that comes back.
    EXPECT_FALSE(v->BeginRowDrag());
}

TEST_F(PosSpreadRowsTest, ADragWithoutAltBandsOrDragsTheSymbolsOutByClickDrag)
{
    CPositionSummaryFrame* w = OpenFourRows(true);
    ASSERT_NE(w, nullptr);
    CPositionSummaryView* v = w->View();
    ASSERT_EQ(v->RowCount(), 4);
    QList<CSymbolDragList> dragged;
    // Takes the place of the real drag and drop, so each drag that would leave the window is just
    // recorded.
    v->Gestures().m_startDrag = [&dragged](const CSymbolDragList& list) { dragged << list; };
    const int x = v->GetItemRect(0).center().x();
    auto rowY = [v](int i) { return v->GetItemRect(i).center().y(); };
    // Leaves the button down on purpose, so a test can look at the gesture while it is under way.
    // Each drag needs a release after it, or the next press would begin in the middle of the old
    // gesture.
    auto drag = [&](int from, int to, Qt::KeyboardModifiers mods) {
        Mouse(v, QEvent::MouseButtonPress, QPoint(x, rowY(from)), Qt::LeftButton, mods);
        Mouse(v, QEvent::MouseMove, QPoint(x, rowY(to)), Qt::LeftButton, mods);
    };
    auto release = [&](int at) { Mouse(v, QEvent::MouseButtonRelease, QPoint(x, rowY(at)), Qt::LeftButton, Qt::NoModifier); };

    struct Case {
        int clickDrag;
        Qt::KeyboardModifiers mods;
        bool band;
        bool out;
    };
    // With ClickDrag 0 a plain drag carries the symbols out. With 1 a plain drag draws a band and
    // Ctrl carries the symbols out. With 2 a plain drag does nothing and Ctrl again carries them
    // out.
    const Case cases[] = {
        {1, Qt::NoModifier, true, false},
        {1, Qt::ControlModifier, false, true},
        {0, Qt::NoModifier, false, true},
        {2, Qt::NoModifier, false, false},
        {2, Qt::ControlModifier, false, true},
    };
    for (const Case& c : cases) {
        v->m_clickDrag = c.clickDrag;
        // Row 3 lies outside the drag from 0 to 2. If the band only added to the selection, 3
        // would still show up beside 0, 1 and 2.
        v->SelectOnlyIndex(3);
        dragged.clear();
        drag(0, 2, c.mods);
        // Checked before the release, because the release ends the band.
        EXPECT_EQ(v->Gestures().IsBanding(), c.band) << c.clickDrag << " " << int(c.mods);
        EXPECT_EQ(dragged.size(), c.out ? 1 : 0) << c.clickDrag << " " << int(c.mods);
        release(2);
        EXPECT_FALSE(v->Gestures().IsBanding());
        EXPECT_FALSE(v->IsRowDragging());
        if (c.band) { EXPECT_EQ(v->SelectedIndexes(), (QList<int>{0, 1, 2})); }
    }
    EXPECT_EQ(v->RowCount(), 4) << "no gesture moves rows";

    // A band shrinks with the pointer; Esc ends it with nothing selected.
    v->m_clickDrag = 1;
    drag(0, 3, Qt::NoModifier);
    EXPECT_EQ(v->SelectedIndexes(), (QList<int>{0, 1, 2, 3}));
    // The same press goes on: moving back from row 3 to row 1 must let go of rows 2 and 3, so the
    // selection is worked out afresh from the start row to the pointer.
    Mouse(v, QEvent::MouseMove, QPoint(x, rowY(1)), Qt::LeftButton, Qt::NoModifier);
    EXPECT_EQ(v->SelectedIndexes(), (QList<int>{0, 1}));
    KeyTo(w->GetMainWindow(), Qt::Key_Escape);
    PumpEvents(5);
    EXPECT_FALSE(v->Gestures().IsBanding());
    EXPECT_TRUE(v->SelectedIndexes().isEmpty());
    release(1);

    // ClickDrag 0: a press inside a selection of several keeps it, and the drag carries every
    // selected row: symbol, underlying (else the symbol) and account.
    v->m_clickDrag = 0;
    // Adds rows to the selection one at a time, where SelectOnlyIndex would replace it. Row 0
    // stays out, which shows that the drag carries the selected rows and not those the pointer
    // crosses.
    for (int i = 1; i < 4; ++i)
        v->SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
    dragged.clear();
    drag(2, 0, Qt::NoModifier);
    release(0);
    ASSERT_EQ(dragged.size(), 1);
    const CSymbolDragList& list = dragged.first();
    EXPECT_EQ(list.m_symbols, (QStringList{v->CellText(1, PC::Sym), v->CellText(2, PC::Sym), v->CellText(3, PC::Sym)}));
    const int cIndex = int(list.m_symbols.indexOf(QStringLiteral("C")));
    ASSERT_GE(cIndex, 0);
    EXPECT_EQ(list.m_secondTexts[cIndex], QStringLiteral("UC"));
    // Stepping one on, modulo 3, always picks a carried row other than C: from index 1 it is 2,
    // from 2 it wraps to 0. That row's quote has no underlying, so its second text is its symbol.
    EXPECT_EQ(list.m_secondTexts[(cIndex + 1) % 3], list.m_symbols[(cIndex + 1) % 3]);
    EXPECT_EQ(list.m_thirdTexts, (QStringList{"ACC1", "ACC1", "ACC1"}));
    CSymbolDragList back;
    // The list must survive being turned into drag data and read back, as happens when it is
    // dropped on another window.
    EXPECT_TRUE(back.Decode(list.Encode()));
    EXPECT_EQ(back.m_symbols, list.m_symbols);
    // The same press released where it was pressed is a click: that row alone.
    Mouse(v, QEvent::MouseButtonPress, QPoint(x, rowY(2)), Qt::LeftButton, Qt::NoModifier);
    // The press alone must not narrow the selection, since it may still become a drag of all three
    // rows. Only the release without a move settles that it was a click.
    EXPECT_EQ(v->SelectedIndexes(), (QList<int>{1, 2, 3}));
    release(2);
    EXPECT_EQ(v->SelectedIndexes(), QList<int>{2});
    // The window goes first, so that none is still open on these symbols when their quotes are
    // cleared.
    w->CloseWithoutSaving();
    Global().GetCache().ClearQuotes();
}

#if ORVIX_PICTURES
TEST_F(PosSpreadRowsTest, Screenshots)
{
    const QString dir = qEnvironmentVariable("ORVIX_SCREENSHOT_DIR");
    ASSERT_NO_FATAL_FAILURE(TwoSpreads());
    // The callback runs once per language and closes its window at the end, so each picture shows
    // a window opened under its own language. A failed ASSERT inside leaves only that pass.
    InEachLanguage([&](bool chinese, const QString& lang) {
        CPositionSummaryFrame* w = OpenSpreads();
        ASSERT_NE(w, nullptr);
        for (int c : {PC::Sym, PC::Acct, PC::Pos, PC::QtyBot, PC::AepBot})
            w->View()->FitColumnToContent(CPositionSummaryView::ListColumn(c));
        ClickBox(w->View(), 0);
        PumpEvents(50);
        EXPECT_TRUE(w->GetMainWindow()->grab().save(dir + QStringLiteral("/posspreads_%1.png").arg(lang)));
        w->CloseWithoutSaving();
        PumpEvents(20);
    });
}
#endif

} // namespace
