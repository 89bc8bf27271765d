/*
 * Keeps the figures behind the book of brokers and turns them into cell texts and sort order. A
 * server reply overwrites a row's figures, and feed trades then add to them; both paths find their
 * row by key through Take and finish with Recompute, which derives balance and total. The rows are
 * owned by a vector that sorting reorders, while a hash finds them by key with plain pointers, so
 * the two must change together. Broker names come from a lookup passed in and can be refreshed
 * later without touching the figures.
 */
#include "windows/alerts/BobRows.h"

#include <QSet>
#include <algorithm>

#include "core/cache/BaseCache.h"
#include "core/cache/BrokerCodes.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/NumberFormat.h"
#include "core/global/SharedObjects.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/texts/Formatting.h"

namespace {

// The share class of a symbol, "*" when it has none.
QString ShareClassOf(const QString& symbol)
{
    QString root, cls;
    COrderEntryWindowOps::SplitShareClass(symbol, root, cls);
    return cls;
}

// A volume text read as a decimal number: leading blanks skipped, stops at the first character
// that cannot continue it, 0 without a number.
double LeadingNumber(const QString& text)
{
    const QString t = text.trimmed();
    qsizetype n = 0;
    if (n < t.size() && (t[n] == u'-' || t[n] == u'+')) ++n;
    bool dot = false;
    while (n < t.size() && (t[n].isDigit() || (t[n] == u'.' && !dot))) {
        if (t[n] == u'.') dot = true;
        ++n;
    }
    bool ok = false;
    const double v = t.left(n).toDouble(&ok);
    return ok ? v : 0;
}

// The whole number at the start of a text, used to order broker codes. Reading stops at 18
// characters, sign included, so the result always fits a qint64; a text without leading digits
// gives 0.
qint64 LeadingInt(const QString& text)
{
    const QString t = text.trimmed();
    qsizetype n = 0;
    if (n < t.size() && (t[n] == u'-' || t[n] == u'+')) ++n;
    while (n < t.size() && t[n].isDigit() && n < 18)
        ++n;
    bool ok = false;
    const qint64 v = t.left(n).toLongLong(&ok);
    return ok ? v : 0;
}

// Holds a sum at the limits of int instead of letting it wrap: 3,000,000,000 becomes INT_MAX.
int Saturate(qint64 v)
{
    return int(std::clamp<qint64>(v, INT_MIN, INT_MAX));
}

// The amount is formatted without its sign and the minus put in front, so the formatter never sees
// a negative value.
QString SignedMoney(double v)
{
    const QString text = FormatMoney(std::abs(v), false, true);
    return v < 0 ? u'-' + text : text;
}

} // namespace

// The hash points into the rows, so both are emptied together; any CBOBRow pointer or reference
// held by a caller is dead afterwards.
void CBobRows::Clear()
{
    m_byKey.clear();
    m_rows.clear();
}

// Finds the row of a key or appends an empty one. created tells the caller to fill in the names
// and codes, which are set just once. Each row is allocated on its own, so its address stays valid
// while the vector grows or is sorted.
CBOBRow& CBobRows::Take(const QString& key, bool& created)
{
    created = false;
    if (CBOBRow* row = m_byKey.value(key)) return *row;
    created = true;
    m_rows.push_back(std::make_unique<CBOBRow>());
    m_byKey.insert(key, m_rows.back().get());
    return *m_rows.back();
}

// Must run after any change of the bought or sold figures. With 700 bought and 1000 sold the
// balance is -300 and the total 1700; the sums are made in 64 bits before they are cut to int.
void CBobRows::Recompute(CBOBRow& row)
{
    row.m_netVol = row.m_buyVol - row.m_sellVol;
    row.m_netQty = Saturate(qint64(row.m_boughtQty) - row.m_soldQty);
    row.m_totalQty = Saturate(qint64(row.m_boughtQty) + row.m_soldQty);
}

