#pragma once
// The spread monitor's rules without a window: the spread types (names, sides, letters,
// expected ratios, the send permission), the eleven shape rules of the legs, the spread key
// that a spread order carries, and the implied net prices of a spread.
//
// A leg is described by COcLegFacts. Sides are the order words "BUY", "SELL" and "SSHRT" as
// codes; the window shows them translated.
#include <QString>
#include <optional>
#include <vector>

class CQuoteItem;

namespace SpreadTypes {

enum : int {
    BuyCalendar = 40902,
    BuyBackspread = 40904,
    BuyButterfly = 40905,
    BuyCollar = 40906,
    BuyCondor = 40907,
    BuyCoveredCall = 40908,
    BuyDiagonal = 40909,
    BuyIronCondor = 40910,
    BuyStraddle = 40911,
    BuyStrangle = 40912,
    BuyVertical = 40913,
    SellBackspread = 40914,
    SellButterfly = 40915,
    SellCalendar = 40916,
    SellCollar = 40917,
    SellCondor = 40918,
    SellCoveredCall = 40919,
    SellDiagonal = 40920,
    SellIronCondor = 40921,
    SellStraddle = 40922,
    SellStrangle = 40923,
    SellVertical = 40924,
    BuyCustom = 40936,
    SellCustom = 40937,
};

// The twelve shapes in the menu's order.
enum class Shape {
    None,
    Backspread,
    Butterfly,
    Calendar,
    Collar,
    Condor,
    CoveredCall,
    Diagonal,
    IronCondor,
    Straddle,
    Strangle,
    Vertical,
    Custom
};

inline const QString Buy = QStringLiteral("BUY");
inline const QString Sell = QStringLiteral("SELL");
inline const QString ShortSell = QStringLiteral("SSHRT");

Shape ShapeOf(int type);
bool IsBuyType(int type);
bool IsSellType(int type);
// "VERTICAL" ...; empty for a value that is no type.
QString TypeName(int type);
// "BUY", "SELL", or empty.
QString TypeSide(int type);
bool IsCoveredCallType(int type);
bool IsCustomType(int type);
// 'A' to 'K', 'X' for custom, '?' for anything else.
QChar TypeCode(int type);
// Entries 1 to 12 of ratios; entries not named keep theirs. False for no fixed shape.
bool TypeLegRatios(int type, int (&ratios)[13]);
// The legs the chain menu gives a new spread of the type, and whether the last is a stock leg.
struct LegCounts {
    int total = 0;
    bool stock = false;
};
LegCounts MenuLegCounts(int type);

// Who may send what: with complex options every type, with covered calls only the covered call.
enum class Permission { Allowed, CoveredCallsOnly, NotEntitled };
Permission SendPermission(int type, bool complexOptions, bool coveredCallsOnly);

} // namespace SpreadTypes

// One leg as the rules see it.
struct COcLegFacts {
    QString side;      // "BUY", "SELL", "SSHRT" or empty
    QString openClose; // "OPEN", "CLOSE" or empty
    QString ratioText; // the Ratio cell's text
    bool stock = false;
    bool switchedOn = true; // its Side cell is editable
    const CQuoteItem* quote = nullptr;

    int Ratio() const;
    QString SideWord() const { return side.section(u' ', 0, 0); }
    bool Buying() const { return side.contains(SpreadTypes::Buy); }
};

namespace SpreadRules {

constexpr double StrikeMargin = 1e-10;

// Whether the legs fit the type's shape; buy is the spread's side (its Side cell). Custom types
// and values that are no type fit always.
bool LegsMatchType(int type, bool buy, const std::vector<COcLegFacts>& legs);
bool IsBackspreadRatio(const std::vector<COcLegFacts>& legs, bool buy);
bool IsButterfly(const std::vector<COcLegFacts>& legs, bool buy);
bool IsCalendar(const std::vector<COcLegFacts>& legs, bool buy);
bool IsCollar(const std::vector<COcLegFacts>& legs, bool buy);
bool IsCondor(const std::vector<COcLegFacts>& legs, bool buy);
bool IsCoveredCall(const std::vector<COcLegFacts>& legs, bool buy);
bool IsDiagonal(const std::vector<COcLegFacts>& legs, bool buy);
bool IsIronCondor(const std::vector<COcLegFacts>& legs, bool buy);
bool IsStraddle(const std::vector<COcLegFacts>& legs, bool buy);
bool IsStrangle(const std::vector<COcLegFacts>& legs, bool buy);
bool IsVertical(const std::vector<COcLegFacts>& legs, bool buy);

// The key of a spread order: root, type letter, account, then the legs' structure in symbol
// order and both side patterns, so that a spread and its mirror give one key. Empty when no
// leg is bound to a quote.
QString BuildSpreadKey(const std::vector<COcLegFacts>& legs, int type, const QString& account);
// "YYYYMMDD" as "%m%d%y" with one leading zero removed ("20250117" -> "11725").
QString KeyExpiration(const QString& ymd);
// At most four decimals, trailing zeros and point removed.
QString KeyStrike(double strike);

// The implied net prices per contract; none when no switched-on option leg has a quote.
struct Implied {
    double bid = 0;
    double ask = 0;
    double Mid() const { return (ask + bid) * 0.5; }
};
std::optional<Implied> ImpliedPrices(const std::vector<COcLegFacts>& legs);
// Ready: every switched-on leg is bound to a quote (no legs: ready).
bool IsReady(const std::vector<COcLegFacts>& legs);
// The default O/C of a bound leg with the account's net position in its symbol.
QString DefaultOpenClose(const COcLegFacts& leg, qint64 netPosition);

} // namespace SpreadRules
