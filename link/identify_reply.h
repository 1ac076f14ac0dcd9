#pragma once
// What a unit says about itself when probed: the identify reply of a frame-protocol unit, or the
// answer block of an older fixed-block unit.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace zavo {

inline constexpr int kUnitNameMax = 31;
inline constexpr int kIdentifyWord1Default = 48;
inline constexpr int kIdentifyWordDefault = -1; // words 2 and 3 when the reply does not carry them

struct IdentifyReply {
    std::array<char, kUnitNameMax + 1> name{}; // NUL-terminated
    int word1 = kIdentifyWord1Default;
    int word2 = kIdentifyWordDefault; // hardware version
    int word3 = kIdentifyWordDefault; // parameter-set version

    std::string_view Name() const { return std::string_view(name.data()); }
};

// Parses a received message as an identify reply: a reply frame (type nibble 0xC) with command 0xFEEE
// whose payload holds a NUL-terminated name and up to three 16-bit words. Everything is read within
// the payload (and within `length`): a name without its NUL ends at the payload end, words that the
// payload does not hold keep their defaults. Control bytes in the name become '?', so that a unit
// cannot put text markup or line breaks on the status line. False when it is not an identify reply.
bool ParseIdentifyReply(const uint8_t* message, int length, IdentifyReply& out);

// Whether the name is one of ours ("ZAVO...").
bool IsZavoName(std::string_view name);

// Builds the identify request of a protocol kind into `out` (at least 302 bytes); returns its size,
// 0 for a kind without one.
int BuildIdentifyRequest(uint8_t* out, int kind);

// A family of the maker's older units, named by its model code.
struct DeviceFamily {
    const char* name;
    int code;
};
// The family table shipped with the program. It is empty: the older units are then shown by their
// code alone ("Marvolan (%i)").
std::span<const DeviceFamily> DefaultDeviceFamilies();

inline constexpr uint8_t kOlderUnitAnswer = 0xB0;
// The model code in an older unit's answer block of `kind`, or -1 when the block is not such an answer.
int OlderUnitCode(int kind, const uint8_t* block, int length);
// "Marvolan (%i)", or "%s v%i" with the family name when the code is in the table (the last match wins).
std::string OlderUnitName(int code, std::span<const DeviceFamily> families);

} // namespace zavo
