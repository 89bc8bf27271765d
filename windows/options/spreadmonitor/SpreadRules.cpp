/*
 * Answers what a spread type means, whether legs fit it, which key identifies them and what they
 * are worth together. Type values are looked up in one table, whose shape then selects the rule in
 * LegsMatchType. The shape rules first sort legs into slots by side or position and then compare
 * the slots. Keys and implied prices are computed straight from the leg facts and their quotes.
 * Results depend on the arguments alone, as no state is kept between calls.
 */
#include "windows/options/spreadmonitor/SpreadRules.h"

#include <QList>
#include <algorithm>
#include <cmath>

#include "protocol/marketdata/QuoteItem.h"
#include "protocol/texts/OrderTexts.h"

using namespace SpreadTypes;

namespace {

// One row serves both directions of a shape: the buy or sell value finds the row, and the field
// that matched tells the side. The leg count includes the stock leg, so a collar's 3 means two
// options and the stock.
struct RuleShape {
    Shape shape;
    int buy;
    int sell;
    const char* name;
    char code;
    int legs;
    bool stock;
};

// The letters become part of the spread key, so changing one changes the key of every spread of
// that shape.
constexpr RuleShape kRuleShapes[] = {
    {Shape::Backspread, BuyBackspread, SellBackspread, "BACKSPREAD/RATIO", 'A', 2, false},
    {Shape::Butterfly, BuyButterfly, SellButterfly, "BUTTERFLY", 'B', 3, false},
    {Shape::Calendar, BuyCalendar, SellCalendar, "CALENDAR", 'C', 2, false},
    {Shape::Collar, BuyCollar, SellCollar, "COLLAR/COMBINATION", 'D', 3, true},
    {Shape::Condor, BuyCondor, SellCondor, "CONDOR", 'E', 4, false},
    {Shape::CoveredCall, BuyCoveredCall, SellCoveredCall, "COVERED CALL", 'F', 2, true},
    {Shape::Diagonal, BuyDiagonal, SellDiagonal, "DIAGONAL", 'G', 2, false},
    {Shape::IronCondor, BuyIronCondor, SellIronCondor, "IRON CONDOR", 'H', 4, false},
    {Shape::Straddle, BuyStraddle, SellStraddle, "STRADDLE", 'I', 2, false},
    {Shape::Strangle, BuyStrangle, SellStrangle, "STRANGLE", 'J', 2, false},
    {Shape::Vertical, BuyVertical, SellVertical, "VERTICAL", 'K', 2, false},
    {Shape::Custom, BuyCustom, SellCustom, "CUSTOM", 'X', 2, false},
};

// Null for a value outside the table; callers turn that into Shape::None, an empty name, '?' or
// zero leg counts.
const RuleShape* RuleShapeOf(int type)
{
    for (const RuleShape& s : kRuleShapes)
        if (s.buy == type || s.sell == type) return &s;
    return nullptr;
}

// The facts of one leg that a rule compares.
struct RuleSlot {
    QString side;
    QString maturity;
    char putCall = 0;
    double strike = 0;
    int ratio = 0;

