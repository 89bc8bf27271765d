/*
 * Hosts the options risk list as a window: it creates the view and status bar, loads and saves
 * their settings, and passes server messages, cache events, commands and hot keys on to the view.
 * OnCreate builds the controls and LoadSettings dresses them; InitFrame then registers for
 * positions and fills the rows, and runs again after startup completes. Auto-hedge changes are
 * made in the view first and then broadcast to the other windows. The section name in m_strSection
 * decides where settings go, and the remembered click and menu columns link a right click to the
 * command that follows it.
 */
#include "windows/positions/OptionsRiskFrame.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QHeaderView>
#include <QMainWindow>
#include <QMouseEvent>
#include <functional>

#include "app/frames/WindowManager.h"
#include "controls/JuxStatusBar.h"
#include "controls/PageUtil.h"
#include "core/cache/BaseCache.h"
#include "core/cache/RecordForm.h"
#include "core/cache/WindowHost.h"
#include "core/global/HotKeyRow.h"
#include "core/global/HotKeyTable.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/SettingsFiles.h"
#include "core/global/SharedObjects.h"
#include "core/global/StationRights.h"
#include "platform/IniFile.h"
#include "platform/KeyState.h"
#include "platform/VirtualKeys.h"
#include "platformgui/Clipboard.h"
#include "platformgui/Menu.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/accounts/PositionMsgs.h"
#include "protocol/framework/MsgTypes.h"
#include "protocol/session/SessionMsgs.h"
#include "protocol/texts/Formatting.h"
#include "app/frames/ModalDialog.h"
#include "windows/positions/OptionsRiskIds.h"
#include "windows/positions/OrFilterIds.h"
#include "windows/positions/OptionsRiskSettingsDlg.h"
#include "windows/positions/OptionsRiskView.h"
#include "windows/positions/PosWindowUi.h"
#include "core/cache/ItemInfo.h"

using namespace OptionsRiskIds;
using namespace OrFilterIds;

namespace {

// The list's notifications are mapped under this same id in OnCreate, so the two must stay equal.
constexpr UINT kOrListId = IDW_PANE_FIRST;
const QString kOrDefaults = QStringLiteral("OptionsRisk-0");
// The pane constants below are positions in this array; moving an entry means changing them too.
const UINT kOrIndicators[] = {ID_SEPARATOR, ID_SEPARATOR, CBaseFrame::ID_INDICATOR_MAIL};
constexpr int kOrEntriesPane = 1;
constexpr int kOrMailPane = 2;
// The ticks of the re-sort intervals 0 to 5.
constexpr int kOrSortTicks[] = {CBaseFrame::Tick5s,  CBaseFrame::Tick10s, CBaseFrame::Tick15s,
                                CBaseFrame::Tick30s, CBaseFrame::Tick60s, CBaseFrame::Tick300s};

QString OrDesktop()
{
    return SettingsFiles().m_desktopFile;
}

bool IsOrDataColumn(int column)
{
    return column >= 0 && column < OrColumns::Filler;
}

bool OrManagerMode()
{
    return StationRights().m_cmdInfo.m_bMgr;
}

} // namespace

COptionsRiskFrame::COptionsRiskFrame()
{
    m_nWindowType = WindowType;
    // The first window of its kind takes its place from the defaults section too, later ones only its size.
    m_bPlaceFromTemplate = OrderEntryWindowOps().CountWindowsOfType(WindowType) == 0;
    // Runs before OnCreate has made the view. The handlers therefore read m_view when they are
    // called, and the update handlers that need it test it first.
    MapCommands();
}

COptionsRiskFrame::~COptionsRiskFrame() = default;

void COptionsRiskFrame::ReadBarSwitches()
{
    ReadControlBars(OrDesktop(), 40);
}

