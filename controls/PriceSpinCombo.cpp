#include "controls/PriceSpinCombo.h"

#include <QApplication>
#include <QComboBox>
#include <QStyle>

#include "controls/PageUtil.h"
#include "controls/PriceSpinComboIds.h"
#include "platform/MessageIds.h"
#include "platform/ResTemplates.h"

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
    layout.combo = QRect(QPoint(0, 0), QPoint(w - c + 1, 300) - QPoint(1, 1));
    layout.spin = QRect(QPoint(w - c + 1, -1), QPoint(w + 1, h + 1) - QPoint(1, 1));
    layout.itemHeight = h - 8;
    layout.fieldHeight = h - 6;
    return layout;
}

void CPriceSpinCombo::OnWidgetCreated(const QString& text)
{
    CWnd::OnWidgetCreated(text);
    const Layout layout =
        LayoutFor(GetClientRect().size(), QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    m_combo.CreateEx(0, QString(), WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWN, layout.combo, this,
                     ComboId);
    m_spin.CreateEx(0, QString(), WS_CHILD | WS_VISIBLE, layout.spin, this, SpinId);
    if (CWnd* parent = IsTopLevel() ? nullptr : GetParent(); parent && parent->GetWidget() && m_combo.GetWidget())
        m_combo.GetWidget()->setFont(parent->GetWidget()->font());
    if (QComboBox* box = m_combo.GetComboBox()) {
        // The list drops 300 pixels deep; the closed box fills the window's height.
        box->setFixedHeight(GetClientRect().height());
        m_combo.SetDroppedHeight(300);
        box->setToolTip(PageUtil::Text(PriceSpinComboIds::IdsPriceTip, "Price"));
    }
    // Mid-range, so that the spin steps either way many times.
    m_spin.SetRange32(0, 0x7FFF);
    m_spin.SetPos32(0x3FFF);
}

void CPriceSpinCombo::FocusNext()
{
    CWnd* parent = IsTopLevel() ? nullptr : GetParent();
    if (!parent) return;
    if (CWnd* next = parent->GetNextDlgTabItem(this, false); next && next != this) next->SetFocus();
}

bool CPriceSpinCombo::OnCommand(WPARAM wParam, LPARAM lParam)
{
    CWnd* parent = IsTopLevel() ? nullptr : GetParent();
    if (!parent || LOWORD(wParam) != unsigned(ComboId)) return CWnd::OnCommand(wParam, lParam);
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
        if (pResult) *pResult = 0;
        m_combo.GetEdit().Step(reinterpret_cast<const NMUPDOWN*>(lParam)->iDelta, true, false, true);
        return true;
    }
    return CWnd::OnNotify(wParam, lParam, pResult);
}
