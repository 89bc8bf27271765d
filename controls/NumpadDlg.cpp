/*
 * Binds the shared edit field to a price or a quantity control at construction, then enables only
 * the keys that suit that choice when the dialog opens.
 */
#include "controls/NumpadDlg.h"

using namespace TradeDialogsIds;

CNumpadDlg::CNumpadDlg(int left, int top, int right, int bottom, bool decimal, CWnd* pParent)
    : CPadDlg(TemplateId, IdcNumpadEdit, left, top, right, bottom, pParent), m_bDecimal(decimal)
{
    if (decimal)
        m_price.SubclassDlgItem(IdcNumpadEdit, this);
    else
        m_qty.SubclassDlgItem(IdcNumpadEdit, this);
    MapAppendKey(IdcPad00, QStringLiteral("00"), true);
    MapAppendKey(IdcPad000, QStringLiteral("000"), true);
    // With 15 shown the key gives "15."; with 1.5 shown it changes nothing.
    MapCommand(IdcPadDot, [this] {
        if (!EditText().contains(QLatin1Char('.'))) SetEditText(EditText() + QLatin1Char('.'));
    });
}

bool CNumpadDlg::OnInitDialog()
{
    CPadDlg::OnInitDialog();
    if (CWnd* dot = GetDlgItem(IdcPadDot)) dot->EnableWindow(m_bDecimal);
    for (UINT id : {UINT(IdcPad00), UINT(IdcPad000)})
        if (CWnd* key = GetDlgItem(id)) key->EnableWindow(!m_bDecimal);
    return true;
}