// Sets figures instead of adding them, so a repeated reply does not count anything twice. Rows the
// reply does not mention stay as they are.
void CBobRows::ApplyReply(CQuoteRplyMsg& reply, const NameLookup& names)
{
    const CQuoteItem* first = reply.GetFirstItem();
    if (!first) return;
    // One share class, taken from the first item, goes into the keys of the whole reply in symbol
    // mode.
    const QString cls = ShareClassOf(first->m_Symbol);
    for (CQuoteItem* q = reply.GetFirstItem(); q; q = reply.GetNextItem()) {
        // An item with neither the bid nor the ask flag carries no figures for a row and must not
        // create one.
        if (!(q->m_ValidFlags[0] & (QuoteValid::Bid | QuoteValid::Ask))) continue;
        bool created = false;
        // In symbol mode broker 85 of a symbol without a share class has the key "*_85"; AddTrade
        // builds its keys the same way, or trades would land in rows of their own.
        const QString key = m_symbolMode ? cls + u'_' + q->m_MarketMakerId : q->m_Symbol;
        CBOBRow& row = Take(key, created);
        if (created) {
            if (m_symbolMode) {
                row.m_brokerName = names ? names(q->m_Symbol, q->m_MarketMakerId) : QString();
                row.m_brokerCode = q->m_MarketMakerId;
            } else {
                row.m_symbol = q->m_Symbol;
            }
        }
        const int bought = std::max(0, q->m_BidSize), sold = std::max(0, q->m_AskSize);
        row.m_buyCount = q->m_Aux10;
        // In this reply the broker code fields hold the traded money as text, and m_Aux10 and
        // m_Aux11 hold the numbers of trades. The bid side is what was bought, the ask side what
        // was sold.
        row.m_buyVol = LeadingNumber(q->m_BidBrokerCode);
        row.m_buyAvg = q->m_BidPrice > 0 ? q->m_BidPrice : 0;
        row.m_sellCount = q->m_Aux11;
        row.m_sellVol = LeadingNumber(q->m_AskBrokerCode);
        row.m_sellAvg = q->m_AskPrice > 0 ? q->m_AskPrice : 0;
        row.m_boughtQty = bought;
        row.m_soldQty = sold;
        Recompute(row);
    }
}

// The buyer is the broker on the bid side, the seller the one on the ask side. In symbol mode both
// get the trade and missing rows are made; in broker mode just the loaded broker's sides count, on
// a row that already exists.
bool CBobRows::AddTrade(const CQuoteMsg& msg, const QString& symbolText, const QString& brokerText,
                        const NameLookup& names)
{
    if (!(msg.m_ValidFlags[0] & QuoteValid::Last)) return false;
    const qint64 size = std::max<qint32>(0, msg.m_LastSize);
    // A price of 0 or less still counts the trade and its quantity, but adds no money.
    const double money = double(size) * (msg.m_LastPrice > 0 ? msg.m_LastPrice : 0);
    const auto add = [&](CBOBRow& row, bool buy) {
        if (buy) {
            ++row.m_buyCount;
            row.m_boughtQty = Saturate(row.m_boughtQty + size);
            row.m_buyVol += money;
            // The average follows from the running totals: 100 shares for 1000 plus 100 at 12 make
            // 2200 / 200 = 11. A quantity of 0 gives 0 instead of a division by zero.
            row.m_buyAvg = row.m_boughtQty > 0 ? row.m_buyVol / row.m_boughtQty : 0;
        } else {
            ++row.m_sellCount;
            row.m_soldQty = Saturate(row.m_soldQty + size);
            row.m_sellVol += money;
            row.m_sellAvg = row.m_soldQty > 0 ? row.m_sellVol / row.m_soldQty : 0;
        }
        Recompute(row);
    };
    if (m_symbolMode) {
        if (msg.m_Symbol != symbolText) return false;
        const QString cls = ShareClassOf(msg.m_Symbol);
        // When one broker is on both sides, both passes take the same row, which then gains a buy
        // and a sell.
        for (const bool buy : {true, false}) {
            const QString& code = buy ? msg.m_BidBrokerCode : msg.m_AskBrokerCode;
            bool created = false;
            CBOBRow& row = Take(cls + u'_' + code, created);
            if (created) {
                row.m_brokerName = names ? names(msg.m_Symbol, code) : QString();
                row.m_brokerCode = code;
            }
            add(row, buy);
        }
        return true;
    }
    // In broker mode the key is the full symbol. A symbol that no reply has listed gets no row
    // from a trade.
    CBOBRow* row = m_byKey.value(msg.m_Symbol);
    if (!row) return false;
    if (msg.m_BidBrokerCode == brokerText) add(*row, true);
    if (msg.m_AskBrokerCode == brokerText) add(*row, false);
    Recompute(*row);
    return true;
}

void CBobRows::RefreshNames(const NameLookup& names, const QString& symbolText)
{
    for (auto& row : m_rows)
        row->m_brokerName =
            names ? names(row->m_symbol.isEmpty() ? symbolText : row->m_symbol, row->m_brokerCode) : QString();
}

