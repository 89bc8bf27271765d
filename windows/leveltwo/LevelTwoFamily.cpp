#include "windows/leveltwo/LevelTwoFamily.h"

// The window opens as the framework's placeholder until its frame is registered here.
void RegisterLevelTwoFamily(CBaseApp&)
{
}