int COptionsRiskFrame::OnCreate()
{
    if (CBaseFrame::OnCreate() == -1) return -1;
    ReadBarSwitches();
    ApplyTitleSwitch();
    // The view comes first because the hot-key object keeps a reference to it and the handlers
    // below use its header. The raw pointers are not deleted here: view and status bar delete
    // themselves.
    m_view = new COptionsRiskView;
    m_view->SetAutoDelete(true); // goes with the window
    if (!m_view->Create(this, kOrListId)) return -1;
    m_view->SetFrame(this);
    SetClient(m_view);
    m_hotKeyOrders = std::make_unique<COrHotKeyOrders>(*this, *m_view);
    // For a divider notification iItem is the column; the result is nonzero only when a width was
    // really set.
    MapNotifyMsg(UINT(m_view->Header().GetDlgCtrlID()), HDN_DIVIDERDBLCLICK, [this](NMHDR* hdr, LRESULT* result) {
        *result = OptionsRiskAutoSizeColumn(*m_view, reinterpret_cast<NMHEADER*>(hdr)->iItem) >= 0;
    });
    m_statusBar = new CJuxStatusBar;
    m_statusBar->SetAutoDelete(true);
    if (!m_statusBar->Create(this) || !m_statusBar->SetIndicators(kOrIndicators, int(std::size(kOrIndicators))))
        return -1;
    m_statusBar->SetPaneInfo(0, ID_SEPARATOR, SBPS_STRETCH, 0);
    m_statusBar->SetPaneInfo(kOrEntriesPane, ID_SEPARATOR, SBPS_NORMAL, 110);
    m_statusBar->SetPaneInfo(kOrMailPane, ID_INDICATOR_MAIL, SBPS_NORMAL, 15);
    SetMailPane(m_statusBar, kOrMailPane);
    ApplyMenuBarSwitch(IdrOrMenu);
    m_view->Header().SetNotifyGrandparent(true);
    if (CHeaderView* header = m_view->Header().GetHeaderView())
        QObject::connect(header, &QHeaderView::sectionClicked, header,
                         [this](int column) { m_view->OnSortColumnClicked(column); });
    MapNotifyMsg(kOrListId, NM_CLICK, [this](NMHDR* hdr, LRESULT*) {
        const auto* item = reinterpret_cast<NMLISTVIEW*>(hdr);
        // The column is found from the x position as a logical index, so the test still holds
        // after the user has moved columns. A click below the rows has a negative iItem and is
        // ignored.
        const CHeaderView* header = m_view->Header().GetHeaderView();
        if (item->iItem >= 0 && header && header->logicalIndexAt(item->ptAction.x()) == OrColumns::AutoHedge)
            OnAutoHedgeClick(item->iItem);
    });
    MapNotifyMsg(kOrListId, NM_DBLCLK, [this](NMHDR*, LRESULT*) { m_view->ShowDetails(); });
    MapNotifyMsg(kOrListId, NM_RCLICK, [this](NMHDR* hdr, LRESULT*) {
        const auto* item = reinterpret_cast<NMLISTVIEW*>(hdr);
        const CHeaderView* header = m_view->Header().GetHeaderView();
        // A drag begun with the left button is dropped before the menu opens. The item and column
        // are stored first because the add/replace filter command reads them while the menu is up.
        m_view->CancelDrag();
        m_clickItem = item->iItem;
        m_clickColumn = header ? header->logicalIndexAt(item->ptAction.x()) : -1;
        if (QAbstractScrollArea* area = m_view->GetScrollArea())
            ShowContextMenu(area->viewport()->mapToGlobal(reinterpret_cast<NMLISTVIEW*>(hdr)->ptAction));
    });
    PlaceFromSection(QSize(560, 300));
    StepAsideFromDefaults();
    // Last on purpose: LoadSettings uses both the view and the status bar, and the section name
    // has to be settled by the two calls before it.
    LoadSettings();
    return 0;
}

void COptionsRiskFrame::TakeOpenValues(const CWindowOpenArgs& args, bool afterFirstUpdate)
{
    // Only the values that come before the first update are taken, because InitFrame turns the
    // account into a filter condition.
    if (!afterFirstUpdate) m_account = args.text1;
}

void COptionsRiskFrame::LoadSettings()
{
    COrSettings& s = m_view->Settings();
    // The settings are read before anything is applied, since columns, font, colours and totals
    // all work from them.
    s.Read(m_strSection, OrDesktop());
    if (!IsTemplateSection()) ReadSection();
    m_view->BuildColumns();
    m_view->ApplyFont();
    m_view->ApplyColours();
    m_view->ApplyTotalsPlace();
    ShowControlBar(m_statusBar, m_bShowStatusBar);
    ApplySortInterval();
    COrFilter& filter = m_view->Filter();
    if (!s.LastFilter.isEmpty()) filter.SetLastFile(s.LastFilter.left(255));
    // The startup filter is loaded at most once per window. m_filterRestored is set even when
    // nothing was loaded, so a later LoadSettings does not replace a filter the user has chosen
    // since.
    if (!m_filterRestored && s.RestoreFilter && !s.StartupFilter.isEmpty()) {
        const QString startup = DataFile::ProgramFile(s.StartupFilter.left(255));
        if (!startup.isEmpty()) filter.LoadFile(startup);
    }
    m_filterRestored = true;
}

