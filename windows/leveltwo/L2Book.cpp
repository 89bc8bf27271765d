// The Level II book: lines, look-ups, grid lines, and the maintenance of the sides from book
// entries, market makers' quotes and own orders, with the price-level colour pass.
#include "windows/leveltwo/L2Book.h"

#include <algorithm>
#include <charconv>
#include <climits>

#include "controls/GridCtrl.h"
#include "core/cache/LevelTwoInfo.h"
#include "core/trading/BookPositions.h"
#include "platform/KeyThemeUtils.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/texts/OrderTexts.h"
#include "windows/leveltwo/L2Cells.h"

namespace {
constexpr int kL2BookBuckets = 1201;
constexpr int kL2RoundLot = 100;
constexpr int kL2LevelCount = 6;
constexpr qint32 kL2OwnOrderDecimals = 4;

// The price of a side without a price: the bottom of the asks, the bottom of the bids.
constexpr qint32 L2NoPriceOf(bool ask)
{
    return ask ? BookPrices::NoPrice : 0;
}

// The price of an own order without limit or stop price: the top of its side.
constexpr qint32 L2MarketPriceOf(bool ask)
{
    return ask ? 0 : BookPrices::NoPrice;
}

void L2AppendNumber(QString& out, qint64 value)
{
    char buf[24];
    const auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
    out.append(QLatin1String(buf, int(end - buf)));
}

// A limit price wins over a stop price. With neither above zero the order counts as market and
// sorts to the top: 0 on the ask side, where prices rise, NoPrice on the bid side, where they
// fall.
qint32 L2OrderPrice(const COrderUpdateItem& order, bool ask, bool& market)
{
    market = false;
    if (order.m_LmtPrice > 0) return BookPrices::ScalePrice(order.m_LmtPrice, kL2OwnOrderDecimals);
    if (order.m_StpPrice > 0) return BookPrices::ScalePrice(order.m_StpPrice, kL2OwnOrderDecimals);
    market = true;
    return L2MarketPriceOf(ask);
}
} // namespace

CL2Book::CL2Book()
{
    m_bids.ask = false;
    m_asks.ask = true;
    m_bids.keys.reserve(kL2BookBuckets);
    m_asks.keys.reserve(kL2BookBuckets);
    ResetColumnIndexes();
    for (int i = 0; i < kL2LevelCount; ++i) {
        m_settings.levelBack[i] = GetDarkThemeColor(5);
        m_settings.levelText[i] = GetDarkThemeColor(8);
    }
}

CL2Book::~CL2Book() = default;

// ---------------------------------------------------------------- keys and the pool

const QString& CL2Book::PriceKey(QStringView maker, qint32 price)
{
    // Maker and level price together name a line: "ABCD" at 101500 gives "ABCD-101500". The text
    // is built in the shared m_key, so the returned reference holds this key only until the next
    // PriceKey or OrderKey call.
    m_key.truncate(0);
    m_key.append(maker);
    m_key.append(QLatin1Char('-'));
    L2AppendNumber(m_key, price);
    return m_key;
}

const QString& CL2Book::OrderKey(int recordId)
{
    m_key.truncate(0);
    m_key.append(QLatin1String("JUX_"));
    L2AppendNumber(m_key, recordId);
    return m_key;
}

// A key already present is just pointed at the new line; the line it named before stays on the
// side, so replacing a line means removing the old one first.
void CL2Book::EnterKey(SideData& side, QStringView key, CBidAskRow* line)
{
    const auto it = side.keys.find(key);
    if (it != side.keys.end()) {
        it->second = line;
        return;
    }
    if (m_keyNodes.empty()) {
        side.keys.emplace(key.toString(), line);
        return;
    }
    // A map node freed earlier is used again. Its key may be rewritten while it is outside the
    // map, which saves allocating a new node.
    auto node = std::move(m_keyNodes.back());
    m_keyNodes.pop_back();
    node.key().truncate(0);
    node.key().append(key);
    node.mapped() = line;
    side.keys.insert(std::move(node));
}

void CL2Book::EraseKey(SideData& side, QStringView key)
{
    const auto it = side.keys.find(key);
    if (it != side.keys.end()) m_keyNodes.push_back(side.keys.extract(it));
}

// Lines are owned by m_owned and lent out as raw pointers. A pooled line is reset before it is
// lent again, so that nothing of its earlier use shows up on the new one.
CBidAskRow* CL2Book::TakeLine()
{
    CBidAskRow* line;
    if (!m_pool.empty()) {
        line = m_pool.back();
        m_pool.pop_back();
        line->Reset();
    } else {
        m_owned.push_back(std::make_unique<CBidAskRow>());
        line = m_owned.back().get();
    }
    return line;
}

// The line must be off its side and out of the key table by now, since the next TakeLine may hand
// out the same object as a different line.
void CL2Book::ReturnLine(CBidAskRow* line)
{
    m_pool.push_back(line);
}

