/*
 * Hosts the scanner list, feeds it with hits and carries out the user's commands on it. Subscribe
 * empties the list and sends a request; OnRequestReply takes in the reply's hits and
 * OnServerMessage the streamed ones, each with the station's entitlement for the hit's quote
 * service. Streamed hits just raise m_newData, and the next OnTick250ms turns that into one
 * redraw. OnCreate must have made the view before InitFrame loads the settings into it and
 * subscribes. m_linkSymbol is shared by double clicks, right clicks and the link command.
 */
#include "windows/news/ScannerFrame.h"

#include <QMainWindow>

#include "app/frames/ModalDialog.h"
#include "app/frames/WindowManager.h"
#include "controls/DoubleClickWindows.h"
#include "controls/JuxStatusBar.h"
#include "controls/LinkWindowsJoin.h"
#include "controls/MailStatusBar.h"
#include "controls/SymbolListDlg.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/SettingsFiles.h"
#include "core/global/StationRights.h"
#include "platform/IniFile.h"
#include "platform/VirtualKeys.h"
#include "platform/KeyState.h"
#include "platform/Resources.h"
#include "platformgui/Clipboard.h"
#include "platformgui/HeaderCtrl.h"
#include "platformgui/Menu.h"
#include "protocol/framework/MsgTypes.h"
#include "protocol/marketinfo/ScannerMsgs.h"
#include "windows/news/NewsFrame.h"
#include "windows/news/ScannerDialogs.h"
#include "windows/news/ScannerIds.h"
#include "windows/news/ScannerView.h"

