/*
 * Turns a hot-key row into orders, or into the form's field values. RunHotKeyOrder sends and
 * ApplyHotKeyRow only fills the form; both start from the frame's pending row and resolve
 * destination, account, side, quantity and price through the same Row helpers, so a row means the
 * same on either path. A row field holds a literal, a word for what the form now shows, or a word
 * or blank for the default. The order of steps matters: the destination decides the default
 * account, and the account sets the frame's context before side and quantity are read from its
 * position.
 */
#include "windows/orderentry/LevelOneHotKeyOrders.h"

#include "windows/orderentry/LevelOneViewEx.h"

#include <cmath>
#include <cstdlib>

#include "app/frames/ModalDialog.h"
#include "app/frames/WindowManager.h"
#include "app/settings/SettingsStore.h"
#include "controls/EditCombos.h"
#include "platformgui/Edit.h"
#include "controls/ListCombos.h"
#include "controls/HotKeyOrderBuilder.h"
#include "controls/OrderConfirmDlg.h"
#include "controls/PriceSpinCombo.h"
#include "controls/QtyEdit.h"
#include "core/cache/BaseCache.h"
#include "core/cache/PropDestItemEx.h"
#include "core/cache/QuoteInfo.h"
#include "core/global/DisplayTexts.h"
#include "core/global/HotKeyTable.h"
#include "core/global/OrderEntryOps.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/SharedObjects.h"
#include "core/global/StationRights.h"
#include "core/orders/OrderChecker.h"
#include "platform/ResFormat.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platformgui/MessageBox.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/framework/ProtocolEnums.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/texts/Formatting.h"
#include "protocol/texts/OrderTexts.h"
#include "protocol/texts/SmallUtils.h"
#include "windows/orderentry/LevelOneFrame.h"
#include "windows/orderentry/LevelOneView.h"
#include "windows/orderentry/OeOrderAttributes.h"
#include "windows/orderentry/OrderEntryIds.h"

using namespace OrderEntryIds;

namespace {
// The row's action codes that are not sides.
enum HotKeyOrderActions : int { HkCloseAll = 7, HkCloseHalf = 8, HkCloseQuarter = 64, HkSideField = 65 };

// An exact match is needed. An empty text clears the selection, and so does a text the list lacks,
// because FindStringExact then gives -1; the combo never keeps a choice left from before the hot
// key.
void HotKeyOrderSelect(CComboBox* combo, const QString& text)
{
    if (!combo) return;
    combo->SetCurSel(text.isEmpty() ? -1 : combo->FindStringExact(-1, text));
}
} // namespace

bool CLevelOneHotKeyOrders::IsCurrentWord(const QString& text)
{
    return CHotKeyRow::IsCurrentWord(text);
}

bool CLevelOneHotKeyOrders::IsWindowSymbol(const QString& text)
{
    return text.trimmed().isEmpty() || IsCurrentWord(text);
}

// A blank field counts as the default word, so callers need no separate test for empty text before
// they treat a value as a literal.
bool CLevelOneHotKeyOrders::IsDefaultWord(const QString& text)
{
    return text.trimmed().isEmpty() || CHotKeyRow::IsDefaultWord(text);
}

// The text comes from the symbol field, not from the quote row, trimmed and in upper case. The
// share class is split off and dropped; without a symbol field the root comes from an empty text.
QString CLevelOneHotKeyOrders::SymbolRoot() const
{
    CSymbolCombo* symbol = m_frame.GetSymbolCombo();
    QString root, shareClass;
    COrderEntryWindowOps::SplitShareClass(symbol ? symbol->GetWindowText().trimmed().toUpper() : QString(), root,
                                          shareClass);
    return root;
}

QString CLevelOneHotKeyOrders::ResolveRowDestination(const CHotKeyRow& row) const
{
    const QString root = SymbolRoot();
    const auto current = [this] {
        CDestCombo* dest = m_frame.GetDestCombo();
        return dest ? dest->GetWindowText().trimmed() : QString();
    };
    if (IsCurrentWord(row.Destination)) return current();
    if (IsDefaultWord(row.Destination)) {
        // A symbol without a default destination keeps the one the form shows.
        const QString dest = m_frame.DefaultDestinationFor(root);
        return dest.isEmpty() ? current() : dest;
    }
    return row.Destination.trimmed();
}

