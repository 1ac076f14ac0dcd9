#pragma once
// The window's one door into the core session (app/session.h): the port layer, link thread,
// sequencer, status lines and parameter buffers, and the window-independent half of Timer1Timer. The
// window owns one object of this class and calls it from its 50 ms timer; it never reaches past it into
// the core's threads.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/session.h"
#include "link/com_menu.h"
#include "link/hand_over.h"

namespace zavo {

struct SessionSetup {
    std::vector<std::pair<int, std::string>> ports; // COMn=PATH entries known before the settings
    bool demo = false;                              // add the in-process simulated unit
    bool systemPorts = true;                        // list the machine's serial devices
};

class SessionAdapter {
  public:
    // `unitBackups`: where every programming keeps the unit's memory first (none: no backups).
    SessionAdapter(const SessionSetup& setup, const std::filesystem::path& verificationLog, bool testMode,
                   std::optional<std::filesystem::path> unitBackups = std::nullopt);
    ~SessionAdapter(); // stops the link thread first
    SessionAdapter(const SessionAdapter&) = delete;
    SessionAdapter& operator=(const SessionAdapter&) = delete;

    // A COMn=PATH entry (settings, ZAVO_PORTS, --port; later entries win). Before Start.
    void AddPortOverride(int number, const std::string& path);
    void SetHooks(Sequencer::Hooks hooks) { session_.SetSequencerHooks(std::move(hooks)); }

    // FormCreate steps 15, 16 and 19: the link engine fields reset, the link thread started; the image
    // the window has loaded so far (defaults, last-run image) stays, and the undo history starts on it.
    void Start(uint8_t activePage);
    // FormClose steps 1-4 and 6: trace closed, link thread stopped (joined), disconnect, normalise.
    void Shutdown();

    // Timer1Timer's work that is no widget's, with the window's own first steps run after the tick counter
    // and before the rest; returns the UI tick after the increment.
    int64_t UiTick(const std::function<void(int64_t uiTick)>& windowSteps = {});
    int64_t uiTick() const { return session_.uiTick(); }
    static bool IsSecondTick(int64_t tick) { return tick % kSlowTickEvery == 0; }

    // Status lines, as the window shows them.
    const StatusLines& statusLines() { return session_.statusLines(); }
    void BindStatusLabels() { session_.statusLines().BindLabels(); }
    void ClearStatusLines() { session_.statusLines().Clear(); }
    void ShowStatus(int line, std::optional<std::string_view> text, int durationMs, uint32_t textColour,
                    uint32_t backColour, int priority) {
        session_.ShowStatus(line, text, durationMs, textColour, backColour, priority);
    }

    // Link state 0 none, 1 other version, 2 ours; the device commands follow it once a second.
    int LinkState() const { return session_.LinkState(); }
    bool DeviceCommandsEnabled() const { return session_.DeviceCommandsEnabled(); }
    bool ScanningEnabled() { return session_.discovery().ScanningEnabled(); }

    // Com menu.
    ComMenu BuildComMenu(std::string_view offlineCaption, std::string_view autoCaption) {
        return session_.discovery().BuildComMenu(offlineCaption, autoCaption);
    }
    void MenuCom1Click(const ComMenu& menu, int item) { session_.discovery().MenuCom1Click(menu, item); }
    // True once after the core asked for a rebuild (port list, selection or connection changed).
    bool TakeComMenuRebuild() { return session_.TakeComMenuChanged(); }
    int Selection() { return session_.discovery().Selection(); }
    void SetSelection(int selection) { session_.discovery().SetSelection(selection); }
    int ConnectedPort() { return session_.discovery().ConnectedPort(); }
    void SetConnectedPort(int port) { session_.discovery().SetConnectedPort(port); }
    bool demo() const { return demo_; }

    // The port hand-over (release, restart into the loader, take back).
    HandOverAction HandOver(int port, uint32_t code);

    // Device commands; each tests the link state itself and returns whether it started.
    bool Read() { return session_.Read(); }
    bool Verify() { return session_.Verify(); }
    bool Program() { return session_.Program(); }
    bool Reset() { return session_.Reset(); }
    // The programming progress gauge.
    bool GaugeVisible() {
        return session_.sequencer().progress().visible && statusLines().Line(kLineResult).visible;
    }
    int GaugeProgress() { return session_.sequencer().progress().value; }
    uint32_t GaugeColour() { return session_.sequencer().progress().colour; }

    // Status bar texts: the program's version, and the unit's firmware (empty until its first monitor
    // answer).
    std::string ProgramVersionText() const;
    std::string FirmwareText(int language) const;
    // The firmware text of the unit seen last ("not connected" before any), for a saved file.
    std::string HexTextForFiles(int language) const;

    // The parameter buffers, the undo history and the whole session (UI thread).
    ParamBuffers& buffers() { return session_.buffers(); }
    uint8_t& reservedByte() { return reserved_; }
    Session& session() { return session_; }

  private:
    const std::string& VersionErrorText(int language) const;

    bool demo_ = false;
    mutable int versionErrorLanguage_ = -1;
    mutable std::string versionError_;
    Session session_;
    uint8_t reserved_ = 0;
};

} // namespace zavo
