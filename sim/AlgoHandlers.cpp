#include "sim/AlgoHandlers.h"

#include <QStringList>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <unordered_map>

#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/orders/TradeUpdateMsgs.h"
#include "protocol/records/PropDestMsgs.h"
#include "sim/DeskHandlers.h"
#include "sim/SimConnection.h"
#include "sim/SimReplies.h"
#include "sim/SimServer.h"

namespace {

constexpr const char* kBrokers[] = {"BAML", "CITADEL", "CLEARPOOL", "ITG", "LIME", "WEDBUSH"};

// The algorithmic fields of an order, by their wire names; a replace copies them all.
template <typename T> struct Field {
    const char* name;
    T COrderFields::*member;
};
constexpr Field<QString> kTexts[] = {{"Strategy", &COrderFields::m_Strategy},
                                     {"StartTime", &COrderFields::m_StartTime},
                                     {"EndTime", &COrderFields::m_EndTime},
                                     {"RiskFactor", &COrderFields::m_RiskFactor},
                                     {"User", &COrderFields::m_User},
                                     {"ExecBroker", &COrderFields::m_ExecBroker},
                                     {"SettlementDate", &COrderFields::m_SettlementDate},

                                     {"Fix1", &COrderFields::m_Fix1},
                                     {"Fix2", &COrderFields::m_Fix2}};
constexpr Field<qint32> kInts[] = {
    {"Duration", &COrderFields::m_Duration},         {"MinPctVolume", &COrderFields::m_MinPctVolume},
    {"MaxPctVolume", &COrderFields::m_MaxPctVolume}, {"MinQty", &COrderFields::m_MinQty},
    {"MinCrossQty", &COrderFields::m_MinCrossQty},   {"SizeLow", &COrderFields::m_SizeLow},
    {"SizeMax", &COrderFields::m_SizeMax},           {"OrderCompletion", &COrderFields::m_OrderCompletion},
    {"OrderFlags2", &COrderFields::m_OrderFlags2}};
constexpr Field<double> kReals[] = {{"TargetPctVolume", &COrderFields::m_TargetPctVolume},
                                    {"PctPerSlice", &COrderFields::m_PctPerSlice},
                                    {"Discretion", &COrderFields::m_Discretion},
                                    {"PegDiff", &COrderFields::m_PegDiff},
                                    {"SpeedPrice", &COrderFields::m_SpeedPrice},
                                    {"SpeedTarget", &COrderFields::m_SpeedTarget},
                                    {"GetDonePrice", &COrderFields::m_GetDonePrice},
                                    {"MaxLowPctDeviation", &COrderFields::m_MaxLowPctDeviation},
                                    {"MaxHighPctDeviation", &COrderFields::m_MaxHighPctDeviation}};
constexpr Field<char> kChars[] = {{"Mode", &COrderFields::m_Mode},
                                  {"Scaling", &COrderFields::m_Scaling},
                                  {"CrossLmtPrice", &COrderFields::m_CrossLmtPrice}};
constexpr Field<bool> kFlags[] = {{"Moo", &COrderFields::m_Moo}, {"Moc", &COrderFields::m_Moc}};

// The worked parents of one data server, by record id, with the server's timer.
struct Work {
    QTimer timer;
    QList<qint32> parents;
};

std::unordered_map<const SimServer*, std::unique_ptr<Work>>& Works()
{
    static std::unordered_map<const SimServer*, std::unique_ptr<Work>> works;
    return works;
}

// One tick: a slice of every working parent; a parent with nothing left drops from the list.
void Tick(SimServer& server)
{
    const auto found = Works().find(&server);
    if (found == Works().end()) return;
    Work* work = found->second.get();
    SimBook& book = server.Options().book;
    for (qsizetype i = 0; i < work->parents.size();) {
        COrderUpdateItem* parent = book.Record(work->parents[i]);
        if (!parent || parent->m_LvsQty <= 0 || parent->m_Status == OrderStatus::Canceled) {
            work->parents.removeAt(i);
            continue;
        }
        const qint32 slice = std::min(parent->m_LvsQty, std::max(1, parent->m_Qty / SimAlgo::SlicesPerOrder));
        SimBook::Outcome out = book.WorkSlice(*parent, slice);
        if (!out.reports.empty()) {
            SimLog(QStringLiteral("algo order %1 worked %2, leaves %3")
                       .arg(parent->m_RecordId)
                       .arg(slice)
                       .arg(parent->m_LvsQty));
            for (const auto& report : out.reports) {
                // Each execution names itself, as the broker's desk writes it.
                if (auto* trade = dynamic_cast<CTradeUpdateMsg*>(report.get()); trade && trade->m_LogMsg.isEmpty())
                    trade->m_LogMsg = QStringLiteral("%1 %2 %3 @ %4 %5")
                                          .arg(trade->m_Side == 'B' ? QStringLiteral("BOT") : QStringLiteral("SLD"))
                                          .arg(trade->m_Qty)
                                          .arg(trade->m_Sym)
                                          .arg(trade->m_ExecPrice, 0, 'f', 2)
                                          .arg(trade->m_Dest);
                SimReply::Publish(server, *report, out.acct);
            }
            SimDesk::FollowChildren(server, out);
        }
        ++i;
    }
    if (work->parents.isEmpty()) work->timer.stop();
}

void StartWorking(SimServer& server, qint32 recordId)
{
    std::unique_ptr<Work>& work = Works()[&server];
    if (!work) {
        work = std::make_unique<Work>(); // goes with its server (SimAlgo::Forget)
        work->timer.setInterval(SimAlgo::SliceMs);
        SimServer* at = &server;
        QObject::connect(&work->timer, &QTimer::timeout, &work->timer, [at] { Tick(*at); });
    }
    if (!work->parents.contains(recordId)) work->parents.append(recordId);
    if (!work->timer.isActive()) work->timer.start();
}

} // namespace

