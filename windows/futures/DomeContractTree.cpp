/*
 * Turns a list of futures contracts into sorted tree paths. Paths works on each contract in turn:
 * RootOf cuts the root off the symbol, ContractLabel builds the leaf text, and both join market,
 * category and root name with '|'. A sort key made from the finished entry then puts the paths in
 * order. Nothing is kept between calls.
 */
#include "windows/futures/DomeContractTree.h"

#include <algorithm>

#include "platform/ResourceIds.h"
#include "platform/WindowMessages.h"
#include "platform/Resources.h"

namespace {

constexpr char16_t kTreeMonthCodes[] = u"FGHJKMNQUVXZ";

// Counts from zero: 'F' gives 0, 'Z' gives 11, and a letter that is no month code gives -1, which
// callers must test before using it as an offset.
int TreeMonthIndex(QChar letter)
{
    for (int i = 0; i < 12; ++i)
        if (letter == QChar(kTreeMonthCodes[i])) return i;
    return -1;
}

QString TreeMonthName(QChar letter)
{
    const int month = TreeMonthIndex(letter);
    return month < 0 ? QStringLiteral("???") : LoadResString(IDS_MONTH_JAN + UINT(month));
}

// The contract without its market suffix.
QString TreeBareSymbol(const QString& symbol)
{
    return symbol.section(QLatin1Char('.'), 0, 0);
}

} // namespace

QString DomeContractTree::RootOf(const QString& symbol)
{
    const QString bare = TreeBareSymbol(symbol);
    // For "ESZ6" the count stops at 3, the last letter 'Z' is a month code, and the root is the
    // two letters before it, "ES". A symbol with no digit after its letters gives an empty root.
    qsizetype letters = 0;
    while (letters < bare.size() && bare[letters].isLetter()) ++letters;
    // Letters, then the month code's year digits.
    if (letters < 2 || letters == bare.size() || TreeMonthIndex(bare[letters - 1]) < 0) return {};
    return bare.left(letters - 1);
}

QString DomeContractTree::ContractLabel(const Contract& contract)
{
    const QString bare = TreeBareSymbol(contract.symbol);
    const QString root = RootOf(contract.symbol);
    const QString rest = bare.mid(root.size()); // month code and year, twice for a spread
    // "Dec, 2026 [ESZ6]": the (first) month's name and the year; the symbol names a spread's second month.
    const QString month = TreeMonthName(rest.isEmpty() ? QChar() : rest[0]);
    // A two-digit "26" becomes "2026"; a longer text stays as it is, and an empty one drops the
    // comma too.
    const QString full = contract.year.size() == 2 ? QStringLiteral("20") + contract.year : contract.year;
    const QString year = full.isEmpty() ? QString() : QStringLiteral(", ") + full;
    return QStringLiteral("%1%2 [%3]").arg(month, year, contract.symbol);
}

std::vector<DomeContractTree::Entry> DomeContractTree::Paths(const std::vector<Contract>& contracts)
{
    std::vector<Entry> entries;
    for (const Contract& contract : contracts) {
        const QString root = RootOf(contract.symbol);
        // A contract without a root gets no entry, so the result can be shorter than the input.
        if (root.isEmpty()) continue;
        const qsizetype dot = contract.symbol.indexOf(QLatin1Char('.'));
        const QString market = dot < 0 ? QStringLiteral("US") : contract.symbol.right(2);
        const QString category = contract.category.isEmpty() ? QStringLiteral("Futures") : contract.category;
        const QString name = contract.name.isEmpty() ? root : contract.name;
        // A '|' of a record's text would add a level.
        const auto part = [](QString text) { return text.replace(QLatin1Char('|'), QLatin1Char('/')); };
        entries.push_back({QStringLiteral("%1|%2|%3 [%4]|%5").arg(part(market), part(category), part(name), root,
                                                                   part(ContractLabel(contract))),
                           contract.symbol});
    }
    // Roots by name, each root's contracts by year and month.
    const auto key = [](const Entry& e) {
        const QString rootPath = e.path.section(QLatin1Char('|'), 0, 2);
        const QString bare = TreeBareSymbol(e.symbol);
        const QString rest = bare.mid(RootOf(e.symbol).size());
        qsizetype digits = 1;
        while (digits < rest.size() && rest[digits].isDigit()) ++digits;
        // "ESZ6" gives year "06" and month 11, so its key ends "|0611|ESZ6"; "CLF27G27" stops at
        // the second month letter and gives "|2700|CLF27G27". The padding makes the text
        // comparison follow the numbers.
        const QString year = rest.mid(1, digits - 1).rightJustified(2, QLatin1Char('0'));
        const int month = rest.isEmpty() ? 0 : TreeMonthIndex(rest[0]);
        return QStringLiteral("%1|%2%3|%4").arg(rootPath, year).arg(month, 2, 10, QLatin1Char('0')).arg(e.symbol);
    };
    std::sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) { return key(a) < key(b); });
    return entries;
}
