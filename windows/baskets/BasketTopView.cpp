/*
 * Drives the top pane, where the trader picks a basket definition, sets default order fields and
 * sends it. Baskets live in the frame's store; the grid rows hold plain pointers to them, checked
 * against the store before use. Changes to the multiplier, delta or quantity go through
 * RecalcBasket and then Refresh, while m_updating silences the notices raised when code writes
 * those fields. SendBasket reads the fields once, turns rows into orders with BuildOrders, and
 * sends the basket message before its orders. m_sending blocks a second send meanwhile.
 */
#include "windows/baskets/BasketTopView.h"

#include <QApplication>
#include <QCursor>
#include <QMainWindow>
#include <QMouseEvent>
#include <QScopedValueRollback>

#include "app/frames/ModalDialog.h"
#include "app/frames/WindowManager.h"
#include "app/settings/SettingsStore.h"
#include "controls/CancelDialog.h"
#include "controls/HotKeyOrderBuilder.h"
#include "core/cache/BaseCache.h"
#include "core/cache/PropDestItemEx.h"
#include "core/cache/QuoteInfo.h"
#include "core/global/DisplayTexts.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/SharedObjects.h"
#include "core/global/StationRights.h"
#include "core/orders/OrderChecker.h"
#include "core/trading/BasketFile.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platform/UserNumber.h"
#include "platform/VirtualKeys.h"
#include "platform/WireFormat.h"
#include "platformgui/Menu.h"
#include "platformgui/MessageBox.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/records/BasketMsgs.h"
#include "protocol/texts/OrderTexts.h"
#include "windows/baskets/BasketChoices.h"
#include "windows/baskets/BasketDialogs.h"
#include "windows/baskets/BasketFrame.h"
#include "windows/baskets/BasketIds.h"
#include "windows/baskets/BasketSentViews.h"
#include "windows/baskets/BasketTexts.h"

using namespace BasketIds;

namespace {

// Indexed by column id, like kTopRight below; both must follow the order of the column enum.
constexpr UINT kTopHeadings[CBasketTopView::ColumnCount] = {IdsBtName,   IdsBtIssues,    IdsBtQty,      IdsBtTtlQty,
                                                            IdsBtMult,   IdsBtDelta,     IdsBtValLast,  IdsBtValBid,
                                                            IdsBtValAsk, IdsBtIndexType, IdsBtIndexSym, IdsBtDivisor};
constexpr bool kTopRight[CBasketTopView::ColumnCount] = {false, true, true, true,  true,  true,
                                                         true,  true, true, false, false, true};
constexpr COLORREF kQuoteMissingBack = 0x004040; // (64, 64, 0)

// Can be null, so each caller tests it and falls back to empty lists or built-in values.
const CSettingsStore* TopStore()
{
    return OrderEntryWindowOps().GetSettingsStore();
}

// The price list of a price field (offered words, then the percentage forms).
void FillPrices(CPriceSpinCombo& box)
{
    using namespace ComboWords;
    CPriceCombo& combo = box.GetCombo();
    combo.ResetContent();
    const QStringList offered = TopStore() ? TopStore()->m_PriceChoices : QStringList();
    BasketChoices::AddPriceWords(combo, offered);
    // These two words need both the station's feature bit and a place among the offered prices.
    if (StationRights().m_stationCfg.m_features[1] & 0x8)
        for (const ComboWord& w : {Mtl, Clo})
            if (BasketChoices::Offered(offered, w.english)) combo.AddString(ComboWordText(w));
}

// Compares the English codes, so a shown word has to go through BasketText::Code first.
// WhyNotSendable uses it to let such prices past the numeric test.
bool IsMarketWord(const QString& code)
{
    for (const char* w : {"MKT", "MKT CLO", "PEG", "MTL", "CLO"})
        if (code == QLatin1String(w)) return true;
    return false;
}

// A default text of a row: empty or "<Default>".
bool IsDefault(const QString& text)
{
    return text.isEmpty() || text == BasketFile::DefaultCode;
}

} // namespace

CBasketTopView::CBasketTopView(CBasketFrame& frame) : CPaneForm(IddBasketTop, IdcBasketTopGrid), m_frame(frame)
{
    m_grid.SubclassDlgItem(IdcBasketTopGrid, this);
    m_side.SubclassDlgItem(IdcBasketSide, this);
    m_acct.SubclassDlgItem(IdcBasketAcct, this);
    m_dest.SubclassDlgItem(IdcBasketDest, this);
    m_qty.SubclassDlgItem(IdcBasketQty, this);
    m_price.SubclassDlgItem(IdcBasketPrice, this);
    m_priceType.SubclassDlgItem(IdcBasketPriceType, this);
    m_stopPrice.SubclassDlgItem(IdcBasketStopPrice, this);
    m_tif.SubclassDlgItem(IdcBasketTif, this);
    m_mult.SubclassDlgItem(IdcBasketMult, this);
    m_delta.SubclassDlgItem(IdcBasketDelta, this);
    // -1 means a column is not in the grid; it holds for each id until SetupColumns runs.
    m_indexOfType.assign(ColumnCount, -1);
}

// The lists are filled before ApplyDefaults, because a default can be picked only from entries
// already in its combo. m_gridReady keeps a second call from preparing the grid and hooking its
// events again.
void CBasketTopView::OnInitialUpdate()
{
    if (!m_gridReady && m_grid.IsCreated()) {
        m_gridReady = true;
        CBasketListPane::PrepareGrid(m_grid, GetWidget()->font(), m_events,
                                     [this](QObject* target, QEvent* e) { return OnGridEvent(target, e); });
        m_grid.EnableDragAndDrop(true);
    }
    m_price.GetEdit().SetEditable(false);
    FillPrices(m_price);
    m_stopPrice.GetCombo().ResetContent();
    BasketChoices::AddStopPriceWords(m_stopPrice.GetCombo());
    m_side.FillSides(true);
    m_priceType.ResetContent();
    // The "<None>" entry is added first because OnPriceChosen selects index 0 to clear the price
    // type.
    m_priceType.AddString(BasketText::Shown(BasketFile::NoneCode.toString()));
    BasketChoices::AddStopTypes(m_priceType, TopStore() ? TopStore()->m_StopTypes : QStringList());
    m_tif.ResetContent();
    BasketChoices::AddTifs(m_tif, TopStore() ? TopStore()->m_Tifs : QStringList());
    for (UINT id : {UINT(IdcBasketQtySpin), UINT(IdcBasketMultSpin), UINT(IdcBasketDeltaSpin)})
        if (auto* spin = GetDlgItemAs<CSpinButtonCtrl>(int(id))) {
            // The position itself carries no value: StepSpin uses just the direction of a step.
            // Parking it at 16383, the middle of 0 to 32767, leaves room to move both ways.
            spin->SetRange32(0, 32767);
            spin->SetPos32(16383);
        }
    m_qty.SetMin(0);
    m_qty.SetStep(100);
    m_mult.SetDecimals(6);
    m_delta.SetDecimals(0);
    FillAccounts();
    FillDestinations();
    ApplyDefaults();
    // Places the grid for the present size, without waiting for a size message.
    const QRect r = GetClientRect();
    PlaceGrid(m_grid, r.width(), r.height());
}

