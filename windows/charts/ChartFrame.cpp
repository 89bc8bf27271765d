/*
 * Hosts one stock chart as a window, with a toolbar, symbol tabs and a status bar around the chart
 * control and the view that drives it. OnCreate builds these parts and joins them with callbacks;
 * InitFrame then reads the settings, registers the window and loads its chart file or asks for a
 * symbol. Server messages go on to the view, and symbol changes made in this window are also
 * broadcast to linked windows. Menus, toolbar and keys lead to the same view calls. Saving splits
 * the state between an ini section and a chart file, and closing saves before it takes the
 * registrations back.
 */
#include "windows/charts/ChartFrame.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QDir>
#include <QFrame>
#include <QMainWindow>
#include <QVBoxLayout>
#include <QFileInfo>
#include <QTabBar>
#include <QTimer>
#include <QWidget>

#include "app/frames/ModalDialog.h"
#include "app/frames/WindowManager.h"
#include "app/settings/SettingsStore.h"
#include "controls/JuxStatusBar.h"
#include "windows/charts/StockChartX.h"
#include "controls/SymbolDragList.h"
#include "core/cache/BaseCache.h"
#include "core/cache/RecordForm.h"
#include "core/cache/WindowHost.h"
#include "core/global/HotKeyRow.h"
#include "core/global/NumberFormat.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/SettingsFiles.h"
#include "core/global/SharedObjects.h"
#include "core/global/StationRights.h"
#include "platform/Appearance.h"
#include "platform/IniFile.h"
#include "platform/KeyState.h"
#include "platform/ResFormat.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platform/VirtualKeys.h"
#include "platformgui/ColourButton.h"
#include "platformgui/ComboBox.h"
#include "platformgui/DialogBar.h"
#include "platformgui/FileDialog.h"
#include "platformgui/Menu.h"
#include "platformgui/TabBar.h"
#include "platformgui/MessageBox.h"
#include "protocol/framework/MsgTypes.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/marketinfo/ChartMsgs.h"
#include "protocol/orders/TradeUpdateMsgs.h"
#include "protocol/session/SessionMsgs.h"
#include "windows/charts/ChartDialogs.h"
#include "windows/charts/ChartSettingsDlg.h"
#include "windows/charts/ChartWindowIds.h"
#include "windows/charts/SmallFrame.h"

using namespace ChartWinIds;

// When set, EditSymbol calls this instead of opening the dialog, with the initial text and whether
// a typed key started it. A blank answer leaves the symbol as it is.
std::function<QString(const QString&, bool)> CChartFrame::s_editSymbolAnswer;

namespace {

// Volume shares one id-keyed map with the studies, so this id must differ from every study id or
// the study's name would replace it.
constexpr int kVolumeIndicator = 503;
constexpr int kChartBarId = 3333;
constexpr int kSymbolTabsId = 1708;

// Counts the other chart windows the manager knows. Without a manager the count is 0, and the new
// window passes for the first chart.
int OpenChartWindows(const CChartFrame* self)
{
    int n = 0;
    if (CWindowManager* manager = CWindowManager::Get())
        manager->ForEachFrame([&](CBaseFrame* frame) {
            if (frame != self && frame->WindowType() == CChartFrame::WindowType) ++n;
        });
    return n;
}

bool ChartPrePostTrades()
{
    const CSettingsStore* store = OrderEntryWindowOps().GetSettingsStore();
    return store && store->m_PrePostTrades;
}

// The price decimals the trader configured.
int ChartDecimals()
{
    return NumberFormat().m_numberSettings.precision;
}

// True turns executions off in two places: RegisterExecutions sends nothing and the view's
// executionsReady callback answers false.
bool ManagerView()
{
    return StationRights().m_cmdInfo.m_bMgr;
}

} // namespace

CChartFrame::CChartFrame()
{
    m_nWindowType = WindowType;
    // Taken once at construction, because later charts would change the count; OnCreate uses it to
    // choose between the saved place and the cascade.
    m_firstChart = OpenChartWindows(this) == 0;
}

CChartFrame::~CChartFrame()
{
    // Deleted directly and not through CloseNow, whose callback erases from m_popups while this
    // loop is still walking it.
    for (auto& [name, popup] : m_popups)
        delete popup;
    m_popups.clear();
}

void CChartFrame::TakeOpenValues(const CWindowOpenArgs& args, bool afterFirstUpdate)
{
    // The symbol matters only up to the first update, where RegisterSubscriptions weighs it
    // against the chart file's. A text such as " abc b " is kept as ABC-B.
    if (afterFirstUpdate) return;
    QString symbol = args.symbol.trimmed();
    symbol.replace(u' ', u'-');
    m_requestedSymbol = symbol.toUpper();
}

// Gives the path of a window's .scx file in the desktop file's folder, or an empty text when there
// is none to use. With the layout Day, the section StockChart-2 can become Day-2.scx.
QString CChartFrame::ChartFileFor(const QString& section, ChartFileUse use)
{
    // The layout's name is its file's name without the folder and the extension (".\Layouts\Day.lyt").
    QString layout = CurrentLayoutPath();
    layout = layout.mid(std::max(layout.lastIndexOf(u'\\'), layout.lastIndexOf(u'/')) + 1);
    if (const qsizetype dot = layout.lastIndexOf(u'.'); dot > 0) layout.truncate(dot);
    // Loading takes the layout's name whenever a layout is current, except for a section
    // containing "-0", which is how the defaults are named. Saving takes it only while a layout
    // save is running; an ordinary save of StockChart-2 writes StockChart-2.scx.
    const bool named = use == ChartFileUse::Load ? !layout.isEmpty() && !section.contains(QStringLiteral("-0"))
                                                 : !layout.isEmpty() && LayoutSaveInProgress();
    QString name = section;
    if (named) name.replace(QStringLiteral("StockChart"), layout);
    // The section and the finished name are both checked, since the layout's name has been put
    // into the second. A failure gives an empty path, which callers take as nothing to load or
    // save.
    if (!DataFile::IsPlainName(section) || !DataFile::IsPlainName(name)) return {};
    const QFileInfo desktop(SettingsFiles().m_desktopFile);
    return QDir(desktop.absolutePath()).filePath(name + QStringLiteral(".scx"));
}

void CChartFrame::ReadBars()
{
    const QString file = SettingsFiles().m_desktopFile;
    const QStringList parts =
        Ini::ReadString(m_strSection, QStringLiteral("ControlBars"), QStringLiteral("1,1,0"), file)
            .left(40)
            .split(u',');
    // A part that is missing takes its default, while a part that is not a number reads as 0, so
    // off. "0,1" hides the title bar, shows the toolbar and leaves the status bar at its default,
    // hidden.
    const auto at = [&](int i, bool def) { return i < parts.size() ? parts[i].trimmed().toInt() != 0 : def; };
    m_bShowTitleBar = at(0, true);
    m_showToolbar = at(1, true);
    m_bShowStatusBar = at(2, false);
}

// The unskinned build keeps the chart pane's sunken client edge: a two-pixel sunken panel around it,
// the chart's own coordinates inside.
void CChartFrame::KeepSunkenEdge()
{
    QMainWindow* main = GetMainWindow();
    QWidget* chart = m_chart ? m_chart->GetWidget() : nullptr;
    if (!main || !chart) return;
    auto* edge = new QFrame;
    edge->setObjectName(QStringLiteral("ChartClientEdge"));
    edge->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    edge->setLineWidth(2);
    auto* layout = new QVBoxLayout(edge);
    layout->setContentsMargins(0, 0, 0, 0); // inside the frame's own width
    layout->setSpacing(0);
    // Taken out first, because QMainWindow deletes its old central widget when a new one is set.
    // The layout then gives the chart a new parent, which hides it, hence the show call.
    main->takeCentralWidget();
    layout->addWidget(chart);
    chart->show();
    main->setCentralWidget(edge);
}

