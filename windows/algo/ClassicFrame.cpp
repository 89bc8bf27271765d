/*
 * Hosts two grids, one of staged rows and one of orders, routes server messages to them and keeps
 * their settings in the desktop ini file. Creation builds the panes, then places the window, then
 * loads the settings into the views. The row rules work on the panes' common base, so both grids
 * share them: destination, strategy and the row's link to an order decide which cells can be
 * edited. That link points into the order cache and is dropped when the cache resets. Saving
 * writes the same keys that loading reads, on a state save or on close.
 */
#include "windows/algo/ClassicFrame.h"

#include <QDateTime>
#include <QLocale>
#include <QMainWindow>

#include "app/frames/ModalDialog.h"
#include "app/frames/AccountRegistration.h"
#include "app/frames/WindowManager.h"
#include "controls/GridPanes.h"
#include "controls/SwSettingsSheet.h"
#include "app/settings/SettingsStore.h"
#include "core/cache/BaseCache.h"
#include "core/global/HotKeyRow.h"
#include "core/global/HotKeyTable.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/OrderRecordOps.h"
#include "core/global/SettingsFiles.h"
#include "core/global/SharedObjects.h"
#include "core/global/StationRights.h"
#include "platform/IniFile.h"
#include "platform/KeyState.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platform/VirtualKeys.h"
#include "platformgui/Menu.h"
#include "platformgui/Splitter.h"
#include "platformgui/Static.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/framework/MsgTypes.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/session/SessionMsgs.h"
#include "windows/algo/ClassicEditDlg.h"
#include "windows/algo/ClassicIds.h"
#include "windows/algo/ClassicImportIds.h"
#include "windows/algo/ClassicSettingsPages.h"
#include "windows/algo/ClassicOrderView.h"
#include "windows/algo/ClassicRules.h"
#include "windows/algo/ClassicStageView.h"

using namespace ClassicIds;

const QString CAoeFrame::Section = QStringLiteral("Aoe-0");

namespace {

constexpr int kAoeStagePaneId = 0xE900;
constexpr int kAoeOrderPaneId = 0xE900 + 1;
// Text colours of the cells: the light grey marks one that can be edited, or any parameter of an
// order with nothing left; the dark grey marks one that is locked. All three channels are equal,
// so the byte order of COLORREF makes no difference.
constexpr COLORREF kAoeActive = 0xE6E6E6;
constexpr COLORREF kAoeInactive = 0x606060;

QString AoeFile()
{
    return SettingsFiles().m_desktopFile;
}

// The result is cut to its first 254 characters, so a longer saved path or text comes back
// shortened.
QString ReadText(const char* key, const QString& def)
{
    return Ini::ReadString(CAoeFrame::Section, QString::fromLatin1(key), def, AoeFile()).left(254);
}

int ReadNumber(const char* key, int def)
{
    return Ini::ReadInt(CAoeFrame::Section, QString::fromLatin1(key), def, AoeFile());
}

// A row without a tag or an order counts as open, which keeps a staged row editable. With an order
// the leaves quantity decides: 100 left is open, 0 is closed.
bool LeavesOpen(const CAoeRowTag* tag)
{
    return !tag || !tag->order || tag->order->m_LvsQty > 0;
}

} // namespace

CAoeFrame::CAoeFrame() : CMenuSplitterFrame(WindowType, 0, IdrAoeMenu)
{
    m_strSection = Section;
    MapCommands();
    // The stage commands' status-line texts (the window has no status bar: the main window's shows them).
    SetMenuPrompts({IdcAoeSend, IdcAoeDeleteSelected, IdcAoeDeleteAll, IdcAoeClearAll, IdcAoeSelectAll, IdcAoeCreate});
}

CAoeFrame::~CAoeFrame() = default;

