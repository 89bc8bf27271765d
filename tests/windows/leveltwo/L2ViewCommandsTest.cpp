// The Level II view's mouse, commands and drops: clicks on the lines of each side fill the order
// entry bar, own orders cancel from their maker cell, the right button remembers its line and the
// line commands find it again (or not, once its pooled line holds another maker), the grids' layout,
// drops of desk orders and symbols, and the commands reaching their dialogs.
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include "app/shell/MainFrame.h"
#include "common/AppTestUtil.h"
#include "common/TestHooks.h"
#include "controls/GridCtrl.h"
#include "controls/HkButtonBarDlg.h"
#include "core/global/Global.h"
#include "platform/MessageIds.h"
#include "platform/ResTemplates.h"
#include "platformgui/ComboBox.h"
#include "platformgui/Menu.h"
#include "platformgui/PropertySheet.h"
#include "tests/windows/leveltwo/L2BookTestUtil.h"
#include "tests/windows/leveltwo/L2TradeTestUtil.h"
#include "windows/leveltwo/L2BarsIds.h"
#include "windows/leveltwo/L2BboBar.h"
#include "windows/leveltwo/L2CanadianBar.h"
#include "windows/leveltwo/L2DepthBar.h"
#include "windows/leveltwo/L2ExQuoteBar.h"
#include "windows/leveltwo/L2HkButtonBar.h"
#include "windows/leveltwo/L2LevelOneBar.h"
#include "core/cache/WindowHost.h"
#include "windows/leveltwo/L2OpenOrdersBar.h"
#include "windows/leveltwo/L2StatusDlgBar.h"
#include "windows/leveltwo/L2DeskBar.h"
#include "windows/leveltwo/L2OeSettingsDlg.h"
#include "windows/leveltwo/L2OrderEntryBar.h"
#include "windows/leveltwo/LevelTwoFrame.h"
#include "windows/leveltwo/LevelTwoView.h"

using namespace L2BarsIds;

namespace {

// Calls the view's click, command and drop handlers on a window of the test's own, with book lines
// entered by hand, and reads back the bar's fields, the book and the window's state. SetUp gives
// both grids the four columns named here, so that a row and a column give a click point. Entries
// change the book first; RefreshBook must follow before grid rows are read or clicked. The view's
// bar operations are replaced by lambdas that note order and side numbers in lists, so a test sees
// what would be chosen, cancelled or changed. Dialogs are answered through a ModalScript queued
// beforehand.
enum ViewTestCol { VMaker, VPrice, VSize, VTime, VCols };

class L2ViewCommandsTest : public L2OwnWindowTest {
protected:
    void SetUp() override
    {
        L2OwnWindowTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be asked
        // for here before the window is used.
        if (HasFatalFailure()) return;
        view = l2->GetView();
        ASSERT_NE(view, nullptr);
        // Comes before the column set-up, which has to work on the grids as they stay for the
        // test.
        view->RebuildGrids();
        // The grids of the window with the test's own columns.
        for (bool ask : {false, true}) {
            CGridCtrl& grid = *view->Grid(ask);
            grid.SetColumnCount(VCols);
            // Row 0 is the heading, so the best line of a side is at grid row 1.
            grid.SetFixedRowCount(1);
            for (int c = 0; c < VCols; ++c) grid.SetColumnWidth(c, 60);
            // Tells the book which grid column takes each of its fields. With the enum's values
            // the list is -1, 0, -1, 1, 2, 3, -1, where -1 leaves a field without a column.
            view->Book().SetColumns(ask, {-1, VMaker, -1, VPrice, VSize, VTime, -1});
        }
        view->Book().SetSymbol(QStringLiteral("IBM"));
        view->m_barOps.selectSide = [this](int id) { sides << id; };
        view->m_barOps.cancelOrder = [this](int id) { cancelled << id; };
        view->m_barOps.quickChange = [this](int id) { changed << id; };
        // Permits every order, so that in the menu test the greying of Quick Change depends on the
        // clicked line and the station's right.
        view->m_barOps.canQuickChange = [](int) { return true; };
        AddDestinations();
        settings.m_TakeJoin = false;
    }
    // The settings outlive the window, so each switch the click tests turn goes back to a fixed
    // value. Note that the quantity switch goes back to true, and the tests that want a click to
    // fill the quantity turn it off first.
    void TearDown() override
    {
        settings.m_TakeJoin = false;
        settings.m_L2DisableSides = false;
        settings.m_L2DisableQty = true;
        settings.m_L2DisablePrices = false;
        settings.m_L2L1Click = false;
        L2OwnWindowTest::TearDown();
    }
    // The destinations a click chooses from, in the window's order entry bar.
    void AddDestinations()
    {
        // The combo is filled by hand because a click can only choose a destination that the list
        // holds.
        auto* dest = l2->OrderEntryBar().GetDlgItemAs<CComboBox>(1162);
        ASSERT_NE(dest, nullptr);
        for (const char* d : {"ARCA", "NSDQ", "EDGX"}) dest->AddString(QString::fromLatin1(d));
    }
    // The tests read 1178 as the price, 1307 as the quantity and 1009 as the preference price.
    QString Field(int id) const { return l2->OrderEntryBar().GetDlgItemText(id); }
    // The centre of a cell of a grid line.
    QPoint At(bool ask, int row, int col) const { return view->Grid(ask)->GetCellRect(row, col).center(); }
    // Adds a line to the book but not to the grid. L2P turns the price into ten-thousandths, so
    // 10.10 appears as 101000 in keys and side texts.
    void Entry(bool ask, const char* maker, double price, int size)
    {
        view->Book().ApplyBookEntry(ask, L2Entry(u'A', QString::fromLatin1(maker), L2P(price), size), false);
    }

