// The trade summary against orvix-sim: real fills summed by account, symbol and side with their
// commissions, SEC fees and net amounts; the totals; the account filter, kept across a reopening;
// the export and the copy agreeing with the rows; the keys; pictures in both languages.
#include <QApplication>
#include <array>
#include <QDate>
#include <QFile>
#include <QFontMetrics>
#include <QMainWindow>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/shell/BaseApp.h"
#include "common/AppTestUtil.h"
#include "common/StatusBarMail.h"
#include "common/BuildVariant.h"
#include "common/DayOrder.h"
#include "common/SharedPictures.h"
#include "common/SimBroker.h"
#include "common/TestHooks.h"
#include "common/TestWait.h"
#include "common/WindowFrames.h"
#include "common/WindowSettingsRestore.h"
#include "controls/ColumnFit.h"
#include "controls/JuxHeaderCtrl.h"
#include "controls/ProgressWnd.h"
#include "app/frames/WindowManager.h"
#include "core/cache/BaseCache.h"
#include "core/global/Global.h"
#include "core/global/HotKeyRow.h"
#include "core/global/HotKeyTable.h"
#include "core/global/SettingsFiles.h"
#include "app/settings/SettingsStore.h"
#include "platform/IniFile.h"
#include "protocol/framework/MsgTypes.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "platformgui/Clipboard.h"
#include "platformgui/Menu.h"
#include "platformgui/MessageBox.h"
#include "platform/VirtualKeys.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/texts/Formatting.h"
#include "windows/baskets/BasketsFamily.h"
#include "windows/baskets/TradeSumFrame.h"
#include "windows/baskets/TradeSumIds.h"
#include "windows/baskets/TradeSumSettingsDlg.h"
#include "windows/baskets/TradeSumViews.h"

