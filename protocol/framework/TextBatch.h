#pragma once
// Texts of one decode pass converted into one shared allocation.
//
// A decoded message sets dozens of short texts; giving each its own heap block
// costs more than reading the whole frame. A TextBatch collects the texts as they
// are read (target string and the frame bytes, which stay alive while the pass
// runs) and, at Flush, converts them all into a single block that the strings
// share: each string refers to its own part of the block, ends with a zero unit,
// and keeps the block alive. Changing a string detaches it as usual; the block is
// freed with the last string that uses it.
#include <QString>

class TextBatch {
public:
    TextBatch() = default;
    TextBatch(const TextBatch&) = delete;
    TextBatch& operator=(const TextBatch&) = delete;
    ~TextBatch() { Flush(); }

    // Sets *target to the Windows-1252 text of bytes at the next Flush.
    void Add(QString* target, const char* bytes, int len)
    {
        if (m_count == Capacity) Flush();
        m_items[m_count++] = {target, bytes, len};
        m_units += len + 1;
    }

    // Gives every collected target its text now.
    void Flush()
    {
        if (m_count) Assign();
    }

private:
    void Assign();

    static constexpr int Capacity = 96;
    struct Item {
        QString* target;
        const char* bytes;
        int len;
    };
    Item m_items[Capacity];
    int m_count = 0;
    qsizetype m_units = 0;
};
