// The order desk window as the program opens it from the Windows menu, on the cache's desk
// parent orders: which orders it lists and how, its section ("Desk-1" reads "Desk-0" when empty,
// a close writes the defaults), the desktop restore and a layout, the Route/Split dialog's field
// checks and keys, the dollar-amount add-on's arguments and the order-row drag text.
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QDateTime>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <cstdio>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>
#include <QMenu>
#include <QMainWindow>
#include <QFontMetrics>
#include <QScopeGuard>
#include <QPalette>
#include <QLabel>
#include <functional>
#include <gtest/gtest.h>

#include "app/frames/ModalDialog.h"
#include "app/frames/WindowManager.h"
#include "app/settings/SettingsStore.h"
#include "controls/ColumnFit.h"
#include "controls/GridCellDateTime.h"
#include "controls/StageDrag.h"
#include "app/shell/BaseApp.h"
#include "app/shell/MainFrame.h"
#include "common/AppTestUtil.h"
#include "common/BuildVariant.h"
#include "common/SharedPictures.h"
#include "common/TestHooks.h"
#include "common/TestWait.h"
#include "common/WindowAccounts.h"
#include "common/WindowFrames.h"
#include "core/cache/BaseCache.h"
#include "core/cache/CacheContainers.h"
#include "core/cache/DeskStageOrder.h"
#include "core/cache/QuoteInfo.h"
#include "core/cache/RecordForm.h"
#include "core/cache/PropDestItemEx.h"
#include "core/global/DeskStaging.h"
#include "core/global/Global.h"
#include "core/global/OrderEntryOps.h"
#include "platform/IniFile.h"
#include "platform/KeyState.h"
#include "platform/UserNumber.h"
#include "platform/VirtualKeys.h"
#include "protocol/texts/OrderTexts.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platform/WallClock.h"
#include "platformgui/ComboBox.h"
#include "platformgui/QtColour.h"
#include "platformgui/Static.h"
#include "platformgui/DateTimeCtrl.h"
#include "platformgui/FileDialog.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "tests/windows/TestWindows.h"
#include "windows/desk/DeskDisplayDlg.h"
#include <optional>

#include "core/cache/WindowHost.h"
#include "protocol/records/TradeMaintMsgs.h"
#include "protocol/records/OrderMaintMsgs.h"
#include "common/CoreTestUtil.h"
#include "core/global/OrderRecordOps.h"
#include "windows/desk/DeskLists.h"
#include "windows/desk/DeskFamily.h"
#include "windows/desk/DeskFrame.h"
#include "windows/desk/DeskIds.h"
#include "windows/desk/DeskStageIds.h"
#include "windows/desk/DeskOrderView.h"
#include "windows/desk/DeskQuickFillDlg.h"
#include "windows/desk/DeskSendIds.h"
#include "windows/desk/DeskSplitDlg.h"
#include "windows/desk/DeskStageView.h"

using namespace DeskIds;

namespace {

using OCol = CDeskOrderFilter::Columns;

// Fixture for the window's tests. A test puts its orders in the cache first and opens the window
// after, because the open is what fills the lists; an order stored later has to be handed to the
// window with OnServerMessage. Store and StoreChild note each id in the stored list, and TearDown
// deletes exactly those, so an order put in the cache by other means must be removed by the test
// itself.
class DeskFrameTest : public MenuWindowsTest {
protected:
    // The body runs after the members are built, so app already exists, and googletest calls SetUp
    // only after the constructor. The desk windows are therefore known to the application before a
    // test sends the menu command.
    DeskFrameTest() { RegisterDeskFamily(app); }

    void SetUp() override
    {
        MenuWindowsTest::SetUp();
        Global().ResetInstanceCounters();
        // The bit is OR-ed in, so the other features of the station keep their state. It has to be
        // set before the window is opened from the menu.
        Global().m_stationCfg.m_features[0] |= 1u << 13;
        CBaseCache& cache = Global().GetCache();
        // A run of its own: an earlier test's exit shut the cache down, and its folder is gone.
        cache.Reopen();
        // What an earlier test's session left (orders, staged children) is not this test's.
        for (char instrument : {'E', 'O', 'F', 'X', 'B'})
            cache.ClearOrders(instrument);
        // Emptying the destinations and accounts first makes the two entries pushed below and ACC1
        // the whole set, whatever ran before in the same process. The checks count rows and
        // compare destinations, so leftovers would change their results.
        ClearDeskState(cache);
        AddCacheAccount(QStringLiteral("ACC1"));
        // Two equity routes are enough for the cases: an order sent to DESK belongs in the desk's
        // list, and one sent to NSDQ does not. NSDQ also serves as the destination of child orders
        // and of the split defaults.
        for (const char* dest : {"DESK", "NSDQ"}) {
            auto item = MakeOwned<CPropDestItemEx>();
            item->m_Dest = item->m_RealDest = QString::fromLatin1(dest);
            item->m_Instrument = 'E';
            item->m_Type = 'R';
            cache.m_destProperties.push_back(std::move(item));
        }
        // The orders come from Store and not from a server's download, so the flag for a complete
        // list is set by hand. TearDown puts it back to false.
        cache.Lists().m_orderListComplete[0] = true;
    }
    void TearDown() override
    {
        CloseTestWindows(); // before their orders leave the cache
        CBaseCache& cache = Global().GetCache();
        // Orders leave by the same path they came in, as an update with action 'D'. The instrument
        // is fixed to 'E', so an order of another instrument is not covered by this loop; the
        // option order test deletes its own.
        for (qint32 id : stored) {
            COrderUpdateMsg gone;
            gone.m_RecordId = id;
            gone.m_Action = 'D';
            cache.UpdateOrder(gone, 'E');
        }
        // This runs after the loop above, since the call also empties the list of deleted orders,
        // which the 'D' updates may just have filled.
        ClearDeskState(cache);
        cache.ClearQuotes(); // the quotes a test put in the cache
        cache.Lists().m_orderListComplete[0] = false;
        MenuWindowsTest::TearDown();
    }
    // Puts an equity order of ACC1 in the cache as if the server had sent it. The quantity lvs is
    // still open and the rest counts as executed: 600 with 0 leaves gives 600 executed, a filled
    // order, while 1000 with 1000 leaves gives 0 executed.
    void Store(qint32 id, const char* sym, char side, int qty, int lvs, double limit, const char* dest = "DESK",
               const char* time = "20261218093000")
    {
        COrderUpdateItem o;
        o.m_RecordId = id;
        o.m_Acct = QStringLiteral("ACC1");
        o.m_Sym = QString::fromLatin1(sym);
        o.m_Side = side;
        o.m_Qty = qty;
        o.m_LvsQty = lvs;
        o.m_CumExecQty = qty - lvs;
        // A limit of 0 means a market order, price type 1; a positive one makes a limit order,
        // type 5. So ORCL with 0 is a market order and IBM with 150.25 a limit order.
        o.m_PriceType = limit > 0 ? 5 : 1;
        o.m_LmtPrice = limit;
        o.m_Tif = 'D';
        o.m_Dest = QString::fromLatin1(dest);
        o.m_OrderTime = QString::fromLatin1(time);
        o.m_Instrument = 'E';
        COrderUpdateMsg msg;
        OrderEntryOps().FillOrderUpdateMsg(msg, o);
        msg.m_Action = 'A';
        // A fatal assert in a helper leaves only the helper. Here it returns before the id is
        // noted, so TearDown does not try to delete an order that the cache never took.
        ASSERT_NE(Global().GetCache().UpdateOrder(msg, 'E'), nullptr);
        stored.push_back(id);
    }
    // An open desk child of parent 11 (filled when lvs is 0); its cached record.
    COrderUpdateItem* StoreChild(COrderUpdateMsg& msg, qint32 id, const char* sym, int lvs)
    {
        COrderUpdateItem o;
        o.m_RecordId = id;
        o.m_Acct = QStringLiteral("ACC1");
        o.m_Sym = QString::fromLatin1(sym);
        o.m_Side = 'B';
        o.m_Qty = 100;
        o.m_LvsQty = lvs;
        o.m_CumExecQty = 100 - lvs;
        o.m_PriceType = 1;
        o.m_Tif = 'D';
        o.m_Dest = QStringLiteral("NSDQ");
        o.m_Instrument = 'E';
        // The flag and the parent's record id together make this a child of the desk order 11,
        // which is StoreDay's IBM buy. The parent should be stored first; the tests call StoreDay
        // before this.
        o.m_OrderFlags = CDeskStageOrder::FlagDeskChild;
        o.m_ParentRecordId = 11;
        // The message belongs to the caller, because a test that adds a child to an open window
        // needs the same message again for OnServerMessage.
        OrderEntryOps().FillOrderUpdateMsg(msg, o);
        msg.m_Action = 'A';
        // The record returned is the cache's own, not the local item, and is null when the cache
        // did not take the order. It stays valid only until the order is deleted, so callers check
        // it and do not keep it.
        COrderUpdateItem* record = Global().GetCache().UpdateOrder(msg, 'E');
        stored.push_back(id);
        return record;
    }
    // A complete cached quote of the symbol.
    static void PutQuote(const char* sym, double last)
    {
        auto quote = std::make_unique<CQuoteInfo>();
        quote->m_Symbol = QString::fromLatin1(sym);
        quote->m_LastPrice = last;
        quote->m_ValidFlags[0] |= 0x01;
        quote->m_ValidFlags[1] |= 0x02;
        // The cache owns the quote from here on, and TearDown drops it with ClearQuotes. A test
        // that needs the quote at the window's opening must put it in the cache before that.
        Global().GetCache().AddQuoteInfo(QString::fromLatin1(sym), std::move(quote));
    }
    // The deleted orders, the staged children, the destinations and the accounts gone.
    static void ClearDeskState(CBaseCache& cache)
    {
        cache.ClearDeletedOrders();
        {
            // The inner braces end the batch as soon as the staged children are gone and before
            // the destinations and accounts are cleared.
            CBaseCache::CDeskStageBatch batch(cache);
            // The loop deletes while it walks. That works only as long as DeskStageOrders() hands
            // out a list which the deletion does not change.
            for (CDeskStageOrder* s : cache.DeskStageOrders())
                cache.DeleteDeskStageOrder(s);
        }
        cache.m_destProperties.clear();
        cache.ClearAccounts();
    }
    // Four orders, one for each case the lists must tell apart: an open buy, a filled sell, an
    // order of quantity 1 with a limit of 25000 that stands for a dollar amount, and one that is
    // not the desk's. This gives three desk parents, of which two are open.
    void StoreDay()
    {
        Store(11, "IBM", 'B', 1000, 1000, 150.25);
        Store(12, "MSFT", 'S', 600, 0, 80.5);
        Store(13, "AAPL", 'B', 1, 1, 25000);
        Store(14, "ORCL", 'B', 200, 200, 0, "NSDQ"); // not routed to the desk
    }
    // The day's orders in an open window.
    CDeskFrame* OpenDay()
    {
        StoreDay();
        return OpenFromMenu();
    }
    // The day's orders and one more open desk sell (GE, record 17), in an open window.
    CDeskFrame* OpenDayWithASell()
    {
        StoreDay();
        Store(17, "GE", 'S', 500, 500, 12.5);
        return OpenFromMenu();
    }
    // The same with the IBM buy split in two staged children of batch "B1" and the GE sell staged
    // whole as batch "B2".
    CDeskFrame* OpenDayWithTwoBatches()
    {
        // Results in three staged rows: the buy of 1000 in two children and the sell of 500 in
        // one. Tests rely on these numbers, for example on totals of 1,000 and 500. FindOrder is
        // used without a check because StoreDay has just stored 11 and 17.
        CDeskFrame* w = OpenDayWithASell();
        if (!w) return nullptr;
        CDeskStageView& st = *w->StageView();
        st.Staging().SplitParentOrder(*Global().GetCache().FindOrder(11), 2, 0, false, QStringLiteral("B1"));
        st.Staging().SplitParentOrder(*Global().GetCache().FindOrder(17), 1, 0, false, QStringLiteral("B2"));
        // The callers read the rows straight after this, so the list is brought up to date here
        // and not left to a later refresh.
        st.RefreshNow();
        return w;
    }
    // The window on the day's orders, the parent split into staged children of batch "B1".
    CDeskFrame* OpenDaySplit(qint32 parent, int splits)
    {
        // The parent must be one of StoreDay's ids, since the result of FindOrder is dereferenced.
        // A null window is passed on to the test, which asserts on it.
        CDeskFrame* w = OpenDay();
        if (!w) return nullptr;
        w->StageView()->Staging().SplitParentOrder(*Global().GetCache().FindOrder(parent), splits, 0, false,
                                                   QStringLiteral("B1"));
        w->StageView()->RefreshNow();
        return w;
    }
    CDeskFrame* OpenFromMenu()
    {
        // Takes the same way as a user's click on the menu entry, then picks up the newest window
        // of the desk's type. The result can be null, so each test asserts before using it.
        frame->SendMessage(WM_COMMAND, ID_WND_ORDER_DESK, 0);
        return LastOpenFrame<CDeskFrame>();
    }
    // Runs the call, answering the one message box it shows; the box's text.
    static QString BoxOfCall(const std::function<void()>& call, int answer)
    {
        // The answer has to be scripted before the call, because a message box runs its own event
        // loop and the call does not return until the box is closed. The text stays empty if no
        // box came up, so comparing it also proves that there was one.
        QString text;
        ModalScript script;
        script.ThenAnswer(text, answer);
        call();
        PumpEvents(20);
        return text;
    }
    // Sends the command, answering the one message box it shows; the box's text.
    static QString BoxOfCommand(CWnd* w, UINT command, int answer)
    {
        // WM_CLOSE is a message of its own and not a command id, so it is sent as such with zero
        // parameters. Every other value goes out as the id of a WM_COMMAND.
        return BoxOfCall(
            [&] { w->SendMessage(command == WM_CLOSE ? WM_CLOSE : WM_COMMAND, command == WM_CLOSE ? 0 : command, 0); },
            answer);
    }
    static QString Get(const QString& section, const char* key)
    {
        return Ini::ReadString(section, QString::fromLatin1(key), QStringLiteral("<none>"), Global().m_desktopFile);
    }
    static int RowOfSym(CDeskOrderView& v, const char* sym)
    {
        // Row 0 is the heading, so data rows run from 1 to DataRowCount() inclusive. Rows hidden
        // with height 0 are found too, which is how the filled MSFT order can be checked. The
        // first match wins, and -1 means the symbol is not listed.
        for (int row = 1; row <= v.DataRowCount(); ++row)
            if (const COrderUpdateItem* r = v.RecordOfRow(row); r && r->m_Sym == QLatin1String(sym)) return row;
        return -1;
    }
    // Ids to delete in TearDown. An id may occur more than once when a test stores the same day
    // again.
    std::vector<qint32> stored;
    CBaseApp app;
};

// The lists' palette: the dark colours in the standard build; classic colours on the platform's
// window colours in the unskinned build.
TEST(DeskListColours, DarkInTheStandardBuildLightInTheUnskinned)
{
    // COLORREF values hold blue in the high byte and red in the low one: 0xFEB858 is red 58, green
    // B8, blue FE, so a light blue, and 0x4848FF is red FF with some green and blue, so a red.
    const struct {
        const char* name;
        DeskList::PaneColour colour;
        COLORREF standard, unskinned;
    } cases[] = {
        {"buy", DeskList::BuyColour, 0xFEB858, RGB(0, 0, 255)},
        {"sell", DeskList::SellColour, 0x4848FF, RGB(255, 0, 0)},
        {"short", DeskList::ShortColour, 0xFF50FF, RGB(128, 0, 128)},
        {"done", DeskList::DoneColour, 0x606060, RGB(128, 128, 128)},
        {"odd rows", DeskList::OddBack, 0x0C0C0C, RGB(240, 240, 240)},
        {"changed", DeskList::MarkedBack, 0x004040, RGB(255, 255, 128)},
        {"rise", DeskList::UpColour, 0x40FF40, RGB(0, 128, 0)},
    };
    // The table is built before either build is chosen, so the comparison also shows that a
    // PaneColour is worked out when it is converted and not when it is copied. A cached COLORREF
    // would fail in one of the two passes.
    for (bool unskinned : {false, true}) {
        ScopedBuild build(unskinned);
        for (const auto& c : cases)
            EXPECT_EQ(COLORREF(c.colour), unskinned ? c.unskinned : c.standard) << c.name << " " << unskinned;
    }
    // Even rows and plain text have no constants of their own in the unskinned build; they must
    // equal whatever the current Qt palette gives, so the expected values are taken from it.
    const QPalette palette = QApplication::palette();
    ScopedBuild unskinned(true);
    EXPECT_EQ(QColorFromRef(DeskList::EvenBack), palette.color(QPalette::Base));
    EXPECT_EQ(QColorFromRef(DeskList::TextColour), palette.color(QPalette::Text));
}

// Walks one open window through its states in order: open orders only, all orders, the commands
// for a filled, an ordinary and a dollar-amount parent, and last a new order. The later steps
// depend on the view set by the earlier ones.
TEST_F(DeskFrameTest, ListsTheOpenDeskParentsAndAllOfThemOnRequest)
{
    CDeskFrame* w = OpenDay();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->m_nWindowType, 134);
    EXPECT_EQ(w->m_strSection, "Desk-0");
    CDeskOrderView& v = *w->OrderView();
    // The NSDQ order is no desk order; the filled MSFT parent is listed but hidden.
    EXPECT_EQ(v.DataRowCount(), 3);
    // DataRowCount counts the rows the grid holds and ShownRecords those a user can see. A hidden
    // parent keeps its row at height 0, so the two numbers differ by one here.
    ASSERT_EQ(v.ShownRecords().size(), 2u);
    const int msft = RowOfSym(v, "MSFT");
    ASSERT_GT(msft, 0);
    EXPECT_EQ(v.Grid().GetRowHeight(msft), 0);
    // "All Desk Orders" shows it, greyed.
    v.ViewBox().SetCurSel(1);
    // Setting the selection by code is not a user's pick, so the notification a combo box sends to
    // its parent is sent by hand. The view changes in answer to it.
    v.SendMessage(WM_COMMAND, MAKEWPARAM(IdcDeskOrderView, CBN_SELCHANGE), 0);
    EXPECT_TRUE(v.ViewAll());
    EXPECT_EQ(v.ShownRecords().size(), 3u);
    // The row is looked up again, because changing the view may lay out the list anew and an old
    // row number could point to another order.
    const int row = RowOfSym(v, "MSFT");
    EXPECT_GT(v.Grid().GetRowHeight(row), 0);
    EXPECT_EQ(v.Grid().GetItemFgColour(row, v.GetColumnIndex(OCol::ColQty)), COLORREF(0x606060));
    // A buy's side is blue, a sell's red.
    const int ibm = RowOfSym(v, "IBM");
    EXPECT_EQ(v.Grid().GetItemFgColour(ibm, v.GetColumnIndex(OCol::ColSide)), COLORREF(0xFEB858));
    EXPECT_EQ(v.Grid().GetItemText(ibm, v.GetColumnIndex(OCol::ColPrice)), "150.25");
    // The commands follow the focused row: a filled parent has no Route/Split, and the command does
    // nothing; only a dollar-amount order (quantity 1, a limit) starts the add-on.
    v.Grid().SetFocusCell(row, 0);
    EXPECT_FALSE(v.CanRun(IdcDeskRouteSplit));
    EXPECT_TRUE(v.CanRun(IdcDeskHistory));
    {
        // The script waits for a dialog that should not come. If one did open, it would be closed
        // with Cancel and the flag set, so the test would fail with a message and not hang in the
        // dialog's event loop.
        ModalScript none;
        bool opened = false;
        none.Then([&](const Modal& m) {
            opened = true;
            m.End(IDCANCEL);
        });
        w->SendMessage(WM_COMMAND, IdcDeskRouteSplit, 0);
        PumpEvents(20);
        EXPECT_FALSE(opened);
    }
    v.Grid().SetFocusCell(ibm, 0);
    EXPECT_TRUE(v.CanRun(IdcDeskRouteSplit));
    // The IBM order has a quantity of 1000, so its limit is a price per share. Only AAPL, with
    // quantity 1 and a limit of 25000, can be read as an amount of dollars.
    EXPECT_FALSE(v.CanRun(IdcDeskValumo));
    EXPECT_FALSE(v.CanRun(IdcDeskSetLinkSymbol)) << "no link group";
    v.Grid().SetFocusCell(RowOfSym(v, "AAPL"), 0);
    EXPECT_TRUE(v.CanRun(IdcDeskValumo));
    // A new desk order goes to the top of the list.
    Store(15, "INTC", 'S', 300, 300, 30);
    // Store touches the cache only. The window is told separately: the message is filled from the
    // cached record and passed on together with that record, which has to be in the cache by then.
    COrderUpdateMsg update;
    OrderEntryOps().FillOrderUpdateMsg(update, *Global().GetCache().FindOrder(15));
    update.m_Action = 'A';
    w->OnServerMessage(update, Global().GetCache().FindOrder(15));
    EXPECT_EQ(v.RecordOfRow(1)->m_Sym, "INTC");
}