namespace {

using C = CTradeSumRows;

class TradeSumSim : public SimAppTest {
protected:
    void Start(const QStringList& more = {})
    {
        RegisterBasketsFamily(app);
        ASSERT_NO_FATAL_FAILURE(StartApp("DEMO secret12 accounts=DEMO1,DEMO2\n",
                                         QStringList{"--quote-rate", "0"} + more, QStringLiteral("DEMO"), "secret12",
                                         500));
        if (IsSkipped()) return;
        ASSERT_TRUE(WaitLoggedIn()) << broker.sim.StdErr().constData();
        CBaseCache& cache = Global().GetCache();
        ASSERT_TRUE(
            WaitFor([&] { return cache.Lists().m_positionListComplete && cache.m_commissions.size() >= 2; }, 10000));
        cache.m_fees.m_SecRate = 22.10;
        SetUnattendedMessageBoxes([this](const QString&, const QString& text) { boxes << text; });
    }
    void TearDown() override
    {
        SetUnattendedMessageBoxes({});
        SimAppTest::TearDown();
        Global().ResetInstanceCounters();
    }
    static CTradeSumFrame* Open()
    {
        Global().OpenTradeSummary();
        return LastOpenFrame<CTradeSumFrame>();
    }
    // Start(more), then the window opened: null when the start was skipped or a step failed, the failure
    // recorded.
    CTradeSumFrame* StartAndOpenSummary(const QStringList& more = {})
    {
        return StartAndOpen([&] { Start(more); }, [] { return Open(); });
    }
    // Start(), an XYZ quote and two XYZ orders sent (DEMO1 buys 100, DEMO2 the side and quantity
    // given), then the window opened once its orders pane holds both: null when the start was skipped
    // or a step failed, the failure recorded.
    CTradeSumFrame* StartOnTwoXyzOrders(char side2, int qty2, const char* tempId1, const char* tempId2)
    {
        return StartAndOpen([&] { Start(); },
                            [&]() -> CTradeSumFrame* {
                                if (!broker.sim.Command("quote XYZ 25.00 25.01 25.00"))
                                    return ADD_FAILURE() << "no XYZ quote", nullptr;
                                Send("DEMO1", "XYZ", 'B', 100, "STD", tempId1);
                                Send("DEMO2", "XYZ", side2, qty2, "STD", tempId2);
                                CTradeSumFrame* f = Open();
                                if (f && !WaitFor([&] { return f->OrdersPane()->GetItemCount() == 2; }, 10000))
                                    return ADD_FAILURE() << broker.sim.StdErr().constData(), nullptr;
                                return f;
                            });
    }
#if ORVIX_PICTURES
    // The window at the size given, its panes refreshed, saved into the pictures' folder as NAME.png.
    static void Shoot(CTradeSumFrame* f, int width, int height, const QString& name)
    {
        f->GetMainWindow()->resize(width, height);
        f->RefreshPanes(true);
        PumpEvents(300);
        SavePicture(f->GetMainWindow(), name);
    }
#endif
    static void Send(const char* acct, const char* sym, char side, int qty, const char* comm, const char* tempId,
                     char instrument = 'E')
    {
        COrderMsg order;
        order.m_Instrument = instrument;
        FillDayOrder(order, QLatin1String(acct), QLatin1String(sym), side, qty, 0, QLatin1String(tempId));
        order.m_CommName = QLatin1String(comm);
        Global().SendToServer(order);
    }
    static QString Cell(CTradeSumFrame* f, const char* key, int column)
    {
        const CTsSummaryRow* row = f->Rows().Find(QLatin1String(key));
        const CTradeSumFrame::CSettings& s = f->Settings();
        return row ? C::CellText(*row, column, s.avgDecimals, s.totalDecimals, true) : QStringLiteral("<no row>");
    }
    QStringList boxes;
};

TEST_F(TradeSumSim, FillsAreSummedBySideWithCommissionsFeesAndNet)
{
    CTradeSumFrame* f = StartAndOpenSummary();
    if (!f) return;
    ASSERT_TRUE(broker.sim.Command("quote XYZ 25.00 25.01 25.00"));
    ASSERT_TRUE(broker.sim.Command("quote MSFT 50.00 50.02 50.01"));
    // Two executions of one order under a per-share schedule with a minimum: 1,000 shares in all.
    Send("DEMO1", "XYZ", 'B', 1000, "STD", "TS-1");
    ASSERT_TRUE(WaitFor([&] { return Cell(f, "DEMO1_XYZ_B_E", C::ColShares) == QLatin1String("1,000"); }, 10000))
        << broker.sim.StdErr().constData();
    Send("DEMO1", "XYZ", 'S', 1000, "FLAT", "TS-2");
    Send("DEMO2", "MSFT", 'T', 200, "FLAT", "TS-3");
    ASSERT_TRUE(WaitFor(
        [&] {
            return Cell(f, "DEMO1_XYZ_S_E", C::ColShares) == QLatin1String("1,000") &&
                   Cell(f, "DEMO2_MSFT_SS_E", C::ColShares) == QLatin1String("200") &&
                   Cell(f, "DEMO2_MSFT_SS_E", C::ColOrders) == QLatin1String("1") &&
                   Cell(f, "DEMO1_XYZ_S_E", C::ColCommission) == QLatin1String("4.95");
        },
        10000))
        << broker.sim.StdErr().constData();

    const struct {
        const char* key;
        const char* avg;
        const char* cost;
        const char* commission;
        const char* fee;
        const char* net;
    } rows[] = {
        // per share 0.005 x 1,000; a buy pays no SEC fee; net = cost + fees
        {"DEMO1_XYZ_B_E", "25.0100", "25,010.00", "5.00", "0.00", "25,015.00"},
        // 25,000 x 22.10 / 1,000,000 = 0.5525, up to the cent; net = cost - fees
        {"DEMO1_XYZ_S_E", "25.0000", "25,000.00", "4.95", "0.56", "24,994.49"},
        // 10,000 x 22.10 / 1,000,000 = 0.221 -> 0.23
        {"DEMO2_MSFT_SS_E", "50.0000", "10,000.00", "4.95", "0.23", "9,994.82"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.key);
        EXPECT_EQ(Cell(f, r.key, C::ColAvgPrice), QLatin1String(r.avg));
        EXPECT_EQ(Cell(f, r.key, C::ColTtlCost), QLatin1String(r.cost));
        EXPECT_EQ(Cell(f, r.key, C::ColCommission), QLatin1String(r.commission));
        EXPECT_EQ(Cell(f, r.key, C::ColSecFee), QLatin1String(r.fee));
        EXPECT_EQ(Cell(f, r.key, C::ColNetAmt), QLatin1String(r.net));
    }
    EXPECT_EQ(f->Rows().Find(QStringLiteral("DEMO1_XYZ_SS_E")), nullptr) << "no short row without a short sale";
    EXPECT_TRUE(WaitFor([&] { return !Cell(f, "DEMO1_XYZ_B_E", C::ColCusip).isEmpty(); }, 10000))
        << "the CUSIP comes with the quote reply";
    // The dates are the login's: the sim settles a day later.
    ASSERT_EQ(Global().m_settleDate.size(), 8);
    EXPECT_EQ(QDate::fromString(Global().m_settleDate, QStringLiteral("yyyyMMdd")),
              QDate::fromString(Global().m_tradeDate, QStringLiteral("yyyyMMdd")).addDays(1));
    EXPECT_EQ(Cell(f, "DEMO1_XYZ_B_E", C::ColSettleDate), FormatDateForDisplay(Global().m_settleDate));
    EXPECT_EQ(Cell(f, "DEMO1_XYZ_B_E", C::ColTradeDate), FormatDateForDisplay(Global().m_tradeDate));

    // The totals pane: a line per side and the Total line, whose cost is empty.
    CTradeSumTotalView* t = f->TotalsPane();
    EXPECT_EQ(t->CellText(CTradeSumTotalView::LineBuy, 1), QStringLiteral("1,000"));
    EXPECT_EQ(t->CellText(CTradeSumTotalView::LineSell, 2), QStringLiteral("25,000.00"));
    EXPECT_EQ(t->CellText(CTradeSumTotalView::LineShort, 3), QStringLiteral("1"));
    EXPECT_EQ(t->CellText(CTradeSumTotalView::LineTotal, 1), QStringLiteral("2,200"));
    EXPECT_EQ(t->CellText(CTradeSumTotalView::LineTotal, 2), QString());
    EXPECT_EQ(t->CellText(CTradeSumTotalView::LineTotal, 3), QStringLiteral("3"));

    // Sorted by shares twice: ascending, then descending.
    CTradeSumView* v = f->OrdersPane();
    ASSERT_EQ(v->GetItemCount(), 3);
    v->SortByColumn(C::ColShares);
    v->SortByColumn(C::ColShares);
    EXPECT_EQ(v->GetItemText(2, C::ColSym), QStringLiteral("MSFT"));

    // Ctrl+A and Ctrl+C in the list: the shown columns of every row, tab-separated.
    KeyTo(f->GetMainWindow(), Qt::Key_A, Qt::ControlModifier);
    KeyTo(f->GetMainWindow(), Qt::Key_C, Qt::ControlModifier);
    const QStringList lines = GetClipboardText().split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[2], QStringLiteral("DEMO2\tSS\tMSFT\t200\t50.0000\t10,000.00"));

