#include "windows/leveltwo/LevelTwoView.h"

#include <QWidget>

#include "controls/GridCtrl.h"
#include "core/cache/BaseCache.h"
#include "core/cache/QuoteInfo.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/SharedObjects.h"
#include "core/global/StationRights.h"
#include "core/trading/SwRow.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/texts/SmallUtils.h"
#include "app/frames/WindowManager.h"
#include "app/settings/SettingsStore.h"
#include "windows/leveltwo/L2BboBar.h"
#include "windows/leveltwo/L2CanadianBar.h"
#include "windows/leveltwo/L2OpenOrdersBar.h"
#include "windows/leveltwo/L2OrderEntryBar.h"
#include "windows/leveltwo/L2ExQuoteBar.h"
#include "windows/leveltwo/L2LevelOneBar.h"
#include "windows/leveltwo/L2StatusDlgBar.h"
#include "windows/leveltwo/LevelTwoFrame.h"
#include "platformgui/DragDrop.h"

CLevelTwoView::CLevelTwoView() : m_book(std::make_unique<CL2Book>()), m_quoteRow(std::make_unique<CSwRow>()) {}

CLevelTwoView::~CLevelTwoView()
{
    // The grids' cells point at the book's grid lines: they go first.
    m_book->AttachGrid(false, nullptr);
    m_book->AttachGrid(true, nullptr);
}

bool CLevelTwoView::Create(CFrameWnd* pFrame, int nID)
{
    // Null when the parent is another kind of frame, which is why the methods below test m_frame
    // before they use it.
    m_frame = dynamic_cast<CLevelTwoFrame*>(pFrame);
    if (!CView::Create(pFrame, nID)) return false;
    for (bool ask : {false, true}) {
        auto* grid = new CGridCtrl;
        grid->SetAutoDelete(true); // goes with the view
        if (!grid->Create(QString(), WS_CHILD | WS_VISIBLE | WS_TABSTOP, QRect(), this, ask ? AskGridId : BidGridId))
            return false;
        grid->SetEditable(false);
        grid->SetColumnsMovable(true);
        (ask ? m_askGrid : m_bidGrid) = grid;
        m_book->AttachGrid(ask, grid);
    }
    // The low word of the message parameter is the column's old index and the high word its new
    // one: a column dragged from place 1 to place 3 arrives as 1 and 3.
    MapMessage(WM_GRID_COLUMN_DRAGGED, [this](WPARAM id, LPARAM where) {
        OnColumnMoved(int(id), LOWORD(where), HIWORD(where));
        return LRESULT(0);
    });
    // The hooks capture this view. The view owns the book, so the book must not be handed to an
    // owner that outlives the view.
    m_book->onChanged = [this] {
        if (m_frame) m_frame->m_bBookChanged = true;
    };
    m_book->isRoutableMaker = [this](const QString& maker) { return IsRoutableMaker(maker); };
    m_book->brokerName = [this](const QString& maker) { return BrokerName(CurrentSymbol(), maker); };
    // A maker counts as highlighted either through the settings for the current symbol or by
    // having an entry of its own in the maker colours, whatever the symbol.
    m_book->isHighlightedMaker = [this](const QString& maker) {
        return m_settings.IsHighlightedMaker(CurrentSymbol(), maker) || m_book->Settings().makerColours.count(maker);
    };
    return true;
}

QString CLevelTwoView::BrokerName(const QString& symbol, const QString& maker)
{
    // The last dot counts, so a share class before it does no harm: "AB.C.TO" with maker "79"
    // looks up "TO_79". A symbol without a dot, an empty maker or an unknown key gives an empty
    // name.
    const int dot = symbol.lastIndexOf(QLatin1Char('.'));
    if (dot < 0 || maker.isEmpty()) return {};
    const auto& codes = GlobalCache().m_brokerCodes;
    const auto it = codes.find(symbol.mid(dot + 1) + QLatin1Char('_') + maker);
    return it == codes.end() ? QString() : it->second;
}

