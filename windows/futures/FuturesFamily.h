#pragma once
// The futures family: the futures ladder.
class CBaseApp;

void RegisterFuturesFamily(CBaseApp& app);
