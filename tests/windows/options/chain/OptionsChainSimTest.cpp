// The options chain window against orvix-sim: an underlying typed into the symbol box loads its
// chain, only the first month is asked for around the money, snapshots show their rows, quotes
// stream in, the model columns read the cache's records, a double click opens the options order
// window, and the window's settings, tabs and symbol come back from its section.
#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMainWindow>
#include <QTabBar>
#include <gtest/gtest.h>
#include <set>

#include "app/frames/WindowManager.h"
#include "app/settings/SettingsStore.h"
#include "app/shell/BaseApp.h"
#include "common/AppTestUtil.h"
#include "common/BuildVariant.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "common/DropTestUtil.h"
#include "common/Pictures.h"
#include "common/TestHooks.h"
#include "common/TestWait.h"
#include "common/WindowFrames.h"
#include "common/WindowKeys.h"
#include "tests/windows/TestWindows.h"
#include "controls/SymbolDragList.h"
#include "core/cache/BaseCache.h"
#include "core/cache/PropDestItemEx.h"
#include "core/cache/QuoteInfo.h"
#include "core/global/Global.h"
#include "core/global/HotKeyRow.h"
#include "core/global/HotKeyTable.h"
#include "core/global/NumberFormat.h"
#include "core/global/SettingsFiles.h"
#include "core/trading/SwRow.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/texts/Formatting.h"
#include "platform/Appearance.h"
#include "platform/IniFile.h"
#include "platform/KeyThemeUtils.h"
#include "platform/Resources.h"
#include "platform/UserNumber.h"
#include "platform/VirtualKeys.h"
#include "platformgui/Edit.h"
#include "platformgui/ResImages.h"
#include "windows/options/chain/OptionsChainIconIds.h"
#include "platformgui/MessageBox.h"
#include "platformgui/ModalLoop.h"
#include "platformgui/PropertyPage.h"
#include "platformgui/PropertySheet.h"
#include "windows/options/OcLook.h"
#include "windows/options/OptionsFamily.h"
#include "windows/options/chain/OcCells.h"
#include "windows/options/chain/OcSpreadLink.h"
#include "windows/options/chain/OcSettingsPages.h"
#include "windows/options/chain/OptionsChainIds.h"
#include "windows/options/chain/OptionsChainFrame.h"
#include "windows/options/orderentry/OptionsOeFrame.h"
#include "windows/options/orderentry/OptionsOeIds.h"
#include "windows/options/orderentry/OptionsOeView.h"
#include "windows/options/spreadmonitor/OcCustomSpreadDlg.h"
#include "windows/options/spreadmonitor/OcSpreadView.h"
#include "windows/options/chain/OptionsChainView.h"

namespace {

class OptionsChainSim : public ClosingTestWindows<SimAppTest> {
protected:
    // The market's and the workstation's day: a Monday whose first expiration is a weekly four days
    // away, listed on the strikes within a quarter of the price (a monthly's extra roots would share
    // the strikes around the money; an expiry day has its own test).
    void Start(const QDate& day = QDate(2027, 3, 1))
    {
        calendar = std::make_unique<ScopedCalendar>(day);
        RegisterOptionsFamily(app);
        ASSERT_NO_FATAL_FAILURE(StartDemo("accounts=DEMO1,DEMO2", calendar->SimOptions()));
        if (IsSkipped()) return;
        ASSERT_TRUE(WaitStartedUp());
        ASSERT_TRUE(broker.sim.Command("quote XYZ 100.99 101.01 101.00"));
    }
    std::unique_ptr<ScopedCalendar> calendar; // goes after the application's shutdown
    static COptionsChainFrame* Open()
    {
        Global().OpenOptionsChain();
        return LastOpenFrame<COptionsChainFrame>();
    }
    // The strikes of the first month's visible rows.
    static std::set<double> ShownStrikes(COptionsChainView& v)
    {
        std::set<double> strikes;
        CGridCtrl& grid = v.ChainGrid();
        for (int row = 2; row < grid.GetRowCount() && v.IsStrikeRow(row); ++row)
            if (grid.GetRowHeight(row) > 0) strikes.insert(v.DescCell(row)->m_dStrike);
        return strikes;
    }
    static int ShownRowsAfterFirstMonth(COptionsChainView& v)
    {
        CGridCtrl& grid = v.ChainGrid();
        int row = 2;
        while (row < grid.GetRowCount() && v.IsStrikeRow(row))
            ++row;
        int shown = 0;
        for (; row < grid.GetRowCount(); ++row)
            if (v.IsStrikeRow(row) && grid.GetRowHeight(row) > 0) ++shown;
        return shown;
    }
    static int RowOfStrike(COptionsChainView& v, double strike)
    {
        CGridCtrl& grid = v.ChainGrid();
        for (int row = 2; row < grid.GetRowCount() && v.IsStrikeRow(row); ++row)
            if (v.DescCell(row)->m_dStrike == strike) return row;
        return -1;
    }
    // Opens a window and asks for XYZ's chain in it.
    static COptionsChainFrame* OpenEnteringXyz()
    {
        COptionsChainFrame* w = Open();
        if (!w) return nullptr;
        w->GetMainWindow()->resize(1100, 600);
        w->ChainView()->SymbolBox().SetWindowText(QStringLiteral("XYZ"));
        w->ChainView()->OnSymbolEntered();
        return w;
    }
    // Opens a window and loads XYZ's chain into it.
    static COptionsChainFrame* OpenXyz()
    {
        COptionsChainFrame* w = OpenEnteringXyz();
        if (!w) return nullptr;
        return WaitFor([&] { return ShownStrikes(*w->ChainView()).size() >= 10; }, 15000) ? w : nullptr;
    }
    // Start() on its day, then a window on XYZ's chain (OpenXyz): null when the start was skipped or a
    // step failed, the failure recorded.
    COptionsChainFrame* StartOnXyz()
    {
        return StartAndOpen([&] { Start(); }, [] { return OpenXyz(); });
    }
    // Start(day), then a window with XYZ entered (OpenEnteringXyz): null when the start was skipped or a
    // step failed, the failure recorded.
    COptionsChainFrame* StartEnteringXyz(const QDate& day)
    {
        return StartAndOpen([&] { Start(day); }, [] { return OpenEnteringXyz(); });
    }
    void Shoot(COptionsChainFrame* w, const char* name)
    {
        const QByteArray dir = PictureDir().toLocal8Bit();
        if (dir.isEmpty()) return;
        PumpEvents(200);
        w->GetMainWindow()->grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(QString::fromLatin1(name)));
    }
};

// At the size the window opens with, the symbol bar's fields and its button lie inside the window in
// either language.
TEST_F(OptionsChainSim, TheSymbolBarFitsTheWindowAsItOpens)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    const ScopeExit english([] { LoadTestLanguage(false); });
    for (bool chinese : {false, true}) {
        SCOPED_TRACE(chinese ? "Chinese" : "English");
        ASSERT_TRUE(LoadTestLanguage(chinese));
        COptionsChainFrame* w = Open();
        ASSERT_NE(w, nullptr);
        PumpEvents(50);
        QWidget* main = w->GetMainWindow();
        for (UINT id : {UINT(OptionsChainIds::IdcChainSymbol), UINT(OptionsChainIds::IdcChainAccount),
                        UINT(OptionsChainIds::IdcChainUpdateGreeks)}) {
            CWnd* control = w->ChainView()->GetDlgItem(id);
            ASSERT_NE(control, nullptr) << id;
            const QWidget* widget = control->GetWidget();
            const QRect inMain(widget->mapTo(main, QPoint(0, 0)), widget->size());
            EXPECT_TRUE(main->rect().contains(inMain)) << id << " right " << inMain.right() << " of " << main->width();
        }
        w->CloseWithoutSaving();
        PumpEvents(20);
    }
}

