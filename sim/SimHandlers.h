#pragma once
// The dispatch table of the simulated servers: one handler per (server role, message
// type), registered by the handler files themselves:
//
//   static const SimHandlerReg reg(SimRole::Data, MsgTypes::LoginMsg, &HandleLogin);
//
// A message without a handler is ignored.
#include <memory>

#include "protocol/framework/BaseMsg.h"

class SimConnection;

// Scsd: the connect server that answers a login with the list of servers.
enum class SimRole { Data, Quote, Scsd };

// msg is the decoded class of its type.
using SimHandler = void (*)(SimConnection& conn, CBaseMsg& msg);

struct SimHandlerReg {
    SimHandlerReg(SimRole role, int type, SimHandler handler);
};

SimHandler FindSimHandler(SimRole role, int type);
