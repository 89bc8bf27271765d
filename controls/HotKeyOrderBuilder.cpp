#include "controls/HotKeyOrderBuilder.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "app/settings/SettingsStore.h"
#include "core/cache/QuoteInfo.h"
#include "core/global/DisplayTexts.h"
#include "core/global/HotKeyRow.h"
#include "core/global/LevelOneOpenValues.h"
#include "core/global/OrderEntryOps.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/OrderRecordOps.h"
#include "core/global/StationRights.h"
#include "core/orders/OrderChecker.h"
#include "platform/ResFormat.h"
#include "platformgui/MessageBox.h"
#include "protocol/framework/ProtocolEnums.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/texts/OrderTexts.h"
#include "protocol/texts/SmallUtils.h"

namespace {

const QString kHkbCurrent = QStringLiteral("Current");
const QString kHkbDefault = QStringLiteral("Default");
const QString kHkbBest = QStringLiteral("[Best]");

constexpr quint32 kHkbTrailRight = 0x10000;   // first word: automatic trailing stops
constexpr quint32 kHkbCurrencyRight = 0x8000; // second word: order currencies

} // namespace

bool CHotKeyOrderBuilder::HandToLevelOne(const COrderMsg* order, int repeatCount, CBaseFrame* frame)
{
    const CSettingsStore* store = OrderEntryWindowOps().GetSettingsStore();
    if (!order || !store || !store->m_HotKeysLevelOne || order->m_Instrument != 'E') return false;
    CLevelOneOpenValues values;
    values.order = order;
    values.repeatCount = std::max(1, repeatCount);
    values.centreOn = frame;
    OrderEntryWindowOps().OpenLevelOneWindow(values);
    return true;
}

CHotKeyOrderBuilder::KeyQuantity CHotKeyOrderBuilder::QuantityOf(const CHotKeyRow& key, qint64 net, bool roundUp,
                                                                 qint32& qty)
{
    const qint32 magnitude = qint32(std::min<qint64>(std::llabs(net), INT_MAX));
    if (key.Action == 7)
        qty = magnitude;
    else if (key.Action == 8)
        qty = COrderEntryWindowOps::HalfQuantity(magnitude, roundUp);
    else if (key.Action == 64)
        qty = COrderEntryWindowOps::QuarterQuantity(magnitude, roundUp);
    else if (key.Quantity >= 0)
        qty = key.Quantity;
    else if (key.Quantity == CHotKeyRow::QtyOpenPos)
        qty = magnitude;
    else if (key.Quantity == CHotKeyRow::QtyDefault)
        return KeyQuantity::Default;
    else if (key.Quantity == CHotKeyRow::QtyCurrent)
        return KeyQuantity::Current;
    else if (key.Quantity == CHotKeyRow::QtyHalfPos)
        qty = COrderEntryWindowOps::HalfQuantity(magnitude, roundUp);
    else if (key.Quantity == CHotKeyRow::QtyQuarterPos)
        qty = COrderEntryWindowOps::QuarterQuantity(magnitude, roundUp);
    else
        return KeyQuantity::None;
    return KeyQuantity::Set;
}

CHotKeyOrderBuilder::KeyQuantity CHotKeyOrderBuilder::SetSideAndQuantity(COrderMsg& order, const CHotKeyRow& key,
                                                                         qint64 net, bool roundUp)
{
    if ((key.Action >= 1 && key.Action <= 6) || key.Action == 57)
        order.m_Side = char(SideCodeToChar(key.Action));
    else if (key.Action == 7 || key.Action == 8 || key.Action == 64)
        order.m_Side = net > 0 ? 'S' : net < 0 ? 'B' : 'T';
    return QuantityOf(key, net, roundUp, order.m_Qty);
}

