/*
 * Runs the window around one futures ladder: it chooses the contract, subscribes to its quotes and
 * hands server messages, keys and commands to the view, which does the drawing and the orders.
 * OnCreate makes the view, TakeOpenValues stores what the opener asked for, and InitFrame applies
 * it and starts the subscriptions, so they must run in that order. LoadSymbol is the route for
 * changing the contract; it leaves m_strSymbol empty when the text is no futures contract.
 * Incoming data mostly sets changed flags, which OnTick250ms turns into at most one repaint per
 * tick.
 */
#include "windows/futures/DomeFrame.h"

#include <QMainWindow>
#include <functional>
#include <utility>

#include "app/frames/AccountRegistration.h"
#include "app/frames/WindowManager.h"
#include "app/settings/SettingsStore.h"
#include "controls/ComboTree.h"
#include "controls/OrderWindowFeeds.h"
#include "core/cache/BaseCache.h"
#include "core/cache/WindowHost.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/HotKeyTable.h"
#include "core/global/SettingsFiles.h"
#include "core/global/SharedObjects.h"
#include "platform/ResFormat.h"
#include "platform/Resources.h"
#include "protocol/session/LogMsgs.h"
#include "protocol/transport/DataSocket.h"
#include "platform/IniFile.h"
#include "platform/KeyState.h"
#include "platform/VirtualKeys.h"
#include "platformgui/Menu.h"
#include "platformgui/MessageBox.h"
#include "platformgui/Sound.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/accounts/PositionMsgs.h"
#include "protocol/framework/MsgTypes.h"
#include "protocol/marketdata/BookMsgs.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/orders/TradeUpdateMsgs.h"
#include "protocol/session/SessionMsgs.h"
#include "windows/futures/DomeView.h"
#include "platform/ResourceIds.h"
#include "windows/futures/DomeBookIds.h"
#include "windows/futures/DomeWindowIds.h"

using namespace DomeWindowIds;

namespace {
QString DomeFrameDesktop()
{
    return SettingsFiles().m_desktopFile;
}

// The futures contracts the quote servers listed; without a list, the shape of one ("ESZ6").
bool DomeIsFuturesSymbol(const QString& symbol)
{
    const auto& years = GlobalCache().m_futuresYears;
    // Once the cache holds a list, that list alone decides. The test of the shape below serves
    // only while it is empty: "ESZ6" has 'Z' at position 2 and a digit at position 3, so it
    // passes.
    if (!years.empty()) return years.find(symbol) != years.end();
    const qsizetype n = symbol.size();
    return n > 2 && QStringLiteral("FGHJKMNQUVXZ").contains(symbol.at(n - 2)) && symbol.at(n - 1).isDigit();
}
} // namespace

CDomeFrame::CDomeFrame()
{
    m_nWindowType = WindowType;
    // Taken once, at construction; PlaceWindow uses it later to decide whether a saved place may
    // be reused.
    m_bOnlyLadderWindow = OrderEntryWindowOps().CountWindowsOfType(WindowType) == 0;
    MapCommand(CmdDomeMenuBar, [this] { ToggleMenuBar(); });
    MapUpdateCommandUI(CmdDomeMenuBar, [this](CCmdUI* ui) { ui->SetCheck(m_bShowMenuBar ? 1 : 0); });
    MapCommand(CmdDomeStatusBar, [this] { ToggleStatusBar(); });
    MapUpdateCommandUI(CmdDomeStatusBar, [this](CCmdUI* ui) { ui->SetCheck(m_bShowStatusBar ? 1 : 0); });
    // The view does not exist until OnCreate, so the handlers that need it test m_view when they
    // run, not when they are mapped.
    MapCommand(CmdDomeCancelAll, [this] {
        if (m_view) m_view->CancelAllOrders();
    });
    MapCommand(CmdDomeCoverPos, [this] {
        if (m_view) m_view->CoverPositions();
    });
    MapCommand(CmdDomeSettings, [this] {
        if (m_view) m_view->OnSettings();
    });
    MapCommand(CmdDomeHotButtonSetup, [this] {
        if (m_view) m_view->OnHotButtonSetup();
    });
    const std::pair<UINT, std::function<void(CDomeView&)>> toggles[] = {
        {CmdDomeOeBar, [](CDomeView& v) { v.ToggleOeBar(); }},
        {CmdDomePosBar, [](CDomeView& v) { v.TogglePosBar(); }},
        {CmdDomeHeaders, [](CDomeView& v) { v.ToggleHeaders(); }},
    };
    for (const auto& [id, toggle] : toggles) {
        // The handler is copied into the lambda by an init capture, because it is called long
        // after the local array is gone.
        MapCommand(id, [this, toggle = toggle] {
            if (m_view) toggle(*m_view);
        });
    }
    MapUpdateCommandUI(CmdDomeOeBar,
                       [this](CCmdUI* ui) { ui->SetCheck(m_view && m_view->Settings().m_bOeBar ? 1 : 0); });
    MapUpdateCommandUI(CmdDomePosBar,
                       [this](CCmdUI* ui) { ui->SetCheck(m_view && m_view->Settings().m_bPosBar ? 1 : 0); });
    MapUpdateCommandUI(CmdDomeHeaders,
                       [this](CCmdUI* ui) { ui->SetCheck(m_view && m_view->Settings().m_bShowHeader ? 1 : 0); });
    MapCommand(DomeBookIds::CmdDomeScrollBar, [this] {
        if (m_view) m_view->ToggleScrollBar();
    });
    MapUpdateCommandUI(DomeBookIds::CmdDomeScrollBar,
                       [this](CCmdUI* ui) { ui->SetCheck(m_view && m_view->Settings().m_bShowScroll ? 1 : 0); });
    MapCommand(DomeBookIds::CmdDomeResizeColumns, [this] {
        if (m_view && m_view->IsBookLayout()) m_view->AutosizePanels(true);
    });
    MapUpdateCommandUI(DomeBookIds::CmdDomeResizeColumns,
                       [this](CCmdUI* ui) { ui->Enable(m_view && m_view->IsBookLayout()); });
    MapCommand(ID_WINDOW_LINK_START, [this] {
        CWindowManager* manager = CWindowManager::Get();
        if (!manager) return;
        // A linking round already running is stopped before this window starts its own with its
        // symbol.
        if (manager->IsLinkWindowsOn()) manager->StopLinkWindows();
        m_bPendingLink = true;
        manager->StartLinkWindows(m_strSymbol, QString());
    });
}