namespace {
// The toolbar in pixels: the interval and indicator combos at their fixed widths, the image-sized
// buttons 23 pixels wide (wider only where their text needs it) side by side, 6 pixels between the
// groups.
void LayOutChartBar(CWnd& bar)
{
    constexpr int kSeparator = 6, kImageButton = 23;
    constexpr int kGap = -1; // a group gap: a separator
    // Left to right as on screen. Width 0 marks a button, whose width comes from its text; the
    // combos carry their fixed widths. A control added to the dialog bar must be entered here too,
    // or it keeps its place from the template and may be overlapped.
    const std::pair<int, int> items[] = {
        {IdcChartActions, 0},   {IdcChartChart, 0},          {kGap, 0},           {IdcChartInterval, 77},
        {IdcChartIndicator, 191}, {IdcChartAddIndicatorBtn, 0}, {kGap, 0},        {IdcMPageLeft, 0},
        {IdcMScrollLeft, 0},    {IdcMScrollRight, 0},        {IdcMPageRight, 0},  {IdcMScrollEnd, 0},
        {kGap, 0},              {IdcMZoomTool, 0},           {IdcMZoomIn, 0},     {IdcMZoomOut, 0},
    };
    int x = 2;
    for (const auto& [id, width] : items) {
        if (id == kGap) {
            x += kSeparator;
            continue;
        }
        CWnd* item = bar.GetDlgItem(id);
        QWidget* widget = item ? item->GetWidget() : nullptr;
        // A control that is not there takes no room, and the following ones close up.
        if (!widget) continue;
        // The interval combo at x is followed by the indicator combo at x + 79, which is 77 and
        // the gap of 2. Buttons touch each other: one with a text 40 pixels wide gets 52, one
        // without text 23.
        int w = width, after = 2; // a combo and the next item
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            const int text = QFontMetrics(button->font()).horizontalAdvance(button->text());
            w = std::max(kImageButton, text + 12);
            after = 0;
        }
        const QRect r = widget->geometry();
        widget->setGeometry(x, r.top(), w, r.height());
        x += w + after;
    }
}
} // namespace

int CChartFrame::OnCreate()
{
    if (CBaseFrame::OnCreate() == -1) return -1;
    // Read before the bars are created, since the toolbar and the status bar below are shown or
    // hidden by these flags.
    ReadBars();
    ApplyTitleSwitch();
    if (!CreateTopDialogBar(m_bar, IddChartBar, kChartBarId)) return -1;
    LayOutChartBar(*m_bar);
    if (!m_showToolbar) ShowControlBar(m_bar, false);
    // The buttons' tool tips.
    static constexpr std::pair<UINT, UINT> kTips[] = {
        {IdcChartAddIndicatorBtn, IdsChartTipAddIndicator},
        {IdcMPageLeft, IdsChartTipPageLeft},
        {IdcMScrollLeft, IdsChartTipScrollLeft},
        {IdcMScrollRight, IdsChartTipScrollRight},
        {IdcMPageRight, IdsChartTipPageRight},
        {IdcMScrollEnd, IdsChartTipScrollEnd},
        {IdcMZoomTool, IdsChartTipZoomTool},
        {IdcMZoomIn, IdsChartTipZoomIn},
        {IdcMZoomOut, IdsChartTipZoomOut},
    };
    for (const auto& [id, tip] : kTips)
        if (CWnd* b = m_bar->GetDlgItem(int(id)); b && b->GetWidget()) b->GetWidget()->setToolTip(LoadResString(tip));
    // The status bar: one pane across the window.
    m_statusBar = new CJuxStatusBar;
    // The status bar, the tabs and the chart are plain pointers that the destructor does not
    // delete; auto-delete leaves that to the windows themselves.
    m_statusBar->SetAutoDelete(true);
    static const UINT kPanes[] = {ID_SEPARATOR};
    if (!m_statusBar->Create(this) || !m_statusBar->SetIndicators(kPanes, 1)) return -1;
    m_statusBar->SetPaneInfo(0, ID_SEPARATOR, SBPS_STRETCH, 0);
    ShowControlBar(m_statusBar, m_bShowStatusBar);
    m_tabs = new CTabBar;
    m_tabs->SetAutoDelete(true);
    if (!m_tabs->Create(this, CBRS_BOTTOM, kSymbolTabsId)) return -1;
    // Choosing a tab takes the same way as typing a symbol, so linked windows follow.
    m_tabs->onSelChange = [this](int index) { SetSymbolAndBroadcast(m_tabs->GetItemText(index)); };
    m_tabs->onRightClick = [this](int index, QPoint screen) { OnTabRightClick(index, screen); };
    if (CComboBox* box = IntervalCombo()) {
        const std::vector<int>& codes = ChartInterval::Codes();
        // The text IdsChartInterval0 + i belongs to Codes()[i], so the strings must keep that
        // order. The code itself goes into the item data, which is what the selection handler
        // reads.
        for (size_t i = 0; i < codes.size(); ++i) {
            const int at = box->AddString(LoadResString(IdsChartInterval0 + UINT(i)));
            box->SetItemData(at, quintptr(codes[i]));
        }
        box->SetCurSel(0);
    }
    // Volume and the studies in order of their ids. The map must be complete before it is moved
    // into the view below, because the Add Indicator dialog takes its names from there.
    std::map<int, QString> indicators{{kVolumeIndicator, LoadResString(IdsChartVolume)}};
    const auto& kinds = StockChart::StudyKinds();
    for (size_t i = 0; i < kinds.size(); ++i)
        indicators[kinds[i].id] = LoadResString(IdsChartStudy0 + UINT(i));
    if (CComboBox* box = IndicatorCombo()) {
        for (const auto& [id, name] : indicators)
            box->SetItemData(box->AddString(name), quintptr(id));
        box->SetCurSel(0);
    }
    m_chart = new CStockChartX;
    m_chart->SetAutoDelete(true);
    if (!m_chart->Create(QString(), WS_CHILD | WS_VISIBLE | WS_TABSTOP, QRect(), this, IDW_PANE_FIRST)) return -1;
    SetClient(m_chart);
    // Comes after SetClient because it takes the chart out of the central place and puts the
    // framed panel there.
    if (IsUnskinnedBuild()) KeepSunkenEdge();
    // The view reaches its window, the manager and the caches through these callbacks. They
    // capture this, and the view that holds them is a member of this frame.
    CChartViewHost host;
    host.subscribe = [this](const QString& symbol, bool on) { SubscribeSymbol(symbol, on); };
    host.sendChartRequest = [this](CChartRqstMsg& rqst) {
        if (CWindowManager* manager = CWindowManager::Get()) manager->SendChartRequest(rqst, this);
    };
    host.updateTitle = [this] { UpdateTitle(); };
    // The list is cut to its first 20 texts, so a reply with 300 bad times shows 20 lines.
    host.invalidTimes = [this](const QStringList& bad) {
        // One box for the reply, with every malformed time in it.
        ShowMessageBox(this, bad.mid(0, 20).join(u'\n'), LoadResString(IdsChartInvalidTime), MB_OK | MB_ICONWARNING);
    };
    // Service 127 counts as entitled without a look at the market settings; any other service is
    // asked for there.
    host.entitled = [](int service) { return service == 127 || OrderEntryWindowOps().IsMarketEnabled(service); };
    host.prePostTrades = [] { return ChartPrePostTrades(); };
    // Executions are drawn only once this instrument's trade list is complete and the login
    // progress has gone. The index is tested before it is used, because an unknown instrument
    // gives a negative one.
    host.executionsReady = [](char instrument) {
        const int index = CBaseCache::TradeIndex(instrument);
        return !ManagerView() && index >= 0 && GlobalCache().Lists().m_tradeListComplete[index] &&
               !OrderEntryWindowOps().IsLoginProgressShown();
    };
    // The pointers still belong to the cache's map, so the list must not be used after trades have
    // been removed from it.
    host.executions = [](char instrument) {
        std::vector<const CTradeUpdateItem*> list;
        if (CBaseCache::CTradeMap* map = GlobalCache().GetTradeMap(instrument))
            for (const auto& [id, trade] : *map)
                list.push_back(trade.get());
        return list;
    };
    m_view = std::make_unique<CChartView>(*m_chart, std::move(host));
    m_view->IndicatorNames() = std::move(indicators);
    CStockChartEvents& events = m_chart->Events();
    events.contextMenu = [this](int kind, const QString& name, QPoint at) { OnContextMenu(kind, name, at); };
    events.chartMenu = [this](QPoint at) { ShowMenu(IdrChartMenu, 1, at); };
    // The range tool ends here for the zoom tool as well as for picking chart data. Only the pick
    // sets m_selectingData, and the flag is cleared before the modal dialog opens so that one pick
    // opens one dialog.
    events.rangeToolEnded = [this] {
        if (!m_selectingData) return;
        m_selectingData = false;
        CChartDataDlg dlg(*m_view, false, this);
        if (DoModalDialog(dlg) == IDOK) m_chart->Update();
        // The visible range kept when the pick began is put back, whether the dialog ended with OK
        // or Cancel.
        m_chart->RangeChange(true);
        m_chart->SetFirstVisible(m_selectFirst);
        m_chart->RangeChange(false);
        m_chart->SetLastVisible(m_selectLast);
        m_chart->Update();
    };
    events.alertFired = [this](const QString& name, const QString& source, int direction, double line, double) {
        OnAlertFired(name, source, direction, line);
    };
    m_dropTarget = std::make_unique<CSymbolDropHandler>([this](CSymbolDragList& list) { return DropSymbols(list); });
    m_dropTarget->Register(m_chart);
    // Done after the chart and the view exist, because many of the handlers use both without a
    // test.
    MapCommands();
    // The size from the section; its place only for a window of its own section or the first chart.
    int v[4];
    const QString file = SettingsFiles().m_desktopFile;
    if (ReadWindowPosNumbers(file, v)) {
        // The numbers are left, top, right and bottom: 100, 50, 900, 650 gives 800 x 600. A width
        // or height that is zero or negative is replaced on its own by 700 or 500. A further chart
        // from the template takes the size but is cascaded, so it does not cover the first.
        const int w = v[2] - v[0] > 0 ? v[2] - v[0] : 700, h = v[3] - v[1] > 0 ? v[3] - v[1] : 500;
        const QPoint topLeft(v[0], v[1]);
        const bool place = !IsTemplateSection() || m_firstChart;
        PlaceWindowAt(QSize(w, h), place ? &topLeft : nullptr);
        if (!place) PlaceByCascade();
    } else {
        PlaceWindowAt(QSize(700, 500), nullptr);
        PlaceByCascade();
    }
    return 0;
}

