// zavo-cli diff A B: the fields in which two parameter sets differ, each in the user's units. A and B
// are parameter files, raw 192-byte images or "unit" (the connected unit's memory, read now).
#include <ostream>

#include "cli/cli_texts.h"
#include "cli/device_commands.h"
#include "cli/device_runner.h"
#include "cli/file_command_support.h"
#include "cli/json_text.h"
#include "cli/port_check.h"
#include "params/field_listing.h"
#include "params/ign_file.h"
#include "settings/language.h"

namespace zavo::cli {

namespace {

// An operand equal to this word is read from the connected unit instead of being loaded, so a file
// with this bare name has to be given with a path such as ./unit.
constexpr const char* kUnitOperand = "unit";
// Bounds only the Read command run in ReadUnit; finding the unit and waiting for it to be ready
// use kDefaultConnectTimeout instead.
constexpr std::chrono::seconds kReadTimeout{60};

// One side of the comparison: the name printed for it (the path, or "unit") and the image compared
// byte by byte or field by field.
struct Operand {
    std::string name;
    ParamImage image;
    bool file = false; // a parameter file: holds no calibration words (Vdd, Vref)
};

// Loads a file operand; false (said on `err`) when it cannot be used.
bool LoadFileOperand(const std::string& path, Operand& operand, std::ostream& err) {
    operand.name = path;
    // A raw image is taken as read and leaves `file` false, so, like the unit, it counts as
    // holding every byte, calibration words included.
    if (LooksLikeRawImage(path)) {
        const ImageRead raw = ReadRawImage(path);
        if (!raw.image) {
            err << "zavo-cli diff: " << raw.error << "\n";
            return false;
        }
        operand.image = *raw.image;
        return true;
    }
    const IgnLoadResult loaded = LoadIgnFile(path, operand.image);
    if (loaded.error) {
        err << "zavo-cli diff: " << IgnErrorMessage(loaded.error, CliLanguage()) << "\n";
        return false;
    }
    // A file that loads without error can still be refused when it is not accepted as a parameter
    // file.
    if (!loaded.accepted()) {
        err << "zavo-cli diff: " << Tr(CliText::NotParameterFile, {path}) << "\n";
        return false;
    }
    // Value issues only warn and the file is still used; the path is named because either operand
    // may have raised them.
    for (const IgnValueIssue& issue : loaded.issues)
        err << "zavo-cli diff: " << Tr(CliText::Warning, {path + ": " + IssueText(issue)}) << "\n";
    operand.file = true;
    return true;
}

// Reads the unit's memory; the exit code when that fails, else -1.
int ReadUnit(const GlobalOptions& options, ParamImage& image, std::ostream& err) {
    // A port choice that fails its check ends the command with that check's exit code before any
    // port is opened.
    if (const int code = CheckPortChoice(options, "diff", err); code >= 0) return code;
    DeviceRunner runner(options, err);
    if (!runner.ok()) {
        err << "zavo-cli diff: " << runner.error() << "\n";
        return kExitFailure;
    }
    // No link gives kExitNoUnit; any state other than kLinkMatching is treated as a version
    // mismatch.
    const int state = runner.WaitForUnit(kDefaultConnectTimeout);
    if (state == kLinkNone) {
        err << "zavo-cli diff: " << runner.NoUnitText(kDefaultConnectTimeout) << "\n";
        return kExitNoUnit;
    }
    if (state != kLinkMatching) {
        err << "zavo-cli diff: " << Tr(CliText::VersionMismatch) << "\n";
        return kExitVersionMismatch;
    }
    Session& s = runner.session();
    // The short-circuit runs Read only once the unit is ready; a failure of either step is
    // reported as the same link failure.
    if (!runner.WaitReady(kDefaultConnectTimeout) ||
        !runner.RunCommand([&] { return s.Read(); }, kReadTimeout)) {
        err << "zavo-cli diff: " << Tr(CliText::DiffUnitNotRead) << "\n";
        return kExitLinkFailed;
    }
    // A Read that ran can still end without an image: only ReadOk copies the buffer, and a locked
    // unit gets its own exit code.
    switch (s.sequencer().outcome()) {
    case Sequencer::Outcome::ReadOk:
        image = s.buffers().image;
        // -1 stands for success because every exit code returned is 0 or more, which is what the
        // caller tests for.
        return -1;
    case Sequencer::Outcome::ReadLocked:
        err << "zavo-cli diff: " << Tr(CliText::ReadLocked) << "\n";
        return kExitLocked;
    default:
        err << "zavo-cli diff: " << Tr(CliText::DiffUnitStopped) << "\n";
        return kExitLinkFailed;
    }
}

// Fields that are dropped from the comparison whenever either side is a parameter file, which
// holds no value for them.
bool NotInAFile(FieldId field) {
    return field == FieldId::Vdd || field == FieldId::Vref;
}

} // namespace

// Flags may appear anywhere among the arguments; kExitOk when the two sides match, kExitMismatch
// when they differ, another exit code when an operand cannot be had.
int CommandDiff(const GlobalOptions& options, const std::vector<std::string>& argsIn, std::ostream& out,
                std::ostream& err) {
    std::vector<std::string> args;
    bool json = false, raw = false;
    for (const auto& a : argsIn) {
        if (a == "--json")
            json = true;
        else if (a == "--raw")
            raw = true;
        else
            args.push_back(a);
    }
    // For example "diff unit unit" and "diff a.ign -x" are both usage errors, so at most one
    // operand ever reads the unit.
    if (args.size() != 2 || args[0].empty() || args[1].empty() || args[0][0] == '-' || args[1][0] == '-' ||
        (args[0] == kUnitOperand && args[1] == kUnitOperand)) {
        err << "zavo-cli diff: "
            << Tr(CliText::Usage, {"zavo-cli [global options] diff A B [--json] [--raw]"}) << "\n"
            << Tr(CliText::DiffUsageOperands) << "\n";
        return kExitUsage;
    }
    Operand operands[2];
    // Files first: a file that cannot be used ends the command before the unit is asked.
    for (int i = 0; i < 2; ++i)
        if (args[i] != kUnitOperand && !LoadFileOperand(args[i], operands[i], err)) return kExitFailure;
    // Runs after every file has loaded, and at most once, because the usage check refuses two unit
    // operands.
    for (int i = 0; i < 2; ++i) {
        if (args[i] != kUnitOperand) continue;
        operands[i].name = kUnitOperand;
        if (const int code = ReadUnit(options, operands[i].image, err); code >= 0) return code;
    }
    const bool withFile = operands[0].file || operands[1].file;
    // JSON names and values are the same in every language; the listing is in the user's.
    std::vector<FieldDifference> differences;
    // Differences are computed with the left side's field names and units; `left.field` and
    // `right.field` are taken to name the same field.
    for (FieldDifference& d :
         FieldDifferences(operands[0].image, operands[1].image, json ? kLanguageEnglish : CliLanguage()))
        if (!(withFile && NotInAFile(d.left.field))) differences.push_back(std::move(d));
    // Bytes that no field shows (reserved bytes, block B, check words) are named when both sides hold
    // every byte.
    std::optional<std::size_t> byteOnly;
    // Reached only when no field differs; the scan stops at the first differing byte, e.g. images
    // equal in every field but differing at byte 40 give byteOnly = 40.
    if (differences.empty() && !withFile) {
        for (std::size_t b = 0; b < kImageSize && !byteOnly; ++b)
            if (operands[0].image.Byte(b) != operands[1].image.Byte(b)) byteOnly = b;
    }
    const bool same = differences.empty() && !byteOnly;

    // The JSON carries both the values in user units and the stored numbers, so --raw has no
    // effect here; the exit code matches the text output.
    if (json) {
        out << "{\"a\":" << JsonString(operands[0].name) << ",\"b\":" << JsonString(operands[1].name)
            << ",\"same\":" << (same ? "true" : "false") << ",\"differences\":[";
        for (std::size_t i = 0; i < differences.size(); ++i) {
            const FieldDifference& d = differences[i];
            // A comma goes before every entry except the first.
            out << (i ? "," : "") << "{\"field\":" << JsonString(d.left.rawName)
                << ",\"name\":" << JsonString(d.left.name) << ",\"a\":" << JsonString(d.left.value)
                << ",\"b\":" << JsonString(d.right.value) << ",\"a_stored\":" << d.left.stored
                << ",\"b_stored\":" << d.right.stored << "}";
        }
        out << "]";
        if (byteOnly) out << ",\"first_differing_byte\":" << *byteOnly;
        out << "}\n";
        return same ? kExitOk : kExitMismatch;
    }
    if (same) {
        out << Tr(CliText::DiffSame, {operands[0].name, operands[1].name}) << "\n";
        return kExitOk;
    }
    out << "a: " << operands[0].name << "\nb: " << operands[1].name << "\n";
    for (const FieldDifference& d : differences) {
        // --raw prints field raw names and stored numbers; otherwise each field's name and value
        // in the user's units.
        if (raw)
            out << "  " << d.left.rawName << ": " << d.left.stored << " -> " << d.right.stored << "\n";
        else
            out << "  " << d.left.name << ": " << d.left.value << " -> " << d.right.value << "\n";
    }
    // Since byteOnly is set only when no field differs, this line is the only one printed under
    // the a/b header.
    if (byteOnly)
        out << "  "
            << Tr(CliText::DiffByteNoField,
                  {std::to_string(*byteOnly), std::to_string(operands[0].image.Byte(*byteOnly)),
                   std::to_string(operands[1].image.Byte(*byteOnly))})
            << "\n";
    return kExitMismatch;
}

} // namespace zavo::cli