TEST_F(OptionsChainSim, LoadsTheFirstMonthAroundTheMoneyAndStreamsItsQuotes)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    COptionsChainFrame* w = Open();
    ASSERT_NE(w, nullptr);
    COptionsChainView* v = w->ChainView();
    ASSERT_NE(v, nullptr);
    w->GetMainWindow()->resize(1100, 600);
    PumpEvents(50);

    // The symbol typed and entered: the underlying, then its list, then the first month's snapshots.
    v->SymbolBox().SetWindowText(QStringLiteral("XYZ"));
    v->OnSymbolEntered();
    ASSERT_TRUE(WaitFor([&] { return ShownStrikes(*v).size() >= 10; }, 15000)) << broker.sim.StdErr().constData();
    PumpEvents(300);
    // A symbol loaded while the box's field has the focus stands selected, to be typed over.
    CEdit* field = v->SymbolBox().GetEditWnd();
    ASSERT_TRUE(field && field->GetLineEdit());
    QApplication::setActiveWindow(w->GetMainWindow());
    field->SetFocus();
    ASSERT_TRUE(WaitFor([&] { return field->GetWidget()->hasFocus(); }, 5000));
    field->SetSel(3, 3);
    w->LoadUnderlying(QStringLiteral("xyz"), true, false);
    EXPECT_EQ(field->GetLineEdit()->selectedText(), "XYZ");
    ASSERT_TRUE(WaitFor([&] { return ShownStrikes(*v).size() >= 10; }, 15000));
    const std::set<double> expected{80, 85, 90, 95, 100, 105, 110, 115, 120, 125};
    EXPECT_EQ(ShownStrikes(*v), expected);
    EXPECT_EQ(ShownRowsAfterFirstMonth(*v), 0);
    ASSERT_NE(v->UnderlyingRow()->m_pQuote, nullptr);
    EXPECT_EQ(v->UnderlyingRow()->m_strSymbol, "XYZ");
    ASSERT_TRUE(v->IsMonthHeader(1));
    EXPECT_TRUE(v->DescCell(1)->m_bExpanded);
    EXPECT_NE(v->DescCell(1)->m_strHeaderText, "?");
    ASSERT_NE(v->Tabs(), nullptr);
    EXPECT_EQ(v->TabTexts(), QStringList{QStringLiteral("XYZ")});
    EXPECT_TRUE(w->GetTitle().contains(QStringLiteral("[XYZ]"))) << w->GetTitle().toStdString();
    // The symbol box stands out while its text is not the loaded underlying.
    v->UpdateSymbolBoxColors();
    EXPECT_EQ(v->SymbolBoxBack(), GetDarkThemeColor(5));
    v->SymbolBox().SetWindowText(QStringLiteral("ABC"));
    v->UpdateSymbolBoxColors();
    EXPECT_EQ(v->SymbolBoxBack(), GetDarkThemeColor(13));
    EXPECT_EQ(v->SymbolBoxText(), GetDarkThemeColor(14));
    v->SymbolBox().SetWindowText(QStringLiteral("XYZ"));
    v->UpdateSymbolBoxColors();
    EXPECT_EQ(v->SymbolBoxBack(), GetDarkThemeColor(5));

    // The at-the-money call's cells read its quote record; the model columns the record's values.
    const int row = RowOfStrike(*v, 100);
    ASSERT_GT(row, 0);
    CSwRow* call = v->DescCell(row)->m_pCall;
    ASSERT_NE(call, nullptr);
    ASSERT_NE(call->m_pQuote, nullptr);
    CGridCtrl& grid = v->ChainGrid();
    auto* bid = grid.GetCellAs<COcCpCell>(row, v->CallCol(OcColumns::Bid));
    ASSERT_NE(bid, nullptr);
    EXPECT_EQ(bid->Look(grid, row, v->CallCol(OcColumns::Bid)).text,
              call->m_pQuote->m_BidPrice > 0 ? NumberFormat().FormatPriceDefault(call->m_pQuote->m_BidPrice)
                                             : QString());
    v->OnUpdateGreeks();
    EXPECT_GT(call->m_pQuote->m_delta, 0.3);
    EXPECT_LT(call->m_pQuote->m_delta, 0.8);
    COcCpCell delta;
    delta.m_nKind = OcColumns::Delta;
    delta.m_pCall = call;
    delta.m_pView = v;
    EXPECT_EQ(delta.Look(grid, row, 0).text, NumberFormat().FormatAmount(call->m_pQuote->m_delta, 3));
    auto* desc = v->DescCell(row);
    EXPECT_EQ(desc->Look(grid, row, v->DescCol()).text, QStringLiteral("100.00"));

    // Streaming: an update of a shown option marks its row, which the next tick repaints.
    ASSERT_TRUE(WaitFor([&] { return !v->DirtyRows().empty(); }, 10000));
    w->OnTick250ms();
    EXPECT_TRUE(v->DirtyRows().empty());

    // Dragging the option out gives its symbol and underlying.
    CSymbolDragList drag;
    drag.Decode(v->BuildDragText(row, v->CallCol(OcColumns::Bid)));
    ASSERT_EQ(drag.m_symbols.size(), 1);
    EXPECT_EQ(drag.m_symbols[0], call->m_strSymbol);
    EXPECT_EQ(drag.m_secondTexts.value(0), "XYZ");
    EXPECT_TRUE(v->BuildDragText(1, 0).isEmpty());

    // A double click on the call's Bid opens the options order entry window.
    grid.SetFocusCell(row, v->CallCol(OcColumns::Bid));
    const COptionsChainView::CPriceSide side = v->FocusedPriceSide();
    EXPECT_EQ(side.bidSide, 1);
    EXPECT_DOUBLE_EQ(side.price, call->m_pQuote->m_BidPrice);
    const int before = Global().CountWindowsOfType(141);
    v->OnDoubleClick();
    PumpEvents(100);
    EXPECT_EQ(Global().CountWindowsOfType(141), before + 1);
    // It takes the clicked bid: the order sells at that price.
    const COptionsOeFrame* oe = LastOpenFrame<COptionsOeFrame>();
    ASSERT_NE(oe, nullptr);
    ASSERT_NE(oe->View(), nullptr);
    COptionsOeView* oeView = oe->View();
    const double clickedBid = side.price;
    EXPECT_TRUE(WaitFor([&] { return !oeView->GetDlgItemText(OptionsOeIds::IdcOoePrice).isEmpty(); }, 10000));
    EXPECT_DOUBLE_EQ(oeView->GetDlgItemText(OptionsOeIds::IdcOoePrice).remove(u',').toDouble(), clickedBid);
    EXPECT_EQ(oeView->HighlightedSide(), "SELL");
    w->GetMainWindow()->activateWindow();

    // Collapsing the month hides its rows; expanding asks again and shows them.
    v->ToggleMonth(1);
    EXPECT_TRUE(ShownStrikes(*v).empty());
    v->ToggleMonth(1);
    ASSERT_TRUE(WaitFor([&] { return ShownStrikes(*v).size() >= 10; }, 10000));

    // A new registration pass (after a reconnect) loads the chain again.
    w->RegisterSubscriptions();
    ASSERT_TRUE(WaitFor([&] { return ShownStrikes(*v).size() >= 10; }, 10000));
    EXPECT_EQ(ShownStrikes(*v), expected);

    Shoot(w, "optionschain-sim-eng.png");

    // The window's section keeps its symbol, tabs and layout; a restored window comes back with them.
    const QString desktop = SettingsFiles().m_desktopFile;
    w->SaveState(4);
    EXPECT_EQ(Ini::ReadString(QStringLiteral("OptionsChain-4"), QStringLiteral("Symbol"), {}, desktop), "XYZ");
    EXPECT_EQ(Ini::ReadString(QStringLiteral("OptionsChain-4"), QStringLiteral("SymbolList"), {}, desktop), "XYZ,");
    EXPECT_FALSE(Ini::ReadString(QStringLiteral("OptionsChain-4"), QStringLiteral("CallCols"), {}, desktop).isEmpty());
    EXPECT_TRUE(Ini::ReadString(QStringLiteral("OptionsChain-4"), QStringLiteral("ChainCols"), {}, desktop).isEmpty());
#if ORVIX_PICTURES
    if (!qgetenv("ORVIX_SCREENSHOT_DIR").isEmpty()) {
        ASSERT_TRUE(LoadTestLanguage(true));
        COptionsChainFrame* chi = Open();
        ASSERT_NE(chi, nullptr);
        chi->GetMainWindow()->resize(1100, 600);
        chi->ChainView()->SymbolBox().SetWindowText(QStringLiteral("XYZ"));
        chi->ChainView()->OnSymbolEntered();
        WaitFor([&] { return ShownStrikes(*chi->ChainView()).size() >= 10; }, 15000);
        Shoot(chi, "optionschain-sim-chi.png");
        chi->CloseWithoutSaving();
        PumpEvents(20);
        ASSERT_TRUE(LoadTestLanguage(false));
    }
#endif
}

