/*
 * Shows the automation server's state in a modal dialog: pending events and live clients for each
 * handler class, and receivers for each registration key. The counts are read from the server's
 * workers into m_queue and m_objects, from which WriteNumbers fills the controls. Refresh rereads
 * everything, lists included, while the timer rereads only m_queue. The timer starts in
 * OnInitDialog and is stopped by OnOK and OnCancel alike.
 */
#include "automation/AxInfoDlg.h"

#include <algorithm>

#include "app/frames/ModalDialog.h"
#include "app/shell/BaseApp.h"
#include "app/shell/MainFrame.h"
#include "automation/AxRegTable.h"
#include "automation/AxServer.h"
#include "platform/ResourceIds.h"
#include "platformgui/ListBox.h"

using namespace AxIds;

namespace {
constexpr int axInfoQuoteMsgType = 13;
// Indexed by Row, like axInfoObjectIds and RowClasses, so all three must keep the enum's order:
// row 1 is Order, with IdcAxInfoOrderQueue, IdcAxInfoOrderObjects and the class JUXEvents.
constexpr UINT axInfoQueueIds[CAxInfoDlg::RowCount] = {IdcAxInfoBookQueue, IdcAxInfoOrderQueue,
                                                       IdcAxInfoPositionQueue, IdcAxInfoQuoteQueue,
                                                       IdcAxInfoGenericQueue};
constexpr UINT axInfoObjectIds[CAxInfoDlg::RowCount] = {IdcAxInfoBookObjects, IdcAxInfoOrderObjects,
                                                        IdcAxInfoPositionObjects, IdcAxInfoQuoteObjects,
                                                        IdcAxInfoGenericObjects};
} // namespace

const char* const CAxInfoDlg::RowClasses[RowCount] = {"JUXBook", "JUXEvents", "JUXPosition", "JUXQuote",
                                                      "JUXAcctMaint"};

CAxInfoDlg::CAxInfoDlg(CAxServer& server, CWnd* pParent) : CDialog(TemplateId, pParent), m_server(server)
{
    MapCommand(IdcAxInfoRefresh, [this] { Refresh(); });
}

void CAxInfoDlg::Run(CAxServer& server)
{
    CMainFrame* frame = TheApp() ? TheApp()->GetMainFrame() : nullptr;
    CAxInfoDlg dlg(server, frame);
    dlg.ReadLiveCounts();
    DoModalDialog(dlg, true);
}

void CAxInfoDlg::RegistrationLines(const CAxRegTable& table, QStringList& quoteLines, QStringList& bookLines)
{
    quoteLines.clear();
    bookLines.clear();
    const auto& keys = table.Keys();
    QStringList sorted = keys.keys();
    // Sorting gives the lines the same order at every refresh, whatever order the table yields its
    // keys in.
    std::sort(sorted.begin(), sorted.end());
    for (const QString& key : sorted) {
        const QList<CAxRegEntry*>& chain = keys.value(key);
        if (chain.isEmpty()) continue;
        // Receivers are summed over all entries of the key: two entries with 2 and 1 receivers
        // under the key X give the line "X (3)". The last entry alone decides which list the line
        // goes to.
        int receivers = 0;
        for (const CAxRegEntry* entry : chain)
            receivers += int(entry->receivers.size());
        const QString line = QStringLiteral("%1 (%2)").arg(key).arg(receivers);
        (chain.last()->msgType == axInfoQuoteMsgType ? quoteLines : bookLines).append(line);
    }
}

void CAxInfoDlg::ReadLiveCounts()
{
    for (int row = 0; row < RowCount; ++row)
        m_objects[row] = m_server.Workers().LiveClientCount(RowClasses[row]);
}

void CAxInfoDlg::ReadPendingCounts()
{
    for (int row = 0; row < RowCount; ++row)
        m_queue[row] = m_server.Workers().PendingEventCount(RowClasses[row]);
}

void CAxInfoDlg::WriteNumbers()
{
    for (int row = 0; row < RowCount; ++row) {
        SetDlgItemText(axInfoQueueIds[row], QString::number(m_queue[row]));
        SetDlgItemText(axInfoObjectIds[row], QString::number(m_objects[row]));
    }
}

void CAxInfoDlg::Refresh()
{
    QStringList quoteLines, bookLines;
    RegistrationLines(m_server.RegTable(), quoteLines, bookLines);
    auto fill = [this](UINT id, const QStringList& lines) {
        CListBox* list = GetDlgItemAs<CListBox>(id);
        if (!list) return;
        // Lines are appended below, so without this a second refresh would show every key twice.
        list->ResetContent();
        for (const QString& line : lines)
            list->AddString(line);
    };
    fill(IdcAxInfoQuoteRegList, quoteLines);
    fill(IdcAxInfoBookRegList, bookLines);
    ReadLiveCounts();
    ReadPendingCounts();
    WriteNumbers();
}

bool CAxInfoDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    ReadPendingCounts();
    SetTimer(TimerId, TimerPeriod);
    Refresh();
    GotoDlgCtrl(GetDlgItem(IDOK));
    // False says that the focus has been placed already, so the dialog does not move it off the OK
    // button.
    return false;
}

void CAxInfoDlg::OnTimer(UINT_PTR nIDEvent)
{
    // Timers other than the dialog's own are left to the base class.
    if (nIDEvent != TimerId) return CDialog::OnTimer(nIDEvent);
    ReadPendingCounts();
    WriteNumbers();
}

void CAxInfoDlg::OnOK()
{
    KillTimer(TimerId);
    CDialog::OnOK();
}

void CAxInfoDlg::OnCancel()
{
    KillTimer(TimerId);
    CDialog::OnCancel();
}
