#pragma once
// The warm-up timeline: after a unit connects, the time until its controller reports "Main cycle
// starts" (the sensor is hot and measuring begins) and every CJ125 fault it reports afterwards. The
// window shows the events on the chart and the recorder writes them as marks.
#include <chrono>
#include <optional>
#include <string>

#include "monitor/monitor_record.h"

namespace zavo {

struct TimelineEvent {
    enum class Kind { MainCycleStarts, Fault };
    Kind kind = Kind::MainCycleStarts;
    std::chrono::milliseconds sinceConnect{0};
    std::string text; // English, e.g. "Main cycle starts 4.3 s after connect"
};

// The controller-state line of a block in English ("Warming up", "CJ125.3 Heater open load"); empty
// for state 0 and states the tool does not know.
std::string ControllerStateText(const MonitorValues& values);

class WarmupTimeline {
  public:
    using TimePoint = std::chrono::steady_clock::time_point;

    // The link state changed: a connect starts a new timeline, a disconnect ends it.
    void LinkChanged(bool connected, TimePoint now);
    // One decoded block; the event it completes, if any.
    std::optional<TimelineEvent> Feed(const MonitorValues& values, TimePoint now);

  private:
    bool connected_ = false;
    TimePoint connectedAt_{};
    bool warmingSeen_ = false; // a warm-up state (1..3) since the connect
    bool mainCycleSeen_ = false;
    int lastFault_ = -1; // ident << 8 | diag of the fault last reported; -1 none
};

} // namespace zavo
