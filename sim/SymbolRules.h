#pragma once
// Per-symbol trading units of the simulated market: the price tick and the board lot.
// Most symbols trade in cents and lots of 100; the table below names the others.
#include <QDate>
#include <QString>
#include <QStringList>

namespace SimSymbols {

constexpr int DefaultBoardLot = 100;

struct Units {
    int tickCents = 1; // prices are whole multiples of it
    int boardLot = DefaultBoardLot;
};

// A futures contract's symbol: root, month letter, year digits ("ESZ6", "CLF27").
bool IsFuturesContract(const QString& symbol);
// The futures contracts that trade on the date, front month first: the index contract's next two
// quarterlies (ES, March, June, September, December, to their third Friday) and crude's next two
// months (CL, to the third weekday before the 25th of the month before), each named by its root, its
// month letter and the last digit of its year ("ESH7", "CLG7").
QStringList LiveFuturesContracts(const QDate& today);
// The year of a futures contract ("ESH7", "CLF27") traded in the given year: one digit names the
// coming year that ends in it, two the year of this century.
int ContractYear(const QString& symbol, int thisYear);
// A calendar spread of two months of one root, each with two year digits ("CLG27H27").
bool IsCalendarSpread(const QString& symbol);
Units UnitsOf(const QString& symbol);
inline double TickSize(const QString& symbol)
{
    return UnitsOf(symbol).tickCents / 100.0;
}
inline int BoardLot(const QString& symbol)
{
    return UnitsOf(symbol).boardLot;
}
// Whether the symbol trades in nickels (the easy-to-borrow reply's tick flag).
inline bool NickelTick(const QString& symbol)
{
    return UnitsOf(symbol).tickCents == 5;
}
// What a futures contract is worth at a price of one (its point value in the futures lists): the
// Brazilian contracts (".BR") 0.2, the index contracts ("ES...") 50, the others 1000, a calendar
// spread and the listed roots (ES, CL) as their contracts; 1 for anything else.
double PointValue(const QString& symbol);
// Whether the market lists the symbol of an order of the instrument: a share is one to six capital
// letters (a share class "p" or "w" and its letters may follow, as in BACpE) or, before a market's
// suffix, digits ("5.HK"), with a suffix of up to three capitals or digits after "." or "/"; any other
// instrument's symbol holds no lower-case letter. "msft" and "MSFT7" are not listed.
bool IsListed(const QString& symbol, char instrument);
// cents moved to the symbol's grid (down), never below one tick.
qint64 OnTick(const QString& symbol, qint64 cents);

} // namespace SimSymbols
