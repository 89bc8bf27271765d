// CMiniOeView: the hot keys (an order row loaded into the form or sent at once, the special
// actions) and the hot-key orders with their checks.
#include <QStringList>
#include <algorithm>

#include "app/frames/ModalDialog.h"
#include "app/frames/WindowManager.h"
#include "app/settings/SettingsStore.h"
#include "controls/HotKeyOrderBuilder.h"
#include "controls/OrderConfirmDlg.h"
#include "core/cache/BaseCache.h"
#include "core/cache/QuoteInfo.h"
#include "core/global/DisplayNames.h"
#include "core/global/DisplayTexts.h"
#include "core/global/HotKeyTable.h"
#include "core/global/LevelOneOpenValues.h"
#include "core/global/OrderEntryOps.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/OrderRecordOps.h"
#include "core/global/SharedObjects.h"
#include "core/global/StationRights.h"
#include "core/orders/OrderChecker.h"
#include "core/trading/SwRow.h"
#include "platform/ResFormat.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platformgui/MessageBox.h"
#include "protocol/framework/ProtocolEnums.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/texts/Formatting.h"
#include "protocol/texts/OrderTexts.h"
#include "protocol/texts/SmallUtils.h"
#include "windows/orderentry/LevelOneHotKeyOrders.h"
#include "windows/orderentry/MiniIds.h"
#include "windows/orderentry/MiniOeFrame.h"
#include "windows/orderentry/MiniOeView.h"
#include "windows/orderentry/OeOrderAttributes.h"
#include "windows/orderentry/OeSymbolCancels.h"
#include "windows/orderentry/OrderEntryIds.h"
#include "controls/OeFormWindow.h"

using namespace MiniIds;

namespace {
// The special actions the window runs itself.
enum MiniOeHotKeyActions : int {
    // These numbers are compared with the Action stored in a hot-key row, so changing one gives
    // existing rows another meaning. In RunSpecialHotKey a code without a case of its own goes on
    // to the shared RunHotKeyAction.
    MoeHkCxlLast = 9,
    MoeHkQtyField = 17,
    MoeHkOrderAttrib = 18,
    MoeHkCxlAll = 22,
    MoeHkCxlAllBuy = 23,
    MoeHkCxlAllSell = 24,
    MoeHkCxlAllShort = 25,
    MoeHkCxlAllSellShort = 26,
    MoeHkSetLinkSym = 27,
    MoeHkFocusToOe = 30,
    MoeHkQuickOe = 31,
    MoeHkClearWnd = 32,
    MoeHkLinkedOeTab = 33,
    MoeHkIncQty = 48,
    MoeHkDecQty = 49,
    MoeHkIncPrice = 50,
    MoeHkDecPrice = 51,
    MoeHkNextDest = 52,
    MoeHkPrevDest = 53,
    MoeHkCxlAllBest = 54,
    MoeHkCxlBestBuys = 55,
    MoeHkCxlBestSells = 56,
    MoeHkCxlOutside = 63,
    MoeHkCxlAllSelectedSyms = 66,
    // Side codes of an order row that follow the position.
    MoeHkCloseAll = 7,
    MoeHkCloseHalf = 8,
    MoeHkCloseQuarter = 64,
    // This code takes the side from the form's side field when the order is sent.
    // MiniOeRowSideText does not know it, so loading such a row leaves the field alone.
    MoeHkSideField = 65,
};

// Station rights: repeated hot-key orders (first word), a hot key's own currency (second word).
constexpr quint32 kMoeRepeatRight = 1u << 25;
constexpr quint32 kMoeCurrencyRight = 0x8000;

// These codes have no fixed side: MiniOeRowSideText derives it from the sign of the position.
bool MiniOeIsPositionSide(int action)
{
    return action == MoeHkCloseAll || action == MoeHkCloseHalf || action == MoeHkCloseQuarter;
}

// The short side word of a row's side code for the form; null when the code leaves the field.
QString MiniOeRowSideText(int action, qint32 position, bool& known)
{
    // An empty result with known set differs from known false. Code 0 is known and empties the
    // side field on loading, while an unknown code leaves the field, or the order's side, as it
    // was.
    known = true;
    switch (action) {
    case 0: return QString();
    case 1: return QStringLiteral("B");
    case 2: return QStringLiteral("S");
    case 3: return QStringLiteral("SS");
    case 4: return QStringLiteral("M");
    case 5: return QStringLiteral("P");
    case 6: return QStringLiteral("E");
    case 57: return QStringLiteral("C");
    default: break;
    }
    // The side is the one that reduces the position: +300 gives S and -300 gives B. A flat
    // account, position 0, gives SS.
    if (MiniOeIsPositionSide(action))
        return position > 0 ? QStringLiteral("S") : position < 0 ? QStringLiteral("B") : QStringLiteral("SS");
    known = false;
    return {};
}
} // namespace

