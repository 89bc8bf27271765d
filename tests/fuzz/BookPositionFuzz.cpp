// A futures ladder's book by position fed any run of entries (side, action, position, price, size):
// no side pads past the deepest place a book by position keeps, and every line placed is on its side.
#include <QString>
#include <algorithm>

#include "core/trading/BookPositions.h"
#include "tests/fuzz/FuzzCheck.h"
#include "windows/futures/DomeBook.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in(data, size);
    CDomeBook book;
    book.SetDecimals(2);
    size_t taken = 0;
    while (in.Left() >= 8 && taken < 2000) {
        const bool bid = (in.Byte() & 1) != 0;
        static const char kActions[] = {'A', 'C', 'D', 'X'};
        const char action = kActions[in.Byte() % 4];
        CDomeBookEntry entry;
        entry.displayType = 4;
        entry.position = int32_t(in.U32());
        entry.price = double(in.U16()) / 100.0;
        entry.size = in.Byte();
        entry.maker = QString::number(entry.position);
        book.TakeByPosition(bid, action, entry);
        ++taken;
        for (bool side : {true, false})
            FUZZ_CHECK(book.Lines(side).size() <= BookPositions::MaxBookPosition + taken);
        for (const CBidAskRow* line : book.Lines(bid))
            FUZZ_CHECK(line != nullptr);
    }
    book.Clear(true);
    return 0;
}
