/*
 * Runs an options chain window: it stacks the chain above the spread monitor, keeps the underlying
 * and its options subscribed, and hands quotes, positions and account changes to both panes. A
 * change of symbol goes through LoadUnderlying, which drops the old subscription while the option
 * rows still exist, clears the chain and then requests the new symbol. Incoming messages set
 * flags, and the 250 ms tick turns these into repaints, filtering and unsubscribing. Settings live
 * in an ini section per window, with one more section holding the defaults of new windows.
 */
#include "windows/options/chain/OptionsChainFrame.h"

#include <QMainWindow>

#include "app/frames/AccountRegistration.h"
#include "app/frames/WindowManager.h"
#include "app/settings/SettingsStore.h"
#include "core/cache/BaseCache.h"
#include "core/cache/QuoteInfo.h"
#include "core/global/HotKeyTable.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/SettingsFiles.h"
#include "core/global/SharedObjects.h"
#include "core/global/StationRights.h"
#include "core/trading/SwRow.h"
#include "platform/IniFile.h"
#include "platform/MessageIds.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platform/VirtualKeys.h"
#include "platformgui/Menu.h"
#include "platformgui/Splitter.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/admin/AcctMaintMsgs.h"
#include "protocol/accounts/PositionMsgs.h"
#include "protocol/framework/MsgTypes.h"
#include "protocol/framework/ServerObjects.h"
#include "protocol/session/SessionMsgs.h"
#include "windows/options/chain/OcCells.h"
#include "windows/options/chain/OcSpreadLink.h"
#include "windows/options/chain/OptionsChainIds.h"
#include "windows/options/chain/OptionsChainView.h"
#include "windows/options/spreadmonitor/OcSpreadView.h"

using namespace OptionsChainIds;

namespace {

// Section 0 holds the defaults and belongs to no saved instance's list of spreads or tabs; on
// saving, window 1 also writes its settings there.
const QString kOcDefaults = QStringLiteral("OptionsChain-0");
const QString kOcFirst = QStringLiteral("OptionsChain-1");
constexpr int kOcChainPaneId = 0xE900;
constexpr int kOcSpreadPaneId = 0xE900 + 16;

QString OcFile()
{
    return SettingsFiles().m_desktopFile;
}

// "%d %d" (width height): the height, or def when the text does not parse.
int OcPaneHeight(const QString& text, int def)
{
    const QStringList parts = text.left(80).simplified().split(u' ');
    bool ok = false;
    // "366 320" gives 320; the width is not used. A text with a single number, or none, falls back
    // to def.
    const int h = parts.size() >= 2 ? parts[1].toInt(&ok) : 0;
    // Zero is a valid height: it is how a hidden spread monitor is saved.
    return ok && h >= 0 ? h : def;
}

} // namespace

COptionsChainFrame::COptionsChainFrame()
{
    m_nWindowType = WindowType;
    m_nTimerFlags = Tick1s;
    // Noted in the constructor, since OnCreate uses it to decide whether a window opened from the
    // defaults has to be moved aside.
    m_firstWindow = OrderEntryWindowOps().CountWindowsOfType(WindowType) == 0;
    MapCommands();
}

COptionsChainFrame::~COptionsChainFrame()
{
    // The panes may still hear a message while the window's widgets go.
    m_pSpreads = nullptr;
}

bool COptionsChainFrame::KeepsOptionQuotes()
{
    // With this right, the options of a chain that is left stay subscribed: both places that would
    // send their unsubscribe request check it first.
    return (StationRights().m_stationCfg.m_features[2] & 0x20000) != 0;
}

QString COptionsChainFrame::LoadedSymbol() const
{
    // Empty means that no underlying is loaded; the loading and restoring code below relies on
    // that.
    return m_pChainView ? m_pChainView->UnderlyingRow()->m_strSymbol : QString();
}

void COptionsChainFrame::ApplySpreadColours()
{
    if (auto* spreads = dynamic_cast<COcSpreadView*>(m_pSpreadPane); spreads && m_pChainView)
        spreads->ApplyColours(m_pChainView->Settings().gridLines);
}

