/*
 * Keeps a base table for percent mode and derives absolute cell values from the sheet's
 * percentages. SetBaseTable copies the base data and breakpoints into the sheet's percent arrays.
 * ResampleBase interpolates that base bilinearly at the sheet's current axis values into
 * resampledBase. PercentToValues multiplies each stored percentage by the matching resampled value
 * into resultData, so ResampleBase has to run after breakpoints or counts change and before
 * PercentToValues, which reads resampledBase as it stands.
 */
#include "table/percent_mode.h"

#include <algorithm>

#include "table/rounding.h"

namespace zavo {

namespace {

constexpr double kZeroWidthWeight = 0.5;

// Gives the fraction of the way from `from` to `to` at which v lies; it goes below 0 or above 1
// when v is outside, which is what extrapolates. Equal breakpoints give 0.5, so both neighbours
// weigh the same instead of dividing by zero.
double Weight(int64_t v, int64_t from, int64_t to) {
    if (to == from) return kZeroWidthWeight;
    return static_cast<double>(v - from) / static_cast<double>(to - from);
}

} // namespace

bool SetBaseTable(CSheet& sheet, std::span<const int32_t> data, std::span<const int32_t> xs,
                  std::span<const int32_t> ys, int xCount, int yCount) {
    if (!sheet.HasPercentArrays()) return false;
    xCount = std::min({xCount, kMaxColumns, static_cast<int>(xs.size())});
    yCount = std::min({yCount, kMaxRows, static_cast<int>(ys.size())});
    if (xCount < 1 || yCount < 1) return false;
    // Cells the given data does not reach are zeroed, so a shorter span leaves no earlier base
    // values behind.
    std::fill(sheet.baseData.begin(), sheet.baseData.end(), 0);
    const std::size_t cells = std::min(data.size(), sheet.baseData.size());
    std::copy_n(data.begin(), cells, sheet.baseData.begin());
    // The counts were already clamped to the lengths of xs and ys, so these copies never read past
    // the spans given.
    std::copy_n(xs.begin(), xCount, sheet.baseX.begin());
    std::copy_n(ys.begin(), yCount, sheet.baseY.begin());
    sheet.baseXCount = xCount;
    sheet.baseYCount = yCount;
    return true;
}

void ResampleBase(CSheet& sheet) {
    if (!sheet.HasPercentArrays()) return;
    const int bxCount = std::clamp(sheet.baseXCount, 0, kMaxColumns);
    const int byCount = std::clamp(sheet.baseYCount, 0, kMaxRows);
    if (bxCount < 1 || byCount < 1) return;
    auto bx = [&](int i) { return int64_t{sheet.baseX[static_cast<std::size_t>(i)]}; };
    auto by = [&](int i) { return int64_t{sheet.baseY[static_cast<std::size_t>(i)]}; };
    auto base = [&](int c, int r) {
        return static_cast<double>(sheet.baseData[static_cast<std::size_t>(CellIndex(c, r))]);
    };
    const int columns = std::clamp(sheet.x.count, 0, kMaxColumns);
    const int rows = std::clamp(sheet.y.count, 0, kMaxRows);
    for (int r = 0; r < rows; ++r) {
        const int64_t yv = sheet.y.Value(r);
        // Advance through the intervals, stopping at the last one so that values beyond the base table
        // extrapolate from it instead of reading past the base breakpoints.
        int j = 0;
        while (j < byCount - 2 && by(j + 1) < yv) ++j;
        // A base table of one line has no second line to lean on: both weights fall on the same one.
        const int j1 = std::min(j + 1, byCount - 1);
        // Example: breakpoints 0 and 100 with yv 25 give h = 0.25, so row j weighs 0.75 and row j1
        // weighs 0.25.
        const double h = Weight(yv, by(j), by(j1));
        for (int c = 0; c < columns; ++c) {
            const int64_t xv = sheet.x.Value(c);
            int l = 0;
            while (l < bxCount - 2 && bx(l + 1) < xv) ++l;
            const int l1 = std::min(l + 1, bxCount - 1);
            const double g = Weight(xv, bx(l), bx(l1));
            // g weighs column l1 against l, and h weighs row j1 against j; with g = h = 0.5 each
            // of the four corners contributes a quarter.
            const double v = g * (h * base(l1, j1) + (1 - h) * base(l1, j)) +
                             (1 - g) * (h * base(l, j1) + (1 - h) * base(l, j));
            sheet.resampledBase[static_cast<std::size_t>(CellIndex(c, r))] = RoundHalfAway(v);
        }
    }
}

void PercentToValues(CSheet& sheet) {
    if (sheet.resultData.empty()) return;
    // Without a resampled base the cells are copied as they stand, even when showPercent is set.
    const bool percent = sheet.showPercent != 0 && !sheet.resampledBase.empty();
    for (std::size_t i = 0; i < sheet.resultData.size(); ++i) {
        const int64_t d = sheet.data.values[i];
        if (!percent) {
            sheet.resultData[i] = static_cast<int32_t>(d);
            continue;
        }
        int64_t b = sheet.resampledBase[i];
        // A zero base is taken as 1, so the product below never collapses to zero because of it.
        if (b == 0) b = 1;
        // Integer division cuts toward zero, so 50 is added with the product's sign to round half
        // away from zero. Example: d 150 and b 7 give (1050 + 50) / 100 = 11, and d -150 gives
        // (-1050 - 50) / 100 = -11.
        const int64_t half = ((d < 0) != (b < 0)) ? -50 : 50;
        sheet.resultData[i] = ClampToInt((d * b + half) / 100);
    }
}

} // namespace zavo
