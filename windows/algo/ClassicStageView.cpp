/*
 * Holds the orders a trader prepares before sending, with the grid rows themselves as the data:
 * rows are filled from records, order messages, templates, import lines and drops, and are read
 * back into records for saving. Whoever adds a batch of rows sorts and totals once after the last
 * one and then, unless the rows came from the stage's own file or a column rebuild, saves through
 * Changed. SendRow builds an order message from a row's texts, has it checked and passes it to the
 * window manager; its callers delete the row when it was sent. Rows count from 1.
 */
#include "windows/algo/ClassicStageView.h"

#include <QDate>
#include <QDateTime>
#include <QDropEvent>
#include <QMimeData>
#include <QWidget>
#include <optional>

#include "app/frames/WindowManager.h"
#include "controls/GridCellDateTime.h"
#include "controls/StageDrag.h"
#include "core/cache/BaseCache.h"
#include "core/cache/DeskStageOrder.h"
#include "core/cache/QuoteInfo.h"
#include "core/global/AlgoBrokers.h"
#include "core/global/DisplayNames.h"
#include "core/global/DisplayTexts.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/SharedObjects.h"
#include "core/orders/OrderChecker.h"
#include "platform/ResFormat.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platform/WallClock.h"
#include "platformgui/FileDialog.h"
#include "platformgui/MessageBox.h"
#include "protocol/framework/ProtocolEnums.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/texts/DateTexts.h"
#include "protocol/texts/OrderTexts.h"
#include "windows/algo/ClassicCreateDlg.h"
#include "windows/algo/ClassicFrame.h"
#include "windows/algo/ClassicImportDlg.h"
#include "windows/algo/ClassicIds.h"

using namespace ClassicIds;
using ClassicColumns::Def;

const QString CAoeStagedView::StagedFile = QStringLiteral("$JuxAoe.dat");

namespace {

QString StageTodayYmd()
{
    return WallClock::Today().toString(QStringLiteral("yyyyMMdd"));
}

qint64 StageMidnight()
{
    return ParseTimeHms(QStringLiteral("000000"));
}

} // namespace

CAoeStagedView::CAoeStagedView(CAoeFrame& frame)
    : CAoePane(frame, IddAoeStageForm, IdcAoeStageGrid, IdrAoeStageMenu, IdcAoeStageBuy, IdcAoeStageSell,
               ClassicColumns::StageColumns())
{
    // Both commands work on checked rows, and CanRun ties them to HasCheckedRows.
    m_buttons[0] = IdcAoeDeleteSelected;
    m_buttons[1] = IdcAoeSend;
}

void CAoeStagedView::OnInitialUpdate()
{
    CAoePane::OnInitialUpdate();
    // Qt delivers drag events only to a widget that accepts drops. The viewport is the widget
    // whose events OnPaneEvent handles, so the flag goes there and not on the grid.
    if (QWidget* v = m_grid.GetViewport()) v->setAcceptDrops(true);
}

// ------------------------------------------------------------------------------- rows

int CAoeStagedView::AddRowFromRecord(const CStagedOrder& record, const CAoeTemplateTarget* target)
{
    // The record is copied only when there is a target to work in; the caller's record stays as it
    // was, and without a target no copy is made.
    std::optional<CStagedOrder> targeted;
    if (target) {
        targeted = record;
        targeted->SetText(CStagedOrder::SideText, target->side);
        targeted->SetText(CStagedOrder::Sym, target->sym);
        targeted->SetText(CStagedOrder::PriceText, target->price);
        targeted->SetText(CStagedOrder::Dest, target->dest);
        targeted->SetText(CStagedOrder::Strategy, target->strategy);
        // RowToRecord stores a row's percentage of a total; here that percentage is passed on
        // together with the target's own quantity.
        targeted->SetInt(CStagedOrder::Qty,
                         ClassicStaged::TemplateQty(target->qty, record.Double(CStagedOrder::QtyPct)));
    }
    const CStagedOrder& order = targeted ? *targeted : record;
    return AddRecordRow(order, [&](const Def& d, qint64& time) { return ClassicColumns::StagedCellText(order, d, time); });
}

