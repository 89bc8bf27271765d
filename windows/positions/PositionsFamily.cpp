/*
 * Gives the app, for each of three window kinds, a type key and a factory; each factory call makes
 * a new frame on the heap, handed out as a raw pointer.
 */
#include "windows/positions/PositionsFamily.h"

#include "app/shell/BaseApp.h"
#include "windows/positions/AcctValuesFrame.h"
#include "windows/positions/OptionsRiskFrame.h"
#include "windows/positions/PositionSummaryFrame.h"

void RegisterPositionsFamily(CBaseApp& app)
{
    app.RegisterWindowKind(CAcctValuesFrame::WindowType, [] { return new CAcctValuesFrame; });
    app.RegisterWindowKind(COptionsRiskFrame::WindowType, [] { return new COptionsRiskFrame; });
    app.RegisterWindowKind(CPositionSummaryFrame::WindowType, [] { return new CPositionSummaryFrame; });
}
