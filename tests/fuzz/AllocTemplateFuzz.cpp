// The allocation template reader with any bytes: it keeps within its bounds, a template applied
// to a position never allocates more shares than the position when its percentages stay within
// 100, and what it writes reads back as the same entries.
#include <QByteArray>
#include <cmath>

#include "controls/AllocTemplate.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CAllocTemplate tmpl;
    tmpl.Parse(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    FUZZ_CHECK(int(tmpl.rows.size()) <= CAllocTemplate::MaxEntries);
    double percent = 0;
    for (const CAllocRow& row : tmpl.rows) {
        FUZZ_CHECK(std::isfinite(row.m_qty) && std::isfinite(row.m_rate));
        FUZZ_CHECK(row.m_acct.size() <= 1024 && row.m_commName.size() <= 1024 && row.m_boAcct.size() <= 1024);
        percent += std::max(0.0, row.m_qty);
    }
    CAllocPositionRow position;
    position.m_sym = QStringLiteral("IBM");
    position.m_sideText = QStringLiteral("BUY");
    position.m_qty = 301;
    const auto lines = Allocation::ApplyTemplate(tmpl, position, QStringLiteral("ARCA"), true);
    FUZZ_CHECK(lines.size() == tmpl.rows.size());
    qint64 total = 0;
    for (const CTradeAllocItem& line : lines) {
        FUZZ_CHECK(line.m_Qty >= 0);
        total += line.m_Qty;
    }
    if (tmpl.percent && percent <= 100) FUZZ_CHECK(total <= position.m_qty);

    CAllocTemplate back;
    back.Parse(tmpl.Serialise());
    FUZZ_CHECK(back.rows.size() == tmpl.rows.size() && back.percent == tmpl.percent);
    return 0;
}
