/*
 * Shows the live-sort choice and the font text in controls, and takes the choices back into the
 * members when OK is pressed. Restoring the defaults changes the boxes and colours on screen only,
 * while the font members change at once.
 */
#include "windows/alerts/MdxSettingsDlg.h"

#include "controls/FontChoice.h"
#include "platform/Resources.h"
#include "platformgui/CheckListBox.h"
#include "platformgui/ColourButton.h"
#include "windows/alerts/AlertsShared.h"
#include "windows/alerts/MdxIds.h"

using namespace MdxIds;

namespace {
// The same four values are the skinned defaults in MdxView.cpp, so a change here belongs there
// too.
const AlertsShared::CColourControl kMdxColourControls[] = {{IdcMdxsBack, RGB(24, 24, 24)},
                                                           {IdcMdxsText, RGB(230, 230, 230)},
                                                           {IdcMdxsBuy, RGB(88, 184, 254)},
                                                           {IdcMdxsSell, RGB(255, 72, 72)}};
} // namespace

CMdxSettingsDlg::CMdxSettingsDlg(CWnd* parent)
    : CAlertListSettingsDlg(IddMdxSettings, parent,
                            {IdcMdxsColumns, kMdxColourControls, IdcMdxsFont, IdcMdxsFontText, IdsMdxDefault})
{
    MapCommand(IdcMdxsRestore, [this] { OnRestoreDefaults(); });
}

QString CMdxSettingsDlg::FontText(const QFont& font)
{
    return FontChoice::Description(font, LoadResString(IdsMdxFontText), LoadResString(IdsMdxFontBold),
                                   LoadResString(IdsMdxFontItalic));
}

bool CMdxSettingsDlg::OnInitDialog()
{
    CAlertListSettingsDlg::OnInitDialog();
    CheckDlgButton(IdcMdxsLiveSort, m_liveSort ? BST_CHECKED : BST_UNCHECKED);
    return true;
}

void CMdxSettingsDlg::OnRestoreDefaults()
{
    CheckDlgButton(IdcMdxsLiveSort, BST_UNCHECKED);
    for (const AlertsShared::CColourControl& c : kMdxColourControls)
        if (auto* b = GetDlgItemAs<CColourButton>(c.id)) b->SetColour(c.fallback);
    m_font = m_defaultFont;
    m_fontChosen = false;
    // OnFontChosen clears this again, so whichever of the two the trader did last decides whether
    // the list takes the program's font.
    m_fontRestored = true;
    ShowFontText();
    if (auto* list = GetDlgItemAs<CCheckListBox>(IdcMdxsColumns))
        for (int i = 0; i < list->GetCount(); ++i)
            list->SetCheck(i, 1);
}

void CMdxSettingsDlg::OnOK()
{
    TakeColumnsAndColours();
    // The boxes are read before CDialog::OnOK, which ends the dialog.
    m_liveSort = IsDlgButtonChecked(IdcMdxsLiveSort) == BST_CHECKED;
    CDialog::OnOK();
}
