// The dark themed buttons of the bars and dialogs: where the image goes by the button's style
// (one pixel further while pressed), which state the face shows, and the combo arrow button.
#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

#include "common/ShownParent.h"
#include "controls/ThemedButton.h"

namespace {
// One case for ImagePosition: the button style, whether the button is pressed, and the expected
// top left corner of the image.
struct ImagePlace {
    quint32 style;
    bool pressed;
    QPoint expected;
};

using DialogBarButtonsTest = ShownParentTest<200, 100>;

TEST(DialogBarButtonImageTest, PlacedByTheStyle)
{
    // The image leaves 30 - 9 = 21 pixels spare across and 20 - 8 = 12 down. Right and bottom add
    // all of it to the origin, giving (24, 15); centring adds 10 and 6, giving (13, 9), and
    // pressing moves that to (14, 10).
    const QRect content(3, 3, 30, 20);
    const QSize image(9, 8);
    const ImagePlace cases[] = {
        {BS_LEFT | BS_TOP, false, {3, 3}},
        {BS_LEFT | BS_TOP, true, {4, 4}},
        {BS_RIGHT | BS_BOTTOM, false, {24, 15}},
        {0, false, {3 + 21 / 2, 3 + 12 / 2}}, // centred, the spare space halved and truncated
        {BS_CENTER | BS_VCENTER, true, {3 + 10 + 1, 3 + 6 + 1}},
    };
    for (const ImagePlace& c : cases)
        EXPECT_EQ(CThemedImageButton::ImagePosition(content, image, c.style, c.pressed), c.expected)
            << std::hex << c.style << " pressed " << c.pressed;
}

TEST_F(DialogBarButtonsTest, ImageButtonDrawsItsImageOnTheDarkFace)
{
    CThemedImageButton button;
    ASSERT_TRUE(button.Create(QString(), WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON | BS_BITMAP | BS_LEFT | BS_TOP,
                              QRect(10, 10, 40, 26), &parent, 1100));
    QPixmap red(8, 8);
    red.fill(Qt::red);
    button.SetImage(red);
    EXPECT_EQ(button.CurrentState(), DarkButtonState::Normal);
    QImage shot = button.GetWidget()->grab().toImage();
    // The 8 by 8 image sits at the top left, so this point lies on it, while (30, 20) is beyond it
    // and shows the bare face.
    EXPECT_EQ(shot.pixelColor(3, 3), QColor(Qt::red));
    EXPECT_EQ(shot.pixelColor(30, 20), QColor(68, 68, 68));
    button.EnableWindow(false);
    EXPECT_EQ(button.CurrentState(), DarkButtonState::Disabled);
    shot = button.GetWidget()->grab().toImage();
    // A disabled button must not show the image in its full colour.
    EXPECT_NE(shot.pixelColor(3, 3), QColor(Qt::red));
}

TEST_F(DialogBarButtonsTest, WithoutAnImageStyleTheButtonDrawsAsUsual)
{
    CThemedImageButton plain;
    // Neither BS_BITMAP nor BS_ICON is given, so the button leaves its drawing to the usual code.
    ASSERT_TRUE(plain.Create(QStringLiteral("OK"), WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON, QRect(10, 10, 60, 24),
                             &parent, 1101));
    EXPECT_FALSE(plain.DrawsItself());
    CThemedImageButton def;
    // BS_ICON alone is enough for the button to draw itself, even before an image is set; the
    // default style then shows as its own state.
    ASSERT_TRUE(def.Create(QString(), WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON | BS_ICON, QRect(80, 10, 30, 24),
                           &parent, 1102));
    EXPECT_TRUE(def.DrawsItself());
    EXPECT_EQ(def.CurrentState(), DarkButtonState::Defaulted);
}

TEST_F(DialogBarButtonsTest, ComboArrowButtonShowsDisabled)
{
    CThemedCbButton arrow;
    ASSERT_TRUE(arrow.Create(QString(), WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, QRect(10, 10, 18, 22), &parent, 1103));
    EXPECT_EQ(arrow.CurrentState(), DarkButtonState::Normal);
    // Grabbed before the button is disabled, as both faces are compared below. The point (4, 4) is
    // on the face and clear of the arrow.
    const QImage normal = arrow.GetWidget()->grab().toImage();
    arrow.EnableWindow(false);
    EXPECT_EQ(arrow.CurrentState(), DarkButtonState::Disabled);
    const QImage disabled = arrow.GetWidget()->grab().toImage();
    EXPECT_EQ(normal.pixelColor(4, 4), QColor(68, 68, 68));
    EXPECT_EQ(disabled.pixelColor(4, 4), QColor(0x2D, 0x2D, 0x2D));
}

} // namespace
