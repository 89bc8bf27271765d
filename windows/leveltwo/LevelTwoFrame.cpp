/*
 * Builds and runs the window around one view and ten bars, from reading its section of the
 * settings file to saving it again. OnCreate makes the view first, then the bars, and joins them;
 * InitFrame hides what is switched off, fills the ticket and makes the first subscription. Keys
 * pass through PreTranslateMessage in a fixed order and end in OnSymbolEntered, which sends at
 * once or waits for a new symbol's quote. Incoming data only sets change marks, and OnTick125ms
 * turns them into drawing. The desk order is held both as a cache pointer and as an id, since the
 * pointer has to be dropped when the cache rebuilds its records.
 */
#include "windows/leveltwo/LevelTwoFrame.h"

#include "protocol/transport/DataSocket.h"

#include <QGuiApplication>
#include <QMainWindow>

#include "app/frames/WindowManager.h"
#include "app/settings/SettingsStore.h"
#include "core/cache/BaseCache.h"
#include "core/cache/QuoteInfo.h"
#include "core/cache/WindowHost.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/SettingsFiles.h"
#include "core/global/HotKeyTable.h"
#include "core/global/SharedObjects.h"
#include "core/trading/SwRow.h"
#include "platform/IniFile.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "platform/KeyState.h"
#include "platform/Resources.h"
#include "platform/VirtualKeys.h"
#include "platform/MessageIds.h"
#include "controls/EditCombos.h"
#include "windows/leveltwo/L2TradingIds.h"
#include "platformgui/Menu.h"
#include "platformgui/MessageBox.h"
#include "windows/leveltwo/L2BboBar.h"
#include "windows/leveltwo/L2CanadianBar.h"
#include "windows/leveltwo/L2DepthBar.h"
#include "windows/leveltwo/L2DeskBar.h"
#include "windows/leveltwo/L2ExQuoteBar.h"
#include "windows/leveltwo/L2HkButtonBar.h"
#include "windows/leveltwo/L2LevelOneBar.h"
#include "windows/leveltwo/L2OpenOrdersBar.h"
#include "windows/leveltwo/L2OrderEntryBar.h"
#include "windows/leveltwo/L2StatusDlgBar.h"
#include "windows/leveltwo/LevelTwoIds.h"
#include "windows/leveltwo/LevelTwoSettingsIds.h"
#include "windows/leveltwo/LevelTwoView.h"

using namespace LevelTwoIds;

// The bar objects exist from here on, though their windows come only in OnCreate. MapCommands
// stores plain pointers to them, so they must be made before it runs and live as long as the
// frame.
CLevelTwoFrame::CLevelTwoFrame()
    : m_barLevelOne(std::make_unique<CLevelOneDlgBar>()), m_barOrderEntry(std::make_unique<COrderEntryDlgBar>()),
      m_barBbo(std::make_unique<CBboDlgBar>()), m_barOpenOrders(std::make_unique<COpenOrdersBar>()),
      m_barHotButtons(std::make_unique<CL2HkButtonBar>()), m_barStatus(std::make_unique<CL2StatusDlgBar>()),
      m_barExQuote(std::make_unique<CL2ExQuoteBar>()), m_barDepth(std::make_unique<CL2DepthBar>()),
      m_barDesk(std::make_unique<CL2DeskBar>()), m_barCanadian(std::make_unique<CL2CanadianBar>())
{
    m_nWindowType = WindowType;
    m_nTimerFlags = Tick5s;
    MapCommands();
}