QString CLevelTwoView::CurrentSymbol() const
{
    return m_quoteRow->m_strSymbol;
}

CQuoteInfo* CLevelTwoView::QuoteItem() const
{
    return m_quoteRow ? m_quoteRow->m_pQuote : nullptr;
}

void CLevelTwoView::ChangeSymbol(const QString& symbolText, bool link, bool force)
{
    if (!m_frame) return;
    const QString text = symbolText.isEmpty() ? m_frame->LevelOneBar().SymbolText() : symbolText;
    const QString symbol = text.trimmed().toUpper();
    const QString old = CurrentSymbol();
    // The text is trimmed and in upper case by now, so " abc " counts as ABC already shown. The
    // frame's display symbol must agree too. An empty symbol never returns here: it goes on to
    // empty the window.
    if (!force && !symbol.isEmpty() && symbol == old && symbol == m_frame->GetDisplaySymbol()) return;
    // The old symbol was copied out of the quote row above, because the row is cleared next.
    if (!old.isEmpty()) m_frame->SubscribeSymbol(old, false);
    m_quoteRow->Clear();
    m_quoteRow->m_strSymbol = symbol;
    m_book->ClearBestRow();
    // For "ABC@X" the book gets "ABC", while the quote row keeps the whole text for subscribing
    // and comparing.
    m_book->ChangeSymbol(symbol.section(QLatin1Char('@'), 0, 0));
    m_nLastBidSize = m_nLastAskSize = -1;
    m_frame->m_nPositionQty = 0;
    m_frame->LevelOneBar().ClearQuoteFields();
    m_frame->LevelOneBar().SymbolBox().SetWindowText(symbol);
    m_frame->BboBar().Clear();
    m_frame->ExQuoteBar().Clear();
    m_frame->StatusBar().Clear();
    m_frame->CanadianBar().Clear();
    m_frame->m_bReady = true;
    COrderEntryDlgBar& ticket = m_frame->OrderEntryBar();
    if (ticket.IsCreated()) {
        ticket.FillDestinations(symbol);
        ticket.UpdateFunariTif(symbol);
        // The ticket keeps its entry over a symbol change only when the settings store exists and
        // this setting is not 0.
        const CSettingsStore* store = OrderEntryWindowOps().GetSettingsStore();
        if (!store || store->m_L2SymAcctChg == 0) ticket.ClearEntry(true);
    }
    // Runs after the status bar is cleared, so the rules are not worked out from the old symbol's
    // market text.
    RefreshBook();
    if (!symbol.isEmpty()) m_frame->SubscribeSymbol(symbol, true);
    if (ticket.IsCreated()) ticket.OnSymbolChanged(QString());
    ListOpenOrders();
    // Without a ticket the order account stays; the ticket's symbol change tells its own account.
    if (!ticket.IsCreated()) m_frame->SetOrderAccount(symbol, m_frame->m_strOrderAccount, true);
    m_frame->UpdateTitle(QString());
    m_bAutoSizePending = true;
    // An empty symbol clears this window but is not passed on to the linked ones.
    if (link && !symbol.isEmpty())
        if (CWindowManager* manager = CWindowManager::Get())
            manager->BroadcastLinkedSymbol(symbol, QString(), m_frame->GetLinkGroup(), nullptr, m_frame);
}

void CLevelTwoView::RefreshBook()
{
    ApplyBookRules();
    m_book->RefreshBook();
}