void CBasketTopView::OnSize(UINT nType, int cx, int cy)
{
    CPaneForm::OnSize(nType, cx, cy);
    PlaceGrid(m_grid, cx, cy);
}

// ------------------------------------------------------------------------------ fields

QString CBasketTopView::PaneText(int id) const
{
    // The price, stop, type and side fields come back as language-free codes, so callers can
    // compare them with English words. Other fields give their trimmed text as shown.
    switch (id) {
    case IdcBasketSide: return SideText();
    case IdcBasketPrice: return BasketText::Code(m_price.GetWindowText().trimmed());
    case IdcBasketStopPrice: return BasketText::Code(m_stopPrice.GetWindowText().trimmed());
    case IdcBasketPriceType: return BasketText::Code(m_priceType.GetWindowText().trimmed());
    default: return GetDlgItemText(id).trimmed();
    }
}

// The text goes to its code and back to the loaded language, so a setting saved in another
// language still finds its entry. Time in force has its own pair of conversions. Fields in the
// default branch take the text unconverted.
void CBasketTopView::SetPaneText(int id, const QString& text)
{
    // A code, or a word shown in either language (the settings of an older session).
    const QString shown =
        id == IdcBasketTif ? ShownTif(TifCodeOfShown(text)) : BasketText::Shown(BasketText::Code(text));
    // SelectString matches by prefix, so asking for "STP" can land on "STP LMT". The text is
    // therefore compared afterwards and an exact search made; if that finds nothing, index -1
    // clears the selection.
    auto pick = [&](CComboBox& box) {
        if (box.SelectString(-1, shown) < 0 || box.GetWindowText() != shown) {
            const int i = box.FindStringExact(-1, shown);
            box.SetCurSel(i);
        }
    };
    switch (id) {
    case IdcBasketSide:
        pick(m_side);
        UpdateSideColours();
        break;
    case IdcBasketDest: pick(m_dest); break;
    case IdcBasketTif: pick(m_tif); break;
    case IdcBasketPriceType: pick(m_priceType); break;
    case IdcBasketPrice: m_price.SetWindowText(shown); break;
    case IdcBasketStopPrice: m_stopPrice.SetWindowText(shown); break;
    default: SetDlgItemText(id, text); break;
    }
}

QString CBasketTopView::SideText() const
{
    return BasketText::Code(m_side.GetWindowText().trimmed());
}

// Emptying the list can lose the field's text, so it is saved first and put back, even when the
// account is no longer listed.
void CBasketTopView::FillAccounts()
{
    const QString text = m_acct.GetWindowText();
    m_acct.ResetContent();
    for (const auto& [id, item] : std::as_const(GlobalCache().m_accounts))
        if (!id.isEmpty()) m_acct.AddString(id);
    if (!text.isEmpty()) m_acct.SetWindowText(text);
}

// Skips the "*" entry, type 'A' and destinations not selected, and adds each name once although
// several properties may share it. The earlier choice returns only if the new list still has a
// match.
void CBasketTopView::FillDestinations()
{
    const QString text = m_dest.GetWindowText();
    m_dest.ResetContent();
    for (const auto& dest : GlobalCache().m_destProperties) {
        if (!dest || dest->m_Dest == QLatin1String("*") || dest->m_Type == 'A' || !dest->m_Selected) continue;
        if (m_dest.FindStringExact(-1, dest->m_Dest) < 0) m_dest.AddString(dest->m_Dest);
    }
    if (!text.isEmpty()) m_dest.SelectString(-1, text);
}

// Fills the fields from the settings with m_updating set, so that no recalculation runs on a
// half-filled pane. Empty settings become "<None>" for the price type, 1 for the multiplier and
// 100 for delta and quantity; an empty account leaves the field alone. Without a settings store
// nothing changes.
void CBasketTopView::ApplyDefaults()
{
    const CSettingsStore* s = TopStore();
    if (!s) return;
    const QScopedValueRollback updating(m_updating, true);
    SetPaneText(IdcBasketSide, s->m_BasketSide);
    SetPaneText(IdcBasketDest, s->m_BasketDest);
    SetPaneText(IdcBasketTif, s->m_BasketTif);
    SetPaneText(IdcBasketPrice, s->m_BasketPrice);
    SetPaneText(IdcBasketPriceType,
                s->m_BasketPriceType.isEmpty() ? BasketFile::NoneCode.toString() : s->m_BasketPriceType);
    SetPaneText(IdcBasketStopPrice, s->m_BasketStopPrice);
    if (!s->m_BasketAcct.isEmpty()) m_acct.SetWindowText(s->m_BasketAcct);
    m_mult.SetWindowText(s->m_BasketMult.isEmpty() ? QStringLiteral("1") : s->m_BasketMult);
    m_delta.SetWindowText(s->m_BasketDelta.isEmpty() ? QStringLiteral("100") : s->m_BasketDelta);
    m_qty.SetWindowText(s->m_BasketQty.isEmpty() ? QStringLiteral("100") : s->m_BasketQty);
    UpdateSideColours();
}

