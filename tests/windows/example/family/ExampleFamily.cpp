/*
 * Registers the clock window's type with the application, together with a factory for new frames.
 */
#include "tests/windows/example/family/ExampleFamily.h"

#include "app/shell/BaseApp.h"
#include "tests/windows/example/family/ExampleClockFrame.h"

void RegisterExampleFamily(CBaseApp& app)
{
    app.RegisterWindowKind(CExampleClockFrame::WindowType, [] { return new CExampleClockFrame; });
}
