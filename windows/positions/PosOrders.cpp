// The Position Summary's own orders: the spread order that closes a spread group row, and the
// hot keys (window actions and order keys). Every order goes through the order checks
// (CWindowManager::SendOrder).
#include <cmath>

#include "app/frames/ModalDialog.h"
#include "app/frames/WindowManager.h"
#include "app/settings/SettingsStore.h"
#include "controls/HotKeyOrderBuilder.h"
#include "controls/HotKeyQuantity.h"
#include "controls/OrderConfirmDlg.h"
#include "core/cache/BaseCache.h"
#include "core/cache/PosRow.h"
#include "core/cache/QuoteInfo.h"
#include "core/global/DisplayTexts.h"
#include "core/global/HotKeyRow.h"
#include "core/global/HotKeyTable.h"
#include "core/global/OrderEntryOps.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/OrderRecordOps.h"
#include "core/global/SharedObjects.h"
#include "core/global/StationRights.h"
#include "core/orders/OrderChecker.h"
#include "platform/Resources.h"
#include "platformgui/MessageBox.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/framework/ProtocolEnums.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/orders/TradeUpdateMsgs.h"
#include "protocol/texts/OrderTexts.h"
#include "protocol/texts/SmallUtils.h"
#include "windows/positions/PosCommandsIds.h"
#include "windows/positions/PosLocateDlgs.h"
#include "windows/positions/PositionSummaryFrame.h"
#include "windows/positions/PositionSummaryView.h"
#include "windows/positions/PosWindowUi.h"

using namespace PosCommandsIds;

namespace {

// Hot key fields are compared with these two words exactly, case included, after trimming.
const QString kPsoCurrent = QStringLiteral("Current");
const QString kPsoDefault = QStringLiteral("Default");

// The refusals of the hot-key order builder, in its order.
constexpr UINT kPsoRefusalTexts[] = {IdsPscHkCurrentDest, IdsPscHkOtherAccount,  IdsPscHkCurrentQty,
                                     IdsPscHkBest,        IdsPscHkCurrentPref,   IdsPscHkCurrentCurrency,
                                     IdsPscHkCurrentTif,  IdsPscHkCurrentPrice,  IdsPscHkDefaultPrice,
                                     IdsPscHkCurrentStop, IdsPscHkCurrentDisplay};
// The builder's refusal number indexes this table. The assertion catches a missing or extra text
// but not two texts in the wrong order, so keep the order in step with the enum.
static_assert(std::size(kPsoRefusalTexts) == CHotKeyOrderBuilder::RefusalCount);

// May be null; the callers test it before reading a setting.
const CSettingsStore* PsoStore()
{
    return OrderEntryWindowOps().GetSettingsStore();
}

// Without a settings store the answer is 'U', the same as with the covered setting off.
char PsoCoverUncover()
{
    const CSettingsStore* store = PsoStore();
    return store && IsCoveredSetting(store->m_OoeCovered) ? 'C' : 'U';
}

bool PsoIsCoverWord(const QString& side)
{
    return side == QLatin1String("Close") || side == QLatin1String("Half") || side == QLatin1String("Quarter");
}

} // namespace

// ------------------------------------------------------------------------ spread orders

