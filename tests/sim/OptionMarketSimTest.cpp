// orvix-sim's option market on loopback: an underlying's option list, option quotes valued from
// the underlying by its volatility and dividends, and the right that multi-leg orders need.
#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <map>
#include <set>
#include <gtest/gtest.h>

#include "common/CoreTestUtil.h"
#include "common/DayOrder.h"
#include "common/TestHooks.h"
#include "common/SimClient.h"
#include "core/session/SocketThread.h"
#include "core/trading/OptionModel.h"
#include "platform/WallClock.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/accounts/PositionMsgs.h"
#include "protocol/accounts/StationConfigMsgs.h"
#include "protocol/admin/InterestRateMsgs.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/orders/TradeUpdateMsgs.h"
#include "protocol/records/PropDestMsgs.h"
#include "sim/FrameClient.h"
#include "sim/SimSession.h"

namespace {

// Text that isn't a date gives an invalid QDate, so callers check isValid where a field may be
// empty.
QDate Ymd(const QString& text)
{
    return QDate::fromString(text, QStringLiteral("yyyyMMdd"));
}

// The rate of a date's month in the sim's rate table: 5.25 % this month, 0.05 % more a month.
double RateOf(const QDate& d)
{
    // Only months count, not days. With today in November 2026, a date in January 2027 is 12 + 1 -
    // 11 = 2 months on, which gives 0.0525 + 0.0010 = 0.0535.
    const QDate today = WallClock::Today();
    return 0.0525 + 0.0005 * ((d.year() - today.year()) * 12 + d.month() - today.month());
}

// Whole days to the date's midnight, as the workstation counts them during the day.
double DaysTo(const QDate& d)
{
    // The day in progress isn't a whole one: a date 30 days ahead gives 29, and both tomorrow and
    // today give 0. A past date also gives 0 rather than a negative time.
    return double(std::max<qint64>(0, WallClock::Today().daysTo(d) - 1));
}

// A month's first Friday falls on the 1st to the 7th, so its third falls on the 15th to the 21st.
// Holidays aren't considered here.
bool IsThirdFriday(const QDate& d)
{
    return d.dayOfWeek() == Qt::Friday && d.day() >= 15 && d.day() <= 21;
}

// A snapshot of the entries from the quote server: stocks, or an option list with its special 2.
std::unique_ptr<CQuoteRplyMsg> AskQuotes(FrameClient& quotes, const QStringList& entries, char instrument = 'E',
                                         qint32 special = 0, qint32 rqstId = 9)
{
    CQuoteRqstMsg r;
    r.m_RqstId = rqstId;
    r.m_SnapQuote = true;
    r.m_Instrument = instrument;
    r.m_SpecialInst = special;
    for (const QString& e : entries)
        r.m_Sym.append(e);
    // Null means that the request wasn't sent or that no reply was read. The reply isn't matched
    // to the request's id, so callers ask one thing at a time and read its answer before the next.
    if (!quotes.Send(r)) return nullptr;
    return quotes.NextOf<CQuoteRplyMsg>(MsgTypes::QuoteRplyMsg);
}

// The option list of XYZ, with the request id given.
std::unique_ptr<CQuoteRplyMsg> AskXyzOptions(FrameClient& quotes, qint32 rqstId)
{
    // The calendar and order tests have no OptionMarketSim fixture, so this takes their own
    // client.
    return AskQuotes(quotes, {QStringLiteral("XYZ@$")}, 'O', 2, rqstId);
}

// Every test of this fixture gets its own sim, started with a quote rate of 0 so that prices read
// in separate requests can be compared. The client is destroyed before the process object, being
// declared after it.
struct OptionMarketSim : ::testing::Test {
    SimProcess sim;
    FrameClient quotes;

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StartQuoteServer(sim, quotes, QStringLiteral("0")));
        // The underlying at 101 when its options are first listed.
        ASSERT_TRUE(sim.Command("quote XYZ 100.99 101.01 101.00"));
    }

    std::unique_ptr<CQuoteRplyMsg> Ask(const QStringList& entries, char instrument = 'E', qint32 special = 0)
    {
        return AskQuotes(quotes, entries, instrument, special);
    }

    std::unique_ptr<CQuoteRplyMsg> OptionList(const QString& root)
    {
        // The suffix, the instrument and the special value together make the request one for a
        // list.
        return Ask({root + QStringLiteral("@$")}, 'O', 2);
    }
};

