#pragma once
// The Account Values window's values: which of an account's amounts each column shows, how it is
// formatted and coloured, and the limit bar (margin or buying power, used and left). Nothing here
// computes an amount: the account record and its aggregate (the data cache's) hold them.
#include <QString>

class CAcctItem;
class CItemInfo;

namespace AcctValues {

// The account values list, in creation order.
enum AcctColumn {
    NetLiq,
    MaintExcess,
    MarginEquity,
    ExchSurplus,
    Sma,
    CashAvailable,
    Margin,
    DayBp,
    NightBp,
    AcctColumnCount
};
// The position values list, in creation order.
enum PosColumn { RealPnl, UnrealPnl, DailyPnl, TotalPnl, LongValue, ShortValue, TotalValue, PosColumnCount };

const char* AcctHeader(int column);
const char* PosHeader(int column);
int AcctDefaultWidth(int column);
int PosDefaultWidth(int column);

// Which limit the account's instrument and flags choose.
enum class Limit { None, Margin, BuyingPower };
Limit LimitOf(const CAcctItem* account);
bool IsPnlColumn(int column);

// Empty without an aggregate or without its account record; "N/A" (notApplicable) for a limit the
// account does not have; empty for a limit that takes the P/L in while a contract has no point value.
QString AcctText(const CItemInfo* aggregate, int column, const QString& notApplicable);
QString PosText(const CItemInfo* aggregate, int column);
// The widest texts the columns can show.
QString AcctWidestText(int column);
QString PosWidestText(int column);
// -1 negative, 1 positive, 0 the text colour (the four P/L columns only).
int PosSign(const CItemInfo* aggregate, int column);

// The bar under the lists: its label, the "Used:" and "Left:" texts and the used share (0 to 1).
struct Bar {
    Limit limit = Limit::None;
    double fraction = 0;
    QString label;
    QString used;
    QString left;
};
struct BarTexts {
    QString margin = QStringLiteral("Margin:");
    QString buyingPower = QStringLiteral("Buying Power:");
    QString none = QStringLiteral("N/A:");
    QString used = QStringLiteral("Used:  ");
    QString left = QStringLiteral("Left:  ");
    QString na = QStringLiteral("N/A");
};
// daySession: the day buying power governs, else the night's. While the account holds a contract
// without its point value, "Used:" and "Left:" read "N/A" and nothing is filled.
Bar BarOf(const CItemInfo* aggregate, bool daySession, const BarTexts& texts = {});

} // namespace AcctValues
