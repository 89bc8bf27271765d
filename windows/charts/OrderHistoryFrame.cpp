#include "windows/charts/OrderHistoryFrame.h"

#include <QAbstractScrollArea>
#include <QDate>

#include "app/frames/WindowManager.h"
#include "core/cache/BaseCache.h"
#include "core/cache/WindowHost.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/SettingsFiles.h"
#include "core/global/SharedObjects.h"
#include "core/global/StationRights.h"
#include "platform/IniFile.h"
#include "platform/KeyState.h"
#include "platform/MessageIds.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platform/VirtualKeys.h"
#include "platformgui/Clipboard.h"
#include "platformgui/ListCtrl.h"
#include "platformgui/Menu.h"
#include "platformgui/MessageBox.h"
#include "protocol/framework/MsgTypes.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/orders/TradeUpdateMsgs.h"
#include "protocol/records/BasketMsgs.h"
#include "protocol/session/SessionMsgs.h"
#include "windows/charts/ChartsIds.h"
#include "windows/charts/RightDrag.h"

using namespace ChartsIds;

namespace {

QString StationName()
{
    const CJxCmdLineInfo& cmd = StationRights().m_cmdInfo;
    return cmd.m_bMgr && !cmd.m_strOriginPid.isEmpty() ? cmd.m_strOriginPid : cmd.m_strPid;
}

int OpenHistoryWindows(const COrderHistoryFrame* self)
{
    int n = 0;
    if (CWindowManager* manager = CWindowManager::Get())
        manager->ForEachFrame([&](CBaseFrame* frame) {
            if (frame != self && frame->WindowType() == COrderHistoryFrame::WindowType) ++n;
        });
    return n;
}

} // namespace

COrderHistoryFrame::COrderHistoryFrame()
{
    m_nWindowType = WindowType;
    m_firstOfType = OpenHistoryWindows(this) == 0;
}

COrderHistoryFrame::~COrderHistoryFrame()
{
    if (m_registered) Register(false);
}

QString COrderHistoryFrame::SectionFile() const
{
    return SettingsFiles().m_desktopFile;
}

QList<int> COrderHistoryFrame::UpdateTypes(char instrument)
{
    switch (instrument) {
    case 'B': return {MsgTypes::BulletOrderUpdateMsg};
    case 'F': return {MsgTypes::FuturesOrderUpdateMsg, MsgTypes::FuturesTradeUpdateMsg};
    case 'O': return {MsgTypes::OptionsOrderUpdateMsg, MsgTypes::OptionsTradeUpdateMsg};
    case 'X': return {MsgTypes::ForexOrderUpdateMsg, MsgTypes::ForexTradeUpdateMsg};
    default: return {MsgTypes::OrderUpdateMsg, MsgTypes::TradeUpdateMsg};
    }
}

void COrderHistoryFrame::TakeOpenValues(const CWindowOpenArgs& args, bool afterFirstUpdate)
{
    if (afterFirstUpdate) return;
    m_orderRecordId = args.values.value(0);
    m_basketRecordId = args.values.value(1);
    m_instrument = char(args.values.value(2));
}

// Before the window is shown: the bars of "ControlBars" (missing numbers count as 0), or without it
// the older keys with no menu bar by default.
void COrderHistoryFrame::ReadBars()
{
    const QString file = SectionFile();
    const QString bars = Ini::ReadString(m_strSection, QStringLiteral("ControlBars"), {}, file).left(80);
    if (!bars.trimmed().isEmpty()) {
        const QStringList parts = bars.split(u',');
        const auto at = [&](int i) { return i < parts.size() && parts[i].trimmed().toInt() != 0; };
        m_bShowTitleBar = at(0);
        m_bShowMenuBar = at(1);
        m_bShowStatusBar = at(3);
        return;
    }
    m_bShowTitleBar = Ini::ReadInt(m_strSection, QStringLiteral("ShowTitle"), 1, file) != 0;
    m_bShowMenuBar = Ini::ReadInt(m_strSection, QStringLiteral("ShowMenu"), 0, file) != 0;
    m_bShowStatusBar = Ini::ReadInt(m_strSection, QStringLiteral("ShowStatus"), 0, file) != 0;
}

