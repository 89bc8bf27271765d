/*
 * Shows one symbol's quote and company data in a list, with a symbol bar above it. The typed,
 * picked, dropped and linked symbols handled here all end in LoadSymbol, which swaps the server
 * subscription through Subscribe. The reply supplies the company name, while the figures are read
 * from the global quote cache by Refill. Later quote messages only set a flag, and the 250 ms tick
 * turns it into one Refill. m_root and m_class hold the loaded symbol, and m_requested is the root
 * that replies and cached quotes must match.
 */
#include "windows/news/FunDataFrame.h"

#include <QMainWindow>

#include "app/frames/ModalDialog.h"
#include "app/frames/WindowManager.h"
#include "app/settings/SettingsStore.h"
#include "controls/JuxStatusBar.h"
#include "controls/SymbolDragList.h"
#include "core/cache/BaseCache.h"
#include "core/cache/QuoteInfo.h"
#include "core/global/HotKeyTable.h"
#include "core/global/NumberFormat.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/SettingsFiles.h"
#include "core/global/SharedObjects.h"
#include "core/global/StationRights.h"
#include "platform/IniFile.h"
#include "platform/IniValues.h"
#include "platform/KeyState.h"
#include "platform/KeyThemeUtils.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platform/VirtualKeys.h"
#include "platformgui/ComboBox.h"
#include "platformgui/DialogBar.h"
#include "platformgui/Menu.h"
#include "protocol/framework/MsgTypes.h"
#include "protocol/marketdata/QuoteItem.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "windows/news/FunDataIds.h"
#include "windows/news/FunDataSettings.h"
#include "windows/news/FunDataView.h"

using namespace FunDataIds;

namespace {
constexpr UINT kFdListId = IDW_PANE_FIRST;
constexpr int kFdFocusAction = 30;

QString FdDesktop()
{
    return SettingsFiles().m_desktopFile;
}

// Can be null, so each caller tests it and otherwise keeps its default.
const CSettingsStore* FdStore()
{
    return OrderEntryWindowOps().GetSettingsStore();
}
} // namespace

CFunDataFrame::CFunDataFrame() : CSymbolBarFrame(WindowType, IdcFdSymbol) {}

CFunDataFrame::~CFunDataFrame() = default;

// The text form of the loaded symbol, used for comparing, saving and titles. Root ABC with class B
// gives ABC.B; an empty class or "*" gives plain ABC. With nothing loaded it is empty.
QString CFunDataFrame::Symbol() const
{
    return m_class.isEmpty() || m_class == u"*" ? m_root : m_root + u'.' + m_class;
}

// Returns -1 as soon as the base window, the bars or the view cannot be created. The view must
// exist before the drop handler, the section's settings and ApplyLook use it.
int CFunDataFrame::OnCreate()
{
    if (CBaseFrame::OnCreate() == -1) return -1;
    const QString file = FdDesktop();
    if (!CreateBars(file, IddFdSymbolBar, IdwFdSymbolBar)) return -1;
    m_view = new CFunDataView;
    m_view->SetAutoDelete(true);
    if (!m_view->Create(this, kFdListId)) return -1;
    SetClient(m_view);
    // Symbols dropped on the list go to the frame.
    m_drop =
        std::make_unique<CSymbolDropHandler>([this](CSymbolDragList& list) { return OnDrop(list.Encode(), true); });
    m_drop->Register(m_view);
    if (!m_bShowMenuBar || !LoadMenuBar(IdrFdMenu)) SetMenu(nullptr);
    MapCommands();
    PlaceFromSection(QSize(400, 330));
    // The view's settings are read before ApplyLook at the end, because the columns and colours
    // are built from them.
    m_view->LoadSettings(m_strSection, file);
    // A section without this key keeps the bar, since the default is 1.
    if (!ReadIniBool(m_strSection, QStringLiteral("ShowSymbolBar"), 1, file)) ShowControlBar(m_symbolBar, false);
    if (!IsTemplateSection()) ReadCommonKeys(file);
    ApplyLook();
    return 0;
}

// Run after every change of the view's settings; it rebuilds columns and colours but does not
// fetch the quote again, which is Refill's part.
void CFunDataFrame::ApplyLook()
{
    m_view->BuildColumns();
    m_view->ApplyColours();
}

