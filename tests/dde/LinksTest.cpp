// A conversation's links: groups, items reused per field, stops that empty groups, release.
#include <gtest/gtest.h>

#include "dde/server/Links.h"

TEST(Links, OneItemPerFieldTakesTheNewHandle)
{
    JuxDde::CLinks links;
    JuxDde::Item* first = links.AddQuoteLink("IBM", "IBM,1", 1);
    ASSERT_TRUE(first);
    // A new item starts at -1.0, so the 101.5 set next can be told apart from a fresh item's
    // value.
    EXPECT_EQ(first->value, -1.0);
    first->value = 101.5;
    // Field 1 of IBM is linked a second time under another spelling. The match is on symbol and
    // field, not on the handle text, so the same item comes back with its value of 101.5 kept and
    // only its handle changed.
    JuxDde::Item* again = links.AddQuoteLink("IBM", "IBM,01", 1);
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->handle, QByteArray("IBM,01"));
    EXPECT_EQ(again->value, 101.5);
    // The old handle must stop finding the item once the new one has replaced it.
    EXPECT_FALSE(links.Find("IBM,1"));
    EXPECT_EQ(links.Find("IBM,01"), first);
    EXPECT_NE(links.AddQuoteLink("IBM", "IBM,4", 4), first);
    EXPECT_EQ(links.ItemCount(), 2);
    // Only the group, for a "~" request.
    EXPECT_FALSE(links.AddQuoteLink("GE", {}, 0));
    // The call returned no item, yet the group now exists, so a null result does not mean that
    // nothing was added.
    EXPECT_TRUE(links.Group("GE"));
    EXPECT_EQ(links.GroupCount(), 2);
}

TEST(Links, StopsEmptyPositionGroupsThenTheQuoteGroup)
{
    JuxDde::CLinks links;
    links.AddQuoteLink("IBM", "IBM,1", 1);
    links.AddPositionLink("IBM", "ACCT1", "IBM_ACCT1,54", 54);
    links.AddPositionLink("IBM", "ACCT1", "IBM_ACCT1,55", 55);
    links.AddPositionLink("IBM", "ACCT2", "IBM_ACCT2,54", 54);
    ASSERT_TRUE(links.Group("IBM"));
    EXPECT_EQ(links.Group("IBM")->positions.size(), 2u);

    struct Step {
        const char* handle;
        bool groupGoes;
        size_t positionsLeft;
    };
    // The rows run in order on the same links, so each count builds on the row before. ACCT1 holds
    // two items: stopping field 54 leaves both position groups, and stopping 55 empties ACCT1 and
    // leaves one. An unknown handle changes nothing. The last stop empties ACCT2 and, as the quote
    // item is already gone, the IBM group with it.
    const Step steps[] = {
        {"IBM,1", false, 2},      {"IBM_ACCT1,54", false, 2}, {"IBM_ACCT1,55", false, 1},
        {"NOT LINKED", false, 1}, {"IBM_ACCT2,54", true, 0},
    };
    for (const Step& s : steps) {
        QByteArray removed;
        EXPECT_EQ(links.StopLink(s.handle, removed), s.groupGoes) << s.handle;
        if (s.groupGoes) {
            // The name is checked only when the group went, since the caller then has no group
            // left to read it from.
            EXPECT_EQ(removed, QByteArray("IBM"));
            EXPECT_FALSE(links.Group("IBM"));
        } else {
            ASSERT_TRUE(links.Group("IBM")) << s.handle;
            EXPECT_EQ(links.Group("IBM")->positions.size(), s.positionsLeft) << s.handle;
        }
    }
    EXPECT_EQ(links.ItemCount(), 0);
}

TEST(Links, SymbolLinkedInAnyConversationAndReleaseAll)
{
    JuxDde::CLinks a, b;
    a.AddQuoteLink("IBM", "IBM,1", 1);
    b.AddPositionLink("GE", "ACCT1", "GE_ACCT1,54", 54);
    EXPECT_TRUE(JuxDde::IsSymbolLinked({&a, &b}, "IBM"));
    // GE has only a position link, and only in the second conversation, so both kinds of link and
    // every listed conversation must count.
    EXPECT_TRUE(JuxDde::IsSymbolLinked({&a, &b}, "GE"));
    EXPECT_FALSE(JuxDde::IsSymbolLinked({&a}, "GE"));
    b.RemoveGroup("GE");
    EXPECT_EQ(b.ItemCount(), 0);
    EXPECT_FALSE(JuxDde::IsSymbolLinked({&a, &b}, "GE"));
    a.ReleaseAll();
    EXPECT_EQ(a.GroupCount(), 0);
    EXPECT_FALSE(a.Find("IBM,1"));
}

TEST(Links, AGroupsSlotsFollowItsQuoteItemsAndTheGenerationItsGroups)
{
    // What an update reads beside the items: field, form, handle bytes and value, in the items' order.
    const auto expectSlotsMatch = [](const JuxDde::CQuoteGroup& group) {
        // A size mismatch ends the lambda here, before the loop could index past the end of the
        // slots.
        ASSERT_EQ(group.quoteSlots.size(), group.quoteItems.size());
        for (size_t i = 0; i < group.quoteItems.size(); ++i) {
            const JuxDde::Item& item = *group.quoteItems[i];
            const JuxDde::QuoteSlot& slot = group.quoteSlots[i];
            EXPECT_EQ(slot.item, &item) << i;
            EXPECT_EQ(slot.field, item.field) << i;
            EXPECT_EQ(slot.format, item.format) << i;
            // This compares addresses, not text: the slot must point into the item's own handle
            // buffer. A handle that is replaced therefore needs its slot set again, or the slot
            // would keep pointing at the old bytes.
            EXPECT_EQ(slot.handle, item.handle.constData()) << i;
            EXPECT_EQ(slot.handleSize, item.handle.size()) << i;
            EXPECT_EQ(slot.value, item.value) << i;
        }
    };
    JuxDde::CLinks links;
    // The generation is read through the class, not through an object, so other tests may have
    // moved it already. The test compares readings with each other and expects no fixed number.
    const quint64 before = JuxDde::CLinks::GroupsGeneration();
    links.AddQuoteLink("IBM", "IBM,1", 1);
    const quint64 made = JuxDde::CLinks::GroupsGeneration();
    EXPECT_NE(made, before);
    links.AddQuoteLink("IBM", "IBM,4", 4, 2);
    JuxDde::Item* last = links.AddQuoteLink("IBM", "IBM,13", 13);
    EXPECT_EQ(JuxDde::CLinks::GroupsGeneration(), made); // items of a group it has
    expectSlotsMatch(*links.Group("IBM"));
    // The value is set through the item alone. After the next call takes the item over, its slot
    // must show 1.25 as well as the new handle and form.
    last->value = 1.25;
    links.AddQuoteLink("IBM", "IBM,013", 13, 2); // taken over under the new name and form
    expectSlotsMatch(*links.Group("IBM"));
    QByteArray removed;
    // The middle one of three items goes, so the slot for field 13 must move from index 2 to index
    // 1 along with its item.
    EXPECT_FALSE(links.StopLink("IBM,4", removed));
    expectSlotsMatch(*links.Group("IBM"));
    EXPECT_EQ(JuxDde::CLinks::GroupsGeneration(), made);
    EXPECT_FALSE(links.StopLink("IBM,1", removed));
    // Only this stop removes the last item, so only here does the group go and the generation
    // change.
    EXPECT_TRUE(links.StopLink("IBM,013", removed));
    EXPECT_NE(JuxDde::CLinks::GroupsGeneration(), made);
}
