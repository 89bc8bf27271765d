// The Position Summary window as the program opens it from the Windows menu: rows from the
// cache, a position update that moves its row and the totals, sorting with blank rows kept and
// flat rows last, the Ask column sorted and filtered, the tabs, the keys, "LastFilter" in the
// window's own section only, the desktop restore and a layout, and pictures in both languages.
#include <QFontMetrics>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QTabBar>
#include <QPalette>
#include <QStyle>
#include <QApplication>
#include <gtest/gtest.h>

#include "core/trading/FilterItem.h"

#include <algorithm>
#include <sys/stat.h>

#include "app/frames/WindowManager.h"
#include "app/shell/BaseApp.h"
#include "app/shell/MainFrame.h"
#include "platformgui/QtColour.h"
#include "core/global/OrderEntryWindowOps.h"
#include "app/settings/SettingsStore.h"
#include "common/AppTestUtil.h"
#include "common/BuildVariant.h"
#include "common/PictureBuild.h"
#include "common/TestHooks.h"
#include "common/TestWait.h"
#include "controls/JuxHeaderCtrl.h"
#include "controls/JuxStatusBar.h"
#include "core/cache/BaseCache.h"
#include "core/cache/ItemInfo.h"
#include "core/cache/QuoteInfo.h"
#include "core/global/Global.h"
#include "core/global/HotKeyTexts.h"
#include "platform/IniFile.h"
#include "platform/VirtualKeys.h"
#include "platformgui/MessageBox.h"
#include "platform/ResourceIds.h"
#include "platformgui/FileDialog.h"
#include "platformgui/HeaderCtrl.h"
#include "platformgui/Menu.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/accounts/PositionMsgs.h"
#include "protocol/admin/AcctMaintMsgs.h"
#include "protocol/framework/MsgTypes.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "windows/positions/PosFilterListDlg.h"
#include "controls/FilterColumnDlg.h"
#include "platformgui/CheckListBox.h"
#include "platformgui/ListBox.h"
#include "windows/positions/PositionSummaryFrame.h"
#include "windows/positions/PositionSummaryView.h"
#include "windows/positions/PositionsFamily.h"
#include "windows/positions/PosCommandsIds.h"
#include "windows/positions/PositionsIds.h"
#include "tests/windows/positions/PosWindowTestUtil.h"
#include "tests/windows/TestWindows.h"

using namespace PositionsIds;
using namespace PosCommandsIds;
namespace PC = PosColumns;

