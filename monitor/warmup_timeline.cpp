/*
 * Turns decoded blocks after a connect into timeline events. ControllerStateText renders a block's
 * state line in English. WarmupTimeline is reset by LinkChanged on each connect or disconnect and
 * is then fed every block through Feed. It reports the first measuring block after a warm-up
 * state, and each new CJ125 fault while running.
 */
#include "monitor/warmup_timeline.h"

#include <cstdio>

#include "monitor/state_line.h"
#include "settings/text_markup.h"

namespace zavo {

namespace {

constexpr uint8_t kStateResetChip = 1;
constexpr uint8_t kStateInitChip = 3;
constexpr uint8_t kStateMainCycleStarts = 4;
constexpr uint8_t kStateRunning = 5;
constexpr int kEnglish = 0;

std::string After(std::string text, std::chrono::milliseconds since) {
    char buf[48];
    // Milliseconds are shown as seconds with one decimal: 4300 ms gives " 4.3 s after connect".
    std::snprintf(buf, sizeof buf, " %.1f s after connect", static_cast<double>(since.count()) / 1000.0);
    return text + buf;
}

} // namespace

std::string ControllerStateText(const MonitorValues& values) {
    const StatusRequest line = StateLine(values.state, values.cjIdent, values.cjDiag);
    // Only a Show call carries text, so a Keep or Hide call yields the empty text.
    if (line.action != StatusAction::Show) return {};
    return ExpandText(line.text, kEnglish);
}

void WarmupTimeline::LinkChanged(bool connected, TimePoint now) {
    // A repeated report of the same link state keeps the running timeline, its start time and its
    // flags.
    if (connected == connected_) return;
    connected_ = connected;
    connectedAt_ = now;
    warmingSeen_ = false;
    mainCycleSeen_ = false;
    lastFault_ = -1;
}

std::optional<TimelineEvent> WarmupTimeline::Feed(const MonitorValues& v, TimePoint now) {
    if (!connected_) return std::nullopt;
    const auto since = std::chrono::duration_cast<std::chrono::milliseconds>(now - connectedAt_);
    if (v.state >= kStateResetChip && v.state <= kStateInitChip) {
        // A restart of the controller begins a new warm-up.
        warmingSeen_ = true;
        mainCycleSeen_ = false;
        return std::nullopt;
    }
    // The main cycle may start between two blocks; the first measuring block then stands for it. A unit
    // that was already measuring when it connected has no warm-up to time.
    if ((v.state == kStateMainCycleStarts || v.state == kStateRunning) && warmingSeen_ && !mainCycleSeen_) {
        mainCycleSeen_ = true;
        return TimelineEvent{TimelineEvent::Kind::MainCycleStarts, since, After("Main cycle starts", since)};
    }
    if (v.state != kStateRunning) return std::nullopt;
    const CjDiagnosis diagnosis = DiagnoseCj125(v.cjIdent, v.cjDiag);
    if (!diagnosis.fault) {
        lastFault_ = -1;
        return std::nullopt;
    }
    // Ident goes in the high byte and diagnosis in the low byte, so a change in either counts as a
    // new fault; a fault-free running block clears lastFault_, so a fault that comes back is
    // reported again.
    const int fault = v.cjIdent << 8 | v.cjDiag;
    if (fault == lastFault_) return std::nullopt;
    lastFault_ = fault;
    return TimelineEvent{TimelineEvent::Kind::Fault, since,
                         After(ExpandText(diagnosis.text, kEnglish), since)};
}

} // namespace zavo