// Returns -1 when the base window or the panes can't be created. The views must exist before
// LoadSettings runs, as it returns at once without them and would leave the grids without columns.
int CAoeFrame::OnCreate()
{
    m_strSection = Section;
    if (CBaseFrame::OnCreate() == -1) return -1;
    // One window, one section: a "ControlBars" without its menu field leaves the menu bar off.
    ReadSplitterBars(Section, Section, AoeFile(), false);
    m_stage = new CAoeStagedView(*this);
    m_orders = new CAoeOrderView(*this);
    // SliceSize belongs to the stage view and StageSize to the order view, as in SavePlacement;
    // mixing them up would swap the saved heights. The last argument equals the second number of
    // the fallback text, 300 or 200.
    if (!CreatePanes(
            {{m_stage, kAoeStagePaneId, SavedPaneHeight(ReadText("SliceSize", QStringLiteral("250 300")), 300)},
             {m_orders, kAoeOrderPaneId, SavedPaneHeight(ReadText("StageSize", QStringLiteral("250 200")), 200)}}))
        return -1;

    // The four numbers are left, top, right and bottom. For example 50, 50, 670, 630 gives a
    // window of 620 by 580 at (50, 50), the same as the fallback, which is used when the numbers
    // can't be read or the width or height would not be above zero.
    int pos[4] = {};
    if (ReadWindowPosNumbers(AoeFile(), pos) && pos[2] > pos[0] && pos[3] > pos[1]) {
        const QPoint at(pos[0], pos[1]);
        PlaceWindowAt(QSize(pos[2] - pos[0], pos[3] - pos[1]), &at);
    } else {
        const QPoint at(50, 50);
        PlaceWindowAt(QSize(620, 580), &at);
    }
    Splitter()->RecalcLayout();
    LoadSettings();
    return 0;
}

void CAoeFrame::InitFrame()
{
    UpdateTitle();
    if (Splitter()) Splitter()->RecalcLayout();
    SetActiveView(m_stage);
}

void CAoeFrame::UpdateTitle()
{
    SetFrameTitle(StationRights().m_cmdInfo.m_strPid);
}

// ---------------------------------------------------------------------------- settings

void CAoeFrame::WriteKey(const QString& key, const QString& value) const
{
    Ini::WriteString(Section, key, value, AoeFile());
}

// Fills the views' settings from the ini section; a key that is absent takes the default given
// beside its name. SaveSettings must use the same key names.
void CAoeFrame::LoadSettings()
{
    if (!m_stage || !m_orders) return;
    // The window flags are read only while a window is being restored; otherwise they keep the
    // values they already have.
    if (m_bRestoring) {
        m_bTabStop = ReadNumber("Tabstop", 0) != 0;
        m_bTopmost = ReadNumber("Topmost", 0) != 0;
        ApplyTopmost();
        m_bSnapParent = ReadNumber("SnapParent", 0) != 0;
        m_nSnapGroup = ReadNumber("SnapGroup", 0);
        m_nSnapSide = ReadNumber("SnapSide", 0);
    }
    // A reference, so the assignments below change the stage view's own settings and need no copy
    // back.
    CAoeStagedView::Settings& s = m_stage->m_settings;
    s.slices = ReadNumber("Slices", 0) != 0;
    // The quantity check is on unless the file turns it off, unlike the switches around it.
    s.verifyQty = ReadNumber("VerifyQty", 1) != 0;
    s.saveStage = ReadNumber("SaveStage", 0) != 0;
    s.templatePath = ReadText("Template", {});
    s.splitType = ReadNumber("SplitType", 0);
    // With neither key saved, both open and closed orders are shown.
    m_orders->SetFilter(ReadNumber("Open", 1) != 0, ReadNumber("Closed", 1) != 0);
    CAoeOrderDefaults& d = s.defaults;
    // Each table entry pairs an ini key with a pointer to a text member. SaveSettings walks the
    // same table, so an entry added there is both loaded and saved.
    for (const CAoeOrderDefaults::Key& key : CAoeOrderDefaults::TextKeys())
        d.*key.value = ReadText(key.name, {});
    d.dest = d.dest.toUpper();
    // Checked after the loop and not given as a default to ReadText, so that a key saved with an
    // empty value also ends up with a usable price and aggression.
    if (d.price.isEmpty()) d.price = QStringLiteral("MKT");
    if (d.aggression.isEmpty()) d.aggression = CStagedOrder::AggressionCode(5);
    d.start = CStagedOrder::ReadTimeText(ReadText("DefStart", QStringLiteral("000000")));
    d.end = CStagedOrder::ReadTimeText(ReadText("DefEnd", QStringLiteral("000000")));
    s.extraFields = ReadNumber("StrUser", 0) != 0;
    s.importFile = ReadText("ImpFile", {});
    const QString file = AoeFile();
    // The stage view's columns are under SliceCols and SliceWidths, the order view's under
    // StageCols and StageWidths. SaveSettings keeps the same pairing.
    m_stage->BuildColumns(GridPane::ReadColumns(Section, QStringLiteral("SliceCols"), QStringLiteral("SliceWidths"),
                                                file, CAoePane::DefaultWidths(m_stage->Table())));
    m_orders->BuildColumns(GridPane::ReadColumns(Section, QStringLiteral("StageCols"), QStringLiteral("StageWidths"),
                                                 file, CAoePane::DefaultWidths(m_orders->Table())));
    m_stage->LoadStagedFile();
    m_stage->Grid().Repaint();
    m_orders->Grid().Repaint();
}

