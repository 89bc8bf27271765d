/*
 * Loads the window's choices into the controls and, on OK, takes them back into the members. The
 * shared base class handles columns, colours and font from the control ids given to the
 * constructor, while the code here handles the grid lines, minimum quantity and double-click
 * action. The caller sets the members before the dialog opens, since OnInitDialog reads them.
 */
#include "windows/alerts/ImbMonSettingsDlg.h"

#include <QLocale>

#include "controls/FontChoice.h"
#include "platform/Resources.h"
#include "platformgui/Button.h"
#include "platformgui/ComboBox.h"
#include "platformgui/MessageBox.h"
#include "windows/alerts/AlertsShared.h"
#include "windows/alerts/ImbMonIds.h"

using namespace ImbMonIds;

namespace {
// In the view's colour order.
const AlertsShared::CColourControl kImbColourControls[] = {
    {IdcImbsBack1, RGB(12, 12, 12)},       {IdcImbsBack2, RGB(24, 24, 24)},      {IdcImbsText, RGB(230, 230, 230)},
    {IdcImbsBuyBack, RGB(0, 0, 128)},      {IdcImbsBuyText, RGB(230, 230, 230)}, {IdcImbsSellBack, RGB(128, 0, 0)},
    {IdcImbsSellText, RGB(230, 230, 230)}, {IdcImbsGridColour, RGB(45, 45, 45)},
};
} // namespace

CImbMonSettingsDlg::CImbMonSettingsDlg(CWnd* parent)
    : CAlertListSettingsDlg(IddImbSettings, parent,
                            {IdcImbsColumns, kImbColourControls, IdcImbsFont, IdcImbsFontText, IdsImbsDefault})
{
}

QString CImbMonSettingsDlg::FontText(const QFont& font)
{
    return FontChoice::Description(font, LoadResString(IdsImbsFontText), LoadResString(IdsImbsBold),
                                   LoadResString(IdsImbsItalic));
}

bool CImbMonSettingsDlg::OnInitDialog()
{
    CAlertListSettingsDlg::OnInitDialog();
    if (auto* combo = GetDlgItemAs<CComboBox>(IdcImbsDoubleClick)) {
        combo->ResetContent();
        // The entries are added in id order from IdsImbsActNone, so the list position is the
        // action number kept in m_doubleClkAct and 0 is the first entry.
        for (UINT id = IdsImbsActNone; id <= IdsImbsActMdx; ++id)
            combo->AddString(LoadResString(id));
        combo->SetCurSel(m_doubleClkAct);
    }
    CheckDlgButton(IdcImbsGridLines, m_gridLines ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemText(IdcImbsMinQty, QString::number(m_minQty));
    return true;
}

// Both checks run before any member is written, so a refused OK leaves the earlier choices whole
// and the dialog open.
void CImbMonSettingsDlg::OnOK()
{
    bool ok = false;
    // a whole number, in the user's thousands separator or none
    const int qty = GetDlgItemText(IdcImbsMinQty).remove(QLocale().groupSeparator()).trimmed().toInt(&ok);
    if (!ok || qty <= 0) {
        ShowMessageBox(this, LoadResString(IdsImbsQtyAboveZero), LoadResString(IdsImbsCaption), MB_OK | MB_ICONWARNING);
        if (CWnd* edit = GetDlgItem(IdcImbsMinQty)) edit->SetFocus();
        return;
    }
    auto* combo = GetDlgItemAs<CComboBox>(IdcImbsDoubleClick);
    // A missing combo box is treated like one with nothing selected.
    const int action = combo ? combo->GetCurSel() : -1;
    if (action < 0) {
        ShowMessageBox(this, LoadResString(IdsImbsPickAction), LoadResString(IdsImbsCaption), MB_OK | MB_ICONWARNING);
        if (combo) combo->SetFocus();
        return;
    }
    m_minQty = qty;
    m_doubleClkAct = action;
    TakeColumnsAndColours();
    m_gridLines = IsDlgButtonChecked(IdcImbsGridLines) == BST_CHECKED;
    CDialog::OnOK();
}
