/*
 * Connects the options order entry form to the rest of the program: menu commands, keys, server
 * messages, timers and linked symbols arrive here and are handed to the view. OnCreate makes the
 * view and the status bar, and InitFrame then fills the form from the saved section and from the
 * values TakeOpenValues stored, so those must be taken first. The order of symbol, prefill and
 * order defaults matters throughout, because a new underlying empties the fields and a cached
 * quote can end a prefill at once. Settings are read through SectionFile, which chooses between
 * the defaults file and the desktop file.
 */
#include "windows/options/orderentry/OptionsOeFrame.h"

#include <QMainWindow>
#include <algorithm>

#include "app/frames/AccountRegistration.h"
#include "app/frames/WindowManager.h"
#include "app/settings/SettingsStore.h"
#include "core/cache/BaseCache.h"
#include "core/cache/QuoteInfo.h"
#include "core/cache/WindowHost.h"
#include "controls/StatusTexts.h"
#include "core/global/DisplayTexts.h"
#include "core/global/DisplayNames.h"
#include "core/global/HotKeyTable.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/SettingsFiles.h"
#include "core/global/SharedObjects.h"
#include "platform/IniFile.h"
#include "platform/MessageIds.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platform/VirtualKeys.h"
#include "platformgui/Menu.h"
#include "platformgui/MessageBox.h"
#include "platformgui/ComboBox.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/accounts/PositionMsgs.h"
#include "protocol/framework/MsgTypes.h"
#include "protocol/framework/ServerObjects.h"
#include "protocol/marketdata/BookMsgs.h"
#include "protocol/marketinfo/AlertMsgs.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/orders/TradeUpdateMsgs.h"
#include "protocol/session/LogMsgs.h"
#include "protocol/session/SessionMsgs.h"
#include "protocol/transport/DataSocket.h"
#include "windows/options/orderentry/OptionsOeIds.h"
#include "windows/options/orderentry/OptionsOeStatusBar.h"
#include "windows/options/orderentry/OptionsOeView.h"

using namespace OptionsOeIds;

// The handlers are mapped before the view exists, so they look at m_view when they run and not
// here. OnCreate makes the view later.
COptionsOeFrame::COptionsOeFrame() : m_statusBar(std::make_unique<COptionsOeStatusBar>())
{
    m_nWindowType = WindowType;
    MapCommand(CmdOoeSendOrder, [this] {
        if (m_view) m_view->SendWithSide(m_view->HighlightedSide());
    });
    MapCommand(CmdOoeClearOrder, [this] {
        if (m_view) m_view->OnClear();
    });
    MapMenuBarCommand(CmdOoeMenuBar, IdrOptionsOeMenu);
    MapCommand(CmdOoeSaveDefault, [this] {
        SaveAsDefault();
        ShowMessageBox(this, LoadResString(IdsOoeDefaultsSaved), LoadResString(IdsOoeCaption), MB_ICONINFORMATION);
    });
    MapCommand(CmdOoeHighlight, [this] {
        if (m_view) m_view->HighlightRightClickedMaker(true);
    });
    MapCommand(CmdOoeRemoveHighlight, [this] {
        if (m_view) m_view->HighlightRightClickedMaker(false);
    });
    // Link Windows: the underlying and the contract (as an option symbol) offered to the windows the
    // trader picks next.
    MapCommand(ID_WINDOW_LINK_START, [this] {
        // A contract goes out with the suffix ".O" unless it already contains it. OnLinkedSymbol
        // relies on that share class to tell a contract from an underlying. Without a contract the
        // option text stays empty and only the underlying is offered.
        const QString contract = m_view ? m_view->ContractSymbol() : QString();
        const QString underlying = m_view ? m_view->Underlying() : QString();
        const QString option = contract.isEmpty()                       ? QString()
                               : contract.contains(QLatin1String(".O")) ? contract
                                                                        : contract + QStringLiteral(".O");
        if (StartLinkWindowsHere(underlying, option, LinkStarter::Joins)) UpdateLinkCursor();
    });
    MapCommand(CmdOoeResizeColumns, [this] {
        // BuildWindowMenu greys the entry by the same test, so the two must change together.
        if (m_view && !m_view->ExchangeView()) m_view->FitColumns(true);
    });
    // Manager mode has no hot buttons: both commands are off.
    MapCommand(CmdOoeHotButtonBar, [this] {
        if (m_view && !COptionsOeView::HotButtonsBarred()) m_view->ShowHotButtonBar(!m_view->HotButtonBarShown());
    });
    MapCommand(CmdOoeHotButtonSetup, [this] {
        if (m_view) m_view->OnHotButtonBarSetup();
    });
    MapUpdateCommandUI(CmdOoeHotButtonSetup, [](CCmdUI* ui) { ui->Enable(!COptionsOeView::HotButtonsBarred()); });
    MapCommand(CmdOoeGreeksSetup, [this] {
        if (m_view) m_view->OnGreeksBarSetup();
    });
    MapCommand(CmdOoeSettings, [this] {
        if (m_view) m_view->OnSettings();
    });
    MapCommand(CmdOoeStatusBar, [this] { ShowStatusBar(!m_bShowStatusBar); });
    // The form's bars and the grids' switches, checked while on.
    using Bar = COptionsOeView::Bar;
    // One table drives both the toggle and the check mark, so another bar of the form needs just
    // one more pair here.
    for (const auto& entry : {std::pair{CmdOoeSymbolBar, Bar::SymbolBar},
                              {CmdOoeOptionQuoteBar, Bar::OptionQuoteBar},
                              {CmdOoeUnderlyingQuoteBar, Bar::UnderlyingQuoteBar},
                              {CmdOoeGreeksBar, Bar::GreeksBar},
                              {CmdOoeOrderBar, Bar::OrderBar},
                              {CmdOoeExpandedOrderBar, Bar::ExpandedOrderBar},
                              {CmdOoeDeskBar, Bar::DeskBar},
                              {CmdOoeBookBar, Bar::BookBar}}) {
        const auto command = entry.first;
        const Bar bar = entry.second; // a lambda captures a variable, not a structured binding (clang)
        MapCommand(command, [this, bar] {
            if (m_view) m_view->ShowBar(bar, !m_view->BarShown(bar));
        });
        MapUpdateCommandUI(command, [this, bar](CCmdUI* ui) { ui->SetCheck(m_view && m_view->BarShown(bar) ? 1 : 0); });
    }
    MapCommand(CmdOoeColumnHeaders, [this] {
        if (!m_view) return;
        // ApplyColumnHeaders takes no argument, so the flag has to be flipped before the call. The
        // scroll bar command below works the same way.
        m_view->m_showHeader = !m_view->m_showHeader;
        m_view->ApplyColumnHeaders();
    });
    MapUpdateCommandUI(CmdOoeColumnHeaders,
                       [this](CCmdUI* ui) { ui->SetCheck(m_view && m_view->m_showHeader ? 1 : 0); });
    MapCommand(CmdOoeScrollBar, [this] {
        if (!m_view) return;
        m_view->m_showScroll = !m_view->m_showScroll;
        m_view->ApplyScrollBars();
    });
    MapUpdateCommandUI(CmdOoeScrollBar, [this](CCmdUI* ui) { ui->SetCheck(m_view && m_view->m_showScroll ? 1 : 0); });
    MapCommand(CmdOoeToolTips, [this] {
        if (m_view) m_view->SetToolTipsActive(!m_view->m_showToolTips);
    });
    MapUpdateCommandUI(CmdOoeToolTips, [this](CCmdUI* ui) { ui->SetCheck(m_view && m_view->m_showToolTips ? 1 : 0); });
    // While hot buttons are barred the entry is greyed and unchecked, even if the view still
    // counts the bar as shown.
    MapUpdateCommandUI(CmdOoeHotButtonBar, [this](CCmdUI* ui) {
        const bool barred = COptionsOeView::HotButtonsBarred();
        ui->SetCheck(m_view && m_view->HotButtonBarShown() && !barred ? 1 : 0);
        ui->Enable(!barred);
    });
    MapUpdateCommandUI(CmdOoeStatusBar, [this](CCmdUI* ui) { ui->SetCheck(m_bShowStatusBar ? 1 : 0); });
}

