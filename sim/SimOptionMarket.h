#pragma once
// The simulated option market: listed series per underlying, each option's quote valued from its
// underlying's price by a model of the underlying (its volatility and cash dividends).
//
// An underlying's series are listed when it is first asked for, around its price at that moment,
// and stay for the run. Strikes run from half to one and a half times the price, on a step by the
// price (1 below 20, 2.5 below 50, 5 below 200, 10 above). Expiries, from the day of listing: the
// next four monthlies (third Fridays) on every strike, two weeklies (other Fridays, not a quarter's
// last) and two quarterlies (the last weekday of a quarter's month) on the strikes within a quarter of the price; besides
// those, a mini (root + "7", 10 shares) and a jumbo (root + "2", 1000 shares) on the at-the-money
// strike of the first monthly, a second root (root + "1", a deliverable other than the plain 100
// shares after a corporate action: its underlying text stays the root) on three strikes of the first
// monthly, and one series that expired on the last monthly before today (listed, never traded).
//
// Symbols: "ROOT YYMMDDCSTRIKE" with the share class 'O' ("IBM 270115C150.O", "XYZ7 270115P102.5.O").
//
// A Brazilian underlying (four letters, the share class digit 3 or 4, ".BR": "PETR4.BR") lists its
// options under its four letters: the next two monthlies, calls and puts on whole strikes within a
// fifth of the price (a step of 1 below 50, 2 below 100, 5 below 200, else 10), each "ROOT" + month
// letter (calls A to L, puts M to X for January to December) + strike + ".BR" ("PETRA32.BR"). A root
// lists for the first of its underlyings that is asked for; an option symbol's underlying, before
// any is listed, is its root + "4.BR".
#include <QDate>
#include <QString>
#include <vector>

struct SimOptionSeries {
    enum Kind { Monthly = 0, Quarterly = 1, Weekly = 2 };

    QString symbol;     // without the class: "XYZ 270115C100"
    QString root;       // the option's own root: "XYZ", "XYZ7", "XYZ1"
    QString underlying; // the underlying's symbol, also the standard root of its options
    QString maturity;   // "YYYYMMDD"
    double strike = 0;
    char putCall = 'C';
    int sharesPerContract = 100;
    int kind = Monthly;
};

namespace SimOptionMarket {

// The interest rate of the month of date ("YYYYMMDD" or "YYYYMM") as the data server's rate table
// gives it: 5.25 % this month, 0.05 % more each month after, for twelve months; 0 outside them.
constexpr int RateMonths = 12;
double RateFor(const QString& date, const QDate& today);

// Whether options are listed on the symbol: equities without a class, suffix or space, and the
// Brazilian underlyings above.
bool Optionable(const QString& underlying);
// The underlying's series in listing order (listed on first use, then the same for the run); empty
// when it is not optionable.
const std::vector<SimOptionSeries>& SeriesOf(const QString& underlying);
// The listed series of an option symbol, with or without its ".O" class; null when it is none
// (an underlying's series are listed by this look-up too).
const SimOptionSeries* Find(const QString& symbol);
// The symbol's text for a series' fields ("XYZ 270115C100").
QString SymbolOf(const QString& root, const QString& maturity, char putCall, double strike);

// The underlying's annual volatility: 0.15 to 0.60, fixed per symbol.
double Volatility(const QString& underlying);
// The underlying's next four quarterly cash dividends (amount in dollars, ex-date "YYYYMMDD"), from
// the day they are first asked for; an underlying without dividends has amounts of 0.
struct Dividend {
    double amount = 0;
    QString date;
};
std::vector<Dividend> Dividends(const QString& underlying);

// The dividends of the series' underlying from today up to its expiry, as its quote records carry them.
std::vector<Dividend> DividendsBeforeExpiry(const SimOptionSeries& series, const QDate& today);

// The model value in dollars of the series with its underlying at price s: Black-Scholes with the
// present value of the dividends before expiry taken off the price, at the rate of the expiry's
// month. Times are counted as the workstation counts them during the day: whole days from now to
// the date's midnight (the days to it less one, not below 0), plus one for the expiry, over 365.
// 0 for an expired series.
double ModelValue(const SimOptionSeries& series, double s, const QDate& today);
// The same with a given volatility (the inverse of an implied-volatility search).
double ModelValue(const SimOptionSeries& series, double s, double sigma, const QDate& today);
// The underlying price lowered by the present value of its dividends before the series' expiry.
double DividendAdjusted(const SimOptionSeries& series, double s, const QDate& today);

// A quote price's tick in cents: 5 from 3 dollars up, else 1.
qint64 TickCents(qint64 cents);

} // namespace SimOptionMarket
