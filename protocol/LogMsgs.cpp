/*
 * Answers null for each type and leaves the received message untouched, so CreateMessageOfType
 * goes on to its next creator.
 */
#include "protocol/MsgFactory.h"

CBaseMsg* CreateLogMsgOfType(int type, CBaseMsg& received)
{
    switch (type) {
    default: return nullptr;
    }
}
