#include "cli/device_runner.h"

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <ostream>
#include <sstream>
#include <thread>

#include "link/port_directory.h"
#include "settings/app_settings.h"
#include "settings/paths.h"

namespace zavo::cli {

namespace {

std::atomic<bool> gInterrupted{false};
extern "C" void OnInterrupt(int) {
    gInterrupted.store(true);
}

void CatchInterrupts() {
    // The first SIGINT or SIGTERM asks the command to end (the tick loop sees it within a tick); the
    // handler then falls back to the default, so a second one ends the process at once. No restart of
    // an interrupted system call: nothing the command waits on outlives the signal.
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
}

} // namespace

DeviceRunner::DeviceRunner(const GlobalOptions& options, std::ostream& err)
    : err_(err), started_(std::chrono::steady_clock::now()) {
    gInterrupted.store(false);
    CatchInterrupts();

    SessionOptions so;
    const auto paths = ComputeAppPaths(CurrentPathEnvironment(), options.configDir);
    std::optional<int> settingsChoice;
    int foundPort = 0;
    if (paths) {
        so.verificationLog = paths->verificationLog;
        so.testMode = std::filesystem::exists(paths->testModeMarker);
        const SettingsLoadResult loaded = LoadSettingsFile(paths->settingsFile, AppSettings{}, {});
        if (loaded.status == FileReadStatus::Ok) {
            settingsChoice = loaded.settings.comPort;
            foundPort = loaded.settings.comPortAuto;
            for (const std::string& entry : ReadPortEntries(loaded.document))
                if (auto parsed = ParsePortOverride(entry)) so.portOverrides.push_back(*parsed);
        }
    }
    if (const char* env = std::getenv("ZAVO_PORTS")) {
        std::vector<std::string> rejected;
        for (const auto& entry : ParsePortOverrideList(env, &rejected)) so.portOverrides.push_back(entry);
        for (const auto& r : rejected)
            err_ << "zavo-cli: ZAVO_PORTS: ignoring '" << r << "' (not COMn=PATH)\n";
    }
    for (const auto& entry : options.ports) so.portOverrides.push_back(entry);
    so.demo = options.demo;
    so.tracePath = options.trace;
    // The port choice: the option, else the settings file's, else automatic search. Demo mode picks
    // the simulated unit unless a choice was given.
    if (options.com)
        so.selection = options.com;
    else if (!options.demo)
        so.selection = settingsChoice.value_or(kComPortAuto);
    session_ = std::make_unique<Session>(so);
    if (!options.trace.empty() && !session_->trace().IsOpen())
        err_ << "zavo-cli: cannot write the trace file " << options.trace << " ("
             << session_->trace().lastError() << "); going on without a trace\n";
    if (foundPort > 0) session_->discovery().SetConnectedPort(foundPort);
    session_->statusLines().SetListener([this](int line, const StatusLine& s) {
        if (line < 1 || line > kStatusLineCount) return;
        const std::string text = s.visible ? StatusDisplayText(s.text, 0) : std::string();
        if (text.empty() || text == lastPrinted_[line]) return;
        lastPrinted_[line] = text;
        err_ << "[" << line << "] " << text << "\n" << std::flush;
    });
    session_->Start();
}

DeviceRunner::~DeviceRunner() {
    if (session_) session_->Shutdown();
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
}

bool DeviceRunner::interrupted() const {
    return gInterrupted.load();
}

std::chrono::milliseconds DeviceRunner::Elapsed() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started_);
}

bool DeviceRunner::RunUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    auto next = std::chrono::steady_clock::now() + kCliTick;
    while (!done()) {
        const auto now = std::chrono::steady_clock::now();
        if (interrupted() || now >= deadline) return false;
        // A step of a programming that ended is handled at once; the tick keeps its 50 ms beat.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(next - now).count();
        if (left > 0 && session_->WaitForLinkResult(static_cast<int>(left))) {
            session_->HandleLinkResult();
            continue;
        }
        if (std::chrono::steady_clock::now() < next) continue;
        next += kCliTick;
        session_->UiTick();
    }
    return true;
}

int DeviceRunner::WaitForUnit(std::chrono::milliseconds timeout) {
    Session& s = *session_;
    RunUntil([&] { return s.LinkState() != kLinkNone; }, timeout);
    if (s.LinkState() != kLinkNone) {
        // One more tick, so that the link thread's connection message is on the status lines.
        std::this_thread::sleep_for(kCliTick);
        s.UiTick();
    }
    return s.LinkState();
}

std::string DeviceRunner::NoUnitText(std::chrono::milliseconds timeout) const {
    if (interrupted()) return "interrupted";
    const Discovery& d = session_->discovery();
    const Discovery::OtherAnswer other = d.LastOtherAnswer();
    const std::string com = "COM" + std::to_string(other.port);
    switch (other.kind) {
    case Discovery::OtherAnswer::Kind::OlderUnit:
        return "no ZAVO unit of this kind: an older fixed-block unit answered on " + com + " (" + other.name +
               ", model " + std::to_string(other.code) + ")";
    case Discovery::OtherAnswer::Kind::ForeignUnit:
        return "no ZAVO unit: another product answered on " + com + " (" + other.name +
               " HW:" + std::to_string(other.word2) + " RS:" + std::to_string(other.word3) + ")";
    case Discovery::OtherAnswer::Kind::Echo:
        return "no unit: " + com + " hands every byte back (a loop-back plug or an echoing adapter)";
    case Discovery::OtherAnswer::Kind::None:
        break;
    }
    // A port that could not be opened (in use, no permission, ...): the doctor's mark says why.
    const int selection = d.Selection();
    for (int port = 1; port < Discovery::kPortCount; ++port) {
        if (selection > 0 && port != selection) continue;
        const std::string mark = d.PortMark(port);
        if (!mark.empty())
            return "COM" + std::to_string(port) + " cannot be used: " + StatusDisplayText(mark, 0) +
                   " (zavo-cli doctor says more)";
    }
    std::ostringstream text;
    text << "no unit answered within " << static_cast<double>(timeout.count()) / 1000.0 << " s";
    return text.str();
}

bool DeviceRunner::WaitReady(std::chrono::milliseconds timeout) {
    Session& s = *session_;
    return RunUntil(
        [&] {
            return s.engine().Operation() == LinkEngine::kOpIdle &&
                   s.engine().ExchangeState() == LinkEngine::kExchangeReady && !s.sequencer().Busy();
        },
        timeout);
}

bool DeviceRunner::RunCommand(const std::function<bool()>& start, std::chrono::milliseconds timeout) {
    if (!start()) return false;
    Session& s = *session_;
    // Until the sequencer has handled the last result and nothing waits any more.
    return RunUntil([&] { return !s.sequencer().Busy(); }, timeout);
}

} // namespace zavo::cli
