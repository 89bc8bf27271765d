#pragma once
// Buttons drawn dark in the workstation's look:
// - CThemedImageButton: a push button showing its image (BS_BITMAP or BS_ICON) on the dark
//   button face, in the state of the button (normal, hot, pressed, default, disabled); the image
//   is placed by BS_LEFT / BS_RIGHT / BS_TOP / BS_BOTTOM (else centred) and moves one pixel
//   right and down while pressed. Without an image style it is an ordinary button.
// - CThemedCbButton: a button drawn as a combo box's drop-down arrow.
#include <QPixmap>

#include "platformgui/Button.h"

class QPainter;

enum class DarkButtonState { Normal = 1, Hot = 2, Pressed = 3, Disabled = 4, Defaulted = 5 };

// The dark push-button face of a state; the content rectangle inside its frame.
QRect DrawDarkButtonFace(QPainter& painter, const QRect& rect, DarkButtonState state);
// A combo box's drop-down button: its border, then the arrow button inside it.
void DrawDarkDropButton(QPainter& painter, const QRect& rect, DarkButtonState state);

class CThemedImageButton : public CButton {
public:
    CThemedImageButton() = default;

    // The button's image (BM_SETIMAGE / BM_GETIMAGE).
    void SetImage(const QPixmap& image);
    QPixmap GetImage() const { return m_image; }
    // Whether the button draws itself: an image style (BS_BITMAP or BS_ICON).
    bool DrawsItself() const;
    DarkButtonState CurrentState() const;
    // Where an image of that size goes in the content rectangle for the style.
    static QPoint ImagePosition(const QRect& content, QSize image, quint32 style, bool pressed);

protected:
    bool OnPaintEvent(QPaintEvent* e) override;

private:
    QPixmap m_image;
};

class CThemedCbButton : public CButton {
public:
    CThemedCbButton() = default;
    DarkButtonState CurrentState() const;

protected:
    bool OnPaintEvent(QPaintEvent* e) override;
};