// Writes back the keys that LoadSettings reads, with switches as 1 or 0, and then the staged rows.
// Without both views it writes nothing, so saved values are not replaced by blanks.
void CAoeFrame::SaveSettings()
{
    if (!m_stage || !m_orders) return;
    WriteBarsAndPlacement(Section, AoeFile());
    auto writeInt = [&](const char* key, int value) { WriteKey(QString::fromLatin1(key), QString::number(value)); };
    const CAoeStagedView::Settings& s = m_stage->m_settings;
    writeInt("Tabstop", m_bTabStop ? 1 : 0);
    writeInt("Topmost", m_bTopmost ? 1 : 0);
    writeInt("Slices", s.slices ? 1 : 0);
    writeInt("VerifyQty", s.verifyQty ? 1 : 0);
    writeInt("SaveStage", s.saveStage ? 1 : 0);
    writeInt("Open", m_orders->ShowOpen() ? 1 : 0);
    writeInt("Closed", m_orders->ShowClosed() ? 1 : 0);
    writeInt("SnapParent", m_bSnapParent ? 1 : 0);
    writeInt("SnapGroup", m_nSnapGroup);
    writeInt("SnapSide", m_nSnapSide);
    writeInt("SplitType", s.splitType);
    WriteKey(QStringLiteral("Template"), s.templatePath);
    for (const CAoeOrderDefaults::Key& key : CAoeOrderDefaults::TextKeys())
        WriteKey(QString::fromLatin1(key.name), s.defaults.*key.value);
    // Keeps only the local time of day, so the date is dropped: 09:30 on any day becomes "093000".
    // Zero means no time and becomes "000000", the default LoadSettings uses for a missing key.
    auto hms = [](qint64 t) {
        return t ? QDateTime::fromSecsSinceEpoch(t).toString(QStringLiteral("HHmmss")) : QStringLiteral("000000");
    };
    WriteKey(QStringLiteral("DefStart"), hms(s.defaults.start));
    WriteKey(QStringLiteral("DefEnd"), hms(s.defaults.end));
    writeInt("StrUser", s.extraFields ? 1 : 0);
    WriteKey(QStringLiteral("ImpFile"), s.importFile);
    const QString file = AoeFile();
    GridPane::WriteColumns(Section, QStringLiteral("SliceCols"), QStringLiteral("SliceWidths"), file,
                           m_stage->GetColumns());
    GridPane::WriteColumns(Section, QStringLiteral("StageCols"), QStringLiteral("StageWidths"), file,
                           m_orders->GetColumns());
    m_stage->SaveStagedFile();
}

void CAoeFrame::SavePlacement()
{
    const QString pos = WindowPosText();
    // An empty position text leaves the last saved position in the file.
    if (!pos.isEmpty()) WriteKey(QStringLiteral("WindowPos"), pos);
    if (m_stage) WriteKey(QStringLiteral("SliceSize"), PaneSizeText(*m_stage));
    if (m_orders) WriteKey(QStringLiteral("StageSize"), PaneSizeText(*m_orders));
}