// The ids are stored out of order on purpose. The order 22 is a day older and must come first; 20
// and 21 share a day, and 20 has to precede 21 although 21 was stored earlier.
TEST_F(DeskFrameTest, SortsByDateWithTiesInRecordIdOrder)
{
    Store(21, "IBM", 'B', 100, 100, 10, "DESK", "20261218100000");
    Store(22, "MSFT", 'B', 100, 100, 10, "DESK", "20261217100000");
    Store(20, "AAPL", 'B', 100, 100, 10, "DESK", "20261218090000");
    CDeskFrame* w = OpenFromMenu();
    ASSERT_NE(w, nullptr);
    CDeskOrderView& v = *w->OrderView();
    DeskList::Columns columns = v.GetColumns();
    // The date column is given a width so that its heading has an area to click. The whole set of
    // columns is changed and handed back through SetupColumns.
    for (CJuxColumn& c : columns)
        if (c.m_nId == OCol::ColDate) c.m_nWidth = 70;
    v.SetupColumns(columns);
    // A click on the "Date" heading.
    const int col = v.GetColumnIndex(OCol::ColDate);
    const QRect heading = v.Grid().GetCellRect(0, col);
    // Qt wants both the local and the global position of the mouse, so the centre of the heading
    // is mapped through the viewport. A press alone is sent, since the sort starts on the press
    // and needs no release.
    QMouseEvent press(QEvent::MouseButtonPress, heading.center(), v.Grid().GetViewport()->mapToGlobal(heading.center()),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(v.Grid().GetViewport(), &press);
    QStringList order;
    for (const COrderUpdateItem* r : v.ShownRecords())
        order << r->m_Sym;
    EXPECT_EQ(order, (QStringList{"MSFT", "AAPL", "IBM"}));
}

// Follows the fallback in both directions: settings are read from "Desk-0" because "Desk-1" is
// missing, and the close writes them back to the section that was read. All settings have to be in
// the file before the window is opened.
TEST_F(DeskFrameTest, WindowOneWithoutASectionReadsTheDefaultsAndAClosingWindowWritesThem)
{
    const QString file = Global().m_desktopFile;
    Ini::WriteString(QStringLiteral("Desk-0"), QStringLiteral("DoubleClkAct"), QStringLiteral("5"), file);
    Ini::WriteString(QStringLiteral("Desk-0"), QStringLiteral("Filters"), QStringLiteral("1,0,1"), file);
    // The numbers are column types in display order. The second 3 is a repeat and 99 is no type at
    // all, so only 3, 0 and 1 are usable.
    Ini::WriteString(QStringLiteral("Desk-0"), QStringLiteral("OrderCols"), QStringLiteral("3 0 1 3 99"), file);
    // Settings of an earlier window 1 would be found first, so the section is removed to force the
    // fallback.
    Ini::DeleteSection(QStringLiteral("Desk-1"), file);
    Global().OpenDesk(true); // as the desktop restore opens window 1
    CDeskFrame* w = LastOpenFrame<CDeskFrame>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->m_strSection, "Desk-0");
    EXPECT_EQ(w->m_doubleClickAction, 5);
    // The three values of "Filters" are the staged, open and closed switches in that order, so
    // "1,0,1" hides the open orders only.
    EXPECT_TRUE(w->StageView()->ShowStaged());
    EXPECT_FALSE(w->StageView()->ShowOpen());
    EXPECT_TRUE(w->StageView()->ShowClosed());
    // A repeated or unknown type in the saved order is dropped; every type keeps a column.
    EXPECT_EQ(w->OrderView()->GetColumnType(0), OCol::ColSym);
    EXPECT_EQ(w->OrderView()->GetColumnType(1), OCol::ColSide);
    // Dropping bad entries must not cost a column: the grid still holds one for each type, or a
    // lookup such as GetColumnIndex would have nothing to find for the missing ones.
    EXPECT_EQ(w->OrderView()->Grid().GetColumnCount(), CDeskOrderView::ColumnCount);

    // These are changed in memory only. What the file holds after the close therefore comes from
    // the close itself and not from the values written above.
    w->m_doubleClickAction = 2;
    w->OrderView()->m_splits = 4;
    // The window may be gone once the events have run, so nothing below touches w; the checks read
    // the file.
    w->SendMessage(WM_CLOSE);
    PumpEvents(20);
    EXPECT_EQ(Get("Desk-0", "DoubleClkAct"), "2");
    EXPECT_EQ(Get("Desk-0", "Splits"), "4");
    EXPECT_NE(Get("Desk-0", "WindowPos"), "<none>");
    EXPECT_NE(Get("Desk-0", "OrderSize"), "<none>");
    EXPECT_NE(Get("Desk-0", "StageSize"), "<none>");
    // The types after the saved ones keep their places; the ones the list lost come last.
    EXPECT_TRUE(Get("Desk-0", "OrderCols").startsWith(QLatin1String("3 0 1 5 6 ")))
        << Get("Desk-0", "OrderCols").toStdString();
    // Worked through: the five saved entries take the first five places, of which 3, 0 and 1
    // survive. The columns from 5 up to 25 follow where they were, and 2 and 4, which no entry
    // named, are put at the end.
    EXPECT_TRUE(Get("Desk-0", "OrderCols").endsWith(QLatin1String(" 25 2 4")));
}

// Settings that differ from the defaults make two round trips, first through the desktop file and
// then through a layout file. The orders stay in the cache all along, so the reopened windows list
// the same day.
TEST_F(DeskFrameTest, TheDesktopRestoreAndALayoutReopenItWithItsSettings)
{
    CDeskFrame* w = OpenDay();
    ASSERT_NE(w, nullptr);
    w->OrderView()->SetViewAll(true);
    w->OrderView()->m_qtyPct = 40;
    w->OrderView()->m_usePct = true;
    w->StageView()->Staging().m_defaults.dest = QStringLiteral("NSDQ");
    w->StageView()->SetShown(true, false, true);
    manager->SaveDesktopAndCloseAll(Global());
    PumpEvents(20);
    // The file is complete only when every window has closed and written its section, so this is
    // asserted before the values are read.
    ASSERT_TRUE(Global().m_allFrames.isEmpty());
    EXPECT_EQ(Get("Desk-1", "ViewAllDesk"), "1");
    EXPECT_EQ(Get("Desk-1", "Filters"), "1,0,1");
    EXPECT_EQ(Get("Desk-1", "ControlBars"), "1,1,0,0");
    EXPECT_EQ(Get("Desk-0", "QtyPct"), "40") << "window 1 writes the defaults too";

    CDeskFrame* restored = nullptr;
    // A fatal assert inside the helper returns only from the helper. The wrapper stops this test
    // too, before the pointer is used. The same holds for LoadLayoutOfOne below.
    ASSERT_NO_FATAL_FAILURE(RestoreOneWindow(restored));
    EXPECT_EQ(restored->m_strSection, "Desk-1");
    EXPECT_TRUE(restored->OrderView()->ViewAll());
    // Three records and not two, because the restored view lists all desk orders, the filled MSFT
    // parent among them.
    EXPECT_EQ(restored->OrderView()->ShownRecords().size(), 3u);
    EXPECT_EQ(restored->OrderView()->m_qtyPct, 40);
    EXPECT_TRUE(restored->OrderView()->m_usePct);
    EXPECT_EQ(restored->StageView()->StagingDefaults().dest, "NSDQ");
    EXPECT_FALSE(restored->StageView()->ShowOpen());

    // A layout saves it and opens it again.
    const QString layout = folder->Path(QStringLiteral("Desk.lyt"));
    EXPECT_TRUE(SaveLayoutTo(frame, layout)); // the layout's "saved" notice
    // The value is read from the layout's own file, not from the desktop file, which holds a 40
    // from the first save already and would prove nothing.
    EXPECT_EQ(Ini::ReadString(QStringLiteral("Desk-1"), QStringLiteral("QtyPct"), {}, layout), "40");
    CDeskFrame* again = nullptr;
    ASSERT_NO_FATAL_FAILURE(LoadLayoutOfOne(frame, layout, again));
    EXPECT_EQ(again->OrderView()->m_qtyPct, 40);
}

// Covers the whole path with keys alone: the list's Return opens the dialog, the dialog's Return
// splits the order, and Delete removes a staged child. The order's quantity must be fully staged
// after the split.
TEST_F(DeskFrameTest, RouteSplitByKeyboardStagesThreeChildrenUnderOneBatch)
{
    CDeskFrame* w = OpenDay();
    ASSERT_NE(w, nullptr);
    CDeskOrderView& v = *w->OrderView();
    v.Grid().GetWidget()->setFocus();
    // Checks that the arrow key alone gives the list a focused record. The focus is then put on
    // IBM directly, because which order comes first depends on the sort.
    KeyTo(v.Grid().GetWidget(), Qt::Key_Down); // the first row gets the focus
    ASSERT_NE(v.FocusedRecord(), nullptr);
    v.Grid().SetFocusCell(RowOfSym(v, "IBM"), 0);
    QString batch;
    ModalScript script;
    // These steps run while the dialog is open, inside the key press further down that opens it.
    // Asserts in here leave only the lambda, so the result is checked again afterwards through
    // Done() and the staged rows.
    script.Then([&](const Modal& m) {
        auto* dlg = dynamic_cast<CDeskSplitDlg*>(m.wnd);
        ASSERT_NE(dlg, nullptr);
        // The batch id is proposed by the dialog, so it is copied while the dialog still exists
        // and compared later with the id on the staged children.
        batch = dlg->GetDlgItemText(IdcDeskBatchId);
        CWnd* splits = dlg->GetDlgItem(int(IdcDeskSplits));
        splits->SetFocus();
        splits->SetWindowText(QStringLiteral("2"));
        KeyTo(splits->GetWidget(), Qt::Key_Up); // the arrow steps it to 3
        KeyTo(splits->GetWidget(), Qt::Key_Return);
    });
    // Blocks until the scripted Return has closed the dialog, since the dialog is modal.
    KeyTo(v.Grid().GetWidget(), Qt::Key_Return);
    ASSERT_TRUE(script.Done());
    w->StageView()->RefreshNow();
    ASSERT_EQ(w->StageView()->RowCount(), 3);
    EXPECT_TRUE(batch.contains(QLatin1String("_ACC1_"))) << batch.toStdString();
    for (int row = 1; row <= 3; ++row)
        EXPECT_EQ(w->StageView()->RowAt(row)->staged->m_BatchId, batch);
    // 1000 cannot be divided evenly by 3, so equal shares of 333 would leave 1 over. The sum shows
    // that the remainder is staged as well.
    EXPECT_EQ(Global().GetCache().SumStagedQty(11), 1000);
    EXPECT_EQ(w->StageView()->BuyTotalText(), "1,000") << "thousands grouped";
    // Delete on the staging list removes the focused staged child.
    w->StageView()->Grid().SetFocusCell(1, 1);
    w->StageView()->Grid().GetWidget()->setFocus();
    KeyTo(w->StageView()->Grid().GetWidget(), Qt::Key_Delete);
    // No RefreshNow is needed here: the row count has to follow the deletion at once. The staged
    // sum drops below 1000 because the parent got that child's share back.
    EXPECT_EQ(w->StageView()->RowCount(), 2);
    EXPECT_LT(Global().GetCache().SumStagedQty(11), 1000);
}

