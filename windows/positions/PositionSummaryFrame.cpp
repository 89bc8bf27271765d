/*
 * Runs the position summary window: a list of position rows with a tab bar below it, a status bar
 * with totals, menus, hot keys and an export. The frame holds little position data itself; it
 * passes server messages, timer ticks and commands to its view, which keeps the rows, the filter
 * and the settings. OnCreate builds the controls, and InitFrame then reads the settings, applies
 * the filter conditions the window was opened with, registers for position messages and builds the
 * rows. A tab's index serves as the view's mode, so a tab change rebuilds the rows. OnClosing ends
 * the quote and position subscriptions while the rows still name their symbols.
 */
#include "windows/positions/PositionSummaryFrame.h"

#include "core/cache/WindowHost.h"
#include "core/trading/FilterItem.h"
#include "windows/positions/PosFeesDlg.h"

#include <QApplication>

#include <QAbstractScrollArea>
#include <QCursor>
#include <QFile>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QTabBar>
#include <utility>

#include "app/frames/ModalDialog.h"
#include "app/settings/SettingsStore.h"
#include "app/frames/WindowManager.h"
#include "controls/JuxHeaderCtrl.h"
#include "controls/JuxStatusBar.h"
#include "controls/PageUtil.h"
#include "core/cache/BaseCache.h"
#include "core/cache/ItemInfo.h"
#include "core/cache/QuoteInfo.h"
#include "core/cache/RegTable.h"
#include "core/global/NumberFormat.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/SettingsFiles.h"
#include "core/global/SharedObjects.h"
#include "core/global/StationRights.h"
#include "platform/IniFile.h"
#include "platform/KeyState.h"
#include "platform/RegularFile.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platform/VirtualKeys.h"
#include "platformgui/Clipboard.h"
#include "platformgui/FileDialog.h"
#include "platformgui/Menu.h"
#include "platformgui/MessageBox.h"
#include "platformgui/QtColour.h"
#include "protocol/accounts/PositionMsgs.h"
#include "protocol/admin/AcctMaintMsgs.h"
#include "protocol/framework/MsgTypes.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/session/SessionMsgs.h"
#include "controls/AllocationIds.h"
#include "core/global/HotKeyTable.h"
#include "platform/Resources.h"
#include "protocol/admin/PositionMaintMsgs.h"
#include "protocol/records/AllocMsgs.h"
#include "windows/positions/PosCommandsIds.h"
#include "windows/positions/PosLocateDlgs.h"
#include "windows/positions/PosSettingsPages.h"
#include "windows/positions/PositionSummaryView.h"
#include "windows/positions/PositionsIds.h"
#include "windows/positions/PsHeaderMenuIds.h"

using namespace PositionsIds;
using namespace PosCommandsIds;
using namespace PosFeesIds;

namespace {

// The list's control id. OnCreate creates the view with it and maps the click notifications by it,
// so both have to use the same value.
constexpr UINT kPsListId = IDW_PANE_FIRST;

// Asked for anew at each call instead of being kept, so a read or write goes to the desktop file
// that is set at that moment.
QString PsDesktop()
{
    return SettingsFiles().m_desktopFile;
}

// The status bar with the totals, and without them.
const UINT kPsFullIndicators[] = {ID_SEPARATOR,  IdsPsPanePos,    IdsPsPaneQty,
                                  IdsPsPaneReal, IdsPsPaneUnreal, CBaseFrame::ID_INDICATOR_MAIL};
// The mail pane comes second here and last in the full set, which is why UpdateStatusPanes tells
// SetMailPane its index for each layout.
const UINT kPsShortIndicators[] = {ID_SEPARATOR, CBaseFrame::ID_INDICATOR_MAIL};

// The totals of the status panes: column, text, English text and the widest value it is sized by.
struct PsPane {
    int column;
    UINT text;
    const char* english;
    const char* widest;
};
// The order has to match the total panes in kPsFullIndicators: entry i is written to pane PanePos
// + i, both when the widths are set and when the values are shown.
const PsPane kPsPanes[] = {
    {PosColumns::Pos, IdsPsPanePos, "Pos:  %s", "(999,999,999)"},
    {PosColumns::TotalQty, IdsPsPaneQty, "Total Qty:  %s", "999,999,999"},
    {PosColumns::Real, IdsPsPaneReal, "$Real:  %s", "(99,999,999.00)"},
    {PosColumns::Unreal, IdsPsPaneUnreal, "$Unreal:  %s", "(99,999,999.00)"},
};

// The ticks of the re-sort intervals 0 to 5.
constexpr int kPsSortTicks[] = {CBaseFrame::Tick5s,  CBaseFrame::Tick10s, CBaseFrame::Tick15s,
                                CBaseFrame::Tick30s, CBaseFrame::Tick60s, CBaseFrame::Tick300s};

} // namespace

// ------------------------------------------------------------------------------- tab bar

bool CPsTabBar::Create(CBaseFrame* frame)
{
    // A failure here leaves m_tabs unset and makes the frame's OnCreate fail.
    if (!CDialogBar::Create(frame, IddPsTabBar, CBRS_BOTTOM, IdwPsTabBar)) return false;
    m_tabs = new QTabBar(GetWidget());
    m_tabs->setShape(QTabBar::RoundedSouth);
    // Without focus of its own the tab bar leaves the keyboard with the list when a tab is
    // clicked.
    m_tabs->setFocusPolicy(Qt::NoFocus);
    m_tabs->setDrawBase(false);
    m_tabs->addTab(PageUtil::Text(IdsPsPositions, "Positions"));
    m_tabs->addTab(PageUtil::Text(IdsPsSpreads, "Spreads"));
    auto* layout = new QHBoxLayout(GetWidget());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tabs);
    // The stretch takes up the rest of the width and keeps the tabs at the start of the bar.
    layout->addStretch();
    // Connected after both tabs are added, because adding the first tab already changes the
    // current index from -1 to 0 and that must not count as a choice of the user.
    QObject::connect(m_tabs, &QTabBar::currentChanged, m_tabs, [this](int index) {
        if (m_onTab) m_onTab(index);
    });
    return true;
}

// --------------------------------------------------------------------------------- frame

CPositionSummaryFrame::CPositionSummaryFrame() : m_tabBar(std::make_unique<CPsTabBar>())
{
    m_nWindowType = WindowType;
    // The first window of its kind takes its place from the defaults section too, later ones only its size.
    m_bPlaceFromTemplate = OrderEntryWindowOps().CountWindowsOfType(WindowType) == 0;
    // The view does not exist yet at this point, so the handlers look m_view up when they run and
    // do nothing, or disable their item, while it is null.
    MapCommands();
}

CPositionSummaryFrame::~CPositionSummaryFrame() = default;

