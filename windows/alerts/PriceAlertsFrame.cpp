/*
 * Runs the price alerts window: it builds a splitter with the rules list above the alert log, and
 * ties menu commands and list clicks to edits of the global cache's alerts. Rows of the rules view
 * hold pointers to rules the cache owns, so a delete, replace or load must drop rows and log
 * dialogs before the rule behind them goes. OnCreate builds the panes before LoadSettings touches
 * them; InitFrame later fills them and reopens saved log dialogs. Log dialogs are found by rule
 * id, which survives an edit even though the rule object does not. When an alert fires, its entry
 * goes to the rule's open log dialog if there is one, else to the log pane.
 */
#include "windows/alerts/PriceAlertsFrame.h"

#include <QAbstractScrollArea>
#include <QFile>
#include <QMainWindow>

#include "app/frames/ModalDialog.h"
#include "app/frames/WindowManager.h"
#include "controls/JuxStatusBar.h"
#include "controls/MailStatusBar.h"
#include "core/cache/BaseCache.h"
#include "core/global/HotKeyRow.h"
#include "core/global/HotKeyTable.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/SettingsFiles.h"
#include "core/global/SharedObjects.h"
#include "core/global/StationRights.h"
#include "platform/Appearance.h"
#include "platform/IniFile.h"
#include "platform/Resources.h"
#include "platform/VirtualKeys.h"
#include "platformgui/FileDialog.h"
#include "platformgui/HeaderCtrl.h"
#include "platformgui/Menu.h"
#include "platformgui/MessageBox.h"
#include "platformgui/Splitter.h"
#include "protocol/marketinfo/ScannerMsgs.h"
#include "windows/alerts/AddEditAlertDlg.h"
#include "windows/alerts/AlertsHeaderMenu.h"
#include "windows/alerts/AlertsShared.h"
#include "windows/alerts/AlertsSettingsDlg.h"
#include "windows/alerts/PriceAlertsIds.h"
#include "windows/alerts/PriceAlertsViews.h"

using namespace PriceAlertsIds;

namespace {

// The panes' settings, the window keys and the count of log dialogs share this section; the log
// dialogs' own settings go to "AlertLog-1", "AlertLog-2" and so on.
const QString kPaFrameSection = QStringLiteral("Alerts-0");

// "%d %d": a pane's height (at least 10).
int PaneHeight(const QString& text, int def)
{
    // The stored text is width then height, as SaveSettings writes it, and only the height is
    // used. "640 120" gives 120, "640" alone gives def, and "640 x" gives 10, because toInt yields
    // 0 for a non-number and the floor lifts it.
    const QStringList p = text.left(40).simplified().split(u' ');
    return std::max(10, p.size() == 2 ? p[1].toInt() : def);
}

QString ListFilter()
{
    return LoadResString(IdsPaTextFilter);
}

} // namespace

CAlertsFrame::CAlertsFrame() : COneSectionFrame(WindowType, kPaFrameSection, Tick1s, IdrPaMenu) {}

CAlertsFrame::~CAlertsFrame() = default;

QString CAlertsFrame::DesktopFile() const
{
    return SettingsFiles().m_desktopFile;
}

