#pragma once
// The three coloured labels under a bar gauge that show where its ranges lie: blue from the gauge's
// left edge to the 1/3 mark, lime to the 2/3 mark, fuchsia to the gauge's right edge.
#include <array>
#include <cstdint>

#include "monitor/colour.h"

namespace zavo {

inline constexpr int kBandHeight = 8;
inline constexpr Colour kBandColours[3] = {kBlue, kLime, kFuchsia};

struct BandBox {
    int left = 0;
    int width = 0;
    friend bool operator==(const BandBox&, const BandBox&) = default;
};

struct BandRow {
    std::array<BandBox, 3> bands{}; // blue, lime, fuchsia
    friend bool operator==(const BandRow&, const BandRow&) = default;
};

// Band boxes for a gauge at `gaugeLeft`, `gaugeWidth` pixels wide, from bar-graph marks (beginning,
// 1/3, 2/3, ending). Marks out of order never give a negative width or a band outside the gauge.
BandRow ComputeBands(const std::array<uint16_t, 4>& marks, int gaugeLeft, int gaugeWidth);

} // namespace zavo
