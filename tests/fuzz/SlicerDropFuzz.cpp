// The slicer's drop reader with any text: it never reads past its bound, and what it takes has the
// fields of a text of that form.
#include <QString>

#include "addons/slicer/SlicerRules.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto d = Slicer::ReadDropText(text);
    if (d) {
        FUZZ_CHECK(text.size() <= Slicer::MaxDropText);
        FUZZ_CHECK(text.startsWith(QLatin1String("_JUX,")) || text.startsWith(QLatin1String("_JUX~")));
        FUZZ_CHECK(d->symbol.size() < text.size());
        FUZZ_CHECK(d->side != QLatin1String("SSHRT"));
    }
    return 0;
}
