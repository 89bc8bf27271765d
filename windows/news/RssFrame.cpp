/*
 * Runs the RSS reader's window: the channel tree at the left and, beside it, the item list above
 * the preview, in two nested splitters. OnCreate builds the panes and then loads the settings into
 * them; InitFrame fills the channel map, from the cache file if need be, and starts the first
 * refresh, which a timer repeats. The map belongs to the global cache and can change while a
 * download runs, so answers find their channel again by address. Saving writes the cache file as
 * well as the settings.
 */
#include "windows/news/RssFrame.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QEvent>
#include <QHeaderView>
#include <QMainWindow>
#include <QMouseEvent>

#include "app/frames/ModalDialog.h"
#include "app/frames/WindowManager.h"
#include "app/settings/SettingsStore.h"
#include "app/shell/DrawingResources.h"
#include "controls/JuxHeaderCtrl.h"
#include "controls/WindowDrag.h"
#include "core/cache/BaseCache.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/SettingsFiles.h"
#include "core/global/SharedObjects.h"
#include "core/global/StationRights.h"
#include "platform/Appearance.h"
#include "platform/IniFile.h"
#include "platform/IniValues.h"
#include "platform/LogFont.h"
#include "platform/Resources.h"
#include "platform/VirtualKeys.h"
#include "platform/WallClock.h"
#include "platformgui/Cursor.h"
#include "platformgui/HeaderCtrl.h"
#include "platformgui/HtmlPreview.h"
#include "platformgui/Menu.h"
#include "platformgui/MessageBox.h"
#include "platformgui/QtColour.h"
#include "platformgui/Splitter.h"
#include "controls/HyperLink.h"
#include "windows/news/RssDialogs.h"
#include "windows/news/RssIds.h"
#include "windows/news/RssListView.h"
#include "windows/news/RssSettingsDlg.h"
#include "windows/news/RssTreeView.h"

using namespace RssIds;

namespace {
constexpr int kRssTreeId = IDW_PANE_FIRST + 1;
constexpr int kRssListId = IDW_PANE_FIRST + 2;
constexpr int kRssPreviewId = IDW_PANE_FIRST + 3;

// Asked anew for each use, so reads and writes follow the desktop file in force at that moment.
QString RssDesktop()
{
    return SettingsFiles().m_desktopFile;
}

// The prefix tells apart the fonts kept in one section, such as "Channels" and "Items". An
// unskinned build skips the test for the key, and there the result of ReadFont alone decides
// between the stored font and the fallback.
QFont RssReadFont(const QString& section, const QString& prefix, const QFont& fallback)
{
    LOGFONTW lf;
    // The standard build's reader answers a built-in font when the key is missing: the fallback stays then.
    if ((IsUnskinnedBuild() ||
         !Ini::ReadString(section, prefix + SkinKey(u"Font"), QString(), RssDesktop()).isEmpty()) &&
        CSettingsStore::ReadFont(section, RssDesktop(), lf, LOGPIXELSY_DEFAULT, prefix))
        return FontFromLogFont(lf);
    return fallback;
}

// The item list's header: a right-button drag moves the window, a click opens the window menu.
class CRssHeaderDrag : public QObject {
public:
    CRssHeaderDrag(QWidget& window, std::function<void(QPoint)> menu) : m_window(window), m_menu(std::move(menu)) {}

protected:
    // Translates Qt's mouse events into the window messages that CWindowDrag tracks. What the drag
    // makes use of is kept from the header; the rest goes on to it.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        UINT message = 0;
        if (e->type() == QEvent::MouseButtonPress)
            message = WM_RBUTTONDOWN;
        else if (e->type() == QEvent::MouseMove)
            message = WM_MOUSEMOVE;
        else if (e->type() == QEvent::MouseButtonRelease)
            message = WM_RBUTTONUP;
        if (!message) return QObject::eventFilter(o, e);
        auto* me = static_cast<QMouseEvent*>(e);
        // A move event names no button of its own in Qt, so only presses and releases can be
        // tested for the right one.
        if (message != WM_MOUSEMOVE && me->button() != Qt::RightButton) return QObject::eventFilter(o, e);
        const QPoint at = me->globalPosition().toPoint();
        // The last argument is true for the press alone, the event that can begin a drag.
        const CWindowDrag::Step step = m_drag.Track(m_window, message, at, message == WM_RBUTTONDOWN);
        if (step == CWindowDrag::Step::Click) m_menu(at);
        // A step of None hands the event on, so the header still sees mouse moves that belong to
        // no drag.
        return step != CWindowDrag::Step::None || QObject::eventFilter(o, e);
    }

private:
    QWidget& m_window;
    std::function<void(QPoint)> m_menu;
    CWindowDrag m_drag;
};
} // namespace

