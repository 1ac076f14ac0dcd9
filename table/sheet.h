#pragma once
// One editable table: a grid of raw integer values laid over two breakpoint axes (X = columns,
// Y = rows), plus a third axis record describing the data values. A table control owns up to eight
// sheets; views, operations and graphs read and write them through these fields.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "table/fixed_text.h"
#include "table/sel.h"
#include "table/sheet_limits.h"

namespace zavo {

// Sheet flags (CSheet::flags).
inline constexpr int SF_TRACK_LIVE = 0x01;
inline constexpr int SF_SWAP_AXES = 0x02;
inline constexpr int SF_CAN_DISABLE = 0x08;
inline constexpr int SF_PERCENT_OF_BASE = 0x10;
inline constexpr int SF_NO_LEAD_IN = 0x20;
inline constexpr int SF_LOG_STEP = 0x40;
inline constexpr int SF_MARKER_CLAMP_1 = 0x100;
inline constexpr int SF_MARKER_CLAMP_2 = 0x200;
inline constexpr int SF_MARKER_CLAMP_3 = 0x400;
inline constexpr int SF_SPIN_ACCEL_X = 0x1000;
inline constexpr int SF_SPIN_ACCEL_Y = 0x2000;
inline constexpr int SF_SPIN_ACCEL_DATA = 0x4000;

// Axis bits, used wherever an operation names axes (SetAxis masks, change kinds, Normalise kinds).
inline constexpr int kAxisX = 1;
inline constexpr int kAxisY = 2;
inline constexpr int kAxisData = 4;

// lastMoved when no single breakpoint was moved.
inline constexpr int kNoneMoved = -3;
// liveColumn / liveRow when there is no live position.
inline constexpr int kNoLivePosition = -2;

// fixedIndexRequest values below 0.
inline constexpr int kFixedFirst = -1;
inline constexpr int kFixedLast = -2;
inline constexpr int kFixedMiddle = -3;

// collapseOption values.
inline constexpr int kCollapseNever = 0;
inline constexpr int kCollapseByUser = 1;
inline constexpr int kCollapseAlways = 2;

struct Rgb {
    int red = 255;
    int green = 255;
    int blue = 255;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// A grid-step record: a span threshold and four steps the graphs use for grid lines and labels.
struct StepRange {
    double threshold = 0.0;
    std::array<double, 4> steps{1.0, 1.0, 1.0, 1.0};
};

// The live quantities a table control follows (filled by its owner before every tick) and the three
// auxiliary marker values of the 2D graph.
inline constexpr int kLiveTpsInvalid = 0x1;
inline constexpr int kLiveIapInvalid = 0x2;
inline constexpr int kLiveNoData = 0x4;
// Lambda and AFR are no measurements (the unit's sensor is warming up): their markers and lines go,
// the potentiometer's stay.
inline constexpr int kLiveLambdaInvalid = 0x8;

struct LiveValues {
    int liveRpm = 0;
    int liveTps = 0;
    int liveIap = 0;
    int liveTa = 0;
    int liveTw = 0;
    int liveTst = 0;
    double liveLambda = 0.0;
    double liveAfr = 0.0;
    double liveU = 0.0;
    int bits = 0; // kLive*
    std::array<int, 3> markers{};
};

enum class AxisKind { X, Y, Data };

struct CAxe {
    explicit CAxe(AxisKind kind = AxisKind::X);

