/*
 * Fills the Level II window's order ticket and turns symbol changes, quote clicks, desk orders,
 * buttons and keys into field values and a chosen side. Create binds the controls and then
 * InitControls fills the lists; the entry points that depend on the frame check FrameReady first.
 * A new symbol goes through OnSymbolChanged, which derives destination, account, commission, time
 * in force and currency in that order and ends in ApplyDefaults for quantity, side and price. The
 * chosen side is kept in m_selected, written through SelectSide and cleared by LayoutSideButtons.
 * A side button, by click or Enter, ends in SendSide, which hands the side's text to the view for
 * sending.
 */
#include "windows/leveltwo/L2OrderEntryBar.h"

#include <QGuiApplication>
#include <QWidget>
#include <cstdlib>

#include "app/settings/SettingsStore.h"
#include "controls/OeFormWindow.h"
#include "platform/WallClock.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/accounts/StationMsgs.h"
#include "platformgui/ModalLoop.h"
#include "protocol/admin/CommMsgs.h"
#include "core/cache/BaseCache.h"
#include "core/cache/PropDestItemEx.h"
#include "core/cache/QuoteInfo.h"
#include "core/global/DisplayTexts.h"
#include "core/global/NumberFormat.h"
#include "core/global/OrderEntryOps.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/SharedObjects.h"
#include "core/global/StationRights.h"
#include "platform/ResourceIds.h"
#include "platform/VirtualKeys.h"
#include "platform/Resources.h"
#include "protocol/texts/Formatting.h"
#include "protocol/texts/SmallUtils.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "windows/leveltwo/L2LevelOneBar.h"
#include "windows/leveltwo/L2OpenOrdersBar.h"
#include "windows/leveltwo/L2TradingIds.h"
#include "windows/leveltwo/LevelTwoFrame.h"
#include "windows/leveltwo/LevelTwoView.h"

using namespace L2TradingIds;

namespace {
// The longest wait, in milliseconds, for the reply to a station list request in UpdateTraderList.
constexpr int kL2OeTraderWaitMs = 5000;
// A COLORREF is laid out as 0x00BBGGRR, so 0xFF0000 is blue and 0x0000FF below is red, the reverse
// of an HTML colour.
constexpr COLORREF kL2OeBuyFace = 0xFF0000;
constexpr COLORREF kL2OeSellFace = 0x0000FF;
constexpr COLORREF kL2OeShortFace = 0x800080;
constexpr COLORREF kL2OeFaceText = 0xFFFFFF;
constexpr COLORREF kL2OePlainFace = 0x2D2D2D;
constexpr COLORREF kL2OePlainText = 0xE6E6E6;

// Selects the entry equal to the text. An empty text, or one that is not in the list, clears the
// selection, so an old choice cannot stay behind under a new symbol or destination.
void L2OeSelectExact(CComboBox& combo, const QString& text)
{
    combo.SetCurSel(text.isEmpty() ? -1 : combo.FindStringExact(-1, text));
}
} // namespace

// Links both ways: the frame gets the view and the view gets the frame. A null view only clears
// the frame's pointer.
void CLevelTwoFrame::AttachView(CLevelTwoView* view)
{
    m_pView = view;
    if (view) view->SetFrame(this);
}

// The buttons stand in the same order as the ids in SideButtonId and the colours in
// PaintSideButton, all indexed by SideIndex; change one and the others must follow. m_created, the
// time the bar was made, later serves as the earliest GTD date and as the date shown while GTD is
// not chosen.
COrderEntryDlgBar::COrderEntryDlgBar()
    : m_sideButtons{&m_buy, &m_sell, &m_short, &m_buyCover, &m_shortExempt},
      m_created(WallClock::Now())
{
}

COrderEntryDlgBar::~COrderEntryDlgBar() = default;

// Binds each control to its dialog id, then creates the bar. InitControls has to come after
// creation, since SetDisplayQty and LayoutSideButtons return at once on a bar that is not created.
// On failure no list is filled and false is returned.
bool COrderEntryDlgBar::Create(CLevelTwoFrame* frame)
{
    m_frame = frame;
    m_account.SubclassDlgItem(IdcL2OeAccount, this);
    m_clear.SubclassDlgItem(IdcL2OeClear, this);
    m_price.SubclassDlgItem(IdcL2OePrice, this);
    m_qty.SubclassDlgItem(IdcL2OeQty, this);
    m_qtySpin.SubclassDlgItem(IdcL2OeQtySpin, this);
    m_dest.SubclassDlgItem(IdcL2OeDest, this);
    m_tif.SubclassDlgItem(IdcL2OeTif, this);
    m_cancelFirstLast.SubclassDlgItem(IdcL2OeCancelFirstLast, this);
    m_pref.SubclassDlgItem(IdcL2OePref, this);
    m_position.SubclassDlgItem(IdcL2OePosition, this);
    for (int s = 0; s < SideCount; ++s) m_sideButtons[s]->SubclassDlgItem(SideButtonId(SideIndex(s)), this);
    m_nysePlus.SubclassDlgItem(IdcL2OeNysePlus, this);
    m_display.SubclassDlgItem(IdcL2OeDisplay, this);
    m_commission.SubclassDlgItem(IdcL2OeCommission, this);
    m_trader.SubclassDlgItem(IdcL2OeTrader, this);
    m_currency.SubclassDlgItem(IdcL2OeCurrency, this);
    m_gtd.SubclassDlgItem(IdcL2OeGtd, this);
    if (!CDialogBar::Create(frame, IddL2OrderEntryBar, CBRS_TOP, IdwL2OrderEntryBar)) return false;
    InitControls();
    return true;
}

CLevelTwoView* COrderEntryDlgBar::View() const
{
    return m_frame ? m_frame->GetView() : nullptr;
}

// True once the frame is set, has finished its own setup and the bar exists. The symbol, default
// and quote click methods return quietly until then.
bool COrderEntryDlgBar::FrameReady() const
{
    return m_frame && m_frame->m_bReady && IsCreated();
}

