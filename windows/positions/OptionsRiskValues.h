#pragma once
// The options risk window's values: the thirteen columns of a row (one account and one
// underlying: the cache's hedge aggregate and the underlying's quote record), the number a
// filter tests, the colour kind of a cell, the totals and the auto-hedge switch.
#include <QString>
#include <vector>

class CItemInfo;
class CQuoteInfo;

namespace OrColumns {
enum Id {
    Sym,
    Acct,
    PosDelta,
    Real,
    Unreal,
    TotalPnl,
    DailyPnl,
    Volatility,
    AutoHedge,
    PosGamma,
    PosTheta,
    Last,
    Chg,
    Filler,
    Count
};
}

struct COptionsRiskRow {
    CItemInfo* m_aggregate = nullptr;    // not owned
    const CQuoteInfo* m_quote = nullptr; // the underlying's record, kept once found; not owned
    int m_listIndex = -1;
    bool m_shown = false;
    bool m_hidden = false; // hidden by the trader
    bool m_blank = false;  // a separator the trader inserted: no aggregate, never sorted or totalled
};

// The sums of one row (or of the totals), in the account's currency.
struct COrValues {
    double posDelta = 0;
    double posGamma = 0;
    double posTheta = 0;
    double real = 0;
    double unreal = 0;
    double daily = 0;
    double netQty = 0;
    double TotalPnl() const { return real + unreal; }
    void Add(const COrValues& other);
};

namespace OptionsRisk {

COrValues ValuesOf(const CItemInfo& aggregate);

// The number behind a cell for the filter: 0 without an aggregate; the volatility as a
// fraction; the switch as 0 or 1; quote values 0 without a record holding data.
double CellValue(const COptionsRiskRow& row, int column);
// Volatility, Last and Chg stay empty without a quote record holding data.
bool HasQuoteData(const COptionsRiskRow& row);

// A cell's text: money columns with cents, the volatility in percent, quote values with the
// underlying's decimals; empty without an aggregate (or, for quote values, without quote data).
struct CellFormat {
    int priceDecimals = 2;
    bool minPrecision = false; // the last price up to 6 decimals, trailing zeros cut
    bool parentheses = false;  // a negative last price as (magnitude)
    bool showLastTick = false; // "+ " after an up tick, "- " after a down tick
};
QString CellText(const COptionsRiskRow& row, int column, const CellFormat& format = {});
// The totals row's text of a column: the money columns chosen, else empty.
QString TotalText(const COrValues& totals, int column, bool chosen);
// The widest text a column can show (empty for the text columns).
QString WidestText(int column, const CellFormat& format = {});
// Rows by a column: negative, 0 or positive (ascending order); text columns by their texts.
int Compare(const COptionsRiskRow& a, const COptionsRiskRow& b, int column);

enum class Colour { Text, Long, Short, Positive, Negative };
struct ColourRules {
    bool byRow = false;
    int rowBy = 0; // 0 the net quantity, 1 the underlying's last tick
};
Colour CellColour(const COptionsRiskRow& row, int column, const ColourRules& rules);

// The totals of the listed rows with an aggregate and, when asked, of the rows not listed
// whose net quantity is 0 and that the filter accepted (accepted: one flag per row).
COrValues Totals(const std::vector<const COptionsRiskRow*>& rows, bool addHidden, const std::vector<bool>& accepted);

// Whether a click may switch automatic hedging (not in manager mode, station flag 0x800000).
bool AutoHedgeLive(bool managerMode, unsigned stationFlags);
// Flips the row's switch; true when it is now on (the aggregate is then recalculated at once).
bool ToggleAutoHedge(COptionsRiskRow& row);

} // namespace OptionsRisk