CComboBox* CChartFrame::IntervalCombo() const
{
    return m_bar ? m_bar->GetDlgItemAs<CComboBox>(IdcChartInterval) : nullptr;
}

CComboBox* CChartFrame::IndicatorCombo() const
{
    return m_bar ? m_bar->GetDlgItemAs<CComboBox>(IdcChartIndicator) : nullptr;
}

void CChartFrame::InitFrame()
{
    if (!m_view) return;
    // The order counts: the settings are read, then a new chart's tabs are cleared, and only then
    // does FirstUpdate put the settings to use.
    m_view->Settings().Read(m_strSection, SettingsFiles().m_desktopFile);
    // A new chart takes the default look but no symbol tabs: those belong to a saved window.
    if (IsTemplateSection()) m_view->Settings().symbolList.clear();
    m_view->FirstUpdate(ChartDecimals());
    // ToggleLinkTarget flips the state, so it runs only when this window is not the target yet;
    // otherwise restoring would switch it off.
    if (!IsTemplateSection()) {
        ReadSection();
        // A chart saved as the Link Target is the program's Link Target again.
        if (Ini::ReadInt(m_strSection, QStringLiteral("LinkTarget"), 0, SettingsFiles().m_desktopFile) != 0 &&
            !m_bLinkTarget)
            ToggleLinkTarget();
    }
    RegisterExecutions(true);
    if (CWindowManager* manager = CWindowManager::Get()) {
        manager->RegisterFrame(this);
        // Remembered so that OnClose takes back only a registration that was made.
        m_registered = true;
    }
    RegisterSubscriptions();
    UpdateTitle();
    if (m_chart) m_chart->SetFocus();
}

// A window-action hot key: '(' zooms in, ')' zooms out, any other action runs for this window; the
// command then goes on as any other.
bool CChartFrame::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_COMMAND && m_view)
        if (const CHotKeyRow* row = WindowActionHotKey(wParam)) {
            if (row->Action == '(')
                m_view->ZoomIn();
            else if (row->Action == ')')
                m_view->ZoomOut();
            else
                OrderEntryWindowOps().RunHotKeyAction(row->Action, this);
        }
    return CBaseFrame::OnWndMsg(message, wParam, lParam, pResult);
}

void CChartFrame::OnClose()
{
    // A window being saved for a layout ignores the close, so it neither saves a second time nor
    // drops its subscriptions.
    if (m_bSavingForLayout) return;
    // Saving comes first, while the symbol, the chart and the bars can still be read; the base
    // class closes the window last.
    if (m_bSaveOnClose) SaveView(false);
    if (m_view && !m_view->Symbol().isEmpty()) SubscribeSymbol(m_view->Symbol(), false);
    if (m_executionsRegistered) RegisterExecutions(false);
    if (m_registered)
        if (CWindowManager* manager = CWindowManager::Get()) manager->UnregisterFrame(this);
    m_registered = false;
    CBaseFrame::OnClose();
}

// ------------------------------------------------------------------------------- subscriptions

void CChartFrame::SubscribeSymbol(const QString& symbolText, bool subscribe)
{
    const QString symbol = symbolText.trimmed();
    if (symbol.isEmpty()) return;
    QString root, shareClass;
    COrderEntryWindowOps::SplitShareClass(symbol, root, shareClass);
    // A symbol without a share class is requested with the class "*".
    if (shareClass.isEmpty()) shareClass = QStringLiteral("*");
    RequestQuotes({root}, subscribe, shareClass, [](CQuoteRqstMsg& rqst) {
        rqst.m_Level = 1;
        rqst.m_TimeSalesType = 'N';
        rqst.m_FundamentalData = 1;
        if (const CSettingsStore* store = OrderEntryWindowOps().GetSettingsStore(); store && store->m_UseClosePrice)
            rqst.m_SpecialInst = 1;
    });
    // The quote is dropped with its subscription, so the title does not go on using the old
    // symbol's company name.
    if (!subscribe && m_view) m_view->ForgetQuote();
}

// Asks for, or takes back, the trade updates of four instrument kinds for the accounts in the
// cache. The same list is built either way; only m_Registering differs.
void CChartFrame::RegisterExecutions(bool registering)
{
    CWindowManager* manager = CWindowManager::Get();
    if (!manager || ManagerView()) return;
    CRegisterMsg updates;
    updates.m_Registering = registering ? 1 : 0;
    for (int type : {int(MsgTypes::TradeUpdateMsg), int(MsgTypes::OptionsTradeUpdateMsg),
                     int(MsgTypes::FuturesTradeUpdateMsg), int(MsgTypes::ForexTradeUpdateMsg)})
        updates.AddMsgType(type);
    for (const auto& [id, item] : std::as_const(GlobalCache().m_accounts))
        if (!id.isEmpty()) updates.AddObject(id);
    // Without an account nothing is sent and the flag stays as it was, so OnClose does not take
    // back a request that never went out.
    if (updates.m_RegisterObject.isEmpty()) return;
    manager->SendRegisterRequest(updates, this);
    m_executionsRegistered = registering;
}

