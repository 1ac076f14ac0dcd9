#include "link/link_engine.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "link/frame.h"

namespace zavo {

namespace {

// Tick comparison that survives the counter wrapping round.
bool After(uint32_t a, uint32_t b) {
    return static_cast<int32_t>(a - b) > 0;
}

bool ValidRange(int first, int last) {
    return first >= 0 && first < last && last < kImageSize;
}

} // namespace

LinkEngine::LinkEngine(COMData& com, Discovery& discovery, TraceFile& trace)
    : com_(com), discovery_(discovery), trace_(trace) {}

void LinkEngine::Reset() {
    idleCounter_.store(0, std::memory_order_release);
    exchange_.store(kExchangeWaiting, std::memory_order_release);
    wait_.store(0, std::memory_order_release);
    newMonitor_.store(false, std::memory_order_release);
    result_.store(kResultNone, std::memory_order_release);
}

MonitorBytes LinkEngine::CopyMonitorRecord() const {
    std::lock_guard lock(monitorMutex_);
    return monitor_;
}

ImageBytes LinkEngine::CopyTransferBuffer() const {
    std::lock_guard lock(transferMutex_);
    return transfer_;
}

// ---- Start operations (UI thread) ----

bool LinkEngine::PrepareStart(int exchange) {
    idleCounter_.store(0, std::memory_order_release); // no monitor request slips in while we wait
    sleep_(kStartSettleMs);
    // The unit's answer to the last request must be in: the exchange is then ready (2). Without a
    // unit (link state 0) an exchange that is still ready lets the operation start; it then fails in
    // the next step.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(startSpinLimitMs_);
    while (exchange_.load(std::memory_order_acquire) != kExchangeReady) {
        if (discovery_.LinkState() == kLinkNone) return false;
        if (std::chrono::steady_clock::now() > giveUp) return false;
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    exchange_.store(exchange, std::memory_order_release);
    attempts_.store(0, std::memory_order_release);
    wait_.store(0, std::memory_order_release);
    return true;
}

bool LinkEngine::StartRead(int first, int last) {
    if (Operation() != kOpIdle || !ValidRange(first, last)) return false;
    if (!PrepareStart(kExchangeReady)) return false;
    {
        std::lock_guard lock(transferMutex_);
        transfer_.fill(0);
    }
    start_.store(first, std::memory_order_relaxed);
    end_.store(last + 1, std::memory_order_relaxed);
    position_.store(first, std::memory_order_relaxed);
    chunk_.store(0, std::memory_order_relaxed);
    operation_.store(kOpRead, std::memory_order_release); // last: the parameters are complete
    if (waker_) waker_();
    return true;
}

bool LinkEngine::StartWrite(int first, int last, std::span<const uint8_t, kImageSize> image) {
    if (Operation() != kOpIdle || Result() != kResultNone || !ValidRange(first, last)) return false;
    if (!PrepareStart(kExchangeReady)) return false;
    {
        std::lock_guard lock(transferMutex_);
        std::copy(image.begin(), image.end(), transfer_.begin());
    }
    start_.store(first, std::memory_order_relaxed);
    end_.store(last + 1, std::memory_order_relaxed);
    position_.store(first, std::memory_order_relaxed);
    chunk_.store(0, std::memory_order_relaxed);
    operation_.store(kOpWrite, std::memory_order_release);
    if (waker_) waker_();
    return true;
}

bool LinkEngine::StartCommand(int code, int value, int timeoutMs) {
    if (Operation() != kOpIdle) return false;
    if (!PrepareStart(kExchangeCommandPending)) return false;
    commandCode_.store(code, std::memory_order_relaxed);
    commandValue_.store(value, std::memory_order_relaxed);
    // A period below one judgement would fail the command before the unit could answer.
    commandPeriod_.store(std::max(1, timeoutMs / kCommandPeriodMs), std::memory_order_relaxed);
    operation_.store(kOpCommand, std::memory_order_release);
    if (waker_) waker_();
    return true;
}

// ---- Senders (link thread) ----

void LinkEngine::Send(uint16_t command, uint16_t value, int length, const uint8_t* payload) {
    const int size = BuildFrame(frame_.data(), command, value, length, payload);
    com_.Write(discovery_.LinkId(), frame_.data(), size);
    exchange_.store(kExchangeWaiting, std::memory_order_release);
    wait_.store(kAnswerWaitTicks, std::memory_order_release);
    sentThisStep_ = true;
}

void LinkEngine::AskMonitor(int from, int to) {
    uint8_t count[2];
    StoreWord(count, static_cast<uint16_t>(to - from));
    Send(kCmdReadMonitor, static_cast<uint16_t>(from), 2, count);
    trace_.Line("ASK MON: %i\t%i\n", from, to);
}

void LinkEngine::AskParameters(int from, int to) {
    uint8_t count[2];
    StoreWord(count, static_cast<uint16_t>(to - from));
    Send(kCmdReadParams, static_cast<uint16_t>(from), 2, count);
    trace_.Line("ASK RS:\t%i\t%i\n", from, to);
}

void LinkEngine::SendParameters(int from, int to) {
    uint8_t payload[kMaxChunk];
    const int length = std::clamp(to - from, 0, kMaxChunk);
    {
        std::lock_guard lock(transferMutex_);
        std::copy_n(transfer_.begin() + from, length, payload);
    }
    Send(kCmdWriteParams, static_cast<uint16_t>(from), length, payload);
    trace_.Line("SEND RS:\t%i\t%i\n", from, to);
}

void LinkEngine::SendCommand(int code, int value) {
    Send(static_cast<uint16_t>(code), static_cast<uint16_t>(value), 0, nullptr);
    trace_.Line("CMD:\t%i\t%i\n", code, value);
}

// ---- Engine step (link thread) ----

void LinkEngine::Finish(int result) {
    // Idle first: a UI that sees the result may start the next operation at once.
    operation_.store(kOpIdle, std::memory_order_release);
    result_.store(result, std::memory_order_release);
    if (resultListener_) resultListener_();
}

uint32_t LinkEngine::TicksUntilDue(uint32_t tick) const {
    if (discovery_.LinkState() == kLinkNone) {
        if (Operation() != kOpIdle) return 1; // fails at once
        return discovery_.TicksUntilDue(tick);
    }
    // The watchdog bites on the first tick after the link deadline.
    const int32_t untilWatchdog = static_cast<int32_t>(linkDeadline_ + 1 - tick);
    uint32_t due = untilWatchdog < 1 ? 1 : static_cast<uint32_t>(untilWatchdog);
    const int wait = wait_.load(std::memory_order_acquire);
    uint32_t engineDue = 1;
    if (wait > 0) {
        engineDue = static_cast<uint32_t>(wait) + 1;
    } else if (Operation() == kOpIdle) {
        const int counter = idleCounter_.load(std::memory_order_acquire);
        engineDue = static_cast<uint32_t>(std::max(1, kMonitorIdleTicks + 1 - counter));
    }
    return std::min(due, engineDue);
}

void LinkEngine::CountTick() {
    if (discovery_.LinkState() == kLinkNone) return; // discovery keeps deadlines, not counts
    const int wait = wait_.load(std::memory_order_acquire);
    if (wait > 0) {
        wait_.store(wait - 1, std::memory_order_release);
        return;
    }
    if (Operation() != kOpIdle) return;
    // Below the monitor threshold by construction: a request due on this tick would have woken us.
    const int counter = idleCounter_.load(std::memory_order_acquire);
    if (counter < kMonitorIdleTicks) idleCounter_.store(counter + 1, std::memory_order_release);
}

bool LinkEngine::AwaitingBytes() const {
    if (discovery_.LinkState() == kLinkNone) return discovery_.ProbesOpen();
    return ExchangeState() != kExchangeReady;
}

bool LinkEngine::AwaitingAnswer() const {
    return discovery_.LinkState() != kLinkNone && ExchangeState() != kExchangeReady;
}

void LinkEngine::Step(uint32_t tick) {
    sentThisStep_ = false;
    if (discovery_.LinkState() == kLinkNone) {
        if (discovery_.Pass(tick)) {
            linkDeadline_ = tick + kWatchdogTicks;
            // The first monitor request goes out on the next step rather than after an idle period: until
            // the unit has answered one, nothing can start (the exchange is not ready) and no live value
            // is known. A wait left from a request of an earlier link has nothing to wait for.
            wait_.store(0, std::memory_order_release);
            idleCounter_.store(kMonitorIdleTicks, std::memory_order_release);
            TellNews();
        }
        if (Operation() != kOpIdle) Finish(kResultFailure);
        return;
    }
    if (After(tick, linkDeadline_)) {
        discovery_.Disconnect();
        TellNews();
        return;
    }
    const int id = discovery_.LinkId();
    for (;;) {
        const int length = com_.Read(id, frame_.data(), kFrameBufferSize);
        if (length <= 0) break;
        linkDeadline_ = tick + kWatchdogTicks;
        HandleAnswer(length);
    }
    const int wait = wait_.load(std::memory_order_acquire);
    if (wait > 0) {
        wait_.store(wait - 1, std::memory_order_release);
        return;
    }
    const int operation = Operation();
    switch (operation) {
    case kOpIdle:
        if (idleCounter_.fetch_add(1, std::memory_order_acq_rel) + 1 > kMonitorIdleTicks) {
            AskMonitor(0, kMonitorRecordSize);
            idleCounter_.store(0, std::memory_order_release);
        }
        break;
    case kOpRead:
    case kOpWrite:
        StepRange(operation);
        break;
    case kOpCommand:
        StepCommand();
        break;
    default:
        break;
    }
}

void LinkEngine::HandleAnswer(int length) {
    if (length < kFrameOverhead) return;
    const uint8_t* f = frame_.data();
    const int type = f[kOffType] & 0x0F;
    const uint16_t command = LoadWord(f + kOffCommand);
    const uint16_t value = LoadWord(f + kOffValue);
    // The payload as far as both the length word and the received message reach.
    const int payloadLength = std::min<int>(LoadWord(f + kOffLength), length - kFrameOverhead);
    const uint8_t* payload = f + kOffPayload;

    if (type == kTypeAcknowledge) {
        switch (command) {
        case kCmdFlash:
        case kCmdFlashAlt:
        case kCmdReadParams:
        case kCmdWriteParams:
        case kCmdReadMonitor:
        case kCmdWriteParamsAlt:
            exchange_.store(kExchangeAcknowledged, std::memory_order_release);
            wait_.store(0, std::memory_order_release);
            if (command == kCmdWriteParams) trace_.Line("WR ack:\t%i\n", value);
            break;
        default:
            break;
        }
        return;
    }
    if (type != kTypeReply) return;
    switch (command) {
    case kCmdFlash:
    case kCmdFlashAlt:
    case kCmdWriteParams:
    case kCmdWriteParamsAlt:
        exchange_.store(kExchangeReady, std::memory_order_release);
        wait_.store(0, std::memory_order_release);
        break;
    case kCmdReadParams:
        if (Operation() == kOpRead)
            StoreParameterAnswer(value, payload, payloadLength);
        else
            trace_.Line("unexpected RS:\t%i\n", Operation());
        break;
    case kCmdReadMonitor:
        if (Operation() == kOpIdle)
            StoreMonitorAnswer(value, payload, payloadLength);
        else
            trace_.Line("unexpected MON:\t%i\n", Operation());
        break;
    default:
        break;
    }
}

void LinkEngine::StoreMonitorAnswer(uint16_t address, const uint8_t* payload, int length) {
    MonitorBytes copy;
    {
        std::lock_guard lock(monitorMutex_);
        for (int i = 0; i < length && address + i < kMonitorRecordSize; ++i)
            monitor_[static_cast<std::size_t>(address + i)] = payload[i];
        copy = monitor_;
    }
    exchange_.store(kExchangeReady, std::memory_order_release);
    wait_.store(0, std::memory_order_release);
    newMonitor_.store(true, std::memory_order_release);
    trace_.Line("MON in:\t%i\t%i\t%i\t%i\t%i\t%i\n", LoadWord(&copy[8]), LoadWord(&copy[10]),
                LoadWord(&copy[12]), LoadWord(&copy[14]), LoadWord(&copy[16]), LoadWord(&copy[18]));
    TellNews();
}

void LinkEngine::StoreParameterAnswer(uint16_t address, const uint8_t* payload, int length) {
    exchange_.store(kExchangeReady, std::memory_order_release);
    wait_.store(0, std::memory_order_release);
    if (address + length > kImageSize) return; // past the end: not stored, but the chunk is answered
    {
        std::lock_guard lock(transferMutex_);
        std::copy_n(payload, length, transfer_.begin() + address);
    }
    trace_.Line("RS in:\t%i\t%i\n", address, length);
}

void LinkEngine::StepRange(int operation) {
    if (ExchangeState() == kExchangeReady) {
        // The previous chunk was answered, or the operation has just started.
        attempts_.store(0, std::memory_order_release);
        const int position =
            position_.load(std::memory_order_relaxed) + chunk_.load(std::memory_order_relaxed);
        position_.store(position, std::memory_order_relaxed);
        const int end = end_.load(std::memory_order_relaxed);
        if (position >= end) {
            Finish(kResultSuccess);
            trace_.Line("transfer done:\t%i\t%i\n", position, end);
            return;
        }
        const int chunk = std::min(end - position, kMaxChunk);
        chunk_.store(chunk, std::memory_order_relaxed);
        if (operation == kOpRead)
            AskParameters(position, position + chunk);
        else
            SendParameters(position, position + chunk);
        return;
    }
    // No answer within the wait, or an acknowledge: the chunk is sent again, a bounded number of times.
    const int attempts = attempts_.load(std::memory_order_relaxed) + 1;
    attempts_.store(attempts, std::memory_order_release);
    if (attempts > kMaxChunkRetries) {
        Finish(kResultFailure);
        trace_.Line("transfer failed after every re-send\n");
        return;
    }
    const int position = position_.load(std::memory_order_relaxed);
    const int chunk = chunk_.load(std::memory_order_relaxed);
    if (operation == kOpRead)
        AskParameters(position, position + chunk);
    else
        SendParameters(position, position + chunk);
}

void LinkEngine::StepCommand() {
    const int period = commandPeriod_.load(std::memory_order_relaxed);
    const int code = commandCode_.load(std::memory_order_relaxed);
    const int value = commandValue_.load(std::memory_order_relaxed);
    if (ExchangeState() == kExchangeCommandPending) SendCommand(code, value); // judged in this same tick
    const int exchange = ExchangeState();
    if (exchange == kExchangeReady) {
        Finish(kResultSuccess);
        trace_.Line("end of command: %i\n", code);
        return;
    }
    if (exchange == kExchangeAcknowledged) {
        const int attempts = attempts_.load(std::memory_order_relaxed) + period;
        attempts_.store(attempts, std::memory_order_release);
        SendCommand(code, value);
        if (attempts > kCommandPeriods * period) {
            Finish(kResultFailure);
            trace_.Line("fail of command: %i\n", code);
        }
        return;
    }
    // No answer within the wait. The first send counts as attempt 1; every judgement after it is one
    // more, and the command goes out again once per period.
    wait_.store(kAnswerWaitTicks, std::memory_order_release);
    const int attempts = attempts_.load(std::memory_order_relaxed) + 1;
    attempts_.store(attempts, std::memory_order_release);
    if (attempts <= kCommandPeriods * period) {
        if (attempts % period == 0 && !sentThisStep_) SendCommand(code, value);
    } else {
        Finish(kResultFailure);
        trace_.Line("error of command: %i\n", code);
    }
}

} // namespace zavo