// The buy total is drawn in the buying side's colour and the sell total in the selling side's, each
// in a sunken edge.
TEST_F(DeskFrameTest, TheTotalsShowInTheirSidesColours)
{
    CDeskFrame* w = OpenDay();
    ASSERT_NE(w, nullptr);
    const struct {
        UINT id;
        COLORREF text;
    } totals[] = {{IdcDeskBuyTotal, 0xFEB858}, {IdcDeskSellTotal, 0x4848FF}};
    for (const auto& t : totals) {
        // The totals are looked up by control id in the staging view. The colour is read from the
        // widget's palette, which is set only when the control is painted.
        auto* total = w->StageView()->GetDlgItemAs<CStatic>(int(t.id));
        ASSERT_NE(total, nullptr) << t.id;
        (void)total->GetWidget()->grab(); // a paint takes the colours
        EXPECT_EQ(total->GetWidget()->palette().color(QPalette::WindowText), QColorFromRef(t.text)) << t.id;
        EXPECT_EQ(total->GetLabel()->frameShadow(), QFrame::Sunken) << t.id;
        EXPECT_EQ(total->GetLabel()->lineWidth(), 2) << t.id;
    }
}

// Ties three things together: a filter hides rows without removing them, the totals count the
// visible rows only, and "Delete All" goes by what is staged and not by what is visible.
TEST_F(DeskFrameTest, TheStagingListFiltersByACellAndDeletesAllAfterAsking)
{
    CDeskFrame* w = OpenDayWithTwoBatches();
    ASSERT_NE(w, nullptr);
    CDeskStageView& st = *w->StageView();
    ASSERT_EQ(st.RowCount(), 3);
    EXPECT_EQ(st.BuyTotalText(), "1,000");
    EXPECT_EQ(st.SellTotalText(), "500");
    // "Add/Replace Filter" on a "Sym" cell showing GE keeps the GE row only.
    int ge = -1;
    const int symCol = st.GetColumnIndex(CDeskStageView::Col::ColSym);
    // The row is searched by the text in the cell, because that text is what the filter is made
    // from.
    for (int row = 1; row <= st.RowCount(); ++row)
        if (st.Grid().GetItemText(row, symCol) == "GE") ge = row;
    ASSERT_GT(ge, 0);
    st.Grid().SetFocusCell(ge, symCol);
    w->SendMessage(WM_COMMAND, IdcDeskStageAddFilter, 0);
    EXPECT_TRUE(st.m_filter.m_Modified);
    int shown = 0;
    // Filtered rows stay in the list with visible set to false, so they are counted one by one;
    // RowCount() would still give 3.
    for (int row = 1; row <= st.RowCount(); ++row)
        shown += st.RowAt(row)->visible ? 1 : 0;
    EXPECT_EQ(shown, 1);
    // Both buys are IBM and now hidden, so the buy total falls from 1,000 to 0 although the orders
    // are still staged.
    EXPECT_EQ(st.BuyTotalText(), "0");
    // "Delete All" asks; No keeps them, Yes deletes the hidden rows too.
    EXPECT_EQ(BoxOfCommand(w, IdcDeskDeleteAll, IDNO), "Are you sure you want to delete all of the staged orders?");
    EXPECT_EQ(Global().GetCache().DeskStageOrders().size(), 3u);
    BoxOfCommand(w, IdcDeskDeleteAll, IDYES);
    EXPECT_TRUE(Global().GetCache().DeskStageOrders().empty());
    EXPECT_EQ(st.RowCount(), 0);
    // "Cancel Selected" without a child order selected is unavailable, and says so when run.
    EXPECT_FALSE(st.CanRun(IdcDeskCancelSelected));
    // The method is called directly, so the message is its own answer to an empty selection and
    // does not depend on whether the command is enabled.
    EXPECT_EQ(BoxOfCall([&] { st.CancelSelected(); }, IDOK), "No orders are currently selected.");
}

// "Add/Replace Filter" on a "Fwd Desk" cell keeps the rows of that value ("True" is yes); on a
// "Locate time" cell the rows of that time.
TEST_F(DeskFrameTest, AFilterFromAFwdDeskOrLocateTimeCellKeepsTheRowsOfThatValue)
{
    CDeskFrame* w = OpenDaySplit(11, 3);
    ASSERT_NE(w, nullptr);
    CDeskStageView& st = *w->StageView();
    ASSERT_EQ(st.RowCount(), 3);
    CBaseCache& cache = Global().GetCache();
    const char* times[] = {"093000", "100000", "093000"};
    // Row 2 alone is forwarded and has the time 10:00; rows 1 and 3 share 09:30. Each filter
    // therefore has a different right answer, one row for the first and two for the second.
    for (int row = 1; row <= 3; ++row) {
        CDeskStageOrder* s = st.RowAt(row)->staged;
        s->m_FwdDesk = row == 2;
        s->m_LocateTime = QString::fromLatin1(times[row - 1]);
        // The fields were written straight into the staged order, which nobody notices. The
        // announcement tells the cache of the change, and the refresh after the loop brings the
        // cells up to date.
        cache.AnnounceDeskStageChange(s);
    }
    st.RefreshNow();
    // Returns the stored locate times of the visible rows in list order, so one comparison checks
    // both how many rows are left and which ones.
    const auto shown = [&] {
        std::vector<QString> locate;
        for (int row = 1; row <= st.RowCount(); ++row)
            if (st.RowAt(row)->visible) locate.push_back(st.RowAt(row)->staged->m_LocateTime);
        return locate;
    };
    // "Add/Replace Filter" on the (last) cell of the column that shows the text.
    const auto filterFrom = [&](CDeskStageView::Col col, const char* text) {
        // The cell shows "09:30:00" where the order stores "093000", and "True" for a flag. The
        // search goes by the shown text, so it also checks how the values are displayed; the
        // filter then has to find the stored values again.
        const int column = st.GetColumnIndex(col);
        int found = 0;
        for (int row = 1; row <= 3; ++row)
            if (st.Grid().GetItemText(row, column) == QLatin1String(text)) found = row;
        ASSERT_GT(found, 0) << text;
        st.AddReplaceFilter(found, column);
    };
    ASSERT_NO_FATAL_FAILURE(filterFrom(CDeskStageView::Col::ColFwdDesk, "True"));
    EXPECT_EQ(shown(), std::vector<QString>{QStringLiteral("100000")});
    // The first condition is taken away so that the second filter is judged on its own. The only
    // forwarded row has another time than the two rows expected next.
    ASSERT_TRUE(st.m_filter.RemoveCondition(CDeskStageView::Col::ColFwdDesk));
    st.RefreshNow();
    ASSERT_NO_FATAL_FAILURE(filterFrom(CDeskStageView::Col::ColLocateTime, "09:30:00"));
    EXPECT_EQ(shown(), (std::vector<QString>{QStringLiteral("093000"), QStringLiteral("093000")}));
}

// Send asks first; nothing selected says so; a staged child that cannot go (no destination)
// stays and is reported.
TEST_F(DeskFrameTest, SendAsksAndReportsTheStagedOrdersLeftUnsent)
{
    CDeskFrame* w = OpenDaySplit(11, 1);
    ASSERT_NE(w, nullptr);
    CDeskStageView& st = *w->StageView();
    ASSERT_EQ(st.RowCount(), 1);
    CDeskStageOrder* staged = st.RowAt(1)->staged;
    ASSERT_NE(staged, nullptr);
    // Without a destination the child cannot be sent, which is what the second box reports. It is
    // cleared after the split, as the split may have filled it in.
    staged->m_Dest.clear();
    Global().GetCache().AnnounceDeskStageChange(staged);
    st.RefreshNow();

    st.ClearSelection();
    // Clearing the selection is not enough, because the focused row counts as selected when
    // nothing else is. Both have to go before the commands see an empty selection.
    st.Grid().SetFocusCell(-1, -1);
    EXPECT_FALSE(st.CanRun(IdcDeskSendSelected));
    EXPECT_FALSE(st.CanRun(IdcDeskSend));
    EXPECT_EQ(BoxOfCall([&] { st.SendSelected(); }, IDOK), "No orders are currently selected.");

    // Focus alone, without a selection, is enough for "1 selected orders" in the question below.
    st.Grid().SetFocusCell(1, 1);
    EXPECT_TRUE(st.CanRun(IdcDeskSendSelected));
    EXPECT_FALSE(st.CanRun(IdcDeskCancelSelected)) << "no child order among them";
    EXPECT_FALSE(st.CanRun(DeskSendIds::IdcDeskStageHistory));
    EXPECT_EQ(BoxOfCommand(w, IdcDeskSendSelected, IDNO), "Are you sure you want to send the 1 selected orders?");
    QStringList boxes;
    {
        // Two boxes are expected one after the other, first the question and then the report, so
        // two answers are queued before the call. The texts are collected in the order the boxes
        // appeared.
        ModalScript script;
        for (int answer : {IDYES, IDOK})
            script.ThenAnswer(boxes, answer);
        // The result is not the number of orders that went out: it is 1 here, while the only child
        // stays staged.
        EXPECT_EQ(st.SendSelected(), 1);
        PumpEvents(20);
    }
    EXPECT_EQ(boxes, (QStringList{"Are you sure you want to send the 1 selected orders?",
                                  "The 1 order(s) still selected were not able to be sent."}));
    EXPECT_EQ(st.RowCount(), 1) << "the unsent child stays staged";
    EXPECT_EQ(Global().GetCache().DeskStageOrders().size(), 1u);
    EXPECT_EQ(st.Grid().GetItemText(1, st.GetColumnIndex(CDeskStageView::Col::ColStatus)), "[STAGED]");
    EXPECT_EQ(st.Grid().GetItemBkColour(1, st.GetColumnIndex(CDeskStageView::Col::ColStatus)), COLORREF(0x808080));
}

// A refill of the staging list ends an edit in progress on the row it was begun on; a deletion drops it.
TEST_F(DeskFrameTest, ARefillEndsAnEditOnItsOwnRow)
{
    CDeskFrame* w = OpenDaySplit(11, 3);
    ASSERT_NE(w, nullptr);
    CDeskStageView& st = *w->StageView();
    ASSERT_EQ(st.RowCount(), 3);
    const int qty = st.GetColumnIndex(CDeskStageView::Col::ColQty);
    const CDeskStageOrder* edited = st.RowAt(2)->staged;
    ASSERT_NE(edited, nullptr);
    // The id is kept because it still finds the order after the refill, whatever happened to the
    // rows. The order is looked up again in the cache by this id.
    const int stageId = edited->m_StageId;
    st.Grid().SetFocusCell(2, qty);
    ASSERT_TRUE(st.Grid().EditCell(2, qty, GRID_EDIT_CLICK));
    auto* line = qobject_cast<QLineEdit*>(st.Grid().GetEditWidget());
    ASSERT_NE(line, nullptr);
    // Changes the editor's text only. The staged order still has its old quantity until the edit
    // is ended, which is what the refill must do.
    line->setText(QStringLiteral("77"));
    st.RefillList();
    EXPECT_FALSE(st.Grid().IsEditing());
    const CDeskStageOrder* after = Global().GetCache().FindDeskStageOrder(stageId);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->m_Qty, 77);
    // One order with 77 is not enough as a check; there must be exactly one. Text committed after
    // the rows were rebuilt could land on another child as well.
    int seventySeven = 0;
    for (const CDeskStageOrder* s : Global().GetCache().DeskStageOrders())
        seventySeven += s->m_Qty == 77 ? 1 : 0;
    EXPECT_EQ(seventySeven, 1);
    // "Delete Selected" drops an edit in progress: its text never lands on the row moved into its place.
    st.Grid().SetFocusCell(1, qty);
    ASSERT_TRUE(st.Grid().EditCell(1, qty, GRID_EDIT_CLICK));
    auto* again = qobject_cast<QLineEdit*>(st.Grid().GetEditWidget());
    ASSERT_NE(again, nullptr);
    // Row 1 is being edited when it is deleted, and row 2 moves up into its place. If the editor
    // were closed by committing its text after that, the 55 would go to the wrong child.
    again->setText(QStringLiteral("55"));
    st.DeleteSelected();
    EXPECT_FALSE(st.Grid().IsEditing());
    EXPECT_EQ(st.RowCount(), 2);
    for (const CDeskStageOrder* s : Global().GetCache().DeskStageOrders())
        EXPECT_NE(s->m_Qty, 55);
}

// A staged row's price editor steps by the four equity price increments: Up/Down, Shift+Up/Down,
// Left/Right and Shift+Left/Right.
TEST_F(DeskFrameTest, TheStagedPriceStepsByTheFourKeyboardIncrements)
{
    CSettingsStore& store = *Global().m_pSettingsStore;
    // The settings are shared by the whole process. The guard puts them back even when an assert
    // leaves the test early.
    const double kept[4] = {store.m_PriceInc, store.m_PriceIncShift, store.m_PriceIncLR, store.m_PriceIncLRShift};
    const auto restore = qScopeGuard([&] {
        store.m_PriceInc = kept[0];
        store.m_PriceIncShift = kept[1];
        store.m_PriceIncLR = kept[2];
        store.m_PriceIncLRShift = kept[3];
    });
    // Four different increments, so that a key wired to the wrong one gives a wrong price and is
    // noticed.
    store.m_PriceInc = 0.01;
    store.m_PriceIncShift = 0.1;
    store.m_PriceIncLR = 0.02;
    store.m_PriceIncLRShift = 0.5;
    CDeskFrame* w = OpenDaySplit(11, 2);
    ASSERT_NE(w, nullptr);
    CDeskStageView& st = *w->StageView();
    st.RefreshNow();
    ASSERT_GE(st.RowCount(), 1);
    const int price = st.GetColumnIndex(CDeskStageView::Col::ColPrice);
    // The start value is written to the cell only, giving the editor a known price of 2 in place
    // of the one from the split.
    st.Grid().SetItemText(1, price, QStringLiteral("2"));
    ASSERT_TRUE(st.Grid().EditCell(1, price, GRID_EDIT_CLICK));
    auto* line = qobject_cast<QLineEdit*>(st.Grid().GetEditWidget());
    ASSERT_NE(line, nullptr);
    if (auto* box = qobject_cast<QComboBox*>(line->parentWidget())) box->hidePopup();
    // The key state is global as well. The guard releases Shift if an assert leaves the loop in
    // the middle of a step.
    const auto shiftUp = qScopeGuard([] { Keys::SetKeyDown(VK_SHIFT, false); });
    // Each step starts from the result of the one before: 2 + 0.01 = 2.01, + 0.1 = 2.11, + 0.02 =
    // 2.13, + 0.5 = 2.63, - 0.02 = 2.61, - 0.5 = 2.11. The order of the entries must not be
    // changed without working out the texts again.
    const struct {
        int key;
        bool shift;
        const char* shown;
    } steps[] = {{Qt::Key_Up, false, "2.01"},   {Qt::Key_Up, true, "2.11"},      {Qt::Key_Right, false, "2.13"},
                 {Qt::Key_Right, true, "2.63"}, {Qt::Key_Left, false, "2.61"}, {Qt::Key_Left, true, "2.11"}};
    for (const auto& s : steps) {
        // Shift is set both in the program's own key state and in the modifiers of the Qt event,
        // so that the two sources agree whichever the editor asks.
        Keys::SetKeyDown(VK_SHIFT, s.shift);
        QKeyEvent press(QEvent::KeyPress, s.key, s.shift ? Qt::ShiftModifier : Qt::NoModifier);
        QApplication::sendEvent(line, &press);
        QKeyEvent release(QEvent::KeyRelease, s.key, s.shift ? Qt::ShiftModifier : Qt::NoModifier);
        QApplication::sendEvent(line, &release);
        // The editor writes numbers in the user's format, so the expected plain text is converted
        // the same way and the test does not depend on the decimal sign.
        EXPECT_EQ(line->text(), UserNumber::FromPlain(QString::fromLatin1(s.shown))) << s.key << s.shift;
    }
    Keys::SetKeyDown(VK_SHIFT, false);
    st.Grid().EndEditing(false);
    QCoreApplication::processEvents();
}