int COptionsChainFrame::OnCreate()
{
    // Any pane that cannot be created ends the creation with -1, so the code after this point can
    // count on both panes.
    if (CBaseFrame::OnCreate() == -1) return -1;
    const QString file = OcFile();
    ReadControlBars(file, 80);
    ApplyTitleSwitch();
    m_splitter = new CSplitterWnd;
    m_splitter->SetAutoDelete(true);
    if (!m_splitter->CreateStatic(this, 2, 1)) return -1;
    SetClient(m_splitter);
    m_pChainView = new COptionsChainView(*this);
    if (!m_pChainView->CreatePane(m_splitter, kOcChainPaneId)) return -1;
    auto* spreads = new COcSpreadView(this);
    spreads->SetAutoDelete(true);
    m_pSpreadPane = spreads;
    if (!spreads->CreatePane(m_splitter, kOcSpreadPaneId)) return -1;
    // The link keeps references to both panes, so it can only be made once both exist. The frame
    // owns it, and m_pSpreads is a plain pointer to it that is tested for null before each message
    // is passed on.
    m_spreadLink = std::make_unique<COcSpreadLink>(*m_pChainView, *spreads);
    m_pSpreads = m_spreadLink.get();
    // The list is read whole, however long.
    spreads->LoadSpreadSettings(Ini::ReadString(m_strSection, QStringLiteral("SpreadList"), QString(), file));
    spreads->SetColumnWidths(Ini::ReadString(m_strSection, QStringLiteral("SpreadWidths"), QString(), file),
                             Ini::ReadString(m_strSection, QStringLiteral("LegWidths"), QString(), file));
    SetActiveView(m_pChainView);
    m_pChainView->OnInitialUpdate();
    // Without a saved size the chain asks for 1000 and the monitor for 0, so a new window opens
    // with the monitor hidden.
    m_splitter->SetRowInfo(0, OcPaneHeight(Ini::ReadString(m_strSection, QStringLiteral("ChainSize"), {}, file), 1000),
                           10);
    m_splitter->SetRowInfo(1, OcPaneHeight(Ini::ReadString(m_strSection, QStringLiteral("SpreadSize"), {}, file), 0),
                           0);
    ApplyMenuBarSwitch(IdrChainMenu);
    PlaceFromSection(QSize(366, 540));
    // A window opened from the defaults would cover an earlier one at the same saved place, so
    // unless it is the first it goes 24 pixels right and down of the main window's corner.
    if (IsTemplateSection() && !m_firstWindow) MoveTopLeft(GetMainWindow()->pos() + QPoint(24, 24));
    m_splitter->RecalcLayout();
    m_pChainView->LoadSettings(true);
    // The defaults section is left out here just as SaveSections leaves it out when it writes the
    // common keys.
    if (m_bRestoring && !IsTemplateSection()) ReadCommonKeys(file);
    return 0;
}

void COptionsChainFrame::MapCommands()
{
    MapMenuBarCommand(IdcChainMenuBar, IdrChainMenu);
    MapCommand(IdcChainTabRemove, [this] {
        // The tab is the one stored when the tab menu was last opened; RemoveTab checks its range,
        // so an old index past the end does nothing.
        if (m_pChainView) m_pChainView->RemoveTab(m_pChainView->m_nMenuTab);
    });
    MapCommand(IdcChainTabRemoveAll, [this] {
        if (m_pChainView) m_pChainView->RemoveAllTabs();
    });
    MapCommand(ID_WINDOW_LINK_START, [this] { StartLinkWindowsFromChain(); });
}

QString COptionsChainFrame::LinkSymbol() const
{
    // The symbol comes from the quote and not from the text typed, so before the first quote there
    // is none to offer.
    const CQuoteInfo* quote = m_pChainView ? m_pChainView->UnderlyingRow()->m_pQuote : nullptr;
    if (!quote) return {};
    QString copy = quote->m_Symbol, root, shareClass;
    // SplitShareClass is given the dotted form: ABC@B is split as ABC.B. Only the first character
    // of the class goes into the joined symbol.
    copy.replace(QLatin1Char('@'), QLatin1Char('.'));
    COrderEntryWindowOps::SplitShareClass(copy, root, shareClass);
    return COrderEntryWindowOps::JoinShareClass(root, shareClass.isEmpty() ? QChar() : shareClass.at(0), false);
}

