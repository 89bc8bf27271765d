/*
 * Runs a window split into an order list and a staging list, and passes settings, server messages
 * and commands to the two. OnCreate must build both panes before LoadSettings, which stops halfway
 * when either is missing. Order updates go to the staging list when flagged as desk children,
 * otherwise to the order list if their real destination is DESK. Settings are written through
 * m_strSection, which SaveSettings swaps for the target section while it runs. Opening a heading
 * menu stores the list's filter commands and column type, and the filter menu commands then act on
 * these.
 */
#include "windows/desk/DeskFrame.h"

#include <QCursor>
#include <QFontMetrics>
#include <QMainWindow>
#include <algorithm>
#include <utility>

#include "app/frames/ModalDialog.h"
#include "app/frames/AccountRegistration.h"
#include "app/frames/WindowManager.h"
#include "app/settings/SettingsStore.h"
#include "controls/ColumnFit.h"
#include "controls/GridCtrl.h"
#include "controls/GridPanes.h"
#include "controls/PageUtil.h"
#include "core/cache/BaseCache.h"
#include "core/cache/DeskStageOrder.h"
#include "core/global/HotKeyRow.h"
#include "core/global/HotKeyTable.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/OrderRecordOps.h"
#include "core/global/SettingsFiles.h"
#include "core/global/SharedObjects.h"
#include "core/global/StationRights.h"
#include "platform/IniFile.h"
#include "platform/KeyState.h"
#include "platform/Resources.h"
#include "platform/VirtualKeys.h"
#include "platformgui/Menu.h"
#include "platformgui/Splitter.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/framework/MsgTypes.h"
#include "protocol/framework/ProtocolEnums.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/session/SessionMsgs.h"
#include "protocol/texts/OrderTexts.h"
#include "windows/desk/DeskDisplayDlg.h"
#include "windows/desk/DeskFilterCmds.h"
#include "windows/desk/DeskIds.h"
#include "windows/desk/DeskStageIds.h"
#include "windows/desk/DeskOrderView.h"
#include "windows/desk/DeskSendIds.h"
#include "windows/desk/DeskStageView.h"

using namespace DeskIds;

namespace {

constexpr int kDeskOrderPaneId = 0xE900 + 1;
constexpr int kDeskStagePaneId = 0xE900 + 2;

// A list's default widths with its side column wide enough for the widest side word and its
// heading in the list's font ("SSHRT EX" does not fit the 40 pixels of the plain default).
std::vector<int> DeskSideFitted(std::span<const int> defaults, int sideType, const QString& heading,
                                const CGridCtrl& grid)
{
    std::vector<int> widths(defaults.begin(), defaults.end());
    const QFontMetrics metrics(grid.GetFont());
    QString widest;
    // The widest word is found by its measured width in the grid's font, not by its number of
    // characters, since letters differ in width.
    for (const char side : {'B', 'S', 'T', 'M', 'P', 'E', 'C'})
        if (const QString text = GetSideText(char16_t(side)); metrics.horizontalAdvance(text) > metrics.horizontalAdvance(widest))
            widest = text;
    // The default widths are indexed by column type, so only the side column's entry is replaced.
    widths[size_t(sideType)] = ColumnFit::Width(grid.GetFont(), heading, widest, defaults[size_t(sideType)]);
    return widths;
}

QString DeskFile()
{
    // Looked up on each call instead of being kept, so reads and writes follow the current desktop
    // file setting.
    return SettingsFiles().m_desktopFile;
}

} // namespace

CDeskFrame::CDeskFrame() : CSectionSaving(WindowType, Tick1s, IdrDeskMenu)
{
    // The commands are mapped before the panes exist, so the handlers that need a pane test its
    // pointer when they run, not here.
    MapCommands();
}

CDeskFrame::~CDeskFrame() = default;

