// The RSS reader opened from the Windows menu over feeds of the 127.0.0.1 server: a feed added
// through Manage RSS Feeds lists its items, unread in bold, with counts; the preview shows markup
// as text and fetches nothing; only http and https links open; a deleted item stays deleted after
// Refresh; channels and read marks come back after a restart; feeds that fail say so, or are
// logged when a refresh fetched them; a cache file nested too deep is logged and left.
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QScopeGuard>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "app/shell/BaseApp.h"
#include "app/shell/MainFrame.h"
#include "common/AppTestUtil.h"
#include "common/BuildVariant.h"
#include "common/Pictures.h"
#include "common/SharedPictures.h"
#include "common/TestHooks.h"
#include "common/TestHttpServer.h"
#include "common/TestWait.h"
#include "common/WindowFrames.h"
#include "controls/HyperLink.h"
#include "core/cache/BaseCache.h"
#include "core/global/Global.h"
#include "core/global/SettingsFiles.h"
#include "core/global/SharedObjects.h"
#include "core/trading/RssFeed.h"
#include "platform/IniFile.h"
#include "platform/ResourceIds.h"
#include "platformgui/CheckListBox.h"
#include "platformgui/HtmlPreview.h"
#include "platformgui/MessageBox.h"
#include "windows/news/NewsFamily.h"
#include "windows/news/RssDialogs.h"
#include "windows/news/RssFrame.h"
#include "windows/news/RssIds.h"
#include "windows/news/RssListView.h"
#include "windows/news/RssSettingsDlg.h"
#include "windows/news/RssTreeView.h"

namespace {
QByteArray Feed(const QString& pixel)
{
    return QStringLiteral(
               "<rss version=\"2.0\"><channel><title>Desk Wire</title><description>d</description>"
               "<item><title>Older</title><link>http://news.test/1</link>"
               "<pubDate>Tue, 21 Nov 2017 14:05:00 GMT</pubDate>"
               "<description>&lt;script&gt;alert(1)&lt;/script&gt;&lt;img src=\"%1\"&gt;</description></item>"
               "<item><title>Newer</title><link>javascript:alert(2)</link>"
               "<pubDate>Wed, 22 Nov 2017 09:00:00 GMT</pubDate><description>plain</description></item>"
               "</channel></rss>")
        .arg(pixel)
        .toUtf8();
}
} // namespace

class RssReaderTest : public MenuWindowsTest {
protected:
    RssReaderTest() { RegisterNewsFamily(app); }
    void SetUp() override
    {
        MenuWindowsTest::SetUp();
        ASSERT_TRUE(server.Listen());
        GlobalCache().m_rssChannels.clear();
        CXHyperLink::SetUrlOpener([this](const QUrl& url) {
            opened << url.toString();
            return true;
        });
        SetUnattendedMessageBoxes(
            [this](const QString& caption, const QString& text) { boxes << caption + u'|' + text; });
    }
    void TearDown() override
    {
        MenuWindowsTest::TearDown();
        SetUnattendedMessageBoxes({});
        CXHyperLink::SetUrlOpener(nullptr);
        GlobalCache().m_rssChannels.clear();
    }
    CRssFeedFrame* Open()
    {
        frame->SendMessage(WM_COMMAND, ID_WND_RSS_FEEDS, 0);
        return FirstOpenFrame<CRssFeedFrame>();
    }
    // Manage RSS Feeds with the Add of the address; the dialog ends once the download did.
    void AddThroughManager(CRssFeedFrame* rss, const QString& address)
    {
        ModalScript script;
        script.Then([address](const Modal& m) {
            auto* dlg = dynamic_cast<CRssFeedManageDlg*>(m.wnd);
            ASSERT_NE(dlg, nullptr);
            if (!dlg->AddFeed(address)) return m.End(IDOK);
            auto* poll = new QTimer(m.widget);
            QObject::connect(poll, &QTimer::timeout, poll, [dlg, m, poll] {
                if (dlg->Adding()) return;
                poll->stop();
                m.End(IDOK);
            });
            poll->start(10);
        });
        rss->SendMessage(WM_COMMAND, RssIds::IdcRssManage, 0);
        EXPECT_TRUE(script.Done());
    }
    static QStringList TreeTexts(CRssFeedFrame* rss)
    {
        QStringList out;
        QTreeWidget* tree = rss->Tree()->GetTreeWidget();
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            out << (*it)->text(0);
        return out;
    }

