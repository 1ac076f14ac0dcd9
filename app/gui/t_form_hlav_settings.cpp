// The window's side of the settings: test mode at start, the settings file and the last-run image read
// in FormCreate and written in FormClose, the serial-port entries of the settings and the environment.
#include <QGuiApplication>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <cstdlib>
#include <iostream>

#include "app/gui/t_form_hlav.h"
#include "link/port_directory.h"
#include "settings/file_io.h"
#include "settings/ini_document.h"
#include "settings/last_run_image.h"
#include "settings/test_mode.h"

namespace zavo {

namespace {

std::vector<WindowRect> Monitors() {
    std::vector<WindowRect> monitors;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect r = screen->geometry();
        monitors.push_back({r.left(), r.top(), r.width(), r.height()});
    }
    return monitors;
}

} // namespace

void TFormHlav::ReadTestModeAtStart() {
    // The test-mode word is a setting of its own, so the settings file is looked at this early.
    IniDocument doc;
    const FileReadResult file = ReadFilePrefix(paths_.settingsFile, kSettingsFileMaxBytes);
    if (file.status == FileReadStatus::Ok && !file.truncated) doc = IniDocument::Parse(file.text);
    testMode_ = ReadTestMode(paths_.testModeMarker, ReadTestModeWord(doc));
}

void TFormHlav::AddPortOverrides(const IniDocument& doc) {
    // The settings first, then the environment, then the command line: the later entry wins.
    for (const std::string& entry : ReadPortEntries(doc)) {
        if (const auto port = ParsePortOverride(entry))
            session_->AddPortOverride(port->first, port->second);
        else
            std::cerr << "zavo: settings section [Ports]: ignoring '" << entry << "' (expected COMn=PATH)\n";
    }
    if (const char* variable = std::getenv("ZAVO_PORTS")) {
        std::vector<std::string> rejected;
        for (const auto& [number, path] : ParsePortOverrideList(variable, &rejected))
            session_->AddPortOverride(number, path);
        for (const std::string& entry : rejected)
            std::cerr << "zavo: ZAVO_PORTS: ignoring '" << entry << "' (expected COMn=PATH)\n";
    }
    for (const auto& [number, path] : options_.ports) session_->AddPortOverride(number, path);
}

void TFormHlav::LoadSettings() {
    AppSettings current;
    current.window = {x(), y(), width(), height()};
    current.comPort = session_->Selection();
    current.comPortAuto = session_->ConnectedPort();
    current.language = language_;
    current.activePage = ActivePage();
    const std::vector<WindowRect> monitors = Monitors();
    const SettingsLoadResult loaded =
        LoadSettingsFile(paths_.settingsFile, current, monitors, pageControl1_->count());
    if (loaded.tooLarge)
        std::cerr << "zavo: the settings file " << paths_.settingsFile << " is too large; it is not read\n";
    const AppSettings& s = loaded.settings;
    // 1.-2. The window, fitted to the monitors.
    move(s.window.left, s.window.top);
    resize(s.window.width, s.window.height);
    // 3. The port choice and the port found last.
    loadedComPort_ = s.comPort;
    loadedComPortAuto_ = s.comPortAuto;
    session_->SetSelection(s.comPort);
    session_->SetConnectedPort(s.comPortAuto);
    AddPortOverrides(loaded.document);
    // Demo mode selects the simulated unit (the saved choice is kept for the next ordinary run).
    if (session_->demo()) session_->SetSelection(kDemoComNumber);
    // 4.-6. Language, current file, dialog folder.
    language_ = s.language;
    currentFile_ = s.file;
    iniDir_ = s.iniDir;
    // 7. Indicator style, then the active page.
    indiItems_[static_cast<std::size_t>(s.indiStyle == 1 ? 1 : 0)]->setChecked(true);
    pageControl1_->setCurrentIndex(s.activePage);
    // 8. The recent files.
    recent_ = s.recent;
    // 9. The last-run image, then the header words.
    LoadLastRunImage(paths_.lastRunImageFile, session_->buffers().image.Bytes(), session_->reservedByte());
}

void TFormHlav::SaveSettings() {
    AppSettings s;
    s.window = {x(), y(), width(), height()};
    const int selection = session_->Selection();
    s.comPort = (session_->demo() && selection == kDemoComNumber) ? loadedComPort_ : selection;
    s.comPortAuto = session_->demo() ? loadedComPortAuto_ : session_->ConnectedPort();
    s.language = language_;
    s.file = currentFile_;
    s.iniDir = iniDir_;
    s.indiStyle = IndiStyle();
    s.activePage = ActivePage();
    s.recent = recent_;
    const SettingsSaveResult saved = SaveSettingsFile(paths_.settingsFile, s);
    if (saved.status != SettingsSaveStatus::Ok)
        std::cerr << "zavo: the settings could not be saved to " << paths_.settingsFile << "\n";
    for (const std::string& key : saved.skippedKeys)
        std::cerr << "zavo: setting " << key << " cannot be stored on one line; its old value stays\n";
    // A failed write of the last-run image is silent, as it has always been.
    SaveLastRunImage(paths_.lastRunImageFile, session_->buffers().image.Bytes(), session_->reservedByte());
}

} // namespace zavo
