/*
 * Shows the client connections and the open window frames in one numbered list. The rows are built
 * once, when the dialog opens, and are not updated afterwards.
 */
#include "app/shell/ClientSocketListDlg.h"

#include "app/frames/BaseFrame.h"
#include "core/global/Global.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platformgui/ColumnDefs.h"
#include "platformgui/ListCtrl.h"
#include "protocol/framework/ProtocolEnums.h"
#include "protocol/transport/DataSocket.h"

CClientSocketListDlg::CClientSocketListDlg(const QList<CDataSocket*>& clients, CWnd* pParent)
    : CDialog(TemplateId, pParent), m_clients(clients)
{
}

// The range test keeps the name lookup within the known states; a value outside them is shown as
// Unknown.
QString CClientSocketListDlg::StateName(int state)
{
    if (state < SocketStates::Unknown || state > SocketStates::Disconnecting) state = SocketStates::Unknown;
    return QString::fromUtf16(GetSocketStateName(state));
}

bool CClientSocketListDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    auto* list = GetDlgItemAs<CListCtrl>(IdList);
    // Without the list control the dialog still opens, just with no rows.
    if (!list) return true;
    list->SetExtendedStyle(list->GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    // The widths 1, 5 and 2 add up to the 8 divisions passed to SetUp.
    static constexpr CColumnDef columns[] = {{0, 0, 1, 0, LVCFMT_LEFT, false, "#"},
                                             {1, IDS_CLIENTS_APP, 5, 0, LVCFMT_LEFT, true},
                                             {2, IDS_CLIENTS_STATE, 2}};
    ColumnSetup::SetUp(*list, columns, {.divisions = 8});
    list->DeleteAllItems();
    // The count runs on across both loops: two clients and three frames are numbered 1 to 5.
    int number = 0;
    auto add = [&](const QString& app, const QString& state) {
        const int row = list->InsertItem(list->GetItemCount(), QString::number(++number));
        list->SetItemText(row, 1, app);
        list->SetItemText(row, 2, state);
    };
    for (CDataSocket* client : m_clients)
        add(CGlobal::GetWindowTypeName(client->m_peerProcessType), StateName(client->m_state));
    // Frames have no socket state, so they all carry this fixed text in the state column.
    const QString frame = LoadResString(IDS_CLIENTS_FRAME);
    for (CBaseFrame* window : Global().m_allFrames)
        add(CGlobal::GetWindowTypeName(window->m_nWindowType), frame);
    return true;
}
