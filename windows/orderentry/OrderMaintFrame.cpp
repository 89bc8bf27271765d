/*
 * Runs the messages of the order maintenance window: it settles which order to show, asks for the
 * account's traders and then for the order record, and hands the replies to the form. The order
 * comes from the open arguments or else from the desktop file, where WriteState saved it.
 * m_recordAfterTraders carries the wish for the record across the wait for the trader reply, and
 * RequestRecord clears it. Keypad digits are caught in TranslateKeyDown and turned into a
 * quantity.
 */
#include "windows/orderentry/OrderMaintFrame.h"

#include <QMainWindow>

#include "app/frames/WindowManager.h"
#include "app/settings/SettingsStore.h"
#include "controls/JuxStatusBar.h"
#include "core/cache/BaseCache.h"
#include "core/cache/WindowHost.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/SettingsFiles.h"
#include "core/global/SharedObjects.h"
#include "core/global/StationRights.h"
#include "platform/IniFile.h"
#include "platform/KeyState.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platform/VirtualKeys.h"
#include "platformgui/MessageBox.h"
#include "platformgui/Sound.h"
#include "protocol/accounts/StationMsgs.h"
#include "protocol/framework/MsgTypes.h"
#include "protocol/records/OrderMaintMsgs.h"
#include "protocol/records/OrderRecordMsgs.h"
#include "windows/orderentry/OrderMaintIds.h"
#include "windows/orderentry/OrderMaintView.h"
#include "controls/OeFormWindow.h"

using namespace OrderMaintIds;

namespace {

QString OmDesktop()
{
    return SettingsFiles().m_desktopFile;
}

} // namespace

COrderMaintFrame::COrderMaintFrame() : COeFormFrame(WindowType, QStringLiteral("OrderMaint-0")) {}

COrderMaintFrame::~COrderMaintFrame() = default;

void COrderMaintFrame::TakeOpenValues(const CWindowOpenArgs& args, bool afterFirstUpdate)
{
    if (afterFirstUpdate) return;
    TakeRecordValues(args);
    // Reopened by the desktop or a layout: the order it showed.
    if (m_pendingRecordId == 0) {
        m_pendingRecordId = Ini::ReadInt(m_strSection, QStringLiteral("RecordId"), 0, OmDesktop());
        // The stored text is cut to 64 characters before it is trimmed, which bounds what a
        // damaged file can put into the account.
        m_account = Ini::ReadString(m_strSection, QStringLiteral("Acct"), {}, OmDesktop()).left(64).trimmed();
        const QByteArray letter =
            Ini::ReadString(m_strSection, QStringLiteral("Instrument"), {}, OmDesktop()).left(1).toLatin1();
        m_instrument = letter.isEmpty() ? 0 : letter[0];
    }
    // Clearing the form also drops the old record, which keeps Send disabled until the new order's
    // record is loaded.
    if (m_view) m_view->ClearForm();
    if (m_statusBar) m_statusBar->SetPaneText(0, QString());
}

void COrderMaintFrame::InitFrame()
{
    SetFrameTitle(OeFormWindow::StationTitle());
    // With id 0, as saved by a window that showed no order, nothing is asked for and the form
    // stays empty.
    if (m_pendingRecordId > 0) RequestTraders(m_account, true);
}

bool COrderMaintFrame::RequestTraders(const QString& account, bool thenRecord)
{
    if (const QStringList* cached = OeFormWindow::CachedStationList(account)) {
        if (m_view) m_view->FillTraders(account, *cached);
        // No trader reply is due in this case, so the record has to be requested here and now.
        if (thenRecord) RequestRecord();
        return false;
    }
    if (!GlobalCache().m_accounts.contains(account)) {
        // Not one of the trader's accounts: nobody to ask for its traders.
        if (thenRecord) RequestRecord();
        return false;
    }
    // The flag is only ever added to here: choosing another account in the form, which passes
    // thenRecord as false, must not drop a record request that is still waiting.
    m_recordAfterTraders = m_recordAfterTraders || thenRecord;
    // Without a connection nothing goes: the record is asked for all the same.
    if (OeFormWindow::RequestStationList(account, ReceiverId())) return true;
    // RequestRecord also takes back the flag set above, so a later trader reply does not ask for
    // the record again.
    if (thenRecord) RequestRecord();
    return false;
}

void COrderMaintFrame::RequestRecord()
{
    m_recordAfterTraders = false;
    COrderRecordRqstMsg request;
    SendRecordRequest(request);
}

bool COrderMaintFrame::SendMaintRequest(COrderMaintRqstMsg& rqst)
{
    return OeFormWindow::SendWithOrigin(*this, ReceiverId(), rqst, false);
}

