/*
 * Builds the printable programming report from the image just programmed. It holds identity rows,
 * the verification result, check words and signature, field-by-field changes against the backup,
 * every listed field, and three curves read straight from image bytes. LastProgrammingReport
 * gathers the input from a session once a programming has finished, and BuildProgrammingReport
 * turns that input into localised content. Every label comes from a three-language table chosen by
 * the language index.
 */
#include "app/programming_report.h"

#include <cstdio>

#include "app/session.h"
#include "params/check_words.h"
#include "params/field_listing.h"
#include "settings/language_texts.h"

namespace zavo {

namespace {

using T = LocalisedText;
constexpr T kTitle{"Programming report", "Programmierbericht", "Protokol o programování"};
constexpr T kUnit{"Unit", "Einheit", "Jednotka"};
constexpr T kHardware{"Hardware version", "Hardware-Version", "Verze hardwaru"};
constexpr T kParamSet{"Parameter-set version", "Parametersatz-Version", "Verze sady parametrů"};
constexpr T kFirmware{"Firmware", "Firmware", "Firmware"};
constexpr T kDate{"Date and time", "Datum und Uhrzeit", "Datum a čas"};
constexpr T kBackup{"Backup before programming", "Sicherung vor der Programmierung",
                    "Záloha před programováním"};
constexpr T kVerification{"Verification", "Vergleich", "Verifikace"};
constexpr T kVerifyError{"Verify error", "Vergleichsfehler", "Chyba verifikace"};
constexpr T kSignature{"Settings signature", "Einstellungssignatur", "Podpis nastavení"};
constexpr T kChanges{"Changes against the backup", "Änderungen gegenüber der Sicherung",
                     "Změny proti záloze"};
constexpr T kNoChanges{"none", "keine", "žádné"};
constexpr T kNoBackup{"no backup was kept", "keine Sicherung vorhanden", "záloha nebyla uložena"};
constexpr T kBefore{"Before", "Vorher", "Předtím"};
constexpr T kAfter{"After", "Nachher", "Potom"};
constexpr T kFields{"Parameters", "Parameter", "Parametry"};
constexpr T kOutput1{"Output 1", "Ausgang 1", "Výstup 1"};
constexpr T kOutput2{"Output 2", "Ausgang 2", "Výstup 2"};
constexpr T kCorrection{"Lambda correction", "Lambda-Korrektur", "Korekce lambda"};
constexpr T kInputVoltage{"input V", "Eingang V", "vstup V"};

// Byte offsets into the parameter image. Each output has six points, with its axis words from 20
// and its voltage words from 44, twelve bytes further on per output.
constexpr std::size_t kOutModeOffset = 18;
constexpr std::size_t kOutAxisOffset = 20;
constexpr std::size_t kOutVoltOffset = 44;
constexpr std::size_t kCorUOffset = 72;
constexpr std::size_t kCorCorOffset = 84;
constexpr int kPoints = 6;

std::string Text(const T& text, int language) {
    return std::string(text.For(language));
}

std::string Hex4(uint16_t value) {
    char text[8];
    // "0x", four hex digits and the terminator fit the eight-byte buffer; the value 0x1A2B prints
    // as "0x1A2B".
    std::snprintf(text, sizeof text, "0x%04X", static_cast<unsigned>(value));
    return text;
}

ReportCurve OutputCurve(const ParamImage& image, int output, const T& title, int language) {
    ReportCurve curve;
    curve.title = Text(title, language);
    // A mode byte of 1 selects AFR, with axis words in tenths, so 147 reads 14.7. Any other value
    // reads the axis as lambda in thousandths, so 1000 reads 1.0.
    const bool afr = image.Byte(kOutModeOffset + static_cast<std::size_t>(output)) == 1;
    curve.xUnit = afr ? "AFR" : "λ";
    curve.yUnit = "V";
    for (int j = 0; j < kPoints; ++j) {
        // For output 1, point 2: at = 12 + 4 = 16, so the axis word is at offset 36 and the
        // voltage word, in millivolts, at offset 60.
        const std::size_t at = static_cast<std::size_t>(12 * output + 2 * j);
        const double x = image.Word(kOutAxisOffset + at) / (afr ? 10.0 : 1000.0);
        curve.points.emplace_back(x, image.Word(kOutVoltOffset + at) / 1000.0);
    }
    return curve;
}

} // namespace

ProgrammingReportContent BuildProgrammingReport(const ProgrammingReportInput& in) {
    const int lang = in.language;
    ProgrammingReportContent r;
    r.title = Text(kTitle, lang);
    r.identity = {
        {Text(kUnit, lang), in.unit.name, {}},
        {Text(kHardware, lang), std::to_string(in.unit.hardware), {}},
        {Text(kParamSet, lang), std::to_string(in.unit.version), {}},
        {Text(kFirmware, lang), in.unit.firmware, {}},
        {Text(kDate, lang),
         [&] {
             std::tm tm{};
             ::localtime_r(&in.time, &tm);
             char text[40];
             std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &tm);
             return std::string(text);
         }(),
         {}},
        {Text(kBackup, lang), in.backup ? in.backupPath : Text(kNoBackup, lang), {}},
    };
    r.verificationHeading = Text(kVerification, lang);
    r.verified = in.verified;
    r.verification = in.verified ? "OK" : Text(kVerifyError, lang);
    r.checkWords = {
        {"CheckA", Hex4(in.programmed.Word(kCheckAOffset)), {}},
        {"CheckB", Hex4(in.programmed.Word(kCheckBOffset)), {}},
        {Text(kSignature, lang), Hex4(SettingsSignature(in.programmed)), {}},
    };
    r.changesHeading = Text(kChanges, lang);
    r.beforeHeading = Text(kBefore, lang);
    r.afterHeading = Text(kAfter, lang);
    if (in.backup) {
        r.changesNone = Text(kNoChanges, lang);
        for (const FieldDifference& d : FieldDifferences(*in.backup, in.programmed, lang))
            r.changes.push_back({d.left.name, d.right.value, d.left.value});
    } else {
        // Without a backup, the empty-changes text says so, so an empty list is not read as "no
        // changes".
        r.changesNone = Text(kNoBackup, lang);
    }
    r.fieldsHeading = Text(kFields, lang);
    for (const ListedField& f : ListFields(in.programmed, lang)) r.fields.push_back({f.name, f.value, {}});
    r.curves.push_back(OutputCurve(in.programmed, 0, kOutput1, lang));
    r.curves.push_back(OutputCurve(in.programmed, 1, kOutput2, lang));
    ReportCurve correction;
    correction.title = Text(kCorrection, lang);
    correction.xUnit = Text(kInputVoltage, lang);
    correction.yUnit = "%";
    // Six correction points: input-voltage words from offset 72, in millivolts, paired with
    // correction bytes from offset 84, taken as percent.
    for (int j = 0; j < kPoints; ++j)
        correction.points.emplace_back(in.programmed.Word(kCorUOffset + 2 * static_cast<std::size_t>(j)) /
                                           1000.0,
                                       in.programmed.Byte(kCorCorOffset + static_cast<std::size_t>(j)));
    r.curves.push_back(std::move(correction));
    return r;
}

