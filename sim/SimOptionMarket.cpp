/*
 * Builds each underlying's option series once, on the first look-up, and values a series from its
 * underlying's price. SeriesOf and Find both lead to one process-wide table of listings, which
 * List or ListBrazil fills from the market's last price and the simulated date. An option is
 * looked up by its exact text, so SymbolOf and the Brazilian naming in ListBrazil decide what Find
 * can return. ModelValue combines a series' fields with the volatility, rate and dividends worked
 * out here. The tables are plain statics with no locking, so calls belong on one thread.
 */
#include "sim/SimOptionMarket.h"

#include <QHash>
#include <algorithm>
#include <cmath>

#include "sim/SimClock.h"
#include "sim/SimMarketData.h"
#include "sim/SymbolRules.h"

namespace {

// Starts at the month's last day and steps back over a weekend: a month ending on Sunday the 30th
// gives Friday the 28th. Holidays are not looked at here; List shifts its quarterlies through
// SimClock::ExpiryDay.
QDate LastWeekday(int year, int month)
{
    QDate d = QDate(year, month, 1).addMonths(1).addDays(-1);
    while (d.dayOfWeek() > Qt::Friday)
        d = d.addDays(-1);
    return d;
}

double StrikeStep(double price)
{
    if (price < 20) return 1;
    if (price < 50) return 2.5;
    if (price < 200) return 5;
    return 10;
}

// The erfc form keeps its precision far down the lower tail, where 1 + erf would cancel to
// nothing.
double NormalCdf(double x)
{
    return 0.5 * std::erfc(-x / std::sqrt(2.0));
}

QString Ymd(const QDate& d)
{
    return d.toString(QStringLiteral("yyyyMMdd"));
}

struct Listing {
    std::vector<SimOptionSeries> series;
    QHash<QString, size_t> bySymbol;

