// Price alerts and market-alert rules: record and comma forms, filing, evaluation on
// quotes and market alerts, the alerts and triggered-alerts files, the automation filters.
#include <QDate>
#include <QFile>
#include <cmath>
#include <map>
#include <gtest/gtest.h>

#include "common/CoreTestUtil.h"
#include "common/TestFiles.h"
#include "common/TestHooks.h"
#include "core/cache/Alert.h"
#include "core/cache/RecordForm.h"
#include "core/cache/SpreadInfo.h"
#include "core/global/Global.h"
#include "platform/Resources.h"
#include "platform/WallClock.h"
#include "protocol/marketinfo/AlertMsgs.h"
#include "protocol/texts/DateTexts.h"

namespace {

// The order of the members matters: cwd comes first, so that it is in place before the fixture
// starts and until after it ends, and the two references are bound to parts of f, which must
// already exist.
struct AlertFixture {
    TempCwd cwd;
    CoreFixture f;
    CBaseCache& c = f.cache();
    TestHost& host = f.host;
};

// Returns a raw pointer that the caller must hand on: either to ApplyAlertEdit with false as its
// last argument, after which the cache owns the alert, or to a unique_ptr. Just the bit of the
// first source is watched; a rule with a second source would need its bit added as well.
CAlert* PriceAlert(const QString& sym, qint32 source, qint32 op, double value, qint32 actions = 0, qint32 id = 1)
{
    auto* a = new CAlert;
    a->m_id = id;
    a->m_enabled = true;
    a->m_symbol = sym;
    a->m_source1 = source;
    a->m_operator1 = op;
    a->m_value1 = value;
    a->m_watchedFields = CAlert::WatchedBit(source);
    a->m_actions = actions;
    a->m_comment = "cond";
    return a;
}

// The two conditions of a rule.
struct Conditions {
    // The fields stand in the order in which the tables below write them. A join of 0 is AND, 1 is
    // OR, and -1 leaves the second condition out. Units of 0 are points and -1 means none.
    qint32 source1, op1;
    double value1;
    qint32 units1, join, source2, op2;
    double value2;
    qint32 units2;
};

// Sets the conditions alone and leaves the other fields, the enabled flag among them, as
// constructed. That suits the Check methods, which judge conditions; the Evaluate methods of the
// cache also look at the enabled flag.
CAlert Rule(const Conditions& c)
{
    CAlert a;
    a.m_source1 = c.source1;
    a.m_operator1 = c.op1;
    a.m_value1 = c.value1;
    a.m_units1 = c.units1;
    a.m_join = c.join;
    a.m_source2 = c.source2;
    a.m_operator2 = c.op2;
    a.m_value2 = c.value2;
    a.m_units2 = c.units2;
    return a;
}

// Names the failing row of a table, since the rows carry no names of their own.
std::string Describe(const Conditions& c)
{
    return QStringLiteral("%1 %2 %3 %4 join %5 %6 %7 %8 %9")
        .arg(c.source1)
        .arg(c.op1)
        .arg(c.value1)
        .arg(c.units1)
        .arg(c.join)
        .arg(c.source2)
        .arg(c.op2)
        .arg(c.value2)
        .arg(c.units2)
        .toStdString();
}

// Needed by tests that compare displayed texts, which come from the resource library. There is no
// destructor, so the end of the scope does not undo the load.
struct English {
    English() { LoadResourceLibrary(QStringLiteral(ORVIX_BINARY_DIR "/OrvixRes_ENG")); }
};

// Carries just the bits of the changed fields. The prices are read from the record passed beside
// it, so a test can vary what changed and what the prices are separately.
struct Update : CQuoteMsg {
    explicit Update(quint8 changed)
    {
        m_Symbol = "IBM";
        m_ValidFlags[0] = changed;
    }
};

// A close of -1 stands for no previous close; gains and losses are measured from the close, so
// they cannot fire without one.
CQuoteInfo Record(double last, double bid, double ask, double close = -1)
{
    CQuoteInfo r;
    r.m_LastPrice = last;
    r.m_BidPrice = bid;
    r.m_AskPrice = ask;
    r.m_ClosePrice = close;
    return r;
}

// Drops the head lines, which begin with '*' or '~', so that sizes and indexes count rules alone.
QStringList AlertRecords()
{
    QStringList lines;
    DataFile::ReadLines(CBaseCache::AlertsFile, 1023, lines);
    QStringList out;
    for (const QString& l : lines)
        if (!l.startsWith(u'*') && !l.startsWith(u'~')) out.append(l);
    return out;
}

QString Yesterday()
{
    return WallClock::Today().addDays(-1).toString(QStringLiteral("yyyyMMdd"));
}

} // namespace

TEST(AlertRecord, TheRecordOfRuleSeven)
{
    CAlert a;
    a.m_id = 7;
    a.m_enabled = true;
    a.m_symbol = "XYZ";
    a.m_comment = "breakout";
    a.m_value1 = 120;
    // Message is bit 1 and beep is bit 4, which gives the 15=5 in the record below.
    a.m_actions = CAlert::ActionMessage | CAlert::ActionBeep;
    a.m_separateLog = true;
    a.m_disableAfterTrigger = true;
    const QString text = a.FormatText();
    // The text is compared whole because it is the stored form: a changed tag number or default
    // would make existing files read differently. The -1 in 9, 10 and 14 are the units and the
    // join left unset.
    EXPECT_EQ(text,
              "1=7~2=1~3=XYZ~4=breakout~6=0~7=0~8=120~9=-1~10=-1~11=0~12=0~13=0~14=-1~15=5~16=1~17=1~18=0~19=0~22=1~");
    CAlert b;
    EXPECT_TRUE(b.ParseText(text));
    EXPECT_EQ(b.FormatText(), text);

    // Every field back as written, the spread's legs and the sound file included.
    CAlert c = a;
    // This starts from a copy of rule seven and changes most of the remaining fields to values
    // other than their defaults, so a field lost on the way shows up as a difference between the
    // two texts.
    c.m_spreadAlert = true;
    c.m_leg1Symbol = "IBM";
    c.m_leg2Symbol = "MSFT";
    c.m_soundFile = "/snd/ding.wav";
    c.m_source1 = 1;
    c.m_operator1 = CAlert::OpGains;
    c.m_value1 = 25.5;
    c.m_units1 = 0;
    c.m_join = CAlert::JoinOr;
    c.m_operator2 = CAlert::OpHitsNew;
    c.m_value2 = -3;
    c.m_watchedFields = 3;
    CAlert d;
    EXPECT_TRUE(d.ParseText(c.FormatText()));
    EXPECT_EQ(d.FormatText(), c.FormatText());
    // The tags are not in numeric order: the legs, 20 and 21, stand between the symbol and the
    // comment, and the sound file, 5, is present just when it is set.
    EXPECT_TRUE(c.FormatText().contains("~20=IBM~21=MSFT~4=breakout~5=/snd/ding.wav~6=1~7=2~8=25.5~9=0~10=1~"));
    EXPECT_TRUE(c.FormatText().contains("~13=-3~"));
}

