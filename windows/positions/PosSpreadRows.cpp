// CPositionSummaryView: spread groups opened into their legs in the "Spreads" tab, the header's
// column fit and the rows the trader drags by hand.
#include <QAbstractScrollArea>
#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QSet>
#include <algorithm>

#include "core/cache/BaseCache.h"
#include "protocol/accounts/AcctMsgs.h"
#include "core/cache/PosRow.h"
#include "core/global/SharedObjects.h"
#include "platformgui/HeaderCtrl.h"
#include "windows/positions/PositionSummaryFrame.h"
#include "windows/positions/PositionSummaryView.h"

namespace {

// The group's key is a prefix of the leg's, so one symbol can be a leg of several spreads without
// the row keys colliding.
QString PsLegKey(const QString& spreadKey, const QString& legSym)
{
    return spreadKey + u'-' + legSym;
}

} // namespace

// ------------------------------------------------------------------------------ spreads

std::vector<std::unique_ptr<CPositionRow>> CPositionSummaryView::MakeLegRows(const QString& spreadKey)
{
    // An unknown spread key gives an empty list, which callers treat as a spread without legs.
    std::vector<std::unique_ptr<CPositionRow>> rows;
    CBaseCache& cache = GlobalCache();
    const auto spread = cache.m_spreadRows.find(spreadKey);
    if (spread == cache.m_spreadRows.end()) return rows;
    for (auto& [legSym, record] : spread->second) {
        if (!record || !record->m_position) continue;
        auto leg = std::make_unique<CPositionRow>();
        leg->m_leg = true;
        leg->m_legRecord = record.get();
        // The row points into the cache record and does not own it, so RecalcLeg below writes to
        // the cache itself. Leg rows already on screen for the same record therefore get the new
        // values too. The rows must not outlive the cache records.
        leg->m_position = record->m_position.get();
        leg->m_spreadKey = spreadKey;
        FillAccountTexts(*leg);
        PosSpread::RecalcLeg(*leg, *this);
        rows.push_back(std::move(leg));
    }
    return rows;
}

void CPositionSummaryView::RecalcSpreadGroup(CPositionRow& group)
{
    // These legs exist only for this calculation and are gone on return; making them is what
    // recomputes their values before the group adds them up.
    const std::vector<std::unique_ptr<CPositionRow>> legs = MakeLegRows(group.m_spreadKey);
    std::vector<const CPositionRow*> pointers;
    for (const auto& leg : legs)
        pointers.push_back(leg.get());
    PosSpread::RecalcGroup(group, pointers, *this);
}

bool CPositionSummaryView::AddSpreadGroup(const QString& spreadKey)
{
    // The key is root "_" type letter "_" account "_" ...: a spread of an account the cache does not
    // know makes no row.
    const QStringList parts = spreadKey.split(u'_');
    // Example: "XYZ_V_A1_7" splits into XYZ, V, A1 and 7, and the account is A1. Fewer than three
    // parts, an empty root or account, or a second part that is not one character is refused.
    if (parts.size() < 3 || parts[0].isEmpty() || parts[1].size() != 1 || parts[2].isEmpty()) return false;
    CBaseCache& cache = GlobalCache();
    const QString& acct = parts[2];
    if (cache.m_accounts.find(QStringView(acct)) == cache.m_accounts.end()) return false;
    // The legs have to live until RecalcGroup below has run, since it gets only plain pointers to
    // them. They are not added to the window here; that happens when the group is expanded.
    std::vector<std::unique_ptr<CPositionRow>> legs = MakeLegRows(spreadKey);
    std::vector<const CPositionRow*> pointers;
    for (const auto& leg : legs)
        pointers.push_back(leg.get());
    auto group = std::make_unique<CPositionRow>();
    // Its symbol is the spread's own text (its name and description), none when the cache has none.
    const auto text = cache.m_optionsSpreadSymbols.find(QStringView(spreadKey));
    group->MakeSpreadGroup(spreadKey, acct, text != cache.m_optionsSpreadSymbols.end() ? text->second : QString());
    if (const CAcctItem* account = cache.FindAccount(acct)) {
        group->m_groupId = account->m_GroupId;
        group->m_boGroupId = account->m_BoGroupId;
        group->m_acctDescription = account->m_Description;
    }
    // MakeSpreadGroup must come first: RecalcGroup does nothing for a group that has no position
    // record.
    PosSpread::RecalcGroup(*group, pointers, *this);
    return OfferRow(AddRow(spreadKey, std::move(group)));
}

