// The stock watch's hot keys: the table's keys translated into commands, action keys run on the
// window, order keys build an order for the selected row and send it through the order road.
#include <cmath>

#include "app/frames/ModalDialog.h"
#include "app/frames/WindowManager.h"
#include "app/settings/SettingsStore.h"
#include "controls/HotKeyOrderBuilder.h"
#include "controls/HotKeyQuantity.h"
#include "controls/OrderConfirmDlg.h"
#include "core/cache/BaseCache.h"
#include "core/cache/QuoteInfo.h"
#include "core/global/DisplayTexts.h"
#include "core/global/HotKeyRow.h"
#include "core/global/HotKeyTable.h"
#include "core/global/OrderEntryOps.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/SharedObjects.h"
#include "core/global/StationRights.h"
#include "core/orders/OrderChecker.h"
#include "core/trading/HotKeyOrderCheck.h"
#include "platform/Resources.h"
#include "platformgui/MessageBox.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/framework/ProtocolEnums.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/texts/OrderTexts.h"
#include "protocol/texts/SmallUtils.h"
#include "windows/quotes/StockWatchFrame.h"
#include "windows/quotes/StockWatchIds.h"

using namespace StockWatchIds;

namespace {
const QString kSwCurrent = QStringLiteral("Current");
const QString kSwDefault = QStringLiteral("Default");
const QString kSwBest = QStringLiteral("[Best]");
} // namespace

bool CStockWatchFrame::TranslateHotKey(const MSG& msg)
{
    return !(msg.lParam & 0x40000000) && TranslateHotKeyAccelerators(this, msg); // not a held key's repeat
}

bool CStockWatchFrame::ReportHotKeyProblem(UINT text, const COrderMsg* order, int repeat)
{
    if (CHotKeyOrderBuilder::HandToLevelOne(order, repeat, this)) return false;
    ShowMessageBox(this, LoadResString(text), LoadResString(IdsSwWndCaption), MB_OK | MB_ICONWARNING);
    return false;
}

void CStockWatchFrame::RunWindowHotKey(int action)
{
    switch (action) {
    case 13: OnWatchCommand(IDC_SWWND_BUY); break;
    case 14: OnWatchCommand(IDC_SWWND_SELL); break;
    case 15: OnWatchCommand(IDC_SWWND_SHORT); break;
    case 19: OnWatchCommand(IDC_SWWND_COVER_ALL); break;
    case 20: OnWatchCommand(IDC_SWWND_COVER_LONGS); break;
    case 21: OnWatchCommand(IDC_SWWND_COVER_SHORTS); break;
    case 58: OnWatchCommand(IDC_SWWND_COVER_PUTS); break;
    case 59: OnWatchCommand(IDC_SWWND_COVER_CALLS); break;
    case 27: InsertSpreadFromList(); break;
    case 30: SendSelectedToFocusWindow(); break;
    case 66: CancelOpenOrders(IDC_SWWND_CANCEL_ALL); break;
    default: OrderEntryWindowOps().RunHotKeyAction(action, this); break;
    }
}

void CStockWatchFrame::SetOptionFields(COrderMsg& order, const CQuoteInfo& quote, int position)
{
    order.m_Underlying = quote.m_Underlying;
    order.m_Maturity = quote.m_Maturity;
    order.m_StrikePrice = quote.m_StrikePrice;
    order.m_PutCall = quote.m_PutCall;
    const CSettingsStore* store = OrderEntryWindowOps().GetSettingsStore();
    order.m_CoverUncover = store && IsCoveredSetting(store->m_OoeCovered) ? 'C' : 'U';
    // Closing: a buy against a short position or a sale against a long one.
    const bool buying = IsBuySide(char16_t(order.m_Side));
    order.m_OpenClose = (buying && position < 0) || (!buying && position > 0) ? 'C' : 'O';
}

