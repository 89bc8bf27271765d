// The Options Order Entry form's bars: each a band of the form's controls that the View menu shows
// or hides; the shown ones are stacked from the top, the hot buttons and the book grids below them.
// The grids' header line, their scroll bar and the form's tool tips are switches of the same menu.
#include <QAbstractScrollArea>
#include <QLocale>
#include <QScrollBar>
#include <QFontMetrics>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "app/settings/SettingsStore.h"
#include "controls/GridCtrl.h"
#include "core/cache/BaseCache.h"
#include "core/global/DisplayTexts.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/SharedObjects.h"
#include "core/global/StationRights.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/texts/OrderTexts.h"
#include "platform/Resources.h"
#include "platformgui/ComboBox.h"
#include "platformgui/MessageBox.h"
#include "platformgui/ToolTip.h"
#include "windows/options/orderentry/OptionsOeBook.h"
#include "windows/options/orderentry/OptionsOeFrame.h"
#include "windows/options/orderentry/OptionsOeIds.h"
#include "windows/options/orderentry/OptionsOeStatusBar.h"
#include "windows/options/orderentry/OptionsOeView.h"

using namespace OptionsOeIds;

namespace {

// The bars top to bottom: each control's row, as pixels below the bar's top, and the distance from
// the bar's top to the next bar's. The controls keep their places across; the hot-button bar is the
// buttons' own (rows of 23 pixels) and the grids come 2 pixels below the last shown bar.
struct OoeBarControl {
    UINT id;
    int row;
};
// The step is added to the running top only for a shown bar, so a hidden one leaves no gap. Rows
// and step must agree: a control that reaches below the step overlaps the next shown bar.
struct OoeBarRows {
    int bar; // COptionsOeView::Bar
    int step;
    std::vector<OoeBarControl> controls;
};
constexpr int kOoeBarsTop = 3;
constexpr int kOoeGridsGap = 2;
// The order here is the order on screen. With only the symbol and order bars shown, they start at
// 3 and 39 and the next free top is 3 + 36 + 72 = 111. A control left out of this table is neither
// moved nor hidden by LayoutBars.
const OoeBarRows kOoeBars[] = {
    {COptionsOeView::SymbolBar,
     36,
     {{IdcOoeSymButton, 0},
      {IdcOoeUnderButton, 0},
      {IdcOoeLblExpiration, 0},
      {IdcOoeLblStrike, 0},
      {IdcOoeLblCallPut, 0},
      {IdcOoeHistory, 13},
      {IdcOoeSymbol, 13},
      {IdcOoeExpiration, 13},
      {IdcOoeStrike, 13},
      {IdcOoeCallPut, 13}}},
    {COptionsOeView::OptionQuoteBar,
     42,
     {{IdcOoeOptPicture, 0},
      {IdcOoeOptArrow, 0},
      {IdcOoeChange, 0},
      {IdcOoePctChange, 0},
      {IdcOoeLow, 0},
      {IdcOoeHigh, 0},
      {IdcOoeVolume, 0},
      {IdcOoeBidSize, 21},
      {IdcOoeBid, 21},
      {IdcOoeLast, 21},
      {IdcOoeAsk, 21},
      {IdcOoeAskSize, 21}}},
    {COptionsOeView::UnderlyingQuoteBar,
     42,
     {{IdcOoeUnderPicture, 0},
      {IdcOoeUnderArrow, 0},
      {IdcOoeUnderChange, 0},
      {IdcOoeUnderPctChange, 0},
      {IdcOoeUnderLow, 0},
      {IdcOoeUnderHigh, 0},
      {IdcOoeUnderVolume, 0},
      {IdcOoeUnderBidSize, 21},
      {IdcOoeUnderBid, 21},
      {IdcOoeUnderLast, 21},
      {IdcOoeUnderAsk, 21},
      {IdcOoeUnderAskSize, 21}}},
    {COptionsOeView::GreeksBar,
     21,
     {{IdcOoeGreeks, 0},
      {IdcOoeGreekDelta, 0},
      {IdcOoeGreekGamma, 0},
      {IdcOoeGreekTheta, 0},
      {IdcOoeGreekVega, 0},
      {IdcOoeGreekRho, 0},
      {IdcOoeGreekTheo, 0},
      {IdcOoeGreekIv, 0},
      {IdcOoeGreekPosDelta, 0},
      {IdcOoeGreekChange, 0}}},
    {COptionsOeView::OrderBar,
     72,
     {{IdcOoeLblQty, 0},
      {IdcOoeLblPrice, 0},
      {IdcOoeBuy, 13},
      {IdcOoeQty, 13},
      {IdcOoeQtySpin, 13},
      {IdcOoePrice, 13},
      {IdcOoeSell, 13},
      {IdcOoeClear, 13},
      {IdcOoeLblOpenClose, 36},
      {IdcOoeLblTif, 36},
      {IdcOoeLblAccount, 36},
      {IdcOoeLblDest, 36},
      {IdcOoeLblDisplayQty, 36},
      {IdcOoeOpenClose, 49},
      {IdcOoeTif, 49},
      {IdcOoeAccount, 49},
      {IdcOoeDest, 49},
      {IdcOoeDisplayQty, 49}}},
    {COptionsOeView::ExpandedOrderBar,
     36,
     {{IdcOoeLblPriceType, 0},
      {IdcOoeLblStopPrice, 0},
      {IdcOoeLblSwipeList, 0},
      {IdcOoeLblCurrency, 0},
      {IdcOoePriceType, 13},
      {IdcOoeStopPrice, 13},
      {IdcOoeStopSpin, 13},
      {IdcOoeSwipeList, 13},
      {IdcOoeCurrency, 13},
      {IdcOoeCovered, 4},
      {IdcOoeAon, 20}}},
    {COptionsOeView::DeskBar, 22, {{IdcOoeDeskOrder, 0}}},
};

// The contract controls the desk bar and the window's "no option lists" switch turn off.
constexpr UINT kOoeContractControls[] = {IdcOoeSymbol,       IdcOoeExpiration, IdcOoeStrike,     IdcOoeCallPut,
                                         IdcOoeOptionSymbol, IdcOoeSymButton,  IdcOoeUnderButton};

// The symbol, account and destination fields are missing here because their tips depend on the
// form's state; ToolTipText works those out. Both quote bars share the same texts, and most of the
// greeks share one.
constexpr std::pair<UINT, UINT> kOoeTips[] = {
    {IdcOoeExpiration, IdsOoeTipExpiration},
    {IdcOoeStrike, IdsOoeTipStrike},
    {IdcOoeCallPut, IdsOoeTipCallPut},
    {IdcOoeHistory, IdsOoeTipHistory},
    {IdcOoeSide, IdsOoeTipSide},
    {IdcOoeQty, IdsOoeTipQty},
    {IdcOoePrice, IdsOoeTipPrice},
    {IdcOoeTif, IdsOoeTipTif},
    {IdcOoeOpenClose, IdsOoeTipOpenClose},
    {IdcOoeSend, IdsOoeTipSend},
    {IdcOoeClear, IdsOoeTipClear},
    {IdcOoeDisplayQty, IdsOoeTipDisplayQty},
    {IdcOoeLast, IdsOoeTipLast},
    {IdcOoeChange, IdsOoeTipChange},
    {IdcOoePctChange, IdsOoeTipPctChange},
    {IdcOoeHigh, IdsOoeTipHigh},
    {IdcOoeLow, IdsOoeTipLow},
    {IdcOoeVolume, IdsOoeTipVolume},
    {IdcOoeBid, IdsOoeTipBid},
    {IdcOoeAsk, IdsOoeTipAsk},
    {IdcOoeBidSize, IdsOoeTipBidSize},
    {IdcOoeAskSize, IdsOoeTipAskSize},
    {IdcOoeGreeks, IdsOoeTipGreeks},
    {IdcOoeGreekDelta, IdsOoeTipGreeks},
    {IdcOoeGreekGamma, IdsOoeTipGreeks},
    {IdcOoeGreekTheta, IdsOoeTipGreeks},
    {IdcOoeGreekVega, IdsOoeTipGreeks},
    {IdcOoeGreekRho, IdsOoeTipGreeks},
    {IdcOoeGreekTheo, IdsOoeTipGreeks},
    {IdcOoeGreekIv, IdsOoeTipGreeks},
    {IdcOoeGreekPosDelta, IdsOoeTipPosDelta},
    {IdcOoeGreekChange, IdsOoeTipGreeks},
    {IdcOoePriceType, IdsOoeTipPriceType},
    {IdcOoeStopPrice, IdsOoeTipStopPrice},
    {IdcOoeSwipeList, IdsOoeTipSwipeList},
    {IdcOoeCurrency, IdsOoeTipCurrency},
    {IdcOoeCovered, IdsOoeTipCovered},
    {IdcOoeAon, IdsOoeTipAon},
    {IdcOoeDeskOrder, IdsOoeTipDeskOrders},
    {IdcOoeUnderLast, IdsOoeTipLast},
    {IdcOoeUnderChange, IdsOoeTipChange},
    {IdcOoeUnderPctChange, IdsOoeTipPctChange},
    {IdcOoeUnderHigh, IdsOoeTipHigh},
    {IdcOoeUnderLow, IdsOoeTipLow},
    {IdcOoeUnderVolume, IdsOoeTipVolume},
    {IdcOoeUnderBid, IdsOoeTipBid},
    {IdcOoeUnderAsk, IdsOoeTipAsk},
    {IdcOoeUnderBidSize, IdsOoeTipBidSize},
    {IdcOoeUnderAskSize, IdsOoeTipAskSize},
};

} // namespace

