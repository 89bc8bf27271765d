/*
 * Turns an order hot key into one or more orders for the underlying of the selected row. Run takes
 * what it needs from the row as values, picks the swipe list if there is one, and calls Send once
 * per destination. Send builds, validates, confirms and submits each order, looking the quote up
 * again by key because boxes may open in between. Refusals along this path go through Refuse,
 * whose constant false result ends the run. A separate function fits a column of the window to its
 * texts.
 */
#include "windows/positions/OptionsRiskCommands.h"

#include <QFontMetrics>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <climits>
#include <cstdlib>

#include "app/frames/BaseFrame.h"
#include "app/frames/ModalDialog.h"
#include "app/frames/WindowManager.h"
#include "app/settings/SettingsStore.h"
#include "controls/HotKeyOrderBuilder.h"
#include "controls/HotKeyQuantity.h"
#include "controls/OrderConfirmDlg.h"
#include "core/cache/BaseCache.h"
#include "core/cache/ItemInfo.h"
#include "core/cache/QuoteInfo.h"
#include "core/global/DisplayTexts.h"
#include "core/global/HotKeyRow.h"
#include "core/global/OrderEntryOps.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/SharedObjects.h"
#include "core/global/StationRights.h"
#include "core/orders/OrderChecker.h"
#include "platform/Resources.h"
#include "platformgui/MessageBox.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/framework/ProtocolEnums.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/texts/OrderTexts.h"
#include "protocol/texts/SmallUtils.h"
#include "windows/positions/OptionsRiskIds.h"
#include "windows/positions/OptionsRiskValues.h"
#include "windows/positions/OptionsRiskView.h"
#include "windows/positions/PosWindowUi.h"

using namespace OptionsRiskIds;

namespace {

// In a hot key's destination, "Default" or an empty text is resolved by lookup and "Current"
// becomes an empty text; as the key's symbol, "Current" accepts whichever underlying is selected.
const QString OrHkCurrent = QStringLiteral("Current");
const QString OrHkDefault = QStringLiteral("Default");

constexpr quint32 OrHkRepeatRight = 1u << 25;  // first word: hot-key repeat counts
constexpr quint32 OrHkSwipeRight = 0x1;        // second word: smart routing lists
constexpr quint32 OrHkSwipeLimitBit = 0x10;    // fifth word: at most 4 destinations a swipe

// The refusals of the hot-key order builder, in its order.
constexpr UINT kOrRefusalTexts[] = {IdsOrHkCurrentDest, IdsOrHkOtherAccount,      IdsOrHkCurrentQty,
                                    IdsOrHkBest,        IdsOrHkCurrentPreference, IdsOrHkCurrentCurrency,
                                    IdsOrHkCurrentTif,  IdsOrHkCurrentPrice,      IdsOrHkDefaultPrice,
                                    IdsOrHkCurrentStop, IdsOrHkCurrentDisplay};
// The builder's refusal code indexes this table directly, so a new refusal without a text stops
// the build here. The assertion checks the count only; the order has to be kept by hand.
static_assert(std::size(kOrRefusalTexts) == CHotKeyOrderBuilder::RefusalCount);

} // namespace

COrHotKeyOrders::COrHotKeyOrders(CBaseFrame& frame, COptionsRiskView& view) : m_frame(frame), m_view(view) {}

CSettingsStore* COrHotKeyOrders::Store() const
{
    return OrderEntryWindowOps().GetSettingsStore();
}

const CQuoteInfo* COrHotKeyOrders::QuoteOf(const COptionsRiskRow& row)
{
    // The row's own record wins, and the cache is asked only for a row with a named underlying.
    // The record found is not stored in the row, so a later call looks again.
    if (row.m_quote) return row.m_quote;
    if (!row.m_aggregate || row.m_aggregate->m_key1.isEmpty()) return nullptr;
    return GlobalCache().FindQuoteInfoByKey(row.m_aggregate->m_key1);
}

bool COrHotKeyOrders::Refuse(UINT text, const COrderMsg* order, const CHotKeyRow* key)
{
    const CSettingsStore* store = Store();
    // With Level I hand-over, an equity order that cannot be completed here is finished there.
    if (order && key && store && store->m_HotKeysLevelOne && order->m_Instrument == 'E') {
        OrderEntryWindowOps().OpenLevelOneWindow(false, order->m_Sym, {}, {key->RepeatCount, int(key->CommandId)}, order);
        return false;
    }
    if (m_showError)
        m_showError(LoadResString(text));
    else
        ShowMessageBox(&m_frame, LoadResString(text), LoadResString(IdsOrTitle), MB_OK | MB_ICONWARNING);
    return false;
}

QString COrHotKeyOrders::DefaultDestination(const QString& symbol, const CQuoteInfo* quote) const
{
    // The destination set for the symbol comes first; the listing exchange's route is only a
    // fallback and needs a quote record. Without either the result is empty.
    QString dest = OrderEntryOps().GetSymbolDestination(symbol);
    if (dest.isEmpty() && quote) dest = OrderEntryWindowOps().GetListingExchangeRoute(quote, quote->m_Instrument);
    return dest;
}