int CHotKeyOrderBuilder::ConfirmedRepeats(int repeatCount, bool repeatBox, CWnd* parent, const QString& textFormat,
                                          const QString& caption)
{
    const int repeats = (StationRights().m_stationCfg.m_features[0] & (1u << 25)) ? repeatCount : 1;
    if (repeats >= 2 && repeatBox &&
        ShowMessageBox(parent, ResFormat(textFormat, repeats), caption, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return 0;
    return repeats;
}

void CHotKeyOrderBuilder::StartOrder(COrderMsg& order, const QString& symbol, const CQuoteInfo* quote)
{
    order.AddMsgReason(MsgReasons::Create);
    order.m_Source = 'C';
    order.m_Sym = symbol;
    order.m_ListingExch = quote ? quote->m_ListingExch : 0;
}

void CHotKeyOrderBuilder::MarkAutoTrailingStop(COrderMsg& order, const CSettingsStore* store)
{
    if ((order.m_OrderFlags & 0x20000) || !store || !store->m_AutoTstp ||
        !(StationRights().m_stationCfg.m_features[0] & kHkbTrailRight))
        return;
    order.m_OrderFlags |= 0x40000;
    order.m_TrailAmt = store->m_TrailAmt;
    order.m_TrailInc = store->m_TrailInc;
}

void CHotKeyOrderBuilder::MarkAlgo(COrderMsg& order, const CHotKeyRow& key)
{
    if (!key.IsAlgo) return;
    order.m_OrderFlags |= 0x4000;
    order.m_Strategy = key.Preference.trimmed();
    OrderEntryWindowOps().ApplyAlgoDefaults(order);
}

void CHotKeyOrderBuilder::SetDisplayQuantity(COrderMsg& order, const CHotKeyRow& key)
{
    if (key.DisplayQty == CHotKeyRow::DisplayOrderQty)
        order.m_Display = order.m_Qty;
    else if (key.DisplayQty >= 0)
        order.m_Display = key.DisplayQty;
}

void CHotKeyOrderBuilder::EquityDefaultPrice(const CSettingsStore& store, bool buying, bool regular, QString& base,
                                             double& offset, int& code)
{
    base = buying ? (regular ? store.m_BuyPrice : store.m_BuyPricePre)
                  : (regular ? store.m_SellPrice : store.m_SellPricePre);
    offset = buying ? (regular ? store.m_BuyInc : store.m_BuyIncPre) : (regular ? store.m_SellInc : store.m_SellIncPre);
    code = buying ? (regular ? store.m_BuyStp : store.m_BuyStpPre) : (regular ? store.m_SellStp : store.m_SellStpPre);
}

bool CHotKeyOrderBuilder::Build(COrderMsg& order, const CHotKeyRow& key, const CQuoteInfo& quote, const CRow& row,
                                const QString& destination) const
{
    const CSettingsStore* store = OrderEntryWindowOps().GetSettingsStore();
    const CStationRights& rights = StationRights();
    const bool levelOne = store && store->m_HotKeysLevelOne;
    const bool roundUp = store && store->m_RoundUp;
    const qint64 net = row.net;
    auto refused = [&](Refusal why) {
        if (refuse) refuse(why, order);
        return false;
    };
    // A "Current" word: left for Level I, or refused.
    auto current = [&](Refusal why) { return levelOne || refused(why); };

    StartOrder(order, row.symbol, &quote);
    order.m_Instrument = quote.m_Instrument;
    const QString dest = key.Destination.trimmed();
    if (!destination.isEmpty())
        order.m_Dest = destination;
    else if (dest == kHkbCurrent) {
        if (!current(Refusal::CurrentDest)) return false;
    } else if (dest.isEmpty() || dest == kHkbDefault)
        order.m_Dest = defaultDestination ? defaultDestination(quote) : QString();
    else
        order.m_Dest = dest;
    if (row.hasAccount) {
        const QString acct = key.Account.trimmed();
        if (acct == kHkbCurrent)
            order.m_Acct = row.account;
        else if (acct.isEmpty() || acct == kHkbDefault)
            order.m_Acct = defaultAccount ? defaultAccount(order.m_Dest, order.m_Sym, quote.m_Instrument) : QString();
        else
            order.m_Acct = acct;
        if (order.m_Acct != row.account) return refused(Refusal::OtherAccount);
    }
    switch (SetSideAndQuantity(order, key, net, roundUp)) {
    case KeyQuantity::Default:
        order.m_Qty =
            defaultQuantity ? defaultQuantity(GetSideName(char16_t(order.m_Side)), order.m_Sym, net, quote) : 0;
        break;
    case KeyQuantity::Current:
        if (!current(Refusal::CurrentQty)) return false;
        break;
    case KeyQuantity::Set:
    case KeyQuantity::None: break;
    }
    if (key.Price.trimmed() == kHkbBest || dest == kHkbBest) return refused(Refusal::Best);
    if (!key.IsAlgo || m_rules.preferenceToRouter) {
        const QString preference = key.Preference.trimmed();
        if (preference == kHkbCurrent) {
            if (!current(Refusal::CurrentPreference)) return false;
        } else if (m_rules.preferenceToRouter) {
            order.m_SorPreference = preference;
        } else {
            order.m_ExecBroker = preference;
        }
    }
    const bool currencyRight = (rights.m_stationCfg.m_features[1] & kHkbCurrencyRight) != 0;
    const QString currency = m_rules.currencyNeedsRight && !currencyRight ? kHkbDefault : key.Currency.trimmed();
    if (currency == kHkbCurrent) {
        if (!current(Refusal::CurrentCurrency)) return false;
    } else if (currency.isEmpty() || currency == kHkbDefault || !currencyRight)
        order.m_Currency = OrderEntryWindowOps().GetOrderCurrency(&quote, order.m_Dest, quote.m_Instrument);
    else
        order.m_Currency = currency;
    OrderEntryOps().GetAccountCommName(order.m_Acct, order.m_CommName);
    const QString tif = key.Tif.trimmed();
    if (tif == kHkbCurrent) {
        if (!current(Refusal::CurrentTif)) return false;
    } else if (tif.isEmpty() || tif == kHkbDefault) {
        const QString destTif = OrderEntryOps().GetDestinationTif(order.m_Dest, quote.m_Instrument);
        order.m_Tif = char(ParseTifText(destTif.isEmpty() ? QStringLiteral("DAY") : destTif));
    } else {
        order.m_Tif = char(ParseTifText(tif));
    }
    // The price: its text, offset and type code; "Default" takes the order-entry defaults.
    QString base = key.Price.trimmed();
    double offset = key.PriceOffset;
    int code = key.PriceType;
    bool priced = true;
    const bool buying = IsBuySide(char16_t(order.m_Side));
    if (base == kHkbCurrent || base.contains(QLatin1String("(Current)"))) {
        if (!current(Refusal::CurrentPrice)) return false;
        priced = false;
        base.clear();
    } else if (base == kHkbDefault) {
        if (quote.m_Instrument == 'O' && m_rules.optionPriceDefaults && store && store->m_OoePriceDef) {
            base = buying ? store->m_OoeBuyPrice : store->m_OoeSellPrice;
            offset = buying ? store->m_OoeBuyInc : store->m_OoeSellInc;
            code = buying ? store->m_OoeBuyStp : store->m_OoeSellStp;
        } else if ((quote.m_Instrument != 'O' || !m_rules.optionPriceDefaults) && store && store->m_PriceDef) {
            EquityDefaultPrice(*store, buying, quote.m_OpenPrice > 0, base, offset, code);
        } else if (!current(Refusal::DefaultPrice)) {
            return false;
        } else {
            priced = false;
            base.clear();
        }
    }
    const QString stopText = key.StopPrice.trimmed();
    if (stopText == kHkbCurrent) {
        if (!current(Refusal::CurrentStop)) return false;
        priced = false;
    }
    if (priced || m_rules.priceTypeWithoutPrice) {
        const QString type = code >= 1 && code <= 5 ? CHotKeyRow::PriceTypeName(code) : QString();
        if (code >= 6 && code <= 9) {
            const QChar letter = QLatin1Char(COrderEntryWindowOps::PriceTypeLetter(code));
            if (m_rules.spacedInstruction)
                order.m_ExecInst += QString(QLatin1Char(' ')) + letter;
            else
                order.m_ExecInst = (order.m_ExecInst + u' ' + letter).trimmed();
        }
        double stop = 0;
        if (!stopText.isEmpty() && stopText != kHkbCurrent) {
            stop = m_rules.stopAsExpression
                       ? OrderEntryWindowOps().EvalPriceText(FormatPriceOffset(stopText, key.StopOffset), &quote)
                       : OrderRecordOps::ComputeRelativePrice(stopText, key.StopOffset, &quote);
        }
        OrderEntryWindowOps().GetOrderChecker().SetOrderPriceType(order, FormatPriceOffset(base, offset), type, stop,
                                                                  &quote);
    }
    if (key.DisplayQty == CHotKeyRow::DisplayCurrent) {
        if (!current(Refusal::CurrentDisplay)) return false;
    } else
        SetDisplayQuantity(order, key);
    const bool trailing = m_rules.markedTrailingStop ? !(order.m_OrderFlags & 0x20000) : order.m_TrailAmt == 0;
    if (trailing && store && store->m_AutoTstp && (rights.m_stationCfg.m_features[0] & kHkbTrailRight)) {
        if (m_rules.markedTrailingStop) order.m_OrderFlags |= 0x40000;
        order.m_TrailAmt = store->m_TrailAmt;
        order.m_TrailInc = store->m_TrailInc;
    }
    if (quote.m_Instrument == 'O') {
        order.m_Underlying = quote.m_Underlying;
        order.m_Maturity = quote.m_Maturity;
        order.m_StrikePrice = quote.m_StrikePrice;
        order.m_PutCall = char(quote.m_PutCall);
        order.m_CoverUncover = store && IsCoveredSetting(store->m_OoeCovered) ? 'C' : 'U';
        order.m_OpenClose = (buying && net < 0) || (!buying && net > 0) ? 'C' : 'O';
    }
    MarkAlgo(order, key);
    return true;
}
