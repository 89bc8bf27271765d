#pragma once
// Sending a basket: what each order button sends, the orders of the checked rows, the texts of
// the summary.
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "addons/common/bus/JuxRecords.h"

class QLocale;

namespace BasketSend {

struct Button {
    const char* side;     // "B", "S", "T"
    int priceType;        // 5 limit, 1 market, 2 market on close
    int priceCell;        // the stock-list cell of the limit price; -1 for market types
    const char* fixedTif; // the time in force of the on-open buttons, else null
};
// By button index (0..20).
const Button& ButtonOf(int index);
bool IsMarketType(int index);

QString TifToCode(const QString& word);
using ::SubmitErrorText;
bool IsOtcDestination(const QString& destination);
QString BasketTag(const QString& basketName, int basketNum);
QString ClientOrderId(const QString& account, const QDate& date, int basketNum, int tradeNum);

// One checked row as the sending reads it (cells as the list shows them).
struct Row {
    QString symbol, totQty, dest, mod, tif, bid, ask, last, price;
};

struct Order {
    QString tag, account, symbol, destination, tif, side, clientOrderId, line;
    qint32 quantity = 0;
    qint32 display = 0; // 0: none
    int priceType = 0;
    std::optional<double> limitPrice;
};

struct Settings {
    bool useReserve = false;
    qint32 reserveQty = 100;
};

// The orders of one click: the rows that can be priced become orders (numbered from firstTrade);
// the others' lines go to notSent, in row order.
struct Plan {
    std::vector<Order> orders;
    QStringList notSent;
};
Plan PlanOrders(const std::vector<Row>& rows, int button, const QString& account, const QString& basketName,
                int basketNum, int firstTrade, const QDate& date, const Settings& settings, const QLocale& locale);

// The warning after a basket, empty when every order went: the rows not sent, then the refused orders
// (order line, why: the refusal's text or the failure of the call).
QString Summary(const QStringList& notSent, const std::vector<std::pair<QString, QString>>& refused);

} // namespace BasketSend
