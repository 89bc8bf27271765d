#pragma once
// The ninety columns of the position summary: their ids, the kind of filter each takes, which
// of them the total row shows, and the unformatted value a row gives each of them.
#include <QString>

class CPositionRow;

namespace PosColumns {

enum Id {
    Sym, Acct, QtyBot, QtySld, Pos, Unreal, Real, Exes, DollarsBot, DollarsSld, OpgPos, TotalPnl, Last, OppChg, Group,
    Opp, PosAvgPrc, QtySldLong, QtySldShort, DollarsSldLong, DollarsSldShort, AepBot, AepSld, AepSldLong,
    AepSldShort, TotalQty, Fees, NetPnl, Located, Conver, Hedges, PnlPerShare, DayPos, Leverage, Exposure,
    DayExposure, Chg, Close, ExtraText, PullBack, Bid, Ask, Size, BidSize, AskSize, LastSize, Open, High, Low, Volume,
    OpenChg, Vwap, BuyVar, SellVar, PosPctChg, DailyPnl, Value, Expiration, Underlying, Strike, CallPut, Inst,
    BpUsed, PctChg, Description, High52, Low52, PctOfPort, Delta, Gamma, Theta, Vega, Rho, TheoPrice, ImpVol,
    PosDelta, MarkToMkt, PosGamma, Currency, AcctDesc, LocateBroker, PosTheta, DeltaExp, DeltaLev, RealNc, UnrealNc,
    TotalNc, NetNc, BpUsedNc, BoGroup,
    Count
};

// How a column is filtered: not at all, by a number, by a text, or by a list of values.
enum Mode { ModeNone = 0, ModeNumber = 1, ModeText = 2, ModeValueList = 3 };
Mode FilterMode(int column);

// The values a row's cells depend on besides the row.
struct Options {
    bool expAbs = false;     // exposures as magnitudes
    bool backOffice = false; // the station's back-office feature (group, locate broker, BO group)
};

// The value behind a cell, before formatting: a number (text empty) for a number column, a
// text (number 0) for a text column; quote columns give 0 and an empty text without a quote
// record. matchCase is set for the two symbol columns.
struct CellData {
    QString text;
    double number = 0;
    bool matchCase = false;
};
CellData CellValue(const CPositionRow& row, int column, const Options& options);

// Columns the total row may show.
bool IsTotalColumn(int column);
// Columns whose value the quote record supplies.
bool IsQuoteColumn(int column);
// Columns that show only with the station's back-office feature.
bool IsBackOfficeColumn(int column);

} // namespace PosColumns
