// CLevelOneFrame: the symbol, its quote subscription and row, the account feeds, the server's
// messages and replies, the account and position context and the preset orders.
#include "windows/orderentry/LevelOneFrame.h"

#include "app/frames/WindowManager.h"
#include "app/settings/SettingsStore.h"
#include "controls/OeFormWindow.h"
#include "controls/OrderWindowFeeds.h"
#include "core/cache/BaseCache.h"
#include "core/cache/MdxInfo.h"
#include "core/cache/QuoteInfo.h"
#include "core/cache/RegTable.h"
#include "core/global/DisplayTexts.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/SettingsFiles.h"
#include "core/global/SharedObjects.h"
#include "core/global/StationRights.h"
#include "core/trading/PositionItemEx.h"
#include "core/trading/SwRow.h"
#include "platform/IniFile.h"
#include "protocol/accounts/PositionMsgs.h"
#include "protocol/framework/MsgTypes.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/orders/TradeUpdateMsgs.h"
#include "protocol/session/LogMsgs.h"
#include "protocol/session/SessionMsgs.h"
#include "protocol/accounts/StationMsgs.h"
#include "protocol/texts/Formatting.h"
#include "protocol/texts/OrderTexts.h"
#include "windows/orderentry/L1QuoteDlgBar.h"
#include "windows/orderentry/L1StatusDlgBar.h"
#include "windows/orderentry/LevelOneView.h"
#include "windows/orderentry/LevelOneViewEx.h"

namespace {
// Gives the sign of a price difference as a tick letter. A last price of 10.25 against a close of
// 10.00 gives 'U', 9.80 gives 'D', and an unchanged price gives '?', the same mark as an unknown
// one.
char16_t LevelOneChangeMark(double change)
{
    return change > 0 ? u'U' : change < 0 ? u'D' : u'?';
}

// Picks the matching list entry if there is one and otherwise leaves the text as typed. An account
// that the list does not hold yet is thus still shown instead of being lost.
void LevelOneSelectOrType(CComboBox& combo, const QString& text)
{
    const int index = combo.FindStringExact(-1, text);
    if (index >= 0)
        combo.SetCurSel(index);
    else
        combo.SetWindowText(text);
}

// The form takes an existing order's fields (an order of the cache or an order message).
template <class Order>
void LevelOneFillFromOrder(CLevelOneFrame& frame, const Order& order, const QString& account, const QString& price,
                           const QString& destination)
{
    // This writes the symbol box alone. The quote row and the subscription change in SetSymbol, so
    // a caller whose symbol is not yet subscribed has to call that too.
    if (CSymbolCombo* combo = frame.GetSymbolCombo()) combo->SetWindowText(order.m_Sym);
    if (CAcctCombo* combo = frame.GetAccountCombo()) LevelOneSelectOrType(*combo, account);
    if (CPriceSpinCombo* combo = frame.GetPriceCombo()) combo->SetWindowText(price);
    if (CQtyEdit* qty = frame.GetQtyEdit()) qty->SetWindowText(QString::number(order.m_Qty));
    // A destination missing from the list gives index -1, which leaves the box without a choice
    // rather than with the previous ticket's route.
    if (CDestCombo* dest = frame.GetDestCombo()) dest->SetCurSel(dest->FindStringExact(-1, destination));
    // The side is stored as a char. Going through quint8 first keeps a code above 127 from being
    // sign-extended into a different char16_t.
    if (CBuySellCombo* side = frame.GetSideCombo())
        side->SetCurSel(side->FindStringExact(-1, GetSideText(char16_t(quint8(order.m_Side)))));
    // The colours are read from the side box's text, so this has to follow the selection above.
    frame.UpdateSideColors();
    // The quick form ends here. The fields below exist on the expanded form alone, so callers that
    // need them switch the view first.
    CLevelOneViewEx* ex = frame.ExpandedForm();
    if (!ex) return;
    // The order's one-letter code becomes its text, then the form the list shows, and that is
    // looked up. OnTifChanged is then called so that the form follows the value set here.
    ex->TifField().SetCurSel(ex->TifField().FindStringExact(-1, ShownTif(GetTifText(char16_t(quint8(order.m_Tif))))));
    ex->OnTifChanged();
    ex->PrefField().SetWindowText(order.m_ExecBroker);
    ex->TraderField().SetWindowText(order.m_Station);
    // An order without a commission name leaves the schedule that the form already chose for the
    // account.
    if (!order.m_CommName.isEmpty()) LevelOneSelectOrType(ex->CommissionField(), order.m_CommName);
    ex->CurrencyField().SetCurSel(ex->CurrencyField().FindStringExact(-1, order.m_Currency));
    // The instructions are letters in one string, tested one by one, so "EG" checks the first and
    // third box and unchecks the second. Setting 0 explicitly clears what an earlier ticket left.
    const QString inst = order.m_ExecInst;
    ex->DniBox().SetCheck(inst.contains(u'E') ? 1 : 0);
    ex->DnrBox().SetCheck(inst.contains(u'F') ? 1 : 0);
    ex->AonBox().SetCheck(inst.contains(u'G') ? 1 : 0);
}

// The order's price as the form shows it (a price word, a number, a stop's limit).
template <class Order> QString LevelOneOrderPriceText(const Order& order)
{
    // The limit price decides the format, or the stop price if there is no limit. A stop of 0.45
    // without a limit passes 4 to the formatter, a limit of 12.50 passes 2, and an order with
    // neither price also passes 2.
    const double reference = order.m_LmtPrice > 0 ? order.m_LmtPrice : order.m_StpPrice;
    return FormatPriceTypeText(order.m_PriceType, order.m_LmtPrice, order.m_StpPrice,
                               reference > 0 && reference < 1 ? 4 : 2, order.m_Discretion, order.m_PegDiff,
                               order.m_ExecInst, quint32(order.m_OrderFlags), order.m_TrailAmt, order.m_TrailInc, 0);
}
} // namespace

