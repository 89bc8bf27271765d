/*
 * Reads the length of a stream's first frame from its header alone, so that a caller can tell
 * whether the whole frame has arrived.
 */
#include "protocol/transport/FrameCut.h"

#include "protocol/framework/BaseMsg.h"

namespace FrameCut {

Peek PeekFrame(const char* p, int held, int& total)
{
    if (held < 1) return Peek::NeedMore;
    if (p[0] == MsgEncodings::Text) {
        if (held < Frame::HeaderLen) return Peek::NeedMore;
        int bodyLen = 0, type = 0;
        if (!CBaseMsg::ReadTextHeader(p, bodyLen, type)) return Peek::Bad;
        total = bodyLen + Frame::HeaderLen;
        return Peek::Ready;
    }
    if (p[0] == MsgEncodings::Binary) {
        if (held < Frame::BinaryHeaderLen) return Peek::NeedMore;
        // Read as unsigned: a length byte of 0xC8 means 200 body bytes, where a signed char would
        // give -56.
        total = static_cast<unsigned char>(p[1]) + Frame::BinaryHeaderLen;
        return Peek::Ready;
    }
    return Peek::Bad;
}

} // namespace FrameCut
