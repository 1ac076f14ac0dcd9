#pragma once
// The last-run image file: the 192 bytes of the parameter image and one reserved byte of the main
// window's state, as plain decimal numbers, so that the next run starts with the parameters of the
// last one.
//
// Layout: each value as "%5u " (right-aligned in five characters and a blank); a line feed after every
// value whose index i has i mod 10 = 9, a second one after i mod 100 = 99; the reserved byte last, with
// no line feed after it. So: ten lines of ten values, a blank line, nine lines of ten values, and a
// line with values 190, 191 and the reserved byte.
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "settings/file_io.h"

namespace zavo {

inline constexpr std::size_t kLastRunImageSize = 192;
using LastRunImage = std::array<uint8_t, kLastRunImageSize>;

// Most bytes of the file that are looked at; 193 values need far less, the rest is ignored.
inline constexpr std::size_t kLastRunImageMaxBytes = 64 * 1024;

std::string FormatLastRunImage(std::span<const uint8_t, kLastRunImageSize> image, uint8_t reserved);

struct LastRunReadResult {
    FileReadStatus status = FileReadStatus::Missing; // of the file; Ok for ParseLastRunImage
    int imageValues = 0;                             // image bytes filled (0..192)
    bool reservedRead = false;                       // the reserved byte was filled
};

// Reads whitespace-separated unsigned decimals: the first up to 192 into image bytes 0..191, the next
// into the reserved byte, each cut to its low 8 bits. Reading stops at the end of the text or at the
// first thing that is not an unsigned decimal; bytes not reached keep their values.
LastRunReadResult ParseLastRunImage(std::string_view text, std::span<uint8_t, kLastRunImageSize> image,
                                    uint8_t& reserved);

// Sets the image's first two little-endian words to the type number 24578 and the version 1001.
void ApplyImageHeader(std::span<uint8_t, kLastRunImageSize> image);

// Start-up: reads the file when it can be read (a missing or unreadable file leaves the image as it
// was), then sets the two header words in every case.
LastRunReadResult LoadLastRunImage(const std::filesystem::path& path,
                                   std::span<uint8_t, kLastRunImageSize> image, uint8_t& reserved);

// Shut-down: writes the file (atomically). The program does not report a failure to the user.
FileWriteStatus SaveLastRunImage(const std::filesystem::path& path,
                                 std::span<const uint8_t, kLastRunImageSize> image, uint8_t reserved);

} // namespace zavo