CDomeFrame::~CDomeFrame() = default;

// ----------------------------------------------------------------------------- creation

int CDomeFrame::OnCreate()
{
    if (CBaseFrame::OnCreate() == -1) return -1;
    const QStringList bars = ReadControlBars(DomeFrameDesktop(), 80, true);
    ApplyTitleSwitch();
    m_view = new CDomeView;
    // Returning -1 is the framework's sign that creation failed, so nothing below runs without a
    // working view.
    if (!m_view->Create(this)) return -1;
    m_view->OnInitialUpdate();
    if (m_bShowMenuBar) {
        CMenu menu;
        if (menu.LoadMenu(IdrDomeMenu)) SetMenu(&menu);
    } else {
        SetMenu(nullptr);
    }
    if (CWnd* status = m_view->GetDlgItem(IdcDomeStatus)) status->ShowWindow(m_bShowStatusBar ? SW_SHOW : SW_HIDE);
    // The window gets its size before the controls are laid out, so that the layout is computed
    // for the final size.
    PlaceWindow();
    m_view->LayoutControls();
    return 0;
}

void CDomeFrame::PlaceWindow()
{
    QSize size(366, 540);
    int v[4] = {0, 0, 0, 0};
    // The four numbers are left, top, right and bottom. 100, 50, 500, 650 gives a window of 400 by
    // 600; a missing, empty or inverted rectangle leaves the default size of 366 by 540.
    const bool havePos = ReadWindowPosNumbers(DomeFrameDesktop(), v) && v[2] > v[0] && v[3] > v[1];
    if (havePos) size = QSize(v[2] - v[0], v[3] - v[1]);
    // A ladder opened from the template section while another ladder exists takes only the saved
    // size. Its place is left to PlaceWindowAt, since a null pointer is passed instead of a
    // corner.
    const bool takePlace = havePos && !(IsTemplateSection() && !m_bOnlyLadderWindow);
    const QPoint topLeft(v[0], v[1]);
    PlaceWindowAt(size, takePlace ? &topLeft : nullptr);
}

// Only the call before the first update counts; a later one is ignored. It uses m_view without a
// test, so OnCreate must have succeeded, and InitFrame must follow to apply the stored side,
// account and quantity.
void CDomeFrame::TakeOpenValues(const CWindowOpenArgs& args, bool afterFirstUpdate)
{
    if (afterFirstUpdate) return;
    m_strSymbol = args.symbol.trimmed().toUpper();
    m_strOpenSide = args.text1.trimmed();
    m_strOpenAccount = args.text2.trimmed();
    const int value = args.values.isEmpty() ? 0 : args.values.first();
    // A number alone reopens a ladder from the section it was just saved in (the station's
    // ladder flag changed); with a symbol or a side it is the opener's quantity.
    if (value > 0 && m_strSymbol.isEmpty() && m_strOpenSide.isEmpty() && m_strOpenAccount.isEmpty()) {
        // A value of 7 selects the section "Dome-7". Settings, bars and window place are then read
        // again, because OnCreate had already loaded them from the section set before.
        m_strSection = QStringLiteral("Dome-%1").arg(value);
        m_view->LoadSettings(true);
        m_view->ApplyBars();
        ReadControlBars(DomeFrameDesktop(), 80, true);
        PlaceWindow();
        m_view->LayoutControls();
        return;
    }
    m_nOpenQty = value;
}