// The attributes the trader picks wait in the shared order checker while SendOrderCommand builds
// the order. They are cleared straight after it, otherwise they would carry over to the next
// order. When the dialog is declined nothing is sent.
void CMiniOeView::OpenOrderAttributes()
{
    if (!OeOrderAttributes::AskForNextSend(m_frame, m_dest.GetWindowText().trimmed(), TypedQuantity(),
                                           m_price.GetWindowText().trimmed(), QuoteItem(), &m_storedPos))
        return;
    SendOrderCommand();
    OrderEntryWindowOps().GetOrderChecker().ClearPendingAttributes();
}

// The row is looked up again by its command at each use instead of being kept as a pointer,
// because a key may wait for a quote and the table can change meanwhile. The result is null when
// no command is set or the row is gone, so callers must test it.
const CHotKeyRow* CMiniOeView::CurrentHotKeyRow() const
{
    return m_hotKeyCommand ? GlobalHotKeyTable().FindRow(m_hotKeyCommand) : nullptr;
}

// This does more than look up: a special row is run here at once and null is returned. Both
// callers stop on null, so a special key acts the same whether it came in as a send key or a load
// key.
const CHotKeyRow* CMiniOeView::CurrentOrderHotKey()
{
    const CHotKeyRow* row = CurrentHotKeyRow();
    if (!row) return nullptr;
    if (row->Type == CHotKeyRow::TypeSpecial) {
        RunSpecialHotKey();
        return nullptr;
    }
    return row->Type == CHotKeyRow::TypeOrder ? row : nullptr;
}

// Returns true when the caller must stop and let the arriving quote resume the key. It returns
// false when the row names the window's own symbol, or one already shown or loaded, and the key
// can go on now.
bool CMiniOeView::ShowHotKeySymbolFirst(const CHotKeyRow& row, bool& pending)
{
    const QString symbol = row.Symbol.trimmed().toUpper();
    if (CLevelOneHotKeyOrders::IsWindowSymbol(symbol) || symbol == m_symbol.GetWindowText().trimmed().toUpper())
        return false;
    m_symbol.SetWindowText(symbol);
    // The symbol the window has loaded asks for no quote again: its key goes on at once rather than
    // waiting for a reply that never comes.
    const CQuoteInfo* quote = QuoteItem();
    if (quote && symbol == m_quoteRow->m_strSymbol && symbol == quote->m_Symbol) return false;
    // The flag is raised before SetSymbol so that it already stands should the symbol load within
    // that call. LoadHotKeyIntoForm and SendHotKeyOrder lower it again.
    pending = true;
    SetSymbol(symbol, false, true);
    return true;
}

// Runs a key that sends at once. A further send key is dropped while one still waits for its
// symbol, since both would share m_hotKeyCommand and the waiting key would turn into the later
// one.
void CMiniOeView::OnSendHotKey(UINT id)
{
    if (m_hotKeySendPending) return;
    m_hotKeyCommand = quint16(id);
    const CHotKeyRow* row = CurrentOrderHotKey();
    if (!row) return;
    if (row->IsAlgo && !StationRights().CanUseAlgoOrders()) {
        ShowMessageBox(m_frame, LoadResString(OrderEntryIds::IdsL1HkAlgoRefused),
                       LoadResString(OrderEntryIds::IdsL1HkInvalidCaption), MB_ICONWARNING);
        return;
    }
    if (ShowHotKeySymbolFirst(*row, m_hotKeySendPending)) return;
    SendCurrentHotKey();
}

