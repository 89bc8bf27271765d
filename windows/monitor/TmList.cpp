/*
 * Shows orders or executions in a virtual list whose content is m_shown, a sequence of untyped row
 * pointers in display order; the row store holds the rows themselves. An update goes into the
 * store, the row is tested against tab, instrument, desk setting and filter, and it is then
 * inserted, removed or marked for the next RepaintChanged. m_shownSet answers whether a row is
 * listed, so it has to change together with m_shown. A row must leave both before the store
 * deletes it, and deletions wait while rows are held. Legs of a spread enter the list only beneath
 * an expanded parent.
 */
#include "windows/monitor/TmList.h"

#include <QDate>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QToolTip>
#include <QPainter>
#include <QSet>
#include <algorithm>
#include <utility>

#include "app/settings/SettingsStore.h"
#include "app/shell/DrawingResources.h"
#include "controls/ColumnFit.h"
#include "controls/JuxHeaderCtrl.h"
#include "core/global/OrderRecordOps.h"
#include "core/cache/BaseCache.h"
#include "core/global/SharedObjects.h"
#include "core/global/StationRights.h"
#include "platform/Appearance.h"
#include "platform/KeyThemeUtils.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platform/WallClock.h"
#include "platformgui/FileDialog.h"
#include "platformgui/HeaderCtrl.h"
#include "platformgui/MessageBox.h"
#include "platformgui/QtColour.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/orders/TradeUpdateMsgs.h"
#include "protocol/texts/Formatting.h"
#include "windows/monitor/MonitorIds.h"
#include "windows/monitor/TmColours.h"
#include "windows/monitor/TmCommands.h"
#include "windows/monitor/TmListIds.h"
#include "windows/monitor/TmSort.h"

namespace {

// The lead column of an empty list (a list with rows: one row's height, so its tree box is square).
constexpr int tmListEmptyLeadWidth = 14;
// The instruments whose cache maps ReloadOrders and ReloadTrades read. Records of an instrument
// missing here would not be picked up by a reload.
constexpr char tmListInstruments[] = {'E', 'F', 'O', 'X'};

int TmListHeaderFormat(CTmColumnInfo::Align align)
{
    return align == CTmColumnInfo::Right ? LVCFMT_RIGHT : align == CTmColumnInfo::Center ? LVCFMT_CENTER : LVCFMT_LEFT;
}

// The first eight characters of a record's time are its date, in the same yyyyMMdd form as
// PriorOrderDate and PriorTradeDate, so dates are compared as plain strings.
QString TmListDateOf(const QString& time)
{
    return time.left(8);
}

const CAcctItem* TmListAccount(QStringView account)
{
    return GlobalCache().FindAccount(account);
}

// Orders the order desk works (routes whose real destination is "DESK") and their executions
// show only with the desk's ShowOrders setting on.
bool TmListDeskShown()
{
    return CSettingsStore::CurrentOrDefaults().m_DeskShowOrders;
}

bool TmListIsDeskRoute(const QString& dest, char instrument)
{
    // The route is resolved to its real destination first, so a route with another name that ends
    // at the desk counts too. An empty destination does not.
    return !dest.isEmpty() && OrderRecordOps::GetRealDest(dest, instrument) == QLatin1String("DESK");
}

// The bit in m_TradeFlags by which TradeRowShows recognises a desk execution; unlike an order, it
// is not judged by its route.
constexpr qint32 tmListDeskTradeFlag = 0x8000;

// Mouse moves over the list's rows (the hovered "Cxl" cell) and the mouse leaving them.
class CTmListMouseWatch : public QObject {
public:
    explicit CTmListMouseWatch(CTmList& list) : m_list(list) {}
    // Installed on the viewports of both the rows and the header, so target tells them apart. Only
    // a header tooltip is consumed; every other event returns false and goes on to its normal
    // handling.
    bool eventFilter(QObject* target, QEvent* e) override
    {
        if (e->type() == QEvent::ToolTip && target != m_list.GetScrollArea()->viewport()) {
            // The header's tip, asked as it is about to show: the totals of the selection now.
            auto* help = static_cast<QHelpEvent*>(e);
            CHeaderView* view = m_list.GetHeaderCtrl()->GetHeaderView();
            const QString text = view ? m_list.HeaderTipText(view->logicalIndexAt(help->pos())) : QString();
            if (text.isEmpty())
                QToolTip::hideText();
            else
                QToolTip::showText(help->globalPos(), text, static_cast<QWidget*>(target));
            return true;
        }
        // A move over the header forgets the hovered cell (its points are not the rows').
        const bool overRows = target == m_list.GetScrollArea()->viewport();
        if (e->type() == QEvent::MouseMove && overRows)
            m_list.OnHoverMove(static_cast<QMouseEvent*>(e)->position().toPoint());
        else if (e->type() == QEvent::MouseMove || e->type() == QEvent::Leave)
            m_list.ForgetHover();
        return false;
    }

private:
    CTmList& m_list;
};

} // namespace

// The store and the filter get the same account lookup, so that both judge a record by the same
// accounts. Without one from the caller, the global cache answers.
CTmList::CTmList(CTmRowStore::AcctLookup accounts)
    : m_store(accounts ? accounts : CTmRowStore::AcctLookup(&TmListAccount)), m_filter(this),
      m_header(std::make_unique<CJuxHeaderCtrl>())
{
    SetHeaderCtrl(m_header.get());
    const CTmRowStore::AcctLookup lookup = accounts ? accounts : CTmRowStore::AcctLookup(&TmListAccount);
    m_filter.SetAccountLookup([lookup](const QString& account) { return lookup(account); });
    // The prior trading day is yesterday, except on a Monday (dayOfWeek 1), when three days are
    // taken off to reach Friday. Holidays are not considered.
    const QDate prior = WallClock::Today().addDays(WallClock::Today().dayOfWeek() == 1 ? -3 : -1);
    PriorTradeDate = PriorOrderDate = prior.toString(QStringLiteral("yyyyMMdd"));
}

CTmList::~CTmList() = default;

// LVS_OWNERDATA makes the list virtual: the control knows only a row count and asks GetDispInfo
// for each text. Every change of m_shown therefore has to be followed by SetItemCount.
bool CTmList::Create(CWnd* parent, UINT id)
{
    if (!CListCtrl::Create(QString(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS,
                           QRect(), parent, id))
        return false;
    SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP | LVS_EX_GRIDLINES);
    m_header->SetFirstColumnFixed(true);
    // The header's mouse reports (a right drag moves the window, a right click opens its menu)
    // go to the frame.
    m_header->SetNotifyGrandparent(true);
    if (QAbstractScrollArea* area = GetScrollArea()) {
        // Without mouse tracking Qt reports moves only while a button is down, and the hovered
        // cancel cell would not be noticed.
        area->viewport()->setMouseTracking(true);
        m_mouseWatch = std::make_unique<CTmListMouseWatch>(*this);
        area->viewport()->installEventFilter(m_mouseWatch.get());
        if (CHeaderView* header = m_header->GetHeaderView()) header->viewport()->installEventFilter(m_mouseWatch.get());
    }
    if (CHeaderView* header = m_header->GetHeaderView()) {
        // The header is also the context object of the connection, so the connection ends when the
        // header is destroyed.
        QObject::connect(header, &QHeaderView::sectionClicked, header, [this](int column) { OnHeaderClick(column); });
        // The header's menu comes from its right-button release (the frame's header drag).
        header->setContextMenuPolicy(Qt::PreventContextMenu);
    }
    return true;
}

void CTmList::ApplySettings()
{
    // The context is completed before the filter receives it, because abbreviated sides and column
    // rights affect how cells read.
    m_context.abbrevSide = m_settings.AbbrevSide;
    m_context.rights = TmColumns::StationColumnRights();
    m_filter.SetContext(m_context);
    const CTmScheme s = m_settings.Scheme();
    SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP | (m_settings.SkinGridLines ? LVS_EX_GRIDLINES : 0));
    SetColours(QColorFromRef(s.text), QColorFromRef(s.back), QColorFromRef(s.text), QColor(51, 102, 153),
               QColorFromRef(s.grid));
    SetBkColor(QColorFromRef(s.back));
    // Colours may differ in every row, so the next RepaintChanged redraws the whole page.
    m_allChanged = true;
}

// ------------------------------------------------------------------------------------ columns

