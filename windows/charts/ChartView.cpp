/*
 * Drives one chart control for one symbol, from the request for bars to the drawn series, markers
 * and price box. SetSymbol subscribes and waits; OnQuoteReply stores the quote and asks for bars;
 * OnChartReply defines the series and fills them; OnLiveQuote then edits or extends the newest
 * bar. The stored quote is the base for percent prices, so it has to be there before bars are
 * converted. m_endTime and m_oldestBarId say where the next request for older bars goes on, and
 * m_dataLoaded holds live quotes back while a request is open. FirstUpdate creates the price panel
 * on which lines, markers and price series are put.
 */
#include "windows/charts/ChartView.h"

#include <QDate>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "windows/charts/StockChartX.h"
#include "platform/IniFile.h"
#include "platform/IniValues.h"
#include "platform/Resources.h"
#include "protocol/framework/ServerObjects.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/marketinfo/ChartMsgs.h"
#include "protocol/texts/Formatting.h"
#include "protocol/texts/OrderTexts.h"
#include "windows/charts/ChartWindowIds.h"

using namespace StockChart;

namespace {

// Value at which percent mode draws the previous close. RemovePrevCloseLines takes a line away
// here as well as at the price, so it works across a switch of mode.
constexpr int kPrevCloseLineUnset = 0;

QString ChartKey(const char* key)
{
    return QString::fromLatin1(key);
}

// The view's flags and their keys, in the order they are written.
struct ChartFlag {
    // The spelling of a key is part of the file format: with a changed key, a value saved under
    // the old one is no longer found.
    const char* key;
    bool CChartSettings::*member;
};
const ChartFlag kChartFlags[] = {
    {"ShowLastTickBox", &CChartSettings::showLastTickBox},
    {"LastTickUpdown", &CChartSettings::lastTickUpdown},
    {"HorzGridVisable", &CChartSettings::horzGrid},
    {"VertGridVisable", &CChartSettings::vertGrid},
    {"LeftAxis", &CChartSettings::leftAxis},
    {"PrevDayCloseLine", &CChartSettings::prevDayCloseLine},
    {"InfoPanel", &CChartSettings::infoPanel},
    {"Antialias", &CChartSettings::antialias},
    {"LineUpDown", &CChartSettings::lineUpDown},
    {"TimeRange", &CChartSettings::timeRange},
    {"SectionSep", &CChartSettings::sectionSep},
    {"TabBar", &CChartSettings::tabBar},
    {"SortTabs", &CChartSettings::sortTabs},
    {"ScrollNewBar", &CChartSettings::scrollNewBar},
    {"ShowExes", &CChartSettings::showExes},
    {"PctChange", &CChartSettings::pctChange},
};

// A colour's key, its member and the default as red, green and blue in decimal. Read and Write
// share the table, so a colour entered here is both loaded and saved.
struct ChartColourKey {
    const char* key;
    COLORREF CChartSettings::*member;
    const char* def;
};
const ChartColourKey kChartColours[] = {
    {"SkinBack1Color", &CChartSettings::back1, "12 12 12"},
    {"SkinBack2Color", &CChartSettings::back2, "12 12 12"},
    {"SkinAxisColor", &CChartSettings::axis, "230 230 230"},
    {"SkinGridColor", &CChartSettings::grid, "45 45 45"},
    {"SkinBarUpColor", &CChartSettings::barUp, "64 255 64"},
    {"SkinBarDownColor", &CChartSettings::barDown, "255 72 72"},
};

// A time text HHMMSS: six digits, else the default.
QString RangeText(const QString& text, const char* def)
{
    const QString t = text.trimmed();
    if (t.size() == 6 && std::all_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); })) return t;
    return QString::fromLatin1(def);
}

} // namespace

// Flags use their present value as the default, so an object's preset flags survive a file without
// the keys. Colours, percent and times fall back to fixed defaults instead.
void CChartSettings::Read(const QString& section, const QString& file)
{
    for (const ChartColourKey& c : kChartColours) {
        COLORREF v = ReadIniColor(section, ChartKey(c.key), QString::fromLatin1(c.def), file);
        // A background of 0, pure black, is stored as 1, which looks the same. ApplySettings keeps
        // the same rule for colours that come from the dialog.
        if ((c.member == &CChartSettings::back1 || c.member == &CChartSettings::back2) && v == 0) v = 1;
        this->*c.member = v;
    }
    for (const ChartFlag& f : kChartFlags)
        this->*f.member = ReadIniBool(section, ChartKey(f.key), this->*f.member ? 1 : 0, file);
    // Keeps the percent usable whatever the file holds: 0 becomes 0.01 and 250 becomes 100.
    darvasPct = std::clamp(ReadIniDouble(section, ChartKey("DarvasPct"), 1, file), 0.01, 100.0);
    rangeStart = RangeText(Ini::ReadString(section, ChartKey("RangeStart"), QStringLiteral("093000"), file), "093000");
    rangeEnd = RangeText(Ini::ReadString(section, ChartKey("RangeEnd"), QStringLiteral("160000"), file), "160000");
    symbolList.clear();
    // Blank entries are dropped, which also takes care of the comma Write puts after the last
    // symbol: "AAA, ,BBB," gives AAA and BBB.
    for (const QString& s : Ini::ReadString(section, ChartKey("SymbolList"), QString(), file).left(4096).split(u','))
        if (!s.trimmed().isEmpty()) symbolList << s.trimmed();
}

void CChartSettings::Write(const QString& section, const QString& file) const
{
    for (const ChartColourKey& c : kChartColours)
        WriteIniColor(section, ChartKey(c.key), this->*c.member, file);
    for (const ChartFlag& f : kChartFlags)
        WriteIniInt(section, ChartKey(f.key), this->*f.member ? 1 : 0, file);
    WriteIniDouble(section, ChartKey("DarvasPct"), darvasPct, file);
    Ini::WriteString(section, ChartKey("RangeStart"), rangeStart, file);
    Ini::WriteString(section, ChartKey("RangeEnd"), rangeEnd, file);
    QString list;
    for (const QString& s : symbolList)
        list += s + u',';
    // The 4000 characters written stay below the 4096 that Read takes in.
    Ini::WriteString(section, ChartKey("SymbolList"), list.left(4000), file);
}

