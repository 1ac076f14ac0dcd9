// zavo-cli show FILE.ign|IMAGE.bin [--raw]: every field of the parameter set as a user reads it, or with
// the internal names and stored numbers (--raw).
#include <cstdio>
#include <ostream>

#include "cli/cli_texts.h"
#include "cli/file_command_support.h"
#include "cli/file_commands.h"
#include "params/check_words.h"
#include "params/field_listing.h"
#include "params/ign_file.h"
#include "params/shown_value.h"

namespace zavo::cli {

namespace {

constexpr int kNameColumn = 18;

std::string Hex4(uint16_t value) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%04X", static_cast<unsigned>(value));
    return text;
}

std::string ElementName(const ParamField& f, int index) {
    std::string name(f.name);
    if (f.count > 1) name += "[" + std::to_string(index) + "]";
    return name;
}

void Line(std::ostream& out, const std::string& name, const std::string& value) {
    std::string padded = name;
    if (padded.size() < kNameColumn) padded.append(kNameColumn - padded.size(), ' ');
    out << padded << value << "\n";
}

// The shown value with its unit and, for an enumeration, its item text.
std::string ValueText(const ParamImage& image, const ParamField& f, int index) {
    std::string text = ShownValueText(image, f, index);
    const std::string unit = ShownUnit(image, f);
    if (!unit.empty()) text += " " + unit;
    const uint16_t stored = FieldValue(image, f.id, index);
    if (!f.items.empty()) {
        text += stored < f.items.size() ? " (" + std::string(f.items[stored]) + ")" : " (unknown)";
    } else if (f.shown == ShownScale::Times10 && stored == 0) {
        text += " (OFF)";
    }
    return text;
}

// The raw listing names the internal fields and stored numbers for scripts and support: it stays the
// same in every language.
void ShowRaw(std::ostream& out, const ParamImage& image, bool fromFile) {
    for (const ParamField& f : ParamFields()) {
        if (fromFile && (f.defaultRule != DefaultRule::Values)) {
            // Vdd, Vref and the check words are not in a parameter file.
            Line(out, std::string(f.name),
                 f.defaultRule == DefaultRule::Kept ? "? (known only after a read from the unit)"
                                                    : "- (not in a parameter file)");
            continue;
        }
        if (f.defaultRule == DefaultRule::Computed) {
            const uint16_t stored = FieldValue(image, f.id);
            const uint16_t computed = f.id == FieldId::CheckA ? CheckA(image) : CheckB(image);
            Line(out, std::string(f.name),
                 Hex4(stored) + (stored == computed ? " (matches)" : " (computed " + Hex4(computed) + ")"));
            continue;
        }
        for (int j = 0; j < f.count; ++j) Line(out, ElementName(f, j), ValueText(image, f, j));
    }
    Line(out, "SettingsSignature", Hex4(SettingsSignature(image)));
}

// Names and values as the page shows them; the two halves of a table point on one line
// ("Output 1 curve point 4: 14.8 AFR → 3.012 V").
void ShowReadable(std::ostream& out, const ParamImage& image, bool fromFile) {
    const std::vector<ListedField> list = ListFields(image, CliLanguage());
    for (std::size_t i = 0; i < list.size(); ++i) {
        const ListedField& f = list[i];
        if (!f.point.empty() && i + 1 < list.size() && list[i + 1].point == f.point) {
            out << f.point << ": " << f.value << " → " << list[i + 1].value << "\n";
            ++i;
            continue;
        }
        if (fromFile && Field(f.field).defaultRule == DefaultRule::Kept) {
            // Vdd and Vref are not in a parameter file.
            out << f.name << ": " << Tr(CliText::ShowKnownAfterRead) << "\n";
            continue;
        }
        out << f.name << ": " << f.value << "\n";
    }
    out << Tr(CliText::ShowSettingsSignature, {Hex4(SettingsSignature(image))}) << "\n";
}

void ShowImage(std::ostream& out, const ParamImage& image, bool fromFile, bool raw) {
    if (raw)
        ShowRaw(out, image, fromFile);
    else
        ShowReadable(out, image, fromFile);
}

} // namespace

int CommandShow(const std::vector<std::string>& argsIn, std::ostream& out, std::ostream& err) {
    std::vector<std::string> args;
    bool raw = false;
    for (const std::string& a : argsIn) {
        if (a == "--raw")
            raw = true;
        else
            args.push_back(a);
    }
    const FileArgs a = ParseFileArgs(args);
    if (!a.error.empty() || a.inputs.size() != 1 || !a.output.empty()) {
        err << "zavo-cli show: "
            << (a.error.empty() ? Tr(CliText::Usage, {"zavo-cli show FILE.ign|IMAGE.bin [--raw]"}) : a.error)
            << "\n";
        return kExitUsage;
    }
    const std::string& path = a.inputs[0];
    if (LooksLikeRawImage(path)) {
        const ImageRead read = ReadRawImage(path);
        if (!read.image) {
            err << "zavo-cli show: " << read.error << "\n";
            return kExitFailure;
        }
        out << Tr(CliText::ShowParameterImage, {path, std::to_string(kImageSize)}) << "\n";
        ShowImage(out, *read.image, false, raw);
        return kExitOk;
    }
    ParamImage image;
    const IgnLoadResult loaded = LoadIgnFile(path, image);
    if (loaded.error) {
        err << "zavo-cli show: " << IgnErrorMessage(loaded.error, CliLanguage()) << "\n";
        return kExitFailure;
    }
    if (!loaded.accepted()) {
        err << "zavo-cli show: " << Tr(CliText::NotParameterFile, {path}) << "\n";
        return kExitFailure;
    }
    for (const IgnValueIssue& issue : loaded.issues)
        err << "zavo-cli show: " << Tr(CliText::Warning, {IssueText(issue)}) << "\n";
    out << Tr(CliText::ShowParameterFile, {path, std::to_string(loaded.outcome.version)}) << "\n";
    ShowImage(out, image, true, raw);
    return kExitOk;
}

} // namespace zavo::cli
