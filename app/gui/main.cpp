// zavo: the desktop program.
#include <QApplication>
#include <QFile>
#include <QIcon>
#include <iostream>
#include <string>

#include "app/display_check.h"
#include "app/gui/create_main_window.h"
#include "app/gui/recording_controls.h"
#include "app/gui/termination_signals.h"
#include "app/handover_message.h"
#include "app/program_options.h"
#include "build_info.h"
#include "settings/paths.h"

int main(int argc, char** argv) {
    // --help and --version answer without a display.
    bool checkDisplayOnly = false;
    // Scanned before QApplication exists, so --help and --version print and exit with 0 even where
    // no display can be opened. --check-display is only noted here and acted on after the display
    // has been checked.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--check-display") checkDisplayOnly = true;
        if (arg == "--help" || arg == "-h") {
            std::cout << zavo::ProgramUsage();
            return 0;
        }
        if (arg == "--version") {
            std::cout << "zavo " << zavo::build::kVersion << " (built " << zavo::build::kDate << " "
                      << zavo::build::kTime << ")\n";
            return 0;
        }
    }
    // Qt aborts where no display can be opened; say what is missing and what works without one.
    const std::string missingDisplay = zavo::MissingDisplayMessage(
        zavo::CurrentDisplayEnvironment(), std::vector<std::string>(argv + 1, argv + argc));
    // A non-empty message means no display is usable: it goes to stderr and the program exits with
    // 1 before Qt is touched.
    if (!missingDisplay.empty()) {
        std::cerr << missingDisplay << "\n";
        return 1;
    }
    // --check-display ends here with 0, so its exit code alone tells whether a display is
    // available.
    if (checkDisplayOnly) return 0;
    QApplication app(argc, argv); // takes Qt's own options out of the command line
    QApplication::setApplicationName(QStringLiteral("zavo"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/zavo/zavo_logo.png")));

    // Index 0 is the program name and is skipped. The options are parsed from this list rather
    // than from argv.
    std::vector<std::string> args;
    const QStringList arguments = QApplication::arguments();
    for (qsizetype i = 1; i < arguments.size(); ++i) args.push_back(arguments[i].toStdString());
    const zavo::ProgramOptions options = zavo::ParseProgramOptions(args);
    if (options.help) {
        std::cout << zavo::ProgramUsage();
        return 0;
    }
    if (options.version) {
        std::cout << "zavo " << zavo::build::kVersion << " (built " << zavo::build::kDate << " "
                  << zavo::build::kTime << ")\n";
        return 0;
    }
    // Every parse error is printed, then exit code 2 marks a usage mistake, apart from the 1 used
    // for a missing display or settings folder.
    if (!options.errors.empty()) {
        for (const std::string& error : options.errors) std::cerr << "zavo: " << error << "\n";
        std::cerr << "zavo: see zavo --help\n";
        return 2;
    }
    const auto paths = zavo::ComputeAppPaths(zavo::CurrentPathEnvironment(), options.configDir);
    if (!paths) {
        std::cerr << "zavo: no folder for the settings (set HOME or XDG_CONFIG_HOME, or use --config-dir)\n";
        return 1;
    }

    auto form = zavo::CreateMainWindow(options, *paths, zavo::SetupFromOptions(options));
    // When a print target was given, the window is shown and pending events are processed so its
    // controls are laid out before PrintToPdf. The program then closes the window and ends with 0
    // or 1 without entering the event loop.
    if (options.printTo) {
        form->show();
        QApplication::processEvents();
        const bool printed = form->PrintToPdf(QString::fromStdString(options.printTo->string()));
        if (!printed) std::cerr << "zavo: cannot print to " << *options.printTo << "\n";
        form->close();
        return printed ? 0 : 1;
    }
    if (options.recordTo) {
        // A missing RecordingControls or a failed start does not stop the program: the recorder's
        // status text is printed and the window still opens.
        auto* recording = form->findChild<zavo::RecordingControls*>(QStringLiteral("RecordingControls"));
        if (recording == nullptr || !recording->StartRecording(QFile::decodeName(options.recordTo->c_str())))
            std::cerr << "zavo: " << form->session().session().recorder().statusText() << "\n";
    }
    form->ListenForHandover(
        QString::fromStdString(zavo::HandoverSocketPath(zavo::CurrentHandoverEnvironment())));
    // SIGTERM (a logout, systemd, kill) closes the window like the user would: the settings are kept
    // and the hand-over socket goes with the window.
    zavo::TerminationSignals terminationSignals([&form](int) {
        // The hand-over socket is stopped first, then the window is closed and the event loop told
        // to end, so exec() returns.
        form->StopHandover();
        form->close();
        QApplication::quit();
    });
    form->show();
    return QApplication::exec();
}