    AxisKind axisKind;                   // which of the three records this is
    Rgb colour;                          // background of this axis's area in the grid
    std::string background;              // name of a picture tiled over that area; empty = none
    FixedText<kAxisNameSize> name;       // long name, shown as its text of table 2
    FixedText<kAxisLabelSize> label;     // short label: picks the live quantity, clipboard header lines
    FixedText<kAxisLabelSize> unit;      // unit text
    int showUnit = 0;                    // grid values are followed by the unit
    int maxCount = 0;                    // most points allowed (50 for X, 30 for Y)
    int minCount = 1;                    // fewest points allowed
    int count = 0;                       // points in use
    int collapsed = 0;                   // axis unused: only point fixedIndex is shown and edited
    int fixedIndex = 0;                  // the point used while collapsed (ResolveFixedIndex)
    int fixedIndexRequest = kFixedFirst; // -1 first, -2 last, -3 middle, >= 0 that index
    int editable = 1;
    int resizable = 1;
    int collapseOption = kCollapseByUser;
    int firstVisible = 0;                // scroll position of the table view
    std::vector<int32_t> values;         // breakpoints (X, Y) or the grid (data), fixed capacity
    std::vector<int32_t> previousValues; // X and Y: values after the last normalisation
    std::vector<int32_t> homeValues;     // X and Y: where a pushed point came from
    std::vector<int32_t> pushed;         // X and Y: 1 where homeValues is remembered
    double scale = 1.0;                  // shown value per raw unit
    double displayQuantum = 1.0;         // data shown as trunc(raw / quantum) x quantum x scale
    int minValue = 0;
    int maxValue = 100;
    int minStep = 1;            // smallest raw spacing between neighbouring breakpoints
    int lastMoved = kNoneMoved; // breakpoint moved by the last single-point change
    int codedValues = 0;        // values are ids of texts of table 2
    int proportional = 0;       // interpolation weights and graph positions follow the values
    int linkMask = 0;           // common graph range with the same axis of other sheets
    int stepRangeCount = 0;
    std::array<StepRange, kMaxStepRanges> stepRanges{};
    StepRange currentStepRange; // chosen by SelectStepRange
    int rangeMin = 0;           // raw range drawn by the graphs, recomputed before drawing
    int rangeMax = 0;
    int colourByLimits = 0; // 3D heights coloured over [minValue, maxValue]

    int Capacity() const { return static_cast<int>(values.size()); }
    int Value(int index) const { return values[static_cast<std::size_t>(index)]; }
    void SetValue(int index, int value) { values[static_cast<std::size_t>(index)] = value; }
    // Points of this axis that the table uses: count, or 1 (the fixed point) while collapsed.
    int UsedCount() const { return collapsed ? 1 : count; }
};

struct CSheet {
    CSheet();

    int flags = 0;
    int enabled = 1;
    int hidden = 0;
    FixedText<kSheetNameSize> name; // English; shown as its text of table 2
    int tabWidth = 0;
    int titleFontSize = 13;
    int axisNameFontSize = 12;
    CAxe x{AxisKind::X};
    CAxe y{AxisKind::Y};
    CAxe data{AxisKind::Data};
    int liveColumn = kNoLivePosition;
    int liveRow = kNoLivePosition;
    int liveState = 0; // 0 no marker, 1 valid, 2 partly valid
    TSel selection;
    // Percent mode: empty vectors mean "none".
    std::vector<int32_t> baseData; // base table, row stride 50
    std::vector<int32_t> baseX;    // its column breakpoints
    std::vector<int32_t> baseY;    // its row breakpoints
    int baseXCount = 0;
    int baseYCount = 0;
    std::vector<int32_t> resampledBase; // base table interpolated at this sheet's grid
    std::vector<int32_t> resultData;    // absolute values derived from the percentages
    int showPercent = 0;
    int groupId = 0;      // non-zero: leads a group
    int followsGroup = 0; // non-zero: follows the group with that id

    CAxe& Axis(int axisBit) { return axisBit == kAxisX ? x : axisBit == kAxisY ? y : data; }
    const CAxe& Axis(int axisBit) const { return axisBit == kAxisX ? x : axisBit == kAxisY ? y : data; }
    int Cell(int column, int row) const { return data.Value(CellIndex(column, row)); }
    void SetCell(int column, int row, int value) { data.SetValue(CellIndex(column, row), value); }
    // The percent-mode arrays exist (the sheet was added with SF_PERCENT_OF_BASE).
    bool HasPercentArrays() const {
        return !baseData.empty() && !baseX.empty() && !baseY.empty() && !resampledBase.empty();
    }
    // Values shown and taken as raw percentages with scale 1.0.
    bool InPercentMode() const { return showPercent != 0 && HasPercentArrays(); }
};

} // namespace zavo