int CAlertsFrame::OnCreate()
{
    if (COneSectionFrame::OnCreate() == -1) return -1;
    const QString file = DesktopFile();
    ReadControlBars(file, 80, false);
    ApplyTitleSwitch();
    m_status = MailStatusBar::CreateWithPanes(*this, 1);
    if (!m_status) return -1;
    m_status->SetPaneInfo(0, ID_SEPARATOR, SBPS_STRETCH, 0);
    // The bar is made even when it is switched off and then hidden, so m_status is set once
    // creation has succeeded and SaveSettings can ask whether it is visible.
    if (!m_bShowStatusBar) m_status->ShowWindow(SW_HIDE);

    // The splitter has to exist before the views, which are created as its children. The frame
    // keeps plain pointers to all three and deletes none of them itself; they are set to delete
    // themselves.
    m_splitter = new CSplitterWnd;
    m_splitter->SetAutoDelete(true);
    if (!m_splitter->CreateStatic(this, 2, 1)) return -1;
    SetClient(m_splitter);
    m_rules = new CAlertsView(*this);
    m_rules->SetAutoDelete(true);
    m_log = new CAlertLogView(*this);
    m_log->SetAutoDelete(true);
    if (!m_rules->Create(m_splitter, IdwPaRules) || !m_log->Create(m_splitter, IdwPaLog)) return -1;
    // A missing or malformed height falls back to 100 for the rules and 200 for the log. The row
    // minimum of 10 matches the floor in PaneHeight.
    m_splitter->SetRowInfo(0, PaneHeight(Ini::ReadString(kPaFrameSection, QStringLiteral("AlertsSize"), {}, file), 100),
                           10);
    m_splitter->SetRowInfo(1, PaneHeight(Ini::ReadString(kPaFrameSection, QStringLiteral("LogSize"), {}, file), 200),
                           10);
    MapNotifyMsg(IdwPaRules, NM_DBLCLK, [this](NMHDR*, LRESULT*) { EditSelected(); });
    // A click toggles a rule only when it lands on a row and within the Enabled column.
    // QRect::right() is the last pixel inside the box, so both ends count: a box at 0 with width
    // 20 takes x from 0 to 19.
    MapNotifyMsg(IdwPaRules, NM_CLICK, [this](NMHDR* hdr, LRESULT*) {
        const auto* nm = reinterpret_cast<NMLISTVIEW*>(hdr);
        CHeaderCtrl* header = m_rules->GetHeaderCtrl();
        if (nm->iItem < 0 || !header) return;
        const QRect box = header->GetItemRect(CAlertsView::ColEnabled);
        if (nm->ptAction.x() >= box.left() && nm->ptAction.x() <= box.right()) m_rules->ToggleEnabled(nm->iItem);
    });
    MapNotifyMsg(IdwPaRules, NM_RCLICK, [this](NMHDR* hdr, LRESULT*) {
        CMenu menu;
        if (!menu.LoadMenu(IdrPaRowMenu)) return;
        CMenu* popup = menu.GetSubMenu(0);
        QAbstractScrollArea* area = m_rules->GetScrollArea();
        if (!popup || !area) return;
        // The click point is relative to the list's viewport, while the popup wants screen
        // coordinates. The menu's commands come back to this frame, so they run the handlers set
        // in MapCommands.
        const QPoint at = area->viewport()->mapToGlobal(reinterpret_cast<NMLISTVIEW*>(hdr)->ptAction);
        popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, at.x(), at.y(), this);
    });
    ShowMenuBarBySwitch();
    MapCommands();
    AlertsShared::PlaceAtSavedRect(*this, file, QSize(650, 400));
    m_splitter->RecalcLayout();
    // Comes after both panes are created, since LoadSettings uses m_rules and m_log without
    // checking them.
    LoadSettings();
    return 0;
}

void CAlertsFrame::MapCommands()
{
    MapCommand(IdcPaAdd, [this] { AddRules(); });
    MapCommand(IdcPaEdit, [this] { EditSelected(); });
    MapCommand(IdcPaDelete, [this] { DeleteSelected(); });
    MapCommand(IdcPaDeleteAll, [this] { DeleteAll(); });
    MapCommand(IdcPaEnableAll, [this] { EnableAll(true); });
    MapCommand(IdcPaDisableAll, [this] { EnableAll(false); });
    MapCommand(IdcPaLoadList, [this] { LoadList(); });
    MapCommand(IdcPaSaveList, [this] { SaveList(); });
    MapCommand(IdcPaClearLog, [this] { ClearLog(); });
    MapCommand(IdcPaSettings, [this] { OpenSettings(); });
    MapMenuBarToggle(IdcPaMenuBar);
    // Edit and Delete need a selected row, while the three commands on the whole list below need
    // only a list that is not empty. The m_rules test covers an update that arrives before the
    // pane exists.
    for (UINT id : {IdcPaEdit, IdcPaDelete})
        MapUpdateCommandUI(id, [this](CCmdUI* ui) { ui->Enable(m_rules && m_rules->SelectedRow() >= 0); });
    for (UINT id : {IdcPaDeleteAll, IdcPaEnableAll, IdcPaDisableAll})
        MapUpdateCommandUI(id, [this](CCmdUI* ui) { ui->Enable(m_rules && m_rules->GetItemCount() > 0); });
    MapCommand(ID_SWITCH_TO_FOCUS_WINDOW, [this] { SwitchFocusToSelection(); });
    // Posting the close lets this command handler return before the window starts to go away.
    MapCommand(IdcPaExit, [this] { PostMessage(WM_CLOSE); });
}

