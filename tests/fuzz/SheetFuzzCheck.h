#pragma once
// What every saved-workbook reader gives: at most the rows asked for, nine cells a row, texts within bound.
#include "addons/sheetquotes/SheetReaders.h"
#include "tests/fuzz/FuzzCheck.h"

// The row range a fuzz input asks for (its first two bytes) and the rest of its bytes.
inline Tabulon::RowRange SheetFuzzRows(FuzzInput& in)
{
    const int first = 1 + in.Byte() % 4;
    return {first, first + in.Byte() % 40};
}

inline void CheckSheet(const Tabulon::ParsedSheet& s, Tabulon::RowRange rows)
{
    FUZZ_CHECK(s.rows.size() <= rows.last - rows.first + 1);
    for (const auto& row : s.rows) {
        FUZZ_CHECK(row.size() == Tabulon::Columns);
        for (const Tabulon::Cell& c : row)
            FUZZ_CHECK(c.text.size() <= Tabulon::MaxTextChars);
    }
}

// One reader's fuzz run: the input's row range, then the reader over the rest of its bytes, checked.
template <class Read> int FuzzSheetReader(const uint8_t* data, size_t size, Read read)
{
    FuzzInput in(data, size);
    const Tabulon::RowRange rows = SheetFuzzRows(in);
    const QByteArray bytes(reinterpret_cast<const char*>(in.Pos()), qsizetype(in.Left()));
    CheckSheet(read(bytes, rows), rows);
    return 0;
}
