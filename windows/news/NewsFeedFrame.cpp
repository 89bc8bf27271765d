/*
 * Runs a window that shows feed articles filtered by symbol. OnCreate builds the symbol bar and
 * list; InitFrame then loads settings, reads the cache file if needed and starts the first
 * download. Articles live in a channel map in the global cache, and each download is merged into
 * it and handed to the list. A symbol taken from the box, the link group or the settings goes
 * through ApplySymbolFilter, which refills the list and, in single-symbol mode, requests the quote
 * that names the company in the title. In multi-symbol mode a set of symbols replaces the single
 * filter.
 */
#include "windows/news/NewsFeedFrame.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QMainWindow>
#include <QPalette>

#include "app/frames/ModalDialog.h"
#include "app/frames/WindowManager.h"
#include "app/settings/SettingsStore.h"
#include "app/shell/DrawingResources.h"
#include "controls/LinkWindowsJoin.h"
#include "controls/SymbolListDlg.h"
#include "core/cache/BaseCache.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/SettingsFiles.h"
#include "core/global/SharedObjects.h"
#include "core/trading/RssFeed.h"
#include "platform/Appearance.h"
#include "platform/IniFile.h"
#include "platform/IniValues.h"
#include "platform/KeyState.h"
#include "platform/KeyThemeUtils.h"
#include "platform/LogFont.h"
#include "platform/Resources.h"
#include "platform/VirtualKeys.h"
#include "platform/WallClock.h"
#include "platformgui/ComboBox.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "platformgui/DialogBar.h"
#include "platformgui/Menu.h"
#include "platformgui/MessageBox.h"
#include "platformgui/QtColour.h"
#include "windows/news/NewsFeedIds.h"
#include "windows/news/NewsFeedListView.h"
#include "windows/news/NewsFeedSettingsDlg.h"
#include "windows/news/NewsFrame.h"
#include "windows/news/RssFrame.h"
#include "windows/news/RssIds.h"

using namespace NewsFeedIds;

namespace {
constexpr int kNfListId = IDW_PANE_FIRST;

QString NfDesktop()
{
    return SettingsFiles().m_desktopFile;
}
} // namespace

CNewsFeedFrame::CNewsFeedFrame()
{
    m_nWindowType = WindowType;
    // The timer is its own context object, so the connection ends together with this member of the
    // frame.
    QObject::connect(&m_refreshTimer, &QTimer::timeout, &m_refreshTimer, [this] { RefreshFeeds(); });
    MapCommands();
}

CNewsFeedFrame::~CNewsFeedFrame() = default;

// The map belongs to the global cache, not to this window. A merge here changes what other users
// of the map see, and a download has to look its channel up again when it arrives.
CRssChannelMap& CNewsFeedFrame::Channels()
{
    return GlobalCache().m_feedChannels;
}

QString CNewsFeedFrame::CacheFile()
{
    return QDir(QFileInfo(NfDesktop()).absolutePath()).filePath(QStringLiteral("SeekingAlpha.xml"));
}

// The counter makes request addresses differ, so a cached answer to an earlier one does not match.
// With 7, "feed" becomes "feed?notused=7" and "feed?a=1" becomes "feed?a=1&notused=7".
QString CNewsFeedFrame::RequestAddress(const QString& link, int counter)
{
    const QString trimmed = link.trimmed();
    return trimmed + (trimmed.contains(u'?') ? u'&' : u'?') + QStringLiteral("notused=%1").arg(counter);
}

// A symbol counts only when a comma follows it, as SaveSettings writes them: "AB,CD," gives AB and
// CD, "AB,CD" gives AB alone. An empty part ends the reading, so "AB,,CD," also gives just AB.
QStringList CNewsFeedFrame::ParseSymbolList(const QString& text)
{
    QStringList out;
    qsizetype start = 0;
    while (start < text.size()) {
        const qsizetype comma = text.indexOf(u',', start);
        if (comma <= start) break; // no comma after it, or an empty part
        out << text.mid(start, comma - start);
        start = comma + 1;
    }
    return out;
}

// The time is taken at each call, so the age limit in days counts from the moment the options are
// made.
RssFeed::CReadOptions CNewsFeedFrame::ReadOptions() const
{
    RssFeed::CReadOptions options;
    options.now = WallClock::NowSecs();
    options.cacheLimitDays = m_cacheLimit;
    options.symbols = true;
    return options;
}

