/*
 * Edits one pair of maker and route: the caller sets the members, OnInitDialog shows them, and an
 * accepted OK writes the two texts back for the caller to read. Both lists are built from the
 * cached destinations of one instrument. The id found at opening is kept aside so that OnOK can
 * tell an untouched row from a clash with another one.
 */
#include "windows/hotkeys/AddEditRouteDlg.h"

#include "core/cache/BaseCache.h"
#include "core/cache/PropDestItemEx.h"
#include "core/global/SharedObjects.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platformgui/ComboBox.h"
#include "platformgui/MessageBox.h"
#include "windows/hotkeys/CustomRoutingDlg.h"
#include "windows/hotkeys/HotkeysIds.h"

using namespace HotkeysIds;

CAddEditRouteDlg::CAddEditRouteDlg(CCustomRoutingDlg* pRouting, CWnd* pParent)
    : CDialog(TemplateId, pParent), m_pRouting(pRouting)
{
}

QStringList CAddEditRouteDlg::InstrumentDestinations(char instrument)
{
    QStringList dests;
    for (const auto& item : GlobalCache().m_destProperties)
        if (item->m_Instrument == instrument && item->m_Dest != u"*" && item->m_Type != 'A') dests << item->m_Dest;
    return dests;
}

bool CAddEditRouteDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_strOpenedMMID = m_strMMID;
    SetWindowText(LoadResString(m_bAdding ? IDS_OES_ADD_ROUTE : IDS_OES_EDIT_ROUTE));
    CComboBox* maker = GetDlgItemAs<CComboBox>(IdMaker);
    CComboBox* route = GetDlgItemAs<CComboBox>(IdRoute);
    if (!maker || !route) return true;
    maker->ResetContent();
    route->ResetContent();
    for (const QString& dest : InstrumentDestinations(m_cInstrument)) {
        maker->AddString(dest);
        route->AddString(dest);
    }
    // The groups and "Default" follow the sorted destinations.
    maker->InsertString(-1, LoadResString(IDS_OES_OTHER_LISTED));
    maker->InsertString(-1, LoadResString(IDS_OES_OTHER_OTC));
    // Set as text and not by index, so a typed id that is not in the list is shown too.
    maker->SetWindowText(m_strMMID);
    route->InsertString(-1, LoadResString(IDS_OES_DEFAULT));
    // The route is matched by its exact text; a stored route that the list lacks leaves nothing
    // selected.
    route->SetCurSel(-1);
    for (int i = 0; i < route->GetCount(); ++i)
        if (route->GetLBText(i) == m_strRoute) route->SetCurSel(i);
    return true;
}

void CAddEditRouteDlg::Refuse(UINT text, int focusId)
{
    WarnAndFocus(LoadResString(text), LoadResString(IDS_OES_ROUTE_CAPTION), focusId);
}

void CAddEditRouteDlg::OnOK()
{
    const QString mmid = GetDlgItemText(IdMaker);
    const QString route = GetDlgItemText(IdRoute);
    if (mmid.isEmpty()) return Refuse(IDS_OES_SELECT_MAKER, IdMaker);
    if (route.isEmpty()) return Refuse(IDS_OES_SELECT_ROUTE, IdRoute);
    // An edited row is itself in the table: leaving "ABCD" as it was skips the lookup, while
    // changing it to "EFGH" is checked, as is any added id.
    const bool unchanged = !m_bAdding && mmid == m_strOpenedMMID;
    if (!unchanged && m_pRouting && m_pRouting->HasMaker(mmid)) return Refuse(IDS_OES_MAKER_HAS_ROUTE, IdMaker);
    m_strMMID = mmid;
    m_strRoute = route;
    EndDialog(IDOK);
}