namespace {

// Fixture for tests that open the window the way the Windows menu does. What a test puts into the
// cache or the defaults before OpenFromMenu is what the window starts with. After that, a position
// shows up when Position is given the window, which delivers the message as the server would, or
// when the window rebuilds its rows from the cache.
class PosWindowTest : public PosMenuTest {
protected:
    // A position of the cache: opening quantity, bought and sold; delivered to the window when given.
    CPositionItemEx* Position(const char* acct, const char* sym, int opening, int bot = 0, int sld = 0, double real = 0,
                              CPositionSummaryFrame* w = nullptr)
    {
        // Fills an item, turns it into a message and lets the cache apply it, so the returned
        // pointer is the cache's own entry and not the local item. The position shown is opening
        // plus bought minus sold: 0, 300 and 100 give 200.
        CPositionItem p;
        p.m_Acct = QLatin1String(acct);
        p.m_Sym = QLatin1String(sym);
        p.m_OpeningPosition = opening;
        p.m_SharesBot = bot;
        p.m_SharesSld = sld;
        // Fixed prices of 20 a share bought and 21 sold: 300 bought and 100 sold make 6,000 and
        // 2,100 dollars. The realised amount is passed in by the test and is not worked out from
        // these.
        p.m_DollarsBot = bot * 20.0;
        p.m_DollarsSld = sld * 21.0;
        p.m_Real = real;
        CPositionMsg msg;
        CPositionItemEx::ToMsg(p, msg);
        msg.m_Instrument = 'E';
        // The cache goes first because the window is handed the cache's entry along with the
        // message. A second call for the same account and symbol replaces the quantities and does
        // not add to them: IBM opened at 100 and sent again as 100 with 40 sold shows 60.
        CPositionItemEx* position = Global().GetCache().UpdatePosition(msg);
        if (w) w->OnServerMessage(msg, position);
        return position;
    }
    static QString Get(const QString& section, const char* key)
    {
        return Ini::ReadString(section, QLatin1String(key), QStringLiteral("<none>"), Global().m_desktopFile);
    }
    static QStringList Column(CPositionSummaryView* v, int column)
    {
        // The texts come in list order from the top, so the result checks a sort directly, and
        // indexOf on it gives a row index that CellText and RowAt accept.
        QStringList texts;
        for (int i = 0; i < v->RowCount(); ++i)
            texts << v->CellText(i, column);
        return texts;
    }
    static void Press(CPositionSummaryFrame* w, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The list takes the focus before the key goes to the main window, since the keys tested
        // here act on the list's selection. The events are then pumped so that the effect is there
        // when the test checks it.
        w->View()->SetFocus();
        KeyTo(w->GetMainWindow(), key, modifiers);
        PumpEvents(10);
    }
    void WriteDefaults(const char* key, const QString& value)
    {
        // Section 0 holds the defaults that a newly opened window starts from, so a test that
        // wants them applied has to write them before OpenFromMenu.
        Ini::WriteString(QStringLiteral("PositionSummary-0"), QLatin1String(key), value, Global().m_desktopFile);
    }
};

TEST_F(PosWindowTest, OpensWithARowPerCachedPosition)
{
    // One net long and one short: IBM is 0 + 300 - 100 = 200, MSFT is -200 from its opening
    // quantity alone.
    Position("ACC1", "IBM", 0, 300, 100, 55.5);
    Position("ACC2", "MSFT", -200);
    CPositionSummaryFrame* w = OpenFromMenu();
    ASSERT_NE(w, nullptr);
    // The desktop file's OpenApps list names this window by the same number, so a changed type
    // would no longer match desktops already saved.
    EXPECT_EQ(w->m_nWindowType, 106);
    EXPECT_TRUE(w->m_strSection.startsWith(QLatin1String("PositionSummary-")));
    CPositionSummaryView* v = w->View();
    EXPECT_EQ(v->GetColumnCount(), 92) << "the expand box, ninety columns and the filler";
    // A hidden column stays in the list at width 0, so the count of 92 does not depend on which
    // columns show. The desktop restore test brings this same column into view by giving it a
    // width of 85.
    EXPECT_EQ(v->GetColumnWidth(CPositionSummaryView::ListColumn(PC::Last)), 0);
    // The shown columns fit their headings and widest values in the list's font; the symbol's (60 at the
    // least) an option's symbol.
    const QFontMetrics metrics(v->GetWidget()->font());
    // The text's width plus 12 pixels of margin, measured in the list's own font so that the check
    // holds for whatever font the machine has. With a small font the floor of 60 decides instead.
    EXPECT_GE(v->GetColumnWidth(CPositionSummaryView::ListColumn(PC::Sym)),
              std::max(60, metrics.horizontalAdvance("MMMM 270115C100") + 12));
    EXPECT_GE(v->GetColumnWidth(CPositionSummaryView::ListColumn(PC::Unreal)),
              metrics.horizontalAdvance("(99,999,999.99)") + 12);
    EXPECT_GE(v->GetColumnWidth(CPositionSummaryView::ListColumn(PC::Pos)),
              metrics.horizontalAdvance("(9,999,999)") + 12);
    ASSERT_EQ(v->RowCount(), 2);
    QStringList syms = Column(v, PC::Sym);
    // The test assumes no order for the rows of a fresh window: it sorts the symbols before
    // comparing them and looks IBM's row up by name.
    syms.sort();
    EXPECT_EQ(syms, (QStringList{QStringLiteral("IBM"), QStringLiteral("MSFT")}));
    const int ibm = Column(v, PC::Sym).indexOf(QStringLiteral("IBM"));
    EXPECT_EQ(v->CellText(ibm, PC::Pos), "200");
    EXPECT_EQ(v->CellText(ibm, PC::Acct), "ACC1");
    EXPECT_EQ(v->RowAt(ibm)->m_acctDescription, "Desk ACC1");
    EXPECT_EQ(v->CellText(ibm, PC::Real), "55.50");
    // The login id and the station name are global and outlast this test, so the id is kept and
    // put back at the end and the name is cleared. The checks in between are EXPECTs, which do not
    // return, so those last lines are reached. An empty title passed to SetFrameTitle makes the
    // window work out its own.
    const QString pid = Global().m_cmdInfo.m_strPid;
    Global().m_cmdInfo.m_strPid = QStringLiteral("DEMO");
    Global().m_stationCfg.m_name = QStringLiteral("Sam Trader");
    w->SetFrameTitle(QString());
    EXPECT_EQ(w->GetTitle(), "DEMO") << "the trader's login name, not the profile's Name";
    Global().m_cmdInfo.m_strPid.clear();
    w->SetFrameTitle(QString());
    EXPECT_EQ(w->GetTitle(), "Position Summary") << "without one, the window's name";
    Global().m_cmdInfo.m_strPid = pid;
    Global().m_stationCfg.m_name.clear();
}

TEST_F(PosWindowTest, APositionUpdateMovesItsRowTheTotalsAndTheStatusPanes)
{
    WriteDefaults("TotalRowPos", QStringLiteral("0"));
    // Column ids, not list positions: 4 is Pos, 6 is the realised amount and 2 the quantity
    // bought. Id 5, the unrealised amount, is left out, which is why its total text must be empty
    // further down.
    WriteDefaults("TotalCols", QStringLiteral("4 6 2"));
    Position("ACC1", "IBM", 100, 0, 0, 10);
    Position("ACC1", "AAPL", 0, 50, 0, 5);
    CPositionSummaryFrame* w = OpenFromMenu();
    ASSERT_NE(w, nullptr);
    CPositionSummaryView* v = w->View();
    // 100 + 50 shares, and 10 + 5 realised.
    EXPECT_EQ(v->TotalText(PC::Pos), "150");
    EXPECT_EQ(v->TotalText(PC::Real), "15.00");
    EXPECT_EQ(v->TotalText(PC::Unreal), "") << "not a column of the total row";
    ASSERT_NE(w->StatusBar(), nullptr);
    EXPECT_EQ(w->StatusBar()->GetCount(), 6);
    EXPECT_EQ(w->StatusBar()->GetPaneText(CPositionSummaryFrame::PanePos), "Pos:  150");

    // IBM becomes 100 - 40 = 60, so the total is 60 + 50 = 110. The realised total is 30 + 5 = 35:
    // the new amount takes the place of the old 10. Adding it on top would give 45.
    Position("ACC1", "IBM", 100, 0, 40, 30, w);
    const int ibm = Column(v, PC::Sym).indexOf(QStringLiteral("IBM"));
    EXPECT_EQ(v->CellText(ibm, PC::Pos), "60");
    EXPECT_EQ(v->TotalText(PC::Pos), "110");
    EXPECT_EQ(v->TotalText(PC::Real), "35.00");
    EXPECT_EQ(w->StatusBar()->GetPaneText(CPositionSummaryFrame::PanePos), "Pos:  110");

    // A new symbol makes a new row.
    Position("ACC2", "NVDA", -30, 0, 0, 0, w);
    // The total is a signed sum, so the short of 30 lowers it from 110 to 80.
    EXPECT_EQ(v->RowCount(), 3);
    EXPECT_EQ(v->TotalText(PC::Pos), "80");
}

// An account list that starts over (a new login) frees the positions: the total row lets go of them at once,
// and counts what the new list brings.
TEST_F(PosWindowTest, AnAccountListResetTakesTheOldPositionsOutOfTheTotals)
{
    WriteDefaults("TotalRowPos", QStringLiteral("0"));
    WriteDefaults("TotalCols", QStringLiteral("4 6 2"));
    Position("ACC1", "IBM", 100);
    Position("ACC1", "AAPL", 50);
    CPositionSummaryFrame* w = OpenFromMenu();
    ASSERT_NE(w, nullptr);
    CPositionSummaryView* v = w->View();
    EXPECT_EQ(v->TotalText(PC::Pos), "150");

    // The window is told before the cache is reset. Its rows and totals point at the cache's
    // positions, and with the order turned round they would still hold them when the cache lets
    // them go.
    w->OnAccountListReset();
    Global().GetCache().ResetAccountState();
    AddCacheAccount(QStringLiteral("ACC1"));
    // The new list holds IBM alone.
    Position("ACC1", "IBM", 80, 0, 0, 0, w);
    // Just the new IBM. An AAPL left over from the old list would make it 130.
    EXPECT_EQ(v->TotalText(PC::Pos), "80");
}

TEST_F(PosWindowTest, AnAccountUpdateGivesItsRowsTheNewGroupAndDescription)
{
    Position("ACC1", "IBM", 100);
    Position("ACC1", "AAPL", 50);
    Position("ACC2", "NVDA", 10);
    CPositionSummaryFrame* w = OpenFromMenu();
    ASSERT_NE(w, nullptr);
    CPositionSummaryView* v = w->View();
    ASSERT_EQ(v->RowCount(), 3);
    CAcctMaintRqstMsg update;
    update.m_type = MsgTypes::AcctUpdateMsg; // as received
    update.m_Acct = QStringLiteral("ACC1");
    update.m_Description = QStringLiteral("Options desk");
    update.m_GroupId = QStringLiteral("G7");
    // An account message comes with no cache entry, unlike a position message, so the second
    // argument is null and the window has to find the rows by the account in the message.
    w->OnServerMessage(update, nullptr);
    for (int i = 0; i < v->RowCount(); ++i) {
        // Both ACC1 rows must change, not just the first one found, while the ACC2 row keeps its
        // earlier description and its empty group.
        const bool acc1 = v->CellText(i, PC::Acct) == "ACC1";
        EXPECT_EQ(v->CellText(i, PC::AcctDesc), acc1 ? "Options desk" : "Desk ACC2") << i;
        EXPECT_EQ(v->RowAt(i)->m_groupId, acc1 ? "G7" : "") << i;
    }
    // Nothing changes a second time; the "Spreads" tab takes none.
    EXPECT_FALSE(v->OnAccountUpdate(update.m_Acct, update.m_GroupId, update.m_BoGroupId, update.m_Description));
    // The description "x" differs from what ACC2 has, so on the Positions tab this would count as
    // a change. The false therefore comes from the mode and not from equal values.
    w->SendMessage(WM_COMMAND, IdcPsTabSpreads, 0);
    EXPECT_FALSE(v->OnAccountUpdate(QStringLiteral("ACC2"), {}, {}, QStringLiteral("x")));
}

TEST_F(PosWindowTest, PosOnlyHidesFlatRowsAndShowsThemAgainWhenTheyReopen)
{
    // With this set, a position of 0 gets no row, so FLAT is in the cache but not in the list from
    // the start.
    WriteDefaults("PosOnly", QStringLiteral("1"));
    Position("ACC1", "IBM", 100);
    Position("ACC1", "FLAT", 0);
    CPositionSummaryFrame* w = OpenFromMenu();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(Column(w->View(), PC::Sym), QStringList{QStringLiteral("IBM")});
    // 100 - 100 = 0 takes the row out of the list while the position stays in the cache. The next
    // message, 100 - 50 = 50, has to bring the row back, so the test for a flat position must run
    // on updates and not just when the list is filled.
    Position("ACC1", "IBM", 100, 0, 100, 0, w);
    EXPECT_EQ(w->View()->RowCount(), 0);
    Position("ACC1", "IBM", 100, 0, 50, 0, w);
    EXPECT_EQ(Column(w->View(), PC::Sym), QStringList{QStringLiteral("IBM")});
}

// In manager mode a position message only re-points its row; the 5 s refresh re-tests the rows and counts
// the totals again, and quote messages mark no row for repainting.
TEST_F(PosWindowTest, AManagersWindowLeavesRowsAndTotalsToTheRefresh)
{
    WriteDefaults("PosOnly", QStringLiteral("1"));
    WriteDefaults("TotalRowPos", QStringLiteral("0"));
    WriteDefaults("TotalCols", QStringLiteral("4 6 2"));
    Position("ACC1", "IBM", 100);
    Position("ACC1", "AAPL", 50);
    CPositionSummaryFrame* w = OpenFromMenu();
    ASSERT_NE(w, nullptr);
    CPositionSummaryView* v = w->View();
    ASSERT_EQ(v->RowCount(), 2);
    const bool manager = Global().m_cmdInfo.m_bMgr;
    // Manager mode goes on after the window has opened, so the two rows and the total of 150 are
    // already in place and whatever stays unchanged below is due to the mode.
    Global().m_cmdInfo.m_bMgr = true;
    // Puts the global flag back on leaving the test, also when an ASSERT returns early. The later
    // line that clears the flag is part of the test and does not replace this.
    struct CRestore {
        bool manager;
        ~CRestore() { Global().m_cmdInfo.m_bMgr = manager; }
    } restore{manager};

    Position("ACC1", "IBM", 100, 0, 100, 0, w); // flat
    EXPECT_EQ(v->RowCount(), 2) << "not re-tested until the refresh";
    EXPECT_EQ(v->TotalText(PC::Pos), "150");
    // NVDA has no row yet, so one is made at once. The total still shows the old 150, although the
    // cache now holds 0 + 50 + 30.
    Position("ACC2", "NVDA", 30, 0, 0, 0, w);
    EXPECT_EQ(v->RowCount(), 3) << "a new position still makes its row";
    EXPECT_EQ(v->TotalText(PC::Pos), "150");
    const int aapl = Column(v, PC::Sym).indexOf(QStringLiteral("AAPL"));
    ASSERT_GE(aapl, 0);
    // The update is addressed by the row's qualified symbol, as a quote names it, and goes
    // straight to the view. No row may be marked while manager mode is on; the same call at the
    // end of the test, with the mode off, must mark one.
    v->OnQuoteUpdate(v->RowAt(aapl)->m_qualifiedSymbol);
    EXPECT_FALSE(v->HasDirtyRows());

    // The refresh catches up on both things at once: IBM, now flat, goes because of PosOnly, and
    // the total becomes 50 + 30 = 80.
    w->OnCacheRefresh5s();
    QStringList syms = Column(v, PC::Sym);
    syms.sort();
    EXPECT_EQ(syms, (QStringList{QStringLiteral("AAPL"), QStringLiteral("NVDA")}));
    EXPECT_EQ(v->TotalText(PC::Pos), "80");

    Global().m_cmdInfo.m_bMgr = false;
    v->OnQuoteUpdate(v->RowAt(Column(v, PC::Sym).indexOf(QStringLiteral("AAPL")))->m_qualifiedSymbol);
    EXPECT_TRUE(v->HasDirtyRows()) << "outside manager mode a quote marks its rows";
}

TEST_F(PosWindowTest, QuoteAndOptionValuesShowOnlyForAnEntitledQuoteService)
{
    Position("ACC1", "IBM", 100);
    CPositionSummaryFrame* w = OpenFromMenu();
    ASSERT_NE(w, nullptr);
    CPositionSummaryView* v = w->View();
    ASSERT_EQ(v->RowCount(), 1);
    CPositionRow* row = v->RowAt(0);
    ASSERT_NE(row, nullptr);
    CQuoteInfo quote;
    quote.m_Symbol = QStringLiteral("IBM");
    quote.m_Instrument = 'E';
    quote.m_delta = 0.6;
    quote.m_LastPrice = 20;
    const CQuoteInfo* kept = row->m_quote;
    // The row holds a bare pointer to its quote, so a local one can stand in for the cache's. The
    // former pointer is put back before the test ends, because the local quote is gone after that.
    row->m_quote = &quote;
    // One bit for each quote service, and service 5 is bit 5 of the first word, value 32. This is
    // a reference into the global configuration, so the loop's changes take effect at once and the
    // saved word has to be written back.
    quint32& word = Global().m_stationCfg.m_quoteEntitlement[0];
    const quint32 saved = word;
    const struct {
        int service;
        bool entitled;
        const char* delta;
    } cases[] = {
        {5, true, "0.600"},
        {5, false, ""},
        {127, false, "0.600"}, // a service that needs no entitlement
    };
    for (const auto& c : cases) {
        // The bit is cleared for the third case as well, so service 127 shows its values without
        // any help from service 5's entitlement. With service 5 the same cleared bit blanks both
        // the delta and the last price.
        quote.m_QuoteService = c.service;
        if (c.entitled) word |= 1u << 5;
        else word &= ~(1u << 5);
        EXPECT_EQ(v->CellText(0, PC::Delta), QLatin1String(c.delta)) << c.service << " " << c.entitled;
        // The trade fields too: the station's trade entitlement is the same bit.
        EXPECT_EQ(v->CellText(0, PC::Last), *c.delta ? QStringLiteral("20.00") : QString()) << "a trade value";
        EXPECT_EQ(v->CellText(0, PC::Sym), "IBM") << "the position's own values whatever the quote's market";
    }
    word = saved;
    row->m_quote = kept;
}

// A fee change repaints the rows (their fee and net columns), not only the totals.
TEST_F(PosWindowTest, AFeeChangeRepaintsTheRows)
{
    Position("ACC1", "IBM", 100);
    CPositionSummaryFrame* w = OpenFromMenu();
    ASSERT_NE(w, nullptr);
    CPositionSummaryView* v = w->View();
    ASSERT_EQ(v->RowCount(), 1);
    w->GetMainWindow()->show();
    PumpEvents(20);
    QWidget* viewport = v->GetScrollArea()->viewport();
    struct CPaintCount : QObject {
        int paints = 0;
        // Counts the viewport's paint events and returns false so that they still reach the
        // viewport and the drawing goes on as usual.
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Paint) ++paints;
            return false;
        }
    } count;
    viewport->installEventFilter(&count);
    PumpEvents(20);
    // Showing the window and laying it out cause paints of their own. These are pumped through
    // first and the count is then cleared, so what is counted comes from the fee change.
    count.paints = 0;
    w->OnFeesChanged();
    PumpEvents(20);
    viewport->removeEventFilter(&count);
    // At least one and not exactly one, because Qt may merge several update requests into one
    // paint or deliver more than one.
    EXPECT_GE(count.paints, 1);
}

