// Pasted or dropped text with any bytes: a parse within the caps whose lines hold no line break,
// and no TAB in a symbol or quantity; the strict number never throws on a field.
#include <QByteArray>
#include <QLocale>
#include <QString>

#include "addons/common/util/AddonNumbers.h"
#include "addons/basket/PasteText.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto lines = PasteText::Parse(text);
    if (!lines) return 0;
    FUZZ_CHECK(lines->size() <= size_t(PasteText::MaxLines));
    FUZZ_CHECK(text.contains(u'\t') && text.contains(u'\r') && text.contains(u'\n'));
    for (const PasteText::Line& line : *lines) {
        FUZZ_CHECK(!line.symbol.contains(u'\t') && !line.symbol.contains(u'\n'));
        FUZZ_CHECK(!line.quantity.contains(u'\t') && !line.quantity.contains(u'\n'));
        FUZZ_CHECK(!line.destination.contains(u'\n'));
        FUZZ_CHECK(!PasteText::Destination(line).isEmpty());
        AddonNumbers::StrictNumber(line.quantity, QLocale(QLocale::German, QLocale::Germany));
        AddonNumbers::LeadingNumber(line.quantity, AddonNumbers::Blanks::Anywhere);
    }
    return 0;
}