    // Tested by the put/call letter, so a slot filled from a leg without a quote still counts as
    // empty and a later leg can take it.
    bool Empty() const { return putCall == 0; }
    void Fill(const COcLegFacts& leg)
    {
        side = leg.SideWord();
        ratio = leg.Ratio();
        // Only side and ratio are replaced in this case; maturity, put/call and strike keep what
        // the slot held before.
        if (!leg.quote) return;
        maturity = leg.quote->m_Maturity;
        putCall = leg.quote->m_PutCall;
        strike = leg.quote->m_StrikePrice;
    }
};

// A stock leg's slot: the last stock leg counts.
struct RuleStock {
    bool exists = false;
    bool on = false;
    QString side;
};

// The margin keeps rounding noise from counting as a strike step: strikes closer than 1e-10 are
// neither below nor above each other.
bool Below(double a, double b)
{
    return a < b - SpreadRules::StrikeMargin;
}
bool Above(double a, double b)
{
    return a > b + SpreadRules::StrikeMargin;
}
bool Equal(double a, double b)
{
    return std::fabs(a - b) < SpreadRules::StrikeMargin;
}

// Returns a reference to a shared constant, so callers may hold it for as long as they like. The
// word is what the shape rules search for in a leg's side.
const QString& OwnWord(bool buy)
{
    return buy ? Buy : Sell;
}
const QString& OppositeWord(bool buy)
{
    return buy ? Sell : Buy;
}

// X: the first leg that carries word; Y: every other leg.
void RuleFirstAndOthers(const std::vector<COcLegFacts>& legs, const QString& word, RuleSlot& x, RuleSlot& y,
                        bool skipStock = false, RuleStock* stock = nullptr)
{
    for (const COcLegFacts& leg : legs) {
        // The stock leg is kept out of x and y, since landing in y would overwrite the option leg
        // the rule has to compare.
        if (skipStock && leg.stock) {
            if (stock) {
                stock->exists = true;
                stock->on = leg.switchedOn;
                stock->side = leg.SideWord();
            }
            continue;
        }
        // A short sale's "SSHRT" contains neither "BUY" nor "SELL", so such a leg goes to y. Each
        // leg that goes to y overwrites the one before it.
        if (x.Empty() && leg.side.contains(word))
            x.Fill(leg);
        else
            y.Fill(leg);
    }
}

} // namespace

// ------------------------------------------------------------------------------ types

Shape SpreadTypes::ShapeOf(int type)
{
    const RuleShape* s = RuleShapeOf(type);
    return s ? s->shape : Shape::None;
}

bool SpreadTypes::IsBuyType(int type)
{
    // A value outside the table is neither a buy nor a sell type, so a false result here does not
    // mean sell.
    const RuleShape* s = RuleShapeOf(type);
    return s && s->buy == type;
}

bool SpreadTypes::IsSellType(int type)
{
    const RuleShape* s = RuleShapeOf(type);
    return s && s->sell == type;
}

QString SpreadTypes::TypeName(int type)
{
    const RuleShape* s = RuleShapeOf(type);
    return s ? QString::fromLatin1(s->name) : QString();
}

QString SpreadTypes::TypeSide(int type)
{
    if (IsBuyType(type)) return Buy;
    if (IsSellType(type)) return Sell;
    return {};
}

bool SpreadTypes::IsCoveredCallType(int type)
{
    return type == BuyCoveredCall || type == SellCoveredCall;
}

bool SpreadTypes::IsCustomType(int type)
{
    return type == BuyCustom || type == SellCustom;
}

QChar SpreadTypes::TypeCode(int type)
{
    const RuleShape* s = RuleShapeOf(type);
    return QChar(s ? s->code : '?');
}

bool SpreadTypes::TypeLegRatios(int type, int (&ratios)[13])
{
    // Writes from index 1 and leaves entry 0 alone: {1, 2, 1} sets ratios[1] to 1, ratios[2] to 2
    // and ratios[3] to 1, while entries 4 to 12 stay as the caller had them.
    const auto set = [&](std::initializer_list<int> values) {
        int k = 1;
        for (int v : values)
            ratios[k++] = v;
        return true;
    };
    switch (type) {
    case BuyBackspread:
    case SellBackspread: return set({1, 2});
    case BuyButterfly:
    case SellButterfly: return set({1, 2, 1});
    case BuyCollar:
    case SellCollar:
    // The sell strangle stands with the collars because it too has a stock leg of 100 in third
    // place; the buy strangle has two option legs only.
    case SellStrangle: return set({1, 1, 100});
    case BuyCondor:
    case BuyIronCondor:
    case SellCondor:
    case SellIronCondor: return set({1, 1, 1, 1});
    case BuyCoveredCall:
    case SellCoveredCall: return set({1, 100});
    case BuyCalendar:
    case BuyDiagonal:
    case BuyStraddle:
    case BuyStrangle:
    case BuyVertical:
    case SellCalendar:
    case SellDiagonal:
    case SellStraddle:
    case SellVertical: return set({1, 1});
    default: break;
    }
    // Custom types and unknown values get 1 in all twelve entries, so the array is usable even
    // when the result is false.
    for (int k = 1; k <= 12; ++k)
        ratios[k] = 1;
    return false;
}

