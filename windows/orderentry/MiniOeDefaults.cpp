/*
 * Keeps a private copy of the order defaults and turns a position and a symbol's quantities into
 * the side, quantity and price the form offers. Values come in from the settings store through a
 * mask, or from two comma-separated texts, and go out again as the same two texts. Price words are
 * turned to their stored form on writing and back on reading, while the flat side stays a code
 * because ChooseSide compares it. The choosing methods change nothing in the copy.
 */
#include "windows/orderentry/MiniOeDefaults.h"

#include <QStringList>
#include <cstdlib>

#include "app/settings/SettingsStore.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/session/IniTranslate.h"
#include "protocol/texts/SmallUtils.h"

void CMiniOeDefaults::CopyFrom(const CSettingsStore& s, int mask)
{
    if (mask & MaskQtyToOpen) m_QtyToOpen = s.m_QtyToOpen;
    // The flat side is kept as its code, "Long" or "Short"; the store holds the start's shown word.
    if (mask & MaskFlatPrice) m_FlatPrice = StoredSettingWord(s.m_FlatPrice).left(15);
    if (mask & MaskQtyToInc) m_QtyToInc = s.m_QtyToInc;
    if (mask & MaskQtyToClose) m_QtyToClose = s.m_QtyToClose;
    if (mask & MaskQtyIsClose) m_QtyIsClose = s.m_QtyIsClose;
    // A price word and its increment travel under one bit, because DefaultPrice formats the two
    // together; a new word with an old increment would offer a wrong price.
    if (mask & MaskBuyPrice) {
        m_BuyPrice = s.m_BuyPrice;
        m_BuyInc = s.m_BuyInc;
    }
    if (mask & MaskSellPrice) {
        m_SellPrice = s.m_SellPrice;
        m_SellInc = s.m_SellInc;
    }
    if (mask & MaskPriceDef) m_PriceDef = s.m_PriceDef;
    if (mask & MaskBuyPricePre) {
        m_BuyPricePre = s.m_BuyPricePre;
        m_BuyIncPre = s.m_BuyIncPre;
    }
    if (mask & MaskSellPricePre) {
        m_SellPricePre = s.m_SellPricePre;
        m_SellIncPre = s.m_SellIncPre;
    }
}

QString CMiniOeDefaults::QuantitiesText() const
{
    return QStringLiteral("%1,%2,%3,%4").arg(m_QtyToOpen).arg(m_QtyToClose).arg(m_QtyToInc).arg(m_QtyIsClose ? 1 : 0);
}

QString CMiniOeDefaults::PricesText() const
{
    // The words must hold no comma, since ReadPricesText splits on it and needs exactly five
    // parts. Increments carry six decimals, so 0.05 is written as 0.050000.
    return QStringLiteral(" %1, %2, %3,%4,%5")
        .arg(StoredSettingWord(m_FlatPrice), StoredSettingWord(m_BuyPrice), StoredSettingWord(m_SellPrice))
        .arg(m_BuyInc, 0, 'f', 6)
        .arg(m_SellInc, 0, 'f', 6);
}

void CMiniOeDefaults::ReadQuantitiesText(const QString& text)
{
    const QStringList n = text.split(QLatin1Char(','));
    if (n.size() != 4) return;
    bool ok[4];
    const int v[4] = {n[0].trimmed().toInt(&ok[0]), n[1].trimmed().toInt(&ok[1]), n[2].trimmed().toInt(&ok[2]),
                      n[3].trimmed().toInt(&ok[3])};
    // Nothing is assigned until all four parts have parsed, so "100,x,100,0" leaves the old values
    // whole. "100,0,200,1" sets 100 to open, 0 to close, 200 to add, and closing as the offered
    // action.
    if (!(ok[0] && ok[1] && ok[2] && ok[3])) return;
    m_QtyToOpen = v[0];
    m_QtyToClose = v[1];
    m_QtyToInc = v[2];
    m_QtyIsClose = v[3] != 0;
}

