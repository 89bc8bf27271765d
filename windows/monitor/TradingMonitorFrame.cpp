/*
 * Runs the trading monitor window: builds the list and its bars, feeds the list with server
 * updates, pages in the lists of a prior date and turns menu, key and mouse input into actions.
 * The constructor sets the hooks for sending and asking, OnCreate builds the controls, and
 * InitFrame loads the settings and opens the first tab. Updates pass through OnServerMessage,
 * where the loaded and loading flags decide whether a row may change; replies to requests come
 * through OnRequestReply. The ticks repaint, refresh the counts and send the next prior-order
 * request.
 */
#include "windows/monitor/TradingMonitorFrame.h"

#include <QAbstractScrollArea>
#include <QDateEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QMainWindow>
#include <QDateTime>
#include <QRegularExpression>

#include "app/frames/WindowManager.h"
#include "app/shell/DrawingResources.h"
#include "controls/JuxStatusBar.h"
#include "core/cache/BaseCache.h"
#include "core/cache/RecordForm.h"
#include "core/cache/WindowHost.h"
#include "core/global/DisplayNames.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/SettingsFiles.h"
#include "core/global/SharedObjects.h"
#include "core/global/StationRights.h"
#include "app/settings/SettingsStore.h"
#include "platform/IniFile.h"
#include "platform/KeyState.h"
#include "platform/Resources.h"
#include "platform/VirtualKeys.h"
#include "platform/WallClock.h"
#include "platformgui/Button.h"
#include "platformgui/DialogBar.h"
#include "platformgui/Menu.h"
#include "platformgui/MessageBox.h"
#include "protocol/framework/MsgTypes.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/orders/TradeUpdateMsgs.h"
#include "protocol/session/LogMsgs.h"
#include "protocol/session/SessionMsgs.h"
#include "protocol/texts/Formatting.h"
#include "protocol/texts/OrderTexts.h"
#include "app/frames/ModalDialog.h"
#include "platformgui/Sound.h"
#include "core/global/OrderRecordOps.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/records/AllocMsgs.h"
#include "protocol/records/OrderIdMsgs.h"
#include "protocol/records/TradeMaintMsgs.h"
#include "protocol/accounts/AcctMsgs.h"
#include "controls/AllocationIds.h"
#include "windows/monitor/TmCommandIds.h"
#include "windows/monitor/TmDlgActionBar.h"
#include "windows/monitor/TmDlgPriorDate.h"
#include "windows/monitor/TmLegendDlg.h"
#include "windows/monitor/TmList.h"
#include "windows/monitor/TmWindowIds.h"

using namespace TmWindowIds;

namespace {

constexpr UINT tmFrameListId = IDW_PANE_FIRST;
// The order in which a prior date's lists are paged. The instrument boxes below go E, O, F, X, so
// an index into one array does not fit the other.
constexpr char tmFrameInstruments[] = {'E', 'F', 'O', 'X'};
// A button's place here is its tab number in SelectTab and SetTabText, so the order must stay that
// of the list's tab numbers.
constexpr UINT tmFrameTabIds[] = {IdcTmTabAllOrders, IdcTmTabOpenOrders, IdcTmTabTrades, IdcTmTabPriorTrades,
                                  IdcTmTabPriorOrders};
// The instrument boxes in the order of the settings' switches (E, O, F, X).
constexpr UINT tmFrameInstBoxes[] = {IdcTmInstEquity, IdcTmInstOptions, IdcTmInstFutures, IdcTmInstForex};

// The status bar: the message pane, the two counts and the mail pane.
const UINT tmFrameIndicators[] = {ID_SEPARATOR, ID_SEPARATOR, ID_SEPARATOR, CBaseFrame::ID_INDICATOR_MAIL};
// The mail pane's index in tmFrameIndicators; a pane added before it there moves this number too.
constexpr int tmFrameMailPane = 3;

QString TmFrameDesktop()
{
    return SettingsFiles().m_desktopFile;
}

QString TmFrameToday()
{
    return WallClock::Today().toString(QStringLiteral("yyyyMMdd"));
}

// The instrument after one in the paging order, 0 after the last.
char TmFrameNextInstrument(char instrument)
{
    // Stops one short of the end so that i + 1 stays inside the array: 'F' gives 'O', while 'X'
    // and an unlisted letter give 0, which ends a load.
    for (size_t i = 0; i + 1 < std::size(tmFrameInstruments); ++i)
        if (tmFrameInstruments[i] == instrument) return tmFrameInstruments[i + 1];
    return 0;
}

// A prior date as the program shows dates everywhere (the user's date order).
QString TmFrameDateText(const QString& ymd)
{
    // A date the formatter turns into an empty text is shown as it came.
    const QString shown = FormatDateForDisplay(ymd);
    return shown.isEmpty() ? ymd : shown;
}

// The prior trading day the login reported; invalid before a login has told it.
QDate TmFramePriorTradingDay()
{
    const QString prior =
        Ini::ReadString(QStringLiteral("SpecialValues"), QStringLiteral("PriorDate"), {}, SettingsFiles().m_valuesFile);
    // Only the first eight characters are parsed, so anything after the date is ignored; a missing
    // key gives an invalid date, which the callers test for.
    return QDate::fromString(prior.left(8), QStringLiteral("yyyyMMdd"));
}

// "Set Prior Date": the previous trading day (of the login) or a date picked, before today.
bool TmFrameAskDate(CWnd* parent, QDate& date)
{
    CTmPriorDateDlg dlg(parent);
    dlg.m_date = date;
    dlg.m_priorTradingDay = TmFramePriorTradingDay();
    // Without a reported day, yesterday by the calendar stands in.
    if (!dlg.m_priorTradingDay.isValid()) dlg.m_priorTradingDay = WallClock::Today().addDays(-1);
    // The caller's date is written only after OK; a cancelled dialog leaves it as it was.
    if (DoModalDialog(dlg) != IDOK) return false;
    date = dlg.m_date;
    return true;
}

} // namespace

