#include "windows/hotkeys/HotkeysFamily.h"

#include "app/BaseApp.h"

void RegisterHotkeysFamily(CBaseApp&) {}
