#pragma once
// What the file commands share: their argument shape (an input, "-o OUTPUT"), reading and writing raw
// 192-byte images, and telling an image from a .ign file.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "params/ign_value_check.h"
#include "params/param_image.h"

namespace zavo::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

struct FileArgs {
    std::vector<std::string> inputs; // positional arguments
    std::string output;              // after -o / --output; empty when not given
    std::string error;               // a usage error, empty when the arguments parse
};

FileArgs ParseFileArgs(const std::vector<std::string>& args);

struct ImageRead {
    std::optional<ParamImage> image;
    std::string error; // the message for the user when there is no image
};

// Reads a raw image: exactly 192 bytes, anything else is an error with a clear message.
ImageRead ReadRawImage(const std::filesystem::path& path);
// Writes the 192 bytes, replacing the file only once they are all on the disk; the error text or "".
std::string WriteRawImage(const std::filesystem::path& path, const ParamImage& image);

// A file named *.bin, or of exactly 192 bytes and not named *.ign, is taken as a raw image.
bool LooksLikeRawImage(const std::filesystem::path& path);

// A value of an opened file outside the page's ranges, or missing, in the current language.
std::string IssueText(const IgnValueIssue& issue);

} // namespace zavo::cli
