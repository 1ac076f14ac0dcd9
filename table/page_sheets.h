#pragma once
// The three tables of the parameter page, defined once: the two output curves ("Lambda sensor":
// output voltage over AFR or lambda) and the correction curve ("Lambda correction": correction in
// percent over the potentiometer voltage). Each is a table control with one sheet of one collapsed
// column and six rows; the page, the gallery and the tests all build them through these functions,
// so the tests check the tables users get.
#include <array>
#include <span>

#include "table/sheet_book.h"
#include "table/tab_core.h"

namespace zavo {

// SF_TRACK_LIVE | SF_SWAP_AXES | SF_MARKER_CLAMP_1..3 (the clamps never act: no axis is named "RPM").
inline constexpr int kPageSheetFlags = 0x703;
inline constexpr int kPageTableRows = 6;
// Table and 2D graph views, a title line, no toolbar.
inline constexpr int kPageTableCreationFlags = TF_VIEW_TABLE | TF_VIEW_2D | TF_TITLE;
inline constexpr int kPageTitleFontSize = 9;

enum class PageTable { Output, Correction };
// How an output table's input axis works: in lambda (x 1000) or in AFR (x 10).
enum class OutputAxisMode { Lambda, Afr };

// Size of the control and how many columns and rows its table view shows.
struct PageTableFrame {
    int width = 0;
    int height = 0;
    int visibleColumns = 0;
    int visibleRows = 0;
};
PageTableFrame PageTableFrameOf(PageTable table);

// Adds an output table's sheet ("Lambda sensor") with its axes for `mode`; returns its index, -1 when
// the book is full. Values are left at the axes' normalised defaults until the page writes them.
int AddOutputSheet(SheetBook& book, OutputAxisMode mode);
// Adds the correction table's sheet ("Lambda correction").
int AddCorrectionSheet(SheetBook& book);

// Switches an output sheet's input axis (Y) between lambda (name and label "Lambda", 0..3200, scale
// 0.001) and AFR (name and label "AFR", 0..1000, scale 0.1), with their grid-step records. The values
// are not converted; the page converts and writes them.
void SetOutputAxisMode(CSheet& sheet, OutputAxisMode mode);

// The six rows of a page sheet: Y breakpoints and data values (raw, as the parameter image holds them).
struct PageSheetValues {
    std::array<int, kPageTableRows> rows{};
    std::array<int, kPageTableRows> cells{};
};
// Writes the six rows and normalises the sheet (forgetting pushed points); the owner is not told.
void SetPageSheetValues(CSheet& sheet, const PageSheetValues& values);
PageSheetValues GetPageSheetValues(const CSheet& sheet);

// Sets up a control created with kPageTableCreationFlags and the frame's size: its visible columns and
// rows, the table's sheet, and shows it. Returns the sheet index (0), or -1 when the control is full.
int SetUpPageControl(TabCore& core, PageTable table, OutputAxisMode mode = OutputAxisMode::Lambda);

} // namespace zavo