TEST_F(OptionMarketSim, AnUnderlyingsListHoldsItsSeriesAroundThePriceAtListing)
{
    auto list = OptionList(QStringLiteral("XYZ"));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->m_Underlying, QStringLiteral("XYZ"));
    EXPECT_EQ(list->m_SpecialInst & 2, 2);

    // Maturities are yyyyMMdd text, so comparing strings compares dates.
    const QString today = WallClock::Today().toString(QStringLiteral("yyyyMMdd"));
    std::map<QString, std::set<double>> strikesByExpiry; // the plain root's, unexpired
    std::map<QString, int> sharesByRoot;
    std::set<QString> expired, symbols;
    for (CQuoteItem* it = list->GetFirstItem(); it; it = list->GetNextItem()) {
        EXPECT_EQ(it->m_Instrument, 'O');
        EXPECT_EQ(it->m_Exch, 'O');
        EXPECT_EQ(it->m_Underlying, QStringLiteral("XYZ"));
        EXPECT_TRUE(it->m_PutCall == 'C' || it->m_PutCall == 'P');
        EXPECT_TRUE(it->IsValid(1, 0x40)) << "the strike is marked present";
        EXPECT_GE(it->m_BidPrice, 0);
        EXPECT_GT(it->m_AskPrice, it->m_BidPrice);
        ASSERT_TRUE(Ymd(it->m_Maturity).isValid()) << it->m_Maturity.toStdString();
        // insert reports false for a symbol already in the set, which is how a repeated series is
        // caught.
        EXPECT_TRUE(symbols.insert(it->m_Symbol).second) << "one record a series";
        // The text before the first space, so XYZ1 and XYZ7 are roots of their own. After it come
        // the maturity without its century, the right and the strike: XYZ, 20270115, a call and
        // 100 make "XYZ 270115C100". The 'g' format writes 100 without decimals.
        const QString root = it->m_Symbol.section(u' ', 0, 0);
        // The symbol names its own terms.
        EXPECT_EQ(it->m_Symbol, root + u' ' + it->m_Maturity.mid(2) + QChar(it->m_PutCall) +
                                    QString::number(it->m_StrikePrice, 'g', 10));
        sharesByRoot[root] = it->m_Aux4;
        // A series that expires today isn't expired yet. Series of the other roots that still run
        // go into neither collection, so the strike checks below concern the plain root alone.
        if (it->m_Maturity < today)
            expired.insert(it->m_Symbol);
        else if (root == QStringLiteral("XYZ"))
            strikesByExpiry[it->m_Maturity].insert(it->m_StrikePrice);
    }

    EXPECT_EQ(expired.size(), 2u) << "one expired strike, call and put";
    EXPECT_EQ(sharesByRoot, (std::map<QString, int>{{"XYZ", 100}, {"XYZ1", 100}, {"XYZ2", 1000}, {"XYZ7", 10}}));
    int monthlies = 0, fridays = 0, others = 0;
    std::set<double> all;
    // These are 21 whole numbers, which a double holds exactly, so comparing the sets by equality
    // is sound.
    for (double k = 50; k <= 150; k += 5)
        all.insert(k);
    for (const auto& [maturity, strikes] : strikesByExpiry) {
        const QDate d = Ymd(maturity);
        if (IsThirdFriday(d)) {
            ++monthlies;
            EXPECT_EQ(strikes, all) << "a monthly lists every strike from 50 to 150 by 5";
        } else {
            // The conditional picks which of the two counters is incremented.
            ++(d.dayOfWeek() == Qt::Friday ? fridays : others);
            // A shorter strike range than a monthly's: only its two ends are checked, 80 and 125.
            EXPECT_EQ(*strikes.begin(), 80) << maturity.toStdString();
            EXPECT_EQ(*strikes.rbegin(), 125) << maturity.toStdString();
        }
    }
    EXPECT_EQ(monthlies, 4);
    EXPECT_GE(fridays + others, 3) << "weeklies and quarterlies beside the monthlies";

    // Listed once: the same list later, wherever the underlying has gone.
    ASSERT_TRUE(sim.Command("quote XYZ 150.00 150.02 150.01"));
    // The underlying now stands at 150 instead of 101. Strikes chosen anew around that price would
    // no longer be the ones listed at the start.
    auto again = OptionList(QStringLiteral("XYZ"));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->ItemCount(), list->ItemCount());

    // Neither a futures contract nor an unknown shape lists options.
    for (const char* root : {"ESZ6", "5.HK"}) {
        // A reply must still come for a root without options; it is the item count that is zero,
        // not the pointer that is null.
        auto none = OptionList(QLatin1String(root));
        ASSERT_TRUE(none) << root;
        EXPECT_EQ(none->ItemCount(), 0) << root;
    }
}