void CTmList::SetupColumns()
{
    // Builds the columns of the current tab anew. List columns are inserted in layout order, so a
    // column index in the control is also the position that ColumnIdAt expects. The lead column's
    // width depends on whether rows are listed at this moment.
    m_layout.Build(m_tab, m_context.rights, m_shown.empty() ? tmListEmptyLeadWidth : GetRowHeight());
    while (GetColumnCount() > 0) DeleteColumn(0);
    const auto& columns = m_layout.Columns();
    for (size_t i = 0; i < columns.size(); ++i) {
        const auto& c = columns[i];
        InsertColumn(int(i), c.info ? TmColumns::Title(*c.info) : QString(),
                     c.info ? TmListHeaderFormat(c.info->align) : LVCFMT_LEFT, c.width);
    }
    // The saved sort code is turned into a position only after Build, since the position depends
    // on which columns this tab and these rights give.
    m_layout.SortColumnFromCode();
    m_layout.SortDirectionFromCode();
    m_header->SetSortColumn(m_layout.SortPosition);
    m_header->SetSortAscending(m_layout.Ascending);
    // The old marks belong to the former positions, so they are cleared before the filter marks
    // its columns again.
    m_header->ClearFilteredColumns();
    m_filter.MarkFilteredHeaders();
    m_header->StretchLastColumn();
}

// Copies the user's column order, widths and sorting from the control back into the layout. If the
// control and the layout disagree on the number of columns, as before the first setup, nothing is
// taken over.
void CTmList::CaptureColumns()
{
    CHeaderCtrl* header = GetHeaderCtrl();
    if (!header || GetColumnCount() == 0 || GetColumnCount() != int(m_layout.Columns().size())) return;
    std::vector<int> widths;
    for (int c = 0; c < GetColumnCount(); ++c) widths.push_back(GetColumnWidth(c));
    m_layout.Capture(header->GetOrderArray(), widths);
    m_layout.StoreSortCode();
}

int CTmList::HeaderCount() const
{
    return GetColumnCount();
}

QString CTmList::HeaderText(int position) const
{
    return m_header->GetColumnText(position);
}

void CTmList::SetHeaderText(int position, const QString& text)
{
    m_header->SetColumnText(position, text);
}

void CTmList::SetHeaderFiltered(int position, bool filtered)
{
    m_header->SetColumnFiltered(position, filtered);
}

void CTmList::SetFilterTitle(const QString& fileName)
{
    if (m_onFilterTitle) m_onFilterTitle(fileName);
}

void CTmList::ShowFileError(const QString& path)
{
    const QString text = QString(LoadResString(MonitorIds::IdsTmUnableToOpenFilter)).replace(QStringLiteral("%s"), path);
    ShowMessageBox(this, text, LoadResString(MonitorIds::IdsTmFilterCaption), MB_OK | MB_ICONWARNING);
}

CTmFilterHost::Answer CTmList::AskSave(const QString& question, bool allowCancel)
{
    const int answer = ShowMessageBox(this, question, LoadResString(MonitorIds::IdsTmFilterCaption),
                                      (allowCancel ? MB_YESNOCANCEL : MB_YESNO) | MB_ICONQUESTION | MB_SYSTEMMODAL);
    // Anything other than Yes or No, such as a closed box, counts as Cancel.
    return answer == IDYES ? Yes : answer == IDNO ? No : Cancel;
}

QString CTmList::AskSavePath(const QString& initialName)
{
    CFileDialog dlg(false, QStringLiteral("ftr"), initialName, OFN_OVERWRITEPROMPT,
                    QStringLiteral("Filter Files (*.ftr)|*.ftr||"), this);
    // An empty path tells the filter that no file was chosen.
    return dlg.DoModal() == IDOK ? dlg.GetPathName() : QString();
}

// ------------------------------------------------------------------------------------ tabs

void CTmList::SwitchTab(int tab)
{
    // The columns on screen still belong to the old tab, so they are captured before m_tab
    // changes.
    CaptureColumns();
    // Must also come before the change of m_tab: MarkUnlisted casts the untyped pointers by the
    // current tab, and under the new one an execution could be treated as an order.
    UnlistRows();
    m_tab = std::clamp(tab, 0, 4);
    SetupColumns();
    // Today's rows are read from the cache if the store has none or they were not loaded yet.
    // Otherwise the stored rows are simply tested again for the new tab; prior day tabs always
    // take that way.
    if ((m_tab == TmTabAllOrders || m_tab == TmTabOpenOrders) && (m_store.OrderRows.rows.empty() || !m_todayOrders))
        ReloadOrders();
    else if (m_tab == TmTabTrades && (m_store.TradeRows.rows.empty() || !m_todayTrades))
        ReloadTrades();
    else
        ShowFromMap();
}

void CTmList::RefreshRows()
{
    UnlistRows();
    ShowFromMap();
}

// The row's type is known only from the current tab, so a row may be passed here only while the
// tab it was listed on is still active.
void CTmList::MarkUnlisted(void* row) const
{
    if (IsOrderTab())
        static_cast<CTmOrderRow*>(row)->Visible = false;
    else
        static_cast<CTmTradeRow*>(row)->Visible = false;
}

// Empties the list but leaves the control's item count to the caller. Until that is set,
// OrderRowAt and TradeRowAt return null for the old indexes.
void CTmList::UnlistRows()
{
    SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    for (void* row : m_shown) MarkUnlisted(row);
    m_shown.clear();
    m_shownSet.clear();
}

