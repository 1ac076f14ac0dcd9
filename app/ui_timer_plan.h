#pragma once
// How often the window's timer runs. Its 50 ms tick is what the live values, the status lines, the
// device commands and the editors need; while nothing of that is due (the session quiet, no editor or
// held button in the window) and the user has not touched the window for a while, one tick a second
// is enough: a window left offline then costs next to nothing. Any input brings the 50 ms tick back
// at once.
#include <chrono>

namespace zavo {

inline constexpr int kBusyTimerMs = 50;
inline constexpr int kQuietTimerMs = 1000;
inline constexpr std::chrono::milliseconds kQuietAfterInput{2000};

// The interval for the timer's next tick: `sessionQuiet` from Session::Quiet, `windowQuiet` when no
// part of the window has work on the ticks, `sinceInput` the time since the user's last input.
int UiTimerIntervalMs(bool sessionQuiet, bool windowQuiet, std::chrono::milliseconds sinceInput);

} // namespace zavo
