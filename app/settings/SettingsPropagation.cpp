// What the order-entry settings sheet asks and tells the windows when the trader changed
// the order defaults: the confirmation text and the mask of the changed settings.
#include "app/settings/SettingsStore.h"

#include <cstdlib>

#include "platform/ResFormat.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platform/WireFormat.h"
#include "platform/UserNumber.h"

namespace {
// The bits leave this code as a decimal number made by BuildPropagationMask, so a changed value
// changes what the receiver of the mask understands. Each one has to stay a separate power of two,
// since ChangedBits combines them with "or".
enum PropagationBits : quint32 {
    QtyToOpenBit = 1,
    FlatPriceBit = 2,
    QtyToIncBit = 4,
    QtyToCloseBit = 8,
    QtyIsCloseBit = 16,
    BuyPriceBit = 32,
    SellPriceBit = 64,
    PriceAsNumBit = 128,
    PriceDefBit = 0x4000,
    BuyPricePreBit = 0x8000,
    SellPricePreBit = 0x10000,
    FuturesQtyBit = 0x20000,
};

quint32 ChangedBits(const CSettingsStore::COrderDefaults& a, const CSettingsStore::COrderDefaults& b, bool futures)
{
    quint32 mask = 0;
    if (a.qtyToOpen != b.qtyToOpen) mask |= QtyToOpenBit;
    if (a.flatPrice != b.flatPrice) mask |= FlatPriceBit;
    if (a.qtyToInc != b.qtyToInc) mask |= QtyToIncBit;
    if (a.qtyToClose != b.qtyToClose) mask |= QtyToCloseBit;
    if (a.qtyIsClose != b.qtyIsClose) mask |= QtyIsCloseBit;
    // Price word, increment and stop type share one bit because the question shows them as one
    // text, built by PriceText. A change in one of the three brings up the whole line.
    if (a.buyPrice != b.buyPrice || a.buyInc != b.buyInc || a.buyStp != b.buyStp) mask |= BuyPriceBit;
    if (a.sellPrice != b.sellPrice || a.sellInc != b.sellInc || a.sellStp != b.sellStp) mask |= SellPriceBit;
    if (a.priceAsNum != b.priceAsNum) mask |= PriceAsNumBit;
    if (a.priceDef != b.priceDef) mask |= PriceDefBit;
    if (a.buyPricePre != b.buyPricePre || a.buyIncPre != b.buyIncPre || a.buyStpPre != b.buyStpPre)
        mask |= BuyPricePreBit;
    if (a.sellPricePre != b.sellPricePre || a.sellIncPre != b.sellIncPre || a.sellStpPre != b.sellStpPre)
        mask |= SellPricePreBit;
    // Without futures a changed quantity is neither asked about nor passed on.
    if (futures && a.futuresQty != b.futuresQty) mask |= FuturesQtyBit;
    return mask;
}

// The price choice with its increment ("(Ask) +0.02") and its stop type.
QString PriceText(const QString& price, double inc, int stop)
{
    QString text = price;
    // A negative increment brings its own minus sign, so only a positive one gets a "+": 0.02
    // gives " +0.02" and -0.02 gives " -0.02". Zero adds nothing.
    if (inc != 0)
        text += (inc > 0 ? QStringLiteral(" +") : QStringLiteral(" ")) +
                UserNumber::FromPlain(Wire::FormatDoubleText(inc, 10, 'g'));
    if (stop == 1) text += QStringLiteral(" STP");
    else if (stop == 2) text += QStringLiteral(" S-STP");
    return text;
}

// A text of the question in the language shown (its English words without a library).
QString Res(quint32 id, const char* english)
{
    const QString text = LoadResString(id);
    return text.isEmpty() ? QString::fromUtf8(english) : text;
}

QString YesNo(bool on)
{
    return on ? Res(IDS_OES_CHANGED_YES, "Yes") : Res(IDS_OES_CHANGED_NO, "No");
}
} // namespace

// Takes a copy of the order defaults, so that one from before an edit can be compared with one
// from after it. The futures quantity comes from m_FoeDefQty, not from the general order keys. A
// new field has to be filled here and compared in ChangedBits, or its change goes unnoticed.
CSettingsStore::COrderDefaults CSettingsStore::GetOrderDefaults() const
{
    COrderDefaults d;
    d.qtyToOpen = m_QtyToOpen;
    d.flatPrice = m_FlatPrice;
    d.qtyToInc = m_QtyToInc;
    d.qtyToClose = m_QtyToClose;
    d.qtyIsClose = m_QtyIsClose;
    d.priceDef = m_PriceDef;
    d.buyPrice = m_BuyPrice;
    d.sellPrice = m_SellPrice;
    d.buyPricePre = m_BuyPricePre;
    d.sellPricePre = m_SellPricePre;
    d.buyInc = m_BuyInc;
    d.sellInc = m_SellInc;
    d.buyIncPre = m_BuyIncPre;
    d.sellIncPre = m_SellIncPre;
    d.buyStp = m_BuyStp;
    d.sellStp = m_SellStp;
    d.buyStpPre = m_BuyStpPre;
    d.sellStpPre = m_SellStpPre;
    d.priceAsNum = m_PriceAsNum;
    d.futuresQty = m_FoeDefQty;
    return d;
}

// Gives the changed bits as decimal text, or a null string when nothing differs. A new opening
// quantity and a new buy price give 1 + 32, hence "33".
QString CSettingsStore::BuildPropagationMask(const COrderDefaults& before, const COrderDefaults& after, bool futures)
{
    const quint32 mask = ChangedBits(before, after, futures);
    return mask ? QString::number(mask) : QString();
}

