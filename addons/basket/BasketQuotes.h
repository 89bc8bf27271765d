#pragma once
// The quotes of the stock list: one CQuote per row, found by symbol; the latest bid, ask and last
// price of every symbol seen. Events only store values and flag cells; Tick writes the flagged
// cells (at most five times a second, by the window's timer).
#include <QHash>
#include <QString>
#include <functional>
#include <vector>

#include "addons/common/bus/JuxRecords.h"

class QLocale;

namespace BasketQuotes {

// The stock list's columns; the quotes write Bid to Last and Volume to Price.
enum Cell {
    Symbol = 0,
    Bid,
    Ask,
    Last,
    BsktQty,
    TotQty,
    Dest,
    Mod,
    Tif,
    Volume,
    Change,
    PctChange,
    Open,
    High,
    Low,
    OpenChg,
    PctOpenChg,
    Close,
    Vwap,
    Price
};

// "#0.00", "#0.000" or "#0.0000" for 2, 3 or 4 decimals; the general form otherwise.
QString PriceText(double value, int decimals, const QLocale& locale);
// "#,###", in thousands with "k" above the threshold while thousands is 1; "0" below 1.
QString VolumeText(qint64 volume, int thousands, qint64 threshold, const QLocale& locale);

struct CQuote {
    int row = 0;      // 0-based row of the stock list
    qint32 recId = 0; // the stored detail row, 0 for an unsaved basket
    double bid = 0, ask = 0, last = 0, close = 0, high = 0, low = 0, open = 0, vwap = 0, importPrice = 0;
    double netChange = 0, pctChange = 0, openChange = 0, pctOpenChange = 0, week52High = 0, week52Low = 0;
    qint32 bidSize = 0, askSize = 0, lastSize = 0, cumVolume = 0, avgVolume = 0, sharesOutstanding = 0;
    QString companyName, cusip, exch, symbol;
    quint32 flags = 0; // bit per Cell

    void UpdateAll(bool update);
    void Flag(Cell cell) { flags |= 1u << cell; }
    bool Flagged(Cell cell) const { return flags & (1u << cell); }
};

class CQuoteBook {
public:
    // Keys compare without regard to letter case.
    static QString Key(const QString& symbol) { return symbol.toCaseFolded(); }

    void Clear() { m_rows.clear(); }
    CQuote& Add(const QString& symbol, int row);
    // Drops the row's quote from the symbol's entry (the entry with it when it was the last).
    void Remove(const QString& symbol, int row);
    std::vector<int> RowsOf(const QString& symbol) const;
    // The stored detail row of the symbol's quote at that row; 0 when none.
    qint32 RecId(const QString& symbol, int row) const;
    bool Has(const QString& symbol) const { return m_rows.contains(Key(symbol)); }
    size_t QuoteCount() const;

    void OnSnap(const JuxQuoteSnap& snap);
    void OnUpdate(const JuxQuoteUpdate& update);
    // Writes every flagged cell through write(row, cell, text) and clears the flags.
    void Tick(const std::function<void(int, int, const QString&)>& write, int decimals, int volThousands,
              qint64 volThreshold, const QLocale& locale);

    // The latest prices of a symbol; false when none is known.
    bool BidPrice(const QString& symbol, double& price) const;
    bool AskPrice(const QString& symbol, double& price) const;
    bool LastPrice(const QString& symbol, double& price) const;

private:
    QHash<QString, std::vector<CQuote>> m_rows;
    QHash<QString, double> m_bids, m_asks, m_lasts;
};

} // namespace BasketQuotes