void CFunDataFrame::InitFrame()
{
    if (CComboBox* box = SymbolBox()) box->SetFocus();
    RegisterSubscriptions();
    SetTitleFromName();
}

// Before any reply has come, this restores the symbol saved in the window's section. Once a reply
// has arrived, a further call only subscribes the current symbol again and leaves the saved one
// unread. A template section never loads a saved symbol.
void CFunDataFrame::RegisterSubscriptions()
{
    if (m_firstReply) {
        if (!m_root.isEmpty()) Subscribe(Symbol(), true);
        return;
    }
    if (m_root.isEmpty() && !IsTemplateSection()) {
        const QString saved =
            Ini::ReadString(m_strSection, QStringLiteral("Symbol"), QString(), FdDesktop()).left(255).trimmed();
        if (!saved.isEmpty()) {
            if (CComboBox* box = SymbolBox()) box->SetWindowText(saved);
            // Not passed on: restoring a window must not change the symbol of the windows linked
            // to it.
            LoadSymbol(saved, false);
        }
    }
}

// Starts or ends the quote subscription of one symbol and keeps the symbol fields in step. Ending
// clears m_root, m_class and m_requested, so when symbols are swapped the old one must be ended
// before the new one is started; the other order would wipe the new symbol.
void CFunDataFrame::Subscribe(const QString& symbolText, bool subscribe)
{
    const QString symbol = symbolText.trimmed().toUpper();
    if (symbol.isEmpty()) return;
    QString root, shareClass;
    COrderEntryWindowOps::SplitShareClass(symbol, root, shareClass);
    // Set before the request goes out, so that the answer can be matched by OnRequestReply.
    m_requested = root;
    CQuoteRqstMsg request;
    request.m_Market = '*';
    request.m_Level = 1;
    request.m_Registering = subscribe;
    request.m_SnapQuote = subscribe;
    request.m_RqstFields = -1;
    request.m_FundamentalData = 1;
    if (const CSettingsStore* store = FdStore(); store && store->m_UseClosePrice) request.m_SpecialInst = 1;
    // A symbol without a share class is asked with "*": ABC goes out as ABC and "*", ABC.B as ABC
    // and B.
    request.AddSymbol(root, shareClass.isEmpty() ? QStringLiteral("*") : shareClass);
    if (subscribe) {
        m_root = root;
        m_class = shareClass;
    } else {
        m_root.clear();
        m_class.clear();
        m_requested.clear();
    }
    if (CWindowManager* manager = CWindowManager::Get()) manager->SendQuoteRequest(request, this, false);
    SetTitleFromName();
}

// Makes a symbol current; an empty text means the one in the symbol box. Text is trimmed and put
// in upper case first, so " abc.b " equals a loaded ABC.B and nothing happens. That early return
// also keeps the focus loss that follows an Enter from subscribing twice.
void CFunDataFrame::LoadSymbol(const QString& text, bool passOn)
{
    CComboBox* box = SymbolBox();
    const QString symbol = (text.isEmpty() && box ? box->GetWindowText() : text).trimmed().toUpper();
    if (!m_view || symbol.isEmpty() || symbol == Symbol()) return;
    // The old company and rows go at once, so they are not shown under the new symbol while its
    // reply is awaited.
    m_company.clear();
    m_named = false;
    m_view->Show(nullptr, {});
    if (!m_root.isEmpty()) Subscribe(Symbol(), false);
    Subscribe(symbol, true);
    if (box) box->SetWindowText(symbol);
    // Only a window in a link group, numbered from 1, tells the others. Callers that received the
    // symbol through a link pass false, so it is not sent round again.
    if (passOn && m_nLinkGroup >= 1)
        if (CWindowManager* manager = CWindowManager::Get())
            manager->BroadcastLinkedSymbol(symbol, QString(), m_nLinkGroup, nullptr, this);
    UpdateColour();
}