// The hooks look up the window manager when they are called, and without one SendOrderFn returns
// an empty text. Commands can be mapped before the list and bars are built, because the handlers
// set up in MapCommands fetch them when they run.
CTradingMonitorFrame::CTradingMonitorFrame()
    : CSectionSavingFrame(WindowType, Tick1s | Tick2s), m_tabBar(std::make_unique<CDialogBar>()),
      m_instBar(std::make_unique<CDialogBar>())
{
    AskPriorDate = [this](QDate& date) { return TmFrameAskDate(this, date); };
    // Every order goes out through the checks; the window's own questions come before this.
    SendOrderFn = [this](COrderMsg& order, bool) {
        CWindowManager* manager = CWindowManager::Get();
        return manager ? manager->SendOrder(order, this, nullptr, true) : QString();
    };
    SendToServerFn = [](CBaseMsg& msg) { return OrderEntryWindowOps().SendToServer(msg); };
    MapCommands();
}

CTradingMonitorFrame::~CTradingMonitorFrame()
{
    // The legends hold a reference to their slot here: they go first.
    for (CTmAttribLegendDlg* legend : {m_orderLegend, m_tradeLegend})
        if (legend) legend->DestroyWindow();
}

QString CTradingMonitorFrame::TypeName() const
{
    return CDisplayNames::GetWindowTypeName(WindowType);
}

// Gives -1 when the base window, the list or the bars cannot be made; a failed action bar is
// dropped and the window opens without it. The bar switches are read first because CreateBars
// shows or hides the bars by them.
int CTradingMonitorFrame::OnCreate()
{
    if (CBaseFrame::OnCreate() == -1) return -1;
    ReadBarSwitches();
    ApplyTitleSwitch();
    LoadMenuBar(IdrTmMenu);
    m_list = new CTmList;
    m_list->SetAutoDelete(true); // goes with the window, as a view does
    // Both prior-date tabs start on the login's prior trading day (the list's guess without one).
    if (const QDate prior = TmFramePriorTradingDay(); prior.isValid())
        m_list->PriorTradeDate = m_list->PriorOrderDate = prior.toString(QStringLiteral("yyyyMMdd"));
    if (!m_list->Create(this, tmFrameListId)) return -1;
    SetClient(m_list);
    if (!CreateBars()) return -1;
    m_actionBar = std::make_unique<CTmActionDlg>(this);
    if (!m_actionBar->Create()) m_actionBar.reset();
    if (m_actionBar) {
        m_actionBar->m_host.priceAction = [this](int recordId, int mode, double offset) {
            BarPriceAction(recordId, mode, offset);
        };
        m_actionBar->m_host.cancel = [this](int recordId) {
            // The order can change while the bar shows it, so the row is looked up again by its
            // record id and MayCancel is asked with the server's time before a cancel goes out.
            const CTmOrderRow* row = FindOrderRow(recordId);
            if (row && TmCommands::MayCancel(row->Order, OrderRecordOps::ServerTime()))
                SendCancel(recordId, row->Order->m_Acct, 0, row->Order->m_Instrument);
        };
    }
    // The conditional picks one of the two flags and raises it. From then on OnServerMessage lets
    // today's updates of that sort reach the list.
    m_list->m_onTodayLoaded = [this](bool orders) { (orders ? TodayOrdersLoaded : TodayTradesLoaded) = true; };
    m_list->m_onCountsChanged = [this] { UpdateCounts(); };
    m_list->m_onFilterTitle = [this](const QString& name) {
        const QString base = StationRights().m_cmdInfo.m_strPid;
        SetFrameTitle(name.isEmpty() ? base : base + QStringLiteral(" - [%1] ").arg(name));
    };
    MapNotifyMsg(tmFrameListId, NM_RCLICK, [this](NMHDR* hdr, LRESULT*) {
        RememberRightClick(*reinterpret_cast<NMLISTVIEW*>(hdr));
        if (QAbstractScrollArea* area = m_list->GetScrollArea())
            ShowRowMenu(area->viewport()->mapToGlobal(reinterpret_cast<NMLISTVIEW*>(hdr)->ptAction));
    });
    MapNotifyMsg(tmFrameListId, NM_DBLCLK, [this](NMHDR* hdr, LRESULT*) {
        // A double click outside the rows has item -1 and opens nothing.
        if (reinterpret_cast<NMLISTVIEW*>(hdr)->iItem >= 0) ShowHistory();
    });
    MapNotifyMsg(tmFrameListId, NM_CLICK, [this](NMHDR* hdr, LRESULT*) {
        const auto* item = reinterpret_cast<NMLISTVIEW*>(hdr);
        if (item->iItem < 0 || !m_list->IsOrderTab()) return;
        // A click in the lead cell opens or closes a spread; in the "Cxl" cell it cancels that order.
        const int position = m_list->PositionAt(item->ptAction);
        if (position == 0)
            m_list->ToggleSpreadRow(item->iItem);
        else if (position >= 0 && m_list->Layout().ColumnIdAt(position) == TmColumnIds::Cxl)
            CancelMarked();
    });
    // The menu was loaded whatever the switch says, and is taken off again here when it should be
    // hidden.
    if (!m_bShowMenuBar) SetMenu(nullptr);
    PlaceFromSection(QSize(780, 380));
    StepAsideFromDefaults();
    return 0;
}

// SaveSettings writes the ControlBars value as title, menu, a fixed 0, status bar and instrument
// bar, so "1,1,0,1,1" has the instrument bar's 1 in parts[4]. With fewer than five parts, or in a
// template section, that bar starts hidden.
void CTradingMonitorFrame::ReadBarSwitches()
{
    const QString file = TmFrameDesktop();
    const QStringList parts = ReadControlBars(file, 80);
    m_showInstBar = parts.size() >= 5 && !IsTemplateSection() && parts[4].trimmed().toInt() != 0;
}

