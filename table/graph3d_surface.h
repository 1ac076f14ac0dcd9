#pragma once
// The surface the 3D graph draws: grid positions along the first and second axis (values of a
// proportional axis plus flat extensions out to the range's edges, indexes of another), and for every
// grid point its height, colour index, selection state, whether it is a real point of the sheet and
// where it lands on the screen.
#include <array>
#include <cstdint>
#include <vector>

#include "table/graph3d_state.h"
#include "table/sheet.h"

namespace zavo {

// 50 points, an extension at each end and the marker-1 step of an RPM axis.
inline constexpr int kMaxGridPositions = kMaxColumns + 3;

struct SurfaceAxis {
    int axisBit = kAxisX;
    int count = 0;
    std::array<double, kMaxGridPositions> position{}; // raw offset above the axis's rangeMin
    std::array<int, kMaxGridPositions> point{};       // the axis point this position stands for
    std::array<uint8_t, kMaxGridPositions> real{};    // a point of the table, not an edge extension
    std::array<uint8_t, kMaxGridPositions> marker{};  // carries marker 1 as its height
};

struct SurfaceVertex {
    float x = 0.0F; // screen position
    float y = 0.0F;
    double depth = 0.0;
    double height = 0.0;      // raw, above the data rangeMin
    double colourIndex = 0.0; // 0..61
    int column = 0;           // the sheet cell whose value the point shows
    int row = 0;
    uint16_t state = 0; // selection state bits of that cell
    bool real = false;
    bool live = false;
};

struct SurfaceGrid {
    SurfaceAxis first;
    SurfaceAxis second;
    std::vector<SurfaceVertex> vertices; // first.count x second.count, index i + first.count x j
    double heightBottom = 0.0;           // raw height range the colours span
    double heightTop = 1.0;

    const SurfaceVertex& At(int i, int j) const {
        return vertices[static_cast<std::size_t>(i + first.count * j)];
    }
};

// Grid positions along one axis of the sheet.
void BuildSurfaceAxis(SurfaceAxis& out, const CSheet& sheet, int axisBit);

// The whole surface for the shown sheet under the current projection.
void BuildSurface(SurfaceGrid& grid, const CSheet& sheet, const Projection3D& projection,
                  const LiveValues& live);

// Colour index 0..61 of a raw data value over the height range [bottom, top].
double ColourIndex(double value, double bottom, double top);

// True for a local extremum of the sheet at (column, row): strictly above, or strictly below, every
// neighbour along each axis that is not collapsed. A point without neighbours is none.
bool IsLocalExtremum(const CSheet& sheet, int column, int row);

} // namespace zavo