bool CPositionSummaryView::CoverSpreadRow(CPositionRow& row, const QString& sideText)
{
    // The early returns from here to the check for a window manager come before any order is sent,
    // and they show no message of their own.
    if (!PsoIsCoverWord(sideText) || !row.m_position) return false;
    CBaseCache& cache = GlobalCache();
    const auto spread = cache.m_spreadRows.find(row.m_spreadKey);
    if (spread == cache.m_spreadRows.end()) return false;
    // The spread's opening order: the order of the first execution of the first leg that has one.
    const COrderUpdateItem* opening = nullptr;
    for (auto& [legSym, record] : spread->second)
        if (record && !record->m_trades.empty()) {
            opening = cache.FindOrder(record->m_trades.front()->m_OrderRecordId);
            break;
        }
    // Destination, time in force, currency and ratio of the closing order are all taken from this
    // order, so the row cannot be closed without it.
    if (!opening) return false;

    const CPositionItemEx& group = *row.m_position;
    COrderMsg order;
    order.AddMsgReason(MsgReasons::Create);
    order.m_OrderFlags2 |= 0x100;
    order.m_Source = OrderEntryWindowOps().OriginSource();
    order.m_Instrument = 'O';
    order.m_Sym = group.m_Sym;
    // Takes the text before the first space: "ABC X1" gives "ABC".
    order.m_Underlying = group.m_Sym.section(u' ', 0, 0);
    // The spread order itself is always a buy; the direction of the close is carried by the side
    // of each leg, set below from its net position.
    order.m_Side = 'B';
    order.m_Acct = group.m_Acct;
    order.m_Dest = opening->m_Dest;
    order.m_Tif = opening->m_Tif;
    order.m_TifSeconds = opening->m_TifSeconds;
    order.m_SpreadId = row.m_spreadKey;
    order.m_CoverUncover = PsoCoverUncover();
    order.m_Currency = opening->m_Currency;
    order.m_CoverPos = true;
    // A ratio of 0 counts as 1, which also keeps the division below from dividing by zero.
    const qint32 ratio = opening->m_LegRatioQty != 0 ? opening->m_LegRatioQty : 1;
    // A group's net position is its spread quantity (PosSpread computes it from the legs).
    qint32 qty = group.m_position / ratio;
    // Integer division drops the remainder toward zero. A position of -20 with ratio 2 gives -10;
    // "Half" makes it -5 and "Quarter" -2, and the order takes the absolute value, 5 or 2. "Close"
    // keeps all 10.
    if (sideText == QLatin1String("Half")) qty /= 2;
    else if (sideText == QLatin1String("Quarter")) qty /= 4;
    order.m_Qty = std::abs(qty);
    order.m_Display = order.m_Qty;
    order.m_PriceType = PriceTypes::Mkt;
    order.m_LmtPrice = 0;
    order.m_StpPrice = 0;
    // Small spreads can round down to nothing: a quarter of 3 is 0, and then no order is sent.
    if (order.m_Qty <= 0) return false;

    struct Leg {
        COrderLegItem item;
        const CQuoteInfo* quote = nullptr;
    };
    // All legs are gathered before the first one is sent, so the walk over the cache's records is
    // over by the time a check can open a box.
    std::vector<Leg> legs;
    for (auto& [legSym, record] : spread->second) {
        if (!record || record->m_trades.empty()) continue;
        const CPositionItemEx& lp = *record->m_position;
        const CQuoteInfo* quote = cache.FindPositionQuote(lp.m_Sym, lp.m_Instrument);
        const COrderUpdateItem* legOrder = cache.FindOrder(record->m_trades.front()->m_OrderRecordId);
        if (!quote || !legOrder) continue;
        Leg leg;
        leg.quote = quote;
        leg.item.m_LegInstrument = lp.m_Instrument;
        leg.item.m_LegSym = quote->m_Symbol;
        leg.item.m_LegMaturity = quote->m_Maturity;
        leg.item.m_LegStrikePrice = quote->m_StrikePrice;
        leg.item.m_LegPutCall = char(quote->m_PutCall);
        leg.item.m_LastPrice = quote->m_LastPrice;
        leg.item.m_BidPrice = quote->m_BidPrice;
        leg.item.m_AskPrice = quote->m_AskPrice;
        // The sign of the ratio is dropped because the leg's side says which way it goes.
        leg.item.m_LegRatioQty = legOrder->m_LegRatioQty != 0 ? std::abs(legOrder->m_LegRatioQty) : 1;
        // Each leg is traded against its holding: a net of 5 is sold, a net of -5 is bought.
        leg.item.m_LegSide = NetPosition(lp) < 1 ? 'B' : 'S';
        leg.item.m_LegOpenClose = legOrder->m_OpenClose;
        // Only an equity leg sets the listing exchange of the spread order; with option legs alone
        // the field is left as it was.
        if (lp.m_Instrument == 'E') order.m_ListingExch = quote->m_ListingExch;
        legs.push_back(leg);
    }
    if (legs.empty()) return false;

    // The row may go while a check asks a question: what comes after the legs is taken now.
    const CQuoteInfo* groupQuote = row.m_quote;
    // Every leg and then the spread order pass the checks; a refused leg cancels the legs that
    // went before it, and the spread order is not sent.
    CWindowManager* manager = CWindowManager::Get();
    if (!manager) return false;
    std::vector<QString> sent;
    for (Leg& leg : legs) {
        COrderMsg child;
        OrderRecordOps::FillOrderFromLeg(child, leg.item, order);
        // Set after the fill so that these values stand whatever the fill has put there. Leg and
        // spread order share source and spread id, and both go at market.
        child.m_Source = order.m_Source;
        child.m_PriceType = PriceTypes::Mkt;
        child.m_SpreadId = order.m_SpreadId;
        const QString id = manager->SendOrder(child, m_frame, leg.quote, true);
        // An empty id means the leg was refused. The legs already placed are looked up by their
        // temporary ids, and one the cache does not hold is passed over.
        if (id.isEmpty()) {
            for (const QString& tempId : sent)
                if (COrderUpdateItem* placed = cache.FindOrderByKey(tempId)) cache.SendCancelOrder(*placed, placed->m_Instrument);
            ShowMessageBox(m_frame, LoadResString(IdsPscSpreadLegFailed), LoadResString(IdsPscCaption), MB_OK | MB_ICONWARNING);
            return false;
        }
        // The id ties the leg in the spread order to the order just placed for it.
        leg.item.m_LegTempId = id;
        // Keeps the key that FindOrderByKey needs if a later leg is refused; the returned id
        // stands in when the child has no temporary id.
        sent.push_back(child.m_TempId.isEmpty() ? id : child.m_TempId);
    }
    // The legs are copied into the order only now, because their temporary ids are filled in by
    // the loop above.
    for (Leg& leg : legs)
        order.AddLeg(std::make_unique<COrderLegItem>(leg.item));
    return !manager->SendOrder(order, m_frame, groupQuote, true).isEmpty();
}