// ------------------------------------------------------------------------ server traffic

void CAoeFrame::RegisterOrderUpdates(bool registering)
{
    // These are the two message types that OnServerMessage handles; a type added there must be
    // registered here too. Passing false undoes the registration, as OnClose does.
    RegisterForAccounts(*this, {int(MsgTypes::OrderUpdateMsg), int(MsgTypes::OrderIdMsg)}, registering);
}

// Blank symbols are dropped and the others trimmed, so {" B ", "", "A"} is requested as A, B. When
// nothing remains no request is made. Sorting gives a fixed order, which a QSet does not have.
void CAoeFrame::SubscribeQuotes(bool subscribing, const QSet<QString>& symbols)
{
    QStringList list;
    for (const QString& s : symbols)
        if (!s.trimmed().isEmpty()) list << s.trimmed();
    if (list.isEmpty()) return;
    list.sort();
    RequestQuotes(list, subscribing, QStringLiteral("*"), [](CQuoteRqstMsg& request) {
        request.m_FundamentalData = 1;
        // The settings store can be null; the field is then left as the request was built.
        if (const CSettingsStore* store = OrderEntryWindowOps().GetSettingsStore(); store && store->m_UseClosePrice)
            request.m_SpecialInst = 1;
    });
}

// The item arrives untyped, so the casts rest on the type test alone: both message types must come
// with a COrderUpdateItem.
void CAoeFrame::OnServerMessage(CBaseMsg& msg, void* item)
{
    if (!m_orders || !m_stage) return;
    if (msg.GetType() == MsgTypes::OrderUpdateMsg)
        m_orders->OnOrderUpdate(static_cast<COrderUpdateMsg&>(msg), static_cast<COrderUpdateItem*>(item));
    else if (msg.GetType() == MsgTypes::OrderIdMsg)
        m_orders->OnOrderId(static_cast<COrderUpdateItem*>(item));
}

// Replies to order messages go to the stage view, while order updates go to the order view. The
// dynamic cast ignores a message whose type number matches but whose class does not.
void CAoeFrame::OnRequestReply(CBaseMsg& msg)
{
    if (!m_stage || msg.GetType() != MsgTypes::OrderMsg) return;
    if (auto* order = dynamic_cast<COrderMsg*>(&msg)) m_stage->OnOrderReply(*order);
}

void CAoeFrame::OnOrderSettingsChanged(int, const QString&)
{
    if (m_stage) m_stage->RefreshDestinationLists();
    if (m_orders) m_orders->Reload();
}

void CAoeFrame::OnOrderListLoaded(char instrument)
{
    // Only lists marked 'E' concern this window. OnOrderListReset and RealDest use the same
    // letter.
    if (instrument == 'E' && m_orders) m_orders->Reload();
}

void CAoeFrame::OnStartupComplete()
{
    if (m_orders) m_orders->Reload();
}

void CAoeFrame::OnAccountListComplete()
{
    DetachOrders();
}

void CAoeFrame::OnOrderListReset(char instrument)
{
    if (instrument == 'E') DetachOrders();
}

// The cache rebuilds its order records: no row keeps a link to one.
void CAoeFrame::DetachOrders()
{
    // The casts give both views one type, which the braced list needs. Rows count from 1. The tag
    // itself stays and only its order link is cleared; the row rules then take the row as unsent
    // and open, until it is linked again.
    for (CAoePane* pane : {static_cast<CAoePane*>(m_stage), static_cast<CAoePane*>(m_orders)})
        if (pane)
            for (int row = 1; row <= pane->RowCount(); ++row)
                if (CAoeRowTag* tag = pane->Tag(row)) tag->order = nullptr;
}

// ---------------------------------------------------------------------------- row rules

QString CAoeFrame::RealDest(const QString& dest)
{
    // An empty destination gives an empty result without a lookup.
    return dest.isEmpty() ? QString() : OrderRecordOps::GetRealDest(dest, 'E');
}