CComboBox* CNewsFeedFrame::SymbolBox() const
{
    return m_filterBar ? m_filterBar->GetDlgItemAs<CComboBox>(IdcNfSymbol) : nullptr;
}

// ---------------------------------------------------------------------------------- creation

int CNewsFeedFrame::OnCreate()
{
    if (CBaseFrame::OnCreate() == -1) return -1;
    if (!CreateTopDialogBar(m_filterBar, IddNfFilterBar, IdwNfFilterBar)) return -1;
    // The unskinned build's bar and its controls stand on the system's window colour.
    if (IsUnskinnedBuild()) SetBarBackground(m_filterBar->GetWidget(), QColorFromRef(GetDarkThemeColor(5)));
    m_list = new CNewsFeedListView(*this);
    m_list->SetAutoDelete(true);
    if (!m_list->Create(this, kNfListId)) return -1;
    SetClient(m_list);
    ReadBarsAndPlace(WindowType);
    return 0;
}

// Derives the font of unread articles from the list font: style 1 is italic, any other value bold.
// Call it after a change of either and, as both callers do, before the list's ApplyFont.
void CNewsFeedFrame::ApplyUnreadStyle()
{
    m_unreadFont = m_listFont;
    if (m_unreadStyle == 1)
        m_unreadFont.setItalic(true);
    else
        m_unreadFont.setWeight(QFont::Bold);
}

void CNewsFeedFrame::LoadSettings()
{
    const QString file = NfDesktop();
    if (!IsTemplateSection()) ReadSection();
    m_multiSym = ReadIniBool(m_strSection, QStringLiteral("MultiSym"), 0, file);
    m_symbols.clear();
    if (CComboBox* box = SymbolBox()) box->ResetContent();
    // The cut at 4096 characters may split a symbol, but the broken piece has no comma after it
    // and ParseSymbolList drops it.
    for (const QString& symbol :
         ParseSymbolList(Ini::ReadString(m_strSection, QStringLiteral("SymbolList"), {}, file).left(4096))) {
        m_symbols.insert(symbol);
        if (CComboBox* box = SymbolBox()) box->AddString(symbol);
    }
    m_unreadStyle = Ini::ReadInt(m_strSection, QStringLiteral("UnreadFont"), 0, file);
    m_defaultFont = QApplication::font();
    m_listFont = m_defaultFont;
    LOGFONTW lf;
    // The standard build's reader answers a built-in font when the key is missing: the list keeps its own then.
    if ((IsUnskinnedBuild() ||
         !Ini::ReadString(m_strSection, QStringLiteral("Items") + SkinKey(u"Font"), {}, file).isEmpty()) &&
        CSettingsStore::ReadFont(m_strSection, file, lf, LOGPIXELSY_DEFAULT, QStringLiteral("Items")))
        m_listFont = FontFromLogFont(lf);
    ApplyUnreadStyle();
    m_refreshIndex = Ini::ReadInt(m_strSection, QStringLiteral("Refresh"), 0, file);
    // A missing key means 5 days; a stored 30 becomes 14 and a stored -1 becomes 0.
    m_cacheLimit = std::clamp(Ini::ReadInt(m_strSection, QStringLiteral("CacheLimit"), 5, file), 0, 14);
    m_refreshTimer.start(CRssFeedFrame::RefreshMs(m_refreshIndex));
    m_list->LoadSettings(m_strSection, file);
    m_list->ApplyFont(m_listFont);
    m_list->BuildColumns();
    m_list->ApplyColors();
    if (!ReadIniBool(m_strSection, QStringLiteral("ShowSymbol"), 1, file)) ShowControlBar(m_filterBar, false);
    if (!m_multiSym) {
        const QString symbol = Ini::ReadString(m_strSection, QStringLiteral("Symbol"), {}, file).left(30).trimmed();
        if (CComboBox* box = SymbolBox()) box->SetWindowText(symbol);
    }
    ShowSetButtons();
}

// Add, Remove and Remove All edit the set, so they show in multi-symbol mode alone. Call it after
// a change of m_multiSym.
void CNewsFeedFrame::ShowSetButtons()
{
    if (!m_filterBar) return;
    for (int id : {int(IdcNfAdd), int(IdcNfRemove), int(IdcNfRemoveAll)})
        if (CWnd* w = m_filterBar->GetDlgItem(id)) w->ShowWindow(m_multiSym ? SW_SHOW : SW_HIDE);
}