    // The export: the rows' 16 fields (no commas inside), then the four totals lines; no NUL.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("ts.txt"));
    // A progress window over the frame, stepped once a line.
    QStringList seen;
    f->m_exportWatch = [&](CProgressWnd& progress) {
        seen << progress.GetWidget()->windowTitle() + u'|' + progress.GetTextCtrl().GetWindowText();
    };
    ASSERT_TRUE(f->ExportToFile(path));
    f->m_exportWatch = nullptr;
    ASSERT_EQ(seen.size(), 1 + 3 + 4); // shown, then the three rows and the four totals lines
    EXPECT_EQ(seen.first(), QStringLiteral("Trade Summary|Exporting data..."));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2);
    EXPECT_FALSE(text.contains(QChar(0)));
    const QStringList exported = text.split(QStringLiteral("\r\n"));
    ASSERT_EQ(exported.size(), 7);
    EXPECT_TRUE(exported[2].startsWith(QStringLiteral("DEMO2,SS,MSFT,200,50.0000,10000.00,")))
        << exported[2].toStdString();
    EXPECT_EQ(exported[2].count(u','), 15);
    EXPECT_EQ(exported[6], QStringLiteral("Total,2200,,3"));
    EXPECT_EQ(boxes.last(), QStringLiteral("Data exported successfully."));

#if ORVIX_PICTURES
    if (!PictureDir().isEmpty()) {
        for (int c : {C::ColCommission, C::ColSecFee, C::ColNetAmt, C::ColOrders})
            v->m_widths[size_t(c)] = v->ShownWidth(c);
        InEachLanguage([&](bool, const QString& lang) {
            v->BuildColumns();
            t->BuildColumns();
            for (int twice = 0; twice < 2; ++twice) // the menu bar again in the language now loaded
                f->SendMessage(WM_COMMAND, TradeSumIds::IdcTsumMenuBar);
            Shoot(f, 800, 400, QStringLiteral("tradesum-sim-") + lang);
            ModalScript script;
            script.Then([&](const Modal& m) {
                PumpEvents(50);
                SavePicture(m.widget, QStringLiteral("tradesum-settings-") + lang);
                m.End(IDCANCEL);
            });
            f->OpenSettings();
        });
    }
#endif
}

// An option's and a future's rows: the average per unit as filled, the total cost in dollars (the
// contract's multiplier times the money per unit), from the live updates and again when the window
// is built from the cache. Option IBM Jan 15 2027 120 call bought 2 at 5.20: 2 x 5.20 x 100 =
// 1,040.00; ESH7 bought 2 at 77.50: 2 x 77.50 x 50 = 7,750.00; CLG7 (1,000 a point, more than a quote's
// multiplier byte holds) bought 2 at 70.05: 2 x 70.05 x 1,000 = 140,100.00.
// A window from the defaults section takes their place when it is the first of its kind; a second one
// takes only their size.
TEST_F(TradeSumSim, OnlyTheFirstWindowTakesThePlaceOfTheDefaults)
{
    CTradeSumFrame* first = StartAndOpenSummary();
    if (!first) return;
    first->CloseWithoutSaving();
    PumpEvents(20);
    const QString file = SettingsFiles().m_desktopFile;
    Ini::WriteString(QStringLiteral("TradeSummary-0"), QStringLiteral("WindowPos"), QStringLiteral("100 120 800 570"),
                     file);
    first = Open();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetWindowRect(), QRect(100, 120, 700, 450));
    CTradeSumFrame* second = Open();
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, first);
    EXPECT_EQ(second->GetWindowRect().size(), QSize(700, 450));
    EXPECT_NE(second->GetWindowRect().topLeft(), QPoint(100, 120));
    second->CloseWithoutSaving();
    first->CloseWithoutSaving();
    PumpEvents(20);
}

