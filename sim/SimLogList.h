#pragma once
// The data server's day log: every published order update and execution gets a log text when it has
// none and is kept as a log record, which the log list request (26) answers with.
class CBaseMsg;
struct SimOptions;

namespace SimLogList {

void Record(SimOptions& options, CBaseMsg& report);

} // namespace SimLogList
