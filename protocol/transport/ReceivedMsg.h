#pragma once
// From a cut frame to a base message with its routing part read.
#include <memory>

#include "protocol/framework/BaseMsg.h"

// Cuts nothing: takes one whole frame (header included), reads its header and its
// routing part. Null when the header or the routing part does not read.
std::unique_ptr<CBaseMsg> MakeReceivedMsg(QByteArray frame, const char** error = nullptr);
// The same into a message object of the caller's (a blank one: its fields at their
// reset values); false when the header or the routing part does not read.
bool TakeReceivedFrame(CBaseMsg& msg, QByteArray frame, const char** error = nullptr);
// The same with the frame's bytes copied into the message's own buffer (a reused message's, when
// nothing else holds it).
bool TakeReceivedFrame(CBaseMsg& msg, const char* bytes, int len, const char** error = nullptr);