// An edit goes to every selected staged row; "MKT" locks "Price Type" and "Stp Lmt Price", a
// number unlocks "Price Type", and "STP LMT" unlocks "Stp Lmt Price".
TEST_F(DeskFrameTest, AnEditGoesToEverySelectedStagedRowAndThePriceCellsFollow)
{
    // Steps one staged row through its price kinds after a change of all three. The order matters:
    // each step starts from the locks the previous one left behind.
    CDeskFrame* w = OpenDaySplit(11, 3);
    ASSERT_NE(w, nullptr);
    CDeskStageView& st = *w->StageView();
    ASSERT_EQ(st.RowCount(), 3);
    const int price = st.GetColumnIndex(CDeskStageView::Col::ColPrice);
    const int type = st.GetColumnIndex(CDeskStageView::Col::ColPriceType);
    const int stop = st.GetColumnIndex(CDeskStageView::Col::ColStpLmtPrice);
    st.Grid().SetFocusCell(2, price);
    // All rows are selected while the focus is on row 2, and the edit is made in row 2 only. That
    // rows 1 and 3 change too shows that the selection and not the focus decides.
    st.SelectAll();
    st.Grid().EditCellText(2, price, QStringLiteral("MKT"));
    st.RefreshNow();
    for (int row = 1; row <= 3; ++row) {
        EXPECT_EQ(st.RowAt(row)->staged->m_PriceText, "MKT") << row;
        EXPECT_EQ(st.Grid().GetItemBkColour(row, price), COLORREF(0x004040)) << "marked as edited " << row;
        EXPECT_TRUE(st.Grid().IsItemReadOnly(row, type)) << row;
        EXPECT_TRUE(st.Grid().IsItemReadOnly(row, stop)) << row;
    }
    QStringList lines;
    // The file is read without any explicit save in between. One matching line is expected for
    // each of the three edited children.
    ASSERT_TRUE(DataFile::ReadLines(CBaseCache::DeskFile, 1023, lines));
    EXPECT_EQ(lines.filter(QStringLiteral("10003=MKT~")).size(), 3) << "the desk file follows";

    // The selection has to go first, or the next edit would reach all three rows again.
    st.ClearSelection();
    st.Grid().SetFocusCell(1, price);
    st.Grid().EditCellText(1, price, QStringLiteral("150.10"));
    st.RefreshNow();
    // A number allows a choice of price type, but a stop-limit price makes sense only with "STP
    // LMT", so that cell stays locked until the type is picked.
    EXPECT_FALSE(st.Grid().IsItemReadOnly(1, type));
    EXPECT_TRUE(st.Grid().IsItemReadOnly(1, stop));
    EXPECT_EQ(st.RowAt(2)->staged->m_PriceText, "MKT") << "only the focused row without a selection";
    st.Grid().EditCellText(1, type, QStringLiteral("STP LMT"));
    st.RefreshNow();
    EXPECT_FALSE(st.Grid().IsItemReadOnly(1, stop));
    st.Grid().EditCellText(1, stop, QStringLiteral("150.25"));
    st.RefreshNow();
    EXPECT_EQ(st.RowAt(1)->staged->m_StopLimitPrice, 150.25);
    // The selected staged rows drag out as their desk-file lines.
    st.Grid().SetFocusCell(1, 0);
    st.SelectAll();
    // There is one line for each staged order, and the text may end in a line break, so empty
    // parts are skipped before counting.
    const QStringList dragged = st.StagedDragText().split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(dragged.size(), 3);
    for (int row = 1; row <= 3; ++row)
        EXPECT_EQ(dragged[row - 1], st.RowAt(row)->staged->FileLine());
    // Reading a line back gives an order with the same stop-limit price, so the drag text carries
    // the value and not just its look in the cell.
    CDeskStageOrder back;
    EXPECT_TRUE(back.ParseText(dragged[0]));
    EXPECT_EQ(back.m_StopLimitPrice, 150.25);
    st.ClearSelection();
    st.Grid().SetFocusCell(1, price);
    // Back to a market price: the type and the stop-limit price go with it.
    st.Grid().EditCellText(1, price, QStringLiteral("MKT"));
    st.RefreshNow();
    EXPECT_TRUE(st.RowAt(1)->staged->m_PriceTypeText.isEmpty());
    EXPECT_EQ(st.RowAt(1)->staged->m_StopLimitPrice, 0.0);
}

// A drag names its orders by stage id. What a drop removes is decided by these ids alone, neither
// by the dragged text nor by the desk's selection at the time of the drop.
TEST_F(DeskFrameTest, ADropTakesExactlyTheStagedOrdersDraggedFromThisDesk)
{
    CDeskFrame* w = OpenDaySplit(11, 3);
    ASSERT_TRUE(w);
    CDeskStageView& st = *w->StageView();
    ASSERT_EQ(Global().GetCache().DeskStageOrders().size(), 3u);
    st.Grid().SetFocusCell(1, 0);
    st.SelectAll();
    // The caller owns the data that StagedDragData returns, so it is put in a unique_ptr at once.
    std::unique_ptr<QMimeData> data(st.StagedDragData());
    ASSERT_TRUE(data);
    EXPECT_EQ(data->text(), st.StagedDragText());
    const std::vector<int> ids = StageDrag::DeskStageIds(*data);
    ASSERT_EQ(ids.size(), 3u);
    // A drop of other text names nothing; the desk's selection is not what a drop removes.
    QMimeData other;
    // The same text without the ids must remove nothing. All three rows are still selected at this
    // point, so removing by selection would be caught here too.
    other.setText(data->text());
    StageDrag::RemoveFromDesk(StageDrag::DeskStageIds(other));
    EXPECT_EQ(Global().GetCache().DeskStageOrders().size(), 3u);
    // The first and the third order go, and the second must stay. 999999 belongs to no staged
    // order and has to be passed over without disturbing the others.
    StageDrag::RemoveFromDesk({ids[0], ids[2], 999999});
    const std::vector<CDeskStageOrder*> left = Global().GetCache().DeskStageOrders();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0]->m_StageId, ids[1]);
    // There is no RefreshNow before this. The list must have followed the removal by itself, as a
    // row that kept its old pointer would refer to a deleted order.
    EXPECT_EQ(st.RowAt(1)->staged, left[0]);
}

// Follows one filter set through its life: made from a cell, saved, removed, loaded, refused a
// wrong file and a bad path, and changed again before the close. The variable answer steers which
// path the next file command gets.
TEST_F(DeskFrameTest, FilterFilesSaveLoadAndAskBeforeChangesAreLost)
{
    CDeskFrame* w = OpenDayWithASell();
    ASSERT_NE(w, nullptr);
    CDeskOrderView& v = *w->OrderView();
    const QString orderFile = folder->Path(QStringLiteral("desk.ftr"));
    const QString stageFile = folder->Path(QStringLiteral("stage.ftr"));
    QString answer = orderFile;
    // This replaces the file dialog, so no modal window opens. The path is captured by reference,
    // so assigning to answer changes what the next Save or Load is given.
    v.m_filterCmds.m_askPath = [&](bool, const QString&) { return answer; };
    w->StageView()->m_filterCmds.m_askPath = [&](bool, const QString&) { return answer; };
    ASSERT_EQ(v.ShownRecords().size(), 3u);
    // "Add/Replace Filter" on a "Side" cell showing SELL keeps the sells; the heading describes it.
    const int sideCol = v.GetColumnIndex(OCol::ColSide);
    const int ge = RowOfSym(v, "GE");
    v.Grid().SetFocusCell(ge, sideCol);
    w->SendMessage(WM_COMMAND, IdcDeskAddFilter, 0);
    // MSFT is a sell too, but it is filled and hidden by the view, so GE is the only one left.
    ASSERT_EQ(v.ShownRecords().size(), 1u);
    EXPECT_TRUE(v.m_filter.m_Modified);
    EXPECT_NE(v.Grid().GetItemText(0, sideCol), "Side");
    EXPECT_TRUE(v.Grid().GetItemText(0, sideCol).startsWith(QLatin1String("Side ")));
    // Saved, removed without a question (nothing changed since), loaded back.
    v.m_filterCmds.SaveAs();
    EXPECT_FALSE(v.m_filter.m_Modified);
    EXPECT_TRUE(QFile::exists(orderFile));
    EXPECT_TRUE(w->GetTitle().contains(QLatin1String("[desk.ftr]"))) << w->GetTitle().toStdString();
    v.m_filterCmds.RemoveAll();
    EXPECT_EQ(v.ShownRecords().size(), 3u);
    EXPECT_EQ(v.Grid().GetItemText(0, sideCol), "Side");
    // The flag is cleared by hand so that Load finds no unsaved change to ask about; the script
    // has no answer ready for a question here.
    v.m_filter.m_Modified = false;
    v.m_filterCmds.Load();
    EXPECT_EQ(v.ShownRecords().size(), 1u);
    // The staging list's file is not the order list's: refused whole.
    w->StageView()->m_filterCmds.m_askPath = [&](bool, const QString&) { return stageFile; };
    // The condition is added to the set directly, without a cell, because the file only needs some
    // content of the staging list's kind.
    DeskList::AddFilterFromCell(w->StageView()->m_filter, CDeskStageView::Col::ColSym, QStringLiteral("IBM"), {});
    w->StageView()->m_filterCmds.SaveAs();
    // The staging list's file leaves the window's title to the order list's.
    EXPECT_TRUE(w->GetTitle().contains(QLatin1String("[desk.ftr]"))) << w->GetTitle().toStdString();
    answer = stageFile;
    EXPECT_EQ(BoxOfCall([&] { v.m_filterCmds.Load(); }, IDOK), QStringLiteral("Unable to open %1.").arg(stageFile));
    // A refused load must leave the set as it was, including the path it was saved under.
    // Otherwise the next save could write to the staging list's file.
    EXPECT_EQ(v.m_filter.m_FilePath, orderFile);
    // A file that cannot be written is told, and the set keeps its file.
    answer = folder->Path(QStringLiteral("no-such-folder/desk.ftr"));
    EXPECT_EQ(BoxOfCall([&] { v.m_filterCmds.SaveAs(); }, IDOK), QStringLiteral("Unable to open %1.").arg(answer));
    EXPECT_EQ(v.m_filter.m_FilePath, orderFile);
    // A change not saved: the close asks, naming the file.
    DeskList::AddFilterFromCell(v.m_filter, OCol::ColAcct, QStringLiteral("ACC1"), {});
    // The loaded filter was unmodified, so it is this one added condition that makes the close
    // ask. The answer No lets the window close without writing the file.
    EXPECT_TRUE(v.m_filter.m_Modified);
    EXPECT_EQ(BoxOfCommand(w, WM_CLOSE, IDNO), "Do you want to save the changes you made to desk.ftr?");
}

// The Route/Split dialog's checks on OK: each refused value keeps it open with the message.
struct SplitCase {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    bool usePct;
    const char* splits;
    const char* pct;
    const char* batchId;
    // What the dialog is told when it asks whether the batch id is taken, whatever id it asks
    // about.
    bool batchInUse;
    int answer;          // to the batch question
    const char* message; // empty: ends with OK
};

// Adds a parameter to the window fixture, which also supplies the frame used as the dialog's
// parent. The dialog itself is run without a desk window.
class DeskSplitDlgTest : public DeskFrameTest, public testing::WithParamInterface<SplitCase> {};

// Fills in one case and presses OK. Where a message is expected, the result tells whether the
// dialog stayed open: the Cancel sent afterwards can only end a dialog that OK did not close.
TEST_P(DeskSplitDlgTest, ChecksItsFieldsOnOk)
{
    const SplitCase& c = GetParam();
    CDeskSplitDlg dlg(frame);
    dlg.m_values.usePct = c.usePct;
    dlg.m_batchIdInUse = [&](const QString&) { return c.batchInUse; };
    QString box;
    int result = 0;
    ModalScript script;
    // The first step runs inside the dialog. Its OK may bring up a box, which the second step
    // answers while the first is still waiting in SendMessage; only then does the Cancel line run.
    script.Then([&](const Modal& m) {
        m.wnd->SetDlgItemText(int(IdcDeskSplits), QString::fromLatin1(c.splits));
        m.wnd->SetDlgItemText(int(IdcDeskPct), QString::fromLatin1(c.pct));
        m.wnd->SetDlgItemText(int(IdcDeskBatchId), QString::fromLatin1(c.batchId));
        m.wnd->SendMessage(WM_COMMAND, IDOK, 0);
        if (*c.message && c.answer != IDYES) m.wnd->SendMessage(WM_COMMAND, IDCANCEL, 0); // refused: still open
    });
    // A box is scripted only for the cases that expect one. For the others the text stays empty
    // and matches the empty message.
    if (*c.message) script.ThenAnswer(box, c.answer);
    result = int(DoModalDialog(dlg));
    EXPECT_EQ(box, QString::fromUtf8(c.message));
    // IDYES to the batch question means go on, so that case ends with IDOK although a box was
    // shown. Every other message ends in the Cancel sent by the script.
    EXPECT_EQ(result, *c.message && c.answer != IDYES ? IDCANCEL : IDOK);
}