// Runs at the start and again for a station configuration message, so it must also cope with a
// chart that already shows a symbol. That chart keeps its symbol and is subscribed anew; the chart
// file is read only while there is none.
void CChartFrame::RegisterSubscriptions()
{
    if (!m_view || !m_chart) return;
    if (!m_view->Symbol().isEmpty()) {
        SubscribeSymbol(m_view->Symbol(), false);
        m_chart->SetSymbol(m_view->Symbol());
        m_view->AdoptControlSymbol(false, true);
        return;
    }
    const QString path = ChartFileFor(m_strSection);
    // LoadChart reports success with a number above 0; 0 or less is handled like having no file.
    const bool loaded = !path.isEmpty() && m_chart->LoadChart(path) > 0;
    if (loaded) {
        // With ABC in the file and no request, or a request for ABC, the file's symbol is adopted.
        // With a request for XYZ the file is still loaded first, and then the view changes to XYZ.
        // Without a file, the requested symbol is set, or the trader is asked for one.
        if (m_requestedSymbol.isEmpty() || m_requestedSymbol == m_chart->Symbol()) {
            m_view->AdoptControlSymbol(true, true);
        } else {
            m_view->AdoptControlSymbol(true, false);
            m_view->SetSymbol(m_requestedSymbol);
        }
        ApplyIntervalToCombo();
    } else if (m_requestedSymbol.isEmpty()) {
        PostEditSymbol();
    } else {
        m_view->SetSymbol(m_requestedSymbol);
    }
}

// ----------------------------------------------------------------------------------- messages

void CChartFrame::OnServerMessage(CBaseMsg& msg, void*)
{
    if (!m_view) return;
    switch (msg.GetType()) {
    case MsgTypes::QuoteMsg:
        if (auto* quote = dynamic_cast<CQuoteMsg*>(&msg)) m_view->OnLiveQuote(*quote);
        break;
    case MsgTypes::TradeUpdateMsg:
    case MsgTypes::FuturesTradeUpdateMsg:
    case MsgTypes::OptionsTradeUpdateMsg:
    case MsgTypes::ForexTradeUpdateMsg:
        // The four kinds of trade update are read through their common class CTradeUpdateMsg; a
        // message that is not of that class is passed over.
        if (auto* trade = dynamic_cast<CTradeUpdateMsg*>(&msg)) m_view->OnExecution(*trade);
        break;
    case MsgTypes::StationConfigMsg: RegisterSubscriptions(); break;
    default: break;
    }
}

void CChartFrame::OnRequestReply(CBaseMsg& msg)
{
    if (!m_view) return;
    if (msg.GetType() == MsgTypes::QuoteRplyMsg) {
        if (auto* reply = dynamic_cast<CQuoteRplyMsg*>(&msg)) m_view->OnQuoteReply(*reply);
    } else if (msg.GetType() == MsgTypes::ChartRplyMsg) {
        if (auto* reply = dynamic_cast<CChartRplyMsg*>(&msg)) m_view->OnChartReply(*reply);
    }
}

// While the login progress was shown, executionsReady answered false, so executions left out until
// then are drawn now.
void CChartFrame::OnStartupComplete()
{
    if (m_view) m_view->RedrawExecutions();
}

// A list that has just become complete can turn executionsReady true. The instrument is not looked
// at; the view decides what to draw.
void CChartFrame::OnTradeListLoaded(char)
{
    if (m_view) m_view->RedrawExecutions();
}

// The title depends on the setting that puts the symbol on the left, and the price decimals may
// have changed too, so both are refreshed whatever the setting was.
void CChartFrame::OnOrderSettingsChanged(int, const QString&)
{
    UpdateTitle();
    if (m_chart) {
        m_chart->SetDecimals(ChartDecimals());
        m_chart->Update();
    }
}

void CChartFrame::OnLinkedSymbol(const QString& symbol, const QString& text, int group, const CLinkQuote&)
{
    if (!m_view) return;
    // Accepts a symbol sent to this window's own group, or one with a negative group if this
    // window is the Link Target.
    if (group != m_nLinkGroup && !(m_bLinkTarget && group < 0)) return;
    // A symbol containing ".O" gives way to the second text. What is left is split, and the chart
    // takes the root without the share class.
    const QString use = symbol.contains(QStringLiteral(".O")) ? text : symbol;
    QString root, shareClass;
    COrderEntryWindowOps::SplitShareClass(use, root, shareClass);
    m_view->SetSymbol(root);
    // A Link Target in group 3 that gets a symbol with group -1 passes it on to group 3. Symbols
    // that came through the group itself are not sent again, which would keep them going round.
    if (m_bLinkTarget && group < 0 && m_nLinkGroup > 0)
        if (CWindowManager* manager = CWindowManager::Get())
            manager->BroadcastLinkedSymbol(symbol, QString(), m_nLinkGroup, nullptr, this);
}

void CChartFrame::OnActivate(UINT state, bool byMouse)
{
    CBaseFrame::OnActivate(state, byMouse);
    CWindowManager* manager = CWindowManager::Get();
    // State 0 means the window is losing the activation, and then nothing is linked.
    if (state == 0 || !m_view || !manager) return;
    if (manager->IsLinkWindowsOn()) {
        // Joins the group on offer with its symbol.
        SetLinkGroup(manager->LinkWindowsGroup());
        const QString first = manager->LinkText1();
        const QString taken = (first.contains(QStringLiteral(".O")) ? manager->LinkText2() : first).trimmed();
        QString root, shareClass;
        COrderEntryWindowOps::SplitShareClass(taken, root, shareClass);
        // An empty text on offer leaves the chart's symbol alone, though the window has joined the
        // group.
        if (!root.isEmpty()) m_view->SetSymbol(root);
    } else if (CBaseFrame* target = manager->LinkTarget();
               target && target != this && manager->m_bDesktopRestored && !m_view->Symbol().isEmpty()) {
        // Group -1 addresses the Link Target, which a chart accepts there whatever its own group.
        // The test for the restored desktop keeps windows that are activated while the desktop
        // opens from changing the target's symbol.
        target->OnLinkedSymbol(m_view->Symbol(), QString(), -1, {});
    }
    if (m_chart) m_chart->Update();
}

// --------------------------------------------------------------------------------------- title

QString CChartFrame::TitleText() const
{
    if (!m_view) return {};
    const QString company = m_view->Quote() ? m_view->Quote()->m_CompanyName : QString();
    const CSettingsStore* store = OrderEntryWindowOps().GetSettingsStore();
    // For ABC of Sample Corp with the interval text Daily this gives "[ABC] Sample Corp - Daily",
    // otherwise "Sample Corp - Daily [ABC]". The texts go into one arg call, so a percent sign in
    // a company name is not taken for a place mark. Without a quote the company is empty.
    if (store && store->m_SymOnLeft)
        return QStringLiteral("[%1] %2 - %3").arg(m_view->Symbol(), company, m_view->IntervalText());
    return QStringLiteral("%1 - %2 [%3]").arg(company, m_view->IntervalText(), m_view->Symbol());
}

void CChartFrame::UpdateTitle()
{
    SetFrameTitle(TitleText());
    // A new symbol changes the selected tab as well as the title, so callers need only this one
    // call.
    SyncTabs();
}

void CChartFrame::SyncTabs()
{
    if (!m_tabs || !m_view) return;
    const QStringList& list = m_view->Settings().symbolList;
    // The tabs are rebuilt only when the count or a text differs; with the same list just the
    // selection moves.
    bool same = m_tabs->GetItemCount() == list.size();
    for (int i = 0; same && i < int(list.size()); ++i)
        same = m_tabs->GetItemText(i) == list[i];
    if (!same) {
        m_tabs->DeleteAllItems();
        for (const QString& symbol : list)
            m_tabs->InsertItem(m_tabs->GetItemCount(), symbol);
    }
    // A symbol that is not in the list gives index -1, so no tab is shown as selected.
    m_tabs->SetCurSel(int(list.indexOf(m_view->Symbol())));
    if (m_tabs->IsVisible() != m_view->Settings().tabBar) ShowControlBar(m_tabs, m_view->Settings().tabBar);
}