void COrderEntryDlgBar::InitControls()
{
    FillTifs();
    m_qtySpin.SetRange32(0, 32767);
    // The middle of the range, so the spin can move either way from its start.
    m_qtySpin.SetPos32(16383);
    m_display.ResetContent();
    m_display.AddString(LoadResString(IdsL2OeOrderQty));
    m_display.GetEdit().SetArrowKeyStep(true);
    m_display.GetEdit().SetMin(0);
    m_currency.FillCurrencies();
    m_currency.EnableWindow((StationRights().m_stationCfg.m_features[1] & 0x8000) != 0);
    // The date has a lower bound, m_created, and no upper one: the empty QDateTime leaves that end
    // open. The field stays disabled until OnTifChanged finds GTD chosen.
    m_gtd.SetRange(m_created, QDateTime());
    m_gtd.SetTime(m_created);
    m_gtd.EnableWindow(false);
    m_nysePlus.EnableWindow(false);
    // The edits of the edit combos are the tab stops of their fields.
    for (CWnd* edit : std::initializer_list<CWnd*>{&m_account.GetEdit(), &m_price.GetEdit(), &m_display.GetEdit(),
                                                   &m_trader.GetEdit()})
        edit->ModifyStyle(0, WS_TABSTOP);
    // FillCommissions selects by the account field and FillDestinations by the frame's symbol, so
    // the account list is set up first. The layout comes last because it places the buttons
    // between two controls that must already have their geometry.
    FillAccounts();
    FillCommissions();
    FillDestinations(QString());
    FillPriceList();
    m_qty.SetWindowText(QStringLiteral("0"));
    SetDisplayQty(-1);
    LayoutSideButtons();
}

// ------------------------------------------------------------------------------- sides

QString COrderEntryDlgBar::SideText(SideIndex side)
{
    switch (side) {
    case SideBuy: return LoadResString(IDS_SIDE_BUY);
    case SideSell: return LoadResString(IDS_SIDE_SELL);
    case SideShort: return LoadResString(IDS_SIDE_SHORT);
    case SideBuyCover: return LoadResString(IDS_SIDE_BUY_COVER);
    default: return LoadResString(IDS_SIDE_SHORT_EXEMPT);
    }
}

// Maps a side to its button's control id; SideOfButton searches the same table for the way back,
// so a new side needs only its entry here for both.
UINT COrderEntryDlgBar::SideButtonId(SideIndex side)
{
    static constexpr UINT ids[SideCount] = {IdcL2OeBuy, IdcL2OeSell, IdcL2OeShort, IdcL2OeBuyCover,
                                            IdcL2OeShortExempt};
    return ids[side];
}

// Returns -1 for an id that is no side button. SelectSide relies on this: called with -1, it finds
// no side and leaves none selected.
int COrderEntryDlgBar::SideOfButton(UINT id)
{
    for (int s = 0; s < SideCount; ++s)
        if (SideButtonId(SideIndex(s)) == id) return s;
    return -1;
}

// Mode 3 colours just the selected side, mode 1 colours all the buttons, and other values leave
// them plain. Without a view, mode 3 is assumed. The const_cast is needed because Settings() is
// not callable on a const view.
int COrderEntryDlgBar::HiliteMode() const
{
    const CLevelTwoView* view = View();
    return view ? const_cast<CLevelTwoView*>(view)->Settings().m_nButtonHilite : 3;
}

// Empty when no side is selected, which is also the case in highlight modes other than 3, where
// SelectSide sets nothing.
QString COrderEntryDlgBar::SelectedSideText() const
{
    for (int s = 0; s < SideCount; ++s)
        if (m_selected[s]) return SideText(SideIndex(s));
    return {};
}

// Buy to cover shares the colour of Buy, and short exempt that of Short. Only the look changes
// here; m_selected is the caller's to keep.
void COrderEntryDlgBar::PaintSideButton(SideIndex side, bool highlighted)
{
    static constexpr COLORREF faces[SideCount] = {kL2OeBuyFace, kL2OeSellFace, kL2OeShortFace, kL2OeBuyFace,
                                                  kL2OeShortFace};
    CJuxButton& button = *m_sideButtons[side];
    button.m_crFace = highlighted ? faces[side] : kL2OePlainFace;
    button.m_crText = highlighted ? kL2OeFaceText : kL2OePlainText;
    QFont font = button.GetWidget() ? button.GetWidget()->font() : QFont();
    font.setBold(highlighted);
    if (button.GetWidget()) {
        button.GetWidget()->setFont(font);
        button.GetWidget()->update();
    }
}

// Places the side buttons between the "P" button and the "+" button by the settings, then resets
// the selection, so a call to it drops the side chosen before. It does nothing until the bar and
// its position button exist.
void COrderEntryDlgBar::LayoutSideButtons()
{
    if (!IsCreated() || !m_position.GetWidget()) return;
    const CSettingsStore& oes = CSettingsStore::CurrentOrDefaults();
    const QRect p = m_position.GetWidget()->geometry();
    struct Place {
        SideIndex side;
        int offset, width;
    };
    std::vector<Place> places;
    // With the exempt setting five buttons are shown, the outer two narrower; without it three
    // equal ones. Both tables end at 171 units (147 + 24 and 116 + 55), the value of full below,
    // so either set fills the same room. m_L2BuyOnLeft chooses between the order and its mirror
    // image.
    if (oes.m_L2ExemptBtn) {
        const SideIndex order[] = {SideBuyCover, SideBuy, SideSell, SideShort, SideShortExempt};
        const SideIndex reversed[] = {SideShortExempt, SideShort, SideSell, SideBuy, SideBuyCover};
        const int offsets[] = {2, 27, 67, 107, 147}, widths[] = {24, 39, 39, 39, 24};
        for (int i = 0; i < 5; ++i)
            places.push_back({oes.m_L2BuyOnLeft ? order[i] : reversed[i], offsets[i], widths[i]});
    } else {
        const SideIndex order[] = {SideBuy, SideSell, SideShort}, reversed[] = {SideShort, SideSell, SideBuy};
        const int offsets[] = {2, 59, 116};
        for (int i = 0; i < 3; ++i) places.push_back({oes.m_L2BuyOnLeft ? order[i] : reversed[i], offsets[i], 55});
    }
    m_buyCover.ShowWindow(oes.m_L2ExemptBtn ? SW_SHOW : SW_HIDE);
    m_shortExempt.ShowWindow(oes.m_L2ExemptBtn ? SW_SHOW : SW_HIDE);
    // The widths are those of a bar 1.4 times as wide as the template's; the buttons fit the room
    // between "P" and "+".
    const int room = m_nysePlus.GetWidget() ? m_nysePlus.GetWidget()->x() - p.right() - 2 : 0;
    constexpr int full = 171;
    for (const Place& place : places)
        if (QWidget* w = m_sideButtons[place.side]->GetWidget())
            w->setGeometry(p.right() + 1 + place.offset * room / full, p.y(), place.width * room / full, p.height());
    const bool all = HiliteMode() == 1;
    for (int s = 0; s < SideCount; ++s) {
        m_selected[s] = false;
        PaintSideButton(SideIndex(s), all);
    }
}