// Reads the comma list that BarsText writes, by position, so the Bar values must keep their order
// for stored texts to stay right. "1,0,1" turns the first and third bars on and the rest off: a
// missing value, or one that is no number, counts as off, and values past BarCount are ignored.
COptionsOeView::Bars COptionsOeView::ParseBars(const QString& text, const Bars& unchanged)
{
    // A blank text means nothing was stored, which differs from a list of zeros: the caller's bars
    // stay as they are.
    if (text.trimmed().isEmpty()) return unchanged;
    const QStringList values = text.split(u',');
    Bars out{};
    for (int i = 0; i < BarCount; ++i)
        out[size_t(i)] = i < values.size() && values[i].trimmed().toInt() != 0;
    return out;
}

QString COptionsOeView::BarsText(const Bars& bars)
{
    QStringList out;
    for (bool on : bars)
        out.append(on ? QStringLiteral("1") : QStringLiteral("0"));
    return out.join(u',');
}

// The hot-button bar has a flag of its own, so its state must be asked for here and not read from
// m_bars.
bool COptionsOeView::BarShown(Bar bar) const
{
    return bar == HotButtonBar ? m_showHotButtonBar : m_bars[size_t(bar)];
}

void COptionsOeView::ShowBar(Bar bar, bool show)
{
    // This bar goes its own way and returns before m_bars is written or LayoutBars is called from
    // here.
    if (bar == HotButtonBar) {
        ShowHotButtonBar(show);
        return;
    }
    m_bars[size_t(bar)] = show;
    // Hiding the desk bar also ends the link to the chosen desk order; otherwise the form would
    // stay tied to an order that the user can no longer see. The link is dropped before the
    // layout, which then enables the contract fields again.
    if (bar == DeskBar && !show) {
        m_deskRecordId = 0;
        if (CComboBox* desk = Combo(IdcOoeDeskOrder)) desk->SetCurSel(-1);
    }
    LayoutBars();
}

