// The strategy defaults record: its text form, the built-in records read back unchanged,
// and a line that stays whole however long the trader's texts.
#include <gtest/gtest.h>

#include "core/cache/AlgoStrat.h"
#include "protocol/texts/DateTexts.h"

namespace {

QString RoundTrip(const QString& text)
{
    CAlgoStrat record;
    record.ParseText(text);
    return record.FormatText();
}

const QString kFlagsOff = QStringLiteral("78=0~79=0~80=0~83=0~84=0~85=0~92=0~93=0~");

} // namespace

TEST(AlgoStrat, TextForm)
{
    const struct {
        const char *in, *out;
    } cases[] = {
        {"", "21=093000~22=160000~"},
        {"8=-1~", "21=093000~22=160000~8=-1~"},
        {"44=10~104=0.05~", "21=093000~22=160000~44=10.0000~104=0.0500~"},
        {"21=12~", "22=160000~"},                           // a short time is no time
        {"21=100000~22=153000~7=20~77=On Open~82=Regular~", // saved BAML VWAP
         "21=100000~22=153000~7=20~77=On Open~82=Regular~"},
        {"7=20~bad~6=5~", "21=093000~22=160000~7=20~"}, // a malformed field ends the read
        {"999=1~6=5~", "21=093000~22=160000~6=5~"},     // unknown tags are skipped
        {"6=5~6=7~", "21=093000~22=160000~6=7~"},       // the later value holds
        {"6=12abc~44=2.5x~", "21=093000~22=160000~6=12~44=2.5000~"},
        {"68=0.00005~", "21=093000~22=160000~68=0.0001~"}, // halves go upwards
        {"23=kept~29=Custom~", "21=093000~22=160000~23=kept~29=Custom~"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RoundTrip(QString::fromUtf8(c.in)), QString::fromUtf8(c.out) + kFlagsOff) << c.in;

    CAlgoStrat flags;
    flags.ParseText(QStringLiteral("93=7~85=1~"));
    EXPECT_EQ(flags.m_mustFinish, 1);
    EXPECT_TRUE(flags.Flag(85));
    EXPECT_TRUE(flags.FormatText().endsWith(QStringLiteral("85=1~92=0~93=1~")));
}

TEST(AlgoStrat, ResetAndAccessByTag)
{
    CAlgoStrat r;
    r.ParseText(QStringLiteral("21=101500~8=-1~44=3~63=High~78=1~"));
    EXPECT_EQ(FormatTimeHms(r.Time(21)), QStringLiteral("101500"));
    EXPECT_EQ(r.Int(8), -1);
    EXPECT_EQ(r.Real(44), 3.0);
    EXPECT_EQ(r.Text(63), QStringLiteral("High"));
    EXPECT_EQ(r.Int(78), 1);
    EXPECT_EQ(r.Text(8), QString()); // another kind
    r.SetInt(79, 5);
    EXPECT_EQ(r.m_crossOnly, 1);
    r.Reset();
    EXPECT_EQ(r.FormatText(), QStringLiteral("21=093000~22=160000~") + kFlagsOff);
    EXPECT_EQ(r.m_startTime, ParseTimeHms(QStringLiteral("093000")));
    CAlgoStrat::Kind kind;
    EXPECT_TRUE(CAlgoStrat::TagKind(109, kind));
    EXPECT_EQ(kind, CAlgoStrat::Kind::Text);
    EXPECT_FALSE(CAlgoStrat::TagKind(1, kind));
}

TEST(AlgoStrat, LongTextsKeepTheLineWhole)
{
    // A custom text of any length, or one holding '~', never cuts the line that is read back.
    CAlgoStrat r;
    r.m_custom = QString(2000, u'c');
    r.m_urgency = QStringLiteral("Me~dium");
    r.m_venue = QString(900, u'v');
    r.m_mustFinish = 1;
    const QString line = r.FormatText();
    EXPECT_LE(line.size(), CAlgoStrat::kTextMax);
    CAlgoStrat back;
    back.ParseText(line);
    EXPECT_EQ(back.m_custom, QString(CAlgoStrat::kFreeTextMax, u'c'));
    EXPECT_EQ(back.m_urgency, QStringLiteral("Medium"));
    EXPECT_FALSE(back.m_venue.isEmpty());
    EXPECT_EQ(back.m_mustFinish, 1); // the flags at the end survive
    EXPECT_EQ(back.FormatText(), line);
}
