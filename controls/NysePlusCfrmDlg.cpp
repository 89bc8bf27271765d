/*
 * Sets up one dialog template as either a locate form or a rules form, chosen by m_locateForm,
 * which must be set before the dialog opens. OnInitDialog fills empty locate members with defaults
 * and copies them to the fields; OnNotify steps the quantity; OnOK checks the broker and copies
 * the fields back into the members.
 */
#include "controls/NysePlusCfrmDlg.h"

#include <QLocale>

#include "core/global/Global.h"
#include "platform/Resources.h"
#include "platformgui/Button.h"
#include "platformgui/MessageBox.h"
#include "protocol/framework/ProtocolEnums.h"
#include "protocol/orders/OrderMsgs.h"

using namespace OrderDialogsIds;

CNysePlusCfrmDlg::CNysePlusCfrmDlg(const COrderMsg& order, CWnd* pParent)
    : COrderWarningDlg(TemplateId, pParent), m_order(order)
{
    m_broker.SubclassDlgItem(IdcAttrLocateBroker, this);
    m_qty.SubclassDlgItem(IdcAttrLocateQty, this);
    m_time.SubclassDlgItem(IdcAttrLocateTime, this);
    m_qtySpin.SubclassDlgItem(IdcAttrLocateQtySpin, this);
}

QString CNysePlusCfrmDlg::OrderText(const COrderMsg& order)
{
    return OrderHead(order) + QLatin1Char(' ') + PriceText(order) + QLatin1Char(' ') + order.m_Acct +
           QLatin1Char(' ') + order.m_Dest;
}

bool CNysePlusCfrmDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    InitWarning(OrderText(m_order), Icon::Warning);
    m_qtySpin.SetRange32(0, 32767);
    // Starting mid-range leaves the arrows room in both directions; the quantity itself is stepped
    // in OnNotify.
    m_qtySpin.SetPos32(16383);
    m_qty.SetStep(100);
    m_qty.SetMin(0);
    SetDlgItemText(IdcAttrLocateBrokerLabel, LoadResString(IdsLocateBrokerLabel));
    SetDlgItemText(IdcAttrLocateQtyLabel, LoadResString(IdsLocateQtyLabel));
    SetDlgItemText(IdcAttrLocateTimeLabel, LoadResString(IdsLocateTimeLabel));
    if (m_locateForm) {
        m_broker.ResetContent();
        m_broker.AddString(m_defLocateBroker);
        SetWindowText(LoadResString(IdsLocatedCaption));
        SetDlgItemText(IdcWarnHeader, LoadResString(IdsLocatedHeader));
        SetDlgItemText(IdcNyseFirstChoice, LoadResString(IdsLocatedFirstChoice));
        SetDlgItemText(IDOK, LoadResString(IdsSendWithInfo));
        // Enter now cancels by default, so sending takes a deliberate choice.
        SetDefID(IDCANCEL);
    } else {
        if (CWnd* label = GetDlgItem(IdcAttrLocateBrokerLabel)) label->ShowWindow(SW_HIDE);
        m_broker.ShowWindow(SW_HIDE);
        // Without the Create reason neither the choice nor OK is available, which leaves only
        // cancelling.
        if (!m_order.HasReason(MsgReasons::Create)) {
            if (CWnd* choice = GetDlgItem(IdcNyseFirstChoice)) choice->EnableWindow(false);
            if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(false);
            SetDefID(IDCANCEL);
        }
    }
    // Values the caller has set are kept; defaults fill only an empty broker and a zero time.
    if (m_locateBroker.isEmpty()) m_locateBroker = m_defLocateBroker;
    if (m_locateTime == 0) m_locateTime = m_serverTime ? m_serverTime : Global().GetServerTime();
    m_broker.SetWindowText(m_locateBroker);
    m_qty.SetWindowText(QString::number(m_locateQty));
    if (m_time.IsCreated()) {
        m_time.SetFormat(QStringLiteral("HH:mm:ss"));
        m_time.SetTime(QDateTime::fromSecsSinceEpoch(m_locateTime));
    }
    if (m_locateForm || !m_order.HasReason(MsgReasons::Create)) {
        GotoDlgCtrl(GetDlgItem(m_locateForm ? int(IdcAttrLocateBroker) : int(IDCANCEL)));
        // False tells the dialog framework that the focus is already placed; true would let it
        // move the focus to its own first choice.
        return false;
    }
    return true;
}

bool CNysePlusCfrmDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
    if (hdr && hdr->code == UDN_DELTAPOS && hdr->idFrom == IdcAttrLocateQtySpin) {
        m_qty.Step(reinterpret_cast<const NMUPDOWN*>(lParam)->iDelta, 100, 100);
        if (pResult) *pResult = 0;
        return true;
    }
    return CDialog::OnNotify(wParam, lParam, pResult);
}

void CNysePlusCfrmDlg::OnOK()
{
    // OnOK can be reached without a click on the button, so the disabled state is checked here as
    // well.
    if (CWnd* ok = GetDlgItem(IDOK); ok && !ok->IsWindowEnabled()) return;
    const CEdit* field = m_broker.GetEditWnd();
    const QString broker = (field ? field->GetWindowText() : m_broker.GetWindowText()).trimmed();
    // Trimming makes a broker of blanks count as empty. The rules form hides this field and
    // accepts it empty.
    if (m_locateForm && broker.isEmpty()) {
        ShowMessageBox(this, LoadResString(IdsEnterLocateBroker), LoadResString(IdsInvalidLocateBroker),
                       MB_OK | MB_ICONWARNING);
        GotoDlgCtrl(&m_broker);
        return;
    }
    // The members change only after the check, so a refused OK leaves them as they were.
    m_locateBroker = broker;
    m_locateQty = CQtyEdit::ParseUserQty(m_qty.GetWindowText());
    if (m_time.IsCreated()) m_locateTime = m_time.GetTime().toSecsSinceEpoch();
    EndDialog(IDOK);
}
