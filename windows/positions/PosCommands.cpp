// The Position Summary's commands on its rows: order windows filled from a row, closes and
// cancels handed to the cache, details and linking, and the manager's maintenance requests
// (opening positions, locates, conversions) sent to the data server.
#include <QAbstractScrollArea>
#include <cmath>
#include <functional>
#include <tuple>

#include "app/frames/ModalDialog.h"
#include "app/frames/WindowManager.h"
#include "controls/NewAllocationDlg.h"
#include "app/settings/SettingsStore.h"
#include "core/cache/BaseCache.h"
#include "core/cache/QuoteInfo.h"
#include "core/cache/PropDestItemEx.h"
#include "core/global/DisplayTexts.h"
#include "core/global/LevelOneOpenValues.h"
#include "core/global/OptionsOeOpenValues.h"
#include "core/global/OrderEntryOps.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/SharedObjects.h"
#include "core/global/StationRights.h"
#include "platform/Resources.h"
#include "platformgui/MessageBox.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/admin/PositionMaintMsgs.h"
#include "protocol/orders/TradeUpdateMsgs.h"
#include "protocol/records/TradeMaintMsgs.h"
#include "protocol/texts/DateTexts.h"
#include "protocol/texts/OrderTexts.h"
#include "windows/positions/PosCommandsIds.h"
#include "windows/positions/PosLocateDlgs.h"
#include "windows/positions/PositionSummaryFrame.h"
#include "windows/positions/PositionSummaryView.h"

using namespace PosCommandsIds;

