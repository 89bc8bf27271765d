#include "windows/charts/SmallFrame.h"

#include <QWidget>

#include "app/frames/WindowManager.h"
#include "controls/JuxStatusBar.h"
#include "core/global/HotKeyTable.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/SettingsFiles.h"
#include "core/global/SharedObjects.h"
#include "core/global/StationRights.h"
#include "platform/IniFile.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platformgui/Menu.h"
#include "windows/charts/ChartsIds.h"
#include "windows/charts/SmallIds.h"
#include "windows/charts/RightDrag.h"

using namespace ChartsIds;
using namespace SmallIds;

namespace {

constexpr int kMailPane = 1;

} // namespace

CSmallFrame::CSmallFrame(UINT menuId, bool showMenuDefault, bool mailPane)
    : m_menuId(menuId), m_showMenuDefault(showMenuDefault), m_hasMailPane(mailPane)
{
}

CSmallFrame::~CSmallFrame() = default;

QString CSmallFrame::SectionFile() const
{
    return SettingsFiles().m_desktopFile;
}

QString CSmallFrame::StationName()
{
    return OrderEntryWindowOps().OriginTraderId(true);
}

bool CSmallFrame::IsOriginPrivileged()
{
    const auto& rights = StationRights();
    return rights.m_stationType == 'S' || (rights.m_stationCfg.m_features[1] & 0x1000u) != 0;
}

bool CSmallFrame::BeginCreate()
{
    if (CBaseFrame::OnCreate() == -1) return false;
    if (!FixedSection().isEmpty()) m_strSection = FixedSection();
    // "ControlBars" (missing numbers count as 0) or, without it, the older keys.
    const QString file = SectionFile();
    const QString bars = Ini::ReadString(m_strSection, QStringLiteral("ControlBars"), {}, file).left(80);
    if (!bars.trimmed().isEmpty()) {
        const QStringList parts = bars.split(u',');
        const auto at = [&](int i) { return i < parts.size() && parts[i].trimmed().toInt() != 0; };
        m_bShowTitleBar = at(0);
        m_bShowMenuBar = at(1);
        m_bShowStatusBar = at(3);
    } else {
        m_bShowTitleBar = Ini::ReadInt(m_strSection, QStringLiteral("ShowTitle"), 1, file) != 0;
        m_bShowMenuBar = Ini::ReadInt(m_strSection, QStringLiteral("ShowMenu"), m_showMenuDefault ? 1 : 0, file) != 0;
        m_bShowStatusBar = Ini::ReadInt(m_strSection, QStringLiteral("ShowStatus"), 0, file) != 0;
    }
    m_statusBar = new CJuxStatusBar;
    m_statusBar->SetAutoDelete(true);
    static const UINT withMail[] = {ID_SEPARATOR, CBaseFrame::ID_INDICATOR_MAIL};
    if (!m_statusBar->Create(this) || !m_statusBar->SetIndicators(withMail, m_hasMailPane ? 2 : 1)) return false;
    m_statusBar->SetPaneInfo(0, ID_SEPARATOR, SBPS_STRETCH, 0);
    if (m_hasMailPane) {
        m_statusBar->SetPaneInfo(kMailPane, CBaseFrame::ID_INDICATOR_MAIL, SBPS_NORMAL, 15);
        SetMailPane(m_statusBar, kMailPane);
    }
    MapCommand(ID_VIEW_STATUS_BAR, [this] {
        m_bShowStatusBar = !m_statusBar->IsVisible();
        ShowControlBar(m_statusBar, m_bShowStatusBar);
    });
    MapUpdateCommandUI(ID_VIEW_STATUS_BAR,
                       [this](CCmdUI* ui) { ui->SetCheck(m_statusBar && m_statusBar->IsVisible() ? 1 : 0); });
    MapCommand(IdcSwMenuBar, [this] { ToggleMenuBar(); });
    MapUpdateCommandUI(IdcSwMenuBar, [this](CCmdUI* ui) { ui->SetCheck(GetMenu() ? 1 : 0); });
    MapCommand(ID_SWITCH_TO_FOCUS_WINDOW, [this] {
        if (CWindowManager* manager = CWindowManager::Get()) manager->SwitchToFocusWindow(nullptr, this, QString());
    });
    return true;
}

void CSmallFrame::FinishCreate()
{
    ApplyTitleSwitch();
    if (m_bShowMenuBar) ToggleMenuBar();
    ShowControlBar(m_statusBar, m_bShowStatusBar);
}

void CSmallFrame::PlaceFromWindowPos(const QSize& defaultSize)
{
    int v[4];
    if (ReadWindowPosNumbers(SectionFile(), v) && v[2] > v[0] && v[3] > v[1]) {
        const QPoint topLeft(v[0], v[1]);
        PlaceWindowAt(QSize(v[2] - v[0], v[3] - v[1]), &topLeft);
        return;
    }
    PlaceWindowAt(defaultSize, nullptr);
    PlaceByCascade();
}

void CSmallFrame::SetDragSurface(QWidget& surface)
{
    m_drag = new CRightDrag(*this, surface, [this](QPoint at) { ShowWindowPopup(at); });
}

void CSmallFrame::ToggleMenuBar()
{
    if (GetMenu()) {
        SetMenu(nullptr);
        return;
    }
    auto menu = std::make_unique<CMenu>();
    if (!menu->LoadMenu(m_menuId)) return;
    MenuLoaded(*menu);
    SetMenu(menu.get());
}

std::array<UINT, 3> CSmallFrame::PopupTexts() const
{
    return {IdsSwActions, 0, IdsSwView};
}