    CLevelTwoView* view = nullptr;
    QList<int> sides, cancelled, changed;
};

TEST_F(L2ViewCommandsTest, ClicksOnEachSideFillTheBarAndChooseTheSide)
{
    settings.m_L2DisableQty = false;
    // The higher bid comes first, so ARCA at 10.10 is at grid row 1 and EDGX at 10.09 at row 2.
    Entry(false, "ARCA", 10.10, 300);
    Entry(false, "EDGX", 10.09, 200);
    Entry(true, "NSDQ", 10.12, 400);
    view->Book().RefreshBook();
    // Filled beforehand so that the click can be seen to empty it.
    l2->OrderEntryBar().GetDlgItem(1009)->SetWindowText(QStringLiteral("1.5"));

    EXPECT_FALSE(view->OnClickGrid(false, At(false, 2, VPrice)));
    EXPECT_EQ(Field(1178), "10.09");
    EXPECT_EQ(Field(1307), "200");
    EXPECT_TRUE(Field(1009).isEmpty()) << "the preference price is emptied";
    EXPECT_FALSE(view->OnClickGrid(true, At(true, 1, VTime)));
    EXPECT_EQ(Field(1178), "10.12");
    EXPECT_EQ(sides, (QList<int>{1219, 1})) << "bid: Buy; ask: sell or short";

    settings.m_TakeJoin = true;
    // The same two clicks as before, one on each side, must now report the opposite sides.
    view->OnClickGrid(false, At(false, 1, VMaker));
    view->OnClickGrid(true, At(true, 1, VMaker));
    EXPECT_EQ(sides.mid(2), (QList<int>{1, 1219})) << "take/join exchanges the sides";

    settings.m_L2DisableSides = true;
    settings.m_L2DisableQty = true;
    settings.m_L2DisablePrices = true;
    // A value no line has, so that a price written by the click would show.
    l2->OrderEntryBar().GetDlgItem(1178)->SetWindowText(QStringLiteral("9.99"));
    view->OnClickGrid(false, At(false, 1, VPrice));
    // Four sides were noted by the four clicks before; with the sides disabled the fifth adds
    // none.
    EXPECT_EQ(sides.size(), 4);
    EXPECT_EQ(Field(1178), "9.99");
    EXPECT_EQ(Field(1307), "400") << "the quantity of the last click before";

    // Outside the lines, on the heading or on an empty line nothing happens.
    EXPECT_FALSE(view->OnClickGrid(false, At(false, 0, VPrice)));
    EXPECT_FALSE(view->OnClickGrid(false, At(false, 5, VPrice)));
    EXPECT_FALSE(view->OnClickGrid(false, QPoint(2000, 2000)));
    EXPECT_EQ(sides.size(), 4);
}

TEST_F(L2ViewCommandsTest, AnOwnOrdersMakerCellCancelsItAndItsPriceFillsTheBar)
{
    Entry(false, "ARCA", 10.05, 300);
    // The own order is priced above ARCA's 10.05 and so takes grid row 1.
    view->Book().ApplyOwnOrder(L2Order(4711, 'B', 10.10, 0, 500), 'A', true);
    view->Book().RefreshBook();
    ASSERT_TRUE(view->Book().LineAtGridRow(false, 1)->m_bOwnOrder);
    EXPECT_FALSE(view->OnClickGrid(false, At(false, 1, VMaker)));
    // The maker cell of an own order leads to the cancel operation with the order's number, 4711,
    // and does not fill any field.
    EXPECT_EQ(cancelled, QList<int>{4711});
    EXPECT_TRUE(Field(1178).isEmpty()) << "the bar is left alone";
    view->OnClickGrid(false, At(false, 1, VPrice));
    // The price cell of the same line acts as on any other line: it fills the price and cancels
    // nothing more.
    EXPECT_EQ(cancelled.size(), 1);
    EXPECT_EQ(Field(1178), "10.10");
}

TEST_F(L2ViewCommandsTest, LineCommandsFindTheirLineAgainAndNeverAnotherMakersLine)
{
    settings.m_L2DisableQty = false;
    // The highlight command acts only while highlighting is switched on, so without this the later
    // checks of EDGX would find nothing.
    view->Settings().m_bHiliteSpecEcn = true;
    Entry(false, "ARCA", 10.10, 300);
    Entry(false, "EDGX", 10.09, 200);
    view->Book().RefreshBook();
    EXPECT_FALSE(view->OnGridRightPress(false, At(false, 1, VPrice), QPoint(500, 500)));
    ASSERT_NE(view->ClickedRow(), nullptr);
    EXPECT_EQ(view->ClickedRow()->m_strMaker, "ARCA");

    // The clicked line leaves the book and its pooled line comes back for another maker at its place.
    view->Book().ApplyBookEntry(false, L2Entry(u'D', QStringLiteral("ARCA"), L2P(10.10), 300), false);
    // At the same price BATS takes both the pooled line and grid row 1, so neither the line's
    // address nor its row can tell the two makers apart.
    Entry(false, "BATS", 10.10, 900);
    view->Book().RefreshBook();
    ASSERT_EQ(view->Book().LineAtGridRow(false, 1)->m_strMaker, "BATS");
    // The remembered line counts only while it still holds the maker that was clicked.
    EXPECT_EQ(view->ClickedRow(), nullptr);
    // With no line found both commands must do nothing; acting on the reused line would remove or
    // highlight BATS.
    view->OnRemoveQuote();
    view->OnHighlightMaker();
    // Each text is maker, price in ten-thousandths and size, best line first.
    EXPECT_EQ(L2SideText(view->Book(), false), (QStringList{"BATS@101000/900", "EDGX@100900/200"}));
    EXPECT_FALSE(view->Settings().m_mapHighlighted.contains(QStringLiteral("*")));

    // A line still in the book: highlight, remove the highlight, remove the quote.
    view->OnGridRightPress(false, At(false, 2, VPrice), QPoint(500, 500));
    view->OnHighlightMaker();
    // The highlighted makers are kept in the settings under the key "*", apart from the mark on
    // the book line itself.
    EXPECT_EQ(view->Settings().m_mapHighlighted.value(QStringLiteral("*")), QStringList{"EDGX"});
    EXPECT_TRUE(view->Book().FindBidRowByMaker(u"EDGX")->m_bSpecificEcn);
    view->OnRemoveHighlight();
    EXPECT_TRUE(view->Settings().m_mapHighlighted.value(QStringLiteral("*")).isEmpty());
    EXPECT_FALSE(view->Book().FindBidRowByMaker(u"EDGX")->m_bSpecificEcn);
    view->OnRemoveQuote();
    EXPECT_EQ(L2SideText(view->Book(), false), QStringList{"BATS@101000/900"});
    // The removed line is forgotten as well, so a repeated command has nothing to act on.
    EXPECT_EQ(view->ClickedRow(), nullptr);

    // On the ask side the same command removes an ask line.
    Entry(true, "NSDQ", 10.20, 100);
    view->Book().RefreshBook();
    // The press carries its side, and the removal that follows must look among the asks.
    view->OnGridRightPress(true, At(true, 1, VPrice), QPoint(500, 500));
    view->OnRemoveQuote();
    EXPECT_TRUE(view->Book().Asks().empty());
}

// "Remove Quote" takes the line out with its key: the maker's next entry brings it back as a line of
// its own, and the pooled line the removal freed is never updated in its name.
TEST_F(L2ViewCommandsTest, ARemovedQuoteComesBackWithItsMakersNextEntry)
{
    Entry(false, "ARCA", 10.10, 300);
    Entry(false, "EDGX", 10.09, 200);
    view->Book().RefreshBook();
    view->OnGridRightPress(false, At(false, 1, VPrice), QPoint(500, 500));
    ASSERT_EQ(view->ClickedRow()->m_strMaker, "ARCA");
    // Cleared so that a set flag afterwards can come only from the removal.
    l2->m_bBookChanged = false;
    view->OnRemoveQuote();
    EXPECT_TRUE(l2->m_bBookChanged) << "the frame redraws the book on its tick";
    // The tick is called by hand, so the test neither waits for a timer nor calls RefreshBook
    // itself.
    l2->OnTick125ms();
    EXPECT_EQ(view->Book().LineAtGridRow(false, 1)->m_strMaker, "EDGX");
    // A line's key is its maker and its price in ten-thousandths. It has to go with the line, or
    // the maker's next entry would still find the freed one.
    EXPECT_EQ(view->Book().FindKey(false, u"ARCA-101000"), nullptr);
    Entry(false, "BATS", 10.08, 100); // takes the pooled line
    // Had the old key stayed, these 500 would have gone to the line that now belongs to BATS.
    Entry(false, "ARCA", 10.10, 500);
    view->Book().RefreshBook();
    EXPECT_EQ(L2SideText(view->Book(), false),
              (QStringList{"ARCA@101000/500", "EDGX@100900/200", "BATS@100800/100"}));
}

TEST_F(L2ViewCommandsTest, TheContextMenuListsItsCommandsAndFollowsItsRules)
{
    CMenu menu;
    view->BuildContextMenu(menu, nullptr);
    QStringList items;
    for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
        // GetMenuItemID gives 0 for a separator and 0xFFFFFFFF for an item that opens a popup.
        const UINT id = menu.GetMenuItemID(i);
        items << (id == 0 ? QStringLiteral("-") : id == 0xFFFFFFFF ? QStringLiteral("popup") : QString::number(id));
    }
    EXPECT_EQ(items, (QStringList{"32871", "32855", "32856", "-", "106", "32863", "-", "popup", "-", "32893", "57665"}));
    // Positions count the separators too: the popup is the eighth item of the list above.
    CMenu* system = menu.GetSubMenu(7);
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->GetMenuItemID(0), UINT(SC_RESTORE));
    EXPECT_EQ(system->GetMenuItemID(6), UINT(SC_CLOSE));
    EXPECT_EQ(menu.GetMenuString(IdmL2RemoveQuote, MF_BYCOMMAND), "Remove Quote");

    Entry(false, "ARCA", 10.10, 300);
    // At 10.00 the own order is below ARCA's 10.10, which puts the quote at grid row 1 and the
    // order at row 2.
    view->Book().ApplyOwnOrder(L2Order(4711, 'B', 10.00, 0, 500), 'A', true);
    view->Book().RefreshBook();
    auto enabled = [&](UINT id) {
        // Every query updates the menu again, since the states depend on the clicked line and on
        // settings that change between the checks.
        menu.UpdateCmdUI(l2, true);
        return !(menu.GetMenuState(id, MF_BYCOMMAND) & MF_GRAYED);
    };
    // Without a clicked line the line commands are grey, while resizing the columns needs none.
    view->SetClickedRow(nullptr);
    EXPECT_FALSE(enabled(IdmL2RemoveQuote));
    EXPECT_FALSE(enabled(IdmL2Highlight));
    EXPECT_TRUE(enabled(IdmL2ResizeColumns)) << "the command is the view's";
    view->OnGridRightPress(false, At(false, 1, VMaker), QPoint(1, 1));
    EXPECT_TRUE(enabled(IdmL2RemoveQuote));
    EXPECT_FALSE(enabled(IdmL2Highlight)) << "highlighting is off";
    view->Settings().m_bHiliteSpecEcn = true;
    EXPECT_TRUE(enabled(IdmL2Highlight));
    EXPECT_FALSE(enabled(IdmL2RemoveHighlight));
    EXPECT_FALSE(enabled(IdmL2QuickChange)) << "not an own order";
    view->OnGridRightPress(false, At(false, 2, VMaker), QPoint(1, 1));
    ASSERT_TRUE(view->ClickedRow()->m_bOwnOrder);
    EXPECT_FALSE(enabled(IdmL2RemoveQuote)) << "an own order is no quote";
    // The station's right is the last thing Quick Change lacks here: the line is an own order and
    // the stub permits the change.
    Global().m_stationCfg.m_features[0] |= 0x40000000u;
    EXPECT_TRUE(enabled(IdmL2QuickChange));
    view->OnQuickChange();
    EXPECT_EQ(changed, QList<int>{4711});
    // The configuration is shared with other tests, so the bit is cleared again.
    Global().m_stationCfg.m_features[0] &= ~0x40000000u;
}