void CAlertsFrame::SwitchFocusToSelection()
{
    // Stays empty with no rule selected and for scanner and spread rules, whose m_symbol is not a
    // quote symbol to pass on. The switch to the focus window is still made then, just without a
    // symbol.
    QString symbol;
    if (const CAlert* rule = m_rules->RuleAt(m_rules->SelectedRow());
        rule && !rule->m_scannerAlert && !rule->m_spreadAlert)
        symbol = rule->m_symbol;
    if (CWindowManager* manager = CWindowManager::Get()) manager->SwitchToFocusWindow(nullptr, this, symbol);
}

void CAlertsFrame::RunHotKey(UINT id)
{
    AlertsShared::RunWindowHotKey(this, id, [this] { SwitchFocusToSelection(); });
}

bool CAlertsFrame::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Hot key commands are tried first; one that is taken here does not reach the base class.
    if (RouteHotKeyCommand(LOWORD(wParam), [this](UINT row) { RunHotKey(row); })) return true;
    return CBaseFrame::OnCommand(wParam, lParam);
}

void CAlertsFrame::LoadSettings()
{
    const QString file = DesktopFile();
    // the window's one section is a "-0" one, which the shared keys' reader passes over
    ReadSharedKeys(kPaFrameSection, file);
    m_rules->LoadSettings(kPaFrameSection, file);
    m_log->LoadSettings(kPaFrameSection, file);
    // With no stored font, m_font goes back to the application's default, so a font from an
    // earlier load does not linger.
    if (!AlertsShared::ReadListFont(kPaFrameSection, file, m_font)) m_font = QFont();
    ApplyFont();
    m_rules->BuildColumns();
    m_log->BuildColumns();
    m_rules->ApplyColours();
    m_log->ApplyColours();
}

void CAlertsFrame::SaveSettings()
{
    // Nothing is written if creation stopped before the rules pane was made, as there are no pane
    // settings to save yet.
    if (!m_rules) return;
    const QString file = DesktopFile();
    Ini::Batch batch(file);
    // m_strSection is switched for the base class's writers, such as WriteWindowPos, which is
    // given no section name, and put back at the end. A return added in between would leave it
    // changed.
    const QString saved = m_strSection;
    m_strSection = kPaFrameSection;
    WriteControlBars(kPaFrameSection, file, m_status && m_status->IsWindowVisible());
    AlertsShared::WriteWindowKeys(SharedKeys(), kPaFrameSection, file);
    AlertsShared::WriteListFont(kPaFrameSection, file, m_font);
    // A minimized or maximized window keeps the position and pane heights saved earlier, so its
    // temporary size does not replace the normal one.
    if (!IsIconic() && !IsZoomed()) {
        WriteWindowPos(file, false);
        int h = 0, min = 0;
        m_splitter->GetRowInfo(0, h, min);
        Ini::WriteString(kPaFrameSection, QStringLiteral("AlertsSize"),
                         QStringLiteral("%1 %2").arg(m_rules->GetWidget()->width()).arg(h), file);
        m_splitter->GetRowInfo(1, h, min);
        Ini::WriteString(kPaFrameSection, QStringLiteral("LogSize"),
                         QStringLiteral("%1 %2").arg(m_log->GetWidget()->width()).arg(h), file);
    }
    m_rules->SaveSettings(kPaFrameSection, file);
    GlobalCache().SaveAlerts(); // the boxes' arming goes to the file
    m_log->SaveSettings(kPaFrameSection, file);
    // Open dialogs are renumbered from 1 without gaps at each save: if numbers 1 and 3 are open,
    // they become 1 and 2 and LogDlgs becomes 2. ReopenLogDialogs counts on this, as it reads
    // sections 1 to LogDlgs and ignores higher ones left in the file.
    int n = 0;
    for (CAlertLogDlg* dlg : m_logDlgs) {
        dlg->SetSectionNumber(++n);
        dlg->SaveSettings(QStringLiteral("AlertLog-%1").arg(n), file);
    }
    Ini::WriteString(kPaFrameSection, QStringLiteral("LogDlgs"), QString::number(n), file);
    // Done after the writers above, so these keys are gone from the section even if one of them
    // has just written them.
    for (const char* key : {"ShowTitle", "ShowMenu", "ShowTool", "ShowStatus"})
        Ini::DeleteKey(kPaFrameSection, QString::fromLatin1(key), file);
    m_strSection = saved;
}

