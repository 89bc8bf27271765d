/*
 * Runs the book of brokers window: it turns a symbol or a broker code into server requests and
 * passes the answers to its view. Symbol mode holds a subscription, with its root kept in
 * m_subscribedRoot, while broker mode asks for a snapshot again on a timer. Quotes arrive through
 * OnServerMessage and book replies through OnRequestReply, and both go to the view, which holds
 * the rows. OnCreate has to make the view before commands are mapped, and InitFrame then loads the
 * settings and restores the saved symbol. State is written on a layout save and, when defaults are
 * kept, on close.
 */
#include "windows/alerts/BobFrame.h"

#include <QMainWindow>

#include "app/frames/ModalDialog.h"
#include "app/frames/WindowManager.h"
#include "app/settings/SettingsStore.h"
#include "controls/JuxHeaderCtrl.h"
#include "controls/BrokerCodeDlgs.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/SettingsFiles.h"
#include "core/global/StationRights.h"
#include "platform/IniFile.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platform/VirtualKeys.h"
#include "platformgui/ComboBox.h"
#include "platformgui/HeaderCtrl.h"
#include "platformgui/Menu.h"
#include "protocol/framework/MsgTypes.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "windows/alerts/AlertsHeaderMenu.h"
#include "windows/alerts/AlertsShared.h"
#include "windows/alerts/BobIds.h"
#include "windows/alerts/BobView.h"

using namespace BobIds;

namespace {

QString BobDesktop()
{
    return SettingsFiles().m_desktopFile;
}

// Requests go out under the root symbol, so the share class is split off and dropped here.
QString BobRoot(const QString& symbol)
{
    QString root, shareClass;
    COrderEntryWindowOps::SplitShareClass(symbol.trimmed(), root, shareClass);
    return root;
}

} // namespace

CBOBFrame::CBOBFrame()
{
    m_nWindowType = WindowType;
    // Asks for the three ticks: one second repaints, five seconds sort again and twenty seconds
    // poll a broker.
    m_nTimerFlags = Tick1s | Tick5s | Tick20s;
}

CBOBFrame::~CBOBFrame() = default;

int CBOBFrame::OnCreate()
{
    if (CBaseFrame::OnCreate() == -1) return -1;
    const QStringList bars = ReadControlBars(BobDesktop(), 40, false);
    // With no control bars stored, the window starts with both its title and its menu bar. This
    // has to come before the switches are applied.
    if (bars.isEmpty()) m_bShowTitleBar = m_bShowMenuBar = true;
    ApplyTitleSwitch();
    m_view = new CBOBView(*this);
    if (!m_view->Create(this)) return -1;
    SetClient(m_view);
    ApplyMenuBarSwitch(IdrBobMenu);
    // The view exists by now, which the mapped handlers count on: several of them use m_view
    // without a test.
    MapCommands();
    PlaceFromSection(QSize(380, 455));
    m_view->OnInitialUpdate();
    return 0;
}

void CBOBFrame::MapCommands()
{
    MapMenuBarCommand(IdcBobMenuBar, IdrBobMenu);
    MapCommand(IdcBobExit, [this] { PostMessage(WM_CLOSE); });
    MapCommand(IdcBobCopy, [this] { m_view->CopySelection(); });
    // Copy is offered only while the grid has selected rows; the export entries follow the same
    // idea, with Export All needing at least one row.
    MapUpdateCommandUI(IdcBobCopy, [this](CCmdUI* ui) { ui->Enable(m_view && m_view->Grid().GetSelectedCount() > 0); });
    MapCommand(IdcBobSelectAll, [this] { m_view->SelectAll(); });
    MapCommand(IdcBobExportAll, [this] { m_view->RunExport(true); });
    MapUpdateCommandUI(IdcBobExportAll, [this](CCmdUI* ui) { ui->Enable(m_view && m_view->Rows().Count() > 0); });
    MapCommand(IdcBobExportSelected, [this] { m_view->RunExport(false); });
    MapUpdateCommandUI(IdcBobExportSelected,
                       [this](CCmdUI* ui) { ui->Enable(m_view && m_view->Grid().GetSelectedCount() > 0); });
    MapCommand(IdcBobBrokerCodes, [this] { RunBrokerCodes(); });
    MapCommand(IdcBobBrokerLookup, [this] { RunBrokerLookup(); });
    MapCommand(IdcBobSettings, [this] { m_view->RunSettings(); });
    MapCommand(ID_SWITCH_TO_FOCUS_WINDOW, [this] { SendSymbolToFocusWindow(); });
    MapCommand(ID_WINDOW_LINK_START, [this] {
        StartLinkWindowsHere(m_view ? m_view->SymbolBoxText() : QString(), QString(), LinkStarter::StaysOut);
    });
}

