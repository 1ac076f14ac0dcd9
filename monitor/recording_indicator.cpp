/*
 * Keeps what the recording indicator last showed, and Update reports whether the window must
 * repaint. The row count is taken only when the whole second changes, so it lags the recorder by
 * less than a second.
 */
#include "monitor/recording_indicator.h"

#include <cstdio>

namespace zavo {

bool RecordingIndicator::Update(bool recording, std::chrono::milliseconds elapsed, int64_t rows) {
    if (!recording) {
        const bool changed = !valid_ || recording_;
        valid_ = true;
        recording_ = false;
        seconds_ = 0;
        rows_ = 0;
        return changed;
    }
    // A negative elapsed time counts as 0 seconds, and 18250 ms shows as second 18.
    const int64_t seconds = elapsed.count() < 0 ? 0 : elapsed.count() / 1000;
    if (valid_ && recording_ && seconds == seconds_) return false;
    valid_ = true;
    recording_ = true;
    seconds_ = seconds;
    rows_ = rows;
    return true;
}

std::string RecordingElapsedText(int64_t seconds) {
    if (seconds < 0) seconds = 0;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return buf;
}

} // namespace zavo