LegCounts SpreadTypes::MenuLegCounts(int type)
{
    // This must come before the table lookup: the strangle row is shared by both sides and says
    // two legs without stock, which holds for the buy only.
    if (type == SellStrangle) return {3, true};
    const RuleShape* s = RuleShapeOf(type);
    return s ? LegCounts{s->legs, s->stock} : LegCounts{};
}

Permission SpreadTypes::SendPermission(int type, bool complexOptions, bool coveredCallsOnly)
{
    // The wider right is tested first, so an account with both flags is not held to covered calls.
    if (complexOptions) return Permission::Allowed;
    if (coveredCallsOnly) return IsCoveredCallType(type) ? Permission::Allowed : Permission::CoveredCallsOnly;
    return Permission::NotEntitled;
}

// ------------------------------------------------------------------------------ legs

int COcLegFacts::Ratio() const
{
    // Blanks around the number are accepted, but empty text or text that is no integer, such as
    // "1.5", counts as 0. A leg with ratio 0 then adds nothing to the implied prices.
    bool ok = false;
    const int n = ratioText.trimmed().toInt(&ok);
    return ok ? n : 0;
}

bool SpreadRules::LegsMatchType(int type, bool buy, const std::vector<COcLegFacts>& legs)
{
    // The side the rules use is the buy argument; the side that belongs to the type value itself
    // is not consulted.
    switch (ShapeOf(type)) {
    case Shape::Backspread: return IsBackspreadRatio(legs, buy);
    case Shape::Butterfly: return IsButterfly(legs, buy);
    case Shape::Calendar: return IsCalendar(legs, buy);
    case Shape::Collar: return IsCollar(legs, buy);
    case Shape::Condor: return IsCondor(legs, buy);
    case Shape::CoveredCall: return IsCoveredCall(legs, buy);
    case Shape::Diagonal: return IsDiagonal(legs, buy);
    case Shape::IronCondor: return IsIronCondor(legs, buy);
    case Shape::Straddle: return IsStraddle(legs, buy);
    case Shape::Strangle: return IsStrangle(legs, buy);
    case Shape::Vertical: return IsVertical(legs, buy);
    case Shape::Custom:
    case Shape::None: break;
    }
    return true;
}

bool SpreadRules::IsBackspreadRatio(const std::vector<COcLegFacts>& legs, bool buy)
{
    RuleSlot x, y;
    RuleFirstAndOthers(legs, OppositeWord(buy), x, y);
    // The single leg x has the opposite side and the double leg y lies further out. A buy with
    // calls sells 1 at 100 and buys 2 at 105; with puts it sells 1 at 100 and buys 2 at 95.
    const bool strikes = x.putCall == 'C' ? Below(x.strike, y.strike) : Above(x.strike, y.strike);
    return strikes && x.side != y.side && x.putCall == y.putCall && x.maturity == y.maturity && y.ratio == 2 * x.ratio;
}