// Picks the file by section name: "BookOfBrokers-0" holds the defaults and goes to the settings
// store's default file, while "BookOfBrokers-3" goes to the desktop file.
QString CBOBFrame::SectionFile(const QString& section) const
{
    if (!section.contains(QStringLiteral("-0"))) return BobDesktop();
    const CSettingsStore* store = OrderEntryWindowOps().GetSettingsStore();
    return store ? store->m_defIni : QStringLiteral("./$JuxDef.ini");
}

void CBOBFrame::LoadSettings()
{
    if (!m_view) return;
    if (!IsTemplateSection()) ReadSection();
    m_view->LoadSettings(m_strSection, SectionFile(m_strSection));
}

void CBOBFrame::SaveSettings(const QString& section)
{
    if (!m_view) return;
    const QString file = SectionFile(section);
    Ini::Batch batch(file);
    // IsTemplateSection and WriteSection take no section and work on the frame's own, so
    // m_strSection is switched to the target for these calls and then put back. Returning in
    // between would leave the window under the wrong section.
    const QString own = m_strSection;
    m_strSection = section;
    if (!IsTemplateSection()) WriteSection();
    m_strSection = own;
    Ini::WriteString(section, QStringLiteral("LinkGroup"), QString::number(GetLinkGroup()), file);
    // A minimized or maximized window does not write its rectangle, so the position stored earlier
    // stays.
    if (!IsIconic() && !IsZoomed())
        Ini::WriteString(section, QStringLiteral("WindowPos"), WindowPosText(), BobDesktop());
    // The first two numbers are the title and menu bar switches: a window with a caption but no
    // menu writes "1,0,0,1".
    Ini::WriteString(section, QStringLiteral("ControlBars"),
                     QStringLiteral("%1,%2,0,1").arg((GetStyle() & WS_CAPTION) ? 1 : 0).arg(GetMenu() ? 1 : 0),
                     BobDesktop());
    // The symbol is written only while a subscription is held; otherwise the stored one is left as
    // it is.
    const QString symbol = m_subscribedRoot.isEmpty() ? QString() : m_view->SymbolText();
    if (!symbol.isEmpty()) Ini::WriteString(section, QStringLiteral("Symbol"), symbol, file);
    m_view->SaveSettings(section, file);
}

void CBOBFrame::InitFrame()
{
    LoadSettings();
    SetFrameTitle(StationRights().m_cmdInfo.m_strPid);
    // A window that already has a subscription keeps its symbol, and a template section never
    // starts one.
    if (!m_subscribedRoot.isEmpty() || IsTemplateSection() || !m_view) return;
    const QString symbol = Ini::ReadString(m_strSection, QStringLiteral("Symbol"), QString(), BobDesktop()).left(255);
    if (CComboBox* box = m_view->SymbolBox()) box->SetFocus();
    if (!symbol.trimmed().isEmpty()) m_view->SetSymbol(symbol.trimmed());
}

void CBOBFrame::SubscribeBookOfBrokers(const QString& symbol, bool subscribe)
{
    const QString trimmed = symbol.trimmed(); // a copy: symbol may be the subscribed root itself
    if (trimmed.isEmpty()) return;
    const QString root = BobRoot(trimmed);
    // Subscribing records the root and cancelling clears it, so an empty m_subscribedRoot means
    // that no symbol is held.
    m_subscribedRoot = subscribe ? root : QString();
    // Cleared with each request and set again when OnRequestReply gets the answer.
    m_replySeen = false;
    CQuoteRqstMsg request;
    request.m_type = MsgTypes::BookOfBrokersRqstMsg;
    request.m_Object = QStringLiteral("-QUOTES.BR-");
    request.m_Registering = subscribe;
    // BySymbol makes m_Sym a symbol root; RequestBrokerSnapshot sends the same message type with
    // ByBroker and a broker code there.
    request.m_SpecialInst = BySymbol;
    request.m_Sym << root;
    if (CWindowManager* manager = CWindowManager::Get())
        manager->SendQuoteServerRequest(request, request.m_Object, this);
}

// Leaves m_subscribedRoot and m_Registering alone: this is a single question, which OnTick20s
// repeats to keep the broker's rows current.
void CBOBFrame::RequestBrokerSnapshot(const QString& code)
{
    const QString trimmed = code.trimmed();
    if (trimmed.isEmpty()) return;
    m_replySeen = false;
    CQuoteRqstMsg request;
    request.m_type = MsgTypes::BookOfBrokersRqstMsg;
    request.m_Object = QStringLiteral("-QUOTES.BR-");
    request.m_SpecialInst = ByBroker;
    request.m_Sym << trimmed;
    if (CWindowManager* manager = CWindowManager::Get())
        manager->SendQuoteServerRequest(request, request.m_Object, this);
}

