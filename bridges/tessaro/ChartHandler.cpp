/*
 * Answers requests for today's bars with a one-time chart snapshot each. RequestSnapshot prepares
 * the reply, files it under a new request number and gives the chart that number as its user
 * value. OnChartHistory reads the number back, finds the reply, fills in the bars and sends it.
 * Replies and charts sit in two maps with the same key: a reply leaves when it is sent or expires,
 * while its chart stays until Release or the destructor closes it.
 */
#include "bridges/tessaro/ChartHandler.h"

#include "bridges/common/BridgeReplies.h"
#include "bridges/tessaro/VendorValues.h"
#include "protocol/marketinfo/ChartMsgs.h"

using namespace VendorValues;

CChartHandler::~CChartHandler()
{
    // Each chart holds this handler as its sink, so it is unadvised before it is closed and before
    // the handler is gone.
    m_replies.clear();
    for (Live& live : m_charts) {
        live.chart->Unadvise(live.cookie);
        live.chart->Close();
    }
    m_charts.clear();
}

// Converts to whole minutes, rounding down: granularity 2 with interval 300 gives 5, with 90 gives
// 1 and with 30 gives 0. Granularity 4 with interval 2 gives 120. Codes 5 to 7 ignore the interval
// and use fixed lengths of 1, 7 and 30 days; an unknown code gives 0.
qint32 CChartHandler::IntervalMinutes(qint32 granularity, qint32 interval)
{
    switch (granularity) {
    case 2: return interval / 60;
    case 3: return interval;
    case 4: return interval * 60;
    case 5: return 1440;
    case 6: return 10080;
    case 7: return 43200;
    default: return 0;
    }
}

void CChartHandler::RequestSnapshot(const QString& vendorSymbol, const CChartRqstMsg& request,
                                    const QString& mainSymbol)
{
    // The today hook, when set, replaces the system date. Only the first eight characters of the
    // start are compared, so a time after the date does not matter.
    const QString todayText = (today ? today() : QDate::currentDate()).toString(QStringLiteral("yyyyMMdd"));
    // An empty start is today: the chart window sends it so.
    const QString day = request.m_StartTime.isEmpty() ? todayText : request.m_StartTime.left(8);
    if (day != todayText) {
        m_state.out.Log(QStringLiteral("ERROR: Bar request not for today"));
        return;
    }
    m_state.vendorSymbols[vendorSymbol] = mainSymbol;

    auto reply = std::make_unique<CChartRplyMsg>();
    reply->m_Compressed = false;
    CopyChartRequestFields(*reply, request);
    reply->SetDestFromSource(request);

    std::shared_ptr<VendorT::CChart> chart = m_state.root.CreateChart();
    if (!chart) {
        m_state.out.Log(QStringLiteral("ERROR: Chart.Create failed (%1)").arg(vendorSymbol));
        return;
    }
    const qint32 id = m_state.NextRequestId();
    // Filed before Snapshot is called, so that history delivered during that call finds its reply.
    // The time stored with it is what Expire measures from.
    m_replies[id] = Open{std::move(reply), m_state.NowMs()};
    chart->SetSymbol(vendorSymbol);
    chart->SetUserValue(VendorT::Value::OfInt(id));
    chart->SetCount(request.m_MinItems);
    chart->SetInterval(IntervalMinutes(request.m_Granularity, request.m_Interval));
    const VendorT::Cookie cookie = chart->Advise(this);
    m_state.vendorSymbols[vendorSymbol] = mainSymbol;
    // A number used again (after 999999 requests) drops the old chart.
    Release(id);
    // The cookie is kept with the chart because Unadvise needs it. Release has to run before this
    // insert, which would otherwise overwrite an old entry without closing its chart.
    m_charts.insert(id, Live{chart, cookie});
    m_state.out.Log(QStringLiteral("Chart.Snapshot (%1,%2,%3)").arg(vendorSymbol).arg(chart->Interval()).arg(id));
    // A failed snapshot leaves the reply waiting, so SnapshotAgain can ask once more until Expire
    // removes it.
    if (!chart->Snapshot()) m_state.out.Log(QStringLiteral("ERROR: Chart.Snapshot failed (%1)").arg(vendorSymbol));
}

// Does nothing for a number without a chart, which RequestSnapshot relies on for its fresh
// numbers.
void CChartHandler::Release(qint32 id)
{
    const auto it = m_charts.find(id);
    if (it == m_charts.end()) return;
    it->chart->Unadvise(it->cookie);
    it->chart->Close();
    m_charts.erase(it);
}