// Takes the resolved destination because the symbol's default account may depend on it; resolve
// the destination first.
QString CLevelOneHotKeyOrders::RowAccount(const CHotKeyRow& row, const QString& destination, const QString& root) const
{
    const auto current = [this] {
        CAcctCombo* account = m_frame.GetAccountCombo();
        return account ? account->GetWindowText().trimmed() : QString();
    };
    if (IsCurrentWord(row.Account)) return current();
    if (IsDefaultWord(row.Account)) {
        // Without a default account for the symbol the form's own stays.
        const QString account = m_frame.DefaultAccountFor(root, destination);
        return account.isEmpty() ? current() : account;
    }
    return row.Account.trimmed();
}

// The side as its character, or 0 when the row gives none: a closing action on a flat position, a
// form without a side field, or an action code that is not a side. Closing goes against the
// position: 300 gives the sell side, -200 the buy side.
char CLevelOneHotKeyOrders::RowSide(const CHotKeyRow& row) const
{
    switch (row.Action) {
    case HkCloseAll:
    case HkCloseHalf:
    case HkCloseQuarter:
        if (m_frame.m_position == 0) return 0;
        return char(ParseSideText(LoadResString(m_frame.m_position > 0 ? IDS_SIDE_SELL : IDS_SIDE_BUY)));
    case HkSideField: {
        CBuySellCombo* side = m_frame.GetSideCombo();
        return side ? char(ParseSideText(side->GetWindowText().trimmed())) : 0;
    }
    default: return (row.Action >= 1 && row.Action <= 6) || row.Action == 57 ? SideCodeToChar(row.Action) : 0;
    }
}

// The closing actions set the quantity themselves and ignore the row's quantity field, so they are
// tested first. The result carries no sign, as the side already tells the direction: closing all
// of -200 gives 200.
qint32 CLevelOneHotKeyOrders::RowQuantity(const CHotKeyRow& row, const QString& root, char side) const
{
    const qint32 position = m_frame.m_position;
    const bool roundUp = CLevelOneFrame::OeSettings().m_RoundUp;
    const qint32 whole = qint32(std::llabs(qint64(position)));
    switch (row.Action) {
    case HkCloseAll: return whole;
    case HkCloseHalf: return COrderEntryWindowOps::HalfQuantity(position, roundUp);
    case HkCloseQuarter: return COrderEntryWindowOps::QuarterQuantity(position, roundUp);
    default: break;
    }
    switch (row.Quantity) {
    case CHotKeyRow::QtyOpenPos: return whole;
    case CHotKeyRow::QtyHalfPos: return COrderEntryWindowOps::HalfQuantity(position, roundUp);
    case CHotKeyRow::QtyQuarterPos: return COrderEntryWindowOps::QuarterQuantity(position, roundUp);
    case CHotKeyRow::QtyCurrent: {
        CQtyEdit* qty = m_frame.GetQtyEdit();
        return qty ? CQtyEdit::ParseUserQty(qty->GetWindowText()) : 0;
    }
    // The default quantity depends on the side, which is why the side is resolved before this
    // method is called.
    case CHotKeyRow::QtyDefault: return m_frame.DefaultQuantity(GetSideText(char16_t(side)), root, false);
    // Whatever is not one of the special codes is a plain number of units; a negative one becomes
    // 0.
    default: return std::max(row.Quantity, 0);
    }
}