// The order matters. Settings supply the cache limit and the symbol, so they come first. The cache
// file is read only when the shared map is empty, which keeps articles already there. RefreshFeeds
// comes last because it asks only for links in that map. The filter is applied without telling the
// link group, so opening a window does not push its stored symbol to the others.
void CNewsFeedFrame::InitFrame()
{
    LoadSettings();
    if (!m_bShowMenuBar) SetMenu(nullptr);
    if (!m_multiSym && SymbolBox()) m_filterSymbol = SymbolBox()->GetWindowText().trimmed();
    if (Channels().empty()) LoadCache();
    ApplySymbolFilter(false);
    RefreshFeeds();
}

// The mode decides first, then an empty filter, then whether the name has come. For XYZ and the
// name Sample the title is "[XYZ] Sample" with m_SymOnLeft set, otherwise "Sample [XYZ]", also
// when there is no settings store.
void CNewsFeedFrame::UpdateTitle()
{
    QString title;
    if (m_multiSym)
        title = LoadResString(IdsNfMultipleSymbols);
    else if (m_filterSymbol.isEmpty())
        title = LoadResString(IdsNfAllSymbols);
    else if (!m_nameCame)
        title.clear(); // until the quote reply names the company
    else if (const CSettingsStore* store = OrderEntryWindowOps().GetSettingsStore(); store && store->m_SymOnLeft)
        title = QStringLiteral("[%1] %2").arg(m_filterSymbol, m_companyName);
    else
        title = QStringLiteral("%1 [%2]").arg(m_companyName, m_filterSymbol);
    SetFrameTitle(title);
}

// An article passes when one of its symbols is in the set, or equals the single filter. An empty
// set or an empty filter lets everything through. The comparison respects case, so typed symbols
// have to be in upper case by the time they get here.
bool CNewsFeedFrame::Passes(const CRssFeedItem& item) const
{
    if (m_multiSym) {
        if (m_symbols.isEmpty()) return true;
        for (const QString& symbol : item.m_symbols)
            if (m_symbols.contains(symbol)) return true;
        return false;
    }
    return m_filterSymbol.isEmpty() || item.m_symbols.contains(m_filterSymbol);
}

// Applies the symbol in the box: recolours the field, sets the title, refills the list, tells the
// link group if asked and swaps the quote request. In multi-symbol mode the box text is not taken
// as the filter and the work ends after the refill, so nothing is broadcast or requested, whatever
// tellLinkGroup says.
void CNewsFeedFrame::ApplySymbolFilter(bool tellLinkGroup)
{
    if (!m_multiSym && SymbolBox()) {
        const QString symbol = SymbolBox()->GetWindowText().trimmed().toUpper();
        if (symbol != m_filterSymbol) {
            // The old name has to go with the old symbol, or the title would show it beside the
            // new one until the reply comes.
            m_companyName.clear();
            m_nameCame = false;
        }
        m_filterSymbol = symbol;
    }
    UpdateEditColour();
    UpdateTitle();
    m_list->FillList();
    if (m_multiSym) return;
    CWindowManager* manager = CWindowManager::Get();
    if (tellLinkGroup && manager && GetLinkGroup() > 0 && !m_filterSymbol.isEmpty())
        manager->BroadcastLinkedSymbol(m_filterSymbol, QString(), GetLinkGroup(), nullptr, this);
    // m_quoted is the symbol whose quotes are on request. Applying the same symbol again stops
    // here; a new one first ends the old request, and an empty one ends it without starting
    // another.
    if (m_filterSymbol == m_quoted) return;
    // The company name for the title comes with the symbol's quote and its fundamental data.
    if (!m_quoted.isEmpty()) RequestQuotes({m_quoted}, false);
    m_quoted = m_filterSymbol;
    if (m_quoted.isEmpty()) return;
    const CSettingsStore* store = OrderEntryWindowOps().GetSettingsStore();
    const bool closePrice = store && store->m_UseClosePrice;
    RequestQuotes({m_quoted}, true, QStringLiteral("*"), [closePrice](CQuoteRqstMsg& request) {
        request.m_FundamentalData = 1;
        if (closePrice) request.m_SpecialInst = 1;
    });
}

