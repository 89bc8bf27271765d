// Quote server: symbol lookup and chart bars, from the generated market (top ten lists: TopTenHandlers.cpp).
#include <QDate>
#include <QDateTime>
#include <algorithm>
#include <cmath>
#include <vector>
#include <random>

#include "protocol/marketinfo/ChartMsgs.h"
#include "protocol/marketinfo/SymbolMsgs.h"
#include "sim/SimClock.h"
#include "sim/SimConnection.h"
#include "sim/SimMarketData.h"
#include "sim/SimServer.h"
#include "sim/SymbolRules.h"

namespace {

constexpr int kMaxLookupMatches = 50;
// Symbols of the quote server's list that the simulated market does not quote.
const struct {
    const char* symbol;
    const char* name;
} kListedOnly[] = {{"AB", "Abernathy Brothers Capital"},
                   {"ABCX", "Abacus Exploration Corp"},
                   {"ABM", "Abington Mills Inc"},
                   {"CAB", "Cabot Abrasives Ltd"}};
constexpr int kMaxChartBars = 5000;

// 'S' matches symbols that begin with the text, 'C' company names that contain it.
void HandleSymLookupRqst(SimConnection& conn, CBaseMsg& msg)
{
    auto& rqst = static_cast<CSymLookupRqstMsg&>(msg);
    CSymLookupRplyMsg reply;
    reply.SetDestFromSource(rqst);
    reply.m_Object = rqst.m_Object;
    reply.m_Text = rqst.m_Text;
    reply.m_Type = rqst.m_Type;
    const QString text = rqst.m_Text.trimmed();
    if (!text.isEmpty()) {
        QList<QPair<QString, QString>> directory;
        for (const QString& sym : SimMarketData::KnownSymbols())
            directory.append({sym, SimMarketData::CompanyName(sym)});
        for (const auto& listed : kListedOnly)
            directory.append({QString::fromLatin1(listed.symbol), QString::fromLatin1(listed.name)});
        for (const auto& [sym, name] : directory) {
            const bool match = rqst.m_Type == 'C' ? name.contains(text, Qt::CaseInsensitive)
                                                  : sym.startsWith(text, Qt::CaseInsensitive);
            if (!match) continue;
            CSymItem* item = reply.m_Items.AddNew();
            item->m_Sym = sym;
            item->m_CompanyName = name;
            item->m_Category = QStringLiteral("Equity");
            item->m_TickInc = SimSymbols::TickSize(sym);
            item->m_Decimals = 2;
            if (reply.m_Items.size() >= kMaxLookupMatches) break;
        }
    }
    conn.Send(reply);
}

// One steady series per symbol and interval: the price of bar k moves on three slow waves around
// the symbol's close, with a small step of its own; the same bar has the same prices on every request.
struct SimChartPrice {
    double base;
    quint32 seed;
    double At(qint64 k) const
    {
        const double phase = double(seed % 1000) / 159.0;
        const double wave = 0.035 * std::sin(double(k) / 211.0 + phase) +
                            0.012 * std::sin(double(k) / 37.0 + 2 * phase) +
                            0.004 * std::sin(double(k) / 6.1 + 3 * phase);
        return base * (1.0 + wave + 0.002 * (Noise(k) - 0.5));
    }
    double Noise(qint64 k) const
    {
        quint64 x = quint64(k) * 0x9E3779B97F4A7C15ULL ^ seed;
        x ^= x >> 31;
        x *= 0xBF58476D1CE4E5B9ULL;
        x ^= x >> 29;
        return double(x % 10000) / 10000.0;
    }
};

// The bar times of a chart, newest first from `end` on: minute bars of the regular session
// (09:30 to 16:00), or with the extended hours of 04:00 to 20:00, on weekdays; or weekday, week (Monday)
// and month starts.
std::vector<QDateTime> SimChartTimes(int granularity, int interval, const QDateTime& end, int count, bool extended)
{
    std::vector<QDateTime> times;
    times.reserve(size_t(count));
    QDate day = end.date();
    const auto weekday = [](const QDate& d) { return d.dayOfWeek() <= 5; };
    switch (granularity) {
    case 5:
    case 6:
    case 7: {
        if (granularity == 6) day = day.addDays(1 - day.dayOfWeek());
        if (granularity == 7) day = QDate(day.year(), day.month(), 1);
        for (int guard = 0; int(times.size()) < count && guard < count * 3 + 10; ++guard) {
            if (granularity != 5 || weekday(day)) times.push_back(QDateTime(day, QTime(0, 0)));
            day = granularity == 5 ? day.addDays(-1) : granularity == 6 ? day.addDays(-7) : day.addMonths(-1);
        }
        break;
    }
    default: {
        const QTime open = extended ? QTime(4, 0) : QTime(9, 30);
        const int minutes = extended ? 960 : 390;
        const int perDay = minutes / interval + (minutes % interval ? 1 : 0);
        for (int guard = 0; int(times.size()) < count && guard < count + 400; ++guard) {
            if (weekday(day)) {
                for (int j = perDay - 1; j >= 0 && int(times.size()) < count; --j) {
                    const QDateTime t(day, open.addSecs(60 * qint64(j) * interval));
                    if (t <= end) times.push_back(t);
                }
            }
            day = day.addDays(-1);
        }
        break;
    }
    }
    return times;
}

// MinItems bars (at most 5,000), newest first, ending at EndTime (now when it is empty or later), or for
// '<' and '-' with an Id just before the bar of that Id; each bar's Id is its time.
void HandleChartRqst(SimConnection& conn, CBaseMsg& msg)
{
    auto& rqst = static_cast<CChartRqstMsg&>(msg);
    CChartRplyMsg reply;
    reply.SetDestFromSource(rqst);
    static_cast<ChartRqstFields&>(reply) = rqst;
    reply.m_Object = rqst.m_Object;
    const QString symbol = rqst.m_Sym.left(rqst.m_Sym.indexOf('@') < 0 ? rqst.m_Sym.size() : rqst.m_Sym.indexOf('@'));
    const int count = std::clamp(rqst.m_MinItems, 0, kMaxChartBars);
    const int granularity = rqst.m_Granularity >= 5 && rqst.m_Granularity <= 7 ? rqst.m_Granularity : 3;
    const int interval = granularity == 3 ? std::clamp(rqst.m_Interval, 1, 390) : 1;
    if (!symbol.isEmpty() && count > 0) {
        const SimQuote& q = SimMarketData::Instance().Quote(symbol);
        QDateTime end = SimClock::Now();
        const QDateTime asked = QDateTime::fromString(rqst.m_EndTime.left(14), QStringLiteral("yyyyMMddHHmmss"));
        if (asked.isValid() && asked < end) end = asked;
        const bool paging = rqst.m_RqstType == '<' || rqst.m_RqstType == '-';
        const QDateTime after = QDateTime::fromString(rqst.m_Id, QStringLiteral("yyyyMMddHHmm"));
        if (paging && after.isValid()) end = std::min(end, after.addSecs(-60));
        quint32 seed = SimMarketData::Seed ^ quint32(granularity * 131 + interval);
        for (const QChar c : symbol)
            seed = seed * 31 + c.unicode();
        const SimChartPrice price{std::max<qint64>(q.close, 100) * SimMarketData::Cent, seed};
        const qint64 stepSecs = granularity == 3 ? 60 * qint64(interval) : 86400;
        for (const QDateTime& t :
             SimChartTimes(granularity, interval, end, count, conn.Server().Options().extendedHours)) {
            const qint64 k = t.toSecsSinceEpoch() / stepSecs;
            const double open = price.At(k - 1), close = price.At(k);
            const double spread = std::max(0.01, close * 0.0015);
            const auto cents = [](double v) {
                return std::max<qint64>(1, std::llround(v * 100)) * SimMarketData::Cent;
            };
            auto bar = std::make_unique<CChartItem>();
            bar->m_OpenPrice = cents(open);
            bar->m_ClosePrice = cents(close);
            bar->m_HighPrice = cents(std::max(open, close) + spread * price.Noise(k + 7));
            bar->m_LowPrice = std::max(0.01, cents(std::min(open, close) - spread * price.Noise(k + 13)));
            bar->m_HighPrice = std::max({bar->m_HighPrice, bar->m_OpenPrice, bar->m_ClosePrice});
            bar->m_LowPrice = std::min({bar->m_LowPrice, bar->m_OpenPrice, bar->m_ClosePrice});
            bar->m_Volume = (10 + int(price.Noise(k + 29) * 60)) * 100 * (granularity == 3 ? interval : 390);
            bar->m_BarTime = t.toString(QStringLiteral("yyyyMMddHHmm"));
            bar->m_BarId = bar->m_BarTime;
            reply.m_Items.push_back(std::move(bar));
        }
    }
    conn.Send(reply);
}

const SimHandlerReg kSymLookupRqst(SimRole::Quote, MsgTypes::SymLookupRqstMsg, &HandleSymLookupRqst);
const SimHandlerReg kChartRqst(SimRole::Quote, MsgTypes::ChartRqstMsg, &HandleChartRqst);

} // namespace
