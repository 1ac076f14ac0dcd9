#pragma once
// Writes a whole file so that the old contents survive any failure: the text goes into a new file beside
// the target, is flushed to the disk, and only then renamed over the target. A failed or interrupted save
// leaves the previous file as it was. Only a regular file or a new name is replaced (ReplaceFile in
// settings/file_io.h does the work).
#include <filesystem>
#include <string>
#include <string_view>

namespace zavo {

struct ReplaceFileResult {
    bool ok = true;
    std::string detail; // the system's reason when not ok, e.g. "Permission denied"
};

ReplaceFileResult ReplaceFileContents(const std::filesystem::path& path, std::string_view contents);

} // namespace zavo
