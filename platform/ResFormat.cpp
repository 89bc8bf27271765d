/*
 * Expands a printf-style format by walking it once and taking arguments strictly left to right, so
 * a '*' width or precision uses up its argument before the value it shapes. ResFormatArgs parses
 * each conversion into a Conversion. Number then rebuilds a clean C format from it for CFormat,
 * while texts and characters are padded here without the C library. ResArg's Int, Double and Text
 * convert whatever the caller gave to what the conversion needs, so a mismatch of types never
 * reaches snprintf.
 */
#include "platform/ResFormat.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <locale.h>

#include "platform/WireFormat.h"

// Casting a double outside the 64-bit range is undefined in C++, so NaN and both limits are
// handled before the cast, which then drops the fraction: -3.7 gives -3.
qint64 ResArg::Int() const
{
    switch (m_kind) {
    case Kind::Double:
        if (std::isnan(m_double)) return 0;
        // The bound is 2^63, since the largest qint64 (2^63 - 1) has no exact double; the lower
        // limit -2^63 has one and passes to the cast.
        if (m_double >= 9223372036854775808.0) return std::numeric_limits<qint64>::max();
        if (m_double < -9223372036854775808.0) return std::numeric_limits<qint64>::min();
        return qint64(m_double);
    case Kind::Text: return 0;
    default: return m_int;
    }
}

double ResArg::Double() const
{
    switch (m_kind) {
    case Kind::Double: return m_double;
    case Kind::Text: return 0;
    // Unsigned values sit in the signed m_int with the same bits: 18446744073709551615 is held as
    // -1, and only the cast back to quint64 restores it.
    case Kind::UInt: return double(quint64(m_int));
    default: return double(m_int);
    }
}

// A text argument holds a pointer, not a copy, so the caller's string must live until this
// returns. At most one of the three pointers is set; a null char pointer gives an empty text.
QString ResArg::Text() const
{
    switch (m_kind) {
    case Kind::Text:
        if (m_text) return *m_text;
        if (m_latin) return QString::fromLatin1(m_latin);
        if (m_utf16) return QString::fromUtf16(m_utf16);
        return {};
    case Kind::Char: return QString(QChar(char16_t(m_int)));
    case Kind::Double: return Wire::FormatDoubleText(m_double, 10, 'g');
    case Kind::UInt: return QString::number(quint64(m_int));
    default: return QString::number(m_int);
    }
}

namespace {

struct Conversion {
    QString flags;
    // -1 means not given, which differs from 0: "%.0f" prints no decimals, "%f" the C library's
    // default of six.
    int width = -1;
    int precision = -1;
    enum Len { None, Hh, H, L, Ll } len = None;
    QChar conv;
};

// Pads with blanks only, also under the 0 flag, and never shortens a text longer than the width.
QString Pad(QString s, const Conversion& conv)
{
    if (conv.width > s.size()) {
        const QString fill(conv.width - s.size(), u' ');
        s = conv.flags.contains(u'-') ? s + fill : fill + s;
    }
    return s;
}

// Made once at the first call and kept for the whole run, as every CFormat call uses it.
locale_t CLocale()
{
    static const locale_t loc = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return loc;
}

// The C library's printf of one value under the "C" locale object (the thread's own
// locale is back afterwards). Bounded widths and precisions fit the area.
template <class T> QString CFormat(const QByteArray& format, T value)
{
    char buf[2 * kResFormatMaxWidth + 512];
    const locale_t old = uselocale(CLocale());
    const int n = snprintf(buf, sizeof buf, format.constData(), value);
    uselocale(old);
    // snprintf returns the length it wanted, which can exceed the buffer, so it is cut to what was
    // really stored; a negative result gives an empty text.
    return n > 0 ? QString::fromLatin1(buf, qMin(n, int(sizeof buf) - 1)) : QString();
}

QString Number(const Conversion& conv, const ResArg* arg)
{
    QByteArray f("%");
    f.append(conv.flags.toLatin1());
    if (conv.width >= 0) f.append(QByteArray::number(conv.width));
    if (conv.precision >= 0) f.append('.').append(QByteArray::number(conv.precision));
    const char c = char(conv.conv.unicode());
    if (c == 'd' || c == 'i') {
        // The value is cut to the size the length modifier names, then passed as 64 bits: "%hhd"
        // of 300 prints 44, "%d" of 4294967295 prints -1.
        qint64 v = arg ? arg->Int() : 0;
        switch (conv.len) {
        case Conversion::Hh: v = qint8(v); break;
        case Conversion::H: v = qint16(v); break;
        case Conversion::Ll: break;
        default: v = qint32(v); break;
        }
        f.append("lld");
        return CFormat(f, static_cast<long long>(v));
    }
    if (c == 'u' || c == 'x' || c == 'X' || c == 'o') {
        quint64 v = arg ? quint64(arg->Int()) : 0;
        switch (conv.len) {
        case Conversion::Hh: v = quint8(v); break;
        case Conversion::H: v = quint16(v); break;
        case Conversion::Ll: break;
        // Without this cut "%x" of -1 would print sixteen f digits instead of eight.
        default: v = quint32(v); break;
        }
        f.append("ll").append(c);
        return CFormat(f, static_cast<unsigned long long>(v));
    }
    // The length modifier is left out on purpose of the call: the value is a plain double, and an
    // 'L' would make snprintf read a long double.
    f.append(c);
    return CFormat(f, arg ? arg->Double() : 0.0);
}

} // namespace

