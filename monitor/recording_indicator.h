#pragma once
// What the status bar's recording indicator shows ("● REC 0:00:18  180 rows"): the whole seconds the
// recording has run and its rows as they stood when that second began. Rows arrive ten times a second;
// a text that followed each of them would repaint the label and lay out the status bar with every
// monitor block. Shown this way the indicator changes at most once a second.
#include <chrono>
#include <cstdint>
#include <string>

namespace zavo {

class RecordingIndicator {
  public:
    // The recorder's state on a window tick; true when what the indicator shows has changed (it
    // appeared, went, or a new second began).
    bool Update(bool recording, std::chrono::milliseconds elapsed, int64_t rows);
    // The next Update reports a change whatever it shows (a new recording, a new language).
    void Invalidate() { valid_ = false; }

    bool shown() const { return recording_; }
    int64_t seconds() const { return seconds_; }
    int64_t rows() const { return rows_; }

  private:
    bool valid_ = false;
    bool recording_ = false;
    int64_t seconds_ = 0;
    int64_t rows_ = 0;
};

// The elapsed time as the indicator shows it: "H:MM:SS" (hours go on past 9).
std::string RecordingElapsedText(int64_t seconds);

} // namespace zavo
