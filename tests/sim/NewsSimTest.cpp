// orvix-sim's news lists and stories: today's headlines of a symbol newest first, at most 100 and
// at most the count asked, by service; a story with its headline first, in UTF-8 when asked.
#include <QDate>
#include <gtest/gtest.h>

#include "common/SimClient.h"
#include "platform/Cp1252.h"
#include "platform/WallClock.h"
#include "protocol/marketinfo/NewsMsgs.h"
#include "sim/FrameClient.h"

// Asks the simulator for headline lists and single stories over the fixture's connection and
// checks each reply against the request that caused it.
struct NewsSim : QuoteServerSim<0> {};

TEST_F(NewsSim, HeadlineListsTable)
{
    // A count of 0 leaves the cap of 100 in force, and 500 is cut down to it. Service and hot
    // narrow the list further, to 40 and 12.
    const struct {
        const char* key;
        const char* service;
        int count;
        int expected;
        bool hot = false;
    } cases[] = {{"IBM", "", 0, 100},   {"IBM", "", 500, 100}, {"IBM", "", 5, 5},
                 {"IBM", "DJN", 0, 40}, {"", "", 3, 3},        {"IBM", "", 0, 12, true}};
    for (const auto& c : cases) {
        CNewsHeadlineRqstMsg rqst;
        rqst.m_Object = QStringLiteral("-NEWS-");
        rqst.m_Key = QString::fromLatin1(c.key);
        rqst.m_Service = QString::fromLatin1(c.service);
        rqst.m_RqstRecordCnt = c.count;
        rqst.m_Hot = c.hot;
        ASSERT_TRUE(quotes.Send(rqst));
        auto reply = quotes.NextOf<CNewsHeadlineRplyMsg>(MsgTypes::NewsHeadlineRplyMsg);
        ASSERT_TRUE(reply) << c.key;
        EXPECT_EQ(reply->m_Key, rqst.m_Key);
        int n = 0;
        // This start value sorts after any real time stamp, so the first headline passes. The
        // comparison is strict, so two headlines may not share a time.
        QString previous = QStringLiteral("99999999999999");
        for (CNewsHeadlineItem* item = reply->GetFirstItem(); item; item = reply->GetNextItem(), ++n) {
            EXPECT_LT(item->m_Time, previous) << c.key; // newest first
            previous = item->m_Time;
            EXPECT_TRUE(item->m_Time.startsWith(WallClock::Today().toString(QStringLiteral("yyyyMMdd"))));
            // The row with an empty key asks for no particular symbol, so there is no key to hold
            // its headlines to.
            if (*c.key) {
                EXPECT_EQ(item->m_Key, QStringList{rqst.m_Key});
            }
            if (*c.service) {
                EXPECT_EQ(item->m_Service, rqst.m_Service);
            }
            if (c.hot) {
                EXPECT_TRUE(item->m_Hot);
            }
        }
        EXPECT_EQ(n, c.expected) << c.key << " " << c.service << " " << c.count;
    }
}

TEST_F(NewsSim, StoriesWithTheirHeadlineAndUtf8WhenAsked)
{
    for (const int flags : {0, 2}) {
        CNewsStoryRqstMsg rqst;
        rqst.m_Object = QStringLiteral("-NEWS-");
        rqst.m_Service = QStringLiteral("DJN");
        rqst.m_SeqNo = QStringLiteral("IBM-7");
        rqst.m_Flags = flags;
        ASSERT_TRUE(quotes.Send(rqst));
        auto story = quotes.NextOf<CNewsStoryRplyMsg>(MsgTypes::NewsStoryRplyMsg);
        ASSERT_TRUE(story);
        EXPECT_EQ(story->m_SeqNo, rqst.m_SeqNo);
        EXPECT_EQ(story->m_Flags, flags);
        // With flag 2 the story's UTF-8 bytes arrive as one Cp1252 character each: U+8D22 is the
        // bytes E8 B4 A2 and so three characters. Encoding back to Cp1252 restores the bytes,
        // which are then decoded as UTF-8.
        const QString text = flags == 2 ? QString::fromUtf8(Cp1252::Encode(story->m_Text)) : story->m_Text;
        EXPECT_EQ(text.left(story->m_HeadlineLen), QStringLiteral("IBM headline of the day 7"));
        // The Chinese text must appear with flag 2 and be absent without it, as Cp1252 has no such
        // characters.
        EXPECT_EQ(text.contains(QStringLiteral("\u8d22\u62a5")), flags == 2);
    }
}