    // The call or put of the root at the expiry and strike, listed under symbol.
    SimOptionSeries& Add(const QString& symbol, const QString& root, const QString& underlying, const QDate& expiry,
                         double strike, char pc)
    {
        // The index is taken before the append, so it is the position the new series gets. Indices
        // stay right when the vector grows, which pointers would not; for the same reason the
        // returned reference holds only until the next Add.
        bySymbol.insert(symbol, series.size());
        return series.emplace_back(SimOptionSeries{symbol, root, underlying, Ymd(expiry), strike, pc});
    }
};

QHash<QString, Listing>& Listings()
{
    static QHash<QString, Listing> listings;
    return listings;
}

// A Brazilian root's underlying, from its listing on.
QHash<QString, QString>& BrazilRoots()
{
    static QHash<QString, QString> roots;
    return roots;
}

// Plain A to Z only: lower case, digits, dots and the empty string fail.
bool Letters(QStringView s)
{
    for (QChar c : s)
        if (!(c >= u'A' && c <= u'Z')) return false;
    return !s.isEmpty();
}

// "PETR4.BR", "VALE3.BR"
bool BrazilUnderlying(const QString& s)
{
    return s.size() == 8 && s.endsWith(QLatin1String(".BR")) && Letters(QStringView(s).left(4)) &&
           (s.at(4) == u'3' || s.at(4) == u'4');
}

// "PETRA32.BR": the root, a month letter A to X and whole digits.
bool BrazilOption(const QString& s)
{
    // The length test comes first so that at(4) and the digit loop, which stops before the three
    // characters of ".BR", stay within the text.
    if (s.size() < 10 || s.size() > 16 || !s.endsWith(QLatin1String(".BR")) || !Letters(QStringView(s).left(4)))
        return false;
    if (s.at(4) < u'A' || s.at(4) > u'X') return false;
    for (qsizetype i = 5; i < s.size() - 3; ++i)
        if (!s.at(i).isDigit()) return false;
    return true;
}

// Days to the date's midnight as the workstation counts them during the day.
double WholeDays(const QDate& today, const QDate& date)
{
    // Today and tomorrow both give 0; a date 31 days ahead gives 30.
    return double(std::max<qint64>(0, today.daysTo(date) - 1));
}

// The root's option symbols for the underlying's expiries, listed around price.
void List(Listing& out, const QString& underlying, double price, const QDate& today)
{
    // Lists the call, then the put, at one strike. The reference from Add is used up before the
    // next Add can move the series.
    auto add = [&](const QString& root, const QDate& expiry, double strike, int shares, int kind) {
        for (char pc : {'C', 'P'}) {
            const QString symbol = SimOptionMarket::SymbolOf(root, Ymd(expiry), pc, strike);
            SimOptionSeries& s = out.Add(symbol, root, underlying, expiry, strike, pc);
            s.sharesPerContract = shares;
            s.kind = kind;
        }
    };
    const double step = StrikeStep(price);
    std::vector<double> strikes;
    // Both ends are rounded to the step: a price of 33 has the step 2.5 and runs from 17.5 to 50.
    // The lower end is at least one step, so no strike is 0, and the 1e-9 keeps the top strike in
    // despite rounding errors in the sum.
    for (double k = std::max(step, std::round(price * 0.5 / step) * step);
         k <= std::round(price * 1.5 / step) * step + 1e-9; k += step)
        strikes.push_back(k);
    // On a tie the lower strike wins, as min_element keeps the first: 102.5 between 100 and 105
    // gives 100.
    const double atm = *std::min_element(strikes.begin(), strikes.end(), [price](double a, double b) {
        return std::abs(a - price) < std::abs(b - price);
    });
    auto near = [price](double k) { return std::abs(k - price) <= price * 0.25 + 1e-9; };

    // Every expiry on a trading day: one that falls on a holiday comes the trading day before.
    std::vector<QDate> monthlies;
    // Begins with the current month, which counts until its expiry day has passed. The dates come
    // out in ascending order, and the special roots below rely on front() being the nearest.
    for (QDate m(today.year(), today.month(), 1); monthlies.size() < 4; m = m.addMonths(1))
        if (const QDate f = SimClock::ExpiryDay(SimClock::ThirdFriday(m.year(), m.month())); f >= today)
            monthlies.push_back(f);
    // A Friday that ends a quarter's month is that quarter's expiry, not a weekly.
    const auto endsQuarter = [](const QDate& d) { return d.month() % 3 == 0 && d == LastWeekday(d.year(), d.month()); };
    std::vector<QDate> quarterlies;
    for (QDate m(today.year(), today.month(), 1); quarterlies.size() < 2; m = m.addMonths(1)) {
        if (m.month() % 3 != 0) continue;
        const QDate q = SimClock::ExpiryDay(LastWeekday(m.year(), m.month()));
        if (q >= today && std::find(monthlies.begin(), monthlies.end(), q) == monthlies.end()) quarterlies.push_back(q);
    }
    const auto listed = [&](const QDate& d) {
        return std::find(monthlies.begin(), monthlies.end(), d) != monthlies.end() ||
               std::find(quarterlies.begin(), quarterlies.end(), d) != quarterlies.end();
    };
    std::vector<QDate> weeklies;
    for (QDate d = today; weeklies.size() < 2; d = d.addDays(1)) {
        // These tests take the scheduled Friday; the date after any holiday shift is checked
        // against the other lists afterwards. A symbol holds the expiry but not the kind, so one
        // date in two lists would give two series the same symbol.
        if (d.dayOfWeek() != Qt::Friday || d == SimClock::ThirdFriday(d.year(), d.month()) || endsQuarter(d)) continue;
        const QDate expiry = SimClock::ExpiryDay(d);
        if (expiry >= today && !listed(expiry)) weeklies.push_back(expiry);
    }
    // This month's expiry serves only once it is past; up to and on the day itself the prior
    // month's is taken.
    QDate expired = SimClock::ExpiryDay(SimClock::ThirdFriday(today.year(), today.month()));
    if (expired >= today) {
        const QDate prior = today.addMonths(-1);
        expired = SimClock::ExpiryDay(SimClock::ThirdFriday(prior.year(), prior.month()));
    }

    for (const QDate& expiry : monthlies)
        for (double k : strikes)
            add(underlying, expiry, k, 100, SimOptionSeries::Monthly);
    for (const QDate& expiry : weeklies)
        for (double k : strikes)
            if (near(k)) add(underlying, expiry, k, 100, SimOptionSeries::Weekly);
    for (const QDate& expiry : quarterlies)
        for (double k : strikes)
            if (near(k)) add(underlying, expiry, k, 100, SimOptionSeries::Quarterly);
    // Find strips one trailing digit from a root to get back to the underlying, so each special
    // root must be the underlying plus exactly one digit.
    add(underlying + QLatin1Char('7'), monthlies.front(), atm, 10, SimOptionSeries::Monthly);
    add(underlying + QLatin1Char('2'), monthlies.front(), atm, 1000, SimOptionSeries::Monthly);
    // The guard drops the lowest strike when the at-the-money one is the first step: with both at
    // 1, atm - step is 0.
    for (double k : {atm - step, atm, atm + step})
        if (k > 0) add(underlying + QLatin1Char('1'), monthlies.front(), k, 100, SimOptionSeries::Monthly);
    add(underlying, expired, atm, 100, SimOptionSeries::Monthly);
}

// A Brazilian underlying's calls and puts of the next two monthlies near its price.
void ListBrazil(Listing& out, const QString& underlying, double price, const QDate& today)
{
    const QString root = underlying.left(4);
    // Option symbols carry just the four letters, so two share classes listing under one root
    // would produce the same symbols. The class asked for second keeps an empty listing.
    if (BrazilRoots().value(root, underlying) != underlying) return; // the root lists another
    BrazilRoots().insert(root, underlying);
    const double step = price < 50 ? 1 : price < 100 ? 2 : price < 200 ? 5 : 10;
    std::vector<QDate> monthlies;
    // Takes the third Friday as it is, without the holiday shift that List applies.
    for (QDate m(today.year(), today.month(), 1); monthlies.size() < 2; m = m.addMonths(1))
        if (const QDate f = SimClock::ThirdFriday(m.year(), m.month()); f >= today) monthlies.push_back(f);
    for (const QDate& expiry : monthlies) {
        // The strikes stay inside the band instead of being rounded to its nearest step: a price
        // of 32 gives 25.6 to 38.4, so strikes 26 to 38.
        for (double k = std::max(step, std::ceil(price * 0.8 / step) * step); k <= price * 1.2 + 1e-9; k += step) {
            for (char pc : {'C', 'P'}) {
                // A March put gets 'M' + 2, the letter O. The symbol has no year, which cannot
                // clash between two neighbouring months. Each step is a whole number, so the cast
                // to qint64 loses nothing.
                const QString symbol = root + QLatin1Char(char((pc == 'C' ? 'A' : 'M') + expiry.month() - 1)) +
                                       QString::number(qint64(k)) + QLatin1String(".BR");
                out.Add(symbol, root, underlying, expiry, k, pc);
            }
        }
    }
}

} // namespace

