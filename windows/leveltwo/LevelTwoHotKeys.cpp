// The Level II view's hot keys: order rows loaded into the ticket or sent at once, and the
// window's special actions.
#include "windows/leveltwo/LevelTwoView.h"

#include <cstdlib>

#include "app/frames/ModalDialog.h"
#include "app/frames/WindowManager.h"
#include "app/settings/SettingsStore.h"
#include "controls/HotKeyOrderBuilder.h"
#include "controls/OrderConfirmDlg.h"
#include "core/cache/BaseCache.h"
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
#include "protocol/orders/OrderMsgs.h"
#include "protocol/texts/Formatting.h"
#include "protocol/texts/OrderTexts.h"
#include "protocol/texts/SmallUtils.h"
#include "windows/leveltwo/L2OpenOrdersBar.h"
#include "windows/leveltwo/L2OrderEntryBar.h"
#include "windows/leveltwo/L2TradingIds.h"
#include "windows/leveltwo/L2LevelOneBar.h"
#include "windows/leveltwo/LevelTwoFrame.h"

using namespace L2TradingIds;

namespace {
// Side codes of a row that are not plain sides.
enum L2HkSideCodes : int { L2HkCloseAll = 7, L2HkCloseHalf = 8, L2HkCloseQuarter = 64, L2HkSideHighlighted = 65 };
// This id is tested before the hot key table's own ranges. Special action 18 of a table row leads
// to the same OpenOrderAttributes call.
constexpr int kL2HkAttributesCommand = 18;

// Callers that accept both words must test this one before L2HkIsDefault, or keep the two apart,
// because "current" leaves a ticket field alone while "default" looks a value up.
bool L2HkIsCurrent(const QString& text)
{
    return CHotKeyRow::IsCurrentWord(text);
}

// A blank cell counts as default, so a row that leaves its destination, account, time in force or
// currency empty gets the looked-up value.
bool L2HkIsDefault(const QString& text)
{
    return text.trimmed().isEmpty() || CHotKeyRow::IsDefaultWord(text);
}

// The match is case-sensitive once the ends are trimmed, so "[best]" would be taken as a plain
// name.
bool L2HkIsBest(const QString& text)
{
    return text.trimmed() == QLatin1String("[Best]");
}

// Empty text goes back to the first entry, or to no selection when the list is empty. Text that
// the list does not hold changes nothing, so the earlier selection stays.
void L2HkSelectExact(CComboBox& combo, const QString& text)
{
    if (text.isEmpty()) {
        combo.SetCurSel(combo.GetCount() > 0 ? 0 : -1);
        return;
    }
    if (const int index = combo.FindStringExact(-1, text); index >= 0) combo.SetCurSel(index);
}
} // namespace

// ------------------------------------------------------------------------------- commands

bool CLevelTwoView::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The id decides between loading and sending: a plain hot key id fills the ticket through
    // RunHotKey, and the same id raised by OffsetCommand sends the order. Taking the offset off
    // again gives the id that FindRow knows. The base class receives the command in each case.
    const UINT id = LOWORD(wParam);
    const CHotKeyTable& table = GlobalHotKeyTable();
    if (id == kL2HkAttributesCommand)
        OpenOrderAttributes();
    else if (table.IsHotKeyCommand(id))
        RunHotKey(id);
    else if (table.IsOffsetHotKeyCommand(id))
        OnHotKeyOrderCommand(id - CHotKeyTable::OffsetCommand);
    return CView::OnCommand(wParam, lParam);
}

// Loads an order row into the ticket without sending it. A row for the symbol already shown loads
// at once; a row for another symbol first changes the symbol and leaves the loading for later.
void CLevelTwoView::RunHotKey(UINT id)
{
    // The id is kept in a member because LoadHotKeyOrder and RunSpecialHotKey take no argument and
    // look the row up again, possibly after a wait for the quote.
    m_nCurrentHotKey = quint16(id);
    const CHotKeyRow* row = GlobalHotKeyTable().FindRow(id);
    if (!row || !m_frame) return;
    if (row->Type == CHotKeyRow::TypeSpecial) {
        RunSpecialHotKey();
        return;
    }
    if (row->Type != CHotKeyRow::TypeOrder) return;
    // An algo row cannot be shown in the ticket; it goes out through OnHotKeyOrderCommand, given
    // the station right.
    if (row->IsAlgo) {
        ShowMessageBox(m_frame, LoadResString(IdsL2HkAlgoOnly), LoadResString(IdsL2HkInvalidCaption), MB_ICONWARNING);
        return;
    }
    const QString symbol = row->Symbol.trimmed().toUpper();
    if (L2HkIsCurrent(symbol) || symbol == OrderSymbol()) {
        LoadHotKeyOrder();
        return;
    }
    // The order is loaded once the new symbol's quote reply has come (the frame calls LoadHotKeyOrder).
    m_bHotKeyPending = true;
    // A blank symbol has no quote to wait for, so the row loads now and LoadHotKeyOrder takes the
    // pending flag back.
    if (symbol.isEmpty()) {
        LoadHotKeyOrder();
        return;
    }
    m_frame->LevelOneBar().SymbolBox().SetWindowText(symbol);
    ChangeSymbol(symbol);
}