// ---------------------------------------------------------------- lines

bool CL2Book::PassesFilter(const CBidAskRow& line) const
{
    // Indications pass whatever their size or price. Other lines need a size above zero, and a
    // price above zero unless marked as market or without price. With the odd lot filter on, a
    // size of 50 is refused and 100 passes, except that display type 4 passes at both.
    if (line.m_bIndication) return true;
    if (line.m_nSize <= 0) return false;
    if (line.m_nPrice <= 0 && !line.m_bMarketOrder && !line.m_bNoPrice) return false;
    return !m_settings.filterOddLot || line.m_nSize >= kL2RoundLot || line.m_nDisplayType == 4;
}

bool CL2Book::MakerFiltered(const QString& maker) const
{
    // One maker list serves two ways: with removeEcns its makers are filtered out, without it all
    // others are. With selectEcns off no maker is filtered.
    if (!m_settings.selectEcns) return false;
    const bool listed = m_settings.makerFilter.count(maker) != 0;
    return m_settings.removeEcns ? listed : !listed;
}

CBidAskRow* CL2Book::AddRow(bool ask, const CBidAskRow& line, const QString& key)
{
    if (!PassesFilter(line)) return nullptr;
    CBidAskRow* copy = TakeLine();
    copy->Assign(line);
    return AddLine(ask, copy, key);
}

// Takes the line over from the caller: on refusal it goes back to the pool and null is returned,
// after which the caller must not touch it. Price, size, time and position have to be filled in
// beforehand, because the place is chosen here. An empty key leaves the line unkeyed.
CBidAskRow* CL2Book::AddLine(bool ask, CBidAskRow* line, QStringView key)
{
    if (!PassesFilter(*line)) {
        ReturnLine(line);
        return nullptr;
    }
    line->m_clrBack = m_settings.levelBack[kL2LevelCount - 1];
    line->m_clrText = m_settings.levelText[kL2LevelCount - 1];
    SideData& side = SideOf(ask);
    if (!key.isEmpty()) EnterKey(side, key, line);
    InsertRow(ask, line);
    Changed();
    return line;
}

// Asks run from low to high, bids from high to low. At equal prices secondSort puts the larger
// size first, otherwise the earlier time text comes first. A full tie gives false, which places a
// new line behind the old one.
bool CL2Book::SortsAfter(bool ask, const CBidAskRow& other, const CBidAskRow& line) const
{
    const qint32 po = SortPrice(ask, other), pl = SortPrice(ask, line);
    if (po != pl) return ask ? po > pl : po < pl;
    return m_settings.secondSort ? other.m_nSize < line.m_nSize : other.m_strTime > line.m_strTime;
}

size_t CL2Book::PlaceOf(bool ask, const CBidAskRow& line, const Lines& lines) const
{
    // With bids at 1020, 1010 and 1000 and secondSort off, a new 1010 of the same time passes the
    // first two and gets index 2.
    for (size_t i = 0; i < lines.size(); ++i)
        if (SortsAfter(ask, *lines[i], line)) return i;
    return lines.size();
}

void CL2Book::InsertRow(bool ask, CBidAskRow* line)
{
    Lines& lines = SideOf(ask).lines;
    // A line with a position from the feed goes there and is not sorted by price. Place is given
    // TakeLine so that further lines it asks for come from the same pool.
    if (line->m_nPosition >= 0) {
        BookPositions::Place(lines, size_t(line->m_nPosition), line, [this] { return TakeLine(); });
        return;
    }
    lines.insert(lines.begin() + qsizetype(PlaceOf(ask, *line, lines)), line);
}

void CL2Book::RemoveRow(bool ask, CBidAskRow* line)
{
    SideData& side = SideOf(ask);
    const auto it = std::find(side.lines.begin(), side.lines.end(), line);
    if (it == side.lines.end()) return;
    // The best mark, the grid rows and the own-order entry let go of the line before it is pooled.
    // ClearBestRow has to run before the erase, because it finds the marked line by walking the
    // sides. The key is the caller's to remove.
    if (m_pBestRow == line) ClearBestRow();
    side.lines.erase(it);
    for (const auto& gridRow : side.gridRows)
        if (gridRow->m_pBidAskRow == line) gridRow->m_pBidAskRow = nullptr;
    if (line->m_bOwnOrder) m_ownOrders.erase(line->m_nOrderId);
    ReturnLine(line);
    Changed();
}

bool CL2Book::RemoveKey(bool ask, QStringView key)
{
    SideData& side = SideOf(ask);
    const auto it = side.keys.find(key);
    if (it == side.keys.end()) return false;
    CBidAskRow* line = it->second;
    // The key goes first, so that the table holds no pointer to a line that RemoveRow gives back
    // to the pool.
    m_keyNodes.push_back(side.keys.extract(it));
    RemoveRow(ask, line);
    return true;
}

