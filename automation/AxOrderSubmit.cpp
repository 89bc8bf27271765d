// The submission of an order object: its own sequence of the order checks, each refusal a
// distinct negative result code, nothing asked of the trader; a passing order goes out as a copy.
#include <QHash>

#include "automation/AxOrder.h"
#include "automation/AxOrderSend.h"
#include "core/cache/BaseCache.h"
#include "core/cache/QuoteInfo.h"
#include "core/cache/RegBase.h"
#include "core/global/Global.h"
#include "core/global/StationRights.h"
#include "core/orders/OrderChecker.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/texts/OrderTexts.h"

namespace {

// The checks report to a window: this one stands for the automation client, so that the quiet
// answers hear every refusal.
class CAxSubmitWindow : public CRegBase {
public:
    qint32 ReceiverId() const override { return 0; }
};

bool AxSubmitFeature(int word, int bit)
{
    return (StationRights().m_stationCfg.m_features[word] >> bit) & 1u;
}

// A refusal of the order checks by its title; fallback when the title is not one of these.
int AxSubmitRefusalCode(const CAxQuietCheckUi& ui, char instrument, int fallback)
{
    static const QHash<QString, int> codes = {
        {QStringLiteral("Maximum Open Orders Per Side Violation"), -48},
        {QStringLiteral("Maximum Order Quantity Violation"), -18},
        {QStringLiteral("Dollar Limit Violation"), -26},
        {QStringLiteral("Quote Unavailable - Dollar Limit"), -40},
        {QStringLiteral("Maximum Position Violation"), -19},
        {QStringLiteral("Maximum Position Value Violation"), -38},
        {QStringLiteral("Quote Unavailable - Maximum Position Value"), -41},
        {QStringLiteral("Restricted Contract"), -22},
        {QStringLiteral("Symbol Price Enforcement"), -39},
        {QStringLiteral("Minimum Average Daily Volume Enforcement"), -51},
        {QStringLiteral("Maximum Loss Exceeded"), -21},
        {QStringLiteral("Minimum Balance Violation"), -24},
        {QStringLiteral("Loss From Max Profit Exceeded"), -29},
        {QStringLiteral("Quote Unavailable - Margin Control"), -42},
        {QStringLiteral("Quote Unavailable - Buying Power"), -43},
        {QStringLiteral("Desk Order Quantity Enforcement"), -30},
        {QStringLiteral("Desk Order Price Enforcement"), -55},
        {QStringLiteral("Sell to Open Violation"), -31},
        {QStringLiteral("Account Status Violation"), -32},
    };
    if (ui.ExposureRefused()) return ui.FloatingRefused() ? -44 : -20;
    // An option's missing quote stands in the way of its buying-power check.
    if (instrument == 'O' && ui.RefusalTitle() == QLatin1String("Quote Unavailable - Margin Control")) return -43;
    return codes.value(ui.RefusalTitle(), fallback);
}

// Which prices a price type takes: -56 when the order gives one it does not.
bool AxSubmitPricesFit(int priceType, double limit, double stop)
{
    switch (priceType) {
    case 1: case 2: case 3: case 4: case 10: case 13: case 102:
        return limit <= 0 && stop <= 0;
    case 5: case 6: case 9: case 11: case 12: case 14: case 28:
        return stop <= 0;
    case 7: case 100:
        return limit <= 0;
    default:
        return true;
    }
}

void AxSubmitStripExecInst1(COrderMsg& o)
{
    o.m_ExecInst.remove(QLatin1Char('1'));
    o.m_ExecInst = o.m_ExecInst.trimmed();
}

} // namespace

int CAxOrder::Submit()
{
    return RunSubmission(false);
}

int CAxOrder::Replace(qint32 recordId, const QString& oldClOrdId)
{
    COrderMsg& o = m_order;
    o.m_RecordId = recordId;
    o.m_OldClOrdId = oldClOrdId;
    CBaseCache& cache = Global().GetCache();
    // Among the orders of the object's instrument only.
    const char instrument = o.m_Instrument ? o.m_Instrument : 'E';
    const COrderUpdateItem* found = nullptr;
    if (recordId > 0) {
        found = cache.FindOrder(recordId, instrument);
    } else if (CBaseCache::COrderMap* orders = cache.GetOrderMap(instrument)) {
        const QString clOrdId = oldClOrdId.isEmpty() ? QString::number(recordId) : oldClOrdId;
        for (const auto& [key, order] : *orders)
            if (order->m_ClOrdId == clOrdId) {
                found = order;
                break;
            }
    }
    if (!found || found->m_LvsQty <= 0 || (found->m_OrderFlags & 0x8) || found->m_Status == 1 || found->m_Status == 2)
        return AxOrderCodes::NotReplaceable;
    o.m_LvsQty = o.m_Qty + found->m_LvsQty - found->m_Qty;
    o.m_OldQty = found->m_Qty;
    o.m_OldAcct = found->m_Acct;
    o.m_OrderFlags = found->m_OrderFlags;
    o.m_OrderFlags2 = found->m_OrderFlags2;
    return RunSubmission(true);
}

