#pragma once
// What the window tests share: one QApplication on the offscreen platform, a fresh settings folder per
// test, and a window built the way the program builds it, with no system serial ports.
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QString>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/gui/create_main_window.h"
#include "app/gui/t_form_hlav.h"
#include "settings/paths.h"

namespace zavo::test {

inline QApplication& App() {
    static int argc = 1;
    static char name[] = "test_gui";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        return new QApplication(argc, argv);
    }();
    return *app;
}

// A fresh folder, removed at the end of the test.
class TempDir {
  public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zavo-gui-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~TempDir() {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

inline void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline AppPaths PathsIn(const std::filesystem::path& dir) {
    return *ComputeAppPaths({}, dir);
}

// The window as the program makes it, on the settings of `dir`, with the command line `args`.
inline std::unique_ptr<TFormHlav> MakeWindow(const std::filesystem::path& dir,
                                             std::vector<std::string> args = {}, bool demo = false) {
    App();
    ProgramOptions options = ParseProgramOptions(std::move(args));
    options.demo = options.demo || demo;
    SessionSetup setup = SetupFromOptions(options);
    setup.systemPorts = false; // the machine's serial devices stay out of the tests
    auto form = CreateMainWindow(options, PathsIn(dir), setup);
    form->SetMessageSink([](const QString&) {});
    return form;
}

// Runs the event loop until `done` holds or `timeoutMs` passed; returns whether it held.
inline bool WaitFor(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

inline QString Utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace zavo::test
