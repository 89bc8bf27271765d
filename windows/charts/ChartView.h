#pragma once
// CChartView: what the chart window does with its chart control: the symbol and its quote, the chart
// requests and replies, the current bar under live quotes, the trader's executions as markers, paging
// back into history, the settings and the chart file. The frame (ChartFrame.h) owns it and the control.
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "platform/ColorRef.h"
#include "protocol/marketdata/QuoteItem.h"
#include "protocol/orders/TradeUpdateMsgs.h"
#include "windows/charts/ChartBars.h"

class CChartRplyMsg;
class CChartRqstMsg;
class CQuoteMsg;
class CQuoteRplyMsg;
class CStockChartX;

struct CChartSettings {
    COLORREF back1 = RGB(12, 12, 12), back2 = RGB(12, 12, 12), axis = RGB(230, 230, 230), grid = RGB(45, 45, 45);
    COLORREF barUp = RGB(64, 255, 64), barDown = RGB(255, 72, 72);
    bool showLastTickBox = true, lastTickUpdown = true, horzGrid = true, vertGrid = true, leftAxis = false;
    bool prevDayCloseLine = true, infoPanel = true, antialias = true, lineUpDown = false, timeRange = true;
    bool sectionSep = true, tabBar = true, sortTabs = true, scrollNewBar = false, showExes = false, pctChange = false;
    double darvasPct = 1;
    QString rangeStart = QStringLiteral("093000"), rangeEnd = QStringLiteral("160000");
    QStringList symbolList;

    void Read(const QString& section, const QString& file);
    void Write(const QString& section, const QString& file) const;
};

// One row of the chart data dialog: a record and its values.
struct CChartDataRow {
    int record = 0; // from 1
    QString time;   // "MM/DD/YY HH:MM"
    double high = 0, low = 0, open = 0, close = 0, volume = 0;
};

// What the view needs of its frame and of the servers; the frame fills it, tests put their own.
struct CChartViewHost {
    std::function<void(const QString& symbol, bool subscribe)> subscribe;
    std::function<void(CChartRqstMsg& request)> sendChartRequest;
    std::function<void()> updateTitle;
    std::function<void(const QStringList& badTimes)> invalidTimes;
    std::function<bool(int quoteService)> entitled;
    std::function<bool()> prePostTrades;
    // The trader's executions of an instrument, for redrawing the markers.
    std::function<std::vector<const CTradeUpdateItem*>(char instrument)> executions;
    // Whether executions of an instrument may be marked now: not a manager's view, the cache's trade
    // list of the instrument in and the login progress gone.
    std::function<bool(char instrument)> executionsReady;
};

class CChartView {
public:
    CChartView(CStockChartX& chart, CChartViewHost host);

    void FirstUpdate(int decimals);
    void ApplySettingsToControl();
    CChartSettings& Settings() { return m_settings; }

    void SetSymbol(const QString& symbol);
    void AdoptControlSymbol(bool fromFile, bool subscribe);
    // The symbol's quote is let go: its previous-close lines go with it.
    void ForgetQuote();
    void OnQuoteReply(CQuoteRplyMsg& reply);
    void OnChartReply(CChartRplyMsg& reply);
    void OnLiveQuote(const CQuoteMsg& quote);
    void OnExecution(const CTradeUpdateMsg& trade);
    void PlaceExecution(const CTradeUpdateItem& trade);
    void RedrawExecutions();
    void Reload();
    void RequestChart(char type, int barsWanted);
    // Older bars when scrolling ('<') or zooming out ('-') reaches the first record.
    void OlderBars(char type);
    // A scroll left or zoom out by n bars (step) while more than n records come before the first one
    // shown; else older bars of the type.
    void StepBack(int n, void (CStockChartX::*step)(int), char type);

