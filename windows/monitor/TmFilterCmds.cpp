// The trading monitor's filter commands: the header menu, Add/Edit and Remove Filter on the
// header column under the menu's point, and loading and saving the filter file.
#include <QHeaderView>

#include "app/frames/ModalDialog.h"
#include "app/frames/WindowManager.h"
#include "controls/FilterColSymDlg.h"
#include "controls/TmFilterColumnDlg.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platformgui/FileDialog.h"
#include "platformgui/HeaderCtrl.h"
#include "platformgui/Menu.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/orders/TradeUpdateMsgs.h"
#include "windows/monitor/TmCommandIds.h"
#include "windows/monitor/TmListIds.h"
#include "windows/monitor/TmExportIds.h"
#include "windows/monitor/TmList.h"
#include "windows/monitor/TmWindowIds.h"
#include "windows/monitor/TradingMonitorFrame.h"

using namespace TmExportIds;

namespace {

// Picks the dialog AddEditFilter opens: the column ids listed here get CFilterColSymDlg, while the
// other columns that take a condition get CTmFilterColumnDlg. An id missing here still gets a
// dialog, just the plain one.
bool TmFilterIsSymbolColumn(int id)
{
    return id == TmColumnIds::OrderSym || id == TmColumnIds::TradeSym || id == 207 || id == 97;
}

} // namespace

// Edits a copy of the column's condition in a modal dialog and puts it into the filter only after
// OK, so Cancel leaves the filter as it was. The column's id is read at the start, because the
// position may mean another column once the dialog has closed.
void CTradingMonitorFrame::AddEditFilter(int position)
{
    if (!m_list) return;
    const int id = m_list->Layout().ColumnIdAt(position);
    const int kind = CTmFilter::ConditionKind(id);
    // Kind 0 marks a column that takes no condition. Leaving here, before HoldRows, means there is
    // no hold to give back.
    if (kind == 0) return;
    CTmFilter& filter = m_list->Filter();
    CFilterItem item;
    const CFilterItem* existing = filter.Condition(id);
    if (existing)
        item = *existing;
    else
        item.Kind = kind;
    const QString title = m_list->HeaderText(position);
    // Messages keep arriving while the dialog runs. The hold makes CTmList queue row deletions
    // until ReleaseRows, so each path below has to reach that call.
    m_list->HoldRows();
    bool ok = false;
    if (TmFilterIsSymbolColumn(id)) {
        CFilterColSymDlg dlg(this);
        // Number and value set conditions pass their kind on as the dialog's mode; every other
        // kind is edited as text.
        dlg.m_nMode = kind == CFilterItem::KindNumber || kind == CFilterItem::KindValueSet ? kind : int(CFilterColSymDlg::ModeText);
        dlg.m_strColumn = title;
        dlg.m_filter = item;
        // The frame points at a dialog on the stack, so the pointer is cleared as soon as DoModal
        // returns and before dlg goes out of scope.
        m_filterDialog = &dlg;
        ok = dlg.DoModal() == IDOK;
        m_filterDialog = nullptr;
        if (ok) item = dlg.m_filter;
    } else {
        CTmFilterColumnDlg dlg(this);
        dlg.m_nKind = kind;
        dlg.m_nList = CTmFilter::ValueList(id);
        dlg.m_strTitle = title;
        dlg.m_filter = item;
        m_filterDialog = &dlg;
        // Editing a condition disables every window meanwhile; a new one runs the dialog directly.
        ok = (existing ? DoModalDialog(dlg) : dlg.DoModal()) == IDOK;
        m_filterDialog = nullptr;
        if (ok) item = dlg.m_filter;
    }
    m_list->ReleaseRows();
    // The columns may have been rebuilt meanwhile: the condition goes to the column by its id.
    if (ok) filter.PutCondition(id, item);
}

// Gives the column id under the header menu, or -1 without a list or when the point lies on the
// lead column (position 0) or on the last position. With 10 header columns, positions 1 to 8 are
// accepted.
int CTradingMonitorFrame::HeaderMenuColumnId() const
{
    if (!m_list || m_headerPosition <= 0 || m_headerPosition >= m_list->HeaderCount() - 1) return -1;
    return m_list->Layout().ColumnIdAt(m_headerPosition);
}

void CTradingMonitorFrame::RemoveFilter(int position)
{
    if (m_list) m_list->Filter().RemoveFilterAt(position);
}

void CTradingMonitorFrame::LoadFilters()
{
    if (!m_list) return;
    CTmFilter& filter = m_list->Filter();
    // A false answer ends the command before the file dialog opens, so the present filter stays in
    // place.
    if (!filter.QuerySave(true, true)) return;
    CFileDialog dlg(true, QStringLiteral("ftr"), QStringLiteral(".\\Filters\\.ftr"),
                    OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR, LoadResString(IdsTmFilterOpenFilter), this);
    if (dlg.DoModal() != IDOK || dlg.GetPathName().isEmpty()) return;
    filter.LoadFile(dlg.GetPathName());
}

