// The cells' text colours by the first rule that applies, and what the list's header and drags
// take from the selected rows.
#include <QDate>
#include <QApplication>
#include <QHelpEvent>
#include <QScopeGuard>
#include <QToolTip>
#include <gtest/gtest.h>

#include "TmTestUtil.h"
#include "common/AppTestUtil.h"
#include "common/ScopedLocale.h"
#include "common/TestWait.h"
#include "core/global/Global.h"
#include "platform/KeyThemeUtils.h"
#include "platform/WallClock.h"
#include "platformgui/HeaderCtrl.h"
#include "platformgui/QtColour.h"
#include "platformgui/Wnd.h"
#include "windows/monitor/TmColours.h"
#include "windows/monitor/TmColumns.h"
#include "windows/monitor/TmList.h"
#include "windows/monitor/TmRows.h"
#include "windows/monitor/TmSettings.h"

namespace {

// Checks how the monitor's order and execution cells are coloured, and what header tips and symbol
// drags make of the selection. The first tests call the TmColours functions directly on hand-made
// rows, passing this fixed date as today so that the results do not depend on the clock. The
// fixture's tests fill a real list with three orders, select rows by record id and read the list
// back. The last tests send custom draw stages to the list through a probe class, because
// selection and font come into play there on top of the cell colours.
const QString tmColoursToday = QStringLiteral("20261218");

// One cell to colour: setup alters a neutral order, its row or the settings, and the cell of
// column id on tab must then come out in colour. setup is a plain function pointer, so the lambdas
// in the table cannot capture and work on the objects they are handed.
struct TmOrderColourCase {
    const char* name;
    int tab;
    int id;
    void (*setup)(COrderUpdateItem&, CTmOrderRow&, CTmSettings&);
    COLORREF colour;
};

TEST(TmColoursTest, OrderCellsTakeTheFirstRuleThatApplies)
{
    // The side colours expected below come from theme 100, so a default CTmSettings has to resolve
    // to the same scheme; a changed default theme would break these cases.
    const CTmScheme dark = CTmSettings::Scheme(100);
    const TmOrderColourCase cases[] = {
        {"plain cell", 0, 6, [](COrderUpdateItem&, CTmOrderRow&, CTmSettings&) {}, TmColours::RowText},
        {"buy side", 0, 5, [](COrderUpdateItem& o, CTmOrderRow&, CTmSettings&) { o.m_Side = 'B'; }, dark.buy},
        {"short side", 0, 5, [](COrderUpdateItem& o, CTmOrderRow&, CTmSettings&) { o.m_Side = 'T'; }, dark.shortSale},
        {"sell side", 0, 5, [](COrderUpdateItem& o, CTmOrderRow&, CTmSettings&) { o.m_Side = 'S'; }, dark.sell},
        {"by side off the open tab: only the side column", 0, 6,
         [](COrderUpdateItem& o, CTmOrderRow&, CTmSettings& s) {
             o.m_Side = 'S';
             s.ColorBySide = true;
         },
         TmColours::RowText},
        {"by side on the open tab: the whole row", 1, 6,
         [](COrderUpdateItem& o, CTmOrderRow&, CTmSettings& s) {
             // Side 'T' expects the sell colour here, whereas the side column on tab 0 expects
             // shortSale for the same side.
             o.m_Side = 'T';
             s.ColorBySide = true;
         },
         dark.sell},
        {"partial before side", 1, 5,
         [](COrderUpdateItem& o, CTmOrderRow&, CTmSettings& s) {
             // The by-side setting is on too and the cell is in the side column, yet the partial
             // colour is expected. A COLORREF keeps blue in its high byte, so 0x80ffff is red ff,
             // green ff, blue 80: a light yellow.
             o.m_Status = 10;
             s.ColorBySide = s.ColorPartial = true;
         },
         0x80ffff},
        {"not acknowledged", 0, 17, [](COrderUpdateItem& o, CTmOrderRow&, CTmSettings&) { o.m_RecordId = 0; }, 0x53a9ff},
        {"not acknowledged, light", 0, 17,
         [](COrderUpdateItem& o, CTmOrderRow&, CTmSettings& s) {
             // Zero in the case above and -1 here both count as not acknowledged; theme 7 only
             // swaps the orange for a darker one.
             o.m_RecordId = -1;
             s.SkinTheme = 7;
         },
         0x72e4},
        {"statused", 0, 17, [](COrderUpdateItem&, CTmOrderRow& r, CTmSettings&) { r.Statused = true; }, 0xff50ff},
        {"filled status", 0, 17,
         [](COrderUpdateItem& o, CTmOrderRow&, CTmSettings&) {
             o.m_Status = 5;
             o.m_CumExecQty = 100;
         },
         0x40ff40},
        {"yesterday's order time", 0, 1,
         [](COrderUpdateItem& o, CTmOrderRow&, CTmSettings&) { o.m_OrderTime = QStringLiteral("20261217093000"); },
         0x40ff40},
        {"today's order time", 0, 27, [](COrderUpdateItem&, CTmOrderRow&, CTmSettings&) {}, TmColours::RowText},
        {"updated another day, light", 0, 20,
         [](COrderUpdateItem& o, CTmOrderRow&, CTmSettings& s) {
             // Times begin with yyyyMMdd, so 20261201 against today's 20261218 is another day.
             o.m_UpdateTime = QStringLiteral("20261201120000");
             s.SkinTheme = 11;
         },
         0x8000},
    };
    for (const TmOrderColourCase& c : cases) {
        SCOPED_TRACE(c.name);
        COrderUpdateItem o = TmOrder(1);
        // Side 'X' and status 0 match none of the side or status rules, so the plain case stays at
        // RowText and a colour in another case comes from its own setup.
        o.m_Side = 'X';
        o.m_Status = 0;
        CTmOrderRow row;
        // The row points at o, so what setup changes in the order afterwards is seen by OrderCell.
        row.Order = &o;
        CTmSettings settings;
        c.setup(o, row, settings);
        EXPECT_EQ(TmColours::OrderCell(row, c.tab, c.id, settings, tmColoursToday), c.colour);
    }
}

TEST(TmColoursTest, ExecutionsNotClearedComeFirst)
{
    // The checks share one execution and their changes add up: the side stays 'S' and ColorBySide
    // stays on to the end, so the last check sets m_Clear against a row that already has a side
    // colour.
    CTradeUpdateItem t = TmTrade(1);
    t.m_Side = 'S';
    CTmTradeRow row;
    row.Trade = &t;
    CTmSettings settings;
    settings.ColorBySide = true;
    const CTmScheme dark = CTmSettings::Scheme(100);
    EXPECT_EQ(TmColours::TradeCell(row, 2, 53, settings, tmColoursToday), dark.sell);
    // On tab 3 the by-side setting no longer reaches column 53, while the side column 52 keeps its
    // colour.
    EXPECT_EQ(TmColours::TradeCell(row, 3, 53, settings, tmColoursToday), TmColours::RowText);
    EXPECT_EQ(TmColours::TradeCell(row, 3, 52, settings, tmColoursToday), dark.sell);
    t.m_OrderTime = QStringLiteral("20261217090000");
    EXPECT_EQ(TmColours::TradeCell(row, 3, 81, settings, tmColoursToday), COLORREF(0x40ff40));
    EXPECT_EQ(TmColours::TradeCell(row, 3, 50, settings, tmColoursToday), TmColours::RowText);
    t.m_Clear = false;
    // The same cell as in the first check, which gave the sell colour: a false m_Clear wins over
    // the side.
    EXPECT_EQ(TmColours::TradeCell(row, 2, 53, settings, tmColoursToday), COLORREF(0x53a9ff));
}

// A list with three orders, 1 and 2 in MSFT and 3 in IBM, for 100, 200 and 300, half of each
// executed at 10, 20 and 30. A test picks rows with Select and then asks the list for its tips or
// drag data.
class TmSelectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreateTmList(account, host, list);
        // TakeTodayRows is given no date, so the orders carry the wall clock's date instead of the
        // fixed one above.
        const QString today = WallClock::Today().toString(QStringLiteral("yyyyMMdd"));
        const int qtys[] = {100, 200, 300};
        for (int i = 0; i < 3; ++i) {
            orders[i] = TmOrder(i + 1, QStringLiteral("ACC1"), i == 2 ? QStringLiteral("IBM") : QStringLiteral("MSFT"));
            orders[i].m_Qty = qtys[i];
            orders[i].m_LvsQty = qtys[i] / 2;
            orders[i].m_CumExecQty = qtys[i] / 2;
            orders[i].m_AvgExecPrice = 10.0 * (i + 1);
            orders[i].m_OrderTime = today + QStringLiteral("093000");
            list->Store().ApplyOrder(&orders[i]);
        }
        // Set after ApplyOrder, and the drag test still reads IBM.U: the rows refer to these
        // orders and do not copy them, so the array must stay alive while the list uses it.
        orders[2].m_Underlying = QStringLiteral("IBM.U");
        // The average price tip needs column 19, which is added unless the defaults hold it
        // already. The set is filled before SetupColumns because the columns are built from it.
        std::vector<int> ids = CTmColumnLayout::DefaultIds(TmTabAllOrders);
        if (std::find(ids.begin(), ids.end(), 19) == ids.end()) ids.push_back(19); // Avg Exe Prc
        CTmColumnLayout::FillSet(list->Layout().SetOfTab(TmTabAllOrders), ids);
        list->SetupColumns();
        list->TakeTodayRows();
    }
    void Select(std::initializer_list<int> ids)
    {
        // Index -1 addresses all rows, so the previous selection is dropped first. Rows are then
        // matched by record id, which keeps the tests independent of the sort order.
        list->SetItemState(-1, 0, LVIS_SELECTED);
        for (int i = 0; i < list->RowCount(); ++i)
            for (int id : ids)
                if (list->OrderRowAt(i)->Order->m_RecordId == id) list->SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
    }
    // Members are destroyed in reverse order, so the list goes first and the orders and account it
    // refers to outlive it.
    std::unique_ptr<CAcctItem> account;
    COrderUpdateItem orders[3];
    CWnd host;
    std::unique_ptr<CTmList> list;
};