// Defined here, where the status bar's header is included, because deleting the object held by
// m_statusBar needs its complete type.
COptionsOeFrame::~COptionsOeFrame() = default;

// Builds the window from the inside out; -1 from here reports that creation failed, be it the base
// frame, the view or the status bar.
int COptionsOeFrame::OnCreate()
{
    if (CBaseFrame::OnCreate() == -1) return -1;
    ReadControlBars(SectionFile(), 100);
    m_view = new COptionsOeView(*this);
    if (!m_view->Create(this)) return -1;
    if (!m_statusBar->Create(this)) return -1;
    m_view->OnInitialUpdate();
    // Comes after the view is created because the default size depends on the form's width.
    PlaceWindow();
    // The status bar is created even when it is switched off and then merely hidden, so
    // ShowStatusBar can bring it back at any time.
    if (!m_bShowStatusBar) ShowControlBar(m_statusBar.get(), false);
    if (!m_bShowMenuBar) SetMenu(nullptr);
    return 0;
}

void COptionsOeFrame::OnDestroy()
{
    // The view lets go of its book before the base class takes the window down.
    if (m_view) m_view->DropBook();
    CBaseFrame::OnDestroy();
}

// Places the window from the saved numbers of its section, or by default size and cascade when
// they cannot be read.
void COptionsOeFrame::PlaceWindow()
{
    GetMainWindow()->setMinimumSize(100, 112);
    int v[4];
    if (!ReadWindowPosNumbers(SectionFile(), v)) {
        // 400 x 324 by default, wide enough for the bars' controls in the dialog font.
        GetMainWindow()->resize(std::max(400, m_view->GetFormSize().width()), 324);
        PlaceByCascade();
        return;
    }
    // The four numbers are left, top, right and bottom. A saved 100, 100, 250, 200 would give 150
    // x 100 and is raised to 200 x 140, so a damaged or tiny entry still yields a usable window.
    const QSize size(std::max(v[2] - v[0], 200), std::max(v[3] - v[1], 140));
    // The defaults' place is taken only by the first window of its kind; the others take their size.
    const QPoint topLeft(v[0], v[1]);
    const bool place = !IsTemplateSection() || OrderEntryWindowOps().CountWindowsOfType(WindowType) == 0;
    // Without a place only the size is handed over, and the cascade then decides where the window
    // goes.
    PlaceWindowAt(size, place ? &topLeft : nullptr);
    if (!place) PlaceByCascade();
}

