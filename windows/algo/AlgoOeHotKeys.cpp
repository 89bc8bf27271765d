// Algo Order Entry's hot keys: a row loaded into the window, or its order sent at once with the
// strategy's defaults.
#include "app/frames/ModalDialog.h"
#include "app/frames/WindowManager.h"
#include "app/settings/SettingsStore.h"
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
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platformgui/ComboBox.h"
#include "platformgui/MessageBox.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/texts/Formatting.h"
#include "protocol/texts/OrderTexts.h"
#include "protocol/texts/SmallUtils.h"
#include "windows/algo/AlgoOeFrame.h"
#include "windows/algo/AlgoOeIds.h"
#include "windows/algo/AlgoOeOrder.h"
#include "windows/algo/AlgoOeView.h"
#include "windows/algo/AlgoOeWindowIds.h"

using namespace AlgoOeIds;
using namespace AlgoOeWindowIds;

namespace {

const CSettingsStore& HkSettings()
{
    return CSettingsStore::CurrentOrDefaults();
}

bool IsCurrent(const QString& text)
{
    return CHotKeyRow::IsCurrentWord(text);
}
bool IsDefault(const QString& text)
{
    return CHotKeyRow::IsDefaultWord(text);
}

// The side from the position: a long sells, a short buys, flat sells short.
QString SideFromPosition(qint32 position)
{
    return position > 0 ? QStringLiteral("SELL") : position < 0 ? QStringLiteral("BUY") : QStringLiteral("SSHRT");
}

// The quantity of the side and quantity codes; nullopt: keep the field's.
std::optional<qint32> HotKeyQuantity(const CHotKeyRow& row, qint32 position, qint32 defaultQty, qint32 fieldQty)
{
    // The size of the position whatever its direction: a short of 300 shares arrives as -300 and
    // counts as 300 here.
    const qint32 held = std::abs(position);
    const bool lots = HkSettings().m_RoundUp;
    // These actions fix the quantity themselves, so they are tested before the row's quantity
    // code. With action 7, a position of -400 and a row quantity of 500, the result is 400, not
    // 500.
    switch (row.Action) {
    case 7: return held;
    case 8: return COrderEntryWindowOps::HalfQuantity(held, lots);
    case 64: return COrderEntryWindowOps::QuarterQuantity(held, lots);
    default: break;
    }
    switch (row.Quantity) {
    case CHotKeyRow::QtyOpenPos: return held;
    case CHotKeyRow::QtyDefault: return defaultQty;
    case CHotKeyRow::QtyCurrent: return fieldQty;
    case CHotKeyRow::QtyHalfPos: return COrderEntryWindowOps::HalfQuantity(held, lots);
    case CHotKeyRow::QtyQuarterPos: return COrderEntryWindowOps::QuarterQuantity(held, lots);
    // Anything that is not one of the named codes is a plain share count if it is zero or more. An
    // unknown negative value gives nullopt: loading then leaves the field alone, while sending
    // turns it into 0, which CheckHotKeyOrder refuses.
    default: return row.Quantity >= 0 ? std::optional<qint32>(row.Quantity) : std::nullopt;
    }
}

// The side code of the row's side; empty: none (0), nullopt: keep the window's (65). A code
// outside the table keeps the window's side when loaded and sends none.
std::optional<QString> HotKeySide(const CHotKeyRow& row, qint32 position, bool sending)
{
    // Actions 7, 8 and 64 take their side from the position, matching the quantity HotKeyQuantity
    // derives for them: with 300 shares long, action 7 gives SELL and 300; with 300 short, BUY and
    // 300.
    switch (row.Action) {
    case 0: return QString();
    case 7:
    case 8:
    case 64: return SideFromPosition(position);
    case 65: return std::nullopt;
    default:
        if (const char side = SideCodeToChar(row.Action)) return GetSideName(char16_t(side));
        return sending ? std::optional<QString>(QString()) : std::nullopt;
    }
}

} // namespace