// The percent cases sit just outside the range of 1 to 100, at 0 and 101. Both the splits and the
// percent are checked whichever of the two the dialog works by. The last case marks the batch id
// as taken but leaves it empty, and no question may come.
INSTANTIATE_TEST_SUITE_P(
    Fields, DeskSplitDlgTest,
    testing::Values(
        SplitCase{"Three", false, "3", "100", "", false, 0, ""},
        SplitCase{"NoSplits", false, "0", "100", "", false, IDOK, "Splits must be greater than zero."},
        SplitCase{"NoSplitsByPct", true, "0", "50", "", false, IDOK, "Splits must be greater than zero."},
        SplitCase{"PctZero", false, "2", "0", "", false, IDOK, "Quantity Percent must be between 1 and 100."},
        SplitCase{"PctOver", true, "1", "101", "", false, IDOK, "Quantity Percent must be between 1 and 100."},
        SplitCase{"BatchNo", false, "2", "100", "B1", true, IDNO,
                  "Batch ID already exists.  Do you want to continue with the split?"},
        SplitCase{"BatchYes", false, "2", "100", "B1", true, IDYES,
                  "Batch ID already exists.  Do you want to continue with the split?"},
        SplitCase{"EmptyBatchNeverAsks", false, "2", "100", "", true, 0, ""}),
    [](const testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

// The Quick Fill dialog's checks on Send.
struct FillCase {
    // Ends up in the test's name, so the same rule holds as for the split cases: unique, letters
    // and digits.
    const char* name;
    char side;
    int priceType;
    const char* qty;
    const char* price;
    // 0 is the server's own time and allowed. 1 is already in the future, and -601 is one second
    // before the order, which was placed 600 seconds earlier.
    int secondsAfterServer; // the trade time against the server's time
    const char* message;    // empty: ends with Send
};

class DeskQuickFillTest : public DeskFrameTest, public testing::WithParamInterface<FillCase> {};

// The parent is a local record that never enters the cache; the dialog works from what it is
// given. All limits come from it: 1000 open, a limit price of 10.00 and the order time.
TEST_P(DeskQuickFillTest, ChecksItsFieldsOnSend)
{
    const FillCase& c = GetParam();
    COrderUpdateItem parent;
    parent.m_Sym = QStringLiteral("IBM");
    parent.m_Side = c.side;
    parent.m_Qty = 1000;
    parent.m_LvsQty = 1000;
    parent.m_PriceType = c.priceType;
    parent.m_LmtPrice = 10.0;
    parent.m_Dest = QStringLiteral("DESK");
    // Noon today: the dialog's time of day is taken as today's, so the cases stay on today's date at
    // any hour the test runs.
    const QDateTime server(WallClock::Today(), QTime(12, 0));
    // Ten minutes before noon, so 11:50:00. The case with -601 seconds gives 11:49:59 and is
    // refused.
    parent.m_OrderTime = server.addSecs(-600).toString(QStringLiteral("yyyyMMddHHmmss"));
    CDeskQuickFillDlg dlg(parent, frame);
    // The dialog compares the trade time with this value and not with the computer's clock, so the
    // cases do not drift while the test runs.
    dlg.m_serverTime = server.toSecsSinceEpoch();
    dlg.m_dests = {QStringLiteral("DESK"), QStringLiteral("NSDQ")};
    QString box, title;
    ModalScript script;
    script.Then([&](const Modal& m) {
        title = m.wnd->GetWindowText();
        m.wnd->SetDlgItemText(int(IdcDeskFillQty), QString::fromLatin1(c.qty));
        m.wnd->SetDlgItemText(int(IdcDeskFillPrice), QString::fromLatin1(c.price));
        if (auto* time = m.wnd->GetDlgItemAs<CDateTimeCtrl>(IdcDeskFillTime))
            time->SetTime(server.addSecs(c.secondsAfterServer));
        // A refused Send shows its box within this call and leaves the dialog open, so the next
        // line has to close it. An accepted one has ended the dialog already.
        m.wnd->SendMessage(WM_COMMAND, IDOK, 0);
        if (*c.message) m.wnd->SendMessage(WM_COMMAND, IDCANCEL, 0); // refused: still open
    });
    if (*c.message) script.ThenAnswer(box, IDOK);
    const int result = int(DoModalDialog(dlg));
    EXPECT_EQ(title, "[IBM] - Quick Fill");
    EXPECT_EQ(box, QString::fromUtf8(c.message));
    EXPECT_EQ(result, *c.message ? IDCANCEL : IDOK);
    if (!*c.message) {
        // The values are still available after the dialog has closed. The destination and the two
        // flags were not touched by the script, so these are the dialog's own starting values.
        EXPECT_EQ(dlg.Fill().qty, QString::fromLatin1(c.qty).toInt());
        EXPECT_EQ(dlg.Fill().dest, "DESK");
        EXPECT_TRUE(dlg.Fill().clearable);
        EXPECT_FALSE(dlg.Fill().billable);
    }
}

// The price limits depend on the side: with a limit of 10.00 a buy may not be filled above it and
// a sell not below it, so 10.01 and 9.99 are refused. A price type of 8 is not held to the limit,
// and 12.50 passes. The quantity 1100 exceeds the 1000 still open.
INSTANTIATE_TEST_SUITE_P(
    Fields, DeskQuickFillTest,
    testing::Values(
        FillCase{"BuyAtLimit", 'B', 5, "300", "10.00", 0, ""},
        FillCase{"BuyThroughLimit", 'B', 5, "300", "10.01", 0, "Desk order price is outside of the allowable range."},
        FillCase{"SellThroughLimit", 'S', 5, "300", "9.99", 0, "Desk order price is outside of the allowable range."},
        FillCase{"StopLimitAnyPrice", 'B', 8, "300", "12.50", 0, ""},
        FillCase{"NoQty", 'B', 5, "0", "10.00", 0, "Quantity must be greater than zero."},
        FillCase{"OverLeaves", 'B', 5, "1100", "10.00", 0,
                 "Quantity cannot be greater than the original order's open quantity."},
        FillCase{"NoPrice", 'B', 5, "300", "0", 0, "Invalid price."},
        FillCase{"Future", 'B', 5, "300", "10.00", 1, "Trade cannot take place in the future."},
        FillCase{"BeforeOrder", 'B', 5, "300", "10.00", -601,
                 "Trade date/time must be more recent than order date/time."}),
    [](const testing::TestParamInfo<FillCase>& info) { return std::string(info.param.name); });

// Each argument is an entry of its own in the list, so spaces, quotes and slashes inside a value
// stay part of that value. The account here contains text that looks like another switch and must
// still come out as one argument.
TEST(DeskValumo, EachSwitchIsItsOwnArgument)
{
    COrderUpdateItem r;
    r.m_Side = 'B';
    r.m_Sym = QStringLiteral("BRK/B \"X\"");
    r.m_Qty = 1;
    r.m_LmtPrice = 25000;
    r.m_Acct = QStringLiteral("A/1 /Acct:EVIL");
    r.m_RecordId = 77;
    // The amount is the limit price of an order of quantity 1, written with four decimals; the
    // rate and the minimum have six. So 0.0125 becomes 0.012500 and 1 becomes 1.000000.
    const QStringList args = CDeskOrderView::ValumoArgs(r, QStringLiteral("STD"), 0.0125, 1);
    EXPECT_EQ(args, (QStringList{"/Side:B", "/Symbol:BRK/B \"X\"", "/Amount:25000.0000", "/Acct:A/1 /Acct:EVIL",
                                 "/RecID:77", "/CommName:STD", "/Rate:0.012500", "/MinAmt:1.000000"}));
    // With a quantity of 2 the limit is a price again and no amount, so the list is empty and
    // there is nothing to start the add-on with.
    r.m_Qty = 2;
    EXPECT_TRUE(CDeskOrderView::ValumoArgs(r, {}, 0, 0).isEmpty()) << "no dollar amount";
}

// The staging list subscribes the quotes of its open child orders: those listed at a refill, and
// a child order that comes later.
TEST_F(DeskFrameTest, TheStagingListSubscribesTheQuotesOfItsOpenChildOrders)
{
    StoreDay();
    for (const char* sym : {"XYZ", "QQQ", "DELL"})
        PutQuote(sym, 10);
    // StoreChild needs a message to fill for each child. Only the last is used again, to tell the
    // open window of its order.
    COrderUpdateMsg first, second, later;
    StoreChild(first, 31, "XYZ", 100);
    StoreChild(second, 32, "QQQ", 0); // filled: nothing to follow
    CDeskFrame* w = OpenFromMenu();
    ASSERT_NE(w, nullptr);
    // XYZ was in the cache when the window opened, so its key must be registered by the first fill
    // of the list, without any message.
    EXPECT_EQ(w->RegisteredQuoteKeys({QStringLiteral("XYZ")}).size(), 1);
    EXPECT_TRUE(w->RegisteredQuoteKeys({QStringLiteral("QQQ")}).isEmpty());
    COrderUpdateItem* record = StoreChild(later, 33, "DELL", 100);
    ASSERT_NE(record, nullptr);
    // DELL entered the cache after the list was filled. This call is what brings it to the window,
    // and the subscription has to follow at once.
    w->OnServerMessage(later, record);
    EXPECT_EQ(w->RegisteredQuoteKeys({QStringLiteral("DELL")}).size(), 1);
}

// A share class is asked for as root and class ("BRK@B"), not as a symbol of its own.
TEST_F(DeskFrameTest, TheChildOrdersQuotesSplitRootAndShareClass)
{
    StoreDay();
    PutQuote("BRK.B", 400);
    COrderUpdateMsg msg;
    // The order and the quote carry the symbol with a dot, "BRK.B". The window has to turn it into
    // the root BRK with the class B before asking.
    ASSERT_NE(StoreChild(msg, 41, "BRK.B", 100), nullptr);
    CDeskFrame* w = OpenFromMenu();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->RegisteredQuoteKeys({QStringLiteral("BRK")}), QStringList{QStringLiteral("BRK@B")});
    // The second argument false gives the subscription up. It is passed the dotted symbol and must
    // arrive at the same key, or the quote would stay subscribed for good.
    w->RequestQuote(QStringLiteral("BRK.B"), false);
    EXPECT_TRUE(w->RegisteredQuoteKeys({QStringLiteral("BRK")}).isEmpty()) << "the same key is given up";
}

// A column dragged right lands before the column it was dropped on; dragged left, in its place.
TEST_F(DeskFrameTest, AColumnMovedRightLandsBeforeTheDropColumn)
{
    CDeskFrame* w = OpenFromMenu();
    ASSERT_NE(w, nullptr);
    CDeskStageView& st = *w->StageView();
    CGridCtrl& g = st.Grid();
    const int third = st.GetColumnType(3), seventh = st.GetColumnType(7);
    // Worked through: when column 3 leaves, columns 4 to 6 move one place to the left. Dropped
    // before column 7, it lands at 6, and the column at 7 does not move.
    ASSERT_TRUE(g.MoveColumn(3, 7));
    EXPECT_EQ(st.GetColumnIndex(third), 6);
    EXPECT_EQ(st.GetColumnType(7), seventh);
    // The heading cell keeps its column type as item data. It has to travel with the column, or
    // the heading and the cells below it would disagree.
    EXPECT_EQ(int(g.GetItemData(0, 6)), third) << "the heading goes with it";
    const int moved = st.GetColumnType(7);
    // To the left the target is the place itself: the column from 7 lands at 3 and those from 3 to
    // 6 move right by one. So the first column, now at 6, ends up at 7.
    ASSERT_TRUE(g.MoveColumn(7, 3));
    EXPECT_EQ(st.GetColumnIndex(moved), 3);
    EXPECT_EQ(st.GetColumnIndex(third), 7);
}

// "Locate time" of a staged short sale edits with the time picker: F2 opens it at the staged time,
// Up steps the hour, Return writes it to the staged order and the desk file.
TEST_F(DeskFrameTest, TheLocateTimeEditsWithTheTimePickerByKeyboard)
{
    Store(21, "XYZ", 'T', 300, 300, 10.5);
    // This bit is the right to enter locates; the end of the test takes it away again to see the
    // cell change. It must be set before the list is built, since it decides which kind of cell a
    // row gets.
    Global().m_stationCfg.m_features[1] |= 1u << 6;
    CDeskFrame* w = OpenFromMenu();
    ASSERT_NE(w, nullptr);
    CDeskStageView& st = *w->StageView();
    CBaseCache& cache = Global().GetCache();
    st.Staging().SplitParentOrder(*cache.FindOrder(21), 1, 0, false, QStringLiteral("B1"));
    st.RefreshNow();
    ASSERT_EQ(st.RowCount(), 1);
    CDeskStageOrder* staged = st.RowAt(1)->staged;
    ASSERT_NE(staged, nullptr);
    staged->m_LocateTime = QStringLiteral("093000");
    cache.AnnounceDeskStageChange(staged);
    st.RefreshNow();
    const int col = st.GetColumnIndex(CDeskStageView::Col::ColLocateTime);
    ASSERT_GE(col, 0);
    CGridCtrl& g = st.Grid();
    // The cast succeeds only when the cell really is the date and time kind, so it tells the
    // picker cell from plain text.
    auto* cell = g.GetCellAs<CGridCellDateTime>(1, col);
    ASSERT_NE(cell, nullptr);
    EXPECT_FALSE(g.IsItemReadOnly(1, col));
    EXPECT_EQ(g.GetItemText(1, col), "09:30:00");
    EXPECT_EQ(QDateTime::fromSecsSinceEpoch(cell->GetTime()).time(), QTime(9, 30));
    g.SetFocusCell(1, col);
    g.GetWidget()->setFocus();
    KeyTo(g.GetWidget(), Qt::Key_F2);
    auto* picker = qobject_cast<QDateTimeEdit*>(g.GetEditWidget());
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->time(), QTime(9, 30));
    st.RefreshNow(); // a rebuild (another window's change) leaves the open picker alone
    // The pointer is used again below. If the refresh had closed or rebuilt the editor, it would
    // refer to a widget that is gone, so the test stops here in that case.
    ASSERT_EQ(g.GetEditWidget(), picker);
    // The picker starts on its hour section, so one step up turns 09:30 into 10:30 and leaves the
    // minutes alone.
    KeyTo(picker, Qt::Key_Up);
    KeyTo(picker, Qt::Key_Return);
    PumpEvents(20);
    st.RefreshNow();
    EXPECT_FALSE(g.IsEditing());
    // Read again from the row after the refresh, so the check looks at the order the list shows
    // now.
    staged = st.RowAt(1)->staged;
    EXPECT_EQ(staged->m_LocateTime, "103000");
    EXPECT_EQ(g.GetItemText(1, col), "10:30:00");
    QStringList lines;
    ASSERT_TRUE(DataFile::ReadLines(CBaseCache::DeskFile, 1023, lines));
    EXPECT_EQ(lines.filter(QStringLiteral("103000")).size(), 1) << "the desk file follows";
    // Without the locate right the cell is plain text, read-only.
    Global().m_stationCfg.m_features[1] &= ~(1u << 6);
    st.RefreshNow();
    EXPECT_EQ(g.GetCellAs<CGridCellDateTime>(1, col), nullptr);
    EXPECT_TRUE(g.IsItemReadOnly(1, col));
}