// Works the sim's pricing backwards. The test builds the model's inputs itself from the
// underlying's quote (price less dividends, rate, time), solves for the volatility that yields the
// option's mid, and compares it with the volatility the underlying's quote states.
TEST_F(OptionMarketSim, OptionQuotesGiveBackTheUnderlyingsVolatility)
{
    auto under = Ask({QStringLiteral("XYZ")});
    ASSERT_TRUE(under);
    ASSERT_EQ(under->ItemCount(), 1);
    const CQuoteItem u = *under->GetFirstItem();
    // The underlying's quote carries its volatility in this field, as a fraction: 0.30 is 30 %.
    const double vol = u.m_AuxValue4;
    ASSERT_GE(vol, 0.15);
    ASSERT_LE(vol, 0.61);

    auto list = OptionList(QStringLiteral("XYZ"));
    ASSERT_TRUE(list);
    // The second monthly's at-the-money call and put.
    std::set<QString> monthlies;
    for (CQuoteItem* it = list->GetFirstItem(); it; it = list->GetNextItem())
        if (IsThirdFriday(Ymd(it->m_Maturity)) && it->m_Maturity >= WallClock::Today().toString("yyyyMMdd"))
            monthlies.insert(it->m_Maturity);
    ASSERT_GE(monthlies.size(), 2u);
    // The set is ordered by date and holds no expired maturity, so the second element is the
    // second monthly still to come.
    const QString maturity = *std::next(monthlies.begin());
    const QString tail = maturity.mid(2);

    const QDate today = WallClock::Today(), expiry = Ymd(maturity);
    // The 1 puts back the day that DaysTo leaves out. An expiry 45 days ahead gives 44 + 1, so t
    // is 45 / 365, about 0.123. An expiry today would still give one day, not zero.
    const double t = (DaysTo(expiry) + 1) / 365.0, rate = RateOf(expiry);
    // The model gets the price without the dividends due by expiry, each at its present value. A
    // dividend of 0.50 due in 30 days at 5.25 % takes off 0.50 * exp(-0.0525 * 29 / 365), about
    // 0.498.
    double s = u.m_LastPrice;
    for (int i = 0; i < 4; ++i) {
        const QDate d = Ymd(u.m_DividendDate[i]);
        // Unused slots, with no amount or no valid date, are passed over. A dividend dated today
        // or on the expiry day itself counts.
        if (u.m_DividendAmount[i] > 0 && d.isValid() && d >= today && d <= expiry)
            s -= u.m_DividendAmount[i] * std::exp(-RateOf(d) * DaysTo(d) / 365.0);
    }

    struct Case {
        char putCall;
    };
    for (const Case c : {Case{'C'}, Case{'P'}}) {
        const QString symbol = QStringLiteral("XYZ ") + tail + QChar(c.putCall) + QStringLiteral("100");
        auto reply = Ask({symbol + QStringLiteral("@O")}, 'O');
        ASSERT_TRUE(reply);
        ASSERT_EQ(reply->ItemCount(), 1) << symbol.toStdString();
        // A reference into the reply, which therefore has to stay alive to the end of the loop
        // body.
        const CQuoteItem& o = *reply->GetFirstItem();
        EXPECT_EQ(o.m_Symbol, symbol);
        EXPECT_EQ(o.m_StrikePrice, 100);
        EXPECT_EQ(o.m_Maturity, maturity);
        ASSERT_GT(o.m_BidPrice, 0);
        // The mid stands for the option's value, since bid and ask lie on either side of it. The
        // check above it makes sure there is a bid to average.
        const double mid = (o.m_BidPrice + o.m_AskPrice) / 2;
        const double iv = c.putCall == 'C' ? COptionModel::ImpliedVolCallNewton(s, 100, rate, t, mid)
                                           : COptionModel::ImpliedVolPutNewton(s, 100, rate, t, mid);
        // The tolerance is one volatility point: for a stated 0.30, anything from 0.29 to 0.31
        // passes.
        EXPECT_NEAR(iv, vol, 0.01) << symbol.toStdString() << " at " << mid;
    }
}