// Builds one popup from the menu bar's submenus, the filter commands and a system menu, updates
// the state of its items, and sends the chosen command back to this frame.
void CTradingMonitorFrame::ShowHeaderMenu(int position, QPoint screen)
{
    if (!m_list) return;
    // Stored before anything else because both the update handlers run below and the commands
    // chosen afterwards read the column from m_headerPosition.
    m_headerPosition = position;
    // The menu outlives the menus whose popups move into it.
    CMenu menu;
    CMenu bar;
    CMenu filterMenu;
    if (!bar.LoadMenu(TmWindowIds::IdrTmMenu) || !filterMenu.LoadMenu(IdrTmHeaderFilter) || !menu.CreatePopupMenu())
        return;
    // The menu bar's popups, with the column's filter commands in "Filter".
    const UINT titles[] = {IdsTmMenuActions, IdsTmMenuFilter, IdsTmMenuEdit, IdsTmMenuView};
    for (int i = 0; i < 4; ++i) {
        // Entry 1 comes from the separate filter menu; the other three are taken from the menu bar
        // at the same index as their title.
        CMenu* sub = i == 1 ? filterMenu.GetSubMenu(0) : bar.GetSubMenu(i);
        if (!sub) return;
        menu.AppendMenu(MF_POPUP, UINT_PTR(sub), LoadResString(titles[i]));
    }
    CMenu system;
    system.CreatePopupMenu();
    const std::pair<UINT, UINT> systemItems[] = {{IdsTmMenuRestore, SC_RESTORE}, {IdsTmMenuMove, SC_MOVE},
                                                 {IdsTmMenuSize, SC_SIZE},       {IdsTmMenuMinimize, SC_MINIMIZE},
                                                 {IdsTmMenuMaximize, SC_MAXIMIZE}};
    for (const auto& [text, command] : systemItems) system.AppendMenu(MF_STRING, command, LoadResString(text));
    system.AppendMenu(MF_SEPARATOR);
    system.AppendMenu(MF_STRING, SC_CLOSE, LoadResString(IdsTmMenuClose));
    menu.AppendMenu(MF_POPUP, UINT_PTR(&system), LoadResString(IdsTmMenuSystem));
    menu.AppendMenu(MF_STRING, TmWindowIds::IdcTmExit, LoadResString(IdsTmMenuExit));
    menu.AppendMenu(MF_STRING, ID_APP_EXIT, LoadResString(IdsTmMenuExitAll));
    // A std::function, since the lambda calls itself for nested popups. GetMenuItemID gives
    // 0xFFFFFFFF for an entry that opens a submenu, and that is the sign to go one level down.
    std::function<void(CMenu*)> update = [&](CMenu* m) {
        m->UpdateCmdUI(this, true);
        for (int i = 0; i < m->GetMenuItemCount(); ++i)
            if (CMenu* sub = m->GetMenuItemID(i) == 0xFFFFFFFF ? m->GetSubMenu(i) : nullptr) update(sub);
    };
    update(&menu);
    // Rows must not be deleted while the menu is open. The hold ends before the command is sent,
    // so a command such as AddEditFilter takes its own.
    m_list->HoldRows();
    // TPM_RETURNCMD makes the call return the chosen id instead of sending it; 0 means the menu
    // was dismissed.
    const UINT chosen = menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON | TPM_RETURNCMD, screen.x(), screen.y(), this);
    m_list->ReleaseRows();
    if (chosen == 0) return;
    // SC_SIZE (0xF000) is the lowest of the system commands used here, so ids from there up go out
    // as WM_SYSCOMMAND and smaller ones as ordinary commands.
    if (chosen >= SC_SIZE)
        SendMessage(WM_SYSCOMMAND, chosen, 0);
    else
        SendMessage(WM_COMMAND, chosen, 0);
}

// Finds the clicked column from the x coordinate through the header, which returns the logical
// index, so columns dragged to another place still resolve correctly. Without a header view the
// position is -1.
void CTradingMonitorFrame::RememberRightClick(const NMLISTVIEW& click)
{
    CHeaderCtrl* header = m_list ? m_list->GetHeaderCtrl() : nullptr;
    CHeaderView* view = header ? header->GetHeaderView() : nullptr;
    SetRightClick(click.iItem, view ? view->logicalIndexAt(click.ptAction.x()) : -1);
}

// Keeps the record id of the clicked row instead of its pointer, because the row may be gone by
// the time a command uses it. Id 0 means that no record was under the click.
void CTradingMonitorFrame::SetRightClick(int index, int position)
{
    m_rightClickRecord = 0;
    m_rightClickPosition = position;
    if (!m_list) return;
    m_rightClickTrade = !m_list->IsOrderTab();
    if (const CTmOrderRow* row = m_rightClickTrade ? nullptr : m_list->OrderRowAt(index); row && row->Order)
        m_rightClickRecord = row->Order->m_RecordId;
    if (const CTmTradeRow* row = m_rightClickTrade ? m_list->TradeRowAt(index) : nullptr; row && row->Trade)
        m_rightClickRecord = row->Trade->m_RecordId;
}