void CLevelTwoFrame::MapCommands()
{
    MapCommand(IdcL2MenuBar, [this] { ToggleMenuBar(IdrL2Menu); });
    MapUpdateCommandUI(IdcL2MenuBar, [this](CCmdUI* ui) { ui->SetCheck(GetMenu() ? 1 : 0); });
    const std::pair<UINT, CControlBar*> bars[] = {{IdcL2StatusBar, m_barStatus.get()},
                                                  {IdcL2SymbolBar, m_barLevelOne.get()},
                                                  {IdcL2BboBar, m_barBbo.get()},
                                                  {IdcL2ExQuoteBar, m_barExQuote.get()}};
    // The handlers run long after these local tables are gone, so each lambda takes its own copy
    // of the bar pointer.
    for (const auto& [id, bar] : bars) {
        MapCommand(id, [this, bar = bar] { ToggleBar(*bar); });
        MapUpdateCommandUI(id, [bar = bar](CCmdUI* ui) { ui->SetCheck(bar->IsCreated() && bar->IsVisible()); });
    }
    // The three older modes are shown, never chosen.
    const std::pair<UINT, int> modes[] = {{IdcL2ModeDepth, 2}, {IdcL2ModePower, 3}, {IdcL2ModeTotal, 4}};
    for (const auto& [id, mode] : modes) {
        MapCommand(id, [this, mode = mode] { SetBookMode(mode, true); });
        MapUpdateCommandUI(id, [this, mode = mode](CCmdUI* ui) {
            ui->Enable(false);
            ui->SetCheck(m_nBookMode == mode);
        });
    }
    MapCommand(IdcL2ModeLevelTwo, [this] { SetBookMode(5, true); });
    MapUpdateCommandUI(IdcL2ModeLevelTwo, [this](CCmdUI* ui) { ui->SetCheck(m_nBookMode == 5); });
    // The bars the view shows or hides as "DialogBars" says; their switches follow the toggles.
    const std::pair<UINT, std::pair<CControlBar*, bool*>> switched[] = {
        {IdcL2OrderEntryBar, {m_barOrderEntry.get(), &m_bShowOrderEntryBar}},
        {IdcL2CanadianBar, {m_barCanadian.get(), &m_bShowCanadianBar}},
        {IdcL2OpenOrdersBar, {m_barOpenOrders.get(), &m_bShowOpenOrdersBar}},
        {IdcL2DeskBar, {m_barDesk.get(), &m_bShowDeskBar}},
        {IdcL2HotButtonBar, {m_barHotButtons.get(), &m_bShowHotButtonBar}},
        {IdcL2DepthBar, {m_barDepth.get(), &m_bShowDepthBar}},
    };
    for (const auto& [id, target] : switched) {
        // The switch is read back from the bar after the toggle, because ToggleBar does nothing
        // for a bar that was not created.
        MapCommand(id, [this, id = id, bar = target.first, shown = target.second] {
            ToggleBar(*bar);
            *shown = bar->IsCreated() && bar->IsVisible();
            OnBarToggled(id, *shown);
        });
        MapUpdateCommandUI(id,
                           [bar = target.first](CCmdUI* ui) { ui->SetCheck(bar->IsCreated() && bar->IsVisible()); });
    }
    // A manager station cannot turn on the hot buttons; InitFrame hides that bar there as well.
    MapUpdateCommandUI(IdcL2HotButtonBar, [this](CCmdUI* ui) {
        ui->Enable(!IsManagerStation());
        ui->SetCheck(m_barHotButtons->IsCreated() && m_barHotButtons->IsVisible());
    });
    MapCommand(IdcL2ExpandedOeBar, [this] { m_barOrderEntry->SetExpanded(!m_bExpandedOrderEntry); });
    MapUpdateCommandUI(IdcL2ExpandedOeBar, [this](CCmdUI* ui) {
        ui->Enable(m_barOrderEntry->IsCreated() && m_barOrderEntry->IsVisible());
        ui->SetCheck(m_bExpandedOrderEntry);
    });
    MapCommand(IdcL2Clear, [this] { OnClear(); });
    MapCommand(L2TradingIds::IdcL2OePosition, [this] { m_barOrderEntry->FillQuantityWithPosition(); });
    // The order is looked for under the book's symbol, and the m_CxlSeqLifo setting is passed
    // along with it.
    MapCommand(IdcL2CancelFirstLast, [this] {
        if (m_pView)
            GlobalCache().CancelLastOrder(m_pView->Book().Symbol(), 'E', this,
                                          CSettingsStore::CurrentOrDefaults().m_CxlSeqLifo);
    });
    // Link Windows from here: the window takes the new group itself and shows the link cursor.
    MapCommand(ID_WINDOW_LINK_START, [this] {
        if (StartLinkWindowsHere(GetDisplaySymbol(), QString(), LinkStarter::Joins)) UpdateLinkCursor();
    });
}

bool CLevelTwoFrame::IsManagerStation()
{
    return OrderEntryWindowOps().IsAlternateOrigin();
}

void CLevelTwoFrame::OnBarToggled(UINT id, bool shown)
{
    switch (id) {
    case IdcL2OrderEntryBar:
        // The third row may have been switched while the bar was hidden, so its state is applied
        // again on showing.
        if (shown) m_barOrderEntry->SetExpanded(m_bExpandedOrderEntry);
        break;
    case IdcL2DeskBar:
        // While the desk bar is shown the symbol comes from it, through changeSymbol, so typing in
        // the symbol box is blocked. Hiding the bar also forgets the desk order, pointer and id
        // together.
        m_barLevelOne->SymbolBox().EnableWindow(!shown);
        if (!shown) {
            m_pDeskOrder = nullptr;
            m_nDeskOrderId = 0;
        }
        break;
    case IdcL2HotButtonBar: m_barHotButtons->CreateButtons(); break;
    default: break;
    }
}

void CLevelTwoFrame::OnClear()
{
    if (!m_pView) return;
    // The best row and the clicked row are dropped in both cases below, so no order starts from a
    // row chosen earlier.
    m_pView->Book().ClearBestRow();
    m_pView->SetClickedRow(nullptr);
    // With the setting on, only the ticket is cleared and the symbol stays; m_bOrderFieldsCleared
    // then lets SetOrderAccount fill in the defaults. Otherwise the symbol itself is emptied.
    if (CSettingsStore::CurrentOrDefaults().m_L2ClearAction != 0) {
        m_bOrderFieldsCleared = true;
        m_barOrderEntry->OnSymbolChanged(QString());
    } else {
        m_barLevelOne->SymbolBox().SetWindowText(QString());
        m_pView->ChangeSymbol(QString());
    }
    m_barLevelOne->SymbolBox().SetFocus();
}

bool CLevelTwoFrame::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Hot keys and hot buttons reach the view, which runs them.
    if (CBaseFrame::OnCommand(wParam, lParam)) return true;
    // The base has its turn first. Only ids the hot key table knows go to the view; others are
    // reported as not handled.
    const UINT id = LOWORD(wParam);
    const CHotKeyTable& table = GlobalHotKeyTable();
    return m_pView && (table.IsHotKeyCommand(id) || table.IsOffsetHotKeyCommand(id)) &&
           m_pView->OnCommand(wParam, lParam);
}

void CLevelTwoFrame::ToggleBar(CControlBar& bar)
{
    if (!bar.IsCreated()) return;
    const bool show = !bar.IsVisible();
    ShowControlBar(&bar, show);
    // The status bar has its own switch. The symbol, BBO and exchange quote bars need none, as
    // FormatDialogBars asks them directly whether they are visible.
    if (&bar == m_barStatus.get()) m_bShowStatusBar = show;
}

CLevelTwoFrame::~CLevelTwoFrame() = default;

// ------------------------------------------------------------------------------- creation

