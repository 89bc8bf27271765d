/*
 * Registers one factory per order entry window type with the application, keyed by the frame
 * class's own WindowType.
 */
#include "windows/orderentry/OrderEntryFamily.h"

#include "app/shell/BaseApp.h"
#include "windows/orderentry/CardedTeFrame.h"
#include "windows/orderentry/LevelOneFrame.h"
#include "windows/orderentry/LoeFrame.h"
#include "windows/orderentry/MiniOeFrame.h"
#include "windows/orderentry/OrderMaintFrame.h"

void RegisterOrderEntryFamily(CBaseApp& app)
{
    // No frame is built here: each lambda creates a new one when it is called, and the caller
    // receives the raw pointer.
    app.RegisterWindowKind(CLevelOneFrame::WindowType, [] { return new CLevelOneFrame; });
    app.RegisterWindowKind(CMiniOeFrame::WindowType, [] { return new CMiniOeFrame; });
    app.RegisterWindowKind(CLoeFrame::WindowType, [] { return new CLoeFrame; });
    app.RegisterWindowKind(COrderMaintFrame::WindowType, [] { return new COrderMaintFrame; });
    app.RegisterWindowKind(CCardedTeFrame::WindowType, [] { return new CCardedTeFrame; });
}