// An underlying that has not traded (a last of 0) starts the strikes at the month's lowest: a month
// expanded then shows five rising from there, none below.
TEST_F(OptionsChainSim, AnUnderlyingWithoutALastTradeShowsTheLowestStrikes)
{
    COptionsChainFrame* w = StartOnXyz();
    if (!w) return;
    COptionsChainView* v = w->ChainView();
    CQuoteInfo* underlying = v->UnderlyingRow()->m_pQuote;
    ASSERT_NE(underlying, nullptr);
    std::set<double> lowest;
    CGridCtrl& grid = v->ChainGrid();
    for (int row = 2; row < grid.GetRowCount() && v->IsStrikeRow(row) && lowest.size() < 5; ++row)
        lowest.insert(v->DescCell(row)->m_dStrike);
    ASSERT_EQ(lowest.size(), 5u);
    ASSERT_TRUE(v->IsMonthHeader(1));
    v->ToggleMonth(1);
    EXPECT_TRUE(ShownStrikes(*v).empty());
    underlying->m_LastPrice = 0;
    v->ToggleMonth(1);
    EXPECT_TRUE(WaitFor([&] { return ShownStrikes(*v) == lowest; }, 10000));
    EXPECT_EQ(ShownStrikes(*v), lowest);
}

// On a monthly expiry day the first month is the one that expires today, with every strike and the
// extra roots of the first monthly (mini, jumbo, the second root); the month that expired before is
// gone. Its rows around the money are subscribed, each root's row counting as a row.
TEST_F(OptionsChainSim, OnAnExpiryDayTheFirstMonthIsTodaysAndTheMonthBeforeIsGone)
{
    const QDate expiryDay(2027, 1, 15);
    COptionsChainFrame* w = StartEnteringXyz(expiryDay);
    if (!w) return;
    COptionsChainView* v = w->ChainView();
    CGridCtrl& grid = v->ChainGrid();
    const auto maturityOf = [&](int row) {
        const COcCpDescCell* cell = v->DescCell(row);
        const CSwRow* side = cell ? (cell->m_pCall ? cell->m_pCall : cell->m_pPut) : nullptr;
        return side && side->m_pQuote ? side->m_pQuote->m_Maturity : QString();
    };
    ASSERT_TRUE(WaitFor([&] { return ShownStrikes(*v).size() >= 2; }, 15000)) << broker.sim.StdErr().constData();
    PumpEvents(300);
    ASSERT_TRUE(v->IsMonthHeader(1));
    EXPECT_EQ(maturityOf(2), QStringLiteral("20270115"));
    const std::set<double> shown = ShownStrikes(*v);
    EXPECT_LT(*shown.begin(), 101);
    EXPECT_GT(*shown.rbegin(), 101);
    int expired = 0;
    for (int row = 1; row < grid.GetRowCount(); ++row)
        if (v->IsStrikeRow(row) && maturityOf(row) < QStringLiteral("20270115")) ++expired;
    EXPECT_EQ(expired, 0) << "the series that expired on 2026-12-18 is listed by the market, not shown";
}

// The months the chain shows on the days a calendar turns at: every expiry from today on, today's
// included, each under its heading (a weekly's marked W, a quarterly's Q), the ones before today gone.
struct ChainCalendarCase {
    const char* day;
    const char* what;
    std::vector<const char*> headings;
};

class OptionsChainCalendarSim : public OptionsChainSim, public testing::WithParamInterface<ChainCalendarCase> {};

TEST_P(OptionsChainCalendarSim, TheMonthsFromTodayOnUnderTheirHeadings)
{
    const ChainCalendarCase& c = GetParam();
    COptionsChainFrame* w = StartEnteringXyz(QDate::fromString(QLatin1String(c.day), QStringLiteral("yyyy-MM-dd")));
    if (!w) return;
    COptionsChainView* v = w->ChainView();
    CGridCtrl& grid = v->ChainGrid();
    const auto headings = [&] {
        QStringList out;
        for (int row = 1; row < grid.GetRowCount(); ++row)
            if (v->IsMonthHeader(row)) out << v->DescCell(row)->m_strHeaderText;
        return out;
    };
    QStringList expected;
    for (const char* h : c.headings)
        expected << QLatin1String(h);
    EXPECT_TRUE(WaitFor([&] { return headings() == expected; }, 15000))
        << c.what << ": " << headings().join(u'|').toStdString() << broker.sim.StdErr().constData();
}

INSTANTIATE_TEST_SUITE_P(
    Days, OptionsChainCalendarSim,
    testing::Values(
        ChainCalendarCase{"2027-01-15", "a monthly expiry day",
                          {"Jan 15, 27", "Jan 22, 27 W", "Jan 29, 27 W", "Feb 19, 27", "Mar 19, 27", "Mar 31, 27 Q",
                           "Apr 16, 27", "Jun 30, 27 Q"}},
        ChainCalendarCase{"2027-01-16", "the day after",
                          {"Jan 22, 27 W", "Jan 29, 27 W", "Feb 19, 27", "Mar 19, 27", "Mar 31, 27 Q", "Apr 16, 27",
                           "May 21, 27", "Jun 30, 27 Q"}},
        ChainCalendarCase{"2027-12-31", "a year's last day, a quarterly's expiry",
                          {"Dec 31, 27 Q", "Jan 07, 28 W", "Jan 14, 28 W", "Jan 21, 28", "Feb 18, 28", "Mar 17, 28",
                           "Mar 31, 28 Q", "Apr 21, 28"}},
        ChainCalendarCase{"2028-02-29", "a leap day",
                          {"Mar 03, 28 W", "Mar 10, 28 W", "Mar 17, 28", "Mar 31, 28 Q", "Apr 21, 28", "May 19, 28",
                           "Jun 16, 28", "Jun 30, 28 Q"}}),
    [](const testing::TestParamInfo<ChainCalendarCase>& info) {
        return QString::fromLatin1(info.param.day).remove(u'-').prepend(u'D').toStdString();
    });

