// The futures ladder's hot keys: the dispatch of a hot key's command, the prefill of the order bar,
// the hot key's order built, checked and sent through the same road as the mouse's orders, the
// window actions the ladder handles itself, and the hot-key buttons with their saved form.
#include <QLocale>
#include <QStringList>
#include <QWidget>

#include "app/frames/ModalDialog.h"
#include "controls/GridCtrl.h"
#include "controls/HotKeyOrderBuilder.h"
#include "controls/HotButtonSlots.h"
#include "controls/JuxButton.h"
#include "app/frames/WindowManager.h"
#include "app/settings/SettingsStore.h"
#include "core/cache/BaseCache.h"
#include "core/cache/QuoteInfo.h"
#include "core/global/DisplayTexts.h"
#include "core/global/HotKeyTable.h"
#include "core/global/OrderEntryOps.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/OrderRecordOps.h"
#include "core/global/SharedObjects.h"
#include "core/global/StationRights.h"
#include "core/orders/OrderChecker.h"
#include "platform/IniFile.h"
#include "platform/ResFormat.h"
#include "platform/Resources.h"
#include "platformgui/MessageBox.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/framework/ProtocolEnums.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "platform/UserNumber.h"
#include "protocol/texts/Formatting.h"
#include "protocol/texts/OrderTexts.h"
#include "protocol/texts/SmallUtils.h"
#include "windows/futures/DomeDlgsIds.h"
#include "windows/futures/DomeFrame.h"
#include "windows/futures/DomePriceWords.h"
#include "windows/futures/DomeView.h"
#include "windows/futures/DomeWindowIds.h"

using namespace DomeDlgsIds;

namespace {
// Callers ask this before DhkIsDefault: a "Current" field leaves its box alone on a prefill and
// takes the box's text when an order is built.
bool DhkIsCurrent(const QString& text)
{
    return CHotKeyRow::IsCurrentWord(text);
}

// An empty or blank field counts as default, so a row that leaves its destination blank gets the
// default route rather than an empty one.
bool DhkIsDefault(const QString& text)
{
    return text.trimmed().isEmpty() || CHotKeyRow::IsDefaultWord(text);
}

// Codes 3 and 4 carry a limit beside the stop. Code 0 and unknown codes give an empty text, which
// clears the price type box when it goes through DhkSelectText.
QString DhkTypeText(int priceType)
{
    switch (priceType) {
    case 1: return QStringLiteral("STP");
    case 2: return QStringLiteral("S-STP");
    case 3: return QStringLiteral("STP LMT");
    case 4: return QStringLiteral("S-STP LMT");
    case 5: return QStringLiteral("T-STP");
    default: return QString();
    }
}

// A hot key's currency word; "Default" where the station offers no choice of currency.
QString DhkCurrencyWord(const CHotKeyRow& row)
{
    // The result feeds the same "Current" and "Default" tests as the other fields. Without the
    // station's currency bit the row's own word is ignored, so a currency saved in the row has no
    // effect there.
    return (StationRights().m_stationCfg.m_features[1] & 0x8000) != 0 ? row.Currency.trimmed()
                                                                      : QStringLiteral("Default");
}

// Selects the entry that matches the whole text. An empty or unlisted text clears the selection
// instead of leaving the old one, and false lets the caller fall back, as the account does by
// writing its text into the box.
bool DhkSelectText(CComboBox& box, const QString& text)
{
    const int at = text.isEmpty() ? -1 : box.FindStringExact(-1, text);
    box.SetCurSel(at);
    return at >= 0;
}
} // namespace

// ------------------------------------------------------------------------------- dispatch

void CDomeView::OnHotKey(UINT id)
{
    // One table row answers to two command ids: the plain one only fills the order bar, the one
    // shifted by OffsetCommand sends the order. The shift is taken off again because FindRow is
    // asked with the plain id.
    const CHotKeyTable& table = GlobalHotKeyTable();
    if (table.IsHotKeyCommand(id))
        RunPrefillHotKey(id);
    else if (table.IsOffsetHotKeyCommand(id))
        RunOrderHotKey(id - CHotKeyTable::OffsetCommand);
}

