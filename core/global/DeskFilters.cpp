/*
 * Decides which rows of the order desk's two lists pass the trader's conditions, and keeps those
 * conditions in filter files. The base set owns one condition per column type in an ordered map,
 * tracks unsaved changes and the file path, and converts the map to and from lines that start with
 * the list's marker. The derived filters walk that map for a row, fill a cell with the row's text
 * or number for the column, and let the condition judge it. A row must satisfy every condition
 * that applies to it, so an empty set lets any existing order through.
 */
#include "core/global/DeskFilters.h"

#include <QFile>

#include "core/cache/DeskStageOrder.h"
#include "core/cache/RecordForm.h"
#include "core/global/DeskStageRows.h"
#include "core/global/DisplayNames.h"
#include "core/global/Global.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/texts/OrderTexts.h"

namespace {
// Short names that keep the two tables below readable, with one entry per column.
constexpr CFilterItem::Kinds N = CFilterItem::KindNumber, T = CFilterItem::KindText, V = CFilterItem::KindValueSet,
                             Y = CFilterItem::KindYesNo, C = CFilterItem::KindContains, D = CFilterItem::KindDate,
                             H = CFilterItem::KindTime;
// Indexed by the Columns enum, so a column inserted there needs its kind inserted here at the same
// place. A missing entry at the end would compile and silently become 0, no kind at all.
constexpr int kDeskStageKinds[CDeskStageFilter::ColumnCount] = {0, V, N, V, C, V, V, V, N, V, T,
                                                                Y, T, V, N, N, N, T, N, N, H, V};
constexpr int kDeskOrderKinds[CDeskOrderFilter::ColumnCount] = {V, N, N, V, C, V, V, N, N, V, T, T, T,
                                                                T, N, N, D, H, N, V, N, N, N, N, N, N};

// One row's value of one column: text or number, and the case flag (the symbol alone).
struct DeskCell {
    QString text;
    double number = 0;
};

bool DeskCellMatches(const CFilterItem& item, int columnType, int symColumn, const DeskCell& cell)
{
    // The last argument is true for the symbol column alone, which is why the caller passes its
    // own list's symbol column: the two enums number it differently.
    return item.Matches(cell.text, cell.number, columnType == symColumn);
}

// The columns whose values a staged order and a child order share.
bool DeskSharedCell(const COrderFields& o, char instrument, qint32 display, int type, DeskCell& cell)
{
    using F = CDeskStageFilter;
    // False means that the column is not shared and the caller must fill the cell itself.
    switch (type) {
    case F::ColSide: cell.text = GetSideText(char16_t(o.m_Side)); return true;
    case F::ColQty: cell.number = o.m_Qty; return true;
    case F::ColSym: cell.text = o.m_Sym; return true;
    case F::ColAcct: cell.text = o.m_Acct; return true;
    case F::ColDest: cell.text = o.m_Dest; return true;
    // The order flags take part in the text, so the time in force code alone does not settle it.
    case F::ColTif: cell.text = GetTifText(char16_t(o.m_Tif), quint32(o.m_OrderFlags)); return true;
    case F::ColPref: cell.text = o.m_ExecBroker; return true;
    case F::ColBatchId: cell.text = o.m_BatchId; return true;
    case F::ColLocateBrkr: cell.text = o.m_LocateBroker; return true;
    case F::ColDisplay: cell.number = display; return true;
    case F::ColInst: cell.text = CDisplayNames::InstrumentName(instrument); return true;
    default: return false;
    }
}
} // namespace

// ---------------------------------------------------------------- the set and its file

CFilterItem* CDeskFilterSet::Condition(int columnType) const
{
    // The set keeps ownership; the pointer is good until the condition is replaced or removed, or
    // the set is loaded anew.
    const auto it = m_conditions.find(columnType);
    return it == m_conditions.end() ? nullptr : it->second.get();
}

void CDeskFilterSet::SetCondition(int columnType, std::unique_ptr<CFilterItem> item)
{
    // Refusing null here matters because saving and filtering use the stored items without a test.
    if (!item) return;
    m_conditions[columnType] = std::move(item);
    m_Modified = true;
}

