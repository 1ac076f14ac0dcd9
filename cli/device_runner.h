#pragma once
// Runs a session for one zavo-cli device command: the settings' port choice, the port overrides, the
// link thread, and the UI tick every 50 ms of the monotonic clock on the calling thread. What the link
// reports (a result, a connection, a monitor block) is taken at once, between the ticks; while a
// command only waits for the unit's blocks, the ticks the clock passed are run when the unit reports
// (and the once-a-second tick on time), so the thread does not wake for nothing. Changes of the status
// lines are written to the error stream as "[line] text", in the language of the texts: with --verbose
// every one; by default a connection (and its loss), the last text of a command (its result) and the
// notices of line 3; with --quiet none. On a terminal a spinner with the elapsed time stands on stderr
// while the unit is searched for or a command runs.
#include <chrono>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

#include "app/session.h"
#include "cli/global_options.h"

namespace zavo::cli {

inline constexpr std::chrono::milliseconds kCliTick{50};
inline constexpr std::chrono::seconds kDefaultConnectTimeout{10};

// Exit codes of the device commands.
inline constexpr int kExitLinkFailed = 1;
inline constexpr int kExitNoUnit = 2;
inline constexpr int kExitVersionMismatch = 3;
inline constexpr int kExitLocked = 4;
inline constexpr int kExitMismatch = 5;

// Seconds as "10" or "2.5" (more than 0, at most a day); false for anything else.
bool ParseSeconds(const std::string& text, std::chrono::milliseconds& out);

class DeviceRunner {
  public:
    DeviceRunner(const GlobalOptions& options, std::ostream& err);
    ~DeviceRunner();

    // False (with the reason in error()) when the session could not be set up.
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    Session& session() { return *session_; }

    // How the ticks are run while waiting: every tick on time, or (waiting for monitor blocks) when the
    // link reports, with only the once-a-second tick on time.
    enum class Pace { EveryTick, OnLinkNews };
    // Ticks until `done` holds (true), the time runs out or the user interrupts (false).
    bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout,
                  Pace pace = Pace::EveryTick);
    // Waits until a unit is connected and its connection is on status line 1; its link state (0: none
    // within the time).
    int WaitForUnit(std::chrono::milliseconds timeout);
    // Waits for the next tick and runs it, so that what the link thread reported last (a connection) is on
    // the status lines.
    void TickOnce();
    // After WaitForUnit found none: what was found instead ("no unit answered within 10 s" only when
    // nothing answered and no port was in the way).
    std::string NoUnitText(std::chrono::milliseconds timeout) const;
    // Waits until the engine can take a command at once (idle, last exchange answered).
    bool WaitReady(std::chrono::milliseconds timeout);
    // Runs the sequencer's command to its end; false when interrupted or out of time.
    bool RunCommand(const std::function<bool()>& start, std::chrono::milliseconds timeout);
    bool interrupted() const;
    std::chrono::milliseconds Elapsed() const;

  private:
    bool Tick(const std::function<bool()>& done, std::chrono::milliseconds timeout, Pace pace);
    std::chrono::steady_clock::time_point TimeOfTick(int64_t tick) const {
        return started_ + tick * kCliTick;
    }
    // The time the loop has to wake at the latest for the ticks.
    std::chrono::steady_clock::time_point NextWake(Pace pace) const;
    // Runs every tick whose time has come, in order.
    void RunPassedTicks();
    void OnStatus(int line, const std::string& text);
    void Print(int line, const std::string& text);
    void FlushResult();
    void SetActivity(std::string activity);
    void ShowProgress();
    void ClearProgress();

    std::ostream& err_;
    Verbosity verbosity_;
    bool progress_;
    std::string error_;
    std::unique_ptr<Session> session_;
    std::string lastSeen_[kStatusLineCount + 1];
    bool connectedShown_ = false;
    bool closing_ = false;
    std::string pendingResult_; // the last text of status line 2, printed when the command ends
    std::string activity_;      // what the spinner says; empty: no spinner
    std::chrono::steady_clock::time_point activityStarted_;
    bool progressShown_ = false;
    std::chrono::steady_clock::time_point started_;
    int64_t ticksRun_ = 0; // tick n is due at started_ + n * 50 ms
};

} // namespace zavo::cli
