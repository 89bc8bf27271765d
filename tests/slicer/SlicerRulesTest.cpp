// The slicer's rules without a window: schedules, drop texts, refusal texts, option symbols, field keys.
#include <gtest/gtest.h>

#include "addons/slicer/SlicerRules.h"
#include "common/ScopedLocale.h"
#include "slicer/SlicerTestEntry.h"

using namespace Slicer;

namespace {

// Base entry shared by the schedule and send tests, which change only the fields under test. The
// symbol, side, quantity, destination and account come from TestEntry, and expectations such as
// the ParentLogLine text and the SliceKey rely on them, so changing its defaults breaks those
// checks.
ParentEntry Entry()
{
    ParentEntry e =
        TestEntry(QTime(9, 30), QStringLiteral("10"), 3, QStringLiteral("(Bid)"), QStringLiteral("N - Do Nothing"));
    return e;
}

// Reads one field from each row so that a whole schedule can be compared in one check. An empty
// schedule gives an empty list, but a row shorter than col would be indexed past its end.
QStringList Column(const QList<QStringList>& rows, int col)
{
    QStringList out;
    for (const QStringList& r : rows)
        out.append(r[col]);
    return out;
}

} // namespace

TEST(SliceSchedule, TimesQuantitiesAndDeskRemainder)
{
    // The lengths of send, exp and quantities also set the expected number of rows, which can be
    // lower than slices. A desk of 0 stands for an entry with no desk order.
    struct Case {
        const char* name;
        QString interval, slices, qty, total;
        qint32 desk;
        bool ignore;
        QStringList send, exp, quantities;
    };
    // Slice n is sent at start plus n intervals and expires one second before the next send, so
    // 0.25 minutes gives 09:30:00 to 09:30:14. An interval of 0 writes ASAP and N/A in place of
    // times. With a desk quantity of 1000, three slices of 333 make 999 and the missing share goes
    // to the first, giving 334. Slices of 500 reach 1000 after two, so the third is dropped. The
    // ignore flag turns the desk adjustment off.
    const Case cases[] = {
        {"ten minutes",
         "10",
         "3",
         "100",
         "300",
         0,
         false,
         {"09:30:00", "09:40:00", "09:50:00"},
         {"09:39:59", "09:49:59", "09:59:59"},
         {"100", "100", "100"}},
        {"quarter minute",
         "0.25",
         "4",
         "100",
         "400",
         0,
         false,
         {"09:30:00", "09:30:15", "09:30:30", "09:30:45"},
         {"09:30:14", "09:30:29", "09:30:44", "09:30:59"},
         {"100", "100", "100", "100"}},
        {"asap",
         "0",
         "3",
         "100",
         "300",
         0,
         false,
         {"ASAP", "ASAP", "ASAP"},
         {"N/A", "N/A", "N/A"},
         {"100", "100", "100"}},
        {"desk remainder to the first",
         "10",
         "3",
         "333",
         "999",
         1000,
         false,
         {"09:30:00", "09:40:00", "09:50:00"},
         {"09:39:59", "09:49:59", "09:59:59"},
         {"334", "333", "333"}},
        {"desk ignored",
         "10",
         "3",
         "333",
         "999",
         1000,
         true,
         {"09:30:00", "09:40:00", "09:50:00"},
         {"09:39:59", "09:49:59", "09:59:59"},
         {"333", "333", "333"}},
        {"desk caps the slices",
         "10",
         "3",
         "500",
         "1500",
         1000,
         false,
         {"09:30:00", "09:40:00"},
         {"09:39:59", "09:49:59"},
         {"500", "500"}},
    };
    for (const Case& c : cases) {
        ParentEntry e = Entry();
        e.interval = c.interval;
        e.slices = c.slices;
        e.qty = c.qty;
        e.totalQty = c.total;
        e.deskQty = c.desk;
        // The record id and forward flag follow the desk quantity, so the rows can be checked both
        // with a desk order and without one.
        e.deskRecordId = c.desk ? 4711 : 0;
        e.fwdDesk = c.desk != 0;
        e.ignoreTotalQty = c.ignore;
        const auto rows = MakeSlices(e, QStringLiteral("7"));
        EXPECT_EQ(Column(rows, SlSendTime), c.send) << c.name;
        EXPECT_EQ(Column(rows, SlExpTime), c.exp) << c.name;
        EXPECT_EQ(Column(rows, SlQty), c.quantities) << c.name;
        // The column checks work on an empty list but rows[0] does not, so this has to be a fatal
        // assertion. It ends the whole test, and the later cases then do not run.
        ASSERT_FALSE(rows.isEmpty());
        // Leaves holds the quantity as entered, not the adjusted one: in the remainder case it is
        // 333 while the first row's SlQty is 334.
        EXPECT_EQ(rows[0][SlLeaves], c.qty) << c.name;
        EXPECT_EQ(rows[0][SlParentRecId], c.desk ? "4711" : "0") << c.name;
        EXPECT_EQ(rows[0][SlFwdDesk], c.desk ? "True" : "False") << c.name;
        EXPECT_EQ(rows[0][SlStatus], "Pending");
        // The 7 in the key is the order id passed to MakeSlices above.
        EXPECT_EQ(SliceKey(rows[0]), "1-XYZ-7-Key");
    }
}