// Fills the ticket from the current key's row. The steps depend on each other: the destination
// decides the default account, the account decides the position, and the position decides the side
// and quantity of a closing key. The price comes before the time in force, which it can change.
// Moving a step up would make it work with the previous order's values.
void CLevelTwoView::LoadHotKeyOrder()
{
    m_bHotKeyPending = false;
    const CHotKeyRow* row = GlobalHotKeyTable().FindRow(m_nCurrentHotKey);
    if (!row || !m_frame) return;
    COrderEntryDlgBar& bar = m_frame->OrderEntryBar();
    const CSettingsStore& oes = CSettingsStore::CurrentOrDefaults();
    // Value 3 is the one mode in which a repeated key steps the price and the selected side button
    // can supply the side.
    const bool mode3 = m_settings.m_nButtonHilite == 3;
    // The same key pressed again does not reload the ticket. In mode 3 it moves the price offset
    // by PriceInc, up for Buy and Buy to Cover and down otherwise: with an offset of 0.10 and an
    // increment of 0.05, a buy goes to 0.15 and a sell to 0.05. In other modes the press does
    // nothing, so the trader's edits stay.
    if (row == m_pLastHotKey) {
        if (!mode3) return;
        QString base;
        double offset = 0;
        ParsePriceOffset(bar.m_price.GetWindowText().trimmed(), base, offset);
        const bool up =
            bar.IsSideSelected(COrderEntryDlgBar::SideBuy) || bar.IsSideSelected(COrderEntryDlgBar::SideBuyCover);
        offset += up ? row->PriceInc : -row->PriceInc;
        QString text = FormatPriceOffset(base, offset);
        // With m_bPriceAsNum the field shows the figure worked out from the present quote instead
        // of a base and its offset.
        if (m_settings.m_bPriceAsNum && IsNumericPriceText(text))
            text = FormatDoubleGrouped(EvaluatePriceBase(base, offset, QuoteItem()), false);
        bar.m_price.SetWindowText(text);
        bar.m_price.GetEdit().SetFocus();
        return;
    }
    // A row without an increment has nothing to step, so it is not remembered and each press loads
    // it in full.
    m_pLastHotKey = row->PriceInc != 0 ? row : nullptr;
    const QString symbol = OrderSymbol();
    // The blank is filled first, so that TakeFieldValues finds a number in the quantity field. It
    // also comes before m_strDest is read below.
    if (bar.m_qty.GetWindowText().trimmed().isEmpty()) bar.m_qty.SetWindowText(QStringLiteral("0"));
    bar.TakeFieldValues();

    // The ticket's own destination stands for both the current word and [Best]. For [Best] it is a
    // starting value that SelectNextBestRow may replace further down.
    QString destination = bar.m_strDest;
    if (L2HkIsDefault(row->Destination))
        destination = GetDefaultDestination(symbol);
    else if (!L2HkIsCurrent(row->Destination) && !L2HkIsBest(row->Destination))
        destination = row->Destination.trimmed();
    if (!L2HkIsCurrent(row->Destination)) L2HkSelectExact(bar.m_dest, destination);

    if (L2HkIsDefault(row->Account)) {
        // The default account is looked up by destination, and with [Best] that destination is not
        // known until a book row has been picked, so the pair is refused.
        if (L2HkIsBest(row->Destination)) {
            ShowMessageBox(m_frame, LoadResString(IdsL2HkDefaultAccountBest),
                           LoadResString(IdsL2HkInvalidAccountCaption), MB_ICONWARNING);
            return;
        }
        bar.m_account.SetWindowText(GetDefaultAccount(symbol, destination));
    } else if (!L2HkIsCurrent(row->Account)) {
        bar.m_account.SetWindowText(row->Account.trimmed());
    }
    bar.SelectCommissionForAccount(QString());
    // The position that a closing side and quantity use is the account's.
    m_frame->SetOrderAccount(symbol, bar.m_account.GetWindowText().trimmed(), false);

    // Read after SetOrderAccount, so the figure belongs to the account just put in the ticket.
    const qint32 position = m_frame->m_nPositionQty;
    int button = -1;
    // A closing action takes its side from the sign of the position: 300 gives Sell, -200 gives
    // Buy and 0 gives Short. The highlighted action takes the first selected side in index order,
    // and in modes other than 3 finds none. An action not listed leaves the button at -1.
    switch (row->Action) {
    case 1: button = IdcL2OeBuy; break;
    case 2: button = IdcL2OeSell; break;
    case 3: button = IdcL2OeShort; break;
    case 6: button = IdcL2OeShortExempt; break;
    case 57: button = IdcL2OeBuyCover; break;
    case L2HkCloseAll:
    case L2HkCloseHalf:
    case L2HkCloseQuarter: button = position > 0 ? IdcL2OeSell : position < 0 ? IdcL2OeBuy : IdcL2OeShort; break;
    case L2HkSideHighlighted:
        for (int s = 0; s < COrderEntryDlgBar::SideCount && mode3; ++s)
            if (button < 0 && bar.IsSideSelected(COrderEntryDlgBar::SideIndex(s)))
                button = int(COrderEntryDlgBar::SideButtonId(COrderEntryDlgBar::SideIndex(s)));
        break;
    default: break;
    }
    // With no side found the text stays empty, and the default quantity and default price below
    // are asked for with that empty side.
    const int sideIndex = COrderEntryDlgBar::SideOfButton(UINT(button));
    const QString sideText =
        sideIndex >= 0 ? COrderEntryDlgBar::SideText(COrderEntryDlgBar::SideIndex(sideIndex)) : QString();
    // The highlighted action took its side from the bar, so the selection there is left as it
    // stands.
    if (row->Action != L2HkSideHighlighted) bar.SelectSide(button);

    QString bestPrice, bestDest = destination, bestPref;
    // One pick from the book can serve the price, the destination and the preference, so it is
    // made once if either cell says [Best]. A key that uses neither clears the book's mark, so
    // that an earlier key's pick does not linger.
    if (L2HkIsBest(row->Price) || L2HkIsBest(row->Destination)) {
        SelectNextBestRow(button == IdcL2OeBuy, symbol, row, bestPrice, bestDest, bestPref);
        if (L2HkIsBest(row->Destination)) L2HkSelectExact(bar.m_dest, bestDest);
    } else {
        m_book->ClearBestRow();
    }

    // QuantityOf turns the row and the position into a number, with m_RoundUp passed along for the
    // rounding. Its Default answer means that the number must come from the defaults for this side
    // and symbol.
    if (row->Quantity != CHotKeyRow::QtyCurrent) {
        qint32 qty = 0;
        if (CHotKeyOrderBuilder::QuantityOf(*row, position, oes.m_RoundUp, qty) ==
            CHotKeyOrderBuilder::KeyQuantity::Default)
            qty = GetDefaultQuantity(sideText, symbol);
        bar.m_qty.SetWindowText(QString::number(qty));
    }

    QString tif;
    if (!L2HkIsCurrent(row->Tif)) {
        // A stop price type overrules the row's own time in force, because the ticket shows the
        // stop kind in that field: types 1 and 3 give one stop word, 2 and 4 the second and 5 the
        // third.
        switch (row->PriceType) {
        case 1:
        case 3: tif = LoadResString(IDS_WORD_STP); break;
        case 2:
        case 4: tif = LoadResString(IDS_WORD_S_STP); break;
        case 5: tif = LoadResString(IDS_PRICE_T_STP); break;
        default:
            tif = L2HkIsDefault(row->Tif) ? OrderEntryOps().GetDestinationTif(destination, 'E') : row->Tif.trimmed();
        }
    }

    // Without this station feature the row's currency is ignored and handled as "Default".
    const bool currencies = (StationRights().m_stationCfg.m_features[1] & 0x8000) != 0;
    const QString currency = currencies ? row->Currency.trimmed() : QStringLiteral("Default");
    if (!L2HkIsCurrent(currency)) {
        const QString chosen = L2HkIsDefault(currency)
                                   ? OrderEntryWindowOps().GetOrderCurrency(QuoteItem(), bar.m_dest.GetWindowText().trimmed(), 'E')
                                   : currency;
        // Going back to the first entry beforehand means that a currency missing from the list
        // leaves that entry selected, not the one from the previous order.
        bar.m_currency.SetCurSel(bar.m_currency.GetCount() > 0 ? 0 : -1);
        if (!chosen.isEmpty()) L2HkSelectExact(bar.m_currency, chosen);
    }

    if (!L2HkIsCurrent(row->Preference)) {
        QString pref = L2HkIsBest(row->Destination) ? bestPref : row->Preference.trimmed();
        // For price types 3 to 5 the preference field carries the stop price, which replaces the
        // row's preference or the best row's. SendHotKeyOrder reads a current stop price back from
        // this same field.
        if (row->PriceType >= 3 && row->PriceType <= 5 && !L2HkIsCurrent(row->StopPrice)) {
            pref = FormatPriceOffset(row->StopPrice.trimmed(), row->StopOffset);
            if (m_settings.m_bPriceAsNum && IsNumericPriceText(pref))
                pref = FormatDoubleGrouped(EvaluatePriceBase(row->StopPrice.trimmed(), row->StopOffset, QuoteItem()),
                                           false);
        }
        bar.m_pref.SetWindowText(pref);
    }

    if (!L2HkIsCurrent(row->Price)) {
        QString price;
        const QString base = row->Price.trimmed();
        // The default price depends on the side and reports through stop whether it is a stop
        // order. Values 1 and 2 then replace the time in force chosen above, which is why that is
        // not yet in the ticket.
        if (L2HkIsDefault(base)) {
            int stop = 0;
            price = DefaultPriceText(IsBuySide(char16_t(ParseSideText(sideText))), &stop);
            if (stop == 1) tif = LoadResString(IDS_WORD_STP);
            if (stop == 2) tif = LoadResString(IDS_WORD_S_STP);
        } else if (L2HkIsBest(base)) {
            price = bestPrice;
        } else if (base.contains(QLatin1String("(Current)"), Qt::CaseInsensitive)) {
            price = CurrentPriceWithOffset(bar.m_price.GetWindowText().trimmed(), row->PriceOffset);
        } else {
            price = FormatPriceOffset(base, row->PriceOffset);
        }
        // Prices that open with a bracket are turned into a figure here; a plain number stays
        // exactly as the row gives it.
        if (m_settings.m_bPriceAsNum && IsNumericPriceText(price) && price.startsWith(QLatin1Char('(')))
            price = FormatDoubleGrouped(OrderEntryWindowOps().EvalPriceText(price, QuoteItem()), false);
        bar.m_price.SetWindowText(price);
    }
    // Selected after the price, since a default price may have changed tif. A row with the current
    // word keeps the ticket's choice, yet OnTifChanged still runs for it.
    if (!L2HkIsCurrent(row->Tif)) L2HkSelectExact(bar.m_tif, ShownTif(tif));
    bar.OnTifChanged();

    // The two named constants are tested before the plain number. Zero is a real display quantity,
    // while a negative value other than those constants leaves the field as it is.
    if (row->DisplayQty == CHotKeyRow::DisplayDefault)
        bar.SetDisplayQtyForDest(bar.m_dest.GetWindowText().trimmed(), false);
    else if (row->DisplayQty == CHotKeyRow::DisplayOrderQty)
        bar.SetDisplayQty(-1);
    else if (row->DisplayQty >= 0)
        bar.SetDisplayQty(row->DisplayQty);
    bar.m_price.GetEdit().SetFocus();
}

