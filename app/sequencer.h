#pragma once
// The device operations the user starts — Read, Verify, Program, Reset — carried out as single link
// engine operations and chained into the programming sequence: write all 192 bytes, store them in
// flash, read them back and compare, one more write on a mismatch. Runs on the UI thread; results are
// handled on the UI tick after the link thread set them. Status line 2 tells the user what happened,
// and nothing is reported as done that the unit did not confirm.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "app/program_differences.h"
#include "app/status_lines.h"
#include "app/verification_log.h"
#include "link/discovery.h"
#include "link/link_engine.h"
#include "params/param_buffers.h"

namespace zavo {

// Result-line texts (markup).
inline constexpr const char* kTextReadStarted = "\x01Read\x01:";
inline constexpr const char* kTextReadOk = "\x01Read\x01: OK";
inline constexpr const char* kTextReadLocked = "\x01Read\x01: \x01"
                                               "Data locked\x01";
inline constexpr const char* kTextReadError = "\x01Read error\x01!";
inline constexpr const char* kTextVerifyStarted = "\x01Verify\x01:";
inline constexpr const char* kTextVerifyOk = "\x01Verify\x01: OK";
inline constexpr const char* kTextVerifyError = "\x01Verify error\x01!";
inline constexpr const char* kTextProgramStarted = "\x01Program device\x01:";
inline constexpr const char* kTextFlashing = "\x01"
                                             "Flashing\x01!";
inline constexpr const char* kTextProgramOk = "\x01Program device\x01: OK";
// The flash command was answered; the read-back decides. Nothing says OK before it matched.
inline constexpr const char* kTextProgramVerifying = "\x01Program device\x01: \x01verifying…\x01";
// The read-back of a verification failed on the link: nothing was compared (not a mismatch).
inline constexpr const char* kTextVerifyReadError = "\x01Verify\x01: \x01Read error\x01!";
inline constexpr const char* kTextProgramError = "\x01Program error\x01!";
inline constexpr const char* kTextRestart = "###Restart##Neustart##Restart";
// Said once (on status line 3) when the verification log cannot be written; the path and the reason
// follow.
inline constexpr const char* kTextLogFailed = "\x01Verification log cannot be written\x01";
inline constexpr int kLineLogNotice = kLineEeDataError;
// The unit's memory is read and kept before the first write of a programming.
inline constexpr const char* kTextBackupStarted = "\x01"
                                                  "Backup\x01:";
inline constexpr const char* kTextBackupReadError = "\x01"
                                                    "Backup\x01: \x01Read error\x01!";
// The backup could not be kept: nothing was written. The path and the reason follow.
inline constexpr const char* kTextBackupFailed = "\x01"
                                                 "Backup failed - nothing was written\x01";
// The backup could not be kept and the programming goes on, as asked beforehand (zavo-cli's option).
inline constexpr const char* kTextBackupSkipped = "\x01"
                                                  "Backup failed - programming without a backup\x01";
// The user declined a programming that would change more than the fields just edited.
inline constexpr const char* kTextProgramCancelled = "\x01Program device\x01: \x01"
                                                     "cancelled\x01";
inline constexpr const char* kTextBackupLocked = "\x01the unit's read lock is set\x01";

inline constexpr int kResultDurationMs = 10000;
inline constexpr int kRestartDurationMs = 2000;
inline constexpr int kSequencerPriority = 10;
inline constexpr int kFlashTimeoutMs = 800;
inline constexpr int kRestartTimeoutMs = 100;
inline constexpr int kLastAddress = 191;

// Progress gauge colours (Windows values).
inline constexpr uint32_t kColourAqua = 0xFFFF00;

class Sequencer {
  public:
    static constexpr int kStateNone = 0;
    static constexpr int kStateWriting = 10;
    static constexpr int kStateFlashing = 11;
    static constexpr int kStateVerifying = 13;
    static constexpr int kStateReading = 14;
    // The programming reads the unit's memory for the backup before its first write.
    static constexpr int kStateBackupReading = 16;

