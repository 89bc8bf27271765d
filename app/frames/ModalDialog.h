#pragma once
// Every modal dialog and property sheet of the program runs here, with every window
// disabled while it is shown (the windows are top-level frames, so the dialog's own loop
// would disable only its owner) and recorded, so that a new login can end it. The
// execution report over the window of a requester, modal or modeless.
#include <QString>
#include <QtGlobal>

#include "platform/ColorRef.h"

class CDialog;
class CDataSocket;
class CExeReportDlg;
class CRegBase;
class CWnd;

// With disableAll: every window disabled and the dialog recorded while DoModal runs.
qintptr DoModalDialog(CDialog& dlg, bool disableAll = true);
// A property sheet: always with every window disabled, recorded as the modal sheet.
qintptr DoModalSheet(CDialog& sheet);
// The dialog and the sheet being shown (null when none).
CDialog* CurrentModalDialog();
CDialog* CurrentModalSheet();
// Ends the recorded dialog and sheet with IDCANCEL and forgets them (a login is about to
// be sent); their DoModalDialog / DoModalSheet enable the windows again when they return.
void EndModalDialogs();

// Enables or disables every window of the program: the trading windows, then the main
// window.
void EnableAllFrames(bool enable);
// The main window and every window at the top of the Z-order without activating them, and
// last the window given (may be null), so that it ends on top.
void RaiseAllWindows(CWnd* top);

// Report icons: the system's exclamation and asterisk icons; any other value is a
// resource icon of the library (or one of the system's own icon numbers).
namespace ReportIcons {
enum : int { Exclamation = 160, Asterisk = 170, SystemHand = 32513, SystemExclamation = 32515, SystemAsterisk = 32516 };
}
constexpr COLORREF ReportDefaultColour = 0xFFFFFFFFu; // the dialog's own text colour

// The window that owns a report for a requester: for a local client program the main
// window is brought forward and the client's top window taken (the main window here, since
// local programs have no windows of ours); else the requesting window; else the main window.
CWnd* FindOwnerWindow(CDataSocket* requester, CRegBase* window);
// The modal report over the owner (nothing when there is none); side colours the detail.
void ShowReport(CDataSocket* requester, CRegBase* window, const QString& text1, const QString& text2,
                const QString& text3, int icon, int number, COLORREF colour, char side = 0);
// The modeless report, shown without activation; with single, the one kept report takes
// the second text instead when it exists. Null when there is no owner.
CExeReportDlg* ShowReportModeless(CDataSocket* requester, CRegBase* window, const QString& text1,
                                  const QString& text2, const QString& text3, int icon, int number, COLORREF colour,
                                  bool single, char side = 0);
// The icon and colour a modeless report shows for the ones asked.
int MapReportIcon(int icon);
COLORREF MapModelessReportColour(COLORREF colour);