// Maximising from the normal placement keeps the panes' normal sizes, in the window's section and the defaults.
TEST_F(TradeSumSim, MaximisingKeepsTheNormalPaneSizes)
{
    CTradeSumFrame* f = StartAndOpenSummary();
    if (!f) return;
    const QString file = SettingsFiles().m_desktopFile;
    for (const QString& section : {f->m_strSection, QStringLiteral("TradeSummary-0")})
        for (const char* key : {"OrdersSize", "TotalsSize"})
            Ini::DeleteKey(section, QLatin1String(key), file);
    const QSize orders = f->OrdersPane()->GetWidget()->size();
    const QString expected = QStringLiteral("%1 %2").arg(orders.width()).arg(orders.height());
    f->SendMessage(WM_SYSCOMMAND, SC_MAXIMIZE);
    PumpEvents(20);
    for (const QString& section : {f->m_strSection, QStringLiteral("TradeSummary-0")})
        EXPECT_EQ(Ini::ReadString(section, QStringLiteral("OrdersSize"), QString(), file), expected) << section.toStdString();
    f->SendMessage(WM_SYSCOMMAND, SC_RESTORE);
    f->CloseWithoutSaving();
    PumpEvents(20);
}

// The CUSIP is asked with the fundamentals, one answer, and the close-price instruction when set.
TEST_F(TradeSumSim, TheCusipRequestCarriesTheClosePriceInstructionWhenSet)
{
    CTradeSumFrame* f = StartAndOpenSummary();
    if (!f) return;
    CSettingsStore& settings = *Global().GetSettingsStore();
    const RestoreOnExit restore(settings.m_UseClosePrice);
    const struct {
        bool closePrice;
        const char* symbol;
        const char* tempId;
    } cases[] = {{false, "XYZ", "TS-C1"}, {true, "MSFT", "TS-C2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.symbol);
        settings.m_UseClosePrice = c.closePrice;
        ASSERT_TRUE(broker.sim.Command(QByteArray("quote ") + c.symbol + " 25.00 25.01 25.00"));
        QList<std::array<int, 4>> sent;
        const ScopedWindowRequests seen([&](const CBaseMsg& m, const CRegBase* window) {
            if (window != f || m.GetType() != MsgTypes::QuoteRqstMsg) return;
            const auto& r = static_cast<const CQuoteRqstMsg&>(m);
            sent.append({r.m_Level, r.m_FundamentalData, r.m_SpecialInst, r.m_Registering ? 1 : 0});
        });
        Send("DEMO1", c.symbol, 'B', 100, "STD", c.tempId);
        ASSERT_TRUE(WaitFor([&] { return !sent.isEmpty(); }, 10000)) << broker.sim.StdErr().constData();
        EXPECT_EQ(sent.first(), (std::array<int, 4>{1, 1, c.closePrice ? 1 : 0, 0}));
    }
}

TEST_F(TradeSumSim, AnOptionsAndAFuturesRowsShowTheAverageAsFilledAndTheCostInDollars)
{
    CTradeSumFrame* f = StartAndOpenSummary({"--today", "2026-12-29"});
    if (!f) return;
    ASSERT_TRUE(broker.sim.Command("quote IBM 120.00 120.02 120.01"));
    ASSERT_TRUE(broker.sim.Command("quote IBM 270115C120 5.00 5.20 5.10"));
    ASSERT_TRUE(broker.sim.Command("quote ESH7 77.25 77.50 77.50"));
    ASSERT_TRUE(broker.sim.Command("quote CLG7 70.00 70.05 70.02"));
    const struct {
        const char* sym;
        char instrument;
        const char* key;
        const char* avg;
        const char* cost;
    } rows[] = {{"IBM 270115C120", 'O', "DEMO1_IBM 270115C120_B_O", "5.2000", "1,040.00"},
                {"ESH7", 'F', "DEMO1_ESH7_B_F", "77.5000", "7,750.00"},
                {"CLG7", 'F', "DEMO1_CLG7_B_F", "70.0500", "140,100.00"}};
    CBaseCache& cache = Global().GetCache();
    int n = 0;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.key);
        // One contract, then (its quote in and the account's totals taken) the second.
        for (const char* shares : {"1", "2"}) {
            const QByteArray tempId = "TSC-" + QByteArray::number(++n);
            Send("DEMO1", r.sym, 'B', 1, "FLAT", tempId.constData(), r.instrument);
            ASSERT_TRUE(WaitFor([&] { return Cell(f, r.key, C::ColShares) == QLatin1String(shares); }, 10000))
                << Cell(f, r.key, C::ColShares).toStdString() << broker.sim.StdErr().constData();
            ASSERT_TRUE(WaitFor(
                [&] { return cache.FindPositionQuote(QString::fromLatin1(r.sym), r.instrument) != nullptr; }, 10000));
            cache.RebuildAccountTotals();
        }
        EXPECT_EQ(Cell(f, r.key, C::ColAvgPrice), QLatin1String(r.avg)) << "live";
        EXPECT_EQ(Cell(f, r.key, C::ColTtlCost), QLatin1String(r.cost)) << "live";
    }
    // The symbol column shows the option's symbol whole, as its rows come and when built again.
    auto symbolFits = [](CTradeSumFrame* w) {
        CTradeSumView* pane = w->OrdersPane();
        return pane->GetColumnWidth(C::ColSym) >=
               ColumnFit::ValueWidth(pane->GetWidget()->font(), QStringLiteral("IBM 270115C120"));
    };
    EXPECT_TRUE(symbolFits(f)) << "live";
    f->CloseWithoutSaving();
    f = Open();
    ASSERT_NE(f, nullptr);
    for (const auto& r : rows) {
        SCOPED_TRACE(r.key);
        EXPECT_EQ(Cell(f, r.key, C::ColAvgPrice), QLatin1String(r.avg)) << "from the cache";
        EXPECT_EQ(Cell(f, r.key, C::ColTtlCost), QLatin1String(r.cost)) << "from the cache";
    }
    EXPECT_TRUE(symbolFits(f)) << "from the cache";
    // The symbol column holds an option's symbol whole.
    EXPECT_GE(f->OrdersPane()->GetColumnWidth(C::ColSym),
              QFontMetrics(f->OrdersPane()->GetWidget()->font()).horizontalAdvance(QStringLiteral("IBM 270115C120")) +
                  ColumnFit::CellPadding);
