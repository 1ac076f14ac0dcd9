/*
 * Sets up an output table's Y axis for lambda or AFR, and moves a curve's points between the point
 * structure and a sheet. Row j holds the Y value on the axis and the value in column 0.
 */
#include "params/page_curves.h"

#include <vector>

#include "params/normalise.h"
#include "table/step_range.h"

namespace zavo {

namespace {

// Grid-step records of the output tables' Y axis.
const std::vector<StepRange> kAfrSteps = {
    {10, {2, 1, 1, 2}}, {100, {20, 20, 20, 20}}, {500, {100, 100, 100, 100}}, {1000, {200, 200, 200, 200}}};
const std::vector<StepRange> kLambdaSteps = {{10, {1, 1, 1, 2}}};

constexpr double kAfrScale = 0.1;
constexpr double kLambdaScale = 0.001;
// The static_assert below checks that the truncating cast gives exactly the lambda axis maximum
// that the rest of the code uses.
constexpr int kLambdaMaximum = static_cast<int>(3.2 / kLambdaScale); // 3200, truncated

static_assert(kLambdaMaximum == kAxisMaxLambda);

} // namespace

void SetOutputYAxis(CSheet& sheet, uint8_t mode) {
    CAxe& y = sheet.y;
    const bool afr = mode == kOutModeAfr;
    y.minValue = 0;
    y.maxValue = afr ? kAxisMaxAfr : kLambdaMaximum;
    y.scale = afr ? kAfrScale : kLambdaScale;
    y.name = afr ? "AFR" : "Lambda";
    y.label = afr ? "AFR" : "Lambda";
    y.unit = "";
    StoreStepRanges(y, afr ? kAfrSteps : kLambdaSteps);
}

void ShowCurve(CSheet& sheet, const CurvePoints& points) {
    // The loop stops at the smaller of the curve's point count and the axis capacity, so a short
    // sheet shows only the first points.
    for (int j = 0; j < kCurvePoints && j < sheet.y.Capacity(); ++j) {
        sheet.y.SetValue(j, points.y[static_cast<std::size_t>(j)]);
        sheet.SetCell(0, j, points.data[static_cast<std::size_t>(j)]);
    }
}

CurvePoints CurveOf(const CSheet& sheet) {
    CurvePoints points;
    // Rows past the sheet's capacity keep whatever a default-constructed CurvePoints holds.
    for (int j = 0; j < kCurvePoints && j < sheet.y.Capacity(); ++j) {
        points.y[static_cast<std::size_t>(j)] = sheet.y.Value(j);
        points.data[static_cast<std::size_t>(j)] = sheet.Cell(0, j);
    }
    return points;
}

} // namespace zavo
