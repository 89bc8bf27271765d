#pragma once
// CMiniOeDefaults: the Mini order entry window's own copy of the order defaults (quantities to
// open, close and add to a position, the flat side, the buying and selling prices) and the rules
// that turn a position into a side, a quantity and a price. No window: the view asks it.
#include <QString>

class CSettingsStore;

class CMiniOeDefaults {
public:
    // Mask bits of the settings copied (the settings sheet's change mask).
    enum Mask : int {
        MaskQtyToOpen = 0x1,
        MaskFlatPrice = 0x2,
        MaskQtyToInc = 0x4,
        MaskQtyToClose = 0x8,
        MaskQtyIsClose = 0x10,
        MaskBuyPrice = 0x20,
        MaskSellPrice = 0x40,
        MaskPriceDef = 0x4000,
        MaskBuyPricePre = 0x8000,
        MaskSellPricePre = 0x10000,
    };

    qint32 m_QtyToOpen = 100;
    qint32 m_QtyToClose = 0;
    qint32 m_QtyToInc = 100;
    bool m_QtyIsClose = false;
    QString m_FlatPrice = QStringLiteral("Long");
    bool m_PriceDef = false;
    QString m_BuyPrice, m_SellPrice, m_BuyPricePre, m_SellPricePre;
    double m_BuyInc = 0, m_SellInc = 0, m_BuyIncPre = 0, m_SellIncPre = 0;

    // The order-entry settings of the mask's bits into the copy.
    void CopyFrom(const CSettingsStore& settings, int mask);

    // The window keys: "DefQuantities" "%d,%d,%d,%d", "DefPrices" " %s, %s, %s,%.6lf,%.6lf",
    // "PriceDef". A key that is missing or malformed keeps the current values.
    QString QuantitiesText() const;
    QString PricesText() const;
    void ReadQuantitiesText(const QString& text);
    void ReadPricesText(const QString& text);

    // The short side words the form shows.
    static bool IsBuyText(const QString& side);  // "B", "C", "M"
    static bool IsSellText(const QString& side); // "S", "SS", "T", "P", "E"

    // What the symbol's record and the per-symbol table say (0 or less: nothing).
    struct SymbolQuantities {
        qint32 orderQty = 0;  // the quote's default quantity
        qint32 tradingUnit = 0;
        qint32 perSymbol = 0; // the per-symbol table's entry, when that table is on
    };
    struct SideChoice {
        QString side;
        qint32 quantity = 0;
    };
    // The side and quantity a position offers: flat opens (the flat side), otherwise close it or
    // add to it as QtyIsClose says; the symbol's quantities win in rising priority.
    SideChoice ChooseSide(qint32 position, const SymbolQuantities& symbol, bool roundUp) const;
    // The quantity for an order of that side against the position.
    qint32 DefaultQuantity(const QString& side, qint32 position, const SymbolQuantities& symbol, bool roundUp) const;
    // The default price text of a side: "(Ask) + .05" and the like; empty for a side that is
    // neither buying nor selling. Without an opening price the pre-market pair is taken.
    QString DefaultPrice(const QString& side, bool hasOpenPrice) const;

private:
    qint32 PositionQuantity(qint32 position, bool closing, bool roundUp) const;
};
