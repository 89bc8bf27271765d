#pragma once
// What the order entry windows ask of the global services: the per-symbol and per-destination
// order defaults, the quick destination cycle and the listed-symbol test. CGlobal is one
// (OrderEntryOps()); the operations read the global object's cache and settings.
#include <QString>

class COrderUpdateItem;
class COrderUpdateMsg;
class CSymInfoItem;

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
    // The default account of a destination for an instrument kind.
    QString GetDestAccount(const QString& destination, char instrument) const;
    // The destination record's default time-in-force text; a fallback when missing or "*".
    QString GetDestinationTif(const QString& route, char instrument) const;
    // The quick order entry destination cycle ("DestMap" of "OES-QuickOE").
    QString GetNextCycleDest(const QString& text) const;
    QString GetPrevCycleDest(const QString& text) const;
    // Exchange-listed: by the symbol's record (looked up when not given), else by its form.
    bool IsListedSymbol(const QString& symbol, const CSymInfoItem* record = nullptr) const;
    // An order update filled from a cached order.
    void FillOrderUpdateMsg(COrderUpdateMsg& msg, const COrderUpdateItem& item) const;
};

COrderEntryOps& OrderEntryOps();
