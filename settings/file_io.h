#pragma once
// Reading and writing files safely: reads accept only regular files and stop at a size limit (a path
// that points at a device or a huge file must not hang or exhaust the program); writes go to a
// temporary file beside the target that is renamed over it, so a failure or crash in between leaves the
// old file whole, and they replace nothing but a regular file.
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
    int error = 0;          // the system's errno of a failure (EISDIR for a folder); 0 when there is none
};

// Reads at most `maxBytes` of a regular file. The path is opened once and the kind of file judged on the
// opened descriptor, so that what was checked is what is read (no other file put at the path between a
// check and the open).
FileReadResult ReadFilePrefix(const std::filesystem::path& path, std::size_t maxBytes);

enum class FileWriteStatus {
    Ok,
    DirectoryFailed, // the folder does not exist and cannot be made
    CreateFailed,    // the temporary file cannot be made
    WriteFailed,     // writing or flushing the temporary file failed
    RenameFailed,    // the temporary file cannot replace the target (a folder stands there, ...)
    NotRegular,      // a pipe, device or socket stands at the path: it is left alone
};

struct FileWriteResult {
    FileWriteStatus status = FileWriteStatus::Ok;
    int error = 0; // the system's errno when there is one
    bool ok() const { return status == FileWriteStatus::Ok; }
};

struct ReplaceFileOptions {
    unsigned newFileMode = 0600; // permissions of a new file (less the umask); a replaced file keeps its own
    bool makeFolder = false;     // make a missing folder (user-only) first
};

// Writes `content` so that the old file survives any failure or crash: into an unnamed temporary file
// in the target's folder (O_TMPFILE; a named one where the file system has none), flushed to disk,
// given a name only at the end and renamed over `path`. Only a regular file or a new name is
// replaced: a pipe, device or socket at the path is refused and left as it is, so output meant for a
// file never replaces one of the system's nodes. A target that is a symbolic link has its link target
// replaced, so the link stays. Temporary files of this pattern left by a writer that was killed (its
// process is gone) are removed on the way.
FileWriteResult ReplaceFile(const std::filesystem::path& path, std::string_view content,
                            const ReplaceFileOptions& options);

// The settings layer's writes: the folder is made if missing (user-only); a new file is readable by its
// owner only.
FileWriteStatus WriteFileAtomically(const std::filesystem::path& path, std::string_view content);

// The name of the temporary file a writer of process `pid` uses for `target` (the `counter`th one).
std::string TemporaryNameFor(const std::string& targetName, long pid, unsigned counter);
// Removes the temporary files of `targetName` in `folder` whose writer process is gone; returns how
// many. A file whose process still runs (or whose number was taken by another process) is left alone.
int RemoveStaleTemporaries(const std::filesystem::path& folder, const std::string& targetName);

} // namespace zavo
