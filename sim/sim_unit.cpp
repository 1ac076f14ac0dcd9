/*
 * Simulates the unit on a byte stream: Receive routes line bytes by role, echoing them, matching
 * legacy requests, or assembling frames whose requests HandleFrame records and answers. Answers
 * are built into frames and passed through the fault gate into an output queue that ReadOutput or
 * TakeOutput drains. Advance is the only clock: it steps the engine and outputs, recalibrates in
 * air whenever measuring starts, and ends a loader stay. Restart and Reboot reload memory from
 * flash and reset the receivers, while deafUntilMs_ keeps listening() false until boot or loader
 * time has passed.
 */
#include "sim/sim_unit.h"

#include <algorithm>
#include <cstring>

#include "link/frame.h"

namespace zavo {

namespace {

using namespace sim_command;

// A read whose payload is not exactly this length gets count -1 and is only acknowledged.
constexpr int kCountPayload = 2;        // read requests carry the byte count as one word
constexpr uint16_t kAirCalibBase = 256; // the calibration of an average sensor in free air
constexpr int kAirCalibSpread = 8;
constexpr int kGlowFull = 1023; // heater duty as the controller's PWM counts it

// The format key lies inside the CheckA block (bytes 0..125), so the check words must be
// recomputed after setting it.
UnitImage InitialImage(const SimConfig& config) {
    UnitImage image = FreshUnitImage();
    SetImageWord(image, unit_field::kFormatKey, config.version);
    UpdateCheckWords(image);
    return image;
}

} // namespace

// Adapts the receive machine's sink to this unit; one is made on the stack for each Receive call
// and holds only a reference.
class SimUnit::FrameSink final : public ReceiveMachine::Sink {
  public:
    explicit FrameSink(SimUnit& unit) : unit_(unit) {}
    void Deliver(const uint8_t* data, int length) override { unit_.HandleFrame(data, length); }

