#include "settings/folder_setting.h"

#include <system_error>

#include "settings/app_files.h"
#include "settings/app_settings.h"
#include "settings/file_io.h"
#include "settings/ini_document.h"

namespace zavo {

namespace {

// Only an absolute path names the same folder whatever the current directory is.
bool IsFolder(std::string_view path) {
    const std::filesystem::path folder(path);
    if (path.empty() || !folder.is_absolute()) return false;
    std::error_code error; // a folder that cannot be looked at counts as gone
    return std::filesystem::is_directory(folder, error);
}

} // namespace

std::string LoadFolderSetting(const std::filesystem::path& settingsFile, std::string_view key) {
    const FileReadResult file = ReadFilePrefix(settingsFile, kSettingsFileMaxBytes);
    if (file.status != FileReadStatus::Ok || file.truncated) return {};
    return IniDocument::Parse(file.text).ReadString(kSettingsSection, key, "");
}

bool StoreFolderSetting(const std::filesystem::path& settingsFile, std::string_view key,
                        std::string_view folder) {
    const FileReadResult file = ReadFilePrefix(settingsFile, kSettingsFileMaxBytes);
    IniDocument doc;
    if (file.status == FileReadStatus::Ok && !file.truncated)
        doc = IniDocument::Parse(file.text);
    else if (file.status != FileReadStatus::Missing)
        return false; // replacing what we could not read would lose it
    if (!doc.Set(kSettingsSection, key, folder)) return false;
    return WriteFileAtomically(settingsFile, doc.Serialize()) == FileWriteStatus::Ok;
}

std::string FolderToOffer(std::string_view stored, std::string_view fallback, std::string_view lastResort) {
    if (IsFolder(stored)) return std::string(stored);
    if (IsFolder(fallback)) return std::string(fallback);
    return std::string(lastResort);
}

} // namespace zavo
