// The strategy defaults record with any stored line: the line it writes fits the settings
// file's 1023 characters, reads back whole (its flags, written last, included) and settles
// after one more round (four decimals and the bounded texts are kept from then on).
#include <QByteArray>
#include <QString>

#include "core/cache/AlgoStrat.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    CAlgoStrat record;
    FUZZ_CHECK(record.ParseText(text));
    const QString written = record.FormatText();
    FUZZ_CHECK(written.size() <= CAlgoStrat::kTextMax);
    CAlgoStrat back;
    back.ParseText(written);
    FUZZ_CHECK(back.m_mustFinish == record.m_mustFinish && back.m_preOpen == record.m_preOpen);
    const QString once = back.FormatText();
    CAlgoStrat again;
    again.ParseText(once);
    FUZZ_CHECK(again.FormatText() == once);
    return 0;
}
