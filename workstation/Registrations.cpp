#include "workstation/Registrations.h"

#include "app/shell/BaseApp.h"
#include "automation/AxInstall.h"
#include "windows/alerts/AlertsFamily.h"
#include "windows/algo/AlgoFamily.h"
#include "windows/baskets/BasketsFamily.h"
#include "windows/charts/ChartsFamily.h"
#include "windows/desk/DeskFamily.h"
#include "windows/futures/FuturesFamily.h"
#include "windows/hotkeys/HotkeysFamily.h"
#include "windows/leveltwo/LevelTwoFamily.h"
#include "windows/monitor/MonitorFamily.h"
#include "windows/news/NewsFamily.h"
#include "windows/options/OptionsFamily.h"
#include "windows/orderentry/OrderEntryFamily.h"
#include "windows/positions/PositionsFamily.h"
#include "windows/quotes/QuotesFamily.h"

void RegisterWindowFamilies(CBaseApp& app)
{
    RegisterHotkeysFamily(app);
    RegisterOrderEntryFamily(app);
    RegisterLevelTwoFamily(app);
    RegisterQuotesFamily(app);
    RegisterPositionsFamily(app);
    RegisterMonitorFamily(app);
    RegisterFuturesFamily(app);
    RegisterDeskFamily(app);
    RegisterOptionsFamily(app);
    RegisterAlgoFamily(app);
    RegisterBasketsFamily(app);
    RegisterNewsFamily(app);
    RegisterAlertsFamily(app);
    RegisterChartsFamily(app);
}

void RegisterAutomationServer(CBaseApp& app)
{
    InstallAutomationServer(app);
}
