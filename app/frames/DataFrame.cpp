/*
 * Routes quote messages to the rows that show their symbol and puts off painting until a tick.
 * SetQuoteSymbols stores the row list, rebuilds a sorted index and requests only the difference
 * between old and new symbols. OnServerMessage and RequestQuoteData look up rows in that index,
 * pass each to OnRowMessage and mark it dirty when that returns true. FlushDirtyRows, run from the
 * ticks, then calls RepaintRow for the marked rows.
 */
#include "app/frames/DataFrame.h"

#include <QSet>
#include <algorithm>

#include "core/cache/WindowHost.h"
#include "core/cache/RegTable.h"
#include "core/global/Global.h"
#include "core/global/OrderEntryWindowOps.h"
#include "protocol/framework/MsgTypes.h"
#include "protocol/marketdata/QuoteMsgs.h"

CDataFrame::CDataFrame() = default;

CDataFrame::~CDataFrame() = default;

// The result is a view into the caller's text, so it is valid only as long as that text lives. A
// key without '@' comes back whole.
QStringView CDataFrame::KeySymbol(QStringView key)
{
    const qsizetype at = key.indexOf(QLatin1Char('@'));
    return at < 0 ? key : key.left(at);
}

void CDataFrame::SetQuoteSymbols(const QStringList& symbols)
{
    // Sets, so that a window of many rows (one symbol in many of them) costs one pass.
    const QSet<QString> now(symbols.begin(), symbols.end()), before(m_symbols.begin(), m_symbols.end());
    QSet<QString> seen;
    QStringList dropped, added;
    for (const QString& s : std::as_const(m_symbols))
        if (!now.contains(s) && !seen.contains(s)) {
            seen.insert(s);
            dropped << s;
        }
    for (const QString& s : symbols)
        if (!s.isEmpty() && !before.contains(s) && !seen.contains(s)) {
            seen.insert(s);
            added << s;
        }
    m_symbols = symbols;
    // Index and dirty storage are brought up to the new rows before any request goes out, so a
    // reply handled during the send already finds its rows.
    RebuildIndex();
    EnsureDirtyCapacity();
    if (!dropped.isEmpty()) SendQuoteRequest(dropped, false);
    if (!added.isEmpty()) SendQuoteRequest(added, true);
}

void CDataFrame::RegisterSubscriptions()
{
    QStringList all;
    QSet<QString> seen;
    for (const QString& s : std::as_const(m_symbols))
        if (!s.isEmpty() && !seen.contains(s)) {
            seen.insert(s);
            all << s;
        }
    if (!all.isEmpty()) SendQuoteRequest(all, true);
}

void CDataFrame::ResubscribeSymbol(const QString& symbol)
{
    if (!symbol.isEmpty() && m_symbols.contains(symbol)) SendQuoteRequest({symbol}, true);
}

void CDataFrame::SendQuoteRequest(const QStringList& symbols, bool subscribe)
{
    CQuoteRqstMsg request;
    request.m_Registering = subscribe;
    request.m_SnapQuote = subscribe;
    FillQuoteRequest(request);
    // Each symbol by its root and share class ("BRK@B", "IBM@*").
    for (const QString& s : symbols)
        COrderEntryWindowOps::AddQuoteSymbol(request, s);
    if (!subscribe) {
        // An unsubscription names the keys the replies registered the window under.
        const QSet<QString> asked(request.m_Sym.begin(), request.m_Sym.end());
        // The keys built above are kept in asked, then replaced by the keys this window holds in
        // the table. Dropping IBM thus also matches a registration under IBM@N, whose root is IBM.
        // If no registration matches, nothing is sent.
        CRegTable& table = Global().GetRegTable();
        request.m_Sym.clear();
        table.ForEach([&](const QString& key, int type, CRegBase* receiver) {
            if (receiver != this || type != MsgTypes::QuoteMsg) return;
            if (asked.contains(key) || symbols.contains(KeySymbol(key).toString())) request.m_Sym.append(key);
        });
        if (request.m_Sym.isEmpty()) return;
    }
    Global().GetWindowHost().SendQuoteRequest(request, this);
}