void CBasketTopView::ApplyPriceSteps()
{
    const CSettingsStore* s = TopStore();
    if (!s) return;
    // A step of zero or less is ignored and the step set before stays, 100 after OnInitialUpdate.
    if (s->m_QtyInc > 0) m_qty.SetStep(s->m_QtyInc);
    for (CPriceSpinCombo* box : {&m_price, &m_stopPrice}) {
        CPriceEdit& edit = box->GetEdit();
        edit.SetStep(s->m_PriceInc);
        edit.SetSideStep(s->m_PriceIncLR);
        edit.SetShiftStep(s->m_PriceIncShift);
        edit.SetShiftSideStep(s->m_PriceIncLRShift);
        edit.SetOptionFlag(true);
    }
}

void CBasketTopView::UpdateSideColours()
{
    BasketText::ApplySideColours(m_side.GetWidget(), SideText());
}

// Runs on each idle pass, so the two combos are touched only when their state differs. A price
// type needs a price-like text, a stop price needs one of the three types named here, and SWIPE
// turns both off. ReadSendPane depends on this state: it reads a disabled field as "<None>".
void CBasketTopView::UpdateEnabling()
{
    if (CWnd* send = GetDlgItem(IdcBasketSend)) send->EnableWindow(HasSelection() && !m_sending);
    const bool swipe = m_dest.GetWindowText() == QLatin1String("SWIPE");
    const bool typeOn = !swipe && BasketText::IsPriceLike(PaneText(IdcBasketPrice));
    if (m_priceType.IsWindowEnabled() != typeOn) m_priceType.EnableWindow(typeOn);
    const QString type = PaneText(IdcBasketPriceType);
    const bool stopOn = !swipe && (type == QLatin1String("STP LMT") || type == QLatin1String("S-STP LMT") ||
                                   type == QLatin1String("T-STP"));
    if (m_stopPrice.IsWindowEnabled() != stopOn) m_stopPrice.EnableWindow(stopOn);
}

// Polling here catches focus moves that came without a click, such as from the keyboard.
void CBasketTopView::OnIdleUpdateCmdUI(WPARAM wParam)
{
    CPaneForm::OnIdleUpdateCmdUI(wParam);
    UpdateEnabling();
    OnSelectionMaybeChanged();
}

// A figure or formula keeps the stop fields; a word such as "MKT" clears them, so that no earlier
// stop goes out with a market order.
void CBasketTopView::OnPriceChosen()
{
    if (BasketText::IsPriceLike(PaneText(IdcBasketPrice))) return;
    // A market word: no stop type, no stop price.
    m_priceType.SetCurSel(0);
    m_stopPrice.SetWindowText(QString());
}

// Uses the direction of the step and ignores its size. The multiplier moves by 0.01 and stops at
// 0, so 0.005 stepped down gives 0; delta moves by 1 within 1 to 100.
void CBasketTopView::StepSpin(UINT spin, int delta)
{
    if (spin == IdcBasketQtySpin) {
        m_qty.Step(delta > 0 ? 1 : -1, 0, 1);
        return;
    }
    CDoubleEdit& edit = spin == IdcBasketMultSpin ? m_mult : m_delta;
    double value = edit.GetValue();
    if (spin == IdcBasketMultSpin)
        value = std::max(0.0, value + (delta >= 1 ? 0.01 : -0.01));
    else
        value = std::clamp(value + (delta >= 1 ? 1.0 : -1.0), 1.0, 100.0);
    // Nine significant digits hide the binary remainder that repeated steps of 0.01 leave behind.
    // m_updating is not set here, so the change notice leads to the recalculation in OnCommand.
    edit.SetWindowText(QString::asprintf("%.9g", value));
    edit.SetSel(0, -1);
}

bool CBasketTopView::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (id == IdcBasketSend && code == BN_CLICKED) {
        SendBasket(GetSelectedBasket());
        return true;
    }
    if (id == IdcBasketSide && (code == CBN_SELCHANGE || code == CBN_SELENDOK)) {
        UpdateSideColours();
        if (code == CBN_SELENDOK) m_side.FocusNext();
    }
    // The choice can arrive under the field's own id or under that of the combo inside it.
    if ((id == IdcBasketPrice || id == UINT(CPriceSpinCombo::ComboId)) && code == CBN_SELENDOK) OnPriceChosen();
    // Multiplier and delta belong to the selected basket, so only that one is recalculated; the
    // quantity is an input to every basket. Notices caused by ApplyDefaults and ShowBasketFactors
    // are skipped through m_updating.
    if (code == EN_CHANGE && !m_updating) {
        if (id == IdcBasketMult || id == IdcBasketDelta) {
            RecalcBasket(GetSelectedBasket());
            Refresh();
        } else if (id == IdcBasketQty) {
            RecalcAll();
            Refresh();
        }
    }
    return CPaneForm::OnCommand(wParam, lParam);
}

bool CBasketTopView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
    // The spin notices are picked out first, by code and id, because lParam points to a different
    // structure for them than for the grid's notices below.
    if (hdr && hdr->code == UDN_DELTAPOS &&
        (hdr->idFrom == IdcBasketQtySpin || hdr->idFrom == IdcBasketMultSpin || hdr->idFrom == IdcBasketDeltaSpin)) {
        StepSpin(UINT(hdr->idFrom), reinterpret_cast<const NMUPDOWN*>(lParam)->iDelta);
        if (pResult) *pResult = 0;
        return true;
    }
    const auto* nm = reinterpret_cast<const NM_GRIDVIEW*>(lParam);
    if (nm && nm->hdr.idFrom == IdcBasketTopGrid) {
        switch (nm->hdr.code) {
        case GVN_COLUMNMOVED:
            // The new heading order is read back from the grid and set up again, so that
            // m_indexOfType matches what is on screen before cells are written by column id.
            SetupColumns(GridPane::HeadingColumns(m_grid, ColumnCount));
            Refresh();
            return true;
        case NM_CLICK:
            if (nm->iRow == 0 && nm->iColumn >= 0) {
                SortBy(nm->iColumn);
            } else if (nm->iRow < 1) {
                m_grid.SetFocusCell(-1, -1);
                m_grid.SetSelectedRange(-1, -1, -1, -1);
                ShowBasketFactors(nullptr);
                m_frame.MidView()->Refresh();
            } else {
                OnSelectionMaybeChanged();
            }
            return true;
        case NM_DBLCLK:
            if (CTemplate* basket = GetSelectedBasket(); basket && nm->iRow >= 1) m_frame.EditBasket(basket);
            return true;
        case NM_RCLICK:
            if (nm->iRow >= 1) {
                // The focus moves to the clicked row before the menu opens, since its commands act
                // on the focused basket. The column is raised to 0 for a click beside the cells.
                m_grid.SetFocusCell(nm->iRow, std::max(0, nm->iColumn));
                OnSelectionMaybeChanged();
            }
            ShowPopup(QCursor::pos(), nm->iRow == 0);
            return true;
        case GVN_DROP: {
            auto* drop = reinterpret_cast<NM_GRIDDROP*>(lParam);
            // Tells the grid whether the text became a basket.
            drop->taken = DropText(drop->text);
            return true;
        }
        default: break;
        }
    }
    return CPaneForm::OnNotify(wParam, lParam, pResult);
}

