// The Level II view's order defaults, its cancel commands and the orders sent from the ticket.
#include "platform/UserNumber.h"
#include "windows/leveltwo/LevelTwoView.h"

#include <cstdlib>

#include "app/frames/ModalDialog.h"
#include "app/frames/WindowManager.h"
#include "app/settings/SettingsStore.h"
#include "controls/BaseCombo.h"
#include "controls/OrderConfirmDlg.h"
#include "controls/OrderDialogsIds.h"
#include "core/cache/BaseCache.h"
#include "core/cache/PropDestItemEx.h"
#include "core/cache/QuoteInfo.h"
#include "core/global/NumberFormat.h"
#include "core/global/OrderEntryOps.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/OrderRecordOps.h"
#include "core/global/SharedObjects.h"
#include "core/global/StationRights.h"
#include "core/orders/OrderChecker.h"
#include "platform/ResFormat.h"
#include "core/global/DisplayTexts.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platformgui/MessageBox.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/texts/Formatting.h"
#include "protocol/texts/OrderTexts.h"
#include "protocol/texts/SmallUtils.h"
#include "windows/leveltwo/L2OrderEntryBar.h"
#include "windows/leveltwo/L2ReserveQtyDlg.h"
#include "windows/leveltwo/L2TradingIds.h"
#include "windows/leveltwo/L2CanadianBar.h"
#include "windows/leveltwo/L2DeskBar.h"
#include "windows/leveltwo/L2LevelOneBar.h"
#include "windows/leveltwo/LevelTwoFrame.h"
#include "core/global/HotKeyRow.h"

using namespace L2TradingIds;

namespace {
// The TIF field may hold an order type instead of a time in force.
bool L2OrdIsTypeInTif(const QString& text)
{
    const QString code = PriceWordCode(text);
    return code == u"STP" || code == u"S-STP" || code == u"T-STP" || code == u"CLO" || code == u"FUNARI";
}

bool L2OrdIsAccount(const QString& account)
{
    return GlobalCache().m_accounts.find(account) != GlobalCache().m_accounts.end();
}

// What one cancel command needs: the cache's cancel mode, whether only the best priced orders are
// meant, and the question with its caption.
struct L2CancelCommand {
    int mode;
    bool best;
    UINT text, caption;
};
} // namespace

// The symbol comes from the frame, not from the book, and is empty without a frame. Callers take
// empty as "no symbol entered".
QString CLevelTwoView::OrderSymbol() const
{
    return m_frame ? m_frame->m_strSymbol.trimmed().toUpper() : QString();
}

// Orders and cancels use the root without the share class, so both must get it from here to mean
// the same symbol.
QString CLevelTwoView::OrderRoot() const
{
    QString root, shareClass;
    COrderEntryWindowOps::SplitShareClass(OrderSymbol(), root, shareClass);
    return root;
}

// An open price above zero is taken as the sign that the symbol has opened. DefaultPriceText uses
// it to choose between the view's defaults and the ones for before the open.
bool CLevelTwoView::HasQuoteIndicator() const
{
    const CQuoteInfo* quote = QuoteItem();
    return quote && quote->m_OpenPrice > 0;
}

// ------------------------------------------------------------------------------- best lines

// A line's price in currency units: lines keep their book's own decimals.
static double L2OrdLinePrice(const CBidAskRow& line)
{
    // With 4 decimals the scale becomes 10000 and a stored 253400 gives 25.34. With 0 decimals the
    // price stays as stored.
    double scale = 1;
    for (int i = 0; i < line.m_nDecimals; ++i)
        scale *= 10;
    return line.m_nPrice / scale;
}

// Returns the first line of the side that passes the filters, so the book's order decides what
// "best" is. Own orders never count, and null means that no line passed.
static CBidAskRow* L2OrdBestRow(CLevelTwoView& view, bool ask)
{
    const CSettingsStore& oes = CSettingsStore::CurrentOrDefaults();
    const CPropDestItemEx* record =
        OrderEntryWindowOps().FindDestination(view.GetDefaultDestination(view.OrderSymbol()), 'E');
    const QString real = record ? record->m_RealDest : QString();
    for (CBidAskRow* line : view.Book().Side(ask)) {
        if (!line || line->m_bOwnOrder) continue;
        // With m_L2PriceByDest on, a line counts only if its maker stands for the default
        // destination. The name is mapped on a copy, so the line keeps its own.
        if (oes.m_L2PriceByDest) {
            QString maker = line->m_strMaker;
            CLevelTwoView::MakerToDestination(maker, real);
            if (maker != real) continue;
        }
        // Decorated lines count only when the settings include the books in the best price.
        if (oes.m_L2BboWithBooks || !line->m_bDecorated) return line;
    }
    return nullptr;
}

CBidAskRow* CLevelTwoView::GetBestBidRow()
{
    return L2OrdBestRow(*this, false);
}

CBidAskRow* CLevelTwoView::GetBestAskRow()
{
    return L2OrdBestRow(*this, true);
}