// ------------------------------------------------------------------------------------------ view

CChartView::CChartView(CStockChartX& chart, CChartViewHost host)
    : m_chart(chart), m_host(std::move(host)), m_today(GetTodayYmd())
{
    // The last second of today as yyyyMMddHHmmss, so a first request covers bars up to the end of
    // the day.
    m_endTime = m_today + QStringLiteral("235959");
}

// Hands over what the control draws by itself. The time range, the previous close line, the price
// box and the executions are absent because the view acts on them in its own methods.
void CChartView::ApplySettingsToControl()
{
    m_chart.SetBackColor2(m_settings.back2);
    m_chart.SetBackColor(m_settings.back1);
    m_chart.SetGridColor(m_settings.grid);
    m_chart.SetAxisColor(m_settings.axis);
    m_chart.SetUpColor(m_settings.barUp);
    m_chart.SetDownColor(m_settings.barDown);
    m_chart.SetVertGrid(m_settings.vertGrid);
    m_chart.SetHorzGrid(m_settings.horzGrid);
    m_chart.SetAxisSide(m_settings.leftAxis ? 1 : 2);
    m_chart.SetInfoPanel(m_settings.infoPanel);
    m_chart.SetAntialias(m_settings.antialias);
    m_chart.SetLineUpDown(m_settings.lineUpDown);
    m_chart.SetSectionSeparators(m_settings.sectionSep);
}

// Prepares the control before there is any bar. It comes first, since m_pricePanel gets its value
// here and the later series, lines and markers are placed by it.
void CChartView::FirstUpdate(int decimals)
{
    m_chart.Reset();
    ApplySettingsToControl();
    m_chart.SetDecimals(decimals);
    m_chart.SetIntraday(true);
    m_pricePanel = m_chart.AddPanel();
    m_chart.AddSeries(SeriesName(".close"), m_barStyle, m_pricePanel);
}

// At least 1500 bars, more when a page shows more: with 2000 records to a page, 2000 are asked
// for. Without a series the page size isn't consulted.
int CChartView::BarsWanted() const
{
    if (m_chart.SeriesCount() == 0) return 1500;
    return std::max(1500, m_chart.RecordsPerPage());
}

// Bars, execution markers and the last price pass through here, so they share one scale in both
// price and percent mode.
double CChartView::Pct(double v) const
{
    return ChartBars::PercentValue(v, m_settings.pctChange, Quote());
}

// Switches to another symbol; blank text or the present symbol changes nothing. No bars are
// requested here: that waits for OnQuoteReply, because percent values need the quote.
void CChartView::SetSymbol(const QString& symbolText)
{
    const QString symbol = symbolText.trimmed().toUpper();
    if (symbol.isEmpty() || symbol == m_symbol) return;
    // Must come before m_symbol changes, as the old name is needed to end its subscription.
    if (!m_symbol.isEmpty() && m_host.subscribe) m_host.subscribe(m_symbol, false);
    ForgetQuote();
    // The old name makes OnChartReply see a change of symbol and define the series anew.
    m_previousSymbol = m_symbol;
    m_symbol = symbol;
    m_endTime = m_today + QStringLiteral("235959");
    m_oldestBarId.clear();
    m_barsWanted = BarsWanted();
    m_chart.ClearValues();
    m_pendingExes.clear();
    m_dataLoaded = false;
    if (m_host.subscribe) m_host.subscribe(m_symbol, true);
    if (m_host.updateTitle) m_host.updateTitle();
}

void CChartView::ForgetQuote()
{
    // The lines go first: they are found by the quote's close price, which is gone after the
    // reset.
    RemovePrevCloseLines();
    m_quote.reset();
}

// Takes over the symbol the control already has, for example after a chart file was loaded. With
// fromFile the bar style, interval and volume are taken from the control too, and the cleared
// previous symbol makes the next reply define the price series.
void CChartView::AdoptControlSymbol(bool fromFile, bool subscribe)
{
    if (fromFile) m_previousSymbol.clear();
    m_symbol = m_chart.Symbol();
    m_endTime = m_today + QStringLiteral("235959");
    m_oldestBarId.clear();
    m_barsWanted = BarsWanted();
    if (fromFile) {
        // The file's close series (any symbol's) gives the bar style.
        for (int i = 0; i < m_chart.SeriesCount(); ++i) {
            const QString name = m_chart.SeriesName(i);
            if (name.endsWith(u".close")) {
                const int style = m_chart.SeriesStyle(name);
                // A style outside 500 to 502 leaves m_barStyle as it is. With several close series
                // the last fitting one counts.
                if (style >= 500 && style <= 502) m_barStyle = style;
            }
        }
        // The code has to be read before the next line overwrites it with 1.
        m_interval = ChartInterval::FromFileCode(m_chart.IntervalCode());
        m_chart.SetIntervalCode(1);
        // Asked before Placeholders(true), which removes the volume series and would make the
        // answer false.
        m_volumePresent = m_chart.PanelOfSeries(SeriesName(".volume")) >= 0;
        Placeholders(true);
    }
    m_chart.ClearValues();
    m_dataLoaded = false;
    if (subscribe && !m_symbol.isEmpty() && m_host.subscribe) m_host.subscribe(m_symbol, true);
}

void CChartView::OnQuoteReply(CQuoteRplyMsg& reply)
{
    CQuoteItem* item = reply.GetFirstItem();
    // A late reply for a symbol the user has left is dropped here, so its quote can't become the
    // base of the new chart.
    if (!item || item->m_Symbol != m_symbol) return;
    if (m_host.entitled && !m_host.entitled(item->m_QuoteService)) return;
    m_quote = *item;
    if (m_quote->m_CompanyName.isEmpty()) m_quote->m_CompanyName = reply.m_CompanyName;
    RequestChart('=', m_barsWanted);
    AddTab(m_symbol);
    if (m_host.updateTitle) m_host.updateTitle();
}