TEST_F(L2ViewCommandsTest, GridsShareTheWidthAndTheAskGridCarriesTheScrollBar)
{
    QRect bid, ask;
    // A gap of 2 is kept between the grids: (600 - 2) / 2 gives 299 for each, and the ask side
    // starts at 301.
    CLevelTwoView::GridPlaces(600, 300, false, 16, bid, ask);
    EXPECT_EQ(bid, QRect(0, 0, 299, 300));
    EXPECT_EQ(ask, QRect(301, 0, 299, 300));
    // The scroll bar's 16 come off before the halving: (600 - 2 - 16) / 2 is 291. The ask grid
    // starts at 293 and gets the bar on top, 291 + 16 = 307, so it ends at 600 again.
    CLevelTwoView::GridPlaces(600, 300, true, 16, bid, ask);
    EXPECT_EQ(bid.width(), 291);
    EXPECT_EQ(ask.left(), 293);
    EXPECT_EQ(ask.width(), 307);
}

// A desk order handed by the desk's "Level II..." keeps the desk's values as a dropped one does.
TEST_F(L2ViewCommandsTest, ADeskOrderFromTheOpenerKeepsTheDesksValues)
{
    // A local record that the arguments only point to; the frame must not keep it beyond the test.
    COrderUpdateItem order;
    order.m_RecordId = 4712;
    order.m_Sym = QStringLiteral("IBM");
    CDeskWorkValues desk{true, QStringLiteral("ACC2"), QStringLiteral("GTC"), QStringLiteral("(Bid)"),
                         QStringLiteral("NSDQ")};
    CWindowOpenArgs args;
    args.symbol = order.m_Sym;
    args.record = &order;
    args.desk = &desk;
    l2->TakeOpenValues(args, false);
    ASSERT_TRUE(l2->m_mapStaged.contains(4712));
    const CLevelTwoFrame::CStagedValues& staged = l2->m_mapStaged[4712];
    // The leading true of the desk's values arrives as flag 1, and the four texts after it keep
    // their order.
    EXPECT_EQ(staged.flags, 1);
    EXPECT_EQ(staged.texts[0], "ACC2");
    EXPECT_EQ(staged.texts[1], "GTC");
    EXPECT_EQ(staged.texts[2], "(Bid)");
    EXPECT_EQ(staged.texts[3], "NSDQ");
    // Undoes the desk order by hand, because the window is destroyed in TearDown, after the local
    // record is gone.
    l2->m_pDeskOrder = nullptr;
    l2->m_nDeskOrderId = 0;
    l2->m_mapStaged.remove(4712);
}

