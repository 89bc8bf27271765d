#pragma once
// Copying the fields of one record form into another by their wire tags: every field of
// the target's table that the source's table has under the same tag (or under the tag a
// rename names) is copied by value; the skipped tags and the fields only one side has
// are left alone. The pairs are worked out once per plan.
#include <initializer_list>
#include <utility>
#include <vector>

#include "protocol/framework/FieldTable.h"

// Copies the source field's value of object from into the target field of object to when both fields are of one
// kind; false, nothing copied, when they are not.
bool CopySameKindField(const FieldEntry& target, void* to, const FieldEntry& source, const void* from);

class CFieldCopyPlan {
public:
    // renames: {target tag, source tag}.
    CFieldCopyPlan(const FieldTableCore& target, const FieldTableCore& source, std::initializer_list<int> skip = {},
                   std::initializer_list<std::pair<int, int>> renames = {});

    // target and source are objects of the two tables' classes.
    void Apply(void* target, const void* source) const;
    size_t size() const { return m_pairs.size(); }

private:
    struct Pair {
        const FieldEntry* target;
        const FieldEntry* source;
    };
    std::vector<Pair> m_pairs;
};

template <class Dst, class Src>
CFieldCopyPlan MakeFieldCopyPlan(std::initializer_list<int> skip = {},
                                 std::initializer_list<std::pair<int, int>> renames = {})
{
    return CFieldCopyPlan(Dst::Table().Core(), Src::Table().Core(), skip, renames);
}