TEST(AlertRecord, ReadingTable)
{
    // One record text with what reading it must give. The field whole is the returned value; the
    // others are checked even when it is false, because the fields read before the malformed spot
    // are kept.
    struct Case {
        const char* text;
        bool whole;
        qint32 id;
        bool enabled;
        bool scanner;
        bool once;
        const char* symbol;
    };
    const Case cases[] = {
        {"", true, 0, false, false, true, ""},                      // empty: a once-only rule
        {"1=3~2=1~18=1~", true, 3, true, true, false, ""},          // no 22, a scanner: repeats
        {"1=3~2=1~", true, 3, true, false, true, ""},               // no 22, no 18: once only
        {"1=3~18=1~22=1~", true, 3, false, true, true, ""},         // 22 says
        {"1=4~2=1~3=~7=1~", false, 4, true, false, true, ""},       // empty value: stops there
        {"1=4~3=IBM~99=x~2=1~", true, 4, true, false, true, "IBM"}, // an unknown tag skipped
        {"1=4~3=IBM", false, 4, false, false, true, ""},            // no '~'
        {"1234567=1~", false, 0, false, false, true, ""},           // a tag of 7 digits
    };
    for (const Case& k : cases) {
        CAlert a;
        EXPECT_EQ(a.ParseText(QString::fromUtf8(k.text)), k.whole) << k.text;
        EXPECT_EQ(a.m_id, k.id) << k.text;
        EXPECT_EQ(a.m_enabled, k.enabled) << k.text;
        EXPECT_EQ(a.m_scannerAlert, k.scanner) << k.text;
        // Tag 22 decides when it is present. Without it the scanner flag does: a scanner rule
        // repeats and another rule fires once, as the second and third rows show.
        EXPECT_EQ(a.m_disableAfterTrigger, k.once) << k.text;
        EXPECT_EQ(a.m_symbol, QString::fromUtf8(k.symbol)) << k.text;
    }
    // A value of more than 1024 characters is malformed, and nothing past it is read.
    CAlert a;
    // The id before the long value is kept, while the enabled flag after it stays false.
    EXPECT_FALSE(a.ParseText("1=5~4=" + QString(1025, u'x') + "~2=1~"));
    EXPECT_EQ(a.m_id, 5);
    EXPECT_FALSE(a.m_enabled);
}

TEST(AlertRecord, NumbersAndRefusedCommentCharacters)
{
    const struct {
        double value;
        const char* field;
    } numbers[] = {{0, "8=0~"}, {25.5, "8=25.5~"}, {-3, "8=-3~"}, {0.1, "8=0.1~"}, {1e20, "8=1e+20~"}};
    // Numbers go out in their short form, without padding zeros, and very large ones with an
    // exponent: 25.5 stays 25.5 and 1e20 becomes 1e+20.
    for (const auto& k : numbers) {
        CAlert a;
        a.m_value1 = k.value;
        EXPECT_TRUE(a.FormatText().contains(QString::fromUtf8(k.field)))
            << k.field << " " << a.FormatText().toStdString();
    }
    // '~', '|' and ',' never reach a record, a log line or a list line.
    CAlert a;
    // The refused characters are removed and nothing is put in their place. A '~' ends a field of
    // the record and a ',' a field of the list line, so one left in would shift what follows.
    a.m_comment = "a~b|c,d";
    EXPECT_TRUE(a.FormatText().contains("~4=abcd~"));
    EXPECT_TRUE(a.FormatListLine().contains(",abcd,"));
    CAlert b;
    // Reading filters too, so a comment that comes from a file holding such characters cannot
    // carry them into a list line later.
    EXPECT_TRUE(b.ParseText(u"4=x|y,z~"));
    EXPECT_EQ(b.m_comment, "xyz");
    for (QChar c : {QChar(u'~'), QChar(u'|'), QChar(u','), QChar(u'\n')})
        EXPECT_TRUE(CAlert::IsRefusedCommentChar(c));
    EXPECT_FALSE(CAlert::IsRefusedCommentChar(u'.'));
    // Long texts are bounded: a record always fits its buffer.
    CAlert c;
    c.m_symbol = QString(5000, u'S');
    c.m_comment = QString(5000, u'C');
    c.m_soundFile = QString(5000, u'F');
    c.m_leg1Symbol = c.m_leg2Symbol = QString(5000, u'L');
    // The long texts must be cut, since the symbol, the comment and the sound file alone come to
    // 15000 characters here.
    EXPECT_LE(c.FormatText().size(), CAlert::MaxRecord);
}

TEST(AlertRecord, ConditionAndActionTexts)
{
    // Must come before the texts are asked for: the words compared below are those of the English
    // library.
    English english;
    struct Case {
        Conditions c;
        const char* text;
    };
    const Case cases[] = {
        {{1, 2, 1, 0, 0, 0, 4, -2, -1}, "Bid price gains 1 point(s) AND last price hits a new 52 week high"},
        {{0, 0, 120, -1, -1, 0, 0, 0, -1}, "Last price >= 120"},
        {{2, 1, 9.75, -1, 1, 1, 3, 0.5, 0}, "Ask price <= 9.75 OR bid price loses 0.5 point(s)"},
        {{0, 4, 0, -1, -1, 0, 0, 0, -1}, "Last price hits a new high"},
        {{0, 4, -1, -1, 2, 2, 0, 3, -1}, "Last price hits a new low ask price >= 3"},
        {{0, 4, -3, -1, -1, 0, 0, 0, -1}, "Last price hits a new 52 week low"},
        {{7, 9, 5, -1, -1, 0, 0, 0, -1}, " 5"}, // out of range: only the named parts
        {{0, 4, -7, -1, -1, 0, 0, 0, -1}, "Last price hits a new "},
    };
    for (const Case& k : cases) {
        CAlert a = Rule(k.c);
        // For "hits a new" the value is a code: 0 is a high, -1 a low, -2 a 52 week high and -3 a
        // 52 week low. An unknown code such as -7 leaves the name out. A join of 2 writes both
        // conditions with no word between them.
        EXPECT_EQ(a.GetConditionText(), QString::fromUtf8(k.text)) << Describe(k.c);
    }
    // The bits are 1 for message, 2 for sound and 4 for beep, but the text names the beep before
    // the sound: 6 gives "Beep, Sound".
    const struct {
        qint32 actions;
        const char* text;
    } actions[] = {{0, ""}, {1, "Message"}, {2, "Sound"}, {4, "Beep"}, {7, "Message, Beep, Sound"}, {6, "Beep, Sound"}};
    for (const auto& k : actions) {
        CAlert a;
        a.m_actions = k.actions;
        EXPECT_EQ(a.GetActionText(), QString::fromUtf8(k.text));
    }
}

TEST(AlertRecord, ListLines)
{
    CAlert a;
    // The second field is the once-only flag. After the symbol and comment come source, operator,
    // value and units of the first condition, the join, the same four for the second, then
    // message, beep and sound, the sound file and the log flag.
    ASSERT_TRUE(a.ParseListLine("1,0,IBM,breakout,0,2,10.5,0,0,1,3,9,0,1,1,0, ,1"));
    EXPECT_EQ(a.m_symbol, "IBM");
    EXPECT_EQ(a.m_comment, "breakout");
    EXPECT_DOUBLE_EQ(a.m_value1, 10.5);
    EXPECT_EQ(a.m_operator1, CAlert::OpGains);
    EXPECT_EQ(a.m_units1, 0);
    EXPECT_EQ(a.m_join, CAlert::JoinAnd);
    EXPECT_EQ(a.m_actions, CAlert::ActionMessage | CAlert::ActionBeep);
    // A list line has no field for the watched prices. They are derived from the two sources:
    // source 0 gives the last price and source 1, joined by AND, adds the bid.
    EXPECT_EQ(a.m_watchedFields, CAlert::WatchLast | CAlert::WatchBid);
    EXPECT_EQ(a.m_soundFile, "");
    EXPECT_TRUE(a.m_separateLog);
    EXPECT_TRUE(a.m_enabled);
    EXPECT_FALSE(a.m_disableAfterTrigger);
    // The sound file, a single blank in the line read, is now empty, so the written line differs
    // from the input in that one place.
    EXPECT_EQ(a.FormatListLine(), "1,0,IBM,breakout,0,2,10.5,0,0,1,3,9,0,1,1,0,,1");

    CAlert b;
    EXPECT_FALSE(b.ParseListLine("1,0,IBM,c,0,2,10.5,0,0,1,3,9,0,1,1,0, "));   // 17 fields
    EXPECT_FALSE(b.ParseListLine("1,0,IBM,c,0,x,10.5,0,0,1,3,9,0,1,1,0, ,4")); // not a number
    EXPECT_FALSE(b.ParseListLine("1,0,,c,0,2,10.5,0,-1,0,0,0,0,1,0,0, ,4"));   // empty text
    // A refused line leaves the rule as it was: the first two lines name IBM before the point
    // where they fail, yet no symbol has been taken over.
    EXPECT_EQ(b.m_symbol, "");
}