void CBOBFrame::SubscribeTradesOf(const QStringList& symbols, bool subscribe)
{
    CQuoteRqstMsg request;
    request.m_Object = QStringLiteral("-MDCHARTS-");
    request.m_Registering = subscribe;
    request.m_SnapQuote = subscribe;
    request.m_Level = 1;
    request.m_TimeSalesType = 'T';
    request.m_RecordCnt = 1;
    request.m_FundamentalData = 1;
    if (subscribe) {
        // Blank symbols are skipped and the others are sent as roots. If none remain, the test
        // below stops the request from being sent.
        for (const QString& symbol : symbols)
            if (!symbol.trimmed().isEmpty()) request.AddSymbol(BobRoot(symbol), QStringLiteral("t"));
    } else {
        // a cancel names the keys the window's quote replies registered it under
        QStringList roots;
        for (const QString& symbol : symbols)
            roots << BobRoot(symbol);
        request.m_Sym = RegisteredQuoteKeys(roots);
    }
    if (request.m_Sym.isEmpty()) return;
    if (CWindowManager* manager = CWindowManager::Get()) manager->SendQuoteRequest(request, this, false);
}

void CBOBFrame::SubscribeTrades(const QString& symbol, bool subscribe)
{
    const QString root = BobRoot(symbol); // symbol may be the subscribed root itself
    if (root.isEmpty()) return;
    SubscribeTradesOf({root}, subscribe);
    // Set after the request has gone out, and empty after a cancel, as SubscribeBookOfBrokers
    // does.
    m_subscribedRoot = subscribe ? root : QString();
}

void CBOBFrame::OnServerMessage(CBaseMsg& msg, void*)
{
    if (msg.m_type != MsgTypes::QuoteMsg || !m_view) return;
    const auto& quote = static_cast<const CQuoteMsg&>(msg);
    // Service 127 passes without a market check; quotes of any other service are dropped unless
    // that market is enabled.
    if (quote.m_QuoteService != 127 && !OrderEntryWindowOps().IsMarketEnabled(quote.m_QuoteService)) return;
    m_view->OnQuoteMessage(quote);
}

void CBOBFrame::OnRequestReply(CBaseMsg& msg)
{
    if (msg.m_type != MsgTypes::BookOfBrokersRplyMsg || !m_view) return;
    auto& reply = static_cast<CQuoteRplyMsg&>(msg);
    // Read before the view handles the reply, so the recent list depends on the mode the reply
    // found.
    const bool symbolMode = m_view->SymbolMode();
    m_view->OnBookOfBrokersReply(reply);
    m_replySeen = true;
    if (!symbolMode) return;
    // the symbol goes to the top of the box's recent list
    CComboBox* box = m_view->SymbolBox();
    const QString text = m_view->SymbolBoxText();
    if (!box || text.isEmpty()) return;
    // Text found at position 3 is deleted there and inserted at 0, so the list holds it once; at 0
    // nothing has to move, and -1 means it is new and is only inserted.
    const int at = box->FindStringExact(-1, text);
    if (at == 0) return;
    if (at > 0) box->DeleteString(at);
    box->InsertString(0, text);
    // Puts the text back in the box's field after the list has changed under it.
    box->SetWindowText(text);
}

void CBOBFrame::OnLinkedSymbol(const QString& symbol, const QString& text, int group, const CLinkQuote&)
{
    if (group != GetLinkGroup() || !m_view) return;
    // A symbol containing ".O" is replaced by the text that came with the link; others are used as
    // they are.
    m_view->SetSymbol(symbol.contains(QStringLiteral(".O")) ? text : symbol);
}

void CBOBFrame::RegisterSubscriptions()
{
    // Renews the subscription by entering the box's present text again, on the path a linked or
    // restored symbol takes.
    if (m_view) m_view->SetSymbol(m_view->SymbolBoxText());
}

void CBOBFrame::OnTick1s()
{
    if (!m_view) return;
    m_view->Repaint();
    m_view->UpdateSymbolLook();
}

void CBOBFrame::OnTick5s()
{
    // Only symbol mode with a symbol entered is sorted again.
    if (m_view && m_view->SymbolMode() && !m_view->SymbolText().isEmpty()) m_view->Resort();
}

