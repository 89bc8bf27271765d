// The spreads file's reader with any file bytes: every line it takes gives a name and two legs within
// their limits, and the list's formula shows both legs as they were read (brackets and all); a line
// made again from the row it gave reads back as the same row, and so does the line the list writes.
#include <QByteArray>
#include <cmath>

#include "core/cache/RecordForm.h"
#include "tests/fuzz/FuzzCheck.h"
#include "controls/SpreadDialogs.h"

namespace {

QString FuzzSpreadLine(const CSpreadDefinition& row)
{
    QStringList fields = {row.name, row.leg1, row.leg2};
    for (int code : {row.op1, row.op2, row.combine, row.field1, row.field2, row.finalOp})
        fields.append(QString::number(code));
    for (double number : {row.finalConstant, row.constant1, row.constant2})
        fields.append(QString::number(number, 'g', 17));
    return fields.join(u',');
}

bool FuzzSame(double a, double b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

bool FuzzSameRow(const CSpreadDefinition& a, const CSpreadDefinition& b)
{
    return a.name == b.name && a.leg1 == b.leg1 && a.leg2 == b.leg2 && a.op1 == b.op1 && a.op2 == b.op2 &&
           a.combine == b.combine && a.field1 == b.field1 && a.field2 == b.field2 && a.finalOp == b.finalOp &&
           FuzzSame(a.finalConstant, b.finalConstant) && FuzzSame(a.constant1, b.constant1) &&
           FuzzSame(a.constant2, b.constant2);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const QString& line : DataFile::DecodeLines(bytes, 511)) {
        CSpreadDefinition row;
        if (!CSpreadDefinition::ParseLine(line, row)) continue;
        FUZZ_CHECK(!row.name.isEmpty() && row.name.size() <= 50);
        FUZZ_CHECK(!row.leg1.isEmpty() && row.leg1.size() <= 50);
        FUZZ_CHECK(!row.leg2.isEmpty() && row.leg2.size() <= 50);
        const QString equation = CSpreadListDlg::FormatEquation(row);
        FUZZ_CHECK(equation.contains(QStringLiteral("(<") + row.leg1 + u' '));
        FUZZ_CHECK(equation.contains(QStringLiteral("(<") + row.leg2 + u' '));
        CSpreadDefinition back;
        FUZZ_CHECK(CSpreadDefinition::ParseLine(FuzzSpreadLine(row), back) && FuzzSameRow(back, row));
        // The file's own line (six decimals) reads back as the line it was.
        CSpreadDefinition written;
        FUZZ_CHECK(CSpreadDefinition::ParseLine(row.FormatLine(), written) && written.FormatLine() == row.FormatLine());
    }
    return 0;
}
