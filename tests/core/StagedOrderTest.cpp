// The staged order's text form: the reset line, the fields' forms and the 1e-15 nudge, the
// malformed fields that stop a read, times of day, old List order entry lines, the line bound
// and a dropped desk order.
#include <QDateTime>
#include <gtest/gtest.h>

#include "core/cache/DeskStageOrder.h"
#include "core/trading/StagedOrder.h"
#include "protocol/texts/DateTexts.h"

namespace {

// Takes a staged order through its text form and back, and fills one from a desk order. The
// record's fields are addressed by tag number, and each tag has a kind that decides which setter
// and getter belong to it and how its value is written as "tag=value~". FormatText writes the line
// within a fixed bound, and ParseText reads fields into an existing record until one is malformed,
// keeping what it had read by then. The tests set fields by tag, format, parse and compare.
TEST(StagedOrder, AResetRecordWritesEveryNumberAndTheTimeInForceOnly)
{
    const CStagedOrder order;
    EXPECT_EQ(order.FormatText(),
              "1=0~2=0~3=0~4=0~5=0~6=0~7=0~8=0~9=0~24=0~33=0~34=0~35=0~36=0~37=0~38=0~39=0~40=0~41=0~42=0~59=0~"
              "60=0~70=0~65=0~67=0~31=0~32=0.0000~10=0.00~11=0.0000~12=0.00~25=0~26=0~43=0.0000~44=0.0000~"
              "45=0.0000~46=0.0000~47=0.0000~48=0.0000~49=0.0000~50=0.0000~61=0.0000~68=0.0000~69=0.0000~28=DAY~");
}

TEST(StagedOrder, DoublesAreNudgedOntoTheirRoundingBoundary)
{
    // Each row sets one double and gives the field expected in the line. 1.005 is stored slightly
    // below its decimal value and would print as 1.00; the nudge lifts it over the boundary to
    // 1.01. The number of decimals depends on the tag: two for 10 and 12, four for 32, and for 25
    // only as many as needed.
    struct Case {
        int tag;
        double value;
        const char* field;
    } cases[] = {
        {CStagedOrder::Premium, 1.005, "10=1.01~"},          {CStagedOrder::Premium, 0, "10=0.00~"},
        {CStagedOrder::QtyPct, 33.33333333, "32=33.3333~"},  {CStagedOrder::QtyPct, 12.34565, "32=12.3457~"},
        {CStagedOrder::PriceOffset, -0.0125, "25=-0.0125~"}, {CStagedOrder::CashComponent, -2.5, "12=-2.50~"},
        // A negative that rounds to zero is written as the zero it reads back as.
        {CStagedOrder::QtyPct, -0.00001, "32=0.0000~"},      {CStagedOrder::CashComponent, -0.001, "12=0.00~"},
        {CStagedOrder::PriceOffset, -0.0, "25=0~"},
    };
    for (const Case& c : cases) {
        CStagedOrder order;
        order.SetDouble(c.tag, c.value);
        EXPECT_TRUE(order.FormatText().contains(QLatin1String(c.field)))
            << c.field << " in " << order.FormatText().toStdString();
    }
}

TEST(StagedOrder, ReadsFieldsUntilAMalformedOne)
{
    // The value that stands for midnight is taken from the parser itself, because an hour out of
    // range such as 250000 reads as midnight, while the four-digit 0930 gives 0.
    const qint64 midnight = ParseTimeHms(QStringLiteral("000000"));
    // The kind of the tag decides whether "number" is compared as a time, a double or an integer;
    // "textValue" is set only for text fields. An empty value, a seven-digit tag and a number as
    // large as 1e300 stop the read. Letters in a number do not: "x" reads as 0 and "12abc" as 12,
    // and 99999999999 is held at the largest 32-bit value. The destination code in the tag 18 rows
    // is replaced only when written in capitals.
    struct Case {
        const char16_t* text;
        bool ok;
        int tag;
        qint64 number;
        const char* textValue;
    } cases[] = {
        {u"1=5~", true, CStagedOrder::Selected, 1, nullptr},
        {u"1=0~", true, CStagedOrder::Selected, 0, nullptr},
        {u"2=100~3=", false, CStagedOrder::Qty, 100, nullptr},
        {u"2=7~21=~3=9~", false, CStagedOrder::RefreshInterval, 0, nullptr},
        {u"2=x~", true, CStagedOrder::Qty, 0, nullptr},
        {u"2=12abc~", true, CStagedOrder::Qty, 12, nullptr},
        {u"2=99999999999~", true, CStagedOrder::Qty, 2147483647, nullptr},
        {u"1234567=1~", false, CStagedOrder::Qty, 0, nullptr},
        {u"99=ignored~2=3~", true, CStagedOrder::Qty, 3, nullptr},
        {u"18=CSFB~", true, CStagedOrder::Dest, 0, "FBCO"},
        {u"18=csfb~", true, CStagedOrder::Dest, 0, "csfb"},
        {u"21=0930~", true, CStagedOrder::StartTime, 0, nullptr},
        {u"21=250000~", true, CStagedOrder::StartTime, midnight, nullptr},
        {u"10=1e300~", false, CStagedOrder::Premium, 0, nullptr},
        {u"25=nan~", true, CStagedOrder::PriceOffset, 0, nullptr},
    };
    for (const Case& c : cases) {
        CStagedOrder order;
        EXPECT_EQ(order.ParseText(c.text), c.ok) << QString::fromUtf16(c.text).toStdString();
        // Asked first, since the branches below compare numbers and would not fit a text field.
        if (c.textValue) {
            EXPECT_EQ(order.Text(c.tag), QLatin1String(c.textValue));
        } else if (CStagedOrder::KindOf(c.tag) == CStagedOrder::Kind::Time) {
            EXPECT_EQ(order.Time(c.tag), c.number) << QString::fromUtf16(c.text).toStdString();
        } else if (CStagedOrder::KindOf(c.tag) == CStagedOrder::Kind::Double) {
            EXPECT_EQ(order.Double(c.tag), double(c.number));
        } else {
            EXPECT_EQ(order.Int(c.tag), c.number) << QString::fromUtf16(c.text).toStdString();
        }
    }
    CStagedOrder kept;
    kept.SetInt(CStagedOrder::Duration, 30);
    // The read stops at the empty 21, so the 9=5 behind it is not taken and the 30 set before
    // stays. ParseText does not undo the 7 it had already stored either, so after a false result
    // the record is a mix of old and new.
    EXPECT_FALSE(kept.ParseText(u"2=7~21=~9=5~"));
    EXPECT_EQ(kept.Int(CStagedOrder::Qty), 7);
    EXPECT_EQ(kept.Int(CStagedOrder::Duration), 30);
}

// Gives every tag a value of its own kind that its written form can hold exactly, so that any loss
// on the way shows up in a comparison. Numbers without a field have the kind None and are passed
// over.
CStagedOrder FullOrder()
{
    CStagedOrder order;
    for (int tag = 1; tag <= CStagedOrder::MaxTag; ++tag) {
        switch (CStagedOrder::KindOf(tag)) {
        case CStagedOrder::Kind::Flag: order.SetFlag(tag, true); break;
        // Different for each tag and negative up to tag 27 (27 * 11 - 300 = -3), so signs and
        // mixed-up tags are covered.
        case CStagedOrder::Kind::Int: order.SetInt(tag, tag * 11 - 300); break;
        // Too large for 32 bits, so a narrowing on the way would be noticed.
        case CStagedOrder::Kind::Long: order.SetInt(tag, 1234567890123LL); break;
        // Multiples of 1.25 need two decimals at most, which even the fields written with two
        // decimals keep.
        case CStagedOrder::Kind::Double: order.SetDouble(tag, tag * 1.25); break;
        case CStagedOrder::Kind::Text: order.SetText(tag, QStringLiteral("T%1 文").arg(tag)); break;
        case CStagedOrder::Kind::Time:
            // Gives each time field its own hour: tag 21 gives 9 and so 093015, tag 58 gives 46 %
            // 24 = 22 and so 223015.
            order.SetTime(tag, ParseTimeHms(QString::asprintf("%02d3015", (tag - 12) % 24)));
            break;
        case CStagedOrder::Kind::None: break;
        }
    }
    return order;
}

TEST(StagedOrder, EveryFieldReadsBackAsItWasWritten)
{
    const CStagedOrder order = FullOrder();
    const QString line = order.FormatText();
    EXPECT_LE(line.size(), CStagedOrder::MaxLine);
    // The time fields are written last, behind the texts and numbers.
    EXPECT_TRUE(line.endsWith(QStringLiteral("21=093015~22=103015~58=223015~64=043015~"))) << line.toStdString();
    CStagedOrder back;
    ASSERT_TRUE(back.ParseText(line));
    EXPECT_EQ(back, order);
    EXPECT_EQ(back.FormatText(), line);
}

TEST(StagedOrder, ReadsTheOlderFormThatLeftZeroDoublesOut)
{
    CStagedOrder order;
    ASSERT_TRUE(order.ParseText(u"1=1~2=500~24=2~31=0~25=-0.01~13=(Bid)~17=MSFT~18=CSFB~28=GTC~"));
    EXPECT_TRUE(order.Flag(CStagedOrder::Selected));
    EXPECT_EQ(order.Int(CStagedOrder::Qty), 500);
    EXPECT_EQ(order.Int(CStagedOrder::PriceBase), 2);
    EXPECT_DOUBLE_EQ(order.Double(CStagedOrder::PriceOffset), -0.01);
    EXPECT_EQ(order.Text(CStagedOrder::Dest), "FBCO");
    EXPECT_EQ(order.Text(CStagedOrder::Tif), "GTC");
    // A double that the line leaves out reads as 0, so lines without zero fields need no special
    // handling.
    EXPECT_EQ(order.Double(CStagedOrder::Premium), 0);
}

TEST(StagedOrder, ALineStaysWithinItsBoundWhateverItsTextsAndNumbers)
{
    CStagedOrder order = FullOrder();
    for (int tag = 1; tag <= CStagedOrder::MaxTag; ++tag) {
        // All three setters are called on every tag, whatever its kind. Premium still reads back
        // as its double further down although SetInt came last, so a setter of another kind leaves
        // the field alone.
        order.SetText(tag, QString(2000, u'x'));
        order.SetDouble(tag, 1e300);
        // The lowest 32-bit number, which with its sign is also the longest to write.
        order.SetInt(tag, -2147483648LL);
    }
    const QString line = order.FormatText();
    EXPECT_LE(line.size(), CStagedOrder::MaxLine);
    CStagedOrder back;
    EXPECT_TRUE(back.ParseText(line));
    // SetDouble limits 1e300 to MaxMagnitude. Written out unlimited, it would stop the read, as
    // the 10=1e300 row above shows.
    EXPECT_EQ(back.Double(CStagedOrder::Premium), CStagedOrder::MaxMagnitude);
    // Times stand at the end of the line and would be the first to go if the line were simply cut
    // at its bound; the room has to be taken from the texts instead.
    EXPECT_EQ(back.Time(CStagedOrder::LocateTime), order.Time(CStagedOrder::LocateTime));
}

TEST(StagedOrder, ADroppedDeskOrderKeepsItsValuesInLanguageFreeTexts)
{
    CDeskStageOrder desk;
    desk.m_StageFlag = true;
    desk.m_OrderFlags = CDeskStageOrder::FlagFwdDesk;
    desk.m_PriceText = QStringLiteral("10.25");
    desk.m_PriceTypeText = QStringLiteral("STP LMT");
    desk.m_StopLimitPrice = 10.5;
    desk.m_Side = 'T';
    desk.m_Qty = 700;
    desk.m_PctPerSlice = 12.9;
    desk.m_ExecAggression = 7;
    desk.m_Moo = true;
    desk.m_RiskFactor = QStringLiteral("H");
    desk.m_Strategy = QStringLiteral("VWAP");
    desk.m_Dest = QStringLiteral("ML");
    desk.m_Sym = QStringLiteral("IBM");
    desk.m_User = QStringLiteral("jdoe");
    desk.m_ParentRecordId = 42;
    desk.m_StartTime = QStringLiteral("20261219093000");
    CStagedOrder order;
    // Converts the desk order's codes to texts: side T becomes SSHRT, risk H becomes High, and a
    // flag becomes Y or N.
    order.FromDeskStageOrder(desk);
    EXPECT_TRUE(order.Flag(CStagedOrder::Selected));
    EXPECT_TRUE(order.Flag(CStagedOrder::OrderFlags100));
    EXPECT_TRUE(order.Flag(CStagedOrder::OrderFlags1000000));
    EXPECT_EQ(order.Text(CStagedOrder::PriceQualifier), "STP LMT");
    EXPECT_EQ(order.Double(CStagedOrder::SecondPrice), 10.5);
    EXPECT_EQ(order.Text(CStagedOrder::SideText), "SSHRT");
    // The fraction is dropped, not rounded: 12.9 becomes 12.
    EXPECT_EQ(order.Int(CStagedOrder::PctPerSlice), 12);
    EXPECT_EQ(order.Text(CStagedOrder::AggressionText), "Aggressive (7)");
    // The level can be read back out of the text, so the number in brackets has to stay part of
    // it.
    EXPECT_EQ(CStagedOrder::AggressionLevel(order.Text(CStagedOrder::AggressionText)), 7);
    EXPECT_EQ(order.Text(CStagedOrder::Moo), "Y");
    EXPECT_EQ(order.Text(CStagedOrder::Moc), "N");
    EXPECT_EQ(order.Text(CStagedOrder::RiskFactor), "High");
    EXPECT_EQ(order.Text(CStagedOrder::User), "jdoe");
    EXPECT_EQ(order.Int(CStagedOrder::ParentRecordId), 42);
    // The desk order was given no time in force, so the record ends up with DAY, the same as after
    // a reset.
    EXPECT_EQ(order.Text(CStagedOrder::Tif), "DAY");
    // Only the time of day is kept from the full date and time text 20261219093000.
    EXPECT_EQ(FormatTimeHms(order.Time(CStagedOrder::StartTime)), "093000");
}

} // namespace
