// The resource formatter with any format and any arguments. Its output is bounded: every
// conversion writes at most its bounded width, its bounded precision's digits or its text.
// A format that is one number conversion prints as the C library's snprintf does.
#include <QByteArray>
#include <QString>
#include <cmath>
#include <locale.h>
#include <vector>

#include "platform/ResFormat.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

// One argument of each kind from the input; texts are kept in texts (stable storage).
ResArg MakeArg(FuzzInput& in, std::vector<QString>& texts, std::vector<QByteArray>& latin)
{
    switch (in.Byte() % 8) {
    case 0: return ResArg(int(in.U32()));
    case 1: return ResArg(static_cast<long long>(in.U64()));
    case 2: return ResArg(static_cast<unsigned long long>(in.U64()));
    case 3: return ResArg(in.Double());
    case 4: return ResArg(char16_t(in.U16()));
    case 5: return ResArg(char(in.Byte()));
    case 6: {
        size_t n;
        const char* p = in.Take(in.Byte(), n);
        texts.push_back(QString::fromUtf8(p, qsizetype(n)));
        return ResArg(texts.back());
    }
    default: {
        size_t n;
        const char* p = in.Take(in.Byte() % 32, n);
        latin.emplace_back(p, qsizetype(n)); // zero-terminated by QByteArray
        return ResArg(latin.back().constData());
    }
    }
}

QString Format(const QString& f, const std::vector<ResArg>& a)
{
    switch (a.size()) {
    case 0: return ResFormatArgs(f, {});
    case 1: return ResFormatArgs(f, {a[0]});
    case 2: return ResFormatArgs(f, {a[0], a[1]});
    case 3: return ResFormatArgs(f, {a[0], a[1], a[2]});
    case 4: return ResFormatArgs(f, {a[0], a[1], a[2], a[3]});
    default: return ResFormatArgs(f, {a[0], a[1], a[2], a[3], a[4]});
    }
}

// "%[flags][width][.precision]conv" alone, conv a number conversion other than 'a'/'A'
// (whose digits are the library's own choice), width and precision within the bound;
// null otherwise.
QByteArray SingleNumberConversion(const QString& f, char& conv)
{
    const QByteArray b = f.toLatin1();
    if (b.size() < 2 || b.size() > 24 || b[0] != '%' || QString::fromLatin1(b) != f) return {};
    qsizetype i = 1;
    while (i < b.size() && strchr("-+ #0", b[i]) && b[i] != 0)
        ++i;
    auto number = [&] {
        qint64 v = 0;
        while (i < b.size() && b[i] >= '0' && b[i] <= '9')
            v = qMin<qint64>(v * 10 + (b[i++] - '0'), 1 << 30);
        return v;
    };
    if (number() > 4096) return {};
    if (i < b.size() && b[i] == '.') {
        ++i;
        if (number() > 4096) return {};
    }
    if (i != b.size() - 1 || b[i] == 0 || !strchr("diuxXofFeEgG", b[i])) return {};
    conv = b[i];
    return b;
}

locale_t CLocale()
{
    static const locale_t loc = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return loc;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in(data, size);
    std::vector<QString> texts;
    std::vector<QByteArray> latin;
    texts.reserve(8);
    latin.reserve(8);
    std::vector<ResArg> args;
    const int count = in.Byte() % 6;
    for (int i = 0; i < count; ++i)
        args.push_back(MakeArg(in, texts, latin));
    size_t n;
    const char* rest = in.Take(in.Left(), n);
    const QString format = QString::fromUtf8(rest, qsizetype(n));

    const QString out = Format(format, args);

    qsizetype textLen = 0;
    for (const QString& t : texts)
        textLen += t.size();
    for (const QByteArray& t : latin)
        textLen += t.size();
    // A conversion writes at most its width, or its digits (a double's 309 whole digits and
    // a bounded precision of fraction digits, sign and exponent), or a text.
    const qsizetype most = 2 * 4096 + 400 + textLen;
    FUZZ_CHECK(out.size() <= format.size() + format.count(u'%') * most);

    char conv = 0;
    const QByteArray conversion = SingleNumberConversion(format, conv);
    if (!conversion.isNull() && !args.empty() && texts.empty() && latin.empty()) {
        const ResArg& a = args[0];
        char buf[16384];
        const locale_t old = uselocale(CLocale());
        int w;
        if (conv == 'd' || conv == 'i')
            w = snprintf(buf, sizeof buf, (conversion.chopped(1) + "lld").constData(),
                         static_cast<long long>(qint32(a.Int())));
        else if (strchr("uxXo", conv))
            w = snprintf(buf, sizeof buf, (conversion.chopped(1) + "ll" + conv).constData(),
                         static_cast<unsigned long long>(quint32(a.Int())));
        else
            w = snprintf(buf, sizeof buf, conversion.constData(), a.Double());
        uselocale(old);
        if (w >= 0 && w < int(sizeof buf)) {
            if (out != QString::fromLatin1(buf, w))
                fprintf(stderr, "format \"%s\": \"%s\" where the C library gives \"%s\"\n", conversion.constData(),
                        out.toLatin1().constData(), buf);
            FUZZ_CHECK(out == QString::fromLatin1(buf, w));
        }
    }
    return 0;
}