// The series listed on the date the market trades on, across the dates a calendar turns at: the
// next four monthlies (third Fridays, today's included), two weeklies (other Fridays, not a quarter's
// last), two quarterlies (a quarter month's last weekday, when no monthly), and the last monthly
// before today as the one expired series; each series once. An expiry never falls on a day the
// exchanges are closed: it comes the trading day before (a weekly that then meets another expiry
// is not listed).
TEST(OptionMarketSimCalendar, ListsTheSeriesOfTheDayItTradesOn)
{
    // The holidays on a weekday of the dates below: New Year's Day, Good Friday, Independence Day
    // (a Sunday's on the Monday) and Christmas (a Saturday's on the Friday).
    const std::set<QDate> holidays = {QDate(2026, 12, 25), QDate(2027, 1, 1),  QDate(2027, 3, 26),
                                      QDate(2027, 7, 5),   QDate(2027, 12, 24), QDate(2028, 4, 14),
                                      QDate(2028, 7, 4),   QDate(2028, 12, 25)};
    // Steps back a day at a time until neither a weekend nor a holiday is left, so a run of closed
    // days is crossed whole: Friday 2027-12-24 becomes Thursday the 23rd.
    const auto tradingDay = [&](QDate d) {
        while (d.dayOfWeek() > 5 || holidays.count(d))
            d = d.addDays(-1);
        return d;
    };
    // The first Friday from the 15th on. This is the calendar's day, before any move for a
    // holiday; the weekly loop below needs it in that form.
    const auto fridayOfThirdWeek = [](int year, int month) {
        QDate d(year, month, 15);
        while (d.dayOfWeek() != Qt::Friday)
            d = d.addDays(1);
        return d;
    };
    // Going to the first of the next month and back one day gives the right last day for every
    // month length and across a year's end. Only weekends are skipped here.
    const auto monthsLastWeekday = [](int year, int month) {
        QDate d = QDate(year, month, 1).addMonths(1).addDays(-1);
        while (d.dayOfWeek() > 5)
            d = d.addDays(-1);
        return d;
    };
    // This and the next one give the days on which series really expire, with holidays taken into
    // account.
    const auto thirdFriday = [&](int year, int month) { return tradingDay(fridayOfThirdWeek(year, month)); };
    const auto lastWeekday = [&](int year, int month) { return tradingDay(monthsLastWeekday(year, month)); };
    const struct {
        const char* day;
        const char* what;
    } cases[] = {
        {"2027-03-10", "an ordinary Wednesday"},
        {"2027-01-15", "a monthly expiry day"},
        {"2027-01-16", "the Saturday after it"},
        {"2027-01-17", "a Sunday"},
        {"2027-01-22", "a weekly expiry day"},
        {"2027-03-31", "a quarter's last day, its quarterly's expiry"},
        {"2027-04-30", "a month's last day, a Friday"},
        {"2026-12-31", "a year's last day"},
        {"2026-12-29", "a weekly's Friday a holiday, its Thursday the quarterly's expiry"},
        {"2027-03-22", "a weekly's Friday Good Friday"},
        {"2027-12-20", "Christmas on a Saturday, its Friday a holiday"},
        {"2027-12-31", "a year's last day, a Friday"},
        {"2028-02-29", "a leap day"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.day) + ": " + c.what);
        const QDate today = QDate::fromString(QLatin1String(c.day), QStringLiteral("yyyy-MM-dd"));
        // The trading day is an argument of the sim's start, so each case runs a process of its
        // own.
        SimProcess sim;
        ASSERT_TRUE(sim.Start({QStringLiteral("--quote-rate"), QStringLiteral("0"), QStringLiteral("--today"),
                               QLatin1String(c.day), QStringLiteral("--time"), QStringLiteral("10:30:00")}));
        FrameClient quotes;
        ASSERT_TRUE(quotes.Connect(sim.quotePort));
        ASSERT_TRUE(sim.Command("quote XYZ 100.99 101.01 101.00"));
        auto list = AskXyzOptions(quotes, 9);
        ASSERT_TRUE(list);

        std::set<QDate> monthlies, weeklies, quarterlies, expired;
        // Begins with the current month, whose monthly may be over. For 2027-01-16 the one of
        // January 15 is skipped and the four are February 19, March 19, April 16 and May 21.
        for (QDate m(today.year(), today.month(), 1); monthlies.size() < 4; m = m.addMonths(1))
            if (thirdFriday(m.year(), m.month()) >= today) monthlies.insert(thirdFriday(m.year(), m.month()));
        // Needs the finished monthlies, because a quarterly on a monthly's day isn't a series of
        // its own.
        for (QDate m(today.year(), today.month(), 1); quarterlies.size() < 2; m = m.addMonths(1))
            if (m.month() % 3 == 0 && lastWeekday(m.year(), m.month()) >= today &&
                !monthlies.count(lastWeekday(m.year(), m.month())))
                quarterlies.insert(lastWeekday(m.year(), m.month()));
        // Comes last, as a weekly gives way to both other kinds. The loop walks calendar Fridays
        // and moves each to its trading day only afterwards.
        for (QDate d = today; weeklies.size() < 2; d = d.addDays(1)) {
            // Compares the unmoved dates, so a Friday that belongs to a monthly or quarterly is
            // dropped even when that expiry has moved to the Thursday.
            if (d.dayOfWeek() != Qt::Friday || d == fridayOfThirdWeek(d.year(), d.month()) ||
                (d.month() % 3 == 0 && d == monthsLastWeekday(d.year(), d.month())))
                continue;
            const QDate expiry = tradingDay(d);
            // From 2026-12-29 the first Friday is January 1, a holiday. It moves to December 31,
            // already the quarterly's day, so it is dropped and the weeklies are January 8 and 22.
            if (expiry >= today && !monthlies.count(expiry) && !quarterlies.count(expiry)) weeklies.insert(expiry);
        }
        QDate last = thirdFriday(today.year(), today.month());
        // A monthly that expires today still trades, so the expired one is then the month
        // before's: on 2027-01-15 it is 2026-12-18.
        if (last >= today) last = thirdFriday(today.addMonths(-1).year(), today.addMonths(-1).month());
        expired.insert(last);

        std::set<QDate> listed, expiredListed;
        std::set<QString> symbols;
        for (CQuoteItem* it = list->GetFirstItem(); it; it = list->GetNextItem()) {
            EXPECT_TRUE(symbols.insert(it->m_Symbol).second) << "one record a series: " << it->m_Symbol.toStdString();
            const QDate d = Ymd(it->m_Maturity);
            ASSERT_TRUE(d.isValid()) << it->m_Maturity.toStdString();
            (d < today ? expiredListed : listed).insert(d);
        }
        // The three kinds were built without overlap, so their union is exactly the set of dates
        // the sim should list.
        std::set<QDate> expected = monthlies;
        expected.insert(weeklies.begin(), weeklies.end());
        expected.insert(quarterlies.begin(), quarterlies.end());
        EXPECT_EQ(listed, expected);
        EXPECT_EQ(expiredListed, expired);
        // The set is ordered, so its first date is the nearest expiry. Both sides are truth
        // values: today is listed exactly when one of the three kinds expires today.
        EXPECT_EQ(*listed.begin() == today, monthlies.count(today) || weeklies.count(today) || quarterlies.count(today))
            << "a series expiring today is listed on its last day";
    }
}