TEST_F(OptionsChainSim, CellsFollowTheHighlightAndShadingSettings)
{
    COptionsChainFrame* w = StartOnXyz();
    if (!w) return;
    COptionsChainView* v = w->ChainView();
    CGridCtrl& grid = v->ChainGrid();
    const int row = RowOfStrike(*v, 95);
    ASSERT_GT(row, 0);
    COcCpDescCell* desc = v->DescCell(row);
    ASSERT_TRUE(desc->m_pCall && desc->m_pCall->m_pQuote && desc->m_pPut && desc->m_pPut->m_pQuote);
    CQuoteInfo& q = *desc->m_pCall->m_pQuote;
    auto look = [&](int kind, bool put = false) {
        COcCpCell cell;
        cell.m_nKind = put ? kind + OcColumns::PutOffset : kind;
        cell.m_pCall = desc->m_pCall;
        cell.m_pPut = desc->m_pPut;
        cell.m_pView = v;
        return cell.Look(grid, row, 0);
    };
    COcSettings& s = v->Settings();
    const COLORREF plain = v->GetRowBackColor(row);

    // Highlight styles of a falling last price: border, solid, text.
    s.hiliteLast = true;
    q.m_LastTick = 'D';
    struct Style {
        int hilite;
        COLORREF fore, back;
        bool frame;
    };
    for (const Style& t : {Style{1, RGB(255, 255, 255), RGB(64, 0, 0), true},
                           Style{2, RGB(255, 255, 255), RGB(255, 0, 0), false}, Style{3, s.negColor, plain, false}}) {
        s.hilite = t.hilite;
        const COcCellLook l = look(OcColumns::Last);
        EXPECT_EQ(l.fore, t.fore) << t.hilite;
        EXPECT_EQ(l.back, t.back) << t.hilite;
        EXPECT_EQ(l.frame.has_value(), t.frame) << t.hilite;
    }
    // With finite highlights a counter at 0 keeps the bid plain although its tick is up.
    s.hilite = 2;
    s.finiteHilite = true;
    q.m_BidTick = 'U';
    desc->m_pCall->m_nFlashBid = 0;
    EXPECT_EQ(look(OcColumns::Bid).back, plain);
    desc->m_pCall->m_nFlashBid = 3;
    EXPECT_EQ(look(OcColumns::Bid).back, RGB(0, 255, 0));
    // What an update restarts: a trade by its flag or its size, a pre/post-market trade only while such
    // trades count, a bid or an ask by its change flag or its size.
    {
        CSettingsStore& store = *Global().GetSettingsStore();
        const ScopeExit restorePrePost([&store, was = store.m_PrePostTrades] { store.m_PrePostTrades = was; });
        s.hiliteDuration = 4;
        const struct {
            const char* what;
            quint8 flags;
            qint32 lastSize, extLastSize, bidSize, askSize;
            bool prePost;
            int last, bid, ask;
        } cases[] = {
            {"a trade flag", 0x01, -1, -1, -1, -1, true, 4, 0, 0},
            {"a trade size", 0, 100, -1, -1, -1, true, 4, 0, 0},
            {"a pre/post trade", 0x40, -1, -1, -1, -1, true, 4, 0, 0},
            {"a pre/post trade not counted", 0x40, -1, 100, -1, -1, false, 0, 0, 0},
            {"a pre/post size", 0, -1, 100, -1, -1, true, 4, 0, 0},
            {"a bid change", 0x02, -1, -1, -1, -1, true, 0, 4, 0},
            {"an ask size", 0, -1, -1, -1, 0, true, 0, 0, 4},
            {"nothing", 0x08, -1, -1, -1, -1, true, 0, 0, 0},
        };
        CSwRow& call = *desc->m_pCall;
        for (const auto& c : cases) {
            store.m_PrePostTrades = c.prePost;
            call.m_nFlashLast = call.m_nFlashBid = call.m_nFlashAsk = 0;
            CQuoteMsg update;
            update.m_Symbol = v->OptionRows().key(&call);
            update.m_QuoteService = 127;
            update.m_ValidFlags[0] = c.flags;
            update.m_LastSize = c.lastSize;
            update.m_ExtLastSize = c.extLastSize;
            update.m_BidSize = c.bidSize;
            update.m_AskSize = c.askSize;
            v->OnQuoteUpdate(update);
            EXPECT_EQ(call.m_nFlashLast, c.last) << c.what;
            EXPECT_EQ(call.m_nFlashBid, c.bid) << c.what;
            EXPECT_EQ(call.m_nFlashAsk, c.ask) << c.what;
        }
    }
    s.finiteHilite = false;

    // In the money with XYZ at 101: the 95 call, not the 95 put.
    s.showInTheMoney = true;
    EXPECT_EQ(look(OcColumns::Vol).back, s.inTheMoneyColor);
    EXPECT_EQ(look(OcColumns::Vol, true).back, plain);
    s.showInTheMoney = false;

    // Model values as the record holds them; an unvalued expiry marks the symbol orange.
    q.m_impliedVol = 0.2534;
    EXPECT_EQ(look(OcColumns::ImpVol).text, "25.34");
    // A fall keeps its minus sign with negative prices in brackets.
    {
        CNumberFormat& numbers = Global();
        const ScopeExit restore([&numbers, was = numbers.m_numberSettings] { numbers.m_numberSettings = was; });
        numbers.m_numberSettings.parentheses = true;
        numbers.m_numberSettings.precision = 2;
        numbers.m_numberSettings.minPrecision = false;
        const double change = q.m_change;
        q.m_change = -0.25;
        EXPECT_EQ(look(OcColumns::Chg).text, UserNumber::FromPlain(QStringLiteral("-0.25")));
        EXPECT_EQ(look(OcColumns::Chg).fore, s.negColor);
        q.m_change = change;
    }
    // A bid of 0 is shown as a price, not left empty.
    {
        const double bid = q.m_BidPrice;
        q.m_BidPrice = 0;
        EXPECT_EQ(look(OcColumns::Bid).text, NumberFormat().FormatPriceDefault(0));
        EXPECT_FALSE(look(OcColumns::Bid).text.isEmpty());
        q.m_BidPrice = bid;
    }
    q.m_expiryValid = 0;
    EXPECT_EQ(look(OcColumns::Sym).back, RGB(255, 128, 0));
    q.m_expiryValid = 1;
    EXPECT_EQ(COcL1Cell::FormatDividend(0, QStringLiteral("20270115")), "N/A");

    // The accent colour follows the text colour.
    EXPECT_EQ(s.AccentColor(), RGB(88, 184, 254));
    s.textColor = RGB(0, 0, 0);
    EXPECT_EQ(s.AccentColor(), RGB(0, 0, 255));
    s.textColor = RGB(230, 230, 230);

    // Symbol tabs from the section: each text followed by a comma.
    const QString desktop = SettingsFiles().m_desktopFile;
    struct Tabs {
        const char* list;
        QStringList tabs;
    };
    for (const Tabs& t :
         {Tabs{"IBM,MSFT,", {"XYZ", "IBM", "MSFT"}}, Tabs{"IBM,MSFT", {"XYZ", "IBM"}}, Tabs{",IBM,", {"XYZ"}}}) {
        while (v->TabTexts().size() > 1)
            v->RemoveTab(1);
        Ini::WriteString(QStringLiteral("OptionsChain-7"), QStringLiteral("SymbolList"), QString::fromLatin1(t.list),
                         desktop);
        v->LoadSymbolTabs(QStringLiteral("OptionsChain-7"));
        EXPECT_EQ(v->TabTexts(), t.tabs) << t.list;
    }
    // Sorted tabs put a new symbol in its place.
    v->AddSymbolTab(QStringLiteral("IBM"));
    s.sortTabs = true;
    v->ResortSymbolTabs();
    EXPECT_EQ(v->TabTexts(), (QStringList{"IBM", "XYZ"}));
    v->AddSymbolTab(QStringLiteral("AAPL"));
    EXPECT_EQ(v->TabTexts(), (QStringList{"AAPL", "IBM", "XYZ"}));

    // The account box: the station's accounts and "<ALL>" last, which chooses every account.
    ASSERT_EQ(v->AccountBox().GetCount(), 3);
    EXPECT_EQ(v->AccountBox().GetLBText(2), "<ALL>");
    // The list is as wide as its widest account with a scroll bar's room.
    EXPECT_GT(v->AccountBox().GetDroppedWidth(),
              QFontMetrics(v->AccountBox().GetWidget()->font()).horizontalAdvance(QStringLiteral("<ALL>")));
    v->AccountBox().SetCurSel(0);
    v->OnAccountChosen();
    EXPECT_EQ(v->Account(), "DEMO1");
    v->AccountBox().SetCurSel(2);
    v->OnAccountChosen();
    EXPECT_TRUE(v->Account().isEmpty());

    // The spread commands: Covered Call needs only the covered-calls right; the others complex options.
    grid.SetFocusCell(row, v->CallCol(OcColumns::Bid));
    ASSERT_TRUE(v->HasFocusedOption()) << grid.GetFocusCell().row << " " << grid.GetFocusCell().col << " " << row;
    EXPECT_EQ(COptionsChainView::SpreadCommandOf(OptionsChainIds::IdcChainSellStrangle).legs, 3);
    EXPECT_TRUE(COptionsChainView::SpreadCommandOf(OptionsChainIds::IdcChainSellStrangle).equityLeg);
    EXPECT_FALSE(COptionsChainView::SpreadCommandOf(OptionsChainIds::IdcChainBuyStrangle).equityLeg);
    quint32& rights = Global().m_stationCfg.m_features[2];
    const quint32 saved = rights;
    rights = (saved & ~0x18000u) | 0x10000u;
    EXPECT_TRUE(v->IsSpreadCommandEnabled(OptionsChainIds::IdcChainBuyCoveredCall));
    EXPECT_FALSE(v->IsSpreadCommandEnabled(OptionsChainIds::IdcChainBuyVertical));
    rights = (saved & ~0x18000u) | 0x8000u;
    EXPECT_TRUE(v->IsSpreadCommandEnabled(OptionsChainIds::IdcChainBuyVertical));
    // BUY Vertical on the focused call: the spread monitor below builds it with its two legs, and the
    // window's section keeps it.
    // The trader keeps the name the dialog offers.
    auto* link = dynamic_cast<COcSpreadLink*>(w->SpreadMonitor());
    ASSERT_NE(link, nullptr);
    QString offered;
    link->m_runSpreadDialog = [&](COcCustomSpreadDlg& dlg) {
        offered = dlg.m_strName;
        return true;
    };
    v->NewSpreadFromChain(OptionsChainIds::IdcChainBuyVertical);
    EXPECT_EQ(offered, QStringLiteral("VERTICAL"));
    ASSERT_NE(w->SpreadMonitor(), nullptr);
    EXPECT_EQ(w->SpreadMonitor()->SpreadCount(), 1);
    auto* pane = dynamic_cast<COcSpreadView*>(w->SpreadPane());
    ASSERT_NE(pane, nullptr);
    ASSERT_EQ(pane->LegFacts(0).size(), 2u);
    EXPECT_TRUE(pane->LegFacts(0)[0].Buying());
    EXPECT_FALSE(pane->LegFacts(0)[1].Buying());
    EXPECT_TRUE(w->SpreadMonitorUses(desc->m_pCall->m_pQuote->m_Symbol));
    w->SaveState(5);
    EXPECT_FALSE(Ini::ReadString(QStringLiteral("OptionsChain-5"), QStringLiteral("SpreadList"), {},
                                 SettingsFiles().m_desktopFile)
                     .isEmpty());
    // The monitor's grid takes spreads up to 10000 rows (a header, then two rows a spread): the
    // 5000th spread is made, the next is refused with the message.
    QString many;
    for (int n = 1; n < 5000; ++n)
        many += QStringLiteral("40936,S%1,XYZ,1,,,DAY,,,,,,0,,0,~").arg(n);
    pane->LoadSpreadSettings(many);
    ASSERT_EQ(pane->SpreadCount(), 4999);
    std::vector<QString> boxes;
    const ScopedMessageBoxes boxHook([&](const QString&, const QString& text) { boxes.push_back(text); });
    v->NewSpreadFromChain(OptionsChainIds::IdcChainBuyVertical);
    EXPECT_EQ(pane->SpreadCount(), 5000);
    EXPECT_TRUE(boxes.empty());
    v->NewSpreadFromChain(OptionsChainIds::IdcChainBuyVertical);
    EXPECT_EQ(pane->SpreadCount(), 5000);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], QStringLiteral("The maximum number of spreads are already being monitored."));
    pane->LoadSpreadSettings(QString());
    rights = saved;
}