// ---------------------------------------------------------------------------- hot keys

bool CPositionSummaryView::OnHotKeyCommand(UINT id)
{
    const CHotKeyTable& table = GlobalHotKeyTable();
    // A plain command remembers the key and runs it only if it is a special action; an order key
    // is not sent from here. The offset commands further down run both kinds.
    if (table.IsHotKeyCommand(id)) {
        // RejectHotKeyOrder finds the key's repeat count through this member, so it must be set
        // before anything that can refuse.
        m_hotKeyCommand = id;
        const CHotKeyRow* key = table.FindRow(id);
        if (key && key->Type == CHotKeyRow::TypeSpecial) RunHotKeyAction(*key);
        return true;
    }
    if (!table.IsOffsetHotKeyCommand(id)) return false;
    // An offset id is the plain id plus OffsetCommand, so subtracting it gives the id under which
    // the table holds the key.
    m_hotKeyCommand = id - CHotKeyTable::OffsetCommand;
    const CHotKeyRow* found = table.FindRow(m_hotKeyCommand);
    // RejectHotKeyOrder returns false; the "|| true" reports the command as handled, since the
    // user has been told.
    if (!found) return RejectHotKeyOrder(IdsPscHkMissing, nullptr) || true;
    const CHotKeyRow key = *found; // the questions below serve the event loop
    if (key.Type == CHotKeyRow::TypeSpecial) RunHotKeyAction(key);
    else RunHotKeyOrder(key);
    return true;
}