// Makes the status bar and the two dialog bars, and applies the show switches last, when the bars
// exist. False from here makes OnCreate fail.
bool CTradingMonitorFrame::CreateBars()
{
    m_statusBar = new CJuxStatusBar;
    m_statusBar->SetAutoDelete(true);
    if (!m_statusBar->Create(this) || !m_statusBar->SetIndicators(tmFrameIndicators, int(std::size(tmFrameIndicators))))
        return false;
    // Both count panes get the width of a nine-digit count with its label, measured in the
    // window's font, so that they need not grow with the numbers.
    const int countWidth =
        GetMainWindow()->fontMetrics().horizontalAdvance(QStringLiteral("999,999,999 Open Contracts"));
    m_statusBar->SetPaneInfo(0, ID_SEPARATOR, SBPS_STRETCH, 0);
    m_statusBar->SetPaneInfo(1, ID_SEPARATOR, SBPS_NORMAL, countWidth);
    m_statusBar->SetPaneInfo(2, ID_SEPARATOR, SBPS_NORMAL, countWidth);
    m_statusBar->SetPaneInfo(tmFrameMailPane, ID_INDICATOR_MAIL, SBPS_NORMAL, 15);
    SetMailPane(m_statusBar, tmFrameMailPane);
    // The pane's update handler leaves the CCmdUI alone and hands over to OnBlink.
    MapUpdateCommandUI(ID_INDICATOR_MAIL, [this](CCmdUI*) { OnBlink(); });
    if (!m_tabBar->Create(this, IddTmTabBar, CBRS_BOTTOM | 0x0204, int(IdwTmTabBar))) return false;
    if (!m_instBar->Create(this, IddTmInstBar, CBRS_TOP | 0x0204, int(IdwTmInstBar))) return false;
    ShowControlBar(m_statusBar, m_bShowStatusBar);
    ShowControlBar(m_instBar.get(), m_showInstBar);
    return true;
}

// InitFrame reads these three values, so they must be set before it runs; a call after the first
// update changes nothing. Hyphens in the symbol become spaces, so "AB-C" is kept as "AB C".
void CTradingMonitorFrame::TakeOpenValues(const CWindowOpenArgs& args, bool afterFirstUpdate)
{
    if (afterFirstUpdate) return;
    m_symbolFilter = QString(args.symbol).replace(QLatin1Char('-'), QLatin1Char(' '));
    m_accountFilter = args.text1;
    m_monitorInstrument = args.filter;
}

// The order matters: the settings come first because the start tab and the instrument switches are
// in them, then the opener's values override them. The tab is switched before the filters are set
// because the column positions belong to the shown tab, and StartFilters comes after the opener's
// conditions because it looks whether there are any.
void CTradingMonitorFrame::InitFrame()
{
    // The base title is the logged-in trader id; a loaded filter file adds its name.
    SetFrameTitle(StationRights().m_cmdInfo.m_strPid);
    LoadSettings();
    if (m_monitorInstrument) {
        // An instrument given by the opener leaves just its own switch on: 'F' gives index 2, so
        // only Instruments[2] stays true.
        const int only = TmInstrumentIndex(m_monitorInstrument);
        for (size_t i = 0; i < 4; ++i)
            m_list->Settings().Instruments[i] = int(i) == only;
    }
    ApplyInstrumentBoxes();
    int tab = m_list->Settings().StartTab();
    // A symbol from the opener takes precedence over the saved start tab and opens today's trades.
    if (!m_symbolFilter.isEmpty()) tab = TmTabTrades;
    SetTabText(TmTabPriorTrades, TmFrameDateText(m_list->PriorTradeDate) + u' ' + LoadResString(IdsTmTabExecutions));
    SetTabText(TmTabPriorOrders, TmFrameDateText(m_list->PriorOrderDate) + u' ' + LoadResString(IdsTmTabOrders));
    Subscribe(true);
    // The opener's account and symbol filter the tab's columns.
    m_list->SwitchTab(tab);
    const bool orders = m_list->IsOrderTab();
    const std::pair<const QString*, int> filters[] = {
        {&m_accountFilter, orders ? TmColumnIds::OrderAcct : TmColumnIds::TradeAcct},
        {&m_symbolFilter, orders ? TmColumnIds::OrderSym : TmColumnIds::TradeSym}};
    for (const auto& [value, column] : filters) {
        // An empty value sets no condition, and neither does a column that the tab's set does not
        // show.
        if (value->isEmpty() || m_list->ColumnPosOf(column) < 0) continue;
        CFilterItem item;
        item.Kind = CFilterItem::KindValueSet;
        item.Text = *value;
        item.AddValue(*value);
        m_list->Filter().PutCondition(column, item);
    }
    StartFilters();
    // The list is on this tab already, so once it has columns SelectTab just sets the buttons and
    // returns before it would ask for a prior date.
    SelectTab(tab);
}

// The startup file is loaded only with RestoreFilter on and no condition set yet, so an account or
// symbol given by the opener is not replaced by a saved filter.
void CTradingMonitorFrame::StartFilters()
{
    CTmFilter& filter = m_list->Filter();
    const QString file = TmFrameDesktop();
    const QString last = Ini::ReadString(m_strSection, QStringLiteral("LastFilter"), {}, file).left(255);
    if (!last.isEmpty()) filter.LastFileName = last;
    if (m_list->Settings().RestoreFilter && filter.Conditions().empty()) {
        const QString startup =
            DataFile::ProgramFile(Ini::ReadString(m_strSection, QStringLiteral("StartupFilter"), {}, file).left(255));
        if (!startup.isEmpty()) filter.LoadFile(startup);
    }
    // The opener's conditions are not the trader's changes.
    filter.Modified = false;
}

// Reads the settings before the font and ApplySettings, which work from them. The layout is passed
// along because the same section also fills the column sets and sort codes.
void CTradingMonitorFrame::LoadSettings()
{
    const QString file = TmFrameDesktop();
    if (!IsTemplateSection()) ReadSection();
    m_list->Settings().Read(m_strSection, file, m_list->Layout());
    if (m_list->Settings().HasFont) m_list->SetFont(FontFromLogFont(m_list->Settings().Font));
    m_list->ApplySettings();
    // The change dialog's last place, "left top"; a template section keeps none.
    if (!IsTemplateSection()) {
        const QStringList place =
            Ini::ReadString(m_strSection, QStringLiteral("OcDlgPos"), {}, file).split(u' ', Qt::SkipEmptyParts);
        bool x = false, y = false;
        if (place.size() >= 2) {
            // Both parts must be numbers: "120 80" gives the point (120, 80), while "120 x" leaves
            // m_savedPos unchanged.
            const QPoint at(place[0].toInt(&x), place[1].toInt(&y));
            if (x && y) m_change.m_savedPos = at;
        }
    }
}

