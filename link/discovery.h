#pragma once
// Port discovery and device identification: while no unit is connected, every engine step runs one
// pass that probes the present ports with the probe table, recognises echo ports, older fixed-block
// units and foreign units, and connects a ZAVO unit. Also the COM selection, the connection state,
// disconnect and the scanning switch used by the port hand-over.
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <span>
#include <string>

#include "link/com_data.h"
#include "link/com_menu.h"
#include "link/frame.h"
#include "link/identify_reply.h"
#include "link/link_protocol.h"
#include "link/link_timing.h"
#include "link/status_sink.h"

namespace zavo {

struct ProbeEntry {
    int kind; // protocol kind of the port layer; 0 ends the table
    int baud;
    int timeoutMs; // answer time-out
};
// Tried in this order, one entry per probe, then again from the top.
inline constexpr ProbeEntry kProbeTable[] = {
    {kKindCrcFrames, 57600, 50},  {kKindCrcFrames, 115200, 50},  {kKindBlocks100, 57600, 250},
    {kKindBlocks150, 57600, 500}, {kKindBlocks300, 115200, 250}, {0, 0, 0},
};

// Status texts of discovery (text markup, expanded by the window).
inline constexpr const char* kTextNoConnection = "\x01No connection\x01...";
// Two literals: "\x01c..." would read as the escape \x01c.
inline constexpr const char* kTextConnected = "ZAVO \x01"
                                              "connected\x01";
// A unit of another parameter-set version: both versions, and which side to update (the older one).
inline constexpr const char* kTextUnmatched = "\x01Unmatched PC/ZAVO versions\x01 !  PC-%d, ZAVO-%d - %s";
inline constexpr const char* kTextUpdateFirmware = "\x01Update the firmware of the unit\x01";
inline constexpr const char* kTextUpdateProgram = "\x01Update this program\x01";
inline constexpr const char* kTextOlderUnit = "COM%i:%s RS:%i";
inline constexpr const char* kTextForeignUnit = "%s HW:%i RS:%i";
// Shown once per port that exists but may not be opened by this user.
inline constexpr const char* kTextPermissionKey =
    "No permission to use this port - add your user to the dialout group and log in again";
inline constexpr const char* kTextPermission = "COM%i (%s): \x01%s\x01";

// The Com menu's mark after a port this user may not open (when no advisor said more).
inline constexpr const char* kTextMarkNoPermission = "\x01no permission\x01";

// What to say about a port that cannot be opened: a status-line text and a short mark after the port in
// the Com menu, both in text markup; an empty text says nothing.
struct OpenFailureAdvice {
    std::string statusText;
    std::string menuMark;
};
using OpenFailureAdvisor =
    std::function<OpenFailureAdvice(int port, const std::string& path, OpenFailure failure)>;

inline constexpr int kPriorityNoConnection = 5;
inline constexpr int kPriorityMessage = 10;
inline constexpr int kPriorityConnected = 100;

class Discovery {
  public:
    static constexpr int kPortCount = 256;  // port numbers 0..255; 1..255 are probed
    static constexpr int kRequestMax = 305; // the longest request remembered for the echo test

    struct Identity {
        std::string name;
        int word1 = kIdentifyWord1Default;
        int word2 = kIdentifyWordDefault; // hardware version
        int word3 = kIdentifyWordDefault; // parameter-set version
    };

    Discovery(COMData& com, StatusSink& sink);
    Discovery(const Discovery&) = delete;
    Discovery& operator=(const Discovery&) = delete;

    // Link thread: one discovery pass while no unit is connected. True when a unit was connected.
    bool Pass(uint32_t tick);
    // Link thread: how many ticks after `tick` the next pass may do more than wait (1: the very next
    // one): a probe's time-out, a port due for its next probe.
    uint32_t TicksUntilDue(uint32_t tick) const;
    // Link thread: some port is being probed (its answer may come any moment).
    bool ProbesOpen() const;
    // Called when something the link thread acts on changed (selection, scanning, a disconnect from the
    // UI thread), so that a sleeping link thread wakes.
    void SetWaker(std::function<void()> waker) { waker_ = std::move(waker); }

    // Either thread: closes the link port, link state 0, rebuilds the Com menu and says "No connection".
    void Disconnect();
    // Port hand-over: disabling disconnects; while disabled no port is probed (and the probe ports are
    // closed, so that the other program finds every port free).
    void DisableScanning();
    void EnableScanning();
    bool ScanningEnabled() const { return scanning_.load(std::memory_order_acquire); }

    int LinkState() const { return linkState_.load(std::memory_order_acquire); }
    // Connections made so far. It grows after the connection's status calls were made, so whoever sees
    // it grow and then drains the status queue has the connection on status line 1.
    uint64_t Connections() const { return connections_.load(std::memory_order_acquire); }
    int LinkId() const { return linkId_.load(std::memory_order_acquire); }
    int ConnectedPort() const { return connectedPort_.load(std::memory_order_acquire); }
    void SetConnectedPort(int port) {
        connectedPort_.store(port, std::memory_order_release);
    } // from the settings
    Identity UnitIdentity() const;

