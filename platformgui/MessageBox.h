#pragma once
// The platform's message box: a text, a caption, buttons and an icon chosen by the type bits;
// it runs in a modal loop of its own (platformgui/ModalLoop.h) with its owner's top-level
// window disabled, and returns the button chosen (IDOK, IDCANCEL, IDYES, IDNO, ...).
#include <QString>
#include <functional>

#include "platform/WindowMessages.h"

class CWnd;

constexpr UINT MB_OK = 0x00000000;
constexpr UINT MB_OKCANCEL = 0x00000001;
constexpr UINT MB_ABORTRETRYIGNORE = 0x00000002;
constexpr UINT MB_YESNOCANCEL = 0x00000003;
constexpr UINT MB_YESNO = 0x00000004;
constexpr UINT MB_RETRYCANCEL = 0x00000005;
constexpr UINT MB_TYPEMASK = 0x0000000F;
constexpr UINT MB_ICONHAND = 0x00000010;
constexpr UINT MB_ICONERROR = MB_ICONHAND;
constexpr UINT MB_ICONSTOP = MB_ICONHAND;
constexpr UINT MB_ICONQUESTION = 0x00000020;
constexpr UINT MB_ICONEXCLAMATION = 0x00000030;
constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr UINT MB_ICONASTERISK = 0x00000040;
constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr UINT MB_ICONMASK = 0x000000F0;
constexpr UINT MB_DEFBUTTON1 = 0x00000000;
constexpr UINT MB_DEFBUTTON2 = 0x00000100;
constexpr UINT MB_DEFBUTTON3 = 0x00000200;
constexpr UINT MB_DEFMASK = 0x00000F00;
constexpr UINT MB_APPLMODAL = 0x00000000;
constexpr UINT MB_TOPMOST = 0x00040000;

// Shows the box over pOwner's top-level window (none: the active window, else the main window).
// An empty caption is "Error", as on the platform.
int PlatformMessageBox(CWnd* pOwner, const QString& text, const QString& caption, UINT type);

// While a shutdown runs nobody answers a box: with a sink set, no box is shown; its caption and
// text go to the sink and the default button is the answer. An empty sink shows boxes again.
using MessageBoxSink = std::function<void(const QString& caption, const QString& text)>;
void SetUnattendedMessageBoxes(MessageBoxSink sink);