bool CBasketTopView::PreTranslateMessage(MSG* pMsg)
{
    // Enter on the list edits the focused basket; Delete removes it.
    if (pMsg->message == WM_KEYDOWN && pMsg->hwnd == m_grid.GetSafeHwnd()) {
        // Without a selected basket both keys fall through to the base class.
        if (pMsg->wParam == WPARAM(VK_RETURN) && GetSelectedBasket()) {
            m_frame.EditBasket(GetSelectedBasket());
            return true;
        }
        if (pMsg->wParam == WPARAM(VK_DELETE) && GetSelectedBasket()) {
            m_frame.RemoveBasket();
            return true;
        }
    }
    return CPaneForm::PreTranslateMessage(pMsg);
}

bool CBasketTopView::OnGridEvent(QObject* target, QEvent* e)
{
    // The heading drag sees each event first and can consume it, in which case the click tracker
    // is not asked. The click tracker only watches: false is returned, so the grid still handles
    // the event itself.
    const bool viewport = target == m_grid.GetViewport();
    if (viewport &&
        m_headingDrag.OnEvent(m_grid, m_frame.GetMainWindow(), e, [this](QPoint at, int) { ShowPopup(at, true); }))
        return true;
    if (viewport) m_headingClick.OnEvent(m_grid, e, [this](int col) { SortBy(col); });
    return false;
}

void CBasketTopView::ShowPopup(QPoint global, bool heading)
{
    CMenu popup;
    popup.CreatePopupMenu();
    if (heading) {
        m_frame.BuildWindowPopup(popup);
    } else {
        const bool selected = HasSelection();
        popup.AppendMenu(MF_STRING, IdcBasketNew, LoadResString(IdsBasketNewItem));
        popup.AppendMenu(selected ? MF_STRING : MF_STRING | MF_GRAYED, IdcBasketEdit, LoadResString(IdsBasketEditItem));
        popup.AppendMenu(MF_STRING, IdcBasketLoad, LoadResString(IdsBasketLoadItem));
        popup.AppendMenu(selected ? MF_STRING : MF_STRING | MF_GRAYED, IdcBasketRemove,
                         LoadResString(IdsBasketRemoveItem));
    }
    // The frame owns the menu, so the chosen command goes to it and not to this pane.
    popup.TrackPopupMenu(TPM_LEFTBUTTON, global.x(), global.y(), &m_frame);
}

// ------------------------------------------------------------------------------ columns

GridPane::Columns CBasketTopView::GetColumns() const
{
    return GridPane::GridColumns(m_grid, m_indexOfType);
}

void CBasketTopView::SetupColumns(const GridPane::Columns& columns)
{
    GridPane::SetupGrid(m_grid, columns, kTopHeadings, kTopRight, m_indexOfType);
    // Cells are written by grid column, so a new order or set of columns needs all rows filled
    // again.
    Refresh();
}

void CBasketTopView::SaveColumns(const QString& section, const QString& file) const
{
    GridPane::WriteColumns(section, QStringLiteral("TopCols"), QStringLiteral("TopWidths"), file, GetColumns());
}

// The reverse of GridColumnOf. The test for col >= 0 matters because hidden columns are stored as
// -1 and would otherwise match a col of -1.
int CBasketTopView::ColumnIdOf(int col) const
{
    for (int id = 0; id < ColumnCount; ++id)
        if (m_indexOfType[size_t(id)] == col && col >= 0) return id;
    return -1;
}

QString CBasketTopView::Heading(int id)
{
    return id >= 0 && id < ColumnCount ? LoadResString(kTopHeadings[id]) : QString();
}

// ------------------------------------------------------------------------------ rows

CTemplate* CBasketTopView::GetSelectedBasket() const
{
    const CCellID focus = m_grid.GetFocusCell();
    if (!focus.IsValid() || focus.row < 1 || focus.row >= m_grid.GetRowCount()) return nullptr;
    // The pointer in the row may belong to a basket already removed. It is compared with those in
    // the store and not dereferenced before a match is found; keep it so.
    auto* basket = reinterpret_cast<CTemplate*>(m_grid.GetItemData(focus.row, 0));
    // Only a basket the window still holds.
    for (const auto& t : m_frame.Store().Templates())
        if (t.get() == basket) return basket;
    return nullptr;
}

// Focuses the basket's row, keeping the focused column, and updates the dependent fields at once
// instead of at the next idle pass. A basket without a row changes nothing.
void CBasketTopView::SelectBasket(const CTemplate* basket)
{
    for (int row = 1; row < m_grid.GetRowCount(); ++row)
        if (reinterpret_cast<const CTemplate*>(m_grid.GetItemData(row, 0)) == basket) {
            m_grid.SetFocusCell(row, std::max(0, m_grid.GetFocusCell().col));
            m_grid.SetSelectedRange(row, 0, row, m_grid.GetColumnCount() - 1);
            OnSelectionMaybeChanged();
            return;
        }
}

void CBasketTopView::OnSelectionMaybeChanged()
{
    const CTemplate* selected = GetSelectedBasket();
    if (selected == m_lastSelected) return;
    // Stored before the work below, so a nested call during the refresh finds nothing changed.
    // m_lastSelected is compared as an address and not dereferenced.
    m_lastSelected = selected;
    ShowBasketFactors(selected);
    if (CBasketMidView* mid = m_frame.MidView()) mid->Refresh();
}

