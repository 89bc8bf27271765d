// The Level II window's subscriptions and the dispatch of server messages and replies to its view and bars.
#include "windows/leveltwo/LevelTwoFrame.h"

#include "app/frames/AccountRegistration.h"
#include "app/frames/WindowManager.h"
#include "app/settings/SettingsStore.h"
#include "controls/OeFormWindow.h"
#include "controls/OrderWindowFeeds.h"
#include "controls/StatusTexts.h"
#include "core/cache/BaseCache.h"
#include "core/cache/QuoteInfo.h"
#include "core/cache/RegTable.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/SharedObjects.h"
#include "core/global/StationRights.h"
#include "core/trading/PositionItemEx.h"
#include "core/trading/SwRow.h"
#include "platform/KeyThemeUtils.h"
#include "protocol/accounts/PositionMsgs.h"
#include "protocol/accounts/StationMsgs.h"
#include "protocol/framework/MsgTypes.h"
#include "protocol/framework/ServerObjects.h"
#include "protocol/marketdata/BookMsgs.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/orders/TradeUpdateMsgs.h"
#include "protocol/records/OrderIdMsgs.h"
#include "protocol/session/LogMsgs.h"
#include "protocol/session/SessionMsgs.h"
#include "windows/leveltwo/L2DeskBar.h"
#include "windows/leveltwo/L2ExQuoteBar.h"
#include "windows/leveltwo/L2OpenOrdersBar.h"
#include "windows/leveltwo/L2OrderEntryBar.h"
#include "windows/leveltwo/L2LevelOneBar.h"
#include "windows/leveltwo/L2StatusDlgBar.h"
#include "windows/leveltwo/LevelTwoView.h"

namespace {
// The exchange books, in the order they are asked.
struct L2EcnBook {
    const char* object;
    const char* origin;
    // Points to the settings switch of this book, read as settings.*book.on, so one loop can test
    // a different switch for each table row.
    bool CL2ViewSettings::*on;
};
constexpr L2EcnBook kL2EcnBooks[] = {
    {"-BOOKARCA-", "ARB", &CL2ViewSettings::m_bBookArca}, {"-BOOKATTN-", "ATB", &CL2ViewSettings::m_bBookAttn},
    {"-BOOKNOCI-", "NOB", &CL2ViewSettings::m_bBookNoci}, {"-BOOKNYSE-", "NYB", &CL2ViewSettings::m_bBookNyse},
    {"-BOOKAMEX-", "AXB", &CL2ViewSettings::m_bBookAmex}, {"-BOOKBATS-", "BAB", &CL2ViewSettings::m_bBookBats},
};
// Used in two ways that must agree: as the market whose right is asked in SubscribeSymbol, and as
// the entitlement that marks an entry undecorated in OnBookEntry.
constexpr int kL2TotalViewService = 24;
constexpr const char* kL2TotalViewFeed = "-TOTALVIEW-";
} // namespace

// ---------------------------------------------------------------------------- helpers

QString CLevelTwoFrame::MapBookCode(const QString& maker)
{
    // Every book entry comes through here: the two codes are told by their length first.
    if (maker.size() != 3) return maker;
    // The feed's code is swapped for the one the window uses, so "ATB" is filed as "EAB". Other
    // three-letter codes such as "ARB" pass through unchanged.
    if (maker == u"ATB") return QStringLiteral("EAB");
    if (maker == u"NOB") return QStringLiteral("EXB");
    return maker;
}

qint32 CLevelTwoFrame::RoundedLevelPrice(double price, bool ask, int scale, int rest)
{
    // Without a scale the price is only brought to ten-thousandths, so 10.129 becomes 101290. The
    // tiny addend keeps a product that lands just under a whole number from being cut to the one
    // below.
    if (scale <= 0) return qint32((price + 1e-10) * 10000);
    const double scaled = double(scale) * (price + 1e-10);
    return qint32(ask ? scaled + 0.9999 : scaled) * std::max(rest, 1);
}

bool CLevelTwoFrame::LogTextNamesSymbol(const QString& text, const QString& symbol)
{
    return StatusTexts::NamesSymbol(text, symbol);
}

COLORREF CLevelTwoFrame::TradeTextColour(const QString& subType, char side)
{
    // Only a subtype of exactly one character is passed on; an empty or longer one counts as 0.
    return StatusTexts::TradeColour(subType.size() == 1 ? subType[0].toLatin1() : 0, side);
}