// A price the row names itself gets the row's offset in the text. For the form's current price the
// offset is added to what the field shows, which may be a price word, a number or another text.
QString CLevelOneHotKeyOrders::RowPriceText(const CHotKeyRow& row) const
{
    const QString base = row.Price.trimmed();
    const bool current = CHotKeyRow::PriceFieldCode(base).compare(QLatin1String("(Current)"), Qt::CaseInsensitive) == 0;
    if (!current) return FormatPriceOffset(base, row.PriceOffset);
    CPriceSpinCombo* price = m_frame.GetPriceCombo();
    const QString text = price ? price->GetWindowText().trimmed() : QString();
    // A leading parenthesis marks a price word that may carry its own offset. The two offsets are
    // summed, so a field offset of 0.02 and a row offset of 0.01 give the word with 0.03.
    if (text.startsWith(QLatin1Char('('))) {
        QString fieldBase;
        double offset = 0;
        ParsePriceOffset(text, fieldBase, offset);
        return FormatPriceOffset(fieldBase, offset + row.PriceOffset);
    }
    // Text that is not a number can't take an offset and is passed on as it stands. A number is
    // moved directly: 25.10 with a row offset of 0.05 becomes 25.15.
    if (!IsNumericPriceText(text)) return text;
    return FormatDoubleGrouped(ParsePriceText(text) + row.PriceOffset, false);
}

// The same texts go to the order checker and select the entry in the expanded form's price type
// list, so they must match that list exactly. Any kind outside 1 to 5 gives an empty text, which
// stands for no stop kind.
QString CLevelOneHotKeyOrders::StopKindText(int kind)
{
    switch (kind) {
    case 1: return LoadResString(IDS_WORD_STP);
    case 2: return LoadResString(IDS_WORD_S_STP);
    case 3: return LoadResString(IDS_PRICE_STP_LMT);
    case 4: return LoadResString(IDS_PRICE_S_STP_LMT);
    case 5: return LoadResString(IDS_PRICE_T_STP);
    default: return {};
    }
}

// Without a stop price in the row the offset is itself the value: an offset of 0.5 returns 0.5.
// Otherwise the stop price and its offset are evaluated against the window's cached quote.
double CLevelOneHotKeyOrders::RowSecondPrice(const CHotKeyRow& row) const
{
    if (row.StopPrice.trimmed().isEmpty()) return row.StopOffset;
    return OrderEntryWindowOps().EvalPriceText(FormatPriceOffset(row.StopPrice.trimmed(), row.StopOffset),
                                               m_frame.QuoteItem());
}

