// The report list's scroll bars: with a column about as wide as the list and rows that fill it
// about to the bottom, each bar may take the room the other needs. Whatever the widths, once the
// layout has settled the bars stay as they are (none comes and goes with every layout), and each
// shows exactly when its rows or columns do not fit the room the list leaves them.
#include <QApplication>
#include <QScrollBar>
#include <gtest/gtest.h>

#include "common/TestWait.h"
#include "platformgui/ListTestHost.h"

namespace {

// Counts the resizes of the widget it watches.
class ResizeCounter : public QObject {
public:
    int resizes = 0;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Resize) ++resizes;
        return QObject::eventFilter(o, e);
    }
};

void Settle()
{
    for (int i = 0; i < 6; ++i)
        QApplication::processEvents();
}

TEST(ListScrollBars, TheBarsSettleAndShowExactlyWhenTheirContentsDoNotFit)
{
    CListTestHost host;
    ASSERT_TRUE(host.Create({}, WS_OVERLAPPEDWINDOW, QRect(0, 0, 260, 200), nullptr, 0));
    CListCtrl list;
    ASSERT_TRUE(list.Create({}, WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL | LVS_NOCOLUMNHEADER,
                            QRect(0, 0, 160, 120), &host, 71));
    list.InsertColumn(0, QString(), LVCFMT_LEFT, 100);
    ASSERT_TRUE(ShowExposed(host));
    QAbstractScrollArea* area = ListArea(list);
    QScrollBar* vbar = area->verticalScrollBar();
    QScrollBar* hbar = area->horizontalScrollBar();
    const int sbw = vbar->sizeHint().width(), sbh = hbar->sizeHint().height();
    ASSERT_GT(sbw, 0);
    const QRect inside = area->contentsRect();
    const int rowHeight = list.GetRowHeight();
    // The rows that fill the list without a horizontal bar, and one more.
    const int fit = inside.height() / rowHeight;
    ResizeCounter counter;
    area->viewport()->installEventFilter(&counter);
    const auto check = [&](int rows, int width, const char* how) {
        Settle();
        counter.resizes = 0;
        Settle();
        const bool vShown = vbar->maximum() > vbar->minimum(), hShown = hbar->maximum() > hbar->minimum();
        const QSize room = area->viewport()->size();
        const std::string at = std::to_string(rows) + " rows, column " + std::to_string(width) + " " + how;
        EXPECT_EQ(counter.resizes, 0) << at;
        EXPECT_EQ(room.width(), inside.width() - (vShown ? sbw : 0)) << at;
        EXPECT_EQ(room.height(), inside.height() - (hShown ? sbh : 0)) << at;
        EXPECT_EQ(hShown, width > room.width()) << at;
        EXPECT_EQ(vShown, rows > std::max(1, room.height() / rowHeight)) << at;
    };
    const auto fill = [&](int rows) {
        while (list.GetItemCount() > rows)
            list.DeleteItem(list.GetItemCount() - 1);
        while (list.GetItemCount() < rows)
            list.InsertItem(list.GetItemCount(), QStringLiteral("XYZ 270115C%1").arg(100 + list.GetItemCount()));
    };
    // The widths at the edges: the room with and without a vertical bar, one less and one more.
    const int w = inside.width();
    const int edges[] = {w - sbw - 1, w - sbw, w - sbw + 1, w - 1, w, w + 1};
    // Every pair of those widths, with rows about as many as fit: from each first
    // width to each second, settled in between or not, the row count changed with it or not.
    for (int rows : {fit - 1, fit, fit + 1}) {
        for (int from : edges) {
            for (int to : edges) {
                for (int way = 0; way < 3; ++way) {
                    fill(way == 2 ? rows - 1 : rows);
                    list.SetColumnWidth(0, from);
                    if (way != 1) Settle();
                    if (way == 2) fill(rows);
                    list.SetColumnWidth(0, to);
                    check(rows, to, way == 0 ? "settled" : way == 1 ? "at once" : "a row more");
                }
            }
        }
    }
}

} // namespace
