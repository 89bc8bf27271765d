// The window-kind table: each code, section, template and menu command stated once, and the rows
// that share a template agree on it.
#include <QHash>
#include <QSet>
#include <gtest/gtest.h>

#include "core/global/Global.h"
#include "core/global/WindowKinds.h"

// The lookups are compared by address, so they must return the very row of the table and not an
// equal copy. That catches a second row with the same code as well.
TEST(WindowKindsTest, CodesSectionsAndCommandsAreUnique)
{
    QSet<int> types;
    QSet<QString> sections;
    QSet<unsigned> commands;
    for (const CWindowKind& kind : WindowKindTable()) {
        EXPECT_GE(kind.type, FirstWindowType);
        EXPECT_LE(kind.type, LastWindowType);
        EXPECT_FALSE(types.contains(kind.type)) << kind.type;
        types.insert(kind.type);
        if (kind.section) {
            // Names are compared in lower case, so two sections that differ only in case count as
            // duplicates.
            const QString section = QString::fromLatin1(kind.section).toLower();
            EXPECT_FALSE(sections.contains(section)) << kind.section;
            sections.insert(section);
        }
        // A command of 0 means the kind has none; many rows may hold it, so it is left out of the
        // uniqueness check.
        if (kind.menuCommand) {
            EXPECT_FALSE(commands.contains(kind.menuCommand)) << kind.type;
            commands.insert(kind.menuCommand);
            EXPECT_EQ(FindWindowKindByCommand(kind.menuCommand), &kind);
        }
        EXPECT_EQ(FindWindowKind(kind.type), &kind);
    }
    // 110 has no row in the table, and a missing code gives null instead of a default row.
    EXPECT_EQ(FindWindowKind(110), nullptr);
    EXPECT_EQ(FindWindowKindByCommand(0), nullptr);
}

TEST(WindowKindsTest, KindsOnOneTemplateAgreeOnIt)
{
    QHash<quint32, const CWindowKind*> first;
    for (const CWindowKind& kind : WindowKindTable()) {
        if (kind.templateId == 0) {
            EXPECT_EQ(kind.frameClass, nullptr) << kind.type;
            continue;
        }
        // ASSERT ends the test here, because the comparisons below need these names. viewClass may
        // be null: EXPECT_STREQ takes two null pointers as equal.
        ASSERT_NE(kind.frameClass, nullptr) << kind.type;
        ASSERT_NE(kind.docName, nullptr) << kind.type;
        const CWindowKind* owner = first.value(kind.templateId);
        if (!owner) {
            // The first row met for a template becomes the one that later rows are compared with.
            first.insert(kind.templateId, &kind);
            continue;
        }
        EXPECT_STREQ(kind.frameClass, owner->frameClass) << kind.type;
        EXPECT_STREQ(kind.viewClass, owner->viewClass) << kind.type;
        EXPECT_STREQ(kind.docName, owner->docName) << kind.type;
    }
}

// Every kind that opens as a window has a section to open in; the opening's own rules follow the row.
TEST(WindowKindsTest, OpenedKindsHaveSectionsAndNames)
{
    for (const CWindowKind& kind : WindowKindTable()) {
        if (kind.templateId != 0 && kind.type != 151) {
            EXPECT_NE(kind.section, nullptr) << kind.type;
            EXPECT_EQ(WindowKindSection(kind.type), QLatin1String(kind.section));
            EXPECT_EQ(WindowKindTemplateId(kind.type), kind.templateId);
        }
        EXPECT_EQ(CGlobal::IsOrderEntryWindowType(kind.type), kind.Has(CWindowKind::OrderEntry)) << kind.type;
        // This holds one way only: an order-entry kind must be a focus window too, but other kinds
        // may also be focus windows.
        if (kind.Has(CWindowKind::OrderEntry)) { EXPECT_TRUE(kind.Has(CWindowKind::FocusWindow)) << kind.type; }
    }
    EXPECT_EQ(WindowKindSection(110), QString());
    EXPECT_EQ(WindowKindTemplateId(110), 0u);
}
