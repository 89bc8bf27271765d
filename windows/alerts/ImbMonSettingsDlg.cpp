#include "windows/alerts/ImbMonSettingsDlg.h"

#include "controls/FontChoice.h"
#include "platform/Resources.h"
#include "platformgui/Button.h"
#include "platformgui/ComboBox.h"
#include "platformgui/MessageBox.h"
#include "windows/alerts/AlertsShared.h"
#include "windows/alerts/ImbMonIds.h"

using namespace ImbMonIds;

std::function<bool(const QFont&, QFont&)> CImbMonSettingsDlg::s_fontDialog;

namespace {
// In the view's colour order.
const AlertsShared::CColourControl kImbColourControls[] = {
    {IdcImbsBack1, RGB(12, 12, 12)},       {IdcImbsBack2, RGB(24, 24, 24)},      {IdcImbsText, RGB(230, 230, 230)},
    {IdcImbsBuyBack, RGB(0, 0, 128)},      {IdcImbsBuyText, RGB(230, 230, 230)}, {IdcImbsSellBack, RGB(128, 0, 0)},
    {IdcImbsSellText, RGB(230, 230, 230)}, {IdcImbsGridColour, RGB(45, 45, 45)},
};
} // namespace

CImbMonSettingsDlg::CImbMonSettingsDlg(CWnd* parent) : CDialog(IddImbSettings, parent)
{
    AlertsShared::PlaceColumnsAndColours(m_placed, this, IdcImbsColumns, kImbColourControls);
    MapCommand(IdcImbsFont, [this] { OnFont(); });
}

QString CImbMonSettingsDlg::FontText(const QFont& font)
{
    return FontChoice::Description(font, LoadResString(IdsImbsFontText), LoadResString(IdsImbsBold),
                           LoadResString(IdsImbsItalic));
}

bool CImbMonSettingsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    AlertsShared::ShowColumnsAndColours(*this, IdcImbsColumns, m_headings, m_shown, kImbColourControls,
                                        m_colours.data(), LoadResString(IdsImbsDefault));
    if (auto* combo = GetDlgItemAs<CComboBox>(IdcImbsDoubleClick)) {
        combo->ResetContent();
        for (UINT id = IdsImbsActNone; id <= IdsImbsActMdx; ++id)
            combo->AddString(LoadResString(id));
        combo->SetCurSel(m_doubleClkAct);
    }
    CheckDlgButton(IdcImbsGridLines, m_gridLines ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemText(IdcImbsMinQty, QString::number(m_minQty));
    SetDlgItemText(IdcImbsFontText, FontText(m_font));
    return true;
}

void CImbMonSettingsDlg::OnFont()
{
    if (!FontChoice::Choose(this, m_font, s_fontDialog)) return;
    m_fontChosen = true;
    SetDlgItemText(IdcImbsFontText, FontText(m_font));
}

void CImbMonSettingsDlg::OnOK()
{
    bool ok = false;
    const int qty = GetDlgItemText(IdcImbsMinQty).trimmed().toInt(&ok);
    if (!ok || qty <= 0) {
        ShowMessageBox(this, LoadResString(IdsImbsQtyAboveZero), LoadResString(IdsImbsCaption), MB_OK | MB_ICONWARNING);
        if (CWnd* edit = GetDlgItem(IdcImbsMinQty)) edit->SetFocus();
        return;
    }
    auto* combo = GetDlgItemAs<CComboBox>(IdcImbsDoubleClick);
    const int action = combo ? combo->GetCurSel() : -1;
    if (action < 0) {
        ShowMessageBox(this, LoadResString(IdsImbsPickAction), LoadResString(IdsImbsCaption), MB_OK | MB_ICONWARNING);
        if (combo) combo->SetFocus();
        return;
    }
    m_minQty = qty;
    m_doubleClkAct = action;
    AlertsShared::TakeColumnsAndColours(*this, IdcImbsColumns, m_shown, kImbColourControls, m_colours.data());
    m_gridLines = IsDlgButtonChecked(IdcImbsGridLines) == BST_CHECKED;
    CDialog::OnOK();
}