void COptionsOeFrame::OnSysCommand(UINT nID, LPARAM lParam)
{
    // Windows uses the low four bits of a system command for itself, so they are masked off before
    // the comparison.
    const UINT command = nID & 0xFFF0;
    // A window that is already minimised or maximised has no normal position to record, so the one
    // saved earlier stays.
    if ((command == SC_MINIMIZE || command == SC_MAXIMIZE) && !IsIconic() && !IsZoomed()) {
        // The last normal place, in the section's own file (the defaults file for the defaults).
        const QString pos = WindowPosText(), file = SectionFile();
        if (!pos.isEmpty()) {
            Ini::Batch batch(file);
            Ini::WriteString(m_strSection, QStringLiteral("WindowPos"), pos, file);
            Ini::WriteString(m_strSection, QStringLiteral("WindowPosSaved"), QStringLiteral("1"), file);
        }
    }
    // The base class acts on the command last: by then the window would no longer stand in the
    // place that was just saved.
    CBaseFrame::OnSysCommand(nID, lParam);
}

void COptionsOeFrame::ShowStatusBar(bool show)
{
    // The flag changes even while the bar does not exist yet; the menu's check mark and the saved
    // settings both go by it.
    m_bShowStatusBar = show;
    if (m_statusBar->IsCreated()) ShowControlBar(m_statusBar.get(), show);
}

void COptionsOeFrame::OnBlink()
{
    if (m_statusBar->IsCreated()) m_statusBar->UpdateMailPane();
}

// Stores the opener's values for InitFrame. A call after the first update is ignored, since the
// fields may by then hold the trader's own entries.
void COptionsOeFrame::TakeOpenValues(const CWindowOpenArgs& args, bool afterFirstUpdate)
{
    if (afterFirstUpdate) return;
    // An opener that knows this window passes the full set of values; any other gives just a
    // symbol and a side.
    if (args.optionsOe) {
        m_open = *args.optionsOe;
    } else {
        m_open.symbol = args.symbol;
        m_open.side = args.text1;
    }
    // The desk order is lent for the call only: its record id is what the window keeps.
    m_openDeskRecordId = m_open.deskOrder ? m_open.deskOrder->m_RecordId : 0;
    // Cleared so that nothing later can follow a pointer whose order may be gone.
    m_open.deskOrder = nullptr;
    // A blank symbol counts as not opened by another window: InitFrame then drops the presets and
    // restores the section's symbol.
    m_opened = !m_open.symbol.trimmed().isEmpty();
}

// Sets the form up in a fixed order: saved fields, registrations, the opener's presets, order
// defaults, symbol or contract, and last the desk order. The later steps work on what the earlier
// ones left in the view, so moving one can lose a prefilled field.
void COptionsOeFrame::InitFrame()
{
    ReadSection();
    RegisterPositionAccounts(true);
    RegisterExchangeAlerts(true);
    if (m_opened && m_view) {
        // The opener's values go in after ReadSection, so they replace the account and quantity
        // that ReadFields kept from the saved section.
        m_view->m_presetSide = m_open.side;
        m_view->m_presetPrice = m_open.price;
        // A price clicked in another window gives the side by "JoinTake" and the exchange's destination.
        if (m_open.side.isEmpty() && m_open.price != 0)
            m_view->PresetClickedPrice(m_open.bidSide, m_open.price, char16_t(uchar(m_open.exchange)));
        m_view->m_presetAccount = m_open.account;
        m_view->m_presetQty = m_open.quantity;
        // A side, a price or an account marks the form as prefilled; a quantity alone does not.
        m_view->m_prefilled = !m_open.side.isEmpty() || m_open.price != 0 || !m_open.account.isEmpty();
        m_view->m_openAccount = m_open.account;
        m_view->m_openQty = m_open.quantity;
    }
    // The defaults, with what the opener or the section gave: before a contract (the cache may answer
    // its quote at once, which ends the prefill), after an underlying (a new one empties the fields).
    const bool desk = m_opened && m_openDeskRecordId > 0;
    // With a desk order the defaults are held back here and after the underlying below; they are
    // applied at the end if no desk order was linked.
    if (m_view && !desk) m_view->ApplyOrderDefaults(QString());
    // Without a contract on its way the trader starts at the symbol field.
    const auto focusSymbol = [this] {
        if (!m_view->AwaitsContract())
            if (CWnd* symbol = m_view->GetDlgItem(IdcOoeSymbol)) symbol->SetFocus();
    };
    if (!m_opened && m_view) {
        // True comes back only for a restored contract. After a restored underlying, or nothing at
        // all, the defaults are applied a second time, because setting an underlying empties the
        // fields filled above.
        if (!RestoreSymbol()) m_view->ApplyOrderDefaults(QString());
        focusSymbol();
    } else if (m_view) {
        const QString symbol = m_open.symbol.trimmed().toUpper();
        // A symbol counts as an underlying if the option chains know it or if it holds no blank.
        // "XYZ" therefore goes to SetUnderlying even before its chain is cached, while a text with
        // a blank and no chain of its own is taken as a contract.
        if (GlobalCache().m_optionsChains.count(QStringView(symbol)) || !symbol.contains(u' ')) {
            m_view->SetUnderlying(symbol);
            if (!desk) m_view->ApplyOrderDefaults(QString());
        } else {
            m_view->SetContract(symbol);
        }
        focusSymbol();
        if (desk) {
            // Stored under the record id before LinkDeskOrder is called with the same id, so the
            // opener's values are in place when the order is linked.
            m_view->m_deskPrefill[m_openDeskRecordId] = {m_open.deskFlag, m_open.deskAccount, m_open.deskTif,
                                                         m_open.deskPrice, m_open.deskDestination};
            // The desk bar shows first: every order then works the desk order.
            if (m_view->SymbolFieldHasFocus())
                if (CWnd* price = m_view->GetDlgItem(IdcOoePrice)) price->SetFocus();
            m_view->ShowBar(COptionsOeView::DeskBar, true);
            // Linking can fail, so the result is read back through LinkedDeskOrder below instead
            // of being assumed.
            m_view->LinkDeskOrder(m_openDeskRecordId);
        }
    }
    // A desk order the cache does not hold links nothing: the window's defaults then.
    if (m_view && desk && m_view->LinkedDeskOrder() <= 0) m_view->ApplyOrderDefaults(QString());
    // Built last, since the title shows the underlying, the contract and possibly the account that
    // the steps above have set.
    UpdateTitle();
}