TEST(OptionMarketSimOrders, MultiLegOrdersNeedTheComplexOptionsRight)
{
    QTemporaryDir dir;
    SimProcess sim;
    // The two users differ in the word "complex", which only bob has, so the same order shows the
    // right at work.
    ASSERT_NO_FATAL_FAILURE(
        StartWithUsers(sim, dir, "ann secret accounts=A1\nbob pw2 accounts=B1 complex\n", {"--quote-rate", "0"}));

    struct Case {
        const char* user;
        const char* password;
        const char* account;
        bool refused;
    };
    for (const Case c : {Case{"ann", "secret", "A1", true}, Case{"bob", "pw2", "B1", false}}) {
        Session s;
        ASSERT_TRUE(s.Open(sim.dataPort));
        ASSERT_TRUE(s.Login(c.user, c.password));
        COrderMsg o;
        o.m_Instrument = 'O';
        FillDayOrder(o, c.account, QStringLiteral("XYZ"), 'B', 1, 0, QStringLiteral("SPREAD-1"));
        // A spread in one order: one call bought at 100 and one sold at 105, in a ratio of 1 to 1.
        for (char side : {'B', 'S'}) {
            auto leg = std::make_unique<COrderLegItem>();
            leg->m_LegInstrument = 'O';
            leg->m_LegSym = side == 'B' ? QStringLiteral("XYZ 270115C100") : QStringLiteral("XYZ 270115C105");
            leg->m_LegSide = side;
            leg->m_LegRatioQty = 1;
            // The order takes over the leg, so the local pointer mustn't be used after this.
            o.AddLeg(std::move(leg));
        }
        ASSERT_TRUE(s.Send(o));
        // The kind of message tells the outcome. A refused order comes back as an order message
        // with its reject reason, while an accepted one is answered by an update with status New.
        if (c.refused) {
            auto back = s.Next<COrderMsg>();
            ASSERT_TRUE(back) << c.user;
            EXPECT_TRUE(back->HasRejectReason(MsgRejectReasons::AccessDenied)) << c.user;
        } else {
            auto parent = s.Next<COrderUpdateMsg>();
            ASSERT_TRUE(parent) << c.user << ": the spread is booked";
            EXPECT_EQ(parent->m_Status, OrderStatus::New);
        }
    }
}