#if ORVIX_PICTURES
    if (!PictureDir().isEmpty()) {
        InEachLanguage([&](bool, const QString& lang) {
            f->CloseWithoutSaving();
            f = Open();
            ASSERT_NE(f, nullptr);
            Shoot(f, 800, 300, QStringLiteral("tradesum-contracts-") + lang);
        });
    }
#endif
}

TEST_F(TradeSumSim, TheAccountFilterIsKeptWhenTheWindowIsOpenedAgain)
{
    CTradeSumFrame* f = StartOnTwoXyzOrders('B', 300, "TF-1", "TF-2");
    if (!f) return;

    // The filter dialog by keyboard: Clear All leaves nothing, so one account is checked by hand.
    CTradeSumFrame::CSettings s = f->Settings();
    s.restoreFilter = true;
    f->ApplySettings(s);
    const struct {
        std::vector<QString> values;
        const char* heading;
        int rows;
    } cases[] = {{{QStringLiteral("DEMO2")}, "Acct (DEMO2)", 1},
                 {{QStringLiteral("DEMO1"), QStringLiteral("DEMO2")}, "Acct (...)", 2}};
    for (const auto& c : cases) {
        CFilterItem item;
        item.Kind = CFilterItem::KindValueSet;
        for (const QString& value : c.values)
            item.AddValue(value);
        f->Rows().SetFilter(item);
        f->OrdersPane()->BuildColumns();
        f->RefreshPanes(true);
        EXPECT_EQ(f->OrdersPane()->GetItemCount(), c.rows);
        EXPECT_EQ(f->OrdersPane()->Header().GetColumnText(C::ColAcct), QLatin1String(c.heading));
    }
    CFilterItem text;
    text.Kind = CFilterItem::KindText;
    text.Text = QStringLiteral("demo2*");
    f->Rows().SetFilter(text);
    f->RefreshPanes(true);
    ASSERT_EQ(f->OrdersPane()->GetItemCount(), 1);
    EXPECT_EQ(f->OrdersPane()->GetItemText(0, C::ColAcct), QStringLiteral("DEMO2"));
    EXPECT_EQ(f->TotalsPane()->CellText(CTradeSumTotalView::LineTotal, 1), QStringLiteral("300"));

    // Closed by the trader, the window's settings are the next one's.
    f->SendMessage(WM_CLOSE);
    PumpEvents(50);
    const QString file = SettingsFiles().m_desktopFile;
    EXPECT_EQ(Ini::ReadString(QStringLiteral("TradeSummary-0"), QStringLiteral("FilterCol0"), QString(), file),
              QStringLiteral("demo2*"));
    CTradeSumFrame* again = Open();
    ASSERT_NE(again, nullptr);
    ASSERT_TRUE(again->Rows().Filter().has_value());
    EXPECT_EQ(again->OrdersPane()->GetItemCount(), 1);
    EXPECT_EQ(again->OrdersPane()->Header().GetColumnText(C::ColAcct), QStringLiteral("Acct (demo2*)"));

    // Saved with the desktop and restored: section 1, its filter, its rows.
    CTradeSumFrame::CSettings kept = again->Settings();
    kept.avgDecimals = 2;
    again->ApplySettings(kept);
    again->OrdersPane()->SetColumnWidth(C::ColNetAmt, 90);
    CWindowManager::SaveDesktopAndCloseAll(Global());
    PumpEvents(20);
    RestoreDesktopAgain();
    CTradeSumFrame* restored = nullptr;
    for (CBaseFrame* frame : Global().m_allFrames)
        if (auto* t = dynamic_cast<CTradeSumFrame*>(frame)) restored = t;
    ASSERT_NE(restored, nullptr);
    again = restored;
    EXPECT_EQ(again->m_strSection, QStringLiteral("TradeSummary-1"));
    EXPECT_EQ(again->Settings().avgDecimals, 2);
    EXPECT_EQ(again->OrdersPane()->GetColumnWidth(C::ColNetAmt), 90);
    ASSERT_TRUE(WaitFor([&] { return again->OrdersPane()->GetItemCount() == 1; }, 5000));
    EXPECT_EQ(again->OrdersPane()->GetItemText(0, C::ColAvgPrice), QStringLiteral("25.01"));

    // Remove Filter shows every row again.
    again->SendMessage(WM_COMMAND, TradeSumIds::IdcTsumRemoveFilter);
    EXPECT_EQ(again->OrdersPane()->GetItemCount(), 2);
    EXPECT_EQ(again->OrdersPane()->Header().GetColumnText(C::ColAcct), QStringLiteral("Acct"));
}

} // namespace

