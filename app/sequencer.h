#pragma once
// The device operations the user starts — Read, Verify, Program, Reset — carried out as single link
// engine operations and chained into the programming sequence: write all 192 bytes, store them in
// flash, read them back and compare, one more write on a mismatch. Runs on the UI thread; results are
// handled on the UI tick after the link thread set them. Status line 2 tells the user what happened,
// and nothing is reported as done that the unit did not confirm.
#include <cstdint>
#include <functional>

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
        ProgramMismatch, // still different after the second write
        ProgramFailed,   // write, flash or read-back failed on the link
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

    // Commands; each returns true when it started an operation. Read, Verify and Program need a
    // matching unit (link state 2); Reset does not.
    bool Read(int64_t uiTick);
    bool Verify(int64_t uiTick);
    bool Program(int64_t uiTick);
    bool Reset(int64_t uiTick);
    // Used by Program, by the commit with "programming after change" and by undo/redo. While a
    // programming runs, the request waits and starts when that one has ended.
    bool StartProgramming(int64_t uiTick);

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
    Progress progress_;
    Outcome outcome_ = Outcome::None;
};

} // namespace zavo