void CDomeFrame::InitFrame()
{
    if (!IsTemplateSection()) ReadSection();
    ApplyTopmost();
    // The opener's quantity replaces the default one, and -1 leaves no quantity button selected,
    // so no button claims a number that is not in use.
    if (m_nOpenQty > 0) {
        m_view->m_nDefQty = m_nOpenQty;
        m_view->Settings().m_nQtyButtonSelected = -1;
        m_view->ShowDefaultQuantity();
    }
    if (!m_strOpenSide.isEmpty()) {
        // A 'B' anywhere in the side means buying, and any other text means selling. The opposite
        // button is disabled and the view is limited to one order.
        const bool buy = m_strOpenSide.contains(QLatin1Char('B'));
        m_view->m_bOneOrder = true;
        if (CWnd* other = m_view->GetDlgItem(buy ? IdcDomeSell : IdcDomeBuy)) other->EnableWindow(false);
        if (CWnd* side = m_view->GetDlgItem(buy ? IdcDomeBuy : IdcDomeSell)) side->SetFocus();
    }
    if (!m_strOpenAccount.isEmpty()) m_view->AccountBox().SetWindowText(m_strOpenAccount);
    SetFrameTitle(LoadResString(IdsDomeCaption));
    m_view->LayoutControls();
    RefreshSubscriptions();
    RegisterAccountFeeds(true);
}

// ------------------------------------------------------------------------- the contract

void CDomeFrame::RefreshSubscriptions()
{
    // Until the first quote reply has come, the contract goes through the whole of LoadSymbol;
    // afterwards a call only renews the subscription of the contract shown.
    if (!m_bReplyReceived) {
        if (!m_strSymbol.isEmpty()) {
            const QString symbol = m_strSymbol;
            // Cleared first because LoadSymbol begins by unsubscribing m_strSymbol, and this
            // contract has not been subscribed yet.
            m_strSymbol.clear();
            LoadSymbol(symbol, true, false);
        } else {
            LoadSymbolFromSection();
        }
    } else if (!m_strSymbol.isEmpty()) {
        SubscribeSymbol(m_strSymbol, true);
    }
}

void CDomeFrame::LoadSymbolFromSection()
{
    // A contract that is already set wins over the saved one, and a template section never
    // supplies one.
    if (!m_strSymbol.isEmpty() || IsTemplateSection()) return;
    const QString symbol = Ini::ReadString(m_strSection, QStringLiteral("Symbol"), {}, DomeFrameDesktop()).left(255);
    const QString path = Ini::ReadString(m_strSection, QStringLiteral("TreePath"), {}, DomeFrameDesktop()).left(255);
    if (symbol.isEmpty()) return;
    // The saved path is set before LoadSymbol runs, which keeps it when the tree offers no path of
    // its own and the saved one is not known to name another contract.
    if (!path.isEmpty()) {
        m_strTreePath = path;
        m_view->SelectTreePath(path);
    }
    m_view->SymbolField().SetWindowText(symbol);
    LoadSymbol(symbol, false, false);
}

// With force the contract is loaded again even if it is already shown; broadcast passes it on to
// the linked windows. An empty text means the contents of the symbol box. The old contract is
// dropped completely before the new one is subscribed.
void CDomeFrame::LoadSymbol(const QString& symbolText, bool force, bool broadcast)
{
    QString text = symbolText.trimmed().toUpper();
    if (text.isEmpty()) text = m_view->SymbolField().GetWindowText().trimmed().toUpper();
    // An unforced load of the contract already shown stops here, so it neither resubscribes nor
    // resets the order bar.
    if (!force && text == m_strSymbol) {
        m_view->MarkSymbolChange();
        return;
    }
    // The status line spoke of the contract shown: another one starts with it empty.
    if (text != m_strSymbol) m_view->StatusBar().ShowText(QString(), CDomeStatusBar::ThemeText());
    m_view->SymbolField().SetWindowText(text);
    // The contract's place in the tree (a saved one for the contract it names stays).
    if (const QString path = m_view->TreePathOf(text); !path.isEmpty()) {
        m_strTreePath = path;
        m_view->SelectTreePath(path);
    } else if (const auto& paths = GlobalCache().m_futuresTreeTexts;
               paths.find(m_strTreePath) != paths.end() && paths.at(m_strTreePath) != text) {
        m_strTreePath.clear(); // another contract's path
    }
    // This also empties m_strSymbol, which the check after the new subscription relies on.
    SubscribeSymbol(m_strSymbol, false);
    m_view->ShowSymbol(QString());
    m_bOrderBarRefill = true;
    if (force || OrderEntryWindowOps().GetSettingsStore() == nullptr ||
        OrderEntryWindowOps().GetSettingsStore()->m_FoeSymAcctChg == 0)
        m_view->ResetOrderBar(!force, m_view->GetAccountText());
    // SubscribeSymbol sets m_strSymbol only for a futures contract. If it is still empty
    // afterwards, the text was refused and the orange message says so; the text itself stays in
    // the symbol box.
    SubscribeSymbol(text, true);
    if (!text.isEmpty() && m_strSymbol.isEmpty())
        m_view->StatusBar().ShowText(ResFormat(LoadResString(IdsDomeNotFutures), text), RGB(255, 165, 0));
    m_view->MarkSymbolChange();
    if (broadcast && m_nLinkGroup != 0)
        if (CWindowManager* manager = CWindowManager::Get())
            manager->BroadcastLinkedSymbol(text, QString(), m_nLinkGroup, nullptr, this);
}