// Maps a focus target number to a control of the order bar. The bar owns the control, and the
// caller must be ready for null, which comes back without a frame and for numbers not listed.
CWnd* CLevelTwoView::GetHotKeyFocusControl(int target)
{
    if (!m_frame) return nullptr;
    COrderEntryDlgBar& bar = m_frame->OrderEntryBar();
    switch (target) {
    case 1: return &bar.m_qty;
    case 3: return &bar.m_price;
    case 4: return &bar.m_account;
    case 5: return &bar.m_dest;
    case 9: return &bar.m_tif;
    case 10: return &bar.m_pref;
    case 12: return &bar.m_clear;
    case 13: return &bar.m_cancelFirstLast;
    case 14: return &bar.m_position;
    case 15: return &bar.m_nysePlus;
    case 16: return &bar.m_buy;
    case 17: return &bar.m_sell;
    case 18: return &bar.m_short;
    case 19: return &bar.m_commission;
    case 20: return &bar.m_trader;
    case 21: return &bar.m_display;
    case 22: return &bar.m_shortExempt;
    case 23: return &bar.m_buyCover;
    case 24: return &bar.m_currency;
    default: return nullptr; // the symbol field (2) is the Level I bar's
    }
}

void CLevelTwoView::SetPriceTabStop(bool on)
{
    // ModifyStyle takes the styles to remove and then those to add, so switching off passes
    // WS_TABSTOP and 0, and switching on passes 0 and WS_TABSTOP.
    if (m_frame) m_frame->OrderEntryBar().m_price.GetEdit().ModifyStyle(on ? 0 : WS_TABSTOP, on ? WS_TABSTOP : 0);
}