namespace {

TEST_F(TradeSumSim, SettingsShowAndHideColumnsAndAreWrittenAtOnce)
{
    CTradeSumFrame* f = StartAndOpenSummary();
    if (!f) return;
    f->SaveState(1);
    ModalScript script;
    script.Then([&](const Modal& m) {
        auto* dlg = dynamic_cast<CTradeSumSettingsDlg*>(m.wnd);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->OrderColumns().GetCheck(C::ColNetAmt), 0) << "hidden by default";
        EXPECT_FALSE(dlg->OrderColumns().IsEnabled(C::ColSym));
        EXPECT_TRUE(dlg->OrderColumns().IsEnabled(C::ColAcct));
        // Clear All keeps the symbol; Restore Defaults checks every column and turns grid lines off.
        dlg->SendMessage(WM_COMMAND, TradeSumIds::IdcTsumsOrderClearAll);
        EXPECT_EQ(dlg->OrderColumns().GetCheck(C::ColSym), 1);
        EXPECT_EQ(dlg->OrderColumns().GetCheck(C::ColAcct), 0);
        // The filter option ticked here goes back to its value at opening.
        EXPECT_EQ(dlg->IsDlgButtonChecked(TradeSumIds::IdcTsumsRestoreFilter), 0);
        dlg->CheckDlgButton(TradeSumIds::IdcTsumsRestoreFilter, 1);
        dlg->SendMessage(WM_COMMAND, TradeSumIds::IdcTsumsRestoreDefaults);
        EXPECT_EQ(dlg->IsDlgButtonChecked(TradeSumIds::IdcTsumsRestoreFilter), 0);
        EXPECT_EQ(dlg->OrderColumns().GetCheck(C::ColNetAmt), 1);
        EXPECT_EQ(dlg->IsDlgButtonChecked(TradeSumIds::IdcTsumsGridLines), 0);
        EXPECT_EQ(dlg->IsDlgButtonChecked(TradeSumIds::IdcTsumsTotalDecimals), 1);
        dlg->OrderColumns().SetCheck(C::ColCusip, 0);
        // The colour buttons start from the window's colours; a button left at its default gives the
        // default colour.
        EXPECT_EQ(dlg->ColourButton(CTradeSumFrame::BuyText).GetColour(), RGB(88, 184, 254));
        EXPECT_EQ(dlg->ColourButton(CTradeSumFrame::BuyText).GetDefaultText(), QStringLiteral("Default"));
        dlg->ColourButton(CTradeSumFrame::BuyText).SetColour(RGB(1, 2, 3));
        dlg->ColourButton(CTradeSumFrame::GridColour).SetColour(CLR_AUTOMATIC);
        // The font dialog's choice shows in the description.
        dlg->SendMessage(WM_COMMAND, TradeSumIds::IdcTsumsFont);
        EXPECT_EQ(dlg->GetDlgItemText(TradeSumIds::IdcTsumsFontText), QStringLiteral("DejaVu Sans 13 pt Bold"));
        KeyTo(m.widget, Qt::Key_Return);
    });
    CTradeSumSettingsDlg::s_fontDialog = [](const QFont&, QFont& chosen) {
        chosen = QFont(QStringLiteral("DejaVu Sans"), 13, QFont::Bold);
        return true;
    };
    f->SendMessage(WM_COMMAND, TradeSumIds::IdcTsumSettings);
    ASSERT_TRUE(WaitFor([&] { return script.Done(); }, 5000));
    PumpEvents(20);
    EXPECT_EQ(f->OrdersPane()->GetColumnWidth(C::ColNetAmt), 70) << "shown again 70 wide";
    EXPECT_EQ(f->OrdersPane()->GetColumnWidth(C::ColCusip), 0);
    CTradeSumSettingsDlg::s_fontDialog = nullptr;
    EXPECT_FALSE(f->Settings().gridLines);
    EXPECT_EQ(f->Settings().colours[CTradeSumFrame::BuyText], RGB(1, 2, 3));
    EXPECT_EQ(f->Settings().colours[CTradeSumFrame::GridColour], RGB(45, 45, 45));
    EXPECT_EQ(f->OrdersPane()->GetFont().pointSize(), 13);
    EXPECT_EQ(f->TotalsPane()->GetFont().pointSize(), 13);
    const QString file = SettingsFiles().m_desktopFile;
    EXPECT_EQ(Ini::ReadString(QStringLiteral("TradeSummary-1"), QStringLiteral("SkinBuyTextColor"), QString(), file),
              QStringLiteral("1 2 3"));
    // The font comes back with the window.
    f->SendMessage(WM_CLOSE);
    PumpEvents(20);
    f = Open();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->ListFont().family(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(f->ListFont().pointSize(), 13);
    EXPECT_TRUE(f->ListFont().bold());
    EXPECT_EQ(f->Settings().colours[CTradeSumFrame::BuyText], RGB(1, 2, 3));
    EXPECT_EQ(Ini::ReadString(QStringLiteral("TradeSummary-1"), QStringLiteral("SkinGridLines"), QString(), file),
              QStringLiteral("0"));
    EXPECT_EQ(Ini::ReadString(QStringLiteral("TradeSummary-0"), QStringLiteral("SkinGridLines"), QString(), file),
              QStringLiteral("0"))
        << "window 1 writes the defaults too";
    EXPECT_TRUE(Ini::ReadString(QStringLiteral("TradeSummary-0"), QStringLiteral("Topmost"), QStringLiteral("<none>"),
                                file) == QLatin1String("<none>"))
        << "no window keys in the defaults";
}

} // namespace

