#pragma once
// The 3D graph's part of the control's graph object (TTabGraph): the rotation in steps of 5 degrees,
// the colouring and labelling choices, the pointer state, and the projection Recompute3D derives.
#include <array>

#include "table/sheet.h"

namespace zavo {

inline constexpr int kPaletteSize = 63;
inline constexpr int kTopColourIndex = 61; // colour indexes run 0..61; 62 repeats 61

// colourMode values: wire model, one colour, then height colours with grain 0..3.
inline constexpr int kColourWire = 0;
inline constexpr int kColourOne = 1;
inline constexpr int kColourHeightGrain0 = 2;
inline constexpr int kColourHeightGrain3 = 5;

// valueLabels values.
inline constexpr int kLabelsNone = 0;
inline constexpr int kLabelsActive = 1;
inline constexpr int kLabelsInteresting = 2;
inline constexpr int kLabelsAll = 3;

// hintFlags bits: the pop-up hints still show.
inline constexpr int kHintRotate = 0x1;
inline constexpr int kHintSetValue = 0x2;

// Orthographic projection: rows of horizontal, vertical and depth factors per (first axis, height,
// second axis), already scaled to raw units of each axis.
struct Projection3D {
    double rows[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    double aspect = 1.0;
    int originX = 0;
    int baseX = 0;
    int originY = 0;
    int boxWidth = 0;
    int boxHeight = 0;
    // Raw spans of the first axis, the data axis and the second axis that fill the box.
    double firstSpan = 1.0;
    double dataSpan = 1.0;
    double secondSpan = 1.0;
    std::array<Rgb, kPaletteSize> palette{};
};

struct ProjectedPoint {
    double x = 0.0;
    double y = 0.0;
    double depth = 0.0;
};

struct Graph3D {
    int angleX = -5;
    int angleXY = 24;
    int angleXYZ = 0;
    int colourMode = kColourHeightGrain3;
    int valueLabels = kLabelsNone;
    int panelWidth = 140;
    int hintFlags = kHintRotate | kHintSetValue;
    int dragging = 0;
    int dragStartX = 0;
    int dragStartY = 0;
    int dragAngleX = 0;
    int dragAngleXY = 0;
    Projection3D projection;
};

} // namespace zavo