// Works a price text and its offset out to a number. Bid and ask words use this window's best
// prices; other text goes to the general evaluator.
double CLevelTwoView::EvaluatePriceBase(const QString& text, double offset, const CQuoteInfo* quote)
{
    struct Base {
        const char* word;
        bool ask, percent;
    };
    // The percent words must come first, because "Bid%" also contains "Bid". With a best ask of
    // 50, "Ask%" and an offset of 2 give 51, while "Ask" and 0.02 give 50.02.
    for (const Base b :
         {Base{"Bid%", false, true}, Base{"Ask%", true, true}, Base{"Bid", false, false}, Base{"Ask", true, false}}) {
        if (!text.contains(QLatin1String(b.word))) continue;
        // Zero stands for "no price" when there is no quote or its market is not enabled.
        if (!quote || !OrderEntryWindowOps().IsMarketEnabled(quote->m_QuoteService)) return 0;
        const double best = b.ask ? GetBestAskPrice() : GetBestBidPrice();
        return b.percent ? best * (1 + offset / 100) : best + offset;
    }
    return OrderEntryWindowOps().EvalPriceText(FormatPriceOffset(text, offset), quote);
}

// ------------------------------------------------------------------------------- special actions

void CLevelTwoView::RunSpecialHotKey()
{
    // The row comes from m_nCurrentHotKey, so a caller sets that member before calling.
    const CHotKeyRow* row = GlobalHotKeyTable().FindRow(m_nCurrentHotKey);
    if (!row || !m_frame) return;
    COrderEntryDlgBar& bar = m_frame->OrderEntryBar();
    CWindowManager* manager = CWindowManager::Get();
    switch (row->Action) {
    case 9:
        GlobalCache().CancelLastOrder(OrderRoot(), 'E', m_frame, CSettingsStore::CurrentOrDefaults().m_CxlSeqLifo);
        break;
    case 17: bar.m_qty.SetFocus(); break;
    case 18: OpenOrderAttributes(); break;
    case 22:
    case 66: CancelAllOrders(); break;
    case 23: CancelBuys(); break;
    case 24: CancelSells(); break;
    case 25: CancelShorts(); break;
    case 26: CancelSellsShorts(); break;
    case 27:
        // The symbol is broadcast if this window is in a link group or the manager has a link
        // target.
        if (manager && (m_frame->GetLinkGroup() > 0 || manager->LinkTarget()))
            manager->BroadcastLinkedSymbol(OrderSymbol(), QString(), m_frame->GetLinkGroup(), nullptr, m_frame);
        break;
    case 30:
        if (manager && m_frame->m_bFocusWindow && m_frame->m_focusSourceId > 0)
            manager->ActivateWindowOrClient(m_frame->m_focusSourceId);
        break;
    case 31: ToggleEntryMode(); break;
    case 32: m_frame->OnClear(); break;
    case 33:
        if (manager && m_frame->GetLinkGroup() > 0)
            manager->ActivateNextOrderWindow(m_frame->GetLinkGroup(), nullptr, m_frame);
        break;
    case 34: m_frame->OpenOrdersBar().QuickChangeTopOrder(); break;
    case 42:
        if (manager) manager->ActivateNextWindow(nullptr, m_frame, 102, false);
        break;
    case 46:
        // Forgetting the last key as well as the best row makes its next press load the whole
        // ticket again instead of stepping the price.
        m_book->ClearBestRow();
        m_pLastHotKey = nullptr;
        break;
    case 48:
    case 49: bar.m_qty.Step(row->Action == 48 ? 1 : -1, 0, m_settings.m_nQtyToOpen); break;
    case 50:
    case 51: bar.m_price.GetEdit().Step(row->Action == 50 ? 1 : -1, true, false, false); break;
    case 52:
    case 53: {
        const bool next = row->Action == 52;
        const QString text = bar.m_dest.GetWindowText().trimmed();
        const QString cycled = next ? OrderEntryOps().GetNextCycleDest(text) : OrderEntryOps().GetPrevCycleDest(text);
        // The configured cycle is tried first; without an answer the list itself is walked round.
        // With 5 entries, next from index 4 gives 0 and previous from 0 gives 4. With nothing
        // selected (-1), next gives the first entry and previous the last.
        if (!cycled.isEmpty()) {
            bar.m_dest.SetCurSel(bar.m_dest.FindStringExact(-1, cycled));
        } else if (const int count = bar.m_dest.GetCount(); count > 0) {
            const int at = bar.m_dest.GetCurSel();
            bar.m_dest.SetCurSel(next ? (at + 1) % count : (at <= 0 ? count - 1 : at - 1));
        }
        break;
    }
    case 54: CancelBestOrders(); break;
    case 55: CancelBestBuys(); break;
    case 56: CancelBestSells(); break;
    case 62: {
        // The per-price summary of a Brazilian book, on or off.
        CL2BookSettings settings = m_book->Settings();
        settings.brazilSummary = !settings.brazilSummary;
        m_book->SetSettings(settings);
        m_frame->m_bBookChanged = true;
        break;
    }
    case 63: CancelOutsideOrders(); break;
    // Actions without a case of their own go to the handler shared by the order entry windows.
    default: OrderEntryWindowOps().RunHotKeyAction(row->Action, m_frame); break;
    }
}