// A button stores the plain id; the row's mode decides here whether the press fills or sends, and
// the result takes the same road as a key press.
void CDomeView::RunHotKeyButton(int entry)
{
    if (entry < 0 || entry >= HotKeyButtonCount) return;
    const CHotKeyTable& table = GlobalHotKeyTable();
    UINT id = m_hkButtons[size_t(entry)].id;
    // An id of 0 marks an empty slot. A slot whose row is no longer in the table does nothing
    // either.
    const CHotKeyRow* row = id ? table.FindRow(id) : nullptr;
    if (!row) return;
    // Load-and-go rows send whatever the table's setting, and the two load modes never do. Rows of
    // another mode follow the table's m_hotKeyMode, where 1 means send.
    if (row->Mode == CHotKeyRow::ModeLoadAndGo ||
        (row->Mode != CHotKeyRow::ModeLoad && row->Mode != CHotKeyRow::ModeLoadOnly && table.m_hotKeyMode == 1))
        id += CHotKeyTable::OffsetCommand;
    OnHotKey(id);
}

// Shared gate of the prefill and order paths. Null means there is nothing left for the caller to
// do: the row is missing, was a window action already run here, is of another type, or is an algo
// row refused with a message.
const CHotKeyRow* CDomeView::OrderHotKeyRow(UINT id)
{
    // Stored before the lookup because RunWindowHotKey, PrefillFromHotKey and SendHotKeyOrder find
    // their row through this id, the last two possibly after a symbol load. It is kept in 16 bits,
    // so ids must fit them.
    m_nPendingHotKey = quint16(id);
    const CHotKeyRow* row = GlobalHotKeyTable().FindRow(id);
    if (!row || !m_frame) return nullptr;
    if (row->Type == CHotKeyRow::TypeSpecial) {
        RunWindowHotKey();
        return nullptr;
    }
    if (row->Type != CHotKeyRow::TypeOrder) return nullptr;
    if (row->IsAlgo) {
        ShowMessageBox(m_frame, LoadResString(IdsDhkAlgo), LoadResString(IdsDhkInvalidCaption), MB_ICONWARNING);
        return nullptr;
    }
    return row;
}

void CDomeView::RunPrefillHotKey(UINT id)
{
    const CHotKeyRow* row = OrderHotKeyRow(id);
    if (!row) return;
    const QString symbol = row->Symbol.trimmed().toUpper();
    // The symbol is trimmed and upper-cased before the comparison, so a row with "esz5" does not
    // reload a window that shows "ESZ5".
    if (!DhkIsCurrent(row->Symbol) && symbol != m_frame->Symbol()) {
        // The flag is set before the load starts, so RunPendingHotKey finds it however soon the
        // load leads there.
        m_bPrefillPending = true;
        m_frame->LoadSymbol(symbol, false, true);
        // A row without a symbol has LoadSymbol take the symbol box's text, and the prefill goes
        // on at once instead of waiting.
        if (!symbol.isEmpty()) return;
    }
    // Cleared because the fill happens now; a flag left from an earlier press would make
    // RunPendingHotKey fill the bar a second time.
    m_bPrefillPending = false;
    PrefillFromHotKey();
}

void CDomeView::RunOrderHotKey(UINT id)
{
    // Further order keys are dropped while one waits for its symbol, so repeated presses during a
    // slow load do not add up to several orders. The test stands ahead of OrderHotKeyRow, which
    // replaces the pending row id.
    if (m_bOrderPending) return;
    const CHotKeyRow* row = OrderHotKeyRow(id);
    if (!row) return;
    const QString symbol = row->Symbol.trimmed().toUpper();
    if (!DhkIsCurrent(row->Symbol) && symbol != m_frame->Symbol()) {
        // The order is not built yet: its quote, listing exchange and position belong to the new
        // symbol, so it waits for RunPendingHotKey.
        m_bOrderPending = true;
        m_frame->LoadSymbol(symbol, false, true);
        return;
    }
    SendHotKeyOrder();
}

void CDomeView::RunPendingHotKey()
{
    // A waiting order goes before a waiting prefill and cancels it, since both share the one
    // pending row id. The flags are cleared before the work starts because sending may open
    // message boxes, and a call arriving meanwhile must not send the order again.
    if (m_bOrderPending) {
        m_bOrderPending = false;
        m_bPrefillPending = false;
        SendHotKeyOrder();
    } else if (m_bPrefillPending) {
        m_bPrefillPending = false;
        PrefillFromHotKey();
    }
}

// ------------------------------------------------------------------------------- orders

