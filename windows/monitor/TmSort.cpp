/*
 * Orders the monitor's order and trade rows by one column. Both sort entries run TmSortRows, which
 * has TmSortOrderKey or TmSortTradeKey take one key per row, stable-sorts the keyed entries and
 * writes the row pointers back into the caller's vector. CompareOrderRows takes its two keys with
 * the same key function, so a single comparison follows the same column rules as a full sort. A
 * TmSortCodeTexts lives for one call, and so for one column, which lets the codes of different
 * columns use the same numbers without mixing.
 */
#include "windows/monitor/TmSort.h"

#include <QHash>
#include <algorithm>
#include <cmath>

#include "core/global/TradeListTexts.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/orders/TradeUpdateMsgs.h"
#include "windows/monitor/TmRows.h"

namespace {

// A row's key in one column: a number, a text, or both with a record id to break ties.
struct TmSortKey {
    // Only the fields that go with the returned TmSortKind are filled; the others keep these
    // defaults and are not compared.
    double number = 0;
    QString text;
    qint64 tie = 0;
};

// Equal means that the column gives no order, so the rows stay as they are.
enum class TmSortKind { Equal, Number, Text, TextThenTie };

// Texts made from a code are made once per code and sort.
class TmSortCodeTexts {
public:
    // The code must hold everything the text depends on, or a row would get the text made for
    // another one. The reference points into the hash and may not outlive the next insertion, so
    // the callers copy it into the key at once.
    template <class Make> const QString& Get(qint64 code, Make make)
    {
        auto it = m_texts.find(code);
        if (it == m_texts.end()) it = m_texts.insert(code, make());
        return *it;
    }

private:
    QHash<qint64, QString> m_texts;
};

// A limit price wins over a stop price: 0 and 12.5 sort as 12.5, 10 and 12.5 sort as 10, and with
// neither above 0 the key is 0.
double TmSortPrice(double limit, double stop) { return limit > 0 ? limit : stop > 0 ? stop : 0; }

// The row must have a record, as it is dereferenced at once. Columns that OrderNumber can give as
// a number are settled first, so the switch sees just the rest.
TmSortKind TmSortOrderKey(const CTmOrderRow& row, int id, const CTmCellContext& c, TmSortCodeTexts& codes,
                          TmSortKey& k)
{
    const COrderUpdateItem& o = *row.Order;
    auto num = [&](double v) { k.number = v; return TmSortKind::Number; };
    auto text = [&](const QString& v) { k.text = v; return TmSortKind::Text; };
    if (double n = 0; TmCells::OrderNumber(o, id, n)) return num(n);
    switch (id) {
    case 1:
    case 27:
        k.text = o.m_OrderTime;
        k.tie = o.m_RecordId;
        return TmSortKind::TextThenTie;
    case 5:
        return text(codes.Get(uchar(o.m_Side), [&] { return TradeListTexts::OrderSideText(o.m_Side, c.abbrevSide); }));
    case 9: return num(TmSortPrice(o.m_LmtPrice, o.m_StpPrice));
    case 11:
        if (o.m_Tif == 'T') return text(o.m_GoodTilDate);
        // The time in force takes the low eight bits and the low flag byte the next eight: 'A'
        // (65) with flag 2 gives 65 + 512 = 577.
        return text(codes.Get(qint64(uchar(o.m_Tif)) | (qint64(o.m_OrderFlags & 0xff) << 8),
                              [&] { return TmCells::OrderCellText(row, id, c); }));
    case 17:
        // The flag bits are moved clear of each other so that one number stands for one
        // combination: bit 0x4 of m_OrderFlags2 lands on 0x400, bit 0x1 of m_OrderFlags on bit 40.
        return text(codes.Get(qint64(o.m_Status) | (qint64(o.m_OrderFlags & 0x1) << 40) |
                                  (qint64(o.m_OrderFlags2 & 0x2020C) << 8),
                              [&] { return TradeListTexts::OrderStatusText(o); }));
    case 20: return text(o.m_UpdateTime);
    case 23: return text(codes.Get(uchar(o.m_Source), [&] { return TradeListTexts::OrderOriginName(o.m_Source); }));
    case 26: return text(row.Group);
    case 34: return text(o.m_StartTime);
    case 35: return text(o.m_EndTime);
    case 204: return text(o.m_Maturity);
    case 206: return num(uchar(o.m_PutCall));
    case 208: return num(uchar(o.m_OpenClose));
    case 209: return num(uchar(o.m_CoverUncover));
    case 210: return text(o.m_OrderRcvdTime);
    case 213: return text(o.m_FutSettDate);
    case 217: return text(row.BoAcct);
    case 225: return text(row.BoGroup);
    // Unmarked rows have an empty key and come before the "Y" rows when ascending.
    case 226: return text(o.m_OrderFlags2 & 0x4 ? QStringLiteral("Y") : QString());
    case 227:
    case 235:
    case 236:
    case 237: {
        const char code = id == 227 ? o.m_Instrument : id == 235 ? o.m_Mode : id == 236 ? o.m_Scaling : o.m_CrossLmtPrice;
        return text(codes.Get(uchar(code), [&] { return TmCells::OrderCellText(row, id, c); }));
    }
    case 28:
    case 201:
    case 202: return TmSortKind::Equal;
    default:
        // Plain texts of the record, compared as they stand (rights do not hide them here).
        if (!TmColumns::IsOrderColumn(id)) return TmSortKind::Equal;
        {
            CTmCellContext all = c;
            all.rights.backOffice = true;
            return text(TmCells::OrderCellText(row, id, all));
        }
    }
}

TmSortKind TmSortTradeKey(const CTmTradeRow& row, int id, const CTmCellContext& c, TmSortCodeTexts& codes,
                          TmSortKey& k)
{
    const CTradeUpdateItem& t = *row.Trade;
    auto num = [&](double v) { k.number = v; return TmSortKind::Number; };
    auto text = [&](const QString& v) { k.text = v; return TmSortKind::Text; };
    if (double n = 0; TmCells::TradeNumber(row, id, n)) return num(n);
    switch (id) {
    case 50:
    case 74: k.text = t.m_TradeTime; k.tie = t.m_RecordId; return TmSortKind::TextThenTie;
    case 81:
    case 82: k.text = t.m_OrderTime; k.tie = t.m_RecordId; return TmSortKind::TextThenTie;
    case 52:
        return text(codes.Get(uchar(t.m_Side), [&] { return TradeListTexts::TradeSideText(t.m_Side, c.abbrevSide); }));
    case 61: return num(TmSortPrice(t.m_LmtPrice, t.m_StpPrice));
    case 62:
        if (t.m_Tif == 'T') return text(t.m_GoodTilDate);
        return text(codes.Get(qint64(uchar(t.m_Tif)) | (qint64(t.m_TradeFlags & 0xff) << 8),
                              [&] { return TmCells::TradeCellText(row, id, c); }));
    case 66: return num(uchar(t.m_AcctType));
    case 69: return text(codes.Get(uchar(t.m_Source), [&] { return TradeListTexts::OrderOriginName(t.m_Source); }));
    case 71: return text(t.m_UpdateTime);
    case 79: return text(row.Group);
    case 94: return text(t.m_Maturity);
    case 96: return num(uchar(t.m_PutCall));
    case 98: return num(uchar(t.m_OpenClose));
    case 99: return num(uchar(t.m_CoverUncover));
    case 102: return text(t.m_FutSettDate);
    case 108: return text(row.BoAcct);
    case 109: return text(row.BoGroup);
    case 110: return text(t.m_TradeFlags & 0x20000 ? QStringLiteral("Y") : QString());
    case 112: return text(codes.Get(uchar(t.m_Instrument), [&] { return TmCells::TradeCellText(row, id, c); }));
    case 114: return num(t.m_EcnFeeAmt);
    case 84: return TmSortKind::Equal;
    default:
        if (!TmColumns::IsTradeColumn(id)) return TmSortKind::Equal;
        {
            // Works on a copy of the context with the rights switched on, so that the order does
            // not depend on which cells the user may read.
            CTmCellContext all = c;
            all.rights = {true, true, true};
            return text(TmCells::TradeCellText(row, id, all));
        }
    }
}

int TmSortCompareKeys(TmSortKind kind, const TmSortKey& a, const TmSortKey& b)
{
    switch (kind) {
    case TmSortKind::Number: return a.number < b.number ? -1 : a.number > b.number ? 1 : 0;
    case TmSortKind::Text: return QString::compare(a.text, b.text, Qt::CaseSensitive);
    case TmSortKind::TextThenTie: {
        const int r = QString::compare(a.text, b.text, Qt::CaseSensitive);
        if (r) return r;
        return a.tie < b.tie ? -1 : a.tie > b.tie ? 1 : 0;
    }
    default: return 0;
    }
}

// Every row pointer stays in the vector and only its place changes. Keys are taken once, before
// sorting, because making a text in each comparison would repeat the work many times.
template <class Row, class KeyOf>
void TmSortRows(std::vector<Row*>& rows, bool ascending, bool (*hasRecord)(const Row*), KeyOf keyOf)
{
    struct Entry {
        Row* row;
        TmSortKey key;
    };
    std::vector<Entry> keyed;
    std::vector<Row*> without;
    keyed.reserve(rows.size());
    TmSortKind kind = TmSortKind::Equal;
    for (Row* row : rows) {
        if (!hasRecord(row)) {
            without.push_back(row);
            continue;
        }
        Entry e{row, {}};
        // The kind of the last keyed row is used for the whole sort, so keyOf has to answer with
        // the same kind for all rows of a column.
        kind = keyOf(*row, e.key);
        keyed.push_back(std::move(e));
    }
    if (kind != TmSortKind::Equal)
        std::stable_sort(keyed.begin(), keyed.end(), [&](const Entry& a, const Entry& b) {
            // Descending turns the test round instead of reversing the result, so rows with equal
            // keys keep their earlier order both ways.
            const int r = TmSortCompareKeys(kind, a.key, b.key);
            return ascending ? r < 0 : r > 0;
        });
    // Keyed and unkeyed rows together are as many as came in, so the index ends exactly at the
    // vector's size.
    size_t i = 0;
    for (const Entry& e : keyed) rows[i++] = e.row;
    for (Row* row : without) rows[i++] = row;
}

// A null row pointer counts as a row without a record and goes last too.
bool TmSortOrderHasRecord(const CTmOrderRow* row) { return row && row->Order; }
bool TmSortTradeHasRecord(const CTmTradeRow* row) { return row && row->Trade; }

} // namespace