// Sets or clears the frame's contract along with the server requests, so m_strSymbol, the market
// and the quote key change together even when no window manager is there to send anything.
void CDomeFrame::SubscribeSymbol(const QString& symbolText, bool subscribe)
{
    // A copy is needed here: callers pass m_strSymbol itself, and the unsubscribing branch clears
    // it while the name is still wanted for the requests below.
    const QString symbol = symbolText.trimmed();
    if (symbol.isEmpty()) return;
    if (subscribe) {
        // Leaving before any assignment is how a refusal shows: the members keep the values they
        // had.
        if (!DomeIsFuturesSymbol(symbol)) return;
        m_strSymbol = symbol;
        m_strMarket = QStringLiteral("*");
        // Subscribing again to the contract shown (the servers' registration, new order settings)
        // keeps its ladder and book until the replies replace them, unless its tick or decimals have
        // come or changed since (the rows are made anew on them).
        if (!m_view->ShowsContractAsListed(symbol)) m_view->ShowSymbol(symbol);
        m_view->PlaceWorkingOrders();
    } else {
        m_strSymbol.clear();
        m_strMarket.clear();
    }
    // Follows m_strSymbol in both directions, so after unsubscribing it is empty and late quotes
    // of the old contract no longer mark the quote fields as changed.
    m_strQuoteKey = m_strSymbol;
    CWindowManager* manager = CWindowManager::Get();
    if (!manager) return;
    CQuoteRqstMsg request;
    request.m_Level = 1;
    request.m_Registering = subscribe;
    request.m_SnapQuote = subscribe;
    request.m_FundamentalData = 1;
    if (subscribe) {
        // Subscribing sends two requests from the same message: this one with the symbol added,
        // such as "ESZ6@*", and then one addressed to the exchange's feed with its own request id.
        request.AddSymbol(symbol + QStringLiteral("@*"));
        request.m_RqstId = -3;
        manager->SendQuoteRequest(request, this);
    }
    // A symbol ending in ".BR" goes to the Brazilian feed, the others to the CME one.
    request.m_Object = symbol.endsWith(QLatin1String(".BR")) ? QStringLiteral("-BMFBFL1-") : QStringLiteral("-CMEFL1-");
    request.m_Sym =
        subscribe ? QStringList{symbol + QStringLiteral("@*")} : RegisteredQuoteKeys({symbol + QStringLiteral("@*")});
    request.m_RqstId = 0;
    // When unsubscribing, RegisteredQuoteKeys picks the keys to give up, and with none left no
    // request is sent.
    if (!request.m_Sym.isEmpty()) manager->SendQuoteRequest(request, this);
    // The book is given up together with the quotes. Subscribing here does not ask for the book.
    if (!subscribe) SubscribeBook(symbol, false);
    SetFrameTitle(QString());
}

void CDomeFrame::SubscribeBook(const QString& symbol, bool subscribe)
{
    CWindowManager* manager = CWindowManager::Get();
    if (!manager || symbol.isEmpty()) return;
    // Brazilian contracts use a separate book service with a different request, so this branch
    // ends the method for subscribing and unsubscribing alike.
    if (OrderEntryWindowOps().IsBrazilSymbol(symbol, true)) {
        // A book by position from the BM&F futures book service.
        OrderWindowFeeds::RequestPositionBook(QStringLiteral("-BOOKBMFB.FUT-"), QStringLiteral("BMFBF"), symbol,
                                              subscribe, this);
        return;
    }
    CQuoteRqstMsg request;
    request.m_Object = QStringLiteral("-CMEFL2-");
    request.m_Instrument = 'F';
    request.m_Level = 2;
    request.m_Registering = subscribe;
    request.m_SnapQuote = subscribe;
    // The "@2" key keeps the book apart from the "@*" key of the quotes, so "ESZ6@2" can be
    // dropped without touching "ESZ6@*".
    request.m_Sym = {symbol + QStringLiteral("@2")};
    if (!subscribe) request.m_Sym = RegisteredQuoteKeys(request.m_Sym);
    if (!request.m_Sym.isEmpty()) manager->SendQuoteRequest(request, this);
}

// One call covers positions, futures orders, futures trades and log messages, in either direction,
// so the four registrations stay in step.
void CDomeFrame::RegisterAccountFeeds(bool registering)
{
    RegisterForAccounts(*this,
                        {int(MsgTypes::PositionMsg), int(MsgTypes::FuturesOrderUpdateMsg),
                         int(MsgTypes::FuturesTradeUpdateMsg), int(MsgTypes::LogMsg)},
                        registering);
}

void CDomeFrame::RegisterSubscriptions()
{
    m_bOrderBarRefill = false;
    RefreshSubscriptions();
}

