// The chart view without servers: the requests it sends, the replies it takes in (bad times told once
// per reply, the time range, paging back, percent mode), indicators and the interval of a chart file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QDate>
#include <QDateTimeEdit>
#include <QTime>
#include <QTimer>
#include <memory>

#include "common/AppTestUtil.h"
#include "common/ScopedCalendar.h"
#include "common/TestHooks.h"
#include "controls/StockChartModel.h"
#include "controls/GridCtrl.h"
#include "windows/charts/StockChartX.h"
#include "platform/RegularFile.h"
#include "platformgui/DateTimeCtrl.h"
#include "platformgui/ColourButton.h"
#include "platformgui/ComboBox.h"
#include "platformgui/DoubleEdit.h"
#include "platformgui/DrawTextFlags.h"
#include "platformgui/MessageBox.h"
#include "protocol/marketdata/QuoteItem.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/marketinfo/ChartMsgs.h"
#include "protocol/texts/Formatting.h"
#include "windows/charts/ChartDialogs.h"
#include "windows/charts/ChartSettingsDlg.h"
#include "windows/charts/ChartView.h"
#include "windows/charts/ChartWindowIds.h"

namespace {

class ChartViewTest : public testing::Test {
protected:
    ChartViewTest()
    {
        CChartViewHost host;
        host.subscribe = [this](const QString& s, bool on) { subscriptions << (on ? "+" : "-") + s; };
        host.sendChartRequest = [this](CChartRqstMsg& r) {
            auto copy = std::make_unique<CChartRqstMsg>();
            static_cast<ChartRqstFields&>(*copy) = r;
            copy->m_Id = r.m_Id;
            copy->m_Object = r.m_Object;
            requests.push_back(std::move(copy));
        };
        host.invalidTimes = [this](const QStringList& bad) { badTimes << bad; };
        host.entitled = [](int) { return true; };
        view = std::make_unique<CChartView>(chart, host);
        view->FirstUpdate(2);
    }

    // The quote reply of IBM with a previous close.
    void QuoteReply(double previousClose)
    {
        CQuoteRplyMsg reply;
        CQuoteItem* item = &reply.AddItem();
        item->m_Symbol = QStringLiteral("IBM");
        item->m_ClosePrice = previousClose;
        view->OnQuoteReply(reply);
    }

    // A reply with bars of these times, newest first, prices 100 + i.
    void ChartReply(const QStringList& times, char type = '=', const QString& sym = QStringLiteral("IBM@*"))
    {
        CChartRplyMsg reply;
        reply.m_Sym = sym;
        reply.m_RqstType = type;
        int i = 0;
        for (const QString& t : times) {
            auto bar = std::make_unique<CChartItem>();
            bar->m_OpenPrice = bar->m_ClosePrice = 100 + i;
            bar->m_HighPrice = 101 + i;
            bar->m_LowPrice = 99 + i;
            bar->m_Volume = 100;
            bar->m_BarTime = t;
            bar->m_BarId = t;
            reply.m_Items.push_back(std::move(bar));
            ++i;
        }
        view->OnChartReply(reply);
    }

    QString Stamp(int record) const
    {
        const auto t = ChartBars::DecodeDateValue(chart.DateOfRecord(QString(), record));
        return t ? FormatDateTimeYmdHms(*t) : QString();
    }

