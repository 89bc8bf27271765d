/*
 * Gives frame windows their shared behaviour: the composed title, settings kept in a section of
 * the desktop file, placement, snapping, slow ticks, hot keys and the window commands.
 * m_strSection names the section; while it is empty, WriteSection and the position writers do
 * nothing. Moves and resizes arrive in OnMove and OnSize, where a snap parent pulls its group
 * along at once, while other visible frames wait for a timer before they look for a parent. Work
 * across windows goes through CWindowManager, and the code here copes with there being none.
 */
#include "app/frames/BaseFrame.h"

#include <algorithm>
#include <utility>

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QSet>
#include <QPalette>
#include <QPixmap>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include "app/frames/SharedDialogs.h"
#include "app/frames/WindowManager.h"
#include "core/cache/RegTable.h"
#include "core/cache/WindowHost.h"
#include "core/global/Global.h"
#include "core/global/HotKeyTable.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/WindowKinds.h"
#include "core/session/IniTranslate.h"
#include "platform/Appearance.h"
#include "platform/IniFile.h"
#include "protocol/framework/MsgTypes.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "platform/ResourceBundle.h"
#include "platform/KeyState.h"
#include "platform/VirtualKeys.h"
#include "platform/ResourceIds.h"
#include "platform/ResFormat.h"
#include "platform/Resources.h"
#include "platformgui/DialogBar.h"
#include "platformgui/Menu.h"
#include "platformgui/ResImages.h"
#include "platformgui/StatusBar.h"
#include "platformgui/WindowUtils.h"

// Static, so one change is meant for all frames; a frame shows it when it next runs
// UpdateTitleLinkGroup or, for the mail flag, UpdateMailIndicator.
bool CBaseFrame::s_bNewMail = false;
bool CBaseFrame::s_bDelayedData = false;
QStringList CBaseFrame::s_staleFeeds;
bool CBaseFrame::s_bDemoSystem = false;
QString CBaseFrame::s_strInstanceLabel;

namespace {
QString RemovePrefix(QString text, const QString& prefix)
{
    // One occurrence at the very start is taken off; a text without the prefix comes back
    // unchanged.
    if (!prefix.isEmpty() && text.startsWith(prefix)) text.remove(0, prefix.size());
    return text;
}

// The window's rectangle as the desktop platform gives it: right and bottom outside.
struct Edges {
    int left, top, right, bottom;
};
Edges EdgesOf(const QRect& r)
{
    // QRect::right() is left + width - 1, so the outer edges come from the size: left 10 and width
    // 100 give right 110, where QRect says 109.
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

// Either end of one span lies within the other, ends included.
bool SpansMeet(int a1, int a2, int b1, int b2)
{
    // All four ends are tested because one span may hold the other whole: of 0..100 and 20..30,
    // neither end of the first lies in the second, but 20 lies in the first. Touching counts, so
    // 0..10 meets 10..20.
    return (a1 >= b1 && a1 <= b2) || (a2 >= b1 && a2 <= b2) || (b1 >= a1 && b1 <= a2) || (b2 >= a1 && b2 <= a2);
}

constexpr UINT WA_INACTIVE = 0;
constexpr UINT WA_CLICKACTIVE = 2;

// After this long without a further move or resize, a move or resize has ended.
constexpr UINT_PTR TimerSizeMoveEnd = 0x7F01;
constexpr UINT SizeMoveEndMs = 300;

QIcon IconOf(quint32 id)
{
    // Id 0 is what IconIdForType gives for an unknown type. It and a picture that fails to load
    // both end as a null icon, which OnCreate does not set on the window.
    if (!id) return {};
    const QPixmap pixmap = LoadResPixmap(ResTypes::Icon, id);
    return pixmap.isNull() ? QIcon() : QIcon(pixmap);
}

// The keys of the section merged into it in one rewrite of the file.
void WriteKeys(const QString& section, const Ini::KeyValues& keys, const QString& file)
{
    // The whole section is read, changed and written back, so keys put there by other code
    // survive. Names match without regard to case. An existing key keeps its place and spelling
    // and gets a new value, the first one if the name is there twice; a new key goes to the end.
    Ini::KeyValues pairs = Ini::ReadSection(section, file);
    for (const auto& [key, value] : keys) {
        bool found = false;
        for (auto& pair : pairs) {
            if (pair.first.compare(key, Qt::CaseInsensitive) == 0) {
                pair.second = value;
                found = true;
                break;
            }
        }
        if (!found) pairs.append({key, value});
    }
    Ini::WriteSection(section, pairs, file);
}
} // namespace

CBaseFrame::CBaseFrame()
{
    m_flag = 2;
    MapBaseCommands();
}

CBaseFrame::~CBaseFrame() = default;

quint32 CBaseFrame::IconIdForType(int type)
{
    const CWindowKind* kind = FindWindowKind(type);
    return kind ? kind->iconId : 0;
}

namespace {
// Window activation as the window layer has no message for it: WM_ACTIVATE with WA_CLICKACTIVE
// while a mouse button is down, else WA_ACTIVE; WA_INACTIVE when a shown window loses it.
class CActivationFilter : public QObject {
public:
    // The widget is the filter's parent, so Qt deletes the filter with it. The filter keeps the
    // window handle and looks the CWnd up for each message, so a handle without one any more gets
    // none.
    explicit CActivationFilter(CBaseFrame* frame) : QObject(frame->GetWidget()), m_hWnd(frame->GetSafeHwnd()) {}
    bool eventFilter(QObject* obj, QEvent* e) override
    {
        // A window shown or activated stands on top of the others. The activation that follows a
        // window's showing comes when the window system gets to it (after later windows were shown
        // or raised): the showing has put it on top already. A click activates and raises at once.
        if (e->type() == QEvent::Show && obj == parent()) {
            NoteWindowOnTop(static_cast<QWidget*>(obj));
            m_shownNotActive = true;
        }
        if (e->type() == QEvent::WindowActivate && obj == parent()) {
            // The first activation after a showing is skipped unless a mouse button is down. With
            // A and then B shown, A's late activation would otherwise note A as standing above B.
            if (!m_shownNotActive || QGuiApplication::mouseButtons() != Qt::NoButton)
                NoteWindowOnTop(static_cast<QWidget*>(obj));
            m_shownNotActive = false;
        }
        if ((e->type() == QEvent::WindowActivate || e->type() == QEvent::WindowDeactivate) && obj == parent()) {
            WPARAM state = QGuiApplication::mouseButtons() != Qt::NoButton ? WA_CLICKACTIVE : 1;
            // lParam: nonzero when another window of the program was active just before (the
            // active window is already the new one, or none, when the old one hears of it).
            LPARAM previous = s_programActive ? 1 : 0;
            if (e->type() == QEvent::WindowDeactivate) {
                // A null active window means that the activation left the program. A switch
                // between two of its windows keeps the flag, so the next one gets lParam 1; a
                // return from another program gets 0.
                if (!QApplication::activeWindow()) s_programActive = false;
                // A window going away (hidden on its way out) is told nothing.
                if (static_cast<QWidget*>(obj)->isHidden()) return false;
                state = WA_INACTIVE;
                previous = 0;
            } else {
                s_programActive = true;
            }
            if (CWnd* wnd = CWnd::FromHandle(m_hWnd)) wnd->SendMessage(WM_ACTIVATE, state, previous);
        }
        return false;
    }

private:
    HWND m_hWnd;
    bool m_shownNotActive = false; // shown, and its first activation not come yet
    static inline bool s_programActive = false; // a window of the program is active
};
} // namespace

int CBaseFrame::OnCreate()
{
    // The base class comes first because the icons, the event filter and the caption all attach to
    // the widget it makes; a negative result ends the creation before any of them.
    const int result = CFrameWnd::OnCreate();
    if (result < 0) return result;
    // The unskinned build sets no icon of its own: its frames keep the program's.
    if (!IsUnskinnedBuild()) m_smallIcon = IconOf(IconIdForType(m_nWindowType));
    m_largeIcon = m_smallIcon;
    m_focusIcon = IconOf(FocusIconId);
    if (!m_smallIcon.isNull() && GetWidget()) GetWidget()->setWindowIcon(m_smallIcon);
    if (QWidget* w = GetWidget()) w->installEventFilter(new CActivationFilter(this));
    // In multi-instance mode the unskinned build's frames draw their caption in the instance's colours.
    if (FrameCaptionMaker maker = GetFrameCaptionMaker(); maker && Global().m_cmdInfo.m_bMulti && HooksCaption()) {
        // Without a maker, multi-instance mode or the consent of HooksCaption, m_caption stays
        // empty, which the title bar toggle, ApplyStyle and FlashWindow test for.
        m_caption = maker();
        m_caption->Hook(this);
        RecolourCaption();
    }
    return result;
}

void CBaseFrame::RecolourCaption()
{
    if (m_caption) m_caption->UseInstanceColors();
}

namespace {
FrameCaptionMaker g_captionMaker = nullptr;
} // namespace

void SetFrameCaptionMaker(FrameCaptionMaker maker)
{
    // OnCreate asks for the maker, so one set later reaches just the frames created after it.
    g_captionMaker = maker;
}

FrameCaptionMaker GetFrameCaptionMaker()
{
    return g_captionMaker;
}

void CBaseFrame::OnDestroy()
{
    if (CWindowManager* manager = CWindowManager::Get()) manager->UnregisterFrame(this);
    CFrameWnd::OnDestroy();
}

// ------------------------------------------------------------------------------- title

void CBaseFrame::SetFrameTitle(const QString& text)
{
    // The text may be a bare title or one read back with its prefixes and link suffix:
    // UpdateTitleLinkGroup strips and rebuilds them.
    m_strTitle = text;
    UpdateTitleLinkGroup();
}

void CBaseFrame::SetLinkGroup(int group)
{
    m_nLinkGroup = group;
    UpdateTitleLinkGroup();
}

QStringList CBaseFrame::ReadControlBars(const QString& file, int maxLength, bool statusDefault)
{
    // The text is cut to maxLength and split at commas: title first, menu second, status fourth.
    // "1,0,0,1" shows the title and the status bar but no menu. The third part is left to the
    // caller, who gets all parts back. With fewer than four, the separate Show keys decide and the
    // empty list tells the caller so. A part that is no number counts as 0.
    const QStringList parts =
        Ini::ReadString(m_strSection, QStringLiteral("ControlBars"), {}, file).left(maxLength).split(u',');
    if (parts.size() >= 4) {
        m_bShowTitleBar = parts[0].trimmed().toInt() != 0;
        m_bShowMenuBar = parts[1].trimmed().toInt() != 0;
        m_bShowStatusBar = parts[3].trimmed().toInt() != 0;
        return parts;
    }
    m_bShowTitleBar = Ini::ReadInt(m_strSection, QStringLiteral("ShowTitle"), 1, file) != 0;
    m_bShowMenuBar = Ini::ReadInt(m_strSection, QStringLiteral("ShowMenu"), 1, file) != 0;
    m_bShowStatusBar = Ini::ReadInt(m_strSection, QStringLiteral("ShowStatus"), statusDefault ? 1 : 0, file) != 0;
    return {};
}

void CBaseFrame::FitBeforeShowing()
{
    QWidget* window = GetWidget() ? GetWidget()->window() : nullptr;
    if (!window || window->isVisible()) return;
    // What the window's bars and form asked of its layout while it was made is laid out now, not
    // by a layout request once it is shown: resized while a window manager frames it, the window
    // would be put by its client area where its frame was asked for.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (QLayout* layout = window->layout()) {
        layout->invalidate();
        layout->activate();
    }
}