namespace {
// The side an action code gives: buy, sell, or against the position for the closing codes.
char DhkSide(int action, int position)
{
    if (action == 1) return 'B';
    if (action == 2) return 'S';
    // The closing codes trade against the position: +5 gives a sell, -5 a buy. A flat position
    // gives no side.
    if (action == 7 || action == 8 || action == 64) return position > 0 ? 'S' : position < 0 ? 'B' : 0;
    return 0;
}

// The quantity of a hot key; fromBox: the quantity box's number (code -3), defQty: the ladder's default.
int DhkQuantity(const CHotKeyRow& row, int position, bool roundUp, int fromBox, int defQty)
{
    // Only the size counts here; the direction is DhkSide's part. The closing actions 7, 8 and 64
    // take their share of the position and override the row's own quantity, so with position -6
    // action 7 gives 6. A flat position gives 0, which ValidateHotKeyOrder refuses.
    const int size = position < 0 ? -position : position;
    if (row.Action == 7) return size;
    if (row.Action == 8) return COrderEntryWindowOps::HalfQuantity(size, roundUp);
    if (row.Action == 64) return COrderEntryWindowOps::QuarterQuantity(size, roundUp);
    switch (row.Quantity) {
    case CHotKeyRow::QtyOpenPos: return size;
    case CHotKeyRow::QtyCurrent: return fromBox;
    case CHotKeyRow::QtyHalfPos: return COrderEntryWindowOps::HalfQuantity(size, roundUp);
    case CHotKeyRow::QtyQuarterPos: return COrderEntryWindowOps::QuarterQuantity(size, roundUp);
    // A positive value is the quantity itself; the codes not named above fall back to the ladder's
    // default.
    default: return row.Quantity > 0 ? row.Quantity : defQty;
    }
}

// A price word or number with its offset kept apart, so that a relative price can be shown as
// words or computed against the quote later. typeCode uses the codes of DhkTypeText, 0 being no
// stop type.
struct DhkPrice {
    QString text;
    double offset = 0;
    int typeCode = 0;
};

// The default price of a side before or after the open ([OES-General] PriceDef and its keys).
DhkPrice DhkDefaultPrice(bool buy, const CQuoteItem* quote)
{
    const CSettingsStore& s = CSettingsStore::CurrentOrDefaults();
    // Without a quote, or while the open price is still 0, the settings for before the open apply.
    const bool preOpen = !quote || quote->m_OpenPrice == 0;
    DhkPrice p;
    if (buy) {
        p.text = preOpen ? s.m_BuyPricePre : s.m_BuyPrice;
        p.offset = preOpen ? s.m_BuyIncPre : s.m_BuyInc;
        p.typeCode = preOpen ? s.m_BuyStpPre : s.m_BuyStp;
    } else {
        p.text = preOpen ? s.m_SellPricePre : s.m_SellPrice;
        p.offset = preOpen ? s.m_SellIncPre : s.m_SellInc;
        p.typeCode = preOpen ? s.m_SellStpPre : s.m_SellStp;
    }
    return p;
}

// A row's price over the price box's text ("Current", "(Current)", a default, or its own).
DhkPrice DhkRowPrice(const CHotKeyRow& row, const QString& box, bool buy, const CQuoteItem* quote)
{
    DhkPrice p;
    p.typeCode = row.PriceType;
    // The box supplies both the price and the offset here; the row's own offset is not added.
    if (DhkIsCurrent(row.Price)) {
        ParsePriceOffset(box, p.text, p.offset);
    } else if (row.Price.contains(QLatin1String("(Current)"))) {
        // The box holds a price word, so the two offsets add up: 0.50 in the box and 0.25 in the
        // row give 0.75.
        if (box.startsWith(QLatin1Char('('))) {
            ParsePriceOffset(box, p.text, p.offset);
            p.offset += row.PriceOffset;
        } else if (double shown = 0; IsNumericPriceText(box) && UserNumber::Read(box, shown)) {
            // The box shows the price in the user's separator (or '.').
            p.text = FormatDoubleGrouped(shown + row.PriceOffset, false);
        } else {
            // Text that is neither a price word nor a readable number passes through unchanged,
            // without the row's offset.
            p.text = box;
        }
    } else if (DhkIsDefault(row.Price)) {
        // With default prices switched off the text stays empty and only the row's price type is
        // returned; PrefillFromHotKey tests the same setting to keep the price box as it is.
        if (CSettingsStore::CurrentOrDefaults().m_PriceDef) {
            const DhkPrice d = DhkDefaultPrice(buy, quote);
            p.text = d.text;
            p.offset = d.offset;
            // The row's own type wins. From the settings only the types 1 and 2 are taken over;
            // another code there counts as 0.
            if (p.typeCode == 0) p.typeCode = d.typeCode == 1 || d.typeCode == 2 ? d.typeCode : 0;
        }
    } else {
        // A price word as the editor showed it is the order's word.
        p.text = DomePriceWords::ToOrderText(row.Price.trimmed());
        p.offset = row.PriceOffset;
    }
    return p;
}
} // namespace