TEST_F(OptionsChainSim, ARightDragOnTheHeaderRowMovesTheWindowAndADataRowKeepsItsMenu)
{
    COptionsChainFrame* w = StartOnXyz();
    if (!w) return;
    COptionsChainView* v = w->ChainView();
    CGridCtrl& grid = v->ChainGrid();
    QWidget* window = w->GetMainWindow();
    const auto send = [&](UINT message, QPoint at) {
        MSG msg{};
        msg.hwnd = grid.GetSafeHwnd();
        msg.message = message;
        msg.pt = at;
        return v->TranslateRightButton(msg);
    };
    const auto screenOf = [&](int row) { return grid.ClientToScreen(grid.GetCellRect(row, v->DescCol()).center()); };
    // The header row: the window follows the pointer; the release far from the press opens nothing.
    const QPoint before = window->pos();
    const QPoint press = screenOf(0);
    EXPECT_TRUE(send(WM_RBUTTONDOWN, press));
    EXPECT_TRUE(send(WM_MOUSEMOVE, press + QPoint(40, 25)));
    EXPECT_TRUE(send(WM_RBUTTONUP, press + QPoint(40, 25)));
    EXPECT_EQ(window->pos(), before + QPoint(40, 25));
    EXPECT_FALSE(send(WM_MOUSEMOVE, press)) << "the drag ended with the release";
    // A data row is the grid's own: its right click shows the row menu, the window stays.
    EXPECT_FALSE(send(WM_RBUTTONDOWN, screenOf(2)));
    EXPECT_FALSE(send(WM_MOUSEMOVE, screenOf(2) + QPoint(40, 25)));
    EXPECT_EQ(window->pos(), before + QPoint(40, 25));
}

TEST_F(OptionsChainSim, AWindowHotKeyRunsFromTheChainAndAnOrderKeyDoesNothing)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    CHotKeyRow order = SpecialHotKey(11103, VK_F8, 0, 1);
    order.Type = CHotKeyRow::TypeOrder;
    order.Symbol = QStringLiteral("Current");
    order.Quantity = 1;
    ASSERT_TRUE(InstallHotKeyRows({SpecialHotKey(11102, VK_F7, 0, 37), order}));
    COptionsChainFrame* w = OpenXyz();
    ASSERT_NE(w, nullptr);
    w->ChainView()->ChainGrid().SetFocus();
    const size_t frames = Global().m_allFrames.size();
    KeyTo(w->GetMainWindow(), Qt::Key_F8);
    PumpEvents(20);
    EXPECT_EQ(Global().m_allFrames.size(), frames) << "an order key opens nothing here";
    EXPECT_FALSE(w->IsIconic());
    // "Minimize All" from the chain grid.
    KeyTo(w->GetMainWindow(), Qt::Key_F7);
    EXPECT_TRUE(WaitFor([&] { return w->IsIconic(); }, 5000));
    Global().GetHotKeyTable().BuildAcceleratorTable(false);
    w->ShowWindow(SW_RESTORE);
}

TEST_F(OptionsChainSim, TheSettingsSheetChecksItsValuesAndReloadsTheChain)
{
    COptionsChainFrame* w = StartOnXyz();
    if (!w) return;
    COptionsChainView* v = w->ChainView();
#if ORVIX_PICTURES
    const bool chinese = qEnvironmentVariableIsSet("OC_CHINESE");
    if (chinese) {
        ASSERT_TRUE(LoadTestLanguage(true));
    }
#endif
    QFont chosen = v->ChainFont();
    chosen.setPointSize(chosen.pointSize() + 4);
    chosen.setBold(true);
    ModalScript script;
    script.Then([&](const Modal& m) {
        PumpEvents(30);
        auto* sheet = dynamic_cast<CPropertySheet*>(m.wnd);
        ASSERT_NE(sheet, nullptr);
#if !ORVIX_PICTURES
        EXPECT_EQ(sheet->GetWindowText(), "Options Chain Settings");
#endif
        // General: the sample names the grid's font; what "Font..." chose goes to the grid.
        auto* general = dynamic_cast<COcGeneralPg*>(sheet->GetActivePage());
        ASSERT_NE(general, nullptr);
        EXPECT_FALSE(general->GetDlgItemText(OptionsChainIds::IdcChainGpFontText).isEmpty());
        general->m_font = chosen;
        general->m_fontChosen = true;
        ASSERT_TRUE(sheet->SetActivePage(1));
        CPropertyPage* page = sheet->GetActivePage();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->GetDlgItemText(OptionsChainIds::IdcChainMpStrikes), "5");
        // The count boxes take digits only; the double-click list is a third wider than its box.
        for (UINT id : {OptionsChainIds::IdcChainMpStrikes, OptionsChainIds::IdcChainMpMonths}) {
            CWnd* box = page->GetDlgItem(int(id));
            ASSERT_NE(box, nullptr);
            const QString was = page->GetDlgItemText(id);
            WindowKeys::Type(box, QStringLiteral("x7-"));
            EXPECT_EQ(page->GetDlgItemText(id), "7");
            page->SetDlgItemText(id, was);
        }
        auto* dc = page->GetDlgItemAs<CComboBox>(OptionsChainIds::IdcChainMpDoubleClick);
        ASSERT_NE(dc, nullptr);
        EXPECT_GE(dc->GetDroppedWidth(), dc->GetWidget()->width() * 4 / 3 - 1);
#if ORVIX_PICTURES
        for (int i : {0, 1}) {
            sheet->SetActivePage(i);
            PumpEvents(100);
            const QString name = QStringLiteral("optionschain-settings%1-%2.png").arg(i).arg(chinese ? "chi" : "eng");
            m.widget->grab().save(QDir(PictureDir()).filePath(name));
        }
        page = sheet->GetActivePage();
#endif
        page->SetDlgItemText(OptionsChainIds::IdcChainMpStrikes, LoadResString(OptionsChainIds::IdsChainAllCount));
        page->CheckDlgButton(OptionsChainIds::IdcChainMpZeroBids, 0);
        m.wnd->SendMessage(WM_COMMAND, IDOK, 0);
        EXPECT_TRUE(m.loop->HasExited());
        if (!m.loop->HasExited()) m.End(IDCANCEL);
    });
    v->OnSettings();
    EXPECT_TRUE(script.Done());
#if ORVIX_PICTURES
    if (chinese) {
        ASSERT_TRUE(LoadTestLanguage(false));
    }
#endif
    EXPECT_EQ(COcMiscPg::CountOf(QStringLiteral("All")), -1);
    EXPECT_EQ(COcMiscPg::CountOf(QStringLiteral("abc")), 0);
    EXPECT_EQ(v->Settings().strikes, -1);
    EXPECT_FALSE(v->Settings().showZeroBids);
    // The font: its rows and header follow it; kept in the section and read back.
    const int line = QFontMetrics(chosen).height() + 3;
    EXPECT_EQ(v->ChainFont(), chosen);
    EXPECT_EQ(v->ChainGrid().GetDefaultRowHeight(), line);
    EXPECT_EQ(v->ChainGrid().GetHeaderRowHeight(), int(line * 1.44));
    const QString section = QStringLiteral("OcFontProbe");
    v->SaveSettings(section);
    EXPECT_FALSE(Ini::ReadString(section, QStringLiteral("SkinFont"), {}, SettingsFiles().m_desktopFile).isEmpty());
    // The chain loads again; the 125 call, worth less than a tick, has no bid and loses its quote
    // while its row stays for the put.
    ASSERT_TRUE(WaitFor([&] { return ShownStrikes(*v).size() >= 10; }, 15000));
    ASSERT_TRUE(WaitFor(
        [&] {
            const int row = RowOfStrike(*v, 125);
            return row > 0 && !v->DescCell(row)->m_pCall->m_pQuote && v->ChainGrid().GetRowHeight(row) > 0;
        },
        10000));
}