    CStockChartX chart;
    std::unique_ptr<CChartView> view;
    QStringList subscriptions;
    std::vector<std::unique_ptr<CChartRqstMsg>> requests;
    QList<QStringList> badTimes;
};

TEST_F(ChartViewTest, SymbolSubscribesAndTheQuoteReplyAsksForTheChart)
{
    view->SetSymbol(QStringLiteral("ibm"));
    EXPECT_EQ(subscriptions, QStringList{QStringLiteral("+IBM")});
    QuoteReply(180);
    ASSERT_EQ(requests.size(), 1u);
    const CChartRqstMsg& r = *requests[0];
    EXPECT_EQ(r.m_Object, QStringLiteral("-CHARTS-"));
    EXPECT_EQ(r.m_Sym, QStringLiteral("IBM@*"));
    EXPECT_EQ(r.m_Exch, '*');
    EXPECT_EQ(r.m_RqstFields, 1);
    EXPECT_EQ(r.m_Duration, -1);
    EXPECT_EQ(r.m_EndTime, GetTodayYmd() + QStringLiteral("235959"));
    EXPECT_EQ(r.m_Granularity, 3);
    EXPECT_EQ(r.m_Interval, 1);
    EXPECT_EQ(r.m_MinItems, 1500);
    EXPECT_EQ(r.m_RqstType, '=');
    EXPECT_TRUE(r.m_Id.isEmpty());
    EXPECT_TRUE(view->RequestPending());
    // Another symbol unsubscribes the first.
    view->SetSymbol(QStringLiteral("MSFT"));
    EXPECT_EQ(subscriptions.last(), QStringLiteral("+MSFT"));
    EXPECT_EQ(subscriptions[1], QStringLiteral("-IBM"));
    // Daily and longer ask by granularity with interval 1.
    struct Case {
        int interval, granularity;
    };
    for (const Case& c : {Case{500, 5}, Case{501, 6}, Case{502, 7}, Case{60, 3}}) {
        view->SetInterval(c.interval);
        EXPECT_EQ(requests.back()->m_Granularity, c.granularity);
        EXPECT_EQ(requests.back()->m_Interval, c.interval >= 500 ? 1 : c.interval);
    }
}

TEST_F(ChartViewTest, BadTimesAreToldOncePerReplyAndTheRestShown)
{
    view->SetSymbol(QStringLiteral("IBM"));
    QuoteReply(180);
    ChartReply({QStringLiteral("202612181001"), QStringLiteral("10:00:0"), QStringLiteral("0959"), QStringLiteral("1"),
                QStringLiteral("202612180958")});
    ASSERT_EQ(badTimes.size(), 1);
    EXPECT_EQ(badTimes[0], (QStringList{QStringLiteral("10:00:0"), QStringLiteral("1")}));
    ASSERT_EQ(chart.RecordCount(), 3);
    EXPECT_EQ(Stamp(1), QStringLiteral("20261218095800"));
    EXPECT_EQ(Stamp(2), QStringLiteral("20261218095900"));
    EXPECT_EQ(Stamp(3), QStringLiteral("20261218100100"));
    EXPECT_TRUE(view->DataLoaded());
    EXPECT_FALSE(view->RequestPending());
    // The current bar is the newest.
    EXPECT_EQ(FormatDateTimeYmdHms(view->CurrentBar().m_start), QStringLiteral("20261218100100"));
}

TEST_F(ChartViewTest, TimeRangeLeavesOutIntradayBarsOutsideIt)
{
    view->SetSymbol(QStringLiteral("IBM"));
    QuoteReply(180);
    ChartReply({QStringLiteral("202612181601"), QStringLiteral("202612181600"), QStringLiteral("202612180930"),
                QStringLiteral("202612180929")});
    EXPECT_EQ(chart.RecordCount(), 2);
    view->SetInterval(500);
    ChartReply({QStringLiteral("202612180000"), QStringLiteral("202612170000")});
    EXPECT_EQ(chart.RecordCount(), 2);
}

// The range is the home market's hours: a London or Hong Kong chart keeps its bars (and its
// prints) outside them; a share class is no market.
TEST_F(ChartViewTest, TimeRangeKeepsTheBarsOfAnotherMarket)
{
    // A London morning: every bar before the home market's 09:30.
    const QStringList times{QStringLiteral("202612180801"), QStringLiteral("202612180800"),
                            QStringLiteral("202612180300")};
    struct Case {
        const char* symbol;
        int records;
    };
    for (const Case& c : {Case{"VOD.LN", 3}, Case{"0005.HK", 3}, Case{"BRK.B", 0}, Case{"IBM.US", 0}}) {
        const QString symbol = QString::fromLatin1(c.symbol);
        view->SetSymbol(symbol);
        ChartReply(times, '=', symbol + QStringLiteral("@*"));
        EXPECT_EQ(chart.RecordCount(), c.records) << c.symbol;
        if (c.records == 0) continue;
        // A print at 08:01:30 reaches the current bar.
        CQuoteMsg print;
        print.m_Symbol = symbol;
        print.m_Exch = '*';
        print.m_LastPrice = 85.7;
        print.m_ValidFlags[0] = 0x01;
        print.m_UpdateTime = QStringLiteral("080130");
        view->OnLiveQuote(print);
        EXPECT_DOUBLE_EQ(chart.ValueAt(symbol + QStringLiteral(".close"), chart.RecordCount()), 85.7) << c.symbol;
    }
}

TEST_F(ChartViewTest, PagingBackPutsOlderBarsInFront)
{
    view->SetSymbol(QStringLiteral("IBM"));
    QuoteReply(180);
    QStringList times;
    for (int m = 59; m >= 0; --m)
        times << QStringLiteral("2026121815%1").arg(m, 2, 10, QLatin1Char('0'));
    ChartReply(times);
    ASSERT_EQ(chart.RecordCount(), 60);
    // Less than a page from the first record: a page back asks for older bars, it does not scroll.
    chart.SetFirstVisible(5);
    chart.SetLastVisible(29);
    view->PageLeft();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1]->m_RqstType, '<');
    EXPECT_EQ(chart.FirstVisible(), 5);
    requests.pop_back();
    chart.SetFirstVisible(1);
    chart.SetLastVisible(25);
    view->PageLeft();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1]->m_RqstType, '<');
    EXPECT_EQ(requests[1]->m_EndTime, QStringLiteral("20261218145900"));
    EXPECT_EQ(requests[1]->m_Id, QStringLiteral("202612181500"));
    QStringList older;
    for (int m = 59; m >= 30; --m)
        older << QStringLiteral("2026121814%1").arg(m, 2, 10, QLatin1Char('0'));
    ChartReply(older, '<');
    EXPECT_EQ(chart.RecordCount(), 90);
    EXPECT_EQ(Stamp(1), QStringLiteral("20261218143000"));
    // The page shown ends at the bar that was first.
    EXPECT_EQ(Stamp(chart.LastVisible()), QStringLiteral("20261218150000"));
    EXPECT_EQ(view->OldestBarId(), QStringLiteral("202612181430"));
    // Zooming out at the first record asks with '-'.
    chart.SetFirstVisible(1);
    view->ZoomOut();
    EXPECT_EQ(requests.back()->m_RqstType, '-');
}