bool CL2Book::TakeRowFromMap(bool ask, const CBidAskRow* line)
{
    SideData& side = SideOf(ask);
    // A line does not know its key, so the table is searched by pointer. The line itself stays on
    // its side.
    for (auto it = side.keys.begin(); it != side.keys.end(); ++it)
        if (it->second == line) {
            m_keyNodes.push_back(side.keys.extract(it));
            return true;
        }
    return false;
}

CBidAskRow* CL2Book::FindKey(bool ask, QStringView key) const
{
    const auto& keys = SideOf(ask).keys;
    const auto it = keys.find(key);
    return it == keys.end() ? nullptr : it->second;
}

void CL2Book::RepositionRow(bool ask, CBidAskRow* line)
{
    Lines& lines = SideOf(ask).lines;
    const auto it = std::find(lines.begin(), lines.end(), line);
    if (it == lines.end()) return;
    // The line is taken out before its new place is sought, so it is not compared with itself and
    // the index fits the shortened list. Its key stays valid, as the pointer does not change.
    lines.erase(it);
    lines.insert(lines.begin() + qsizetype(PlaceOf(ask, *line, lines)), line);
    Changed();
}

void CL2Book::FillMakerLine(CBidAskRow& line, const QString& maker)
{
    line.m_strMaker = maker;
    // The look-up callbacks may be unset: then the maker counts as not routable, the highlight
    // follows the maker colour table and the broker name is left as it is.
    line.m_bRoutable = isRoutableMaker && isRoutableMaker(maker);
    line.m_bSpecificEcn = isHighlightedMaker ? isHighlightedMaker(maker)
                                             : m_settings.makerColours.find(maker) != m_settings.makerColours.end();
    if (brokerName) line.m_strBrokerName = brokerName(maker);
}

void CL2Book::ClearBestRow()
{
    m_pBestRow = nullptr;
    m_pBestOwner = nullptr;
    for (const Lines* lines : {&m_bids.lines, &m_asks.lines})
        for (CBidAskRow* line : *lines)
            if (line->m_bBest) {
                line->m_bBest = false;
                Changed();
                return;
            }
    Changed();
}

void CL2Book::SetBestRow(CBidAskRow* line, const void* owner)
{
    ClearBestRow();
    m_pBestRow = line;
    m_pBestOwner = owner;
    if (line) line->m_bBest = true;
}

void CL2Book::ClearBook(bool gridLines)
{
    // The best row is cleared and the grid rows are dropped or detached while the lines still
    // exist; m_owned is emptied after that, and line pointers taken earlier are dead. With
    // gridLines the grid rows are destroyed too, so cells attached to them must be gone already.
    ClearBestRow();
    for (SideData* side : {&m_bids, &m_asks}) {
        if (gridLines)
            side->gridRows.clear();
        else
            for (const auto& gridRow : side->gridRows)
                gridRow->Detach();
        side->lines.clear();
        side->brazil.clear();
        side->keys.clear();
    }
    m_pool.clear();
    m_owned.clear();
    m_keyNodes.clear();
    m_ownOrders.clear();
    Changed();
}

void CL2Book::ChangeSymbol(const QString& symbol)
{
    // Grid rows are kept and merely emptied, so the grids need no rebuilding. The Brazilian rules
    // follow the suffix: "XYZ.BR" turns them on, "XYZ" does not.
    ClearBook(false);
    m_symbol = symbol;
    m_quote = {};
    m_settings.brazilSymbol = symbol.endsWith(QLatin1String(".BR"));
}

// ---------------------------------------------------------------- own orders

void CL2Book::AddOrderRow(bool ask, const COrderUpdateItem& order, bool force)
{
    if ((m_settings.brazilSymbol && !force) || (order.m_OrderFlags2 & 0x10)) return;
    CBidAskRow* line = TakeLine();
    line->m_nOrderId = order.m_RecordId;
    line->m_bOwnOrder = true;
    line->m_strTime = m_settings.displayOrderAcct ? order.m_Acct : order.m_OrderTime;
    line->m_nSize = order.m_LvsQty;
    line->m_strMaker = order.m_Dest;
    line->m_nDecimals = kL2OwnOrderDecimals;
    line->m_nPrice = L2OrderPrice(order, ask, line->m_bMarketOrder);
    // The own-order entry is written only once the line is on the book, so an order refused by the
    // filter leaves none.
    if (AddLine(ask, line, OrderKey(order.m_RecordId)))
        m_ownOrders[order.m_RecordId] = {order.m_Dest, order.m_Status, order.m_OrderFlags, order.m_StpPrice};
}