int CDeskFrame::OnCreate()
{
    if (CSplitterFrame::OnCreate() == -1) return -1;
    const QString file = DeskFile();
    ReadSplitterBars(KindSection(1), KindSection(0), file, false);

    m_orders = new CDeskOrderView(*this);
    m_stage = new CDeskStageView(*this);
    // A missing key gives an empty text, and the second argument is the height to fall back on:
    // 300 for the orders, 200 for the staging list.
    const auto saved = [&](const char* key, int def) {
        return SavedPaneHeight(Ini::ReadString(m_strSection, QString::fromLatin1(key), {}, file), def);
    };
    if (!CreatePanes({{m_orders, kDeskOrderPaneId, saved("OrderSize", 300)},
                      {m_stage, kDeskStagePaneId, saved("StageSize", 200)}}))
        return -1;

    PlaceFromSection(QSize(620, 580));
    // A window from the template section that is not the first of its type moves 24 pixels right
    // and down, so it does not cover one opened at the same place. This has to follow
    // PlaceFromSection, which sets the position it starts from.
    if (IsTemplateSection() && !m_firstOfType) MoveTopLeft(GetMainWindow()->pos() + QPoint(24, 24));
    Splitter()->RecalcLayout();
    // Comes after CreatePanes because most settings are put straight into the two views, and the
    // column defaults are measured with the grids' fonts.
    LoadSettings();
    return 0;
}

void CDeskFrame::InitFrame()
{
    const QString name = StationRights().m_cmdInfo.m_strPid;
    SetFrameTitle(name.isEmpty() ? PageUtil::Text(IdsDeskTitle, "Order Desk Manager") : name);
    if (Splitter()) Splitter()->RecalcLayout();
}

// ---------------------------------------------------------------------------- settings

void CDeskFrame::LoadSettings()
{
    const QString file = DeskFile();
    const QString& s = m_strSection;
    auto readInt = [&](const char* key, int def) { return Ini::ReadInt(s, QString::fromLatin1(key), def, file); };
    auto readText = [&](const char* key, const QString& def) {
        return Ini::ReadString(s, QString::fromLatin1(key), def, file).left(255);
    };
    // The common keys are read only for a window being restored from its own section; SaveSettings
    // leaves them out of the template section in the same way.
    if (m_bRestoring && !IsTemplateSection()) ReadCommonKeys(file);
    // A number outside the range is pulled to its nearest end: a saved 12 becomes 8, a saved -3
    // becomes 0.
    m_doubleClickAction = std::clamp(readInt("DoubleClkAct", 1), 0, 8);
    if (!m_orders || !m_stage) return;
    m_orders->SetViewAll(readInt("ViewAllDesk", 0) != 0);
    m_orders->m_splits = readInt("Splits", 1);
    m_orders->m_qtyPct = readInt("QtyPct", 100);
    m_orders->m_usePct = readInt("UsePct", 0) != 0;
    m_orders->m_roundUp = readInt("RoundUp", 0) != 0;
    // A reference, so the lines below write into the staging object itself. A missing key yields
    // the Keep and Global constants, not an empty text.
    CDeskStaging::Defaults& d = m_stage->Staging().m_defaults;
    d.account = readText("DefaultAcct", CDeskStaging::KeepAccount);
    d.dest = readText("DefaultDest", CDeskStaging::GlobalDest);
    d.tif = readText("DefaultTif", CDeskStaging::KeepTif);
    d.price = readText("DefaultPrice", CDeskStaging::KeepPrice);
    // The key holds fwdDesk as it is, 1 for true, in spite of the word No in its name.
    // SaveSettings writes it in the same sense, so the two must change together.
    d.fwdDesk = readInt("DefaultNoForwardDesk", 0) != 0;
    const QStringList filters = readText("Filters", QStringLiteral("1,1,1")).split(u',');
    // A part that is missing or not a number counts as off: "1,0" turns on the first group and
    // leaves the second and third off.
    auto filter = [&](int i) { return filters.size() > i && filters[i].trimmed().toInt() != 0; };
    m_stage->SetShown(filter(0), filter(1), filter(2));
    // The fitted widths are passed as defaults only. The grid must already exist here, since its
    // font decides how wide the side column has to be.
    m_orders->SetupColumns(DeskList::ReadColumns(
        s, QStringLiteral("OrderCols"), QStringLiteral("OrderWidths"), file,
        DeskSideFitted(CDeskOrderView::DefaultWidths, CDeskOrderFilter::ColSide, CDeskOrderView::Heading(CDeskOrderFilter::ColSide),
                       m_orders->Grid())));
    m_stage->SetupColumns(DeskList::ReadColumns(
        s, QStringLiteral("StageCols"), QStringLiteral("StageWidths"), file,
        DeskSideFitted(CDeskStageView::DefaultWidths, CDeskStageFilter::ColSide, CDeskStageView::Heading(CDeskStageFilter::ColSide),
                       m_stage->Grid())));
}