// Cyan with black text means the box holds something not applied yet: with filter XYZ, the text XY
// turns it cyan. m_fieldLook remembers the current look so that palettes are set only when it
// changes. Multi-symbol mode counts as applied.
void CNewsFeedFrame::UpdateEditColour()
{
    CComboBox* box = SymbolBox();
    if (!box || !box->GetWidget()) return;
    const bool applied = m_multiSym || box->GetWindowText() == m_filterSymbol;
    const int look = applied ? 0 : 1;
    if (look == m_fieldLook) return;
    m_fieldLook = look;
    // 5: the window colour of the theme.
    SetFieldColour(box->GetWidget(), QColorFromRef(applied ? GetDarkThemeColor(5) : RGB(0, 255, 255)));
    // The theme's light text would not read on cyan.
    const QColor text = applied ? QApplication::palette().color(QPalette::Text) : QColor(Qt::black);
    QList<QWidget*> parts = box->GetWidget()->findChildren<QWidget*>();
    parts.append(box->GetWidget());
    for (QWidget* part : parts) {
        QPalette palette = part->palette();
        palette.setColor(QPalette::Text, text);
        part->setPalette(palette);
    }
}

void CNewsFeedFrame::OnActivate(UINT state, bool byMouse)
{
    CRssSavedFrame::OnActivate(state, byMouse);
    if (state == 0) return; // deactivated
    if (CComboBox* box = SymbolBox()) box->SetFocus();
    // The group is read after the join, so the call gets past the group check in OnLinkedSymbol.
    QString offered;
    // Joined while Link Windows runs: the symbol on offer is taken as a linked one.
    if (JoinOfferedLinkGroup(*this, offered)) OnLinkedSymbol(offered, offered, GetLinkGroup(), {});
}

void CNewsFeedFrame::OnRequestReply(CBaseMsg& msg)
{
    auto* reply = dynamic_cast<CQuoteRplyMsg*>(&msg);
    const CQuoteItem* item = reply ? reply->GetFirstItem() : nullptr;
    // Drops a late reply for a symbol that is no longer the filter. Just the part before @ is
    // compared, so XYZ@N still answers a filter of XYZ.
    if (!item || (!m_filterSymbol.isEmpty() && item->m_Symbol.section(u'@', 0, 0) != m_filterSymbol)) return;
    m_companyName = item->m_CompanyName.trimmed();
    m_nameCame = true;
    UpdateTitle();
}

void CNewsFeedFrame::OnOrderSettingsChanged(int, const QString&)
{
    // The symbol's side of the company name may have changed.
    UpdateTitle();
}

void CNewsFeedFrame::AddFilterSymbol()
{
    // An empty text goes into the set too: alone there it lets no article through (and is not saved).
    const QString symbol = SymbolBox() ? SymbolBox()->GetWindowText().trimmed().toUpper() : QString();
    m_symbols.insert(symbol);
    if (!symbol.isEmpty() && SymbolBox() && SymbolBox()->FindStringExact(-1, symbol) < 0)
        SymbolBox()->AddString(symbol);
    ApplySymbolFilter(true);
}

// Clears the box even when its text is not in the set. An empty text ends there and leaves the set
// alone. The list is refilled directly, since the multi-symbol title does not depend on the set.
void CNewsFeedFrame::RemoveFilterSymbol()
{
    CComboBox* box = SymbolBox();
    if (!m_multiSym || !box) return;
    const QString symbol = box->GetWindowText().trimmed().toUpper();
    if (const int at = box->FindStringExact(-1, symbol); at >= 0) box->DeleteString(at);
    box->SetCurSel(-1);
    box->SetWindowText(QString());
    if (symbol.isEmpty()) return;
    m_symbols.remove(symbol);
    m_list->FillList();
}