int CAxOrder::RunSubmission(bool replace)
{
    CGlobal& global = Global();
    const CStationRights& rights = StationRights();
    CBaseCache& cache = global.GetCache();
    COrderChecker& checker = global.GetOrderChecker();
    COrderMsg& o = m_order;

    o.m_AcctType = 0;
    o.m_SettCurrency.clear();
    o.m_FutSettDate.clear();
    o.m_RefreshQty = 0;
    o.m_PossDupe = o.m_PriceQtyOverride = o.m_PriceCheck = false;
    o.SetMsgReason(replace ? MsgReasons::Replace : MsgReasons::Create);
    // Whatever the client or the replaced order carried, an automation order is checked.
    o.m_OrderFlags2 &= ~COrderChecker::Flag2Unchecked;

    if (!global.GetDataSocket()) return AxOrderCodes::NoConnection;
    if (!rights.IsAutomationAllowed()) return -15;

    for (QString* text : {&o.m_Sym, &o.m_Acct, &o.m_BatchId, &o.m_PairId, &o.m_User, &o.m_LocateBroker})
        *text = text->trimmed();
    o.m_Instrument = global.GetInstrumentKind(o.m_Sym, o.m_Instrument);
    if (o.m_Instrument == 'F' && !rights.CanTradeFutures()) return -23;
    if (o.m_Instrument == 'O' && !rights.CanTradeOptions()) return -27;

    CAcctItem* account = o.m_Acct.isEmpty() ? nullptr : cache.FindAccount(o.m_Acct);
    if (!account) return AxOrderCodes::NoAccount;
    // The order-entry settings' soft share limit and price rounding hold for automation orders too.
    IOrderCheckUi& settings = *checker.Ui();
    const int softLimit = settings.ReadSettingInt(QStringLiteral("OES-General"), QStringLiteral("SoftLmt"), 10000);
    if (softLimit >= 1 && o.m_Qty > softLimit && o.m_Qty > o.m_OldQty) return -28;

    const CQuoteInfo* quote = cache.FindQuoteInfoByKey(CBaseCache::QualifySymbol(o.m_Sym, o.m_Instrument));
    if (AxSubmitFeature(1, 13) && o.m_LmtPrice <= 0 && o.m_StpPrice <= 0 &&
        (!quote || (quote->m_LastPrice <= 0 && quote->m_ClosePrice <= 0)))
        return -50;
    CAxQuietCheckUi quiet(checker);
    CAxSubmitWindow window;
    // Without a window only the account's threshold applies: the local price questions are the order windows'.
    if (!checker.CheckPriceThresholds(o, quote, nullptr)) return -49;
    if (global.IsHongKongOrJapanSymbol(o.m_Sym, false)) {
        switch (checker.CheckPriceTicks(o, quote, &window)) {
        case -1: return -59;
        case -2: return -60;
        case -3: return -61;
        default: break;
        }
    }
    if (global.IsHongKongOrChinaSymbol(o.m_Sym, false)) {
        if (!quote) return -58;
        const int lot = global.GetQuoteRoundLot(o.m_Sym);
        if (lot > 0 && o.m_Qty % lot != 0) return -57;
    }

    if (o.m_Side == 'C') {
        if (!AxSubmitFeature(0, 19)) return -35;
        o.m_OrderFlags |= COrderChecker::FlagBuyToCover;
        o.m_Side = 'B';
    } else if (!o.m_Side || !QByteArrayView("BEMPST").contains(o.m_Side)) {
        return -2;
    }
    if (o.m_Qty < 1) return -3;
    if (!o.m_Maturity.isEmpty()) {
        if (o.m_Maturity.size() == 6) o.m_Maturity += QLatin1String("01");
        if (!CGlobal::IsValidDateText(o.m_Maturity)) return -36;
    }
    if (!replace && (o.m_Sym.isEmpty() || (o.m_Sym.size() == 1 && !(o.m_Sym.at(0) >= u'A' && o.m_Sym.at(0) <= u'Z'))))
        return -4;

    const int givenType = o.m_PriceType;
    o.m_OrderFlags &= ~(COrderChecker::FlagServerStop | COrderChecker::FlagTrailStop);
    if (givenType < CAxOrder::MinPriceType || givenType > CAxOrder::MaxPriceType) return -5;
    if ((givenType == 2 || givenType == 6 || givenType == 13) && !AxSubmitFeature(2, 18)) return -52;
    if (givenType == 28 && !global.IsJapanSymbol(o.m_Sym, false)) return -54;
    if (givenType == 100 || givenType == 101) {
        o.m_PriceType = givenType == 100 ? 7 : 8;
        o.m_OrderFlags |= COrderChecker::FlagServerStop;
    } else if (givenType == 102) {
        o.m_PriceType = 1;
        o.m_OrderFlags |= COrderChecker::FlagTrailStop;
    }
    if ((o.m_OrderFlags & COrderChecker::FlagServerStop) && !AxSubmitFeature(0, 8)) return -46;
    if ((o.m_OrderFlags & COrderChecker::FlagTrailStop) && !AxSubmitFeature(0, 16)) return -47;
    if (!AxSubmitPricesFit(givenType, o.m_LmtPrice, o.m_StpPrice)) return -56;

    if (!o.m_Tif) return -6;
    if (o.m_Dest.isEmpty()) return -7;
    if (o.m_Currency.isEmpty() || !AxSubmitFeature(1, 15))
        o.m_Currency = global.GetOrderCurrency(quote, o.m_Dest, o.m_Instrument);
    if (settings.ReadSettingInt(QStringLiteral("OES-Misc"), QStringLiteral("SubPennyAdjust"), 0) &&
        (o.m_Instrument == 'E' || o.m_Instrument == 'O'))
        COrderChecker::RoundSubPenny(o);
    checker.ComputeOrderValue(o, o.m_Qty);
    if (o.m_LocateBroker.isEmpty()) {
        o.m_OrderFlags &= ~COrderChecker::FlagLocate;
    } else {
        if (!AxSubmitFeature(1, 6)) return -33;
        o.m_OrderFlags |= COrderChecker::FlagLocate;
    }
    switch (o.m_Tif) {
    case 'C':
        o.m_OrderFlags |= COrderChecker::FlagTifClose;
        o.m_Tif = 'D';
        break;
    case 'G':
    case 'X':
        if (!AxSubmitFeature(0, 5)) return -14;
        break;
    case 'N':
        o.m_OrderFlags |= COrderChecker::FlagIoc;
        o.m_Tif = 'I';
        if (!o.m_ExecInst.contains(QLatin1Char('1'))) {
            o.m_ExecInst += QLatin1String(" 1");
            while (!o.m_ExecInst.isEmpty() && o.m_ExecInst.at(0).isSpace())
                o.m_ExecInst.remove(0, 1);
        }
        break;
    case 'O':
        if (!AxSubmitFeature(3, 29)) return -62;
        break;
    default:
        if (replace) {
            AxSubmitStripExecInst1(o);
            o.m_OrderFlags &= ~COrderChecker::FlagIoc;
        }
        break;
    }
    if (global.GetRealDest(o.m_Dest, o.m_Instrument) == QLatin1String("ARCA=") && !o.m_ExecInst.contains(QLatin1Char('6'))) {
        o.m_ExecInst += QLatin1String(" 6");
        while (!o.m_ExecInst.isEmpty() && o.m_ExecInst.at(0).isSpace())
            o.m_ExecInst.remove(0, 1);
    }

    const COrderChecker::AccountState state = checker.ReadAccountState(o, *account, false, 0);
    qint32 openQty = 0;
    const bool closing = checker.IsClosingOrder(o, openQty, state.position, state.position + state.pending) ||
                         (o.m_OpenClose == 'C' && (account->m_Flags2 & 0x200));
    if (openQty < 1) openQty = o.m_Qty;
    if ((o.m_Instrument == 'E' || o.m_Instrument == 'F') && account->m_AcctStatus == 2 && !closing) return -32;
    if (const std::optional<QString> checked =
            checker.RunInstrumentChecks(o, *account, nullptr, &window, closing, openQty, false)) {
        if (!checked->isEmpty()) { // the checks sent the order in parts themselves
            o.m_OrderFlags = 0;
            return AxOrderCodes::Sent;
        }
        if (const int sale = checker.LastSaleRefusal(); sale < 0) return sale;
        const int fallback = o.m_Instrument == 'F' ? -19 : o.m_Instrument == 'O' ? -53 : -1;
        return AxSubmitRefusalCode(quiet, o.m_Instrument, fallback);
    }
    // After the limits, the account rules and the sale rules: a short sale needs its locate.
    if (o.m_Instrument == 'E' && IsShortSide(char16_t(o.m_Side)) && (account->m_Flags & 0x1000) &&
        !(o.m_OrderFlags & COrderChecker::FlagLocate))
        return -17;
    // An equity desk child's rules come last (an option's ran first, with its checks).
    if (o.m_Instrument == 'E' && !checker.CheckDeskRules(o, nullptr, &window))
        return AxSubmitRefusalCode(quiet, o.m_Instrument, -1);

    if (replace) {
        if (!AxSubmitFeature(3, 30)) return -63;
        cache.NoteRequestClOrdId(o.m_ClOrdId);
        const int tracked = AxTrackCancelReplace(cache, o);
        if (tracked < 1) {
            o.m_OrderFlags = 0;
            return tracked;
        }
    }

    // Here the order's events will be raised once the order events are delivered to clients.
    const int result = AxSendOrderCopy(global, o);
    o.m_OrderFlags = 0;
    return result;
}