// ------------------------------------------------------------------------------- sending

void CLevelTwoView::OnHotKeyOrderCommand(UINT id)
{
    // While one send waits for its quote, further commands here are dropped, special actions
    // included, because they would overwrite m_nCurrentHotKey and the waiting send would pick up
    // the wrong row.
    if (m_bHotKeySendPending || !m_frame) return;
    m_nCurrentHotKey = quint16(id);
    const CHotKeyRow* row = GlobalHotKeyTable().FindRow(id);
    if (!row) return;
    if (row->Type == CHotKeyRow::TypeSpecial) {
        RunSpecialHotKey();
        return;
    }
    if (row->Type != CHotKeyRow::TypeOrder) return;
    if (row->IsAlgo && !StationRights().CanUseAlgoOrders()) {
        ShowMessageBox(m_frame, LoadResString(IdsL2HkAlgoRefused), LoadResString(IdsL2HkInvalidCaption),
                       MB_ICONWARNING);
        return;
    }
    const QString symbol = row->Symbol.trimmed().toUpper();
    // A blank, current or matching symbol needs no change and is sent directly.
    if (!L2HkIsCurrent(symbol) && symbol != OrderSymbol() && !symbol.isEmpty()) {
        // Sent when the new symbol's quote reply reaches the frame (SendHotKeyToSwipeDestinations).
        m_bHotKeySendPending = true;
        m_frame->LevelOneBar().SymbolBox().SetWindowText(symbol);
        ChangeSymbol(symbol);
        return;
    }
    SendHotKeyToSwipeDestinations();
}

// Gives the name under which SendHotKeyToSwipeDestinations looks for a destination list. A [Best]
// cell comes back as that word, since no book row is picked here.
QString CLevelTwoView::GetHotKeyDestination(const CHotKeyRow& row)
{
    if (L2HkIsCurrent(row.Destination))
        return m_frame ? m_frame->OrderEntryBar().m_dest.GetWindowText().trimmed() : QString();
    if (row.Destination.trimmed().isEmpty() || L2HkIsDefault(row.Destination)) {
        // The symbol the trader has in the symbol box, which a key may be about to load.
        QString root, shareClass;
        const QString typed = m_frame ? m_frame->LevelOneBar().SymbolText().trimmed().toUpper() : QString();
        // The default is looked up by the root alone, so a share class is split off. An empty
        // symbol box falls back to the window's order symbol.
        COrderEntryWindowOps::SplitShareClass(typed.isEmpty() ? OrderSymbol() : typed, root, shareClass);
        return GetDefaultDestination(root);
    }
    return row.Destination.trimmed();
}