// While the desk bar is shown the contract fields are off. m_noChain turns them off too, but
// leaves the history control alone: with m_noChain set and the desk bar hidden, the history is
// enabled and the symbol field is not.
void COptionsOeView::EnableContractControls()
{
    const bool on = !BarShown(DeskBar) && !m_noChain;
    for (UINT id : kOoeContractControls)
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(on);
    if (CWnd* history = GetDlgItem(IdcOoeHistory)) history->EnableWindow(!BarShown(DeskBar));
}

// Decides whether a price type can be chosen and, from that choice, whether a stop price can be
// typed. It reads the destination, the price text and the type list, so it has to run again after
// a change to one of them.
void COptionsOeView::EnableExpandedFields()
{
    CComboBox* type = Combo(IdcOoePriceType);
    CWnd* stop = GetDlgItem(IdcOoeStopPrice);
    if (!type || !stop || !Combo(IdcOoeDest)) return;
    const bool swipe = Combo(IdcOoeDest)->GetWindowText() == QLatin1String("SWIPE");
    const QString price = GetDlgItemText(IdcOoePrice);
    const QString decimal = QLocale().decimalPoint();
    // One digit, parenthesis or decimal point of the user's locale is enough to count as a price:
    // "1.25" does, a text of plain letters or an empty field does not.
    bool priced = false;
    for (QChar c : price)
        if (c == u'(' || c == u')' || c.isDigit() || decimal.contains(c)) priced = true;
    // The count matters for a limited station, whose list FillPriceTypes leaves empty.
    const bool typeOn = !swipe && priced && type->GetCount() > 0;
    // The old choice is cleared before the stop test below, so a disabled list cannot go on
    // showing a type.
    if (!typeOn) type->SetCurSel(-1);
    type->EnableWindow(typeOn);
    // The list holds the shown words, so they are turned back into the code before the comparison.
    // The stop field and its spin buttons follow the same result.
    const bool stopOn = !swipe && typeOn && PriceWordCode(type->GetWindowText()) == QLatin1String("STP LMT");
    stop->EnableWindow(stopOn);
    if (CWnd* spin = GetDlgItem(IdcOoeStopSpin)) spin->EnableWindow(stopOn);
}

