// zavo-cli read, verify, program and reset: the device operations of the window, run on the same
// session. Success is reported only when the unit confirmed it (for program: after the read-back
// matched).
#include <filesystem>
#include <optional>
#include <ostream>
#include <utility>

#include "app/programming_report.h"
#include "app/restart_check.h"
#ifdef ZAVO_REPORT_PDF
#include "app/gui/report_pdf.h"
#endif
#include "cli/cli_texts.h"
#include "cli/device_commands.h"
#include "cli/device_runner.h"
#include "cli/file_command_support.h"
#include "cli/json_text.h"
#include "cli/port_check.h"
#include "params/field_listing.h"
#include "params/ign_file.h"
#include "params/image_value_check.h"
#include "settings/language.h"
#include "settings/language_texts.h"

namespace zavo::cli {

namespace {

// The programming report as a PDF (the small Qt library zavo-cli links for this alone).
std::string WriteReport(const ProgrammingReportInput& input, const std::string& path) {
#ifdef ZAVO_REPORT_PDF
    return RenderReportPdf(BuildProgrammingReport(input), path);
#else
    (void)input;
    return path + " (this build has no PDF writer)";
#endif
}

// Reading 192 bytes takes three chunks; even with every re-send and a second write a programming
// ends well within this.
constexpr std::chrono::seconds kOperationTimeout{60};

using Outcome = Sequencer::Outcome;

// Connects and waits until a command can start; the exit code when that fails, else -1.
int Prepare(DeviceRunner& runner, const char* name, std::ostream& err) {
    if (!runner.ok()) {
        err << "zavo-cli " << name << ": " << runner.error() << "\n";
        return kExitFailure;
    }
    const int state = runner.WaitForUnit(kDefaultConnectTimeout);
    if (state == kLinkNone) {
        err << "zavo-cli " << name << ": " << runner.NoUnitText(kDefaultConnectTimeout) << "\n";
        return kExitNoUnit;
    }
    if (state != kLinkMatching) {
        err << "zavo-cli " << name << ": " << Tr(CliText::VersionMismatch) << "\n";
        return kExitVersionMismatch;
    }
    if (!runner.WaitReady(kDefaultConnectTimeout)) {
        err << "zavo-cli " << name << ": " << Tr(CliText::UnitDoesNotAnswer) << "\n";
        return kExitLinkFailed;
    }
    return -1;
}

// The input of program and verify as it was read and judged, before the unit was asked anything: what
// is written or compared later is this, not whatever the path holds by then.
struct DeviceInput {
    std::string path;
    std::optional<ParamImage> raw; // IMAGE.bin
    std::string ignText;           // FILE.ign
};

// Reads and checks FILE.ign or IMAGE.bin: a file that cannot be read ends the command; one with values
// outside the page's ranges, or without some of its values, names each of them and is refused unless
// `force` (then the values held within the ranges and the defaults go on). An image's settings outside
// the ranges are named too; they refuse only what would write them (`writes`): verifying compares the
// image byte for byte, whatever it holds.
std::optional<DeviceInput> CheckInput(const std::string& path, bool force, bool writes, const char* name,
                                      std::ostream& err) {
    DeviceInput input{path, std::nullopt, {}};
    if (LooksLikeRawImage(path)) {
        const ImageRead raw = ReadRawImage(path);
        if (!raw.image) {
            err << "zavo-cli " << name << ": " << raw.error << "\n";
            return std::nullopt;
        }
        input.raw = raw.image;
        const std::vector<ImageValueIssue> issues = CheckImageValues(*raw.image);
        for (const ImageValueIssue& issue : issues)
            err << "zavo-cli " << name << ": "
                << Tr(CliText::ImageValueOutside,
                      {path, RawFieldName(issue.field, issue.index), std::to_string(issue.value),
                       std::to_string(issue.range.minimum), std::to_string(issue.range.maximum)})
                << "\n";
        if (issues.empty() || !writes) return input;
        if (force) {
            err << "zavo-cli " << name << ": " << Tr(CliText::ImageForceWrites) << "\n";
            return input;
        }
        err << "zavo-cli " << name << ": " << Tr(CliText::ImageRefused, {path}) << "\n";
        return std::nullopt;
    }
    IgnFileText file = ReadIgnFileText(path);
    ParamImage scratch;
    IgnLoadResult loaded;
    if (file.error)
        loaded.error = file.error;
    else
        loaded = LoadIgnText(file.text, path, scratch);
    if (loaded.error) {
        err << "zavo-cli " << name << ": " << IgnErrorMessage(loaded.error, CliLanguage()) << "\n";
        return std::nullopt;
    }
    if (!loaded.accepted()) {
        err << "zavo-cli " << name << ": " << Tr(CliText::NotParameterFile, {path}) << "\n";
        return std::nullopt;
    }
    input.ignText = std::move(file.text);
    if (loaded.issues.empty()) return input;
    for (const IgnValueIssue& issue : loaded.issues)
        err << "zavo-cli " << name << ": " << path << ": " << IssueText(issue) << "\n";
    if (force) {
        err << "zavo-cli " << name << ": " << Tr(CliText::ForceGoesOn) << "\n";
        return input;
    }
    err << "zavo-cli " << name << ": " << Tr(CliText::FileRefused, {path}) << "\n";
    return std::nullopt;
}

// Puts the checked input into the working image: FILE.ign as File > Open does (values held within the
// page's ranges, over what the image held), IMAGE.bin byte for byte.
void LoadInput(Session& s, const DeviceInput& input) {
    if (input.raw) {
        s.buffers().image = *input.raw;
        s.buffers().vddVrefKnown = false;
        s.buffers().RecomputeSignature();
        return;
    }
    // The text was accepted when it was checked; loading it again gives the same outcome.
    OpenParamText(s.buffers(), input.ignText, input.path);
}

// Whether two output paths name one file (the same path written differently, or links to one file).
bool SameFile(const std::string& a, const std::string& b) {
    if (a.empty() || b.empty()) return false;
    std::error_code ec;
    if (std::filesystem::equivalent(a, b, ec) && !ec) return true;
    const auto ca = std::filesystem::weakly_canonical(a, ec);
    if (ec) return a == b;
    const auto cb = std::filesystem::weakly_canonical(b, ec);
    if (ec) return a == b;
    return ca == cb;
}

// Why a command that ended without the unit's confirmation failed, for the line after the status text.
std::string LinkFailureText(Session& s) {
    CliText step = CliText::StepCommand;
    switch (s.sequencer().state()) {
    case Sequencer::kStateWriting:
        step = CliText::StepWriting;
        break;
    case Sequencer::kStateFlashing:
        step = CliText::StepFlashing;
        break;
    case Sequencer::kStateVerifying:
        step = CliText::StepVerifying;
        break;
    case Sequencer::kStateReading:
        step = CliText::StepReading;
        break;
    case Sequencer::kStateBackupReading:
        step = CliText::StepBackupReading;
        break;
    default:
        break;
    }
    const bool linkLost = s.LinkState() == kLinkNone;
    return Tr(CliText::StoppedAnswering,
              {Tr(step), Tr(linkLost ? CliText::LinkLost : CliText::NoAnswerAfterResends)});
}

bool RunOrReport(DeviceRunner& runner, const std::function<bool()>& start, const char* name,
                 std::ostream& err) {
    if (runner.RunCommand(start, kOperationTimeout)) return true;
    err << "zavo-cli " << name << ": "
        << Tr(runner.interrupted() ? CliText::Interrupted : CliText::CommandNotFinished) << "\n";
    return false;
}

} // namespace

int CommandRead(const GlobalOptions& options, const std::vector<std::string>& args, std::ostream& out,
                std::ostream& err) {
    std::string ignPath, imagePath;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if ((args[i] == "-o" || args[i] == "--output") && i + 1 < args.size()) {
            ignPath = args[++i];
        } else if (args[i] == "--image" && i + 1 < args.size()) {
            imagePath = args[++i];
        } else {
            err << "zavo-cli read: "
                << Tr(CliText::Usage, {"zavo-cli [global options] read [-o FILE.ign] [--image IMAGE.bin]"})
                << "\n";
            return kExitUsage;
        }
    }
    // An output that is no regular file is refused before the unit is asked (and never replaced).
    for (const std::string& output : {ignPath, imagePath}) {
        std::error_code ec;
        const auto status = std::filesystem::status(output, ec);
        if (!output.empty() && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
            err << "zavo-cli read: " << Tr(CliText::NotRegularFileLeft, {output}) << "\n";
            return kExitFailure;
        }
    }
    if (!ignPath.empty() && SameFile(ignPath, imagePath)) {
        // Two different files cannot both be written to one name: the second would replace the first.
        err << "zavo-cli read: " << Tr(CliText::SameOutputFile, {ignPath}) << "\n";
        return kExitUsage;
    }
    if (const int code = CheckPortChoice(options, "read", err); code >= 0) return code;
    DeviceRunner runner(options, err);
    if (const int code = Prepare(runner, "read", err); code >= 0) return code;
    Session& s = runner.session();
    if (!RunOrReport(
            runner, [&] { return s.Read(); }, "read", err))
        return kExitLinkFailed;
    switch (s.sequencer().outcome()) {
    case Outcome::ReadOk:
        break;
    case Outcome::ReadLocked:
        err << "zavo-cli read: " << Tr(CliText::ReadLocked) << "\n";
        return kExitLocked;
    default:
        err << "zavo-cli read: " << LinkFailureText(s) << "\n";
        return kExitLinkFailed;
    }
    if (!ignPath.empty()) {
        const IgnFileError e =
            SaveParamFile(s.buffers(), ignPath,
                          BuildIgnVersions(s.FirmwareText(MessageText("TextVersionError", 0).value_or(""))));
        if (e) {
            err << "zavo-cli read: " << IgnErrorMessage(e, CliLanguage()) << "\n";
            return kExitFailure;
        }
        out << Tr(CliText::WroteFile, {ignPath}) << "\n";
    }
    if (!imagePath.empty()) {
        if (const std::string e = WriteRawImage(imagePath, s.buffers().image); !e.empty()) {
            err << "zavo-cli read: " << e << "\n";
            return kExitFailure;
        }
        out << Tr(CliText::WroteFile, {imagePath}) << "\n";
    }
    return kExitOk;
}