// The market maker id wins over the exchange letter. With neither, the result is empty and OnQuote
// drops the quote.
QString CLevelTwoFrame::GetQuoteMaker(const CQuoteMsg& quote)
{
    if (!quote.m_MarketMakerId.isEmpty()) return quote.m_MarketMakerId;
    return quote.m_Exch ? QString(QLatin1Char(quote.m_Exch)) : QString();
}

bool CLevelTwoFrame::HasMarketSuffix(const QString& root)
{
    // The dot must stand third from the end with two capitals behind it: "ABC.TV" passes, "ABC.T"
    // does not. Lower case fails too, so callers pass an upper-case root.
    const qsizetype n = root.size();
    const auto upper = [](QChar c) { return c >= u'A' && c <= u'Z'; };
    return n >= 4 && root[n - 3] == u'.' && upper(root[n - 2]) && upper(root[n - 1]);
}

bool CLevelTwoFrame::MarketEnabled(int service)
{
    // Service 127 passes without asking for the market right; every other number depends on it.
    return service == 127 || OrderEntryWindowOps().IsMarketEnabled(service);
}

// ---------------------------------------------------------------------------- subscriptions

void CLevelTwoFrame::SubscribeSymbol(const QString& symbolText, bool subscribe, bool, bool books, int)
{
    const QString symbol = symbolText.trimmed().toUpper();
    // An empty symbol sends nothing and leaves the state alone, so callers such as SetBookMode may
    // pass one from a window that shows no symbol.
    if (symbol.isEmpty() || !m_pView) return;
    // Only subscribing stops here, with the book emptied; a request to unsubscribe still goes
    // through.
    if (subscribe && OrderEntryWindowOps().IsFuturesSymbol(symbol, false)) {
        ResetBook();
        return;
    }
    QString root, shareClass;
    COrderEntryWindowOps::SplitShareClass(symbol, root, shareClass);
    // Without a share class the level 1 key takes a star, so root ABC is asked for as "ABC@*".
    if (shareClass.isEmpty()) shareClass = QStringLiteral("*");
    const CL2ViewSettings& settings = m_pView->Settings();
    const CSettingsStore& store = CSettingsStore::CurrentOrDefaults();
    CWindowManager* manager = CWindowManager::Get();
    // One lambda serves both directions: the registering and snapshot fields follow subscribe, so
    // the keys asked for and the keys given up are built alike.
    const auto sendQuote = [&](const QString& key, int level, int special) {
        CQuoteRqstMsg request;
        request.m_Level = level;
        request.m_Registering = subscribe;
        request.m_SnapQuote = subscribe;
        request.m_FundamentalData = level == 1 ? 1 : 0;
        request.m_SpecialInst = special;
        request.m_Sym = {key};
        // The hook sees the request before it is sent, and also when there is no window manager to
        // send it.
        if (m_onRequestSent) m_onRequestSent(request);
        if (manager) manager->SendQuoteRequest(request, this, level == 1);
    };
    const auto sendBook = [&](const QString& object, const QString& origin, int displayType) {
        CBookRqstMsg request;
        OrderWindowFeeds::FillBookRequest(request, object, origin, root, displayType, subscribe);
        if (m_onRequestSent) m_onRequestSent(request);
        if (manager) manager->SendBookRequest(request, this);
    };

    // The symbol is set before any request goes out, because replies and updates are matched
    // against m_strSymbol. m_bNewSymbol leaves the old rows standing until the first fitting
    // reply, which then calls ResetBook.
    if (subscribe) {
        m_pView->QuoteRow()->m_strSymbol = symbol;
        m_strSymbol = root;
        m_pView->m_bIndicationsRemoved = false;
        m_bNewSymbol = true;
    }
    // The level 1 quote is asked for whatever the books argument and the book switches say.
    sendQuote(root + QLatin1Char('@') + shareClass, 1, 0);
    if (books) {
        const bool totalViewEnabled = OrderEntryWindowOps().IsMarketEnabled(kL2TotalViewService);
        // A Brazil symbol has this one book, with display type 4, which OnBookEntry and
        // OnBookReply route to the position methods. None of the level 2 quotes or other books
        // below are asked for.
        if (OrderEntryWindowOps().IsBrazilSymbol(root, true)) {
            sendBook(QStringLiteral("-BOOKBMFB-"), QStringLiteral("BMFB"), 4);
        } else {
            // When unsubscribing, the switch is ignored here and in the book loop below. A book
            // switched off since it was subscribed is therefore still given up.
            if (!subscribe || settings.m_bShowLevel2) {
                const int special = totalViewEnabled ? 4 : 0;
                if (store.m_ESignalQuotes && HasMarketSuffix(root)) {
                    sendBook(QStringLiteral("-BOOK%1-").arg(root.right(2)), root.right(2), 0);
                } else if (store.m_ESignalQuotes) {
                    // Under this setting level 2 is asked for twice, with special values 0 and 4,
                    // whether or not the TotalView right is there.
                    sendQuote(root + QStringLiteral("@2"), 2, 0);
                    sendQuote(root + QStringLiteral("@2"), 2, 4);
                    sendBook(QLatin1String(kL2TotalViewFeed), QStringLiteral("NSDQ"), 0);
                } else {
                    sendQuote(root + QStringLiteral("@2"), 2, special);
                    // The twin replaces the final V: "ABC.TV" also asks for "ABC.TO". OnQuote and
                    // OnQuoteReply accept level 2 data under either name.
                    if (root.size() > 3 && root.endsWith(QLatin1String(".TV"))) {
                        m_strTwinSymbol = root.left(root.size() - 1) + QLatin1Char('O');
                        sendQuote(m_strTwinSymbol + QStringLiteral("@2"), 2, special);
                    }
                }
            }
            // A root with a market suffix gets none of the exchange books, nor the TotalView feed
            // asked for here.
            if (!HasMarketSuffix(root)) {
                // The display type asked for comes back in the entries: 0 for the entire book, 1
                // otherwise. OnBookEntry chooses its apply method by the same numbers.
                for (const L2EcnBook& book : kL2EcnBooks)
                    if (!subscribe || settings.*book.on)
                        sendBook(QLatin1String(book.object), QLatin1String(book.origin),
                                 settings.m_bEntireBook ? 0 : 1);
                // With m_ESignalQuotes set, the branch above asks for this feed itself, so it is
                // left out here to avoid a second request.
                if (!store.m_ESignalQuotes && (!subscribe || (settings.m_bTotalView && totalViewEnabled)))
                    sendBook(QLatin1String(kL2TotalViewFeed), QStringLiteral("NSDQ"), 0);
            }
        }
    }
    // With the symbol cleared, book entries that still arrive for it no longer match and are
    // dropped. The quote pointer goes as well, so the title falls back to the now empty
    // m_strSymbol.
    if (!subscribe) {
        m_strSymbol.clear();
        m_strTwinSymbol.clear();
        m_barStatus->ClearPosition();
        m_pView->QuoteRow()->m_pQuote = nullptr;
    }
    UpdateTitle(QString());
}

