// Rows of a book by position: placed at the server's number, padded up to it, never padded past the
// deepest place a book keeps.
#include <memory>
#include <vector>
#include <gtest/gtest.h>

#include "core/trading/BookPositions.h"

namespace {

TEST(BookPositions, ARowTakesItsPlacePaddedOnlyUpToTheDeepestPlace)
{
    struct Case {
        const char* what;
        size_t before;   // rows the side holds
        size_t position; // the server's number
        size_t index;    // where the row lands
        size_t after;    // rows the side then holds
    };
    const Case cases[] = {
        {"into an empty side at its top", 0, 0, 0, 1},
        {"before the row at its place", 4, 2, 2, 5},
        {"at the end of the side", 4, 4, 4, 5},
        {"past the end: padded up to it", 2, 5, 5, 6},
        {"at the deepest place", 0, BookPositions::MaxBookPosition, BookPositions::MaxBookPosition,
         BookPositions::MaxBookPosition + 1},
        {"past the deepest place: after the last row", 3, BookPositions::MaxBookPosition + 1, 3, 4},
        {"an id of two thousand million: after the last row", 0, 2000000000, 0, 1},
    };
    for (const Case& c : cases) {
        std::vector<std::unique_ptr<int>> owned;
        std::vector<int*> rows;
        auto make = [&](int v) {
            owned.push_back(std::make_unique<int>(v));
            return owned.back().get();
        };
        for (size_t i = 0; i < c.before; ++i)
            rows.push_back(make(1));
        int* row = make(7);
        EXPECT_EQ(BookPositions::Place(rows, c.position, row, [&] { return make(0); }), c.index) << c.what;
        ASSERT_EQ(rows.size(), c.after) << c.what;
        EXPECT_EQ(rows[c.index], row) << c.what;
    }
}

} // namespace