TEST_F(ChartViewTest, PercentModeAndLiveQuotes)
{
    struct Case {
        double previousClose;
        double expected;
    };
    // A fall from the previous close is below 0 and still has its last price box.
    for (const Case& c : {Case{80, 25}, Case{125, -20}, Case{0, 0}}) {
        CStockChartX local;
        CChartViewHost host;
        host.entitled = [](int) { return true; };
        CChartView v(local, host);
        v.FirstUpdate(2);
        v.Settings().pctChange = true;
        v.SetSymbol(QStringLiteral("IBM"));
        CQuoteRplyMsg qr;
        CQuoteItem* item = &qr.AddItem();
        item->m_Symbol = QStringLiteral("IBM");
        item->m_ClosePrice = c.previousClose;
        v.OnQuoteReply(qr);
        CChartRplyMsg reply;
        reply.m_Sym = QStringLiteral("IBM");
        auto bar = std::make_unique<CChartItem>();
        bar->m_OpenPrice = bar->m_HighPrice = bar->m_LowPrice = bar->m_ClosePrice = 100;
        bar->m_BarTime = QStringLiteral("202612181000");
        reply.m_Items.push_back(std::move(bar));
        v.OnChartReply(reply);
        EXPECT_DOUBLE_EQ(local.ValueAt(QStringLiteral("IBM.close"), 1), c.expected) << c.previousClose;
        EXPECT_DOUBLE_EQ(local.ValueAt(QStringLiteral("IBM.high"), 1), c.expected) << c.previousClose;
        EXPECT_TRUE(local.LastPriceShown()) << c.previousClose;
        EXPECT_DOUBLE_EQ(local.LastPriceBox(), c.expected) << c.previousClose;
    }
    // A live trade in a new minute opens a bar; one in the same minute moves it.
    view->Settings().timeRange = false;
    view->SetSymbol(QStringLiteral("IBM"));
    QuoteReply(100);
    ChartReply({QStringLiteral("202612181000")});
    CQuoteMsg q;
    q.m_Symbol = QStringLiteral("IBM");
    q.m_Exch = '*';
    q.m_ValidFlags[0] = 0x01;
    q.m_LastPrice = 101;
    q.m_LastSize = 200;
    q.m_UpdateTime = QStringLiteral("101530");
    view->OnLiveQuote(q);
    ASSERT_EQ(chart.RecordCount(), 2);
    q.m_LastPrice = 99;
    view->OnLiveQuote(q);
    EXPECT_EQ(chart.RecordCount(), 2);
    EXPECT_EQ(chart.ValueAt(QStringLiteral("IBM.open"), 2), 101);
    EXPECT_EQ(chart.ValueAt(QStringLiteral("IBM.low"), 2), 99);
    EXPECT_EQ(view->CurrentBar().m_volume, 400);
    // Quotes of another symbol, or without a last trade, are left.
    q.m_Symbol = QStringLiteral("MSFT");
    q.m_LastPrice = 50;
    view->OnLiveQuote(q);
    q.m_Symbol = QStringLiteral("IBM");
    q.m_ValidFlags[0] = 0x02;
    view->OnLiveQuote(q);
    // A regional exchange's quote is not the composite one.
    q.m_ValidFlags[0] = 0x01;
    q.m_Exch = 'N';
    view->OnLiveQuote(q);
    EXPECT_EQ(chart.ValueAt(QStringLiteral("IBM.close"), 2), 99);
}

