#pragma once
// The request vocabulary of the unit, its buffer sizes and the version this program matches.
#include <array>
#include <cstdint>

namespace zavo {

// Command words.
inline constexpr uint16_t kCmdFlash = 0x7000;    // store the written parameters in flash
inline constexpr uint16_t kCmdFlashAlt = 0x700A; // answered like 0x7000; never sent here
inline constexpr uint16_t kCmdReadParams = 0x7010;
inline constexpr uint16_t kCmdWriteParams = 0x7020;
inline constexpr uint16_t kCmdReadMonitor = 0x7030;
inline constexpr uint16_t kCmdWriteParamsAlt = 0x7040; // answered like 0x7020; never sent here
inline constexpr uint16_t kCmdRestart = 0xF000;
inline constexpr uint16_t kCmdIdentify = 0xFEEE;

inline constexpr uint16_t kRestartValueReset = 0;
inline constexpr uint16_t kRestartValueHandOver = 1500; // restart into the loader

// The parameter-set version this program reads, verifies and programs.
inline constexpr int kParamSetVersion = 1001;
inline constexpr const char* kUnitNamePrefix = "ZAVO";

// Buffer sizes.
inline constexpr int kMonitorRecordSize = 64;
inline constexpr int kImageSize = 192; // ParamImage, TransferBuffer, ProgramSnapshot
inline constexpr int kFrameBufferSize = 1600;

using MonitorBytes = std::array<uint8_t, kMonitorRecordSize>;
using ImageBytes = std::array<uint8_t, kImageSize>;

// Link state.
inline constexpr int kLinkNone = 0;     // no unit
inline constexpr int kLinkMismatch = 1; // a unit whose parameter-set version is not ours
inline constexpr int kLinkMatching = 2; // a unit we may read, verify and program

// Operation result.
inline constexpr int kResultNone = 0;
inline constexpr int kResultSuccess = 1;
inline constexpr int kResultFailure = 2;

} // namespace zavo
