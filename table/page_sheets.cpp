/*
 * Builds the parameter page's lambda tables. Each Add function adds a sheet, sets its column, row
 * and data axes from AxisSettings built by the helpers here, and then runs FinishPageSheet, which
 * normalises everything. Values go in and out through the collapsed column's fixed index.
 * SetUpPageControl sizes the control's view from the frame and selects the new sheet.
 */
#include "table/page_sheets.h"

#include <vector>

#include "table/normalise.h"
#include "table/step_range.h"

namespace zavo {

namespace {

// Grid-step records: AFR input, voltages, correction percent, lambda input.
const std::vector<StepRange> kAfrSteps = {
    {10, {2, 1, 1, 2}}, {100, {20, 20, 20, 20}}, {500, {100, 100, 100, 100}}, {1000, {200, 200, 200, 200}}};
const std::vector<StepRange> kVoltageSteps = {{2, {1, 0.2, 0.2, 1}}, {5, {1, 0.5, 0.5, 1}}};
const std::vector<StepRange> kCorrectionSteps = {
    {10, {5, 1, 1, 2}}, {30, {5, 5, 5, 5}}, {100, {20, 10, 5, 20}}, {500, {100, 50, 25, 100}}};
const std::vector<StepRange> kLambdaSteps = {{10, {1, 1, 1, 2}}};

constexpr Rgb kColumnColour{228, 242, 252};
constexpr Rgb kRowAndDataColour{244, 210, 236};

constexpr int kColumnAxisMax = 20000;
constexpr int kAfrMax = 1000; // 100.0 AFR
constexpr double kAfrScale = 0.1;
constexpr int kLambdaMax = 3200; // 3.2 lambda
constexpr double kLambdaScale = 0.001;
constexpr int kVoltageMax = 5000; // 5 V in mV
constexpr double kVoltageScale = 0.001;
// At the voltage scale of 0.001, the output data minimum of 30 raw is 0.03 V.
constexpr int kOutputVoltageMin = 30;
constexpr int kCorrectionMin = 40; // percent
constexpr int kCorrectionMax = 250;

// Field order is width, height, visible columns, visible rows: the output control is 250 by 230
// and shows two columns.
constexpr PageTableFrame kOutputFrame{250, 230, 2, kPageTableRows};
constexpr PageTableFrame kCorrectionFrame{185, 230, 1, kPageTableRows};

// The unused column axis: one point, always collapsed, not editable.
AxisSettings CollapsedColumnAxis() {
    // fixedIndexRequest kFixedFirst resolves to 0, so the page values are read and written in
    // column 0.
    AxisSettings s;
    s.label = "";
    s.minValue = 0;
    s.maxValue = kColumnAxisMax;
    s.scale = 1.0;
    s.minStep = 1;
    s.editable = 0;
    s.options = 0;
    s.minCount = 1;
    s.count = 1;
    s.collapseOption = kCollapseAlways;
    s.collapsed = 1;
    s.resizable = 0;
    s.fixedIndexRequest = kFixedFirst;
    s.colour = kColumnColour;
    return s;
}

// The six input points.
AxisSettings RowAxis(const char* label, const char* unit, int maxValue, double scale,
                     const std::vector<StepRange>& records) {
    // With a fixed count and resizable 0, InsertLine and DeleteLine refuse these rows.
    // Proportional makes interpolation weight by breakpoint value, and minStep 1 keeps the
    // breakpoints strictly rising.
    AxisSettings s;
    s.label = label;
    s.unit = unit;
    s.minValue = 0;
    s.maxValue = maxValue;
    s.scale = scale;
    s.minStep = 1;
    s.stepRecords = records;
    s.editable = 1;
    s.options = kOptionProportional;
    s.minCount = 1;
    s.count = kPageTableRows;
    s.collapseOption = kCollapseNever;
    s.resizable = 0;
    s.fixedIndexRequest = kFixedLast;
    s.colour = kRowAndDataColour;
    return s;
}

// The limits here bound the cells through ClampData; minStep and count are left at their defaults.
AxisSettings DataAxis(const char* label, const char* unit, int minValue, int maxValue, double scale,
                      const std::vector<StepRange>& records) {
    AxisSettings s;
    s.label = label;
    s.unit = unit;
    s.minValue = minValue;
    s.maxValue = maxValue;
    s.scale = scale;
    s.stepRecords = records;
    s.editable = 1;
    s.options = kOptionColourByLimits;
    s.colour = kRowAndDataColour;
    return s;
}

// What every page sheet gets after its axes: units shown on the values, the page's small fonts.
void FinishPageSheet(CSheet& sheet) {
    sheet.data.showUnit = 1;
    sheet.titleFontSize = kPageTitleFontSize;
    sheet.axisNameFontSize = kPageTitleFontSize;
    // Restart tracking makes every axis take the full squeeze, so defaults that break the spacing
    // are repaired before first use.
    Normalise(sheet, kNormaliseRestartTracking | kNormaliseX | kNormaliseY | kNormaliseData);
}

} // namespace

PageTableFrame PageTableFrameOf(PageTable table) {
    return table == PageTable::Output ? kOutputFrame : kCorrectionFrame;
}

// Only the axis settings change; the values are neither converted nor normalised here. Switching
// from lambda to AFR can leave values up to 3200 above the new maximum of 1000 until the next
// Normalise.
void SetOutputAxisMode(CSheet& sheet, OutputAxisMode mode) {
    CAxe& y = sheet.y;
    const bool lambda = mode == OutputAxisMode::Lambda;
    y.name = lambda ? "Lambda" : "AFR";
    y.label = lambda ? "Lambda" : "AFR";
    y.unit = "";
    y.minValue = 0;
    y.maxValue = lambda ? kLambdaMax : kAfrMax;
    y.scale = lambda ? kLambdaScale : kAfrScale;
    StoreStepRanges(y, lambda ? kLambdaSteps : kAfrSteps);
}

int AddOutputSheet(SheetBook& book, OutputAxisMode mode) {
    const int index =
        AddSheet(book, "Lambda sensor", "", "AFR", "Voltage", 1, kPageTableRows, kPageSheetFlags);
    if (index < 0) return index;
    SetAxis(book, index, kAxisX, CollapsedColumnAxis());
    // RowAxis sets up AFR first; SetOutputAxisMode below then overwrites the name, label, limits,
    // scale and step records for the chosen mode.
    SetAxis(book, index, kAxisY, RowAxis("AFR", "", kAfrMax, kAfrScale, kAfrSteps));
    SetAxis(book, index, kAxisData,
            DataAxis("U", "V", kOutputVoltageMin, kVoltageMax, kVoltageScale, kVoltageSteps));
    CSheet& sheet = book.At(index);
    SetOutputAxisMode(sheet, mode);
    FinishPageSheet(sheet);
    return index;
}

int AddCorrectionSheet(SheetBook& book) {
    const int index =
        AddSheet(book, "Lambda correction", "", "Voltage", "Correction", 1, kPageTableRows, kPageSheetFlags);
    if (index < 0) return index;
    SetAxis(book, index, kAxisX, CollapsedColumnAxis());
    SetAxis(book, index, kAxisY, RowAxis("U", "V", kVoltageMax, kVoltageScale, kVoltageSteps));
    SetAxis(book, index, kAxisData,
            DataAxis("Cor.", "%", kCorrectionMin, kCorrectionMax, 1.0, kCorrectionSteps));
    FinishPageSheet(book.At(index));
    return index;
}

// At most min(6, y.count) rows are written, then the rows are squeezed into order. Example: rows
// 0, 500, 400 with minStep 1 become 0, 500, 501. The column axis is not normalised.
void SetPageSheetValues(CSheet& sheet, const PageSheetValues& values) {
    const int column = sheet.x.fixedIndex;
    for (int r = 0; r < kPageTableRows && r < sheet.y.count; ++r) {
        sheet.y.SetValue(r, values.rows[static_cast<std::size_t>(r)]);
        sheet.SetCell(column, r, values.cells[static_cast<std::size_t>(r)]);
    }
    Normalise(sheet, kNormaliseRestartTracking | kNormaliseY | kNormaliseData);
}

PageSheetValues GetPageSheetValues(const CSheet& sheet) {
    PageSheetValues values;
    const int column = sheet.x.fixedIndex;
    // Rows beyond the axis count stay 0 in the result.
    for (int r = 0; r < kPageTableRows && r < sheet.y.count; ++r) {
        values.rows[static_cast<std::size_t>(r)] = sheet.y.Value(r);
        values.cells[static_cast<std::size_t>(r)] = sheet.Cell(column, r);
    }
    return values;
}

// The visible counts are set before the sheet is added, and the sheet is selected only when it was
// added.
int SetUpPageControl(TabCore& core, PageTable table, OutputAxisMode mode) {
    const PageTableFrame frame = PageTableFrameOf(table);
    core.visibleColumns = frame.visibleColumns;
    core.visibleRows = frame.visibleRows;
    const int index =
        table == PageTable::Output ? AddOutputSheet(core.book, mode) : AddCorrectionSheet(core.book);
    if (index < 0) return index;
    core.SelectSheet(index);
    return index;
}

} // namespace zavo