TEST_F(L2ViewCommandsTest, DroppedDeskOrdersKeepOneRecordPerNumber)
{
    ModalScript script; // the desk bar's answer for an order the cache does not hold
    // Two answers are queued, one for each of the two drops that name a valid order.
    for (int i = 0; i < 2; ++i)
        script.Then([](const Modal& m) { m.End(IDOK); });
    // Split at the tildes and counted from 0 at the prefix, part 3 is the memo (texts[2]), part 5
    // the account (texts[0]), part 6 the order number and part 7 the flag.
    EXPECT_TRUE(view->OnDropText(QStringLiteral("_JUX~a~b~MEMO~1~ACC1~4711~1~NOTE~X9~")));
    EXPECT_TRUE(l2->m_bShowDeskBar);
    ASSERT_TRUE(l2->m_mapStaged.contains(4711));
    EXPECT_EQ(l2->m_mapStaged[4711].flags, 1);
    EXPECT_EQ(l2->m_mapStaged[4711].texts[0], "ACC1");
    EXPECT_EQ(l2->m_mapStaged[4711].texts[2], "MEMO");
    // The same number 4711 overwrites the staged entry: the size stays 1, the memo becomes LATER
    // and the flag falls to 0.
    EXPECT_TRUE(view->OnDropText(QStringLiteral("_JUX~a~b~LATER~1~ACC2~4711~0~N2~Y~")));
    EXPECT_EQ(l2->m_mapStaged.size(), 1);
    EXPECT_EQ(l2->m_mapStaged[4711].texts[2], "LATER");
    EXPECT_EQ(l2->m_mapStaged[4711].flags, 0);

    // Texts out of bounds or without a number insert nothing.
    EXPECT_FALSE(view->OnDropText(QStringLiteral("_JUX~a~b~") + QString(200, u'M') + QStringLiteral("~1~A~5~1~N~X~")));
    // A text that is too long is refused with false, and so is the memo of 200 characters above.
    EXPECT_FALSE(view->OnDropText(QStringLiteral("_JUX~") + QString(5000, u'x')));
    // Too few parts or a negative number still count as a handled drop, hence true, but stage
    // nothing.
    EXPECT_TRUE(view->OnDropText(QStringLiteral("_JUX~a~b~c~1~ACC~")));
    EXPECT_TRUE(view->OnDropText(QStringLiteral("_JUX~a~b~c~1~ACC~-3~1~n~x~")));
    EXPECT_EQ(l2->m_mapStaged.keys(), QList<qint32>{4711});
    // Just the two valid drops brought up a box; the four bad ones asked nothing.
    EXPECT_EQ(script.Ran(), 2);
}