namespace {

// One line per field in which the unit's read-back differs from what it should hold ("NAME: file X,
// unit Y", with `expected` naming the first side); a difference that no field shows (a reserved byte,
// a check word) is named by its offset.
enum class Expected { File, Written };

void PrintDifferenceLines(const ParamBuffers& b, Expected expected, bool raw, std::ostream& out) {
    const CliText line = expected == Expected::File ? CliText::DifferenceFile : CliText::DifferenceWritten;
    const std::vector<FieldDifference> differences = FieldDifferences(b.snapshot, b.transfer, CliLanguage());
    for (const FieldDifference& d : differences) {
        if (raw)
            out << "  "
                << Tr(line, {d.left.rawName, std::to_string(d.left.stored), std::to_string(d.right.stored)})
                << "\n";
        else
            out << "  " << Tr(line, {d.left.name, d.left.value, d.right.value}) << "\n";
    }
    if (!differences.empty()) return;
    if (const auto byte = b.FirstDifference())
        out << "  "
            << Tr(expected == Expected::File ? CliText::DifferenceByteFile : CliText::DifferenceByteWritten,
                  {std::to_string(*byte), std::to_string(b.snapshot.Byte(*byte)),
                   std::to_string(b.transfer.Byte(*byte))})
            << "\n";
}

// The fields in which the unit's read-back differs from what it should hold, one per line (text) or as
// one JSON object, on the result stream.
void PrintVerifyResult(const ParamBuffers& b, const std::string& file, bool match, bool json, bool raw,
                       std::ostream& out) {
    // JSON names and values are the same in every language.
    const std::vector<FieldDifference> differences =
        match ? std::vector<FieldDifference>{}
              : FieldDifferences(b.snapshot, b.transfer, json ? kLanguageEnglish : CliLanguage());
    // A difference in bytes that no field shows (reserved bytes, check words) is still named.
    std::size_t firstByte = kImageSize; // none
    if (!match && differences.empty()) firstByte = b.FirstDifference().value_or(kImageSize);
    const bool byteOnly = firstByte < kImageSize;
    if (json) {
        out << "{\"file\":" << JsonString(file) << ",\"match\":" << (match ? "true" : "false")
            << ",\"differences\":[";
        for (std::size_t i = 0; i < differences.size(); ++i) {
            const FieldDifference& d = differences[i];
            out << (i ? "," : "") << "{\"field\":" << JsonString(d.left.rawName)
                << ",\"name\":" << JsonString(d.left.name) << ",\"file\":" << JsonString(d.left.value)
                << ",\"unit\":" << JsonString(d.right.value) << ",\"file_stored\":" << d.left.stored
                << ",\"unit_stored\":" << d.right.stored << "}";
        }
        out << "]";
        if (byteOnly) out << ",\"first_differing_byte\":" << firstByte;
        out << "}\n";
        return;
    }
    if (match) {
        out << Tr(CliText::UnitHoldsSame, {file}) << "\n";
        return;
    }
    out << Tr(CliText::UnitHoldsOther, {file}) << "\n";
    PrintDifferenceLines(b, Expected::File, raw, out);
}

} // namespace

