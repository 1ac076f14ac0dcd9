#pragma once
// The unit's parameter memory: the working copy that reads and writes reach and the flash copy that
// survives a restart. The unit keeps its own words (UnitWord, AirCalib, and Vdd/Vref when the tool
// sends 0xFFFF for "unknown") and recomputes both check words after every write. Beside them it keeps
// what a unit without the bad cell would hold after the same requests, so that tests can tell which
// bytes a bad cell left wrong.
#include <cstdint>

#include "sim/unit_image.h"

namespace zavo {

class UnitMemory {
  public:
    explicit UnitMemory(const UnitImage& initial = FreshUnitImage());

    // Copies `count` bytes from `start`; false (and nothing copied) when the range leaves the memory.
    bool Read(int start, int count, uint8_t* out) const;
    // Stores `count` bytes at `start` by the unit's rules; false (and nothing stored) when the range
    // leaves the memory.
    bool Write(int start, const uint8_t* data, int count);
    // Stores the working copy in flash.
    void Flash() {
        flash_ = ram_;
        soundFlash_ = soundRam_;
    }
    // A restart reloads the working copy from flash.
    void Restart() {
        ram_ = flash_;
        soundRam_ = soundFlash_;
    }

    // A word the unit maintains itself (its calibration): written to both copies.
    void SetOwnWord(int offset, uint16_t value);
    // Sets or clears the read lock in both copies.
    void SetReadLock(bool locked);
    // The byte at this address is stored wrongly from now on (-1: every byte right).
    void SetBadStoreAddress(int address) { badStoreAddress_ = address; }

    const UnitImage& ram() const { return ram_; }
    const UnitImage& flash() const { return flash_; }
    // The working and flash copies of the same unit with every cell sound.
    const UnitImage& soundRam() const { return soundRam_; }
    const UnitImage& soundFlash() const { return soundFlash_; }
    uint16_t Word(int offset) const { return ImageWord(ram_, offset); }
    uint8_t Byte(int offset) const { return ram_[static_cast<std::size_t>(offset)]; }

  private:
    UnitImage ram_;
    UnitImage flash_;
    UnitImage soundRam_;
    UnitImage soundFlash_;
    int badStoreAddress_ = -1;
};

} // namespace zavo