void CBaseFrame::ApplyTitleSwitch()
{
    if (!m_bShowTitleBar) ModifyStyle(WS_CAPTION, 0);
}

void CBaseFrame::WriteControlBars(const QString& section, const QString& file, bool statusShown)
{
    // The order is the one ReadControlBars expects. The menu digit comes from the menu attached
    // now, not from m_bShowMenuBar. Title on, menu off and status on give "1,0,0,1".
    Ini::WriteString(
        section, QStringLiteral("ControlBars"),
        QStringLiteral("%1,%2,0,%3").arg(m_bShowTitleBar ? 1 : 0).arg(GetMenu() ? 1 : 0).arg(statusShown ? 1 : 0),
        file);
}

QString CBaseFrame::SaveTarget(const QString& kind, bool defaultsCopy) const
{
    // A defaults copy is taken from the first instance alone: for kind "News", section "News-1"
    // gives "News-0", while "News-2" gives an empty name, with which WriteSection writes nothing.
    if (!defaultsCopy) return m_strSection;
    return m_strSection == kind + QStringLiteral("-1") ? kind + QStringLiteral("-0") : QString();
}

void CBaseFrame::WriteSectionTo(const QString& target)
{
    // WriteSection takes its target from m_strSection, so the name is swapped for the call and put
    // back after it. Whatever consults the member during the write sees the target's name.
    const QString own = m_strSection;
    m_strSection = target;
    WriteSection();
    m_strSection = own;
}

void CBaseFrame::ToggleMenuBar(UINT menuId)
{
    // The attached menu is the state, not m_bShowMenuBar. A menu that fails to load leaves the
    // frame without one, and the switch, taken from the outcome, is then off.
    if (GetMenu()) {
        SetMenu(nullptr);
    } else {
        CMenu menu;
        if (menu.LoadMenu(menuId)) SetMenu(&menu);
    }
    m_bShowMenuBar = GetMenu() != nullptr;
}

void CBaseFrame::ApplyMenuBarSwitch(UINT menuId)
{
    // ToggleMenuBar flips what it finds, so the menu is removed first; a switch that is on then
    // always leads to loading menuId.
    SetMenu(nullptr);
    if (m_bShowMenuBar) ToggleMenuBar(menuId);
}

bool CBaseFrame::LoadMenuBar(UINT menuId)
{
    CMenu menu;
    if (!menu.LoadMenu(menuId)) return false;
    SetMenu(&menu);
    return true;
}

bool CBaseFrame::CreateTopDialogBar(CDialogBar*& bar, UINT dialog, UINT id)
{
    // The caller's pointer is set even when Create fails, so the result has to be tested. With
    // auto-delete on, the caller must not delete the bar.
    bar = new CDialogBar;
    bar->SetAutoDelete(true);
    return bar->Create(this, dialog, CBRS_TOP | 0x0204, id);
}

void CBaseFrame::MapMenuBarCommand(UINT cmd, UINT menuId)
{
    MapCommand(cmd, [this, menuId] { ToggleMenuBar(menuId); });
    MapUpdateCommandUI(cmd, [this](CCmdUI* ui) { ui->SetCheck(GetMenu() != nullptr); });
}

QStringList CBaseFrame::RegisteredQuoteKeys(const QStringList& symbols) const
{
    // A key also matches by its part before "@": asking for "ABC" finds both "ABC" and "ABC@X", so
    // giving up a symbol gives up its suffixed registrations too. The table holds the entries of
    // all receivers, hence the test against this frame.
    QStringList keys;
    // The symbols as given and as a subscription names them ("BRK@B").
    QSet<QString> named(symbols.begin(), symbols.end());
    for (const QString& s : symbols)
        named.insert(COrderEntryWindowOps::QuoteSymbolKey(s));
    Global().GetRegTable().ForEach([&](const QString& key, int type, CRegBase* receiver) {
        if (receiver == this && type == MsgTypes::QuoteMsg &&
            (named.contains(key) || named.contains(key.section(QLatin1Char('@'), 0, 0))))
            keys.append(key);
    });
    return keys;
}

void CBaseFrame::RegisterSubscriptions()
{
    CWindowManager* manager = CWindowManager::Get();
    if (!manager) return;
    // Repeats the quote registrations that the table already holds for this frame, as one request
    // with each key named once.
    CQuoteRqstMsg request;
    Global().GetRegTable().ForEach([&](const QString& key, int type, CRegBase* receiver) {
        if (receiver == this && type == MsgTypes::QuoteMsg && !request.m_Sym.contains(key)) request.m_Sym.append(key);
    });
    if (request.m_Sym.isEmpty()) return;
    request.m_Registering = true;
    request.m_SnapQuote = true;
    manager->SendQuoteRequest(request, this);
}