// A tab of a new symbol goes in before the first tab that sorts after it, the others left where they
// are; executions are marked only once the host says they may be.
TEST_F(ChartViewTest, TabsGoInPlaceAndExecutionsWaitUntilTheyMayBeMarked)
{
    view->Settings().symbolList = {QStringLiteral("MSFT"), QStringLiteral("AAPL")};
    view->SetSymbol(QStringLiteral("IBM"));
    QuoteReply(100);
    EXPECT_EQ(view->Settings().symbolList,
              (QStringList{QStringLiteral("IBM"), QStringLiteral("MSFT"), QStringLiteral("AAPL")}));

    CStockChartX local;
    CChartViewHost host;
    host.entitled = [](int) { return true; };
    bool ready = false;
    CTradeUpdateItem trade;
    trade.m_Sym = QStringLiteral("IBM");
    trade.m_Instrument = 'E';
    trade.m_Qty = 100;
    trade.m_Side = 'B';
    trade.m_ExecPrice = 100.5;
    trade.m_RecordId = 7;
    trade.m_TradeTime = GetTodayYmd() + QStringLiteral("100130");
    host.executions = [&](char) { return std::vector<const CTradeUpdateItem*>{&trade}; };
    host.executionsReady = [&](char) { return ready; };
    CChartView v(local, host);
    v.FirstUpdate(2);
    v.Settings().showExes = true;
    v.Settings().timeRange = false;
    v.SetSymbol(QStringLiteral("IBM"));
    CQuoteRplyMsg qr;
    CQuoteItem* item = &qr.AddItem();
    item->m_Symbol = QStringLiteral("IBM");
    item->m_Instrument = 'E';
    v.OnQuoteReply(qr);
    CChartRplyMsg reply;
    reply.m_Sym = QStringLiteral("IBM");
    for (const char* t : {"1001", "1000"}) {
        auto bar = std::make_unique<CChartItem>();
        bar->m_OpenPrice = bar->m_HighPrice = bar->m_LowPrice = bar->m_ClosePrice = 100;
        bar->m_BarTime = GetTodayYmd() + QString::fromLatin1(t);
        reply.m_Items.push_back(std::move(bar));
    }
    v.OnChartReply(reply);
    ASSERT_EQ(local.RecordCount(), 2);
    EXPECT_TRUE(local.Model().Markers().empty());
    ready = true;
    v.RedrawExecutions();
    ASSERT_EQ(local.Model().Markers().size(), 1u);
    EXPECT_EQ(local.Model().Markers().front().record, 1); // the 10:01 bar, from 0
}

// A daily or weekly history as a quote-feed bridge sends it (newest first, the current day's or
// week's bar in front, dates at midnight) and live trades of today: the trades move the front bar,
// never a second one for the same day or week.
TEST_F(ChartViewTest, LiveTradesMoveTheCurrentDayOrWeekOfAHistory)
{
    const ScopedCalendar calendar(QDate(2027, 1, 13)); // a Wednesday, 10:30
    const QDate today = calendar.Day();
    const struct {
        int interval;
        QDate current, before;
    } cases[] = {
        {500, today, today.addDays(-1)},
        {501, today.addDays(1 - today.dayOfWeek()), today.addDays(-6 - today.dayOfWeek())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.interval);
        CStockChartX local;
        CChartViewHost host;
        host.entitled = [](int) { return true; };
        CChartView v(local, host);
        v.FirstUpdate(2);
        v.Settings().timeRange = false;
        v.SetSymbol(QStringLiteral("IBM"));
        v.SetInterval(c.interval);
        CChartRplyMsg reply;
        reply.m_Sym = QStringLiteral("IBM");
        for (const QDate& d : {c.current, c.before}) {
            auto bar = std::make_unique<CChartItem>();
            bar->m_OpenPrice = bar->m_HighPrice = bar->m_LowPrice = bar->m_ClosePrice = 100;
            bar->m_Volume = 1000;
            bar->m_BarTime = d.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("0000");
            reply.m_Items.push_back(std::move(bar));
        }
        v.OnChartReply(reply);
        ASSERT_EQ(local.RecordCount(), 2);
        CQuoteMsg q;
        q.m_Symbol = QStringLiteral("IBM");
        q.m_Exch = '*';
        q.m_ValidFlags[0] = 0x01;
        q.m_LastSize = 100;
        q.m_UpdateTime = QStringLiteral("103000");
        for (const double price : {103.0, 98.0}) {
            q.m_LastPrice = price;
            v.OnLiveQuote(q);
        }
        EXPECT_EQ(local.RecordCount(), 2);
        EXPECT_EQ(local.ValueAt(QStringLiteral("IBM.high"), 2), 103);
        EXPECT_EQ(local.ValueAt(QStringLiteral("IBM.low"), 2), 98);
        EXPECT_EQ(local.ValueAt(QStringLiteral("IBM.close"), 2), 98);
        EXPECT_EQ(v.CurrentBar().m_volume, 1200);
    }
}