void CBasketTopView::ShowBasketFactors(const CTemplate* basket)
{
    {
        // Both fields must be written before anything is recalculated. Going from 1 and 100 to a
        // basket with 2 and 50, a notice after the first write would calculate with 2 and 100. The
        // guard ends with this block, and one RecalcAll then uses the finished pair.
        const QScopedValueRollback updating(m_updating, true);
        if (basket) {
            m_mult.SetWindowText(basket->Multiplier);
            m_delta.SetWindowText(basket->Delta);
        } else if (const CSettingsStore* s = TopStore()) {
            m_mult.SetWindowText(s->m_BasketMult.isEmpty() ? QStringLiteral("1") : s->m_BasketMult);
            m_delta.SetWindowText(s->m_BasketDelta.isEmpty() ? QStringLiteral("100") : s->m_BasketDelta);
        }
    }
    RecalcAll();
    Refresh();
}

// Rewrites every row from the store, keeping the focus on its basket instead of its row number. It
// does nothing until the grid has columns. The figures are shown as they stand, so callers that
// change an input recalculate first.
void CBasketTopView::Refresh()
{
    if (!m_grid.IsCreated() || m_grid.GetColumnCount() == 0) return;
    // Read before the rows are rewritten, while row and basket still belong together.
    const CTemplate* focused = GetSelectedBasket();
    const int focusCol = std::max(0, m_grid.GetFocusCell().col);
    const auto& baskets = m_frame.Store().Templates();
    const int rows = int(baskets.size());
    m_grid.SetRowCount(rows + 1);
    // The sort works on a separate list of pointers, so the store keeps its own order and equal
    // rows appear in it.
    std::vector<const CTemplate*> order;
    for (const auto& b : baskets)
        order.push_back(b.get());
    if (m_sortCol >= 0) {
        // The sort is kept as a grid column and needs its id to choose the value. An id without a
        // case compares as 0 throughout, which leaves the store's order.
        const int id = ColumnIdOf(m_sortCol);
        std::stable_sort(order.begin(), order.end(), [&](const CTemplate* a, const CTemplate* b) {
            auto value = [&](const CTemplate* t) -> double {
                switch (id) {
                case ColIssues: return t->IssueCount;
                case ColQty: return t->BaseQty;
                case ColTtlQty: return t->TotalQty;
                case ColMult: return t->Multiplier.toDouble();
                case ColDelta: return t->Delta.toDouble();
                case ColValLast: return t->ValueLast;
                case ColValBid: return t->ValueBid;
                case ColValAsk: return t->ValueAsk;
                case ColDivisor: return t->IndexDivisor.toDouble();
                default: return 0;
                }
            };
            auto textOf = [&](const CTemplate* t) {
                return id == ColIndexType ? t->IndexType : id == ColIndexSym ? t->IndexSymbol : t->Name;
            };
            const bool isText = id == ColName || id == ColIndexType || id == ColIndexSym;
            const bool less = isText ? textOf(a) < textOf(b) : value(a) < value(b);
            // Descending order swaps the operands instead of negating less: equal values must
            // compare false both ways, as std::stable_sort requires.
            const bool more = isText ? textOf(b) < textOf(a) : value(b) < value(a);
            return m_sortAscending ? less : more;
        });
    }
    for (int i = 0; i < rows; ++i) {
        const CTemplate* t = order[size_t(i)];
        const int row = i + 1;
        auto set = [&](int id, const QString& text) {
            const int col = GridColumnOf(id);
            if (col < 0) return;
            m_grid.SetItemText(row, col, text);
            m_grid.SetItemRightAligned(row, col, kTopRight[id]);
        };
        // The basket pointer sits in grid column 0 whichever heading is there; GetSelectedBasket
        // and SelectBasket read it from the same place.
        m_grid.SetItemData(row, 0, quintptr(t));
        set(ColName, t->Name);
        set(ColIssues, QString::number(t->IssueCount));
        set(ColQty, QString::asprintf("%.2f", t->BaseQty));
        set(ColTtlQty, QString::number(t->TotalQty));
        set(ColMult, t->Multiplier);
        set(ColDelta, t->Delta);
        set(ColValLast, QString::asprintf("%.2f", t->ValueLast));
        set(ColValBid, QString::asprintf("%.2f", t->ValueBid));
        set(ColValAsk, QString::asprintf("%.2f", t->ValueAsk));
        set(ColIndexType, BasketText::Shown(t->IndexType));
        set(ColIndexSym, t->IndexSymbol);
        set(ColDivisor, t->IndexDivisor);
        GridPane::ShadeRow(m_grid, row, row % 2 ? GridPane::EvenBack : GridPane::OddBack);
        // Comes after ShadeRow, which would otherwise paint over the marked cells.
        if (t->QuoteMissing)
            for (int id : {ColValLast, ColValBid, ColValAsk})
                if (const int col = GridColumnOf(id); col >= 0) m_grid.SetItemBkColour(row, col, kQuoteMissingBack);
    }
    // After a sort or removal the focused basket may be in another row, so it is searched for. The
    // column is clamped in case the grid now has fewer.
    if (focused) {
        for (int row = 1; row <= rows; ++row)
            if (reinterpret_cast<const CTemplate*>(m_grid.GetItemData(row, 0)) == focused)
                m_grid.SetFocusCell(row, std::min(focusCol, m_grid.GetColumnCount() - 1));
    }
    m_grid.Repaint();
}

// A second call for the same column turns the order round; another column starts ascending.
void CBasketTopView::SortBy(int col)
{
    if (col == m_sortCol)
        m_sortAscending = !m_sortAscending;
    else {
        m_sortCol = col;
        m_sortAscending = true;
    }
    Refresh();
}