TEST_F(TmSelectionTest, HeaderTipsTotalTheSelectedRows)
{
    ASSERT_TRUE(LoadTestLanguage());
    const int qty = list->Layout().ColumnPosOf(6);
    const int avg = list->Layout().ColumnPosOf(19);
    ASSERT_GE(qty, 0);
    Select({1});
    EXPECT_TRUE(list->HeaderTipText(qty).isEmpty()); // one row: no tip
    Select({1, 2});
    EXPECT_EQ(list->HeaderTipText(qty), QStringLiteral("Total Qty:  300"));
    // The symbol column has nothing to total, so it gives no tip even with two rows selected.
    EXPECT_TRUE(list->HeaderTipText(list->Layout().ColumnPosOf(TmColumnIds::OrderSym)).isEmpty());
    ASSERT_GE(avg, 0);
    {
        // (50 x 10 + 100 x 20) / 150
        EXPECT_TRUE(list->HeaderTipText(avg).startsWith(QStringLiteral("Avg Exe Prc:  16.66")))
            << list->HeaderTipText(avg).toStdString();
        // The average is written as the column writes its prices: in the user's separator.
        const ScopedDisplayLocale german(QLocale(QLocale::German, QLocale::Germany));
        // 2500 / 150 is 16.6667 to four places, where a plain mean of 10 and 20 would give 15. The
        // German locale lasts to the end of this block, so the check that expects a decimal point
        // has to come before it.
        EXPECT_EQ(list->HeaderTipText(avg), QStringLiteral("Avg Exe Prc:  16,6667"));
    }
}

