// Trade maintenance rules: the send's checks, liquidity and option symbols, contra files and texts,
// and the default lines.
#include <gtest/gtest.h>

#include "core/trading/TradeMaint.h"

namespace {

using TradeMaint::Check;

// Runs the trade maintenance rules on tables of small cases, without a window or a connection.
// GoodForm builds a form that passes the checks; each case spoils a copy of it and names the check
// FirstFailedCheck must report, so a new check has to accept this form or GoodForm has to change
// with it. The other tests parse liquidity names, option symbols and contra texts, and send the
// stored default lines through their format and parse functions in both directions. Several
// parsers fill an object the caller passes in, so what they leave untouched matters as much as
// what they set.
TradeMaint::CCheckedForm GoodForm()
{
    TradeMaint::CCheckedForm f;
    f.trader = "TRADER1";
    f.sideIndex = 0;
    f.symbol = "IBM";
    f.quantity = 300;
    f.price = "25.10";
    f.account = "ACC1";
    f.destination = "NSDQ";
    f.commSchedule = "(Default)";
    f.instrument = 'E';
    const QDateTime at(QDate(2026, 12, 18), QTime(10, 0, 0));
    f.trade = at;
    f.order = at;
    f.orderRcvd = at;
    return f;
}

TEST(TradeMaintTest, ChecksRunInOrder)
{
    struct Case {
        const char* name;
        // Changes a good form in place. A case that sets more than one field does so to get past
        // an earlier check, to test which check comes first, or to keep the moments in step.
        void (*edit)(TradeMaint::CCheckedForm&);
        Check failed;
    };
    const Case cases[] = {
        {"a good form", [](TradeMaint::CCheckedForm&) {}, Check::None},
        {"no trader", [](TradeMaint::CCheckedForm& f) { f.trader.clear(); }, Check::Trader},
        {"the trader before the side",
         [](TradeMaint::CCheckedForm& f) {
             f.trader.clear();
             // Both the trader and the side are wrong here; the trader must be the one reported.
             f.sideIndex = -1;
         },
         Check::Trader},
        {"no side", [](TradeMaint::CCheckedForm& f) { f.sideIndex = -1; }, Check::Side},
        {"no symbol", [](TradeMaint::CCheckedForm& f) { f.symbol.clear(); }, Check::Symbol},
        {"no quantity", [](TradeMaint::CCheckedForm& f) { f.quantity = 0; }, Check::Quantity},
        {"cover equal to the quantity", [](TradeMaint::CCheckedForm& f) { f.coverQty = 300; }, Check::None},
        {"cover one more", [](TradeMaint::CCheckedForm& f) { f.coverQty = 301; }, Check::CoverQty},
        {"negative cover", [](TradeMaint::CCheckedForm& f) { f.coverQty = -1; }, Check::CoverQty},
        {"no price", [](TradeMaint::CCheckedForm& f) { f.price.clear(); }, Check::Price},
        {"no account", [](TradeMaint::CCheckedForm& f) { f.account.clear(); }, Check::Account},
        {"no destination", [](TradeMaint::CCheckedForm& f) { f.destination.clear(); }, Check::Destination},
        {"no schedule", [](TradeMaint::CCheckedForm& f) { f.commSchedule.clear(); }, Check::CommSchedule},
        {"negative settlement amount", [](TradeMaint::CCheckedForm& f) { f.settCurrAmt = -0.01; }, Check::SettCurrAmt},
        {"no instrument", [](TradeMaint::CCheckedForm& f) { f.instrument = 0; }, Check::Instrument},
        {"an option without open/close", [](TradeMaint::CCheckedForm& f) { f.instrument = 'O'; }, Check::OpenClose},
        {"an option without covered",
         [](TradeMaint::CCheckedForm& f) {
             f.instrument = 'O';
             // With open/close given, the form gets past that check and reaches the covered one,
             // which comes after it.
             f.openClose = "OPEN";
         },
         Check::CoveredUn},
        {"an equity needs neither", [](TradeMaint::CCheckedForm& f) { f.openClose.clear(); }, Check::None},
        {"order a second after the trade",
         [](TradeMaint::CCheckedForm& f) {
             f.order = f.trade.addSecs(1);
             // The received moment moves along with the order and stays equal to it, so the order
             // being later than the trade is the one thing wrong.
             f.orderRcvd = f.order;
         },
         Check::TradeMoment},
        {"received a second after the order", [](TradeMaint::CCheckedForm& f) { f.orderRcvd = f.order.addSecs(1); },
         Check::OrderMoment},
        {"an order the day before",
         [](TradeMaint::CCheckedForm& f) {
             // The order is at 11:00 on the 17th and the trade at 10:00 on the 18th. The later
             // time of day must not fail, so date and time are compared together.
             f.order = f.trade.addDays(-1).addSecs(3600);
             f.orderRcvd = f.order;
         },
         Check::None},
        {"the current time compares no moment",
         [](TradeMaint::CCheckedForm& f) {
             f.order = f.trade.addSecs(1);
             f.orderRcvd = f.order.addSecs(1);
             // Order and received moment are both a second too late in turn, and either would fail
             // without this flag.
             f.curDateTime = true;
         },
         Check::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TradeMaint::CCheckedForm form = GoodForm();
        c.edit(form);
        EXPECT_EQ(int(TradeMaint::FirstFailedCheck(form)), int(c.failed));
    }
    // Single digits are padded with zeros, which keeps the text at 14 characters: 3:04:05 becomes
    // 030405.
    EXPECT_EQ(TradeMaint::Moment(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5))), "20260102030405");
}

