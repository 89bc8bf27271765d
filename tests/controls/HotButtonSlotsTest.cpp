// The hot-button slots' stored form and the buttons' places over the bar's rows.
#include <gtest/gtest.h>

#include "controls/HotButtonSlots.h"

namespace {

TEST(HotButtonSlots, StoredSlotsReadBackAndMalformedPiecesReadAsZero)
{
    HotButtonSlots::Slots all{};
    for (int i = 0; i < CHkButtonBarDlg::MaxButtons; ++i)
        all[size_t(i)] = {quint16(i * 3 + 1), COLORREF(i * 1000), COLORREF(0xFFFFFF - i)};
    all[5] = {};
    all[7].id = 40000; // written as a signed 16-bit number, read back the same
    EXPECT_EQ(HotButtonSlots::Parse(HotButtonSlots::Format(all)), all);

    struct Case {
        QString text;
        int count;
        int slot;
        HotButtonSlots::Slot expected;
    };
    const Case cases[] = {
        {QStringLiteral("~17,255,65535,"), 24, 0, {17, 255, 65535}},
        {QStringLiteral("~17,255,65535,"), 24, 1, {}},
        {QStringLiteral("~7,11"), 24, 0, {7, 11, 0}},               // the text colour missing
        {QStringLiteral("~x,11,12,"), 24, 0, {0, 11, 12}},          // a malformed id
        {QStringLiteral("garbage,~5,1,2,"), 24, 0, {5, 1, 2}},      // a piece before the first slot
        {HotButtonSlots::Format(all).repeated(2), 24, 23, all[23]}, // the rest past 24 is ignored
        {QStringLiteral("~1,0,0,~2,0,0,~3,0,0,"), 2, 2, {}},        // a window keeping fewer slots
    };
    for (const Case& c : cases)
        EXPECT_EQ(HotButtonSlots::Parse(c.text, c.count)[size_t(c.slot)], c.expected) << qPrintable(c.text.left(40));
    EXPECT_EQ(HotButtonSlots::Format(all, 1), QStringLiteral("~1,0,16777215,"));
}

TEST(HotButtonSlots, RowsHoldTheLongerRowsFirstAndTheLastButtonTakesTheRest)
{
    struct Case {
        int count, rows;
        QList<int> perRow;
    };
    const Case cases[] = {
        {5, 2, {3, 2}}, {5, 3, {2, 2, 1}}, {4, 2, {2, 2}}, {3, 0, {3}}, {2, 5, {2}}, {0, 2, {}},
    };
    const HotButtonSlots::RowRule rule{10, 20, 20};
    for (const Case& c : cases) {
        const QList<QRect> r = HotButtonSlots::Layout(c.count, c.rows, 301, rule);
        ASSERT_EQ(r.size(), c.count);
        int k = 0;
        for (int row = 0; row < c.perRow.size(); ++row) {
            for (int i = 0; i < c.perRow[row]; ++i, ++k) {
                EXPECT_EQ(r[k].top(), 10 + 20 * row) << c.count << "/" << c.rows;
                EXPECT_EQ(r[k].height(), 20);
            }
            // The last of the row reaches the bar's width plus the left margin.
            EXPECT_EQ(r[k - 1].right() + 1, 301 + 2) << c.count << "/" << c.rows;
        }
    }
    const QList<QRect> three = HotButtonSlots::Layout(3, 1, 301, rule);
    EXPECT_EQ(three[0].left(), 3);
    EXPECT_EQ(three[1].left(), 3 + 100);
    EXPECT_EQ(three[0].width(), 99); // a pixel between buttons
    EXPECT_EQ(three[2].width(), 99 + 1);
    // From the bar's left edge: seven on a row of 100 start every 14, the last 2 wider.
    const QList<QRect> seven = HotButtonSlots::Layout(7, 1, 100, {1, 12, 13, 0});
    ASSERT_EQ(seven.size(), 7);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(seven[i].left(), 14 * i);
        EXPECT_EQ(seven[i].width(), i < 6 ? 13 : 15);
    }
}

} // namespace