// Takes the price from the book's lines or from the quote, as the setting says. Zero means
// unknown: no line, no quote, or a negative price in the quote.
double CLevelTwoView::GetBestBidPrice()
{
    if (CSettingsStore::CurrentOrDefaults().m_L2LevelTwoBBO) {
        const CBidAskRow* line = GetBestBidRow();
        return line ? L2OrdLinePrice(*line) : 0;
    }
    const CQuoteInfo* quote = QuoteItem();
    return quote ? std::max(quote->m_BidPrice, 0.0) : 0;
}

double CLevelTwoView::GetBestAskPrice()
{
    // The same two sources as for the bid, with zero again standing for an unknown price.
    if (CSettingsStore::CurrentOrDefaults().m_L2LevelTwoBBO) {
        const CBidAskRow* line = GetBestAskRow();
        return line ? L2OrdLinePrice(*line) : 0;
    }
    const CQuoteInfo* quote = QuoteItem();
    return quote ? std::max(quote->m_AskPrice, 0.0) : 0;
}

// ------------------------------------------------------------------------------- defaults

qint32 CLevelTwoView::GetDefaultQuantity(const QString& sideText, const QString& symbol)
{
    // The first source with a positive quantity wins: the symbol's own order quantity, its board
    // lot, then the last quantity if m_QtyPerSym is on. The position is looked at only after
    // these.
    if (const qint32 own = OrderEntryOps().GetSymbolOrderQty(symbol); own > 0) return own;
    if (const qint32 lot = OrderEntryOps().GetSymbolBoardLot(symbol); lot > 0) return lot;
    if (CSettingsStore::CurrentOrDefaults().m_QtyPerSym)
        if (const qint32 last = OrderEntryOps().GetSymbolLastQty(symbol); last > 0) return last;
    const qint32 position = m_frame ? m_frame->m_nPositionQty : 0;
    // With no position, or no frame to ask, the order opens one and takes the quantity to open.
    if (position == 0) return m_settings.m_nQtyToOpen;
    const bool buy = sideText.contains(LoadResString(IDS_SIDE_BUY));
    // At -300 a buy closes and a sell adds. At +300 it is the other way round. The side is found
    // by searching for the buy word inside the text, so longer side texts containing it count as
    // buys too.
    const bool closing = (position < 0 && buy) || (position > 0 && !buy);
    // Adding by multiples needs a lot to count in.
    if (!closing && m_settings.m_nQtyToInc < 0 && m_settings.m_nQtyToOpen <= 0) return 0;
    return COrderEntryWindowOps::PositionQuantity(position, closing, m_settings.m_nQtyToOpen, m_settings.m_nQtyToClose,
                                                  m_settings.m_nQtyToInc,
                                                  CSettingsStore::CurrentOrDefaults().m_RoundUp);
}

// Leaves its result in m_strAutoAccount instead of returning it. GetDefaultAccount reads and
// clears it. Rule 0 goes by the largest volume, and another rule by the largest position.
void CLevelTwoView::PickAccountByPosition(const QString& symbol)
{
    QString root, shareClass;
    COrderEntryWindowOps::SplitShareClass(symbol, root, shareClass);
    const int rule = CSettingsStore::CurrentOrDefaults().m_AcctByPos;
    m_strAutoAccount =
        rule == 0 ? GlobalCache().FindAccountByLargestVolume(root) : GlobalCache().FindAccountByLargestPosition(root);
}

// Tries the symbol's own account, then the pick by volume or position under rules 0 and 1, then
// the settings. Without a symbol the result is empty.
QString CLevelTwoView::GetDefaultAccount(const QString& symbol, const QString& destination)
{
    if (symbol.trimmed().isEmpty()) return {};
    QString account = OrderEntryOps().GetSymbolAccount(symbol);
    const int rule = CSettingsStore::CurrentOrDefaults().m_AcctByPos;
    if (account.isEmpty() && (rule == 0 || rule == 1)) {
        PickAccountByPosition(symbol);
        account = m_strAutoAccount;
        // Cleared once read, so a pick for one symbol cannot serve another later.
        m_strAutoAccount.clear();
    }
    if (!account.isEmpty()) return account;
    // The account "*" in the settings means that the destination's account is to be used.
    if (m_settings.m_strDefAcct != QLatin1String("*")) return m_settings.m_strDefAcct;
    return OrderEntryOps().GetDestAccount(destination, 'E');
}

// The symbol's own destination comes first, then the one in the settings, and "*" there leaves the
// choice to the route of the listing exchange.
QString CLevelTwoView::GetDefaultDestination(const QString& symbol)
{
    const QString own = OrderEntryOps().GetSymbolDestination(symbol);
    if (!own.isEmpty()) return own;
    if (m_settings.m_strDefDest != QLatin1String("*")) return m_settings.m_strDefDest;
    return OrderEntryWindowOps().GetListingExchangeRoute(QuoteItem(), 'E');
}