void CAlertsFrame::ApplyFont()
{
    // The casts give both panes one element type for the list; a pane not yet created stays null
    // and is skipped.
    for (CListCtrl* list : {static_cast<CListCtrl*>(m_rules), static_cast<CListCtrl*>(m_log)})
        if (list) ApplyAlertsListFont(*list, m_font);
}

void CAlertsFrame::InitFrame()
{
    RequestScannerList();
    // The rows must be loaded before ReopenLogDialogs, which looks up each saved alert id among
    // them and opens nothing for an id it does not find.
    m_rules->ReloadRows();
    ReopenLogDialogs();
    m_log->LoadLog();
    SetFrameTitle(StationRights().m_cmdInfo.m_strPid);
}

void CAlertsFrame::RequestScannerList()
{
    CScannerListRqstMsg request;
    // Passing this frame as the requester brings the answer to OnRequestReply later; nothing waits
    // for it here, and without a window manager no request goes out.
    if (CWindowManager* manager = CWindowManager::Get())
        manager->SendQuoteServerRequest(request, request.m_Object, this);
}

void CAlertsFrame::OnRequestReply(CBaseMsg& msg)
{
    auto* reply = dynamic_cast<CScannerListRplyMsg*>(&msg);
    if (!reply || msg.GetType() != MsgTypes::ScannerListRplyMsg) return;
    // The reply can arrive when no add/edit dialog is open; m_addEdit is then null and only the
    // rows are redrawn. The row range includes its last index, hence the check for an empty list
    // first.
    if (m_addEdit) m_addEdit->OnScannerList(reply->m_ScannerNames);
    if (m_rules->GetItemCount() > 0) m_rules->RedrawItems(0, m_rules->GetItemCount() - 1);
}

void CAlertsFrame::OnTick1s()
{
    if (IsUnskinnedBuild() && m_rules && m_rules->GetItemCount() > 0)
        m_rules->RedrawItems(0, m_rules->GetItemCount() - 1);
}

void CAlertsFrame::SetFrameTitle(const QString& text)
{
    CBaseFrame::SetFrameTitle(text.isEmpty() ? LoadResString(IdsPaTitle) : text);
}

void CAlertsFrame::ReopenLogDialogs()
{
    const QString file = DesktopFile();
    // The clamp keeps a damaged count from causing a negative or endless run of reads; a missing
    // key means no dialogs.
    const int count = std::clamp(Ini::ReadInt(kPaFrameSection, QStringLiteral("LogDlgs"), 0, file), 0, 1000);
    for (int n = 1; n <= count; ++n) {
        const int id = Ini::ReadInt(QStringLiteral("AlertLog-%1").arg(n), QStringLiteral("AlertID"), 0, file);
        // The dialog keeps section number n even if an earlier one was skipped: with rule 2 of 3
        // gone, dialogs 1 and 3 open, and the next save closes the gap.
        if (CAlert* rule = m_rules->FindRuleById(id)) OpenLogDialog(*rule, n, false);
    }
}

// ---------------------------------------------------------------- commands

void CAlertsFrame::AddRules()
{
    CAddEditAlertDlg dlg(*this, true);
    // m_addEdit points at a local dialog, so it is set only while the dialog runs, letting a
    // scanner list reply reach it, and cleared before the dialog goes out of scope.
    m_addEdit = &dlg;
    DoModalDialog(dlg);
    m_addEdit = nullptr;
}

void CAlertsFrame::EditSelected()
{
    EditRule(m_rules->SelectedRow());
}