void CChartHandler::Expire()
{
    const qint64 now = m_state.NowMs();
    for (auto it = m_replies.begin(); it != m_replies.end();) {
        // A reply whose age equals the lifetime exactly is already expired.
        if (now - it->second.since < ReplyLifetimeMs) {
            ++it;
            continue;
        }
        // The number is copied and the log line written before the erase, which destroys the reply
        // both come from. Release touches only the chart map, so the iterator stays good. The
        // requester is sent nothing.
        const qint32 id = it->first;
        m_state.out.Log(
            QStringLiteral("ERROR: Chart rply [%1] expired without history (%2)").arg(id).arg(it->second.reply->m_Sym));
        it = m_replies.erase(it);
        Release(id);
    }
}

// Goes by the waiting replies, so charts already answered are not asked again. The count includes
// snapshots that fail.
int CChartHandler::SnapshotAgain()
{
    int asked = 0;
    for (const auto& [id, open] : m_replies) {
        const auto it = m_charts.constFind(id);
        if (it == m_charts.constEnd()) continue;
        ++asked;
        if (!it->chart->Snapshot())
            m_state.out.Log(QStringLiteral("ERROR: Chart.Snapshot failed (%1)").arg(it->chart->Symbol()));
    }
    return asked;
}

void CChartHandler::OnError(qint32, const QString& text, VendorT::CChart&)
{
    m_state.out.Log(QStringLiteral("Chart.OnError: %1").arg(text));
}

// Live changes are ignored; only the history event fills a reply.
void CChartHandler::OnChartUpdate(bool, VendorT::CChart&) {}

void CChartHandler::OnChartHistory(qint32, VendorT::CChart& chart)
{
    const QString vendorSymbol = chart.Symbol().left(255);
    if (vendorSymbol.isEmpty()) {
        m_state.out.Log(QStringLiteral("ERROR: Chart.OnChartHistory missing symbol"));
        return;
    }
    qint32 id = 0;
    Int(chart.UserValue(), id);
    m_state.out.Log(QStringLiteral("Chart.OnChartHistory (%1,%2)").arg(vendorSymbol).arg(id));
    m_state.currentVendorSymbol = vendorSymbol;
    m_state.currentMainSymbol = m_state.MainSymbol(vendorSymbol);
    const auto it = m_replies.find(id);
    if (it == m_replies.end()) {
        m_state.out.Log(QStringLiteral("ERROR: Unable to find chart rply [%1]").arg(id));
        return;
    }
    // The reply leaves the map before it is filled, so a second history event with the same number
    // logs an error instead of sending it twice.
    std::unique_ptr<CChartRplyMsg> reply = std::move(it->second.reply);
    m_replies.erase(it);

    const QList<VendorT::Value> times = chart.FieldArray(1000072);
    const QList<VendorT::Value> highs = chart.FieldArray(1000075);
    const QList<VendorT::Value> lows = chart.FieldArray(1000076);
    const QList<VendorT::Value> opens = chart.FieldArray(1000073);
    const QList<VendorT::Value> closes = chart.FieldArray(1000074);
    const QList<VendorT::Value> volumes = chart.FieldArray(1000071);
    // The times decide the number of bars; a shorter list yields empty values past its end. With
    // five times and four volumes, the fifth bar reads an empty volume.
    const auto element = [](const QList<VendorT::Value>& a, qsizetype i) {
        return i < a.size() ? a[i] : VendorT::Value();
    };
    const qsizetype bars = times.size();
    QString previousDay;
    for (qsizetype i = 0; i < bars; ++i) {
        CChartItem& bar = *reply->m_Items.emplace_back(std::make_unique<CChartItem>());
        const VendorT::Value& time = times[i];
        if (!time.IsEmpty()) {
            const QString day = VendorT::FormatDate(time, "%Y%m%d");
            // The date is written only on the first bar, the last bar and where the day changes.
            // For bars at 23:58, 23:59, 00:00, 00:01 and 00:02, the first, third and fifth carry
            // it, and the others read "2359" and "0001".
            const bool full = i == 0 || i == bars - 1 || day != previousDay;
            bar.m_BarTime = VendorT::FormatDate(time, full ? "%Y%m%d%H%M" : "%H%M");
            previousDay = day;
        }
        // Neither variable has a starting value, so each is read only after a successful
        // conversion; otherwise the bar's field keeps its default.
        double d;
        qint32 v;
        if (Double(element(highs, i), d)) bar.m_HighPrice = d;
        if (Double(element(lows, i), d)) bar.m_LowPrice = d;
        if (Double(element(opens, i), d)) bar.m_OpenPrice = d;
        if (Double(element(closes, i), d)) bar.m_ClosePrice = d;
        if (Int(element(volumes, i), v)) bar.m_Volume = v;
    }
    m_state.out.SendMsg(*reply);
}
