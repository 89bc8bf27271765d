// The contra list of Maintain Selected with any text: every entry is within its
// bounds, a name never empty in the two-field form, and one-field entries name themselves.
#include <QByteArray>
#include <QString>

#include "tests/fuzz/FuzzCheck.h"
#include "windows/monitor/TmChangeSelectedDlg.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    for (bool oneField : {false, true}) {
        for (const CTmContra& c : TmParseContraLines(text, oneField)) {
            FUZZ_CHECK(c.name.size() <= 255);
            if (oneField) {
                FUZZ_CHECK(c.code == c.name);
            } else {
                FUZZ_CHECK(!c.name.isEmpty());
                FUZZ_CHECK(c.name.size() <= 127 && c.code.size() <= 127);
            }
        }
    }
    return 0;
}