void CDeskFrame::WriteKey(const QString& key, const QString& value) const
{
    Ini::WriteString(m_strSection, key, value, DeskFile());
}

void CDeskFrame::SaveSettings(bool toDefault)
{
    const QString target = SaveTarget(toDefault);
    // Saving as the default without a target section writes nothing at all.
    if (toDefault && target.isEmpty()) return;
    // WriteKey writes to m_strSection, so the member stands for the target during the save and is
    // put back in the last line. A return added in between would leave the window working on the
    // wrong section.
    const QString own = std::exchange(m_strSection, target);
    const QString file = DeskFile();
    WriteBarsAndPlacement(m_strSection, file);
    auto writeInt = [&](const char* key, int value) { WriteKey(QString::fromLatin1(key), QString::number(value)); };
    writeInt("DoubleClkAct", m_doubleClickAction);
    if (!IsTemplateSection()) WriteCommonKeys(file);
    // Without both views their keys are left alone, so a window that was not fully built does not
    // overwrite good values.
    if (m_orders && m_stage) {
        writeInt("Splits", m_orders->m_splits);
        writeInt("QtyPct", m_orders->m_qtyPct);
        writeInt("UsePct", m_orders->m_usePct ? 1 : 0);
        writeInt("RoundUp", m_orders->m_roundUp ? 1 : 0);
        writeInt("ViewAllDesk", m_orders->ViewAll() ? 1 : 0);
        const CDeskStaging::Defaults& d = m_stage->StagingDefaults();
        WriteKey(QStringLiteral("DefaultAcct"), d.account);
        WriteKey(QStringLiteral("DefaultDest"), d.dest);
        WriteKey(QStringLiteral("DefaultTif"), d.tif);
        WriteKey(QStringLiteral("DefaultPrice"), d.price);
        writeInt("DefaultNoForwardDesk", d.fwdDesk ? 1 : 0);
        // The three flags go out as staged, open, closed, the order in which LoadSettings hands
        // them to SetShown.
        WriteKey(QStringLiteral("Filters"), QStringLiteral("%1,%2,%3")
                                                .arg(m_stage->ShowStaged() ? 1 : 0)
                                                .arg(m_stage->ShowOpen() ? 1 : 0)
                                                .arg(m_stage->ShowClosed() ? 1 : 0));
        DeskList::WriteColumns(m_strSection, QStringLiteral("OrderCols"), QStringLiteral("OrderWidths"), file,
                               m_orders->GetColumns());
        DeskList::WriteColumns(m_strSection, QStringLiteral("StageCols"), QStringLiteral("StageWidths"), file,
                               m_stage->GetColumns());
    }
    m_strSection = own;
}

void CDeskFrame::SavePlacement()
{
    const QString pos = WindowPosText();
    // An empty position text ends the save before the pane heights too, so position and heights
    // are written together or not at all.
    if (pos.isEmpty()) return;
    const QString file = DeskFile();
    // Each value goes to the window's own section and to KindSection(0), which OnCreate also uses
    // when it reads the splitter bars.
    auto both = [&](const QString& key, const QString& value) {
        Ini::WriteString(m_strSection, key, value, file);
        Ini::WriteString(KindSection(0), key, value, file);
    };
    both(QStringLiteral("WindowPos"), pos);
    if (m_orders) both(QStringLiteral("OrderSize"), PaneSizeText(*m_orders));
    if (m_stage) both(QStringLiteral("StageSize"), PaneSizeText(*m_stage));
}

// ------------------------------------------------------------------------ server traffic

void CDeskFrame::RequestQuote(const QString& symbol, bool subscribe)
{
    RequestDeskQuotes(QStringList{symbol}, subscribe);
}

void CDeskFrame::RequestDeskQuotes(const QStringList& symbols, bool subscribe)
{
    // The callback fills in the extra fields of a request. The close price instruction is set only
    // when there is a settings store and its m_UseClosePrice is on.
    SendLevelOneRequest(symbols, subscribe, [](CQuoteRqstMsg& request) {
        request.m_FundamentalData = 1;
        if (const CSettingsStore* store = OrderEntryWindowOps().GetSettingsStore(); store && store->m_UseClosePrice)
            request.m_SpecialInst = 1;
    });
}

