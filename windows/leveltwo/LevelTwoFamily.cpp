/*
 * Registers the window kind with the application, along with a factory for new frames.
 */
#include "windows/leveltwo/LevelTwoFamily.h"

#include "app/shell/BaseApp.h"
#include "windows/leveltwo/LevelTwoFrame.h"

void RegisterLevelTwoFamily(CBaseApp& app)
{
    app.RegisterWindowKind(CLevelTwoFrame::WindowType, [] { return new CLevelTwoFrame; });
}