// Creates the parts in the order they depend on each other and returns -1 as soon as one fails. No
// rows are built here; that waits for InitFrame, which has the settings to build them with.
int CPositionSummaryFrame::OnCreate()
{
    if (CBaseFrame::OnCreate() == -1) return -1;
    ReadBarSwitches();
    ApplyTitleSwitch();
    m_view = new CPositionSummaryView;
    m_view->SetAutoDelete(true); // goes with the window
    if (!m_view->Create(this, kPsListId)) return -1;
    SetClient(m_view);
    if (!m_tabBar->Create(this)) return -1;
    // Set only once the view exists. The comparison with the current mode keeps a tab change from
    // rebuilding rows that are already in that mode.
    m_tabBar->m_onTab = [this](int mode) {
        if (m_view && mode != m_view->GetMode()) m_view->RebuildRows(mode);
    };
    if (!CreateStatusBar()) return -1;
    LoadMenuBar(IdrPsMenu);
    // A click below the last row arrives with item -1. Only a click on the expand box opens or
    // closes a spread; other clicks pass without effect here.
    MapNotifyMsg(kPsListId, NM_CLICK, [this](NMHDR* hdr, LRESULT*) {
        const auto* item = reinterpret_cast<NMLISTVIEW*>(hdr);
        if (m_view && item->iItem >= 0 && m_view->IsExpandBoxAt(item->ptAction.x())) m_view->ToggleSpread(item->iItem);
    });
    // The result is 1 when a column was fitted to its content and 0 when FitColumnToContent gives
    // a negative number. The header's own control id is needed, since the notification comes from
    // the header and not from the list.
    if (CHeaderCtrl* header = m_view->GetHeaderCtrl())
        MapNotifyMsg(UINT(header->GetDlgCtrlID()), HDN_DIVIDERDBLCLICK, [this](NMHDR* hdr, LRESULT* result) {
            *result = m_view->FitColumnToContent(reinterpret_cast<NMHEADER*>(hdr)->iItem) >= 0;
        });
    // Remembers the row and column under the pointer before the menu opens, because the "add
    // filter" command and its enable test read them later. The row may be -1 when the click is off
    // the rows; the menu opens all the same.
    MapNotifyMsg(kPsListId, NM_RCLICK, [this](NMHDR* hdr, LRESULT*) {
        const auto* item = reinterpret_cast<NMLISTVIEW*>(hdr);
        // A row drag still under way is ended first, so that it does not go on behind the open
        // menu.
        m_view->CancelRowDrag();
        m_clickIndex = item->iItem;
        m_clickColumn = m_view->ColumnIdAt(item->ptAction.x());
        if (QAbstractScrollArea* area = m_view->GetScrollArea())
            ShowContextMenu(area->viewport()->mapToGlobal(item->ptAction));
    });
    MapNotifyMsg(kPsListId, NM_DBLCLK, [this](NMHDR* hdr, LRESULT*) {
        const auto* item = reinterpret_cast<NMLISTVIEW*>(hdr);
        // The column goes along with the double click, so the view can act differently by column;
        // clicks off the rows are dropped.
        if (m_view && item->iItem >= 0) m_view->OnDoubleClick(m_view->ColumnIdAt(item->ptAction.x()));
    });
    PlaceFromSection(QSize(720, 360));
    StepAsideFromDefaults();
    return 0;
}

void CPositionSummaryFrame::ReadBarSwitches()
{
    const QString file = PsDesktop();
    ReadControlBars(file, 40);
}

bool CPositionSummaryFrame::CreateStatusBar()
{
    m_statusBar = new CJuxStatusBar;
    m_statusBar->SetAutoDelete(true); // goes with the window
    if (!m_statusBar->Create(this)) return false;
    // The update handler of the mail pane doubles as the trigger for its indicator: each time the
    // pane is updated, OnBlink runs.
    MapUpdateCommandUI(ID_INDICATOR_MAIL, [this](CCmdUI*) { OnBlink(); });
    // The settings are not read yet, so this layout is provisional; InitFrame lays the panes out
    // again once they are.
    UpdateStatusPanes();
    return true;
}

// Lays out the status bar for the TotalStatus setting, with or without the totals, and then fills
// it. Has to be called again whenever that setting may have changed, as InitFrame and
// RunSettingsSheet do.
void CPositionSummaryFrame::UpdateStatusPanes()
{
    if (!m_statusBar) return;
    // Without a view there is no setting to ask, and the full layout is taken.
    const bool full = !m_view || m_view->Settings().TotalStatus;
    if (full) {
        m_statusBar->SetIndicators(kPsFullIndicators, int(std::size(kPsFullIndicators)));
        const QFontMetrics metrics(m_statusBar->GetWidget() ? m_statusBar->GetWidget()->font() : QFont());
        for (int i = 0; i < int(std::size(kPsPanes)); ++i) {
            const PsPane& pane = kPsPanes[i];
            // Each pane is sized by its text with the widest expected value in place of the %s.
            // For the position pane that is "Pos:  (999,999,999)" in the status bar's font, plus 8
            // pixels of room, so the pane does not change its width as the numbers change.
            const QString widest =
                PageUtil::Text(pane.text, pane.english).replace(QStringLiteral("%s"), QLatin1String(pane.widest));
            m_statusBar->SetPaneInfo(PanePos + i, pane.text, SBPS_NORMAL, metrics.horizontalAdvance(widest) + 8);
        }
        SetMailPane(m_statusBar, PaneMailFull);
    } else {
        m_statusBar->SetIndicators(kPsShortIndicators, int(std::size(kPsShortIndicators)));
        SetMailPane(m_statusBar, 1);
    }
    m_statusBar->SetPaneInfo(PaneText, ID_SEPARATOR, SBPS_STRETCH, 0);
    // The mail pane's index differs between the two layouts, so it is addressed through
    // m_nMailPane and only after SetMailPane was called for the layout in use.
    m_statusBar->SetPaneInfo(m_nMailPane, ID_INDICATOR_MAIL, SBPS_NORMAL, 15);
    m_nMailShown = -1;
    // The panes were just set up anew and hold no values, so the totals are written at once and
    // not left to the next change.
    UpdateTotalPanes();
}

void CPositionSummaryFrame::UpdateTotalPanes()
{
    // The count check matters because the short layout has no total panes: writing to PanePos and
    // up would then hit the mail pane or an index that does not exist.
    if (!m_statusBar || !m_view || !m_view->Settings().TotalStatus || m_statusBar->GetCount() <= PaneUnreal) return;
    PosCellText::Options options;
    options.numbers = &NumberFormat();
    for (int i = 0; i < int(std::size(kPsPanes)); ++i) {
        const PsPane& pane = kPsPanes[i];
        // The value is formatted from the view's total row by the same column id the list uses, so
        // a pane and the total row's cell are drawn from the same number.
        QString value = PosCellText::TotalCell(m_view->Totals().Row(), pane.column, options);
        m_statusBar->SetPaneText(PanePos + i,
                                 PageUtil::Text(pane.text, pane.english).replace(QStringLiteral("%s"), value));
    }
}