void CDeskFrame::RegisterOrderUpdates(bool registering)
{
    // Registering and deregistering share this one list of types, so whatever was registered is
    // also taken back. OnServerMessage needs a case for each of them.
    RegisterForAccounts(*this,
                        {int(MsgTypes::OrderUpdateMsg), int(MsgTypes::OptionsOrderUpdateMsg),
                         int(MsgTypes::FuturesOrderUpdateMsg), int(MsgTypes::OrderIdMsg)},
                        registering);
}

void CDeskFrame::OnServerMessage(CBaseMsg& msg, void* item)
{
    // Messages that come while a pane is missing are dropped; the cases below use both views
    // without a further test.
    if (!m_orders || !m_stage) return;
    switch (msg.GetType()) {
    case MsgTypes::QuoteMsg:
        if (const auto* quote = dynamic_cast<const CQuoteMsg*>(&msg)) m_orders->MarkQuoteRows(quote->m_Symbol);
        break;
    case MsgTypes::OrderUpdateMsg:
    case MsgTypes::OptionsOrderUpdateMsg:
    case MsgTypes::FuturesOrderUpdateMsg: {
        // The cast is unchecked and relies on all three order update types sharing COrderUpdateMsg
        // as their base, as the cast of item relies on it being a COrderUpdateItem.
        const auto& update = static_cast<const COrderUpdateMsg&>(msg);
        auto* record = static_cast<COrderUpdateItem*>(item);
        // Without a record nothing is done, not even for a 'D', which itself needs only the id
        // from the message.
        if (!record) break;
        // Tested before the destination, so that a desk child never gets a row among the parent
        // orders. The staging list takes the update first, then the parent's row has its working
        // quantity refreshed.
        if (update.m_OrderFlags & CDeskStageOrder::FlagDeskChild) {
            m_stage->OnChildOrderUpdate(record, update.m_Action);
            m_orders->RefreshWorkingQty(record->m_ParentRecordId);
            break;
        }
        // The real destination is worked out from destination and instrument; orders that do not
        // resolve to DESK are none of this window's.
        if (OrderRecordOps::GetRealDest(update.m_Dest, update.m_Instrument) != QLatin1String("DESK")) break;
        switch (update.m_Action) {
        case 'A':
            m_orders->AddOrder(record);
            // Shading is redone after an added or removed row, but not after a change, which keeps
            // the number of rows.
            m_orders->ReshadeRows();
            break;
        case 'C':
            // A change with the Rejected status does not go to UpdateOrder. The record is handed
            // to the staging object instead, and the staging list is refreshed at once to show the
            // result.
            if (update.m_Status == OrderStatus::Rejected) {
                m_stage->Staging().SplitParentOrder(*record, 1, 0, false, QString());
                m_stage->RefreshNow();
            } else {
                m_orders->UpdateOrder(record);
            }
            break;
        case 'D':
            m_orders->RemoveOrder(update.m_RecordId);
            m_orders->ReshadeRows();
            break;
        default: break;
        }
        break;
    }
    case MsgTypes::StationConfigMsg: m_orders->RequestAllQuotes(); break;
    case MsgTypes::OrderIdMsg:
        if (auto* record = static_cast<COrderUpdateItem*>(item)) {
            // Row 0 holds the headings, so a record that is listed has a row of 1 or more and only
            // that row is refreshed. An id not found there may belong to a staged order, so the
            // whole staging list is refreshed.
            if (m_orders->FindRow(record->m_RecordId) > 0)
                m_orders->RefreshRecord(record->m_RecordId);
            else
                m_stage->RefreshNow();
        }
        break;
    default: break;
    }
}

void CDeskFrame::OnRequestReply(CBaseMsg& msg)
{
    if (!m_orders || !m_stage) return;
    if (msg.GetType() == MsgTypes::OrderMsg) {
        // The staging object gets the replies to order requests, while quote replies only mark
        // rows in the order list.
        if (auto* order = dynamic_cast<COrderMsg*>(&msg)) m_stage->Staging().OnOrderReply(*order);
    } else if (msg.GetType() == MsgTypes::QuoteRplyMsg) {
        if (auto* reply = dynamic_cast<CQuoteRplyMsg*>(&msg))
            for (CQuoteItem* q = reply->GetFirstItem(); q; q = reply->GetNextItem()) m_orders->MarkQuoteRows(q->m_Symbol);
    }
}

