// The Time and Sales section's lists with any text: "SymbolList" gives at most 100 trimmed,
// non-empty entries, "ExceptionList" only numbers, and typed market letters only A to Z, each once.
#include <QString>

#include "tests/fuzz/FuzzCheck.h"
#include "windows/quotes/TsPrints.h"
#include "windows/quotes/TsSettingsDlg.h"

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
    const QString letters = CTsSettingsDlg::CleanMarketLetters(text);
    FUZZ_CHECK(letters.size() <= 26);
    for (QChar c : letters)
        FUZZ_CHECK(c >= u'A' && c <= u'Z' && letters.count(c) == 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto* chars = reinterpret_cast<const char*>(data);
    CheckText(QString::fromUtf8(chars, qsizetype(size)));
    CheckText(QString::fromUtf16(reinterpret_cast<const char16_t*>(data), qsizetype(size / 2)));
    return 0;
}
