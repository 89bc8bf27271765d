// The news feed window opened from the Windows menu: the articles of its cache file, a refresh
// of a channel whose link holds a query that merges the new article, the symbol filter typed by
// keyboard, the symbol set, read marks kept across a restart, failed downloads logged, and
// pictures in both languages.
#include <QDateTime>
#include <QDir>
#include <QMainWindow>
#include <QScopeGuard>
#include <gtest/gtest.h>
#include "platformgui/QtColour.h"
#include "platformgui/DialogBar.h"
#include "platform/KeyThemeUtils.h"
#include "common/BuildVariant.h"

#include "app/shell/BaseApp.h"
#include "core/global/OrderEntryWindowOps.h"
#include "app/settings/SettingsStore.h"
#include "app/frames/WindowManager.h"
#include "app/shell/MainFrame.h"
#include "common/AppTestUtil.h"
#include "common/DialogKeys.h"
#include "common/Pictures.h"
#include "common/SharedPictures.h"
#include "common/TestHooks.h"
#include "common/TestHttpServer.h"
#include "common/TestWait.h"
#include "common/WindowPictures.h"
#include "common/WindowFrames.h"
#include "core/cache/BaseCache.h"
#include "core/global/Global.h"
#include "core/global/SettingsFiles.h"
#include "core/global/SharedObjects.h"
#include "controls/SymbolListDlg.h"
#include "core/trading/RssFeed.h"
#include "platform/IniFile.h"
#include "platform/ResourceIds.h"
#include "platform/VirtualKeys.h"
#include "platformgui/CheckListBox.h"
#include "platformgui/ComboBox.h"
#include "platformgui/FileDialog.h"
#include "platformgui/ListBox.h"
#include "platformgui/MessageBox.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "windows/news/NewsFamily.h"
#include "windows/news/NewsFeedFrame.h"
#include "windows/news/NewsFeedIds.h"
#include "windows/news/NewsFeedListView.h"
#include "../alerts/FocusProbe.h"
#include "tests/windows/TestWindows.h"

namespace {
std::unique_ptr<CRssFeedItem> Article(const QString& link, const QString& title, const QStringList& symbols,
                                      qint64 added)
{
    auto item = std::make_unique<CRssFeedItem>(title, QString(), link, QStringLiteral("Ann Writer"),
                                               QStringLiteral("Mon, 05 Jun 2023 14:03:00 -0400"), 0, QString(), added,
                                               false, false);
    RssFeed::ParseRssDate(item->m_pubDate, item->m_pubTime, item->m_timeZone);
    item->m_symbols = symbols;
    item->m_symbolsText = symbols.join(QStringLiteral(", "));
    return item;
}

QByteArray Download()
{
    return "<rss version=\"2.0\" xmlns:sa=\"https://seekingalpha.com/api/1.0\"><channel><title>Wire</title>"
           "<item><title>A</title><link>http://a.test/a</link><pubDate>Mon, 05 Jun 2023 14:03:00 -0400</pubDate>"
           "<sa:symbols><sa:symbol>IBM</sa:symbol></sa:symbols></item>"
           "<item><title>D</title><link>http://a.test/d</link><pubDate>Tue, 06 Jun 2023 09:00:00 -0400</pubDate>"
           "<author>Bo</author><sa:symbols><sa:symbol>IBM</sa:symbol></sa:symbols></item></channel></rss>";
}
} // namespace

