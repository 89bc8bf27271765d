#include "windows/news/ScannerFrame.h"

#include <QMainWindow>

#include "app/frames/WindowManager.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/SettingsFiles.h"
#include "core/global/StationRights.h"
#include "platform/VirtualKeys.h"
#include "platform/KeyState.h"
#include "platform/Resources.h"
#include "platformgui/Clipboard.h"
#include "protocol/framework/MsgTypes.h"
#include "protocol/marketinfo/ScannerMsgs.h"
#include "windows/news/ScannerIds.h"
#include "windows/news/ScannerView.h"

namespace {
constexpr UINT kScannerListId = IDW_PANE_FIRST;
const QString kScannerKey = QStringLiteral("-SCANNER-");

QString Desktop()
{
    return SettingsFiles().m_desktopFile;
}
} // namespace

CScannerFrame::CScannerFrame()
{
    m_nWindowType = WindowType;
}

CScannerFrame::~CScannerFrame() = default;

int CScannerFrame::OnCreate()
{
    if (CBaseFrame::OnCreate() == -1) return -1;
    ReadControlBars(Desktop(), 40, false);
    m_view = new CScannerView;
    m_view->SetAutoDelete(true);
    if (!m_view->Create(this, kScannerListId)) return -1;
    SetClient(m_view);
    MapNotifyMsg(kScannerListId, NM_DBLCLK,
                 [this](NMHDR* hdr, LRESULT*) { RunDoubleClick(reinterpret_cast<NMLISTVIEW*>(hdr)->iItem); });
    PlaceFromSection(QSize(305, 600));
    return 0;
}

void CScannerFrame::InitFrame()
{
    LoadSettings();
    SetMenu(nullptr);
    UpdateTitle();
    Subscribe();
}

void CScannerFrame::LoadSettings()
{
    if (!IsTemplateSection()) ReadSection();
    m_view->LoadSettings(m_strSection, Desktop(), !IsTemplateSection());
    m_view->BuildColumns();
    m_view->ApplyColours();
    m_view->RefreshDisplay();
}

void CScannerFrame::SaveSettings(bool defaultsCopy)
{
    QString target = m_strSection;
    if (defaultsCopy) {
        if (m_strSection != QLatin1String("Scanner-1")) return;
        target = QStringLiteral("Scanner-0");
    }
    if (target.isEmpty() || !m_view) return;
    const QString own = m_strSection;
    m_strSection = target;
    WriteSection(); // the common keys (none in a defaults section) and the window's place
    m_strSection = own;
    m_view->SaveSettings(target, Desktop(), !target.contains(QStringLiteral("-0")));
}

void CScannerFrame::UpdateTitle()
{
    QString name = StationRights().m_stationCfg.m_name;
    const QString which = LoadResString(m_view && m_view->Hits().m_multiSym ? ScannerIds::IdsScMultipleSymbols
                                                                            : ScannerIds::IdsScAllSymbols);
    SetFrameTitle(name.isEmpty() ? which : name + QStringLiteral(" - ") + which);
}

void CScannerFrame::Subscribe()
{
    m_view->Hits().Clear();
    m_view->RefreshDisplay();
    CWindowManager* manager = CWindowManager::Get();
    if (!manager) return;
    CScannerRqstMsg request;
    request.m_Object = kScannerKey;
    request.m_Registering = 1;
    manager->SendScannerRequest(request, this);
}

void CScannerFrame::RegisterSubscriptions()
{
    Subscribe();
}

bool CScannerFrame::Entitled(int service) const
{
    bool entitled = false, second = false;
    StationRights().m_stationCfg.TestQuoteEntitlement(service, entitled, second);
    return entitled;
}

void CScannerFrame::OnServerMessage(CBaseMsg& msg, void*)
{
    m_newData = true;
    if (msg.GetType() == MsgTypes::StationConfigMsg) {
        Subscribe();
    } else if (msg.GetType() == MsgTypes::ScannerMsg) {
        if (const auto* hit = dynamic_cast<const CScannerMsg*>(&msg))
            m_view->Hits().AddStreamed(*hit, Entitled(hit->m_QuoteService));
    }
}