TEST(AlertChecks, QuoteTable)
{
    // last 10, bid 9.5, ask 10.5, previous close 9; old highs and lows below.
    struct Case {
        // The conditions are tried on the one quote set up after the table, so a row differs from
        // its neighbours in the rule alone.
        Conditions c;
        bool fires;
    };
    // Comparisons allow a small tolerance: a last of 10 still counts as at or above 10 + 1e-11,
    // but not 10 + 1e-9. Gains are measured from the previous close of 9, so 10 is a gain of 1
    // point, enough for a limit of 1 and too little for 1.5.
    const Case cases[] = {
        {{0, 0, 10, -1, -1, 0, 0, 0, -1}, true},
        {{0, 0, 10 + 1e-11, -1, -1, 0, 0, 0, -1}, true}, // within the tolerance
        {{0, 0, 10 + 1e-9, -1, -1, 0, 0, 0, -1}, false},
        {{0, 1, 10 - 1e-11, -1, -1, 0, 0, 0, -1}, true},
        {{0, 1, 10 - 1e-9, -1, -1, 0, 0, 0, -1}, false},
        {{1, 1, 9.5, -1, -1, 0, 0, 0, -1}, true},
        {{2, 0, 10.6, -1, -1, 0, 0, 0, -1}, false},
        {{0, 2, 1, 0, -1, 0, 0, 0, -1}, true}, // gains 1 point from 9
        {{0, 2, 1.5, 0, -1, 0, 0, 0, -1}, false},
        {{0, 2, 1, -1, -1, 0, 0, 0, -1}, false},  // gains without points
        {{1, 3, -0.5, 0, -1, 0, 0, 0, -1}, true}, // bid 9.5 "loses" -0.5 from 9
        {{0, 3, 0, 0, -1, 0, 0, 0, -1}, false},
        {{0, 4, 0, -1, -1, 0, 0, 0, -1}, true},   // high 12 above old 11
        {{0, 4, -1, -1, -1, 0, 0, 0, -1}, false}, // low unchanged
        {{0, 4, -2, -1, -1, 0, 0, 0, -1}, false},
        {{0, 4, -3, -1, -1, 0, 0, 0, -1}, true},   // 52-week low 4 below old 5
        {{0, 4, 3, -1, -1, 0, 0, 0, -1}, false},   // an unknown code
        {{0, 0, 9, -1, 0, 1, 1, 9, -1}, false},    // AND: bid 9.5 not at or below 9
        {{0, 0, 9, -1, 1, 1, 1, 9, -1}, true},     // OR
        {{0, 0, 11, -1, 1, 2, 0, 10.5, -1}, true}, // OR on the ask
        {{0, 0, 9, -1, 2, 1, 1, 9, -1}, true},     // join 2: the first alone
        {{0, 0, 9, -1, 2, 5, 1, 9, -1}, false},    // join 2 with an invalid second source
        {{0, 0, 9, -1, 1, 0, 9, 9, -1}, false},    // OR with an invalid second operator
        {{0, 0, 9, -1, 1, 0, 2, 0, -1}, false},    // OR with gains without points
        {{3, 0, 0, -1, -1, 0, 0, 0, -1}, false},   // an invalid source
        {{0, 8, 0, -1, -1, 0, 0, 0, -1}, false},   // an invalid operator
    };
    CQuoteInfo q = Record(10, 9.5, 10.5, 9);
    q.m_HighPrice = 12;
    q.m_LowPrice = 8;
    q.m_High52Week = 20;
    q.m_Low52Week = 4;
    // Two of the four marks have moved: the high from 11 to 12 and the 52 week low from 5 to 4.
    // The low stays at 8 and the 52 week high at 20, so rules on those two must stay quiet.
    COldAlertValues old;
    old.m_high = 11;
    old.m_low = 8;
    old.m_high52 = 20;
    old.m_low52 = 5;
    for (const Case& k : cases) {
        CAlert a = Rule(k.c);
        // An invalid source or operator in the second condition makes the whole rule false, even
        // where the first condition holds and the join is OR or 2. The first condition alone would
        // otherwise fire, since 10 is above 9.
        EXPECT_EQ(a.CheckQuote(q, old), k.fires) << Describe(k.c);
    }
    // A NaN price makes the comparison false; a price or close not there (-1 or 0) never fires.
    CAlert a;
    // The rule as constructed asks for a last price at or above 0, which any ordinary price meets,
    // so the NaN alone makes it false.
    q.m_LastPrice = std::nan("");
    EXPECT_FALSE(a.CheckQuote(q, old));
    // Both rules would fire if the markers were taken as prices: a bid of -1 or 0 is below 5, and
    // a last of 10 less a close of -1 would be a gain of 11 points.
    const Conditions missing[] = {{1, 1, 5, -1, -1, 0, 0, 0, -1}, {0, 2, 1, 0, -1, 0, 0, 0, -1}};
    for (const Conditions& c : missing) {
        EXPECT_FALSE(Rule(c).CheckQuote(Record(0, -1, -1), old)) << Describe(c);
        EXPECT_FALSE(Rule(c).CheckQuote(Record(10, 0, 10, -1), old)) << Describe(c);
    }
}