namespace SimAlgo {

bool IsWorkedBroker(const QString& dest)
{
    return std::any_of(std::begin(kBrokers), std::end(kBrokers),
                       [&](const char* broker) { return dest == QLatin1String(broker); });
}

void AppendDestinations(QList<CPropDestItem>& dests)
{
    for (const char* broker : kBrokers) {
        CPropDestItem item;
        item.m_Dest = QString::fromLatin1(broker);
        item.m_Description = item.m_Dest;
        item.m_RealDest = item.m_Dest;
        item.m_Instrument = 'A';
        item.m_Type = 'A';
        dests.append(item);
        // The broker's equity route, whose real destination names the broker.
        if (std::any_of(dests.cbegin(), dests.cend(),
                        [&](const CPropDestItem& d) { return d.m_Dest == item.m_Dest && d.m_Instrument == 'E'; }))
            continue;
        item.m_Description = QStringLiteral("%1 algorithms").arg(item.m_Dest);
        item.m_Instrument = 'E';
        item.m_Type = 'R';
        dests.append(item);
    }
}

void TakeParameters(COrderFields& order, const COrderMsg& rqst)
{
    for (const auto& f : kTexts)
        order.*f.member = rqst.*f.member;
    for (const auto& f : kInts)
        order.*f.member = rqst.*f.member;
    for (const auto& f : kReals)
        order.*f.member = rqst.*f.member;
    for (const auto& f : kChars)
        order.*f.member = rqst.*f.member;
    for (const auto& f : kFlags)
        order.*f.member = rqst.*f.member;
}

QString DescribeFields(const COrderMsg& rqst)
{
    QStringList parts;
    if (rqst.HasReason(MsgReasons::Replace))
        parts << QStringLiteral("OldQty=%1").arg(rqst.m_OldQty) << QStringLiteral("LvsQty=%1").arg(rqst.m_LvsQty);
    for (const auto& f : kTexts)
        if (!(rqst.*f.member).isEmpty()) parts << QLatin1String(f.name) + u'=' + rqst.*f.member;
    for (const auto& f : kInts)
        if (rqst.*f.member && !(f.member == &COrderFields::m_OrderCompletion && rqst.*f.member < 0))
            parts << QLatin1String(f.name) + u'=' +
                         (f.member == &COrderFields::m_OrderFlags2 ? QStringLiteral("0x%1").arg(rqst.*f.member, 0, 16)
                                                                   : QString::number(rqst.*f.member));
    for (const auto& f : kReals)
        if (rqst.*f.member > 0) parts << QLatin1String(f.name) + u'=' + QString::number(rqst.*f.member);
    for (const auto& f : kChars)
        if (rqst.*f.member) parts << QLatin1String(f.name) + u'=' + QLatin1Char(rqst.*f.member);
    for (const auto& f : kFlags)
        if (rqst.*f.member) parts << QLatin1String(f.name) + QStringLiteral("=1");
    if (rqst.m_Display >= 0) parts << QStringLiteral("Display=%1").arg(rqst.m_Display);
    return parts.join(u' ');
}

void Forget(const SimServer& server)
{
    Works().erase(&server);
}

void Follow(SimConnection& conn, const COrderMsg& rqst, const SimBook::Outcome& out)
{
    if (out.rejectReason || !IsWorkedBroker(rqst.m_Dest)) return;
    const bool replace = rqst.HasReason(MsgReasons::Replace);
    if (!replace && !rqst.HasReason(MsgReasons::Create)) return;
    if (rqst.HasReason(MsgReasons::Cancel)) return;
    for (const auto& report : out.reports) {
        const auto* update = dynamic_cast<const COrderUpdateMsg*>(report.get());
        if (!update) continue;
        SimLog(QStringLiteral("algo order %1 %2 %3 %4 %5 %6: %7")
                   .arg(update->m_RecordId)
                   .arg(replace ? QStringLiteral("replaced") : QStringLiteral("new"), rqst.m_Dest, rqst.m_Strategy)
                   .arg(rqst.m_Qty)
                   .arg(rqst.m_Sym, DescribeFields(rqst)));
        StartWorking(conn.Server(), update->m_RecordId);
        return;
    }
}

} // namespace SimAlgo
