#pragma once
// Sends one hand-over message to the window that listens on the hand-over socket (zavo-cli handover)
// and waits for the window's reply: only that says the message was acted on.
#include <string>

#include "app/handover_message.h"

namespace zavo {

enum class HandoverSendResult {
    Done,              // the window acknowledged it and acted on it
    OtherPort,         // the window does not use that port: nothing done
    RefusedCode,       // the window does not know the code
    RefusedPort,       // the port is no COM number
    NoAcknowledgement, // sent, but the window did not reply within the time (an older window, or hung)
    PathTooLong,       // the socket path does not fit a local socket address
    NoListener,        // no program listens there (none running, or a stale socket file)
    PermissionDenied,  // the socket belongs to someone else
    Failed,            // any other error of the system
};

inline constexpr int kHandoverReplyTimeoutMs = 3000;

HandoverSendResult SendHandover(const std::string& socketPath, const HandoverMessage& message,
                                int replyTimeoutMs = kHandoverReplyTimeoutMs);

// A short English explanation for zavo-cli's messages.
const char* HandoverSendResultText(HandoverSendResult result);

} // namespace zavo
