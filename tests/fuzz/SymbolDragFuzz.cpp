// The symbol drag text reader with any text (the bytes as UTF-8, and again as UTF-16): what it
// reads is within the limits and holds no '~'; written back it fits the limit, reads back whole,
// and is settled after one round.
#include <QString>

#include "controls/SymbolDragList.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tests/fuzz/FuzzText.h"

namespace {

void CheckLimits(const CSymbolDragList& list)
{
    for (const QStringList* l : {&list.m_symbols, &list.m_secondTexts, &list.m_thirdTexts}) {
        for (const QString& v : *l) {
            FUZZ_CHECK(v.size() <= CSymbolDragList::kMaxValue);
            FUZZ_CHECK(!v.contains(u'~'));
        }
    }
    FUZZ_CHECK(list.m_symbols.size() <= CSymbolDragList::kMaxText / 4);
}

void CheckText(const QString& text)
{
    CSymbolDragList read;
    read.Decode(text);
    CheckLimits(read);
    const QString written = read.Encode();
    FUZZ_CHECK(written.size() <= CSymbolDragList::kMaxText);
    CSymbolDragList again;
    FUZZ_CHECK(again.Decode(written));
    FUZZ_CHECK(again.Encode() == written);
    // Reading appends: a second text after the first goes on with the same lists.
    CSymbolDragList twice;
    FUZZ_CHECK(twice.Decode(written));
    FUZZ_CHECK(twice.Decode(written));
    FUZZ_CHECK(twice.m_symbols.size() == 2 * again.m_symbols.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CheckBothTextForms(data, size, CheckText);
    return 0;
}