int CommandVerify(const GlobalOptions& options, const std::vector<std::string>& argsIn, std::ostream& out,
                  std::ostream& err) {
    std::vector<std::string> args;
    bool force = false, json = false, raw = false;
    for (const auto& a : argsIn) {
        if (a == "--force")
            force = true;
        else if (a == "--json")
            json = true;
        else if (a == "--raw")
            raw = true;
        else
            args.push_back(a);
    }
    if (args.size() != 1 || args[0].empty() || args[0][0] == '-') {
        err << "zavo-cli verify: "
            << Tr(CliText::Usage,
                  {"zavo-cli [global options] verify FILE.ign|IMAGE.bin [--force] [--json] [--raw]"})
            << "\n";
        return kExitUsage;
    }
    // The file is read before any port is opened: a file that cannot be used ends the command at once.
    const std::optional<DeviceInput> input = CheckInput(args[0], force, false, "verify", err);
    if (!input) return kExitFailure;
    if (const int code = CheckPortChoice(options, "verify", err); code >= 0) return code;
    DeviceRunner runner(options, err);
    if (const int code = Prepare(runner, "verify", err); code >= 0) return code;
    Session& s = runner.session();
    // A file holds the settings, not every byte of the memory (reserved bytes, block B): those are
    // taken from the unit first, so that only what the file says is compared.
    if (!RunOrReport(
            runner, [&] { return s.Read(); }, "verify", err))
        return kExitLinkFailed;
    if (s.sequencer().outcome() != Outcome::ReadOk && s.sequencer().outcome() != Outcome::ReadLocked) {
        err << "zavo-cli verify: " << LinkFailureText(s) << "\n";
        return kExitLinkFailed;
    }
    if (!runner.WaitReady(kDefaultConnectTimeout)) return kExitLinkFailed;
    LoadInput(s, *input);
    if (!RunOrReport(
            runner, [&] { return s.Verify(); }, "verify", err))
        return kExitLinkFailed;
    switch (s.sequencer().outcome()) {
    case Outcome::VerifyOk:
        PrintVerifyResult(s.buffers(), args[0], true, json, raw, out);
        return kExitOk;
    case Outcome::VerifyMismatch:
        PrintVerifyResult(s.buffers(), args[0], false, json, raw, out);
        err << "zavo-cli verify: " << Tr(CliText::UnitHoldsOtherThan, {args[0]}) << "\n";
        return kExitMismatch;
    default:
        err << "zavo-cli verify: " << LinkFailureText(s) << "\n";
        return kExitLinkFailed;
    }
}

