#include "windows/positions/PositionsFamily.h"

// The family's windows open as the framework's placeholder until their frames are registered here.
void RegisterPositionsFamily(CBaseApp&)
{
}
