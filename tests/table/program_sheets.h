#pragma once
// The program's three tables as the parameter page builds them: one sheet each, flags 0x703, the X axis
// collapsed to one column, six rows. Output 0 works in AFR, output 1 in lambda, plus the correction.
#include <array>

#include "table/sheet_book.h"

namespace zavo::testing {

inline constexpr int kProgramSheetFlags = 0x703; // what the page uses (kPageSheetFlags)
inline constexpr int kProgramRows = 6;

enum class ProgramTable { OutputAfr, OutputLambda, Correction };

// Adds the sheet to `book`, configured and filled with the unit's default values; returns its index.
int AddProgramSheet(SheetBook& book, ProgramTable table);

// The default values (Y breakpoints and data) of each table.
std::array<int, kProgramRows> DefaultY(ProgramTable table);
std::array<int, kProgramRows> DefaultData(ProgramTable table);

} // namespace zavo::testing
