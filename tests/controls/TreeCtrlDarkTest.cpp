// The program's tree control: its own dark expand buttons (filled corner triangle when
// expanded, outlined triangle when collapsed, nothing for an item without children) and the
// keys of the tree (arrows move and open, + and - expand and collapse).
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "common/WidgetKeys.h"
#include "controls/JuxTreeCtrl.h"
#include "controls/JuxTreeView.h"
#include "platformgui/FrameWnd.h"
#include "controls/TreePropSheet.h"

namespace {
// Each fixture test gets a real parent window with a 220 by 200 tree in it, painted with a dark
// palette. Orders starts open, Quotes closed with one child and General without children, so one
// tree holds the three button states. The painting tests grab the widget to an image and count
// glyph-coloured pixels left of a row's text; the key test sends keys and reads back selection and
// expansion. Two tests do without the fixture: one draws the glyph on a bare image, the other
// builds a tree view in its own frame.
class TreeCtrlDarkTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs on a half-built
        // tree.
        ASSERT_TRUE(parent.Create(QString(), WS_OVERLAPPEDWINDOW, QRect(0, 0, 220, 200), nullptr, 0));
        ASSERT_TRUE(tree.Create(QString(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | TVS_HASBUTTONS | TVS_LINESATROOT,
                                QRect(0, 0, 220, 200), &parent, 9));
        QPalette pal = tree.GetWidget()->palette();
        pal.setColor(QPalette::Base, QColor(24, 24, 24));
        pal.setColor(QPalette::Text, QColor(230, 230, 230));
        tree.GetWidget()->setPalette(pal);
        orders = tree.InsertItem(QStringLiteral("Orders"));
        defaults = tree.InsertItem(QStringLiteral("Defaults"), orders);
        hotKeys = tree.InsertItem(QStringLiteral("Hot Keys"), orders);
        quotes = tree.InsertItem(QStringLiteral("Quotes"));
        tree.InsertItem(QStringLiteral("Level I"), quotes);
        general = tree.InsertItem(QStringLiteral("General"));
        tree.Expand(orders, TVE_EXPAND);
        parent.ShowWindow(SW_SHOW);
        tree.SetFocus();
    }
    void TearDown() override { parent.DestroyWindow(); }
    void Key(int key) { KeyOnWidget(tree.GetTreeWidget(), key, Qt::NoModifier); }
    // The glyph-coloured pixels in the branch column of an item's row.
    int GlyphPixels(const QImage& shot, HTREEITEM item)
    {
        QTreeWidget* w = tree.GetTreeWidget();
        // visualItemRect answers in viewport coordinates, while the grab also holds the widget's
        // frame, so the row is moved by the viewport's offset. The rectangle starts after the
        // indentation, which leaves the branch column at x < row.left().
        QRect row = w->visualItemRect(item);
        row.translate(w->viewport()->pos());
        int count = 0;
        // QRect::bottom() is the last row inside the rectangle, hence <=.
        for (int y = row.top(); y <= row.bottom(); ++y)
            for (int x = 0; x < row.left(); ++x)
                if (shot.pixelColor(x, y) == CJuxTreeCtrl::GlyphColour) ++count;
        return count;
    }

    // Declared before the tree, so the child object is destructed first.
    CWnd parent;
    CJuxTreeCtrl tree;
    HTREEITEM orders = nullptr, defaults = nullptr, hotKeys = nullptr, quotes = nullptr, general = nullptr;
};

TEST_F(TreeCtrlDarkTest, ButtonsShowTheStateAndLeavesHaveNone)
{
    const QImage shot = tree.GetWidget()->grab().toImage();
    const int expanded = GlyphPixels(shot, orders);
    const int collapsed = GlyphPixels(shot, quotes);
    EXPECT_GT(expanded, 0);
    EXPECT_GT(collapsed, 0);
    EXPECT_NE(expanded, collapsed); // filled triangle against the outline
    // The two leaves lie at different depths: General at the top level, Defaults under Orders.
    EXPECT_EQ(GlyphPixels(shot, general), 0);
    EXPECT_EQ(GlyphPixels(shot, defaults), 0);
}

