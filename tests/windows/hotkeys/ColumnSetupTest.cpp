// The column descriptors' one setup: widths from shares, fixed widths and headings; a report
// list's headings in both languages, alignments, widths and order.
#include <QFontMetrics>
#include <gtest/gtest.h>

#include <vector>

#include "common/AppTestUtil.h"
#include "common/CaseNames.h"
#include "platformgui/ColumnDefs.h"
#include "platformgui/HeaderCtrl.h"
#include "platformgui/ListCtrl.h"
#include "windows/hotkeys/HotkeysIds.h"

using namespace HotkeysIds;

namespace {

// One layout and the widths it must give. The columns' third and fourth numbers are the share and
// the addition; a column with share 0 has the fourth as its fixed width. The flag after the
// alignment marks the column that takes the remainder.
struct WidthCase {
    const char* name;
    std::vector<CColumnDef> columns;
    CColumnLayout layout;
    int client;
    std::vector<int> widths;
};

TEST(ColumnSetup, WidthsFromSharesAndFixedWidths)
{
    // Each share is cut from whole units, so the division's remainder goes to the flagged column.
    // In the third case 205 - 30 leaves 175, and 175 / 8 gives units of 21 with 7 over: 2 * 21 =
    // 42, 21 + 4 = 25 and 5 * 21 - 4 + 7 = 108, which together with the 30 fill the 205 again.
    const WidthCase cases[] = {
        {"halves, the second takes the remainder",
         {{0, 0, 1}, {1, 0, 1, 0, LVCFMT_LEFT, true}}, {.divisions = 2}, 101, {50, 51}},
        {"thirds with additions",
         {{0, 0, 1, 6}, {1, 0, 2, -3}}, {.divisions = 3}, 90, {36, 57}},
        {"a fixed column is taken off before cutting",
         {{0, 0, 0, 30}, {1, 0, 2}, {2, 0, 1, 4}, {3, 0, 5, -4, LVCFMT_LEFT, true}}, {.divisions = 8}, 205,
         {30, 42, 25, 108}},
        {"no column narrower than the minimum", {{0, 0, 1, -10}, {1, 0, 1, 0}}, {.divisions = 6, .minWidth = 8}, 30,
         {8, 8}},
        {"a width too small to cut gives the additions alone", {{0, 0, 1, 6}}, {.divisions = 6}, -40, {6}},
    };
    for (const WidthCase& c : cases)
        EXPECT_EQ(ColumnSetup::Widths(c.columns, c.layout, c.client), c.widths) << c.name;
}

TEST(ColumnSetup, AHeadingWidensItsFixedColumn)
{
    ASSERT_TRUE(LoadTestLanguage(false));
    const QFontMetrics metrics{QFont()};
    const std::vector<CColumnDef> columns = {{0, 0, 0, 20, LVCFMT_LEFT, false, "A much longer heading"},
                                             {1, 0, 0, 60, LVCFMT_LEFT, false, "X"}};
    // The client width is 0 because neither column has a share. The first heading needs more than
    // its 20 pixels, so its text width plus the margin of 12 wins; "X" leaves its 60 alone.
    const std::vector<int> widths = ColumnSetup::Widths(columns, {.captionMargin = 12}, 0, &metrics);
    EXPECT_EQ(widths[0], metrics.horizontalAdvance(QStringLiteral("A much longer heading")) + 12);
    EXPECT_EQ(widths[1], 60);
}

class ColumnSetupLanguages : public testing::TestWithParam<bool> {
protected:
    // The language is shared by the whole process, so English is put back even when an assertion
    // has ended the test early.
    void TearDown() override { LoadTestLanguage(false); }
};

TEST_P(ColumnSetupLanguages, AListTakesHeadingsAlignmentsAndWidthsInOrder)
{
    ASSERT_TRUE(LoadTestLanguage(GetParam()));
    CWnd parent;
    ASSERT_TRUE(parent.Create(QStringLiteral("parent"), WS_OVERLAPPEDWINDOW, QRect(0, 0, 400, 200), nullptr, 0));
    CListCtrl list;
    ASSERT_TRUE(list.Create({}, WS_CHILD | WS_VISIBLE, QRect(0, 0, 300, 150), &parent, 7));
    const CColumnDef columns[] = {{0, IdsHkColHotKey, 1, 0, LVCFMT_LEFT, true},
                                  {1, IdsHkColQty, 2, 0, LVCFMT_RIGHT},
                                  {2, 0, 0, 30, LVCFMT_CENTER, false, "#"}};
    ColumnSetup::SetUp(list, columns, {.divisions = 3});

    struct Expected {
        const char* english;
        const char* chinese;
        int format;
    };
    const Expected expected[] = {{"Hot Key", "热键", HDF_LEFT}, {"Qty", "数量", HDF_RIGHT}, {"#", "#", HDF_CENTER}};
    CHeaderCtrl* header = list.GetHeaderCtrl();
    ASSERT_TRUE(header);
    ASSERT_EQ(list.GetColumnCount(), 3);
    // The "#" column's fixed 30 comes off first. Of the rest, column 0 gets one third plus the
    // remainder of the division, and column 1 two whole thirds.
    const int shared = ColumnSetup::ListClientWidth(list) - 30;
    const int widths[] = {shared / 3 + shared % 3, 2 * (shared / 3), 30};
    for (int c = 0; c < 3; ++c) {
        const Expected& e = expected[c];
        EXPECT_EQ(header->GetItemText(c), QString::fromUtf8(GetParam() ? e.chinese : e.english)) << c;
        EXPECT_EQ(header->GetItemFormat(c) & HDF_JUSTIFYMASK, e.format) << c;
        EXPECT_EQ(list.GetColumnWidth(c), widths[c]) << c;
    }

    // A width spoiled by hand must come back from Size alone, without the columns being set up
    // again.
    list.SetColumnWidth(1, 5);
    ColumnSetup::Size(list, columns, {.divisions = 3});
    EXPECT_EQ(list.GetColumnWidth(1), widths[1]);
    parent.DestroyWindow();
}

INSTANTIATE_TEST_SUITE_P(Languages, ColumnSetupLanguages, testing::Bool(), LanguageCase);

} // namespace