void CAlertsFrame::EditRule(int item)
{
    CAlert* rule = m_rules->RuleAt(item);
    if (!rule) return;
    CAddEditAlertDlg dlg(*this, false);
    dlg.m_form = CAlertEditForm::FromRule(*rule);
    // The id, not the rule pointer or row number, is what identifies the rule once the dialog has
    // closed.
    dlg.m_editedId = rule->m_id;
    m_addEdit = &dlg;
    const qintptr answer = DoModalDialog(dlg);
    m_addEdit = nullptr;
    // The rule may have gone meanwhile (a list loaded by another path): find it again.
    item = m_rules->FindRowById(dlg.m_editedId);
    if (answer != IDOK || !(rule = m_rules->RuleAt(item))) return;
    CAlert edited = dlg.m_result;
    // Keeping the id lets the rule's log dialog, and the AlertID saved for it, still lead to the
    // rule after the edit.
    edited.m_id = rule->m_id;
    CBaseCache& cache = GlobalCache();
    if (edited.m_spreadAlert) cache.ReadSpreadLegs(edited.m_symbol, edited.m_leg1Symbol, edited.m_leg2Symbol);
    // Looked up while the old rule still exists. If the edited rule no longer logs apart, its
    // dialog is closed and the pointer cleared, so the final step does not touch it.
    CAlertLogDlg* log = FindLogDialog(*rule);
    if (log && !edited.m_separateLog) {
        log->DestroyWindow();
        log = nullptr;
    }
    // An edit is a delete followed by an add, so the old rule pointer is dead from here on. The
    // row still holds it until SetItemData stores the new one, so nothing may read the row's rule
    // in between.
    cache.ApplyAlertEdit('D', rule, false);
    CAlert* added = cache.ApplyAlertEdit('A', &edited, true);
    m_rules->SetItemData(item, quintptr(added));
    m_rules->RefreshRow(item);
    m_rules->SortBySymbol(m_rules->m_ascending);
    // A dialog that stayed open is moved to the new rule object; a rule that has just begun to log
    // apart gets a new dialog, with section number 0 until SaveSettings numbers it.
    if (log) {
        log->ResetRule(*added);
    } else if (added && added->m_separateLog) {
        OpenLogDialog(*added, 0, true);
    }
}