TEST_F(PosWindowTest, SortingKeepsBlankRowsAndPutsFlatRowsLastBothWays)
{
    Position("ACC1", "AAA", 200);
    Position("ACC1", "BBB", -500);
    Position("ACC1", "CCC", 0);
    Position("ACC1", "DDD", 800);
    Position("ACC1", "EEE", -100);
    CPositionSummaryFrame* w = OpenFromMenu();
    ASSERT_NE(w, nullptr);
    CPositionSummaryView* v = w->View();
    ASSERT_EQ(v->RowCount(), 5);
    // Insert puts the blank row at the selected index, here 2, and moves the rows below it down by
    // one.
    v->SelectOnlyIndex(2);
    Press(w, Qt::Key_Insert);
    ASSERT_EQ(v->RowCount(), 6);
    EXPECT_EQ(v->CellText(2, PC::Sym), "");

    // The first call on a column sorts upwards and a second call on the same column turns the
    // order round. A plain numeric sort would put CCC's 0 between -100 and 200; it has to be last
    // both ways instead. The blank row is at index 2 in both orders.
    v->SortByColumn(PC::Pos);
    EXPECT_EQ(Column(v, PC::Pos), (QStringList{"(500)", "(100)", "", "200", "800", "0"}));
    v->SortByColumn(PC::Pos);
    EXPECT_EQ(Column(v, PC::Pos), (QStringList{"800", "200", "", "(100)", "(500)", "0"}));
    EXPECT_EQ(v->RowCount(), 6) << "the blank row stays";

    // The blank row goes only by Delete.
    v->SelectOnlyIndex(2);
    Press(w, Qt::Key_Delete);
    EXPECT_EQ(v->RowCount(), 5);
    // Index 1 now holds a real position, so Delete must leave it alone. A position leaves the list
    // through the cache or a filter, not by this key.
    v->SelectOnlyIndex(1);
    Press(w, Qt::Key_Delete);
    EXPECT_EQ(v->RowCount(), 5) << "a position's row is no blank row";
}

// Expirations sort by their date, not by the text shown ("Apr 15, 27" after "Dec 18, 26").
TEST_F(PosWindowTest, ExpirationsSortByTheirDate)
{
    // Chosen so that the two orders differ. By the text shown, "Apr", "Aug", "Dec" would put APR27
    // first; by date, 20260820 comes before 20261218 and 20270415, so APR27 is last.
    const struct {
        const char* sym;
        const char* maturity;
    } rows[] = {{"APR27", "20270415"}, {"AUG26", "20260820"}, {"DEC26", "20261218"}};
    // The rows keep bare pointers to these quotes. Since the vector holds them through unique_ptr,
    // its growth moves the pointers and not the quotes, and the addresses stay good.
    std::vector<std::unique_ptr<CQuoteInfo>> quotes;
    for (const auto& r : rows) {
        auto& q = *quotes.emplace_back(std::make_unique<CQuoteInfo>());
        q.m_Symbol = QLatin1String(r.sym);
        q.m_Maturity = QLatin1String(r.maturity);
        Position("ACC1", r.sym, 100);
    }
    CPositionSummaryFrame* w = OpenFromMenu();
    ASSERT_NE(w, nullptr);
    CPositionSummaryView* v = w->View();
    for (int i = 0; i < v->RowCount(); ++i)
        for (const auto& q : quotes)
            if (v->CellText(i, PC::Sym) == q->m_Symbol) v->RowAt(i)->m_quote = q.get();
    // The quotes were attached after the window had opened, so the sort must read the maturity
    // from each row's quote at the time of the call.
    v->SortByColumn(PC::Expiration);
    EXPECT_EQ(Column(v, PC::Sym), (QStringList{"AUG26", "DEC26", "APR27"}));
    v->SortByColumn(PC::Expiration);
    EXPECT_EQ(Column(v, PC::Sym), (QStringList{"APR27", "DEC26", "AUG26"}));
}