// Null while no quote record is attached to the row, as after an unsubscribe and until a matching
// reply, so callers test the result.
CQuoteInfo* CLevelOneFrame::QuoteItem() const
{
    return m_quoteRow->m_pQuote;
}

// Order, execution and position messages are matched by the root, without the share class: a row
// holding "BRK@B" is compared as "BRK". An empty row gives no root to match a log text with.
QString CLevelOneFrame::QuoteRoot() const
{
    QString root, shareClass;
    COrderEntryWindowOps::SplitShareClass(m_quoteRow->m_strSymbol, root, shareClass);
    return root;
}

// An empty argument means the text in the symbol box. The comparison uses the trimmed upper-case
// form, so retyping the loaded symbol in lower case asks for nothing new. A real change is also
// sent to the link group.
void CLevelOneFrame::SetSymbolIfChanged(const QString& symbol)
{
    QString text = symbol;
    if (text.isEmpty())
        if (CSymbolCombo* combo = GetSymbolCombo()) text = combo->GetWindowText();
    text = text.trimmed().toUpper();
    if (text != m_quoteRow->m_strSymbol) SetSymbol(text, false, true, 0);
}

// Moves the window to another symbol: drops the old subscription, resets what belonged to the old
// symbol, then subscribes. The ticket's defaults and the position are not settled here; they
// follow when the quote reply reaches ApplyQuoteReply.
void CLevelOneFrame::SetSymbol(const QString& symbolText, bool clear, bool broadcast, int flag)
{
    CSymbolCombo* combo = GetSymbolCombo();
    QString symbol = symbolText;
    if (symbol.isEmpty() && combo) symbol = combo->GetWindowText();
    symbol = symbol.trimmed().toUpper();
    const QString shown = combo ? combo->GetWindowText().trimmed().toUpper() : symbol;
    // Nothing is done if row and box already agree on the symbol. RegisterSubscriptions lowers
    // m_symbolSet before it asks again, and a caller passes clear to get past this test for the
    // same symbol.
    if (!clear && symbol == m_quoteRow->m_strSymbol && symbol == shown && m_symbolSet) return;
    // The old symbol has to be released before the row is cleared, because the row is where its
    // name is kept.
    if (!m_quoteRow->m_strSymbol.isEmpty()) SubscribeQuote(m_quoteRow->m_strSymbol, false);
    m_quoteRow->Clear();
    m_quoteRow->m_strSymbol = symbol;
    m_quoteRow->m_strDisplay = symbol;
    // Without a ticket symbol the next matching reply counts as a new ticket, so ApplyQuoteReply
    // fills the defaults again even if the trader returns to a symbol used earlier.
    m_ticketSymbol.clear();
    m_quoteChanged = true;
    // While this is false OnSymbolEntered does not send the order at once but waits for the reply.
    m_quoteLoaded = false;
    m_symbolSet = true;
    m_infoText.clear();
    if (m_statusBar) m_statusBar->SetInfoColor(0);
    if (m_statusBar) m_statusBar->Refresh();
    FillDestinationCombo(symbol);
    if (CTypeCombo* priceType = GetPriceTypeCombo()) UpdateFunariPriceType(symbol, *priceType);
    if (clear)
        if (CLevelOneForm* form = Form()) form->ClearForNewSymbol(symbol.isEmpty());
    // The old symbol's position must not be shown or used for the new one. UpdateContext looks up
    // the right one, and position messages keep it current.
    m_position = 0;
    SubscribeQuote(symbol, true, flag);
    // A link group below 1 means the window is not linked. The receiving windows call SetSymbol
    // with broadcast off, which keeps the symbol from being sent round the group again.
    if (broadcast && m_nLinkGroup >= 1)
        if (CWindowManager* manager = CWindowManager::Get())
            manager->BroadcastLinkedSymbol(symbol, QString(), m_nLinkGroup, nullptr, this);
}

