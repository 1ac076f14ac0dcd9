/*
 * Writes decoded monitor blocks as CSV rows through a sink made by the opener. Start opens the
 * file and writes the header at once. Add builds each row into the pending buffer and counts it.
 * Tick, or Stop, hands that buffer to the sink once flushEvery has passed since the last flush.
 * Marks wait in pendingMark_ until the next Add puts them into its row. A failed write, or a sink
 * that is no longer there, ends the recording through Fail, which drops the unwritten rows and
 * keeps the reason for statusText().
 */
#include "monitor/monitor_recorder.h"

#include "monitor/recording_csv.h"

namespace zavo {

MonitorRecorder::MonitorRecorder(RecorderClocks clocks, std::chrono::milliseconds flushEvery,
                                 SinkOpener opener)
    : clocks_(std::move(clocks)), flushEvery_(flushEvery), opener_(std::move(opener)) {}

MonitorRecorder::~MonitorRecorder() {
    Stop();
}

// A given monotonic clock replaces steady_clock, so flush timing and elapsed time can be driven
// without waiting.
std::chrono::steady_clock::time_point MonitorRecorder::Now() const {
    return clocks_.monotonic ? clocks_.monotonic() : std::chrono::steady_clock::now();
}

bool MonitorRecorder::Start(const std::filesystem::path& path) {
    // A recording on the go is flushed and closed before its counters and marks are reset for the
    // new file.
    Stop();
    status_.clear();
    reason_.clear();
    marks_.clear();
    pendingMark_.clear();
    pending_.clear();
    rows_ = 0;
    rowsWritten_ = 0;
    pendingRows_ = 0;
    nextMark_ = 1;
    path_ = path;
    std::string error;
    sink_ = opener_(path, error);
    if (!sink_) {
        reason_ = error;
        status_ = "Recording could not start: " + path.string() + ": " + error;
        return false;
    }
    // lastFlush_ starts here, so the first flush comes flushEvery after the header rather than at
    // the first row.
    started_ = lastFlush_ = Now();
    stoppedElapsed_ = std::chrono::milliseconds(0);
    pending_.append(RecordingHeader());
    pending_ += '\n';
    // The header goes straight to the sink. If that write fails, the sink is dropped and
    // recording() stays false.
    if (!sink_->Write(pending_)) {
        reason_ = sink_->error();
        status_ = "Recording could not start: " + path.string() + ": " + reason_;
        pending_.clear();
        sink_.reset();
        return false;
    }
    pending_.clear();
    return true;
}

void MonitorRecorder::Add(const MonitorValues& values, bool settingsIdentical, std::string_view stateText) {
    if (!sink_) return;
    const auto now = Now();
    RecordingRowContext context;
    // sinceStart is measured on the monotonic clock from Start, while the row's wall time comes
    // from the separate wall clock.
    context.sinceStart = std::chrono::duration_cast<std::chrono::milliseconds>(now - started_);
    context.wall = clocks_.wall ? clocks_.wall() : std::chrono::system_clock::now();
    context.settingsIdentical = settingsIdentical;
    context.stateText = stateText;
    // Marks given since the previous block go into this row and are then cleared, so a mark goes
    // into at most one row.
    context.mark = pendingMark_;
    pending_ += RecordingRow(values, context);
    pending_ += '\n';
    pendingMark_.clear();
    ++rows_;
    ++pendingRows_;
    Tick();
}

int MonitorRecorder::Mark(std::string_view text) {
    if (!sink_) return 0;
    // Numbers count on from 1 for the whole recording: a third mark with the text "warm" reads "3
    // warm".
    const int number = nextMark_++;
    std::string mark = std::to_string(number);
    if (!text.empty()) mark += " " + std::string(text);
    // Two marks before the next block share its row.
    if (!pendingMark_.empty()) pendingMark_ += "; ";
    pendingMark_ += mark;
    marks_.push_back(std::move(mark));
    return number;
}

void MonitorRecorder::Tick() {
    // lastFlush_ is set at each flush attempt, failed or not, so the interval runs from the last
    // attempt.
    if (!sink_ || Now() - lastFlush_ < flushEvery_) return;
    Flush();
}

bool MonitorRecorder::Flush() {
    lastFlush_ = Now();
    // A sink that is gone fails the recording even when nothing is pending.
    if (!sink_->StillThere()) {
        Fail(sink_->error());
        return false;
    }
    if (pending_.empty()) return true;
    if (!sink_->Write(pending_)) {
        Fail(sink_->error());
        return false;
    }
    pending_.clear();
    // rowsWritten_ grows only by rows the sink has accepted.
    rowsWritten_ += pendingRows_;
    pendingRows_ = 0;
    return true;
}

void MonitorRecorder::Fail(const std::string& what) {
    reason_ = what;
    status_ = "Recording stopped: " + path_.string() + ": " + what +
              " (the rows written until then stay in the file)";
    // Elapsed time is frozen at the failure, so elapsed() keeps reporting how long the recording
    // ran.
    stoppedElapsed_ = std::chrono::duration_cast<std::chrono::milliseconds>(Now() - started_);
    pending_.clear();
    pendingRows_ = 0;
    sink_.reset();
}

void MonitorRecorder::Stop() {
    if (!sink_) return;
    // A mark given after the last block has no row to go into; marks() still lists it.
    if (Flush()) {
        stoppedElapsed_ = std::chrono::duration_cast<std::chrono::milliseconds>(Now() - started_);
        sink_.reset();
    }
}

std::chrono::milliseconds MonitorRecorder::elapsed() const {
    if (!sink_) return stoppedElapsed_;
    return std::chrono::duration_cast<std::chrono::milliseconds>(Now() - started_);
}

} // namespace zavo