// True tells the caller to run the row now. False covers both a key that is finished or refused
// and one that waits for its symbol's quote, in which case RunPendingHotKey carries on later.
bool CAlgoView::StartHotKey(UINT id, bool send)
{
    // The id is kept rather than the row: a run that has to wait looks the row up again, and
    // quietly does nothing if it has gone from the table by then.
    m_lastHotKey = id;
    const CHotKeyRow* row = GlobalHotKeyTable().FindRow(id);
    if (!row) return false;
    // Window actions are carried out on the spot, and also while an order is being changed, since
    // that test comes later. False keeps the callers from loading or sending anything afterwards.
    if (row->Type == CHotKeyRow::TypeSpecial) {
        m_frame.RunHotKeyAction(*row);
        return false;
    }
    if (row->Type != CHotKeyRow::TypeOrder) return false;
    if (m_frame.IsChanging()) return ShowWarning(LoadResString(IdsAlgoOeHkChangeMode), IdcAlgoOeQty);
    if (!row->IsAlgo) return ShowWarning(LoadResString(IdsAlgoOeHkAlgoRequired), IdcAlgoOeQty);
    // Trimmed and put in upper case before the comparison, so a row holding " abc " does not
    // reload a field that already shows "ABC".
    const QString symbol = row->Symbol.trimmed().toUpper();
    if (!IsCurrent(symbol) && symbol != FieldText(IdcAlgoOeSymbol)) {
        // The row runs once its symbol's quote is in; a row without a symbol empties the field
        // and runs at once.
        SetDlgItemText(IdcAlgoOeSymbol, symbol);
        if (symbol.isEmpty()) return true;
        (send ? m_pendingSend : m_pendingLoad) = true;
        // The pending flag is set before this call, so it already stands should the quote come in
        // while the symbol is still being loaded.
        m_frame.LoadSymbol(symbol, false, true);
        return false;
    }
    return true;
}

void CAlgoView::OnHotKey(UINT id)
{
    if (StartHotKey(id, false)) ApplyHotKey();
}

void CAlgoView::OnSendHotKey(UINT id)
{
    // While one send waits for its quote, further send keys are dropped before StartHotKey can
    // replace m_lastHotKey, which the waiting send still needs to find its row.
    if (m_pendingSend) return;
    if (StartHotKey(id, true)) SendHotKeyOrder();
}

void CAlgoView::RunPendingHotKey()
{
    // At most one waiting key runs per call, a load before a send. The flag is cleared before the
    // work begins, because sending can open modal questions whose message loop could lead back
    // here and would otherwise run the same key twice.
    if (m_pendingLoad) {
        m_pendingLoad = false;
        ApplyHotKey();
    } else if (m_pendingSend) {
        m_pendingSend = false;
        SendHotKeyOrder();
    }
}

QString CAlgoView::HotKeyPriceText(const CHotKeyRow& row, bool evaluate) const
{
    const QString field = FieldText(IdcAlgoOePrice);
    QString price;
    // The field's text is taken whole in this case; the row's PriceOffset is not applied.
    if (IsCurrent(row.Price)) {
        price = field;
    } else if (IsDefault(row.Price)) {
        price = FormatPriceOffset(m_defPrice, row.PriceOffset);
    } else if (row.Price.contains(QLatin1String("(Current)"))) {
        // The row's offset is added to what the field already holds. A symbolic price with an
        // offset of 0.02 and a row offset of 0.03 keeps its base and ends with 0.05; a plain 10.50
        // becomes 10.53. Text that is neither stays unchanged.
        if (field.contains(u'(')) {
            QString base;
            double offset = 0;
            ParsePriceOffset(field, base, offset);
            price = FormatPriceOffset(base, offset + row.PriceOffset);
        } else if (IsNumericPriceText(field)) {
            price = FormatDoubleGrouped(ParsePriceText(field) + row.PriceOffset, false);
        } else {
            price = field;
        }
    } else {
        price = FormatPriceOffset(row.Price, row.PriceOffset);
    }
    // Loading asks for the number so that the trader sees an actual price; sending keeps the
    // symbolic text for the order checker. When the evaluation gives nothing above zero, the
    // symbolic text stays.
    if (evaluate && price.startsWith(u'(')) {
        const double value = OrderEntryWindowOps().EvalPriceText(price, m_frame.Quote());
        if (value > 0) price = FormatDoubleGrouped(value, false);
    }
    return price;
}

