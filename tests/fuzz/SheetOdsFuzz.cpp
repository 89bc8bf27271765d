// The saved workbook's .ods reader with any bytes: it stops at its bounds, and what it gives is the block
// asked for, nine cells a row.
#include <QByteArray>
#include <QString>

#include "addons/sheetquotes/SheetReaders.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in(data, size);
    const int first = 1 + in.Byte() % 4;
    const Tabulon::RowRange rows{first, first + in.Byte() % 40};
    const QByteArray bytes(reinterpret_cast<const char*>(in.Pos()), qsizetype(in.Left()));
    const Tabulon::ParsedSheet s = Tabulon::ReadOds(bytes, QStringLiteral("Quotes"), rows);
    FUZZ_CHECK(s.rows.size() <= rows.last - rows.first + 1);
    for (const auto& row : s.rows) {
        FUZZ_CHECK(row.size() == Tabulon::Columns);
        for (const Tabulon::Cell& c : row)
            FUZZ_CHECK(c.text.size() <= Tabulon::MaxTextChars);
    }
    return 0;
}
