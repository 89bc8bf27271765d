// The contra party file and the trade maintenance default lines with any text: every contra
// is within its bounds, a name never empty in the two-field form, one-field entries name
// themselves; a default line read and written again reads back as the same values.
#include <QByteArray>
#include <QString>

#include "tests/fuzz/FuzzCheck.h"
#include "core/trading/TradeMaint.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    for (bool oneField : {false, true}) {
        for (const TradeMaint::CContra& c : TradeMaint::ParseContraLines(text, oneField)) {
            FUZZ_CHECK(c.name.size() <= 255);
            if (oneField) {
                FUZZ_CHECK(c.code == c.name);
            } else {
                FUZZ_CHECK(!c.name.isEmpty() && !c.code.isEmpty());
                FUZZ_CHECK(c.name.size() <= 127 && c.code.size() <= 127);
            }
        }
    }
    TradeMaint::ContraParts parts;
    TradeMaint::ParseContraField(text, parts);
    for (const QString& part : parts)
        FUZZ_CHECK(part.size() <= TradeMaint::MaxPart);
    TradeMaint::COtherDefaults first;
    TradeMaint::ParseOtherDefaults(text, first);
    const QString line = TradeMaint::FormatOtherDefaults(first);
    TradeMaint::COtherDefaults again;
    TradeMaint::ParseOtherDefaults(line, again);
    FUZZ_CHECK(TradeMaint::FormatOtherDefaults(again) == line);
    FUZZ_CHECK(TradeMaint::SplitContraList(TradeMaint::JoinContraList(text.split(u'\n'))).join(u',').size() <=
               TradeMaint::MaxListChars);
    return 0;
}
