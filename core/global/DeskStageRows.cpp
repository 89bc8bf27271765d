/*
 * Keeps the rows of the desk's staging list, where staged orders and child orders stand side by
 * side, and turns their fields into cell texts and edits back into fields. A row borrows its order
 * by pointer and also keeps the order's id, by which ResolveRecords finds it again. An edit goes
 * straight into a staged order, but for a child order it stays in the row as text until SendRows
 * sends a replace. While SendRows runs, m_sending makes the update methods mark rows and hold back
 * new ones, so indexes and references into m_rows stay valid; the list is tidied up afterwards.
 */
#include "core/global/DeskStageRows.h"

#include <QLocale>
#include <algorithm>

#include "core/cache/BaseCache.h"
#include "core/cache/DeskStageOrder.h"
#include "core/global/DisplayNames.h"
#include "core/global/DisplayTexts.h"
#include "core/global/Global.h"
#include "core/global/DeskStaging.h"
#include "platform/UserNumber.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/texts/Formatting.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "protocol/texts/OrderTexts.h"

namespace {
using DeskCol = CDeskStageFilter::Columns;

QString DeskDisplayText(qint32 display)
{
    // A negative display quantity stands for the whole order quantity and is shown in words;
    // EditStagedCell turns those words back into -1.
    return display < 0 ? CDeskStageRows::OrderQtyText() : QString::number(display);
}

QString DeskFwdText(bool on)
{
    return CDeskStageRows::FwdDeskText(on);
}

// The language's text, or the English one while no texts are loaded.
QString TextOr(quint32 id, QLatin1String english)
{
    const QString text = LoadResString(id);
    return text.isEmpty() ? QString(english) : text;
}

// "HHMMSS" shown as a time of day, "HH:MM:SS"; any other text as it is.
QString DeskTimeText(const QString& hms)
{
    if (hms.size() != 6) return hms;
    return hms.left(2) + u':' + hms.mid(2, 2) + u':' + hms.right(2);
}

// "Price Type" takes a type only for a price that is one (a number or a "(Bid)"-like word).
bool DeskPriceTakesType(const QString& price)
{
    return std::any_of(price.begin(), price.end(),
                       [](QChar c) { return c.isDigit() || c == u'.' || c == u',' || c == u'(' || c == u')'; });
}

// A price type picked in the grid as its code: "NONE" (or its word in any language) for none.
constexpr CodedWord kDeskNoType[] = {{"NONE", IDS_WORD_NONE}};

// The word for "none" becomes an empty code, the same value that EditStagedCell stores when a
// price takes no type.
QString DeskPriceTypeCode(const QString& shown)
{
    const QString none = CodeOfShownWord(kDeskNoType, shown, Qt::CaseSensitive);
    return none == QLatin1String("NONE") ? QString() : PriceCodeOfShown(shown);
}

bool DeskIsStopLimit(const QString& shownType)
{
    // Child rows hold the type as shown, possibly in another language, so it is turned back into
    // its code before the comparison.
    return PriceCodeOfShown(shownType) == QLatin1String("STP LMT");
}

bool DeskIsShortSide(char side)
{
    return side == 'T' || side == 'E';
}

// The texts both kinds of rows take from their order fields.
bool DeskSharedText(const COrderFields& o, char instrument, int type, QString& out)
{
    switch (type) {
    case DeskCol::ColSide: out = GetSideText(char16_t(o.m_Side)); return true;
    // Plain digits without grouping, which DeskCompareTexts can parse when it sorts.
    case DeskCol::ColQty: out = QString::number(o.m_Qty); return true;
    case DeskCol::ColSym: out = o.m_Sym; return true;
    case DeskCol::ColAcct: out = o.m_Acct; return true;
    case DeskCol::ColDest: out = o.m_Dest; return true;
    case DeskCol::ColTif: out = ShownTif(GetTifText(char16_t(o.m_Tif), quint32(o.m_OrderFlags))); return true;
    case DeskCol::ColPref: out = o.m_ExecBroker; return true;
    case DeskCol::ColBatchId: out = o.m_BatchId; return true;
    case DeskCol::ColLocateBrkr: out = o.m_LocateBroker; return true;
    case DeskCol::ColInst: out = CDisplayNames::InstrumentName(instrument); return true;
    default: return false;
    }
}

QString DeskChildCellText(const COrderUpdateItem& r, int type)
{
    QString out;
    // The shared columns are answered first, so the price texts are derived only for the columns
    // left over.
    if (DeskSharedText(r, r.m_Instrument, type, out)) return out;
    const CDeskStageOrder::PriceTexts texts = CDeskStageOrder::OrderPriceTexts(r);
    switch (type) {
    case DeskCol::ColPrice: return ShownPriceWords(texts.price);
    case DeskCol::ColPriceType: return ShownPriceWords(texts.type);
    // No thousands separators: a stop limit the trader edits reads back only its decimal separator.
    case DeskCol::ColStpLmtPrice: return texts.stopLimit > 0 ? FormatDoubleGrouped(texts.stopLimit, false) : QString();
    case DeskCol::ColFwdDesk: return DeskFwdText(r.m_OrderFlags & CDeskStageOrder::FlagFwdDesk);
    case DeskCol::ColStatus: return CGlobal::GetOrderStatusText(r);
    case DeskCol::ColLvsQty: return QString::number(r.m_LvsQty);
    case DeskCol::ColExeQty: return QString::number(r.m_CumExecQty);
    case DeskCol::ColAvgExePrc:
        // The precision is a setting and is held within 0 to 10 decimals: 12 gives 10 and -1 gives
        // 0.
        return FormatPriceDecimals(r.m_AvgExecPrice, std::clamp(CDeskStageRows::CellDisplay().avgPricePrec, 0, 10),
                                   false, false);
    case DeskCol::ColDisplay: return DeskDisplayText(r.m_Display);
    case DeskCol::ColLocateTime: return QStringLiteral("00:00:00");
    default: return {};
    }
}

QString DeskRowText(const CDeskStageRows::Row& row, int type)
{
    return CDeskStageRows::RowCellText(row, type);
}

// Fewer columns than for a staged order: account, destination and batch, for example, are fixed
// once the child order exists.
bool DeskChildEditableType(int type)
{
    switch (type) {
    case DeskCol::ColQty:
    case DeskCol::ColPrice:
    case DeskCol::ColPriceType:
    case DeskCol::ColStpLmtPrice:
    case DeskCol::ColTif:
    case DeskCol::ColFwdDesk:
    case DeskCol::ColDisplay: return true;
    default: return false;
    }
}

// -1, 0 or 1 by the column's comparison.
int DeskCompareTexts(const QString& a, const QString& b, int type)
{
    switch (type) {
    case DeskCol::ColQty:
    case DeskCol::ColLvsQty:
    case DeskCol::ColExeQty:
    case DeskCol::ColDisplay:
    case DeskCol::ColLocateQty: {
        // Text that is not a whole number parses as 0, so the order quantity words in the display
        // column sort level with 0.
        const qint64 x = a.toLongLong(), y = b.toLongLong();
        return x < y ? -1 : x > y ? 1 : 0;
    }
    case DeskCol::ColStpLmtPrice:
    case DeskCol::ColAvgExePrc: {
        const double x = UserNumber::Leading(a), y = UserNumber::Leading(b); // neither is grouped
        return x < y ? -1 : x > y ? 1 : 0;
    }
    default:
        // The first column and unknown ones compare as equal, which leaves the rows in their
        // present order.
        if (type <= DeskCol::ColS || type >= DeskCol::ColumnCount) return 0;
        // Plain text order also suits the times, because "09:30:00" and "10:00:00" are padded to
        // equal length.
        return a < b ? -1 : a > b ? 1 : 0;
    }
}
} // namespace