bool CBaseFrame::RequestQuotes(const QStringList& symbols, bool subscribe, const QString& exchange,
                               const std::function<void(CQuoteRqstMsg&)>& fill)
{
    CWindowManager* manager = CWindowManager::Get();
    if (symbols.isEmpty() || !manager) return false;
    CQuoteRqstMsg request;
    // Subscribing builds the symbols from the arguments. Giving up looks for the keys the frame is
    // registered under, since they may carry a suffix the caller did not name, and the exchange
    // plays no part. False means that nothing was sent: no symbols, no manager or no matching
    // registration.
    if (subscribe) {
        for (const QString& s : symbols)
            if (exchange.isEmpty())
                COrderEntryWindowOps::AddQuoteSymbol(request, s);
            else
                request.AddSymbol(s, exchange);
    } else {
        request.m_Sym = RegisteredQuoteKeys(symbols);
    }
    if (request.m_Sym.isEmpty()) return false;
    request.m_Registering = subscribe;
    request.m_SnapQuote = subscribe;
    // Called after the defaults are set, so the caller's changes win.
    if (fill) fill(request);
    manager->SendQuoteRequest(request, this);
    return true;
}

void CBaseFrame::UpdateTitleLinkGroup()
{
    // The stored title is the composed one, so each run strips what an earlier run added before it
    // builds anew; otherwise the additions would pile up. The suffix is cut at the first " - (":
    // "Chart - (3)" becomes "Chart - (5)" for group 5 and "Chart" for group 0. A caller's title
    // must therefore not contain that text itself.
    QString title = m_strTitle;
    const qsizetype cut = title.indexOf(QStringLiteral(" - ("));
    if (cut >= 0) title.truncate(cut);
    if (m_nLinkGroup >= 1) title += QStringLiteral(" - (%1)").arg(m_nLinkGroup);
    const QString label = s_strInstanceLabel.isEmpty() ? QString() : s_strInstanceLabel + QStringLiteral(" - ");
    const QString delayed = LoadResString(IDS_TITLE_DATA_DELAYED);
    const QString demo = LoadResString(IDS_TITLE_DEMO_SYSTEM);
    // Stripped from the outside in, the reverse of the order in which they are put on below: demo,
    // delayed, stale, instance label. RemovePrefix looks at the very start alone, so a change to
    // one order needs the same change in the other. The stale prefix is matched by the text
    // remembered from the last run, because the list of feeds may have changed since.
    title = RemovePrefix(title, demo);
    title = RemovePrefix(title, delayed);
    title = RemovePrefix(title, m_strStalePrefix);
    title = RemovePrefix(title, label);
    m_strStalePrefix = s_staleFeeds.isEmpty()
                           ? QString()
                           : ResFormat(LoadResString(IDS_TITLE_QUOTES_STALE), s_staleFeeds.join(u'/'));
    title = label + title;
    title = m_strStalePrefix + title;
    if (s_bDelayedData) title = delayed + title;
    if (s_bDemoSystem) title = demo + title;
    m_strTitle = title;
    if (IsCreated()) SetWindowText(title);
}

void CBaseFrame::OnQuoteFeedsChanged()
{
    QWidget* w = GetWidget();
    if (!w) return;
    // Widgets at all depths are marked, as any of them may paint quotes itself; update() just
    // queues the repaint, so several changes in a row can share one.
    w->update();
    for (QWidget* child : w->findChildren<QWidget*>())
        child->update();
}

void CBaseFrame::OfferLinkGroup(const QString& text1, const QString& text2)
{
    CWindowManager* manager = CWindowManager::Get();
    // The group is taken only while the frame waits for one, as StartLinkWindowsHere arranges for
    // a starter that joins.
    if (!m_bPendingLink || !manager) return;
    SetLinkGroup(manager->LinkWindowsGroup());
}

bool CBaseFrame::StartLinkWindowsHere(const QString& text1, const QString& text2, LinkStarter starter)
{
    CWindowManager* manager = CWindowManager::Get();
    if (!manager) return false;
    // A linking still running is ended before the new one starts. The pending flag is set between
    // the two calls, so the start already finds it up.
    if (manager->IsLinkWindowsOn()) manager->StopLinkWindows();
    if (starter == LinkStarter::Joins) m_bPendingLink = true;
    manager->StartLinkWindows(text1, text2);
    return true;
}

// ---------------------------------------------------------------------- close and save

void CBaseFrame::CloseWithoutSaving()
{
    // The flag must be down before WM_CLOSE, which SendMessage delivers before it returns. The
    // frame may be gone by then, so no member may be used after it.
    m_bSaveOnClose = false;
    SendMessage(WM_CLOSE);
}

QString CBaseFrame::KindName() const
{
    return WindowKindSection(m_nWindowType);
}

void CBaseFrame::SaveState(int instance)
{
    // Ties the frame to this section beyond the write: kind "News" and instance 3 give "News-3",
    // which later reads and writes use as well.
    m_strSection = KindName() + QLatin1Char('-') + QString::number(instance);
    WriteSection();
}

void CBaseFrame::SaveStateAndClose(int instance)
{
    SaveThenClose([this, instance] { SaveState(instance); });
}

void CBaseFrame::SaveThenClose(const std::function<void()>& save)
{
    // The layout flag is up while save runs. m_bSaveOnClose goes down before the close, so that
    // closing does not save a second time, and the message comes last because the frame may not
    // outlive it.
    m_bSavingForLayout = true;
    save();
    m_bSaveOnClose = false;
    m_bSavingForLayout = false;
    SendMessage(WM_CLOSE);
}

void CBaseFrame::OnClose()
{
    m_bClosed = true;
    CFrameWnd::OnClose();
}

bool CBaseFrame::WritesPosToTemplate(const QString& kind)
{
    // For a kind in this list WriteSection also stores the position in the kind's "-0" section.
    // Names must match in full and in case.
    static const QStringList kinds{"AccountValues",    "AlgoOE",        "CardedTe",        "Desk",   "Dome",
                                   "ImbalanceMonitor", "Loe",           "MdxStatus",       "News",   "OptionsChain",
                                   "OptionsRisk",      "OrderEntry",    "PositionSummary", "RSS",    "Scanner",
                                   "SeekingAlpha",     "SingleMonitor", "StockWatch",      "TopTen", "TradeSummary"};
    return kinds.contains(kind);
}

void CBaseFrame::WriteSection()
{
    if (m_strSection.isEmpty()) return;
    const QString& file = Global().m_desktopFile;
    // One rewrite of the file for the section (and one for the template's "WindowPos").
    Ini::KeyValues keys = CommonKeys();
    // An empty text (the frame iconic, zoomed or not created) leaves the position out, and since
    // WriteKeys merges, the one stored earlier stays. For a listed kind with section "News-3" the
    // text goes to "News-3" and to "News-0"; a frame whose section is the template itself needs no
    // second write.
    const QString pos = WindowPosText();
    if (!pos.isEmpty()) {
        keys.prepend({QStringLiteral("WindowPos"), pos});
        if (WritesPosToTemplate(KindName()) && !IsTemplateSection())
            WriteKeys(KindName() + QStringLiteral("-0"), {{QStringLiteral("WindowPos"), pos}}, file);
    }
    if (!keys.isEmpty()) WriteKeys(m_strSection, keys, file);
}

void CBaseFrame::ReadSection()
{
    if (m_strSection.isEmpty()) return;
    ReadCommonKeys(Global().m_desktopFile);
}

Ini::KeyValues CBaseFrame::CommonKeys() const
{
    // A template section gets none of these keys, so the link group, snapping and topmost state of
    // one window do not become the defaults of new ones. SharedKeys gives them without this test.
    if (m_strSection.isEmpty() || IsTemplateSection()) return {};
    return SharedKeys();
}

Ini::KeyValues CBaseFrame::SharedKeys() const
{
    const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    Ini::KeyValues keys{
        {QStringLiteral("LinkGroup"), QString::number(m_nLinkGroup)},
        {QStringLiteral("Tabstop"), flag(m_bTabStop)},
        {QStringLiteral("Topmost"), flag(m_bTopmost)},
        {QStringLiteral("SnapParent"), flag(m_bSnapParent)},
        {QStringLiteral("SnapGroup"), QString::number(m_nSnapGroup)},
        {QStringLiteral("SnapSide"), QString::number(m_nSnapSide)},
    };
    // Only the kinds that can be the Focus Window write it.
    const CWindowKind* kind = FindWindowKind(m_nWindowType);
    if (kind && kind->Has(CWindowKind::FocusWindow)) keys.append({QStringLiteral("FocusWnd"), flag(m_bFocusWindow)});
    return keys;
}

void CBaseFrame::WriteCommonKeys(const QString& file) const
{
    const Ini::KeyValues keys = CommonKeys();
    if (!keys.isEmpty()) WriteKeys(m_strSection, keys, file);
}

void CBaseFrame::ReadCommonKeys(const QString& file)
{
    if (m_strSection.isEmpty() || IsTemplateSection()) return;
    ReadSharedKeys(m_strSection, file);
}