void CLevelOneFrame::SubscribeQuote(const QString& symbolText, bool subscribe, int)
{
    // An empty symbol requests nothing, but the title is still rebuilt, so clearing the symbol
    // also clears it from the caption.
    const QString symbol = symbolText.trimmed().toUpper();
    if (!symbol.isEmpty()) {
        if (subscribe) m_quoteRow->m_strSymbol = symbol;
        // By root and share class ("BRK@B", "IBM@*").
        RequestQuotes({symbol}, subscribe);
        // With the record detached, a late update for the released symbol is dropped by
        // ApplyQuoteUpdate until a new reply attaches a record.
        if (!subscribe) m_quoteRow->m_pQuote = nullptr;
    }
    UpdateTitle(QString());
}

// Chooses the symbol to subscribe to from three sources in order: the one already loaded, the
// opener's preset, and the one saved in the window's section. The first that applies ends the
// search.
void CLevelOneFrame::RefreshSubscriptions(int flag)
{
    CSymbolCombo* combo = GetSymbolCombo();
    if (m_quoteLoaded && !m_quoteRow->m_strSymbol.isEmpty()) {
        SubscribeQuote(m_quoteRow->m_strSymbol, true, flag);
        m_symbolSet = true;
        return;
    }
    if (!m_presetSymbol.isEmpty()) {
        if (combo) combo->SetWindowText(m_presetSymbol);
        // Marks the ticket as preset, so that the next UpdateContext fills it from the preset side
        // or from the position instead of following the symbol-change setting.
        m_preset = true;
        // With auto-enable on, a window opened by hand enters quick mode instead of subscribing at
        // once: the symbol waits in the box and the focus goes to the price. A window being
        // restored, or one already in quick mode, subscribes directly.
        if (!OeSettings().m_AutoEnable || m_quickMode || m_bRestoring)
            SetSymbol(m_presetSymbol, false, true);
        else
            ToggleQuickMode();
        return;
    }
    // The template section describes new windows, so no symbol is read from it and a new window
    // starts empty.
    if (m_quoteRow->m_strSymbol.isEmpty() && !IsTemplateSection()) {
        const QString symbol =
            Ini::ReadString(m_strSection, QStringLiteral("Symbol"), {}, SettingsFiles().m_desktopFile).left(255);
        if (symbol.isEmpty()) return;
        if (combo) combo->SetWindowText(symbol);
        m_preset = true;
        // The account saved with the symbol is the ticket's, as the trader left it (the station's list of
        // accounts may come after the window).
        if (m_presetAccount.isEmpty())
            m_presetAccount =
                Ini::ReadString(m_strSection, QStringLiteral("Acct"), {}, SettingsFiles().m_desktopFile).left(255).trimmed();
        // Broadcast is off here: a window restored from the desktop file must not push its saved
        // symbol onto the other windows of its group.
        SetSymbol(symbol, false, false);
    }
}

void CLevelOneFrame::RegisterAccountFeeds(bool reg)
{
    OrderWindowFeeds::RegisterAccountFeeds(*this, reg);
}

// ------------------------------------------------------------------------ server messages

