// CMainFrame: the main toolbar and the floating "Windows" toolbar (both from toolbar 128 with
// the images of bitmap 682 under the captions of text 3331 in the language), their buttons by
// the station's rights, and the view toggles.
#include <QCursor>
#include <QMainWindow>
#include <QToolBar>

#include "app/shell/MainFrame.h"
#include "core/global/Global.h"
#include "app/shell/MainFrame.h"
#include "core/global/StationRights.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platformgui/Menu.h"
#include "platformgui/ResImages.h"
#include "platformgui/StatusBar.h"
#include "platformgui/ToolBar.h"
#include "platformgui/WindowUtils.h"

namespace {

// Hidden until the station's rights are known.
constexpr UINT kRightsButtons[] = {ID_WND_LOCATE_MONITOR, ID_WND_ORDER_DESK,   ID_WND_ALGO_OE,
                                   ID_WND_FUTURES_OE,     ID_WND_OPTIONS_OE,   ID_WND_OPTIONS_CHAIN,
                                   ID_WND_OPTIONS_RISK,   ID_WND_BOOK_OF_BROKERS};

} // namespace

bool CMainFrame::CreateToolbars()
{
    // The bars go with the main window, as its child windows.
    m_pToolBar = new CToolBar;
    m_pToolBar->SetAutoDelete(true);
    m_pWindowsBar = new CToolBar;
    m_pWindowsBar->SetAutoDelete(true);
    if (!m_pToolBar->Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY) ||
        !m_pToolBar->LoadToolBar(IDR_MAINFRAME))
        return false;
    if (!m_pWindowsBar->Create(this, WS_CHILD | CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY, IDW_WINDOWS_TOOLBAR) ||
        !m_pWindowsBar->LoadToolBar(IDR_MAINFRAME))
        return false;

    const QPixmap strip = LoadResPixmap(ResTypes::Bitmap, IDB_TOOLBAR);
    CMenu menu;
    menu.LoadMenu(IDR_MAINFRAME);
    const QStringList captions = LoadResString(IDS_TOOLBAR_CAPTIONS).split(u'|');
    for (CToolBar* bar : {m_pToolBar, m_pWindowsBar}) {
        bar->SetBitmap(strip, bar->GetImageSize());
        bar->SetImageCaptions(captions);
        // The tool tips are the menu's texts of the commands.
        for (int i = 0; i < bar->GetCount(); ++i) {
            const UINT id = bar->GetItemID(i);
            if (id) bar->SetButtonText(i, menu.GetMenuString(id, MF_BYCOMMAND).remove(u'&'));
        }
        for (UINT id : kRightsButtons)
            bar->HideButton(id);
        // The separators of the groups that rights may show (placed again when they are shown).
        for (int at : {26, 22, 20}) {
            if (at < bar->GetCount() && bar->GetItemID(at) == 0) bar->DeleteButton(at);
        }
    }

    // The "Windows" toolbar floats by itself, hidden until a hot key shows it at the mouse.
    QToolBar* floating = m_pWindowsBar->GetToolBar();
    if (QMainWindow* main = GetMainWindow()) main->removeToolBar(floating);
    floating->setParent(GetWidget(), Qt::Tool);
    floating->setWindowTitle(LoadResString(IDS_WINDOWS_TOOLBAR));
    floating->hide();

    MapCommand(ID_VIEW_TOOLBAR, [this] { ShowToolbar(!IsToolbarVisible()); });
    MapUpdateCommandUI(ID_VIEW_TOOLBAR, [this](CCmdUI* ui) { ui->SetCheck(IsToolbarVisible() ? 1 : 0); });
    MapCommand(ID_VIEW_STATUS_BAR, [this] {
        if (QWidget* bar = m_pStatusBar ? m_pStatusBar->GetWidget() : nullptr) bar->setVisible(!bar->isVisible());
    });
    MapUpdateCommandUI(ID_VIEW_STATUS_BAR, [this](CCmdUI* ui) {
        QWidget* bar = m_pStatusBar ? m_pStatusBar->GetWidget() : nullptr;
        ui->SetCheck(bar && !bar->isHidden() ? 1 : 0);
    });
    return true;
}

bool CMainFrame::IsToolbarVisible() const
{
    return m_pToolBar && m_pToolBar->GetToolBar() && !m_pToolBar->GetToolBar()->isHidden();
}

void CMainFrame::ShowToolbar(bool show)
{
    if (m_pToolBar && m_pToolBar->GetToolBar()) m_pToolBar->GetToolBar()->setVisible(show);
}

void CMainFrame::ShowToolbarAtCursor(bool show)
{
    QToolBar* floating = m_pWindowsBar ? m_pWindowsBar->GetToolBar() : nullptr;
    if (!floating) return;
    if (!show) {
        floating->hide();
        return;
    }
    floating->adjustSize();
    floating->move(QCursor::pos());
    floating->show();
    ForceForegroundWindow(GetWidget());
}

void CMainFrame::ShowToolbarButtonsByRights()
{
    const CStationRights& g = StationRights();
    for (CToolBar* bar : {m_pToolBar, m_pWindowsBar}) {
        if (!bar) continue;
        const bool algo = g.CanUseAlgoOrders(), desk = g.CanUseOrderDesk(), locate = g.CanOpenLocateMonitor();
        bar->HideButton(ID_WND_ALGO_OE, !algo);
        bar->HideButton(ID_WND_ORDER_DESK, !desk);
        bar->HideButton(ID_WND_LOCATE_MONITOR, !locate);
        if (algo || desk || locate) bar->InsertSeparator(24);
        if (g.CanTradeOptions()) {
            for (UINT id : {ID_WND_OPTIONS_OE, ID_WND_OPTIONS_CHAIN, ID_WND_OPTIONS_RISK})
                bar->HideButton(id, false);
            bar->InsertSeparator(21);
        }
        if (g.CanTradeFutures()) {
            bar->HideButton(ID_WND_FUTURES_OE, false);
            bar->InsertSeparator(20);
        }
        if (g.m_stationCfg.m_regionFlags & CStationCfg::BmfFuturesRegionBit) bar->HideButton(ID_WND_BOOK_OF_BROKERS, false);
    }
    if (CMenu* menu = GetMenu()) {
        if (CMenu* windows = WindowsMenuOf(*menu)) FitWindowsMenuToRights(*windows, false);
        // A manager station's Actions menu has no topmost or focus-window switch of its own.
        if (Global().m_cmdInfo.m_bMgr)
            if (CMenu* actions = menu->GetSubMenu(0)) {
                actions->DeleteMenu(ID_WINDOW_TOPMOST, MF_BYCOMMAND);
                actions->DeleteMenu(ID_SWITCH_TO_FOCUS_WINDOW, MF_BYCOMMAND);
            }
    }
}
