#pragma once
// Replies whose text fields are followed by a count of binary records (charts, scanner hits).
#include "protocol/framework/FieldTable.h"

namespace MsgBody {

// The body of a reply whose text fields are followed by a count of binary records (BeginListItem=count~,
// then the records back to back): every field before the count goes to field(f), each record to
// record(q, end), which reads one at q and returns its length, or -1 when it is malformed. True when the
// records are read, or the body holds no count (no records); false on a malformed field or record, or a
// count above MaxListItems.
template <class Field, class Record>
bool DecodeCountedRecords(const CBaseMsg::Body& body, Field&& field, Record&& record)
{
    if (!body.ok) return false;
    const char* p = body.begin;
    MsgField f;
    for (;;) {
        const int n = ParseMsgField(p, body.end, f);
        if (n == 0) return true;
        if (n < 0) return false;
        p += n;
        if (f.tag == MsgTags::BeginListItem) break;
        field(f);
    }
    const qint32 count = MsgRead::Int(f);
    if (count < 0 || count > MaxListItems) return false;
    const auto* q = reinterpret_cast<const unsigned char*>(p);
    const auto* end = reinterpret_cast<const unsigned char*>(body.end);
    for (qint32 i = 0; i < count; ++i) {
        const int len = record(q, end);
        if (len < 0) return false;
        q += len;
    }
    return true;
}

} // namespace MsgBody
