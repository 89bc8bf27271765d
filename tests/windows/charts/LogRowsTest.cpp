// The log rows: insertion by sort order, the time sort with its tie rule, the time column and the
// clipboard text.
#include <gtest/gtest.h>

#include "windows/charts/LogRows.h"

namespace {

CLogItem Item(const char* time, int recordId, const QString& text = QStringLiteral("x"))
{
    CLogItem item;
    item.m_Time = QString::fromLatin1(time);
    item.m_RecordId = recordId;
    item.m_LogMsg = text;
    return item;
}

QList<int> Ids(const CLogRows& rows)
{
    QList<int> ids;
    for (int i = 0; i < rows.Count(); ++i)
        ids << rows.At(i).m_RecordId;
    return ids;
}

TEST(LogRows, SortByTimeThenRecordId)
{
    struct Case {
        bool newestFirst;
        QList<int> expected;
    };
    for (const Case& c : {Case{true, {4, 3, 2, 1}}, Case{false, {1, 2, 3, 4}}}) {
        CLogRows rows;
        rows.SetNewestFirst(false);
        rows.Add(Item("20261219100000", 3));
        rows.Add(Item("20261219090000", 1));
        rows.Add(Item("20261219100000", 2));
        rows.Add(Item("20261219110000", 4));
        rows.Sort(c.newestFirst);
        EXPECT_EQ(Ids(rows), c.expected) << c.newestFirst;
    }
}

TEST(LogRows, AddGoesToTopWhenNewestFirstElseToEnd)
{
    CLogRows rows;
    EXPECT_EQ(rows.Add(Item("20261219100000", 1)), 0);
    EXPECT_EQ(rows.Add(Item("20261219100001", 2)), 0);
    EXPECT_EQ(Ids(rows), (QList<int>{2, 1}));
    rows.SetNewestFirst(false);
    EXPECT_EQ(rows.Add(Item("20261219100002", 3)), 2);
}

TEST(LogRows, MessageCutTo255)
{
    CLogRows rows;
    rows.Add(Item("20261219100000", 1, QString(300, u'a')));
    EXPECT_EQ(rows.At(0).m_LogMsg.size(), 255);
}

TEST(LogRows, TimeText)
{
    EXPECT_TRUE(CLogRows::TimeText(QStringLiteral("20261219093005")).endsWith(QStringLiteral(" 09:30:05")));
    EXPECT_EQ(CLogRows::TimeText(QStringLiteral("093005")), QStringLiteral("09:30:05"));
    EXPECT_EQ(CLogRows::TimeText(QString()), QString());
}

TEST(LogRows, CopyTextJoinsRowsByCrLf)
{
    CLogRows rows;
    rows.SetNewestFirst(false);
    rows.Add(Item("093005", 1, QStringLiteral("Open")));
    rows.Add(Item("093010", 2, QStringLiteral("Filled")));
    EXPECT_EQ(rows.CopyText({}), QStringLiteral("09:30:05\tOpen\t\r\n09:30:10\tFilled\t"));
    EXPECT_EQ(rows.CopyText({1}), QStringLiteral("09:30:10\tFilled\t"));
}

} // namespace
