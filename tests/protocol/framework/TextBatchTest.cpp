#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

#include "protocol/framework/TextBatch.h"

TEST(TextBatch, StringsShareOneBlockAndBehaveAsOwnStrings)
{
    const QByteArray frame = "ACCT1\x80SYMBOL~x";
    auto a = std::make_unique<QString>();
    QString b, c;
    {
        TextBatch batch;
        batch.Add(a.get(), frame.constData(), 6);
        batch.Add(&b, frame.constData() + 6, 6);
        batch.Add(&c, frame.constData() + 13, 1);
        EXPECT_TRUE(a->isEmpty()); // nothing is set before the flush
    }
    EXPECT_EQ(*a, QString::fromUtf8("ACCT1\u20ac"));
    EXPECT_EQ(b, "SYMBOL");
    EXPECT_EQ(c, "x");
    // Each text ends with a zero unit, as every string does.
    EXPECT_EQ(a->utf16()[6], 0);
    EXPECT_EQ(b.utf16()[6], 0);

    // A copy outlives the original; changing one string leaves the others alone.
    const QString copy = *a;
    a.reset();
    EXPECT_EQ(copy, QString::fromUtf8("ACCT1\u20ac"));
    b.append("XYZ");
    EXPECT_EQ(b, "SYMBOLXYZ");
    EXPECT_EQ(c, "x");
    EXPECT_EQ(copy, QString::fromUtf8("ACCT1\u20ac"));
    c.clear();
    b += c;
    EXPECT_EQ(b, "SYMBOLXYZ");
}

TEST(TextBatch, ManyTextsAndRepeatedTargets)
{
    QByteArray frame;
    for (int i = 0; i < 300; ++i) frame += QByteArray::number(i) + "~";
    std::vector<QString> texts(300);
    QString twice;
    {
        TextBatch batch;
        const char* p = frame.constData();
        for (int i = 0; i < 300; ++i) {
            const int len = int(QByteArray::number(i).size());
            batch.Add(&texts[size_t(i)], p, len);
            p += len + 1;
        }
        batch.Add(&twice, "first", 5);
        batch.Add(&twice, "second", 6); // the later value wins, as with plain assignments
    }
    for (int i = 0; i < 300; ++i) EXPECT_EQ(texts[size_t(i)], QString::number(i));
    EXPECT_EQ(twice, "second");
}

TEST(TextBatch, FlushSetsTargetsBeforeTheBatchEnds)
{
    QString s;
    TextBatch batch;
    batch.Add(&s, "abc", 3);
    batch.Flush();
    EXPECT_EQ(s, "abc");
    batch.Flush(); // nothing more to set
    EXPECT_EQ(s, "abc");
}

#include "protocol/MsgTestUtil.h"
#include "protocol/orders/OrderMsgs.h"

// A decoded message frees its block of texts when it goes; a text copied out of it
// first keeps the block, and the message then leaves its strings to the usual release.
TEST(TextBatch, DecodedMessageReleasesItsTexts)
{
    COrderMsg order;
    order.m_Acct = "ACCT0001";
    order.m_Sym = "MSFT";
    order.m_Dest = "ARCA";
    order.m_Station = "TRADER7";
    for (bool keepOne : {false, true}) {
        QString kept;
        {
            auto decoded = MsgTest::RoundTrip(order);
            ASSERT_NE(decoded, nullptr);
            if (keepOne) kept = decoded->m_Station;
            decoded->m_Dest = "XNAS"; // one string of its own beside the block
        }
        if (keepOne) {
            EXPECT_EQ(kept, "TRADER7");
            kept.append("-2");
            EXPECT_EQ(kept, "TRADER7-2");
        }
    }
}

// Every text of the order set: the message lets go of the block wherever its holders lie among its
// members, and a text kept from any of them outlives it.
TEST(TextBatch, DecodedMessageWithEveryTextReleasesThemWhereverTheyLie)
{
    COrderMsg order;
    std::vector<const FieldEntry*> texts;
    for (const FieldEntry& d : COrderMsg::Table().Defs()) {
        if (d.kind != FieldKind::Text) continue;
        d.Ref<QString>(&order) = QStringLiteral("T%1").arg(d.tag);
        texts.push_back(&d);
    }
    ASSERT_GT(texts.size(), 8u);
    const size_t picks[] = {0, 1, 3, 4, 5, texts.size() / 2, texts.size() - 2, texts.size() - 1};
    for (size_t pick : picks) {
        QString kept;
        {
            auto decoded = MsgTest::RoundTrip(order);
            ASSERT_NE(decoded, nullptr);
            for (const FieldEntry* d : texts) EXPECT_EQ(d->Ref<QString>(decoded.get()), d->Ref<QString>(&order));
            kept = texts[pick]->Ref<QString>(decoded.get());
        }
        EXPECT_EQ(kept, QStringLiteral("T%1").arg(texts[pick]->tag)) << pick;
        kept.append('!');
        EXPECT_TRUE(kept.endsWith('!'));
    }
}