std::array<bool, 9> CLevelTwoFrame::ParseDialogBars(const QString& value)
{
    // Missing fields stay off: the default text in OnCreate has eight values, so the ninth bar,
    // the Canadian one, starts hidden. Extra fields are ignored, and text that is no number counts
    // as 0.
    std::array<bool, 9> on{};
    const QStringList fields = value.left(200).split(QLatin1Char(','));
    for (int i = 0; i < int(on.size()) && i < fields.size(); ++i)
        on[size_t(i)] = fields[i].trimmed().toInt() != 0;
    return on;
}

QString CLevelTwoFrame::FormatDialogBars() const
{
    // Before a bar is created its loaded switch is written, so saving early does not turn it off.
    const auto visible = [](CControlBar& bar, bool fallback) { return bar.IsCreated() ? bar.IsVisible() : fallback; };
    // The order is the file format and must match the indexes read in OnCreate; a new bar belongs
    // at the end.
    const bool bars[] = {visible(*m_barLevelOne, m_bShowLevelOneBar),
                         m_bShowOrderEntryBar,
                         visible(*m_barBbo, m_bShowBboBar),
                         m_bShowOpenOrdersBar,
                         m_bShowHotButtonBar,
                         visible(*m_barExQuote, m_bShowExQuoteBar),
                         m_bShowDepthBar,
                         m_bShowDeskBar,
                         m_bShowCanadianBar};
    QStringList fields;
    for (bool on : bars)
        fields << QString::number(on ? 1 : 0);
    return fields.join(QLatin1Char(','));
}

QSize CLevelTwoFrame::WindowPosSize(const QRect& rect)
{
    // A size below the minimum is raised to it, including the negative one a rectangle with
    // swapped corners would give.
    return QSize(std::max(rect.width(), MinWidth), std::max(rect.height(), MinHeight));
}

bool CLevelTwoFrame::ParseWindowPos(const QString& value, QRect& rect)
{
    const QStringList fields = value.left(80).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // The text holds left, top, right and bottom: "100 50 740 550" gives a place at 100, 50 with
    // width 640 and height 500. Any other count is refused, and rect is then left as it was.
    if (fields.size() != 4) return false;
    int v[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        v[i] = fields[i].toInt(&ok);
        // Screen coordinates: far outside any screen is no position.
        if (!ok || v[i] < -100000 || v[i] > 100000) return false;
    }
    rect = QRect(v[0], v[1], v[2] - v[0], v[3] - v[1]);
    return true;
}

QString CLevelTwoFrame::SectionFile() const
{
    // A template section lives in the defaults file, any other in the desktop file. Reading and
    // saving both ask here, so they use the same place.
    return IsTemplateSection() ? CSettingsStore::CurrentOrDefaults().m_defIni : SettingsFiles().m_desktopFile;
}

int CLevelTwoFrame::OnCreate()
{
    if (CBaseFrame::OnCreate() == -1) return -1;
    const QString file = SectionFile();
    ReadControlBars(file, 100);
    m_bExpandedOrderEntry = Ini::ReadInt(m_strSection, QStringLiteral("ThirdRow"), 0, file) != 0;
    const std::array<bool, 9> bars = ParseDialogBars(
        Ini::ReadString(m_strSection, QStringLiteral("DialogBars"), QStringLiteral("1,1,1,0,0,0,0,0"), file));
    m_bShowLevelOneBar = bars[0];
    m_bShowOrderEntryBar = bars[1];
    m_bShowBboBar = bars[2];
    m_bShowOpenOrdersBar = bars[3];
    m_bShowHotButtonBar = bars[4];
    m_bShowExQuoteBar = bars[5];
    m_bShowDepthBar = bars[6];
    m_bShowDeskBar = bars[7];
    m_bShowCanadianBar = bars[8];
    ApplyTitleSwitch();
    LoadMenuBar(IdrL2Menu);

    // The view comes before the bars because ConnectBars and the commands reach it through
    // m_pView.
    auto* view = new CLevelTwoView;
    if (!view->Create(this)) return -1;
    AttachView(view);
    // The bars in their order, each top bar on a row of its own.
    QMainWindow* window = GetMainWindow();
    const std::function<bool()> topBars[] = {
        [this] { return m_barLevelOne->Create(this); }, [this] { return m_barOrderEntry->Create(this); },
        [this] { return m_barCanadian->Create(this); }, [this] { return m_barOpenOrders->Create(this); },
        [this] { return m_barDesk->Create(this); },     [this] { return m_barHotButtons->Create(this); },
        [this] { return m_barExQuote->Create(this); },  [this] { return m_barBbo->Create(this); },
        [this] { return m_barDepth->Create(this); },
    };
    // One bar that cannot be created makes the whole window fail. The break after each one puts
    // the next on a new row.
    for (const auto& create : topBars) {
        if (!create()) return -1;
        window->addToolBarBreak(Qt::TopToolBarArea);
    }
    if (!m_barStatus->Create(this)) return -1;
    // The callbacks are joined before the view's first update, so it finds them set when it calls
    // into the bars.
    ConnectBars();
    view->OnInitialUpdate();

    window->setMinimumSize(MinWidth, MinHeight);
    // The starting size is wide enough for the symbol bar plus 8 pixels and never below 440; a
    // saved size replaces it further down.
    QSize size(std::max(440, m_barLevelOne->GetSize().width() + 8), 400);
    bool place = false;
    QRect rect;
    if (ParseWindowPos(Ini::ReadString(m_strSection, QStringLiteral("WindowPos"), {}, file), rect)) {
        // A place this window saved keeps its size; any other is fitted to the form.
        if (Ini::ReadInt(m_strSection, QStringLiteral("WindowPosSaved"), 0, file) == 1) size = WindowPosSize(rect);
        // A new window from the defaults takes their size; only the first one takes their place too.
        place = !IsTemplateSection() || OrderEntryWindowOps().CountWindowsOfType(WindowType) == 0;
    }
    SetRequestedSize(size.width(), size.height());
    if (place)
        MoveWindow(QRect(rect.topLeft(), size), false);
    else
        SetWindowSize(size.width(), size.height());
    TakeSizeDeltas();
    return 0;
}