TEST_F(L2ViewCommandsTest, DroppedSymbolsLoadTheSecondTextOrTheFirstSymbol)
{
    EXPECT_TRUE(view->OnDropText(QStringLiteral("1=MSFT~")));
    EXPECT_EQ(view->Book().Symbol(), "MSFT");
    // With two symbols in the text the second one wins, here the one with its market suffix.
    EXPECT_TRUE(view->OnDropText(QStringLiteral("1=IBM~2=IBM.TO~")));
    EXPECT_EQ(view->Book().Symbol(), "IBM.TO");
    // A text without any field is taken as handled and leaves the loaded symbol alone.
    EXPECT_TRUE(view->OnDropText(QStringLiteral("garbage without fields")));
    EXPECT_EQ(view->Book().Symbol(), "IBM.TO");
}

// With the quick order-entry switch on, a dropped symbol goes into the symbol field and the window
// loads it as it enters quick order entry.
TEST_F(L2ViewCommandsTest, ADroppedSymbolIsLoadedAlsoWhenItStartsQuickOrderEntry)
{
    const bool autoEnable = settings.m_AutoEnable;
    // Besides the switch, the mode itself is left again, since the drop has turned it on.
    const ScopeExit restore([&] {
        settings.m_AutoEnable = autoEnable;
        if (view->IsQuickEntryMode()) view->ToggleEntryMode();
    });
    settings.m_AutoEnable = true;
    // The view has to start outside quick entry, or the check after the drop would prove nothing.
    ASSERT_FALSE(view->IsQuickEntryMode());
    EXPECT_TRUE(view->OnDropText(QStringLiteral("1=MSFT~")));
    EXPECT_TRUE(view->IsQuickEntryMode());
    EXPECT_EQ(l2->LevelOneBar().SymbolText(), "MSFT");
    EXPECT_EQ(view->Book().Symbol(), "MSFT");
}