void CLevelTwoFrame::RegisterAccountMessages(bool registering)
{
    RegisterForAccounts(*this,
                        {int(MsgTypes::LogMsg), int(MsgTypes::PositionMsg), int(MsgTypes::OrderIdMsg),
                         int(MsgTypes::OrderUpdateMsg), int(MsgTypes::TradeUpdateMsg)},
                        registering);
    RegisterForFeed(*this, ServerObjects::Alerts(),
                    {int(MsgTypes::Alert2Msg), int(MsgTypes::NasdaqAlertMsg), int(MsgTypes::BovespaAlertMsg),
                     int(MsgTypes::TmxAlertMsg), int(MsgTypes::ArcaAlertMsg)},
                    registering);
}

void CLevelTwoFrame::Resubscribe(int)
{
    // Three sources in order: the symbol on show, the one the opener gave, then the saved one.
    if (!m_pView) return;
    // A window that shows a symbol asks for it again, also when no quote reply came yet (a
    // desktop restored before the connection): loading the same symbol again would ask nothing.
    if (!m_pView->CurrentSymbol().isEmpty())
        SubscribeSymbol(m_pView->CurrentSymbol(), true);
    else if (!m_strInitSymbol.isEmpty())
        m_pView->RestoreFrameSymbol();
    else
        m_pView->RestoreSavedSymbol();
}

void CLevelTwoFrame::RegisterSubscriptions()
{
    m_bReady = false;
    Resubscribe();
}

void CLevelTwoFrame::OnMakerFiltersChanged(const QStringList& lists)
{
    // The lists are named, and a window whose own filter is not among them keeps its book as it
    // is.
    if (!m_pView || !lists.contains(m_pView->Settings().m_strFilter)) return;
    m_pView->Settings().LoadMakerFilter();
    m_pView->ApplyBookSettings();
    // OnBookEntry and OnQuote drop filtered makers on arrival without keeping them. Makers the
    // changed filter now lets in can only come back through a fresh request.
    SubscribeSymbol(m_pView->CurrentSymbol(), true);
}

