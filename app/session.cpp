#include "app/session.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include "app/port_advice.h"
#include "link/version_texts.h"
#include "monitor/measuring.h"
#include "monitor/monitor_context.h"
#include "monitor/state_line.h"
#include "params/normalise.h"
#include "settings/language_texts.h"

namespace zavo {

Session::Session(SessionOptions options)
    : options_(std::move(options)), com_(directory_), discovery_(com_, statusQueue_),
      engine_(com_, discovery_, trace_), linkThread_(com_, engine_), log_(options_.verificationLog),
      backupStore_(options_.unitBackups.value_or(std::filesystem::path())),
      sequencer_(engine_, discovery_, buffers_, lines_, log_), recorder_(options_.clocks),
      testMode_(options_.testMode) {
    directory_.SetSystemPortsEnabled(options_.systemPorts);
    for (const auto& [number, path] : options_.portOverrides) directory_.AddOverride(number, path);
    if (options_.hotPlug) {
        std::vector<std::string> watched;
        for (const auto& entry : options_.portOverrides) watched.push_back(entry.second);
        watcher_ = std::make_unique<DeviceWatcher>(options_.deviceFolder, watched);
    }
    if (options_.demo) {
        demoUnit_ = AddDemoUnit(directory_, kDemoComNumber, options_.demoConfig, options_.demoClock);
        discovery_.SetSelection(kDemoComNumber);
    }
    if (options_.selection) discovery_.SetSelection(*options_.selection);
    if (!options_.tracePath.empty()) trace_.Open(options_.tracePath);
    discovery_.SetOpenFailureAdvisor([this](int port, const std::string& path, OpenFailure failure) {
        const PortDiagnosis diagnosis = doctor_.Diagnose(path, failure);
        return OpenFailureAdvice{PortAdviceStatusText(port, diagnosis), PortAdviceMark(diagnosis)};
    });
    KeepHistoryWithTheUnit();
    KeepBackupsOfTheUnit();
    // The link thread sleeps until something is due; what the UI side starts or changes wakes it.
    engine_.SetWaker([this] { linkThread_.Wake(); });
    resultReady_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    engine_.SetResultListener([this] {
        if (resultReady_ < 0) return;
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = ::write(resultReady_, &one, sizeof one);
    });
    newsReady_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    engine_.SetNewsListener([this] {
        if (newsReady_ < 0) return;
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = ::write(newsReady_, &one, sizeof one);
    });
    discovery_.SetWaker([this] { linkThread_.Wake(); });
    // The defaults are in place from the start, so that whatever the owner restores before Start (the
    // last run's image) is what the session starts from.
    buffers_.New();
    chartStart_ = Now();
}

Session::~Session() {
    Shutdown();
    if (resultReady_ >= 0) ::close(resultReady_);
    if (newsReady_ >= 0) ::close(newsReady_);
}

bool Session::HandleLinkResult() {
    if (resultReady_ >= 0) {
        uint64_t count = 0;
        [[maybe_unused]] const ssize_t got = ::read(resultReady_, &count, sizeof count);
    }
    // Only the steps of a programming: their handling touches no page, so nothing of the tick's order
    // (a pending edit committed before a read refreshes the page) is bypassed.
    if (sequencer_.attempt() == 0 || engine_.Result() == kResultNone) return false;
    sequencer_.Tick(uiTick_);
    return true;
}

bool Session::WaitForLinkResult(int ms) {
    if (resultReady_ < 0) {
        ::poll(nullptr, 0, ms);
        return false;
    }
    pollfd p{resultReady_, POLLIN, 0};
    return ::poll(&p, 1, ms) > 0;
}

int Session::WaitForLink(int ms) {
    pollfd p[2] = {{resultReady_, POLLIN, 0}, {newsReady_, POLLIN, 0}}; // a descriptor of -1 is skipped
    if (::poll(p, 2, ms) <= 0) return 0;
    int reported = 0;
    if (p[0].revents & POLLIN) reported |= kLinkResult; // taken by HandleLinkResult
    if (p[1].revents & POLLIN) {
        uint64_t count = 0;
        [[maybe_unused]] const ssize_t got = ::read(newsReady_, &count, sizeof count);
        reported |= kLinkNews;
    }
    return reported;
}

void Session::TakeLinkNews() {
    // The parts of UiTick that take what the link reported, in the tick's order.
    statusQueue_.Drain(*this);
    timeline_.LinkChanged(discovery_.LinkState() != kLinkNone, Now());
    if (engine_.TakeNewMonitor()) DecodeNewMonitor();
    if (LinkState() == kLinkNone) freshness_.Disconnected();
}

void Session::Start() {
    if (started_) return;
    started_ = true;
    lines_.BindLabels();
    Normalise(buffers_.image);
    buffers_.RecomputeSignature();
    undo_.Start(buffers_.image, 0);
    sequencer_.SetEditBaseline(buffers_.image); // edits are counted from the image the session starts on
    engine_.Reset();
    lines_.ShowStatus(kLineConnection, kTextNoConnectionStart, kDurationNoExpiry, kColourBlack, kColourRed, 5,
                      uiTick_);
    // The present ports are listed at once, so that discovery need not wait for the first slow tick.
    com_.EnumeratePorts();
    comMenuChanged_ = true;
    if (options_.linkThread) linkThread_.Start();
}

void Session::Shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    trace_.Close();
    recorder_.Stop();
    linkThread_.Stop(); // joined: the link thread has left its loop before the port goes away
    discovery_.Disconnect();
    statusQueue_.Drain(*this);
    Normalise(buffers_.image);
}

