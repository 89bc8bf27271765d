#include "protocol/framework/TextBatch.h"

#include "platform/Cp1252.h"

#include <cstring>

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
        const auto* bytes = reinterpret_cast<const unsigned char*>(it.bytes);
        int k = 0;
        for (; it.len - k >= 4; k += 4) { // four bytes below 0x80 at a time, each its own unit
            quint32 x;
            memcpy(&x, bytes + k, 4);
            if (x & 0x80808080u) break;
            const quint64 units = (x & 0xFFu) | (quint64(x & 0xFF00u) << 8) | (quint64(x & 0xFF0000u) << 16) |
                                  (quint64(x & 0xFF000000u) << 24);
            memcpy(w + k, &units, 8);
        }
        for (; k < it.len; ++k) {
            if (bytes[k] >= 0x80) { // the rest through the code page's table
                Cp1252::DecodeInto(w + k, it.bytes + k, it.len - k);
                break;
            }
            w[k] = bytes[k];
        }
        w[it.len] = 0;
        *it.target = QString(QStringPrivate(header, w, it.len));
        w += it.len + 1;
    }
}
