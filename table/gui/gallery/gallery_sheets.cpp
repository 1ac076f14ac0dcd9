/*
 * Builds the gallery's four RPM x TPS sheets in a TabCore's book. Each sheet goes through AddMap,
 * which adds it, sets the shared RPM and TPS axes and the given data axis, fills the axis values
 * and cells from a shape function, and then normalises the sheet. AddGallerySheets then links two
 * sheets as group leader and follower, gives one sheet a base table for percent mode, and
 * collapses an axis of another.
 */
#include "table/gui/gallery/gallery_sheets.h"

#include <cmath>
#include <vector>

#include "table/normalise.h"
#include "table/percent_mode.h"

namespace zavo::gallery {

namespace {

const std::vector<StepRange> kRpmSteps = {{2000, {500, 250, 250, 500}}, {10000, {1000, 1000, 1000, 2000}}};
const std::vector<StepRange> kTpsSteps = {{100, {10, 10, 10, 20}}};
const std::vector<StepRange> kTimeSteps = {{5, {1, 0.5, 0.5, 1}}, {20, {5, 1, 1, 5}}};
const std::vector<StepRange> kAdvanceSteps = {{50, {10, 5, 5, 10}}};
constexpr int kGroup = 1;

// Every axis built here is proportional, can be collapsed by the user and is resizable, with at
// least two points and a minimum step of 1.
AxisSettings Axis(const char* label, const char* unit, int minValue, int maxValue, double scale, int count,
                  const std::vector<StepRange>& steps, Rgb colour) {
    AxisSettings s;
    s.label = label;
    s.unit = unit;
    s.minValue = minValue;
    s.maxValue = maxValue;
    s.scale = scale;
    s.minStep = 1;
    s.stepRecords = steps;
    s.options = kOptionProportional;
    s.minCount = 2;
    s.count = count;
    s.collapseOption = kCollapseByUser;
    s.resizable = 1;
    s.colour = colour;
    return s;
}

// An RPM x TPS map with values from `shape`.
template <typename Shape>
int AddMap(TabCore& core, const char* name, const char* dataName, int columns, int rows, int flags,
           const AxisSettings& data, Shape shape) {
    SheetBook& book = core.book;
    const int i = AddSheet(book, name, "RPM", "TPS", dataName, kMaxColumns, kMaxRows, flags);
    SetAxis(book, i, kAxisX, Axis("RPM", "", 0, 12000, 1.0, columns, kRpmSteps, {228, 242, 252}));
    SetAxis(book, i, kAxisY, Axis("TPS", "%", 0, 100, 1.0, rows, kTpsSteps, {244, 210, 236}));
    SetAxis(book, i, kAxisData, data);
    CSheet& s = book.At(i);
    s.x.count = columns;
    s.y.count = rows;
    // Integer division sets the spacing: 16 columns give 11000 / 15 = 733, so RPM runs from 800 to
    // 11795; 12 rows give 100 / 11 = 9, so TPS runs from 0 to 99. The max(..., 1) keeps a single
    // point from dividing by zero.
    for (int c = 0; c < columns; ++c) s.x.SetValue(c, 800 + c * (11000 / std::max(columns - 1, 1)));
    for (int r = 0; r < rows; ++r) s.y.SetValue(r, r * (100 / std::max(rows - 1, 1)));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            s.SetCell(c, r, shape(double(c) / std::max(columns - 1, 1), double(r) / std::max(rows - 1, 1)));
    Normalise(s, kNormaliseRestartTracking | kNormaliseX | kNormaliseY | kNormaliseData);
    return i;
}

// Data axes set only labels, range, scale, step records and kOptionColourByLimits, and keep the
// AxisSettings defaults for everything else.
AxisSettings DataAxis(const char* label, const char* unit, int minValue, int maxValue, double scale,
                      const std::vector<StepRange>& steps) {
    AxisSettings s;
    s.label = label;
    s.unit = unit;
    s.minValue = minValue;
    s.maxValue = maxValue;
    s.scale = scale;
    s.stepRecords = steps;
    s.options = kOptionColourByLimits;
    s.colour = {255, 255, 255};
    return s;
}

} // namespace

void AddGallerySheets(TabCore& core) {
    // The injection map leads a group; the advance map follows it (rows and columns inserted or deleted
    // in one are inserted or deleted in the other).
    const int injection =
        AddMap(core, "Injection", "Time", 16, 12, SF_TRACK_LIVE | SF_SPIN_ACCEL_DATA,
               DataAxis("INJ", "ms", 0, 20000, 0.001, kTimeSteps), [](double x, double y) {
                   // Values are raw units of 0.001 ms: 1500 (1.5 ms) at the first cell, up to
                   // about 8900 at the last, since sin(3) is about 0.14.
                   return static_cast<int>(1500 + 9000 * y * (0.6 + 0.4 * std::sin(3.0 * x)) + 1500 * x);
               });
    core.book.At(injection).groupId = kGroup;
    const int advance =
        AddMap(core, "Advance", "Advance", 16, 12, 0, DataAxis("ADV", "°", -10, 60, 1.0, kAdvanceSteps),
               [](double x, double y) { return static_cast<int>(10 + 30 * x - 15 * y * y); });
    core.book.At(advance).followsGroup = kGroup;
    // Percent mode: the cells are percentages of a base map.
    const int percent = AddMap(
        core, "Percentage", "Percentage", 8, 6, SF_PERCENT_OF_BASE, DataAxis("%", "%", 0, 300, 1.0, {}),
        [](double x, double y) { return static_cast<int>(100 + 20 * std::cos(4 * x) * y); });
    CSheet& p = core.book.At(percent);
    std::vector<int32_t> base(kCellCount, 0), bx(kMaxColumns, 0), by(kMaxRows, 0);
    // The base table is 4 x 3: columns at 800, 4400, 8000 and 11600, rows at 0, 50 and 100, and
    // values from 2000 up to 2000 + 2400 + 3000 = 7400.
    for (int c = 0; c < 4; ++c) bx[static_cast<std::size_t>(c)] = 800 + c * 3600;
    for (int r = 0; r < 3; ++r) by[static_cast<std::size_t>(r)] = r * 50;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            base[static_cast<std::size_t>(CellIndex(c, r))] = 2000 + 800 * c + 1500 * r;
    SetBaseTable(p, base, bx, by, 4, 3);
    p.showPercent = 1;
    ResampleBase(p);
    // A sheet that can be switched off, with its X axis collapsed by the user.
    const int servo = AddMap(core, "Intake servo", "Position", 10, 8, SF_CAN_DISABLE,
                             DataAxis("POS", "", 0, 255, 1.0, {{300, {50, 25, 25, 50}}}),
                             [](double x, double y) { return static_cast<int>(40 + 180 * x * y); });
    // Servo values run from 40 to 220, inside the axis range 0..255; the sheet's y axis is then
    // marked collapsed.
    core.book.At(servo).y.collapsed = 1;
}

} // namespace zavo::gallery