void CPositionSummaryView::RunHotKeyAction(const CHotKeyRow& key)
{
    // Actions that depend on this window's rows, orders or filter are run here; every other code
    // goes to the shared order entry handler together with this frame.
    switch (key.Action) {
    case 13: OpenOrderWindow(QStringLiteral("BUY"), false); break;
    case 14: OpenOrderWindow(QStringLiteral("SELL"), false); break;
    case 15: OpenOrderWindow(QStringLiteral("SSHRT"), false); break;
    case 19: CloseAllVisible(IdcPsAllMkt); break;
    case 20: CloseAllVisible(IdcPsAllLongs); break;
    case 21: CloseAllVisible(IdcPsAllShorts); break;
    case 59: CloseAllVisible(IdcPsAllCalls); break;
    case 58: CloseAllVisible(IdcPsAllPuts); break;
    case 27: LinkSelectedSymbol(); break;
    case 30:
        if (CWindowManager* manager = CWindowManager::Get()) {
            const CPositionRow* row = SelectedRow();
            // Without a selected row an empty symbol is passed.
            manager->SwitchToFocusWindow(nullptr, m_frame, row ? row->m_qualifiedSymbol : QString());
        }
        break;
    case 35: m_filter.Toggle(); break;
    case 66: CancelSelectedOrders(IdcPsCxlSelected); break;
    default: OrderEntryWindowOps().RunHotKeyAction(key.Action, m_frame); break;
    }
}

bool CPositionSummaryView::RunHotKeyOrder(const CHotKeyRow& key)
{
    const CPositionRow* row = SelectedRow();
    const CQuoteInfo* quote = row ? row->m_quote : nullptr;
    QString dest = key.Destination.trimmed();
    // This destination serves only to look up the swipe lists. It is not handed on:
    // SendHotKeyOrder gets the key itself and a list entry or an empty override.
    if (dest == kPsoCurrent) dest.clear();
    else if (dest.isEmpty() || dest == kPsoDefault) dest = DefaultDestination(quote);
    const CSettingsStore* store = PsoStore();
    // The swipe lists of the row's instrument: the option lists for an option.
    const QStringList list = !store || !quote ? QStringList()
                             : quote->m_Instrument == 'O' ? store->m_OptMultiLists.value(dest)
                                                          : store->m_MultiLists.value(dest);
    // One order per list entry is sent only for equities and options, and only when the station
    // has the feature; otherwise a single order goes out with no override.
    const bool fanOut = !list.isEmpty() && quote && (quote->m_Instrument == 'E' || quote->m_Instrument == 'O') &&
                        (StationRights().m_stationCfg.m_features[1] & 0x1);
    if (!fanOut) return SendHotKeyOrder(&key, QString());
    const int most = (StationRights().m_stationCfg.m_features[4] & 0x10) ? 4 : 999;
    int count = 0;
    for (const QString& entry : list) {
        if (entry.isEmpty()) continue;
        // Blank entries are skipped before counting. With a limit of 4, the list "", A, B, C, D, E
        // sends A to D and stops at E.
        if (count++ == most) break;
        // The first order that does not go out ends the run; those sent before it stand.
        if (!SendHotKeyOrder(&key, entry)) return false;
    }
    return true;
}

QString CPositionSummaryView::DefaultDestination(const CQuoteInfo* quote) const
{
    if (!quote) return {};
    // The destination set for the symbol wins over the route of its listing exchange.
    QString dest = OrderEntryOps().GetSymbolDestination(quote->m_Symbol);
    if (dest.isEmpty()) dest = OrderEntryWindowOps().GetListingExchangeRoute(quote, quote->m_Instrument);
    return dest;
}

QString CPositionSummaryView::DefaultAccount(const QString& dest, const QString& sym, char instrument) const
{
    // Three sources in turn, each asked only while the account is still empty: the symbol's own
    // account, the account the cache finds for the symbol, and the destination's account. The
    // result may still be empty.
    QString acct = OrderEntryOps().GetSymbolAccount(sym);
    const CSettingsStore* store = PsoStore();
    // Without a store the value is -1, which skips the search by symbol.
    const int byPos = store ? store->m_AcctByPos : -1;
    if (acct.isEmpty() && (byPos == 0 || byPos == 1)) acct = GlobalCache().FindAccountForSymbol(sym);
    if (acct.isEmpty()) acct = OrderEntryOps().GetDestAccount(dest, instrument);
    return acct;
}

