#pragma once
// The basket orders as orvix reports them: one COrderUpdate per order whose tag names a basket,
// grouped by basket number into the rows of the basket-order list, valued and indexed.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "addons/common/bus/JuxRecords.h"

namespace IndexBaskets {
class CIndexData;
}

namespace BasketOrders {

struct Tag {
    QString basketName;
    qint32 seqNum = 0;
};
// "name-number-/bskt"; a name with hyphens keeps them. Nothing for any other tag.
std::optional<Tag> ParseTag(const QString& tag);
// The last six characters of an order time (HHMMSS) as "hh:mm:ss AM/PM"; empty when they are no time.
QString TimeText(const QString& orderTime);
// "B", "M" and "C" buy; every other side sells.
bool IsBuySide(const QString& side);

struct COrderUpdate {
    QString basketName, clOrderId, account, symbol, side, destination, tif, orderTime;
    qint32 seqNum = 0, orderRecordId = 0, quantity = 0, lvsQuantity = 0, cumExecQuantity = 0;
    double avgExecPrice = 0, lmtPrice = 0;
    JuxRecord record; // every field as orvix sent it
    // Cancelled by a change of its basket, its unfilled rest sent again as a new order of the same
    // basket: it counts in the basket's quantities with what it filled only.
    bool replaced = false;
};

struct COrderRow {
    qint32 basketNum = 0;
    QString basketName, time;
    qint32 totalOrders = 0, openOrders = 0, totalQty = 0, openQty = 0, filledQty = 0;
    double dlrsBot = 0, dlrsSld = 0;
    std::vector<size_t> orders; // indexes into the book, in its order
};

struct CRefresh {
    QString pctFilled, index, side; // side empty: the cell stays
};

class COrderBook {
public:
    // True when it changed or added a basket order.
    bool Apply(const JuxOrderUpdate& update);
    // The order is done; the notice the one-second tick shows.
    QString Reject(const JuxOrderReject& reject);
    void Clear() { m_orders.clear(); }
    // The order of that record id was cancelled and its unfilled rest sent again in its basket.
    void MarkReplaced(qint32 orderRecordId);

    const std::vector<COrderUpdate>& Orders() const { return m_orders; }
    std::vector<COrderUpdate>& Orders() { return m_orders; }
    // The rows in the order they were created (the list shows the last on top): every basket with
    // showAll, else those with an open order; symbols gets the symbol of every listed order.
    std::vector<COrderRow> Rows(bool showAll, QStringList* symbols = nullptr) const;
    // "% Filled", "Index" and "Side" of a row; prices: the latest ask (buy side) or bid of a symbol.
    CRefresh Refresh(const COrderRow& row, const std::function<std::optional<double>(const QString&, bool)>& price,
                     const IndexBaskets::CIndexData& index) const;

private:
    std::vector<COrderUpdate> m_orders;
};

// "#0.00" and "#0.0000" in the user's decimal separator, a half rounded away from zero.
QString Fixed(double value, int decimals);

} // namespace BasketOrders