void CDeskFrame::OnOrderSettingsChanged(int, const QString&)
{
    // RunSettings counts on this refill: with a window manager it only broadcasts the change and
    // does not refill the list itself.
    if (m_stage) m_stage->RefillList();
}

void CDeskFrame::OnTick1s()
{
    if (m_orders) m_orders->OnTick1s();
}

void CDeskFrame::OnOrderListReset(char instrument)
{
    // Other instruments are ignored. OnOrderListLoaded makes the same test, so a reset that
    // empties the lists for an instrument is matched by a load that fills them.
    if (!m_orders || !m_stage ||
        std::find(std::begin(OrderInstruments), std::end(OrderInstruments), instrument) == std::end(OrderInstruments))
        return;
    m_orders->OnOrderListReset();
    m_stage->OnOrderListReset();
}

void CDeskFrame::OnOrderListLoaded(char instrument)
{
    if (!m_orders || !m_stage ||
        std::find(std::begin(OrderInstruments), std::end(OrderInstruments), instrument) == std::end(OrderInstruments))
        return;
    m_orders->RefillList();
    m_stage->RefillList();
}

void CDeskFrame::OnDeskItemChange(CDeskStageOrder* item, char action)
{
    if (m_stage) m_stage->OnDeskItemChange(item, action);
}

void CDeskFrame::OnRouteListLoaded()
{
    // The destination choices of the staged rows are taken anew.
    if (m_stage) m_stage->RefreshNow();
}

void CDeskFrame::OnAccountListComplete()
{
    if (m_stage) m_stage->RefillList();
}

void CDeskFrame::OnStartupComplete()
{
    if (!m_orders || !m_stage) return;
    m_stage->RefillList();
    m_orders->RefillList();
}

// ------------------------------------------------------------------------------ commands

void CDeskFrame::SwitchToFocusWindow()
{
    if (CWindowManager* manager = CWindowManager::Get()) manager->SwitchToFocusWindow(nullptr, this, QString());
}

void CDeskFrame::RunSettings()
{
    if (!m_orders || !m_stage) return;
    CSettingsStore* store = OrderEntryWindowOps().GetSettingsStore();
    CDeskDisplayDlg dlg(this);
    // A reference to the dialog's own values: it is filled before the dialog runs and holds the
    // edited values after OK. Cancel therefore leaves views, staging defaults and store untouched.
    CDeskDisplayDlg::Values& v = dlg.m_values;
    v.orderColumns = m_orders->GetColumns();
    v.stageColumns = m_stage->GetColumns();
    v.defaults = m_stage->StagingDefaults();
    v.doubleClick = m_doubleClickAction;
    // Without a store the dialog shows the defaults of Values for these options, and what is
    // chosen for them is not kept.
    if (store) {
        v.enforceQty = store->m_DeskEnforceQty;
        v.enforcePrice = store->m_DeskEnforcePrice;
        v.showOrders = store->m_DeskShowOrders;
        v.l2ShowOrders = store->m_DeskL2ShowOrders;
        v.dragQty = store->m_DeskDragQty;
    }
    dlg.m_orderHeading = &CDeskOrderView::Heading;
    dlg.m_stageHeading = &CDeskStageView::Heading;
    if (DoModalDialog(dlg) != IDOK) return;
    m_orders->SetupColumns(v.orderColumns);
    m_stage->SetupColumns(v.stageColumns);
    m_doubleClickAction = v.doubleClick;
    m_stage->Staging().m_defaults = v.defaults;
    if (store) {
        store->m_DeskEnforceQty = v.enforceQty;
        store->m_DeskEnforcePrice = v.enforcePrice;
        store->m_DeskShowOrders = v.showOrders;
        store->m_DeskL2ShowOrders = v.l2ShowOrders;
        store->m_DeskDragQty = v.dragQty;
        // Only these desk options are written, each under its own key, so the other settings in
        // the store are not saved along with them. A member without a key definition is skipped.
        for (const CSettingsStore::Member member :
             {CSettingsStore::Member(&CSettingsStore::m_DeskEnforceQty), CSettingsStore::Member(&CSettingsStore::m_DeskEnforcePrice),
              CSettingsStore::Member(&CSettingsStore::m_DeskShowOrders), CSettingsStore::Member(&CSettingsStore::m_DeskL2ShowOrders),
              CSettingsStore::Member(&CSettingsStore::m_DeskDragQty)})
            if (const CSettingsStore::KeyDef* key = CSettingsStore::KeyOf(member)) store->WriteKey(*key);
    }
    // The desk options hold for every window: each hears of the change (this one refills its staging list).
    if (CWindowManager* manager = CWindowManager::Get())
        manager->BroadcastOrderSettingsChanged(0, QString());
    else
        m_stage->RefillList();
}