void CL2Book::RemoveOrderRow(bool ask, const COrderUpdateItem& order)
{
    SideData& side = SideOf(ask);
    const auto it = std::find_if(side.lines.begin(), side.lines.end(), [&](const CBidAskRow* l) {
        return l->m_bOwnOrder && l->m_nOrderId == order.m_RecordId;
    });
    if (it == side.lines.end()) return;
    EraseKey(side, OrderKey(order.m_RecordId));
    RemoveRow(ask, *it);
}

void CL2Book::UpdateOrderRow(bool ask, const COrderUpdateItem& order)
{
    CBidAskRow* line = FindKey(ask, OrderKey(order.m_RecordId));
    // An order without a line is treated as new, but without force, so on a Brazilian symbol an
    // update adds nothing.
    if (!line) {
        AddOrderRow(ask, order, false);
        return;
    }
    line->m_strTime = m_settings.displayOrderAcct ? order.m_Acct : order.m_OrderTime;
    line->m_nSize = order.m_LvsQty;
    line->m_strMaker = order.m_Dest;
    line->m_nPrice = L2OrderPrice(order, ask, line->m_bMarketOrder);
    m_ownOrders[order.m_RecordId] = {order.m_Dest, order.m_Status, order.m_OrderFlags, order.m_StpPrice};
    // An order that no longer passes, for example with m_LvsQty down to 0, is taken off, and
    // RemoveRow then erases the entry written just above.
    if (line->m_bIndication || PassesFilter(*line))
        RepositionRow(ask, line);
    else
        RemoveKey(ask, OrderKey(order.m_RecordId));
}

int CL2Book::ApplyOwnOrder(const COrderUpdateItem& order, char action, bool force)
{
    // The result is 1 when the action was handled, even if the filter kept the order off the book,
    // and 0 when settings, symbol or action rule it out. The force flag matters to 'A' alone.
    if (!m_settings.includeOrders || order.m_Sym != m_symbol) return 0;
    if (m_settings.traderOrders && order.m_Station != m_settings.traderId) return 0;
    const bool ask = !IsBuySide(char16_t(quint8(order.m_Side)));
    switch (action) {
    case 'A': AddOrderRow(ask, order, force); return 1;
    case 'C': UpdateOrderRow(ask, order); return 1;
    case 'D': RemoveOrderRow(ask, order); return 1;
    default: return 0;
    }
}

const CL2OwnOrder* CL2Book::FindOwnOrder(int recordId) const
{
    const auto it = m_ownOrders.find(recordId);
    return it == m_ownOrders.end() ? nullptr : &it->second;
}

// ---------------------------------------------------------------- look-ups

qint32 CL2Book::GetBidSortPrice(const CBidAskRow& line) const
{
    // A London bid from LSE at price 0 sorts as NoPrice, the top of the bids; the stored price
    // stays 0.
    if (m_settings.londonMarket && line.m_nPrice == 0 && line.m_strMaker == u"LSE") return BookPrices::NoPrice;
    return line.m_nPrice;
}

CBidAskRow* CL2Book::FindRowByMaker(bool ask, QStringView maker) const
{
    for (CBidAskRow* line : SideOf(ask).lines)
        if (!line->m_bOwnOrder && line->m_strMaker == maker) return line;
    return nullptr;
}

CBidAskRow* CL2Book::FindBestMaker(bool ask) const
{
    for (CBidAskRow* line : SideOf(ask).lines)
        if (!line->m_bOwnOrder && !line->m_bNoPrice && !line->m_bIndication && SortPrice(ask, *line) > 0 &&
            line->m_nSize > 0)
            return line;
    return nullptr;
}

int CL2Book::GetLevelSize(int level, bool ask) const
{
    // Adds up the lines dealt to the grid rows, so depth beyond the grid is not counted. Levels
    // count from 0 and change with the price: for 1010 x 200, 1010 x 300 and 1020 x 100 on the ask
    // side, level 0 gives 500 and level 1 gives 100.
    int current = -1, total = 0;
    qint32 last = 0;
    for (const auto& gridRow : SideOf(ask).gridRows) {
        const CBidAskRow* line = gridRow->Shown();
        if (!line || line->m_bOwnOrder) continue;
        const qint32 price = SortPrice(ask, *line);
        if (price <= 0) continue;
        if (current < 0 || price != last) {
            if (++current > level) break;
            last = price;
        }
        if (current == level) total += line->m_nSize;
    }
    return total;
}

CL2LineRef CL2Book::RefOf(const CBidAskRow* line) const
{
    // Describes a line so that it can be looked up later without keeping a pointer that may be
    // pooled and reused. A null line, or one on neither side, gives a default reference.
    CL2LineRef ref;
    if (!line) return ref;
    for (bool ask : {false, true}) {
        const Lines& lines = SideOf(ask).lines;
        const auto it = std::find(lines.begin(), lines.end(), line);
        if (it == lines.end()) continue;
        ref.ask = ask;
        ref.index = int(it - lines.begin());
        ref.maker = line->m_strMaker;
        ref.price = line->m_nPrice;
        const auto& keys = SideOf(ask).keys;
        for (const auto& [key, mapped] : keys)
            if (mapped == line) {
                ref.key = key;
                break;
            }
        return ref;
    }
    return ref;
}