// Collects the pane's three texts, the round lot and a quote lookup, and leaves the arithmetic to
// BasketFile. The selected flag is decided by name, which the store keeps unique.
void CBasketTopView::RecalcBasket(CTemplate* basket)
{
    if (!basket) return;
    BasketFile::CRecalcInputs in;
    in.paneMult = m_mult.GetWindowText();
    in.paneDelta = m_delta.GetWindowText();
    in.paneQty = m_qty.GetWindowText();
    const CTemplate* selected = GetSelectedBasket();
    in.selected = selected && selected->Name == basket->Name;
    in.lot = m_frame.RoundLot();
    in.quote = [](const QString& symbol) {
        BasketFile::CQuoteFigures f;
        const CQuoteInfo* q = GlobalCache().FindQuoteInfoByKey(symbol);
        if (!q) return f;
        f.found = true;
        f.last = q->m_LastPrice > 0 ? q->m_LastPrice : 0;
        // Bid and ask are taken as a pair: with a bid of 10 and an ask of 0 neither is filled in,
        // while a positive last price still counts.
        if (q->m_BidPrice > 0 && q->m_AskPrice > 0) {
            f.bid = q->m_BidPrice;
            f.ask = q->m_AskPrice;
        }
        return f;
    };
    BasketFile::RecalcBasket(*basket, in);
}

void CBasketTopView::RecalcAll()
{
    for (const auto& basket : m_frame.Store().Templates())
        RecalcBasket(basket.get());
}

void CBasketTopView::OnPeriodicRefresh()
{
    // Symbols are dropped first, then the figures are worked out from current quotes, and the grid
    // shows them last.
    DropUnusedSymbols();
    RecalcAll();
    Refresh();
}

// Counts one use for each row and one for the index symbol, so a symbol in two rows counts twice.
// Each call needs one ReleaseSymbolRefs with the same rows; when rows are to change, release
// before the change and add after it.
void CBasketTopView::AddSymbolRefs(const CTemplate* basket)
{
    if (!basket) return;
    for (const auto& item : basket->Items)
        ++m_symbolRefs[item->Symbol];
    ++m_symbolRefs[basket->IndexSymbol];
}

// Only lowers the counts. Entries at zero wait for DropUnusedSymbols, so a symbol released and
// added again in between keeps its quotes.
void CBasketTopView::ReleaseSymbolRefs(const CTemplate* basket)
{
    if (!basket) return;
    for (const auto& item : basket->Items)
        --m_symbolRefs[item->Symbol];
    --m_symbolRefs[basket->IndexSymbol];
}

int CBasketTopView::SymbolRefs(const QString& symbol) const
{
    // Looks up with find, as operator[] would add an entry for each symbol asked about.
    const auto it = m_symbolRefs.find(symbol);
    return it == m_symbolRefs.end() ? 0 : it->second;
}

// Forgets symbols no basket uses, except those still in the frame's m_quoteSymbols, and gives up
// their quotes in one call.
void CBasketTopView::DropUnusedSymbols()
{
    QStringList unused;
    for (auto it = m_symbolRefs.begin(); it != m_symbolRefs.end();) {
        if (it->second <= 0 && !m_frame.m_quoteSymbols.contains(it->first)) {
            // A basket without an index symbol counts an empty key; the entry is erased but not
            // passed on.
            if (!it->first.isEmpty()) unused << it->first;
            // erase returns the next entry, so the iterator is advanced in the other branch only.
            it = m_symbolRefs.erase(it);
        } else {
            ++it;
        }
    }
    if (!unused.isEmpty()) m_frame.SubscribeQuotes(QString(), unused, false);
}

// ------------------------------------------------------------------------- dropped text

bool CBasketTopView::DropText(const QString& text)
{
    m_frame.ActivateFrame();
    // The text is parsed before the trader is asked for a name, so a drop that holds no rows ends
    // without a dialog.
    std::vector<std::unique_ptr<CTemplateItem>> items = BasketFile::ParseDroppedText(text);
    if (items.empty()) return false;
    CTemplateNameDlg dlg(m_frame);
    if (DoModalDialog(dlg) != IDOK) return false;
    auto basket = std::make_unique<CTemplate>();
    basket->Name = dlg.m_name;
    basket->Items = std::move(items);
    // Add takes ownership, so the plain pointer is kept for the steps after it. If Add refuses,
    // the basket is destroyed and kept must not be used, hence the return.
    CTemplate* kept = basket.get();
    if (!m_frame.Store().Add(std::move(basket))) {
        ShowMessageBox(this, LoadResString(IdsBasketBadName), LoadResString(IdsBasketCaption), MB_OK | MB_ICONWARNING);
        return false;
    }
    m_frame.SaveBasket(*kept);
    QStringList symbols;
    for (const auto& item : kept->Items)
        symbols << item->Symbol;
    // Quotes are requested and the symbols counted before the first calculation. Without the
    // count, DropUnusedSymbols would not know that this basket uses them.
    m_frame.SubscribeQuotes(kept->IndexSymbol, symbols, true);
    AddSymbolRefs(kept);
    RecalcBasket(kept);
    Refresh();
    m_frame.ActivateFrame();
    return true;
}

// ------------------------------------------------------------------------------- send

UINT CBasketTopView::WhyNotSendable(COrderMsg& order, const QString& priceText) const
{
    // Returns the string id of the first reason found, or 0 when the order can go. It also trims
    // symbol, account and destination in the order itself, so the order must be passed through
    // here before it is sent.
    if (order.m_Qty < 1) return IdsBasketWhyQty;
    if (order.m_Dest != QLatin1String("SWIPE")) {
        if (priceText == QLatin1String("No Delta")) return IdsBasketWhyPrice;
        // Market words and formulas starting with "(" have no plain number to test. For other
        // texts a negative figure such as "-1" is refused.
        if (!IsMarketWord(priceText) && !priceText.startsWith(u'(')) {
            const double value = UserNumber::Leading(priceText);
            if (value <= 1e-10 && value != 0) return IdsBasketWhyPrice;
        }
    }
    order.m_Sym = order.m_Sym.trimmed();
    if (order.m_Sym.isEmpty()) return IdsBasketWhySymbol;
    order.m_Acct = order.m_Acct.trimmed();
    // The account must be one the cache knows, not merely a filled field.
    if (order.m_Acct.isEmpty() || !GlobalCache().m_accounts.contains(order.m_Acct)) return IdsBasketWhyAccount;
    order.m_Dest = order.m_Dest.trimmed();
    if (order.m_Dest.isEmpty()) return IdsBasketWhyDest;
    if (order.m_Tif == 0) return IdsBasketWhyTif;
    // The checks would refuse each order after the basket is registered at the server.
    if (!OrderEntryWindowOps().GetOrderChecker().IsTifAllowed(order.m_Tif))
        return order.m_Tif == 'O' ? IdsBasketWhyOpg : IdsBasketWhyGtc;
    // Written as a negated comparison so that a limit price that is not a number is refused as
    // well.
    if (order.m_PriceType == 8 && !(order.m_LmtPrice > 0)) return IdsBasketBadStop;
    return 0;
}

