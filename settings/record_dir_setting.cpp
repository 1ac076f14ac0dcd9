/*
 * Loads and stores the recording folder by passing the RecordDir key to the shared folder-setting
 * helpers, adding nothing else.
 */
#include "settings/record_dir_setting.h"

#include "settings/folder_setting.h"

namespace zavo {

std::string LoadRecordDir(const std::filesystem::path& settingsFile) {
    return LoadFolderSetting(settingsFile, kIniKeyRecordDir);
}

bool StoreRecordDir(const std::filesystem::path& settingsFile, std::string_view folder) {
    return StoreFolderSetting(settingsFile, kIniKeyRecordDir, folder);
}

} // namespace zavo