// Fills a row like AddRowFromRecord but blanks numbers that nobody gave. For the eight numbers in
// the table the text of the defaults decides: an empty Display default leaves the cell empty, a
// typed "0" shows the record's value. The quantity is shown in any case, six other numbers start
// at "0", and the remaining flags and numbers stay blank.
int CAoeStagedView::AddNewRow(const CStagedOrder& order, const CAoeOrderDefaults& defaults)
{
    using S = CStagedOrder;
    // The numbers the defaults carry, shown only where the trader gave one.
    const std::pair<int, const QString*> given[] = {
        {S::Display, &defaults.display},          {S::Ratio, &defaults.ratio},
        {S::PctPerSlice, &defaults.slices},       {S::MinPctVolume, &defaults.minVol},
        {S::MaxPctVolume, &defaults.maxVol},      {S::Duration, &defaults.duration},
        {S::MarketStructure, &defaults.mktStruct}, {S::TargetPctVolume, &defaults.targetPctVol},
    };
    return AddRecordRow(order, [&](const Def& d, qint64& time) {
        // Called before the switch for each column because it also delivers the time, which the
        // time cells need even though the later branches look at the text alone.
        const QString text = ClassicColumns::StagedCellText(order, d, time);
        switch (d.tag) {
        case S::Qty: return text;
        case S::RefreshInterval:
        case S::PingInterval:
        case S::Premium:
        case S::CashComponent:
        case S::LocateQty:
        case S::MinQty: return QStringLiteral("0");
        default: break;
        }
        for (const auto& [tag, value] : given)
            if (tag == d.tag) return value->trimmed().isEmpty() ? QString() : text;
        switch (S::KindOf(d.tag)) {
        case S::Kind::Flag:
        case S::Kind::Int:
        case S::Kind::Long:
        case S::Kind::Double: return QString();
        default: return text;
        }
    });
}

// The path on which records become rows; its two callers differ in how a cell gets its text.
// Redrawing is held while the tag, the check box, the cells and the rules go in, and the row is
// then drawn once. Sorting, totals and saving are left to the caller, so that a file of many rows
// pays for them once.
int CAoeStagedView::AddRecordRow(const CStagedOrder& order,
                                 const std::function<QString(const Def&, qint64& time)>& cellText)
{
    const int row = InsertRow();
    m_grid.HoldCellRedraw(true);
    // RowToRecord puts the batch, the parent id and the two flags back into the record, and
    // SendRow puts them and the user into the order.
    CAoeRowTag& tag = EnsureTag(row);
    tag.user = order.Text(CStagedOrder::User);
    tag.batchId = order.Text(CStagedOrder::BatchId);
    tag.parentRecordId = qint32(order.Int(CStagedOrder::ParentRecordId));
    tag.flag100 = order.Flag(CStagedOrder::OrderFlags100);
    tag.flag1000000 = order.Flag(CStagedOrder::OrderFlags1000000);
    SetChecked(row, order.Flag(CStagedOrder::Selected));
    FillCells(row, cellText);
    // Runs after FillCells so that the rules see the row's final texts.
    m_frame.ApplyRowRules(row, *this);
    m_grid.HoldCellRedraw(false);
    m_grid.RedrawRow(row);
    return row;
}

// The record is reset before the row number is tested, so a false result also means an empty
// record and not the values of an earlier row. Cells are found by column id, which keeps the
// result independent of how the trader has arranged the headings.
bool CAoeStagedView::RowToRecord(int row, CStagedOrder& order, qint64 total) const
{
    order.Reset();
    if (row < 1 || row > RowCount()) return false;
    static const QString none;
    for (size_t id = 0; id < m_table.size(); ++id) {
        const Def& d = m_table[id];
        if (d.cell == ClassicColumns::Cell::Check) {
            order.SetFlag(CStagedOrder::Selected, Checked(row));
            continue;
        }
        // Only the time columns hold time cells.
        const int col = GetColumnIndex(int(id));
        const auto* time =
            col >= 0 && d.cell == ClassicColumns::Cell::Time ? m_grid.GetCellAs<CGridCellDateTime>(row, col) : nullptr;
        // A column that the grid does not have still reaches SetStagedCell, with an empty text and
        // time 0.
        ClassicColumns::SetStagedCell(order, d, col >= 0 ? m_grid.ItemTextRef(row, col) : none,
                                      time ? time->GetTime() : 0);
    }
    if (const CAoeRowTag* tag = Tag(row)) {
        order.SetText(CStagedOrder::BatchId, tag->batchId);
        order.SetInt(CStagedOrder::ParentRecordId, tag->parentRecordId);
        order.SetFlag(CStagedOrder::OrderFlags100, tag->flag100);
        order.SetFlag(CStagedOrder::OrderFlags1000000, tag->flag1000000);
    }
    const qint64 qty = order.Int(CStagedOrder::Qty);
    // A quantity of 250 with a total of 1000 is stored as 25.0. The test on the total keeps the
    // division away from 0, and a call without a real total stores 0.0.
    order.SetDouble(CStagedOrder::QtyPct, total >= 1 ? double(qty) * 100.0 / double(total) : 0.0);
    return true;
}