void CDomeFrame::UpdatePosition(const QString& account, bool positionChanged, bool symbolChanged)
{
    if (!m_view) return;
    m_view->ShowPosition(account);
    // The settings say whether a changed position or a changed symbol or account resets the quantity.
    const CSettingsStore* store = OrderEntryWindowOps().GetSettingsStore();
    // Zero means that the change resets the quantity, and it is also what a missing store gives.
    // With m_FoePosChg at 1, a changed position is shown but the typed quantity stays.
    const int posChg = store ? store->m_FoePosChg : 0;
    const int symAcctChg = store ? store->m_FoeSymAcctChg : 0;
    if ((positionChanged && posChg == 0) || (symbolChanged && symAcctChg == 0)) m_view->ShowDefaultQuantity();
}

// ---------------------------------------------------------------------- server messages

void CDomeFrame::OnServerMessage(CBaseMsg& msg, void* item)
{
    if (!m_view) return;
    switch (msg.GetType()) {
    case MsgTypes::QuoteMsg:
        // Set for any quote, even one of another symbol; the cost is at most one extra repaint on
        // the next tick.
        m_bBookChanged = true;
        // The quote fields are marked only when TakeQuote returned false and the quote belongs to
        // the contract shown.
        if (auto* quote = dynamic_cast<CQuoteMsg*>(&msg); quote && !m_view->TakeQuote(*quote) &&
                                                          quote->m_Symbol == m_strQuoteKey)
            m_bQuoteChanged = true;
        break;
    case MsgTypes::L2QuoteSnapUpdateMsg:
        if (auto* reply = dynamic_cast<CQuoteRplyMsg*>(&msg)) m_view->TakeQuoteReply(*reply, true);
        m_bBookChanged = true;
        break;
    case MsgTypes::BookUpdateMsg:
        if (auto* update = dynamic_cast<CBookUpdateMsg*>(&msg)) m_view->TakeBookUpdate(*update);
        m_bBookChanged = true;
        break;
    case MsgTypes::LogMsg:
        if (auto* log = dynamic_cast<CLogMsg*>(&msg)) m_view->StatusBar().ShowLogMessage(*log, m_strSymbol);
        break;
    case MsgTypes::PositionMsg:
        // Positions of other contracts or of accounts not selected are passed over, so they cannot
        // reset the quantity being typed.
        if (auto* pos = dynamic_cast<CPositionMsg*>(&msg);
            pos && pos->m_Sym == m_strSymbol && pos->m_Acct == m_view->GetAccountText())
            UpdatePosition(pos->m_Acct, true, false);
        break;
    case MsgTypes::FuturesOrderUpdateMsg: {
        auto* update = dynamic_cast<COrderUpdateMsg*>(&msg);
        // The cast is unchecked: whoever delivers a futures order update must pass a
        // COrderUpdateItem, or null, as the item.
        const auto* order = static_cast<const COrderUpdateItem*>(item);
        // An order the order windows pass over is neither shown nor told.
        if (!update || !order || CBaseCache::IsHeldOrder(*order)) break;
        if (update->m_Sym == m_strSymbol) {
            // An update without an action is handed on as 'C'.
            m_view->TakeOrderUpdate(update->m_Action ? char(update->m_Action) : 'C', *order);
            m_bBookChanged = true;
        }
        // Called for orders of other contracts too; the shown symbol goes along so that the status
        // bar can tell them apart.
        m_view->StatusBar().ShowOrderText(*update, m_strSymbol);
        break;
    }
    case MsgTypes::FuturesTradeUpdateMsg:
        if (auto* trade = dynamic_cast<CTradeUpdateMsg*>(&msg)) {
            m_view->StatusBar().ShowTradeText(*trade, m_strSymbol);
            if (m_view->Settings().m_bTradeSound && trade->m_Sym == m_strSymbol) {
                const QString wav = m_view->Settings().m_strTradeWavFile;
                // The standard beep stands in when no sound file is set or the file cannot be
                // played.
                if (wav.isEmpty() || !PlaySoundFile(wav)) MessageBeep(MB_ICONEXCLAMATION);
            }
        }
        break;
    default: break;
    }
}

void CDomeFrame::OnRequestReply(CBaseMsg& msg)
{
    if (!m_view) return;
    // Both flags are set before the type is looked at, so even a reply that is not used below
    // leads to a repaint.
    m_bBookChanged = true;
    m_bQuoteChanged = true;
    const int type = msg.GetType();
    if (type == MsgTypes::BookRplyMsg) {
        if (auto* book = dynamic_cast<CBookRplyMsg*>(&msg)) m_view->TakeBookReply(*book);
        return;
    }
    if (type != MsgTypes::QuoteRplyMsg && type != MsgTypes::L2QuoteSnapUpdateMsg) return;
    auto* reply = dynamic_cast<CQuoteRplyMsg*>(&msg);
    if (!reply) return;
    // From here on RefreshSubscriptions renews the subscription instead of loading the contract
    // from scratch. A book reply does not count for this.
    if (type == MsgTypes::QuoteRplyMsg) m_bReplyReceived = true;
    m_view->TakeQuoteReply(*reply, type == MsgTypes::L2QuoteSnapUpdateMsg);
}

