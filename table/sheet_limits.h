#pragma once
// Capacity of the table editor's arrays. The cell of column c and row r is element c + 50 x r.
namespace zavo {

inline constexpr int kMaxSheets = 8;
inline constexpr int kMaxColumns = 50;
inline constexpr int kMaxRows = 30;
inline constexpr int kRowStride = 50;
inline constexpr int kCellCount = kMaxColumns * kMaxRows; // 1500
inline constexpr int kSheetNameSize = 48;                 // 47 characters
inline constexpr int kAxisNameSize = 32;                  // 31 characters
inline constexpr int kAxisLabelSize = 8;                  // 7 characters, also the unit
inline constexpr int kMaxStepRanges = 5;

inline constexpr int CellIndex(int column, int row) {
    return column + kRowStride * row;
}

} // namespace zavo
