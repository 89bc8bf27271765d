#pragma once
// The objects the global object owns that windows use directly, and the queries on them
// that need the global object.
#include <QStringList>

class CAutomationHost;
class CBaseCache;
class CHotKeyTable;

// The data cache (core/cache).
CBaseCache& GlobalCache();
// The automation server (a host that does nothing when there is none).
CAutomationHost& GlobalAutomationHost();
// The hot-key table of the hot-key file.
CHotKeyTable& GlobalHotKeyTable();
// The multi-destination lists of an instrument ('E', 'O') as "[name]", sorted, each once.
QStringList GlobalMultiDestListTexts(char instrument);