// Works the rules out afresh on each call, as the quote and the market text can arrive after the
// symbol was set. The callers run it just before the book operation that depends on it.
void CLevelTwoView::ApplyBookRules()
{
    CL2BookSettings& rules = m_book->MutableSettings();
    const COrderEntryWindowOps& ops = OrderEntryWindowOps();
    const QString symbol = CurrentSymbol();
    const CQuoteInfo* quote = QuoteItem();
    const bool london = quote && quote->m_QuoteCondition == 501;
    const bool unlisted = m_frame && m_frame->StatusBar().MarketText() == u"u";
    const bool bookStation = (StationRights().m_stationCfg.m_features[3] & 0x40000) != 0;
    const bool suffix = SymbolHasMarketSuffix(symbol);
    rules.brazilSymbol = !symbol.isEmpty() && ops.IsBrazilSymbol(symbol, true);
    rules.londonMarket = london;
    rules.bookMarkets = bookStation && !suffix && !unlisted;
    // Needs the station's own switch first. A book station with a plain symbol is excluded here,
    // so this rule and bookMarkets are never on together. Canadian symbols qualify only with a
    // quote indicator, and London ones only without the ".LN" ending.
    rules.fixCrossed = StationRights().m_cmdInfo.m_bFixCross && (!bookStation || suffix) && !unlisted &&
                       !rules.brazilSymbol && (!ops.IsCanadianSymbol(symbol, true) || HasQuoteIndicator()) &&
                       !(london && symbol.endsWith(QLatin1String(".LN")));
}

void CLevelTwoView::ListOpenOrders()
{
    // Not for a manager, nor before the station's equity orders are all in, nor while a login runs.
    if (!m_frame || !m_frame->OpenOrdersBar().IsCreated() || CLevelTwoFrame::IsManagerStation() ||
        !GlobalCache().Lists().m_orderListComplete[CBaseCache::OrderIndex('E')] ||
        OrderEntryWindowOps().IsLoginProgressShown())
        return;
    m_frame->OpenOrdersBar().OnOrderListLoaded(m_book->Symbol());
}

int CLevelTwoView::RemoveCrossedEntries()
{
    ApplyBookRules();
    return m_book->RemoveCrossedEntries();
}

// The three reply handlers differ only in the book method they call. The order is the same in
// each: rules first, then the entries, then the column fit and the ticket defaults.
void CLevelTwoView::OnMdBookReply(CBookRplyMsg& reply)
{
    ApplyBookRules();
    m_book->OnMdBookReply(reply);
    AfterBookReply();
}

void CLevelTwoView::OnPositionBookReply(CBookRplyMsg& reply)
{
    ApplyBookRules();
    m_book->OnPositionBookReply(reply);
    AfterBookReply();
}

void CLevelTwoView::OnBookReply(CBookRplyMsg& reply)
{
    ApplyBookRules();
    m_book->OnBookReply(reply);
    AfterBookReply();
}

void CLevelTwoView::AfterBookReply()
{
    AutoSizeColumns(false);
    const CSettingsStore* store = OrderEntryWindowOps().GetSettingsStore();
    // The ticket takes new defaults only when both best-price settings are on and symbol changes
    // clear the entry. A pending hot key holds them back, so its order is not overwritten while it
    // is being prepared.
    if (!m_frame || !store || !store->m_L2LevelTwoBBO || !store->m_L2BboWithBooks || store->m_L2SymAcctChg != 0 ||
        m_bHotKeyPending || m_bHotKeySendPending)
        return;
    if (m_frame->OrderEntryBar().IsCreated()) m_frame->OrderEntryBar().ApplyDefaults();
}

void CLevelTwoView::RebuildGrids(int lines, bool keepColumns)
{
    // The book is emptied before the rows go, because the grid cells point at the book's grid
    // lines.
    m_book->ClearBook(true);
    if (keepColumns) {
        for (CGridCtrl* grid : {m_bidGrid, m_askGrid})
            if (grid) grid->SetRowCount(grid->GetFixedRowCount());
    } else {
        // Saved widths are used only with autosizing off.
        const bool saved = m_settings.m_nAutosizeCols == 0;
        SetupColumns(false, m_settings.m_bidColumns, saved);
        SetupColumns(true, m_settings.m_askColumns, saved);
    }
    m_book->AppendGridRows(false, lines);
    m_book->AppendGridRows(true, lines);
    ApplyHeaderHeight();
    m_bAutoSizePending = true;
    // The remembered right-clicked line belonged to the book just emptied.
    m_clickedRef = {};
}

