#pragma once
// Helpers of the simulated-unit tests: requests built with the frame builder, answers cut into frames
// by the receive machine the tool itself uses.
#include <cstdint>
#include <string>
#include <vector>

#include "link/frame.h"
#include "link/receive_machine.h"
#include "sim/sim_unit.h"

namespace zavo::test {

struct Frame {
    uint8_t type = 0; // whole type byte
    uint16_t command = 0;
    uint16_t value = 0;
    std::vector<uint8_t> payload;
    bool isReply() const { return (type & 0x0F) == kTypeReply; }
    bool isAcknowledge() const { return (type & 0x0F) == kTypeAcknowledge; }
    bool isSum() const { return (type & 0xF0) == kTypeSum; }
};

inline std::vector<uint8_t> Request(uint32_t command, uint16_t value,
                                    const std::vector<uint8_t>& payload = {}) {
    std::vector<uint8_t> frame(kMaxFrameSize);
    const int n = BuildFrame(frame.data(), command, value, static_cast<int>(payload.size()), payload.data());
    frame.resize(static_cast<std::size_t>(n));
    return frame;
}

inline std::vector<uint8_t> CountPayload(uint16_t count) {
    return {static_cast<uint8_t>(count & 0xFF), static_cast<uint8_t>(count >> 8)};
}

// Cuts bytes into verified frames (or blocks of a fixed-block kind) as the tool's port layer does.
class Collector final : public ReceiveMachine::Sink {
  public:
    explicit Collector(int kind = kKindCrcFrames) { machine_.Reset(kind); }
    void Feed(const std::vector<uint8_t>& bytes) {
        for (uint8_t b : bytes) machine_.Feed(b, *this);
    }
    void Deliver(const uint8_t* data, int length) override { messages.emplace_back(data, data + length); }
    std::vector<std::vector<uint8_t>> messages;

  private:
    ReceiveMachine machine_;
};

inline Frame ToFrame(const std::vector<uint8_t>& m) {
    Frame f;
    f.type = m[kOffType];
    f.command = LoadWord(m.data() + kOffCommand);
    f.value = LoadWord(m.data() + kOffValue);
    const int n = LoadWord(m.data() + kOffLength);
    f.payload.assign(m.begin() + kOffPayload, m.begin() + kOffPayload + n);
    return f;
}

inline std::vector<Frame> Frames(const std::vector<uint8_t>& bytes) {
    Collector c;
    c.Feed(bytes);
    std::vector<Frame> frames;
    for (const auto& m : c.messages) frames.push_back(ToFrame(m));
    return frames;
}

// Sends one request and returns the frames the unit answered with.
inline std::vector<Frame> Ask(SimUnit& unit, const std::vector<uint8_t>& request) {
    unit.Receive(request.data(), static_cast<int>(request.size()));
    return Frames(unit.TakeOutput());
}

// A unit that has run long enough to measure.
inline void WarmUp(SimUnit& unit, uint32_t ms = 15000) {
    for (uint32_t t = 0; t < ms; t += 50) unit.Advance(50);
}

inline std::vector<uint8_t> ReadParams(SimUnit& unit, int start, int count) {
    const auto frames = Ask(unit, Request(sim_command::kReadParams, static_cast<uint16_t>(start),
                                          CountPayload(static_cast<uint16_t>(count))));
    if (frames.size() != 1 || !frames[0].isReply()) return {};
    return frames[0].payload;
}

inline std::vector<uint8_t> ReadMonitor(SimUnit& unit) {
    const auto frames = Ask(unit, Request(sim_command::kReadMonitor, 0, CountPayload(kMonitorBlockSize)));
    if (frames.size() != 1 || !frames[0].isReply()) return {};
    return frames[0].payload;
}

} // namespace zavo::test