// Rewrites the maker in place into the name used for destinations. The second argument matters
// only for NY/AM.
void CLevelTwoView::MakerToDestination(QString& maker, const QString& destination)
{
    maker = CBaseCache::GetBookMarketName(maker);
    static const QStringList nasdaq = {QStringLiteral("CINX"), QStringLiteral("BRUT"), QStringLiteral("NSDQ"),
                                       QStringLiteral("ADFN"), QStringLiteral("NASD"), QStringLiteral("SIZE"),
                                       QStringLiteral("NAQS")};
    if (nasdaq.contains(maker))
        maker = QStringLiteral("NSDQ");
    else if (maker == QLatin1String("BYX"))
        maker = QStringLiteral("BYXX");
    else if (destination == QLatin1String("NY/AM") &&
             (maker == QLatin1String("NYSE") || maker == QLatin1String("AMEX")))
        maker = QStringLiteral("NY/AM");
}

// Each call by the same hot key row steps one line further from the best. The first call takes the
// top line and the second the one after it. When no further line is left the mark is cleared and
// the outputs stay untouched, so the call after that starts at the top again.
void CLevelTwoView::SelectNextBestRow(bool buy, const QString& symbol, const CHotKeyRow* requester, QString& price,
                                      QString& destination, QString& third)
{
    // With m_TakeJoin off a buy walks the bid side, with it on the ask side. A sell uses the
    // opposite side in each case.
    const bool ask = !(buy != CSettingsStore::CurrentOrDefaults().m_TakeJoin);
    // A pick is kept only for the row that made it.
    CBidAskRow* previous = m_book->BestRow();
    if (previous && m_pBestOwnerRow != requester) {
        m_book->ClearBestRow();
        previous = nullptr;
    }
    const auto& lines = m_book->Side(ask);
    CBidAskRow* taken = nullptr;
    // With no earlier pick the first usable line is taken. Otherwise lines are skipped up to and
    // including the earlier one. If that one is not on this side, nothing is taken.
    bool passed = previous == nullptr;
    for (CBidAskRow* line : lines) {
        if (!line || line->m_bOwnOrder) continue;
        if (passed) {
            taken = line;
            break;
        }
        if (line == previous) passed = true;
    }
    m_book->ClearBestRow();
    m_pBestOwnerRow = nullptr;
    if (!taken) return;
    const QString best = QStringLiteral("[Best]");
    // Only fields that hold [Best] in the requesting row are replaced. Fixed prices and
    // destinations of the row stay as the caller gave them.
    if (requester && requester->Price.trimmed() == best)
        price = NumberFormat().FormatPrice(L2OrdLinePrice(*taken), m_settings.m_nPrecision);
    if (requester && requester->Destination.trimmed() == best) {
        QString maker = taken->m_strMaker;
        third.clear();
        // The incoming destination still counts here, as it decides whether NYSE and AMEX become
        // NY/AM. It is overwritten only afterwards.
        MakerToDestination(maker, destination);
        const CPropDestItemEx* record = OrderEntryWindowOps().FindDestination(maker, 'E');
        // The destination lists and the order hold the destination's name, not its display name.
        destination = record ? record->m_Dest : QString();
        if (destination.isEmpty()) destination = GetDefaultDestination(symbol);
    }
    taken->m_bBest = true;
    // Line, requester and m_pBestOwnerRow are set together, since the next call compares the owner
    // to decide between stepping on and starting afresh.
    m_book->SetBestRow(taken, requester);
    m_pBestOwnerRow = requester;
}

// Gives the side text for a double click. A selling click is Sell with a long position and Short
// with none or a short one: +200 gives Sell, 0 gives Short.
QString CLevelTwoView::GetClickSide(bool bid)
{
    const qint32 position = m_frame ? m_frame->m_nPositionQty : 0;
    const QString selling = LoadResString(position > 0 ? IDS_SIDE_SELL : IDS_SIDE_SHORT);
    const bool buy = bid != CSettingsStore::CurrentOrDefaults().m_TakeJoin;
    return buy ? LoadResString(IDS_SIDE_BUY) : selling;
}

QString CLevelTwoView::DefaultPriceText(bool buy, int* stopChoice)
{
    // Set first, so the caller has a defined value even when default prices are off and the method
    // returns an empty text.
    if (stopChoice) *stopChoice = 0;
    if (!m_settings.m_bPriceDef) return {};
    const CSettingsStore& oes = CSettingsStore::CurrentOrDefaults();
    const bool open = HasQuoteIndicator();
    QString base;
    double offset = 0;
    int stop = 0;
    // Price, offset and stop choice always come from the same set: the view's settings once the
    // symbol has opened, the store's values for before the open otherwise.
    if (buy) {
        base = open ? m_settings.m_strBuyPrice : oes.m_BuyPricePre;
        offset = open ? m_settings.m_dBuyInc : oes.m_BuyIncPre;
        stop = open ? m_settings.m_nBuyStp : oes.m_BuyStpPre;
    } else {
        base = open ? m_settings.m_strSellPrice : oes.m_SellPricePre;
        offset = open ? m_settings.m_dSellInc : oes.m_SellIncPre;
        stop = open ? m_settings.m_nSellStp : oes.m_SellStpPre;
    }
    if (stopChoice) *stopChoice = stop;
    QString text = FormatPriceOffset(base, offset);
    // The text is turned into a plain number only if it is numeric and a quote is there to
    // evaluate it with. Otherwise the words stay, such as a price base with its offset.
    if (m_settings.m_bPriceAsNum && IsNumericPriceText(text) && QuoteItem())
        text = FormatDoubleGrouped(EvaluatePriceBase(text, 0, QuoteItem()), false);
    return text;
}

