// The saved workbook's .csv reader with any bytes: it stops at its bounds and gives the block asked for.
#include <QByteArray>
#include <QString>

#include "tests/fuzz/SheetFuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return FuzzSheetReader(
        data, size, [](const QByteArray& bytes, Tabulon::RowRange rows) { return Tabulon::ReadCsv(bytes, rows); });
}