bool CDeskFilterSet::RemoveCondition(int columnType)
{
    if (!m_conditions.erase(columnType)) return false;
    m_Modified = true;
    // With the path forgotten, a set emptied this way is no longer tied to its file.
    if (m_conditions.empty()) m_FilePath.clear();
    return true;
}

void CDeskFilterSet::DeleteAllConditions()
{
    // Unlike RemoveCondition, this leaves m_Modified and m_FilePath as they are, so a caller that
    // needs them changed must do so itself.
    m_conditions.clear();
}

QStringList CDeskFilterSet::SaveLines() const
{
    QStringList lines{QString::fromUtf16(Marker())};
    // The map is ordered, so conditions are written by rising column type, whatever order they
    // were set in.
    for (const auto& [type, item] : m_conditions)
        lines += item->Save(type);
    return lines;
}

bool CDeskFilterSet::LoadLines(const QStringList& lines)
{
    if (lines.isEmpty() || lines.first() != QStringView(Marker())) return false;
    // Lines are read into a separate map that replaces the conditions only at the end.
    std::map<int, std::unique_ptr<CFilterItem>> read;
    // The callback reserves a column type with a null entry and returns whether it was new. For
    // two blocks of column 3, the first gets true and the second false, so the first one wins; the
    // loop below then fills the reserved entries.
    const QList<FilterFile::Condition> conditions = FilterFile::ReadConditions(
        lines.mid(1), [&read](const FilterFile::Condition& c) { return read.emplace(c.ColumnKey, nullptr).second; });
    for (const FilterFile::Condition& c : conditions)
        read[c.ColumnKey] = std::make_unique<CFilterItem>(c.Item);
    m_conditions = std::move(read);
    m_Modified = false;
    return true;
}

bool CDeskFilterSet::SaveToFile(const QString& path)
{
    // Path and flag change only after the write succeeds, so a failed save leaves the set marked
    // as it was and tied to its former file.
    if (path.isEmpty() || !DataFile::WriteLines(path, SaveLines())) return false;
    m_FilePath = path;
    m_Modified = false;
    return true;
}

bool CDeskFilterSet::LoadFromFile(const QString& path)
{
    if (path.isEmpty()) return false;
    QByteArray bytes;
    if (!DataFile::ReadBytesLogged(path, bytes, MaxFileBytes)) return false;
    // LoadLines clears m_Modified itself. The path is taken last, so a refused file keeps both the
    // old conditions and the old path.
    if (!LoadLines(DataFile::DecodeLines(bytes, FilterFile::MaxLine))) return false;
    m_FilePath = path;
    return true;
}

// ---------------------------------------------------------------- the staging list

int CDeskStageFilter::KindForColumnType(int columnType) const
{
    // Column types out of range get 0, the same answer as the first column, which has no filter.
    return columnType >= 0 && columnType < ColumnCount ? kDeskStageKinds[columnType] : 0;
}

bool CDeskStageFilter::PassesStagedOrder(const CDeskStageOrder* order) const
{
    if (!order) return false;
    for (const auto& [type, item] : m_conditions) {
        // Column types can come from a file, so one that this list does not filter is skipped
        // instead of hiding every row.
        if (type < ColSide || type >= ColumnCount) continue;
        DeskCell cell;
        if (!DeskSharedCell(*order, order->m_Instrument, order->m_Display, type, cell)) {
            switch (type) {
            case ColPrice: cell.text = order->m_PriceText; break;
            case ColPriceType: cell.text = order->m_PriceTypeText; break;
            case ColStpLmtPrice: cell.number = order->m_StopLimitPrice; break;
            // A yes/no condition is judged on the number, 1 for on and 0 for off.
            case ColFwdDesk: cell.number = order->m_FwdDesk ? 1 : 0; break;
            // As the row shows it, in the program's language.
            case ColStatus: cell.text = CDeskStageRows::CellDisplay().stagedStatus; break;
            case ColLocateQty: cell.number = order->m_LocateQty; break;
            case ColLocateTime: cell.text = order->m_LocateTime; break;
            default: break; // Lvs Qty, Exe Qty and Avg Exe Prc: 0
            }
        }
        if (!DeskCellMatches(*item, type, ColSym, cell)) return false;
    }
    return true;
}