void CChartFrame::OnTabRightClick(int index, QPoint screen)
{
    // Kept for the menu's commands, which get no index of their own.
    m_clickedTab = index;
    CMenu bar;
    CMenu* menu = nullptr;
    if (!bar.LoadMenu(IdrChartContext) || !(menu = bar.GetSubMenu(3))) return;
    // Neither the current tab nor a click beside the tabs offers the removal of one tab, matching
    // RemoveTabs, which keeps the current symbol.
    if (index < 0 || index == m_tabs->GetCurSel())
        menu->DeleteMenu(IdcMTabRemove, MF_BYCOMMAND);
    else
        menu->ModifyMenu(IdcMTabRemove, MF_BYCOMMAND | MF_STRING, IdcMTabRemove,
                         ResFormat(LoadResString(IdsChartTabRemove), m_tabs->GetItemText(index)));
    menu->TrackPopupMenu(TPM_LEFTBUTTON, screen.x(), screen.y(), this);
}

void CChartFrame::RemoveTabs(int index, bool all)
{
    if (!m_view || !m_tabs) return;
    QStringList& list = m_view->Settings().symbolList;
    // Read before the list changes, because the index belongs to the tabs as they stand now. An
    // index of -1 gives an empty text, which removes nothing.
    const QString clicked = index >= 0 ? m_tabs->GetItemText(index) : QString();
    // With tabs A, B, C and B on the chart, removing all others leaves B, removing C leaves A and
    // B, and asking to remove B changes nothing. The settings' list is changed, and SyncTabs
    // brings the tabs into line.
    if (all)
        list.removeIf([&](const QString& s) { return s != m_view->Symbol(); });
    else if (!clicked.isEmpty() && clicked != m_view->Symbol())
        list.removeAll(clicked);
    SyncTabs();
}

void CChartFrame::ApplyIntervalToCombo()
{
    CComboBox* box = IntervalCombo();
    if (!box || !m_view) return;
    // Cleared first, so an interval that the combo does not hold leaves it blank instead of
    // showing the previous one.
    box->SetCurSel(-1);
    for (int i = 0; i < box->GetCount(); ++i)
        if (int(box->GetItemData(i)) == m_view->Interval()) box->SetCurSel(i);
}

// -------------------------------------------------------------------------------------- saving

// The settings and control bars to the section; the chart file only for a window's own section or
// the defaults; the window keys only for a window's own section.
void CChartFrame::SaveView(bool asDefault)
{
    if (!m_view || !m_chart || m_strSection.isEmpty()) return;
    const QString file = SettingsFiles().m_desktopFile;
    // Lives until the function returns, so it spans the settings, the bars and the base class's
    // keys.
    Ini::Batch batch(file);
    m_view->Settings().Write(m_strSection, file);
    if (asDefault || !IsTemplateSection())
        if (const QString path = ChartFileFor(m_strSection, ChartFileUse::Save); !path.isEmpty()) {
            // The control carries the interval's file code only while the chart is written and
            // then goes back to 1. The view, not the control, holds the interval in use.
            m_chart->SetIntervalCode(ChartInterval::ToFileCode(m_view->Interval()));
            m_chart->SaveChart(path);
            m_chart->SetIntervalCode(1);
        }
    // The order title, toolbar, status bar is the one ReadBars expects. The values come from the
    // windows as they are now, not from the flags read at the start, so a bar hidden since then is
    // saved as hidden.
    Ini::WriteString(m_strSection, QStringLiteral("ControlBars"),
                     QStringLiteral("%1,%2,%3")
                         .arg((GetStyle() & WS_CAPTION) ? 1 : 0)
                         .arg(m_bar && m_bar->IsVisible() ? 1 : 0)
                         .arg(m_statusBar && m_statusBar->IsVisible() ? 1 : 0),
                     file);
    // Called with the class name on purpose: this class's own WriteSection calls SaveView, so the
    // plain call would never end.
    CBaseFrame::WriteSection();
    if (!IsTemplateSection())
        Ini::WriteString(m_strSection, QStringLiteral("LinkTarget"),
                         m_bLinkTarget ? QStringLiteral("1") : QStringLiteral("0"), file);
}

void CChartFrame::WriteSection()
{
    SaveView(false);
}

void CChartFrame::SaveState(int instance)
{
    if (!m_view) return;
    // The window keeps this section: after instance 3, later saves also go to StockChart-3.
    m_strSection = QStringLiteral("StockChart-%1").arg(instance);
    SaveView(false);
}

void CChartFrame::SaveAsDefault()
{
    // The section is swapped only for this one save, so the window goes on under its own name.
    // Passing true makes SaveView write the chart file even though the section is that of the
    // defaults.
    const QString section = m_strSection;
    m_strSection = QStringLiteral("StockChart-0");
    SaveView(true);
    m_strSection = section;
    ShowMessageBox(this, LoadResString(IdsChartDefaultsSaved), LoadResString(IdsChartCaption),
                   MB_OK | MB_ICONINFORMATION);
}

// ------------------------------------------------------------------------------------- commands

// The symbol dialog opens once the event that asked for it is done; a window closed in between opens none.
void CChartFrame::PostEditSymbol()
{
    PostToSelf([this] { EditSymbol(); });
}

void CChartFrame::EditSymbol()
{
    if (!m_view) return;
    const bool typed = !m_typedChar.isNull();
    const QString initial = typed ? QString(m_typedChar) : m_view->Symbol();
    // Used up here, before the dialog opens, so that the next call without a typed key starts with
    // the current symbol again.
    m_typedChar = QChar();
    QString symbol;
    if (s_editSymbolAnswer) {
        symbol = s_editSymbolAnswer(initial, typed);
    } else {
        CChartEditSymbolDlg dlg(this);
        dlg.m_symbol = initial;
        dlg.m_startedByTyping = typed;
        if (DoModalDialog(dlg) != IDOK) return;
        symbol = dlg.m_symbol;
    }
    if (symbol.trimmed().isEmpty()) return;
    SetSymbolAndBroadcast(symbol);
}

void CChartFrame::SetSymbolAndBroadcast(const QString& symbol)
{
    if (!m_view || symbol.isEmpty()) return;
    const QString before = m_view->Symbol();
    m_view->SetSymbol(symbol);
    // Nothing is broadcast unless the view's symbol really changed. This also stops a repeated
    // choice of the same symbol from stirring up the linked windows.
    if (m_view->Symbol() == before) return;
    CWindowManager* manager = CWindowManager::Get();
    // Sent as the view holds it, not as it was typed, and only if there is a group or a Link
    // Target to receive it.
    if (manager && (m_nLinkGroup > 0 || manager->LinkTarget()))
        manager->BroadcastLinkedSymbol(m_view->Symbol(), QString(), m_nLinkGroup, nullptr, this);
}

void CChartFrame::ShowMenu(UINT menuId, int sub, QPoint at)
{
    CMenu bar;
    CMenu* menu = nullptr;
    if (!bar.LoadMenu(menuId) || !(menu = bar.GetSubMenu(sub))) return;
    menu->TrackPopupMenu(TPM_LEFTBUTTON, at.x(), at.y(), this);
}

void CChartFrame::OnContextMenu(int kind, const QString& name, QPoint at)
{
    // Set before the menu opens, because the delete and colour commands for a series find their
    // target by this name.
    m_clickedName = name;
    switch (kind) {
    case CStockChartX::ContextSeries: ShowMenu(IdrChartContext, 0, at); break;
    case CStockChartX::ContextObject: ShowMenu(IdrChartContext, 1, at); break;
    case CStockChartX::ContextYScale: ShowMenu(IdrChartContext, 2, at); break;
    default: break;
    }
}

void CChartFrame::AddSelectedIndicator()
{
    CComboBox* box = IndicatorCombo();
    // With nothing selected the index is -1, and there is no item data to read.
    if (!box || !m_view || box->GetCurSel() < 0) return;
    m_view->AddIndicator(int(box->GetItemData(box->GetCurSel())));
}