// The quote columns: the last price with its tick's sign when [General] "ShowLastTick" is set; the
// average price with [General] "AvgPricePrec" decimals.
TEST_F(DeskFrameTest, TheLastPriceShowsItsTickWhenTheSettingsAskForIt)
{
    auto quote = std::make_unique<CQuoteInfo>();
    quote->m_Symbol = QStringLiteral("IBM");
    quote->m_LastPrice = 150.5;
    quote->m_LastTick = 'U';
    quote->m_BidPrice = 150.4;
    quote->m_AskPrice = 150.6;
    Global().GetCache().AddQuoteInfo(QStringLiteral("IBM"), std::move(quote));
    StoreDay();
    CSettingsStore& settings = *Global().GetSettingsStore();
    const int precision = settings.m_AvgPricePrec;
    // Each pass opens a new window, so the settings of that pass apply from the first fill of the
    // list. The quote and the orders stay in the cache for both.
    for (bool show : {true, false}) {
        settings.m_ShowLastTick = show;
        settings.m_AvgPricePrec = show ? 2 : 4;
        CDeskFrame* w = OpenFromMenu();
        ASSERT_NE(w, nullptr);
        CDeskOrderView& v = *w->OrderView();
        const QString last = v.Grid().GetItemText(RowOfSym(v, "IBM"), v.GetColumnIndex(CDeskOrderView::Col::ColLast));
        // The last tick was up, which gives the sign "+ " in front of the price. Without the
        // setting the price must stand alone.
        EXPECT_EQ(last.startsWith(QLatin1String("+ ")), show) << last.toStdString();
        EXPECT_TRUE(last.endsWith(QLatin1String("150.50")) || last.endsWith(QLatin1String("150.5")))
            << last.toStdString();
        // IBM has no executions, so its average is zero and only the number of decimals is seen:
        // two in the first pass, four in the second.
        EXPECT_EQ(v.Grid().GetItemText(RowOfSym(v, "IBM"), v.GetColumnIndex(CDeskOrderView::Col::ColAvgExePrc)),
                  show ? "0.00" : "0.0000");
        // Closed without writing its section, so the second window does not start from the first
        // one's settings.
        w->CloseWithoutSaving();
        PumpEvents(20);
    }
    settings.m_ShowLastTick = true;
    settings.m_AvgPricePrec = precision;
}

// Link Windows "Start" from the menu; Escape ends the mode; Return on the order list still runs its
// double-click action.
TEST_F(DeskFrameTest, EscapeEndsLinkModeAndReturnStaysTheLists)
{
    CDeskFrame* w = OpenDay();
    ASSERT_NE(w, nullptr);
    CDeskOrderView& v = *w->OrderView();
    w->SendMessage(WM_COMMAND, ID_WINDOW_LINK_START, 0); // Link Windows "Start" of the menu
    ASSERT_TRUE(manager->IsLinkWindowsOn());
    // The cursor is only updated when the mouse moves over the list, so a move has to be sent
    // before each look at it, once with the mode on and once after Escape.
    auto moveOver = [&] {
        QMouseEvent move(QEvent::MouseMove, QPointF(20, 20), QPointF(20, 20), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(v.Grid().GetViewport(), &move);
    };
    moveOver();
    EXPECT_EQ(w->GetMainWindow()->cursor().shape(), Qt::PointingHandCursor) << "the link cursor";
    v.Grid().GetWidget()->setFocus();
    // Escape goes to the main window while the list has the focus, so the mode must end no matter
    // which of the window's parts is active.
    KeyTo(w->GetMainWindow(), Qt::Key_Escape);
    PumpEvents(10);
    EXPECT_FALSE(manager->IsLinkWindowsOn());
    moveOver();
    EXPECT_NE(w->GetMainWindow()->cursor().shape(), Qt::PointingHandCursor);

    v.Grid().SetFocusCell(RowOfSym(v, "IBM"), 0);
    bool asked = false;
    {
        ModalScript script;
        script.Then([&](const Modal& m) {
            // The dialog's type is noted before it is cancelled, as the pointer is of no use
            // afterwards. No split is made.
            asked = dynamic_cast<CDeskSplitDlg*>(m.wnd) != nullptr;
            m.End(IDCANCEL);
        });
        KeyTo(v.Grid().GetWidget(), Qt::Key_Return);
        PumpEvents(20);
    }
    EXPECT_TRUE(asked) << "Return opens Route/Split, the double-click action";
}

// The heading's window menu: "Actions", the list's "Filter", "View", "System" (Restore only for a
// minimised or maximised window), "Exit" and "Exit All".
TEST_F(DeskFrameTest, TheHeadingMenuOffersTheWindowsPopupsAndSystemCommands)
{
    CDeskFrame* w = OpenDay();
    ASSERT_NE(w, nullptr);
    QStringList top, all;
    // The handler is registered before the menu is shown, because a popup menu runs its own event
    // loop and ShowHeadingMenu returns only when it is closed.
    OnNextPopupMenu([&](QMenu* menu) {
        // Walks the menu and its submenus. The top level is collected twice, once in its own list
        // for an exact comparison and once in the list of everything, where a disabled item is
        // marked "(off)". A std::function is used because the lambda calls itself.
        std::function<void(QMenu*, bool)> walk = [&](QMenu* m, bool first) {
            for (QAction* a : m->actions()) {
                if (a->isSeparator()) continue;
                const QString text = a->text() + (a->isEnabled() ? QString() : QStringLiteral(" (off)"));
                if (first) top << text;
                all << text;
                if (a->menu()) walk(a->menu(), false);
            }
        };
        walk(menu, true);
        menu->close();
    });
    w->ShowHeadingMenu(QPoint(100, 100), w->OrderView()->m_filterCmds, CDeskOrderView::Col::ColSym);
    EXPECT_EQ(top, (QStringList{"Actions", "Filter", "View", "System", "Exit", "Exit All"}));
    // The window is neither minimised nor maximised, so Restore must be there but disabled. The
    // other entries must be enabled, since a marked name would not match.
    for (const char* item : {"Restore (off)", "Move", "Size", "Minimize", "Maximize", "Close", "Add/Edit Filter..."})
        EXPECT_TRUE(all.contains(QString::fromLatin1(item))) << item;
}

// The Menu key on the staging list opens its menu at the focus cell, as a right click would.
TEST_F(DeskFrameTest, TheMenuKeyOpensTheStagingMenuAtTheFocusCell)
{
    CDeskFrame* w = OpenDayWithTwoBatches();
    ASSERT_NE(w, nullptr);
    CDeskStageView& st = *w->StageView();
    ASSERT_EQ(st.RowCount(), 3);
    st.Grid().SetFocusCell(2, st.GetColumnIndex(CDeskStageView::Col::ColSym));
    // The expected place is worked out before the key is pressed, in screen coordinates, because
    // that is how a top-level menu reports its position.
    const QPoint focus = st.Grid().GetViewport()->mapToGlobal(st.Grid().GetCellRect(st.Grid().GetFocusCell().row,
                                                                                   st.Grid().GetFocusCell().col)
                                                                   .center());
    QStringList items;
    QPoint at;
    OnNextPopupMenu([&](QMenu* menu) {
        at = menu->pos();
        for (QAction* a : menu->actions())
            if (!a->isSeparator()) items << a->text();
        menu->close();
    });
    st.Grid().GetWidget()->setFocus();
    KeyTo(st.Grid().GetWidget(), Qt::Key_Menu);
    // An empty list means the handler never ran; the assert stops here because first() needs at
    // least one item.
    ASSERT_FALSE(items.isEmpty()) << "no menu came up";
    EXPECT_EQ(items.first(), QStringLiteral("Select Batch ID"));
    EXPECT_TRUE(items.contains(QStringLiteral("Delete Selected")));
    EXPECT_EQ(at, focus);
}

TEST_F(DeskFrameTest, TheDragTextCarriesTheParentWithTheDeskDefaults)
{
    StoreDay();
    Store(16, "GE", 'B', 500, 500, 12.5);
    CDeskFrame* w = OpenFromMenu();
    ASSERT_NE(w, nullptr);
    CDeskOrderView& v = *w->OrderView();
    v.Grid().SetFocusCell(RowOfSym(v, "GE"), 0);
    // The fields between the tildes are side, symbol, price, quantity, account, record id, forward
    // flag, time in force and destination. The account and the day order come from the parent, and
    // the destination is the default word since none was chosen.
    EXPECT_EQ(v.BuildDragText(), "_JUX~BUY~GE~12.5~500~ACC1~16~0~DAY~<Use Global Default>~");
    std::unique_ptr<QMimeData> data(v.MakeDragData());
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->text(), v.BuildDragText());
    // The staging defaults stand in for the parent's values; a parent without leaves is not dragged.
    w->StageView()->Staging().m_defaults.account = QStringLiteral("ACC9");
    // Both changes are seen in the next text: ACC1 becomes ACC9 and the flag after the id 16 turns
    // from 0 to 1. The other fields stay the parent's.
    w->StageView()->Staging().m_defaults.fwdDesk = true;
    EXPECT_EQ(v.BuildDragText(), "_JUX~BUY~GE~12.5~500~ACC9~16~1~DAY~<Use Global Default>~");
    // MSFT is filled and its row hidden, so the view is changed to all orders before the row gets
    // the focus.
    v.ViewBox().SetCurSel(1);
    v.SendMessage(WM_COMMAND, MAKEWPARAM(IdcDeskOrderView, CBN_SELCHANGE), 0);
    v.Grid().SetFocusCell(RowOfSym(v, "MSFT"), 0);
    EXPECT_EQ(v.MakeDragData(), nullptr);
}

// The dialog is filled in by a script and closed with its OK button, and then the window, the
// shared settings and the desktop file are each checked for their part of the result.
TEST_F(DeskFrameTest, TheSettingsDialogChoosesColumnsDefaultsAndTheDeskOptions)
{
    CDeskFrame* w = OpenDay();
    ASSERT_NE(w, nullptr);
    CSettingsStore& store = *Global().GetSettingsStore();
    store.m_DeskDragQty = 0;
    ModalScript script;
    script.Then([&](const Modal& m) {
        auto* dlg = dynamic_cast<CDeskDisplayDlg*>(m.wnd);
        ASSERT_NE(dlg, nullptr);
        CCheckListBox& orders = dlg->OrderList();
        CCheckListBox& stage = dlg->StageList();
        EXPECT_EQ(orders.GetCount(), CDeskOrderView::ColumnCount);
        EXPECT_EQ(stage.GetCount(), CDeskStageView::ColumnCount - 1) << "the hidden \"S\" is not offered";
        EXPECT_EQ(orders.GetText(0), "Side");
        // Clearing does not leave a list without columns: the first entry of the order list and
        // the first two of the staging list stay checked.
        dlg->SendMessage(WM_COMMAND, IdcDeskOrderColsClear, 0);
        dlg->SendMessage(WM_COMMAND, IdcDeskStageColsClear, 0);
        for (int i = 0; i < orders.GetCount(); ++i)
            EXPECT_EQ(orders.GetCheck(i), i < 1 ? 1 : 0);
        for (int i = 0; i < stage.GetCount(); ++i)
            EXPECT_EQ(stage.GetCheck(i), i < 2 ? 1 : 0);
        // "Staged Qty" was hidden: checked, it comes back 60 wide.
        for (int i = 0; i < orders.GetCount(); ++i)
            if (int(orders.GetItemData(i)) == OCol::ColStagedQty || int(orders.GetItemData(i)) == OCol::ColQty)
                orders.SetCheck(i, 1);
        // The texts and selections set from here on count only once OK is pressed; they are
        // checked after the dialog has closed.
        dlg->SetDlgItemText(int(IdcDeskDefDest), QStringLiteral("NSDQ"));
        dlg->SetDlgItemText(int(IdcDeskDefAccount), QStringLiteral("ACC1"));
        dlg->GetDlgItemAs<CComboBox>(IdcDeskDoubleClick)->SetCurSel(6);
        dlg->GetDlgItemAs<CComboBox>(IdcDeskDragQty)->SetCurSel(1);
        dlg->CheckDlgButton(int(IdcDeskEnforceQty), BST_CHECKED);
        // Space on the focused button presses it as a user would, so the dialog ends by its normal
        // path and the values are taken over.
        KeyTo(dlg->GetDlgItem(IDOK)->GetWidget(), Qt::Key_Space);
    });
    w->SendMessage(WM_COMMAND, IdcDeskSettings, 0);
    ASSERT_TRUE(script.Done());
    CDeskOrderView& v = *w->OrderView();
    EXPECT_EQ(v.Grid().GetColumnWidth(v.GetColumnIndex(OCol::ColStagedQty)), CDeskDisplayDlg::ShownWidth);
    // The quantity column was unchecked by Clear and checked again in the same visit, so it ends
    // at 60. The symbol column was unchecked and stayed so, which gives it width 0.
    EXPECT_EQ(v.Grid().GetColumnWidth(v.GetColumnIndex(OCol::ColQty)), 60);
    EXPECT_EQ(v.Grid().GetColumnWidth(v.GetColumnIndex(OCol::ColSym)), 0);
    EXPECT_GT(v.Grid().GetColumnWidth(v.GetColumnIndex(OCol::ColSide)), 0);
    CDeskStageView& st = *w->StageView();
    EXPECT_EQ(st.Grid().GetColumnWidth(st.GetColumnIndex(CDeskStageView::Col::ColS)), 0);
    EXPECT_GT(st.Grid().GetColumnWidth(st.GetColumnIndex(CDeskStageView::Col::ColQty)), 0);
    EXPECT_EQ(st.StagingDefaults().dest, "NSDQ");
    EXPECT_EQ(st.StagingDefaults().account, "ACC1");
    EXPECT_EQ(w->m_doubleClickAction, 6);
    EXPECT_EQ(store.m_DeskDragQty, 1);
    EXPECT_TRUE(store.m_DeskEnforceQty);
    // The drag quantity is an option of all desk windows and has a section of its own, written
    // when the dialog is accepted and not when the window closes.
    EXPECT_EQ(Ini::ReadString(QStringLiteral("OES-Desk"), QStringLiteral("DragQty"), {}, Global().m_desktopFile), "1");
    // Both values live in the shared settings store, so they are put back for the tests that
    // follow.
    store.m_DeskEnforceQty = false;
    store.m_DeskDragQty = 0;
}

// In Chinese the split defaults' "keep" words are shown in Chinese and kept in English.
TEST_F(DeskFrameTest, TheSettingsDialogShowsTheKeepWordsInTheLanguage)
{
    CDeskFrame* w = OpenDay();
    ASSERT_NE(w, nullptr);
    // The language is changed after the window is open. The dialog is created later and so takes
    // its texts from the new language.
    ASSERT_TRUE(LoadTestLanguage(true));
    ModalScript script;
    script.Then([&](const Modal& m) {
        auto* dlg = dynamic_cast<CDeskDisplayDlg*>(m.wnd);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->GetDlgItemText(int(IdcDeskDefAccount)), QString::fromUtf16(u"<使用原账户>"));
        EXPECT_EQ(dlg->GetDlgItemText(int(IdcDeskDefDest)), QString::fromUtf16(u"<使用全局默认>"));
        EXPECT_EQ(dlg->GetDlgItemAs<CComboBox>(IdcDeskDragQty)->GetLBText(0), QString::fromUtf16(u"二级行情默认"));
        // The times in force as the order windows list them, then the keep word.
        CComboBox* tifs = dlg->GetDlgItemAs<CComboBox>(IdcDeskDefTif);
        ASSERT_NE(tifs, nullptr);
        QStringList offered;
        for (int i = 0; i < tifs->GetCount(); ++i)
            offered << tifs->GetLBText(i);
        // The day order first, in the language.
        EXPECT_EQ(offered.mid(1, 7), QStringList({"OPG", "IOC", "GTC", "GTX", "EXT", "NOW", "FOK"}));
        EXPECT_EQ(offered.size(), 9);
        // The code is typed in English while the dialog is in Chinese, and it must be accepted and
        // kept as the code.
        dlg->SetDlgItemText(int(IdcDeskDefTif), QStringLiteral("DAY"));
        KeyTo(dlg->GetDlgItem(IDOK)->GetWidget(), Qt::Key_Space);
    });
    w->SendMessage(WM_COMMAND, IdcDeskSettings, 0);
    ASSERT_TRUE(script.Done());
    ASSERT_TRUE(LoadTestLanguage(false));
    // The kept values must be the program's own constants and not the Chinese words shown in the
    // dialog, because the split compares them with these constants.
    const CDeskStaging::Defaults& d = w->StageView()->StagingDefaults();
    EXPECT_EQ(d.account, CDeskStaging::KeepAccount);
    EXPECT_EQ(d.price, CDeskStaging::KeepPrice);
    EXPECT_EQ(d.dest, CDeskStaging::GlobalDest);
    EXPECT_EQ(d.tif, "DAY");
}

