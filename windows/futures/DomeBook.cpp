/*
 * Keeps the bid and ask lines of a futures ladder's book and points the panel rows at them.
 * Updates arrive either as entries addressed by position or as numbered price levels; both paths
 * end in AddLine, which takes a line from the pool or the store and places it in its side. Bind
 * then walks a side, or its groups of equal prices, and gives the rows their line, running size
 * and colours. Sides, groups, keys and panel rows share plain pointers to lines the store owns, so
 * Bind has to run again after the book changes.
 */
#include "windows/futures/DomeBook.h"

#include <algorithm>
#include <limits>

#include "core/trading/BookPositions.h"
#include "windows/futures/DomeCells.h"
#include "windows/futures/DomePrices.h"

CBidAskRow* CDomeBook::FindKey(bool bid, const QString& key) const
{
    return (bid ? m_bidKeys : m_askKeys).value(key, nullptr);
}

// A pooled line is overwritten in full from the given one before reuse. A new one is held by
// unique_ptr, so its address stays valid when the store grows.
CBidAskRow* CDomeBook::NewLine(const CBidAskRow& from)
{
    if (!m_pool.empty()) {
        CBidAskRow* line = m_pool.back();
        m_pool.pop_back();
        line->Assign(from);
        return line;
    }
    m_store.push_back(std::make_unique<CBidAskRow>(from));
    return m_store.back().get();
}

// A line with a position of 0 or more is placed by that position, with zero price and size lines
// supplied as filler. Otherwise price and time decide: with bids of 100 at 10:00 and 100 at 10:05,
// a new 100 at 10:02 goes between them.
void CDomeBook::Insert(bool bid, CBidAskRow* line)
{
    Side& side = bid ? m_bids : m_asks;
    if (line->m_nPosition >= 0) {
        CBidAskRow empty;
        empty.m_nPrice = 0;
        empty.m_nSize = 0;
        BookPositions::Place(side, size_t(line->m_nPosition), line, [&] { return NewLine(empty); });
        return;
    }
    // Before the first line that is worse, or as good and later; equal prices keep earlier times first.
    const auto before = [&](const CBidAskRow* other) {
        if (other->m_nPrice != line->m_nPrice) return bid ? other->m_nPrice < line->m_nPrice : other->m_nPrice > line->m_nPrice;
        // Strictly later, so a line of equal price and time goes behind those already there.
        return other->m_strTime > line->m_strTime;
    };
    side.insert(std::find_if(side.begin(), side.end(), before), line);
}

// An empty key means the line is filed under its maker. A second line under the same key takes
// over the lookup, while the earlier one stays in the side. The last level's colours hold until
// Bind sets the real ones.
CBidAskRow* CDomeBook::AddLine(bool bid, const CBidAskRow& from, const QString& key)
{
    CBidAskRow* line = NewLine(from);
    line->m_clrBack = m_colours.back[LevelCount - 1];
    line->m_clrText = m_colours.text[LevelCount - 1];
    (bid ? m_bidKeys : m_askKeys).insert(key.isEmpty() ? line->m_strMaker : key, line);
    Insert(bid, line);
    return line;
}

void CDomeBook::RemoveLine(bool bid, CBidAskRow* line)
{
    Side& side = bid ? m_bids : m_asks;
    const auto it = std::find(side.begin(), side.end(), line);
    if (it == side.end()) return;
    side.erase(it);
    // Dropped before pooling, or the line's next user would inherit this level number in Bind.
    m_levelOf.remove(line);
    // Its key goes with it: a pooled line is another maker's once it is taken again.
    (bid ? m_bidKeys : m_askKeys).removeIf([line](const auto& key) { return key.value() == line; });
    m_pool.push_back(line);
}

