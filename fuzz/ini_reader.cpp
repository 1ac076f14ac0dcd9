// Feeds arbitrary bytes to the settings file reader. The settings read from it must all be defined
// and within their ranges, and writing them back must give a text that reads back the same values.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "settings/app_settings.h"
#include "settings/ini_document.h"
#include "settings/language.h"
#include "settings/test_mode.h"

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

void CheckRanges(const zavo::AppSettings& s) {
    Check(s.window.width > 0 && s.window.height > 0);
    Check(s.window.left >= 0 && s.window.top >= 0);
    Check(s.window.left + s.window.width <= 1920 && s.window.top + s.window.height <= 1080);
    Check(s.comPort >= zavo::kComPortOffline && s.comPort <= zavo::kMaxComPortNumber);
    Check(s.comPortAuto >= 0 && s.comPortAuto <= zavo::kMaxComPortNumber);
    Check(zavo::IsActiveLanguage(s.language));
    Check(s.indiStyle >= 0 && s.indiStyle < zavo::kIndiStyleCount);
    Check(s.activePage == 0);
    Check(s.recent.Count() >= 0 && s.recent.Count() <= zavo::RecentFiles::kEntries);
    for (int i = 0; i < zavo::RecentFiles::kEntries; ++i) {
        Check(s.recent.Entry(i).size() <= zavo::RecentFiles::kMaxPath);
        Check(s.recent.Caption(i).size() <= zavo::RecentFiles::kMaxCaption);
        Check(i >= s.recent.Count() ? s.recent.Entry(i).empty() : true);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const zavo::IniDocument doc = zavo::IniDocument::Parse(text);
    const std::vector<zavo::WindowRect> screen{{0, 0, 1920, 1080}};
    zavo::AppSettings current;
    current.window = zavo::CentreOnScreen(zavo::kDesignWidth, zavo::kDesignHeight, 1920, 1080);
    const zavo::AppSettings s = zavo::ReadSettings(doc, current, screen);
    CheckRanges(s);
    (void)zavo::ReadPortEntries(doc);
    (void)zavo::ReadTestModeWord(doc);

    // Write back into the same text and read again: every value survives, other lines stay.
    zavo::IniDocument copy = doc;
    const std::vector<std::string> skipped = zavo::WriteSettings(copy, s);
    Check(skipped.empty()); // everything read can be stored again
    const zavo::AppSettings again =
        zavo::ReadSettings(zavo::IniDocument::Parse(copy.Serialize()), current, screen);
    Check(again.window == s.window && again.comPort == s.comPort && again.comPortAuto == s.comPortAuto);
    Check(again.language == s.language && again.file == s.file && again.iniDir == s.iniDir);
    Check(again.indiStyle == s.indiStyle && again.recent.Count() == s.recent.Count());
    for (int i = 0; i < s.recent.Count(); ++i) Check(again.recent.Entry(i) == s.recent.Entry(i));

    // Any bytes as a value either store and read back unchanged or are refused.
    zavo::IniDocument probe;
    const std::string_view value = text.substr(0, 300);
    if (probe.Set("BASIC", "File", value)) {
        Check(zavo::IniDocument::Parse(probe.Serialize()).Get("BASIC", "File") == std::string(value));
    }
    return 0;
}
