#pragma once
// Sheets the graph tests draw: the parameter page's output curve and correction table (one column,
// six rows, flags 0x703), and filled grids of any size.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "table/graph2d_state.h"
#include "table/graph_primitives.h"
#include "table/normalise.h"
#include "table/page_sheets.h"
#include "table/sheet_book.h"

namespace zavo::graph_test {

// An output table with six input points (AFR x 10, or lambda x 1000 when `lambda`) and six voltages in mV,
// as the product defines the page's output tables.
inline int AddOutputCurve(SheetBook& book, const int (&points)[6], const int (&mv)[6], bool lambda = false) {
    const int index = AddOutputSheet(book, lambda ? OutputAxisMode::Lambda : OutputAxisMode::Afr);
    PageSheetValues values;
    for (int r = 0; r < 6; ++r) {
        values.rows[static_cast<std::size_t>(r)] = points[r];
        values.cells[static_cast<std::size_t>(r)] = mv[r];
    }
    SetPageSheetValues(book.At(index), values);
    return index;
}

// The default output curves of the parameter image (output 0 in AFR, output 1 in lambda).
inline constexpr int kOut0Afr[6] = {100, 116, 132, 148, 164, 180};
inline constexpr int kOut0Mv[6] = {30, 1024, 2018, 3012, 4006, 5000};
inline constexpr int kOut1Lambda[6] = {650, 840, 920, 1010, 1180, 2100};
inline constexpr int kOut1Mv[6] = {968, 961, 895, 263, 66, 30};

// The lambda-correction table: six voltages in mV over 0..5000 and six corrections in percent.
inline int AddCorrectionCurve(SheetBook& book, const int (&mv)[6], const int (&percent)[6]) {
    const int index = AddCorrectionSheet(book);
    PageSheetValues values;
    for (int r = 0; r < 6; ++r) {
        values.rows[static_cast<std::size_t>(r)] = mv[r];
        values.cells[static_cast<std::size_t>(r)] = percent[r];
    }
    SetPageSheetValues(book.At(index), values);
    return index;
}
inline constexpr int kCorU[6] = {0, 1000, 2000, 3000, 4000, 5000};
inline constexpr int kCorCor[6] = {100, 100, 100, 100, 100, 100};

// Graph areas of the page's tables in the 2D view: margins 10, table top 25, 27, 27.
inline GraphArea OutputTableArea() {
    return GraphArea{10, 25, 27, 27, 250, 230};
}
inline GraphArea CorrectionTableArea() {
    return GraphArea{10, 25, 27, 27, 185, 230};
}

// A full grid: proportional X and Y, cells from `cell(c, r)`.
template <typename F> int AddGrid(SheetBook& book, int columns, int rows, F cell, int flags = 0) {
    const int index = AddSheet(book, "Grid", "RPM", "TPS", "Injection", columns, rows, flags);
    AxisSettings x;
    x.label = "RPM";
    x.unit = "";
    x.minValue = 0;
    x.maxValue = 20000;
    x.scale = 1.0;
    x.stepRecords = {
        {1000, {100, 100, 100, 200}}, {5000, {500, 500, 500, 1000}}, {20000, {1000, 1000, 1000, 2000}}};
    x.options = 1;
    x.count = columns;
    x.collapseOption = kCollapseByUser;
    SetAxis(book, index, kAxisX, x);
    AxisSettings y = x;
    y.label = "TPS";
    y.maxValue = 1000;
    y.stepRecords = {{100, {10, 10, 10, 20}}, {1000, {100, 100, 100, 200}}};
    y.count = rows;
    SetAxis(book, index, kAxisY, y);
    AxisSettings d;
    d.label = "INJ";
    d.unit = "ms";
    d.minValue = 0;
    d.maxValue = 30000;
    d.scale = 0.001;
    d.stepRecords = {{5, {1, 0.5, 0.5, 1}}, {50, {10, 5, 5, 10}}};
    SetAxis(book, index, kAxisData, d);
    CSheet& sheet = book.At(index);
    for (int c = 0; c < columns; ++c) sheet.x.SetValue(c, 400 + 200 * c);
    for (int r = 0; r < rows; ++r) sheet.y.SetValue(r, 30 * r);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) sheet.SetCell(c, r, cell(c, r));
    sheet.x.lastMoved = kNoneMoved;
    sheet.y.lastMoved = kNoneMoved;
    Normalise(sheet, kNormaliseX | kNormaliseY | kNormaliseData);
    return index;
}

inline std::span<CSheet> Sheets(SheetBook& book) {
    return std::span<CSheet>(book.sheets.data(), static_cast<std::size_t>(book.count));
}

// Fixed-pitch text: 6 pixels a character, 13 pixels high (the control font); other sizes in proportion.
class FixedPitchMetrics : public TextMetrics {
  public:
    int Width(std::string_view text, int fontSize) const override {
        return static_cast<int>(text.size()) * (fontSize == kControlFont ? 6 : (fontSize * 2) / 3);
    }
    int Height(int fontSize) const override {
        return fontSize == kControlFont ? 13 : fontSize + fontSize / 2;
    }
};

} // namespace zavo::graph_test