// Writes to the section SaveTarget names, and does nothing when that name is empty or there is no
// list.
void CTradingMonitorFrame::SaveSettings(bool templateCopy)
{
    const QString target = SaveTarget(templateCopy);
    if (target.isEmpty() || !m_list) return;
    const QString file = TmFrameDesktop();
    Ini::Batch batch(file);
    WriteSectionTo(target);
    // The menu switch is taken from the menu really attached, not from the flag read at the start.
    // The places must match those ReadBarSwitches reads.
    Ini::WriteString(target, QStringLiteral("ControlBars"),
                     QStringLiteral("%1,%2,0,%3,%4")
                         .arg(m_bShowTitleBar ? 1 : 0)
                         .arg(GetMenu() ? 1 : 0)
                         .arg(m_bShowStatusBar ? 1 : 0)
                         .arg(m_showInstBar ? 1 : 0),
                     file);
    for (const char* key : {"ShowTitle", "ShowMenu", "ShowTool", "ShowStatus"})
        Ini::DeleteKey(target, QString::fromLatin1(key), file);
    // A name with "-0" is a template; it gets no dialog place, just as LoadSettings reads none
    // from one.
    if (!target.contains(QStringLiteral("-0")))
        Ini::WriteString(target, QStringLiteral("OcDlgPos"),
                         QStringLiteral("%1 %2").arg(m_change.m_savedPos.x()).arg(m_change.m_savedPos.y()), file);
    if (const CSettingsStore* store = OrderEntryWindowOps().GetSettingsStore()) store->SaveAllocationSwitches();
    // Write takes the layout as it stands, so the list's columns are captured into it first. The
    // two filter names are copied into the settings for the same reason.
    m_list->CaptureColumns();
    CTmSettings& s = m_list->Settings();
    s.LastFilter = m_list->Filter().LastFileName;
    s.StartupFilter = m_list->Filter().FileName;
    s.Write(target, file, m_list->Layout());
}

// ------------------------------------------------------------------------------ subscriptions

void CTradingMonitorFrame::Subscribe(bool registering)
{
    CWindowManager* manager = CWindowManager::Get();
    if (!manager) return;
    // One request carries ten message types and every account id in the cache; with registering
    // false the same request withdraws them.
    CRegisterMsg request;
    request.m_Registering = registering;
    for (int type :
         {MsgTypes::OrderIdMsg, MsgTypes::GeneralEventMsg, MsgTypes::OrderUpdateMsg, MsgTypes::TradeUpdateMsg,
          MsgTypes::OptionsOrderUpdateMsg, MsgTypes::OptionsTradeUpdateMsg, MsgTypes::FuturesOrderUpdateMsg,
          MsgTypes::FuturesTradeUpdateMsg, MsgTypes::ForexOrderUpdateMsg, MsgTypes::ForexTradeUpdateMsg})
        request.AddMsgType(type);
    for (const auto& [id, item] : std::as_const(GlobalCache().m_accounts))
        if (!id.isEmpty()) request.AddObject(id);
    // With no account in the cache there is nothing to register for and nothing is sent.
    // OnStartupComplete calls again, which covers a window opened before the accounts came.
    if (!request.m_RegisterObject.isEmpty()) manager->SendRegisterRequest(request, this);
}

void CTradingMonitorFrame::RegisterSubscriptions()
{
    Subscribe(true);
    // The quotes held for an order being changed (and for pending changes) are asked again.
    CBaseFrame::RegisterSubscriptions();
}

// The date of an update decides its way: today's goes to today's rows once they are loaded, one of
// the chosen prior date to that tab's rows, and an update of any other date changes no row.
// Options, futures and forex updates are read through the same base class as the equity ones.
void CTradingMonitorFrame::OnServerMessage(CBaseMsg& msg, void* item)
{
    if (!m_list) return;
    switch (msg.GetType()) {
    case MsgTypes::OrderIdMsg: OnOrderIdMsg(static_cast<const COrderIdMsg&>(msg)); break;
    case MsgTypes::OrderUpdateMsg:
    case MsgTypes::OptionsOrderUpdateMsg:
    case MsgTypes::FuturesOrderUpdateMsg:
    case MsgTypes::ForexOrderUpdateMsg: {
        const auto& update = static_cast<const COrderUpdateMsg&>(msg);
        auto* record = static_cast<COrderUpdateItem*>(item);
        // An update without a time of its own takes the date from the cache's record; the first
        // eight characters are the day.
        const QString date =
            (update.m_OrderTime.isEmpty() && record ? record->m_OrderTime : update.m_OrderTime).left(8);
        if (date == TmFrameToday()) {
            // Until the list has reported today's orders loaded no update may make a row; the load
            // itself builds the rows from the cache's records.
            if (!TodayOrdersLoaded) return;
            m_list->NoteLastOrder(update.m_RecordId, update.m_Acct, OrderRecordOps::IsOpenOrderStatus(update.m_Status));
            m_list->OnOrderUpdate(update, record);
            // The prior-date tab takes today's updates only when its date is today.
            if (m_list->Tab() == TmTabPriorOrders && m_list->PriorOrderDate == date) m_list->OnPriorOrderUpdate(update);
        } else if (date == m_list->PriorOrderDate) {
            // While pages are still coming, only records up to the id of the last request are
            // changed: with PriorOrderLastId 400, record 350 is updated and record 410 is left to
            // the pages to come.
            if (PriorOrdersComplete || (PriorOrdersLoading && update.m_RecordId <= PriorOrderLastId))
                m_list->OnPriorOrderUpdate(update);
        }
        break;
    }
    case MsgTypes::TradeUpdateMsg:
    case MsgTypes::OptionsTradeUpdateMsg:
    case MsgTypes::FuturesTradeUpdateMsg:
    case MsgTypes::ForexTradeUpdateMsg: {
        const auto& update = static_cast<const CTradeUpdateMsg&>(msg);
        auto* record = static_cast<CTradeUpdateItem*>(item);
        const QString date =
            (update.m_TradeTime.isEmpty() && record ? record->m_TradeTime : update.m_TradeTime).left(8);
        if (date == TmFrameToday()) {
            // Unlike the order branch this does not return when the trades are not loaded, because
            // the alert below must still run.
            if (TodayTradesLoaded) m_list->OnTradeUpdate(update, record);
        } else if (date == m_list->PriorTradeDate) {
            // The same limit as for prior orders, with the trades' own flags and last id.
            if (PriorTradesComplete || (PriorTradesLoading && update.m_RecordId <= PriorTradeLastId))
                m_list->OnPriorTradeUpdate(update);
        }
        // Whatever the tab: an execution the filter accepts, of an instrument shown.
        if (m_list->Filter().MatchExecution(update) && m_list->InstrumentShown(update.m_Instrument))
            AlertExecution(update);
        break;
    }
    case MsgTypes::GeneralEventMsg: {
        // A trigger price the cache took (both fields valid, as the cache reads them).
        const auto& event = static_cast<const CGeneralEventMsg&>(msg);
        if (event.m_Event == 1 && event.CarriesTriggerPrice()) m_list->OnOrderRecordChanged(event.m_OrderRecordId);
        break;
    }
    case MsgTypes::StationConfigMsg: m_list->Invalidate(); break;
    case MsgTypes::AcctUpdateMsg:
        if (item && m_list->Store().OnAccountUpdate(*static_cast<const CAcctItem*>(item))) m_list->Invalidate();
        break;
    default: break;
    }
}