void COptionsChainFrame::StartLinkWindowsFromChain()
{
    // A mode already running ends first; the window joins the group it forms.
    if (StartLinkWindowsHere(LinkSymbol(), QString(), LinkStarter::Joins)) UpdateLinkCursor();
}

void COptionsChainFrame::OnActivate(UINT state, bool byMouse)
{
    CBaseFrame::OnActivate(state, byMouse);
    if (state == 0 || !m_pChainView) return; // 0: deactivated
    CWindowManager* manager = CWindowManager::Get();
    // While windows are being linked, activating this one puts it into the group being formed.
    if (manager && manager->IsLinkWindowsOn()) {
        SetLinkGroup(manager->LinkWindowsGroup());
        const QString first = manager->LinkText1();
        // An option symbol, known by its ".O", cannot head a chain, so the second text is taken in
        // its place.
        const QString text = first.contains(QLatin1String(".O")) ? manager->LinkText2() : first;
        // A group offered without a symbol keeps the chain shown.
        if (!text.trimmed().isEmpty()) {
            m_pChainView->SymbolBox().SetWindowText(text);
            // Not broadcast: the symbol came from the group, and sending it back would only make
            // it go round.
            LoadUnderlying(text, false, false);
        }
    }
    m_pChainView->ChainGrid().Repaint();
}

void COptionsChainFrame::OnSysCommand(UINT nID, LPARAM lParam)
{
    // The chain's own placement keys (and the pane sizes) before it leaves its normal placement.
    if (LeavesNormalPlacement(nID)) SaveWindowPos();
    CBaseFrame::OnSysCommand(nID, lParam);
}

bool COptionsChainFrame::IsSpreadPaneVisible() const
{
    // The height of the splitter's second row is the only record of whether the monitor is shown,
    // so there is no separate flag to keep in step. Without a splitter it counts as hidden.
    int cur = 0, min = 0;
    if (m_splitter) m_splitter->GetRowInfo(1, cur, min);
    return cur > 0;
}

void COptionsChainFrame::ToggleSpreadPane()
{
    if (!m_splitter || !m_pChainView) return;
    const int h = m_pChainView->GetClientRect().height();
    const bool shown = IsSpreadPaneVisible();
    // Showing the monitor on a chain 500 high leaves 300 to the chain and gives 200 to the
    // monitor. At 150 the chain is held at its minimum of 10 and the monitor gets 140. Hiding asks
    // for far more than the window has, so the chain takes all of it.
    m_splitter->SetRowInfo(0, shown ? 99999 : std::max(10, h - 200), 10);
    // A monitor hidden since the window opened has no height of its own to come back to.
    m_splitter->SetRowInfo(1, shown ? 0 : std::min(200, std::max(10, h - 10)), 0);
    m_splitter->RecalcLayout();
}

void COptionsChainFrame::InitFrame()
{
    SetFrameTitle(LoadResString(IdsChainTitle));
    RegisterSubscriptions();
    RegisterPositions(true);
    if (m_splitter) m_splitter->RecalcLayout();
    // Letters typed into a new window go into its symbol box.
    if (m_pChainView && m_pChainView->SymbolBox().IsCreated()) m_pChainView->SymbolBox().SetFocus();
}

void COptionsChainFrame::RegisterSubscriptions()
{
    if (!m_pChainView) return;
    const QString symbol = LoadedSymbol();
    // A window that has already had a quote reply reloads its symbol by force, because
    // LoadUnderlying would otherwise see the same symbol and do nothing. A window without one
    // reads its symbol from its section.
    if (m_bSubscribed && !symbol.isEmpty())
        LoadUnderlying(symbol, true, false);
    else
        RestoreSymbol();
}

void COptionsChainFrame::RestoreSymbol()
{
    // A symbol loaded by other means in the meantime is not replaced by the saved one, and a
    // window opened from the defaults starts empty.
    if (!m_pChainView || !LoadedSymbol().isEmpty() || IsTemplateSection()) return;
    const QString symbol = Ini::ReadString(m_strSection, QStringLiteral("Symbol"), QString(), OcFile()).left(255);
    if (symbol.isEmpty()) return;
    m_pChainView->SymbolBox().SetWindowText(symbol);
    LoadUnderlying(symbol, false, false);
}