TEST_F(PosWindowTest, TheAskColumnAtListPosition42SortsAndFiltersAndSizeDoesNot)
{
    CQuoteInfo low, high;
    low.m_Symbol = QStringLiteral("LOW");
    low.m_AskPrice = 10.5;
    high.m_Symbol = QStringLiteral("HIGH");
    high.m_AskPrice = 99.25;
    Position("ACC1", "HIGH", 100);
    Position("ACC1", "LOW", 100);
    CPositionSummaryFrame* w = OpenFromMenu();
    ASSERT_NE(w, nullptr);
    CPositionSummaryView* v = w->View();
    for (int i = 0; i < v->RowCount(); ++i)
        v->RowAt(i)->m_quote = v->CellText(i, PC::Sym) == QLatin1String("LOW") ? &low : &high;
    // 42 is the place in the list, which begins with the expand box, and not the column id. Header
    // clicks arrive with the list position while SortByColumn and the filter take the id, so the
    // two must not be mixed.
    EXPECT_EQ(CPositionSummaryView::ListColumn(PC::Ask), 42);
    EXPECT_TRUE(CPositionSummaryView::IsSortable(PC::Ask));
    EXPECT_TRUE(CPositionSummaryView::IsFilterable(PC::Ask));
    EXPECT_FALSE(CPositionSummaryView::IsSortable(PC::Size));
    EXPECT_FALSE(CPositionSummaryView::IsFilterable(PC::Size));

    // A click on the header's section 42 sorts by Ask.
    auto* header = v->GetHeaderCtrl()->GetHeaderView();
    ASSERT_NE(header, nullptr);
    // Emitting the header's signal takes the same path as a mouse click, including the step from
    // section number to column id. The second click on the same section turns the order round.
    emit header->sectionClicked(42);
    EXPECT_EQ(v->SortColumn(), PC::Ask);
    EXPECT_EQ(Column(v, PC::Sym), (QStringList{"LOW", "HIGH"}));
    emit header->sectionClicked(42);
    EXPECT_EQ(Column(v, PC::Sym), (QStringList{"HIGH", "LOW"}));
    // A click on a column that cannot be sorted must leave the present sort alone, not clear it.
    emit header->sectionClicked(43);
    EXPECT_EQ(v->SortColumn(), PC::Ask) << "Size does not sort";

    // Greater than 50: HIGH's ask of 99.25 passes and LOW's 10.5 does not. The condition is set on
    // the filter object itself, so RefillList is called to test the rows against it.
    CFilterItem above;
    above.Kind = CFilterItem::KindNumber;
    above.Operator = CFilterItem::OpGreater;
    above.Number = 50;
    v->Filter().SetCondition(PC::Ask, above);
    v->RefillList();
    EXPECT_EQ(Column(v, PC::Sym), QStringList{QStringLiteral("HIGH")});
}

TEST_F(PosWindowTest, TheHeadersRightButtonMovesTheWindow)
{
    Position("ACC1", "IBM", 100);
    CPositionSummaryFrame* w = OpenFromMenu();
    ASSERT_NE(w, nullptr);
    QMainWindow* main = w->GetMainWindow();
    const QPoint from = main->pos();
    // As the header reports it: its client points.
    CHeaderCtrl* header = w->View()->GetHeaderCtrl();
    ASSERT_NE(header, nullptr);
    // Packs a report as a WM_COMMAND: the header's control id in the low word, the notification
    // code in the high word, and the point in the second parameter.
    const auto report = [&](unsigned code, QPoint at) {
        w->SendMessage(WM_COMMAND, MAKEWPARAM(unsigned(header->GetDlgCtrlID()), code),
                       MAKELPARAM(unsigned(at.x()), unsigned(at.y())));
    };
    // The window moves by the distance from the point of the press: 80 - 30 = 50 across and 35 - 5
    // = 30 down. The release at the last point adds nothing and ends the drag.
    report(HeaderRButtonDown, QPoint(30, 5));
    report(HeaderMouseMove, QPoint(80, 35));
    report(HeaderRButtonUp, QPoint(80, 35));
    EXPECT_EQ(main->pos(), from + QPoint(50, 30));
    // A move without the button held moves nothing.
    report(HeaderMouseMove, QPoint(120, 60));
    EXPECT_EQ(main->pos(), from + QPoint(50, 30));

    // The header menu: Actions, Filter, Edit and View (the menu bar's menus), System, Exit and Exit All;
    // the column's filter commands go before Remove All Filters.
    CMenu popup;
    w->BuildHeaderMenu(popup);
    const int n = popup.GetMenuItemCount();
    // The five submenus stand at the even positions 0 to 8, and the last two items, 10 and 11, are
    // Exit and Exit All. The checks below go by position, so an item added in between shifts them.
    ASSERT_EQ(n, 12);
    // Lists a submenu's command ids in order. A separator gives id 0, which is why the System
    // menu's expected list has 0 before Close. An item without a submenu gives an empty list, so a
    // wrong position fails the comparison and does not crash.
    const auto firstIds = [&](int item) {
        QList<UINT> ids;
        if (CMenu* sub = popup.GetSubMenu(item))
            for (int j = 0; j < sub->GetMenuItemCount(); ++j)
                ids << sub->GetMenuItemID(j);
        return ids;
    };
    EXPECT_EQ(popup.GetMenuString(0, MF_BYPOSITION), "Actions");
    EXPECT_TRUE(firstIds(0).contains(UINT(IdcPsPrint)));
    EXPECT_EQ(popup.GetMenuString(2, MF_BYPOSITION), "Filter");
    EXPECT_EQ(firstIds(2).mid(0, 3),
              (QList<UINT>{UINT(IdcPsEditColumnFilter), UINT(IdcPsRemoveColumnFilter), UINT(IdcPsRemoveAllFilters)}));
    EXPECT_EQ(popup.GetMenuString(4, MF_BYPOSITION), "Edit");
    EXPECT_TRUE(firstIds(4).contains(UINT(IdcPsCopy)));
    EXPECT_EQ(popup.GetMenuString(6, MF_BYPOSITION), "View");
    EXPECT_TRUE(firstIds(6).contains(UINT(IdcPsSettings)));
    EXPECT_EQ(popup.GetMenuString(8, MF_BYPOSITION), "System");
    EXPECT_EQ(firstIds(8), (QList<UINT>{UINT(SC_RESTORE), UINT(SC_MOVE), UINT(SC_SIZE), UINT(SC_MINIMIZE),
                                        UINT(SC_MAXIMIZE), 0u, UINT(SC_CLOSE)}));
    EXPECT_EQ(popup.GetMenuItemID(n - 2), UINT(IdcPsExit));
    EXPECT_EQ(popup.GetMenuItemID(n - 1), UINT(ID_APP_EXIT));
}

TEST_F(PosWindowTest, RowHiliteFillsFramesOrLeavesTheSelectedRow)
{
    Position("ACC1", "IBM", 100);
    Position("ACC1", "MSFT", 50);
    CPositionSummaryFrame* w = OpenFromMenu();
    ASSERT_NE(w, nullptr);
    w->GetMainWindow()->resize(900, 300);
    PumpEvents(10);
    CPositionSummaryView* v = w->View();
    v->SetActiveFrame(true);
    v->SelectOnlyIndex(0);
    CSettingsStore* store = OrderEntryWindowOps().GetSettingsStore();
    ASSERT_NE(store, nullptr);
    // The highlight mode belongs to the settings store and not to this window, so it is kept here
    // and put back after the last picture.
    const int hilite = store->m_RowHilite;
    const QRect row = v->GetItemRect(0);
    QWidget* viewport = v->GetScrollArea()->viewport();
    // The background of the selected row (even) and of the unselected one.
    const QColor even = QColorFromRef(v->Settings().SkinFirstColor);
    // Each call grabs the viewport, which draws it afresh, so a changed mode shows without asking
    // for a repaint. Two pixels tell the modes apart: filled has the highlight at both, framed at
    // the edge alone, and mode 2 at neither.
    const auto pixels = [&] {
        const QImage image = viewport->grab().toImage();
        // Inside the row, clear of text (the expand column is hidden; the row starts with Sym),
        // and on the row's top edge.
        const QPoint inside(row.left() + 3, row.center().y());
        const QPoint edge(row.left() + 20, row.top());
        return std::pair{image.pixelColor(inside), image.pixelColor(edge)};
    };
    store->m_RowHilite = 0;
    auto [fill, fillEdge] = pixels();
    EXPECT_NE(fill, even) << "filled with the highlight";
    EXPECT_EQ(fill, fillEdge);
    store->m_RowHilite = 1;
    auto [inside, edge] = pixels();
#if ORVIX_PICTURES
    if (const QString dir = qEnvironmentVariable("ORVIX_SCREENSHOT_DIR"); !dir.isEmpty())
        w->GetMainWindow()->grab().save(QDir(dir).filePath(QStringLiteral("positions-rowhilite-framed.png")));
#endif
    EXPECT_EQ(inside, even) << "framed: the inside keeps the row's background";
    EXPECT_EQ(edge, fill) << "the frame in the highlight colour";
    store->m_RowHilite = 2;
    auto [plain, plainEdge] = pixels();
    EXPECT_EQ(plain, even);
    EXPECT_EQ(plainEdge, even);

    // Over grid lines and a column too narrow for its text, the frame's two-pixel bars run unbroken
    // from the row's left edge to the filler.
    ASSERT_TRUE(v->Settings().SkinGridLines);
    // Narrow enough that the text has to be cut, a place where drawing the cells could break the
    // frame.
    v->SetColumnWidth(2, 8);
    store->m_RowHilite = 1;
    const QImage image = viewport->grab().toImage();
    // Put back right after the picture is taken, because the ASSERTs below return on the first
    // wrong pixel and would skip a later restore.
    store->m_RowHilite = hilite;
    const CHeaderView* header = v->GetHeaderCtrl()->GetHeaderView();
    ASSERT_NE(header, nullptr);
    // The frame ends where the filler column begins, or at the picture's edge if the filler starts
    // beyond it.
    const int right = std::min(header->sectionViewportPosition(CPositionSummaryView::FillerColumn), image.width()) - 1;
    // The two rows of the upper bar and the two of the lower one. QRect's bottom is the last row
    // inside the rectangle, so the lower bar checked here is the two rows just above that one.
    for (int y : {row.top(), row.top() + 1, row.bottom() - 2, row.bottom() - 1})
        for (int x = 0; x < right - 2; ++x)
            ASSERT_EQ(image.pixelColor(x, y), fill) << "at " << x << "," << y;
    for (int y = row.top(); y < row.bottom(); ++y)
        ASSERT_EQ(image.pixelColor(1, y), fill) << "left edge at " << y;
}