// Takes the fields once, so that all rows of a basket are built from the same values. A disabled
// price type or stop field counts as "<None>", which keeps text left in it out of the orders.
CBasketTopView::CSendPane CBasketTopView::ReadSendPane() const
{
    CSendPane pane;
    pane.side = SideText();
    pane.acct = m_acct.GetWindowText().trimmed();
    pane.dest = m_dest.GetWindowText().trimmed();
    pane.price = PaneText(IdcBasketPrice);
    pane.tif = TifCodeOfShown(m_tif.GetWindowText().trimmed());
    pane.priceType = m_priceType.IsWindowEnabled() ? PaneText(IdcBasketPriceType) : BasketFile::NoneCode.toString();
    pane.stopPrice = m_stopPrice.IsWindowEnabled() ? PaneText(IdcBasketStopPrice) : BasketFile::NoneCode.toString();
    return pane;
}

// Makes one order per row, a row's own value going before the pane's. Only orders that pass
// WhyNotSendable are returned. For the others failures is raised and a line added to failureText;
// neither is reset here, so the caller starts them at 0 and empty.
std::vector<std::unique_ptr<COrderMsg>> CBasketTopView::BuildOrders(const CTemplate& basket, const CSendPane& pane,
                                                                    const QString& basketId, int& failures,
                                                                    QString& failureText) const
{
    const QString &side = pane.side, &acct = pane.acct, &dest = pane.dest, &price = pane.price, &tif = pane.tif,
                  &paneType = pane.priceType, &paneStop = pane.stopPrice;
    const CSettingsStore* s = TopStore();
    COrderChecker& checker = OrderEntryWindowOps().GetOrderChecker();
    std::vector<std::unique_ptr<COrderMsg>> sendList;
    auto fail = [&](const CTemplateItem& item, UINT why) {
        // Each line holds symbol, quantity, destination and reason, separated by tabs. The pane's
        // destination stands in for "<Default>", so the trader sees where the order would have
        // gone.
        ++failures;
        const QString itemDest =
            item.Destination == BasketFile::DefaultCode && !dest.isEmpty() ? dest : item.Destination;
        failureText +=
            QStringLiteral("%1\t%2\t%3\t%4\n").arg(item.Symbol).arg(item.OrderQty).arg(itemDest, LoadResString(why));
    };
    for (const auto& itemPtr : basket.Items) {
        const CTemplateItem& item = *itemPtr;
        const CQuoteInfo* quote = GlobalCache().FindQuoteInfoByKey(item.Symbol);
        if (item.OrderQty <= 0) {
            fail(item, IdsBasketWhyQty);
            continue;
        }
        auto order = std::make_unique<COrderMsg>();
        order->AddMsgReason(MsgReasons::Create);
        order->m_BasketId = basketId;
        QString root, shareClass;
        COrderEntryWindowOps::SplitShareClass(item.Symbol, root, shareClass);
        order->m_Sym = root;
        char16_t sideCode = ParseSideName(item.Side);
        // '?' means the row's text names no side, and the pane's side is tried next. The time in
        // force below works the same way, and if neither can be read it becomes 0, which
        // WhyNotSendable refuses.
        if (sideCode == u'?') sideCode = ParseSideName(side);
        order->m_Side = char(sideCode == u'?' ? 0 : sideCode);
        order->m_Qty = item.OrderQty;
        order->m_Acct = IsDefault(item.Account) ? acct : item.Account;
        order->m_Dest = IsDefault(item.Destination) ? dest : item.Destination;
        order->m_ExecBroker = item.Preference;
        char16_t tifCode = ParseTifText(item.Tif);
        if (tifCode == u'?') tifCode = ParseTifText(tif);
        order->m_Tif = char(tifCode == u'?' ? 0 : tifCode);
        order->m_Instrument = quote ? quote->m_Instrument : 0;
        order->m_ListingExch = quote ? quote->m_ListingExch : 0;
        // An empty text or the order-quantity code displays the whole order: for 500 shares that
        // is 500, while "100" displays 100.
        order->m_Display = item.DisplayQty.isEmpty() || item.DisplayQty == BasketFile::OrderQtyCode
                               ? item.OrderQty
                               : Wire::ToInt(item.DisplayQty);
        const QString priceText = IsDefault(item.Price) ? price : item.Price;
        // "<Default>" takes the pane's value and "<None>" means no price type even if the pane has
        // one; the stop text follows the same rule.
        const QString typeText = item.PriceType == BasketFile::DefaultCode ? paneType
                                 : item.PriceType == BasketFile::NoneCode  ? QString()
                                                                           : item.PriceType;
        QString stopText = item.StopPrice == BasketFile::DefaultCode ? paneStop
                           : item.StopPrice == BasketFile::NoneCode  ? QString()
                                                                     : item.StopPrice;
        // Needed for a row that took the pane's stop, because ReadSendPane gives "<None>" for a
        // disabled field.
        if (stopText == BasketFile::NoneCode) stopText.clear();
        // The trip through text rounds the result to ten significant digits, so
        // 0.30000000000000004 becomes 0.3.
        const double stop = QString::number(OrderEntryWindowOps().EvalPriceText(stopText, quote), 'g', 10).toDouble();
        // Has to run before WhyNotSendable, which reads the order's price type and limit price.
        checker.SetOrderPriceType(*order, priceText, typeText == BasketFile::NoneCode ? QString() : typeText, stop,
                                  quote);
        CHotKeyOrderBuilder::MarkAutoTrailingStop(*order, s);
        if (order->m_Instrument == 'O') {
            // An option row: the contract from its quote, covered by the options order entry's setting,
            // closing when it goes against the account's position.
            if (quote) {
                order->m_Underlying = quote->m_Underlying;
                order->m_Maturity = quote->m_Maturity;
                order->m_StrikePrice = quote->m_StrikePrice;
                order->m_PutCall = quote->m_PutCall;
            }
            const bool covered = s && IsCoveredSetting(s->m_OoeCovered);
            order->m_CoverUncover = covered ? 'C' : 'U';
            const int position = GlobalCache().GetPositionQty(order->m_Acct, root, 'O', true);
            const bool buying = IsBuySide(char16_t(order->m_Side));
            // Buying against a short position or selling against a long one closes: with -5 held,
            // a buy is 'C'. A flat account, or a trade in the direction of the position, gives
            // 'O'.
            order->m_OpenClose = (buying && position < 0) || (!buying && position > 0) ? 'C' : 'O';
        }
        if (const UINT why = WhyNotSendable(*order, priceText); why == 0)
            sendList.push_back(std::move(order));
        else
            fail(item, why);
    }
    return sendList;
}