TEST(AlertChecks, SpreadAndScannerTables)
{
    // A spread brings its own change, so gains and losses are compared with -0.75 directly: "loses
    // 0.75" holds and "gains -1" holds too, because -0.75 is above -1.
    CSpreadInfo spread("SPR");
    spread.m_value = 2;
    spread.m_change = -0.75;
    struct SpreadCase {
        qint32 source1, op1;
        double value1;
        qint32 units1, join, source2, op2;
        bool fires;
    };
    // A spread has a last value and a change, so rules on another source or on "hits a new" are
    // false, also as the second half of an OR.
    const SpreadCase spreads[] = {
        {0, 0, 2, -1, -1, 0, 0, true},  {0, 1, 1.5, -1, -1, 0, 0, false}, {0, 3, 0.75, 0, -1, 0, 0, true},
        {0, 2, -1, 0, -1, 0, 0, true},  {0, 2, 0, 0, -1, 0, 0, false},    {0, 4, 0, -1, -1, 0, 0, false},
        {1, 0, 0, -1, -1, 0, 0, false}, {0, 0, 2, -1, 1, 1, 0, false},    {0, 0, 2, -1, 1, 0, 4, false},
        {0, 0, 2, -1, 0, 0, 0, false},  {0, 0, 2, -1, 0, 0, 1, true},
    };
    for (const SpreadCase& k : spreads) {
        // The second value is fixed at 3. In the last two rows the spread value of 2 therefore
        // fails "at or above 3" and meets "at or below 3".
        const Conditions c{k.source1, k.op1, k.value1, k.units1, k.join, k.source2, k.op2, 3, -1};
        EXPECT_EQ(Rule(c).CheckSpread(&spread), k.fires) << Describe(c);
    }
    CAlert any;
    // A null spread is accepted and gives false, so a caller may pass the result of a lookup that
    // found nothing.
    EXPECT_FALSE(any.CheckSpread(nullptr));

    // The message reports a 52 week high and a change of 1.5. It satisfies the codes for a new
    // high and for a new 52 week high, and gains up to 1.5 points.
    CAlert2Msg msg;
    msg.m_NewHigh = true;
    msg.m_Week52 = true;
    msg.m_Change = 1.5;
    struct ScannerCase {
        qint32 op1;
        double value1;
        qint32 units1, join, op2;
        double value2;
        bool fires;
    };
    // Price levels, operators 0 and 1, are not usable on a market alert. As a second condition
    // such an operator makes the rule false even under OR, while a valid one that merely fails,
    // such as a gain of 2, lets the first condition fire.
    const ScannerCase scanners[] = {
        {4, 0, -1, -1, 0, 0, true},   {4, -1, -1, -1, 0, 0, false}, {4, -2, -1, -1, 0, 0, true},
        {4, -3, -1, -1, 0, 0, false}, {4, 1, -1, -1, 0, 0, false},  {2, 1.5, 0, -1, 0, 0, true},
        {2, 1.6, 0, -1, 0, 0, false}, {2, 1, -1, -1, 0, 0, false},  {3, -1.5, 0, -1, 0, 0, true},
        {0, 0, -1, -1, 0, 0, false},  {1, 0, -1, -1, 0, 0, false},  {4, 0, -1, 0, 2, 2, false},
        {4, 0, -1, 1, 2, 2, true},    {4, 0, -1, 1, 0, 0, false},   {4, 0, -1, 0, 4, -2, true},
    };
    for (const ScannerCase& k : scanners) {
        const Conditions c{0, k.op1, k.value1, k.units1, k.join, 0, k.op2, k.value2, 0};
        CAlert a = Rule(c);
        a.m_scannerAlert = true;
        EXPECT_EQ(a.CheckScanner(msg), k.fires) << Describe(c);
    }
    // A scanner rule has to be on the last price: with the bid as its source it stays false,
    // although the message does report a new high.
    CAlert bid;
    bid.m_source1 = 1;
    bid.m_operator1 = CAlert::OpHitsNew;
    EXPECT_FALSE(bid.CheckScanner(msg));
    // There is no separate flag for lows: m_NewHigh false means a new low, and with m_Week52 still
    // set it is a 52 week low.
    msg.m_NewHigh = false;
    bid.m_source1 = 0;
    bid.m_value1 = CAlert::New52Low;
    EXPECT_TRUE(bid.CheckScanner(msg));
}

TEST(AlertChecks, TriggerTexts)
{
    CQuoteInfo q = Record(10.5, 10.25, 10.75, 10);
    CAlert a;
    a.SetQuoteTriggerText(q);
    // The change is the last price less the close, 10.50 - 10, and is written after the prices.
    EXPECT_EQ(a.m_triggerValues, "L 10.50, C 0.50");
    // The second source enters the text only once a join is set.
    a.m_join = CAlert::JoinAnd;
    a.m_source2 = CAlert::SourceBid;
    a.SetQuoteTriggerText(q);
    EXPECT_EQ(a.m_triggerValues, "L 10.50, B 10.25, C 0.50");
    a.m_source1 = CAlert::SourceAsk;
    a.m_join = CAlert::JoinOr;
    a.m_source2 = CAlert::SourceAsk; // the same source once
    a.SetQuoteTriggerText(q);
    // The change still comes from the last price, 10.50 - 10, though only the ask is shown;
    // measured from the ask it would be 0.75.
    EXPECT_EQ(a.m_triggerValues, "A 10.75, C 0.50");

    CSpreadInfo spread("SPR");
    spread.m_value = 1.5;
    spread.m_change = -0.25;
    CAlert s;
    s.SetSpreadTriggerText(&spread);
    EXPECT_EQ(s.m_triggerValues, "L 1.50, C -0.25");
    s.SetSpreadTriggerText(nullptr);
    EXPECT_EQ(s.m_triggerValues, "");

    CAlert2Msg msg;
    msg.m_HighPrice = 20;
    msg.m_LowPrice = 5;
    msg.m_Change = 2;
    msg.m_NewHigh = true;
    CAlert r;
    r.SetScannerTriggerText(msg);
    // The price after L is the high on a new high and the low on a new low, so the same message
    // gives 20.00 here and 5.00 once the flag is cleared.
    EXPECT_EQ(r.m_triggerValues, "L 20.00, C 2.00");
    msg.m_NewHigh = false;
    r.SetScannerTriggerText(msg);
    EXPECT_EQ(r.m_triggerValues, "L 5.00, C 2.00");

    // The change as the station shows changes: in parentheses when negative, its zeros trimmed down to
    // the precision.
    CNumberFormat::CNumberSettings& numbers = Global().m_numberSettings;
    const CNumberFormat::CNumberSettings kept = numbers;
    // The number settings are global to the process. They are put back even if the test leaves
    // early, since the texts of later tests depend on them.
    const ScopeExit restore([&] { numbers = kept; });
    numbers.parentheses = true;
    numbers.minPrecision = true;
    spread.m_change = -0.125;
    s.SetSpreadTriggerText(&spread);
    EXPECT_EQ(s.m_triggerValues, "L 1.50, C (0.125)");
    spread.m_change = -0.25;
    s.SetSpreadTriggerText(&spread);
    EXPECT_EQ(s.m_triggerValues, "L 1.50, C (0.25)");
}

TEST(Alerts, ConvertExportAndImport)
{
    AlertFixture x;
    // The third line breaks off after seven fields and must be dropped without stopping the
    // import. The others cover a once-only rule, a name in brackets and a rule on the ask.
    ASSERT_TRUE(DataFile::WriteLines("old.txt", {"1,1,IBM,Last > 10,0,2,10,0,-1,0,0,0,0,1,0,1,,0",
                                                 "1,0,[SPR],Spread,0,0,1,0,-1,0,0,0,0,0,1,0,,0", "1,0,MSFT,short,0,0,1",
                                                 "0,0,AAPL,Ask,2,1,5,0,-1,0,0,0,0,0,0,1,/a.wav,1"}));
    x.c.ImportAlertsFile("old.txt");
    // The converted file, as the load rewrote it.
    std::map<QString, CAlert> bySymbol;
    // The records are looked up by symbol because the file groups the alerts, and their order is
    // not part of what is tested.
    for (const QString& line : AlertRecords()) {
        CAlert a;
        a.ParseText(line);
        bySymbol[a.m_symbol] = a;
    }
    ASSERT_EQ(bySymbol.size(), 3u);
    EXPECT_EQ(x.c.m_priceAlerts.size(), 2u);      // IBM, AAPL
    EXPECT_EQ(x.c.m_marketAlertRules.size(), 1u); // a name in brackets is a scanner rule, on the bare name
    const CAlert& ibm = bySymbol["IBM"];
    EXPECT_EQ(ibm.m_id, 1);
    EXPECT_EQ(ibm.m_actions, CAlert::ActionMessage | CAlert::ActionSound);
    EXPECT_EQ(ibm.m_watchedFields, CAlert::WatchLast);
    EXPECT_TRUE(ibm.m_disableAfterTrigger);
    EXPECT_EQ(bySymbol["SPR"].m_id, 2);
    EXPECT_TRUE(bySymbol["SPR"].m_scannerAlert);
    EXPECT_FALSE(bySymbol["SPR"].m_spreadAlert);
    const CAlert& aapl = bySymbol["AAPL"];
    // AAPL stands on the fourth line but gets id 3: ids are given to the accepted lines, so the
    // short MSFT line uses none up.
    EXPECT_EQ(aapl.m_id, 3);
    EXPECT_EQ(aapl.m_watchedFields, CAlert::WatchAsk);
    EXPECT_EQ(aapl.m_soundFile, "/a.wav");
    EXPECT_TRUE(aapl.m_separateLog);

    x.c.ExportAlerts("out.txt");
    QStringList exported;
    ASSERT_TRUE(DataFile::ReadLines("out.txt", 1023, exported));
    ASSERT_EQ(exported.size(), 3);
    EXPECT_TRUE(exported.contains("0,0,AAPL,Ask,2,1,5,0,-1,0,0,0,0,0,0,1,/a.wav,1"));
    // The scanner rule goes out in brackets, so a load reads it back as one.
    EXPECT_TRUE(exported.contains("1,0,[SPR],Spread,0,0,1,0,-1,0,0,0,0,0,1,0,,0"));
    // Missing files: nothing happens.
    x.c.ConvertAlertsFile("missing.txt");
    // A missing source must leave the present alerts file alone, not replace it with an empty one.
    EXPECT_EQ(AlertRecords().size(), 3);
}