// The split defaults' price list and the staging list's price choices show the price words in the
// language; the default picked is kept as its code.
TEST_F(DeskFrameTest, TheDefaultPriceWordsAreShownInTheLanguageAndKeptAsCodes)
{
    // An assert may leave the test while Chinese is loaded. The scope exit loads English again on
    // every path, since the language is shared by all tests.
    const ScopeExit english([] { LoadTestLanguage(false); });
    CDeskFrame* w = OpenDaySplit(11, 1);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(LoadTestLanguage(true));
    const QString mkt = LoadResString(IDS_PRICE_MKT);
    ASSERT_EQ(mkt, QString::fromUtf8("市价"));
    ModalScript script;
    script.Then([&](const Modal& m) {
        auto* dlg = dynamic_cast<CDeskDisplayDlg*>(m.wnd);
        ASSERT_NE(dlg, nullptr);
        CComboBox* prices = dlg->GetDlgItemAs<CComboBox>(IdcDeskDefPrice);
        ASSERT_NE(prices, nullptr);
        // The list is searched for the translated word, and the English code must be absent. A
        // list with both would let the user pick two entries of the same meaning.
        EXPECT_GE(prices->FindStringExact(-1, mkt), 0);
        EXPECT_LT(prices->FindStringExact(-1, QStringLiteral("MKT CLO")), 0);
        prices->SetCurSel(prices->FindStringExact(-1, mkt));
        KeyTo(dlg->GetDlgItem(IDOK)->GetWidget(), Qt::Key_Space);
    });
    w->SendMessage(WM_COMMAND, IdcDeskSettings, 0);
    ASSERT_TRUE(script.Done());
    EXPECT_EQ(w->StageView()->StagingDefaults().price, "MKT");
    CDeskStageView& st = *w->StageView();
    // The cells take their choices when the list is built, which was before the language changed,
    // so it is refreshed first.
    st.RefreshNow();
    ASSERT_GE(st.RowCount(), 1);
    const QStringList offered = st.Grid().GetOptions(1, st.GetColumnIndex(CDeskStageView::Col::ColPrice));
    EXPECT_TRUE(offered.contains(mkt)) << offered.join(u'|').toStdString();
    EXPECT_FALSE(offered.contains(QStringLiteral("MKT")));
}

// The TIF cells and the staging list's TIF choices show a day order in the language; a staged
// order edited to the day word, and a filter from a TIF cell, keep the day code.
TEST_F(DeskFrameTest, TheTifCellsShowTheDayWordAndKeepTheDayCode)
{
    // Runs the same steps in each language on a fresh window. What is shown differs, but the
    // staged order, its line in the file and the filter must work with the same code.
    const ScopeExit english([] { LoadTestLanguage(false); });
    for (const TestLanguageDay& l : kTestLanguageDays) {
        SCOPED_TRACE(l.chinese ? "Chinese" : "English");
        const QString day = QString::fromUtf16(l.day);
        ASSERT_TRUE(LoadTestLanguage(l.chinese));
        CDeskFrame* w = OpenDaySplit(11, 2);
        ASSERT_NE(w, nullptr);
        CDeskOrderView& orders = *w->OrderView();
        const int ibm = RowOfSym(orders, "IBM");
        ASSERT_GT(ibm, 0);
        EXPECT_EQ(orders.Grid().GetItemText(ibm, orders.GetColumnIndex(CDeskOrderView::Col::ColTif)), day);
        CDeskStageView& st = *w->StageView();
        ASSERT_EQ(st.RowCount(), 2);
        const int tif = st.GetColumnIndex(CDeskStageView::Col::ColTif);
        ASSERT_GE(tif, 0);
        EXPECT_EQ(st.Grid().GetItemText(1, tif), day);
        const QStringList choices = st.Grid().GetOptions(1, tif);
        ASSERT_FALSE(choices.isEmpty());
        EXPECT_EQ(choices.first(), day);
        EXPECT_TRUE(choices.contains(QStringLiteral("GTC")));
        // GTC, then the day word again: the staged order and its desk-file line are a day order's.
        st.Grid().SetFocusCell(1, tif);
        // The cell is moved to another value first, so that entering the day word is a real change
        // and has to be translated back into 'D'.
        st.Grid().EditCellText(1, tif, QStringLiteral("GTC"));
        st.RefreshNow();
        ASSERT_EQ(st.RowAt(1)->staged->m_Tif, 'G');
        st.Grid().EditCellText(1, tif, day);
        st.RefreshNow();
        CDeskStageOrder* staged = st.RowAt(1)->staged;
        EXPECT_EQ(staged->m_Tif, 'D');
        CDeskStageOrder back;
        // The line is parsed again to show that the file holds the code. With the translated word
        // in it, the file could not be read after a change of language.
        ASSERT_TRUE(back.ParseText(staged->FileLine()));
        EXPECT_EQ(back.m_Tif, 'D');
        // A filter from the TIF cell keeps both day orders.
        st.AddReplaceFilter(1, tif);
        EXPECT_TRUE(st.RowAt(1)->visible);
        EXPECT_TRUE(st.RowAt(2)->visible);
        // The staged children belong to the cache and outlive the window. They are deleted here so
        // that the next pass counts its own two rows and nothing else.
        w->CloseWithoutSaving();
        PumpEvents(20);
        CBaseCache::CDeskStageBatch batch(Global().GetCache());
        for (CDeskStageOrder* s : Global().GetCache().DeskStageOrders())
            Global().GetCache().DeleteDeskStageOrder(s);
    }
}

// A market order's price cell shows the market word in the language; a filter made from it keeps
// the market code and so the market order only.
TEST_F(DeskFrameTest, AFilterFromAMarketPriceCellKeepsTheMarketOrders)
{
    const ScopeExit english([] { LoadTestLanguage(false); });
    StoreDay();
    // A limit of 0 makes this a market order, the only one among the desk's open orders. ORCL is
    // at the market too, but it is not the desk's.
    Store(18, "GE", 'B', 100, 100, 0);
    for (const bool chinese : {false, true}) {
        SCOPED_TRACE(chinese ? "Chinese" : "English");
        ASSERT_TRUE(LoadTestLanguage(chinese));
        CDeskFrame* w = OpenFromMenu();
        ASSERT_NE(w, nullptr);
        CDeskOrderView& v = *w->OrderView();
        ASSERT_EQ(v.ShownRecords().size(), 3u);
        const int ge = RowOfSym(v, "GE");
        ASSERT_GT(ge, 0);
        const int price = v.GetColumnIndex(OCol::ColPrice);
        EXPECT_EQ(v.Grid().GetItemText(ge, price), chinese ? QString::fromUtf8("市价") : QStringLiteral("MKT"));
        // The filter is made from the translated word in the cell. If the word itself were kept as
        // the condition, it would match no order, as the record holds a price type.
        v.AddReplaceFilter(ge, price);
        ASSERT_EQ(v.ShownRecords().size(), 1u);
        EXPECT_EQ(v.ShownRecords().front()->m_Sym, "GE");
        // The filter belongs to the window and is not saved, so the second pass starts with three
        // orders again.
        w->CloseWithoutSaving();
        PumpEvents(20);
    }
}

// A desk of 1,000 parents with 10 staged children each: a split of one parent rebuilds the staging
// list and one parent's update reaches the window. The times are printed for a look; their goals
// are bench/DeskBench's.
TEST_F(DeskFrameTest, ASplitOnALargeDeskRefreshesTheWholeWindow)
{
    constexpr int parents = 1000;
    for (int i = 0; i < parents; ++i)
        Store(1000 + i, "IBM", 'B', 10000, 10000, 150);
    // Built without a window, because the parents are split before one is opened. Its defaults are
    // its own; a destination is set so that the children have one.
    CDeskStaging staging(nullptr);
    staging.m_defaults.dest = QStringLiteral("NSDQ");
    {
        CBaseCache::CDeskStageBatch batch(Global().GetCache());
        // Starts at 1 and leaves the first parent unsplit, which gives 999 x 10 = 9990 rows at the
        // opening. That parent is kept for the timed split, which brings the list to 10000.
        for (int i = 1; i < parents; ++i)
            staging.SplitParentOrder(*Global().GetCache().FindOrder(1000 + i), 10, 0, false, QString());
    }
    QElapsedTimer timer;
    timer.start();
    CDeskFrame* w = OpenFromMenu();
    ASSERT_NE(w, nullptr);
    w->StageView()->RefreshNow();
    const qint64 openMs = timer.elapsed();
    ASSERT_EQ(w->StageView()->RowCount(), (parents - 1) * 10);
    timer.restart();
    w->StageView()->Staging().SplitParentOrder(*Global().GetCache().FindOrder(1000), 10, 0, false, QString());
    const qint64 splitMs = timer.elapsed();
    w->StageView()->RefreshNow();
    // The timer is not restarted after the split, so it holds both times by now and the split's
    // share is taken off.
    const qint64 refreshMs = timer.elapsed() - splitMs;
    EXPECT_EQ(w->StageView()->RowCount(), parents * 10);
    COrderUpdateMsg update;
    OrderEntryOps().FillOrderUpdateMsg(update, *Global().GetCache().FindOrder(1500));
    // A changed parent, not a new one: the message only has to pass through the window, and the
    // number of staged rows must stay the same.
    update.m_Action = 'C';
    timer.restart();
    w->OnServerMessage(update, Global().GetCache().FindOrder(1500));
    const qint64 updateMs = timer.elapsed();
    std::printf("desk of %d x 10: open %lld ms, split %lld ms (desk file included), window refresh %lld ms, "
                "parent update %lld ms\n",
                parents, qint64(openMs), qint64(splitMs), qint64(refreshMs), qint64(updateMs));
    EXPECT_EQ(w->StageView()->RowCount(), parents * 10);
}

#if ORVIX_PICTURES
TEST_F(DeskFrameTest, Screenshots)
{
    const QString dir = qEnvironmentVariable("ORVIX_SCREENSHOT_DIR");
    InEachLanguage([&](bool chinese, const QString& lang) {
        // Creates the dialog from its template, shows it long enough to be painted, saves the
        // picture and destroys it again. The values of the dialog must be set before the call,
        // since its fields are filled from them on the way.
        auto grab = [&](CDialog& dlg, UINT templateId, const char* name) {
            ASSERT_TRUE(dlg.Create(templateId, frame));
            dlg.OnInitDialog();
            dlg.GetWidget()->show();
            PumpEvents(50);
            EXPECT_TRUE(
                dlg.GetWidget()->grab().save(dir + QStringLiteral("/desk_%1_%2.png").arg(QLatin1String(name), lang)));
            dlg.DestroyWindow();
        };
        CDeskSplitDlg split(frame);
        split.m_values.batchId = QStringLiteral("TRADER_ACC1_1218093000_1");
        grab(split, CDeskSplitDlg::TemplateId, "split");
        CDeskDisplayDlg settings(frame);
        // A desk window normally hands these over. Here there is none, so the default columns and
        // the two functions that name them are given directly, or the lists would have nothing to
        // show.
        settings.m_values.orderColumns = DeskList::DefaultColumns(CDeskOrderView::DefaultWidths);
        settings.m_values.stageColumns = DeskList::DefaultColumns(CDeskStageView::DefaultWidths);
        settings.m_orderHeading = &CDeskOrderView::Heading;
        settings.m_stageHeading = &CDeskStageView::Heading;
        grab(settings, CDeskDisplayDlg::TemplateId, "settings");
        COrderUpdateItem parent;
        parent.m_Sym = QStringLiteral("IBM");
        parent.m_Side = 'B';
        parent.m_LvsQty = 1000;
        parent.m_LmtPrice = 150.25;
        parent.m_Dest = QStringLiteral("DESK");
        CDeskQuickFillDlg fill(parent, frame);
        fill.m_serverTime = QDateTime::currentSecsSinceEpoch();
        fill.m_dests = {QStringLiteral("DESK"), QStringLiteral("NSDQ")};
        grab(fill, CDeskQuickFillDlg::TemplateId, "quickfill");
        // The window with a staged short sale's "Locate time" picker open.
        if (!chinese) {
            // Done in one pass only, because the order, its staged children and the feature bit
            // stay for the other language. Storing and splitting again would add more rows.
            Store(21, "XYZ", 'T', 300, 300, 10.5);
            Global().m_stationCfg.m_features[1] |= 1u << 6;
        }
        CDeskFrame* w = OpenFromMenu();
        ASSERT_NE(w, nullptr);
        CDeskStageView& st = *w->StageView();
        if (!chinese)
            st.Staging().SplitParentOrder(*Global().GetCache().FindOrder(21), 2, 0, false, QStringLiteral("B1"));
        // The locate columns are given a width so that they show in the picture; the range runs by
        // column type and not by position.
        DeskList::Columns columns = st.GetColumns();
        for (CJuxColumn& c : columns)
            if (c.m_nId >= CDeskStageView::Col::ColLocateBrkr && c.m_nId <= CDeskStageView::Col::ColInst)
                c.m_nWidth = 80;
        st.SetupColumns(columns);
        st.RefreshNow();
        const int col = st.GetColumnIndex(CDeskStageView::Col::ColLocateTime);
        st.Grid().EnsureVisible(1, col);
        st.Grid().SetFocusCell(1, col);
        st.Grid().GetWidget()->setFocus();
        KeyTo(st.Grid().GetWidget(), Qt::Key_F2);
        PumpEvents(50);
        EXPECT_TRUE(w->GetMainWindow()->grab().save(dir + QStringLiteral("/desk_locatetime_%1.png").arg(lang)));
        // Escape leaves the editor without a change, so the window is closed with no edit in
        // progress.
        KeyTo(st.Grid().GetEditWidget(), Qt::Key_Escape);
        w->CloseWithoutSaving();
        PumpEvents(20);
    });
    Global().m_stationCfg.m_features[1] &= ~(1u << 6);
}
#endif

} // namespace