void COptionsRiskFrame::SaveSettings(const QString& section)
{
    // Nothing is written before the view exists or without a section name.
    if (!m_view || section.isEmpty()) return;
    const QString file = OrDesktop();
    Ini::Batch batch(file);
    WriteSectionTo(section);
    WriteControlBars(section, file, m_bShowStatusBar);
    // Brings the columns' present layout into the settings before they are written; without it the
    // last moves and widths would be lost.
    m_view->ReadColumnLayout();
    COrSettings& s = m_view->Settings();
    // With restoring switched off an empty name is written, so no old filter comes back at the
    // next start.
    s.StartupFilter = s.RestoreFilter ? m_view->Filter().CurrentFile() : QString();
    s.LastFilter = m_view->Filter().LastFile();
    s.Write(section, file);
    // The filter to toggle back belongs to this window alone, so a save into another section, such
    // as the defaults, leaves it out.
    if (section == m_strSection) s.WriteLastFilter(section, file);
}

void COptionsRiskFrame::ApplySortInterval()
{
    // All the sort ticks are cleared before one is set, so two intervals never run together. An
    // interval of 2 leaves only Tick15s; a value outside 0 to 5 leaves none and so no timed
    // re-sort. The list is sorted once at the end in any case.
    for (int tick : kOrSortTicks)
        m_nTimerFlags &= ~tick;
    const int interval = m_view->Settings().SortInterval;
    if (interval >= 0 && interval < int(std::size(kOrSortTicks))) m_nTimerFlags |= kOrSortTicks[interval];
    m_view->AutoResort();
}

void COptionsRiskFrame::AutoResort()
{
    if (m_view) m_view->AutoResort();
}

namespace {

// The left-button presses of the totals bar, by their x.
class COrTotalsClicks : public QObject {
public:
    // The callback is held by value, so it must not outlive the frame it captures; the frame owns
    // this object.
    explicit COrTotalsClicks(std::function<void(int)> onPress) : m_onPress(std::move(onPress)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton) m_onPress(int(mouse->position().x()));
        }
        // The press is only observed: the base filter returns false, so the totals bar still
        // receives the event.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(int)> m_onPress;
};

} // namespace

void COptionsRiskFrame::InitFrame()
{
    // Also called from OnStartupComplete, so each step must bear a second run.
    m_view->Filter().ShowTitle();
    if (OrManagerMode() && !m_account.isEmpty()) {
        // Opened for one account: its rows only.
        CFilterItem account;
        account.Kind = CFilterItem::KindValueSet;
        account.AddValue(m_account);
        // The condition is set before BuildRows. It applies only in manager mode and when the
        // window was opened with an account.
        m_view->Filter().SetOpenerCondition(OrColumns::Acct, account);
    }
    SendPositionRegistration(true);
    // The event filter is installed only once; a second one would toggle auto-hedge twice for a
    // single press.
    if (QWidget* totals = m_view->GetTotalsWidget(); totals && !m_totalsClicks) {
        m_totalsClicks = std::make_unique<COrTotalsClicks>([this](int x) { OnTotalsClick(x); });
        totals->installEventFilter(m_totalsClicks.get());
    }
    // Set before the rows are built, so that they are made with the right state.
    m_view->SetAutoHedgeLive(AutoHedgeLive());
    m_view->BuildRows(GlobalCache());
    ShowEntryCount();
}

void COptionsRiskFrame::SendPositionRegistration(bool subscribe)
{
    RegisterAccountPositions(*this, subscribe);
}

void COptionsRiskFrame::ShowEntryCount()
{
    // With TotalStatus off the pane is not touched.
    if (!m_statusBar || !m_view->Settings().TotalStatus) return;
    m_statusBar->SetPaneText(
        kOrEntriesPane,
        PageUtil::Text(IdsOrEntries, "%1 Entries").arg(FormatIntGrouped(m_view->RowCount(), true, false)));
}

bool COptionsRiskFrame::AutoHedgeLive() const
{
    return OptionsRisk::AutoHedgeLive(OrManagerMode(), StationRights().m_stationCfg.m_features[0]);
}

void COptionsRiskFrame::OnTotalsClick(int x)
{
    const CHeaderView* header = m_view->Header().GetHeaderView();
    // The totals bar follows the header's columns, so the header translates the press position.
    // Presses on other columns, or while auto-hedge is not live, do nothing.
    if (!header || header->logicalIndexAt(x) != OrColumns::AutoHedge || !AutoHedgeLive()) return;
    // The new state is the opposite of what the totals row shows now, given to all rows at once.
    m_view->SetAutoHedgeAll(!m_view->TotalsAutoHedge());
    if (QWidget* totals = m_view->GetTotalsWidget()) totals->update();
    if (CWindowManager* manager = CWindowManager::Get()) manager->BroadcastOptionsRiskChanged(this);
    m_view->RecalcTotals();
}

