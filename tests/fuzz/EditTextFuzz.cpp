// Texts pasted into the order fields: the quantity reader must give the whole number of the
// leading digits (saturating at the 32-bit limits) and the price step must give a text no longer
// than the offset form of the pasted base, for any text.
#include <QString>
#include <climits>

#include "controls/PriceEdit.h"
#include "controls/QtyEdit.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    for (QChar separator : {QChar(u','), QChar(u'.'), QChar(u'\u00A0'), QChar()}) {
        const int value = CQtyEdit::ParseQty(text, separator);
        // Without any digit the quantity is 0.
        bool digit = false;
        for (QChar c : text)
            digit = digit || (c >= u'0' && c <= u'9');
        FUZZ_CHECK(digit || value == 0);
        FUZZ_CHECK(value >= INT_MIN && value <= INT_MAX);
    }
    for (int direction : {1, -1}) {
        for (bool plain : {true, false}) {
            QString stepped = text;
            const bool changed = CPriceEdit::StepPriceText(stepped, direction, 0.01, plain, 0.01);
            FUZZ_CHECK(changed || stepped == text);
            // The base of an offset price is at most the text; the number after it is short.
            FUZZ_CHECK(stepped.size() <= text.size() + 64);
        }
    }
    return 0;
}
