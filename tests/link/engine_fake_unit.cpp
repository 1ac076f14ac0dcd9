/*
 * Implements the scripted unit, its virtual port, the recording status sink and the rig that
 * drives port layer, discovery and engine one tick at a time. A write on a FakeUnitPort hands the
 * bytes straight to FakeUnit::Receive. Receive parses them, logs each request with the tick the
 * rig last set through SetNow, and returns the answer, which the port queues for the next Poll to
 * read. The unit's script, answers table and request log are guarded by the unit's mutex, and the
 * sink's record by its own. Each rig tick runs in a fixed order: unit clock, then Poll, then Step.
 */
#include "engine_fake_unit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <sys/eventfd.h>
#include <unistd.h>

#include "link/frame.h"
#include "link/link_protocol.h"
#include "link/receive_machine.h"

namespace zavo::test {

namespace {

// Its wait handle is an eventfd that polls readable exactly while answer bytes wait, as a device does.
class FakeUnitPort final : public SerialPort {
  public:
    // The eventfd is opened non-blocking; if it cannot be created, ready_ is -1, the destructor
    // skips the close and WaitHandle returns -1.
    FakeUnitPort(FakeUnit* unit, int baud)
        : unit_(unit), baud_(baud), ready_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}
    ~FakeUnitPort() override {
        if (ready_ >= 0) ::close(ready_);
    }
    int WaitHandle() const override { return ready_; }
    int BytesWaiting() override {
        std::lock_guard lock(mutex_);
        return static_cast<int>(inbound_.size());
    }
    // Bytes are taken from the front of the queue. Once the queue is empty, reading the eventfd
    // resets its counter to zero, so the handle stops polling readable until the next answer
    // arrives.
    int Read(uint8_t* buffer, int max) override {
        std::lock_guard lock(mutex_);
        const int n = std::min<int>(max, static_cast<int>(inbound_.size()));
        std::copy_n(inbound_.begin(), n, buffer);
        inbound_.erase(inbound_.begin(), inbound_.begin() + n);
        if (inbound_.empty()) {
            uint64_t count = 0;
            [[maybe_unused]] const ssize_t got = ::read(ready_, &count, sizeof count);
        }
        return n;
    }
    // The unit is called before the port lock is taken, so the unit's mutex and the port's mutex
    // are never held at once. Each non-empty answer adds 1 to the eventfd counter, and any nonzero
    // count keeps the handle readable until Read drains the queue.
    int Write(const uint8_t* data, int count) override {
        std::vector<uint8_t> answer = unit_->Receive(data, count, baud_);
        std::lock_guard lock(mutex_);
        inbound_.insert(inbound_.end(), answer.begin(), answer.end());
        if (!inbound_.empty()) {
            const uint64_t one = 1;
            [[maybe_unused]] const ssize_t put = ::write(ready_, &one, sizeof one);
        }
        return count;
    }
    // Drops every queued answer byte and zeroes the eventfd counter, so the handle reads as idle
    // again.
    void Purge() override {
        std::lock_guard lock(mutex_);
        inbound_.clear();
        uint64_t count = 0;
        [[maybe_unused]] const ssize_t got = ::read(ready_, &count, sizeof count);
    }

  private:
    FakeUnit* unit_; // owned by the test, which outlives the port layer's use of it
    int baud_;
    std::mutex mutex_;
    std::deque<uint8_t> inbound_;
    int ready_;
};

// Gathers each whole frame the receive machine delivers, as a copy.
struct FrameCollector final : ReceiveMachine::Sink {
    void Deliver(const uint8_t* data, int length) override { frames.emplace_back(data, data + length); }
    std::vector<std::vector<uint8_t>> frames;
};

} // namespace

// Allocates room for the largest frame, then shrinks to the length BuildFrame reports.
std::vector<uint8_t> UnitFrame(uint32_t command, uint16_t value, const std::vector<uint8_t>& payload) {
    std::vector<uint8_t> f(kMaxFrameSize);
    f.resize(static_cast<std::size_t>(
        BuildFrame(f.data(), command, value, static_cast<int>(payload.size()), payload.data())));
    return f;
}

void FakeUnit::SetAnswer(uint16_t command, Answer answer) {
    std::lock_guard lock(mutex_);
    answers_[command] = answer;
}

void FakeUnit::SetSilent(bool silent) {
    std::lock_guard lock(mutex_);
    silent_ = silent;
}

void FakeUnit::SetNow(uint32_t tick) {
    std::lock_guard lock(mutex_);
    now_ = tick;
}

std::vector<UnitRequest> FakeUnit::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::vector<UnitRequest> FakeUnit::RequestsOf(uint16_t command) const {
    std::lock_guard lock(mutex_);
    std::vector<UnitRequest> out;
    for (const auto& r : requests_)
        if (r.command == command) out.push_back(r);
    return out;
}

std::vector<int> FakeUnit::OpenBauds() const {
    std::lock_guard lock(mutex_);
    return openBauds_;
}