void COptionsRiskFrame::OnAutoHedgeClick(int item)
{
    // The view decides whether the click changed anything; if not, other windows are not notified
    // and the totals stay as they are.
    if (!m_view->OnAutoHedgeClick(item, AutoHedgeLive())) return;
    if (CWindowManager* manager = CWindowManager::Get()) manager->BroadcastOptionsRiskChanged(this);
    m_view->RecalcTotals();
}

// ------------------------------------------------------------------------------- hooks

void COptionsRiskFrame::OnServerMessage(CBaseMsg& msg, void*)
{
    switch (msg.GetType()) {
    case MsgTypes::PositionMsg:
        // The cast confirms the class behind the type code, so a message of another class is
        // ignored rather than misread.
        if (const auto* p = dynamic_cast<const CPositionMsg*>(&msg))
            m_view->OnPositionUpdate(GlobalCache(), *p, OrManagerMode());
        break;
    case MsgTypes::StationConfigMsg:
        // The check keeps an empty list from asking for the range 0 to -1.
        if (m_view->ListedCount() > 0) m_view->RedrawItems(0, m_view->ListedCount() - 1);
        break;
    default: break;
    }
}

void COptionsRiskFrame::OnPositionTotalsUpdated()
{
    m_view->Refresh(true);
}

void COptionsRiskFrame::OnCacheRefresh5s()
{
    m_view->Refresh(false);
    ShowEntryCount();
}

void COptionsRiskFrame::OnFeesChanged()
{
    m_view->RecalcTotals();
}

void COptionsRiskFrame::OnOptionsRiskChanged()
{
    m_view->Refresh(false);
}

void COptionsRiskFrame::OnItemInfoCreated(const QString& key, CItemInfo* aggregate)
{
    // Only the hedge aggregates (underlying and account) are rows of this window.
    if (!aggregate || aggregate->m_key2.isEmpty() || !GlobalCache().m_hedgeTotals.count(key)) return;
    // The position registration does not bring rows by itself; a hedge aggregate created after
    // BuildRows enters the list here.
    m_view->AddAggregateRow(key, aggregate, OrManagerMode());
    ShowEntryCount();
}

void COptionsRiskFrame::OnAccountListReset()
{
    // Rows hold plain pointers to the cache's aggregates, so the view has to let go of them when
    // the account list is reset.
    m_view->ForgetAggregates();
}

void COptionsRiskFrame::OnLoginStarting()
{
    // The same release as for an account list reset; OnStartupComplete then builds the rows anew.
    m_view->ForgetAggregates();
}

void COptionsRiskFrame::OnStartupComplete()
{
    // The old rows go first, because InitFrame builds the whole list from the cache.
    m_view->DeleteAllRows();
    InitFrame();
}

void COptionsRiskFrame::OnBlink()
{
    if (m_statusBar) UpdateMailIndicator(m_statusBar);
}

void COptionsRiskFrame::OnActivate(UINT state, bool byMouse)
{
    CBaseFrame::OnActivate(state, byMouse);
    m_view->SetActiveFrame(state != 0);
    CWindowManager* manager = CWindowManager::Get();
    // While window linking is on, activating a window is what puts it into the manager's current
    // group. Losing the activation changes no group.
    if (state != 0 && manager && manager->IsLinkWindowsOn()) SetLinkGroup(manager->LinkWindowsGroup());
}

// ------------------------------------------------------------------------------ commands

void COptionsRiskFrame::ShowContextMenu(QPoint screen)
{
    CMenu menu;
    if (!menu.LoadMenu(IdrOrContextMenu)) return;
    if (CMenu* popup = menu.GetSubMenu(0)) popup->TrackPopupMenu(TPM_LEFTBUTTON, screen.x(), screen.y(), this);
}