class NewsFeedTest : public MenuWindowsTest {
protected:
    NewsFeedTest() { RegisterNewsFamily(app); }
    void SetUp() override
    {
        MenuWindowsTest::SetUp();
        ASSERT_TRUE(server.Listen());
        GlobalCache().m_feedChannels.clear();
        CNewsFeedFrame::s_requestCounter = 0;
        SetUnattendedMessageBoxes(
            [this](const QString& caption, const QString& text) { boxes << caption + u'|' + text; });
        // The cache file names the channel; its link already holds a query.
        link = server.Url(QStringLiteral("/sa.xml?x=1"));
        CRssChannelMap map;
        auto channel = std::make_unique<CRssChannel>(QStringLiteral("Wire"), QString(), link, QString(), QString());
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        channel->Put(Article(QStringLiteral("http://a.test/a"), QStringLiteral("A"),
                             {QStringLiteral("IBM"), QStringLiteral("MSFT")}, now));
        channel->Put(Article(QStringLiteral("http://a.test/b"), QStringLiteral("B"), {QStringLiteral("AAPL")}, now));
        channel->Put(Article(QStringLiteral("http://a.test/c"), QStringLiteral("C"), {QStringLiteral("IBM")}, now));
        map[link] = std::move(channel);
        RssFeed::CReadOptions options;
        options.now = now;
        options.symbols = true;
        ASSERT_TRUE(RssFeed::WriteCacheFile(CNewsFeedFrame::CacheFile(), map, options));
        server.SetBody(QStringLiteral("/sa.xml?x=1&notused=0"), Download());
    }
    void TearDown() override
    {
        MenuWindowsTest::TearDown();
        SetUnattendedMessageBoxes({});
        GlobalCache().m_feedChannels.clear();
        CNewsFeedFrame::s_requestCounter = 0;
    }
    CNewsFeedFrame* Open()
    {
        frame->SendMessage(WM_COMMAND, ID_WND_SEEKING_ALPHA, 0);
        return FirstOpenFrame<CNewsFeedFrame>();
    }
    static QStringList Titles(CNewsFeedFrame* nf)
    {
        QStringList out;
        for (int i = 0; i < nf->List()->GetItemCount(); ++i)
            out << nf->List()->GetItemText(i, 3);
        out.sort();
        return out;
    }

    CBaseApp app;
    TestHttpServer server;
    QString link;
    QStringList boxes;
};