void COptionsOeFrame::OnRouteListLoaded()
{
    if (!m_view) return;
    // The list is filled before the defaults are applied, so that they meet the new destinations
    // and not the old ones.
    m_view->FillDestinations();
    m_view->ApplyOrderDefaults(QString());
}

void COptionsOeFrame::OnOrderSettingsChanged(int, const QString&)
{
    if (m_view) m_view->OnOrderSettingsChanged();
}

// Composes the title from the form's present state, so it has to be called again whenever the
// symbol changes or the underlying's name arrives. Without an underlying it is the plain name of
// the window type.
void COptionsOeFrame::UpdateTitle()
{
    QString title = CDisplayNames::GetWindowTypeName(m_nWindowType);
    if (m_view && !m_view->Underlying().isEmpty()) {
        // "XYZ CORP [XYZ-ACC1] [contract]": the underlying's name, the underlying (with the account when
        // AcctInTitle), the contract; with SymOnLeft the name last. Before the name is known, the window's.
        const CSettingsStore* store = OrderEntryWindowOps().GetSettingsStore();
        const QString account = m_view->Combo(OptionsOeIds::IdcOoeAccount)->GetWindowText().trimmed();
        // The account part brings its own dash, so leaving it out leaves no stray sign:
        // "[XYZ-ACC1]" or "[XYZ]".
        const QString accountPart = store && store->m_AcctInTitle ? QStringLiteral("-") + account : QString();
        const CQuoteInfo* quote = GlobalCache().FindQuoteInfo(m_view->Underlying(), u'*');
        // Without the underlying's record (or its name) the title starts with the blank before the bracket.
        const QString name = quote ? quote->m_CompanyName.trimmed() : QString();
        const QString contract =
            m_view->ContractSymbol().isEmpty() ? QString() : QStringLiteral(" [%1]").arg(m_view->ContractSymbol());
        // One arg call puts in all four texts together, so a percent sign and digit inside a name
        // are not taken for another place marker. Underlying XYZ, contract C1 and name XYZ CORP
        // give "[XYZ] [C1] XYZ CORP" with SymOnLeft and "XYZ CORP [XYZ] [C1]" without.
        title = store && store->m_SymOnLeft
                    ? QStringLiteral("[%1%2]%3 %4").arg(m_view->Underlying(), accountPart, contract, name)
                    : QStringLiteral("%1 [%2%3]%4").arg(name, m_view->Underlying(), accountPart, contract);
    }
    // The base adds the link group, the station's prefix and the delayed and demonstration marks.
    SetFrameTitle(title);
}

// Registers for the account messages that have their own cases in OnServerMessage. It runs at
// set-up and again in OnAccountListComplete, when the list of accounts may have changed.
void COptionsOeFrame::RegisterPositionAccounts(bool registering)
{
    RegisterForAccounts(*this,
                        {int(MsgTypes::PositionMsg), int(MsgTypes::OptionsOrderUpdateMsg),
                         int(MsgTypes::OptionsTradeUpdateMsg), int(MsgTypes::LogMsg)},
                        registering);
}

void COptionsOeFrame::RegisterExchangeAlerts(bool registering)
{
    RegisterForFeed(*this, ServerObjects::Alerts(), {int(MsgTypes::Alert2Msg)}, registering);
}

// Sorts the answers to the view's requests: position book, level 2 book, or quote. The message
// type is tested before the cast, and a reply whose cast fails is dropped.
void COptionsOeFrame::OnRequestReply(CBaseMsg& msg)
{
    if (msg.GetType() == MsgTypes::BookRplyMsg && m_view) {
        if (auto* book = dynamic_cast<CBookRplyMsg*>(&msg)) m_view->OnPositionBookReply(*book);
        return;
    }
    if (msg.GetType() != MsgTypes::QuoteRplyMsg || !m_view) return;
    auto* reply = dynamic_cast<CQuoteRplyMsg*>(&msg);
    // A level 2 reply feeds the book and returns early, as it changes nothing the title shows.
    if (reply && reply->m_Level == 2) {
        m_view->OnBookReply(*reply);
        return;
    }
    if (reply) m_view->OnQuoteReply(*reply);
    // The quote may have brought the underlying's company name, which the title lacks until then.
    UpdateTitle();
}