int CommandProgram(const GlobalOptions& options, const std::vector<std::string>& args, std::ostream& out,
                   std::ostream& err) {
    std::string input;
    bool readFirst = false;
    bool force = false;
    bool goOnWithoutBackup = false;
    bool usage = false;
    std::string reportPath;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--report" && i + 1 < args.size() && !args[i + 1].empty())
            reportPath = args[++i];
        else if (a == "--read-first")
            readFirst = true;
        else if (a == "--go-on-without-backup")
            goOnWithoutBackup = true;
        else if (a == "--force")
            force = true;
        else if (input.empty() && !a.empty() && a[0] != '-')
            input = a;
        else
            usage = true;
    }
    if (usage || input.empty()) {
        err << "zavo-cli program: "
            << Tr(CliText::Usage,
                  {"zavo-cli [global options] program FILE.ign|IMAGE.bin [--read-first] [--force] "
                   "[--go-on-without-backup] [--report OUT.pdf]"})
            << "\n";
        return kExitUsage;
    }
    const std::optional<DeviceInput> checked = CheckInput(input, force, true, "program", err);
    if (!checked) return kExitFailure;
    if (!reportPath.empty()) {
#ifndef ZAVO_REPORT_PDF
        err << "zavo-cli program: " << Tr(CliText::ReportNoPdfWriter) << "\n";
        return kExitUsage;
#endif
        // An output that is no regular file is refused before the unit is asked (and never replaced).
        std::error_code ec;
        const auto status = std::filesystem::status(reportPath, ec);
        if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
            err << "zavo-cli program: " << Tr(CliText::NotRegularFileLeft, {reportPath}) << "\n";
            return kExitFailure;
        }
    }
    if (const int code = CheckPortChoice(options, "program", err); code >= 0) return code;
    DeviceRunner runner(options, err);
    if (const int code = Prepare(runner, "program", err); code >= 0) return code;
    Session& s = runner.session();
    s.sequencer().SetGoOnWithoutBackup(goOnWithoutBackup);
    ParamBuffers& b = s.buffers();
    if (readFirst) {
        // The unit's own calibration words are learnt first and survive loading the file, so the unit
        // receives them back instead of "unknown".
        if (!RunOrReport(
                runner, [&] { return s.Read(); }, "program", err))
            return kExitLinkFailed;
        if (s.sequencer().outcome() == Outcome::ReadLocked) {
            // The read exists to keep what the file does not hold; a locked unit hides it, so writing
            // now would overwrite exactly that.
            err << "zavo-cli program: " << Tr(CliText::ProgramReadLocked) << "\n";
            return kExitLocked;
        }
        if (s.sequencer().outcome() != Outcome::ReadOk) {
            err << "zavo-cli program: " << Tr(CliText::ProgramFirstReadFailed, {LinkFailureText(s)}) << "\n";
            return kExitLinkFailed;
        }
        if (!runner.WaitReady(kDefaultConnectTimeout)) return kExitLinkFailed;
    }
    const uint16_t vdd = b.vddCopy, vref = b.vrefCopy;
    const bool known = b.vddVrefKnown;
    LoadInput(s, *checked);
    if (known) {
        b.vddVrefKnown = true;
        b.image.SetWord(kVddOffset, vdd);
        b.image.SetWord(kVrefOffset, vref);
    }
    if (!RunOrReport(
            runner, [&] { return s.Program(); }, "program", err))
        return kExitLinkFailed;
    const auto& backup = s.sequencer().lastBackup();
    if (backup && !backup->path.empty()) out << "backup: " << backup->path.string() << "\n";
    if (!reportPath.empty()) {
        if (const auto report = LastProgrammingReport(s, CliLanguage())) {
            const std::string error = WriteReport(*report, reportPath);
            if (!error.empty()) {
                err << "zavo-cli program: " << Tr(CliText::ReportNotWritten, {error}) << "\n";
                return kExitFailure;
            }
            out << "report: " << reportPath << "\n";
        }
    }
    switch (s.sequencer().outcome()) {
    case Outcome::ProgramVerified:
        return kExitOk;
    case Outcome::BackupFailed:
        err << "zavo-cli program: "
            << Tr(CliText::BackupFailed, {StatusDisplayText(s.sequencer().backupError(), CliLanguage())})
            << "\n";
        return kExitFailure;
    case Outcome::ProgramMismatch:
        err << "zavo-cli program: " << Tr(CliText::ProgramMismatch) << "\n";
        PrintDifferenceLines(s.buffers(), Expected::Written, false, err);
        return kExitMismatch;
    default:
        err << "zavo-cli program: " << Tr(CliText::ProgramNotConfirmed, {LinkFailureText(s)}) << "\n";
        return kExitLinkFailed;
    }
}