// emplace_back returns the new entry in the list, so each row is written straight into its place.
// The records come in the order of the rows.
QList<CStagedOrder> CAoeStagedView::Records(qint64 total) const
{
    QList<CStagedOrder> records;
    records.reserve(RowCount());
    for (int row = 1; row <= RowCount(); ++row)
        RowToRecord(row, records.emplace_back(), total);
    return records;
}

// The way back from a message to a row: the bits 0x100 and 0x1000000 of m_OrderFlags move into the
// tag, from which SendRow sets them again. The row arrives checked, so the next Send includes it.
int CAoeStagedView::AddRowFromOrderMsg(const COrderMsg& order)
{
    const int row = InsertRow();
    CAoeRowTag& tag = EnsureTag(row);
    tag.user = order.m_User;
    tag.batchId = order.m_BatchId;
    tag.parentRecordId = order.m_ParentRecordId;
    tag.flag100 = (order.m_OrderFlags & 0x100) != 0;
    tag.flag1000000 = (order.m_OrderFlags & 0x1000000) != 0;
    SetChecked(row, true);
    FillCells(row, [&](const Def& d, qint64& time) { return ClassicColumns::MessageCellText(order, d, time); });
    m_frame.ApplyRowRules(row, *this);
    return row;
}

// A reply without reject reasons leaves the stage alone. A rejected order returns as a row, so the
// trader can correct it and send it again.
void CAoeStagedView::OnOrderReply(COrderMsg& order)
{
    if (order.m_rejectReasons.isEmpty()) return;
    AddRowFromOrderMsg(order);
    RestripeRows();
    Changed();
}

// The defaults go into a scratch record first, so that the cells get their texts through
// StagedCellText like those of a loaded row. The named columns are overwritten even where the
// default is empty; side, symbol, quantity and price keep what the row had.
void CAoeStagedView::ApplyDefaultsToRow(int row)
{
    CStagedOrder values;
    m_settings.defaults.ApplyTo(values);
    for (const char* name : {"Destination", "Strategy", "Aggression", "%/Slice", "Min%Vol", "Max%Vol", "Display",
                             "Target % Vol", "Mkt Struct", "Ratio", "Pair ID", "Locate Brkr", "Duration"}) {
        // The id is used as an index without a test, so each name in the list above has to be a
        // column of the stage's table.
        const int id = ClassicColumns::IdOf(m_table, QString::fromLatin1(name));
        qint64 time = 0;
        SetText(row, QString::fromLatin1(name), ClassicColumns::StagedCellText(values, m_table[size_t(id)], time));
    }
    // A default of 0 stands for no time given, and the cell then gets midnight.
    SetTime(row, QStringLiteral("Start"), m_settings.defaults.start ? m_settings.defaults.start : StageMidnight());
    SetTime(row, QStringLiteral("End"), m_settings.defaults.end ? m_settings.defaults.end : StageMidnight());
    m_frame.ApplyRowRules(row, *this);
}

// Gives rows that are already staged the current choices; the list is fetched once and shared by
// all of them.
void CAoeStagedView::RefreshDestinationLists()
{
    const QStringList dests = DestinationChoices();
    for (int row = 1; row <= RowCount(); ++row)
        SetOptions(row, QStringLiteral("Destination"), dests);
}