void COptionsOeFrame::OnTick125ms()
{
    if (!m_view) return;
    m_view->OnBookTick();
    m_view->OnQuoteTick();
}

// Hands live messages to the view by type. The item pointer is untyped and is used for order
// updates only, where the sender must pass a COrderUpdateItem or null.
void COptionsOeFrame::OnServerMessage(CBaseMsg& msg, void* item)
{
    if (!m_view) return;
    switch (msg.GetType()) {
    case MsgTypes::QuoteMsg:
        if (auto* quote = dynamic_cast<CQuoteMsg*>(&msg)) {
            // Level 2 quotes change the book; for the others the view gets just the symbol, not
            // the message's values.
            if (quote->m_Level == 2)
                m_view->OnBookQuote(*quote);
            else
                m_view->OnQuoteUpdate(quote->m_Symbol);
        }
        break;
    case MsgTypes::PositionMsg:
        // Only the contract shown, in the account shown: another account's fill or another contract's
        // leaves the trader's fields alone.
        if (auto* position = dynamic_cast<CPositionMsg*>(&msg)) {
            // The share class is split off first, because the contract is compared by the root
            // alone.
            QString root, shareClass;
            COrderEntryWindowOps::SplitShareClass(position->m_Sym.trimmed(), root, shareClass);
            const QString account = m_view->Combo(IdcOoeAccount)->GetWindowText().trimmed();
            if (IsContract(root) && position->m_Acct.trimmed().compare(account, Qt::CaseInsensitive) == 0)
                m_view->OnPositionMessage();
        }
        break;
    // An account's record changed: whether its orders state open or close may have.
    case MsgTypes::AcctUpdateMsg: m_view->UpdateOpenCloseBox(); break;
    case MsgTypes::StationConfigMsg: m_view->OnStationConfig(); break;
    case MsgTypes::Alert2Msg:
        if (auto* alert = dynamic_cast<CAlert2Msg*>(&msg)) m_view->OnExchangeAlert(*alert);
        break;
    case MsgTypes::BookUpdateMsg:
        if (auto* update = dynamic_cast<CBookUpdateMsg*>(&msg)) m_view->OnPositionBookEntry(*update);
        break;
    case MsgTypes::OptionsOrderUpdateMsg:
        if (auto* update = dynamic_cast<COrderUpdateMsg*>(&msg)) {
            // A held order is none of the order windows' business.
            const auto* order = static_cast<const COrderUpdateItem*>(item);
            // Without an item, or with a held order, the view is not told of the order, yet the
            // log text below can still be shown.
            if (order && !CBaseCache::IsHeldOrder(*order)) {
                // The desk order's entry is brought up to date before the view handles the order
                // itself.
                m_view->UpdateDeskOrderEntry(*order);
                // An update that carries no action is passed on as 'C'.
                m_view->OnOrderUpdate(update->m_Action ? char(update->m_Action) : 'C', *order);
            }
            // The status text is limited to the contract shown, so that activity in other
            // contracts does not overwrite the trader's last message. Empty texts and subtype 'C'
            // are left out.
            if (IsContract(update->m_Sym) && !update->m_LogMsg.isEmpty() && update->m_SubType != 'C')
                ShowStatusText(update->m_LogMsg, StatusTexts::LogColour(0));
        }
        break;
    case MsgTypes::OptionsTradeUpdateMsg:
        if (auto* trade = dynamic_cast<CTradeUpdateMsg*>(&msg);
            trade && IsContract(trade->m_Sym) && !trade->m_LogMsg.isEmpty() && trade->m_SubType != 'C')
            ShowStatusText(trade->m_LogMsg, StatusTexts::TradeColour(trade->m_SubType, trade->m_Side));
        break;
    case MsgTypes::LogMsg:
        // A log message is matched by its text, which must name the contract shown; orders and
        // trades above are matched by their symbol field.
        if (auto* log = dynamic_cast<CLogMsg*>(&msg);
            log && log->m_SubType != 'C' && StatusTexts::NamesSymbol(log->m_LogMsg, m_view->ContractSymbol()))
            ShowStatusText(log->m_LogMsg, StatusTexts::LogColour(log->m_Flags));
        break;
    default: break;
    }
}

void COptionsOeFrame::OnOrderListLoaded(char instrument)
{
    // Lists of other instruments concern other windows and are ignored.
    if (instrument == 'O' && m_view) m_view->ShowStationOrders();
}

// Brings a focus window to the front when a symbol is sent to it and remembers the sender, so that
// FocusToSource can lead back there.
void COptionsOeFrame::OnFocusWindowSymbol(CDataSocket* originClient, CBaseFrame* sender, const QString&)
{
    if (!m_bFocusWindow) return;
    const qint64 client = originClient ? originClient->m_peerThreadId : 0;
    const qint64 window = sender ? sender->ReceiverId() : 0;
    // A connected client's id has precedence over the sending window's. If neither is known the id
    // becomes 0, which FocusToSource treats as no source.
    m_focusSourceId = client != 0 ? client : window;
    if (CWindowManager* manager = CWindowManager::Get()) manager->BringToFront(this);
}