// An empty text stands for the default title, the trader's name from the view. Without a view the
// empty text is passed on as it is.
void CPositionSummaryFrame::SetFrameTitle(const QString& text)
{
    CBaseFrame::SetFrameTitle(text.isEmpty() && m_view ? m_view->TraderName() : text);
}

// Brings the created window to life. The order counts: the settings come before the font, columns,
// colours and panes that depend on them, and the filter conditions come before the rows are built,
// so the first list is already filtered.
void CPositionSummaryFrame::InitFrame()
{
    const QString file = PsDesktop();
    if (!IsTemplateSection()) ReadSection();
    m_view->ReadSettings(m_strSection, file);
    m_view->ApplyFont();
    m_view->BuildColumns();
    m_view->ApplyColours();
    m_view->ApplyTotalRowPos();
    UpdateStatusPanes();
    if (m_statusBar) ShowControlBar(m_statusBar, m_bShowStatusBar);
    // The menu bar was loaded in OnCreate whatever the switch says, and is taken off here when it
    // is to be hidden.
    if (!m_bShowMenuBar) SetMenu(nullptr);
    // With a filter file in use the title is left alone; only without one does it fall back to the
    // trader's name.
    if (m_view->Filter().CurrentFile().isEmpty()) SetFrameTitle(QString());
    // Opened for accounts or symbols: a list condition on their column each.
    for (const auto& [column, values] : {std::pair{int(PosColumns::Acct), &m_openAccounts},
                                         std::pair{int(PosColumns::Sym), &m_openSymbols}}) {
        // An empty list sets no condition, since a value set without values would not mean
        // "everything".
        if (values->isEmpty()) continue;
        CFilterItem condition;
        condition.Kind = CFilterItem::KindValueSet;
        for (const QString& value : *values)
            condition.AddValue(value);
        m_view->Filter().SetOpenerCondition(column, condition);
    }
    RegisterPositions(true);
    // SelectTab does nothing when tab and mode already match, as they may in a new window, so the
    // rows are built by the explicit call that follows.
    SelectTab(CPositionSummaryView::ModePositions);
    m_view->RebuildRows(CPositionSummaryView::ModePositions);
    ApplySortInterval();
}

// Keeps the accounts (text1) and symbols (text2) the window is opened for; InitFrame turns them
// into filter conditions. The call with afterFirstUpdate set is ignored, because InitFrame is
// where the values are needed.
void CPositionSummaryFrame::TakeOpenValues(const CWindowOpenArgs& args, bool afterFirstUpdate)
{
    if (afterFirstUpdate) return;
    const auto list = [](const QString& text) {
        QStringList values;
        // Blanks around a value, empty parts and repeats are dropped: "A1, A2,,A1" gives A1 and
        // A2.
        for (const QString& part : text.split(u','))
            if (const QString value = part.trimmed(); !value.isEmpty() && !values.contains(value)) values << value;
        return values;
    };
    m_openAccounts = list(args.text1);
    m_openSymbols = list(args.text2);
}

// Brings tab and rows to the given mode. When the tab has to change, its signal runs m_onTab,
// which rebuilds the rows, so the method returns to avoid doing it twice. When the tab is already
// right, the view is rebuilt only if its mode differs.
void CPositionSummaryFrame::SelectTab(int mode)
{
    if (QTabBar* tabs = m_tabBar->Tabs(); tabs && tabs->currentIndex() != mode) {
        tabs->setCurrentIndex(mode); // the tab's change rebuilds the rows
        return;
    }
    if (m_view && m_view->GetMode() != mode) m_view->RebuildRows(mode);
}

void CPositionSummaryFrame::ApplySortInterval()
{
    // Cleared before the interval is checked, so an interval outside the table also switches an
    // earlier re-sort timer off.
    m_nTimerFlags = 0;
    const int interval = m_view ? m_view->Settings().SortInterval : -1;
    // Intervals 0 to 5 are positions in kPsSortTicks, so 2 stands for Tick15s; -1, 6 and anything
    // beyond mean no timed re-sort. A missing view gives -1 too, which is why m_view can be used
    // below without a test.
    if (interval < 0 || interval >= int(std::size(kPsSortTicks))) return;
    m_nTimerFlags |= kPsSortTicks[interval];
    // Sorts at once, so that the new setting shows without waiting for the first tick.
    m_view->Resort();
}

void CPositionSummaryFrame::ResortTick()
{
    if (m_view) m_view->Resort();
}

void CPositionSummaryFrame::WriteSettings(bool asDefault)
{
    // SaveTarget chooses the section, the window's own or the defaults; an empty name means there
    // is nothing to write to.
    const QString target = SaveTarget(asDefault);
    if (target.isEmpty() || !m_view) return;
    const QString file = PsDesktop();
    // The batch lives to the end of the method and so spans the frame's section, the bar switches
    // and the view's settings, which all go to the same file.
    Ini::Batch batch(file);
    WriteSectionTo(target);
    WriteControlBars(target, file, m_bShowStatusBar);
    m_view->SaveSettings(target, file);
}

// ------------------------------------------------------------------------ subscriptions

void CPositionSummaryFrame::RegisterPositions(bool reg)
{
    CWindowManager* manager = CWindowManager::Get();
    if (!manager) return;
    CRegisterMsg request;
    for (const auto& [acct, aggregate] : std::as_const(GlobalCache().m_accountTotals))
        if (!acct.isEmpty()) request.AddObject(acct);
    // With no named account in the cache there is nothing to ask for, and a request without
    // objects is not sent.
    if (request.m_RegisterObject.isEmpty()) return;
    request.AddMsgType(MsgTypes::PositionMsg);
    request.m_Registering = reg;
    manager->SendRegisterRequest(request, this);
}

void CPositionSummaryFrame::SubscribeQuotes(const QStringList& symbols, bool subscribe)
{
    // Each qualified symbol as its root and share class: an option's "XYZ 270115C100.O" is asked for
    // as "XYZ 270115C100@O", a symbol without a class as "IBM@*".
    QStringList keys;
    for (const QString& symbol : symbols) {
        QString root, shareClass;
        COrderEntryWindowOps::SplitShareClass(symbol, root, shareClass);
        const QString key = root + u'@' + (shareClass.isEmpty() ? QStringLiteral("*") : shareClass);
        // Two symbols with the same root and class lead to one key, and a symbol without a root is
        // left out.
        if (!root.isEmpty() && !keys.contains(key)) keys.append(key);
    }
    // With UseClosePrice in the settings store the request is marked through m_SpecialInst. The
    // mark is set when the request is made, so a change of that setting needs the quotes to be
    // asked for again; OnOrderSettingsChanged does this.
    RequestQuotes(keys, subscribe, QString(), [](CQuoteRqstMsg& request) {
        if (const CSettingsStore* store = OrderEntryWindowOps().GetSettingsStore(); store && store->m_UseClosePrice)
            request.m_SpecialInst = 1;
    });
}