CRssFeedFrame::CRssFeedFrame()
{
    m_nWindowType = WindowType;
    m_refreshTimer.setSingleShot(false);
    // The timer does not run yet: LoadSettings starts it once the interval is known. Being a
    // member it goes with the frame, and the connection that captures the frame goes with it.
    QObject::connect(&m_refreshTimer, &QTimer::timeout, &m_refreshTimer, [this] { RefreshAllFeeds(); });
    MapCommands();
}

CRssFeedFrame::~CRssFeedFrame() = default;

// One map serves the whole program, keyed by feed address and owning its channels. The entry that
// stands for all channels lies in it too, under RssFeed::AllChannels(), so loops over feeds have
// to pass it by.
CRssChannelMap& CRssFeedFrame::Channels()
{
    return GlobalCache().m_rssChannels;
}

QString CRssFeedFrame::CacheFile()
{
    // The cache lies beside the desktop file: /data/desk.ini gives /data/rss.xml.
    return QDir(QFileInfo(RssDesktop()).absolutePath()).filePath(QStringLiteral("rss.xml"));
}

// Milliseconds for the stored "Refresh" index: 1 to 4 are 5, 10, 30 and 60 minutes; 0 and unknown
// numbers give one minute.
int CRssFeedFrame::RefreshMs(int index)
{
    switch (index) {
    case 1: return 300000;
    case 2: return 600000;
    case 3: return 1800000;
    case 4: return 3600000;
    default: return 60000;
    }
}

RssFeed::CReadOptions CRssFeedFrame::ReadOptions() const
{
    RssFeed::CReadOptions options;
    // The clock is read at each call, so the day limit is counted from the moment the options were
    // made.
    options.now = WallClock::NowSecs();
    options.cacheLimitDays = m_cacheLimit;
    return options;
}

// ---------------------------------------------------------------------------------- creation

int CRssFeedFrame::OnCreate()
{
    // By the MFC convention -1 stops the creation of the window; the failures below answer the
    // same way.
    if (CBaseFrame::OnCreate() == -1) return -1;
    const QString file = RssDesktop();

    // Six numbers, a width and a height each for tree, list and preview, in the order SaveSettings
    // writes them. In "150 400 500 220 500 80" the tree is 150 wide, the list 220 high and the
    // preview 80 high. A word that is no number becomes -1, which counts as not saved.
    const QStringList sizes =
        Ini::ReadString(m_strSection, QStringLiteral("PaneSizes"), {}, file).simplified().split(u' ');
    for (int i = 0; i < 6 && i < sizes.size(); ++i) {
        bool ok = false;
        const int v = sizes[i].toInt(&ok);
        m_paneSizes[size_t(i)] = ok ? v : -1;
    }
    m_outer = new CSplitterWnd;
    m_outer->SetAutoDelete(true);
    if (!m_outer->CreateStatic(this, 1, 2)) return -1;
    SetClient(m_outer);
    // The tree is the left pane of the outer splitter; the inner splitter is its right pane and
    // stacks list and preview. Each parent has to exist before the panes created in it.
    m_tree = new CRssFeedTreeView(*this);
    m_tree->SetAutoDelete(true);
    if (!m_tree->Create(m_outer, kRssTreeId)) return -1;
    m_inner = new CSplitterWnd;
    m_inner->SetAutoDelete(true);
    if (!m_inner->CreateStatic(m_outer, 2, 1)) return -1;
    m_list = new CRssFeedListView(*this);
    m_list->SetAutoDelete(true);
    if (!m_list->Create(m_inner, kRssListId)) return -1;
    m_preview = new CHtmlPreview;
    m_preview->SetAutoDelete(true);
    if (!m_preview->Create(m_inner, kRssPreviewId)) return -1;
    m_preview->SetLinkHandler([](const QString& link) { CXHyperLink::OpenLink(link.trimmed()); });
    const auto pane = [this](int i, int fallback) {
        return m_paneSizes[size_t(i)] >= 0 ? m_paneSizes[size_t(i)] : fallback;
    };
    // A saved size counts only when both numbers of its pair are valid: "200 -1" leaves the tree
    // at 150. SaveSettings writes "-1 -1" for a pane without a widget, which thus ends in the
    // default.
    const bool treeSaved = m_paneSizes[0] >= 0 && m_paneSizes[1] >= 0;
    m_outer->SetColumnInfo(0, treeSaved ? m_paneSizes[0] : 150, 0);
    m_outer->SetColumnInfo(1, 500, 0);
    const bool listSaved = m_paneSizes[2] >= 0 && m_paneSizes[3] >= 0;
    const bool previewSaved = m_paneSizes[4] >= 0 && m_paneSizes[5] >= 0;
    // The rows use the heights, numbers 3 and 5 of the saved six, while the columns above use the
    // tree's width, number 0.
    m_inner->SetRowInfo(0, listSaved ? pane(3, 220) : 220, 0);
    m_inner->SetRowInfo(1, previewSaved ? pane(5, 80) : 80, 0);
    m_outer->RecalcLayout();
    m_inner->RecalcLayout();
    if (CHeaderView* header = m_list->Header()->GetHeaderView()) {
        auto* drag = new CRssHeaderDrag(*GetMainWindow(), [this](QPoint at) { ShowWindowMenu(at); });
        // The viewport owns the filter, so it lives as long as the events it watches.
        drag->setParent(header->viewport());
        // A Qt header receives its mouse events on its viewport; a filter on the header itself
        // would not see them.
        header->viewport()->installEventFilter(drag);
    }

    ReadBarsAndPlace(WindowType);
    LoadSettings();
    return 0;
}

