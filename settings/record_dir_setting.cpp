#include "settings/record_dir_setting.h"

#include "settings/app_files.h"
#include "settings/app_settings.h"
#include "settings/file_io.h"
#include "settings/ini_document.h"

namespace zavo {

std::string LoadRecordDir(const std::filesystem::path& settingsFile) {
    const FileReadResult file = ReadFilePrefix(settingsFile, kSettingsFileMaxBytes);
    if (file.status != FileReadStatus::Ok || file.truncated) return {};
    return IniDocument::Parse(file.text).ReadString(kSettingsSection, kIniKeyRecordDir, "");
}

bool StoreRecordDir(const std::filesystem::path& settingsFile, std::string_view folder) {
    const FileReadResult file = ReadFilePrefix(settingsFile, kSettingsFileMaxBytes);
    IniDocument doc;
    if (file.status == FileReadStatus::Ok && !file.truncated)
        doc = IniDocument::Parse(file.text);
    else if (file.status != FileReadStatus::Missing)
        return false; // replacing what we could not read would lose it
    if (!doc.Set(kSettingsSection, kIniKeyRecordDir, folder)) return false;
    return WriteFileAtomically(settingsFile, doc.Serialize()) == FileWriteStatus::Ok;
}

} // namespace zavo