bool CPositionSummaryView::IsExpandBoxAt(int x) const
{
    const CHeaderView* header = m_header ? GetHeaderCtrl()->GetHeaderView() : nullptr;
    // The test uses the logical column, so it still holds after the trader has moved the columns
    // around.
    return m_mode == ModeSpreads && header && header->logicalIndexAt(x) == ExpandColumn;
}

bool CPositionSummaryView::ToggleSpread(int index)
{
    CPositionRow* group = RowAt(index);
    // Leg rows and rows of the other modes are refused, so the caller can tell that nothing was
    // toggled.
    if (m_mode != ModeSpreads || !group || !group->m_spreadGroup) return false;
    if (group->m_expanded)
        CollapseSpread(*group);
    else
        ExpandSpread(*group);
    ListChanged();
    return true;
}

void CPositionSummaryView::ExpandSpread(CPositionRow& group)
{
    // The flag is set even for a group that is not listed, because ReexpandSpreads looks at it to
    // decide which listed groups get their legs back.
    group.m_expanded = true;
    // Old legs go first, so expanding an already open group replaces its legs instead of doubling
    // them. OnSpreadTotalsUpdated relies on this.
    const QStringList gone = DropLegRows(group.m_spreadKey);
    if (group.m_listIndex < 0) {
        // Not listed (filtered out): its legs come when it does.
        ReindexRows();
        if (m_frame) m_frame->SubscribeQuotes(gone, false);
        return;
    }
    std::vector<std::unique_ptr<CPositionRow>> legs = MakeLegRows(group.m_spreadKey);
    QStringList symbols;
    // Legs sit directly below their group, so m_listIndex has to be current here. For a group at
    // index 3 the first leg goes in at 4.
    auto at = m_list.begin() + group.m_listIndex + 1;
    for (auto& leg : legs) {
        const QString legSym = leg->m_position->m_Sym;
        // Two legs can share a symbol; each is subscribed once, and a leg without a qualified
        // symbol is left out. This must be read before the row is moved away below.
        if (!leg->m_qualifiedSymbol.isEmpty() && !symbols.contains(leg->m_qualifiedSymbol))
            symbols << leg->m_qualifiedSymbol;
        CPositionRow& row = AddRow(PsLegKey(group.m_spreadKey, legSym), std::move(leg));
        row.m_shown = true;
        // An insert may reallocate the list, so the position is taken from its return value.
        // Stepping past the new row keeps the legs in the order MakeLegRows gave them.
        at = m_list.insert(at, &row) + 1;
    }
    // The rows below the legs have shifted, and the next group to be expanded depends on a correct
    // m_listIndex.
    ReindexRows();
    if (m_frame) m_frame->SubscribeQuotes(symbols, true);
}

void CPositionSummaryView::CollapseSpread(CPositionRow& group)
{
    group.m_expanded = false;
    if (group.m_listIndex >= 0) {
        auto first = m_list.begin() + group.m_listIndex + 1;
        // The legs run up to the next group row, or to the end of the list when this is the last
        // group.
        auto last = std::find_if(first, m_list.end(), [](const CPositionRow* row) { return row->m_spreadGroup; });
        m_list.erase(first, last);
    }
    // The list entries are plain pointers to the leg rows, which are destroyed here. The symbols
    // that come back are those no remaining row uses, so just these are unsubscribed.
    const QStringList symbols = DropLegRows(group.m_spreadKey);
    ReindexRows();
    if (m_frame) m_frame->SubscribeQuotes(symbols, false);
}

