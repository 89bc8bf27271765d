/*
 * Joins a price combo and a spin button in one window that acts as a single control.
 * OnWidgetCreated makes and places both children, and the window's text is then the combo's.
 * OnNotify turns the spin's arrows into steps of the price edit, and OnCommand passes the combo's
 * commands to the parent. Before the combo exists, the text calls use the window's own text.
 */
#include "controls/PriceSpinCombo.h"

#include <QApplication>
#include <QComboBox>
#include <QStyle>

#include "controls/PageUtil.h"
#include "controls/PriceSpinComboIds.h"
#include "platform/MessageIds.h"
#include "platform/ResTemplates.h"

// The rectangle shrinks by a pixel on each side: 100 by 24 gives a window of 98 by 22.
bool CPriceSpinCombo::CreateEx(quint32 exStyle, const QString& text, quint32 style, const QRect& rect, CWnd* pParent,
                               int nID)
{
    // The themed look: the window's edge is the combo's own.
    return CWnd::CreateEx(exStyle & ~WS_EX_CLIENTEDGE, text, style & ~WS_BORDER, rect.adjusted(1, 1, -1, -1),
                          pParent, nID);
}

CPriceSpinCombo::Layout CPriceSpinCombo::LayoutFor(const QSize& client, int scrollBarWidth)
{
    const int w = client.width(), h = client.height(), c = scrollBarWidth;
    Layout layout;
    // QRect's second point is the last pixel inside, hence the (1, 1) taken off. For a client of
    // 100 by 22 and a scroll bar of 17, the combo covers x 0 to 83 and the spin x 84 to 100, y -1
    // to 22, so the spin passes the client's top, right and bottom edges by one pixel.
    layout.combo = QRect(QPoint(0, 0), QPoint(w - c + 1, 300) - QPoint(1, 1));
    layout.spin = QRect(QPoint(w - c + 1, -1), QPoint(w + 1, h + 1) - QPoint(1, 1));
    layout.itemHeight = h - 8;
    layout.fieldHeight = h - 6;
    return layout;
}

void CPriceSpinCombo::OnWidgetCreated(const QString& text)
{
    CWnd::OnWidgetCreated(text);
    const int scrollBar = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    Layout layout = LayoutFor(GetClientRect().size(), scrollBar);
    m_combo.CreateEx(0, QString(), WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWN, layout.combo, this,
                     ComboId);
    if (CWnd* parent = IsTopLevel() ? nullptr : GetParent(); parent && parent->GetWidget() && m_combo.GetWidget())
        m_combo.GetWidget()->setFont(parent->GetWidget()->font());
    QComboBox* box = m_combo.GetComboBox();
    int dropHeight = 300;
    if ((GetStyle() & CBS_DROPDOWNLIST) != 0 && box) {
        // On a template's combo box the rectangle is the open list's: the window takes a closed
        // combo's height and the list drops as deep as the template's box.
        dropHeight = GetClientRect().height();
        GetWidget()->resize(GetWidget()->width(), box->sizeHint().height());
        // The window's height has just changed, so the layout is worked out again; the spin below
        // is made from the new one.
        layout = LayoutFor(GetClientRect().size(), scrollBar);
        m_combo.MoveWindow(layout.combo);
    }
    m_spin.CreateEx(0, QString(), WS_CHILD | WS_VISIBLE, layout.spin, this, SpinId);
    if (box) {
        // The closed box fills the window's height.
        box->setFixedHeight(GetClientRect().height());
        m_combo.SetDroppedHeight(dropHeight);
        box->setToolTip(PageUtil::Text(PriceSpinComboIds::IdsPriceTip, "Price"));
        // The focus given to the window (a label's mnemonic, the dialog's tab keys) goes to the combo.
        GetWidget()->setFocusProxy(box);
    }
    // Mid-range, so that the spin steps either way many times.
    m_spin.SetRange32(0, 0x7FFF);
    m_spin.SetPos32(0x3FFF);
}

CPriceCombo* CPriceSpinCombo::ComboAt(const CWnd* parent, int id)
{
    auto* spin = parent ? parent->GetDlgItemAs<CPriceSpinCombo>(id) : nullptr;
    return spin ? &spin->m_combo : nullptr;
}

void CPriceSpinCombo::SetWindowText(const QString& text)
{
    if (!m_combo.GetComboBox()) return CWnd::SetWindowText(text);
    const int at = m_combo.FindStringExact(-1, text);
    // The platform's exact search ignores case, so the entry found is compared again: "(bid)" must
    // not select "(Bid)".
    if (at >= 0 && m_combo.GetLBText(at) == text) {
        m_combo.SetCurSel(at);
        return;
    }
    // The selection is cleared first because clearing it also empties the edit, which would wipe
    // the new text.
    m_combo.SetCurSel(-1);
    m_combo.SetWindowText(text);
}

QString CPriceSpinCombo::GetWindowText() const
{
    return m_combo.GetComboBox() ? m_combo.GetWindowText() : CWnd::GetWindowText();
}

void CPriceSpinCombo::FocusNext()
{
    CWnd* parent = IsTopLevel() ? nullptr : GetParent();
    if (!parent) return;
    // The search comes back to this window when the parent has no other tab stop; the focus then
    // stays.
    if (CWnd* next = parent->GetNextDlgTabItem(this, false); next && next != this) next->SetFocus();
}

bool CPriceSpinCombo::OnCommand(WPARAM wParam, LPARAM lParam)
{
    CWnd* parent = IsTopLevel() ? nullptr : GetParent();
    if (!parent || LOWORD(wParam) != unsigned(ComboId)) return CWnd::OnCommand(wParam, lParam);
    // Posted, so the parent acts after the combo has finished its own handling and can read the
    // new state.
    parent->PostMessage(WM_COMMAND, wParam, lParam);
    const UINT code = HIWORD(wParam);
    if (code == CBN_SELCHANGE || code == EN_CHANGE)
        parent->PostMessage(WM_COMMAND, MAKEWPARAM(unsigned(GetDlgCtrlID()), code), LPARAM(GetSafeHwnd()));
    return true;
}

bool CPriceSpinCombo::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
    if (hdr && hdr->idFrom == UINT_PTR(SpinId) && hdr->code == UDN_DELTAPOS) {
        // A result of 0 lets the spin move its own position as well.
        if (pResult) *pResult = 0;
        // Only the sign of iDelta counts, so an accelerated delta of 5 still moves the price by
        // one step. It is the plain Up/Down step, even with Shift held, and the edit takes the
        // focus.
        m_combo.GetEdit().Step(reinterpret_cast<const NMUPDOWN*>(lParam)->iDelta, true, false, true);
        return true;
    }
    return CWnd::OnNotify(wParam, lParam, pResult);
}