// ---------------------------------------------------------------- the underlying

void COptionsChainFrame::LoadUnderlying(const QString& text, bool force, bool broadcast)
{
    if (!m_pChainView) return;
    // An empty text means the symbol box is to be read. Trimming and capitals come before the
    // comparison, so " abc" counts as the ABC already shown.
    QString symbol = (text.isEmpty() ? m_pChainView->SymbolBox().GetWindowText() : text).trimmed().toUpper();
    if (symbol.isEmpty()) return;
    if (!force && symbol == LoadedSymbol()) return;
    // The order matters: unsubscribing walks the option rows, so it has to come before ClearChain,
    // and the new symbol is requested only when the old rows are gone.
    SubscribeUnderlying(LoadedSymbol(), false);
    m_pChainView->ShowSymbol(symbol);
    m_pChainView->ClearChain();
    SubscribeUnderlying(symbol, true);
    // Only a change made in this window is broadcast; symbols received from the link group are
    // loaded with broadcast off.
    if (broadcast && GetLinkGroup() > 0)
        if (CWindowManager* manager = CWindowManager::Get())
            manager->BroadcastLinkedSymbol(symbol, QString(), GetLinkGroup(), nullptr, this);
}

void COptionsChainFrame::SubscribeUnderlying(const QString& text, bool on)
{
    // Copied before anything else, since text can be a reference to the underlying row's own
    // symbol, and that row is cleared below.
    const QString symbol = text.trimmed();
    if (symbol.isEmpty() || !m_pChainView) return;
    QString root, shareClass;
    COrderEntryWindowOps::SplitShareClass(symbol, root, shareClass);
    // A symbol without a share class is requested with "*" in its place.
    if (shareClass.isEmpty()) shareClass = QStringLiteral("*");
    CSwRow& row = *m_pChainView->UnderlyingRow();
    if (on) {
        row.Clear();
        row.m_strSymbol = symbol;
    } else {
        // The options go before the underlying, while the grid still holds their rows.
        RequestOptionQuotes(QString(), false);
        row.Clear();
        // The spread monitor shares this window's subscription, so an underlying that one of its
        // spreads still uses stays subscribed although the chain has let it go.
        if (SpreadMonitorUses(root)) return;
    }
    CQuoteRqstMsg request;
    request.m_Level = 1;
    // One request serves both ways: the flag says whether it subscribes or unsubscribes, and a
    // snapshot is asked for only when subscribing.
    request.m_Registering = on;
    request.m_SnapQuote = on;
    request.m_FundamentalData = 17;
    request.AddSymbol(root, shareClass);
    // Before the request: a quote the cache holds is answered at once, and its reply names the window.
    SetFrameTitle(LoadResString(IdsChainTitle));
    if (CWindowManager* manager = CWindowManager::Get()) manager->SendQuoteRequest(request, this, true, true);
}

void COptionsChainFrame::RequestOptionQuotes(const QString& text, bool listRequest)
{
    CWindowManager* manager = CWindowManager::Get();
    // Two jobs share this method: with listRequest it asks for the options of the symbol in text,
    // without it text is ignored and the options in the grid are unsubscribed.
    if (listRequest) {
        const QString symbol = text.trimmed();
        if (symbol.isEmpty() || !manager) return;
        CQuoteRqstMsg request;
        request.m_Level = 1;
        request.m_SnapQuote = true;
        request.m_Instrument = 'O';
        request.m_Registration = 2;
        request.m_SpecialInst = 2;
        request.AddSymbol(symbol, QStringLiteral("$"));
        manager->SendQuoteRequest(request, this, false, true);
        return;
    }
    if (!m_pChainView) return;
    CQuoteRqstMsg request;
    request.m_Level = 1;
    CGridCtrl& grid = m_pChainView->ChainGrid();
    for (int row = 1; row < grid.GetRowCount(); ++row) {
        const COcCpDescCell* cell = m_pChainView->DescCell(row);
        // Header rows carry no options, so they are passed over.
        if (!cell || cell->m_bHeader) continue;
        for (CSwRow* side : {cell->m_pCall, cell->m_pPut})
            if (side && side->m_pQuote) {
                // The quote pointer is dropped even when nothing will be sent, so the rows take no
                // part in later updates through an old quote. It also keeps a second pass from
                // unsubscribing the same option again.
                side->m_pQuote = nullptr;
                m_pChainView->AddUnsubscribe(request, side);
            }
    }
    if (!request.m_Sym.isEmpty() && !KeepsOptionQuotes() && manager) manager->SendQuoteRequest(request, this);
}