void CLevelOneFrame::ApplyQuoteUpdate(const CBaseMsg& msg)
{
    // Passes a streaming update into the row's tick colours, flash counters and change marks. An
    // update is ignored before the first matching reply, for a market that is not enabled, or if
    // symbol or instrument differ from the attached record.
    const auto* quote = dynamic_cast<const CQuoteMsg*>(&msg);
    CQuoteInfo* item = QuoteItem();
    if (!quote || !item) return;
    if (!OrderEntryWindowOps().IsMarketEnabled(quote->m_QuoteService)) return;
    if (quote->m_Symbol != item->m_Symbol || quote->m_Instrument != item->m_Instrument) return;
    const quint8 flags = quote->m_ValidFlags[0];
    // The tick colours move in any case; the flash counters below start only if ApplyQuoteReply
    // turned highlighting on for this row.
    const bool counts = (m_quoteRow->m_bFlags & CSwRow::ValueHighlight) != 0;
    // A pre- or post-market print counts as a trade where the station's settings count them.
    const bool trade = (flags & 0x01) || ((flags & 0x40) && OeSettings().m_PrePostTrades);
    if (trade) {
        m_quoteRow->PushLastTickColor(char16_t(quint8(quote->m_LastTick)));
        if (counts) m_quoteRow->m_nFlashLast = m_hilite.duration;
        const double close = item->m_ClosePrice;
        // The mark compares the update's price with the previous close. Without a close there is
        // nothing to compare with, and the mark is '?'.
        m_quoteRow->m_chChangeTick = close > 0 ? LevelOneChangeMark(quote->m_LastPrice - close) : u'?';
    }
    // A tick the update carries moves its trend without its flag, but a print not counted as a trade
    // moves nothing of the last trade.
    const auto carried = [](char tick) { return tick != '?' && tick != 0; };
    // Bit 0x40 without the setting is a print that does not count as a trade, so its tick is kept
    // out of the last-trade trend. Other updates carrying a real tick still move it.
    if (!trade && !(flags & 0x40) && carried(quote->m_LastTick))
        m_quoteRow->PushLastTickColor(char16_t(quint8(quote->m_LastTick)));
    if ((flags & 0x02) || carried(quote->m_BidTick)) {
        m_quoteRow->PushBidTickColor(char16_t(quint8(quote->m_BidTick)));
        if (counts) m_quoteRow->m_nFlashBid = m_hilite.duration;
    }
    if ((flags & 0x04) || carried(quote->m_AskTick)) {
        m_quoteRow->PushAskTickColor(char16_t(quint8(quote->m_AskTick)));
        if (counts) m_quoteRow->m_nFlashAsk = m_hilite.duration;
    }
    // A new high and a new low each count on their own: the line takes the colour of the later.
    if ((flags & 0x10) && counts) m_quoteRow->m_nFlashHigh = std::max(5, m_hilite.duration);
    // The flash lasts at least 5 steps: a configured duration of 3 gives 5 and one of 8 stays 8.
    if ((flags & 0x20) && counts) m_quoteRow->m_nFlashLow = std::max(5, m_hilite.duration);
    // The change since the open is taken from the cache record rather than from the message, since
    // an update that just brings the open need not carry a last price.
    if (((flags & 0x08) || trade) && item->m_OpenPrice > 0)
        m_quoteRow->m_chOpenChgTick = LevelOneChangeMark(item->m_LastPrice - item->m_OpenPrice);
    if (m_UpdatePrice && m_PriceAsNum) PrefillQuantity(QString(), true);
}

