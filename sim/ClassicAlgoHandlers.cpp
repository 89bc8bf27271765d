/*
 * Answers what algo orders need from one fixed list of destination names and the arguments passed
 * in; nothing is kept between calls. AppendDests turns the list into records for a client, and
 * IsAlgoDest tests a name against the same list. RejectReason needs only the order and the
 * options, while ConfirmOrderId reads the book's outcome and so belongs after the creation.
 */
#include "sim/ClassicAlgoHandlers.h"

#include <algorithm>

#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/records/OrderIdMsgs.h"
#include "protocol/records/PropDestMsgs.h"
#include "sim/SimConnection.h"
#include "sim/SimReplies.h"
#include "sim/SimServer.h"

namespace SimClassicAlgo {

namespace {
const char* const kAlgoDests[] = {"FBCO",  "BOFA", "BEST", "ML",   "MLEU", "MLASIA",
                                  "MLCAN", "LHMS", "NITE", "DTTX", "BAML"};
} // namespace

bool IsAlgoDest(const QString& dest)
{
    return std::any_of(std::begin(kAlgoDests), std::end(kAlgoDests),
                       [&](const char* name) { return dest == QLatin1String(name); });
}

void AppendDests(QList<CPropDestItem>& dests)
{
    for (const char* name : kAlgoDests) {
        for (const char instrument : {'A', 'E'}) {
            // A broker another list already named keeps that record.
            const QString dest = QString::fromLatin1(name);
            // Name and instrument must both match, so a list that has BEST only for 'E' still
            // gains the 'A' record.
            if (std::any_of(dests.cbegin(), dests.cend(),
                            [&](const CPropDestItem& d) { return d.m_Dest == dest && d.m_Instrument == instrument; }))
                continue;
            CPropDestItem item;
            item.m_Dest = QString::fromLatin1(name);
            item.m_Description = QStringLiteral("%1 algorithms").arg(item.m_Dest);
            item.m_RealDest = item.m_Dest;
            item.m_Instrument = instrument;
            item.m_Type = 'R';
            dests.append(item);
        }
    }
}

int RejectReason(const SimOptions& options, const COrderMsg& order, QString& text)
{
    // The text stays untouched when the answer is 0.
    if (!(order.m_OrderFlags & AlgoOrderFlag) || !options.rejectedStrategies.contains(order.m_Strategy)) return 0;
    text = QStringLiteral("Strategy %1 not accepted by %2").arg(order.m_Strategy, order.m_Dest);
    return MsgRejectReasons::CannotCreate;
}

void ConfirmOrderId(SimConnection& conn, const COrderMsg& order, const SimBook::Outcome& out)
{
    // The first report has to be the created order's update; with no report, or one of another
    // type, no confirmation goes out.
    if (!(order.m_OrderFlags & AlgoOrderFlag) || out.reports.empty()) return;
    const auto* created = dynamic_cast<const COrderUpdateMsg*>(out.reports.front().get());
    if (!created) return;
    COrderIdMsg confirm;
    confirm.m_Acct = created->m_Acct;
    confirm.m_ClOrdId = created->m_ClOrdId;
    confirm.m_ExchOrderId = created->m_ExchOrderId;
    confirm.m_RecordId = created->m_RecordId;
    confirm.m_SenderPid = created->m_SenderPid;
    SimReply::Publish(conn, confirm, out.acct);
}

} // namespace SimClassicAlgo