// Rebuilds the rows from the cached quote and the present settings. Without a symbol or a matching
// quote the view is given null.
void CFunDataFrame::Refill()
{
    if (!m_view) return;
    // The cache is looked up by a single class character: B for ABC.B, and "*" when there is no
    // class.
    const CQuoteInfo* quote =
        m_root.isEmpty() ? nullptr
                         : GlobalCache().FindQuoteInfo(m_root, m_class.isEmpty() ? u'*' : m_class.front().unicode());
    // A cached quote whose symbol differs from the requested root is dropped rather than shown as
    // this symbol's data.
    if (quote && quote->m_Symbol != m_requested) quote = nullptr;
    FunData::COptions o;
    if (quote) {
        bool trades = false, quotes = false;
        StationRights().m_stationCfg.TestQuoteEntitlement(quote->m_QuoteService, trades, quotes);
        // Service 127 turns both flags on whatever the entitlement test answered.
        o.trades = trades || quote->m_QuoteService == 127;
        o.quotes = quotes || quote->m_QuoteService == 127;
    }
    if (const CSettingsStore* store = FdStore()) {
        o.lastTick = store->m_ShowLastTick;
        o.sizeHundreds = store->m_SizeHundreds;
    }
    o.precision = NumberFormat().m_numberSettings.precision;
    m_view->Show(quote, o);
}

// Takes only a quote reply whose first item carries the requested root, so a late answer for the
// symbol loaded before is ignored. The reply's own company name wins over the item's.
void CFunDataFrame::OnRequestReply(CBaseMsg& msg)
{
    auto* reply = dynamic_cast<CQuoteRplyMsg*>(&msg);
    if (!reply || msg.GetType() != MsgTypes::QuoteRplyMsg) return;
    CQuoteItem* item = reply->GetFirstItem();
    if (!item || item->m_Symbol != m_requested) return;
    m_firstReply = true;
    m_named = true;
    m_company = reply->m_CompanyName.isEmpty() ? item->m_CompanyName : reply->m_CompanyName;
    if (m_symbolBar) m_symbolBar->SetDlgItemText(IdcFdCompany, m_company);
    // The exact search keeps a symbol that is loaded repeatedly from being listed twice.
    if (CComboBox* box = SymbolBox(); box && box->FindStringExact(-1, Symbol()) < 0) box->AddString(Symbol());
    SetTitleFromName();
    Refill();
}

// Quote messages are not drawn here: ten of them between two ticks cost one Refill. A new station
// configuration ends the subscription and starts it again for the same symbol.
void CFunDataFrame::OnServerMessage(CBaseMsg& msg, void*)
{
    if (msg.GetType() == MsgTypes::QuoteMsg) {
        m_redraw = true;
    } else if (msg.GetType() == MsgTypes::StationConfigMsg && !m_root.isEmpty()) {
        // Copied first, because ending the subscription clears the fields Symbol() is built from
        // and the second call would get an empty text.
        const QString symbol = Symbol();
        Subscribe(symbol, false);
        Subscribe(symbol, true);
    }
}

void CFunDataFrame::OnTick250ms()
{
    UpdateColour();
    if (!m_redraw) return;
    // Cleared before the refill, so a quote that arrives afterwards sets it again for the next
    // tick.
    m_redraw = false;
    Refill();
}

// Compares in the same form LoadSymbol uses, so differences in case or outer spaces do not count
// as an unapplied entry.
bool CFunDataFrame::FieldIsApplied(const QString& fieldText) const
{
    return fieldText.trimmed().toUpper() == Symbol();
}

void CFunDataFrame::SetTitleFromName()
{
    // The trader's name until a quote reply names the symbol's company.
    if (m_root.isEmpty() || !m_named) {
        SetFrameTitle(StationRights().m_cmdInfo.m_strPid);
        return;
    }
    // Symbol ABC with company Sample gives "[ABC] Sample" when the symbol goes on the left, else
    // "Sample [ABC]". Both values go into one arg call, so a percent sign and digit in a company
    // name are not taken for a placeholder.
    const CSettingsStore* store = FdStore();
    SetFrameTitle(store && store->m_SymOnLeft ? QStringLiteral("[%1] %2").arg(Symbol(), m_company)
                                              : QStringLiteral("%1 [%2]").arg(m_company, Symbol()));
}

// The quote options and the title order are read from the store at each use, so running both again
// is enough to apply new settings.
void CFunDataFrame::OnOrderSettingsChanged(int, const QString&)
{
    Refill();
    SetTitleFromName();
}

// Follows a symbol sent to this window's own link group. When the symbol contains ".O", the
// accompanying text is taken instead.
void CFunDataFrame::OnLinkedSymbol(const QString& symbol, const QString& text, int group, const CLinkQuote&)
{
    if (group != m_nLinkGroup) return;
    const QString taken = (symbol.contains(QLatin1String(".O")) ? text : symbol).trimmed();
    if (taken.isEmpty()) return;
    if (CComboBox* box = SymbolBox()) box->SetWindowText(taken.toUpper());
    LoadSymbol(taken, false);
}