// Handles the messages pushed to the window. Order, execution and log texts go to the status bar
// if they concern the row's root symbol, quotes go to ApplyQuoteUpdate, and positions update the
// context's holding.
void CLevelOneFrame::OnServerMessage(CBaseMsg& msg, void*)
{
    // Just raises the flag; OnTick250ms redraws the quote line, so a burst of messages between two
    // ticks costs one redraw.
    m_quoteChanged = true;
    const QString root = QuoteRoot();
    switch (msg.GetType()) {
    case MsgTypes::QuoteMsg: ApplyQuoteUpdate(msg); break;
    case MsgTypes::OrderUpdateMsg:
        // An update with no log text or of type 'C' leaves the line that is shown now. The colour
        // is set before Refresh because the refresh shows the new text.
        if (auto* update = dynamic_cast<COrderUpdateMsg*>(&msg);
            update && update->m_Sym == root && !update->m_LogMsg.isEmpty() && update->m_Type != 'C') {
            m_infoText = update->m_LogMsg;
            if (m_statusBar) m_statusBar->SetInfoColor(0);
            if (m_statusBar) m_statusBar->Refresh();
        }
        break;
    case MsgTypes::TradeUpdateMsg:
        if (auto* trade = dynamic_cast<CTradeUpdateMsg*>(&msg);
            trade && trade->m_Sym == root && !trade->m_LogMsg.isEmpty() && trade->m_Type != 'C') {
            m_infoText = trade->m_LogMsg;
            if (m_statusBar)
                m_statusBar->SetInfoColor(trade->m_Type == 'N' ? OrderWindowFeeds::TradeSideColour(trade->m_Side) : 0);
            if (m_statusBar) m_statusBar->Refresh();
        }
        break;
    case MsgTypes::LogMsg:
        // The text and the root are both padded with a space on each side, so the symbol matches
        // as a whole word, also at the start or end of the text. Root "F" is found in "Sold 100 F"
        // but not in "Filled 100".
        if (auto* log = dynamic_cast<CLogMsg*>(&msg); log && !root.isEmpty() && log->m_Type != 'C' &&
                                                      (QLatin1Char(' ') + log->m_LogMsg + QLatin1Char(' '))
                                                          .contains(QLatin1Char(' ') + root + QLatin1Char(' '))) {
            m_infoText = log->m_LogMsg;
            if (m_statusBar) m_statusBar->SetInfoColor((log->m_Flags & 0x1) ? 0x0062C4 : 0);
            if (m_statusBar) m_statusBar->Refresh();
        }
        break;
    case MsgTypes::PositionMsg:
        // The message must fit the context that UpdateContext last set as well as the row's root.
        // During a symbol change the two can differ, and the position then belongs to neither for
        // certain.
        if (auto* pos = dynamic_cast<CPositionMsg*>(&msg);
            pos && pos->m_Sym == m_contextSymbol && pos->m_Sym == root &&
            pos->m_Acct.compare(m_contextAccount, Qt::CaseInsensitive) == 0) {
            // Opening 200, bought 300 and sold 100 gives 400. A result below zero is a short
            // position.
            const qint32 position = pos->m_OpeningPosition + pos->m_SharesBot - pos->m_SharesSld;
            const bool changed = position != m_position;
            m_position = position;
            // Position messages that repeat the same holding do not refill the ticket, so they
            // cannot overwrite a quantity the trader has typed.
            if (changed && OeSettings().m_L1PosChg == 0) PrefillFromPosition(true);
            if (m_statusBar) m_statusBar->Refresh();
        }
        break;
    case MsgTypes::StationConfigMsg: ApplyStationConfig(); break;
    case MsgTypes::Alert2Msg:
        if (m_quoteBar) m_quoteBar->OnExchangeAlert(msg);
        break;
    default: break;
    }
}

// Applies a new station configuration to the open form: the lists are filled again, fields the
// station lacks are disabled, and the symbol is requested again under the new rights.
void CLevelOneFrame::ApplyStationConfig()
{
    FillPriceList();
    FillPriceTypeCombo();
    FillDestinationCombo();
    const CStationCfg& station = StationRights().m_stationCfg;
    if (CCurrencyCombo* currency = GetCurrencyCombo()) {
        const bool offered = (station.m_features[1] & 0x8000) != 0;
        // A station without the currency feature gets an empty, disabled box, so no currency
        // chosen earlier stays on the ticket.
        if (!offered) currency->SetCurSel(-1);
        currency->EnableWindow(offered);
    }
    if (CButton* solicited = GetSolicitedCheck()) {
        solicited->SetCheck(0);
        solicited->EnableWindow((station.m_features[0] & 0x40000000) != 0);
    }
    if (!m_quoteRow->m_strSymbol.isEmpty()) {
        const QString symbol = m_quoteRow->m_strSymbol;
        // Releasing the symbol first also detaches the old quote record; the new reply attaches
        // one and sets the row's entitlement bits again.
        SubscribeQuote(symbol, false);
        m_position = 0;
        SubscribeQuote(symbol, true);
    }
}

