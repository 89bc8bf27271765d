#pragma once
// Helpers of the window layer that need real windows: points of mouse messages,
// drag rectangles and bringing a window to the front.
#include <QPoint>
#include <QRect>
#include <QtGlobal>

#include "platform/WindowMessages.h"

class QWidget;

// The point of a mouse message (x the signed low 16 bits of lParam, y the signed
// high 16 bits) taken from the window's client coordinates to the screen (a null
// window leaves it as it is).
QPoint ClientPointToScreen(QWidget* window, LPARAM lParam);

// The 6 by 6 pixels around that screen point in which a press does not yet start
// a drag: as a desktop-platform rectangle {x-3, y-3, x+3, y+3} whose right and
// bottom edges lie outside it. QRect's right() and bottom() are inside, so they
// are x+2 and y+2; contains() agrees with the platform's point-in-rectangle test.
QRect MakeDragRect(QWidget* window, LPARAM lParam);

// Brings the window (its top-level window) to the front: a minimised window is
// restored and repainted at once; it is raised and activated and repainted whole.
// False, after the restore, when there is no foreground window to take over from.
// Qt sees only our own windows: with one of them active, that one is in front.
// With none active, on a platform that shows other programs' windows (xcb,
// wayland) one of those may be in front unseen, so ours is raised and activated
// all the same (the window manager has the last word); on a platform without
// other programs (offscreen, minimal) none is: false. False for a null window.
bool ForceForegroundWindow(QWidget* window);

// A window opening behind the active one (shown without activating): while it is marked, giving
// one of its controls the keyboard focus leaves it inactive; the control has the focus when the
// trader comes to the window. Null is ignored.
void MarkOpeningBehind(QWidget* window, bool on);
bool IsOpeningBehind(const QWidget* window);

// The stacking of the program's own top-level windows as the program made it (Qt keeps no order
// of top-level windows it could read back): a window shown, raised or activated goes on top.
// NoteWindowOnTop records that; RaiseWindow raises the window (no move, size or activation) and
// records it; WindowStackRank is higher the further up the window is, 0 for one never noted.
void NoteWindowOnTop(QWidget* window);
void RaiseWindow(QWidget* window);
quint64 WindowStackRank(const QWidget* window);