void CLevelTwoFrame::OnLinkedSymbol(const QString& symbol, const QString& text, int group, const CLinkQuote&)
{
    // The window follows its own group. The link target also takes negative groups, which is how
    // OnActivate hands it the symbol of the window the trader turned to (group -1).
    if (!(group == m_nLinkGroup || (m_bLinkTarget && group < 0)) || !m_pView) return;
    // A symbol containing ".O" is shown by its accompanying text instead.
    const QString shown = symbol.contains(QLatin1String(".O")) ? text : symbol;
    m_barLevelOne->SymbolBox().SetWindowText(shown);
    m_pView->ChangeSymbol(shown);
    // A link target that belongs to a group passes the symbol on to that group, naming itself as
    // the sender.
    if (m_bLinkTarget && m_nLinkGroup > 0)
        if (CWindowManager* manager = CWindowManager::Get())
            manager->BroadcastLinkedSymbol(shown, QString(), m_nLinkGroup, nullptr, this);
}

// ---------------------------------------------------------------------------- dispatch

void CLevelTwoFrame::OnServerMessage(CBaseMsg& msg, void* item)
{
    switch (msg.GetType()) {
    case MsgTypes::QuoteMsg:
        // The message only updates the data and sets this mark; OnTick125ms does the drawing, so a
        // burst of messages costs one refresh.
        m_bBookChanged = true;
        OnQuote(static_cast<const CQuoteMsg&>(msg));
        break;
    case MsgTypes::QuoteStatusMsg: {
        m_bBookChanged = true;
        const auto& status = static_cast<const CQuoteStatusMsg&>(msg);
        if (!status.m_IsQuoteUp && m_pView) {
            CL2Book& book = m_pView->Book();
            // A quote source that went down loses its rows on both sides. The search starts again
            // after each removal, since a maker can hold several rows and the removed one must not
            // be used again.
            for (bool ask : {false, true})
                while (CBidAskRow* line = book.FindRowByMaker(ask, status.m_QuoteId))
                    ask ? book.RemoveAskRow(line) : book.RemoveBidRow(line);
        }
        break;
    }
    case MsgTypes::OrderUpdateMsg: {
        auto& update = static_cast<COrderUpdateMsg&>(msg);
        // The item may be null, in which case the flags are taken from the message itself.
        auto* order = static_cast<COrderUpdateItem*>(item);
        // Orders flagged 0x10 in their second flag word are no window's business.
        if (((order ? order->m_OrderFlags2 : update.m_OrderFlags2) & 0x10) != 0) break;
        // The status text and the open orders bar follow the shown symbol only.
        if (update.m_Sym == m_strSymbol) {
            m_bBookChanged = true;
            ShowOrderText(msg);
            m_barOpenOrders->OnOrderUpdate(&update, order);
        }
        // The desk bar gets the update whatever its symbol, since its orders need not be for the
        // one on show.
        m_barDesk->OnOrderUpdate(update, order);
        break;
    }
    case MsgTypes::OrderIdMsg:
        // Only a decoded order id record carries the ids; a bare message of the type has none.
        if (auto* confirmed = dynamic_cast<COrderIdMsg*>(&msg)) m_barOpenOrders->OnOrderIdConfirmed(confirmed);
        break;
    case MsgTypes::TradeUpdateMsg: ShowTradeText(msg); break;
    case MsgTypes::LogMsg: ShowLogText(msg); break;
    case MsgTypes::PositionMsg: OnPosition(msg); break;
    case MsgTypes::StationConfigMsg: OnStationConfig(); break;
    case MsgTypes::Alert2Msg:
    case MsgTypes::NasdaqAlertMsg:
    case MsgTypes::BovespaAlertMsg:
    case MsgTypes::TmxAlertMsg:
    case MsgTypes::ArcaAlertMsg:
        if (m_pView) m_pView->OnExchangeAlert(msg);
        break;
    case MsgTypes::BookUpdateMsg:
        m_bBookChanged = true;
        OnBookEntry(static_cast<const CBookUpdateMsg&>(msg));
        break;
    case MsgTypes::BookSnapUpdateMsg:
        m_bBookChanged = true;
        OnBookReply(static_cast<CBookRplyMsg&>(msg), true);
        break;
    default: break;
    }
}