TEST_F(PosWindowTest, OnlyTheFirstWindowTakesThePlaceOfTheDefaults)
{
    Position("ACC1", "IBM", 100);
    WriteDefaults("WindowPos", QStringLiteral("130 140 770 440"));
    CPositionSummaryFrame* first = OpenFromMenu();
    ASSERT_NE(first, nullptr);
    PumpEvents(10);
    EXPECT_EQ(first->GetMainWindow()->frameGeometry().topLeft(), QPoint(130, 140));
    CPositionSummaryFrame* second = OpenFromMenu();
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, first);
    PumpEvents(10);
    // The second window still reads the defaults, as its size shows below, but must not open
    // exactly on top of the first.
    EXPECT_NE(second->GetMainWindow()->frameGeometry().topLeft(), QPoint(130, 140));
    // Both windows have the defaults' size once their layouts have settled.
    EXPECT_TRUE(WaitFor(
        [&] {
            return second->GetMainWindow()->frameGeometry().size() == first->GetMainWindow()->frameGeometry().size();
        },
        5000))
        << second->GetMainWindow()->frameGeometry().width() << "x" << second->GetMainWindow()->frameGeometry().height()
        << " against " << first->GetMainWindow()->frameGeometry().width() << "x"
        << first->GetMainWindow()->frameGeometry().height();
}

TEST_F(PosWindowTest, MaximisingWritesThePlacementToTheDefaultsToo)
{
    Position("ACC1", "IBM", 100);
    CPositionSummaryFrame* w = OpenFromMenu();
    ASSERT_NE(w, nullptr);
    w->GetMainWindow()->setGeometry(40, 50, 640, 300);
    PumpEvents(5);
    // Planted after the window has opened, so the defaults hold a value that cannot be the
    // window's own. If maximising wrote just the window's section, this value would still be there
    // and the last comparison would fail.
    WriteDefaults("WindowPos", QStringLiteral("1 2 3 4"));
    // As a window the desktop restore made: a numbered section.
    const QString own = QStringLiteral("PositionSummary-3");
    w->m_strSection = own;
    w->SendMessage(WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    PumpEvents(5);
    const QString written = Get(own, "WindowPos");
    EXPECT_NE(written, "<none>");
    EXPECT_EQ(Get(QStringLiteral("PositionSummary-0"), "WindowPos"), written);
}

TEST_F(PosWindowTest, EditFilterOffTheFilterableColumnsListsTheColumns)
{
    Position("ACC1", "IBM", 100);
    Position("ACC2", "MSFT", 50);
    CPositionSummaryFrame* w = OpenFromMenu();
    ASSERT_NE(w, nullptr);
    CPositionSummaryView* v = w->View();
    ASSERT_EQ(v->RowCount(), 2);
    // Size takes no condition of its own: the list of every column that does, picked by keyboard.
    w->m_menuColumn = PC::Size;
    int lines = 0;
    ModalScript script;
    // The steps are queued before the command is sent, because the command does not return until
    // its dialogs have closed. Return on the Acct line opens the second dialog, whose step runs
    // inside this one. The check after it therefore already sees the new condition in the line's
    // text, and Escape then closes the list.
    script.Then([&](const Modal& m) {
        auto* dlg = dynamic_cast<CPosFilterListDlg*>(m.wnd);
        ASSERT_NE(dlg, nullptr);
        lines = dlg->List()->GetCount();
        KeyTo(m.widget, Qt::Key_Down); // Acct
        KeyTo(m.widget, Qt::Key_Return);
        EXPECT_TRUE(dlg->List()->GetText(PC::Acct).startsWith(QStringLiteral("Acct (")));
        KeyTo(m.widget, Qt::Key_Escape);
    });
    script.Then([&](const Modal& m) {
        auto* dlg = dynamic_cast<CFilterColumnDlg*>(m.wnd);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->m_nMode, CFilterColumnDlg::ModeList);
        // The account list: ACC1 only.
        auto* values = dlg->GetDlgItemAs<CCheckListBox>(CFilterColumnDlg::IdValues);
        ASSERT_NE(values, nullptr);
        // The value is looked up by its exact text and not by a fixed index, and a failed search
        // gives a negative result that the ASSERT catches before SetCheck uses it.
        const int acc1 = values->FindStringExact(-1, QStringLiteral("ACC1"));
        ASSERT_GE(acc1, 0);
        values->SetCheck(acc1, 1);
        KeyTo(m.widget, Qt::Key_Return);
    });
    w->SendMessage(WM_COMMAND, IdcPsEditColumnFilter, 0);
    EXPECT_TRUE(script.Done());
    // One line fewer than there are columns, Size being the one left out. Acct comes before Size,
    // so its id still serves as its line number in the dialog.
    EXPECT_EQ(lines, PC::Count - 1);
    EXPECT_EQ(Column(v, PC::Acct), QStringList{"ACC1"});
    EXPECT_TRUE(v->Filter().IsModified());
}

TEST_F(PosWindowTest, ADoubleClickOnTheMailPaneOpensTheMessenger)
{
    Position("ACC1", "IBM", 100);
    CPositionSummaryFrame* w = OpenFromMenu();
    ASSERT_NE(w, nullptr);
    w->GetMainWindow()->resize(900, 300);
    PumpEvents(10);
    CJuxStatusBar* bar = w->StatusBar();
    ASSERT_NE(bar, nullptr);
    // Counts the open messenger windows by their type, 108; the comparison adds 1 or 0 for each
    // frame. The test compares with the count taken before the clicks, so a messenger already open
    // would not upset it.
    const auto messengers = [] {
        int n = 0;
        for (CBaseFrame* f : Global().m_allFrames)
            n += f->m_nWindowType == 108;
        return n;
    };
    const int before = messengers();
    // Elsewhere on the bar: nothing; on the mail pane: the messenger.
    const QPoint pos = bar->GetItemRect(CPositionSummaryFrame::PanePos).center();
    w->SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(unsigned(pos.x()), unsigned(pos.y())));
    PumpEvents(10);
    EXPECT_EQ(messengers(), before);
    // The mail pane is the last one and is found through the count, so a pane added before it does
    // not break the test.
    const QPoint mail = bar->GetItemRect(bar->GetCount() - 1).center();
    w->SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(unsigned(mail.x()), unsigned(mail.y())));
    PumpEvents(10);
    EXPECT_EQ(messengers(), before + 1);
}

