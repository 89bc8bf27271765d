// The carded trade entry's list file reader with any bytes: every entry has text within its limit
// and no comma, and a list written back reads back the same.
#include <QByteArray>

#include "tests/fuzz/FuzzCheck.h"
#include "windows/orderentry/CardedTeLists.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QList<CardedTeLists::Entry> entries = CardedTeLists::Parse(bytes);
    for (const CardedTeLists::Entry& e : entries) {
        FUZZ_CHECK(!e.text.isEmpty());
        FUZZ_CHECK(e.text.size() <= CardedTeLists::MaxEntryLength);
        FUZZ_CHECK(!e.text.contains(u','));
    }
    const QList<CardedTeLists::Entry> again = CardedTeLists::Parse(CardedTeLists::Encode(entries));
    const QList<CardedTeLists::Entry> settled = CardedTeLists::Parse(CardedTeLists::Encode(again));
    FUZZ_CHECK(again == settled);
    return 0;
}
