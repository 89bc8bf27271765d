// The dark owner-drawn push button: its face when the mouse is over it and when it leaves, its
// own face colour, disabled, clicked by keyboard, and its picture.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include "common/ColourContrast.h"
#include "common/PictureBuild.h"
#include "controls/JuxButton.h"

namespace {

// A COLORREF keeps red in its lowest byte, the reverse of the usual RRGGBB notation: 0x408000
// gives red 0, green 128 and blue 64.
QColor JuxTestColor(COLORREF c)
{
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

// Counts the clicks that reach the parent as commands, the way a dialog would receive them.
class CJuxTestParent : public CWnd {
public:
    int clicks = 0;

protected:
    bool OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // The low word holds the control's id and the high word the notification, so other
        // notifications and the plain button, 1002, are not counted. The message still goes on to
        // the base class.
        if (LOWORD(wParam) == 1001 && HIWORD(wParam) == BN_CLICKED) ++clicks;
        return CWnd::OnCommand(wParam, lParam);
    }
};

// Sets up a shown window with the button under test and a plain one beside it that serves as the
// reference for the style's own face.
class ButtonJuxTest : public ::testing::Test {
protected:
    CJuxTestParent parent;
    CJuxButton button;
    CButton plain;

    void SetUp() override
    {
        ASSERT_TRUE(parent.Create(QStringLiteral("buttons"), WS_OVERLAPPEDWINDOW, QRect(50, 50, 260, 120), nullptr, 0));
        ASSERT_TRUE(button.Create(QStringLiteral("&Send"), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                                  QRect(10, 10, 100, 30), &parent, 1001));
        ASSERT_TRUE(plain.Create(QStringLiteral("Plain"), WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, QRect(120, 10, 100, 30),
                                 &parent, 1002));
        parent.ShowWindow(SW_SHOW);
    }
    void TearDown() override { parent.DestroyWindow(); }