// Makes one side the selected one, by control id or by SellingSide. The old selection is cleared
// first, so an id that matches no side, such as -1, ends with none selected. It acts only in
// highlight mode 3; the other modes have no selected side.
void COrderEntryDlgBar::SelectSide(int buttonId)
{
    if (HiliteMode() != 3) return;
    for (int s = 0; s < SideCount; ++s) {
        m_selected[s] = false;
        PaintSideButton(SideIndex(s), false);
    }
    // SellingSide stands for whichever sale fits the position: Sell while the window's position is
    // long, Short when it is flat or short. With +300 shares it becomes Sell, with 0 or -300
    // Short.
    if (buttonId == SellingSide) buttonId = m_frame && m_frame->m_nPositionQty > 0 ? IdcL2OeSell : IdcL2OeShort;
    const int side = SideOfButton(UINT(buttonId));
    if (side < 0) return;
    // These two buttons are hidden without the exempt setting, so selecting them would leave a
    // chosen side that the user cannot see.
    if ((side == SideBuyCover || side == SideShortExempt) && !CSettingsStore::CurrentOrDefaults().m_L2ExemptBtn) return;
    m_selected[side] = true;
    PaintSideButton(SideIndex(side), true);
}

// Selects the side and hands its text to the view, which sends. The side travels as an argument
// and not through m_selected, so sending works in each highlight mode. With the buttons disabled
// in the settings neither step is done, even when the call comes from the Enter key.
void COrderEntryDlgBar::SendSide(SideIndex side)
{
    if (CSettingsStore::CurrentOrDefaults().m_L2DisableButtons) return;
    SelectSide(int(SideButtonId(side)));
    if (CLevelTwoView* view = View()) view->SendToSwipeDestinations(SideText(side));
}

// ------------------------------------------------------------------------------- entry

void COrderEntryDlgBar::SetPriceText(const QString& text)
{
    m_price.SetWindowText(text);
    // While the user is in the price field the new text is selected whole, so that typing replaces
    // it.
    if (m_price.GetEdit().HasFocus()) m_price.GetEdit().SetSel(0, -1);
}

// Puts the ticket back to its neutral state: quantity 0, default commission, display equal to the
// order quantity, no side. The price is emptied when the caller asks for it or when the view fills
// in default prices itself; otherwise a price typed by the user stays.
void COrderEntryDlgBar::ClearEntry(bool clearPrice)
{
    m_account.SetWindowText(QString());
    m_dest.SetCurSel(-1);
    m_tif.SetCurSel(-1);
    m_qty.SetWindowText(QStringLiteral("0"));
    m_pref.SetWindowText(QString());
    m_trader.SetWindowText(QString());
    m_currency.SetCurSel(-1);
    m_commission.SetCurSel(m_commission.FindStringExact(-1, LoadResString(IdsL2OeDefaultCommission)));
    m_display.SetWindowText(LoadResString(IdsL2OeOrderQty));
    CLevelTwoView* view = View();
    if (clearPrice || (view && view->Settings().m_bPriceDef)) m_price.SetWindowText(QString());
    SelectSide(-1);
}

// Rebuilds the fields that depend on the symbol. Each step uses the result of earlier ones: the
// account depends on the destination, the commission on the account field, and the time in force
// and currency on the destination. An empty argument means the view's default destination, which
// is then also selected; a given one is used without touching the destination field.
void COrderEntryDlgBar::OnSymbolChanged(const QString& destinationText)
{
    CLevelTwoView* view = View();
    if (!FrameReady() || !view) return;
    const QString symbol = view->OrderSymbol();
    QString destination = destinationText;
    if (destination.isEmpty()) {
        destination = view->GetDefaultDestination(symbol);
        L2OeSelectExact(m_dest, destination);
    }
    // Until the first quote reply has been seen, an order account the frame already holds wins
    // over the default one; after that the default for symbol and destination is taken.
    if (!m_frame->m_bQuoteReplySeen && !m_frame->m_strOrderAccount.trimmed().isEmpty())
        m_account.SetWindowText(m_frame->m_strOrderAccount.trimmed());
    else
        m_account.SetWindowText(view->GetDefaultAccount(symbol, destination));
    m_pref.SetWindowText(QString());
    m_trader.SetWindowText(QString());
    SelectCommissionForAccount(QString());
    SelectTifForDest(destination);
    // SelectTifForDest changes the time in force but not the date field, so the GTD date is
    // enabled or reset here.
    OnTifChanged();
    SelectCurrencyForDest(destination);
    ApplyDefaults();
    // The account the ticket now shows is the order account: its position is the one the window shows.
    m_frame->SetOrderAccount(symbol, m_account.GetWindowText().trimmed().toUpper(), true);
}