// Runs a key that fills the form and leaves the sending to the trader. An algo row is refused here
// whatever the station's rights, whereas OnSendHotKey lets it through with the algo right.
void CMiniOeView::OnLoadHotKey(UINT id)
{
    m_hotKeyCommand = quint16(id);
    const CHotKeyRow* row = CurrentOrderHotKey();
    if (!row) return;
    if (row->IsAlgo) {
        ShowMessageBox(m_frame, LoadResString(OrderEntryIds::IdsL1HkAlgoOnly),
                       LoadResString(OrderEntryIds::IdsL1HkInvalidCaption), MB_ICONWARNING);
        return;
    }
    if (ShowHotKeySymbolFirst(*row, m_hotKeyLoadPending)) return;
    LoadHotKeyIntoForm();
}

// Fills the fields in the order in which they depend on each other: the default account needs the
// destination, and the default quantity and price need the side. A field whose row value is the
// "current" word keeps what the trader typed.
void CMiniOeView::LoadHotKeyIntoForm()
{
    // The wait ends before the tests below, so a row that has vanished meanwhile does not leave
    // the flag standing.
    m_hotKeyLoadPending = false;
    const CHotKeyRow* row = CurrentHotKeyRow();
    if (!row || !m_frame) return;
    const QString symbol = m_symbol.GetWindowText().trimmed();
    // An empty quantity becomes 0 and stays 0 when the row asks for the current quantity.
    if (m_qty.GetWindowText().trimmed().isEmpty()) m_qty.SetWindowText(QStringLiteral("0"));
    if (CLevelOneHotKeyOrders::IsDefaultWord(row->Destination))
        m_dest.SetWindowText(DefaultDestination(symbol));
    else if (!CLevelOneHotKeyOrders::IsCurrentWord(row->Destination))
        m_dest.SetWindowText(row->Destination.trimmed());
    if (CLevelOneHotKeyOrders::IsDefaultWord(row->Account))
        m_account.SetWindowText(DefaultAccount(symbol, m_dest.GetWindowText().trimmed()));
    else if (!CLevelOneHotKeyOrders::IsCurrentWord(row->Account))
        m_account.SetWindowText(row->Account.trimmed());
    const qint32 position = m_frame->m_position;
    bool known = false;
    const QString side = MiniOeRowSideText(row->Action, position, known);
    if (known) m_side.SetWindowText(side);
    const bool roundUp = OeFormWindow::Settings().m_RoundUp;
    if (row->Quantity != CHotKeyRow::QtyCurrent) {
        qint32 qty = 0;
        if (CHotKeyOrderBuilder::QuantityOf(*row, position, roundUp, qty) == CHotKeyOrderBuilder::KeyQuantity::Default)
            qty = DefaultQuantity(m_side.GetWindowText(), symbol);
        m_qty.SetWindowText(FormatIntGrouped(qty, m_commas, false));
    }
    // The price field is touched only while the window's own default prices are switched on.
    if (!CLevelOneHotKeyOrders::IsCurrentWord(row->Price) && m_defaults.m_PriceDef) {
        QString text;
        // The extra test keeps an empty row price out of the default branch. It falls through to
        // the last branch and is formatted with the row's offset.
        if (CLevelOneHotKeyOrders::IsDefaultWord(row->Price) && !row->Price.trimmed().isEmpty()) {
            // The default prices exist for two sides only, so every side that is not a buy, such
            // as SS, takes the sell price.
            const QString sideText = IsBuySide(char16_t(ParseShortSideText(m_side.GetWindowText())))
                                         ? QStringLiteral("B")
                                         : QStringLiteral("S");
            text = m_defaults.DefaultPrice(sideText, HasOpenPrice());
        } else if (row->Price.contains(QLatin1String("(Current)"), Qt::CaseInsensitive)) {
            text = CurrentPriceWithOffset(m_price.GetWindowText().trimmed(), row->PriceOffset);
        } else {
            text = FormatPriceOffset(row->Price.trimmed(), row->PriceOffset);
        }
        // Only numeric text is evaluated against the quote and regrouped; a price word stays in
        // the field as a word.
        if (!text.isEmpty() && IsNumericPriceText(text))
            text = FormatDoubleGrouped(OrderEntryWindowOps().EvalPriceText(text, QuoteItem()), false);
        m_price.SetWindowText(text);
    }
    m_price.SetFocus();
}