    // What the window does around the sequence (all optional).
    struct Hooks {
        std::function<void()> readBackPage; // page controls -> image (Verify and Program, step 1)
        std::function<void()> refreshPage;  // image -> page controls
        std::function<void()> readStarted;  // the current-file path is emptied, caption reset
        std::function<void()> vddVrefKnown; // the Vdd and Vref fields turn white and enabled
    };

    // How the last command ended, for callers that need more than the status text (zavo-cli's exit
    // codes). Only a verified read-back makes a programming succeed.
    enum class Outcome {
        None, // nothing has ended yet (or a command is running)
        ReadOk,
        ReadLocked,
        ReadFailed, // the link failed
        VerifyOk,
        VerifyMismatch, // the unit holds something else
        VerifyFailed,   // the read-back failed on the link
        ProgramVerified,
        ProgramMismatch,      // still different after the second write
        ProgramFailed,        // write, flash or read-back failed on the link (or the backup read)
        BackupFailed,         // the backup could not be kept: nothing was written
        AwaitingConfirmation, // the page would change more in the unit than the user edited: asked
        ProgramCancelled,     // the user declined: nothing was written
    };

    // Where the memory read before a programming goes. Returns whether it was kept, where, and if not
    // why (a path and the system's reason).
    struct BackupKept {
        bool ok = false;
        std::filesystem::path path;
        std::string error;
    };
    using BackupKeeper = std::function<BackupKept(const ParamImage& unitMemory)>;
    // The backup taken before the last programming.
    struct LastBackup {
        ParamImage memory;          // the unit's memory before the first write
        std::filesystem::path path; // where it was kept; empty when it was not
    };

    struct Progress {
        bool visible = false;
        int value = 0; // 0..100
        uint32_t colour = kColourAqua;
    };

    // What the owner of the image hears about changes the sequence makes to it (the session keeps the
    // undo history in step with them). Both optional.
    struct ImageEvents {
        // Bytes the unit maintains (or the "keep yours" calibration words sent while they are unknown)
        // were written into the image; `before` is the image as it was. Not an edit of the user's.
        std::function<void(const ParamImage& before)> unitBytesTakenOver;
        // A read replaced the image with the unit's memory (before the page is refreshed).
        std::function<void()> imageReadFromUnit;
    };

    Sequencer(LinkEngine& engine, Discovery& discovery, ParamBuffers& buffers, StatusLines& lines,
              VerificationLog& log);
    void SetHooks(Hooks hooks) { hooks_ = std::move(hooks); }
    void SetImageEvents(ImageEvents events) { imageEvents_ = std::move(events); }
    // With a keeper, every programming first keeps the unit's memory; without one it writes at once.
    void SetBackupKeeper(BackupKeeper keeper) { backupKeeper_ = std::move(keeper); }
    // A backup that cannot be kept is said on status line 2 and the programming goes on anyway (the
    // user asked for that beforehand: zavo-cli's option).
    void SetGoOnWithoutBackup(bool goOn) { goOnWithoutBackup_ = goOn; }
    // The window asks before the first write when the page would change fields of the unit that the
    // user did not edit since the page came in whole (the edit baseline). zavo-cli does not ask.
    void SetConfirmChangesBeyondEdit(bool confirm) { confirmBeyondEdit_ = confirm; }
    // The page came in whole (a file, New, a backup): edits are counted from here. A read from the unit
    // and a verified programming set it themselves.
    void SetEditBaseline(const ParamImage& image) { editBaseline_ = image; }
    const ParamImage& editBaseline() const { return editBaseline_; }
    // True once after a programming stopped to ask (Outcome::AwaitingConfirmation); the memory the unit
    // holds now is lastBackup()'s (or the one it was read into).
    bool TakeConfirmationRequest();
    const ParamImage& unitBeforeProgramming() const { return unitBefore_; }
    // The user's answer: write (true) or leave the unit as it is.
    bool AnswerConfirmation(bool program, int64_t uiTick);
    // The next programming writes without asking (the user chose a whole set: a backup programmed back).
    void SkipConfirmationOnce() { skipConfirmation_ = true; }
    // What the programming that waits would change in the unit (the page against the unit's memory,
    // marked by the user's edits), in `language`.
    ProgramChanges ChangesBeforeWrite(int language) const;

