#pragma once
// From a received frame to the message class of its type.
#include <memory>

#include "protocol/framework/BaseMsg.h"

// Builds the class that the received message's type selects (its receive-side
// constructor takes the frame over) and decodes it. A type without a class stays a
// plain base message. decodeOk (optional) tells whether the class's Decode succeeded.
std::unique_ptr<CBaseMsg> CreateMessageOfType(CBaseMsg& received, bool* decodeOk = nullptr);

// One creator per message family, each in the family's source file: the new object
// for a type of its family (taking the received frame over), or null.
CBaseMsg* CreateSessionMsgOfType(int type, CBaseMsg& received);     // ping, register, general, compression
CBaseMsg* CreateLoginMsgOfType(int type, CBaseMsg& received);       // login, identify, logout, connect info, msg types
CBaseMsg* CreateLogMsgOfType(int type, CBaseMsg& received);         // log and acknowledgement messages
CBaseMsg* CreateMarketDataMsgOfType(int type, CBaseMsg& received);  // quotes, quote requests and replies, books
CBaseMsg* CreateMarketInfoMsgOfType(int type, CBaseMsg& received);  // top ten, news, symbols, alerts, scanner, charts
CBaseMsg* CreateOrderMsgOfType(int type, CBaseMsg& received);       // orders, order and trade updates and lists
CBaseMsg* CreateOrderRecordMsgOfType(int type, CBaseMsg& received); // records, queries, baskets, routing, maintenance
CBaseMsg* CreateAccountMsgOfType(int type, CBaseMsg& received);     // positions, accounts, station configuration
CBaseMsg* CreateAdminMsgOfType(int type, CBaseMsg& received);       // administration messages