void CScannerFrame::OnRequestReply(CBaseMsg& msg)
{
    m_newData = true;
    const auto* reply = dynamic_cast<const CScannerRplyMsg*>(&msg);
    if (!reply || msg.GetType() != MsgTypes::ScannerRplyMsg) return;
    for (const auto& item : reply->m_Entries)
        if (item) m_view->Hits().AddReplied(*item, Entitled(item->m_QuoteService));
    m_view->RefreshDisplay();
}

void CScannerFrame::OnTick250ms()
{
    if (!m_newData || !m_view) return;
    m_newData = false;
    m_view->RefreshDisplay();
}

void CScannerFrame::OnOrderSettingsChanged(int, const QString&)
{
    m_view->Hits().ReformatAll();
    m_view->RefreshDisplay();
}

void CScannerFrame::RunDoubleClick(int item)
{
    const CScannerRow* row = m_view->RowAt(item);
    if (!row) return;
    const QString symbol = row->m_hit.m_Symbol;
    const char instrument = row->m_hit.m_HitInstrument;
    COrderEntryWindowOps& ops = OrderEntryWindowOps();
    CWindowManager* manager = CWindowManager::Get();
    const int action = m_view->m_doubleClkAct;
    if (action >= 3 && action <= 5 && instrument == 'O') return ops.OpenOptionsOeWindow(false, symbol);
    if (action >= 3 && action <= 5 && instrument == 'F') return ops.OpenDomeWindow(symbol);
    switch (action) {
    case 1:
        if (manager && GetLinkGroup() > 0)
            manager->BroadcastLinkedSymbol(symbol, QString(), GetLinkGroup(), nullptr, this);
        break;
    case 2:
        if (manager) manager->SwitchToFocusWindow(nullptr, this, QString());
        break;
    case 3: ops.OpenLevelOneWindow(false, symbol); break;
    case 4: ops.OpenLevelTwoWindow(false, symbol); break;
    case 5: ops.OpenMiniOeWindow(symbol); break;
    case 6: ops.LaunchChartProgram(false, symbol); break;
    case 7: ops.OpenChartWindow(false, symbol); break;
    case 8: ops.OpenMdxWindow(symbol); break;
    default: break;
    }
}

bool CScannerFrame::PreTranslateMessage(MSG* pMsg)
{
    CWindowManager* manager = CWindowManager::Get();
    if (pMsg->message == WM_KEYDOWN && !(pMsg->lParam & 0x40000000)) {
        if (pMsg->wParam == WPARAM(VK_ESCAPE) && manager && manager->IsLinkWindowsOn()) {
            CancelLinkWindows();
            return true;
        }
        if (pMsg->wParam == WPARAM(VK_RETURN)) {
            RunDoubleClick(m_view->GetNextItem(-1, LVNI_SELECTED));
            return true;
        }
        if (pMsg->wParam == WPARAM('C') && Keys::IsKeyDown(VK_CONTROL)) {
            SetClipboardText(m_view->BuildCopyText());
            return true;
        }
    }
    return CBaseFrame::PreTranslateMessage(pMsg);
}

void CScannerFrame::SaveState(int instance)
{
    m_strSection = QStringLiteral("Scanner-%1").arg(instance);
    SaveSettings(false);
    SaveSettings(true);
}

void CScannerFrame::SaveStateAndClose(int instance)
{
    m_saving = true;
    SaveState(instance);
    m_bSaveOnClose = false;
    m_saving = false;
    m_closed = true;
    SendMessage(WM_CLOSE);
}

void CScannerFrame::CloseWithoutSaving()
{
    m_bSaveOnClose = false;
    m_closed = true;
    SendMessage(WM_CLOSE);
}

void CScannerFrame::OnClose()
{
    if (m_saving) return;
    if (!m_closed && m_bSaveOnClose) {
        m_strSection = QStringLiteral("Scanner-0");
        SaveSettings(false);
    }
    m_closed = true;
    CBaseFrame::OnClose();
}