// Resolves the destination first, because it may be the name of a swipe list. With the station
// right for it, such a key becomes one order for each destination in the list. In all other cases
// a single order goes out, and the empty destination tells SendHotKeyOrder to work it out from the
// row.
void CMiniOeView::SendCurrentHotKey()
{
    const CHotKeyRow* row = CurrentHotKeyRow();
    if (!row) return;
    QString dest;
    if (CLevelOneHotKeyOrders::IsCurrentWord(row->Destination))
        dest = m_dest.GetWindowText().trimmed();
    else if (CLevelOneHotKeyOrders::IsDefaultWord(row->Destination)) {
        QString root, shareClass;
        COrderEntryWindowOps::SplitShareClass(m_symbol.GetWindowText().trimmed().toUpper(), root, shareClass);
        dest = DefaultDestination(root);
    } else
        dest = row->Destination.trimmed();
    const QMap<QString, QStringList>& lists = OeFormWindow::Settings().m_SwipeLists;
    if (!lists.contains(dest) || !(StationRights().m_stationCfg.m_features[1] & 0x1)) {
        SendHotKeyOrder(*row, QString());
        return;
    }
    // The limit counts places in the list, including empty ones. With a limit of 4, the list A,
    // empty, B, C, D sends to A, B and C and never reaches D.
    const int limit = (StationRights().m_stationCfg.m_features[4] & 0x10) ? 4 : 999;
    const QStringList list = lists.value(dest);
    const CHotKeyRow copy = *row; // the table may change while a confirmation runs
    // The after-send action would take the symbol, side or quantity the next destination's order needs:
    // it runs once, after the last destination's order went.
    bool lastWent = false;
    // An order that is refused or declined does not stop the loop. Each result replaces the one
    // before, so the last destination that is not empty decides about the after-send action.
    for (int i = 0; i < list.size() && i < limit; ++i)
        if (!list[i].isEmpty()) lastWent = SendHotKeyOrder(copy, list[i], false);
    if (lastWent) RunAfterSendAction();
}

