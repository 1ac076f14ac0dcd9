#pragma once
// The simulated ZAVO unit: bytes from the line go in, its answers come out. It answers the whole
// request vocabulary (identify, monitor, read, write, flash, restart), keeps a parameter memory with a
// flash copy, measures a warming-up engine, and can play the awkward peers of its SimConfig.
// Time moves only through Advance, so tests step it exactly; it is not thread-safe (wrap it).
#include <array>
#include <cstdint>
#include <deque>
#include <vector>

#include "link/receive_machine.h"
#include "sim/answer_gate.h"
#include "sim/engine_model.h"
#include "sim/legacy_block.h"
#include "sim/monitor_block.h"
#include "sim/output_curve.h"
#include "sim/sim_config.h"
#include "sim/unit_memory.h"

namespace zavo {

// The request vocabulary of the frame protocol.
namespace sim_command {
inline constexpr uint16_t kReadMonitor = 0x7030;
inline constexpr uint16_t kReadParams = 0x7010;
inline constexpr uint16_t kWriteParams = 0x7020;
inline constexpr uint16_t kStoreFlash = 0x7000;
inline constexpr uint16_t kRestart = 0xF000;
inline constexpr uint16_t kIdentify = 0xFEEE;
} // namespace sim_command

// One request the unit took off the line, in arrival order (tests check what the tool asked for, and
// in which order).
struct SimRequest {
    uint16_t command;
    uint16_t value; // the address of a read or write
    int length;     // payload bytes (a write's data, a read's count word)
};

class SimUnit {
  public:
    // The request record keeps the latest this many requests.
    static constexpr std::size_t kRequestRecordSize = 4096;

    // After a restart the unit hears nothing while it boots.
    static constexpr uint32_t kBootMs = 200;
    // Restart value that sends the unit into its loader (the port hand-over); the loader speaks no
    // frames and starts the firmware again when no programmer talks to it for this long.
    static constexpr uint16_t kRestartIntoLoader = 1500;
    static constexpr uint32_t kLoaderMs = 5000;
    // A partial request is dropped after this much silence (the receiver's 20 ticks of 5 ms).
    static constexpr uint32_t kReceiveTickMs = 5;
    // Firmware date reported in the monitor block: day, month, year, letter.
    static constexpr std::array<uint8_t, 4> kFirmwareName = {1, 6, 25, 'S'};

    explicit SimUnit(const SimConfig& config = {});
    SimUnit(const SimConfig& config, const UnitImage& memory);

    // Bytes arriving from the line.
    void Receive(const uint8_t* data, int count);
    // Answers waiting to go out on the line.
    int OutputSize() const { return static_cast<int>(output_.size()); }
    int ReadOutput(uint8_t* buffer, int max);
    std::vector<uint8_t> TakeOutput();
    // Lets `ms` milliseconds pass.
    void Advance(uint32_t ms);
    uint32_t nowMs() const { return nowMs_; }

    // What the unit would report in its monitor block now.
    MonitorBlock Monitor() const;
    const UnitMemory& memory() const { return memory_; }
    // Tests and the demo play a unit that changes its own words (calibration) meanwhile.
    UnitMemory& mutableMemory() { return memory_; }
    const SimConfig& config() const { return config_; }
    const EngineModel& engine() const { return engine_; }
    uint16_t programmingCount() const { return programmingCount_; }
    // False while the unit boots or sits in its loader.
    bool listening() const {
        return nowMs_ >= deafUntilMs_ && !(config_.faults.goneAfterRestart && restarts_ > 0);
    }
    uint32_t restarts() const { return restarts_; }
    uint32_t requestsSeen() const { return requestsSeen_; }
    uint32_t answersProduced() const { return gate_.produced(); }
    // The framed requests heard, oldest first (the latest kRequestRecordSize).
    const std::deque<SimRequest>& requestRecord() const { return requestRecord_; }

  private:
    class FrameSink;
    void HandleFrame(const uint8_t* frame, int length);
    void HandleUnitRequest(uint32_t answerKind, uint16_t command, uint16_t value, const uint8_t* payload,
                           int length);
    void Answer(uint32_t kind, uint16_t command, uint16_t value, const uint8_t* payload, int length);
    void Emit(uint8_t* bytes, int length);
    void Identify(uint32_t answerKind);
    void Restart(uint16_t value);
    void Reboot();

    SimConfig config_;
    UnitMemory memory_;
    EngineModel engine_;
    OutputStage outputs_;
    AnswerGate gate_;
    ReceiveMachine receiver_;
    LegacyRequestMatcher legacy_;
    SimNoise calibrationNoise_;
    std::deque<uint8_t> output_;
    uint32_t nowMs_ = 0;
    uint32_t deafUntilMs_ = 0;
    bool inLoader_ = false;
    bool wasRunning_ = false;
    uint16_t programmingCount_ = 0;
    uint32_t restarts_ = 0;
    uint32_t requestsSeen_ = 0;
    std::deque<SimRequest> requestRecord_;
};

} // namespace zavo
