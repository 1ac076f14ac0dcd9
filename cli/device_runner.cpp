#include "cli/device_runner.h"

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <ostream>
#include <sstream>
#include <thread>

#include "cli/cli_texts.h"
#include "cli/device_setup.h"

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
    : err_(err), verbosity_(options.verbosity),
      progress_(options.progress && options.verbosity != Verbosity::Quiet),
      started_(std::chrono::steady_clock::now()) {
    gInterrupted.store(false);
    CatchInterrupts();

    DeviceSetup setup = ResolveDeviceSetup(options);
    for (const std::string& warning : setup.warnings) err_ << "zavo-cli: " << warning << "\n";
    const int foundPort = setup.foundPort;
    session_ = std::make_unique<Session>(std::move(setup.session));
    if (!options.trace.empty() && !session_->trace().IsOpen())
        err_ << "zavo-cli: " << Tr(CliText::TraceNotWritable, {options.trace, session_->trace().lastError()})
             << "\n";
    if (foundPort > 0) session_->discovery().SetConnectedPort(foundPort);
    session_->statusLines().SetListener([this](int line, const StatusLine& status) {
        if (line < 1 || line > kStatusLineCount) return;
        const std::string text =
            status.visible ? StatusDisplayText(status.text, CliLanguage()) : std::string();
        if (text.empty() || text == lastSeen_[line]) return;
        lastSeen_[line] = text;
        OnStatus(line, text);
    });
    session_->Start();
}

DeviceRunner::~DeviceRunner() {
    FlushResult();
    ClearProgress();
    // The disconnect at the end is no news: only --verbose shows its "No connection...".
    closing_ = true;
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

void DeviceRunner::Print(int line, const std::string& text) {
    ClearProgress();
    err_ << "[" << line << "] " << text << "\n" << std::flush;
}

void DeviceRunner::OnStatus(int line, const std::string& text) {
    if (closing_ && verbosity_ != Verbosity::Verbose) return;
    switch (verbosity_) {
    case Verbosity::Quiet:
        return;
    case Verbosity::Verbose:
        Print(line, text);
        return;
    case Verbosity::Normal:
        break;
    }
    if (line == kLineConnection) {
        // "No connection..." stands there from the start until a unit is found; it is news only when a
        // connection was lost.
        const bool noConnection = text == StatusDisplayText(kTextNoConnectionStart, CliLanguage());
        if (noConnection && !connectedShown_) return;
        // What the command showed before the connection changed stays before it (a restart's text).
        FlushResult();
        connectedShown_ = !noConnection;
        Print(line, text);
    } else if (line == kLineResult) {
        // The steps of a command ("Read:", "Flashing!") pass; its last text is the result.
        pendingResult_ = text;
    } else if (line == kLineEeDataError) {
        Print(line, text);
    }
    // Lines 4 and 5 (the sensor's state, the comparison of settings) follow every monitor block.
}

void DeviceRunner::FlushResult() {
    if (pendingResult_.empty()) return;
    Print(kLineResult, pendingResult_);
    pendingResult_.clear();
}

void DeviceRunner::ShowProgress() {
    if (!progress_ || activity_.empty()) return;
    static constexpr const char* kSpinner[] = {"|", "/", "-", "\\"};
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                          activityStarted_)
                        .count();
    char elapsed[32];
    std::snprintf(elapsed, sizeof elapsed, "%.1f s", static_cast<double>(ms) / 1000.0);
    err_ << "\r\033[K" << kSpinner[(ms / 200) % 4] << " " << activity_ << " " << elapsed << std::flush;
    progressShown_ = true;
}

void DeviceRunner::ClearProgress() {
    if (!progressShown_) return;
    err_ << "\r\033[K" << std::flush;
    progressShown_ = false;
}

void DeviceRunner::SetActivity(std::string activity) {
    activity_ = std::move(activity);
    activityStarted_ = std::chrono::steady_clock::now();
    if (activity_.empty()) ClearProgress();
}

bool DeviceRunner::RunUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout, Pace pace) {
    const bool finished = Tick(done, timeout, pace);
    ClearProgress();
    FlushResult();
    return finished;
}

