#include "windows/news/NewsFeedListView.h"

#include <QDateTime>
#include <QLocale>

#include "controls/HyperLink.h"
#include "core/trading/RssFeed.h"
#include "platform/Resources.h"
#include "platformgui/Menu.h"
#include "windows/news/NewsFeedFrame.h"
#include "windows/news/NewsFeedIds.h"
#include "windows/news/RssIds.h"

using namespace NewsFeedIds;

CNewsFeedListView::CNewsFeedListView(CNewsFeedFrame& frame) : m_frame(frame)
{
    m_readFont = &frame.m_listFont;
    m_unreadFont = &frame.m_unreadFont;
}

QString CNewsFeedListView::Title(int column)
{
    static const UINT ids[] = {RssIds::IdsRssColDate, IdsNfColAuthor, IdsNfColSymbol, RssIds::IdsRssColTitle};
    return column >= 0 && column < ColumnCount ? LoadResString(ids[column]) : QString();
}

int CNewsFeedListView::DefaultWidth(int column, int w, const QFontMetrics& metrics) const
{
    // The date and time whole in the bold of unread articles.
    const int date = std::max(120, metrics.horizontalAdvance(QStringLiteral("00/00/0000 00:00")) * 6 / 5 + 12);
    const int widths[ColumnCount] = {date, 115, 75, w - date - 192};
    return column >= 0 && column < ColumnCount ? widths[column] : 70;
}

void CNewsFeedListView::FillList()
{
    Clear();
    for (const auto& [link, channel] : CNewsFeedFrame::Channels())
        for (const auto& [key, item] : channel->Items())
            AddItem(item.get());
    SortByColumn(m_sortColumn);
}

void CNewsFeedListView::AddItem(CRssFeedItem* item)
{
    if (item && !item->m_deleted && m_frame.Passes(*item)) AppendRow(item);
}

void CNewsFeedListView::OpenSelected()
{
    const int row = FocusedRow() >= 0 ? FocusedRow() : GetNextItem(-1, LVNI_SELECTED);
    CRssFeedItem* item = ItemAt(row);
    if (!item) return;
    MarkRead(*item);
    Update(row);
    CXHyperLink::OpenLink(item->m_link.trimmed());
}

QString CNewsFeedListView::DateText(const CRssFeedItem& item)
{
    if (item.m_pubTime == RssFeed::UnreadTime()) return item.m_pubDate;
    const QString f = QLocale::system().dateFormat(QLocale::ShortFormat);
    const qsizetype d = f.indexOf(u'd'), m = f.indexOf(u'M'), y = f.indexOf(u'y');
    QString date = QStringLiteral("MM/dd/yyyy");
    if (d >= 0 && m >= 0 && y >= 0) {
        if (d < m && m < y)
            date = QStringLiteral("dd/MM/yyyy");
        else if (y < m && m < d)
            date = QStringLiteral("yyyy/MM/dd");
        else if (y < d && d < m)
            date = QStringLiteral("yyyy/dd/MM");
    }
    return QDateTime::fromSecsSinceEpoch(item.m_pubTime).toString(date + QStringLiteral(" HH:mm"));
}

QString CNewsFeedListView::CellText(const CRssFeedItem& item, int column) const
{
    switch (column) {
    case 0: return DateText(item);
    case 1: return item.m_author;
    case 2: return item.m_symbolsText;
    case 3: return item.m_title;
    default: return {};
    }
}

bool CNewsFeedListView::Less(int column, const CRssFeedItem& a, const CRssFeedItem& b) const
{
    switch (column) {
    case 0: return a.m_pubTime < b.m_pubTime;
    case 1: return QString::compare(a.m_author, b.m_author, Qt::CaseSensitive) < 0;
    case 2: return QString::compare(a.m_symbolsText, b.m_symbolsText, Qt::CaseSensitive) < 0;
    case 3: return QString::compare(a.m_title, b.m_title, Qt::CaseSensitive) < 0;
    default: return false;
    }
}

void CNewsFeedListView::OnContextMenu(QPoint screen)
{
    CMenu bar;
    if (!bar.LoadMenu(IdrNfContextMenu)) return;
    if (CMenu* popup = bar.GetSubMenu(0)) popup->TrackPopupMenu(TPM_LEFTBUTTON, screen.x(), screen.y(), &m_frame);
}