// Takes the answers to this window's requests. A refusal under the ten-second rule and an
// acknowledgement both name an order by record id and account, and both offer it to the list as
// the last order.
void CTradingMonitorFrame::OnRequestReply(CBaseMsg& msg)
{
    switch (msg.GetType()) {
    case MsgTypes::OrderMsg:
        if (msg.HasRejectReason(MsgRejectReasons::TenSecRule))
            if (const auto* order = dynamic_cast<const COrderMsg*>(&msg); order && m_list)
                m_list->OfferLastOrder(order->m_RecordId, order->m_Acct);
        break;
    case MsgTypes::AckMsg:
        if (const auto* ack = dynamic_cast<const CAckMsg*>(&msg); ack && m_list)
            m_list->OfferLastOrder(ack->m_OrderRecordId, ack->m_Acct);
        break;
    case MsgTypes::OrderListRplyMsg: OnPriorOrderPage(static_cast<COrderListRplyMsg&>(msg)); break;
    case MsgTypes::TradeListRplyMsg: OnPriorTradePage(static_cast<CTradeListRplyMsg&>(msg)); break;
    case MsgTypes::QuoteRplyMsg:
        // Only the reply with the pending request's id counts, and only while changes are waiting.
        if (const auto* quotes = dynamic_cast<const CQuoteRplyMsg*>(&msg);
            quotes && quotes->m_RqstId == PendingQuotesRqstId && !PendingChanges.empty())
            ApplyPendingPriceActions(true);
        break;
    // Refused quick fills and trade changes, and refused allocations.
    case MsgTypes::TradeMaintRplyMsg:
        // ReadPlainMsgReasons must run before m_rejectReasons is tested, which the order of the
        // two conditions ensures. A reply without reasons ends here in silence; one with reasons
        // falls through to the box of the refused request.
        if (!ReadPlainMsgReasons(msg) || msg.m_rejectReasons.isEmpty()) break;
        [[fallthrough]];
    case MsgTypes::TradeMaintRqstMsg:
        Box(LoadResString(IdsTmTradeMaintRejected), TypeName(), MB_OK | MB_ICONWARNING);
        break;
    case MsgTypes::TradeAllocRqstMsg:
        if (const auto* refused = dynamic_cast<const CTradeAllocRqstMsg*>(&msg))
            Box(refused->m_Text.left(512), LoadResString(AllocationIds::IdsAllocCaption), MB_OK | MB_ICONERROR);
        break;
    default: break;
    }
}

// Asks for quote data only for the pending changes' own reply. Each symbol goes in once, so items
// X, Y, X ask for X and Y, and empty symbols are left out.
void CTradingMonitorFrame::RequestQuoteData(CBaseMsg& reply)
{
    auto* quotes = dynamic_cast<CQuoteRplyMsg*>(&reply);
    if (!quotes || quotes->m_RqstId != PendingQuotesRqstId) return;
    QStringList symbols;
    for (const CQuoteItem& item : quotes->Items())
        if (!item.m_Symbol.isEmpty() && !symbols.contains(item.m_Symbol)) symbols << item.m_Symbol;
    RequestQuotes(symbols, false, {}, [](CQuoteRqstMsg& request) { request.m_FundamentalData = 1; });
}

// The three alerts are independent and may all come for one execution. The beep also stands in for
// a sound file that is not set or does not play, so with TradeBeep on as well it can be heard
// twice.
void CTradingMonitorFrame::AlertExecution(const CTradeUpdateMsg& update)
{
    const CTmSettings& s = m_list->Settings();
    if (s.TradeBeep) MessageBeep(MB_ICONEXCLAMATION);
    if (s.TradeSound) {
        // A quantity left over means a partial execution: 100 done of 300 leaves 200 and picks
        // PartialTradeWav, while 0 left picks TradeWav.
        const QString& file = update.m_LvsQty > 0 ? s.PartialTradeWav : s.TradeWav;
        if (file.isEmpty() || !PlaySoundFile(file)) MessageBeep(MB_ICONEXCLAMATION);
    }
    if (s.TradePopup)
        ShowReportModeless(nullptr, this, LoadResString(IdsTmExecutionReported), update.m_LogMsg, QString(),
                           MB_ICONINFORMATION, 0, 0, true, update.m_SubType == 'N' ? update.m_Side : 0);
}

