// The wire number readers against the C library: Wire::ToInt, ToUInt and ToDouble (fast
// paths) and their general forms must read every text as atoi (saturating at the 32-bit
// limits), strtoul into 32 bits and atof do under the "C" locale. The C library reads up
// to the first zero byte; so do the readers.
#include <QByteArray>
#include <QString>
#include <cerrno>
#include <climits>
#include <cmath>
#include <locale.h>
#include <string>

#include "platform/WireFormat.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

locale_t CLocale()
{
    static const locale_t loc = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return loc;
}

bool IsCSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

qint32 ExpectedInt(const char* z)
{
    errno = 0;
    const long long v = strtoll_l(z, nullptr, 10, CLocale());
    return qint32(v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : v);
}

quint32 ExpectedUInt(const char* z)
{
    // strtoul of a 32-bit long: the magnitude saturates at UINT_MAX, a '-' negates modulo 2^32.
    const char* p = z;
    while (IsCSpace(*p))
        ++p;
    const bool neg = *p == '-';
    if (*p == '+' || *p == '-') ++p;
    if (*p < '0' || *p > '9') return 0; // strtoull would take a second sign
    errno = 0;
    const unsigned long long mag = strtoull_l(p, nullptr, 10, CLocale());
    if (errno == ERANGE || mag > UINT_MAX) return UINT_MAX;
    return neg ? 0u - quint32(mag) : quint32(mag);
}

bool SameDouble(double a, double b)
{
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b) && std::signbit(a) == std::signbit(b);
    return memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* text = reinterpret_cast<const char*>(data);
    const qsizetype len = qsizetype(size);
    const std::string z(text, strnlen(text, size));

    const qint32 i = ExpectedInt(z.c_str());
    FUZZ_CHECK(Wire::ToInt(text, len) == i);
    FUZZ_CHECK(Wire::ToIntAny(text, len) == i);
    const quint32 u = ExpectedUInt(z.c_str());
    FUZZ_CHECK(Wire::ToUInt(text, len) == u);
    FUZZ_CHECK(Wire::ToUIntAny(text, len) == u);
    const double d = strtod_l(z.c_str(), nullptr, CLocale());
    FUZZ_CHECK(SameDouble(Wire::ToDouble(text, len), d));
    FUZZ_CHECK(SameDouble(Wire::ToDoubleAny(text, len), d));

    // The QString forms read the Latin-1 bytes of the text.
    const QString s = QString::fromLatin1(text, len);
    FUZZ_CHECK(Wire::ToInt(s) == i);
    FUZZ_CHECK(SameDouble(Wire::ToDouble(s), d));
    const QByteArray b(text, len);
    FUZZ_CHECK(Wire::ToInt(b) == i && Wire::ToUInt(b) == u && SameDouble(Wire::ToDouble(b), d));
    return 0;
}
