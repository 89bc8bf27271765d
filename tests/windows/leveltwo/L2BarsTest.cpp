// The Level II window's hot button, depth, desk and Canadian bars: the stored buttons, their rows and
// the hot keys they run, the depth picture's bands, the desk orders chosen, dropped and filled, the
// Canadian marks; and pictures of the bars in both languages.
#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QPixmap>
#include <QKeyEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include "app/shell/MainFrame.h"
#include "common/AppTestUtil.h"
#include "common/CaseNames.h"
#include "controls/JuxButton.h"
#include "core/cache/BaseCache.h"
#include "core/global/Global.h"
#include "core/global/HotKeyTable.h"
#include "platform/IniFile.h"
#include "platform/MessageIds.h"
#include "platform/VirtualKeys.h"
#include "platformgui/Button.h"
#include "platformgui/ComboBox.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "windows/leveltwo/L2BarsIds.h"
#include "windows/leveltwo/L2CanadianBar.h"
#include "windows/leveltwo/L2DepthBar.h"
#include "windows/leveltwo/L2DeskBar.h"
#include "windows/leveltwo/L2HkButtonBar.h"
#include "windows/leveltwo/L2OeSettingsDlg.h"
#include "windows/leveltwo/L2ViewSettings.h"
#include "windows/leveltwo/LevelTwoFrame.h"
#include "tests/windows/TestWindows.h"

using namespace L2BarsIds;
using Band = CL2DepthBar::Band;

namespace {

// Drives the four bars of a live Level II frame and checks what their static helpers compute. The
// fixture opens one frame per test, and tests that need hot keys or orders put them into the
// global hot-key table and order cache, which the bars then read, so TearDown has to take them out
// again. The tests without the fixture open no window and check slot text, button layout, depth
// bands and dropped desk orders as plain functions. The picture tests reuse the fixture to fill
// the bars and save what they draw.
class L2BarsTest : public MainFrameTest {
protected:
    // The frame is stored in l2 before Create is checked, because TearDown runs even after a fatal
    // failure here and must still find it.
    void SetUp() override
    {
        MainFrameTest::SetUp();
        l2 = new CLevelTwoFrame();
        ASSERT_TRUE(l2->Create(QStringLiteral("Level II"), WS_OVERLAPPEDWINDOW, QRect(40, 40, 640, 300)));
        l2->ShowWindow(SW_SHOW);
    }
    // Hot keys, the table's mode and orders live in Global() and would outlast the window into the
    // next test, so each is undone here. Orders go in two steps: a 'D' message for each id with
    // the instrument it was stored under, then one ClearDeletedOrders for all of them. The frame
    // is destroyed before the base class tears down its own windows.
    void TearDown() override
    {
        ClearHotKeyTable();
        Global().GetHotKeyTable().m_hotKeyMode = 0;
        for (const auto& [id, instrument] : cached) {
            COrderUpdateMsg gone;
            gone.m_RecordId = id;
            gone.m_Action = 'D';
            Global().GetCache().UpdateOrder(gone, instrument);
        }
        Global().GetCache().ClearDeletedOrders();
        if (l2) l2->DestroyWindow();
        l2 = nullptr;
        MainFrameTest::TearDown();
    }
    // Goes through the hot-key file rather than filling the table by hand, so the rows are read as
    // stored ones are. An ASSERT in a helper only returns from the helper, so callers wrap the
    // call in ASSERT_NO_FATAL_FAILURE to stop the test as well.
    static void InstallHotKeys(const QList<CHotKeyRow>& rows)
    {
        ASSERT_TRUE(HotKeyFile::WriteRows(HotKeyFile::FileName(), {}, rows));
        CHotKeyTable& table = Global().GetHotKeyTable();
        table.BuildAcceleratorTable(false);
        ASSERT_TRUE(table.BuildAcceleratorTable(true));
    }
    static CHotKeyRow OrderKey(int id, const char* name, int mode)
    {
        // The remainder keeps the keys of five consecutive ids apart: 5001 gets VK_F6, 5004 gets
        // VK_F9 and 5005 wraps round to VK_F5.
        CHotKeyRow row = SpecialHotKey(id, VK_F5 + (id % 5), 0, 1);
        row.Type = CHotKeyRow::TypeOrder;
        row.Name = QString::fromLatin1(name);
        row.Mode = mode;
        return row;
    }
    // An order in the cache.
    void CacheOrder(int id, char instrument, const QString& symbol, int leaves)
    {
        // The quantity stays at 500 and only the leaves vary, so the two numbers in a desk entry
        // can be told apart.
        COrderUpdateMsg msg;
        msg.m_RecordId = id;
        msg.m_Sym = symbol;
        msg.m_Side = 'B';
        msg.m_Qty = 500;
        msg.m_LvsQty = leaves;
        msg.m_LmtPrice = 10.25;
        msg.m_PriceType = 5; // a limit order
        msg.m_Dest = QStringLiteral("DESK");
        msg.m_Acct = QStringLiteral("ACC1");
        msg.m_Action = 'A';
        ASSERT_NE(Global().GetCache().UpdateOrder(msg, instrument), nullptr);
        // Reached only when the cache took the order, so TearDown removes just what was stored.
        // The instrument is kept because the removal has to name it again.
        cached << QPair<int, char>(id, instrument);
    }
    // Ids and instruments of the orders this test put into the global cache.
    QList<QPair<int, char>> cached;

