#pragma once
class CBaseApp;

// The chart window and the small windows beside it.
void RegisterChartsFamily(CBaseApp& app);