namespace {

// Can be null, and the callers test for it. Without a store the confirmations are asked, the
// single-order windows are used and quantities aren't rounded up.
const CSettingsStore* PscStore()
{
    return OrderEntryWindowOps().GetSettingsStore();
}

bool PscManager()
{
    return StationRights().m_cmdInfo.m_bMgr;
}

// A question with No as the default answer; true for Yes.
bool PscAsk(CWnd* owner, const QString& question, const QString& caption)
{
    return ShowMessageBox(owner, question, caption, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

// The common gate of the row commands: callers read m_position straight after it, so it must stay
// the first test in their conditions. It takes a null row, which lets them pass SelectedRow() or
// RowAt() unchecked.
bool PscActive(const CPositionRow* row)
{
    return row && row->HasPosition() && !row->m_leg;
}

// The close commands: qualifier text, position filter, percentage, on close, default price,
// and whether every listed row is closed.
struct PscClose {
    UINT command;
    UINT qualifier; // 0: a blank
    // Handed unchanged to FlattenPositions. CloseSelectedPositions doesn't test for long, short,
    // call or put itself, so the All Longs command passes short rows on as well and leaves the
    // choice to the cache.
    int filter;
    int percent;
    bool onClose;
    bool defaultPrice;
    // Sends the command through CloseAllVisible, which selects the whole list first; the others
    // work on the selection as it stands.
    bool all;
};
// A close command works only with an entry here: for an unknown id PscFindClose gives null, and
// the methods that look it up return 0 without asking anything.
constexpr PscClose kPscCloses[] = {
    {IdcPsSelMkt, 0, 19, 100, false, false, false},    {IdcPsSelMkt75, 0, 19, 75, false, false, false},
    {IdcPsSelMkt50, 0, 19, 50, false, false, false},   {IdcPsSelMkt25, 0, 19, 25, false, false, false},
    {IdcPsSelMoc, 0, 19, 100, true, false, false},     {IdcPsSelDefault, 0, 19, 100, false, true, false},
    {IdcPsAllMkt, 0, 19, 100, false, false, true},     {IdcPsAllLongs, IdsPscLong, 20, 100, false, false, true},
    {IdcPsAllShorts, IdsPscShort, 21, 100, false, false, true}, {IdcPsAllCalls, IdsPscCall, 59, 100, false, false, true},
    {IdcPsAllPuts, IdsPscPut, 58, 100, false, false, true},     {IdcPsAllMoc, 0, 19, 100, true, false, true},
    {IdcPsAllDefault, 0, 19, 100, false, true, true},
};

const PscClose* PscFindClose(UINT command)
{
    for (const PscClose& c : kPscCloses)
        if (c.command == command) return &c;
    return nullptr;
}

// The cancel commands: qualifier text and the cache's side filter.
struct PscCancel {
    UINT command;
    UINT qualifier;
    int code;
};
// The code goes to CancelOrders as it is, and the qualifier fills the confirmation's text and
// caption. CancelSelectedOrders ignores a command that isn't listed.
constexpr PscCancel kPscCancels[] = {
    {IdcPsCxlSelected, 0, CBaseCache::CxlAllSides},
    {IdcPsCxlSelBuys, IdsPscBuyWord, CBaseCache::CxlBuys},
    {IdcPsCxlSelSells, IdsPscSellWord, CBaseCache::CxlSells},
    {IdcPsCxlSelShorts, IdsPscShort, CBaseCache::CxlShorts},
    {IdcPsCxlSelSellsShorts, IdsPscSellShortWord, CBaseCache::CxlSellsShorts},
};

// An id of 0 gives one blank rather than an empty text, so the question's placeholder is still
// filled with a space.
QString PscQualifier(UINT id)
{
    return id ? LoadResString(id) : QStringLiteral(" ");
}

} // namespace

// ------------------------------------------------------------------------------ queries

qint32 CPositionSummaryView::NetPosition(const CPositionItemEx& position)
{
    // Signed shares held now: an opening 100 with 50 bought and 200 sold gives -50, a short
    // position. The close, cover and exercise commands take side and size from this figure and not
    // from m_position.
    return position.m_OpeningPosition + position.m_SharesBot - position.m_SharesSld;
}

// Looks through m_rows, not the m_list that CancelVisibleOrders walks, and counts legs too. It
// stops at the first position that passes. The edit dialogs reach it through PositionSearch.
bool CPositionSummaryView::AnyPosition(const std::function<bool(const CPositionItemEx&)>& test) const
{
    for (const auto& row : m_rows)
        if (row->m_position && test(*row->m_position)) return true;
    return false;
}

// A flat row normally has nothing to cover, but a spread row may be flat itself, so m_spreadGroup
// lets it through; OpenOrderWindow then hands it to CoverSpreadRow.
bool CPositionSummaryView::CanCover() const
{
    const CPositionRow* row = SelectedRow();
    return PscActive(row) && (NetPosition(*row->m_position) != 0 || row->m_spreadGroup);
}

// One usable row is enough, since CloseSelectedPositions skips the others. Quote and net position
// aren't tested here, so the command can be enabled and still hand over nothing, for example on a
// flat row.
bool CPositionSummaryView::CanCloseSelected() const
{
    if (m_mode != ModePositions) return false;
    for (int i : SelectedIndexes())
        if (PscActive(RowAt(i))) return true;
    return false;
}

bool CPositionSummaryView::CanCloseAllVisible() const
{
    return StationRights().m_stationType != 'S' && m_mode == ModePositions;
}

// Unlike closing, cancelling doesn't depend on m_mode.
bool CPositionSummaryView::CanCancelSelected() const
{
    for (int i : SelectedIndexes())
        if (PscActive(RowAt(i))) return true;
    return false;
}

// Asks about the single selected row because its account or group becomes the key in
// CancelVisibleOrders.
bool CPositionSummaryView::CanCancelVisible() const
{
    return PscActive(SelectedRow());
}

// With the list order entry right, a selection of rows in positions mode is enough. Otherwise the
// one selected row must have a symbol and not be a leg. A position isn't required here;
// OpenOrderWindow tests that itself.
bool CPositionSummaryView::CanOpenOrderWindow() const
{
    if (StationRights().m_cmdInfo.m_bListOe && m_mode == ModePositions && !SelectedIndexes().isEmpty()) return true;
    const CPositionRow* row = SelectedRow();
    return row && !row->m_qualifiedSymbol.isEmpty() && !row->m_leg && m_mode == ModePositions;
}

// Legs are allowed here, unlike in most commands that go through PscActive.
bool CPositionSummaryView::CanShowDetails() const
{
    const CPositionRow* row = SelectedRow();
    return row && row->HasPosition();
}

// Opening positions need manager mode and the station's opening-position right; the located
// shares and the conversion are manager commands (the Located menu shows only in manager mode).
bool CPositionSummaryView::CanAdjustOpening() const
{
    return CanCreateOpening() && m_mode == ModePositions && PscActive(SelectedRow());
}

bool CPositionSummaryView::CanCreateOpening() const
{
    return PscManager() && StationRights().CanMaintainPositions();
}

// PscActive must come before the instrument test, which reads m_position.
bool CPositionSummaryView::CanAdjustLocate() const
{
    const CPositionRow* row = SelectedRow();
    return PscManager() && m_mode == ModePositions && PscActive(row) && row->m_position->m_Instrument == 'E';
}

bool CPositionSummaryView::CanCreateLocate() const
{
    return true;
}

// Uses the same row test as ConvertSelected, so when this is true at least one selected row
// qualifies for a request there.
bool CPositionSummaryView::CanConvert() const
{
    if (!PscManager() || m_mode != ModePositions) return false;
    for (int i : SelectedIndexes()) {
        const CPositionRow* row = RowAt(i);
        if (PscActive(row) && row->m_position->m_OpeningPosition > 0) return true;
    }
    return false;
}

// A link group below 1 means there is nothing to link with. LinkSelectedSymbol relies on this for
// both the row and m_frame being non-null.
bool CPositionSummaryView::CanLinkSymbol() const
{
    const CPositionRow* row = SelectedRow();
    return m_frame && m_frame->GetLinkGroup() >= 1 && row && !row->m_qualifiedSymbol.isEmpty();
}

// Checks the first selected row only and doesn't ask for a position; AllocateSelected sorts out
// the selection and tells the user when nothing in it can be allocated.
bool CPositionSummaryView::CanAllocate() const
{
    const CPositionRow* row = RowAt(GetNextItem(-1, LVNI_SELECTED));
    return row && m_mode == ModePositions && !row->m_leg && StationRights().CanAllocateTrades();
}

// ------------------------------------------------------------------------ order windows

QString CPositionSummaryView::OrderWindowSide(const QString& sideText, qint32 net)
{
    // The three closing words become the side that reduces the position: "Half" on a net of -300
    // gives BUY, on 300 it gives SELL. A net of 0 counts as BUY. Other texts are taken to be a
    // side already and pass through.
    if (sideText == QLatin1String("Close") || sideText == QLatin1String("Half") || sideText == QLatin1String("Quarter"))
        return net > 0 ? QStringLiteral("SELL") : QStringLiteral("BUY");
    return sideText;
}

void CPositionSummaryView::OpenOrderWindow(const QString& sideText, bool cover)
{
    // Chooses between the list window and a single-order window for the row. A non-zero m_OeWnd
    // sends everything but a cover to the list window, and so does a missing row. A cover goes on
    // to the single-order windows whatever the setting, and does nothing without a row.
    CPositionRow* row = SelectedRow();
    const CSettingsStore* store = PscStore();
    const int oeWnd = store ? std::max(0, store->m_OeWnd) : 0;
    if (!row || (oeWnd != 0 && !cover)) {
        // The Cover commands open only the single-order windows.
        if (!cover) OpenListOrderEntry(sideText);
        return;
    }
    // Must come before the single-row part below, whose quantity and side are worked out from this
    // row's own position alone.
    if (row->m_spreadGroup) {
        CoverSpreadRow(*row, sideText);
        return;
    }
    if (!PscActive(row) || row->m_position->m_Acct.isEmpty()) return;
    const CPositionItemEx& p = *row->m_position;
    const qint32 net = NetPosition(p);
    const bool roundUp = store && store->m_RoundUp;
    // Stays 0 when the text is a plain side such as BUY, so the window opens without a quantity
    // from the position. For "Close" on a net of -300 it becomes 300; the direction lives in the
    // side, not in the sign.
    qint32 qty = 0;
    if (sideText == QLatin1String("Close")) qty = std::abs(net);
    else if (sideText == QLatin1String("Half")) qty = COrderEntryWindowOps::HalfQuantity(net, roundUp);
    else if (sideText == QLatin1String("Quarter")) qty = COrderEntryWindowOps::QuarterQuantity(net, roundUp);
    const QString side = OrderWindowSide(sideText, net);
    COrderEntryWindowOps& ops = OrderEntryWindowOps();
    // The option and futures windows are given the qualified symbol, while the level one window
    // takes the position's own m_Sym together with the quote record.
    switch (p.m_Instrument) {
    case 'O': {
        COptionsOeOpenValues values;
        values.symbol = row->m_qualifiedSymbol;
        values.side = side;
        values.account = p.m_Acct;
        values.quantity = qty;
        ops.OpenOptionsOeWindow(false, values);
        break;
    }
    case 'F': ops.OpenDomeWindow(row->m_qualifiedSymbol, side, p.m_Acct, qty); break;
    default: {
        CLevelOneOpenValues values;
        values.symbol = p.m_Sym;
        values.account = p.m_Acct;
        values.side = side;
        values.quantity = qty;
        // Set only for a close, half or quarter that came to at least one share; for a plain side
        // the quantity field is 0 and isn't to be used.
        values.usePresetQty = qty > 0;
        values.quoteItem = const_cast<CQuoteInfo*>(row->m_quote);
        values.centreOn = m_frame;
        ops.OpenLevelOneWindow(values);
        break;
    }
    }
}

// Fills one list window with the symbols of the selected rows. Legs, rows without a symbol and
// futures are passed over, and if none is left no window opens. The station's list order entry
// right is tested here again because OpenOrderWindow comes here without asking for it.
void CPositionSummaryView::OpenListOrderEntry(const QString& sideText)
{
    if (!StationRights().m_cmdInfo.m_bListOe) return;
    COrderEntryWindowOps& ops = OrderEntryWindowOps();
    QStringList symbols;
    int last = -1;
    for (int i : SelectedIndexes()) {
        const CPositionRow* row = RowAt(i);
        if (!row || row->m_leg || row->m_qualifiedSymbol.isEmpty() || ops.IsFuturesSymbol(row->m_qualifiedSymbol, false))
            continue;
        symbols << row->m_qualifiedSymbol;
        last = i;
    }
    if (symbols.isEmpty()) return;
    // last is a real row here, since it was set along with each symbol added. The window opens at
    // the top left of the last listed row, turned from list into screen coordinates; negative
    // values become 0.
    QPoint at = GetItemRect(last).topLeft();
    if (QWidget* w = GetScrollArea() ? GetScrollArea()->viewport() : nullptr) at = w->mapToGlobal(at);
    ops.OpenLoeWindow(std::max(0, at.x()), std::max(0, at.y()), sideText, symbols);
}

// ------------------------------------------------------------------------ closes, cancels

int CPositionSummaryView::CloseSelectedPositions(UINT command, int percent, bool confirm, bool onClose, bool defaultPrice)
{
    // Hands the cache one request for each selected row that can be closed and returns how many
    // were handed over, which says nothing about the orders that follow. The command id gives the
    // filter and the wording, while percent, onClose and defaultPrice come from the caller and may
    // differ from the table.
    const PscClose* kind = PscFindClose(command);
    if (!kind || m_mode != ModePositions) return 0;
    const CSettingsStore* store = PscStore();
    // Without a settings store the question is asked, so a missing setting leans towards
    // confirming. A caller that passes confirm as false skips it altogether.
    if (confirm && (!store || store->m_MultiCoverConfirm)) {
        const QString qualifier = PscQualifier(kind->qualifier);
        // A full close shows no percentage; 75 puts a percent text into the question and after the
        // caption.
        const QString pct = percent != 100 ? PsFillText(LoadResString(IdsPscPercent), {QString::number(percent)}) : QString();
        if (!PscAsk(m_frame, PsFillText(LoadResString(IdsPscCoverQuestion), {qualifier, pct}),
                    PsFillText(LoadResString(IdsPscCoverCaption), {qualifier}) + pct))
            return 0;
    }
    int handed = 0;
    for (int i : SelectedIndexes()) {
        const CPositionRow* row = RowAt(i);
        // The quote is needed for the option type and the destination, so a row without one is
        // skipped, as is a flat one. Skipped rows don't stop the others.
        if (!PscActive(row) || !row->m_quote || NetPosition(*row->m_position) == 0) continue;
        const CPositionItemEx& p = *row->m_position;
        // Closing at the default price is done for instrument 'E' alone; other rows in the same
        // selection are left as they are.
        if (defaultPrice && p.m_Instrument != 'E') continue;
        CBaseCache::CFlattenRequest request;
        request.instrument = p.m_Instrument;
        request.optionType = char(row->m_quote->m_PutCall);
        request.symbol = p.m_Sym;
        request.account = p.m_Acct;
        request.percent = percent;
        request.marketOnClose = onClose;
        request.usePriceSettings = defaultPrice;
        request.tif = QStringLiteral("DAY");
        // A closing order goes to the symbol's own destination, else to the cover destination.
        request.dest = OrderEntryOps().GetSymbolDestination(row->m_quote->m_Symbol);
        // The fallback looks up by quote and instrument, and runs only when the symbol has no
        // destination of its own.
        if (request.dest.isEmpty())
            request.dest = OrderEntryWindowOps().LookupWildcardValue(row->m_quote, p.m_Instrument);
        GlobalCache().FlattenPositions(request, kind->filter, m_frame);
        ++handed;
    }
    return handed;
}

int CPositionSummaryView::CloseAllVisible(UINT command)
{
    // Selects the whole list and then runs the ordinary selected-rows close, so both share one set
    // of row tests and one question. A command whose entry isn't marked all is refused, which
    // keeps a selected-rows command from spreading to the list.
    const PscClose* kind = PscFindClose(command);
    if (!kind || !kind->all || !CanCloseAllVisible()) return 0;
    // Index -1 means every item in the list. The selection is made before the question, so it
    // stays even when the answer is No.
    SetItemState(-1, LVIS_SELECTED, LVIS_SELECTED);
    return CloseSelectedPositions(command, kind->percent, true, kind->onClose, kind->defaultPrice);
}

// The entry point from a command id: the table decides between the whole list and the selection
// and supplies the percentage and flags. The question is left to the user's setting by passing
// confirm as true.
int CPositionSummaryView::RunCloseCommand(UINT command)
{
    const PscClose* kind = PscFindClose(command);
    if (!kind) return 0;
    if (kind->all) return CloseAllVisible(command);
    return CloseSelectedPositions(command, kind->percent, true, kind->onClose, kind->defaultPrice);
}

// The side choice is made by the cache through the code; here rows are only tested with PscActive.
// The result counts the rows handed over, not orders cancelled, so a row without open orders
// counts as well.
int CPositionSummaryView::CancelSelectedOrders(UINT command)
{
    const auto kind = std::find_if(std::begin(kPscCancels), std::end(kPscCancels),
                                   [command](const PscCancel& c) { return c.command == command; });
    if (kind == std::end(kPscCancels) || !CanCancelSelected()) return 0;
    const CSettingsStore* store = PscStore();
    // Same rule as for closes: ask unless a store is there and says not to.
    if (!store || store->m_MultiCxlConfirm) {
        const QString qualifier = PscQualifier(kind->qualifier);
        if (!PscAsk(m_frame, PsFillText(LoadResString(IdsPscCxlQuestion), {qualifier}),
                    PsFillText(LoadResString(IdsPscCxlCaption), {qualifier})))
            return 0;
    }
    int handed = 0;
    for (int i : SelectedIndexes()) {
        const CPositionRow* row = RowAt(i);
        if (!PscActive(row)) continue;
        GlobalCache().CancelOrders(row->m_position->m_Sym, kind->code, row->m_position->m_Acct, row->m_position->m_Instrument);
        ++handed;
    }
    return handed;
}

// Cancels on both sides for the rows of m_list that share the selected row's account, or its BO
// group with byGroup set. With account A1 selected, the A1 rows are handed over whether or not
// they are selected, and the rest are passed over.
int CPositionSummaryView::CancelVisibleOrders(bool byGroup)
{
    const CPositionRow* selected = SelectedRow();
    if (!PscActive(selected)) return 0;
    // Copied before the question is shown, so the loop compares with the text the user agreed to
    // and doesn't need the selected row again.
    const QString key = byGroup ? selected->m_boGroupId : selected->m_position->m_Acct;
    const CSettingsStore* store = PscStore();
    if ((!store || store->m_MultiCxlConfirm) &&
        !PscAsk(m_frame, PsFillText(LoadResString(IdsPscCxlVisibleQuestion), {key}),
                PsFillText(LoadResString(IdsPscCxlVisibleCaption), {key})))
        return 0;
    int handed = 0;
    for (const CPositionRow* row : m_list) {
        if (!PscActive(row)) continue;
        if ((byGroup ? row->m_boGroupId : row->m_position->m_Acct) != key) continue;
        GlobalCache().CancelOrders(row->m_position->m_Sym, CBaseCache::CxlAllSides, row->m_position->m_Acct,
                                   row->m_position->m_Instrument);
        ++handed;
    }
    return handed;
}

// ---------------------------------------------------------------------- details, linking

void CPositionSummaryView::ShowDetails()
{
    // The monitor is opened by account, symbol and instrument, and just for the four letters
    // tested below; a row with another instrument does nothing. Legs are accepted, as in
    // CanShowDetails.
    const CPositionRow* row = SelectedRow();
    if (!row || !row->HasPosition()) return;
    const char instrument = row->m_position->m_Instrument;
    if (instrument != 'E' && instrument != 'F' && instrument != 'O' && instrument != 'X') return;
    OrderEntryWindowOps().OpenTradingMonitor(row->m_position->m_Acct, row->m_position->m_Sym, instrument);
}

void CPositionSummaryView::LinkSelectedSymbol()
{
    const CPositionRow* row = SelectedRow();
    CWindowManager* manager = CWindowManager::Get();
    // CanLinkSymbol has to be tested first: it proves the row non-null before m_quote is read, and
    // m_frame before its link group is used below. The quote supplies the underlying that goes out
    // with the symbol.
    if (!CanLinkSymbol() || !row->m_quote || !manager) return;
    manager->BroadcastLinkedSymbol(row->m_qualifiedSymbol, row->m_quote->m_Underlying, m_frame->GetLinkGroup(), nullptr,
                                   m_frame);
}

// ----------------------------------------------------------------------------- double click

QString CPositionSummaryView::BidAskSide(int column, qint32 net) const
{
    // Empty unless the column setting is on and Bid or Ask was clicked. With m_TakeJoin set a
    // click on Ask buys, without it a click on Bid does. The other column sells: SELL with a net
    // of 200, SSHRT when flat or short.
    if (!m_settings.ColDblClk || (column != PosColumns::Bid && column != PosColumns::Ask)) return {};
    const CSettingsStore* store = PscStore();
    const bool takeJoin = store && store->m_TakeJoin;
    const int buyColumn = takeJoin ? PosColumns::Ask : PosColumns::Bid;
    if (column == buyColumn) return QStringLiteral("BUY");
    return net > 0 ? QStringLiteral("SELL") : QStringLiteral("SSHRT");
}

bool CPositionSummaryView::CanOpenRowWindow() const
{
    const CPositionRow* row = SelectedRow();
    return row && row->HasPosition() && !row->m_leg;
}

// Opens the window asked for, but the three order windows give way to the instrument: an option
// row gets the options window and a futures row the OpenDomeWindow one, without side or quantity.
// The column matters to the level one window alone, where it may give the side.
void CPositionSummaryView::OpenRowWindow(RowWindow window, int column)
{
    if (!CanOpenRowWindow()) return;
    COrderEntryWindowOps& ops = OrderEntryWindowOps();
    const CPositionRow* row = SelectedRow();
    const CPositionItemEx& p = *row->m_position;
    const bool orderWindow = window == RowWindow::LevelOne || window == RowWindow::LevelTwo || window == RowWindow::Mini;
    if (orderWindow && p.m_Instrument == 'O') {
        COptionsOeOpenValues values;
        values.symbol = row->m_qualifiedSymbol;
        values.account = p.m_Acct;
        ops.OpenOptionsOeWindow(false, values);
        return;
    }
    if (orderWindow && p.m_Instrument == 'F') {
        ops.OpenDomeWindow(row->m_qualifiedSymbol, QString(), p.m_Acct);
        return;
    }
    // An option is charted by its underlying, other instruments by their own symbol. Without a
    // quote the symbol is empty and neither chart is opened.
    const QString chartSymbol = row->m_quote ? (row->m_quote->m_Instrument == 'O' ? row->m_quote->m_Underlying
                                                                                  : row->m_quote->m_Symbol)
                                             : QString();
    switch (window) {
    case RowWindow::LevelOne: {
        CLevelOneOpenValues values;
        values.symbol = p.m_Sym;
        values.account = p.m_Acct;
        values.side = BidAskSide(column, NetPosition(p));
        values.quoteItem = const_cast<CQuoteInfo*>(row->m_quote);
        values.centreOn = m_frame;
        ops.OpenLevelOneWindow(values);
        break;
    }
    case RowWindow::LevelTwo: ops.OpenLevelTwoWindow(false, row->m_qualifiedSymbol, p.m_Acct); break;
    case RowWindow::Mini: ops.OpenMiniOeWindow(row->m_qualifiedSymbol, p.m_Acct); break;
    case RowWindow::ClassicChart:
        if (!chartSymbol.isEmpty()) ops.LaunchChartProgram(false, chartSymbol);
        break;
    case RowWindow::Chart:
        if (!chartSymbol.isEmpty()) ops.OpenChartWindow(false, chartSymbol);
        break;
    case RowWindow::TimeSales: ops.OpenTasWindow(false, row->m_qualifiedSymbol); break;
    }
}

// The setting is handled in two steps. Actions 1 to 3 come first because they make their own tests
// or, like 3, work without a row. Actions 4 to 10 read the position and therefore wait until a
// position that isn't a leg is certain. Other numbers do nothing.
void CPositionSummaryView::OnDoubleClick(int column)
{
    COrderEntryWindowOps& ops = OrderEntryWindowOps();
    const CPositionRow* row = SelectedRow();
    const int action = m_settings.DoubleClkAct;
    switch (action) {
    case 1: ShowDetails(); return;
    case 2: LinkSelectedSymbol(); return;
    case 3:
        if (CWindowManager* manager = CWindowManager::Get())
            manager->SwitchToFocusWindow(nullptr, m_frame, row ? row->m_qualifiedSymbol : QString());
        return;
    default: break;
    }
    if (!row || !row->HasPosition() || row->m_leg) return;
    const CPositionItemEx& p = *row->m_position;
    switch (action) {
    case 4: OpenRowWindow(RowWindow::LevelOne, column); break;
    case 5: OpenRowWindow(RowWindow::LevelTwo, column); break;
    case 6: OpenRowWindow(RowWindow::Mini, column); break;
    case 7: OpenRowWindow(RowWindow::ClassicChart, column); break;
    case 8: OpenRowWindow(RowWindow::Chart, column); break;
    case 9: ops.OpenMdxWindow(row->m_qualifiedSymbol); break;
    case 10: {
        // The clicked Bid or Ask column gives the side; else the position does.
        QString side = BidAskSide(column, NetPosition(p));
        if (side.isEmpty()) {
            const qint32 net = NetPosition(p);
            const CSettingsStore* store = PscStore();
            const bool qtyIsClose = store && store->m_QtyIsClose;
            // As net isn't 0 here, net < 1 means short. With m_QtyIsClose on, the side closes the
            // position: 200 gives SELL and -200 gives BUY. With it off the side adds to it: 200
            // gives BUY and -200 gives SELL.
            if (net != 0)
                side = (net < 1) == qtyIsClose ? QStringLiteral("BUY") : QStringLiteral("SELL");
            else
                side = store && store->m_FlatPrice == LoadResString(IDS_WORD_LONG) ? QStringLiteral("BUY")
                                                                                        : QStringLiteral("SSHRT");
        }
        // side is a plain BUY, SELL or SSHRT, so no quantity is worked out, and a non-zero m_OeWnd
        // setting leads to the list window.
        OpenOrderWindow(side, false);
        break;
    }
    default: break;
    }
}

// ------------------------------------------------------------------- maintenance requests

namespace {

// The station's accounts for the create dialogs.
QStringList PscAccounts()
{
    QStringList accounts;
    for (const auto& [id, item] : std::as_const(GlobalCache().m_accounts))
        if (item) accounts << item->m_Acct;
    return accounts;
}

// The maintenance requests carry the trader id; an exercise a manager enters carries the origin id.
template <class Msg>
bool PscSend(Msg& msg, CPositionSummaryFrame* frame, bool managerOrigin = false)
{
    // The origin id is set before the message is handed over, while host and address are filled in
    // by the callback when the manager calls it. The callback writes into msg by reference. No
    // window manager counts as not sent.
    msg.m_OriginPid = OrderEntryWindowOps().OriginTraderId(managerOrigin);
    CWindowManager* manager = CWindowManager::Get();
    return manager && manager->SendMaintenanceRequest(msg, frame, [&msg](const QString& host, const QString& ip) {
               msg.m_OriginHostName = host;
               msg.m_OriginIp = ip;
           });
}

// Without the data-server connection nothing went: the trader is told, and the dialog runs again
// with what was typed (retry) until it is sent or cancelled.
bool PscTellNotSent(CWnd* owner)
{
    ShowMessageBox(owner, LoadResString(IdsPscNotConnected), LoadResString(IdsPscCaption), MB_OK | MB_ICONWARNING);
    return false;
}

// An editor's rounds, a dialog each: fill gives it what the last round typed, send takes what was typed
// and sends its request; after a request that could not go, the dialog comes back.
template <class Dlg>
bool PscEditUntilSent(CPositionSummaryFrame* frame, bool create, const PsPositionSearch& positions,
                      const std::function<void(Dlg&)>& fill, const std::function<bool(const Dlg&)>& send)
{
    // A fresh dialog is built for each round, so typed values survive only if send stores them in
    // the caller's variables before it sends and fill reads them from there. Cancel ends the loop
    // with false. Mode, accounts and position search are set before fill, so fill can still change
    // them.
    for (;;) {
        Dlg dlg(frame);
        dlg.m_createMode = create;
        dlg.m_accounts = PscAccounts();
        dlg.m_positions = positions;
        fill(dlg);
        if (DoModalDialog(dlg) != IDOK) return false;
        if (send(dlg)) return true;
        PscTellNotSent(frame);
    }
}

} // namespace

bool CPositionSummaryView::EditOpeningPosition(bool create)
{
    // For an adjustment this test also guarantees the selected row and its position, which are
    // read below without another check.
    if (create ? !CanCreateOpening() : !CanAdjustOpening()) return false;
    // A new position starts with empty texts, zeros and the name for 'E'. These locals carry the
    // values from round to round, and as copies they don't depend on the row while the dialog is
    // open.
    QString acct, sym, instrument = CAdjOpgPosDlg::InstrumentName('E');
    qint32 position = 0;
    double price = 0;
    if (!create) {
        const CPositionItemEx& p = *SelectedRow()->m_position;
        acct = p.m_Acct;
        sym = p.m_Sym;
        instrument = CAdjOpgPosDlg::InstrumentName(p.m_Instrument);
        position = p.m_OpeningPosition;
        price = p.m_ClosePrice;
    }
    const auto fill = [&](CAdjOpgPosDlg& dlg) {
        std::tie(dlg.m_account, dlg.m_symbol, dlg.m_instrument, dlg.m_position, dlg.m_price) =
            std::tie(acct, sym, instrument, position, price);
    };
    const auto send = [&](const CAdjOpgPosDlg& dlg) {
        // Stored before the request is built, so that a failed send brings the dialog back with
        // what was typed. The tuples hold references, so this assigns to the locals themselves.
        std::tie(acct, sym, instrument, position, price) =
            std::tie(dlg.m_account, dlg.m_symbol, dlg.m_instrument, dlg.m_position, dlg.m_price);
        COpeningPositionMaintRqstMsg request;
        request.m_Acct = acct;
        request.m_Sym = sym;
        // The dialog works with the instrument's name, the request with its letter, so the name is
        // turned back here.
        request.m_Instrument = CAdjOpgPosDlg::InstrumentLetter(instrument);
        request.m_Position = position;
        request.m_ClosePrice = price;
        return PscSend(request, m_frame);
    };
    return PscEditUntilSent<CAdjOpgPosDlg>(m_frame, create, PositionSearch(), fill, send);
}

PsPositionSearch CPositionSummaryView::PositionSearch() const
{
    // The function holds this view's pointer, so the view has to live as long as a dialog that
    // uses it.
    return [this](const std::function<bool(const CPositionItemEx&)>& test) { return AnyPosition(test); };
}

bool CPositionSummaryView::EditLocate(bool create)
{
    if (create ? !CanCreateLocate() : !CanAdjustLocate()) return false;
    QString acct, sym, broker;
    qint32 located = 0;
    // Not shown in the dialog, so it isn't part of the tuples in fill and send. On an adjustment
    // it is the row's own letter.
    char instrument = 'E';
    if (!create) {
        const CPositionItemEx& p = *SelectedRow()->m_position;
        acct = p.m_Acct;
        sym = p.m_Sym;
        located = p.m_Locate;
        broker = p.m_LocateBroker;
        instrument = p.m_Instrument;
    }
    const auto fill = [&](CAddEditConversionDlg& dlg) {
        std::tie(dlg.m_account, dlg.m_symbol, dlg.m_located, dlg.m_broker) = std::tie(acct, sym, located, broker);
    };
    const auto send = [&](const CAddEditConversionDlg& dlg) {
        std::tie(acct, sym, located, broker) = std::tie(dlg.m_account, dlg.m_symbol, dlg.m_located, dlg.m_broker);
        CBulletMaintRqstMsg request;
        request.m_Acct = acct;
        request.m_Sym = sym;
        request.m_Locate = located;
        request.m_LocateBroker = broker;
        request.m_Instrument = instrument;
        // The account typed decides the instrument of a new entry, looked up again on each send
        // because the account may have changed between rounds. An unknown account leaves 'E'.
        if (create) {
            const auto it = GlobalCache().m_accounts.find(QStringView(acct));
            if (it != GlobalCache().m_accounts.end() && it->second) request.m_Instrument = it->second->m_Instrument;
        }
        return PscSend(request, m_frame);
    };
    return PscEditUntilSent<CAddEditConversionDlg>(m_frame, create, PositionSearch(), fill, send);
}

// Moves the whole opening position of each qualifying row into a conversion. An opening 500 sends
// a conversion of 500 and then an opening position of 0, with close price and mark to market
// carried over unchanged.
int CPositionSummaryView::ConvertSelected()
{
    if (!CanConvert()) return 0;
    int sent = 0;
    for (int i : SelectedIndexes()) {
        const CPositionRow* row = RowAt(i);
        if (!PscActive(row) || row->m_position->m_OpeningPosition <= 0) continue;
        const CPositionItemEx& p = *row->m_position;
        CConversionMaintRqstMsg conversion;
        conversion.m_Acct = p.m_Acct;
        conversion.m_Sym = p.m_Sym;
        conversion.m_Instrument = p.m_Instrument;
        conversion.m_Conversion = p.m_OpeningPosition;
        COpeningPositionMaintRqstMsg opening;
        opening.m_Acct = p.m_Acct;
        opening.m_Sym = p.m_Sym;
        opening.m_Instrument = p.m_Instrument;
        opening.m_Position = 0;
        opening.m_ClosePrice = p.m_ClosePrice;
        opening.m_MarkToMkt = p.m_MarkToMkt;
        // The order counts: the opening position is set to 0 only after its conversion has been
        // sent. The first failure is reported once and ends the run, and the result counts the
        // rows whose two requests both went.
        if (!PscSend(conversion, m_frame) || !PscSend(opening, m_frame)) {
            PscTellNotSent(m_frame);
            break;
        }
        ++sent;
    }
    return sent;
}

// ------------------------------------------------------------------------------ allocation

void CPositionSummaryView::AllocateSelected()
{
    // Collects the trades behind the selected positions and opens the allocation dialog on them.
    // Rows are first reduced to symbol and account sets, so duplicates fall together and one pass
    // over each trade map is enough.
    if (!CanAllocate()) return;
    // Per instrument, the accounts of each symbol selected.
    QHash<QString, QSet<QString>> equities, options;
    for (int i : SelectedIndexes()) {
        const CPositionRow* row = RowAt(i);
        if (!PscActive(row)) continue;
        const CPositionItemEx& p = *row->m_position;
        // Rows of other instruments are left out without a message, unless nothing else was
        // selected.
        if (p.m_Instrument == 'E') equities[p.m_Sym].insert(p.m_Acct);
        else if (p.m_Instrument == 'O') options[p.m_Sym].insert(p.m_Acct);
    }
    const QString caption = LoadResString(IdsPscCaption);
    if (equities.isEmpty() && options.isEmpty()) {
        ShowMessageBox(m_frame, LoadResString(IdsPscNoAllocPositions), caption, MB_OK | MB_ICONINFORMATION);
        return;
    }
    std::vector<CTradeUpdateItem*> trades;
    for (const auto& [instrument, symbols] : {std::pair{'E', &equities}, std::pair{'O', &options}}) {
        // A trade map is fetched only when a symbol of its instrument was selected.
        const CBaseCache::CTradeMap* map = symbols->isEmpty() ? nullptr : GlobalCache().GetTradeMap(instrument);
        if (!map) continue;
        for (const auto& [id, trade] : *map) {
            if (!trade || trade->m_Qty <= 0) continue;
            const auto accounts = symbols->constFind(trade->m_Sym);
            // Symbol and account must match as a pair: with AAA selected in A1 and BBB in A2, an
            // AAA trade of A2 isn't taken. The list holds plain pointers to trades the cache owns,
            // so they must stay alive while the dialog runs.
            if (accounts != symbols->constEnd() && accounts->contains(trade->m_Acct)) trades.push_back(trade.get());
        }
    }
    if (trades.empty()) {
        ShowMessageBox(m_frame, LoadResString(IdsPscNoAllocQty), caption, MB_OK | MB_ICONINFORMATION);
        return;
    }
    // Equity trades were added before option trades, so the list is put into record id order: 7
    // and 9 from one map and 8 from the other become 7, 8, 9.
    std::sort(trades.begin(), trades.end(), [](const CTradeUpdateItem* a, const CTradeUpdateItem* b) {
        return a->m_RecordId < b->m_RecordId;
    });
    CNewAllocationDlg dlg(nullptr);
    dlg.SetOwnerFrame(m_frame);
    dlg.SetTrades(trades);
    DoModalDialog(dlg);
    // The dialog's switches are written with the window's settings.
    if (m_frame) {
        m_frame->WriteSettings(false);
        m_frame->WriteSettings(true);
    }
}

// -------------------------------------------------------------------------------- exercise

namespace {

// The first destination of the trader's lists for the instrument that a trade may name.
QString PscFirstDestination(char instrument)
{
    // Used when no default destination is set. The first match in list order wins, and an empty
    // text comes back when none fits.
    for (const auto& dest : GlobalCache().m_destProperties)
        if (dest && dest->m_Instrument == instrument && dest->m_Dest != u"*" && dest->m_Type != 'A' && dest->m_Selected)
            return dest->m_Dest;
    return {};
}

} // namespace

// Needs a long option position, since a net of 0 or less leaves nothing to exercise, and a quote,
// which ExerciseOption reads for strike, maturity and underlying. PscActive stands before the
// tests that read the row.
bool CPositionSummaryView::CanExercise() const
{
    const CPositionRow* row = SelectedRow();
    return StationRights().CanExerciseOptions() && PscActive(row) && m_mode == ModePositions && row->m_position->m_Instrument == 'O' && row->m_quote &&
           NetPosition(*row->m_position) > 0;
}

// An exercise is entered as two trades: the option is sold to close and the underlying is traded
// at the strike. The dialog asks for the number of contracts and returns after a request that
// could not go; true means both requests were sent.
bool CPositionSummaryView::ExerciseOption()
{
    if (!CanExercise()) return false;
    // What the trades need of the row, taken before the dialog (the row may go meanwhile).
    const CPositionRow* row = SelectedRow();
    const CPositionItemEx& p = *row->m_position;
    const CQuoteInfo& q = *row->m_quote;
    const QString acct = p.m_Acct, sym = p.m_Sym, underlying = q.m_Underlying, maturity = q.m_Maturity;
    const double strike = q.m_StrikePrice;
    const char putCall = char(q.m_PutCall);
    // A record without a positive contract size counts as 100 shares per contract.
    const qint32 perContract = q.SharesPerContract() > 0 ? q.SharesPerContract() : 100;
    QString optionDest = DefaultDestination(&q);
    if (optionDest.isEmpty()) optionDest = PscFirstDestination('O');
    QString stockDest = DefaultDestination(GlobalCache().FindQuoteInfoByKey(underlying));
    if (stockDest.isEmpty()) stockDest = PscFirstDestination('E');
    const CSettingsStore* store = PscStore();
    const char cover = store && IsCoveredSetting(store->m_OoeCovered) ? 'C' : 'U';
    // The dialog starts with the full net position. most keeps that figure as the limit, while
    // contracts takes what was typed and is offered again in the next round.
    qint32 contracts = NetPosition(p);
    const qint32 most = contracts;
    for (;;) {
        CPsExerciseDlg dlg(m_frame);
        dlg.m_contracts = contracts;
        dlg.m_max = most;
        if (DoModalDialog(dlg) != IDOK) return false;
        contracts = dlg.m_contracts;
        CWindowManager* manager = CWindowManager::Get();
        // Taken anew in each round, after the dialog closes, so a repeated attempt carries its own
        // time. Both trades share it.
        const QString now = FormatDateTimeYmdHms(manager ? manager->ServerTime() : 0);
        // Fills what the two trades have in common; symbol, side, quantity and destination follow
        // separately. The flag is added with |= so that bits already in m_Flags are kept.
        auto trade = [&](CTradeMaintRqstMsg& t, char instrument) {
            t.m_Instrument = instrument;
            t.m_Action = 'A';
            t.m_Acct = acct;
            t.m_PriceType = PriceTypes::Lmt;
            t.m_Tif = 'D';
            t.m_TifSeconds = GetTifDurationSeconds(u'D');
            t.m_OrderTime = now;
            t.m_TradeTime = now;
            t.m_Flags |= 0x1000;
            t.m_Clear = false;
            t.m_EcnFee = false;
            t.m_Source = 'H';
        };
        CTradeMaintRqstMsg option;
        trade(option, 'O');
        option.m_Sym = sym;
        option.m_Side = 'S';
        option.m_Qty = contracts;
        option.m_Underlying = underlying;
        option.m_Maturity = maturity;
        option.m_StrikePrice = strike;
        option.m_PutCall = putCall;
        option.m_OpenClose = 'C';
        option.m_CoverUncover = cover;
        option.m_Dest = optionDest;
        CTradeMaintRqstMsg stock;
        trade(stock, 'E');
        stock.m_Sym = underlying;
        // Exercising a call buys the underlying and exercising a put sells it. Three calls with
        // strike 50 and 100 shares each give an option sale of 3 and a stock purchase of 300 at
        // 50.
        stock.m_Side = putCall == 'C' ? 'B' : 'S';
        stock.m_Qty = contracts * perContract;
        stock.m_ExecPrice = strike;
        stock.m_LmtPrice = strike;
        stock.m_Dest = stockDest;
        // The stock request goes out only after the option request was sent.
        if (PscSend(option, m_frame, true) && PscSend(stock, m_frame, true)) return true;
        PscTellNotSent(m_frame);
    }
}