void CDomeBook::ResortLine(bool bid, CBidAskRow* line)
{
    Side& side = bid ? m_bids : m_asks;
    const auto it = std::find(side.begin(), side.end(), line);
    if (it == side.end()) return;
    side.erase(it);
    const int position = line->m_nPosition;
    // Insert would go by position if one were set; hiding it for the call makes price and time
    // decide.
    line->m_nPosition = -1;
    Insert(bid, line);
    line->m_nPosition = position;
}

void CDomeBook::SetFromEntry(CBidAskRow& line, const CDomeBookEntry& entry) const
{
    line.m_strMaker = entry.maker;
    line.m_strTime = entry.time;
    line.m_strSource = entry.origin;
    line.m_nDisplayType = entry.displayType;
    line.m_nPosition = entry.position;
    line.m_strBrokerName = entry.brokerName;
    line.m_bDecorated = entry.noSecondCode;
    // A negative price or size means not given, so an update carrying only a size keeps the line's
    // price.
    if (entry.price >= 0) line.m_nPrice = PriceToScaledInt(entry.price, m_nDecimals);
    if (entry.size >= 0) line.m_nSize = entry.size;
}

CBidAskRow* CDomeBook::TakeEntry(bool bid, const CDomeBookEntry& entry)
{
    // An entry with neither price nor size adds nothing; with just one of them, the other stays at
    // the 0 set below.
    if (entry.price < 0 && entry.size < 0) return nullptr;
    CBidAskRow line;
    line.m_nPrice = 0;
    line.m_nSize = 0;
    SetFromEntry(line, entry);
    return AddLine(bid, line);
}

CBidAskRow* CDomeBook::LineAtPosition(bool bid, int position) const
{
    const Side& side = bid ? m_bids : m_asks;
    return position >= 0 && size_t(position) < side.size() ? side[size_t(position)] : nullptr;
}

void CDomeBook::TakeByPosition(bool bid, char action, const CDomeBookEntry& entry)
{
    // Handled ahead of the position check, so clearing works without a valid position, and it
    // empties both sides.
    if (action == 'X') {
        // Pooled, not freed: panel rows may still point at the lines until they are bound again.
        Clear(false);
        return;
    }
    if (entry.position < 0) return;
    CBidAskRow* line = LineAtPosition(bid, entry.position);
    switch (action) {
    case 'C':
        if (line) {
            SetFromEntry(*line, entry);
            return;
        }
        // A change for a position not held yet is taken as an addition.
        TakeEntry(bid, entry);
        return;
    case 'A':
        TakeEntry(bid, entry);
        return;
    case 'D':
        if (line) RemoveLine(bid, line);
        return;
    default:
        return;
    }
}

void CDomeBook::TakeLevel(bool bid, int level, bool present, double price, qint32 size, const QString& time)
{
    // Levels count from 0 and keys from 1, so level 0 is filed under "1".
    const QString key = QString::number(level + 1);
    QHash<QString, CBidAskRow*>& keys = bid ? m_bidKeys : m_askKeys;
    CBidAskRow* line = keys.value(key, nullptr);
    if (!present) {
        if (line) {
            keys.remove(key);
            RemoveLine(bid, line);
        }
        return;
    }
    if (line) {
        line->m_strTime = time;
        line->m_nPrice = PriceToScaledInt(price, m_nDecimals);
        line->m_nSize = size;
        m_levelOf.insert(line, level);
        // The new price may belong elsewhere in the side, so the line is moved while its key and
        // pointer stay the same.
        ResortLine(bid, line);
        return;
    }
    CBidAskRow fresh;
    fresh.m_strMaker = key;
    fresh.m_strTime = time;
    fresh.m_nPrice = PriceToScaledInt(price, m_nDecimals);
    fresh.m_nSize = size;
    m_levelOf.insert(AddLine(bid, fresh, key), level);
}

