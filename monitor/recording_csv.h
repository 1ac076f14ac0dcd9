#pragma once
// The text of a recording: one CSV line per monitor block, after a header line that names every
// column with its unit. Numbers use a decimal point whatever the locale. Values the unit does not
// measure (lambda, AFR and O2 while the controller starts up, see measuring.h) are empty fields, never
// a made-up 0.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "monitor/monitor_record.h"

namespace zavo {

// The header line (without the line end).
std::string_view RecordingHeader();
inline constexpr int kRecordingColumnCount = 16;

// What one row holds besides the values.
struct RecordingRowContext {
    std::chrono::milliseconds sinceStart{0};    // monotonic time since the recording started
    std::chrono::system_clock::time_point wall; // wall-clock time of the block
    bool settingsIdentical = false;             // unit and PC hold the same settings
    std::string_view stateText;                 // the controller-state line in English (may be empty)
    std::string_view mark;                      // "" or the mark ("3" or "3 Main cycle starts ...")
};

// One row (without the line end).
std::string RecordingRow(const MonitorValues& values, const RecordingRowContext& context);

// Local wall-clock time as ISO 8601 with milliseconds and the UTC offset: 2026-12-13T10:43:55.123+01:00.
std::string IsoLocalTime(std::chrono::system_clock::time_point time);

// One field of a CSV line, quoted when it holds a comma, a quote or a line end.
std::string CsvField(std::string_view text);

// A row read back from a recording.
struct RecordedRow {
    double time = 0; // s since the start
    std::string wallClock;
    std::optional<double> lambda;
    std::optional<double> afr;
    double temperature = 0;                                    // deg C
    double heater = 0;                                         // %
    double out1 = 0, out2 = 0, battery = 0, potentiometer = 0; // V
    double correction = 0;                                     // %
    std::optional<double> o2;
    int state = 0;
    std::string stateText;
    bool settingsIdentical = false;
    std::string mark;
};

struct Recording {
    std::vector<RecordedRow> rows;
    int skippedLines = 0; // lines that were not rows of a recording (cut off, damaged)
    std::string error;    // not a recording at all (empty when it is one)
};

// Reads a recording's text. A last line cut off by a crash, and damaged lines, are skipped and
// counted; a text without the header is no recording. At most `maxRows` rows are taken.
Recording ParseRecording(std::string_view text, std::size_t maxRows = 10'000'000);

} // namespace zavo
