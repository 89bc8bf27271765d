// Quote server: symbol lookup and chart bars, from the generated market (top ten lists: TopTenHandlers.cpp).
#include <QDate>
#include <QDateTime>
#include <algorithm>
#include <random>

#include "protocol/marketinfo/ChartMsgs.h"
#include "protocol/marketinfo/SymbolMsgs.h"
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
} kListedOnly[] = {{"AB", "Abernathy Brothers Capital"}, {"ABCX", "Abacus Exploration Corp"},
                   {"ABM", "Abington Mills Inc"}, {"CAB", "Cabot Abrasives Ltd"}};
constexpr int kMaxChartBars = 1000;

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

// MinItems bars, oldest first, ending now, each within its high and low.
void HandleChartRqst(SimConnection& conn, CBaseMsg& msg)
{
    auto& rqst = static_cast<CChartRqstMsg&>(msg);
    CChartRplyMsg reply;
    reply.SetDestFromSource(rqst);
    static_cast<ChartRqstFields&>(reply) = rqst;
    reply.m_Object = rqst.m_Object;
    const QString symbol = rqst.m_Sym.left(rqst.m_Sym.indexOf('@') < 0 ? rqst.m_Sym.size() : rqst.m_Sym.indexOf('@'));
    const int count = std::clamp(rqst.m_MinItems, 0, kMaxChartBars);
    const int interval = std::clamp(rqst.m_Interval, 1, 1000);
    if (!symbol.isEmpty() && count > 0) {
        const SimQuote& q = SimMarketData::Instance().Quote(symbol);
        std::mt19937 rng(SimMarketData::Seed ^ quint32(q.close) ^ quint32(rqst.m_Granularity * 131 + interval));
        const auto between = [&rng](qint64 lo, qint64 hi) {
            return std::uniform_int_distribution<qint64>(lo, hi)(rng);
        };
        const qint64 step = std::max<qint64>(1, q.close / 100);
        qint64 price = q.close;
        QDateTime t = QDateTime::currentDateTime();
        t.setTime(QTime(t.time().hour(), t.time().minute()));
        const auto back = [&](const QDateTime& d, int n) {
            switch (rqst.m_Granularity) {
            case 5: return d.addDays(-n);
            case 6: return d.addDays(-7 * n);
            case 7: return d.addMonths(-n);
            default: return d.addSecs(-60 * qint64(n));
            }
        };
        for (int i = count - 1; i >= 0; --i) {
            auto bar = std::make_unique<CChartItem>();
            const qint64 open = price;
            const qint64 close = std::max<qint64>(1, open + between(-step, step));
            const qint64 high = std::max(open, close) + between(0, step / 2);
            const qint64 low = std::max<qint64>(1, std::min(open, close) - between(0, step / 2));
            bar->m_OpenPrice = open * SimMarketData::Cent;
            bar->m_ClosePrice = close * SimMarketData::Cent;
            bar->m_HighPrice = high * SimMarketData::Cent;
            bar->m_LowPrice = low * SimMarketData::Cent;
            bar->m_Volume = int(between(10, 5000)) * 100;
            bar->m_BarTime = back(t, i * interval).toString(QStringLiteral("yyyyMMddHHmm"));
            bar->m_BarId = QString::number(count - i);
            reply.m_Items.push_back(std::move(bar));
            price = close;
        }
    }
    conn.Send(reply);
}

const SimHandlerReg kSymLookupRqst(SimRole::Quote, MsgTypes::SymLookupRqstMsg, &HandleSymLookupRqst);
const SimHandlerReg kChartRqst(SimRole::Quote, MsgTypes::ChartRqstMsg, &HandleChartRqst);

} // namespace
