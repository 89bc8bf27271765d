#pragma once
// A message that counts its deletions: a test hands it on and sees whether, and how often, it went.
#include "protocol/framework/BaseMsg.h"

struct CountedMsg : CBaseMsg {
    // A message of the type whose deletion adds one to *gone.
    CountedMsg(int type, int* gone) : CBaseMsg(type), m_gone(gone) {}
    ~CountedMsg() override { ++*m_gone; }
    int* m_gone;
};