// Builds, checks, confirms and sends the row's order once per repetition. False means that the
// trader declined or a check failed; repetitions sent before that stay sent. The row is copied
// because its repeat count and currency are changed below. An empty destination means the row's
// own, and afterSend is false when the caller runs the after-send action itself.
bool CMiniOeView::SendHotKeyOrder(const CHotKeyRow& rowIn, const QString& destination, bool afterSend)
{
    m_hotKeySendPending = false;
    if (!m_frame) return false;
    CHotKeyRow row = rowIn;
    const CSettingsStore& s = OeFormWindow::Settings();
    QString root, shareClass;
    COrderEntryWindowOps::SplitShareClass(m_symbol.GetWindowText().trimmed().toUpper(), root, shareClass);
    // A key due no repetition sends nothing and still runs the after-send action; a declined
    // repetition ends here.
    const bool repeatRight = (StationRights().m_stationCfg.m_features[0] & kMoeRepeatRight) != 0;
    if (repeatRight && row.RepeatCount < 1) {
        if (afterSend) RunAfterSendAction();
        return true;
    }
    row.RepeatCount = CHotKeyOrderBuilder::ConfirmedRepeats(row.RepeatCount, s.m_HkRepeatBox, m_frame,
                                                            LoadResString(OrderEntryIds::IdsL1HkRepeatText),
                                                            LoadResString(OrderEntryIds::IdsL1HkRepeatCaption));
    if (row.RepeatCount == 0) return false;
    // Without the currency right the key's currency is the default one.
    if (!(StationRights().m_stationCfg.m_features[1] & kMoeCurrencyRight)) row.Currency = QStringLiteral("Default");
    CQuoteInfo* quote = QuoteItem();
    // Each repetition starts from a new order and reads the form and the position again, so a fill
    // between two repetitions can change the side or quantity of the next one.
    for (int i = 0; i < row.RepeatCount; ++i) {
        COrderMsg order;
        CHotKeyOrderBuilder::StartOrder(order, root, quote);
        if (!destination.isEmpty())
            order.m_Dest = destination;
        else if (CLevelOneHotKeyOrders::IsCurrentWord(row.Destination))
            order.m_Dest = m_dest.GetWindowText().trimmed();
        else if (CLevelOneHotKeyOrders::IsDefaultWord(row.Destination))
            order.m_Dest = DefaultDestination(root);
        else
            order.m_Dest = row.Destination.trimmed();
        // The destination must be set by now, since the default time in force depends on it. If
        // neither gives a text, the order is a DAY order.
        const QString tif = CLevelOneHotKeyOrders::IsDefaultWord(row.Tif)
                                ? OrderEntryOps().GetDestinationTif(order.m_Dest, 'E')
                                : row.Tif.trimmed();
        order.m_Tif = char(ParseTifText(tif.isEmpty() ? QStringLiteral("DAY") : tif));
        order.m_TifSeconds = GetTifDurationSeconds(order.m_Tif);
        if (CLevelOneHotKeyOrders::IsCurrentWord(row.Account))
            order.m_Acct = m_account.GetWindowText().trimmed();
        else if (CLevelOneHotKeyOrders::IsDefaultWord(row.Account))
            order.m_Acct = DefaultAccount(root, order.m_Dest);
        else
            order.m_Acct = row.Account.trimmed();
        // Moves the frame to the order's symbol and account before the position is read. Without
        // it a closing key could take its side and quantity from the position of another account.
        // The false keeps the form's side from being chosen anew.
        m_frame->SetPositionContext(root, order.m_Acct, false);
        const qint32 position = m_frame->m_position;
        // With the "current" word neither branch applies, and the order keeps the currency
        // StartOrder left in it.
        if (CLevelOneHotKeyOrders::IsDefaultWord(row.Currency))
            order.m_Currency = OrderEntryWindowOps().GetOrderCurrency(quote, order.m_Dest, 'E');
        else if (!CLevelOneHotKeyOrders::IsCurrentWord(row.Currency))
            order.m_Currency = row.Currency.trimmed();
        if (!row.IsAlgo && !CLevelOneHotKeyOrders::IsCurrentWord(row.Preference))
            order.m_ExecBroker = row.Preference.trimmed();
        bool known = false;
        QString sideText = MiniOeRowSideText(row.Action, position, known);
        if (row.Action == MoeHkSideField) sideText = m_side.GetWindowText().trimmed();
        // For a code that is neither known nor the side-field code the order keeps the side it was
        // started with.
        if (known || row.Action == MoeHkSideField) order.m_Side = ParseShortSideText(sideText);
        const bool roundUp = s.m_RoundUp;
        // QuantityOf writes into the order itself. Set and None keep what it left there, while
        // Current and Default replace it with the form's or the window's quantity. A result of 0
        // or less is stopped by ValidateHotKeyOrder.
        switch (CHotKeyOrderBuilder::QuantityOf(row, position, roundUp, order.m_Qty)) {
        case CHotKeyOrderBuilder::KeyQuantity::Current: order.m_Qty = TypedQuantity(); break;
        case CHotKeyOrderBuilder::KeyQuantity::Default: order.m_Qty = DefaultQuantity(sideText, root); break;
        case CHotKeyOrderBuilder::KeyQuantity::Set:
        case CHotKeyOrderBuilder::KeyQuantity::None: break;
        }
        QString priceText = row.Price.trimmed();
        double offset = row.PriceOffset;
        int priceType = row.PriceType;
        // The form's price is split into its word and offset, and this offset replaces the row's.
        // The price type is still the row's.
        if (CLevelOneHotKeyOrders::IsCurrentWord(priceText)) {
            ParsePriceOffset(m_price.GetWindowText().trimmed(), priceText, offset);
        } else if (CLevelOneHotKeyOrders::IsDefaultWord(priceText)) {
            // The window's own default price, with the settings' price type of that side and session.
            const bool buying = IsBuySide(char16_t(order.m_Side));
            const bool open = HasOpenPrice();
            priceText = m_defaults.m_PriceDef
                            ? m_defaults.DefaultPrice(buying ? QStringLiteral("B") : QStringLiteral("S"), open)
                            : QString();
            // The default text is already complete, so the row's offset must not be added when the
            // text is put together below.
            offset = 0;
            if (m_defaults.m_PriceDef)
                priceType = buying ? (open ? s.m_BuyStp : s.m_BuyStpPre) : (open ? s.m_SellStp : s.m_SellStpPre);
        } else if (priceText.contains(QLatin1String("(Current)"), Qt::CaseInsensitive)) {
            priceText = CurrentPriceWithOffset(m_price.GetWindowText().trimmed(), row.PriceOffset);
            // The offset is already worked into the text. Left standing it would count twice,
            // making 0.05 into 0.10.
            offset = 0;
        }
        const QString typeText = CLevelOneHotKeyOrders::StopKindText(priceType);
        // For these four types a letter is added to the execution instructions already there. The
        // trim removes the leading blank when there were none.
        if (priceType >= 6 && priceType <= 9)
            order.m_ExecInst =
                (order.m_ExecInst + QLatin1Char(' ') + QLatin1Char(COrderEntryWindowOps::PriceTypeLetter(priceType)))
                    .trimmed();
        // A stop price given as the "current" word counts as no stop price.
        const QString stopText =
            CLevelOneHotKeyOrders::IsCurrentWord(row.StopPrice) ? QString() : row.StopPrice.trimmed();
        const double stop = OrderRecordOps::ComputeRelativePrice(stopText, row.StopOffset, quote);
        // This sets the price type and prices that ValidateHotKeyOrder tests, so it has to come
        // before the check.
        OrderEntryWindowOps().GetOrderChecker().SetOrderPriceType(order, FormatPriceOffset(priceText, offset), typeText,
                                                                  stop, quote);
        CHotKeyOrderBuilder::SetDisplayQuantity(order, row);
        CHotKeyOrderBuilder::MarkAutoTrailingStop(order, &s);
        CHotKeyOrderBuilder::MarkAlgo(order, row);
        // The check comes before the confirmation, so the trader is not asked to confirm an order
        // that cannot go.
        if (!ValidateHotKeyOrder(order)) return false;
        if (s.m_OrderConfirm) {
            COrderConfirmDlg dlg(order, m_frame, QString());
            if (DoModalDialog(dlg) != IDOK) return false;
        }
        if (CWindowManager* manager = CWindowManager::Get()) manager->SendOrder(order, m_frame, quote, true);
    }
    if (afterSend) RunAfterSendAction();
    return true;
}