TEST_F(PosWindowTest, TheViewMenuSetsTheLinkSymbolAndStartsLinkingApart)
{
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IdrPsMenu));
    CMenu* view = menu.GetSubMenu(3);
    ASSERT_NE(view, nullptr);
    bool setLink = false, start = false;
    for (int i = 0; i < view->GetMenuItemCount(); ++i) {
        // The flags are gathered over the whole menu, since the positions of the items do not
        // matter here. Set Link Symbol has to be an item of the View menu itself, and Start the
        // first item of one of its submenus.
        setLink |= view->GetMenuItemID(i) == UINT(IdcPsSetLinkSymbol);
        EXPECT_NE(view->GetMenuItemID(i), UINT(IdcPsLinkStart)) << "not under the Set Link Symbol text";
        if (CMenu* sub = view->GetSubMenu(i)) start |= sub->GetMenuItemID(0) == UINT(IdcPsLinkStart);
    }
    EXPECT_TRUE(setLink);
    EXPECT_TRUE(start);
}

// Link Windows "Start" from the window puts the window itself into the new group and shows the link
// cursor over it; a second "Start" stops the running mode first.
TEST_F(PosWindowTest, LinkWindowsStartedHereTakesTheWindowIntoTheGroupWithTheLinkCursor)
{
    Position("ACC1", "IBM", 100);
    CPositionSummaryFrame* w = OpenFromMenu();
    ASSERT_NE(w, nullptr);
    CWindowManager* manager = CWindowManager::Get();
    ASSERT_NE(manager, nullptr);
    // Link mode belongs to the window manager and would go on into later tests. The guard stops it
    // also when an ASSERT in the loop returns early.
    const ScopeExit stop([manager] { manager->StopLinkWindows(); });
    // Starts from group 0, so the group of 1 or more seen in the first round must come from Start.
    w->SetLinkGroup(0);
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run ? "a second Start" : "the first Start");
        w->SendMessage(WM_COMMAND, IdcPsLinkStart, 0);
        ASSERT_TRUE(manager->IsLinkWindowsOn());
        EXPECT_GE(manager->LinkWindowsGroup(), 1);
        EXPECT_EQ(w->GetLinkGroup(), manager->LinkWindowsGroup());
        EXPECT_EQ(w->GetMainWindow()->cursor().shape(), Qt::PointingHandCursor);
    }
    manager->StopLinkWindows();
    PumpEvents(10);
    EXPECT_NE(w->GetMainWindow()->cursor().shape(), Qt::PointingHandCursor);
}

// The rows' quote request asks for the close as the price under [General] "UseClosePrice".
TEST_F(PosWindowTest, TheQuoteRequestAsksForTheCloseWhenSet)
{
    Position("ACC1", "IBM", 100);
    CPositionSummaryFrame* w = OpenFromMenu();
    ASSERT_NE(w, nullptr);
    CSettingsStore& store = *Global().GetSettingsStore();
    // The old value is copied into the guard when it is made and written back on leaving the test,
    // whichever way that happens.
    const ScopeExit restore([&store, was = store.m_UseClosePrice] { store.m_UseClosePrice = was; });
    for (const bool closePrice : {false, true}) {
        SCOPED_TRACE(closePrice);
        store.m_UseClosePrice = closePrice;
        QList<int> special;
        {
            // Listens during the rebuild alone, so requests sent while the window opened are not
            // counted. The filter on the window keeps out quote requests that others send.
            const ScopedWindowRequests seen([&](const CBaseMsg& m, const CRegBase* window) {
                if (window == w && m.GetType() == MsgTypes::QuoteRqstMsg)
                    special << static_cast<const CQuoteRqstMsg&>(m).m_SpecialInst;
            });
            w->View()->RebuildRows(CPositionSummaryView::ModePositions);
        }
        ASSERT_FALSE(special.isEmpty());
        // The last request is the one that counts, since a rebuild may send more than one: 1 asks
        // for the close as the price, 0 does not.
        EXPECT_EQ(special.last(), closePrice ? 1 : 0) << "the subscription of the rebuilt rows";
    }
}

// The end of a start-up (a new login) rebuilds the positions on the Positions tab, as at the start.
TEST_F(PosWindowTest, TheEndOfAStartUpRebuildsThePositionsTab)
{
    Position("ACC1", "IBM", 100);
    CPositionSummaryFrame* w = OpenFromMenu();
    ASSERT_NE(w, nullptr);
    w->TabBar()->Tabs()->setCurrentIndex(1);
    ASSERT_EQ(w->View()->GetMode(), CPositionSummaryView::ModeSpreads);
    // Goes into the cache without telling the window, so the two rows at the end can come only
    // from the rebuild.
    Position("ACC1", "MSFT", 50);
    w->OnStartupComplete();
    EXPECT_EQ(w->TabBar()->Tabs()->currentIndex(), 0);
    EXPECT_EQ(w->View()->GetMode(), CPositionSummaryView::ModePositions);
    EXPECT_EQ(w->View()->RowCount(), 2);
}

// A hot key runs from the list with Alt held and on F10 too (the system key messages), as without them.
TEST_F(PosWindowTest, HotKeysRunWithAltAndOnF10)
{
    const struct {
        int vk, modifiers;
        int key;
        Qt::KeyboardModifiers held;
    } cases[] = {{VK_F6, 0, Qt::Key_F6, Qt::NoModifier},
                 {VK_F6, CHotKeyTexts::HotkeyAlt, Qt::Key_F6, Qt::AltModifier},
                 {VK_F10, 0, Qt::Key_F10, Qt::NoModifier}};
    Position("ACC1", "IBM", 100);
    CPositionSummaryFrame* w = OpenFromMenu();
    ASSERT_NE(w, nullptr);
    const ScopeExit clear([] { ClearHotKeyTable(); });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.vk);
        SCOPED_TRACE(c.modifiers);
        ASSERT_TRUE(InstallHotKeyRows({SpecialHotKey(11001, c.vk, c.modifiers, 13)})); // a buy order window
        // The hot key acts on the selected row, so IBM has to be selected before the key is
        // pressed.
        w->View()->SelectOnlyIndex(0);
        const qsizetype before = Global().m_allFrames.size();
        Press(w, c.key, c.held);
        EXPECT_EQ(Global().m_allFrames.size(), before + 1) << "the order window opened";
        // Walks over a copy, because closing a frame takes it out of the global list while the
        // loop runs. The order window is closed so that the next case starts with the position
        // window alone.
        for (CBaseFrame* f : QList<CBaseFrame*>(Global().m_allFrames))
            if (f != w && f->m_nWindowType != CPositionSummaryFrame::WindowType) f->CloseWithoutSaving();
        PumpEvents(10);
        ClearHotKeyTable();
    }
}

TEST_F(PosWindowTest, TheTabsSwitchThePresentationAndBack)
{
    Position("ACC1", "IBM", 100);
    CPositionSummaryFrame* w = OpenFromMenu();
    ASSERT_NE(w, nullptr);
    QTabBar* tabs = w->TabBar()->Tabs();
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(0), "Positions");
    EXPECT_EQ(tabs->tabText(1), "Spreads");
    tabs->setCurrentIndex(1);
    EXPECT_EQ(w->View()->GetMode(), CPositionSummaryView::ModeSpreads);
    EXPECT_EQ(w->View()->RowCount(), 0) << "no spreads in the cache";
    // The way there went through the tab bar and the way back goes through the menu command. The
    // command must move the tab as well as the view, or the two would disagree.
    w->SendMessage(WM_COMMAND, IdcPsTabPositions, 0);
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(w->View()->GetMode(), CPositionSummaryView::ModePositions);
    EXPECT_EQ(w->View()->RowCount(), 1);
}

TEST_F(PosWindowTest, KeysCopyAndSelectAndTheMenuBarHidesByCommand)
{
    Position("ACC1", "IBM", 100, 0, 0, 12.5);
    Position("ACC1", "MSFT", -40);
    CPositionSummaryFrame* w = OpenFromMenu();
    ASSERT_NE(w, nullptr);
    Press(w, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(w->View()->SelectedIndexes().size(), 2);
    const QStringList lines = w->View()->CopyText().split(QStringLiteral("\r\n"));
    // One heading line and two rows, with lines parted by CR LF and fields by tabs.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Sym\tAcct\tQty Bot\tQty Sld\tPos")));
    // The header texts as shown: a filtered column's carries its condition.
    CFilterItem acct;
    acct.Kind = CFilterItem::KindValueSet;
    acct.AddValue(QStringLiteral("ACC1"));
    w->View()->Filter().SetOpenerCondition(PC::Acct, acct);
    const QString shown = w->View()->GetHeaderCtrl()->GetItemText(CPositionSummaryView::ListColumn(PC::Acct));
    EXPECT_NE(shown, "Acct");
    EXPECT_EQ(w->View()->CopyText().split(QStringLiteral("\r\n")).value(0).split(u'\t').value(1), shown);
    EXPECT_EQ(w->GetMenu() != nullptr, true);
    w->SendMessage(WM_COMMAND, IdcPsMenuBar, 0);
    EXPECT_EQ(w->GetMenu(), nullptr);
}

TEST_F(PosWindowTest, ExportQuotesFieldsThatHoldCommas)
{
    // Eight widths are given and the export has just those eight columns, so the heading line can
    // be compared in full.
    WriteDefaults("TraderWidths", QStringLiteral("60 60 60 60 60 60 60 60"));
    Position("ACC1", "IBM", 0, 1000, 0, 12345.5);
    CPositionSummaryFrame* w = OpenFromMenu();
    ASSERT_NE(w, nullptr);
    const QString path = folder->Path(QStringLiteral("out.csv"));
    ASSERT_TRUE(w->ExportTo(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[0], "Sym,Acct,Qty Bot,Qty Sld,Pos,$Unreal,$Real,Exes");
    // The cells are exported as shown, with thousands separators, so 1,000 needs quotes or it
    // would be read as two fields. The 0 holds no comma and stays bare.
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("IBM,ACC1,\"1,000\",0,\"1,000\","))) << lines[1].toStdString();
    EXPECT_TRUE(lines[1].contains(QStringLiteral("\"12,345.50\""))) << lines[1].toStdString();
}