    // Sends the event straight to the widget, so the result does not depend on where the real
    // mouse pointer is. The event carries the position both in the button and on the screen.
    void MoveMouse(QPoint p)
    {
        QMouseEvent move(QEvent::MouseMove, p, button.GetWidget()->mapToGlobal(p), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(button.GetWidget(), &move);
    }
    QImage Picture() { return button.GetWidget()->grab().toImage(); }
};

TEST_F(ButtonJuxTest, UnderTheMouseItIsBlueWithALightBorderAndAWhiteCaption)
{
    EXPECT_FALSE(button.IsHot());
    MoveMouse(QPoint(50, 15));
    EXPECT_TRUE(button.IsHot());
    const QImage hot = Picture();
    // The point (8, 15) lies on the bare face: inside the border and left of the area from x = 20
    // in which the caption is looked for.
    EXPECT_EQ(hot.pixelColor(8, 15), JuxTestColor(CJuxButton::kHotFace));
    // Along the content's edge runs the light-blue border.
    int border = 0;
    // Row 15 is halfway down the button, so walking in from the left crosses the border once; a
    // count of 1 also shows that it is one pixel wide.
    for (int x = 0; x < 20; ++x) border += hot.pixelColor(x, 15) == JuxTestColor(CJuxButton::kHotBorder);
    EXPECT_EQ(border, 1);
    bool white = false;
    // Where the letters fall depends on the font, and smoothed edges are not pure white, so the
    // whole caption area is searched until one fully white pixel turns up.
    for (int x = 20; x < 80 && !white; ++x)
        for (int y = 5; y < 25 && !white; ++y) white = hot.pixelColor(x, y) == QColor(Qt::white);
    EXPECT_TRUE(white);
    // Leaving restores the face.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(button.GetWidget(), &leave);
    EXPECT_FALSE(button.IsHot());
    // Only the end of the hot colour is checked here; what the normal face looks like is compared
    // with the plain button in the next test.
    EXPECT_NE(Picture().pixelColor(8, 15), JuxTestColor(CJuxButton::kHotFace));
}

TEST_F(ButtonJuxTest, TheStyleFaceUnlessTheOwnerSetsAnotherColour)
{
    const QImage styled = Picture();
    const QImage reference = plain.GetWidget()->grab().toImage();
    // Compared with the plain button rather than a fixed colour, so the check holds under whatever
    // style is running.
    EXPECT_EQ(styled.pixelColor(8, 15), reference.pixelColor(8, 15));
    button.m_crFace = 0x408000;
    const QImage own = Picture();
    EXPECT_EQ(own.pixelColor(8, 15), JuxTestColor(0x408000));
    // Caption in the text colour.
    button.m_crText = 0x0000FF;
    // With red in the low byte, 0x0000FF is pure red, hence the search for (255, 0, 0).
    const QImage red = Picture();
    bool found = false;
    for (int x = 20; x < 80 && !found; ++x)
        for (int y = 5; y < 25 && !found; ++y) found = red.pixelColor(x, y) == QColor(255, 0, 0);
    EXPECT_TRUE(found);
}

TEST_F(ButtonJuxTest, DisabledItIsDrawnInTheDisabledState)
{
    // The first picture is taken while disabled and the second after enabling again. Whole images
    // are compared, so the test asks only for a visible difference and not for particular colours.
    button.EnableWindow(false);
    const QImage disabled = Picture();
    button.EnableWindow(true);
    EXPECT_NE(disabled, Picture());
}

// In the dark look and in the unskinned build on the platform's palette, a new button's caption reads on
// its face while it is enabled and is the palette's greyed text while it is disabled, also with an
// owner's colour.
TEST(ButtonJuxCaption, ReadsWhileEnabledAndIsGreyedWhileDisabled)
{
    for (const bool unskinned : {false, true}) {
        // Made before the windows so that they are created under its look, and destroyed after
        // them at the end of each round.
        PictureBuild build(unskinned);
        CJuxTestParent parent;
        ASSERT_TRUE(parent.Create(QStringLiteral("buttons"), WS_OVERLAPPEDWINDOW, QRect(50, 50, 260, 120), nullptr, 0));
        CJuxButton button, owned;
        ASSERT_TRUE(button.Create(QStringLiteral("&Clear"), WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
                                  QRect(10, 10, 100, 30), &parent, 1001));
        ASSERT_TRUE(owned.Create(QStringLiteral("&Send"), WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
                                 QRect(120, 10, 100, 30), &parent, 1002));
        // Only this button has an owner's colour; it is there to show that the greyed text wins
        // over it when disabled.
        owned.m_crText = 0x0000FF;
        parent.ShowWindow(SW_SHOW);
        const QColor face = button.GetWidget()->palette().color(QPalette::Button);
        const QColor greyed = button.GetWidget()->palette().color(QPalette::Disabled, QPalette::ButtonText);
        // Cuts four pixels off each side so that the border is not taken for text. The image is
        // grabbed anew at each call and so follows the button's present state.
        const auto caption = [&](CJuxButton& b) {
            const QImage image = b.GetWidget()->grab().toImage();
            return DrawnTextColour(image, face, image.rect().adjusted(4, 4, -4, -4));
        };
        const char* variant = unskinned ? "unskinned" : "standard";
        // 4.5 to 1 is the contrast that the WCAG guidelines ask for normal text at level AA.
        EXPECT_GE(ContrastRatio(caption(button), face), 4.5) << variant << ": " << caption(button).name().toStdString();
        for (CJuxButton* b : {&button, &owned}) {
            b->EnableWindow(false);
            EXPECT_EQ(caption(*b), greyed) << variant << ": " << caption(*b).name().toStdString();
        }
        parent.DestroyWindow();
    }
}

TEST_F(ButtonJuxTest, FocusedItShowsTheFocusAndSpaceClicksIt)
{
    const QImage unfocused = Picture();
    // Qt gives the keyboard focus only to a widget in the active window; without this line the
    // HasFocus check would fail.
    QApplication::setActiveWindow(parent.GetWidget());
    button.SetFocus();
    ASSERT_TRUE(button.HasFocus());
    EXPECT_NE(Picture(), unfocused);
    // A push button clicks when the space bar is released after being pressed on it, so both
    // events are needed for the one click.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QApplication::sendEvent(button.GetWidget(), &press);
    QApplication::sendEvent(button.GetWidget(), &release);
    EXPECT_EQ(parent.clicks, 1);
}

#if ORVIX_PICTURES
TEST_F(ButtonJuxTest, GrabbedToPng)
{
    const QString dir = qEnvironmentVariable("ORVIX_SCREENSHOT_DIR");
    QDir().mkpath(dir);
    // Two more buttons join those of the fixture, so one picture shows a Chinese caption, an
    // owner's face colour and the plain button side by side.
    CJuxButton chinese, coloured;
    chinese.Create(QStringLiteral("发送"), WS_CHILD | WS_VISIBLE, QRect(10, 50, 100, 30), &parent, 1003);
    coloured.Create(QStringLiteral("Cancel"), WS_CHILD | WS_VISIBLE, QRect(120, 50, 100, 30), &parent, 1004);
    coloured.m_crFace = 0x408000;
    parent.GetWidget()->resize(260, 120);
    EXPECT_TRUE(parent.GetWidget()->grab().save(dir + QStringLiteral("/JuxButton_normal.png")));
    MoveMouse(QPoint(50, 15));
    EXPECT_TRUE(parent.GetWidget()->grab().save(dir + QStringLiteral("/JuxButton_hot.png")));
    QApplication::setActiveWindow(parent.GetWidget());
    // The focus is put on the Chinese button and checked before the picture, which would otherwise
    // show no focus mark.
    chinese.SetFocus();
    EXPECT_TRUE(chinese.HasFocus());
    EXPECT_TRUE(parent.GetWidget()->grab().save(dir + QStringLiteral("/JuxButton_focus.png")));
}
#endif

} // namespace