TEST(TreeExpandGlyphTest, FilledCornerTriangleAndOutlinedArrow)
{
    QImage img(20, 20, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        // The block ends the painter before the pixels are read and the image is filled again.
        QPainter p(&img);
        DrawTreeExpandGlyph(p, QRect(0, 0, 20, 20), true);
    }
    // Centre (10, 10): the bottom row runs from cx - 3 to cx + 2, the top row is one pixel.
    EXPECT_EQ(img.pixelColor(7, 13), CJuxTreeCtrl::GlyphColour);
    EXPECT_EQ(img.pixelColor(12, 13), CJuxTreeCtrl::GlyphColour);
    EXPECT_EQ(img.pixelColor(13, 13), CJuxTreeCtrl::ButtonBackground);
    // (cx + 2, cy - 2) is the lone top pixel. With six pixels in row 13, the right angle lies at
    // the bottom right, (12, 13).
    EXPECT_EQ(img.pixelColor(12, 8), CJuxTreeCtrl::GlyphColour);
    EXPECT_EQ(img.pixelColor(11, 8), CJuxTreeCtrl::ButtonBackground);
    EXPECT_EQ(img.pixelColor(0, 0), CJuxTreeCtrl::ButtonBackground);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        DrawTreeExpandGlyph(p, QRect(0, 0, 20, 20), false);
    }
    // These three points are the corners of an arrow pointing right: four pixels across and four
    // down to the tip, then back by the same amount.
    EXPECT_EQ(img.pixelColor(8, 5), CJuxTreeCtrl::GlyphColour);       // (cx - 2, cy - 5)
    EXPECT_EQ(img.pixelColor(12, 9), CJuxTreeCtrl::GlyphColour);      // (cx + 2, cy - 1)
    EXPECT_EQ(img.pixelColor(8, 13), CJuxTreeCtrl::GlyphColour);      // (cx - 2, cy + 3)
    EXPECT_EQ(img.pixelColor(10, 9), CJuxTreeCtrl::ButtonBackground); // hollow
}

TEST_F(TreeCtrlDarkTest, ArrowsMoveAndPlusMinusOpenAndClose)
{
    tree.SelectItem(orders);
    Key(Qt::Key_Down);
    EXPECT_EQ(tree.GetSelectedItem(), defaults);
    Key(Qt::Key_Down);
    EXPECT_EQ(tree.GetSelectedItem(), hotKeys);
    Key(Qt::Key_Down);
    EXPECT_EQ(tree.GetSelectedItem(), quotes);
    Key(Qt::Key_Plus);
    EXPECT_TRUE(tree.IsExpanded(quotes));
    Key(Qt::Key_Minus);
    EXPECT_FALSE(tree.IsExpanded(quotes));
    Key(Qt::Key_Right);
    EXPECT_TRUE(tree.IsExpanded(quotes));
    Key(Qt::Key_Left);
    EXPECT_FALSE(tree.IsExpanded(quotes));
    // Quotes is closed and Orders still open, so the row above is the last child of Orders.
    Key(Qt::Key_Up);
    EXPECT_EQ(tree.GetSelectedItem(), hotKeys);
    Key(Qt::Key_Left); // on a child: to its parent
    EXPECT_EQ(tree.GetSelectedItem(), orders);
}

#if ORVIX_PICTURES
TEST_F(TreeCtrlDarkTest, GrabbedToPng)
{
    const QString dir = qEnvironmentVariable("ORVIX_SCREENSHOT_DIR");
    // The child gives General an expand button in the picture too.
    tree.InsertItem(QStringLiteral("报价"), general);
    tree.SelectItem(hotKeys);
    // Saving does not create folders, so the path is made first.
    QDir().mkpath(dir);
    EXPECT_TRUE(tree.GetWidget()->grab().save(dir + QStringLiteral("/TreeCtrl_dark.png")));
}
#endif

TEST(TreeViewDarkTest, TheViewPaintsTheSameButtons)
{
    auto* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(QStringLiteral("News"), WS_OVERLAPPEDWINDOW | WS_VISIBLE, QRect(0, 0, 240, 180)));
    auto* view = new CJuxTreeView;
    ASSERT_TRUE(view->Create(frame));
    EXPECT_TRUE(view->GetStyle() & WS_BORDER);
    QTreeWidget* tree = view->GetTreeWidget();
    ASSERT_NE(tree, nullptr);
    // The tree owns its top-level items and each item its children, so none is deleted here.
    // Headlines is never expanded and shows the closed button.
    auto* parent = new QTreeWidgetItem(tree, QStringList{QStringLiteral("Headlines")});
    new QTreeWidgetItem(parent, QStringList{QStringLiteral("Markets")});
    auto* leaf = new QTreeWidgetItem(tree, QStringList{QStringLiteral("Alerts")});
    const QImage shot = tree->grab().toImage();
    // The same count as GlyphPixels, with each matching pixel adding 1 through the bool.
    auto glyphs = [&](QTreeWidgetItem* item) {
        QRect row = tree->visualItemRect(item).translated(tree->viewport()->pos());
        int n = 0;
        for (int y = row.top(); y <= row.bottom(); ++y)
            for (int x = 0; x < row.left(); ++x)
                n += shot.pixelColor(x, y) == CJuxTreeCtrl::GlyphColour;
        return n;
    };
    EXPECT_GT(glyphs(parent), 0);
    EXPECT_EQ(glyphs(leaf), 0);
    frame->DestroyWindow();
}

} // namespace