TEST(SliceSchedule, ParentRowLogLineAndPrice)
{
    ParentEntry e = Entry();
    e.mod = QStringLiteral("0.00");
    e.end = QTime(16, 0);
    e.slices = QStringLiteral("39");
    e.totalQty = QStringLiteral("3900");
    // Times are written as six digits without colons, and the expiration action shrinks to its
    // leading letter, so "N - Do Nothing" ends the line as N.
    EXPECT_EQ(ParentLogLine(e), "BUY~100~XYZ~(Bid)~0.00~ARCA~A1~093000~160000~10~39~3900~N");
    // A price given as a name cannot be added to, so the modifier is placed after it with two
    // spaces. A numeric price takes the sum: 10.5 + 0.25 = 10.75.
    EXPECT_EQ(ParentPrice(QStringLiteral("(Bid)"), QStringLiteral("0.05")), "(Bid)  0.05");
    EXPECT_EQ(ParentPrice(QStringLiteral("10.5"), QStringLiteral("0.25")), "10.75");
    const QStringList p = MakeParentRow(e, QStringLiteral("3"));
    EXPECT_EQ(p[PaStatus], "New");
    EXPECT_EQ(p[PaOrderId], "3");
    EXPECT_EQ(p[PaWorking], "0");
}

TEST(SliceSchedule, SliceCountAndTotal)
{
    // Only the call whose end precedes its start receives this flag. The later calls pass nullptr,
    // so the check near the end still sees that call's result.
    bool before = false;
    EXPECT_EQ(SliceCount(QTime(9, 30), QTime(10, 0), QStringLiteral("10")), 3);
    EXPECT_EQ(SliceCount(QTime(9, 30, 59), QTime(9, 55), QStringLiteral("10")), 2); // 25 minutes: 2.5 to even
    // An interval of 0 has no count to derive, because the window would be divided by zero. The
    // result is nullopt rather than a number.
    EXPECT_EQ(SliceCount(QTime(9, 30), QTime(10, 0), QStringLiteral("0")), std::nullopt);
    EXPECT_EQ(SliceCount(QTime(10, 0), QTime(9, 30), QStringLiteral("10"), &before), std::nullopt);
    SliceCountFault fault = SliceCountFault::None;
    EXPECT_EQ(SliceCount(QTime(9, 30), QTime(10, 0), QStringLiteral("abc"), nullptr, &fault), std::nullopt);
    EXPECT_EQ(fault, SliceCountFault::NotANumber);
    EXPECT_EQ(SliceCount(QTime(8, 30), QTime(15, 0), QStringLiteral("0.01"), nullptr, &fault), std::nullopt);
    EXPECT_EQ(fault, SliceCountFault::Overflow); // 39,000 slices
    // The fault variable still holds Overflow here, so this call also proves that a successful
    // count writes None back. The window is 390 minutes, and 390 / 10 = 39.
    EXPECT_EQ(SliceCount(QTime(8, 30), QTime(15, 0), QStringLiteral("10"), nullptr, &fault), 39);
    EXPECT_EQ(fault, SliceCountFault::None);
    EXPECT_TRUE(before);
    EXPECT_EQ(TotalQuantity(QStringLiteral("100"), QStringLiteral("5")), "500");
    // A factor that is not a number gives a blank total. So does the next product, 10,000,000,000,
    // which is beyond a signed 32-bit integer.
    EXPECT_EQ(TotalQuantity(QStringLiteral("100"), QStringLiteral("abc")), "");
    EXPECT_EQ(TotalQuantity(QStringLiteral("100000"), QStringLiteral("100000")), "");
}

