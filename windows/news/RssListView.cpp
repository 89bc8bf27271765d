#include "windows/news/RssListView.h"

#include <QAbstractScrollArea>
#include <QDateTime>
#include <QFontMetrics>
#include <QLocale>
#include <algorithm>

#include "controls/HyperLink.h"
#include "controls/JuxHeaderCtrl.h"
#include "core/trading/RssFeed.h"
#include "platform/IniFile.h"
#include "platform/IniValues.h"
#include "platform/Resources.h"
#include "platformgui/HtmlPreview.h"
#include "platformgui/Menu.h"
#include "platformgui/QtColour.h"
#include "windows/news/RssFrame.h"
#include "windows/news/RssIds.h"
#include "windows/news/RssTreeView.h"

using namespace RssIds;

namespace {
QString RssIntList(const std::array<int, CRssFeedListView::ColumnCount>& values, bool skipNegative)
{
    QStringList parts;
    for (int v : values)
        if (!skipNegative || v >= 0) parts << QString::number(v);
    return parts.join(u' ');
}

std::vector<int> RssReadInts(const QString& section, const QString& key, const QString& file)
{
    std::vector<int> out;
    for (const QString& part :
         Ini::ReadString(section, key, QString(), file).simplified().split(u' ', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int v = part.toInt(&ok);
        if (!ok) break;
        out.push_back(v);
    }
    return out;
}

// The date format of the locale's short date, in the order day, month and year come.
QString RssDateFormat()
{
    const QString f = QLocale::system().dateFormat(QLocale::ShortFormat);
    const qsizetype d = f.indexOf(u'd'), m = f.indexOf(u'M'), y = f.indexOf(u'y');
    if (d < 0 || m < 0 || y < 0) return QStringLiteral("MM/dd/yyyy");
    if (y < m && m < d) return QStringLiteral("yyyy/MM/dd");
    if (y < d && d < m) return QStringLiteral("yyyy/dd/MM");
    if (d < m && m < y) return QStringLiteral("dd/MM/yyyy");
    return QStringLiteral("MM/dd/yyyy");
}
} // namespace

CRssFeedListView::CRssFeedListView(CRssFeedFrame& frame) : m_frame(frame), m_header(std::make_unique<CJuxHeaderCtrl>())
{
    SetHeaderCtrl(m_header.get());
}

CRssFeedListView::~CRssFeedListView() = default;

bool CRssFeedListView::Create(CWnd* parent, UINT id)
{
    if (!CListCtrl::Create(
            QString(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS,
            QRect(), parent, int(id)))
        return false;
    SetExtendedStyle(LVS_EX_FULLROWSELECT);
    SetItemCount(0);
    if (CHeaderView* header = m_header->GetHeaderView())
        QObject::connect(header, &QHeaderView::sectionClicked, header, [this](int column) {
            m_ascending = !m_ascending;
            SortByColumn(column);
        });
    return true;
}

QString CRssFeedListView::ColumnTitle(int column)
{
    static const UINT ids[] = {IdsRssColDate, IdsRssColChannel, IdsRssColTitle, IdsRssColDescription};
    return column >= 0 && column < ColumnCount ? LoadResString(ids[column]) : QString();
}

CRssFeedItem* CRssFeedListView::ItemAt(int row) const
{
    return row >= 0 && size_t(row) < m_rows.size() ? m_rows[size_t(row)] : nullptr;
}

int CRssFeedListView::RowOf(const CRssFeedItem* item) const
{
    const auto it = std::find(m_rows.begin(), m_rows.end(), item);
    return it == m_rows.end() ? -1 : int(it - m_rows.begin());
}

void CRssFeedListView::FocusRow(int row)
{
    if (row < 0 || row >= int(m_rows.size())) return;
    for (int i = GetNextItem(-1, LVNI_SELECTED); i >= 0; i = GetNextItem(i, LVNI_SELECTED))
        if (i != row) SetItemState(i, 0, LVIS_SELECTED);
    SetItemState(row, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
    EnsureVisible(row);
}

// ------------------------------------------------------------------------------------ rows

void CRssFeedListView::SetRows(std::vector<CRssFeedItem*> rows, CRssFeedItem* focus,
                               const std::vector<CRssFeedItem*>& selected)
{
    m_quiet = true;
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

void CRssFeedListView::AddItem(CRssFeedItem* item)
{
    if (!item || item->m_deleted) return;
    m_rows.push_back(item);
    SetItemCount(int(m_rows.size()));
}

void CRssFeedListView::Clear()
{
    SetRows({}, nullptr, {});
}

void CRssFeedListView::ShowChannel(CRssChannel* channel)
{
    if (!channel) return;
    std::vector<CRssFeedItem*> rows;
    const auto take = [&rows](const CRssChannel& c) {
        for (const auto& [link, item] : c.Items())
            if (!item->m_deleted) rows.push_back(item.get());
    };
    if (!CRssFeedTreeView::IsAllChannels(channel)) {
        take(*channel);
    } else {
        for (const auto& [url, c] : CRssFeedFrame::Channels())
            if (url != RssFeed::AllChannels()) take(*c);
    }
    SetRows(std::move(rows), nullptr, {});
    SortByColumn(0);
}

void CRssFeedListView::ShowAllChannels()
{
    std::vector<CRssFeedItem*> rows;
    for (const auto& [url, c] : CRssFeedFrame::Channels())
        if (url != RssFeed::AllChannels())
            for (const auto& [link, item] : c->Items())
                if (!item->m_deleted) rows.push_back(item.get());
    SetRows(std::move(rows), nullptr, {});
}

std::vector<CRssFeedItem*> CRssFeedListView::SelectedItems() const
{
    std::vector<CRssFeedItem*> out;
    for (int i = GetNextItem(-1, LVNI_SELECTED); i >= 0; i = GetNextItem(i, LVNI_SELECTED))
        out.push_back(m_rows[size_t(i)]);
    return out;
}

void CRssFeedListView::SortByColumn(int column)
{
    m_sortColumn = column;
    m_header->SetSortColumn(column);
    m_header->SetSortAscending(m_ascending);
    std::vector<CRssFeedItem*> rows = m_rows;
    const bool up = m_ascending;
    if (column == 0)
        std::stable_sort(rows.begin(), rows.end(), [up](const CRssFeedItem* a, const CRssFeedItem* b) {
            return up ? a->m_pubTime < b->m_pubTime : a->m_pubTime > b->m_pubTime;
        });
    else if (column == 1)
        std::stable_sort(rows.begin(), rows.end(), [up](const CRssFeedItem* a, const CRssFeedItem* b) {
            const int c = QString::compare(a->m_channel ? a->m_channel->m_name : QString(),
                                           b->m_channel ? b->m_channel->m_name : QString(), Qt::CaseSensitive);
            return up ? c < 0 : c > 0;
        });
    CRssFeedItem* focus = ItemAt(FocusedRow());
    SetRows(std::move(rows), focus, SelectedItems());
    if (CHeaderView* header = m_header->GetHeaderView()) header->viewport()->update();
}

// ------------------------------------------------------------------------------ read state

void CRssFeedListView::MarkRead(CRssFeedItem& item)
{
    if (item.m_read) return;
    item.m_read = true;
    if (item.m_channel) item.m_channel->DecrementUnread();
}

void CRssFeedListView::TakeFocusOff(int row)
{
    if (GetItemState(row, LVIS_FOCUSED) & LVIS_FOCUSED) SetItemState(row, 0, LVIS_FOCUSED);
}

void CRssFeedListView::MarkSelectedRead()
{
    for (int i = GetNextItem(-1, LVNI_SELECTED); i >= 0; i = GetNextItem(i, LVNI_SELECTED)) {
        TakeFocusOff(i);
        MarkRead(*m_rows[size_t(i)]);
    }
    RedrawItems(0, int(m_rows.size()) - 1);
    if (m_frame.Tree()) m_frame.Tree()->RefreshTexts();
}

void CRssFeedListView::MarkSelectedUnread()
{
    for (int i = GetNextItem(-1, LVNI_SELECTED); i >= 0; i = GetNextItem(i, LVNI_SELECTED)) {
        TakeFocusOff(i);
        CRssFeedItem& item = *m_rows[size_t(i)];
        if (!item.m_read) continue;
        item.m_read = false;
        if (item.m_channel) item.m_channel->IncrementUnread();
    }
    RedrawItems(0, int(m_rows.size()) - 1);
    if (m_frame.Tree()) m_frame.Tree()->RefreshTexts();
}

void CRssFeedListView::DeleteSelectedItems()
{
    if (GetNextItem(-1, LVNI_SELECTED) < 0) return;
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    const int focused = FocusedRow();
    std::vector<CRssFeedItem*> kept;
    int focusAt = 0, removed = 0;
    for (int i = 0; i < int(m_rows.size()); ++i) {
        CRssFeedItem* item = m_rows[size_t(i)];
        if (!(GetItemState(i, LVIS_SELECTED) & LVIS_SELECTED)) {
            kept.push_back(item);
            continue;
        }
        if (i == focused) focusAt = i - removed;
        ++removed;
        MarkRead(*item);
        item->m_deleted = true;
        if (item->m_pubTime == RssFeed::UnreadTime()) item->m_pubTime = now;
        if (now - item->m_timeAdded < TombstoneSeconds || now < item->m_timeAdded) {
            // Kept as a marker, so that the next download does not bring it back.
            item->m_title.clear();
            item->m_description.clear();
            item->m_timeZone.clear();
        } else if (item->m_channel) {
            item->m_channel->Remove(item->m_link);
        }
    }
    SetRows(std::move(kept), nullptr, {});
    if (!m_rows.empty())
        FocusRow(std::min(focusAt, int(m_rows.size()) - 1));
    else
        ShowCurrentPreview();
    if (m_frame.Tree()) m_frame.Tree()->RefreshTexts();
}

void CRssFeedListView::OpenInBrowser()
{
    const int row = FocusedRow() >= 0 ? FocusedRow() : GetNextItem(-1, LVNI_SELECTED);
    if (const CRssFeedItem* item = ItemAt(row)) CXHyperLink::OpenLink(item->m_link.trimmed());
}

// --------------------------------------------------------------------------------- preview

void CRssFeedListView::ShowPreview(int row)
{
    CHtmlPreview* preview = m_frame.Preview();
    const CRssFeedItem* item = ItemAt(row);
    if (!preview) return;
    if (!item) return preview->Clear(QColorFromRef(m_frame.m_previewBack));
    CHtmlPreview::CPage page;
    page.title = item->m_title;
    page.date = item->m_pubDate;
    page.description = item->m_description;
    page.link = item->m_link;
    page.linkText = LoadResString(IdsRssViewFull);
    page.text = QColorFromRef(m_frame.m_previewText);
    page.back = QColorFromRef(m_frame.m_previewBack);
    preview->Show(page);
}

void CRssFeedListView::ShowCurrentPreview()
{
    const int row = FocusedRow();
    if (row >= 0) return ShowPreview(row);
    if (m_frame.Preview()) m_frame.Preview()->Clear(QColorFromRef(m_frame.m_previewBack));
}

// -------------------------------------------------------------------------------- settings

void CRssFeedListView::LoadSettings(const QString& section, const QString& file)
{
    m_widths.fill(-1);
    m_order.fill(-1);
    for (const char* key : {"ColWidths", "RssColWidths"}) {
        const std::vector<int> v = RssReadInts(section, QLatin1String(key), file);
        for (size_t i = 0; i < v.size() && i < m_widths.size(); ++i)
            m_widths[i] = v[i];
    }
    const std::vector<int> order = RssReadInts(section, QStringLiteral("RssColumns"), file);
    for (size_t i = 0; i < m_order.size(); ++i)
        m_order[i] = i < order.size() && order[i] >= 0 && order[i] < ColumnCount ? order[i] : int(i);
    // A saved order that names a column twice falls back to the natural one.
    std::array<int, ColumnCount> sorted = m_order;
    std::sort(sorted.begin(), sorted.end());
    if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end())
        for (size_t i = 0; i < m_order.size(); ++i)
            m_order[i] = int(i);
    m_itemBack = ReadIniColor(section, QStringLiteral("SkinItemBg"), QStringLiteral("24 24 24"), file);
    m_itemText = ReadIniColor(section, QStringLiteral("SkinItemText"), QStringLiteral("230 230 230"), file);
}

void CRssFeedListView::SaveSettings(const QString& section, const QString& file)
{
    if (GetColumnCount() > ColumnCount) {
        for (int c = 0; c < ColumnCount; ++c)
            m_widths[size_t(c)] = m_header->IsItemHidden(c) ? 0 : GetColumnWidth(c);
        int n = 0;
        for (int c : m_header->GetOrderArray())
            if (c >= 0 && c < ColumnCount && n < ColumnCount) m_order[size_t(n++)] = c;
    }
    Ini::WriteString(section, QStringLiteral("RssColumns"), RssIntList(m_order, true), file);
    Ini::WriteString(section, QStringLiteral("RssColWidths"), RssIntList(m_widths, false), file);
    WriteIniColor(section, QStringLiteral("SkinItemBg"), m_itemBack, file);
    WriteIniColor(section, QStringLiteral("SkinItemText"), m_itemText, file);
}

void CRssFeedListView::BuildColumns()
{
    while (GetColumnCount() > 0)
        DeleteColumn(0);
    const int w = std::max(0, (GetWidget() ? GetWidget()->width() : 650) - 2);
    const int defaults[ColumnCount] = {100, 100, (w - 100) / 3, (2 * w - 200) / 3};
    for (int c = 0; c < ColumnCount; ++c) {
        const int saved = m_widths[size_t(c)];
        const int fit = QFontMetrics(m_frame.m_itemFont).horizontalAdvance(ColumnTitle(c)) + 24; // the sort arrow
        InsertColumn(c, ColumnTitle(c), LVCFMT_LEFT, saved >= 0 ? saved : std::max(defaults[c], fit));
    }
    InsertColumn(ColumnCount, QString(), LVCFMT_LEFT, 70);
    std::vector<int> order(m_order.begin(), m_order.end());
    order.push_back(ColumnCount);
    m_header->SetOrderArray(order);
    for (int c = 0; c < ColumnCount; ++c)
        m_header->HideItem(c, m_widths[size_t(c)] == 0);
    m_header->SetOwnerDraw(true);
    m_header->StretchLastColumn();
}

void CRssFeedListView::ApplyColors()
{
    const QColor back = QColorFromRef(m_itemBack), text = QColorFromRef(m_itemText);
    SetColours(text, back, QColor(255, 255, 255), QColor(51, 102, 153), QColor(45, 45, 45));
    SetBkColor(back);
    RedrawItems(0, int(m_rows.size()) - 1);
}

void CRssFeedListView::ApplyFont()
{
    m_header->ReleaseFont();
    SetFont(m_frame.m_itemFont);
    m_header->SetFont(m_frame.m_itemFont);
    RedrawItems(0, int(m_rows.size()) - 1);
}

// ------------------------------------------------------------------------------- drawing

QString CRssFeedListView::DateText(const CRssFeedItem& item, qint64 now)
{
    if (item.m_pubTime == RssFeed::UnreadTime()) return item.m_pubDate;
    const QDateTime when = QDateTime::fromSecsSinceEpoch(item.m_pubTime);
    if (RssFeed::IsSameDay(item.m_pubTime, now)) {
        const QString f = QLocale::system().timeFormat(QLocale::ShortFormat);
        const bool twelve = f.contains(u'a', Qt::CaseInsensitive);
        QString time = twelve ? when.toString(QStringLiteral("hh:mm")) : when.toString(QStringLiteral("HH:mm"));
        if (twelve) {
            const int h = when.time().hour() % 12 == 0 ? 12 : when.time().hour() % 12;
            time = QStringLiteral("%1:%2 %3")
                       .arg(h, 2, 10, QLatin1Char('0'))
                       .arg(when.time().minute(), 2, 10, QLatin1Char('0'))
                       .arg(when.time().hour() > 11 ? QStringLiteral("PM") : QStringLiteral("AM"));
        }
        return item.m_timeZone.isEmpty() ? time : time + u' ' + item.m_timeZone;
    }
    return when.toString(RssDateFormat());
}

void CRssFeedListView::GetDispInfo(NMLVDISPINFO& info)
{
    if (!(info.item.mask & LVIF_TEXT) || !info.item.pszText) return;
    const CRssFeedItem* item = ItemAt(info.item.iItem);
    if (!item) return;
    switch (info.item.iSubItem) {
    case 0: *info.item.pszText = DateText(*item, QDateTime::currentSecsSinceEpoch()); break;
    case 1: *info.item.pszText = item->m_channel ? item->m_channel->m_name : QString(); break;
    case 2: *info.item.pszText = item->m_title; break;
    case 3: *info.item.pszText = item->m_description.section(u'<', 0, 0).simplified(); break;
    default: break;
    }
}

LRESULT CRssFeedListView::OnCustomDraw(NMLVCUSTOMDRAW& cd)
{
    if (cd.nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
    const CRssFeedItem* item = ItemAt(int(cd.nmcd.dwItemSpec));
    if (!item) return CDRF_DODEFAULT;
    cd.font = item->m_read ? &m_frame.m_itemFont : &m_frame.m_unreadItemFont;
    if (!(cd.nmcd.uItemState & CDIS_SELECTED)) {
        cd.clrText = QColorFromRef(m_itemText);
        cd.clrTextBk = QColorFromRef(m_itemBack);
    }
    return CDRF_NEWFONT;
}

bool CRssFeedListView::OnChildNotify(UINT message, WPARAM, LPARAM lParam, LRESULT*)
{
    if (message != WM_NOTIFY) return false;
    const auto* nm = reinterpret_cast<const NMLISTVIEW*>(lParam);
    switch (nm->hdr.code) {
    case LVN_ITEMCHANGED: {
        if (m_quiet) return true;
        CRssFeedItem* item = ItemAt(nm->iItem);
        if (!item) return true;
        const bool had = nm->uOldState & LVIS_FOCUSED, has = nm->uNewState & LVIS_FOCUSED;
        if (had && !has) {
            if (!item->m_read) {
                MarkRead(*item);
                Update(nm->iItem);
                if (m_frame.Tree()) m_frame.Tree()->RefreshTexts();
            }
        } else if (has && !had) {
            ShowPreview(nm->iItem);
        }
        return true;
    }
    case NM_DBLCLK: OpenInBrowser(); return true;
    case NM_RCLICK:
        if (QAbstractScrollArea* area = GetScrollArea()) ShowContextMenu(area->viewport()->mapToGlobal(nm->ptAction));
        return true;
    default: return false;
    }
}

void CRssFeedListView::ShowContextMenu(QPoint screen)
{
    CMenu bar;
    if (!bar.LoadMenu(IdrRssContextMenu)) return;
    if (CMenu* popup = bar.GetSubMenu(0)) popup->TrackPopupMenu(TPM_LEFTBUTTON, screen.x(), screen.y(), &m_frame);
}