// ------------------------------------------------------------------------------ ticks

void CTradingMonitorFrame::OnTick125ms()
{
    if (m_list) m_list->RepaintChanged();
}

void CTradingMonitorFrame::OnTick1s()
{
    // Pending price changes are tried again each second as well as on the quote reply, so they do
    // not depend on that reply alone.
    if (!PendingChanges.empty()) ApplyPendingPriceActions(true);
    if (!m_pendingOrderInstrument || !m_list) return;
    // The pending letter is cleared as it is read, so each page is asked for once.
    // OnPriorOrderPage sets it again, which leaves up to a second between two order pages.
    const char instrument = std::exchange(m_pendingOrderInstrument, 0);
    RequestPriorOrders(m_list->PriorOrderDate, m_pendingOrderId, instrument);
}

void CTradingMonitorFrame::OnTick2s()
{
    UpdateCounts();
    // Every 10 s the cancel cells repaint, so that a cancel left pending changes colour.
    if (++m_cancelCellTicks >= 5 && m_list && m_list->IsOrderTab()) {
        // Off the order tabs the counter runs on past 5, so the first tick back on one repaints at
        // once and starts a new count.
        m_cancelCellTicks = 0;
        m_list->Invalidate();
    }
}

void CTradingMonitorFrame::UpdateCounts()
{
    // Panes 1 and 2 hold the counts; pane 0 belongs to ShowMessage.
    if (!m_statusBar || !m_list) return;
    const CTmCounts counts = m_list->Counts();
    m_statusBar->SetPaneText(1, counts.PaneText(m_list->Tab(), 1));
    m_statusBar->SetPaneText(2, counts.PaneText(m_list->Tab(), 2));
}

void CTradingMonitorFrame::ShowMessage(const QString& text)
{
    if (m_statusBar) m_statusBar->SetPaneText(0, text);
}

// Today's rows show the cache's records: they go before the cache frees them, and come again
// with the new list.
void CTradingMonitorFrame::OnOrderListReset(char)
{
    if (m_list) m_list->DropTodayRows(true);
}

void CTradingMonitorFrame::OnTradeListReset(char)
{
    if (m_list) m_list->DropTodayRows(false);
}

void CTradingMonitorFrame::OnOrderListLoaded(char)
{
    if (!m_list) return;
    m_list->DropTodayRows(true);
    // Off the order tabs the rows are made again when a tab shows them: till then no update
    // makes a row, or the map would hold only those.
    TodayOrdersLoaded = false;
    if (m_list->Tab() == TmTabAllOrders || m_list->Tab() == TmTabOpenOrders) m_list->ReloadOrders();
}

void CTradingMonitorFrame::OnTradeListLoaded(char)
{
    if (!m_list) return;
    m_list->DropTodayRows(false);
    // Lowered until the list reports the trades loaded through m_onTodayLoaded. Meanwhile today's
    // updates make no trade row, though their alerts still come.
    TodayTradesLoaded = false;
    if (m_list->Tab() == TmTabTrades) m_list->ReloadTrades();
}

// Lowers all six load flags and detaches the rows, so that no update changes a row until the lists
// are loaded again.
void CTradingMonitorFrame::OnAccountListComplete()
{
    PriorTradesComplete = PriorTradesLoading = PriorOrdersComplete = PriorOrdersLoading = false;
    TodayOrdersLoaded = TodayTradesLoaded = false;
    if (m_list) m_list->DetachAll();
}

// DetachAll empties the list first, and switching to the tab already shown then fills it anew.
// Subscribing again takes in accounts that the cache has gained since the window opened.
void CTradingMonitorFrame::OnStartupComplete()
{
    if (!m_list) return;
    m_list->DetachAll();
    m_list->SwitchTab(m_list->Tab());
    Subscribe(true);
}

void CTradingMonitorFrame::OnOrderSettingsChanged(int, const QString&)
{
    if (!m_list) return;
    m_list->ApplySettings();
    m_list->RefreshRows();
    // The quote of an order being changed is asked again under the new settings.
    if (!QuoteSymbol.isEmpty() && !RegisteredQuoteKeys({QuoteKeyOf(QuoteSymbol)}).isEmpty()) {
        // A copy, because the first call may change QuoteSymbol and the second must still ask for
        // the same symbol.
        const QString symbol = QuoteSymbol;
        SubscribeQuote(symbol, false);
        SubscribeQuote(symbol, true);
    }
}

// ------------------------------------------------------------------------------ tabs

void CTradingMonitorFrame::SelectTab(int tab)
{
    // The buttons are set before the early return, so they show the right tab even when the list
    // is already on it.
    for (size_t i = 0; i < std::size(tmFrameTabIds); ++i)
        if (CButton* button = m_tabBar->GetDlgItemAs<CButton>(tmFrameTabIds[i]))
            button->SetCheck(int(i) == tab ? 1 : 0);
    // A list without columns has not been set up yet, so it is switched even to the tab it already
    // names.
    if (!m_list || (m_list->Tab() == tab && m_list->GetColumnCount() > 0)) return;
    // Leaving a tab ends a running prior-order load: with the flag down OnPriorOrderPage drops a
    // late page, and with no pending letter the next tick asks for no other.
    PriorOrdersLoading = false;
    m_pendingOrderInstrument = 0;
    m_list->SwitchTab(tab);
    UpdateCounts();
    // Posted, not called, so the date dialog opens only after this method and the command that led
    // here have finished.
    if (tab == TmTabPriorTrades || tab == TmTabPriorOrders) PostMessage(WM_COMMAND, IdcTmPriorDate, 0);
}

void CTradingMonitorFrame::SetTabText(int tab, const QString& text)
{
    if (tab < 0 || tab >= int(std::size(tmFrameTabIds))) return;
    if (CWnd* button = m_tabBar->GetDlgItem(int(tmFrameTabIds[tab]))) button->SetWindowText(text.left(255));
}