bool CStockWatchFrame::ValidateHotKeyOrder(COrderMsg& order, int repeat)
{
    using Fault = HotKeyOrderCheck::Fault;
    const CBaseCache& cache = GlobalCache();
    const Fault fault = HotKeyOrderCheck::Check(order, [&cache](const QString& account) {
        return cache.m_accounts.find(QStringView(account)) != cache.m_accounts.end();
    });
    UINT text = 0;
    switch (fault) {
    case Fault::None: return true;
    case Fault::Quantity: text = IdsSwWndHkBadQty; break;
    case Fault::Symbol: text = IdsSwWndHkNoSymbol; break;
    case Fault::Destination: text = IdsSwWndHkNoDest; break;
    case Fault::Account: text = IdsSwWndHkNoAccount; break;
    case Fault::ForeignAccount: text = IdsSwWndHkBadAccount; break;
    case Fault::Tif: text = IdsSwWndHkNoTif; break;
    case Fault::Side: text = IdsSwWndHkNoSide; break;
    case Fault::LimitPrice: text = IdsSwWndHkBadLimit; break;
    case Fault::StopPrice: text = IdsSwWndHkBadStop; break;
    case Fault::UnknownPrice: text = IdsSwWndHkUnknownPrice; break;
    }
    return ReportHotKeyProblem(text, &order, repeat);
}

qint32 CStockWatchFrame::DefaultHotKeyQuantity(const QString& sideText, const QString& symbol, int position,
                                               char instrument) const
{
    COrderEntryWindowOps::CHotKeyQtyInputs in =
        HotKeyQtyInputs(OrderEntryWindowOps().GetSettingsStore(), symbol, instrument, position, sideText);
    in.boardLot = OrderEntryOps().GetSymbolBoardLot(symbol);
    return COrderEntryWindowOps::HotKeyDefaultQuantity(in);
}

void CStockWatchFrame::RunHotKeyForSelection(const CHotKeyRow& key)
{
    const std::vector<int> selected = SelectedRows();
    const CSwRow* row = selected.size() == 1 ? m_rows.Row(selected.front()) : nullptr;
    const CQuoteInfo* quote = row && !row->IsTitle() && !row->IsSpread() ? row->m_pQuote : nullptr;
    const quint32* features = StationRights().m_stationCfg.m_features;
    const CSettingsStore* store = OrderEntryWindowOps().GetSettingsStore();
    if (store && quote && (features[1] & 0x1) && (quote->m_Instrument == 'E' || quote->m_Instrument == 'O')) {
        // The key's destination may name a list: "[name]" as the destination lists offer it.
        const auto& lists = quote->m_Instrument == 'O' ? store->m_OptMultiLists : store->m_MultiLists;
        const auto found = lists.constFind(key.Destination.trimmed());
        if (found != lists.cend()) {
            const int most = (features[4] & 0x10) ? 4 : 999;
            int sent = 0;
            for (const QString& text : *found) {
                if (text.trimmed().isEmpty()) continue;
                if (sent++ == most) break;
                RunHotKey(key, text.trimmed());
            }
            return;
        }
    }
    RunHotKey(key, QString());
}

