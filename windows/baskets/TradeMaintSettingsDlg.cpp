/*
 * Edits the contra file choices in public members that the caller fills before the dialog runs.
 * OnInitDialog shows them, OnBrowse replaces the path at once, and OnOK reads the checkboxes back,
 * so the members count only when the dialog ends with IDOK.
 */
#include "windows/baskets/TradeMaintSettingsDlg.h"

#include <QFileInfo>

#include "app/frames/ModalDialog.h"
#include "controls/DialogUpdate.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platformgui/FileDialog.h"
#include "platformgui/MessageBox.h"
#include "windows/baskets/TradeMaintIds.h"

using namespace TradeMaintIds;

CTradeMaintSettingsDlg::CTradeMaintSettingsDlg(CWnd* parent) : CDialog(IddTmtSettings, parent)
{
    MapCommand(IdcTmtsBrowse, [this] { OnBrowse(); });
    UpdateDialogCommandUIWhenIdle(this);
    // Browsing and the one-field choice matter only while a file is to be loaded, so both follow
    // that checkbox.
    for (int id : {IdcTmtsBrowse, IdcTmtsOneField})
        MapUpdateCommandUI(UINT(id), [this](CCmdUI* ui) { ui->Enable(IsDlgButtonChecked(IdcTmtsLoadContra) != 0); });
}

bool CTradeMaintSettingsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CheckDlgButton(IdcTmtsLoadContra, m_loadContra ? 1 : 0);
    CheckDlgButton(IdcTmtsOneField, m_fileOneField ? 1 : 0);
    ShowFileName();
    return true;
}

void CTradeMaintSettingsDlg::ShowFileName()
{
    // Only the file's name is shown; m_contraFile keeps the full path.
    SetDlgItemText(IdcTmtsFile, m_contraFile.isEmpty() ? QString() : QFileInfo(m_contraFile).fileName());
}

void CTradeMaintSettingsDlg::OnBrowse()
{
    CFileDialog dlg(true, QStringLiteral("txt"), QStringLiteral(".txt"), OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                    LoadResString(IdsTmtFileFilter), this);
    if (dlg.DoModal() != IDOK) return;
    m_contraFile = dlg.GetPathName();
    ShowFileName();
}

void CTradeMaintSettingsDlg::OnOK()
{
    m_loadContra = IsDlgButtonChecked(IdcTmtsLoadContra) != 0;
    m_fileOneField = IsDlgButtonChecked(IdcTmtsOneField) != 0;
    // Loading without a file is refused: the dialog stays open and the focus goes to the browse
    // button.
    if (m_loadContra && m_contraFile.isEmpty()) {
        ShowMessageBox(this, LoadResString(IdsTmtNoContraFile), LoadResString(IdsTmtSettingsCaption),
                       MB_OK | MB_ICONWARNING);
        if (CWnd* browse = GetDlgItem(IdcTmtsBrowse)) browse->SetFocus();
        return;
    }
    CDialog::OnOK();
}