void CPositionSummaryFrame::RegisterSubscriptions()
{
    if (m_view) SubscribeQuotes(m_view->RowSymbols(), true);
}

// ------------------------------------------------------------------------------ messages

void CPositionSummaryFrame::OnServerMessage(CBaseMsg& msg, void* item)
{
    if (!m_view) return;
    switch (msg.GetType()) {
    case MsgTypes::QuoteMsg:
        // Prefers the symbol of the cached quote and falls back on the message's own when no item
        // came along.
        if (const auto* quote = dynamic_cast<const CQuoteMsg*>(&msg))
            m_view->OnQuoteUpdate(item ? static_cast<CQuoteInfo*>(item)->m_Symbol : quote->m_Symbol);
        break;
    case MsgTypes::PositionMsg:
        if (const auto* position = dynamic_cast<const CPositionMsg*>(&msg))
            m_view->OnPositionUpdate(*position, static_cast<CPositionItemEx*>(item));
        break;
    case MsgTypes::StationConfigMsg:
        // The last index is RowCount() - 1, so the test keeps an empty list from asking for the
        // range 0 to -1.
        if (m_view->RowCount() > 0) m_view->RedrawItems(0, m_view->RowCount() - 1);
        break;
    case MsgTypes::AcctUpdateMsg:
        if (const auto* update = dynamic_cast<const CAcctMaintRqstMsg*>(&msg))
            m_view->OnAccountUpdate(update->m_Acct, update->m_GroupId, update->m_BoGroupId, update->m_Description);
        break;
    default: break;
    }
}

// Shows the outcome of requests sent from this window: a refusal in a message box, a success as
// text in the first status pane. Which field marks a refusal depends on the message, so each type
// is tested in its own way.
void CPositionSummaryFrame::OnRequestReply(CBaseMsg& msg)
{
    const QString caption = LoadResString(IdsPscCaption);
    auto refused = [&](const QString& text) { ShowMessageBox(this, text, caption, MB_OK | MB_ICONWARNING); };
    auto done = [this](UINT text) {
        if (m_statusBar) m_statusBar->SetPaneText(PaneText, LoadResString(text));
    };
    switch (msg.GetType()) {
    case MsgTypes::QuoteRplyMsg:
        if (m_view) m_view->RelinkQuotes();
        break;
    // A maintenance request that comes back as the request itself, not as a reply, is a rejection
    // and carries no check of its own. The conversion request below is treated the same way.
    case MsgTypes::OpeningPositionMaintRqstMsg: refused(LoadResString(IdsPscOpgRejected)); break;
    case MsgTypes::ConversionMaintRqstMsg: refused(LoadResString(IdsPscConvRejected)); break;
    case MsgTypes::OpeningPositionMaintRplyMsg:
        // For opening positions the list of reject reasons decides, and the box shows a fixed
        // text, not the reasons.
        if (!msg.m_rejectReasons.isEmpty())
            refused(LoadResString(IdsPscOpgRejected));
        else
            done(IdsPscOpgAdjusted);
        break;
    case MsgTypes::ConversionMaintRplyMsg:
        // For conversions a text in the reply means refusal; it is shown, cut to 512 characters.
        // An empty text means success. The locate reply below follows the same rule.
        if (const auto* reply = dynamic_cast<const CConversionMaintRplyMsg*>(&msg); reply && !reply->m_Text.isEmpty())
            refused(reply->m_Text.left(512));
        else
            done(IdsPscConvAdjusted);
        break;
    case MsgTypes::TradeAllocRqstMsg:
        // An allocation that went through is not reported; only a reply with a text opens a box.
        if (const auto* reply = dynamic_cast<const CTradeAllocRqstMsg*>(&msg); reply && !reply->m_Text.isEmpty())
            ShowMessageBox(this, reply->m_Text.left(512), LoadResString(AllocationIds::IdsAllocCaption),
                           MB_OK | MB_ICONERROR);
        break;
    case MsgTypes::BulletMaintRplyMsg:
        if (const auto* reply = dynamic_cast<const CBulletMaintRplyMsg*>(&msg); reply && !reply->m_Text.isEmpty())
            refused(reply->m_Text.left(512));
        else
            done(IdsPscLocateAdjusted);
        break;
    default: break;
    }
}

void CPositionSummaryFrame::OnTick250ms()
{
    if (m_view) m_view->RepaintDirtyRows();
}

void CPositionSummaryFrame::OnPositionTotalsUpdated()
{
    if (!m_view) return;
    // The spread totals go first, so that the refresh of all rows after them works with the new
    // figures.
    m_view->OnSpreadTotalsUpdated();
    m_view->RefreshAll(false);
}

void CPositionSummaryFrame::OnCacheRefresh5s()
{
    if (m_view) m_view->RefreshAll(true);
}

void CPositionSummaryFrame::OnFeesChanged()
{
    if (!m_view) return;
    // The totals are computed anew before the redraw, since fees enter them as well as the rows.
    m_view->ComputeTotals();
    // The rows' fee and net columns changed too.
    if (m_view->RowCount() > 0) m_view->RedrawItems(0, m_view->RowCount() - 1);
}

void CPositionSummaryFrame::OnQuoteRequestSent()
{
    if (m_view) m_view->RelinkQuotes();
}

// Asks for quotes for a newly created quote item, but only if its instrument is 'E' and a row
// shows its symbol; items for other windows' symbols would otherwise be subscribed here too.
void CPositionSummaryFrame::OnQuoteItemCreated(CQuoteInfo& item)
{
    const QString symbol = item.m_Symbol.trimmed();
    if (m_view && item.m_Instrument == 'E' && !symbol.isEmpty() && m_view->ShowsSymbol(symbol))
        SubscribeQuotes({symbol}, true);
}

void CPositionSummaryFrame::OnAccountListReset()
{
    // The rows point at cached position records without owning them, so the view has to let go of
    // them when the account list is reset.
    if (m_view) m_view->DetachPositions();
}

void CPositionSummaryFrame::OnStartupComplete()
{
    // As at the window's start: registered again and the positions rebuilt on the Positions tab.
    RegisterPositions(true);
    SelectTab(CPositionSummaryView::ModePositions);
    // When tab and view were already on Positions, SelectTab has rebuilt nothing, so the rebuild
    // is asked for here.
    if (m_view && m_view->GetMode() == CPositionSummaryView::ModePositions)
        m_view->RebuildRows(CPositionSummaryView::ModePositions);
}