void CDeskFrame::ShowHeadingMenu(QPoint global, CDeskFilterCommands& filters, int type)
{
    // The filter commands come back as bare ids that carry neither list nor column, so both are
    // stored before the menu opens. They stay set afterwards, and the next heading menu replaces
    // them.
    m_filterTarget = &filters;
    m_filterType = type;
    CMenu popup;
    popup.CreatePopupMenu();
    CMenu bar;
    // If the menu resource does not load, the pointer is null and BuildWindowPopup leaves out the
    // Filter entry with its separator.
    CMenu* filter = bar.LoadMenu(IdrDeskFilterMenu) ? bar.GetSubMenu(0) : nullptr;
    BuildWindowPopup(popup, filter);
    popup.TrackPopupMenu(TPM_LEFTBUTTON, global.x(), global.y(), this);
}

void CDeskFrame::ShowFilterFile(const QString& fileName)
{
    const QString name = StationRights().m_cmdInfo.m_strPid;
    // With the name D1 and the file tech.ftr the title reads "D1 - [tech.ftr] "; an empty file
    // name brings back the plain name.
    SetFrameTitle(fileName.isEmpty() ? name : name + QStringLiteral(" - [") + fileName + QStringLiteral("] "));
}

void CDeskFrame::BuildWindowPopup(CMenu& popup, CMenu* filter) const
{
    using namespace DeskSendIds;
    CMenu bar;
    // Without the menu resource the popup stays as it came in, with no entries added.
    if (!bar.LoadMenu(IdrDeskMenu)) return;
    if (CMenu* actions = bar.GetSubMenu(0))
        popup.AppendMenu(MF_POPUP, UINT_PTR(actions), PageUtil::Text(IdsDeskActions, "Actions"));
    popup.AppendMenu(MF_SEPARATOR);
    // Only a caller that passes a filter menu, as ShowHeadingMenu does, gets this part.
    if (filter) {
        popup.AppendMenu(MF_POPUP, UINT_PTR(filter), PageUtil::Text(IdsDeskFilter, "Filter"));
        popup.AppendMenu(MF_SEPARATOR);
    }
    if (CMenu* view = bar.GetSubMenu(1)) popup.AppendMenu(MF_POPUP, UINT_PTR(view), PageUtil::Text(IdsDeskView, "View"));
    popup.AppendMenu(MF_SEPARATOR);
    AppendSystemPopup(popup, {IdsDeskMenuRestore, IdsDeskMenuMove, IdsDeskMenuSize, IdsDeskMenuMinimize,
                              IdsDeskMenuMaximize, IdsDeskMenuClose, IdsDeskMenuSystem});
    popup.AppendMenu(MF_SEPARATOR);
    popup.AppendMenu(MF_STRING, IdcDeskExit, PageUtil::Text(IdsDeskExit, "Exit"));
    popup.AppendMenu(MF_STRING, ID_APP_EXIT, LoadResString(IdsDeskMenuExitAll));
}