void CLevelTwoFrame::TakeOpenValues(const CWindowOpenArgs& args, bool afterFirstUpdate)
{
    // Only the call before the first update counts. A later one would overwrite the symbol and
    // account already in use.
    if (afterFirstUpdate) return;
    m_strInitSymbol = args.symbol.trimmed().toUpper();
    m_strInitText1 = args.text1;
    m_strInitText2 = args.text2;
    // The first text is the account the opener names (a position row's): the ticket shows it with the
    // first symbol, before the symbol's own default account.
    if (!m_strInitText1.trimmed().isEmpty()) m_strOrderAccount = m_strInitText1.trimmed();
    // A desk order handed by the opener shows in the desk bar from the start.
    if (const auto* order = static_cast<const COrderUpdateItem*>(args.record)) {
        // The id is kept beside the pointer so that the order can be found again after the cache
        // reloads.
        m_pDeskOrder = order;
        m_nDeskOrderId = order->m_RecordId;
        m_bShowDeskBar = true;
        // The desk's values for the order, as a dropped desk order brings them.
        if (const CDeskWorkValues* desk = args.desk) {
            // The values are filed under the order's record id, and the four texts have fixed
            // places: account, time in force, price, destination.
            CStagedValues& staged = m_mapStaged[order->m_RecordId];
            staged.flags = desk->forward ? 1 : 0;
            staged.texts[0] = desk->account;
            staged.texts[1] = desk->tif;
            staged.texts[2] = desk->price;
            staged.texts[3] = desk->destination;
        }
    }
}

void CLevelTwoFrame::InitFrame()
{
    // The section is read first because every switch tested below comes from it.
    ReadSection();
    if (!m_bShowMenuBar) SetMenu(nullptr);
    if (!m_bShowLevelOneBar) ShowControlBar(m_barLevelOne.get(), false);
    if (!m_bShowBboBar) ShowControlBar(m_barBbo.get(), false);
    if (!m_bShowExQuoteBar) ShowControlBar(m_barExQuote.get(), false);
    if (!m_bShowStatusBar) ShowControlBar(m_barStatus.get(), false);
    if (!m_bShowOrderEntryBar)
        ShowControlBar(m_barOrderEntry.get(), false);
    else
        m_barOrderEntry->SetExpanded(m_bExpandedOrderEntry);
    const bool manager = IsManagerStation();
    // On a manager station the hot button bar is hidden even if its switch is on; the switch
    // itself is not changed.
    const std::pair<CControlBar*, bool> optional[] = {
        {m_barHotButtons.get(), m_bShowHotButtonBar && !manager},
        {m_barOpenOrders.get(), m_bShowOpenOrdersBar},
        {m_barDepth.get(), m_bShowDepthBar},
        {m_barDesk.get(), m_bShowDeskBar},
        {m_barCanadian.get(), m_bShowCanadianBar},
    };
    for (const auto& [bar, shown] : optional)
        if (!shown) ShowControlBar(bar, false);
    if (m_bShowDeskBar) m_barLevelOne->SymbolBox().EnableWindow(false);
    m_barHotButtons->LoadButtons(m_strSection, SectionFile());
    m_barHotButtons->CreateButtons();
    // The settings must be in place before Resubscribe, which reads the book switches and the
    // filter from them.
    m_pView->LoadSettings(true, -1);
    // No subscription exists yet, so the mode is set without giving one up; Resubscribe below
    // makes the first.
    SetBookMode(5, false); // every load starts as the Level II book
    m_barLevelOne->AlignVolume(CSettingsStore::CurrentOrDefaults().m_L2LeftAlignVol);
    RegisterAccountMessages(true);
    UpdateTitle(QString());
    // The ticket's lists are filled before the first symbol is asked for, so its account and
    // destination can be selected in them.
    m_barOrderEntry->FillAccounts();
    m_barOrderEntry->FillDestinations(QString());
    m_barOrderEntry->FillCommissions();
    Resubscribe(1);
    m_barLevelOne->SymbolBox().SetFocus();
    m_pView->ApplyTabOrder();
    // Comes last, because choosing a desk order can change the symbol and load the ticket, both of
    // which need the steps above.
    if (m_pDeskOrder) m_barDesk->SelectDeskOrder(m_pDeskOrder->m_RecordId);
}

void CLevelTwoFrame::ConnectBars()
{
    // The view and the desk bar reach the other bars only through these callbacks. They hold this
    // frame's pointer, which stays good because the frame owns the bars.
    CLevelTwoView::CL2BarOps& ops = m_pView->m_barOps;
    ops.selectSide = [this](int buttonId) { m_barOrderEntry->SelectSide(buttonId); };
    ops.cancelOrder = [this](int recordId) { m_barOpenOrders->CancelOrder(recordId); };
    ops.quickChange = [this](int recordId) { m_barOpenOrders->QuickChange(recordId); };
    ops.canQuickChange = [this](int recordId) { return m_barOpenOrders->IsListed(recordId); };
    m_barDesk->changeSymbol = [this](const QString& symbol) {
        m_barLevelOne->SymbolBox().SetWindowText(symbol);
        m_pView->ChangeSymbol(symbol);
    };
    m_barDesk->loadDeskOrder = [this](const COrderUpdateItem& order) { m_barOrderEntry->LoadDeskOrder(order); };
}

