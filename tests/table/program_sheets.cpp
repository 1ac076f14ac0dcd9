/*
 * Builds the parameter page's three tables for tests. AddProgramSheet picks the page's own sheet
 * adder by table kind, then writes the default breakpoints and cells through SetPageSheetValues,
 * so they are normalised like page input. DefaultY and DefaultData each return six values per
 * table, and any other enum value gives zero-filled arrays.
 */
#include "program_sheets.h"

#include "table/page_sheets.h"

namespace zavo::testing {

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

// The product's own definition of the page's tables, filled with the unit's default values.
int AddProgramSheet(SheetBook& book, ProgramTable table) {
    const int index = table == ProgramTable::Correction  ? AddCorrectionSheet(book)
                      : table == ProgramTable::OutputAfr ? AddOutputSheet(book, OutputAxisMode::Afr)
                                                         : AddOutputSheet(book, OutputAxisMode::Lambda);
    // A negative index means the sheet could not be added, so no values are written.
    if (index < 0) return index;
    PageSheetValues values;
    values.rows = DefaultY(table);
    values.cells = DefaultData(table);
    SetPageSheetValues(book.At(index), values);
    return index;
}

} // namespace zavo::testing
