#pragma once
// The window's one door into the core: the port layer, link engine, discovery, link thread, status
// lines and parameter buffers, and the window-independent half of Timer1Timer. The window owns one
// object of this class and calls it from its 50 ms timer; it never reaches past it into the core's
// threads.
//
// While the core session (app/session.h) is being written, this class composes the finished link
// pieces itself and leaves the device sequencer (Read, Verify, Program, Reset) as calls that show
// nothing; switching to the session replaces the inside of this class only.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/status_lines.h"
#include "link/com_menu.h"
#include "link/hand_over.h"
#include "link/status_sink.h"
#include "params/param_buffers.h"

namespace zavo {

struct SessionSetup {
    std::vector<std::pair<int, std::string>> ports; // COMn=PATH entries (settings, variable, options)
    bool demo = false;                              // add the in-process simulated unit
    bool systemPorts = true;                        // list the machine's serial devices
};

// The COM number of the simulated unit of demo mode: above every number of a system device.
inline constexpr int kDemoComNumber = 99;

class SessionAdapter {
  public:
    explicit SessionAdapter(const SessionSetup& setup);
    ~SessionAdapter(); // stops the link thread first
    SessionAdapter(const SessionAdapter&) = delete;
    SessionAdapter& operator=(const SessionAdapter&) = delete;

    // A COMn=PATH entry (settings, ZAVO_PORTS, --port; later entries win).
    void AddPortOverride(int number, const std::string& path);

    // FormCreate step 15: the link engine fields back to their start values.
    void ResetLink();
    // FormCreate step 19.
    void StartLinkThread();
    // FormClose steps 2-4: stop flag, the thread joined, disconnect.
    void StopAndDisconnect();

    // Timer1Timer's work that is no widget's: UI tick + 1, the link thread's status calls applied in
    // order, expired status lines hidden, monitor data and device results taken; once a second the
    // port list refreshed. Returns the UI tick after the increment.
    int64_t UiTick();
    int64_t uiTick() const { return uiTick_; }
    // Once a second (every 20th tick, Timer1Timer step 13).
    static bool IsSecondTick(int64_t tick) { return tick % 20 == 0; }

    // Status lines, as the window shows them.
    const StatusLines& statusLines() const { return lines_; }
    void BindStatusLabels() { lines_.BindLabels(); }
    void ClearStatusLines() { lines_.Clear(); }
    void ShowStatus(int line, std::optional<std::string_view> text, int durationMs, uint32_t textColour,
                    uint32_t backColour, int priority);

    // Link state 0 none, 1 other version, 2 ours (device commands enabled).
    int LinkState() const;
    bool ScanningEnabled() const;

    // Com menu.
    ComMenu BuildComMenu(std::string_view offlineCaption, std::string_view autoCaption) const;
    void MenuCom1Click(const ComMenu& menu, int item);
    // True once after the core asked for a rebuild (port list, selection or connection changed).
    bool TakeComMenuRebuild();
    int Selection() const;
    void SetSelection(int selection);
    int ConnectedPort() const;
    void SetConnectedPort(int port);
    bool demo() const { return demo_; }

    // The port hand-over (release, restart into the loader, take back).
    HandOverAction HandOver(int port, uint32_t code);

    // Device commands; each tests the link state itself and returns whether it started.
    bool Read();
    bool Verify();
    bool Program();
    bool Reset();
    // The programming progress gauge: shown by a device command, hidden with status line 2; progress
    // 0..100 and colour.
    bool GaugeVisible() const { return gaugeVisible_ && lines_.Line(kLineResult).visible; }
    int GaugeProgress() const { return gaugeProgress_; }
    uint32_t GaugeColour() const { return gaugeColour_; }

    // Status bar texts.
    std::string ProgramVersionText() const;
    std::string FirmwareText(int language) const;

    // The parameter buffers (UI thread).
    ParamBuffers& buffers() { return buffers_; }
    uint8_t& reservedByte() { return reserved_; }

  private:
    class UiSink;
    struct Core;

    bool demo_ = false;
    std::unique_ptr<UiSink> uiSink_;
    std::unique_ptr<Core> core_;
    StatusLines lines_;
    int64_t uiTick_ = 0;
    bool comMenuRebuild_ = false;
    bool gaugeVisible_ = false;
    int gaugeProgress_ = 0;
    uint32_t gaugeColour_ = 0;
    ParamBuffers buffers_;
    uint8_t reserved_ = 0;
};

} // namespace zavo
