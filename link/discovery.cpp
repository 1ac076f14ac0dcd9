/*
 * While scanning is on, each Pass first reads the answers on ports that have a probe open, then
 * opens and probes the next ports whose turn has come. Each port 1..255 keeps its own Probe: its
 * place in kProbeTable, the request it wrote (for the echo test), its deadline and its rest. An
 * identify reply with a ZAVO name hands the probe's port id to the link in Connect, under
 * identityMutex_, which Disconnect also takes from the UI thread. Open failures feed the advisor
 * and the Com menu marks under marksMutex_, which BuildComMenu reads from the UI thread.
 */
#include "link/discovery.h"

#include <cstdio>
#include <cstring>

#include "link/frame.h"

namespace zavo {

namespace {

// Tick comparison that survives the counter wrapping round.
bool Before(uint32_t a, uint32_t b) {
    // The difference is taken modulo 2^32 and read as signed, so a=0xFFFFFFFF, b=1 gives -2 and
    // counts as before; this holds while the two ticks are less than 2^31 apart.
    return static_cast<int32_t>(a - b) < 0;
}

} // namespace

Discovery::Discovery(COMData& com, StatusSink& sink)
    : com_(com), sink_(sink), families_(DefaultDeviceFamilies()) {}

bool Discovery::SelectionAllows(int port) const {
    const int selection = Selection();
    // Automatic mode allows every port; otherwise only the selected port number is allowed.
    return selection == kSelectionAuto || selection == port;
}

void Discovery::ShowNoConnection() {
    sink_.ShowStatus(kStatusConnection, kTextNoConnection, kDurationNoExpiry, kColourBlack, kColourRed,
                     kPriorityNoConnection);
}

void Discovery::CloseProbe(int port) {
    Probe& probe = probes_[static_cast<std::size_t>(port)];
    // A linkId of 0 means no probe is open, so closing twice is harmless.
    if (probe.linkId != 0) com_.Close(probe.linkId);
    probe.linkId = 0;
}

void Discovery::CloseAllProbes(int except) {
    for (int i = 1; i < kPortCount; ++i)
        if (i != except) CloseProbe(i);
}

bool Discovery::Pass(uint32_t tick) {
    if (!ScanningEnabled()) {
        // Another program holds the unit's port: keep none of the others open either.
        CloseAllProbes(0);
        return false;
    }
    // Phase A: answers on the ports being probed.
    for (int i = 1; i < kPortCount; ++i) {
        if (probes_[static_cast<std::size_t>(i)].linkId == 0) continue;
        // A connect ends the pass at once, so PhaseB opens no further probes after a unit was
        // found.
        if (HandleAnswers(i, tick)) return true;
    }
    PhaseB(tick);
    return false;
}

uint32_t Discovery::TicksUntilDue(uint32_t tick) const {
    uint32_t due = kLinkLongestSleepTicks;
    // With scanning off, open probes make the next tick due so that Pass closes them; otherwise
    // the link thread may sleep the longest time.
    if (!ScanningEnabled()) return ProbesOpen() ? 1 : due; // the probes are closed at the next pass
    for (int i = 1; i < kPortCount; ++i) {
        const Probe& probe = probes_[static_cast<std::size_t>(i)];
        if (probe.linkId != 0) {
            // Closed on the first tick after its deadline.
            const int32_t left = static_cast<int32_t>(probe.deadline + 1 - tick);
            due = std::min(due, left < 1 ? 1u : static_cast<uint32_t>(left));
        } else if (Probeable(i)) {
            // A probeable port that is not resting is due now (left 0, clamped to 1).
            const int32_t left = probe.resting ? static_cast<int32_t>(probe.restUntil - tick) : 0;
            due = std::min(due, left < 1 ? 1u : static_cast<uint32_t>(left));
        }
        // 1 is the smallest value returned, so no later port can lower it.
        if (due == 1) break;
    }
    return due;
}

bool Discovery::ProbesOpen() const {
    for (int i = 1; i < kPortCount; ++i)
        if (probes_[static_cast<std::size_t>(i)].linkId != 0) return true;
    return false;
}

bool Discovery::Probeable(int port) const {
    const Probe& probe = probes_[static_cast<std::size_t>(port)];
    return probe.linkId == 0 && !probe.echo && SelectionAllows(port) && com_.IsPresent(port);
}

void Discovery::Rest(Probe& probe, uint32_t tick) {
    probe.resting = true;
    probe.restUntil = tick + kSilentPortPauseTicks;
}

bool Discovery::HandleAnswers(int port, uint32_t tick) {
    Probe& probe = probes_[static_cast<std::size_t>(port)];
    // The flag is set before reading, so even an unreadable or ignored answer keeps the port from
    // resting at the end of the round.
    if (com_.HasMessage(probe.linkId)) probe.heardThisRound = true;
    while (com_.HasMessage(probe.linkId)) {
        // The message kind is queried before Read consumes the message.
        const int kind = com_.Query(probe.linkId).kind;
        const int r = com_.Read(probe.linkId, frame_.data(), kFrameBufferSize);
        if (r <= 0) break;
        // A port that hands our request straight back is a loop-back plug or an echoing adapter.
        if (r == probe.requestLength &&
            std::memcmp(frame_.data(), probe.request, static_cast<std::size_t>(r)) == 0) {
            // An echo port is skipped by PhaseB and Probeable from now on, and its probe stays
            // open until its deadline.
            probe.echo = true;
            NoteOtherAnswer({OtherAnswer::Kind::Echo, port, {}, 0, 0, 0});
            continue;
        }
        if (FixedBlockSize(kind) != 0) {
            const int code = OlderUnitCode(kind, frame_.data(), r);
            // An undecodable fixed block is ignored and the next message is read.
            if (code < 0) continue;
            char text[160];
            const std::string name = OlderUnitName(code, families_);
            std::snprintf(text, sizeof text, kTextOlderUnit, port, name.c_str(), code);
            NoteOtherAnswer({OtherAnswer::Kind::OlderUnit, port, name, code, 0, 0});
            sink_.ShowStatus(kStatusConnection, text, kDiscoveryStatusMs, kColourUnchanged, kColourUnchanged,
                             kPriorityMessage);
            // An older unit ends probing on this port for now; the next PhaseB opens it with the
            // next table entry.
            CloseProbe(port);
            return false;
        }
        IdentifyReply reply;
        // A reply that does not parse is skipped; the probe stays open until its deadline.
        if (!ParseIdentifyReply(frame_.data(), r, reply)) continue;
        if (IsZavoName(reply.Name())) {
            if (Connect(port, reply)) return true;
            CloseProbe(port); // the selection changed or scanning stopped meanwhile
            return false;
        }
        char text[160];
        std::snprintf(text, sizeof text, kTextForeignUnit, reply.name.data(), reply.word2, reply.word3);
        NoteOtherAnswer(
            {OtherAnswer::Kind::ForeignUnit, port, std::string(reply.Name()), 0, reply.word2, reply.word3});
        sink_.ShowStatus(kStatusConnection, text, kDiscoveryStatusMs, kColourBlack, kColourRed,
                         kPriorityMessage);
        CloseProbe(port);
        return false;
    }
    if (probe.linkId != 0 && Before(probe.deadline, tick)) {
        // The last entry of the table timed out and nothing at all came back this round: the port
        // rests before the next round instead of being opened again at once.
        const bool roundEnds = kProbeTable[probe.index + 1].kind == 0;
        if (roundEnds && !probe.heardThisRound) Rest(probe, tick);
        CloseProbe(port);
    }
    return false;
}

bool Discovery::Connect(int port, const IdentifyReply& reply) {
    Probe& probe = probes_[static_cast<std::size_t>(port)];
    // Any parameter-set version other than kParamSetVersion still connects, but as a mismatch.
    const int state = reply.word3 == kParamSetVersion ? kLinkMatching : kLinkMismatch;
    {
        std::lock_guard lock(identityMutex_);
        // Rechecked under the lock: a DisableScanning or selection change that came first makes
        // this connect fail, and one that comes later finds linkId_ set and closes it.
        if (!ScanningEnabled() || !SelectionAllows(port)) return false;
        identity_ = Identity{std::string(reply.Name()), reply.word1, reply.word2, reply.word3};
        linkId_.store(probe.linkId, std::memory_order_release);
        // The port id now belongs to the link, so no CloseProbe closes it.
        probe.linkId = 0;
        connectedPort_.store(port, std::memory_order_release);
        linkState_.store(state, std::memory_order_release); // last: whoever sees the state sees the rest
    }
    sink_.ComMenuChanged();
    if (state == kLinkMismatch) {
        char text[128];
        // The side with the lower version is told to update.
        const char* advice = reply.word3 < kParamSetVersion ? kTextUpdateFirmware : kTextUpdateProgram;
        std::snprintf(text, sizeof text, kTextUnmatched, kParamSetVersion, reply.word3, advice);
        sink_.ShowStatus(kStatusConnection, text, kDurationNoExpiry, kColourBlack, kColourRed,
                         kPriorityConnected);
    } else {
        sink_.ShowStatus(kStatusConnection, kTextConnected, kDurationNoExpiry, kColourBlack, kColourWhite,
                         kPriorityConnected);
    }
    CloseAllProbes(port);
    connections_.fetch_add(1, std::memory_order_acq_rel); // last: the status calls above come first
    return true;
}

void Discovery::PhaseB(uint32_t tick) {
    for (int i = 1; i < kPortCount; ++i) {
        // Reading the selection here, port by port, lets a selection change on the UI thread take
        // effect during the pass.
        if (!SelectionAllows(i)) continue;
        Probe& probe = probes_[static_cast<std::size_t>(i)];
        // A vanished port drops its advice so that its menu mark goes and a later failure is
        // advised again.
        if (!com_.IsPresent(i) && probe.lastFailure != OpenFailure::None) ForgetAdvice(i);
        if (probe.linkId != 0 || probe.echo || !com_.IsPresent(i)) continue;
        if (probe.resting && Before(tick, probe.restUntil)) continue;
        probe.resting = false;
        ShowNoConnection();
        ++probe.index;
        // The index starts at -1, so the first probe uses entry 0; stepping onto the kind-0
        // terminator wraps back to entry 0, which also starts a new round.
        if (kProbeTable[probe.index].kind == 0) probe.index = 0;
        if (probe.index == 0) probe.heardThisRound = false;
        const ProbeEntry& entry = kProbeTable[probe.index];
        const int id = com_.Open(i, entry.baud, entry.kind);
        if (id < 0) {
            sink_.ResetStatusPriority(kStatusConnection, kPriorityConnected);
            ShowNoConnection();
            const OpenFailure failure = com_.LastOpenFailure();
            // With an advisor, each new failure reason goes to it; without one, only a missing
            // permission is reported, once per port.
            if (advisor_)
                AdviseOnce(i, failure);
            else if (failure == OpenFailure::PermissionDenied)
                ReportPermission(i);
            Rest(probe, tick); // a port that cannot be opened now is not asked again every tick
            continue;
        }
        // A successful open clears the failure, so the advisor is asked again if opening fails
        // later.
        if (probe.lastFailure != OpenFailure::None) ForgetAdvice(i);
        probe.linkId = id;
        // The request is kept in the probe so that HandleAnswers can recognise it coming straight
        // back.
        probe.requestLength = BuildIdentifyRequest(probe.request, entry.kind);
        // A short write closes the probe; the index has already moved on, so the next open uses
        // the next entry.
        if (com_.Write(id, probe.request, probe.requestLength) != COMData::kWriteAll) {
            CloseProbe(i);
            continue;
        }
        if (entry.kind == kKindBlocks300) {
            // The sleep blocks the link thread for kBlock300RepeatMs before the request goes out a
            // second time.
            sleep_(kBlock300RepeatMs);
            com_.Write(id, probe.request, probe.requestLength);
        }
        // Integer division: a time-out shorter than one tick gives deadline == tick, and the probe
        // is closed on the next tick.
        probe.deadline = tick + static_cast<uint32_t>(entry.timeoutMs / kProbeTimeoutMsPerTick);
    }
}

void Discovery::ReportPermission(int port) {
    Probe& probe = probes_[static_cast<std::size_t>(port)];
    // The permission text is shown at most once per port for the life of this object.
    if (probe.permissionReported) return;
    probe.permissionReported = true;
    std::string path;
    for (const PortInfo& info : com_.Ports())
        if (info.number == port) path = info.path;
    char text[256];
    // The path is cut to 80 characters so that the text fits the 256-byte buffer.
    std::snprintf(text, sizeof text, kTextPermission, port, path.substr(0, 80).c_str(), kTextPermissionKey);
    sink_.ShowStatus(kStatusConnection, text, kPermissionStatusMs, kColourBlack, kColourYellow,
                     kPriorityMessage);
}

void Discovery::AdviseOnce(int port, OpenFailure failure) {
    Probe& probe = probes_[static_cast<std::size_t>(port)];
    // The same reason twice in a row asks nothing, so a failing port is not advised on every pass.
    if (probe.lastFailure == failure) return;
    probe.lastFailure = failure;
    std::string path;
    for (const PortInfo& info : com_.Ports())
        if (info.number == port) path = info.path;
    // lastFailure is already stored, so a port without a device path is not checked again for the
    // same reason.
    if (path.empty() || path.front() != '/') return; // a virtual port has no device to look at
    const OpenFailureAdvice advice = advisor_(port, path, failure);
    bool changed = false;
    {
        std::lock_guard lock(marksMutex_);
        std::string& mark = marks_[port];
        // The menu is rebuilt only when the mark really changed.
        changed = mark != advice.menuMark;
        mark = advice.menuMark;
    }
    if (changed) sink_.ComMenuChanged();
    if (!advice.statusText.empty())
        sink_.ShowStatus(kStatusConnection, advice.statusText, kPermissionStatusMs, kColourBlack,
                         kColourYellow, kPriorityMessage);
}

void Discovery::ForgetAdvice(int port) {
    probes_[static_cast<std::size_t>(port)].lastFailure = OpenFailure::None;
    bool changed = false;
    {
        std::lock_guard lock(marksMutex_);
        // The menu is rebuilt only when a mark was actually removed.
        changed = marks_.erase(port) != 0;
    }
    if (changed) sink_.ComMenuChanged();
}

void Discovery::NoteOtherAnswer(OtherAnswer answer) {
    std::lock_guard lock(marksMutex_);
    otherAnswer_ = std::move(answer);
}

Discovery::OtherAnswer Discovery::LastOtherAnswer() const {
    std::lock_guard lock(marksMutex_);
    return otherAnswer_;
}

std::string Discovery::PortMark(int port) const {
    std::lock_guard lock(marksMutex_);
    const auto it = marks_.find(port);
    return it == marks_.end() ? std::string() : it->second;
}

void Discovery::Disconnect() {
    {
        std::lock_guard lock(identityMutex_);
        // The exchange lets only one of two racing callers close the link port.
        const int id = linkId_.exchange(0, std::memory_order_acq_rel);
        if (id != 0) com_.Close(id);
        linkState_.store(kLinkNone, std::memory_order_release);
    }
    sink_.ComMenuChanged();
    sink_.ResetStatusPriority(kStatusConnection, kPriorityConnected);
    ShowNoConnection();
    // Wakes the link thread so that discovery resumes without waiting out its sleep.
    Wake();
}

void Discovery::DisableScanning() {
    // Only the change from enabled to disabled disconnects; a repeated release does nothing.
    if (!scanning_.exchange(false, std::memory_order_acq_rel)) return;
    Disconnect();
}

void Discovery::EnableScanning() {
    scanning_.store(true, std::memory_order_release);
    Wake();
}

Discovery::Identity Discovery::UnitIdentity() const {
    std::lock_guard lock(identityMutex_);
    return identity_;
}

ComMenu Discovery::BuildComMenu(std::string_view offlineCaption, std::string_view autoCaption) const {
    ComMenuInput in;
    for (int n = 0; n < kComPortNumbers; ++n) in.present[static_cast<std::size_t>(n)] = com_.IsPresent(n);
    in.selection = Selection();
    in.connected = LinkState() != kLinkNone;
    in.connectedPort = ConnectedPort();
    in.offlineCaption = offlineCaption;
    in.autoCaption = autoCaption;
    for (const PortInfo& info : com_.Ports()) {
        in.devices[info.number] = ComDeviceText(info.path, info.description);
        std::string mark = PortMark(info.number);
        // A mark from the advisor takes precedence over the generic no-permission mark.
        if (mark.empty() && info.permissionDenied) mark = kTextMarkNoPermission;
        if (!mark.empty()) in.marks[info.number] = std::move(mark);
    }
    return zavo::BuildComMenu(in);
}

void Discovery::MenuCom1Click(const ComMenu& menu, int item) {
    const int before = Selection();
    const int after = SelectionAfterClick(menu, item, before);
    selection_.store(after, std::memory_order_release);
    sink_.ShowStatus(kStatusConnection, std::nullopt, kDurationKeep, kColourUnchanged, kColourUnchanged,
                     kPriorityMessage);
    // Clicking the item already selected keeps the connection.
    if (after != before) Disconnect();
    sink_.ComMenuChanged();
    Wake();
}

} // namespace zavo
