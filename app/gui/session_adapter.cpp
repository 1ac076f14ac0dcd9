#include "app/gui/session_adapter.h"

#include "app/gui/session_demo.h"
#include "link/com_data.h"
#include "link/discovery.h"
#include "link/link_engine.h"
#include "link/link_thread.h"
#include "link/port_directory.h"
#include "link/status_queue.h"
#include "link/trace_file.h"
#include "link/version_texts.h"
#include "settings/language_texts.h"

namespace zavo {

// Applies the queued status calls of both threads to the window's status lines, in call order.
class SessionAdapter::UiSink final : public StatusSink {
  public:
    explicit UiSink(SessionAdapter& owner) : owner_(owner) {}
    void ShowStatus(int line, std::optional<std::string_view> text, int durationMs, uint32_t textColour,
                    uint32_t backColour, int priority) override {
        owner_.lines_.ShowStatus(line, text, durationMs, textColour, backColour, priority, owner_.uiTick_);
    }
    void ResetStatusPriority(int line, int priority) override { owner_.lines_.ResetPriority(line, priority); }
    void ComMenuChanged() override { owner_.comMenuRebuild_ = true; }

  private:
    SessionAdapter& owner_;
};

// The link pieces in the order they depend on each other (destroyed in reverse: thread first).
struct SessionAdapter::Core {
    PortDirectory directory;
    COMData com{directory};
    StatusQueue queue;
    Discovery discovery{com, queue};
    TraceFile trace;
    LinkEngine engine{com, discovery, trace};
    LinkThread thread{com, engine};
    std::shared_ptr<void> demoUnit; // the simulated unit of demo mode, kept alive with the port
    MonitorBytes monitor{};
    int firmwareMode = kFirmwareNotConnected;
    bool monitorSeen = false; // panel 4 stays empty until the first monitor answer
};

SessionAdapter::SessionAdapter(const SessionSetup& setup)
    : demo_(setup.demo), uiSink_(std::make_unique<UiSink>(*this)), core_(std::make_unique<Core>()) {
    core_->directory.SetSystemPortsEnabled(setup.systemPorts);
    for (const auto& [number, path] : setup.ports) core_->directory.AddOverride(number, path);
    if (setup.demo) core_->demoUnit = AddDemoPort(core_->directory, kDemoComNumber);
}

SessionAdapter::~SessionAdapter() {
    core_->thread.Stop();
}

void SessionAdapter::AddPortOverride(int number, const std::string& path) {
    core_->directory.AddOverride(number, path);
}

void SessionAdapter::ResetLink() {
    core_->engine.Reset();
}

void SessionAdapter::StartLinkThread() {
    core_->thread.Start();
}

void SessionAdapter::StopAndDisconnect() {
    core_->trace.Close();
    core_->thread.Stop();
    core_->discovery.Disconnect();
    core_->queue.Drain(*uiSink_);
}

int64_t SessionAdapter::UiTick() {
    ++uiTick_;
    core_->queue.Drain(*uiSink_);
    lines_.Expire(uiTick_);
    if (core_->engine.TakeNewMonitor()) {
        core_->monitor = core_->engine.CopyMonitorRecord();
        core_->firmwareMode = FirmwarePanelMode(core_->monitor);
        core_->monitorSeen = true;
    }
    // The sequencer of the session handles results; until then a result is only taken.
    core_->engine.TakeResult();
    if (IsSecondTick(uiTick_) && core_->discovery.RefreshPorts()) comMenuRebuild_ = true;
    return uiTick_;
}

void SessionAdapter::ShowStatus(int line, std::optional<std::string_view> text, int durationMs,
                                uint32_t textColour, uint32_t backColour, int priority) {
    // Through the queue, so that the UI thread's calls keep their order with the link thread's.
    core_->queue.ShowStatus(line, text, durationMs, textColour, backColour, priority);
    core_->queue.Drain(*uiSink_);
}

int SessionAdapter::LinkState() const {
    return core_->discovery.LinkState();
}
bool SessionAdapter::ScanningEnabled() const {
    return core_->discovery.ScanningEnabled();
}

ComMenu SessionAdapter::BuildComMenu(std::string_view offlineCaption, std::string_view autoCaption) const {
    return core_->discovery.BuildComMenu(offlineCaption, autoCaption);
}

void SessionAdapter::MenuCom1Click(const ComMenu& menu, int item) {
    core_->discovery.MenuCom1Click(menu, item);
    core_->queue.Drain(*uiSink_);
}

bool SessionAdapter::TakeComMenuRebuild() {
    core_->queue.Drain(*uiSink_);
    return std::exchange(comMenuRebuild_, false);
}

int SessionAdapter::Selection() const {
    return core_->discovery.Selection();
}
void SessionAdapter::SetSelection(int selection) {
    core_->discovery.SetSelection(selection);
}
int SessionAdapter::ConnectedPort() const {
    return core_->discovery.ConnectedPort();
}
void SessionAdapter::SetConnectedPort(int port) {
    core_->discovery.SetConnectedPort(port);
}

HandOverAction SessionAdapter::HandOver(int port, uint32_t code) {
    const HandOverAction action = HandleHandOver(core_->discovery, core_->com, port, code);
    core_->queue.Drain(*uiSink_);
    return action;
}

bool SessionAdapter::Read() {
    return false;
}
bool SessionAdapter::Verify() {
    return false;
}
bool SessionAdapter::Program() {
    return false;
}
bool SessionAdapter::Reset() {
    return false;
}

std::string SessionAdapter::ProgramVersionText() const {
    return zavo::ProgramVersionText();
}

std::string SessionAdapter::FirmwareText(int language) const {
    if (!core_->monitorSeen) return {};
    return zavo::FirmwareText(core_->firmwareMode, core_->monitor,
                              BuildMessageTexts(language).TextVersionError);
}

} // namespace zavo