TEST_F(ChartViewTest, IndicatorsAndNames)
{
    view->SetSymbol(QStringLiteral("IBM"));
    QuoteReply(180);
    ChartReply({QStringLiteral("202612181001"), QStringLiteral("202612181000")});
    const int panels = chart.PanelCount();
    // The volume price styles wait for the volume; the others never do.
    for (int style : {StockChart::PsEquiVolume, StockChart::PsEquiVolumeShadow, StockChart::PsCandleVolume})
        EXPECT_FALSE(view->PriceStyleAllowed(style)) << style;
    for (int style : {StockChart::PsPointFigure, StockChart::PsKagi, StockChart::PsHeikinAshi})
        EXPECT_TRUE(view->PriceStyleAllowed(style)) << style;
    view->AddIndicator(503);
    EXPECT_EQ(chart.PanelCount(), panels + 1);
    EXPECT_TRUE(view->VolumePresent());
    EXPECT_TRUE(view->PriceStyleAllowed(StockChart::PsCandleVolume));
    EXPECT_FALSE(view->PriceStyleAllowed(9));
    view->AddIndicator(503);
    EXPECT_EQ(chart.PanelCount(), panels + 1) << "the volume panel is added once";
    view->AddIndicator(10);
    EXPECT_EQ(chart.PanelOfSeries(QStringLiteral("Relative Strength Index")), panels + 1);
    view->AddIndicator(0);
    view->AddIndicator(0);
    EXPECT_EQ(chart.PanelOfSeries(QStringLiteral("Simple Moving Average 2")), view->PricePanel());
    EXPECT_EQ(chart.StudyCount(0), 2);
    // A close series is never deleted.
    view->DeleteSeries(QStringLiteral("IBM.close"));
    EXPECT_GE(chart.PanelOfSeries(QStringLiteral("IBM.close")), 0);
    view->DeleteSeries(QStringLiteral("Simple Moving Average 2"));
    EXPECT_LT(chart.PanelOfSeries(QStringLiteral("Simple Moving Average 2")), 0);
    // Line studies' base names, as their objects are named.
    EXPECT_EQ(CChartView::LineStudyBaseName(StockChart::ObjGannFan), QStringLiteral("Gann Fann"));
    EXPECT_EQ(CChartView::LineStudyBaseName(StockChart::ObjFibTimeZones), QStringLiteral("Time Zones"));
    EXPECT_EQ(CChartView::LineStudyBaseName(StockChart::ObjFreehand), QStringLiteral("Freehand"));
    EXPECT_TRUE(CChartView::LineStudyBaseName(15).isEmpty());
    chart.AddSeries(QStringLiteral("Gann Fann"), StockChart::StyleLine, 0);
    EXPECT_EQ(view->UniqueName(QStringLiteral("Gann Fann")), QStringLiteral("Gann Fann 2"));
}

TEST_F(ChartViewTest, AChartFileKeepsItsInterval)
{
    struct Case {
        int code;
        int interval;
    };
    for (const Case& c : {Case{13, 500}, Case{5, 5}, Case{12, 60}, Case{99, 1}}) {
        chart.SetSymbol(QStringLiteral("IBM"));
        chart.SetIntervalCode(c.code);
        view->AdoptControlSymbol(true, false);
        EXPECT_EQ(view->Interval(), c.interval) << c.code;
        EXPECT_EQ(chart.IntervalCode(), 1);
        EXPECT_EQ(view->Symbol(), QStringLiteral("IBM"));
    }
}

TEST_F(ChartViewTest, SettingsTakeEffectAndARangeChangeReloads)
{
    view->SetSymbol(QStringLiteral("IBM"));
    QuoteReply(180);
    ChartReply({QStringLiteral("202612181001"), QStringLiteral("202612181000")});
    const size_t sent = requests.size();
    CChartSettings next = view->Settings();
    next.showExes = true;
    next.back1 = 0;
    view->ApplySettings(next);
    EXPECT_EQ(requests.size(), sent) << "no reload for the executions";
    EXPECT_TRUE(view->Settings().showExes);
    EXPECT_EQ(view->Settings().back1, 1u) << "a black background is kept as 1";
    next = view->Settings();
    next.rangeStart = QStringLiteral("100000");
    view->ApplySettings(next);
    ASSERT_EQ(requests.size(), sent + 1);
    EXPECT_EQ(requests.back()->m_RqstType, '=');
    // What the dialog does not edit stays.
    EXPECT_EQ(view->Settings().symbolList, QStringList{QStringLiteral("IBM")});
}

// A line's alert fires when the close crosses it, within a bar and on the first trade of a new bar (the
// bar's open makes its record before its close comes).
TEST(ChartAlertLines, TheCloseCrossingALineFiresWithinABarAndOnANewBarsFirstTrade)
{
    CStockChartX chart;
    for (const char* suffix : {".open", ".high", ".low", ".close"})
        chart.AddSeries(QStringLiteral("IBM") + QLatin1String(suffix), StockChart::StyleLine, 0);
    StockChart::Object line;
    line.name = QStringLiteral("Horizontal");
    line.value1 = 150.50;
    chart.Model().Objects().push_back(line);
    chart.SetAlert(QStringLiteral("Horizontal"), QStringLiteral("IBM.close"), true, true, false);
    std::vector<int> fired;
    chart.Events().alertFired = [&](const QString&, const QString&, int direction, double, double) {
        fired.push_back(direction);
    };
    const auto bar = [&](double date, double price) {
        for (const char* suffix : {".open", ".high", ".low", ".close"})
            chart.AppendValue(QStringLiteral("IBM") + QLatin1String(suffix), date, price, false, false);
    };
    bar(1, 150.00);
    EXPECT_TRUE(fired.empty());
    chart.EditValue(QStringLiteral("IBM.close"), 1, 151.00); // up, within the bar
    bar(2, 149.00);                                          // down, the new bar's first trade
    bar(3, 151.00);                                          // up again
    chart.EditValue(QStringLiteral("IBM.close"), 3, 151.50); // no crossing
    EXPECT_EQ(fired, (std::vector<int>{1, -1, 1}));
}