void CBaseFrame::ReadSharedKeys(const QString& section, const QString& file)
{
    // The section is read once and the keys are looked up in the pairs. A missing key or one that
    // is no whole number gives the default; of two with the same name the first counts, as in
    // WriteKeys.
    const Ini::KeyValues pairs = Ini::ReadSection(section, file);
    const auto value = [&pairs](const char* key, int def) {
        for (const auto& pair : pairs)
            if (pair.first.compare(QLatin1String(key), Qt::CaseInsensitive) == 0) {
                bool ok = false;
                const int v = pair.second.toInt(&ok);
                return ok ? v : def;
            }
        return def;
    };
    // Groups outside 0 to 999 become 0, no group: 999 is kept, 1000 is not. SetLinkGroup is called
    // rather than the member set, so that the title gets its suffix.
    const int group = value("LinkGroup", 0);
    SetLinkGroup(group >= 0 && group <= 999 ? group : 0);
    m_bTabStop = value("Tabstop", 0) != 0;
    m_bSnapParent = value("SnapParent", 0) != 0;
    const int snapGroup = value("SnapGroup", 0);
    m_nSnapGroup = snapGroup >= 0 && snapGroup <= 999 ? snapGroup : 0;
    const int side = value("SnapSide", 0);
    // Anything but the four sides counts as not snapped; SnapPosition would answer it with the
    // point 0,0.
    m_nSnapSide = (side == SnapAbove || side == SnapLeft || side == SnapRight || side == SnapBelow) ? side : 0;
    m_bFocusWindow = value("FocusWnd", 0) != 0;
    m_bTopmost = value("Topmost", 0) != 0;
    if (m_bTopmost) ApplyTopmost();
    if (m_bFocusWindow) UpdateIcon();
}

QRect CBaseFrame::SavedRect() const
{
    // The deltas add back what the window fell short of its requested size: asked for 400 wide and
    // grown to 390, it has a delta of 10 and is reported as 400. The - 1 turns the outer edges of
    // EdgesOf into QRect's inclusive corner.
    const Edges e = EdgesOf(GetWindowRect());
    const int dw = IsUnskinnedBuild() ? 0 : m_nWidthDelta, dh = IsUnskinnedBuild() ? 0 : m_nHeightDelta;
    return QRect(QPoint(e.left, e.top), QPoint(e.right + dw - 1, e.bottom + dh - 1));
}

QString CBaseFrame::WindowPosText() const
{
    // An iconic or zoomed frame gives no text, so that callers do not replace the last normal
    // place. The numbers are left, top, right and bottom, the last two outside: a frame at 100,50
    // of 400 by 300 without deltas gives "100 50 500 350".
    if (m_strSection.isEmpty() || !IsCreated() || IsIconic() || IsZoomed()) return {};
    const Edges e = EdgesOf(GetWindowRect());
    // The unskinned build writes the window's rectangle as it is.
    const int dw = IsUnskinnedBuild() ? 0 : m_nWidthDelta, dh = IsUnskinnedBuild() ? 0 : m_nHeightDelta;
    return QStringLiteral("%1 %2 %3 %4").arg(e.left).arg(e.top).arg(e.right + dw).arg(e.bottom + dh);
}

void CBaseFrame::WriteWindowPos(const QString& file, bool alsoTemplate) const
{
    const QString text = WindowPosText();
    if (text.isEmpty()) return;
    WriteKeys(m_strSection, {{QStringLiteral("WindowPos"), text}}, file);
    if (alsoTemplate && !KindName().isEmpty() && !IsTemplateSection())
        WriteKeys(KindName() + QStringLiteral("-0"), {{QStringLiteral("WindowPos"), text}}, file);
}

bool CBaseFrame::ReadWindowPos(const QString& file, QRect& rect) const
{
    const QStringList parts = Ini::ReadString(m_strSection, QStringLiteral("WindowPos"), QString(), file)
                                  .split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // On each failure, whether a wrong count, a part that is no number or a size not above zero,
    // rect stays untouched.
    if (parts.size() != 4) return false;
    int v[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        v[i] = parts[i].toInt(&ok);
        if (!ok) return false;
    }
    const int width = v[2] - v[0], height = v[3] - v[1];
    if (width <= 0 || height <= 0) return false;
    // A template normally gives its size alone, or new windows would all open on one spot: "100 50
    // 500 350" gives 400 by 300 at 0,0 unless m_bPlaceFromTemplate is set.
    const bool place = !IsTemplateSection() || m_bPlaceFromTemplate;
    rect = QRect(place ? v[0] : 0, place ? v[1] : 0, width, height);
    return true;
}

void CBaseFrame::StepAsideFromDefaults()
{
    // A count above 1 means another window of this type besides this one; 24 pixels right and down
    // keep the one underneath in sight.
    if (IsTemplateSection() && OrderEntryWindowOps().CountWindowsOfType(m_nWindowType) > 1)
        MoveTopLeft(GetMainWindow()->pos() + QPoint(24, 24));
}

void CBaseFrame::PlaceFromSection(const QSize& defaultSize)
{
    QRect place;
    if (!ReadWindowPos(Global().m_desktopFile, place)) {
        // The default is the size inside the frame (a form's size); the first save writes the
        // size with the frame, which a restore then asks for.
        GetMainWindow()->resize(defaultSize);
        PlaceByCascade();
        return;
    }
    // The saved place is the window's with its frame.
    const QPoint topLeft = place.topLeft();
    const bool takePlace = !IsTemplateSection() || m_bPlaceFromTemplate;
    // A place is handed over only if the saved one is to be used. Otherwise the size is set first
    // and the cascade follows, in this order because PlaceByCascade measures the window as it
    // stands.
    PlaceWindowAt(place.size(), takePlace ? &topLeft : nullptr);
    if (!takePlace) PlaceByCascade();
}

bool CBaseFrame::ReadWindowPosNumbers(const QString& file, int (&v)[4]) const
{
    const QStringList n =
        Ini::ReadString(m_strSection, QStringLiteral("WindowPos"), {}, file).left(80).split(u' ', Qt::SkipEmptyParts);
    // Unlike ReadWindowPos this gives the raw numbers and does not check their order. After a part
    // that is no number, v is partly overwritten, so use it only when the result is true.
    if (n.size() != 4) return false;
    bool ok = true;
    for (int i = 0; i < 4 && ok; ++i)
        v[i] = n[i].toInt(&ok);
    return ok;
}

void CBaseFrame::PlaceWindowAt(const QSize& size, const QPoint* topLeft)
{
    // The wish is noted before the resize and the difference taken after it, so that
    // TakeSizeDeltas compares what was asked with what the window got.
    SetRequestedSize(size.width(), size.height());
    if (topLeft)
        MoveWindow(QRect(*topLeft, size), false);
    else
        SetWindowSize(size.width(), size.height());
    TakeSizeDeltas();
}

void CBaseFrame::PlaceByCascade()
{
    QWidget* window = GetWidget();
    if (!window) return;
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const QSize size = GetWindowRect().size();
    // The height of a title bar, at least 16, plus 4, so that each caption stays visible under the
    // next window: 24 gives a step of 28.
    const int step = std::max(QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight), 16) + 4;
    // taken holds the corners of the other visible frames for the diagonal steps, shown the whole
    // rectangles for FreePlace. Hidden windows take up no room.
    QList<QPoint> taken;
    QList<QRect> shown;
    for (const CBaseFrame* other : std::as_const(Global().m_allFrames))
        if (other && other != this && other->GetWidget() && other->GetWidget()->isVisible()) {
            taken.append(other->GetWindowRect().topLeft());
            shown.append(other->GetWindowRect());
        }
    if (const CWnd* main = CWnd::GetMainWnd();
        main && main != this && main->GetWidget() && main->GetWidget()->isVisible())
        shown.append(main->GetWindowRect());
    if (const std::optional<QPoint> free = FreePlace(area, size, shown)) {
        MoveTopLeft(*free);
        return;
    }
    // Steps down the diagonal; at the screen's edge the next diagonal starts further right.
    const int perRun =
        std::max(1, std::min((area.width() - size.width()) / step, (area.height() - size.height()) / step));
    // With a step of 28, an area of 1920 by 1080 and a window of 800 by 600, perRun is min(40, 17)
    // = 17. Slots 0 to 16 go down from 28,28, and slot 17 starts the next diagonal at 84,28. After
    // eight diagonals the shift begins again at 0. A window too large for the area gives a perRun
    // of 1.
    const auto slot = [&](int k) {
        return area.topLeft() + QPoint(step, step) * (k % perRun + 1) + QPoint(2 * step * ((k / perRun) % 8), 0);
    };
    QPoint at = slot(0);
    // The bound ends the search on a crowded screen; the last slot tried is then used although a
    // window may be there.
    for (int k = 1; k < 8 * perRun && taken.contains(at); ++k)
        at = slot(k);
    MoveTopLeft(at); // the place with its frame; the size stays as it was given
}

