#pragma once
// The hot-key and order-entry settings family: the hot-key pages and editors and the
// order-entry settings sheet. Its registration gives the settings store the sheet it runs.
class CBaseApp;

void RegisterHotkeysFamily(CBaseApp& app);
// The editors the pages open from their buttons (custom routes, destination keys); part of
// the family's registration.
void RegisterHotkeysEditors();