// Asks the confirmations first, while a refusal can still return without anything to undo. Once
// m_sending is set, each way out has to clear it and call UpdateEnabling, or the Send button stays
// disabled.
void CBasketTopView::SendBasket(CTemplate* basket)
{
    if (!basket || m_sending) return;
    const CSettingsStore* s = TopStore();
    const QString caption = LoadResString(IdsBasketCaption);
    if (s && s->m_OrderConfirm &&
        ShowMessageBox(this, LoadResString(IdsBasketSendAsk), caption, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    const double paneMult = m_mult.GetValue();
    const double paneDelta = m_delta.GetValue();
    auto limitAsk = [&](bool on, double value, double limit, UINT text, UINT title) {
        // Asks only above the limit: with a limit of 2, a multiplier of 2 passes silently and 2.5
        // asks.
        if (!on || !(value > limit)) return true;
        const double shown = limit == 0 ? 0 : limit + 1e-15;
        const QString line = LoadResString(text).replace(QLatin1String("%.10g"), QString::number(shown, 'g', 10));
        return ShowMessageBox(this, line + QStringLiteral("\n\n") + LoadResString(IdsBasketContinue),
                              LoadResString(title), MB_YESNO | MB_ICONQUESTION) == IDYES;
    };
    if (s && !limitAsk(s->m_EnableMultOverCfrm, paneMult, s->m_MultOverCfrm, IdsBasketMultOver, IdsBasketMultCaption))
        return;
    if (s &&
        !limitAsk(s->m_EnableDeltaOverCfrm, paneDelta, s->m_DeltaOverCfrm, IdsBasketDeltaOver, IdsBasketDeltaCaption))
        return;
    m_sending = true;
    // Disables the Send button at once instead of at the next idle pass.
    UpdateEnabling();
    const CSendPane pane = ReadSendPane();
    const QString& price = pane.price;
    COrderChecker& checker = OrderEntryWindowOps().GetOrderChecker();
    // The basket message and each of its orders carry this one id, which ties them together.
    const QString basketId = checker.NextClientOrderId();

    // The rows are checked first: a basket none of whose rows can be sent is refused with the
    // reasons and never registered at the server.
    int failures = 0;
    QString failureText;
    std::vector<std::unique_ptr<COrderMsg>> sendList = BuildOrders(*basket, pane, basketId, failures, failureText);
    m_lastFailures = failureText;
    if (sendList.empty()) {
        const QString text = LoadResString(IdsBasketNoneSendable).replace(QLatin1String("%s"), basket->Name) +
                             QStringLiteral("\n\n") + failureText;
        ShowMessageBox(this, text, caption, MB_OK | MB_ICONWARNING);
        m_sending = false;
        UpdateEnabling();
        return;
    }

    // The basket message goes before its orders.
    CBasketOrderMsg msg;
    msg.AddMsgReason(MsgReasons::Create);
    msg.m_BasketName = basket->Name;
    msg.m_BasketId = basketId;
    // The message takes a whole number: 99.9 is sent as 99, and a negative delta as 0.
    msg.m_Delta = m_delta.GetValue() >= 0 ? int(m_delta.GetValue()) : 0;
    msg.m_Multiplier = paneMult;
    msg.m_ValueLast = basket->ValueLast;
    msg.m_ValueBid = basket->ValueBid;
    msg.m_ValueAsk = basket->ValueAsk;
    msg.m_Index = basket->IndexSymbol;
    // Issues and quantity describe the whole definition, including rows that BuildOrders refused:
    // rows of 100 and 200 give 300 even if one is not sent.
    msg.m_Issues = int(basket->Items.size());
    int qty = 0;
    for (const auto& item : basket->Items)
        qty += item->OrderQty;
    msg.m_Qty = qty;
    COrderChecker::SetBasketPriceType(msg, price);
    COrderEntryWindowOps::COrigin origin;
    // The origin fields are filled only when StampOrigin succeeds; otherwise they keep their
    // initial values.
    if (OrderEntryWindowOps().StampOrigin(msg, origin, true)) {
        msg.m_OriginPid = origin.pid;
        msg.m_OriginHostName = origin.hostName;
        msg.m_OriginIp = origin.ip;
    }
    msg.m_SourceThreadId = m_frame.ReceiverId();
    OrderEntryWindowOps().SendToServer(msg);

    CCancelDialog progress(&m_frame);
    progress.Create(LoadResString(IdsBasketSending).replace(QLatin1String("%s"), basket->Name),
                    LoadResString(IdsBasketStopText));
    // Works from sendList and not from the basket, so nothing here depends on the definition while
    // the progress window handles events. Stopping ends the loop before the next order; the basket
    // message and the orders already passed on are not recalled.
    for (const auto& order : sendList) {
        if (progress.Pump()) break;
        const CQuoteInfo* quote = GlobalCache().FindQuoteInfoByKey(order->m_Sym);
        if (CWindowManager* manager = CWindowManager::Get()) manager->SendOrder(*order, &m_frame, quote, true);
    }
    progress.DestroyWindow();
    sendList.clear();
    // Refused rows are reported after the good ones have gone out, so this message does not hold
    // up the orders.
    if (failures > 0)
        ShowMessageBox(this,
                       LoadResString(IdsBasketNotSent).replace(QLatin1String("%d"), QString::number(failures)) +
                           QStringLiteral("\n\n") + failureText,
                       caption, MB_OK | MB_ICONWARNING);
    m_sending = false;
    UpdateEnabling();
}
