#pragma once
// The parameter page's export of an output's voltage table: the four choices of the output's menu
// (lambda or AFR, in 0.1 V steps or at the six points), written as CSV or text by the file's suffix,
// through a new file renamed over the old one. The page asks for the file; this decides the rest.
#include <filesystem>
#include <string>

#include "params/output_table_texts.h"
#include "params/param_image.h"
#include "params/voltage_table_format.h"

namespace zavo {

// The table and the value column of a choice.
VoltageTable TableForChoice(const OutputCurvePoints& curve, ExportChoice choice);
TableValue ValueOfChoice(ExportChoice choice);

// Why output `output` has no table, as the page says it ("No voltage table for output 1: ..."); "" when
// it has one. Checked before the user is asked for a file.
std::string NoTableMessage(const ParamImage& image, int output, int language);

struct ExportOutcome {
    bool ok = false;
    std::string message; // for the user when not ok: why there is no table, or why it was not written
};
ExportOutcome ExportOutputTable(const ParamImage& image, int output, ExportChoice choice,
                                const std::filesystem::path& path, int language);

} // namespace zavo
