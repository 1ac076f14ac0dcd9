/*
 * TempDir builds a unique folder under the system temporary directory from a pattern with XXXXXX.
 * On destruction it deletes the folder with everything in it. ReadAll and WriteAll read or replace
 * a whole file in binary mode, for tests that check file contents.
 */
#pragma once
// A fresh folder for one test, removed afterwards.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace zavo::testing_support {

class TempDir {
  public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zavo-params-XXXXXX").string();
        // mkdtemp fills in the XXXXXX inside the buffer itself, hence pattern.data(). On failure
        // path_ stays empty and the destructor does nothing.
        if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        if (!path_.empty()) {
            // The owner's rights are restored first so that remove_all can enter a folder a test
            // locked. The error_code overloads keep the destructor from throwing.
            std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
            std::filesystem::remove_all(path_, ec);
        }
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // The name is joined under the folder.
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

inline std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives an empty string.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteAll(const std::filesystem::path& path, const std::string& text) {
    // An existing file is truncated and replaced by the text.
    std::ofstream out(path, std::ios::binary);
    out << text;
}

} // namespace zavo::testing_support
