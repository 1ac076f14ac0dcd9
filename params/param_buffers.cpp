/*
 * Keeps the working image, the transfer buffer and the programming snapshot consistent across New,
 * reads, programming and verification. A read runs StartRead, then FinishRead. Programming or
 * verification first takes a snapshot. TakeOverUnitBytes then copies the unit-maintained words
 * from the read-back before FirstDifference compares, and VerifyMatched fills the transfer buffer
 * on a match.
 */
#include "params/param_buffers.h"

#include "params/check_words.h"
#include "params/param_defaults.h"

namespace zavo {

namespace {

// The words the unit always keeps as its own, whatever it was sent: UnitWord and AirCalib.
constexpr std::size_t kUnitOwnWords[] = {kUnitWordOffset, kAirCalibOffset};
// The calibration words: the unit's own only when it was told to keep them.
constexpr std::size_t kCalibrationWords[] = {kVddOffset, kVrefOffset};

} // namespace

void ParamBuffers::New() {
    LoadDefaults(image);
    vddVrefKnown = false;
    RecomputeSignature();
}

void ParamBuffers::RecomputeSignature() {
    signature = SettingsSignature(image);
}

void ParamBuffers::StartRead() {
    transfer.Fill(0);
}

ReadTakeOver ParamBuffers::FinishRead() {
    vddCopy = transfer.Word(kVddOffset);
    vrefCopy = transfer.Word(kVrefOffset);
    // A Vref of 0xFFFF from the unit is replaced by the fallback before it reaches the image.
    if (vrefCopy == kUnknownCalibration) vrefCopy = kVrefFallback;
    image.SetWord(kVddOffset, vddCopy);
    image.SetWord(kVrefOffset, vrefCopy);
    vddVrefKnown = true;
    // With the read-lock byte set, only Vdd and Vref have reached the image, and the signature is
    // not recomputed.
    if (transfer.Byte(kNoReadingOffset) != 0) return ReadTakeOver{true};
    // The whole transfer buffer replaces the image, and then Vdd and Vref are written again so
    // that the fallback Vref survives.
    image = transfer;
    image.SetWord(kVddOffset, vddCopy);
    image.SetWord(kVrefOffset, vrefCopy);
    RecomputeSignature();
    return ReadTakeOver{false};
}

void ParamBuffers::StartProgramming() {
    if (!vddVrefKnown) {
        image.SetWord(kVddOffset, kUnknownCalibration);
        image.SetWord(kVrefOffset, kUnknownCalibration);
    }
    snapshot = image;
    calibrationKnownAtStart_ = vddVrefKnown;
}

void ParamBuffers::StartVerify() {
    snapshot = image;
    calibrationKnownAtStart_ = vddVrefKnown;
}

void ParamBuffers::TakeOverUnitBytes() {
    auto takeOver = [this](std::size_t at) {
        snapshot.SetWord(at, transfer.Word(at));
        image.SetWord(at, transfer.Word(at));
    };
    for (const std::size_t at : kUnitOwnWords) takeOver(at);
    for (const std::size_t at : kCalibrationWords)
        if (!calibrationKnownAtStart_ || snapshot.Word(at) == kUnknownCalibration) takeOver(at);
    // Check words are recomputed in both buffers after the copies, so the two cannot differ only
    // because of taken-over bytes.
    UpdateCheckWords(image);
    UpdateCheckWords(snapshot);
}

std::optional<std::size_t> ParamBuffers::FirstDifference(std::size_t first, std::size_t last) const {
    // The scan also stops at the image end, so a last index beyond it is cut off; a first index
    // above last finds nothing.
    for (std::size_t at = first; at <= last && at < kImageSize; ++at)
        if (transfer.Byte(at) != snapshot.Byte(at)) return at;
    return std::nullopt;
}

void ParamBuffers::VerifyMatched() {
    transfer.Fill(0xFF);
}

} // namespace zavo
