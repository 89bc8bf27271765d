/*
 * Hands the application a factory for each window kind of this family, keyed by the frame class's
 * WindowType, so a frame is created only when its factory runs.
 */
#include "windows/baskets/BasketsFamily.h"

#include "app/shell/BaseApp.h"
#include "windows/baskets/BasketFrame.h"
#include "windows/baskets/TradeMaintFrame.h"
#include "windows/baskets/TradeSumFrame.h"

void RegisterBasketsFamily(CBaseApp& app)
{
    app.RegisterWindowKind(CBasketFrame::WindowType, [] { return new CBasketFrame; });
    app.RegisterWindowKind(CTradeSumFrame::WindowType, [] { return new CTradeSumFrame; });
    app.RegisterWindowKind(CTradeMaintFrame::WindowType, [] { return new CTradeMaintFrame; });
}