TEST(OptionMarketSimOrders, AFillCostsWhatItsContractsAreWorth)
{
    QTemporaryDir dir;
    SimProcess sim;
    ASSERT_NO_FATAL_FAILURE(StartWithUsers(sim, dir, "ann secret accounts=A1\n", {"--quote-rate", "0"}));
    ASSERT_TRUE(sim.Command("quote XYZ 100.99 101.01 101.00"));

    // A plain series and the mini of the list.
    FrameClient quotes;
    ASSERT_TRUE(quotes.Connect(sim.quotePort));
    auto list = AskXyzOptions(quotes, 0);
    ASSERT_TRUE(list);
    QString plain, mini;
    for (CQuoteItem* it = list->GetFirstItem(); it; it = list->GetNextItem()) {
        // Only a call with a bid is taken, so both orders below are for contracts that have a
        // price.
        if (it->m_StrikePrice != 100 || it->m_PutCall != 'C' || it->m_BidPrice <= 0) continue;
        // The size of the contract tells the series apart: 100 for a plain one, 10 for the mini,
        // which in XYZ's list is the root XYZ7. The first match of each is kept.
        if (plain.isEmpty() && it->m_Aux4 == 100) plain = it->m_Symbol;
        if (mini.isEmpty() && it->m_Aux4 == 10) mini = it->m_Symbol;
    }
    ASSERT_FALSE(plain.isEmpty());
    ASSERT_FALSE(mini.isEmpty());

    Session ann;
    ASSERT_NO_FATAL_FAILURE(LogIn(ann, sim.dataPort, "ann", "secret"));
    // Options of both sizes and futures of both point values.
    struct Case {
        // The unit takes no part in the arithmetic. It only labels a failure, because the expected
        // cost is the same whatever a contract's size.
        char instrument;
        QString symbol;
        double unit;
    };
    for (const Case& c : {Case{'O', plain, 100}, Case{'O', mini, 10}, Case{'F', QStringLiteral("ESZ6"), 50},
                          Case{'F', QStringLiteral("CLF27"), 1000}}) {
        COrderMsg o;
        o.m_Instrument = c.instrument;
        FillDayOrder(o, QStringLiteral("A1"), c.symbol, 'B', 2, 0, QStringLiteral("FILL-") + c.symbol);
        ASSERT_TRUE(ann.Send(o));
        // A fill produces four messages in a fixed order: the New update, the trade, the Filled
        // update and the position. All four are read in each round, so that the next order's
        // answers aren't mixed with this one's.
        ASSERT_TRUE(ann.Next<COrderUpdateMsg>()) << "New";
        auto trade = ann.Next<CTradeUpdateMsg>();
        ASSERT_TRUE(ann.Next<COrderUpdateMsg>()) << "Filled";
        auto position = ann.Next<CPositionMsg>();
        ASSERT_TRUE(trade && position) << c.symbol.toStdString();
        EXPECT_GT(trade->m_ExecPrice, 0);
        // Every case trades another symbol, so each position starts from nothing and shows just
        // these two contracts.
        EXPECT_EQ(position->m_SharesBot, 2);
        // The record's money is per unit of the price: the workstation multiplies by the contract's unit.
        EXPECT_NEAR(position->m_PositionCost, -2.0 * trade->m_ExecPrice, 1e-6)
            << c.symbol.toStdString() << " x" << c.unit;
    }
}