void CFunDataFrame::TakeOfferedSymbol(const QString& text)
{
    LoadSymbol(text.trimmed(), true);
}

// Returns false only when the dropped text yields no symbol. Dropping the symbol already loaded
// subscribes nothing, yet it is still reported to automation.
bool CFunDataFrame::OnDrop(const QString& text, bool unicode)
{
    const FunData::DroppedSymbol dropped(text, unicode);
    const QString symbol = dropped.Loaded();
    if (symbol.isEmpty()) return false;
    if (CComboBox* box = SymbolBox()) box->SetWindowText(symbol.toUpper());
    LoadSymbol(symbol, true);
    if (CWindowManager* manager = CWindowManager::Get())
        manager->SendDroppedSymbolToAutomation(GetLinkGroup(), dropped.symbol, dropped.second);
    return true;
}

void CFunDataFrame::OnSettings()
{
    CFunDataSettings dlg(*m_view, this);
    // The view is changed only after OK; any other result leaves its settings as they were.
    if (DoModalDialog(dlg) != IDOK) return;
    dlg.TakeInto(*m_view);
    ApplyLook();
    Refill();
}

// ------------------------------------------------------------------------------- settings

void CFunDataFrame::SaveSettings(bool defaultsCopy)
{
    const QString section = SaveTarget(defaultsCopy);
    if (section.isEmpty() || !m_view) return;
    const QString file = FdDesktop();
    {
        Ini::Batch batch(file);
        WriteIniInt(section, QStringLiteral("ShowSymbolBar"), m_symbolBar && m_symbolBar->IsVisible(), file);
        WriteIniInt(section, QStringLiteral("ShowTitle"), m_bShowTitleBar, file);
        WriteIniInt(section, QStringLiteral("ShowMenu"), GetMenu() != nullptr, file);
        WriteIniInt(section, QStringLiteral("ShowStatus"), m_statusBar && m_statusBar->IsVisible(), file);
        m_view->SaveSettings(section, file);
        // With no symbol loaded the key is left untouched, so an earlier saved symbol stays in the
        // section.
        if (!m_root.isEmpty()) Ini::WriteString(section, QStringLiteral("Symbol"), Symbol(), file);
    }
    WriteSectionTo(section);
}

// ------------------------------------------------------------------------------- commands and keys

void CFunDataFrame::MapCommands()
{
    MapCommand(IdcFdSettingsCmd, [this] { OnSettings(); });
    MapMenuBarCommand(IdcFdMenuBar, IdrFdMenu);
    MapCommand(IdcFdSymbolBarShown, [this] {
        if (m_symbolBar) ShowControlBar(m_symbolBar, !m_symbolBar->IsVisible());
    });
    MapUpdateCommandUI(IdcFdSymbolBarShown,
                       [this](CCmdUI* ui) { ui->SetCheck(m_symbolBar && m_symbolBar->IsVisible()); });
    MapCommand(IdcFdHeaderShown, [this] {
        m_view->m_showHeader = !m_view->m_showHeader;
        ApplyLook();
    });
    MapUpdateCommandUI(IdcFdHeaderShown, [this](CCmdUI* ui) { ui->SetCheck(m_view && m_view->m_showHeader); });
    MapCommand(ID_WINDOW_LINK_START, [this] {
        if (StartLinkWindowsHere(SymbolBox() ? SymbolBox()->GetWindowText().trimmed() : QString(), QString(),
                                 LinkStarter::StaysOut))
            UpdateLinkCursor();
    });
    MapCommand(ID_SWITCH_TO_FOCUS_WINDOW, [this] {
        if (CWindowManager* manager = CWindowManager::Get()) manager->SwitchToFocusWindow(nullptr, this, QString());
    });
    // Leaving the box loads what was typed; if the text is unchanged or empty, LoadSymbol returns
    // without effect.
    MapNotify(IdcFdSymbol, CBN_KILLFOCUS, [this] { LoadSymbol(QString(), true); });
    MapNotify(IdcFdSymbol, CBN_SELENDOK, [this] {
        CComboBox* box = SymbolBox();
        // The chosen text is read from the list by index, since the edit field may not show the
        // new choice yet when this notification comes.
        if (box && box->GetCurSel() >= 0) LoadSymbol(box->GetLBText(box->GetCurSel()), true);
    });
}