bool SpreadRules::IsButterfly(const std::vector<COcLegFacts>& legs, bool buy)
{
    RuleSlot body, w1, w2;
    const QString& opposite = OppositeWord(buy);
    // The first quoted leg of the opposite side becomes the body, whatever its row, and the others
    // become wings. A buy is 1 at 95, 2 sold at 100 and 1 at 105.
    for (const COcLegFacts& leg : legs) {
        if (body.Empty() && leg.side.contains(opposite))
            body.Fill(leg);
        else if (w1.Empty())
            w1.Fill(leg);
        else
            w2.Fill(leg);
    }
    // The wings come in leg order, not strike order, so both arrangements around the body are
    // accepted.
    const bool between = (Above(body.strike, w2.strike) && Below(body.strike, w1.strike)) ||
                         (Above(body.strike, w1.strike) && Below(body.strike, w2.strike));
    return between && body.side != w1.side && body.side != w2.side && body.putCall == w1.putCall &&
           body.maturity == w1.maturity && body.ratio == 2 * w1.ratio && body.ratio == 2 * w2.ratio;
}

bool SpreadRules::IsCalendar(const std::vector<COcLegFacts>& legs, bool buy)
{
    RuleSlot x, y;
    RuleFirstAndOthers(legs, OppositeWord(buy), x, y);
    // Here x is the near leg and has the opposite side: a buy sells 20250117 and buys 20250221 at
    // one strike. Maturities are compared as text, which follows date order as long as they are
    // written YYYYMMDD.
    return x.side != y.side && x.putCall == y.putCall && x.maturity < y.maturity && x.ratio == y.ratio &&
           Equal(x.strike, y.strike);
}

bool SpreadRules::IsCollar(const std::vector<COcLegFacts>& legs, bool buy)
{
    RuleSlot x, y;
    RuleStock stock;
    RuleFirstAndOthers(legs, OwnWord(buy), x, y, true, &stock);
    bool stockRule = true;
    // A stock leg that is missing or switched off puts no condition on the collar. When it is on,
    // its side follows x: stock is bought with a bought x, and with a sold x it must be "SSHRT",
    // as plain "SELL" fails.
    if (stock.exists && stock.on) {
        if (x.side == Buy)
            stockRule = stock.side == Buy;
        else if (x.side == Sell)
            stockRule = stock.side == ShortSell;
        else
            stockRule = false;
    }
    return x.side != y.side && x.putCall != y.putCall && x.maturity == y.maturity && x.ratio == y.ratio &&
           Below(x.strike, y.strike) && stockRule;
}

bool SpreadRules::IsCondor(const std::vector<COcLegFacts>& legs, bool buy)
{
    RuleSlot outerA, innerA, innerB, outerB;
    const QString& own = OwnWord(buy);
    const QString& opposite = OppositeWord(buy);
    // Slots are filled by side, so the legs may come in any row order: the spread's own side gives
    // the outer strikes and the opposite side the inner ones.
    for (const COcLegFacts& leg : legs) {
        const bool ownWord = leg.side.contains(own), oppositeWord = leg.side.contains(opposite);
        if (ownWord && outerA.Empty())
            outerA.Fill(leg);
        else if (oppositeWord && innerA.Empty())
            innerA.Fill(leg);
        else if (oppositeWord && innerB.Empty())
            innerB.Fill(leg);
        else if (ownWord && outerB.Empty())
            outerB.Fill(leg);
    }
    // The inside test takes outerA as the lower bound and outerB as the upper, so the outer legs
    // must be in strike order before it runs.
    if (Above(outerA.strike, outerB.strike)) std::swap(outerA, outerB);
    const auto pair = [](const RuleSlot& a, const RuleSlot& b) {
        return a.side == b.side && a.putCall == b.putCall && a.maturity == b.maturity && a.ratio == b.ratio &&
               a.strike != b.strike;
    };
    const auto inside = [&](const RuleSlot& s) {
        return Above(s.strike, outerA.strike) && Below(s.strike, outerB.strike);
    };
    // The pair tests have already made ratio and put/call equal within each pair, so comparing one
    // inner with one outer leg covers all four. A fitting buy has strikes 95, 100, 105 and 110,
    // with the inner two sold.
    return pair(outerA, outerB) && pair(innerA, innerB) && inside(innerA) && inside(innerB) &&
           innerA.ratio == outerA.ratio && innerA.putCall == outerA.putCall;
}