// Works out quantity, side and, if the settings ask for it, price from the current position and
// the view's settings. The price comes last because it depends on the side: DefaultPriceText is
// told whether this is a buy.
void COrderEntryDlgBar::ApplyDefaults()
{
    CLevelTwoView* view = View();
    if (!FrameReady() || !view) return;
    const CL2ViewSettings& s = view->Settings();
    const CSettingsStore& oes = CSettingsStore::CurrentOrDefaults();
    const qint32 position = m_frame->m_nPositionQty;
    const QString symbol = view->OrderSymbol();
    int side = IdcL2OeBuy;
    // -1 means no quantity is known and leaves the field blank, unlike a 0, which is shown.
    qint64 qty = -1;
    // The ticket is prepared to close the position: long 300 gives Sell, short 300 gives Buy.
    if (position != 0 && s.m_bQtyIsClose) {
        side = position < 0 ? IdcL2OeBuy : IdcL2OeSell;
        qty = COrderEntryWindowOps::PositionQuantity(position, true, s.m_nQtyToOpen, s.m_nQtyToClose, s.m_nQtyToInc,
                                                     oes.m_RoundUp);
    } else if (position != 0) {
        // The ticket is prepared to add to the position: long 300 gives Buy, short 300 gives
        // Short. If no increment is set (negative) and no opening quantity is given, the quantity
        // stays at -1.
        side = position < 0 ? IdcL2OeShort : IdcL2OeBuy;
        if (s.m_nQtyToInc >= 0 || s.m_nQtyToOpen > 0)
            qty = COrderEntryWindowOps::PositionQuantity(position, false, s.m_nQtyToOpen, s.m_nQtyToClose,
                                                         s.m_nQtyToInc, oes.m_RoundUp);
    } else {
        // Despite its name, m_strFlatPrice holds the side to take when flat. Both the fixed
        // English word and the translated one are accepted; anything else means Short.
        const bool flatLong = s.m_strFlatPrice == QLatin1String("Long") || s.m_strFlatPrice == LoadResString(IDS_WORD_LONG);
        side = flatLong ? IdcL2OeBuy : IdcL2OeShort;
        qty = s.m_nQtyToOpen;
    }
    // Later lines overrule earlier ones: the symbol's own order quantity beats its board lot,
    // which beats the last quantity used, which beats the settings. With last 200, lot 100 and own
    // 500 the field shows 500; without an own quantity it shows 100.
    if (oes.m_QtyPerSym)
        if (const qint32 last = OrderEntryOps().GetSymbolLastQty(symbol); last > 0) qty = last;
    if (const qint32 lot = OrderEntryOps().GetSymbolBoardLot(symbol); lot > 0) qty = lot;
    if (const qint32 own = OrderEntryOps().GetSymbolOrderQty(symbol); own > 0) qty = own;
    m_qty.SetWindowText(qty >= 0 ? QString::number(qty) : QString());
    if (m_qty.HasFocus()) m_qty.SetSel(0, -1);
    SelectSide(side);
    if (!s.m_bPriceDef) return;
    int stop = 0;
    m_price.GetCombo().SetCurSel(-1);
    const QString text = view->DefaultPriceText(side == IdcL2OeBuy, &stop);
    // DefaultPriceText reports through stop whether its price is meant for a stop order: 1 selects
    // the stop type, 2 the server stop. With 0 the time in force stays as it was.
    if (stop == 1) L2OeSelectExact(m_tif, LoadResString(IDS_WORD_STP));
    if (stop == 2) L2OeSelectExact(m_tif, LoadResString(IDS_WORD_S_STP));
    SetPriceText(text);
}

void COrderEntryDlgBar::FillQuantityWithPosition()
{
    if (!m_frame) return;
    // A short position counts by its size: -300 fills in 300. Widening to 64 bits first keeps the
    // smallest 32-bit value from overflowing when its sign is dropped.
    m_qty.SetWindowText(QString::number(std::llabs(qint64(m_frame->m_nPositionQty))));
    if (m_qty.HasFocus()) m_qty.SetSel(0, -1);
}

// ------------------------------------------------------------------------------- quote clicks

namespace {
enum class L2OeQuoteSide { Ask, Bid, Last };
}

// Copies one side of the quote into the ticket. The settings can switch off quantity, price and
// side separately; the price field gets the focus in each case. Without a quote nothing changes.
static void L2OeTakeQuote(COrderEntryDlgBar& bar, CLevelTwoFrame* frame, L2OeQuoteSide which)
{
    CLevelTwoView* view = frame ? frame->GetView() : nullptr;
    const CQuoteInfo* quote = view ? view->QuoteItem() : nullptr;
    if (!quote) return;
    const CSettingsStore& oes = CSettingsStore::CurrentOrDefaults();
    const qint32 size = which == L2OeQuoteSide::Ask ? quote->m_AskSize : which == L2OeQuoteSide::Bid ? quote->m_BidSize : quote->m_LastSize;
    const double price = which == L2OeQuoteSide::Ask ? quote->m_AskPrice : which == L2OeQuoteSide::Bid ? quote->m_BidPrice : quote->m_LastPrice;
    // A negative size is shown as 0.
    if (!oes.m_L2DisableQty) bar.m_qty.SetWindowText(QString::number(std::max(size, 0)));
    if (!oes.m_L2DisablePrices)
        bar.m_price.SetWindowText(NumberFormat().FormatPrice(price, view->Settings().m_nPrecision));
    bar.m_price.GetEdit().SetFocus();
    if (oes.m_L2DisableSides || which == L2OeQuoteSide::Last) return;
    // Taking the ask buys, taking the bid sells; joining them does the opposite.
    const bool buy = (which == L2OeQuoteSide::Ask) == oes.m_TakeJoin;
    bar.SelectSide(buy ? int(L2TradingIds::IdcL2OeBuy) : COrderEntryDlgBar::SellingSide);
}

void COrderEntryDlgBar::TakeAsk()
{
    if (FrameReady()) L2OeTakeQuote(*this, m_frame, L2OeQuoteSide::Ask);
}

void COrderEntryDlgBar::TakeBid()
{
    if (FrameReady()) L2OeTakeQuote(*this, m_frame, L2OeQuoteSide::Bid);
}