std::optional<QPoint> CBaseFrame::FreePlace(const QRect& area, const QSize& size, const QList<QRect>& windows)
{
    // The places worth trying: the area's top left, and just right of and just below each window.
    QList<int> xs{area.left()}, ys{area.top()};
    for (const QRect& w : windows) {
        xs.append(w.right() + 1);
        ys.append(w.bottom() + 1);
    }
    // Sorted, so that the search goes row by row from the top and from the left within a row. With
    // one window of 400 by 300 in the corner of an area at 0,0, the place beside it (400,0) is
    // tried before the one below it (0,300).
    std::sort(xs.begin(), xs.end());
    std::sort(ys.begin(), ys.end());
    for (const int y : ys)
        for (const int x : xs) {
            const QRect r(QPoint(x, y), size);
            // The window must fit whole. Windows lying edge to edge do not intersect, so they may
            // touch; when no place fits, the empty result sends PlaceByCascade to its diagonals.
            if (!area.contains(r)) continue;
            if (std::none_of(windows.begin(), windows.end(), [&r](const QRect& w) { return w.intersects(r); }))
                return r.topLeft();
        }
    return std::nullopt;
}

void CBaseFrame::SetRequestedSize(int width, int height)
{
    // A width or height of 0 or less withdraws the request, and TakeSizeDeltas then leaves the
    // deltas alone.
    m_bSizeRequested = width > 0 && height > 0;
    m_nRequestedWidth = width;
    m_nRequestedHeight = height;
}

void CBaseFrame::TakeSizeDeltas()
{
    if (!m_bSizeRequested || !IsCreated()) return;
    const QRect r = GetWindowRect();
    // Positive when the window came out smaller than asked. WindowPosText adds the deltas, so a
    // restore asks for the same size again and the window does not shrink or grow from one session
    // to the next.
    m_nWidthDelta = m_nRequestedWidth - r.width();
    m_nHeightDelta = m_nRequestedHeight - r.height();
}

// ------------------------------------------------------------------------------- ticks

void CBaseFrame::RunSlowTicks(int due)
{
    // due tells which intervals have passed, m_nTimerFlags which ones the frame wants. Several may
    // run in one call, the shortest first. The mask is taken once, so a handler that changes the
    // flags affects the next call, not this one.
    const int bits = due & m_nTimerFlags;
    if (bits & Tick1s) OnTick1s();
    if (bits & Tick2s) OnTick2s();
    if (bits & Tick5s) OnTick5s();
    if (bits & Tick10s) OnTick10s();
    if (bits & Tick15s) OnTick15s();
    if (bits & Tick20s) OnTick20s();
    if (bits & Tick30s) OnTick30s();
    if (bits & Tick60s) OnTick60s();
    if (bits & Tick300s) OnTick300s();
}

// ------------------------------------------------------------ topmost, icons, focus window

void CBaseFrame::ApplyTopmost()
{
    QWidget* w = GetWidget();
    if (!w) return;
    Qt::WindowFlags flags = w->windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, m_bTopmost);
    SetWindowFlagsInPlace(flags);
}

void CBaseFrame::ApplyStyle()
{
    // A frame whose caption is taken away shows no bar of its own either.
    if (m_caption && m_caption->IsHooked() && !(GetStyle() & WS_CAPTION)) m_caption->Hook(nullptr);
    CFrameWnd::ApplyStyle();
}

void CBaseFrame::UpdateIcon()
{
    if (QWidget* w = GetWidget()) w->setWindowIcon(m_bFocusWindow ? m_focusIcon : m_smallIcon);
}

void CBaseFrame::ClearFocusWindow()
{
    m_bFocusWindow = false;
    UpdateIcon();
}

void CBaseFrame::MarkAsNextOrderWindow()
{
    if (CWindowManager* manager = CWindowManager::Get())
        manager->BringToFront(this);
    else
        ForceForegroundWindow(GetWidget());
    SetTimer(TimerNextOrderWindow, 500);
}

// ----------------------------------------------------------------------------- snapping

int CBaseFrame::SnapSideFor(const QRect& r, const QRect& p)
{
    // The result names where r lies as seen from p. The first pair of edges within SnapDistance
    // decides, in the order left, right, above, below, and gives 0 if the windows do not also meet
    // along that edge. With r ending at 298 and p starting at 300, a SnapDistance of 2 or more
    // gives SnapLeft when their heights overlap.
    const Edges a = EdgesOf(r), b = EdgesOf(p);
    const bool vertical = SpansMeet(a.top, a.bottom, b.top, b.bottom);
    const bool horizontal = SpansMeet(a.left, a.right, b.left, b.right);
    if (qAbs(a.right - b.left) <= SnapDistance) return vertical ? SnapLeft : 0;
    if (qAbs(a.left - b.right) <= SnapDistance) return vertical ? SnapRight : 0;
    if (qAbs(a.bottom - b.top) <= SnapDistance) return horizontal ? SnapAbove : 0;
    if (qAbs(a.top - b.bottom) <= SnapDistance) return horizontal ? SnapBelow : 0;
    return 0;
}

QPoint CBaseFrame::SnapPosition(int side, const QRect& p, int w, int h)
{
    const Edges b = EdgesOf(p);
    // Above and below overlap the parent by 2 pixels; left and right leave 1 pixel between. For a
    // parent from 300,300 to 700,600 and a window of 200 by 150 the places are 300,152 above,
    // 99,300 left, 701,300 right and 300,598 below.
    switch (side) {
    case SnapAbove: return {b.left, b.top - h + 2};
    case SnapLeft: return {b.left - w - 1, b.top};
    case SnapRight: return {b.right + 1, b.top};
    case SnapBelow: return {b.left, b.bottom - 2};
    default: return {};
    }
}

void CBaseFrame::SnapToNeighbours()
{
    // A parent does not snap to others. For the rest, group and side are cleared before the
    // search, so a frame dragged away from its parent leaves the group when nothing is near.
    if (m_bSnapParent) return;
    m_nSnapGroup = 0;
    m_nSnapSide = 0;
    CWindowManager* manager = CWindowManager::Get();
    if (!manager) return;
    // The loop runs over a copy because a snap moves and may show a window, and what that sets off
    // could change the manager's list.
    for (CBaseFrame* frame : QList<CBaseFrame*>(manager->Frames()))
        if (TrySnapTo(frame)) return;
    TrySnapTo(manager->MainWindow());
}

bool CBaseFrame::TrySnapTo(CBaseFrame* candidate)
{
    // Only a snap parent can be snapped to, so frames do not chain onto one another's children.
    // The null test also covers a manager without a main window.
    if (!candidate || candidate == this || !candidate->m_bSnapParent || !candidate->IsCreated()) return false;
    const QRect parent = candidate->GetWindowRect();
    const int side = SnapSideFor(GetWindowRect(), parent);
    if (!side) return false;
    m_nSnapSide = side;
    m_nSnapGroup = candidate->m_nSnapGroup;
    MoveToSnapPosition(parent);
    return true;
}

void CBaseFrame::MoveToSnapPosition(const QRect& parent)
{
    if (!m_nSnapSide || !IsCreated()) return;
    const QRect r = GetWindowRect();
    const QPoint at = SnapPosition(m_nSnapSide, parent, r.width(), r.height());
    // While the flag is up, OnMove and OnSize ignore this frame's own events; it would otherwise
    // start its timer and search for a parent again. It spans the showing too, which may bring
    // further events. The showing leaves the activation where it is.
    m_bMovingSnapped = true;
    MoveWindow(at.x(), at.y(), r.width(), r.height());
    if (!IsWindowVisible()) ShowWindow(SW_SHOWNOACTIVATE);
    m_bMovingSnapped = false;
}