TEST_F(ChartViewTest, TheDataDialogSetsACloseAndTheChartFollows)
{
    view->SetSymbol(QStringLiteral("IBM"));
    QuoteReply(180);
    ChartReply({QStringLiteral("202612181001"), QStringLiteral("202612181000")});
    const std::vector<CChartDataRow> rows = view->DataRows(true);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].record, 1);
    EXPECT_EQ(rows[0].time, QStringLiteral("12/18/26 10:00"));
    EXPECT_EQ(rows[1].close, 100);
    ASSERT_TRUE(LoadTestLanguage());
    CChartDataDlg dlg(*view, true, nullptr);
    ASSERT_TRUE(dlg.Create(ChartWinIds::IddChartData, nullptr));
    CGridCtrl& grid = dlg.Grid();
    ASSERT_EQ(grid.GetRowCount(), 3);
    // The newest record on top; a cell is read as far as it forms a number, one that forms none is 0.
    EXPECT_EQ(grid.GetItemText(1, 0), QStringLiteral("12/18/26 10:01"));
    EXPECT_TRUE(grid.IsItemReadOnly(1, 0));
    grid.SetItemText(1, 4, QStringLiteral("21.5x"));
    grid.SetItemText(2, 1, QStringLiteral("high"));
    dlg.OnOK();
    EXPECT_EQ(chart.ValueAt(QStringLiteral("IBM.close"), 2), 21.5);
    EXPECT_EQ(chart.ValueAt(QStringLiteral("IBM.high"), 1), 0);
    EXPECT_EQ(chart.ValueAt(QStringLiteral("IBM.low"), 1), 100);
    dlg.DestroyWindow();
}

// The data dialog's columns share the usable width in units (13 with the volume, 11 without), the time
// in the user's date order, the numbers right-aligned; the alert's sources are the clicked panel's
// studies, close and volume, upper-cased.
TEST_F(ChartViewTest, TheDataDialogsColumnsAndTheAlertsSources)
{
    ASSERT_TRUE(LoadTestLanguage());
    view->SetSymbol(QStringLiteral("IBM"));
    QuoteReply(180);
    ChartReply({QStringLiteral("202612181001"), QStringLiteral("202612181000")});
    for (const bool volume : {false, true}) {
        SCOPED_TRACE(volume);
        if (volume) {
            view->AddIndicator(503);
            ChartReply({QStringLiteral("202612181001"), QStringLiteral("202612181000")});
        }
        ASSERT_EQ(view->VolumePresent(), volume);
        CChartDataDlg dlg(*view, true, nullptr);
        ASSERT_TRUE(dlg.Create(ChartWinIds::IddChartData, nullptr));
        CGridCtrl& grid = dlg.Grid();
        ASSERT_EQ(grid.GetColumnCount(), volume ? 6 : 5);
        const int usable = grid.GetClientWidth() - grid.GetScrollBarWidth(), units = volume ? 13 : 11;
        const int u = usable / units;
        EXPECT_EQ(grid.GetColumnWidth(0), 3 * u + usable % units - 8);
        EXPECT_EQ(grid.GetColumnWidth(1), 2 * u + 2);
        if (volume) {
            EXPECT_EQ(grid.GetColumnWidth(5), 2 * u);
        }
        EXPECT_EQ(grid.GetItemText(1, 0), FormatDateForDisplay(QStringLiteral("20261218")) + QStringLiteral(" 10:01"));
        EXPECT_EQ(grid.GetItemText(1, 3), QStringLiteral("100"));
        EXPECT_TRUE(grid.GetItemFormat(1, 4) & DT_RIGHT);
        dlg.DestroyWindow();
    }
    const int price = view->PricePanel();
    const int study = chart.AddPanel();
    chart.AddStudy(0, QStringLiteral("SMA"), price);
    chart.AddStudy(10, QStringLiteral("RSI"), study);
    EXPECT_EQ(CChartAlertDlg::Sources(chart, price), (QStringList{QStringLiteral("IBM.CLOSE"), QStringLiteral("SMA")}));
    EXPECT_EQ(CChartAlertDlg::Sources(chart, chart.PanelOfSeries(QStringLiteral("IBM.volume"))),
              QStringList{QStringLiteral("IBM.VOLUME")});
    EXPECT_EQ(CChartAlertDlg::Sources(chart, study), QStringList{QStringLiteral("RSI")});
}

// The message boxes a dialog shows, as "caption|text", none on the screen.
class ChartDialogsTest : public ChartViewTest {
protected:
    ChartDialogsTest()
    {
        SetUnattendedMessageBoxes(
            [this](const QString& caption, const QString& text) { boxes << caption + "|" + text; });
    }
    ~ChartDialogsTest() override { SetUnattendedMessageBoxes({}); }
    QStringList boxes;
};