// Adds a symbol once. With sorting on it goes before the first greater name: B into A, C lands at
// index 1. This relies on a sorted list, which ApplySettings provides when sorting is switched on.
void CChartView::AddTab(const QString& symbol)
{
    QStringList& tabs = m_settings.symbolList;
    if (tabs.contains(symbol)) return;
    qsizetype at = tabs.size();
    if (m_settings.sortTabs)
        for (qsizetype i = 0; i < tabs.size(); ++i)
            if (symbol < tabs[i]) {
                at = i;
                break;
            }
    tabs.insert(at, symbol);
}

// Sends the request for the present symbol and interval. '=' loads the chart afresh; '<' and '-'
// fetch older bars for paging and zooming, and OnChartReply uses the type to place the view.
void CChartView::RequestChart(char type, int barsWanted)
{
    if (m_symbol.isEmpty()) return;
    // Live quotes are ignored until the reply arrives, so none is drawn into a chart that is about
    // to be refilled.
    m_dataLoaded = false;
    m_requestPending = true;
    // The chart shows the wait cursor until its bars are in.
    if (QWidget* w = m_chart.GetWidget()) w->setCursor(Qt::WaitCursor);
    CChartRqstMsg rqst;
    rqst.m_Object = ServerObjects::Charts();
    // OnChartReply cuts the name at the '@' again before it compares it with m_symbol.
    rqst.m_Sym = m_symbol + QStringLiteral("@*");
    rqst.m_Exch = '*';
    rqst.m_RqstFields = 1;
    rqst.m_Duration = -1;
    rqst.m_EndTime = m_endTime;
    rqst.m_Granularity = ChartInterval::Granularity(m_interval);
    rqst.m_Interval = ChartInterval::RequestInterval(m_interval);
    rqst.m_MinItems = barsWanted;
    rqst.m_RqstType = type;
    rqst.m_RecordId = 0;
    // Older bars continue from the oldest one received; a fresh load has no such bar.
    rqst.m_Id = type == '=' ? QString() : m_oldestBarId;
    if (m_host.sendChartRequest) m_host.sendChartRequest(rqst);
}

// Loads the same symbol again from the end of today. The waiting executions can be dropped because
// RedrawExecutions goes through the host's list once the new bars are in.
void CChartView::Reload()
{
    m_barsWanted = BarsWanted();
    m_endTime = m_today + QStringLiteral("235959");
    m_oldestBarId.clear();
    m_chart.ClearValues();
    m_pendingExes.clear();
    RequestChart('=', m_barsWanted);
    if (m_host.updateTitle) m_host.updateTitle();
}

// Defines the price series, and the volume if wanted, for the current symbol and style. It needs
// "fake.vol" still in place where there is one, since that marks the volume's panel.
void CChartView::DefinePriceSeries()
{
    for (const char* suffix : {".open", ".high", ".low", ".close"})
        m_chart.AddSeries(SeriesName(suffix), m_barStyle, m_pricePanel);
    if (m_volumePresent) {
        int panel = m_chart.PanelOfSeries(QStringLiteral("fake.vol"));
        // Without a placeholder the last panel is used, but not the first one: three panels give
        // index 2, a single panel gives 1.
        if (panel < 0) panel = std::max(1, m_chart.PanelCount() - 1);
        m_chart.AddSeries(SeriesName(".volume"), StyleVolume, panel);
    }
    // In line style the open, high and low are hidden, not removed, so their values remain for the
    // data rows.
    const bool line = m_barStyle == StyleLine;
    for (const char* suffix : {".open", ".high", ".low"})
        m_chart.SetSeriesShown(SeriesName(suffix), !line);
    if (line) {
        m_chart.SetLineSeries(SeriesName(".close"), 2);
        m_chart.SetSeriesColor(SeriesName(".close"), RGB(64, 255, 64));
    } else {
        m_chart.SetSeriesColor(SeriesName(".close"), m_chart.AxisColor());
    }
}

// With removeAll, placeholder series take the price panel and the last panel, then the price and
// volume series go, whatever their symbol. Without it, just the series of other symbols go, which
// clears up after a change of symbol.
void CChartView::Placeholders(bool removeAll)
{
    if (removeAll) {
        m_chart.AddSeries(QStringLiteral("fake.main"), m_barStyle, m_pricePanel);
        m_chart.AddSeries(QStringLiteral("fake.vol"), StyleVolume, std::max(0, m_chart.PanelCount() - 1));
    }
    // Runs backwards, as removing a series shifts the indexes of those after it.
    for (int i = m_chart.SeriesCount() - 1; i >= 0; --i) {
        const QString name = m_chart.SeriesName(i);
        bool price = false;
        for (const char* suffix : {".open", ".high", ".low", ".close", ".volume"})
            price = price || name.contains(QLatin1String(suffix));
        if (!price) continue;
        // The dot belongs to the test: with symbol AB, "AB.close" stays and "ABC.close" goes.
        if (!removeAll && name.startsWith(m_symbol + u'.')) continue;
        m_chart.RemoveSeries(name);
    }
}

// Needs the quote whose close price the line was drawn at, so it has to run before that quote is
// dropped.
void CChartView::RemovePrevCloseLines()
{
    if (!m_quote) return;
    m_chart.RemoveHorizontalLine(m_pricePanel, m_quote->m_ClosePrice);
    m_chart.RemoveHorizontalLine(m_pricePanel, kPrevCloseLineUnset);
}

void CChartView::AddPrevCloseLine()
{
    if (!m_quote || !m_settings.prevDayCloseLine) return;
    // In percent mode the previous close is itself the zero point. In price mode a close of 0 or
    // below gets no line.
    if (m_settings.pctChange)
        m_chart.AddHorizontalLine(m_pricePanel, 0);
    else if (m_quote->m_ClosePrice > 0)
        m_chart.AddHorizontalLine(m_pricePanel, m_quote->m_ClosePrice);
}

void CChartView::ResetPanelsScale()
{
    for (int p = 0; p < m_chart.PanelCount(); ++p)
        m_chart.ResetScale(p);
}

