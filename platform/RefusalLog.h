#pragma once
// Lines for the program's log about outside input refused (a file that is no regular file or too
// large, a feed that fails), written from layers below the log: the program hands its log over
// with SetSink, and the lines that come before are kept (the first hundred) and handed over then.
#include <QString>

namespace RefusalLog {

using Sink = void (*)(const QString& line);
// The kept lines go to the sink at once; null keeps them again.
void SetSink(Sink sink);
void Write(const QString& line);

} // namespace RefusalLog
