// HashTable: errors, case, chains and the slot pool.
#include <gtest/gtest.h>

#include "addons/common/util/AddonHashTable.h"

namespace {

// Pins down how HashTable reports bad calls, folds case, picks a bucket and reuses its slots. Each
// test builds its own table and, where the numbers matter, sizes it first so that the bucket or
// the slot count can be worked out by hand. A refused call gives false and fills a CAddonError, so
// number or description is checked along with the result.
TEST(AddonHashTable, ItemsAddsAndErrors)
{
    HashTable t;
    EXPECT_FALSE(t.Item(QStringLiteral("x")).isValid());
    EXPECT_EQ(t.Count(), 0);
    EXPECT_TRUE(t.SetItem(QStringLiteral("x"), 5));
    EXPECT_EQ(t.Count(), 1);
    EXPECT_EQ(t.Item(QStringLiteral("x")).toInt(), 5);

    CAddonError e;
    EXPECT_FALSE(t.Add(QStringLiteral("x"), 6, &e));
    EXPECT_EQ(e.number, 457);
    EXPECT_EQ(t.Item(QStringLiteral("x")).toInt(), 5);
    EXPECT_EQ(t.Count(), 1);
    EXPECT_FALSE(t.Remove(QStringLiteral("y"), &e));
    EXPECT_EQ(e.number, 5);
    // The unary plus turns each lambda into a plain function pointer; without it the four would
    // differ in type and the braced list could not be deduced.
    for (auto call : {+[](HashTable&h, CAddonError*err) { return h.Exists(QString(), err); },
                      +[](HashTable&h, CAddonError*err) { return h.Add(QString(), 1, err); },
                      +[](HashTable&h, CAddonError*err) { return h.SetItem(QString(), 1, err); },
                      +[](HashTable&h, CAddonError*err) { return h.Remove(QString(), err); }}) {
        // Cleared each time, so the 1001 of one call cannot pass for the next.
        e = {};
        EXPECT_FALSE(call(t, &e));
        EXPECT_EQ(e.number, 1001);
        EXPECT_EQ(e.description, QStringLiteral("Invalid key"));
    }
    // The table still holds "x", so the switch is refused.
    EXPECT_FALSE(t.SetIgnoreCase(true, &e));
    EXPECT_EQ(e.description, QStringLiteral("The Hash Table isn't empty"));
}

TEST(AddonHashTable, IgnoreCaseStoresUpperCase)
{
    HashTable exact;
    exact.Add(QStringLiteral("abc"), 1);
    exact.Add(QStringLiteral("ABC"), 2);
    EXPECT_EQ(exact.Count(), 2);

    HashTable folded;
    ASSERT_TRUE(folded.SetIgnoreCase(true));
    folded.Add(QStringLiteral("abc"), 1);
    CAddonError e;
    EXPECT_FALSE(folded.Add(QStringLiteral("ABC"), 2, &e));
    EXPECT_EQ(folded.Keys(), QVariantList{QStringLiteral("ABC")});
    EXPECT_TRUE(folded.Exists(QStringLiteral("aBc")));
}

TEST(AddonHashTable, HashIsTheXorOfLittleEndianWords)
{
    HashTable t;
    // The fifth byte stands alone in the second word: the XOR is 0x44434204, and modulo 2^30
    // leaves 0x04434204.
    t.SetSize(1 << 30, 4, 4);
    // "ABCDE": 0x44434241 ^ 0x45.
    EXPECT_EQ(t.Bucket(QStringLiteral("ABCDE")), qint32((0x44434241u ^ 0x45u) % (1u << 30)));
    t.SetSize(7, 4, 4);
    // The byte counts as 255, not as a negative char: 255 % 7 is 3.
    EXPECT_EQ(t.Bucket(QStringLiteral("\u00ff")), qint32(0xFFu % 7));
}

TEST(AddonHashTable, RemovingFromOneChainKeepsTheRest)
{
    HashTable t;
    t.SetSize(1, 2, 2); // one bucket: one chain
    const QStringList keys = {"a", "b", "c", "d", "e"};
    for (int i = 0; i < keys.size(); ++i)
        t.Add(keys[i], i);
    EXPECT_EQ(t.SlotCount(), 1 + 2 + 2 + 2); // grown twice by the chunk
    // First, middle and last key added.
    for (const char* gone : {"a", "c", "e"}) {
        EXPECT_TRUE(t.Remove(QLatin1String(gone)));
        for (const QString& k : keys)
            if (t.Exists(k)) {
                EXPECT_EQ(t.Item(k).toInt(), keys.indexOf(k));
            }
    }
    EXPECT_EQ(t.Keys(), QVariantList({QStringLiteral("b"), QStringLiteral("d")}));
    EXPECT_EQ(t.Values(), QVariantList({1, 3}));
    // Freed slots come back before the pool grows.
    const qint32 made = t.SlotCount();
    // Two keys are left and three come in: five again, as at the peak.
    t.Add(QStringLiteral("f"), 5);
    t.Add(QStringLiteral("g"), 6);
    t.Add(QStringLiteral("h"), 7);
    EXPECT_EQ(t.SlotCount(), made);
    t.RemoveAll();
    EXPECT_EQ(t.Count(), 0);
    EXPECT_EQ(t.HashSize(), 1);
    EXPECT_EQ(t.ListSize(), 2);
    EXPECT_EQ(t.ChunkSize(), 2);
    EXPECT_TRUE(t.Keys().isEmpty());
}

} // namespace