    CBaseApp app;
    TestHttpServer server;
    QStringList opened;
    QStringList boxes;
};

TEST_F(RssReaderTest, AddedFeedListsItemsKeepsReadMarksAndDeletionsAcrossARestart)
{
    server.SetBody(QStringLiteral("/feed.xml"), Feed(server.Url(QStringLiteral("/pixel.png"))));
    CRssFeedFrame* rss = Open();
    ASSERT_NE(rss, nullptr);
    EXPECT_EQ(TreeTexts(rss), QStringList{QStringLiteral("All Channels")}); // no rss.xml yet
    const QString url = server.Url(QStringLiteral("/feed.xml"));
    AddThroughManager(rss, QStringLiteral("  ") + url + QStringLiteral(" ")); // trimmed
    ASSERT_EQ(CRssFeedFrame::Channels().count(url), 1u);
    EXPECT_EQ(TreeTexts(rss), (QStringList{QStringLiteral("All Channels (2)"), QStringLiteral("Desk Wire (2)")}));

    // The root lists both items newest first, unread in the unread (bold) font.
    CRssFeedListView* list = rss->List();
    rss->Tree()->SelectChannel(rss->Tree()->GetFirstVisibleChannel());
    // The selected channel in white on the theme's highlight.
    if (!IsUnskinnedBuild()) {
        const QPalette palette = rss->Tree()->GetTreeWidget()->palette();
        EXPECT_EQ(palette.color(QPalette::Highlight), QColor(0, 114, 198));
        EXPECT_EQ(palette.color(QPalette::HighlightedText), QColor(255, 255, 255));
    }
    ASSERT_EQ(list->GetItemCount(), 2);
    EXPECT_EQ(list->ItemAt(0)->m_title, QStringLiteral("Newer"));
    EXPECT_EQ(list->GetItemText(1, 1), QStringLiteral("Desk Wire"));
    EXPECT_EQ(list->GetItemText(1, 0), CRssFeedListView::DateText(*list->ItemAt(1), 0));
    EXPECT_TRUE(rss->m_unreadItemFont.bold());

    // The focus on the older item shows it: its markup as text, nothing fetched.
    list->FocusRow(1);
    const QString shown = rss->Preview()->PlainText();
    EXPECT_TRUE(shown.contains(QStringLiteral("<script>alert(1)</script>"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("<img src="))) << shown.toStdString();
    PumpEvents(100);
    EXPECT_EQ(server.Hits(QStringLiteral("/pixel.png")), 0);
    // Only http and https links open: the newer item's "javascript:" link does not.
    list->OpenInBrowser();
    EXPECT_EQ(opened, QStringList{QStringLiteral("http://news.test/1")});
    list->FocusRow(0);
    list->OpenInBrowser();
    EXPECT_EQ(opened.size(), 1);
    // The focus leaving the older item marked it read.
    EXPECT_TRUE(list->ItemAt(1)->m_read);
    EXPECT_EQ(TreeTexts(rss).first(), QStringLiteral("All Channels (1)"));

    // Deleting the newer item (Delete key on the list) keeps it out after a Refresh.
    list->SetFocus();
    KeyTo(rss->GetMainWindow(), Qt::Key_Delete);
    ASSERT_TRUE(WaitFor([&] { return list->GetItemCount() == 1; }));
    const int hits = server.Hits(QStringLiteral("/feed.xml"));
    rss->SendMessage(WM_COMMAND, RssIds::IdcRssRefresh, 0);
    ASSERT_TRUE(
        WaitFor([&] { return server.Hits(QStringLiteral("/feed.xml")) > hits && !rss->Fetcher().InFlight(); }, 10000));
    PumpEvents(50);
    EXPECT_EQ(list->GetItemCount(), 1);
    EXPECT_EQ(list->ItemAt(0)->m_title, QStringLiteral("Older"));

    // A restart: the window closes (rss.xml written), the run's store is gone, the window opens again.
    rss->SendMessage(WM_CLOSE);
    PumpEvents(50);
    ASSERT_TRUE(QFile::exists(CRssFeedFrame::CacheFile()));
    GlobalCache().m_rssChannels.clear();
    server.SetBody(QStringLiteral("/feed.xml"), QByteArray()); // the feed is down: only the file speaks
    rss = Open();
    ASSERT_NE(rss, nullptr);
    EXPECT_EQ(TreeTexts(rss), (QStringList{QStringLiteral("All Channels"), QStringLiteral("Desk Wire")}));
    const CRssChannel& back = *CRssFeedFrame::Channels().at(url);
    ASSERT_NE(back.Find(QStringLiteral("http://news.test/1")), nullptr);
    EXPECT_TRUE(back.Find(QStringLiteral("http://news.test/1"))->m_read);
    ASSERT_NE(back.Find(QStringLiteral("javascript:alert(2)")), nullptr);
    EXPECT_TRUE(back.Find(QStringLiteral("javascript:alert(2)"))->m_deleted);
    EXPECT_EQ(rss->List()->GetItemCount(), 1);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
}

TEST_F(RssReaderTest, AFeedThatCannotBeReadSaysSoWithinItsTimeOut)
{
    server.Set(QStringLiteral("/missing"), {404, "text/html", "<html>no</html>", {}, false, false});
    server.Set(QStringLiteral("/page"), {200, "text/html", "<html><body>not a feed</body></html>", {}, false, false});
    server.Set(QStringLiteral("/atom"),
               {200, "application/atom+xml", "<feed xmlns=\"http://www.w3.org/2005/Atom\"/>", {}, false, false});
    server.Set(QStringLiteral("/stall"), {200, "application/rss+xml", QByteArray(4000, 'x'), {}, true, false});
    server.Set(QStringLiteral("/big"),
               {200, "application/rss+xml", QByteArray(2 * 1024 * 1024, 'x'), {}, false, false});
    server.Set(QStringLiteral("/loop"),
               {302, "text/html", {}, server.Url(QStringLiteral("/loop")).toUtf8(), false, false});
    CRssFeedFrame* rss = Open();
    ASSERT_NE(rss, nullptr);
    rss->Fetcher().SetLimits({1024 * 1024, 500, 2000, 2});
    const QString cases[] = {QStringLiteral("ftp://127.0.0.1/feed.xml"), QStringLiteral("file:///etc/passwd"),
                             server.Url(QStringLiteral("/missing")),     server.Url(QStringLiteral("/page")),
                             server.Url(QStringLiteral("/atom")),        server.Url(QStringLiteral("/stall")),
                             server.Url(QStringLiteral("/big")),         server.Url(QStringLiteral("/loop"))};
    for (const QString& address : cases) {
        boxes.clear();
        AddThroughManager(rss, address);
        ASSERT_TRUE(WaitFor([&] { return !boxes.isEmpty(); }, 10000)) << address.toStdString();
        EXPECT_EQ(boxes.first(), QStringLiteral("Rss Feeds|The content from %1 cannot be processed.  The link may not "
                                                "point to a valid RSS source.")
                                     .arg(address))
            << address.toStdString();
        EXPECT_EQ(CRssFeedFrame::Channels().count(address), 0u);
    }
    EXPECT_EQ(TreeTexts(rss), QStringList{QStringLiteral("All Channels")});
}

// A cache file whose title nests 100,000 elements (which crashed every start): the window opens at
// once with "All Channels" only and the file named in the log. A stored feed that fails on a
// refresh, in each way a feed fails, leaves one line in the log and shows nothing.
TEST_F(RssReaderTest, ACacheNestedTooDeepAndFeedsThatFailAreLoggedNotShown)
{
    QStringList log;
    const ScopedLogSink logHook([&](const QString& line) { log.append(line); });
    {
        QFile cache(CRssFeedFrame::CacheFile());
        ASSERT_TRUE(cache.open(QIODevice::WriteOnly));
        cache.write("<rss><channel><title>" + QByteArray("<b>").repeated(100000) + "x" +
                    QByteArray("</b>").repeated(100000) + "</title><link>http://s/</link></channel></rss>");
    }
    CRssFeedFrame* rss = Open();
    ASSERT_NE(rss, nullptr);
    EXPECT_EQ(TreeTexts(rss), QStringList{QStringLiteral("All Channels")});
    ASSERT_EQ(log.filter(QStringLiteral("Not read: ")).size(), 1) << log.join(u'\n').toStdString();
    EXPECT_TRUE(log.filter(QStringLiteral("Not read: ")).first().contains(QStringLiteral("nested deeper than 64")));

    server.Set(QStringLiteral("/error"), {500, "text/html", "<html>down</html>", {}, false, false});
    server.Set(QStringLiteral("/page"), {200, "text/html", "<html><body>not a feed</body></html>", {}, false, false});
    server.Set(QStringLiteral("/stall"), {200, "application/rss+xml", QByteArray(4000, 'x'), {}, true, false});
    server.SetEndless(QStringLiteral("/endless"), QByteArray(64 * 1024, 'x'));
    rss->Fetcher().SetLimits({1024 * 1024, 500, 5000, 2});
    const struct {
        const char* path;
        const char* why;
    } cases[] = {{"/error", "HTTP status 500"},
                 {"/page", "not an RSS 2.0 document"},
                 {"/stall", "no data for 0.5 s"},
                 {"/endless", "too large"}};
    for (const auto& c : cases) {
        const QString url = server.Url(QString::fromLatin1(c.path));
        CRssFeedFrame::Channels()[url] =
            std::make_unique<CRssChannel>(QStringLiteral("Desk Wire"), QString(), url, QString(), QString());
    }
    log.clear();
    rss->SendMessage(WM_COMMAND, RssIds::IdcRssRefresh, 0);
    ASSERT_TRUE(WaitFor([&] { return !rss->Fetcher().InFlight(); }, 20000));
    for (const auto& c : cases) {
        const QStringList lines =
            log.filter(QStringLiteral("Feed not read: ") + server.Url(QString::fromLatin1(c.path)) + u':');
        ASSERT_EQ(lines.size(), 1) << c.path << " " << log.join(u'\n').toStdString();
        EXPECT_TRUE(lines[0].contains(QLatin1String(c.why))) << lines[0].toStdString();
    }
    EXPECT_TRUE(WaitFor([&] { return server.Closed(QStringLiteral("/endless")) == 1; }, 10000));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
    for (const auto& c : cases)
        CRssFeedFrame::Channels().erase(server.Url(QString::fromLatin1(c.path)));
}

TEST_F(RssReaderTest, SettingsByKeyboardHideAColumnAndTakeItalicUnreadEntries)
{
    CRssFeedFrame* rss = Open();
    ASSERT_NE(rss, nullptr);
    ModalScript script;
    script.Then([](const Modal& m) {
        // Italic by keyboard: the Italic button, Space; a cache limit of 15 is refused first.
        m.wnd->GetDlgItem(RssIds::IdcRssItalic)->SetFocus();
        KeyTo(m.widget, Qt::Key_Space);
        m.wnd->SetDlgItemText(RssIds::IdcRssCacheDays, QStringLiteral("15"));
        auto* dlg = static_cast<CRssSettingsDlg*>(m.wnd);
        dlg->SendMessage(WM_COMMAND, IDOK, 0);
        m.wnd->SetDlgItemText(RssIds::IdcRssCacheDays, QStringLiteral("0"));
        static_cast<CCheckListBox*>(m.wnd->GetDlgItem(RssIds::IdcRssColumns))->SetCheck(3, 0);
        // The Title line is disabled (the user cannot untick it); a check set from outside is put back.
        EXPECT_FALSE(static_cast<CCheckListBox*>(m.wnd->GetDlgItem(RssIds::IdcRssColumns))->IsEnabled(2));
        static_cast<CCheckListBox*>(m.wnd->GetDlgItem(RssIds::IdcRssColumns))->SetCheck(2, 0);
        m.wnd->GetDlgItem(IDOK)->SetFocus();
        KeyTo(m.widget, Qt::Key_Return);
    });
    rss->SendMessage(WM_COMMAND, RssIds::IdcRssSettings, 0);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(boxes, QStringList{QStringLiteral("RSS Feeds|Please enter a value between 0 and 14 for cache limit.")});
    EXPECT_EQ(rss->m_unreadStyle, 1);
    EXPECT_TRUE(rss->m_unreadItemFont.italic());
    EXPECT_FALSE(rss->m_unreadItemFont.bold());
    EXPECT_EQ(rss->m_cacheLimit, 0);
    EXPECT_EQ(rss->List()->m_widths[3], 0); // Description hidden
    EXPECT_GT(rss->List()->m_widths[2], 0); // the title cannot be hidden
    rss->SaveState(1);                      // RSS-1 also writes the defaults
    EXPECT_EQ(Ini::ReadString(QStringLiteral("RSS-0"), QStringLiteral("UnreadFont"), {}, SettingsFiles().m_desktopFile),
              QStringLiteral("1"));
}

#if ORVIX_PICTURES
TEST_F(RssReaderTest, Pictures)
{
    const QString dir = PictureDir();
    server.SetBody(QStringLiteral("/feed.xml"), Feed(server.Url(QStringLiteral("/pixel.png"))));
    InEachLanguage([&](bool chinese, const QString& lang) {
        GlobalCache().m_rssChannels.clear();
        CRssFeedFrame* rss = Open();
        ASSERT_NE(rss, nullptr);
        AddThroughManager(rss, server.Url(QStringLiteral("/feed.xml")));
        rss->Tree()->RebuildTree();
        rss->Tree()->SelectChannel(rss->Tree()->GetFirstVisibleChannel());
        rss->List()->BuildColumns();
        rss->List()->FocusRow(1);
        PumpEvents(100);
        rss->GetMainWindow()->grab().save(dir + QStringLiteral("/rss_reader_%1.png").arg(lang));
        for (UINT command : {UINT(RssIds::IdcRssManage), UINT(RssIds::IdcRssSettings)}) {
            ModalScript script;
            script.Then([dir, lang, command](const Modal& m) {
                PumpEvents(50);
                m.widget->grab().save(dir + QStringLiteral("/rss_%1_%2.png").arg(command).arg(lang));
                if (command == RssIds::IdcRssManage) m.wnd->SendMessage(WM_COMMAND, RssIds::IdcRssAdd, 0);
                m.End(IDCANCEL);
            });
            if (command == RssIds::IdcRssManage)
                script.Then([dir, lang](const Modal& m) {
                    PumpEvents(50);
                    m.widget->grab().save(dir + QStringLiteral("/rss_add_%1.png").arg(lang));
                    m.End(IDCANCEL);
                });
            rss->SendMessage(WM_COMMAND, command, 0);
        }
        rss->CloseWithoutSaving();
        PumpEvents(20);
        {
            // The unskinned build's reader: its own light colours, a section of its own.
            ScopedBuild unskinned(true);
            CRssFeedFrame* light = Open();
            ASSERT_NE(light, nullptr);
            light->Tree()->RebuildTree();
            light->Tree()->SelectChannel(light->Tree()->GetFirstVisibleChannel());
            light->List()->BuildColumns();
            light->List()->FocusRow(1);
            PumpEvents(100);
            light->GetMainWindow()->grab().save(dir + QStringLiteral("/rss_reader_unskinned_%1.png").arg(lang));
            light->CloseWithoutSaving();
            PumpEvents(20);
        }
    });
}
#endif

// The date column shows an item's time as its feed gave it, followed by the feed's zone, whatever
// the station's own zone: 14:05 GMT stays 14:05 GMT in New York. A date of another day shows the
// feed's date.
TEST(RssDateColumn, TheTimeIsTheFeedsInItsOwnZone)
{
    const char* old = std::getenv("TZ");
    const std::string saved = old ? old : "";
    const auto restore = qScopeGuard([&] {
        if (old)
            setenv("TZ", saved.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    });
    setenv("TZ", "America/New_York", 1);
    tzset();
    struct Case {
        const char* date;
        qint64 now; // seconds since 1970 UTC
        const char* shown;
    };
    const qint64 nov21 = QDateTime(QDate(2017, 11, 21), QTime(15, 0), Qt::UTC).toSecsSinceEpoch();
    const Case cases[] = {
        {"Tue, 21 Nov 2017 14:05:00 GMT", nov21, "14:05 GMT"},
        {"Tue, 21 Nov 2017 14:05:00 +0100", nov21, "14:05 +0100"},
        {"Mon, 20 Nov 2017 14:05:00 GMT", nov21, nullptr}, // another day: the date
    };
    for (const Case& c : cases) {
        CRssFeedItem item(QStringLiteral("T"), QString(), QStringLiteral("http://a/1"), QString(),
                          QString::fromLatin1(c.date), 0, QString(), c.now, false, false);
        ASSERT_TRUE(RssFeed::ParseRssDate(item.m_pubDate, item.m_pubTime, item.m_timeZone)) << c.date;
        const QString shown = CRssFeedListView::DateText(item, c.now);
        if (c.shown) {
            // In 24 hours, or in 12 with PM where the locale's time has AM and PM.
            const QString want = QString::fromLatin1(c.shown);
            const QString twelve = QStringLiteral("02:05 PM") + want.mid(5);
            EXPECT_TRUE(shown == want || shown == twelve) << c.date << " shows " << shown.toStdString();
        } else {
            EXPECT_TRUE(shown.contains(QStringLiteral("20"))) << shown.toStdString();
            EXPECT_FALSE(shown.contains(u':')) << shown.toStdString();
        }
    }
}

// Deleting the selected channel selects the next one (the one before when it was the last) and lists
// its items.
TEST_F(RssReaderTest, DeletingAChannelSelectsTheNextOne)
{
    CRssChannelMap& channels = CRssFeedFrame::Channels();
    auto all = std::make_unique<CRssChannel>();
    all->m_name = RssFeed::AllChannels();
    channels[RssFeed::AllChannels()] = std::move(all);
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    for (const char* name : {"Alpha", "Bravo", "Charlie"}) {
        const QString url = server.Url(QStringLiteral("/none-") + QString::fromLatin1(name));
        auto channel = std::make_unique<CRssChannel>(QString::fromLatin1(name), QString(), url, QString(), QString());
        channel->Put(std::make_unique<CRssFeedItem>(QStringLiteral("Story of ") + QString::fromLatin1(name), QString(),
                                                    url + QStringLiteral("/1"), QString(), QString(), 0, QString(),
                                                    now, true, false));
        channels[url] = std::move(channel);
    }
    CRssFeedFrame* rss = Open();
    ASSERT_NE(rss, nullptr);
    CRssFeedTreeView* tree = rss->Tree();
    const auto named = [&](const char* name) {
        for (const auto& [url, c] : CRssFeedFrame::Channels())
            if (c->m_name == QLatin1String(name)) return c.get();
        return static_cast<CRssChannel*>(nullptr);
    };
    tree->SelectChannel(named("Bravo"));
    tree->DeleteSelectedChannel();
    ASSERT_EQ(tree->GetSelectedChannel(), named("Charlie"));
    ASSERT_EQ(rss->List()->GetItemCount(), 1);
    EXPECT_EQ(rss->List()->ItemAt(0)->m_title, QStringLiteral("Story of Charlie"));
    tree->DeleteSelectedChannel(); // the last: the one before
    EXPECT_EQ(tree->GetSelectedChannel(), named("Alpha"));
}
