#pragma once
// The news family: the scanner, the news feed, fundamentals, news and the RSS reader.
class CBaseApp;

void RegisterNewsFamily(CBaseApp& app);