void CChartFrame::AddAlert()
{
    const QString name = m_chart->SelectedName();
    // Alerts belong to horizontal lines; with any other object, or none, selected nothing happens.
    if (name.isEmpty() || m_chart->ObjectType(name) != StockChart::ObjHorizontal) return;
    CChartAlertDlg dlg(CChartAlertDlg::Sources(*m_chart, m_chart->ClickedPanel()), this);
    dlg.m_source = m_chart->AlertSource(name);
    // Bit 1 is above, 2 is below, 4 is remove: flags of 5 check above and remove. Without IDOK the
    // alert stays as it was.
    const int flags = m_chart->AlertFlags(name);
    dlg.m_above = flags & 1;
    dlg.m_below = flags & 2;
    dlg.m_remove = flags & 4;
    if (DoModalDialog(dlg) == IDOK) m_chart->SetAlert(name, dlg.m_source, dlg.m_above, dlg.m_below, dlg.m_remove);
    m_chart->Update();
}

void CChartFrame::RemoveAlert()
{
    const QString name = m_chart->SelectedName();
    if (name.isEmpty() || m_chart->AlertSource(name).isEmpty()) return;
    m_chart->RemoveAlert(name, m_chart->AlertSource(name));
    // CloseNow runs the popup's callback, which erases this entry from m_popups, so the iterator
    // must not be used afterwards.
    if (auto it = m_popups.find(name); it != m_popups.end()) it->second->CloseNow();
    m_chart->Update();
}

bool CChartFrame::DropSymbols(CSymbolDragList& list)
{
    if (list.m_symbols.isEmpty()) return false;
    // Only the first dragged symbol counts. Its second text is preferred if it is not blank;
    // value(0) gives an empty text when the list has none.
    const QString second = list.m_secondTexts.value(0);
    const QString symbol = second.trimmed().isEmpty() ? list.m_symbols[0] : second;
    if (symbol.trimmed().isEmpty() || !View()) return false;
    SetSymbolAndBroadcast(symbol);
    // The first symbol and its second text go on as they were dragged, not as the chart took them.
    if (CWindowManager* manager = CWindowManager::Get())
        manager->SendDroppedSymbolToAutomation(GetLinkGroup(), list.m_symbols[0], second);
    return true;
}

void CChartFrame::OnAlertFired(const QString& name, const QString& source, int direction, double line)
{
    // One popup serves each alert name, so a further firing is stacked on the open one. It is
    // raised only if another popup was the last one used.
    if (auto it = m_popups.find(name); it != m_popups.end()) {
        if (QWidget* w = it->second->GetWidget(); w && it->second != m_lastPopup) w->window()->raise();
        m_lastPopup = it->second;
        it->second->Push(direction, line);
        return;
    }
    // Called from within the popup's CloseNow. The entry and the last-popup pointer are cleared at
    // once, so no later firing reaches a popup that is about to be deleted.
    auto* popup = new CChartTriggeredDlg(name, source, [this](CChartTriggeredDlg* closed) {
        for (auto it = m_popups.begin(); it != m_popups.end(); ++it)
            if (it->second == closed) {
                m_popups.erase(it);
                break;
            }
        if (m_lastPopup == closed) m_lastPopup = nullptr;
        // Deleted once its own handling has returned.
        QTimer::singleShot(0, [closed] { delete closed; });
    });
    // Takes the alert off the chart but leaves the popup open; CChartTriggeredDlg decides by
    // itself whether to close.
    popup->m_disableAlert = [this](const QString& alert, const QString& watched) {
        if (!m_chart) return;
        m_chart->RemoveAlert(alert, watched);
        m_chart->Update();
    };
    // Pushed before the window is created, so the popup shows its value from the start. If the
    // creation fails, the popup is not in the map yet and can simply be deleted.
    popup->Push(direction, line);
    if (!popup->Create(IddChartTriggered, nullptr)) {
        delete popup;
        return;
    }
    // The next popup stands 30 pixels right of and below the last one while a screen holds the point
    // just beyond the last one's lower right corner; else over the chart.
    const QRect last = !m_popups.empty() && m_lastPopup && m_lastPopup->IsCreated() ? m_lastPopup->GetWindowRect()
                                                                                     : QRect();
    // A last popup at 100, 100 of 300 x 200 has its lower right corner at 399, 299 in QRect terms,
    // so the point tested is 410, 310. If a screen holds it, the new popup goes to 130, 130.
    if (!last.isNull() && QGuiApplication::screenAt(last.bottomRight() + QPoint(11, 11)))
        popup->MoveTopLeft(last.topLeft() + QPoint(30, 30));
    else
        popup->CenterWindow(this);
    // Shown without being activated, so an alert does not take the keyboard from the window the
    // trader is working in.
    popup->ShowWindow(SW_SHOWNA);
    m_popups[name] = popup;
    m_lastPopup = popup;
}

void CChartFrame::LoadChartFile()
{
    CFileDialog dlg(true, QStringLiteral("scx"), QString(),
                    OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST,
                    LoadResString(IdsChartFilter), this);
    if (dlg.DoModal() != IDOK || dlg.GetPathName().isEmpty()) return;
    if (!m_view->Symbol().isEmpty()) SubscribeSymbol(m_view->Symbol(), false);
    if (m_chart->LoadChart(dlg.GetPathName()) <= 0) {
        ShowMessageBox(this, LoadResString(IdsChartNotLoaded), LoadResString(IdsChartCaption), MB_OK | MB_ICONWARNING);
        return;
    }
    m_view->AdoptControlSymbol(true, true);
    ApplyIntervalToCombo();
}

void CChartFrame::SaveChartFile()
{
    CFileDialog dlg(false, QStringLiteral("scx"), QString(), OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_OVERWRITEPROMPT,
                    LoadResString(IdsChartFilter), this);
    if (dlg.DoModal() != IDOK || dlg.GetPathName().isEmpty()) return;
    // As in SaveView, the file code is lent to the control for the write only. The settings and
    // the window's section are not touched here.
    m_chart->SetIntervalCode(ChartInterval::ToFileCode(m_view->Interval()));
    m_chart->SaveChart(dlg.GetPathName());
    m_chart->SetIntervalCode(1);
}

void CChartFrame::SaveBitmap()
{
    CFileDialog dlg(false, QStringLiteral("bmp"), QString(), OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_OVERWRITEPROMPT,
                    LoadResString(IdsChartBitmapFilter), this);
    if (dlg.DoModal() != IDOK || dlg.GetPathName().isEmpty()) return;
    m_chart->SaveBitmap(dlg.GetPathName());
}

