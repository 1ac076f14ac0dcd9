/*
 * Maps live engine readings onto a sheet's axes. LiveQuantity picks the reading named by an axis
 * label and honours the invalid bits. FindLivePosition scales that reading into raw axis units and
 * finds the nearest breakpoint, or for "Tst" the interval the value lies in. UpdateLivePosition
 * applies this to both axes, writes the sheet's live column, row and state, and reports whether
 * any of them changed.
 */
#include "table/live_position.h"

#include <cmath>
#include <optional>
#include <string_view>

#include "table/rounding.h"

namespace zavo {

namespace {

// An unknown label gives no quantity. Only TPS, IAP and AFR/Lambda can be flagged invalid, and AFR
// and Lambda share one invalid bit.
std::optional<double> LiveQuantity(const LiveValues& live, std::string_view label) {
    if (label == "RPM") return live.liveRpm;
    if (label == "TPS") {
        if (live.bits & kLiveTpsInvalid) return std::nullopt;
        return live.liveTps;
    }
    if (label == "IAP") {
        if (live.bits & kLiveIapInvalid) return std::nullopt;
        return live.liveIap;
    }
    if (label == "TA") return live.liveTa;
    if (label == "TW") return live.liveTw;
    if (label == "Tst") return live.liveTst;
    if (label == "AFR" || label == "Lambda") {
        if (live.bits & kLiveLambdaInvalid) return std::nullopt;
        return label == "AFR" ? live.liveAfr : live.liveLambda;
    }
    if (label == "U") return live.liveU;
    return std::nullopt;
}

} // namespace

int FindLivePosition(const LiveValues& live, int sheetFlags, const CAxe& axis) {
    if (live.bits & kLiveNoData) return kNoLivePosition;
    const std::string_view label = axis.label.View();
    const std::optional<double> quantity = LiveQuantity(live, label);
    if (!quantity) return kNoLivePosition;
    // Positions never exceed the axis capacity, even when the count does.
    const int n = axis.count < axis.Capacity() ? axis.count : axis.Capacity();
    if (n <= 0) return kNoLivePosition;
    // A zero scale leaves the quantity unscaled. The reading is divided by the scale and has 0.5
    // added before ClampToInt.
    const double scaled = axis.scale != 0.0 ? *quantity / axis.scale : *quantity;
    const int64_t raw = ClampToInt(scaled + 0.5);
    if (raw < axis.Value(0)) return ((sheetFlags & SF_MARKER_CLAMP_1) && label == "RPM") ? -1 : 0;
    // Returns the last breakpoint not above the value. Example: breakpoints 0, 20, 40 and raw 25
    // give 1; raw 40 or more gives 2.
    if (label == "Tst") {
        // The interval the value lies in.
        for (int i = 1; i < n; ++i)
            if (axis.Value(i) > raw) return i - 1;
        return n - 1;
    }
    // The nearest breakpoint; exactly half-way goes to the upper one.
    for (int i = 0; i + 1 < n; ++i)
        if (int64_t{axis.Value(i)} + axis.Value(i + 1) > 2 * raw) return i;
    return n - 1;
}

bool UpdateLivePosition(CSheet& sheet, const LiveValues& live) {
    const int oldColumn = sheet.liveColumn, oldRow = sheet.liveRow, oldState = sheet.liveState;
    if (!(sheet.flags & SF_TRACK_LIVE)) {
        sheet.liveColumn = kNoLivePosition;
        sheet.liveRow = kNoLivePosition;
        sheet.liveState = 0;
    } else {
        int state = 1;
        auto position = [&](const CAxe& axis) {
            // A collapsed axis always sits at its fixed index and never clears the state.
            if (axis.collapsed) return axis.fixedIndex;
            const int p = FindLivePosition(live, sheet.flags, axis);
            if (p == kNoLivePosition) state = 0;
            return p;
        };
        sheet.liveColumn = position(sheet.x);
        sheet.liveRow = position(sheet.y);
        // An RPM column axis with zero RPM keeps its positions but clears the state.
        if (sheet.x.label == "RPM" && live.liveRpm == 0) state = 0;
        sheet.liveState = state;
    }
    return oldColumn != sheet.liveColumn || oldRow != sheet.liveRow || oldState != sheet.liveState;
}

} // namespace zavo