double Session::ChartTime() const {
    return std::chrono::duration<double>(Now() - chartStart_).count();
}

void Session::FeedChart(const MonitorValues& v, const std::string& stateText) {
    const double t = ChartTime();
    ChartSample sample;
    sample.t = t;
    if (SensorMeasuring(v)) {
        sample.lambda = static_cast<float>(v.lambda * 0.001);
        sample.afr = static_cast<float>(v.afr * 0.1);
    }
    sample.temperature = v.temp;
    sample.heater = v.glow;
    sample.out1 = static_cast<float>(v.out1 * kOutputVoltsPerCount);
    sample.out2 = static_cast<float>(v.out2 * kOutputVoltsPerCount);
    chart_.Add(sample);
    if (stateText == chartState_) return;
    chartState_ = stateText;
    if (stateText.empty()) return;
    const bool fault = v.state == kControllerDiagnosis && DiagnoseCj125(v.cjIdent, v.cjDiag).fault;
    chart_.AddMarker({t, fault ? ChartMarkerKind::Fault : ChartMarkerKind::State, stateText});
}

int Session::DropMark() {
    const int number = recorder_.Mark();
    if (number > 0) chart_.AddMarker({ChartTime(), ChartMarkerKind::Mark, std::to_string(number)});
    return number;
}

std::chrono::steady_clock::time_point Session::Now() const {
    return options_.clocks.monotonic ? options_.clocks.monotonic() : std::chrono::steady_clock::now();
}

uint32_t Session::linkTick() const {
    return options_.linkThread ? linkThread_.Tick() : manualLinkTick_;
}

void Session::StepLink() {
    ++manualLinkTick_;
    com_.Poll(manualLinkTick_);
    engine_.Step(manualLinkTick_);
}

void Session::KeepHistoryWithTheUnit() {
    Sequencer::ImageEvents events;
    // What the sequence writes into the image on the unit's behalf is no edit: it joins the current undo
    // state, so the next commit neither records it nor programs the unit again.
    events.unitBytesTakenOver = [this](const ParamImage& before) {
        undo_.FoldIntoCurrent(before, buffers_.image);
    };
    // A read is a state of its own: Undo goes back to what the page held before, and a later commit that
    // changes nothing does not program the unit with what it just delivered.
    events.imageReadFromUnit = [this] { undo_.Record(buffers_.image, undo_.currentPage()); };
    sequencer_.SetImageEvents(std::move(events));
}

void Session::KeepBackupsOfTheUnit() {
    if (!options_.unitBackups) return;
    sequencer_.SetBackupKeeper([this](const ParamImage& memory) {
        UnitBackup backup;
        const Discovery::Identity id = discovery_.UnitIdentity();
        backup.unit = UnitIdentityText{id.name, id.word2, id.word3,
                                       FirmwareText(MessageText("TextVersionError", 0).value_or(""))};
        backup.time = std::chrono::system_clock::to_time_t(
            options_.clocks.wall ? options_.clocks.wall() : std::chrono::system_clock::now());
        backup.memory = memory;
        const UnitBackupKept kept = backupStore_.Keep(backup);
        return Sequencer::BackupKept{kept.ok, kept.ign, kept.error};
    });
}