void FakeUnit::ClearRequests() {
    std::lock_guard lock(mutex_);
    requests_.clear();
}

// Each open logs its baud, so tests can see which speeds were tried. The opener captures this, so
// the unit must outlive every port it opens.
PortDirectory::VirtualOpener FakeUnit::Opener() {
    return [this](int baud, OpenFailure&) -> std::unique_ptr<SerialPort> {
        {
            std::lock_guard lock(mutex_);
            openBauds_.push_back(baud);
        }
        return std::make_unique<FakeUnitPort>(this, baud);
    };
}

// Dead is checked first and answers nothing. Echo comes before the baud filter, so a loop-back
// plug answers at any speed unless it is silent. answerBaud then filters both the block mode and
// the frame mode.
std::vector<uint8_t> FakeUnit::Receive(const uint8_t* data, int count, int baud) {
    std::lock_guard lock(mutex_);
    if (mode == Mode::Dead) return {};
    if (mode == Mode::Echo && !silent_) return std::vector<uint8_t>(data, data + count);
    if (answerBaud != 0 && baud != answerBaud) return {};
    if (mode == Mode::OlderBlocks) {
        const int size = FixedBlockSize(blockKind);
        // Only a request exactly one block long, with the expected first byte, gets an answer;
        // everything else is ignored.
        if (silent_ || count != size || data[0] != 0x30) return {};
        std::vector<uint8_t> block(static_cast<std::size_t>(size), 0);
        block[0] = 0xB0;
        // Where the code goes depends on the block kind: byte 100, byte 150, or bytes 2 and 3 high
        // byte first.
        if (blockKind == kKindBlocks100) block[100] = static_cast<uint8_t>(blockCode);
        if (blockKind == kKindBlocks150) block[150] = static_cast<uint8_t>(blockCode);
        if (blockKind == kKindBlocks300) {
            block[2] = static_cast<uint8_t>(blockCode >> 8);
            block[3] = static_cast<uint8_t>(blockCode & 0xFF);
        }
        uint8_t x = 0xFF; // 0xFF XOR every byte of the block must come to 0
        for (int i = 0; i + 1 < size; ++i) x ^= block[static_cast<std::size_t>(i)];
        block.back() = x;
        return block;
    }
    // A fresh machine is built on each call, so only frames that arrive whole within this one
    // write are parsed.
    ReceiveMachine machine;
    machine.Reset(kKindCrcFrames);
    FrameCollector collector;
    for (int i = 0; i < count; ++i) machine.Feed(data[i], collector);
    std::vector<uint8_t> out;
    for (const auto& f : collector.frames) {
        UnitRequest request;
        request.tick = now_;
        request.baud = baud;
        request.type = f[kOffType];
        request.command = LoadWord(&f[kOffCommand]);
        request.value = LoadWord(&f[kOffValue]);
        // The payload lies between the header and the two bytes that end each frame.
        request.payload.assign(f.begin() + kOffPayload, f.end() - 2);
        requests_.push_back(request);
        if (silent_) continue; // heard, but no answer
        // The custom hook is asked first. nullopt falls through to the default answer, while an
        // empty vector sends nothing for this request.
        if (custom) {
            if (auto frames = custom(request)) {
                for (const auto& a : *frames) out.insert(out.end(), a.begin(), a.end());
                continue;
            }
        }
        const auto answer = AnswerFrame(request);
        out.insert(out.end(), answer.begin(), answer.end());
    }
    return out;
}

// Reached only from Receive, under the unit's mutex, which also guards answers_. Commands with no
// entry in answers_ get a Reply. A short-form acknowledge carries the command in its value field
// instead of the frame's command code.
std::vector<uint8_t> FakeUnit::AnswerFrame(const UnitRequest& r) {
    Answer how = Answer::Reply;
    if (auto it = answers_.find(r.command); it != answers_.end()) how = it->second;
    if (how == Answer::Silent) return {};
    const uint32_t kindBit = how == Answer::Reply ? kBuildReply : kBuildAcknowledge;
    if (how == Answer::Acknowledge)
        return shortForm ? UnitFrame(kindBit | kShortAcknowledge, r.command, {})
                         : UnitFrame(kindBit | r.command, r.value, {});
    // The requested count comes from the first payload word, or is 0 when the payload is shorter
    // than two bytes.
    auto count = [&] { return r.payload.size() >= 2 ? LoadWord(r.payload.data()) : 0; };
    switch (r.command) {
    case kCmdIdentify: {
        std::vector<uint8_t> payload;
        if (identifyPayload) {
            payload = *identifyPayload;
        } else {
            payload.assign(name.begin(), name.end());
            payload.push_back(0);
            for (uint16_t w : words) {
                payload.push_back(static_cast<uint8_t>(w & 0xFF));
                payload.push_back(static_cast<uint8_t>(w >> 8));
            }
        }
        return UnitFrame(kBuildReply | kCmdIdentify, 0, payload);
    }
    case kCmdReadMonitor:
    case kCmdReadParams: {
        const bool mon = r.command == kCmdReadMonitor;
        const int size = mon ? 64 : 192;
        std::vector<uint8_t> bytes;
        // The range is clipped to the record size. For example, address 60 with count 8 on the
        // 64-byte monitor returns addresses 60 to 63, and address 64 returns no bytes at all.
        for (int a = r.value; a < r.value + count() && a < size; ++a)
            bytes.push_back(mon ? monitor[static_cast<std::size_t>(a)] : params[static_cast<std::size_t>(a)]);
        return UnitFrame(kBuildReply | r.command, r.value, bytes);
    }
    case kCmdWriteParams:
        // Bytes that would fall past the end of the 192-byte params array are dropped.
        for (std::size_t i = 0; i < r.payload.size() && r.value + i < params.size(); ++i)
            params[r.value + i] = r.payload[i];
        return shortForm ? UnitFrame(kBuildReply | kShortReply, r.command, {})
                         : UnitFrame(kBuildReply | r.command, r.value, {});
    case kCmdFlash:
        return shortForm ? UnitFrame(kBuildReply | kShortReply, r.command, {})
                         : UnitFrame(kBuildReply | r.command, 0, {});
    default:
        return {}; // the restart command and anything unknown: no answer
    }
}