void COptionsChainFrame::SendOptionUnsubscribe()
{
    // Options to be dropped are collected in m_msgOptionUnsubscribe and leave in a single request.
    // The reset after sending keeps the next call from repeating them.
    if (KeepsOptionQuotes() || m_msgOptionUnsubscribe.m_Sym.isEmpty()) return;
    m_msgOptionUnsubscribe.m_Object = ServerObjects::Quotes();
    if (CWindowManager* manager = CWindowManager::Get()) manager->SendQuoteRequest(m_msgOptionUnsubscribe, this);
    m_msgOptionUnsubscribe.Reset();
}

void COptionsChainFrame::RegisterPositions(bool registering)
{
    // Managers are not registered for positions, and OnServerMessage accordingly keeps position
    // messages from their chain.
    if (StationRights().m_cmdInfo.m_bMgr) return;
    RegisterForAccounts(*this, {int(MsgTypes::PositionMsg)}, registering);
}

void COptionsChainFrame::UpdateTitle()
{
    if (!m_pChainView) return;
    const CSwRow* row = m_pChainView->UnderlyingRow();
    // Until the quote is there the plain window title stays, as SubscribeUnderlying has set it.
    if (!row->m_pQuote) return;
    const CSettingsStore* store = OrderEntryWindowOps().GetSettingsStore();
    const QString symbol = row->m_strSymbol;
    QString description = row->m_pQuote->m_description;
    if (description.isEmpty()) description = row->m_pQuote->m_CompanyName;
    // With the symbol on the left the title reads "[ABC] Name", otherwise "Name [ABC]". The
    // company name stands in for an empty description.
    SetFrameTitle(store && store->m_SymOnLeft ? u'[' + symbol + QStringLiteral("] ") + description
                                              : description + QStringLiteral(" [") + symbol + u']');
}

// ---------------------------------------------------------------- server traffic and ticks

void COptionsChainFrame::OnServerMessage(CBaseMsg& msg, void*)
{
    if (!m_pChainView) return;
    // Repainting at each message would be costly in a busy market; the flag lets OnTick250ms
    // repaint the underlying once for all that came in between.
    m_bRedrawUnderlying = true;
    switch (msg.GetType()) {
    case MsgTypes::QuoteMsg:
        if (const auto* quote = dynamic_cast<const CQuoteMsg*>(&msg)) {
            m_pChainView->OnQuoteUpdate(*quote);
            if (m_pSpreads) m_pSpreads->OnLegQuoteUpdate(*quote);
        }
        break;
    case MsgTypes::PositionMsg:
        if (const auto* position = dynamic_cast<const CPositionMsg*>(&msg)) {
            if (!StationRights().m_cmdInfo.m_bMgr) m_pChainView->OnPositionMsg(*position);
            // The monitor hears of the position for managers too; only the chain's own position
            // update is held back from them.
            if (m_pSpreads) m_pSpreads->RefreshAccountSpreads(position->m_Acct);
        }
        break;
    case MsgTypes::AcctUpdateMsg:
        if (const auto* account = dynamic_cast<const CAcctMaintRqstMsg*>(&msg); account && m_pSpreads)
            m_pSpreads->RefreshAccountSpreads(account->m_Acct);
        break;
    default: break;
    }
}