void CPositionSummaryFrame::OnOrderSettingsChanged(int, const QString&)
{
    if (!m_view) return;
    // Ends the subscriptions and makes them again, so that the new requests are built with the
    // current settings, such as the close price mark in SubscribeQuotes. Both calls use the same
    // row symbols, so none is left over or added.
    SubscribeQuotes(m_view->RowSymbols(), false);
    SubscribeQuotes(m_view->RowSymbols(), true);
}

void CPositionSummaryFrame::OnBlink()
{
    UpdateMailIndicator(m_statusBar);
}

void CPositionSummaryFrame::OnActivate(UINT state, bool byMouse)
{
    CBaseFrame::OnActivate(state, byMouse);
    if (m_view) m_view->SetActiveFrame(state != 0);
    CWindowManager* manager = CWindowManager::Get();
    // While the link mode is on, every summary window that is activated joins the mode's group;
    // losing activation changes nothing.
    if (state != 0 && manager && manager->IsLinkWindowsOn()) SetLinkGroup(manager->LinkWindowsGroup());
}

// ------------------------------------------------------------------------------- closing

void CPositionSummaryFrame::SaveSettings(bool defaultsCopy)
{
    if (!m_view) return;
    // The filter's prompt belongs to the window's own save. The copy for the defaults skips it, so
    // saving both does not ask twice.
    if (!defaultsCopy) m_view->Filter().PromptSave(false, true);
    WriteSettings(defaultsCopy);
}

// Undoes what RegisterSubscriptions and InitFrame set up. The symbols are read from the rows, so
// this has to happen while the view still holds them.
void CPositionSummaryFrame::OnClosing()
{
    if (m_view) SubscribeQuotes(m_view->RowSymbols(), false);
    RegisterPositions(false);
}

void CPositionSummaryFrame::OnDestroy()
{
    // The filter's file is remembered in this window's own section only.
    if (m_view) m_view->WriteLastFilter(m_strSection, PsDesktop());
    CBaseFrame::OnDestroy();
}

// ------------------------------------------------------------------------------ commands

