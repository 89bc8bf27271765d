// Field table rules used by list messages: flags that are on when unset, framed
// items, items that are passed over.
#include <gtest/gtest.h>

#include "protocol/FieldTable.h"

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
    const QByteArray text = "34=X~25=1~26=9~54=A~";
    const char* p = text.constData();
    EXPECT_TRUE(MsgBody::SkipItem(p, text.constData() + text.size()));
    EXPECT_EQ(QByteArray(p), QByteArray("54=A~"));

    const QByteArray bad = "34=~26=9~";
    const char* q = bad.constData();
    EXPECT_FALSE(MsgBody::SkipItem(q, bad.constData() + bad.size()));

    const QByteArray open = "34=X~";
    const char* r = open.constData();
    EXPECT_TRUE(MsgBody::SkipItem(r, open.constData() + open.size()));
    EXPECT_EQ(r, open.constData() + open.size());
}
