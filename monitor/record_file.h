#pragma once
// Where a recording goes: a file written with plain write calls, so that every flushed row is with
// the operating system at once and survives a crash of the program. Tests put a sink of their own in
// its place to make writes fail.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace zavo {

class RecordSink {
  public:
    virtual ~RecordSink() = default;
    // Writes all of `bytes`; false (with the reason in error()) when they could not all be written.
    virtual bool Write(std::string_view bytes) = 0;
    // False when the file is gone (deleted, or its folder removed): writing on would keep nothing.
    virtual bool StillThere() = 0;
    virtual std::string error() const = 0;
};

// Opens (creates or empties) `path` for a recording; nullptr with the reason in `error`.
std::unique_ptr<RecordSink> OpenRecordFile(const std::filesystem::path& path, std::string& error);

} // namespace zavo