void CPositionSummaryFrame::MapCommands()
{
    // Wraps an action on the view as a command handler that does nothing without a view.
    auto view = [this](auto action) {
        return [this, action] {
            if (m_view) action(*m_view);
        };
    };
    // The counterpart for the enable tests: without a view the item is disabled and the test is
    // not run.
    auto enable = [this](auto test) { return [this, test](CCmdUI* ui) { ui->Enable(m_view && test(*m_view)); }; };
    using V = CPositionSummaryView;
    MapCommand(IdcPsRemoveAllFilters, view([](V& v) { v.Filter().RemoveAllFilters(); }));
    MapUpdateCommandUI(IdcPsRemoveAllFilters, enable([](V& v) { return v.Filter().ConditionCount() > 0; }));
    MapCommand(IdcPsLoadFilters, view([](V& v) { v.Filter().LoadCommand(); }));
    MapCommand(IdcPsSaveFilters, view([](V& v) { v.Filter().Save(); }));
    MapCommand(IdcPsSaveFiltersAs, view([](V& v) { v.Filter().SaveAs(); }));
    MapCommand(IdcPsToggleFilter, view([](V& v) { v.Filter().Toggle(); }));
    MapCommand(IdcPsAddFilter, [this] { AddFilterAtClick(); });
    // Works on the cell that the last right click in the list recorded, and needs both a row there
    // and a column that can be filtered.
    MapUpdateCommandUI(IdcPsAddFilter, [this](CCmdUI* ui) {
        ui->Enable(m_view && m_view->RowAt(m_clickIndex) && CPositionSummaryView::IsFilterable(m_clickColumn));
    });
    // Off the filterable columns, the filter as a list of its columns.
    MapCommand(IdcPsEditColumnFilter, [this] {
        if (!m_view) return;
        if (CPositionSummaryView::IsFilterable(m_menuColumn))
            m_view->Filter().EditColumnFilter(CPsFilter::HeaderItem(m_menuColumn));
        else
            m_view->EditFilters(m_view->Filter());
    });
    MapUpdateCommandUI(IdcPsEditColumnFilter, [this](CCmdUI* ui) { ui->Enable(m_view != nullptr); });
    MapCommand(IdcPsRemoveColumnFilter, [this] {
        // m_menuColumn is the column the header menu was opened on, and -1 when it was opened off
        // the columns; then there is no filter to remove.
        if (m_view && m_menuColumn >= 0) m_view->Filter().RemoveColumnFilter(CPsFilter::HeaderItem(m_menuColumn));
    });
    MapUpdateCommandUI(IdcPsRemoveColumnFilter, [this](CCmdUI* ui) {
        ui->Enable(m_view && m_menuColumn >= 0 && m_view->Filter().Condition(m_menuColumn));
    });
    MapCommand(IdcPsCopy, view([](V& v) {
                   const QString text = v.CopyText();
                   if (!text.isEmpty()) SetClipboardText(text);
               }));
    MapUpdateCommandUI(IdcPsCopy, enable([](V& v) { return !v.SelectedIndexes().isEmpty(); }));
    // Item -1 applies the state to all rows of the list at once.
    MapCommand(IdcPsSelectAll, view([](V& v) { v.SetItemState(-1, LVIS_SELECTED, LVIS_SELECTED); }));
    MapUpdateCommandUI(IdcPsSelectAll, enable([](V& v) { return v.RowCount() > 0; }));
    MapCommand(IdcPsMoveUp, view([](V& v) { v.MoveRow(true); }));
    MapUpdateCommandUI(IdcPsMoveUp, enable([](V& v) { return v.CanMoveRow(true); }));
    MapCommand(IdcPsMoveDown, view([](V& v) { v.MoveRow(false); }));
    MapUpdateCommandUI(IdcPsMoveDown, enable([](V& v) { return v.CanMoveRow(false); }));
    MapCommand(IdcPsInsertBlank, view([](V& v) { v.InsertBlankRow(); }));
    MapUpdateCommandUI(IdcPsInsertBlank, enable([](V& v) { return v.CanInsertBlankRow(); }));
    MapCommand(IdcPsDeleteRow, view([](V& v) { v.DeleteBlankRow(); }));
    MapUpdateCommandUI(IdcPsDeleteRow, enable([](V& v) { return v.CanDeleteRow(); }));
    MapCommand(IdcPsHideRows, view([](V& v) { v.HideSelectedRows(); }));
    // Mode 0 is the first tab, Positions. Rows can be hidden and restored only there, not among
    // the spreads.
    MapUpdateCommandUI(IdcPsHideRows, enable([](V& v) { return v.GetMode() == 0 && !v.SelectedIndexes().isEmpty(); }));
    MapCommand(IdcPsRestoreHidden, view([](V& v) { v.RestoreHiddenRows(); }));
    MapUpdateCommandUI(IdcPsRestoreHidden, enable([](V& v) { return v.GetMode() == 0 && v.HasHiddenRows(); }));
    // ---- orders, cancels, details and maintenance (PosCommands.cpp, PosOrders.cpp)
    static constexpr struct {
        UINT id;
        const char* side;
        bool cover;
    } kOrderWindows[] = {{IdcPsCoverPosition, "Close", true},  {IdcPsCoverHalf, "Half", true},
                         {IdcPsCoverQuarter, "Quarter", true}, {IdcPsBuy, "BUY", false},
                         {IdcPsSell, "SELL", false},           {IdcPsShort, "SSHRT", false}};
    // The flag cover picks the test as well as the action: closing, halving or quartering needs a
    // position to cover, a plain buy, sell or short only a row that an order window can be opened
    // for.
    for (const auto& w : kOrderWindows) {
        const QString side = QLatin1String(w.side);
        const bool cover = w.cover;
        MapCommand(w.id, view([side, cover](V& v) { v.OpenOrderWindow(side, cover); }));
        MapUpdateCommandUI(w.id, enable([cover](V& v) { return cover ? v.CanCover() : v.CanOpenOrderWindow(); }));
    }
    // Counts on the close commands having consecutive ids, with those for the selected rows first
    // and those for all visible rows from IdcPsAllMkt on. A new command has to be placed in the
    // right half to get the right enable test.
    for (UINT id = IdcPsSelMkt; id <= IdcPsAllDefault; ++id) {
        MapCommand(id, view([id](V& v) { v.RunCloseCommand(id); }));
        const bool all = id >= IdcPsAllMkt;
        MapUpdateCommandUI(id, enable([all](V& v) { return all ? v.CanCloseAllVisible() : v.CanCloseSelected(); }));
    }
    // These ids must be consecutive too; the id itself tells CancelSelectedOrders which orders are
    // meant.
    for (UINT id = IdcPsCxlSelected; id <= IdcPsCxlSelSellsShorts; ++id) {
        MapCommand(id, view([id](V& v) { v.CancelSelectedOrders(id); }));
        MapUpdateCommandUI(id, enable([](V& v) { return v.CanCancelSelected(); }));
    }
    // The two items differ only in their scope, the BO group or the account. Their text names the
    // group or account of the selected row; without a row that has a position the text stays as it
    // was.
    for (const bool group : {false, true}) {
        const UINT id = group ? IdcPsCxlBoGroup : IdcPsCxlAccount;
        MapCommand(id, view([group](V& v) { v.CancelVisibleOrders(group); }));
        MapUpdateCommandUI(id, [this, group](CCmdUI* ui) {
            const CPositionRow* row = m_view ? m_view->SelectedRow() : nullptr;
            ui->Enable(m_view && m_view->CanCancelVisible());
            if (row && row->m_position)
                ui->SetText(PsFillText(LoadResString(group ? IdsPscBoGroupOrders : IdsPscAccountOrders),
                                       {group ? row->m_boGroupId : row->m_position->m_Acct}));
        });
    }
    MapCommand(IdcPsExercise, view([](V& v) { v.ExerciseOption(); }));
    MapUpdateCommandUI(IdcPsExercise, enable([](V& v) { return v.CanExercise(); }));
    MapCommand(IdcPsAllocate, view([](V& v) { v.AllocateSelected(); }));
    MapUpdateCommandUI(IdcPsAllocate, enable([](V& v) { return v.CanAllocate(); }));
    const std::pair<UINT, V::RowWindow> rowWindows[] = {{ID_WND_LEVEL_ONE, V::RowWindow::LevelOne},
                                                        {ID_WND_LEVEL_TWO, V::RowWindow::LevelTwo},
                                                        {ID_WND_TAS, V::RowWindow::TimeSales},
                                                        {ID_WND_CHART, V::RowWindow::Chart},
                                                        {ID_WND_CLASSIC_CHART, V::RowWindow::ClassicChart}};
    for (const auto& [id, window] : rowWindows) {
        // The init-capture makes a copy of window, because before C++20 a lambda cannot capture a
        // structured binding by its name alone.
        MapCommand(id, view([window = window](V& v) { v.OpenRowWindow(window); }));
        MapUpdateCommandUI(id, enable([](V& v) { return v.CanOpenRowWindow(); }));
    }
    MapCommand(IdcPsDetails, view([](V& v) { v.ShowDetails(); }));
    MapUpdateCommandUI(IdcPsDetails, enable([](V& v) { return v.CanShowDetails(); }));
    MapCommand(IdcPsSetLinkSymbol, view([](V& v) { v.LinkSelectedSymbol(); }));
    MapUpdateCommandUI(IdcPsSetLinkSymbol, enable([](V& v) { return v.CanLinkSymbol(); }));
    MapCommand(IdcPsOpgAdjust, view([](V& v) { v.EditOpeningPosition(false); }));
    MapUpdateCommandUI(IdcPsOpgAdjust, enable([](V& v) { return v.CanAdjustOpening(); }));
    MapCommand(IdcPsOpgCreate, view([](V& v) { v.EditOpeningPosition(true); }));
    MapUpdateCommandUI(IdcPsOpgCreate, enable([](V& v) { return v.CanCreateOpening(); }));
    MapCommand(IdcPsLocAdjust, view([](V& v) { v.EditLocate(false); }));
    MapUpdateCommandUI(IdcPsLocAdjust, enable([](V& v) { return v.CanAdjustLocate(); }));
    MapCommand(IdcPsLocCreate, view([](V& v) { v.EditLocate(true); }));
    MapUpdateCommandUI(IdcPsLocCreate, enable([](V& v) { return v.CanCreateLocate(); }));
    MapCommand(IdcPsConvert, view([](V& v) { v.ConvertSelected(); }));
    MapUpdateCommandUI(IdcPsConvert, enable([](V& v) { return v.CanConvert(); }));
    MapCommand(IdcPsSettings, [this] { RunSettingsSheet(); });
    MapCommand(IdcPsFees, [this] { RunFeesDialog(); });
    // RunFeesDialog makes the same test, since it can also be called without going through this
    // menu item.
    MapUpdateCommandUI(IdcPsFees, [](CCmdUI* ui) { ui->Enable(StationRights().m_stationType != 'S'); });
    MapCommand(IdcPsTabPositions, [this] { SelectTab(CPositionSummaryView::ModePositions); });
    MapCommand(IdcPsTabSpreads, [this] { SelectTab(CPositionSummaryView::ModeSpreads); });
    MapCommand(IdcPsExport, [this] { RunExportDialog(); });
    MapPrintCommands();
    MapCommand(IdcPsFocus, [this] {
        CWindowManager* manager = CWindowManager::Get();
        const CPositionRow* row = m_view ? m_view->SelectedRow() : nullptr;
        // Without a selected row the switch is still made, with an empty symbol.
        if (manager) manager->SwitchToFocusWindow(nullptr, this, row ? row->m_qualifiedSymbol : QString());
    });
    // The window starting the mode joins its group and shows the link cursor.
    MapCommand(IdcPsLinkStart, [this] {
        if (StartLinkWindowsHere(QString(), QString(), LinkStarter::Joins)) UpdateLinkCursor();
    });
    // Posted, not sent, so that the window closes only after this handler has returned and not
    // while it is still running.
    MapCommand(IdcPsExit, [this] { PostMessage(WM_CLOSE); });
    MapMenuBarCommand(IdcPsMenuBar, IdrPsMenu);
}