TEST(OptionMarketSimModel, TheProgramsModelGivesBackTheVolatilityOfTheSimsQuotes)
{
    QTemporaryDir dir;
    // A Wednesday with series two weeks and more out on every root (the market's and the model's day).
    const ScopedCalendar calendar(QDate(2027, 3, 10));
    SimProcess sim;
    ASSERT_NO_FATAL_FAILURE(
        StartWithUsers(sim, dir, "ann secret accounts=A1\n", QStringList{"--quote-rate", "0"} + calendar.SimOptions()));
    // XYZ pays four quarterly dividends, ABC none (the sim's rule by name).
    ASSERT_TRUE(sim.Command("quote XYZ 100.99 101.01 101.00"));
    ASSERT_TRUE(sim.Command("quote ABC 49.99 50.01 50.00"));

    CoreFixture fx;
    CGlobal& g = fx.g;
    CBaseCache& cache = g.GetCache();
    // The receiver whose id goes with the quote requests below. It is made known to the host
    // before the quote server is connected.
    TestReceiver window{7};
    fx.host.windows = {&window};
    fx.HandleQueuedMessages();
    ASSERT_TRUE(ConnectQuoteServer(g, sim.quotePort));

    // The rate table the data server gives every workstation.
    Session ann;
    ASSERT_NO_FATAL_FAILURE(LogIn(ann, sim.dataPort, "ann", "secret"));
    CInterestRateRqstMsg ask;
    auto rates = ann.Ask<CInterestRateRplyMsg>(ask);
    ASSERT_TRUE(rates);
    ASSERT_EQ(rates->m_items.size(), 12);
    // The rates go into the cache before any option is valued, because the recalculation below
    // takes its inputs from there.
    cache.ReplaceServerInterestRates(*rates, true);

    struct Case {
        const char* underlying;
        double price;
        bool dividends;
    };
    for (const Case c : {Case{"XYZ", 101, true}, Case{"ABC", 50, false}}) {
        const QString root = QLatin1String(c.underlying);
        CQuoteRqstMsg list;
        list.m_Instrument = 'O';
        list.m_SnapQuote = true;
        list.m_SpecialInst = 2;
        list.AddSymbol(root, QStringLiteral("$"));
        // The chain and the underlying are asked for separately, and their answers may arrive in
        // either order.
        ASSERT_TRUE(g.SendToQuoteServers(list, list.m_Object, window.ReceiverId(), true));
        CQuoteRqstMsg under;
        under.m_SnapQuote = true;
        under.AddSymbol(root, QString());
        ASSERT_TRUE(g.SendToQuoteServers(under, under.m_Object, window.ReceiverId(), true));
        // Waits for both the chain and the underlying's record. Valuing the options needs the two
        // together, and the lookups below rely on them being present.
        ASSERT_TRUE(WaitFor(
            [&] { return cache.m_optionsChains.count(QStringView(root)) > 0 && cache.FindQuoteInfo(root, u'*'); },
            5000))
            << c.underlying;
        const CQuoteInfo* u = cache.FindQuoteInfo(root, u'*');
        ASSERT_NEAR(u->m_LastPrice, c.price, 1e-9);
        // Runs before the records are read, so that the volatilities compared below come from the
        // prices now in the cache.
        cache.RecalcOptionQuotes(root, true);

        // Near the money, two weeks and more out, on every root: the model's implied volatility of
        // the quote's mid is the underlying's.
        int checked = 0, withDividends = 0;
        for (const CQuoteItem& item : cache.m_optionsChains.find(QStringView(root))->second) {
            const QDate expiry = Ymd(item.m_Maturity);
            // Five per cent of 101 is 5.05, which admits strikes from 95.95 to 106.05, so 100 and
            // 105 on a grid of 5. The bid test is written as a negation so that a value that isn't
            // a number is skipped too.
            if (std::abs(item.m_StrikePrice - c.price) > c.price * 0.05 || WallClock::Today().daysTo(expiry) < 14 ||
                !(item.m_BidPrice > 0))
                continue;
            const CQuoteInfo* record = cache.FindQuoteInfo(item.m_Symbol, u'O');
            ASSERT_NE(record, nullptr);
            // The option's own record holds the volatility found from its quote, and the
            // underlying's record the one it should equal, to within a point.
            EXPECT_NEAR(record->m_impliedVol, u->Volatility(), 0.01)
                << item.m_Symbol.toStdString() << " at " << item.m_BidPrice << '/' << item.m_AskPrice;
            ++checked;
            if (record->m_DividendAmount[0] > 0) ++withDividends;
        }
        // Guards against a pass without evidence: if the filter above let nothing through, no
        // comparison would have been made.
        EXPECT_GT(checked, 10) << c.underlying;
        // Works both ways. XYZ must have at least one option record with a dividend on it, and ABC
        // must have none.
        EXPECT_EQ(withDividends > 0, c.dividends) << c.underlying << ": the dividends before expiry on the records";
    }
    // The connections are closed and the handler removed while the window, the fixture and the sim
    // still exist.
    g.CloseQuoteConnections();
    g.SetQueuedMessageHandler(nullptr);
}