TEST_F(ChartDialogsTest, ColoursShowTheirDefaultsAndTravelWithTheSettings)
{
    ASSERT_TRUE(LoadTestLanguage());
    CChartSettingsDlg settings(nullptr);
    settings.m_settings = view->Settings();
    settings.m_settings.barDown = RGB(1, 2, 3);
    // "Colors..." runs the colours dialog on the settings' colours; its OK takes the buttons' colours.
    QTimer::singleShot(0, [&] {
        CChartColorsDlg& c = settings.m_colours;
        auto* down = c.GetDlgItemAs<CColourButton>(int(ChartWinIds::IdcChartColDown));
        auto* back = c.GetDlgItemAs<CColourButton>(int(ChartWinIds::IdcChartColBack1));
        ASSERT_NE(down, nullptr);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(down->GetColour(), RGB(1, 2, 3));
        EXPECT_EQ(down->GetDefaultColour(), RGB(255, 72, 72));
        EXPECT_EQ(down->GetDefaultText(), QStringLiteral("Default"));
        EXPECT_EQ(back->GetDefaultColour(), RGB(12, 12, 12));
        down->SetColour(down->GetDefaultColour()); // the default entry
        back->SetColour(RGB(7, 8, 9));
        c.OnOK();
    });
    settings.RunColours();
    EXPECT_EQ(settings.m_settings.barDown, RGB(255, 72, 72));
    EXPECT_EQ(settings.m_settings.back1, RGB(7, 8, 9));
    EXPECT_EQ(settings.m_settings.axis, RGB(230, 230, 230));
    // A second run starts from the colours it holds now; its Cancel leaves them.
    QTimer::singleShot(0, [&] {
        CChartColorsDlg& c = settings.m_colours;
        auto* back = c.GetDlgItemAs<CColourButton>(int(ChartWinIds::IdcChartColBack1));
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->GetColour(), RGB(7, 8, 9));
        back->SetColour(RGB(100, 100, 100));
        c.OnCancel();
    });
    settings.RunColours();
    EXPECT_EQ(settings.m_settings.back1, RGB(7, 8, 9));
    // The view takes them only from an OK of the settings (a black background becomes 1).
    EXPECT_EQ(view->Settings().back1, RGB(12, 12, 12));
    CChartSettings next = settings.m_settings;
    next.back2 = 0;
    view->ApplySettings(next);
    EXPECT_EQ(view->Settings().back1, RGB(7, 8, 9));
    EXPECT_EQ(view->Settings().back2, COLORREF(1));
    EXPECT_EQ(view->Settings().barDown, RGB(255, 72, 72));
}

// The range pickers show the hour as the clock says it: 9:30 and 4:00 in the morning and afternoon.
TEST_F(ChartDialogsTest, TheRangePickersShowTheClocksHours)
{
    ASSERT_TRUE(LoadTestLanguage());
    CChartSettingsDlg settings(nullptr);
    settings.m_settings = view->Settings();
    settings.m_settings.rangeStart.clear();
    settings.m_settings.rangeEnd.clear();
    ASSERT_TRUE(settings.Create(ChartWinIds::IddChartSettings, nullptr));
    const auto shown = [&](UINT id) {
        auto* picker = settings.GetDlgItemAs<CDateTimeCtrl>(int(id));
        return picker && picker->GetDateTimeEdit() ? picker->GetDateTimeEdit()->text() : QString();
    };
    EXPECT_TRUE(shown(ChartWinIds::IdcChartSetStart).startsWith(QStringLiteral("9:30 "))) << shown(ChartWinIds::IdcChartSetStart).toStdString();
    EXPECT_TRUE(shown(ChartWinIds::IdcChartSetEnd).startsWith(QStringLiteral("4:00 "))) << shown(ChartWinIds::IdcChartSetEnd).toStdString();
    settings.DestroyWindow();
}

TEST_F(ChartDialogsTest, AddIndicatorListsTheViewsIndicators)
{
    ASSERT_TRUE(LoadTestLanguage());
    view->IndicatorNames() = {{503, QStringLiteral("Volume")}};
    CAddStudyDlg one(view->IndicatorNames(), nullptr);
    ASSERT_TRUE(one.Create(ChartWinIds::IddChartAddStudy, nullptr));
    auto* box = one.GetDlgItemAs<CComboBox>(int(ChartWinIds::IdcChartStudyList));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetCount(), 1);
    EXPECT_EQ(box->GetCurSel(), 0);
    one.OnOK();
    EXPECT_EQ(one.m_id, 503);
    EXPECT_EQ(one.m_name, QStringLiteral("Volume"));
    EXPECT_TRUE(boxes.isEmpty());
    one.DestroyWindow();

    // Sorted by name; with nothing selected it says so and stays.
    view->IndicatorNames() = {{503, QStringLiteral("Volume")},
                              {0, QStringLiteral("Simple Moving Average")},
                              {10, QStringLiteral("Relative Strength Index")}};
    CAddStudyDlg three(view->IndicatorNames(), nullptr);
    ASSERT_TRUE(three.Create(ChartWinIds::IddChartAddStudy, nullptr));
    box = three.GetDlgItemAs<CComboBox>(int(ChartWinIds::IdcChartStudyList));
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->GetCount(), 3);
    EXPECT_EQ(box->GetLBText(0), QStringLiteral("Relative Strength Index"));
    box->SetCurSel(-1);
    three.OnOK();
    EXPECT_EQ(three.m_id, 0);
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Add Indicator|Please select an indicator.")});
    box->SetCurSel(1);
    three.OnOK();
    EXPECT_EQ(three.m_id, 0);
    EXPECT_EQ(boxes.size(), 1);
    EXPECT_EQ(three.m_name, QStringLiteral("Simple Moving Average"));
    three.DestroyWindow();
}