// Fills the order bar from the pending row and sends nothing. The destination comes first because
// the default currency, time in force and account all depend on it, and the account comes before
// side and quantity because those may depend on its position.
void CDomeView::PrefillFromHotKey()
{
    const CHotKeyRow* row = GlobalHotKeyTable().FindRow(m_nPendingHotKey);
    if (!row || !m_frame) return;
    const CQuoteInfo* quote = QuoteItem();
    if (!DhkIsCurrent(row->Destination)) {
        const QString dest = DhkIsDefault(row->Destination)
                                 ? OrderEntryWindowOps().GetListingExchangeRoute(nullptr, 'F')
                                 : row->Destination.trimmed();
        DhkSelectText(m_dest, dest);
    }
    // Read back from the box, so that the defaults below follow the destination really shown, also
    // when the row leaves it alone or names one not in the list.
    const QString dest = m_dest.GetWindowText().trimmed();
    if (const QString currency = DhkCurrencyWord(*row); !DhkIsCurrent(currency))
        DhkSelectText(m_currency, DhkIsDefault(currency) ? OrderEntryWindowOps().GetOrderCurrency(quote, dest, 'F')
                                                         : currency);
    if (!DhkIsCurrent(row->Tif))
        DhkSelectText(m_tif, ShownTif(DhkIsDefault(row->Tif) ? OrderEntryOps().GetDestinationTif(dest, 'F')
                                                             : row->Tif.trimmed()));
    if (!DhkIsCurrent(row->Account)) {
        const QString account =
            DhkIsDefault(row->Account) ? OrderEntryOps().GetDestAccount(dest, 'F') : row->Account.trimmed();
        if (!DhkSelectText(m_account, account)) m_account.SetWindowText(account);
        // Brings m_nPosition to the new account before it is read below. Both flags are false so
        // that this does not count as a change that resets the quantity.
        m_frame->UpdatePosition(account, false, false);
    }
    const int position = m_frame->m_nPosition;
    const char side = DhkSide(row->Action, position);
    // The focus moves to the button of the row's side, and the trader still has to press it. With
    // no side, as when closing a flat position, the focus stays where it was.
    if (side == 'B') GetDlgItem(DomeWindowIds::IdcDomeBuy)->SetFocus();
    if (side == 'S') GetDlgItem(DomeWindowIds::IdcDomeSell)->SetFocus();
    if (row->Quantity != CHotKeyRow::QtyCurrent) {
        const int box = CQtyEdit::ParseUserQty(m_qty.GetWindowText());
        // A quantity code not listed here leaves the box untouched instead of putting the default
        // in it.
        const bool known = row->Action == 7 || row->Action == 8 || row->Action == 64 || row->Quantity > 0 ||
                           row->Quantity == CHotKeyRow::QtyOpenPos || row->Quantity == CHotKeyRow::QtyHalfPos ||
                           row->Quantity == CHotKeyRow::QtyQuarterPos || row->Quantity == CHotKeyRow::QtyDefault;
        if (known)
            m_qty.SetWindowText(QString::number(
                DhkQuantity(*row, position, CSettingsStore::CurrentOrDefaults().m_RoundUp, box, DefaultQuantity())));
    }
    m_priceType.SetCurSel(-1);
    const bool buy = side == 'B' || (side == 0 && row->Action == 1);
    const DhkPrice price =
        DhkRowPrice(*row, DomePriceWords::ToOrderText(m_price.GetWindowText().trimmed()), buy, quote);
    // This case is set apart because DhkRowPrice returns an empty text for it, which would
    // otherwise wipe the price box.
    if (!DhkIsCurrent(row->Price) && !row->Price.contains(QLatin1String("(Current)")) && DhkIsDefault(row->Price) &&
        !CSettingsStore::CurrentOrDefaults().m_PriceDef) {
        // no default prices: the price box stays
    } else if (!DhkIsCurrent(row->Price)) {
        // A price word, or a price with an offset, is written out with the offset; a plain number
        // goes in as it is.
        QString text = price.text.startsWith(QLatin1Char('(')) || price.offset != 0
                           ? FormatPriceOffset(price.text, price.offset)
                           : price.text;
        if (CSettingsStore::CurrentOrDefaults().m_PriceAsNum && text.startsWith(QLatin1Char('(')) && quote) {
            // A result of 0 or less means no usable price could be computed from the quote, and
            // the words stay in the box.
            const double value = OrderRecordOps::ComputeRelativePrice(price.text, price.offset, quote);
            if (value > 0) text = FormatPriceDecimals(value, m_ladder.Decimals(), false, false);
        }
        m_price.SetWindowText(ShownPriceWords(text));
    }
    DhkSelectText(m_priceType, ShownPriceWords(DhkTypeText(price.typeCode)));
    // Only the types 3 to 5 fill the stop limit box: the two stop limits and T-STP.
    if (row->PriceType >= 3 && row->PriceType <= 5 && !DhkIsCurrent(row->StopPrice)) {
        QString stop = FormatPriceOffset(row->StopPrice.trimmed(), row->StopOffset);
        if (CSettingsStore::CurrentOrDefaults().m_PriceAsNum && quote) {
            const double value = OrderRecordOps::ComputeRelativePrice(row->StopPrice.trimmed(), row->StopOffset, quote);
            if (value > 0) stop = FormatPriceDecimals(value, m_ladder.Decimals(), false, false);
        }
        m_stopLimit.SetWindowText(ShownPriceWords(stop));
    }
    // Comes last so that the bar's states follow the boxes as they are now filled.
    UpdateOrderBarStates();
}

