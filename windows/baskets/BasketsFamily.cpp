#include "windows/baskets/BasketsFamily.h"

#include "app/shell/BaseApp.h"
#include "windows/baskets/BasketFrame.h"

void RegisterBasketsFamily(CBaseApp& app)
{
    app.RegisterWindowKind(CBasketFrame::WindowType, [] { return new CBasketFrame; });
}