void CChartFrame::MapCommands()
{
    // Shared by the commands that need at least one bar to work on. It tests the chart pointer
    // itself, and the mappings take it by value, so it may go out of scope here.
    const auto records = [this](CCmdUI* ui) { ui->Enable(m_chart && m_chart->RecordCount() > 0); };
    MapCommand(IdcChartActions, [this] {
        if (CWnd* b = m_bar->GetDlgItem(IdcChartActions))
            ShowMenu(IdrChartMenu, 0, b->ClientToScreen(b->GetClientRect().bottomLeft()));
    });
    MapCommand(IdcChartChart, [this] {
        if (CWnd* b = m_bar->GetDlgItem(IdcChartChart))
            ShowMenu(IdrChartMenu, 1, b->ClientToScreen(b->GetClientRect().bottomLeft()));
    });
    MapCommand(IdcMNewChart, [] { OrderEntryWindowOps().OpenChartWindow(false); });
    MapCommand(IdcMLoadChart, [this] { LoadChartFile(); });
    MapCommand(IdcMSaveChart, [this] { SaveChartFile(); });
    MapCommand(IdcMSaveBitmap, [this] { SaveBitmap(); });
    MapUpdateCommandUI(IdcMSaveBitmap, records);
    MapCommand(IdcMEditSymbol, [this] { EditSymbol(); });
    MapCommand(IdcChartAddIndicatorBtn, [this] { AddSelectedIndicator(); });
    MapCommand(IdcMAddIndicator, [this] {
        CAddStudyDlg dlg(m_view->IndicatorNames(), this);
        if (DoModalDialog(dlg) == IDOK) m_view->AddIndicator(dlg.m_id);
    });
    MapUpdateCommandUI(IdcMAddIndicator, records);
    MapCommand(IdcMDarvas, [this] {
        // The command is a switch: with the boxes shown it hides them without a dialog, otherwise
        // it asks for the percentage first.
        if (m_chart->Darvas()) {
            m_view->HideDarvas();
            return;
        }
        CDarvasBoxDlg dlg(this);
        dlg.m_percent = m_view->Settings().darvasPct;
        if (DoModalDialog(dlg) == IDOK) m_view->ShowDarvas(dlg.m_percent);
    });
    MapUpdateCommandUI(IdcMDarvas, [this](CCmdUI* ui) {
        ui->Enable(m_chart->RecordCount() > 0);
        ui->SetCheck(m_chart->Darvas() ? 1 : 0);
    });
    static constexpr std::pair<UINT, int> kLineStudies[] = {
        {IdcMLineHorizontal, StockChart::ObjHorizontal},
        {IdcMLineTrend, StockChart::ObjTrendLine},
        {IdcMLineEllipse, StockChart::ObjEllipse},
        {IdcMLineErrorChannel, StockChart::ObjErrorChannel},
        {IdcMLineFibArcs, StockChart::ObjFibArcs},
        {IdcMLineFibFan, StockChart::ObjFibFan},
        {IdcMLineFibRetracements, StockChart::ObjFibRetracements},
        {IdcMLineFibTimeZones, StockChart::ObjFibTimeZones},
        {IdcMLineFreehand, StockChart::ObjFreehand},
        {IdcMLineGannFan, StockChart::ObjGannFan},
        {IdcMLineQuadrant, StockChart::ObjQuadrantLines},
        {IdcMLineRaff, StockChart::ObjRaffRegression},
        {IdcMLineRectangle, StockChart::ObjRectangle},
        {IdcMLineSpeed, StockChart::ObjSpeedLines},
        {IdcMLineTirone, StockChart::ObjTironeLevels},
    };
    for (const auto& [id, type] : kLineStudies) {
        // Captured as a new variable because lambdas cannot capture a structured binding by name
        // before C++20.
        MapCommand(id, [this, type = type] { m_view->StartLineStudy(type); });
        MapUpdateCommandUI(id, records);
    }
    // The 15 menu ids run in the order of Codes(), so the last one reads Codes()[14]. The ids and
    // the list must be changed together, or the index leaves the list.
    MapCommandRange(IdcMInterval0, IdcMInterval14, [this](UINT id) {
        m_view->SetInterval(ChartInterval::Codes()[id - IdcMInterval0]);
        ApplyIntervalToCombo();
    });
    MapUpdateCommandUIRange(IdcMInterval0, IdcMInterval14, [this](CCmdUI* ui) {
        ui->SetCheck(ChartInterval::Codes()[ui->m_nID - IdcMInterval0] == m_view->Interval() ? 1 : 0);
    });
    // The view gets the code from the item data, so the position in the combo does not matter. A
    // cleared selection is ignored.
    MapNotify(IdcChartInterval, CBN_SELCHANGE, [this] {
        CComboBox* box = IntervalCombo();
        if (box && box->GetCurSel() >= 0) m_view->SetInterval(int(box->GetItemData(box->GetCurSel())));
    });
    MapCommand(IdcMBarCandle, [this] { m_view->SetBarStyle(StockChart::StyleCandle); });
    MapCommand(IdcMBarOhlc, [this] { m_view->SetBarStyle(StockChart::StyleOhlc); });
    MapCommand(IdcMBarLine, [this] { m_view->SetBarStyle(StockChart::StyleLine); });
    MapUpdateCommandUI(IdcMBarCandle,
                       [this](CCmdUI* ui) { ui->SetCheck(m_view->BarStyle() == StockChart::StyleCandle ? 1 : 0); });
    MapUpdateCommandUI(IdcMBarOhlc,
                       [this](CCmdUI* ui) { ui->SetCheck(m_view->BarStyle() == StockChart::StyleOhlc ? 1 : 0); });
    MapUpdateCommandUI(IdcMBarLine,
                       [this](CCmdUI* ui) { ui->SetCheck(m_view->BarStyle() == StockChart::StyleLine ? 1 : 0); });
    MapCommandRange(IdcMPriceStyle0, IdcMPriceStyle8, [this](UINT id) {
        // Tested here as well as in the update handler below, so a style that is not allowed is
        // refused even if the command arrives some other way than through the menu.
        if (m_view->PriceStyleAllowed(int(id - IdcMPriceStyle0))) m_view->SetPriceStyle(int(id - IdcMPriceStyle0));
    });
    MapUpdateCommandUIRange(IdcMPriceStyle0, IdcMPriceStyle8, [this](CCmdUI* ui) {
        const int style = int(ui->m_nID - IdcMPriceStyle0);
        ui->Enable(m_view->PriceStyleAllowed(style));
        ui->SetCheck(m_chart->PriceStyle() == style ? 1 : 0);
    });
    MapCommand(IdcMInfoPanel, [this] {
        m_view->Settings().infoPanel = !m_view->Settings().infoPanel;
        m_chart->SetInfoPanel(m_view->Settings().infoPanel);
        m_chart->Update();
    });
    MapUpdateCommandUI(IdcMInfoPanel, [this](CCmdUI* ui) { ui->SetCheck(m_chart->InfoPanel() ? 1 : 0); });
    MapCommand(IdcMShowExes, [this] {
        m_view->Settings().showExes = !m_view->Settings().showExes;
        // The old markers go before the executions are redrawn under the new setting.
        m_chart->RemoveMarkers();
        m_view->RedrawExecutions();
        m_chart->Update();
    });
    MapUpdateCommandUI(IdcMShowExes, [this](CCmdUI* ui) { ui->SetCheck(m_view->Settings().showExes ? 1 : 0); });
    MapCommand(IdcMSaveDefault, [this] { SaveAsDefault(); });
    MapCommand(IdcMSelectChartData, [this] {
        // The range tool changes the visible bars, so the present range is noted first; the
        // rangeToolEnded handler puts it back after the dialog.
        m_selectFirst = m_chart->FirstVisible();
        m_selectLast = m_chart->LastVisible();
        m_selectingData = true;
        m_chart->StartRangeTool();
    });
    MapUpdateCommandUI(IdcMSelectChartData, records);
    MapCommand(IdcMAllChartData, [this] {
        CChartDataDlg dlg(*m_view, true, this);
        if (DoModalDialog(dlg) == IDOK) m_chart->Update();
    });
    MapUpdateCommandUI(IdcMAllChartData, records);
    MapCommand(IdcMSettings, [this] {
        CChartSettingsDlg dlg(this);
        // The dialog works on its own copy, so Cancel leaves the view's settings alone. After OK
        // the tabs are synced, since the settings hold both their list and whether the tab bar is
        // shown.
        dlg.m_settings = m_view->Settings();
        if (DoModalDialog(dlg) == IDOK) {
            m_view->ApplySettings(dlg.m_settings);
            SyncTabs();
        }
    });
    MapCommand(IdcMPageLeft, [this] { m_view->PageLeft(); });
    MapCommand(IdcMScrollLeft, [this] { m_view->ScrollLeft(); });
    MapCommand(IdcMScrollRight, [this] { m_view->ScrollRight(1); });
    MapCommand(IdcMPageRight, [this] { m_view->PageRight(); });
    MapCommand(IdcMScrollEnd, [this] { m_view->ScrollToEnd(); });
    MapCommand(IdcMZoomIn, [this] { m_view->ZoomIn(); });
    MapCommand(IdcMZoomOut, [this] { m_view->ZoomOut(); });
    MapCommand(IdcMZoomTool, [this] { m_chart->StartRangeTool(); });
    // The index is used up by the command, so a later one without a new right click finds -1 and
    // removes no single tab.
    MapCommand(IdcMTabRemove, [this] { RemoveTabs(std::exchange(m_clickedTab, -1), false); });
    MapCommand(IdcMTabRemoveAll, [this] { RemoveTabs(std::exchange(m_clickedTab, -1), true); });
    for (UINT id : {IdcMPageLeft, IdcMScrollLeft, IdcMZoomIn, IdcMZoomOut, IdcMZoomTool})
        MapUpdateCommandUI(id, records);
    // Moving right also needs bars beyond the visible ones: with 200 records and 200 as the last
    // visible, these are greyed.
    for (UINT id : {IdcMScrollRight, IdcMPageRight, IdcMScrollEnd})
        MapUpdateCommandUI(id, [this](CCmdUI* ui) {
            ui->Enable(m_chart->RecordCount() > 0 && m_chart->LastVisible() != m_chart->RecordCount());
        });
    MapCommand(IdcMSeriesDelete, [this] { m_view->DeleteSeries(m_clickedName); });
    MapCommand(IdcMSeriesColor, [this] {
        // The name comes from the last context menu; the test keeps the colour dialog from opening
        // for a series the view does not let the trader colour.
        if (!m_view->SeriesColourable(m_clickedName)) return;
        COLORREF c = m_chart->SeriesColor(m_clickedName);
        if (!RunColourDialog(c, c)) return;
        m_chart->SetSeriesColor(m_clickedName, c);
        m_chart->Update();
    });
    MapUpdateCommandUI(IdcMSeriesColor, [this](CCmdUI* ui) { ui->Enable(m_view->SeriesColourable(m_clickedName)); });
    MapCommand(IdcMObjectColor, [this] {
        const QString name = m_chart->SelectedName();
        const int type = m_chart->SelectedType();
        if (type < 0 || name.isEmpty()) return; // an ellipse is type 0
        COLORREF c = m_chart->ObjectColor(type, name);
        if (!RunColourDialog(c, c)) return;
        m_chart->SetObjectColor(type, name, c);
        m_chart->Update();
    });
    MapUpdateCommandUI(IdcMObjectColor, [this](CCmdUI* ui) {
        ui->Enable(m_chart->SelectedType() >= 0 && !m_chart->SelectedName().isEmpty());
    });
    MapCommand(IdcMObjectDelete, [this] {
        const QString name = m_chart->SelectedName();
        // A selected type below 0 means that no object is selected.
        if (!name.isEmpty() && m_chart->SelectedType() >= 0) m_chart->DeleteObject(m_chart->SelectedType(), name);
        m_chart->Update();
    });
    MapCommand(IdcMAddAlert, [this] { AddAlert(); });
    MapCommand(IdcMRemoveAlert, [this] { RemoveAlert(); });
    MapUpdateCommandUI(IdcMAddAlert,
                       [this](CCmdUI* ui) { ui->Enable(m_chart->SelectedType() == StockChart::ObjHorizontal); });
    MapUpdateCommandUI(IdcMRemoveAlert, [this](CCmdUI* ui) {
        ui->Enable(m_chart->SelectedType() == StockChart::ObjHorizontal &&
                   !m_chart->AlertSource(m_chart->SelectedName()).isEmpty());
    });
    MapCommand(IdcMResetScale, [this] { m_view->ResetPanelsScale(); });
    MapUpdateCommandUI(IdcMResetScale, records);
    MapCommand(IdcMPercent, [this] { m_view->TogglePercent(); });
    MapUpdateCommandUI(IdcMPercent, [this, records](CCmdUI* ui) {
        records(ui);
        ui->SetCheck(m_view->Settings().pctChange ? 1 : 0);
    });
    MapCommand(ID_WINDOW_LINK_START, [this] {
        if (StartLinkWindowsHere(m_view->Symbol(), QString(), LinkStarter::Joins)) UpdateLinkCursor();
    });
    MapCommand(ID_SWITCH_TO_FOCUS_WINDOW, [this] {
        if (CWindowManager* manager = CWindowManager::Get())
            manager->SwitchToFocusWindow(nullptr, this, m_view->Symbol());
    });
}

