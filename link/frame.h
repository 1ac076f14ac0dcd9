#pragma once
// The frame envelope every request and answer travels in, and the fixed blocks of the older protocol.
//
//  0..3 FF FF FF FF   4 A5   5 5A   6 BB   7 type   8 command   10 value   12 length n   14 payload   14+n
//  check
#include <cstdint>

namespace zavo {

inline constexpr int kFramePreambleSize = 7;
inline constexpr uint8_t kFramePreamble[kFramePreambleSize] = {0xFF, 0xFF, 0xFF, 0xFF, 0xA5, 0x5A, 0xBB};
inline constexpr int kFrameHeaderSize = 14;
inline constexpr int kFrameOverhead = 16; // header + check
inline constexpr int kMaxPayload = 512;
inline constexpr int kMaxFrameSize = kMaxPayload + kFrameOverhead; // 528

// Offsets inside a frame.
inline constexpr int kOffType = 7;
inline constexpr int kOffCommand = 8;
inline constexpr int kOffValue = 10;
inline constexpr int kOffLength = 12;
inline constexpr int kOffPayload = 14;

// Type byte: high nibble says how the frame is checked, low nibble what it is.
inline constexpr uint8_t kTypeCrc = 0xB0;
inline constexpr uint8_t kTypeSum = 0xF0;
inline constexpr uint8_t kTypeRequest = 0x0B;
inline constexpr uint8_t kTypeReply = 0x0C;
inline constexpr uint8_t kTypeAcknowledge = 0x0D;

// Register values after the seven preamble bytes, so the receiver need not re-run them.
inline constexpr uint16_t kCrcAfterPreamble = 0xB797;
inline constexpr uint16_t kSumAfterPreamble = 0x5B5E; // plus 256 x type byte

// Bits of the 32-bit command given to the frame builder above the 16-bit command word.
inline constexpr uint32_t kBuildSumFrame = 1u << 16;
inline constexpr uint32_t kBuildReply = 1u << 17;
inline constexpr uint32_t kBuildAcknowledge = 1u << 18;

// Short-form answers: a unit may answer with command word 0xFFFF (reply) or 0xFFFE (acknowledge) and
// carry the real command in the value word; the receiver rewrites them to the long form.
inline constexpr uint16_t kShortReply = 0xFFFF;
inline constexpr uint16_t kShortAcknowledge = 0xFFFE;

// Builds a frame into `out` (at least 16 + min(length, 512) bytes) and returns its size.
int BuildFrame(uint8_t* out, uint32_t command, uint16_t value, int length, const uint8_t* payload);

// Little-endian helpers for frame and image fields.
inline uint16_t LoadWord(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
inline void StoreWord(uint8_t* p, uint16_t v) {
    p[0] = static_cast<uint8_t>(v & 0xFF);
    p[1] = static_cast<uint8_t>(v >> 8);
}

// Protocol kinds of a port: frames (requests built as CRC or sum frames) or fixed blocks.
inline constexpr int kKindCrcFrames = 1;
inline constexpr int kKindSumFrames = 2;
inline constexpr int kKindBlocks100 = 3100;
inline constexpr int kKindBlocks150 = 3150;
inline constexpr int kKindBlocks300 = 3300;

// Block size (data + start byte + check byte) of a fixed-block kind, or 0 for any other kind.
constexpr int FixedBlockSize(int kind) {
    switch (kind) {
    case kKindBlocks100:
        return 102;
    case kKindBlocks150:
        return 152;
    case kKindBlocks300:
        return 302;
    default:
        return 0;
    }
}

// The older protocol's request: 0x30, N zero bytes, 0xCF. Returns its size (0 for a non-block kind).
int BuildFixedBlockRequest(uint8_t* out, int kind);

} // namespace zavo