CDeskStageRows::Display& CDeskStageRows::CellDisplay()
{
    // One instance shared by all lists, and read by the staging filter for its status condition
    // too. Changing stagedStatus can therefore change which rows pass, but they are judged again
    // only when ApplyVisibility or an update of the row asks for it.
    static Display display;
    return display;
}

QString CDeskStageRows::StagedCellText(const CDeskStageOrder& s, int type)
{
    QString out;
    if (DeskSharedText(s, s.m_Instrument, type, out)) return out;
    switch (type) {
    case DeskCol::ColPrice: return ShownPriceWords(s.m_PriceText);
    case DeskCol::ColPriceType: return ShownPriceWords(s.m_PriceTypeText);
    case DeskCol::ColStpLmtPrice:
        return s.m_StopLimitPrice > 0 ? FormatDoubleGrouped(s.m_StopLimitPrice, false) : QString();
    case DeskCol::ColFwdDesk: return DeskFwdText(s.m_FwdDesk);
    case DeskCol::ColStatus: return CellDisplay().stagedStatus;
    case DeskCol::ColLvsQty:
    case DeskCol::ColExeQty:
    case DeskCol::ColAvgExePrc: return QStringLiteral("0");
    case DeskCol::ColDisplay: return DeskDisplayText(s.m_Display);
    case DeskCol::ColLocateQty: return QString::number(s.m_LocateQty);
    case DeskCol::ColLocateTime: return DeskTimeText(s.m_LocateTime);
    default: return {};
    }
}