bool CLevelTwoFrame::IsPropDestination(const QString& name) const
{
    return OrderEntryWindowOps().FindDestination(name, 'E') != nullptr;
}

// ---------------------------------------------------------------------------------- title

QString CLevelTwoFrame::FormatTitle(const QString& symbol, const QString& account, const QString& name,
                                    bool symbolOnLeft, bool accountInTitle)
{
    // For symbol ABC, account A1 and name Abc Corp the title is "[ABC-A1] Abc Corp" with the
    // symbol on the left, otherwise "Abc Corp [ABC-A1]". A blank account leaves out the dash too.
    const QString accountPart =
        accountInTitle && !account.trimmed().isEmpty() ? QLatin1Char('-') + account.trimmed() : QString();
    // All values go into one arg call, so a percent sign in a company name is not taken for a
    // placeholder.
    if (symbolOnLeft) return QStringLiteral("[%1%2] %3").arg(symbol, accountPart, name);
    return QStringLiteral("%1 [%2%3]").arg(name, symbol, accountPart);
}

QString CLevelTwoFrame::GetDisplaySymbol() const
{
    const CSwRow* row = m_pView ? m_pView->QuoteRow() : nullptr;
    // Until a quote has come, the symbol asked for stands in. A quote's own symbol is cut at '@',
    // so "ABC@*" shows as "ABC".
    if (!row || !row->m_pQuote) return m_strSymbol;
    return row->m_pQuote->m_Symbol.section(QLatin1Char('@'), 0, 0);
}

QString CLevelTwoFrame::GetModeTitle() const
{
    static const UINT titles[] = {IdsL2ModeQuote, IdsL2ModeDepth, IdsL2ModePower, IdsL2ModeTotal, IdsL2ModeLevelTwo};
    // Modes count from 1 and the table from 0, so mode 5 takes the last title. A mode outside 1 to
    // 5 has an empty title.
    return m_nBookMode >= 1 && m_nBookMode <= 5 ? LoadResString(titles[m_nBookMode - 1]) : QString();
}

void CLevelTwoFrame::SetBookMode(int mode, bool resubscribe)
{
    // The symbol is taken first, since unsubscribing clears m_strSymbol and the quote. The old
    // subscription is given up before the mode changes and the new one made after it.
    const QString symbol = m_pView ? m_pView->CurrentSymbol() : QString();
    if (resubscribe) SubscribeSymbol(symbol, false);
    m_nBookMode = mode;
    if (resubscribe) SubscribeSymbol(symbol, true);
    UpdateTitle(QString());
}

void CLevelTwoFrame::UpdateTitle(const QString& account)
{
    const CSettingsStore& store = CSettingsStore::CurrentOrDefaults();
    const CSwRow* row = m_pView ? m_pView->QuoteRow() : nullptr;
    const QString name = row && row->m_pQuote ? row->m_pQuote->m_CompanyName : QString();
    // The account "*" is not shown in the title. An account passed in is shown as it is, whatever
    // the ticket holds.
    const QString shown = account.isEmpty()
                              ? (m_strOrderAccount.trimmed() == QLatin1String("*") ? QString() : m_strOrderAccount)
                              : account;
    // The base adds the link group, the station label and the delayed and demo prefixes.
    SetFrameTitle(FormatTitle(GetDisplaySymbol(), shown, name, store.m_SymOnLeft, store.m_AcctInTitle));
}

// ------------------------------------------------------------------------------------ keys

bool CLevelTwoFrame::PreTranslateKeys(MSG* pMsg)
{
    // The send keys with one side selected: Ctrl+Return, the keypad's Enter with TransmitKey, Return with EnterXmit.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN && !(pMsg->lParam & (1 << 30)) && m_pView &&
        m_pView->Settings().m_nButtonHilite == 3) {
        // Bit 30, tested above, is set while a key is held, so one long press sends one order. Bit
        // 24 marks an extended key, which for Return is the one on the keypad.
        const bool ctrl = (QGuiApplication::keyboardModifiers() & Qt::ControlModifier) != 0;
        const bool keypad = (pMsg->lParam & (1 << 24)) != 0;
        const CSettingsStore& oes = CSettingsStore::CurrentOrDefaults();
        if (ctrl || (keypad && oes.m_TransmitKey)) {
            OnSymbolEntered();
            return true;
        }
        // A plain Return sends under EnterXmit; typed in the symbol box under EnterXmitSymbol it is the
        // box's (a new symbol loads first).
        if (!keypad && oes.m_EnterXmit) {
            CWnd* focus = CWnd::FromHandle(pMsg->hwnd);
            QWidget* box = m_barLevelOne->SymbolBox().GetWidget();
            QWidget* focused = focus ? focus->GetWidget() : nullptr;
            // The focus is usually on the edit inside the combo, so children of the symbol box
            // count as the box.
            const bool inSymbol = box && focused && (focused == box || box->isAncestorOf(focused));
            if (!oes.m_EnterXmitSymbol || !inSymbol) {
                OnSymbolEntered();
                return true;
            }
        }
    }
    // Escape is taken only while windows are being linked; at other times it goes on to the later
    // handlers.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE) {
        CWindowManager* manager = CWindowManager::Get();
        if (manager && manager->IsLinkWindowsOn()) {
            CancelLinkWindows();
            return true;
        }
    }
    return false;
}