// Reads the section and pushes the values into the panes, so it needs the panes OnCreate builds.
// Fonts are read before the unread variants are derived from them, and the preview is shown again
// last, when fonts, columns and colours are set.
void CRssFeedFrame::LoadSettings()
{
    const QString file = RssDesktop();
    if (!IsTemplateSection()) ReadSection();
    m_unreadStyle = Ini::ReadInt(m_strSection, QStringLiteral("UnreadFont"), 0, file);
    m_defaultFont = QApplication::font();
    m_channelFont = RssReadFont(m_strSection, QStringLiteral("Channels"), m_defaultFont);
    m_itemFont = RssReadFont(m_strSection, QStringLiteral("Items"), m_defaultFont);
    ApplyUnreadStyle();
    m_refreshIndex = Ini::ReadInt(m_strSection, QStringLiteral("Refresh"), 2, file);
    // The days are held to 0 to 14: a stored 30 becomes 14, and a missing key gives 5.
    m_cacheLimit = std::clamp(Ini::ReadInt(m_strSection, QStringLiteral("CacheLimit"), 5, file), 0, 14);
    m_previewBack = ReadBuildColor(m_strSection, u"PrevBg", "255 255 255", "60 60 60", file);
    m_previewText = ReadBuildColor(m_strSection, u"PrevText", "0 0 0", "230 230 230", file);
    m_tree->LoadColors(m_strSection, file);
    m_tree->ApplyFont();
    m_tree->ApplyColors();
    m_list->LoadSettings(m_strSection, file);
    m_list->ApplyFont(m_itemFont);
    m_list->BuildColumns();
    m_list->ApplyColors();
    m_list->ShowCurrentPreview();
    StartRefreshTimer();
}

// Derives the fonts for unread entries from the plain ones, bold for style 0 and italic for any
// other. It has to run after each change of a font or of the style, and before the panes take
// their fonts.
void CRssFeedFrame::ApplyUnreadStyle()
{
    // Each unread font starts as a fresh copy, so switching from bold to italic leaves no bold
    // behind.
    for (auto [from, to] :
         {std::pair{&m_channelFont, &m_unreadChannelFont}, std::pair{&m_itemFont, &m_unreadItemFont}}) {
        *to = *from;
        if (m_unreadStyle == 0)
            to->setWeight(QFont::Bold);
        else
            to->setItalic(true);
    }
}

void CRssFeedFrame::StartRefreshTimer()
{
    // Starting a running timer stops it first, so a new interval counts in full from now.
    m_refreshTimer.start(RefreshMs(m_refreshIndex));
}

