/*
 * Lets the user pair a letter with a destination. OnInitDialog fills both lists and selects the
 * preset values, and OnOK checks the pair, asks the opener's two callbacks about clashes and only
 * then stores it in the public members. A refusal keeps the dialog open and those members
 * unchanged.
 */
#include "windows/hotkeys/AddEditDestKeyDlg.h"

#include "core/cache/BaseCache.h"
#include "core/cache/PropDestItemEx.h"
#include "core/global/SharedObjects.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platformgui/ComboBox.h"
#include "platformgui/MessageBox.h"
#include "windows/hotkeys/HotkeysIds.h"

using namespace HotkeysIds;

CAddEditDestKeyDlg::CAddEditDestKeyDlg(CWnd* pParent) : CDialog(TemplateId, pParent) {}

QStringList CAddEditDestKeyDlg::OfferedKeys()
{
    QStringList keys;
    for (const char c : {'A', 'D', 'E', 'F', 'G', 'I', 'J', 'L', 'N', 'O', 'P', 'Q', 'R', 'U', 'V', 'W', 'X', 'Y', 'Z'})
        keys << QString(QChar(c));
    return keys;
}

QStringList CAddEditDestKeyDlg::EquityDestinations()
{
    QStringList dests;
    // The instrument code 'E' picks the equity entries.
    for (const auto& item : GlobalCache().m_destProperties)
        if (item->m_Instrument == 'E' && item->m_Dest != u"*" && item->m_Type != 'A') dests << item->m_Dest;
    return dests;
}

bool CAddEditDestKeyDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(LoadResString(m_bAdding ? IDS_OES_ADD_DEST_KEY : IDS_OES_EDIT_DEST_KEY));
    const struct {
        int id;
        QStringList items;
        // The caller's list of destinations takes precedence; the cache is read only when that
        // list is empty.
        QString current;
    } lists[] = {{IdKey, OfferedKeys(), m_strKey},
                 {IdDestination, m_destinations.isEmpty() ? EquityDestinations() : m_destinations, m_strDestination}};
    for (const auto& list : lists) {
        CComboBox* combo = GetDlgItemAs<CComboBox>(list.id);
        if (!combo) continue;
        combo->ResetContent();
        for (const QString& item : list.items)
            combo->AddString(item);
        // The selection is cleared first, so a preset text that the list does not hold leaves the
        // box without a choice, and OnOK then asks for one.
        combo->SetCurSel(-1);
        for (int i = 0; i < combo->GetCount(); ++i)
            if (combo->GetLBText(i) == list.current) combo->SetCurSel(i);
    }
    return true;
}

void CAddEditDestKeyDlg::Refuse(UINT text, int focusId)
{
    WarnAndFocus(LoadResString(text), LoadResString(IDS_OES_DEST_KEY_CAPTION), focusId);
}

void CAddEditDestKeyDlg::OnOK()
{
    const QString key = GetDlgItemText(IdKey);
    const QString destination = GetDlgItemText(IdDestination);
    // Empty fields are refused before the callbacks run, so those are not asked about an empty
    // text.
    if (key.isEmpty()) return Refuse(IDS_OES_SELECT_KEY, IdKey);
    if (destination.isEmpty()) return Refuse(IDS_OES_SELECT_DESTINATION, IdDestination);
    if (m_keyInList && m_keyInList(key, m_bAdding)) return Refuse(IDS_OES_KEY_ASSIGNED, IdKey);
    if (m_destinationInList && m_destinationInList(destination, m_bAdding))
        return Refuse(IDS_OES_DEST_HAS_KEY, IdDestination);
    m_strKey = key;
    m_strDestination = destination;
    EndDialog(IDOK);
}
