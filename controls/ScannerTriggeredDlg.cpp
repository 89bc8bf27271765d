/*
 * Keeps at most one popup per rule in a file-wide hash keyed by the rule's address. ShowFiring
 * refills the popup found there or creates and registers a new one, and the destructor takes the
 * entry out again. Fill stores the texts first, so OnInitDialog can write them once the controls
 * exist.
 */
#include "controls/ScannerTriggeredDlg.h"

#include <QFont>
#include <QHash>
#include <QWidget>

#include "core/cache/Alert.h"
#include "core/global/NumberFormat.h"
#include "platform/Resources.h"
#include "protocol/marketinfo/AlertMsgs.h"

using namespace TradeDialogsIds;

namespace {
QHash<const CAlert*, CScannerTriggeredDlg*> g_scannerPopups;
}

CScannerTriggeredDlg::CScannerTriggeredDlg(const CAlert& rule, const CAlert2Msg& msg)
    : CDialog(TemplateId, CWnd::GetMainWnd()), m_rule(&rule)
{
    SetAutoDelete(true);
    Fill(rule, msg);
}

CScannerTriggeredDlg::~CScannerTriggeredDlg()
{
    // A popup whose Create failed was never registered, so the entry is removed only when it
    // points to this very object.
    if (g_scannerPopups.value(m_rule) == this) g_scannerPopups.remove(m_rule);
}

CScannerTriggeredDlg* CScannerTriggeredDlg::OpenPopup(const CAlert* rule)
{
    return g_scannerPopups.value(rule);
}

void CScannerTriggeredDlg::ShowFiring(CAlert& rule, const CAlert2Msg& msg)
{
    if (CScannerTriggeredDlg* open = OpenPopup(&rule)) {
        open->Fill(rule, msg);
        open->ShowWindow(SW_SHOWNOACTIVATE);
        return;
    }
    auto* popup = new CScannerTriggeredDlg(rule, msg);
    if (!popup->Create(TemplateId, CWnd::GetMainWnd())) {
        delete popup;
        return;
    }
    if (QWidget* w = popup->GetWidget()) w->setAttribute(Qt::WA_ShowWithoutActivating);
    popup->ShowWindow(SW_SHOWNOACTIVATE);
    // Registered after Create has succeeded, so OpenPopup never returns a popup without a window.
    g_scannerPopups.insert(&rule, popup);
}

void CScannerTriggeredDlg::Fill(const CAlert& rule, const CAlert2Msg& msg)
{
    m_caption = msg.m_Symbol + QStringLiteral(" - ") + rule.m_comment;
    m_price = NumberFormat().FormatPriceDefault(msg.m_NewHigh ? msg.m_HighPrice : msg.m_LowPrice);
    m_change = NumberFormat().FormatPriceDefault(msg.m_Change);
    // The constructor calls Fill before there is a window; the stored texts then wait for
    // OnInitDialog.
    if (!IsCreated()) return;
    SetWindowText(m_caption);
    SetDlgItemText(int(IdcAlertValue1), m_price);
    SetDlgItemText(int(IdcAlertValue2), m_change);
}

bool CScannerTriggeredDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (UINT id : {IdcAlertValue1, IdcAlertValue2})
        if (CWnd* value = GetDlgItem(int(id)); value && value->GetWidget()) {
            QFont bold = value->GetWidget()->font();
            bold.setBold(true);
            value->GetWidget()->setFont(bold);
        }
    SetDlgItemText(int(IdcAlertLabel1), LoadResString(IdsAlertLastPrice));
    SetDlgItemText(int(IdcAlertLabel2), LoadResString(IdsAlertChange));
    // A firing has two values to show, so the template's third label and value are hidden.
    for (UINT id : {IdcAlertLabel3, IdcAlertValue3})
        if (CWnd* row = GetDlgItem(int(id))) row->ShowWindow(SW_HIDE);
    SetWindowText(m_caption);
    SetDlgItemText(int(IdcAlertValue1), m_price);
    SetDlgItemText(int(IdcAlertValue2), m_change);
    return false;
}
