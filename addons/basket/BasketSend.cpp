/*
 * Turns the checked stock-list rows and one order button into orders ready to submit, without
 * submitting them itself. PlanOrders looks the button up in a fixed table, checks the row's cell
 * texts and either builds an order or puts the row's line among those not sent. Small helpers
 * supply the time-in-force code, the tag and the client order id that go into an order. Summary
 * words the rows left out and the refusals the caller collected. No state is kept between calls,
 * so the caller supplies the first trade number each time.
 */
#include "addons/basket/BasketSend.h"

#include <QLocale>
#include <QSet>
#include <cmath>
#include <limits>

#include "addons/common/util/AddonNumbers.h"

namespace BasketSend {

namespace {

// The values match BasketQuotes::Cell, where Price is 19 too. Here they are marks that the button
// table sets and PlanOrders maps to a field of Row.
constexpr int Bid = 1, Ask = 2, Last = 3, Price = 19;

// The position is the button index, so entries cannot move without a change to IsMarketType as
// well: 3, 7 and 11 to 17 are the entries with no price cell.
constexpr Button Buttons[21] = {
    {"B", 5, Bid, nullptr},   {"B", 5, Ask, nullptr}, {"B", 5, Last, nullptr},  {"B", 1, -1, nullptr},
    {"S", 5, Bid, nullptr},   {"S", 5, Ask, nullptr}, {"S", 5, Last, nullptr},  {"S", 1, -1, nullptr},
    {"T", 5, Bid, nullptr},   {"T", 5, Ask, nullptr}, {"T", 5, Last, nullptr},  {"T", 1, -1, nullptr},
    {"B", 2, -1, nullptr},    {"S", 2, -1, nullptr},  {"T", 2, -1, nullptr},    {"T", 1, -1, "O"},
    {"S", 1, -1, "O"},        {"B", 1, -1, "O"},      {"B", 5, Price, nullptr}, {"S", 5, Price, nullptr},
    {"T", 5, Price, nullptr},
};

} // namespace

const Button& ButtonOf(int index)
{
    // An index outside the table takes the nearest end: -1 gives entry 0 and 30 gives entry 20.
    return Buttons[qBound(0, index, 20)];
}

bool IsMarketType(int index)
{
    return index == 3 || index == 7 || (index >= 11 && index <= 17);
}

QString TifToCode(const QString& word)
{
    static const std::pair<const char*, const char*> codes[] = {
        {"AEX", "A"}, {"CHXP", "C"}, {"DAY", "D"}, {"GTC", "G"}, {"GTX", "X"}, {"FOK", "F"},
        {"IOC", "I"}, {"OPG", "O"},  {"OS", "1"},  {"NOW", "N"}, {"EXT", "E"},
    };
    // The match is exact and letter case counts: "GTC" gives "G", while "gtc" falls through to the
    // day code below.
    for (const auto& [w, code] : codes)
        if (word == QLatin1String(w)) return QString::fromLatin1(code);
    return QStringLiteral("D");
}

bool IsOtcDestination(const QString& destination)
{
    static const QStringList otc{"ARCA", "ATTN", "BRUT", "GNET", "INCA", "INET", "ISLD", "NASDAQ", "NOCI", "TRAC"};
    return otc.contains(destination.toUpper());
}

QString BasketTag(const QString& basketName, int basketNum)
{
    return basketName + u'-' + QString::number(basketNum) + QStringLiteral("-/bskt");
}

QString ClientOrderId(const QString& account, const QDate& date, int basketNum, int tradeNum)
{
    // The numbers are not padded: basket 7 and trade 12 end the id in "-7-12".
    return account + u'-' + date.toString(QStringLiteral("yyyyMMdd")) + u'-' + QString::number(basketNum) + u'-' +
           QString::number(tradeNum);
}

Plan PlanOrders(const std::vector<Row>& rows, int button, const QString& account, const QString& basketName,
                int basketNum, int firstTrade, const QDate& date, const Settings& settings, const QLocale& locale)
{
    Plan plan;
    const Button& pick = ButtonOf(button);
    int trade = firstTrade;
    QSet<int> used;
    for (const Row& row : rows) {
        Order order;
        order.tag = BasketTag(basketName, basketNum);
        order.account = account.toUpper();
        order.symbol = row.symbol;
        order.destination = row.dest.toUpper();
        order.line = row.symbol + u' ' + row.totQty + u' ' + order.destination;
        const std::optional<double> qty = AddonNumbers::StrictNumber(row.totQty, locale);
        // The 0 only fills the gap; a quantity that is no number is turned away below by the test
        // on qty.
        const double n = qty ? AddonNumbers::RoundHalfEven(*qty) : 0;
        // A limit button needs bid, ask, last and time in force, even when its limit comes from
        // just one of them or from Price. A market button needs none of the four.
        const bool priced = IsMarketType(button) ||
                            (!row.bid.isEmpty() && !row.ask.isEmpty() && !row.last.isEmpty() && !row.tif.isEmpty() &&
                             AddonNumbers::LeadingNumber(row.bid, AddonNumbers::Blanks::Anywhere) != 0 && AddonNumbers::LeadingNumber(row.ask, AddonNumbers::Blanks::Anywhere) != 0 &&
                             AddonNumbers::LeadingNumber(row.last, AddonNumbers::Blanks::Anywhere) != 0);
        // A quantity beyond 32 bits, or a modifier or price that is no number: the row is not sent.
        const std::optional<double> mod = AddonNumbers::StrictNumber(row.mod, locale);
        const QString* priceCell = pick.priceCell == Bid     ? &row.bid
                                   : pick.priceCell == Ask   ? &row.ask
                                   : pick.priceCell == Last  ? &row.last
                                   : pick.priceCell == Price ? &row.price
                                                             : nullptr;
        // The 0 for buttons without a price cell never becomes a limit; limitPrice stays empty for
        // them.
        const std::optional<double> price =
            priceCell ? AddonNumbers::StrictNumber(*priceCell, locale) : std::optional<double>(0);
        // The range test must come before the cast to qint32, which is undefined for a double that
        // does not fit. A row left out here uses up no trade number.
        if (!priced || !qty || n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max() ||
            (priceCell && (!mod || !price))) {
            plan.notSent << order.line;
            continue;
        }
        order.quantity = qint32(n);
        // With a reserve of 100, an order for 500 to ARCA displays 100, while one for 99 leaves
        // display at 0.
        if (settings.useReserve && IsOtcDestination(order.destination) && order.quantity >= settings.reserveQty)
            order.display = settings.reserveQty;
        order.tif = pick.fixedTif ? QString::fromLatin1(pick.fixedTif) : TifToCode(row.tif);
        order.priceType = pick.priceType;
        order.side = QString::fromLatin1(pick.side);
        // A bid of 10.25 with a modifier of -0.05 gives a limit of 10.20.
        if (priceCell) order.limitPrice = *price + *mod;
        // Trade numbers run 1..9999 and wrap, but never onto one this basket used already.
        order.clientOrderId = ClientOrderId(order.account, date, basketNum, trade);
        // Starting from 9998, three orders get 9998, 9999 and 1.
        used.insert(trade);
        trade = trade >= 9999 ? 1 : trade + 1;
        while (used.contains(trade))
            ++trade;
        plan.orders.push_back(std::move(order));
    }
    return plan;
}

QString Summary(const QStringList& notSent, const std::vector<std::pair<QString, QString>>& refused)
{
    QString text;
    if (!notSent.isEmpty()) {
        text += QStringLiteral("***** Orders Not Sent *****\r\n");
        for (const QString& line : notSent)
            text += line + QStringLiteral("\r\n");
        // The blank line sets the two sections apart. With both lists empty the text stays empty,
        // which means there is nothing to warn about.
        text += QStringLiteral("\r\n");
    }
    if (!refused.empty()) {
        text += QStringLiteral("***** Submit Order Error *****\r\n");
        for (const auto& [line, why] : refused)
            text += line + QStringLiteral(": ") + why + QStringLiteral("\r\n");
    }
    return text;
}

} // namespace BasketSend
