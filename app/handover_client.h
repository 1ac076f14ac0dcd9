#pragma once
// Sends one hand-over message to the window that listens on the hand-over socket (zavo-cli handover).
#include <string>

#include "app/handover_message.h"

namespace zavo {

enum class HandoverSendResult {
    Sent,
    PathTooLong,      // the socket path does not fit a local socket address
    NoListener,       // no program listens there (none running, or a stale socket file)
    PermissionDenied, // the socket belongs to someone else
    Failed,           // any other error of the system
};

HandoverSendResult SendHandover(const std::string& socketPath, const HandoverMessage& message);

// A short English explanation for zavo-cli's messages.
const char* HandoverSendResultText(HandoverSendResult result);

} // namespace zavo
