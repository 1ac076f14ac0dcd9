#pragma once
// Saving and loading .ign parameter files. Errors come back as values that name the message text to show
// (TextOpenFileError, TextIgnVersionError) together with the path and the system's reason.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "params/ign_reader.h"
#include "params/ign_value_check.h"
#include "params/ign_versions.h"
#include "params/param_buffers.h"
#include "params/param_image.h"

namespace zavo {

inline constexpr std::string_view kTextOpenFileError = "TextOpenFileError";
inline constexpr std::string_view kTextSaveFileError = "TextSaveFileError";
inline constexpr std::string_view kTextIgnVersionError = "TextIgnVersionError";

struct IgnFileError {
    std::string_view textName; // empty: no error
    std::string path;
    std::string detail; // the system's reason or the version found; may be empty
    explicit operator bool() const { return !textName.empty(); }
};

// The message for the user: the text of the error's name in `language`, then the path and the reason.
std::string IgnErrorMessage(const IgnFileError& error, int language = 0);

struct IgnLoadResult {
    IgnFileError error;
    IgnReadOutcome outcome;
    // Of a loaded file: values outside the page's ranges (held at the range's ends in the image),
    // unreadable values and missing ones (defaults), in file order. Empty for a file without faults.
    std::vector<IgnValueIssue> issues;
    // The file was read as a parameter set (version 1001 or 1000): it becomes the current file.
    bool accepted() const { return !error && outcome.status == IgnReadStatus::Loaded; }
    // The image was replaced (defaults, then the file's values if any).
    bool imageReplaced() const {
        return !error && (outcome.status == IgnReadStatus::Loaded || outcome.status == IgnReadStatus::NoKey);
    }
};

// A parameter file is some 1.3 KB of text; anything beyond this is no parameter file and is not read.
inline constexpr std::size_t kIgnFileMaxBytes = 1024 * 1024;

// Loads a file into the image. A file that cannot be opened, or that is no regular file or larger than
// kIgnFileMaxBytes: TextOpenFileError, image unchanged. A wrong
// version: TextIgnVersionError, image unchanged. No MARVOLAN_KEY: no error, the image became the defaults,
// not accepted. `opened` (optional) runs once the file is open, before anything is read into the image:
// the window commits the pending edit there, so that a file that cannot be opened commits nothing.
// A loaded file's values outside the page's ranges are held at the ranges' ends and listed in
// `issues`, with the values the file lacks (CheckIgnValues).
IgnLoadResult LoadIgnFile(const std::filesystem::path& path, ParamImage& image,
                          const std::function<void()>& opened = {});

// The two halves of LoadIgnFile, for a file judged before it is used (zavo-cli program and verify): what
// was judged is then what is used, whatever happens to the file meanwhile. Reading gives the file's
// text or the error that ends the load; loading the text gives what LoadIgnFile gives after the read.
struct IgnFileText {
    std::string text;
    IgnFileError error;
};
IgnFileText ReadIgnFileText(const std::filesystem::path& path);
IgnLoadResult LoadIgnText(std::string_view text, const std::filesystem::path& path, ParamImage& image);

// Normalises the image and writes it to `path` through a temporary file beside it that is renamed over
// the old file. On any failure (TextSaveFileError) the old file and the image are left as they were; a
// path holding no regular file (a pipe, a device) is refused and left alone.
IgnFileError SaveIgnFile(const std::filesystem::path& path, ParamImage& image, const IgnVersions& versions);

// The same on the working buffers: opening clears VddVrefKnown whenever the image was replaced, and both
// recompute the signature (after saving it is the signature of the normalised image).
IgnLoadResult OpenParamFile(ParamBuffers& buffers, const std::filesystem::path& path,
                            const std::function<void()>& opened = {});
// The same with the text already read from `path` (ReadIgnFileText).
IgnLoadResult OpenParamText(ParamBuffers& buffers, std::string_view text, const std::filesystem::path& path);
IgnFileError SaveParamFile(ParamBuffers& buffers, const std::filesystem::path& path,
                           const IgnVersions& versions);

} // namespace zavo