void CDomeView::SendHotKeyOrder()
{
    const CHotKeyRow* found = GlobalHotKeyTable().FindRow(m_nPendingHotKey);
    if (!found || !m_frame) return;
    // A copy, because the message boxes below let other events run, and a pointer into the table
    // might not outlive a change of the hot keys.
    const CHotKeyRow row = *found;
    const CSettingsStore& s = CSettingsStore::CurrentOrDefaults();
    // Repeats need the station's right; without it, or with a count of 0, the order goes once.
    int repeats = (StationRights().m_stationCfg.m_features[0] & (1u << 25)) ? std::max(row.RepeatCount, 1) : 1;
    if (repeats > 1 && s.m_HkRepeatBox &&
        ShowMessageBox(m_frame, ResFormat(LoadResString(IdsDhkRepeatAsk), repeats), LoadResString(IdsDhkRepeatCaption),
                       MB_ICONQUESTION | MB_YESNO) != IDYES)
        return;
    bool sent = false;
    // Each pass builds its order afresh from the quote, the boxes and the position at that moment.
    // A failed check or a declined confirmation ends the loop, but the orders of earlier passes
    // stay sent.
    for (int r = 0; r < repeats; ++r) {
        CQuoteInfo* quote = QuoteItem();
        COrderMsg order;
        order.AddMsgReason(MsgReasons::Create);
        order.m_Instrument = 'F';
        order.m_Source = 'C';
        order.m_Sym = m_frame->Symbol();
        order.m_ListingExch = quote ? quote->m_ListingExch : 0;
        // The destination is settled first, since the default account, time in force and currency
        // are looked up by it. The order bar's boxes are only read here, never filled.
        order.m_Dest = DhkIsCurrent(row.Destination)   ? m_dest.GetWindowText().trimmed()
                       : DhkIsDefault(row.Destination) ? OrderEntryWindowOps().GetListingExchangeRoute(nullptr, 'F')
                                                       : row.Destination.trimmed();
        order.m_Acct = DhkIsCurrent(row.Account)   ? GetAccountText()
                       : DhkIsDefault(row.Account) ? OrderEntryOps().GetDestAccount(order.m_Dest, 'F')
                                                   : row.Account.trimmed();
        // The side and quantity of a closing key come from m_nPosition, so it must be that of the
        // order's account, which need not be the one in the box.
        m_frame->UpdatePosition(order.m_Acct, false, false);
        // The box shows a display form, which TifCodeOfShown turns back; the row's own word and
        // the default go to ParseTifText as they are.
        const QString tif = DhkIsCurrent(row.Tif)   ? TifCodeOfShown(m_tif.GetWindowText())
                            : DhkIsDefault(row.Tif) ? OrderEntryOps().GetDestinationTif(order.m_Dest, 'F')
                                                    : row.Tif.trimmed();
        order.m_Tif = char(ParseTifText(tif));
        const QString currency = DhkCurrencyWord(row);
        order.m_Currency = DhkIsCurrent(currency)   ? m_currency.GetWindowText().trimmed()
                           : DhkIsDefault(currency) ? OrderEntryWindowOps().GetOrderCurrency(quote, order.m_Dest, 'F')
                                                    : currency;
        // A broker is set only when the row names one; "Current", "Default" and blank leave the
        // field as the new message has it.
        if (!DhkIsCurrent(row.Preference) && !DhkIsDefault(row.Preference))
            order.m_ExecBroker = row.Preference.trimmed();
        OrderEntryOps().GetAccountCommName(order.m_Acct, order.m_CommName);
        const int position = m_frame->m_nPosition;
        order.m_Side = DhkSide(row.Action, position);
        order.m_Qty = DhkQuantity(row, position, s.m_RoundUp,
                                  CQtyEdit::ParseUserQty(m_qty.GetWindowText()), DefaultQuantity());
        // The side has to be known by now, because a default price differs between buy and sell.
        const DhkPrice price = DhkRowPrice(row, DomePriceWords::ToOrderText(m_price.GetWindowText().trimmed()),
                                           order.m_Side == 'B', quote);
        const QString typeText = DhkTypeText(price.typeCode);
        // The type's letter goes in front of the instructions already there; the trim leaves the
        // bare letter when there are none.
        if (const char letter = COrderEntryWindowOps::PriceTypeLetter(price.typeCode))
            order.m_ExecInst = (QChar(QLatin1Char(letter)) + QLatin1Char(' ') + order.m_ExecInst).trimmed();
        double stopLimit = 0;
        if (!row.StopPrice.trimmed().isEmpty() || DhkIsCurrent(row.StopPrice)) {
            QString stopBase = row.StopPrice.trimmed();
            double stopOffset = row.StopOffset;
            // For "Current" the stop limit box replaces the row's base and offset alike. A row
            // without a stop price skips this block and passes 0.
            if (DhkIsCurrent(stopBase)) ParsePriceOffset(m_stopLimit.GetWindowText().trimmed(), stopBase, stopOffset);
            stopLimit = OrderRecordOps::ComputeRelativePrice(stopBase, stopOffset, quote);
        }
        OrderEntryWindowOps().GetOrderChecker().SetOrderPriceType(order, FormatPriceOffset(price.text, price.offset),
                                                                  typeText, stopLimit, quote);
        CHotKeyOrderBuilder::SetDisplayQuantity(order, row);
        CHotKeyOrderBuilder::MarkAutoTrailingStop(order, &s);
        // Comes after the price type is set, because the checks read the order's price type, limit
        // and stop price.
        if (!ValidateHotKeyOrder(order)) break;
        if (!ConfirmAndSend(order, quote)) break;
        sent = true;
    }
    if (sent) AfterSend();
}

