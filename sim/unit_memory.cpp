#include "sim/unit_memory.h"

#include <algorithm>

namespace zavo {

namespace {

bool RangeInside(int start, int count) {
    return start >= 0 && count >= 0 && start <= kUnitMemorySize && count <= kUnitMemorySize - start;
}

bool Covers(int start, int count, int offset) {
    return offset >= start && offset < start + count;
}

} // namespace

UnitMemory::UnitMemory(const UnitImage& initial)
    : ram_(initial), flash_(initial), soundRam_(initial), soundFlash_(initial) {}

bool UnitMemory::Read(int start, int count, uint8_t* out) const {
    if (!RangeInside(start, count)) return false;
    std::copy_n(ram_.begin() + start, count, out);
    return true;
}

namespace {

// What storing `count` bytes at `start` over `current` gives when every cell works.
UnitImage Store(const UnitImage& current, int start, const uint8_t* data, int count) {
    using namespace unit_field;
    UnitImage next = current;
    std::copy_n(data, count, next.begin() + start);
    // Words that belong to the unit: whatever the tool sends, the unit keeps its own.
    for (int own : {kUnitWord, kAirCalib}) SetImageWord(next, own, ImageWord(current, own));
    // Vdd and Vref are taken over unless the tool says it does not know them.
    for (int calibration : {kVdd, kVref})
        if (ImageWord(next, calibration) == kSimUnknownCalibration)
            SetImageWord(next, calibration, ImageWord(current, calibration));
    UpdateCheckWords(next);
    return next;
}

} // namespace

bool UnitMemory::Write(int start, const uint8_t* data, int count) {
    if (!RangeInside(start, count)) return false;
    UnitImage next = Store(ram_, start, data, count);
    soundRam_ = Store(soundRam_, start, data, count);
    // A bad cell: the byte lands wrong, after the unit computed its check words over the right one.
    if (badStoreAddress_ >= 0 && badStoreAddress_ < kUnitMemorySize &&
        Covers(start, count, badStoreAddress_)) {
        auto& cell = next[static_cast<std::size_t>(badStoreAddress_)];
        cell = static_cast<uint8_t>(cell ^ 0xFF);
    }
    ram_ = next;
    return true;
}

void UnitMemory::SetOwnWord(int offset, uint16_t value) {
    for (UnitImage* copy : {&ram_, &flash_, &soundRam_, &soundFlash_}) {
        SetImageWord(*copy, offset, value);
        UpdateCheckWords(*copy);
    }
}

void UnitMemory::SetReadLock(bool locked) {
    for (UnitImage* copy : {&ram_, &flash_, &soundRam_, &soundFlash_}) {
        (*copy)[unit_field::kNoReading] = locked ? 1 : 0;
        UpdateCheckWords(*copy);
    }
}

} // namespace zavo