// Fills an order from the row and returns whether the frame accepts it. It also moves the frame's
// context to the order's account, so building an order is not free of side effects. An empty
// destination means the row's own; a multi-destination send passes each list entry instead.
bool CLevelOneHotKeyOrders::BuildOrder(const CHotKeyRow& row, const QString& destination, const QString& root,
                                       COrderMsg& order)
{
    const bool expanded = m_frame.IsExpandedForm();
    const CSettingsStore& settings = CLevelOneFrame::OeSettings();
    const CQuoteInfo* quote = m_frame.QuoteItem();
    order.AddMsgReason(MsgReasons::Create);
    order.m_Sym = root;
    order.m_ListingExch = quote ? quote->m_ListingExch : 0;
    order.m_Source = 'C';
    order.m_Dest = destination.isEmpty() ? ResolveRowDestination(row) : destination;
    order.m_Acct = RowAccount(row, order.m_Dest, root);
    // Must come before RowSide and RowQuantity: both read the frame's position, which belongs to
    // the context account.
    m_frame.UpdateContext(true, QString(), order.m_Acct);
    OrderEntryOps().GetAccountCommName(order.m_Acct, order.m_CommName);

    QString tif;
    if (expanded && IsCurrentWord(row.Tif) && m_frame.GetTifCombo())
        tif = TifCodeOfShown(m_frame.GetTifCombo()->GetWindowText().trimmed());
    else if (!IsDefaultWord(row.Tif) && !IsCurrentWord(row.Tif))
        tif = row.Tif.trimmed();
    // The row or the form gave no time in force, which includes the current word on the quick
    // form. The destination's default is taken, and DAY if it has none either.
    if (tif.isEmpty()) tif = OrderEntryOps().GetDestinationTif(order.m_Dest, 'E');
    order.m_Tif = char(ParseTifText(tif.isEmpty() ? QStringLiteral("DAY") : tif));
    if (!expanded) order.m_TifSeconds = GetTifDurationSeconds(char16_t(order.m_Tif));

    if (expanded && IsCurrentWord(row.Currency) && m_frame.GetCurrencyCombo())
        order.m_Currency = m_frame.GetCurrencyCombo()->GetWindowText().trimmed();
    else if (!IsDefaultWord(row.Currency) && !IsCurrentWord(row.Currency))
        order.m_Currency = row.Currency.trimmed();
    // Reached with an empty currency for the default word, for a blank form field and for the
    // current word on the quick form; the quote and the destination then decide.
    if (order.m_Currency.isEmpty()) order.m_Currency = OrderEntryWindowOps().GetOrderCurrency(quote, order.m_Dest, 'E');

    // An algo row leaves the preference unset. For other rows the default, and the current word
    // where the form has no preference field, takes the frame's listed or OTC preference according
    // to the symbol.
    if (!row.IsAlgo) {
        if (expanded && IsCurrentWord(row.Preference) && m_frame.GetPrefEdit())
            order.m_ExecBroker = m_frame.GetPrefEdit()->GetWindowText().trimmed();
        else if (IsDefaultWord(row.Preference) || IsCurrentWord(row.Preference))
            order.m_ExecBroker = OrderEntryOps().IsListedSymbol(root) ? m_frame.m_DefListed : m_frame.m_DefOtc;
        else
            order.m_ExecBroker = row.Preference.trimmed();
    }
    order.m_Side = RowSide(row);
    order.m_Qty = RowQuantity(row, root, order.m_Side);

    const QString typeText = StopKindText(row.PriceType);
    // The letter goes in front of any instructions already there, separated by a space; the trim
    // removes that space when there were none.
    if (const char letter = COrderEntryWindowOps::PriceTypeLetter(row.PriceType))
        order.m_ExecInst = (QChar(QLatin1Char(letter)) + QLatin1Char(' ') + order.m_ExecInst).trimmed();
    OrderEntryWindowOps().GetOrderChecker().SetOrderPriceType(order, RowPriceText(row), typeText, RowSecondPrice(row),
                                                              m_frame.QuoteItem());
    CHotKeyOrderBuilder::SetDisplayQuantity(order, row);
    CHotKeyOrderBuilder::MarkAutoTrailingStop(order, &settings);
    CHotKeyOrderBuilder::MarkAlgo(order, row);
    return m_frame.ValidateHotKeyOrder(order);
}

// Sends the row's order once per repeat to one destination, without the after-send action. Stopped
// means a question was declined or a check failed, and orders of earlier repeats may already have
// gone. Refused means every repeat was tried but at least one gave no result.
CLevelOneHotKeyOrders::Result CLevelOneHotKeyOrders::SendRowOrders(const CHotKeyRow& row, const QString& destination)
{
    m_frame.m_secondHotKeyWaiting = false;
    const QString root = SymbolRoot();
    const CSettingsStore& settings = CLevelOneFrame::OeSettings();
    // A repeat count of 0 or less counts as 1 before the question, so a result of 0 can only mean
    // that the repeats were not confirmed.
    const int repeats =
        CHotKeyOrderBuilder::ConfirmedRepeats(std::max(row.RepeatCount, 1), settings.m_HkRepeatBox, &m_frame,
                                              LoadResString(IdsL1HkRepeatText), LoadResString(IdsL1HkRepeatCaption));
    if (repeats == 0) return Result::Stopped;
    bool refused = false;
    // The flag covers the whole loop, including the confirmation dialogs; every way out below has
    // to clear it again.
    m_frame.m_sending = true;
    for (int i = 0; i < repeats; ++i) {
        COrderMsg order;
        // Each repeat builds a fresh order, so account, position, quantity and price are read
        // again and may differ from the repeat before.
        if (!BuildOrder(row, destination, root, order)) {
            m_frame.m_sending = false;
            return Result::Stopped;
        }
        if (settings.m_OrderConfirm) {
            COrderConfirmDlg dlg(order, &m_frame, QString());
            if (DoModalDialog(dlg) != IDOK) {
                m_frame.m_sending = false;
                return Result::Stopped;
            }
        }
        if (CLevelOneForm* form = m_frame.Form(); form && !form->CheckDeskOrder(order)) {
            m_frame.m_sending = false;
            return Result::Stopped;
        }
        CWindowManager* manager = CWindowManager::Get();
        const QString result = manager ? manager->SendOrder(order, &m_frame, m_frame.QuoteItem(), true) : QString();
        // An empty result, or no window manager, marks the send as refused, but the remaining
        // repeats are still tried.
        if (result.isEmpty()) refused = true;
    }
    m_frame.m_sending = false;
    return refused ? Result::Refused : Result::Sent;
}

