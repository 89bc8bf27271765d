#include "addons/basket/BasketOrders.h"

#include <QHash>
#include <QSet>
#include <QTime>
#include <cmath>

#include "addons/basket/IndexBaskets.h"
#include "addons/common/util/AddonNumbers.h"

namespace BasketOrders {

std::optional<Tag> ParseTag(const QString& tag)
{
    const QStringList parts = tag.split(u'-');
    if (parts.size() < 3 || parts.last() != QStringLiteral("/bskt")) return std::nullopt;
    bool ok = false;
    const qint32 seq = parts[parts.size() - 2].toInt(&ok);
    if (!ok) return std::nullopt;
    const QString name = parts.mid(0, parts.size() - 2).join(u'-');
    if (name.isEmpty()) return std::nullopt;
    return Tag{name, seq};
}

QString TimeText(const QString& orderTime)
{
    const QTime t = QTime::fromString(orderTime.right(6), QStringLiteral("HHmmss"));
    return t.isValid() ? t.toString(QStringLiteral("hh:mm:ss AP")) : QString();
}

bool IsBuySide(const QString& side)
{
    return side == QStringLiteral("B") || side == QStringLiteral("M") || side == QStringLiteral("C");
}

QString Fixed(double value, int decimals)
{
    if (!std::isfinite(value)) return QString();
    return AddonNumbers::Picture(value, QStringLiteral("#0.") + QString(decimals, u'0'));
}

namespace {

void Copy(COrderUpdate& o, const JuxOrderUpdate& u)
{
    o.orderRecordId = u.orderRecordId;
    o.account = u.account;
    o.symbol = u.symbol;
    o.side = u.side;
    o.destination = u.destination;
    o.tif = u.tif;
    o.orderTime = u.orderTime;
    o.quantity = u.quantity;
    o.lvsQuantity = u.lvsQuantity;
    o.cumExecQuantity = u.cumExecQuantity;
    o.avgExecPrice = u.avgExecPrice;
    o.lmtPrice = u.lmtPrice;
    o.record = u;
}

} // namespace

bool COrderBook::Apply(const JuxOrderUpdate& u)
{
    for (COrderUpdate& o : m_orders) {
        if (o.orderRecordId == u.orderRecordId) {
            Copy(o, u);
            return true;
        }
    }
    const std::optional<Tag> tag = ParseTag(u.batchId);
    if (!tag) return false;
    COrderUpdate o;
    o.basketName = tag->basketName;
    o.seqNum = tag->seqNum;
    o.clOrderId = u.clOrderId;
    Copy(o, u);
    m_orders.push_back(std::move(o));
    return true;
}

void COrderBook::MarkReplaced(qint32 orderRecordId)
{
    for (COrderUpdate& o : m_orders)
        if (o.orderRecordId == orderRecordId) o.replaced = true;
}

QString COrderBook::Reject(const JuxOrderReject& r)
{
    for (COrderUpdate& o : m_orders)
        if (o.clOrderId == r.clOrderId) o.lvsQuantity = 0;
    return QStringLiteral("Order: ") + r.symbol + u' ' + QString::number(r.quantity) + u' ' + r.destination +
           QStringLiteral(" was rejected. Code:  ") + QString::number(r.rejectReason) + QStringLiteral("\r\n");
}

std::vector<COrderRow> COrderBook::Rows(bool showAll, QStringList* symbols) const
{
    QSet<qint32> open;
    for (const COrderUpdate& o : m_orders)
        if (o.lvsQuantity != 0) open.insert(o.seqNum);
    std::vector<COrderRow> rows;
    QHash<qint32, size_t> bySeq;
    for (size_t i = 0; i < m_orders.size(); ++i) {
        const COrderUpdate& o = m_orders[i];
        if (!showAll && !open.contains(o.seqNum)) continue;
        if (symbols) *symbols << o.symbol;
        auto it = bySeq.find(o.seqNum);
        if (it == bySeq.end()) {
            COrderRow row;
            row.basketNum = o.seqNum;
            row.basketName = o.basketName;
            row.time = o.orderTime;
            it = bySeq.insert(o.seqNum, rows.size());
            rows.push_back(std::move(row));
        }
        COrderRow& row = rows[*it];
        ++row.totalOrders;
        if (o.lvsQuantity > 0) ++row.openOrders;
        row.totalQty += o.replaced ? o.cumExecQuantity : o.quantity;
        row.openQty += o.lvsQuantity;
        row.filledQty += o.cumExecQuantity;
        (IsBuySide(o.side) ? row.dlrsBot : row.dlrsSld) += o.cumExecQuantity * o.avgExecPrice;
        row.orders.push_back(i);
    }
    return rows;
}

CRefresh COrderBook::Refresh(const COrderRow& row,
                             const std::function<std::optional<double>(const QString&, bool)>& price,
                             const IndexBaskets::CIndexData& index) const
{
    double filled = 0, total = 0, priceSum = 0, weighted = 0;
    bool missing = false;
    for (size_t i : row.orders) {
        const COrderUpdate& o = m_orders[i];
        const double fills = o.cumExecQuantity * o.avgExecPrice;
        if (o.lmtPrice != 0) {
            filled += fills;
            total += fills + o.lvsQuantity * o.lmtPrice;
        } else if (const std::optional<double> p = price(o.symbol, IsBuySide(o.side))) {
            filled += fills;
            total += fills + o.lvsQuantity * *p;
        } else {
            missing = true;
        }
        priceSum += o.avgExecPrice;
        weighted += index.Shares(o.basketName, o.symbol) * o.avgExecPrice;
    }
    CRefresh out;
    out.pctFilled = Fixed(missing ? 0 : total == 0 ? 100 : filled / total * 100, 2);
    const double divisor = index.Divisor(row.basketName);
    const double sum = index.IndexType(row.basketName) == IndexBaskets::PriceWeighted ? priceSum : weighted;
    out.index = divisor != 0 ? Fixed(sum / divisor, 4) : QString();
    if (!row.orders.empty()) {
        const QString& side = m_orders[row.orders.front()].side;
        out.side = side == QStringLiteral("B")   ? QStringLiteral("Buy")
                   : side == QStringLiteral("S") ? QStringLiteral("Sell")
                   : side == QStringLiteral("T") ? QStringLiteral("Short")
                                                 : QString();
    }
    return out;
}

} // namespace BasketOrders