// Merges neighbouring lines of equal price, so the side must be in price order: 100 x 5, 100 x 3
// and 99 x 2 become 100 x 8 and 99 x 2. A group keeps its latest time. Existing group lines are
// reused, and those left over return to the pool.
void CDomeBook::Aggregate(bool bid)
{
    const Side& side = bid ? m_bids : m_asks;
    Side& groups = bid ? m_aggBids : m_aggAsks;
    size_t used = 0;
    CBidAskRow* group = nullptr;
    for (const CBidAskRow* line : side) {
        // Skips lines without a price, such as the fillers Insert supplies for positions.
        if (line->m_nPrice <= 0) continue;
        if (group && line->m_nPrice == group->m_nPrice) {
            group->m_nSize += line->m_nSize;
            if (line->m_strTime > group->m_strTime) group->m_strTime = line->m_strTime;
            continue;
        }
        if (used < groups.size()) {
            group = groups[used];
            group->Assign(*line);
        } else {
            group = NewLine(*line);
            groups.push_back(group);
        }
        ++used;
        group->m_strMaker = QStringLiteral("BVMF");
        group->m_strBrokerName.clear();
    }
    while (groups.size() > used) {
        m_pool.push_back(groups.back());
        groups.pop_back();
    }
}

void CDomeBook::Clear(bool deleteAll)
{
    // Deleting frees every line, so panel rows bound earlier must not be read until Bind has run
    // again. The other branch keeps the lines alive in the pool.
    if (deleteAll) {
        m_bids.clear();
        m_asks.clear();
        m_aggBids.clear();
        m_aggAsks.clear();
        m_pool.clear();
        m_store.clear();
    } else {
        for (Side* side : {&m_bids, &m_asks, &m_aggBids, &m_aggAsks}) {
            m_pool.insert(m_pool.end(), side->begin(), side->end());
            side->clear();
        }
    }
    m_bidKeys.clear();
    m_askKeys.clear();
    m_levelOf.clear();
}

void CDomeBook::Bind(bool bid, std::vector<CDomePanelRow*>& panelRows, bool aggregated)
{
    if (aggregated) Aggregate(bid);
    const Side& side = aggregated ? Aggregated(bid) : Lines(bid);
    qint64 running = 0;
    int level = -1;
    int cycle = 1;
    // Starts beyond any real price, so the first line counts as a new price and gets level 0.
    qint32 previous = bid ? std::numeric_limits<qint32>::max() : -1;
    size_t i = 0;
    for (; i < panelRows.size() && i < side.size(); ++i) {
        CBidAskRow* line = side[i];
        CDomePanelRow* row = panelRows[i];
        row->m_pBidAskRow = line;
        running += line->m_nSize;
        // Summed in 64 bits and capped at 2147483647, so a very large book cannot wrap to a
        // negative total.
        row->m_nCumulative = qint32(std::min<qint64>(running, std::numeric_limits<qint32>::max()));
        // Only lines set through TakeLevel have a level number; others, groups included, show -1.
        row->m_nLevel = m_levelOf.value(line, -1);
        const bool newPrice = bid ? line->m_nPrice < previous : line->m_nPrice > previous;
        if (cycle <= 2 && newPrice) {
            ++level;
            previous = line->m_nPrice;
            if (level == LevelCount) {
                ++cycle;
                // The colours run through twice, one step per new price, then every further price
                // keeps the last one. The first LevelCount prices take colours 0 to LevelCount -
                // 1, the next LevelCount take them again, and from there cycle is 3 and the level
                // stands still.
                level = cycle == 2 ? 0 : LevelCount - 1;
            }
        }
        const int shown = std::clamp(level, 0, LevelCount - 1);
        line->m_clrBack = m_colours.back[size_t(shown)];
        line->m_clrText = m_colours.text[size_t(shown)];
    }
    // Rows beyond the last line are emptied, so none keeps pointing at a line that has gone back
    // to the pool.
    for (; i < panelRows.size(); ++i) {
        panelRows[i]->m_pBidAskRow = nullptr;
        panelRows[i]->m_nCumulative = 0;
        panelRows[i]->m_nLevel = -1;
    }
}
