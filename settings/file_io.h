#pragma once
// Reading and writing the small files of the settings layer safely: reads accept only regular files
// and stop at a size limit (a settings path that points at a device or a huge file must not hang or
// exhaust the program); writes go to a temporary file beside the target that is renamed over it, so
// a failure or crash in between leaves the old file whole.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace zavo {

enum class FileReadStatus {
    Ok,
    Missing,    // no such file
    NotRegular, // a directory, device, pipe, ...
    ReadError,  // exists but cannot be opened or read
};

struct FileReadResult {
    FileReadStatus status = FileReadStatus::Missing;
    std::string text;       // the bytes read (at most maxBytes)
    bool truncated = false; // the file holds more than maxBytes
};

// Reads at most `maxBytes` of a regular file.
FileReadResult ReadFilePrefix(const std::filesystem::path& path, std::size_t maxBytes);

enum class FileWriteStatus {
    Ok,
    DirectoryFailed, // the folder does not exist and cannot be made
    CreateFailed,    // the temporary file cannot be made
    WriteFailed,     // writing or flushing the temporary file failed
    RenameFailed,    // the temporary file cannot replace the target
};

// Writes `content` to a temporary file in the target's folder (made if missing, user-only), flushes
// it to disk and renames it over `path`. On any failure the temporary file is removed and the old
// file stays as it was. A target that is a symbolic link has its link target replaced, so the link
// stays. A new file is readable by its owner only; a replaced file keeps its permissions.
FileWriteStatus WriteFileAtomically(const std::filesystem::path& path, std::string_view content);

} // namespace zavo