// The after-send action runs only when every repeat went out; after a refusal or a stop the form
// keeps its fields.
CLevelOneHotKeyOrders::Result CLevelOneHotKeyOrders::SendHotKeyOrder(const CHotKeyRow& row, const QString& destination)
{
    const Result result = SendRowOrders(row, destination);
    if (result == Result::Sent) m_frame.RunFormAfterSendAction();
    return result;
}

void CLevelOneHotKeyOrders::RunHotKeyOrder()
{
    const CHotKeyRow* found = m_frame.PendingHotKeyRow();
    if (!found) return;
    // The questions of the send serve the event loop: the table may be read again meanwhile.
    const CHotKeyRow row = *found;
    const QString dest = ResolveRowDestination(row);
    const CSettingsStore* store = OrderEntryWindowOps().GetSettingsStore();
    const QStringList list = store ? store->m_MultiLists.value(dest) : QStringList();
    // The resolved destination is also the name of a multi-destination list. Without such a list,
    // or without the station's feature bit for it, the row goes out as a single order.
    if (list.isEmpty() || !(StationRights().m_stationCfg.m_features[1] & 0x1)) {
        SendHotKeyOrder(row, QString());
        return;
    }
    // The after-send action would wipe the symbol the next destination's order needs: it runs
    // once, when every destination's order went.
    const int most = (StationRights().m_stationCfg.m_features[4] & 0x10) ? 4 : 999;
    int sent = 0;
    bool allSent = true;
    for (const QString& entry : list) {
        if (entry.isEmpty()) continue;
        // The count is compared before it is raised: with a limit of 4, four entries are sent and
        // the fifth ends the loop. Blank entries are skipped above and use up none of the limit.
        if (sent++ == most) break;
        const Result result = SendRowOrders(row, entry);
        // A stop ends the whole list, while a refusal only withholds the after-send action and the
        // next destination is still tried.
        if (result == Result::Stopped) return;
        allSent = allSent && result == Result::Sent;
    }
    if (allSent) m_frame.RunFormAfterSendAction();
}

// True when the row asks for something the quick form has no field for: a stop kind, a time in
// force, preference or currency that differs from the default, or an all-or-none destination. A
// value equal to the default does not count, since the quick form's orders take that default
// anyway.
bool CLevelOneHotKeyOrders::RowNeedsExpandedForm(const CHotKeyRow& row, const QString& destination,
                                                 const QString& root) const
{
    if (row.PriceType >= 1 && row.PriceType <= 5) return true;
    const QString tif = row.Tif.trimmed();
    // Both sides are compared as parsed codes, so a different spelling of the destination's
    // default does not force the expanded form.
    if (!IsDefaultWord(tif) && !IsCurrentWord(tif) &&
        ParseTifText(tif) != ParseTifText(OrderEntryOps().GetDestinationTif(destination, 'E')))
        return true;
    const QString pref = row.Preference.trimmed();
    const QString defPref = OrderEntryOps().IsListedSymbol(root) ? m_frame.m_DefListed : m_frame.m_DefOtc;
    if (!row.IsAlgo && !IsDefaultWord(pref) && !IsCurrentWord(pref) && pref != defPref) return true;
    const QString currency = row.Currency.trimmed();
    if (!IsDefaultWord(currency) && !IsCurrentWord(currency) &&
        currency != OrderEntryWindowOps().GetOrderCurrency(m_frame.QuoteItem(), destination, 'E'))
        return true;
    return OeOrderAttributes::IsAllOrNoneDestination(destination);
}