TEST_F(PosWindowTest, LastFilterGoesToTheWindowsOwnSectionOnly)
{
    CPositionSummaryFrame* w = OpenFromMenu();
    ASSERT_NE(w, nullptr);
    // Gives the window section 3. The filter file is set after this, so this save cannot have
    // written it; the name has to reach the file even though the window is then closed without
    // saving.
    w->SaveState(3);
    const QString file = folder->Path(QStringLiteral("Filters/mine.ftr"));
    w->View()->Filter().SetLastFile(file);
    w->CloseWithoutSaving();
    PumpEvents(20);
    EXPECT_EQ(Get(QStringLiteral("PositionSummary-3"), "LastFilter"), file);
    EXPECT_EQ(Get(QStringLiteral("PositionSummary-1"), "LastFilter"), "<none>");
    EXPECT_EQ(Get(QStringLiteral("PositionSummary-0"), "LastFilter"), "<none>");
}

TEST_F(PosWindowTest, SavingWritesTheKeysAndDropsTheOlderOnes)
{
    // Stands for a file written with a key that is no longer in use. Saving has to remove it and
    // not just leave it as it was.
    Ini::WriteString(QStringLiteral("PositionSummary-1"), QStringLiteral("CommRates"), QStringLiteral("1"),
                     Global().m_desktopFile);
    CPositionSummaryFrame* w = OpenFromMenu();
    ASSERT_NE(w, nullptr);
    w->View()->Settings().totalCols = {};
    // -1 marks a free place in the list of total columns. With 6 and 2 in the first two places the
    // key reads "6 2": the free places are not written.
    w->View()->Settings().totalCols.fill(-1);
    w->View()->Settings().totalCols[0] = 6;
    w->View()->Settings().totalCols[1] = 2;
    w->SaveState(1);
    EXPECT_EQ(Get(QStringLiteral("PositionSummary-1"), "CommRates"), "<none>");
    EXPECT_EQ(Get(QStringLiteral("PositionSummary-1"), "TotalCols"), "6 2");
    EXPECT_EQ(Get(QStringLiteral("PositionSummary-1"), "SortInterval"), "-1");
    EXPECT_EQ(Get(QStringLiteral("PositionSummary-1"), "ColumnsConverted"), "1");
    EXPECT_EQ(Get(QStringLiteral("PositionSummary-1"), "ControlBars"), "1,1,0,1");
    EXPECT_TRUE(Get(QStringLiteral("PositionSummary-1"), "TraderCols").startsWith(QLatin1String("0 1 2 3")));
    EXPECT_EQ(Get(QStringLiteral("PositionSummary-0"), "TotalCols"), "6 2") << "window 1 writes the defaults too";
    // Saving window 1 also writes the defaults, but the link group belongs to the one window. In
    // the defaults it would put new windows into the same group.
    EXPECT_EQ(Get(QStringLiteral("PositionSummary-0"), "LinkGroup"), "<none>");
    EXPECT_EQ(Get(QStringLiteral("PositionSummary-1"), "StartupFilter"), "") << "RestoreFilter is off";
}

TEST_F(PosWindowTest, TheDesktopRestoreReopensItWithItsColumns)
{
    Position("ACC1", "IBM", 100);
    CPositionSummaryFrame* w = OpenFromMenu();
    ASSERT_NE(w, nullptr);
    // This column has width 0 by default, so a width of 85 after the restore can come only from
    // the saved desktop.
    w->View()->SetColumnWidthById(PC::Last, 85);
    w->View()->Settings().TotalRowPos = 1;
    manager->SaveDesktopAndCloseAll(Global());
    PumpEvents(20);
    ASSERT_TRUE(Global().m_allFrames.isEmpty());
    CPositionSummaryFrame* restored = nullptr;
    // An ASSERT that fails inside the helper returns from the helper alone. The wrapper ends the
    // test here, before the null pointer is used.
    ASSERT_NO_FATAL_FAILURE(RestoreOneWindow(restored));
    EXPECT_EQ(restored->m_strSection, "PositionSummary-1");
    EXPECT_EQ(restored->View()->GetColumnWidth(CPositionSummaryView::ListColumn(PC::Last)), 85);
    EXPECT_EQ(restored->View()->Settings().TotalRowPos, 1);
    EXPECT_EQ(restored->View()->RowCount(), 1);
}

// SIGTERM while the restored window says that it cannot open its start-up filter: the
// question ends, the window's start-up and the restore finish, and only then do the windows go.
TEST_F(PosWindowTest, AShutdownDuringTheRestoresFilterQuestionWaitsForTheStartUp)
{
    const QString desktop = Global().m_desktopFile;
    Ini::WriteString(QStringLiteral("PositionSummary-1"), QStringLiteral("RestoreFilter"), QStringLiteral("1"),
                     desktop);
    Ini::WriteString(QStringLiteral("PositionSummary-1"), QStringLiteral("StartupFilter"), QStringLiteral("gone.ftr"),
                     desktop);
    // Lists one window, of type 106, so the restore opens a position window from section 1 with
    // the start-up filter set above. No file of that name is made here, which is what brings up
    // the question.
    Ini::WriteString(QStringLiteral("Base"), QStringLiteral("OpenApps"), QStringLiteral("106"), desktop);
    const QString question = ShutDownDuringStartupQuestion([] {
        // Cleared so that the restore runs as it does at a program start.
        Global().m_desktopRestored = false;
        Global().RestoreDesktop();
    });
    EXPECT_TRUE(question.contains(QLatin1String("gone.ftr"))) << question.toStdString();
    // The shutdown saved the window it restored.
    EXPECT_EQ(Ini::ReadString(QStringLiteral("Base"), QStringLiteral("OpenApps"), {}, desktop), "106");
}

// A start-up filter outside the program folder, or no regular file, is not followed.
TEST_F(PosWindowTest, AStartUpFilterOutsideTheProgramFolderIsNotRead)
{
    // A pipe inside the program folder, so its place is allowed and its kind is not. Opening a
    // pipe for reading waits until someone opens it for writing, and here nobody does.
    ASSERT_EQ(::mkfifo("pipe.ftr", 0600), 0);
    const QString desktop = Global().m_desktopFile;
    for (const QString& path :
         {QStringLiteral("/etc/hostname"), QStringLiteral("pipe.ftr"), QStringLiteral("../x.ftr")}) {
        SCOPED_TRACE(path.toStdString());
        // Written to the defaults and to window 1 alike, so the path is found whichever of the two
        // sections the new window reads.
        for (const QString& section : {QStringLiteral("PositionSummary-0"), QStringLiteral("PositionSummary-1")}) {
            Ini::WriteString(section, QStringLiteral("RestoreFilter"), QStringLiteral("1"), desktop);
            Ini::WriteString(section, QStringLiteral("StartupFilter"), path, desktop);
        }
        // The paths are to be passed over in silence, so any message box counts as a failure.
        const ScopedMessageBoxes boxHook(
            [](const QString&, const QString& text) { ADD_FAILURE() << "asked: " << text.toStdString(); });
        CPositionSummaryFrame* w = OpenFromMenu(); // a pipe would hold it here for ever
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->View()->Filter().CurrentFile().isEmpty());
        w->CloseWithoutSaving();
        PumpEvents(20);
    }
}

