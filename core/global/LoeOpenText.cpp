/*
 * Splits the opening text at its commas into a local request, checks side and position first and
 * then filters the symbols. The result is handed over in one assignment at the end, so a refused
 * text leaves the caller's request alone.
 */
#include "core/global/LoeOpenText.h"

#include <algorithm>
#include <cstdlib>

namespace LoeOpenText {

namespace {
const char16_t* const kLoeOpenSides[] = {u"BUY", u"SELL", u"SSHRT", u"BUY-", u"SELL+", u"SSHRT EX", u"BUY CVR"};

bool LoeOpenSymbolChar(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || QStringView(u"./-_+^$#*=:").contains(c);
}
} // namespace

bool IsSideText(const QString& side)
{
    return std::any_of(std::begin(kLoeOpenSides), std::end(kLoeOpenSides),
                       [&side](const char16_t* s) { return side == QStringView(s); });
}

bool Parse(const QString& text, CLoeOpenRequest& request)
{
    if (text.size() > MaxText) return false;
    const QStringList parts = text.split(u',');
    if (parts.size() < 3) return false;
    CLoeOpenRequest read;
    read.side = parts[0].trimmed().toUpper();
    if (!IsSideText(read.side)) return false;
    bool okX = false, okY = false;
    read.x = parts[1].trimmed().toInt(&okX);
    read.y = parts[2].trimmed().toInt(&okY);
    if (!okX || !okY) return false;
    // A place far off any screen is no place.
    if (std::abs(read.x) > 100000 || std::abs(read.y) > 100000) read.x = read.y = -1;
    // The cap counts accepted symbols, so dropped ones use up no place, and duplicates are kept.
    // "BUY,10,20,abc,,A B" yields just ABC: the empty part and the one with an inner space are
    // skipped.
    for (qsizetype i = 3; i < parts.size() && read.symbols.size() < MaxSymbols; ++i) {
        const QString sym = parts[i].trimmed().toUpper();
        if (sym.isEmpty() || sym.size() > MaxSymbolLength) continue;
        if (!std::all_of(sym.begin(), sym.end(), LoeOpenSymbolChar)) continue;
        read.symbols.append(sym);
    }
    request = read;
    return true;
}

} // namespace LoeOpenText
