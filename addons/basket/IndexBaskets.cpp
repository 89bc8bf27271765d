/*
 * Keeps divisors, index types and index shares per basket, and IndexValue() combines all three
 * into one number. Names pass through Key() on writing and reading, so both sides agree whatever
 * the letter case.
 */
#include "addons/basket/IndexBaskets.h"

namespace IndexBaskets {

const QStringList& IndexTypes()
{
    static const QStringList types{PriceWeighted, MktCapWeighted, EqlDlrWeighted};
    return types;
}

double CIndexData::Divisor(const QString& basket) const
{
    return m_divisors.value(Key(basket), 1.0);
}

bool CIndexData::HasDivisor(const QString& basket) const
{
    return m_divisors.contains(Key(basket));
}

// A later call replaces the earlier divisor, unlike AddShares().
void CIndexData::SetDivisor(const QString& basket, double divisor)
{
    m_divisors.insert(Key(basket), divisor);
}

QString CIndexData::IndexType(const QString& basket) const
{
    return m_types.value(Key(basket), PriceWeighted);
}

bool CIndexData::HasIndexType(const QString& basket) const
{
    return m_types.contains(Key(basket));
}

void CIndexData::SetIndexType(const QString& basket, const QString& type)
{
    m_types.insert(Key(basket), type);
}

void CIndexData::AddShares(const QString& basket, const QString& symbol, qint32 shares)
{
    QHash<QString, qint32>& symbols = m_shares[Key(basket)];
    const QString key = Key(symbol);
    if (!symbols.contains(key)) symbols.insert(key, shares);
}

qint32 CIndexData::Shares(const QString& basket, const QString& symbol) const
{
    const auto it = m_shares.constFind(Key(basket));
    return it == m_shares.constEnd() ? 0 : it->value(Key(symbol), 0);
}

double CIndexData::IndexValue(const QString& basket, const std::vector<Price>& prices) const
{
    // Any type other than the exact text "Price Weighted" counts by shares.
    const bool byPrice = IndexType(basket) == PriceWeighted;
    double sum = 0;
    // By price, 10, 20 and 30 with divisor 3 give 20. By shares, a symbol without an entry adds 0.
    for (const Price& p : prices)
        sum += byPrice ? p.price : double(Shares(basket, p.symbol)) * p.price;
    return sum / Divisor(basket);
}

} // namespace IndexBaskets
