#include "windows/desk/DeskFamily.h"

#include "app/shell/BaseApp.h"
#include "windows/desk/DeskFrame.h"

void RegisterDeskFamily(CBaseApp& app)
{
    app.RegisterWindowKind(CDeskFrame::WindowType, [] { return new CDeskFrame; });
}
