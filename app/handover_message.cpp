/*
 * Frames the port hand-over exchange as fixed 12-byte messages and replies: a 4-byte magic, then
 * two little-endian 32-bit fields. It also holds a stream reader that cuts incoming bytes into
 * queued messages, the mapping of command words to codes, and the choice of socket path from the
 * environment. Encode and Decode mirror each other for each direction. HandoverReader decodes once
 * twelve bytes have gathered, and its caller should drain it with Next after each Feed, because a
 * full queue poisons the stream.
 */
#include "app/handover_message.h"

#include <algorithm>
#include <cstdlib>
#include <unistd.h>

#include "link/hand_over.h"
#include "link/port_directory.h"

namespace zavo {

namespace {

void PutLe32(uint8_t* out, uint32_t value) {
    // Lowest byte first: 33 is written as the bytes 21 00 00 00.
    for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(value >> (8 * i));
}

uint32_t GetLe32(const uint8_t* in) {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= static_cast<uint32_t>(in[i]) << (8 * i);
    return value;
}

// An empty variable counts as unset, so "TMPDIR=" falls back exactly like a missing TMPDIR.
std::optional<std::string> NonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::string(value);
}

} // namespace

std::optional<HandoverReply> RefuseHandover(const HandoverMessage& message) {
    // The port is checked first, so a message with both a bad port and an unknown code reports
    // BadPort. A negative port from the wire also lands here, for example bytes FF FF FF FF, which
    // are read as -1.
    if (message.port < 1 || message.port > kMaxComNumber) return HandoverReply::BadPort;
    if (message.code != kHandOverRelease && message.code != kHandOverRestart &&
        message.code != kHandOverTakeBack)
        return HandoverReply::UnknownCode;
    return std::nullopt;
}

std::array<uint8_t, kHandoverMessageSize> EncodeHandoverReply(const HandoverReplyMessage& reply) {
    std::array<uint8_t, kHandoverMessageSize> bytes{};
    std::copy(kHandoverReplyMagic.begin(), kHandoverReplyMagic.end(), bytes.begin());
    PutLe32(bytes.data() + 4, static_cast<uint32_t>(reply.port));
    PutLe32(bytes.data() + 8, reply.reply);
    return bytes;
}

std::optional<HandoverReplyMessage> DecodeHandoverReply(std::span<const uint8_t> bytes) {
    if (bytes.size() != kHandoverMessageSize) return std::nullopt;
    if (!std::equal(kHandoverReplyMagic.begin(), kHandoverReplyMagic.end(), bytes.begin()))
        return std::nullopt;
    // The reply word is passed on as read and is not checked against the HandoverReply values.
    return HandoverReplyMessage{static_cast<int32_t>(GetLe32(bytes.data() + 4)), GetLe32(bytes.data() + 8)};
}

std::array<uint8_t, kHandoverMessageSize> EncodeHandover(const HandoverMessage& message) {
    std::array<uint8_t, kHandoverMessageSize> bytes{};
    std::copy(kHandoverMagic.begin(), kHandoverMagic.end(), bytes.begin());
    PutLe32(bytes.data() + 4, static_cast<uint32_t>(message.port));
    PutLe32(bytes.data() + 8, message.code);
    return bytes;
}

std::optional<HandoverMessage> DecodeHandover(std::span<const uint8_t> bytes) {
    if (bytes.size() != kHandoverMessageSize) return std::nullopt;
    if (!std::equal(kHandoverMagic.begin(), kHandoverMagic.end(), bytes.begin())) return std::nullopt;
    HandoverMessage message;
    message.port = static_cast<int32_t>(GetLe32(bytes.data() + 4));
    message.code = GetLe32(bytes.data() + 8);
    return message;
}

bool HandoverReader::Feed(std::span<const uint8_t> bytes) {
    for (const uint8_t byte : bytes) {
        // Once poisoned, the rest of this piece and every later Feed are dropped unread.
        if (poisoned_) return false;
        // The magic is checked byte by byte, so a foreign sender is recognised at once.
        if (partialSize_ < kHandoverMagic.size() && byte != kHandoverMagic[partialSize_]) {
            poisoned_ = true;
            return false;
        }
        partial_[partialSize_++] = byte;
        if (partialSize_ < kHandoverMessageSize) continue;
        partialSize_ = 0;
        // The queue is checked only when a message completes. With 16 messages still untaken, the
        // 17th completed message poisons the stream rather than overwriting the oldest.
        if (pendingCount_ == kMaxPending) {
            poisoned_ = true;
            return false;
        }
        // The magic has already been matched byte by byte and partial_ is exactly twelve bytes
        // long, so this decode does not fail here.
        if (const auto message = DecodeHandover(partial_)) {
            // Ring buffer: the slot after the last pending message, wrapping around. With head 14
            // and count 3 the message goes to slot 1.
            pending_[(pendingHead_ + pendingCount_) % kMaxPending] = *message;
            ++pendingCount_;
        }
    }
    return !poisoned_;
}

std::optional<HandoverMessage> HandoverReader::Next() {
    if (pendingCount_ == 0) return std::nullopt;
    const HandoverMessage message = pending_[pendingHead_];
    pendingHead_ = (pendingHead_ + 1) % kMaxPending;
    --pendingCount_;
    return message;
}

std::optional<uint32_t> HandoverCodeFromWord(std::string_view word) {
    if (word == "release") return kHandOverRelease;
    if (word == "restart") return kHandOverRestart;
    if (word == "takeback") return kHandOverTakeBack;
    return std::nullopt;
}

HandoverEnvironment CurrentHandoverEnvironment() {
    HandoverEnvironment env;
    env.overridePath = NonEmptyEnv("ZAVO_HANDOVER_SOCKET");
    env.runtimeDir = NonEmptyEnv("XDG_RUNTIME_DIR");
    env.tmpDir = NonEmptyEnv("TMPDIR");
    env.userId = static_cast<unsigned>(::getuid());
    return env;
}

std::string HandoverSocketPath(const HandoverEnvironment& env) {
    // The override is returned as given, even when it is relative.
    if (env.overridePath) return *env.overridePath;
    // Only absolute folders count: a relative one would depend on where the program was started.
    if (env.runtimeDir && env.runtimeDir->starts_with('/')) return *env.runtimeDir + "/zavo-handover";
    std::string tmp = (env.tmpDir && env.tmpDir->starts_with('/')) ? *env.tmpDir : std::string("/tmp");
    while (tmp.size() > 1 && tmp.back() == '/') tmp.pop_back();
    return tmp + "/zavo-handover-" + std::to_string(env.userId);
}

} // namespace zavo