// Returns true when the order may be sent. The first fault found decides the message, so the basic
// fields are tested before the prices. An order to SWIPE passes without the price tests.
bool CMiniOeView::ValidateHotKeyOrder(const COrderMsg& order)
{
    using namespace OrderEntryIds;
    UINT fault = 0;
    const auto& accounts = GlobalCache().m_accounts;
    if (order.m_Qty <= 0)
        fault = IdsL1HkBadQty;
    else if (order.m_Sym.trimmed().isEmpty())
        fault = IdsL1HkNoSymbol;
    else if (order.m_Dest.trimmed().isEmpty())
        fault = IdsL1HkNoDest;
    else if (order.m_Acct.trimmed().isEmpty())
        fault = IdsL1HkNoAccount;
    else if (accounts.find(order.m_Acct) == accounts.end())
        fault = IdsL1HkBadAccount;
    else if (GetTifText(char16_t(order.m_Tif)) == QLatin1String("???"))
        fault = IdsL1HkNoTif;
    else if (GetSideText(char16_t(order.m_Side)) == QLatin1String("???"))
        fault = IdsL1HkNoSide;
    else if (order.m_Dest == QLatin1String("SWIPE"))
        return true;
    else if (order.m_PriceType == PriceTypes::Lmt && order.m_LmtPrice < 1e-10)
        fault = IdsL1HkBadLimit;
    else if (order.m_PriceType == PriceTypes::LmtStp && order.m_StpPrice < 1e-10)
        fault = IdsL1HkBadStop;
    else if (order.m_PriceType == 0)
        fault = IdsL1HkUnknownPrice;
    if (!fault) return true;
    // With this setting the incomplete order moves to another window instead of raising a message.
    // The result is still false, so SendHotKeyOrder sends nothing and ends its repetitions.
    if (OeFormWindow::Settings().m_HotKeysLevelOne) {
        // The trader completes the order in a Level I window, sent there as often as the key says.
        CLevelOneOpenValues values;
        // The pointer leads to the caller's local order, which is gone once SendHotKeyOrder leaves
        // the current repetition.
        values.order = &order;
        const CHotKeyRow* row = CurrentHotKeyRow();
        // A missing row or a count below 1 becomes 1, so the window is never asked for zero sends.
        values.repeatCount = row ? std::max(row->RepeatCount, 1) : 1;
        values.centreOn = m_frame;
        OrderEntryWindowOps().OpenLevelOneWindow(values);
        return false;
    }
    ShowMessageBox(m_frame, LoadResString(fault), LoadResString(IdsMoeCaption), MB_ICONWARNING);
    return false;
}

