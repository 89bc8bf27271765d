/*
 * Edits a list of maker codes in a list box that works as the dialog's own copy. Opening fills the
 * box from the caller's array, the buttons and the Delete key change only the box, and OK writes
 * it back, so leaving any other way keeps the array as it was. Each change refreshes the controls,
 * since the buttons' enabled state depends on the typed text and the selection.
 */
#include "controls/HighlightedMakersDlg.h"

#include "controls/PageUtil.h"
#include "controls/TextEdits.h"
#include "platform/MessageIds.h"
#include "platform/VirtualKeys.h"
#include "platformgui/Edit.h"
#include "platformgui/ListBox.h"
#include "platformgui/MessageBox.h"
#include "platform/ResourceIds.h"

using namespace SpecificEcnsIds;

CSpecificEcnsDlg::CSpecificEcnsDlg(CWnd* parent) : CDialog(TemplateId, parent)
{
    auto* edit = new CUpperEdit;
    // The edit is made with new and held by no member, so it has to delete itself.
    edit->SetAutoDelete(true);
    edit->SubclassDlgItem(IdMaker, this);
    MapNotify(IdMaker, EN_CHANGE, [this] { PageUtil::UpdateControls(this); });
    MapNotify(IdList, LBN_SELCHANGE, [this] { PageUtil::UpdateControls(this); });
    MapCommand(IdAdd, [this] { OnAdd(); });
    MapCommand(IdDelete, [this] { OnDelete(); });
    MapCommand(IdDeleteAll, [this] { OnDeleteAll(); });
    MapUpdateCommandUI(IdAdd, [this](CCmdUI* ui) { ui->Enable(!GetDlgItemText(IdMaker).trimmed().isEmpty()); });
    MapUpdateCommandUI(IdDelete, [this](CCmdUI* ui) { ui->Enable(List() && List()->GetCurSel() >= 0); });
}

QString CSpecificEcnsDlg::Caption() const
{
    return m_strCaption.isEmpty() ? PageUtil::Text(IdsSpeCaption, "Highlighted Makers") : m_strCaption;
}

CListBox* CSpecificEcnsDlg::List() const
{
    return GetDlgItemAs<CListBox>(IdList);
}

bool CSpecificEcnsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (CWnd* dest = GetDlgItem(IdDestination)) dest->ShowWindow(SW_HIDE);
    SetWindowText(Caption());
    for (const QString& maker : std::as_const(m_arrMakers))
        if (!maker.isEmpty()) List()->AddString(maker.left(MaxMaker));
    PageUtil::UpdateControls(this);
    return true;
}

void CSpecificEcnsDlg::OnAdd()
{
    // Trimming comes before the cut, so leading blanks don't use up the MaxMaker characters.
    const QString maker = GetDlgItemText(IdMaker).trimmed().toUpper().left(MaxMaker);
    if (maker.isEmpty()) {
        WarnAndFocus(PageUtil::Text(IdsSpeEnterMaker, "Please enter a market maker."), Caption(), IdMaker);
        return;
    }
    for (int i = 0; i < List()->GetCount(); ++i) {
        // Case is ignored because makers loaded from m_arrMakers are not made upper case, unlike
        // typed ones: a loaded "abcd" still blocks "ABCD".
        if (List()->GetText(i).compare(maker, Qt::CaseInsensitive) != 0) continue;
        WarnAndFocus(PageUtil::Text(IdsSpeMakerInList, "Market maker is already in list."), Caption(), IdMaker);
        GetDlgItemAs<CEdit>(IdMaker)->SetSel(0, -1);
        return;
    }
    List()->AddString(maker);
    SetDlgItemText(IdMaker, QString());
    PageUtil::UpdateControls(this);
}

void CSpecificEcnsDlg::OnDelete()
{
    if (const int sel = List()->GetCurSel(); sel >= 0) List()->DeleteString(sel);
    PageUtil::UpdateControls(this);
}

void CSpecificEcnsDlg::OnDeleteAll()
{
    if (PlatformMessageBox(this,
                           PageUtil::Text(IdsSpeDeleteAll, "Are you sure you want to delete all of the entries?"),
                           PageUtil::Text(IdsSpeDeleteAllCaption, "Delete All Entries Confirmation"),
                           MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    List()->ResetContent();
    PageUtil::UpdateControls(this);
}

bool CSpecificEcnsDlg::PreTranslateMessage(MSG* pMsg)
{
    // Only a Delete key meant for the list removes an entry; in the maker edit it keeps its
    // editing use.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_DELETE && List() && pMsg->hwnd == List()->GetSafeHwnd()) {
        OnDelete();
        return true;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

void CSpecificEcnsDlg::OnOK()
{
    // The box is read before the base class ends the dialog.
    m_arrMakers.clear();
    for (int i = 0; i < List()->GetCount(); ++i) m_arrMakers << List()->GetText(i);
    CDialog::OnOK();
}
