#pragma once
// The port hand-over: another program (a loader that reprograms the unit's firmware) asks the window
// to let go of the COM port, to restart the unit into its loader and let go, or to take the port back.
// On Windows this was a window message with the port in one parameter and the code in the other; here
// it is a small message on a per-user local socket:
//
//   bytes 0..3   "ZHO1"                      magic and format version
//   bytes 4..7   port number, int32 little-endian
//   bytes 8..11  code, uint32 little-endian
//
// A connection may carry several messages one after the other. What the codes do, and which port a
// message must name to be acted on, is in link/hand_over.h. The window answers every message with a
// reply of the same size, so that the sender knows what became of it:
//
//   bytes 0..3   "ZHA1"
//   bytes 4..7   the port number of the message, int32 little-endian
//   bytes 8..11  the outcome (HandoverReply), uint32 little-endian
//
// An idle connection is closed after kHandoverIdleMs, and at most kHandoverMaxConnections are served
// at a time (the window's own limits; a sender needs one).
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace zavo {

inline constexpr std::array<uint8_t, 4> kHandoverMagic = {'Z', 'H', 'O', '1'};
inline constexpr std::size_t kHandoverMessageSize = 12;

struct HandoverMessage {
    int32_t port = 0;
    uint32_t code = 0;

    bool operator==(const HandoverMessage&) const = default;
};

inline constexpr std::array<uint8_t, 4> kHandoverReplyMagic = {'Z', 'H', 'A', '1'};
inline constexpr int kHandoverMaxConnections = 4;
inline constexpr int kHandoverIdleMs = 5000;

// What the window did with a message.
enum class HandoverReply : uint32_t {
    Done = 0,        // acted on: the port released, the unit restarted, or the port taken back
    OtherPort = 1,   // a port the window does not use: nothing done
    UnknownCode = 2, // not one of the three codes: nothing done
    BadPort = 3,     // not a COM number (1..255): nothing done
};

struct HandoverReplyMessage {
    int32_t port = 0;
    uint32_t reply = 0; // a HandoverReply, or a value a newer window may send
    bool operator==(const HandoverReplyMessage&) const = default;
};

// A message the window refuses before anything else: a port that is no COM number, an unknown code.
std::optional<HandoverReply> RefuseHandover(const HandoverMessage& message);

std::array<uint8_t, kHandoverMessageSize> EncodeHandoverReply(const HandoverReplyMessage& reply);
// A reply from exactly kHandoverMessageSize bytes; nullopt when the magic is wrong.
std::optional<HandoverReplyMessage> DecodeHandoverReply(std::span<const uint8_t> bytes);

std::array<uint8_t, kHandoverMessageSize> EncodeHandover(const HandoverMessage& message);
// One message from exactly kHandoverMessageSize bytes; nullopt when the magic is wrong.
std::optional<HandoverMessage> DecodeHandover(std::span<const uint8_t> bytes);

// Cuts a byte stream into messages. Bytes arrive in pieces of any size; a wrong magic poisons the
// stream (the sender speaks something else), and the receiver should then drop the connection.
class HandoverReader {
  public:
    // Feeds bytes; returns false once the stream is poisoned (all later bytes are ignored).
    bool Feed(std::span<const uint8_t> bytes);
    // The next complete message, oldest first.
    std::optional<HandoverMessage> Next();
    bool poisoned() const { return poisoned_; }

    // Messages kept until taken; a sender that floods is cut off instead of growing memory.
    static constexpr std::size_t kMaxPending = 16;

  private:
    std::array<uint8_t, kHandoverMessageSize> partial_{};
    std::size_t partialSize_ = 0;
    std::array<HandoverMessage, kMaxPending> pending_{};
    std::size_t pendingHead_ = 0;
    std::size_t pendingCount_ = 0;
    bool poisoned_ = false;
};

// The code (link/hand_over.h) for "release", "restart" or "takeback", the words of zavo-cli handover.
std::optional<uint32_t> HandoverCodeFromWord(std::string_view word);

// Where the socket lives. `overridePath` (the ZAVO_HANDOVER_SOCKET variable) wins; otherwise
// "$XDG_RUNTIME_DIR/zavo-handover" (a folder only the user can enter), else
// "<tmp>/zavo-handover-<uid>" ($TMPDIR or /tmp). The user id in the name keeps users apart even in a
// shared temporary folder; the socket itself is made accessible to its owner only.
struct HandoverEnvironment {
    std::optional<std::string> overridePath;
    std::optional<std::string> runtimeDir;
    std::optional<std::string> tmpDir;
    unsigned userId = 0;
};
HandoverEnvironment CurrentHandoverEnvironment();
std::string HandoverSocketPath(const HandoverEnvironment& env);

} // namespace zavo