// Stops at the first failure and names the box concerned, so the order of the checks decides which
// message the trader sees when several fields are wrong.
bool CDomeView::ValidateHotKeyOrder(const COrderMsg& order)
{
    CWnd* dest = &m_dest;
    CWnd* account = &m_account;
    // Also catches a closing key on a flat position, whose quantity comes out as 0.
    if (order.m_Qty <= 0) return ShowInputError(IdsDhkInvalidQty, &m_qty);
    if (order.m_Sym.trimmed().isEmpty()) return ShowInputError(IdsDhkNoSymbol, &m_symbol);
    if (order.m_Dest.isEmpty()) return ShowInputError(IdsDhkNoDest, dest);
    if (order.m_Acct.isEmpty()) return ShowInputError(IdsDhkNoAccount, account);
    const auto& accounts = GlobalCache().m_accounts;
    if (accounts.find(order.m_Acct) == accounts.end()) return ShowInputError(IdsDhkAccountNotValid, account);
    // Covers a time in force that is missing as well as one that came out as '?'.
    if (order.m_Tif == 0 || order.m_Tif == '?') return ShowInputError(IdsDhkNoTif, &m_tif);
    if (order.m_Side == 0 || GetSideName(char16_t(order.m_Side)) == QLatin1String("???"))
        return ShowInputError(IdsDhkNoSide, GetDlgItem(DomeWindowIds::IdcDomeBuy));
    // This destination skips the price checks below; quantity, account, time in force and side are
    // still required.
    if (order.m_Dest == QLatin1String("SWIPE")) return true;
    // Prices are doubles, so anything under 1e-10 counts as no price, instead of a comparison with
    // exactly 0.
    if (order.m_PriceType == PriceTypes::Lmt && order.m_LmtPrice < 1e-10)
        return ShowInputError(IdsDhkInvalidLimit, &m_price.GetEdit());
    if (order.m_PriceType == PriceTypes::LmtStp && order.m_StpPrice < 1e-10)
        return ShowInputError(IdsDhkInvalidStop, &m_price.GetEdit());
    if (order.m_PriceType == 0) return ShowInputError(IdsDhkUnknownPrice, &m_price.GetEdit());
    return true;
}

// ------------------------------------------------------------------------------- window actions

