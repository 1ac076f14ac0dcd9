#pragma once
// The verification log: every verification appends the compared bytes, one line per buffer, so a
// workshop can later see what a unit held. Opened for appending at each result and closed again; a
// log that cannot be written is skipped and the sequence goes on (the sequencer says so once). Only a
// regular file is appended to, and the open never waits: a pipe or device at the path is refused.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace zavo {

class VerificationLog {
  public:
    explicit VerificationLog(std::filesystem::path path = {}) : path_(std::move(path)) {}
    void SetPath(std::filesystem::path path) { path_ = std::move(path); }
    const std::filesystem::path& path() const { return path_; }

    // "OK:\t" then the image bytes.
    bool AppendMatch(std::span<const uint8_t> image);
    // "BAD[<address>]:\t" then the image bytes, and "BRBUF:\t" then the bytes read back.
    bool AppendMismatch(std::size_t firstDifference, std::span<const uint8_t> image,
                        std::span<const uint8_t> readBack);

    // One line: the prefix, each byte as "%02x\t", a line feed.
    static std::string FormatLine(std::string_view prefix, std::span<const uint8_t> bytes);

    // Why the last append failed (the system's reason); empty after one that worked.
    const std::string& lastError() const { return lastError_; }

  private:
    bool Append(const std::string& text);
    std::filesystem::path path_;
    std::string lastError_;
};

} // namespace zavo