// The strategies on offer depend on the destination. If the row's strategy is not in the new list
// it is blanked, so a change of destination can't leave one that does not belong to it. The later
// rules read this cell, so this has to come first.
void CAoeFrame::FillStrategyList(int row, CAoePane& pane)
{
    const QStringList& list = ClassicRules::StrategyList(RealDest(pane.Text(row, QStringLiteral("Destination"))));
    pane.SetOptions(row, QStringLiteral("Strategy"), list);
    if (!list.contains(pane.Text(row, QStringLiteral("Strategy")))) pane.SetText(row, QStringLiteral("Strategy"), {});
}

// Works the row out afresh on each call: general cells first, then all parameter cells locked,
// then only those unlocked that the strategy's rule names. Without the full lock, cells opened for
// an earlier strategy would stay open.
void CAoeFrame::ApplyStrategyCells(int row, CAoePane& pane)
{
    CGridCtrl& grid = pane.Grid();
    if (row < 1 || row >= grid.GetRowCount()) return;
    const CAoeRowTag* tag = pane.Tag(row);
    // Sent means the row is linked to an order. Destination, account, received time and time in
    // force are then fixed, while the price can still change.
    const bool sent = tag && tag->order;
    const bool stage = pane.IsStage();
    const QString real = RealDest(pane.Text(row, QStringLiteral("Destination")));
    const QString strategy = pane.Text(row, QStringLiteral("Strategy"));
    pane.SetEditable(row, QStringLiteral("Price"), true);
    for (const char* name : {"Destination", "Account", "Rcvd Time", "Tif"})
        pane.SetEditable(row, QString::fromLatin1(name), !sent);
    // The locate fields need all three: an unsent row, a side whose text contains the short-sale
    // word, and the station's right to use them.
    const bool locate = !sent && pane.Text(row, QStringLiteral("Side")).contains(LoadResString(IDS_SIDE_SHORT)) &&
                        StationRights().CanUseLocateFields();
    pane.SetEditable(row, QStringLiteral("Locate Brkr"), locate);
    // These columns are handled for the stage view only.
    if (stage) {
        pane.SetEditable(row, QStringLiteral("Locate Qty"), locate);
        pane.SetEditable(row, QStringLiteral("Locate time"), locate);
        pane.SetEditable(row, QStringLiteral("Price Type"), !sent);
    }
    // A negative index means the grid has no such column, so the parameter is skipped.
    for (const int id : pane.ParameterIds())
        if (const int col = pane.GetColumnIndex(id); col >= 0) grid.SetItemReadOnly(row, col, true);
    // An order with nothing left is locked completely, including the cells opened above, yet its
    // parameters are drawn in the active colour. The early return matters: the code below would
    // unlock cells again.
    if (!LeavesOpen(tag)) {
        QStringList locked = {QStringLiteral("Strategy"), QStringLiteral("Qty"), QStringLiteral("Price"),
                              QStringLiteral("Locate Brkr")};
        if (stage)
            locked << QStringLiteral("Locate Qty") << QStringLiteral("Locate time") << QStringLiteral("Price Type");
        for (const QString& column : locked)
            pane.SetEditable(row, column, false);
        for (const int id : pane.ColourIds())
            if (const int col = pane.GetColumnIndex(id); col >= 0) grid.SetItemFgColour(row, col, kAoeActive);
        grid.RedrawRow(row);
        return;
    }
    pane.SetEditable(row, QStringLiteral("Strategy"), true);
    pane.SetEditable(row, QStringLiteral("Qty"), true);
    pane.SetOptions(row, QStringLiteral("Aggression"), ClassicColumns::AggressionTexts());
    const ClassicRules::CStrategyCells& rule = ClassicRules::StrategyCells(real, strategy);
    for (const ClassicRules::CParamCell& cell : rule.cells) {
        // Some parameters can be set only on a new order; for a sent one they stay locked by the
        // loop above.
        if (cell.newOnly && sent) continue;
        pane.SetEditable(row, cell.column, true);
        if (cell.choices == ClassicRules::Choices::None) continue;
        QStringList texts;
        // The rule holds codes but the cell shows texts. Peg codes go through PegCode and PegText,
        // and any other kind of choice is turned into a risk text, so a new kind needs its own
        // branch here.
        for (const QString& code : ClassicRules::ChoiceCodes(cell.choices))
            texts << (cell.choices == ClassicRules::Choices::Peg
                          ? ClassicColumns::PegText(ClassicColumns::PegCode(code))
                          : ClassicColumns::RiskText(code));
        pane.SetOptions(row, cell.column, texts);
    }
    // Some strategies prescribe the risk factor; it replaces whatever the cell held.
    if (!rule.forcedRiskFactor.isEmpty())
        pane.SetText(row, QStringLiteral("Risk Factor"), ClassicColumns::RiskText(rule.forcedRiskFactor));
    // Has to follow the unlocking above, as the colour is taken from each cell's read-only state.
    // In a grid that can't be edited at all, the cells get the inactive colour.
    for (const int id : pane.ColourIds())
        if (const int col = pane.GetColumnIndex(id); col >= 0)
            grid.SetItemFgColour(row, col,
                                 grid.IsEditable() && !grid.IsItemReadOnly(row, col) ? kAoeActive : kAoeInactive);
    grid.RedrawRow(row);
}

