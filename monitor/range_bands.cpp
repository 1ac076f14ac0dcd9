#include "monitor/range_bands.h"

#include <algorithm>
#include <cstdint>

namespace zavo {

BandRow ComputeBands(const std::array<uint16_t, 4>& marks, int gaugeLeft, int gaugeWidth) {
    const int64_t w = std::max(gaugeWidth, 0);
    int64_t span = static_cast<int64_t>(marks[3]) - marks[0];
    if (span <= 0) span = 1;
    // Integer arithmetic, truncating, as the bands have always been laid out; each band is then held
    // within what is left of the gauge so that marks out of order cannot push a band outside it.
    const int64_t blue = std::clamp((static_cast<int64_t>(marks[1]) - marks[0]) * w / span, int64_t{0}, w);
    const int64_t green =
        std::clamp((static_cast<int64_t>(marks[2]) - marks[1]) * w / span, int64_t{0}, w - blue);
    BandRow row;
    row.bands[0] = {gaugeLeft, static_cast<int>(blue)};
    row.bands[1] = {gaugeLeft + static_cast<int>(blue), static_cast<int>(green)};
    const int redLeft = gaugeLeft + static_cast<int>(blue + green);
    row.bands[2] = {redLeft, static_cast<int>(w) + gaugeLeft - redLeft};
    return row;
}

} // namespace zavo