void CDataFrame::RebuildIndex()
{
    m_index.clear();
    m_index.reserve(size_t(m_symbols.size()));
    for (int row = 0; row < m_symbols.size(); ++row)
        m_index.emplace_back(m_symbols[row], row);
    // Stable, so the rows of one symbol stay in ascending order. For rows MSFT, IBM, MSFT the
    // index becomes (IBM,1), (MSFT,0), (MSFT,2), and the runs are IBM {0,1} and MSFT {1,3}.
    std::stable_sort(m_index.begin(), m_index.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    m_runs.clear();
    m_runs.Reserve(m_index.size());
    for (int i = 0; i < int(m_index.size());) {
        int end = i + 1;
        while (end < int(m_index.size()) && m_index[size_t(end)].first == m_index[size_t(i)].first)
            ++end;
        m_runs.Insert(m_index[size_t(i)].first, {i, end});
        i = end;
    }
}

std::pair<int, int> CDataFrame::RowsOf(QStringView symbol) const
{
    const std::pair<int, int>* run = m_runs.Find(symbol);
    // An unknown symbol gives an empty range, so the callers' loops do not run.
    return run ? *run : std::pair<int, int>{0, 0};
}

void CDataFrame::EnsureDirtyCapacity()
{
    const size_t rows = size_t(std::max(RowCount(), 0));
    // The flags only grow: m_dirtyList may still hold rows beyond a reduced count, and
    // FlushDirtyRows indexes the flags by them.
    if (m_dirtyFlags.size() < rows) m_dirtyFlags.resize(rows, 0);
    if (m_dirtyList.capacity() < rows) m_dirtyList.reserve(rows);
    if (m_flushing.capacity() < rows) m_flushing.reserve(rows);
}

void CDataFrame::MarkRowDirty(int row)
{
    if (row < 0 || row >= RowCount()) return;
    if (size_t(row) >= m_dirtyFlags.size()) EnsureDirtyCapacity();
    if (m_dirtyFlags[size_t(row)]) return;
    m_dirtyFlags[size_t(row)] = 1;
    m_dirtyList.push_back(row);
}

void CDataFrame::FlushDirtyRows()
{
    if (m_dirtyList.empty()) return;
    m_flushing.swap(m_dirtyList);
    const int rows = RowCount();
    for (int row : m_flushing) {
        // Cleared before the repaint, so a row marked again from RepaintRow goes into m_dirtyList,
        // which the swap left empty, and waits for the next flush.
        m_dirtyFlags[size_t(row)] = 0;
        if (row >= rows) continue; // the window shrank since
        RepaintRow(row);
        ++m_rowsRepainted;
    }
    m_flushing.clear();
}

void CDataFrame::OnServerMessage(CBaseMsg& msg, void* item)
{
    if (msg.GetType() != MsgTypes::QuoteMsg) {
        OnOtherMessage(msg, item);
        return;
    }
    const auto [first, end] = RowsOf(KeySymbol(msg.m_Object));
    // The index size is tested on each pass, so a row handler that shortens the symbol list cannot
    // carry the loop past the end.
    for (int i = first; i < end && i < int(m_index.size()); ++i) {
        const int row = m_index[size_t(i)].second;
        if (OnRowMessage(row, msg, item)) MarkRowDirty(row);
    }
}

void CDataFrame::RequestQuoteData(CBaseMsg& reply)
{
    // The snapshot: every row of its symbols takes the record.
    auto* quotes = dynamic_cast<CQuoteRplyMsg*>(&reply);
    if (!quotes) return;
    for (CQuoteItem* item = quotes->GetFirstItem(); item; item = quotes->GetNextItem()) {
        const auto [first, end] = RowsOf(KeySymbol(item->m_Symbol));
        for (int i = first; i < end && i < int(m_index.size()); ++i) {
            const int row = m_index[size_t(i)].second;
            if (OnRowMessage(row, reply, item)) MarkRowDirty(row);
        }
    }
}

void CDataFrame::OnTick125ms()
{
    FlushDirtyRows();
}

void CDataFrame::OnTick250ms()
{
    FlushDirtyRows();
}