// ------------------------------------------------------------------------------- cancels

static void L2OrdCancel(CLevelTwoView& view, const L2CancelCommand& command)
{
    const CQuoteInfo* quote = view.QuoteItem();
    const QString symbol = view.OrderRoot();
    // Without a symbol nothing is asked and nothing is cancelled.
    if (symbol.isEmpty()) return;
    // No is the default button, and any answer but Yes stops the command, closing the box
    // included.
    if (CSettingsStore::CurrentOrDefaults().m_MultiCxlConfirm &&
        ShowMessageBox(view.GetFrame(), ResFormat(LoadResString(command.text), symbol), LoadResString(command.caption),
                       MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    const char instrument = quote ? quote->m_Instrument : 0;
    // Best priced and general cancels are separate calls of the cache. Without a quote both get
    // instrument 0.
    if (command.best)
        GlobalCache().CancelBestPricedOrders(symbol, instrument, command.mode);
    else
        GlobalCache().CancelOrders(symbol, command.mode, QString(), instrument);
}

// This and the commands down to CancelShorts differ only in the values they hand to L2OrdCancel,
// which holds the symbol test and the question for them all.
void CLevelTwoView::CancelBestBuys()
{
    L2OrdCancel(*this, {CBaseCache::CxlBestBuys, true, IdsL2CxlBestBuysText, IdsL2CxlBestBuysCaption});
}

void CLevelTwoView::CancelBestOrders()
{
    L2OrdCancel(*this, {CBaseCache::CxlBestBoth, true, IdsL2CxlBestText, IdsL2CxlBestCaption});
}

void CLevelTwoView::CancelBestSells()
{
    L2OrdCancel(*this, {CBaseCache::CxlBestSells, true, IdsL2CxlBestSellsText, IdsL2CxlBestSellsCaption});
}

void CLevelTwoView::CancelBuys()
{
    L2OrdCancel(*this, {CBaseCache::CxlBuys, false, IdsL2CxlBuysText, IdsL2CxlBuysCaption});
}

void CLevelTwoView::CancelAllOrders()
{
    L2OrdCancel(*this, {CBaseCache::CxlAllSides, false, IdsL2CxlAllText, IdsL2CxlAllCaption});
}

void CLevelTwoView::CancelSells()
{
    L2OrdCancel(*this, {CBaseCache::CxlSells, false, IdsL2CxlSellsText, IdsL2CxlSellsCaption});
}

void CLevelTwoView::CancelSellsShorts()
{
    L2OrdCancel(*this, {CBaseCache::CxlSellsShorts, false, IdsL2CxlSellsShortsText, IdsL2CxlSellsShortsCaption});
}

void CLevelTwoView::CancelShorts()
{
    L2OrdCancel(*this, {CBaseCache::CxlShorts, false, IdsL2CxlShortsText, IdsL2CxlShortsCaption});
}

// Keeps its own copy of the question because it calls CancelWorstPricedOrders, which takes no
// mode. A change to the confirmation in L2OrdCancel has to be repeated here.
void CLevelTwoView::CancelOutsideOrders()
{
    const QString symbol = OrderRoot();
    if (symbol.isEmpty()) return;
    if (CSettingsStore::CurrentOrDefaults().m_MultiCxlConfirm &&
        ShowMessageBox(m_frame, ResFormat(LoadResString(IdsL2CxlOutsideText), symbol),
                       LoadResString(IdsL2CxlOutsideCaption), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    const CQuoteInfo* quote = QuoteItem();
    GlobalCache().CancelWorstPricedOrders(symbol, quote ? quote->m_Instrument : 0);
}

// ------------------------------------------------------------------------------- attributes

void CLevelTwoView::OpenOrderAttributes()
{
    // Opens the attributes dialog filled from the bar and the destination's record. The side
    // button chosen there is its answer. The attributes are then lodged with the order checker for
    // the send that follows.
    if (!m_frame) return;
    COrderEntryDlgBar& bar = m_frame->OrderEntryBar();
    const CSettingsStore& oes = CSettingsStore::CurrentOrDefaults();
    const QString dest = bar.m_dest.GetWindowText().trimmed();
    const QString price = bar.m_price.GetWindowText().trimmed();
    const QString tif = bar.m_tif.GetWindowText().trimmed();
    const qint32 qty = CQtyEdit::ParseUserQty(bar.m_qty.GetWindowText());
    CL2ReserveQtyDlg dlg(m_frame);
    dlg.m_dest = dest;
    dlg.m_noDiscretion = price.contains(LoadResString(IDS_PRICE_MKT));
    dlg.m_peg = price == LoadResString(IDS_PRICE_PEG);
    // The trailing fields are offered only for a trailing stop on a station with the feature bit.
    // Otherwise the amounts are zero.
    const bool autoTrail =
        tif == LoadResString(IDS_PRICE_T_STP) && (StationRights().m_stationCfg.m_features[0] & 0x10000);
    dlg.m_trailingStop = autoTrail;
    dlg.m_autoTstp = autoTrail && oes.m_AutoTstp;
    dlg.m_trailAmt = autoTrail ? oes.m_TrailAmt : 0;
    dlg.m_trailInc = autoTrail ? oes.m_TrailInc : 0;
    dlg.m_locateEntry = (StationRights().m_stationCfg.m_features[1] & 0x40) != 0;
    dlg.m_qtyInc = oes.m_QtyInc;
    dlg.m_priceInc = oes.m_PriceInc;
    dlg.m_defLocateBroker = oes.m_DefLocateBroker;
    if (const CPropDestItemEx* record = OrderEntryWindowOps().FindDestination(dest, 'E')) {
        if (m_frame->m_bExpandedOrderEntry)
            dlg.m_display = std::max(bar.DisplayQuantity(qty), 0);
        else
            dlg.m_display = record->m_MaxFloor >= 0 ? record->m_MaxFloor : qty;
        dlg.m_minQtyText =
            record->m_MinQty == -1 ? LoadResString(OrderDialogsIds::IdsAllOrNone) : QString::number(record->m_MinQty);
        dlg.m_discretion = record->m_Discretion;
        if (dlg.m_peg) {
            dlg.m_pegDiff = record->m_PegOffset;
            dlg.m_pegTypeText = record->m_PegType ? GetPegTypeText(char16_t(record->m_PegType)) : QString();
            if (!record->m_LimitBase.isEmpty())
                dlg.m_limit = OrderRecordOps::ComputeRelativePrice(record->m_LimitBase, record->m_LimitOffset, QuoteItem());
        }
    }
    dlg.m_nDefaultSide = 103; // "Do Not Send" unless a side is selected
    // Only in mode 3 can the bar hold a selected side, the same mode that SendSelectedSide
    // requires.
    if (m_settings.m_nButtonHilite == 3) {
        if (bar.IsSideSelected(COrderEntryDlgBar::SideBuy))
            dlg.m_nDefaultSide = CL2ReserveQtyDlg::SideBuy;
        else if (bar.IsSideSelected(COrderEntryDlgBar::SideSell))
            dlg.m_nDefaultSide = CL2ReserveQtyDlg::SideSell;
        else if (bar.IsSideSelected(COrderEntryDlgBar::SideShort))
            dlg.m_nDefaultSide = CL2ReserveQtyDlg::SideShort;
        else if (bar.IsSideSelected(COrderEntryDlgBar::SideBuyCover))
            dlg.m_nDefaultSide = CL2ReserveQtyDlg::SideBuyCover;
        else if (bar.IsSideSelected(COrderEntryDlgBar::SideShortExempt))
            dlg.m_nDefaultSide = 105;
    }
    dlg.m_pos = m_settings.m_ptReserveDlg;
    const qintptr answer = DoModalDialog(dlg);
    // A position with a negative coordinate is not remembered, so the last usable one stays.
    if (dlg.m_pos.x() >= 0 && dlg.m_pos.y() >= 0) m_settings.m_ptReserveDlg = dlg.m_pos;
    COrderChecker& checker = OrderEntryWindowOps().GetOrderChecker();
    // This must come before the send, because SendOrderFromBar reads the trailing stop values back
    // from the checker.
    dlg.SetPendingIn(checker, dlg.m_autoTstp);
    UINT side = 0;
    // An answer outside these cases, such as a cancel, leaves side at 0 and no order goes out.
    switch (answer) {
    case CL2ReserveQtyDlg::SideShort: side = IDS_SIDE_SHORT; break;
    case CL2ReserveQtyDlg::SideSell: side = IDS_SIDE_SELL; break;
    case CL2ReserveQtyDlg::SideBuy: side = IDS_SIDE_BUY; break;
    case CL2ReserveQtyDlg::SideBuyCover: side = IDS_SIDE_BUY_COVER; break;
    default: break;
    }
    if (side) SendToSwipeDestinations(LoadResString(side));
    // Cleared on this path whether or not an order was sent, so the next order from the bar does
    // not inherit these attributes.
    checker.ClearPendingAttributes();
}

// Sends only in mode 3 and only if a side is selected. Otherwise it does nothing and shows no
// message.
void CLevelTwoView::SendSelectedSide()
{
    if (!m_frame || m_settings.m_nButtonHilite != 3) return;
    const QString side = m_frame->OrderEntryBar().SelectedSideText();
    if (!side.isEmpty()) SendToSwipeDestinations(side);
}

// ------------------------------------------------------------------------------- the ticket's orders

bool CLevelTwoView::ReportOrderProblem(const QString& text, CWnd* field)
{
    // Always returns false, so a check can report and fail in one statement. The focus moves after
    // the box has closed, to the field to correct, or nowhere if the field is null.
    ShowMessageBox(m_frame, text, LoadResString(IdsL2OeCaption), MB_ICONWARNING);
    if (field) field->SetFocus();
    return false;
}

// Sends one order per entry if the bar's destination names a multi list, and a single order if not
// or if the station lacks the feature.
void CLevelTwoView::SendToSwipeDestinations(const QString& sideText)
{
    if (!m_frame) return;
    COrderEntryDlgBar& bar = m_frame->OrderEntryBar();
    const QString name = bar.m_dest.GetWindowText().trimmed();
    const CSettingsStore* store = OrderEntryWindowOps().GetSettingsStore();
    const QStringList list = store ? store->m_MultiLists.value(name) : QStringList();
    const quint32* features = StationRights().m_stationCfg.m_features;
    if (list.isEmpty() || !(features[1] & 0x1)) {
        SendOrderFromBar(sideText);
        return;
    }
    // A station with this bit gets at most 4 entries, so a list of 6 is cut after the fourth.
    // Blank entries are skipped but still use up a place.
    const int most = (features[4] & 0x10) ? 4 : 999;
    const int count = std::min(int(list.size()), most);
    for (int i = 0; i < count; ++i) {
        if (list[i].trimmed().isEmpty()) continue;
        // Tells SendOrderFromBar that more sends follow, so it keeps the fields and the best mark.
        // For three entries it is true, true, false.
        m_bMoreSwipeSends = i + 1 < count;
        bar.m_dest.SetCurSel(bar.m_dest.FindStringExact(-1, list[i].trimmed()));
        // The first order that fails its checks, is declined or is not sent ends the run. Orders
        // already sent stay sent.
        if (!SendOrderFromBar(sideText)) break;
    }
    m_bMoreSwipeSends = false;
    // The loop leaves an entry of the list selected. With after action 2 the name of the list is
    // selected again, ready for the next order.
    if (CSettingsStore::CurrentOrDefaults().m_L2AfterAction == 2)
        bar.m_dest.SetCurSel(bar.m_dest.FindStringExact(-1, name));
}

// Checks the bar and reports the first problem only, with the focus on its field. The frame must
// exist, which SendOrderFromBar tests before it calls.
bool CLevelTwoView::ValidateBarOrder(const QString& sideText)
{
    COrderEntryDlgBar& bar = m_frame->OrderEntryBar();
    // The checks below read the values stored by this call, so it has to run first.
    bar.TakeFieldValues();
    if (bar.m_nQty <= 0) return ReportOrderProblem(LoadResString(IdsL2OeQtyPositive), &bar.m_qty);
    // -1 is still accepted as a display quantity. Lower values, or a text typed with a minus sign,
    // are refused.
    if (bar.DisplayQuantity(bar.m_nQty) < -1 || bar.m_strDisplay.startsWith(QLatin1Char('-')))
        return ReportOrderProblem(LoadResString(IdsL2OeDisplayNegative), &bar.m_display);
    if (OrderSymbol().isEmpty()) return ReportOrderProblem(LoadResString(IdsL2OeEnterSymbol), nullptr);
    if (bar.m_strTif == QLatin1String("GTD")) {
        const CPropDestItemEx* record = OrderEntryWindowOps().FindDestination(bar.m_strDest, 'E');
        if (record && record->m_RealDest == QLatin1String("BVMF"))
            return ReportOrderProblem(LoadResString(IdsL2OeGtdDest), &bar.m_tif);
    }
    // The price is not checked at all when the destination is SWIPE.
    if (bar.m_strDest != QLatin1String("SWIPE")) {
        QString price = bar.m_price.GetWindowText().trimmed();
        if ((price.isEmpty() || price == QLatin1String("0")) && m_settings.m_bPriceDef) {
            // The side's code, whatever language its text is in.
            const char16_t side = ParseSideText(sideText);
            const bool buy = side != u'?' && IsBuySide(side);
            if (side != u'?') {
                price = DefaultPriceText(buy);
                // The default price is also written into the field, because SendOrderFromBar reads
                // the price from there again. An unknown side leaves the field as it is.
                bar.m_price.SetWindowText(price);
            }
        }
        if (price == LoadResString(IDS_PRICE_NO_DELTA))
            return ReportOrderProblem(LoadResString(IdsL2OeNoDeltaSwipe), &bar.m_price);
        // A numeric price must evaluate to more than zero. Words and texts that start with a
        // bracket pass without being evaluated.
        if (price.isEmpty() || (IsNumericPriceText(price) && !price.startsWith(QLatin1Char('(')) &&
                                OrderEntryWindowOps().EvalPriceText(price, QuoteItem()) <= 0))
            return ReportOrderProblem(LoadResString(IdsL2OeInvalidPrice), &bar.m_price);
    }
    if (bar.m_strAccount.isEmpty()) return ReportOrderProblem(LoadResString(IdsL2OeEnterAccount), &bar.m_account);
    if (!L2OrdIsAccount(bar.m_strAccount))
        return ReportOrderProblem(LoadResString(IdsL2OeAccountNotValid), &bar.m_account);
    if (bar.m_strDest.isEmpty()) return ReportOrderProblem(LoadResString(IdsL2OeSelectDest), &bar.m_dest);
    if (bar.m_strTif.isEmpty()) return ReportOrderProblem(LoadResString(IdsL2OeSelectTif), &bar.m_tif);
    return true;
}

// Links the order to the attached desk order. With none attached it is true and the order is
// unchanged. Otherwise symbol and side must match, or the order is stopped.
bool CLevelTwoView::ApplyDeskOrder(COrderMsg& order)
{
    if (!m_frame || !m_frame->m_bDeskAttached) return true;
    const COrderUpdateItem* desk = m_frame->m_pDeskOrder;
    UINT problem = 0;
    if (!desk)
        problem = IdsL2OeNoDeskOrder;
    else if (order.m_Sym != desk->m_Sym)
        problem = IdsL2OeDeskSymbol;
    else if (order.m_Side != desk->m_Side)
        problem = IdsL2OeDeskSide;
    if (problem) return ReportOrderProblem(LoadResString(problem), m_frame->DeskBar().Orders());
    order.m_ParentRecordId = desk->m_RecordId;
    order.m_OrderFlags |= 0x1000000;
    // The flag comes from the text dropped for this desk order, see OnDropText. A desk order
    // without such a record gets only the link.
    if (auto it = m_frame->m_mapStaged.find(desk->m_RecordId); it != m_frame->m_mapStaged.end() && it->flags)
        order.m_OrderFlags |= 0x100;
    return true;
}

// Turns the two texts into codes, each against its own list of words, and leaves the rest to the
// order checker.
void CLevelTwoView::SetOrderPriceType(COrderMsg& order, const QString& price, const QString& type, double second,
                                      const CQuoteInfo* quote) const
{
    using namespace ComboWords;
    const QString priceCode = ComboWordCode(price, {Mkt, MktClo, Clo, Peg, Mtl, NoDelta});
    const QString typeCode = ComboWordCode(type, {Stp, SStp, StpLmt, SStpLmt, TStp, Clo});
    OrderEntryWindowOps().GetOrderChecker().SetOrderPriceType(order, priceCode, typeCode, second, quote);
}

// Runs from checking the bar, through building, confirming and linking the order, to sending it.
// False means that nothing was sent, and SendToSwipeDestinations then stops its list.
bool CLevelTwoView::SendOrderFromBar(const QString& sideText)
{
    if (!m_frame || !ValidateBarOrder(sideText)) return false;
    COrderEntryDlgBar& bar = m_frame->OrderEntryBar();
    const CSettingsStore& oes = CSettingsStore::CurrentOrDefaults();
    const CQuoteInfo* quote = QuoteItem();
    COrderMsg order;
    order.AddMsgReason(MsgReasons::Create);
    order.m_Sym = OrderRoot();
    order.m_Side = char(ParseSideText(sideText));
    order.m_Qty = bar.m_nQty;
    order.m_Acct = bar.m_strAccount;
    order.m_ExecBroker = bar.m_strPref;
    order.m_Dest = CBaseCache::GetBookMarketName(bar.m_strDest);
    order.m_ListingExch = quote ? quote->m_ListingExch : 0;
    QString typeText;
    if (L2OrdIsTypeInTif(bar.m_strTif)) {
        // The field holds an order type, so the time in force comes from the destination instead,
        // or is DAY if it has none. The type itself goes on in typeText.
        const QString tif = OrderEntryOps().GetDestinationTif(order.m_Dest, 'E');
        order.m_Tif = char(ParseTifText(tif.isEmpty() ? QStringLiteral("DAY") : tif));
        typeText = bar.m_strTif;
    } else {
        order.m_Tif = char(ParseTifText(bar.m_strTif));
    }
    const QString price = bar.m_price.GetWindowText().trimmed();
    double second = 0;
    double pref = 0;
    const bool ok = UserNumber::Read(bar.m_strPref, pref);
    if (ok && pref > 0) {
        // A positive number in the preference field is a second price for stop types, not a
        // broker. It is taken out of m_ExecBroker so that it is not sent as one.
        if (typeText == LoadResString(IDS_WORD_STP) || typeText == LoadResString(IDS_WORD_S_STP) ||
            typeText == LoadResString(IDS_PRICE_T_STP)) {
            second = pref;
            order.m_ExecBroker.clear();
        }
    }
    SetOrderPriceType(order, price, typeText, second, QuoteItem());
    // This follows SetOrderPriceType so that its values are the ones that stand. With STP and
    // 25.10 in the preference field, the limit price is 25.10 and the price type is 8. For a
    // trailing stop the number becomes the increment instead.
    if (ok && pref > 0 && (typeText == LoadResString(IDS_WORD_STP) || typeText == LoadResString(IDS_WORD_S_STP))) {
        order.m_LmtPrice = pref;
        order.m_PriceType = 8;
    }
    if (ok && pref > 0 && typeText == LoadResString(IDS_PRICE_T_STP)) order.m_TrailInc = pref;
    const COrderChecker& checker = OrderEntryWindowOps().GetOrderChecker();
    // Attributes from the dialog win over the stored settings for as long as they are pending. The
    // amount and increment below follow the same choice.
    const bool autoTstp = checker.m_attributesSet ? checker.m_autoTrailStop : oes.m_AutoTstp;
    if (!(order.m_OrderFlags & 0x20000) && (StationRights().m_stationCfg.m_features[0] & 0x10000) && autoTstp) {
        order.m_TrailAmt = checker.m_attributesSet ? checker.m_trailAmount : oes.m_TrailAmt;
        order.m_TrailInc = checker.m_attributesSet ? checker.m_trailIncrement : oes.m_TrailInc;
        order.m_OrderFlags |= 0x40000;
    }
    if (m_frame->m_bExpandedOrderEntry) {
        // The default commission's text is only a label, so it is sent as an empty name.
        order.m_CommName =
            bar.m_strCommission == LoadResString(IdsL2OeDefaultCommission) ? QString() : bar.m_strCommission;
        order.m_Station = bar.m_strTrader;
        order.m_Currency = bar.m_strCurrency;
        order.m_Display = std::max(bar.DisplayQuantity(order.m_Qty), 0);
        // The date is read only while its control is enabled, and otherwise m_GoodTilDate is left
        // alone.
        if (bar.m_gtd.IsWindowEnabled()) order.m_GoodTilDate = bar.m_gtd.GetTime().toString(QStringLiteral("yyyyMMdd"));
    } else if (auto it = GlobalCache().m_accounts.find(order.m_Acct);
               it != GlobalCache().m_accounts.end() && it->second) {
        // The plain bar has no commission field, so the account's own commission name is used. An
        // account without a record leaves it unset.
        order.m_CommName = it->second->m_CommName;
    }
    if (oes.m_OrderConfirm) {
        COrderConfirmDlg dlg(order, m_frame, QString());
        // Declining counts as a failed send, so it also ends a run over several destinations.
        if (DoModalDialog(dlg) != IDOK) return false;
    }
    if (m_frame->m_bShowCanadianBar) {
        const CL2CanadianBar& canadian = m_frame->CanadianBar();
        order.m_User = canadian.User();
        if (canadian.Insider()) order.m_OrderFlags |= 0x10000;
        if (canadian.SignificantShareholder()) order.m_OrderFlags |= 0x20000;
    }
    // The last test before the send. It needs the symbol and side set above.
    if (!ApplyDeskOrder(order)) return false;
    CWindowManager* manager = CWindowManager::Get();
    const QString sent = manager ? manager->SendOrder(order, m_frame, QuoteItem(), true) : QString();
    // Between the orders of a list the fields must stay, because the next destination is sent from
    // the same bar.
    if (!m_bMoreSwipeSends) {
        m_book->ClearBestRow();
        RunAfterSendAction();
    }
    // An empty result, also the case without a window manager, means that no order went out.
    return !sent.isEmpty();
}

// Resets the bar after a send: 3 starts it over with an empty symbol, 0 clears the symbol of the
// whole window, 1 clears quantity, price and side. The value 2 changes nothing here, as
// SendToSwipeDestinations acts on it.
void CLevelTwoView::RunAfterSendAction()
{
    if (!m_frame) return;
    COrderEntryDlgBar& bar = m_frame->OrderEntryBar();
    const CSettingsStore& oes = CSettingsStore::CurrentOrDefaults();
    const bool desk = m_frame->m_bDeskAttached;
    // With a desk order attached nothing is cleared, so further orders can be sent against it. The
    // focus rule at the end still applies.
    if (!desk) {
        switch (oes.m_L2AfterAction) {
        case 3: bar.OnSymbolChanged(QString()); break;
        case 0:
            m_frame->LevelOneBar().SymbolBox().SetWindowText(QString());
            ChangeSymbol(QString());
            break;
        case 1:
            bar.m_qty.SetWindowText(QStringLiteral("0"));
            bar.m_price.SetWindowText(QString());
            bar.SelectSide(-1);
            break;
        default: break;
        }
    }
    if (oes.m_L2AfterFocus == 1) bar.m_price.GetEdit().SetFocus();
}