// Rebuilds the list from the store: the tab selects the map, each row is tested, and the result is
// sorted. OrderRowShows refuses legs, so they come in through SortRows, which places them under
// their expanded parents.
void CTmList::ShowFromMap()
{
    m_shown.clear();
    m_shownSet.clear();
    if (IsOrderTab()) {
        auto& map = m_tab == TmTabPriorOrders ? m_store.PriorOrderRows : m_store.OrderRows;
        for (auto& [key, row] : map.rows)
            if (OrderRowShows(*row)) m_shown.push_back(row.get());
    } else {
        auto& map = m_tab == TmTabPriorTrades ? m_store.PriorTradeRows : m_store.TradeRows;
        for (auto& [key, row] : map.rows)
            if (TradeRowShows(*row)) m_shown.push_back(row.get());
    }
    m_shownSet.insert(m_shown.begin(), m_shown.end());
    SortRows();
    CommitItemCount();
    // A filled list without a marked row marks its first.
    if (!m_shown.empty() && MarkedIndex() < 0) SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

void CTmList::TakeTodayRows()
{
    // For rows that are already in the store: nothing is read from the cache, but from here on the
    // update handlers accept messages for today.
    m_todayOrders = m_todayTrades = true;
    ShowFromMap();
}

// Adds cached orders that the store does not hold yet and leaves known rows alone, so their state,
// such as Expanded, survives a reload.
void CTmList::ReloadOrders()
{
    CBaseCache& cache = GlobalCache();
    for (char instrument : tmListInstruments) {
        const CBaseCache::COrderMap* map = cache.GetOrderMap(instrument);
        if (!map) continue;
        for (const auto& [key, order] : *map)
            if (order && !m_store.FindOrder(TmOrderRowKey(*order))) m_store.ApplyOrder(order);
    }
    // Parent quantities are derived from the legs, so they are computed once the loop has filed
    // every order.
    for (const auto& [batch, parent] : m_store.TodaySpreads.parents) UpdateSpreadParent(batch, false);
    // The last order is the open one with the highest record id. With open orders 12 and 15 and a
    // closed order 20, the result is 15.
    LastOrderId = 0;
    LastOrderAcct.clear();
    for (const auto& [key, row] : m_store.OrderRows.rows)
        if (row->Order && row->Order->m_RecordId > LastOrderId && OrderRecordOps::IsOpenOrderStatus(row->Order->m_Status)) {
            LastOrderId = row->Order->m_RecordId;
            LastOrderAcct = row->Order->m_Acct;
        }
    ShowFromMap();
    // Until this flag is set OnOrderUpdate drops messages; what they changed is read from the
    // cache by this reload.
    m_todayOrders = true;
    if (m_onTodayLoaded) m_onTodayLoaded(true);
}

void CTmList::ReloadTrades()
{
    // Works like ReloadOrders, without spreads or a last order to settle.
    CBaseCache& cache = GlobalCache();
    for (char instrument : tmListInstruments) {
        CBaseCache::CTradeMap* map = cache.GetTradeMap(instrument);
        if (!map) continue;
        for (const auto& [id, trade] : *map)
            if (trade && !m_store.FindTrade(TmTradeRowKey(*trade))) m_store.ApplyTrade(trade.get());
    }
    ShowFromMap();
    m_todayTrades = true;
    if (m_onTodayLoaded) m_onTodayLoaded(false);
}

bool CTmList::InstrumentShown(char instrument) const
{
    const int i = TmInstrumentIndex(instrument);
    // An instrument without a settings entry (negative index) is always shown.
    return i < 0 || m_settings.Instruments[size_t(i)];
}

// Returns whether the row gets a line of its own, and stores in row.Visible whether it passes the
// tests that come before the tab's and the filter's. On the open orders tab an order with m_LvsQty
// 0 ends up with Visible true and a result of false.
bool CTmList::OrderRowShows(CTmOrderRow& row)
{
    const COrderUpdateItem* order = row.Order;
    bool visible = order != nullptr;
    if (visible && !TmIsComplexLeg(*order) && !TmListDeskShown() && TmListIsDeskRoute(order->m_Dest, order->m_Instrument))
        visible = false;
    if (visible && m_tab == TmTabPriorOrders) visible = TmListDateOf(order->m_OrderTime) == PriorOrderDate;
    // On today's tabs a spread parent of another day stays out. One without a time is let through,
    // as there is no date to compare.
    if (visible && m_tab != TmTabPriorOrders && TmIsSpreadParent(*order) && !order->m_OrderTime.isEmpty())
        visible = TmListDateOf(order->m_OrderTime) == WallClock::Today().toString(QStringLiteral("yyyyMMdd"));
    if (visible && TmIsComplexLeg(*order)) {
        row.Visible = visible;
        return false; // legs show only under their parent
    }
    if (visible) visible = InstrumentShown(order->m_Instrument);
    row.Visible = visible;
    if (!visible) return false;
    if (m_tab == TmTabOpenOrders && order->m_LvsQty <= 0) return false;
    return m_filter.MatchOrderRow(row);
}

// The execution counterpart of OrderRowShows. Visible again covers desk, instrument and date,
// while the filter affects only the result.
bool CTmList::TradeRowShows(CTmTradeRow& row)
{
    const CTradeUpdateItem* trade = row.Trade;
    bool visible = trade && InstrumentShown(trade->m_Instrument) &&
                   (!(trade->m_TradeFlags & tmListDeskTradeFlag) || TmListDeskShown());
    if (visible && m_tab == TmTabPriorTrades) visible = TmListDateOf(trade->m_TradeTime) == PriorTradeDate;
    row.Visible = visible;
    return visible && m_filter.MatchTradeRow(row);
}

// Sorts m_shown by the sort column without losing the selection or the grouping of spreads. Legs
// are taken out, the remaining rows are sorted, and the legs are put back under their parents, so
// a leg's own values do not move it away from its parent.
void CTmList::SortRows()
{
    const int id = m_layout.SortPosition < 0 ? -1 : m_layout.ColumnIdAt(m_layout.SortPosition);
    const bool spreads = IsOrderTab() && !SpreadsOfTab().parents.empty();
    // Without a sort column there is still work if the tab has spreads, because the legs have to
    // be laid out.
    if (id < 0 && !spreads) return;
    const std::vector<int> selected = [&] {
        std::vector<int> s;
        for (int i = GetNextItem(-1, LVNI_SELECTED); i >= 0; i = GetNextItem(i, LVNI_SELECTED)) s.push_back(i);
        return s;
    }();
    std::vector<const void*> keep;
    // ShowFromMap sorts before it sets the new item count, so the control may still report indexes
    // past the end of m_shown.
    for (int i : selected)
        if (size_t(i) < m_shown.size()) keep.push_back(m_shown[size_t(i)]);
    if (spreads) RemoveLegItems();
    // Without a sort column the rows keep the order they already have.
    if (id < 0) {
    } else if (IsOrderTab()) {
        std::vector<CTmOrderRow*> rows;
        rows.reserve(m_shown.size());
        for (void* r : m_shown) rows.push_back(static_cast<CTmOrderRow*>(r));
        TmSort::SortOrderRows(rows, id, m_layout.Ascending, m_context);
        m_shown.assign(rows.begin(), rows.end());
    } else {
        std::vector<CTmTradeRow*> rows;
        rows.reserve(m_shown.size());
        for (void* r : m_shown) rows.push_back(static_cast<CTmTradeRow*>(r));
        TmSort::SortTradeRows(rows, id, m_layout.Ascending, m_context);
        m_shown.assign(rows.begin(), rows.end());
    }
    // Putting legs back can change the number of rows, and the control must know it before the
    // selection is restored by index.
    if (spreads) {
        InsertExpandedLegs();
        SetItemCount(int(m_shown.size()));
    }
    // The selection follows its rows.
    if (!keep.empty()) {
        SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
        for (const void* r : keep)
            if (const int i = IndexOfRow(r); i >= 0) SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
    }
    m_allChanged = true;
}

void CTmList::OnHeaderClick(int position)
{
    // ClickColumn returns false if the click does not change the sorting; then nothing is stored
    // or sorted.
    if (!m_layout.ClickColumn(position)) return;
    m_layout.StoreSortCode();
    m_header->SetSortColumn(m_layout.SortPosition);
    m_header->SetSortAscending(m_layout.Ascending);
    SortRows();
    RepaintChanged();
}

// Publishes a new m_shown to the control. With countsNow false, as for pages of prior records, the
// counts callback waits for the next RepaintChanged instead of running for every page.
void CTmList::CommitItemCount(bool countsNow)
{
    SetItemCount(int(m_shown.size()));
    FitSymbolColumn();
    m_allChanged = true;
    m_countChanged = true;
    if (countsNow && m_onCountsChanged) m_onCountsChanged();
}

// ------------------------------------------------------------------------------------ rows

CTmOrderRow* CTmList::OrderRowAt(int index) const
{
    // The tab check is what makes the cast valid: on an execution tab the pointers are of another
    // type, so the result is null there, as it is for an index out of range.
    if (!IsOrderTab() || index < 0 || size_t(index) >= m_shown.size()) return nullptr;
    return static_cast<CTmOrderRow*>(m_shown[size_t(index)]);
}

CTmTradeRow* CTmList::TradeRowAt(int index) const
{
    if (IsOrderTab() || index < 0 || size_t(index) >= m_shown.size()) return nullptr;
    return static_cast<CTmTradeRow*>(m_shown[size_t(index)]);
}

int CTmList::IndexOfRow(const void* row) const
{
    const auto it = std::find(m_shown.begin(), m_shown.end(), row);
    return it == m_shown.end() ? -1 : int(it - m_shown.begin());
}

std::vector<CTmOrderRow*> CTmList::SelectedOrderRows() const
{
    std::vector<CTmOrderRow*> rows;
    for (int i = GetNextItem(-1, LVNI_SELECTED); i >= 0; i = GetNextItem(i, LVNI_SELECTED))
        if (CTmOrderRow* row = OrderRowAt(i)) rows.push_back(row);
    return rows;
}

std::vector<CTmTradeRow*> CTmList::SelectedTradeRows() const
{
    std::vector<CTmTradeRow*> rows;
    for (int i = GetNextItem(-1, LVNI_SELECTED); i >= 0; i = GetNextItem(i, LVNI_SELECTED))
        if (CTmTradeRow* row = TradeRowAt(i)) rows.push_back(row);
    return rows;
}

// The marked row is the focused one if it is also selected, otherwise the first selected one, or
// -1 without a selection.
int CTmList::MarkedIndex() const
{
    const int focused = GetNextItem(-1, LVNI_FOCUSED);
    if (focused >= 0 && GetItemState(focused, LVIS_SELECTED)) return focused;
    return GetNextItem(-1, LVNI_SELECTED);
}

QString CTmList::CellText(int index, int position) const
{
    const int id = m_layout.ColumnIdAt(position);
    if (id < 0) return {};
    if (const CTmOrderRow* row = OrderRowAt(index)) return TmCells::OrderCellText(*row, id, m_context);
    if (const CTmTradeRow* row = TradeRowAt(index)) return TmCells::TradeCellText(*row, id, m_context);
    return {};
}

// Both loops can run unconditionally, since the getter for the other kind of tab returns no rows.
// Rows without a symbol are skipped, and the symbol itself stands in for a missing underlying, so
// both lists keep the same length.
CSymbolDragList CTmList::DragList() const
{
    CSymbolDragList list;
    auto add = [&](const QString& sym, const QString& underlying, char instrument) {
        if (sym.isEmpty()) return;
        list.m_symbols << CBaseCache::QualifySymbol(sym, instrument);
        list.m_secondTexts << (underlying.isEmpty() ? sym : underlying);
    };
    for (const CTmOrderRow* row : SelectedOrderRows())
        if (row->Order) add(row->Order->m_Sym, row->Order->m_Underlying, row->Order->m_Instrument);
    for (const CTmTradeRow* row : SelectedTradeRows())
        if (row->Trade) add(row->Trade->m_Sym, row->Trade->m_Underlying, row->Trade->m_Instrument);
    return list;
}

// A press stores its point in m_dragFrom and any other message except a move resets it to (-1,
// -1), which means that no drag may start. A move starts the drag once it is at least the system's
// drag distance away.
bool CTmList::OnDragMouse(UINT message, QPoint point, Qt::KeyboardModifiers)
{
    if (message != WM_MOUSEMOVE) {
        m_dragFrom = message == WM_LBUTTONDOWN ? point : QPoint(-1, -1);
        return false;
    }
    if (m_dragFrom.x() < 0 || (point - m_dragFrom).manhattanLength() < QApplication::startDragDistance()) return false;
    // Reset before the drag runs, so one press starts at most one drag.
    m_dragFrom = {-1, -1};
    const CSymbolDragList list = DragList();
    if (list.m_symbols.isEmpty()) return false;
    DoDragSymbols(this, list);
    return true;
}

// Gives a total or a weighted average over the selected rows, and an empty text for fewer than two
// rows or for a column that has neither.
QString CTmList::HeaderTipText(int position) const
{
    if (GetSelectedCount() < 2) return {};
    const int id = m_layout.ColumnIdAt(position);
    // Order columns Qty, Lvs Qty, Exe Qty, Avg Exe Prc; execution columns Qty, Lvs Qty, Exe Price.
    const bool orders = IsOrderTab();
    const UINT total = (orders && id == 6) || (!orders && id == 53)   ? TmListIds::IdsTmTotalQty
                       : (orders && id == 7) || (!orders && id == 60) ? TmListIds::IdsTmTotalLvsQty
                       : orders && id == 18                           ? TmListIds::IdsTmTotalExeQty
                                                                      : 0u;
    const bool average = (orders && id == 19) || (!orders && id == 54);
    if (!total && !average) return {};
    // Totals use 64 bits, because the sum of many quantities can exceed 32. The average weights
    // each price by its quantity: 100 at 10.00 and 300 at 11.00 give 4300 / 400 = 10.75.
    qint64 sum = 0, weight = 0;
    double weighted = 0;
    if (orders) {
        for (const CTmOrderRow* row : SelectedOrderRows()) {
            if (!row->Order) continue;
            const COrderUpdateItem& o = *row->Order;
            // For the average column the last branch also runs, but its sum is not used, because
            // total is 0 there.
            sum += id == 6 ? o.m_Qty : id == 7 ? o.m_LvsQty : o.m_CumExecQty;
            weighted += double(o.m_CumExecQty) * o.m_AvgExecPrice;
            weight += o.m_CumExecQty;
        }
    } else {
        for (const CTmTradeRow* row : SelectedTradeRows()) {
            if (!row->Trade) continue;
            sum += id == 53 ? row->Trade->m_Qty : row->Trade->m_LvsQty;
            weighted += double(row->Trade->m_Qty) * row->Trade->m_ExecPrice;
            weight += row->Trade->m_Qty;
        }
    }
    QString text;
    if (total)
        text = TmCommands::FillCount(LoadResString(total), sum);
    else if (weight > 0)
        text = QString(LoadResString(TmListIds::IdsTmAvgExePrc)) +
               FormatPriceDecimals(weighted / double(weight), qBound(0, m_context.avgPricePrecision, 10), false, false);
    return text.left(80);
}

int CTmList::PositionAt(QPoint viewportPoint) const
{
    CHeaderCtrl* header = const_cast<CTmList*>(this)->GetHeaderCtrl();
    CHeaderView* view = header ? header->GetHeaderView() : nullptr;
    // Only x matters, so a point over the rows can be used with the header, as both scroll
    // sideways together.
    return view ? view->logicalIndexAt(viewportPoint.x()) : -1;
}

// Counts what is listed, so legs of a collapsed parent are not passed on.
CTmCounts CTmList::Counts() const
{
    CTmCounts counts;
    for (const void* r : m_shown) {
        if (IsOrderTab())
            counts.AddOrderRow(*static_cast<const CTmOrderRow*>(r));
        else
            counts.AddTradeRow(*static_cast<const CTmTradeRow*>(r));
    }
    return counts;
}

// Adds a row to the list. With LiveSort it goes to the end and the order and execution update
// handlers then sort it into place; otherwise it goes to the top unless append is set.
void CTmList::InsertShown(void* row, bool append)
{
    m_shownSet.insert(row);
    // Rows below the top move down with their selection.
    if (append || m_settings.LiveSort) {
        m_shown.push_back(row);
    } else {
        std::vector<int> selected;
        for (int i = GetNextItem(-1, LVNI_SELECTED); i >= 0; i = GetNextItem(i, LVNI_SELECTED)) selected.push_back(i);
        const int focused = GetNextItem(-1, LVNI_FOCUSED);
        m_shown.push_front(row);
        // The count grows before the states are set again, since a selected last row moves to an
        // index that did not exist before.
        SetItemCount(int(m_shown.size()));
        SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
        // The control keeps states by index, so each one moves down with its row: selected rows 0
        // and 3 become 1 and 4.
        for (int i : selected) SetItemState(i + 1, LVIS_SELECTED, LVIS_SELECTED);
        if (focused >= 0) SetItemState(focused + 1, LVIS_FOCUSED, LVIS_FOCUSED);
    }
    SetItemCount(int(m_shown.size()));
    m_allChanged = true;
    m_countChanged = true;
    FitSymbolColumn(row);
    if (const auto* order = IsOrderTab() ? static_cast<const CTmOrderRow*>(row) : nullptr;
        order && order->Expanded && order->Order && TmIsSpreadParent(*order->Order))
        RelayLegs();
}

// Widens the symbol column to fit one row, or all listed rows if row is null, and never narrows
// it. At a width of 60, a symbol needing 75 sets 75 and one needing 50 changes nothing.
void CTmList::FitSymbolColumn(const void* row)
{
    const int position = m_layout.ColumnPosOf(IsOrderTab() ? TmColumns::OrderSymbolId : TmColumns::TradeSymbolId);
    const QWidget* list = GetWidget();
    if (position < 0 || !list) return;
    const int width = GetColumnWidth(position);
    // A column of zero width is left that way and does not reappear because a symbol arrived.
    if (width <= 0) return;
    const QFont font = list->font();
    auto symbolOf = [this](const void* r) {
        return IsOrderTab() ? TmCells::OrderCellText(*static_cast<const CTmOrderRow*>(r), TmColumns::OrderSymbolId, m_context)
                            : TmCells::TradeCellText(*static_cast<const CTmTradeRow*>(r), TmColumns::TradeSymbolId, m_context);
    };
    int needed = 0;
    if (row) {
        needed = ColumnFit::ValueWidth(font, symbolOf(row));
    } else {
        // Each symbol is measured once, however many rows it has.
        QSet<QString> symbols;
        for (const void* r : m_shown) symbols.insert(symbolOf(r));
        for (const QString& symbol : std::as_const(symbols)) needed = std::max(needed, ColumnFit::ValueWidth(font, symbol));
    }
    if (needed <= width) return;
    SetColumnWidth(position, needed);
    m_header->StretchLastColumn();
}

void CTmList::RemoveShown(const void* row)
{
    // A spread parent's shown legs go first.
    if (const auto* order = IsOrderTab() ? static_cast<const CTmOrderRow*>(row) : nullptr;
        order && order->Expanded && order->Order && TmIsSpreadParent(*order->Order) && m_shownSet.count(row))
        for (CTmOrderRow* leg : LegsOf(*order)) RemoveShown(leg);
    // Erasing from the set doubles as the test for a listed row, so calling this for an unlisted
    // or already removed row does nothing.
    if (!m_shownSet.erase(row)) return;
    const int index = IndexOfRow(row);
    if (index < 0) return;
    // Writes to the row, so the caller may delete it from the store only after this method.
    MarkUnlisted(m_shown[size_t(index)]);
    std::vector<int> selected;
    // Rows below the removed one move up by one: with index 2 removed, a selected row 5 becomes 4.
    // The removed row itself drops out of the selection.
    for (int i = GetNextItem(-1, LVNI_SELECTED); i >= 0; i = GetNextItem(i, LVNI_SELECTED))
        if (i != index) selected.push_back(i > index ? i - 1 : i);
    m_shown.erase(m_shown.begin() + index);
    SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    SetItemCount(int(m_shown.size()));
    for (int i : selected) SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
    m_allChanged = true;
    m_countChanged = true;
}

// RepaintChanged compares these pointers but does not follow them, so a mark may outlast its row.
// Once everything is marked, single marks are unnecessary.
void CTmList::MarkChanged(const void* row)
{
    if (!m_allChanged) m_changed.push_back(row);
}

// Paints everything collected since the last call in one pass. Above 64 marked rows the whole page
// is redrawn, because searching the marks for each visible row would cost more than it saves.
void CTmList::RepaintChanged()
{
    if (!HasChanges()) return;
    ++m_repaints;
    if (m_allChanged || m_changed.size() > 64) {
        const int top = GetTopIndex();
        RedrawItems(top, top + GetCountPerPage());
    } else {
        // Only rows on the visible page are looked for.
        const int top = GetTopIndex();
        // One row beyond the full page is included for a partly visible last line: with top 10 and
        // 20 rows per page, rows 10 to 30 are checked.
        const int last = std::min(int(m_shown.size()), top + GetCountPerPage() + 1);
        for (int i = std::max(top, 0); i < last; ++i)
            if (std::find(m_changed.begin(), m_changed.end(), m_shown[size_t(i)]) != m_changed.end()) Update(i);
    }
    m_changed.clear();
    m_allChanged = false;
    // However many rows came or went, the counts callback runs once per repaint.
    if (m_countChanged && m_onCountsChanged) m_onCountsChanged();
    m_countChanged = false;
}

// Brings a row's place in the list into line with its current data. With mayInsert false an
// unlisted order enters only if it has quantity left. Legs must not come here: OrderRowShows
// returns false for them, and a listed leg would be removed.
void CTmList::RefilterOrderRow(CTmOrderRow& row, bool mayInsert)
{
    const bool shown = m_shownSet.count(&row) != 0;
    const bool passes = OrderRowShows(row);
    if (shown && !passes)
        RemoveShown(&row);
    else if (!shown && passes && (mayInsert || (row.Order && row.Order->m_LvsQty > 0)))
        InsertShown(&row, false);
    else if (shown)
        MarkChanged(&row);
}

void CTmList::RefilterTradeRow(CTmTradeRow& row)
{
    const bool shown = m_shownSet.count(&row) != 0;
    const bool passes = TradeRowShows(row);
    if (shown && !passes)
        RemoveShown(&row);
    else if (!shown && passes)
        InsertShown(&row, false);
    else if (shown)
        MarkChanged(&row);
}

// ------------------------------------------------------------------------------------ updates

void CTmList::OnOrderUpdate(const COrderUpdateMsg& msg, COrderUpdateItem* record)
{
    // An order without a record id is known by its temporary id.
    const QString key = msg.m_RecordId > 0 ? QString::number(msg.m_RecordId) : msg.m_TempId;
    CTmOrderRow* row = m_store.FindOrder(key);
    // The first message that carries a record id still finds the row that was filed under the
    // temporary id.
    if (!row && msg.m_RecordId > 0 && !msg.m_TempId.isEmpty()) row = m_store.FindOrder(msg.m_TempId);
    if (msg.m_Action == 'D') {
        if (!row) return;
        // The key is taken from the row's own record, because the row may have been found by the
        // other of the message's two ids.
        const QString rowKey = row->Order ? TmOrderRowKey(*row->Order) : key;
        // An open menu or dialog may still depend on the row, so only its key is noted;
        // ReleaseRows carries out the deletion.
        if (RowsHeld()) {
            m_heldOrderDeletes.push_back(rowKey);
            return;
        }
        RemoveOrderRow(*row, rowKey);
        return;
    }
    if (!record || !m_todayOrders) return;
    // Noted before ApplyOrder, because row is replaced by what that call returns.
    const bool wasShown = row && m_shownSet.count(row);
    row = m_store.ApplyOrder(record, msg.m_Status == 17);
    if (!row) return;
    // Legs and parents depend on each other's place and quantities, so they leave the ordinary
    // path here.
    if (TmIsComplexLeg(*record) || TmIsSpreadParent(*record)) {
        FollowSpreadUpdate(*row, false);
        return;
    }
    if (m_tab == TmTabAllOrders || m_tab == TmTabOpenOrders) {
        if (wasShown || m_shownSet.count(row))
            RefilterOrderRow(*row, true);
        else if (OrderRowShows(*row))
            InsertShown(row, false);
        if (m_settings.LiveSort) SortRows();
    }
}

// Takes the row off the list, deletes it from the store and repairs its spread, in that order.
// Batch and leg are read first because row no longer exists after RemoveOrder, and the parent is
// updated last so that its sums leave out the deleted leg.
void CTmList::RemoveOrderRow(CTmOrderRow& row, const QString& key)
{
    const QString batch = row.Order ? row.Order->m_BatchId : QString();
    const bool leg = row.Order && TmIsComplexLeg(*row.Order);
    const bool shownLeg = leg && m_shownSet.count(&row);
    RemoveShown(&row);
    m_store.RemoveOrder(key);
    // Lays the remaining legs again, because another one may now be the last and has to draw the
    // end of the tree line.
    if (shownLeg) RelayLegs();
    if (leg) UpdateSpreadParent(batch, false);
}

void CTmList::OnTradeUpdate(const CTradeUpdateMsg& msg, CTradeUpdateItem* record)
{
    const QString key = QString::number(msg.m_RecordId);
    CTmTradeRow* row = m_store.FindTrade(key);
    if (msg.m_Action == 'D') {
        if (!row) return;
        if (RowsHeld()) {
            m_heldTradeDeletes.push_back(key);
            return;
        }
        RemoveShown(row);
        m_store.RemoveTrade(key);
        return;
    }
    if (!record || !m_todayTrades) return;
    const bool known = row != nullptr;
    row = m_store.ApplyTrade(record);
    // The store is kept current on every tab, but only the tab of today's executions has a list to
    // adjust.
    if (!row || m_tab != TmTabTrades) return;
    if (known)
        RefilterTradeRow(*row);
    else if (TradeRowShows(*row))
        InsertShown(row, false);
    if (m_settings.LiveSort) SortRows();
}

// Follows the last order. If that order is no longer live or its account is unknown, the id
// returns to 0, which lets a lower id be offered next: after 40 is gone, 35 is accepted because 35
// > 0.
void CTmList::NoteLastOrder(qint32 recordId, const QString& acct, bool live)
{
    if (recordId > 0 && recordId == LastOrderId) {
        if (!live || !m_store.KnowsAccount(acct)) {
            LastOrderId = 0;
            LastOrderAcct.clear();
        }
        return;
    }
    OfferLastOrder(recordId, acct);
}

// Only a higher record id replaces the last order, so late messages about older orders do not.
void CTmList::OfferLastOrder(qint32 recordId, const QString& acct)
{
    if (recordId <= LastOrderId || !m_store.KnowsAccount(acct)) return;
    LastOrderId = recordId;
    LastOrderAcct = acct;
}

// Handles a record that was changed in place, without a message to apply. An order that is not
// listed and has nothing left is not brought in by such a change.
void CTmList::OnOrderRecordChanged(qint32 recordId)
{
    CTmOrderRow* row = m_store.FindOrder(QString::number(recordId));
    if (!row || !row->Order || (m_tab != TmTabAllOrders && m_tab != TmTabOpenOrders)) return;
    // Legs and their parents keep their places under each other.
    if (TmIsComplexLeg(*row->Order) || TmIsSpreadParent(*row->Order)) {
        if (m_shownSet.count(row)) MarkChanged(row);
        return;
    }
    RefilterOrderRow(*row, false);
}

void CTmList::OnPriorOrderUpdate(const COrderUpdateMsg& msg)
{
    ApplyPriorOrderUpdate(msg);
    // Sorting is kept apart from applying, so it runs once, after whichever way
    // ApplyPriorOrderUpdate returns.
    if (m_settings.LiveSort && m_tab == TmTabPriorOrders) SortRows();
}

void CTmList::OnPriorTradeUpdate(const CTradeUpdateMsg& msg)
{
    ApplyPriorTradeUpdate(msg);
    if (m_settings.LiveSort && m_tab == TmTabPriorTrades) SortRows();
}

void CTmList::ApplyPriorOrderUpdate(const COrderUpdateMsg& msg)
{
    const QString key = msg.m_RecordId > 0 ? QString::number(msg.m_RecordId) : msg.m_TempId;
    CTmOrderRow* row = m_store.PriorOrderRows.rows.count(key) ? m_store.PriorOrderRows.rows[key].get() : nullptr;
    const CAcctItem* account = m_store.Account(msg.m_Acct);
    if (row && row->Order) {
        // Copied because the row may be deleted below, while its parent must still be found by the
        // batch afterwards.
        const QString batch = row->Order->m_BatchId;
        const bool spread = TmIsComplexLeg(*row->Order) || TmIsSpreadParent(*row->Order);
        // An update for an account this station does not know is treated like a deletion.
        if (msg.m_Action == 'D' || !account) {
            const bool shownLeg = TmIsComplexLeg(*row->Order) && m_shownSet.count(row);
            RemoveShown(row);
            m_store.RemovePriorOrder(key);
            if (shownLeg) RelayLegs();
            if (spread) UpdateSpreadParent(batch, true);
            return;
        }
        // Spreads are indexed by batch and the message may change the batch, so the row is taken
        // out under its old values, filled, and filed again under the new ones.
        m_store.PriorSpreads.Unfile(row);
        msg.FillItem(*row->Order);
        row->TakeAccountTexts(*account);
        m_store.PriorSpreads.File(row);
        if (TmIsComplexLeg(*row->Order) || TmIsSpreadParent(*row->Order))
            FollowSpreadUpdate(*row, true);
        else if (m_tab == TmTabPriorOrders)
            RefilterOrderRow(*row, true);
        return;
    }
    if (msg.m_Action == 'D' || !account) return;
    // No row exists yet: a new record is filled and handed over to the store, which owns prior
    // records.
    auto record = std::make_unique<COrderUpdateItem>();
    msg.FillItem(*record);
    CTmOrderRow* made = m_store.AddPriorOrder(std::move(record));
    if (made && made->Order && (TmIsComplexLeg(*made->Order) || TmIsSpreadParent(*made->Order)))
        FollowSpreadUpdate(*made, true);
    else if (m_tab == TmTabPriorOrders && made && OrderRowShows(*made))
        InsertShown(made, false);
}

// Applies a prior day execution as ApplyPriorOrderUpdate does an order, but without spreads, so
// the row can be erased from the maps directly.
void CTmList::ApplyPriorTradeUpdate(const CTradeUpdateMsg& msg)
{
    const QString key = QString::number(msg.m_RecordId);
    auto found = m_store.PriorTradeRows.rows.find(key);
    CTmTradeRow* row = found == m_store.PriorTradeRows.rows.end() ? nullptr : found->second.get();
    const CAcctItem* account = m_store.Account(msg.m_Acct);
    if (row && row->Trade) {
        if (msg.m_Action == 'D' || !account) {
            RemoveShown(row);
            // The owned record is looked up through row->Trade, so it has to go before the row
            // that holds this pointer.
            m_store.PriorTradeRows.owned.erase(row->Trade);
            m_store.PriorTradeRows.rows.erase(found);
            return;
        }
        msg.FillItem(*row->Trade);
        row->TakeAccountTexts(*account);
        // The amount is derived from the execution, so it is computed again after the message has
        // been filled in.
        row->UpdateAmount();
        if (m_tab == TmTabPriorTrades) RefilterTradeRow(*row);
        return;
    }
    if (msg.m_Action == 'D' || !account) return;
    auto record = std::make_unique<CTradeUpdateItem>();
    msg.FillItem(*record);
    CTmTradeRow* made = m_store.AddPriorTrade(std::move(record));
    if (m_tab == TmTabPriorTrades && made && TradeRowShows(*made)) InsertShown(made, false);
}

// Files one page of prior records and lists the rows that pass, for orders and executions alike;
// the caller supplies the store method and the test. It returns the record id of the page's last
// record, or 0 for an empty page. The control is not told of the new rows here, so the caller has
// to commit the count.
template <class Item, class Row>
qint32 CTmList::ListPriorPage(std::vector<std::unique_ptr<Item>>& list, char instrument, int tab,
                              Row* (CTmRowStore::*file)(std::unique_ptr<Item>), bool (CTmList::*shows)(Row&))
{
    qint32 last = 0;
    std::vector<std::unique_ptr<Item>> records = std::move(list);
    list.clear();
    for (auto& record : records) {
        if (!record) continue;
        // Read before the record is moved into the store.
        last = record->m_RecordId;
        // The reply's instrument, if set, replaces the record's own. This has to happen before
        // filing, since the test that follows checks the instrument.
        record->m_Instrument = instrument ? instrument : record->m_Instrument;
        Row* row = (m_store.*file)(std::move(record));
        if (row && m_tab == tab && (this->*shows)(*row)) {
            m_shown.push_back(row);
            m_shownSet.insert(row);
        }
    }
    return last;
}

qint32 CTmList::AddPriorOrderPage(COrderListRplyMsg& reply)
{
    const qint32 last = ListPriorPage(reply.m_OrderUpdateList, reply.m_Instrument, TmTabPriorOrders,
                                      &CTmRowStore::AddPriorOrder, &CTmList::OrderRowShows);
    bool expanded = false;
    // Every parent is updated, not just those of this page, because legs can arrive on a later
    // page than their parent.
    for (const auto& [batch, parent] : m_store.PriorSpreads.parents) {
        UpdateSpreadParent(batch, true);
        expanded = expanded || parent->Expanded;
    }
    if (m_tab == TmTabPriorOrders) {
        // Legs of the page go under their parents that are open.
        if (expanded) RelayLegs();
        CommitItemCount(false);
    }
    return last;
}

qint32 CTmList::AddPriorTradePage(CTradeListRplyMsg& reply)
{
    const qint32 last = ListPriorPage(reply.m_TradeUpdateList, reply.m_Instrument, TmTabPriorTrades,
                                      &CTmRowStore::AddPriorTrade, &CTmList::TradeRowShows);
    if (m_tab == TmTabPriorTrades) CommitItemCount(false);
    return last;
}

void CTmList::ClearPriorOrders()
{
    if (m_tab == TmTabPriorOrders) {
        // The list is emptied first, as m_shown holds plain pointers to the rows that the store is
        // about to destroy.
        UnlistRows();
        CommitItemCount();
    }
    m_store.ClearPriorOrders();
}

void CTmList::ClearPriorTrades()
{
    if (m_tab == TmTabPriorTrades) {
        UnlistRows();
        CommitItemCount();
    }
    m_store.PriorTradeRows.rows.clear();
    m_store.PriorTradeRows.owned.clear();
}

// Drops today's orders or executions. Clearing the loaded flag makes the update handlers ignore
// messages of that kind until the rows are loaded again.
void CTmList::DropTodayRows(bool orders)
{
    const bool showing = orders ? (m_tab == TmTabAllOrders || m_tab == TmTabOpenOrders) : m_tab == TmTabTrades;
    if (showing) {
        UnlistRows();
        SetItemCount(0);
    }
    orders ? m_store.ClearOrders() : m_store.ClearTrades();
    (orders ? m_todayOrders : m_todayTrades) = false;
}

void CTmList::DetachAll()
{
    // The list lets go of its pointers before any of the store's rows are cleared.
    UnlistRows();
    SetItemCount(0);
    m_store.DetachAll();
    m_store.ClearOrders();
    m_store.ClearTrades();
    m_store.ClearPrior();
    m_todayOrders = m_todayTrades = false;
}

// Holds can nest: at two holds the first release only lowers the count, and the last one carries
// out the queued deletions.
void CTmList::ReleaseRows()
{
    if (m_holds > 0 && --m_holds > 0) return;
    // The queue is emptied before the loop runs, and each key is looked up again because its row
    // may have disappeared in the meantime.
    for (const QString& key : std::exchange(m_heldOrderDeletes, {}))
        if (CTmOrderRow* row = m_store.FindOrder(key)) RemoveOrderRow(*row, key);
    for (const QString& key : std::exchange(m_heldTradeDeletes, {}))
        if (CTmTradeRow* row = m_store.FindTrade(key)) {
            RemoveShown(row);
            m_store.RemoveTrade(key);
        }
}

// ------------------------------------------------------------------------------------ hover

QRect CTmList::CancelCellRect(int index) const
{
    // Combines the header's section, which follows scrolling and column moves, with the row's
    // rectangle. The result is empty if the column, the header view or the row's rectangle is
    // missing, and RepaintCancelCell then does nothing.
    const int position = m_layout.ColumnPosOf(TmColumnIds::Cxl);
    CHeaderCtrl* header = const_cast<CTmList*>(this)->GetHeaderCtrl();
    CHeaderView* view = header ? header->GetHeaderView() : nullptr;
    if (index < 0 || position < 0 || !view) return {};
    const QRect row = GetItemRect(index);
    if (row.isEmpty()) return {};
    return QRect(view->sectionViewportPosition(position), row.top(), view->sectionSize(position), row.height());
}

void CTmList::RepaintCancelCell(int index)
{
    const QRect cell = CancelCellRect(index);
    if (QAbstractScrollArea* area = GetScrollArea(); area && !cell.isEmpty()) area->viewport()->repaint(cell);
}

// Repaints as little as possible: on a change of row the cancel cells of the old and the new row,
// and within one row only when the pointer enters or leaves that cell.
void CTmList::OnHoverMove(QPoint viewportPoint)
{
    const int previous = m_hoverItem;
    const bool wasInCxl = m_hoverInCxl;
    m_hoverItem = HitTest(viewportPoint);
    m_hoverInCxl = m_hoverItem >= 0 && IsOrderTab() && m_layout.ColumnPosOf(TmColumnIds::Cxl) >= 0 &&
                   PositionAt(viewportPoint) == m_layout.ColumnPosOf(TmColumnIds::Cxl);
    if (m_hoverItem != previous) {
        if (previous >= 0) RepaintCancelCell(previous);
        if (m_hoverItem >= 0) RepaintCancelCell(m_hoverItem);
        return;
    }
    if (m_hoverInCxl != wasInCxl) RepaintCancelCell(m_hoverItem);
}

void CTmList::ForgetHover()
{
    // The hover is cleared before the repaint, because DrawCancelCell reads it to choose the
    // cell's look.
    const int previous = std::exchange(m_hoverItem, -1);
    m_hoverInCxl = false;
    if (previous >= 0) RepaintCancelCell(previous);
}

// ------------------------------------------------------------------------------------ spreads

bool CTmList::LegMayShow(const CTmOrderRow& leg) const
{
    if (!leg.Order) return false;
    // On the prior orders tab a leg needs the chosen date; on the other tabs it only needs a
    // record.
    return m_tab != TmTabPriorOrders || TmListDateOf(leg.Order->m_OrderTime) == PriorOrderDate;
}

// Collects the legs of the parent's batch that may show on this tab, ordered by record id. Rows
// without a record are dropped by LegMayShow, so the comparison can read Order directly.
std::vector<CTmOrderRow*> CTmList::LegsOf(const CTmOrderRow& parent) const
{
    std::vector<CTmOrderRow*> legs;
    if (!parent.Order) return legs;
    const auto& spreads = SpreadsOfTab();
    const auto it = spreads.legs.find(parent.Order->m_BatchId);
    if (it == spreads.legs.end()) return legs;
    for (CTmOrderRow* leg : it->second)
        if (LegMayShow(*leg)) legs.push_back(leg);
    std::stable_sort(legs.begin(), legs.end(), [](const CTmOrderRow* a, const CTmOrderRow* b) {
        return a->Order->m_RecordId < b->Order->m_RecordId;
    });
    return legs;
}

// Derives the parent's executed and remaining quantities from its legs and writes them into the
// parent's record. A batch whose parent has not arrived is left alone and is computed when it
// does.
void CTmList::UpdateSpreadParent(const QString& batchId, bool prior)
{
    const CTmRowStore::Spreads& spreads = prior ? m_store.PriorSpreads : m_store.TodaySpreads;
    const auto p = spreads.parents.find(batchId);
    if (p == spreads.parents.end() || !p->second->Order) return;
    CTmOrderRow& parent = *p->second;
    std::vector<const COrderUpdateItem*> legs;
    if (const auto l = spreads.legs.find(batchId); l != spreads.legs.end())
        for (const CTmOrderRow* leg : l->second)
            if (leg->Order) legs.push_back(leg->Order);
    qint32 cum = 0, lvs = 0;
    // Legs without a ratio leave the parent what its own record says.
    if (TmSpreadParentQuantities(legs, cum, lvs)) {
        parent.Order->m_CumExecQty = cum;
        parent.Order->m_LvsQty = lvs;
    }
    const bool shownDay = prior ? m_tab == TmTabPriorOrders : (m_tab == TmTabAllOrders || m_tab == TmTabOpenOrders);
    // The remaining quantity decides whether the parent belongs on the open orders tab, so its
    // place is tested again.
    if (shownDay) RefilterOrderRow(parent, false);
}

// Places a changed leg or parent in the list, then updates the parent's quantities. A listed leg
// is only marked for repainting, since its place depends on its parent.
void CTmList::FollowSpreadUpdate(CTmOrderRow& row, bool prior)
{
    const bool shownDay = prior ? m_tab == TmTabPriorOrders : (m_tab == TmTabAllOrders || m_tab == TmTabOpenOrders);
    const QString batch = row.Order->m_BatchId;
    if (TmIsComplexLeg(*row.Order)) {
        if (shownDay && m_shownSet.count(&row)) {
            MarkChanged(&row);
        } else if (shownDay) {
            // A new leg of an expanded parent takes its place under it.
            const auto& spreads = prior ? m_store.PriorSpreads : m_store.TodaySpreads;
            const auto p = spreads.parents.find(batch);
            if (p != spreads.parents.end() && p->second->Expanded && m_shownSet.count(p->second) && LegMayShow(row))
                RelayLegs();
        }
    } else if (shownDay) {
        if (m_shownSet.count(&row))
            RefilterOrderRow(row, true);
        else if (OrderRowShows(row))
            InsertShown(&row, false);
    }
    UpdateSpreadParent(batch, prior);
    if (shownDay && m_settings.LiveSort) SortRows();
}

// Opens or closes the spread at the index and returns false if the row is not a parent.
// KeepSelection surrounds the change and also sets the new item count.
bool CTmList::ToggleSpreadRow(int index)
{
    CTmOrderRow* parent = OrderRowAt(index);
    if (!parent || !parent->Order || !TmIsSpreadParent(*parent->Order)) return false;
    KeepSelection([&] {
        if (parent->Expanded) {
            for (CTmOrderRow* leg : LegsOf(*parent))
                if (m_shownSet.erase(leg)) std::erase(m_shown, static_cast<void*>(leg));
            parent->Expanded = false;
        } else {
            // Set before the legs are laid, because InsertExpandedLegs reads this flag to decide
            // which parents get theirs.
            parent->Expanded = true;
            RemoveLegItems();
            InsertExpandedLegs();
        }
    });
    return true;
}

// Takes the legs out of m_shown and m_shownSet together, but does not tell the control; SortRows
// and KeepSelection set the count afterwards.
void CTmList::RemoveLegItems()
{
    if (!IsOrderTab()) return;
    std::erase_if(m_shown, [this](void* r) {
        const auto* row = static_cast<const CTmOrderRow*>(r);
        const bool leg = row->Order && TmIsComplexLeg(*row->Order);
        if (leg) m_shownSet.erase(r);
        return leg;
    });
}

// Puts the legs after each expanded parent. The legs must have been removed before, or they would
// be listed twice. The rows are copied into a new sequence, since inserting into m_shown while
// walking it would invalidate the iteration.
void CTmList::InsertExpandedLegs()
{
    if (!IsOrderTab() || SpreadsOfTab().parents.empty()) return;
    std::deque<void*> rows;
    for (void* r : m_shown) {
        rows.push_back(r);
        auto* row = static_cast<CTmOrderRow*>(r);
        if (!row->Expanded || !row->Order || !TmIsSpreadParent(*row->Order)) continue;
        const std::vector<CTmOrderRow*> legs = LegsOf(*row);
        for (CTmOrderRow* leg : legs) {
            // Only the last leg ends the vertical tree line, so the mark is set anew for every leg
            // on each layout.
            leg->LastLeg = leg == legs.back();
            leg->Visible = true;
            rows.push_back(leg);
            m_shownSet.insert(leg);
        }
    }
    m_shown.swap(rows);
}

void CTmList::RelayLegs()
{
    KeepSelection([this] {
        RemoveLegItems();
        InsertExpandedLegs();
    });
}

// Runs a change that moves rows around and then restores selection and focus by row instead of by
// index. Rows that the change removed simply lose their state, since their pointers are only
// compared.
void CTmList::KeepSelection(const std::function<void()>& change)
{
    std::unordered_set<const void*> selected;
    for (int i = GetNextItem(-1, LVNI_SELECTED); i >= 0; i = GetNextItem(i, LVNI_SELECTED))
        if (size_t(i) < m_shown.size()) selected.insert(m_shown[size_t(i)]);
    const int focusIndex = GetNextItem(-1, LVNI_FOCUSED);
    const void* focused = focusIndex >= 0 && size_t(focusIndex) < m_shown.size() ? m_shown[size_t(focusIndex)] : nullptr;
    change();
    SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    SetItemCount(int(m_shown.size()));
    for (size_t i = 0; i < m_shown.size(); ++i) {
        if (selected.count(m_shown[i])) SetItemState(int(i), LVIS_SELECTED, LVIS_SELECTED);
        if (m_shown[i] == focused) SetItemState(int(i), LVIS_FOCUSED, LVIS_FOCUSED);
    }
    m_allChanged = true;
    m_countChanged = true;
}

// ------------------------------------------------------------------------------------ painting

void CTmList::GetDispInfo(NMLVDISPINFO& info)
{
    // Called by the virtual list for each cell it needs; a request that is not for text is
    // ignored.
    if (!(info.item.mask & LVIF_TEXT) || !info.item.pszText) return;
    *info.item.pszText = CellText(info.item.iItem, info.item.iSubItem);
}

// Paints in stages: the whole list asks for rows, a row sets its background and asks for cells if
// it has a record, and each cell then goes to DrawCell.
LRESULT CTmList::OnCustomDraw(NMLVCUSTOMDRAW& cd)
{
    if (cd.nmcd.dwDrawStage == CDDS_PREPAINT) {
        // Formatted once per paint and reused for every cell's colour.
        m_today = WallClock::Today().toString(QStringLiteral("yyyyMMdd"));
        return CDRF_NOTIFYITEMDRAW;
    }
    const int index = int(cd.nmcd.dwItemSpec);
    if (cd.nmcd.dwDrawStage == (CDDS_ITEMPREPAINT | CDDS_SUBITEM)) return DrawCell(cd, index);
    if (cd.nmcd.dwDrawStage != CDDS_ITEMPREPAINT) return CDRF_DODEFAULT;
    const CTmScheme s = m_settings.Scheme();
    // Even rows take the plain background and odd ones the alternate; a selected row keeps the
    // selection's colour.
    if (!(cd.nmcd.uItemState & CDIS_SELECTED)) cd.clrTextBk = QColorFromRef(index % 2 ? s.alternate : s.back);
    cd.clrText = QColorFromRef(s.text);
    // Rows with a record colour their cells one by one (and draw the cancel and tree cells).
    const CTmOrderRow* order = OrderRowAt(index);
    const CTmTradeRow* trade = order ? nullptr : TradeRowAt(index);
    return (order && order->Order) || (trade && trade->Trade) ? CDRF_NOTIFYSUBITEMDRAW : CDRF_DODEFAULT;
}

// The control itself highlights the selection in an active window, so this is true only for a
// selected row while the window is inactive and the setting is on. A list without a widget counts
// as inactive.
bool CTmList::KeepsSelectionLit(const NMLVCUSTOMDRAW& cd) const
{
    if (!m_settings.AlwaysHilite || !(cd.nmcd.uItemState & CDIS_SELECTED)) return false;
    const QWidget* widget = GetWidget();
    return !widget || !widget->window()->isActiveWindow();
}

LRESULT CTmList::LightSelection(NMLVCUSTOMDRAW& cd)
{
    cd.clrTextBk = QColorFromRef(GetDarkThemeColor(13));
    cd.clrText = QColorFromRef(GetDarkThemeColor(14));
    return CDRF_DODEFAULT;
}

LRESULT CTmList::DrawCell(NMLVCUSTOMDRAW& cd, int index)
{
    const int id = m_layout.ColumnIdAt(cd.iSubItem);
    // A selected row stays lit while another window is active (the trader's AlwaysHilite).
    const bool lit = KeepsSelectionLit(cd);
    if (const CTmOrderRow* row = OrderRowAt(index); row && row->Order) {
        // The lead cell belongs to the tree. Spread rows draw it here and skip the default
        // drawing, while ordinary orders leave it to the control.
        if (cd.iSubItem == 0) {
            if (!cd.nmcd.hdc || !(TmIsSpreadParent(*row->Order) || TmIsComplexLeg(*row->Order)))
                return lit ? LightSelection(cd) : CDRF_DODEFAULT;
            DrawTreeCell(*cd.nmcd.hdc, cd.nmcd.rc, *row, m_settings.Scheme().text);
            return CDRF_SKIPDEFAULT;
        }
        if (id == TmColumnIds::Cxl) {
            const LRESULT drawn = DrawCancelCell(cd, index);
            return drawn == CDRF_DODEFAULT && lit ? LightSelection(cd) : drawn;
        }
        LRESULT result = CDRF_DODEFAULT;
        // A supervisor station shows the orders the server has not confirmed in the second font.
        if (StationRights().m_stationType == 'S' && row->Order->m_MsgConfirm != 'X') {
            if (QWidget* widget = GetWidget()) {
                // The font is a member because cd receives its address, which has to stay valid
                // after this method returns.
                m_secondFont = widget->font();
                m_secondFont.setItalic(true);
                cd.font = &m_secondFont;
                result = CDRF_NEWFONT;
            }
        }
        // CDRF_DODEFAULT is 0, so combining the two values keeps a CDRF_NEWFONT set above and the
        // lit row still uses the italic font.
        if (lit) return LightSelection(cd) | result;
        const COLORREF text = TmColours::OrderCell(*row, m_tab, id, m_settings, m_today);
        if (text != TmColours::RowText) cd.clrText = QColorFromRef(text);
        return result;
    } else if (const CTmTradeRow* trade = TradeRowAt(index); trade && trade->Trade && cd.iSubItem > 0) {
        if (lit) return LightSelection(cd);
        const COLORREF text = TmColours::TradeCell(*trade, m_tab, id, m_settings, m_today);
        if (text != TmColours::RowText) cd.clrText = QColorFromRef(text);
    }
    return CDRF_DODEFAULT;
}

void CTmList::DrawTreeCell(QPainter& p, const QRect& cell, const CTmOrderRow& row, COLORREF text) const
{
    p.save();
    const int midY = cell.top() + cell.height() / 2;
    const int midX = cell.left() + cell.width() / 2;
    if (TmIsSpreadParent(*row.Order)) {
        // A box with a minus, and a plus while collapsed.
        const int side = std::max(5, std::min(cell.width(), cell.height()) - 6) | 1;
        // The side is odd, so the box has a true middle line: a cell of 20 by 18 gives 18 - 6 =
        // 12, made 13, and the box runs from midX - 6 to midX + 6.
        const QRect box(midX - side / 2, midY - side / 2, side, side);
        p.fillRect(box, QColorFromRef(BuildColor(0x3c3c3c, RGB(255, 255, 255))));
        p.setPen(QColorFromRef(BuildColor(0x5c5c5c, RGB(128, 128, 128))));
        p.drawRect(box.adjusted(0, 0, -1, -1));
        p.setPen(QColorFromRef(BuildColor(0xe6e6e6, RGB(0, 0, 0))));
        p.drawLine(box.left() + 2, midY, box.right() - 2, midY);
        if (!row.Expanded) p.drawLine(midX, box.top() + 2, midX, box.bottom() - 2);
    } else {
        p.setPen(QColorFromRef(text));
        // The vertical line runs through to the next leg's cell, except under the last leg, where
        // it stops at the middle and only the branch to the right remains.
        p.drawLine(midX, cell.top(), midX, row.LastLeg ? midY : cell.bottom());
        p.drawLine(midX, midY, cell.right(), midY);
    }
    p.restore();
}

// Draws the cancel button of an order row. It returns CDRF_DODEFAULT if CancelCellLook gives no
// button, and DrawCell then treats the cell as an ordinary one.
LRESULT CTmList::DrawCancelCell(NMLVCUSTOMDRAW& cd, int index)
{
    if (cd.iSubItem != m_layout.ColumnPosOf(TmColumnIds::Cxl) || !cd.nmcd.hdc) return CDRF_DODEFAULT;
    const CTmOrderRow* row = OrderRowAt(index);
    TmCommands::CancelLook look;
    if (!row || !TmCommands::CancelCellLook(row->Order, OrderRecordOps::ServerTime(), m_settings.OrangeCxl,
                                            m_settings.CxlColor, look, index == m_hoverItem && m_hoverInCxl))
        return CDRF_DODEFAULT;
    QPainter& p = *cd.nmcd.hdc;
    QRect rect = cd.nmcd.rc;
    // Leaves a pixel at the left and at the bottom so that the button does not cover the grid
    // lines.
    if (m_settings.SkinGridLines) rect.adjust(1, 0, 0, -1);
    p.save();
    // The edge colour is split from the low byte up: 0x102030 is passed as 0x30, 0x20, 0x10.
    DrawColourFrame(p, rect, look.fill, int(look.edge & 0xff), int((look.edge >> 8) & 0xff), int((look.edge >> 16) & 0xff));
    p.setPen(look.blackX ? Qt::black : Qt::white);
    p.drawText(rect, Qt::AlignCenter, QStringLiteral("x"));
    p.restore();
    return CDRF_SKIPDEFAULT;
}