void COptionsOeFrame::FocusToSource() const
{
    // Ids start at 1, so 0 means there is nowhere to return to.
    if (!m_bFocusWindow || m_focusSourceId < 1) return;
    if (CWindowManager* manager = CWindowManager::Get()) manager->ActivateWindowOrClient(m_focusSourceId);
}

void COptionsOeFrame::OnCacheRefresh5s()
{
    if (m_view) m_view->UpdateGreeksBar(false);
}

void COptionsOeFrame::OnStartupComplete()
{
    // Takes the same path as a freshly loaded options order list, so orders that arrived before
    // the end of the start-up are shown too.
    OnOrderListLoaded('O');
    // The position of the account shown, now that the positions are in.
    if (m_view) m_view->UpdatePosition(false, false);
}

void COptionsOeFrame::OnBrokerCodesChanged()
{
    if (m_view) m_view->RefreshBrokerNames();
}

// Exact comparison with the contract shown. With no contract it is false, so a message with an
// empty symbol does not match an empty form.
bool COptionsOeFrame::IsContract(const QString& symbol) const
{
    return m_view && !m_view->ContractSymbol().isEmpty() && symbol == m_view->ContractSymbol();
}

void COptionsOeFrame::ShowStatusText(const QString& text, COLORREF colour)
{
    // The text is kept even when there is no status bar to show it.
    m_statusText = text;
    if (m_statusBar && m_statusBar->IsCreated()) m_statusBar->ShowMessage(text, colour);
}

void COptionsOeFrame::RegisterSubscriptions()
{
    if (!m_view) return;
    // Once the window is set up, a reconnection leaves the trader's order fields alone.
    m_view->m_firstLoad = false;
    // Runs after the flag is cleared, so that quotes answering the new subscriptions are not
    // treated as the window's first load.
    m_view->Resubscribe();
}

// Starts over with a new account list: the station's old orders go first, then the lists are
// refilled and the accounts registered again.
void COptionsOeFrame::OnAccountListComplete()
{
    if (!m_view) return;
    m_view->DropStationOrders();
    m_view->FillAccounts();
    m_view->FillDestinations();
    RegisterPositionAccounts(true);
    // The old session's position went with its account list.
    m_view->UpdatePosition(false, false);
}

// Follows a symbol sent within the link group. Share class "O" means a contract: "XYZ.O" is split
// into root "XYZ" and class "O", and the root is set. Anything else is an underlying. A group
// below 1 means not linked and is tested separately, because two unlinked windows would otherwise
// count as one group.
void COptionsOeFrame::OnLinkedSymbol(const QString& symbol, const QString&, int group, const CLinkQuote& quote)
{
    // Only the window's own group: a symbol from anywhere else would go out in its next order.
    if (!m_view || group < 1 || group != GetLinkGroup() || symbol.trimmed().isEmpty()) return;
    QString root, shareClass;
    COrderEntryWindowOps::SplitShareClass(symbol.trimmed().toUpper(), root, shareClass);
    if (shareClass == QLatin1String("O")) {
        // A contract already on show is left as it is, so a repeated link does not reset the
        // trader's fields.
        if (root == m_view->ContractSymbol()) return;
        // A price clicked in the sending window: its side by "JoinTake" and its exchange's destination.
        if (quote.price != 0) m_view->PresetClickedPrice(quote.bidSide, quote.price, quote.exchange);
        // The defaults before the contract: the cache may answer its quote at once, which ends the
        // link's prefill. The trader's other fields stay.
        m_view->ApplyOrderDefaults(QString());
        m_view->SetContract(root);
    } else if (const QString underlying = symbol.trimmed().toUpper(); underlying != m_view->Underlying()) {
        // An underlying keeps its share class ("BRK.B").
        m_view->SetUnderlying(underlying);
    }
}

// Gives hot key commands to the view. Without a view, or for an id that RouteHotKeyCommand does
// not take, the base class gets the command.
bool COptionsOeFrame::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    // RunHotKey gets this as its second argument: false for an id found in the hot key table, true
    // for the others.
    const bool go = !GlobalHotKeyTable().IsHotKeyCommand(id); // else a load-and-go key
    if (m_view && RouteHotKeyCommand(id, [this, go](UINT row) { m_view->RunHotKey(row, go); })) return true;
    return CBaseFrame::OnCommand(wParam, lParam);
}

// Escape is swallowed only while Link Windows is on; at other times it passes on to the form's own
// keys.
bool COptionsOeFrame::TranslateEscape(const MSG& msg)
{
    if (msg.message != WM_KEYDOWN || msg.wParam != VK_ESCAPE) return false;
    CWindowManager* manager = CWindowManager::Get();
    if (!manager || !manager->IsLinkWindowsOn()) return false;
    CancelLinkWindows();
    return true;
}