// Each part becomes an order of its own. The defaults are applied first and the side, symbol,
// quantity, locate time and DAY after them, so these win over whatever the defaults held. An open
// cell edit is ended before rows are added and sorted, since both could move the cell that is
// being typed in.
void CAoeStagedView::StageSplits(const QString& side, const QString& sym, qint32 total, int count)
{
    if (m_grid.IsEditing()) m_grid.EndEditing(true);
    const int first = RowCount() + 1;
    const QList<qint32> qtys = ClassicStaged::SplitQuantities(total, count);
    for (const qint32 qty : qtys) {
        CStagedOrder order;
        m_settings.defaults.ApplyTo(order);
        order.SetText(CStagedOrder::SideText, side);
        order.SetText(CStagedOrder::Sym, sym);
        order.SetInt(CStagedOrder::Qty, qty);
        order.SetTime(CStagedOrder::LocateTime, WallClock::NowSecs());
        order.SetText(CStagedOrder::Tif, QStringLiteral("DAY"));
        AddNewRow(order, m_settings.defaults);
    }
    SortRows();
    UpdateTotals();
    Changed();
    m_frame.SubscribeQuotes(true, Symbols(first));
}

// The file is read before anything is added, so a failure returns false with the stage unchanged.
// The rows are added without a target because ApplyTemplate has already worked the side, symbol
// and total into them.
bool CAoeStagedView::StageTemplate(const QString& path, const QString& side, const QString& sym, qint32 total)
{
    QString text;
    if (!ClassicStaged::ReadTextFile(path, text)) return false;
    const ClassicStaged::CStagedFileRead read = ClassicStaged::ParseStagedText(text, StageTodayYmd(), true, true);
    CAoeTemplateTarget target;
    target.side = side;
    target.sym = sym;
    target.qty = total;
    const int first = RowCount() + 1;
    for (const CStagedOrder& order : ClassicStaged::ApplyTemplate(read.orders, target))
        AddRowFromRecord(order);
    SortRows();
    UpdateTotals();
    Changed();
    m_frame.SubscribeQuotes(true, Symbols(first));
    return true;
}

// A symbol that stands on several rows appears once, and rows without one are skipped. The lower
// bound of 1 keeps the heading row out.
QSet<QString> CAoeStagedView::Symbols(int fromRow) const
{
    QSet<QString> symbols;
    for (int row = std::max(fromRow, 1); row <= RowCount(); ++row)
        if (const QString sym = Text(row, QStringLiteral("Sym")); !sym.isEmpty())
            symbols.insert(CBaseCache::QualifySymbol(sym, 'E'));
    return symbols;
}

// Records name their values by field and not by grid position, so they fit whatever columns the
// rebuild produces.
void CAoeStagedView::BeforeColumns()
{
    m_kept = Records();
}

void CAoeStagedView::AfterColumns()
{
    // Takes the rows and empties m_kept in one step, so a second call without BeforeColumns adds
    // nothing twice.
    const QList<CStagedOrder> kept = std::exchange(m_kept, {});
    HoldRows(true);
    for (const CStagedOrder& order : kept)
        AddRowFromRecord(order);
    HoldRows(false);
    SortRows();
    UpdateTotals();
}

// An edit outside the data rows or without a column id is ignored. The rules run before Changed,
// so the saved rows include what the rules altered.
void CAoeStagedView::OnEndEdit(int row, int id)
{
    if (id < 0 || row < 1) return;
    ApplyEditRules(row, id);
    Changed();
}

// ------------------------------------------------------------------------------ files

bool CAoeStagedView::LoadStagedFile()
{
    QString text;
    if (!ClassicStaged::ReadTextFile(StagedFile, text)) return false;
    const ClassicStaged::CStagedFileRead read =
        ClassicStaged::ParseStagedText(text, StageTodayYmd(), m_settings.saveStage, false);
    const int first = RowCount() + 1;
    HoldRows(true);
    for (const CStagedOrder& order : read.orders)
        AddRowFromRecord(order);
    HoldRows(false);
    // Sorted and totalled like any other batch, but not saved again, since the rows have just been
    // read from the stage's file.
    SortRows();
    UpdateTotals();
    m_frame.SubscribeQuotes(true, Symbols(first));
    return true;
}