TEST(SliceSchedule, SendChecks)
{
    // The change is a plain function pointer, so the lambdas in the table must not capture
    // anything.
    struct Case {
        void (*change)(ParentEntry&);
        const char* message;
    };
    // Most cases spoil a single field of a valid entry, so they do not fix the order in which
    // CheckEntry looks at the fields. The last two must pass: an interval of 0 lifts both the 0.25
    // minimum and the start time check, and an account of one space counts as filled in.
    const Case cases[] = {
        {[](ParentEntry& e) { e.interval.clear(); }, "Please enter an interval."},
        {[](ParentEntry& e) { e.interval = QStringLiteral("0.2"); }, "Minimum slice interval is 0.25 minutes."},
        {[](ParentEntry& e) { e.start = QTime(9, 29, 59); }, "Start time has past."},
        {[](ParentEntry& e) { e.side.clear(); }, "Please select a side."},
        {[](ParentEntry& e) { e.qty.clear(); }, "Enter a slice quantity."},
        {[](ParentEntry& e) { e.symbol.clear(); }, "Enter a symbol."},
        {[](ParentEntry& e) { e.price.clear(); }, "Enter a price."},
        {[](ParentEntry& e) { e.dest.clear(); }, "Enter a destination."},
        {[](ParentEntry& e) { e.slices.clear(); }, "Invalid number of slices."},
        {[](ParentEntry& e) { e.expAction.clear(); }, "Enter an expiration action."},
        {[](ParentEntry& e) { e.acct.clear(); }, "Enter an account."},
        {[](ParentEntry& e) { e.interval = QStringLiteral("0"), e.start = QTime(8, 0); }, ""},
        {[](ParentEntry& e) { e.acct = QStringLiteral(" "); }, ""},
    };
    for (const Case& c : cases) {
        ParentEntry e = Entry();
        c.change(e);
        // The current time equals the base entry's start, which must pass. One second earlier,
        // 9:29:59, is already refused.
        EXPECT_EQ(CheckEntry(e, QTime(9, 30)), QString::fromLatin1(c.message));
    }
}

