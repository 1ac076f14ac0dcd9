#pragma once
// The 192-byte parameter memory of the unit as a value type, byte-exact and little-endian, and the two
// other buffers of the same shape: what a read from the unit fills and what the unit must hold after
// programming.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "link/link_protocol.h"

namespace zavo {

// kImageSize (192) comes with the link's protocol constants: the link moves the same 192 bytes.

class ParamImage {
  public:
    constexpr ParamImage() = default;
    static ParamImage FromBytes(std::span<const uint8_t, kImageSize> bytes);

    // Offsets outside 0..191 read as 0 and are not written: the address map is trusted to stay inside,
    // but a wrong offset must never touch memory beside the image.
    uint8_t Byte(std::size_t offset) const { return offset < kImageSize ? bytes_[offset] : 0; }
    void SetByte(std::size_t offset, uint8_t value) {
        if (offset < kImageSize) bytes_[offset] = value;
    }
    // Little-endian words at offset, offset + 1.
    uint16_t Word(std::size_t offset) const {
        return static_cast<uint16_t>(Byte(offset) | (Byte(offset + 1) << 8));
    }
    void SetWord(std::size_t offset, uint16_t value) {
        SetByte(offset, static_cast<uint8_t>(value & 0xFFu));
        SetByte(offset + 1, static_cast<uint8_t>(value >> 8));
    }
    void Fill(uint8_t value) { bytes_.fill(value); }

    std::span<const uint8_t, kImageSize> Bytes() const { return bytes_; }
    std::span<uint8_t, kImageSize> Bytes() { return bytes_; }
    const uint8_t* data() const { return bytes_.data(); }
    uint8_t* data() { return bytes_.data(); }
    static constexpr std::size_t size() { return kImageSize; }

    bool operator==(const ParamImage&) const = default;

  private:
    std::array<uint8_t, kImageSize> bytes_{};
};

// Filled by reads from the unit at the replies' offsets.
using TransferBuffer = ParamImage;
// A copy of the working image taken when programming or verifying starts.
using ProgramSnapshot = ParamImage;

} // namespace zavo