// Loads the pending row into the form and sends nothing. The fields are set in the order the
// values depend on each other: destination, account with its context, side, quantity, price.
void CLevelOneHotKeyOrders::ApplyHotKeyRow()
{
    m_frame.m_hotKeyWaiting = false;
    const CHotKeyRow* found = m_frame.PendingHotKeyRow();
    if (!found) return;
    const CHotKeyRow row = *found;
    CQtyEdit* qty = m_frame.GetQtyEdit();
    if (qty && qty->GetWindowText().trimmed().isEmpty()) qty->SetWindowText(QStringLiteral("0"));
    const QString root = SymbolRoot();

    const QString dest = ResolveRowDestination(row);
    HotKeyOrderSelect(m_frame.GetDestCombo(), dest);
    const QString account = RowAccount(row, dest, root);
    if (CAcctCombo* combo = m_frame.GetAccountCombo()) combo->SetWindowText(account);
    m_frame.SelectCommissionForAccount(account);
    // The position of the new account has to be in place before the side and quantity below are
    // worked out from it.
    m_frame.UpdateContext(true, QString(), account);
    const char side = RowSide(row);
    // A row without a side clears the side field, so the side from an earlier ticket does not
    // stay.
    HotKeyOrderSelect(m_frame.GetSideCombo(), side ? GetSideText(char16_t(side)) : QString());
    m_frame.UpdateSideColors();
    if (qty) qty->SetWindowText(QString::number(RowQuantity(row, root, side)));
    if (CPriceSpinCombo* price = m_frame.GetPriceCombo()) price->SetWindowText(RowPriceText(row));

    if (!m_frame.IsExpandedForm()) {
        // Posted rather than called, so that the switch of forms is handled after this method has
        // finished with the present form's controls.
        if (RowNeedsExpandedForm(row, dest, root)) m_frame.PostMessage(OrderEntryMsgs::SwitchFormRerun, 0, 0);
        return;
    }
    // The expanded form's own fields.
    CLevelOneViewEx* form = m_frame.ExpandedForm();
    if (CTifCombo* tif = m_frame.GetTifCombo()) {
        if (IsDefaultWord(row.Tif)) {
            // The default goes through the form's own selection for the destination. The current
            // word falls through both branches and leaves the field alone, as it also does for
            // currency and preference below.
            if (form) form->SelectDestinationTif();
        } else if (!IsCurrentWord(row.Tif)) {
            tif->SelectString(-1, ShownTif(row.Tif.trimmed()));
        }
    }
    if (CCurrencyCombo* currency = m_frame.GetCurrencyCombo()) {
        if (IsDefaultWord(row.Currency))
            currency->SelectString(-1, OrderEntryWindowOps().GetOrderCurrency(m_frame.QuoteItem(), dest, 'E'));
        else if (!IsCurrentWord(row.Currency))
            currency->SelectString(-1, row.Currency.trimmed());
    }
    if (CJuxEdit* pref = m_frame.GetPrefEdit(); pref && !row.IsAlgo && !IsCurrentWord(row.Preference))
        pref->SetWindowText(IsDefaultWord(row.Preference)
                                ? (OrderEntryOps().IsListedSymbol(root) ? m_frame.m_DefListed : m_frame.m_DefOtc)
                                : row.Preference.trimmed());
    if (CTypeCombo* type = m_frame.GetPriceTypeCombo()) HotKeyOrderSelect(type, StopKindText(row.PriceType));
    if (CPriceEdit* stop = m_frame.GetStopPriceEdit(); stop && row.PriceType >= 1 && row.PriceType <= 5) {
        const double second = RowSecondPrice(row);
        // A second price of 0 or less leaves the stop field blank instead of showing it as a
        // price.
        stop->SetWindowText(second > 0 ? FormatDoubleGrouped(second, false) : QString());
    }
    if (form) form->UpdateAonFromDestination();
}