TEST_F(NewsFeedTest, ArticlesByOneSymbolOrASetReadMarksKeptAndTheRefreshMerged)
{
    CNewsFeedFrame* nf = Open();
    ASSERT_NE(nf, nullptr);
    // The refresh asks for the link with "&notused=0" and merges the new article D.
    ASSERT_TRUE(WaitFor([&] { return nf->List()->GetItemCount() == 4; }, 10000)) << Titles(nf).join(u',').toStdString();
    EXPECT_EQ(server.Hits(QStringLiteral("/sa.xml?x=1&notused=0")), 1);
    EXPECT_EQ(Titles(nf),
              (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")}));
    EXPECT_EQ(nf->List()->GetItemText(0, 3), QStringLiteral("D")); // newest first
    EXPECT_EQ(nf->List()->GetItemText(0, 1), QStringLiteral("Bo"));

    // IBM typed into the symbol box and Enter: only IBM's articles.
    CComboBox* box = nf->SymbolBox();
    ASSERT_NE(box, nullptr);
    EnterInField(box, QStringLiteral("IBM"), nf->GetMainWindow());
    EXPECT_EQ(nf->m_filterSymbol, QStringLiteral("IBM"));
    EXPECT_EQ(nf->GetTitle().toStdString(), ""); // until the quote reply names the company
    EXPECT_EQ(Titles(nf), (QStringList{QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("D")}));
    // The quote reply names the company in the title; one of another symbol does not.
    for (const char* symbol : {"MSFT", "IBM"}) {
        CQuoteRplyMsg reply;
        CQuoteItem& item = reply.AddItem();
        item.m_Symbol = QLatin1String(symbol);
        item.m_CompanyName = QStringLiteral("%1 Corp").arg(QLatin1String(symbol));
        nf->OnRequestReply(reply);
    }
    EXPECT_TRUE(nf->GetWindowText().startsWith(QStringLiteral("IBM Corp [IBM]"))) << nf->GetWindowText().toStdString();
    // The settings' "symbol first" takes effect at once.
    if (CSettingsStore* store = OrderEntryWindowOps().GetSettingsStore()) {
        const bool was = store->m_SymOnLeft;
        store->m_SymOnLeft = true;
        nf->OnOrderSettingsChanged(0, QString());
        EXPECT_TRUE(nf->GetWindowText().startsWith(QStringLiteral("[IBM] IBM Corp"))) << nf->GetWindowText().toStdString();
        store->m_SymOnLeft = was;
        nf->OnOrderSettingsChanged(0, QString());
    }
    // Backspace empties the box; Enter shows every article again.
    KeyTo(nf->GetMainWindow(), Qt::Key_Backspace);
    EXPECT_TRUE(box->GetWindowText().isEmpty());
    KeyTo(nf->GetMainWindow(), Qt::Key_Return);
    EXPECT_EQ(nf->List()->GetItemCount(), 4);

    // Several symbols: MSFT and AAPL.
    nf->m_multiSym = true;
    nf->ShowSetButtons();
    for (const char* symbol : {"MSFT", "AAPL"}) {
        box->SetWindowText(QLatin1String(symbol));
        nf->SendMessage(WM_COMMAND, NewsFeedIds::IdcNfAdd, 0);
    }
    EXPECT_EQ(Titles(nf), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));

    // The focus leaving an article marks it read; the mark and the set come back after a restart.
    nf->List()->FocusRow(0);
    const QString read = nf->List()->ItemAt(0)->m_link;
    nf->List()->FocusRow(1);
    ASSERT_TRUE(nf->List()->ItemAt(nf->List()->RowOf(CNewsFeedFrame::Channels().at(link)->Find(read)))->m_read);
    nf->SendMessage(WM_CLOSE);
    PumpEvents(50);
    GlobalCache().m_feedChannels.clear();
    nf = Open();
    ASSERT_NE(nf, nullptr);
    EXPECT_TRUE(nf->m_multiSym);
    EXPECT_EQ(Titles(nf), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_TRUE(CNewsFeedFrame::Channels().at(link)->Find(read)->m_read);
    EXPECT_NE(CNewsFeedFrame::Channels().at(link)->Find(QStringLiteral("http://a.test/d")), nullptr);

    // "Symbol List..." by keyboard: AAPL removed, IBM typed in; OK makes the list the set.
    QStringList shown;
    ModalScript script;
    script.Then([&](const Modal& m) {
        shown = ListEntries(m, SymbolListIds::IdcSlList);
        TypeChars(m, QStringLiteral("ibm"));
        ASSERT_TRUE(WaitEnabled(m, SymbolListIds::IdcSlAdd));
        KeyTo(m.widget, Qt::Key_Return);
        TabTo(m, SymbolListIds::IdcSlList);
        KeyTo(m.widget, Qt::Key_Home); // AAPL
        ASSERT_TRUE(WaitEnabled(m, SymbolListIds::IdcSlRemove));
        TabTo(m, SymbolListIds::IdcSlRemove);
        KeyTo(m.widget, Qt::Key_Space);
        TabTo(m, IDOK);
        KeyTo(m.widget, Qt::Key_Space);
    });
    nf->SendMessage(WM_COMMAND, NewsFeedIds::IdcNfSymbolList, 0);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(shown, (QStringList{QStringLiteral("AAPL"), QStringLiteral("MSFT")}));
    EXPECT_EQ(nf->m_symbols, (QSet<QString>{QStringLiteral("IBM"), QStringLiteral("MSFT")}));
    EXPECT_EQ(Titles(nf), (QStringList{QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("D")}));
    // Cancel leaves the set; with one symbol the command does nothing.
    ModalScript cancel;
    cancel.Then([](const Modal& m) { KeyTo(m.widget, Qt::Key_Escape); });
    nf->SendMessage(WM_COMMAND, NewsFeedIds::IdcNfSymbolList, 0);
    EXPECT_TRUE(cancel.Done());
    EXPECT_EQ(nf->m_symbols.size(), 2);
    nf->m_multiSym = false;
    ModalScript none;
    none.Then([](const Modal& m) { m.End(IDCANCEL); });
    nf->SendMessage(WM_COMMAND, NewsFeedIds::IdcNfSymbolList, 0); // a dialog would run inside this call
    EXPECT_FALSE(none.Done());
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
}

// A symbol chosen from the box's list is applied and told to the link group; a typed symbol shows
// cyan until it is applied; activated while Link Windows runs, the window joins the group and
// filters by the root of the symbol on offer.
TEST_F(NewsFeedTest, AChosenSymbolAppliesATypedOneIsMarkedAndActivationJoinsTheLink)
{
    // A window of the group that keeps what it is linked to.
    struct LinkProbe : FocusProbe {
        void OnLinkedSymbol(const QString& symbol, const QString&, int, const CLinkQuote&) override { linked << symbol; }
        QStringList linked;
    };
    app.RegisterWindowKind(101, [] { return new LinkProbe; });
    auto* probe = dynamic_cast<LinkProbe*>(FocusProbe::Open());
    ASSERT_NE(probe, nullptr);
    CNewsFeedFrame* nf = Open();
    ASSERT_NE(nf, nullptr);
    CComboBox* box = nf->SymbolBox();
    ASSERT_NE(box, nullptr);
    box->AddString(QStringLiteral("AAPL"));
    box->AddString(QStringLiteral("IBM"));
    nf->SetLinkGroup(2);
    probe->SetLinkGroup(2);
    box->SetCurSel(box->FindStringExact(-1, QStringLiteral("IBM")));
    nf->SendMessage(WM_COMMAND, MAKEWPARAM(NewsFeedIds::IdcNfSymbol, CBN_SELENDOK), LPARAM(box->GetSafeHwnd()));
    EXPECT_EQ(nf->m_filterSymbol, QStringLiteral("IBM"));
    EXPECT_EQ(Titles(nf), (QStringList{QStringLiteral("A"), QStringLiteral("C")}));
    EXPECT_EQ(probe->linked, QStringList{QStringLiteral("IBM")});
    EXPECT_FALSE(nf->EditShowsUnapplied());

    box->SetWindowText(QStringLiteral("MSF"));
    nf->OnTick250ms();
    EXPECT_TRUE(nf->EditShowsUnapplied());
    EnterInField(box, QStringLiteral("MSFT"), nf->GetMainWindow());
    EXPECT_FALSE(nf->EditShowsUnapplied());

    CWindowManager* manager = CWindowManager::Get();
    ASSERT_NE(manager, nullptr);
    nf->SetLinkGroup(0);
    manager->StartLinkWindows(QStringLiteral("AAPL.B"), QString());
    const auto stop = qScopeGuard([manager] { manager->StopLinkWindows(); });
    nf->SendMessage(WM_ACTIVATE, 1, 0);
    EXPECT_EQ(nf->GetLinkGroup(), manager->LinkWindowsGroup());
    EXPECT_GT(nf->GetLinkGroup(), 0);
    EXPECT_EQ(nf->m_filterSymbol, QStringLiteral("AAPL"));
    EXPECT_EQ(Titles(nf), QStringList{QStringLiteral("B")});
}

// Downloads that fail at the window's start (a title nesting 100,000 elements, which overflowed the
// stack; an HTTP error; an endless body): the window keeps the cached articles, shows nothing, and
// the log has one line for each failure.
// The window's hot keys: a window action runs for it (30 hands the filter symbol to the Focus Window).
// The filter symbol's quote (for the company name in the title) is asked for on the composite market,
// the symbol as it stands.
TEST_F(NewsFeedTest, TheFilterSymbolsQuoteIsAskedForOnTheCompositeMarket)
{
    CNewsFeedFrame* nf = Open();
    ASSERT_NE(nf, nullptr);
    QStringList asked;
    const ScopedWindowRequests requests([&](const CBaseMsg& m, const CRegBase* window) {
        if (const auto* quotes = dynamic_cast<const CQuoteRqstMsg*>(&m); quotes && window == nf && quotes->m_Registering)
            asked << quotes->m_Sym;
    });
    for (const char* symbol : {"IBM", "BRK.B"}) {
        nf->SymbolBox()->SetWindowText(QLatin1String(symbol));
        nf->ApplySymbolFilter(false);
    }
    EXPECT_EQ(asked, (QStringList{QStringLiteral("IBM@*"), QStringLiteral("BRK.B@*")}));
}

TEST_F(NewsFeedTest, AHotKeyRunsItsWindowAction)
{
    FocusProbe::Register(app);
    ASSERT_NO_FATAL_FAILURE(InstallHotKeys({SpecialHotKey(11002, VK_F7, 0, 30)}));
    FocusProbe* probe = FocusProbe::Open();
    ASSERT_NE(probe, nullptr);
    CNewsFeedFrame* nf = Open();
    ASSERT_NE(nf, nullptr);
    CComboBox* box = nf->SymbolBox();
    ASSERT_NE(box, nullptr);
    EnterInField(box, QStringLiteral("IBM"), nf->GetMainWindow());
    ASSERT_EQ(nf->m_filterSymbol, QStringLiteral("IBM"));
    nf->List()->SetFocus();
    PumpEvents(10);
    KeyTo(nf->GetMainWindow(), Qt::Key_F7);
    EXPECT_EQ(probe->focus, QStringLiteral("IBM"));
}

TEST_F(NewsFeedTest, FailedDownloadsKeepTheArticlesAndAreLogged)
{
    QStringList log;
    const ScopedLogSink logHook([&](const QString& line) { log.append(line); });
    const QString path = QStringLiteral("/sa.xml?x=1&notused=0");
    const struct {
        const char* name;
        int status;
        QByteArray body;
        bool endless;
        const char* why;
    } cases[] = {
        {"deep", 200, "<rss><channel><title>" + QByteArray("<b>").repeated(100000) + "</title></channel></rss>", false,
         "nested deeper than 64"},
        {"error", 503, "<html>busy</html>", false, "HTTP status 503"},
        {"endless", 200, {}, true, "too large"},
    };
    for (const auto& c : cases) {
        GlobalCache().m_feedChannels.clear();
        CNewsFeedFrame::s_requestCounter = 0;
        if (c.endless)
            server.SetEndless(path, QByteArray(64 * 1024, 'x'));
        else
            server.Set(path, {c.status, "application/rss+xml", c.body, {}, false, false});
        log.clear();
        CNewsFeedFrame* nf = Open();
        ASSERT_NE(nf, nullptr) << c.name;
        ASSERT_TRUE(WaitFor([&] { return !log.filter(QStringLiteral("Feed not read: ")).isEmpty(); }, 40000))
            << c.name;
        const QStringList lines = log.filter(QStringLiteral("Feed not read: "));
        ASSERT_EQ(lines.size(), 1) << c.name;
        EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Feed not read: ") + server.Url(QStringLiteral("/sa.xml: "))) &&
                    lines[0].contains(QLatin1String(c.why)))
            << c.name << ": " << lines[0].toStdString();
        EXPECT_EQ(nf->Fetcher().InFlight(), 0) << c.name;
        EXPECT_EQ(Titles(nf), (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")})) << c.name;
        nf->SendMessage(WM_CLOSE);
        PumpEvents(50);
    }
    EXPECT_TRUE(WaitFor([&] { return server.Closed(path) == 1; }, 10000)); // the endless body's connection
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
}

// Every request of the run takes the next number, whichever window asks: a window opened after
// another does not ask for an address asked for before.
TEST_F(NewsFeedTest, TheRequestNumberCountsForTheWholeRun)
{
    server.SetBody(QStringLiteral("/sa.xml?x=1&notused=1"), Download());
    CNewsFeedFrame* first = Open();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(WaitFor([&] { return first->List()->GetItemCount() == 4; }, 10000));
    first->SendMessage(WM_CLOSE);
    PumpEvents(50);
    GlobalCache().m_feedChannels.clear();
    CNewsFeedFrame* second = Open();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(WaitFor([&] { return server.Hits(QStringLiteral("/sa.xml?x=1&notused=1")) == 1; }, 10000));
    EXPECT_EQ(server.Hits(QStringLiteral("/sa.xml?x=1&notused=0")), 1);
    EXPECT_EQ(CNewsFeedFrame::s_requestCounter, 2);
}

TEST(NewsFeedRules, RequestAddressesAndSymbolLists)
{
    EXPECT_EQ(CNewsFeedFrame::RequestAddress(QStringLiteral("http://s/feed"), 3),
              QStringLiteral("http://s/feed?notused=3"));
    EXPECT_EQ(CNewsFeedFrame::RequestAddress(QStringLiteral("http://s/feed?a=1"), 0),
              QStringLiteral("http://s/feed?a=1&notused=0"));
    const struct {
        const char* text;
        QStringList symbols;
    } cases[] = {{"IBM,MSFT", {QStringLiteral("IBM")}},
                 {"IBM,,MSFT,", {QStringLiteral("IBM")}},
                 {",IBM,", {}},
                 {"IBM,MSFT,", {QStringLiteral("IBM"), QStringLiteral("MSFT")}}};
    for (const auto& c : cases)
        EXPECT_EQ(CNewsFeedFrame::ParseSymbolList(QLatin1String(c.text)), c.symbols) << c.text;
}

#if ORVIX_PICTURES
TEST_F(NewsFeedTest, Pictures)
{
    const QString dir = PictureDir();
    InEachLanguage([&](bool chinese, const QString& lang) {
        GlobalCache().m_feedChannels.clear();
        CNewsFeedFrame::s_requestCounter = 0;
        CNewsFeedFrame* nf = Open();
        ASSERT_NE(nf, nullptr);
        ASSERT_TRUE(WaitFor([&] { return nf->List()->GetItemCount() == 4; }, 10000));
        nf->List()->BuildColumns();
        nf->UpdateTitle();
        PumpEvents(100);
        nf->GetMainWindow()->grab().save(dir + QStringLiteral("/newsfeed_%1.png").arg(lang));
        // IBM applied, MSFT typed and not yet applied (the symbol box cyan), with the title.
        nf->SymbolBox()->SetWindowText(QStringLiteral("IBM"));
        nf->ApplySymbolFilter(false);
        nf->SymbolBox()->SetWindowText(QStringLiteral("MSFT"));
        nf->UpdateEditColour();
        PumpEvents(50);
        SaveWindowPicture(nf->GetMainWindow(), QStringLiteral("newsfeed_typed_%1").arg(lang));
        ModalScript script;
        script.Then([dir, lang](const Modal& m) {
            PumpEvents(50);
            m.widget->grab().save(dir + QStringLiteral("/newsfeed_settings_%1.png").arg(lang));
            m.End(IDCANCEL);
        });
        nf->SendMessage(WM_COMMAND, NewsFeedIds::IdcNfSettings, 0);
        nf->CloseWithoutSaving();
        PumpEvents(20);
    });
}
#endif

TEST_F(NewsFeedTest, ALayoutReopensBothFeedWindowsWithTheirSections)
{
    CNewsFeedFrame* nf = Open();
    ASSERT_NE(nf, nullptr);
    nf->m_multiSym = true;
    nf->m_cacheLimit = 3;
    frame->SendMessage(WM_COMMAND, ID_WND_RSS_FEEDS, 0);
    static QString layout;
    layout = folder->Path(QStringLiteral("Feeds.lyt"));
    CFileDialog::s_answer = [](const CFileDialog&) { return layout; };
    frame->SendMessage(WM_COMMAND, ID_FILE_SAVE_LAYOUT, 0); // its "saved" notice goes to the recorded boxes
    EXPECT_EQ(Ini::ReadString(QStringLiteral("SeekingAlpha-1"), QStringLiteral("MultiSym"), {}, layout), "1");
    EXPECT_EQ(Ini::ReadString(QStringLiteral("RSS-1"), QStringLiteral("CacheLimit"), {}, layout), "5");
    frame->SendMessage(WM_COMMAND, ID_FILE_LOAD_LAYOUT, 0);
    PumpEvents(20);
    CFileDialog::s_answer = nullptr;
    QStringList sections;
    for (CBaseFrame* f : Global().m_allFrames)
        sections << f->m_strSection;
    sections.sort();
    EXPECT_EQ(sections, (QStringList{QStringLiteral("RSS-1"), QStringLiteral("SeekingAlpha-1")}));
    for (CBaseFrame* f : Global().m_allFrames)
        if (auto* back = dynamic_cast<CNewsFeedFrame*>(f)) {
            EXPECT_TRUE(back->m_multiSym);
            EXPECT_EQ(back->m_cacheLimit, 3);
        }
}

// In multi-symbol mode Add with an empty symbol box puts an empty entry into the set: alone there it
// lets no article through, and it is not saved. The settings dialog's title line cannot be
// unticked; the Symbol column starts 75 wide.
TEST_F(NewsFeedTest, AnEmptyAddShowsNothingAndTheTitleLineIsFixed)
{
    CNewsFeedFrame* nf = Open();
    ASSERT_NE(nf, nullptr);
    ASSERT_TRUE(WaitFor([&] { return nf->List()->GetItemCount() == 4; }, 10000));
    EXPECT_EQ(nf->List()->GetColumnWidth(2), 75);
    nf->m_multiSym = true;
    nf->ShowSetButtons();
    nf->SymbolBox()->SetWindowText(QString());
    nf->SendMessage(WM_COMMAND, NewsFeedIds::IdcNfAdd, 0);
    EXPECT_EQ(nf->m_symbols, QSet<QString>{QString()});
    EXPECT_EQ(nf->List()->GetItemCount(), 0);
    nf->SaveState(2);
    const QString file = SettingsFiles().m_desktopFile;
    EXPECT_EQ(Ini::ReadString(QStringLiteral("SeekingAlpha-2"), QStringLiteral("MultiSym"), {}, file), u"1");
    EXPECT_EQ(Ini::ReadString(QStringLiteral("SeekingAlpha-2"), QStringLiteral("SymbolList"), {}, file).toStdString(), "");

    ModalScript script;
    bool titleEnabled = true;
    script.Then([&](const Modal& m) {
        auto* list = m.wnd->GetDlgItemAs<CCheckListBox>(NewsFeedIds::IdcNfColumns);
        ASSERT_NE(list, nullptr);
        titleEnabled = list->IsEnabled(3);
        EXPECT_TRUE(list->IsEnabled(0));
        EXPECT_EQ(list->GetCheck(3), 1);
        m.End(IDCANCEL);
    });
    nf->SendMessage(WM_COMMAND, NewsFeedIds::IdcNfSettings, 0);
    EXPECT_TRUE(script.Done());
    EXPECT_FALSE(titleEnabled);
}

namespace {
// The unskinned build stands the filter bar on the system's window colour.
TEST_F(NewsFeedTest, TheUnskinnedFilterBarStandsOnTheWindowColour)
{
    ScopedBuild build(true);
    CNewsFeedFrame* nf = Open();
    ASSERT_NE(nf, nullptr);
    ASSERT_NE(nf->FilterBar(), nullptr);
    QWidget* bar = nf->FilterBar()->GetWidget();
    EXPECT_TRUE(bar->autoFillBackground());
    EXPECT_EQ(bar->palette().color(QPalette::Window), QColorFromRef(GetDarkThemeColor(5)));
}
} // namespace
