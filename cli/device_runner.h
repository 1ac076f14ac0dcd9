#pragma once
// Runs a session for one zavo-cli device command: the settings' port choice, the port overrides, the
// link thread, and the UI tick every 50 ms on the calling thread. Every change of a status line is
// written to the error stream as "[line] text", expanded in English.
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

    // Ticks until `done` holds (true), the time runs out or the user interrupts (false).
    bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout);
    // Waits until a unit is connected; its link state (0: none within the time).
    int WaitForUnit(std::chrono::milliseconds timeout);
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
    std::ostream& err_;
    std::string error_;
    std::unique_ptr<Session> session_;
    std::string lastPrinted_[kStatusLineCount + 1];
    std::chrono::steady_clock::time_point started_;
};

} // namespace zavo::cli
