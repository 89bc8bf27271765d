#include "app/shell/ServerInfoDlg.h"

#include <QFrame>

#include "core/global/Global.h"
#include "platformgui/ListBox.h"

namespace {
void SunkenInfoField(CWnd* control)
{
    if (auto* frame = control ? qobject_cast<QFrame*>(control->GetWidget()) : nullptr)
        frame->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
}
} // namespace

CServerInfoDlg::CServerInfoDlg(CWnd* pParent) : CDialog(TemplateId, pParent)
{
}

QString CServerInfoDlg::QuoteServerLine(const SOCKETINFO& entry)
{
    if (entry.redirectPort != 0) return QStringLiteral("%1:%2").arg(entry.redirectHost).arg(entry.redirectPort);
    return QStringLiteral("%1:%2").arg(entry.host).arg(entry.port);
}

bool CServerInfoDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    const CGlobal& g = Global();
    SetDlgItemText(IdTrader, g.GetTraderId());
    SetDlgItemText(IdDataServer, QStringLiteral("%1:%2").arg(g.m_dataServer.host).arg(uint(g.m_dataServer.port)));
    if (auto* list = GetDlgItemAs<CListBox>(IdQuoteServers)) {
        for (const SOCKETINFO& entry : g.m_quoteServers)
            list->AddString(QuoteServerLine(entry));
    }
    SunkenInfoField(GetDlgItem(IdTrader));
    SunkenInfoField(GetDlgItem(IdDataServer));
    return true;
}