int COrderHistoryFrame::OnCreate()
{
    if (CBaseFrame::OnCreate() == -1) return -1;
    ReadBars();
    m_list = new CListCtrl;
    m_list->SetAutoDelete(true);
    if (!m_list->Create(QString(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS, QRect(), this,
                        IDW_PANE_FIRST))
        return -1;
    m_list->SetExtendedStyle(LVS_EX_FULLROWSELECT);
    SetClient(m_list);
    const QString file = SectionFile();
    m_timeWidth = std::clamp(Ini::ReadInt(m_strSection, QStringLiteral("TimeWidth"), 150, file), 20, 2000);
    m_msgWidth = std::clamp(Ini::ReadInt(m_strSection, QStringLiteral("MsgWidth"), 400, file), 20, 4000);
    m_list->InsertColumn(0, LoadResString(IdsOhColTime), LVCFMT_LEFT, m_timeWidth);
    m_list->InsertColumn(1, LoadResString(IdsOhColMessage), LVCFMT_LEFT, m_msgWidth);
    m_rows.SetNewestFirst(Ini::ReadInt(m_strSection, QStringLiteral("Sort"), 1, file) != 0);
    if (m_bShowMenuBar) ToggleMenuBar();
    if (!m_bShowTitleBar) ModifyStyle(WS_CAPTION, 0);
    MapCommand(IdcOhCopy, [this] { SetClipboardText(CopyText()); });
    MapCommand(IdcOhSelectAll, [this] {
        for (int i = 0; i < m_list->GetItemCount(); ++i)
            m_list->SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
    });
    MapCommand(IdcOhMenuBar, [this] { ToggleMenuBar(); });
    MapUpdateCommandUI(IdcOhMenuBar, [this](CCmdUI* ui) { ui->SetCheck(GetMenu() ? 1 : 0); });
    MapCommand(ID_SWITCH_TO_FOCUS_WINDOW, [this] {
        if (CWindowManager* manager = CWindowManager::Get()) manager->SwitchToFocusWindow(nullptr, this, QString());
    });
    // Without its caption the window is moved by a right-button drag; a right click opens the list's menu.
    if (QAbstractScrollArea* area = m_list->GetScrollArea())
        m_drag = new CRightDrag(*this, *area->viewport(), [this](QPoint at) { ShowListMenu(at); });
    // The size always comes from the section; its place only for the first of these windows.
    int v[4];
    if (ReadWindowPosNumbers(file, v) && v[2] > v[0] && v[3] > v[1]) {
        const QPoint topLeft(v[0], v[1]);
        PlaceWindowAt(QSize(v[2] - v[0], v[3] - v[1]), m_firstOfType ? &topLeft : nullptr);
        if (!m_firstOfType) PlaceByCascade();
    } else {
        PlaceWindowAt(QSize(560, 300), nullptr);
        PlaceByCascade();
    }
    return 0;
}

void COrderHistoryFrame::InitFrame()
{
    SetFrameTitle(StationName());
    if (m_list) m_list->SetFocus();
    Register(true);
    if (m_orderRecordId > 0 || m_basketRecordId > 0) RequestHistory();
}

void COrderHistoryFrame::ToggleMenuBar()
{
    if (GetMenu()) {
        SetMenu(nullptr);
        return;
    }
    auto menu = std::make_unique<CMenu>();
    if (menu->LoadMenu(IdrOhMenu)) SetMenu(menu.get());
}

void COrderHistoryFrame::ShowListMenu(QPoint at)
{
    CMenu bar;
    CMenu* menu = nullptr;
    if (!bar.LoadMenu(IdrOhListMenu) || !(menu = bar.GetSubMenu(0))) return;
    menu->TrackPopupMenu(TPM_LEFTBUTTON, at.x(), at.y(), this);
}

bool COrderHistoryFrame::PreTranslateMessage(MSG* pMsg)
{
    if (TranslateWindowKeys(pMsg)) return true;
    if (pMsg->message == WM_KEYDOWN && Keys::IsKeyDown(VK_CONTROL)) {
        if (pMsg->wParam == 'C') {
            SetClipboardText(CopyText());
            return true;
        }
        if (pMsg->wParam == 'A') {
            SendMessage(WM_COMMAND, IdcOhSelectAll, 0);
            return true;
        }
    }
    return CBaseFrame::PreTranslateMessage(pMsg);
}

// ------------------------------------------------------------------------------- server data

void COrderHistoryFrame::Register(bool registering)
{
    CWindowManager* manager = CWindowManager::Get();
    if (!manager) return;
    m_registered = registering;
    CRegisterMsg updates;
    updates.m_Registering = registering ? 1 : 0;
    updates.AddMsgType(int(MsgTypes::LogMsg));
    for (int type : UpdateTypes(m_instrument))
        updates.AddMsgType(type);
    for (const auto& [id, item] : std::as_const(GlobalCache().m_accounts))
        if (!id.isEmpty()) updates.AddObject(id);
    if (!updates.m_RegisterObject.isEmpty()) manager->SendRegisterRequest(updates, this);
    CRegisterMsg baskets;
    baskets.m_Registering = registering ? 1 : 0;
    baskets.AddMsgType(int(MsgTypes::BasketUpdateMsg));
    baskets.AddObject(StationName());
    manager->SendRegisterRequest(baskets, this);
}

void COrderHistoryFrame::RequestHistory()
{
    CLogListRqstMsg request;
    request.m_Instrument = m_instrument == 'E' ? 0 : m_instrument;
    request.m_Station = StationName();
    request.m_Date = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    request.m_OrderRecordId = m_orderRecordId;
    request.m_BasketRecordId = m_basketRecordId;
    request.m_SourceThreadId = ReceiverId();
    OrderEntryWindowOps().SendToServer(request);
}

void COrderHistoryFrame::OnRequestReply(CBaseMsg& msg)
{
    auto* reply = dynamic_cast<CLogListRplyMsg*>(&msg);
    if (msg.GetType() == MsgTypes::LogListRqstMsg || (reply && !msg.m_rejectReasons.isEmpty())) {
        ShowMessageBox(this, LoadResString(IdsOhRejected), LoadResString(IdsOhCaption), MB_OK | MB_ICONWARNING);
        return;
    }
    if (reply) LoadReply(*reply);
}

void COrderHistoryFrame::LoadReply(CLogListRplyMsg& reply)
{
    m_rows.Clear();
    for (CLogItem* item = reply.GetFirstItem(); item; item = reply.GetNextItem())
        if (!item->m_LogMsg.isEmpty()) m_rows.Add(*item);
    m_rows.Sort(m_rows.NewestFirst());
    ShowRows();
}

void COrderHistoryFrame::OnServerMessage(CBaseMsg& msg, void*)
{
    AddLogEvent(msg);
}

void COrderHistoryFrame::AddLogEvent(CBaseMsg& msg)
{
    const auto mine = [this](qint32 order, qint32 basket) {
        return (m_orderRecordId > 0 && order == m_orderRecordId) ||
               (m_basketRecordId > 0 && basket == m_basketRecordId);
    };
    CLogItem item;
    if (auto* u = dynamic_cast<COrderUpdateMsg*>(&msg)) {
        if (u->m_LogMsg.isEmpty() || !mine(u->m_RecordId, u->m_BasketRecordId)) return;
        item.m_Acct = u->m_Acct;
        item.m_Time = u->m_UpdateTime;
        item.m_LogMsg = u->m_LogMsg;
        item.m_RecordId = u->m_RecordId;
        item.m_OrderRecordId = u->m_RecordId;
        item.m_BasketRecordId = u->m_BasketRecordId;
    } else if (auto* t = dynamic_cast<CTradeUpdateMsg*>(&msg)) {
        if (t->m_LogMsg.isEmpty() || !mine(t->m_OrderRecordId, t->m_BasketRecordId)) return;
        item.m_Acct = t->m_Acct;
        item.m_Time = t->m_TradeTime;
        item.m_LogMsg = t->m_LogMsg;
        item.m_RecordId = t->m_RecordId;
        item.m_OrderRecordId = t->m_OrderRecordId;
        item.m_BasketRecordId = t->m_BasketRecordId;
    } else if (auto* l = dynamic_cast<CLogMsg*>(&msg)) {
        if (l->m_LogMsg.isEmpty() || !mine(l->m_OrderRecordId, l->m_BasketRecordId)) return;
        item.m_Acct = l->m_Acct;
        item.m_Time = l->m_Time;
        item.m_LogMsg = l->m_LogMsg;
        item.m_RecordId = l->m_RecordId;
        item.m_OrderRecordId = l->m_OrderRecordId;
        item.m_BasketRecordId = l->m_BasketRecordId;
    } else if (auto* b = dynamic_cast<CBasketUpdateMsg*>(&msg)) {
        if (b->m_LogMsg.isEmpty() || m_basketRecordId <= 0 || b->m_RecordId != m_basketRecordId) return;
        item.m_Time = b->m_Time;
        item.m_LogMsg = b->m_LogMsg;
        item.m_RecordId = b->m_RecordId;
        item.m_BasketRecordId = b->m_RecordId;
    } else {
        return;
    }
    AddLogItem(item);
}

void COrderHistoryFrame::AddLogItem(const CLogItem& item)
{
    if (!m_list) return;
    const bool followEnd =
        !m_rows.NewestFirst() &&
        (m_list->GetItemCount() == 0 || m_list->GetTopIndex() + m_list->GetCountPerPage() >= m_list->GetItemCount());
    const int row = m_rows.Add(item);
    m_list->InsertItem(row, CLogRows::TimeText(m_rows.At(row).m_Time));
    m_list->SetItemText(row, 1, m_rows.At(row).m_LogMsg);
    if (followEnd) m_list->EnsureVisible(row);
}

void COrderHistoryFrame::ShowRows()
{
    if (!m_list) return;
    m_list->DeleteAllItems();
    for (int i = 0; i < m_rows.Count(); ++i) {
        m_list->InsertItem(i, CLogRows::TimeText(m_rows.At(i).m_Time));
        m_list->SetItemText(i, 1, m_rows.At(i).m_LogMsg);
    }
}

QString COrderHistoryFrame::CopyText() const
{
    std::vector<int> rows;
    if (m_list)
        for (int i = m_list->GetNextItem(-1, LVNI_SELECTED); i >= 0; i = m_list->GetNextItem(i, LVNI_SELECTED))
            rows.push_back(i);
    return m_rows.CopyText(rows);
}

// ------------------------------------------------------------------------------- settings and close

void COrderHistoryFrame::WriteSection()
{
    if (m_strSection.isEmpty()) return;
    const QString file = SectionFile();
    Ini::Batch batch(file);
    Ini::WriteString(m_strSection, QStringLiteral("ControlBars"),
                     QStringLiteral("%1,%2,0,0").arg((GetStyle() & WS_CAPTION) ? 1 : 0).arg(GetMenu() ? 1 : 0), file);
    Ini::WriteString(m_strSection, QStringLiteral("Sort"),
                     m_rows.NewestFirst() ? QStringLiteral("1") : QStringLiteral("0"), file);
    const QString pos = WindowPosText();
    if (!pos.isEmpty()) Ini::WriteString(m_strSection, QStringLiteral("WindowPos"), pos, file);
    if (m_list) {
        Ini::WriteString(m_strSection, QStringLiteral("TimeWidth"), QString::number(m_list->GetColumnWidth(0)), file);
        Ini::WriteString(m_strSection, QStringLiteral("MsgWidth"), QString::number(m_list->GetColumnWidth(1)), file);
    }
    for (const char* key : {"ShowTitle", "ShowMenu", "ShowTool", "ShowStatus"})
        Ini::DeleteKey(m_strSection, QLatin1String(key), file);
}

void COrderHistoryFrame::SaveState(int)
{
    WriteSection();
}

void COrderHistoryFrame::SaveStateAndClose(int)
{
    m_closingBusy = true;
    WriteSection();
    m_bSaveOnClose = false;
    m_closingBusy = false;
    SendMessage(WM_CLOSE);
}

void COrderHistoryFrame::OnClose()
{
    if (m_closingBusy) return;
    if (m_bSaveOnClose) WriteSection();
    CBaseFrame::OnClose();
}
