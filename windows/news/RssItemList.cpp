/*
 * Shows feed items in a virtual report list: the control knows only row numbers and their states,
 * while m_rows maps each row to an item it points to but does not own. Selection and focus belong
 * to row numbers, so a change of rows goes through SetRows, which carries them over to the items'
 * new places. An item becomes read when it loses the focus, which OnChildNotify detects, and the
 * unread count of its channel follows. Column widths and order load into m_widths and m_order, and
 * BuildColumns turns them into columns, so LoadSettings has to run first.
 */
#include "windows/news/RssItemList.h"

#include <QAbstractScrollArea>
#include <QDateTime>
#include <QFontMetrics>
#include <algorithm>

#include "controls/JuxHeaderCtrl.h"
#include "core/trading/RssFeed.h"
#include "platform/Appearance.h"
#include "platform/IniFile.h"
#include "platform/IniValues.h"
#include "platform/WallClock.h"
#include "platformgui/QtColour.h"

namespace {
QString RssIntList(const std::array<int, CRssItemList::ColumnCount>& values, bool skipNegative)
{
    QStringList parts;
    for (int v : values)
        if (!skipNegative || v >= 0) parts << QString::number(v);
    return parts.join(u' ');
}

// Reads up to the first part that is not a number and keeps what came before it: "80 50 x 20"
// gives 80 and 50. A missing key gives an empty vector, so callers must check the size.
std::vector<int> RssReadInts(const QString& section, const QString& key, const QString& file)
{
    std::vector<int> out;
    const QString text = Ini::ReadString(section, key, QString(), file).simplified();
    for (const QString& part : text.split(u' ', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int v = part.toInt(&ok);
        if (!ok) break;
        out.push_back(v);
    }
    return out;
}
} // namespace

CRssItemList::CRssItemList() : m_header(std::make_unique<CJuxHeaderCtrl>())
{
    // The base list gets a plain pointer; m_header keeps the ownership.
    SetHeaderCtrl(m_header.get());
}

CRssItemList::~CRssItemList() = default;

bool CRssItemList::Create(CWnd* parent, UINT id)
{
    // With LVS_OWNERDATA the control stores no text and asks GetDispInfo for each cell, so the
    // item count must match m_rows at all times.
    if (!CListCtrl::Create(
            QString(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS,
            QRect(), parent, int(id)))
        return false;
    SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP);
    SetItemCount(0);
    if (CHeaderView* header = m_header->GetHeaderView())
        QObject::connect(header, &QHeaderView::sectionClicked, header, [this](int column) {
            // The direction flips on every click, also when the click is on another column.
            // SortByColumn itself leaves it alone, so it can be called to sort again the same way.
            m_ascending = !m_ascending;
            SortByColumn(column);
        });
    return true;
}

CRssFeedItem* CRssItemList::ItemAt(int row) const
{
    return row >= 0 && size_t(row) < m_rows.size() ? m_rows[size_t(row)] : nullptr;
}

// Compares pointers only and gives -1 for an item that is not listed, which lets SetRows pass
// items that have gone from the rows.
int CRssItemList::RowOf(const CRssFeedItem* item) const
{
    const auto it = std::find(m_rows.begin(), m_rows.end(), item);
    return it == m_rows.end() ? -1 : int(it - m_rows.begin());
}

// Leaves m_quiet off, so the state changes reach OnChildNotify and the newly focused row is
// reported through OnFocusGained.
void CRssItemList::FocusRow(int row)
{
    if (row < 0 || row >= int(m_rows.size())) return;
    for (int i = GetNextItem(-1, LVNI_SELECTED); i >= 0; i = GetNextItem(i, LVNI_SELECTED))
        if (i != row) SetItemState(i, 0, LVIS_SELECTED);
    SetItemState(row, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
    EnsureVisible(row);
}

void CRssItemList::SetRows(std::vector<CRssFeedItem*> rows, CRssFeedItem* focus,
                           const std::vector<CRssFeedItem*>& selected)
{
    // Clearing and restoring states sends LVN_ITEMCHANGED. Without the flag, an unread item would
    // count as read merely because the rows were replaced.
    m_quiet = true;
    // The old states are cleared while the old count still holds; otherwise they would stay on the
    // same row numbers and fall to other items.
    for (int i = 0; i < int(m_rows.size()); ++i)
        SetItemState(i, 0, LVIS_SELECTED | LVIS_FOCUSED);
    m_rows = std::move(rows);
    SetItemCount(int(m_rows.size()));
    for (CRssFeedItem* item : selected)
        if (const int row = RowOf(item); row >= 0) SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    if (const int row = RowOf(focus); row >= 0) SetItemState(row, LVIS_FOCUSED, LVIS_FOCUSED);
    m_quiet = false;
    RedrawItems(0, int(m_rows.size()) - 1);
}

// Adds at the end whatever the sort order is, which leaves the states of the existing rows valid.
void CRssItemList::AppendRow(CRssFeedItem* item)
{
    m_rows.push_back(item);
    SetItemCount(int(m_rows.size()));
}

std::vector<CRssFeedItem*> CRssItemList::SelectedItems() const
{
    std::vector<CRssFeedItem*> out;
    for (int i = GetNextItem(-1, LVNI_SELECTED); i >= 0; i = GetNextItem(i, LVNI_SELECTED))
        out.push_back(m_rows[size_t(i)]);
    return out;
}

void CRssItemList::SortByColumn(int column)
{
    m_sortColumn = column;
    m_header->SetSortColumn(column);
    m_header->SetSortAscending(m_ascending);
    // Sorts a copy, because the focus and the selection are still looked up by row in the old
    // m_rows below.
    std::vector<CRssFeedItem*> rows = m_rows;
    const bool up = m_ascending;
    std::stable_sort(rows.begin(), rows.end(), [this, up, column](const CRssFeedItem* a, const CRssFeedItem* b) {
        // Descending order swaps the operands instead of negating the result, so equal items keep
        // their present order in both directions.
        return up ? Less(column, *a, *b) : Less(column, *b, *a);
    });
    CRssFeedItem* focus = ItemAt(FocusedRow());
    SetRows(std::move(rows), focus, SelectedItems());
    if (CHeaderView* header = m_header->GetHeaderView()) header->viewport()->update();
}

// ------------------------------------------------------------------------------ read state

void CRssItemList::MarkRead(CRssFeedItem& item)
{
    // The early return keeps the channel's unread count from being lowered twice for one item.
    if (item.m_read) return;
    item.m_read = true;
    if (item.m_channel) item.m_channel->DecrementUnread();
}

void CRssItemList::TakeFocusOff(int row)
{
    if (GetItemState(row, LVIS_FOCUSED) & LVIS_FOCUSED) SetItemState(row, 0, LVIS_FOCUSED);
}

void CRssItemList::MarkSelectedRead()
{
    for (int i = GetNextItem(-1, LVNI_SELECTED); i >= 0; i = GetNextItem(i, LVNI_SELECTED)) {
        TakeFocusOff(i);
        MarkRead(*m_rows[size_t(i)]);
    }
    RedrawItems(0, int(m_rows.size()) - 1);
    OnReadChanged();
}

void CRssItemList::MarkSelectedUnread()
{
    for (int i = GetNextItem(-1, LVNI_SELECTED); i >= 0; i = GetNextItem(i, LVNI_SELECTED)) {
        // The focus goes first because losing it marks an unread item read. Were it still on the
        // row, moving on later would undo the mark set here. A focused item that was already
        // unread is counted down by this call and up again below.
        TakeFocusOff(i);
        CRssFeedItem& item = *m_rows[size_t(i)];
        if (!item.m_read) continue;
        item.m_read = false;
        if (item.m_channel) item.m_channel->IncrementUnread();
    }
    RedrawItems(0, int(m_rows.size()) - 1);
    OnReadChanged();
}

// Marks the selected items deleted, keeps the other rows in order and moves the focus to the row
// that takes the place of the focused one.
void CRssItemList::DeleteSelectedItems()
{
    if (GetNextItem(-1, LVNI_SELECTED) < 0) return;
    const qint64 now = WallClock::NowSecs();
    const int focused = FocusedRow();
    std::vector<CRssFeedItem*> kept;
    int focusAt = 0, removed = 0;
    for (int i = 0; i < int(m_rows.size()); ++i) {
        CRssFeedItem* item = m_rows[size_t(i)];
        if (!(GetItemState(i, LVIS_SELECTED) & LVIS_SELECTED)) {
            kept.push_back(item);
            continue;
        }
        // Counts the kept rows before the focused one. With rows 0 to 4, rows 1 and 2 selected and
        // the focus on 2, this gives 2 - 1 = 1, which is old row 3 in the new list.
        if (i == focused) focusAt = i - removed;
        ++removed;
        // Must come while the item still exists, so that an unread item leaves its channel's count
        // before Remove may drop it.
        MarkRead(*item);
        item->m_deleted = true;
        if (item->m_pubTime == RssFeed::UnreadTime()) item->m_pubTime = now;
        // Recently added items stay as markers, and so do those whose time added lies ahead of the
        // clock. The link is left in place; only the texts below are emptied.
        if (now - item->m_timeAdded < TombstoneSeconds || now < item->m_timeAdded) {
            // Kept as a marker, so that the next download does not bring it back.
            item->m_title.clear();
            item->m_description.clear();
            item->m_timeZone.clear();
        } else if (item->m_channel) {
            item->m_channel->Remove(item->m_link);
        }
    }
    // Runs quietly, so no notification touches an item that was just removed.
    SetRows(std::move(kept), nullptr, {});
    if (!m_rows.empty())
        FocusRow(std::min(focusAt, int(m_rows.size()) - 1));
    else
        OnFocusGained(-1);
    OnReadChanged();
}

// -------------------------------------------------------------------------------- settings

void CRssItemList::LoadSettings(const QString& section, const QString& file)
{
    // -1 means no saved width, and BuildColumns then works one out; 0 means hidden.
    m_widths.fill(-1);
    // The second key overrides the first column by column: "100 50" followed by "80" gives 80 and
    // 50, with -1 for the rest.
    for (const char* key : {"ColWidths", "RssColWidths"}) {
        const std::vector<int> v = RssReadInts(section, QLatin1String(key), file);
        for (size_t i = 0; i < v.size() && i < m_widths.size(); ++i)
            m_widths[i] = v[i];
    }
    const std::vector<int> order = RssReadInts(section, QStringLiteral("RssColumns"), file);
    // A missing or out-of-range entry takes its own index. A saved "1 0" keeps the natural order
    // after those two, whereas "1" alone yields 1 twice and is caught by the check below.
    for (size_t i = 0; i < m_order.size(); ++i)
        m_order[i] = i < order.size() && order[i] >= 0 && order[i] < ColumnCount ? order[i] : int(i);
    // A saved order that names a column twice falls back to the natural one.
    std::array<int, ColumnCount> sorted = m_order;
    std::sort(sorted.begin(), sorted.end());
    if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end())
        for (size_t i = 0; i < m_order.size(); ++i)
            m_order[i] = int(i);
    m_itemBack = ReadBuildColor(section, u"ItemBg", "255 255 255", "24 24 24", file);
    m_itemText = ReadBuildColor(section, u"ItemText", "0 0 0", "230 230 230", file);
}

void CRssItemList::SaveSettings(const QString& section, const QString& file)
{
    // True only once BuildColumns has added its extra blank column. Before that the loaded values
    // are written back unchanged.
    if (GetColumnCount() > ColumnCount) {
        for (int c = 0; c < ColumnCount; ++c)
            m_widths[size_t(c)] = m_header->IsItemHidden(c) ? 0 : GetColumnWidth(c);
        int n = 0;
        for (int c : m_header->GetOrderArray())
            if (c >= 0 && c < ColumnCount && n < ColumnCount) m_order[size_t(n++)] = c;
    }
    Ini::WriteString(section, QStringLiteral("RssColumns"), RssIntList(m_order, true), file);
    // Negative widths are written too, since leaving one out would shift the later widths to the
    // wrong columns.
    Ini::WriteString(section, QStringLiteral("RssColWidths"), RssIntList(m_widths, false), file);
    WriteIniColor(section, SkinKey(u"ItemBg"), m_itemBack, file);
    WriteIniColor(section, SkinKey(u"ItemText"), m_itemText, file);
}

// Builds from m_widths and m_order, not from the live columns, so widths the user has dragged are
// lost unless they were captured before.
void CRssItemList::BuildColumns()
{
    while (GetColumnCount() > 0)
        DeleteColumn(0);
    const int w = std::max(0, (GetWidget() ? GetWidget()->width() : 650) - 2);
    const QFontMetrics metrics(m_readFont ? *m_readFont : GetFont());
    for (int c = 0; c < ColumnCount; ++c) {
        const int saved = m_widths[size_t(c)];
        const int fit = metrics.horizontalAdvance(ColumnTitle(c)) + 24; // the sort arrow
        // A saved width is used as it stands, even when it is narrower than the title; only a
        // computed one is widened to fit the title and arrow.
        InsertColumn(c, ColumnTitle(c), LVCFMT_LEFT, saved >= 0 ? saved : std::max(DefaultWidth(c, w, metrics), fit));
    }
    // This blank column has the index ColumnCount, stays last in the order and is never saved.
    InsertColumn(ColumnCount, QString(), LVCFMT_LEFT, 70);
    std::vector<int> order(m_order.begin(), m_order.end());
    order.push_back(ColumnCount);
    m_header->SetOrderArray(order);
    for (int c = 0; c < ColumnCount; ++c)
        m_header->HideItem(c, m_widths[size_t(c)] == 0);
    m_header->SetOwnerDraw(true);
    m_header->StretchLastColumn();
}

std::array<bool, CRssItemList::ColumnCount> CRssItemList::ShownColumns() const
{
    std::array<bool, ColumnCount> shown{};
    for (int c = 0; c < ColumnCount; ++c)
        shown[size_t(c)] = !m_header->IsItemHidden(c) && GetColumnWidth(c) > 0;
    return shown;
}

// Hiding a column forgets its width: one of 120 goes to 0 and comes back at 70.
void CRssItemList::ShowColumns(const std::array<bool, ColumnCount>& shown)
{
    for (int c = 0; c < ColumnCount; ++c) {
        int& width = m_widths[size_t(c)];
        width = m_header->IsItemHidden(c) ? 0 : GetColumnWidth(c);
        if (!shown[size_t(c)])
            width = 0;
        else if (width <= 0)
            width = 70;
        m_header->HideItem(c, width == 0);
        if (width > 0) SetColumnWidth(c, width);
    }
    m_header->StretchLastColumn();
}

void CRssItemList::ApplyColors()
{
    const QColor back = QColorFromRef(m_itemBack), text = QColorFromRef(m_itemText);
    SetColours(text, back, QColor(255, 255, 255), QColor(51, 102, 153), QColor(45, 45, 45));
    SetBkColor(back);
    RedrawItems(0, int(m_rows.size()) - 1);
}

void CRssItemList::ApplyFont(const QFont& font)
{
    m_header->ReleaseFont();
    SetFont(font);
    m_header->SetFont(font);
    RedrawItems(0, int(m_rows.size()) - 1);
}

// ------------------------------------------------------------------------------- drawing

void CRssItemList::GetDispInfo(NMLVDISPINFO& info)
{
    if (!(info.item.mask & LVIF_TEXT) || !info.item.pszText) return;
    if (const CRssFeedItem* item = ItemAt(info.item.iItem)) *info.item.pszText = CellText(*item, info.item.iSubItem);
}

LRESULT CRssItemList::OnCustomDraw(NMLVCUSTOMDRAW& cd)
{
    // Asks for a further call for each row, where the font and colours are chosen.
    if (cd.nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
    const CRssFeedItem* item = ItemAt(int(cd.nmcd.dwItemSpec));
    if (!item) return CDRF_DODEFAULT;
    cd.font = item->m_read ? m_readFont : m_unreadFont;
    // Selected rows keep the colours given to SetColours in ApplyColors.
    if (!(cd.nmcd.uItemState & CDIS_SELECTED)) {
        cd.clrText = QColorFromRef(m_itemText);
        cd.clrTextBk = QColorFromRef(m_itemBack);
    }
    return cd.font ? CDRF_NEWFONT : CDRF_DODEFAULT;
}

bool CRssItemList::OnChildNotify(UINT message, WPARAM, LPARAM lParam, LRESULT*)
{
    if (message != WM_NOTIFY) return false;
    const auto* nm = reinterpret_cast<const NMLISTVIEW*>(lParam);
    switch (nm->hdr.code) {
    case LVN_ITEMCHANGED: {
        CRssFeedItem* item = ItemAt(nm->iItem);
        if (m_quiet || !item) return true;
        const bool had = nm->uOldState & LVIS_FOCUSED, has = nm->uNewState & LVIS_FOCUSED;
        // Reading ends when the focus leaves, so the item stays unread while it is focused.
        if (had && !has && !item->m_read) {
            MarkRead(*item);
            Update(nm->iItem);
            OnReadChanged();
        } else if (has && !had) {
            OnFocusGained(nm->iItem);
        }
        return true;
    }
    case NM_DBLCLK: OnOpen(); return true;
    case NM_RCLICK:
        if (QAbstractScrollArea* area = GetScrollArea()) OnContextMenu(area->viewport()->mapToGlobal(nm->ptAction));
        return true;
    default: return false;
    }
}