// Symbol-mode rows leave m_symbol empty, so the list is empty in that mode.
QStringList CBobRows::Symbols() const
{
    QStringList out;
    QSet<QString> taken;
    for (const auto& row : m_rows)
        if (!row->m_symbol.isEmpty() && !taken.contains(row->m_symbol)) {
            taken.insert(row->m_symbol);
            out.append(row->m_symbol);
        }
    return out;
}

QString CBobRows::CellText(const CBOBRow& row, int column, bool forCopy)
{
    switch (column) {
    case ColSymbol: return row.m_symbol;
    case ColBrokerName: return row.m_brokerName;
    case ColBrokerCode: return row.m_brokerCode;
    case ColBuyNop: return QString::number(row.m_buyCount);
    case ColBuyVol: return FormatMoney(row.m_buyVol, false, true);
    case ColBuyAvg: return FormatPriceDecimals(row.m_buyAvg, 2, false, false);
    case ColSellNop: return QString::number(row.m_sellCount);
    case ColSellVol: return FormatMoney(row.m_sellVol, false, true);
    case ColSellAvg: return FormatPriceDecimals(row.m_sellAvg, 2, false, false);
    case ColBalQty: {
        // std::abs of INT_MIN does not fit an int, so that one value is shown as INT_MAX behind
        // its minus sign.
        const QString text = FormatIntGrouped(row.m_netQty == INT_MIN ? INT_MAX : std::abs(row.m_netQty), true, false);
        return row.m_netQty < 0 ? u'-' + text : text;
    }
    case ColBalVol: return SignedMoney(row.m_netVol);
    case ColVol:
        if (row.m_totalQty <= 0 && !forCopy) return {};
        return NumberFormat().FormatQuantity(quint32(std::max(0, row.m_totalQty)));
    default: return {};
    }
}

// Compares the stored values and not the cell texts, so 9 comes before 85 and digit grouping has
// no effect. A negative result puts a first.
int CBobRows::Compare(const CBOBRow& a, const CBOBRow& b, int column)
{
    const auto cmp = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
    switch (column) {
    case ColSymbol: return a.m_symbol.compare(b.m_symbol, Qt::CaseSensitive);
    case ColBrokerName: return a.m_brokerName.compare(b.m_brokerName, Qt::CaseSensitive);
    case ColBrokerCode: return cmp(LeadingInt(a.m_brokerCode), LeadingInt(b.m_brokerCode));
    case ColBuyNop: return cmp(a.m_buyCount, b.m_buyCount);
    case ColSellNop: return cmp(a.m_sellCount, b.m_sellCount);
    case ColBalQty: return cmp(a.m_netQty, b.m_netQty);
    case ColVol: return cmp(a.m_totalQty, b.m_totalQty);
    case ColBuyVol: return cmp(a.m_buyVol, b.m_buyVol);
    case ColBuyAvg: return cmp(a.m_buyAvg, b.m_buyAvg);
    case ColSellVol: return cmp(a.m_sellVol, b.m_sellVol);
    case ColSellAvg: return cmp(a.m_sellAvg, b.m_sellAvg);
    case ColBalVol: return cmp(a.m_netVol, b.m_netVol);
    default: return 0;
    }
}

// Rows that compare equal keep their present order in both directions, since descending tests for
// c > 0 instead of reversing the result. Sorting moves the owning pointers and not the rows, so
// the hash stays valid.
void CBobRows::Sort(int column, bool ascending)
{
    if (column < 0 || column >= ColumnCount) return;
    std::stable_sort(m_rows.begin(), m_rows.end(), [&](const auto& a, const auto& b) {
        const int c = Compare(*a, *b, column);
        return ascending ? c < 0 : c > 0;
    });
}

QString CBobRows::CacheBrokerName(const QString& symbol, const QString& code)
{
    const QString server = OrderEntryWindowOps().ToServerSymbol(symbol);
    const qsizetype dot = server.lastIndexOf(u'.');
    // Without a dot, or with nothing after the last one, there is no exchange to look under and
    // the name stays empty.
    if (dot < 0 || dot == server.size() - 1) return {};
    const auto& map = GlobalCache().m_brokerCodes;
    const auto it = map.find(BrokerCodes::Key(server.mid(dot + 1), code));
    return it == map.end() ? QString() : it->second;
}

QString CBobRows::DroppedSymbol(const QStringList& symbols, const QStringList& secondTexts)
{
    if (!secondTexts.isEmpty() && !secondTexts.front().isEmpty()) return secondTexts.front();
    return symbols.isEmpty() ? QString() : symbols.front();
}