QString COrHotKeyOrders::DefaultAccount(const QString& dest, const QString& symbol, char instrument) const
{
    const CSettingsStore* store = Store();
    // Three sources in falling priority, each asked only while the account is still empty: the
    // symbol's own account, the cache's account for the symbol, then the account of the
    // destination. An m_AcctByPos of 2 or more skips the middle one.
    QString account = OrderEntryOps().GetSymbolAccount(symbol);
    if (account.isEmpty() && (!store || store->m_AcctByPos <= 1)) account = GlobalCache().FindAccountForSymbol(symbol);
    if (account.isEmpty()) account = OrderEntryOps().GetDestAccount(dest, instrument);
    return account;
}

COrHotKeyOrders::CTarget COrHotKeyOrders::TargetOf(COptionsRiskRow* row)
{
    // Everything is copied out of the row, so the target stays valid when the row goes. A null
    // row, a blank row or one without an aggregate gives a target with selected false, which Send
    // refuses.
    CTarget target;
    if (!row || row->m_blank || !row->m_aggregate) return target;
    target.selected = true;
    target.underlying = row->m_aggregate->m_key1;
    target.account = row->m_aggregate->m_key2;
    target.netQty = row->m_aggregate->m_netQty;
    if (const CQuoteInfo* quote = QuoteOf(*row)) target.quoteKey = quote->m_Symbol;
    return target;
}

bool COrHotKeyOrders::Run(const CHotKeyRow& key)
{
    const int item = m_view.SingleSelection();
    const CTarget target = TargetOf(item >= 0 ? m_view.ListedRow(item) : nullptr);
    const CQuoteInfo* quote = target.quoteKey.isEmpty() ? nullptr : GlobalCache().FindQuoteInfoByKey(target.quoteKey);
    // This resolved destination serves only to find a swipe list. Without a list Send gets an
    // empty text and the builder works from the hot key itself.
    QString dest = key.Destination.trimmed();
    if (dest.isEmpty() || dest == OrHkDefault)
        dest = target.selected ? DefaultDestination(target.underlying, quote) : QString();
    else if (dest == OrHkCurrent)
        dest.clear();
    const CStationRights& rights = StationRights();
    const CSettingsStore* store = Store();
    if ((rights.m_stationCfg.m_features[1] & OrHkSwipeRight) && quote &&
        (quote->m_Instrument == 'E' || quote->m_Instrument == 'O') && store && store->m_SwipeLists.contains(dest)) {
        // Blank entries are skipped before they are counted. With the limit bit set, four named
        // entries are sent and the fifth finds sent at 4 and ends the loop.
        const int most = (rights.m_stationCfg.m_features[4] & OrHkSwipeLimitBit) ? 4 : 999;
        int sent = 0;
        for (const QString& entry : store->m_SwipeLists.value(dest)) {
            if (entry.trimmed().isEmpty()) continue;
            if (sent++ >= most) break;
            // The first refused entry ends the swipe; orders already sent to earlier destinations
            // stand.
            if (!Send(key, target, entry.trimmed())) return false;
        }
        return true;
    }
    return Send(key, target, QString());
}

qint32 COrHotKeyOrders::DefaultQuantity(const QString& symbol, const QString& sideText, qint64 netQty, bool option) const
{
    // The position is narrowed from 64 to 32 bits by clamping, so 3,000,000,000 becomes
    // 2,147,483,647 instead of wrapping negative. The lower bound is INT_MIN + 1 so that the sign
    // can still be turned without overflow.
    const qint32 net = qint32(std::clamp<qint64>(netQty, INT_MIN + 1, INT_MAX));
    COrderEntryWindowOps::CHotKeyQtyInputs in = HotKeyQtyInputs(Store(), symbol, option ? 'O' : 'E', net, sideText);
    // The record's second quantity, its board lot, comes after its own quantity.
    in.boardLot = OrderEntryOps().GetSymbolBoardLot(symbol);
    return COrderEntryWindowOps::HotKeyDefaultQuantity(in);
}

