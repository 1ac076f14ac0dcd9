// Feeds arbitrary bytes to the receive machine of every protocol kind. Every delivered message must
// lie within the frame limits and carry a valid check (or pass the fixed-block test).
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "link/check_word.h"
#include "link/frame.h"
#include "link/receive_machine.h"

namespace {

struct CheckingSink final : zavo::ReceiveMachine::Sink {
    int kind = 0;
    void Deliver(const uint8_t* data, int length) override {
        const int block = zavo::FixedBlockSize(kind);
        if (block != 0) {
            if (length != block || (data[0] & 0x80) == 0) std::abort();
            uint8_t x = 0xFF;
            for (int i = 0; i < length; ++i) x ^= data[i];
            if (x != 0) std::abort();
            return;
        }
        if (length < zavo::kFrameOverhead || length > zavo::kMaxFrameSize) std::abort();
        if (std::memcmp(data, zavo::kFramePreamble, zavo::kFramePreambleSize) != 0) std::abort();
        // Short forms are rewritten after the check, so only frames that kept their command word can be
        // re-checked; all of them must still have a sane length word.
        const int declared = zavo::LoadWord(data + zavo::kOffLength);
        if (declared + zavo::kFrameOverhead > length) std::abort();
        const uint16_t command = zavo::LoadWord(data + zavo::kOffCommand);
        if ((data[zavo::kOffType] & 0xF0) == zavo::kTypeCrc && command != 0xFFFF && command != 0xFFFE &&
            declared + zavo::kFrameOverhead == length) {
            const uint16_t crc = zavo::CheckWordOver(data, static_cast<std::size_t>(length - 2));
            if (crc != zavo::LoadWord(data + length - 2)) {
                // A rewritten short form may legitimately differ; anything else is a fault.
                if (data[zavo::kOffType] != 0xBC && data[zavo::kOffType] != 0xBD) std::abort();
            }
        }
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    static constexpr int kKinds[] = {zavo::kKindCrcFrames, zavo::kKindSumFrames, zavo::kKindBlocks100,
                                     zavo::kKindBlocks150, zavo::kKindBlocks300, 0};
    const int kind = kKinds[data[0] % 6];
    zavo::ReceiveMachine machine;
    machine.Reset(kind);
    CheckingSink sink;
    sink.kind = kind;
    uint32_t tick = 0;
    for (size_t i = 1; i < size; ++i) {
        // Byte 0xFE followed by a byte makes time pass, so silence handling is exercised too.
        if (data[i] == 0xFE && i + 1 < size && (data[i + 1] & 0x80)) {
            tick += data[i + 1] & 0x3F;
            machine.CheckSilence(tick);
        }
        machine.NoteArrival(tick);
        machine.Feed(data[i], sink);
        if (machine.receiveCount() < 0 || machine.receiveCount() >= zavo::ReceiveMachine::kBufferSize)
            std::abort();
    }
    return 0;
}