// Edits a copy of the fees in the dialog and puts it into effect only on OK, so Cancel leaves the
// cache untouched. Returns true only when new fees were applied. A caller can fill or change the
// dialog through beforeRun before it is shown.
bool CPositionSummaryFrame::RunFeesDialog(const std::function<void(CCommRatesDlg&)>& beforeRun)
{
    if (StationRights().m_stationType == 'S') return false;
    CBaseCache& cache = GlobalCache();
    CCommRatesDlg dlg(this);
    dlg.m_table.FillFrom(cache.m_fees);
    if (beforeRun) beforeRun(dlg);
    if (DoModalDialog(dlg) != IDOK) return false;
    dlg.m_table.ApplyTo(cache.m_fees);
    // The positions are recalculated before this window refreshes and before the others are told,
    // so that all of them draw figures based on the new fees.
    cache.RecalcAllPositions();
    if (m_view) m_view->RefreshAll(true);
    cache.SaveFees();
    if (CWindowManager* manager = CWindowManager::Get()) manager->BroadcastFeesChanged();
    return true;
}

// Runs the settings sheet on the view's settings and puts the result into effect. Returns false
// without a view or when the sheet is not accepted.
bool CPositionSummaryFrame::RunSettingsSheet(const std::function<void(CPsGeneralPg&, CPsMiscPg&)>& beforeRun)
{
    if (!m_view) return false;
    // Column widths and order may have been changed by hand in the list, so they are read back
    // first; otherwise the sheet would start from an older layout and write it back.
    m_view->ReadColumnLayout();
    QStringList names;
    // The column names are resource strings with consecutive ids in the order of the column ids,
    // so names[id] is the name of column id.
    for (int id = 0; id < CPosSettings::ColumnCount; ++id)
        names << LoadResString(IdsPsColumnFirst + UINT(id));
    const QFont listFont = m_view->GetWidget() ? m_view->GetWidget()->font() : QApplication::font();
    // Used twice: the sheet gets it to call while it is open, and it runs again once the sheet is
    // accepted. It must therefore bear being repeated, which it does, as each step sets a state
    // from the settings and adds nothing.
    const auto takeSettings = [this] {
        m_view->ApplyFont();
        m_view->ApplySettings();
        UpdateStatusPanes();
        m_view->ApplyTotalRowPos();
        m_view->RefreshAll(true);
        ApplySortInterval();
        // Written to the window's own section and then to the defaults, so that windows opened
        // later start with the same settings.
        WriteSettings(false);
        WriteSettings(true);
    };
    if (!RunPositionSettings(this, m_view->Settings(), names, listFont, QApplication::font(), beforeRun, takeSettings))
        return false;
    takeSettings();
    return true;
}

void CPositionSummaryFrame::AddFilterAtClick()
{
    // Repeats the menu item's enable test, because the row clicked may have gone by the time the
    // command runs.
    if (!m_view || !m_view->RowAt(m_clickIndex) || !CPositionSummaryView::IsFilterable(m_clickColumn)) return;
    m_view->Filter().EditColumnFilter(CPsFilter::HeaderItem(m_clickColumn));
}

// Opens the list's context menu at a screen point. The menu is loaded from the resource each time,
// so items taken out for the current rights are back if the rights have changed at the next click.
void CPositionSummaryFrame::ShowContextMenu(QPoint screen)
{
    CMenu menu;
    if (!menu.LoadMenu(IdrPsContextMenu)) return;
    CMenu* popup = menu.GetSubMenu(0);
    if (!popup) return;
    if (!StationRights().m_cmdInfo.m_bMgr) PsTrimManagerItems(*popup);
    if (!StationRights().CanExerciseOptions()) popup->DeleteMenu(IdcPsExercise, MF_BYCOMMAND);
    popup->TrackPopupMenu(TPM_LEFTBUTTON, screen.x(), screen.y(), this);
}

void CPositionSummaryFrame::PsTrimManagerItems(CMenu& popup)
{
    // Without manager mode: no "Opening Position" and "Located" (with the separator before
    // them) and no "For This BO Group".
    for (int i = popup.GetMenuItemCount() - 1; i >= 0; --i) {
        CMenu* sub = popup.GetSubMenu(i);
        if (!sub) continue;
        // A sub-menu is recognised by the id of its first command, as it has no id of its own; an
        // empty one gives 0 and matches neither.
        const UINT first = sub->GetMenuItemCount() > 0 ? sub->GetMenuItemID(0) : 0;
        if (first == IdcPsOpgAdjust || first == IdcPsLocAdjust) {
            popup.DeleteMenu(UINT(i), MF_BYPOSITION);
            // An id of 0 marks a separator. It goes with the opening position sub-menu only, so
            // that it is not deleted a second time for the located one.
            if (i > 0 && popup.GetMenuItemID(i - 1) == 0 && first == IdcPsOpgAdjust)
                popup.DeleteMenu(UINT(i - 1), MF_BYPOSITION);
        } else {
            // Tried on each remaining sub-menu; it takes effect only in the one that holds the
            // command.
            sub->DeleteMenu(IdcPsCxlBoGroup, MF_BYCOMMAND);
        }
    }
}

void CPositionSummaryFrame::ShowHeaderMenu(QPoint screen, int column)
{
    // Stored before the menu opens, because the edit and remove commands and their enable tests
    // read it while the menu is up and after it.
    m_menuColumn = column;
    CMenu popup;
    BuildHeaderMenu(popup);
    popup.TrackPopupMenu(TPM_LEFTBUTTON, screen.x(), screen.y(), this);
}