QStringList CPositionSummaryView::DropLegRows(const QString& spreadKey)
{
    QSet<QString> dropped;
    for (const auto& row : m_rows)
        if (row->m_leg && row->m_spreadKey == spreadKey) {
            row->m_listIndex = -1;
            dropped.insert(row->m_qualifiedSymbol);
        }
    if (dropped.isEmpty()) return {};
    // m_rows owns the rows while m_list and m_byKey hold plain pointers, so both are emptied of
    // these legs before the rows are destroyed. Erasing from m_rows first would make these passes
    // read freed rows.
    std::erase_if(m_list, [&](const CPositionRow* row) { return row->m_leg && row->m_spreadKey == spreadKey; });
    for (auto it = m_byKey.begin(); it != m_byKey.end();)
        it = it.value()->m_leg && it.value()->m_spreadKey == spreadKey ? m_byKey.erase(it) : std::next(it);
    std::erase_if(m_rows, [&](const std::unique_ptr<CPositionRow>& row) { return row->m_leg && row->m_spreadKey == spreadKey; });
    // The quotes another row still shows stay subscribed.
    for (const auto& row : m_rows)
        dropped.remove(row->m_qualifiedSymbol);
    // Rows without a qualified symbol put an empty string in the set, which is nothing to
    // unsubscribe.
    dropped.remove(QString());
    return QStringList(dropped.begin(), dropped.end());
}

void CPositionSummaryView::ReexpandSpreads()
{
    if (m_mode != ModeSpreads) return;
    // Leg rows are taken out of the list but still exist in m_rows; ExpandSpread drops and remakes
    // those of the groups it is given. The reindexing gives the groups the positions it inserts
    // at.
    std::erase_if(m_list, [](const CPositionRow* row) { return row->m_leg; });
    ReindexRows();
    // The groups are collected beforehand because ExpandSpread inserts into m_list, which would
    // invalidate an iteration over it.
    std::vector<CPositionRow*> expanded;
    for (CPositionRow* row : m_list)
        if (row->m_spreadGroup && row->m_expanded) expanded.push_back(row);
    for (CPositionRow* group : expanded)
        ExpandSpread(*group);
}

void CPositionSummaryView::OnSpreadTotalsUpdated()
{
    if (m_mode != ModeSpreads) return;
    // Each group is recalculated, including closed ones and those filtered out of the list, so the
    // loop below only has to deal with rows that must be made or remade.
    for (const auto& row : m_rows)
        if (row->m_spreadGroup) RecalcSpreadGroup(*row);
    CBaseCache& cache = GlobalCache();
    bool changed = false;
    for (const QString& key : cache.m_spreadIds) {
        // A closed group is finished already, an open one gets fresh legs, and a key without a row
        // gets a group if the cache has its legs. Looking the key up first is what prevents a
        // second row for the same spread.
        CPositionRow* group = FindRow(key);
        if (group && group->m_spreadGroup) {
            if (!group->m_expanded) continue;
            ExpandSpread(*group); // the legs made again from the cache
            changed = true;
        } else if (!group && cache.m_spreadRows.find(key) != cache.m_spreadRows.end()) {
            changed = AddSpreadGroup(key) || changed;
        }
    }
    // One call after the loop covers all the groups touched.
    if (changed) ListChanged();
}

// -------------------------------------------------------------------------- column fit

