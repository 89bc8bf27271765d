#include <gtest/gtest.h>

#include "platform/KeyState.h"
#include "protocol/texts/SmallUtils.h"

TEST(SmallUtils, TagValueFields)
{
    const struct {
        const char16_t* text;
        int result;
        int tag;
        const char* value;
    } cases[] = {
        {u"55=ABC~", 7, 55, "ABC"},     {u"55=ABC~6=X~", 7, 55, "ABC"},
        {u"123456=X~", 9, 123456, "X"}, {u"55=~", -1, 0, ""},
        {u"1234567=X~", -1, 0, ""},     {u"=X~", -1, 0, ""},
        {u"55=ABC", -1, 0, ""},         {u"", 0, 0, ""},
        {u"5a=X~", -1, 0, ""},          {u"55", -1, 0, ""},
        {u"7=a=b~", 6, 7, "a=b"},
    };
    for (const auto& c : cases) {
        int tag = 99;
        QString value = "junk";
        EXPECT_EQ(ParseTagValueField(QStringView(c.text), tag, value), c.result)
            << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(tag, c.tag);
        EXPECT_EQ(value, QString::fromLatin1(c.value));
    }
    // A zero character ends the text.
    const char16_t withNul[] = {u'5', u'=', u'A', 0, u'~', 0};
    int tag = 0;
    QString value;
    EXPECT_EQ(ParseTagValueField(QStringView(withNul, 5), tag, value), -1);
    EXPECT_EQ(ParseTagValueField(QStringView(withNul + 3, 2), tag, value), 0);
    // Value length limits, the default and others.
    const QString longest = "1=" + QString(1024, u'v') + "~";
    EXPECT_EQ(ParseTagValueField(longest, tag, value), 1027);
    EXPECT_EQ(ParseTagValueField("1=" + QString(1025, u'v') + "~", tag, value), -1);
    EXPECT_EQ(ParseTagValueField(u"1=abcd~", tag, value, 3), -1);
    EXPECT_EQ(ParseTagValueField(u"1=abc~", tag, value, 3), 6);
    // Walking a record.
    const QString record = "1=IBM~2=100~3=25.5~";
    QStringList values;
    for (qsizetype pos = 0;;) {
        const int n = ParseTagValueField(QStringView(record).mid(pos), tag, value);
        if (n <= 0) break;
        values << value;
        pos += n;
    }
    EXPECT_EQ(values, QStringList({"IBM", "100", "25.5"}));
}

TEST(SmallUtils, PriceOffsets)
{
    const struct {
        const char* text;
        const char* base;
        double offset;
    } parses[] = {{"(LAST) - .25", "(LAST)", -0.25}, {"(LAST) + .05", "(LAST)", 0.05}, {"LAST + 1", "LAST + 1", 0},
                  {"(LAST)", "(LAST)", 0},           {"(BID) +", "(BID)", 0},          {"(ASK) + 1.5", "(ASK)", 1.5}};
    for (const auto& c : parses) {
        QString base;
        double offset = 99;
        ParsePriceOffset(QString::fromLatin1(c.text), base, offset);
        EXPECT_EQ(base, QString::fromLatin1(c.base)) << c.text;
        EXPECT_DOUBLE_EQ(offset, c.offset) << c.text;
    }
    EXPECT_EQ(FormatPriceOffset("(BID)", 0.05), "(BID) + .05");
    EXPECT_EQ(FormatPriceOffset("(BID)", -1.5), "(BID) - 1.5");
    EXPECT_EQ(FormatPriceOffset("(BID)", 0.00000000001), "(BID)");
    QString base;
    double offset = 0;
    ParsePriceOffset(FormatPriceOffset("(LAST)", -0.25), base, offset);
    EXPECT_EQ(base, "(LAST)");
    EXPECT_DOUBLE_EQ(offset, -0.25);
}

TEST(SmallUtils, CommaLists)
{
    QStringList list{"stale"};
    SplitCommaList("A,,B,A,", list);
    EXPECT_EQ(list, QStringList({"A", "B"}));
    SplitCommaList("a,A, a", list);
    EXPECT_EQ(list, QStringList({"a", "A", " a"}));
    EXPECT_EQ(JoinCommaList({"A", "", "B", "C"}), "A,B,C");
    EXPECT_EQ(JoinCommaArray({}), "");
    EXPECT_TRUE(ArrayContainsText("B", {"A", "B"}));
    EXPECT_FALSE(ArrayContainsText("b", {"A", "B"}));
}

TEST(SmallUtils, ListedSymbolsAndVersions)
{
    for (const char* s : {"IBM", "BRK.A", "ABCp", "F", "AB/C", "XYZw"})
        EXPECT_TRUE(LooksLikeListedSymbol(s)) << s;
    for (const char* s : {"MSFT", "ibm", "EUR/USD", "", "A1", "AB-C"})
        EXPECT_FALSE(LooksLikeListedSymbol(s)) << s;
    EXPECT_EQ(ParseVersionNumber("7.3.1.4"), 7030104);
    EXPECT_EQ(ParseVersionNumber("7.3.1"), 7030100);
    EXPECT_EQ(ParseVersionNumber("7.3"), 0);
    EXPECT_EQ(ParseVersionNumber("x.3.1"), 0);
    EXPECT_EQ(ParseVersionNumber("10.0.12.99"), 10001299);
    EXPECT_LT(ParseVersionNumber("7.3.1.4"), ParseVersionNumber("7.10.0.0"));
}

TEST(SmallUtils, OptionDescriptions)
{
    EXPECT_EQ(FormatOptionSymbolText("XYZ", "20240119", 150, u'C', "XYZ240119C150"), "XYZ JAN-24 150 CALL");
    EXPECT_EQ(FormatOptionSymbolText("XYZ", "20251219", 42.5, u'P', "S"), "XYZ DEC-25 42.5 PUT");
    EXPECT_EQ(FormatOptionSymbolText("", "20240119", 150, u'C', "SYM"), "SYM");
    EXPECT_EQ(FormatOptionSymbolText("XYZ", "20240119", 150, 0, "SYM"), "SYM");
    EXPECT_EQ(FormatOptionSymbolText("XYZ", "2024011", 150, u'C', "SYM"), "???");
    EXPECT_EQ(FormatOptionSymbolText("XYZ", "20241319", 150, u'C', "SYM"), "???");
    EXPECT_EQ(FormatOptionSymbolText("XYZ", "2024A119", 150, u'C', "SYM"), "???");
}

TEST(SmallUtils, SaleFees)
{
    const struct {
        char16_t side;
        qint32 qty;
        double price, rate, fee;
    } cases[] = {
        {u'S', 1000, 25, 22.9, 0.58}, {u'T', 1000, 25, 22.9, 0.58}, {u'S', 1000, 25, 0, 0},   {u'M', 1000, 25, 22.9, 0},
        {u'B', 1000, 25, 22.9, 0},    {u'C', 1000, 25, 22.9, 0},    {u'S', 1, 1, 22.9, 0.01}, {u'S', 100, 10, 10, 0.01},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(ComputeSaleFee(c.side, c.qty, c.price, c.rate), c.fee) << c.qty;
    EXPECT_EQ(FormatIntText(-42), "-42");
}