void Session::UiTick(const std::function<void(int64_t uiTick)>& windowSteps) {
    ++uiTick_;
    if (windowSteps) windowSteps(uiTick_);
    if (watcher_ && watcher_->Changed()) RefreshPorts(); // plugged in or out: now, not within a second
    statusQueue_.Drain(*this);                           // the link thread's status calls, in call order
    lines_.Expire(uiTick_);
    const bool connected = discovery_.LinkState() != kLinkNone;
    timeline_.LinkChanged(connected, Now());
    if (engine_.TakeNewMonitor()) DecodeNewMonitor();
    recorder_.Tick();
    if (LinkState() == kLinkNone) freshness_.Disconnected();
    sequencer_.Tick(uiTick_);
    if (SecondWorkDue()) SlowTick();
}

void Session::RefreshPorts() {
    if (discovery_.RefreshPorts()) comMenuChanged_ = true;
    const int port = discovery_.ConnectedPort();
    if (discovery_.LinkState() == kLinkNone || com_.IsPresent(port)) return;
    // Unplugged: the link goes at once rather than after the unanswered requests run out, and the
    // status line says why (and who still holds the removed device, if anyone does).
    const std::string path = directory_.PathOf(port);
    discovery_.Disconnect();
    if (path.empty() || path.front() != '/') return;
    const std::string text = PortAdviceStatusText(port, doctor_.Diagnose(path));
    if (!text.empty())
        statusQueue_.ShowStatus(kStatusConnection, text, kPermissionStatusMs, kColourBlack, kColourYellow,
                                kPriorityMessage);
}

void Session::SlowTick() {
    const bool hotPlug = watcher_ && watcher_->Active();
    if (!hotPlug || uiTick_ % TicksPer(kPortScanWithHotPlugEvery * kUiTickMs) == 0) RefreshPorts();
    deviceCommandsEnabled_ = discovery_.LinkState() == kLinkMatching;
}

void Session::DecodeNewMonitor() {
    monitorRecord_ = engine_.CopyMonitorRecord();
    firmwareMode_ = FirmwarePanelMode(monitorRecord_);
    DecodeMonitor(monitorRecord_, MonitorContextOf(buffers_.image, buffers_.signature, testMode_), monitor_);
    ApplyStatusRequest(monitor_.stateLine);
    ApplyStatusRequest(monitor_.congruence);
    freshness_.BlockDecoded(uiTick_);
    ++monitorRevision_;
    const MonitorValues& v = monitor_.values;
    const std::string stateText = ControllerStateText(v);
    FeedChart(v, stateText);
    if (auto event = timeline_.Feed(v, Now())) {
        recorder_.Mark(event->text);
        chart_.AddMarker({ChartTime(), ChartMarkerKind::Warmup, event->text});
        // A unit that keeps changing its fault must not grow this without end.
        if (timelineEvents_.size() >= kMaxTimelineEvents) timelineEvents_.erase(timelineEvents_.begin());
        timelineEvents_.push_back(std::move(*event));
    }
    recorder_.Add(v, v.signature == buffers_.signature, stateText);
}

void Session::ApplyStatusRequest(const StatusRequest& request) {
    switch (request.action) {
    case StatusAction::Keep:
        return;
    case StatusAction::Hide:
        lines_.ShowStatus(request.line, std::nullopt, 0, kNoColour, kNoColour, request.priority, uiTick_);
        return;
    case StatusAction::Show:
        lines_.ShowStatus(request.line, request.text, request.durationMs,
                          StatusColourValue(request.textColour), StatusColourValue(request.background),
                          request.priority, uiTick_);
        return;
    }
}

std::string Session::FirmwareText(std::string_view textVersionError) const {
    const int mode = discovery_.LinkState() == kLinkNone ? kFirmwareNotConnected : firmwareMode_;
    return zavo::FirmwareText(mode, monitorRecord_, textVersionError);
}

bool Session::Quiet() const {
    return discovery_.Selection() == kSelectionOffline && discovery_.LinkState() == kLinkNone &&
           !lines_.ExpiryPending() && !sequencer_.Busy() && !recorder_.recording();
}

bool Session::TakeComMenuChanged() {
    const bool changed = comMenuChanged_;
    comMenuChanged_ = false;
    return changed;
}

void Session::ShowStatus(int line, std::optional<std::string_view> text, int durationMs, uint32_t textColour,
                         uint32_t backColour, int priority) {
    lines_.ShowStatus(line, text, durationMs, textColour, backColour, priority, uiTick_);
}

void Session::ResetStatusPriority(int line, int priority) {
    lines_.ResetPriority(line, priority);
}

void Session::ComMenuChanged() {
    comMenuChanged_ = true;
}

} // namespace zavo
