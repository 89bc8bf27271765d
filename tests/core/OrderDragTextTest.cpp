// The desk order's drag text: what the desk writes reads back whole, and a reader stops where a
// formatted scan would, never reading past its bounds.
#include <gtest/gtest.h>

#include "core/trading/OrderDragText.h"

namespace {

// Build and Parse are checked as a pair here, and the exact text is checked as well, so a change
// made the same way in both would still fail on the layout.
TEST(OrderDragText, WhatTheDeskWritesReadsBackWhole)
{
    COrderDragText drag;
    drag.side = QStringLiteral("BUY");
    drag.symbol = QStringLiteral("XYZ 261218C00050000");
    // If the text were put together with chained QString::arg calls, a later value such as 500
    // would land in this %1, and the fields after it would shift.
    drag.price = QStringLiteral("1.25 %1"); // a field holding a place marker stays as it is
    drag.quantity = 500;
    drag.account = QStringLiteral("ACC1");
    drag.recordId = 4711;
    drag.flag = 1;
    drag.tif = QStringLiteral("DAY");
    drag.destination = QStringLiteral("<Use Global Default>");
    const QString text = drag.Build();
    EXPECT_EQ(text, "_JUX~BUY~XYZ 261218C00050000~1.25 %1~500~ACC1~4711~1~DAY~<Use Global Default>~");
    const auto back = COrderDragText::Parse(text);
    // Stops the test on an empty result, because the lines below dereference it.
    ASSERT_TRUE(back);
    EXPECT_EQ(back->side, drag.side);
    EXPECT_EQ(back->symbol, drag.symbol);
    EXPECT_EQ(back->price, drag.price);
    EXPECT_EQ(back->quantity, 500);
    EXPECT_EQ(back->account, drag.account);
    EXPECT_EQ(back->recordId, 4711);
    EXPECT_EQ(back->flag, 1);
    EXPECT_EQ(back->tif, drag.tif);
    EXPECT_EQ(back->destination, drag.destination);
}

TEST(OrderDragText, ReadingStopsAtTheFirstFieldItCannotReadAndBoundsHold)
{
    const QString field51(COrderDragText::MaxField, u'A');
    const QString field52(COrderDragText::MaxField + 1, u'A');
    struct Case {
        QString text;
        // Says whether Parse gives a result at all. A result may be partial: fields after the
        // stopping point keep 0 or an empty string.
        bool read;
        qint32 quantity, recordId;
        QString account, destination;
    };
    // A field counts only once its closing ~ is found: in "_JUX~a~b~c~3~ACC~77" the quantity 3 and
    // account ACC are read, but 77 has no ~ after it, so recordId stays 0. A bad number or empty
    // text ends reading and keeps what came before, while an overlong field or text refuses the
    // whole drop.
    const Case cases[] = {
        {QStringLiteral("JUX~a~b~c~1~ACC~7~0~d~e~"), false, 0, 0, {}, {}},              // no prefix
        {QStringLiteral("_JUX~"), true, 0, 0, {}, {}},                                  // nothing to read
        {QStringLiteral("_JUX~a~b~c~3~ACC~77"), true, 3, 0, QStringLiteral("ACC"), {}}, // unterminated
        {QStringLiteral("_JUX~a~b~c~one~ACC~77~0~d~e~"), true, 0, 0, {}, {}},           // a bad number
        {QStringLiteral("_JUX~a~~c~1~ACC~77~0~d~e~"), true, 0, 0, {}, {}},              // an empty text
        {QStringLiteral("_JUX~a~b~c~ 2 ~ACC~77~0~d~e~"), true, 2, 77, QStringLiteral("ACC"), QStringLiteral("e")},
        {QStringLiteral("_JUX~a~b~c~1~") + field51 + QStringLiteral("~8~0~d~e~"), true, 1, 8, field51,
         QStringLiteral("e")},
        {QStringLiteral("_JUX~a~b~c~1~") + field52 + QStringLiteral("~8~0~d~e~"), false, 0, 0, {}, {}},
        {QStringLiteral("_JUX~") + QString(COrderDragText::MaxText, u'~'), false, 0, 0, {}, {}}, // too long
    };
    for (const Case& c : cases) {
        const auto drop = COrderDragText::Parse(c.text);
        ASSERT_EQ(bool(drop), c.read) << qPrintable(c.text.left(60));
        if (!drop) continue;
        EXPECT_EQ(drop->quantity, c.quantity) << qPrintable(c.text.left(60));
        EXPECT_EQ(drop->recordId, c.recordId) << qPrintable(c.text.left(60));
        EXPECT_EQ(drop->account, c.account) << qPrintable(c.text.left(60));
        EXPECT_EQ(drop->destination, c.destination) << qPrintable(c.text.left(60));
    }
}

} // namespace