TEST(TradeMaintTest, LiquidityAndOptionSymbols)
{
    // The two lists match by position: the second name gives 'R' in either language.
    // ParseLiquidity sees just the list it is handed, so "Remove" is unknown when the Chinese
    // names are in use.
    const std::array<QString, 4> names = {"Add", "Remove", "Routed", "Opg Auction"};
    const std::array<QString, 4> chinese = {"添加", "移除", "转发", "开盘竞价"};
    struct Liq {
        const char* text;
        bool chineseNames;
        char letter;
        const char* native;
    };
    // A single capital letter is taken as it is, even X, which begins none of the names. Names
    // match by exact case: "remove" gives letter 0, and its text stays in native unchanged.
    const Liq liquidities[] = {
        {"R", false, 'R', "R"},
        {"Remove", false, 'R', "R"},
        {"Add", false, 'A', "A"},
        {"Opg Auction", false, 'O', "O"},
        {"X", false, 'X', "X"},
        {"remove", false, 0, "remove"},
        {"", false, 0, ""},
        {"移除", true, 'R', "R"},
        {"Remove", true, 0, "Remove"},
    };
    for (const Liq& l : liquidities) {
        const TradeMaint::CLiquidity liq =
            TradeMaint::ParseLiquidity(QString::fromUtf8(l.text), l.chineseNames ? chinese : names);
        EXPECT_EQ(liq.letter, l.letter) << l.text;
        EXPECT_EQ(liq.native, QString::fromUtf8(l.native)) << l.text;
    }

    struct Opt {
        const char* symbol;
        const char* underlying;
        const char* maturity;
        char16_t putCall;
        double strike;
    };
    // The digit ending the root is dropped (IBM1 gives IBM), "20" is put before the date, and the
    // strike is in thousandths: 2500 reads as 2.5. A symbol that breaks off keeps what was read so
    // far, so "2401" gives 202401 with no put or call. Without a root before the blank, nothing is
    // read at all.
    const Opt options[] = {
        {"IBM1 240119C150000", "IBM", "20240119", u'C', 150},
        {"IBM 240119P2500", "IBM", "20240119", u'P', 2.5},
        {"IBM   240119C150000", "IBM", "20240119", u'C', 150},
        {"IBM", "IBM", "", 0, 0},
        {"IBM 2401", "IBM", "202401", 0, 0},
        {"IBM 240119Cxyz", "IBM", "20240119", u'C', 0},
        {" 240119C1", "", "", 0, 0},
        {"", "", "", 0, 0},
    };
    for (const Opt& o : options) {
        SCOPED_TRACE(o.symbol);
        const TradeMaint::COptionSymbol option = TradeMaint::ParseOptionSymbol(QString::fromUtf8(o.symbol));
        EXPECT_EQ(option.underlying, QString::fromUtf8(o.underlying));
        EXPECT_EQ(option.maturity, QString::fromUtf8(o.maturity));
        EXPECT_EQ(option.putCall, o.putCall);
        EXPECT_DOUBLE_EQ(option.strike, o.strike);
    }
}