QString CDeskStageRows::RowCellText(const Row& row, int columnType)
{
    // A staged row has no pending texts, since its edits are already in the order.
    if (row.staged) return StagedCellText(*row.staged, columnType);
    if (!row.child) return {};
    const auto it = row.edits.find(columnType);
    // An edit counts even when it is blank: an empty text hides the record's value instead of
    // falling back to it.
    return it != row.edits.end() ? it->second : DeskChildCellText(*row.child, columnType);
}

quint32 CDeskStageRows::ChildStatusColour(const COrderUpdateItem& record)
{
    constexpr int deskStatusRole = 100;
    return CGlobal::GetOrderColour(&record, deskStatusRole);
}

bool CDeskStageRows::StagedCellChanged(const CDeskStageOrder& s, int type)
{
    // Edits alter the staged order itself, so the saved copy is the only thing left to compare
    // with. Side and symbol are missing below because they cannot be edited here.
    const COrderMsg& o = s.m_SavedOrder;
    switch (type) {
    case DeskCol::ColQty: return s.m_Qty != o.m_Qty;
    case DeskCol::ColPrice: return s.m_PriceText != s.m_SavedPriceText;
    case DeskCol::ColAcct: return s.m_Acct != o.m_Acct;
    case DeskCol::ColDest: return s.m_Dest != o.m_Dest;
    case DeskCol::ColPriceType: return s.m_PriceTypeText != s.m_SavedPriceTypeText;
    case DeskCol::ColStpLmtPrice: return s.m_StopLimitPrice != s.m_SavedStopLimitPrice;
    case DeskCol::ColTif: return s.m_Tif != o.m_Tif;
    case DeskCol::ColPref: return s.m_ExecBroker != o.m_ExecBroker;
    case DeskCol::ColFwdDesk: return s.m_FwdDesk != s.m_SavedFwdDesk;
    case DeskCol::ColBatchId: return s.m_BatchId != o.m_BatchId;
    case DeskCol::ColLocateBrkr: return s.m_LocateBroker != o.m_LocateBroker;
    case DeskCol::ColDisplay: return s.m_Display != o.m_Display;
    case DeskCol::ColLocateQty: return s.m_LocateQty != o.m_LocateQty;
    case DeskCol::ColLocateTime: return s.m_LocateTime != o.m_LocateTime;
    default: return false;
    }
}

bool CDeskStageRows::PriceTakesType(const QString& price)
{
    return DeskPriceTakesType(price);
}

bool CDeskStageRows::StagedCellEditable(const CDeskStageOrder& s, int columnType, bool locateFields)
{
    switch (columnType) {
    case DeskCol::ColQty:
    case DeskCol::ColPrice:
    case DeskCol::ColAcct:
    case DeskCol::ColDest:
    case DeskCol::ColTif:
    case DeskCol::ColPref:
    case DeskCol::ColFwdDesk:
    case DeskCol::ColBatchId:
    case DeskCol::ColDisplay: return true;
    case DeskCol::ColPriceType: return DeskPriceTakesType(s.m_PriceText);
    // A staged order stores the type as a code, so it can be compared directly, without the
    // conversion that child rows need.
    case DeskCol::ColStpLmtPrice: return s.m_PriceTypeText == QLatin1String("STP LMT");
    case DeskCol::ColLocateBrkr:
    case DeskCol::ColLocateQty:
    // The locate columns need both the caller's permission and a short side, 'T' or 'E'.
    case DeskCol::ColLocateTime: return locateFields && DeskIsShortSide(s.m_Side);
    default: return false;
    }
}