bool CChartView::TimeRangeApplies() const
{
    if (!IsIntraday() || !m_settings.timeRange) return false;
    // The range is the trading hours of the home market; a symbol of another market (a market
    // suffix such as ".LN" or ".HK") trades in hours of its own, which the range would hide.
    const qsizetype n = m_symbol.size();
    // At least four characters leave room for a name before the suffix. "ABC.HK" is another
    // market, while "ABC.US" and a one-letter ending such as "ABC.B" keep the range.
    const bool otherMarket = n >= 4 && m_symbol.at(n - 3) == u'.' && m_symbol.at(n - 2).isUpper() &&
                             m_symbol.at(n - 1).isUpper() && !m_symbol.endsWith(QLatin1String(".US"));
    return !otherMarket;
}

namespace {
// The order matches the values array filled by BarValues; AddBar and OnChartReply pair the two by
// index.
const char* const kBarSuffixes[] = {".open", ".high", ".low", ".close", ".volume"};
}

// Turns a time of fourteen digits into the control's date value. It returns false, with date
// untouched, if the time can't be read.
bool CChartView::BarDate(const QString& time, double& date) const
{
    // Within a day whose clock offset holds all day, a local time's date value is that of its parts:
    // the time zone is looked up once a day of bars, not at every bar.
    int parts[6] = {};
    bool digits = time.size() == 14;
    for (qsizetype i = 0; digits && i < 14; ++i) {
        const char16_t c = time[i].unicode();
        digits = c >= u'0' && c <= u'9';
    }
    if (digits) {
        static constexpr int from[] = {0, 4, 6, 8, 10, 12}, len[] = {4, 2, 2, 2, 2, 2};
        for (int k = 0; k < 6; ++k)
            for (int i = 0; i < len[k]; ++i)
                parts[k] = parts[k] * 10 + (time[from[k] + i].unicode() - u'0');
        const auto [y, mo, d, h, mi, sec] = parts;
        // One number for the day, year first: month 3 and day 5 add 305. Bars of the same day
        // reuse the result of the check, whether it was good or bad.
        const int key = y * 10000 + mo * 100 + d;
        if (key != m_barDay.key) {
            m_barDay.key = key;
            m_barDay.uniform = false;
            const TimeValue start = ParseDateTimeYmdHms(time.left(8) + QStringLiteral("000000"));
            if (start != 0 && QDate(y, mo, d).isValid()) {
                const QString next = QDate(y, mo, d).addDays(1).toString(QStringLiteral("yyyyMMdd"));
                const TimeValue end = ParseDateTimeYmdHms(next + QStringLiteral("000000"));
                // The day counts as uniform if it lasts 86400 seconds and both its first and last
                // second convert to their own clock parts. A day with a clock change of an hour
                // has 82800 or 90000 seconds, so its bars take the slower way below.
                m_barDay.uniform = end - start == 86400 &&
                                   ChartBars::DateValueOf(start) == ChartBars::DateValue(y, mo, d, 0, 0, 0) &&
                                   ChartBars::DateValueOf(end - 1) == ChartBars::DateValue(y, mo, d, 23, 59, 59);
            }
        }
        if (m_barDay.uniform) {
            // The quick way skips the parser, so impossible clock parts have to be refused here.
            if (h > 23 || mi > 59 || sec > 59) return false;
            date = ChartBars::DateValue(y, mo, d, h, mi, sec);
            return true;
        }
    }
    // Reached for days that aren't uniform, impossible dates and texts of another form; a result
    // of 0 means the text couldn't be parsed.
    const TimeValue t = ParseDateTimeYmdHms(time);
    if (t == 0) return false;
    date = ChartBars::DateValueOf(t);
    return true;
}

bool CChartView::BarValues(const CChartItem& item, const QString& time, const QString& limit, double& date,
                           double (&values)[5]) const
{
    // Both texts run from year to second, so a text compare is a time compare. A bar exactly at
    // the limit is still taken.
    if (time > limit) return false;
    if (TimeRangeApplies() && !ChartBars::InTimeRange(time, m_settings.rangeStart, m_settings.rangeEnd))
        return false;
    if (!BarDate(time, date)) return false;
    values[0] = Pct(item.m_OpenPrice);
    values[1] = Pct(item.m_HighPrice);
    values[2] = Pct(item.m_LowPrice);
    values[3] = Pct(item.m_ClosePrice);
    // Volume stays a plain count in percent mode as well.
    values[4] = item.m_Volume;
    return true;
}

// Puts one bar into the five series under a common date, or into none of them if BarValues refuses
// it.
bool CChartView::AddBar(const CChartItem& item, const QString& time, const QString& limit, bool prepend)
{
    double date = 0, values[5];
    if (!BarValues(item, time, limit, date, values)) return false;
    for (int i = 0; i < 5; ++i)
        m_chart.AppendValue(SeriesName(kBarSuffixes[i]), date, values[i], prepend, true);
    return true;
}

// Records count from 1, and the first is the oldest. The result is empty if the chart has no
// records or the date can't be decoded.
std::optional<TimeValue> CChartView::FirstRecordTime() const
{
    if (m_chart.RecordCount() < 1) return std::nullopt;
    return ChartBars::DecodeDateValue(m_chart.DateOfRecord(SeriesName(".close"), 1));
}