void CTradingMonitorFrame::ApplyInstrumentBoxes()
{
    // Box i shows switch i, so tmFrameInstBoxes and Settings().Instruments must keep the same
    // order.
    for (size_t i = 0; i < std::size(tmFrameInstBoxes); ++i)
        if (CButton* box = m_instBar->GetDlgItemAs<CButton>(tmFrameInstBoxes[i]))
            box->SetCheck(m_list->Settings().Instruments[i] ? 1 : 0);
}

void CTradingMonitorFrame::OnPriorDate()
{
    if (!m_list) return;
    const int tab = m_list->Tab();
    if (tab != TmTabPriorTrades && tab != TmTabPriorOrders) return;
    // A reference to the list's own date: writing it below also changes the date that updates and
    // page replies are compared with.
    QString& current = tab == TmTabPriorTrades ? m_list->PriorTradeDate : m_list->PriorOrderDate;
    QDate date = QDate::fromString(current, QStringLiteral("yyyyMMdd"));
    // An unreadable stored date opens the dialog on today.
    if (!date.isValid()) date = WallClock::Today();
    // Messages still run while the dialog is open, so the tab may be another one when it closes.
    // The answer is used only if the list is still there and on the same tab.
    if (!AskPriorDate || !AskPriorDate(date) || !m_list || m_list->Tab() != tab) return;
    current = date.toString(QStringLiteral("yyyyMMdd"));
    if (tab == TmTabPriorTrades) {
        m_list->ClearPriorTrades();
        SetTabText(tab, TmFrameDateText(current) + u' ' + LoadResString(IdsTmTabExecutions));
        // Start 0 with 'E' begins a whole load; the other instruments follow from the page
        // handler.
        RequestPriorTrades(current, 0, 'E');
    } else {
        m_list->ClearPriorOrders();
        SetTabText(tab, TmFrameDateText(current) + u' ' + LoadResString(IdsTmTabOrders));
        RequestPriorOrders(current, 0, 'E');
    }
}

// ------------------------------------------------------------------------------ prior-date lists

void CTradingMonitorFrame::RequestPriorTrades(const QString& date, qint32 start, char instrument)
{
    // Paging goes through here as well, so no further page is asked for once another tab is shown.
    if (date.isEmpty() || !m_list || m_list->Tab() != TmTabPriorTrades) return;
    // Start 0 with 'E' is the first request of a load: it is refused while one is running, and
    // otherwise clears the rows. 'F' with start 0 is a continuation, so it passes and keeps the
    // 'E' rows.
    if (start == 0 && instrument == 'E') {
        if (PriorTradesLoading) return;
        PriorTradesComplete = false;
        PriorTradesLoading = true;
        m_list->ClearPriorTrades();
    }
    CTradeListRqstMsg request;
    request.m_Instrument = instrument;
    request.m_Date = date;
    request.m_RqstType = 0;
    request.m_RecordId = start;
    request.m_RecordCnt = PageSize;
    PriorTradeLastId = start;
    if (CWindowManager* manager = CWindowManager::Get()) manager->RequestListForDate(request, this);
}

void CTradingMonitorFrame::RequestPriorOrders(const QString& date, qint32 start, char instrument)
{
    if (date.isEmpty() || !m_list || m_list->Tab() != TmTabPriorOrders) return;
    if (start == 0 && instrument == 'E') {
        if (PriorOrdersLoading) return;
        PriorOrdersComplete = false;
        PriorOrdersLoading = true;
        m_list->ClearPriorOrders();
    }
    COrderListRqstMsg request;
    request.m_Instrument = instrument;
    request.m_Date = date;
    request.m_RqstType = 0;
    request.m_RecordId = start;
    request.m_RecordCnt = PageSize;
    request.m_SourceThreadId = ReceiverId();
    // Kept for OnServerMessage, which takes it as the highest record id to update while the load
    // runs.
    PriorOrderLastId = start;
    if (!OrderEntryWindowOps().SendToServer(request)) {
        // Nothing went out: the load is over, so that the next request is not refused.
        PriorOrdersLoading = false;
        ShowMessage(LoadResString(IdsTmNotConnected));
    }
}

void CTradingMonitorFrame::OnPriorOrderPage(COrderListRplyMsg& reply)
{
    // A page that comes after the load was ended, or for a date no longer chosen, is dropped.
    if (!m_list || !PriorOrdersLoading || reply.m_Date != m_list->PriorOrderDate) return;
    const bool last = reply.IsLastPage(PageSize);
    // A reply without an instrument letter counts as equity, the first in the paging order.
    const char instrument = reply.m_Instrument ? reply.m_Instrument : 'E';
    const qint32 lastId = m_list->AddPriorOrderPage(reply);
    if (!last) {
        // Nothing is sent here: OnTick1s picks up the letter and the id. More pages of one
        // instrument go on from lastId, and the next instrument starts at 0, so 'E' is followed by
        // 'F', 'O' and 'X'.
        m_pendingOrderInstrument = instrument;
        m_pendingOrderId = lastId;
    } else if (const char next = TmFrameNextInstrument(instrument)) {
        m_pendingOrderInstrument = next;
        m_pendingOrderId = 0;
    } else {
        // After the last instrument updates are no longer limited by record id, and the joined
        // pages are sorted as one list.
        PriorOrdersLoading = false;
        PriorOrdersComplete = true;
        m_list->SortRows();
    }
    UpdateCounts();
}

// Follows the same steps as OnPriorOrderPage, but asks for the next page at once instead of
// waiting for the tick.
void CTradingMonitorFrame::OnPriorTradePage(CTradeListRplyMsg& reply)
{
    if (!m_list || !PriorTradesLoading || reply.m_Date != m_list->PriorTradeDate) return;
    const bool last = reply.IsLastPage(PageSize);
    const char instrument = reply.m_Instrument ? reply.m_Instrument : 'E';
    const qint32 lastId = m_list->AddPriorTradePage(reply);
    if (!last) {
        RequestPriorTrades(m_list->PriorTradeDate, lastId, instrument);
    } else if (const char next = TmFrameNextInstrument(instrument)) {
        RequestPriorTrades(m_list->PriorTradeDate, 0, next);
    } else {
        PriorTradesLoading = false;
        PriorTradesComplete = true;
        m_list->SortRows();
    }
    UpdateCounts();
}