void COptionsRiskFrame::MapCommands()
{
    MapMenuBarCommand(IdcOrMenuBar, IdrOrMenu);
    // The window starting the mode joins its group and shows the link cursor.
    MapCommand(ID_WINDOW_LINK_START, [this] {
        if (StartLinkWindowsHere(QString(), QString(), LinkStarter::Joins)) UpdateLinkCursor();
    });
    MapCommand(ID_VIEW_STATUS_BAR, [this] {
        // The flag flips even without a status bar, since SaveSettings writes the flag and not the
        // bar's state.
        m_bShowStatusBar = !m_bShowStatusBar;
        if (m_statusBar) ShowControlBar(m_statusBar, m_bShowStatusBar);
    });
    MapUpdateCommandUI(ID_VIEW_STATUS_BAR, [this](CCmdUI* ui) { ui->SetCheck(m_bShowStatusBar ? 1 : 0); });
    MapCommand(IdcOrTitleBar, [this] { ToggleTitleBar(); });
    MapUpdateCommandUI(IdcOrTitleBar, [this](CCmdUI* ui) { ui->SetCheck(m_bShowTitleBar ? 1 : 0); });
    MapCommand(IdcOrHideRows, [this] { m_view->HideSelectedRows(); });
    MapUpdateCommandUI(IdcOrHideRows, [this](CCmdUI* ui) { ui->Enable(m_view && m_view->GetSelectedCount() > 0); });
    MapCommand(IdcOrRestoreRows, [this] { m_view->RestoreHiddenRows(); });
    MapUpdateCommandUI(IdcOrRestoreRows, [this](CCmdUI* ui) { ui->Enable(m_view && m_view->HiddenRowCount() > 0); });
    MapCommand(IdcOrMoveUp, [this] { m_view->MoveRow(-1); });
    MapUpdateCommandUI(IdcOrMoveUp, [this](CCmdUI* ui) { ui->Enable(m_view && m_view->CanMoveRow(-1)); });
    MapCommand(IdcOrMoveDown, [this] { m_view->MoveRow(1); });
    MapUpdateCommandUI(IdcOrMoveDown, [this](CCmdUI* ui) { ui->Enable(m_view && m_view->CanMoveRow(1)); });
    MapCommand(IdcOrInsertBlank, [this] {
        // Checked again here because the Insert key sends this command directly, without passing
        // the menu item's enabling.
        if (m_view->CanInsertBlankRow()) m_view->InsertBlankRow();
    });
    MapUpdateCommandUI(IdcOrInsertBlank, [this](CCmdUI* ui) { ui->Enable(m_view && m_view->CanInsertBlankRow()); });
    MapCommand(IdcOrDeleteRow, [this] {
        // As with inserting, the Delete key reaches this command without the menu, so the
        // condition is tested here as well.
        if (m_view->CanDeleteRow()) m_view->DeleteBlankRow();
    });
    MapUpdateCommandUI(IdcOrDeleteRow, [this](CCmdUI* ui) { ui->Enable(m_view && m_view->CanDeleteRow()); });
    MapCommand(ID_SWITCH_TO_FOCUS_WINDOW, [this] {
        if (CWindowManager* manager = CWindowManager::Get())
            manager->SwitchToFocusWindow(nullptr, this, m_view->SelectedUnderlying());
    });
    MapCommand(IdcOrSetLink, [this] {
        const QString symbol = m_view->SelectedUnderlying();
        CWindowManager* manager = CWindowManager::Get();
        // The hot key for this action sends the command directly, so the conditions of the menu
        // item are repeated: one underlying, a link group of at least 1, and a window manager.
        if (symbol.isEmpty() || GetLinkGroup() < 1 || !manager) return;
        // Nothing goes out for a row without a quote record.
        const COptionsRiskRow* row = m_view->ListedRow(m_view->SingleSelection());
        if (!row || !COrHotKeyOrders::QuoteOf(*row)) return;
        manager->BroadcastLinkedSymbol(symbol, QString(), GetLinkGroup(), nullptr, this);
    });
    MapUpdateCommandUI(IdcOrSetLink, [this](CCmdUI* ui) {
        ui->Enable(m_view && GetLinkGroup() >= 1 && !m_view->SelectedUnderlying().isEmpty());
    });
    MapCommand(IdcOrCopy, [this] {
        // Without a selection the clipboard keeps its content.
        if (m_view->GetSelectedCount() > 0) SetClipboardText(m_view->BuildCopyText());
    });
    MapUpdateCommandUI(IdcOrCopy, [this](CCmdUI* ui) { ui->Enable(m_view && m_view->GetSelectedCount() > 0); });
    MapCommand(IdcOrSelectAll, [this] { m_view->SelectAll(); });
    MapUpdateCommandUI(IdcOrSelectAll, [this](CCmdUI* ui) { ui->Enable(m_view && m_view->ListedCount() > 0); });
    // Posted rather than sent, so the window closes after this handler has returned.
    MapCommand(IdcOrExit, [this] { PostMessage(WM_CLOSE); });
    MapCommand(IdcOrSettings, [this] { RunSettingsDialog(); });
    MapFilterCommands();
    MapPrintCommands();
}

