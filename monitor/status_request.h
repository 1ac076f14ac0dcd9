#pragma once
// A status-line call that the monitor asks the window to make (ShowStatus of the window): show a text,
// hide the line, or leave it as it is.
#include <optional>
#include <string>

#include "link/status_sink.h"
#include "monitor/colour.h"

namespace zavo {

// The status lines the monitor writes.
inline constexpr int kMonitorStateLine = 4;      // LabelState
inline constexpr int kMonitorCongruenceLine = 5; // LabelCongruence
inline constexpr int kMonitorStatusPriority = 10;
inline constexpr int kCongruenceDurationMs = 3000; // renewed by every block, gone 3 s after the last
inline constexpr int kStatusNoExpiry = -1;

enum class StatusAction {
    Keep, // no call: the line keeps what it shows
    Hide, // a call without text
    Show,
};

struct StatusRequest {
    StatusAction action = StatusAction::Keep;
    int line = 0;
    std::string text; // markup
    int durationMs = kStatusNoExpiry;
    std::optional<Colour> textColour; // none: the line's colour stays
    std::optional<Colour> background; // none: the line's colour stays
    int priority = kMonitorStatusPriority;
};

// The colour value a status-line call takes: the colour's value, or "leave it unchanged".
constexpr uint32_t StatusColourValue(std::optional<Colour> colour) {
    return colour ? colour->value : kColourUnchanged;
}

} // namespace zavo
