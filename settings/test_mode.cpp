/*
 * Decides whether test mode is on. The word comes from the settings, or its default when the key
 * is missing or empty. The marker file's first kTestModeMarkerMaxBytes bytes are read, split at
 * white space and searched for that word as a whole token, so a word lying beyond that limit is
 * not found.
 */
#include "settings/test_mode.h"

#include "settings/app_files.h"
#include "settings/file_io.h"
#include "settings/ini_document.h"

namespace zavo {

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

} // namespace

std::string ReadTestModeWord(const IniDocument& settings) {
    const std::string word = settings.ReadString(kSettingsSection, kTestModeWordKey, "");
    return word.empty() ? std::string(kDefaultTestModeWord) : word;
}

bool TextHasTestModeWord(std::string_view text, std::string_view word) {
    if (word.empty()) return false;
    std::size_t pos = 0;
    while (pos < text.size()) {
        while (pos < text.size() && IsSpace(text[pos])) ++pos;
        const std::size_t start = pos;
        while (pos < text.size() && !IsSpace(text[pos])) ++pos;
        // A run of trailing blanks ends with pos equal to start and is never compared. Example:
        // with text " ab cd" and word "cd", "ab" (bytes 1..3) fails and "cd" (bytes 4..6) matches;
        // "abcd" would not match.
        if (pos > start && text.substr(start, pos - start) == word) return true;
    }
    return false;
}

bool ReadTestMode(const std::filesystem::path& markerFile, std::string_view word) {
    const FileReadResult file = ReadFilePrefix(markerFile, kTestModeMarkerMaxBytes);
    return file.status == FileReadStatus::Ok && TextHasTestModeWord(file.text, word);
}

} // namespace zavo
