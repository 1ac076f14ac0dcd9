#pragma once
// The recorder: every decoded monitor block becomes a row of a CSV recording (recording_csv.h). Rows
// are collected and handed to the file at least once a second (flushEvery), so a crash or a lost
// unit costs at most that much. A failed write (disk full, file or folder gone) ends the recording:
// what was written stays, and statusText() says why it stopped.
//
// Marks: Mark() numbers a mark (1, 2, ...) and puts it into the next row; a mark with a text (the
// warm-up timeline) carries it after the number. Times come from the clocks given, so tests run
// without waiting.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "monitor/monitor_record.h"
#include "monitor/record_file.h"

namespace zavo {

struct RecorderClocks {
    std::function<std::chrono::steady_clock::time_point()> monotonic; // empty: steady_clock
    std::function<std::chrono::system_clock::time_point()> wall;      // empty: system_clock
};

class MonitorRecorder {
  public:
    using SinkOpener =
        std::function<std::unique_ptr<RecordSink>(const std::filesystem::path&, std::string& error)>;

    explicit MonitorRecorder(RecorderClocks clocks = {},
                             std::chrono::milliseconds flushEvery = std::chrono::seconds(1),
                             SinkOpener opener = OpenRecordFile);
    ~MonitorRecorder();
    MonitorRecorder(const MonitorRecorder&) = delete;
    MonitorRecorder& operator=(const MonitorRecorder&) = delete;

    // Starts a new recording into `path` (the header is written at once); false when the file cannot
    // be opened or written, with the reason in statusText(). A recording on the go is stopped first.
    bool Start(const std::filesystem::path& path);
    // One decoded block; `stateText` is the controller-state line in English.
    void Add(const MonitorValues& values, bool settingsIdentical, std::string_view stateText);
    // Drops a numbered mark into the next row; returns its number (0 while not recording).
    int Mark(std::string_view text = {});
    // Hands the collected rows to the file when they have waited flushEvery (call it often).
    void Tick();
    // Writes what is left and closes the file.
    void Stop();

    bool recording() const { return sink_ != nullptr; }
    const std::filesystem::path& path() const { return path_; }
    int64_t rows() const { return rows_; }               // rows taken
    int64_t rowsWritten() const { return rowsWritten_; } // rows handed to the file
    std::chrono::milliseconds elapsed() const;
    // Why the last recording ended or could not start (English); empty after a normal stop.
    const std::string& statusText() const { return status_; }
    // Only the reason of that failure, as the system gave it ("No space left on device").
    const std::string& failureReason() const { return reason_; }
    // The marks of the current (or last) recording, as written.
    const std::vector<std::string>& marks() const { return marks_; }

  private:
    bool Flush();
    void Fail(const std::string& what);
    std::chrono::steady_clock::time_point Now() const;

    RecorderClocks clocks_;
    std::chrono::milliseconds flushEvery_;
    SinkOpener opener_;
    std::unique_ptr<RecordSink> sink_;
    std::filesystem::path path_;
    std::string pending_;
    std::string pendingMark_;
    std::vector<std::string> marks_;
    std::chrono::steady_clock::time_point started_{};
    std::chrono::steady_clock::time_point lastFlush_{};
    std::chrono::milliseconds stoppedElapsed_{0};
    int64_t rows_ = 0;
    int64_t rowsWritten_ = 0;
    int64_t pendingRows_ = 0;
    int nextMark_ = 1;
    std::string status_;
    std::string reason_;
};

} // namespace zavo