bool COrHotKeyOrders::Send(const CHotKeyRow& key, const CTarget& target, const QString& destination)
{
    // The refusals before the loop carry no order, so they show a message and never go to Level I.
    if (key.Type != CHotKeyRow::TypeOrder) return Refuse(IdsOrHkNotValid);
    if (!target.selected) return Refuse(IdsOrHkNoRow);
    if (target.quoteKey.isEmpty() || !GlobalCache().FindQuoteInfoByKey(target.quoteKey)) return Refuse(IdsOrHkNoQuote);
    const QString keySymbol = key.Symbol.trimmed();
    if (keySymbol != OrHkCurrent && keySymbol != target.quoteKey) return Refuse(IdsOrHkOtherSymbol);
    if (key.IsAlgo) {
        ShowMessageBox(&m_frame, LoadResString(IdsOrHkAlgo), LoadResString(IdsOrHkAlgoCaption), MB_OK | MB_ICONWARNING);
        return false;
    }
    CSettingsStore* store = Store();
    const CStationRights& rights = StationRights();
    // Without the station right a repeat count of 3 sends one order. With it the user is asked
    // once for the whole run, and any answer but Yes sends nothing.
    int repeat = (rights.m_stationCfg.m_features[0] & OrHkRepeatRight) ? key.RepeatCount : 1;
    if (repeat >= 2 && store && store->m_HkRepeatBox &&
        ShowMessageBox(&m_frame, LoadResString(IdsOrHkRepeatText).replace(QLatin1String("%d"), QString::number(repeat)),
                       LoadResString(IdsOrHkRepeatCaption), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    CHotKeyOrderBuilder::CRules rules;
    rules.preferenceToRouter = true;
    rules.optionPriceDefaults = false;
    rules.priceTypeWithoutPrice = true;
    rules.stopAsExpression = true;
    rules.spacedInstruction = true;
    rules.currencyNeedsRight = true;
    CHotKeyOrderBuilder builder(rules);
    // These callbacks capture locals of Send by reference, so the builder must not outlive this
    // call.
    builder.defaultDestination = [&](const CQuoteInfo& q) { return DefaultDestination(target.underlying, &q); };
    builder.defaultAccount = [&](const QString& dest, const QString& symbol, char instrument) {
        return DefaultAccount(dest, symbol, instrument);
    };
    builder.defaultQuantity = [&](const QString& sideText, const QString& symbol, qint64 net, const CQuoteInfo& q) {
        return DefaultQuantity(symbol, sideText, net, q.m_Instrument == 'O');
    };
    // A refusal of an order under way hands it to Level I where the settings say so.
    builder.refuse = [&](CHotKeyOrderBuilder::Refusal why, const COrderMsg& order) {
        Refuse(kOrRefusalTexts[size_t(why)], &order, &key);
    };
    for (int n = 0; n < repeat; ++n) {
        // Looked up again each time: a box or the order road may have let the record go.
        const CQuoteInfo* quote = GlobalCache().FindQuoteInfoByKey(target.quoteKey);
        if (!quote) return Refuse(IdsOrHkNoQuote);
        COrderMsg order;
        // A false result may follow orders that were already sent: if the third of three repeats
        // is refused, the first two stay out. The builder has reported its own refusal through the
        // callback by then.
        if (!builder.Build(order, key, *quote, {quote->m_Symbol, true, target.account, target.netQty}, destination))
            return false;
        if (!Validate(order, &key)) return false;
        if (store && store->m_OrderConfirm) {
            // An option is shown with its description; the box serves the event loop, so the quote
            // record is looked up again after it.
            COrderConfirmDlg dlg(order, &m_frame, quote->m_Instrument == 'O' ? quote->m_CompanyName : QString());
            if (DoModalDialog(dlg) != IDOK) return false;
            quote = GlobalCache().FindQuoteInfoByKey(target.quoteKey);
            if (!quote) return Refuse(IdsOrHkNoQuote);
        }
        if (CWindowManager* manager = CWindowManager::Get()) manager->SendOrder(order, &m_frame, quote, true);
    }
    return true;
}

bool COrHotKeyOrders::Validate(COrderMsg& order, const CHotKeyRow* key)
{
    // The position of each text is what CheckPosHotKeyOrder selects by, so the order of this array
    // matters.
    static constexpr std::array<UINT, 10> texts{IdsOrHkBadQty,  IdsOrHkNoSymbol, IdsOrHkNoDest,  IdsOrHkNoAccount,
                                                IdsOrHkBadAccount, IdsOrHkNoTif, IdsOrHkNoSide, IdsOrHkBadLimit,
                                                IdsOrHkBadStop, IdsOrHkUnknownPrice};
    const UINT fault = CheckPosHotKeyOrder(order, texts);
    // Refuse returns false, so the expression is true only for a fault of 0.
    return fault == 0 || Refuse(fault, &order, key);
}

int OptionsRiskAutoSizeColumn(COptionsRiskView& view, int column)
{
    // A column outside the view gives -1 and changes nothing; the divider handler in the frame
    // reads a negative width as "not handled".
    if (column < 0 || column >= view.GetColumnCount()) return -1;
    const QWidget* widget = view.GetWidget();
    const QFontMetrics metrics = widget ? widget->fontMetrics() : QFontMetrics(QFont());
    // The cells only (rows and total), never the heading.
    int widest = 0;
    for (int i = 0; i < view.ListedCount(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(view.CellText(i, column)));
    if (column < int(view.Settings().totalCols.size()))
        widest = std::max(widest, metrics.horizontalAdvance(OptionsRisk::TotalText(
                                      view.Totals(), column, view.Settings().totalCols[size_t(column)])));
    // Twelve pixels are added to the widest text: 48 pixels of text give a column of 60, and a
    // column without any text shrinks to 12.
    const int width = widest + 12;
    view.SetColumnWidth(column, width);
    return width;
}
