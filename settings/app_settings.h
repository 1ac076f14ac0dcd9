#pragma once
// The program's settings file: section BASIC with the window placement, port choice, language, files,
// indicator style, open page and the recent-files list. Values missing from the file, or that are no
// valid value, keep the defaults the caller passes in (the state of the window before loading).
#include <array>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "settings/file_io.h"
#include "settings/ini_document.h"
#include "settings/recent_files.h"
#include "settings/window_fit.h"

namespace zavo {

// Keys of section BASIC, in the order Save writes them, followed by MenuHistory00..09.
inline constexpr std::string_view kIniKeyLeft = "Left";
inline constexpr std::string_view kIniKeyTop = "Top";
inline constexpr std::string_view kIniKeyHeight = "Height";
inline constexpr std::string_view kIniKeyWidth = "Width";
inline constexpr std::string_view kIniKeyComPort = "ComPort";
inline constexpr std::string_view kIniKeyComPortAuto = "ComPortAuto";
inline constexpr std::string_view kIniKeyLanguage = "Language";
inline constexpr std::string_view kIniKeyFile = "File";
inline constexpr std::string_view kIniKeyIniDir = "IniDir";
inline constexpr std::string_view kIniKeyIndiStyle = "IndiStyle";
inline constexpr std::string_view kIniKeyActivePage = "PageControl1->ActivePageIndex";
// "MenuHistory%02i" of entry `index` (0..9).
std::string RecentFileKey(int index);

// The window's size at a first start: it fits a 1280 x 720 screen with a title bar (the old form's
// 1123 x 840 did not); the layout makes good use of any larger size the user gives it.
inline constexpr int kDesignWidth = 1180;
inline constexpr int kDesignHeight = 680;
// Port choice: COM offline, automatic search, or n >= 0 the fixed port COMn.
inline constexpr int kComPortOffline = -2;
inline constexpr int kComPortAuto = -1;
inline constexpr int kComPortDefault = 1;
inline constexpr int kMaxComPortNumber = 255;
inline constexpr int kIndiStyleCount = 2; // 0 lambda, 1 AFR

// Largest settings file that is read; a larger one is left alone (not read, not replaced).
inline constexpr std::size_t kSettingsFileMaxBytes = 1024 * 1024;

struct AppSettings {
    WindowRect window{0, 0, kDesignWidth, kDesignHeight}; // Left, Top, Width, Height
    int comPort = kComPortDefault;
    int comPortAuto = 0;
    int language = 0;
    std::string file;   // current parameter file; empty after New or Read
    std::string iniDir; // folder last chosen in the Open or Save dialog
    int indiStyle = 0;
    int activePage = 0;
    RecentFiles recent;
};

// Reads section BASIC. `current` holds the window's state before loading: its window rectangle, port
// choice, port found last, language and active page are the defaults of those keys. The rectangle is
// then fitted to `monitors`. Rules beyond plain defaults: a non-positive width or height, a port
// outside -2..255 (-2 offline, -1 auto), a found port outside 0..255, an indicator style outside 0..1
// and a page outside 0..pageCount-1 keep the default; a language of 2 (French) or any unknown index
// starts in English.
AppSettings ReadSettings(const IniDocument& doc, const AppSettings& current,
                         std::span<const WindowRect> monitors, int pageCount = 1);

// Writes the keys in their order into `doc`; recent-file keys at or beyond the count stay as they
// are. Returns the keys whose values cannot be stored on an ini line (they keep their old values).
std::vector<std::string> WriteSettings(IniDocument& doc, const AppSettings& settings);

// The "COMn=/path" entries of section Ports, as written ("key=value"), for the link layer to parse.
std::vector<std::string> ReadPortEntries(const IniDocument& doc);

struct SettingsLoadResult {
    FileReadStatus status = FileReadStatus::Missing;
    bool tooLarge = false; // the file exceeds kSettingsFileMaxBytes and was not read
    IniDocument document;  // what was read (empty when nothing was)
    AppSettings settings;
};

// Reads the settings file; when it is missing, unreadable or too large the defaults stand.
SettingsLoadResult LoadSettingsFile(const std::filesystem::path& path, const AppSettings& current,
                                    std::span<const WindowRect> monitors, int pageCount = 1);

enum class SettingsSaveStatus {
    Ok,
    NotReplaced, // the existing file could not be read (or is too large): it is left as it is
    WriteFailed, // writing failed; the old file is whole
};

struct SettingsSaveResult {
    SettingsSaveStatus status = SettingsSaveStatus::Ok;
    FileWriteStatus write = FileWriteStatus::Ok;
    std::vector<std::string> skippedKeys; // values that could not be stored
};

// Reads the file again (so that lines of other sections and other versions are kept), sets the
// keys and writes it atomically.
SettingsSaveResult SaveSettingsFile(const std::filesystem::path& path, const AppSettings& settings);

} // namespace zavo