void CLevelOneFrame::OnRequestReply(CBaseMsg& msg)
{
    m_quoteChanged = true;
    switch (msg.GetType()) {
    case MsgTypes::QuoteRplyMsg:
        // Set before the reply is applied. From here on OnSymbolEntered may send directly, and
        // RefreshSubscriptions treats the row's symbol as the one to renew.
        m_quoteLoaded = true;
        ApplyQuoteReply(msg);
        // This must follow ApplyQuoteReply, as both paths work on the quote and the defaults it
        // sets. A waiting hot key goes first, and a pending send is completed just when no hot key
        // ran, so one reply does not start two orders.
        if (!RunWaitingHotKey() && m_sendWaiting) CompletePendingSend();
        break;
    case MsgTypes::StationListRplyMsg:
        // The trader list fills from the reply, also one that came after the form stopped waiting for it.
        if (const auto* reply = dynamic_cast<const CStationListRplyMsg*>(&msg))
            if (CTraderCombo* traders = GetTraderCombo()) {
                // Filling the list replaces its content, so the trader name already in the box is
                // kept and written back.
                const QString kept = traders->GetWindowText();
                OeFormWindow::FillTraderList(*traders, OeFormWindow::StationNames(*reply));
                traders->SetWindowText(kept);
            }
        m_traderListLoaded = true;
        break;
    case MsgTypes::EtbInfoRplyMsg:
        if (auto* answer = dynamic_cast<CGeneralMsg*>(&msg)) {
            // The answer is a comma-separated list: account, symbol and two Y/N flags.
            // "ACC1,XYZ,Y,N" for the current context raises the first flag and leaves the second
            // down. Missing parts read as empty and count as no.
            const QStringList parts = answer->m_Value.split(QLatin1Char(','));
            const auto part = [&parts](int i) { return i < parts.size() ? parts[i] : QString(); };
            // The first flag depends on account and symbol, the second on the symbol alone. An
            // answer for a context that has since changed fails the comparison and leaves the flag
            // down.
            m_symbolFlag1 = part(0) == m_contextAccount && part(1).compare(m_contextSymbol, Qt::CaseInsensitive) == 0 &&
                            part(2) == QLatin1String("Y");
            m_symbolFlag2 = part(1) == m_contextSymbol && part(3) == QLatin1String("Y");
            // The second flag changes the price step, so the steps are set again once it is known.
            SetPriceSteps(m_quoteRow->m_strSymbol);
            if (m_statusBar) m_statusBar->Refresh();
        }
        break;
    default: break;
    }
}

// Attaches the answered quote to the row if it is the symbol asked for, then fills the ticket once
// for that symbol. Title, colours and steps are renewed even if the reply did not match.
void CLevelOneFrame::ApplyQuoteReply(CBaseMsg& reply)
{
    auto* quotes = dynamic_cast<CQuoteRplyMsg*>(&reply);
    const CQuoteItem* first = quotes ? quotes->GetFirstItem() : nullptr;
    bool matched = false;
    if (first) {
        QString root, shareClass, rowRoot, rowClass;
        COrderEntryWindowOps::SplitShareClass(first->m_Symbol, root, shareClass);
        COrderEntryWindowOps::SplitShareClass(m_quoteRow->m_strSymbol, rowRoot, rowClass);
        // The class "*" accepts whichever share class the server answers with: a row "XYZ@*"
        // matches "XYZ", while "XYZ@B" needs class B. A reply for a symbol left meanwhile fails
        // here and does not touch the row.
        if (root == rowRoot && (rowClass == QLatin1String("*") || rowClass == shareClass)) {
            matched = true;
            // The answered symbol goes into the recent list, never what was typed since the request.
            if (CSymbolCombo* combo = GetSymbolCombo()) {
                combo->SetWindowText(first->m_Symbol);
                combo->AddRecentSymbol();
            }
            m_quoteRow->m_strSymbol = first->m_Symbol;
            m_quoteRow->m_strDisplay = first->m_Symbol;
            // The quote bar shows the trade and the bid and ask only of a market the station is entitled to.
            bool trades = true, quotes = true;
            StationRights().m_stationCfg.TestQuoteEntitlement(first->m_QuoteService, trades, quotes);
            m_quoteRow->m_bFlags = trades ? quint8(m_quoteRow->m_bFlags | CSwRow::TradeEntitled)
                                          : quint8(m_quoteRow->m_bFlags & ~CSwRow::TradeEntitled);
            m_quoteRow->m_bEntitled = quotes ? quint8(m_quoteRow->m_bEntitled | CSwRow::BidAskEntitled)
                                             : quint8(m_quoteRow->m_bEntitled & ~CSwRow::BidAskEntitled);
            m_quoteRow->m_pQuote = GlobalCache().FindQuoteInfo(first->m_Symbol, u'\0');
            if (CQuoteInfo* item = m_quoteRow->m_pQuote) {
                // Highlighting needs a highlight type other than 1 and a finite duration.
                // Otherwise the bit is cleared, and ApplyQuoteUpdate then starts no flash
                // counters.
                if (m_hilite.type != 1 && m_hilite.finite)
                    m_quoteRow->m_bFlags |= CSwRow::ValueHighlight;
                else
                    m_quoteRow->m_bFlags &= quint8(~CSwRow::ValueHighlight);
                // Seeds the change marks from the cached prices, so the line has its colours
                // before the next trade. Zero prices or a missing trade entitlement leave the
                // marks alone.
                if (trades && item->m_ClosePrice > 0 && item->m_LastPrice > 0)
                    m_quoteRow->m_chChangeTick = LevelOneChangeMark(item->m_LastPrice - item->m_ClosePrice);
                if (trades && item->m_OpenPrice > 0 && item->m_LastPrice > 0)
                    m_quoteRow->m_chOpenChgTick = LevelOneChangeMark(item->m_LastPrice - item->m_OpenPrice);
            }
            RefreshStatusIndicators();
            if (m_quoteBar) m_quoteBar->RefreshQuoteLine();
        }
    }
    // A later reply for the symbol the ticket was made for (a reconnect, a new station configuration) leaves
    // the ticket as the trader or a hot key left it.
    const bool ticketMade = !m_ticketSymbol.isEmpty() && m_ticketSymbol == m_quoteRow->m_strSymbol;
    // While a hot key waits for this reply, it is the one to fill the ticket, so the defaults keep
    // out. m_firstReply then also stays set.
    if (!m_hotKeyWaiting && !m_secondHotKeyWaiting && !ticketMade) {
        // An opener's cached order is applied on the first reply, when its quote is known. An
        // opener's order message was already applied by InitFrame, so the defaults must not
        // overwrite it.
        if (m_firstReply && m_presetOrderItem) {
            ApplyPresetOrderItem();
        } else if (!(m_firstReply && m_presetOrderMsg)) {
            if (OeSettings().m_L1SymAcctChg != 0)
                UpdateContext(true, QString(), QString());
            else
                ApplySymbolDefaults();
        }
        m_firstReply = false;
    }
    if (matched) {
        // Recorded after the test above, so the reply that makes the ticket still fills it and
        // later replies for the same symbol do not.
        m_ticketSymbol = m_quoteRow->m_strSymbol;
        ++m_symbolReplies;
    }
    UpdateTitle(QString());
    UpdateSymbolColor();
    SetPriceSteps(m_quoteRow->m_strSymbol);
    SetQuantityStep(m_quoteRow->m_strSymbol);
}