void CDomeView::RunWindowHotKey()
{
    // Relies on OrderHotKeyRow having just stored the id. These actions work on the symbol shown,
    // and unlike order keys they do not load the row's symbol first.
    const CHotKeyRow* row = GlobalHotKeyTable().FindRow(m_nPendingHotKey);
    if (!row || !m_frame) return;
    const CSettingsStore& s = CSettingsStore::CurrentOrDefaults();
    const QString symbol = m_frame->Symbol();
    switch (row->Action) {
    case 9: GlobalCache().CancelLastOrder(symbol, 'F', m_frame, s.m_CxlSeqLifo); break;
    case 22:
    case 66: CancelAllOrders(); break;
    case 23: CancelBuyOrders(); break;
    case 24: CancelSellOrders(); break;
    case 25: CancelShortOrders(); break;
    case 26: CancelSellShortOrders(); break;
    case 54: CancelBestOrders(); break;
    case 55: CancelBestBuyOrders(); break;
    case 56: CancelBestSellOrders(); break;
    case 27:
        // Linking needs a group above 0; in an unlinked window this key and the two linking
        // actions below do nothing.
        if (CWindowManager* manager = CWindowManager::Get(); manager && m_frame->GetLinkGroup() > 0)
            manager->BroadcastLinkedSymbol(symbol, QString(), m_frame->GetLinkGroup(), nullptr, m_frame);
        break;
    case 30:
        if (CWindowManager* manager = CWindowManager::Get(); manager && m_frame->GetLinkGroup() > 0)
            manager->SwitchToFocusWindow(nullptr, m_frame, symbol);
        break;
    case 33:
        if (CWindowManager* manager = CWindowManager::Get(); manager && m_frame->GetLinkGroup() > 0)
            manager->ActivateNextOrderWindow(m_frame->GetLinkGroup(), nullptr, m_frame);
        break;
    case 62:
        m_bAggregateBook = !m_bAggregateBook;
        // Only marks the book as changed; the frame's 250 ms tick does the redraw.
        m_frame->m_bBookChanged = true;
        break;
    case 48:
    case 49: m_qty.Step(row->Action == 48 ? 1 : -1, 0, DefaultQuantity()); break;
    case 50:
    case 51: m_price.GetEdit().Step(row->Action == 50 ? 1 : -1, true, false, false); break;
    case 52:
    case 53: {
        const int count = m_dest.GetCount();
        if (count <= 0) break;
        const int at = m_dest.GetCurSel();
        // Both directions wrap round. With three entries, next from index 2 gives 0 and previous
        // from 0 gives 2; with nothing selected (-1) next gives the first entry and previous the
        // last.
        m_dest.SetCurSel(row->Action == 52 ? (at + 1) % count : (at <= 0 ? count - 1 : at - 1));
        // SetCurSel does not notify the parent, so the selection change is sent by hand and the
        // window reacts as to a choice by mouse.
        SendMessage(WM_COMMAND, MAKEWPARAM(DomeWindowIds::IdcDomeDest, CBN_SELCHANGE), 0);
        break;
    }
    case 63:
        // The question is asked only when the setting wants it, and No is the default button, so a
        // stray Return cancels nothing.
        if (s.m_MultiCxlConfirm &&
            ShowMessageBox(m_frame, ResFormat(LoadResString(IdsDhkOutsideAsk), symbol),
                           LoadResString(IdsDhkOutsideCaption), MB_ICONQUESTION | MB_YESNO | MB_DEFBUTTON2) != IDYES)
            break;
        GlobalCache().CancelWorstPricedOrders(symbol, 'F');
        break;
    // Actions the ladder does not handle itself go to the handler shared by the order entry
    // windows.
    default: OrderEntryWindowOps().RunHotKeyAction(row->Action, m_frame); break;
    }
}

// ------------------------------------------------------------------------------- buttons

QString CDomeView::FormatHotKeyButtons(const CHkButtonBarDlg::Slots& entries)
{
    // Format and Parse must use the same slot count, so that a saved text reads back into the same
    // slots.
    return HotButtonSlots::Format(entries, HotKeyButtonCount);
}

CHkButtonBarDlg::Slots CDomeView::ParseHotKeyButtons(const QString& text)
{
    return HotButtonSlots::Parse(text, HotKeyButtonCount);
}

void CDomeView::LoadHotKeyButtons(const QString& section, const QString& file)
{
    m_hkButtons = ParseHotKeyButtons(Ini::ReadString(section, QStringLiteral("HkButtons"), QString(), file));
    LayoutHotKeyButtons();
}

