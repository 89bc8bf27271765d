#pragma once
// Data server: the algorithmic brokers. Their destination records ('A'), and their parent
// orders worked over time: a timer fills a slice of each working parent's leaves at the
// streamed quote (New, Partially Filled, Filled, with executions and positions) until none
// is left. Every algorithmic field of a new or replaced parent is named in the log; a replace
// takes the parent's new algorithmic parameters.
#include <QList>
#include <QString>

#include "sim/SimBook.h"

class CPropDestItem;
struct COrderFields;
class COrderMsg;
class SimConnection;
class SimServer;

namespace SimAlgo {
// The brokers whose parents are worked over time: "BAML", "CITADEL", "CLEARPOOL", "ITG",
// "LIME", "WEDBUSH".
bool IsWorkedBroker(const QString& dest);
// Their destination records (instrument and type 'A').
void AppendDestinations(QList<CPropDestItem>& dests);
// A replace of a worked parent: its algorithmic parameters become the request's.
void TakeParameters(COrderFields& order, const COrderMsg& rqst);
// The request's algorithmic fields by name ("Strategy=VWAP StartTime=093000 ..."), the
// quantities of a replace (OldQty, LvsQty) first.
QString DescribeFields(const COrderMsg& rqst);
// After an order message's reports went out: new and replaced worked parents are logged
// and worked from then on.
void Follow(SimConnection& conn, const COrderMsg& rqst, const SimBook::Outcome& out);
// The server's worked parents and their timer go (the server's destructor).
void Forget(const SimServer& server);
// Slices per parent (4: a quarter of the quantity a tick, at least 1) and the tick (ms).
constexpr int SlicesPerOrder = 4;
constexpr int SliceMs = 200;
} // namespace SimAlgo