// Rebuilds the list from the stop types the settings allow; without a settings store only the
// "none" entry is added.
void COptionsOeView::FillPriceTypes()
{
    CComboBox* combo = Combo(IdcOoePriceType);
    if (!combo) return;
    // The choice shown before is kept when the new list offers it.
    const QString text = combo->GetWindowText();
    // The text has to be read before this, since emptying the list loses the choice.
    combo->ResetContent();
    // A limited station's orders take no price type.
    if (StationRights().GetLimitedAccountKind() == 'L') return;
    const CSettingsStore* store = OrderEntryWindowOps().GetSettingsStore();
    for (const char* type : {"STP", "STP LMT", "CLO"})
        if (store && store->m_StopTypes.contains(QLatin1String(type)))
            combo->AddString(ShownPriceWords(QLatin1String(type)));
    combo->AddString(LoadResString(IdsOoePriceTypeNone));
    // An earlier choice that is no longer offered gives -1 here, which leaves nothing selected.
    combo->SetCurSel(combo->FindStringExact(-1, text));
}

// Lists the names of the stored swipe lists. The name is the part of the key before "_^", so a key
// "Fast_^1" shows as "Fast"; keys without that mark are passed over.
void COptionsOeView::FillSwipeLists()
{
    CComboBox* combo = Combo(IdcOoeSwipeList);
    if (!combo) return;
    const QString text = combo->GetWindowText();
    combo->ResetContent();
    if (const CSettingsStore* store = OrderEntryWindowOps().GetSettingsStore())
        for (auto it = store->m_SwipeLists.cbegin(); it != store->m_SwipeLists.cend(); ++it)
            if (const qsizetype mark = it.key().indexOf(QLatin1String("_^")); mark >= 0)
                combo->AddString(it.key().left(mark));
    // Inserted before the old choice is looked up, so that the index found already counts this
    // entry and 0 can serve as the fallback.
    combo->InsertString(0, LoadResString(IdsOoeSwipeDefault));
    // The list chosen before stays chosen; at first, "Default".
    const int kept = combo->FindStringExact(-1, text);
    combo->SetCurSel(kept >= 0 ? kept : 0);
}

// Selects the order in the desk list, adding it first if needed. The record id in the item data
// identifies an entry, so calling this twice for one order does not list it twice; the text of an
// entry already there is not rebuilt.
void COptionsOeView::ListDeskOrder(qint32 recordId)
{
    CComboBox* combo = Combo(IdcOoeDeskOrder);
    const COrderUpdateItem* desk = GlobalCache().FindOrder(recordId);
    if (!combo || !desk) return;
    for (int i = 0; i < combo->GetCount(); ++i)
        if (qint32(combo->GetItemData(i)) == recordId) {
            combo->SetCurSel(i);
            return;
        }
    const int index = combo->AddString(DeskOrderText(*desk));
    // OnDeskOrderChosen reads this id back to find the order in the cache.
    combo->SetItemData(index, quintptr(recordId));
    combo->SetCurSel(index);
}