TEST_F(OptionsChainSim, AFillShowsInThePosColumnAndThePositionGreeksOfItsAccountOrAllAccounts)
{
    COptionsChainFrame* w = StartOnXyz();
    if (!w) return;
    COptionsChainView* v = w->ChainView();
    int row = RowOfStrike(*v, 100);
    ASSERT_GT(row, 0);
    CGridCtrl& grid = v->ChainGrid();
    CSwRow* call = v->DescCell(row)->m_pCall;
    ASSERT_TRUE(call && call->m_pQuote);
    ASSERT_TRUE(WaitFor([&] { return call->m_pQuote->m_AskPrice > 0; }, 10000));
    const QString contract = call->m_strBaseSymbol;
    // The chain may build its rows again (a new registration pass): each look takes the row anew.
    auto current = [&] {
        row = RowOfStrike(*v, 100);
        call = row > 0 ? v->DescCell(row)->m_pCall : nullptr;
        return call && call->m_strBaseSymbol == contract && call->m_pQuote;
    };
    QString dest;
    for (const auto& d : Global().GetCache().m_destProperties)
        if (d && d->m_Instrument == 'O' && d->m_Dest != QLatin1String("*") && d->m_Type != 'A') {
            dest = d->m_Dest;
            break;
        }
    ASSERT_FALSE(dest.isEmpty());

    // Buys at the ask through the order road, in one account then another.
    std::vector<QString> boxes;
    const ScopedMessageBoxes boxHook([&](const QString&, const QString& text) { boxes.push_back(text); });
    CBaseCache& cache = Global().GetCache();
    auto buy = [&](const QString& acct, int qty) {
        // A rebuild may be under way (its rows come with the chain's reply).
        ASSERT_TRUE(WaitFor(current, 10000));
        COrderMsg order;
        order.AddMsgReason(MsgReasons::Create);
        order.m_Instrument = 'O';
        order.m_Side = 'B';
        order.m_Qty = qty;
        order.m_Sym = contract;
        order.m_Underlying = call->m_pQuote->m_Underlying;
        order.m_StrikePrice = call->m_pQuote->m_StrikePrice;
        order.m_Maturity = call->m_pQuote->m_Maturity;
        order.m_PutCall = call->m_pQuote->m_PutCall;
        order.m_OpenClose = 'O';
        order.m_Tif = 'D';
        order.m_Acct = acct;
        order.m_Dest = dest;
        order.m_PriceType = PriceTypes::Lmt;
        order.m_LmtPrice = call->m_pQuote->m_AskPrice;
        ASSERT_NE(CWindowManager::Get(), nullptr);
        EXPECT_FALSE(CWindowManager::Get()->SendOrder(order, w, call->m_pQuote, true).isEmpty())
            << acct.toStdString() << " " << boxes.size();
        ASSERT_TRUE(WaitFor([&] { return cache.GetPositionQty(acct, contract, 'O', false) == qty; }, 15000))
            << broker.sim.StdErr().constData();
    };
    auto cpText = [&](int kind) {
        if (!current()) return QStringLiteral("?");
        auto* cell = grid.GetCellAs<COcCpCell>(row, v->CallCol(kind));
        if (cell) return cell->Look(grid, row, v->CallCol(kind)).text;
        COcCpCell off; // a hidden column
        off.m_nKind = kind;
        off.m_pCall = call;
        off.m_pView = v;
        return off.Look(grid, row, 0).text;
    };
    auto l1Text = [&](int kind) {
        COcL1Cell cell;
        cell.m_nKind = kind;
        cell.m_pRow = v->UnderlyingRow();
        cell.m_pView = v;
        const auto look = cell.Look(v->UnderlyingGrid(), 1, 0);
        return look ? look->text : QString();
    };
    auto choose = [&](int index) {
        v->AccountBox().SetCurSel(index);
        v->OnAccountChosen();
    };
    ASSERT_EQ(v->AccountBox().GetLBText(2), "<ALL>");
    choose(2);
    EXPECT_TRUE(cpText(OcColumns::Pos).isEmpty());
    ASSERT_NO_FATAL_FAILURE(buy(QStringLiteral("DEMO1"), 1));
    ASSERT_NO_FATAL_FAILURE(buy(QStringLiteral("DEMO2"), 2));
    EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : boxes[0].toStdString());

    // "<ALL>": the Pos cell sums both accounts once the position totals reach the chain.
    EXPECT_TRUE(WaitFor([&] { return cpText(OcColumns::Pos) == QLatin1String("3"); }, 10000))
        << cpText(OcColumns::Pos).toStdString();
    v->OnUpdateGreeks();
    ASSERT_TRUE(current());
    const double delta = call->m_pQuote->m_delta;
    ASSERT_GT(delta, 0.3);
    EXPECT_NEAR(cache.SumPositionDelta(u"XYZ", u""), 3 * delta, 1e-9);
    EXPECT_NEAR(cache.SumPositionGamma(u"XYZ", u""), 3 * call->m_pQuote->m_gamma, 1e-9);
    EXPECT_NEAR(cache.SumPositionTheta(u"XYZ", u""), 3 * call->m_pQuote->m_theta, 1e-9);
    EXPECT_NEAR(cache.SumPositionDelta(u"XYZ", u"DEMO2"), 2 * delta, 1e-9);
    EXPECT_EQ(cpText(OcColumns::PosDelta), FormatMoney(3 * delta, false, true));
    EXPECT_EQ(l1Text(OcColumns::L1PosDelta), FormatMoney(3 * delta, false, true));
    EXPECT_EQ(l1Text(OcColumns::L1PosGamma), FormatMoney(3 * call->m_pQuote->m_gamma, false, true));

    // One account: its own position and greeks.
    struct Acct {
        int index;
        const char* pos;
        int qty;
    };
    for (const Acct& a : {Acct{0, "1", 1}, Acct{1, "2", 2}, Acct{2, "3", 3}}) {
        choose(a.index);
        EXPECT_EQ(cpText(OcColumns::Pos), a.pos) << a.index;
        EXPECT_EQ(cpText(OcColumns::PosDelta), FormatMoney(a.qty * delta, false, true)) << a.index;
        EXPECT_EQ(l1Text(OcColumns::L1PosDelta), FormatMoney(a.qty * delta, false, true)) << a.index;
    }
}

} // namespace