// Settles which of %/Slice and Duration can be edited, from the text of both, whether the strategy
// uses them and whether they are editable now. It reads what ApplyStrategyCells has just set and
// so must run after it.
void CAoeFrame::ApplySliceDurationLock(int row, CAoePane& pane)
{
    const QString slice = QStringLiteral("%/Slice"), duration = QStringLiteral("Duration");
    CGridCtrl& grid = pane.Grid();
    // The checks on column and row let this be called for a column the grid does not have.
    auto colour = [&](const QString& column, bool active) {
        if (const int col = pane.Col(column); col >= 0 && row >= 1 && row < grid.GetRowCount())
            grid.SetItemFgColour(row, col, active ? kAoeActive : kAoeInactive);
    };
    // For an order with nothing left, Start and End are locked along with the two cells, in the
    // same active colour as its other parameters.
    if (!LeavesOpen(pane.Tag(row))) {
        for (const QString& column : {slice, duration, QStringLiteral("Start"), QStringLiteral("End")}) {
            pane.SetEditable(row, column, false);
            colour(column, true);
        }
        return;
    }
    // Applicable: the strategy's rule names the column.
    const QStringList applicable = ClassicRules::EditableParameters(
        RealDest(pane.Text(row, QStringLiteral("Destination"))), pane.Text(row, QStringLiteral("Strategy")),
        pane.Tag(row) && pane.Tag(row)->order);
    const ClassicRules::CSliceDuration lock = ClassicRules::SliceDurationLock(
        pane.Text(row, slice), applicable.contains(slice), pane.Editable(row, slice), pane.Text(row, duration),
        applicable.contains(duration), pane.Editable(row, duration));
    pane.SetEditable(row, slice, lock.sliceEditable);
    pane.SetEditable(row, duration, lock.durationEditable);
    colour(slice, lock.sliceEditable);
    colour(duration, lock.durationEditable);
}

// Whether Price Type applies depends on the text of the price. When it does not, the cell is
// emptied as well as locked, so no old type remains beside a price it does not fit.
void CAoeFrame::ApplyPriceTypeRule(int row, CAoePane& pane)
{
    // The character set uses the system's decimal point, so it is "(.0123456789)" or, where a
    // comma is used, "(,0123456789)".
    const QString numeric = QStringLiteral("(") + QLocale::system().decimalPoint() + QStringLiteral("0123456789)");
    if (ClassicRules::PriceTypeEditable(pane.Text(row, QStringLiteral("Price")), numeric)) {
        pane.SetEditable(row, QStringLiteral("Price Type"), true);
    } else {
        pane.SetText(row, QStringLiteral("Price Type"), {});
        pane.SetEditable(row, QStringLiteral("Price Type"), false);
    }
}