void CLevelTwoView::ApplyQuoteReply(CBaseMsg& msg)
{
    auto* reply = dynamic_cast<CQuoteRplyMsg*>(&msg);
    if (!reply) return;
    for (CQuoteItem* item = reply->GetFirstItem(); item; item = reply->GetNextItem()) {
        const QString root = item->m_Symbol.section(QLatin1Char('@'), 0, 0);
        if (reply->m_Level == 1) {
            QString rowRoot, rowClass;
            // The reply may name the symbol with or without its share class, so an item is
            // accepted when it matches either form.
            COrderEntryWindowOps::SplitShareClass(m_quoteRow->m_strSymbol, rowRoot, rowClass);
            if (root != rowRoot && root != m_quoteRow->m_strSymbol) continue;
            m_quoteRow->m_pQuote = GlobalCache().FindQuoteInfo(item->m_Symbol, u'\0');
            bool trades = true, quotes = true;
            StationRights().m_stationCfg.TestQuoteEntitlement(item->m_QuoteService, trades, quotes);
            // The bit is cleared before it is set again, so a right that has ended disappears and
            // the other flags stay as they were.
            m_quoteRow->m_bFlags = quint8((m_quoteRow->m_bFlags & ~CSwRow::TradeEntitled) | (trades ? CSwRow::TradeEntitled : 0));
            m_quoteRow->m_bEntitled =
                quint8((m_quoteRow->m_bEntitled & ~CSwRow::BidAskEntitled) | (quotes ? CSwRow::BidAskEntitled : 0));
            // The book rules read this text back, so the market counts from the next refresh or
            // book reply.
            if (m_frame) m_frame->StatusBar().ShowMarket(COrderEntryWindowOps::SymbolExchange(m_quoteRow->m_pQuote, true));
            ApplyPriceSteps(m_quoteRow->m_strSymbol);
            ApplyQuantitySteps(m_quoteRow->m_strSymbol);
            ShowImbalance();
            // A last price of 10.05 against a close of 10.00 gives U, 9.95 gives D and 10.00 gives
            // a question mark. Without both prices above zero the earlier tick stays.
            if (CQuoteInfo* quote = m_quoteRow->m_pQuote; quote && quote->m_ClosePrice > 0 && quote->m_LastPrice > 0)
                m_quoteRow->m_chChangeTick = quote->m_LastPrice > quote->m_ClosePrice   ? u'U'
                                             : quote->m_LastPrice < quote->m_ClosePrice ? u'D'
                                                                                        : u'?';
        } else if (reply->m_Level == 2 && m_settings.m_bShowLevel2 && m_frame &&
                   (root == m_frame->m_strSymbol || root == m_frame->m_strTwinSymbol)) {
            const QString maker = item->m_MarketMakerId;
            if (maker.isEmpty() || !m_settings.IsMakerShown(maker)) continue;
            bool entitled = true, second = true;
            StationRights().m_stationCfg.TestQuoteEntitlement(item->m_QuoteService, entitled, second);
            if (!second) continue;
            // Each side passes its own validity bit, so a maker with only a valid bid is still
            // handed to both sides, with the ask marked as not valid.
            m_book->AddQuoteFromCache(false, maker, item->m_BidTime, item->m_BidPrice,
                                      item->m_ValidFlags[0] & QuoteValid::Bid, item->m_BidSize, 0);
            m_book->AddQuoteFromCache(true, maker, item->m_AskTime, item->m_AskPrice,
                                      item->m_ValidFlags[0] & QuoteValid::Ask, item->m_AskSize, 0);
        }
    }
}