void CLevelTwoView::SendHotKeyToSwipeDestinations()
{
    const CHotKeyRow* found = GlobalHotKeyTable().FindRow(m_nCurrentHotKey);
    if (!found) return;
    // The questions of a send serve the event loop: the table may be read again meanwhile.
    const CHotKeyRow row = *found;
    const CSettingsStore* store = OrderEntryWindowOps().GetSettingsStore();
    const QStringList list = store ? store->m_MultiLists.value(GetHotKeyDestination(row)) : QStringList();
    const quint32* features = StationRights().m_stationCfg.m_features;
    // Without a list for this destination, or without the station feature, a single order goes
    // out. The empty argument tells SendHotKeyOrder to work the destination out from the row.
    if (list.isEmpty() || !(features[1] & 0x1)) {
        SendHotKeyOrder(row, QString());
        return;
    }
    // The limit counts list places, not orders: with six names the first four are looked at, and a
    // blank among them is skipped without a fifth taking its place. A send that returns false ends
    // the round, while orders already sent stay sent.
    const int most = (features[4] & 0x10) ? 4 : 999;
    for (int i = 0; i < std::min(int(list.size()), most); ++i)
        if (!list[i].trimmed().isEmpty() && !SendHotKeyOrder(row, list[i].trimmed())) break;
}