// Gathers everything that arrived since the last tick into one repaint; with nothing changed it
// returns early.
void CDomeFrame::OnTick250ms()
{
    if (!m_view) return;
    // In the ladder layout the flag is left set, so the fields are brought up to date on the first
    // tick after a change to the book layout.
    if (m_bQuoteChanged && m_view->IsBookLayout()) {
        m_bQuoteChanged = false;
        m_view->RefreshQuoteFields();
    }
    if (!(m_bBookChanged || m_view->Ladder().m_bLadderChanged)) return;
    m_bBookChanged = false;
    // The ladder follows a market that has walked off its rows.
    if (!m_view->IsBookLayout() && m_view->Ladder().MarketOffRows())
        m_view->RebuildLadder();
    else
        m_view->Redraw();
    // The exchange clears the request as it reads it, so one request sizes the panels once. It
    // comes after the redraw.
    if (m_view->IsBookLayout() && std::exchange(m_view->m_bPanelAutosize, false)) m_view->AutosizePanels(false);
    ++m_nRepaints;
}

void CDomeFrame::OnBlink()
{
    if (m_view) m_view->StatusBar().UpdateMailIndicator(s_bNewMail);
}

void CDomeFrame::OnOrderListReset(char instrument)
{
    if (instrument == 'F' && m_view) m_view->Ladder().ClearOrders();
}

void CDomeFrame::OnOrderListLoaded(char instrument)
{
    if (instrument != 'F' || !m_view) return;
    // The orders are put on the ladder before it is centred again, and the flag brings the repaint
    // on the next tick.
    m_view->PlaceWorkingOrders();
    m_view->Recenter();
    m_bBookChanged = true;
}

void CDomeFrame::OnStartupComplete()
{
    // The end of startup is treated like a freshly loaded list of futures orders.
    OnOrderListLoaded('F');
}

void CDomeFrame::OnPositionTotalsUpdated()
{
    // With both flags false only the position display is renewed, and the quantity is left alone.
    if (m_view) UpdatePosition(m_view->GetAccountText(), false, false);
}

void CDomeFrame::OnRouteListLoaded()
{
    if (m_view) m_view->FillDestinations();
}

void CDomeFrame::OnAccountListReset()
{
    if (m_view) m_view->Ladder().ClearOrders();
}

void CDomeFrame::OnAccountListComplete()
{
    if (!m_view) return;
    // The ladder is emptied before the working orders are placed again, so orders from before the
    // account list changed do not linger.
    m_view->Ladder().ClearOrders();
    m_view->FillAccounts();
    m_view->PlaceWorkingOrders();
    m_bBookChanged = true;
}

void CDomeFrame::OnOrderSettingsChanged(int, const QString& mask)
{
    if (!m_view) return;
    if (!m_strSymbol.isEmpty()) {
        // Copied because the first call clears m_strSymbol, and the second would otherwise have no
        // contract to subscribe to.
        const QString symbol = m_strSymbol;
        SubscribeSymbol(symbol, false);
        SubscribeSymbol(symbol, true);
    }
    // A mask that is no number reads as 0. The settings are loaded before the grid, buttons and
    // lists are rebuilt below.
    m_view->LoadSettings(false, mask.toUInt());
    m_view->ApplyGridOptions();
    m_view->LayoutHotKeyButtons();
    m_view->FillDestinations();
    m_view->FillPriceTypes();
    m_view->FillTimeInForce();
    m_view->FillPriceList();
}

void CDomeFrame::OnActivate(UINT state, bool byMouse)
{
    CBaseFrame::OnActivate(state, byMouse);
    CWindowManager* manager = CWindowManager::Get();
    // State 0 is a window losing activation. Activating this one while Link Windows mode is on
    // joins it to the group and takes over the linked symbol, without sending it round again.
    if (state == 0 || !m_view || !manager || !manager->IsLinkWindowsOn()) return;
    SetLinkGroup(manager->LinkWindowsGroup());
    LoadSymbol(manager->LinkText1(), false, false);
}

// ------------------------------------------------------------------------------ linking

void CDomeFrame::OnLinkedSymbol(const QString& symbol, const QString&, int group, const CLinkQuote&)
{
    // Loaded without broadcast: two linked windows would otherwise keep sending the symbol back
    // and forth.
    if (group == m_nLinkGroup && m_view) LoadSymbol(symbol, false, false);
}

void CDomeFrame::OnFocusWindowSymbol(CDataSocket* originClient, CBaseFrame* sender, const QString& symbol)
{
    if (!m_bFocusWindow || !m_view) return;
    ActivateFrame();
    // The source is the other client's thread id when there is one, else the sending frame's id,
    // else 0. Unlike a linked symbol, the one received here is passed on to this window's own
    // group.
    const qint64 client = originClient ? originClient->m_peerThreadId : 0;
    m_focusSourceId = client != 0 ? client : sender ? sender->ReceiverId() : 0;
    if (!symbol.isEmpty()) LoadSymbol(symbol, false, true);
}

