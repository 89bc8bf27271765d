/*
 * Runs a dialog's modal loop between switching the program's top-level frames off and on; a
 * top-level widget with no CFrameWnd behind it keeps its state.
 */
#include "app/ModalDialog.h"

#include <QApplication>
#include <QWidget>

#include "platformgui/Dialog.h"
#include "platformgui/FrameWnd.h"

void EnableAllFrames(bool enable)
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        CWnd* wnd = CWnd::FromWidget(w);
        if (wnd && dynamic_cast<CFrameWnd*>(wnd)) wnd->EnableWindow(enable);
    }
}

qintptr DoModalDialog(CDialog& dlg, bool disableAll)
{
    if (!disableAll) return dlg.DoModal();
    EnableAllFrames(false);
    const qintptr result = dlg.DoModal();
    EnableAllFrames(true);
    return result;
}