namespace {

// The shown row of an execution, looked up again by its record id.
const CTmTradeRow* TmFilterTradeRow(const CTmList& list, qint32 recordId)
{
    // Searches the listed rows only, so an execution that was deleted or filtered out since the
    // click gives null and the command is disabled.
    for (int i = 0; i < list.RowCount(); ++i)
        if (const CTmTradeRow* row = list.TradeRowAt(i); row && row->Trade && row->Trade->m_RecordId == recordId)
            return row;
    return nullptr;
}

} // namespace

// Checks that the remembered click still fits the list. The comparison with IsOrderTab catches a
// change of tab kind: after a click on an execution and a switch to an order tab both sides are
// true, and the answer is false.
bool CTradingMonitorFrame::MayAddReplaceFilter() const
{
    if (!m_list || m_rightClickRecord == 0 || m_rightClickTrade == m_list->IsOrderTab()) return false;
    const int id = m_list->Layout().ColumnIdAt(m_rightClickPosition);
    // The same columns are excluded in the update handler of Add/Edit Filter below, so the two
    // conditions have to stay in step.
    if (id < 0 || id == TmColumnIds::Cxl || id == 201 || id == 202 || id == 84) return false;
    return m_rightClickTrade ? TmFilterTradeRow(*m_list, m_rightClickRecord) != nullptr
                             : FindOrderRow(m_rightClickRecord) != nullptr;
}

// Builds a condition from the clicked cell's value and puts it on that column. The check is
// repeated here because the row or tab can change after the item was enabled, and because it
// guarantees that the row lookups below are not null when dereferenced.
bool CTradingMonitorFrame::AddReplaceFilter()
{
    if (!MayAddReplaceFilter()) return false;
    const int id = m_list->Layout().ColumnIdAt(m_rightClickPosition);
    CFilterItem item;
    const bool made = m_rightClickTrade
                          ? CTmFilter::ConditionFromTradeCell(*TmFilterTradeRow(*m_list, m_rightClickRecord), id,
                                                              m_list->Context(), item)
                          : CTmFilter::ConditionFromOrderCell(*FindOrderRow(m_rightClickRecord), id, m_list->Context(), item);
    if (!made) return false;
    m_list->Filter().PutCondition(id, item);
    return true;
}

// Binds each command to its action and, where it can be unavailable, to an update handler. The
// handlers test m_list themselves, since the frame can be without a list.
void CTradingMonitorFrame::MapFilterCommands()
{
    MapCommand(IdcTmAddReplaceFilter, [this] { AddReplaceFilter(); });
    MapUpdateCommandUI(IdcTmAddReplaceFilter, [this](CCmdUI* ui) { ui->Enable(MayAddReplaceFilter()); });
    MapCommand(IdcTmCopy, [this] { CopySelection(); });
    MapCommand(IdcTmExportAll, [this] { ExportRows(true); });
    MapCommand(IdcTmExportSelected, [this] { ExportRows(false); });
    MapUpdateCommandUI(IdcTmExportAll, [this](CCmdUI* ui) { ui->Enable(m_list && m_list->RowCount() > 0); });
    MapUpdateCommandUI(IdcTmExportSelected, [this](CCmdUI* ui) { ui->Enable(m_list && m_list->GetSelectedCount() > 0); });
    MapCommand(TmListIds::IdcTmExportBasketAll, [this] { ExportRowsToBasket(true); });
    MapCommand(TmListIds::IdcTmExportBasketSelected, [this] { ExportRowsToBasket(false); });
    // Basket export works on orders, so both commands are disabled on the execution tabs.
    for (UINT id : {TmListIds::IdcTmExportBasketAll, TmListIds::IdcTmExportBasketSelected})
        MapUpdateCommandUI(id, [this](CCmdUI* ui) { ui->Enable(m_list && m_list->IsOrderTab()); });
    // Both header commands act on the position last stored by ShowHeaderMenu.
    MapCommand(IdcTmAddEditFilter, [this] { AddEditFilter(m_headerPosition); });
    MapCommand(IdcTmRemoveFilter, [this] { RemoveFilter(m_headerPosition); });
    MapUpdateCommandUI(IdcTmCopy, [this](CCmdUI* ui) { ui->Enable(m_list && m_list->GetSelectedCount() > 0); });
    // The header column under the menu's point: neither the filler nor a column without conditions.
    MapUpdateCommandUI(IdcTmAddEditFilter, [this](CCmdUI* ui) {
        const int id = HeaderMenuColumnId();
        ui->Enable(id >= 0 && id != TmColumnIds::Cxl && id != 201 && id != 202 && id != 84);
    });
    MapUpdateCommandUI(IdcTmRemoveFilter, [this](CCmdUI* ui) {
        const int id = HeaderMenuColumnId();
        // HeaderMenuColumnId returns -1 without a list, so the test of id also guards the use of
        // m_list.
        ui->Enable(id >= 0 && m_list->Filter().Condition(id) != nullptr);
    });
    MapCommand(IdcTmLoadFilters, [this] { LoadFilters(); });
    MapCommand(IdcTmSaveFilters, [this] {
        if (m_list) m_list->Filter().SaveFilters();
    });
    MapCommand(IdcTmSaveFiltersAs, [this] {
        if (m_list) m_list->Filter().SaveFiltersAs();
    });
}