void CChartView::OnChartReply(CChartRplyMsg& reply)
{
    const qsizetype at = reply.m_Sym.indexOf(u'@');
    // A reply for an earlier symbol ends here, with the wait cursor and the pending state still on
    // for the present one.
    if ((at < 0 ? reply.m_Sym : reply.m_Sym.left(at)) != m_symbol) return;
    if (QWidget* w = m_chart.GetWidget()) w->unsetCursor();
    // Set before the test for items, so an empty reply also ends the waiting and lets live quotes
    // in.
    m_dataLoaded = true;
    m_requestPending = false;
    if (reply.m_Items.empty()) return;
    if (m_host.entitled && !m_host.entitled(reply.m_QuoteEntitlement0)) return;
    const int oldFirst = m_chart.FirstVisible(), oldLast = m_chart.LastVisible();
    int perPage = m_chart.RecordsPerPage();
    if (perPage < 1) perPage = 25;
    // First bars since the symbol changed: the new series are defined before those of the old
    // symbol are removed.
    if (m_symbol != m_previousSymbol) {
        m_chart.SetSymbol(m_symbol);
        DefinePriceSeries();
        Placeholders(false);
        m_previousSymbol = m_symbol;
        ResetPanelsScale();
    } else if (m_barStyleChanged) {
        m_barStyleChanged = false;
        // The placeholders keep the volume's panel known while the series are taken out and
        // defined again in the new style.
        Placeholders(true);
        DefinePriceSeries();
    }
    RemovePrevCloseLines();
    AddPrevCloseLine();
    // The placeholders can go now that the real series are defined; DefinePriceSeries has already
    // read the panel of "fake.vol".
    m_chart.RemoveSeries(QStringLiteral("fake.main"));
    m_chart.RemoveSeries(QStringLiteral("fake.vol"));
    m_chart.SetIntraday(IsIntraday());

    // The bars come newest first; their times made whole, the bad ones told once for the reply.
    std::vector<QString> times;
    times.reserve(reply.m_Items.size());
    for (const auto& item : reply.m_Items)
        times.push_back(item->m_BarTime);
    const QStringList bad = ChartBars::NormaliseBarTimes(times);
    if (!bad.isEmpty() && m_host.invalidTimes) m_host.invalidTimes(bad);
    const char type = reply.m_RqstType;
    int added = 0;
    if (type == '<' || type == '-') {
        const std::optional<TimeValue> first = FirstRecordTime();
        // The limit is a minute before the first record, as in OlderBars, so bars already on the
        // chart aren't added a second time. With a first record at 09:35 the newest bar taken is
        // 09:34.
        const QString limit = first ? FormatDateTimeYmdHms(*first - 60) : m_endTime;
        // The older bars go in front of the chart's in one step (bar by bar would move every record
        // along for each bar).
        std::vector<QString> names;
        for (const char* suffix : kBarSuffixes)
            names.push_back(SeriesName(suffix));
        std::vector<double> dates;
        std::vector<std::vector<double>> columns(std::size(kBarSuffixes));
        dates.reserve(reply.m_Items.size());
        for (auto& column : columns)
            column.reserve(reply.m_Items.size());
        for (size_t i = 0; i < reply.m_Items.size(); ++i) {
            double date = 0, values[5];
            if (BarValues(*reply.m_Items[i], times[i], limit, date, values)) {
                ++added;
                dates.push_back(date);
                for (size_t c = 0; c < columns.size(); ++c)
                    columns[c].push_back(values[c]);
            }
            // Moves on even for a bar that was left out, so the next request starts beyond it. The
            // loop ends on the oldest bar of the reply.
            m_oldestBarId = reply.m_Items[i]->m_BarId;
        }
        m_chart.PrependValues(names, dates, columns);
        m_chart.RangeChange(true);
        if (type == '<') {
            // The first record is set to 1 while the last one moves, which keeps the range from
            // being reversed in between.
            m_chart.SetFirstVisible(1);
            m_chart.SetLastVisible(oldFirst + added);
            m_chart.RangeChange(false);
            // Paging left shows the page that ends at the former first record. With first 1, 100
            // bars added and 50 to a page, the view runs from 52 to 101.
            m_chart.SetFirstVisible(std::max(1, oldFirst + added - perPage + 1));
        } else {
            m_chart.SetFirstVisible(1);
            m_chart.SetLastVisible(std::min(oldLast + added + 10, m_chart.RecordCount()));
            m_chart.RangeChange(false);
            // Zooming out widens the old view by ten records on both sides, as the ZoomOut step
            // would have. A view of 1 to 50 with 100 bars added becomes 91 to 160, held within the
            // chart.
            m_chart.SetFirstVisible(std::max(1, oldFirst + added - 10));
        }
        PlacePending();
    } else {
        m_oldestBarId = reply.m_Items.back()->m_BarId;
        // The reply has the newest bar first and the chart appends at the end, so the loop runs
        // from the back. The test comes before the decrement because the index is unsigned.
        for (size_t i = reply.m_Items.size(); i-- > 0;)
            if (AddBar(*reply.m_Items[i], times[i], m_endTime, false)) ++added;
        m_bar.Reset();
        // The newest bar of the reply becomes the current one, so the next live trade inside its
        // time goes on with it.
        m_bar.SetFromChartItem(*reply.m_Items.front(), m_interval, !IsIntraday(), m_settings.pctChange, Quote());
        m_barStartDate = ChartBars::DateValueOf(m_bar.m_start);
        m_barEndDate = ChartBars::DateValueOf(m_bar.m_end);
        m_chart.RangeChange(true);
        m_chart.SetFirstVisible(1);
        m_chart.SetLastVisible(added);
        m_chart.RangeChange(false);
        // Shows the last page: 200 bars with 50 to a page start at record 151.
        m_chart.SetFirstVisible(std::max(1, added - perPage + 1));
        RedrawExecutions();
    }
    OnPriceBox(m_pricePanel);
    m_chart.Update();
    if (m_host.updateTitle) m_host.updateTitle();
}

