#pragma once
// The alerts family: the exchange alerts window (and, as they come, the price alerts and the market monitors).
class CBaseApp;

void RegisterAlertsFamily(CBaseApp& app);
