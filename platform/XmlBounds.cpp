/*
 * Counts the attributes of each tag by counting opening quotes, without building anything from the
 * document. The byte overload first settles the encoding: text that can't be scanned byte by byte
 * is decoded and passed to the character overload, the rest is scanned as it is. Both end in
 * CScan::Within, which steps over comments, CDATA, processing instructions and declarations and
 * stops at the first tag over the limit.
 */
#include "platform/XmlBounds.h"

#include <QStringConverter>
#include <QStringDecoder>
#include <algorithm>
#include <type_traits>

namespace XmlBounds {
namespace {

// A cursor over bytes or UTF-16 units. i is the next position to look at and moves only forward,
// apart from the single steps back in SkipDeclaration.
template <class Char>
struct CScan {
    const Char* p;
    qsizetype n;
    qsizetype i = 0;

    // Goes through the unsigned type so that a byte such as 0xE9 becomes 0x00E9 and not the
    // sign-extended 0xFFE9.
    static char16_t At(Char c) { return char16_t(static_cast<std::make_unsigned_t<Char>>(c)); }
    bool StartsWith(const char* literal) const
    {
        qsizetype k = 0;
        for (; literal[k]; ++k)
            if (i + k >= n || At(p[i + k]) != char16_t(uchar(literal[k]))) return false;
        return true;
    }
    // Past the end of the literal, or to the end of the document.
    void SkipPast(const char* literal, qsizetype length)
    {
        // With no closing literal i runs to n, and the min keeps it there, so an unfinished
        // section ends the scan.
        while (i < n && !StartsWith(literal))
            ++i;
        i = std::min(n, i + length);
    }
    // A declaration ("<!DOCTYPE", "<!ELEMENT", ...): to its '>' outside quotes and brackets, its
    // comments and processing instructions passed over whole.
    void SkipDeclaration()
    {
        int brackets = 0;
        char16_t quote = 0;
        // Starts after "<!". The brackets hold a DOCTYPE's internal subset, whose inner
        // declarations have their own '>' that must not end the outer one.
        for (i += 2; i < n; ++i) {
            const char16_t c = At(p[i]);
            if (quote) {
                if (c == quote) quote = 0;
            } else if (StartsWith("<!--")) {
                SkipPast("-->", 3);
                // SkipPast already stands on the next character to read; the step back makes up
                // for the loop's ++i.
                --i;
            } else if (StartsWith("<?")) {
                SkipPast("?>", 2);
                --i;
            } else if (c == u'"' || c == u'\'') {
                quote = c;
            } else if (c == u'[') {
                ++brackets;
            } else if (c == u']') {
                --brackets;
            } else if (c == u'>' && brackets <= 0) {
                ++i;
                return;
            }
        }
    }
    bool Within(int maxAttributes)
    {
        while (i < n) {
            if (At(p[i]) != u'<') {
                ++i;
                continue;
            }
            if (StartsWith("<!--")) {
                SkipPast("-->", 3);
            } else if (StartsWith("<![CDATA[")) {
                SkipPast("]]>", 3);
            } else if (StartsWith("<?")) {
                SkipPast("?>", 2);
            } else if (StartsWith("<!")) {
                SkipDeclaration();
            } else {
                // A tag: each attribute holds one quoted value; no '<' or '>' stands outside one.
                int values = 0;
                char16_t quote = 0;
                for (++i; i < n; ++i) {
                    const char16_t c = At(p[i]);
                    if (quote) {
                        if (c == quote) quote = 0;
                    } else if (c == u'"' || c == u'\'') {
                        quote = c;
                        // Tested at the opening quote, so the scan ends without reading the rest
                        // of an oversized tag. In <a b="1" c='>'> the quoted '>' is passed over
                        // and values reaches 2: a limit of 2 passes, a limit of 1 fails.
                        if (++values > maxAttributes) return false;
                    } else if (c == u'>' || c == u'<') {
                        // A '<' isn't consumed here, so the outer loop takes it as the start of
                        // the next item.
                        break;
                    }
                }
                if (i < n && At(p[i]) == u'>') ++i;
            }
        }
        return true;
    }
};

} // namespace

bool AttributesWithin(QStringView document, int maxAttributes)
{
    CScan<char16_t> scan{document.utf16(), document.size()};
    return scan.Within(maxAttributes);
}

bool AttributesWithin(QByteArrayView document, int maxAttributes)
{
    // A document in an encoding whose characters are not single bytes for ASCII is decoded first:
    // a byte of another character could pass for a quote or a '>'.
    const auto encoding = QStringConverter::encodingForData(document, u'<');
    // In UTF-8 and Latin-1 the byte of a quote, '<' or '>' never belongs to another character, so
    // these need no decoding.
    if (encoding && *encoding != QStringConverter::Utf8 && *encoding != QStringConverter::Latin1) {
        QStringDecoder decode(*encoding);
        const QString text = decode(document);
        return AttributesWithin(QStringView(text), maxAttributes);
    }
    // The same for one the XML declaration names (the reader goes on in that encoding).
    if (document.startsWith("<?xml")) {
        const QByteArrayView head = document.first(std::min<qsizetype>(document.size(), 256));
        const qsizetype end = head.indexOf("?>"), at = head.indexOf("encoding");
        const qsizetype dq = at < 0 ? -1 : head.indexOf('"', at), sq = at < 0 ? -1 : head.indexOf('\'', at);
        // The nearer quote opens the value, and the same character must close it.
        const qsizetype open = dq < 0 ? sq : sq < 0 ? dq : std::min(dq, sq);
        const qsizetype close = open < 0 ? -1 : head.indexOf(head[open], open + 1);
        // Accepts only positions in the right order inside the declaration. For <?xml
        // version="1.0" encoding="windows-1252"?> at is 20, open 29, close 42 and end 43, so the
        // name is the 12 characters from 30.
        if (end > 0 && at > 0 && at < end && open > at && close > open && close < end) {
            const QByteArray name = head.sliced(open + 1, close - open - 1).toByteArray();
            QStringDecoder decode(name.constData());
            const auto named = QStringConverter::encodingForName(name.constData());
            // named is empty for an encoding Qt has no constant for; it then differs from both
            // values, and the text is decoded as long as the decoder is valid.
            if (decode.isValid() && named != QStringConverter::Utf8 && named != QStringConverter::Latin1) {
                const QString text = decode(document);
                return AttributesWithin(QStringView(text), maxAttributes);
            }
        }
    }
    CScan<char> scan{document.data(), document.size()};
    return scan.Within(maxAttributes);
}

QString TooManyAttributesWhy(int maxAttributes)
{
    return QStringLiteral("an element with more than %1 attributes").arg(maxAttributes);
}

} // namespace XmlBounds