void CRssFeedFrame::InitFrame()
{
    CWaitCursor wait;
    SetFrameTitle(StationRights().m_cmdInfo.m_strPid);
    if (!m_bShowMenuBar) SetMenu(nullptr);
    // A further reader window finds the channels already in the shared map and does not read the
    // file again, which would replace entries that another window may be showing.
    if (Channels().empty()) LoadRssCache();
    m_tree->RebuildTree();
    m_tree->SelectChannel(m_tree->GetFirstVisibleChannel());
    // The cached items are on show by now; the downloads add to them as the answers come in.
    RefreshAllFeeds();
}

// ---------------------------------------------------------------------------------- feeds

bool CRssFeedFrame::DownloadFeed(const QString& url, Downloaded done)
{
    // The options are copied into the callback, so the answer is read with the time and day limit
    // of the request even if the settings change meanwhile.
    const RssFeed::CReadOptions options = ReadOptions();
    // False means that no download was started. AddFeed relies on this to report the failure
    // itself.
    return m_fetcher.Fetch(
        url, url, [url, options, done](const CFeedFetcher::CResult& result) { done(result.Read(url, options)); });
}

void CRssFeedFrame::RefreshAllFeeds()
{
    // The addresses are copied first, so that no iterator into the shared map is held while
    // downloads are started.
    std::vector<QString> urls;
    // The entry for all channels has no feed behind it and is left out.
    for (const auto& [url, channel] : Channels())
        if (url != RssFeed::AllChannels()) urls.push_back(url);
    for (const QString& url : urls)
        DownloadFeed(url, [this](std::unique_ptr<CRssChannel> channel) { MergeDownload(std::move(channel)); });
}

void CRssFeedFrame::MergeDownload(std::unique_ptr<CRssChannel> downloaded)
{
    // A failed refresh changes nothing and shows no message; the stored items remain and the next
    // timer pass tries again.
    if (!downloaded) return;
    // The channel is looked up by address, since a pointer kept from the start of the download
    // could name a channel deleted since.
    const auto it = Channels().find(downloaded->m_url);
    if (it == Channels().end()) return; // deleted meanwhile
    CRssChannel& stored = *it->second;
    const std::vector<CRssFeedItem*> added = RssFeed::Merge(stored, *downloaded);
    if (added.empty()) return;
    CRssChannel* shown = m_tree->GetSelectedChannel();
    // The list takes the new items only when it shows this channel or all of them; otherwise they
    // wait in the stored channel until it is selected.
    if (shown == &stored || CRssFeedTreeView::IsAllChannels(shown)) {
        for (CRssFeedItem* item : added)
            m_list->AddItem(item);
        // Sorted once after the whole batch, not after each item.
        m_list->SortByColumn(0);
    }
    // The tree is brought up to date for a channel that is not selected too.
    m_tree->RefreshTexts();
}

void CRssFeedFrame::LoadRssCache()
{
    CRssChannelMap& channels = Channels();
    // This entry gets a name but no address, so it must be looked up by its key. It is entered
    // before the file is read, which leaves the map filled even when the read fails.
    auto all = std::make_unique<CRssChannel>();
    all->m_name = RssFeed::AllChannels();
    channels[RssFeed::AllChannels()] = std::move(all);
    if (RssFeed::ReadCacheFile(CacheFile(), channels, ReadOptions(), false) == RssFeed::CacheRead::Error)
        ShowMessageBox(this, LoadResString(IdsRssCacheError), LoadResString(IdsRssError), MB_OK | MB_ICONWARNING);
}

void CRssFeedFrame::SaveRssCache()
{
    RssFeed::WriteCacheFile(CacheFile(), Channels(), ReadOptions());
}

// ---------------------------------------------------------------------------------- commands

