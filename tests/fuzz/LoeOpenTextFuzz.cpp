// A local program's text that opens a List order entry window, any text: what is taken is a
// side of the window, a place and at most so many symbols of bounded length and plain
// characters; a refused text leaves the request as it was.
#include <QString>
#include <algorithm>

#include "core/global/LoeOpenText.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tests/fuzz/FuzzText.h"

namespace {

void CheckText(const QString& text)
{
    CLoeOpenRequest request;
    request.side = QStringLiteral("untouched");
    if (!LoeOpenText::Parse(text, request)) {
        FUZZ_CHECK(request.side == QLatin1String("untouched") && request.symbols.isEmpty());
        return;
    }
    FUZZ_CHECK(LoeOpenText::IsSideText(request.side));
    FUZZ_CHECK(request.symbols.size() <= LoeOpenText::MaxSymbols);
    for (const QString& s : request.symbols) {
        FUZZ_CHECK(!s.isEmpty() && s.size() <= LoeOpenText::MaxSymbolLength);
        FUZZ_CHECK(std::none_of(s.begin(), s.end(), [](QChar c) { return c.isSpace() || c == u',' || c == u'\\'; }));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CheckBothTextForms(data, size, CheckText);
    return 0;
}