CBidAskRow* CL2Book::FindLine(const CL2LineRef& ref) const
{
    // With a key the table alone decides. Without one the index counts only if maker and price
    // still match, since lines added or removed in the meantime shift the others.
    if (!ref.key.isEmpty()) return FindKey(ref.ask, ref.key);
    const Lines& lines = SideOf(ref.ask).lines;
    if (ref.index < 0 || ref.index >= int(lines.size())) return nullptr;
    CBidAskRow* line = lines[size_t(ref.index)];
    return line->m_strMaker == ref.maker && line->m_nPrice == ref.price ? line : nullptr;
}

// ---------------------------------------------------------------- grid lines

void CL2Book::ResetColumnIndexes()
{
    m_bids.columns.fill(-1);
    m_asks.columns.fill(-1);
}

int CL2Book::GetColumnType(bool ask, int column) const
{
    // A negative column must be refused first: kinds without a column hold -1, and the search
    // would match one of them.
    if (column < 0) return -1;
    const auto& columns = SideOf(ask).columns;
    const auto it = std::find(columns.begin(), columns.end(), column);
    return it == columns.end() ? -1 : int(it - columns.begin());
}

int CL2Book::GetColumnIndex(bool ask, int kind) const
{
    return kind < 0 || kind >= L2ColKinds ? -1 : SideOf(ask).columns[size_t(kind)];
}

CL2GridRow* CL2Book::AppendGridRow(bool ask)
{
    SideData& side = SideOf(ask);
    // The row is held by a unique_ptr, so its address stays the same while gridRows grows; the
    // item data and the cells keep that raw pointer.
    side.gridRows.push_back(std::make_unique<CL2GridRow>());
    CL2GridRow* row = side.gridRows.back().get();
    if (CGridCtrl* grid = side.grid) {
        const int r = grid->InsertRow();
        if (m_lineHeight > 0) grid->SetRowHeight(r, m_lineHeight);
        const int maker = side.columns[L2ColMaker];
        if (maker >= 0) grid->SetItemData(r, maker, quintptr(row));
        constexpr UINT kL2TextFormat = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;
        // Kinds without a column get no cell, so the column indexes have to be set before rows are
        // appended.
        for (int kind = L2ColMaker; kind < L2ColKinds; ++kind) {
            const int col = side.columns[size_t(kind)];
            if (col < 0) continue;
            grid->SetCellType(r, col, CL2Cell::ClassOfKind(kind));
            if (auto* cell = grid->GetCellAs<CL2Cell>(r, col)) cell->Attach(this, row);
            if (kind == L2ColMaker || kind == L2ColBrokerName) grid->SetItemFormat(r, col, kL2TextFormat);
        }
    }
    return row;
}

void CL2Book::AppendGridRows(bool ask, int count)
{
    for (int i = 0; i < count; ++i)
        AppendGridRow(ask);
}

void CL2Book::DetachGridRows()
{
    for (SideData* side : {&m_bids, &m_asks})
        for (const auto& gridRow : side->gridRows)
            gridRow->Detach();
}

CBidAskRow* CL2Book::LineAtGridRow(bool ask, int gridRow) const
{
    const GridLines& rows = SideOf(ask).gridRows;
    // Grid rows count from 1 here, so grid row 3 is gridRows[2]. A row that holds no line gives
    // null as well.
    if (gridRow < 1 || gridRow > int(rows.size())) return nullptr;
    return rows[size_t(gridRow - 1)]->m_pBidAskRow;
}

const CBidAskRow* CL2Book::ShownAtGridRow(bool ask, int gridRow) const
{
    const GridLines& rows = SideOf(ask).gridRows;
    if (gridRow < 1 || gridRow > int(rows.size())) return nullptr;
    return rows[size_t(gridRow - 1)]->Shown();
}

// ---------------------------------------------------------------- book entries and quotes