  private:
    SimUnit& unit_;
};

SimUnit::SimUnit(const SimConfig& config) : SimUnit(config, InitialImage(config)) {}

// The calibration noise gets a seed different from the engine's.
SimUnit::SimUnit(const SimConfig& config, const UnitImage& memory)
    : config_(config), memory_(memory), engine_(config.seed), gate_(config.faults),
      calibrationNoise_(config.seed ^ 0xA5A5A5A5u) {
    if (config_.locked) memory_.SetReadLock(true);
    memory_.SetBadStoreAddress(config_.faults.badStoreAddress);
    receiver_.Reset(kKindCrcFrames); // hears CRC and sum frames alike
    legacy_.Reset(config_.legacyKind);
    outputs_.Reset(memory_.ram());
}

void SimUnit::Receive(const uint8_t* data, int count) {
    if (count <= 0) return;
    // Echo returns every byte before the listening check, so it answers even while deaf and
    // bypasses the fault gate.
    if (config_.role == SimRole::Echo) {
        output_.insert(output_.end(), data, data + count);
        return;
    }
    // Bytes heard while deaf are dropped, not queued for later.
    if (!listening()) return;
    if (config_.role == SimRole::Legacy) {
        for (int i = 0; i < count; ++i) {
            // Each completed legacy request counts as a request; an answer of size 0 sends
            // nothing.
            if (!legacy_.Feed(data[i])) continue;
            ++requestsSeen_;
            uint8_t block[kMaxFrameSize];
            const int size = BuildLegacyAnswer(config_.legacyKind, config_.legacyCode, block);
            if (size > 0) Emit(block, size);
        }
        return;
    }
    // Time is turned into receiver ticks, e.g. 137 ms gives tick 27; silence is checked before the
    // arrival is noted so that a stale partial frame is dropped before new bytes join it.
    const uint32_t tick = nowMs_ / kReceiveTickMs;
    receiver_.CheckSilence(tick);
    receiver_.NoteArrival(tick);
    FrameSink sink(*this);
    // listening() is checked for each byte because a restart frame inside this buffer makes the
    // unit deaf, and the rest of the buffer is then lost.
    for (int i = 0; i < count && listening(); ++i) receiver_.Feed(data[i], sink);
}

int SimUnit::ReadOutput(uint8_t* buffer, int max) {
    // Copies the oldest bytes, at most `max`, and removes them from the queue; an empty queue or a
    // `max` of zero or less returns 0.
    const int n = std::min(max, OutputSize());
    if (n <= 0) return 0;
    std::copy_n(output_.begin(), n, buffer);
    output_.erase(output_.begin(), output_.begin() + n);
    return n;
}

std::vector<uint8_t> SimUnit::TakeOutput() {
    std::vector<uint8_t> out(output_.begin(), output_.end());
    output_.clear();
    return out;
}

void SimUnit::Advance(uint32_t ms) {
    if (ms == 0) return;
    nowMs_ += ms;
    // The loader ends at the first Advance after its deaf time; e.g. a loader restart at 1000 ms
    // stays deaf until 6000 ms, then reboots and stays deaf for another 200 ms.
    if (inLoader_ && listening()) {
        // Nobody reprogrammed the unit: the loader starts the firmware again.
        inLoader_ = false;
        Reboot();
        deafUntilMs_ = nowMs_ + kBootMs;
    }
    engine_.Advance(ms);
    outputs_.Update(memory_.ram(), engine_.measuring(), engine_.lambda1000(), engine_.potentiometerMv(), ms);
    // This is edge detection on wasRunning_; Reboot clears it, so calibration happens again after
    // each restart.
    if (engine_.measuring() && !wasRunning_) {
        // Each time the sensor is ready the unit calibrates it in air and keeps the value itself.
        const int calib = kAirCalibBase + calibrationNoise_.Around(kAirCalibSpread);
        memory_.SetOwnWord(unit_field::kAirCalib, static_cast<uint16_t>(calib));
    }
    wasRunning_ = engine_.measuring();
}

void SimUnit::HandleFrame(const uint8_t* frame, int length) {
    // The low nibble of the type byte marks a request; the high nibble chooses sum or CRC framing,
    // and the answer uses the same framing as the request.
    if (length < kFrameOverhead || (frame[kOffType] & 0x0F) != kTypeRequest) return; // answers are not for us
    ++requestsSeen_;
    const uint32_t answerKind = (frame[kOffType] & 0xF0) == kTypeSum ? kBuildSumFrame : 0;
    const uint16_t command = LoadWord(frame + kOffCommand);
    const uint16_t value = LoadWord(frame + kOffValue);
    const int payloadLength = LoadWord(frame + kOffLength);
    const uint8_t* payload = frame + kOffPayload;
    // The record is bounded: at 4096 entries the oldest one is dropped.
    if (requestRecord_.size() == kRequestRecordSize) requestRecord_.pop_front();
    requestRecord_.push_back(SimRequest{command, value, payloadLength});
    // Identify is answered in any role that reaches here; the other commands are answered only in
    // the Unit role.
    if (command == kIdentify) {
        Identify(answerKind);
        return;
    }
    if (config_.role == SimRole::Unit) HandleUnitRequest(answerKind, command, value, payload, payloadLength);
}

void SimUnit::Identify(uint32_t answerKind) {
    // Holds the name cut to kSimMaxNameLength bytes, a zero terminator, then three words of 2
    // bytes each.
    uint8_t payload[kSimMaxNameLength + 1 + 6];
    const auto nameLength = std::min<std::size_t>(config_.name.size(), kSimMaxNameLength);
    std::memcpy(payload, config_.name.data(), nameLength);
    int n = static_cast<int>(nameLength);
    payload[n++] = 0;
    for (uint16_t word : {config_.word1, config_.hardware, config_.version}) {
        StoreWord(payload + n, word);
        n += 2;
    }
    Answer(answerKind | kBuildReply, kIdentify, 0, payload, n);
}

void SimUnit::HandleUnitRequest(uint32_t answerKind, uint16_t command, uint16_t value, const uint8_t* payload,
                                int length) {
    const uint32_t reply = answerKind | kBuildReply;
    const uint32_t acknowledge = answerKind | kBuildAcknowledge;
    const bool known = command == kReadMonitor || command == kReadParams || command == kWriteParams ||
                       command == kStoreFlash;
    // The acknowledge fault covers only these four commands; a restart still takes effect.
    if (known && config_.faults.acknowledge) {
        // The unit heard the request but does not carry it out.
        Answer(acknowledge, command, value, nullptr, 0);
        return;
    }
    switch (command) {
    case kReadMonitor: {
        const int count = length == kCountPayload ? LoadWord(payload) : -1;
        // For example, value 10 with count 8 needs kMonitorBlockSize to be at least 18, otherwise
        // only an acknowledge is sent.
        if (count < 0 || value + count > kMonitorBlockSize) {
            Answer(acknowledge, command, value, nullptr, 0); // a range the unit does not have
            return;
        }
        const MonitorBlock block = Monitor();
        Answer(reply, command, value, block.data() + value, count);
        return;
    }
    case kReadParams: {
        uint8_t bytes[kUnitMemorySize];
        const int count = length == kCountPayload ? LoadWord(payload) : -1;
        // Read refuses counts past the 192-byte memory, so `bytes` cannot overflow.
        if (count < 0 || !memory_.Read(value, count, bytes)) {
            Answer(acknowledge, command, value, nullptr, 0);
            return;
        }
        Answer(reply, command, value, bytes, count);
        return;
    }
    case kWriteParams:
        if (!memory_.Write(value, payload, length)) {
            Answer(acknowledge, command, value, nullptr, 0); // nothing stored, the tool sends it again
            return;
        }
        Answer(reply, command, value, nullptr, 0);
        return;
    case kStoreFlash:
        memory_.Flash();
        ++programmingCount_;
        // The flash answer always carries value 0, whatever the request's value was.
        Answer(reply, command, 0, nullptr, 0);
        return;
    case kRestart:
        Restart(value);
        return; // never answered: the unit is gone at once
    default:
        return; // not a request of this unit
    }
}

void SimUnit::Answer(uint32_t kind, uint16_t command, uint16_t value, const uint8_t* payload, int length) {
    uint8_t frame[kMaxFrameSize];
    const int size = BuildFrame(frame, kind | command, value, length, payload);
    Emit(frame, size);
}

void SimUnit::Emit(uint8_t* bytes, int length) {
    // Bytes the gate refuses never reach the queue; the gate receives them writable.
    if (gate_.Pass(bytes, length)) output_.insert(output_.end(), bytes, bytes + length);
}

void SimUnit::Restart(uint16_t value) {
    Reboot();
    // The loader stays deaf for 5000 ms, a normal boot for 200 ms.
    inLoader_ = value == kRestartIntoLoader;
    deafUntilMs_ = nowMs_ + (inLoader_ ? kLoaderMs : kBootMs);
}

// The clock is not reset, and any writes that were not flashed are lost when memory reloads from
// flash.
void SimUnit::Reboot() {
    ++restarts_;
    memory_.Restart();
    engine_.Restart();
    outputs_.Reset(memory_.ram());
    receiver_.Reset(kKindCrcFrames);
    legacy_.Reset(config_.legacyKind);
    wasRunning_ = false;
}

MonitorBlock SimUnit::Monitor() const {
    using namespace unit_field;
    const UnitImage& ram = memory_.ram();
    SimMonitorValues v;
    v.key = config_.version;
    v.firmware = kFirmwareName;
    v.signature = UnitSettingsSignature(ram);
    // Truncated to whole seconds; the 16-bit word wraps after 65535 s.
    const auto upSeconds = static_cast<uint16_t>(engine_.sinceRestartMs() / 1000);
    v.testWords = {static_cast<uint16_t>(requestsSeen_),
                   static_cast<uint16_t>(gate_.sent()),
                   upSeconds,
                   static_cast<uint16_t>(restarts_),
                   programmingCount_,
                   0};
    const bool locked = ram[kNoReading] != 0;
    // Bit 0 is the heater, bit 1 measuring, bit 2 the read lock; the second word sets one bit for
    // the engine state.
    v.bitWords = {static_cast<uint16_t>((engine_.glow() > 0 ? 1 : 0) | (engine_.measuring() ? 2 : 0) |
                                        (locked ? 4 : 0)),
                  static_cast<uint16_t>(1u << engine_.state())};
    // Heater percent is scaled to PWM counts, e.g. 50 gives 511.
    v.wordsUZ = {static_cast<uint16_t>(engine_.glow() * kGlowFull / 100),
                 static_cast<uint16_t>(engine_.temperature()),
                 ImageWord(ram, kVdd),
                 ImageWord(ram, kVref),
                 ImageWord(ram, kAirCalib),
                 ImageWord(ram, kUnitWord)};
    const int lambda = engine_.lambda1000();
    const int afrCoef = ImageWord(ram, kAfrCoef);
    // The older version reports lambda in hundredths: 1000 becomes 100.
    v.lambda = static_cast<uint16_t>(config_.version == kSimOlderVersion ? lambda / 10 : lambda);
    v.afr = static_cast<uint16_t>(std::clamp(AfrTimes10(lambda, afrCoef), 0, 0xFFFF));
    v.temperature = static_cast<uint16_t>(std::max(engine_.temperature(), 0));
    // Output millivolts are doubled, e.g. 2500 mV is reported as 5000.
    v.out1 = static_cast<uint16_t>(outputs_.outputMv(0) * 2);
    v.out2 = static_cast<uint16_t>(outputs_.outputMv(1) * 2);
    v.potentiometer = static_cast<uint16_t>(engine_.potentiometerMv());
    v.state = static_cast<uint8_t>(engine_.state());
    v.glow = static_cast<uint8_t>(engine_.glow());
    v.battery = static_cast<uint16_t>(engine_.batteryMv());
    v.progCount = programmingCount_;
    v.afrRatio = static_cast<uint16_t>(afrCoef);
    v.correction = static_cast<uint8_t>(std::clamp(outputs_.correctionPercent(), 0, 255));
    v.o2 = OxygenFromLambda(lambda);
    return EncodeMonitorBlock(v);
}

} // namespace zavo
