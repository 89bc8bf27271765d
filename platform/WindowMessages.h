#pragma once
// Window messages on Qt: every receiver (CMsgProc) has a stable 32-bit id (HWND),
// never a pointer. PostMessage may be called from any thread and delivers FIFO on the
// receiver's thread; a posted payload is freed by the layer when the receiver is gone
// before delivery, and belongs to the receiver once delivered. SendMessage is a direct
// call on the receiver's own thread.
#include <QtGlobal>

using HWND = quint32;
using UINT = quint32;
using WPARAM = quintptr;
using LPARAM = qintptr;
using LRESULT = qintptr;
using UINT_PTR = quintptr;

constexpr UINT WM_APP = 0x8000;

class QThread;

class CMsgProc {
public:
    CMsgProc();
    virtual ~CMsgProc();
    CMsgProc(const CMsgProc&) = delete;
    CMsgProc& operator=(const CMsgProc&) = delete;

    HWND GetSafeHwnd() const { return m_hWnd; }
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) = 0;

private:
    HWND m_hWnd;
};

using PayloadDeleter = void (*)(LPARAM);

// False (and the payload freed through freePayload) when hWnd names no receiver.
bool PostMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, PayloadDeleter freePayload = nullptr);

// Posts a message whose lParam is an object of T owned by the message.
template <class T> bool PostMessageOwning(HWND hWnd, UINT message, WPARAM wParam, T* payload)
{
    return PostMessage(hWnd, message, wParam, reinterpret_cast<LPARAM>(payload),
                       [](LPARAM p) { delete reinterpret_cast<T*>(p); });
}

// The receiver's WindowProc, called at once; 0 when hWnd names no receiver of the
// calling thread.
LRESULT SendMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

bool IsWindow(HWND hWnd);

// The receiver of that id when it lives on the calling thread, else null.
CMsgProc* FindMsgProc(HWND hWnd);

// The number of a message named by text: the same name gives the same number for the
// whole run, from 0xC000 up (at most 0x4000 names; 0 beyond that or for an empty name).
UINT RegisterWindowMessage(const char* name);

// Called on the receiving thread before each posted message is delivered (the window
// layer starts its idle pass from it); null for none.
using PostedMessageObserver = void (*)(HWND hWnd, UINT message);
void SetPostedMessageObserver(PostedMessageObserver observer);