void COrderEntryDlgBar::TakeLast()
{
    if (FrameReady()) L2OeTakeQuote(*this, m_frame, L2OeQuoteSide::Last);
}

// Refreshes the default price for the side now selected. It needs highlight mode 3, as m_selected
// is filled only there; with no side selected the text is empty and the price field is cleared.
void COrderEntryDlgBar::ApplyQuotePrice()
{
    CLevelTwoView* view = View();
    if (!FrameReady() || !view || !view->Settings().m_bPriceDef || HiliteMode() != 3) return;
    QString text;
    int stop = 0;
    if (m_selected[SideBuy] || m_selected[SideBuyCover])
        text = view->DefaultPriceText(true, &stop);
    else if (m_selected[SideSell] || m_selected[SideShort] || m_selected[SideShortExempt])
        text = view->DefaultPriceText(false, &stop);
    if (stop == 1) L2OeSelectExact(m_tif, LoadResString(IDS_WORD_STP));
    if (stop == 2) L2OeSelectExact(m_tif, LoadResString(IDS_WORD_S_STP));
    SetPriceText(text);
}

// ------------------------------------------------------------------------------- lists

void COrderEntryDlgBar::FillAccounts()
{
    const QString text = m_account.GetWindowText();
    m_account.ResetContent();
    for (const auto& [id, item] : std::as_const(GlobalCache().m_accounts))
        if (!id.isEmpty()) m_account.AddString(id.toUpper());
    m_account.SetWindowText(text);
}

void COrderEntryDlgBar::FillCommissions()
{
    m_commission.ResetContent();
    m_commission.AddString(LoadResString(IdsL2OeDefaultCommission));
    for (const auto& [name, item] : std::as_const(GlobalCache().m_commissions))
        if (!name.isEmpty()) m_commission.AddString(name);
    m_commission.SetCurSel(m_commission.FindStringExact(-1, LoadResString(IdsL2OeDefaultCommission)));
    // Runs after the list is complete, because a commission can only be selected once its name is
    // listed; the default chosen above remains if the account names none.
    SelectCommissionForAccount(QString());
}

// Lists the selected equity destinations that fit the symbol's market. An empty argument means the
// frame's symbol. The earlier choice is selected again if it is still offered; if not, the field
// ends with no selection.
void COrderEntryDlgBar::FillDestinations(const QString& symbolText)
{
    QString symbol = symbolText;
    if (symbol.isEmpty() && m_frame) symbol = m_frame->m_strSymbol.trimmed().toUpper();
    // -1 stands for no symbol and switches the market test below off, so destinations of every
    // region pass it. A destination with region 0 fits any market.
    const int market = symbol.isEmpty() ? -1 : OrderEntryWindowOps().GetSymbolMarket(symbol);
    const QString text = m_dest.GetWindowText();
    m_dest.ResetContent();
    for (const auto& dest : GlobalCache().m_destProperties) {
        if (!dest || dest->m_Instrument != 'E' || dest->m_Dest == QLatin1String("*") || dest->m_Type == 'A') continue;
        if (market >= 0 && dest->m_Region != 0 && dest->m_Region != market) continue;
        if (!dest->m_Selected) continue;
        // The same destination name can occur in several records; it is listed once.
        if (m_dest.FindStringExact(-1, dest->m_Dest) < 0) m_dest.AddString(dest->m_Dest);
    }
    if (StationRights().m_stationCfg.m_features[1] & 0x1)
        for (const QString& list : GlobalMultiDestListTexts('E')) m_dest.AddString(list);
    if (StationRights().m_stationCfg.m_features[0] & 0x20000) m_dest.AddString(QStringLiteral("SWIPE"));
    L2OeSelectExact(m_dest, text);
}

void COrderEntryDlgBar::FillPriceList()
{
    CPriceCombo& combo = m_price.GetCombo();
    const QString text = m_price.GetWindowText();
    combo.ResetContent();
    const QStringList& allowed = CSettingsStore::CurrentOrDefaults().m_PriceChoices;
    // An empty list of choices in the settings means no restriction, so each price word is
    // offered. The last entry, added under its own station feature, is not subject to this filter.
    const auto offered = [&allowed](const QString& word) { return allowed.isEmpty() || allowed.contains(word); };
    for (quint32 id : {IDS_WORD_LAST_PAREN, IDS_WORD_BID_PAREN, IDS_WORD_ASK_PAREN, IDS_PRICE_MKT, IDS_PRICE_MKT_CLO,
                       IDS_PRICE_PEG, IDS_WORD_YCLO_PAREN, IDS_WORD_OPB_PAREN, IDS_WORD_OPA_PAREN})
        if (offered(LoadResString(id))) combo.AddString(LoadResString(id));
    if (StationRights().m_stationCfg.m_regionFlags & CStationCfg::BmfFuturesRegionBit)
        for (quint32 id : {IDS_PRICE_MTL, IDS_PRICE_CLO})
            if (offered(LoadResString(id))) combo.AddString(LoadResString(id));
    if (StationRights().m_stationCfg.m_features[0] & 0x20000) combo.AddString(LoadResString(IDS_PRICE_NO_DELTA));
    m_price.SetWindowText(text);
}