void CAlertsFrame::DeleteSelected()
{
    const int item = m_rules->SelectedRow();
    CAlert* rule = m_rules->RuleAt(item);
    if (!rule) return;
    // The dialog and the row go first because both refer to the rule that the cache then frees.
    if (CAlertLogDlg* dlg = FindLogDialog(*rule)) dlg->DestroyWindow();
    m_rules->DeleteItem(item);
    GlobalCache().ApplyAlertEdit('D', rule, false); // frees the rule
    if (m_rules->GetItemCount() > 0) {
        // The selection stays at the same place or moves to the new last row. Of four rows,
        // deleting row 1 selects row 1, the one that moved up; deleting row 3 selects row 2.
        const int next = std::min(item, m_rules->GetItemCount() - 1);
        m_rules->SetItemState(next, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
}

void CAlertsFrame::DeleteAll()
{
    if (m_rules->GetItemCount() == 0) return;
    if (ShowMessageBox(this, LoadResString(IdsPaDeleteAllAsk), LoadResString(IdsPaDeleteAllCaption),
                       MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // Dialogs and rows are dropped before the cache deletes its rules, so none is left pointing at
    // a freed one. The null rule fits an edit that concerns the whole list.
    CloseLogDialogs();
    m_rules->DeleteAllItems();
    GlobalCache().ApplyAlertEdit('X', nullptr, false);
}

void CAlertsFrame::EnableAll(bool enable)
{
    if (m_rules->GetItemCount() == 0) return;
    for (int i = 0; i < m_rules->GetItemCount(); ++i) {
        if (CAlert* rule = m_rules->RuleAt(i)) rule->m_enabled = enable;
        m_rules->RefreshRow(i);
    }
    GlobalCache().ApplyAlertEdit(enable ? 'Y' : 'Z', nullptr, false);
    RefreshLogDialogs();
}

void CAlertsFrame::LoadList()
{
    // The default extension is the filter's second field without its first character: a filter
    // "Text|*.txt|" would give ".txt".
    CFileDialog dlg(true, LoadResString(IdsPaTextFilter).section(u'|', 1, 1).mid(1), QString(),
                    OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR, ListFilter(), this);
    EnableAllFrames(false);
    const qintptr answer = dlg.DoModal();
    // The frames are enabled again before the answer is tested, so a cancelled dialog does not
    // leave them disabled.
    EnableAllFrames(true);
    if (answer != IDOK) return;
    // Only after a file is chosen are the rows and log dialogs dropped, and before the import,
    // since they refer to the present rules. ReloadRows then fills the list from the cache.
    m_rules->DeleteAllItems();
    CloseLogDialogs();
    GlobalCache().ImportAlertsFile(dlg.GetPathName());
    m_rules->ReloadRows();
}

void CAlertsFrame::SaveList()
{
    CFileDialog dlg(false, LoadResString(IdsPaTextFilter).section(u'|', 1, 1).mid(1), QString(),
                    OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_NOCHANGEDIR, ListFilter(), this);
    EnableAllFrames(false);
    const qintptr answer = dlg.DoModal();
    EnableAllFrames(true);
    if (answer != IDOK) return;
    CBaseCache& cache = GlobalCache();
    cache.SaveAlerts(); // the list is made from the file: the boxes' arming first
    cache.ExportAlerts(dlg.GetPathName());
}

void CAlertsFrame::ClearLog()
{
    if (ShowMessageBox(this, LoadResString(IdsPaClearLogAsk), LoadResString(IdsPaClearLogCaption),
                       MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    CBaseCache& cache = GlobalCache();
    // The log lives in several places, and each is emptied: the file, the rows shown, the rows
    // still queued, which would otherwise appear on a later tick, and the cache's list of
    // triggered alerts.
    QFile::remove(cache.TriggerFile);
    m_log->DeleteAllItems();
    m_log->Pending().Clear();
    cache.m_triggeredAlerts.clear();
}

void CAlertsFrame::OpenSettings()
{
    CAlertsSettingsDlg dlg(this);
    CAlertsSettingsDlg::CValues& v = dlg.m_values;
    v.scheme = m_rules->m_scheme;
    v.odd = m_rules->m_odd;
    v.even = m_rules->m_even;
    v.text = m_rules->m_text;
    v.grid = m_rules->m_grid;
    v.gridLines = m_rules->m_gridLines;
    v.logBack = m_log->m_back;
    v.logText = m_log->m_textColour;
    v.newAtBottom = m_log->m_newAtBottom;
    // Width 0 is how a column is hidden, so a width above 0 means ticked. The loops cover the five
    // rule columns here and the four log columns below.
    for (int c = 0; c < 5; ++c) {
        v.ruleTitles[size_t(c)] = m_rules->GetHeaderCtrl() ? m_rules->GetHeaderCtrl()->GetItemText(c) : QString();
        v.ruleColumns[size_t(c)] = m_rules->GetColumnWidth(c) > 0;
    }
    for (int c = 0; c < 4; ++c) {
        v.logTitles[size_t(c)] = m_log->GetHeaderCtrl() ? m_log->GetHeaderCtrl()->GetItemText(c) : QString();
        v.logColumns[size_t(c)] = m_log->GetColumnWidth(c) > 0;
    }
    v.font = m_font;
    v.defaultFont = QFont();
    // The dialog works on copies in its values, so cancelling leaves both panes and the font as
    // they were.
    if (DoModalDialog(dlg) != IDOK) return;
    m_rules->m_scheme = v.scheme;
    m_rules->m_odd = v.odd;
    m_rules->m_even = v.even;
    m_rules->m_text = v.text;
    m_rules->m_grid = v.grid;
    m_rules->m_gridLines = v.gridLines;
    m_log->m_back = v.logBack;
    m_log->m_textColour = v.logText;
    // Compared before the new value is stored; afterwards the change could no longer be seen.
    const bool reorder = m_log->m_newAtBottom != v.newAtBottom;
    m_log->m_newAtBottom = v.newAtBottom;
    m_font = v.font;
    ApplyFont();
    m_rules->ApplyColours();
    m_log->ApplyColours();
    // A column cleared gets width 0; one ticked again that had none comes back at 70.
    const auto show = [](CListCtrl& list, int column, bool on) {
        // A ticked column that already has a width matches neither branch, so one the user dragged
        // to 120 stays at 120.
        if (!on)
            list.SetColumnWidth(column, 0);
        else if (list.GetColumnWidth(column) == 0)
            list.SetColumnWidth(column, 70);
    };
    for (int c = 0; c < 5; ++c)
        show(*m_rules, c, v.ruleColumns[size_t(c)] > 0);
    for (int c = 0; c < 4; ++c)
        show(*m_log, c, v.logColumns[size_t(c)] > 0);
    m_rules->SendMessage(WM_SIZE, 0, 0);
    m_log->SendMessage(WM_SIZE, 0, 0);
    // Rows already shown stand in the old order, so the lists are emptied and the log loaded
    // again, but only when the order did change.
    if (reorder) {
        for (CAlertLogDlg* dlg : m_logDlgs)
            if (CListCtrl* list = dlg->List()) list->DeleteAllItems();
        m_log->LoadLog();
    }
}

// ---------------------------------------------------------------- log dialogs

CAlertLogDlg* CAlertsFrame::OpenLogDialog(CAlert& rule, int sectionNumber, bool loadOnOpen)
{
    auto* dlg = new CAlertLogDlg(rule, sectionNumber, loadOnOpen, *this);
    dlg->SetAutoDelete(true);
    // Listed before Create, so a lookup by rule during creation already finds it. On failure it is
    // taken off the list before the delete, leaving no dead pointer in m_logDlgs, and the caller
    // gets null.
    m_logDlgs.push_back(dlg);
    if (!dlg->Create(IddPaLog, nullptr)) {
        ForgetLogDialog(dlg);
        delete dlg;
        return nullptr;
    }
    // Shown without taking the focus from the window the user is working in.
    dlg->ShowWindow(SW_SHOWNOACTIVATE);
    return dlg;
}

CAlertLogDlg* CAlertsFrame::FindLogDialog(const CAlert& rule) const
{
    // Compared by id, not by address, because EditRule replaces the rule object and keeps its id.
    return FindLogDialogById(rule.m_id);
}

CAlertLogDlg* CAlertsFrame::FindLogDialogById(qint32 id) const
{
    for (CAlertLogDlg* dlg : m_logDlgs)
        if (dlg->AlertId() == id) return dlg;
    return nullptr;
}

void CAlertsFrame::CloseLogDialogs()
{
    // DestroyWindow takes the dialog off m_logDlgs, so a range loop would break here. The check
    // after it compares only the pointer and removes an entry that is still there, so that each
    // pass shortens the list and the loop ends.
    while (!m_logDlgs.empty()) {
        CAlertLogDlg* dlg = m_logDlgs.back();
        dlg->DestroyWindow(); // forgets itself
        if (!m_logDlgs.empty() && m_logDlgs.back() == dlg) m_logDlgs.pop_back();
    }
}

void CAlertsFrame::RefreshLogDialogs()
{
    for (CAlertLogDlg* dlg : m_logDlgs)
        dlg->ApplyColours();
}

void CAlertsFrame::ForgetLogDialog(CAlertLogDlg* dlg)
{
    // Only takes the pointer off the list and does nothing if it is absent; the dialog itself is
    // not deleted here.
    std::erase(m_logDlgs, dlg);
}

void CAlertsFrame::AddFiredEntry(CAlert& rule)
{
    // An open dialog decides, not the rule's m_separateLog: a rule that logs apart but whose
    // dialog is closed writes to the log pane.
    if (CAlertLogDlg* dlg = FindLogDialog(rule))
        dlg->InsertRow(CAlertLogRow::FromAlert(rule), false);
    else
        m_log->AddAlertRow(rule);
}

// ---------------------------------------------------------------- hooks

void CAlertsFrame::OnAlertChanged(CAlert& alert)
{
    AddFiredEntry(alert);
}

void CAlertsFrame::OnAlertTriggered(CAlert& alert)
{
    // A rule that switches itself off after firing has its row updated too; the entry is logged in
    // either case.
    if (alert.m_disableAfterTrigger) m_rules->ShowDisarmed(alert);
    AddFiredEntry(alert);
}

bool CAlertsFrame::TranslateHeaderRightButton(const MSG& msg)
{
    // Actions and Alerts from the base, View put in after them.
    return TrackHeaderRightButton(
        *this, m_drag, msg, {m_rules, m_log},
        {IdrPaMenu,
         IdcPaExit,
         false,
         {IdsPaMenuActions, IdsPaMenuAlerts, IdsPaMenuSystem, IdsPaMenuRestore, IdsPaMenuMove, IdsPaMenuSize,
          IdsPaMenuMinimize, IdsPaMenuMaximize, IDS_WORD_CLOSE, IdsPaMenuExit, IdsPaMenuExitAll}},
        IdsPaMenuView, m_lastHeaderMenu);
}

bool CAlertsFrame::PreTranslateMessage(MSG* pMsg)
{
    // The first handler to take the message ends the chain, so a right click on a column header is
    // dealt with before the window's keys and the base class.
    if (TranslateHeaderRightButton(*pMsg)) return true;
    if (TranslateWindowKeys(pMsg)) return true;
    return CBaseFrame::PreTranslateMessage(pMsg);
}