// Brings a live trade into the chart. A quote outside the time range is dropped before it touches
// the stored quote, and one inside the current bar's time changes that bar, while any other
// readable time starts a new one.
void CChartView::OnLiveQuote(const CQuoteMsg& quote)
{
    if (m_host.entitled && !m_host.entitled(quote.m_QuoteService)) return;
    // The composite quote of the chart's symbol only.
    if (!m_dataLoaded || quote.m_Symbol != m_symbol || quote.m_Exch != '*') return;
    const bool prePost = m_host.prePostTrades && m_host.prePostTrades();
    const bool last = (quote.m_ValidFlags[0] & 0x01) != 0;
    // Trades outside regular hours count only if the host reports that they are wanted.
    const bool extended = (quote.m_ValidFlags[0] & 0x40) != 0 && prePost;
    if (!last && !extended) return;
    if (TimeRangeApplies() && !ChartBars::InTimeRange(quote.m_UpdateTime.left(6), m_settings.rangeStart, m_settings.rangeEnd))
        return;
    if (m_quote) {
        m_quote->m_LastPrice = quote.m_LastPrice;
        // A '?' carries no direction, so the last known one is kept for the price box.
        if (quote.m_LastTick != '?') m_quote->m_LastTick = quote.m_LastTick;
        m_quote->m_LastTime = quote.m_UpdateTime;
    }
    // Taken before a bar is added; afterwards the count would differ even for a view that stood at
    // the end.
    const int lastVisible = m_chart.LastVisible(), count = m_chart.RecordCount();
    const TimeValue moment = ChartBars::QuoteMoment(quote.m_UpdateTime, m_today);
    bool newBar = false;
    const char* suffixes[] = {".open", ".high", ".low", ".close"};
    if (moment != 0 && m_bar.Contains(moment)) {
        m_bar.AddTrade(quote, false, m_settings.pctChange, Quote(), prePost);
        const double values[] = {m_bar.m_open, m_bar.m_high, m_bar.m_low, m_bar.m_close};
        // The bar is found by its start date, not the trade's time, because that is the date it
        // was appended under.
        for (int i = 0; i < 4; ++i)
            m_chart.EditValue(SeriesName(suffixes[i]), m_barStartDate, values[i]);
        m_chart.EditValue(SeriesName(".volume"), m_barStartDate, m_bar.m_volume);
    } else if (moment != 0) {
        m_bar.Reset();
        m_bar.AddTrade(quote, true, m_settings.pctChange, Quote(), prePost);
        m_bar.StartBar(moment, m_interval, !IsIntraday());
        m_barStartDate = ChartBars::DateValueOf(m_bar.m_start);
        m_barEndDate = ChartBars::DateValueOf(m_bar.m_end);
        const double values[] = {m_bar.m_open, m_bar.m_high, m_bar.m_low, m_bar.m_close};
        for (int i = 0; i < 4; ++i)
            m_chart.AppendValue(SeriesName(suffixes[i]), m_barStartDate, values[i], false, false);
        m_chart.AppendValue(SeriesName(".volume"), m_barStartDate, m_bar.m_volume, false, false);
        // An execution can arrive before the bar it belongs to; the new bar may be the one it
        // waits for.
        PlacePending();
        newBar = true;
    } else {
        return;
    }
    OnPriceBox(m_pricePanel);
    // A user who has scrolled back keeps his place, for example at record 80 of 100. At the end, a
    // new bar moves the left edge one record on if scrolling is set.
    if (lastVisible != count) {
        m_chart.SetLastVisible(lastVisible);
    } else if (newBar && m_settings.scrollNewBar) {
        m_chart.SetFirstVisible(m_chart.FirstVisible() + 1);
    }
    m_chart.UpdateLive();
}

// Executions need their setting and an intraday interval. A host without the callback counts as
// ready.
bool CChartView::ExecutionsReady(char instrument) const
{
    return m_settings.showExes && IsIntraday() && (!m_host.executionsReady || m_host.executionsReady(instrument));
}

void CChartView::OnExecution(const CTradeUpdateMsg& trade)
{
    if (!ExecutionsReady(trade.m_Instrument)) return;
    // A marker has no link back to its trade, so for these two actions the markers are removed
    // together and set again from the host's list.
    if (trade.m_Action == 'C' || trade.m_Action == 'D') {
        m_chart.RemoveMarkers();
        RedrawExecutions();
        return;
    }
    CTradeUpdateItem item;
    // Copies the part both types share; the instrument lies outside it and is copied on its own.
    static_cast<CTradeUpdateFields&>(item) = trade;
    item.m_Instrument = trade.m_Instrument;
    PlaceExecution(item);
    m_chart.Update();
}

// Draws one execution as a marker on its bar, or keeps it in m_pendingExes until the bar exists.
// Trades of another symbol or instrument, or with a quantity below 1, are skipped.
void CChartView::PlaceExecution(const CTradeUpdateItem& trade)
{
    if (!m_quote || m_quote->m_Symbol.isEmpty()) return;
    if (trade.m_Sym != m_quote->m_Symbol || trade.m_Instrument != m_quote->m_Instrument || trade.m_Qty < 1) return;
    ++m_markerCount;
    // Cuts the seconds off and puts "00" in their place, as bars start on whole minutes; intraday
    // times are then aligned to the interval to meet a bar's date.
    QString text = trade.m_TradeTime.size() > 12 ? trade.m_TradeTime.left(12) : trade.m_TradeTime;
    TimeValue t = ParseDateTimeYmdHms(text + QStringLiteral("00"));
    if (t == 0) return;
    if (IsIntraday()) t = ChartBars::AlignToInterval(t, m_interval);
    const int record = m_chart.RecordOfDate(ChartBars::DateValueOf(t));
    if (record < 1) {
        // Kept by record id, so the same trade sent again replaces its entry and isn't drawn twice
        // later.
        m_pendingExes[trade.m_RecordId] = trade;
        return;
    }
    const double value = Pct(trade.m_ExecPrice);
    m_chart.AddMarker(m_pricePanel, value, record, IsBuySide(trade.m_Side) ? 1 : 2,
                      QStringLiteral("Trade_%1").arg(m_markerCount),
                      QString::asprintf("%d @ %.2lf", trade.m_Qty, value));
    m_pendingExes.erase(trade.m_RecordId);
}

void CChartView::PlacePending()
{
    if (m_pendingExes.empty()) return;
    // Loops over a copy, since PlaceExecution writes to m_pendingExes and erases from it, which
    // would invalidate the loop's iterator.
    const std::map<qint32, CTradeUpdateItem> pending = m_pendingExes;
    for (const auto& [id, trade] : pending)
        PlaceExecution(trade);
}

// Adds markers and takes none away. OnExecution and ApplySettings therefore call RemoveMarkers
// first, or the trades would be marked twice.
void CChartView::RedrawExecutions()
{
    if (!m_quote || !m_host.executions || !ExecutionsReady(m_quote->m_Instrument)) return;
    const char instrument = m_quote->m_Instrument;
    if (instrument != 'E' && instrument != 'F' && instrument != 'O' && instrument != 'X') return;
    for (const CTradeUpdateItem* trade : m_host.executions(instrument))
        if (trade) PlaceExecution(*trade);
}

// Asks for bars that end a minute before the first record. An empty chart has no such point, so
// nothing is sent.
void CChartView::OlderBars(char type)
{
    const std::optional<TimeValue> first = FirstRecordTime();
    if (!first) return;
    m_endTime = FormatDateTimeYmdHms(*first - 60);
    RequestChart(type, m_barsWanted);
}