void CBaseFrame::MoveSnappedWindows()
{
    // Group 0 is no group and has to be ruled out before the comparison below, or each frame
    // without a group would match and be taken for a child.
    if (!m_bSnapParent || m_nSnapGroup <= 0 || !IsCreated()) return;
    CWindowManager* manager = CWindowManager::Get();
    if (!manager) return;
    const QRect parent = GetWindowRect();
    QList<CBaseFrame*> frames = manager->Frames();
    frames.append(manager->MainWindow());
    for (CBaseFrame* frame : frames)
        if (frame && frame != this && frame->m_nSnapGroup == m_nSnapGroup && !frame->m_bSnapParent)
            frame->MoveToSnapPosition(parent);
}

int CBaseFrame::FindFreeSnapGroup()
{
    // Gives the lowest number not in use: with 1, 2 and 4 taken it is 3. When 1 to 999 are all
    // taken the answer is 0, and MoveSnappedWindows then does nothing.
    QSet<int> used;
    if (CWindowManager* manager = CWindowManager::Get())
        for (CBaseFrame* frame : manager->Frames())
            used.insert(frame->m_nSnapGroup);
    for (int group = 1; group <= 999; ++group)
        if (!used.contains(group)) return group;
    return 0;
}

void CBaseFrame::OnExitSizeMove()
{
    if (!m_bSnapParent) SnapToNeighbours();
}

void CBaseFrame::OnMove(int x, int y)
{
    CFrameWnd::OnMove(x, y);
    // A frame moved by its parent does not react. A parent moves its children at once; another
    // visible frame sets the same timer anew with each step, so the search for a neighbour runs
    // once the user has paused for 300 ms and does not pull against the drag.
    if (m_bMovingSnapped) return;
    if (m_bSnapParent)
        MoveSnappedWindows();
    else if (IsWindowVisible())
        SetTimer(TimerSizeMoveEnd, SizeMoveEndMs);
}

void CBaseFrame::OnSize(UINT nType, int cx, int cy)
{
    CFrameWnd::OnSize(nType, cx, cy);
    // As in OnMove, but minimising starts no timer, since an iconic frame has no edges to snap by.
    if (m_bMovingSnapped) return;
    if (m_bSnapParent)
        MoveSnappedWindows();
    else if (IsWindowVisible() && nType != SIZE_MINIMIZED)
        SetTimer(TimerSizeMoveEnd, SizeMoveEndMs);
}

void CBaseFrame::OnActivate(UINT state, bool byMouse)
{
    CWindowManager* manager = CWindowManager::Get();
    if (!manager || state == WA_INACTIVE) return;
    // A click, or a coming back to the program (no window of it was active) once the desktop is
    // open: its restore ended, or found nothing to reopen.
    const CGlobal& g = Global();
    // The manager's flag counts only when no pending windows are left and no window type is waited
    // for. Before that, the windows the restore itself activates would each call RestoreAll.
    const bool desktopOpen = g.m_desktopRestored || (manager->m_bDesktopRestored && g.m_pendingWindowsText.isEmpty() &&
                                                     g.m_restoreWaitType == 0);
    if (!byMouse && !(m_bActivatedFromNone && desktopOpen)) return;
    // "BringToFront" of [General] (settings store, default 0).
    if (Global().GetWindowHost().ReadSettingInt(QStringLiteral("General"), QStringLiteral("BringToFront"), 0))
        manager->RestoreAll(this);
}

bool CBaseFrame::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    switch (message) {
    case WM_TIMER:
        if (wParam == TimerSizeMoveEnd) {
            // Killed first, since a timer goes on firing until it is killed and the search is
            // wanted once per move.
            KillTimer(TimerSizeMoveEnd);
            OnExitSizeMove();
            return true;
        }
        break;
    case WM_EXITSIZEMOVE_FRAME: OnExitSizeMove(); return true;
    case WM_MOVING_FRAME:
    case WM_SIZING_FRAME: MoveSnappedWindows(); return true;
    case WM_LBUTTONDBLCLK:
        if (OpenMessengerOnMailPane(lParam)) return true;
        break;
    case WM_ACTIVATE: {
        const bool handled = CFrameWnd::OnWndMsg(message, wParam, lParam, pResult);
        // Carries lParam to OnActivate for this one call: CActivationFilter sends 0 when no window
        // of the program was active before. The base class handles the message first, and its
        // answer is returned whatever OnActivate does.
        m_bActivatedFromNone = lParam == 0;
        OnActivate(UINT(wParam & 0xFFFF), (wParam & 0xFFFF) == WA_CLICKACTIVE);
        m_bActivatedFromNone = false;
        return handled;
    }
    default: break;
    }
    return CFrameWnd::OnWndMsg(message, wParam, lParam, pResult);
}

bool CBaseFrame::LeavesNormalPlacement(UINT nID) const
{
    // Windows uses the low four bits of a system command itself, so they are masked before the
    // comparison: 0xF032 still counts as SC_MAXIMIZE, 0xF030. A frame already iconic or zoomed has
    // no normal place to lose.
    const UINT command = nID & 0xFFF0;
    return (command == SC_MINIMIZE || command == SC_MAXIMIZE) && !IsIconic() && !IsZoomed();
}

void CBaseFrame::OnSysCommand(UINT nID, LPARAM lParam)
{
    // The stored placement is always the last normal one.
    if (LeavesNormalPlacement(nID) && !m_strSection.isEmpty() && !KindName().isEmpty())
        WriteWindowPos(Global().m_desktopFile, false);
    // Must follow the write: once the base class has minimised or maximised the frame,
    // WindowPosText gives nothing.
    CFrameWnd::OnSysCommand(nID, lParam);
}

// ----------------------------------------------------------------------------- commands

void CBaseFrame::ToggleSnapParent()
{
    m_bSnapParent = !m_bSnapParent;
    // A new parent starts with a group of its own, so it pulls no frames along until some snap to
    // it. Switched off, it drops to 0 and no longer moves the frames that were snapped to it.
    m_nSnapGroup = m_bSnapParent ? FindFreeSnapGroup() : 0;
    m_nSnapSide = 0;
}

void CBaseFrame::ToggleTopmost()
{
    m_bTopmost = !m_bTopmost;
    ApplyTopmost();
}

void CBaseFrame::ToggleLinkTarget()
{
    m_bLinkTarget = !m_bLinkTarget;
    // Only switching on reaches for other frames, to leave one target at a time; switching off
    // changes this frame alone.
    if (m_bLinkTarget)
        if (CWindowManager* manager = CWindowManager::Get()) manager->ClearOtherLinkTargets(this);
}

void CBaseFrame::ToggleFocusWindow()
{
    m_bFocusWindow = !m_bFocusWindow;
    // Switching on also hands this frame to the manager as the focus window; switching off changes
    // just the flag and the icon.
    if (m_bFocusWindow)
        if (CWindowManager* manager = CWindowManager::Get()) manager->SetFocusWindowFrame(nullptr, this);
    UpdateIcon();
}

void CBaseFrame::ToggleTitleBar()
{
    // The style decides the direction, and m_bShowTitleBar is read back from it at the end. The
    // drawn caption is unhooked but kept, so it can be hooked again, and its colours are set after
    // each hooking, as in OnCreate.
    if (GetStyle() & WS_CAPTION) {
        if (m_caption) m_caption->Hook(nullptr);
        ModifyStyle(WS_CAPTION, 0);
    } else {
        if (m_caption) {
            m_caption->Hook(this);
            RecolourCaption();
        }
        ModifyStyle(0, WS_CAPTION);
    }
    m_bShowTitleBar = (GetStyle() & WS_CAPTION) != 0;
}

void CBaseFrame::AddToGroup()
{
    // A frame's own m_askLinkGroup, if set, is asked in place of the shared dialog. A refusal or a
    // number outside 0 to 999 changes nothing; the range is the one ReadSharedKeys accepts, so a
    // chosen group survives a save and a restore.
    int group = m_nLinkGroup;
    bool chosen = false;
    if (m_askLinkGroup)
        chosen = m_askLinkGroup(group);
    else if (SharedDialogs().askLinkGroup)
        chosen = SharedDialogs().askLinkGroup(*this, LinkGroupsText(), group);
    if (chosen && group >= 0 && group <= 999) SetLinkGroup(group);
}

