// Field table rules used by list messages: flags that are on when unset, framed
// items, items that are passed over.
#include <gtest/gtest.h>

#include "protocol/framework/FieldTable.h"

// The table's switch reads a member of another kind only for that kind; GCC cannot see it.
#pragma GCC diagnostic ignored "-Warray-bounds"

namespace {

struct Flags {
    bool m_On = true;
    bool m_Off = false;
    bool m_Both = false;
};

const FieldTable<Flags>& FlagsTable()
{
    static const FieldTable<Flags> t{
        FFlag(206, &Flags::m_On).UnsetFlag(true),
        FFlag(97, &Flags::m_Off),
        FFlag(394, &Flags::m_Both).Always(),
    };
    return t;
}

} // namespace

TEST(FieldTableFlags, WrittenOnlyWhenDifferentFromUnsetUnlessAlways)
{
    struct Case {
        bool on, off, both;
        const char* bytes;
    } cases[] = {
        {true, false, false, "394=0~"},
        {false, false, false, "206=0~394=0~"},
        {true, true, true, "97=1~394=1~"},
    };
    for (const Case& c : cases) {
        Flags f{c.on, c.off, c.both};
        QByteArray out;
        FlagsTable().Encode(f, out);
        EXPECT_EQ(out, QByteArray(c.bytes));
    }
}

TEST(FieldTableItems, SkipItemStopsAfterClosingField)
{
    struct Case {
        const char* text;
        int consumed;
    } cases[] = {
        {"34=X~25=1~26=9~54=A~", 15},
        {"34=~26=9~", -1},
        {"34=X~", 5},
        {"", 0},
    };
    for (const Case& c : cases) {
        const QByteArray text(c.text);
        EXPECT_EQ(MsgBody::SkipItem(text.constData(), text.constData() + text.size()), c.consumed) << c.text;
    }
}