namespace {

// Each build keeps the window's colours under its own keys with its own defaults: a section written by
// the other build gives this one's defaults, a save writes this build's keys and leaves the other's
// alone, and the font goes to this build's key.
TEST_F(TradeSumSim, EachBuildReadsAndWritesItsOwnColourKeys)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    if (IsSkipped()) return;
    const QString file = SettingsFiles().m_desktopFile;
    const QString section = QStringLiteral("TradeSummary-1");
    const struct {
        bool unskinned;
        const char *ownBuy, *otherBuy, *ownGrid, *ownFont, *otherFont;
        COLORREF first, buy, sell, shortText, total, grid;
        bool gridLines;
    } cases[] = {
        {false, "SkinBuyTextColor", "BuyTextColor", "SkinGridLines", "SkinFont", "Font", RGB(24, 24, 24),
         RGB(88, 184, 254), RGB(255, 72, 72), RGB(255, 80, 255), RGB(230, 230, 230), RGB(45, 45, 45), true},
        {true, "BuyTextColor", "SkinBuyTextColor", "GridLines", "Font", "SkinFont", RGB(0, 0, 0), RGB(0, 255, 255),
         RGB(255, 96, 96), RGB(255, 128, 255), RGB(255, 255, 255), RGB(80, 80, 80), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unskinned ? "unskinned" : "standard");
        ScopedBuild build(c.unskinned);
        Ini::DeleteSection(section, file);
        Ini::DeleteSection(QStringLiteral("TradeSummary-0"), file);
        Ini::WriteString(section, QString::fromLatin1(c.otherBuy), QStringLiteral("1 2 3"), file);
        Ini::WriteString(section, QString::fromLatin1(c.otherFont),
                         QStringLiteral("DejaVu Sans,13,1,0,0,0,0,0,0,1,3,2,1,34"), file);
        CTradeSumFrame* f = Open();
        ASSERT_NE(f, nullptr);
        const CTradeSumFrame::CSettings& got = f->Settings();
        EXPECT_EQ(got.colours[CTradeSumFrame::FirstBack], c.first);
        EXPECT_EQ(got.colours[CTradeSumFrame::BuyText], c.buy);
        EXPECT_EQ(got.colours[CTradeSumFrame::SellText], c.sell);
        EXPECT_EQ(got.colours[CTradeSumFrame::ShortText], c.shortText);
        EXPECT_EQ(got.colours[CTradeSumFrame::TotalText], c.total);
        EXPECT_EQ(got.colours[CTradeSumFrame::GridColour], c.grid);
        EXPECT_EQ(got.gridLines, c.gridLines);
        EXPECT_NE(f->ListFont().family(), QStringLiteral("DejaVu Sans")) << "the other build's font is not read";
        f->SaveState(1);
        EXPECT_EQ(Ini::ReadString(section, QString::fromLatin1(c.otherBuy), QString(), file), QStringLiteral("1 2 3"));
        EXPECT_FALSE(Ini::ReadString(section, QString::fromLatin1(c.ownBuy), QString(), file).isEmpty());
        EXPECT_EQ(Ini::ReadString(section, QString::fromLatin1(c.ownGrid), QString(), file),
                  c.gridLines ? QStringLiteral("1") : QStringLiteral("0"));
        EXPECT_FALSE(Ini::ReadString(section, QString::fromLatin1(c.ownFont), QString(), file).isEmpty());
        EXPECT_FALSE(
            Ini::ReadString(QStringLiteral("TradeSummary-0"), QString::fromLatin1(c.ownBuy), QString(), file).isEmpty())
            << "window 1 writes the template too";
        f->CloseWithoutSaving();
        PumpEvents(20);
    }
}