void COptionsRiskFrame::MapFilterCommands()
{
    MapCommand(IdcOrRemoveAllFilters, [this] { m_view->Filter().RemoveAllFilters(); });
    MapUpdateCommandUI(IdcOrRemoveAllFilters,
                       [this](CCmdUI* ui) { ui->Enable(m_view && m_view->Filter().ConditionCount() > 0); });
    MapCommand(IdcOrLoadFilters, [this] { m_view->Filter().LoadCommand(); });
    MapCommand(IdcOrSaveFilters, [this] { m_view->Filter().Save(); });
    MapCommand(IdcOrSaveFiltersAs, [this] { m_view->Filter().SaveAs(); });
    MapCommand(IdcOrToggleFilter, [this] { m_view->Filter().Toggle(); });
    // Off the data columns, the filter as a list of its columns.
    MapCommand(IdcOrEditColumnFilter, [this] {
        // m_menuColumn is set by the right button press on the header, in OnCommand.
        if (IsOrDataColumn(m_menuColumn))
            m_view->Filter().EditColumnFilter(m_menuColumn);
        else
            m_view->EditFilters(m_view->Filter());
    });
    MapUpdateCommandUI(IdcOrEditColumnFilter, [this](CCmdUI* ui) { ui->Enable(m_view != nullptr); });
    MapCommand(IdcOrRemoveColumnFilter, [this] {
        if (m_menuColumn >= 0) m_view->Filter().RemoveColumnFilter(m_menuColumn);
    });
    MapUpdateCommandUI(IdcOrRemoveColumnFilter, [this](CCmdUI* ui) {
        ui->Enable(m_view && m_menuColumn >= 0 && m_view->Filter().Condition(m_menuColumn));
    });
    MapCommand(IdcOrAddReplaceFilter, [this] { m_view->AddReplaceFilter(m_clickItem, m_clickColumn); });
    MapUpdateCommandUI(IdcOrAddReplaceFilter, [this](CCmdUI* ui) {
        // Offered only for a listed row, a data column and a cell with text, as the filter takes
        // its value from that cell. Both indexes date from the last right click in the list.
        ui->Enable(m_view && m_view->ListedRow(m_clickItem) && IsOrDataColumn(m_clickColumn) &&
                   !m_view->CellText(m_clickItem, m_clickColumn).isEmpty());
    });
    MapCommand(IdcOrDetails, [this] { m_view->ShowDetails(); });
    MapUpdateCommandUI(IdcOrDetails, [this](CCmdUI* ui) { ui->Enable(m_view && m_view->CanShowDetails()); });
    // The quote windows open for the selected row's underlying; the order windows not from here.
    const auto underlying = [this](void (*open)(COrderEntryWindowOps&, const QString&)) {
        return [this, open] {
            if (const QString symbol = m_view ? m_view->SelectedUnderlying() : QString(); !symbol.isEmpty())
                open(OrderEntryWindowOps(), symbol);
        };
    };
    MapCommand(ID_WND_TAS,
               underlying([](COrderEntryWindowOps& ops, const QString& s) { ops.OpenTasWindow(false, s); }));
    MapCommand(ID_WND_CHART,
               underlying([](COrderEntryWindowOps& ops, const QString& s) { ops.OpenChartWindow(false, s); }));
    MapCommand(ID_WND_CLASSIC_CHART,
               underlying([](COrderEntryWindowOps& ops, const QString& s) { ops.LaunchChartProgram(false, s); }));
    for (UINT id : {UINT(ID_WND_TAS), UINT(ID_WND_CHART), UINT(ID_WND_CLASSIC_CHART)})
        MapUpdateCommandUI(id, [this](CCmdUI* ui) { ui->Enable(m_view && m_view->CanShowDetails()); });
    MapCommand(ID_WND_LEVEL_ONE, [] {});
    MapCommand(ID_WND_LEVEL_TWO, [] {});
}

void COptionsRiskFrame::RunSettingsDialog()
{
    COrSettingsDlg dlg(this);
    // The layout is read before the settings are copied. The dialog edits only its copy, so
    // leaving it without OK changes nothing but that refreshed layout.
    m_view->ReadColumnLayout();
    dlg.m_settings = m_view->Settings();
    dlg.m_font = m_view->GetWidget() ? m_view->GetWidget()->font() : QApplication::font();
    for (int c = 0; c < COrSettings::DataColumns; ++c) {
        dlg.m_titles[size_t(c)] = m_view->Header().GetColumnText(c);
        // A hidden column is one of width 0; there is no separate flag for it in the settings.
        dlg.m_shown[size_t(c)] = m_view->GetColumnWidth(c) > 0;
    }
    if (DoModalDialog(dlg) != IDOK) return;
    TakeSettings(dlg.m_settings, dlg.m_shown);
}