int CPositionSummaryView::FitColumnToContent(int listColumn)
{
    // List column 0 has no cell text id, so column 1 maps to id 0. Anything outside the range
    // gives -1 and changes no width.
    if (listColumn < 1 || listColumn > CPosSettings::ColumnCount) return -1;
    const int id = listColumn - 1;
    const QFontMetrics metrics(GetFont());
    int widest = 0;
    for (int i = 0; i < RowCount(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(CellText(i, id)));
    if (m_settings.TotalRowShown()) widest = std::max(widest, metrics.horizontalAdvance(TotalText(id)));
    // The 12 pixels are padding around the widest text: 48 becomes 60. With no rows and no total
    // the column shrinks to 12.
    const int width = widest + 12;
    SetColumnWidth(listColumn, width);
    return width;
}

// ----------------------------------------------------------------------------- row drag

int CPositionSummaryView::DropIndexAt(QPoint point) const
{
    // Probing 10 pixels lower moves the target on before the pointer reaches the next row. With
    // rows 20 high from the top, y = 5 hits row 0 and y = 12 already hits row 1. No row at that
    // point means the end of the list.
    const int index = HitTest(point + QPoint(0, 10));
    return index >= 0 ? index : RowCount();
}

bool CPositionSummaryView::BeginRowDrag()
{
    const QList<int> selected = SelectedIndexes();
    // Just the positions mode lets rows be ordered by hand, and a move takes exactly one row.
    if (m_mode != ModePositions || selected.size() != 1) return false;
    m_dragIndex = selected.first();
    m_dropIndex = -1;
    return true;
}

void CPositionSummaryView::MoveRowDrag(QPoint point)
{
    if (m_dragIndex < 0) return;
    const int drop = DropIndexAt(point);
    // A drop past the end has no row to mark, so the last row is marked on its lower edge. With 5
    // rows, drop 4 marks row 4 above and drop 5 marks row 4 below.
    const int marked = std::min(drop, RowCount() - 1);
    // Rows 4 above and 4 below share an index, so the edge is compared as well; without it the
    // mark would not switch between them.
    if (marked == m_dropIndex && RowAt(marked) && RowAt(marked)->m_markBelow == (drop == RowCount())) return;
    if (CPositionRow* old = RowAt(m_dropIndex)) {
        old->m_insertMark = old->m_markBelow = false;
        Update(m_dropIndex);
    }
    m_dropIndex = marked;
    if (CPositionRow* row = RowAt(marked)) {
        row->m_insertMark = true;
        row->m_markBelow = drop == RowCount();
        Update(marked);
    }
}

void CPositionSummaryView::CancelRowDrag()
{
    if (CPositionRow* row = RowAt(m_dropIndex)) {
        row->m_insertMark = row->m_markBelow = false;
        Update(m_dropIndex);
    }
    m_dragIndex = m_dropIndex = -1;
}

bool CPositionSummaryView::EndRowDrag(QPoint point, bool overList)
{
    // Both indexes are read before CancelRowDrag, which resets m_dragIndex. The mark is cleared
    // before the move, because m_dropIndex would point to another row afterwards.
    const int from = m_dragIndex;
    const int to = from >= 0 ? DropIndexAt(point) : -1;
    CancelRowDrag();
    if (!overList || from < 0 || to < 0 || to == from) return false;
    return MoveRowTo(from, to);
}

bool CPositionSummaryView::MoveRowTo(int from, int to)
{
    if (m_mode != ModePositions || from < 0 || from >= RowCount() || to < 0 || to > RowCount()) return false;
    // Taking the row out shifts later rows up by one. Moving row 1 to 4 inserts at 3, just before
    // the row that was at 4; moving 1 to 2 gives 1, which is no move at all.
    const int at = to > from ? to - 1 : to;
    if (at == from) return false;
    CPositionRow* row = m_list[size_t(from)];
    m_list.erase(m_list.begin() + from);
    m_list.insert(m_list.begin() + at, row);
    row->m_shown = true;
    ListChanged();
    // The selection is set by index, so it has to follow ListChanged and use the row's new place.
    SelectOnlyIndex(at);
    return true;
}

bool CPositionSummaryView::OnDragMouse(UINT message, QPoint point, Qt::KeyboardModifiers mods)
{
    switch (message) {
    case WM_LBUTTONDOWN:
        // Alt with one row selected is the row move (the viewport's filter).
        if ((mods & Qt::AltModifier) && m_mode == ModePositions && GetSelectedCount() == 1) {
            // The press belongs to CPsRowDragFilter in this case, and a band selection running
            // alongside would change the one selected row the move needs.
            m_gestures.CancelBand();
            return false;
        }
        return m_gestures.Press(point, mods, CPosListGestures::ClickDragSetting(m_clickDrag), IsExpandBoxAt(point.x()));
    case WM_MOUSEMOVE: return m_gestures.Move(point);
    case WM_LBUTTONUP: return m_gestures.Release();
    default: return false;
    }
}

bool CPositionSummaryView::CancelBandSelection()
{
    // With no band in progress the selection is left as it is; otherwise the whole selection is
    // cleared, not just what the band added.
    if (!m_gestures.CancelBand()) return false;
    const int count = RowCount();
    for (int i = 0; i < count; ++i)
        if (GetItemState(i, LVIS_SELECTED)) SetItemState(i, 0, LVIS_SELECTED);
    return true;
}

CSymbolDragList CPositionSummaryView::DragList() const
{
    CSymbolDragList list;
    for (const int index : SelectedIndexes()) {
        const CPositionRow* row = RowAt(index);
        // A row is skipped before any of the three lists is touched, so that entry n of each list
        // describes the same row.
        if (!row || !row->m_quote || row->m_qualifiedSymbol.isEmpty()) continue;
        const QString underlying = row->m_quote->m_Underlying;
        list.m_symbols << row->m_qualifiedSymbol;
        // A symbol without an underlying stands for itself.
        list.m_secondTexts << (underlying.isEmpty() ? row->m_qualifiedSymbol : underlying);
        list.m_thirdTexts << (row->m_position ? row->m_position->m_Acct : QString());
    }
    return list;
}

namespace {

// Alt and a drag of the one selected row moves it; the release over the list drops it.
class CPsRowDragFilter : public QObject {
public:
    // Holds a reference to the view, so the view has to outlive the filter. Returning true from
    // eventFilter keeps an event from the viewport; false passes it on.
    explicit CPsRowDragFilter(CPositionSummaryView& view) : m_view(view) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* viewport = qobject_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* e = static_cast<QMouseEvent*>(event);
            if (e->button() == Qt::RightButton && m_view.IsRowDragging()) m_view.CancelRowDrag();
            // A left press with Alt only arms the drag; any other press disarms it. The event is
            // passed on, so the list still handles the press.
            m_pressed = e->button() == Qt::LeftButton && (e->modifiers() & Qt::AltModifier);
            m_press = e->position().toPoint();
            break;
        }
        case QEvent::MouseMove: {
            auto* e = static_cast<QMouseEvent*>(event);
            const QPoint at = e->position().toPoint();
            if (m_view.IsRowDragging()) {
                m_view.MoveRowDrag(at);
                return true;
            }
            if (!m_pressed || !(e->buttons() & Qt::LeftButton)) break;
            // Small movements still count as a click. With a start distance of 10, a move from
            // (50,50) to (53,54) has length 7 and starts nothing.
            if ((at - m_press).manhattanLength() < QApplication::startDragDistance()) break;
            // One attempt per press: if BeginRowDrag refuses, further movement does not ask again.
            m_pressed = false;
            if (m_view.BeginRowDrag()) {
                // The grab keeps moves and the release coming here while the pointer is outside
                // the viewport, which is why the release below has to check where it happened.
                if (viewport) viewport->grabMouse();
                m_view.MoveRowDrag(at);
                return true;
            }
            break;
        }
        case QEvent::MouseButtonRelease: {
            m_pressed = false;
            if (!m_view.IsRowDragging()) break;
            auto* e = static_cast<QMouseEvent*>(event);
            if (viewport) viewport->releaseMouse();
            const QPoint at = e->position().toPoint();
            const bool over = viewport && viewport->rect().contains(at);
            m_view.EndRowDrag(at, over);
            return true;
        }
        default: break;
        }
        return false;
    }

private:
    CPositionSummaryView& m_view;
    QPoint m_press;
    bool m_pressed = false;
};

} // namespace

void CPositionSummaryView::InstallRowDragFilter()
{
    QAbstractScrollArea* area = GetScrollArea();
    if (!area) return;
    m_rowDragFilter = std::make_unique<CPsRowDragFilter>(*this);
    area->viewport()->installEventFilter(m_rowDragFilter.get());
}