namespace SimOptionMarket {

// Months are counted across the year's end: from November 2026 to "202702" is 12 + 2 - 11 = 3
// months, a rate of 0.054. The day, if there is one, is not read.
double RateFor(const QString& date, const QDate& today)
{
    const int year = date.left(4).toInt(), month = date.mid(4, 2).toInt();
    const int ahead = (year - today.year()) * 12 + month - today.month();
    return ahead >= 0 && ahead < RateMonths ? 0.0525 + 0.0005 * ahead : 0;
}

bool Optionable(const QString& underlying)
{
    // Comes first because the dot and the digit would fail the Letters test below.
    if (BrazilUnderlying(underlying)) return true;
    if (underlying.isEmpty() || underlying.size() > 8 || SimSymbols::IsFuturesContract(underlying)) return false;
    return Letters(underlying);
}

const std::vector<SimOptionSeries>& SeriesOf(const QString& underlying)
{
    static const std::vector<SimOptionSeries> none;
    if (!Optionable(underlying)) return none;
    auto it = Listings().find(underlying);
    if (it == Listings().end()) {
        // The price is read once, here; later moves of the quote add or remove no strikes. A
        // listing that comes out empty is kept too and not tried again.
        it = Listings().insert(underlying, Listing());
        const double price = double(SimMarketData::Instance().Quote(underlying).last) * SimMarketData::Cent;
        if (BrazilUnderlying(underlying))
            ListBrazil(*it, underlying, price, SimClock::Today());
        else
            List(*it, underlying, price, SimClock::Today());
    }
    return it->series;
}

// Works back from the option's text to its underlying, has that listed, then looks up the exact
// text: "XYZ7 270115P102.5.O" loses its class, gives the root XYZ7 and the underlying XYZ, and is
// searched as "XYZ7 270115P102.5".
const SimOptionSeries* Find(const QString& symbol)
{
    const QString base = symbol.endsWith(QLatin1String(".O")) ? symbol.chopped(2) : symbol;
    const qsizetype space = base.indexOf(u' ');
    QString underlying = base.left(space);
    if (BrazilOption(base))
        underlying = BrazilRoots().value(base.left(4), base.left(4) + QLatin1String("4.BR"));
    else if (space <= 0)
        return nullptr;
    // The mini, jumbo and second roots are the underlying's with one digit more.
    if (space > 0 && underlying.size() > 1 && underlying.back().isDigit()) underlying.chop(1);
    if (!Optionable(underlying)) return nullptr;
    // Called for its effect: it makes the listing if there is none yet, so the find on the next
    // line has an entry to return.
    SeriesOf(underlying);
    const Listing& listing = *Listings().find(underlying);
    const auto at = listing.bySymbol.constFind(base);
    return at == listing.bySymbol.constEnd() ? nullptr : &listing.series[*at];
}

// The maturity loses its century and the 'g' format writes no trailing zeros: "20270115" with
// 102.5 gives 270115C102.5, with 100 it gives 270115C100. Find compares this text exactly, so a
// change of format changes which symbols are found.
QString SymbolOf(const QString& root, const QString& maturity, char putCall, double strike)
{
    return root + QLatin1Char(' ') + maturity.mid(2) + QLatin1Char(putCall) + QString::number(strike, 'g', 10);
}

double Volatility(const QString& underlying)
{
    return 0.15 + double(SimMarketData::NameHash(underlying) % 46) / 100.0;
}

std::vector<Dividend> Dividends(const QString& underlying)
{
    // Fixed for the run once worked out: every quote of the underlying carries them.
    static QHash<QString, std::vector<Dividend>> known;
    if (const auto it = known.constFind(underlying); it != known.constEnd()) return *it;
    std::vector<Dividend>& out = known[underlying];
    // Four entries exist in either case; without dividends they keep the amount 0 and an empty
    // date.
    out.resize(4);
    const quint32 h = SimMarketData::NameHash(underlying);
    if (h % 3 == 0) return out;
    const double close = double(SimMarketData::Instance().Quote(underlying).close) * SimMarketData::Cent;
    // 0.4 % of the close in whole cents, at least one: a close of 150 gives 0.60.
    const double amount = std::max(0.01, std::round(close * 0.004 * 100) / 100);
    // The quotient h / 3 picks the day, as the remainder has already decided whether there are
    // dividends. The first date lies 10 to 89 days ahead.
    QDate date = SimClock::Today().addDays(10 + int(h / 3 % 80));
    for (Dividend& d : out) {
        d.amount = amount;
        d.date = Ymd(date);
        date = date.addDays(91);
    }
    return out;
}

std::vector<Dividend> DividendsBeforeExpiry(const SimOptionSeries& series, const QDate& today)
{
    std::vector<Dividend> out;
    // Dates as YYYYMMDD compare as text in calendar order; today and the expiry day both count as
    // inside.
    for (const Dividend& d : Dividends(series.underlying))
        if (d.amount > 0 && d.date >= Ymd(today) && d.date <= series.maturity) out.push_back(d);
    return out;
}

double DividendAdjusted(const SimOptionSeries& series, double s, const QDate& today)
{
    for (const Dividend& d : DividendsBeforeExpiry(series, today)) {
        // Each dividend is discounted at its own month's rate: 0.60 due in 31 days counts 30 days
        // and takes off about 0.597.
        const double t = WholeDays(today, QDate::fromString(d.date, QStringLiteral("yyyyMMdd"))) / 365.0;
        s -= d.amount * std::exp(-RateFor(d.date, today) * t);
    }
    return s;
}

double ModelValue(const SimOptionSeries& series, double s, double sigma, const QDate& today)
{
    const QDate expiry = QDate::fromString(series.maturity, QStringLiteral("yyyyMMdd"));
    // The negated comparisons make a NaN price or volatility give 0 as well.
    if (!expiry.isValid() || expiry < today || !(s > 0) || !(sigma > 0)) return 0;
    // The added day keeps t at 1/365 or more, so sd is not 0 on the expiry day and the division
    // for d1 holds.
    const double t = (WholeDays(today, expiry) + 1) / 365.0;
    const double rate = RateFor(series.maturity, today);
    const double k = series.strike;
    // Dividends can exceed a very low price; the floor of one cent keeps the logarithm defined.
    const double sa = std::max(0.01, DividendAdjusted(series, s, today));
    const double sd = sigma * std::sqrt(t);
    const double d1 = (std::log(sa / k) + (rate + sigma * sigma / 2) * t) / sd;
    const double d2 = d1 - sd;
    const double disc = k * std::exp(-rate * t);
    // Call and put share d1, d2 and disc, so call minus put equals sa - disc.
    if (series.putCall == 'C') return sa * NormalCdf(d1) - disc * NormalCdf(d2);
    return disc * NormalCdf(-d2) - sa * NormalCdf(-d1);
}

double ModelValue(const SimOptionSeries& series, double s, const QDate& today)
{
    return ModelValue(series, s, Volatility(series.underlying), today);
}

qint64 TickCents(qint64 cents)
{
    return cents >= 300 ? 5 : 1;
}

} // namespace SimOptionMarket
