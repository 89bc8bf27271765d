/*
 * Fills the item pane from the stored channels and turns an item into row text, a preview page or
 * a browser link. ShowChannel and ShowAllChannels gather item pointers, skip those marked deleted
 * and pass the rest to SetRows; the base class asks back through CellText, Less and DefaultWidth.
 * The rows are plain pointers into the channels, so the list has to be cleared or refilled before
 * a channel is destroyed. Focus changes lead to ShowPreview, and changed read marks go to the
 * tree, whose unread counts depend on them.
 */
#include "windows/news/RssListView.h"

#include <QDateTime>
#include <QLocale>

#include "controls/HyperLink.h"
#include "core/trading/RssFeed.h"
#include "platform/Resources.h"
#include "platform/WallClock.h"
#include "platformgui/HtmlPreview.h"
#include "platformgui/Menu.h"
#include "platformgui/QtColour.h"
#include "windows/news/RssFrame.h"
#include "windows/news/RssIds.h"
#include "windows/news/RssTreeView.h"

using namespace RssIds;

namespace {
// The date format of the locale's short date, in the order day, month and year come.
QString RssDateFormat()
{
    const QString f = QLocale::system().dateFormat(QLocale::ShortFormat);
    // Only the order of the first d, M and y counts: "d.M.yy" finds them at 0, 2 and 4 and gives
    // "dd/MM/yyyy", slashes included. A format lacking one of them falls back to month first.
    const qsizetype d = f.indexOf(u'd'), m = f.indexOf(u'M'), y = f.indexOf(u'y');
    if (d < 0 || m < 0 || y < 0) return QStringLiteral("MM/dd/yyyy");
    if (y < m && m < d) return QStringLiteral("yyyy/MM/dd");
    if (y < d && d < m) return QStringLiteral("yyyy/dd/MM");
    if (d < m && m < y) return QStringLiteral("dd/MM/yyyy");
    return QStringLiteral("MM/dd/yyyy");
}
} // namespace

CRssFeedListView::CRssFeedListView(CRssFeedFrame& frame) : m_frame(frame)
{
    // The base class holds pointers, so it sees later changes to the frame's fonts, and the frame
    // must outlive the list.
    m_readFont = &frame.m_itemFont;
    m_unreadFont = &frame.m_unreadItemFont;
}

QString CRssFeedListView::Title(int column)
{
    static const UINT ids[] = {IdsRssColDate, IdsRssColChannel, IdsRssColTitle, IdsRssColDescription};
    return column >= 0 && column < ColumnCount ? LoadResString(ids[column]) : QString();
}

int CRssFeedListView::DefaultWidth(int column, int w, const QFontMetrics&) const
{
    // Title and description share w - 100 one to two: a list 700 wide gives them 200 and 400.
    const int widths[ColumnCount] = {100, 100, (w - 100) / 3, (2 * w - 200) / 3};
    return column >= 0 && column < ColumnCount ? widths[column] : 70;
}

void CRssFeedListView::AddItem(CRssFeedItem* item)
{
    if (item && !item->m_deleted) AppendRow(item);
}

void CRssFeedListView::ShowChannel(CRssChannel* channel)
{
    // Null leaves the present rows alone; emptying the list takes Clear.
    if (!channel) return;
    std::vector<CRssFeedItem*> rows;
    const auto take = [&rows](const CRssChannel& c) {
        for (const auto& [link, item] : c.Items())
            if (!item->m_deleted) rows.push_back(item.get());
    };
    if (!CRssFeedTreeView::IsAllChannels(channel)) {
        take(*channel);
    } else {
        // The map also holds the "All Channels" entry itself, which is no feed and is passed over.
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

bool CRssFeedListView::Less(int column, const CRssFeedItem& a, const CRssFeedItem& b) const
{
    // Titles and descriptions have no order here: false both ways makes such items equal. Channel
    // names compare by case, so "Zeta" comes before "alpha".
    if (column == 0) return a.m_pubTime < b.m_pubTime;
    if (column == 1)
        return QString::compare(a.m_channel ? a.m_channel->m_name : QString(),
                                b.m_channel ? b.m_channel->m_name : QString(), Qt::CaseSensitive) < 0;
    return false;
}

void CRssFeedListView::OnReadChanged()
{
    if (m_frame.Tree()) m_frame.Tree()->RefreshTexts();
}

void CRssFeedListView::OpenInBrowser()
{
    const int row = FocusedRow() >= 0 ? FocusedRow() : GetNextItem(-1, LVNI_SELECTED);
    if (const CRssFeedItem* item = ItemAt(row)) CXHyperLink::OpenLink(item->m_link.trimmed());
}

void CRssFeedListView::ShowPreview(int row)
{
    CHtmlPreview* preview = m_frame.Preview();
    const CRssFeedItem* item = ItemAt(row);
    if (!preview) return;
    // Without an item the pane is emptied but still takes the configured background.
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
    ShowPreview(FocusedRow());
}

QString CRssFeedListView::DateText(const CRssFeedItem& item, qint64 now)
{
    // This marker value is no real publication time, so the feed's own date text is shown
    // unchanged.
    if (item.m_pubTime == RssFeed::UnreadTime()) return item.m_pubDate;
    // The date and time as the feed gave them, in its own zone, which follows the time.
    const std::optional<int> zone = RssFeed::ZoneSeconds(item.m_timeZone);
    // With a zone of 3600 seconds, an item from 12:00 UTC reads 13:00; without a known zone it is
    // shown in local time.
    const QDateTime when = zone ? QDateTime::fromSecsSinceEpoch(item.m_pubTime, Qt::OffsetFromUTC, *zone)
                                : QDateTime::fromSecsSinceEpoch(item.m_pubTime);
    // An item not dated today shows its date alone; the time and zone below are for today's items.
    if (when.date() != QDateTime::fromSecsSinceEpoch(now).date()) return when.toString(RssDateFormat());
    QString time = when.toString(QStringLiteral("HH:mm"));
    if (QLocale::system().timeFormat(QLocale::ShortFormat).contains(u'a', Qt::CaseInsensitive)) {
        // Hours 0 and 12 both become 12: 00:05 reads "12:05 AM" and 13:07 reads "01:07 PM".
        const int h = when.time().hour() % 12 == 0 ? 12 : when.time().hour() % 12;
        time = QStringLiteral("%1:%2 %3")
                   .arg(h, 2, 10, QLatin1Char('0'))
                   .arg(when.time().minute(), 2, 10, QLatin1Char('0'))
                   .arg(when.time().hour() > 11 ? QStringLiteral("PM") : QStringLiteral("AM"));
    }
    return item.m_timeZone.isEmpty() ? time : time + u' ' + item.m_timeZone;
}

QString CRssFeedListView::CellText(const CRssFeedItem& item, int column) const
{
    switch (column) {
    case 0: return DateText(item, WallClock::NowSecs());
    case 1: return item.m_channel ? item.m_channel->m_name : QString();
    case 2: return item.m_title;
    // Keeps the text before the first tag and folds its white space: "Shares  rose <b>5%</b>"
    // shows "Shares rose".
    case 3: return item.m_description.section(u'<', 0, 0).simplified();
    default: return {};
    }
}

void CRssFeedListView::OnContextMenu(QPoint screen)
{
    CMenu bar;
    if (!bar.LoadMenu(IdrRssContextMenu)) return;
    // The frame is the menu's owner, so the chosen command is handled there and not in the list.
    if (CMenu* popup = bar.GetSubMenu(0)) popup->TrackPopupMenu(TPM_LEFTBUTTON, screen.x(), screen.y(), &m_frame);
}