// Writes all rows anew. The total goes to Records and decides the percentages: SaveTemplate passes
// the sum of the quantities so that the file can later be applied to another total. A failed write
// is shown to the trader and returned as false.
bool CAoeStagedView::SaveStagedFile(const QString& path, qint64 total)
{
    if (ClassicStaged::WriteStagedFile(path, Records(total), StageTodayYmd())) return true;
    PlatformMessageBox(this, ResFormat(LoadResString(IdsAoeCannotWrite), path), CDisplayNames::GetProductTitle(),
                       MB_OK | MB_ICONWARNING);
    return false;
}

// Called after each change to the rows, so the saved stage keeps up with the grid and no separate
// save is needed at closing.
void CAoeStagedView::Changed()
{
    SaveStagedFile();
}

// --------------------------------------------------------------------------- commands

void CAoeStagedView::CreateOrders()
{
    // The dialog starts from the settings, and its choices go back into them only after OK. Split
    // type 1 stages from a template file, any other value splits the total.
    CAoeCreateOrderDlg dlg(this);
    dlg.m_splitType = m_settings.splitType;
    dlg.m_templatePath = m_settings.templatePath;
    if (dlg.DoModal() != IDOK) return;
    m_settings.splitType = dlg.m_splitType;
    m_settings.templatePath = dlg.m_templatePath;
    // The rows keep the side's name; the dialog shows its word.
    const QString side = SideNameOfShown(dlg.m_side);
    if (dlg.m_splitType == 1)
        StageTemplate(dlg.m_templatePath, side, dlg.m_symbol, dlg.m_totalQty);
    else
        StageSplits(side, dlg.m_symbol, dlg.m_totalQty, dlg.m_splits);
}

void CAoeStagedView::SaveTemplate()
{
    if (m_grid.IsEditing()) m_grid.EndEditing(true);
    CFileDialog dlg(false, QStringLiteral(".txt"), m_settings.templatePath,
                    OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_OVERWRITEPROMPT, LoadResString(IdsAoeTemplateFilter),
                    this);
    if (dlg.DoModal() != IDOK) return;
    // Adds buys and sells alike. Rows of 300 and 100 give a total of 400, so the template stores
    // 75 and 25 percent. Without a positive total there is nothing to take percentages of, so
    // neither the file nor the new path is kept.
    qint64 total = 0;
    for (int row = 1; row <= RowCount(); ++row)
        total += ClassicColumns::WholeCell(Text(row, QStringLiteral("Qty")));
    if (total <= 0) return;
    m_settings.templatePath = dlg.GetPathName();
    SaveStagedFile(m_settings.templatePath, total);
}

bool CAoeStagedView::ImportLines(const QString& path, bool applyTemplate)
{
    QString text;
    if (!ClassicStaged::ReadTextFile(path, text)) {
        PlatformMessageBox(this, ResFormat(LoadResString(IdsAoeCannotOpenImport), path),
                           LoadResString(IdsAoeErrorCaption), MB_OK | MB_ICONERROR);
        return false;
    }
    const ClassicStaged::CImportRead read = ClassicStaged::ReadImportText(text, m_settings.extraFields);
    QString templateText;
    ClassicStaged::CStagedFileRead templateRows;
    // Parsed once before the loop and applied to each line, so one template of three rows is not
    // read again for every imported order.
    if (applyTemplate && ClassicStaged::ReadTextFile(m_settings.templatePath, templateText))
        templateRows = ClassicStaged::ParseStagedText(templateText, StageTodayYmd(), true, true);
    const int first = RowCount() + 1;
    HoldRows(true);
    for (const ClassicStaged::CImportLine& line : read.lines) {
        if (applyTemplate) {
            // Filled by position, so the values have to follow the member order of
            // CAoeTemplateTarget; the strings would swap without a compile error.
            CAoeTemplateTarget target{line.side, line.sym, line.price, line.dest, line.strategy, line.qty};
            for (const CStagedOrder& order : ClassicStaged::ApplyTemplate(templateRows.orders, target))
                AddRowFromRecord(order);
            continue;
        }
        CStagedOrder order;
        m_importDefaults.ApplyTo(order);
        order.SetText(CStagedOrder::SideText, line.side);
        order.SetText(CStagedOrder::Sym, line.sym);
        order.SetInt(CStagedOrder::Qty, line.qty);
        // An empty price, destination or strategy on the line leaves the import default in place;
        // side, symbol and quantity are taken from the line in any case.
        if (!line.price.isEmpty()) order.SetText(CStagedOrder::PriceText, line.price);
        if (!line.dest.isEmpty()) order.SetText(CStagedOrder::Dest, line.dest);
        if (!line.strategy.isEmpty()) order.SetText(CStagedOrder::Strategy, line.strategy);
        order.SetText(CStagedOrder::Tif, QStringLiteral("DAY"));
        order.SetTime(CStagedOrder::LocateTime, WallClock::NowSecs());
        AddNewRow(order, m_importDefaults);
    }
    HoldRows(false);
    SortRows();
    UpdateTotals();
    Changed();
    m_frame.SubscribeQuotes(true, Symbols(first));
    // A read or parse error does not undo the import: the lines that were read are staged and
    // saved by now. The message then names the line at fault, and false tells the caller that the
    // import was not complete.
    if (read.error == ClassicStaged::CImportRead::None) return true;
    const UINT message =
        read.error == ClassicStaged::CImportRead::Read ? IdsAoeImportReadError : IdsAoeImportParseError;
    PlatformMessageBox(this, ResFormat(LoadResString(message), read.errorLine), LoadResString(IdsAoeErrorCaption),
                       MB_OK | MB_ICONERROR);
    return false;
}