void CRssFeedFrame::MapCommands()
{
    // The panes do not exist yet when the constructor maps these commands. Each handler reads the
    // member when the command runs, so the pointers must not be copied into the captures.
    MapCommand(IdcRssManage, [this] { ManageFeeds(); });
    MapCommand(IdcRssRefresh, [this] { RefreshAllFeeds(); });
    MapCommand(IdcRssMenuBar, [this] { ToggleMenuBar(IdrRssMenu); });
    MapUpdateCommandUI(IdcRssMenuBar, [this](CCmdUI* ui) { ui->SetCheck(GetMenu() ? 1 : 0); });
    MapCommand(IdcRssSettings, [this] { ShowSettings(); });
    MapCommand(IdcRssOpen, [this] { m_list->OpenInBrowser(); });
    MapCommand(IdcRssMarkUnread, [this] { m_list->MarkSelectedUnread(); });
    MapCommand(IdcRssMarkRead, [this] { m_list->MarkSelectedRead(); });
    MapCommand(IdcRssDeleteItems, [this] { m_list->DeleteSelectedItems(); });
    MapCommand(IdcRssRenameChannel, [this] { m_tree->RenameSelectedChannel(); });
    MapCommand(IdcRssDeleteChannel, [this] { m_tree->DeleteSelectedChannel(); });
    for (UINT id : {UINT(IdcRssRenameChannel), UINT(IdcRssDeleteChannel)})
        MapUpdateCommandUI(id, [this](CCmdUI* ui) {
            // An update can be asked for before OnCreate has made the tree, hence the test. Rename
            // and delete need a real channel, not the entry for all of them.
            const CRssChannel* c = m_tree ? m_tree->GetSelectedChannel() : nullptr;
            ui->Enable(c && !CRssFeedTreeView::IsAllChannels(c));
        });
}

void CRssFeedFrame::ManageFeeds()
{
    const CRssChannel* selected = m_tree->GetSelectedChannel();
    // The address is kept in place of the pointer, because the dialog may delete the selected
    // channel.
    const QString url = selected ? selected->m_url : QString();
    const bool wasAll = CRssFeedTreeView::IsAllChannels(selected);
    {
        // The block ends the dialog before the tree is rebuilt. A download still running then
        // finds its flag cleared and rebuilds the tree itself when it answers.
        CRssFeedManageDlg dlg(*this);
        DoModalDialog(dlg);
    }
    CWaitCursor wait;
    m_tree->RebuildTree();
    // The entry for all channels has no address to search by, so its key is used.
    const auto it = Channels().find(wasAll ? RssFeed::AllChannels() : url);
    // If the selected channel was deleted, or none was selected, the first visible one is taken.
    m_tree->SelectChannel(it != Channels().end() ? it->second.get() : m_tree->GetFirstVisibleChannel());
}

void CRssFeedFrame::ShowSettings()
{
    // The dialog works on copies of the values. Anything but OK returns before the first one is
    // copied back, so panes and settings stay as they were.
    CRssSettingsDlg dlg(this);
    dlg.m_channelText = m_tree->m_channelText;
    dlg.m_channelBack = m_tree->m_channelBack;
    dlg.m_itemText = m_list->m_itemText;
    dlg.m_itemBack = m_list->m_itemBack;
    dlg.m_previewText = m_previewText;
    dlg.m_previewBack = m_previewBack;
    dlg.m_unreadStyle = m_unreadStyle;
    dlg.m_cacheDays = m_cacheLimit;
    dlg.m_refreshIndex = m_refreshIndex;
    dlg.m_defaultFont = m_defaultFont;
    dlg.m_channelFont = m_channelFont;
    dlg.m_itemFont = m_itemFont;
    dlg.m_shown = m_list->ShownColumns();
    if (DoModalDialog(dlg) != IDOK) return;
    m_tree->m_channelText = dlg.m_channelText;
    m_tree->m_channelBack = dlg.m_channelBack;
    m_list->m_itemText = dlg.m_itemText;
    m_list->m_itemBack = dlg.m_itemBack;
    m_previewText = dlg.m_previewText;
    m_previewBack = dlg.m_previewBack;
    m_channelFont = dlg.m_channelFont;
    m_itemFont = dlg.m_itemFont;
    m_unreadStyle = dlg.m_unreadStyle;
    // The unread fonts must follow the new fonts and style before the panes are told to apply
    // them.
    ApplyUnreadStyle();
    m_tree->ApplyFont();
    m_list->ApplyFont(m_itemFont);
    m_tree->ApplyColors();
    m_list->ApplyColors();
    m_list->ShowCurrentPreview();
    m_list->ShowColumns(dlg.m_shown);
    m_cacheLimit = dlg.m_cacheDays;
    m_refreshIndex = dlg.m_refreshIndex;
    // The wait starts again from zero here, even if the interval was not changed.
    StartRefreshTimer();
    SaveSettings(true);
}