void CMiniOeDefaults::ReadPricesText(const QString& text)
{
    const QStringList n = text.split(QLatin1Char(','));
    if (n.size() != 5) return;
    bool okBuy = false, okSell = false;
    const double buyInc = n[3].trimmed().toDouble(&okBuy);
    const double sellInc = n[4].trimmed().toDouble(&okSell);
    if (!okBuy || !okSell) return;
    m_FlatPrice = n[0].trimmed().left(15);
    m_BuyPrice = ShownSettingWord(n[1].trimmed());
    m_SellPrice = ShownSettingWord(n[2].trimmed());
    m_BuyInc = buyInc;
    m_SellInc = sellInc;
}

qint32 CMiniOeDefaults::PositionQuantity(qint32 position, bool closing, bool roundUp) const
{
    // Adding up to the next multiple of nothing offers nothing.
    if (!closing && m_QtyToInc < 0 && m_QtyToOpen <= 0) return 0;
    return COrderEntryWindowOps::PositionQuantity(position, closing, m_QtyToOpen, m_QtyToClose, m_QtyToInc, roundUp);
}

bool CMiniOeDefaults::IsBuyText(const QString& side)
{
    return side == QLatin1String("B") || side == QLatin1String("C") || side == QLatin1String("M");
}

bool CMiniOeDefaults::IsSellText(const QString& side)
{
    for (const char* word : {"S", "SS", "T", "P", "E"})
        if (side == QLatin1String(word)) return true;
    return false;
}

CMiniOeDefaults::SideChoice CMiniOeDefaults::ChooseSide(qint32 position, const SymbolQuantities& symbol,
                                                        bool roundUp) const
{
    SideChoice choice;
    if (position == 0) {
        // A flat word other than "Long" counts as the short side.
        choice.side = m_FlatPrice == QLatin1String("Long") ? QStringLiteral("B") : QStringLiteral("SS");
        choice.quantity = m_QtyToOpen;
    } else {
        if (m_QtyIsClose)
            choice.side = position > 0 ? QStringLiteral("S") : QStringLiteral("B");
        else
            choice.side = position > 0 ? QStringLiteral("B") : QStringLiteral("SS");
        // The flag that chose the side also chooses the quantity rule, so the two agree.
        choice.quantity = PositionQuantity(position, m_QtyIsClose, roundUp);
    }
    // Later entries overwrite earlier ones. With 200 per symbol, no trading unit and an order
    // quantity of 500 the result is 500; without the 500 it is 200. DefaultQuantity keeps the same
    // ranking by testing in the opposite order.
    for (qint32 q : {symbol.perSymbol, symbol.tradingUnit, symbol.orderQty})
        if (q >= 1) choice.quantity = q;
    return choice;
}

qint32 CMiniOeDefaults::DefaultQuantity(const QString& side, qint32 position, const SymbolQuantities& symbol,
                                        bool roundUp) const
{
    if (symbol.orderQty >= 1) return symbol.orderQty;
    if (symbol.tradingUnit >= 1) return symbol.tradingUnit;
    if (symbol.perSymbol > 0) return symbol.perSymbol;
    if (position == 0) return m_QtyToOpen;
    const bool buying = side.contains(QLatin1Char('B')) || side.contains(QLatin1Char('C'));
    // An order closes when it runs against the position: "B" against -300 closes, "B" against 300
    // adds.
    const bool closing = (position < 0 && buying) || (position > 0 && !buying);
    return PositionQuantity(position, closing, roundUp);
}

QString CMiniOeDefaults::DefaultPrice(const QString& side, bool hasOpenPrice) const
{
    if (IsBuyText(side))
        return hasOpenPrice ? FormatPriceOffset(m_BuyPrice, m_BuyInc) : FormatPriceOffset(m_BuyPricePre, m_BuyIncPre);
    if (IsSellText(side))
        return hasOpenPrice ? FormatPriceOffset(m_SellPrice, m_SellInc)
                            : FormatPriceOffset(m_SellPricePre, m_SellIncPre);
    return {};
}
