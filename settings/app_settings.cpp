/*
 * Maps section BASIC of the settings file to AppSettings and back, through an IniDocument.
 * LoadSettingsFile parses only a file that was read whole, yet always runs ReadSettings, so an
 * unread file still gives defaults taken from `current`. SaveSettingsFile reads the file again and
 * lets WriteSettings overwrite only its own keys, so lines of other sections survive. The result
 * then goes to WriteFileAtomically.
 */
#include "settings/app_settings.h"

#include <cstdio>
#include <limits>

#include "settings/app_files.h"
#include "settings/language.h"

namespace zavo {

namespace {

// True when ReadString returns anything other than the sentinel default, so an empty stored value
// still counts as present.
bool HasKey(const IniDocument& doc, std::string_view key) {
    constexpr std::string_view kAbsent = "\x01"; // no stored value can be this
    return doc.ReadString(kSettingsSection, key, kAbsent) != kAbsent;
}

// A value out of range is replaced, not clamped: ActivePage 7 with pageCount 5 gives the fallback.
// The fallback itself is never checked.
int ReadInRange(const IniDocument& doc, std::string_view key, int fallback, int min, int max) {
    const int value = doc.ReadInteger(kSettingsSection, key, fallback);
    return value >= min && value <= max ? value : fallback;
}

} // namespace

// Index 3 gives "MenuHistory03".
std::string RecentFileKey(int index) {
    char key[32];
    std::snprintf(key, sizeof key, "MenuHistory%02i", index);
    return key;
}

AppSettings ReadSettings(const IniDocument& doc, const AppSettings& current,
                         std::span<const WindowRect> monitors, int pageCount) {
    // Lets width and height pass with any value of at least 1.
    constexpr int kAnyInt = std::numeric_limits<int>::max();
    AppSettings s;
    WindowRect w;
    w.left = doc.ReadInteger(kSettingsSection, kIniKeyLeft, current.window.left);
    w.top = doc.ReadInteger(kSettingsSection, kIniKeyTop, current.window.top);
    w.height = ReadInRange(doc, kIniKeyHeight, current.window.height, 1, kAnyInt);
    w.width = ReadInRange(doc, kIniKeyWidth, current.window.width, 1, kAnyInt);
    s.window = FitWindowToMonitors(w, monitors);

    // A first start (no stored choice) searches every port and speaks the desktop's language; a stored
    // choice is kept as it is.
    s.comPort = HasKey(doc, kIniKeyComPort)
                    ? ReadInRange(doc, kIniKeyComPort, current.comPort, kComPortOffline, kMaxComPortNumber)
                    : kComPortAuto;
    // With no stored key, the port found last keeps `current`'s value rather than a first-start
    // value.
    s.comPortAuto = ReadInRange(doc, kIniKeyComPortAuto, current.comPortAuto, 0, kMaxComPortNumber);
    s.language =
        HasKey(doc, kIniKeyLanguage)
            ? LanguageFromStored(doc.ReadInteger(kSettingsSection, kIniKeyLanguage, current.language))
            : DesktopLanguage();
    // File and folder default to empty, not to `current`.
    s.file = doc.ReadString(kSettingsSection, kIniKeyFile, "");
    s.iniDir = doc.ReadString(kSettingsSection, kIniKeyIniDir, "");
    // A pageCount of 0 or less leaves no valid page, so the fallback always stands.
    s.activePage = ReadInRange(doc, kIniKeyActivePage, current.activePage, 0, pageCount - 1);
    // The indicator style falls back to 0, not to `current`.
    s.indiStyle = ReadInRange(doc, kIniKeyIndiStyle, 0, 0, kIndiStyleCount - 1);

    // Every slot is read, empty ones included, before the count is derived from them.
    for (int i = 0; i < RecentFiles::kEntries; ++i)
        s.recent.SetEntry(i, doc.ReadString(kSettingsSection, RecentFileKey(i), ""));
    s.recent.SetCountFromEntries();
    return s;
}

std::vector<std::string> WriteSettings(IniDocument& doc, const AppSettings& s) {
    std::vector<std::string> skipped;
    // Set refusing a value leaves the old line in place and records the key.
    const auto put = [&](std::string_view key, std::string_view value) {
        if (!doc.Set(kSettingsSection, key, value)) skipped.emplace_back(key);
    };
    const auto putInt = [&](std::string_view key, int value) { put(key, std::to_string(value)); };
    putInt(kIniKeyLeft, s.window.left);
    putInt(kIniKeyTop, s.window.top);
    putInt(kIniKeyHeight, s.window.height);
    putInt(kIniKeyWidth, s.window.width);
    putInt(kIniKeyComPort, s.comPort);
    putInt(kIniKeyComPortAuto, s.comPortAuto);
    putInt(kIniKeyLanguage, s.language);
    put(kIniKeyFile, s.file);
    put(kIniKeyIniDir, s.iniDir);
    putInt(kIniKeyIndiStyle, s.indiStyle);
    putInt(kIniKeyActivePage, s.activePage);
    // Only entries below Count are written; higher MenuHistory keys keep their old values.
    for (int i = 0; i < s.recent.Count(); ++i) put(RecentFileKey(i), s.recent.Entry(i));
    return skipped;
}

std::vector<std::string> ReadPortEntries(const IniDocument& doc) {
    std::vector<std::string> entries;
    // COM3 with /dev/ttyUSB0 gives "COM3=/dev/ttyUSB0".
    for (const auto& [key, value] : doc.Entries(kPortsSection)) entries.push_back(key + "=" + value);
    return entries;
}

SettingsLoadResult LoadSettingsFile(const std::filesystem::path& path, const AppSettings& current,
                                    std::span<const WindowRect> monitors, int pageCount) {
    SettingsLoadResult result;
    const FileReadResult file = ReadFilePrefix(path, kSettingsFileMaxBytes);
    result.status = file.status;
    result.tooLarge = file.truncated;
    // A truncated or failed read leaves the document empty, so only defaults apply.
    if (file.status == FileReadStatus::Ok && !file.truncated) result.document = IniDocument::Parse(file.text);
    result.settings = ReadSettings(result.document, current, monitors, pageCount);
    return result;
}

SettingsSaveResult SaveSettingsFile(const std::filesystem::path& path, const AppSettings& settings) {
    SettingsSaveResult result;
    const FileReadResult file = ReadFilePrefix(path, kSettingsFileMaxBytes);
    IniDocument doc;
    // A missing file starts from an empty document. Any other failed or truncated read stops here
    // with `write` still Ok.
    if (file.status == FileReadStatus::Ok && !file.truncated) {
        doc = IniDocument::Parse(file.text);
    } else if (file.status != FileReadStatus::Missing) {
        // Replacing a file we could not read would lose whatever it holds.
        result.status = SettingsSaveStatus::NotReplaced;
        return result;
    }
    result.skippedKeys = WriteSettings(doc, settings);
    result.write = WriteFileAtomically(path, doc.Serialize());
    // Skipped keys alone do not change the status from Ok.
    if (result.write != FileWriteStatus::Ok) result.status = SettingsSaveStatus::WriteFailed;
    return result;
}

} // namespace zavo