std::optional<ProgrammingReportInput> LastProgrammingReport(Session& session, int language) {
    const Sequencer& sequencer = session.sequencer();
    const Sequencer::Outcome outcome = sequencer.outcome();
    // Only a finished programming, whether verified or mismatched, yields a report.
    if (outcome != Sequencer::Outcome::ProgramVerified && outcome != Sequencer::Outcome::ProgramMismatch)
        return std::nullopt;
    ProgrammingReportInput in;
    const Discovery::Identity id = session.discovery().UnitIdentity();
    in.unit = UnitIdentityText{id.name, id.word2, id.word3,
                               session.FirmwareText(MessageText("TextVersionError", language).value_or(""))};
    // The time is taken when the input is gathered; it is not read from the sequencer.
    in.time = std::time(nullptr);
    in.verified = outcome == Sequencer::Outcome::ProgramVerified;
    // Verified: the image as the unit confirmed it (its own words taken over, check words fresh);
    // otherwise what was written.
    in.programmed = in.verified ? session.buffers().image : session.buffers().snapshot;
    // The backup memory and path are copied only when the sequencer kept a backup; otherwise
    // in.backup stays unset and the report says no backup was kept.
    if (const auto& backup = sequencer.lastBackup()) {
        in.backup = backup->memory;
        in.backupPath = backup->path.string();
    }
    in.language = language;
    return in;
}

} // namespace zavo