// The order matters: the first step may blank the strategy, the second sets the locks from it, the
// third refines them for two cells, and the last has the final say on Price Type.
void CAoeFrame::ApplyRowRules(int row, CAoePane& pane)
{
    FillStrategyList(row, pane);
    ApplyStrategyCells(row, pane);
    ApplySliceDurationLock(row, pane);
    if (pane.IsStage()) ApplyPriceTypeRule(row, pane);
}

// Returns 0 without opening a dialog when no template fits the strategy and destination, otherwise
// the dialog's result. Nothing is sent here: the caller has to act on SendResult.
int CAoeFrame::EditOrderRow(int row, CAoePane& pane, const CAoeRowTag* tag)
{
    const int templateId = CAoeEditOrderDlg::TemplateOf(pane.Text(row, QStringLiteral("Strategy")),
                                                        RealDest(pane.Text(row, QStringLiteral("Destination"))));
    if (!templateId) return 0;
    CAoeEditOrderDlg dlg(templateId, this);
    dlg.m_liveOrder = tag && tag->order;
    dlg.m_side = pane.Text(row, QStringLiteral("Side"));
    dlg.m_start = pane.Time(row, QStringLiteral("Start"));
    dlg.m_end = pane.Time(row, QStringLiteral("End"));
    for (const QString& column : CAoeEditOrderDlg::Columns())
        dlg.m_texts[column] = pane.Text(row, column);
    const int result = int(dlg.DoModal());
    // The dialog works on copies, so on any other result the row is left as it was.
    if (result != CAoeEditOrderDlg::SaveResult && result != CAoeEditOrderDlg::SendResult) return result;
    pane.SetTime(row, QStringLiteral("Start"), dlg.m_start);
    pane.SetTime(row, QStringLiteral("End"), dlg.m_end);
    // Start and End were already stored as times above; writing their texts too would put the
    // dialog's untouched copies over them.
    for (const QString& column : CAoeEditOrderDlg::Columns())
        if (column != QLatin1String("Start") && column != QLatin1String("End"))
            pane.SetText(row, column, dlg.m_texts.value(column));
    // The new texts can change which of %/Slice and Duration may be edited.
    ApplySliceDurationLock(row, pane);
    pane.UpdateTotals(); // the dialog may change the quantity
    return result;
}

// ------------------------------------------------------------------------------ commands

void CAoeFrame::ShowWindowPopup(QPoint global)
{
    using namespace ClassicImportIds;
    const CRightClickMenu menu{IdrAoeMenu,
                               IdcAoeExit,
                               false,
                               {IdsAoeMenuActions, IdsAoeMenuView, IdsAoeMenuSystem, IdsAoeMenuRestore, IdsAoeMenuMove,
                                IdsAoeMenuSize, IdsAoeMenuMinimize, IdsAoeMenuMaximize, IdsAoeMenuClose, IdsAoeMenuExit,
                                IdsAoeMenuExitAll}};
    TrackRightClickMenu(global, menu);
}

// The pages edit copies, which are taken over only on OK. That changes the views in memory; the
// file is written by SaveSettings.
void CAoeFrame::OnSettings()
{
    if (!m_stage || !m_orders) return;
    CSwSettingsSheet sheet(LoadResString(ClassicImportIds::IdsAoeSettingsCaption), this);
    CAoeGeneralPg general;
    CAoeDisplayPg display;
    CAoeStagedView::Settings& s = m_stage->m_settings;
    general.m_defaults = s.defaults;
    general.m_saveStage = s.saveStage;
    general.m_mleuGtc = s.mleuGtc;
    general.m_verifyQty = s.verifyQty;
    display.m_stage = m_stage->GetColumns();
    display.m_orders = m_orders->GetColumns();
    // Makes a function that turns a column id into its heading, the id being the index into the
    // table. The span is captured by value, so the function outlives this call, and an id out of
    // range gives an empty text.
    auto heading = [](std::span<const ClassicColumns::Def> table) {
        return [table](int id) {
            return id >= 0 && id < int(table.size()) ? LoadResString(table[size_t(id)].heading) : QString();
        };
    };
    display.m_stageHeading = heading(m_stage->Table());
    display.m_orderHeading = heading(m_orders->Table());
    sheet.AddPage(&general);
    sheet.AddPage(&display);
    if (DoModalSheet(sheet) != IDOK) return;
    s.defaults = general.m_defaults;
    s.saveStage = general.m_saveStage;
    s.mleuGtc = general.m_mleuGtc;
    s.verifyQty = general.m_verifyQty;
    // Only widths are applied, and only to columns the grid has now; the others are skipped.
    for (CAoePane* pane : {static_cast<CAoePane*>(m_stage), static_cast<CAoePane*>(m_orders)}) {
        const GridPane::Columns& set = pane == m_stage ? display.m_stage : display.m_orders;
        for (const CJuxColumn& c : set)
            if (const int col = pane->GetColumnIndex(c.m_nId); col >= 0) pane->Grid().SetColumnWidth(col, c.m_nWidth);
        pane->Grid().Repaint();
    }
}

