/*
 * Registers the algo family's two window kinds with the application, each paired with a function
 * that creates its frame.
 */
#include "windows/algo/AlgoFamily.h"

#include "app/shell/BaseApp.h"
#include "windows/algo/AlgoOeFrame.h"
#include "windows/algo/ClassicFrame.h"

void RegisterAlgoFamily(CBaseApp& app)
{
    app.RegisterWindowKind(CAlgoFrame::WindowType, [] { return new CAlgoFrame; });
    app.RegisterWindowKind(CAoeFrame::WindowType, [] { return new CAoeFrame; });
}