void COptionsRiskFrame::TakeSettings(const COrSettings& settings,
                                     const std::array<bool, COrSettings::DataColumns>& shown)
{
    m_view->ReadColumnLayout();
    COrSettings& s = m_view->Settings();
    // The live widths are set aside because the next assignment overwrites all settings, and the
    // dialog's copy may hold older ones.
    const auto widths = s.widths;
    s = settings;
    s.widths = widths;
    for (int c = 0; c < COrSettings::DataColumns; ++c) {
        int& w = s.widths[size_t(c)];
        // A column switched off gets width 0. One switched on keeps its width, say 85, or gets 70
        // if it was hidden, as a width of 0 would leave it invisible.
        if (!shown[size_t(c)])
            w = 0;
        else if (w <= 0)
            w = 70;
    }
    m_view->BuildColumns();
    m_view->ApplyFont();
    m_view->ApplyColours();
    m_view->ApplyTotalsPlace();
    if (m_view->ListedCount() > 0) m_view->RedrawItems(0, m_view->ListedCount() - 1);
    SaveSettings(m_strSection);
    // The first window's settings are also the next window's.
    if (const QString defaults = SaveTarget(QStringLiteral("OptionsRisk"), true); !defaults.isEmpty()) SaveSettings(defaults);
}

void COptionsRiskFrame::OnHeaderMouse(UINT code, QPoint screen)
{
    QMainWindow* main = GetMainWindow();
    // The header's press, move and release all arrive here, with m_drag carrying the state between
    // them. The menu opens only when the helper reports true.
    if (main && HeaderButtonDrag(m_drag, *main, code, screen)) {
        CMenu popup;
        BuildHeaderMenu(popup);
        popup.TrackPopupMenu(TPM_LEFTBUTTON, screen.x(), screen.y(), this);
    }
}

void COptionsRiskFrame::OnSysCommand(UINT nID, LPARAM lParam)
{
    // The placement helper sees the command before the base class acts on it; in OnExitSizeMove
    // the base class goes first.
    m_placement.OnSysCommand(*this, nID);
    CBaseFrame::OnSysCommand(nID, lParam);
}

void COptionsRiskFrame::OnExitSizeMove()
{
    CBaseFrame::OnExitSizeMove();
    m_placement.OnExitSizeMove(*this);
}

void COptionsRiskFrame::BuildHeaderMenu(CMenu& popup) const
{
    BuildWindowMenu(popup, IdrOrMenu,
                    {{IdsOrActions, "Actions"}, {IdsOrFilter, "Filter"}, {IdsOrEdit, "Edit"}, {IdsOrView, "View"}},
                    IdcOrExit);
    // These items work on m_menuColumn, so the column must be stored before this menu is shown.
    InsertColumnFilterItems(popup, {IdcOrRemoveAllFilters, IdcOrEditColumnFilter,
                                    PageUtil::Text(IdsOrAddEditFilter, "Add/Edit &Filter..."), IdcOrRemoveColumnFilter,
                                    PageUtil::Text(IdsOrRemoveFilter, "&Remove Filter")});
}

void COptionsRiskFrame::RunHotKey(UINT id, bool go)
{
    constexpr int kOrActionSetLink = 27;
    constexpr int kOrActionFocusToOe = 30;
    constexpr int kOrActionToggleFilter = 35;
    const CHotKeyRow* row = GlobalHotKeyTable().FindRow(id);
    if (!row) return;
    if (row->Type != CHotKeyRow::TypeSpecial) {
        // Order hot keys need go to be true; special actions below run without regard to it.
        if (go && m_hotKeyOrders) m_hotKeyOrders->Run(*row);
        return;
    }
    switch (row->Action) {
    case 13:
    case 14:
    case 15: break;
    // Sent as an ordinary command, so the hot key and the menu share one handler and its checks.
    case kOrActionSetLink: SendMessage(WM_COMMAND, IdcOrSetLink, 0); break;
    case kOrActionFocusToOe: SendMessage(WM_COMMAND, ID_SWITCH_TO_FOCUS_WINDOW, 0); break;
    case kOrActionToggleFilter: SendMessage(WM_COMMAND, IdcOrToggleFilter, 0); break;
    default: OrderEntryWindowOps().RunHotKeyAction(row->Action, this); break;
    }
}