// Builds, checks and sends the row's order once per repeat, without writing to the ticket fields.
// False means that a check, a question or the desk step stopped it, which also stops the remaining
// swipe destinations.
bool CLevelTwoView::SendHotKeyOrder(const CHotKeyRow& sourceRow, const QString& destinationArg)
{
    // Cleared before anything can return, so that a refused or cancelled order does not block the
    // next send key.
    m_bHotKeySendPending = false;
    if (!m_frame) return false;
    // A copy, because the repeat count and the currency are changed below.
    CHotKeyRow row = sourceRow;
    COrderEntryDlgBar& bar = m_frame->OrderEntryBar();
    const CSettingsStore& oes = CSettingsStore::CurrentOrDefaults();
    const quint32* features = StationRights().m_stationCfg.m_features;
    const QString root = OrderRoot();
    const CQuoteInfo* quote = QuoteItem();
    // A key that repeats no times sends nothing and ends as a send does.
    if ((features[0] & (1u << 25)) && row.RepeatCount < 1) {
        RunAfterSendAction();
        return true;
    }
    row.RepeatCount = CHotKeyOrderBuilder::ConfirmedRepeats(row.RepeatCount, oes.m_HkRepeatBox, m_frame,
                                                            LoadResString(IdsL2HkRepeatText),
                                                            LoadResString(IdsL2HkRepeatCaption));
    // Zero after the repeat question means that nothing is to be sent, and unlike the case above
    // the after-send action does not run.
    if (row.RepeatCount == 0) return false;
    if (!(features[1] & 0x8000)) row.Currency = QStringLiteral("Default");
    // Each repeat starts a new order and reads the position, the ticket fields and the best row
    // again. A stop in a later round does not take back the earlier orders.
    for (int i = 0; i < row.RepeatCount; ++i) {
        COrderMsg order;
        CHotKeyOrderBuilder::StartOrder(order, root, quote);
        // A swipe destination overrides the row's cell. For [Best] none of these branches applies,
        // and the destination is filled in once the book row is picked.
        if (!destinationArg.isEmpty())
            order.m_Dest = destinationArg;
        else if (L2HkIsCurrent(row.Destination))
            order.m_Dest = bar.m_dest.GetWindowText().trimmed();
        else if (L2HkIsDefault(row.Destination) || row.Destination.trimmed().isEmpty())
            order.m_Dest = GetDefaultDestination(root);
        else if (!L2HkIsBest(row.Destination))
            order.m_Dest = row.Destination.trimmed();
        if (L2HkIsCurrent(row.Account)) {
            order.m_Acct = bar.m_account.GetWindowText().trimmed();
        } else if (L2HkIsDefault(row.Account)) {
            if (L2HkIsBest(row.Destination)) {
                ShowMessageBox(m_frame, LoadResString(IdsL2HkDefaultAccountBest),
                               LoadResString(IdsL2HkInvalidAccountCaption), MB_ICONWARNING);
                return false;
            }
            order.m_Acct = GetDefaultAccount(root, order.m_Dest);
        } else {
            order.m_Acct = row.Account.trimmed();
        }
        // The position closed is the order account's: the frame looks it up.
        m_frame->SetOrderAccount(root, order.m_Acct, false);
        const qint32 position = m_frame->m_nPositionQty;
        // The close actions sell a long position, buy back a short one and use 'T' when flat.
        // Action 0, an unlisted code, and the highlighted action outside mode 3 keep the side that
        // StartOrder left.
        switch (row.Action) {
        case 0: break;
        case L2HkCloseAll:
        case L2HkCloseHalf:
        case L2HkCloseQuarter: order.m_Side = position > 0 ? 'S' : position < 0 ? 'B' : 'T'; break;
        case L2HkSideHighlighted:
            if (m_settings.m_nButtonHilite == 3) order.m_Side = char(ParseSideText(bar.SelectedSideText()));
            break;
        default:
            if ((row.Action >= 1 && row.Action <= 6) || row.Action == 57) order.m_Side = SideCodeToChar(row.Action);
            break;
        }
        // The side has to be settled by now, since the default quantity depends on it. For Set and
        // None the result is whatever QuantityOf has put into m_Qty.
        switch (CHotKeyOrderBuilder::QuantityOf(row, position, oes.m_RoundUp, order.m_Qty)) {
        case CHotKeyOrderBuilder::KeyQuantity::Current:
            order.m_Qty = CQtyEdit::ParseUserQty(bar.m_qty.GetWindowText());
            break;
        case CHotKeyOrderBuilder::KeyQuantity::Default:
            order.m_Qty = GetDefaultQuantity(GetSideText(char16_t(order.m_Side)), root);
            break;
        case CHotKeyOrderBuilder::KeyQuantity::Set:
        case CHotKeyOrderBuilder::KeyQuantity::None: break;
        }
        QString bestPrice, bestDest = order.m_Dest, bestPref;
        if (L2HkIsBest(row.Price) || L2HkIsBest(row.Destination)) {
            // Runs after the side is known, because buying and selling pick from the book
            // differently.
            SelectNextBestRow(IsBuySide(char16_t(order.m_Side)), root, &sourceRow, bestPrice, bestDest, bestPref);
            if (L2HkIsBest(row.Destination)) order.m_Dest = bestDest;
        }
        if (!row.IsAlgo) {
            if (L2HkIsCurrent(row.Preference))
                order.m_ExecBroker = bar.m_pref.GetWindowText().trimmed();
            else if (L2HkIsBest(row.Destination))
                order.m_ExecBroker = bestPref;
            else
                order.m_ExecBroker = row.Preference.trimmed();
        }
        OrderEntryOps().GetAccountCommName(order.m_Acct, order.m_CommName);
        QString tif;
        // The ticket shows a display text, so it is converted back to a code before use. If no
        // branch yields a text, the order goes in as "DAY".
        if (L2HkIsCurrent(row.Tif))
            tif = TifCodeOfShown(bar.m_tif.GetWindowText().trimmed());
        else if (L2HkIsDefault(row.Tif) || row.Tif.trimmed().isEmpty())
            tif = OrderEntryOps().GetDestinationTif(order.m_Dest, 'E');
        else
            tif = row.Tif.trimmed();
        order.m_Tif = char(ParseTifText(tif.isEmpty() ? QStringLiteral("DAY") : tif));
        if (L2HkIsCurrent(row.Currency))
            order.m_Currency = bar.m_currency.GetWindowText().trimmed();
        else if (L2HkIsDefault(row.Currency))
            order.m_Currency = OrderEntryWindowOps().GetOrderCurrency(quote, order.m_Dest, 'E');
        else
            order.m_Currency = row.Currency.trimmed();

        QString base;
        double offset = row.PriceOffset;
        int priceType = row.PriceType;
        const QString rowBase = row.Price.trimmed();
        // The price is gathered as a base and an offset and joined again for SetOrderPriceType.
        // For the current word both parts are read from the ticket's field.
        if (L2HkIsCurrent(rowBase)) {
            ParsePriceOffset(bar.m_price.GetWindowText().trimmed(), base, offset);
        } else if (rowBase.contains(QLatin1String("(Current)"), Qt::CaseInsensitive)) {
            const QString field = bar.m_price.GetWindowText().trimmed();
            // A bracketed field keeps its base and the two offsets add up: 0.05 in the field and
            // 0.10 in the row give 0.15. A plain 25.00 becomes 25.10 in the base, with the offset
            // set to 0 so that it is not added twice. Other text is used as it is, without the
            // row's offset.
            if (field.contains(QLatin1Char('('))) {
                double fieldOffset = 0;
                ParsePriceOffset(field, base, fieldOffset);
                offset += fieldOffset;
            } else if (IsNumericPriceText(field) && !field.isEmpty()) {
                base = FormatDoubleGrouped(ParsePriceText(field) + row.PriceOffset, false);
                offset = 0;
            } else {
                base = field;
                offset = 0;
            }
        } else if (L2HkIsBest(rowBase)) {
            base = bestPrice;
            offset = 0;
        } else if (L2HkIsDefault(rowBase)) {
            offset = 0;
            // The side picks the buy or sell defaults, and the quote indicator picks between this
            // window's settings and the store's Pre values. The price type is replaced too, so a
            // default can turn the order into a stop. With m_bPriceDef off, base and offset stay
            // empty and zero.
            if (m_settings.m_bPriceDef) {
                const bool buy = IsBuySide(char16_t(order.m_Side));
                const bool open = HasQuoteIndicator();
                base = buy ? (open ? m_settings.m_strBuyPrice : oes.m_BuyPricePre)
                           : (open ? m_settings.m_strSellPrice : oes.m_SellPricePre);
                offset = buy ? (open ? m_settings.m_dBuyInc : oes.m_BuyIncPre)
                             : (open ? m_settings.m_dSellInc : oes.m_SellIncPre);
                priceType = buy ? (open ? m_settings.m_nBuyStp : oes.m_BuyStpPre)
                                : (open ? m_settings.m_nSellStp : oes.m_SellStpPre);
            }
        } else {
            base = rowBase;
        }
        QString typeText;
        switch (priceType) {
        case 1: typeText = LoadResString(IDS_WORD_STP); break;
        case 2: typeText = LoadResString(IDS_WORD_S_STP); break;
        case 3: typeText = LoadResString(IDS_PRICE_STP_LMT); break;
        case 4: typeText = LoadResString(IDS_PRICE_S_STP_LMT); break;
        case 5: typeText = LoadResString(IDS_PRICE_T_STP); break;
        default: break;
        }
        // The type letter goes in front of any instruction already there; trimming removes the
        // trailing space when there was none.
        if (const char letter = COrderEntryWindowOps::PriceTypeLetter(priceType))
            order.m_ExecInst = (QChar(QLatin1Char(letter)) + QLatin1Char(' ') + order.m_ExecInst).trimmed();
        double stop = 0;
        // A blank stop price makes StopOffset the price itself, so 24.50 means 24.50. With a base
        // it is an offset: "Bid" and -0.10 at a best bid of 25 give 24.90. The current word reads
        // the preference field, where LoadHotKeyOrder shows the stop.
        if (!row.StopPrice.trimmed().isEmpty()) {
            QString stopBase = row.StopPrice.trimmed();
            double stopOffset = row.StopOffset;
            if (L2HkIsCurrent(stopBase)) ParsePriceOffset(bar.m_pref.GetWindowText().trimmed(), stopBase, stopOffset);
            stop = EvaluatePriceBase(stopBase, stopOffset, quote);
        } else {
            stop = row.StopOffset;
        }
        SetOrderPriceType(order, FormatPriceOffset(base, offset), typeText, stop, quote);
        // The ticket's display quantity counts if the expanded order entry is open; otherwise the
        // row decides. Both need the order quantity set above.
        if (row.DisplayQty == CHotKeyRow::DisplayCurrent && m_frame->m_bExpandedOrderEntry)
            order.m_Display = bar.DisplayQuantity(order.m_Qty);
        else
            CHotKeyOrderBuilder::SetDisplayQuantity(order, row);
        CHotKeyOrderBuilder::MarkAutoTrailingStop(order, &oes);
        CHotKeyOrderBuilder::MarkAlgo(order, row);
        // Checked once all fields are filled and before the confirmation, so the trader is not
        // asked to confirm an order that would be refused.
        if (!ValidateHotKeyOrder(order)) return false;
        if (oes.m_OrderConfirm) {
            COrderConfirmDlg dlg(order, m_frame, QString());
            if (DoModalDialog(dlg) != IDOK) return false;
        }
        if (!ApplyDeskOrder(order)) return false;
        CWindowManager* manager = CWindowManager::Get();
        if (manager) manager->SendOrder(order, m_frame, quote, true);
        // The mark is dropped after each order, so that it does not carry over to the next repeat
        // or key.
        m_book->ClearBestRow();
    }
    // Reached after the last repeat has gone through; the early returns with false skip it.
    RunAfterSendAction();
    return true;
}