TEST(DropText, CommaAndTildeFormsAndBounds)
{
    struct Case {
        QString text;
        bool taken;
        QString side, symbol;
        qint32 qty, record;
        bool fwd;
    };
    // Fields run tag, side, symbol, price, quantity, account, record id, forward flag, and extra
    // ones are ignored. SSHRT becomes SHORT and 200.5 becomes 200. Too few fields, a lower-case
    // tag or another separator refuses the text, while blank or non-numeric numbers in a complete
    // text read as 0. The last case has plenty of separators and is refused for its length alone.
    const Case cases[] = {
        {"_JUX,SSHRT,XYZ,(Ask),1000,A1,4711,1,", true, "SHORT", "XYZ", 1000, 4711, true},
        {"_JUX,BUY,IBM,10.5,200.5,A1,0,0,extra,", true, "BUY", "IBM", 200, 0, false},
        {"_JUX~SELL~XYZ~MKT~300~A2~99~0~DAY~ARCA~", true, "SELL", "XYZ", 300, 99, false},
        {"_JUX,BUY,IBM,10.5,x,A1,", false, "", "", 0, 0, false},
        {"_jux,BUY,IBM,10.5,1,A1,1,1,", false, "", "", 0, 0, false},
        {"_JUX;BUY;IBM;10.5;1;A1;1;1;", false, "", "", 0, 0, false},
        {"_JUX,BUY,IBM,,abc,A1,,,", true, "BUY", "IBM", 0, 0, false},
        {"_JUX," + QString(MaxDropText, u','), false, "", "", 0, 0, false},
    };
    for (const Case& c : cases) {
        const auto d = ReadDropText(c.text);
        // Must be fatal and come before the fields are read, since a refused text leaves d empty.
        // The text is cut to 40 characters to keep the message for the oversized case short.
        ASSERT_EQ(d.has_value(), c.taken) << c.text.left(40).toStdString();
        if (!d) continue;
        EXPECT_EQ(d->side, c.side);
        EXPECT_EQ(d->symbol, c.symbol);
        EXPECT_EQ(d->deskQty, c.qty);
        EXPECT_EQ(d->recordId, c.record);
        EXPECT_EQ(d->fwdDesk, c.fwd);
    }
}

TEST(RejectTexts, Table)
{
    const QString order = QStringLiteral("B 100 XYZ NSDQ ACC1");
    struct Case {
        int code;
        const char* caption;
        QString text;
    };
    // Known codes add the order on a second line, except -1, whose text concerns the basket. Codes
    // without an entry, positive ones included, change the caption too and show the number without
    // the order.
    const Case cases[] = {
        {-1, "Error submitting order", "Basket cannot be sent. Account is not valid."},
        {-4, "Error submitting order", "Order cannot be sent. Symbol is not valid.\r\n" + order},
        {-14, "Error submitting order", "Order cannot be sent. Long sale position rule violation.\r\n" + order},
        {-15, "Error submitting order", "ActiveX API not enabled.\r\n" + order},
        {-16, "Error submitting order", "Order cannot be sent. Orvix is offline.\r\n" + order},
        {-22, "Error submitting order",
         "Futures order cannot be sent. Account not enabled for this product.\r\n" + order},
        {-23, "Order Reject", "Unknown reject. Reject Number = -23"},
        {-57, "Order Reject", "Unknown reject. Reject Number = -57"},
        {3, "Order Reject", "Unknown reject. Reject Number = 3"},
    };
    for (const Case& c : cases) {
        const RejectBox b = RejectText(c.code, order);
        EXPECT_EQ(b.caption, QString::fromLatin1(c.caption)) << c.code;
        EXPECT_EQ(b.text, c.text) << c.code;
    }
}

