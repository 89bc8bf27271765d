/*
 * Keeps a conversation's links in two views that must agree: m_groups owns the groups and, through
 * them, the items, while m_items maps a handle to a raw pointer to its item. Adding a link makes
 * its groups as needed and enters the item in both; stopping one takes it out of both and drops
 * groups left empty. Quote items have a parallel vector of slots, matched by index.
 * s_groupsGeneration is shared by all CLinks objects, so a cached lookup holds until it changes.
 */
#include "dde/server/Links.h"

#include <algorithm>

namespace JuxDde {

CPosGroup* CQuoteGroup::Position(const QByteArray& account) const
{
    for (const auto& p : positions)
        if (p->account == account) return p.get();
    return nullptr;
}

CQuoteGroup* CLinks::Group(const QByteArray& symbol) const
{
    const auto it = m_groups.constFind(symbol);
    return it == m_groups.constEnd() ? nullptr : it->get();
}

std::vector<const CQuoteGroup*> CLinks::Groups() const
{
    std::vector<const CQuoteGroup*> all;
    all.reserve(size_t(m_groups.size()));
    for (const auto& g : m_groups)
        all.push_back(g.get());
    return all;
}

CQuoteGroup& CLinks::GetGroup(const QByteArray& symbol)
{
    auto& slot = m_groups[symbol];
    if (!slot) {
        slot = std::make_shared<CQuoteGroup>();
        slot->symbol = symbol;
        ++s_groupsGeneration;
    }
    return *slot;
}

Item* CLinks::AddItem(std::vector<std::unique_ptr<Item>>& items, const QByteArray& handle, int field,
                      CQuoteGroup* quotes)
{
    if (handle.isEmpty()) return nullptr;
    // A handle already linked keeps its item, whatever field or group is asked for now.
    if (Item* linked = m_items.value(handle)) return linked;
    for (size_t i = 0; i < items.size(); ++i) {
        Item* item = items[i].get();
        if (item->field != field) continue;
        // One item per field: the new link takes it over.
        m_items.remove(item->handle);
        // Linking a field as A and then as B leaves one item: A is no longer found, and B finds
        // the item with its last value.
        item->handle = handle;
        m_items.insert(handle, item);
        if (quotes) {
            // The slot points into the bytes of item->handle, so it must be set again after the
            // handle is assigned.
            quotes->quoteSlots[i].handle = item->handle.constData();
            quotes->quoteSlots[i].handleSize = quint16(item->handle.size());
            quotes->quoteSlots[i].value = item->value;
        }
        return item;
    }
    auto item = std::make_unique<Item>();
    item->handle = handle;
    item->field = field;
    Item* raw = item.get();
    // The vector may move its unique_ptrs as it grows, but the item stays where it is, so the raw
    // pointers in m_items and the slots hold.
    items.push_back(std::move(item));
    m_items.insert(handle, raw);
    if (quotes)
        quotes->quoteSlots.push_back(
            {raw->value, raw->handle.constData(), raw, field, raw->format, quint16(raw->handle.size())});
    return raw;
}

Item* CLinks::AddQuoteLink(const QByteArray& symbol, const QByteArray& handle, int field, quint16 format)
{
    CQuoteGroup& group = GetGroup(symbol);
    Item* item = AddItem(group.quoteItems, handle, field, &group);
    if (item) {
        item->format = format;
        // For a known handle AddItem may return an item of another group or a position item; then
        // no slot here matches.
        const auto at = std::find_if(group.quoteSlots.begin(), group.quoteSlots.end(),
                                     [item](const QuoteSlot& s) { return s.item == item; });
        if (at != group.quoteSlots.end()) at->format = format;
    }
    return item;
}

Item* CLinks::AddPositionLink(const QByteArray& symbol, const QByteArray& account, const QByteArray& handle, int field)
{
    // With an empty handle both groups are still made, and the result is null.
    CQuoteGroup& group = GetGroup(symbol);
    CPosGroup* position = group.Position(account);
    if (!position) {
        group.positions.push_back(std::make_unique<CPosGroup>());
        position = group.positions.back().get();
        position->account = account;
        ++s_groupsGeneration;
    }
    return AddItem(position->items, handle, field);
}

namespace {
bool Erase(std::vector<std::unique_ptr<Item>>& items, const Item* item)
{
    const auto it = std::find_if(items.begin(), items.end(), [item](const auto& i) { return i.get() == item; });
    if (it == items.end()) return false;
    items.erase(it);
    return true;
}
} // namespace

bool CLinks::StopLink(const QByteArray& handle, QByteArray& removedSymbol)
{
    Item* item = m_items.value(handle);
    if (!item) return false;
    m_items.remove(handle);
    for (auto it = m_groups.begin(); it != m_groups.end(); ++it) {
        CQuoteGroup& group = **it;
        bool found = Erase(group.quoteItems, item);
        // Erase has freed the item, so its pointer may be compared but not read. Dropping the slot
        // keeps both vectors matched index for index.
        if (found) std::erase_if(group.quoteSlots, [item](const QuoteSlot& s) { return s.item == item; });
        for (auto p = group.positions.begin(); !found && p != group.positions.end(); ++p) {
            if (!Erase((*p)->items, item)) continue;
            found = true;
            if ((*p)->items.empty()) group.positions.erase(p);
            break;
        }
        if (!found) continue;
        // False here means that the link ended but the group still has others; removedSymbol is
        // left as it was.
        if (!group.IsEmpty()) return false;
        removedSymbol = group.symbol;
        m_groups.erase(it);
        ++s_groupsGeneration;
        return true;
    }
    return false;
}

void CLinks::RemoveGroup(const QByteArray& symbol)
{
    CQuoteGroup* group = Group(symbol);
    if (!group) return;
    // The handles are read from the items, so m_items must be cleared of them before the group
    // goes.
    for (const auto& i : group->quoteItems)
        m_items.remove(i->handle);
    for (const auto& p : group->positions)
        for (const auto& i : p->items)
            m_items.remove(i->handle);
    m_groups.remove(symbol);
    ++s_groupsGeneration;
}

void CLinks::ReleaseAll()
{
    m_items.clear();
    if (!m_groups.isEmpty()) ++s_groupsGeneration;
    m_groups.clear();
}

bool IsSymbolLinked(const std::vector<const CLinks*>& conversations, const QByteArray& symbol)
{
    return std::any_of(conversations.begin(), conversations.end(),
                       [&](const CLinks* c) { return c && c->Group(symbol); });
}

} // namespace JuxDde