TEST(Alerts, OnlyTheHeadLinesGiveNoRules)
{
    AlertFixture x;
    ASSERT_TRUE(DataFile::WriteLines(CBaseCache::AlertsFile, {"*Converted", "~20200101,101001"}));
    x.c.LoadAlerts();
    EXPECT_TRUE(x.c.m_priceAlerts.empty());
    QStringList lines;
    ASSERT_TRUE(DataFile::ReadLines(CBaseCache::AlertsFile, 1023, lines));
    // Loading rewrites the file even without rules. The day after '~' becomes today, while the
    // number after the comma stays as it was read.
    EXPECT_EQ(lines, (QStringList{"*Converted", "~" + GetTodayYmd() + ",101001"}));
}

TEST(Alerts, SpreadAlertFiledUnderBothLegsWrittenOnce)
{
    AlertFixture x;
    // A spread alert is filed under the symbols of its legs, not under its own name. With two legs
    // there are two entries for one object; with equal legs there must be one, or a single update
    // would test it twice.
    auto* twoLegs = PriceAlert("SPR", 0, 0, 1);
    twoLegs->m_spreadAlert = true;
    twoLegs->m_leg1Symbol = "IBM";
    twoLegs->m_leg2Symbol = "MSFT";
    auto* sameLegs = PriceAlert("SPR2", 0, 0, 1, 0, 2);
    sameLegs->m_spreadAlert = true;
    sameLegs->m_leg1Symbol = sameLegs->m_leg2Symbol = "DELL";
    x.c.ApplyAlertEdit('A', twoLegs, false);
    x.c.ApplyAlertEdit('A', sameLegs, false);
    EXPECT_EQ(x.c.m_priceAlerts.at("IBM").size(), 1u);
    EXPECT_EQ(x.c.m_priceAlerts.at("MSFT").size(), 1u);
    EXPECT_EQ(x.c.m_priceAlerts.at("DELL").size(), 1u);
    // Saving has to recognise an alert it meets under both legs, so four leg names still give two
    // records.
    EXPECT_EQ(AlertRecords().size(), 2);
    EXPECT_EQ(x.host.spreadRequests, (QStringList{"SPR+", "SPR2+"}));
    // A weak pointer lets the test see that deleting everything with 'X' releases the alert under
    // both legs. A share left anywhere would keep it alive.
    std::weak_ptr<CAlert> watch = x.c.m_priceAlerts.at("IBM").front();
    x.c.ApplyAlertEdit('X', nullptr, false);
    EXPECT_TRUE(watch.expired());
    EXPECT_TRUE(AlertRecords().isEmpty());
}

TEST(Alerts, EqualIdsKeepBothAlerts)
{
    AlertFixture x;
    CAlert* first = x.c.ApplyAlertEdit('A', PriceAlert("IBM", 0, 0, 10, 0, 5), false);
    CAlert* second = x.c.ApplyAlertEdit('A', PriceAlert("IBM", 1, 0, 20, 0, 5), false);
    EXPECT_EQ(AlertRecords().size(), 2);
    // Deletion goes by the object, not by its id, as both alerts have id 5. The one with value 20
    // must remain. After this call the pointer first is no longer valid.
    x.c.ApplyAlertEdit('D', first, false);
    ASSERT_EQ(x.c.m_priceAlerts.at("IBM").size(), 1u);
    EXPECT_EQ(x.c.m_priceAlerts.at("IBM").front().get(), second);
    const QStringList left = AlertRecords();
    ASSERT_EQ(left.size(), 1);
    EXPECT_TRUE(left[0].contains("8=20~"));
    // A copy is filed in place of the given alert.
    CAlert given = *second;
    // The last argument asks for a copy. It is needed here because given is a local object, which
    // the cache must not come to own; the returned pointer is the filed copy.
    CAlert* copy = x.c.ApplyAlertEdit('A', &given, true);
    EXPECT_NE(copy, &given);
    EXPECT_EQ(x.c.m_priceAlerts.at("IBM").size(), 2u);
    // 'Z' disables the alerts but keeps them filed, so copy can still be used below. An action
    // that is not known, such as 'Q', returns null.
    x.c.ApplyAlertEdit('Z', nullptr, false);
    EXPECT_FALSE(copy->m_enabled);
    EXPECT_EQ(x.c.ApplyAlertEdit('Q', nullptr, false), nullptr);
    // Filing a filed alert again changes nothing.
    x.c.ApplyAlertEdit('A', copy, false);
    // The cache already owns this object through a shared pointer. Taking the raw pointer a second
    // time would create a second owner and free it twice.
    EXPECT_EQ(x.c.m_priceAlerts.at("IBM").size(), 2u);
}

TEST(Alerts, WatchedFieldsDecideTheTest)
{
    struct Case {
        // The bits of a change are 0x01 for the last price, 0x02 for the bid and 0x04 for the ask.
        // Bit 0x40 counts as a change of the last price only when the caller passes extendedLast.
        quint8 changed;
        bool extendedLast;
        qint32 field;
        bool fires;
    };
    const Case cases[] = {
        {0x01, false, CAlert::SourceLast, true},  {0x02, false, CAlert::SourceLast, false},
        {0x02, false, CAlert::SourceBid, true},   {0x04, false, CAlert::SourceAsk, true},
        {0x40, false, CAlert::SourceLast, false}, {0x40, true, CAlert::SourceLast, true},
        {0x07, false, CAlert::SourceAsk, true},   {0x00, true, CAlert::SourceLast, false},
    };
    for (const Case& k : cases) {
        AlertFixture x;
        x.c.ApplyAlertEdit('A', PriceAlert("IBM", k.field, CAlert::OpAtOrAbove, 10), false);
        // All three prices are above the limit of 10, so the condition holds in every row and the
        // watched field alone decides.
        CQuoteInfo r = Record(11, 11, 11);
        x.c.EvaluatePriceAlerts(Update(k.changed), r, u"IBM", k.extendedLast);
        EXPECT_EQ(x.c.m_triggeredAlerts.size(), k.fires ? 1 : 0) << int(k.changed) << " " << k.field;
    }
}

