#pragma once
// One risk limit entry of an account (kind RiskItem), and the lookup of the entry
// that applies to an order.
#include <QByteArray>
#include <QString>

#include "protocol/MessageDecl.h"

class CRiskItem {
public:
    // Encode: appends the entry's own fields (no framing); returns the bytes appended.
    // Decode: reads from just after the opening field up to and including the first
    // EndListItem; returns the bytes consumed, or -1.
    ORVIX_LIST_ITEM(CRiskItem);

    QString m_Acct;
    QString m_Dest;
    QString m_Product; // a symbol, '*' and the end of a symbol, or "*" alone
    char m_Type = 0;   // the instrument kind
    double m_Margin = 0;
    qint32 m_MarginAdj = 0;
    qint32 m_QtyLmt = 0;
    qint32 m_PosLmt = 0;
    double m_DollarLmt = 0;
    double m_DayMulti = 0;
    double m_NightMulti = 0;
    double m_PositionCostLmt = -2;
    qint32 m_OpenOrderLmt = 0;
};

namespace RiskLookup {
inline const CRiskItem& Ref(const CRiskItem& r)
{
    return r;
}
inline const CRiskItem& Ref(const CRiskItem* r)
{
    return *r;
}
} // namespace RiskLookup

// The entry of one account's entries that applies to an order for sym of the given
// instrument: the entry of that exact symbol; else, unless exactOnly, the first
// "*suffix" entry whose suffix ends the symbol, then the "*" entry; null when none.
// Only entries of the order's instrument count. items holds CRiskItem or CRiskItem*.
template <class List>
const CRiskItem* FindRiskItem(const List& items, const QString& sym, char instrument, bool exactOnly = false)
{
    using RiskLookup::Ref;
    for (const auto& e : items) {
        const CRiskItem& r = Ref(e);
        if (r.m_Type == instrument && r.m_Product == sym) return &r;
    }
    if (exactOnly) return nullptr;
    for (const auto& e : items) {
        const CRiskItem& r = Ref(e);
        if (r.m_Type == instrument && r.m_Product.size() > 1 && r.m_Product.startsWith(u'*') &&
            sym.endsWith(QStringView(r.m_Product).mid(1)))
            return &r;
    }
    for (const auto& e : items) {
        const CRiskItem& r = Ref(e);
        if (r.m_Type == instrument && r.m_Product == QLatin1String("*")) return &r;
    }
    return nullptr;
}
