#pragma once
// Builds monitor blocks for the tests: a block of a current unit at rest, with setters by offset.
#include <cstdint>

#include "monitor/monitor_record.h"

namespace zavo::test {

class Block {
  public:
    Block() { Word(kMonKey, kMonKeyCurrent); }
    Block& Word(int offset, uint16_t value) {
        bytes[static_cast<std::size_t>(offset)] = static_cast<uint8_t>(value & 0xFF);
        bytes[static_cast<std::size_t>(offset) + 1] = static_cast<uint8_t>(value >> 8);
        return *this;
    }
    Block& Byte(int offset, uint8_t value) {
        bytes[static_cast<std::size_t>(offset)] = value;
        return *this;
    }
    MonitorRecord bytes{};
};

} // namespace zavo::test