TEST(Alerts, FiringActionsAndOneShot)
{
    AlertFixture x;
    SocketPair client;
    x.f.AddClient(client);
    CAlert* a = x.c.ApplyAlertEdit(
        'A', PriceAlert("IBM", 0, 0, 10, CAlert::ActionMessage | CAlert::ActionBeep | CAlert::ActionSound, 4), false);
    CAlert* once = x.c.ApplyAlertEdit('A', PriceAlert("IBM", 0, 0, 10, CAlert::ActionSound, 6), false);
    // ApplyAlertEdit returned the filed object itself, so setting fields through the pointer
    // changes the rule that is evaluated.
    once->m_disableAfterTrigger = true;
    once->m_soundFile = "/s.wav";
    CQuoteInfo r = Record(12, 11, 13, 11.5);
    x.c.EvaluatePriceAlerts(Update(1), r, u"IBM");
    EXPECT_EQ(x.host.alertsTriggered, 2);
    EXPECT_EQ(x.host.beeps, 2); // beep, and a sound without a file
    EXPECT_EQ(x.host.sounds, QStringList{"/s.wav"});
    EXPECT_EQ(x.host.popupsMade, 1u);
    EXPECT_FALSE(once->m_enabled);
    // A one-shot alert is written back as soon as it fires, unlike a repeating one. Otherwise a
    // restart would load it enabled and it would fire again.
    EXPECT_TRUE(AlertRecords()[1].contains("2=0~")); // stored disabled at once
    ASSERT_EQ(x.c.m_triggeredAlerts.size(), 2);
    const QString line = x.c.m_triggeredAlerts[0];
    EXPECT_TRUE(line.startsWith("4," + GetTodayYmd())) << line.toStdString();
    // The line is the id and the time, then symbol, comment and trigger values. The change is 12 -
    // 11.5 = 0.50.
    EXPECT_TRUE(line.endsWith(",IBM, cond, L 12.00, C 0.50")) << line.toStdString();
    // The time has 14 digits: year, month, day, hour, minute and second without separators.
    EXPECT_EQ(a->m_triggerTime.size(), 14);
    // The local client heard of both.
    EXPECT_EQ(client.Sent(MsgTypes::GeneralMsg).size(), 2u);

    // Again: one popup, raised and refreshed; the one-shot alert stays quiet.
    x.c.EvaluatePriceAlerts(Update(1), r, u"IBM");
    EXPECT_EQ(x.host.popupsMade, 1u);
    EXPECT_EQ(x.host.popupsRaised, 1);
    // The second round adds one line, from the repeating alert, to the two already there.
    EXPECT_EQ(x.c.m_triggeredAlerts.size(), 3);
    // Deleting the alert closes its popup.
    x.c.ApplyAlertEdit('D', a, false);
    // The popup belongs to the alert: its window is closed and its entry is removed, so nothing is
    // left that refers to a deleted rule.
    EXPECT_EQ(x.host.popupsClosed, QList<HWND>{1});
    EXPECT_TRUE(x.c.m_alertPopups.empty());
}

TEST(Alerts, LoadedOncePerRunAndSubscribed)
{
    AlertFixture x;
    // The helper allocates its alert, so the temporary unique_ptr frees it after the copy is made.
    CAlert one = *std::unique_ptr<CAlert>(PriceAlert("IBM", 0, 0, 1));
    CAlert rule;
    rule.m_scannerAlert = true;
    rule.m_symbol = "MSFT";
    ASSERT_TRUE(DataFile::WriteLines(CBaseCache::AlertsFile, {"*Converted", one.FormatText(), rule.FormatText()}));
    x.c.ReloadAlertsAndSubscribe();
    EXPECT_EQ(x.c.m_priceAlerts.size(), 1u);
    EXPECT_EQ(x.c.m_marketAlertRules.size(), 1u);
    ASSERT_EQ(x.host.quoteRequests.size(), 1);
    // The price alert needs quotes and asks for them. The scanner rule on MSFT is fed by market
    // alerts and causes no quote request.
    EXPECT_EQ(x.host.quoteRequests[0], QStringList{"IBM@*"});
    // The file is emptied so that a second reading would show: it would leave no price alerts.
    ASSERT_TRUE(DataFile::WriteLines(CBaseCache::AlertsFile, {}));
    x.c.ReloadAlertsAndSubscribe(); // not read again; subscribed again
    EXPECT_EQ(x.c.m_priceAlerts.size(), 1u);
    EXPECT_EQ(x.host.quoteRequests.size(), 2);
}

// A symbol whose quotes stream already is only held by the main window; a future's record, a
// record not streaming and a symbol without one are asked for, by root and share class.
TEST(Alerts, StreamingSymbolsAreHeldOthersAskedFor)
{
    AlertFixture x;
    TestReceiver main(1);
    x.host.mainWindow = &main;
    // Puts a quote record in the cache; the subscribed flag says whether its quotes are already
    // streaming.
    const auto record = [&](const char* sym, char instrument, bool subscribed) {
        auto q = std::make_unique<CQuoteInfo>();
        q->m_Symbol = sym;
        q->m_Instrument = instrument;
        q->m_subscribed = subscribed;
        x.c.AddQuoteInfo(sym, std::move(q));
    };
    record("IBM", 'E', true);
    record("ESZ6", 'F', true);
    record("MSFT", 'E', false);
    QStringList lines{"*Converted"};
    qint32 id = 0;
    for (const char* sym : {"IBM", "ESZ6", "MSFT", "BRK.B"})
        lines.append(std::unique_ptr<CAlert>(PriceAlert(sym, 0, 0, 1, 0, ++id))->FormatText());
    ASSERT_TRUE(DataFile::WriteLines(CBaseCache::AlertsFile, lines));
    x.c.ReloadAlertsAndSubscribe();
    ASSERT_EQ(x.host.quoteRequests.size(), 1);
    QStringList asked = x.host.quoteRequests[0];
    // Sorted because the order in which the symbols are asked for is not part of the rule.
    asked.sort();
    // The class after the dot goes behind the '@', and a symbol without one gets '*': BRK.B
    // becomes BRK@B. ESZ6 is asked for although its record is streaming, because it is a future.
    EXPECT_EQ(asked, (QStringList{"BRK@B", "ESZ6@*", "MSFT@*"}));
    // IBM is missing from the request, but the main window must hold it in the registration table,
    // so that its stream is not given up while the alert needs it.
    EXPECT_TRUE(x.f.g.GetRegTable().HoldsKey(u"IBM@*"));

    // One alert added: the same choice.
    x.c.ApplyAlertEdit('A', PriceAlert("IBM", 0, 0, 2, 0, 9), false);
    EXPECT_EQ(x.host.quoteRequests.size(), 1);
    x.c.ApplyAlertEdit('A', PriceAlert("ESZ6", 0, 0, 2, 0, 10), false);
    ASSERT_EQ(x.host.quoteRequests.size(), 2);
    EXPECT_EQ(x.host.quoteRequests[1], QStringList{"ESZ6@*"});
}

TEST(Alerts, ScannerRules)
{
    AlertFixture x;
    auto* once = new CAlert;
    once->m_id = 1;
    once->m_enabled = true;
    once->m_scannerAlert = true;
    once->m_disableAfterTrigger = true;
    once->m_symbol = "HIGHS";
    once->m_comment = "new highs";
    once->m_actions = CAlert::ActionMessage;
    once->m_operator1 = CAlert::OpHitsNew;
    once->m_value1 = CAlert::New52High;
    x.c.ApplyAlertEdit('A', once, false);
    // Copied from the filed rule, so both share the symbol and the comment and differ in id, in
    // repeating and in the kind of high. The copy is a new object, which the cache takes over.
    auto* repeating = new CAlert(*once);
    repeating->m_id = 2;
    repeating->m_disableAfterTrigger = false;
    repeating->m_value1 = CAlert::NewHigh;
    x.c.ApplyAlertEdit('A', repeating, false);
    const int writes = x.c.AlertsFileWrites();

    CAlert2Msg msg;
    // The part before '@' is matched with the rule's symbol. LOWS@IBM, used at the end, has the
    // same part after it and fires nothing.
    msg.m_Symbol = "HIGHS@IBM";
    msg.m_NewHigh = true;
    msg.m_HighPrice = 120;
    msg.m_Change = 1.5;
    x.c.EvaluateMarketAlertRules(msg); // not a 52-week high: the repeating rule only
    EXPECT_EQ(x.host.alertsChanged, 1);
    msg.m_Week52 = true;
    x.c.EvaluateMarketAlertRules(msg);
    // The counts add up as 1 for the repeating rule, then 2 for both on the 52 week high, then 1
    // again, since the one-shot rule was disabled by its first firing: 1, 3, 4.
    EXPECT_EQ(x.host.alertsChanged, 3);
    x.c.EvaluateMarketAlertRules(msg);
    EXPECT_EQ(x.host.alertsChanged, 4);
    EXPECT_EQ(x.host.scannerPopups, 4);
    EXPECT_FALSE(once->m_enabled);
    EXPECT_TRUE(repeating->m_enabled);
    EXPECT_EQ(once->m_scannerSymbol, "HIGHS@IBM");
    EXPECT_EQ(once->m_triggerValues, "L 120.00, C 1.50");
    ASSERT_EQ(x.c.m_triggeredAlerts.size(), 4);
    EXPECT_TRUE(x.c.m_triggeredAlerts[1].endsWith(",HIGHS@IBM, new highs, L 120.00, C 1.50"))
        << x.c.m_triggeredAlerts[1].toStdString();
    // A scanner firing does not rewrite the file.
    EXPECT_EQ(x.c.AlertsFileWrites(), writes);
    msg.m_Symbol = "LOWS@IBM";
    x.c.EvaluateMarketAlertRules(msg);
    EXPECT_EQ(x.host.alertsChanged, 4);
}

