#pragma once
// The front of a received byte stream: how long its first frame is, and the cutting
// of whole frames into received messages (the loop both socket kinds run).
#include <memory>

#include "protocol/transport/ReceivedMsg.h"

namespace FrameCut {

enum class Peek { NeedMore, Ready, Bad };

// Ready with total set once the frame's header has arrived (the frame itself may
// still be incomplete); Bad when the first byte is neither '1' nor '2', or a text
// header does not read or announces a body length outside 0 to 999,999.
Peek PeekFrame(const char* p, int held, int& total);

struct CutResult {
    int used = 0;                // bytes of the frames cut, from the front
    const char* error = nullptr; // why the stream cannot be read on, null when it can
};

// Cuts the whole frames at the front of p[0, held): each becomes a received message
// (MakeReceivedMsg) that take(std::unique_ptr<CBaseMsg>) receives; take returns false
// to stop after it. Stops before a frame that has not wholly arrived and at a header
// or routing part that does not read (error: "Msg header decode error", "Error
// decoding routing info"). missing, when given, becomes the bytes still to come of
// an incomplete frame whose header has arrived, 0 after a whole frame; otherwise
// it keeps its value.
// make(const char* frame, int len, const char** error) -> std::unique_ptr<CBaseMsg>
// makes each received message (MakeReceivedMsg in CutFrames); null with error set
// when the header or routing part does not read.
template <class Make, class Take>
CutResult CutFramesWith(const char* p, int held, Make&& make, Take&& take, int* missing = nullptr)
{
    CutResult r;
    int& pos = r.used;
    while (pos < held) {
        int total = 0;
        const Peek peek = PeekFrame(p + pos, held - pos, total);
        if (peek == Peek::Bad) {
            r.error = "Msg header decode error";
            break;
        }
        if (peek == Peek::NeedMore) break;
        if (held - pos < total) {
            if (missing) *missing = total - (held - pos);
            break;
        }
        if (missing) *missing = 0;
        const char* error = "Error decoding routing info";
        std::unique_ptr<CBaseMsg> msg = make(p + pos, total, &error);
        if (!msg) {
            r.error = error;
            break;
        }
        pos += total;
        if (!take(std::move(msg))) break;
    }
    return r;
}

template <class Take> CutResult CutFrames(const char* p, int held, Take&& take, int* missing = nullptr)
{
    return CutFramesWith(
        p, held,
        [](const char* frame, int len, const char** error) { return MakeReceivedMsg(QByteArray(frame, len), error); },
        std::forward<Take>(take), missing);
}

} // namespace FrameCut