void CDomeView::SaveHotKeyButtons(const QString& section, const QString& file) const
{
    Ini::WriteString(section, QStringLiteral("HkButtons"), FormatHotKeyButtons(m_hkButtons), file);
}

namespace {
// The buttons are made in code (as the ladder grid is), with ids of the family's range no template uses.
constexpr UINT kDhkButtonIds[CDomeView::HotKeyButtonCount] = {51702, 51703, 51704, 51705, 51706, 51707,
                                                              51708, 51709, 51756, 51757, 51758, 51759};
} // namespace

int CDomeView::HotKeyButtonRows() const
{
    // Counts up to the last used slot, not the number of used ones, so gaps keep their place. If a
    // row held six, a single key in slot 7 would give 7 / 6 + 1 = 2 rows.
    int last = -1;
    for (int i = 0; i < HotKeyButtonCount; ++i)
        if (m_hkButtons[size_t(i)].id) last = i;
    return last < 0 ? 0 : last / HotKeyButtonsPerRow + 1;
}

void CDomeView::LayoutHotKeyButtons()
{
    // Slots can be loaded before the window exists; the buttons are then left for a later call.
    if (!GetWidget()) return;
    // The buttons are made once and reused. If one cannot be created, the loop gives up, and a
    // later call goes on from the first one missing.
    while (m_hotKeyButtons.size() < size_t(HotKeyButtonCount)) {
        const int entry = int(m_hotKeyButtons.size());
        auto* button = new CJuxButton;
        // Once created, the button is freed along with its window; only when Create fails does it
        // have to be deleted here.
        button->SetAutoDelete(true);
        if (!button->Create(QString(), WS_CHILD | BS_PUSHBUTTON, QRect(), this, int(kDhkButtonIds[entry]))) {
            delete button;
            return;
        }
        // The command is bound to the slot number, not to the hot key, so a slot given another key
        // later needs no new mapping.
        MapCommand(kDhkButtonIds[entry], [this, entry] { RunHotKeyButton(entry); });
        m_hotKeyButtons.push_back(button);
    }
    const CHotKeyTable& table = GlobalHotKeyTable();
    for (int i = 0; i < HotKeyButtonCount; ++i) {
        auto* button = static_cast<CJuxButton*>(m_hotKeyButtons[size_t(i)]);
        const auto& entry = m_hkButtons[size_t(i)];
        const CHotKeyRow* row = entry.id ? table.FindRow(entry.id) : nullptr;
        button->SetWindowText(row ? row->Name : QString());
        button->m_crFace = entry.back;
        button->m_crText = entry.text;
        // Visibility follows the slot, not the row: a slot whose row is gone stays visible without
        // a caption, and pressing it does nothing.
        button->ShowWindow(entry.id ? SW_SHOW : SW_HIDE);
        button->Invalidate();
    }
    // The number of button rows may have changed, which moves the other controls too.
    LayoutControls();
}

void CDomeView::PlaceHotKeyButtons(const QRect& strip)
{
    const int rows = HotKeyButtonRows();
    // Leaves before the division by rows when no slot is used, and while the buttons are not all
    // made.
    if (rows == 0 || m_hotKeyButtons.size() < size_t(HotKeyButtonCount)) return;
    const int width = strip.width() / HotKeyButtonsPerRow;
    // Whole-number division: a strip 41 high with two rows gives 20 each, and the odd pixel stays
    // empty at the bottom. Each button is drawn one pixel smaller than its cell, which leaves a
    // gap between neighbours.
    const int height = strip.height() / rows;
    for (int i = 0; i < HotKeyButtonCount; ++i) {
        const int r = i / HotKeyButtonsPerRow, c = i % HotKeyButtonsPerRow;
        if (QWidget* w = m_hotKeyButtons[size_t(i)]->GetWidget())
            w->setGeometry(strip.left() + c * width, strip.top() + r * height, width - 1, height - 1);
    }
}

void CDomeView::OnHotButtonSetup()
{
    CHkButtonBarDlg dlg(m_frame);
    // The dialog works on a copy, so anything but OK leaves the slots as they were.
    dlg.m_slots = m_hkButtons;
    // m_runHkSetup, when set, takes the place of the modal dialog and returns its result.
    if ((m_runHkSetup ? m_runHkSetup(dlg) : int(DoModalDialog(dlg))) != IDOK) return;
    m_hkButtons = dlg.m_slots;
    // The settings hold the slots as text, which has to be kept in step with m_hkButtons.
    m_settings.m_strHkButtons = FormatHotKeyButtons(m_hkButtons);
    LayoutHotKeyButtons();
}
