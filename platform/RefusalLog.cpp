#include "platform/RefusalLog.h"

#include <QStringList>
#include <mutex>

namespace RefusalLog {
namespace {
std::mutex lock;
Sink current = nullptr;
QStringList kept;
constexpr qsizetype kMaxKept = 100;
} // namespace

void SetSink(Sink sink)
{
    QStringList lines;
    {
        std::lock_guard<std::mutex> g(lock);
        current = sink;
        if (sink) lines.swap(kept);
    }
    for (const QString& line : std::as_const(lines))
        sink(line);
}

void Write(const QString& line)
{
    Sink sink = nullptr;
    {
        std::lock_guard<std::mutex> g(lock);
        sink = current;
        if (!sink && kept.size() < kMaxKept) kept.append(line);
    }
    if (sink) sink(line);
}

} // namespace RefusalLog
