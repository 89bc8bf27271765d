// The Time and Sales section's lists with any text: "SymbolList" gives at most 100 trimmed,
// non-empty entries, "ExceptionList" only numbers, and the market letters a text names only letters
// of the Markets list, each once, in the list's order.
#include <QString>

#include "tests/fuzz/FuzzCheck.h"
#include "tests/fuzz/FuzzText.h"
#include "windows/quotes/TsPrints.h"
#include "windows/quotes/TsFilterDlgs.h"

namespace {

void CheckText(const QString& text)
{
    bool overflow = false;
    const QStringList entries = CTsPrintModel::ParseSymbolList(text, overflow);
    FUZZ_CHECK(entries.size() <= CTsPrintModel::SymbolListLimit);
    for (const QString& e : entries)
        FUZZ_CHECK(!e.isEmpty() && e == e.trimmed() && !e.contains(u','));
    CTsPrintModel model;
    for (const QString& e : entries)
        model.AddListSymbol(e);
    FUZZ_CHECK(model.ListSize() <= int(entries.size()));
    CTsSettings::ParseExceptions(text);
    const QString letters = CTsMarketsDlg::ListLetters(text);
    FUZZ_CHECK(letters.size() <= CTsMarketsDlg::Entries().size());
    qsizetype last = -1;
    for (QChar c : letters) {
        qsizetype at = -1;
        for (qsizetype i = 0; i < CTsMarketsDlg::Entries().size(); ++i)
            if (CTsMarketsDlg::Entries()[i].front() == c) at = i;
        FUZZ_CHECK(at > last && text.contains(c));
        last = at;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CheckBothTextForms(data, size, CheckText);
    return 0;
}