TEST(Alerts, ARepeatingRuleFiresOnEveryQuoteButTheFileIsWrittenOnce)
{
    AlertFixture x;
    x.c.ApplyAlertEdit('A', PriceAlert("IBM", CAlert::SourceLast, CAlert::OpAtOrAbove, 10), false);
    // Taken after the add, which itself writes the file, so that the differences below count what
    // the firings and the flushes cause.
    const int writes = x.c.AlertsFileWrites();
    CQuoteInfo r = Record(11, 11, 11, 10);
    for (int i = 0; i < 50; ++i)
        x.c.EvaluatePriceAlerts(Update(1), r, u"IBM");
    EXPECT_EQ(x.c.m_triggeredAlerts.size(), 50);
    // Just written by the add: the firings leave the file pending, not rewritten 50 times.
    EXPECT_LE(x.c.AlertsFileWrites(), writes + 1);
    // Passing true writes a pending file at once, without waiting for the delay that holds back
    // repeated saves.
    x.c.FlushAlertsFile(true);
    EXPECT_FALSE(x.c.AlertsFileSavePending());
    x.c.FlushAlertsFile(true); // nothing pending: nothing written
    const int flushed = x.c.AlertsFileWrites();
    // An upper bound and not an exact count: one write may fall among the firings and one comes
    // from the flush.
    EXPECT_LE(flushed, writes + 2);
    x.c.FlushAlertsFile(true);
    EXPECT_EQ(x.c.AlertsFileWrites(), flushed);
}

TEST(Alerts, TheTriggeredListIsBounded)
{
    AlertFixture x;
    QStringList lines;
    // The lines need the time of today, since a file of another day would be thrown away and not
    // trimmed.
    const QString now = GetNowYmdHms();
    for (int i = 0; i < CBaseCache::MaxTriggeredAlerts + 5; ++i)
        lines.append(QString::number(i) + u',' + now + QStringLiteral(",IBM, c, v"));
    ASSERT_TRUE(DataFile::WriteLines(CBaseCache::TriggerFile, lines));
    x.c.CheckTriggeredAlertsDay();
    ASSERT_EQ(x.c.m_triggeredAlerts.size(), CBaseCache::MaxTriggeredAlerts);
    // Five lines more than the limit are read and the oldest go first: ids 0 to 4 are dropped. The
    // firing below then pushes out 5, so that 6 leads and the new 77 stands last.
    EXPECT_TRUE(x.c.m_triggeredAlerts.front().startsWith("5,"));
    x.c.ApplyAlertEdit('A', PriceAlert("IBM", CAlert::SourceLast, CAlert::OpAtOrAbove, 10, 0, 77), false);
    CQuoteInfo r = Record(11, 11, 11, 10);
    x.c.EvaluatePriceAlerts(Update(1), r, u"IBM");
    ASSERT_EQ(x.c.m_triggeredAlerts.size(), CBaseCache::MaxTriggeredAlerts);
    EXPECT_TRUE(x.c.m_triggeredAlerts.front().startsWith("6,"));
    EXPECT_TRUE(x.c.m_triggeredAlerts.back().startsWith("77,"));
}

TEST(Alerts, HitsANewHighComparesWithTheQuoteBeforeTheUpdate)
{
    AlertFixture x;
    CAlert* a = PriceAlert("IBM", CAlert::SourceLast, CAlert::OpHitsNew, CAlert::NewHigh);
    a->m_disableAfterTrigger = false;
    x.c.ApplyAlertEdit('A', a, false);
    CQuoteInfo r = Record(11, 11, 11, 10);
    r.m_HighPrice = 11;
    // The old marks must be noted before the record is changed, because the evaluation sees the
    // record with its new values only. Here the high is 11 before and after, so nothing is new.
    x.c.NoteQuoteBeforeUpdate(r);
    x.c.EvaluatePriceAlerts(Update(1), r, u"IBM"); // the high unchanged
    EXPECT_TRUE(x.c.m_triggeredAlerts.isEmpty());
    x.c.NoteQuoteBeforeUpdate(r);
    // Changed after the note: the noted high is 11 and the record now has 11.5, which makes it a
    // new high.
    r.m_HighPrice = 11.5;
    x.c.EvaluatePriceAlerts(Update(1), r, u"IBM");
    EXPECT_EQ(x.c.m_triggeredAlerts.size(), 1);
}

TEST(Alerts, TriggeredFileOfTheDay)
{
    // The file is kept when its lines are of today and complete. Lines of yesterday, an empty file
    // and a line that ends after the time all lead to its removal and to an empty list.
    struct Case {
        QStringList lines;
        bool kept;
    };
    const QString now = GetNowYmdHms();
    const Case cases[] = {
        {{"1," + now + ",IBM, c, v", "2," + now + ",MSFT, c, v"}, true},
        {{"1," + Yesterday() + "093000,IBM, c, v"}, false},
        {{}, false},
        {{"1," + now}, false},
    };
    for (const Case& k : cases) {
        AlertFixture x;
        ASSERT_TRUE(DataFile::WriteLines(CBaseCache::TriggerFile, k.lines));
        x.c.CheckTriggeredAlertsDay();
        EXPECT_EQ(QFile::exists(CBaseCache::TriggerFile), k.kept);
        EXPECT_EQ(x.c.m_triggeredAlerts, k.kept ? k.lines : QStringList());
        // A mark left in the list: a second reading of the file would replace the list and lose
        // this line.
        x.c.m_triggeredAlerts.append("3,x,y, z, w");
        x.c.CheckTriggeredAlertsDay(); // read once per run
        EXPECT_EQ(x.c.m_triggeredAlerts.size(), (k.kept ? k.lines.size() : 0) + 1);
    }
    AlertFixture x;
    // Called first to use up the one reading of the run, so that the list set next is what
    // Shutdown writes.
    x.c.CheckTriggeredAlertsDay();
    x.c.m_triggeredAlerts = {"1,a,b, c, d"};
    x.c.Shutdown();
    // The file is UTF-16, low byte first, behind its two-byte mark: 13 characters with the line
    // end make 26 bytes, and the mark makes 28. The length is given because the data has zero
    // bytes. The literal is split after \xFE because a following 1 would be read as part of the
    // hex number.
    EXPECT_EQ(ExpectFileBytes(CBaseCache::TriggerFile), QByteArray("\xFF\xFE"
                                                                   "1\0,\0a\0,\0b\0,\0 \0c\0,\0 \0d\0\r\0\n\0",
                                                                   28));
}