// The first handler that takes a message ends the chain, so the order is a ranking. Escape comes
// first to end Link Windows before anything else can use the key, and hot keys come before the
// form's keys, so a hot key works even while a field has the focus.
bool COptionsOeFrame::PreTranslateMessage(MSG* pMsg)
{
    if (TranslateEscape(*pMsg)) return true;
    if (TranslateRightButton(*pMsg)) return true;
    if (TranslateHotKeys(pMsg)) return true;
    if (m_view && m_view->TranslateKey(*pMsg)) return true;
    if (TranslateWindowKeys(pMsg)) return true;
    return CBaseFrame::PreTranslateMessage(pMsg);
}

// Counts the bar's child widgets as the bar too, since a click on one of them arrives with the
// child's handle. False for a null handle or one without a widget.
bool COptionsOeFrame::IsOnStatusBar(HWND hwnd) const
{
    QWidget* bar = m_statusBar && m_statusBar->IsCreated() ? m_statusBar->GetWidget() : nullptr;
    CWnd* target = hwnd ? CWnd::FromHandle(hwnd) : nullptr;
    QWidget* widget = target ? target->GetWidget() : nullptr;
    return bar && widget && (widget == bar || bar->isAncestorOf(widget));
}

// The right button both drags the window and opens its menu. A press starts a possible drag, moves
// carry the window along, and the release tells the two apart.
bool COptionsOeFrame::TranslateRightButton(const MSG& msg)
{
    QWidget* window = GetMainWindow();
    if (!window) return false;
    switch (msg.message) {
    case WM_RBUTTONDOWN:
        // The form, or the status bar, which hands its right button to the form.
        if (!m_view || (msg.hwnd != m_view->GetSafeHwnd() && !IsOnStatusBar(msg.hwnd))) return false;
        // Forgets the maker clicked last time, whose state BuildWindowMenu would otherwise read
        // for a click that hit no maker.
        m_view->ForgetRightClick();
        m_drag.Press(*window, msg.pt);
        return true;
    case WM_MOUSEMOVE:
        // Moves and releases pass on unless the press was taken here, so the other controls keep
        // their mouse messages.
        if (!m_drag.Active()) return false;
        m_drag.Move(*window, msg.pt);
        return true;
    case WM_RBUTTONUP:
        if (!m_drag.Active()) return false;
        // The menu opens only when Release returns true; a release that ends a drag shows nothing.
        if (m_drag.Release(msg.pt)) ShowWindowMenu(msg.pt);
        return true;
    default: return false;
    }
}

void COptionsOeFrame::BuildWindowMenu(CMenu& popup) const
{
    popup.CreatePopupMenu();
    popup.AppendMenu(MF_STRING, CmdOoeHighlight, LoadResString(IdsOoeMenuHighlight));
    popup.AppendMenu(MF_STRING, CmdOoeRemoveHighlight, LoadResString(IdsOoeMenuRemoveHighlight));
    popup.AppendMenu(MF_STRING, CmdOoeResizeColumns, LoadResString(IdsOoeMenuResizeColumns));
    // State 1 allows highlighting the clicked maker and 2 allows removing its highlight. With any
    // other value, such as 0 without a view, both entries are greyed.
    const int clicked = m_view ? m_view->RightClickedMakerState() : 0;
    if (clicked != 1) popup.EnableMenuItem(CmdOoeHighlight, MF_GRAYED);
    if (clicked != 2) popup.EnableMenuItem(CmdOoeRemoveHighlight, MF_GRAYED);
    if (!m_view || m_view->ExchangeView()) popup.EnableMenuItem(CmdOoeResizeColumns, MF_GRAYED);
    popup.AppendMenu(MF_SEPARATOR);
    // Comes before the greying of SC_MAXIMIZE, because EnableMenuItem acts only on an entry the
    // menu already has.
    AppendRightClickMenu(
        popup, {IdrOptionsOeMenu,
                ID_WINDOW_EXIT,
                false,
                {IdsOoeMenuActions, IdsOoeMenuView, IdsOoeMenuSystem, IdsOoeMenuRestore, IdsOoeMenuMove, IdsOoeMenuSize,
                 IdsOoeMenuMinimize, IdsOoeMenuMaximize, IdsOoeMenuClose, IdsOoeMenuExit, IdsOoeMenuExitAll}});
    // The window is never maximised from its menu.
    popup.EnableMenuItem(SC_MAXIMIZE, MF_GRAYED);
}

void COptionsOeFrame::ShowWindowMenu(QPoint global)
{
    CMenu popup;
    BuildWindowMenu(popup);
    // The frame is given as the owner, so the chosen command arrives at the handlers mapped in the
    // constructor.
    popup.TrackPopupMenu(TPM_LEFTBUTTON, global.x(), global.y(), this);
}

// -------------------------------------------------------------------------- settings

void COptionsOeFrame::WriteFields(const QString& section, const QString& file) const
{
    // An empty section name would leave the keys without a home, so nothing is written then.
    if (!m_view || section.isEmpty()) return;
    // An emptied field deletes its key; otherwise the older value would come back at the next
    // start.
    const auto text = [&](const char* key, const QString& value) {
        if (value.isEmpty())
            Ini::DeleteKey(section, QLatin1String(key), file);
        else
            Ini::WriteString(section, QLatin1String(key), value, file);
    };
    // The underlying and the contract are written only when there is one: a window saved with none
    // keeps the last ones it had.
    const auto symbol = [&](const char* key, const QString& value) {
        if (!value.isEmpty()) Ini::WriteString(section, QLatin1String(key), value, file);
    };
    symbol("Symbol", m_view->Underlying());
    symbol("ContractSymbol", m_view->ContractSymbol());
    text("Account", m_view->Combo(IdcOoeAccount)->GetWindowText().trimmed());
    text("Dest", m_view->Combo(IdcOoeDest)->GetWindowText());
    // The code is stored and not the text shown in the combo; ReadFields turns it back with
    // ShownTif.
    text("Tif", m_view->TifCode());
    text("Qty", m_view->GetDlgItemText(IdcOoeQty).trimmed());
    m_view->SaveHotButtons(section, file);
    m_view->SaveSettings(section, file);
}

