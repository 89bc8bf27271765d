/*
 * Takes the trader, the password and the replace option from the caller's members, lets the user
 * edit them and writes them back only when OnLogin accepts them. A trader given beforehand is
 * fixed, and just the password is then asked for.
 */
#include "app/session/LoginDlg.h"

#include "app/session/EntryRefusal.h"
#include "core/global/Global.h"
#include "core/session/SessionTexts.h"
#include "platform/ResFormat.h"
#include "platform/ResourceBundle.h"
#include "platform/ResourceIds.h"
#include "platformgui/Button.h"
#include "platformgui/Edit.h"
#include "platformgui/ResImages.h"
#include "platformgui/Static.h"

CLoginDlg::CLoginDlg(CWnd* pParent) : CDialog(TemplateId, pParent)
{
    MapCommand(IdLogin, [this] { OnLogin(); });
}

bool CLoginDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(SessionFormat(IDS_LOGIN_CAPTION_FMT, Global().m_productTitle));
    if (auto* picture = GetDlgItemAs<CStatic>(IdPicture))
        picture->SetBitmap(LoadResPixmap(ResTypes::Bitmap, PictureId));
    SetDlgItemText(IdTrader, m_strTrader);
    SetDlgItemText(IdPassword, m_strPassword);
    CheckDlgButton(IdReplace, m_bReplace ? 1 : 0);
    auto* trader = GetDlgItemAs<CEdit>(IdTrader);
    // A name of blanks alone counts as none, so the field stays editable and gets the focus.
    if (m_strTrader.trimmed().isEmpty()) {
        if (trader) trader->SetReadOnly(false);
        GotoDlgCtrl(trader);
    } else {
        if (trader) trader->SetReadOnly(true);
        GotoDlgCtrl(GetDlgItem(IdPassword));
    }
    // False because the focus has been placed above; true would let the dialog choose its first
    // control.
    return false;
}

void CLoginDlg::OnLogin()
{
    // Both entries are trimmed before the check, so blanks alone count as empty, and " abc " is
    // handed on as "abc".
    const QString trader = GetDlgItemText(IdTrader).trimmed();
    const QString password = GetDlgItemText(IdPassword).trimmed();
    int field = 0;
    const int problem = CGlobal::CheckLoginEntries(trader, password, field);
    if (SessionEntry::Refused(*this, problem, IDS_LOGIN_CAPTION, field == 0 ? IdTrader : IdPassword)) return;
    m_strTrader = trader;
    m_strPassword = password;
    m_bReplace = IsDlgButtonChecked(IdReplace) != 0;
    EndDialog(IDOK);
}
