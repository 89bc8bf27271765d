// The log rows: insertion by sort order, the time sort with its tie rule, the time column and the
// clipboard text.
#include <gtest/gtest.h>
#include <vector>

#include "windows/charts/LogRows.h"

namespace {

// Sets just the fields that sorting and copying look at; the rest keep their defaults. The time
// may be the full 14 digits or the six of the time of day.
CLogItem Item(const char* time, int recordId, const QString& text = QStringLiteral("x"))
{
    CLogItem item;
    item.m_Time = QString::fromLatin1(time);
    item.m_RecordId = recordId;
    item.m_LogMsg = text;
    return item;
}

// Reads the record ids from top to bottom, so that a test can compare a whole order of rows at
// once.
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
        // Filled at the end, the rows stand as 3, 1, 2, 4, which is neither of the expected
        // orders, so Sort has to move them. Rows 2 and 3 share a time, and their tie follows the
        // direction too: 3 before 2 when newest first, 2 before 3 otherwise.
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
    // Add returns the index the row landed on. Newest first is the default, so both rows go in at
    // 0 and the second pushes the first down.
    EXPECT_EQ(rows.Add(Item("20261219100000", 1)), 0);
    EXPECT_EQ(rows.Add(Item("20261219100001", 2)), 0);
    EXPECT_EQ(Ids(rows), (QList<int>{2, 1}));
    rows.SetNewestFirst(false);
    // After the switch the row goes behind the two already there, so its index is 2.
    EXPECT_EQ(rows.Add(Item("20261219100002", 3)), 2);
}

TEST(LogRows, MessageCutTo255)
{
    CLogRows rows;
    rows.Add(Item("20261219100000", 1, QString(300, u'a')));
    // The cut is made on the way in: of 300 characters the stored row holds 255.
    EXPECT_EQ(rows.At(0).m_LogMsg.size(), 255);
}

TEST(LogRows, TimeText)
{
    // Just the part after the date is fixed here, so the form of the date may change. A six-digit
    // time has no date and so no space in front.
    EXPECT_TRUE(CLogRows::TimeText(QStringLiteral("20261219093005")).endsWith(QStringLiteral(" 09:30:05")));
    EXPECT_EQ(CLogRows::TimeText(QStringLiteral("093005")), QStringLiteral("09:30:05"));
    EXPECT_EQ(CLogRows::TimeText(QString()), QString());
}

TEST(LogRows, CopyTextOfTheRowsGiven)
{
    CLogRows rows;
    rows.SetNewestFirst(false);
    rows.Add(Item("093005", 1, QStringLiteral("Open")));
    CLogItem filled = Item("20261219093010", 2, QStringLiteral("Filled"));
    filled.m_OriginPid = QStringLiteral("TRADER1");
    filled.m_OriginHostName = QStringLiteral("desk7");
    filled.m_OriginIp = QStringLiteral("10.0.0.7");
    rows.Add(filled);
    struct Case {
        std::vector<int> rows;
        bool withDate;
        bool origin;
        QString expected;
    };
    // Taken from TimeText itself, so the expected copy text holds for any date form without a
    // space in it.
    const QString date = CLogRows::TimeText(QStringLiteral("20261219093010")).section(u' ', 0, 0);
    // Every column ends in a tab, the last one too, while the line break stands between rows and
    // not after the last. The origin adds three columns, and empty ones keep their tabs: "Open" is
    // then followed by four.
    for (const Case& c :
         {Case{{0, 1}, false, false, QStringLiteral("09:30:05\tOpen\t\r\n09:30:10\tFilled\t")},
          Case{{1}, false, false, QStringLiteral("09:30:10\tFilled\t")}, Case{{}, false, false, QString()},
          Case{{1}, true, false, date + QStringLiteral(" 09:30:10\tFilled\t")},
          Case{{1}, false, true, QStringLiteral("09:30:10\tFilled\tTRADER1\tdesk7\t10.0.0.7\t")},
          Case{{0}, false, true, QStringLiteral("09:30:05\tOpen\t\t\t\t")}})
        EXPECT_EQ(rows.CopyText(c.rows, c.withDate, c.origin), c.expected) << c.expected.toStdString();
}

TEST(LogRows, RowColours)
{
    struct Case {
        char type, subType, side;
        int flags;
        CLogRows::Colour colour;
    };
    // The side counts just for type T with subtype N: B and M are buys, S and P sells, E and T
    // shorts. The lowest flag bit wins over type and side, so flags 1 and 3 give the flagged
    // colour and flags 2 does not.
    for (const Case& c :
         {Case{'T', 'N', 'B', 0, CLogRows::ColourBuy}, Case{'T', 'N', 'M', 0, CLogRows::ColourBuy},
          Case{'T', 'N', 'S', 0, CLogRows::ColourSell}, Case{'T', 'N', 'P', 0, CLogRows::ColourSell},
          Case{'T', 'N', 'E', 0, CLogRows::ColourShort}, Case{'T', 'N', 'T', 0, CLogRows::ColourShort},
          Case{'T', 'N', 'X', 0, CLogRows::ColourText}, Case{'T', 'X', 'B', 0, CLogRows::ColourText},
          Case{'B', 0, 'B', 0, CLogRows::ColourBasket}, Case{'B', 0, 'B', 1, CLogRows::ColourFlagged},
          Case{'T', 'N', 'B', 3, CLogRows::ColourFlagged}, Case{'O', 0, 'B', 2, CLogRows::ColourText}}) {
        CLogItem item;
        item.m_Type = c.type;
        item.m_SubType = c.subType;
        item.m_Side = c.side;
        item.m_Flags = c.flags;
        EXPECT_EQ(CLogRows::RowColour(item), c.colour) << c.type << c.subType << c.side << c.flags;
    }
}

TEST(LogRows, LiveRowGoesToTopEvenAfterBulkRowsAtTheEnd)
{
    CLogRows rows;
    // The second argument puts a row at the end although newest first is on.
    rows.Add(Item("093005", 1), true);
    rows.Add(Item("093006", 2), true);
    EXPECT_EQ(Ids(rows), (QList<int>{1, 2}));
    // Adding at the end did not change the direction: a plain Add still goes to index 0.
    EXPECT_EQ(rows.Add(Item("093007", 3)), 0);
    EXPECT_EQ(Ids(rows), (QList<int>{3, 1, 2}));
}

} // namespace