void COptionsChainFrame::OnRequestReply(CBaseMsg& msg)
{
    if (!m_pChainView || msg.GetType() != MsgTypes::QuoteRplyMsg) return;
    auto* reply = dynamic_cast<CQuoteRplyMsg*>(&msg);
    if (!reply) return;
    // From the first quote reply on, RegisterSubscriptions treats the window as subscribed and
    // reloads its symbol instead of restoring the saved one.
    m_bSubscribed = true;
    // The chain takes the reply before the monitor does. Both get the same object, and neither
    // parameter is const.
    m_pChainView->OnQuoteReply(*reply);
    if (m_pSpreads) m_pSpreads->OnLegQuoteReply(*reply);
    m_bRedrawUnderlying = true;
}

void COptionsChainFrame::OnTick250ms()
{
    if (!m_pChainView) return;
    if (m_bRedrawUnderlying) {
        m_pChainView->UnderlyingGrid().Repaint();
        m_bRedrawUnderlying = false;
    }
    if (m_bCheckZeroBids) {
        // The filter runs before the unsubscribe request is sent, so options collected up to then
        // go out in this same tick.
        m_pChainView->ApplyZeroBidFilter();
        SendOptionUnsubscribe();
        m_bCheckZeroBids = false;
    }
    m_pChainView->RedrawDirtyRows();
    if (m_pSpreads) m_pSpreads->RefreshDirtySpreads();
}

void COptionsChainFrame::OnTick1s()
{
    if (m_pChainView) m_pChainView->TickHighlights();
}

void COptionsChainFrame::OnCacheRefresh5s()
{
    if (m_pChainView) m_pChainView->ChainGrid().Repaint();
}

void COptionsChainFrame::OnPositionTotalsUpdated()
{
    if (m_pChainView) m_pChainView->RefreshPositions();
}

void COptionsChainFrame::OnAccountListReset()
{
    if (m_pChainView) m_pChainView->ForgetPositions();
}

void COptionsChainFrame::OnAccountListComplete()
{
    if (!m_pChainView) return;
    // The list of accounts is complete only now, so the box is filled here and the positions are
    // registered for the accounts it names.
    m_pChainView->FillAccountCombo();
    RegisterPositions(true);
}

void COptionsChainFrame::OnLinkedSymbol(const QString& symbol, const QString& text, int group, const CLinkQuote&)
{
    // Unlinked windows have a group below 1, and the second test keeps two of them from hearing
    // each other.
    if (!m_pChainView || group != GetLinkGroup() || group < 1) return;
    // A linked option arrives with its underlying in text, as OnSetLinkSymbol sends it; a stock
    // arrives as symbol itself.
    const QString underlying = symbol.contains(QLatin1String(".O")) ? text : symbol;
    if (underlying.isEmpty() || underlying == LoadedSymbol()) return;
    m_pChainView->SymbolBox().SetWindowText(underlying);
    LoadUnderlying(underlying, false, false);
}

void COptionsChainFrame::OnOrderSettingsChanged(int, const QString&)
{
    // The chain rereads its settings first; the title follows last, because the side on which the
    // symbol stands is a setting as well.
    if (m_pChainView) m_pChainView->LoadSettings(false);
    if (m_pSpreads) m_pSpreads->RefreshDestinationLists();
    UpdateTitle();
}

// ---------------------------------------------------------------- keys

bool COptionsChainFrame::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // A send key does here what its key does.
    const UINT id = GlobalHotKeyTable().HotKeyRowCommand(LOWORD(wParam));
    // An id of 0 means the command is no hot key, and the base class handles it.
    if (!m_pChainView || id == 0) return CBaseFrame::OnCommand(wParam, lParam);
    m_pChainView->OnHotKey(id);
    return true;
}

bool COptionsChainFrame::PreTranslateMessage(MSG* pMsg)
{
    // Escape ends the linking of windows before the chain sees the key; outside that mode it goes
    // on like any other key.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE) {
        CWindowManager* manager = CWindowManager::Get();
        if (manager && manager->IsLinkWindowsOn()) {
            CancelLinkWindows();
            return true;
        }
    }
    if (pMsg->message == WM_MOUSEMOVE) UpdateLinkCursor();
    // The chain gets the message first, then the window's shortcuts, then the base class; the
    // first to take it ends the walk.
    if (m_pChainView && m_pChainView->PreTranslateMessage(pMsg)) return true;
    if (TranslateWindowKeys(pMsg)) return true;
    return CBaseFrame::PreTranslateMessage(pMsg);
}

