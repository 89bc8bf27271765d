// The order-algorithm parameter record: its tag=value| text in the fixed tag order, the split
// over the two order texts, and reading the texts back.
#include <gtest/gtest.h>

#include "core/cache/OrderFix.h"

namespace {

QString AlgoParamText(const COrderFix& fix)
{
    // Both texts start empty and must stay fresh for each call: FormatTags leaves the second one
    // untouched when the first holds everything, so a reused string would add its old content to
    // the result.
    QString first, second;
    fix.FormatTags(first, second);
    return first + second;
}

} // namespace

TEST(AlgoParam, ResetRecordWritesNothing)
{
    COrderFix fix;
    fix.m_minQtyFirst = 3;
    fix.m_sendZeroOffset = true;
    fix.m_tracking = "5";
    fix.Reset();
    EXPECT_FALSE(fix.m_sendZeroOffset);
    // Both texts are seeded so that "written as empty" and "not written" can be told apart: the
    // first comes back blank, the second keeps "old".
    QString first = "old", second = "old";
    fix.FormatTags(first, second);
    EXPECT_EQ(first, "");
    EXPECT_EQ(second, "old");
}

TEST(AlgoParam, EachFieldItsTagAndFormat)
{
    // A case changes a single setting or a small group on a fresh record, so its text also proves
    // that the fields left alone write nothing. The setters capture nothing, which lets the
    // lambdas convert to plain function pointers.
    struct Case {
        const char* name;
        void (*set)(COrderFix&);
        const char* text;
    };
    // The rounding cases pin halves going away from zero. 12.5 and 0.125 are exact in binary, and
    // round-half-to-even would print 12 and 0.12. 1.255 is stored slightly below its decimal
    // value, so exact rounding would print 1.25 where 1.26 is wanted.
    const Case cases[] = {
        {"min qty first", [](COrderFix& f) { f.m_minQtyFirst = 25; }, "6019=25|"},
        {"negative quantity", [](COrderFix& f) { f.m_openQty = -4; }, "9310=-4|"},
        {"close qty", [](COrderFix& f) { f.m_closeQty = 1; }, "9311=1|"},
        {"cleanup qty", [](COrderFix& f) { f.m_cleanupQty = 2; }, "9313=2|"},
        {"post qty", [](COrderFix& f) { f.m_postQty = 3; }, "9144=3|"},
        {"refill qty", [](COrderFix& f) { f.m_refillQty = 4; }, "9116=4|"},
        {"block limit", [](COrderFix& f) { f.m_blockLimit = 5; }, "9117=5|"},
        {"I-would percent without decimals", [](COrderFix& f) { f.m_iWouldPct = 30; }, "6035=30|"},
        {"I-would percent rounds", [](COrderFix& f) { f.m_iWouldPct = 12.5; }, "6035=13|"},
        {"value A", [](COrderFix& f) { f.m_itgValueA = 0.125; }, "6040=0.13|"}, // nudged up
        {"value B", [](COrderFix& f) { f.m_itgValueB = -1.5; }, "6039=-1.50|"},
        {"reference price", [](COrderFix& f) { f.m_refPrice = 12.5; }, "9146=12.5000|"},
        {"IAL offset without the flag", [](COrderFix& f) { f.m_ialOffset = 1.25; }, ""},
        {"IAL offset 0 with the flag", [](COrderFix& f) { f.m_sendZeroOffset = true; }, "6028=0.00|"},
        {"IAL offset with the flag",
         [](COrderFix& f) {
             // The flag decides whether tag 6028 is written at all: 1.25 without it gives no text,
             // while 0 with it gives 0.00.
             f.m_sendZeroOffset = true;
             f.m_ialOffset = 1.255;
         },
         "6028=1.26|"},
        {"texts", [](COrderFix& f) { f.m_iWouldUnit = "SD"; }, "6033=SD|"},
        {"min qty and tracking",
         [](COrderFix& f) {
             f.m_minQtyFirst = 25;
             f.m_tracking = "5";
         },
         "6019=25|9145=5|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        COrderFix fix;
        c.set(fix);
        EXPECT_EQ(AlgoParamText(fix), QString::fromLatin1(c.text));
    }
}

TEST(AlgoParam, EveryFieldInTheFixedOrderAndBack)
{
    COrderFix fix;
    fix.m_sendZeroOffset = true;
    // The numeric fields take 1 to 12, each once, and the text fields differ among themselves, so
    // two fields swapped within either group would change the text.
    fix.m_minQtyFirst = 1;
    fix.m_openQty = 2;
    fix.m_closeQty = 3;
    fix.m_cleanupQty = 4;
    fix.m_postQty = 5;
    fix.m_refillQty = 6;
    fix.m_blockLimit = 7;
    fix.m_iWouldPct = 8;
    fix.m_ialOffset = 9;
    fix.m_itgValueA = 10;
    fix.m_itgValueB = 11;
    fix.m_refPrice = 12;
    fix.m_iWouldUnit = "4";
    fix.m_ialIndex = "-10";
    fix.m_ialStart = "-1";
    fix.m_ialOffsetUnit = "2";
    fix.m_dayChoice = "11";
    fix.m_riskChoice = "6";
    fix.m_neutrality = "1";
    fix.m_cleanupType = "3";
    fix.m_tracking = "24";
    const QString text = AlgoParamText(fix);
    // The order is not ascending by tag: 6040 comes before 6039, and 9146 before 6028. The whole
    // text is 169 characters, so the split at 250 plays no part here.
    EXPECT_EQ(text, "6019=1|9310=2|9311=3|9313=4|9144=5|9116=6|9117=7|6035=8|6040=10.00|6039=11.00|9146=12.0000|"
                    "6028=9.00|6033=4|6022=-10|6027=-1|6029=2|6021=11|6137=6|6037=1|9312=3|9145=24|");
    COrderFix back;
    EXPECT_TRUE(back.ParseTags(text));
    EXPECT_FALSE(back.m_sendZeroOffset); // reading leaves the flag
    // The flag is not part of the text. Without setting it here the second text would lack
    // 6028=9.00, although ParseTags has stored the 9.
    back.m_sendZeroOffset = true;
    EXPECT_EQ(AlgoParamText(back), text);
}

TEST(AlgoParam, LongTextSplitsOverTheTwoFields)
{
    COrderFix fix;
    // 5 characters of tag, 245 of value and the bar make 251, so only the bar spills over. The cut
    // falls at character 250 even inside a pair.
    fix.m_riskChoice = QString(251 - 6, u'r'); // "6137=" + value + "|" is 251 characters
    QString first, second;
    fix.FormatTags(first, second);
    EXPECT_EQ(first.size(), 250);
    EXPECT_EQ(second, "|");
    COrderFix back;
    // The texts have to be joined before reading: the first alone ends in a pair without its bar,
    // and such a pair is not read.
    back.ParseTags(first + second);
    EXPECT_EQ(back.m_riskChoice, fix.m_riskChoice);

    fix.m_riskChoice = QString(250 - 6, u'r'); // exactly 250: the second field is not touched
    second = "old";
    fix.FormatTags(first, second);
    EXPECT_EQ(first.size(), 250);
    EXPECT_EQ(second, "old");
}

TEST(AlgoParam, Reading)
{
    // A null unit means the text field is not checked in that case.
    struct Case {
        const char* name;
        QString text;
        qint32 minQtyFirst;
        double refPrice;
        const char* unit;
    };
    // A bar or a tilde closes a pair. In the 1023 case, 5 characters of tag, 1017 of value and the
    // bar fill the limit exactly, so the 6019 pair after it is lost.
    const Case cases[] = {
        {"unknown tags skipped", "6019=7|9999=x|6033=SD|", 7, -1, "SD"},
        {"a malformed pair ends the reading", "6019=7|6033|9146=2|", 7, -1, "old"},
        {"an empty value ends the reading", "6019=|6033=SD|", -1, -1, "old"},
        {"numbers as atoi and atof read them", "6019= 12abc|9146=1.5e1x|", 12, 15, "old"},
        {"no number reads 0", "6019=abc|9146=.|", 0, 0, "old"},
        {"a number beyond 32 bits", "6019=99999999999|", 2147483647, -1, "old"},
        {"not a finite number", "9146=nan|6035=inf|", -1, 0, "old"},
        {"a pair without its bar", "6019=7", -1, -1, "old"},
        {"tilde already", "6019=7~6033=$~", 7, -1, "$"},
        {"nothing beyond 1023 characters", "6033=" + QString(1017, u'u') + "|6019=5|", -1, -1, nullptr},
        {"a value of 1024 characters", "6019=8|6033=" + QString(1024, u'u') + "|", 8, -1, nullptr},
        {"a value of 1025 characters", "6033=" + QString(1025, u'u') + "|6019=5|", -1, -1, "old"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        COrderFix fix;
        // The starting values differ from what a failed number reads as, so -1 means "not read"
        // and 0 means "read, but no number".
        fix.m_minQtyFirst = -1;
        fix.m_refPrice = -1;
        fix.m_iWouldUnit = "old";
        fix.m_iWouldPct = 0;
        // The result is true even when a malformed pair stops the reading, so it does not tell a
        // caller that every pair was taken.
        EXPECT_TRUE(fix.ParseTags(c.text));
        EXPECT_EQ(fix.m_minQtyFirst, c.minQtyFirst);
        EXPECT_EQ(fix.m_refPrice, c.refPrice);
        EXPECT_EQ(fix.m_iWouldPct, 0);
        if (c.unit) { EXPECT_EQ(fix.m_iWouldUnit, QString::fromLatin1(c.unit)); }
    }
}
