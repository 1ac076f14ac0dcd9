#pragma once
// A session with the simulated unit in-process and no threads: link ticks and UI ticks are stepped by
// the test (ten 5 ms link ticks per 50 ms UI tick), the unit's clock follows them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/session.h"

namespace zavo::testing_support {

inline std::filesystem::path FreshTempDir(const std::string& name) {
    static int counter = 0;
    auto dir = std::filesystem::temp_directory_path() /
               ("zavo-" + name + "-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

class SessionHarness {
  public:
    // `keepBackups`: every programming keeps the unit's memory in backupDir() first.
    explicit SessionHarness(SimConfig config = {}, const std::string& name = "session",
                            bool keepBackups = false)
        : dir_(FreshTempDir(name)), keepBackups_(keepBackups), session_(MakeOptions(config)) {
        session_.engine().SetSleeper([](int) {});
        session_.discovery().SetSleeper([](int) {});
        session_.statusLines().SetListener([this](int line, const StatusLine& s) {
            if (line == kLineResult && s.visible) results_.push_back(s.text);
        });
        session_.Start();
    }

    Session& session() { return session_; }
    const std::vector<std::string>& results() const { return results_; }
    std::filesystem::path logPath() const { return dir_ / "ttt.log"; }
    std::filesystem::path backupDir() const { return dir_ / "units"; }

    // One link tick (5 ms of the unit's time).
    void LinkTick() {
        ms_ += 5;
        session_.StepLink();
    }
    // One UI tick with its ten link ticks; `betweenLinkTicks` runs before each of them.
    void UiTick(const std::function<void()>& betweenLinkTicks = {}) {
        for (int i = 0; i < 10; ++i) {
            if (betweenLinkTicks) betweenLinkTicks();
            LinkTick();
        }
        session_.UiTick();
    }
    // Steps until `done` holds; false when it did not within `maxUiTicks`.
    bool RunUntil(const std::function<bool()>& done, int maxUiTicks = 2000) {
        for (int i = 0; i < maxUiTicks; ++i) {
            if (done()) return true;
            UiTick();
        }
        return done();
    }
    // Connected, and the engine idle with its last exchange answered, so a start does not wait.
    bool Connect() {
        return RunUntil([this] { return session_.DeviceCommandsEnabled(); }) && ReadyForCommand();
    }
    // Link ticks until the engine is idle and its last request answered (a command may start at once).
    bool ReadyForCommand() {
        for (int i = 0; i < 1000; ++i) {
            if (session_.engine().Operation() == LinkEngine::kOpIdle &&
                session_.engine().ExchangeState() == LinkEngine::kExchangeReady &&
                session_.engine().Result() == kResultNone)
                return true;
            ms_ += 5;
            session_.StepLink();
        }
        return false;
    }
    // Runs until the sequencer has nothing running and line 2 shows a final text.
    bool RunUntilIdle(int maxUiTicks = 3000) {
        return RunUntil(
            [this] {
                return session_.engine().Operation() == LinkEngine::kOpIdle &&
                       session_.engine().Result() == kResultNone && session_.sequencer().attempt() == 0 &&
                       !session_.sequencer().requestPending();
            },
            maxUiTicks);
    }
    std::vector<std::string> LogLines() const {
        std::ifstream in(logPath());
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    template <typename F> auto WithUnit(F&& f) { return session_.demoUnit()->With(std::forward<F>(f)); }

  private:
    SessionOptions MakeOptions(const SimConfig& config) {
        SessionOptions o;
        o.systemPorts = false;
        o.demo = true;
        o.demoConfig = config;
        o.demoClock = [this] { return ms_; };
        o.linkThread = false;
        o.verificationLog = dir_ / "ttt.log";
        if (keepBackups_) o.unitBackups = backupDir();
        return o;
    }

    std::filesystem::path dir_;
    bool keepBackups_ = false;
    uint32_t ms_ = 0;
    std::vector<std::string> results_;
    Session session_;
};

} // namespace zavo::testing_support