namespace {

// A filtered column's heading is marked (0xC67200) until its condition goes; a right-button drag
// on a heading moves the window by the mouse's offset.
TEST_F(DeskFrameTest, AFilteredHeadingIsMarkedAndARightDragOnAHeadingMovesTheWindow)
{
    CDeskFrame* w = OpenDayWithASell();
    ASSERT_NE(w, nullptr);
    CDeskStageView& st = *w->StageView();
    st.Staging().SplitParentOrder(*Global().GetCache().FindOrder(17), 1, 0, false, QStringLiteral("B2"));
    st.RefreshNow();
    ASSERT_EQ(st.RowCount(), 1);
    const int symCol = st.GetColumnIndex(CDeskStageView::Col::ColSym);
    const int qtyCol = st.GetColumnIndex(CDeskStageView::Col::ColQty);
    // The constant is used for the comparisons that something is not marked, and the number itself
    // once below, so a change of the constant is noticed.
    constexpr COLORREF marked = CDeskFilterCommands::FilteredHeadingBack;
    EXPECT_NE(st.Grid().GetItemBkColour(0, symCol), marked);
    st.Grid().SetFocusCell(1, symCol);
    w->SendMessage(WM_COMMAND, IdcDeskStageAddFilter, 0);
    EXPECT_EQ(st.Grid().GetItemBkColour(0, symCol), COLORREF(0xC67200));
    EXPECT_NE(st.Grid().GetItemBkColour(0, qtyCol), marked);
    // The condition is removed by column type through the same commands the menu uses, and the
    // heading must lose its mark without an explicit refresh.
    st.m_filterCmds.Remove(CDeskStageView::Col::ColSym);
    EXPECT_NE(st.Grid().GetItemBkColour(0, symCol), marked);

    QWidget* window = w->GetMainWindow();
    ASSERT_NE(window, nullptr);
    QWidget* viewport = st.Grid().GetViewport();
    const QPoint at = st.Grid().GetCellRect(0, qtyCol).center();
    const QPoint before = window->frameGeometry().topLeft();
    // The global position is worked out from the viewport at the moment of each event. Once the
    // window has moved, the same local point is another point on the screen, so these events
    // cannot be prepared in advance.
    auto mouse = [&](QEvent::Type type, QPoint local, Qt::MouseButtons buttons) {
        QMouseEvent e(type, QPointF(local), QPointF(viewport->mapToGlobal(local)), Qt::RightButton, buttons,
                      Qt::NoModifier);
        QApplication::sendEvent(viewport, &e);
    };
    // The three events form one drag: the press gives the starting point, the move the offset, and
    // the release has no button left. The window must end at its old corner plus 40 and 25, not at
    // the mouse.
    mouse(QEvent::MouseButtonPress, at, Qt::RightButton);
    mouse(QEvent::MouseMove, at + QPoint(40, 25), Qt::RightButton);
    mouse(QEvent::MouseButtonRelease, at + QPoint(40, 25), Qt::NoButton);
    EXPECT_EQ(window->frameGeometry().topLeft(), before + QPoint(40, 25));
}

// "Select Batch ID" from the keyboard: the focus walks to a "Batch ID" cell and the command
// selects that batch's rows, hidden ones included, and no other.
TEST_F(DeskFrameTest, SelectBatchIdSelectsTheFocusedBatchFromTheKeyboard)
{
    CDeskFrame* w = OpenDayWithTwoBatches();
    ASSERT_NE(w, nullptr);
    CDeskStageView& st = *w->StageView();
    ASSERT_EQ(st.RowCount(), 3);
    const int batchCol = st.GetColumnIndex(CDeskStageView::Col::ColBatchId);
    ASSERT_GE(batchCol, 0);
    st.Grid().SetColumnWidth(batchCol, 60); // hidden by default; shown for the walk
    // Any row of the batch will do; the loop ends with the last one.
    int b1 = -1;
    for (int row = 1; row <= 3; ++row)
        if (st.RowAt(row)->staged->m_BatchId == "B1") b1 = row;
    // Column 0 is the start of the walk, and from there the focused batch must read as empty even
    // though the row belongs to B1.
    st.Grid().SetFocusCell(b1, 0);
    EXPECT_TRUE(st.FocusedBatchId().isEmpty()); // not in the Batch ID column
    QWidget* grid = st.Grid().GetWidget();
    grid->setFocus();
    // One press for each column from 0 on. The assert that follows makes sure the walk ended in
    // the right column, as the command takes its batch from the focused cell.
    for (int i = 0; i < batchCol; ++i)
        KeyTo(grid, Qt::Key_Right);
    ASSERT_EQ(st.Grid().GetFocusCell().col, batchCol);
    EXPECT_EQ(st.FocusedBatchId(), "B1");
    w->SendMessage(WM_COMMAND, DeskStageIds::IdcDeskSelectBatch, 0);
    // The comparison works in both directions: rows of B1 must be selected and the row of B2 must
    // not be. Column 0 is enough to look at, as it lies outside the column that had the focus.
    for (int row = 1; row <= 3; ++row)
        EXPECT_EQ(st.Grid().IsCellSelected(row, 0), st.RowAt(row)->staged->m_BatchId == "B1") << row;
}

// The worked marking and a manual fill name the desk window as the one asking, so that a refusal
// comes back to it.
TEST_F(DeskFrameTest, TheWorkedMarkAndAManualFillNameTheDeskWindow)
{
    Store(32, "IBM", 'B', 1000, 1000, 101.25);
    CDeskFrame* w = OpenFromMenu();
    ASSERT_NE(w, nullptr);
    // The requests go into this pair of sockets, where the test can read them back as a server
    // would.
    SocketPair server;
    Global().m_pDataSocket = server.raw;
    // Declared after the socket pair and so run before it is destroyed. The global pointer is
    // never left pointing to a closed socket, even when an assert ends the test early.
    const auto unplug = qScopeGuard([] { Global().m_pDataSocket = nullptr; });
    const COrderUpdateItem* record = Global().GetCache().FindOrder(32);
    ASSERT_NE(record, nullptr);
    CDeskStaging& staging = w->StageView()->Staging();
    ASSERT_TRUE(staging.MarkWorked(*record));
    CDeskStaging::ManualFill fill;
    fill.qty = 300;
    fill.price = 101.25;
    fill.tradeTime = QStringLiteral("093000");
    ASSERT_TRUE(staging.SendManualFill(*record, fill));
    // Requests only the server reads: decoded here as it decodes them.
    auto marks = server.Sent(MsgTypes::OrderMaintRqstMsg);
    ASSERT_EQ(marks.size(), 1u);
    COrderMaintRqstMsg mark;
    // The raw message is taken over first and decoded afterwards; the fields hold nothing of use
    // before Decode has succeeded.
    mark.TakeFrom(*marks.front());
    ASSERT_TRUE(mark.Decode());
    // The window's receiver id travels with the request, which is how an answer from the server
    // can be led back to this window.
    EXPECT_EQ(mark.m_SourceThreadId, w->ReceiverId());
    EXPECT_NE(mark.m_Flags & CDeskStaging::FlagWorked, 0);
    auto fills = server.Sent(MsgTypes::TradeMaintRqstMsg);
    ASSERT_EQ(fills.size(), 1u);
    CTradeMaintRqstMsg trade;
    trade.TakeFrom(*fills.front());
    ASSERT_TRUE(trade.Decode());
    EXPECT_EQ(trade.m_SourceThreadId, w->ReceiverId());
    EXPECT_EQ(trade.m_Qty, 300);
    // The message carries what stays open after the fill: 1000 - 300 = 700.
    EXPECT_EQ(trade.m_LvsQty, 700);
    EXPECT_EQ(trade.m_OrderRecordId, 32);
}

// A Level II window of the test's own: the desk values that reach it.
class DeskLevelTwoProbe : public CBaseFrame {
public:
    // Takes the type number of the Level II window, under which the test registers this class with
    // the application.
    DeskLevelTwoProbe() { m_nWindowType = 102; }
    void TakeOpenValues(const CWindowOpenArgs& args, bool afterFirstUpdate) override
    {
        // The values can be handed over a second time after the first update. Only the first
        // hand-over is recorded, so the test sees what the command itself passed.
        if (afterFirstUpdate) return;
        s_symbol = args.symbol;
        s_record = args.record;
        // The values are copied, because args.desk is a pointer that need not outlive the call. An
        // empty optional records that no desk values came along.
        s_desk = args.desk ? std::optional<CDeskWorkValues>(*args.desk) : std::nullopt;
    }
    // Static, since the application creates the window and the test never gets hold of it. The
    // members therefore keep their content from one case to the next.
    static inline QString s_symbol;
    // Kept for comparison only and never dereferenced, so it does no harm if the record is gone
    // later.
    static inline const void* s_record = nullptr;
    static inline std::optional<CDeskWorkValues> s_desk;
};

// "Level II..." on a desk order hands the Level II window the order with the desk's account, TIF,
// price, destination (none for the global default) and forward flag, each the parent's own where
// the default keeps it.
TEST_F(DeskFrameTest, LevelTwoOnADeskOrderTakesTheDesksValues)
{
    // From here on the program opens the probe wherever it would open a window of type 102. It has
    // to be registered before the command is sent.
    app.RegisterWindowKind(102, [] { return new DeskLevelTwoProbe; });
    Store(31, "IBM", 'B', 500, 500, 101.25);
    CDeskFrame* w = OpenFromMenu();
    ASSERT_NE(w, nullptr);
    CDeskOrderView& v = *w->OrderView();
    int row = -1;
    for (int r = 1; r <= v.DataRowCount(); ++r)
        if (v.RecordOfRow(r) && v.RecordOfRow(r)->m_RecordId == 31) row = r;
    ASSERT_GT(row, 0);
    struct Case {
        CDeskStaging::Defaults defaults;
        CDeskWorkValues expected;
    };
    // The first case holds the words that mean "keep the parent's own", the second one holds real
    // values in every field. Together they show for each field both where the default wins and
    // where it gives way.
    CDeskStaging::Defaults keep;
    keep.account = CDeskStaging::KeepAccount;
    keep.tif = CDeskStaging::KeepTif;
    keep.price = CDeskStaging::KeepPrice;
    keep.dest = CDeskStaging::GlobalDest;
    keep.fwdDesk = false;
    CDeskStaging::Defaults own;
    own.account = QStringLiteral("ACC2");
    own.tif = QStringLiteral("GTC");
    own.price = QStringLiteral("(Bid)");
    own.dest = QStringLiteral("NSDQ");
    own.fwdDesk = true;
    const COrderUpdateItem* record = v.RecordOfRow(row);
    // The first expectation is built from the order itself: its account, the day order's text and
    // its limit price as text, with an empty destination for the global default. The second
    // repeats the desk's defaults word for word.
    const Case cases[] = {
        {keep, {false, QStringLiteral("ACC1"), GetTifText(u'D'), OrderRecordOps::FormatOrderPrice(*record), QString()}},
        {own, {true, QStringLiteral("ACC2"), QStringLiteral("GTC"), QStringLiteral("(Bid)"), QStringLiteral("NSDQ")}},
    };
    for (const Case& c : cases) {
        // Cleared before each command, or a second command that opened nothing would pass on the
        // values left by the first.
        DeskLevelTwoProbe::s_desk.reset();
        w->StageView()->Staging().m_defaults = c.defaults;
        v.Grid().SetFocusCell(row, 0);
        w->SendMessage(WM_COMMAND, IdcDeskLevelTwo, 0);
        PumpEvents(20);
        EXPECT_EQ(DeskLevelTwoProbe::s_symbol, "IBM");
        EXPECT_EQ(DeskLevelTwoProbe::s_record, record);
        ASSERT_TRUE(DeskLevelTwoProbe::s_desk.has_value()) << c.expected.account.toStdString();
        const CDeskWorkValues& got = *DeskLevelTwoProbe::s_desk;
        EXPECT_EQ(got.forward, c.expected.forward);
        EXPECT_EQ(got.account, c.expected.account);
        EXPECT_EQ(got.tif, c.expected.tif);
        EXPECT_EQ(got.price, c.expected.price);
        EXPECT_EQ(got.destination, c.expected.destination);
    }
}

// An option desk order opens the options order window, from "Level I..." and "Level II..." alike.
TEST_F(DeskFrameTest, AnOptionDeskOrderOpensTheOptionsOrderWindow)
{
    // Built by hand, since Store makes equity orders only. The instrument 'O' has to be given in
    // the record as well as in the call to UpdateOrder.
    COrderUpdateItem o;
    o.m_RecordId = 21;
    o.m_Acct = QStringLiteral("ACC1");
    o.m_Sym = QStringLiteral("IBM 261218C150");
    o.m_Side = 'B';
    o.m_Qty = o.m_LvsQty = 10;
    o.m_PriceType = 5;
    o.m_LmtPrice = 2.5;
    o.m_Tif = 'D';
    o.m_Dest = QStringLiteral("DESK");
    o.m_OrderTime = QStringLiteral("20261218093000");
    o.m_Instrument = 'O';
    COrderUpdateMsg msg;
    OrderEntryOps().FillOrderUpdateMsg(msg, o);
    msg.m_Action = 'A';
    Global().m_stationCfg.m_features[0] |= 1u << 20; // options trading
    CBaseCache& cache = Global().GetCache();
    // The two destinations from SetUp are for equities. An option order needs a DESK route of its
    // own instrument to be taken for a desk order.
    auto route = MakeOwned<CPropDestItemEx>();
    route->m_Dest = route->m_RealDest = QStringLiteral("DESK");
    route->m_Instrument = 'O';
    route->m_Type = 'R';
    cache.m_destProperties.push_back(std::move(route));
    ASSERT_NE(cache.UpdateOrder(msg, 'O'), nullptr);
    CDeskFrame* w = OpenFromMenu();
    ASSERT_NE(w, nullptr);
    CDeskOrderView& v = *w->OrderView();
    int row = -1;
    for (int r = 1; r <= v.DataRowCount(); ++r)
        if (v.RecordOfRow(r) && v.RecordOfRow(r)->m_RecordId == 21) row = r;
    ASSERT_GT(row, 0);
    // Counts the open windows of a type over the whole application.
    auto framesOf = [](int type) {
        int n = 0;
        for (CBaseFrame* f : Global().m_allFrames)
            n += f->WindowType() == type ? 1 : 0;
        return n;
    };
    for (UINT command : {IdcDeskLevelOne, IdcDeskLevelTwo}) {
        // The counts are taken anew for each command, because the window opened by the first one
        // is still there during the second. The options window must gain one, and the two equity
        // windows none.
        const int options = framesOf(141), levelTwo = framesOf(102), levelOne = framesOf(101);
        v.Grid().SetFocusCell(row, 0);
        w->SendMessage(WM_COMMAND, command, 0);
        PumpEvents(20);
        EXPECT_EQ(framesOf(141), options + 1) << command;
        EXPECT_EQ(framesOf(102), levelTwo);
        EXPECT_EQ(framesOf(101), levelOne);
    }
    // The desk window goes first, so that no list still shows the order when it is deleted. The
    // deletion is done here because TearDown removes equity orders only.
    w->CloseWithoutSaving();
    COrderUpdateMsg gone;
    gone.m_RecordId = 21;
    gone.m_Action = 'D';
    cache.UpdateOrder(gone, 'O');
    PumpEvents(20);
}

// At the default widths both lists' side columns show every side word whole ("SSHRT EX" the
// widest), in English and in Chinese.
TEST_F(DeskFrameTest, TheSideColumnsHoldEverySideWordAtTheirDefaultWidths)
{
    const auto english = qScopeGuard([] { LoadTestLanguage(false); });
    for (const bool chinese : {false, true}) {
        SCOPED_TRACE(chinese ? "Chinese" : "English");
        ASSERT_TRUE(LoadTestLanguage(chinese));
        CDeskFrame* w = OpenFromMenu();
        ASSERT_NE(w, nullptr);
        // The table holds references to the two grids, so it must not outlive the window opened in
        // this pass.
        const struct {
            CGridCtrl& grid;
            int col;
        } lists[] = {{w->OrderView()->Grid(), w->OrderView()->GetColumnIndex(OCol::ColSide)},
                     {w->StageView()->Grid(), w->StageView()->GetColumnIndex(CDeskStageView::Col::ColSide)}};
        for (const auto& list : lists) {
            ASSERT_GE(list.col, 0);
            // The metrics are taken from the grid's own font. The width of the text plus the
            // cell's padding has to fit the column, otherwise the word would be cut off.
            const QFontMetrics metrics(list.grid.GetFont());
            // The letters are the order sides as the records hold them; GetSideText turns each
            // into the word of the current language, so the same loop serves both passes.
            for (const char side : {'B', 'S', 'T', 'M', 'P', 'E', 'C'})
                EXPECT_LE(metrics.horizontalAdvance(GetSideText(char16_t(side))) + ColumnFit::CellPadding,
                          list.grid.GetColumnWidth(list.col))
                    << side;
        }
        w->SendMessage(WM_CLOSE);
        PumpEvents(20);
    }
}

} // namespace
