#pragma once
// Data server: what the classic algo order entry window needs of the broker: its algorithm
// destinations, a broker's reject of a new algo order (for the strategies named by
// --reject-strategy) and the order id confirmation after an algo order is created.
#include <QList>
#include <QString>

#include "sim/SimBook.h"

class COrderMsg;
class CPropDestItem;
class SimConnection;
struct SimOptions;

namespace SimClassicAlgo {

// OrderFlags bit of an algo parent order.
constexpr qint32 AlgoOrderFlag = 0x4000;

// Whether the destination is one of the classic algo destinations (a replace takes their parameters).
bool IsAlgoDest(const QString& dest);
// An 'A' record and an 'E' record for each algorithm destination, real destination its name.
void AppendDests(QList<CPropDestItem>& dests);
// The reject reason of a new algo order whose strategy the options name, with its text; 0 otherwise.
int RejectReason(const SimOptions& options, const COrderMsg& order, QString& text);
// The type 63 confirmation of a created algo order's record id, to its account's sessions.
void ConfirmOrderId(SimConnection& conn, const COrderMsg& order, const SimBook::Outcome& out);

} // namespace SimClassicAlgo