// Rebuilds the time in force list from the station's rights and the user's settings. The settings
// are tested with fixed codes such as "DAY", while the list shows the texts for display;
// TakeFieldValues turns the shown text back into its code.
void COrderEntryDlgBar::FillTifs()
{
    const QString text = m_tif.GetWindowText();
    m_tif.ResetContent();
    const CStationRights& rights = StationRights();
    // Server stops need both the station's feature bit and the flag from the login reply; either
    // one alone does not offer them.
    const bool serverStops = (rights.m_stationCfg.m_features[0] & 0x100) && (rights.m_loginReplyFlags & 0x1);
    const CSettingsStore& oes = CSettingsStore::CurrentOrDefaults();
    const auto offered = [](const QStringList& allowed, const QString& word) {
        return allowed.isEmpty() || allowed.contains(word);
    };
    // An account kind of 'L' gets a fixed short list, and the user's choice of times in force is
    // not consulted.
    if (rights.GetLimitedAccountKind() == 'L') {
        m_tif.AddString(ShownTif(QStringLiteral("DAY")));
        if (serverStops) m_tif.AddString(LoadResString(IDS_WORD_S_STP));
    } else {
        for (const char* tif : {"DAY", "OPG", "IOC", "GTC", "GTX", "EXT", "NOW", "FOK"})
            if (offered(oes.m_Tifs, QLatin1String(tif))) m_tif.AddString(ShownTif(QLatin1String(tif)));
        if ((rights.m_stationCfg.m_regionFlags & CStationCfg::BmfFuturesRegionBit) && offered(oes.m_Tifs, QStringLiteral("GTD")))
            m_tif.AddString(QStringLiteral("GTD"));
        if (offered(oes.m_StopTypes, QStringLiteral("STP"))) m_tif.AddString(LoadResString(IDS_WORD_STP));
        if (offered(oes.m_StopTypes, QStringLiteral("CLO"))) m_tif.AddString(LoadResString(IDS_PRICE_CLO));
        if (serverStops && offered(oes.m_StopTypes, QStringLiteral("S-STP"))) m_tif.AddString(LoadResString(IDS_WORD_S_STP));
        if ((rights.m_stationCfg.m_features[0] & 0x10000) && offered(oes.m_StopTypes, QStringLiteral("T-STP")))
            m_tif.AddString(LoadResString(IDS_PRICE_T_STP));
    }
    // Has to run before the old text is selected again: the list was just emptied, and FUNARI
    // could not be found if it were added later.
    UpdateFunariTif(m_frame ? m_frame->m_strSymbol : QString());
    L2OeSelectExact(m_tif, text);
}

// ------------------------------------------------------------------------------- dependent choices

void COrderEntryDlgBar::SelectCommissionForAccount(const QString& accountText)
{
    const QString account = accountText.isEmpty() ? m_account.GetWindowText().trimmed() : accountText;
    QString name;
    if (auto it = GlobalCache().m_accounts.find(account); it != GlobalCache().m_accounts.end() && it->second)
        name = it->second->m_CommName;
    const int index = name.isEmpty() ? -1 : m_commission.FindStringExact(-1, name);
    m_commission.SetCurSel(index >= 0 ? index : m_commission.FindStringExact(-1, LoadResString(IdsL2OeDefaultCommission)));
}

// Selects the destination's own time in force and its display quantity together. Callers still
// have to run OnTifChanged for the date field.
void COrderEntryDlgBar::SelectTifForDest(const QString& destination)
{
    m_tif.SetCurSel(-1);
    L2OeSelectExact(m_tif, ShownTif(OrderEntryOps().GetDestinationTif(destination, 'E')));
    SetDisplayQtyForDest(destination, false);
}

void COrderEntryDlgBar::SetDisplayQtyForDest(const QString& destination, bool)
{
    const CPropDestItemEx* record = OrderEntryWindowOps().FindDestination(destination, 'E');
    // A destination without a record gives -1, which SetDisplayQty shows as the "order quantity"
    // text.
    SetDisplayQty(record ? record->m_MaxFloor : -1);
}

void COrderEntryDlgBar::SetDisplayQty(int quantity)
{
    if (!IsCreated()) return;
    m_display.SetWindowText(quantity < 0 ? LoadResString(IdsL2OeOrderQty) : QString::number(quantity));
}

void COrderEntryDlgBar::SelectCurrencyForDest(const QString& destination)
{
    m_currency.SetCurSel(-1);
    CLevelTwoView* view = View();
    L2OeSelectExact(m_currency, OrderEntryWindowOps().GetOrderCurrency(view ? view->QuoteItem() : nullptr, destination, 'E'));
}

QString COrderEntryDlgBar::SelectDefaultDest(const QString& symbol)
{
    CLevelTwoView* view = View();
    const QString destination = view ? view->GetDefaultDestination(symbol) : QString();
    L2OeSelectExact(m_dest, destination);
    return destination;
}

// Keeps the FUNARI entry in the list exactly while the symbol is a Japanese one. It looks before
// adding or deleting, so repeated calls make no duplicate.
void COrderEntryDlgBar::UpdateFunariTif(const QString& symbol)
{
    const QString funari = QStringLiteral("FUNARI");
    const int index = m_tif.FindStringExact(-1, funari);
    const bool japan = !symbol.trimmed().isEmpty() && OrderEntryWindowOps().IsJapanSymbol(symbol.trimmed(), false);
    if (japan && index < 0) m_tif.AddString(funari);
    if (!japan && index >= 0) m_tif.DeleteString(index);
}

// Fills the ticket from a staged desk order. It goes on only if the frame still holds this very
// object as its desk order and has staged texts for its record id. The staged texts are, by index:
// 0 account, 1 time in force, 2 price, 3 destination.
void COrderEntryDlgBar::LoadDeskOrder(const COrderUpdateItem& order)
{
    if (!m_frame || !m_frame->m_bReady || m_frame->m_pDeskOrder != &order) return;
    const auto staged = m_frame->m_mapStaged.constFind(order.m_RecordId);
    if (staged == m_frame->m_mapStaged.cend()) return;
    const QString& account = staged->texts[0];
    m_frame->SetOrderAccount(order.m_Sym, account, false);
    m_frame->LevelOneBar().SymbolBox().SetWindowText(order.m_Sym);
    m_account.SetWindowText(account);
    L2OeSelectExact(m_tif, ShownTif(staged->texts[1]));
    SetPriceText(staged->texts[2]);
    m_pref.SetWindowText(order.m_ExecBroker);
    SetDeskOrderQty(order);
    QString destination = staged->texts[3].trimmed();
    // Without a destination of its own the order takes the view's default. If that is "*" or
    // empty, the route of the listing exchange is used, found from the current quote.
    if (destination.isEmpty() || destination == QLatin1String("<Use Global Default>")) {
        CLevelTwoView* view = View();
        destination = view && view->Settings().m_strDefDest != QLatin1String("*") ? view->Settings().m_strDefDest : QString();
        if (destination.isEmpty() && view)
            destination = OrderEntryWindowOps().GetListingExchangeRoute(view->QuoteItem(), 'E');
    }
    L2OeSelectExact(m_dest, destination);
    SetDisplayQtyForDest(destination, true);
    L2OeSelectExact(m_commission, order.m_CommName);
    L2OeSelectExact(m_trader, order.m_Station);
    L2OeSelectExact(m_currency, order.m_Currency);
    static constexpr std::pair<char, int> sides[] = {
        {'B', IdcL2OeBuy}, {'C', IdcL2OeBuyCover}, {'E', IdcL2OeShortExempt}, {'S', IdcL2OeSell}, {'T', IdcL2OeShort}};
    for (const auto& [code, button] : sides)
        if (order.m_Side == code) SelectSide(button);
}

