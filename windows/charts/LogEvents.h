#pragma once
// The live events of the log windows: which message is which kind of event, the row each one
// makes, and the notification log's test of it.
#include <QString>
#include <functional>

#include "protocol/session/LogMsgs.h"

class CBaseMsg;

namespace LogEvents {

enum Kind : int { None, Order, OrderUpdate, Execution, LogEntry, General, Mail, BasketOrder, BasketUpdate };

// The kind of a message type (None for a type the log windows do not show).
Kind KindOf(int type);

// What the notification log asks of the session for its tests.
struct CContext {
    bool canUseOrderDesk = false;
    // The real destination of a route for an instrument.
    std::function<QString(const QString& dest, char instrument)> realDest;
    // The reject text of a rejected order when its own text is empty ("" when none is known).
    std::function<QString(const CBaseMsg& order)> rejectReason;
    // The server's time of day now, "%Y%m%d%H%M%S".
    std::function<QString()> serverNow;
};

// The row of an order update, execution, log entry or basket update: false when the message is
// none of these or has no text.
bool RowOf(CBaseMsg& msg, CLogItem& row);

// The row a message makes in the activity log (notification false) or the notification log:
// false when it makes none.
bool LogRow(CBaseMsg& msg, bool notification, const CContext& context, CLogItem& row);

} // namespace LogEvents