void CSmallFrame::ShowWindowPopup(QPoint at)
{
    CMenu popup;
    popup.CreatePopupMenu();
    CMenu bar;
    if (bar.LoadMenu(m_menuId)) {
        MenuLoaded(bar);
        const std::array<UINT, 3> texts = PopupTexts();
        int sub = 0;
        for (UINT text : texts) {
            if (text == 0) continue;
            if (CMenu* menu = bar.GetSubMenu(sub++)) popup.AppendMenu(MF_POPUP, UINT_PTR(menu), LoadResString(text));
            popup.AppendMenu(MF_SEPARATOR);
        }
    }
    const CRightClickMenu menu{0,
                               ID_WINDOW_EXIT,
                               false,
                               {IdsSwActions, IdsSwView, IdsSwSystem, IdsSwRestore, IdsSwMove, IdsSwSize, IdsSwMinimize,
                                IdsSwMaximize, IdsSwClose, IdsSwExit, IdsSwExitAll}};
    AppendRightClickMenu(popup, menu);
    popup.TrackPopupMenu(TPM_LEFTBUTTON, at.x(), at.y(), this);
}

void CSmallFrame::ReadRestoredKeys()
{
    if (!m_bRestoring) return;
    const QString file = SectionFile();
    m_bTabStop = Ini::ReadInt(m_strSection, QStringLiteral("Tabstop"), 0, file) != 0;
    m_bTopmost = Ini::ReadInt(m_strSection, QStringLiteral("Topmost"), 0, file) != 0;
    ApplyTopmost();
    m_bSnapParent = Ini::ReadInt(m_strSection, QStringLiteral("SnapParent"), 0, file) != 0;
    m_nSnapGroup = Ini::ReadInt(m_strSection, QStringLiteral("SnapGroup"), 0, file);
    m_nSnapSide = Ini::ReadInt(m_strSection, QStringLiteral("SnapSide"), 0, file);
}

QString CSmallFrame::ControlBarsText()
{
    return QStringLiteral("%1,%2,0,%3")
        .arg((GetStyle() & WS_CAPTION) ? 1 : 0)
        .arg(GetMenu() ? 1 : 0)
        .arg(m_statusBar && m_statusBar->IsVisible() ? 1 : 0);
}

void CSmallFrame::WriteSection()
{
    if (m_strSection.isEmpty()) return;
    const QString file = SectionFile();
    Ini::Batch batch(file);
    Ini::WriteString(m_strSection, QStringLiteral("ControlBars"), ControlBarsText(), file);
    if (WritesFrameKeys()) {
        const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
        Ini::WriteString(m_strSection, QStringLiteral("Topmost"), flag(m_bTopmost), file);
        Ini::WriteString(m_strSection, QStringLiteral("Tabstop"), flag(m_bTabStop), file);
        Ini::WriteString(m_strSection, QStringLiteral("SnapParent"), flag(m_bSnapParent), file);
        Ini::WriteString(m_strSection, QStringLiteral("SnapGroup"), QString::number(m_nSnapGroup), file);
        Ini::WriteString(m_strSection, QStringLiteral("SnapSide"), QString::number(m_nSnapSide), file);
    }
    const QString pos = WindowPosText();
    if (!pos.isEmpty()) Ini::WriteString(m_strSection, QStringLiteral("WindowPos"), pos, file);
    WriteOwnKeys(file);
    for (const char* key : {"ShowTitle", "ShowMenu", "ShowTool", "ShowStatus"})
        Ini::DeleteKey(m_strSection, QLatin1String(key), file);
}

void CSmallFrame::SaveState(int)
{
    WriteSection();
}

void CSmallFrame::OnClose()
{
    if (m_bSavingForLayout) return;
    if (m_bSaveOnClose) WriteSection();
    CBaseFrame::OnClose();
}

void CSmallFrame::OnBlink()
{
    if (!m_hasMailPane || !m_statusBar) return;
    UpdateMailIndicator(m_statusBar);
    m_statusBar->Invalidate();
}

bool CSmallFrame::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_COMMAND && AcceleratorWindow() == this) RunHotKeyCommand(wParam);
    return CBaseFrame::OnWndMsg(message, wParam, lParam, pResult);
}

void CSmallFrame::RunHotKeyCommand(WPARAM wParam)
{
    if (const CHotKeyRow* row = WindowActionHotKey(wParam)) OrderEntryWindowOps().RunHotKeyAction(row->Action, this);
}

const CHotKeyRow* WindowActionHotKey(WPARAM wParam)
{
    const UINT id = GlobalHotKeyTable().HotKeyRowCommand(LOWORD(wParam));
    const CHotKeyRow* row = id ? GlobalHotKeyTable().FindRow(id) : nullptr;
    return row && row->Type == CHotKeyRow::TypeSpecial ? row : nullptr;
}

bool CSmallFrame::TranslateHotKeys(MSG* pMsg)
{
    if (pMsg->message < WM_KEYDOWN || pMsg->message > WM_SYSCHAR || (pMsg->lParam & 0x40000000)) return false;
    return TranslateHotKeyAccelerators(AcceleratorWindow(), *pMsg);
}

bool CSmallFrame::TranslateCycleKeys(MSG* pMsg)
{
    return pMsg->message == WM_KEYDOWN && !(pMsg->lParam & 0x40000000) && CycleWindows(pMsg->wParam);
}

bool CSmallFrame::PreTranslateMessage(MSG* pMsg)
{
    if (TranslateHotKeys(pMsg) || TranslateCycleKeys(pMsg)) return true;
    return CBaseFrame::PreTranslateMessage(pMsg);
}
