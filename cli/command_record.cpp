/*
 * Records the unit's monitor blocks into a CSV file. Arguments are parsed first, then the port
 * choice is checked. The session's recorder is started on the file before any unit is awaited, and
 * the rows themselves are written by the recorder. The loop below only watches the session's
 * monitor revision, the link state and the recorder's recording() flag, and it ends on a row
 * count, a duration, an interrupt, a lost unit or a ten-second gap between blocks. After Stop, any
 * status text from the recorder turns the exit code into a link failure.
 */
#include "cli/command_record.h"

#include <filesystem>
#include <optional>
#include <ostream>

#include "cli/cli_texts.h"
#include "cli/device_runner.h"
#include "cli/file_command_support.h"
#include "cli/port_check.h"

namespace zavo::cli {

namespace {

constexpr const char* kUsage =
    "zavo-cli [global options] record FILE [--duration SECONDS] [--count N] [--timeout SECONDS]";

// A unit sends a block every 20 link ticks; a gap of ten seconds means the link is gone.
constexpr std::chrono::seconds kBlockGap{10};

// The whole text must be a number of at least 1, so "12x" and "0" fail, and the exceptions
// std::stol throws on no digits or overflow become false.
bool ParseCount(const std::string& text, long& out) {
    try {
        std::size_t used = 0;
        out = std::stol(text, &used);
        return used == text.size() && out >= 1;
    } catch (...) {
        return false;
    }
}

} // namespace

int CommandRecord(const GlobalOptions& options, const std::vector<std::string>& args, std::ostream& out,
                  std::ostream& err) {
    std::optional<std::filesystem::path> file;
    std::optional<std::chrono::milliseconds> duration;
    long count = -1;
    std::chrono::milliseconds timeout = kDefaultConnectTimeout;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        std::chrono::milliseconds seconds{};
        if (a == "--duration" && hasValue && ParseSeconds(args[i + 1], seconds)) {
            duration = seconds;
            ++i;
        } else if (a == "--count" && hasValue && ParseCount(args[i + 1], count)) {
            ++i;
        } else if (a == "--timeout" && hasValue && ParseSeconds(args[i + 1], timeout)) {
            ++i;
        } else if (!file && !a.empty() && a.front() != '-') {
            file = a;
        } else {
            err << "zavo-cli record: " << Tr(CliText::Usage, {kUsage}) << "\n";
            return kExitUsage;
        }
    }
    if (!file) {
        err << "zavo-cli record: " << Tr(CliText::Usage, {kUsage}) << "\n";
        return kExitUsage;
    }

    if (const int code = CheckPortChoice(options, "record", err); code >= 0) return code;
    DeviceRunner runner(options, err);
    Session& s = runner.session();
    MonitorRecorder& recorder = s.recorder();
    // The file first, so that a path that cannot be written is told at once; recording from the
    // connect on puts the warm-up of a unit that was just switched on into the file.
    if (!recorder.Start(*file)) {
        err << "zavo-cli record: " << recorder.statusText() << "\n";
        return kExitLinkFailed;
    }
    if (runner.WaitForUnit(timeout) == kLinkNone) {
        recorder.Stop();
        std::error_code ignored;
        std::filesystem::remove(*file, ignored); // only the header: nothing was recorded
        err << "zavo-cli record: " << runner.NoUnitText(timeout) << "\n";
        return kExitNoUnit;
    }
    err << "zavo-cli record: " << Tr(CliText::RecordingTo, {file->string()}) << "\n" << std::flush;
    const auto started = std::chrono::steady_clock::now();
    int exitCode = kExitOk;
    uint64_t seen = s.monitorRevision();
    auto lastBlock = started;
    // A count of -1 means no row limit, and rows() is what the recorder has written so far.
    while (count < 0 || recorder.rows() < count) {
        const auto now = std::chrono::steady_clock::now();
        if (duration && now - started >= *duration) break;
        // The wait is what is left of the block gap since the last block, capped by what is left
        // of the duration. For example, 3 s into a 5 s run with the last block at 2.5 s, the gap
        // leaves 9.5 s and the duration leaves 2 s, so the wait is 2 s.
        auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(lastBlock + kBlockGap - now);
        if (duration)
            wait = std::min(wait,
                            std::chrono::duration_cast<std::chrono::milliseconds>(started + *duration - now));
        runner.RunUntil([&] { return s.monitorRevision() != seen || s.LinkState() == kLinkNone; }, wait,
                        DeviceRunner::Pace::OnLinkNews);
        // An interrupt ends the loop like a reached count or duration: the recorder is still
        // stopped and the exit stays 0 unless it reports a status.
        if (runner.interrupted()) break;
        // The recorder has stopped by itself while the link ran, and its status text says why.
        if (!recorder.recording()) {
            err << "zavo-cli record: " << recorder.statusText() << "\n";
            return kExitLinkFailed;
        }
        if (s.LinkState() == kLinkNone) {
            err << "zavo-cli record: " << Tr(CliText::RecordingUnitLost) << "\n";
            exitCode = kExitLinkFailed;
            break;
        }
        if (s.monitorRevision() != seen) {
            seen = s.monitorRevision();
            lastBlock = std::chrono::steady_clock::now();
        } else if (std::chrono::steady_clock::now() - lastBlock >= kBlockGap) {
            err << "zavo-cli record: " << Tr(CliText::RecordingNoData, {std::to_string(kBlockGap.count())})
                << "\n";
            exitCode = kExitLinkFailed;
            break;
        }
    }
    recorder.Stop();
    // The status is read after Stop, so a failure while finishing the file also turns an otherwise
    // good end into a link failure.
    if (!recorder.statusText().empty()) {
        err << "zavo-cli record: " << recorder.statusText() << "\n";
        return kExitLinkFailed;
    }
    out << file->string() << "\t" << recorder.rows() << " rows\t"
        << static_cast<double>(recorder.elapsed().count()) / 1000.0 << " s\n";
    return exitCode;
}

} // namespace zavo::cli