void CL2Book::ApplyBookEntry(bool ask, const CL2BookMsg& entry, bool undecorated)
{
    // A maker may have several lines here, one per level price. 'A', 'C' and 'U' act alike: a
    // known key is updated and an unknown one added.
    if (entry.m_strMaker.isEmpty()) return;
    const char16_t action = entry.m_chAction;
    if (action == 'D') {
        RemoveKey(ask, PriceKey(entry.m_strMaker, entry.m_nLevelPrice));
        return;
    }
    if (action != 'A' && action != 'C' && action != 'U') return;
    if (CBidAskRow* line = FindKey(ask, PriceKey(entry.m_strMaker, entry.m_nLevelPrice))) {
        // In this mode several prices can share one level price, so the line keeps a size for each
        // of them and takes the update in itself.
        if (m_settings.roundBidAskPrice) {
            line->ApplyPriceUpdate(entry);
            if (!line->m_bIndication && !PassesFilter(*line)) RemoveKey(ask, m_key);
            Changed();
            return;
        }
        // m_key still holds the key built for the look-up, as nothing in between builds another.
        // The entry is tested before its size is stored, and one without price or size takes the
        // line off.
        if (!line->m_bIndication && (entry.m_nLevelPrice <= 0 || entry.m_nSize <= 0 ||
                                     (m_settings.filterOddLot && entry.m_nSize < kL2RoundLot))) {
            RemoveKey(ask, m_key);
            return;
        }
        line->m_nSize = entry.m_nSize;
        line->m_strTime = entry.m_strTime;
        RepositionRow(ask, line);
        return;
    }
    if (entry.m_nLevelPrice < 0 && entry.m_nSize < 0) return;
    CBidAskRow* line = NewEntryLine(ask, entry, entry.m_strEntryText.isEmpty() && !undecorated);
    if (m_settings.roundBidAskPrice && entry.m_nSize >= 0) line->m_mapSizeByPrice[entry.m_nPrice] = entry.m_nSize;
    AddLine(ask, line, PriceKey(entry.m_strMaker, entry.m_nLevelPrice));
}

// Makes a line without adding it; the caller passes it to AddLine. A negative level price gives a
// line without price at the bottom of its side, and a negative size becomes 0.
CBidAskRow* CL2Book::NewEntryLine(bool ask, const CL2BookMsg& entry, bool decorated)
{
    CBidAskRow* line = TakeLine();
    FillMakerLine(*line, entry.m_strMaker);
    line->m_bDecorated = decorated;
    line->m_strTime = entry.m_strTime;
    line->m_strSource = entry.m_szKeySource.isEmpty() ? entry.m_strMaker : entry.m_szKeySource;
    line->m_nDisplayType = entry.m_nDisplayType;
    line->m_nPosition = -1; // placed by its price: the entry's number names an order here
    line->m_nDecimals = entry.m_nDecimals;
    line->m_bNoPrice = entry.m_nLevelPrice < 0;
    line->m_nPrice = line->m_bNoPrice ? L2NoPriceOf(ask) : entry.m_nLevelPrice;
    line->m_nSize = std::max(entry.m_nSize, 0);
    return line;
}

void CL2Book::ApplyMakerEntry(bool ask, const CL2BookMsg& entry, bool undecorated)
{
    if (entry.m_strMaker.isEmpty()) return;
    // There is one line per maker, keyed by the name alone. A negative size or price means not
    // given: size 300 with price -1 sets the size and leaves the price.
    if (CBidAskRow* line = FindKey(ask, entry.m_strMaker)) {
        bool taken = false;
        if (entry.m_nSize >= 0) {
            line->m_nSize = entry.m_nSize;
            taken = true;
        }
        if (entry.m_nLevelPrice >= 0) {
            line->m_nPrice = entry.m_nLevelPrice;
            line->m_bNoPrice = false;
            taken = true;
        }
        if (!taken) return;
        line->m_strTime = entry.m_strTime;
        RepositionRow(ask, line);
        return;
    }
    if (entry.m_nLevelPrice < 0 && entry.m_nSize < 0) return;
    AddLine(ask, NewEntryLine(ask, entry, !undecorated), entry.m_strMaker);
}

