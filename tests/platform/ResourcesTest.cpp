#include <gtest/gtest.h>

#include <QFile>
#include <climits>
#include <cmath>
#include <QTemporaryDir>

#include "platform/ResFormat.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"

namespace {
QString Bundle(const char* name)
{
    return QStringLiteral(ORVIX_BINARY_DIR "/") + QString::fromLatin1(name);
}

class ResourcesTest : public ::testing::Test {
protected:
    void TearDown() override { UnloadResourceLibrary(); }
};
} // namespace

TEST_F(ResourcesTest, BothLanguages)
{
    const struct {
        quint32 id;
        const char* eng;
        const char* chi;
    } cases[] = {
        {IDS_SIDE_BUY, "BUY", "买入"},
        {IDS_SIDE_SHORT_EXEMPT, "SSHRT EX", "豁免卖空"},
        {IDS_PRICE_MKT_CLO, "MKT CLO", "收盘市价"},
        {IDS_EXEC_SIDE_BOT_COVER, "BOT CVR", "已买入平仓"},
        {IDS_PEG_MID_MARKET, "Mid Market", "中间价"},
    };
    EXPECT_FALSE(IsResourceLibraryLoaded());
    EXPECT_EQ(LoadResString(IDS_SIDE_BUY), "");
    ASSERT_TRUE(LoadResourceLibrary(Bundle("OrvixRes_ENG")));
    for (const auto& c : cases)
        EXPECT_EQ(LoadResString(c.id), QString::fromUtf8(c.eng));
    ASSERT_TRUE(LoadResourceLibrary(Bundle("OrvixRes_CHI")));
    for (const auto& c : cases)
        EXPECT_EQ(LoadResString(c.id), QString::fromUtf8(c.chi));
    EXPECT_EQ(LoadResString(1), "");
    // Both bundles hold the same ids.
    CResourceBundle eng, chi;
    ASSERT_TRUE(eng.Load(Bundle("OrvixRes_ENG")));
    ASSERT_TRUE(chi.Load(Bundle("OrvixRes_CHI")));
    EXPECT_EQ(eng.Count(), chi.Count());
    EXPECT_EQ(eng.Count(), 23);
}

TEST_F(ResourcesTest, LongAndMissingStrings)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("bundle");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(CResourceBundle::Build({{{ResTypes::String, 7}, CResourceBundle::StringData(QString(600, u'a'))},
                                    {{ResTypes::Dialog, 8}, QByteArray("dialog")}}));
    f.close();
    ASSERT_TRUE(LoadResourceLibrary(path));
    EXPECT_EQ(LoadResString(7), QString(511, u'a'));
    EXPECT_EQ(LoadResString(8), ""); // another type under that id
    EXPECT_EQ(CurrentResourceLibrary()->Find(ResTypes::Dialog, 8), QByteArrayView("dialog"));
}

TEST_F(ResourcesTest, DamagedBundlesAreRefused)
{
    QByteArray good = CResourceBundle::Build({{{ResTypes::String, 1}, CResourceBundle::StringData("x")}});
    QByteArray badOffset = good;
    badOffset[12 + 8] = char(0x7F); // data offset far outside the file
    const QByteArray cases[] = {QByteArray(), QByteArray("ORVXRES1"), good.left(20), badOffset,
                                QByteArray("ORVXRES1\xFF\xFF\xFF\xFF")};
    for (const QByteArray& data : cases) {
        CResourceBundle b;
        EXPECT_FALSE(b.LoadFromData(data));
        EXPECT_TRUE(b.Find(ResTypes::String, 1).isNull());
    }
    CResourceBundle b;
    EXPECT_TRUE(b.LoadFromData(good));
    EXPECT_EQ(b.FindString(1), "x");
    EXPECT_FALSE(LoadResourceLibrary(QStringLiteral("/nonexistent/OrvixRes_ENG")));
    EXPECT_FALSE(IsResourceLibraryLoaded());
}