void CLevelTwoFrame::OnOrderListReset(char instrument)
{
    // The list's records are going away, so the pointer is dropped while m_nDeskOrderId stays.
    // OnOrderListLoaded uses that id to find the order again.
    m_pDeskOrder = nullptr;
    if (instrument == 'E' && m_barOpenOrders->IsCreated()) m_barOpenOrders->OnOrderListReset();
}

void CLevelTwoFrame::OnOrderListLoaded(char instrument)
{
    if (m_nDeskOrderId > 0 && !m_pDeskOrder) m_pDeskOrder = GlobalCache().FindOrder(m_nDeskOrderId);
    if (instrument == 'E' && m_pView) m_pView->ListOpenOrders();
}

void CLevelTwoFrame::OnRequestReply(CBaseMsg& msg)
{
    // Every reply marks both the book and the quote line, including types the switch below
    // ignores. That costs at most one extra refresh on the next tick.
    m_bBookChanged = m_bQuoteChanged = true;
    switch (msg.GetType()) {
    case MsgTypes::QuoteRplyMsg: OnQuoteReply(msg); break;
    case MsgTypes::StationListRplyMsg: OnStationListReply(msg); break;
    case MsgTypes::BookRplyMsg: OnBookReply(static_cast<CBookRplyMsg&>(msg), false); break;
    case MsgTypes::EtbInfoRplyMsg:
        if (auto* answer = dynamic_cast<CGeneralMsg*>(&msg)) OnEtbReply(answer->m_Value);
        break;
    default: break;
    }
}

void CLevelTwoFrame::RequestQuoteData(CBaseMsg& reply)
{
    m_bBookChanged = m_bQuoteChanged = true;
    OnQuoteReply(reply);
}

void CLevelTwoFrame::OnBookEntry(const CBookUpdateMsg& entry)
{
    // Entries for another symbol are dropped, which covers those still under way after a symbol
    // change.
    if (!m_pView || entry.m_Sym != m_strSymbol) return;
    const QString maker = MapBookCode(entry.m_Origin);
    const CL2ViewSettings& settings = m_pView->Settings();
    // The equality covers both kinds of filter. A hiding filter drops a maker it contains (true ==
    // true), a showing filter drops one it lacks (false == false). Brazil symbols are exempt.
    if (settings.m_bSelectEcns && !OrderEntryWindowOps().IsBrazilSymbol(m_pView->QuoteRow()->m_strSymbol, true) &&
        settings.m_setFilter.contains(maker) == settings.m_bFilterHides)
        return;
    const bool undecorated = entry.m_QuoteEntitlement0 == kL2TotalViewService;
    m_bookEntry.SetFromBookItem(entry, true);
    // The stored maker is mapped like the origin above, so the row carries the same code the
    // filter was tested with.
    m_bookEntry.m_strMaker = MapBookCode(m_bookEntry.m_strMaker);
    const bool ask = entry.m_Side == 'S';
    // Rounding to price levels leaves out display type 4, whose entries keep their exact price.
    m_bookEntry.m_nLevelPrice = m_bRoundBidAskPrice && entry.m_DisplayType != 4
                                    ? m_pView->Book().LevelPrice(entry.m_Price, m_bookEntry.m_nDecimals, ask)
                                    : m_bookEntry.m_nPrice;
    switch (entry.m_DisplayType) {
    case 0:
        ask ? m_pView->ApplyAskBookEntry(m_bookEntry, undecorated)
            : m_pView->ApplyBidBookEntry(m_bookEntry, undecorated);
        break;
    case 1:
        ask ? m_pView->ApplyAskMakerEntry(m_bookEntry, undecorated)
            : m_pView->ApplyBidMakerEntry(m_bookEntry, undecorated);
        break;
    case 4: ask ? m_pView->ApplyAskPositionEntry(m_bookEntry) : m_pView->ApplyBidPositionEntry(m_bookEntry); break;
    default: break;
    }
}