bool CDeskStageFilter::PassesChildOrder(const COrderUpdateItem* record) const
{
    if (!record) return false;
    // Worked out once ahead of the loop, because three of the columns draw on it.
    const CDeskStageOrder::PriceTexts texts = CDeskStageOrder::OrderPriceTexts(*record);
    for (const auto& [type, item] : m_conditions) {
        if (type < ColSide || type >= ColumnCount) continue;
        DeskCell cell;
        if (!DeskSharedCell(*record, record->m_Instrument, record->m_Display, type, cell)) {
            switch (type) {
            case ColPrice: cell.text = texts.price; break;
            case ColPriceType: cell.text = texts.type; break;
            case ColStpLmtPrice: cell.number = texts.stopLimit; break;
            // A child order carries this state as a bit in its flags, where a staged order has a
            // field of its own.
            case ColFwdDesk: cell.number = (record->m_OrderFlags & CDeskStageOrder::FlagFwdDesk) ? 1 : 0; break;
            case ColStatus: cell.text = CGlobal::GetOrderStatusText(*record); break;
            case ColLvsQty: cell.number = record->m_LvsQty; break;
            case ColExeQty: cell.number = record->m_CumExecQty; break;
            case ColAvgExePrc: cell.number = record->m_AvgExecPrice; break;
            // The stored form of the "00:00:00" that child rows show in this column.
            case ColLocateTime: cell.text = QStringLiteral("000000"); break;
            default: break; // Locate Qty: 0
            }
        }
        if (!DeskCellMatches(*item, type, ColSym, cell)) return false;
    }
    return true;
}

// ---------------------------------------------------------------- the desk order list

int CDeskOrderFilter::KindForColumnType(int columnType) const
{
    return columnType >= 0 && columnType < ColumnCount ? kDeskOrderKinds[columnType] : 0;
}

bool CDeskOrderFilter::PassesOrder(const COrderUpdateItem& o, const RowValues& v) const
{
    for (const auto& [type, item] : m_conditions) {
        if (type < 0 || type >= ColumnCount) continue;
        // Relies on the quote columns being the last in the enum, from ColLast on. Without a quote
        // their conditions are passed over; compared with the default 0 they could hide the row.
        if (type >= ColLast && !v.hasQuote) continue;
        DeskCell cell;
        switch (type) {
        case ColSide: cell.text = GetSideText(char16_t(o.m_Side)); break;
        case ColQty: cell.number = o.m_Qty; break;
        case ColLvsQty: cell.number = o.m_LvsQty; break;
        case ColSym: cell.text = o.m_Sym; break;
        case ColPrice: cell.text = v.priceText; break;
        case ColAcct: cell.text = o.m_Acct; break;
        case ColDest: cell.text = o.m_Dest; break;
        case ColExeQty: cell.number = o.m_CumExecQty; break;
        case ColAvgExePrc: cell.number = o.m_AvgExecPrice; break;
        case ColStatus: cell.text = CGlobal::GetOrderStatusText(o); break;
        case ColTif: cell.text = GetTifText(char16_t(o.m_Tif), quint32(o.m_OrderFlags)); break;
        case ColPref: cell.text = o.m_ExecBroker; break;
        case ColLocateBrkr: cell.text = o.m_LocateBroker; break;
        case ColUser: cell.text = o.m_User; break;
        case ColStagedQty: cell.number = v.stagedQty; break;
        case ColWorkingQty: cell.number = v.workingQty; break;
        // The order time is split after eight characters: "20300102093000" gives the date
        // "20300102" and the time "093000".
        case ColDate: cell.text = o.m_OrderTime.left(8); break;
        case ColTime: cell.text = o.m_OrderTime.mid(8); break;
        case ColRecId: cell.number = o.m_RecordId; break;
        case ColInst: cell.text = CDisplayNames::InstrumentName(o.m_Instrument); break;
        case ColLast: cell.number = v.last; break;
        case ColBid: cell.number = v.bid; break;
        case ColAsk: cell.number = v.ask; break;
        case ColVol: cell.number = v.volume; break;
        case ColChg: cell.number = v.change; break;
        case ColVwap: cell.number = v.vwap; break;
        default: break;
        }
        if (!DeskCellMatches(*item, type, ColSym, cell)) return false;
    }
    return true;
}
