/*
 * Copies a set of split values into the controls when the dialog opens and back out only when OK
 * passes its checks. The radio buttons choose between a number of splits and a percentage, and
 * EnableByMode keeps just the fields of the chosen mode usable. OnInitDialog reads m_values and
 * OnOK calls m_batchIdInUse, so both are to be set before the dialog runs.
 */
#include "windows/desk/DeskSplitDlg.h"

#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platformgui/Button.h"
#include "platformgui/Edit.h"
#include "platformgui/MessageBox.h"

using namespace DeskIds;

namespace {
// Applied three times: as the edit's limit, to the id first shown, and to the id OK reads back.
constexpr int kDeskBatchIdMax = 50;
} // namespace

CDeskSplitDlg::CDeskSplitDlg(CWnd* pParent) : CDialog(TemplateId, pParent)
{
    m_splits.SubclassDlgItem(IdcDeskSplits, this);
    m_pct.SubclassDlgItem(IdcDeskPct, this);
    m_splitsSpin.SubclassDlgItem(IdcDeskSplitsSpin, this);
    m_pctSpin.SubclassDlgItem(IdcDeskPctSpin, this);
}

bool CDeskSplitDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (CQtyEdit* edit : {&m_splits, &m_pct}) {
        edit->SetStep(1);
        edit->SetMin(1);
        edit->SetArrowKeyStep(true);
    }
    m_pct.SetMax(100);
    // Mid-range, so that the spins step either way many times.
    for (CSpinButtonCtrl* spin : {&m_splitsSpin, &m_pctSpin}) {
        spin->SetRange32(0, 32767);
        spin->SetPos32(16383);
    }
    m_splits.SetWindowText(QString::number(m_values.splits));
    m_pct.SetWindowText(QString::number(m_values.pct));
    CheckDlgButton(IdcDeskSplitByNumber, m_values.usePct ? BST_UNCHECKED : BST_CHECKED);
    CheckDlgButton(IdcDeskSplitByPct, m_values.usePct ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IdcDeskRoundUp, m_values.roundUp ? BST_CHECKED : BST_UNCHECKED);
    if (auto* batch = GetDlgItemAs<CEdit>(IdcDeskBatchId)) batch->SetLimitText(kDeskBatchIdMax);
    SetDlgItemText(IdcDeskBatchId, m_values.batchId.left(kDeskBatchIdMax));
    EnableByMode();
    return true;
}

void CDeskSplitDlg::EnableByMode()
{
    // The button is read, not m_values, which keeps the opening values until OK.
    const bool byNumber = IsDlgButtonChecked(IdcDeskSplitByNumber) == BST_CHECKED;
    for (UINT id : {IdcDeskSplits, IdcDeskSplitsSpin})
        if (CWnd* w = GetDlgItem(int(id))) w->EnableWindow(byNumber);
    for (UINT id : {IdcDeskPct, IdcDeskPctSpin})
        if (CWnd* w = GetDlgItem(int(id))) w->EnableWindow(!byNumber);
}

bool CDeskSplitDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    if (id == IdcDeskSplitByNumber || id == IdcDeskSplitByPct) {
        const bool handled = CDialog::OnCommand(wParam, lParam);
        // Runs after the base class has handled the click, so it sees the button state that
        // handling leaves.
        EnableByMode();
        return handled;
    }
    return CDialog::OnCommand(wParam, lParam);
}

bool CDeskSplitDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
    if (hdr && hdr->code == UDN_DELTAPOS && (hdr->idFrom == IdcDeskSplitsSpin || hdr->idFrom == IdcDeskPctSpin)) {
        const int delta = reinterpret_cast<const NMUPDOWN*>(lParam)->iDelta;
        (hdr->idFrom == IdcDeskSplitsSpin ? m_splits : m_pct).Step(delta, 1, 1);
        // A zero result lets the spin move its own position as well; the edit has already been
        // stepped.
        if (pResult) *pResult = 0;
        return true;
    }
    return CDialog::OnNotify(wParam, lParam, pResult);
}

void CDeskSplitDlg::Refuse(UINT text, int focusId)
{
    WarnAndFocus(LoadResString(text), LoadResString(IdsDeskSplitCaption), focusId);
}

void CDeskSplitDlg::OnOK()
{
    // Gathered in a local, so a refusal or a "No" below leaves m_values as it was.
    Values v;
    v.usePct = IsDlgButtonChecked(IdcDeskSplitByPct) == BST_CHECKED;
    v.splits = CQtyEdit::ParseUserQty(GetDlgItemText(IdcDeskSplits));
    v.pct = CQtyEdit::ParseUserQty(GetDlgItemText(IdcDeskPct));
    v.roundUp = IsDlgButtonChecked(IdcDeskRoundUp) == BST_CHECKED;
    // Blanks are trimmed before the cut, so leading ones don't use up the length, and the callback
    // gets the upper case id.
    v.batchId = GetDlgItemText(IdcDeskBatchId).trimmed().toUpper().left(kDeskBatchIdMax);
    if (v.splits <= 0) return Refuse(IdsDeskSplitsZero, IdcDeskSplits);
    if (v.pct < 1 || v.pct > 100) return Refuse(IdsDeskPctRange, IdcDeskPct);
    // An empty id passes without a question, as does any id when no callback is set. A used id is
    // allowed after "Yes"; "No", the default button, goes back to the field with the dialog still
    // open.
    if (!v.batchId.isEmpty() && m_batchIdInUse && m_batchIdInUse(v.batchId)) {
        const int answer = PlatformMessageBox(this, LoadResString(IdsDeskBatchExists), LoadResString(IdsDeskSplitCaption),
                                              MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
        if (answer != IDYES) {
            GotoDlgCtrl(GetDlgItem(IdcDeskBatchId));
            return;
        }
    }
    m_values = v;
    EndDialog(IDOK);
}