void CRssFeedFrame::ShowWindowMenu(QPoint screen)
{
    TrackRightClickMenu(screen, {IdrRssMenu,
                                 ID_WINDOW_EXIT,
                                 false,
                                 {IdsRssActions, IdsRssView, IdsRssSystem, IdsRssRestore, IdsRssMove, IdsRssSize,
                                  IdsRssMinimize, IdsRssMaximize, IdsRssClose, IdsRssExit, IdsRssExitAll}});
}

bool CRssFeedFrame::PreTranslateMessage(MSG* pMsg)
{
    CWindowManager* manager = CWindowManager::Get();
    // Escape is taken only while windows are being linked; otherwise it passes on to the tests
    // below and the base class.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == WPARAM(VK_ESCAPE) && manager && manager->IsLinkWindowsOn()) {
        CancelLinkWindows();
        return true;
    }
    // Delete acts on items or on a channel depending on the pane with the focus. With the focus in
    // neither, such as in the preview, the key goes on like any other.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == WPARAM(VK_DELETE)) {
        // The pane that holds the window's focus (also while another window is active).
        const QWidget* focus = GetMainWindow() ? GetMainWindow()->focusWidget() : nullptr;
        const auto within = [focus](CWnd* pane) {
            // The focus often lies on a child inside the pane, so the pane's descendants count as
            // well.
            const QWidget* widget = pane ? pane->GetWidget() : nullptr;
            return focus && widget && (focus == widget || widget->isAncestorOf(focus));
        };
        if (within(m_list)) {
            m_list->DeleteSelectedItems();
            return true;
        }
        if (within(m_tree)) {
            m_tree->DeleteSelectedChannel();
            return true;
        }
    }
    // Ctrl+Tab and Ctrl+arrows cycle the windows; the reader runs no hot keys, so every other key
    // goes to its panes.
    if (pMsg->message == WM_KEYDOWN && CycleWindows(pMsg->wParam)) return true;
    return CBaseFrame::PreTranslateMessage(pMsg);
}

// ---------------------------------------------------------------------------------- saving

void CRssFeedFrame::SaveSettings(bool defaultsCopy)
{
    // An empty target means there is nothing to save to, and a missing list means that OnCreate
    // did not get that far. Both leave the settings and the cache file untouched.
    const QString target = SaveTarget(defaultsCopy);
    if (target.isEmpty() || !m_list) return;
    SaveRssCache();
    const QString file = RssDesktop();
    WriteSectionTo(target);
    Ini::Batch batch(file);
    m_tree->SaveSettings(target, file);
    m_list->SaveSettings(target, file);
    CSettingsStore::WriteFont(target, file, LogFontFromFont(m_channelFont), LOGPIXELSY_DEFAULT,
                              QStringLiteral("Channels"));
    CSettingsStore::WriteFont(target, file, LogFontFromFont(m_itemFont), LOGPIXELSY_DEFAULT, QStringLiteral("Items"));
    // The panes of a minimised or maximised window do not have their normal sizes, so the sizes
    // saved before are kept.
    if (!IsIconic() && !IsZoomed()) {
        const auto size = [](CWnd* w) {
            const QWidget* widget = w ? w->GetWidget() : nullptr;
            return widget ? QStringLiteral("%1 %2").arg(widget->width()).arg(widget->height())
                          : QStringLiteral("-1 -1");
        };
        // The order has to match the one OnCreate reads: tree, list, preview, each as width and
        // height.
        const QString panes = size(m_tree) + u' ' + size(m_list) + u' ' + size(m_preview);
        Ini::WriteString(target, QStringLiteral("PaneSizes"), panes, file);
        // RSS-0 gets the sizes too, whichever window is saved; the test spares a second write when
        // it is the target itself.
        if (target != QLatin1String("RSS-0"))
            Ini::WriteString(QStringLiteral("RSS-0"), QStringLiteral("PaneSizes"), panes, file);
    }
    WriteControlBars(target, file, false);
    WriteIniInt(target, QStringLiteral("Refresh"), m_refreshIndex, file);
    WriteIniInt(target, QStringLiteral("UnreadFont"), m_unreadStyle, file);
    WriteIniInt(target, QStringLiteral("CacheLimit"), m_cacheLimit, file);
    WriteIniColor(target, SkinKey(u"PrevBg"), m_previewBack, file);
    WriteIniColor(target, SkinKey(u"PrevText"), m_previewText, file);
}
