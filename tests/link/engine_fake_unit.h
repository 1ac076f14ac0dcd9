#pragma once
// A scripted unit for the link engine and discovery tests. It sits behind a virtual port: every frame
// the program writes is parsed at once and the answer is put on the line, so it is read in the next
// link tick (a unit that answers within one tick). Thread-safe, so the threaded test can use it too.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "link/com_data.h"
#include "link/discovery.h"
#include "link/link_engine.h"
#include "link/port_directory.h"
#include "link/serial_port.h"
#include "link/status_sink.h"
#include "link/trace_file.h"

namespace zavo::test {

struct UnitRequest {
    uint32_t tick = 0;
    int baud = 0;
    uint8_t type = 0;
    uint16_t command = 0;
    uint16_t value = 0;
    std::vector<uint8_t> payload;
};

class FakeUnit {
  public:
    enum class Mode {
        Frames,      // a frame-protocol unit
        Echo,        // a loop-back plug: every byte comes back
        OlderBlocks, // an older unit answering the fixed-block request of `blockKind`
        Dead,        // nothing at all
    };
    enum class Answer { Reply, Acknowledge, Silent };

    // Script (set before use or under the unit's own locking through the setters).
    Mode mode = Mode::Frames;
    int answerBaud = 0; // 0: answers at any speed
    std::string name = "ZAVO LC";
    std::vector<uint16_t> words = {48, 3, 1001};         // words 1-3 of the identify reply
    std::optional<std::vector<uint8_t>> identifyPayload; // replaces name + words when set
    int blockKind = kKindBlocks150;
    int blockCode = 42;
    bool shortForm = false; // answers without payload in the short form (0xFFFF / 0xFFFE)

    std::array<uint8_t, 192> params{};
    std::array<uint8_t, 64> monitor{};

    // A custom answer for a request: return the frames to send (may be empty) or nullopt for the default.
    std::function<std::optional<std::vector<std::vector<uint8_t>>>(const UnitRequest&)> custom;

    void SetAnswer(uint16_t command, Answer answer);
    void SetSilent(bool silent);
    void SetNow(uint32_t tick);

    std::vector<UnitRequest> Requests() const;
    std::vector<UnitRequest> RequestsOf(uint16_t command) const;
    std::vector<int> OpenBauds() const;
    void ClearRequests();

    // The opener for PortDirectory::AddVirtual.
    PortDirectory::VirtualOpener Opener();

    // Called by the port with the bytes the program wrote; returns the bytes to put on the line.
    std::vector<uint8_t> Receive(const uint8_t* data, int count, int baud);

  private:
    std::vector<uint8_t> AnswerFrame(const UnitRequest& request);

    mutable std::mutex mutex_;
    std::map<uint16_t, Answer> answers_;
    bool silent_ = false;
    uint32_t now_ = 0;
    std::vector<UnitRequest> requests_;
    std::vector<int> openBauds_;
};

// Builds a frame as the unit sends it.
std::vector<uint8_t> UnitFrame(uint32_t command, uint16_t value, const std::vector<uint8_t>& payload);

// Records every call in order.
struct StatusCall {
    enum Kind { Show, ResetPriority, ComMenu } kind = Show;
    int line = 0;
    std::optional<std::string> text;
    int durationMs = 0;
    uint32_t textColour = 0;
    uint32_t backColour = 0;
    int priority = 0;
};

class RecordingSink final : public StatusSink {
  public:
    void ShowStatus(int line, std::optional<std::string_view> text, int durationMs, uint32_t textColour,
                    uint32_t backColour, int priority) override;
    void ResetStatusPriority(int line, int priority) override;
    void ComMenuChanged() override;

    std::vector<StatusCall> Calls() const;
    // Texts shown on a line, in order (clears not included).
    std::vector<std::string> TextsOn(int line) const;
    int ComMenuRebuilds() const;
    void Clear();

  private:
    mutable std::mutex mutex_;
    std::vector<StatusCall> calls_;
};

// Port layer, discovery and engine over virtual ports, stepped by hand: one Tick() is one link tick
// (unit clock, Poll, Step), with no sleeping anywhere.
class EngineRig {
  public:
    EngineRig();

    std::shared_ptr<FakeUnit> AddUnit(int port);
    void AddDeniedPort(int port);
    void Tick(int count = 1);
    // Ticks until `done` holds; false when it did not within `limit` ticks.
    bool TickUntil(const std::function<bool()>& done, int limit);
    // Finds and connects the unit on `port` (automatic selection) and lets the first monitor answer in.
    void ConnectTo(int port);

    std::map<int, std::shared_ptr<FakeUnit>> units; // first: outlives the ports that talk to it
    PortDirectory directory;
    COMData com{directory};
    RecordingSink sink;
    Discovery discovery{com, sink};
    TraceFile trace;
    LinkEngine engine{com, discovery, trace};
    uint32_t tick = 0;
};

} // namespace zavo::test
