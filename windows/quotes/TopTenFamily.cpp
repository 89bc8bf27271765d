/*
 * Makes the Top Ten window and the tick size dialog reachable: a factory creates the frame on
 * demand, and the dialog runs modally.
 */
#include "app/frames/ModalDialog.h"
#include "app/shell/BaseApp.h"
#include "platform/ResourceIds.h"
#include "windows/quotes/QuotesFamily.h"
#include "windows/quotes/TickSizeDlg.h"
#include "windows/quotes/TopTenFrame.h"

void RegisterTopTenWindow(CBaseApp& app)
{
    app.RegisterWindowKind(CTopTenFrame::WindowType, [] { return new CTopTenFrame; });
    app.RegisterMenuDialog(ID_VIEW_TICK_SIZES, [](CWnd* parent) {
        CTickSizeDlg dlg(parent);
        DoModalDialog(dlg);
    });
}