TEST(TradeMaintTest, ContraFiles)
{
    struct Case {
        const char* name;
        QString text;
        bool oneField;
        QStringList names;
        QStringList codes;
    };
    // With two fields, the first comma parts the code from the name and later commas belong to the
    // name. A line lacking the comma, the code or the name gives no entry. With one field the
    // whole line is both name and code, commas included.
    const Case cases[] = {
        {"two fields, upper case and trimmed",
         "gs , Goldman\r\n\nms,Morgan Stanley\nnocomma\n",
         false,
         {"GOLDMAN", "MORGAN STANLEY"},
         {"GS", "MS"}},
        {"a name with commas keeps them", "7, Smith, Jones & Co\n", false, {"SMITH, JONES & CO"}, {"7"}},
        {"one field names itself", "abc,def\n", true, {"ABC,DEF"}, {"ABC,DEF"}},
        {"a first line blank reads as without it", "\r\n   \r\n1,A\n", false, {"A"}, {"1"}},
        {"nothing after the comma names nothing", "1,\n1,  \n,X\n", false, {}, {}},
        // Cut at 255 characters: no comma left.
        {"a long line", QString(300, u'x') + u',' + QString(10, u'y'), false, {}, {}},
        {"long lines are cut", QString(300, u'c'), true, {QString(255, u'C')}, {QString(255, u'C')}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList names, codes;
        // Names and codes are gathered side by side, so an entry wrongly kept or dropped shows up
        // in both lists.
        for (const TradeMaint::CContra& contra : TradeMaint::ParseContraLines(c.text, c.oneField)) {
            names << contra.name;
            codes << contra.code;
        }
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(codes, c.codes);
    }
}

TEST(TradeMaintTest, ContraTexts)
{
    struct Case {
        const char* loaded;
        // What the four parts hold before the parse. ParseContraField writes into them in place,
        // so old values can survive a short text.
        TradeMaint::ContraParts before;
        TradeMaint::ContraParts after;
    };
    const Case cases[] = {
        {"A,F,B,K", {}, {"A", "F", "B", "K"}},
        {"A,,B", {}, {"A", "", "", ""}},                     // reading stops at the empty part
        {"A, ,B,K", {}, {"A", "", "B", "K"}},                // a single blank is an empty firm
        {"X", {"old", "F", "B", "K"}, {"X", "F", "B", "K"}}, // the later parts keep their values
        {"", {"old", " F", "", ""}, {"old", "F", "", ""}},   // every part loses its leading blanks
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loaded);
        TradeMaint::ContraParts parts = c.before;
        TradeMaint::ParseContraField(QString::fromUtf8(c.loaded), parts);
        EXPECT_EQ(parts, c.after);
    }
    TradeMaint::ContraParts cut;
    TradeMaint::ParseContraField(QString(80, u'A'), cut);
    // The 80 letters are more than a part may hold; the rest is cut off instead of running into
    // the next part.
    EXPECT_EQ(cut[0].size(), TradeMaint::MaxPart);

    const TradeMaint::ContraParts carded = {"A", "", "B", ""};
    // An empty part is written as one blank because reading stops at a part with nothing in it.
    // "A, ,B, " therefore brings B back, where "A,,B" would lose it. Without the flag the first
    // part is written alone.
    EXPECT_EQ(TradeMaint::BuildContraText(carded, true), "A, ,B, ");
    EXPECT_EQ(TradeMaint::BuildContraText(carded, false), "A");

    EXPECT_EQ(TradeMaint::JoinContraList({}), "");
    EXPECT_EQ(TradeMaint::JoinContraList({"GS"}), "GS,");
    // Each name is followed by a comma, the last one too, and empty names are skipped. Splitting
    // drops the empty pieces again, so the closing comma adds no entry.
    EXPECT_EQ(TradeMaint::JoinContraList({"GS", "", "MS"}), "GS,MS,");
    EXPECT_EQ(TradeMaint::SplitContraList("GS,,MS,"), (QStringList{"GS", "MS"}));
    // Long lists are bounded so that they read back whole, never cut inside an entry.
    QStringList many;
    // CONTRA0 to CONTRA299 with their commas come to 2890 characters, far more than the 1023 read
    // back below, so the join has to leave names out.
    for (int i = 0; i < 300; ++i)
        many << QStringLiteral("CONTRA%1").arg(i);
    const QString joined = TradeMaint::JoinContraList(many);
    EXPECT_LE(joined.size(), TradeMaint::MaxListChars);
    const QStringList back = TradeMaint::SplitContraList(joined.left(1023));
    ASSERT_FALSE(back.isEmpty());
    // What comes back must be the first names of the list, whole and in order. A name cut in its
    // middle would differ from its entry here.
    EXPECT_EQ(back, many.mid(0, back.size()));
}