// The shared quick-entry and keypad keys work on the ticket's fields through this.
class CLevelTwoFrame::CKeyFields : public COrderEntryWindowOps::IOrderEntryKeyFields {
public:
    // Made on the stack for one key at a time; it refers to the frame and must not outlive the
    // call.
    explicit CKeyFields(CLevelTwoFrame& frame) : m_frame(frame) {}
    QString QuantityText() const override { return m_frame.OrderEntryBar().m_qty.GetWindowText(); }
    void SetQuantityText(const QString& text) override { m_frame.OrderEntryBar().m_qty.SetWindowText(text); }
    void SetPriceText(const QString& text) override { m_frame.OrderEntryBar().m_price.SetWindowText(text); }
    void StepPrice(int steps, bool upDown, bool large) override
    {
        m_frame.OrderEntryBar().m_price.GetEdit().Step(steps, upDown, large, true);
    }
    // Takes the same way as the Return key, so a symbol typed but not yet loaded is loaded before
    // the order goes.
    void SendOrder() override { m_frame.OnSymbolEntered(); }

private:
    CLevelTwoFrame& m_frame;
};

bool CLevelTwoFrame::TranslateHotKey(const MSG& msg)
{
    if (!m_pView || (msg.lParam & 0x40000000)) return false; // a held key's repeat
    // The view is the target, as it is the one that runs hot keys.
    return TranslateHotKeyAccelerators(m_pView, msg);
}

bool CLevelTwoFrame::HandleOrderKeys(const MSG& msg)
{
    const CSettingsStore& oes = CSettingsStore::CurrentOrDefaults();
    COrderEntryDlgBar& ticket = *m_barOrderEntry;
    const bool keyDown = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
    // In quick entry mode every key press ends here, whether it did something or not, so none
    // reaches the field that has the focus.
    if (m_pView->IsQuickEntryMode() && keyDown) {
        // On key-down messages the key code of a letter is its capital, so B matches with or
        // without Shift.
        const QChar letter = QChar(char16_t(msg.wParam));
        const int button = letter == u'B'   ? L2TradingIds::IdcL2OeBuy
                           : letter == u'S' ? L2TradingIds::IdcL2OeSell
                           : letter == u'T' ? L2TradingIds::IdcL2OeShort
                                            : 0u;
        if (button) {
            // Sent as a button click, so the key runs the same handler as the mouse.
            ticket.SendMessage(WM_COMMAND, MAKEWPARAM(UINT(button), BN_CLICKED), 0);
        } else {
            CKeyFields fields(*this);
            OrderEntryWindowOps().HandleOrderEntryKeys(msg.message, msg.wParam, msg.lParam, fields, m_nPositionQty);
        }
        return true;
    }
    CWnd* focus = CWnd::GetFocus();
    // The edit inside a combo holds the focus, not the combo itself, so a focused child counts as
    // well.
    const auto within = [focus](CWnd& field) {
        QWidget* w = field.GetWidget();
        QWidget* f = focus ? focus->GetWidget() : nullptr;
        return w && f && (w == f || w->isAncestorOf(f));
    };
    const bool inPrice = within(ticket.m_price);
    // Keypad digits change the quantity from anywhere but the price field, where they have to
    // remain part of the price.
    if (msg.message == WM_KEYDOWN && oes.m_NumPadQty && oes.m_QuickOeQty && !inPrice) {
        CKeyFields fields(*this);
        if (OrderEntryWindowOps().HandleKeypadQty(msg.message, msg.wParam, msg.lParam, fields)) return true;
    }
    // A letter has no place in a price or quantity, so it starts a new symbol instead. The field
    // it was typed in is noted in m_pFocusField.
    if (msg.message == WM_CHAR && oes.m_AlphaSym && QChar(char16_t(msg.wParam)).isLetter() &&
        (inPrice || within(ticket.m_qty))) {
        m_pFocusField = inPrice ? static_cast<CWnd*>(&ticket.m_price) : &ticket.m_qty;
        CSymbolCombo& box = m_barLevelOne->SymbolBox();
        box.SetWindowText(QString(QChar(char16_t(msg.wParam))).toUpper());
        box.SetFocus();
        // Position 99 lies past the end of the text, which puts the caret behind the first letter.
        // Left selected, that letter would be replaced by the next one.
        if (CWnd* edit = box.GetEditWnd()) edit->SendMessage(EM_SETSEL, 99, 99);
        return true;
    }
    return false;
}

bool CLevelTwoFrame::PreTranslateMessage(MSG* pMsg)
{
    // The order matters: send keys and Escape come first, then hot keys, then window cycling, then
    // the ticket's keys. Whatever takes a key ends the chain; the base sees only the rest.
    if (PreTranslateKeys(pMsg)) return true;
    if (pMsg->message >= WM_KEYDOWN && pMsg->message <= WM_SYSCHAR && TranslateHotKey(*pMsg)) return true;
    if (pMsg->message == WM_KEYDOWN && CycleWindows(pMsg->wParam)) return true;
    // HandleOrderKeys uses the view and the ticket without testing them, so both are checked here.
    if (m_pView && m_barOrderEntry->IsCreated() && HandleOrderKeys(*pMsg)) return true;
    return CBaseFrame::PreTranslateMessage(pMsg);
}

void CLevelTwoFrame::OnSymbolEntered()
{
    const QString text = m_barLevelOne->SymbolText();
    if (text.isEmpty()) {
        ShowMessageBox(this, LoadResString(LevelTwoSettingsIds::IdsL2EnterSymbol), LoadResString(IdsL2Caption),
                       MB_ICONWARNING);
        m_barLevelOne->SymbolBox().SetFocus();
        return;
    }
    // The symbol is already loaded, so there is no reply to wait for and the order goes at once.
    if (text == m_strSymbol || text == m_pView->CurrentSymbol()) {
        m_pView->SendSelectedSide();
        return;
    }
    // The order goes once the new symbol's quote has come (ApplyOrderEntryFields).
    m_pView->m_bSendAfterLoad = true;
    m_pView->ChangeSymbol(text, true);
}

