#pragma once
// CQuoteRoutes: where a level 1 quote's key leads, remembered by key: the cache's quote record of its
// symbol and exchange and the subscription table's entry of its quotes. A quote then looks its key
// up once, in one slot that holds the key's text itself, instead of building the record's key and
// searching the cache's map and the table's map (each a slot and a text elsewhere). A slot's record
// holds while the cache's map of quote records is unchanged, its entry while the table's entries
// are (their generations). Slots are taken over by the keys that come; a key too long for a slot is
// not remembered. User-interface thread only.
#include <QStringView>
#include <cstring>
#include <memory>

#include "core/cache/CacheContainers.h"

class CQuoteInfo;
class CRegEntry;

class CQuoteRoutes {
public:
    static constexpr qsizetype KeyUnits = 15;
    static constexpr size_t SlotCount = 4096;

    struct alignas(64) Slot {
        quint64 hash = 0;
        CQuoteInfo* record = nullptr;
        const CRegEntry* entry = nullptr;
        quint32 recordEpoch = 0; // 0: the record is not known
        quint32 entryEpoch = 0;  // 0: the entry is not known
        quint16 length = 0;      // 0: a free slot
        char16_t text[KeyUnits] = {};
    };
    static_assert(sizeof(Slot) == 64);

    // The key's slot, taken over for it when another key held it (nothing known yet); null for an
    // empty key or one too long to be held.
    Slot* Of(QStringView key)
    {
        const qsizetype n = key.size();
        if (n == 0 || n > KeyUnits) return nullptr;
        if (!m_slots) m_slots = std::make_unique<Slot[]>(SlotCount);
        const quint64 h = CTextHash()(key);
        Slot& s = m_slots[(h ^ (h >> 29)) & (SlotCount - 1)];
        if (s.hash == h && s.length == n && memcmp(s.text, key.utf16(), size_t(n) * sizeof(char16_t)) == 0) return &s;
        s = Slot();
        s.hash = h;
        s.length = quint16(n);
        memcpy(s.text, key.utf16(), size_t(n) * sizeof(char16_t));
        return &s;
    }

    // The stamps of what is known now: a new one whenever the generation it follows changed (the
    // cache's quote records; the table's entries).
    quint32 RecordEpoch(quint64 generation) { return Epoch(m_recordGeneration, m_recordEpoch, generation); }
    quint32 EntryEpoch(quint64 generation) { return Epoch(m_entryGeneration, m_entryEpoch, generation); }

private:
    quint32 Epoch(quint64& seen, quint32& epoch, quint64 generation)
    {
        if (generation != seen || epoch == 0) {
            seen = generation;
            if (++epoch == 0) {
                // Wrapped: no slot may keep a stamp that could come again.
                if (m_slots)
                    for (size_t i = 0; i < SlotCount; ++i)
                        m_slots[i].recordEpoch = m_slots[i].entryEpoch = 0;
                epoch = 1;
            }
        }
        return epoch;
    }

    std::unique_ptr<Slot[]> m_slots; // made at the first quote
    quint64 m_recordGeneration = 0, m_entryGeneration = 0;
    quint32 m_recordEpoch = 0, m_entryEpoch = 0;
};