TEST(OptionSymbols, BothForms)
{
    struct Case {
        QString symbol;
        QDate today;
        bool option, error, longForm;
        QString expiry, strike, putCall;
        QStringList strikes;
    };
    const QDate nov17(2017, 11, 5), mar17(2017, 3, 1);
    // In the short form the last two letters before .O give month and strike: A to L are calls for
    // January to December, M to X puts. XYMT is a January put at 100, and as January has passed by
    // March 2017 it expires in 201801. Y is no month letter, so XYZ yields just a year. Strike
    // letters repeat, every 100 for E and T, every 30 for U and Z, hence six candidates. The long
    // form carries the strike in thousandths, 00012500 being 12.5, and needs the space after the
    // root.
    const Case cases[] = {
        {"XYZ", nov17, false, false, false, "", "", "", {}},
        {"abc.o", nov17, false, false, false, "", "", "", {}},
        {"XYZ.O", nov17, true, false, false, "2018", "32.5", "", {"32.5", "62.5", "92.5", "122.5", "152.5", "182.5"}},
        {"XAE.O", nov17, true, false, false, "201801", "25", "Call", {"25", "125", "225", "325", "425", "525"}},
        {"XYZKU.O",
         mar17,
         true,
         false,
         false,
         "201711",
         "7.5",
         "Call",
         {"7.5", "37.5", "67.5", "97.5", "127.5", "157.5"}},
        {"XYMT.O", mar17, true, false, false, "201801", "100", "Put", {"100", "200", "300", "400", "500", "600"}},
        {"XYZ 171117P00012500.O", nov17, true, false, true, "20171117", "12.5", "Put", {}},
        {"XYZ 171117C00045000.O", nov17, true, false, true, "20171117", "45", "Call", {}},
        {"XYZ171117C00045000.O", nov17, true, true, true, "", "", "", {}},
        {"XYZAB1.O", nov17, true, true, false, "", "", "", {}},
        {"X1.O", nov17, true, true, false, "", "", "", {}},
    };
    for (const Case& c : cases) {
        const OptionDecode d = DecodeOptionSymbol(c.symbol, c.today);
        const std::string name = c.symbol.toStdString();
        EXPECT_EQ(d.option, c.option) << name;
        EXPECT_EQ(d.error, c.error) << name;
        EXPECT_EQ(d.longForm, c.longForm) << name;
        EXPECT_EQ(d.expiry, c.expiry) << name;
        EXPECT_EQ(d.strike, c.strike) << name;
        EXPECT_EQ(d.putCall, c.putCall) << name;
        EXPECT_EQ(d.strikes, c.strikes) << name;
    }
    // Symbols of three letters take the first destination and those of four take the second.
    EXPECT_EQ(StockDestination(QStringLiteral("XYZ"), QStringLiteral("NYSE"), QStringLiteral("NSDQ")), "NYSE");
    EXPECT_EQ(StockDestination(QStringLiteral("ABCD"), QStringLiteral("NYSE"), QStringLiteral("NSDQ")), "NSDQ");
    // A short sale defaults to the bid and a buy to the ask. Spaces around the side are ignored,
    // and with no side there is no default.
    EXPECT_EQ(DefaultPrice(QStringLiteral("SHORT"), QStringLiteral("(Ask)"), QStringLiteral("(Bid)")), "(Bid)");
    EXPECT_EQ(DefaultPrice(QStringLiteral(" BUY "), QStringLiteral("(Ask)"), QStringLiteral("(Bid)")), "(Ask)");
    EXPECT_EQ(DefaultPrice(QString(), QStringLiteral("(Ask)"), QStringLiteral("(Bid)")), std::nullopt);
}

