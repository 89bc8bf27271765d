#pragma once
// A conversation's links: its quote groups by spreadsheet symbol, each with its quote items and its
// position groups by account, and every linked item by the item name the client linked it under.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <memory>
#include <vector>

#include "dde/server/TildeRequests.h"

namespace JuxDde {

struct Item {
    QByteArray handle; // the item name as the client linked it
    int field = 0;
    quint16 format = 1; // the layer's text format, or its table
    double value = -1.0;
    QByteArray text;
};

// A position record as juxdde keeps it (the fields it serves): one of the last position reply, kept
// current by position updates, or the one a position group last applied.
struct StoredPosition {
    QString acct, sym;
    qint32 sharesBot = 0, sharesSld = 0, ticketsBot = 0, ticketsSld = 0, recordId = 0, openingPosition = 0;
    double dollarsBot = 0, dollarsSld = 0, real = 0, positionCost = 0, closePrice = 0;
    char instrument = 'E';
};

struct CPosGroup {
    QByteArray account;
    double last = 0, position = 0, positionCost = 0, realised = 0;
    char instrument = 'E';
    double multiplier = 1; // what the record's money (per unit of the price) is multiplied by
    StoredPosition record; // the record last applied
    bool hasRecord = false;
    std::vector<std::unique_ptr<Item>> items;
};

// A quote item as every update reads it, side by side with its group's others: the field, the
// form, the handle's bytes (those of item->handle) and the last value (item->value's twin), so that
// an item whose value did not change is not loaded at all.
struct QuoteSlot {
    double value = -1.0;
    const char* handle = nullptr;
    Item* item = nullptr;
    int field = 0;
    quint16 format = 1;
    quint16 handleSize = 0;
};

struct CQuoteGroup {
    QByteArray symbol;
    QuoteValues values;
    bool hasData = false;
    bool fresh = false;
    std::vector<std::unique_ptr<Item>> quoteItems;
    std::vector<QuoteSlot> quoteSlots; // one per quote item, in the same order
    std::vector<std::unique_ptr<CPosGroup>> positions;

    CPosGroup* Position(const QByteArray& account) const;
    bool IsEmpty() const { return quoteItems.empty() && positions.empty(); }
};

class CLinks {
public:
    // Gets or makes the group, then its item of that field (reused under the new handle when there is
    // one) or a new one at -1.0, in the form given; with an empty handle only the group is made (null
    // then).
    Item* AddQuoteLink(const QByteArray& symbol, const QByteArray& handle, int field, quint16 format = 1);
    Item* AddPositionLink(const QByteArray& symbol, const QByteArray& account, const QByteArray& handle, int field);

    Item* Find(const QByteArray& handle) const { return m_items.value(handle); }
    CQuoteGroup* Group(const QByteArray& symbol) const;
    qsizetype GroupCount() const { return m_groups.size(); }
    // Every group, in the map's order.
    std::vector<const CQuoteGroup*> Groups() const;
    qsizetype ItemCount() const { return m_items.size(); }

    // Ends the link of that handle; an emptied position group goes, then an emptied quote group. True
    // when the quote group of the symbol went (its symbol in removedSymbol).
    bool StopLink(const QByteArray& handle, QByteArray& removedSymbol);
    void RemoveGroup(const QByteArray& symbol);
    // The conversation ended: every group and item goes.
    void ReleaseAll();

    bool wantsNewPositions = false;

    // Changes whenever a group of any conversation is made or goes, and when a position group is made:
    // which conversations hold a group of a symbol, and whether any of those has positions, stays as
    // found until then.
    static quint64 GroupsGeneration() { return s_groupsGeneration; }

private:
    CQuoteGroup& GetGroup(const QByteArray& symbol);
    Item* AddItem(std::vector<std::unique_ptr<Item>>& items, const QByteArray& handle, int field,
                  CQuoteGroup* quotes = nullptr);

    static inline quint64 s_groupsGeneration = 0;

    QHash<QByteArray, std::shared_ptr<CQuoteGroup>> m_groups;
    QHash<QByteArray, Item*> m_items;
};

// Whether any of the conversations has a group of the symbol.
bool IsSymbolLinked(const std::vector<const CLinks*>& conversations, const QByteArray& symbol);

} // namespace JuxDde
