/*
 * Fills the Create Order dialog from its public members, keeps the controls in step with the split
 * mode and the side, and writes the members back once the input passes. The caller sets the
 * members before the dialog runs, and OnInitDialog turns them into texts and check marks. While
 * the dialog is open only the controls change, except that Browse stores the chosen path in
 * m_templatePath at once. OnOK reads the controls afresh; a refused value leaves the dialog open
 * and the other public members as they were.
 */
#include "windows/algo/ClassicCreateDlg.h"

#include <QWidget>

#include "app/settings/SettingsStore.h"
#include "core/global/OrderEntryWindowOps.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platformgui/Button.h"
#include "platformgui/Edit.h"
#include "platformgui/FileDialog.h"
#include "platformgui/MessageBox.h"
#include "windows/algo/ClassicDefaults.h"

using namespace ClassicIds;

namespace {
// Limits the symbol twice: as the typing limit set in OnInitDialog, and as the cut OnOK makes
// after trimming and upper-casing.
constexpr int kAoeSymbolMax = 50;
} // namespace

CAoeCreateOrderDlg::CAoeCreateOrderDlg(CWnd* pParent) : CDialog(TemplateId, pParent)
{
    m_sideBox.SubclassDlgItem(IdcAoeCrSide, this);
    m_qty.SubclassDlgItem(IdcAoeCrQty, this);
    m_count.SubclassDlgItem(IdcAoeCrCount, this);
    m_qtySpin.SubclassDlgItem(IdcAoeCrQtySpin, this);
    m_countSpin.SubclassDlgItem(IdcAoeCrCountSpin, this);
}

bool CAoeCreateOrderDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_sideBox.ResetContent();
    for (UINT side : {UINT(IDS_SIDE_BUY), UINT(IDS_SIDE_SELL), UINT(IDS_SIDE_SHORT), UINT(IDS_SIDE_BUY_COVER)})
        m_sideBox.AddString(LoadResString(side));
    if (!m_side.isEmpty()) m_sideBox.SelectString(-1, m_side);
    for (CSpinButtonCtrl* spin : {&m_qtySpin, &m_countSpin}) {
        // The spins hold no quantity of their own. They start in the middle of their range so that
        // both arrows have room to report a step, and OnNotify works out the new text.
        spin->SetRange32(0, 32767);
        spin->SetPos32(16383);
    }
    const CSettingsStore* store = OrderEntryWindowOps().GetSettingsStore();
    // Without a settings store, or with an increment of 0 or less, the step is 100.
    m_qty.SetStep(store && store->m_QtyInc > 0 ? store->m_QtyInc : 100);
    m_qty.SetMin(100);
    m_qty.SetWindowText(m_totalQty > 0 ? QString::number(m_totalQty) : QString());
    m_count.SetWindowText(QString::number(m_splits));
    if (auto* sym = GetDlgItemAs<CEdit>(IdcAoeCrSym)) sym->SetLimitText(kAoeSymbolMax);
    SetDlgItemText(IdcAoeCrSym, m_symbol);
    CheckDlgButton(IdcAoeCrSplits, m_splitType == 1 ? BST_UNCHECKED : BST_CHECKED);
    CheckDlgButton(IdcAoeCrTemplate, m_splitType == 1 ? BST_CHECKED : BST_UNCHECKED);
    ShowTemplateName();
    // Comes after the check marks and the side are set, because this call and the next read them
    // back from the controls.
    EnableByMode();
    UpdateSideColours();
    return true;
}

void CAoeCreateOrderDlg::UpdateSideColours()
{
    QWidget* box = m_sideBox.GetWidget();
    if (!box) return;
    const int sel = m_sideBox.GetCurSel();
    const QString side = sel >= 0 ? m_sideBox.GetLBText(sel) : QString();
    const char* back = side.contains(LoadResString(IDS_SIDE_BUY))     ? "#0000ff"
                       : side.contains(LoadResString(IDS_SIDE_SELL))  ? "#ff0000"
                       : side.contains(LoadResString(IDS_SIDE_SHORT)) ? "#c000c0"
                                                                      : nullptr;
    box->setStyleSheet(back ? QStringLiteral("QComboBox { background: %1; color: white; }").arg(QLatin1String(back))
                            : QString());
}

