/*
 * Pairs the entries of two field tables by tag, then moves values between objects through the
 * member offsets those entries hold. The constructor settles which tags match, so Apply only walks
 * the finished pairs.
 */
#include "protocol/framework/FieldCopy.h"

#include <algorithm>

CFieldCopyPlan::CFieldCopyPlan(const FieldTableCore& target, const FieldTableCore& source,
                               std::initializer_list<int> skip, std::initializer_list<std::pair<int, int>> renames)
{
    std::vector<int> seen;
    for (const FieldEntry& t : target.Defs()) {
        if (std::find(seen.begin(), seen.end(), t.tag) != seen.end()) continue; // a tag's first field only
        seen.push_back(t.tag);
        if (std::find(skip.begin(), skip.end(), t.tag) != skip.end()) continue;
        int from = t.tag;
        // The last rename of a tag wins and replaces its own number: with {5, 9}, target 5 gets no
        // pair when the source lacks 9, even if it has 5.
        for (const auto& [to, src] : renames)
            if (to == t.tag) from = src;
        // The pair points into both tables, so they must outlive the plan.
        if (const FieldEntry* s = source.Find(from)) m_pairs.push_back({&t, s});
    }
}

bool CopySameKindField(const FieldEntry& t, void* target, const FieldEntry& s, const void* source)
{
    // Ref reinterprets the bytes at the offset, so the kinds must agree before any access.
    if (t.kind != s.kind) return false;
    switch (t.kind) {
    case FieldKind::Text: t.Ref<QString>(target) = s.Ref<QString>(source); break;
    case FieldKind::Int: t.Ref<qint32>(target) = s.Ref<qint32>(source); break;
    case FieldKind::UInt: t.Ref<quint32>(target) = s.Ref<quint32>(source); break;
    case FieldKind::Char: t.Ref<char>(target) = s.Ref<char>(source); break;
    case FieldKind::Double: t.Ref<double>(target) = s.Ref<double>(source); break;
    case FieldKind::Flag: t.Ref<bool>(target) = s.Ref<bool>(source); break;
    case FieldKind::TextList: t.Ref<QStringList>(target) = s.Ref<QStringList>(source); break;
    }
    return true;
}

void CFieldCopyPlan::Apply(void* target, const void* source) const
{
    for (const Pair& p : m_pairs) {
        const FieldEntry& t = *p.target;
        const FieldEntry& s = *p.source;
        if (CopySameKindField(t, target, s, source)) continue;
        // The 32 bits are kept across signedness: 4294967295 becomes -1 here, and -1 becomes
        // 4294967295 below.
        if (t.kind == FieldKind::Int && s.kind == FieldKind::UInt) {
            t.Ref<qint32>(target) = qint32(s.Ref<quint32>(source));
        } else if (t.kind == FieldKind::UInt && s.kind == FieldKind::Int) {
            t.Ref<quint32>(target) = quint32(s.Ref<qint32>(source));
        }
        // Other kinds under one tag (a text and a number) are not the same field.
    }
}