void CLevelTwoFrame::OnQuote(const CQuoteMsg& quote)
{
    if (!m_pView || !MarketEnabled(quote.m_QuoteService)) return;
    // Level 1 values are not read here: the marks make the next tick call UpdateQuoteLine. Bit
    // 0x01 of the first flag byte also sets the high mark, which that call reads.
    if (quote.m_Level == 1) {
        m_bQuoteChanged = true;
        if (quote.m_ValidFlags[0] & 0x01) m_bQuoteChangedHigh = true;
        return;
    }
    if (quote.m_Level != 2 || !m_pView->Settings().m_bShowLevel2) return;
    // The twin is compared only when there is one; otherwise a quote with an empty symbol would
    // match the empty twin.
    if (quote.m_Symbol != m_strSymbol && (m_strTwinSymbol.isEmpty() || quote.m_Symbol != m_strTwinSymbol)) return;
    const QString maker = GetQuoteMaker(quote);
    if (maker.isEmpty()) return;
    const CL2ViewSettings& settings = m_pView->Settings();
    if (settings.m_bSelectEcns && settings.m_setFilter.contains(maker) == settings.m_bFilterHides) return;
    m_quote.Set(quote);
    // A quote that names its source by exchange letter alone may leave the maker empty, so the
    // code found above is filled in.
    if (m_quote.m_strMaker.isEmpty()) m_quote.m_strMaker = maker;
    // Rounding moves the sides apart, bid down and ask up, so it cannot make a bid and an ask
    // cross that did not cross before.
    if (m_bRoundBidAskPrice) {
        m_quote.m_nBidPrice =
            RoundedLevelPrice(quote.m_BidPrice, false, settings.m_nPriceScale, settings.m_nPriceScaleRest);
        m_quote.m_nAskPrice =
            RoundedLevelPrice(quote.m_AskPrice, true, settings.m_nPriceScale, settings.m_nPriceScaleRest);
    } else {
        // Plain prices are whole ten-thousandths: 25.37 becomes 253700.
        m_quote.m_nBidPrice = qint32((quote.m_BidPrice + 1e-10) * 10000);
        m_quote.m_nAskPrice = qint32((quote.m_AskPrice + 1e-10) * 10000);
    }
    m_pView->ApplyBidQuote(m_quote, maker);
    m_pView->ApplyAskQuote(m_quote, maker);
}

void CLevelTwoFrame::OnBookReply(CBookRplyMsg& reply, bool snapshot)
{
    if (!m_pView || reply.m_Sym != m_strSymbol) return;
    // This comes before the market check, so the previous symbol's rows go even when the reply
    // itself is then refused.
    if (m_bNewSymbol) ResetBook();
    if (!MarketEnabled(reply.m_QuoteEntitlement0)) return;
    if (snapshot) {
        m_pView->OnMdBookReply(reply);
        return;
    }
    if (reply.m_DisplayType == 4)
        m_pView->OnPositionBookReply(reply);
    else
        m_pView->OnBookReply(reply);
    // Crossed entries are cleared once the whole reply is in. Snapshots returned earlier and do
    // not get here.
    m_pView->RemoveCrossedEntries();
}

void CLevelTwoFrame::OnQuoteReply(CBaseMsg& msg)
{
    auto* reply = dynamic_cast<CQuoteRplyMsg*>(&msg);
    if (!reply || !m_pView) return;
    m_bQuoteReplySeen = true;
    // Only a level 2 reply with at least one item may empty the old book. The part before '@' is
    // compared, so "ABC@2" fits the symbol ABC or the twin.
    if (m_bNewSymbol && reply->m_Level == 2) {
        const CQuoteItem* first = reply->GetFirstItem();
        const QString symbol = first ? first->m_Symbol.section(QLatin1Char('@'), 0, 0) : QString();
        if (!symbol.isEmpty() && (symbol == m_strSymbol || symbol == m_strTwinSymbol)) ResetBook();
    }
    m_pView->ApplyQuoteReply(*reply);
    if (reply->m_Level != 1) m_pView->RemoveCrossedEntries();
    UpdateTitle(QString());
    // A hot key that named another symbol runs once that symbol's quote has come.
    // At most one pending action per reply, the hot keys first.
    if (reply->m_Level == 1 && m_pView->QuoteItem()) {
        if (m_pView->m_bHotKeyPending) {
            m_pView->LoadHotKeyOrder();
        } else if (m_pView->m_bHotKeySendPending) {
            m_pView->SendHotKeyToSwipeDestinations();
        } else if (m_pView->m_bSendAfterLoad) {
            // Cleared before the order is sent, so a later quote reply cannot send it a second
            // time.
            m_pView->m_bSendAfterLoad = false;
            ApplyOrderEntryFields();
        }
    }
}

