#pragma once
// CDataFrame: the base of the windows that show server data in rows (market, position and monitor
// windows). It keeps the window's quote subscriptions and sends them again after a reconnect; a
// server message for the window only updates the row's data and marks the row dirty, and the frame's
// tick repaints just the dirty rows, each once however many messages came in between. A message
// handler never paints.
#include <QString>
#include <QStringList>
#include <QStringView>
#include <utility>
#include <vector>

#include "app/frames/BaseFrame.h"
#include "core/cache/CacheContainers.h"

class CQuoteRqstMsg;

class CDataFrame : public CBaseFrame {
public:
    CDataFrame();
    ~CDataFrame() override;

    // ---- subscriptions
    // The symbols of the rows, row i showing symbols[i] (a symbol may show in several rows): the
    // symbols no longer shown are unsubscribed, the new ones subscribed (registering quote requests
    // through the window host; the replies register the window for the updates).
    void SetQuoteSymbols(const QStringList& symbols);
    const QStringList& QuoteSymbols() const { return m_symbols; }
    // After a reconnect: every symbol is asked for again.
    void RegisterSubscriptions() override;
    // One symbol of the rows asked for again (its record was created since).
    void ResubscribeSymbol(const QString& symbol);

    // ---- rows
    // Marks a row for the next tick's repaint (rows out of range are ignored).
    void MarkRowDirty(int row);
    int DirtyRowCount() const { return int(m_dirtyList.size()); }
    // Repaints the dirty rows now (the tick calls it).
    void FlushDirtyRows();
    // Rows repainted since the window opened (for the window's own statistics and the tests).
    quint64 RowsRepainted() const { return m_rowsRepainted; }

    // ---- CRegBase / CBaseFrame
    void OnServerMessage(CBaseMsg& msg, void* item) override;
    void RequestQuoteData(CBaseMsg& reply) override;
    // The tick of the window's kind (125 ms or 250 ms) repaints the dirty rows.
    void OnTick125ms() override;
    void OnTick250ms() override;

protected:
    // The row count the window shows (the dirty set is sized by it).
    virtual int RowCount() const { return int(m_symbols.size()); }
    // A message for one row of the window arrived: take its data into the row (no painting).
    // item is the cache's record the message updated, or null. Return false to leave the row clean.
    virtual bool OnRowMessage(int row, CBaseMsg& msg, void* item) { return true; }
    // A message that names no row of the quote symbols (orders, positions, ...): the window marks the
    // rows it touches itself.
    virtual void OnOtherMessage(CBaseMsg& msg, void* item) {}
    // Repaint one row from its data.
    virtual void RepaintRow(int row) = 0;
    // The window's own fields of its quote requests (level, fundamentals, ...), before the symbols go in.
    virtual void FillQuoteRequest(CQuoteRqstMsg& request) {}
    // The root symbol of a subscription key ("IBM@N" gives "IBM").
    static QStringView KeySymbol(QStringView key);

private:
    void SendQuoteRequest(const QStringList& symbols, bool subscribe);
    void RebuildIndex();
    void EnsureDirtyCapacity();

    QStringList m_symbols;
    // The index entries of a symbol's rows, [first, end) of m_index.
    std::pair<int, int> RowsOf(QStringView symbol) const;

    // (symbol, row) sorted by symbol, and where each symbol's run starts and ends in it: a
    // message's rows by one hashed lookup that allocates nothing.
    std::vector<std::pair<QString, int>> m_index;
    CFlatTextMap<std::pair<int, int>> m_runs;
    std::vector<unsigned char> m_dirtyFlags; // by row
    std::vector<int> m_dirtyList;            // rows marked, in the order marked
    std::vector<int> m_flushing;             // the list being repainted (swapped, never reallocated)
    quint64 m_rowsRepainted = 0;
};