void CAoeCreateOrderDlg::ShowTemplateName()
{
    QString name = m_templatePath;
    // Cuts at the last separator of either kind, so "C:\lists\a.txt" shows as "a.txt". With no
    // separator both searches give -1 and the whole name stays. m_templatePath keeps the full
    // path.
    const qsizetype cut = std::max(name.lastIndexOf(u'\\'), name.lastIndexOf(u'/'));
    if (cut >= 0) name = name.mid(cut + 1);
    SetDlgItemText(IdcAoeCrPath, name);
}

void CAoeCreateOrderDlg::EnableByMode()
{
    const bool byTemplate = IsDlgButtonChecked(IdcAoeCrTemplate) == BST_CHECKED;
    for (UINT id : {IdcAoeCrPath, IdcAoeCrBrowse})
        if (CWnd* w = GetDlgItem(int(id))) w->EnableWindow(byTemplate);
    for (UINT id : {IdcAoeCrCount, IdcAoeCrCountSpin})
        if (CWnd* w = GetDlgItem(int(id))) w->EnableWindow(!byTemplate);
}

bool CAoeCreateOrderDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    if (id == IdcAoeCrSplits || id == IdcAoeCrTemplate) {
        // The base handles the click first, since EnableByMode reads the check mark as it stands
        // afterwards.
        const bool handled = CDialog::OnCommand(wParam, lParam);
        EnableByMode();
        return handled;
    }
    if (id == IdcAoeCrSide && HIWORD(wParam) == CBN_SELCHANGE) {
        const bool handled = CDialog::OnCommand(wParam, lParam);
        UpdateSideColours();
        return handled;
    }
    if (id == IdcAoeCrBrowse) {
        CFileDialog dlg(true, QStringLiteral(".txt"), m_templatePath,
                        OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_OVERWRITEPROMPT, LoadResString(IdsAoeTemplateFilter),
                        this);
        if (dlg.DoModal() == IDOK) {
            m_templatePath = dlg.GetPathName();
            ShowTemplateName();
        }
        return true;
    }
    return CDialog::OnCommand(wParam, lParam);
}

bool CAoeCreateOrderDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
    if (hdr && hdr->code == UDN_DELTAPOS && (hdr->idFrom == IdcAoeCrQtySpin || hdr->idFrom == IdcAoeCrCountSpin)) {
        // For the split count only the sign of iDelta matters: with "3" in the box a delta of 4
        // gives "4" and one of -4 gives "2".
        const int delta = reinterpret_cast<const NMUPDOWN*>(lParam)->iDelta;
        if (hdr->idFrom == IdcAoeCrQtySpin)
            m_qty.Step(delta, 1, 1);
        else
            m_count.SetWindowText(ClassicDefaults::StepByOne(m_count.GetWindowText(), delta, 2147483647));
        if (pResult) *pResult = 0;
        return true;
    }
    return CDialog::OnNotify(wParam, lParam, pResult);
}

void CAoeCreateOrderDlg::Refuse(UINT text, int focusId)
{
    WarnAndFocus(LoadResString(text), LoadResString(IdsAoeCreateCaption), focusId);
}

void CAoeCreateOrderDlg::OnOK()
{
    const int sel = m_sideBox.GetCurSel();
    const QString side = sel >= 0 ? m_sideBox.GetLBText(sel) : QString();
    const QString symbol = GetDlgItemText(IdcAoeCrSym).trimmed().toUpper().left(kAoeSymbolMax);
    const qint32 qty = CQtyEdit::ParseUserQty(GetDlgItemText(IdcAoeCrQty));
    const int mode = IsDlgButtonChecked(IdcAoeCrTemplate) == BST_CHECKED ? 1 : 0;
    const int splits = CQtyEdit::ParseUserQty(GetDlgItemText(IdcAoeCrCount));
    // The first failure shows its message and returns before the members below are written. The
    // template path matters only in mode 1 and the split count only in mode 0.
    if (side.isEmpty()) return Refuse(IdsAoePleaseSide, IdcAoeCrSide);
    if (symbol.isEmpty()) return Refuse(IdsAoePleaseSymbol, IdcAoeCrSym);
    if (qty <= 0) return Refuse(IdsAoePleaseQty, IdcAoeCrQty);
    if (mode == 1 && m_templatePath.isEmpty()) return Refuse(IdsAoePleaseTemplate, IdcAoeCrBrowse);
    if (mode == 0 && splits < 1) return Refuse(IdsAoePleaseCount, IdcAoeCrCount);
    m_side = side;
    m_symbol = symbol;
    m_totalQty = qty;
    m_splitType = mode;
    // In template mode this count was not checked, so it has meaning only while m_splitType is 0.
    m_splits = splits;
    EndDialog(IDOK);
}