// Counterpart of WriteFields. It reads the account, destination, time in force and quantity but
// leaves the symbol to RestoreSymbol, which InitFrame calls later and only if no opener gave one.
void COptionsOeFrame::ReadFields(const QString& section, const QString& file)
{
    if (!m_view || section.isEmpty()) return;
    const auto text = [&](const char* key) { return Ini::ReadString(section, QLatin1String(key), QString(), file); };
    // An empty value leaves the present choice. A value the list does not hold is set as text, so
    // a saved account or destination survives even when its list is not filled yet.
    const auto choose = [](CComboBox* combo, const QString& value) {
        if (value.isEmpty() || !combo) return;
        const int index = combo->FindStringExact(-1, value);
        if (index >= 0)
            combo->SetCurSel(index);
        else
            combo->SetWindowText(value);
    };
    // A new window takes the saved defaults: its looks and buttons, never a window's fields or contract.
    const bool defaults = IsTemplateSection();
    if (defaults) {
        m_view->LoadHotButtons(section, file);
        m_view->LoadSettings(section, file);
        return;
    }
    choose(m_view->Combo(IdcOoeAccount), text("Account"));
    choose(m_view->Combo(IdcOoeDest), text("Dest"));
    choose(m_view->Combo(IdcOoeTif), ShownTif(text("Tif")));
    if (const QString qty = text("Qty"); !qty.isEmpty()) m_view->SetDlgItemText(IdcOoeQty, qty);
    // The fields come back as they were: the defaults of the contract it reloads keep them.
    if (!text("Account").isEmpty() || !text("Dest").isEmpty()) {
        // A saved quantity or time in force alone does not count as a prefill. If another window
        // opened this one, InitFrame later sets the flag, the account and the quantity anew, while
        // the destination and time in force from here remain.
        m_view->m_prefilled = true;
        m_view->m_openAccount = text("Account");
        m_view->m_openDestination = text("Dest");
        m_view->m_openTif = text("Tif");
        // toInt gives 0 for an empty text or one that is not a plain whole number.
        m_view->m_openQty = text("Qty").toInt();
    }
    m_view->LoadHotButtons(section, file);
    m_view->LoadSettings(section, file);
}

// Brings back the section's contract or, failing that, its underlying. True means a contract was
// set; an underlying alone gives false, which tells InitFrame to apply the defaults afterwards.
bool COptionsOeFrame::RestoreSymbol()
{
    // The defaults section restores no symbol.
    if (!m_view || m_strSection.isEmpty() || IsTemplateSection()) return false;
    const QString file = SectionFile();
    const QString contract = Ini::ReadString(m_strSection, QStringLiteral("ContractSymbol"), QString(), file);
    const QString symbol = Ini::ReadString(m_strSection, QStringLiteral("Symbol"), QString(), file);
    if (!contract.isEmpty()) {
        m_view->SetContract(contract);
        return true;
    }
    if (!symbol.isEmpty()) m_view->SetUnderlying(symbol);
    return false;
}

void COptionsOeFrame::WriteSection()
{
    // Saving goes to the desktop file even for a window that was read from the defaults, so
    // closing such a window does not put its fields into the defaults. That is left to
    // SaveAsDefault.
    const QString& file = SettingsFiles().m_desktopFile;
    // The batch stays open until the end of the method and so spans all the writes to the desktop
    // file below.
    Ini::Batch batch(file);
    CBaseFrame::WriteSection();
    WriteControlBars(m_strSection, file, m_bShowStatusBar);
    WriteFields(m_strSection, file);
}

void COptionsOeFrame::ReadSection()
{
    CBaseFrame::ReadSection();
    ReadFields(m_strSection, SectionFile());
}

static QString OoeDefaultsFile()
{
    const CSettingsStore* store = OrderEntryWindowOps().GetSettingsStore();
    // Without a settings store the name is relative, so the file is looked for in the working
    // directory.
    return store ? store->m_defIni : QStringLiteral("./$JuxDef.ini");
}

// Used for reading and for the position saved by OnSysCommand; WriteSection and SaveAsDefault name
// their files themselves.
QString COptionsOeFrame::SectionFile() const
{
    return IsTemplateSection() ? OoeDefaultsFile() : SettingsFiles().m_desktopFile;
}

void COptionsOeFrame::SaveAsDefault()
{
    const QString section = QStringLiteral("OptionsOe-0");
    const QString file = OoeDefaultsFile();
    WriteControlBars(section, file, m_bShowStatusBar);
    // This also stores the account and symbol, but for a template section ReadFields takes just
    // the hot buttons and settings, and RestoreSymbol returns nothing.
    WriteFields(section, file);
}
