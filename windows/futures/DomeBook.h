#pragma once
// CDomeBook: the futures ladder's book layout without the window: the two sides of book lines
// (bids best first: price down; asks: price up; at one price the earlier time first, or each line
// at its fixed position in a book by position), a pool that takes removed lines for reuse, key
// maps from a maker (or level) text to its line, the one-line-per-price sums of a side, and the
// binding of the lines to the panels' rows with their running totals and colour levels.
//
// Prices are scaled integers (DomePrices.h) at the book's decimals.
#include <QHash>
#include <QString>
#include <array>
#include <memory>
#include <vector>

#include "core/trading/BidAskRow.h"
#include "platform/ColorRef.h"

class CDomePanelRow;

// What one book entry gives a line (the reply's item or a by-position entry).
struct CDomeBookEntry {
    QString maker;
    QString time;
    QString origin;
    int displayType = 0;
    int position = -1;
    QString brokerName;
    bool noSecondCode = true;
    double price = 0; // negative: none
    qint32 size = 0;  // negative: none
};

class CDomeBook {
public:
    static constexpr int LevelCount = 6;
    using Side = std::vector<CBidAskRow*>;
    struct LevelColours {
        std::array<COLORREF, LevelCount> back{};
        std::array<COLORREF, LevelCount> text{};
    };

    void SetDecimals(int decimals) { m_nDecimals = decimals; }
    void SetLevelColours(const LevelColours& colours) { m_colours = colours; }

    const Side& Lines(bool bid) const { return bid ? m_bids : m_asks; }
    const Side& Aggregated(bool bid) const { return bid ? m_aggBids : m_aggAsks; }
    int PoolSize() const { return int(m_pool.size()); }
    // The line of a key, or null.
    CBidAskRow* FindKey(bool bid, const QString& key) const;

    // A copy of line onto a side: a pooled line when there is one; the key (the maker when empty)
    // names it in the side's key map. The line takes the sixth colour level until the next binding.
    CBidAskRow* AddLine(bool bid, const CBidAskRow& line, const QString& key = QString());
    // Back to the pool, with the key that named it.
    void RemoveLine(bool bid, CBidAskRow* line);
    // To the place its price and time give it.
    void ResortLine(bool bid, CBidAskRow* line);

    // A book reply's item or an added by-position entry: an entry with neither price nor size is
    // dropped; a missing price or size is 0.
    CBidAskRow* TakeEntry(bool bid, const CDomeBookEntry& entry);
    // A by-position update: 'A' add, 'C' change in place (an empty place: add), 'D' delete, 'X'
    // clear the book. Entries without a position are ignored.
    void TakeByPosition(bool bid, char action, const CDomeBookEntry& entry);
    // A streamed level of one side (key: the level number plus one): present lines are set or
    // added, absent ones go back to the pool.
    void TakeLevel(bool bid, int level, bool present, double price, qint32 size, const QString& time);

    // One line per price with the total size and the latest time, maker "BVMF", no broker name.
    void Aggregate(bool bid);
    // Every line to the pool; deleteAll frees every line instead (pool included), after which no
    // panel row may still show one.
    void Clear(bool deleteAll);

    // Binds the side's lines (or its aggregated ones) to the panel rows: running totals, colour
    // levels (the first twelve distinct prices cycle twice through the six levels, later ones keep
    // the sixth); rows left over show nothing.
    void Bind(bool bid, std::vector<CDomePanelRow*>& panelRows, bool aggregated = false);

private:
    CBidAskRow* NewLine(const CBidAskRow& from);
    void Insert(bool bid, CBidAskRow* line);
    void SetFromEntry(CBidAskRow& line, const CDomeBookEntry& entry) const;
    CBidAskRow* LineAtPosition(bool bid, int position) const;

    int m_nDecimals = 2;
    LevelColours m_colours;
    Side m_bids;
    Side m_asks;
    Side m_aggBids;
    Side m_aggAsks;
    Side m_pool;
    QHash<QString, CBidAskRow*> m_bidKeys;
    QHash<QString, CBidAskRow*> m_askKeys;
    QHash<const CBidAskRow*, int> m_levelOf;           // lines of streamed levels -> level number
    std::vector<std::unique_ptr<CBidAskRow>> m_store; // every line ever made, pool included
};