TEST_F(PosWindowTest, ALayoutSavesAndRestoresIt)
{
    CPositionSummaryFrame* w = OpenFromMenu();
    ASSERT_NE(w, nullptr);
    w->View()->Settings().SortInterval = 3;
    const QString layout = folder->Path(QStringLiteral("Pos.lyt"));
    EXPECT_TRUE(SaveLayoutTo(frame, layout)); // the layout's "saved" notice
    EXPECT_EQ(Ini::ReadString(QStringLiteral("PositionSummary-1"), QStringLiteral("SortInterval"), {}, layout),
              "3");
    CPositionSummaryFrame* restored = nullptr;
    ASSERT_NO_FATAL_FAILURE(LoadLayoutOfOne(frame, layout, restored));
    EXPECT_EQ(restored->View()->Settings().SortInterval, 3);
    // The timer follows from the restored interval: 3 asks for the 30 second tick and not for the
    // 5 second one. The flags are masked because the window may have other ticks set.
    EXPECT_EQ(restored->m_nTimerFlags & CBaseFrame::Tick30s, CBaseFrame::Tick30s) << "re-sorts every 30 s";
    EXPECT_EQ(restored->m_nTimerFlags & CBaseFrame::Tick5s, 0);
}

#if ORVIX_PICTURES
TEST_F(PosWindowTest, Screenshots)
{
    const QString dir = qEnvironmentVariable("ORVIX_SCREENSHOT_DIR");
    QDir().mkpath(dir);
    WriteDefaults("TotalRowPos", QStringLiteral("1"));
    WriteDefaults("TotalCols", QStringLiteral("2 3 4 5 6 7"));
    Position("ACC1", "IBM", 0, 300, 100, 155.5);
    Position("ACC1", "MSFT", -200, 0, 0, -42.25);
    Position("ACC2", "AAPL", 500, 100, 0, 12);
    Position("ACC2", "NVDA", 0, 0, 0, 0);
    // Both builds: the unskinned one with the Night colours on the platform's palette.
    InEachBuildAndLanguage([&](bool, bool, const QString& lang) {
        // A new window for each build and language, since texts and colours are taken up as the
        // window is made. It is closed again at the end of the round.
        CPositionSummaryFrame* w = OpenFromMenu();
        ASSERT_NE(w, nullptr);
        w->View()->SelectOnlyIndex(1);
        w->GetMainWindow()->resize(720, 300);
        PumpEvents(50);
        EXPECT_TRUE(w->GetMainWindow()->grab().save(dir + QStringLiteral("/possummary_%1.png").arg(lang)));
        // The header menu and its Filter menu, as shown.
        CMenu header;
        w->BuildHeaderMenu(header);
        CMenu* filter = header.GetSubMenu(2);
        // If there is no Filter submenu the pair holds a null pointer, which the ASSERT in the
        // loop reports before anything is drawn.
        for (auto [menu, name] : {std::pair{header.GetQMenu(), "headermenu"},
                                  std::pair{filter ? filter->GetQMenu() : nullptr, "headermenu_filter"}}) {
            ASSERT_NE(menu, nullptr);
            // The menu is never popped up, so it has to be given its size by hand before it can be
            // grabbed.
            menu->adjustSize();
            EXPECT_TRUE(
                menu->grab().save(dir + QStringLiteral("/possummary_%1_%2.png").arg(QLatin1String(name), lang)));
        }
        w->CloseWithoutSaving();
        PumpEvents(20);
    });
}
#endif

TEST_F(PosWindowTest, ClosingTheWindowFreesItsList)
{
    CPositionSummaryFrame* w = OpenFromMenu();
    ASSERT_NE(w, nullptr);
    // The handle is kept and not the view, because the view no longer exists after the close.
    // Looking the handle up again is then still allowed and must find nothing.
    const HWND list = w->View()->GetSafeHwnd();
    ASSERT_NE(CWnd::FromHandle(list), nullptr);
    w->CloseWithoutSaving();
    // No events are pumped before this check, so the list has to be gone by the time the close
    // returns.
    EXPECT_EQ(CWnd::FromHandle(list), nullptr);
}

} // namespace

namespace {

// Each position window saved with the desktop at the exit comes back in its place to the pixel with
// its columns, and again after a second exit and start.
TEST_F(PosWindowTest, EachWindowComesBackInItsPlaceAfterTwoRestarts)
{
    Position("ACC1", "IBM", 0, 300, 100, 55.5);
    const bool restored = Global().m_desktopRestored;
    const quint32 features = Global().m_stationCfg.m_features[0];
    Global().m_stationCfg.m_features[0] |= 1u << 20; // options: the Options Risk window
    // Three kinds of window go through the same steps. The place differs for each, so a window
    // that came back at another's place would be noticed.
    const struct {
        const char* section;
        std::function<void()> open;
        QRect place;
        QStringList keys; // every key the exit writes
    } cases[] = {
        {"PositionSummary-1",
         [] { Global().OpenPositionSummaryWindow(); },
         QRect(111, 122, 640, 300),
         {"RqDlgPos",       "OeDlgPos",         "LinkGroup",    "Tabstop",       "Topmost",        "SnapParent",
          "SnapGroup",      "SnapSide",         "ControlBars",  "SkinTheme",     "SkinFirstColor", "SkinSecondColor",
          "SkinGridColor",  "SkinTextColor",    "SkinPosColor", "SkinNegColor",  "SkinLongColor",  "SkinShortColor",
          "SkinTotalColor", "SkinGridLines",    "ColorRow",     "ColorRowBy",    "PosOnly",        "IncHidden",
          "DoubleClkAct",   "SortInterval",     "TotalRowPos",  "RestoreFilter", "TotalStatus",    "OrderConfirm",
          "StartupFilter",  "ColumnsConverted", "ColDblClk",    "ExpAbs",        "WindowPos",      "TraderCols",
          "TraderWidths",   "TotalCols"}},
        {"OptionsRisk-1",
         [] { Global().OpenOptionsRisk(); },
         QRect(150, 160, 600, 280),
         {"ControlBars", "ColumnsConverted", "WindowPos", "TraderCols", "TraderWidths", "RqDlgPos", "OeDlgPos",
          "LinkGroup", "Tabstop", "Topmost", "SnapParent", "SnapGroup", "SnapSide"}},
        {"AccountValues-1",
         [] { Global().OpenAccountValues(); },
         QRect(210, 230, 700, 200),
         {"ControlBars", "Topmost", "Tabstop", "SnapParent", "SnapGroup", "SnapSide", "WindowPos", "Account",
          "AcctCols", "AcctWidths", "PosCols", "PosWidths"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.section);
        c.open();
        ASSERT_EQ(Global().m_allFrames.size(), 1);
        CBaseFrame* w = Global().m_allFrames.first();
        w->MoveWindow(c.place, false);
        PumpEvents(5);
        // Read back after the move, because the platform may adjust what was asked for. The
        // restores are measured against where the window really stood.
        const QRect place = w->GetWindowRect();
        manager->SaveDesktopAndCloseAll(Global());
        PumpEvents(20);
        ASSERT_TRUE(Global().m_allFrames.isEmpty());
        for (const QString& key : c.keys)
            EXPECT_NE(Ini::ReadString(QLatin1String(c.section), key, QStringLiteral("<none>"), Global().m_desktopFile),
                      "<none>")
                << key.toStdString();
        // The key is there exactly when the case lists it, so this also checks that AccountValues,
        // which has no link group, does not write one.
        EXPECT_EQ(Ini::ReadString(QLatin1String(c.section), QStringLiteral("LinkGroup"), QStringLiteral("<none>"),
                                  Global().m_desktopFile) == "<none>",
                  !c.keys.contains(QStringLiteral("LinkGroup")));
        const QString widths =
            Ini::ReadString(QLatin1String(c.section), QStringLiteral("TraderWidths"), {}, Global().m_desktopFile);
        // The second start reads what the first restored window saved. An error that creeps in
        // with each round, such as a frame's thickness added at every save, would show here even
        // if it passed once.
        for (int start = 1; start <= 2; ++start) {
            SCOPED_TRACE(start);
            RestoreDesktopAgain();
            ASSERT_EQ(Global().m_allFrames.size(), 1);
            CBaseFrame* back = Global().m_allFrames.first();
            EXPECT_EQ(back->m_strSection, c.section);
            EXPECT_EQ(back->GetWindowRect().topLeft(), place.topLeft()) << "in its place to the pixel";
            EXPECT_EQ(back->GetWindowRect().size(), place.size());
            manager->SaveDesktopAndCloseAll(Global());
            PumpEvents(20);
            ASSERT_TRUE(Global().m_allFrames.isEmpty());
            EXPECT_EQ(
                Ini::ReadString(QLatin1String(c.section), QStringLiteral("TraderWidths"), {}, Global().m_desktopFile),
                widths)
                << "the same columns";
        }
        // Takes the list of open windows out of the file, so the next case starts without this
        // window in its desktop.
        Ini::DeleteSection(QStringLiteral("Base"), Global().m_desktopFile);
    }
    // The cases expect sections that end in 1, so a test that runs later needs the numbering to
    // start over. The two globals below are shared in the same way and go back to what they were.
    Global().ResetInstanceCounters(); // the exits numbered the windows
    Global().m_desktopRestored = restored;
    Global().m_stationCfg.m_features[0] = features;
}

} // namespace
