#pragma once
// zavo-cli export FILE.ign|IMAGE.bin --output 1|2 [--afr] [--step VOLTS | --points] [--format csv|text]:
// the voltage -> lambda (or AFR) table of one output's curve, for the engine computer or data logger
// that reads that output, written to standard output. No unit is needed.
#include <iosfwd>
#include <string>
#include <vector>

#include "params/param_image.h"

namespace zavo::cli {

// Exit codes: 0 table written, 1 the file cannot be read or its curve gives no table, 2 bad usage.
int CommandExport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The image a unit would hold from FILE.ign (opened and normalised as programming does) or IMAGE.bin
// (as it stands); false, with the reason on `err` after "zavo-cli NAME: ", when it cannot be read.
bool LoadUnitImage(const std::string& path, ParamImage& image, const char* name, std::ostream& err);

} // namespace zavo::cli
