// The shared drawing objects (brushes, pens, pictures, the label font) and the coloured button frame.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "app/shell/AppWindowHost.h"
#include "app/shell/DrawingResources.h"
#include "common/AppTestUtil.h"
#include "core/global/Global.h"
#include "platform/ResourceIds.h"
#include "platformgui/SystemColors.h"

namespace {

// Checks the shared drawing objects by reading Qt properties back and the button frame by reading
// painted pixels. Colours are written as COLORREF, which keeps red in the lowest byte, so this
// helper turns each one into a QColor before it is compared. Most tests build their own
// CDrawingResources after loading a test language; one goes through the application host and the
// global accessor instead. The accessor is expected to give null before a host has made its set
// and again after the host is gone, so a host left alive elsewhere would break that test.
QColor Colour(COLORREF c)
{
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

TEST(DrawingResources, BrushesPensAndFont)
{
    ASSERT_TRUE(LoadTestLanguage());
    // The three bytes are equal (0x2D is 45), so the accent brush must come out as RGB(45, 45, 45)
    // whichever end red is read from.
    CDrawingResources drawing(0x2D2D2D);
    COLORREF window = 0, highlight = 0;
    // The palette lookup fills its second argument and reports success. The assertion stops the
    // test before a failed lookup's 0 could be used as the expected colour.
    ASSERT_TRUE(OrvixPaletteSystemColor(5, window));
    ASSERT_TRUE(OrvixPaletteSystemColor(13, highlight));
    const struct {
        CDrawingResources::Brush brush;
        COLORREF colour;
    } brushes[] = {
        {CDrawingResources::AccentBrush, RGB(45, 45, 45)},   {CDrawingResources::WindowBrush, window},
        {CDrawingResources::HighlightBrush, highlight},       {CDrawingResources::GreenBrush, RGB(0, 255, 0)},
        {CDrawingResources::RedBrush, RGB(255, 0, 0)},        {CDrawingResources::YellowBrush, RGB(255, 255, 0)},
        {CDrawingResources::BlackBrush, RGB(0, 0, 0)},        {CDrawingResources::BlueBrush, RGB(0, 0, 255)},
        {CDrawingResources::NavyBrush, RGB(0, 0, 128)},       {CDrawingResources::PurpleBrush, RGB(192, 0, 192)},
        {CDrawingResources::WhiteBrush, RGB(255, 255, 255)},
    };
    for (const auto& b : brushes) {
        EXPECT_EQ(drawing.GetBrush(b.brush).color(), Colour(b.colour)) << b.brush;
        EXPECT_EQ(drawing.GetBrush(b.brush).style(), Qt::SolidPattern) << b.brush;
    }
    const struct {
        CDrawingResources::Pen pen;
        QColor colour;
    } pens[] = {{CDrawingResources::BlackPen, Qt::black},
                {CDrawingResources::WhitePen, Qt::white},
                {CDrawingResources::RedPen, Qt::red}};
    for (const auto& p : pens) {
        EXPECT_EQ(drawing.GetPen(p.pen).color(), p.colour);
        EXPECT_EQ(drawing.GetPen(p.pen).width(), 1);
        EXPECT_EQ(drawing.GetPen(p.pen).style(), Qt::SolidLine);
    }
    const QFont& font = drawing.GetLabelFont();
    // QFont::family() gives the requested name, not the font Qt finally picks, so this holds on a
    // machine without that font.
    EXPECT_EQ(font.family(), QStringLiteral("Microsoft Sans Serif"));
    // QFont reports -1 here when its size was set in points, so this also pins that the size is
    // set in pixels.
    EXPECT_EQ(font.pixelSize(), 11);
    EXPECT_EQ(font.weight(), QFont::Normal);
    EXPECT_FALSE(font.italic());
}

TEST(DrawingResources, PicturesOfTheLibrary)
{
    for (bool chinese : {false, true}) {
        ASSERT_TRUE(LoadTestLanguage(chinese));
        CDrawingResources drawing(0);
        // Ours, in both languages; the lights are the library's bitmaps; 580 is not in the library.
        for (quint32 id : {IDI_BUY_GLYPH, IDI_SELL_GLYPH, IDI_CANCEL_GLYPH, IDI_MAIL_OFF, IDI_MAIL_ON, IDI_PANE_SHOWN,
                           IDI_PANE_HIDDEN, IDB_LED_GREEN, IDB_LED_RED, IDB_LED_YELLOW})
            EXPECT_FALSE(drawing.GetIcon(id).isNull()) << id << " " << chinese;
        for (quint32 id : {IDI_CHART_ALERT_UP, IDI_CHART_ALERT_DOWN})
            EXPECT_EQ(drawing.GetIcon(id).size(), QSize(32, 32)) << id;
        EXPECT_TRUE(drawing.GetIcon(580).isNull());
        EXPECT_TRUE(drawing.GetBitmap(420).isNull());
    }
    // The loop leaves its second language loaded, so the language is loaded afresh before the id
    // lists are read.
    ASSERT_TRUE(LoadTestLanguage());
    EXPECT_TRUE(CDrawingResources::BitmapIds(true).contains(425));
    EXPECT_FALSE(CDrawingResources::BitmapIds(true).contains(427));
    EXPECT_TRUE(CDrawingResources::BitmapIds(false).contains(427));
    // A count of exactly 1 catches a duplicate entry as well as a missing one.
    EXPECT_EQ(CDrawingResources::BitmapIds(false).count(264), 1);
}

TEST(DrawingResources, TheHostKeepsOneSetWhileItLives)
{
    ASSERT_TRUE(LoadTestLanguage());
    EXPECT_EQ(DrawingResources(), nullptr);
    {
        CAppWindowHost host;
        host.CreateDrawingResources();
        CDrawingResources* first = DrawingResources();
        ASSERT_NE(first, nullptr);
        // A second call must keep the first set: code that already holds the pointer would
        // otherwise be left with a stale one.
        host.CreateDrawingResources();
        EXPECT_EQ(DrawingResources(), first);
        EXPECT_EQ(first->GetBrush(CDrawingResources::AccentBrush).color(), Colour(Global().m_accentColor));
    }
    EXPECT_EQ(DrawingResources(), nullptr);
}

TEST(DrawingResources, ColourFrames)
{
    // COLORREF literals read as blue, green, red: 0xC67200 is red 0, green 114, blue 198. In the
    // first three cases r, g and b (1, 2, 3) leave no trace in the frame; in the last they give
    // the bottom and right edges.
    const struct {
        COLORREF fill;
        int r, g, b;
        COLORREF topLeft, bottomRight;
    } cases[] = {
        {0xC67200, 1, 2, 3, 0xF79000, 0xF79000},
        {0x0000FF, 1, 2, 3, 0x4848FF, 0x4848FF}, // red 255: frame red 255, green 72, blue 72
        {0x00C0C0, 1, 2, 3, 0x00FFFF, 0x00FFFF}, // red and green 192: frame yellow
        {RGB(10, 20, 30), 90, 80, 70, 0x00FFFF, RGB(90, 80, 70)},
    };
    for (const auto& c : cases) {
        QImage image(12, 8, QImage::Format_RGB32);
        image.fill(Qt::black);
        {
            QPainter painter(&image);
            // On the 12 by 8 image this rectangle covers x 1 to 10 and y 1 to 6, which leaves a
            // black border of one pixel to show any overdraw.
            DrawColourFrame(painter, QRect(1, 1, 10, 6), c.fill, c.r, c.g, c.b);
        }
        EXPECT_EQ(image.pixelColor(5, 3), Colour(c.fill)) << c.fill;          // inside
        EXPECT_EQ(image.pixelColor(1, 1), Colour(c.topLeft)) << c.fill;       // top-left corner
        EXPECT_EQ(image.pixelColor(5, 1), Colour(c.topLeft)) << c.fill;       // top edge
        EXPECT_EQ(image.pixelColor(1, 4), Colour(c.topLeft)) << c.fill;       // left edge
        // This corner belongs to the right edge, not the top one. The last case proves it, as its
        // two edge colours differ.
        EXPECT_EQ(image.pixelColor(10, 1), Colour(c.bottomRight)) << c.fill;  // top-right corner
        EXPECT_EQ(image.pixelColor(10, 3), Colour(c.bottomRight)) << c.fill;  // right edge
        EXPECT_EQ(image.pixelColor(5, 6), Colour(c.bottomRight)) << c.fill;   // bottom edge
        EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::black)) << c.fill;       // nothing outside
        EXPECT_EQ(image.pixelColor(11, 7), QColor(Qt::black)) << c.fill;
    }
}

TEST(DrawingResources, FontsFromDescriptions)
{
    LOGFONTW font;
    font.lfHeight = 16; // a cell height is taken as the pixel size as well
    font.lfWeight = FW_BOLD;
    font.lfItalic = 1;
    font.lfUnderline = 1;
    const char16_t face[] = u"Arial";
    // The range includes the terminating zero, so the face name ends after its five letters.
    std::copy(std::begin(face), std::end(face), font.lfFaceName);
    const QFont q = FontFromLogFont(font);
    EXPECT_EQ(q.family(), QStringLiteral("Arial"));
    EXPECT_EQ(q.pixelSize(), 16);
    EXPECT_EQ(q.weight(), QFont::Bold);
    EXPECT_TRUE(q.italic());
    EXPECT_TRUE(q.underline());
    EXPECT_FALSE(q.strikeOut());
}

} // namespace