// The symbol the window was opened with loads; with the quick order-entry switch on, the window
// enters quick order entry with it.
TEST_F(L2ViewCommandsTest, TheOpenersSymbolLoadsAndStartsQuickOrderEntryUnderAutoEnable)
{
    const bool autoEnable = settings.m_AutoEnable;
    const ScopeExit restore([&] {
        settings.m_AutoEnable = autoEnable;
        if (view->IsQuickEntryMode()) view->ToggleEntryMode();
    });
    for (const bool quick : {false, true}) {
        settings.m_AutoEnable = quick;
        // Each round starts outside quick entry, so the mode found afterwards comes from this
        // round's switch.
        if (view->IsQuickEntryMode()) view->ToggleEntryMode();
        // The two rounds use different symbols, so that the second cannot pass on what the first
        // one loaded.
        l2->m_strInitSymbol = quick ? QStringLiteral("MSFT") : QStringLiteral("AAPL");
        view->RestoreFrameSymbol();
        EXPECT_EQ(view->IsQuickEntryMode(), quick);
        EXPECT_EQ(view->Book().Symbol(), l2->m_strInitSymbol);
    }
}

// Routing by order: a click takes the maker's custom route, else the route of the symbol's group,
// and a route of "Default" is the window's default destination.
TEST_F(L2ViewCommandsTest, RoutingByOrderTakesTheMakersCustomRoute)
{
    // A copy of the whole map, because each case replaces all the routes.
    const QMap<QString, QString> routes = settings.m_Routes;
    const ScopeExit restore([&] { settings.m_Routes = routes; });
    view->Settings().m_bRouteTypeBook = false;
    // Routing by book is turned off along with this, so that the order's route alone decides.
    view->Settings().m_bRouteTypeOrder = true;
    // Set to a destination other than NSDQ and ARCA, so that the "Default" case can be told from
    // the others.
    view->Settings().m_strDefDest = QStringLiteral("EDGX");
    Entry(false, "EDGX", 10.10, 300);
    view->Book().RefreshBook();
    struct Case {
        QMap<QString, QString> routes;
        const char* chosen;
    };
    // In the second case the maker has no route of its own. Both groups lead to ARCA, so the
    // result does not depend on which of them the symbol belongs to.
    const Case cases[] = {
        {{{QStringLiteral("EDGX"), QStringLiteral("NSDQ")}}, "NSDQ"},
        {{{QStringLiteral("Other Listed"), QStringLiteral("ARCA")}, {QStringLiteral("Other OTC"), QStringLiteral("ARCA")}},
         "ARCA"},
        {{{QStringLiteral("EDGX"), QStringLiteral("Default")}}, "EDGX"},
        {{}, "NSDQ"}, // no route: the destination stays
    };
    auto* dest = l2->OrderEntryBar().GetDlgItemAs<CComboBox>(1162);
    ASSERT_NE(dest, nullptr);
    dest->SetCurSel(dest->FindStringExact(-1, QStringLiteral("NSDQ")));
    for (const Case& c : cases) {
        settings.m_Routes = c.routes;
        // The case without routes needs a destination that can stay. The others start with none
        // chosen, so that whatever is shown came from the click.
        if (c.routes.isEmpty()) dest->SetCurSel(dest->FindStringExact(-1, QStringLiteral("NSDQ")));
        else dest->SetCurSel(-1);
        view->OnClickGrid(false, At(false, 1, VPrice));
        EXPECT_EQ(dest->GetWindowText(), QLatin1String(c.chosen)) << c.chosen;
    }
}

