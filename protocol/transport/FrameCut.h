#pragma once
// The front of a received byte stream: how long its first frame is.
namespace FrameCut {

enum class Peek { NeedMore, Ready, Bad };

// Ready with total set once the frame's header has arrived (the frame itself may
// still be incomplete); Bad when the first byte is neither '1' nor '2', or a text
// header does not read or announces a body length outside 0 to 999,999.
Peek PeekFrame(const char* p, int held, int& total);

} // namespace FrameCut