    // Commands; each returns true when it started an operation. Read, Verify and Program need a
    // matching unit (link state 2); Reset does not.
    bool Read(int64_t uiTick);
    bool Verify(int64_t uiTick);
    bool Program(int64_t uiTick);
    bool Reset(int64_t uiTick);
    // Used by Program, by the commit with "programming after change" and by undo/redo. While a
    // programming runs, the request waits and starts when that one has ended.
    bool StartProgramming(int64_t uiTick);
    // After a programming stopped because its backup could not be kept (Outcome::BackupFailed), the
    // user confirmed: the programming goes on without a backup.
    bool ContinueWithoutBackup(int64_t uiTick);
    // True once after a programming stopped because its backup could not be kept (the window asks).
    bool TakeBackupFailure();
    const std::string& backupError() const { return backupError_; }
    const std::optional<LastBackup>& lastBackup() const { return lastBackup_; }

    // The UI tick's part (steps 8 to 10): a waiting programming request, the result of the last
    // operation, the progress gauge.
    void Tick(int64_t uiTick);

    int state() const { return state_; }
    int attempt() const { return attempt_; }
    bool requestPending() const { return requestPending_; }
    const Progress& progress() const { return progress_; }
    Outcome outcome() const { return outcome_; }
    // True while a command of the sequencer is under way (an operation, a result to handle, a second
    // write, a waiting programming request).
    bool Busy() const;

  private:
    void HandleSuccess(int64_t uiTick);
    void HandleFailure(int64_t uiTick);
    void HandleVerification(int64_t uiTick);
    void HandleRead(int64_t uiTick);
    void HandleBackupRead(int64_t uiTick);
    bool KeepBackup(const ParamImage& memory, int64_t uiTick);
    // After the backup: writes, or stops to ask when the page changes more than the user edited.
    bool WriteOrAsk(const ParamImage& memory, int64_t uiTick);
    bool StartWriting(int64_t uiTick);
    void NoteMemoryRead(const ImageBytes& memory);
    void ShowResult(const char* text, int durationMs, uint32_t background, int64_t uiTick);
    void ShowGauge(uint32_t colour);
    void PreparePage();
    void UpdateProgress();
    void UnitBytesTakenOver(const ParamImage& before);
    void NoteLogWritten(bool written, int64_t uiTick);

    LinkEngine& engine_;
    Discovery& discovery_;
    ParamBuffers& buffers_;
    StatusLines& lines_;
    VerificationLog& log_;
    Hooks hooks_;
    ImageEvents imageEvents_;

    int state_ = kStateNone;
    int attempt_ = 0;
    bool requestPending_ = false;
    // The restart command is never answered, so its operation always ends in failure; that failure
    // belongs to no device command and is consumed without a message.
    bool restartResultPending_ = false;
    bool logFailureShown_ = false;
    BackupKeeper backupKeeper_;
    bool goOnWithoutBackup_ = false;
    bool confirmBeyondEdit_ = false;
    bool confirmationPending_ = false;
    bool skipConfirmation_ = false;
    ParamImage editBaseline_;
    ParamImage unitBefore_;
    bool backupFailurePending_ = false;
    std::string backupError_;
    std::optional<LastBackup> lastBackup_;
    // The unit's whole memory as last read on this link (Read, Verify or a programming's read-back) with
    // nothing written since: a programming keeps it as its backup instead of reading again.
    std::optional<ParamImage> memoryRead_;
    int memoryReadLinkId_ = 0;
    Progress progress_;
    Outcome outcome_ = Outcome::None;
};

} // namespace zavo