// Handles right-button drags and clicks on the list or its child widgets. A drag already running
// is tracked even after the pointer leaves the list. Returns true when the tracker used the
// message, which stops it from going further.
bool CFunDataFrame::TranslateRightButton(const MSG& msg)
{
    CWnd* target = CWnd::FromHandle(msg.hwnd);
    const bool onView = m_view && target &&
                        (target == m_view || (m_view->GetWidget() && target->GetWidget() &&
                                              m_view->GetWidget()->isAncestorOf(target->GetWidget())));
    if (!onView && !m_drag.Active()) return false;
    const CWindowDrag::Step step = m_drag.Track(*GetMainWindow(), msg.message, msg.pt, onView, CDragClick{3, 7, true});
    if (step == CWindowDrag::Step::Click) {
        // Actions, View, System, Restore, Move, Size, Minimize, Maximize, Close, Exit, Exit All: the
        // product's window words.
        CMenu popup;
        BuildRightClickMenu(popup, {IdrFdMenu,
                                    ID_WINDOW_EXIT,
                                    false,
                                    {2613, 2614, 2615, 2607, 2608, 2609, 2610, 2611, IDS_WORD_CLOSE, 2616, 2617}});
        TrackPopupKeepingTexts(popup, msg.pt);
    }
    return step != CWindowDrag::Step::None;
}

// The order of the tests matters: link cancelling by Escape comes before the box keys, and the box
// keys before the window's own keys.
bool CFunDataFrame::PreTranslateMessage(MSG* pMsg)
{
    // The link cursor over the window while Link Windows runs.
    if (pMsg->message == WM_MOUSEMOVE) UpdateLinkCursor();
    if (TranslateRightButton(*pMsg)) return true;
    if (pMsg->message == WM_KEYDOWN) {
        CComboBox* box = SymbolBox();
        CWnd* target = CWnd::FromHandle(pMsg->hwnd);
        const bool inBox = box && target && box->GetWidget() && target->GetWidget() &&
                           (target == box || box->GetWidget()->isAncestorOf(target->GetWidget()));
        // Bit 30 of lParam is set when the key was already down, so holding Enter loads the symbol
        // once.
        const bool repeat = (pMsg->lParam & 0x40000000) != 0;
        CWindowManager* manager = CWindowManager::Get();
        if (pMsg->wParam == WPARAM(VK_ESCAPE) && manager && manager->IsLinkWindowsOn()) {
            CancelLinkWindows();
            return true;
        }
        if (inBox && pMsg->wParam == WPARAM(VK_RETURN) && !repeat) {
            box->ShowDropDown(false);
            LoadSymbol(QString(), true);
            return true;
        }
        // Backspace empties the whole box instead of removing one character; the loaded symbol
        // stays subscribed.
        if (inBox && pMsg->wParam == WPARAM(VK_BACK)) {
            box->SetWindowText(QString());
            UpdateColour();
            return true;
        }
        // Plain typing in the box skips the window keys, so letters reach the edit field. Tab and
        // combinations with Ctrl still go to TranslateWindowKeys.
        if (inBox && !Keys::IsKeyDown(VK_CONTROL) && pMsg->wParam != WPARAM(VK_TAB))
            return CBaseFrame::PreTranslateMessage(pMsg);
        if (TranslateWindowKeys(pMsg)) return true;
    }
    return CBaseFrame::PreTranslateMessage(pMsg);
}

// An id that belongs to a hot-key row is always consumed here, even when its row is not of the
// special type and nothing runs. Action 30 switches to the focus window directly; other special
// actions go to the shared handler with this frame as their source.
bool CFunDataFrame::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (const UINT id = GlobalHotKeyTable().HotKeyRowCommand(LOWORD(wParam))) {
        const CHotKeyRow* row = GlobalHotKeyTable().FindRow(id);
        if (row && row->Type == CHotKeyRow::TypeSpecial) {
            if (row->Action == kFdFocusAction) {
                if (CWindowManager* manager = CWindowManager::Get())
                    manager->SwitchToFocusWindow(nullptr, this, QString());
            } else {
                OrderEntryWindowOps().RunHotKeyAction(row->Action, this);
            }
        }
        return true;
    }
    return CBaseFrame::OnCommand(wParam, lParam);
}