// Checks and converts the typed text before storing it, so a false return leaves the order as it
// was. After a successful edit the price type and stop limit are brought into line with the price.
bool CDeskStageRows::EditStagedCell(CDeskStageOrder& s, int columnType, const QString& edited, bool locateFields)
{
    if (!StagedCellEditable(s, columnType, locateFields)) return false;
    const QString t = edited.trimmed();
    // A count as the trader types it, in the user's grouping.
    const auto integer = [&t](bool& ok) {
        int value = 0;
        ok = UserNumber::ReadCount(t, value);
        return value;
    };
    bool ok = true;
    switch (columnType) {
    case DeskCol::ColQty: {
        const int qty = integer(ok);
        // An order quantity must be at least 1, while the display and locate quantities below also
        // accept 0.
        if (!ok || qty <= 0) return false;
        s.m_Qty = qty;
        break;
    }
    case DeskCol::ColPrice: s.m_PriceText = PriceCodeOfShown(t); break;
    case DeskCol::ColAcct: s.m_Acct = t; break;
    case DeskCol::ColDest: s.m_Dest = t; break;
    case DeskCol::ColPriceType: s.m_PriceTypeText = DeskPriceTypeCode(t); break;
    case DeskCol::ColStpLmtPrice: {
        double price = 0;
        // A blank cell is a valid way to clear the stop limit and stores 0, which is shown as
        // blank again.
        ok = t.isEmpty() || UserNumber::Read(t, price);
        if (!ok || price < 0) return false;
        s.m_StopLimitPrice = price;
        break;
    }
    case DeskCol::ColTif: {
        const char16_t tif = ParseTifText(TifCodeOfShown(t));
        // A question mark is the parser's answer for text that it does not know, so it must not
        // reach the order.
        if (tif == u'?') return false;
        s.m_Tif = char(tif);
        break;
    }
    case DeskCol::ColPref: s.m_ExecBroker = t.toUpper(); break;
    case DeskCol::ColFwdDesk: s.SetFwdDesk(IsFwdDeskOn(t)); break;
    case DeskCol::ColBatchId: s.m_BatchId = t.toUpper().left(50); break;
    case DeskCol::ColDisplay: {
        // Blank is read the same way as the words for the order quantity, and both store -1. A
        // typed 0 is a real display quantity and is kept as 0.
        if (IsOrderQtyText(t) || t.isEmpty()) {
            s.m_Display = -1;
            break;
        }
        const int display = integer(ok);
        if (!ok || display < 0) return false;
        s.m_Display = display;
        break;
    }
    case DeskCol::ColLocateBrkr: s.m_LocateBroker = t.toUpper(); break;
    case DeskCol::ColLocateQty: {
        // With a blank cell the lambda is not called, so ok stays true and the locate quantity
        // becomes 0.
        const int qty = t.isEmpty() ? 0 : integer(ok);
        if (!ok || qty < 0) return false;
        s.m_LocateQty = qty;
        break;
    }
    case DeskCol::ColLocateTime: {
        // "HH:MM:SS" as the cell shows a time, or the stored "HHMMSS".
        QString digits = t;
        // Both forms end up alike: "09:30:00" and "093000" are stored as "093000".
        digits.remove(u':');
        if (digits.size() != 6 || !std::all_of(digits.begin(), digits.end(), [](QChar c) { return c.isDigit(); }))
            return false;
        s.m_LocateTime = digits;
        break;
    }
    default: return false;
    }
    // The cells that depend on the price and its type follow it.
    if (!DeskPriceTakesType(s.m_PriceText)) s.m_PriceTypeText.clear();
    // This has to follow the line above. Changing an "STP LMT" order's price to "MKT" clears the
    // type first, and the empty type then resets the stop limit to 0.
    if (s.m_PriceTypeText != QLatin1String("STP LMT")) s.m_StopLimitPrice = 0;
    return true;
}