// A missing text stays nullopt, which marks a clear, and TextsOn leaves such calls out.
void RecordingSink::ShowStatus(int line, std::optional<std::string_view> text, int durationMs,
                               uint32_t textColour, uint32_t backColour, int priority) {
    std::lock_guard lock(mutex_);
    StatusCall call;
    call.kind = StatusCall::Show;
    call.line = line;
    if (text) call.text = std::string(*text);
    call.durationMs = durationMs;
    call.textColour = textColour;
    call.backColour = backColour;
    call.priority = priority;
    calls_.push_back(call);
}

void RecordingSink::ResetStatusPriority(int line, int priority) {
    std::lock_guard lock(mutex_);
    StatusCall call;
    call.kind = StatusCall::ResetPriority;
    call.line = line;
    call.priority = priority;
    calls_.push_back(call);
}

void RecordingSink::ComMenuChanged() {
    std::lock_guard lock(mutex_);
    StatusCall call;
    call.kind = StatusCall::ComMenu;
    calls_.push_back(call);
}

std::vector<StatusCall> RecordingSink::Calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

std::vector<std::string> RecordingSink::TextsOn(int line) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const auto& c : calls_)
        if (c.kind == StatusCall::Show && c.line == line && c.text) out.push_back(*c.text);
    return out;
}

int RecordingSink::ComMenuRebuilds() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(calls_.begin(), calls_.end(),
                                          [](const StatusCall& c) { return c.kind == StatusCall::ComMenu; }));
}

void RecordingSink::Clear() {
    std::lock_guard lock(mutex_);
    calls_.clear();
}

// No-op sleepers keep every wait out of the tests, and with system ports disabled only virtual
// ports are listed.
EngineRig::EngineRig() {
    directory.SetSystemPortsEnabled(false);
    discovery.SetSleeper([](int) {});
    engine.SetSleeper([](int) {});
    discovery.SetSelection(kSelectionAuto);
}

// The ports are enumerated again so that COMData sees the new port.
std::shared_ptr<FakeUnit> EngineRig::AddUnit(int port) {
    auto unit = std::make_shared<FakeUnit>();
    units[port] = unit;
    directory.AddVirtual(port, "fake" + std::to_string(port), unit->Opener());
    com.EnumeratePorts();
    return unit;
}

// The opener reports a denied permission and returns no port.
void EngineRig::AddDeniedPort(int port) {
    directory.AddVirtual(port, "/dev/denied" + std::to_string(port), [](int, OpenFailure& failure) {
        failure = OpenFailure::PermissionDenied;
        return std::unique_ptr<SerialPort>();
    });
    com.EnumeratePorts();
}

// The tick is stored and the unit clock set before Poll and Step, so a request written during Step
// is logged with this tick. Its answer is read by the next tick's Poll.
void EngineRig::Tick(int count) {
    for (int i = 0; i < count; ++i) {
        ++tick;
        for (auto& [port, unit] : units) unit->SetNow(tick);
        com.Poll(tick);
        engine.Step(tick);
    }
}

// done is checked before each tick and once more after the last one, so at most limit ticks run.
// If done already holds, it returns without ticking.
bool EngineRig::TickUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit; ++i) {
        if (done()) return true;
        Tick();
    }
    return done();
}

// An ASSERT failure returns only from this helper. The calling test keeps running unless it checks
// for a fatal failure itself.
void EngineRig::ConnectTo(int port) {
    ASSERT_TRUE(TickUntil([&] { return discovery.LinkState() != kLinkNone; }, 200));
    ASSERT_EQ(discovery.ConnectedPort(), port);
    ASSERT_TRUE(TickUntil([&] { return engine.ExchangeState() == LinkEngine::kExchangeReady; }, 40));
}

} // namespace zavo::test