namespace {
// Used both to create the list and to map its notifications; the two must agree or double clicks
// would not arrive.
constexpr UINT kScannerListId = IDW_PANE_FIRST;
const QString kScannerKey = QStringLiteral("-SCANNER-");

// Asked for at each use and not kept, so reads and writes follow the desktop file that is current
// at that moment.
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

// Returns -1 as soon as a part cannot be made and 0 when all are in place.
int CScannerFrame::OnCreate()
{
    if (CBaseFrame::OnCreate() == -1) return -1;
    ReadControlBars(Desktop(), 40, false);
    ApplyTitleSwitch();
    // The frame's destructor does not delete the view; SetAutoDelete leaves that to the window
    // class.
    m_view = new CScannerView;
    m_view->SetAutoDelete(true);
    if (!m_view->Create(this, kScannerListId)) return -1;
    SetClient(m_view);
    // Hidden unless "ControlBars" shows it: the message pane and the mail pane.
    m_statusBar = MailStatusBar::CreateBySwitch(*this);
    if (!m_statusBar) return -1;
    // The handler passes the item on unchecked, since RunDoubleClick ignores an item outside the
    // shown rows.
    MapNotifyMsg(kScannerListId, NM_DBLCLK,
                 [this](NMHDR* hdr, LRESULT*) { RunDoubleClick(reinterpret_cast<NMLISTVIEW*>(hdr)->iItem); });
    PlaceFromSection(QSize(305, 600));
    MapCommands();
    return 0;
}

// The settings come first because the title depends on the multiple-symbol switch they hold. The
// subscription comes last, so arriving hits meet the loaded filters.
void CScannerFrame::InitFrame()
{
    LoadSettings();
    if (!m_bShowMenuBar || !LoadMenuBar(ScannerIds::IdrScMenu)) SetMenu(nullptr);
    UpdateTitle();
    Subscribe();
}

// The view's LoadSettings only fills its members, so the build and apply calls must follow it. For
// a template section the frame's own section is not read, and the view is told to leave the symbol
// list out.
void CScannerFrame::LoadSettings()
{
    if (!IsTemplateSection()) ReadSection();
    m_view->LoadSettings(m_strSection, Desktop(), !IsTemplateSection());
    m_view->BuildColumns();
    m_view->ApplyColours();
    m_view->ApplyFont();
    m_view->RefreshDisplay();
}

void CScannerFrame::SaveSettings(bool defaultsCopy)
{
    const QString target = SaveTarget(defaultsCopy);
    // An empty target means there is nothing to write to.
    if (target.isEmpty() || !m_view) return;
    WriteSectionTo(target);
    const bool titled = (GetStyle() & WS_CAPTION) != 0;
    // The four numbers are title, menu bar, a fixed 0 and status bar: a titled window without a
    // menu but with its status bar writes "1,0,0,1".
    Ini::WriteString(
        target, QStringLiteral("ControlBars"),
        QStringLiteral("%1,%2,0,%3").arg(titled ? 1 : 0).arg(GetMenu() ? 1 : 0).arg(StatusBarShown() ? 1 : 0),
        Desktop());
    // A section with "-0" in its name is written without the symbol list. "Scanner-0" matches;
    // "Scanner-10" does not, because a 1 follows its dash.
    m_view->SaveSettings(target, Desktop(), !target.contains(QStringLiteral("-0")));
}

// Must run again whenever the multiple-symbol switch changes, as RunSettings does. Without a
// station name the title is the symbol text alone, with no dash.
void CScannerFrame::UpdateTitle()
{
    QString name = StationRights().m_cmdInfo.m_strPid;
    const QString which = LoadResString(m_view && m_view->Hits().m_multiSym ? ScannerIds::IdsScMultipleSymbols
                                                                            : ScannerIds::IdsScAllSymbols);
    SetFrameTitle(name.isEmpty() ? which : name + QStringLiteral(" - ") + which);
}

void CScannerFrame::Subscribe()
{
    // The old rows go before the request is sent, since the reply is appended to the list and
    // would otherwise stand below rows it repeats. The refresh brings the control's row count down
    // to 0 as well. Without a window manager the list stays empty.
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

// Answers false unless the station's configuration grants the service; the second result of the
// test is not used.
bool CScannerFrame::Entitled(int service) const
{
    bool entitled = false, second = false;
    StationRights().m_stationCfg.TestQuoteEntitlement(service, entitled, second);
    return entitled;
}

void CScannerFrame::OnServerMessage(CBaseMsg& msg, void*)
{
    // Set for every message type, so the worst case is one redraw too many at the next tick.
    m_newData = true;
    if (msg.GetType() == MsgTypes::StationConfigMsg) {
        // The entitlement is applied when a hit is taken in and is not stored with the row. After
        // a change of the station's configuration the rows held cannot be corrected, so they are
        // dropped and asked for again.
        Subscribe();
    } else if (msg.GetType() == MsgTypes::ScannerMsg) {
        // Adds without redrawing, so a burst of hits costs one refresh at the next tick.
        if (const auto* hit = dynamic_cast<const CScannerMsg*>(&msg))
            m_view->Hits().AddStreamed(*hit, Entitled(hit->m_QuoteService));
    }
}

void CScannerFrame::OnRequestReply(CBaseMsg& msg)
{
    m_newData = true;
    const auto* reply = dynamic_cast<const CScannerRplyMsg*>(&msg);
    // Both the class and the type code must fit; any other reply is ignored.
    if (!reply || msg.GetType() != MsgTypes::ScannerRplyMsg) return;
    // Entries may be null and are skipped. The order of the reply is kept, because each hit is
    // added at the tail.
    for (const auto& item : reply->m_Entries)
        if (item) m_view->Hits().AddReplied(*item, Entitled(item->m_QuoteService));
    m_view->RefreshDisplay();
}

void CScannerFrame::OnBlink()
{
    UpdateMailIndicator(m_statusBar);
}

void CScannerFrame::OnTick250ms()
{
    if (!m_newData || !m_view) return;
    // Cleared before the redraw, so the next tick does nothing unless another message has come in.
    m_newData = false;
    m_view->RefreshDisplay();
}

void CScannerFrame::OnOrderSettingsChanged(int, const QString&)
{
    // Rows hold their price and size as finished text, so a redraw alone would still show the old
    // format.
    m_view->Hits().ReformatAll();
    m_view->RefreshDisplay();
}

void CScannerFrame::RunDoubleClick(int item)
{
    // The row belongs to the hit list and may leave it at a later refresh, so the symbol and
    // instrument are copied before any window is opened.
    const CScannerRow* row = m_view->RowAt(item);
    if (!row) return;
    const QString symbol = row->m_hit.m_Symbol;
    const char instrument = row->m_hit.m_HitInstrument;
    COrderEntryWindowOps& ops = OrderEntryWindowOps();
    const int action = m_view->m_doubleClkAct;
    // Actions 3 to 5 (Level I, Level II, Mini) depend on the instrument: 'O' opens the options
    // order entry window and 'F' the Dome window instead. Action 4 on an 'F' row gives the Dome
    // window, while action 7 on the same row falls through to the switch.
    if (action >= 3 && action <= 5 && instrument == 'O') return ops.OpenOptionsOeWindow(false, symbol);
    if (action >= 3 && action <= 5 && instrument == 'F') return ops.OpenDomeWindow(symbol);
    switch (action) {
    case 1:
        // Stored first, because BroadcastLinkSymbol sends whatever m_linkSymbol holds. The symbol
        // stays there for the later link command too.
        m_linkSymbol = symbol;
        BroadcastLinkSymbol();
        break;
    case 2: SwitchToFocusWindow(); break;
    default: OpenDoubleClickWindow(action, symbol); break;
    }
}

void CScannerFrame::MapCommands()
{
    using namespace ScannerIds;
    MapCommand(ID_WINDOW_LINK_START, [this] {
        if (StartLinkWindowsHere(QString(), QString(), LinkStarter::StaysOut)) UpdateLinkCursor();
    });
    MapMenuBarCommand(IdcScMenuBar, IdrScMenu);
    MapCommand(IdcScHeader, [this] { ToggleHeader(); });
    MapUpdateCommandUI(IdcScHeader, [this](CCmdUI* ui) { ui->SetCheck(m_view && m_view->m_showHeader); });
    MapCommand(IdcScScrollBars, [this] { ToggleScrollBars(); });
    MapUpdateCommandUI(IdcScScrollBars, [this](CCmdUI* ui) { ui->SetCheck(m_view && m_view->m_showScroll); });
    MapCommand(IdcScSetLinkSymbol, [this] { BroadcastLinkSymbol(); });
    // BroadcastLinkSymbol makes the same two tests itself, because a double click reaches it
    // without passing this menu state.
    MapUpdateCommandUI(IdcScSetLinkSymbol,
                       [this](CCmdUI* ui) { ui->Enable(m_nLinkGroup > 0 && !m_linkSymbol.isEmpty()); });
    MapCommand(IdcScCopyAll, [this] { SetClipboardText(m_view->BuildCopyText()); });
    MapCommand(ID_SWITCH_TO_FOCUS_WINDOW, [this] { SwitchToFocusWindow(); });
    MapCommand(IdcScSettings, [this] { RunSettings(); });
    MapCommand(IdcScSymbolList, [this] { RunSymbolList(); });
    MapUpdateCommandUI(IdcScSymbolList, [this](CCmdUI* ui) { ui->Enable(m_view && m_view->Hits().m_multiSym); });
}

// The flag in the view is what SaveSettings writes, so it changes even if there is no header
// widget to show or hide.
void CScannerFrame::ToggleHeader()
{
    m_view->m_showHeader = !m_view->m_showHeader;
    if (CHeaderCtrl* header = m_view->GetHeaderCtrl())
        if (QWidget* w = header->GetHeaderView()) w->setVisible(m_view->m_showHeader);
}

void CScannerFrame::ToggleScrollBars()
{
    m_view->m_showScroll = !m_view->m_showScroll;
    m_view->ApplyScrollBars();
}

void CScannerFrame::RunSettings()
{
    CScannerView* v = m_view;
    // The dialog holds copies, so any ending but OK leaves the view as it was.
    CScannerSettingsDlg dlg(this, this);
    dlg.m_colorMode = v->m_colorText ? 1 : 0;
    dlg.m_gridLines = v->m_gridLines;
    dlg.m_filters = v->Hits().m_filters;
    dlg.m_doubleClkAct = v->m_doubleClkAct;
    dlg.m_colours = v->m_colours;
    dlg.m_multiSym = v->Hits().m_multiSym;
    // Set even when the view has no font of its own, otherwise the dialog would show no font text
    // and drop the user's choice.
    dlg.m_hasFont = true;
    dlg.m_font = v->m_hasFont ? v->m_font : v->GetWidget()->font();
    if (DoModalDialog(dlg) != IDOK) return;
    v->m_colorText = dlg.m_colorMode == 1;
    v->m_gridLines = dlg.m_gridLines;
    v->Hits().m_filters = dlg.m_filters;
    v->m_doubleClkAct = dlg.m_doubleClkAct;
    v->m_colours = dlg.m_colours;
    v->Hits().m_multiSym = dlg.m_multiSym;
    // A font becomes the window's own if it was changed or was already its own. Without this test
    // every OK would turn the default font into a saved one.
    if (dlg.m_font != v->GetWidget()->font() || v->m_hasFont) {
        v->m_hasFont = true;
        v->m_font = dlg.m_font;
    }
    v->ApplyFont();
    // A column not ticked is hidden; one ticked while hidden comes back 70 wide.
    const std::vector<int> order = v->ShownOrder();
    // Ticks are by screen position and widths by column id. With the order 1, 0, 2, 3 an empty
    // first tick hides column 1, the symbol.
    for (size_t k = 0; k < order.size() && k < dlg.m_ticked.size(); ++k) {
        const int c = order[k];
        if (!dlg.m_ticked[k])
            v->SetColumnWidth(c, 0);
        else if (v->GetColumnWidth(c) <= 0)
            v->SetColumnWidth(c, 70);
    }
    // This also sets the grid lines and the scroll bars, so it must follow the assignments above.
    v->ApplyColours();
    // The filters and the symbol switch act when the shown rows are chosen again, which happens in
    // this call.
    v->RefreshDisplay();
    UpdateTitle();
}

void CScannerFrame::RunSymbolList()
{
    // Tested again here, although the menu item is disabled outside multiple-symbol mode, because
    // the method is public.
    if (!m_view || !m_view->Hits().m_multiSym) return;
    CScannerSymbolListDlg dlg(this);
    QStringList symbols(m_view->Hits().m_symbols.begin(), m_view->Hits().m_symbols.end());
    dlg.SetSymbols(symbols);
    if (DoModalDialog(dlg) != IDOK) return;
    // Going through a set drops duplicates and loses the order of the dialog's list.
    m_view->Hits().m_symbols = QSet<QString>(dlg.m_symbols.begin(), dlg.m_symbols.end());
    m_view->RefreshDisplay();
}

void CScannerFrame::BroadcastLinkSymbol()
{
    CWindowManager* manager = CWindowManager::Get();
    // Does nothing without a window manager, outside a link group or before a symbol was picked.
    if (manager && GetLinkGroup() > 0 && !m_linkSymbol.isEmpty())
        manager->BroadcastLinkedSymbol(m_linkSymbol, QString(), GetLinkGroup(), nullptr, this);
}

void CScannerFrame::SwitchToFocusWindow()
{
    if (CWindowManager* manager = CWindowManager::Get()) manager->SwitchToFocusWindow(nullptr, this, QString());
}

// Returns true when the message was used up, so PreTranslateMessage stops there.
bool CScannerFrame::TranslateRightButton(const MSG& msg)
{
    // The press point's 3-pixel square: the window moves once the pointer leaves it; a release in
    // it opens the row's menu (the press picks the row) or, off the rows, the window's.
    const bool onView = m_view && CWnd::FromHandle(msg.hwnd) &&
                        (CWnd::FromHandle(msg.hwnd) == m_view ||
                         (m_view->GetWidget() && CWnd::FromHandle(msg.hwnd)->GetWidget() &&
                          m_view->GetWidget()->isAncestorOf(CWnd::FromHandle(msg.hwnd)->GetWidget())));
    // Once a press is being tracked, messages over other windows are followed too; otherwise a
    // release outside the list would be missed.
    if (!onView && !m_drag.Active()) return false;
    const CWindowDrag::Step step = m_drag.Track(*GetMainWindow(), msg.message, msg.pt, onView, CDragClick{3, 7, true});
    // Uses the row remembered at the press, not the one now under the pointer.
    if (step == CWindowDrag::Step::Click) ShowContextMenu(msg.pt, m_dragRow >= 0);
    if (step == CWindowDrag::Step::Taken && msg.message == WM_RBUTTONDOWN) {
        // Each press starts afresh, so one off the rows leaves no link symbol from an earlier
        // click.
        m_linkSymbol.clear();
        m_dragRow = -1;
        CHeaderCtrl* header = m_view->GetHeaderCtrl();
        QWidget* target = CWnd::FromHandle(msg.hwnd)->GetWidget();
        const bool onHeader = header && header->GetHeaderView() && target &&
                              (target == header->GetHeaderView() || header->GetHeaderView()->isAncestorOf(target));
        // A press on the headings counts as off the rows and is not hit-tested against the list.
        const int item = onHeader ? -1 : m_view->HitTest(m_view->ScreenToClient(msg.pt));
        if (const CScannerRow* row = m_view->RowAt(item)) {
            m_dragRow = item;
            // The symbol is taken at the press. New hits may push the rows down before the
            // release, yet the menu still acts on the symbol that was clicked.
            m_linkSymbol = row->m_hit.m_Symbol;
        }
    }
    return step != CWindowDrag::Step::None;
}

void CScannerFrame::ShowContextMenu(QPoint screen, bool rowMenu)
{
    using namespace ScannerIds;
    // A submenu belongs to the menu bar it was loaded with, so bar must live until the popup has
    // closed.
    CMenu bar, popup;
    CMenu* menu = &popup;
    if (rowMenu) {
        if (!bar.LoadMenu(IdrScRowMenu) || !(menu = bar.GetSubMenu(0))) return;
    } else {
        BuildRightClickMenu(popup, {IdrScMenu,
                                    ID_WINDOW_EXIT,
                                    false,
                                    {IdsScActions, IdsScView, IdsScSystem, IdsScRestore, IdsScMove, IdsScSize,
                                     IdsScMinimize, IdsScMaximize, IDS_WORD_CLOSE, IdsScExit, IdsScExitAll}});
    }
    TrackPopupKeepingTexts(*menu, screen);
}

bool CScannerFrame::PreTranslateMessage(MSG* pMsg)
{
    // The link cursor over the window while Link Windows runs.
    if (pMsg->message == WM_MOUSEMOVE) UpdateLinkCursor();
    if (TranslateRightButton(*pMsg)) return true;
    CWindowManager* manager = CWindowManager::Get();
    // Bit 30 of lParam is set when the key was already down, so a held key acts once and its
    // repeats go on to the handlers below.
    if (pMsg->message == WM_KEYDOWN && !(pMsg->lParam & 0x40000000)) {
        // Escape is taken only while Link Windows runs; at other times it passes on.
        if (pMsg->wParam == WPARAM(VK_ESCAPE) && manager && manager->IsLinkWindowsOn()) {
            CancelLinkWindows();
            return true;
        }
        if (pMsg->wParam == WPARAM(VK_RETURN)) {
            // With no row selected the item is -1 and nothing opens, but Enter is still used up.
            RunDoubleClick(m_view->GetNextItem(-1, LVNI_SELECTED));
            return true;
        }
        if (pMsg->wParam == WPARAM('C') && Keys::IsKeyDown(VK_CONTROL)) {
            SetClipboardText(m_view->BuildCopyText());
            return true;
        }
    }
    // The hot keys, and Ctrl with Tab, Left or Right to the other windows.
    if (TranslateWindowKeys(pMsg)) return true;
    return CBaseFrame::PreTranslateMessage(pMsg);
}

void CScannerFrame::OnActivate(UINT state, bool byMouse)
{
    CSectionSavingFrame::OnActivate(state, byMouse);
    // Activated (state 0 is a deactivation) while Link Windows runs: the window joins the group being formed.
    QString offered;
    if (state != 0) JoinOfferedLinkGroup(*this, offered);
}

bool CScannerFrame::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // A hot key's window action: 30 switches to the Focus Window, the others run for this window.
    if (CNewsFrame::RunHotKeyCommand(*this, LOWORD(wParam), [this] { SwitchToFocusWindow(); })) return true;
    return CSectionSavingFrame::OnCommand(wParam, lParam);
}