// ---------------------------------------------------------------- saving

void COptionsChainFrame::SaveWindowPos() const
{
    const QString pos = WindowPosText();
    // An empty text means there is no placement worth saving, and the pane sizes are left as they
    // were too.
    if (pos.isEmpty()) return;
    const QString file = OcFile();
    // Each key is written to the defaults as well, so the next new window opens with the size and
    // panes of the window saved last.
    auto both = [&](const QString& key, const QString& value) {
        Ini::WriteString(m_strSection, key, value, file);
        Ini::WriteString(kOcDefaults, key, value, file);
    };
    both(QStringLiteral("WindowPos"), pos);
    if (m_pChainView) {
        const QRect r = m_pChainView->GetClientRect();
        both(QStringLiteral("ChainSize"), QStringLiteral("%1 %2").arg(r.width()).arg(r.height()));
    }
    if (m_pSpreadPane) {
        const QRect r = m_pSpreadPane->GetClientRect();
        // A hidden monitor is saved with height 0, which OnCreate reads back as hidden.
        both(QStringLiteral("SpreadSize"),
             QStringLiteral("%1 %2").arg(r.width()).arg(IsSpreadPaneVisible() ? r.height() : 0));
    }
}

void COptionsChainFrame::SaveSections(int)
{
    if (!m_pChainView) return;
    const QString file = OcFile();
    // The batch lives until the end of the method and covers the writes of both sections.
    Ini::Batch batch(file);
    auto save = [&](const QString& section) {
        const bool caption = (GetStyle() & WS_CAPTION) != 0;
        Ini::WriteString(section, QStringLiteral("ControlBars"),
                         QStringLiteral("%1,%2,0,0").arg(caption ? 1 : 0).arg(GetMenu() ? 1 : 0), file);
        // The test looks for "-0", so OptionsChain-10 counts as an ordinary window. The section is
        // swapped for the call because WriteCommonKeys takes no section of its own; it has to be
        // put back afterwards.
        if (!section.contains(QStringLiteral("-0"))) {
            const QString own = m_strSection;
            m_strSection = section;
            WriteCommonKeys(file);
            m_strSection = own;
        }
        m_pChainView->SaveSettings(section);
        if (auto* spreads = dynamic_cast<COcSpreadView*>(m_pSpreadPane)) {
            // The defaults of a new window hold no spreads: those are this window's.
            Ini::WriteString(section, QStringLiteral("SpreadList"),
                             section.contains(QStringLiteral("-0")) ? QString() : spreads->SaveSpreadSettings(), file);
            Ini::WriteString(section, QStringLiteral("SpreadWidths"), spreads->SpreadColumnWidths(), file);
            // Empty widths are not written, so those saved earlier are kept.
            if (const QString legs = spreads->LegColumnWidths(); !legs.isEmpty())
                Ini::WriteString(section, QStringLiteral("LegWidths"), legs, file);
        }
    };
    save(m_strSection);
    if (m_strSection == kOcFirst) save(kOcDefaults);
    // A minimized or maximized window has no normal sizes to save; OnSysCommand has written them
    // before it got there.
    if (!IsIconic() && !IsZoomed()) SaveWindowPos();
}

void COptionsChainFrame::SaveState(int instance)
{
    // The section follows the instance number of this save, so a window may change its section
    // from one layout to the next.
    m_strSection = QStringLiteral("OptionsChain-%1").arg(instance);
    SaveSections(instance);
}

void COptionsChainFrame::OnClose()
{
    // When the layout is being saved the defaults are left alone, and the subscriptions are not
    // ended here.
    if (m_bSavingForLayout) return;
    if (SavesDefaultsOnClose() && m_pChainView) {
        const QString file = OcFile();
        Ini::Batch batch(file);
        m_pChainView->SaveSettings(kOcDefaults);
        if (!IsIconic() && !IsZoomed()) SaveWindowPos();
    }
    // Both need the panes and the loaded symbol, so they come before the base class closes the
    // window.
    RegisterPositions(false);
    SubscribeUnderlying(LoadedSymbol(), false);
    CBaseFrame::OnClose();
}