QString CBaseFrame::LinkGroupsText()
{
    // Each group is named once, in rising order and followed by a space: frames in groups 5, 2, 5
    // and 0 give "2 5 ".
    QList<int> groups;
    const auto add = [&](const CBaseFrame* frame) {
        if (frame && frame->GetLinkGroup() > 0 && !groups.contains(frame->GetLinkGroup()))
            groups.append(frame->GetLinkGroup());
    };
    for (CBaseFrame* frame : Global().m_allFrames)
        add(frame);
    if (CWindowManager* manager = CWindowManager::Get()) add(manager->MainWindow());
    std::sort(groups.begin(), groups.end());
    QString text;
    for (int group : groups)
        text += QString::number(group) + QLatin1Char(' ');
    return text;
}

void CBaseFrame::MapBaseCommands()
{
    // The update handlers read the members when the menu asks for its state, so code that changes
    // a switch elsewhere need not tell the menu.
    MapCommand(ID_WINDOW_SNAP_PARENT, [this] { ToggleSnapParent(); });
    MapUpdateCommandUI(ID_WINDOW_SNAP_PARENT, [this](CCmdUI* ui) { ui->SetCheck(m_bSnapParent ? 1 : 0); });
    MapCommand(ID_WINDOW_TOPMOST, [this] { ToggleTopmost(); });
    MapUpdateCommandUI(ID_WINDOW_TOPMOST, [this](CCmdUI* ui) { ui->SetCheck(m_bTopmost ? 1 : 0); });
    MapCommand(ID_WINDOW_TABBED, [this] { ToggleTabStop(); });
    MapUpdateCommandUI(ID_WINDOW_TABBED, [this](CCmdUI* ui) { ui->SetCheck(m_bTabStop ? 1 : 0); });
    MapCommand(ID_WINDOW_LINK_TARGET, [this] { ToggleLinkTarget(); });
    MapUpdateCommandUI(ID_WINDOW_LINK_TARGET, [this](CCmdUI* ui) { ui->SetCheck(m_bLinkTarget ? 1 : 0); });
    MapCommand(ID_WINDOW_FOCUS, [this] { ToggleFocusWindow(); });
    MapUpdateCommandUI(ID_WINDOW_FOCUS, [this](CCmdUI* ui) { ui->SetCheck(m_bFocusWindow ? 1 : 0); });
    MapCommand(ID_WINDOW_LINK_STOP, [] { CancelLinkWindows(); });
    MapUpdateCommandUI(ID_WINDOW_LINK_STOP, [](CCmdUI* ui) {
        CWindowManager* manager = CWindowManager::Get();
        ui->Enable(manager && manager->IsLinkWindowsOn());
    });
    MapUpdateCommandUI(ID_WINDOW_LINK_START, [](CCmdUI* ui) {
        CWindowManager* manager = CWindowManager::Get();
        ui->Enable(!manager || !manager->IsLinkWindowsOn());
    });
    MapCommand(ID_WINDOW_LINK_ADD, [this] { AddToGroup(); });
    MapCommand(ID_WINDOW_LINK_REMOVE, [this] { SetLinkGroup(0); });
    MapUpdateCommandUI(ID_WINDOW_LINK_REMOVE, [this](CCmdUI* ui) { ui->Enable(m_nLinkGroup > 0); });
    MapCommand(ID_RESTORE_ALL, [this] {
        if (CWindowManager* manager = CWindowManager::Get()) manager->RestoreAll(this);
    });
    MapCommand(ID_MINIMIZE_ALL, [] {
        if (CWindowManager* manager = CWindowManager::Get()) manager->MinimizeAll();
    });
    // The status bar of a window that named it (SetMailPane) shows and hides by its menu entry.
    MapCommand(ID_VIEW_STATUS_BAR, [this] {
        if (!m_pMailBar) return;
        // Taken from the bar as it stands, so the command flips what the user sees even if the
        // switch says otherwise.
        m_bShowStatusBar = !StatusBarShown();
        ShowControlBar(m_pMailBar, m_bShowStatusBar);
    });
    MapUpdateCommandUI(ID_VIEW_STATUS_BAR, [this](CCmdUI* ui) {
        ui->Enable(m_pMailBar != nullptr);
        ui->SetCheck(StatusBarShown() ? 1 : 0);
    });
    MapCommand(ID_WINDOW_TITLE_BAR, [this] { ToggleTitleBar(); });
    MapUpdateCommandUI(ID_WINDOW_TITLE_BAR, [this](CCmdUI* ui) { ui->SetCheck((GetStyle() & WS_CAPTION) ? 1 : 0); });
    // Posted, not sent, so that this handler has returned before the frame it belongs to is
    // closed.
    MapCommand(ID_WINDOW_EXIT, [this] { PostMessage(WM_CLOSE); });
    // Exit All of a window's menus is the main window's (which maps it to its own exit).
    MapCommand(ID_APP_EXIT, [this] {
        CWindowManager* manager = CWindowManager::Get();
        // The test against this keeps the main window from posting the command to itself over and
        // over.
        if (CBaseFrame* main = manager ? manager->MainWindow() : nullptr; main && main != this)
            main->PostMessage(WM_COMMAND, ID_APP_EXIT, 0);
    });
    // The numbers are the SC_ values themselves, 61440 being 0xF000 and 61728 being 0xF120, so
    // menu entries with either form arrive here. Posted as WM_SYSCOMMAND they pass through
    // OnSysCommand, which stores the normal place before a minimise or maximise.
    static constexpr std::pair<UINT, WPARAM> sys[] = {{61440, SC_SIZE},     {61456, SC_MOVE},  {61472, SC_MINIMIZE},
                                                      {61488, SC_MAXIMIZE}, {61536, SC_CLOSE}, {61728, SC_RESTORE}};
    for (const auto& [id, command] : sys) {
        const WPARAM c = command;
        MapCommand(id, [this, c] { PostMessage(WM_SYSCOMMAND, c, 0); });
    }
    // The window menu's states.
    MapUpdateCommandUI(SC_RESTORE, [this](CCmdUI* ui) { ui->Enable(IsIconic() || IsZoomed()); });
    MapUpdateCommandUI(SC_MOVE, [this](CCmdUI* ui) { ui->Enable(!IsIconic() && !IsZoomed()); });
    MapUpdateCommandUI(SC_SIZE, [this](CCmdUI* ui) { ui->Enable(!IsIconic() && !IsZoomed()); });
    MapUpdateCommandUI(SC_MINIMIZE, [this](CCmdUI* ui) { ui->Enable(!IsIconic()); });
    MapUpdateCommandUI(SC_MAXIMIZE, [this](CCmdUI* ui) { ui->Enable(!IsZoomed()); });
}

void CBaseFrame::UpdateLinkCursor()
{
    QWidget* window = GetMainWindow();
    if (!window) return;
    CWindowManager* manager = CWindowManager::Get();
    // WA_SetCursor tells whether the window has a cursor of its own, so with linking off
    // unsetCursor runs only when there is one to take back.
    if (manager && manager->IsLinkWindowsOn()) {
        window->setCursor(Qt::PointingHandCursor);
        m_bLinkCursorShown = true;
    } else if (window->testAttribute(Qt::WA_SetCursor)) {
        window->unsetCursor();
        m_bLinkCursorShown = false;
    }
}

void CBaseFrame::EndLinkCursor()
{
    // The flag is read and cleared in one step: a second call does nothing, and a cursor set for
    // another reason stays.
    if (!std::exchange(m_bLinkCursorShown, false)) return;
    if (QWidget* window = GetMainWindow()) window->unsetCursor();
}

void CancelLinkWindows()
{
    if (CWindowManager* manager = CWindowManager::Get()) manager->StopLinkWindows();
    if (QWidget* w = QApplication::activeWindow()) w->unsetCursor();
}

// ----------------------------------------------------------------------- mail indicator

void CBaseFrame::SetMailPane(CStatusBar* bar, int pane)
{
    // The bar is not copied; later calls go through this pointer, so the bar has to live as long
    // as they can come.
    m_pMailBar = bar;
    m_nMailPane = pane;
}

bool CBaseFrame::OpenMessengerOnMailPane(LPARAM lParam)
{
    // False lets the double click go on to the base class. LOWORD and HIWORD are unsigned, so the
    // casts to short below bring negative coordinates back: 0xFFFF is -1, not 65535.
    if (!m_pMailBar || m_nMailPane < 0 || m_nMailPane >= m_pMailBar->GetCount()) return false;
    // the point as the bar handed it on, in the bar's own coordinates
    if (!m_pMailBar->GetItemRect(m_nMailPane).contains(QPoint(short(LOWORD(lParam)), short(HIWORD(lParam)))))
        return false;
    if (CWindowManager* manager = CWindowManager::Get())
        if (CBaseFrame* main = manager->MainWindow()) main->SendMessage(WM_COMMAND, ID_WND_MESSENGER, 0);
    return true;
}