// A request type arriving here is taken as a refusal of that request, while the reply types carry
// answers. The casts guard against a message whose type number and class disagree.
void COrderMaintFrame::OnRequestReply(CBaseMsg& msg)
{
    if (!m_view) return;
    const QString caption = LoadResString(IdsOmCaption);
    switch (msg.GetType()) {
    case MsgTypes::StationListRplyMsg: {
        auto* reply = dynamic_cast<CStationListRplyMsg*>(&msg);
        if (!reply) break;
        m_view->FillTraders(reply->m_Acct, OeFormWindow::StationNames(*reply));
        // The trader list is filled first, so it is already in place when LoadRecord selects the
        // order's trader.
        if (m_recordAfterTraders) RequestRecord();
        break;
    }
    case MsgTypes::OrderRecordRqstMsg:
        PlatformMessageBox(this, LoadResString(IdsOmRecordRejected), caption, MB_OK | MB_ICONWARNING);
        break;
    case MsgTypes::OrderRecordRplyMsg:
        if (auto* record = dynamic_cast<COrderRecordRplyMsg*>(&msg)) m_view->LoadRecord(*record);
        break;
    case MsgTypes::OrderMaintRqstMsg:
        MessageBeep(MB_ICONWARNING);
        PlatformMessageBox(this, LoadResString(IdsOmMaintRejected), caption, MB_OK | MB_ICONWARNING);
        break;
    case MsgTypes::OrderMaintRplyMsg: {
        auto* reply = dynamic_cast<COrderMaintRplyMsg*>(&msg);
        if (!reply) break;
        const UINT verb = reply->m_Action == 'A'   ? IdsOmVerbAdd
                          : reply->m_Action == 'C' ? IdsOmVerbChange
                          : reply->m_Action == 'D' ? IdsOmVerbDelete
                                                   : 0u;
        // An action other than A, C or D has no verb, and the message is then shown with an empty
        // word in place of %s.
        const QString verbText = verb ? LoadResString(verb) : QString();
        // The reject reasons decide between failure and success; the reply's text is only added to
        // the failure message, cut to 512 characters.
        if (!reply->m_rejectReasons.isEmpty()) {
            MessageBeep(MB_ICONWARNING);
            QString text = LoadResString(IdsOmFailed).replace(QStringLiteral("%s"), verbText);
            if (!reply->m_Text.isEmpty()) text += QLatin1Char('\n') + reply->m_Text.left(512);
            PlatformMessageBox(this, text, caption, MB_OK | MB_ICONWARNING);
        } else if (m_statusBar) {
            m_statusBar->SetPaneText(0, LoadResString(IdsOmSucceeded).replace(QStringLiteral("%s"), verbText));
        }
        break;
    }
    default: break;
    }
}

// ---------------------------------------------------------------------------- keys

bool COrderMaintFrame::TranslateKeyDown(MSG* pMsg)
{
    const CSettingsStore& s = OeFormWindow::Settings();
    CWnd* focus = CWnd::FromHandle(pMsg->hwnd);
    // While Display or Leaves has the focus, keypad digits belong to that field and must not be
    // diverted to Quantity.
    const bool inOtherQty = focus && (focus == &m_view->DisplayField() || focus == &m_view->LeavesField());
    // m_QuickOeQty chooses between two ways of using the keypad: with it the shared handler works
    // on the quantity, the price and the send action; without it the branch further down types
    // plain digits.
    if (s.m_NumPadQty && s.m_QuickOeQty && !inOtherQty) {
        OeFormWindow::CQtyKeyFields fields(
            m_view->QtyField(), [this](const QString& text) { m_view->SetPriceText(text); },
            [this] { m_view->SendChange(); });
        if (OrderEntryWindowOps().HandleKeypadQty(pMsg->message, pMsg->wParam, pMsg->lParam, fields)) return true;
    }
    const WPARAM key = pMsg->wParam;
    if (CycleWindows(key)) return true;
    // Keypad digits type a quantity into the Quantity field.
    if (s.m_NumPadQty && !s.m_QuickOeQty && !inOtherQty && key >= WPARAM(VK_NUMPAD0) && key <= WPARAM(VK_NUMPAD9) &&
        focus != &m_view->QtyField() && m_view->QtyField().IsWindowEnabled()) {
        // The first digit replaces the old quantity and moves the focus. Keypad 5 then 0 gives 50:
        // the second key finds Quantity focused, skips this branch and is typed normally.
        m_view->QtyField().SetWindowText(QString::number(int(key - VK_NUMPAD0)));
        m_view->QtyField().SetFocus();
        m_view->QtyField().SetSel(-1, -1);
        return true;
    }
    return false;
}

// --------------------------------------------------------------------------- state

void COrderMaintFrame::WriteState()
{
    const QString file = OmDesktop();
    Ini::Batch batch(file);
    // The section is settled before the first write, because every key below goes under it.
    m_strSection = FormSection();
    const QString pos = WindowPosText();
    if (!pos.isEmpty()) Ini::WriteString(m_strSection, QStringLiteral("WindowPos"), pos, file);
    const COrderRecordRplyMsg* record = m_view ? m_view->Record() : nullptr;
    // Without a record, 0 and empty texts overwrite the earlier values, so the window does not
    // come back with an order it no longer shows.
    Ini::WriteString(m_strSection, QStringLiteral("RecordId"), QString::number(record ? record->m_RecordId : 0), file);
    Ini::WriteString(m_strSection, QStringLiteral("Acct"), record ? record->m_Acct : QString(), file);
    Ini::WriteString(m_strSection, QStringLiteral("Instrument"),
                     record && record->m_Instrument ? QString(QChar(record->m_Instrument)) : QString(), file);
}