TEST_F(ChartDialogsTest, DarvasBoxesTakeAStopLossPercentage)
{
    ASSERT_TRUE(LoadTestLanguage());
    CDarvasBoxDlg dlg(nullptr);
    dlg.m_percent = 2.5;
    ASSERT_TRUE(dlg.Create(ChartWinIds::IddChartDarvas, nullptr));
    auto* edit = dlg.GetDlgItemAs<CDoubleEdit>(int(ChartWinIds::IdcChartDarvasPct));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->GetWindowText(), QStringLiteral("2.5"));
    EXPECT_EQ(edit->GetDecimals(), 2);
    edit->SetWindowText(QString());
    dlg.OnOK();
    EXPECT_EQ(dlg.m_percent, 2.5);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].endsWith(QStringLiteral("|Enter a number.")));
    edit->SetWindowText(QStringLiteral("3.25"));
    dlg.OnOK();
    EXPECT_EQ(dlg.m_percent, 3.25);
    dlg.DestroyWindow();

    // The view keeps the percentage and hands the control its fraction.
    view->ShowDarvas(3.25);
    EXPECT_TRUE(chart.Darvas());
    EXPECT_DOUBLE_EQ(chart.Model().m_darvasFraction, 0.0325);
    EXPECT_EQ(view->Settings().darvasPct, 3.25);
    view->HideDarvas();
    EXPECT_FALSE(chart.Darvas());
}

} // namespace

// The chart file is replaced whole (a kill in its save left it at 0 bytes): never cut in place, never
// written through a link that leads out of the folder (the save truncated the link's target), and a
// pipe or folder under its name neither read nor written, nothing waiting on it.
TEST(ChartFile, SavedWholeOnlyAsAFileOfItsFolder)
{
    QTemporaryDir dir;
    QTemporaryDir outside;
    const QString file = dir.filePath(QStringLiteral("StockChart-1.scx"));
    const QString theirs = outside.filePath(QStringLiteral("theirs.txt"));
    {
        QFile f(theirs);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write("theirs") == 6);
    }
    CStockChartX chart;
    chart.SetSymbol(QStringLiteral("IBM"));
    ASSERT_EQ(chart.SaveChart(file), 1);
    chart.SetSymbol(QStringLiteral("MSFT"));
    ASSERT_EQ(chart.SaveChart(file), 1);
    CStockChartX back;
    ASSERT_EQ(back.LoadChart(file), 1);
    EXPECT_EQ(back.Symbol(), QStringLiteral("MSFT"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("StockChart-1.scx")});

    const QString link = dir.filePath(QStringLiteral("StockChart-2.scx"));
    ASSERT_TRUE(QFile::link(theirs, link));
    EXPECT_EQ(chart.SaveChart(link), 0);
    EXPECT_EQ(back.LoadChart(link), 0);
    QFile f(theirs);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "theirs");
    const QString folder = dir.filePath(QStringLiteral("StockChart-3.scx"));
    ASSERT_TRUE(QDir().mkdir(folder));
    EXPECT_EQ(chart.SaveChart(folder), 0);
    EXPECT_EQ(back.LoadChart(folder), 0);
}

// A chart file refused when read (too large, or not a chart this program reads) is kept as it is:
// the save of the chart the window holds instead refuses to write over it, with a line in the log.
TEST(ChartFile, ARefusedChartFileIsNeverWrittenOver)
{
    const auto forget = qScopeGuard([] { RegularFile::ForgetRefused(); });
    QTemporaryDir dir;
    const QString large = dir.filePath(QStringLiteral("StockChart-1.scx"));
    {
        QFile f(large);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write("OrvixChart 1\n") == 13);
        ASSERT_TRUE(f.resize(StockChart::Model::MaxFileBytes + 1)); // sparse: no disk taken
    }
    const QString unread = dir.filePath(QStringLiteral("StockChart-2.scx"));
    {
        QFile f(unread);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write("OrvixChart 9\nstudy\tX\t2\t0\tI\nend\n") > 0);
    }
    QStringList log;
    const ScopedLogSink logHook([&](const QString& line) { log.append(line); });
    for (const QString& file : {large, unread}) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray before = f.readAll();
        f.close();
        CStockChartX chart;
        EXPECT_EQ(chart.LoadChart(file), 0);
        chart.SetSymbol(QStringLiteral("IBM"));
        EXPECT_EQ(chart.SaveChart(file), 0);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.readAll() == before) << file.toStdString();
        EXPECT_EQ(log.filter(QStringLiteral("Not written: %1 was refused when read").arg(file)).size(), 1)
            << log.join(u'|').toStdString();
    }
}