// ------------------------------------------------------------------------------------- commands

std::vector<CChartDataRow> CChartView::DataRows(bool all) const
{
    std::vector<CChartDataRow> rows;
    // Gives the whole chart or the visible part. The loop holds the range between record 1 and the
    // record count, so an empty chart gives no rows.
    const int first = all ? 1 : m_chart.FirstVisible(), last = all ? m_chart.RecordCount() : m_chart.LastVisible();
    const bool volume = m_chart.PanelOfSeries(SeriesName(".volume")) >= 0;
    for (int r = std::max(1, first); r <= last && r <= m_chart.RecordCount(); ++r) {
        CChartDataRow row;
        row.record = r;
        // A date that can't be decoded leaves the time text empty, but the row keeps its prices.
        if (const auto t = ChartBars::DecodeDateValue(m_chart.DateOfRecord(SeriesName(".high"), r))) {
            const QString stamp = FormatDateTimeYmdHms(*t);
            row.time = (FormatDateForDisplay(stamp) + u' ' + FormatTimeWithColons(stamp)).left(14);
        }
        row.high = m_chart.ValueAt(SeriesName(".high"), r);
        row.low = m_chart.ValueAt(SeriesName(".low"), r);
        row.open = m_chart.ValueAt(SeriesName(".open"), r);
        row.close = m_chart.ValueAt(SeriesName(".close"), r);
        row.volume = volume ? std::trunc(m_chart.ValueAt(SeriesName(".volume"), r)) : 0;
        rows.push_back(row);
    }
    return rows;
}

// Writes rows back by their record number, so they must come from the chart as it stands: 100
// older bars added in between would turn record 5 into 105.
void CChartView::WriteDataRows(const std::vector<CChartDataRow>& rows)
{
    const bool volume = m_chart.PanelOfSeries(SeriesName(".volume")) >= 0;
    for (const CChartDataRow& row : rows) {
        m_chart.SetValueAt(SeriesName(".high"), row.record, row.high);
        m_chart.SetValueAt(SeriesName(".low"), row.record, row.low);
        m_chart.SetValueAt(SeriesName(".open"), row.record, row.open);
        m_chart.SetValueAt(SeriesName(".close"), row.record, row.close);
        if (volume) m_chart.SetValueAt(SeriesName(".volume"), row.record, row.volume);
    }
    m_chart.Update();
}

// Takes over the dialog's settings and does no more work than the changes need. The symbol list,
// percent mode and Darvas percent stay with the view, which changes them in its own commands.
void CChartView::ApplySettings(const CChartSettings& next)
{
    const CChartSettings old = m_settings;
    m_settings = next;
    m_settings.symbolList = old.symbolList;
    m_settings.pctChange = old.pctChange;
    m_settings.darvasPct = old.darvasPct;
    if (m_settings.back1 == 0) m_settings.back1 = 1;
    if (m_settings.back2 == 0) m_settings.back2 = 1;
    if (m_settings.sortTabs && !old.sortTabs) m_settings.symbolList.sort();
    ApplySettingsToControl();
    if (old.prevDayCloseLine != m_settings.prevDayCloseLine && m_quote) {
        RemovePrevCloseLines();
        AddPrevCloseLine();
    }
    m_chart.Update();
    // Bars outside the range were left out on arrival, so a wider range can't be shown without
    // loading again.
    if (old.timeRange != m_settings.timeRange || old.rangeStart != m_settings.rangeStart ||
        old.rangeEnd != m_settings.rangeEnd) {
        // The reply to this request also redraws the executions, which is why a changed showExes
        // is handled only in the other branch.
        Reload();
    } else if (old.showExes != m_settings.showExes) {
        m_chart.RemoveMarkers();
        RedrawExecutions();
    }
}

void CChartView::SetInterval(int interval)
{
    if (!ChartInterval::IsValid(interval)) return;
    m_interval = interval;
    Reload();
}

void CChartView::SetBarStyle(int style)
{
    m_barStyle = style;
    // The series are rebuilt by the next reply; until then the flag just marks the work.
    m_barStyleChanged = true;
    Reload();
}

// The tables are indexed by style, 0 to 8, and the test keeps the index inside them. Style 4, for
// example, gets the flag and the parameters 3 and 0. Flag and parameters are set before the style
// itself.
void CChartView::SetPriceStyle(int style)
{
    static constexpr bool kFlags[] = {false, false, true, false, true, true, true, true, false};
    static constexpr double kParams[][2] = {{0, 0}, {0, 3}, {1, 0}, {1, 1}, {3, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}};
    if (style < 0 || style > 8) return;
    m_chart.SetPriceStyleFlag(kFlags[style]);
    m_chart.SetPriceStyleParam(1, kParams[style][0]);
    m_chart.SetPriceStyleParam(2, kParams[style][1]);
    m_chart.SetPriceStyle(style);
    m_chart.Update();
}

bool CChartView::PriceStyleAllowed(int style) const
{
    // These three styles draw from the volume, so they are refused while the chart has none.
    const bool volumeStyle = style == PsEquiVolume || style == PsEquiVolumeShadow || style == PsCandleVolume;
    return style >= 0 && style <= PsHeikinAshi && (!volumeStyle || m_volumePresent);
}

// The chart holds values already converted, so the bars are loaded again instead of recalculated,
// and the old scales are dropped.
void CChartView::TogglePercent()
{
    m_settings.pctChange = !m_settings.pctChange;
    ResetPanelsScale();
    Reload();
}

QString CChartView::UniqueName(const QString& base) const
{
    QString name = base;
    for (int n = 2; m_chart.PanelOfSeries(name) >= 0 || m_chart.ObjectType(name) >= 0; ++n)
        name = base + QStringLiteral(" %1").arg(n);
    return name;
}