// --------------------------------------------------------------------------------- keys

bool CDomeFrame::TranslateKey(MSG* pMsg)
{
    CWindowManager* manager = CWindowManager::Get();
    // Esc ends Link Windows mode or a drag on the grid before it is anyone's hot key.
    if (pMsg->message == WM_KEYDOWN && m_view && pMsg->wParam == WPARAM(VK_ESCAPE)) {
        if (manager && manager->IsLinkWindowsOn()) {
            CancelLinkWindows();
            return true;
        }
        if (m_view->CancelGridDrag()) return true;
    }
    // Then the hot keys' table, for a key that is not a repeat, unless the contract tree is dropped
    // down (its keys move in the tree).
    const ComboTree* tree = m_view ? m_view->ContractTree() : nullptr;
    if (m_view && !(tree && tree->GetDroppedState()) && TranslateHotKeys(pMsg, 0x109)) return true;
    // With AlphaSym a letter typed in the price or quantity box starts a symbol.
    const CSettingsStore* store = OrderEntryWindowOps().GetSettingsStore();
    if (pMsg->message == WM_CHAR && m_view && store && store->m_AlphaSym && QChar(char16_t(pMsg->wParam)).isLetter()) {
        CWnd* typedIn = pMsg->hwnd == m_view->PriceField().GetSafeHwnd() ? static_cast<CWnd*>(&m_view->PriceField())
                        : pMsg->hwnd == m_view->QtyField().GetSafeHwnd() ? static_cast<CWnd*>(&m_view->QtyField())
                                                                         : nullptr;
        if (typedIn) {
            // Remembered so that Enter in the symbol box can bring the user back to the price or
            // quantity box.
            m_typedLetterBox = typedIn;
            m_view->SymbolField().SetWindowText(QString(QChar(char16_t(pMsg->wParam))).toUpper());
            m_view->SymbolField().SetFocus();
            // A position past the end puts the caret behind the first letter, so the next one is
            // appended instead of replacing it.
            m_view->SymbolField().SetSel(99, 99);
            return true;
        }
    }
    if (pMsg->message == WM_KEYDOWN && m_view) {
        const WPARAM key = pMsg->wParam;
        if (CycleWindows(key)) return true;
        // Bit 30 of lParam is set while a key is held down, so a repeating Enter does not load the
        // symbol again and again.
        if (key == WPARAM(VK_RETURN) && !(pMsg->lParam & 0x40000000) &&
            pMsg->hwnd == m_view->SymbolField().GetSafeHwnd()) {
            if (CWnd* back = m_typedLetterBox) {
                m_typedLetterBox = nullptr;
                back->SetFocus();
                if (auto* edit = dynamic_cast<CEdit*>(back)) edit->SetSel(0, -1);
            } else {
                // The empty text makes LoadSymbol read the symbol box, and the typed contract is
                // sent to the linked windows as well.
                LoadSymbol(QString(), false, true);
            }
            return true;
        }
        // Backspace empties the whole symbol box at once; returning false lets the key continue on
        // its normal way.
        if (key == WPARAM(VK_BACK) && pMsg->hwnd == m_view->SymbolField().GetSafeHwnd()) {
            m_view->SymbolField().SetWindowText(QString());
            return false;
        }
    }
    return false;
}

bool CDomeFrame::TranslateRightButton(const MSG& msg)
{
    // A drag starts only on the form itself, not on its child controls. Moves and releases are
    // accepted over any window, because the pointer may have left the form by then.
    const bool onForm = m_view && msg.hwnd == m_view->GetSafeHwnd();
    switch (msg.message) {
    case WM_RBUTTONDOWN:
        if (!onForm) return false;
        BeginWindowDrag(msg.pt);
        return true;
    case WM_MOUSEMOVE: return DragWindowTo(msg.pt);
    case WM_RBUTTONUP: return EndWindowDrag(msg.pt, false);
    default: return false;
    }
}

void CDomeFrame::BeginWindowDrag(QPoint global)
{
    m_drag.Press(*GetMainWindow(), global, 6);
}

bool CDomeFrame::DragWindowTo(QPoint global)
{
    if (!m_drag.Active()) return false;
    m_drag.Move(*GetMainWindow(), global);
    return true;
}

// Returns false when no drag was under way, so the click goes on to others. Otherwise the release
// is used up, and the menu opens if Release reports true or menuAnywhere is set.
bool CDomeFrame::EndWindowDrag(QPoint global, bool menuAnywhere)
{
    if (!m_drag.Active()) return false;
    if (!m_drag.Release(global) && !menuAnywhere) return true;
    CMenu popup;
    BuildWindowMenu(popup);
    popup.TrackPopupMenu(TPM_LEFTBUTTON, global.x(), global.y(), this);
    return true;
}

void CDomeFrame::OnBrokerCodesChanged()
{
    if (!m_view) return;
    m_view->RefreshBrokerNames();
    m_bBookChanged = true;
}