void CAoeStagedView::ImportFile()
{
    CAoeImportDlg dlg(this);
    dlg.m_defaults = m_settings.defaults;
    dlg.m_file = m_settings.importFile;
    dlg.m_extraFields = m_settings.extraFields;
    dlg.m_applyTemplate = m_settings.splitType == 1;
    dlg.m_templatePath = m_settings.templatePath;
    if (dlg.DoModal() != IDOK) return;
    // The defaults of this import stay apart from m_settings.defaults, so changing them in the
    // dialog leaves the window's own defaults alone. They and the settings below have to be stored
    // before ImportLines, which reads the field list, the template path and the defaults from the
    // members.
    m_importDefaults = dlg.m_defaults;
    m_settings.importFile = dlg.m_file;
    m_settings.extraFields = dlg.m_extraFields;
    m_settings.templatePath = dlg.m_templatePath;
    m_settings.splitType = dlg.m_applyTemplate ? 1 : 0;
    ImportLines(m_settings.importFile, dlg.m_applyTemplate);
}

void CAoeStagedView::DeleteSelected()
{
    if (m_grid.IsEditing()) m_grid.EndEditing(true);
    // Goes from the bottom up: deleting row 5 moves row 6 into its place, while rows 4 to 1, still
    // to be visited, keep their numbers.
    for (int row = RowCount(); row >= 1; --row)
        if (Checked(row)) DeleteRow(row);
    RestripeRows();
    UpdateTotals();
    Changed();
}