// Reports the first problem it meets, together with the ticket control concerned where there is
// one, and returns that report's result. Nothing in the order is changed.
bool CLevelTwoView::ValidateHotKeyOrder(const COrderMsg& order)
{
    if (!m_frame) return false;
    COrderEntryDlgBar& bar = m_frame->OrderEntryBar();
    if (order.m_Qty <= 0) return ReportOrderProblem(LoadResString(IdsL2HkBadQty), &bar.m_qty);
    if (order.m_Sym.trimmed().isEmpty()) return ReportOrderProblem(LoadResString(IdsL2HkNoSymbol), nullptr);
    if (order.m_Dest.isEmpty()) return ReportOrderProblem(LoadResString(IdsL2HkNoDest), &bar.m_dest);
    if (order.m_Acct.isEmpty()) return ReportOrderProblem(LoadResString(IdsL2HkNoAccount), &bar.m_account);
    // The account must be one that the cache knows, not merely filled in.
    if (GlobalCache().m_accounts.find(order.m_Acct) == GlobalCache().m_accounts.end())
        return ReportOrderProblem(LoadResString(IdsL2HkBadAccount), &bar.m_account);
    if (GetTifText(char16_t(order.m_Tif)) == QLatin1String("???"))
        return ReportOrderProblem(LoadResString(IdsL2HkNoTif), &bar.m_tif);
    if (GetSideText(char16_t(order.m_Side)) == QLatin1String("???"))
        return ReportOrderProblem(LoadResString(IdsL2HkNoSide), nullptr);
    // A SWIPE order skips the price checks that follow, but the quantity, symbol, account, time in
    // force and side checks above still apply to it.
    if (order.m_Dest == QLatin1String("SWIPE")) return true;
    // The small threshold treats a price that is zero but for floating-point error as missing, and
    // it catches negative prices too.
    if (order.m_PriceType == 5 && order.m_LmtPrice < 1e-10)
        return ReportOrderProblem(LoadResString(IdsL2HkBadLimit), &bar.m_price);
    if (order.m_PriceType == 7 && order.m_StpPrice < 1e-10)
        return ReportOrderProblem(LoadResString(IdsL2HkBadStop), &bar.m_price);
    if (order.m_PriceType == 0) return ReportOrderProblem(LoadResString(IdsL2HkUnknownPrice), &bar.m_price);
    return true;
}
