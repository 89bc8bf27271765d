/*
 * Offers the link groups parsed from a space-separated text in a combo and keeps the entry chosen.
 * OnInitDialog lists the entries and selects the first, OnOK copies the selection into m_strGroup,
 * and Group reads that as a number afterwards.
 */
#include "controls/AddToGroupDlg.h"

#include "platform/Resources.h"
#include "platformgui/ComboBox.h"
#include "platformgui/MessageBox.h"

using namespace TradeDialogsIds;

CAddToGroupDlg::CAddToGroupDlg(const QString& groupsText, CWnd* pParent)
    : CDialog(TemplateId, pParent), m_groupsText(groupsText)
{
    m_list.SubclassDlgItem(IdcGroupList, this);
}

QStringList CAddToGroupDlg::GroupEntries(const QString& groupsText)
{
    QStringList entries;
    qsizetype start = 0;
    while (start < groupsText.size()) {
        const qsizetype space = groupsText.indexOf(QLatin1Char(' '), start);
        // The tail after the last space skips the checks below, so "3 3" lists 3 twice while "3 3
        // " lists it once.
        if (space < 0) {
            entries.append(groupsText.mid(start));
            break;
        }
        const QString part = groupsText.mid(start, space - start);
        bool ok = false;
        // A failed toInt gives 0, so "x", "0" and the empty part between two spaces are all
        // dropped.
        if (part.toInt(&ok) > 0 && ok && !entries.contains(part)) entries.append(part);
        start = space + 1;
    }
    if (entries.isEmpty()) entries.append(LoadResString(IdsNoGroups));
    return entries;
}

bool CAddToGroupDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (auto* list = GetDlgItemAs<CComboBox>(IdcGroupList)) {
        list->ResetContent();
        for (const QString& entry : GroupEntries(m_groupsText))
            list->AddString(entry);
        list->SetCurSel(0);
    }
    return true;
}

void CAddToGroupDlg::OnOK()
{
    auto* list = GetDlgItemAs<CComboBox>(IdcGroupList);
    const int sel = list ? list->GetCurSel() : -1;
    m_strGroup = sel >= 0 ? list->GetLBText(sel) : QString();
    // Without a chosen text the dialog stays open and the focus goes back to the list.
    if (m_strGroup.isEmpty()) {
        PlatformMessageBox(this, LoadResString(IdsSelectGroup), LoadResString(IdsAddToGroupCaption),
                           MB_OK | MB_ICONWARNING);
        if (list) GotoDlgCtrl(list);
        return;
    }
    CDialog::OnOK();
}

int CAddToGroupDlg::Group() const
{
    return m_strGroup.trimmed().toInt();
}