void CAoeStagedView::DeleteAll()
{
    if (PlatformMessageBox(this, LoadResString(IdsAoeDeleteAllAsk), CDisplayNames::GetProductTitle(),
                           MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    DeleteAllRows();
    RestripeRows();
    UpdateTotals();
    Changed();
}

// The callback returns false for a row that failed the pre-send check, and those rows are what
// RunOnChecked reports and counts. It may delete the row it works on because RunOnChecked goes
// from the bottom up. The stage is saved once, after the last row.
int CAoeStagedView::SendSelected()
{
    const int refused =
        RunOnChecked(IdsAoeSendAsk, IdsAoeSendCaption, IdsAoeSendFailed, IdsAoeTransmitCaption, [this](int row) {
            switch (SendRow(row)) {
            case SendResult::Sent: DeleteRow(row); return true;
            case SendResult::RoadRefused:
                // The order checks told the trader why; the row stays, marked, for another try.
                for (int col = 0; col < m_grid.GetColumnCount(); ++col)
                    m_grid.SetItemBkColour(row, col, GridPane::MarkedBack);
                return true;
            case SendResult::Refused: break;
            }
            return false;
        });
    Changed();
    return refused;
}

// Leaves the row as it is and reports one of three results; deleting or marking is up to the
// caller. The order is complete before ValidateOrder sees it, so the parameters, the peg, the
// price type and the tag's values have to go in first.
CAoeStagedView::SendResult CAoeStagedView::SendRow(int row)
{
    const CAoeRowTag* tag = Tag(row);
    const QString sym = Text(row, QStringLiteral("Sym")).trimmed();
    const CQuoteInfo* quote = GlobalCache().FindQuoteInfoByKey(sym);
    COrderMsg order;
    order.AddMsgReason(MsgReasons::Create);
    order.m_OrderFlags |= 0x4000;
    // The cell shows the side as a word for the trader, so the word is turned into the side's name
    // and that into the one-character code.
    order.m_Side = char(ParseSideName(SideNameOfShown(Text(row, QStringLiteral("Side")))));
    order.m_Qty = ClassicColumns::WholeCell(Text(row, QStringLiteral("Qty")));
    order.m_Sym = sym;
    order.m_Acct = Text(row, QStringLiteral("Account"));
    // Stays 0 when the cache has no quote for the symbol; the order is still built, and the null
    // quote is passed along below.
    order.m_ListingExch = quote ? quote->m_ListingExch : 0;
    order.m_User = tag ? tag->user : QString();
    order.m_Dest = Text(row, QStringLiteral("Destination"));
    order.m_Strategy = Text(row, QStringLiteral("Strategy"));
    order.m_ExecBroker.clear();
    // The cell's text counts only while the trader may type in it; a locked cell gives way to the
    // rule for its destination and the MLEU setting.
    const QString tif = Editable(row, QStringLiteral("Tif")) ? TifCodeOfShown(Text(row, QStringLiteral("Tif")))
                                                             : TifWhenLocked(order.m_Dest, m_settings.mleuGtc);
    order.m_Tif = char(ParseTifText(tif));
    // The columns listed are left out because SendRow reads the ones it needs itself, before or
    // after this call.
    PutParameters(row, order,
                  {"S", "Side", "Sym", "Destination", "Strategy", "Qty", "Price", "Account", "Tif", "Risk Factor",
                   "PEG", "Price Type"});
    PutRiskAndPeg(row, order, QStringLiteral("PEG"));
    COrderChecker& checker = OrderEntryWindowOps().GetOrderChecker();
    // NONE is a choice in the Price Type cell that has no price code; it is passed to the checker
    // as an empty type, and other words go through PriceCodeOfShown.
    static constexpr CodedWord kNoType[] = {{"NONE", IDS_WORD_NONE}};
    const QString typeShown = Text(row, QStringLiteral("Price Type"));
    const QString priceType = CodeOfShownWord(kNoType, typeShown, Qt::CaseSensitive) == QLatin1String("NONE")
                                  ? QString()
                                  : PriceCodeOfShown(typeShown);
    checker.SetOrderPriceType(order, PriceCodeOfShown(Text(row, QStringLiteral("Price")).trimmed()), priceType, 0,
                              quote);
    if (tag) {
        order.m_BatchId = tag->batchId;
        order.m_ParentRecordId = tag->parentRecordId;
        // Both outcomes write the bit: it is set when the tag has it and cleared when not,
        // whatever the steps above left there. Other bits, such as 0x4000, are kept.
        order.m_OrderFlags = tag->flag100 ? order.m_OrderFlags | 0x100 : order.m_OrderFlags & ~0x100;
        order.m_OrderFlags = tag->flag1000000 ? order.m_OrderFlags | 0x1000000 : order.m_OrderFlags & ~0x1000000;
    }
    // Stays Refused when the check fails. After the check, an empty answer from SendOrder or a
    // missing window manager counts as RoadRefused.
    SendResult result = SendResult::Refused;
    if (ValidateOrder(order)) {
        CWindowManager* manager = CWindowManager::Get();
        result = manager && !manager->SendOrder(order, &m_frame, quote, true).isEmpty() ? SendResult::Sent
                                                                                        : SendResult::RoadRefused;
    }
    // The checker outlives this order, so the flag is cleared on success and refusal alike;
    // otherwise it would carry over to the next order.
    checker.m_minQtyFrozen = false;
    return result;
}

// ------------------------------------------------------------------------------- drops

bool CAoeStagedView::DropData(const QMimeData& data)
{
    // All lines are parsed before a row is added, so a price type that does not fit, even in the
    // last line, refuses the whole drop and leaves the stage as it was.
    if (!data.hasText()) return false;
    const QStringList lines = data.text().split(u'\n', Qt::SkipEmptyParts);
    QList<CStagedOrder> orders;
    for (const QString& line : lines) {
        CDeskStageOrder desk;
        const QString text = line.trimmed();
        // Blank, overlong and unreadable lines are passed over without ending the drop. The length
        // is tested before ParseText, so a huge line is not parsed at all.
        if (text.isEmpty() || text.size() > CStagedOrder::MaxValueLength * 4 || !desk.ParseText(text)) continue;
        const int type = desk.m_PriceType;
        if (type != 1 && type != 2 && type != 5 && type != 6) {
            PlatformMessageBox(this, LoadResString(IdsAoeIncompatible), LoadResString(IdsAoeIncompatibleCaption),
                               MB_OK | MB_ICONWARNING);
            return false;
        }
        CStagedOrder order;
        order.FromDeskStageOrder(desk);
        orders << order;
    }
    // Text without one usable line counts as a foreign drop: no message is shown, and OnPaneEvent
    // ignores the event.
    if (orders.isEmpty()) return false;
    const int first = RowCount() + 1;
    // The defaults go on after the order's own cells, so they win in the columns that
    // ApplyDefaultsToRow writes.
    for (const CStagedOrder& order : orders)
        ApplyDefaultsToRow(AddRowFromRecord(order));
    SortRows();
    UpdateTotals();
    Changed();
    m_frame.SubscribeQuotes(true, Symbols(first));
    // Only a drag from this program's desk takes its orders away, and only those it carried.
    StageDrag::RemoveFromDesk(StageDrag::DeskStageIds(data));
    return true;
}

bool CAoeStagedView::OnPaneEvent(QObject* target, QEvent* e)
{
    if (target != m_grid.GetViewport()) return false;
    switch (e->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // Qt derives both the enter and the move event from QDropEvent, so one cast serves the
        // two. Any text is accepted at this stage; whether it holds orders is found out at the
        // drop.
        auto* de = static_cast<QDropEvent*>(e);
        if (!de->mimeData()->hasText()) return false;
        // A copy leaves the source's data to the source; DropData itself takes the staged orders
        // from the desk once the rows are in.
        de->setDropAction(Qt::CopyAction);
        de->accept();
        return true;
    }
    case QEvent::Drop: {
        auto* de = static_cast<QDropEvent*>(e);
        if (DropData(*de->mimeData())) {
            de->setDropAction(Qt::CopyAction);
            de->accept();
        } else {
            de->ignore();
        }
        // A refused drop is handled too, so the grid does not try it again.
        return true;
    }
    default: return false;
    }
}

// Saving a template and deleting all need a row, while sending and deleting the selection need a
// checked one; the remaining ids are left to the base class.
bool CAoeStagedView::CanRun(UINT id) const
{
    switch (id) {
    case IdcAoeDeleteAll:
    case IdcAoeSaveTemplate: return RowCount() > 0;
    case IdcAoeDeleteSelected:
    case IdcAoeSend: return HasCheckedRows();
    default: return CAoePane::CanRun(id);
    }
}

bool CAoeStagedView::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case IdcAoeCreate: CreateOrders(); return true;
    case IdcAoeEditOrder:
        // Sends through the same SendRow as the Send command. Changed runs for every result,
        // because the dialog may have altered a row that stays. RoadRefused is returned as true,
        // since false would make EditOrder report it with the error text.
        EditOrder([this](int row) {
            const SendResult result = SendRow(row);
            if (result == SendResult::Sent) DeleteRow(row);
            Changed();
            return result != SendResult::Refused;
        });
        return true;
    case IdcAoeSaveTemplate: SaveTemplate(); return true;
    case IdcAoeImport: ImportFile(); return true;
    case IdcAoeDeleteSelected: DeleteSelected(); return true;
    case IdcAoeDeleteAll: DeleteAll(); return true;
    case IdcAoeSend: SendSelected(); return true;
    default: return CAoePane::OnCommand(wParam, lParam);
    }
}