void CNewsFeedFrame::RemoveAllSymbols()
{
    if (ShowMessageBox(this, LoadResString(IdsNfRemoveAllAsk), LoadResString(IdsNfRemoveAllCaption),
                       MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // With filter and set both empty, Passes lets every article through, so the list shows them
    // all again.
    m_filterSymbol.clear();
    m_symbols.clear();
    if (CComboBox* box = SymbolBox()) {
        box->ResetContent();
        box->SetWindowText(QString());
    }
    ApplySymbolFilter(true);
}

void CNewsFeedFrame::ShowSymbolList()
{
    if (!m_multiSym) return;
    CSymbolListDlg dlg(this);
    QStringList symbols;
    for (const QString& s : std::as_const(m_symbols))
        if (!s.isEmpty()) symbols << s;
    dlg.SetSymbols(symbols);
    if (DoModalDialog(dlg) != IDOK) return;
    // The symbol box's list stays as it was.
    m_filterSymbol.clear();
    m_symbols.clear();
    for (const QString& s : std::as_const(dlg.m_symbols))
        if (!s.isEmpty()) m_symbols.insert(s);
    m_list->FillList();
}

// Takes a symbol only for this window's own group, and a group of 0 or below is ignored. A symbol
// with ".O" anywhere in it is replaced by the text form; then everything from the first dot is
// cut, so AB.C becomes AB. In single-symbol mode the filter is applied with false, so the symbol
// is not sent back to the group it came from.
void CNewsFeedFrame::OnLinkedSymbol(const QString& symbol, const QString& text, int group, const CLinkQuote&)
{
    if (group != GetLinkGroup() || group <= 0) return;
    QString taken = symbol.contains(QStringLiteral(".O")) ? text : symbol;
    taken = taken.section(u'.', 0, 0).trimmed(); // the root, without a share class
    if (CComboBox* box = SymbolBox()) box->SetWindowText(taken);
    if (m_multiSym)
        AddFilterSymbol();
    else
        ApplySymbolFilter(false);
}

// ---------------------------------------------------------------------------------- feeds

void CNewsFeedFrame::RefreshFeeds()
{
    // The links are copied first so that no iterator into the shared map is held while requests
    // start.
    std::vector<QString> links;
    for (const auto& [link, channel] : Channels())
        links.push_back(link);
    const RssFeed::CReadOptions options = ReadOptions();
    for (const QString& link : links) {
        const QString address = RequestAddress(link, s_requestCounter++);
        // The answer may come after this function has returned, so link, address and options are
        // captured by value. The options keep the time of the request.
        m_fetcher.Fetch(link, address, [this, link, address, options](const CFeedFetcher::CResult& result) {
            MergeDownload(link, result.Read(address, options));
        });
    }
}

// Merges one download into its shared channel and adds to the list what Merge returns. Does
// nothing when there is no channel to merge or the map no longer holds the link. One sort after
// the loop puts the new rows in place.
void CNewsFeedFrame::MergeDownload(const QString& key, std::unique_ptr<CRssChannel> downloaded)
{
    if (!downloaded) return;
    const auto it = Channels().find(key);
    if (it == Channels().end()) return;
    for (CRssFeedItem* item : RssFeed::Merge(*it->second, *downloaded))
        m_list->AddItem(item);
    m_list->SortByColumn(m_list->m_sortColumn);
}

// Just an Error result is reported; InitFrame goes on afterwards with whatever the map holds.
void CNewsFeedFrame::LoadCache()
{
    RssFeed::CReadOptions options = ReadOptions();
    if (RssFeed::ReadCacheFile(CacheFile(), Channels(), options, true) == RssFeed::CacheRead::Error)
        ShowMessageBox(this, LoadResString(RssIds::IdsRssCacheError), LoadResString(RssIds::IdsRssError),
                       MB_OK | MB_ICONWARNING);
}

void CNewsFeedFrame::SaveCache()
{
    RssFeed::WriteCacheFile(CacheFile(), Channels(), ReadOptions());
}

// ---------------------------------------------------------------------------------- commands

void CNewsFeedFrame::MapCommands()
{
    // This runs from the constructor, before the bar and list exist, so the handlers read m_list
    // and m_filterBar only when a command arrives.
    MapCommand(IdcNfRefresh, [this] { RefreshFeeds(); });
    MapCommand(IdcNfMenuBar, [this] { ToggleMenuBar(IdrNfMenu); });
    MapUpdateCommandUI(IdcNfMenuBar, [this](CCmdUI* ui) { ui->SetCheck(GetMenu() ? 1 : 0); });
    MapCommand(IdcNfSymbolBar, [this] {
        if (m_filterBar) ShowControlBar(m_filterBar, !m_filterBar->IsVisible());
    });
    MapUpdateCommandUI(IdcNfSymbolBar,
                       [this](CCmdUI* ui) { ui->SetCheck(m_filterBar && m_filterBar->IsVisible() ? 1 : 0); });
    MapCommand(IdcNfSettings, [this] { ShowSettings(); });
    MapCommand(IdcNfSymbolList, [this] { ShowSymbolList(); });
    MapUpdateCommandUI(IdcNfSymbolList, [this](CCmdUI* ui) { ui->Enable(m_multiSym); });
    MapCommand(IdcNfOpen, [this] { m_list->OpenSelected(); });
    MapCommand(IdcNfMarkUnread, [this] { m_list->MarkSelectedUnread(); });
    MapCommand(IdcNfMarkRead, [this] { m_list->MarkSelectedRead(); });
    MapCommand(IdcNfDelete, [this] { m_list->DeleteSelectedItems(); });
    MapCommand(ID_WINDOW_LINK_START, [this] {
        if (StartLinkWindowsHere(m_filterSymbol, QString(), LinkStarter::StaysOut)) UpdateLinkCursor();
    });
    MapCommand(ID_SWITCH_TO_FOCUS_WINDOW, [this] {
        if (CWindowManager* manager = CWindowManager::Get())
            manager->SwitchToFocusWindow(nullptr, this, m_filterSymbol);
    });
    MapCommand(IdcNfAdd, [this] { AddFilterSymbol(); });
    MapCommand(IdcNfRemove, [this] { RemoveFilterSymbol(); });
    MapCommand(IdcNfRemoveAll, [this] { RemoveAllSymbols(); });
    // A symbol chosen from the box's list is applied (one symbol; a set takes it with Add).
    MapNotify(IdcNfSymbol, CBN_SELENDOK, [this] {
        CComboBox* box = SymbolBox();
        if (m_multiSym || !box || box->GetCurSel() < 0) return;
        // ApplySymbolFilter reads the box's text, so the chosen line has to be put there first.
        box->SetWindowText(box->GetLBText(box->GetCurSel()));
        ApplySymbolFilter(true);
    });
}

bool CNewsFeedFrame::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The hot keys the key handling turned into commands.
    const auto toFocusWindow = [this] { SendMessage(WM_COMMAND, ID_SWITCH_TO_FOCUS_WINDOW, 0); };
    // A command that RunHotKeyCommand handles ends here. The focus-window key is sent round as its
    // own command, for the handler in MapCommands.
    if (CNewsFrame::RunHotKeyCommand(*this, LOWORD(wParam), toFocusWindow)) return true;
    return CRssSavedFrame::OnCommand(wParam, lParam);
}

// Fills the dialog from the current state and copies everything back after OK; Cancel changes
// nothing. The unread font is rebuilt before ApplyFont, then the filter is applied and the result
// saved at once.
void CNewsFeedFrame::ShowSettings()
{
    CNewsFeedSettingsDlg dlg(this);
    dlg.m_text = m_list->m_itemText;
    dlg.m_back = m_list->m_itemBack;
    dlg.m_unreadStyle = m_unreadStyle;
    dlg.m_refreshIndex = m_refreshIndex;
    dlg.m_cacheDays = m_cacheLimit;
    dlg.m_multiSym = m_multiSym;
    dlg.m_defaultFont = m_defaultFont;
    dlg.m_font = m_listFont;
    dlg.m_shown = m_list->ShownColumns();
    if (DoModalDialog(dlg) != IDOK) return;
    m_list->m_itemText = dlg.m_text;
    m_list->m_itemBack = dlg.m_back;
    m_listFont = dlg.m_font;
    m_unreadStyle = dlg.m_unreadStyle;
    ApplyUnreadStyle();
    m_list->ApplyFont(m_listFont);
    m_list->ApplyColors();
    m_list->ShowColumns(dlg.m_shown);
    m_refreshIndex = dlg.m_refreshIndex;
    m_refreshTimer.start(CRssFeedFrame::RefreshMs(m_refreshIndex));
    m_cacheLimit = dlg.m_cacheDays;
    // A change of mode starts the symbols afresh. Going to multi-symbol mode with filter XYZ makes
    // XYZ the first member of the set and of the box's list. Going back empties the box, so all
    // symbols are shown.
    if (dlg.m_multiSym != m_multiSym) {
        m_multiSym = dlg.m_multiSym;
        const QString symbol = m_filterSymbol;
        m_filterSymbol.clear();
        m_symbols.clear();
        if (CComboBox* box = SymbolBox()) {
            box->ResetContent();
            box->SetWindowText(m_multiSym ? symbol : QString());
            if (m_multiSym && !symbol.isEmpty()) box->AddString(symbol);
        }
        if (m_multiSym && !symbol.isEmpty()) m_symbols.insert(symbol);
        ShowSetButtons();
    }
    ApplySymbolFilter(true);
    SaveSettings(true);
}

bool CNewsFeedFrame::PreTranslateMessage(MSG* pMsg)
{
    // The link cursor over the window while Link Windows runs.
    if (pMsg->message == WM_MOUSEMOVE) UpdateLinkCursor();
    CComboBox* box = SymbolBox();
    const QWidget* focus = GetMainWindow() ? GetMainWindow()->focusWidget() : nullptr;
    const QWidget* boxWidget = box ? box->GetWidget() : nullptr;
    // isAncestorOf is false for the widget itself, so both tests are needed to catch the box and
    // the widgets inside it.
    const bool inBox = focus && boxWidget && (focus == boxWidget || boxWidget->isAncestorOf(focus));
    // Bit 30 of lParam is set when the key was already down, so holding a key acts once in this
    // block.
    if (pMsg->message == WM_KEYDOWN && !(pMsg->lParam & 0x40000000)) {
        CWindowManager* manager = CWindowManager::Get();
        if (pMsg->wParam == WPARAM(VK_ESCAPE) && manager && manager->IsLinkWindowsOn()) {
            CancelLinkWindows();
            return true;
        }
        if (inBox && pMsg->wParam == WPARAM(VK_RETURN)) {
            if (m_multiSym)
                AddFilterSymbol();
            else
                ApplySymbolFilter(true);
            return true;
        }
        // Backspace empties the whole text. The message is not consumed here, and the filter stays
        // as it was until the box is applied again.
        if (inBox && pMsg->wParam == WPARAM(VK_BACK)) {
            box->SetWindowText(QString());
            UpdateEditColour();
        }
        // Tab takes a typed symbol as Enter does (one symbol), then moves on.
        if (inBox && pMsg->wParam == WPARAM(VK_TAB) && !Keys::IsKeyDown(VK_CONTROL) && !m_multiSym)
            ApplySymbolFilter(true);
        // Outside the box Delete and Enter act on the selected articles; inside it Delete is left
        // to the text.
        if (!inBox && pMsg->wParam == WPARAM(VK_DELETE)) {
            m_list->DeleteSelectedItems();
            return true;
        }
        if (!inBox && pMsg->wParam == WPARAM(VK_RETURN)) {
            m_list->OpenSelected();
            return true;
        }
    }
    if (TranslateWindowKeys(pMsg)) return true;
    return CBaseFrame::PreTranslateMessage(pMsg);
}

// ---------------------------------------------------------------------------------- saving

void CNewsFeedFrame::SaveSettings(bool defaultsCopy)
{
    // An empty target means there is no section to write to, and then nothing is saved, the cache
    // file included.
    const QString target = SaveTarget(defaultsCopy);
    if (target.isEmpty() || !m_list) return;
    SaveCache();
    const QString file = NfDesktop();
    WriteSectionTo(target);
    Ini::Batch batch(file);
    m_list->SaveSettings(target, file);
    CSettingsStore::WriteFont(target, file, LogFontFromFont(m_listFont), LOGPIXELSY_DEFAULT, QStringLiteral("Items"));
    WriteControlBars(target, file, false);
    WriteIniInt(target, QStringLiteral("ShowSymbol"), m_filterBar && m_filterBar->IsVisible() ? 1 : 0, file);
    // Stores the applied filter, not text still being typed.
    Ini::WriteString(target, QStringLiteral("Symbol"), m_filterSymbol, file);
    WriteIniInt(target, QStringLiteral("Refresh"), m_refreshIndex, file);
    WriteIniInt(target, QStringLiteral("CacheLimit"), m_cacheLimit, file);
    WriteIniInt(target, QStringLiteral("UnreadFont"), m_unreadStyle, file);
    WriteIniInt(target, QStringLiteral("MultiSym"), m_multiSym ? 1 : 0, file);
    // Each symbol gets a comma after it, the last one too, because ParseSymbolList drops a part
    // without one.
    QString list;
    for (const QString& symbol : m_symbols)
        if (!symbol.isEmpty()) list += symbol + u',';
    Ini::WriteString(target, QStringLiteral("SymbolList"), list, file);
}

void CNewsFeedFrame::OnClosing()
{
    // Ends the quote request for the last symbol before the base class goes on with closing.
    if (!m_quoted.isEmpty()) RequestQuotes({m_quoted}, false);
    CRssSavedFrame::OnClosing();
}
