#pragma once
// Folders the user last chose in a file dialog, kept in the settings file (section BASIC) as soon as
// they are chosen, beside the keys the window writes at close: "RecordDir" for recordings of the live
// values, "ExportDir" for the outputs' voltage tables.
#include <filesystem>
#include <string>
#include <string_view>

namespace zavo {

inline constexpr std::string_view kIniKeyExportDir = "ExportDir";

// The stored folder of `key`; empty when none is stored or the file cannot be read (or is larger than
// a settings file may be).
std::string LoadFolderSetting(const std::filesystem::path& settingsFile, std::string_view key);
// Stores the folder (the file is replaced atomically); false when it could not be stored: a folder
// that cannot stand on one ini line, or a settings file that exists but cannot be read (it is left
// alone rather than replaced by one holding only this key).
bool StoreFolderSetting(const std::filesystem::path& settingsFile, std::string_view key,
                        std::string_view folder);

// The folder a file dialog opens in: the stored one while it is still a folder (an absolute path); else
// `fallback` (the documents folder) while that is one; else `lastResort` (the home folder).
std::string FolderToOffer(std::string_view stored, std::string_view fallback, std::string_view lastResort);

} // namespace zavo
