#pragma once
// The hot-key and order-entry settings family: the hot-key pages and editors and the
// order-entry settings sheet. Its registration gives the settings store the sheet it runs.
class CBaseApp;

void RegisterHotkeysFamily(CBaseApp& app);