    CLevelTwoFrame* l2 = nullptr;
};

// ---------------------------------------------------------------- hot button bar

TEST(L2HkButtonBarSlots, StoredFormRoundTripsAndKeepsTheFirst24)
{
    // The braces zero all 24 slots; a slot with id 0 is an empty one.
    CL2HkButtonBar::Slots slots24{};
    slots24[0] = {5001, RGB(1, 2, 3), RGB(255, 255, 255)};
    slots24[3] = {5002, 0x2D2D2D, 0xE6E6E6};
    const QString text = CL2HkButtonBar::FormatSlots(slots24);
    // Colours are written as decimal COLORREFs with red in the low byte: RGB(1, 2, 3) is 1 + 2 *
    // 256 + 3 * 65536 = 197121. Empty slots are written as zeros instead of being skipped, so 5002
    // comes back in slot 3 and not in slot 1.
    EXPECT_TRUE(text.startsWith(QStringLiteral("~5001,197121,16777215,~0,0,0,~0,0,0,~5002,")));
    EXPECT_EQ(CL2HkButtonBar::ParseSlots(text), slots24);

    QString many;
    // Thirty groups are six more than there are slots: group 24 lands in slot 23, and groups 25 to
    // 30 must be dropped without writing past the array.
    for (int i = 1; i <= 30; ++i) many += QStringLiteral("~%1,%2,%3,").arg(i).arg(i * 10).arg(i * 100);
    const CL2HkButtonBar::Slots read = CL2HkButtonBar::ParseSlots(many);
    EXPECT_EQ(read[0], (CL2HkButtonBar::Slot{1, 10, 100}));
    EXPECT_EQ(read[23], (CL2HkButtonBar::Slot{24, 240, 2400}));
    // A short or broken text leaves the slots it does not reach empty.
    const CL2HkButtonBar::Slots broken = CL2HkButtonBar::ParseSlots(QStringLiteral("~7,11"));
    EXPECT_EQ(broken[0], (CL2HkButtonBar::Slot{7, 11, 0}));
    EXPECT_EQ(broken[1], CL2HkButtonBar::Slot{});
}

TEST(L2HkButtonBarSlots, FiveButtonsInTwoRowsAreThreeAndTwo)
{
    // Both corners of these QRects are inclusive, and a button ends one pixel short of its share.
    // In row 1 a share is 301 / 2 = 150, so the first button covers x 3 to 151 and the second
    // starts at 153. Rows are 21 apart for a height of 20, which puts the second row's top at 22.
    const QList<QRect> r = CL2HkButtonBar::LayoutButtons(5, 2, 301, 20);
    ASSERT_EQ(r.size(), 5);
    // Row 0: three buttons of 100 (the remainder 1 to the last); row 1: two of 150.
    EXPECT_EQ(r[0], QRect(QPoint(3, 1), QPoint(101, 20)));
    EXPECT_EQ(r[2].right(), 2 * 100 + 100 + 2 + 1 - 1);
    EXPECT_EQ(r[3], QRect(QPoint(3, 22), QPoint(151, 41)));
    EXPECT_EQ(r[4].left(), 3 + 150);
    EXPECT_TRUE(CL2HkButtonBar::LayoutButtons(0, 2, 300, 20).isEmpty());
    EXPECT_EQ(CL2HkButtonBar::LayoutButtons(3, 0, 300, 20).size(), 3) << "no rows counts as one";
    // Control ids run on from 1868 by slot, so slot 23 has 1868 + 23 = 1891. An index past the
    // last slot gives 0, which is no button's id.
    EXPECT_EQ(CL2HkButtonBar::GetButtonId(0), 1868);
    EXPECT_EQ(CL2HkButtonBar::GetButtonId(23), 1891);
    EXPECT_EQ(CL2HkButtonBar::GetButtonId(24), 0);
}

// Slots are filled with gaps on purpose: Button() and the control ids go by slot number, while
// ButtonCount() counts only the filled slots.
TEST_F(L2BarsTest, HotButtonsAreBuiltFromTheSlotsAndRunTheirKeys)
{
    ASSERT_NO_FATAL_FAILURE(InstallHotKeys({OrderKey(5001, "Buy 100", CHotKeyRow::ModeLoad),
                                            OrderKey(5002, "Sell 200", CHotKeyRow::ModeLoadAndGo)}));
    CL2HkButtonBar& bar = l2->HotButtonBar();
    ASSERT_TRUE(bar.IsCreated());
    bar.m_slots[0] = {5001, RGB(0, 64, 0), RGB(255, 255, 255)};
    bar.m_slots[2] = {5002, RGB(64, 0, 0), RGB(255, 255, 0)};
    bar.m_slots[5] = {5999, 0, RGB(255, 255, 255)}; // deleted from the hot-key table
    bar.m_nRows = 1;
    // The slots are plain data until this call, so they and the row count have to be set first.
    bar.CreateButtons();
    ASSERT_EQ(bar.ButtonCount(), 3);
    EXPECT_EQ(bar.Button(0)->GetWindowText(), "Buy 100");
    EXPECT_EQ(bar.Button(2)->GetWindowText(), "Sell 200");
    EXPECT_EQ(bar.Button(2)->m_crFace, RGB(64, 0, 0));
    EXPECT_TRUE(bar.Button(5)->GetWindowText().isEmpty()) << "a deleted hot key leaves a blank button";
    EXPECT_EQ(bar.Button(5)->GetDlgCtrlID(), 1873);

    // A load key runs its command, a load-and-go key the offset command; the table's mode counts
    // only for keys of the default mode.
    QList<UINT> ran;
    // The id is captured by copy because the handlers run after the loop variable is gone. 7001
    // and 7002 are the load-and-go commands, 2000 above the keys' own ids.
    for (UINT id : {5001u, 5002u, 7001u, 7002u}) l2->MapCommand(id, [&ran, id] { ran << id; });
    bar.Button(0)->Click();
    // 1870 is 1868 + 2, the button of slot 2, whose load-and-go key 5002 runs as 5002 + 2000 =
    // 7002. The next message is for slot 5, whose key is not in the table, so it adds nothing to
    // the list.
    bar.SendMessage(WM_COMMAND, 1870, 0);
    bar.SendMessage(WM_COMMAND, 1873, 0);
    EXPECT_EQ(ran, (QList<UINT>{5001, 7002}));
    Global().GetHotKeyTable().m_hotKeyMode = 1;
    ran.clear();
    bar.Button(0)->Click();
    EXPECT_EQ(ran, (QList<UINT>{5001})) << "a load key stays a load key whatever the table's mode";
    // 0 means no command, which is how a button whose key was deleted stays inert.
    EXPECT_EQ(CL2HkButtonBar::CommandOf(5999), 0);

    // Saved and read back in the window's section.
    const QString file = folder->Path(QStringLiteral("desk.ini"));
    bar.m_nRows = 2;
    bar.SaveButtons(QStringLiteral("LevelTwo-1"), file);
    // This bar never gets a window, so reading the slots and the row count back must not depend on
    // one.
    CL2HkButtonBar other;
    other.LoadButtons(QStringLiteral("LevelTwo-1"), file);
    EXPECT_EQ(other.m_slots, bar.m_slots);
    EXPECT_EQ(other.m_nRows, 2);
    EXPECT_EQ(Ini::ReadString(QStringLiteral("LevelTwo-1"), QStringLiteral("NumHkButtonRows"), {}, file), "2");
}

// ---------------------------------------------------------------- depth bar

TEST(L2DepthBarBands, BidsGrowLeftAsksRightAndTheLastLevelFills)
{
    // Each side is scaled to its own total, so equal sizes differ in width across the sides. Bids
    // total 200, which makes 100 a band of 100 * 100 / 200 = 50 pixels. Asks total 500, so 300 is
    // 60 pixels wide and 100 is 20. Levels of size 0 give no band, and the asks start at 102.
    CL2DepthPicture p;
    p.bid = {100, 100, 0, 0, 0, 0};
    p.ask = {300, 100, 0, 0, 0, 100};
    const QList<Band> bands = CL2DepthBar::Bands(p, 202);
    // half 101, x 100: bids from 100 leftwards (50 each), level 5 fills to 0 from the last edge.
    const QList<Band> want = {
        {50, 100, 0, false}, {0, 50, 1, false},
        {102, 162, 0, true}, {162, 182, 1, true}, {182, 202, 5, true},
    };
    EXPECT_EQ(bands, want);
}

// A side whose sizes add up to 0 must give no bands, and no division by that total. The asks do
// not spread into the free half: at width 400 they start at 200 + 1.
TEST(L2DepthBarBands, ASideWithoutSizeKeepsItsHalfEmpty)
{
    CL2DepthPicture p;
    p.ask = {10, 20, 30, 40, 50, 60};
    for (const Band& b : CL2DepthBar::Bands(p, 400)) {
        EXPECT_TRUE(b.ask);
        EXPECT_GE(b.left, 201);
    }
    EXPECT_TRUE(CL2DepthBar::Bands(CL2DepthPicture{}, 400).isEmpty());
}

// ---------------------------------------------------------------- desk orders

TEST(L2DeskDrop, ReadsTheFieldsItKeeps)
{
    // Counting the tag as field 0, the account is field 5, the number 6, the flag 7, and the other
    // texts are fields 8, 3 and 9. The order in texts is therefore not the order in the string.
    const auto drop = CL2DeskDrop::Parse(QStringLiteral("_JUX~a~b~MEMO~12~ACC1~4711~1~NOTE~X9~"));
    ASSERT_TRUE(drop);
    EXPECT_EQ(drop->number, 4711);
    EXPECT_TRUE(drop->flag);
    EXPECT_EQ(drop->texts[0], "ACC1");
    EXPECT_EQ(drop->texts[1], "NOTE");
    EXPECT_EQ(drop->texts[2], "MEMO");
    EXPECT_EQ(drop->texts[3], "X9");
}

// Two outcomes are kept apart. A field that is missing, empty or not a number ends the reading,
// and whatever was read before it stays, so an overflowing number leaves 0 but keeps ACC. A wrong
// tag or a text that is too long rejects the whole drop, with 51 characters still accepted for the
// account and 52 not.
TEST(L2DeskDrop, BoundsAndMissingFields)
{
    struct Case {
        QString text;
        bool read;
        qint32 number;
        QString text1;
    };
    const QString field51(51, u'x');
    const QString field52(52, u'x');
    const Case cases[] = {
        {QStringLiteral("SYM~IBM~"), false, 0, {}},                       // not a desk order
        {QStringLiteral("_JUX~"), true, 0, {}},                           // nothing read
        {QStringLiteral("_JUX~a~b~c~1~ACC~77"), true, 0, QStringLiteral("ACC")}, // field 6 unterminated
        {QStringLiteral("_JUX~a~b~c~one~ACC~77~0~d~e~"), true, 0, {}},    // a bad number ends the reading
        {QStringLiteral("_JUX~a~~c~1~ACC~77~0~d~e~"), true, 0, {}},       // an empty text ends it too
        {QStringLiteral("_JUX~a~b~c~1~") + field51 + QStringLiteral("~8~0~d~e~"), true, 8, field51},
        {QStringLiteral("_JUX~a~b~c~1~") + field52 + QStringLiteral("~8~0~d~e~"), false, 0, {}},
        {QStringLiteral("_JUX~a~b~c~1~ACC~8~0~d~") + QString(2000, u'e') + u'~', false, 0, {}},
        {QStringLiteral("_JUX~a~b~c~1~ACC~99999999999~0~d~e~"), true, 0, QStringLiteral("ACC")}, // overflow
    };
    for (const Case& c : cases) {
        // The message shows at most 60 characters, because one case is over 2000 long.
        const auto drop = CL2DeskDrop::Parse(c.text);
        EXPECT_EQ(bool(drop), c.read) << c.text.left(60).toStdString();
        // A rejected drop has no value to read, so the field checks below must be skipped.
        if (!drop) continue;
        EXPECT_EQ(drop->number, c.number) << c.text.left(60).toStdString();
        EXPECT_EQ(drop->texts[0], c.text1) << c.text.left(60).toStdString();
    }
}

TEST_F(L2BarsTest, DeskOrdersAreListedOnceSelectedAndLeaveWhenFilled)
{
    CL2DeskBar& bar = l2->DeskBar();
    ASSERT_TRUE(bar.IsCreated());
    QStringList symbols;
    QList<int> loaded;
    // Both callbacks are replaced by recorders, so the test sees which way a selection went:
    // loading the order or changing the symbol.
    bar.changeSymbol = [&](const QString& s) { symbols << s; };
    bar.loadDeskOrder = [&](const COrderUpdateItem& o) { loaded << o.m_RecordId; };
    l2->m_strSymbol = QStringLiteral("IBM");
    CacheOrder(11, 'E', QStringLiteral("IBM"), 500);
    CacheOrder(12, 'E', QStringLiteral("MSFT"), 300);
    CacheOrder(13, 'F', QStringLiteral("ESZ6"), 5);

    // The two refused selections below each open a modal message box, which would block the test
    // without a prepared answer. Order 99 is not in the cache; 13 is, but under 'F' instead of
    // 'E'.
    ModalScript script;
    QStringList boxes;
    for (int i = 0; i < 2; ++i)
        script.ThenAnswer(boxes, IDOK);
    bar.SelectDeskOrder(99);
    bar.SelectDeskOrder(13);
    EXPECT_EQ(boxes, (QStringList{"Cannot find desk order record.", "Desk order is not an equity order."}));
    EXPECT_EQ(bar.Orders()->GetCount(), 0);
    EXPECT_EQ(l2->m_nDeskOrderId, 0);

    bar.SelectDeskOrder(11);
    // Selecting the same order again must not add a second entry, yet it loads the order again.
    bar.SelectDeskOrder(11);
    ASSERT_EQ(bar.Orders()->GetCount(), 1);
    EXPECT_EQ(bar.Orders()->GetLBText(0), "B 500 (500) IBM 10.25 DESK ACC1 - 11");
    // The price as the order windows describe it: a stop order shows its stop.
    COrderUpdateItem stop;
    // This order is never cached: EntryText works from the item alone.
    stop.m_RecordId = 15, stop.m_Side = 'S', stop.m_Qty = stop.m_LvsQty = 100, stop.m_Sym = QStringLiteral("IBM");
    stop.m_PriceType = 7, stop.m_StpPrice = 9.5, stop.m_Dest = QStringLiteral("DESK"), stop.m_Acct = QStringLiteral("ACC1");
    EXPECT_EQ(CL2DeskBar::EntryText(stop), "S 100 (100) IBM 9.5 STP DESK ACC1 - 15");
    EXPECT_EQ(l2->m_nDeskOrderId, 11);
    EXPECT_EQ(loaded, (QList<int>{11, 11})) << "the window's own symbol: the order entry bar loads it";
    bar.SelectDeskOrder(12);
    EXPECT_EQ(symbols, QStringList{"MSFT"}) << "another symbol: the window changes to it";
    EXPECT_EQ(bar.Orders()->GetCurSel(), bar.FindEntry(12));

    // A part fill rebuilds the entry and keeps the selection; the last fill of the selected order
    // clears the window's desk order and symbol.
    COrderUpdateMsg update;
    update.m_RecordId = 11;
    update.m_LvsQty = 200;
    // OnOrderUpdate is called directly here, so nothing else brings the cached order into line
    // with the message. Both are given 200 before the entry is rebuilt.
    Global().GetCache().FindOrder(11)->m_LvsQty = 200;
    bar.OnOrderUpdate(update, Global().GetCache().FindOrder(11));
    EXPECT_EQ(bar.Orders()->GetLBText(bar.FindEntry(11)), "B 500 (200) IBM 10.25 DESK ACC1 - 11");
    // The position is looked up again instead of being remembered, since rebuilding an entry may
    // move the others.
    EXPECT_EQ(bar.Orders()->GetCurSel(), bar.FindEntry(12));
    update.m_RecordId = 12;
    // Only the message says 0, while the cached order was stored with 300 and is left alone. The
    // entry therefore has to go by the message's leaves.
    update.m_LvsQty = 0;
    bar.OnOrderUpdate(update, Global().GetCache().FindOrder(12));
    EXPECT_EQ(bar.FindEntry(12), -1);
    EXPECT_EQ(bar.Orders()->GetCurSel(), -1);
    EXPECT_EQ(l2->m_nDeskOrderId, 0);
    EXPECT_EQ(l2->m_pDeskOrder, nullptr);
    EXPECT_EQ(symbols.last(), QString());

    // Choosing an entry in the list attaches its order.
    bar.Orders()->SetCurSel(bar.FindEntry(11));
    // The notification is sent by hand, with the control id in the low word and the code in the
    // high word of WPARAM.
    bar.SendMessage(WM_COMMAND, MAKEWPARAM(IdcL2DeskOrders, CBN_SELCHANGE), 0);
    EXPECT_EQ(l2->m_nDeskOrderId, 11);
}

// ---------------------------------------------------------------- Canadian bar

TEST_F(L2BarsTest, CanadianMarksAreReadAndClearedByKeyboard)
{
    CL2CanadianBar& bar = l2->CanadianBar();
    ASSERT_TRUE(bar.IsCreated());
    QWidget* window = l2->GetWidget()->window();
    QApplication::setActiveWindow(window);
    // Typing starts in the user box, and the keys below go to whatever holds the focus, so the Tab
    // order is tested too: one Tab has to reach the insider mark for Space to set it.
    bar.GetDlgItem(IdcL2CanUser)->SetFocus();
    for (QChar c : QStringLiteral("JSMITH")) {
        // For capital letters the Qt key code equals the character code, so one value serves as
        // the key. The text is passed as well because a line edit inserts the event's text.
        QKeyEvent press(QEvent::KeyPress, c.unicode(), Qt::NoModifier, QString(c));
        QApplication::sendEvent(window->focusWidget(), &press);
    }
    KeyTo(window, Qt::Key_Tab);
    KeyTo(window, Qt::Key_Space);
    EXPECT_EQ(bar.User(), "JSMITH");
    EXPECT_TRUE(bar.Insider());
    EXPECT_FALSE(bar.SignificantShareholder());
    bar.GetDlgItemAs<CButton>(IdcL2CanSignificant)->SetCheck(BST_CHECKED);
    EXPECT_TRUE(bar.SignificantShareholder());
    bar.Clear();
    EXPECT_TRUE(bar.User().isEmpty());
    EXPECT_FALSE(bar.Insider());
    EXPECT_FALSE(bar.SignificantShareholder());
}

// ---------------------------------------------------------------- pictures

#if ORVIX_PICTURES
using L2BarsScreenshotTest = InParamLanguage<L2BarsTest>;

// Runs once per language; the parameter is true for the Chinese pictures and picks the file
// suffix.
TEST_P(L2BarsScreenshotTest, Bars)
{
    const QString dir = qEnvironmentVariable("ORVIX_SCREENSHOT_DIR");
    QDir().mkpath(dir);
    const QString lang = GetParam() ? QStringLiteral("-chi.png") : QStringLiteral("-eng.png");
    ASSERT_NO_FATAL_FAILURE(InstallHotKeys({OrderKey(5001, "Buy 100", 2), OrderKey(5002, "Sell 200", 2),
                                            OrderKey(5003, "Short 100", 2), OrderKey(5004, "Cancel All", 2),
                                            OrderKey(5005, "Join Bid", 2)}));
    CL2HkButtonBar& hot = l2->HotButtonBar();
    ASSERT_TRUE(hot.IsCreated());
    hot.m_slots[0] = {5001, RGB(0, 96, 0), RGB(255, 255, 255)};
    hot.m_slots[1] = {5002, RGB(128, 0, 0), RGB(255, 255, 255)};
    hot.m_slots[2] = {5003, RGB(128, 0, 0), RGB(255, 255, 0)};
    hot.m_slots[3] = {5004, 0x2D2D2D, 0xE6E6E6};
    hot.m_slots[4] = {5005, 0x2D2D2D, 0xE6E6E6};
    hot.m_nRows = 2;
    hot.CreateButtons();
    ASSERT_TRUE(l2->DepthBar().IsCreated());
    ASSERT_TRUE(l2->DeskBar().IsCreated());
    CacheOrder(11, 'E', QStringLiteral("IBM"), 500);
    // Set before the order is selected, so the order matches the window's symbol and no symbol
    // change is asked for.
    l2->m_strSymbol = QStringLiteral("IBM");
    l2->DeskBar().SelectDeskOrder(11);
    ASSERT_TRUE(l2->CanadianBar().IsCreated());
    l2->CanadianBar().GetDlgItem(IdcL2CanUser)->SetWindowText(QStringLiteral("JSMITH"));
    l2->CanadianBar().GetDlgItemAs<CButton>(IdcL2CanInsider)->SetCheck(BST_CHECKED);
    // Gives pending layout and paint events time to run before the windows are grabbed.
    PumpEvents(50);
    const struct {
        CWnd* bar;
        const char* name;
    } bars[] = {{&hot, "l2-hotbuttons"}, {&l2->DepthBar(), "l2-depth"}, {&l2->DeskBar(), "l2-desk"},
                {&l2->CanadianBar(), "l2-canadian"}};
    for (const auto& b : bars) {
        QWidget* w = b.bar->GetWidget();
        ASSERT_NE(w, nullptr);
        EXPECT_GT(w->width(), 100);
        EXPECT_TRUE(w->grab().save(dir + u'/' + QString::fromLatin1(b.name) + lang));
    }
    EXPECT_TRUE(l2->GetWidget()->window()->grab().save(dir + QStringLiteral("/l2-bars-frame") + lang));
    // The depth bar as a book of six levels a side draws it.
    QWidget* depth = l2->DepthBar().GetWidget();
    // The grab supplies a pixmap of the bar's size and pixel ratio, which is then painted over.
    QPixmap picture = depth->grab();
    {
        CL2DepthPicture p;
        p.bid = {500, 300, 800, 200, 100, 400};
        p.ask = {200, 900, 100, 300, 300, 200};
        const CL2ViewSettings::LevelColours levels = CL2ViewSettings().Levels();
        for (int n = 0; n < 6; ++n) p.colours[size_t(n)] = levels.back[size_t(n)];
        // The painter ends with this block, so it has let go of the pixmap before that is saved.
        QPainter painter(&picture);
        CL2DepthBar::Paint(painter, QRect(QPoint(0, 0), depth->size()), p);
    }
    EXPECT_TRUE(picture.save(dir + QStringLiteral("/l2-depth-book") + lang));

    // The values are in place before Create, so the dialog is built with them. It is created
    // modeless because a modal loop would not return to take the picture.
    CL2OeSettingsDlg dlg(l2, &settings);
    dlg.m_nQtyToOpen = 100;
    dlg.m_nQtyToClose = 50;
    dlg.SetQtyIsClose(false);
    dlg.m_strFlatPrice = QStringLiteral("Long");
    dlg.m_bPriceDef = true;
    dlg.m_strBuyPrice = QStringLiteral("(Bid)");
    dlg.m_strSellPrice = QStringLiteral("(Ask)");
    dlg.m_dSellInc = -0.01;
    dlg.m_strDefAcct = dlg.m_strDefDest = QStringLiteral("*");
    ASSERT_TRUE(dlg.Create(CL2OeSettingsDlg::TemplateId, l2));
    dlg.ShowWindow(SW_SHOW);
    PumpEvents(30);
    EXPECT_TRUE(dlg.GetWidget()->grab().save(dir + QStringLiteral("/l2-oesettings") + lang));
    // The dialog object is on the stack, so its window is closed before the object goes.
    dlg.DestroyWindow();
}

INSTANTIATE_TEST_SUITE_P(Languages, L2BarsScreenshotTest, testing::Values(false, true), LanguageCase);
#endif

} // namespace