namespace {

// The unskinned build: rows shaded (24, 24, 24) and black from the first visible one, hidden rows
// passed over; black headings in bold; (68, 68, 68) description cells; the grid-line switch on all
// four kinds of grid; the show/hide button's own pair of icons; the keys without "Skin".
TEST_F(OptionsChainSim, TheUnskinnedBuildShadesTheChainUnderBlackBoldHeadings)
{
    ScopedBuild build(true);
    COptionsChainFrame* w = StartOnXyz();
    if (!w) return;
    COptionsChainView* v = w->ChainView();
    CGridCtrl& grid = v->ChainGrid();
    auto visibleRows = [&] {
        std::vector<int> rows;
        for (int row = 1; row < grid.GetRowCount() && rows.size() < 4; ++row)
            if (grid.GetRowHeight(row) > 0) rows.push_back(row);
        return rows;
    };
    std::vector<int> rows = visibleRows();
    ASSERT_EQ(rows.size(), 4u);
    // The rows shown by the snapshots are shaded at the frame's next tick.
    EXPECT_TRUE(WaitFor([&] { return v->GetRowBackColor(rows[1]) == RGB(0, 0, 0); }, 5000));
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(v->GetRowBackColor(rows[i]), i % 2 ? RGB(0, 0, 0) : RGB(24, 24, 24)) << i;
    grid.SetRowHeight(rows[1], 0);
    v->RepaintGrids();
    EXPECT_EQ(v->GetRowBackColor(rows[2]), RGB(0, 0, 0));
    EXPECT_EQ(v->GetRowBackColor(rows[3]), RGB(24, 24, 24));
    grid.SetRowHeight(rows[1], grid.GetDefaultRowHeight());
    v->RepaintGrids();

    for (CGridCtrl* g : {&grid, &v->UnderlyingGrid()})
        for (int col = 0; col < g->GetColumnCount(); ++col)
            EXPECT_NE(g->GetCellAs<COcHeadingCell>(0, col), nullptr) << col;
    const int row = RowOfStrike(*v, 100);
    ASSERT_GT(row, 0);
    grid.SetFocusCell(row, v->CallCol(OcColumns::Bid));
    EXPECT_EQ(v->DescCell(row)->Look(grid, row, v->DescCol()).back, RGB(68, 68, 68));

    auto* pane = dynamic_cast<COcSpreadView*>(w->SpreadPane());
    ASSERT_NE(pane, nullptr);
    v->Settings().gridLines = false;
    v->RepaintGrids();
    w->ApplySpreadColours();
    EXPECT_FALSE(grid.GetGridLines());
    EXPECT_FALSE(v->UnderlyingGrid().GetGridLines());
    EXPECT_FALSE(pane->Grid().GetGridLines());
    v->Settings().gridLines = true;
    v->RepaintGrids();
    w->ApplySpreadColours();

    // The show/hide button: 685 while the monitor is in sight, 686 while hidden.
    for (int twice = 0; twice < 2; ++twice) {
        v->UpdateSpreadPaneIcon();
        EXPECT_EQ(v->SpreadPaneIconId(), w->IsSpreadPaneVisible() ? 685u : 686u);
        w->ToggleSpreadPane();
        PumpEvents(20);
    }
    if (!w->IsSpreadPaneVisible()) w->ToggleSpreadPane();
    PumpEvents(20);

    // A spread in the monitor below, for the pictures.
    quint32& rights = Global().m_stationCfg.m_features[2];
    const quint32 saved = rights;
    rights |= 0x18000u;
    // BUY Vertical on the 100 call, the name the dialog offers kept.
    auto addVertical = [](COptionsChainFrame* f) {
        COptionsChainView* cv = f->ChainView();
        const int at = RowOfStrike(*cv, 100);
        if (at <= 0) return;
        cv->ChainGrid().SetFocusCell(at, cv->CallCol(OcColumns::Bid));
        if (auto* link = dynamic_cast<COcSpreadLink*>(f->SpreadMonitor()))
            link->m_runSpreadDialog = [](COcCustomSpreadDlg&) { return true; };
        cv->NewSpreadFromChain(OptionsChainIds::IdcChainBuyVertical);
    };
    addVertical(w);
    EXPECT_EQ(pane->SpreadCount(), 1);

    // Window 2 keeps its colours under the plain names in its own section only.
    const QString desktop = SettingsFiles().m_desktopFile;
    Ini::DeleteSection(QStringLiteral("OptionsChain-0"), desktop);
    w->SaveState(2);
    const QString own = QStringLiteral("OptionsChain-2");
    EXPECT_EQ(Ini::ReadString(own, QStringLiteral("FirstColor"), {}, desktop), QStringLiteral("0 0 0"));
    EXPECT_EQ(Ini::ReadString(own, QStringLiteral("DescBack"), {}, desktop), QStringLiteral("68 68 68"));
    EXPECT_EQ(Ini::ReadInt(own, QStringLiteral("GridLines"), -1, desktop), 1);
    EXPECT_TRUE(Ini::ReadString(own, QStringLiteral("SkinFirstColor"), {}, desktop).isEmpty());
    EXPECT_TRUE(Ini::ReadString(QStringLiteral("OptionsChain-0"), QStringLiteral("FirstColor"), {}, desktop).isEmpty());
    w->SaveState(1);
    EXPECT_EQ(Ini::ReadString(QStringLiteral("OptionsChain-0"), QStringLiteral("FirstColor"), {}, desktop),
              QStringLiteral("0 0 0"));
#if ORVIX_PICTURES
    if (!qgetenv("ORVIX_SCREENSHOT_DIR").isEmpty()) {
        w->GetMainWindow()->resize(1100, 700);
        PumpEvents(100);
        if (!w->IsSpreadPaneVisible()) w->ToggleSpreadPane();
        Shoot(w, "optionschain-unskinned-eng.png");
        ASSERT_TRUE(LoadTestLanguage(true));
        COptionsChainFrame* chi = OpenXyz();
        ASSERT_NE(chi, nullptr);
        chi->GetMainWindow()->resize(1100, 700);
        PumpEvents(100);
        if (!chi->IsSpreadPaneVisible()) chi->ToggleSpreadPane();
        addVertical(chi);
        Shoot(chi, "optionschain-unskinned-chi.png");
        chi->CloseWithoutSaving();
        PumpEvents(20);
        ASSERT_TRUE(LoadTestLanguage(false));
    }
#endif
    rights = saved;
}

// A symbol list dropped on the chain or on Options Order Entry: the automation clients hear of it
// with the window's link group, the first symbol and its second text; a drop without a symbol
// tells them nothing.
TEST_F(OptionsChainSim, ADroppedSymbolListReachesTheAutomationClients)
{
    COptionsChainFrame* chain = StartOnXyz();
    if (!chain) return;
    const int row = RowOfStrike(*chain->ChainView(), 100);
    ASSERT_GT(row, 0);
    const QString option = chain->ChainView()->BuildDragText(row, 0);
    ASSERT_FALSE(option.isEmpty());
    CSymbolDragList optionList;
    optionList.Decode(option);
    const QString optionSymbol = optionList.m_symbols.value(0);
    Global().OpenOptionsOeWindow(false);
    COptionsOeFrame* oe = LastOpenFrame<COptionsOeFrame>();
    ASSERT_NE(oe, nullptr);
    chain->SetLinkGroup(2);
    oe->SetLinkGroup(5);
    const QString stock = SymbolDragText(QStringLiteral("XYZ"));
    const QString empty = CSymbolDragList().Encode();
    struct Case {
        const char* what;
        QWidget* target;
        QString text;
        QStringList event; // empty: none
    };
    const Case cases[] = {
        {"an option on the chain",
         chain->ChainView()->ChainGrid().GetWidget(),
         option,
         {QStringLiteral("2"), optionSymbol, QStringLiteral("XYZ")}},
        {"a stock on the chain",
         chain->ChainView()->ChainGrid().GetWidget(),
         stock,
         {QStringLiteral("2"), QStringLiteral("XYZ"), QString()}},
        {"nothing on the chain", chain->ChainView()->ChainGrid().GetWidget(), empty, {}},
        {"an option on order entry",
         oe->View()->GetWidget(),
         option,
         {QStringLiteral("5"), optionSymbol, QStringLiteral("XYZ")}},
        {"a stock on order entry",
         oe->View()->GetWidget(),
         stock,
         {QStringLiteral("5"), QStringLiteral("XYZ"), QString()}},
        {"nothing on order entry", oe->View()->GetWidget(), empty, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDropEventRecorder host;
        DropTextOn(c.target, c.text);
        host.Expect(c.event);
    }
}

// Set Link Symbol sends the focused option with the price of its column: an options order window
// of the link group takes the contract, the side by "JoinTake" and the price; a link's exchange
// chooses its destination; a link naming the contract shown changes nothing.
TEST_F(OptionsChainSim, ALinkedOptionsOrderWindowTakesTheSideAndExchangeOfThePriceSent)
{
    COptionsChainFrame* chain = StartOnXyz();
    if (!chain) return;
    COptionsChainView* v = chain->ChainView();
    CSettingsStore& s = *Global().m_pSettingsStore;
    s.m_OoeButtonHilite = 3;
    Global().OpenOptionsOeWindow(false);
    COptionsOeFrame* oe = LastOpenFrame<COptionsOeFrame>();
    ASSERT_NE(oe, nullptr);
    COptionsOeView* ov = oe->View();
    chain->SetLinkGroup(2);
    oe->SetLinkGroup(2);
    const auto rootOf = [](QString symbol) {
        if (symbol.endsWith(QLatin1String(".O"))) symbol.chop(2);
        return symbol;
    };
    const auto shownPrice = [&] { return ParsePriceText(ov->GetDlgItemText(OptionsOeIds::IdcOoePrice)); };
    const struct {
        double strike;
        bool bid;
        quint32 joinTake;
        const char* side;
    } fromChain[] = {
        {95, true, IDS_WORD_TAKES, "SELL"},
        {100, true, IDS_WORD_JOINS, "BUY"},
        {105, false, IDS_WORD_TAKES, "BUY"},
    };
    for (const auto& c : fromChain) {
        SCOPED_TRACE(std::to_string(c.strike) + (c.bid ? " bid " : " ask ") + std::to_string(c.joinTake));
        s.m_OoeJoinTake = LoadResString(c.joinTake);
        const int row = RowOfStrike(*v, c.strike);
        ASSERT_GT(row, 0);
        const CSwRow* call = v->DescCell(row)->m_pCall;
        ASSERT_TRUE(call && call->m_pQuote);
        v->ChainGrid().SetFocusCell(row, v->CallCol(c.bid ? OcColumns::Bid : OcColumns::Ask));
        const COptionsChainView::CPriceSide sent = v->FocusedPriceSide();
        ASSERT_GT(sent.price, 0);
        v->SendMessage(WM_COMMAND, WPARAM(OptionsChainIds::IdcChainSetLinkSymbol), 0);
        const QString contract = rootOf(call->m_strSymbol);
        ASSERT_TRUE(WaitFor([&] { return ov->ContractSymbol() == contract && !ov->AwaitsContractQuote(); }, 10000))
            << ov->ContractSymbol().toStdString();
        EXPECT_EQ(ov->HighlightedSide(), c.side);
        EXPECT_NEAR(shownPrice(), sent.price, 1e-9);
        const QString exchange = ov->ExchangeName(sent.exch);
        if (ov->Combo(OptionsOeIds::IdcOoeDest)->FindStringExact(-1, exchange) >= 0) {
            EXPECT_EQ(ov->Combo(OptionsOeIds::IdcOoeDest)->GetWindowText(), exchange);
        }
    }
    // Links from elsewhere with their own exchange letters.
    s.m_OoeJoinTake = LoadResString(IDS_WORD_TAKES);
    const struct {
        double strike;
        CLinkQuote quote;
        const char* side;
        const char* destination;
    } links[] = {
        {110, {true, 2.35, u'X'}, "SELL", "PHLX"},
        {115, {false, 1.45, u'I'}, "BUY", "ISE"},
    };
    CWindowManager* manager = CWindowManager::Get();
    for (const auto& c : links) {
        SCOPED_TRACE(c.destination);
        const int row = RowOfStrike(*v, c.strike);
        ASSERT_GT(row, 0);
        const QString symbol = v->DescCell(row)->m_pCall->m_strSymbol;
        manager->BroadcastLinkedSymbol(symbol, QStringLiteral("XYZ"), 2, nullptr, nullptr, c.quote);
        ASSERT_TRUE(WaitFor([&] { return ov->ContractSymbol() == rootOf(symbol) && !ov->AwaitsContractQuote(); }, 10000));
        EXPECT_EQ(ov->HighlightedSide(), c.side);
        EXPECT_NEAR(shownPrice(), c.quote.price, 1e-9);
        EXPECT_EQ(ov->Combo(OptionsOeIds::IdcOoeDest)->GetWindowText(), c.destination);
    }
    // The contract shown again, with another price: the fields stay as they are.
    const QString shown = ov->ContractSymbol();
    manager->BroadcastLinkedSymbol(shown + QStringLiteral(".O"), QStringLiteral("XYZ"), 2, nullptr, nullptr,
                                   CLinkQuote{true, 9.95, u'X'});
    PumpEvents(100);
    EXPECT_EQ(ov->HighlightedSide(), "BUY");
    EXPECT_NEAR(shownPrice(), 1.45, 1e-9);
    EXPECT_EQ(ov->Combo(OptionsOeIds::IdcOoeDest)->GetWindowText(), "ISE");
}

// Link Windows from the chain offers its underlying; a chain activated while the mode runs joins the
// group and loads the offered underlying (an option's own underlying), keeping its chain when none
// is offered; the link cursor shows over it while the mode runs.
TEST_F(OptionsChainSim, LinkWindowsModeOffersAndTakesTheUnderlying)
{
    COptionsChainFrame* w = StartOnXyz();
    if (!w) return;
    CWindowManager* manager = CWindowManager::Get();
    ASSERT_NE(manager, nullptr);
    const ScopeExit stop([manager] { manager->StopLinkWindows(); });
    w->SendMessage(WM_COMMAND, ID_WINDOW_LINK_START, 0);
    ASSERT_TRUE(manager->IsLinkWindowsOn());
    EXPECT_EQ(manager->LinkText1(), "XYZ");
    EXPECT_TRUE(manager->LinkText2().isEmpty());
    EXPECT_EQ(w->GetMainWindow()->cursor().shape(), Qt::PointingHandCursor);
    manager->StopLinkWindows();
    EXPECT_NE(w->GetMainWindow()->cursor().shape(), Qt::PointingHandCursor);

    const struct {
        const char* what;
        bool mode;
        const char *text1, *text2, *loaded;
    } cases[] = {
        {"mode off: nothing", false, "ABC", "", "XYZ"},
        {"mode on: the offered symbol", true, "ABC", "", "ABC"},
        {"mode on, an option: its underlying", true, "IBM 270115C150.O", "IBM", "IBM"},
        {"mode on, nothing offered: the chain stays", true, "", "", "XYZ"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        w->ChainView()->SymbolBox().SetWindowText(QStringLiteral("XYZ"));
        w->LoadUnderlying(QStringLiteral("XYZ"), false, false);
        w->SetLinkGroup(0);
        if (c.mode) manager->StartLinkWindows(QString::fromLatin1(c.text1), QString::fromLatin1(c.text2));
        w->SendMessage(WM_ACTIVATE, 1, 0);
        EXPECT_EQ(w->GetLinkGroup(), c.mode ? manager->LinkWindowsGroup() : 0);
        EXPECT_EQ(w->LoadedSymbol(), c.loaded);
        EXPECT_EQ(w->ChainView()->SymbolBox().GetWindowText(), c.loaded);
        if (c.mode) {
            MSG move{};
            move.hwnd = w->ChainView()->GetSafeHwnd();
            move.message = WM_MOUSEMOVE;
            w->PreTranslateMessage(&move);
            EXPECT_EQ(w->GetMainWindow()->cursor().shape(), Qt::PointingHandCursor);
        }
        manager->StopLinkWindows();
    }
}

// The window wears the options chain's own icon; the unskinned build's keeps the program's.
TEST_F(OptionsChainSim, WearsTheOptionsChainIcon)
{
    COptionsChainFrame* w = StartOnXyz();
    if (!w) return;
    EXPECT_EQ(CBaseFrame::IconIdForType(COptionsChainFrame::WindowType), quint32(OptionsChainIconIds::IdiOptionsChain));
    const QPixmap icon = LoadResPixmap(ResTypes::Icon, OptionsChainIconIds::IdiOptionsChain);
    ASSERT_FALSE(icon.isNull());
    if (IsUnskinnedBuild()) return;
    EXPECT_EQ(w->GetMainWindow()->windowIcon().pixmap(32).toImage(), icon.toImage());
}

// Minimising a window from its normal placement first keeps the chain's placement and pane sizes,
// in its own section and as the defaults of a new window.
TEST_F(OptionsChainSim, MinimisingKeepsThePlacementAndThePaneSizes)
{
    COptionsChainFrame* w = StartOnXyz();
    if (!w) return;
    const QString file = SettingsFiles().m_desktopFile;
    for (const QString& section : {w->m_strSection, QStringLiteral("OptionsChain-0")})
        for (const char* key : {"WindowPos", "ChainSize", "SpreadSize"})
            Ini::DeleteKey(section, QString::fromLatin1(key), file);
    w->SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0);
    for (const QString& section : {w->m_strSection, QStringLiteral("OptionsChain-0")})
        for (const char* key : {"WindowPos", "ChainSize", "SpreadSize"})
            EXPECT_FALSE(Ini::ReadString(section, QString::fromLatin1(key), {}, file).isEmpty()) << section.toStdString()
                                                                                               << " " << key;
}

// At the size a window opens with and stretched, both grids are the view's width less 2 pixels, the
// chain grid 1 pixel in from the view's left edge.
TEST_F(OptionsChainSim, TheGridsSpanTheViewLessTwoPixels)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    COptionsChainFrame* w = Open();
    ASSERT_NE(w, nullptr);
    for (const int width : {0, 1100}) {
        SCOPED_TRACE(width);
        if (width) w->GetMainWindow()->resize(width, 600);
        PumpEvents(50);
        const QWidget* view = w->ChainView()->GetWidget();
        const QRect chain = w->ChainView()->ChainGrid().GetWidget()->geometry();
        const QRect l1 = w->ChainView()->UnderlyingGrid().GetWidget()->geometry();
        EXPECT_EQ(chain.left(), 1);
        EXPECT_EQ(chain.width(), view->width() - 2);
        EXPECT_EQ(l1.width(), view->width() - 2);
        EXPECT_EQ(view->mapTo(w->GetMainWindow(), QPoint(view->width(), 0)).x(), w->GetMainWindow()->width());
    }
    w->CloseWithoutSaving();
    PumpEvents(20);
#if ORVIX_PICTURES
    // The window at the size it opens with, on XYZ, in either language.
    const ScopeExit english([] { LoadTestLanguage(false); });
    for (const bool chinese : {false, true}) {
        ASSERT_TRUE(LoadTestLanguage(chinese));
        COptionsChainFrame* shown = Open();
        ASSERT_NE(shown, nullptr);
        shown->ChainView()->SymbolBox().SetWindowText(QStringLiteral("XYZ"));
        shown->ChainView()->OnSymbolEntered();
        WaitFor([&] { return ShownStrikes(*shown->ChainView()).size() >= 10; }, 15000);
        Shoot(shown, chinese ? "optionschain-open-chi.png" : "optionschain-open-eng.png");
        shown->CloseWithoutSaving();
        PumpEvents(20);
    }
#endif
}

} // namespace
