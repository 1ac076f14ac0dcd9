#include "sim/legacy_block.h"

#include <cstring>

#include "link/frame.h"

namespace zavo {

namespace {

constexpr uint8_t kBlockCheckTarget = 0xFF; // 0xFF XOR every byte of a block gives 0

} // namespace

void LegacyRequestMatcher::Reset(int kind) {
    blockSize_ = FixedBlockSize(kind);
    count_ = 0;
}

bool LegacyRequestMatcher::Feed(uint8_t byte) {
    if (blockSize_ == 0) return false;
    if (count_ == 0) {
        if (byte == kLegacyRequestStart) count_ = 1;
        return false;
    }
    if (count_ < blockSize_ - 1) {
        if (byte == 0) {
            ++count_;
        } else {
            count_ = byte == kLegacyRequestStart ? 1 : 0; // a new request may start here
        }
        return false;
    }
    count_ = byte == kLegacyRequestStart ? 1 : 0;
    return byte == kLegacyRequestEnd;
}

int BuildLegacyAnswer(int kind, int code, uint8_t* out) {
    const int size = FixedBlockSize(kind);
    if (size == 0) return 0;
    std::memset(out, 0, static_cast<std::size_t>(size));
    out[0] = kLegacyAnswerStart;
    if (kind == kKindBlocks300) {
        out[2] = static_cast<uint8_t>((code >> 8) & 0xFF); // big-endian in the 300-byte blocks
        out[3] = static_cast<uint8_t>(code & 0xFF);
    } else {
        out[size - 2] = static_cast<uint8_t>(code & 0xFF); // the last data byte
    }
    uint8_t x = kBlockCheckTarget;
    for (int i = 0; i < size - 1; ++i) x ^= out[i];
    out[size - 1] = x;
    return size;
}

} // namespace zavo