TEST(EntryKeys, ArrowsLettersAndSymbolCase)
{
    using K = ArrowKey;
    struct Case {
        NumField field;
        K key;
        QString before;
        std::optional<QString> after;
    };
    // Blank counts as 0. Up and Down move a quantity by 100, Left and Right by 1000, and it stops
    // at 0, so 300 less 1000 gives 0. Interval and slices move by 1 and stop at 1. The modifier
    // moves by 0.01 and may go negative. A nullopt means the key does not step that field.
    const Case cases[] = {
        {NumField::Qty, K::Left, "300", "0"},
        {NumField::Qty, K::Up, "", "100"},
        {NumField::Qty, K::Right, "1100", "2100"},
        {NumField::Qty, K::Down, "", "0"},
        {NumField::Qty, K::Down, "50", "0"},
        {NumField::Interval, K::Down, "1", "1"},
        {NumField::Interval, K::Up, "", "1"},
        {NumField::Slices, K::Down, "0", "1"},
        {NumField::Slices, K::Up, "4", "5"},
        {NumField::Mod, K::Down, "0.00", "-0.01"},
        {NumField::Mod, K::Down, "-0.01", "-0.02"},
        {NumField::Mod, K::Up, "0.99", "1.00"},
        {NumField::Interval, K::Left, "3", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StepField(c.field, int(c.key), c.before), c.after) << c.before.toStdString() << int(c.key);
    {
        // Written as the user's locale writes a number.
        const ScopedDisplayLocale german(QLocale(QLocale::German, QLocale::Germany));
        EXPECT_EQ(StepField(NumField::Mod, int(K::Down), QStringLiteral("0,00")), "-0,01");
        // A point is still read as the decimal mark although German uses it to group digits, and
        // the result is written with a comma. Quantities get no grouping mark, so 2100 stays
        // plain.
        EXPECT_EQ(StepField(NumField::Mod, int(K::Up), QStringLiteral("0.99")), "1,00");
        EXPECT_EQ(StepField(NumField::Interval, int(K::Up), QStringLiteral("0,25")), "1,25");
        EXPECT_EQ(StepField(NumField::Qty, int(K::Right), QStringLiteral("1100")), "2100");
    }
    // Typing a letter into a blank modifier fills in 0.00, while a modifier that already has a
    // value is left alone.
    EXPECT_EQ(StepField(NumField::Mod, 'A', QString()), "0.00");
    EXPECT_EQ(StepField(NumField::Mod, 'A', QStringLiteral("0.05")), std::nullopt);

    // The key is not always the first letter of the text: T picks SHORT. A key that matches
    // nothing gives an empty text.
    EXPECT_EQ(PickText(PickList::Side, 'T'), "SHORT");
    EXPECT_EQ(PickText(PickList::Side, 'B'), "BUY");
    EXPECT_EQ(PickText(PickList::Price, 'L'), "(Last)");
    EXPECT_EQ(PickText(PickList::Price, 'M'), "MKT");
    EXPECT_EQ(PickText(PickList::ExpAction, 'U'), "U - Update to Current Price");
    EXPECT_EQ(PickText(PickList::ExpAction, 'Q'), "");
    QString typed;
    for (QChar c : QStringLiteral("ibmA1 ."))
        typed += SymbolChar(c);
    // Case is swapped rather than raised, so plain typing gives capitals and a shifted A gives a
    // small one. Digits, spaces and points pass unchanged.
    EXPECT_EQ(typed, "IBMa1 .");
}

TEST(EntryKeys, EditorClockFields)
{
    const QTime now(10, 2, 3);
    struct Case {
        int key;
        const char* text;
        std::optional<const char*> after;
    };
    // Up and Down move by a second, Left and Right by a minute, wrapping at midnight in both
    // directions. An empty field takes the current time on either kind of key, with no step added.
    // Other keys leave a filled field alone, and so does text that is no time, such as the N/A
    // that ASAP slices carry as expiry.
    const Case cases[] = {
        {int(ArrowKey::Up), "15:29:59", "15:30:00"},
        {int(ArrowKey::Left), "15:29:59", "15:28:59"},
        {int(ArrowKey::Right), "23:59:30", "00:00:30"},
        {int(ArrowKey::Left), "00:00:30", "23:59:30"},
        {int(ArrowKey::Down), "9:00:00", "08:59:59"},
        {'5', "", "10:02:03"},
        {int(ArrowKey::Up), "", "10:02:03"},
        {'5', "15:29:59", std::nullopt},
        {int(ArrowKey::Up), "N/A", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto got = StepClock(c.key, QLatin1String(c.text), now);
        // Checks presence first, because comparing the values dereferences both optionals.
        ASSERT_EQ(got.has_value(), c.after.has_value()) << c.text;
        if (got) {
            EXPECT_EQ(*got, QLatin1String(*c.after)) << c.text;
        }
    }
}

TEST(StatusTexts, Table)
{
    EXPECT_EQ(StatusText(5), "Filled");
    EXPECT_EQ(StatusText(15), "Accept for Bid");
    EXPECT_EQ(StatusText(17), "Statused");
    // Codes outside the table, above it or negative, give an empty text.
    EXPECT_EQ(StatusText(18), "");
    EXPECT_EQ(StatusText(-1), "");
}
