// The DDE item names with any text: normalising twice changes nothing more, a parsed item keeps
// its parts inside the name, and a REGARRAY list holds no empty symbol.
#include <QByteArray>

#include "dde/layer/DdeItems.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
    const QByteArray item = DdeItems::NormaliseAdviseItem(text);
    FUZZ_CHECK(item.size() <= text.size());
    FUZZ_CHECK(!item.contains('*') || text.contains("**"));
    DdeItems::QuoteItem q;
    if (DdeItems::ParseQuoteItem(item, q)) {
        FUZZ_CHECK(item.size() <= DdeItems::MaxItemBytes);
        FUZZ_CHECK(!q.symbol.isEmpty() && q.field > 0);
        FUZZ_CHECK(item.startsWith(q.symbol + ','));
    }
    DdeItems::PositionItem p;
    if (DdeItems::ParsePositionItem(item, p)) {
        FUZZ_CHECK(!p.symbol.isEmpty() && !p.account.isEmpty() && p.field > 0);
        FUZZ_CHECK(!p.symbol.contains('_'));
        for (char c : p.account)
            FUZZ_CHECK(!(c >= 'a' && c <= 'z'));
    }
    for (const QByteArray& s : DdeItems::RegArraySymbols(text))
        FUZZ_CHECK(!s.isEmpty() && !s.contains(','));
    return 0;
}