qint32 CPositionSummaryView::DefaultQuantity(const QString& sideText, const QString& sym, qint32 net, char instrument) const
{
    const CSettingsStore* store = PsoStore();
    const COrderEntryWindowOps::CHotKeyQtyInputs in = HotKeyQtyInputs(store, sym, instrument, net, sideText);
    // With neither a settings store nor a quantity for the symbol there is nothing to derive a
    // default from, so the answer is 0.
    if (in.symbolQty < 1 && !store) return 0;
    return COrderEntryWindowOps::HotKeyDefaultQuantity(in);
}

// Returns false on both paths, so that a caller can refuse and leave in one statement. The order
// may be null when the refusal comes before one is built.
bool CPositionSummaryView::RejectHotKeyOrder(UINT text, const COrderMsg* order)
{
    const CHotKeyRow* key = GlobalHotKeyTable().FindRow(m_hotKeyCommand);
    // When the order is handed over here, no message box is shown.
    if (CHotKeyOrderBuilder::HandToLevelOne(order, key ? key->RepeatCount : 1, m_frame)) return false;
    ShowMessageBox(m_frame, LoadResString(text), LoadResString(IdsPscCaption), MB_OK | MB_ICONWARNING);
    return false;
}

bool CPositionSummaryView::ValidateHotKeyOrder(COrderMsg& order)
{
    // CheckPosHotKeyOrder picks its text by position, so the order of these ids is part of the
    // agreement with it.
    static constexpr std::array<UINT, 10> texts{IdsPscHkBadQty,  IdsPscHkNoSymbol, IdsPscHkNoDest,   IdsPscHkNoAccount,
                                                IdsPscHkBadAccount, IdsPscHkNoTif, IdsPscHkNoSide, IdsPscHkBadLimit,
                                                IdsPscHkBadStop, IdsPscHkUnknownPrice};
    const UINT fault = CheckPosHotKeyOrder(order, texts);
    return fault == 0 || RejectHotKeyOrder(fault, &order);
}