TEST(TradeMaintTest, DefaultLines)
{
    TradeMaint::COtherDefaults d;
    d.actionIndex = 0;
    d.account = "ACC1";
    d.trader = "TRADER1";
    d.sideIndex = 2;
    d.quantity = 100;
    d.symbol = "IBM";
    d.price = "25.10";
    d.destination = "NSDQ";
    d.commSchedule = "(Default)";
    d.liquidity = "Add";
    d.instrument = "Equity";
    d.currency = "USD";
    const QString line = TradeMaint::FormatOtherDefaults(d);
    // The fields are told apart by position alone, so an unset one still takes its place: a text
    // as a single blank, the fourth and tenth fields as 0. Adding or moving a field would shift
    // the meaning of the ones after it.
    EXPECT_EQ(line, "0,ACC1,TRADER1,0,2,100,IBM,25.10,NSDQ,0,(Default),Add, , , , , , ,Equity, , , , ,USD, ");
    TradeMaint::COtherDefaults back;
    // A value the line does not hold, so the 2 found afterwards can come from nowhere but the
    // parse.
    back.sideIndex = 7;
    TradeMaint::ParseOtherDefaults(line, back);
    EXPECT_EQ(TradeMaint::FormatOtherDefaults(back), line);
    EXPECT_EQ(back.sideIndex, 2);
    EXPECT_TRUE(back.locateBroker.isEmpty()); // a stored blank loads as empty

    // Reading stops at the first field that does not read; the rest keep their values.
    TradeMaint::COtherDefaults partial;
    partial.symbol = "KEEP";
    // The fourth field must be a number, and "x" is not. The 5 after it would be the side, but it
    // is never reached, so sideIndex keeps its starting -1.
    TradeMaint::ParseOtherDefaults("1,ACC2,T2,x,5", partial);
    EXPECT_EQ(partial.actionIndex, 1);
    EXPECT_EQ(partial.trader, "T2");
    EXPECT_EQ(partial.sideIndex, -1);
    EXPECT_EQ(partial.symbol, "KEEP");

    // The comma inside "B,C" is dropped when written, or C would read back as the fourth part.
    const TradeMaint::ContraParts contra = {"A", "", "B,C", ""};
    const QString contraLine = TradeMaint::FormatContraDefaults(contra);
    EXPECT_EQ(contraLine, "A, ,BC, ");
    // Filled beforehand to show that a stored blank empties its part instead of leaving the old
    // value.
    TradeMaint::ContraParts read = {"x", "x", "x", "x"};
    TradeMaint::ParseContraDefaults(contraLine, read);
    EXPECT_EQ(read, (TradeMaint::ContraParts{"A", "", "BC", ""}));
    // An empty line clears all four parts here, unlike ParseContraField, where an empty text keeps
    // the old values.
    TradeMaint::ParseContraDefaults("", read);
    EXPECT_EQ(read, TradeMaint::ContraParts{});
}

} // namespace