bool SpreadRules::IsCoveredCall(const std::vector<COcLegFacts>& legs, bool buy)
{
    RuleSlot option;
    RuleStock stock;
    const QString& opposite = OppositeWord(buy);
    for (const COcLegFacts& leg : legs) {
        if (leg.stock) {
            stock.exists = true;
            stock.on = leg.switchedOn;
            stock.side = leg.SideWord();
        } else if (option.Empty() && leg.side.contains(opposite)) {
            option.Fill(leg);
        }
    }
    // Unlike in the collar, the stock leg is required here and must be switched on. A buy pairs a
    // "SELL" option with "BUY" stock.
    return !option.Empty() && stock.exists && stock.on && option.side != stock.side;
}

bool SpreadRules::IsDiagonal(const std::vector<COcLegFacts>& legs, bool buy)
{
    RuleSlot x, y;
    RuleFirstAndOthers(legs, OwnWord(buy), x, y);
    // Here x has the spread's own side, unlike in the calendar, and is both the nearer and the
    // lower leg: a buy may hold 100 for 20250117 against a sold 105 for 20250221.
    return x.side != y.side && x.putCall == y.putCall && x.maturity < y.maturity && x.ratio == y.ratio &&
           Below(x.strike, y.strike);
}

bool SpreadRules::IsIronCondor(const std::vector<COcLegFacts>& legs, bool)
{
    RuleSlot l[4];
    for (const COcLegFacts& leg : legs) {
        // Legs are taken by position, not by side, so their order matters to every test below.
        // Once all four slots are taken, a further leg overwrites the last.
        RuleSlot* slot = &l[3];
        for (RuleSlot& s : l)
            if (s.Empty()) {
                slot = &s;
                break;
            }
        slot->Fill(leg);
    }
    const bool sides = l[0].side == l[3].side && l[1].side == l[2].side && l[0].side != l[1].side;
    const bool types = l[0].putCall == l[1].putCall && l[2].putCall == l[3].putCall && l[0].putCall != l[2].putCall;
    const bool same = l[0].maturity == l[1].maturity && l[1].maturity == l[2].maturity &&
                      l[2].maturity == l[3].maturity && l[0].ratio == l[1].ratio && l[1].ratio == l[2].ratio &&
                      l[2].ratio == l[3].ratio;
    // Strikes must move one way through the rows, up when the first leg is a call and down
    // otherwise: calls at 100 and 105 followed by puts at 110 and 115 pass.
    bool strikes = true;
    for (int k = 1; k < 4; ++k)
        strikes = strikes &&
                  (l[0].putCall == 'C' ? Above(l[k].strike, l[k - 1].strike) : Below(l[k].strike, l[k - 1].strike));
    return sides && types && same && strikes;
}

bool SpreadRules::IsStraddle(const std::vector<COcLegFacts>& legs, bool buy)
{
    RuleSlot x, y;
    RuleFirstAndOthers(legs, OwnWord(buy), x, y);
    // Both legs have the spread's own side; one is a call and the other a put, at one strike and
    // one maturity.
    return x.side == y.side && x.putCall != y.putCall && x.maturity == y.maturity && x.ratio == y.ratio &&
           Equal(x.strike, y.strike);
}

bool SpreadRules::IsStrangle(const std::vector<COcLegFacts>& legs, bool buy)
{
    RuleSlot x, y;
    RuleStock stock;
    RuleFirstAndOthers(legs, OwnWord(buy), x, y, true, &stock);
    // Stock matters only to a sell strangle, and only when its leg is on and has a side. That side
    // must then differ from the options' side: "BUY" stock beside sold options passes, "SELL"
    // stock does not.
    const bool stockRule = !(stock.exists && stock.on) || buy || stock.side.isEmpty() || stock.side != x.side;
    return x.side == y.side && x.putCall != y.putCall && x.maturity == y.maturity && x.ratio == y.ratio &&
           x.strike != y.strike && stockRule;
}