TEST(OptionMarketSimOrders, StationWordsAccountsMarkingOpenCloseAndTheOptionDestinations)
{
    QTemporaryDir dir;
    SimProcess sim;
    // Z9 is named in two of ann's lists but isn't an account of hers, which shows that a foreign
    // name has no effect. Bob has no words at all and serves as the comparison.
    ASSERT_NO_FATAL_FAILURE(StartWithUsers(sim, dir,
                                           "ann secret accounts=A1,A2 openclose=A1,Z9 repeathotkeys multidest "
                                           "fourdests complex margin=A2,Z9 buyingpower=A1 sellopen=A2\n"
                                           "bob pw2 accounts=B1\n",
                                           {"--quote-rate", "0"}));

    // The permission words each user gets.
    struct Words {
        const char* user;
        const char* password;
        qint32 features, features2, features3, features5;
    };
    // Each number is the one bit expected in its feature word. For bob the same bits must be
    // clear.
    for (const Words w : {Words{"ann", "secret", 1 << 25, 0x1, 0x8000, 0x10}, Words{"bob", "pw2", 0, 0, 0, 0}}) {
        Session s;
        ASSERT_TRUE(s.Open(sim.dataPort));
        // The login is sent directly over the link so that its answers can be read here one by
        // one: first the login message, then the station's configuration.
        s.link.SendLogin(QLatin1String(w.user), QLatin1String(w.password));
        ASSERT_TRUE(s.Next<CLoginMsg>()) << w.user;
        auto cfg = s.Next<CStationConfigMsg>();
        ASSERT_TRUE(cfg) << w.user;
        // The mask leaves out the word's other bits, so these checks don't depend on what else a
        // station is given.
        EXPECT_EQ(cfg->m_Features & (1 << 25), w.features) << w.user;
        EXPECT_EQ(cfg->m_Features2 & 0x1, w.features2) << w.user;
        EXPECT_EQ(cfg->m_Features3 & 0x8000, w.features3) << w.user;
        EXPECT_EQ(cfg->m_Features5 & 0x10, w.features5) << w.user;
    }

    Session ann;
    ASSERT_NO_FATAL_FAILURE(LogIn(ann, sim.dataPort, "ann", "secret"));
    // Only the named accounts of the user carry the words' flags (another user's name changes nothing):
    // A1 marks open or close and is limited by its buying power, A2 by its margin and may sell to open.
    CAcctRqstMsg accounts;
    accounts.m_Station = "ann";
    accounts.m_Flags = 1;
    auto acctReply = ann.Ask<CAcctRplyMsg>(accounts);
    ASSERT_TRUE(acctReply);
    ASSERT_EQ(acctReply->m_items.size(), 2);
    EXPECT_EQ(acctReply->m_items[0]->m_Acct, "A1");
    // The mask covers three bits. A1 must have two of them and lack 0x4000, and A2 below must have
    // 0x4000 and lack the other two, so a flag set on the wrong account fails on both.
    EXPECT_EQ(acctReply->m_items[0]->m_Flags & 0x40004200, 0x40000200);
    EXPECT_EQ(acctReply->m_items[0]->m_Flags2 & 0x40, 0);
    EXPECT_EQ(acctReply->m_items[1]->m_Flags & 0x40004200, 0x4000);
    EXPECT_EQ(acctReply->m_items[1]->m_Flags2 & 0x40, 0x40);

    // Six option destinations, named as the exchanges are.
    CPropDestListRqstMsg dests;
    dests.m_Station = "ann";
    auto destReply = ann.Ask<CPropDestListRplyMsg>(dests);
    ASSERT_TRUE(destReply);
    QStringList options;
    for (const CPropDestItem& d : destReply->m_Dests)
        if (d.m_Instrument == 'O') options << d.m_Dest;
    // The lists are compared in order, so the sequence in which the destinations arrive matters as
    // well as their names.
    EXPECT_EQ(options, (QStringList{"CBOE", "ISE", "PHLX", "AMEX", "BOSX", "MIAX"}));

    // An order to each destination of a list fills there, its open/close kept.
    ASSERT_TRUE(sim.Command("quote XYZ 100.99 101.01 101.00"));
    FrameClient quotes;
    ASSERT_TRUE(quotes.Connect(sim.quotePort));
    auto list = AskXyzOptions(quotes, 0);
    ASSERT_TRUE(list);
    QString option;
    // Ends at the first plain call at 100 that has a bid; the contract size of 100 keeps the mini
    // and the large series out.
    for (CQuoteItem* it = list->GetFirstItem(); it && option.isEmpty(); it = list->GetNextItem())
        if (it->m_StrikePrice == 100 && it->m_PutCall == 'C' && it->m_BidPrice > 0 && it->m_Aux4 == 100)
            option = it->m_Symbol;
    ASSERT_FALSE(option.isEmpty());
    // Three of the six destinations, one order to each. The order ids are built from the
    // destination's name and so differ.
    for (const QString& dest : {QStringLiteral("ISE"), QStringLiteral("PHLX"), QStringLiteral("MIAX")}) {
        COrderMsg o;
        FillDayOrder(o, QStringLiteral("A1"), option, 'B', 1, 0, QStringLiteral("MD-") + dest);
        o.m_Instrument = 'O';
        o.m_OpenClose = 'O';
        o.m_Dest = dest;
        // Takes the order's first update as the answer to the send. The trade, the second update
        // and the position follow in that order.
        auto booked = ann.Ask<COrderUpdateMsg>(o);
        ASSERT_TRUE(booked) << dest.toStdString();
        auto trade = ann.Next<CTradeUpdateMsg>();
        ASSERT_TRUE(trade) << dest.toStdString();
        EXPECT_EQ(trade->m_Dest, dest);
        EXPECT_EQ(trade->m_OpenClose, 'O');
        ASSERT_TRUE(ann.Next<COrderUpdateMsg>()) << "Filled";
        // The position is read although nothing in it is checked, so that it isn't waiting in
        // front of the next order's answers.
        ASSERT_TRUE(ann.Next<CPositionMsg>());
    }
}

} // namespace
