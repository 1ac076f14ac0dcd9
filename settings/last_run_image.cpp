/*
 * Turns the 192-byte parameter image plus one reserved byte into the decimal text of the last-run
 * file and back, and reads or writes that file. Saving formats the bytes and hands the text to an
 * atomic write. Loading reads a bounded prefix of the file, parses as many values as it finds into
 * the caller's buffers, then stamps the program's type and version into the first four image bytes
 * whatever the file held.
 */
#include "settings/last_run_image.h"

#include <cstdio>

#include "settings/app_files.h"

namespace zavo {

namespace {

constexpr std::size_t kValuesPerLine = 10;
constexpr std::size_t kValuesPerBlock = 100; // a blank line after each hundred values

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

void AppendValue(std::string& out, unsigned value) {
    char field[16];
    // "%5u " gives six characters for every byte value 0..255, and the buffer also holds any
    // larger unsigned.
    const int n = std::snprintf(field, sizeof field, "%5u ", value);
    out.append(field, static_cast<std::size_t>(n));
}

} // namespace

std::string FormatLastRunImage(std::span<const uint8_t, kLastRunImageSize> image, uint8_t reserved) {
    std::string out;
    // Example: 192 values of six characters, 20 line feeds and the reserved byte's six characters
    // make 1178, within the 1184 reserved, so the string does not grow.
    out.reserve(kLastRunImageSize * 6 + 32);
    for (std::size_t i = 0; i < image.size(); ++i) {
        AppendValue(out, image[i]);
        if (i % kValuesPerLine == kValuesPerLine - 1) out += '\n';
        // At i = 99 both tests hold, giving the blank line after the first hundred values; i = 191
        // ends no line, so the reserved byte follows on the same line.
        if (i % kValuesPerBlock == kValuesPerBlock - 1) out += '\n';
    }
    AppendValue(out, reserved);
    return out;
}

LastRunReadResult ParseLastRunImage(std::string_view text, std::span<uint8_t, kLastRunImageSize> image,
                                    uint8_t& reserved) {
    LastRunReadResult result;
    result.status = FileReadStatus::Ok;
    std::size_t pos = 0;
    // The loop also ends through the breaks, so a short text fills only part of the image.
    while (!result.reservedRead) {
        while (pos < text.size() && IsSpace(text[pos])) ++pos;
        // One leading '+' is skipped; a '+' not followed by a digit stops the reading.
        if (pos < text.size() && text[pos] == '+') ++pos;
        if (pos >= text.size() || !IsDigit(text[pos])) break;
        // Only the low 8 bits are kept, so the value is taken modulo 256 as it is read: no overflow
        // for any number of digits.
        unsigned value = 0;
        for (; pos < text.size() && IsDigit(text[pos]); ++pos)
            value = (value * 10 + static_cast<unsigned>(text[pos] - '0')) & 0xFFu;
        const auto byte = static_cast<uint8_t>(value);
        // The value after the 192nd goes to the reserved byte, which ends the loop; any later text
        // is not read.
        if (result.imageValues < static_cast<int>(kLastRunImageSize)) {
            image[static_cast<std::size_t>(result.imageValues++)] = byte;
        } else {
            reserved = byte;
            result.reservedRead = true;
        }
        // A number glued to something else ("12abc") is taken; the rest ends the reading.
        if (pos < text.size() && !IsSpace(text[pos])) break;
    }
    return result;
}

void ApplyImageHeader(std::span<uint8_t, kLastRunImageSize> image) {
    image[0] = static_cast<uint8_t>(kProgramTypeNumber & 0xFF);
    image[1] = static_cast<uint8_t>((kProgramTypeNumber >> 8) & 0xFF);
    image[2] = static_cast<uint8_t>(kProgramVersionNumber & 0xFF);
    image[3] = static_cast<uint8_t>((kProgramVersionNumber >> 8) & 0xFF);
}

LastRunReadResult LoadLastRunImage(const std::filesystem::path& path,
                                   std::span<uint8_t, kLastRunImageSize> image, uint8_t& reserved) {
    LastRunReadResult result;
    const FileReadResult file = ReadFilePrefix(path, kLastRunImageMaxBytes);
    // Parsing runs only on Ok; otherwise the counters stay at zero and the buffers are untouched.
    if (file.status == FileReadStatus::Ok) result = ParseLastRunImage(file.text, image, reserved);
    // The file's status replaces the Ok that ParseLastRunImage sets, so the caller sees why
    // nothing was read.
    result.status = file.status;
    // Runs after parsing, so header bytes taken from the file are always overwritten, even when
    // the file was missing.
    ApplyImageHeader(image);
    return result;
}

FileWriteStatus SaveLastRunImage(const std::filesystem::path& path,
                                 std::span<const uint8_t, kLastRunImageSize> image, uint8_t reserved) {
    return WriteFileAtomically(path, FormatLastRunImage(image, reserved));
}

} // namespace zavo