// Carries out a special row on this window's symbol, form or links. It is reached through
// CurrentOrderHotKey, before any order is built.
void CMiniOeView::RunSpecialHotKey()
{
    const CHotKeyRow* row = CurrentHotKeyRow();
    if (!row || !m_frame) return;
    const int action = row->Action;
    CWindowManager* manager = CWindowManager::Get();
    const CQuoteInfo* quote = QuoteItem();
    switch (action) {
    case MoeHkCxlLast: OeSymbolCancels::CancelLastOrder(m_frame, quote); break;
    case MoeHkQtyField: m_qty.SetFocus(); break;
    case MoeHkOrderAttrib: OpenOrderAttributes(); break;
    case MoeHkCxlAll:
    // This window shows a single symbol, so the code for the selected symbols does the same as the
    // one for all open orders.
    case MoeHkCxlAllSelectedSyms: OeSymbolCancels::CancelOpenOrders(*m_frame, quote, CBaseCache::CxlAllSides); break;
    case MoeHkCxlAllBuy: OeSymbolCancels::CancelOpenOrders(*m_frame, quote, CBaseCache::CxlBuys); break;
    case MoeHkCxlAllSell: OeSymbolCancels::CancelOpenOrders(*m_frame, quote, CBaseCache::CxlSells); break;
    case MoeHkCxlAllShort: OeSymbolCancels::CancelOpenOrders(*m_frame, quote, CBaseCache::CxlShorts); break;
    case MoeHkCxlAllSellShort: OeSymbolCancels::CancelOpenOrders(*m_frame, quote, CBaseCache::CxlSellsShorts); break;
    case MoeHkCxlAllBest: OeSymbolCancels::CancelBestOrders(*m_frame, quote, CBaseCache::CxlBestBoth); break;
    case MoeHkCxlBestBuys: OeSymbolCancels::CancelBestOrders(*m_frame, quote, CBaseCache::CxlBestBuys); break;
    case MoeHkCxlBestSells: OeSymbolCancels::CancelBestOrders(*m_frame, quote, CBaseCache::CxlBestSells); break;
    case MoeHkCxlOutside: OeSymbolCancels::CancelOutsideOrders(*m_frame, quote); break;
    case MoeHkSetLinkSym:
        // Without a link group there is nobody to tell. The frame passes itself along as the
        // sender.
        if (manager && m_frame->GetLinkGroup() > 0)
            manager->BroadcastLinkedSymbol(QuoteRow().m_strSymbol, QString(), m_frame->GetLinkGroup(), nullptr,
                                           m_frame);
        break;
    case MoeHkFocusToOe:
        // Needs focus linking switched on and a source remembered from an earlier Focus Window
        // symbol; with an id of 0 the key does nothing.
        if (manager && m_frame->m_bFocusWindow && m_frame->m_focusSourceId > 0)
            manager->ActivateWindowOrClient(m_frame->m_focusSourceId);
        break;
    case MoeHkQuickOe: ToggleQuickOeMode(); break;
    case MoeHkClearWnd:
        m_symbol.SetWindowText(QString());
        SetSymbol(QString(), true, true);
        m_symbol.SetFocus();
        break;
    case MoeHkLinkedOeTab:
        if (manager && m_frame->GetLinkGroup() > 0)
            manager->ActivateNextOrderWindow(m_frame->GetLinkGroup(), nullptr, m_frame);
        break;
    case MoeHkIncQty:
    case MoeHkDecQty: m_qty.Step(action == MoeHkIncQty ? 1 : -1, m_frame->m_position, m_defaults.m_QtyToOpen); break;
    case MoeHkIncPrice:
    case MoeHkDecPrice: m_price.Step(action == MoeHkIncPrice ? 1 : -1, true, false, false); break;
    case MoeHkNextDest:
    case MoeHkPrevDest: {
        // Without a configured destination list both cycling keys do nothing. An empty answer
        // below likewise leaves the destination as it is.
        if (OeFormWindow::Settings().m_QuickOeDestList.isEmpty()) break;
        const QString text = m_dest.GetWindowText().trimmed();
        const QString to =
            action == MoeHkNextDest ? OrderEntryOps().GetNextCycleDest(text) : OrderEntryOps().GetPrevCycleDest(text);
        if (!to.isEmpty()) m_dest.SetWindowText(to);
        break;
    }
    default: OrderEntryWindowOps().RunHotKeyAction(action, m_frame); break;
    }
}
