#pragma once
// Cursors by the platform's standard ids (IDC_*): a window's own cursor, the cursor shown over
// everything for a while (SetCursor during a capture or a long operation), and the wait cursor.
#include <QCursor>

#include "platformgui/Wnd.h"

constexpr UINT IDC_ARROW = 32512;
constexpr UINT IDC_IBEAM = 32513;
constexpr UINT IDC_WAIT = 32514;
constexpr UINT IDC_CROSS = 32515;
constexpr UINT IDC_UPARROW = 32516;
constexpr UINT IDC_SIZENWSE = 32642;
constexpr UINT IDC_SIZENESW = 32643;
constexpr UINT IDC_SIZEWE = 32644;
constexpr UINT IDC_SIZENS = 32645;
constexpr UINT IDC_SIZEALL = 32646;
constexpr UINT IDC_NO = 32648;
constexpr UINT IDC_HAND = 32649;
constexpr UINT IDC_APPSTARTING = 32650;
constexpr UINT IDC_HELP = 32651;

// The standard cursor of that id (the arrow for an unknown id).
QCursor LoadStandardCursor(UINT idc);
// The cursor over the window from now on.
void SetWindowCursor(CWnd* pWnd, UINT idc);
// The cursor shown over every window until RestoreCursor (calls nest: each one restores one).
void SetCursor(const QCursor& cursor);
void RestoreCursor();

// The wait cursor for the life of the object.
class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
};
