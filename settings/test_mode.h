#pragma once
// Test mode: shows the diagnostic labels and the extra parameter controls. It is on when the marker
// file holds the test-mode word as one of its blank-separated words. The word is a setting (key
// TestModeWord of section BASIC, only read, never written) whose default is the word the program has
// always used.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace zavo {

class IniDocument;

inline constexpr std::string_view kDefaultTestModeWord = "YJIU_VUJVHG";
inline constexpr std::string_view kTestModeWordKey = "TestModeWord";
// Most bytes of the marker file that are searched.
inline constexpr std::size_t kTestModeMarkerMaxBytes = 1024 * 1024;

// The word from the settings, or the default when the key is missing or empty.
std::string ReadTestModeWord(const IniDocument& settings);

// True when `text` holds `word` as a whole word (words are separated by white space; compared exactly
// and case-sensitively).
bool TextHasTestModeWord(std::string_view text, std::string_view word);

// False when the marker file is missing, unreadable or not a regular file.
bool ReadTestMode(const std::filesystem::path& markerFile, std::string_view word);

} // namespace zavo