bool CDeskStageRows::ChildCellEditable(const Row& row, int columnType)
{
    // Nothing left to execute means that there is nothing to replace, so a closed child order is
    // read-only.
    return row.child && row.child->m_LvsQty > 0 && DeskChildEditableType(columnType);
}

bool CDeskStageRows::ChildCellChanged(const Row& row, int columnType)
{
    if (!row.child) return false;
    const auto it = row.edits.find(columnType);
    // Compared by text, so an edit typed back to the record's own value is not a change.
    return it != row.edits.end() && it->second != DeskChildCellText(*row.child, columnType);
}

// Stores the text unchecked; it is not parsed here and the order record is not touched. SendRows
// passes it on when the row is sent.
bool CDeskStageRows::EditChildCell(int index, int columnType, const QString& text)
{
    if (index < 0 || size_t(index) >= m_rows.size()) return false;
    Row& row = m_rows[size_t(index)];
    if (!ChildCellEditable(row, columnType)) return false;
    row.edits[columnType] = text;
    // "Price Type" takes a price only when the price is one; "Stp Lmt Price" only for a stop limit.
    if (!DeskPriceTakesType(RowCellText(row, DeskCol::ColPrice))) row.edits[DeskCol::ColPriceType].clear();
    // Works on the type left by the line above: a price of "MKT" blanks the type, and a blank type
    // then blanks the stop limit. The blanks are edits themselves, so they override what the
    // record holds.
    if (!DeskIsStopLimit(RowCellText(row, DeskCol::ColPriceType))) row.edits[DeskCol::ColStpLmtPrice].clear();
    return true;
}

// Hidden rows are included, and the indexes hold only until the rows are sorted, added or removed.
// An empty id finds nothing, or it would gather all orders that have no batch.
std::vector<int> CDeskStageRows::RowsOfBatch(const QString& batchId) const
{
    std::vector<int> out;
    if (batchId.isEmpty()) return out;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const Row& row = m_rows[i];
        if ((row.staged && row.staged->m_BatchId == batchId) || (row.child && row.child->m_BatchId == batchId))
            out.push_back(int(i));
    }
    return out;
}

bool CDeskStageRows::Passes(const Row& row) const
{
    if (row.staged) return m_showStaged && m_filter.PassesStagedOrder(row.staged);
    if (!row.child) return false;
    // A child order with quantity left is open, otherwise closed. The category switch is tested
    // before the filter, so a switched-off category hides the row whatever the conditions say.
    const bool category = row.child->m_LvsQty > 0 ? m_showOpen : m_showClosed;
    return category && m_filter.PassesChildOrder(row.child);
}

void CDeskStageRows::ApplyVisibility()
{
    for (Row& row : m_rows)
        row.visible = Passes(row);
}

int CDeskStageRows::FindStagedRow(const CDeskStageOrder* stage) const
{
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (stage && m_rows[i].staged == stage) return int(i);
    return -1;
}

int CDeskStageRows::FindChildRow(const COrderUpdateItem* record) const
{
    // By record id: a record the cache made again for the same order finds its row.
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (record && m_rows[i].child && m_rows[i].childId == record->m_RecordId) return int(i);
    return -1;
}

void CDeskStageRows::ResolveRecords(const std::function<COrderUpdateItem*(qint32 recordId)>& findOrder,
                                    const std::function<CDeskStageOrder*(int stageId)>& findStage)
{
    for (Row& row : m_rows) {
        // The old pointer is tested for null but not followed, since the order may be gone; the
        // lookup goes by the id kept in the row. An order that is not found, or a missing lookup
        // function, leaves null and the row is dropped below.
        if (row.child) row.child = findOrder ? findOrder(row.childId) : nullptr;
        if (row.staged) row.staged = findStage ? findStage(row.stageId) : nullptr;
    }
    m_rows.erase(std::remove_if(m_rows.begin(), m_rows.end(), [](const Row& r) { return !r.staged && !r.child; }),
                 m_rows.end());
}