void CBOBFrame::OnTick20s()
{
    // Broker mode has no standing subscription, so the snapshot is asked for again; a blank code
    // sends nothing.
    if (m_view && !m_view->SymbolMode() && !m_view->BrokerText().isEmpty()) RequestBrokerSnapshot(m_view->BrokerText());
}

void CBOBFrame::OnBrokerCodesChanged()
{
    if (m_view) m_view->RefreshBrokerNames();
}

void CBOBFrame::RunBrokerCodes()
{
    CBrokerCodeListDlg dlg(this);
    dlg.DoModal();
}

void CBOBFrame::RunBrokerLookup()
{
    if (!m_view) return;
    CBrokerCodeLookupDlg dlg(m_view);
    if (DoModalDialog(dlg) != IDOK) return;
    // The code has to be in the field before SetBroker, which is given no argument.
    m_view->SetDlgItemText(int(IdcBobBroker), dlg.Code());
    m_view->SetBroker();
}

bool CBOBFrame::TranslateRightButton(const MSG& msg)
{
    if (!m_view) return false;
    // Released on a data row: Copy and Select All.
    CBOBGrid& grid = m_view->Grid();
    CWnd* on = CWnd::FromHandle(msg.hwnd);
    QWidget* target = on ? on->GetWidget() : nullptr;
    CHeaderView* header = grid.Header() ? grid.Header()->GetHeaderView() : nullptr;
    const bool onHeader = header && target && (target == header || header->isAncestorOf(target));
    const bool onRows = !onHeader && grid.GetWidget() && target &&
                        (target == grid.GetWidget() || grid.GetWidget()->isAncestorOf(target));
    // A drag begun on the header may end over a row. While it is active the release has to reach
    // the tracker below, or the drag would not be finished. A negative hit means that no row is
    // under the pointer.
    if (onRows && !m_drag.Active() && msg.message == WM_RBUTTONUP && grid.HitTest(grid.ScreenToClient(msg.pt)) >= 0) {
        CMenu bar;
        if (CMenu* menu = bar.LoadMenu(IdrBobRowMenu) ? bar.GetSubMenu(0) : nullptr)
            menu->TrackPopupMenu(TPM_LEFTBUTTON, msg.pt.x(), msg.pt.y(), this);
        return true;
    }
    return TrackHeaderRightButton(
        *this, m_drag, msg, {&m_view->Grid()},
        {IdrBobMenu,
         IdcBobExit,
         false,
         {IdsBobMenuActions, IdsBobMenuView, IdsBobMenuSystem, IdsBobMenuRestore, IdsBobMenuMove, IdsBobMenuSize,
          IdsBobMenuMinimize, IdsBobMenuMaximize, IDS_WORD_CLOSE, IdsBobMenuExit, IdsBobMenuExitAll}},
        IdsBobMenuView, m_lastHeaderMenu);
}

void CBOBFrame::SendSymbolToFocusWindow()
{
    if (CWindowManager* manager = CWindowManager::Get())
        manager->SwitchToFocusWindow(nullptr, this, m_view ? m_view->SymbolBoxText() : QString());
}

void CBOBFrame::RunHotKey(UINT id)
{
    AlertsShared::RunWindowHotKey(this, id, [this] { SendSymbolToFocusWindow(); });
}

bool CBOBFrame::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Hot keys are tried first; commands that are not hot keys go on to the base frame and the
    // handlers mapped in OnCreate.
    if (RouteHotKeyCommand(LOWORD(wParam), [this](UINT row) { RunHotKey(row); })) return true;
    return CBaseFrame::OnCommand(wParam, lParam);
}

bool CBOBFrame::PreTranslateMessage(MSG* pMsg)
{
    // The order counts: the right button comes first, then the space test, which returns false so
    // that the key goes on to the box, and only then the window's keys, which could otherwise take
    // the space as a hot key.
    if (TranslateRightButton(*pMsg)) return true;
    // Space in the symbol box is the field's own, never a hot key.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == WPARAM(VK_SPACE) && m_view &&
        m_view->IsForControl(*pMsg, IdcBobSymbol))
        return false;
    if (TranslateWindowKeys(pMsg)) return true;
    return CBaseFrame::PreTranslateMessage(pMsg);
}

void CBOBFrame::SaveState(int instance)
{
    SaveSettings(QStringLiteral("BookOfBrokers-%1").arg(instance));
}

void CBOBFrame::OnClose()
{
    // While a layout is being saved the close request ends here, before the defaults are written
    // or the base class closes the window.
    if (m_bSavingForLayout) return;
    // Written before the base class closes the window, while the view and its controls can still
    // be read.
    if (SavesDefaultsOnClose()) SaveSettings(QStringLiteral("BookOfBrokers-0"));
    CBaseFrame::OnClose();
}
