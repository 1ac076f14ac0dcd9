/*
 * Creates a uniquely named folder under the system temporary directory on construction and deletes
 * it recursively on destruction, ignoring errors there; Write places a binary file in it and
 * returns that file's path.
 */
#pragma once
// A private temporary folder for one test, removed with everything in it.
#include <filesystem>
#include <fstream>
#include <stdlib.h>
#include <string>

namespace zavo::test {

class TempDir {
  public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zavo-sim-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string operator/(const std::string& name) const { return path_ + "/" + name; }
    const std::string& path() const { return path_; }

    std::string Write(const std::string& name, const std::string& content) const {
        const std::string file = *this / name;
        // The stream is a temporary, so the file is closed and flushed before its path is
        // returned.
        std::ofstream(file, std::ios::binary) << content;
        return file;
    }

  private:
    std::string path_;
};

} // namespace zavo::test
