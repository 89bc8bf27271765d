#pragma once
// Tessaro's chart handler: one vendor chart object per chart request, asked for one snapshot of
// today's bars; its history becomes one chart reply, newest bar first. A reply whose history
// never comes is dropped after ReplyLifetimeMs, with a log line.
#include <QDate>
#include <QHash>
#include <functional>
#include <map>
#include <memory>

#include "bridges/tessaro/TessaroState.h"
#include "bridges/tessaro/vendor/VendorT.h"
#include "protocol/marketinfo/ChartMsgs.h"

class CChartHandler : public VendorT::IChartSink {
public:
    static constexpr qint64 ReplyLifetimeMs = 60000;

    explicit CChartHandler(CTessaroState& state) : m_state(state) {}
    ~CChartHandler() override;

    void RequestSnapshot(const QString& vendorSymbol, const CChartRqstMsg& request, const QString& mainSymbol);
    // Drops the open replies older than ReplyLifetimeMs.
    void Expire();
    // The charts whose history has not come asked again, as a new service channel knows none of
    // them; how many.
    int SnapshotAgain();

    void OnError(qint32 code, const QString& text, VendorT::CChart& chart) override;
    void OnChartHistory(qint32 code, VendorT::CChart& chart) override;
    void OnChartUpdate(bool flag, VendorT::CChart& chart) override;

    int OpenReplies() const { return int(m_replies.size()); }
    int Charts() const { return int(m_charts.size()); }
    // The minutes a bar interval asks for.
    static qint32 IntervalMinutes(qint32 granularity, qint32 interval);

    // Today's date (tests set it).
    std::function<QDate()> today;

private:
    struct Open {
        std::unique_ptr<CChartRplyMsg> reply;
        qint64 since = 0;
    };
    struct Live {
        std::shared_ptr<VendorT::CChart> chart;
        VendorT::Cookie cookie = 0;
    };
    void Release(qint32 id);

    CTessaroState& m_state;
    std::map<qint32, Open> m_replies;
    QHash<qint32, Live> m_charts;
};