// Proposes a quantity for a desk order. Setting 1 takes what is left to fill, setting 2 the order
// quantity less its child orders; otherwise the same precedence as in ApplyDefaults holds, written
// as early returns: own quantity, board lot, last quantity, position settings. A result of 0 means
// no proposal, which SetDeskOrderQty replaces.
qint32 COrderEntryDlgBar::GetDeskOrderQty(const COrderUpdateItem& order) const
{
    const CSettingsStore& oes = CSettingsStore::CurrentOrDefaults();
    if (oes.m_DeskDragQty == 1) return order.m_LvsQty;
    if (oes.m_DeskDragQty == 2) return order.m_Qty - GlobalCache().SumChildOrderQty(order.m_RecordId, order.m_Instrument);
    if (const qint32 own = OrderEntryOps().GetSymbolOrderQty(order.m_Sym); own > 0) return own;
    if (const qint32 lot = OrderEntryOps().GetSymbolBoardLot(order.m_Sym); lot > 0) return lot;
    if (oes.m_QtyPerSym)
        if (const qint32 last = OrderEntryOps().GetSymbolLastQty(order.m_Sym); last > 0) return last;
    CLevelTwoView* view = View();
    if (!view || !m_frame) return 0;
    const CL2ViewSettings& s = view->Settings();
    const qint32 position = m_frame->m_nPositionQty;
    if (position == 0) return s.m_nQtyToOpen;
    const bool buying = order.m_Side == 'B' || order.m_Side == 'C' || order.m_Side == 'M';
    // An order closes when it runs against the position: a buy while short or a sale while long.
    // Selling with +300 held is closing, selling with -300 is adding.
    const bool closing = buying ? position < 0 : position > 0;
    if (!closing && s.m_nQtyToInc < 0 && s.m_nQtyToOpen <= 0) return 0;
    return COrderEntryWindowOps::PositionQuantity(position, closing, s.m_nQtyToOpen, s.m_nQtyToClose, s.m_nQtyToInc,
                                                  oes.m_RoundUp);
}

void COrderEntryDlgBar::SetDeskOrderQty(const COrderUpdateItem& order)
{
    qint32 qty = GetDeskOrderQty(order);
    // Never more than the desk order still has to fill.
    if (qty < 1 || qty > order.m_LvsQty) qty = order.m_LvsQty;
    m_qty.SetWindowText(QString::number(qty));
}

// The date can be edited only with GTD. Leaving GTD puts the date back to m_created, so a date
// picked earlier does not reappear when GTD is chosen again.
void COrderEntryDlgBar::OnTifChanged()
{
    const bool gtd = m_tif.GetWindowText() == QLatin1String("GTD");
    if (!gtd) m_gtd.SetTime(m_created);
    m_gtd.EnableWindow(gtd);
}

void COrderEntryDlgBar::SetExpanded(bool expanded)
{
    if (!IsCreated()) return;
    // The bar's height follows its lowest visible field: the trader field when expanded, the
    // destination field when not. QRect::bottom() is the last row inside, so a field ending at row
    // 49 gives a height of 51, one spare row below it.
    QWidget* bottom = expanded ? m_trader.GetWidget() : m_dest.GetWidget();
    if (bottom && GetWidget()) GetWidget()->setFixedHeight(bottom->geometry().bottom() + 2);
    if (m_frame) m_frame->m_bExpandedOrderEntry = expanded;
}

// ------------------------------------------------------------------------------- values

void COrderEntryDlgBar::TakeFieldValues()
{
    m_nQty = CQtyEdit::ParseUserQty(m_qty.GetWindowText());
    m_strAccount = m_account.GetWindowText().trimmed().toUpper(); // an upper-case field
    m_strDest = m_dest.GetWindowText().trimmed();
    m_strPref = m_pref.GetWindowText().trimmed();
    m_strTif = TifCodeOfShown(m_tif.GetWindowText().trimmed());
    m_strCommission = m_commission.GetWindowText().trimmed();
    m_strCurrency = m_currency.GetWindowText().trimmed();
    m_strTrader = m_trader.GetWindowText().trimmed();
    m_strDisplay = m_display.GetWindowText().trimmed();
}

// Reads back what SetDisplayQty writes: the "order quantity" text yields orderQty, a number yields
// itself, and an empty or unreadable text yields -1.
int COrderEntryDlgBar::DisplayQuantity(int orderQty) const
{
    const QString text = m_display.GetWindowText().trimmed();
    if (text.isEmpty()) return -1;
    if (text == LoadResString(IdsL2OeOrderQty)) return orderQty;
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : -1;
}