namespace TmSort {

void SortOrderRows(std::vector<CTmOrderRow*>& rows, int columnId, bool ascending, const CTmCellContext& context)
{
    TmSortCodeTexts codes;
    TmSortRows<CTmOrderRow>(rows, ascending, TmSortOrderHasRecord, [&](const CTmOrderRow& row, TmSortKey& key) {
        return TmSortOrderKey(row, columnId, context, codes, key);
    });
}

void SortTradeRows(std::vector<CTmTradeRow*>& rows, int columnId, bool ascending, const CTmCellContext& context)
{
    TmSortCodeTexts codes;
    TmSortRows<CTmTradeRow>(rows, ascending, TmSortTradeHasRecord, [&](const CTmTradeRow& row, TmSortKey& key) {
        return TmSortTradeKey(row, columnId, context, codes, key);
    });
}

int CompareOrderRows(const CTmOrderRow& a, const CTmOrderRow& b, int columnId, bool ascending,
                     const CTmCellContext& context)
{
    if (!a.Order || !b.Order) return 0;
    TmSortCodeTexts codes;
    TmSortKey ka, kb;
    const TmSortKind kind = TmSortOrderKey(a, columnId, context, codes, ka);
    TmSortOrderKey(b, columnId, context, codes, kb);
    const int r = TmSortCompareKeys(kind, ka, kb);
    return ascending ? r : -r;
}

} // namespace TmSort
