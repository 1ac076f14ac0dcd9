/*
 * Carries out Read, Verify, Program and Reset as link engine operations and chains them into the
 * programming. Each command checks the link, starts one engine operation, sets state_ and shows a
 * result text and the gauge. Tick then takes the engine's result, and HandleSuccess or
 * HandleFailure continues according to state_. A programming runs through these steps: backup
 * read, keeping the backup, an optional question, write, flash command, read-back and comparison,
 * with one more write on a mismatch. attempt_ is nonzero while a programming runs and counts its
 * writes; outcome_ records how the last command ended. memoryRead_ caches this link's last whole
 * read and is dropped on writes, restarts and link loss.
 */
#include "app/sequencer.h"

#include <algorithm>
#include <string>

#include "params/normalise.h"

namespace zavo {

namespace {
constexpr uint32_t kColourGaugeRed = kColourRed;
} // namespace

Sequencer::Sequencer(LinkEngine& engine, Discovery& discovery, ParamBuffers& buffers, StatusLines& lines,
                     VerificationLog& log)
    : engine_(engine), discovery_(discovery), buffers_(buffers), lines_(lines), log_(log) {}

// Every sequencer text goes to the result line at the same priority, so each step's text replaces
// the previous one.
void Sequencer::ShowResult(const char* text, int durationMs, uint32_t background, int64_t uiTick) {
    lines_.ShowStatus(kLineResult, text, durationMs, kNoColour, background, kSequencerPriority, uiTick);
}

// The value starts at 0; UpdateProgress fills it from the engine's position on later ticks.
void Sequencer::ShowGauge(uint32_t colour) {
    progress_.visible = true;
    progress_.value = 0;
    progress_.colour = colour;
}

// The page controls are read into the image and the image is normalised. The controls are then
// refreshed, so the page shows exactly what will be written or compared.
void Sequencer::PreparePage() {
    if (hooks_.readBackPage) hooks_.readBackPage();
    Normalise(buffers_.image);
    if (hooks_.refreshPage) hooks_.refreshPage();
}

// When the engine refuses, nothing is changed: state_, outcome_ and the buffers keep their values
// and false is returned. The started text has no expiry; the result text replaces it.
bool Sequencer::Read(int64_t uiTick) {
    if (discovery_.LinkState() != kLinkMatching) return false;
    if (!engine_.StartRead(0, kLastAddress)) return false;
    buffers_.StartRead();
    outcome_ = Outcome::None;
    state_ = kStateReading;
    ShowResult(kTextReadStarted, kDurationNoExpiry, kColourButtonFace, uiTick);
    ShowGauge(kColourAqua);
    if (hooks_.readStarted) hooks_.readStarted();
    return true;
}

// attempt_ stays 0 here, so HandleVerification reports a plain verification (Verify OK,
// VerifyMismatch) and never writes again.
bool Sequencer::Verify(int64_t uiTick) {
    if (discovery_.LinkState() != kLinkMatching) return false;
    PreparePage();
    buffers_.StartVerify();
    if (!engine_.StartRead(0, kLastAddress)) return false;
    buffers_.StartRead();
    outcome_ = Outcome::None;
    state_ = kStateVerifying;
    ShowResult(kTextVerifyStarted, kDurationNoExpiry, kColourButtonFace, uiTick);
    ShowGauge(kColourAqua);
    return true;
}

bool Sequencer::Program(int64_t uiTick) {
    if (discovery_.LinkState() != kLinkMatching) return false;
    PreparePage();
    return StartProgramming(uiTick);
}

// Returns false both when the request was queued and when it could not start. With a request
// already running, Tick starts the queued one later. There are three routes: with no keeper it
// writes at once; with a cached read of this same link it keeps that read as the backup without
// touching the link; otherwise it first reads the memory for the backup.
bool Sequencer::StartProgramming(int64_t uiTick) {
    if (attempt_ != 0 || outcome_ == Outcome::AwaitingConfirmation) {
        requestPending_ = true; // started by the tick once the running programming has ended
        return false;
    }
    requestPending_ = false;
    backupFailurePending_ = false;
    if (!backupKeeper_) return StartWriting(uiTick);
    // The memory was read on this link and nothing was written since: that read is the backup.
    if (memoryRead_ && memoryReadLinkId_ == discovery_.LinkId() && discovery_.LinkState() != kLinkNone) {
        // This is a copy because StartWriting, reached through WriteOrAsk, resets memoryRead_, so
        // the memory passed down must not refer into it.
        const ParamImage memory = *memoryRead_;
        if (!KeepBackup(memory, uiTick)) return false;
        return WriteOrAsk(memory, uiTick);
    }
    if (!engine_.StartRead(0, kLastAddress)) return false;
    outcome_ = Outcome::None;
    state_ = kStateBackupReading;
    attempt_ = 1; // a programming runs from here: a second request waits for it
    ShowResult(kTextBackupStarted, kDurationNoExpiry, kColourButtonFace, uiTick);
    ShowGauge(kColourAqua);
    return true;
}

// The image as it was is copied first, because StartProgramming may write unit-maintained bytes
// into it. That change is reported even when the engine then refuses the write. attempt_ 1 marks
// the first write.
bool Sequencer::StartWriting(int64_t uiTick) {
    const ParamImage before = buffers_.image;
    buffers_.StartProgramming();
    UnitBytesTakenOver(before);
    if (!engine_.StartWrite(0, kLastAddress, buffers_.image.Bytes())) return false;
    memoryRead_.reset(); // the unit's memory is changing
    outcome_ = Outcome::None;
    state_ = kStateWriting;
    attempt_ = 1;
    ShowResult(kTextProgramStarted, kDurationNoExpiry, kColourButtonFace, uiTick);
    ShowGauge(kColourAqua);
    return true;
}

// Valid only right after a backup failure with nothing running; any other state returns false and
// starts nothing.
bool Sequencer::ContinueWithoutBackup(int64_t uiTick) {
    if (attempt_ != 0 || outcome_ != Outcome::BackupFailed) return false;
    backupFailurePending_ = false;
    requestPending_ = false;
    return StartWriting(uiTick);
}

// With Vdd and Vref unknown, the page carries the unit's own words in those places. They therefore
// never count as changes against unitBefore_.
ProgramChanges Sequencer::ChangesBeforeWrite(int language) const {
    ParamImage page = buffers_.image;
    if (!buffers_.vddVrefKnown) {
        // Sent as "keep yours": the unit keeps its own.
        page.SetWord(kVddOffset, unitBefore_.Word(kVddOffset));
        page.SetWord(kVrefOffset, unitBefore_.Word(kVrefOffset));
    }
    return CompareBeforeProgramming(unitBefore_, page, editBaseline_, language);
}

// The skip flag is used up on every call, even when no question would have been asked. Asking
// returns false with attempt_ 0 and confirmationPending_ set; Tick does not start a queued request
// while the answer is awaited. Only the beyondEdit flag is needed, so language 0 is used.
bool Sequencer::WriteOrAsk(const ParamImage& memory, int64_t uiTick) {
    unitBefore_ = memory;
    const bool skip = skipConfirmation_;
    skipConfirmation_ = false;
    if (confirmBeyondEdit_ && !skip) {
        if (ChangesBeforeWrite(0).beyondEdit) {
            attempt_ = 0;
            outcome_ = Outcome::AwaitingConfirmation;
            confirmationPending_ = true;
            return false;
        }
    }
    return StartWriting(uiTick);
}

// Reading clears the flag, so the window asks once per stop.
bool Sequencer::TakeConfirmationRequest() {
    const bool pending = confirmationPending_;
    confirmationPending_ = false;
    return pending;
}

// Declining ends the programming with ProgramCancelled and hides the gauge; the unit keeps its
// memory.
bool Sequencer::AnswerConfirmation(bool program, int64_t uiTick) {
    if (attempt_ != 0 || outcome_ != Outcome::AwaitingConfirmation) return false;
    confirmationPending_ = false;
    if (!program) {
        outcome_ = Outcome::ProgramCancelled;
        ShowResult(kTextProgramCancelled, kResultDurationMs, kColourButtonFace, uiTick);
        progress_.visible = false;
        return false;
    }
    return StartWriting(uiTick);
}

bool Sequencer::TakeBackupFailure() {
    const bool pending = backupFailurePending_;
    backupFailurePending_ = false;
    return pending;
}

// Returns true when the backup was kept, or when going on without one was allowed; false stops the
// programming with BackupFailed. lastBackup_ holds the memory before the keeper runs, so a failed
// keeper still leaves it with an empty path. With the read lock set, lastBackup_ is cleared and
// nothing is stored.
bool Sequencer::KeepBackup(const ParamImage& memory, int64_t uiTick) {
    backupError_.clear();
    if (memory.Byte(kNoReadingOffset) != 0) {
        // The read lock says the parameters may not be read out: they are not put on the disk either.
        lastBackup_.reset();
        backupError_ = kTextBackupLocked;
    } else {
        lastBackup_ = LastBackup{memory, {}};
        const BackupKept kept = backupKeeper_(memory);
        if (kept.ok) {
            lastBackup_->path = kept.path;
            return true;
        }
        backupError_ = kept.error;
        for (char& c : backupError_)
            if (static_cast<unsigned char>(c) < 0x20) c = '?'; // no markup or line breaks from a path
    }
    // The failure goes to the log notice line and the programming continues; the result line stays
    // free for the steps that follow.
    if (goOnWithoutBackup_) {
        lines_.ShowStatus(kLineLogNotice, std::string(kTextBackupSkipped) + ": " + backupError_,
                          kResultDurationMs, kNoColour, kColourRed, kSequencerPriority, uiTick);
        return true;
    }
    ShowResult((std::string(kTextBackupFailed) + ": " + backupError_).c_str(), kResultDurationMs, kColourRed,
               uiTick);
    progress_.colour = kColourGaugeRed;
    attempt_ = 0;
    outcome_ = Outcome::BackupFailed;
    backupFailurePending_ = true;
    return false;
}

// The link id is stored with the read, so after a reconnect StartProgramming reads again rather
// than trusting this copy.
void Sequencer::NoteMemoryRead(const ImageBytes& memory) {
    memoryRead_ = ParamImage::FromBytes(memory);
    memoryReadLinkId_ = discovery_.LinkId();
}

// After this, the next engine result is swallowed by Tick, whichever it is. The cached memory is
// dropped because the unit restarts, and the gauge is hidden.
bool Sequencer::Reset(int64_t uiTick) {
    // A result that arrived since the last tick belongs to the running sequence: handle it first, so
    // that the restart's own (always failing) result cannot be mistaken for it or swallow it.
    if (engine_.Result() != kResultNone) Tick(uiTick);
    if (!engine_.StartCommand(kCmdRestart, kRestartValueReset, kRestartTimeoutMs)) return false;
    restartResultPending_ = true;
    memoryRead_.reset();
    lines_.ShowStatus(kLineResult, kTextRestart, kRestartDurationMs, kNoColour, kColourYellow,
                      kSequencerPriority, uiTick);
    progress_.visible = false;
    return true;
}

// The order matters. A queued request is tried before this tick's result is taken, so if the
// running programming ends on this tick, attempt_ is still nonzero and the queued request starts
// on the next tick.
void Sequencer::Tick(int64_t uiTick) {
    if (discovery_.LinkState() == kLinkNone) memoryRead_.reset(); // another unit may come next
    if (attempt_ == 0 && requestPending_ && outcome_ != Outcome::AwaitingConfirmation)
        StartProgramming(uiTick);
    const int result = engine_.TakeResult();
    // Any result, even a success, is consumed while a restart result is pending.
    if (result != kResultNone && restartResultPending_) {
        restartResultPending_ = false; // the unit restarts instead of answering: nothing to report
    } else if (result == kResultSuccess) {
        HandleSuccess(uiTick);
    } else if (result == kResultFailure) {
        HandleFailure(uiTick);
    }
    UpdateProgress();
}

// The gauge hides along with the result line. For example, range 0..191 at position 96 gives 96 *
// 100 / 191 = 50 by integer division. A range with end not above start leaves the value unchanged.
void Sequencer::UpdateProgress() {
    if (!lines_.Line(kLineResult).visible) {
        progress_.visible = false;
        return;
    }
    if (!progress_.visible) return;
    const int start = engine_.RangeStart();
    const int end = engine_.RangeEnd();
    const int position = engine_.Position();
    if (end > start) progress_.value = std::clamp((position - start) * 100 / (end - start), 0, 100);
}

// A result the engine holds but Tick has not taken yet still counts as busy, as does a queued
// request.
bool Sequencer::Busy() const {
    return engine_.Operation() != LinkEngine::kOpIdle || engine_.Result() != kResultNone || attempt_ != 0 ||
           requestPending_;
}

// The programming flag is read before attempt_ is cleared. A read-back that fails during a
// programming therefore ends as ProgramFailed, while a plain Verify ends as VerifyFailed.
void Sequencer::HandleFailure(int64_t uiTick) {
    const bool programming = attempt_ != 0;
    attempt_ = 0;
    progress_.colour = kColourGaugeRed;
    switch (state_) {
    case kStateWriting:
    case kStateFlashing:
        ShowResult(kTextProgramError, kResultDurationMs, kColourRed, uiTick);
        outcome_ = Outcome::ProgramFailed;
        break;
    case kStateVerifying:
        // The read-back failed, so nothing was compared: said apart from a real mismatch.
        ShowResult(kTextVerifyReadError, kResultDurationMs, kColourRed, uiTick);
        outcome_ = programming ? Outcome::ProgramFailed : Outcome::VerifyFailed;
        break;
    case kStateReading:
        ShowResult(kTextReadError, kResultDurationMs, kColourRed, uiTick);
        outcome_ = Outcome::ReadFailed;
        break;
    case kStateBackupReading:
        ShowResult(kTextBackupReadError, kResultDurationMs, kColourRed, uiTick);
        outcome_ = Outcome::ProgramFailed;
        break;
    default:
        break;
    }
}

// When the flash command cannot start, HandleFailure runs with state_ already set to flashing, so
// it reports a program error.
void Sequencer::HandleSuccess(int64_t uiTick) {
    switch (state_) {
    case kStateWriting:
        ShowResult(kTextFlashing, kResultDurationMs, kColourButtonFace, uiTick);
        state_ = kStateFlashing;
        if (!engine_.StartCommand(kCmdFlash, 0, kFlashTimeoutMs)) HandleFailure(uiTick);
        break;
    case kStateFlashing:
        // The flash answer alone proves nothing: "OK" waits for the read-back.
        ShowResult(kTextProgramVerifying, kResultDurationMs, kColourButtonFace, uiTick);
        if (attempt_ != 0) {
            // The flash answer alone proves nothing: the programming is done only once the read-back
            // matched. A read-back that cannot start is a failed verification, not a success.
            state_ = kStateVerifying;
            if (!engine_.StartRead(0, kLastAddress)) {
                HandleFailure(uiTick);
                break;
            }
            buffers_.StartRead();
            ShowResult(kTextVerifyStarted, kResultDurationMs, kColourButtonFace, uiTick);
            ShowGauge(kColourAqua);
        }
        break;
    case kStateVerifying:
        HandleVerification(uiTick);
        break;
    case kStateReading:
        HandleRead(uiTick);
        break;
    case kStateBackupReading:
        HandleBackupRead(uiTick);
        break;
    default:
        break;
    }
}

// The read is cached first, so a later programming on this link can reuse it. If WriteOrAsk
// returns false without asking, the write was refused; state_ is set to writing so HandleFailure
// reports a program error and clears attempt_.
void Sequencer::HandleBackupRead(int64_t uiTick) {
    const ImageBytes readBack = engine_.CopyTransferBuffer();
    NoteMemoryRead(readBack);
    if (!KeepBackup(ParamImage::FromBytes(readBack), uiTick)) return;
    if (!WriteOrAsk(ParamImage::FromBytes(readBack), uiTick)) {
        if (outcome_ == Outcome::AwaitingConfirmation) return;
        state_ = kStateWriting; // the write could not start: a failed programming
        HandleFailure(uiTick);
    }
}

// Unit-maintained bytes from the read-back are taken into the image before the comparison, so they
// never count as a mismatch. Each comparison, match or mismatch, goes to the verification log.
void Sequencer::HandleVerification(int64_t uiTick) {
    const ImageBytes readBack = engine_.CopyTransferBuffer();
    NoteMemoryRead(readBack);
    buffers_.transfer = ParamImage::FromBytes(readBack);
    const ParamImage before = buffers_.image;
    buffers_.TakeOverUnitBytes();
    UnitBytesTakenOver(before);
    const auto difference = buffers_.FirstDifference(0, kLastAddress);
    if (!difference) {
        NoteLogWritten(log_.AppendMatch(buffers_.image.Bytes()), uiTick);
        buffers_.VerifyMatched();
        if (attempt_ != 0) {
            ShowResult(kTextProgramOk, kResultDurationMs, kColourButtonFace, uiTick);
            attempt_ = 0;
            outcome_ = Outcome::ProgramVerified;
            editBaseline_ = buffers_.image; // the unit holds the page now
        } else {
            ShowResult(kTextVerifyOk, kResultDurationMs, kColourButtonFace, uiTick);
            outcome_ = Outcome::VerifyOk;
        }
        return;
    }
    ShowResult(kTextVerifyError, kResultDurationMs, kColourRed, uiTick);
    NoteLogWritten(log_.AppendMismatch(*difference, buffers_.image.Bytes(), buffers_.transfer.Bytes()),
                   uiTick);
    progress_.colour = kColourGaugeRed;
    if (attempt_ == 0) {
        outcome_ = Outcome::VerifyMismatch;
        return;
    }
    // attempt_ counts writes: the first write is 1, a mismatch makes it 2 and writes again, and a
    // second mismatch makes it 3 and gives up. The rewrite goes back through flash and read-back
    // via HandleSuccess.
    ++attempt_;
    if (attempt_ >= 3) {
        attempt_ = 0; // the second mismatch: give up
        outcome_ = Outcome::ProgramMismatch;
        return;
    }
    if (engine_.StartWrite(0, kLastAddress, buffers_.image.Bytes())) {
        memoryRead_.reset();
        state_ = kStateWriting;
    } else {
        attempt_ = 0;
        outcome_ = Outcome::ProgramFailed;
    }
}

// A locked read brings in only the calibration words, reported as a taken-over change, and the
// page is not refreshed. The Vdd/Vref hook runs in both cases. Only a full read becomes the edit
// baseline.
void Sequencer::HandleRead(int64_t uiTick) {
    const ImageBytes readBack = engine_.CopyTransferBuffer();
    NoteMemoryRead(readBack);
    buffers_.transfer = ParamImage::FromBytes(readBack);
    const ParamImage before = buffers_.image;
    const ReadTakeOver takeOver = buffers_.FinishRead();
    if (takeOver.locked) {
        UnitBytesTakenOver(before); // only the calibration words came in
    } else if (imageEvents_.imageReadFromUnit) {
        imageEvents_.imageReadFromUnit();
    }
    if (hooks_.vddVrefKnown) hooks_.vddVrefKnown();
    if (takeOver.locked) {
        ShowResult(kTextReadLocked, kResultDurationMs, kColourRed, uiTick);
        progress_.colour = kColourGaugeRed;
        outcome_ = Outcome::ReadLocked;
        return;
    }
    if (hooks_.refreshPage) hooks_.refreshPage();
    ShowResult(kTextReadOk, kResultDurationMs, kColourButtonFace, uiTick);
    outcome_ = Outcome::ReadOk;
    editBaseline_ = buffers_.image;
}

// A successful write clears a failure notice shown earlier, if there is one.
void Sequencer::NoteLogWritten(bool written, int64_t uiTick) {
    if (written) {
        if (!logFailureShown_) return;
        logFailureShown_ = false;
        lines_.ShowStatus(kLineLogNotice, std::nullopt, 0, kNoColour, kNoColour, kSequencerPriority, uiTick);
        return;
    }
    // No log path means no log is kept: nothing lost, nothing to say. A failure is said once and stays
    // until the log can be written again; the work goes on either way.
    if (log_.path().empty() || logFailureShown_) return;
    logFailureShown_ = true;
    std::string path = log_.path().string();
    for (char& c : path)
        if (static_cast<unsigned char>(c) < 0x20) c = '?'; // no markup or line breaks from a path
    const std::string text = std::string(kTextLogFailed) + ": " + path + " (" + log_.lastError() + ")";
    lines_.ShowStatus(kLineLogNotice, text, kDurationNoExpiry, kNoColour, kColourRed, kSequencerPriority,
                      uiTick);
}

// The event fires only when the image actually changed, so the undo history gets no empty steps.
void Sequencer::UnitBytesTakenOver(const ParamImage& before) {
    if (imageEvents_.unitBytesTakenOver && buffers_.image != before) imageEvents_.unitBytesTakenOver(before);
}

} // namespace zavo
