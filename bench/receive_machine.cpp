// Throughput of the receive side with realistic traffic: monitor replies (64-byte payload) separated
// by a few noise bytes, as a unit sends them. The wire at 115200 baud carries about 11.5 kB/s.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "link/com_data.h"
#include "link/frame.h"
#include "link/memory_port.h"
#include "link/port_directory.h"
#include "link/receive_machine.h"

namespace {

std::vector<uint8_t> Traffic(int kind, int frames) {
    std::mt19937 rng(7);
    std::vector<uint8_t> bytes;
    uint8_t frame[zavo::kMaxFrameSize];
    uint8_t payload[64];
    for (int i = 0; i < frames; ++i) {
        for (auto& b : payload) b = static_cast<uint8_t>(rng());
        const uint32_t sum = kind == zavo::kKindSumFrames ? zavo::kBuildSumFrame : 0;
        const int n = zavo::BuildFrame(frame, sum | zavo::kBuildReply | 0x7030, 0, 64, payload);
        for (int noise = static_cast<int>(rng() % 4); noise > 0; --noise)
            bytes.push_back(static_cast<uint8_t>(rng()));
        bytes.insert(bytes.end(), frame, frame + n);
    }
    return bytes;
}

struct CountingSink final : zavo::ReceiveMachine::Sink {
    int64_t frames = 0;
    void Deliver(const uint8_t*, int) override { ++frames; }
};

void BM_ReceiveMachine(benchmark::State& state) {
    const int kind = static_cast<int>(state.range(0));
    const auto traffic = Traffic(kind, 1000);
    zavo::ReceiveMachine machine;
    machine.Reset(kind);
    CountingSink sink;
    for (auto _ : state) {
        for (uint8_t b : traffic) machine.Feed(b, sink);
        benchmark::DoNotOptimize(sink.frames);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(traffic.size()));
    state.counters["frames_per_pass"] =
        static_cast<double>(sink.frames) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ReceiveMachine)->Arg(zavo::kKindCrcFrames)->Arg(zavo::kKindSumFrames);

// The whole receive pass: port bytes waiting -> scratch buffer -> machine -> shared queue -> Read.
void BM_PollAndRead(benchmark::State& state) {
    const auto traffic = Traffic(zavo::kKindCrcFrames, 40); // about what a unit sends in a few passes
    zavo::PortDirectory directory;
    directory.SetSystemPortsEnabled(false);
    auto line = std::make_shared<zavo::MemoryLine>();
    directory.AddVirtual(1, "bench", [line](int baud, zavo::OpenFailure&) {
        return std::unique_ptr<zavo::SerialPort>(new zavo::MemoryPort(line, baud));
    });
    zavo::COMData com(directory);
    const int id = com.Open(1, 115200, zavo::kKindCrcFrames);
    uint8_t buf[zavo::COMData::kMessageSize];
    uint32_t tick = 0;
    for (auto _ : state) {
        line->PeerSend(traffic);
        com.Poll(++tick);
        while (com.Read(id, buf, sizeof buf) > 0) {
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(traffic.size()));
}
BENCHMARK(BM_PollAndRead);

} // namespace
