#pragma once
// The baskets family: baskets, the trade summary and trade maintenance.
class CBaseApp;

void RegisterBasketsFamily(CBaseApp& app);
