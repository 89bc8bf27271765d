#pragma once
// What the order entry windows ask of the global services: the per-symbol and per-destination
// order defaults, the quick destination cycle and the listed-symbol test. CGlobal is one
// (OrderEntryOps()); the operations read the global object's cache and settings.
//
// The symbol record is the symbol's cached quote record (CQuoteInfo): its default order quantity
// (m_lotUnit), board lot (m_roundLot), default account and default destination.
#include <QString>
#include <QStringList>

class COrderUpdateItem;
class COrderUpdateMsg;
class CQuoteItem;

class COrderEntryOps {
public:
    // The symbol record's account, empty when none.
    QString GetSymbolAccount(const QString& symbol) const;
    // The symbol record's board lot when 1 or more, else 0.
    qint32 GetSymbolBoardLot(const QString& symbol) const;
    // The destination configured for the symbol (with fallbacks on its root), empty when none.
    QString GetSymbolDestination(const QString& symbol) const;
    // The symbol record's default order quantity, 0 when none.
    qint32 GetSymbolOrderQty(const QString& symbol) const;
    // The last quantity sent for the symbol, which the cache keeps while "QtyPerSym" is on; 0 when none.
    qint32 GetSymbolLastQty(const QString& symbol) const;
    // The default account of a destination for an instrument kind.
    QString GetDestAccount(const QString& destination, char instrument) const;
    // The trader's account when there is exactly one, else empty: what an order window offers
    // when no rule names an account.
    QString OnlyAccount() const;
    // The destination record's default time-in-force text; a fallback when missing or "*".
    QString GetDestinationTif(const QString& route, char instrument) const;
    // The commission name of a cached account into name; false (name as it was) without the account.
    bool GetAccountCommName(const QString& account, QString& name) const;
    // The quick order entry destination cycle ("DestMap" of "OES-QuickOE").
    QString GetNextCycleDest(const QString& text) const;
    QString GetPrevCycleDest(const QString& text) const;
    // Exchange-listed: by the symbol's record (looked up when not given), else by its form.
    bool IsListedSymbol(const QString& symbol, const CQuoteItem* record = nullptr) const;
    // An order update filled from a cached order.
    void FillOrderUpdateMsg(COrderUpdateMsg& msg, const COrderUpdateItem& item) const;

    // The destinations of "DestMap" in order; the settings store sets them each time it reads
    // the key.
    void SetQuickOeCycle(const QStringList& destinations) { m_quickOeCycle = destinations; }

private:
    QStringList m_quickOeCycle;
};

COrderEntryOps& OrderEntryOps();