TEST_F(L2ViewCommandsTest, CommandsReachTheirDialogs)
{
    ModalScript script;
    QList<UINT> templates;
    QString box;
    // Three steps for the three dialogs, in the order the commands are sent; the message box of
    // the last command gets its own answer.
    for (int i = 0; i < 3; ++i)
        script.Then([&](const Modal& m) {
            // A property sheet is noted as 0 and a dialog by its template number, so one list
            // shows both which windows opened and in which order.
            if (dynamic_cast<CPropertySheet*>(m.wnd))
                templates << 0;
            else if (auto* dlg = dynamic_cast<CDialog*>(m.wnd))
                templates << dlg->GetTemplateId();
            // Cancelling keeps the dialogs from changing any settings.
            m.End(IDCANCEL);
        });
    script.ThenAnswer(box, IDOK);
    // SendMessage returns only after the command is handled, so each dialog is closed before the
    // next command is sent.
    l2->SendMessage(WM_COMMAND, IdmL2LocalOrderSettings, 0);
    l2->SendMessage(WM_COMMAND, IdmL2HotButtonSetup, 0);
    l2->SendMessage(WM_COMMAND, IdmL2Settings, 0);
    l2->SendMessage(WM_COMMAND, IdmL2SaveAsDefault, 0);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(templates, (QList<UINT>{CL2OeSettingsDlg::TemplateId, CHkButtonBarDlg::TemplateId, 0}));
    EXPECT_EQ(box, "Defaults saved.");
    EXPECT_EQ(l2->m_strSection, "LevelTwo-1") << "the section is the window's again";
}

TEST_F(L2ViewCommandsTest, LocalOrderSettingsByKeyboardComeBackOnOk)
{
    view->Settings().m_nQtyToOpen = 300;
    view->Settings().m_nQtyToClose = -200; // 200 shares
    ModalScript script;
    QString unit;
    script.Then([&](const Modal& m) {
        // Read while the dialog is open; the negative number must show here as the unit and not as
        // a minus sign.
        unit = m.wnd->GetDlgItemAs<CComboBox>(COeSettingsDlg::IdCloseUnit)->GetWindowText();
        CWnd* open = m.wnd->GetDlgItem(COeSettingsDlg::IdQtyToOpen);
        open->SetFocus();
        // End puts the cursor behind 300, and three Backspaces take away its three digits before
        // 700 is typed.
        KeyTo(m.widget, Qt::Key_End);
        KeyTo(m.widget, Qt::Key_Backspace);
        KeyTo(m.widget, Qt::Key_Backspace);
        KeyTo(m.widget, Qt::Key_Backspace);
        TypeTo(m.widget, QStringLiteral("700"));
        KeyTo(m.widget, Qt::Key_Return);
    });
    view->OnLocalOrderSettings();
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(unit, "shares");
    EXPECT_EQ(view->Settings().m_nQtyToOpen, 700);
    // The field nobody touched must come back with its sign, or the 200 would lose its unit.
    EXPECT_EQ(view->Settings().m_nQtyToClose, -200);
}