TEST(ResFormat, Conversions)
{
    const QString name = QStringLiteral("Zoë");
    EXPECT_EQ(ResFormat("Resource DLL load failed with error %d:\n%s", 126, name),
              QString::fromUtf8("Resource DLL load failed with error 126:\nZoë"));
    EXPECT_EQ(ResFormat("%u %hu %ld %x %X %o", 7u, 70000, -5L, 255, 255, 8), "7 4464 -5 ff FF 10");
    EXPECT_EQ(ResFormat("%.2f|%lf|%.10lg|%e", 1.005, 2.5, 0.1, 12345.0), "1.00|2.500000|0.1|1.234500e+04");
    EXPECT_EQ(ResFormat("%c%c %%", 'A', u'é'), QString::fromUtf8("Aé %"));
    EXPECT_EQ(ResFormat("[%5s][%-5s][%.2s][%05d][%+d][%*d]", "ab", "ab", "abc", 42, 3, 4, 7),
              "[   ab][ab   ][ab][00042][+3][   7]");
    EXPECT_EQ(ResFormat("%I64d %lld", qint64(1) << 40, -(qint64(1) << 40)), "1099511627776 -1099511627776");
    EXPECT_EQ(ResFormat("%d", qint64(1) << 32), "0"); // "%d" takes 32 bits
    EXPECT_EQ(ResFormat("%s and %d", 5), "5 and 0");  // missing argument
    EXPECT_EQ(ResFormat("%d%%%", 1), "1%%");
    EXPECT_EQ(ResFormat("%q"), "%q");
    EXPECT_EQ(ResFormat("[%*d][%*s]", -3, 1, -1, "ab"), "[1  ][ab]");
    EXPECT_EQ(ResFormat("%n%s", 1, "x"), "x");
}

TEST(ResFormat, WidthsAndPrecisionsAreBounded)
{
    // Written or given through '*', a width or precision above the bound counts as the bound.
    const QString pad = QString(kResFormatMaxWidth - 1, u' ') + u'7';
    EXPECT_EQ(ResFormat("%*d", 1 << 30, 7), pad);
    EXPECT_EQ(ResFormat("%99999999d", 7), pad);
    EXPECT_EQ(ResFormat("%*d", INT_MIN, 7), u'7' + QString(kResFormatMaxWidth - 1, u' ')); // left-aligned
    EXPECT_EQ(ResFormat("%.*f", 1 << 30, 1.0).size(), 2 + kResFormatMaxWidth);
    EXPECT_EQ(ResFormat("%.*s|", 1 << 30, "ab"), "ab|");
    EXPECT_EQ(ResFormat("%.*d", -5, 3), "3"); // a negative precision is none
}

TEST(ResFormat, DoublesGivenToIntegerConversions)
{
    // The integer part, saturated at the 64-bit limits; NaN is 0.
    EXPECT_EQ(ResFormat("%lld %lld %lld", 1e300, -1e300, 2.9), "9223372036854775807 -9223372036854775808 2");
    EXPECT_EQ(ResFormat("%d %x", 1e300, -1e30), "-1 0"); // the low 32 bits of the saturated value
    EXPECT_EQ(ResFormat("%d|%c|", std::nan(""), std::nan("")), QString("0|") + QChar(0) + "|");
    EXPECT_EQ(ResFormat("%*d", 1e20, 5), QString(kResFormatMaxWidth - 1, u' ') + u'5');
}

TEST(ResFormat, NumbersAsTheCLibraryWritesThem)
{
    EXPECT_EQ(ResFormat("%#.3g|%#x|%#o|%+.1e|%a", 0.025, 255, 8, 12345.0, 1.0), "0.0250|0xff|010|+1.2e+04|0x1p+0");
    EXPECT_EQ(ResFormat("% 05d|%-6.2f|", 42, 3.14159), " 0042|3.14  |");
}