void CLevelTwoFrame::ResetBook()
{
    // Cleared first, so one symbol change empties the book once, however many replies follow.
    m_bNewSymbol = false;
    if (!m_pView) return;
    // A full Brazil book, or a grid grown past 51 rows on either side, is rebuilt at the default
    // length. Smaller grids are kept and only emptied, which spares the rebuild.
    const CL2BookSettings& book = m_pView->Book().Settings();
    if ((book.fullBrazil && book.brazilSymbol) || m_pView->Book().GridRows(false).size() > 51 ||
        m_pView->Book().GridRows(true).size() > 51) {
        m_pView->RebuildGrids(CLevelTwoView::DefaultLines);
    } else {
        m_pView->ClearBook(false);
        m_pView->DetachGridRows();
    }
    // The book's rows were just emptied, so the open orders and the imbalance are put back.
    m_pView->ListOpenOrders();
    m_pView->ShowImbalance();
}

// ---------------------------------------------------------------------------- status texts

void CLevelTwoFrame::SetStatusText(const QString& text, COLORREF colour)
{
    m_strStatusText = text;
    m_barStatus->ShowMessage(text, colour);
}

void CLevelTwoFrame::ShowOrderText(const CBaseMsg& msg)
{
    const auto& update = static_cast<const COrderUpdateMsg&>(msg);
    // Texts of subtype 'C' are not shown; the trade and log texts below keep the same rule.
    if (update.m_Sym != m_strSymbol || update.m_LogMsg.isEmpty() || update.m_SubType == 'C') return;
    SetStatusText(update.m_LogMsg, GetDarkThemeColor(8));
}

void CLevelTwoFrame::ShowTradeText(const CBaseMsg& msg)
{
    const auto& trade = static_cast<const CTradeUpdateMsg&>(msg);
    if (trade.m_Sym != m_strSymbol || trade.m_LogMsg.isEmpty() || trade.m_SubType == 'C') return;
    SetStatusText(trade.m_LogMsg, TradeTextColour(QString(QLatin1Char(trade.m_SubType)), trade.m_Side));
}

void CLevelTwoFrame::ShowLogText(const CBaseMsg& msg)
{
    const auto& log = static_cast<const CLogMsg&>(msg);
    // The empty symbol is ruled out before the text is searched for it.
    if (m_strSymbol.isEmpty() || log.m_SubType == 'C' || !LogTextNamesSymbol(log.m_LogMsg, m_strSymbol)) return;
    SetStatusText(log.m_LogMsg, StatusTexts::LogColour(log.m_Flags));
}

// ---------------------------------------------------------------------------- account and position

void CLevelTwoFrame::SetOrderAccount(const QString& symbol, const QString& account, bool applyDefaults)
{
    // Passing false keeps what the trader typed in the ticket, as ApplyOrderEntryFields needs just
    // before it sends.
    m_bApplyDefaults = applyDefaults;
    QString root, shareClass;
    COrderEntryWindowOps::SplitShareClass(symbol.trimmed().toUpper(), root, shareClass);
    m_strOrderSymbol = root;
    // No account is held as a single blank, so code that tests for an account has to trim first.
    m_strOrderAccount = account.isEmpty() ? QStringLiteral(" ") : account;
    ShowCachedPosition();
    const CSettingsStore* store = OrderEntryWindowOps().GetSettingsStore();
    // Defaults go in when the setting is 0, when there is no settings store, or when OnClear
    // emptied the ticket fields. Both flags return to their normal values afterwards.
    if (m_bApplyDefaults && (!store || store->m_L2SymAcctChg == 0 || m_bOrderFieldsCleared))
        m_barOrderEntry->ApplyDefaults();
    m_bApplyDefaults = true;
    m_bOrderFieldsCleared = false;
    UpdateTitle(m_strOrderAccount.trimmed());
    RequestEtbInfo();
}

void CLevelTwoFrame::ShowCachedPosition()
{
    const CQuoteInfo* quote = m_pView && m_pView->QuoteRow() ? m_pView->QuoteRow()->m_pQuote : nullptr;
    // Without a symbol or an account no position is looked up and the quantity becomes 0.
    const CPositionItemEx* position =
        m_strOrderSymbol.isEmpty() || m_strOrderAccount.trimmed().isEmpty()
            ? nullptr
            : GlobalCache().FindPosition(m_strOrderAccount, m_strOrderSymbol, quote ? quote->m_Instrument : 'E');
    m_nPositionQty = position ? position->m_position : 0;
    m_barStatus->ShowPosition();
}

