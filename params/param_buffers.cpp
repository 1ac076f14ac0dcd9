#include "params/param_buffers.h"

#include "params/check_words.h"
#include "params/param_defaults.h"

namespace zavo {

namespace {

// Bytes 4, 5, 12, 13, 112, 113, 120, 121: UnitWord, AirCalib, Vdd, Vref.
constexpr std::size_t kUnitMaintained[] = {kUnitWordOffset,     kUnitWordOffset + 1, kAirCalibOffset,
                                           kAirCalibOffset + 1, kVddOffset,          kVddOffset + 1,
                                           kVrefOffset,         kVrefOffset + 1};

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
    if (vrefCopy == kUnknownCalibration) vrefCopy = kVrefFallback;
    image.SetWord(kVddOffset, vddCopy);
    image.SetWord(kVrefOffset, vrefCopy);
    vddVrefKnown = true;
    if (transfer.Byte(kNoReadingOffset) != 0) return ReadTakeOver{true};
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
}

void ParamBuffers::StartVerify() {
    snapshot = image;
}

void ParamBuffers::TakeOverUnitBytes() {
    for (const std::size_t at : kUnitMaintained) {
        snapshot.SetByte(at, transfer.Byte(at));
        image.SetByte(at, transfer.Byte(at));
    }
    UpdateCheckWords(image);
    UpdateCheckWords(snapshot);
}

std::optional<std::size_t> ParamBuffers::FirstDifference(std::size_t first, std::size_t last) const {
    for (std::size_t at = first; at <= last && at < kImageSize; ++at)
        if (transfer.Byte(at) != snapshot.Byte(at)) return at;
    return std::nullopt;
}

void ParamBuffers::VerifyMatched() {
    transfer.Fill(0xFF);
}

} // namespace zavo