// Fills the window from the row without sending. The order of the steps matters: the destination
// decides which strategies can be chosen, and the account decides the position from which side and
// quantity may be derived.
void CAlgoView::ApplyHotKey()
{
    m_pendingLoad = false;
    const CHotKeyRow* found = GlobalHotKeyTable().FindRow(m_lastHotKey);
    if (!found) return;
    const CHotKeyRow row = *found; // the trader's row stays as it is
    if (FieldText(IdcAlgoOeQty).isEmpty()) SetDlgItemText(IdcAlgoOeQty, QStringLiteral("0"));
    const qint32 fieldQty = AlgoOeQty(FieldText(IdcAlgoOeQty)).value_or(0);
    if (!IsCurrent(row.Destination)) {
        const QString dest = IsDefault(row.Destination) ? m_defDest : row.Destination;
        SelectText(IdcAlgoOeDest, dest);
        // Must come before the strategy is looked up, as the search below goes through the list
        // filled for this destination. A strategy that is not in the list is not selected.
        FillStrategyList(dest);
    }
    if (!IsCurrent(row.Preference) && Combo(IdcAlgoOeStrategy)->FindStringExact(-1, row.Preference) >= 0)
        SelectText(IdcAlgoOeStrategy, row.Preference);
    if (!IsCurrent(row.Destination) || !IsCurrent(row.Preference))
        ShowStrategyDialog(FieldText(IdcAlgoOeDest), FieldText(IdcAlgoOeStrategy), nullptr);
    if (!IsCurrent(row.Account)) SelectText(IdcAlgoOeAccount, IsDefault(row.Account) ? m_defAccount : row.Account);
    // Called once the account is selected and before PositionQty is read, so that the position
    // belongs to the account the row has just chosen.
    m_frame.SetAccountSymbol();
    const qint32 position = m_frame.PositionQty();
    if (const std::optional<QString> side = HotKeySide(row, position, false)) SetSideCode(*side);
    // A row that keeps the current quantity leaves the field untouched, unless its action sets the
    // quantity from the position.
    if (row.Quantity != CHotKeyRow::QtyCurrent || row.Action == 7 || row.Action == 8 || row.Action == 64)
        if (const std::optional<qint32> qty = HotKeyQuantity(row, position, m_defQty, fieldQty))
            SetDlgItemText(IdcAlgoOeQty, QString::number(*qty));
    if (!IsCurrent(row.Tif)) SelectText(IdcAlgoOeTif, IsDefault(row.Tif) ? m_defTif : row.Tif);
    if (!IsCurrent(row.Price)) SelectText(IdcAlgoOePrice, HotKeyPriceText(row, true));
    if (CWnd* price = GetDlgItem(IdcAlgoOePrice)) price->SetFocus();
}