// The header asks for its tip as it is about to show it: the totals of the selection at that moment.
TEST_F(TmSelectionTest, TheHeaderShowsTheTipOfTheColumnUnderThePointer)
{
    ASSERT_TRUE(LoadTestLanguage());
    CHeaderView* header = list->GetHeaderCtrl()->GetHeaderView();
    ASSERT_NE(header, nullptr);
    const int qty = list->Layout().ColumnPosOf(6);
    // The middle of the Qty section in viewport coordinates, the ones a help event's position
    // uses.
    const QPoint at(header->sectionViewportPosition(qty) + header->sectionSize(qty) / 2, header->height() / 2);
    // Sends the tooltip event straight to the header's viewport, without waiting for a hovering
    // mouse, and returns the visible tip or an empty string.
    const auto tipAt = [&] {
        QToolTip::hideText();
        QHelpEvent help(QEvent::ToolTip, at, header->viewport()->mapToGlobal(at));
        QApplication::sendEvent(header->viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    Select({1, 2});
    EXPECT_EQ(tipAt(), QStringLiteral("Total Qty:  300"));
    Select({1, 2, 3});
    EXPECT_EQ(tipAt(), QStringLiteral("Total Qty:  600"));
    Select({1});
    // QToolTip hides after a short delay, so the tip with 600 may still be up when tipAt returns.
    // Its result is therefore ignored and the next line polls until the tip has gone.
    tipAt();
    EXPECT_TRUE(WaitFor([] { return !QToolTip::isVisible(); })) << "one row: no tip";
}

TEST_F(TmSelectionTest, DraggedRowsGiveTheirSymbolsAndUnderlyings)
{
    Select({1, 2, 3});
    // Each selected row gives one entry, so MSFT appears twice. m_secondTexts runs parallel to
    // m_symbols, and one index serves both.
    const CSymbolDragList drag = list->DragList();
    ASSERT_EQ(drag.m_symbols.size(), 3);
    EXPECT_EQ(drag.m_symbols.count(QStringLiteral("MSFT")), 2);
    const qsizetype ibm = drag.m_symbols.indexOf(QStringLiteral("IBM"));
    ASSERT_GE(ibm, 0);
    EXPECT_EQ(drag.m_secondTexts[ibm], QStringLiteral("IBM.U"));
    EXPECT_EQ(drag.m_secondTexts[drag.m_symbols.indexOf(QStringLiteral("MSFT"))], QStringLiteral("MSFT"));
}

} // namespace

namespace {

// Makes OnCustomDraw callable from the tests, so that a cell's colours can be read without
// painting to a screen.
class TmListProbe : public CTmList {
public:
    using CTmList::CTmList;
    using CTmList::OnCustomDraw;
};

// A cell of row 0 as the list paints it: its text and background colours (and its font).
std::pair<QColor, QColor> TmPaintedCell(TmListProbe& list, int position, bool selected, const QFont** font = nullptr)
{
    NMLVCUSTOMDRAW cd;
    // Custom draw goes from the whole control to the single cell, so the control's prepaint stage
    // is sent before the cell's.
    cd.nmcd.dwDrawStage = CDDS_PREPAINT;
    list.OnCustomDraw(cd);
    cd.nmcd.dwDrawStage = CDDS_ITEMPREPAINT | CDDS_SUBITEM;
    cd.nmcd.dwItemSpec = 0;
    cd.nmcd.uItemState = selected ? CDIS_SELECTED : 0;
    cd.iSubItem = position;
    const LRESULT flags = list.OnCustomDraw(cd);
    // The font in cd counts only when the reply carries CDRF_NEWFONT; otherwise the caller gets
    // null, meaning the list's usual font.
    if (font) *font = (flags & CDRF_NEWFONT) ? cd.font : nullptr;
    return {cd.clrText, cd.clrTextBk};
}

TEST(TmColoursTest, AlwaysHiliteKeepsTheSelectionLitWhileAnotherWindowIsActive)
{
    std::unique_ptr<CAcctItem> account = TmAccount(kTmAcct);
    TmListProbe list([&account](QStringView acct) -> const CAcctItem* {
        return acct == account->m_Acct ? account.get() : nullptr;
    });
    CWnd host;
    host.Create({}, WS_OVERLAPPEDWINDOW, QRect(0, 0, 900, 400), nullptr, 0);
    list.Create(&host, 1);
    COrderUpdateItem o = TmOrder(1);
    o.m_Side = 'B';
    o.m_LvsQty = 0; // done: no cancel cell
    list.Store().ApplyOrder(&o);
    list.SetupColumns();
    list.TakeTodayRows();
    ASSERT_EQ(list.RowCount(), 1);
    const int side = list.Layout().ColumnPosOf(5);
    const int cxl = list.Layout().ColumnPosOf(TmColumnIds::Cxl);
    ASSERT_GE(side, 0);
    const QColor buy = QColorFromRef(list.Settings().Scheme().buy);
    const QColor litText = QColorFromRef(GetDarkThemeColor(14));
    const QColor litBack = QColorFromRef(GetDarkThemeColor(13));
    // With an active window the selection could be lit regardless of the setting, and the checks
    // below would prove nothing about AlwaysHilite.
    ASSERT_FALSE(host.GetWidget()->isActiveWindow());

    EXPECT_EQ(TmPaintedCell(list, side, true).first, buy); // the setting off: the side's colour
    // The setting is changed in place and the next paint follows it; the columns and rows are not
    // rebuilt.
    list.Settings().AlwaysHilite = true;
    EXPECT_EQ(TmPaintedCell(list, side, false).first, buy); // not selected
    const auto [text, back] = TmPaintedCell(list, side, true);
    EXPECT_EQ(text, litText);
    EXPECT_EQ(back, litBack);
    if (cxl >= 0) {
        EXPECT_EQ(TmPaintedCell(list, cxl, true).second, litBack);
    }
    EXPECT_EQ(TmPaintedCell(list, 0, true).second, litBack); // the lead cell of a plain row
}

TEST(TmColoursTest, ASupervisorSeesUnconfirmedOrdersInTheSecondFont)
{
    std::unique_ptr<CAcctItem> account = TmAccount(kTmAcct);
    TmListProbe list([&account](QStringView acct) -> const CAcctItem* {
        return acct == account->m_Acct ? account.get() : nullptr;
    });
    CWnd host;
    host.Create({}, WS_OVERLAPPEDWINDOW, QRect(0, 0, 900, 400), nullptr, 0);
    list.Create(&host, 1);
    COrderUpdateItem o = TmOrder(1);
    o.m_Side = 'B';
    list.Store().ApplyOrder(&o);
    list.SetupColumns();
    list.TakeTodayRows();
    const int side = list.Layout().ColumnPosOf(5);
    ASSERT_GE(side, 0);
    const char saved = Global().m_stationType;
    // The station type is global and shared with other tests. The guard puts it back even when an
    // ASSERT leaves the test early.
    const auto restore = qScopeGuard([saved] { Global().m_stationType = saved; });
    // Only an 'S' station with a zero m_MsgConfirm expects the second font; a confirmed order, or
    // station 'T' or 'M', keeps the usual one.
    struct Case {
        char stationType;
        char confirm;
        bool second;
    } cases[] = {{'S', 0, true}, {'S', 'X', false}, {'T', 0, false}, {'M', 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.stationType) + (c.confirm ? "X" : "-"));
        Global().m_stationType = c.stationType;
        // The list's row points at o, so the new value shows in the next paint without another
        // ApplyOrder.
        o.m_MsgConfirm = c.confirm;
        const QFont* font = nullptr;
        const QColor text = TmPaintedCell(list, side, false, &font).first;
        EXPECT_EQ(text, QColorFromRef(list.Settings().Scheme().buy)); // the colours still apply
        ASSERT_EQ(font != nullptr, c.second);
        if (font) {
            EXPECT_TRUE(font->italic());
        }
    }
}

} // namespace
