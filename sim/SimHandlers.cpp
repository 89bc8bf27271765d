/*
 * Maps a server role and message type to its handler.
 */
#include "sim/SimHandlers.h"

#include <map>
#include <utility>

namespace {
std::map<std::pair<SimRole, int>, SimHandler>& Table()
{
    // Built on first use, so registrations from other files' static initialisers find it
    // constructed.
    static std::map<std::pair<SimRole, int>, SimHandler> table;
    return table;
}
} // namespace

SimHandlerReg::SimHandlerReg(SimRole role, int type, SimHandler handler)
{
    Table()[{role, type}] = handler;
}

SimHandler FindSimHandler(SimRole role, int type)
{
    auto it = Table().find({role, type});
    return it == Table().end() ? nullptr : it->second;
}
