/*
 * Keeps breakpoint axes strictly rising, at least minStep apart and within limits, and clamps data
 * cells to the data axis limits. NormaliseAxis compares values with previousValues to count
 * changed points. A single change goes to NormaliseSingle, which pushes neighbours aside and
 * records their home values in homeValues and pushed. Any other case goes to NormaliseAll, a plain
 * squeeze. The snapshot and lastMoved carry state between calls, and the Normalise kinds choose
 * which parts run.
 */
#include "table/normalise.h"

#include <algorithm>
#include <cstdint>

#include "table/rounding.h"

namespace zavo {

namespace {

// Bounds use 64-bit arithmetic: minStep and the limits come from callers and pasted tables.
int64_t LowestFor(const CAxe& a, int j) {
    // Room for j points of minStep below. Example: minValue 0, minStep 10, j 3 gives 30.
    // HighestFor with maxValue 1000, count 6, j 3 gives 980.
    return int64_t{j} * a.minStep + a.minValue;
}
int64_t HighestFor(const CAxe& a, int j) {
    return a.maxValue - int64_t{a.count - j - 1} * a.minStep;
}

void RaiseTo(CAxe& a, int j, int64_t floor) {
    if (a.Value(j) < floor) a.SetValue(j, ClampToInt(floor));
}
void LowerTo(CAxe& a, int j, int64_t ceiling) {
    if (a.Value(j) > ceiling) a.SetValue(j, ClampToInt(ceiling));
}

// The home value is stored only on the first push, so later pushes keep the point's original
// place.
void Remember(CAxe& a, int k) {
    const auto i = static_cast<std::size_t>(k);
    if (!a.pushed[i]) {
        a.homeValues[i] = a.values[i];
        a.pushed[i] = 1;
    }
}

void ForgetPushes(CAxe& a) {
    std::fill(a.pushed.begin(), a.pushed.end(), 0);
    std::fill(a.homeValues.begin(), a.homeValues.end(), 0);
}

// One point moved: push the neighbours it ran into, then let earlier pushed points spring back toward
// where they came from as far as the spacing allows.
void NormaliseSingle(CAxe& a, int b) {
    // Pushing stops at the first neighbour that already has room. The later passes run n times,
    // because a point freed in one pass can open room for a lower-index point only in the next.
    // Example, minStep 10: with 100, 120, 140, moving point 1 to 135 pushes point 2 to 145 (home
    // 140). Moving point 1 back to 120 lets point 2 return to 140, and its push is forgotten.
    const int n = a.count;
    RaiseTo(a, b, LowestFor(a, b));
    for (int k = b - 1; k >= 0; --k) {
        const int64_t limit = int64_t{a.Value(k + 1)} - a.minStep;
        if (a.Value(k) <= limit) break;
        Remember(a, k);
        a.SetValue(k, ClampToInt(limit));
    }
    LowerTo(a, b, HighestFor(a, b));
    for (int k = b + 1; k < n; ++k) {
        const int64_t limit = int64_t{a.Value(k - 1)} + a.minStep;
        if (a.Value(k) >= limit) break;
        Remember(a, k);
        a.SetValue(k, ClampToInt(limit));
    }
    for (int pass = 0; pass < n; ++pass) {
        for (int k = 0; k < n; ++k) {
            const auto i = static_cast<std::size_t>(k);
            if (!a.pushed[i]) continue;
            const int h = a.homeValues[i];
            const int v = a.Value(k);
            if (v < h) {
                int64_t target = h;
                if (k < n - 1) target = std::min<int64_t>(target, int64_t{a.Value(k + 1)} - a.minStep);
                if (target > v) a.SetValue(k, ClampToInt(target));
            } else if (v > h) {
                int64_t target = h;
                if (k > 0) target = std::max<int64_t>(target, int64_t{a.Value(k - 1)} + a.minStep);
                if (target < v) a.SetValue(k, ClampToInt(target));
            }
            if (a.Value(k) == h) a.pushed[i] = 0;
        }
    }
}

// None or several points changed: squeeze everything into range and spacing.
void NormaliseAll(CAxe& a, int b) {
    // Points are clamped to their ranges, then pushed down below b and raised upward from the
    // start. With b of 0 or -1 the downward loop does not run.
    const int n = a.count;
    for (int j = 0; j < n; ++j) RaiseTo(a, j, LowestFor(a, j));
    for (int j = 0; j < n; ++j) LowerTo(a, j, HighestFor(a, j));
    for (int j = b; j >= 1; --j) LowerTo(a, j - 1, int64_t{a.Value(j)} - a.minStep);
    for (int j = 1; j < n; ++j) RaiseTo(a, j, int64_t{a.Value(j - 1)} + a.minStep);
}

} // namespace

// The values are compared with the snapshot taken at the previous call, and the snapshot is
// refreshed at the end. With lastMoved set to kNoneMoved, every point counts as changed and the
// full squeeze runs.
void NormaliseAxis(CAxe& a) {
    if (a.previousValues.empty()) return; // the data axis has no breakpoints
    // The count is pinned to the capacity before any index is used.
    a.count = std::clamp(a.count, 0, a.Capacity());
    const int n = a.count;
    int changed = 0;
    int b = -1;
    if (a.lastMoved == kNoneMoved) {
        ForgetPushes(a);
        changed = n;
        b = 0;
    } else {
        for (int j = 0; j < n; ++j) {
            if (a.Value(j) != a.previousValues[static_cast<std::size_t>(j)]) {
                if (b < 0) b = j;
                ++changed;
            }
        }
        // A different point moved than last time, so the stored homes belong to an older move.
        if (b != -1 && b != a.lastMoved) ForgetPushes(a);
    }
    if (n > 0) {
        if (changed == 1) {
            NormaliseSingle(a, b);
        } else {
            // Several points changed at once (a paste, an interpolation): remembered homes no longer
            // describe where the points came from.
            if (changed > 1) ForgetPushes(a);
            NormaliseAll(a, b);
        }
    }
    std::copy(a.values.begin(), a.values.end(), a.previousValues.begin());
    if (b != -1) a.lastMoved = b;
}

void ClampData(CSheet& sheet) {
    const int columns = std::clamp(sheet.x.count, 0, kMaxColumns);
    const int rows = std::clamp(sheet.y.count, 0, kMaxRows);
    const int lo = sheet.data.minValue;
    // hi is raised to lo so std::clamp gets ordered limits; with inverted limits every cell
    // becomes minValue. Only cells within the axis counts are clamped.
    const int hi = std::max(sheet.data.minValue, sheet.data.maxValue);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) sheet.SetCell(c, r, std::clamp(sheet.Cell(c, r), lo, hi));
}

void Normalise(CSheet& sheet, int kinds) {
    // Forgetting the last moved point must come first, so the following NormaliseAxis calls do a
    // full pass.
    if (kinds & kNormaliseRestartTracking) {
        sheet.x.lastMoved = kNoneMoved;
        sheet.y.lastMoved = kNoneMoved;
    }
    if (kinds & kNormaliseX) NormaliseAxis(sheet.x);
    if (kinds & kNormaliseY) NormaliseAxis(sheet.y);
    if (kinds & kNormaliseData) ClampData(sheet);
}

// Example: count 6 with the middle request gives 3. A count of 0 gives index 0.
void ResolveFixedIndex(CAxe& axis) {
    const int last = std::max(axis.count - 1, 0);
    int index = axis.fixedIndexRequest;
    if (index == kFixedFirst)
        index = 0;
    else if (index == kFixedLast)
        index = last;
    else if (index == kFixedMiddle)
        index = axis.count / 2;
    axis.fixedIndex = std::clamp(index, 0, last);
}

} // namespace zavo
