#pragma once
// What the simulated unit is and how it misbehaves: its role on the line (a ZAVO unit, an older
// fixed-block unit, another product, a loop-back plug), its identity words and the faults it plays.
#include <cstdint>
#include <string>

namespace zavo {

enum class SimRole {
    Unit,    // a ZAVO unit answering the whole request vocabulary
    Legacy,  // an older unit of the fixed-block protocol: answers only its identify block
    Foreign, // another product of the frame protocol: answers only the identify request
    Echo,    // a loop-back plug: every byte comes back unchanged, at any line speed
};

inline constexpr const char* kSimDefaultName = "ZAVO-SIM";
// Word 1 of the identify reply: the value the tool assumes when a unit leaves it out.
inline constexpr uint16_t kSimDefaultWord1 = 48;
// Word 2, the hardware version: the unit family's hardware and format code (also HwCode in memory).
inline constexpr uint16_t kSimDefaultHardware = 24578;
// Word 3, the parameter-set version; 1000 plays an older unit (lambda in units of 0.01).
inline constexpr uint16_t kSimDefaultVersion = 1001;
inline constexpr uint16_t kSimOlderVersion = 1000;
// Longest name the identify reply carries (the tool uses the first 31 characters).
inline constexpr int kSimMaxNameLength = 63;

// Line speeds: a ZAVO unit and the older 100/150-byte units talk at 57600 Bd, the 300-byte units at
// 115200 Bd (the rates the tool probes them with).
inline constexpr int kSimDefaultBaud = 57600;
inline constexpr int kSimLegacy300Baud = 115200;

// Faults, each off by default. Answers are counted from 1 over every answer the unit produces.
struct SimFaults {
    int dropEvery = 0;             // drop:N - every Nth answer is lost on the line (0 = off)
    bool acknowledge = false;      // ack - acknowledge instead of reply, and leave the request undone
    int badStoreAddress = -1;      // bad-store:ADDR - the byte at ADDR is stored wrongly (-1 = off)
    int silentAfter = -1;          // silent-after:N - nothing after the first N answers (-1 = off)
    int corruptEvery = 0;          // corrupt:N - one bit flipped in every Nth answer (0 = off)
    bool goneAfterRestart = false; // gone-after-restart - after a restart the unit never answers again
};

struct SimConfig {
    SimRole role = SimRole::Unit;
    std::string name = kSimDefaultName; // identify name (a foreign product's name for SimRole::Foreign)
    uint16_t word1 = kSimDefaultWord1;
    uint16_t hardware = kSimDefaultHardware;
    uint16_t version = kSimDefaultVersion;
    int legacyKind = 0;  // 3100, 3150 or 3300 for SimRole::Legacy
    int legacyCode = 0;  // the older unit's model code
    bool locked = false; // read lock (NoReading) set in the unit's memory
    SimFaults faults;
    uint32_t seed = 1; // seed of the measurement noise, so runs repeat exactly
};

// The line speed at which a unit of this configuration talks.
int UsualBaud(const SimConfig& config);
// The model code an older unit reports unless told otherwise: its number of data bytes.
int DefaultLegacyCode(int kind);

} // namespace zavo