void CLevelTwoFrame::ApplyOrderEntryFields()
{
    if (!m_pView) return;
    // The fields are read first because the next line takes the account from them. Passing false
    // keeps SetOrderAccount from replacing the typed values with defaults before the order is
    // sent.
    m_barOrderEntry->TakeFieldValues();
    SetOrderAccount(m_barLevelOne->SymbolText(), m_barOrderEntry->m_strAccount, false);
    m_pView->SendSelectedSide();
}

// ----------------------------------------------------------------------------- ticks, saving

void CLevelTwoFrame::OnTick125ms()
{
    if (!m_pView) return;
    // Twenty quotes between two ticks cause one update of the line, not twenty.
    if (m_bQuoteChanged) {
        m_pView->UpdateQuoteLine(); // reads the high mark
        m_bQuoteChanged = m_bQuoteChangedHigh = false;
        ++m_nQuoteRefreshes;
    }
    if (m_bBookChanged) {
        // Cleared before the refresh, so a change marked while it runs is still drawn on the next
        // tick.
        m_bBookChanged = false;
        m_pView->RefreshBook();
        ++m_nBookRefreshes;
        if (m_barDepth->IsCreated() && m_barDepth->IsVisible()) m_barDepth->Invalidate();
        // Columns are sized after the refresh, when the new rows are there to be measured, and
        // once per request.
        if (m_pView->m_bAutoSizePending) {
            m_pView->AutoSizeColumns(false);
            m_pView->m_bAutoSizePending = false;
        }
    }
}

void CLevelTwoFrame::OnActivate(UINT state, bool byMouse)
{
    CBaseFrame::OnActivate(state, byMouse);
    // State 0 means the window is losing activation, so it must not take the focus back.
    if (state == 0) return;
    m_barLevelOne->SymbolBox().SetFocus(); // active or click-active
    CWindowManager* manager = CWindowManager::Get();
    if (!manager || !m_pView) return;
    if (!manager->IsLinkWindowsOn()) {
        // The link target shows the symbol of the window the trader turns to (once the desktop is up).
        CBaseFrame* target = manager->LinkTarget();
        const QString symbol = m_pView->CurrentSymbol();
        // Group -1 reaches only a window that is the link target. The desktop must be restored
        // first, or each window opened during startup would change the target's symbol.
        if (target && target != this && manager->m_bDesktopRestored && !symbol.isEmpty())
            target->OnLinkedSymbol(symbol, QString(), -1, {});
        return;
    }
    // Link Windows: the window joins the group the main window offers and takes its symbol.
    SetLinkGroup(manager->LinkWindowsGroup());
    const QString first = manager->LinkText1();
    // Follows the rule of OnLinkedSymbol: for a symbol containing ".O" the second text is shown.
    const QString text = first.contains(QLatin1String(".O")) ? manager->LinkText2() : first;
    m_barLevelOne->SymbolBox().SetWindowText(text);
    m_pView->ChangeSymbol(text);
}

void CLevelTwoFrame::OnFocusWindowSymbol(CDataSocket* originClient, CBaseFrame* sender, const QString& symbol)
{
    if (!m_bFocusWindow || !m_pView) return;
    if (CWindowManager* manager = CWindowManager::Get()) manager->BringToFront(this);
    const qint64 client = originClient ? originClient->m_peerThreadId : 0;
    const qint64 window = sender ? sender->ReceiverId() : 0;
    // The sending client's id is preferred; without one, the id of the window is kept, or 0 if
    // there is neither.
    m_focusSourceId = client != 0 ? client : window;
    // The test for quick entry mode matters because the call below is a toggle: a window already
    // in that mode would be switched out of it.
    const bool autoEnable = CSettingsStore::CurrentOrDefaults().m_AutoEnable && !m_pView->IsQuickEntryMode();
    if (!symbol.trimmed().isEmpty()) {
        m_barLevelOne->SymbolBox().SetWindowText(symbol.trimmed());
        if (autoEnable)
            m_pView->ToggleEntryMode();
        else
            m_pView->ChangeSymbolFromText(m_barLevelOne->SymbolBox().GetWindowText().trimmed());
    } else if (autoEnable) {
        m_pView->ToggleEntryMode();
    }
}

void CLevelTwoFrame::OnAccountListReset()
{
    // The position record belongs to the cache list being reset, so the row must not keep pointing
    // to it.
    if (m_pView && m_pView->QuoteRow()) m_pView->QuoteRow()->m_pAcctPosition = nullptr;
}

void CLevelTwoFrame::OnAccountListComplete()
{
    if (m_barOpenOrders->IsCreated()) m_barOpenOrders->OnOrderListReset();
    // The cache's records are rebuilt: the desk order is held by its id until it is found again.
    if (m_pDeskOrder) {
        m_nDeskOrderId = m_pDeskOrder->m_RecordId;
        m_pDeskOrder = nullptr;
    }
}

void CLevelTwoFrame::OnStartupComplete()
{
    if (!m_pView) return;
    m_pView->ListOpenOrders();
    // Repeated now that accounts and positions are loaded, without applying defaults, so the
    // ticket keeps its contents.
    SetOrderAccount(m_barLevelOne->SymbolBox().GetWindowText(), m_barOrderEntry->m_account.GetWindowText(), false);
    // This is the other half of OnAccountListComplete: the order is looked up by the id kept
    // there.
    if (m_nDeskOrderId > 0 && !m_pDeskOrder) m_pDeskOrder = GlobalCache().FindOrder(m_nDeskOrderId);
    if (m_barStatus) ShowCachedPosition();
}