bool SpreadRules::IsVertical(const std::vector<COcLegFacts>& legs, bool buy)
{
    RuleSlot x, y;
    RuleFirstAndOthers(legs, OwnWord(buy), x, y);
    // The own-side leg is the lower strike for calls and the higher for puts: a buy takes the 100
    // call against the 105, or the 105 put against the 100.
    const bool strikes = x.putCall == 'C' ? Below(x.strike, y.strike) : Above(x.strike, y.strike);
    return strikes && x.side != y.side && x.putCall == y.putCall && x.maturity == y.maturity && x.ratio == y.ratio;
}

// ------------------------------------------------------------------------------ key

QString SpreadRules::KeyExpiration(const QString& ymd)
{
    // Text too short to hold a full date goes into the key unchanged.
    if (ymd.size() < 8) return ymd;
    QString text = ymd.mid(4, 2) + ymd.mid(6, 2) + ymd.mid(2, 2);
    // Only months before October lose a digit: "20251017" stays six digits long as "101725".
    if (text.startsWith(u'0')) text.remove(0, 1);
    return text;
}

QString SpreadRules::KeyStrike(double strike)
{
    QString text = QString::number(strike, 'f', 4);
    if (text.contains(u'.')) {
        // The loop stops at the point, so zeros before it survive: 102.5 goes from "102.5000" to
        // "102.5", and 100 from "100.0000" to "100" rather than "1".
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.')) text.chop(1);
    }
    return text;
}

QString SpreadRules::BuildSpreadKey(const std::vector<COcLegFacts>& legs, int type, const QString& account)
{
    std::vector<const COcLegFacts*> sorted;
    for (const COcLegFacts& leg : legs)
        if (leg.quote) sorted.push_back(&leg);
    // Sorting by symbol makes the key independent of the order of the rows; legs with equal
    // symbols keep their list order.
    std::stable_sort(sorted.begin(), sorted.end(), [](const COcLegFacts* a, const COcLegFacts* b) {
        return a->quote->m_Symbol < b->quote->m_Symbol;
    });
    if (sorted.empty()) return {};
    // A stock record has no deliverable root of its own: the stock is the root.
    const CQuoteItem& first = *sorted.front()->quote;
    const QString root = first.m_Underlying.isEmpty() && sorted.front()->stock ? first.m_Symbol : first.m_Underlying;
    QString key = root + u'_' + TypeCode(type) + u'_' + account + u'_';
    // The side pattern starts with its own underscore, which separates it from the strikes and
    // from its mirror once the two are joined.
    QString ratios, expirations, types, strikes, sides = QStringLiteral("_");
    QString prevRatio, prevExpiration, prevType, prevStrike;
    bool firstRatio = true, firstOption = true;
    for (const COcLegFacts* leg : sorted) {
        sides += IsBuySide(ParseSideName(leg->SideWord())) ? u'B' : u'S';
        // A ratio is written only when it differs from the previous leg's, and a "1" is never
        // written: 1 and 1 add nothing, 1 and 2 add "2". This runs before the stock branch, so a
        // stock leg's 100 is included.
        if (firstRatio || leg->ratioText != prevRatio) {
            if (leg->ratioText != QLatin1String("1")) ratios += leg->ratioText;
            prevRatio = leg->ratioText;
            firstRatio = false;
        }
        if (leg->stock) {
            // Goes straight into the key, so the E stands right after the account, ahead of all
            // ratios and option parts.
            key += u'E';
            continue;
        }
        const QString expiration = KeyExpiration(leg->quote->m_Maturity);
        const QString typeLetter = QString(QChar(leg->quote->m_PutCall)).toUpper();
        const QString strike = KeyStrike(leg->quote->m_StrikePrice);
        // Each part is written only when it changes from the previous option leg, so a vertical
        // gives one date, one letter and two strikes.
        if (firstOption || expiration != prevExpiration) expirations += expiration;
        if (firstOption || typeLetter != prevType) types += typeLetter;
        if (firstOption || strike != prevStrike) strikes += strike;
        prevExpiration = expiration;
        prevType = typeLetter;
        prevStrike = strike;
        firstOption = false;
    }
    QString mirror = sides;
    for (QChar& c : mirror)
        if (c == u'B')
            c = u'S';
        else if (c == u'S')
            c = u'B';
    key += ratios + expirations + types + strikes;
    // The smaller pattern comes first, so "_BS" and "_SB" both end as "_BS_SB". A buy vertical in
    // account A1 on root XYZ, calls 100 and 105 for 20250117 with the 100 sorted first, gives
    // "XYZ_K_A1_11725C100105_BS_SB", and so does its mirror.
    key += sides < mirror ? sides + mirror : mirror + sides;
    return key;
}

