#pragma once
// The programming report: what a workshop hands over after programming a unit. The core makes its
// whole content (texts in the window's language, every field with value and unit, the two output
// curves and the correction curve as points, the verification result with the check words, the
// changes against the backup); a thin renderer (app/gui/report_pdf.h) lays it out as a PDF.
#include <ctime>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/unit_backup.h"
#include "params/param_image.h"

namespace zavo {

struct ReportCurve {
    std::string title;
    std::string xUnit, yUnit;
    std::vector<std::pair<double, double>> points; // in the shown units
};

struct ReportRow {
    std::string name;
    std::string value;
    std::string other; // a change: the value before (the backup's); empty otherwise
};

struct ProgrammingReportContent {
    std::string title;               // "Programming report"
    std::vector<ReportRow> identity; // unit, hardware, parameter set, firmware, date and time, backup
    std::string verificationHeading; // "Verification"
    std::string verification;        // "OK" or "Verify error"
    bool verified = false;
    std::vector<ReportRow> checkWords;       // CheckA, CheckB, settings signature
    std::string changesHeading;              // "Changes against the backup"
    std::string changesNone;                 // "none" / "no backup"
    std::vector<ReportRow> changes;          // name, after (value), before (other)
    std::string beforeHeading, afterHeading; // "Before", "After"
    std::string fieldsHeading;               // "Parameters"
    std::vector<ReportRow> fields;
    std::vector<ReportCurve> curves; // output 1, output 2, correction
};

struct ProgrammingReportInput {
    UnitIdentityText unit;
    std::time_t time = 0;
    ParamImage programmed;            // what the unit holds after the programming
    bool verified = false;            // the read-back matched
    std::optional<ParamImage> backup; // the memory before (none: no backup was kept)
    std::string backupPath;           // where it was kept
    int language = 0;
};

ProgrammingReportContent BuildProgrammingReport(const ProgrammingReportInput& input);

class Session;
// The report's input for the last programming of `session` (the connected unit, its firmware, what the
// unit holds after it and the backup before it); nullopt when no programming wrote anything yet.
std::optional<ProgrammingReportInput> LastProgrammingReport(Session& session, int language);

} // namespace zavo
