/*
 * Checks that Wire formats and reads numbers as the C library does under the "C" locale, whatever
 * locale the user has set. Expected values come from snprintf, atof, atoi, strtod and strtoul, or
 * are written out where a fixed result is wanted. The C library calls that depend on the decimal
 * point run while a CLibraryInC object holds the calling thread in the "C" locale. The last test
 * changes the locale of the whole process instead, and puts it back when it ends.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale.h>
#include <string>
#include <thread>

#include "platform/WireFormat.h"

namespace {

// The C library as the oracle, under the "C" locale whatever the environment's (the thread's
// own locale comes back when the scope ends).
class CLibraryInC {
public:
    // Members are initialised in the order of their declaration, so m_c must stay declared before
    // m_old: uselocale installs m_c and returns the locale that was in force.
    CLibraryInC() : m_c(newlocale(LC_ALL_MASK, "C", locale_t(nullptr))), m_old(uselocale(m_c)) {}
    ~CLibraryInC()
    {
        // The old locale goes back first, since a locale must not be freed while the thread still
        // uses it.
        uselocale(m_old);
        freelocale(m_c);
    }
    // A copy would free the same locale twice.
    CLibraryInC(const CLibraryInC&) = delete;
    CLibraryInC& operator=(const CLibraryInC&) = delete;

private:
    locale_t m_c;
    locale_t m_old;
};

QByteArray CFormat(const char* fmt, double v)
{
    const CLibraryInC c;
    // Large enough for the longest case: DBL_MAX with 15 decimals takes 309 digits, the point and
    // the decimals, 325 characters.
    char buf[512];
    snprintf(buf, sizeof buf, fmt, v);
    return buf;
}

// A user locale whose decimal separator is ',' (when the machine has one).
bool SwitchToCommaLocale()
{
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE", "C.UTF-8"}) {
        if (setlocale(LC_ALL, name)) {
            if (*localeconv()->decimal_point == ',') return true;
        }
    }
    // Undoes a locale that was set on the way but has no decimal comma.
    setlocale(LC_ALL, "C");
    return false;
}

const double kDoubles[] = {0.1,     1.5,      -1.5,   12.3456, 1e-15,   123456789012.0, 1e21,  -0.000123,
                           2.0 / 3, 99999.99, 1e-300, 1e300,   DBL_MAX, 0.5,            100.0, 1234567890.5};

} // namespace

TEST(WireFormat, DoublesMatchTheCLibrary)
{
    for (int precision : {6, 10, 12, 15}) {
        for (double v : kDoubles) {
            // The precision also decides the notation: 123456789012 prints as 1.23457e+11 with 6
            // digits, but in full with 12.
            const QByteArray fmt = "%." + QByteArray::number(precision) + "lg";
            EXPECT_EQ(Wire::FormatDouble(v, precision), CFormat(fmt.constData(), v)) << v;
            const QByteArray ffmt = "%." + QByteArray::number(precision) + "lf";
            EXPECT_EQ(Wire::FormatDouble(v, precision, 'f'), CFormat(ffmt.constData(), v)) << v;
        }
    }
    EXPECT_EQ(Wire::FormatDouble(0.1 + 1e-15, 10), "0.1");
    EXPECT_EQ(Wire::FormatDouble(1.5 + 1e-15, 10), "1.5");
}

TEST(WireFormat, Integers)
{
    QByteArray out;
    Wire::AppendInt(out, INT_MIN);
    out += ' ';
    Wire::AppendUInt(out, UINT_MAX);
    out += ' ';
    Wire::AppendZeroPadded(out, 11, 6);
    out += ' ';
    // The width is a minimum, so seven digits are not cut to six. For -5 the sign counts towards
    // the width of 4, giving -005.
    Wire::AppendZeroPadded(out, 1234567, 6);
    out += ' ';
    Wire::AppendZeroPadded(out, -5, 4);
    EXPECT_EQ(out, "-2147483648 4294967295 000011 1234567 -005");
}

TEST(WireFormat, ReadingMatchesAtoiAndAtof)
{
    struct Case {
        const char* text;
        int i;
    } ints[] = {
        {"42", 42}, {"  -17x", -17}, {"+8", 8}, {"abc", 0}, {"", 0}, {"2147483647", INT_MAX},
        {"2147483648", INT_MAX}, {"-2147483649", INT_MIN}, {"99999999999999999999", INT_MAX}, {"0012", 12},
    };
    for (const auto& c : ints) EXPECT_EQ(Wire::ToInt(c.text, qsizetype(strlen(c.text))), c.i) << c.text;

    const char* doubles[] = {"1.5", "  -2.25e3xyz", "0x1p4", "inf", "-nan", ".5", "1e400", "1e-400", "abc", "",
                             "12.3456", "1,5", "+3"};
    const CLibraryInC c;
    for (const char* d : doubles) {
        const double expected = atof(d);
        const double got = Wire::ToDouble(d, qsizetype(strlen(d)));
        // NaN is unequal even to itself, so it needs a check of its own.
        if (std::isnan(expected)) EXPECT_TRUE(std::isnan(got)) << d;
        else EXPECT_EQ(got, expected) << d;
    }
    // Plain decimals of every length and scale, read bit for bit as strtod reads them.
    quint64 bits = 0x2545F4914F6CDD1Dull;
    for (int i = 0; i < 50000; ++i) {
        // Xorshift steps from a fixed seed give the same texts on each run, so a failure can be
        // repeated.
        bits ^= bits << 13;
        bits ^= bits >> 7;
        bits ^= bits << 17;
        const int digits = 1 + int(bits % 17);
        QByteArray t = QByteArray::number(bits >> 8).left(digits);
        // Ranges from 0 to digits, where digits means no point. For "123", 0 gives ".123", 1 gives
        // "1.23" and 3 leaves "123".
        const int point = int((bits >> 3) % (digits + 1));
        if (point < digits) t.insert(point, '.');
        if (bits & 4) t.prepend('-');
        const double expected = strtod(t.constData(), nullptr);
        const double got = Wire::ToDouble(t.constData(), t.size());
        ASSERT_EQ(memcmp(&got, &expected, sizeof got), 0) << t.constData();
        if (digits <= 9) { // longer ones overflow, which the table above covers
            ASSERT_EQ(Wire::ToInt(t.constData(), t.size()), atoi(t.constData())) << t.constData();
            // A minus sign wraps around in the unsigned type, so "-1" becomes 4294967295. A value
            // too large is clamped instead, as the checks after the loop show.
            ASSERT_EQ(Wire::ToUInt(t.constData(), t.size()), quint32(strtoul(t.constData(), nullptr, 10)))
                << t.constData();
        }
    }
    EXPECT_EQ(Wire::ToInt("-", 1), 0);
    EXPECT_EQ(Wire::ToDouble("-0", 2), 0.0);
    // -0.0 equals 0.0 in a comparison; only the sign bit tells them apart.
    EXPECT_TRUE(std::signbit(Wire::ToDouble("-0", 2)));
    EXPECT_EQ(Wire::ToDouble("5.", 2), 5.0);
    EXPECT_EQ(Wire::ToUInt("-1", 2), 4294967295u);
    EXPECT_EQ(Wire::ToUInt("4294967296", 10), 4294967295u);
    EXPECT_EQ(Wire::ToUInt("3000000000", 10), 3000000000u);
}

TEST(WireFormat, DoublesReadAsAtofForAnyText)
{
    auto same = [](const QByteArray& t) {
        const CLibraryInC c;
        const double expected = atof(t.constData());
        const double got = Wire::ToDouble(t.constData(), t.size());
        EXPECT_EQ(memcmp(&got, &expected, sizeof got), 0) << t.left(40).constData() << " reads " << got;
    };
    // One sign only.
    for (const char* t : {"--3", "+-3", "-+3", "++3", "--inf", " -+nan", "--0x10", "- 3"})
        same(t);
    EXPECT_EQ(Wire::ToDouble("--3", 3), 0.0);
    // A text of any length goes whole to the C library when it decides.
    const QByteArray zeros(600, '0');
    // The first text is 10^600 times 10^-1000, which underflows to 0. Cut off before its exponent,
    // it would read as infinity.
    for (const QByteArray& t : {"1" + zeros + "e-1000", "1" + zeros, "0x" + zeros + "1p-4", "-9" + zeros})
        same(t);
    EXPECT_EQ(Wire::ToDouble("1" + zeros + "e-1000"), 0.0);
}

TEST(WireFormat, UnaffectedByTheUserLocale)
{
    struct Restore {
        // Copied into a string because a later setlocale may overwrite the text it returned.
        std::string locale = setlocale(LC_ALL, nullptr);
        ~Restore() { setlocale(LC_ALL, locale.c_str()); }
    } restore;
    if (!SwitchToCommaLocale()) GTEST_SKIP() << "no locale with a decimal comma on this machine";
    EXPECT_EQ(Wire::FormatDouble(1.5, 10), "1.5");
    EXPECT_EQ(Wire::ToDouble("1.5", 3), 1.5);
    // A new thread starts under the process-wide locale, so it sees the decimal comma too.
    std::thread other([] { EXPECT_EQ(Wire::FormatDouble(2.25, 10), "2.25"); });
    other.join();
    EXPECT_EQ(*localeconv()->decimal_point, ','); // the user's locale is untouched
}
