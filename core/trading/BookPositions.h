#pragma once
// Books by position: an entry's place in its side is a number the server sends (an entry id or a
// level), and a side shorter than that is padded with empty rows up to it. The number comes off the
// wire, so the padding is bounded: past MaxBookPosition an entry goes after the last row instead, and
// no side ever grows by more than the one row placed.
#include <cstddef>
#include <vector>

namespace BookPositions {

// The deepest place a book by position pads to (no book shows so many rows).
constexpr size_t MaxBookPosition = 1000;

// Places row at position in rows: before the row now there; into a shorter side after as many rows
// made by pad() as reach the position; past MaxBookPosition after the last row. Returns the index the
// row took.
template <class Row, class MakeEmpty> size_t Place(std::vector<Row*>& rows, size_t position, Row* row, MakeEmpty pad)
{
    if (position <= rows.size()) {
        rows.insert(rows.begin() + std::ptrdiff_t(position), row);
        return position;
    }
    if (position <= MaxBookPosition) {
        rows.reserve(position + 1);
        while (rows.size() < position)
            rows.push_back(pad());
    }
    rows.push_back(row);
    return rows.size() - 1;
}

} // namespace BookPositions