void CDeskStageRows::AddStagedRow(CDeskStageOrder* stage)
{
    // Adding the same staged order twice is harmless: the second call changes nothing.
    if (!stage || FindStagedRow(stage) >= 0) return;
    Row row;
    row.staged = stage;
    row.stageId = stage->m_StageId;
    row.visible = Passes(row);
    m_rows.push_back(row);
}

void CDeskStageRows::OnStagedOrderChanged(CDeskStageOrder* stage)
{
    const int i = FindStagedRow(stage);
    // Works in both directions: an edit or update can hide the row or bring it back, unlike a
    // child row, which an update can only hide.
    if (i >= 0) m_rows[size_t(i)].visible = Passes(m_rows[size_t(i)]);
}

void CDeskStageRows::OnStagedOrderDeleted(CDeskStageOrder* stage)
{
    const int i = FindStagedRow(stage);
    if (i < 0) return;
    // During a send the row stays in place, because erasing it would shift the indexes that
    // SendRows is still working through. The mark has it removed at the end.
    if (m_sending) {
        m_rows[size_t(i)].deleteMark = true;
        m_rows[size_t(i)].staged = nullptr; // the cache frees it
    } else {
        m_rows.erase(m_rows.begin() + i);
    }
}

void CDeskStageRows::DropChildRows()
{
    // Child orders waiting to be added are forgotten as well, or the end of a send would bring
    // them back.
    m_heldBack.clear();
    if (!m_sending) {
        std::erase_if(m_rows, [](const Row& row) { return row.child != nullptr; });
        return;
    }
    for (Row& row : m_rows)
        if (row.child) {
            // The record may no longer exist when the send goes on, so the pointer is cleared at
            // once, though the row itself must wait.
            row.child = nullptr;
            row.deleteMark = true;
        }
}

void CDeskStageRows::AddChildOrderRow(COrderUpdateItem* record)
{
    // Only orders flagged as desk children belong in this list, and an order that has a row
    // already is not added again.
    if (!record || !(record->m_OrderFlags & CDeskStageOrder::FlagDeskChild) || FindChildRow(record) >= 0) return;
    if (m_sending) {
        // Adding to the vector now could move its storage and break the row reference held by
        // SendRows. Keyed by record id, so a repeated notice for the same order replaces the
        // earlier one.
        m_heldBack[record->m_RecordId] = record;
        return;
    }
    Row row;
    row.child = record;
    row.childId = record->m_RecordId;
    row.visible = Passes(row);
    m_rows.push_back(row);
}

void CDeskStageRows::OnChildOrderUpdate(COrderUpdateItem* record, char action)
{
    const int i = FindChildRow(record);
    if (i < 0) {
        // An update for an unknown order can be its first notice, so it is tried as an addition; a
        // deletion of an unknown order is ignored.
        if (action != 'D') AddChildOrderRow(record);
        return;
    }
    Row& row = m_rows[size_t(i)];
    // The row was found by id, so the record may be a new object for the same order; the pointer
    // is renewed before the texts are read from it.
    row.child = record;
    if (action == 'D') {
        if (m_sending)
            row.deleteMark = true;
        else
            m_rows.erase(m_rows.begin() + i);
        return;
    }
    // The record refills the row; a hidden row that passes again stays hidden until the list is
    // refilled.
    row.edits.clear();
    if (row.visible && !Passes(row)) row.visible = false;
}

CDeskStageRows::Totals CDeskStageRows::VisibleTotals() const
{
    Totals t;
    for (const Row& row : m_rows) {
        if (!row.visible || (!row.staged && !row.child)) continue;
        // The cast gives both branches the common base type, which the conditional needs to yield
        // a reference without a copy.
        const COrderFields& order = row.staged ? static_cast<const COrderFields&>(*row.staged) : *row.child;
        // The quantity the row shows: a child's edited text before its replace goes out.
        int qty = 0;
        UserNumber::ReadCount(RowCellText(row, DeskCol::ColQty).trimmed(), qty);
        // The side's fixed English name: the shown text is the loaded language's.
        (GetSideName(char16_t(order.m_Side)).contains(u'B') ? t.buy : t.sell) += qty;
    }
    return t;
}