void CL2Book::ApplyPositionEntry(bool ask, const CL2BookMsg& entry)
{
    // Lines here have no key: the entry names them by index in the side, counted from 0, and
    // removing one moves the later ones up.
    if (entry.m_nPosition < 0) return;
    const char16_t action = entry.m_chAction;
    Lines& lines = SideOf(ask).lines;
    const size_t at = size_t(entry.m_nPosition);
    CBidAskRow* line = at < lines.size() ? lines[at] : nullptr;
    if (action == 'X') {
        // Both grids are built again with 50 empty lines, whatever depth they had grown to.
        for (bool side : {false, true})
            if (CGridCtrl* grid = SideOf(side).grid) grid->SetRowCount(grid->GetFixedRowCount());
        // The grids were cut to their fixed rows first, since their cells and item data point at
        // the grid rows destroyed here.
        ClearBook(true);
        for (bool side : {false, true}) {
            AppendGridRows(side, 50);
            if (CGridCtrl* grid = SideOf(side).grid) grid->Invalidate();
        }
        Changed();
        return;
    }
    if (action == 'D') {
        if (line) RemoveRow(ask, line);
        return;
    }
    if (action != 'A' && action != 'C') return;
    // A change to a position that has no line yet is treated as an add.
    const bool fresh = action == 'A' || !line;
    if (fresh) line = TakeLine();
    FillMakerLine(*line, entry.m_strMaker);
    line->m_bDecorated = entry.m_strEntryText.isEmpty();
    line->m_strTime = entry.m_strTime;
    line->m_strSource = entry.m_szKeySource.isEmpty() ? entry.m_strMaker : entry.m_szKeySource;
    line->m_nDisplayType = entry.m_nDisplayType;
    line->m_nPosition = entry.m_nPosition;
    line->m_nDecimals = entry.m_nDecimals;
    // A level price of 0 means no price in this book, while a negative one leaves the old price of
    // a changed line.
    line->m_bNoPrice = entry.m_nLevelPrice == 0;
    if (entry.m_nLevelPrice >= 0 || fresh) {
        line->m_nPrice = std::max(entry.m_nLevelPrice, 0);
        const double quote = ask ? m_quote.ask : m_quote.bid;
        // With a positive indicator a line without price takes the side's quote. For a level price
        // of 0 m_bNoPrice stays set, so RepriceNoPriceRows can give it a later quote.
        if (line->m_nPrice == 0 && m_quote.indicator > 0 && quote > 0)
            line->m_nPrice = BookPrices::ScalePrice(quote, entry.m_nDecimals);
    }
    if (entry.m_nSize >= 0 || fresh) line->m_nSize = std::max(entry.m_nSize, 0);
    if (fresh)
        AddLine(ask, line, {});
    else
        Changed();
}

void CL2Book::ApplyQuote(bool ask, const CL2QuoteMsg& quote, const QString& maker)
{
    // The flag bits tell whether a price was sent, 0x04 for the ask and 0x02 for the bid; a size
    // was sent when it is not negative.
    const bool hasPrice = quote.m_bFlags & (ask ? 0x04 : 0x02);
    const qint32 price = ask ? quote.m_nAskPrice : quote.m_nBidPrice;
    const qint32 size = ask ? quote.m_nAskSize : quote.m_nBidSize;
    const bool noQuote = quote.m_nCondition == 13 || quote.m_nCondition == 53;
    CBidAskRow* line = FindKey(ask, maker);
    const bool fresh = !line;
    if (fresh) {
        // A new line is filled in before AddLine, because the filter and the sort read its price
        // and size. It starts without price at the bottom of its side and stays there if just a
        // size arrives.
        line = TakeLine();
        FillMakerLine(*line, maker);
        line->m_bIndication = maker == u"IND";
        line->m_strTime = quote.m_strTime;
        line->m_nPrice = L2NoPriceOf(ask);
        line->m_bNoPrice = true;
    }
    bool taken = false;
    if (size >= 0) {
        line->m_nSize = size;
        taken = true;
    }
    if (hasPrice) {
        line->m_nPrice = price;
        line->m_bNoPrice = false;
        taken = true;
    }
    // Conditions 13 and 53 override the price and size that came along. With size 0 the line fails
    // PassesFilter and leaves the side, unless it is the "IND" indication.
    if (noQuote) {
        line->m_nPrice = L2NoPriceOf(ask);
        line->m_nSize = 0;
        line->m_bNoPrice = false;
    }
    if (fresh) {
        if (!taken && !noQuote)
            ReturnLine(line);
        else
            AddLine(ask, line, maker);
        return;
    }
    if (!line->m_bIndication && !PassesFilter(*line)) {
        RemoveKey(ask, maker);
        return;
    }
    if (taken || noQuote) {
        line->m_strTime = quote.m_strTime;
        RepositionRow(ask, line);
    }
}

void CL2Book::AddQuoteFromCache(bool ask, const QString& maker, const QString& time, double price, bool hasPrice,
                                qint32 size, int condition)
{
    if (!m_settings.showLevel2 || maker.isEmpty() || MakerFiltered(maker)) return;
    const bool noQuote = condition == 13 || condition == 53;
    if (!hasPrice && size < 0 && !noQuote) return;
    // The old line is removed first, because EnterKey would repoint the key and leave that line on
    // the side.
    RemoveKey(ask, maker);
    CBidAskRow* line = TakeLine();
    FillMakerLine(*line, maker);
    line->m_bIndication = maker == u"IND";
    line->m_strTime = time;
    line->m_bNoPrice = !hasPrice && !noQuote;
    line->m_nPrice = hasPrice && !noQuote ? LevelPrice(price, kL2OwnOrderDecimals, ask) : L2NoPriceOf(ask);
    line->m_nSize = noQuote ? 0 : std::max(size, 0);
    AddLine(ask, line, maker);
}

// ---------------------------------------------------------------- display pass

