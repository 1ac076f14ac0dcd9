#include "program_sheets.h"

#include "table/normalise.h"

namespace zavo::testing {

namespace {

const std::vector<StepRange> kR1 = {
    {10, {2, 1, 1, 2}}, {100, {20, 20, 20, 20}}, {500, {100, 100, 100, 100}}, {1000, {200, 200, 200, 200}}};
const std::vector<StepRange> kR2 = {{2, {1, 0.2, 0.2, 1}}, {5, {1, 0.5, 0.5, 1}}};
const std::vector<StepRange> kR3 = {
    {10, {5, 1, 1, 2}}, {30, {5, 5, 5, 5}}, {100, {20, 10, 5, 20}}, {500, {100, 50, 25, 100}}};
const std::vector<StepRange> kR4 = {{10, {1, 1, 1, 2}}};

constexpr Rgb kXColour{228, 242, 252};
constexpr Rgb kColour{244, 210, 236};

AxisSettings CollapsedX() {
    AxisSettings s;
    s.label = "";
    s.minValue = 0;
    s.maxValue = 20000;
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
    s.colour = kXColour;
    return s;
}

AxisSettings RowAxis(const char* label, const char* unit, int maxValue, double scale,
                     const std::vector<StepRange>& records) {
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
    s.count = kProgramRows;
    s.collapseOption = kCollapseNever;
    s.resizable = 0;
    s.fixedIndexRequest = kFixedLast;
    s.colour = kColour;
    return s;
}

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
    s.colour = kColour;
    return s;
}

} // namespace

std::array<int, kProgramRows> DefaultY(ProgramTable table) {
    switch (table) {
    case ProgramTable::OutputAfr:
        return {100, 116, 132, 148, 164, 180};
    case ProgramTable::OutputLambda:
        return {650, 840, 920, 1010, 1180, 2100};
    case ProgramTable::Correction:
        return {0, 1000, 2000, 3000, 4000, 5000};
    }
    return {};
}

std::array<int, kProgramRows> DefaultData(ProgramTable table) {
    switch (table) {
    case ProgramTable::OutputAfr:
        return {30, 1024, 2018, 3012, 4006, 5000};
    case ProgramTable::OutputLambda:
        return {968, 961, 895, 263, 66, 30};
    case ProgramTable::Correction:
        return {100, 100, 100, 100, 100, 100};
    }
    return {};
}

int AddProgramSheet(SheetBook& book, ProgramTable table) {
    const bool correction = table == ProgramTable::Correction;
    const int index = correction ? AddSheet(book, "Lambda correction", "", "Voltage", "Correction", 1,
                                            kProgramRows, kProgramSheetFlags)
                                 : AddSheet(book, "Lambda sensor", "", "AFR", "Voltage", 1, kProgramRows,
                                            kProgramSheetFlags);
    if (index < 0) return index;
    SetAxis(book, index, kAxisX, CollapsedX());
    if (table == ProgramTable::OutputAfr) {
        SetAxis(book, index, kAxisY, RowAxis("AFR", "", 1000, 0.1, kR1));
        SetAxis(book, index, kAxisData, DataAxis("U", "V", 30, 5000, 0.001, kR2));
    } else if (table == ProgramTable::OutputLambda) {
        SetAxis(book, index, kAxisY, RowAxis("Lambda", "", 3200, 0.001, kR4));
        book.At(index).y.name = "Lambda";
        SetAxis(book, index, kAxisData, DataAxis("U", "V", 30, 5000, 0.001, kR2));
    } else {
        SetAxis(book, index, kAxisY, RowAxis("U", "V", 5000, 0.001, kR2));
        SetAxis(book, index, kAxisData, DataAxis("Cor.", "%", 40, 250, 1.0, kR3));
    }
    CSheet& sheet = book.At(index);
    sheet.data.showUnit = 1;
    sheet.titleFontSize = 9;
    sheet.axisNameFontSize = 9;
    const auto ys = DefaultY(table);
    const auto cells = DefaultData(table);
    for (int r = 0; r < kProgramRows; ++r) {
        sheet.y.SetValue(r, ys[static_cast<std::size_t>(r)]);
        sheet.SetCell(0, r, cells[static_cast<std::size_t>(r)]);
    }
    Normalise(sheet, kNormaliseRestartTracking | kNormaliseX | kNormaliseY | kNormaliseData);
    return index;
}

} // namespace zavo::testing