void CDeskFrame::MapCommands()
{
    MapBarCommands(IdcDeskMenuBar, IdcDeskTitleBar);
    MapCommand(ID_SWITCH_TO_FOCUS_WINDOW, [this] { SwitchToFocusWindow(); });
    MapCommand(IdcDeskSettings, [this] { RunSettings(); });
    // Posted instead of sent, so the window closes after this command handler has returned.
    MapCommand(IdcDeskExit, [this] { PostMessage(WM_CLOSE); });
    // Link Windows "Start": this window takes part, with two empty link texts.
    MapCommand(ID_WINDOW_LINK_START, [this] { StartLinkWindowsHere(QString(), QString(), LinkStarter::Joins); });
    // Wraps a command of the order list so that it does nothing while there is no such view. The
    // inner lambda copies run, because the stored handler outlives this call.
    auto onOrders = [this](UINT id, std::function<void(CDeskOrderView&)> run) {
        MapCommand(id, [this, run] {
            if (m_orders) run(*m_orders);
        });
    };
    onOrders(IdcDeskRouteSplit, [](CDeskOrderView& v) { v.RouteSplit(); });
    onOrders(IdcDeskQuickFill, [](CDeskOrderView& v) { v.QuickFill(); });
    onOrders(IdcDeskLevelOne, [](CDeskOrderView& v) { v.OpenOrderWindow(false); });
    onOrders(IdcDeskLevelTwo, [](CDeskOrderView& v) { v.OpenOrderWindow(true); });
    onOrders(IdcDeskValumo, [](CDeskOrderView& v) { v.StartValumo(); });
    onOrders(IdcDeskHistory, [](CDeskOrderView& v) { v.ShowHistory(); });
    onOrders(IdcDeskSetLinkSymbol, [](CDeskOrderView& v) { v.SetLinkSymbol(); });
    // The filter goes by the focused cell: its column gives the condition, its row the value to
    // start from.
    onOrders(IdcDeskAddFilter, [](CDeskOrderView& v) {
        const CCellID focus = v.Grid().GetFocusCell();
        v.AddReplaceFilter(focus.row, focus.col);
    });
    // The state of these commands is asked from the view each time, with the command's own id, so
    // a new order command needs an entry here and a case in CanRun.
    for (UINT id : {UINT(IdcDeskRouteSplit), UINT(IdcDeskQuickFill), UINT(IdcDeskLevelOne), UINT(IdcDeskLevelTwo),
                    UINT(IdcDeskValumo), UINT(IdcDeskHistory), UINT(IdcDeskSetLinkSymbol), UINT(IdcDeskAddFilter)})
        MapUpdateCommandUI(id, [this, id](CCmdUI* ui) { ui->Enable(m_orders && m_orders->CanRun(id)); });
    auto onStage = [this](UINT id, std::function<void(CDeskStageView&)> run) {
        MapCommand(id, [this, run] {
            if (m_stage) run(*m_stage);
        });
    };
    // Acts on the list and column type of the heading menu opened last, and does nothing before
    // the first one has been opened.
    auto onFilters = [this](UINT id, std::function<void(CDeskFilterCommands&, int)> run) {
        MapCommand(id, [this, run] {
            if (m_filterTarget) run(*m_filterTarget, m_filterType);
        });
    };
    onFilters(IdcDeskFilterAddEdit, [](CDeskFilterCommands& f, int type) { f.AddEdit(type); });
    onFilters(IdcDeskFilterRemove, [](CDeskFilterCommands& f, int type) { f.Remove(type); });
    onFilters(IdcDeskFilterRemoveAll, [](CDeskFilterCommands& f, int) { f.RemoveAll(); });
    onFilters(IdcDeskFilterLoad, [](CDeskFilterCommands& f, int) { f.Load(); });
    onFilters(IdcDeskFilterSave, [](CDeskFilterCommands& f, int) { f.Save(); });
    onFilters(IdcDeskFilterSaveAs, [](CDeskFilterCommands& f, int) { f.SaveAs(); });
    onStage(IdcDeskSendSelected, [](CDeskStageView& v) { v.SendSelected(); });
    onStage(IdcDeskCancelSelected, [](CDeskStageView& v) { v.CancelSelected(); });
    using Group = CDeskStageView::CancelGroup;
    for (const auto& [id, group] : {std::pair{IdcDeskCancelAllOrders, Group::Orders}, std::pair{IdcDeskCancelAllBuys, Group::Buys},
                                    std::pair{IdcDeskCancelAllSells, Group::Sells}, std::pair{IdcDeskCancelAllShorts, Group::Shorts},
                                    std::pair{IdcDeskCancelAllSellsShorts, Group::SellsShorts},
                                    std::pair{IdcDeskCancelAllBatch, Group::Batch}})
        onStage(id, [group = group](CDeskStageView& v) { v.CancelAllVisible(group); });
    onStage(IdcDeskDeleteSelected, [](CDeskStageView& v) { v.DeleteSelected(); });
    onStage(IdcDeskDeleteAll, [](CDeskStageView& v) { v.DeleteAll(); });
    onStage(IdcDeskSelectAll, [](CDeskStageView& v) { v.SelectAll(); });
    onStage(IdcDeskClearAll, [](CDeskStageView& v) { v.ClearSelection(); });
    onStage(DeskStageIds::IdcDeskSelectBatch, [](CDeskStageView& v) { v.SelectBatchId(); });
    // The batch commands depend on the focused row having a batch id, not on CanRun, so they are
    // kept out of the list further down.
    for (UINT id : {UINT(DeskStageIds::IdcDeskSelectBatch), UINT(IdcDeskCancelAllBatch)})
        MapUpdateCommandUI(id, [this](CCmdUI* ui) { ui->Enable(m_stage && !m_stage->FocusedBatchId().isEmpty()); });
    onStage(IdcDeskEditSelected, [](CDeskStageView& v) { v.EditSelected(); });
    onStage(DeskSendIds::IdcDeskStageHistory, [](CDeskStageView& v) { v.ShowOrderHistory(); });
    for (UINT id : {UINT(IdcDeskSendSelected), UINT(IdcDeskCancelSelected), UINT(IdcDeskDeleteSelected),
                    UINT(IdcDeskDeleteAll), UINT(IdcDeskCancelAllOrders), UINT(IdcDeskCancelAllBuys),
                    UINT(IdcDeskCancelAllSells), UINT(IdcDeskCancelAllShorts), UINT(IdcDeskCancelAllSellsShorts),
                    UINT(IdcDeskEditSelected), UINT(DeskSendIds::IdcDeskStageHistory), UINT(IdcDeskStageAddFilter)})
        MapUpdateCommandUI(id, [this, id](CCmdUI* ui) { ui->Enable(m_stage && m_stage->CanRun(id)); });
    onStage(IdcDeskStageAddFilter, [](CDeskStageView& v) {
        const CCellID focus = v.Grid().GetFocusCell();
        v.AddReplaceFilter(focus.row, focus.col);
    });
}

