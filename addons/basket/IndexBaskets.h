#pragma once
// Index baskets: each basket's divisor and index type (basket.ini keeps them), each stock's index
// shares, and the index value of a set of orders.
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

namespace IndexBaskets {

inline const QString PriceWeighted = QStringLiteral("Price Weighted");
inline const QString MktCapWeighted = QStringLiteral("Mkt Cap Weighted");
inline const QString EqlDlrWeighted = QStringLiteral("Eql Dlr Weighted");
// The types the basket editors offer, in their order.
const QStringList& IndexTypes();

// Keys compare without regard to letter case.
inline QString Key(const QString& name)
{
    return name.toCaseFolded();
}

class CIndexData {
public:
    // Forgets the divisors and index types (the settings reading gives them anew).
    void ClearLists()
    {
        m_divisors.clear();
        m_types.clear();
    }

    // 1 when the basket has none or it is not a number.
    double Divisor(const QString& basket) const;
    bool HasDivisor(const QString& basket) const;
    void SetDivisor(const QString& basket, double divisor);
    // "Price Weighted" when the basket has none.
    QString IndexType(const QString& basket) const;
    bool HasIndexType(const QString& basket) const;
    void SetIndexType(const QString& basket, const QString& type);

    // The index shares, rebuilt from the database's detail rows: the first row of a symbol wins.
    void ClearShares() { m_shares.clear(); }
    void AddShares(const QString& basket, const QString& symbol, qint32 shares);
    qint32 Shares(const QString& basket, const QString& symbol) const;

    // The index value of the basket for orders of the given symbols at the given prices.
    struct Price {
        QString symbol;
        double price = 0;
    };
    double IndexValue(const QString& basket, const std::vector<Price>& prices) const;

private:
    QHash<QString, double> m_divisors;
    QHash<QString, QString> m_types;
    QHash<QString, QHash<QString, qint32>> m_shares;
};

} // namespace IndexBaskets