QString COptionsOeView::DeskOrderText(const COrderUpdateItem& desk)
{
    // Each arg call fills the lowest-numbered marker left, so the calls must keep this order; the
    // one with four texts fills %4 to %7 together. An order for 10 with 4 left reads "10 (4)"
    // after its side.
    return QStringLiteral("%1 %2 (%3) %4 %5 %6 %7 - %8")
        .arg(GetSideText(char16_t(desk.m_Side)))
        .arg(desk.m_Qty)
        .arg(desk.m_LvsQty)
        .arg(desk.m_Sym,
             FormatPriceTypeText(desk.m_PriceType, desk.m_LmtPrice, desk.m_StpPrice, 1, desk.m_Discretion,
                                 desk.m_PegDiff, desk.m_ExecInst, quint32(desk.m_OrderFlags), desk.m_TrailAmt,
                                 desk.m_TrailInc, 0),
             desk.m_Dest, desk.m_Acct)
        .arg(desk.m_RecordId);
}

void COptionsOeView::OnDeskOrderChosen()
{
    CComboBox* combo = Combo(IdcOoeDeskOrder);
    const int index = combo ? combo->GetCurSel() : -1;
    // No list or no selection, as after ShowBar has cleared it: there is nothing to take.
    if (index < 0) return;
    // The listed order as it is now, without the instrument check of a new link.
    if (const COrderUpdateItem* desk = GlobalCache().FindOrder(qint32(combo->GetItemData(index))))
        TakeDeskOrder(*desk);
    else
        ShowMessageBox(&m_frame, LoadResString(IdsOoeNoDeskRecord), LoadResString(IdsOoeCaption), MB_ICONWARNING);
}

// Gives the tops of the bars without moving anything, -1 for a hidden one. It repeats the sums of
// LayoutBars, so the two must change together. The entry marked BarCount is the top of the grids:
// with just the symbol bar shown and no hot buttons it is 3 + 36 + 2 = 41.
QList<COptionsOeView::BarPlace> COptionsOeView::BarPlaces() const
{
    QList<BarPlace> out;
    int y = kOoeBarsTop;
    for (const OoeBarRows& rows : kOoeBars) {
        const Bar bar = Bar(rows.bar);
        out.append({bar, BarShown(bar) ? y : -1});
        if (BarShown(bar)) y += rows.step;
    }
    out.append({HotButtonBar, HotButtonBand() > 0 ? y : -1});
    y += HotButtonBand();
    out.append({BarCount, y + kOoeGridsGap});
    return out;
}

// Shows, hides and stacks the controls of the bars, then brings everything that depends on their
// places up to date.
void COptionsOeView::LayoutBars()
{
    // Nothing until every control of the form exists.
    if (!GetDlgItem(IdcOoeDeskOrder) || !GetDlgItem(IdcOoeBookArea) || !m_grids[0]) return;
    int y = kOoeBarsTop;
    for (const OoeBarRows& rows : kOoeBars) {
        const bool shown = BarShown(Bar(rows.bar));
        for (const OoeBarControl& control : rows.controls) {
            CWnd* wnd = GetDlgItem(control.id);
            QWidget* widget = wnd ? wnd->GetWidget() : nullptr;
            if (!widget) continue;
            widget->setVisible(shown);
            // Only the height changes; the position across is kept from wherever the control was
            // put before.
            if (shown) widget->move(widget->x(), y + control.row);
        }
        if (shown) y += rows.step;
    }
    LayoutGreeksBar();
    EnableContractControls();
    // These run once the controls are in place, and before the hot buttons, which need the new top
    // of the book area.
    PaintSideButtons();
    // The hot-button bar starts where the bars end; the grids below its rows.
    m_bookArea.moveTop(y);
    CreateHotButtons(); // they lay the grids out
    RefreshToolTips();
    if (QWidget* form = GetWidget()) form->update();
}

void COptionsOeView::ApplyColumnHeaders()
{
    for (CGridCtrl* grid : m_grids) {
        if (!grid) continue;
        // The header is 1.44 times a row, cut to whole pixels: rows of 20 give 28. A height of 0
        // hides it.
        grid->SetHeaderRowHeight(m_showHeader ? int(grid->GetDefaultRowHeight() * 1.44) : 0);
        if (QWidget* widget = grid->GetWidget()) widget->update();
    }
}

void COptionsOeView::ApplyScrollBars()
{
    // The bid grid never shows one: the ask grid's is the book's.
    for (int g = 0; g < 3; ++g) {
        auto* area = m_grids[size_t(g)] ? qobject_cast<QAbstractScrollArea*>(m_grids[size_t(g)]->GetWidget()) : nullptr;
        if (!area) continue;
        // Index 0 is the bid grid; the other two follow the menu switch.
        const Qt::ScrollBarPolicy policy = g != 0 && m_showScroll ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
        area->setVerticalScrollBarPolicy(policy);
        area->setHorizontalScrollBarPolicy(policy);
    }
    LayoutGrids();
}