// Builds the order straight from the row and leaves the entry fields as they are; they are read
// only where the row says to use the current value. No strategy dialog is opened:
// ApplyAlgoDefaults supplies the strategy's settings.
void CAlgoView::SendHotKeyOrder()
{
    m_pendingSend = false;
    const CHotKeyRow* found = GlobalHotKeyTable().FindRow(m_lastHotKey);
    if (!found) return;
    // Copied because the questions below run their own message loops, and the row must stay the
    // same for the whole batch even if the table changes meanwhile.
    const CHotKeyRow row = *found;
    QString root, shareClass;
    COrderEntryWindowOps::SplitShareClass(FieldText(IdcAlgoOeSymbol).toUpper(), root, shareClass);
    // Without the right to repeat, the key sends once; the trader's row keeps its count.
    const bool mayRepeat = (StationRights().m_stationCfg.m_features[0] & (1u << 25)) != 0;
    // A count of zero or less still sends one order. A row with a count of 3 sends three with the
    // right and one without it.
    const int repeats = mayRepeat ? std::max(row.RepeatCount, 1) : 1;
    // Asked once for the whole batch, before any order is built; any answer but Yes sends nothing.
    if (repeats > 1 && HkSettings().m_HkRepeatBox &&
        ShowMessageBox(&m_frame, LoadResString(IdsAlgoOeHkRepeatText).arg(repeats),
                       LoadResString(IdsAlgoOeHkRepeatCaption), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    m_frame.SetAccountSymbol();
    // Read once before the loop, so every repeat works out its side and quantity from the same
    // position.
    const qint32 position = m_frame.PositionQty();
    const CQuoteInfo* quote = m_frame.Quote();
    for (int i = 0; i < repeats; ++i) {
        COrderMsg order;
        order.AddMsgReason(MsgReasons::Create);
        order.m_Sym = root;
        order.m_ListingExch = quote ? quote->m_ListingExch : 0;
        order.m_OrderFlags |= 0x4000;
        order.m_Source = 'C';
        order.m_Dest = IsCurrent(row.Destination)   ? FieldText(IdcAlgoOeDest)
                       : IsDefault(row.Destination) ? m_defDest
                                                    : row.Destination;
        order.m_Acct = IsCurrent(row.Account)   ? FieldText(IdcAlgoOeAccount)
                       : IsDefault(row.Account) ? m_defAccount
                                                : row.Account;
        // An account not found in the cache only leaves this name unset here; CheckHotKeyOrder
        // refuses the order further down.
        if (const CAcctItem* acct = GlobalCache().FindAccount(order.m_Acct)) order.m_CommName = acct->m_CommName;
        order.m_Strategy = IsCurrent(row.Preference) ? FieldText(IdcAlgoOeStrategy) : row.Preference;
        // "Default" is the destination's own time in force (the window's default is for loading).
        QString tif = AlgoOeTifCode(IsCurrent(row.Tif)   ? FieldText(IdcAlgoOeTif)
                                    : IsDefault(row.Tif) ? OrderEntryOps().GetDestinationTif(order.m_Dest, 'E')
                                                         : row.Tif);
        QString typeText;
        // "CLO" is handled as a price type rather than a time in force: it is passed to
        // SetOrderPriceType as the type text, and the order itself goes out as DAY.
        if (tif == QLatin1String("CLO")) {
            typeText = tif;
            tif = QStringLiteral("DAY");
        }
        order.m_Tif = char(ParseTifText(tif));
        const std::optional<QString> side = HotKeySide(row, position, true);
        // Only action 65 yields nullopt when sending, and then the window's side is used. A row
        // without a usable side yields an empty text instead, so the window's side is not silently
        // put in its place.
        order.m_Side = char(ParseSideName(side ? *side : SideCode()));
        order.m_Qty = HotKeyQuantity(row, position, m_defQty, AlgoOeQty(FieldText(IdcAlgoOeQty)).value_or(0)).value_or(0);
        OrderEntryWindowOps().GetOrderChecker().SetOrderPriceType(order, PriceCodeOfShown(HotKeyPriceText(row, false)),
                                                                  typeText, 0, quote);
        OrderEntryWindowOps().ApplyAlgoDefaults(order);
        // In desk-order mode the order is linked to the selected desk order before it is checked
        // and sent. If no dropped row is recorded for that desk order, the flag counts as false. A
        // failed link ends the batch.
        if (m_frame.m_deskMode) {
            const auto info = m_frame.m_deskInfo.find(m_frame.m_deskRecordId);
            const bool dropFlag = info != m_frame.m_deskInfo.end() && info->second.flag;
            if (const AlgoOeCheck link = LinkAlgoOeDesk(order, m_frame.DeskOrder(), dropFlag); !link.Passed()) {
                ShowWarning(link.message, UINT(link.focus));
                return;
            }
        }
        // A refusal ends the whole batch, not just this repeat; orders sent in earlier rounds stay
        // sent.
        if (!CheckHotKeyOrder(order)) return;
        // Unlike the repeat question, this one comes for each order. Declining it also gives up
        // the remaining repeats.
        if (HkSettings().m_OrderConfirm) {
            COrderConfirmDlg dlg(order, &m_frame, QString());
            if (DoModalDialog(dlg) != IDOK) return;
        }
        if (CWindowManager* manager = CWindowManager::Get()) manager->SendOrder(order, &m_frame, quote, true);
    }
}

bool CAlgoView::CheckHotKeyOrder(const COrderMsg& order)
{
    // The tests stop at the first failure, so the trader gets one warning, tied to the field
    // concerned. A side code without a known name is recognised by its display text being the
    // question marks.
    if (GetSideText(char16_t(order.m_Side)) == LoadResString(IDS_QUESTION_MARKS) || order.m_Side == '?' ||
        order.m_Side == 0)
        return ShowWarning(LoadResString(IdsAlgoOeHkNoSide), IdcAlgoOeSide);
    if (order.m_Qty <= 0) return ShowWarning(LoadResString(IdsAlgoOeHkBadQty), IdcAlgoOeQty);
    if (order.m_Sym.trimmed().isEmpty()) return ShowWarning(LoadResString(IdsAlgoOeHkNoSymbol), IdcAlgoOeSymbol);
    // Orders to this destination skip the price tests; all the other tests still apply.
    if (order.m_Dest != QLatin1String("SWIPE")) {
        // The small threshold stands in for a comparison with zero in floating point, so zero and
        // negative prices are both refused. Price type 5 is tested on the limit price, type 7 on
        // the stop price.
        if (order.m_PriceType == 5 && order.m_LmtPrice < 1e-10)
            return ShowWarning(LoadResString(IdsAlgoOeHkBadLimit), IdcAlgoOePrice);
        if (order.m_PriceType == 7 && order.m_StpPrice < 1e-10)
            return ShowWarning(LoadResString(IdsAlgoOeHkBadStop), IdcAlgoOePrice);
        if (order.m_PriceType == 0) return ShowWarning(LoadResString(IdsAlgoOeHkUnknownPrice), IdcAlgoOePrice);
    }
    // A blank account is tested before the cache lookup, so that it gets its own message and not
    // the one for an unknown account.
    if (order.m_Acct.trimmed().isEmpty()) return ShowWarning(LoadResString(IdsAlgoOeHkNoAccount), IdcAlgoOeAccount);
    if (!GlobalCache().FindAccount(order.m_Acct))
        return ShowWarning(LoadResString(IdsAlgoOeHkBadAccount), IdcAlgoOeAccount);
    if (order.m_Dest.trimmed().isEmpty()) return ShowWarning(LoadResString(IdsAlgoOeHkNoDest), IdcAlgoOeDest);
    if (order.m_Strategy.trimmed().isEmpty())
        return ShowWarning(LoadResString(IdsAlgoOeHkNoStrategy), IdcAlgoOeStrategy);
    if (GetTifText(char16_t(order.m_Tif)) == LoadResString(IDS_QUESTION_MARKS) || order.m_Tif == '?')
        return ShowWarning(LoadResString(IdsAlgoOeHkNoTif), IdcAlgoOeTif);
    return true;
}