TEST_F(L2ViewCommandsTest, TheDepthPictureTakesTheLevelSizesAndColours)
{
    Entry(false, "ARCA", 10.10, 300);
    Entry(false, "EDGX", 10.10, 200);
    Entry(false, "BATS", 10.05, 100);
    Entry(true, "NSDQ", 10.20, 400);
    view->Book().RefreshBook();
    const CL2DepthPicture p = view->DepthPicture();
    // Lines of equal price form one level: ARCA's 300 and EDGX's 200 at 10.10 make 500, and BATS
    // at 10.05 is the next level.
    EXPECT_EQ(p.bid[0], 500);
    EXPECT_EQ(p.bid[1], 100);
    EXPECT_EQ(p.ask[0], 400);
    EXPECT_EQ(p.colours[0], view->Settings().Levels().back[0]);
}

TEST(L2ViewBrokerNames, TheSymbolsMarketAndTheMakerFormTheKey)
{
    auto& codes = Global().GetCache().m_brokerCodes;
    // The key joins the part of the symbol after its dot, an underscore and the maker: RY.TO and 7
    // give TO_7. The other cases miss it by maker, by market or by having no market or maker at
    // all.
    codes[QStringLiteral("TO_7")] = QStringLiteral("RBC Dominion");
    const struct {
        const char* symbol;
        const char* maker;
        const char* name;
    } cases[] = {{"RY.TO", "7", "RBC Dominion"}, {"RY.TO", "8", ""}, {"IBM", "7", ""}, {"RY.V", "7", ""}, {"RY.TO", "", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(CLevelTwoView::BrokerName(QString::fromLatin1(c.symbol), QString::fromLatin1(c.maker)), QString::fromUtf8(c.name))
            << c.symbol << " " << c.maker;
    // The codes are in the global cache, so they are emptied for the tests that follow.
    codes.clear();
}

TEST_F(L2ViewCommandsTest, TheFrameConnectsTheBarsAndTheBook)
{
    // A window of its own is needed because SetUp has put recording lambdas into the other view's
    // bar operations; here the ones the frame sets are checked. It is created with new and ended
    // by DestroyWindow, like the fixture's window.
    CLevelTwoFrame& frame = *new CLevelTwoFrame;
    ASSERT_TRUE(frame.Create(QStringLiteral("Level II"), WS_OVERLAPPEDWINDOW, QRect(60, 60, 640, 400)));
    CLevelTwoView* own = frame.GetView();
    ASSERT_NE(own, nullptr);
    // Every bar exists once the window does, and the view's bar operations and the desk bar's actions are set.
    for (CControlBar* bar : std::initializer_list<CControlBar*>{
             &frame.LevelOneBar(), &frame.OrderEntryBar(), &frame.CanadianBar(), &frame.OpenOrdersBar(), &frame.DeskBar(),
             &frame.HotButtonBar(), &frame.ExQuoteBar(), &frame.BboBar(), &frame.DepthBar(), &frame.StatusBar()})
        EXPECT_TRUE(bar->IsCreated());
    // An operation that was never set is an empty function and tests as false.
    EXPECT_TRUE(own->m_barOps.selectSide && own->m_barOps.cancelOrder && own->m_barOps.quickChange &&
                own->m_barOps.canQuickChange);
    EXPECT_TRUE(frame.DeskBar().changeSymbol && frame.DeskBar().loadDeskOrder);
    EXPECT_TRUE(own->Book().isRoutableMaker && own->Book().brokerName);
    // The position cell's command puts the position into the quantity field.
    frame.m_nPositionQty = -300;
    frame.SendMessage(WM_COMMAND, 1004, 0);
    // A short position of -300 gives the quantity 300: the field takes the size without the sign.
    EXPECT_EQ(frame.OrderEntryBar().m_qty.GetWindowText(), "300");
    // The bar toggles of the menu follow the switches.
    const bool depth = frame.DepthBar().IsVisible();
    // The bar is compared with its state before the command, so the check holds whether it starts
    // shown or hidden. The frame's switch must change along with the bar.
    frame.SendMessage(WM_COMMAND, 33360, 0);
    EXPECT_NE(frame.DepthBar().IsVisible(), depth);
    EXPECT_EQ(frame.m_bShowDepthBar, !depth);
    frame.DestroyWindow();
}

} // namespace