void CDeskFrame::RunHotKey(UINT id)
{
    const CHotKeyRow* row = GlobalHotKeyTable().FindRow(id);
    // Unknown ids and rows of another type are ignored here.
    if (!row || row->Type != CHotKeyRow::TypeSpecial) return;
    // Actions 27 and 30 need this window and are run here; the others go to the shared handler.
    // Without an order view, 27 goes there as well.
    if (row->Action == 27 && m_orders)
        m_orders->SetLinkSymbol();
    else if (row->Action == 30)
        SwitchToFocusWindow();
    else
        OrderEntryWindowOps().RunHotKeyAction(row->Action, this);
}

bool CDeskFrame::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_MOUSEMOVE) {
        // Over the window, Link Windows mode shows its cursor.
        const CWindowManager* manager = CWindowManager::Get();
        // The cursor is taken back only if the window has one of its own set, so ordinary mouse
        // moves do not touch it.
        if (QWidget* window = GetMainWindow()) {
            if (manager && manager->IsLinkWindowsOn())
                window->setCursor(QCursor(Qt::PointingHandCursor));
            else if (window->testAttribute(Qt::WA_SetCursor))
                window->unsetCursor();
        }
    }
    if (pMsg->message == WM_KEYDOWN) {
        // Ctrl+Tab is not among the keys let through below, so it can still be taken by
        // TranslateWindowKeys.
        const WPARAM key = pMsg->wParam;
        // The lists' own keys (editing, the double-click action, the next control) reach the focused
        // control as they are, never a hot key.
        if (key == WPARAM(VK_RETURN) || key == WPARAM(VK_F2) || (key == WPARAM(VK_TAB) && !Keys::IsKeyDown(VK_CONTROL)))
            return false;
        CWindowManager* manager = CWindowManager::Get();
        // Has to come before TranslateWindowKeys, so that Escape ends Link Windows mode even if a
        // hot key uses it. Outside that mode Escape is handled like other keys.
        if (key == WPARAM(VK_ESCAPE) && manager && manager->IsLinkWindowsOn()) {
            CancelLinkWindows();
            return true;
        }
    }
    if (TranslateWindowKeys(pMsg)) return true;
    return CBaseFrame::PreTranslateMessage(pMsg);
}

// ------------------------------------------------------------------------------- saving

void CDeskFrame::OfferChanges(bool closing)
{
    if (!m_orders || !m_stage) return;
    // No Cancel is offered, so the answers need no check. When the window is not closing, changes
    // to a set with a known file are saved without a question; when closing, the trader is asked.
    m_orders->m_filterCmds.PromptSaveChanges(false, closing);
    m_stage->m_filterCmds.PromptSaveChanges(false, closing);
}