void CPositionSummaryFrame::BuildHeaderMenu(CMenu& popup) const
{
    using namespace PsHeaderMenuIds;
    // Actions is the menu bar's first menu; Filter, Edit and View follow in that order.
    BuildWindowMenu(popup, IdrPsMenu,
                    {{IdsPsHmActions, "Actions", 0},
                     {IdsPsHmFilter, "Filter", 2},
                     {IdsPsHmEdit, "Edit", 1},
                     {IdsPsHmView, "View", 3}},
                    IdcPsExit);
    // Has to follow BuildWindowMenu: the two filter items are put before IdcPsRemoveAllFilters,
    // which must already be in one of the popup's sub-menus.
    InsertColumnFilterItems(popup, {IdcPsRemoveAllFilters, IdcPsEditColumnFilter,
                                    PageUtil::Text(IdsPsHmAddEditFilter, "Add/Edit &Filter..."),
                                    IdcPsRemoveColumnFilter, PageUtil::Text(IdsPsHmRemoveFilter, "&Remove Filter")});
}

void CPositionSummaryFrame::OnHeaderMouse(UINT code, QPoint screen)
{
    QMainWindow* main = GetMainWindow();
    // A drag with the right button moves the window, and the menu opens only when the release
    // counts as a click.
    if (main && HeaderButtonDrag(m_headerDrag, *main, code, screen)) {
        auto* header = m_view ? dynamic_cast<CJuxHeaderCtrl*>(m_view->GetHeaderCtrl()) : nullptr;
        const int item = header ? header->HitTestColumn(screen) : -1;
        // Header item 0 is no data column, so items from 1 up are shifted down by one: item 3 is
        // column 2. Item 0, a place beyond the columns or a missing header gives -1, and the menu
        // then opens without a column.
        ShowHeaderMenu(screen, item >= 1 && item <= CPosSettings::ColumnCount ? item - 1 : -1);
    }
}

bool CPositionSummaryFrame::ExportTo(const QString& path)
{
    if (!m_view || path.isEmpty()) return false;
    // The text is written as UTF-8. A failed write is reported in a box that names the path, while
    // an empty path or a missing view returns false without a word.
    if (!RegularFile::WriteAll(path, m_view->ExportText().toUtf8())) {
        ShowMessageBox(
            this,
            PageUtil::Text(IdsPsCouldNotWrite, "Could not open %s for writing").replace(QStringLiteral("%s"), path),
            PageUtil::Text(IdsPsTitle, "Position Summary"), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

void CPositionSummaryFrame::RunExportDialog()
{
    CFileDialog dlg(false, QStringLiteral("csv"), QStringLiteral("Positions.csv"),
                    OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY,
                    PageUtil::Text(IdsPsExportFiles, "CSV Files (*.csv)|*.csv|All Files (*.*)|*.*||"), this);
    if (dlg.DoModal() == IDOK) ExportTo(dlg.GetPathName());
}

bool CPositionSummaryFrame::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The view's hot-key commands come before the mapped commands. Higher codes are notifications
    // from controls, whose low word is a control id and must not be taken for a command.
    if (HIWORD(wParam) <= 1 && m_view && m_view->OnHotKeyCommand(LOWORD(wParam)))
        return true; // menus 0, accelerators 1
    const UINT code = HIWORD(wParam);
    if (m_view && (code == HeaderRButtonDown || code == HeaderMouseMove || code == HeaderRButtonUp)) {
        CHeaderCtrl* header = m_view->GetHeaderCtrl();
        if (header && LOWORD(wParam) == UINT(header->GetDlgCtrlID())) {
            // The point is packed as two 16-bit halves of lParam. The casts to short keep the
            // sign, which is needed when a drag leaves the header to the left or above: 0xFFFB
            // becomes -5 and not 65531.
            OnHeaderMouse(code, header->ClientToScreen(QPoint(short(LOWORD(lParam)), short(HIWORD(lParam)))));
            return true;
        }
    }
    return CBaseFrame::OnCommand(wParam, lParam);
}

void CPositionSummaryFrame::OnSysCommand(UINT nID, LPARAM lParam)
{
    // Comes before the base handling, because a minimise or maximise carried out there would end
    // the normal state whose placement is to be written.
    m_placement.OnSysCommand(*this, nID);
    CBaseFrame::OnSysCommand(nID, lParam);
}

// Sees each key message before the focused control does and returns true when it has used it up.
// Escape is tried first, then window cycling, the hot keys and last the window's fixed keys, so a
// hot key on the same key wins over a fixed one.
bool CPositionSummaryFrame::PreTranslateMessage(MSG* pMsg)
{
    CWindowManager* manager = CWindowManager::Get();
    // Bit 30 of lParam is set when the key was already down, so the test leaves out the repeats of
    // a held key.
    if (pMsg->message == WM_KEYDOWN && !(pMsg->lParam & 0x40000000)) {
        // Escape undoes one thing at a time, the most immediate first: a row drag, then a band
        // selection, then the link mode. If none is active, the key goes on to the steps below.
        if (pMsg->wParam == WPARAM(VK_ESCAPE) && m_view && m_view->IsRowDragging()) {
            m_view->CancelRowDrag();
            return true;
        }
        if (pMsg->wParam == WPARAM(VK_ESCAPE) && m_view && m_view->CancelBandSelection()) return true;
        if (pMsg->wParam == WPARAM(VK_ESCAPE) && manager && manager->IsLinkWindowsOn()) {
            CancelLinkWindows();
            return true;
        }
        if (CycleWindows(pMsg->wParam)) return true;
    }
    // Every key message that is no repeat, Alt and F10 keys too, goes through the hot keys.
    if (TranslateHotKeys(pMsg)) return true;
    if (pMsg->message == WM_KEYDOWN && !(pMsg->lParam & 0x40000000)) {
        // The state of Ctrl splits the keys into two groups: Enter, Insert and Delete count only
        // without it, C, A and T only with it. At most one test matches, as each compares the same
        // key.
        const bool ctrl = Keys::IsKeyDown(VK_CONTROL);
        UINT command = 0;
        if (!ctrl && pMsg->wParam == WPARAM(VK_RETURN)) command = IdcPsDetails;
        if (!ctrl && pMsg->wParam == WPARAM(VK_INSERT)) command = IdcPsInsertBlank;
        if (!ctrl && pMsg->wParam == WPARAM(VK_DELETE)) command = IdcPsDeleteRow;
        if (ctrl && pMsg->wParam == WPARAM('C')) command = IdcPsCopy;
        if (ctrl && pMsg->wParam == WPARAM('A')) command = IdcPsSelectAll;
        if (ctrl && pMsg->wParam == WPARAM('T')) command = IdcPsToggleFilter;
        if (command) {
            // Sent with a high word of 0, as from a menu, so the key takes the same way through
            // OnCommand as the menu item does.
            SendMessage(WM_COMMAND, command, 0);
            return true;
        }
    }
    return CBaseFrame::PreTranslateMessage(pMsg);
}
