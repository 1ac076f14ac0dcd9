/*
 * Handles the port hand-over on the UI thread: a code counts only for the selected port, or in
 * automatic mode for the port of the connected unit. Release and restart turn scanning off, which
 * disconnects; take-back turns it on again. Restart first writes the restart frames on the
 * still-open link port, because DisableScanning closes it and leaves LinkId at 0.
 */
#include "link/hand_over.h"

#include "link/frame.h"
#include "link/link_protocol.h"

namespace zavo {

bool HandOverApplies(const Discovery& discovery, int port) {
    const int selection = discovery.Selection();
    if (port == selection) return true;
    return selection == kSelectionAuto && port == discovery.ConnectedPort();
}

int SendRestartFrames(COMData& com, int linkId, const Sleeper& sleep) {
    // Without a link nothing is built or written.
    if (linkId == 0) return 0;
    // Own buffer: this runs on the UI thread while the link thread uses the engine's frame buffer.
    uint8_t frame[kFrameOverhead];
    const int size = BuildFrame(frame, kCmdRestart, kRestartValueHandOver, 0, nullptr);
    int written = 0;
    for (int i = 0; i < kHandOverRestartSends; ++i) {
        // The gap comes only between sends, not before the first.
        if (i > 0) sleep(kHandOverRestartGapMs);
        if (com.Write(linkId, frame, size) == COMData::kWriteAll) ++written;
    }
    return written;
}

HandOverAction HandleHandOver(Discovery& discovery, COMData& com, int port, uint32_t code,
                              const Sleeper& sleep) {
    if (!HandOverApplies(discovery, port)) return HandOverAction::Ignored;
    switch (code) {
    case kHandOverRelease:
        discovery.DisableScanning();
        return HandOverAction::Released;
    case kHandOverRestart:
        // This must precede DisableScanning, whose disconnect sets LinkId to 0 and would leave
        // nothing to send on.
        SendRestartFrames(com, discovery.LinkId(), sleep);
        discovery.DisableScanning();
        return HandOverAction::Restarted;
    case kHandOverTakeBack:
        discovery.EnableScanning();
        return HandOverAction::TakenBack;
    default:
        return HandOverAction::Ignored;
    }
}

} // namespace zavo