bool COptionsRiskFrame::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (id == UINT(m_view->Header().GetDlgCtrlID()) &&
        (code == HeaderRButtonDown || code == HeaderMouseMove || code == HeaderRButtonUp)) {
        // The two halves of lParam are header coordinates. The casts to short keep the sign: 65526
        // becomes -10 when the mouse is left of the header during a drag.
        const QPoint at(short(LOWORD(lParam)), short(HIWORD(lParam)));
        // The column is taken at the press only, so moving the mouse before the release does not
        // change which column the menu is for.
        if (code == HeaderRButtonDown) {
            const CHeaderView* header = m_view->Header().GetHeaderView();
            m_menuColumn = header ? header->logicalIndexAt(at.x()) : -1;
        }
        OnHeaderMouse(code, m_view->Header().ClientToScreen(at));
        return true;
    }
    // Asked with the original command id, before routing turns it into the id of a hot-key row.
    const bool go = GlobalHotKeyTable().IsOffsetHotKeyCommand(id);
    if (RouteHotKeyCommand(id, [this, go](UINT row) { RunHotKey(row, go); })) return true;
    return CBaseFrame::OnCommand(wParam, lParam);
}

bool COptionsRiskFrame::PreTranslateMessage(MSG* pMsg)
{
    CWindowManager* manager = CWindowManager::Get();
    // Bit 30 of lParam is set when the key was already down, so a held key does not insert or
    // delete row after row. Repeats still go on to the hot keys below.
    if (pMsg->message == WM_KEYDOWN && !(pMsg->lParam & 0x40000000)) {
        // Escape first ends a drag and only otherwise leaves link mode. If neither applies it
        // falls through to the hot keys.
        if (pMsg->wParam == WPARAM(VK_ESCAPE) && m_view->CancelDrag()) return true;
        if (pMsg->wParam == WPARAM(VK_ESCAPE) && manager && manager->IsLinkWindowsOn()) {
            CancelLinkWindows();
            return true;
        }
        // Enter with Ctrl held is left for the hot keys and the base class.
        if (pMsg->wParam == WPARAM(VK_RETURN) && !Keys::IsKeyDown(VK_CONTROL)) {
            SendMessage(WM_COMMAND, IdcOrDetails, 0);
            return true;
        }
        if (pMsg->wParam == WPARAM(VK_INSERT)) {
            SendMessage(WM_COMMAND, IdcOrInsertBlank, 0);
            return true;
        }
        if (pMsg->wParam == WPARAM(VK_DELETE)) {
            SendMessage(WM_COMMAND, IdcOrDeleteRow, 0);
            return true;
        }
        if (CycleWindows(pMsg->wParam)) return true;
    }
    if (TranslateHotKeys(pMsg)) return true;
    return CBaseFrame::PreTranslateMessage(pMsg);
}

// ------------------------------------------------------------------------------- saving

void COptionsRiskFrame::SaveState(int instance)
{
    // The filter is offered for saving first, because SaveSettings records the name of its current
    // file.
    m_view->Filter().PromptSave(false, false);
    SaveSections(instance);
}

void COptionsRiskFrame::SaveSections(int instance)
{
    // Instance 3 writes "OptionsRisk-3". The name is set before saving so that the section counts
    // as the window's own and gets the last filter as well.
    m_strSection = QStringLiteral("OptionsRisk-%1").arg(instance);
    SaveSettings(m_strSection);
    // The first instance also writes the defaults section. m_strSection still names instance 1, so
    // the last filter stays out of the defaults.
    if (instance == 1) SaveSettings(kOrDefaults);
}

void COptionsRiskFrame::SaveStateAndClose(int instance)
{
    // The lambda captures the instance by reference, so it is valid only until this function
    // returns.
    SaveThenClose([&] {
        m_view->Filter().PromptSave(false, true);
        SaveSections(instance);
    });
}

void COptionsRiskFrame::OnClose()
{
    // While a layout is being saved the close is ignored entirely, and the position registration
    // stays in place.
    if (m_bSavingForLayout) return;
    if (SavesDefaultsOnClose()) {
        m_view->Filter().PromptSave(false, true);
        // Naming the defaults as the window's own section makes SaveSettings write the last filter
        // there too.
        m_strSection = kOrDefaults;
        SaveSettings(m_strSection);
    } else if (!m_strSection.isEmpty()) {
        // The filter file to toggle back, in this window's own section only.
        m_view->Settings().LastFilter = m_view->Filter().LastFile();
        m_view->Settings().WriteLastFilter(m_strSection, OrDesktop());
    }
    // Undoes the registration made in InitFrame, while the window still exists for the base class
    // to close.
    SendPositionRegistration(false);
    CBaseFrame::OnClose();
}
