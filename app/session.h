#pragma once
// The window-independent state of the main window and its 50 ms tick: port layer, link engine,
// discovery and link thread; the parameter image with its companions; the sequencer of device
// operations; the status lines; the decoded monitor display. The desktop program and zavo-cli run the
// very same session; the window only draws it and forwards the user's actions.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/sequencer.h"
#include "app/status_lines.h"
#include "app/unit_backup.h"
#include "app/verification_log.h"
#include "link/com_data.h"
#include "link/device_watcher.h"
#include "link/discovery.h"
#include "link/link_engine.h"
#include "link/link_thread.h"
#include "link/port_directory.h"
#include "link/port_doctor.h"
#include "link/status_queue.h"
#include "link/trace_file.h"
#include "monitor/chart_data.h"
#include "monitor/monitor_display.h"
#include "monitor/monitor_freshness.h"
#include "monitor/monitor_recorder.h"
#include "monitor/warmup_timeline.h"
#include "params/param_buffers.h"
#include "params/undo_history.h"
#include "sim/demo_port.h"

namespace zavo {

// The COM number the in-process simulated unit takes in demo mode (outside the numbers of real devices).
inline constexpr int kDemoComNumber = 99;
// Port enumeration (see below) and the enabling of the device commands run on every 20th UI tick (once a
// second).
inline constexpr int kSlowTickEvery = 20;
// While hot-plug watches the device folders (a device plugged in or out refreshes the list on the next
// tick), the full scan of the machine's serial devices runs only every 100th UI tick (5 s).
inline constexpr int kPortScanWithHotPlugEvery = 100;
inline constexpr uint16_t kStartAfrRatio = 1470;
inline constexpr std::size_t kMaxTimelineEvents = 1000;
// The live chart keeps 20 minutes of blocks at ten a second (its longest window is 10 minutes).
inline constexpr std::size_t kLiveChartSamples = 12000;

inline constexpr const char* kTextNoConnectionStart = "\x01No connection\x01...";

struct SessionOptions {
    std::vector<std::pair<int, std::string>> portOverrides; // COMn=PATH
    bool systemPorts = true;                                // list the machine's serial devices
    bool demo = false;                                      // add the simulated unit and select it
    SimConfig demoConfig;
    SimClock demoClock;                    // tests step the simulated unit's time; empty: the steady clock
    std::optional<int> selection;          // COM selection at start (-2 offline, -1 auto, n); none: keep COM1
    std::filesystem::path verificationLog; // empty: no log
    // The folder of the units' backups: every programming first keeps the unit's memory there (an empty
    // path fails the backup, which stops the programming). None: no backups (tests of other things).
    std::optional<std::filesystem::path> unitBackups;
    std::string tracePath; // empty: no trace
    bool testMode = false;
    // The link thread runs the link; tests leave it off and call StepLink themselves.
    bool linkThread = true;
    // Serial devices plugged in or out (inotify on this folder and on the folders of the COMn=PATH
    // entries) refresh the port list on the next UI tick instead of the next scan (then every 5 s
    // instead of once a second).
    bool hotPlug = true;
    std::string deviceFolder = "/dev";
    // Time of the recorder, of the warm-up timeline and of the backups; tests step it (empty: the real
    // clocks).
    RecorderClocks clocks;
};

class Session final : private StatusSink {
  public:
    explicit Session(SessionOptions options);
    ~Session() override; // shuts down if still running
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The start of the window: the image (the defaults from construction, or what the owner put there
    // since) normalised and recorded as the first undo state, status line 1 "No connection", the port
    // list, the link thread. Call once, after the settings have been applied to the parts.
    void Start();
    // The close of the window: trace closed, link thread stopped and joined, disconnect, image
    // normalised. Safe to call twice.
    void Shutdown();

    // One UI tick (50 ms) of the window-independent work, in the window's order: the tick counter, then
    // `windowSteps` (the window's own steps that come first: Vdd/Vref fields, tables following the live
    // values, a pending commit falling due), then expired status lines, new monitor data, a waiting
    // programming, the result of the last operation and, once a second, the port list (with hot-plug
    // every 5 s).
    void UiTick(const std::function<void(int64_t uiTick)>& windowSteps = {});
    // Without a link thread: one link tick (poll the port layer, one engine step).
    void StepLink();

    // A step of a programming sequence ended on the link (write, flash, read-back): the sequence moves on
    // at once instead of on the next UI tick. The descriptor polls readable when a result arrived (the
    // window watches it); HandleLinkResult takes it and hands a programming's result to the sequencer,
    // true when it did. Other results wait for the tick, in its order. WaitForLinkResult sleeps up to
    // `ms` or until a result arrives (zavo-cli).
    int LinkResultHandle() const { return resultReady_; }
    bool HandleLinkResult();
    bool WaitForLinkResult(int ms);

    // zavo-cli: sleeps up to `ms` (0: only looks) or until the link reports something; what it reported,
    // as bits: kLinkResult (an operation ended: HandleLinkResult), kLinkNews (a unit connected, the link
    // dropped, a monitor block came: TakeLinkNews).
    static constexpr int kLinkResult = 1;
    static constexpr int kLinkNews = 2;
    int WaitForLink(int ms);
    // Whether WaitForLink hears the link's news (false only when no eventfd could be made).
    bool LinkNewsHeard() const { return newsReady_ >= 0; }
    // Between two UI ticks: what the link thread reported since — its status calls and a new monitor
    // block — is taken over now, as the next tick would take it, without counting a tick. A command
    // then moves on as soon as the unit has answered instead of on the next tick.
    void TakeLinkNews();

    // Device commands (window menus, buttons and zavo-cli).
    bool Read() { return sequencer_.Read(uiTick_); }
    bool Verify() { return sequencer_.Verify(uiTick_); }
    bool Program() { return sequencer_.Program(uiTick_); }
    bool Reset() { return sequencer_.Reset(uiTick_); }
    bool StartProgramming() { return sequencer_.StartProgramming(uiTick_); }

    // The status lines, with the tick the session is at.
    StatusLines& statusLines() { return lines_; }
    void ShowStatus(int line, std::optional<std::string_view> text, int durationMs, uint32_t textColour,
                    uint32_t backColour, int priority) override;

    ParamBuffers& buffers() { return buffers_; }
    UndoHistory& undo() { return undo_; }
    Sequencer& sequencer() { return sequencer_; }
    LinkEngine& engine() { return engine_; }
    Discovery& discovery() { return discovery_; }
    COMData& com() { return com_; }
    PortDirectory& directory() { return directory_; }
    TraceFile& trace() { return trace_; }
    std::shared_ptr<DemoUnit> demoUnit() const { return demoUnit_; }

    int64_t uiTick() const { return uiTick_; }
    uint32_t linkTick() const;
    int LinkState() const { return discovery_.LinkState(); }
    // Read, Verify and Program are offered exactly when this is true (refreshed once a second).
    bool DeviceCommandsEnabled() const { return deviceCommandsEnabled_; }
    // Nothing of the session falls due while nothing happens: offline by the user's choice (no link, no
    // search), no status line waiting to be hidden, no device command under way, no recording. The
    // window may then tick slowly (UiTimerIntervalMs).
    bool Quiet() const;
    // The time between the owner's UI ticks: 50 ms, or longer while it ticks slowly (the window's quiet
    // tick). Work counted in seconds keeps its time: at one tick a second the once-a-second work (the
    // port list, the device commands' state) runs on every tick, the rescan beside hot-plug every fifth.
    void SetTickPeriodMs(int ms) { tickPeriodMs_ = ms; }
    bool SecondWorkDue() const { return uiTick_ % TicksPer(kSlowTickEvery * kUiTickMs) == 0; }

    // The decoded monitor display and a counter that grows with every decoded block.
    const MonitorDisplay& monitor() const { return monitor_; }
    uint64_t monitorRevision() const { return monitorRevision_; }
    // Whether the monitor display shows the values of a connected unit as they are now (a block within
    // the last 3 s); otherwise the window greys them.
    bool MonitorLive() const { return freshness_.Live(uiTick_, LinkState()); }
    const MonitorBytes& monitorRecord() const { return monitorRecord_; }
    int firmwareMode() const { return firmwareMode_; }
    // The firmware panel text; `textVersionError` is TextVersionError in the current language.
    std::string FirmwareText(std::string_view textVersionError) const;
    bool testMode() const { return testMode_; }

    // The recording of the monitor blocks (started and stopped by the window or zavo-cli), fed with
    // every decoded block and flushed from the tick.
    MonitorRecorder& recorder() { return recorder_; }
    // The warm-up events since the program started (main cycle reached, CJ125 faults), in order; each
    // also became a mark of the recording on the go.
    const std::vector<TimelineEvent>& timelineEvents() const { return timelineEvents_; }
    // A numbered mark into the recording's next row and onto the chart (0 while not recording).
    int DropMark();
    // The live chart: every decoded block (seconds since the session began), the controller-state
    // changes, faults, warm-up events and marks.
    const ChartData& chart() const { return chart_; }

    // True once after the Com menu has to be rebuilt (ports, selection or connection changed).
    bool TakeComMenuChanged();

    // The backups of the units (none when the options asked for none).
    const UnitBackupStore* backupStore() const { return options_.unitBackups ? &backupStore_ : nullptr; }

    // Hooks of the parameter page (set by the window; zavo-cli has no page).
    void SetSequencerHooks(Sequencer::Hooks hooks) { sequencer_.SetHooks(std::move(hooks)); }

  private:
    void ResetStatusPriority(int line, int priority) override;
    void ComMenuChanged() override;
    void DecodeNewMonitor();
    void ApplyStatusRequest(const StatusRequest& request);
    void SlowTick();
    // UI ticks in `ms` at the present tick period (at least one).
    int64_t TicksPer(int ms) const { return std::max<int64_t>(1, ms / std::max(1, tickPeriodMs_)); }
    // The present ports again; a connected unit whose device is gone is disconnected at once.
    void RefreshPorts();
    void KeepHistoryWithTheUnit();
    std::chrono::steady_clock::time_point Now() const;
    void KeepBackupsOfTheUnit();
    double ChartTime() const;
    void FeedChart(const MonitorValues& values, const std::string& stateText);

    SessionOptions options_;
    PortDoctor doctor_; // explains ports that cannot be opened (asked from the link thread; read-only)
    std::unique_ptr<DeviceWatcher> watcher_; // hot-plug; none when off
    PortDirectory directory_;
    COMData com_;
    StatusQueue statusQueue_;
    TraceFile trace_;
    Discovery discovery_;
    LinkEngine engine_;
    LinkThread linkThread_;
    uint32_t manualLinkTick_ = 0;
    std::shared_ptr<DemoUnit> demoUnit_;

    StatusLines lines_;
    ParamBuffers buffers_;
    UndoHistory undo_;
    VerificationLog log_;
    UnitBackupStore backupStore_;
    Sequencer sequencer_;

    MonitorRecorder recorder_;
    WarmupTimeline timeline_;
    std::vector<TimelineEvent> timelineEvents_;
    ChartData chart_{kLiveChartSamples};
    std::chrono::steady_clock::time_point chartStart_{};
    std::string chartState_;

    MonitorDisplay monitor_;
    MonitorBytes monitorRecord_{};
    uint64_t monitorRevision_ = 0;
    MonitorFreshness freshness_;
    int firmwareMode_ = 0;
    bool testMode_ = false;

    int64_t uiTick_ = 0;
    int tickPeriodMs_ = kUiTickMs;
    bool deviceCommandsEnabled_ = false;
    bool comMenuChanged_ = true;
    bool started_ = false;
    bool shutDown_ = false;
    int resultReady_ = -1; // an eventfd the link thread signals with every result
    int newsReady_ = -1;   // an eventfd the link thread signals with its other news
};

} // namespace zavo