// The header of either pane is the caption: a right-button drag moves the window, a click opens the
// header's popup; the window's hot keys; the selected rows dragged out as symbols.
TEST_F(TradeSumSim, TheHeaderMovesTheWindowHotKeysRunAndRowsDragAsSymbols)
{
    CTradeSumFrame* f = StartOnTwoXyzOrders('S', 100, "TH-1", "TH-2");
    if (!f) return;
    f->GetMainWindow()->move(100, 100);
    PumpEvents(20);
    for (CTradeSumPane* pane :
         {static_cast<CTradeSumPane*>(f->OrdersPane()), static_cast<CTradeSumPane*>(f->TotalsPane())}) {
        QWidget* port = pane->Header().GetHeaderView()->viewport();
        const QPoint start = f->GetMainWindow()->pos();
        RightDragAt(port, port->mapToGlobal(QPoint(20, 5)), QPoint(40, 25));
        // Only the orders pane's header carries the window along.
        const bool totals = pane == f->TotalsPane();
        EXPECT_EQ(f->GetMainWindow()->pos(), totals ? start : start + QPoint(40, 25)) << totals;
    }
    const struct {
        bool totals;
        QStringList items;
    } menus[] = {{false, {"Actions", "Filter", "Edit", "", "View", "System", "Exit", "Exit All"}},
                 {true, {"Actions", "Edit", "View", "System", "Exit", "Exit All"}}};
    for (const auto& m : menus) {
        CMenu popup, bar;
        f->BuildHeaderMenu(popup, bar, m.totals);
        QStringList items;
        for (int i = 0; i < popup.GetMenuItemCount(); ++i)
            items << popup.GetMenuString(i, MF_BYPOSITION);
        EXPECT_EQ(items, m.items) << m.totals;
        EXPECT_EQ(popup.GetMenuItemID(popup.GetMenuItemCount() - 2), UINT(TradeSumIds::IdcTsumExit));
        CMenu* system = popup.GetSubMenu(m.totals ? 3 : 5);
        ASSERT_NE(system, nullptr);
        EXPECT_EQ(system->GetMenuItemID(6), UINT(SC_CLOSE));
    }

    // The lists' context menu: Copy, Select All and Switch to Focus Window.
    {
        CMenu menu;
        ASSERT_TRUE(menu.LoadMenu(TradeSumIds::IdrTsumListMenu));
        CMenu* list = menu.GetSubMenu(0);
        ASSERT_NE(list, nullptr);
        QList<UINT> ids;
        for (int i = 0; i < list->GetMenuItemCount(); ++i)
            ids << list->GetMenuItemID(i);
        EXPECT_EQ(ids, (QList<UINT>{TradeSumIds::IdcTsumCopy, 0, TradeSumIds::IdcTsumSelectAll, 0,
                                    UINT(ID_SWITCH_TO_FOCUS_WINDOW)}));
    }

    // A window hot key ("Minimize All", F7) from the list.
    ASSERT_TRUE(InstallHotKeyRows({SpecialHotKey(11102, VK_F7, 0, 37)}));
    f->OrdersPane()->SetFocus();
    KeyTo(f->GetMainWindow(), Qt::Key_F7);
    EXPECT_TRUE(WaitFor([&] { return f->IsIconic(); }, 5000));
    Global().GetHotKeyTable().BuildAcceleratorTable(false);
    f->ShowWindow(SW_RESTORE);

    // Both rows selected: each symbol with its underlying (the symbol, no option order) and account.
    f->OrdersPane()->SelectAll();
    const CSymbolDragList list = f->OrdersPane()->DragList();
    EXPECT_EQ(list.m_symbols, (QStringList{"XYZ", "XYZ"}));
    EXPECT_EQ(list.m_secondTexts, (QStringList{"XYZ", "XYZ"}));
    QStringList accounts = list.m_thirdTexts;
    accounts.sort();
    EXPECT_EQ(accounts, (QStringList{"DEMO1", "DEMO2"}));
    CSymbolDragList read;
    EXPECT_TRUE(read.Decode(list.Encode()));
    EXPECT_EQ(read.m_thirdTexts, list.m_thirdTexts);
    f->OrdersPane()->SetItemState(-1, 0, LVIS_SELECTED);
    EXPECT_TRUE(f->OrdersPane()->DragList().m_symbols.isEmpty()) << "nothing selected drags nothing";
}

// The status bar's mail pane: a double click opens the messenger.
TEST_F(TradeSumSim, ADoubleClickOnTheMailPaneOpensTheMessenger)
{
    CTradeSumFrame* f = StartAndOpenSummary();
    if (!f) return;
    ASSERT_NO_FATAL_FAILURE(ExpectMailBarOpensTheMessenger(f, 1));
}

} // namespace