bool CStockWatchFrame::RunHotKey(const CHotKeyRow& key, const QString& destination)
{
    if (key.Type == CHotKeyRow::TypeSpecial) {
        RunWindowHotKey(key.Action);
        return true;
    }
    if (key.Type != CHotKeyRow::TypeOrder) return ReportHotKeyProblem(IdsSwWndHkNotValid);
    const std::vector<int> selected = SelectedRows();
    if (selected.size() != 1) return ReportHotKeyProblem(IdsSwWndHkNoRow);
    const CSwRow* row = m_rows.Row(selected.front());
    const CQuoteInfo* quote = row && !row->IsTitle() && !row->IsSpread() ? row->m_pQuote : nullptr;
    if (!quote) return ReportHotKeyProblem(IdsSwWndHkNoQuote);
    const QString keySymbol = key.Symbol.trimmed();
    if (keySymbol != kSwCurrent && keySymbol.compare(quote->m_Symbol, Qt::CaseInsensitive) != 0)
        return ReportHotKeyProblem(IdsSwWndHkOtherSymbol);
    if (key.IsAlgo && (!StationRights().CanUseAlgoOrders() || quote->m_Instrument != 'E')) {
        const UINT text = StationRights().CanUseAlgoOrders() ? IdsSwWndHkAlgoEquity : IdsSwWndHkAlgoRight;
        ShowMessageBox(this, LoadResString(text), LoadResString(IdsSwWndHkInvalidCaption), MB_OK | MB_ICONWARNING);
        return false;
    }
    if (key.Price == kSwBest || key.Destination == kSwBest) return ReportHotKeyProblem(IdsSwWndHkBest);

    const CSettingsStore* store = OrderEntryWindowOps().GetSettingsStore();
    int repeat = key.RepeatCount;
    if (!(StationRights().m_stationCfg.m_features[0] & (1u << 25))) repeat = 1;
    if (repeat < 1) return true;
    if (repeat > 1 && store && store->m_HkRepeatBox &&
        ShowMessageBox(this, LoadResString(IdsSwWndHkRepeatText).replace(QStringLiteral("%d"), QString::number(repeat)),
                       LoadResString(IdsSwWndHkRepeatCaption), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;

    // With the Level I hand-over a "Current" field is left as the new order has it, else refused.
    const bool levelOne = store && store->m_HotKeysLevelOne;
    auto current = [&](UINT text, const COrderMsg& order) {
        return levelOne || ReportHotKeyProblem(text, &order, repeat);
    };
    QString root, shareClass;
    COrderEntryWindowOps::SplitShareClass(quote->m_Symbol, root, shareClass);
    for (int n = 0; n < repeat; ++n) {
        COrderMsg order;
        order.AddMsgReason(MsgReasons::Create);
        order.m_Source = 'C';
        order.m_Sym = root;
        order.m_ListingExch = quote->m_ListingExch;
        order.m_Instrument = quote->m_Instrument;
        // Destination and account: "Default" is the symbol's.
        if (!destination.isEmpty()) {
            order.m_Dest = destination;
        } else if (key.Destination == kSwCurrent) {
            if (!current(IdsSwWndHkCurrentDest, order)) return false;
        } else if (key.Destination.isEmpty() || key.Destination == kSwDefault) {
            order.m_Dest = OrderEntryOps().GetSymbolDestination(root);
            if (order.m_Dest.isEmpty())
                order.m_Dest = OrderEntryWindowOps().GetListingExchangeRoute(quote, quote->m_Instrument);
        } else {
            order.m_Dest = key.Destination;
        }
        if (key.Account == kSwCurrent) {
            if (!current(IdsSwWndHkCurrentAccount, order)) return false;
        } else if (key.Account.isEmpty() || key.Account == kSwDefault) {
            order.m_Acct = OrderEntryOps().GetSymbolAccount(root);
            // The account holding the symbol only when the settings pick accounts by position.
            const bool byPosition = store && (store->m_AcctByPos == 0 || store->m_AcctByPos == 1);
            if (order.m_Acct.isEmpty() && byPosition) order.m_Acct = GlobalCache().FindAccountForSymbol(root);
            if (order.m_Acct.isEmpty())
                order.m_Acct = OrderEntryOps().GetDestAccount(order.m_Dest, quote->m_Instrument);
        } else {
            order.m_Acct = key.Account;
        }
        const int position = GlobalCache().GetPositionQty(order.m_Acct, quote->m_Symbol, quote->m_Instrument, false);
        const bool roundUp = store && store->m_RoundUp;
        switch (CHotKeyOrderBuilder::SetSideAndQuantity(order, key, position, roundUp)) {
        case CHotKeyOrderBuilder::KeyQuantity::Default:
            order.m_Qty =
                DefaultHotKeyQuantity(GetSideName(char16_t(order.m_Side)), root, position, quote->m_Instrument);
            break;
        case CHotKeyOrderBuilder::KeyQuantity::Current:
            if (!current(IdsSwWndHkCurrentQty, order)) return false;
            break;
        case CHotKeyOrderBuilder::KeyQuantity::Set:
        case CHotKeyOrderBuilder::KeyQuantity::None: break;
        }
        if (!key.IsAlgo) {
            if (key.Preference != kSwCurrent)
                order.m_SorPreference = key.Preference;
            else if (!current(IdsSwWndHkCurrentPref, order))
                return false;
        }
        // Without the station's currencies the key's currency is the default one.
        const QString currency =
            (StationRights().m_stationCfg.m_features[1] & 0x8000) ? key.Currency.trimmed() : QString();
        if (currency == kSwCurrent) {
            if (!current(IdsSwWndHkCurrentCurrency, order)) return false;
        } else if (currency.isEmpty() || currency == kSwDefault)
            order.m_Currency = OrderEntryWindowOps().GetOrderCurrency(quote, order.m_Dest, quote->m_Instrument);
        else
            order.m_Currency = currency;
        OrderEntryOps().GetAccountCommName(order.m_Acct, order.m_CommName);
        if (key.Tif == kSwCurrent) {
            if (!current(IdsSwWndHkCurrentTif, order)) return false;
        } else if (key.Tif.isEmpty() || key.Tif == kSwDefault) {
            // The destination's own time in force; a day order without one.
            const QString destTif = OrderEntryOps().GetDestinationTif(order.m_Dest, quote->m_Instrument);
            order.m_Tif = char(ParseTifText(destTif.isEmpty() ? QStringLiteral("DAY") : destTif));
        } else {
            order.m_Tif = char(ParseTifText(key.Tif));
        }
        // The price: its base and offset, the order type of the key's code, the stop price.
        QString base = key.Price;
        double offset = key.PriceOffset;
        int code = key.PriceType;
        // "Current" (passed on as it is with the Level I hand-over).
        if ((base == kSwCurrent || base.contains(QStringLiteral("(Current)"))) &&
            !current(IdsSwWndHkCurrentPrice, order))
            return false;
        const bool buying = IsBuySide(char16_t(order.m_Side));
        const bool option = quote->m_Instrument == 'O';
        if (base == kSwDefault && option && store && store->m_OoePriceDef) {
            base = buying ? store->m_OoeBuyPrice : store->m_OoeSellPrice;
            if (base.isEmpty()) base = buying ? QStringLiteral("(Ask)") : QStringLiteral("(Bid)");
            offset = buying ? store->m_OoeBuyInc : store->m_OoeSellInc;
            code = buying ? store->m_OoeBuyStp : store->m_OoeSellStp;
        } else if (base == kSwDefault && (option || !store || !store->m_PriceDef)) {
            if (!current(IdsSwWndHkDefaultPrice, order)) return false;
        } else if (base == kSwDefault) {
            CHotKeyOrderBuilder::EquityDefaultPrice(*store, buying, quote->m_OpenPrice > 0, base, offset, code);
        }
        const QString type = code >= 1 && code <= 5 ? CHotKeyRow::PriceTypeName(code) : QString();
        if (code >= 6 && code <= 9)
            order.m_ExecInst = (order.m_ExecInst + u' ' + QChar(COrderEntryWindowOps::PriceTypeLetter(code))).trimmed();
        const bool currentStop = key.StopPrice == kSwCurrent;
        if (currentStop && !current(IdsSwWndHkCurrentStop, order)) return false;
        const double stop =
            key.StopPrice.isEmpty() || currentStop
                ? 0
                : OrderEntryWindowOps().EvalPriceText(FormatPriceOffset(key.StopPrice, key.StopOffset), quote);
        OrderEntryWindowOps().GetOrderChecker().SetOrderPriceType(order, FormatPriceOffset(base, offset), type, stop,
                                                                  quote);
        if (key.DisplayQty == CHotKeyRow::DisplayCurrent) {
            if (!current(IdsSwWndHkCurrentDisplay, order)) return false;
        } else
            CHotKeyOrderBuilder::SetDisplayQuantity(order, key);
        CHotKeyOrderBuilder::MarkAutoTrailingStop(order, store);
        if (quote->m_Instrument == 'O') SetOptionFields(order, *quote, position);
        CHotKeyOrderBuilder::MarkAlgo(order, key);
        if (!ValidateHotKeyOrder(order, repeat)) return false;
        if (store && store->m_OrderConfirm) {
            // An option is shown with its description (the "Description" column's text).
            COrderConfirmDlg dlg(order, this, quote->m_Instrument == 'O' ? quote->m_CompanyName : QString());
            if (DoModalDialog(dlg) != IDOK) return false;
        }
        CWindowManager* manager = CWindowManager::Get();
        if (manager) manager->SendOrder(order, this, quote, true);
    }
    return true;
}