// ------------------------------------------------------------------------------ actions

void CTradingMonitorFrame::OnActivate(UINT state, bool byMouse)
{
    CSectionSavingFrame::OnActivate(state, byMouse);
    // The selected rows change their colours with the window's activation.
    if (m_list && m_list->Settings().AlwaysHilite) {
        const int top = m_list->GetTopIndex();
        // The range ends one row past the full page, which takes in a row cut off at the lower
        // edge.
        m_list->RedrawItems(top, top + m_list->GetCountPerPage());
    }
}

// Needs exactly one selected row. An order row gives its own record id; a trade row gives the id
// of the order it belongs to, so both open the history of an order.
void CTradingMonitorFrame::ShowHistory()
{
    if (!m_list || m_list->GetSelectedCount() != 1) return;
    const int index = m_list->MarkedIndex();
    if (const CTmOrderRow* row = m_list->OrderRowAt(index); row && row->Order)
        OrderEntryWindowOps().OpenOrderHistoryWindow(row->Order->m_RecordId, 0, row->Order->m_Instrument);
    else if (const CTmTradeRow* trade = m_list->TradeRowAt(index); trade && trade->Trade)
        OrderEntryWindowOps().OpenOrderHistoryWindow(trade->Trade->m_OrderRecordId, 0, trade->Trade->m_Instrument);
}

// ------------------------------------------------------------------------------ commands

void CTradingMonitorFrame::MapCommands()
{
    for (size_t i = 0; i < std::size(tmFrameTabIds); ++i) {
        // Copied for the handler, which runs long after the loop variable has gone.
        const int tab = int(i);
        MapCommand(tmFrameTabIds[i], [this, tab] { SelectTab(tab); });
    }
    for (size_t i = 0; i < std::size(tmFrameInstBoxes); ++i) {
        const UINT id = tmFrameInstBoxes[i];
        MapCommand(id, [this, i, id] {
            CButton* box = m_instBar->GetDlgItemAs<CButton>(id);
            if (!box || !m_list) return;
            // The box's index is also the switch's index; the rows are refreshed at once so that
            // the list follows the box.
            m_list->Settings().Instruments[i] = box->GetCheck() != 0;
            m_list->RefreshRows();
        });
    }
    MapRowCommands();
    MapFilterCommands();
    MapCommand(IdcTmPriorDate, [this] { OnPriorDate(); });
    MapCommand(IdcTmSelectAll, [this] {
        // Index -1 applies the state to all rows.
        if (m_list) m_list->SetItemState(-1, LVIS_SELECTED, LVIS_SELECTED);
    });
    // Posted, so that the window closes after this command has returned.
    MapCommand(IdcTmExit, [this] { PostMessage(WM_CLOSE); });
    MapCommand(IdcTmMenuBar, [this] { ToggleMenuBar(IdrTmMenu); });
    MapUpdateCommandUI(IdcTmMenuBar, [this](CCmdUI* ui) { ui->SetCheck(GetMenu() ? 1 : 0); });
    MapCommand(IdcTmStatusBar, [this] {
        m_bShowStatusBar = !m_bShowStatusBar;
        ShowControlBar(m_statusBar, m_bShowStatusBar);
    });
    MapUpdateCommandUI(IdcTmStatusBar, [this](CCmdUI* ui) { ui->SetCheck(m_bShowStatusBar ? 1 : 0); });
    MapCommand(IdcTmInstBar, [this] {
        m_showInstBar = !m_showInstBar;
        ShowControlBar(m_instBar.get(), m_showInstBar);
    });
    MapUpdateCommandUI(IdcTmInstBar, [this](CCmdUI* ui) { ui->SetCheck(m_showInstBar ? 1 : 0); });
    MapCommand(IdcTmLiveSort, [this] {
        if (!m_list) return;
        m_list->Settings().LiveSort = !m_list->Settings().LiveSort;
        // Switching live sorting on sorts at once; switching it off leaves the rows where they
        // are.
        if (m_list->Settings().LiveSort) m_list->SortRows();
    });
    MapUpdateCommandUI(IdcTmLiveSort,
                       [this](CCmdUI* ui) { ui->SetCheck(m_list && m_list->Settings().LiveSort ? 1 : 0); });
    MapCommand(IdcTmToggleFilter, [this] {
        if (m_list) m_list->Filter().ToggleFilter();
    });
    MapCommand(IdcTmRemoveAllFilters, [this] {
        if (m_list) m_list->Filter().RemoveAllFilters();
    });
}

// Handles the window's own keys before the focused control gets them; true means that the key is
// used up, and everything else goes to the base class.
bool CTradingMonitorFrame::PreTranslateMessage(MSG* pMsg)
{
    // Bit 30 of lParam is set when the key was already down, so a held Enter opens the history
    // once and not with each repeat.
    if (pMsg->message == WM_KEYDOWN && !(pMsg->lParam & 0x40000000)) {
        const bool ctrl = Keys::IsKeyDown(VK_CONTROL);
        if (pMsg->wParam == WPARAM(VK_RETURN) && !ctrl) {
            ShowHistory();
            return true;
        }
        if (ctrl && pMsg->wParam == WPARAM('A')) {
            SendMessage(WM_COMMAND, IdcTmSelectAll, 0);
            return true;
        }
        if (ctrl && pMsg->wParam == WPARAM('C')) {
            CopySelection();
            return true;
        }
        if (CycleWindows(pMsg->wParam)) return true;
    }
    return CBaseFrame::PreTranslateMessage(pMsg);
}

// ------------------------------------------------------------------------------ closing

void CTradingMonitorFrame::OfferChanges(bool)
{
    if (m_list) m_list->Filter().QuerySave(false, true);
}

// Drops an order change in progress, then withdraws the registration for the accounts the cache
// holds at that moment.
void CTradingMonitorFrame::OnClosing()
{
    m_change.Abandon();
    Subscribe(false);
}
