// Feeds arbitrary line bytes to the simulated unit in every role, with time passing between chunks.
// With the top bit of the first byte set, the input is read as requests instead (command, value,
// payload) that are built into valid frames, so every handler meets hostile addresses and counts.
// The unit must never crash, its memory must keep valid check words, every answer of a unit without
// line faults must be a verified frame (or block), and a loop-back plug must return exactly its input.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "link/check_word.h"
#include "link/frame.h"
#include "link/receive_machine.h"
#include "sim/sim_unit.h"

namespace {

struct Counter final : zavo::ReceiveMachine::Sink {
    int delivered = 0;
    void Deliver(const uint8_t*, int) override { ++delivered; }
};

zavo::SimConfig ConfigFor(uint8_t selector) {
    zavo::SimConfig config;
    switch (selector & 0x07) {
    case 1:
        config.role = zavo::SimRole::Legacy;
        config.legacyKind = (selector & 0x08) ? zavo::kKindBlocks300 : zavo::kKindBlocks100;
        config.legacyCode = selector;
        break;
    case 2:
        config.role = zavo::SimRole::Foreign;
        config.name = "OTHER";
        break;
    case 3:
        config.role = zavo::SimRole::Echo;
        break;
    case 4:
        config.locked = true;
        break;
    case 5:
        config.faults.acknowledge = true;
        break;
    case 6:
        config.version = zavo::kSimOlderVersion;
        break;
    default:
        break;
    }
    return config;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const zavo::SimConfig config = ConfigFor(data[0]);
    zavo::SimUnit unit(config);
    std::vector<uint8_t> sent;
    std::vector<uint8_t> answered;
    size_t i = 1;
    const bool structured = (data[0] & 0x80) != 0;
    static constexpr uint16_t kCommands[] = {0xFEEE, 0x7030, 0x7010, 0x7020, 0x7000, 0xF000, 0x700A, 0x1234};
    while (structured && i + 4 <= size) {
        const uint32_t command = kCommands[data[i] & 0x07] | ((data[i] & 0x08) ? zavo::kBuildSumFrame : 0);
        const auto value = static_cast<uint16_t>(data[i + 1] | (data[i + 2] << 8));
        const size_t length = data[i + 3] < size - i - 4 ? data[i + 3] : size - i - 4;
        i += 4;
        uint8_t frame[zavo::kMaxFrameSize];
        const int n = zavo::BuildFrame(frame, command, value, static_cast<int>(length), data + i);
        i += length;
        unit.Receive(frame, n);
        sent.insert(sent.end(), frame, frame + n);
        unit.Advance(static_cast<uint32_t>(length) * 11);
        const std::vector<uint8_t> out = unit.TakeOutput();
        answered.insert(answered.end(), out.begin(), out.end());
    }
    while (!structured && i < size) {
        // A length byte, that many line bytes, then time passes in proportion.
        const size_t chunk = data[i++];
        const size_t n = chunk < size - i ? chunk : size - i;
        unit.Receive(data + i, static_cast<int>(n));
        sent.insert(sent.end(), data + i, data + i + n);
        i += n;
        unit.Advance(static_cast<uint32_t>(chunk) * 7);
        const std::vector<uint8_t> out = unit.TakeOutput();
        answered.insert(answered.end(), out.begin(), out.end());
        const zavo::UnitImage& ram = unit.memory().ram();
        if (zavo::ImageWord(ram, 126) != zavo::CheckWordOver(ram.data(), 126)) std::abort();
        if (zavo::ImageWord(ram, 190) != zavo::CheckWordOver(ram.data() + 128, 62)) std::abort();
    }
    if (config.role == zavo::SimRole::Echo) {
        if (answered != sent) std::abort();
        return 0;
    }
    // Every answer byte belongs to a frame (or block) the tool's receiver accepts.
    const int kind = config.role == zavo::SimRole::Legacy ? config.legacyKind : zavo::kKindCrcFrames;
    zavo::ReceiveMachine machine;
    machine.Reset(kind);
    Counter counter;
    for (uint8_t b : answered) machine.Feed(b, counter);
    if (machine.receiveCount() != 0) std::abort();
    if (!answered.empty() && counter.delivered == 0) std::abort();
    (void)unit.Monitor();
    return 0;
}