void CDomeFrame::BuildWindowMenu(CMenu& popup) const
{
    popup.CreatePopupMenu();
    // The column command is placed on top in the book layout only, the same condition that enables
    // it.
    if (m_view && m_view->IsBookLayout()) {
        popup.AppendMenu(MF_STRING, DomeBookIds::CmdDomeResizeColumns,
                         LoadResString(DomeBookIds::IdsDomeResizeColumns));
        popup.AppendMenu(MF_SEPARATOR);
    }
    AppendRightClickMenu(popup, {IdrDomeMenu,
                                 ID_WINDOW_EXIT,
                                 false,
                                 {IdsDomeMenuActions, IdsDomeMenuView, IdsDomeMenuSystem, IdsDomeMenuRestore,
                                  IdsDomeMenuMove, IdsDomeMenuSize, IdsDomeMenuMinimize, IdsDomeMenuMaximize,
                                  IdsDomeMenuClose, DomeBookIds::IdsDomeMenuExit, DomeBookIds::IdsDomeMenuExitAll}});
}

bool CDomeFrame::PreTranslateMessage(MSG* pMsg)
{
    if (TranslateRightButton(*pMsg)) return true;
    // The form offers its keys itself, before its dialog handling.
    CWnd* target = CWnd::FromHandle(pMsg->hwnd);
    // Messages of the view or its children are skipped here, since offering them a second time
    // could run one hot key twice.
    const bool fromView =
        m_view && target && (target == m_view || m_view->GetWidget()->isAncestorOf(target->GetWidget()));
    if (!fromView && TranslateKey(pMsg)) return true;
    return CBaseFrame::PreTranslateMessage(pMsg);
}

bool CDomeFrame::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_TIMER && wParam == TimerNextOrderWindow) {
        // Stopped at once, so the timer fires a single time. The symbol is sent only if this
        // window is still the active one.
        KillTimer(TimerNextOrderWindow);
        CWindowManager* manager = CWindowManager::Get();
        if (manager && CWnd::GetActiveWindow() == this)
            manager->BroadcastLinkedSymbol(m_strSymbol, QString(), m_nLinkGroup, nullptr, this);
        return true;
    }
    // Saved before the base class carries out the command, and only from the normal state, so the
    // stored rectangle is not that of a minimized or maximized window.
    if (message == WM_SYSCOMMAND && (wParam == SC_MINIMIZE || wParam == SC_MAXIMIZE) && !IsIconic() && !IsZoomed())
        SaveWindowPos();
    // A window moved or sized leaves no contract list dropped down where it was.
    if (message == WM_MOVE || message == WM_SIZE)
        if (ComboTree* tree = m_view ? m_view->ContractTree() : nullptr) tree->ShowDropDown(false);
    return CBaseFrame::OnWndMsg(message, wParam, lParam, pResult);
}

bool CDomeFrame::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    const CHotKeyTable& table = GlobalHotKeyTable();
    // Hot key commands go to the view before the base class sees them; without a view they take
    // the ordinary route.
    if (m_view && (table.IsHotKeyCommand(id) || table.IsOffsetHotKeyCommand(id))) {
        m_view->OnHotKey(id);
        return true;
    }
    return CBaseFrame::OnCommand(wParam, lParam);
}

void CDomeFrame::ToggleMenuBar()
{
    m_bShowMenuBar = !m_bShowMenuBar;
    if (m_bShowMenuBar) {
        CMenu menu;
        if (menu.LoadMenu(IdrDomeMenu)) SetMenu(&menu);
    } else {
        SetMenu(nullptr);
    }
}

void CDomeFrame::ToggleStatusBar()
{
    m_bShowStatusBar = !m_bShowStatusBar;
    // The flag above changes even without a view, and OnCreate applies it when the status bar
    // comes into being.
    if (CWnd* status = m_view ? m_view->GetDlgItem(IdcDomeStatus) : nullptr)
        status->ShowWindow(m_bShowStatusBar ? SW_SHOW : SW_HIDE);
}

// ----------------------------------------------------------------------- saving, closing

void CDomeFrame::SaveWindowPos()
{
    const QString pos = WindowPosText();
    // With no position to report, the saved ones are left untouched.
    if (pos.isEmpty()) return;
    Ini::WriteString(m_strSection, QStringLiteral("WindowPos"), pos, DomeFrameDesktop());
    // The place is also written to "Dome-0", so that section holds the place of whichever ladder
    // was saved last.
    Ini::WriteString(QStringLiteral("Dome-0"), QStringLiteral("WindowPos"), pos, DomeFrameDesktop());
}

void CDomeFrame::SaveSettings(bool defaultsCopy)
{
    if (m_view) m_view->SaveSettings(defaultsCopy);
}

void CDomeFrame::OnClosing()
{
    // Unsubscribing the contract gives up its book too, so one call ends both feeds.
    if (!m_strSymbol.isEmpty()) SubscribeSymbol(m_strSymbol, false);
}
