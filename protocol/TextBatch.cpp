/*
 * Decodes the queued Windows-1252 texts into one shared block and gives each target a QString over
 * its own slice; a lone text, or a failed allocation, is decoded on its own.
 */
#include "protocol/TextBatch.h"

#include "platform/Cp1252.h"

void TextBatch::Assign()
{
    const int count = m_count;
    m_count = 0;
    const qsizetype units = m_units;
    m_units = 0;
    if (count == 1) {
        *m_items[0].target = Cp1252::Decode(m_items[0].bytes, m_items[0].len);
        return;
    }
    auto [header, data] = QTypedArrayData<char16_t>::allocate(units);
    if (!header) {
        for (int i = 0; i < count; ++i) *m_items[i].target = Cp1252::Decode(m_items[i].bytes, m_items[i].len);
        return;
    }
    // One reference per string; nobody else sees the block yet.
    header->ref_.storeRelaxed(count);
    char16_t* w = data;
    for (int i = 0; i < count; ++i) {
        const Item& it = m_items[i];
        Cp1252::DecodeInto(w, it.bytes, it.len);
        w[it.len] = 0;
        *it.target = QString(QStringPrivate(header, w, it.len));
        // Texts of lengths 3 and 2 fill units 0-3 and 4-6, terminators included.
        w += it.len + 1;
    }
}
