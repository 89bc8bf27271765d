/*
 * Translates price words between the station's language, loaded from string resources, and the
 * fixed English used for orders. One table pairs each resource id with its English word, so
 * Offered and ToOrderText work from the same set; ToOrderType treats price types apart from it.
 */
#include "windows/futures/DomePriceWords.h"

#include <iterator>

#include "core/global/DisplayTexts.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "windows/futures/DomeIds.h"

namespace {
struct DomePriceWord {
    quint32 id;
    const char* english;
};
constexpr DomePriceWord kDomePriceWords[] = {{IDS_WORD_LAST_PAREN, "(Last)"},
                                             {IDS_WORD_BID_PAREN, "(Bid)"},
                                             {IDS_WORD_ASK_PAREN, "(Ask)"},
                                             {IDS_PRICE_MKT, "MKT"},
                                             {IDS_PRICE_MTL, "MTL"}};
} // namespace

// The result follows the table's order, not that of the allowed list.
QStringList DomePriceWords::Offered(const QStringList& allowed)
{
    QStringList words;
    for (const DomePriceWord& word : kDomePriceWords) {
        const QString shown = LoadResString(word.id);
        if (allowed.isEmpty() || allowed.contains(shown) || allowed.contains(QLatin1String(word.english)))
            words << shown;
    }
    return words;
}

// The match is exact, with case and spaces counting, unlike in ToOrderType.
QString DomePriceWords::ToOrderText(const QString& text)
{
    for (const DomePriceWord& word : kDomePriceWords)
        if (text == LoadResString(word.id)) return QString::fromLatin1(word.english);
    return text;
}

QString DomePriceWords::NoTypeText()
{
    return LoadResString(DomeIds::IdsDomeTypeNone);
}

QString DomePriceWords::NoTypeTextUpper()
{
    return LoadResString(IDS_WORD_NONE);
}

// The English literal is compared too, so "none" gives an empty type in any station language.
QString DomePriceWords::ToOrderType(const QString& shown)
{
    const QString t = shown.trimmed();
    for (const QString& none : {NoTypeText(), NoTypeTextUpper(), QStringLiteral("None")})
        if (t.compare(none, Qt::CaseInsensitive) == 0) return {};
    return PriceWordCode(t);
}
