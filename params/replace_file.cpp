#include "params/replace_file.h"

#include <cerrno>
#include <cstring>

#include "settings/file_io.h"

namespace zavo {

namespace {

// A file the user saves gets the permissions a freshly created file would get (0666 less the umask).
constexpr unsigned kUserFileMode = 0666;

} // namespace

ReplaceFileResult ReplaceFileContents(const std::filesystem::path& path, std::string_view contents) {
    const FileWriteResult written = ReplaceFile(path, contents, ReplaceFileOptions{kUserFileMode, false});
    if (written.ok()) return {};
    if (written.status == FileWriteStatus::NotRegular)
        return ReplaceFileResult{false, "not a regular file; it was left as it is"};
    return ReplaceFileResult{false, std::strerror(written.error != 0 ? written.error : EIO)};
}

} // namespace zavo