TEST(Alerts, MarketAlertSubscription)
{
    AlertFixture x;
    QuotePeer quotes(x.f.g);
    ASSERT_TRUE(quotes.Open());
    // The link is registered under the name of the market alerts, so the requests made by the
    // subscription have a connection to go out on.
    x.c.AddRegisteredConnection("-ALERT-", quotes.link);
    x.c.SubscribeMarketAlerts();
    EXPECT_EQ(x.host.registerRequests, QStringList{"-ALERT-/5"});
    // The current alert lists are asked of the quote server, one request per market.
    ASSERT_EQ(quotes.Frames(5).size(), 5);
    QList<int> types;
    for (const QByteArray& frame : quotes.frames) {
        std::unique_ptr<CBaseMsg> sent = MakeReceivedMsg(frame);
        ASSERT_TRUE(sent);
        types.append(sent->GetType());
        EXPECT_EQ(sent->m_Object, "-ALERT-");
    }
    // The types are compared as a list, so their order counts as well as their presence.
    EXPECT_EQ(types, (QList<int>{91, 179, 188, 191, 165}));
}

TEST(Alerts, AutomationFilters)
{
    AlertFixture x;
    CAlert2Msg msg;
    msg.m_Symbol = "IBM";
    msg.m_StatusBits = 0x01; // type 1
    EXPECT_TRUE(x.c.PassesAlertFilter(msg));
    x.c.SetAlertTypeFilter("0,-3,abc");
    // None of the three parts is a usable type, so the filter stays empty, and an empty filter
    // lets everything pass.
    EXPECT_TRUE(x.c.m_alertTypeFilter.empty());
    EXPECT_TRUE(x.c.PassesAlertFilter(msg));
    x.c.SetAlertTypeFilter("5");
    EXPECT_FALSE(x.c.PassesAlertFilter(msg));
    // Empty parts between commas are skipped; type 1 is left and matches the message.
    x.c.SetAlertTypeFilter(",1,,");
    EXPECT_TRUE(x.c.PassesAlertFilter(msg));
    x.c.SetAlertKeyFilter("MSFT,DELL");
    // The type filter from above still accepts the message, so the key filter alone refuses it: a
    // message has to pass both.
    EXPECT_FALSE(x.c.PassesAlertFilter(msg));
    x.c.SetAlertKeyFilter("MSFT,IBM");
    EXPECT_TRUE(x.c.PassesAlertFilter(msg));

    struct Case {
        quint8 category, extra;
        bool list;
        int type;
    };
    // A result of 0 means no type. Extra 0x10 gives type 2 for a list entry and 0 otherwise,
    // whereas extra 64 gives type 2 without the list flag as well.
    const Case types[] = {{0, 64, false, 2},   {0, 0x10, true, 2}, {0, 0x10, false, 0}, {0x02, 0, false, 1},
                          {0x08, 0, false, 3}, {0x20, 0, true, 4}, {0x40, 0, false, 0}, {0x01, 0x30, true, 2}};
    for (const Case& k : types)
        EXPECT_EQ(CBaseCache::AlertTypeOf(k.category, k.extra, k.list), k.type) << int(k.category) << int(k.extra);
    CMdx2Item item;
    item.m_StatusBits = 0x2000; // extra byte 0x20: type 2 for a list entry
    x.c.SetAlertTypeFilter("2");
    // The key filter set earlier, MSFT and IBM, is still in force. It is what refuses XYZ on the
    // next line, where the type is the same.
    EXPECT_TRUE(x.c.PassesMdxListFilter(item, "IBM"));
    EXPECT_FALSE(x.c.PassesMdxListFilter(item, "XYZ"));
}

TEST(Alerts, SaveFailureIsReported)
{
    English english;
    AlertFixture x;
    // A folder of that name makes opening the file for writing fail without depending on the
    // access rights of the user who runs the test.
    QDir().mkdir(CBaseCache::AlertsFile); // a folder in the file's place
    x.c.SaveAlerts();
    ASSERT_EQ(x.host.boxes.size(), 1);
    EXPECT_EQ(x.host.boxes[0], "Unable to open $JuxAlerts.dat.");
    EXPECT_EQ(x.host.boxCaptions, QStringList{"Alerts"});
}

TEST(Alerts, StreamedQuoteThroughTheHandlerFires)
{
    AlertFixture x;
    x.c.ApplyAlertEdit('A', PriceAlert("IBM", CAlert::SourceLast, CAlert::OpAtOrAbove, 51), false);
    CQuoteRplyMsg reply;
    reply.m_Registering = true;
    CQuoteItem& item = reply.AddItem();
    item.m_Symbol = "IBM";
    item.m_Exch = 'N';
    item.m_ValidFlags[0] = QuoteValid::Last;
    // The first price lies below the limit of 51, so filling the record does not fire the alert.
    item.m_LastPrice = 50;
    auto typed = Typed(reply);
    ASSERT_TRUE(typed);
    x.f.handler().HandleQueuedMessage(typed.get(), nullptr);

    const auto trade = [&](double last) {
        CQuoteMsg q;
        q.m_Symbol = "IBM";
        q.m_Exch = 'N';
        // Marks the last price as changed, which is the field that this alert watches.
        q.m_ValidFlags[0] = 0x01;
        q.m_LastPrice = last;
        q.m_LastSize = 100;
        auto received = ReceivedQuote(q);
        // A failed ASSERT inside a lambda leaves the lambda alone; the test itself would go on to
        // the checks after the call.
        ASSERT_TRUE(received);
        x.f.handler().HandleQueuedMessage(received.get(), nullptr);
    };
    // 50.5 is still below 51 and must fire nothing; the next trade at 51.25 crosses the limit.
    trade(50.5);
    EXPECT_TRUE(x.c.m_triggeredAlerts.isEmpty());
    trade(51.25);
    ASSERT_EQ(x.c.m_triggeredAlerts.size(), 1);
    EXPECT_TRUE(x.c.m_triggeredAlerts[0].contains("L 51.25")) << x.c.m_triggeredAlerts[0].toStdString();
}

// A quote of a market the station is not entitled to updates the cache but fires no price alert.
TEST(Alerts, AQuoteOfAMarketNotEntitledFiresNothing)
{
    AlertFixture x;
    // One bit stands for one quote service: with bit 5 alone set, service 5 is entitled and
    // service 6 is not.
    x.f.g.m_stationCfg.m_quoteEntitlement[0] = 1u << 5;
    x.c.ApplyAlertEdit('A', PriceAlert("IBM", CAlert::SourceLast, CAlert::OpAtOrAbove, 51), false);
    CQuoteRplyMsg reply;
    reply.m_Registering = true;
    CQuoteItem& item = reply.AddItem();
    item.m_Symbol = "IBM";
    item.m_Exch = 'N';
    item.m_ValidFlags[0] = QuoteValid::Last;
    item.m_LastPrice = 50;
    auto typed = Typed(reply);
    ASSERT_TRUE(typed);
    x.f.handler().HandleQueuedMessage(typed.get(), nullptr);
    // The order matters because both quotes go to the same cache and the list grows: the refused
    // service must come first to be checked against 0. The price of 52 meets the limit both times,
    // so the service alone makes the difference.
    for (const auto& [service, fires] : {std::pair{6, false}, std::pair{5, true}}) {
        CQuoteMsg q;
        q.m_Symbol = "IBM";
        q.m_Exch = 'N';
        q.m_QuoteService = service;
        q.m_ValidFlags[0] = 0x01;
        q.m_LastPrice = 52;
        q.m_LastSize = 100;
        auto received = ReceivedQuote(q);
        ASSERT_TRUE(received);
        x.f.handler().HandleQueuedMessage(received.get(), nullptr);
        EXPECT_EQ(x.c.m_triggeredAlerts.size(), fires ? 1 : 0) << service;
    }
}
