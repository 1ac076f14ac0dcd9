#pragma once
// The programming report as a PDF through Qt's PDF writer: a small library of its own (zavo_report_pdf)
// that the window and zavo-cli link; this header has no Qt in it, so the command line's code stays
// plain C++. Without a Qt application (zavo-cli) one is made on the offscreen platform.
#include <filesystem>
#include <string>

#include "app/programming_report.h"

namespace zavo {

// Writes the report; the error text, empty on success.
std::string RenderReportPdf(const ProgrammingReportContent& report, const std::filesystem::path& path);

} // namespace zavo