QString ResFormatArgs(const QString& format, std::initializer_list<ResArg> args)
{
    QString out;
    out.reserve(format.size() + 16);
    const ResArg* next = args.begin();
    auto take = [&]() -> const ResArg* { return next != args.end() ? next++ : nullptr; };
    const qsizetype n = format.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar ch = format[i];
        if (ch != u'%') {
            out += ch;
            continue;
        }
        // start keeps the place of the '%', so an unfinished or unknown conversion can be copied
        // out as written.
        const qsizetype start = i++;
        Conversion conv;
        while (i < n && QStringView(u"-+ #0").contains(format[i]))
            conv.flags += format[i++];
        // A width or precision, bounded either way at kResFormatMaxWidth.
        auto readNumber = [&](int& target) {
            if (i < n && format[i] == u'*') {
                const ResArg* a = take();
                target = a ? int(qBound(qint64(-kResFormatMaxWidth), a->Int(), qint64(kResFormatMaxWidth))) : 0;
                ++i;
                return;
            }
            if (i >= n || !format[i].isDigit()) return;
            target = 0;
            // Bounding after every digit keeps target at 4096 or less, so a long run of digits
            // cannot overflow the int.
            while (i < n && format[i].isDigit())
                target = qMin(target * 10 + format[i++].digitValue(), kResFormatMaxWidth);
        };
        const bool starWidth = i < n && format[i] == u'*';
        readNumber(conv.width);
        if (starWidth && conv.width < 0) {
            conv.flags += u'-'; // a negative '*' width left-aligns
            conv.width = -conv.width;
        }
        if (i < n && format[i] == u'.') {
            ++i;
            // A point with no digits after it means precision 0; a negative one from '*' counts as
            // not given.
            conv.precision = 0;
            readNumber(conv.precision);
            if (conv.precision < 0) conv.precision = -1;
        }
        // The two-letter modifiers are tested before the one-letter ones; otherwise "hh" would be
        // read as "h" and the second h taken for the conversion.
        if (QStringView(format).mid(i, 3) == u"I64") {
            conv.len = Conversion::Ll;
            i += 3;
        } else if (i + 1 < n && format[i] == u'h' && format[i + 1] == u'h') {
            conv.len = Conversion::Hh;
            i += 2;
        } else if (i + 1 < n && format[i] == u'l' && format[i + 1] == u'l') {
            conv.len = Conversion::Ll;
            i += 2;
        } else if (i < n && format[i] == u'h') {
            conv.len = Conversion::H;
            ++i;
        } else if (i < n && (format[i] == u'l' || format[i] == u'L' || format[i] == u'w')) {
            conv.len = Conversion::L;
            ++i;
        }
        // The format ended inside a conversion: "100%" comes out as "100%".
        if (i >= n) {
            out += QStringView(format).mid(start);
            break;
        }
        conv.conv = format[i];
        switch (conv.conv.unicode()) {
        case u'%': out += u'%'; break;
        case u'd':
        case u'i':
        case u'u':
        case u'x':
        case u'X':
        case u'o':
        case u'f':
        case u'F':
        case u'e':
        case u'E':
        case u'g':
        case u'G':
        case u'a':
        case u'A': out += Number(conv, take()); break;
        case u'c':
        case u'C': {
            const ResArg* a = take();
            out += Pad(a ? QString(QChar(char16_t(a->Int()))) : QString(), conv);
            break;
        }
        case u's':
        case u'S': {
            const ResArg* a = take();
            QString s = a ? a->Text() : QString();
            // The cut comes before the padding: "%6.3s" of "abcdef" gives three blanks and "abc".
            if (conv.precision >= 0 && s.size() > conv.precision) s.truncate(conv.precision);
            out += Pad(s, conv);
            break;
        }
        // The argument is still used up, so the conversions after it keep their own.
        case u'n': take(); break; // never writes through an argument
        // An unknown conversion is copied as written and takes no argument for itself.
        default: out += QStringView(format).mid(start, i - start + 1); break;
        }
    }
    return out;
}
