#pragma once
// The display order of a quote list's columns from a stored list: the valid ids in the order given
// (repeats dropped), then every id not listed, in ascending order.
#include <array>
#include <cstddef>

template <std::size_t N> std::array<int, N> CompleteColumnOrder(const int* listed, int count)
{
    std::array<int, N> out{};
    std::array<bool, N> taken{};
    std::size_t n = 0;
    for (int i = 0; i < count && n < N; ++i) {
        const int c = listed[i];
        if (c < 0 || c >= int(N) || taken[std::size_t(c)]) continue;
        taken[std::size_t(c)] = true;
        out[n++] = c;
    }
    for (std::size_t c = 0; c < N; ++c)
        if (!taken[c]) out[n++] = int(c);
    return out;
}