void CLevelOneFrame::RefreshStatusIndicators()
{
    // The old flags go first, so that a halt or imbalance of the previous symbol does not remain
    // if there is no snapshot for the new one.
    m_quoteRow->ClearStatusFlags();
    const CQuoteInfo* quote = QuoteItem();
    if (!quote) return;
    // A symbol loaded while halted or in an imbalance shows it before the next alert.
    const QString exchange = quote->m_Exch && quote->m_Exch != '*' ? QString(QLatin1Char(quote->m_Exch)) : QString();
    // An exchange code of 0 or '*' is passed as an empty text, which asks for the record without
    // naming an exchange.
    CMdxInfo* info = GlobalCache().FindMdxInfo(quote->m_Symbol, exchange);
    if (!info || !OrderEntryWindowOps().IsMarketEnabled(info->MarketIndex)) return;
    m_quoteRow->m_pImbalance = info;
    m_quoteRow->ApplyStatusSnapshot(*info);
}

// Finishes an order that was entered before its symbol was loaded. The context gives the position,
// the position and side give the quantity, and then the form sends, so these steps have to stay in
// this order.
void CLevelOneFrame::CompletePendingSend()
{
    // Lowered before sending, so a second reply for the same symbol cannot send the order again.
    m_sendWaiting = false;
    UpdateContext(true, QString(), QString());
    CBuySellCombo* side = GetSideCombo();
    PrefillQuantity(side ? side->GetWindowText() : QString(), true);
    if (CLevelOneForm* form = Form()) form->OnSend();
}

// ------------------------------------------------------------------------------- context