void CL2Book::ColorLevels(bool ask)
{
    SideData& side = SideOf(ask);
    const Lines* shown = &side.lines;
    if (m_settings.brazilSymbol) {
        if (m_settings.brazilSummary) {
            BuildBrazil(ask);
            shown = &side.brazil;
        }
        // Rows are added until each line has one; without fullBrazil the existing grid rows limit
        // the depth.
        if (m_settings.fullBrazil)
            while (side.gridRows.size() < shown->size())
                AppendGridRow(ask);
    }
    // The start values lie outside ordinary prices, so the first priced line opens level 0. The
    // six shades run twice: the 7th price takes shade 0 again, and from the 13th on the last
    // shade, 5, is kept.
    int level = -1, pass = 1;
    qint32 last = ask ? -1 : INT_MAX;
    size_t next = 0;
    for (CBidAskRow* line : *shown) {
        if (next >= side.gridRows.size()) break;
        if (!line->m_bShow) {
            // The line is left out of this pass alone and uses up no grid row.
            line->m_bShow = true;
            continue;
        }
        CL2GridRow& gridRow = *side.gridRows[next++];
        int shade = kL2LevelCount - 1;
        if (pass <= 2) {
            const qint32 price = SortPrice(ask, *line);
            // Lines at the same price, or without one, keep the level of the line above.
            if (price > 0 && (ask ? price > last : price < last)) {
                ++level;
                last = price;
                if (level == kL2LevelCount) {
                    ++pass;
                    level = pass <= 2 ? 0 : kL2LevelCount - 1;
                }
            }
            shade = std::max(level, 0);
        }
        line->m_clrBack = m_settings.levelBack[size_t(shade)];
        line->m_clrText = m_settings.levelText[size_t(shade)];
        gridRow.Deal(line);
    }
    // Rows beyond the last line are emptied, or they would go on showing lines dealt earlier.
    for (; next < side.gridRows.size(); ++next)
        side.gridRows[next]->Detach();
}

void CL2Book::RefreshBook()
{
    ApplyBookMarkets();
    for (bool ask : {false, true}) {
        ColorLevels(ask);
        if (CGridCtrl* grid = SideOf(ask).grid) grid->Repaint();
    }
    // Colouring can lengthen one side alone. The shorter is filled up with empty rows, from 50 to
    // 80 for example, so that both have the same number.
    if (m_settings.showScroll) {
        const size_t rows = std::max(m_bids.gridRows.size(), m_asks.gridRows.size());
        for (bool ask : {false, true})
            while (SideOf(ask).gridRows.size() < rows)
                AppendGridRow(ask);
    }
}

void CL2Book::RepriceNoPriceRows()
{
    for (bool ask : {false, true}) {
        const double quote = ask ? m_quote.ask : m_quote.bid;
        if (quote <= 0) continue;
        // Moving a line changes the list being walked, so lines are repriced and collected first
        // and moved afterwards. Those with a feed position keep their place.
        Lines moved;
        for (CBidAskRow* line : SideOf(ask).lines)
            if (line->m_bNoPrice) {
                line->m_nPrice = BookPrices::ScalePrice(quote, line->m_nDecimals);
                moved.push_back(line);
            }
        for (CBidAskRow* line : moved)
            if (line->m_nPosition < 0) RepositionRow(ask, line);
    }
}

void CL2Book::SetSpecificEcnFlag(QStringView maker, bool value)
{
    if (maker.isEmpty()) return;
    for (const Lines* lines : {&m_bids.lines, &m_asks.lines})
        for (CBidAskRow* line : *lines)
            if (line->m_strMaker == maker) line->m_bSpecificEcn = value;
    Changed();
}

void CL2Book::RefreshRoutableFlags()
{
    // The flag is stored when a line is filled, so lines already in the book need this pass once
    // isRoutableMaker would answer differently.
    for (const Lines* lines : {&m_bids.lines, &m_asks.lines})
        for (CBidAskRow* line : *lines)
            line->m_bRoutable = isRoutableMaker && isRoutableMaker(line->m_strMaker);
    Changed();
}

void CL2Book::RefreshSpecificEcnFlags()
{
    // Follows the same rule as FillMakerLine, so old and new lines of a maker agree after the
    // callback or the maker colours change.
    for (const Lines* lines : {&m_bids.lines, &m_asks.lines})
        for (CBidAskRow* line : *lines)
            line->m_bSpecificEcn =
                isHighlightedMaker ? isHighlightedMaker(line->m_strMaker)
                                   : m_settings.makerColours.find(line->m_strMaker) != m_settings.makerColours.end();
    Changed();
}

void CL2Book::RefreshBrokerNames()
{
    // Unlike in FillMakerLine, an unset callback empties the names.
    for (const Lines* lines : {&m_bids.lines, &m_asks.lines})
        for (CBidAskRow* line : *lines)
            line->m_strBrokerName = brokerName ? brokerName(line->m_strMaker) : QString();
    for (bool ask : {false, true})
        if (CGridCtrl* grid = SideOf(ask).grid) grid->Repaint();
}
