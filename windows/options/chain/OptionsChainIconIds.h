#pragma once
// The options chain window's icon: the window-kind table's number, outside the family's own range.
#include "platform/WindowMessages.h"

namespace OptionsChainIconIds {

enum OcIconResources : UINT {
    IdiOptionsChain = 1888,
};

} // namespace OptionsChainIconIds