void CLevelTwoFrame::OnPosition(const CBaseMsg& msg)
{
    const auto& position = static_cast<const CPositionMsg&>(msg);
    // The ticket's symbol can differ from the one on show; the quantity is taken only when the
    // update fits both and the account, whose case does not matter.
    if (position.m_Sym == m_strOrderSymbol && position.m_Sym == m_strSymbol &&
        position.m_Acct.compare(m_strOrderAccount, Qt::CaseInsensitive) == 0) {
        // The cache has filed the update: its position is the one every window shows.
        const CPositionItemEx* cached =
            GlobalCache().FindPosition(m_strOrderAccount, m_strOrderSymbol, position.m_Instrument);
        // If the cache has no record, the quantity is worked out from the message: opening 100,
        // bought 300 and sold 150 give 250.
        const qint32 quantity =
            cached ? cached->m_position : position.m_OpeningPosition + position.m_SharesBot - position.m_SharesSld;
        // An update that leaves the quantity as it was must not reset the ticket, so the defaults
        // are tied to a real change. With the desk bar on they stay out altogether.
        if (quantity != m_nPositionQty) {
            m_nPositionQty = quantity;
            const CSettingsStore* store = OrderEntryWindowOps().GetSettingsStore();
            if (store && store->m_L2PosChg == 0 && !m_bShowDeskBar) m_barOrderEntry->ApplyDefaults();
        }
    }
    m_barStatus->ShowPosition();
}

void CLevelTwoFrame::OnStationConfig()
{
    if (!m_pView) return;
    if (m_barOrderEntry->IsCreated()) {
        // The destinations follow the route list (OnRouteListLoaded): a configuration that comes
        // before it would empty the chosen destination.
        m_barOrderEntry->FillPriceList();
        m_barOrderEntry->FillTifs();
        // One feature bit of the station decides whether a currency may be chosen. Without it the
        // box is disabled and emptied, so no earlier choice lingers.
        const bool currencies = (StationRights().m_stationCfg.m_features[1] & 0x8000) != 0;
        m_barOrderEntry->m_currency.EnableWindow(currencies);
        if (!currencies) m_barOrderEntry->m_currency.SetCurSel(-1);
    }
    const QString symbol = m_pView->CurrentSymbol();
    if (symbol.isEmpty()) return;
    // A new configuration can change which markets are enabled, so the symbol is given up and
    // asked for again, with sizes and position cleared in between.
    SubscribeSymbol(symbol, false);
    m_pView->ForgetBestSizes();
    m_nPositionQty = 0;
    m_barStatus->ClearPosition();
    SubscribeSymbol(symbol, true);
    // The position is the cache's, not 0 until the next fill.
    SetOrderAccount(symbol, m_strOrderAccount, false);
}

void CLevelTwoFrame::RequestEtbInfo()
{
    // The account counts as not approved until OnEtbReply says otherwise, so the old answer does
    // not stand for the new symbol.
    m_bEtbAccount = false;
    m_barStatus->ShowEtb();
    OrderWindowFeeds::RequestEtb(m_strOrderAccount.trimmed(), m_strOrderSymbol, ReceiverId());
}

void CLevelTwoFrame::OnStationListReply(CBaseMsg& msg)
{
    const auto* reply = dynamic_cast<const CStationListRplyMsg*>(&msg);
    if (!reply) return;
    CJuxCombo& traders = m_barOrderEntry->m_trader;
    // Refilling the list would lose the trader on show, so the text is kept and put back.
    const QString kept = traders.GetWindowText();
    OeFormWindow::FillTraderList(traders, OeFormWindow::StationNames(*reply));
    traders.SetWindowText(kept);
    m_bTraderListLoaded = true;
}

void CLevelTwoFrame::OnEtbReply(const QString& value)
{
    // The fields are account, symbol and two Y/N answers. "A1,ABC,Y,N" sets m_bEtbAccount and
    // clears m_bTickPilot, if A1 and ABC are still the ticket's. Missing fields read as empty,
    // hence as no.
    const QStringList fields = value.left(400).split(QLatin1Char(','));
    const auto field = [&fields](int i) { return i < fields.size() ? fields[i] : QString(); };
    m_bEtbAccount =
        field(0) == m_strOrderAccount.trimmed() && field(1) == m_strOrderSymbol && field(2) == QLatin1String("Y");
    // This answer depends on the symbol alone, so the account is not compared. The price steps are
    // applied again afterwards.
    m_bTickPilot = field(1) == m_strOrderSymbol && field(3) == QLatin1String("Y");
    if (m_pView) m_pView->ApplyPriceSteps(m_pView->CurrentSymbol());
    m_barStatus->ShowEtb();
    m_barStatus->ShowTpp();
}