QString CSettingsStore::BuildPropagationText(const COrderDefaults& before, const COrderDefaults& after, bool futures)
{
    const quint32 mask = ChangedBits(before, after, futures);
    if (!mask) return {};
    const COrderDefaults& a = after;
    QString text = Res(IDS_OES_PROPAGATE_ASK, "Are you sure you want to propagate the following changes\n"
                                              "to the Order Entry windows, overriding their local settings?\n\n");
    // The arguments have to match the placeholders of the format in number and order, in the
    // translated text as well as in the English one.
    const auto line = [&text](quint32 id, const char* english, std::initializer_list<ResArg> args) {
        text += ResFormatArgs(Res(id, english), args);
    };
    if (mask & QtyToOpenBit) line(IDS_OES_CHANGED_QTY_TO_OPEN, "Qty to open position:  %d\n", {a.qtyToOpen});
    if (mask & FlatPriceBit) line(IDS_OES_CHANGED_FLAT, "Open position into:  %s\n", {a.flatPrice});
    // A negative quantity stands for the balance and is shown as a word. The placeholder is
    // therefore "%s", and a plain number is made into text first.
    if (mask & QtyToIncBit)
        line(IDS_OES_CHANGED_QTY_TO_INC, "Qty if increasing pos:  %s\n",
             {a.qtyToInc < 0 ? Res(IDS_OES_CHANGED_BALANCE, "Balance") : QString::number(a.qtyToInc)});
    // The sign carries the unit: a positive value is a percentage, zero or a negative one a number
    // of shares. So 50 reads "50 %" and -1000 reads "1000 shares".
    if (mask & QtyToCloseBit)
        line(IDS_OES_CHANGED_QTY_TO_CLOSE, "Qty if closing position:  %d %s\n",
             {std::abs(a.qtyToClose),
              a.qtyToClose > 0 ? QStringLiteral("%") : Res(IDS_OES_CHANGED_SHARES, "shares")});
    if (mask & QtyIsCloseBit)
        line(IDS_OES_CHANGED_PREFILL, "When preloading use:  %s\n",
             {LoadResString(a.qtyIsClose ? IDS_WORD_QTY_CLOSING : IDS_WORD_QTY_INCREASING)});
    if (mask & PriceDefBit) line(IDS_OES_CHANGED_PRICE_DEF, "Use default prices:  %s\n", {YesNo(a.priceDef)});
    if (mask & BuyPriceBit)
        line(IDS_OES_CHANGED_BUY, "Price if buying:  %s\n", {PriceText(a.buyPrice, a.buyInc, a.buyStp)});
    if (mask & SellPriceBit)
        line(IDS_OES_CHANGED_SELL, "Price if selling:  %s\n", {PriceText(a.sellPrice, a.sellInc, a.sellStp)});
    if (mask & BuyPricePreBit)
        line(IDS_OES_CHANGED_BUY_PRE, "Pre-mkt price if buying:  %s\n",
             {PriceText(a.buyPricePre, a.buyIncPre, a.buyStpPre)});
    if (mask & SellPricePreBit)
        line(IDS_OES_CHANGED_SELL_PRE, "Pre-mkt price if selling:  %s\n",
             {PriceText(a.sellPricePre, a.sellIncPre, a.sellStpPre)});
    if (mask & PriceAsNumBit) line(IDS_OES_CHANGED_AS_NUMBER, "Display price as a number:  %s\n", {YesNo(a.priceAsNum)});
    if (mask & FuturesQtyBit) line(IDS_OES_CHANGED_FUTURES_QTY, "Futures quantity:  %d\n", {a.futuresQty});
    text += Res(IDS_OES_PROPAGATE_CHOOSE, "\nChoose 'Yes' to save the settings and propagate.\n"
                                          "Choose 'No' to save the settings without propagating.\n"
                                          "Choose 'Cancel' to exit without saving.");
    return text;
}

// The two named choices are fixed English texts, and SetVolatilityChoice compares with the same
// ones, so both methods have to change together. With another type the number is shown in percent:
// 0.25 gives "25".
QString CSettingsStore::GetVolatilityChoice() const
{
    if (m_VolType == 0) return QStringLiteral("Server Volatility");
    if (m_VolType == 1) return QStringLiteral("Implied Volatility");
    return Wire::FormatDoubleText(m_Volatility * 100, 10, 'g');
}

void CSettingsStore::SetVolatilityChoice(const QString& text)
{
    // Reset first, so that a named choice leaves no old number behind. Any other text counts as a
    // percentage: "25" gives type -1 and 0.25.
    m_Volatility = 0;
    if (text == u"Server Volatility") {
        m_VolType = 0;
    } else if (text == u"Implied Volatility") {
        m_VolType = 1;
    } else {
        m_VolType = -1;
        m_Volatility = Wire::ToDouble(text) / 100;
    }
}

// ---- the order-entry settings sheet's runner

namespace {
// One runner for all stores, created empty at the first call. The reference lets
// SetOrderSettingsSheetRunner replace it in place.
CSettingsStore::OrderSettingsSheetRunner& SheetRunner()
{
    static CSettingsStore::OrderSettingsSheetRunner runner;
    return runner;
}
} // namespace

void CSettingsStore::SetOrderSettingsSheetRunner(OrderSettingsSheetRunner runner)
{
    SheetRunner() = std::move(runner);
}

bool CSettingsStore::HasOrderSettingsSheetRunner()
{
    return static_cast<bool>(SheetRunner());
}

// Does nothing while no runner is set. The runner gets this store itself, not a copy, so what it
// changes is changed here.
void CSettingsStore::RunOrderSettingsSheet()
{
    if (SheetRunner()) SheetRunner()(*this);
}