// ------------------------------------------------------------------------------ prices

std::optional<SpreadRules::Implied> SpreadRules::ImpliedPrices(const std::vector<COcLegFacts>& legs)
{
    double netBid = 0, netAsk = 0;
    int commonSize = 0;
    bool sameSize = true, anyOption = false;
    for (const COcLegFacts& leg : legs) {
        if (!leg.quote || !leg.switchedOn || leg.side.isEmpty()) continue;
        // A record without its contract size counts as 100 shares an option, one share a stock.
        int m = leg.quote->m_Aux4;
        if (m <= 0) m = leg.stock ? 1 : 100;
        const double r = leg.Ratio();
        // Negative prices count as zero, so they cannot turn the sign of a leg's contribution.
        const double bid = std::max(leg.quote->m_BidPrice, 0.0), ask = std::max(leg.quote->m_AskPrice, 0.0);
        // The net bid takes bids of bought legs and asks of sold ones, the net ask the reverse.
        // Buying at 2.00/2.10 and selling at 1.00/1.10, one contract each, gives 0.90 bid and 1.10
        // ask.
        if (leg.Buying()) {
            netBid += m * r * bid;
            netAsk += m * r * ask;
        } else {
            netBid -= m * r * ask;
            netAsk -= m * r * bid;
        }
        // Stock is already in the net, but its size must not affect the divisor, which is meant
        // for option contracts.
        if (leg.stock) continue;
        if (!anyOption)
            commonSize = m;
        else if (m != commonSize)
            sameSize = false;
        anyOption = true;
    }
    if (!anyOption) return std::nullopt;
    // Brings the total back to a price per share of one contract. 100 shares at 50.00/50.02
    // against one sold call at 2.00/2.10 total 4790 and 4802, so 47.90 and 48.02. Options of
    // differing sizes have no common one, and 100 is used.
    const double divisor = sameSize ? commonSize : 100.0;
    return Implied{netBid / divisor, netAsk / divisor};
}

bool SpreadRules::IsReady(const std::vector<COcLegFacts>& legs)
{
    // A switched-off leg without a quote does not hold the spread back.
    return std::all_of(legs.begin(), legs.end(),
                       [](const COcLegFacts& leg) { return !leg.switchedOn || leg.quote != nullptr; });
}

QString SpreadRules::DefaultOpenClose(const COcLegFacts& leg, qint64 netPosition)
{
    static const QString open = QStringLiteral("OPEN"), close = QStringLiteral("CLOSE");
    if (!leg.quote) return {};
    // A trade that runs against the position closes it: with a net of -5 a buy defaults to
    // "CLOSE", with 0 or more to "OPEN". Selling works the other way round.
    if (leg.side == Buy) return netPosition >= 0 ? open : close;
    if (leg.side == Sell) return netPosition <= 0 ? open : close;
    // A short sale or an empty side has a default only when the position is flat; otherwise the
    // text stays empty.
    return netPosition == 0 ? open : QString();
}
