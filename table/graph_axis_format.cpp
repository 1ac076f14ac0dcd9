#include "table/graph_axis_format.h"

#include <cstdio>

namespace zavo {

namespace {

struct AxisFormatRow {
    double stepBelow; // the row applies to steps below this bound (and at or above the previous one)
    const char* format;
    double factor;
};

constexpr AxisFormatRow kAxisFormats[] = {
    {0.001, "%.2lfm", 1000.0}, {0.01, "%.0lfm", 1000.0}, {0.1, "%.2lf", 1.0},
    {1.0, "%.1lf", 1.0},       {1000.0, "%.0lf", 1.0},   {1000000.0, "%.0lfk", 0.001},
};
constexpr AxisFormatRow kAxisFormatMega{0.0, "%.0lfM", 0.000001};

std::string Print(const char* format, double value) {
    char buffer[64];
    // The formats are our own constants; a value too large for the buffer is cut, never overrun.
    const int n = std::snprintf(buffer, sizeof buffer, format, value);
    if (n < 0) return {};
    return std::string(buffer, static_cast<std::size_t>(n) < sizeof buffer ? static_cast<std::size_t>(n)
                                                                           : sizeof buffer - 1);
}

} // namespace

std::string AxisNumberFormat(double value, double step) {
    for (const AxisFormatRow& row : kAxisFormats) {
        if (step < row.stepBelow) return Print(row.format, value * row.factor);
    }
    return Print(kAxisFormatMega.format, value * kAxisFormatMega.factor);
}

} // namespace zavo