bool CBaseFrame::StatusBarShown() const
{
    // Hidden by the switch, not by a window that is not shown yet or minimised.
    const QWidget* dock = m_pMailBar ? m_pMailBar->GetDockWidget() : nullptr;
    return dock && !dock->isHidden();
}

void CBaseFrame::UpdateMailIndicator(CStatusBar* bar)
{
    if (!bar || m_nMailPane < 0 || m_nMailPane >= bar->GetCount()) return;
    const int wanted = s_bNewMail ? 1 : 0;
    // The remembered state and the pane's own must both agree before the repaint is saved; a pane
    // reset by other code is set again even though m_nMailShown still matches.
    if (wanted == m_nMailShown && bar->GetPaneMail(m_nMailPane) == wanted) return;
    m_nMailShown = wanted;
    bar->SetPaneMail(m_nMailPane, wanted != 0);
    bar->UpdateWindow();
}

void CBaseFrame::FlashWindow(bool invert)
{
    // True flips the caption and false brings it back to normal: true, true, false give flashed,
    // normal, normal.
    m_bCaptionFlashed = invert && !m_bCaptionFlashed;
    if (m_caption && m_caption->IsHooked()) {
        m_caption->Flash(invert);
        return;
    }
    // Without a hooked caption the window system's alert stands in for the flash, and a call with
    // false has nothing to undo.
    if (QWidget* w = GetWidget(); w && invert) QApplication::alert(w->window(), 500);
}

bool CBaseFrame::CycleWindows(WPARAM key)
{
    CWindowManager* manager = CWindowManager::Get();
    if (!manager || !Keys::IsKeyDown(VK_CONTROL) ||
        (key != WPARAM(VK_TAB) && key != WPARAM(VK_LEFT) && key != WPARAM(VK_RIGHT)))
        return false;
    // With Ctrl held, Left and Shift+Tab go back, Right and Tab go forward; Shift makes no
    // difference to the arrows.
    if (key == WPARAM(VK_LEFT) || (key == WPARAM(VK_TAB) && Keys::IsKeyDown(VK_SHIFT)))
        manager->ActivatePreviousWindow(nullptr, this);
    else
        manager->ActivateNextWindow(nullptr, this, 0, false);
    return true;
}

bool CBaseFrame::TranslateWindowKeys(MSG* pMsg)
{
    // Bit 30 of lParam (0x40000000) is set when the key was down already, so holding Ctrl+Tab
    // moves one window on and not many. Cycling is tried before the hot keys and so wins over a
    // hot key on the same combination.
    if (pMsg->message == WM_KEYDOWN && !(pMsg->lParam & 0x40000000) && CycleWindows(pMsg->wParam)) return true;
    return TranslateHotKeys(pMsg);
}

bool CBaseFrame::TranslateHotKeys(MSG* pMsg, UINT lastMessage)
{
    // lastMessage is the upper end of the range, by which a caller can let WM_SYSKEYDOWN in for
    // keys with Alt. The test of bit 30 refuses repeats and also drops WM_KEYUP, where that bit is
    // always set.
    if (pMsg->message < WM_KEYDOWN || pMsg->message > lastMessage || (pMsg->lParam & 0x40000000)) return false;
    return TranslateHotKeyAccelerators(this, *pMsg);
}

bool CBaseFrame::TranslateHotKeyAccelerators(CWnd* target, const MSG& msg)
{
    const CAccelTemplate* accelerators = Global().GetHotKeyTable().GetAccelerators();
    // The translation takes a pointer to a message it may change, so it works on a copy and the
    // caller's message stays as it was.
    MSG copy = msg;
    return accelerators && CFrameWnd::TranslateAccelerator(target, *accelerators, &copy);
}

bool CBaseFrame::RouteHotKeyCommand(UINT id, const std::function<void(UINT row)>& run)
{
    // Row 0 means that the id belongs to no hot key row; run is then not called, and false lets
    // the caller treat the id as another command.
    const UINT row = Global().GetHotKeyTable().HotKeyRowCommand(id);
    if (row) run(row);
    return row != 0;
}

bool CBaseFrame::CancelLinkOnEscape(const MSG& msg)
{
    CWindowManager* manager = CWindowManager::Get();
    // Escape is taken only while linking is on; otherwise it keeps its usual meaning in the
    // window.
    if (msg.message != WM_KEYDOWN || msg.wParam != WPARAM(VK_ESCAPE) || !manager || !manager->IsLinkWindowsOn())
        return false;
    CancelLinkWindows();
    return true;
}

bool CBaseFrame::IsMessageWithin(const MSG& msg, CWnd* area)
{
    CWnd* target = CWnd::FromHandle(msg.hwnd);
    // isAncestorOf does not count a widget as its own ancestor, hence the separate test for the
    // area itself.
    return area && target && (target == area || area->GetWidget()->isAncestorOf(target->GetWidget()));
}

// ----------------------------------------------------------------------- right-click menu

void CBaseFrame::BuildRightClickMenu(CMenu& popup, const CRightClickMenu& menu) const
{
    popup.CreatePopupMenu();
    AppendRightClickMenu(popup, menu);
}

void CBaseFrame::TrackRightClickMenu(QPoint screen, const CRightClickMenu& menu)
{
    CMenu popup;
    BuildRightClickMenu(popup, menu);
    popup.TrackPopupMenu(TPM_LEFTBUTTON, screen.x(), screen.y(), this);
}

void CBaseFrame::TrackPopupKeepingTexts(CMenu& popup, QPoint screen)
{
    // The list is filled before the menu opens, one text per entry in menu order, and replaces
    // that of the menu before. Reading by position keeps entries without a command, such as
    // separators, in their places.
    m_lastContextMenu.clear();
    for (int i = 0; i < popup.GetMenuItemCount(); ++i)
        m_lastContextMenu << popup.GetMenuString(UINT(i), MF_BYPOSITION);
    popup.TrackPopupMenu(TPM_LEFTBUTTON, screen.x(), screen.y(), this);
}

void CBaseFrame::AppendRightClickMenu(CMenu& popup, const CRightClickMenu& menu) const
{
    // The texts are string ids by place: 0 and 1 name the two submenus of the menu bar, 2 the
    // system submenu, 3 to 7 its five commands in the order of the array below, 8 its close entry,
    // 9 the window's exit and 10 the program's. A new entry must keep this order.
    const auto& t = menu.texts;
    CMenu bar;
    if (bar.LoadMenu(menu.menuBar)) {
        for (int i = 0; i < 2; ++i) {
            if (CMenu* sub = bar.GetSubMenu(i)) popup.AppendMenu(MF_POPUP, UINT_PTR(sub), LoadResString(t[size_t(i)]));
            if (menu.barSeparators) popup.AppendMenu(MF_SEPARATOR);
        }
    }
    CMenu system;
    system.CreatePopupMenu();
    const WPARAM commands[] = {SC_RESTORE, SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE};
    for (size_t i = 0; i < 5; ++i)
        system.AppendMenu(MF_STRING, commands[i], LoadResString(t[3 + i]));
    system.AppendMenu(MF_SEPARATOR);
    system.AppendMenu(MF_STRING, SC_CLOSE, LoadResString(t[8]));
    const bool iconic = IsIconic(), zoomed = IsZoomed();
    auto gray = [&system](WPARAM command, bool off) {
        if (off) system.EnableMenuItem(UINT(command), MF_GRAYED);
    };
    // The conditions mirror the update handlers in MapBaseCommands, with fixedSize also ruling out
    // sizing and maximising: a maximised frame can be restored and minimised but not moved, sized
    // or maximised.
    gray(SC_RESTORE, !iconic && !zoomed);
    gray(SC_MOVE, iconic || zoomed);
    gray(SC_SIZE, menu.fixedSize || iconic || zoomed);
    gray(SC_MINIMIZE, iconic);
    gray(SC_MAXIMIZE, menu.fixedSize || zoomed);
    popup.AppendMenu(MF_POPUP, UINT_PTR(&system), LoadResString(t[2]));
    popup.AppendMenu(MF_SEPARATOR);
    popup.AppendMenu(MF_STRING, menu.exitCommand, LoadResString(t[9]));
    popup.AppendMenu(MF_STRING, ID_APP_EXIT, LoadResString(t[10]));
}