// Fills the trader list for the account when it is dropped down. A cached list is used at once;
// otherwise one is requested, for an account the cache knows, and messages are pumped until the
// reply sets the frame's flag or the time runs out. The field's text is put back at the end,
// whatever the outcome.
void COrderEntryDlgBar::UpdateTraderList()
{
    const QString kept = m_trader.GetWindowText();
    m_trader.ResetContent();
    const QString account = m_account.GetWindowText().trimmed();
    if (!account.isEmpty() && m_frame) {
        if (const QStringList* cached = OeFormWindow::CachedStationList(account)) {
            OeFormWindow::FillTraderList(m_trader, *cached);
        } else if (GlobalCache().m_accounts.contains(account)) {
            // Without a data connection nothing goes and nothing is waited for; the reply fills the
            // list (CLevelTwoFrame::OnStationListReply).
            if (OeFormWindow::RequestStationList(account, m_frame->ReceiverId())) {
                m_frame->m_bTraderListLoaded = false;
                PumpUntil([this] { return m_frame->m_bTraderListLoaded; }, kL2OeTraderWaitMs);
            }
        }
    }
    m_trader.SetWindowText(kept);
}

// ------------------------------------------------------------------------------- commands and keys

bool COrderEntryDlgBar::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (code == BN_CLICKED) {
        if (const int side = SideOfButton(id); side >= 0) {
            SendSide(SideIndex(side));
            return true;
        }
        if (id == IdcL2OePosition) {
            FillQuantityWithPosition();
            return true;
        }
    }
    if (id == IdcL2OeTif && code == CBN_SELCHANGE) OnTifChanged();
    if (id == IdcL2OeDest && code == CBN_SELCHANGE) SelectCurrencyForDest(m_dest.GetWindowText().trimmed());
    // The account can be picked from the list or typed, so both a new selection and the loss of
    // focus count as a change. Comparing with the frame's account keeps a mere visit to the field
    // from setting the order account again.
    if (id == IdcL2OeAccount && (code == CBN_SELCHANGE || code == CBN_KILLFOCUS)) {
        SelectCommissionForAccount(QString());
        const QString account = m_account.GetWindowText().trimmed().toUpper();
        if (m_frame && account != m_frame->m_strOrderAccount.trimmed())
            m_frame->SetOrderAccount(m_frame->GetDisplaySymbol(), account, false);
    }
    if (id == IdcL2OeTrader && code == CBN_DROPDOWN) UpdateTraderList();
    // Messages from the spin stop here and do not reach the base class.
    if (id == IdcL2OeQtySpin) return true;
    return CDialogBar::OnCommand(wParam, lParam);
}

void COrderEntryDlgBar::OnUpdateCmdUI(CFrameWnd* pTarget, bool bDisableIfNoHndler)
{
    // The base class goes first, because the enabling below must override the state it gives to
    // buttons it finds no command handler for.
    CDialogBar::OnUpdateCmdUI(pTarget, bDisableIfNoHndler);
    // The bar answers its side buttons and "P" itself; "+" has no command.
    const bool sides = !CSettingsStore::CurrentOrDefaults().m_L2DisableButtons;
    for (CJuxButton* button : m_sideButtons) button->EnableWindow(sides);
    m_position.EnableWindow(true);
    m_nysePlus.EnableWindow(false);
}

// Moves the focus from the ticket to the symbol box in the level one bar, which lies outside this
// bar's own tab order. It returns false, leaving Tab to its usual handling, in quick entry mode,
// with Ctrl held, or when the symbol box is not visible.
bool COrderEntryDlgBar::TabToSymbol(MSG* pMsg)
{
    CLevelTwoView* view = View();
    if (!view || !m_frame || view->IsQuickEntryMode()) return false;
    const Qt::KeyboardModifiers keys = QGuiApplication::keyboardModifiers();
    if (keys & Qt::ControlModifier) return false;
    CSymbolCombo& symbol = m_frame->LevelOneBar().SymbolBox();
    if (!symbol.GetWidget() || !symbol.GetWidget()->isVisible()) return false;
    // Tab on the field before the symbol in the tab order, or Shift+Tab on the one after it.
    const bool back = keys & Qt::ShiftModifier;
    CWnd* anchor = back ? view->m_pAfterSymbol : view->m_pBeforeSymbol;
    // A disabled "+" or currency field cannot hold the focus: the field on its other side stands in.
    if (anchor && (anchor == &m_nysePlus || anchor == &m_currency) && !anchor->IsWindowEnabled())
        anchor = back ? view->m_pAfterAfterSymbol : view->m_pBeforeBeforeSymbol;
    CWnd* focus = CWnd::FromHandle(pMsg->hwnd);
    QWidget* focused = focus ? focus->GetWidget() : nullptr;
    QWidget* control = anchor ? anchor->GetWidget() : nullptr;
    // The focus may sit on the edit inside a combo box, so a child of the anchor control counts as
    // the anchor itself.
    if (!control || !focused || (focused != control && !control->isAncestorOf(focused))) return false;
    symbol.SetFocus();
    return true;
}

// Handles Tab towards the symbol box and Enter on a focused side button; everything else goes to
// the base class. Bit 30 of lParam is set when the key was already down, so holding Enter does not
// send the order again and again.
bool COrderEntryDlgBar::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_TAB && TabToSymbol(pMsg))
        return true;
    if (pMsg->message != WM_KEYDOWN || pMsg->wParam != VK_RETURN || (pMsg->lParam & (1 << 30)))
        return CDialogBar::PreTranslateMessage(pMsg);
    int side = -1;
    for (int s = 0; s < SideCount; ++s)
        if (m_sideButtons[s]->HasFocus()) side = s;
    if (side < 0) return CDialogBar::PreTranslateMessage(pMsg);
    const CSettingsStore& oes = CSettingsStore::CurrentOrDefaults();
    const bool ctrl = (QGuiApplication::keyboardModifiers() & Qt::ControlModifier) != 0;
    // For Enter, the extended key bit tells the numeric keypad's key from the main one.
    const bool keypad = (pMsg->lParam & (1 << 24)) != 0;
    // In mode 3, Enter with Ctrl, with the keypad key when m_TransmitKey is set, or in general
    // when m_EnterXmit is set, is passed on and not taken as a press of the focused button. Any
    // other Enter sends that button's side.
    if (HiliteMode() == 3 && ((oes.m_TransmitKey && keypad) || ctrl || oes.m_EnterXmit))
        return CDialogBar::PreTranslateMessage(pMsg);
    SendSide(SideIndex(side));
    return true;
}
