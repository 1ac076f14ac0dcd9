#pragma once
// The folder the user last chose for a recording of the live values, kept in the settings file
// (section BASIC, key "RecordDir") as soon as it is chosen, beside the keys the window writes at close.
#include <filesystem>
#include <string>
#include <string_view>

namespace zavo {

inline constexpr std::string_view kIniKeyRecordDir = "RecordDir";

// The stored folder; empty when none is stored or the file cannot be read.
std::string LoadRecordDir(const std::filesystem::path& settingsFile);
// Stores the folder (the file is replaced atomically); false when it could not be stored. A settings
// file that exists but cannot be read is left alone.
bool StoreRecordDir(const std::filesystem::path& settingsFile, std::string_view folder);

} // namespace zavo