bool CDeskStageRows::BatchIdExists(const QString& batchId) const
{
    // Orders without a batch have an empty id too, so an empty id must not count as existing.
    if (batchId.isEmpty()) return false;
    return std::any_of(m_rows.begin(), m_rows.end(), [&](const Row& row) {
        return (row.staged && row.staged->m_BatchId == batchId) || (row.child && row.child->m_BatchId == batchId);
    });
}

void CDeskStageRows::Sort(int columnType, bool ascending)
{
    // Stable, so rows with equal cells keep their order and an earlier sort by another column
    // survives within ties.
    std::stable_sort(m_rows.begin(), m_rows.end(), [&](const Row& a, const Row& b) {
        const int c = DeskCompareTexts(DeskRowText(a, columnType), DeskRowText(b, columnType), columnType);
        // Descending order tests for greater and does not negate the ascending test: equal rows
        // must compare false both ways, as the sort requires.
        return ascending ? c < 0 : c > 0;
    });
}

// Sends the given rows and returns how many failed. Staged orders that go out leave the list,
// child orders stay, and changes reported meanwhile are applied once the loop is done.
int CDeskStageRows::SendRows(std::vector<int> rows, CDeskStaging& staging)
{
    // Sorting puts duplicates next to each other for unique, so a row listed twice is sent once.
    // Rows go out from the bottom of the list up.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    int failed = 0;
    m_sending = true;
    {
        // The inner block ends the cache's batch while m_sending is still true, so anything that
        // its end sets off in this list is deferred too.
        CBaseCache::CDeskStageBatch batch(staging.Cache());
        for (int i : rows) {
            // Hidden rows and stale indexes are passed over without being counted as failures.
            if (i < 0 || size_t(i) >= m_rows.size() || !m_rows[size_t(i)].visible) continue;
            Row& row = m_rows[size_t(i)];
            if (row.child) {
                // A replace of the open child order from the row's texts; the row stays.
                const Row& shown = row;
                // The replace takes its values through this callback, so edited texts are used
                // where there are any and the record's own values elsewhere.
                if (!staging.SendReplace(*row.child, [&shown](int type) { return RowCellText(shown, type); })) ++failed;
                continue;
            }
            // The order was deleted after the row was picked, for instance by an earlier send in
            // this loop, so it counts as failed.
            if (!row.staged) {
                ++failed;
                continue;
            }
            if (staging.SendStaged(*row.staged) == CDeskStaging::SendResult::Sent) {
                // After a successful send the staged order is not used again; clearing the pointer
                // also keeps FindStagedRow from matching this row.
                row.staged = nullptr;
                row.deleteMark = true;
            } else {
                ++failed;
            }
        }
    }
    // Cleared before the held orders are added, or AddChildOrderRow would only hold them back
    // again.
    m_sending = false;
    m_rows.erase(std::remove_if(m_rows.begin(), m_rows.end(), [](const Row& r) { return r.deleteMark; }), m_rows.end());
    std::map<qint32, COrderUpdateItem*> held;
    // The swap leaves m_heldBack empty for the next send. The held orders are then added by rising
    // record id, not in the order in which they arrived.
    held.swap(m_heldBack);
    for (const auto& [id, record] : held)
        AddChildOrderRow(record);
    return failed;
}

QString CDeskStageRows::OrderQtyText()
{
    return TextOr(IDS_DESK_ORDR_QTY, QLatin1String("Ordr qty"));
}

QString CDeskStageRows::FwdDeskText(bool on)
{
    return on ? TextOr(IDS_DESK_FWD_TRUE, QLatin1String("True")) : TextOr(IDS_DESK_FWD_FALSE, QLatin1String("False"));
}

bool CDeskStageRows::IsOrderQtyText(const QString& text)
{
    // The English words are accepted beside the loaded language's, so a text made before the
    // language was loaded is still understood.
    return text == OrderQtyText() || text == QLatin1String("Ordr qty");
}

bool CDeskStageRows::IsFwdDeskOn(const QString& text)
{
    // Text that matches neither word counts as off, so a mistyped value switches the flag off and
    // is not refused.
    return text == FwdDeskText(true) || text == QLatin1String("True");
}