std::chrono::steady_clock::time_point DeviceRunner::NextWake(Pace pace) const {
    const int64_t next = ticksRun_ + 1;
    const Session& s = *session_;
    // Only waiting for blocks, nothing running, no spinner: the ticks up to the next once-a-second one
    // (the port list) can wait until the link reports.
    const bool onNews = pace == Pace::OnLinkNews && s.LinkNewsHeard() && activity_.empty() &&
                        session_->engine().Result() == kResultNone && !session_->sequencer().Busy();
    if (!onNews) return TimeOfTick(next);
    return TimeOfTick((next + kSlowTickEvery - 1) / kSlowTickEvery * kSlowTickEvery);
}

void DeviceRunner::RunPassedTicks() {
    bool ran = false;
    while (std::chrono::steady_clock::now() >= TimeOfTick(ticksRun_ + 1)) {
        ++ticksRun_;
        session_->UiTick();
        ran = true;
    }
    if (ran) ShowProgress();
}

bool DeviceRunner::Tick(const std::function<bool()>& done, std::chrono::milliseconds timeout, Pace pace) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        const auto now = std::chrono::steady_clock::now();
        if (interrupted() || now >= deadline) return false;
        const auto wake = std::min(deadline, NextWake(pace));
        const auto left =
            std::max<int64_t>(0, std::chrono::ceil<std::chrono::milliseconds>(wake - now).count());
        const int reported = session_->WaitForLink(static_cast<int>(left));
        RunPassedTicks();
        // A step of a programming that ended is handled at once, and so is a connection or a block.
        if (reported & Session::kLinkResult) session_->HandleLinkResult();
        if (reported & Session::kLinkNews) session_->TakeLinkNews();
    }
    return true;
}

int DeviceRunner::WaitForUnit(std::chrono::milliseconds timeout) {
    Session& s = *session_;
    SetActivity(Tr(CliText::SearchingUnit));
    // Connections() grows only after the connection's status calls: the news taken after it shows them.
    RunUntil([&] { return s.LinkState() != kLinkNone && s.discovery().Connections() != 0; }, timeout);
    SetActivity({});
    if (s.LinkState() != kLinkNone) s.TakeLinkNews();
    return s.LinkState();
}

void DeviceRunner::TickOnce() {
    std::this_thread::sleep_until(TimeOfTick(ticksRun_ + 1));
    RunPassedTicks();
}

std::string DeviceRunner::NoUnitText(std::chrono::milliseconds timeout) const {
    if (interrupted()) return Tr(CliText::Interrupted);
    const Discovery& d = session_->discovery();
    const Discovery::OtherAnswer other = d.LastOtherAnswer();
    const std::string com = "COM" + std::to_string(other.port);
    switch (other.kind) {
    case Discovery::OtherAnswer::Kind::OlderUnit:
        return Tr(CliText::NoUnitOlder, {com, other.name, std::to_string(other.code)});
    case Discovery::OtherAnswer::Kind::ForeignUnit:
        return Tr(CliText::NoUnitForeign,
                  {com, other.name, std::to_string(other.word2), std::to_string(other.word3)});
    case Discovery::OtherAnswer::Kind::Echo:
        return Tr(CliText::NoUnitEcho, {com});
    case Discovery::OtherAnswer::Kind::None:
        break;
    }
    // A port that could not be opened (in use, no permission, ...): the doctor's mark says why.
    const int selection = d.Selection();
    for (int port = 1; port < Discovery::kPortCount; ++port) {
        if (selection > 0 && port != selection) continue;
        const std::string mark = d.PortMark(port);
        if (!mark.empty())
            return Tr(CliText::PortCannotBeUsed,
                      {"COM" + std::to_string(port), StatusDisplayText(mark, CliLanguage())});
    }
    std::ostringstream text;
    text << static_cast<double>(timeout.count()) / 1000.0;
    return Tr(CliText::NoUnitAnswered, {text.str()});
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
    SetActivity(Tr(CliText::WaitingForUnit));
    // Until the sequencer has handled the last result and nothing waits any more.
    const bool finished = RunUntil([&] { return !s.sequencer().Busy(); }, timeout);
    SetActivity({});
    return finished;
}

} // namespace zavo::cli
