#pragma once
// The sizes a frame and its fields may take.
namespace Frame {
constexpr int HeaderLen = 16;          // "1=%06d~2=%04d~"
constexpr int MaxBodyLen = 999999;     // six digits of the header
constexpr int MaxType = 9999;          // four digits of the header
constexpr int ValueLimit = 1024;       // longest value of an ordinary field
constexpr int GeneralValueLimit = 131072;
constexpr int NewsStoryValueLimit = 15360;
constexpr int MaxTextBytes = 65535;    // longest text that a field writes
constexpr int MaxInflatedLen = 16 * 1024 * 1024; // largest body that a compressed frame may announce
constexpr int BinaryHeaderLen = 3;     // '2', body length, type
constexpr int MaxBinaryBodyLen = 255;
} // namespace Frame
