/*
 * Wraps one core Session for the window. The constructor turns the setup into session options.
 * Start keeps the image the window already loaded across the session's reset. The firmware texts
 * come from the monitor record, with a version-error text cached per language. The destructor
 * shuts the session down before the members are destroyed.
 */
#include "app/gui/session_adapter.h"

#include "link/version_texts.h"
#include "params/normalise.h"
#include "settings/language_texts.h"

namespace zavo {

namespace {

// Ports, the system-port flag and demo come from the setup; the log path, test mode and backup
// folder come from the caller.
SessionOptions OptionsFor(const SessionSetup& setup, const std::filesystem::path& verificationLog,
                          bool testMode, std::optional<std::filesystem::path> unitBackups) {
    SessionOptions options;
    options.unitBackups = std::move(unitBackups);
    options.portOverrides = setup.ports;
    options.systemPorts = setup.systemPorts;
    options.demo = setup.demo;
    options.verificationLog = verificationLog;
    options.testMode = testMode;
    return options;
}

} // namespace

SessionAdapter::SessionAdapter(const SessionSetup& setup, const std::filesystem::path& verificationLog,
                               bool testMode, std::optional<std::filesystem::path> unitBackups)
    : demo_(setup.demo), session_(OptionsFor(setup, verificationLog, testMode, std::move(unitBackups))) {}

SessionAdapter::~SessionAdapter() {
    session_.Shutdown();
}

void SessionAdapter::AddPortOverride(int number, const std::string& path) {
    session_.directory().AddOverride(number, path);
}

void SessionAdapter::Start(uint8_t activePage) {
    // The session starts from the defaults; the window has already put the last run's image in place,
    // which must stay.
    const ParamImage image = session_.buffers().image;
    session_.Start();
    ParamBuffers& buffers = session_.buffers();
    // Restored after Start, then normalised and signed again, so the signature matches the image
    // that stays rather than the one Start left.
    buffers.image = image;
    Normalise(buffers.image);
    buffers.RecomputeSignature();
    // The undo history starts last, so its first state is the final normalised image.
    session_.undo().Start(buffers.image, activePage);
}

void SessionAdapter::Shutdown() {
    session_.Shutdown();
}

int64_t SessionAdapter::UiTick(const std::function<void(int64_t uiTick)>& windowSteps) {
    session_.UiTick(windowSteps);
    // Read after the tick, so the caller gets the value after the increment.
    return session_.uiTick();
}

HandOverAction SessionAdapter::HandOver(int port, uint32_t code) {
    return HandleHandOver(session_.discovery(), session_.com(), port, code);
}

std::string SessionAdapter::ProgramVersionText() const {
    return zavo::ProgramVersionText();
}

std::string SessionAdapter::FirmwareText(int language) const {
    // Empty until the first monitor answer; after a disconnect the panel keeps the unit's last text.
    if (session_.monitorRevision() == 0) return {};
    // The cached error text avoids building every message text on each tick.
    return zavo::FirmwareText(session_.firmwareMode(), session_.monitorRecord(), VersionErrorText(language));
}

const std::string& SessionAdapter::VersionErrorText(int language) const {
    // Asked on every tick: the texts of a language are built once.
    if (language != versionErrorLanguage_) {
        versionError_ = BuildMessageTexts(language).TextVersionError;
        versionErrorLanguage_ = language;
    }
    return versionError_;
}

std::string SessionAdapter::HexTextForFiles(int language) const {
    // Unlike FirmwareText, this gives a text even before any monitor answer, and it builds the
    // language's texts anew on each call.
    return zavo::FirmwareText(session_.firmwareMode(), session_.monitorRecord(),
                              BuildMessageTexts(language).TextVersionError);
}

} // namespace zavo
