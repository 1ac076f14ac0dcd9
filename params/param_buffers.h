#pragma once
// The working image and its two companions, with the rules that tie them together: the unit's own
// calibration words Vdd and Vref (known only after a read), the read lock, the take-over of the bytes the
// unit maintains before a verification compares, and the settings signature of the working image.
// Everything here runs on the UI thread; the link engine works on copies it is handed.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "params/param_image.h"

namespace zavo {

// Offsets of the words the unit maintains. UnitWord and AirCalib are taken over from every verification
// read-back; Vdd and Vref only where the unit was told to keep its own (0xFFFF) or the tool does not know
// them, otherwise they are compared like any setting.
inline constexpr std::size_t kUnitWordOffset = 4;
inline constexpr std::size_t kAirCalibOffset = 12;
inline constexpr std::size_t kVddOffset = 112;
inline constexpr std::size_t kVrefOffset = 120;
inline constexpr std::size_t kNoReadingOffset = 8;
inline constexpr uint16_t kUnknownCalibration = 0xFFFF; // what programming writes while Vdd/Vref are unknown
inline constexpr uint16_t kVrefFallback = 2504;         // a Vref of 0xFFFF read from the unit becomes this

struct ReadTakeOver {
    bool locked = false; // the unit's read lock was set: only Vdd and Vref were taken over
};

class ParamBuffers {
  public:
    ParamImage image;         // the working image (ParamImage)
    TransferBuffer transfer;  // filled by reads from the unit
    ProgramSnapshot snapshot; // what the unit must hold after programming
    uint16_t vddCopy = kUnknownCalibration;
    uint16_t vrefCopy = kUnknownCalibration;
    bool vddVrefKnown = false; // VddVrefKnown
    uint16_t signature = 0;    // SettingsSignature of the working image, as last recomputed

    // "New": the defaults (Vdd and Vref words unchanged), VddVrefKnown cleared, signature recomputed.
    void New();
    // After anything that replaced image contents outside this class (a file, a page commit).
    void RecomputeSignature();

    // A read from the unit starts: the transfer buffer is cleared to zero.
    void StartRead();
    // A read from the unit succeeded: Vdd and Vref are taken from the transfer buffer in any case and
    // become known; unless the read lock is set, the whole buffer becomes the working image.
    ReadTakeOver FinishRead();

    // Programming starts (after the page was normalised into the image): while Vdd and Vref are unknown
    // the image carries 0xFFFF in both words; the snapshot becomes the image.
    void StartProgramming();
    // Verifying starts: the snapshot becomes the image.
    void StartVerify();
    // The read-back of a verification arrived: the bytes the unit maintains are copied from it into the
    // image and the snapshot, and both get fresh check words, so that only settings can differ. Vdd and
    // Vref count as settings when the tool knew them as the programming or verification started and did
    // not send 0xFFFF ("keep yours"): a unit that keeps other calibration words than it was given must
    // not pass.
    void TakeOverUnitBytes();
    // Whether the last verification compares the Vdd and Vref words (known when it started).
    bool comparesCalibration() const { return calibrationKnownAtStart_; }
    // The first offset in [first, last] where the read-back differs from the snapshot, if any.
    std::optional<std::size_t> FirstDifference(std::size_t first = 0,
                                               std::size_t last = kImageSize - 1) const;
    // A verification matched: the transfer buffer is filled with 0xFF.
    void VerifyMatched();

  private:
    bool calibrationKnownAtStart_ = false;
};

} // namespace zavo
