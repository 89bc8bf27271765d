#pragma once
// The window menu's "Move" and "Size" driven by the keyboard: the arrow keys move the window (with
// Size, its right and bottom edges) by 8 pixels, 1 with Ctrl; Enter, a mouse click or leaving the
// window keeps the result, Escape puts the window back where it was.
class QWidget;

namespace KeyboardMoveSize {
// Starts the mode on the top-level window of the widget; false when it is not shown normally.
bool Start(QWidget* widget, bool size);
// Whether a window is being moved or sized now.
bool Active();
} // namespace KeyboardMoveSize
