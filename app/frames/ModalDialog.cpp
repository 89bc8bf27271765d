/*
 * Runs dialogs and sheets modally with the program's frames disabled, and puts up execution
 * reports on top of that. Two file-wide handles, one for dialogs and one for sheets, record what
 * is up; RunRecorded sets and restores them, and EndModalDialogs uses them to end a dialog from
 * outside. Both report functions first find an owner, then map the icon, then build the dialog;
 * the modal one goes through DoModalDialog, while the modeless one is created directly and
 * disables nothing.
 */
#include "app/frames/ModalDialog.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include "app/frames/BaseFrame.h"
#include "app/frames/ExeReportDlg.h"
#include "core/cache/RegBase.h"
#include "core/global/Global.h"
#include "platform/ResourceIds.h"
#include "platformgui/Dialog.h"
#include "platformgui/FrameWnd.h"
#include "platformgui/WindowUtils.h"

namespace {
// The records of what is up; a dialog destroyed meanwhile reads as none.
HWND g_modalDialog = 0;
HWND g_modalSheet = 0;

CDialog* DialogOf(HWND id)
{
    return id ? dynamic_cast<CDialog*>(CWnd::FromHandle(id)) : nullptr;
}

// Runs DoModal with every window disabled and the dialog recorded in slot; the previous
// record comes back afterwards, so nested dialogs unwind in order.
qintptr RunRecorded(CDialog& dlg, HWND& slot)
{
    EnableAllFrames(false);
    // With dialog B opened from dialog A, the slot goes from none to A to B, then back to A and to
    // none as each DoModal returns.
    const HWND previous = slot;
    slot = dlg.GetSafeHwnd();
    const qintptr result = dlg.DoModal();
    slot = previous;
    EnableAllFrames(true);
    return result;
}
} // namespace

void EnableAllFrames(bool enable)
{
    CWnd* main = CWnd::GetMainWnd();
    for (QWidget* w : QApplication::topLevelWidgets()) {
        CWnd* wnd = CWnd::FromWidget(w);
        // Top-level windows that are not frames keep their state. The main window is left out here
        // because it gets its turn after the loop.
        if (wnd && wnd != main && dynamic_cast<CFrameWnd*>(wnd)) wnd->EnableWindow(enable);
    }
    if (main) main->EnableWindow(enable);
}

qintptr DoModalDialog(CDialog& dlg, bool disableAll)
{
    if (!disableAll) return dlg.DoModal();
    return RunRecorded(dlg, g_modalDialog);
}

qintptr DoModalSheet(CDialog& sheet)
{
    return RunRecorded(sheet, g_modalSheet);
}

CDialog* CurrentModalDialog()
{
    return DialogOf(g_modalDialog);
}

CDialog* CurrentModalSheet()
{
    return DialogOf(g_modalSheet);
}

void EndModalDialogs()
{
    if (CDialog* dlg = CurrentModalDialog()) dlg->EndDialog(IDCANCEL);
    if (CDialog* sheet = CurrentModalSheet()) sheet->EndDialog(IDCANCEL);
    // Cleared at once, so that the Current functions report nothing without waiting for
    // RunRecorded to restore its slot.
    g_modalDialog = 0;
    g_modalSheet = 0;
}

void RaiseAllWindows(CWnd* top)
{
    auto raise = [](CWnd* wnd) {
        if (wnd) RaiseWindow(wnd->GetWidget()); // no move, size or activation
    };
    CWnd* main = CWnd::GetMainWnd();
    if (main != top) raise(main);
    // Walks a copy of the list, so a change to m_allFrames while windows are raised does not upset
    // the loop.
    for (CBaseFrame* frame : QList<CBaseFrame*>(Global().m_allFrames)) {
        if (frame != top) raise(frame);
    }
    raise(top);
}

// ---------------------------------------------------------------- reports

int MapReportIcon(int icon)
{
    switch (icon) {
    case ReportIcons::Exclamation: return ReportIcons::SystemExclamation;
    case ReportIcons::Asterisk: return ReportIcons::SystemAsterisk;
    default: return icon;
    }
}

COLORREF MapModelessReportColour(COLORREF colour)
{
    // A COLORREF holds red in its low byte: 0xFF8000 is red 0, green 128, blue 255, and becomes
    // the darker red 0, green 114, blue 198. ReportDefaultColour passes through unchanged.
    switch (colour) {
    case 0xFF8000: return 0xC67200; // light blue, too bright on the report's face
    case 0x40FFFF: return 0x006060; // yellow
    default: return colour;
    }
}

CWnd* FindOwnerWindow(CDataSocket* requester, CRegBase* window)
{
    CWnd* main = CWnd::GetMainWnd();
    // A requester takes precedence over the window passed with it.
    if (requester) {
        if (main && main->GetWidget()) {
            RaiseWindow(main->GetWidget());
            main->GetWidget()->activateWindow();
        }
        return main;
    }
    if (auto* frame = dynamic_cast<CBaseFrame*>(window); frame && frame->GetWidget()) return frame;
    // Null when the main window has no widget either; both report functions then show nothing.
    return main && main->GetWidget() ? main : nullptr;
}

void ShowReport(CDataSocket* requester, CRegBase* window, const QString& text1, const QString& text2,
                const QString& text3, int icon, int number, COLORREF colour, char side)
{
    CWnd* owner = FindOwnerWindow(requester, window);
    if (!owner) return;
    CExeReportDlg dlg(owner, text1, text2, text3, MapReportIcon(icon), number, colour, false);
    dlg.SetSide(side);
    dlg.SetClosable(true);
    DoModalDialog(dlg, true);
}

CExeReportDlg* ShowReportModeless(CDataSocket* requester, CRegBase* window, const QString& text1,
                                  const QString& text2, const QString& text3, int icon, int number, COLORREF colour,
                                  bool single, char side)
{
    CWnd* owner = FindOwnerWindow(requester, window);
    if (!owner) return nullptr;
    icon = MapReportIcon(icon);
    colour = MapModelessReportColour(colour);
    if (single) {
        // Only the second text reaches the kept report; the message, title, icon, colour and side
        // of this call are dropped. Once that report is destroyed the lookup gives null and a new
        // one is made.
        if (CExeReportDlg* kept = CExeReportDlg::SingleReport()) {
            kept->AppendText(text2);
            return kept;
        }
    }
    auto* dlg = new CExeReportDlg(owner, text1, text2, text3, icon, number, colour, true);
    // Side and closable flag are set before Create, because OnInitDialog colours and lays out the
    // window from them.
    dlg->SetSide(side);
    dlg->SetClosable(true);
    if (!dlg->Create(CExeReportDlg::TemplateId, owner)) {
        delete dlg;
        return nullptr;
    }
    // Only after Create, since the report is kept by its handle, which does not exist earlier.
    if (single) CExeReportDlg::SetSingleReport(dlg);
    dlg->ShowWindow(SW_SHOWNOACTIVATE);
    return dlg;
}