    // Commands.
    // The chart data dialog's rows: every record, or the visible ones, oldest first; and its OK.
    std::vector<CChartDataRow> DataRows(bool all) const;
    void WriteDataRows(const std::vector<CChartDataRow>& rows);
    // The settings dialog's OK: the options take effect; a changed time range reloads the chart.
    void ApplySettings(const CChartSettings& next);
    void SetInterval(int interval);
    void SetBarStyle(int style);
    void SetPriceStyle(int style);
    // The volume styles (equivolume, its shadow, candle volume) need the volume series.
    bool PriceStyleAllowed(int style) const;
    void TogglePercent();
    void ResetPanelsScale();
    void AddIndicator(int id);
    void StartLineStudy(int type);
    // The base name of a line study's objects ("Gann Fann" for the Gann fan); empty for no type.
    static QString LineStudyBaseName(int type);
    void PageLeft();
    void ScrollLeft();
    void ScrollRight(int n);
    void PageRight();
    void ScrollToEnd();
    void ZoomIn();
    void ZoomOut();
    void DeleteSeries(const QString& name);
    // Darvas boxes at a stop-loss percentage (kept as the setting), or none.
    void ShowDarvas(double percent);
    void HideDarvas();
    // A series of the name whose colour the trader may change (a line or a study's line); empty when none.
    bool SeriesColourable(const QString& name) const;
    // The indicators the trader can add, by id (Volume 503 among them); the frame fills the names.
    std::map<int, QString>& IndicatorNames() { return m_indicatorNames; }
    void OnPriceBox(int panel);

    // A unique series name: the base, else "base 2", "base 3", ...
    QString UniqueName(const QString& base) const;
    QString IntervalText() const;
    int BarsWanted() const;

    const QString& Symbol() const { return m_symbol; }
    int Interval() const { return m_interval; }
    int BarStyle() const { return m_barStyle; }
    int PricePanel() const { return m_pricePanel; }
    bool DataLoaded() const { return m_dataLoaded; }
    bool RequestPending() const { return m_requestPending; }
    bool VolumePresent() const { return m_volumePresent; }
    const CBarItem& CurrentBar() const { return m_bar; }
    const CQuoteItem* Quote() const { return m_quote ? &*m_quote : nullptr; }
    const QString& EndTime() const { return m_endTime; }
    const QString& OldestBarId() const { return m_oldestBarId; }
    int PendingExecutions() const { return int(m_pendingExes.size()); }
    bool IsIntraday() const { return !ChartInterval::IsDayBased(m_interval); }
    // Whether the time range keeps bars and prints out: intraday, switched on, and a symbol of
    // the home market.
    bool TimeRangeApplies() const;
    CStockChartX& Chart() { return m_chart; }

    // The series names of the symbol.
    QString SeriesName(const char* suffix) const { return m_symbol + QLatin1String(suffix); }

private:
    void DefinePriceSeries();
    void Placeholders(bool removeAll);
    bool AddBar(const CChartItem& item, const QString& time, const QString& limit, bool prepend);
    // The date value of a bar's time ("yyyyMMddHHmmss"); false when it is no time.
    bool BarDate(const QString& time, double& date) const;
    // A bar's date and values (open, high, low, close, volume); false when it is not to be shown.
    bool BarValues(const CChartItem& item, const QString& time, const QString& limit, double& date,
                   double (&values)[5]) const;
    double Pct(double v) const;
    void RemovePrevCloseLines();
    void AddPrevCloseLine();
    std::optional<TimeValue> FirstRecordTime() const;
    void PlacePending();
    bool ExecutionsReady(char instrument) const;
    void AddTab(const QString& symbol);

    CStockChartX& m_chart;
    CChartViewHost m_host;
    CChartSettings m_settings;
    QString m_symbol, m_previousSymbol;
    QString m_today;
    QString m_endTime;
    QString m_oldestBarId;
    struct BarDay {
        int key = -1;         // yyyymmdd of the last bar's day
        bool uniform = false; // its clock offset holds all day
    };
    mutable BarDay m_barDay;
    int m_barsWanted = 1500;
    int m_interval = 1;
    int m_barStyle = 501;
    int m_pricePanel = 0;
    bool m_dataLoaded = false, m_requestPending = false, m_barStyleChanged = false, m_volumePresent = false;
    std::optional<CQuoteItem> m_quote;
    CBarItem m_bar;
    double m_barStartDate = 0, m_barEndDate = 0;
    std::map<qint32, CTradeUpdateItem> m_pendingExes;
    std::map<int, QString> m_indicatorNames;
    int m_markerCount = 0;
};
