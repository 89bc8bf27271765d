#pragma once
// The quote path hands each message from thread to thread (cut on the worker, decoded on the builder,
// handled on the user-interface thread, given back to the worker): every line of a message is then a
// miss on the thread that takes it next. Asked for a few messages ahead, the misses overlap instead of
// each waiting for the one before.
#include <cstddef>
#include <cstdint>

namespace QuotePath {

constexpr size_t PrefetchAhead = 8;

// Asks for the cache lines of the bytes bytes at at: for reading, or to be written (taken exclusive).
template <bool ForWrite = false>
inline void PrefetchLines(const void* at, size_t bytes)
{
    const auto first = reinterpret_cast<std::uintptr_t>(at);
    for (std::uintptr_t line = first & ~std::uintptr_t(63); line < first + bytes; line += 64)
        __builtin_prefetch(reinterpret_cast<const void*>(line), ForWrite ? 1 : 0, 3);
}

} // namespace QuotePath