bool CPositionSummaryView::SendHotKeyOrder(const CHotKeyRow* key, const QString& destOverride)
{
    if (!key) return RejectHotKeyOrder(IdsPscHkMissing, nullptr);
    if (key->Type != CHotKeyRow::TypeOrder) return RejectHotKeyOrder(IdsPscHkNotValid, nullptr);
    const CPositionRow* row = SelectedRow();
    if (!row) return RejectHotKeyOrder(IdsPscHkNoRow, nullptr);
    const CQuoteInfo* rowQuote = row->m_quote;
    if (!rowQuote) return RejectHotKeyOrder(IdsPscHkNoQuote, nullptr);
    // What the order needs of the row is copied now: the row may go while a box is open, and the
    // quote record is looked up again after the questions.
    const bool hasPosition = row->HasPosition();
    const QString posSym = hasPosition ? row->m_position->m_Sym : QString();
    const QString posAcct = hasPosition ? row->m_position->m_Acct : QString();
    const qint32 net = hasPosition ? NetPosition(*row->m_position) : 0;
    // The key for finding the quote again after a box: the row's qualified symbol, or the quote's
    // own symbol when the row has none.
    const QString quoteKey = row->m_qualifiedSymbol.isEmpty() ? rowQuote->m_Symbol : row->m_qualifiedSymbol;
    const QString keySymbol = key->Symbol.trimmed();
    // A key made for one symbol must not trade a position in another. A row without a position is
    // not held to this test.
    if (keySymbol != kPsoCurrent && hasPosition && keySymbol != posSym)
        return RejectHotKeyOrder(IdsPscHkOtherSymbol, nullptr);
    if (key->IsAlgo && !StationRights().CanUseAlgoOrders()) {
        ShowMessageBox(m_frame, LoadResString(IdsPscHkAlgoRight), LoadResString(IdsPscHkInvalidCaption), MB_OK | MB_ICONWARNING);
        return false;
    }
    if (key->IsAlgo && rowQuote->m_Instrument != 'E') {
        ShowMessageBox(m_frame, LoadResString(IdsPscHkAlgoEquity), LoadResString(IdsPscHkInvalidCaption), MB_OK | MB_ICONWARNING);
        return false;
    }
    const CSettingsStore* store = PsoStore();
    int repeat = key->RepeatCount;
    // Without the station's right to repeat, a key with a count of 5 sends one order and the
    // question below is not asked.
    if (!(StationRights().m_stationCfg.m_features[0] & (1u << 25))) repeat = 1;
    const bool ask = repeat > 1 && store && store->m_HkRepeatBox;
    // Asked once for the whole run, before the first order is built.
    if (ask && ShowMessageBox(m_frame, PsFillText(LoadResString(IdsPscHkRepeatText), {QString::number(repeat)}),
                              LoadResString(IdsPscHkRepeatCaption), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    CHotKeyOrderBuilder::CRules rules;
    rules.currencyNeedsRight = true; // without the currency right every key's currency is "Default"
    CHotKeyOrderBuilder builder(rules);
    builder.defaultDestination = [this](const CQuoteInfo& q) { return DefaultDestination(&q); };
    builder.defaultAccount = [this](const QString& dest, const QString& sym, char instrument) {
        return DefaultAccount(dest, sym, instrument);
    };
    // The quantity passed in becomes DefaultQuantity's net position, narrowed to 32 bits.
    builder.defaultQuantity = [this](const QString& sideText, const QString& sym, qint64 qty, const CQuoteInfo& q) {
        return DefaultQuantity(sideText, sym, qint32(qty), q.m_Instrument);
    };
    // The callback tells the user why, so the loop below only has to stop when Build returns
    // false.
    builder.refuse = [this](CHotKeyOrderBuilder::Refusal why, const COrderMsg& order) {
        RejectHotKeyOrder(kPsoRefusalTexts[size_t(why)], &order);
    };
    // Holds the values copied above and not the row, so it stays valid through all repeats.
    // Without a position the net is 0.
    const CHotKeyOrderBuilder::CRow target{posSym, hasPosition, posAcct, net};
    // Each round builds, checks and confirms a fresh order. A refusal or a cancelled box ends the
    // run, and orders sent in earlier rounds stand.
    for (int n = 0; n < repeat; ++n) {
        // Until the first box the row's own record; after one, the cache's.
        const CQuoteInfo* quote = n == 0 && !ask ? rowQuote : GlobalCache().FindQuoteInfoByKey(quoteKey);
        if (!quote) return RejectHotKeyOrder(IdsPscHkNoQuote, nullptr);
        COrderMsg order;
        if (!builder.Build(order, *key, *quote, target, destOverride)) return false;
        // Checked after the build, when the defaults have been filled in, and before the
        // confirmation, so the user is not asked about an order that would be refused here.
        if (!ValidateHotKeyOrder(order)) return false;
        if (store && store->m_OrderConfirm) {
            // An option is shown with its description; the box serves the event loop, so the quote
            // record is looked up again after it.
            COrderConfirmDlg dlg(order, m_frame, quote->m_Instrument == 'O' ? quote->m_CompanyName : QString());
            if (DoModalDialog(dlg) != IDOK) return false;
            quote = GlobalCache().FindQuoteInfoByKey(quoteKey);
        }
        CWindowManager* manager = CWindowManager::Get();
        // An empty id means the order did not go out, and the remaining repeats are dropped.
        if (!manager || manager->SendOrder(order, m_frame, quote, true).isEmpty()) return false;
    }
    return true;
}