void CAoeFrame::MapCommands()
{
    MapCommand(IdcAoeSettings, [this] { OnSettings(); });
    MapBarCommands(IdcAoeMenuBar, IdcAoeTitleBar);
    MapCommand(ID_SWITCH_TO_FOCUS_WINDOW, [this] {
        if (CWindowManager* manager = CWindowManager::Get()) manager->SwitchToFocusWindow(nullptr, this, QString());
    });
    // Posted rather than called, so the command handler returns before the window starts to close.
    MapCommand(IdcAoeExit, [this] { PostMessage(WM_CLOSE); });
}

void CAoeFrame::RunHotKey(UINT id)
{
    // An id without a row, or a row of another type, does nothing.
    const CHotKeyRow* row = GlobalHotKeyTable().FindRow(id);
    if (row && row->Type == CHotKeyRow::TypeSpecial) OrderEntryWindowOps().RunHotKeyAction(row->Action, this);
}

// The steps run in order, and the first to return true ends the message. Returning false for an
// editor key lets it be dispatched as usual. Ctrl+Tab is not held back and can still act as a
// window key.
bool CAoeFrame::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN) {
        const WPARAM key = pMsg->wParam;
        // The grids' editors take these keys; no hot key may.
        if (key == WPARAM(VK_RETURN) || key == WPARAM(VK_ESCAPE) || key == WPARAM(VK_SPACE) || key == WPARAM(VK_F2) ||
            (key == WPARAM(VK_TAB) && !Keys::IsKeyDown(VK_CONTROL)))
            return false;
    }
    if (TranslateRightButton(*pMsg)) return true;
    if (TranslateWindowKeys(pMsg)) return true;
    return CBaseFrame::PreTranslateMessage(pMsg);
}

// True for a pane itself or a static control directly inside it. Other child windows do not count,
// so a right click on them is not taken as one on the pane.
bool CAoeFrame::IsPaneArea(CWnd* target) const
{
    if (!target) return false;
    CWnd* panes[] = {m_stage, m_orders};
    for (CWnd* pane : panes)
        if (pane && (target == pane || (target->GetParent() == pane && dynamic_cast<CStatic*>(target)))) return true;
    return false;
}

bool CAoeFrame::TranslateRightButton(const MSG& msg)
{
    // The menu opens through the callback, at the point the tracker passes to it.
    return m_drag.TrackThenMenu(GetMainWindow(), msg, IsPaneArea(CWnd::FromHandle(msg.hwnd)), CDragClick{},
                                [this](QPoint at) { ShowWindowPopup(at); });
}

// ------------------------------------------------------------------------------- saving

void CAoeFrame::SaveState(int)
{
    SaveSettings();
}

// While a layout is being saved the close is ignored altogether. Otherwise settings are saved
// first, while the views still hold their columns and rows, and updates are unregistered before
// the base class closes the window.
void CAoeFrame::OnClose()
{
    if (m_bSavingForLayout) return;
    if (SavesDefaultsOnClose()) SaveSettings();
    RegisterOrderUpdates(false);
    CBaseFrame::OnClose();
}