int CommandReset(const GlobalOptions& options, const std::vector<std::string>& args, std::ostream&,
                 std::ostream& err) {
    if (!args.empty()) {
        err << "zavo-cli reset: " << Tr(CliText::Usage, {"zavo-cli [global options] reset"}) << "\n";
        return kExitUsage;
    }
    if (const int code = CheckPortChoice(options, "reset", err); code >= 0) return code;
    DeviceRunner runner(options, err);
    if (!runner.ok()) return kExitFailure;
    if (runner.WaitForUnit(kDefaultConnectTimeout) == kLinkNone) {
        err << "zavo-cli reset: " << runner.NoUnitText(kDefaultConnectTimeout) << "\n";
        return kExitNoUnit;
    }
    if (!runner.WaitReady(kDefaultConnectTimeout)) return kExitLinkFailed;
    Session& s = runner.session();
    // The restart is never answered: sending it proves nothing. Done is when the unit answers an
    // identify again.
    std::optional<RestartCheck> check = StartReset(s);
    if (!check) {
        err << "zavo-cli reset: " << Tr(CliText::RestartNotTaken) << "\n";
        return kExitLinkFailed;
    }
    runner.RunUntil(
        [&] {
            check->Tick();
            return check->Done();
        },
        kOperationTimeout);
    if (check->state() == RestartCheck::State::Back) {
        runner.TickOnce(); // the new connection is shown before the command ends
        return kExitOk;
    }
    if (runner.interrupted()) {
        err << "zavo-cli reset: " << Tr(CliText::Interrupted) << "\n";
        return kExitLinkFailed;
    }
    err << "zavo-cli reset: "
        << Tr(CliText::RestartNoComeback, {std::to_string(kRestartComebackTicks * kCliTick.count() / 1000)})
        << "\n";
    return kExitLinkFailed;
}

} // namespace zavo::cli