    int Selection() const { return selection_.load(std::memory_order_acquire); }
    // Sets the selection without side effects (the settings at start).
    void SetSelection(int selection) {
        selection_.store(selection, std::memory_order_release);
        Wake();
    }

    // UI thread: refreshes the present ports; true when they changed (rebuild the Com menu then).
    bool RefreshPorts() {
        const bool changed = com_.EnumeratePorts();
        if (changed) Wake();
        return changed;
    }
    // UI thread: the Com menu for the current ports, selection and connection.
    ComMenu BuildComMenu(std::string_view offlineCaption, std::string_view autoCaption) const;
    // UI thread: a click on item `item` of `menu`: new selection, status line 1 cleared (priority 10),
    // disconnect when the selection changed, Com menu rebuilt.
    void MenuCom1Click(const ComMenu& menu, int item);

    // Before the link thread starts: who explains a failed open (the serial-port doctor). It is asked
    // once each time a port's open starts failing for another reason, never on every pass; its status
    // text is shown like the permission message. Without one, only a missing permission is reported.
    void SetOpenFailureAdvisor(OpenFailureAdvisor advisor) { advisor_ = std::move(advisor); }
    // Either thread: the Com menu mark of a port (markup; empty when nothing is known against it).
    std::string PortMark(int port) const;

    // Something that answered a probe but is no ZAVO unit, so that "no unit" can say what was found.
    struct OtherAnswer {
        enum class Kind { None, Echo, OlderUnit, ForeignUnit } kind = Kind::None;
        int port = 0;
        std::string name; // the older unit's family name, or the foreign unit's name
        int code = 0;     // the older unit's model code
        int word2 = 0;    // the foreign unit's hardware and parameter-set words
        int word3 = 0;
    };
    // Either thread: the last such answer since the start (Kind::None when there was none).
    OtherAnswer LastOtherAnswer() const;

    void SetDeviceFamilies(std::span<const DeviceFamily> families) { families_ = families; }
    void SetSleeper(Sleeper sleeper) { sleep_ = std::move(sleeper); }

    // Link thread (and tests): the probe state of a port.
    int ProbeLinkId(int port) const {
        return InRange(port) ? probes_[static_cast<std::size_t>(port)].linkId : 0;
    }
    int ProbeIndex(int port) const {
        return InRange(port) ? probes_[static_cast<std::size_t>(port)].index : -1;
    }
    bool IsEchoPort(int port) const { return InRange(port) && probes_[static_cast<std::size_t>(port)].echo; }

  private:
    struct Probe {
        int linkId = 0;
        int index = -1;
        uint32_t deadline = 0;
        int requestLength = 0;
        uint8_t request[kRequestMax] = {};
        bool echo = false;
        bool permissionReported = false;
        bool heardThisRound = false; // bytes came back during this round of the probe table
        uint32_t restUntil = 0;      // a silent port is not probed again before this tick
        bool resting = false;
        OpenFailure lastFailure = OpenFailure::None; // the advisor was asked about this one
    };

    static bool InRange(int port) { return port >= 0 && port < kPortCount; }
    bool SelectionAllows(int port) const;
    bool Probeable(int port) const; // allowed, present, no probe open, no echo
    void Rest(Probe& probe, uint32_t tick);
    void Wake() const {
        if (waker_) waker_();
    }
    void PhaseB(uint32_t tick);
    // Handles the messages of a probed port; true when a unit was connected.
    bool HandleAnswers(int port, uint32_t tick);
    bool Connect(int port, const IdentifyReply& reply);
    void CloseProbe(int port);
    void CloseAllProbes(int except);
    void ShowNoConnection();
    void ReportPermission(int port);
    void AdviseOnce(int port, OpenFailure failure);
    void ForgetAdvice(int port);
    void NoteOtherAnswer(OtherAnswer answer);

    COMData& com_;
    StatusSink& sink_;
    std::span<const DeviceFamily> families_;
    Sleeper sleep_ = SleepMs;
    std::function<void()> waker_;
    OpenFailureAdvisor advisor_;
    mutable std::mutex marksMutex_; // the link thread writes marks, the UI thread builds the menu
    std::map<int, std::string> marks_;
    OtherAnswer otherAnswer_; // under marksMutex_

    std::array<Probe, kPortCount> probes_{}; // link thread only
    std::array<uint8_t, kFrameBufferSize> frame_{};

    // Connect and disconnect run on different threads; this keeps a connect from slipping in after a
    // disconnect that changed the selection or turned scanning off.
    mutable std::mutex identityMutex_;
    Identity identity_;
    std::atomic<int> linkState_{kLinkNone};
    std::atomic<int> linkId_{0};
    std::atomic<int> connectedPort_{0};
    std::atomic<uint64_t> connections_{0};
    std::atomic<int> selection_{1};
    std::atomic<bool> scanning_{true};
};

} // namespace zavo