void CLevelOneFrame::UpdateContext(bool fromUser, const QString& symbolText, const QString& accountText,
                                   bool accountChosen)
{
    // Sets the account and symbol that the ticket stands for, looks up their position and prefills
    // the form accordingly. Empty arguments are read from the form's boxes, which is how most
    // callers use it.
    QString symbol = symbolText, account = accountText;
    if (symbol.isEmpty())
        if (CSymbolCombo* combo = GetSymbolCombo()) symbol = combo->GetWindowText().trimmed().toUpper();
    if (account.isEmpty())
        if (CAcctCombo* combo = GetAccountCombo()) account = combo->GetWindowText().trimmed();
    m_contextFromUser = fromUser;
    UpdateTitle(account);
    QString root, shareClass;
    COrderEntryWindowOps::SplitShareClass(symbol, root, shareClass);
    // Kept as root and account because position messages and the flag answer are matched against
    // these two.
    m_contextSymbol = root;
    m_contextAccount = account;
    const CQuoteInfo* quote = QuoteItem();
    // Without a quote record the instrument is taken to be 'E', so a position can be found before
    // the quote arrives.
    const char instrument = quote ? quote->m_Instrument : 'E';
    const CPositionItemEx* position =
        account.isEmpty() || root.isEmpty() ? nullptr : GlobalCache().FindPosition(account, root, instrument);
    // No account, no symbol or no record all count as flat, 0.
    m_position = position ? position->m_position : 0;
    if (m_statusBar) m_statusBar->Refresh();
    // A preset side fixes the side and then the quantity; a preset without a side lets the
    // position decide. Otherwise a cleared form is filled from the position on a user's change,
    // and failing that the setting decides whether the quantity follows.
    if (m_preset) {
        CBuySellCombo* side = GetSideCombo();
        if (!m_presetSide.isEmpty() && side) {
            side->SetCurSel(side->FindStringExact(-1, m_presetSide));
            UpdateSideColors();
            PrefillQuantity(m_presetSide, false);
        } else {
            PrefillFromPosition(false);
        }
    } else if (fromUser && m_formCleared) {
        PrefillFromPosition(false);
    } else if (OeSettings().m_L1SymAcctChg == 0) {
        CBuySellCombo* side = GetSideCombo();
        PrefillQuantity(side ? side->GetWindowText() : QString(), false, accountChosen);
    }
    // Back to the usual state once the prefill above has run with the caller's value.
    m_contextFromUser = true;
    m_formCleared = false;
    RequestSymbolFlags();
}

void CLevelOneFrame::RequestSymbolFlags()
{
    // Both flags drop at once, so the previous symbol's marks are not shown while the request
    // runs. The answer comes back to this window through its receiver id and is read in
    // OnRequestReply.
    m_symbolFlag1 = m_symbolFlag2 = false;
    if (m_statusBar) m_statusBar->Refresh();
    OrderWindowFeeds::RequestEtb(m_contextAccount, m_contextSymbol, ReceiverId());
}

// ------------------------------------------------------------------------------- presets

void CLevelOneFrame::ApplyPresetOrderItem()
{
    if (!m_symbolSet || !m_presetOrderItem) return;
    const COrderUpdateItem& order = *m_presetOrderItem;
    // Values preset by the opener win over the order's own; the order fills the gaps.
    const QString account = m_presetAccount.isEmpty() ? order.m_Acct : m_presetAccount;
    const QString price = m_presetPrice.isEmpty() ? LevelOneOrderPriceText(order) : m_presetPrice;
    QString destination = m_presetDest;
    // Without a preset destination the route comes from the symbol's listing exchange, which is
    // why this waits for the quote.
    if (destination.isEmpty()) destination = OrderEntryWindowOps().GetListingExchangeRoute(QuoteItem(), 'E');
    LevelOneFillFromOrder(*this, order, account, price, destination);
    // Dropped before UpdateContext, which would otherwise take its preset branch and prefill over
    // the fields just copied from the order.
    m_preset = false;
    UpdateContext(false, QString(), QString());
}

void CLevelOneFrame::ApplyPresetOrderMsg()
{
    if (!m_presetOrderMsg) return;
    const COrderMsg& order = *m_presetOrderMsg;
    const QString price = m_presetPrice.isEmpty() ? LevelOneOrderPriceText(order) : m_presetPrice;
    LevelOneFillFromOrder(*this, order, order.m_Acct, price, m_presetDest.isEmpty() ? order.m_Dest : m_presetDest);
    if (CLevelOneViewEx* ex = ExpandedForm(); ex && order.m_StpPrice > 0 && order.m_LmtPrice > 0)
        ex->StopPriceField().SetWindowText(FormatDoubleGrouped(order.m_LmtPrice, false));
    // Subscribes after the fields are filled. The first reply recognizes the preset order message
    // and keeps its defaults away from them.
    if (!order.m_Sym.isEmpty()) SetSymbol(order.m_Sym, false, true);
    m_preset = false;
    UpdateContext(false, QString(), QString());
}

void CLevelOneFrame::OnQuoteItemCreated(CQuoteInfo& item)
{
    // A cache record created for the shown symbol leads to a new request, whose reply attaches
    // that record to the row.
    if (!m_quoteRow->m_strSymbol.isEmpty() && item.m_Symbol == m_quoteRow->m_strSymbol)
        SubscribeQuote(m_quoteRow->m_strSymbol, true);
}