void CChartView::AddIndicator(int id)
{
    const int lastVisible = m_chart.LastVisible();
    const bool atEnd = lastVisible == m_chart.RecordCount();
    // Volume is a series of the bars, not a calculated study: it gets a panel of its own and needs
    // a reload to be filled. A second one is refused.
    if (id == 503) {
        if (m_chart.PanelOfSeries(SeriesName(".volume")) >= 0) return;
        const int panel = m_chart.AddPanel();
        m_volumePresent = true;
        m_chart.AddSeries(SeriesName(".volume"), StyleVolume, panel);
        Reload();
        return;
    }
    const StudyKind* kind = FindStudyKind(id);
    if (!kind) return;
    const int panel = kind->pricePanel ? m_pricePanel : m_chart.AddPanel();
    m_chart.AddStudy(id, UniqueName(QString::fromLatin1(kind->name)), panel);
    // A view that stood at the end goes to the present end; any other keeps its last record.
    m_chart.SetLastVisible(atEnd ? m_chart.RecordCount() : lastVisible);
    m_chart.Update();
}

QString CChartView::LineStudyBaseName(int type)
{
    // The position in the list is the object type, so the names must follow the type numbers up to
    // ObjHorizontal. Other types give an empty name, and StartLineStudy then does nothing.
    static const char* const names[] = {"Ellipse",       "Rectangle",      "Trend Line",     "Speed Lines",
                                        "Gann Fann",     "Fibonacci Arcs", "Fibonacci Fan",  "Fibonacci Retracements",
                                        "Time Zones",    "Tirone Levels",  "Quadrant Lines", "Raff Regression",
                                        "Error Channel", "Freehand",       "Horizontal"};
    return type >= 0 && type <= ObjHorizontal ? QString::fromLatin1(names[type]) : QString();
}

void CChartView::StartLineStudy(int type)
{
    const QString base = LineStudyBaseName(type);
    if (!base.isEmpty()) m_chart.StartDrawing(type, UniqueName(base));
}

void CChartView::PageLeft()
{
    // Within a page of the first record the older bars are asked for.
    StepBack(m_chart.RecordsPerPage(), &CStockChartX::ScrollLeft, '<');
}

void CChartView::ScrollLeft()
{
    StepBack(1, &CStockChartX::ScrollLeft, '<');
}

void CChartView::ScrollRight(int n)
{
    m_chart.ScrollRight(n);
    m_chart.Update();
}

void CChartView::PageRight()
{
    ScrollRight(m_chart.RecordsPerPage());
}

void CChartView::ScrollToEnd()
{
    // The distance is the number of records hidden on the right; at the end it is 0.
    ScrollRight(m_chart.RecordCount() - m_chart.LastVisible());
}

void CChartView::ZoomIn()
{
    m_chart.ZoomIn(10);
    m_chart.Update();
}

void CChartView::ZoomOut()
{
    StepBack(10, &CStockChartX::ZoomOut, '-');
}

// Steps back if that leaves the first record at 1 or above, else asks for older bars and leaves
// the view to OnChartReply. With n of 10, a first record of 11 still steps and one of 10 sends the
// request.
void CChartView::StepBack(int n, void (CStockChartX::*step)(int), char type)
{
    if (m_chart.FirstVisible() - n > 0)
        (m_chart.*step)(n);
    else
        OlderBars(type);
    m_chart.Update();
}

void CChartView::DeleteSeries(const QString& name)
{
    // The close series can't be deleted: the first record's date and the last price box are read
    // from it.
    if (name.contains(u".close")) return;
    // The volume stays while a study of kind 83 is on the chart.
    if (name.contains(u".volume") && m_chart.StudyCount(83) > 0) return;
    m_chart.RemoveSeries(name);
    // Read anew, so DefinePriceSeries doesn't bring a deleted volume back with the next rebuild.
    m_volumePresent = m_chart.PanelOfSeries(SeriesName(".volume")) >= 0;
    m_chart.Update();
}

void CChartView::ShowDarvas(double percent)
{
    m_settings.darvasPct = percent;
    // The control takes a fraction: 1 percent is passed as 0.01.
    m_chart.SetDarvasFraction(percent / 100);
    m_chart.SetDarvas(true);
    m_chart.Update();
}

void CChartView::HideDarvas()
{
    m_chart.SetDarvas(false);
    m_chart.Update();
}

bool CChartView::SeriesColourable(const QString& name) const
{
    if (m_chart.PanelOfSeries(name) < 0) return false;
    const int style = m_chart.SeriesStyle(name);
    // Only line styles qualify; a name without a panel was refused above.
    return style == StyleLine || style == StyleStudyLine;
}

void CChartView::OnPriceBox(int panel)
{
    if (panel != m_pricePanel || !m_settings.showLastTickBox || !m_quote) return;
    const QString t = m_quote->m_LastTime.left(6);
    // The range is tested here even if the time range option is off. Outside it, or without a
    // trade time, the box shows the current bar's close with no direction.
    if (!t.isEmpty() && ChartBars::InTimeRange(t, m_settings.rangeStart, m_settings.rangeEnd)) {
        const int dir = !m_settings.lastTickUpdown   ? 0
                        : m_quote->m_LastTick == 'D' ? -1
                        : m_quote->m_LastTick == 'U' ? 1
                                                     : 0;
        // The quote holds a plain price and needs Pct; m_bar's close in the other branch is
        // already in the chart's scale.
        m_chart.ShowLastPrice(SeriesName(".close"), Pct(m_quote->m_LastPrice), dir);
    } else if (m_settings.pctChange ? m_bar.m_end > m_bar.m_start : m_bar.m_close > 0) {
        // A percent change may be 0 or below: a fall from the previous close keeps its box.
        m_chart.ShowLastPrice(SeriesName(".close"), m_bar.m_close, 0);
    }
}

QString CChartView::IntervalText() const
{
    using namespace ChartWinIds;
    // Intervals are minutes except for 500 to 502, which are days, weeks and months. 60 is shown
    // as one hour, while 30 or 120 stay in minutes.
    switch (m_interval) {
    case 500: return LoadResString(IdsChartDaily) + LoadResString(IdsChartDayChart);
    case 501: return LoadResString(IdsChartWeekly) + LoadResString(IdsChartDayChart);
    case 502: return LoadResString(IdsChartMonthly) + LoadResString(IdsChartDayChart);
    case 60: return QStringLiteral("1") + LoadResString(IdsChartHr) + LoadResString(IdsChartBarChart);
    default: return QString::number(m_interval) + LoadResString(IdsChartMin) + LoadResString(IdsChartBarChart);
    }
}
