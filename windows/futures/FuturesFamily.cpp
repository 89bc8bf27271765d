#include "windows/futures/FuturesFamily.h"

// The family's windows open as the framework's placeholder until their frames are registered here.
void RegisterFuturesFamily(CBaseApp&)
{
}