void CLevelTwoFrame::OnOrderSettingsChanged(int value, const QString&)
{
    if (!m_pView) return;
    // Taken before the settings are loaded, so that the symbol on show is the one asked for again
    // below.
    const QString symbol = m_pView->CurrentSymbol();
    m_pView->LoadSettings(false, value);
    const CSettingsStore& store = CSettingsStore::CurrentOrDefaults();
    m_barLevelOne->SymbolBox().SetAutoComplete(store.m_SymAutoComplete);
    m_pView->ApplyTabOrder();
    // The best and clicked rows were chosen under the old settings and are dropped.
    m_pView->Book().ClearBestRow();
    m_pView->SetClickedRow(nullptr);
    if (m_barOrderEntry->IsCreated()) {
        m_barOrderEntry->FillDestinations(m_strSymbol);
        m_barOrderEntry->FillPriceList();
        m_barOrderEntry->FillTifs();
    }
    m_barHotButtons->CreateButtons();
    m_barLevelOne->AlignVolume(CSettingsStore::CurrentOrDefaults().m_L2LeftAlignVol);
    // The book switches and filters act when requests are sent and entries arrive, so the new ones
    // need a new subscription to show.
    if (!symbol.isEmpty()) SubscribeSymbol(symbol, true);
    m_barBbo->RepaintAll();
}

void CLevelTwoFrame::OnRouteListLoaded()
{
    if (m_barOrderEntry->IsCreated()) {
        const QString chosen = m_barOrderEntry->m_dest.GetWindowText();
        // The text is read before this call because refilling may change the selection. Comparing
        // the two shows whether the destination survived.
        m_barOrderEntry->FillDestinations(m_strSymbol);
        // The list loaded again (a new login) leaves the ticket as the trader left it while it holds
        // the destination.
        if (chosen.isEmpty() || m_barOrderEntry->m_dest.GetWindowText() != chosen)
            m_barOrderEntry->OnSymbolChanged(QString());
    }
    if (m_pView) m_pView->Book().RefreshRoutableFlags();
}

void CLevelTwoFrame::OnBrokerCodesChanged()
{
    if (m_pView) m_pView->Book().RefreshBrokerNames();
}

void CLevelTwoFrame::OnQuoteFeedsChanged()
{
    if (m_pView) m_pView->UpdateQuoteLine();
    CBaseFrame::OnQuoteFeedsChanged();
}

void CLevelTwoFrame::OnTick5s()
{
    // Entries are also checked between replies, since single updates handled by OnBookEntry do not
    // remove crossed ones.
    if (m_pView) m_pView->RemoveCrossedEntries();
}

void CLevelTwoFrame::OnBlink()
{
    m_barStatus->ShowMailIcon();
}

void CLevelTwoFrame::SaveWindowPos()
{
    const QString pos = WindowPosText();
    // With no position to write, the one saved earlier stays in the file.
    if (pos.isEmpty()) return;
    const QString file = SectionFile();
    Ini::WriteString(m_strSection, QStringLiteral("WindowPos"), pos, file);
    // The mark tells OnCreate that the size came from this window and may be used; without it only
    // the place is taken.
    Ini::WriteString(m_strSection, QStringLiteral("WindowPosSaved"), QStringLiteral("1"), file);
}

void CLevelTwoFrame::OnSysCommand(UINT nID, LPARAM lParam)
{
    // The low four bits of the command are used by the system, so they are masked off. The place
    // is saved before the base acts and only from the normal state, so the file keeps the normal
    // rectangle.
    if ((nID & 0xFFF0) == SC_MINIMIZE || (nID & 0xFFF0) == SC_MAXIMIZE)
        if (!IsIconic() && !IsZoomed()) SaveWindowPos();
    CBaseFrame::OnSysCommand(nID, lParam);
}

bool CLevelTwoFrame::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_TIMER && wParam == TimerNextOrderWindow) {
        // Brought to the front as the next order window: the group follows its symbol.
        KillTimer(TimerNextOrderWindow);
        CWindowManager* manager = CWindowManager::Get();
        const QString symbol = m_pView ? m_pView->CurrentSymbol() : QString();
        // The trader may have moved on before the timer fired; only a window that is still active
        // leads its group.
        if (manager && CWnd::GetActiveWindow() == this && !symbol.isEmpty())
            manager->BroadcastLinkedSymbol(symbol, QString(), m_nLinkGroup, nullptr, this);
        return true;
    }
    return CBaseFrame::OnWndMsg(message, wParam, lParam, pResult);
}

void CLevelTwoFrame::SaveState(int instance)
{
    // The name is set first because the calls below write to m_strSection; instance 3 is saved as
    // "LevelTwo-3".
    m_strSection = QStringLiteral("LevelTwo-%1").arg(instance);
    WriteSection();
    SaveWindowPos();
    m_barHotButtons->SaveButtons(m_strSection, SectionFile());
    if (m_pView) m_pView->SaveSettings(false);
}

void CLevelTwoFrame::SaveStateAndClose(int instance)
{
    // Writes the same parts in the same order as SaveState, so a part added to one belongs in the
    // other; only the argument to SaveSettings differs.
    SaveThenClose([&] {
        m_strSection = QStringLiteral("LevelTwo-%1").arg(instance);
        WriteSection();
        SaveWindowPos();
        m_barHotButtons->SaveButtons(m_strSection, SectionFile());
        if (m_pView) m_pView->SaveSettings(true);
    });
}
