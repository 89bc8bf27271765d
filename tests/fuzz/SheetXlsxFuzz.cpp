// The saved workbook's .xlsx reader with any bytes: it stops at its bounds and gives the block asked for.
#include <QByteArray>
#include <QString>

#include "tests/fuzz/SheetFuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in(data, size);
    const Tabulon::RowRange rows = SheetFuzzRows(in);
    const QByteArray bytes(reinterpret_cast<const char*>(in.Pos()), qsizetype(in.Left()));
    CheckSheet(Tabulon::ReadXlsx(bytes, QStringLiteral("Quotes"), rows), rows);
    return 0;
}