// Call this once after the grids exist, as each call adds another pair of connections.
void COptionsOeView::SyncBookScrolling()
{
    // The bid and ask grids show the same depth: a scroll of either (the ask grid's bar, a wheel or
    // the keys over the bid grid) moves the other with it.
    const auto bar = [this](int g) {
        auto* area = m_grids[size_t(g)] ? qobject_cast<QAbstractScrollArea*>(m_grids[size_t(g)]->GetWidget()) : nullptr;
        return area ? area->verticalScrollBar() : nullptr;
    };
    QScrollBar* bid = bar(COptionsOeBook::BidGrid);
    QScrollBar* ask = bar(COptionsOeBook::AskGrid);
    if (!bid || !ask) return;
    // The two connections do not loop for ever, because Qt sends valueChanged only when the value
    // really changes: the echo sets a value already there and ends.
    QObject::connect(ask, &QScrollBar::valueChanged, bid, [bid](int value) { bid->setValue(value); });
    QObject::connect(bid, &QScrollBar::valueChanged, ask, [ask](int value) { ask->setValue(value); });
}

// The account and destination tips repeat the chosen text, which may be cut off in a narrow field,
// and fall back to a general text when nothing is chosen. An id without a tip gives an empty text.
QString COptionsOeView::ToolTipText(UINT id) const
{
    switch (id) {
    case IdcOoeSymbol: return LoadResString(UnderMode() ? IdsOoeTipUnderlying : IdsOoeTipSymbol);
    case IdcOoeAccount: {
        const QString text = Combo(IdcOoeAccount) ? Combo(IdcOoeAccount)->GetWindowText() : QString();
        return text.isEmpty() ? LoadResString(IdsOoeTipAccount) : text;
    }
    case IdcOoeDest: {
        const QString text = Combo(IdcOoeDest) ? Combo(IdcOoeDest)->GetWindowText() : QString();
        return text.isEmpty() ? LoadResString(IdsOoeTipDest) : text;
    }
    default: break;
    }
    for (const auto& [control, text] : kOoeTips)
        if (control == id) return LoadResString(text);
    return {};
}

// Registers the tips again with their present texts. The mode, account and destination are read
// here, so a change to them reaches the stored tips with the next call.
void COptionsOeView::RefreshToolTips()
{
    if (!m_toolTips) {
        m_toolTips = std::make_unique<CToolTipCtrl>();
        if (!m_toolTips->Create(this)) return;
    }
    for (UINT id : {UINT(IdcOoeSymbol), UINT(IdcOoeAccount), UINT(IdcOoeDest)})
        if (CWnd* control = GetDlgItem(id)) m_toolTips->AddTool(control, ToolTipText(id));
    for (const auto& [id, text] : kOoeTips)
        if (CWnd* control = GetDlgItem(id)) m_toolTips->AddTool(control, LoadResString(text));
    // Tips are registered even while switched off; the switch only decides whether they are
    // active.
    m_toolTips->Activate(m_showToolTips);
}

bool COptionsOeView::UnderMode() const
{
    return IsDlgButtonChecked(IdcOoeSymButton) == 0;
}

// UnderMode looks at the symbol button alone, so both buttons are set here to stay opposites. The
// tips follow because the symbol field's text depends on the mode.
void COptionsOeView::SetUnderMode(bool under)
{
    CheckDlgButton(IdcOoeUnderButton, under ? 1 : 0);
    CheckDlgButton(IdcOoeSymButton, under ? 0 : 1);
    RefreshToolTips();
}

void COptionsOeView::SetToolTipsActive(bool on)
{
    // Set first, because RefreshToolTips reads it. The status bar has its own tips and may not be
    // created yet.
    m_showToolTips = on;
    RefreshToolTips();
    if (COptionsOeStatusBar* bar = m_frame.StatusBar(); bar && bar->IsCreated()) bar->SetToolTipsActive(on);
}

QString COptionsOeView::ToolTipAt(UINT id, QPoint point)
{
    CWnd* control = GetDlgItem(id);
    if (!control || !m_toolTips || !m_showToolTips) return {};
    return m_toolTips->GetTipTextAt(control, point);
}