bool CChartFrame::PreTranslateMessage(MSG* pMsg)
{
    if (!m_view || !m_chart) return CBaseFrame::PreTranslateMessage(pMsg);
    // Bit 30 of a key message's lParam tells that the key was already down, so this is an
    // automatic repeat.
    const bool repeat = (pMsg->lParam & 0x40000000) != 0;
    CWnd* focus = CWnd::GetFocus();
    if (pMsg->message == WM_MOUSEMOVE) UpdateLinkCursor();
    if (CancelLinkOnEscape(*pMsg)) return true;
    if (pMsg->message == WM_KEYDOWN) {
        const UINT key = UINT(pMsg->wParam);
        const bool modifiers = Keys::IsKeyDown(VK_SHIFT) || Keys::IsKeyDown(VK_CONTROL) || Keys::IsKeyDown(VK_MENU);
        if (key == VK_SPACE) {
            PostEditSymbol();
            return true;
        }
        // Arrow keys page the chart once per press; repeats are swallowed without paging. With
        // Ctrl held they are left to the handlers below. If the tab bar has the focus, it goes to
        // the chart first.
        if ((key == VK_LEFT || key == VK_RIGHT) && !Keys::IsKeyDown(VK_CONTROL)) {
            if (m_tabs && m_tabs->GetTabBar() && QApplication::focusWidget() == m_tabs->GetTabBar())
                m_chart->SetFocus();
            if (!repeat) {
                if (key == VK_LEFT)
                    m_view->PageLeft();
                else
                    m_view->PageRight();
            }
            return true;
        }
        // The digit keys lie below VK_NUMPAD0, so one comparison tells the two rows apart: 7 on
        // either gives n = 7 and a 10-minute chart. Repeated digits and those with Shift, Ctrl or
        // Alt go on to the hot keys.
        const bool digit = (key >= '0' && key <= '9') || (key >= VK_NUMPAD0 && key <= VK_NUMPAD9);
        if (digit && !repeat && !modifiers && m_chart->IsWindowVisible()) {
            const int n = int(key >= VK_NUMPAD0 ? key - VK_NUMPAD0 : key - '0');
            m_view->SetInterval(ChartInterval::FromDigitKey(n));
            ApplyIntervalToCombo();
            return true;
        }
        // Holding plus goes on zooming in, while holding minus zooms out once.
        if (key == VK_ADD) {
            m_view->ZoomIn();
            return true;
        }
        if (key == VK_SUBTRACT) {
            if (!repeat) m_view->ZoomOut();
            return true;
        }
    }
    // The hot keys first: a key bound there wins over the window cycling.
    if (TranslateHotKeys(pMsg)) return true;
    if (pMsg->message == WM_KEYDOWN && !repeat && CycleWindows(pMsg->wParam)) return true;
    // Enter in the indicator combo adds the chosen indicator and closes the list instead of going
    // on as an ordinary key.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == WPARAM(VK_RETURN) && focus && focus == IndicatorCombo()) {
        AddSelectedIndicator();
        IndicatorCombo()->ShowDropDown(false);
        return true;
    }
    // Any other printable character starts the symbol dialog: m opens it with M in the field. Plus
    // and minus are left out because they belong to zooming, and the indicator combo keeps its own
    // typing. Coming after the hot keys, this sees only what they did not take.
    if (pMsg->message == WM_CHAR && !repeat && !(focus && focus == IndicatorCombo())) {
        const QChar c(char16_t(pMsg->wParam));
        if (c.isPrint() && !c.isSpace() && c != u'+' && c != u'-' && c != u'_' && c != u'\r') {
            m_typedChar = c.toUpper();
            PostEditSymbol();
            return true;
        }
    }
    return CBaseFrame::PreTranslateMessage(pMsg);
}
