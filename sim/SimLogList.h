#pragma once
// The data server's day log: every published order update and execution gets a log text when it has
// none and is kept as a log record, which the log list request (26) answers with.
#include <QByteArray>

class CBaseMsg;
class SimServer;
struct SimOptions;

namespace SimLogList {

void Record(SimOptions& options, CBaseMsg& report);
// A test's command line for the data server ("log-records ACCT N", "notice TEXT"); false when it is none.
bool Command(SimServer& data, const QByteArray& line);

} // namespace SimLogList

namespace SimMail {

// A test's command line "mail FROM N TEXT": N mails from that user to all, kept and delivered.
bool Command(SimServer& data, const QByteArray& line);

} // namespace SimMail
